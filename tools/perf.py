#!/usr/bin/env python3
"""Measures Tonvia's figures under Wine and writes them into the section of docs/performance.md
for the build it ran (one section per build):

- latency from a lyric file being written to its key text being in the results box (20 songs,
  local site);
- CPU time and memory while idle for a minute with the timer running, and from it the cost of
  one detection tick with an empty folder;
- start-up time until the main window is shown;
- the size of tonvia.exe.

Usage: tools/perf.py [--arch win32|win64] [--songs 20] [--idle 60]
  --arch: the build to measure; by default the one this host runs natively. Builds tonvia.exe
  and the driver first when they are missing.
"""
import argparse
import datetime
import os
import platform
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tonvia_session  # noqa: E402
from tonvia_session import ROOT, Session, log  # noqa: E402

KEYSITE = os.path.join(ROOT, "tools", "keysite", "keysite.py")
# Marks around the section of each build: "<!-- tools/perf.py win32: its figures -->".
BEGIN = "<!-- tools/perf.py {arch}: its figures -->"
END = "<!-- tools/perf.py {arch}: end -->"
WORD_SIZE = {"win32": "32-bit", "win64": "64-bit"}
STAMP = re.compile(r"^\d+\.\d{3}$")  # a line of the driver's `stamp`
LIMIT = "120"


def song_title(i):
    return f"测速歌曲{i:02d}"


def make_site_data(folder, count):
    os.makedirs(folder, exist_ok=True)
    for i in range(1, count + 1):
        title = song_title(i)
        with open(os.path.join(folder, f"{title}.html"), "w", encoding="utf-8") as f:
            f.write(f'<html><head><meta charset="utf-8"></head><body>\n'
                    f'<div class="text">《{title}》 原唱：测速 基调：C大调<br/>\n</body></html>\n')


