// Image checks and walks over crafted images of both kinds.
#include "skin/pe_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

namespace tonvia::pe {

// gtest prints rejections by name.
void PrintTo(Rejection rejection, std::ostream* out) { *out << RejectionName(rejection); }

namespace {

using Bytes = std::vector<unsigned char>;

constexpr ImageKind kKinds[] = {ImageKind::kPe32, ImageKind::kPe32Plus};
constexpr std::size_t kNt = 64;  // e_lfanew of the fixtures
constexpr std::uint32_t kSectionRva = 0x1000;
constexpr std::size_t kSectionFile = 0x200;
constexpr std::uint32_t kReadExecute = kSectionRead | kSectionExecute;

const char* NameOf(ImageKind kind) { return kind == ImageKind::kPe32 ? "PE32" : "PE32+"; }

// The preferred base of the fixtures: above 4 GB for PE32+, so that the upper half counts.
std::uint64_t FixtureBase(ImageKind kind) {
  return kind == ImageKind::kPe32 ? 0x10000000u : 0x180000000u;
}

struct Image {
  ImageKind kind;
  Bytes bytes;

  const OptionalLayout& Layout() const { return LayoutOf(kind); }
  std::size_t Width() const { return Layout().imageBaseWidth; }

  void Put16(std::size_t at, std::uint16_t v) { std::memcpy(&bytes.at(at + 1) - 1, &v, 2); }
  void Put32(std::size_t at, std::uint32_t v) { std::memcpy(&bytes.at(at + 3) - 3, &v, 4); }
  void PutWord(std::size_t at, std::uint64_t v, std::size_t width) {
    std::memcpy(&bytes.at(at + width - 1) - (width - 1), &v, width);
  }
  void PutText(std::size_t at, const std::string& s) {
    std::memcpy(&bytes.at(at + s.size()) - s.size(), s.c_str(), s.size() + 1);
  }
  std::uint16_t Get16(std::size_t at) const {
    std::uint16_t v;
    std::memcpy(&v, &bytes.at(at), 2);
    return v;
  }

  void File16(std::size_t field, std::uint16_t v) { Put16(kNt + kFileHeader + field, v); }
  void Optional32(std::size_t field, std::uint32_t v) { Put32(kNt + kOptionalHeader + field, v); }
  void Optional16(std::size_t field, std::uint16_t v) { Put16(kNt + kOptionalHeader + field, v); }
  std::size_t SectionTable() const {
    return kNt + kOptionalHeader + Get16(kNt + kFileHeader + kSizeOfOptionalHeader);
  }

