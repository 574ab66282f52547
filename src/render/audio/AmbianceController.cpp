// Loops start with a fade-in; the fifth one ends the oldest at once.
#include "render/audio/AmbianceController.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "render/audio/Music.h"

namespace glyphrun {

// Keeps a list of looping sounds that play together, each a separate Music object that fades
// itself from its own Update. Awake fills a dictionary of templates by id; AddAmbient starts a
// loop from it, or loads the template asynchronously and calls itself again once the entry is
// there. Loops share one volume factor, applied through their targetVolume. Awake has to run
// before AddAmbient for the listed templates to be found without a load.
void AmbianceController::ReadFields(const engine::TemplateFields& fields) {
  fadeOutDuration = fields.Float("fadeOutDuration", 1);
  fadeInDuration = fields.Float("fadeInDuration", 1);
  ambiantList.clear();
  for (const std::u16string& path : fields.Array("ambiantList"))
    ambiantList.push_back(engine::Utf16ToUtf8(path));
}

void AmbianceController::Awake() {
  for (const std::string& path : ambiantList) {
    if (path.empty()) continue;
    const engine::Template* t = engine::Templates::Load(path);
    if (!t) continue;  // the loader logged why
    const auto id = Music::TemplateId(*t);
    if (!id) {
      Utils::LogError(u"The ambience list names " + engine::Utf8ToUtf16(path) + u", which has no Music");
      continue;
    }
    // try_emplace leaves an existing entry alone, so of two templates with one id the first in the
    // list is used.
    if (!prefabDict.try_emplace(*id, t).second) {
      Utils::LogError(u"Multiple music entries with the same id '" + *id + u"', please fix.");
    }
  }
}

void AmbianceController::AddAmbient(std::u16string_view id) {
  if (id.empty()) return;
  if (auto known = prefabDict.find(id); known != prefabDict.end()) {
    engine::Handle<Music> loop = Music::Instantiate(*known->second, id);
    if (!loop) return;
    // Set before Play, because the fade-in climbs towards targetVolume from the first Update.
    loop->targetVolume = loop->defaultVolume * volume_;
    ambience.push_back(loop);
    loop->Play(fadeInDuration, 0);
    if (static_cast<int>(ambience.size()) > COUNT_LIMIT) {
      engine::Handle<Music> oldest = ambience.front();
      ambience.erase(ambience.begin());
      if (oldest) {
        // A duration of 0 makes FadeRatio return 1, so the loop's next Update silences it and goes
        // to Off, where StopMusic is read.
        oldest->fadeOutDuration = 0;
        oldest->SetState(Music::State::FadingOut);
        oldest->fadeOutResult = Music::FadeOutResult::StopMusic;
      }
    }
    return;
  }
  const std::u16string wanted(id);
  if (std::find(pendingAsync.begin(), pendingAsync.end(), wanted) != pendingAsync.end()) return;
  const std::string address = "Ambient/" + engine::Utf16ToUtf8(id);
  // An id without an asset plays nothing and reports nothing.
  if (!engine::Assets::Exists(address)) return;
  // Marked before the load starts, so further requests for the id are dropped until the callback
  // clears it: two quick calls start one loop.
  pendingAsync.push_back(wanted);
  engine::Templates::LoadAsync(
      address,
      [this, wanted](const engine::Template* t) {
        std::erase(pendingAsync, wanted);
        if (!t) return;
        if (!Music::TemplateId(*t)) {
          Utils::LogError(u"The ambience template for '" + wanted + u"' has no Music");
          return;
        }
        // Stored under the requested id, not the template's own, so the call below finds it and
        // cannot start another load.
        prefabDict.insert_or_assign(wanted, t);
        AddAmbient(wanted);
      },
      this);
}

void AmbianceController::StopAllAmbient(float fadeDurationOverride) {
  const float d = fadeDurationOverride > 0 ? fadeDurationOverride : fadeOutDuration;
  for (const engine::Handle<Music>& loop : ambience) {
    if (loop) loop->Stop(d);
  }
  // The loops finish fading by their own Update, but no longer count towards COUNT_LIMIT or follow
  // SetVolume.
  ambience.clear();
}

std::u16string AmbianceController::GetCurrentAmbientIDs() const {
  std::u16string ids;
  bool first = true;
  for (const engine::Handle<Music>& loop : ambience) {
    if (!loop) continue;
    if (!first) ids += u',';
    ids += loop->id;
    first = false;
  }
  return ids;
}

void AmbianceController::SetVolume(float value) {
  volume_ = value;
  for (const engine::Handle<Music>& loop : ambience) {
    if (loop) loop->targetVolume = loop->defaultVolume * value;
  }
}

}  // namespace glyphrun
