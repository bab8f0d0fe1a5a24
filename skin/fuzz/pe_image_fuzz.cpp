// Feeds arbitrary bytes to the image checks and to every walk, for both image kinds, both over
// the byte array as it would be laid out and over a mapped copy, as the loader does. Built by
// tools/fuzz-pe.sh.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/pe_image.h"

namespace {

using namespace tonvia::pe;

constexpr std::uint32_t kMaxMappedCopy = 1u << 20;

void WalkAll(const ImageView& image, const Headers& headers) {
  RelocationTargets(image, headers.kind, headers.relocations);
  ReadImports(image, headers.kind, headers.imports);
  ExportsAreSound(image, headers.exports);
  for (const char* name : {"Alpha", "Beta", "6", "1", "-1"}) {
    LookupExportRva(image, headers.exports, name);
  }
}

void CheckAs(const std::uint8_t* data, std::size_t size, ImageKind kind) {
  Headers headers;
  if (ReadFileHeaders(data, size, kind, headers) != Rejection::kNone) return;
  WalkAll(FileView(data, size, headers), headers);
  Headers checked;
  if (CheckImage(data, size, kind, checked) != Rejection::kNone ||
      checked.sizeOfImage > kMaxMappedCopy) {
    return;
  }
  // Accepted images must also have protections for every page.
  if (!PageProtections(checked)) __builtin_trap();
  std::vector<unsigned char> mapped(checked.sizeOfImage);
  CopyImage(data, checked, mapped.data());
  MemoryView image(mapped.data(), checked.sizeOfImage);
  ApplyRelocations(image, checked, 0x7FF620000000u);
  if (const auto again = ReadMappedHeaders(image, kind)) WalkAll(image, *again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (ImageKind kind : {ImageKind::kPe32, ImageKind::kPe32Plus}) {
    CheckAs(data, size, kind);
    // The raw bytes taken as an image already in memory.
    std::vector<unsigned char> raw(data, data + size);
    MemoryView image(raw.data(), static_cast<std::uint32_t>(raw.size()));
    if (const auto headers = ReadMappedHeaders(image, kind)) WalkAll(image, *headers);
  }
  return 0;
}