  // Writes into the one section by RVA.
  void Put32At(std::uint32_t rva, std::uint32_t v) { Put32(rva - kSectionRva + kSectionFile, v); }
  void Put16At(std::uint32_t rva, std::uint16_t v) { Put16(rva - kSectionRva + kSectionFile, v); }
  void WordAt(std::uint32_t rva, std::uint64_t v) {
    PutWord(rva - kSectionRva + kSectionFile, v, Width());
  }
  void TextAt(std::uint32_t rva, const std::string& s) {
    PutText(rva - kSectionRva + kSectionFile, s);
  }
  void Directory(int index, std::uint32_t rva, std::uint32_t size) {
    const std::size_t entry =
        kNt + kOptionalHeader + Layout().dataDirectory + kDirectoryEntrySize * index;
    Put32(entry + kDirectoryAddress, rva);
    Put32(entry + kDirectorySize, size);
  }
  void Section(int index, std::uint32_t rva, std::uint32_t virtualSize, std::uint32_t raw,
               std::uint32_t pointer, std::uint32_t characteristics = kSectionRead) {
    const std::size_t s = SectionTable() + kSectionHeaderSize * index;
    Put32(s + kSectionVirtualSize, virtualSize);
    Put32(s + kSectionVirtualAddress, rva);
    Put32(s + kSectionSizeOfRawData, raw);
    Put32(s + kSectionPointerToRawData, pointer);
    Put32(s + kSectionCharacteristics, characteristics);
  }
  Rejection Check() const {
    Headers headers;
    return CheckImage(bytes.data(), bytes.size(), kind, headers);
  }
  Headers Checked() const {
    Headers headers;
    EXPECT_EQ(CheckImage(bytes.data(), bytes.size(), kind, headers), Rejection::kNone);
    return headers;
  }
};

// Headers only: "MZ", e_lfanew 64, "PE\0\0", the kind's Machine and Magic, an executable DLL
// with count sections (all zero), the fixture base, SectionAlignment 0x1000, SizeOfImage
// 0x2000, directories directories, an optional header of optionalSize bytes (default: just
// large enough for them).
Image HeadersOnly(ImageKind kind, int count, std::uint32_t directories = kMaxDirectories,
                  std::size_t optionalSize = 0) {
  Image image{kind, {}};
  const OptionalLayout& layout = image.Layout();
  if (optionalSize == 0) optionalSize = layout.dataDirectory + kDirectoryEntrySize * directories;
  image.bytes.assign(kNt + kOptionalHeader + optionalSize + kSectionHeaderSize * count, 0);
  image.Put16(kDosMagic, kDosMagicValue);
  image.Put32(kNtOffset, kNt);
  image.PutText(kNt + kNtSignature, "PE");
  image.File16(kMachine, layout.machine);
  image.File16(kNumberOfSections, static_cast<std::uint16_t>(count));
  image.File16(kSizeOfOptionalHeader, static_cast<std::uint16_t>(optionalSize));
  image.File16(kCharacteristics, kExecutableImage | kDll);
  image.Optional16(kMagic, layout.magic);
  image.PutWord(kNt + kOptionalHeader + layout.imageBase, FixtureBase(kind), layout.imageBaseWidth);
  image.Optional32(kSectionAlignment, 0x1000);
  image.Optional32(kSizeOfImage, 0x2000);
  image.Optional32(layout.rvaAndSizes, directories);
  return image;
}

// A complete small DLL: one read-execute section (RVA 0x1000, 0x400 raw bytes at file offset
// 0x200) holding an export directory, an import directory and a relocation directory.
//   exports 0x1000: Base 5, functions {0x1100, 0x1110, 0}, names "Alpha" (index 0) and "Beta"
//     (index 1), the name strings stored in the opposite order of the name table.
//   imports 0x1200: "lib.dll", pointer-sized thunks at 0x1250 {by name "Proc", by ordinal 5}.
//   relocations 0x1300: one block at 0x1000 with an entry for the address at 0x1100 (type 3 in
//     PE32, type 10 in PE32+) and a type-0 filler.
Image SmallDll(ImageKind kind) {
  Image image = HeadersOnly(kind, 1);
  image.bytes.resize(kSectionFile + 0x400, 0);
  image.Section(0, kSectionRva, 0x400, 0x400, kSectionFile, kReadExecute);
  image.Optional32(kAddressOfEntryPoint, 0x1100);
  image.Directory(kExportDirectory, 0x1000, 0x100);
  image.Put32At(0x1000 + kExportBase, 5);
  image.Put32At(0x1000 + kExportNumberOfFunctions, 3);
  image.Put32At(0x1000 + kExportNumberOfNames, 2);
  image.Put32At(0x1000 + kExportAddressOfFunctions, 0x1040);
  image.Put32At(0x1000 + kExportAddressOfNames, 0x1050);
  image.Put32At(0x1000 + kExportAddressOfNameOrdinals, 0x1060);
  image.Put32At(0x1040, 0x1100);
  image.Put32At(0x1044, 0x1110);
  image.Put32At(0x1050, 0x1080);
  image.Put32At(0x1054, 0x1070);
  image.Put16At(0x1060, 0);
  image.Put16At(0x1062, 1);
  image.TextAt(0x1070, "Beta");
  image.TextAt(0x1080, "Alpha");
  image.Directory(kImportDirectory, 0x1200, 40);
  image.Put32At(0x1200 + kImportName, 0x1240);
  image.Put32At(0x1200 + kImportFirstThunk, 0x1250);
  image.TextAt(0x1240, "lib.dll");
  const std::uint64_t ordinalFlag = std::uint64_t{1} << (8 * image.Width() - 1);
  image.WordAt(0x1250, 0x1270);
  image.WordAt(0x1250 + image.Width(), ordinalFlag | 5);
  image.TextAt(0x1270 + kImportHintSize, "Proc");
  image.Directory(kRelocationDirectory, 0x1300, 12);
  image.Put32At(0x1300 + kRelocationPage, 0x1000);
  image.Put32At(0x1300 + kRelocationBlockSize, 12);
  const unsigned type = kind == ImageKind::kPe32 ? kRelocationHighLow : kRelocationDir64;
  image.Put16At(0x1308, static_cast<std::uint16_t>(type << 12 | 0x100));
  image.Put16At(0x130A, kRelocationAbsolute << 12);
  image.WordAt(0x1100, FixtureBase(kind) + 0x1110);  // the relocated value
  return image;
}

constexpr ImageKind Other(ImageKind kind) {
  return kind == ImageKind::kPe32 ? ImageKind::kPe32Plus : ImageKind::kPe32;
}

TEST(CheckImage, AcceptsAndRejectsCraftedImagesOfBothKinds) {
  struct Case {
    const char* what;
    std::function<void(Image&)> change;
    Rejection rejection;
  };
  const std::vector<Case> cases = {
      {"the fixture", [](Image&) {}, Rejection::kNone},
      {"63 bytes", [](Image& i) { i.bytes.resize(63); }, Rejection::kTooShort},
      {"64 bytes without MZ", [](Image& i) { i.bytes.assign(64, 0); }, Rejection::kNoDosMagic},
      {"64 bytes with MZ", [](Image& i) { i.bytes.resize(64); }, Rejection::kNtHeadersOutside},
      {"negative e_lfanew", [](Image& i) { i.Put32(kNtOffset, 0xFFFFFFC0); },
       Rejection::kNtHeadersOutside},
      {"e_lfanew past the end", [](Image& i) { i.Put32(kNtOffset, 0x7FFFFFFF); },
       Rejection::kNtHeadersOutside},
      {"PE followed by other bytes", [](Image& i) { i.bytes[kNt + 3] = 1; },
       Rejection::kNoNtSignature},
      {"Machine of the other kind",
       [](Image& i) { i.File16(kMachine, LayoutOf(Other(i.kind)).machine); },
       Rejection::kWrongMachine},
      {"an image of the other kind",
       [](Image& i) { i.bytes = SmallDll(Other(i.kind)).bytes; }, Rejection::kWrongMachine},
      {"Magic of the other kind",
       [](Image& i) { i.Optional16(kMagic, LayoutOf(Other(i.kind)).magic); },
       Rejection::kWrongMagic},
      {"SizeOfOptionalHeader short of its fields",
       [](Image& i) {
         i.File16(kSizeOfOptionalHeader, static_cast<std::uint16_t>(i.Layout().dataDirectory - 1));
       },
       Rejection::kOptionalHeaderOutside},
      {"SizeOfOptionalHeader past the end",
       [](Image& i) { i.File16(kSizeOfOptionalHeader, 0xFFFF); },
       Rejection::kOptionalHeaderOutside},
      {"more directories than the optional header holds",
       [](Image& i) {
         i = HeadersOnly(i.kind, 0, 16, i.Layout().dataDirectory + kDirectoryEntrySize * 6);
       },
       Rejection::kOptionalHeaderOutside},
      {"NumberOfRvaAndSizes above 16 (the 16 are read)",
       [](Image& i) { i.Optional32(i.Layout().rvaAndSizes, 0xFFFFFFFF); }, Rejection::kNone},
      {"no executable bit", [](Image& i) { i.File16(kCharacteristics, kDll); },
       Rejection::kNotExecutable},
      {"0x8000 sections", [](Image& i) { i.File16(kNumberOfSections, 0x8000); },
       Rejection::kSectionCount},
      {"97 sections", [](Image& i) { i.File16(kNumberOfSections, 97); }, Rejection::kSectionCount},
      {"section table past the end", [](Image& i) { i.File16(kNumberOfSections, 40); },
       Rejection::kSectionTableOutside},
      {"headers ending at the last byte", [](Image& i) { i = HeadersOnly(i.kind, 2); },
       Rejection::kNone},
      {"headers one byte short",
       [](Image& i) { i = HeadersOnly(i.kind, 2); i.bytes.pop_back(); },
       Rejection::kSectionTableOutside},
      {"SectionAlignment 0", [](Image& i) { i.Optional32(kSectionAlignment, 0); },
       Rejection::kSectionAlignment},
      {"negative SectionAlignment", [](Image& i) { i.Optional32(kSectionAlignment, 0xFFFFF000); },
       Rejection::kSectionAlignment},
      {"raw data past the end", [](Image& i) { i.bytes.resize(i.bytes.size() - 1); },
       Rejection::kSectionOutside},
      {"negative raw pointer",
       [](Image& i) { i.Section(0, 0x1000, 0x400, 0x400, 0x80000000, kReadExecute); },
       Rejection::kSectionOutside},
      {"negative section address",
       [](Image& i) { i.Section(0, 0x80001000, 0, 0x400, 0x200, kReadExecute); },
       Rejection::kSectionOutside},
      {"section end beyond 2 GB",
       [](Image& i) { i.Section(0, 0x1000, 0x7FFFF000, 0x400, 0x200, kReadExecute); },
       Rejection::kSectionOutside},
      {"zero SizeOfImage without sections",
       [](Image& i) { i = HeadersOnly(i.kind, 0); i.Optional32(kSizeOfImage, 0); },
       Rejection::kImageSize},
      {"section over the headers",
       [](Image& i) { i.Section(0, 0x100, 0x400, 0x400, 0x200, kReadExecute); },
       Rejection::kSectionsOverlap},
      {"section writable and executable",
       [](Image& i) { i.Section(0, 0x1000, 0x400, 0x400, 0x200, kReadExecute | kSectionWrite); },
       Rejection::kWritableCode},
      {"DLL entry point outside the image",
       [](Image& i) { i.Optional32(kAddressOfEntryPoint, 0x2000); },
       Rejection::kEntryPointOutside},
      {"relocation directory outside",
       [](Image& i) { i.Directory(kRelocationDirectory, 0x1FFC, 12); },
       Rejection::kBadRelocations},
      {"relocation target outside", [](Image& i) { i.Put32At(0x1300, 0x1FFFF000); },
       Rejection::kBadRelocations},
      {"relocation target straddling the end", [](Image& i) { i.Put16At(0x1308, 0x3FFE); },
       Rejection::kBadRelocations},
      {"relocation block longer than its directory", [](Image& i) { i.Put32At(0x1304, 16); },
       Rejection::kBadRelocations},
      {"relocation block without entries",
       [](Image& i) { i.Directory(kRelocationDirectory, 0x1300, 8); i.Put32At(0x1304, 8); },
       Rejection::kNone},
      {"relocation directory beyond NumberOfRvaAndSizes (not read)",
       [](Image& i) {
         i.Directory(kRelocationDirectory, 0x1FFC, 12);
         i.Optional32(i.Layout().rvaAndSizes, kRelocationDirectory);
       },
       Rejection::kNone},
      {"import descriptor outside",
       [](Image& i) { i.Directory(kImportDirectory, 0x7FFFFFF0, 40); }, Rejection::kBadImports},
      {"import library name outside", [](Image& i) { i.Put32At(0x120C, 0x5000); },
       Rejection::kBadImports},
      {"import name outside", [](Image& i) { i.WordAt(0x1250, 0x7FFFFFFE); },
       Rejection::kBadImports},
      {"import name running to the end of the image",
       [](Image& i) {
         i.Optional32(kSectionAlignment, 0x200);  // the image ends where the raw data ends
         i.Optional32(kSizeOfImage, 0x1400);
         for (std::uint32_t rva = 0x13F0; rva < 0x1400; ++rva) i.bytes[rva - 0xE00] = 'x';
         i.WordAt(0x1250, 0x13EE);
       },
       Rejection::kBadImports},
      {"export names outside", [](Image& i) { i.Put32At(0x1020, 0x1FFC); },
       Rejection::kBadExports},
      {"export function outside", [](Image& i) { i.Put32At(0x1044, 0x2000); },
       Rejection::kBadExports},
      {"export directory outside",
       [](Image& i) { i.Directory(kExportDirectory, 0x1FF0, 0x100); }, Rejection::kBadExports},
      {"too many exports", [](Image& i) { i.Put32At(0x1014, kMaxExports + 1); },
       Rejection::kBadExports},
  };
  for (ImageKind kind : kKinds) {
    for (const Case& c : cases) {
      Image image = SmallDll(kind);
      c.change(image);
      EXPECT_EQ(image.Check(), c.rejection) << NameOf(kind) << ": " << c.what;
    }
  }
}

TEST(CheckImage, BitsAboveAPe32PlusNameRvaMustBeClear) {
  Image image = SmallDll(ImageKind::kPe32Plus);
  image.WordAt(0x1250, 0x0000000100001270);  // bit 32 set above the name's RVA
  EXPECT_EQ(image.Check(), Rejection::kBadImports);
}

TEST(CheckImage, FunctionTableOfAPe32PlusImageMustLieInIt) {
  const std::uint32_t table = 0x1380;  // one entry: code 0x1100..0x1110, unwind info at 0x13A0
  const struct {
    const char* what;
    std::uint32_t rva, size, begin, end, unwind;
    Rejection pe32Plus;
  } cases[] = {
      {"a sound entry", table, 12, 0x1100, 0x1110, 0x13A0, Rejection::kNone},
      {"table outside", 0x1FFC, 12, 0x1100, 0x1110, 0x13A0, Rejection::kBadFunctionTable},
      {"empty code range", table, 12, 0x1110, 0x1110, 0x13A0, Rejection::kBadFunctionTable},
      {"code beyond the image", table, 12, 0x1100, 0x2001, 0x13A0, Rejection::kBadFunctionTable},
      {"unwind info at the end", table, 12, 0x1100, 0x1110, 0x1FFE, Rejection::kBadFunctionTable},
  };
  for (const auto& c : cases) {
    for (ImageKind kind : kKinds) {
      Image image = SmallDll(kind);
      image.Directory(kExceptionDirectory, c.rva, c.size);
      image.Put32At(table + kFunctionBegin, c.begin);
      image.Put32At(table + kFunctionEnd, c.end);
      image.Put32At(table + kFunctionUnwindInfo, c.unwind);
      // x86 images have no function table: the directory is not read.
      EXPECT_EQ(image.Check(), kind == ImageKind::kPe32 ? Rejection::kNone : c.pe32Plus)
          << NameOf(kind) << ": " << c.what;
    }
  }
}

TEST(CheckImage, FindsTheSectionTableThroughSizeOfOptionalHeader) {
  for (ImageKind kind : kKinds) {
    // Fewer directories than 16, and a larger optional header than its directories need.
    for (std::size_t extra : {std::size_t{0}, std::size_t{24}}) {
      const OptionalLayout& layout = LayoutOf(kind);
      Image image = HeadersOnly(kind, 1, 2, layout.dataDirectory + 2 * kDirectoryEntrySize + extra);
      image.bytes.resize(kSectionFile + 0x200, 0);
      image.Section(0, 0x1000, 0x3000, 0x200, kSectionFile);
      const Headers headers = image.Checked();
      ASSERT_EQ(headers.sections.size(), 1u) << NameOf(kind);
      EXPECT_EQ(headers.sections[0].virtualAddress, 0x1000);
      EXPECT_EQ(headers.sizeOfImage, 0x4000u);
      EXPECT_EQ(headers.headersSize, image.SectionTable() + kSectionHeaderSize);
      EXPECT_EQ(headers.imageBase, FixtureBase(kind));
      EXPECT_EQ(headers.relocations.virtualAddress, 0u);  // beyond NumberOfRvaAndSizes
    }
  }
}

TEST(CheckImage, SizeOfImageIsRaisedToTheLastSectionEnd) {
  for (ImageKind kind : kKinds) {
    Image image = SmallDll(kind);
    image.Optional32(kSizeOfImage, 0x1000);  // too small for the section
    image.Section(0, kSectionRva, 0x27000, 0x400, kSectionFile, kReadExecute);  // full VirtualSize
    const Headers headers = image.Checked();
    EXPECT_EQ(headers.sizeOfImage, 0x28000u);
    Bytes mapped(headers.sizeOfImage);
    CopyImage(image.bytes.data(), headers, mapped.data());
    std::uint32_t ownSize;
    std::memcpy(&ownSize, &mapped[kNt + kOptionalHeader + kSizeOfImage], 4);
    EXPECT_EQ(ownSize, 0x1000u);  // the header copy keeps the image's own value
  }
}

TEST(FileView, ReadsWhatCopyImageLaysOut) {
  for (ImageKind kind : kKinds) {
    Image image = SmallDll(kind);
    image.bytes.resize(0x800, 0xEE);  // bytes after the raw data must not appear in the image
    image.File16(kNumberOfSections, 2);
    image.Section(1, 0x1800, 0x100, 0, 0x600);  // no raw data: zeros
    image.Section(0, kSectionRva, 0x400, 0x400, kSectionFile, kReadExecute);
    const Headers headers = image.Checked();
    Bytes copied(headers.sizeOfImage), viewed(headers.sizeOfImage, 0x55);
    CopyImage(image.bytes.data(), headers, copied.data());
    ASSERT_TRUE(FileView(image.bytes.data(), image.bytes.size(), headers)
                    .Read(0, viewed.data(), viewed.size()));
    EXPECT_EQ(viewed, copied);
    EXPECT_EQ(copied[0x1800], 0);
    EXPECT_EQ(copied[0x1400], 0);
  }
}

// Relocation blocks written at 0x1300 of a SmallDll, as 32-bit words and 16-bit entries.
struct Block {
  std::uint32_t page, size;
  std::vector<std::uint16_t> entries;
};

TEST(RelocationTargets, WalkEndsAtItsGuardsAndTakesTheKindsTypes) {
  using T = std::vector<Fixup>;
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    std::uint32_t directorySize;
    std::optional<T> pe32, pe32Plus;
  };
  const std::vector<Case> cases = {
      {"type 3 and a type-0 filler", {{0x1000, 12, {0x3100, 0x0000}}}, 12, T{{0x1100, 4}},
       T{{0x1100, 4}}},
      {"type 10: a 64-bit address in PE32+ only", {{0x1000, 12, {0xA100, 0x3108}}}, 12,
       T{{0x1108, 4}}, T{{0x1100, 8}, {0x1108, 4}}},
      {"other types skipped", {{0x1000, 16, {0x1004, 0x2008, 0x500C, 0x3010}}}, 16,
       T{{0x1010, 4}}, T{{0x1010, 4}}},
      {"zero block ends the walk", {{0x1000, 10, {0x3004}}, {0, 10, {0x3008}}}, 40,
       T{{0x1004, 4}}, T{{0x1004, 4}}},
      {"SizeOfBlock below 8 ends the walk", {{0x1000, 10, {0x3004}}, {0x1000, 0, {0x3008}}}, 40,
       T{{0x1004, 4}}, T{{0x1004, 4}}},
      {"directory end ends the walk", {{0x1000, 10, {0x3004}}, {0x1000, 10, {0x3008}}}, 10,
       T{{0x1004, 4}}, T{{0x1004, 4}}},
      {"two blocks", {{0x1000, 10, {0x3004}}, {0x1800, 12, {0x3008, 0x37FC}}}, 22,
       T{{0x1004, 4}, {0x1808, 4}, {0x1FFC, 4}}, T{{0x1004, 4}, {0x1808, 4}, {0x1FFC, 4}}},
      {"block beyond the directory", {{0x1000, 12, {0x3004, 0}}}, 10, std::nullopt,
       std::nullopt},
      {"target beyond the image", {{0x1000, 10, {0x3FFD}}}, 10, std::nullopt, std::nullopt},
      {"64-bit target straddling the end", {{0x1000, 10, {0xAFFC}}}, 10, T{}, std::nullopt},
  };
  for (ImageKind kind : kKinds) {
    for (const Case& c : cases) {
      Image image = SmallDll(kind);
      std::uint32_t at = 0x1300;
      for (const Block& b : c.blocks) {
        image.Put32At(at + kRelocationPage, b.page);
        image.Put32At(at + kRelocationBlockSize, b.size);
        for (std::size_t j = 0; j < b.entries.size(); ++j) {
          image.Put16At(at + kRelocationBlockHeader + 2 * static_cast<std::uint32_t>(j),
                        b.entries[j]);
        }
        at += kRelocationBlockHeader + 2 * static_cast<std::uint32_t>(b.entries.size());
      }
      Headers headers;
      ASSERT_EQ(ReadFileHeaders(image.bytes.data(), image.bytes.size(), kind, headers),
                Rejection::kNone);
      const FileView view(image.bytes.data(), image.bytes.size(), headers);
      EXPECT_EQ(RelocationTargets(view, kind, {0x1300, c.directorySize}),
                kind == ImageKind::kPe32 ? c.pe32 : c.pe32Plus)
          << NameOf(kind) << ": " << c.what;
    }
  }
}

TEST(ApplyRelocations, AddsTheWrappingDeltaAtTheKindsWidth) {
  const std::vector<std::pair<ImageKind, std::vector<std::uint64_t>>> bases = {
      {ImageKind::kPe32, {0x10000000u, 0x00400000u, 0xF0000000u}},
      {ImageKind::kPe32Plus, {0x180000000u, 0x10000u, 0x7FF712340000u}},
  };
  for (const auto& [kind, kindBases] : bases) {
    const Image image = SmallDll(kind);
    const Headers headers = image.Checked();
    const std::size_t width = image.Width();
    const std::uint64_t mask = width == 8 ? ~std::uint64_t{0} : 0xFFFFFFFFu;
    for (std::uint64_t base : kindBases) {
      Bytes mapped(headers.sizeOfImage);
      CopyImage(image.bytes.data(), headers, mapped.data());
      MemoryView view(mapped.data(), headers.sizeOfImage);
      ASSERT_TRUE(ApplyRelocations(view, headers, base));
      std::uint64_t value = 0;
      std::memcpy(&value, &mapped[0x1100], width);
      EXPECT_EQ(value, (base + 0x1110) & mask) << NameOf(kind) << " " << base;
      EXPECT_EQ(mapped[0x1100 + width], 0);  // nothing beyond the value's width
      mapped[0x1303] = 0xFF;  // the block now starts a page far outside: refused, nothing changed
      ASSERT_FALSE(ApplyRelocations(view, headers, base + 0x1000));
      std::memcpy(&value, &mapped[0x1100], width);
      EXPECT_EQ(value, (base + 0x1110) & mask);
    }
  }
}

TEST(ReadImports, ReadsNamesAndOrdinalsFromPointerSizedThunks) {
  for (ImageKind kind : kKinds) {
    const Image image = SmallDll(kind);
    const Headers headers = image.Checked();
    const auto libraries =
        ReadImports(FileView(image.bytes.data(), image.bytes.size(), headers), kind,
                    headers.imports);
    ASSERT_TRUE(libraries);
    ASSERT_EQ(libraries->size(), 1u);
    const ImportLibrary& lib = (*libraries)[0];
    EXPECT_EQ(lib.nameRva, 0x1240u);
    ASSERT_EQ(lib.imports.size(), 2u) << NameOf(kind);
    EXPECT_FALSE(lib.imports[0].byOrdinal);
    EXPECT_EQ(lib.imports[0].nameRva, 0x1272u);
    EXPECT_EQ(lib.imports[0].thunkRva, 0x1250u);
    EXPECT_TRUE(lib.imports[1].byOrdinal);
    EXPECT_EQ(lib.imports[1].ordinal, 5);
    EXPECT_EQ(lib.imports[1].thunkRva, 0x1250u + image.Width());
  }
}

TEST(LookupExportRva, NamesAndOrdinals) {
  Image image = SmallDll(ImageKind::kPe32);
  image.Put32At(0x1048, 0x1008);  // third function: a forwarder into the export directory
  image.Put32At(0x1018, 3);       // a third name, "Fwd", for it
  image.Put32At(0x1058, 0x1090);
  image.Put16At(0x1064, 2);
  image.TextAt(0x1090, "Fwd");
  const Headers headers = image.Checked();
  const FileView view(image.bytes.data(), image.bytes.size(), headers);
  const std::vector<std::pair<Text, std::uint32_t>> cases = {
      {"Alpha", 0x1100}, {"Beta", 0x1110}, {"5", 0x1100}, {"6", 0x1110},
      {"06", 0},         {"+6", 0},        {"alpha", 0},  {"ALPHA", 0},
      {"Alph", 0},       {"4", 0},         {"8", 0},      {"-1", 0},
      {"-0", 0},         {" 6", 0},        {"", 0},       {"99999999999", 0},
      {"7", 0},          {"Fwd", 0},
  };
  for (const auto& [text, rva] : cases) {
    EXPECT_EQ(LookupExportRva(view, headers.exports, text), rva) << text;
  }
  EXPECT_EQ(LookupExportRva(view, {}, "Alpha"), 0u);  // no export directory
}

TEST(ReadMappedHeaders, ChecksTheKindOfTheCopyInMemory) {
  for (ImageKind kind : kKinds) {
    Image image = SmallDll(kind);
    Bytes mapped(0x2000);
    std::memcpy(mapped.data(), image.bytes.data(), kSectionFile);
    MemoryView view(mapped.data(), static_cast<std::uint32_t>(mapped.size()));
    const auto headers = ReadMappedHeaders(view, kind);
    ASSERT_TRUE(headers) << NameOf(kind);
    EXPECT_EQ(headers->imageBase, FixtureBase(kind));
    EXPECT_EQ(headers->exports.virtualAddress, 0x1000u);
    EXPECT_EQ(headers->entryPoint, 0x1100u);
    EXPECT_FALSE(ReadMappedHeaders(view, Other(kind)));
    mapped[kNt] = 'X';
    EXPECT_FALSE(ReadMappedHeaders(view, kind));
  }
}

TEST(PageProtections, FollowTheSectionsAndRefuseWritableCode) {
  struct S {
    std::uint32_t rva, virtualSize, characteristics;
  };
  using R = std::vector<PageRun>;
  const Access ro = Access::kReadOnly, rw = Access::kReadWrite, rx = Access::kReadExecute;
  struct Case {
    const char* what;
    std::uint32_t sizeOfImage;
    std::vector<S> sections;
    std::optional<R> runs;
  };
  const std::vector<Case> cases = {
      {"headers, code, read-only data, data, uninitialised data",
       0x6000,
       {{0x1000, 0x1800, kReadExecute},
        {0x3000, 0x100, kSectionRead},
        {0x4000, 0x10, kSectionRead | kSectionWrite},
        {0x5000, 0x1000, kSectionRead | kSectionWrite}},
       R{{0, 0x1000, ro}, {0x1000, 0x2000, rx}, {0x3000, 0x1000, ro}, {0x4000, 0x2000, rw}}},
      {"a gap between sections stays read-only",
       0x4000,
       {{0x1000, 0x1000, kSectionWrite}, {0x3000, 0x1000, kSectionWrite}},
       R{{0, 0x1000, ro}, {0x1000, 0x1000, rw}, {0x2000, 0x1000, ro}, {0x3000, 0x1000, rw}}},
      {"a section asking for nothing is read-only", 0x2000, {{0x1000, 0x1000, 0}},
       R{{0, 0x2000, ro}}},
      {"small alignment: code sharing the headers' page", 0x600,
       {{0x200, 0x400, kReadExecute}}, R{{0, 0x1000, rx}}},
      {"small alignment: code and data sharing a page", 0x800,
       {{0x200, 0x200, kReadExecute}, {0x400, 0x200, kSectionWrite}}, std::nullopt},
      {"writable and executable", 0x2000, {{0x1000, 0x1000, kSectionWrite | kSectionExecute}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    Headers headers;
    headers.sizeOfImage = c.sizeOfImage;
    for (const S& s : c.sections) {
      Section section;
      section.virtualAddress = static_cast<std::int32_t>(s.rva);
      section.virtualSize = s.virtualSize;
      section.characteristics = s.characteristics;
      headers.sections.push_back(section);
    }
    EXPECT_EQ(PageProtections(headers), c.runs) << c.what;
  }
}

TEST(ImageView, NamesAreReadWithABound) {
  Bytes bytes(kMaxNameLength + 8, 'a');
  MemoryView view(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  EXPECT_FALSE(view.ReadName(0));  // no NUL at all
  bytes[kMaxNameLength] = 0;
  EXPECT_EQ(view.ReadName(0), Text(kMaxNameLength, 'a'));
  bytes[kMaxNameLength] = 'a';
  bytes[kMaxNameLength + 1] = 0;
  EXPECT_FALSE(view.ReadName(0));  // one byte over the cap
  EXPECT_FALSE(view.Read32(static_cast<std::uint32_t>(bytes.size()) - 3));
  EXPECT_FALSE(view.Read64(static_cast<std::uint32_t>(bytes.size()) - 7));
  EXPECT_FALSE(view.Read32(0xFFFFFFFE));
}

TEST(AlignUp, RoundsUpToMultiples) {
  EXPECT_EQ(AlignUp(0, 0x1000), 0);
  EXPECT_EQ(AlignUp(1, 0x1000), 0x1000);
  EXPECT_EQ(AlignUp(0x1000, 0x1000), 0x1000);
  EXPECT_EQ(AlignUp(0x3D001, 0x1000), 0x3E000);
  EXPECT_EQ(AlignUp(0x7FFFFFFF, 0x1000), 0x80000000LL);
  EXPECT_EQ(AlignUp(-5, 4), -4);
}

}  // namespace
}  // namespace tonvia::pe
