// The periodic keep's count and its decision.
#include "services/dev/DestroyPeriodicPlayerPrefs.h"

#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace glyphrun {

// Counts launches in the preference store and destroys the object on launches outside its turn.
// ReadFields supplies the settings, Start does the counting and Keeps decides.
void DestroyPeriodicPlayerPrefs::ReadFields(const engine::TemplateFields& f) {
  playerPrefsKey = engine::Utf16ToUtf8(f.String("playerPrefsKey", engine::Utf8ToUtf16(playerPrefsKey)));
  modulusPeriod = f.Int("modulusPeriod", modulusPeriod);
  keepAtIndex = f.Int("keepAtIndex", keepAtIndex);
}

// With period 3 and index 1, count 0 gives 2 and fails, count 1 gives 3 and keeps, and count 4
// gives 6 and keeps.
bool DestroyPeriodicPlayerPrefs::Keeps(int c, int period, int index) {
  // Unsigned, so a count near the top of the range wraps instead of overflowing.
  const auto sum = static_cast<unsigned>(c) + static_cast<unsigned>(period) - static_cast<unsigned>(index);
  return static_cast<int>(sum) % period == 0;
}

void DestroyPeriodicPlayerPrefs::Start() {
  // Unusable settings leave the object in place and the count untouched; this also keeps a period
  // of 0 out of the modulo.
  if (playerPrefsKey.empty() || modulusPeriod < 1 || keepAtIndex < 0) return;
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  const int c = prefs.GetInt(playerPrefsKey, 0);
  prefs.SetInt(playerPrefsKey, static_cast<int>(static_cast<unsigned>(c) + 1u));
  if (!Keeps(c, modulusPeriod, keepAtIndex)) engine::World::Get().Destroy(&gameObject());
}

}  // namespace glyphrun
