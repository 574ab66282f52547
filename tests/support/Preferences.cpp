// Temporary preference store for tests.
#include "support/Preferences.h"

#include <stdlib.h>

#include <string>

#include "engine/PreferenceStore.h"

namespace glyphrun {

// Puts a preference store on a fresh temporary folder in place as the shared instance, and on
// destruction resets that instance before deleting the folder.
ScopedPreferences::ScopedPreferences() {
  std::string pattern = (std::filesystem::temp_directory_path() / "glyphrun-prefs-XXXXXX").string();
  folder_ = mkdtemp(pattern.data());
  engine::PreferenceStore::SetInstance(engine::PreferenceStore::Open(folder_));
}

ScopedPreferences::~ScopedPreferences() {
  engine::PreferenceStore::ResetInstance();
  // Deletion errors land in ec instead of throwing from a destructor.
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

}  // namespace glyphrun
