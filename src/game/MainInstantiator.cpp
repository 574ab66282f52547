// Start-up instantiation spread over frames.
#include "game/MainInstantiator.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {

// Turns lists of prefab paths into objects, spread over several frames. Start makes the essential
// ones at once; Update then hands each frame to Step. Step walks the late list with two counters
// and finishes by raising the static flag and destroying the object.
std::vector<std::string> Paths(const engine::TemplateFields& fields, const char* key) {
  std::vector<std::string> out;
  for (const std::u16string& path : fields.Array(key)) out.push_back(engine::Utf16ToUtf8(path));
  return out;
}

}  // namespace

void MainInstantiator::ReadFields(const engine::TemplateFields& fields) {
  essentialTemplates = Paths(fields, "essentialTemplates");
  lateLoadTemplates = Paths(fields, "lateLoadTemplates");
  editorOnlyTemplates = Paths(fields, "editorOnlyTemplates");
  preloadPaths = Paths(fields, "preloadPaths");
}

void MainInstantiator::Start() {
  // The flag is static and outlives the object, so a new start has to lower what an earlier one
  // raised.
  isLoadingComplete = false;
  for (const std::string& path : essentialTemplates) {
    if (!path.empty()) Utils::InstantiatePrefab(path);
  }
}

void MainInstantiator::Update() {
  Step();
}

void MainInstantiator::Step() {
  ++frameSkip;
  // It acts on every second frame only.
  if (frameSkip % 2 != 0) return;
  const auto count = static_cast<int32_t>(lateLoadTemplates.size());
  // The index runs from -1 to count + 1. With two late paths, calls 4 and 6 make them and call 10
  // finishes.
  if (lateLoadIndex > count) {
    isLoadingComplete = true;
    for (const std::string& path : preloadPaths) Utils::PreloadAsyncPrefab(path);
    engine::World::Get().Destroy(&gameObject());
    return;
  }
  if (lateLoadIndex >= 0 && lateLoadIndex < count) {
    const std::string& path = lateLoadTemplates[static_cast<size_t>(lateLoadIndex)];
    if (!path.empty()) Utils::InstantiatePrefab(path);
  }
  ++lateLoadIndex;
}

}  // namespace glyphrun
