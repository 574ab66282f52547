// Sound plays by id. Unknown ids are looked up silently: a missing "sfx_" + id asset plays
// nothing and reports nothing; a broken one is reported by the template loader.
#include "render/audio/SfxController.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Utils.h"
#include "foundation/LoadingAccountant.h"
#include "render/audio/Sfx.h"

namespace glyphrun {

namespace {

// Turns sound ids into playing Sfx instances. Play passes the mute and the repeat filter first,
// then looks in prefabDict: a known id takes the ready instance from nextPooled, or makes one, and
// a replacement is made right after. An unknown id whose asset exists is loaded asynchronously,
// and CompleteAsyncPlay then registers the template and starts the sound. Start fills prefabDict
// from sfxList, so ReadFields has to come before it. Update empties the repeat filter and counts
// the mute down. Preload fills the same dictionary and ready slots without playing.
bool Contains(const std::vector<std::u16string>& list, std::u16string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

std::string Address(std::u16string_view sfxId) {
  return "sfx_" + engine::Utf16ToUtf8(sfxId);
}

// The result points into t.components, so it holds only while the template and that list stay
// unchanged.
const engine::Template::ComponentEntry* SfxEntry(const engine::Template& t) {
  for (const auto& c : t.components) {
    if (c.type == "Sfx") return &c;
  }
  return nullptr;
}

}  // namespace

void SfxController::ReadFields(const engine::TemplateFields& fields) {
  PRINT_ALL_SOUND_IDS = fields.Bool("PRINT_ALL_SOUND_IDS", false);
  // Cleared first, so reading the fields again replaces the list instead of appending to it.
  sfxList.clear();
  for (const std::u16string& path : fields.Array("sfxList")) sfxList.push_back(engine::Utf16ToUtf8(path));
}

void SfxController::Awake() {
  volume = 1;
  // Sound delays count the frame time the mute counts.
  engine::AudioSource::SetDelayClock(&Utils::deltaTime);
}

void SfxController::Start() {
  std::u16string allIds;
  for (const std::string& path : sfxList) {
    if (path.empty()) continue;
    const engine::Template* t = engine::Templates::Load(path);
    if (!t) continue;  // the loader logged why
    const engine::Template::ComponentEntry* entry = SfxEntry(*t);
    if (!entry) {
      Utils::LogError(u"The sound list names " + engine::Utf8ToUtf16(path) + u", which has no Sfx");
      continue;
    }
    const std::u16string id = entry->fields.String("id");
    if (id.empty()) continue;
    // try_emplace leaves an existing entry alone: when two listed templates share an id, the first
    // in sfxList stays and the second is logged and skipped.
    if (!prefabDict.try_emplace(id, t).second) {
      Utils::LogError(u"Multiple SFX entries with the same id '" + id + u"', please fix.");
      continue;
    }
    if (PRINT_ALL_SOUND_IDS) allIds += u"\n" + id;
  }
  if (PRINT_ALL_SOUND_IDS) Utils::LogError(allIds);
}

void SfxController::Update() {
  sfxThisFrame.clear();
  // The floor of 0 stops the mute exactly at its end: 0.01 s left minus a 0.016 s frame gives 0,
  // not a negative rest.
  muteDuration = std::max(0.0f, muteDuration - Utils::deltaTime());
}

engine::Handle<Sfx> SfxController::Play(std::u16string_view sfxId, bool ignoreDuplicateSfxInSameFrame,
                                        float delay, const Callback& callback) {
  // A muted play is dropped, not postponed; it neither starts a load nor enters the repeat filter.
  if (muteDuration > 0) return {};
  if (sfxId.empty() || (ignoreDuplicateSfxInSameFrame && Contains(sfxThisFrame, sfxId))) return {};
  const std::u16string id(sfxId);
  if (auto known = prefabDict.find(id); known != prefabDict.end()) {
    // Only filtering calls are recorded, so a play with the filter off does not block a later
    // filtered one in the same frame.
    if (ignoreDuplicateSfxInSameFrame) sfxThisFrame.push_back(id);
    const float v = PlayVolume();
    engine::Handle<Sfx> instance;
    // The slot is emptied before Play and the callback run, so a nested Play of the same id cannot
    // pick up this instance again. Inserting other ids into the map leaves the reference valid.
    engine::Handle<Sfx>& ready = nextPooled[id];
    instance = ready;
    ready.reset();
    if (!instance) instance = NewInstance(*known->second);
    if (instance) {
      instance->Play(delay, v);
      if (instance && callback) callback(*instance);
    }
    MakeReadyInstance(id);
    return instance;
  }
  // While an id loads, further plays of it are dropped even with the filter off: one load gives
  // one sound, with the delay and callback of the first request.
  if (Contains(pendingAsync, id)) return {};
  const std::string address = Address(id);
  if (!engine::Assets::Exists(address)) return {};
  // Entered before the load begins, so the completion finds the entry to erase whenever it runs.
  pendingAsync.push_back(id);
  engine::Templates::LoadAsync(
      address,
      [this, id, delay, callback](const engine::Template* t) { CompleteAsyncPlay(id, t, delay, callback); },
      this);
  // The caller gets no handle for a sound still loading; the callback is the way to reach that
  // instance.
  return {};
}

void SfxController::CompleteAsyncPlay(const std::u16string& sfxId, const engine::Template* t, float delay,
                                      const Callback& callback) {
  // Erased before the early return, so a failed load does not block the id and a later Play can
  // try again.
  std::erase(pendingAsync, sfxId);
  const engine::Template* sound = SoundTemplate(t, sfxId);
  if (!sound) return;
  // If Preload registered the id in the meantime, its template stays and is the one played.
  const engine::Template* known = prefabDict.try_emplace(sfxId, sound).first->second;
  engine::Handle<Sfx> instance = NewInstance(*known);
  if (instance) {
    // The volume is read now, not at the request, so a change made during the load counts.
    instance->Play(delay, PlayVolume());
    if (instance && callback) callback(*instance);
  }
  MakeReadyInstance(sfxId);
}

void SfxController::Preload(std::u16string_view sfxId) {
  if (sfxId.empty()) return;
  const std::u16string id(sfxId);
  if (prefabDict.contains(id)) {
    MakeReadyInstance(id);
    return;
  }
  const std::string address = Address(id);
  if (!engine::Assets::Exists(address)) return;
  // Registered only once the asset is known to exist, so each entry added here has a load that
  // will complete it.
  LoadingAccountant* load = &LoadingAccountant::Add(address);
  // The load is marked complete even when this controller is gone by then.
  engine::Templates::LoadAsync(
      address, [self = engine::Handle<SfxController>(this), id, load](const engine::Template* t) {
        load->MarkComplete();
        if (!self) return;
        const engine::Template* sound = SoundTemplate(t, id);
        if (!sound) return;
        self->prefabDict.try_emplace(id, sound);
        // The id is now in prefabDict, so this second call takes the short branch, makes the ready
        // instance and ends.
        self->Preload(id);
      });
}

bool SfxController::HasPreloaded(std::u16string_view sfxId) const {
  return nextPooled.contains(sfxId);
}

void SfxController::StopAllSfx() {
  for (Sfx* s : engine::World::Get().FindObjectsOfType<Sfx>(true)) s->Stop();
}

float SfxController::PlayVolume() const {
  // The sound still starts while the game is in the background, only silently.
  if (!engine::Application::isFocused() && !AdditionalSettings::isBackgroundSfx()) return 0;
  return volume;
}

const engine::Template* SfxController::SoundTemplate(const engine::Template* t, std::u16string_view sfxId) {
  if (!t) return nullptr;
  if (SfxEntry(*t)) return t;
  Utils::LogError(u"The sound template for '" + std::u16string(sfxId) + u"' has no Sfx");
  return nullptr;
}

engine::Handle<Sfx> SfxController::NewInstance(const engine::Template& t) {
  engine::GameObject* o = engine::Templates::Instantiate(t);
  if (!o) return {};
  Sfx* s = o->GetComponent<Sfx>();
  if (!s) {
    // The whole object goes, so nothing without an Sfx is left behind in the world.
    engine::World::Get().Destroy(o);
    return {};
  }
  return engine::Handle<Sfx>(s);
}

void SfxController::MakeReadyInstance(std::u16string_view sfxId) {
  auto known = prefabDict.find(sfxId);
  if (known == prefabDict.end()) return;
  engine::Handle<Sfx>& ready = nextPooled[std::u16string(sfxId)];
  // A live ready instance is kept, so repeated calls do not pile up spares: one per id at most.
  if (!ready) ready = NewInstance(*known->second);
}

}  // namespace glyphrun