def read_lines(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return [line.strip() for line in f.read().splitlines() if line.strip()]


def wait_output(path, seconds, proc, wanted, done):
    """Waits until the lines a background driver wrote satisfy done; returns them."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        lines = read_lines(path)
        if done(lines):
            return lines
        if proc.poll() is not None:
            break
        time.sleep(0.05)
    raise RuntimeError(f"the driver gave {read_lines(path)} (wanted {wanted}); see {path}")


def wait_ready(path, proc):
    """Waits for the driver's "say ready": it runs and watches."""
    wait_output(path, 300, proc, "ready", lambda lines: "ready" in lines)


def wait_stamp(path, number, seconds, proc):
    """The number-th time stamp (from 1) among the driver's lines; the texts that the wait
    commands print between them are skipped."""
    def stamps(lines):
        return [float(line) for line in lines if STAMP.match(line)]
    lines = wait_output(path, seconds, proc, f"{number} time stamps",
                        lambda lines: len(stamps(lines)) >= number)
    return stamps(lines)[number - 1]


def parse_stats(text):
    """The figures of the driver's `stats` line: name=value pairs separated by blanks."""
    line = text.strip().splitlines()[0]
    return {k: float(v) for k, v in (item.split("=") for item in line.split())}


def session_processes(session):
    """The Linux processes of this session's prefix that run tonvia.exe and its wineserver:
    {"tonvia": pid, "wineserver": pid} (either may be missing)."""
    found = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                cmdline = f.read()
            with open(f"/proc/{pid}/environ", "rb") as f:
                if f"WINEPREFIX={session.prefix}".encode() not in f.read().split(b"\0"):
                    continue
        except OSError:
            continue
        program = os.path.basename(cmdline.split(b"\0")[0].replace(b"\\", b"/"))
        if program == b"tonvia.exe":
            found["tonvia"] = int(pid)
        elif program.startswith(b"wineserver"):
            found["wineserver"] = int(pid)
    return found


def cpu_seconds(pid):
    """User and system CPU time of a Linux process so far (/proc/PID/stat, fields 14 and 15)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def cpu_use(pids, seconds):
    """Share of one core, in percent, that each process used over the next seconds."""
    before = {name: cpu_seconds(pid) for name, pid in pids.items()}
    t0 = time.time()
    time.sleep(seconds)
    after = {name: cpu_seconds(pid) for name, pid in pids.items()}
    elapsed = time.time() - t0
    return {name: 100 * (after[name] - before[name]) / elapsed for name in pids}


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return float(line.split()[1]) / 1024
    return None


def measure(args):
    figures = {}
    work = os.path.join(tonvia_session.BUILD, "perf")
    with Session(os.path.join(work, "wineprefix"), os.path.join(work, "run")) as s:
        data = os.path.join(s.work, "site-data")
        make_site_data(data, args.songs)
        site = s.start_site([sys.executable, KEYSITE, "--port", "0", "--data", data])
        s.write_settings(drive="E", site=site)
        for name in s.lyric_files():
            os.remove(os.path.join(s.lyric_dir, name))

        # Start-up: the driver is already waiting when the program is started.
        waiter, out = s.driver_background("say", "ready", "wait-visible", "600", "stamp",
                                          name="startup")
        wait_ready(out, waiter)
        started = time.time()
        s.start_app()
        figures["startup_s"] = wait_stamp(out, 1, 600, waiter) - started
        waiter.wait()
        log(f"start-up to the window being shown: {figures['startup_s']:.1f} s")
        s.driver("wait-is", "drive", "E", LIMIT)

        # Idle, first stopped, then with the timer running and the folder empty. CPU time as
        # Linux counts it: Wine's GetProcessTimes does not follow another process's threads
        # while they run.
        time.sleep(5)
        pids = session_processes(s)
        if set(pids) != {"tonvia", "wineserver"}:
            raise RuntimeError(f"cannot find tonvia.exe and its wineserver among the processes: {pids}")
        stopped = cpu_use(pids, args.idle)
        s.driver("click", "start", "wait-enabled", "start", "0", LIMIT)
        time.sleep(5)
        running = cpu_use(pids, args.idle)
        figures["stopped_cpu_percent"] = stopped["tonvia"]
        figures["idle_cpu_percent"] = running["tonvia"]
        figures["idle_server_cpu_percent"] = running["wineserver"]
        # One tick per second: the share of a core in percent is ten times the milliseconds.
        figures["idle_tick_ms"] = 10 * (running["tonvia"] - stopped["tonvia"])
        # Linux counts CPU time in clock ticks: a figure below one of them reads as zero.
        figures["idle_resolution_ms"] = 1000 / os.sysconf("SC_CLK_TCK") / args.idle
        stats = parse_stats(s.driver("stats"))
        figures["working_set_mb"] = stats["working_set_kb"] / 1024
        figures["peak_working_set_mb"] = stats["peak_working_set_kb"] / 1024
        figures["linux_rss_mb"] = rss_mb(pids["tonvia"])
        log(f"idle: {figures['idle_cpu_percent']:.2f} % CPU (stopped {figures['stopped_cpu_percent']:.2f} %, "
            f"wineserver {figures['idle_server_cpu_percent']:.2f} %), {figures['idle_tick_ms']:.2f} ms "
            f"per tick, working set {figures['working_set_mb']:.1f} MB")

        # Latency: one driver waits for each song's key text in turn and stamps the moment.
        commands = ["say", "ready"]
        for i in range(1, args.songs + 1):
            commands += ["wait-has", "results", f"《{song_title(i)}》", LIMIT, "stamp"]
        watcher, out = s.driver_background(*commands, name="latency")
        wait_ready(out, watcher)
        latencies = []
        for i in range(1, args.songs + 1):
            written = s.play(f"测速 - {song_title(i)}")[0]["written"]
            shown = wait_stamp(out, i, float(LIMIT), watcher)
            latencies.append(shown - written)
            log(f"song {i}: {latencies[-1]:.2f} s")
            # The next song starts in a later tick, each one 50 ms later in the timer period
            # than the one before (a key text is shown just after a tick), so that the songs
            # sample the whole wait for the next tick.
            time.sleep(1.0 + 0.05 * (i % 20))
        watcher.wait()
        figures["latency_median_s"] = statistics.median(latencies)
        figures["latency_worst_s"] = max(latencies)
        figures["latencies"] = latencies
    figures["exe_kb"] = os.path.getsize(os.path.join(tonvia_session.BUILD, "tonvia.exe")) / 1024
    return figures


def host_text(arch):
    """How this host runs the build: the host kind and whether the build runs natively."""
    if tonvia_session.host_arch() == "win32":
        kind = ("its kernel runs i386 programs, so both of Wine's sides, and with them either "
                "build of `tonvia.exe`, run natively")
    else:
        kind = ("its kernel runs only 64-bit code: Wine's 64-bit side runs natively, its 32-bit "
                "side (wineserver aside) only under qemu's user-mode emulation")
    if arch == "win64" or tonvia_session.host_arch() == "win32":
        how = "This build ran natively."
    else:
        how = ("This build ran under emulation, many times slower than on a normal machine: "
               "its figures are upper bounds, comparable only from run to run on this host.")
    return kind, how


def write_report(figures, args, arch, path):
    rss = figures["linux_rss_mb"]
    rss_text = f"{rss:.1f} MB" if rss else "not found"
    date = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    cpu = platform.processor() or platform.machine()
    kind, how = host_text(arch)
    begin, end = BEGIN.format(arch=arch), END.format(arch=arch)
    lines = f"""{begin}
## The program, {arch} build ({WORD_SIZE[arch]} `tonvia.exe` under Wine's {WORD_SIZE[arch]} side)

Measured with `python3 tools/perf.py --arch {arch} --songs {args.songs} --idle {args.idle}` (after
`cmake --build --preset {arch} --target tonvia tonvia-driver`), on {date}, on Debian 12,
{os.cpu_count()} cores ({cpu}), shared with other builds at the time, Wine 8.0. The host: {kind}.
{how}

| Figure | Measured here | Goal |
|---|---|---|
| Latency, lyric file written to key text in the results box, median of {args.songs} songs | {figures['latency_median_s']:.2f} s | |
| Latency, worst of {args.songs} songs | {figures['latency_worst_s']:.2f} s | at most 1.2 s |
| CPU while idle for {args.idle} s with the timer on: the program's process | {figures['idle_cpu_percent']:.2f} % of one core | under 1 % |
| The same, the prefix's wineserver (serves every Wine process of the prefix, the program's timer and file calls among them) | {figures['idle_server_cpu_percent']:.2f} % of one core | |
| CPU of the program's process for {args.idle} s before Start (timer stopped) | {figures['stopped_cpu_percent']:.2f} % of one core | |
| One detection tick with an empty folder: the program's CPU time per tick, timer on less timer stopped (resolution {figures['idle_resolution_ms']:.2f} ms) | {figures['idle_tick_ms']:.2f} ms | well under 1 ms |
| Working set while idle (as Windows reports it) | {figures['working_set_mb']:.1f} MB (peak {figures['peak_working_set_mb']:.1f} MB) | under 20 MB |
| Resident size of the Wine process (as Linux sees it) | {rss_text} | |
| Start-up until the main window is shown | {figures['startup_s']:.1f} s | |
| Size of tonvia.exe | {figures['exe_kb']:.0f} KiB | |

