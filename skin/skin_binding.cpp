#include "skin/skin_binding.h"

#include "skin/call_address.h"
#include "skin/carried_data.h"
#include "skin/skin_module.h"

namespace tonvia {

std::optional<MemoryModule> gSkinModule;

namespace {

// Forgets the loader object but leaves the engine mapped: it gets no detach call and keeps
// dressing the windows until the process ends.
void DestroySkinModule() {
  if (!gSkinModule) return;
  gSkinModule->Destroy();
  gSkinModule.reset();
}

std::uintptr_t Address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

}  // namespace

void LoadSkinEngine() {
  if (gSkinModule) gSkinModule->Load(SkinEngineImage, SkinEngineImageSize);
}

std::uintptr_t AttachSkin(const unsigned char* skin, std::size_t length, const Text& password,
                          std::uint32_t x, std::uint32_t y, std::uint32_t z) {
  const std::uintptr_t attach = gSkinModule ? gSkinModule->FindExport("SkinH_AttachRes") : 0;
  if (attach == 0) return 0;
  const std::uintptr_t data = length == 0 ? 0 : Address(skin);
  const std::uintptr_t pass = password.empty() ? 0 : Address(password.c_str());
  return CallAddress(attach, data, length, pass, x, y, z, 0, 0, 0, 0);
}

void StartSkinBinding(void (*registerExitRoutine)(ExitRoutine)) {
  gSkinModule.emplace();
  if (registerExitRoutine) registerExitRoutine(DestroySkinModule);
  LoadSkinEngine();
}

void AttachCarriedSkin() { AttachSkin(SkinFile, SkinFileSize); }

}  // namespace tonvia
