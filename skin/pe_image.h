// Checks and walks of PE images (32-bit PE32 and 64-bit PE32+) over explicit bounds. Portable:
// nothing here reserves memory for an image, loads a library or calls into an image, so all of
// it runs natively.
//
// Every range test is written so that it cannot overflow, every count the image states is
// capped, and every walk reads through an ImageView that refuses ranges outside its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "skin/pe_layout.h"
#include "text/text.h"

namespace tonvia::pe {

// Caps on what an image may state; the loader rejects an image beyond them.
inline constexpr int kMaxSections = 96;
inline constexpr std::uint32_t kMaxImportLibraries = 4096;
inline constexpr std::uint32_t kMaxImportsPerLibrary = 65536;
inline constexpr std::uint32_t kMaxExports = 65536;
inline constexpr std::uint32_t kMaxNameLength = 1024;

// The two kinds of image: a process maps only images of its own kind.
enum class ImageKind { kPe32, kPe32Plus };
inline constexpr ImageKind kProcessKind =
    sizeof(void*) == 8 ? ImageKind::kPe32Plus : ImageKind::kPe32;
const OptionalLayout& LayoutOf(ImageKind kind);

// Why an image was refused, in the order the checks run.
enum class Rejection {
  kNone,                   // accepted
  kTooShort,               // shorter than the DOS header
  kNoDosMagic,             // e_magic is not "MZ"
  kNtHeadersOutside,       // e_lfanew negative, or the file header beyond the bytes
  kNoNtSignature,          // not "PE\0\0" as a whole 32-bit value
  kWrongMachine,           // Machine is not the process's
  kOptionalHeaderOutside,  // SizeOfOptionalHeader too small for its fields, or beyond the bytes
  kWrongMagic,             // the optional header's Magic is not the process's kind
  kNotExecutable,          // no executable-image bit
  kSectionCount,           // negative or above kMaxSections
  kSectionTableOutside,    // the section table beyond the bytes
  kSectionAlignment,       // 0 or less
  kSectionOutside,         // a negative address, raw data beyond the bytes, an end beyond 2 GB
  kImageSize,              // no size at all, or beyond 2 GB
  kSectionsOverlap,        // copied sections overlap each other or the headers
  kWritableCode,           // a page both writable and executable
  kEntryPointOutside,      // a DLL's entry point beyond the image
  kBadRelocations,         // a relocation block or target outside the image
  kBadImports,             // a descriptor, thunk or name outside the image, or a cap exceeded
  kBadExports,             // the export directory, its tables or names outside the image
  kBadFunctionTable,       // PE32+: the exception directory or an entry outside the image
};
const char* RejectionName(Rejection rejection);

struct Directory {
  std::uint32_t virtualAddress = 0;
  std::uint32_t size = 0;
};

struct Section {
  std::int32_t virtualAddress = 0;
  std::uint32_t virtualSize = 0;
  std::int32_t sizeOfRawData = 0;
  std::int32_t pointerToRawData = 0;
  std::uint32_t characteristics = 0;

  // Sections with raw data and a non-zero address are copied; the others stay zero-filled.
  bool IsCopied() const { return sizeOfRawData > 0 && virtualAddress != 0; }
};

struct Headers {
  ImageKind kind = ImageKind::kPe32;
  std::uint32_t ntOffset = 0;  // e_lfanew
  std::uint16_t characteristics = 0;
  std::uint32_t entryPoint = 0;  // AddressOfEntryPoint
  std::uint64_t imageBase = 0;
  std::int32_t sectionAlignment = 0;
  // The header's own value when read from a mapped image; raised to the highest rounded section
  // end when checked from a byte array (the size to reserve).
  std::uint32_t sizeOfImage = 0;
  std::uint32_t headersSize = 0;  // DOS header and stub, NT headers, section table
  Directory exports;              // directories beyond NumberOfRvaAndSizes stay empty
  Directory imports;
  Directory relocations;
  Directory functions;  // PE32+: the exception directory, the table x86-64 unwinding needs
  std::vector<Section> sections;

  bool IsDll() const { return (characteristics & kDll) != 0; }
};

// alignment * floor((value + alignment - 1) / alignment), for alignment > 0.
std::int64_t AlignUp(std::int64_t value, std::int64_t alignment);

// Read-only access to the bytes of an image laid out as mapped, addressed by RVA.
class ImageView {
 public:
  virtual ~ImageView() = default;
  virtual std::uint32_t Size() const = 0;
  // Copies count bytes at rva into out; false, copying nothing, when any of them lies outside.
  virtual bool Read(std::uint32_t rva, void* out, std::size_t count) const = 0;

  bool Contains(std::uint32_t rva, std::uint64_t count) const {
    return count <= Size() && rva <= Size() - count;
  }
  std::optional<std::uint64_t> Read64(std::uint32_t rva) const;
  std::optional<std::uint32_t> Read32(std::uint32_t rva) const;
  std::optional<std::uint16_t> Read16(std::uint32_t rva) const;
  // The NUL-terminated text at rva, or nothing when no NUL comes within kMaxNameLength bytes or
  // before the end of the view.
  std::optional<Text> ReadName(std::uint32_t rva) const;
};

// The mapped image in memory (or any buffer laid out like it).
class MemoryView : public ImageView {
 public:
  MemoryView(unsigned char* bytes, std::uint32_t size) : bytes_(bytes), size_(size) {}
  std::uint32_t Size() const override { return size_; }
  bool Read(std::uint32_t rva, void* out, std::size_t count) const override;
  // Writes the low width bytes (4 or 8) of value at rva; false when they lie outside.
  bool Write(std::uint32_t rva, std::uint64_t value, std::size_t width);

