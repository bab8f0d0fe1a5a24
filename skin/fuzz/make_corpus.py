#!/usr/bin/env python3
"""Writes the fuzzer's seed images into corpus/, for both image kinds (PE32 and PE32+): small
well-formed DLL layouts (one or two sections, exports, imports by name and by ordinal, relocation
blocks) and a few near misses."""
import os
import struct

NT = 64                     # e_lfanew of the seeds
FILE_HEADER = 4             # after the "PE\0\0" signature
OPTIONAL_HEADER = 24        # after the file header
SECTION_HEADER = 40

# Where the two kinds differ: Machine, Magic, ImageBase offset and width, NumberOfRvaAndSizes,
# DataDirectory.
KINDS = {
    "pe32": dict(machine=0x14C, magic=0x10B, image_base=(28, "<I", 0x10000000), rva_and_sizes=92,
                 directories=96, thunk="<I", ordinal_flag=0x80000000, address_type=3),
    "pe32plus": dict(machine=0x8664, magic=0x20B, image_base=(24, "<Q", 0x180000000),
                     rva_and_sizes=108, directories=112, thunk="<Q",
                     ordinal_flag=0x8000000000000000, address_type=10),
}
READ_EXECUTE = 0x60000020
READ_WRITE = 0xC0000040


def optional_size(kind):
    return KINDS[kind]["directories"] + 8 * 16


def headers(kind, sections, image_size=0x2000, alignment=0x1000, characteristics=0x2002,
            entry=0):
    k = KINDS[kind]
    table = NT + OPTIONAL_HEADER + optional_size(kind)
    b = bytearray(table + SECTION_HEADER * len(sections))
    b[0:2] = b"MZ"
    struct.pack_into("<I", b, 60, NT)
    b[NT:NT + 4] = b"PE\0\0"
    f = NT + FILE_HEADER
    struct.pack_into("<HH", b, f, k["machine"], len(sections))       # Machine, NumberOfSections
    struct.pack_into("<HH", b, f + 16, optional_size(kind), characteristics)
    o = NT + OPTIONAL_HEADER
    struct.pack_into("<H", b, o, k["magic"])
    struct.pack_into("<I", b, o + 16, entry)                         # AddressOfEntryPoint
    offset, form, base = k["image_base"]
    struct.pack_into(form, b, o + offset, base)
    struct.pack_into("<II", b, o + 32, alignment, 0x200)             # Section/FileAlignment
    struct.pack_into("<I", b, o + 56, image_size)                    # SizeOfImage
    struct.pack_into("<I", b, o + k["rva_and_sizes"], 16)
    for i, (rva, vsize, raw, ptr, flags) in enumerate(sections):
        s = table + SECTION_HEADER * i
        b[s:s + 8] = b".sect%d\0\0" % i
        struct.pack_into("<IIII", b, s + 8, vsize, rva, raw, ptr)
        struct.pack_into("<I", b, s + 36, flags)
    return b


def directory(kind, b, index, rva, size):
    struct.pack_into("<II", b, NT + OPTIONAL_HEADER + KINDS[kind]["directories"] + 8 * index,
                     rva, size)


def small_dll(kind, extra_names=0):
    k = KINDS[kind]
    b = headers(kind, [(0x1000, 0x400, 0x400, 0x200, READ_EXECUTE)], entry=0x1100)
    b += bytes(0x600 - len(b))

    def at(rva):
        return rva - 0x1000 + 0x200

    names = [b"Alpha", b"Beta"] + [b"Name%d" % i for i in range(extra_names)]
    count = len(names)
    directory(kind, b, 0, 0x1000, 0x100)
    struct.pack_into("<IIIIII", b, at(0x1010), 5, count, count, 0x1040, 0x1080, 0x10E0)
    text = 0x1140
    for i, name in enumerate(names):
        struct.pack_into("<I", b, at(0x1040 + 4 * i), 0x1100 + 0x10 * (i % 2))
        struct.pack_into("<I", b, at(0x1080 + 4 * i), text)
        struct.pack_into("<H", b, at(0x10E0 + 2 * i), i)
        b[at(text):at(text) + len(name) + 1] = name + b"\0"
        text += len(name) + 1
    directory(kind, b, 1, 0x1200, 40)
    struct.pack_into("<5I", b, at(0x1200), 0, 0, 0, 0x1240, 0x1250)
    b[at(0x1240):at(0x1248)] = b"lib.dll\0"
    width = struct.calcsize(k["thunk"])
    for i, thunk in enumerate([0x1270, k["ordinal_flag"] | 5, 0]):
        struct.pack_into(k["thunk"], b, at(0x1250 + width * i), thunk)
    b[at(0x1272):at(0x1277)] = b"Proc\0"
    directory(kind, b, 5, 0x1300, 22)
    struct.pack_into("<IIHH", b, at(0x1300), 0x1000, 12, k["address_type"] << 12 | 0x100, 0)
    struct.pack_into("<IIH", b, at(0x130C), 0x1000, 10, 0x3104)
    return b


def reloc_block_without_entries(kind):
    b = small_dll(kind)
    directory(kind, b, 5, 0x1300, 8)
    struct.pack_into("<II", b, 0x1300 - 0x1000 + 0x200, 0x1000, 8)
    return b


def two_sections(kind):
    b = headers(kind, [(0x1000, 0x200, 0x200, 0x200, READ_EXECUTE),
                       (0x2000, 0x3000, 0, 0, READ_WRITE)], image_size=0x1000)
    b += bytes(0x400 - len(b))
    directory(kind, b, 5, 0x1000, 12)
    struct.pack_into("<IIHH", b, 0x200, 0x2000, 12, KINDS[kind]["address_type"] << 12 | 0xFF8, 0)
    return b


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    os.makedirs(out, exist_ok=True)
    for kind in KINDS:
        plain = headers(kind, [])
        seeds = {
            "small-dll": small_dll(kind),
            "many-exports": small_dll(kind, extra_names=20),
            "two-sections": two_sections(kind),
            "reloc-block-without-entries": reloc_block_without_entries(kind),
            "headers-only": headers(kind, [(0, 0, 0, 0, 0)]),
            "not-a-dll": headers(kind, [], characteristics=0x0002),
            "bad-signature": plain[:NT + 2] + b"\0\1" + plain[NT + 4:],
        }
        for name, data in seeds.items():
            with open(os.path.join(out, "%s-%s" % (kind, name)), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