All latencies (s): {', '.join(f'{x:.2f}' for x in figures['latencies'])}.
{end}"""
    # Only this build's section is replaced; the rest of the file is written by hand.
    old = ""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if begin in old and end in old:
        text = old[:old.index(begin)] + lines + old[old.index(end) + len(end):]
    else:
        text = (old.rstrip("\n") + "\n\n" if old else "# Performance\n\n") + lines + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description="Measures Tonvia's performance figures.")
    tonvia_session.add_arch_option(parser)
    parser.add_argument("--songs", type=int, default=20)
    parser.add_argument("--idle", type=int, default=60)
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "performance.md"))
    args = parser.parse_args()
    arch = tonvia_session.use_arch(args.arch)
    log(f"measuring the {arch} build ({os.path.relpath(tonvia_session.BUILD, ROOT)})")
    if not all(os.path.exists(os.path.join(tonvia_session.BUILD, exe))
               for exe in ("tonvia.exe", "tonvia-driver.exe")):
        subprocess.run(["cmake", "--preset", arch], cwd=ROOT, check=True)
        subprocess.run(["cmake", "--build", "--preset", arch, "--target", "tonvia",
                        "tonvia-driver"], cwd=ROOT, check=True)
    figures = measure(args)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    write_report(figures, args, arch, args.out)
    log(f"written the {arch} section of {os.path.relpath(args.out, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