 private:
  unsigned char* bytes_;
  std::uint32_t size_;
};

// The image as MapImage will lay it out, read straight from the byte array: the header copy,
// the copied sections, zeros elsewhere. Needs headers accepted by ReadFileHeaders.
class FileView : public ImageView {
 public:
  FileView(const unsigned char* data, std::size_t length, const Headers& headers)
      : data_(data), length_(length), headers_(headers) {}
  std::uint32_t Size() const override { return headers_.sizeOfImage; }
  bool Read(std::uint32_t rva, void* out, std::size_t count) const override;

 private:
  const unsigned char* data_;
  std::size_t length_;
  const Headers& headers_;
};

// Header checks of a byte array for a process of the given kind, and the sizing of its image:
// "MZ", e_lfanew, the whole-value "PE\0\0" signature, Machine, SizeOfOptionalHeader, Magic, the
// executable-image bit, the section table (found through SizeOfOptionalHeader) and the section
// scan. Also rejects what would make the copy or the entry call leave the image, and sections
// whose protection would make a page both writable and executable. Fills headers on kNone.
Rejection ReadFileHeaders(const unsigned char* data, std::size_t length, ImageKind kind,
                          Headers& headers);

// All checks done before anything is reserved: the headers, then the relocation, import and
// export structures against the image as it will be laid out.
Rejection CheckImage(const unsigned char* data, std::size_t length, ImageKind kind,
                     Headers& headers);

// The headers of a mapped image of the given kind: "MZ", "PE\0\0", Machine and Magic checked,
// no sections read.
std::optional<Headers> ReadMappedHeaders(const ImageView& image, ImageKind kind);

// Copies the header bytes and the copied sections into image, a zero-filled buffer of
// headers.sizeOfImage bytes.
void CopyImage(const unsigned char* data, const Headers& headers, unsigned char* image);

// A value that a relocation entry adjusts: a whole 32-bit address (both kinds) or a whole
// 64-bit one (PE32+ only).
struct Fixup {
  std::uint32_t rva = 0;
  std::uint8_t width = 4;
  bool operator==(const Fixup& other) const { return rva == other.rva && width == other.width; }
};

// The values relocation entries adjust. Other entry types are skipped. The walk ends at a block
// whose VirtualAddress is 0, at a SizeOfBlock below 8 and at the end of the directory. Nothing
// when a block or a target lies outside the image.
std::optional<std::vector<Fixup>> RelocationTargets(const ImageView& image, ImageKind kind,
                                                    Directory relocations);

// Adds base - ImageBase (wrapping at the width of each value) to every relocation target.
// False, changing nothing, when the relocation data is malformed.
bool ApplyRelocations(MemoryView& image, const Headers& headers, std::uint64_t base);

struct Import {
  std::uint32_t thunkRva = 0;  // where the resolved address is written
  bool byOrdinal = false;
  std::uint16_t ordinal = 0;
  std::uint32_t nameRva = 0;  // the NUL-terminated name, after the hint
};

struct ImportLibrary {
  std::uint32_t nameRva = 0;
  std::vector<Import> imports;
};

// The import descriptors up to the one whose FirstThunk is 0, each with its thunks (pointer-
// sized for the kind) read from the import address table. Nothing when a descriptor, thunk or
// name lies outside the image, a PE32+ name thunk has bits set above its RVA, or a cap is
// exceeded.
std::optional<std::vector<ImportLibrary>> ReadImports(const ImageView& image, ImageKind kind,
                                                      Directory imports);

// True when the export directory (if any), its tables, names and function RVAs lie in the image.
bool ExportsAreSound(const ImageView& image, Directory exports);

// True when the function table (if any) lies in the image and every entry's code range and the
// header of its unwind information do too.
bool FunctionTableIsSound(const ImageView& image, Directory functions);

// True, with its value, when text is the plain decimal rendering of an integer: an optional
// minus sign, digits, no leading zero except "0" itself.
bool ParseOrdinal(const Text& text, std::int64_t& value);

// RVA of the export named (case-sensitively) or numbered by nameOrOrdinal, or 0. Names are read
// through the name table entry by entry; a zero RVA and a forwarder (an RVA inside the export
// directory) give 0.
std::uint32_t LookupExportRva(const ImageView& image, Directory exports, const Text& nameOrOrdinal);

// The protection of a run of pages of the mapped image.
enum class Access { kReadOnly, kReadWrite, kReadExecute };
struct PageRun {
  std::uint32_t rva = 0;
  std::uint32_t size = 0;
  Access access = Access::kReadOnly;
  bool operator==(const PageRun& o) const {
    return rva == o.rva && size == o.size && access == o.access;
  }
};

// The protection of every page of the image, in address order, as the sections' characteristics
// ask: executable sections read-execute, writable ones read-write, the headers and everything
// else read-only. A page shared by sections gets what all of them ask; nothing when that would
// be both writable and executable.
std::optional<std::vector<PageRun>> PageProtections(const Headers& headers);

}  // namespace tonvia::pe
