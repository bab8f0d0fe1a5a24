// The loader and CallAddress in a Windows process of either word size, with small DLLs of the
// process's own kind built by the project and read from the test's own folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "skin/call_address.h"
#include "skin/memory_module.h"
#include "skin/pe_image.h"

namespace tonvia {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadBesideTest(const std::string& name) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  folder.erase(folder.find_last_of("\\/") + 1);
  std::ifstream file(folder + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

template <typename T>
T Get(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
std::uint32_t Get32(const unsigned char* p) { return Get<std::uint32_t>(p); }

template <typename T>
void Put(Bytes& bytes, std::size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Replaces every occurrence of a marker in the image bytes; there must be count of them.
template <typename T>
void ReplaceMarker(Bytes& bytes, T marker, T value, int count = 1) {
  int found = 0;
  for (std::size_t i = 0; i + sizeof marker <= bytes.size(); ++i) {
    if (Get<T>(&bytes[i]) == marker) {
      Put(bytes, i, value);
      ++found;
    }
  }
  ASSERT_EQ(found, count);
}

// Offsets of header fields in the image bytes.
std::size_t NtOffset(const Bytes& bytes) { return Get32(&bytes[pe::kNtOffset]); }
std::size_t FileField(const Bytes& bytes, std::size_t field) {
  return NtOffset(bytes) + pe::kFileHeader + field;
}
std::size_t OptionalField(const Bytes& bytes, std::size_t field) {
  return NtOffset(bytes) + pe::kOptionalHeader + field;
}
std::size_t DirectoryField(const Bytes& bytes, int index, std::size_t field) {
  return OptionalField(bytes, pe::LayoutOf(pe::kProcessKind).dataDirectory +
                                  pe::kDirectoryEntrySize * index + field);
}

pe::Headers FileHeaders(const Bytes& image) {
  pe::Headers headers;
  EXPECT_EQ(pe::ReadFileHeaders(image.data(), image.size(), pe::kProcessKind, headers),
            pe::Rejection::kNone);
  return headers;
}

// How the last load ended, for comparisons.
std::pair<LoadStep, pe::Rejection> LastFailure() {
  const LoadFailure failure = LastLoadFailure();
  return {failure.step, failure.rejection};
}

// Nothing holds the address space at address: a page there can be reserved. (Asking VirtualQuery
// alone is not enough: Wine may report space that it does not manage as reserved.) On failure,
// says what the region holds.
::testing::AssertionResult IsFree(std::uintptr_t address) {
  void* const wanted = reinterpret_cast<void*>(address);
  void* const probe = VirtualAlloc(wanted, 4096, MEM_RESERVE, PAGE_NOACCESS);
  if (probe != nullptr) VirtualFree(probe, 0, MEM_RELEASE);
  if (probe == wanted) return ::testing::AssertionSuccess();
  MEMORY_BASIC_INFORMATION info{};
  VirtualQuery(wanted, &info, sizeof info);
  std::ostringstream held;
  held << std::hex << "state 0x" << info.State << ", type 0x" << info.Type << ", allocation base "
       << info.AllocationBase << ", region size 0x" << info.RegionSize;
  return ::testing::AssertionFailure() << held.str();
}

// The probe DLL with its entry point logging into log and answering attachAnswer.
class ProbeTest : public ::testing::Test {
 protected:
  static constexpr std::uintptr_t kImageBase = 0x63000000;
  static constexpr unsigned kDetach = 0, kAttach = 1;

  void SetUp() override {
    file_ = ReadBesideTest("probe.dll");
    ASSERT_GT(file_.size(), 1024u);
    ReplaceMarker<std::uintptr_t>(file_, 0x4C6F6721u, reinterpret_cast<std::uintptr_t>(log_));
    image_ = WithAttachAnswer(1);
  }

  Bytes WithAttachAnswer(std::uint32_t answer) {
    Bytes image = file_;
    ReplaceMarker<std::uint32_t>(image, 0x416E7321u, answer);
    return image;
  }

  std::vector<unsigned> Calls() const {
    return std::vector<unsigned>(log_ + 1, log_ + 1 + std::min(log_[0], 7u));
  }

  // What the mapped image must hold: the header bytes, each section's raw data, zeros
  // elsewhere, and every relocation target (a 32-bit address on x86, a 64-bit one on x86-64)
  // moved by delta, found by a plain walk of the file's relocation blocks.
  Bytes ExpectedImage(std::uintptr_t delta, int& type0Entries) const {
    const pe::Headers headers = FileHeaders(image_);
    Bytes expected(headers.sizeOfImage);
    pe::CopyImage(image_.data(), headers, expected.data());
    type0Entries = 0;
    std::uint32_t at = headers.relocations.virtualAddress;
    const unsigned addressType = sizeof(void*) == 8 ? pe::kRelocationDir64 : pe::kRelocationHighLow;
    while (Get32(&expected[at + pe::kRelocationPage]) != 0) {
      const std::uint32_t page = Get32(&expected[at + pe::kRelocationPage]);
      const std::uint32_t size = Get32(&expected[at + pe::kRelocationBlockSize]);
      for (std::uint32_t j = pe::kRelocationBlockHeader; j < size; j += pe::kRelocationEntrySize) {
        const unsigned entry = expected[at + j] | expected[at + j + 1] << 8;
        const std::size_t target = page + (entry & 0xFFF);
        if (entry >> 12 == addressType) {
          Put(expected, target, Get<std::uintptr_t>(&expected[target]) + delta);
        } else {
          EXPECT_EQ(entry >> 12, pe::kRelocationAbsolute);
          ++type0Entries;
        }
      }
      at += size;
    }
    return expected;
  }

  void ExpectMappedAs(const MemoryModule& module, std::uintptr_t delta) const {
    int type0Entries = 0;
    const Bytes expected = ExpectedImage(delta, type0Entries);
    EXPECT_GE(type0Entries, 1);  // a filler that must change nothing
    const auto* mapped = reinterpret_cast<const unsigned char*>(module.GetBase());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), mapped));
  }

  Bytes file_;  // the probe with the log address patched in
  Bytes image_;
  unsigned log_[8] = {};
};

TEST_F(ProbeTest, MapsAtPreferredBaseThenElsewhereWithRelocations) {
  bool hasBss = false;
  for (const pe::Section& s : FileHeaders(image_).sections) {
    hasBss |= s.sizeOfRawData == 0 && s.virtualSize > 0;
  }
  ASSERT_TRUE(hasBss);  // so the comparison covers a section that must read as zeros

  MemoryModule first;
  ASSERT_TRUE(first.Load(image_.data(), image_.size()));
  EXPECT_EQ(first.GetBase(), kImageBase);
  ExpectMappedAs(first, 0);

  MemoryModule second;  // the preferred base is taken now
  ASSERT_TRUE(second.Load(image_.data(), image_.size()));
  ASSERT_NE(second.GetBase(), kImageBase);
  ExpectMappedAs(second, second.GetBase() - kImageBase);
  auto** pointers = reinterpret_cast<int**>(second.FindExport("probe_pointers"));
  ASSERT_NE(pointers, nullptr);
  EXPECT_EQ(*pointers[0] + *pointers[1] + *pointers[2], 66);
  EXPECT_EQ(CallAddress(second.FindExport("ProbeAdd"), 40, 2), 42u);

  EXPECT_TRUE(first.Unload());
  EXPECT_TRUE(second.Unload());
  EXPECT_TRUE(IsFree(kImageBase));
}

TEST_F(ProbeTest, EntryPointCallsFollowTheStates) {
  MemoryModule module;
  EXPECT_EQ(module.FindExport("ProbeSix"), 0u);
  EXPECT_EQ(module.GetEntryPoint(), 0u);
  EXPECT_TRUE(module.Unload());  // empty: nothing to do

  ASSERT_TRUE(module.Load(image_.data(), image_.size()));
  EXPECT_EQ(Calls(), (std::vector<unsigned>{kAttach}));
  EXPECT_EQ(module.GetEntryPoint(), module.GetBase() + FileHeaders(image_).entryPoint);

  // A second Load unloads the first image (one detach) before mapping the new one.
  ASSERT_TRUE(module.Load(image_.data(), image_.size()));
  EXPECT_EQ(Calls(), (std::vector<unsigned>{kAttach, kDetach, kAttach}));

  const MemoryModule clone = module.Clone();
  EXPECT_EQ(clone.GetBase(), module.GetBase());

  EXPECT_TRUE(module.Unload());
  EXPECT_TRUE(module.Unload());
  EXPECT_EQ(Calls(), (std::vector<unsigned>{kAttach, kDetach, kAttach, kDetach}));
  EXPECT_EQ(module.GetBase(), 0u);
  EXPECT_TRUE(IsFree(kImageBase));
  // The clone's base is stale now; lookups through it read nothing that is gone.
  EXPECT_EQ(clone.FindExport("ProbeSix"), 0u);
}

TEST_F(ProbeTest, RefusedAttachIsDetachedAndLeavesNothingMapped) {
  const Bytes refusing = WithAttachAnswer(0);
  MemoryModule module;
  EXPECT_FALSE(module.Load(refusing.data(), refusing.size()));
  EXPECT_EQ(module.GetBase(), 0u);
  EXPECT_EQ(Calls(), (std::vector<unsigned>{kAttach, kDetach}));
  EXPECT_EQ(LastFailure(), std::make_pair(LoadStep::kEntryRefused, pe::Rejection::kNone));
  EXPECT_TRUE(IsFree(kImageBase));
}

TEST_F(ProbeTest, NoEntryCallsWithoutDllBitOrEntryPoint) {
  Bytes noDll = image_;
  const std::size_t characteristics = FileField(noDll, pe::kCharacteristics);
  const auto withoutDll = Get<std::uint16_t>(&noDll[characteristics]) & ~pe::kDll;
  Put(noDll, characteristics, static_cast<std::uint16_t>(withoutDll));
  Bytes noEntry = image_;
  Put<std::uint32_t>(noEntry, OptionalField(noEntry, pe::kAddressOfEntryPoint), 0);
  for (const Bytes* image : {&noDll, &noEntry}) {
    MemoryModule module;
    ASSERT_TRUE(module.Load(image->data(), image->size()));
    EXPECT_TRUE(module.Unload());
  }
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ProbeTest, RejectedImageReservesNothingAndSaysWhy) {
  // The other kind's Machine and Magic: what a 32-bit image looks like to a 64-bit process and
  // the other way round.
  const pe::OptionalLayout& other =
      pe::LayoutOf(sizeof(void*) == 8 ? pe::ImageKind::kPe32 : pe::ImageKind::kPe32Plus);
  const struct {
    const char* what;
    std::size_t at;
    std::size_t width;
    std::uint32_t value;
    pe::Rejection rejection;
  } cases[] = {
      {"import directory beyond the image",
       DirectoryField(image_, pe::kImportDirectory, pe::kDirectoryAddress), 4, 0x7FFFFF00,
       pe::Rejection::kBadImports},
      {"Machine of the other kind", FileField(image_, pe::kMachine), 2, other.machine,
       pe::Rejection::kWrongMachine},
      {"Magic of the other kind", OptionalField(image_, pe::kMagic), 2, other.magic,
       pe::Rejection::kWrongMagic},
      {"no NT signature", NtOffset(image_), 4, 0x4551, pe::Rejection::kNoNtSignature},
  };
  for (const auto& c : cases) {
    Bytes bad = image_;
    c.width == 2 ? Put<std::uint16_t>(bad, c.at, static_cast<std::uint16_t>(c.value))
                 : Put<std::uint32_t>(bad, c.at, c.value);
    MemoryModule module;
    EXPECT_FALSE(module.Load(bad.data(), bad.size())) << c.what;
    EXPECT_EQ(LastFailure(), std::make_pair(LoadStep::kRejected, c.rejection)) << c.what;
    EXPECT_TRUE(IsFree(kImageBase)) << c.what;
  }
  EXPECT_TRUE(Calls().empty());
}

// The protection of the page at address, as the system reports it.
DWORD ProtectionAt(std::uintptr_t address) {
  MEMORY_BASIC_INFORMATION info{};
  VirtualQuery(reinterpret_cast<void*>(address), &info, sizeof info);
  return info.Protect;
}

TEST_F(ProbeTest, SectionsGetTheProtectionTheyAskForAndNoPageIsWritableAndExecutable) {
  MemoryModule module;
  ASSERT_TRUE(module.Load(image_.data(), image_.size()));
  const std::uintptr_t base = module.GetBase();
  const pe::Headers headers = FileHeaders(image_);
  std::uint64_t covered = 0;
  while (covered < headers.sizeOfImage) {
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_EQ(VirtualQuery(reinterpret_cast<void*>(base + covered), &info, sizeof info),
              sizeof info);
    ASSERT_EQ(info.AllocationBase, reinterpret_cast<void*>(base));
    EXPECT_TRUE(info.Protect == PAGE_READONLY || info.Protect == PAGE_READWRITE ||
                info.Protect == PAGE_EXECUTE_READ)
        << std::hex << "0x" << info.Protect << " at +0x" << covered;
    covered += info.RegionSize;
  }
  EXPECT_EQ(ProtectionAt(base), static_cast<DWORD>(PAGE_READONLY));  // the headers
  EXPECT_EQ(ProtectionAt(module.GetEntryPoint()), static_cast<DWORD>(PAGE_EXECUTE_READ));
  EXPECT_EQ(ProtectionAt(module.FindExport("ProbeAdd")), static_cast<DWORD>(PAGE_EXECUTE_READ));
  auto** pointers = reinterpret_cast<int**>(module.FindExport("probe_pointers"));
  ASSERT_NE(pointers, nullptr);
  EXPECT_EQ(ProtectionAt(reinterpret_cast<std::uintptr_t>(pointers[0])),
            static_cast<DWORD>(PAGE_READWRITE));  // a variable
  EXPECT_EQ(Calls(), (std::vector<unsigned>{kAttach}));  // the entry point ran as protected
  EXPECT_TRUE(module.Unload());
}

TEST_F(ProbeTest, FindExportByNameAndOrdinal) {
  MemoryModule module;
  ASSERT_TRUE(module.Load(image_.data(), image_.size()));
  const std::uintptr_t six = module.FindExport("ProbeSix");
  ASSERT_NE(six, 0u);
  EXPECT_EQ(module.FindExport("6"), six);
  EXPECT_EQ(CallAddress(six), 6u);
  EXPECT_EQ(CallAddress(module.FindExport("7")), 7u);
  for (const char* missing : {"06", "+6", "probesix", "PROBESIX", "3", "0", "8", "-1", ""}) {
    EXPECT_EQ(module.FindExport(missing), 0u) << missing;
  }
  EXPECT_TRUE(module.Unload());
}

// Resolver seen by the ordinal import test.
std::string resolvedLibrary, resolvedProcedure;
std::uintptr_t resolverDataSeen = 0;

int __cdecl ReplacementFive() { return 777; }

std::uintptr_t __stdcall RecordingResolver(std::uintptr_t library, std::uintptr_t procedure,
                                           std::uintptr_t data, std::uintptr_t, std::uintptr_t,
                                           std::uintptr_t, std::uintptr_t, std::uintptr_t,
                                           std::uintptr_t, std::uintptr_t) {
  resolvedLibrary = reinterpret_cast<const char*>(library);
  resolvedProcedure = reinterpret_cast<const char*>(procedure);
  resolverDataSeen = data;
  return reinterpret_cast<std::uintptr_t>(&ReplacementFive);
}

TEST(MemoryModuleImports, OrdinalImportThroughGetProcAddressOrResolver) {
  const Bytes image = ReadBesideTest("ordinal_user.dll");
  ASSERT_FALSE(image.empty());
  MemoryModule plain;
  ASSERT_TRUE(plain.Load(image.data(), image.size()));
  EXPECT_EQ(CallAddress(plain.FindExport("UserCallsFive")), 5005u);

  // resolverData is pointer-sized: on x86-64 its upper half arrives too.
  const std::uintptr_t data = sizeof(void*) == 8 ? static_cast<std::uintptr_t>(0xDA7A) << 20 << 20
                                                 : 0xDA7A;
  MemoryModule resolved;
  ASSERT_TRUE(resolved.Load(image.data(), image.size(), &RecordingResolver, data + 1));
  EXPECT_EQ(CallAddress(resolved.FindExport("UserCallsFive")), 777u);
  EXPECT_EQ(resolvedLibrary, "ordinal_source.dll");
  EXPECT_EQ(resolvedProcedure, "5");
  EXPECT_EQ(resolverDataSeen, data + 1);
  EXPECT_TRUE(plain.Unload());
  EXPECT_TRUE(resolved.Unload());

  // Ordinal 9, which the source does not export, in the lookup and the address table.
  Bytes unresolvable = image;
  const std::uintptr_t ordinalFlag = std::uintptr_t{1} << (8 * sizeof(void*) - 1);
  ReplaceMarker<std::uintptr_t>(unresolvable, ordinalFlag | 5, ordinalFlag | 9, 2);
  MemoryModule failing;
  EXPECT_FALSE(failing.Load(unresolvable.data(), unresolvable.size()));
  EXPECT_EQ(LastFailure(), std::make_pair(LoadStep::kUnresolvedImport, pe::Rejection::kNone));
  EXPECT_EQ(failing.GetBase(), 0u);
}

template <typename F>
std::uintptr_t AddressOf(F* function) {
  return reinterpret_cast<std::uintptr_t>(function);
}

#if defined(__x86_64__)
int Throws(int) { throw 42; }

// The probe's frame lies between the throw and the catch: the system's unwinder finds how to
// leave it through the function table the loader registered.
TEST_F(ProbeTest, ExceptionsPassThroughTheMappedImage) {
  MemoryModule module;
  ASSERT_TRUE(module.Load(image_.data(), image_.size()));
  const std::uintptr_t callBack = module.FindExport("ProbeCallBack");
  ASSERT_NE(callBack, 0u);
  DWORD64 imageBase = 0;
  const PRUNTIME_FUNCTION entry = RtlLookupFunctionEntry(callBack, &imageBase, nullptr);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(imageBase, module.GetBase());
  EXPECT_EQ(imageBase + entry->BeginAddress, callBack);
  EXPECT_EQ(CallAddress(callBack, AddressOf(+[](int value) { return value * 10; })), 11u);
  int caught = 0;
  try {
    CallAddress(callBack, AddressOf(&Throws));
  } catch (int value) {
    caught = value;
  }
  EXPECT_EQ(caught, 42);
  EXPECT_TRUE(module.Unload());
  EXPECT_EQ(RtlLookupFunctionEntry(callBack, &imageBase, nullptr), nullptr);  // unregistered
}

// Targets of CallAddress on x86-64: the arguments arrive in registers and stack slots of the
// one calling convention, each a whole 64-bit value.
std::uintptr_t None() { return 100; }
std::uintptr_t Three(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c) {
  return a * 100 + b * 10 + c;
}
std::uintptr_t Ten(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t a3, std::uintptr_t a4,
                   std::uintptr_t a5, std::uintptr_t a6, std::uintptr_t a7, std::uintptr_t a8,
                   std::uintptr_t a9, std::uintptr_t a10) {
  return a1 + 2 * a2 + 3 * a3 + 4 * a4 + 5 * a5 + 6 * a6 + 7 * a7 + 8 * a8 + 9 * a9 + 10 * a10;
}
// Each argument's own position: a slot read from the wrong place shows up in the result.
std::uintptr_t Ninth(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t,
                     std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t,
                     std::uintptr_t a9, std::uintptr_t) {
  return a9;
}
// The address of a 16-byte aligned local: the compiler relies on RSP being 16-byte aligned at
// the call and does not align it again.
__attribute__((noinline)) std::uintptr_t AlignedLocal() {
  alignas(16) volatile char local[16] = {};
  return reinterpret_cast<std::uintptr_t>(&local[0]) % 16;
}
// Uses its shadow space: a callee may spill its register arguments there.
__attribute__((noinline)) std::uintptr_t SpillsRegisters(std::uintptr_t a, std::uintptr_t b,
                                                         std::uintptr_t c, std::uintptr_t d) {
  volatile std::uintptr_t copy[4] = {a, b, c, d};
  return copy[0] ^ copy[1] ^ copy[2] ^ copy[3];
}

TEST(CallAddress, PassesTenPointerSizedArgumentsUnderTheX64Convention) {
  constexpr std::uintptr_t kHigh = std::uintptr_t{1} << 40;
  for (int round = 0; round < 100; ++round) {
    EXPECT_EQ(CallAddress(AddressOf(&None), 9, 9, 9), 100u);
    EXPECT_EQ(CallAddress(AddressOf(&Three), 1, 2, 3, 7, 7, 7, 7, 7, 7, 7), 123u);
    EXPECT_EQ(CallAddress(AddressOf(&Ten), 1, 1, 1, 1, 1, 1, 1, 1, 1, 1), 55u);
    EXPECT_EQ(CallAddress(AddressOf(&Ten), 0, 0, 0, 0, 0, 0, 0, 0, 0, 1), 10u);
    EXPECT_EQ(CallAddress(AddressOf(&Ten), kHigh, 0, 0, 0, 0, 0, 0, 0, 0, kHigh), 11 * kHigh);
    EXPECT_EQ(CallAddress(AddressOf(&Ninth), 1, 2, 3, 4, 5, 6, 7, 8, kHigh + 9, 10), kHigh + 9);
    EXPECT_EQ(CallAddress(AddressOf(&AlignedLocal)), 0u);
    EXPECT_EQ(CallAddress(AddressOf(&SpillsRegisters), kHigh, 2, 4, 8), kHigh + 14);
  }
}
#else
// Targets of CallAddress on x86: callee-cleaned with 0, 3 and 10 arguments, caller-cleaned.
std::uint32_t __stdcall None() { return 100; }
std::uint32_t __stdcall Three(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  return a * 100 + b * 10 + c;
}
std::uint32_t __stdcall Ten(std::uint32_t a1, std::uint32_t a2, std::uint32_t a3,
                            std::uint32_t a4, std::uint32_t a5, std::uint32_t a6,
                            std::uint32_t a7, std::uint32_t a8, std::uint32_t a9,
                            std::uint32_t a10) {
  return a1 + 2 * a2 + 3 * a3 + 4 * a4 + 5 * a5 + 6 * a6 + 7 * a7 + 8 * a8 + 9 * a9 + 10 * a10;
}
std::uint32_t __cdecl CdeclTwo(std::uint32_t a, std::uint32_t b) { return a - b; }

TEST(CallAddress, ReturnsResultWhateverTheCalleeRemoves) {
  volatile std::uint32_t guard = 0x600D600D;
  // Repeated calls would drift the stack pointer if any of them left it unbalanced.
  for (int round = 0; round < 100; ++round) {
    EXPECT_EQ(CallAddress(AddressOf(&None), 9, 9, 9), 100u);
    EXPECT_EQ(CallAddress(AddressOf(&Three), 1, 2, 3, 7, 7, 7, 7, 7, 7, 7), 123u);
    EXPECT_EQ(CallAddress(AddressOf(&Ten), 1, 1, 1, 1, 1, 1, 1, 1, 1, 1), 55u);
    EXPECT_EQ(CallAddress(AddressOf(&Ten), 0, 0, 0, 0, 0, 0, 0, 0, 0, 1), 10u);
    EXPECT_EQ(CallAddress(AddressOf(&CdeclTwo), 50, 8), 42u);
  }
  EXPECT_EQ(guard, 0x600D600Du);
}
#endif

}  // namespace
}  // namespace tonvia
