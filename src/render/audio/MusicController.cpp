// Track switching. An unknown id is first asked for on a later frame (does "Music/" + id
// exist?), then loaded; a missing one goes through the fallback table, and a fallback that
// leads back to an id already tried ends the lookup with the error instead of looping.
#include "render/audio/MusicController.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Tasks.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/audio/AudioSource.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "render/audio/Music.h"

namespace glyphrun {

namespace {

// Switches between music tracks while holding at most two: the current one and the one before it,
// which is faded out and paused for a possible return. Play acts at once on ids in the dictionary;
// for others it goes through AnswerExists on the next frame, then a load or a fallback id, and
// ends up in Play again. The fades themselves run in Music's Update; this class only sets
// durations, targets and what happens when a fade-out ends. Awake must run first to fill the
// dictionary and the fallback table.
bool Contains(const std::vector<std::u16string>& list, std::u16string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void MusicController::ReadFields(const engine::TemplateFields& fields) {
  fadeOutDuration = fields.Float("fadeOutDuration", 1);
  fadeInDuration = fields.Float("fadeInDuration", 1);
  crossFadeDuration = fields.Float("crossFadeDuration", 1);
  musicList.clear();
  for (const std::u16string& path : fields.Array("musicList")) musicList.push_back(engine::Utf16ToUtf8(path));
  assetFallbacks.jsonFile = engine::Utf16ToUtf8(fields.Record("assetFallbacks").String("jsonFile"));
}

void MusicController::Awake() {
  // A track's delayed start counts the frame time its fades count.
  engine::AudioSource::SetDelayClock(&Utils::deltaTime);
  for (const std::string& path : musicList) {
    if (path.empty()) continue;
    const engine::Template* t = engine::Templates::Load(path);
    if (!t) continue;  // the loader logged why
    const auto id = Music::TemplateId(*t);
    if (!id) {
      Utils::LogError(u"The music list names " + engine::Utf8ToUtf16(path) + u", which has no Music");
      continue;
    }
    if (!prefabDict.try_emplace(*id, t).second) {
      Utils::LogError(u"Multiple music entries with the same id '" + *id + u"', please fix.");
    }
  }
  assetFallbacks.Init();
}

void MusicController::Play(std::u16string_view id, float delay, float overrideFadeDuration) {
  Play(id, delay, overrideFadeDuration, {});
}

void MusicController::Play(std::u16string_view id, float delay, float overrideFadeDuration,
                           std::vector<std::u16string> chain) {
  if (id.empty()) return;
  if (currentMusic_ && currentMusic_->id == id) {
    const Music::State s = currentMusic_->currentState;
    // Asking for the current track while it fades out or is off brings it back; while it fades in
    // or plays, the request changes nothing.
    if (s == Music::State::FadingOut || s == Music::State::Off) currentMusic_->Play(fadeInDuration, 0);
    return;
  }
  if (auto known = prefabDict.find(id); known != prefabDict.end()) {
    // Worked out before currentMusic_ changes, since the default is the cross-fade only when there
    // is a track to fade from.
    const float d = GetTransitionDuration(overrideFadeDuration);
    engine::Handle<Music> next;
    // Going from A to B and back to A takes the kept A. The slot is emptied first, because B moves
    // into it below.
    if (previousMusic && previousMusic->id == id) {
      next = previousMusic;
      previousMusic.reset();
    } else {
      next = Music::Instantiate(*known->second, id);
      if (previousMusic) {
        // The track before the current one ends at once.
        previousMusic->destroyOnStop = true;
        // With A kept and B current, a request for C ends A here: the zero duration finishes in
        // A's next Update, and destroyOnStop removes its object.
        previousMusic->fadeOutDuration = 0;
        previousMusic->SetState(Music::State::FadingOut);
        previousMusic->fadeOutResult = Music::FadeOutResult::StopMusic;
      }
    }
    if (currentMusic_) {
      currentMusic_->Stop(d);
      // Stop has just chosen StopMusic; this overrides it so the outgoing track pauses and can be
      // resumed.
      currentMusic_->fadeOutResult = Music::FadeOutResult::PauseMusic;
      previousMusic = currentMusic_;
    }
    currentMusic_ = next;
    if (!next) return;
    next->targetVolume = next->defaultVolume * volume_;
    next->Play(d, delay);
    return;
  }
  // A repeated request for an id still being looked up is dropped, so the delay and fade of the
  // first one hold.
  if (Contains(pendingAsync, id)) return;
  const std::u16string wanted(id);
  pendingAsync.push_back(wanted);
  engine::Tasks::NextFrame(this,
                           [this, wanted, delay, overrideFadeDuration, chain = std::move(chain)]() mutable {
                             AnswerExists(wanted, delay, overrideFadeDuration, std::move(chain));
                           });
}

void MusicController::AnswerExists(const std::u16string& id, float delay, float overrideFadeDuration,
                                   std::vector<std::u16string> chain) {
  const std::string address = "Music/" + engine::Utf16ToUtf8(id);
  if (!engine::Assets::Exists(address)) {
    std::erase(pendingAsync, id);
    // Added before the test below, so an id that names itself as fallback is caught too. With A to
    // B and B to A, the chain is A, B when A comes up again, and the lookup ends in the error.
    chain.push_back(id);
    const auto fallback = assetFallbacks.GetFallback(id);
    if (fallback && !Contains(chain, *fallback)) {
      Play(*fallback, delay, overrideFadeDuration, std::move(chain));
    } else {
      Utils::LogError(u"No music found with ID: " + id);
    }
    return;
  }
  engine::Templates::LoadAsync(
      address,
      [this, id, delay, overrideFadeDuration, chain = std::move(chain)](const engine::Template* t) mutable {
        // Cleared on failure as well, so a later request can try the load again.
        std::erase(pendingAsync, id);
        if (!t) return;
        if (!Music::TemplateId(*t)) {
          Utils::LogError(u"The music template for '" + id + u"' has no Music");
          return;
        }
        // Filed under the requested id, so Play now takes the branch for known ids instead of
        // starting another lookup.
        prefabDict.insert_or_assign(id, t);
        Play(id, delay, overrideFadeDuration, std::move(chain));
      },
      this);
}

void MusicController::FadeToSilence(float fadeDuration) {
  // The track stays current, so a later Play of the same id fades it back in. A duration of 0 or
  // less means the default one.
  if (currentMusic_) currentMusic_->Stop(fadeDuration > 0 ? fadeDuration : fadeOutDuration);
}

void MusicController::ResumePreviousMusic() {
  if (!previousMusic) {
    Utils::LogWarning(u"Cannot resume previous music because there is none.");
    return;
  }
  const float d = GetTransitionDuration(-1);
  if (currentMusic_) {
    // Nothing refers to this track once currentMusic_ is replaced, so it must remove its own
    // object when the fade ends.
    currentMusic_->destroyOnStop = true;
    currentMusic_->Stop(d);
  }
  currentMusic_ = previousMusic;
  currentMusic_->Play(d, 0);
  // Only one step back is kept: a second call in a row just logs the warning.
  previousMusic.reset();
}

std::u16string MusicController::GetActiveVolume() const {
  if (!currentMusic_ || !currentMusic_->audioSource) return u"nul";
  return Format(u"{0:F2}", currentMusic_->audioSource->volume());
}

void MusicController::ChangeVolume(float amount) {
  if (!currentMusic_ || !currentMusic_->audioSource) return;
  const float v = std::clamp(currentMusic_->audioSource->volume() + amount, 0.0f, 1.0f);
  // The target moves together with the source; otherwise the playing track's Update would glide
  // back to the old volume.
  currentMusic_->targetVolume = v;
  currentMusic_->audioSource->SetVolume(v);
  volumeDict[currentMusic_->id] = v;
}

float MusicController::GetTransitionDuration(float overrideDuration) const {
  if (overrideDuration > 0) return overrideDuration;
  return currentMusic_ ? crossFadeDuration : fadeInDuration;
}

void MusicController::SetVolume(float value) {
  volume_ = value;
  if (currentMusic_) currentMusic_->targetVolume = currentMusic_->defaultVolume * value;
}

}  // namespace glyphrun
