#!/usr/bin/env bash
# fuzz-key.sh [SECONDS]
# Builds the key parser's fuzzer (clang, libFuzzer with AddressSanitizer and UBSan) into
# build/fuzz-key and runs it for SECONDS (default 60) from the seed texts in key/fuzz/seeds.txt
# (one a line, turned into code page 936) with the words in key/fuzz/key.dict. Inputs of up to
# 64 KB with a time limit of 10 s each: a parse that grows faster than the text shows as a hang.
# Exits non-zero when the fuzzer finds a crash, a sanitizer report or a hang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
out=$root/build/fuzz-key
mkdir -p "$out/corpus" "$out/seeds"

clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root" "$root/key/fuzz/key_parser_fuzz.cpp" "$root"/key/{key,key_parser,key_format}.cpp \
  "$root/key/now_playing_template.cpp" "$root/text/text.cpp" -o "$out/key_parser_fuzz"

n=0
while IFS= read -r line; do
  printf '%s' "$line" | iconv -f UTF-8 -t CP936 >"$out/seeds/$n"
  n=$((n + 1))
done <"$root/key/fuzz/seeds.txt"

# New inputs go to build/fuzz-key/corpus; the seeds are made afresh each run.
"$out/key_parser_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -dict="$root/key/fuzz/key.dict" -artifact_prefix="$out/" -print_final_stats=1 \
  "$out/corpus" "$out/seeds"
