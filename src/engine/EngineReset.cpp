// The reset of all engine state.
#include "engine/EngineReset.h"

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Clipboard.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Singleton.h"
#include "engine/Tasks.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

// Hands the work to each engine module's own static reset, one after another, and holds no state
// itself. The world is reset first, before the singletons, task queue, caches and device state. A
// module that gains static state needs its own call here, or what one test leaves behind reaches
// the next.
void ResetEngineForTests() {
  World::Reset();
  Singletons::ResetAll();
  Tasks::Clear();
  MainThreadQueue::Clear();
  Templates::ClearCache();
  Assets::ClearFailures();
  Assets::ResetRoots();
  Input::Reset();
  Time::Reset();
  Screen::Reset();
  Application::Reset();
  Clipboard::Reset();
  Clock::Reset();
  EngineRandom::ResetShared();
  PreferenceStore::ResetInstance();
  DataFolder::Reset();
  // No step at all: this ends any forced write failure.
  Files::FailStepForTests(std::nullopt);
  Files::SetStepHookForTests({});
  Audio::Close();
  AudioClip::ClearCache();
  AudioSource::SetDelayClock(nullptr);
}

}  // namespace engine
