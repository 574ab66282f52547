// Utils: object templates at once or preloaded asynchronously, once per path, with up to
// six attempts and the callbacks that wait for them.
#include "engine/Assets.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "foundation/ActionMessageLine.h"
#include "foundation/ColorConstants.h"
#include "foundation/LoadingAccountant.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {
// Loads object templates on the spot, or through a preload whose result is kept by path in
// preloadedPrefabs_. A null entry there marks a load under way and a non-null one a finished load;
// no entry means not requested or given up. Callbacks wait in preloadCallbacks_ until an attempt
// succeeds. LoadPrefab falls back on the same map when its direct load gives nothing.
constexpr int LAST_ATTEMPT = 5;
}

const engine::Template* Utils::LoadPrefab(std::string_view prefabPath) {
  // The existence test keeps a plain miss to the two errors below.
  const engine::Template* t =
      engine::Assets::Exists(prefabPath) ? engine::Templates::Load(prefabPath) : nullptr;
  // A path whose preload is still under way is found with a null value, so it logs only the second
  // error; an unknown path logs both.
  if (!t) {
    if (auto it = preloadedPrefabs_.find(prefabPath); it != preloadedPrefabs_.end()) {
      t = it->second;
    } else {
      LogError("Failed to load prefab at path " + std::string(prefabPath));
    }
  }
  if (!t) {
    LogError("The asset at " + std::string(prefabPath) + " is not an object template");
    return nullptr;
  }
  return t;
}

engine::GameObject* Utils::InstantiatePrefab(std::string_view prefabPath) {
  const engine::Template* t = LoadPrefab(prefabPath);
  return t ? engine::Templates::Instantiate(*t) : nullptr;
}

bool Utils::IsAsyncPrefabLoaded(std::string_view prefabPath) {
  const auto it = preloadedPrefabs_.find(prefabPath);
  // The key alone proves nothing, because it is entered with null before the load starts.
  return it != preloadedPrefabs_.end() && it->second != nullptr;
}

void Utils::PreloadAsyncPrefab(std::string_view prefabPath, PrefabCallback callback) {
  const auto it = preloadedPrefabs_.find(prefabPath);
  if (it == preloadedPrefabs_.end()) {
    AddPreloadCallback(prefabPath, std::move(callback));
    // The null entry goes in before the first attempt, so a second call made meanwhile queues its
    // callback instead of starting another load.
    preloadedPrefabs_.emplace(std::string(prefabPath), nullptr);
    PreloadAttempt(std::string(prefabPath), 0);
    return;
  }
  if (!callback) return;
  if (it->second) {
    // For a finished load the callback runs before this method returns.
    callback(it->second);
  } else {
    AddPreloadCallback(prefabPath, std::move(callback));
  }
}

void Utils::PreloadAttempt(const std::string& prefabPath, int attempts) {
  LoadingAccountant* record = &LoadingAccountant::Add(prefabPath);
  engine::Templates::LoadAsync(prefabPath, [prefabPath, attempts, record](const engine::Template* t) {
    // Each attempt has its own record, completed on failure too, and a retry adds a new one.
    record->MarkComplete();
    if (t) {
      // Stored before the callbacks run, so one that preloads this path again is served directly.
      preloadedPrefabs_[prefabPath] = t;
      InvokePreloadCallbacks(prefabPath, t);
    } else if (attempts >= LAST_ATTEMPT) {
      // Forgotten, so that a later preload starts again; waiting callbacks stay.
      preloadedPrefabs_.erase(prefabPath);
      ActionMessageLine::SetMessage(u"Failed to load " + engine::Utf8ToUtf16(prefabPath),
                                         ColorConstants::red, 0);
    } else {
      // Attempts count from 0: failures 0 to 4 come here, failure 5 gives up.
      PreloadAttempt(prefabPath, attempts + 1);
    }
  });
}

void Utils::AddPreloadCallback(std::string_view prefabPath, PrefabCallback callback) {
  if (!callback) return;
  GetCallbackStack(prefabPath).push_back(std::move(callback));
}

std::vector<Utils::PrefabCallback>& Utils::GetCallbackStack(std::string_view prefabPath) {
  auto it = preloadCallbacks_.find(prefabPath);
  if (it == preloadCallbacks_.end())
    it = preloadCallbacks_.emplace(std::string(prefabPath), std::vector<PrefabCallback>{}).first;
  return it->second;
}

void Utils::InvokePreloadCallbacks(std::string_view prefabPath, const engine::Template* go) {
  // Looked up afresh each time: a callback may add callbacks of its own.
  while (true) {
    const auto it = preloadCallbacks_.find(prefabPath);
    if (it == preloadCallbacks_.end() || it->second.empty()) return;
    // Moved out and removed before the call, since the callback may grow this vector. Taking from
    // the back runs the latest callback first.
    PrefabCallback callback = std::move(it->second.back());
    it->second.pop_back();
    callback(go);
  }
}

void Utils::ResetTransform(engine::Transform& t) {
  t.localPosition = engine::Vector3::zero();
  t.localRotation = engine::Quaternion::identity();
  t.localScale = engine::Vector3::one();
}

void Utils::ResetPreloadsForTests() {
  preloadedPrefabs_.clear();
  preloadCallbacks_.clear();
}

}  // namespace glyphrun
