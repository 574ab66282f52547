// The settings panel: four tabs (audio, video, input, extras) over the preference store. The
// switches of AdditionalSettings change at once; the volumes and scroll settings are written
// under this screen's own keys when it closes.
#pragma once

#include <array>
#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class ComboBox;
class DialogButton;
class HyperlinkButton;
class Slider;
class SettingsToggleButton;
class ToggleButtonGroup;

class SettingsScreen : public DialogNineSlice {
 public:
  enum class Mode : int32_t { Audio = 0, Video = 1, Input = 2, Extras = 3 };

  static constexpr const char* MUSIC_VOLUME = "settings_music_volume";
  static constexpr const char* SFX_VOLUME = "settings_sfx_volume";
  static constexpr const char* AMBIANCE_VOLUME = "settings_ambiance_volume";
  // Older on/off keys: read only while the volume key is absent, never written.
  static constexpr const char* musicKey = "settings_music_enabled";
  static constexpr const char* sfxKey = "settings_sfx_enabled";
  static constexpr const char* ambianceKey = "settings_ambiance_enabled";
  static constexpr const char* SCROLL_SPEED = "settings_input_scroll_speed";
  static constexpr const char* SCROLL_INVERT = "settings_input_scroll_invert";

  engine::Handle<SettingsToggleButton> toggleButtonPrefab;
  AsciiString musicLabel, sfxLabel, ambianceLabel;
  AsciiString backgroundSfxLabel, backgroundSfxLabel2;
  AsciiString fullScreenLabel, antiAliasLabel;
  AsciiString screenFlashLabel, cameraShakeLabel, boldFontLabel;
  AsciiString scrollWheelSpeedLabel, scrollInvertLabel;
  int toggleOffsetX = -3;
  int toggleOffsetY = 1;
  engine::Handle<Slider> musicSlider, sfxSlider, ambianceSlider;
  engine::Handle<Slider> scrollWheelSpeedSlider;
  AsciiString discordAddress, qqAddress;
  AsciiString supportEmail;
  AsciiString copyright;
  engine::Handle<HyperlinkButton> discordHyperlink, qqHyperlink;
  engine::Handle<HyperlinkButton> privacyLink, tosLink;
  engine::Handle<DialogButton> closeButton;
  engine::Handle<ComboBox> resolutionComboBox;
  ToggleButtonGroup* tabGroup = nullptr;
  Mode mode = Mode::Audio;
  engine::Handle<SettingsToggleButton> backgroundSfxButton, fullScreenButton, antiAliasButton,
      screenFlashButton, cameraShakeButton, boldFontButton, scrollInvertButton, musicOnOffButton,
      sfxOnOffButton, ambianceOnOffButton;
  bool simplifiedChineseMode = false;

  // The stored volumes and scroll settings into the sound controllers and the input settings.
  static void LoadSettings();
  [[nodiscard]] static bool GetBool(const char* key, bool defaultValue);
  static void SetBool(const char* key, bool value);

  void ReadFields(const engine::TemplateFields& fields) override;
  // Takes the tab group, makes the ten toggles and subscribes their handlers.
  void Awake() override;
  // The version line, the close button and the stored resolution.
  void Start() override;
  void OnDestroy() override;
  // Escape closes the idle panel, once per frame.
  void LateUpdate() override;

  void Show() override;
  void Hide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SaveSettings();
  void UpdateAudioUI();
  void UpdateVideoUI();
  void UpdateInputUI();
  void UpdateExtrasUI() {}
  void UpdateResolutionComboBox();
  void UpdateCopyrightText();
  void UpdateBackgroundSfxLabel();
  void SetupHyperlinkWidth(HyperlinkButton* link, std::u16string_view textId);

 private:
  void HandleClickedOutside();
  void DrawToggle(AsciiRenderProcedural& r, AsciiString& caption, SettingsToggleButton* toggle, int x, int y);
  [[nodiscard]] SettingsToggleButton* MakeToggle(int index);

  std::array<std::string, 14> paths_;
};

}  // namespace glyphrun
