// The absent cloud-save service of this desktop.
#include "persistence/CloudSaveService.h"

#include "engine/Tasks.h"

namespace glyphrun {

// Defers a failed sign-in or load to the next frame, where the callback checks its copy of the
// shared flag and so raises nothing once the service is destroyed.
void AbsentCloudSaveService::Initialize(bool /*cloudSaving*/, bool autoSignIn, bool loadAfterSignIn) {
  if (autoSignIn) SignIn(loadAfterSignIn);
}

void AbsentCloudSaveService::SignIn(bool /*loadAfterSignIn*/) {
  engine::Tasks::NextFrame(nullptr, [this, alive = alive_] {
    if (*alive) OnSignInFailed.Raise();
  });
}

void AbsentCloudSaveService::Load() {
  engine::Tasks::NextFrame(nullptr, [this, alive = alive_] {
    if (*alive) OnCloudLoadComplete.Raise(false);
  });
}

}  // namespace glyphrun
