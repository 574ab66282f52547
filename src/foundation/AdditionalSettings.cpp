// Preference-backed settings: booleans are 1 and 0, and only 1 reads as true.
#include "foundation/AdditionalSettings.h"

#include "engine/PreferenceStore.h"

namespace glyphrun {

namespace {

// Maps each setting to a fixed string key in the shared preference store, with no copy kept here,
// so a getter asks the store each time it is called. The switches go through one pair of helpers
// that hold the integer form. The keys identify values already stored, so renaming one makes its
// setting read as the fallback again.
engine::PreferenceStore& Store() {
  return engine::PreferenceStore::Instance();
}
// The fallback is the stored form, not a bool: 1 means on when the key is missing. A stored 2
// reads as false.
bool GetSwitch(const char* key, int fallback) {
  return Store().GetInt(key, fallback) == 1;
}
void SetSwitch(const char* key, bool value) {
  Store().SetInt(key, value ? 1 : 0);
}

}  // namespace

bool AdditionalSettings::isPlayerNameSet() {
  return GetSwitch("settings_player_name_is_set", 0);
}
std::u16string AdditionalSettings::playerName() {
  return Store().GetString("settings_player_name", u"simple one");
}
void AdditionalSettings::SetPlayerName(const std::u16string& name) {
  Store().SetString("settings_player_name", name);
  // The separate flag tells a player who chose "simple one" from one who never set a name, which
  // the text alone can't.
  SetSwitch("settings_player_name_is_set", true);
}
std::u16string AdditionalSettings::selectedLanguage() {
  return Store().GetString("settings_language", u"");
}
void AdditionalSettings::SetSelectedLanguage(const std::u16string& language) {
  Store().SetString("settings_language", language);
}
bool AdditionalSettings::isAntiAlias() {
  return GetSwitch("settings_anti_alias", 1);
}
void AdditionalSettings::SetIsAntiAlias(bool value) {
  SetSwitch("settings_anti_alias", value);
}
bool AdditionalSettings::isScreenFlash() {
  return GetSwitch("settings_screen_flash", 1);
}
void AdditionalSettings::SetIsScreenFlash(bool value) {
  SetSwitch("settings_screen_flash", value);
}
bool AdditionalSettings::isCameraShake() {
  return GetSwitch("settings_camera_shake", 1);
}
void AdditionalSettings::SetIsCameraShake(bool value) {
  SetSwitch("settings_camera_shake", value);
}
bool AdditionalSettings::isBackgroundSfx() {
  return GetSwitch("settings_bg_sfx", 1);
}
void AdditionalSettings::SetIsBackgroundSfx(bool value) {
  SetSwitch("settings_bg_sfx", value);
}
bool AdditionalSettings::isBoldFont() {
  return GetSwitch("settings_bold_font", 1);
}
void AdditionalSettings::SetIsBoldFont(bool value) {
  SetSwitch("settings_bold_font", value);
}
void AdditionalSettings::Save() {
  Store().Save();
}

}  // namespace glyphrun
