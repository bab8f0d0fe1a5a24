// The PE/COFF structures the loader reads: every field offset (in bytes from the start of its
// structure), size and flag value, written once. Both image kinds share the layout except for
// the optional header's ImageBase, NumberOfRvaAndSizes and data directory (OptionalLayout).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tonvia::pe {

// DOS header.
inline constexpr std::size_t kDosHeaderSize = 64;
inline constexpr std::size_t kDosMagic = 0;   // e_magic, 16 bits
inline constexpr std::size_t kNtOffset = 60;  // e_lfanew, signed 32 bits
inline constexpr std::uint16_t kDosMagicValue = 0x5A4D;  // "MZ"

// NT headers: the signature, the file header, the optional header.
inline constexpr std::size_t kNtSignature = 0;
inline constexpr std::uint32_t kNtSignatureValue = 0x4550;  // "PE\0\0" as one 32-bit value
inline constexpr std::size_t kFileHeader = 4;
inline constexpr std::size_t kFileHeaderSize = 20;
inline constexpr std::size_t kOptionalHeader = kFileHeader + kFileHeaderSize;

// File header fields, from the file header.
inline constexpr std::size_t kMachine = 0;
inline constexpr std::size_t kNumberOfSections = 2;  // signed 16 bits
inline constexpr std::size_t kSizeOfOptionalHeader = 16;
inline constexpr std::size_t kCharacteristics = 18;

inline constexpr std::uint16_t kMachineI386 = 0x014C;
inline constexpr std::uint16_t kMachineAmd64 = 0x8664;
inline constexpr std::uint16_t kExecutableImage = 0x0002;  // Characteristics bits
inline constexpr std::uint16_t kDll = 0x2000;

// Optional header fields at the same place in both kinds, from the optional header.
inline constexpr std::size_t kMagic = 0;
inline constexpr std::size_t kAddressOfEntryPoint = 16;
inline constexpr std::size_t kSectionAlignment = 32;  // signed 32 bits
inline constexpr std::size_t kSizeOfImage = 56;       // signed 32 bits

// Optional header fields whose place depends on the kind.
struct OptionalLayout {
  std::uint16_t machine;        // the file header's Machine for this kind
  std::uint16_t magic;          // the optional header's Magic
  std::size_t imageBase;        // ImageBase
  std::size_t imageBaseWidth;   // 4 or 8 bytes; also the width of an import thunk
  std::size_t rvaAndSizes;      // NumberOfRvaAndSizes
  std::size_t dataDirectory;    // DataDirectory[0]
};
inline constexpr OptionalLayout kPe32Layout = {kMachineI386, 0x10B, 28, 4, 92, 96};
inline constexpr OptionalLayout kPe32PlusLayout = {kMachineAmd64, 0x20B, 24, 8, 108, 112};

// Data directory entries: VirtualAddress and Size, 32 bits each.
inline constexpr std::size_t kDirectoryEntrySize = 8;
inline constexpr std::size_t kDirectoryAddress = 0;
inline constexpr std::size_t kDirectorySize = 4;
inline constexpr std::uint32_t kMaxDirectories = 16;
inline constexpr int kExportDirectory = 0;
inline constexpr int kImportDirectory = 1;
inline constexpr int kExceptionDirectory = 3;
inline constexpr int kRelocationDirectory = 5;

// Section header.
inline constexpr std::size_t kSectionHeaderSize = 40;
inline constexpr std::size_t kSectionVirtualSize = 8;
inline constexpr std::size_t kSectionVirtualAddress = 12;
inline constexpr std::size_t kSectionSizeOfRawData = 16;
inline constexpr std::size_t kSectionPointerToRawData = 20;
inline constexpr std::size_t kSectionCharacteristics = 36;
inline constexpr std::uint32_t kSectionExecute = 0x20000000;  // IMAGE_SCN_MEM_EXECUTE
inline constexpr std::uint32_t kSectionRead = 0x40000000;     // IMAGE_SCN_MEM_READ
inline constexpr std::uint32_t kSectionWrite = 0x80000000;    // IMAGE_SCN_MEM_WRITE

// Base relocation block: a header (page RVA, block size) and 16-bit entries, the type in the
// top four bits and the offset into the page in the low twelve.
inline constexpr std::size_t kRelocationPage = 0;
inline constexpr std::size_t kRelocationBlockSize = 4;
inline constexpr std::uint32_t kRelocationBlockHeader = 8;
inline constexpr std::uint32_t kRelocationEntrySize = 2;
inline constexpr unsigned kRelocationTypeShift = 12;
inline constexpr std::uint16_t kRelocationOffsetMask = 0x0FFF;
inline constexpr unsigned kRelocationAbsolute = 0;  // filler, skipped
inline constexpr unsigned kRelocationHighLow = 3;   // a whole 32-bit address
inline constexpr unsigned kRelocationDir64 = 10;    // a whole 64-bit address

// Function table entry of an x86-64 image (the exception directory): the code range it covers
// and where its unwind information lies, three RVAs.
inline constexpr std::size_t kRuntimeFunctionSize = 12;
inline constexpr std::size_t kFunctionBegin = 0;
inline constexpr std::size_t kFunctionEnd = 4;
inline constexpr std::size_t kFunctionUnwindInfo = 8;
inline constexpr std::uint32_t kUnwindInfoHeaderSize = 4;  // version, prolog size, codes, frame

// Import descriptor.
inline constexpr std::size_t kImportDescriptorSize = 20;
inline constexpr std::size_t kImportName = 12;
inline constexpr std::size_t kImportFirstThunk = 16;
inline constexpr std::uint32_t kImportHintSize = 2;  // before the name of an import by name
// An import address table entry: the top bit set means by ordinal (in the low 16 bits), else it
// holds the 31-bit RVA of the hint and name, the bits between clear.
inline constexpr std::uint16_t kImportOrdinalMask = 0xFFFF;
inline constexpr std::uint32_t kImportNameRvaMask = 0x7FFFFFFF;

// Export directory.
inline constexpr std::size_t kExportDirectorySize = 40;
inline constexpr std::size_t kExportBase = 16;
inline constexpr std::size_t kExportNumberOfFunctions = 20;
inline constexpr std::size_t kExportNumberOfNames = 24;
inline constexpr std::size_t kExportAddressOfFunctions = 28;
inline constexpr std::size_t kExportAddressOfNames = 32;
inline constexpr std::size_t kExportAddressOfNameOrdinals = 36;
inline constexpr std::uint32_t kExportFunctionEntrySize = 4;  // an RVA
inline constexpr std::uint32_t kExportNameEntrySize = 4;      // an RVA
inline constexpr std::uint32_t kExportOrdinalEntrySize = 2;   // an index into the functions

// The page size of x86 and x86-64 Windows: the unit in which memory protection is given.
inline constexpr std::uint32_t kPageSize = 0x1000;

}  // namespace tonvia::pe
