// The phone platform's cloud back end. The desktop never makes one; the boot dialogs ask
// for it by type and do without it.
#pragma once

#include "persistence/LocalStorage.h"

namespace glyphrun {

class CloudOneStorage : public LocalStorage {
 public:
  void RetrySignIn() { Load(); }
  void RetryLoad() { Load(); }
  void LoadFromPlayerPrefs() { Load(); }
  // Never signed in here; a test double signs in.
  [[nodiscard]] virtual bool IsSignedIn() const { return false; }
};

}  // namespace glyphrun
