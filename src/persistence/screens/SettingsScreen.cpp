// The settings tabs, their handlers, and the volumes and scroll settings kept across runs.
#include "persistence/screens/SettingsScreen.h"

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/Features.h"
#include "persistence/screens/SettingsToggleButton.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/MusicController.h"
#include "render/audio/SfxController.h"
#include "render/input/AsciiMouse.h"
#include "services/platform/SettingsResolutions.h"
#include "ui/ComboBox.h"
#include "ui/DialogButton.h"
#include "ui/HyperlinkButton.h"
#include "ui/InputController.h"
#include "ui/Slider.h"
#include "ui/ToggleButtonGroup.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Each index serves both PATH_FIELDS, which names the template field, and paths_, which holds the
// value read from it. A new entry goes before PATH_COUNT and needs its name at the same position
// in PATH_FIELDS, or Awake resolves a child under the wrong field.
enum PathIndex {
  PREFAB, MUSIC_SLIDER, SFX_SLIDER, AMBIANCE_SLIDER, SCROLL_SLIDER, DISCORD_LINK, QQ_LINK,
  PRIVACY_LINK, TOS_LINK, CLOSE, RESOLUTIONS, PATH_COUNT
};
constexpr const char* PATH_FIELDS[PATH_COUNT] = {
    "toggleButtonPrefab", "musicSlider",  "sfxSlider",   "ambianceSlider", "scrollWheelSpeedSlider",
    "discordHyperlink",   "qqHyperlink",  "privacyLink", "tosLink",        "closeButton",
    "resolutionComboBox"};

// The volume of one channel: the float under its key (1 when it holds no float), else the
// older on/off key, else on.
float StoredVolume(const char* volumeKey, const char* legacyKey) {
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  // The float key wins whenever it exists. SaveSettings writes only that key, so once a channel
  // has been saved its on/off key is no longer consulted. With no float key and an on/off value of
  // 0, the result is 0.0.
  if (store.HasKey(volumeKey)) return store.GetFloat(volumeKey, 1);
  if (!store.HasKey(legacyKey)) return 1;
  return store.GetInt(legacyKey, 1) != 0 ? 1.0f : 0.0f;
}

void SetMusicVolume(float v) {
  // The three setters do nothing while their controller does not exist, so a volume reaches only
  // the controllers that are there at the moment of the call.
  if (MusicController* m = MusicController::singleton()) m->SetVolume(v);
}
void SetSfxVolume(float v) {
  if (SfxController* s = SfxController::singleton()) s->volume = v;
}
void SetAmbianceVolume(float v) {
  if (AmbianceController* a = AmbianceController::singleton()) a->SetVolume(v);
}
float MusicVolume() {
  const MusicController* m = MusicController::singleton();
  // Without a controller the channel reads as full volume, which ShowVolume then shows as on.
  return m ? m->volume() : 1;
}
float SfxVolume() {
  const SfxController* s = SfxController::singleton();
  return s ? s->volume : 1;
}
float AmbianceVolume() {
  const AmbianceController* a = AmbianceController::singleton();
  return a ? a->volume() : 1;
}

// Exactly half counts as off.
void ShowVolume(SettingsToggleButton* t, float volume) {
  if (!t) return;
  t->SetIsOn(volume > 0.5f);
  t->JumpAnimation();
}

void ShowSwitch(SettingsToggleButton* t, bool on) {
  if (!t) return;
  t->SetIsOn(on);
  t->JumpAnimation();
}

void Tick(SettingsToggleButton* t) {
  if (t) t->UpdateTic();
}

// With no screen modes to pick from (the terminal, headless) there is no resolution list to show.
template <class Box>
Box* Shown(Box* box) {
  // A missing box and an empty one both come back as null, so ticking, drawing and the
  // outside-click test need a single check and treat them alike.
  return box && !box->allValues.empty() ? box : nullptr;
}
}  // namespace

// Pushes the stored values into the live controllers and the input controller; the widgets are not
// touched here, as Show reads them back from those objects. With nothing stored the volumes are 1,
// the scroll speed is 2 and the scroll direction is not inverted.
void SettingsScreen::LoadSettings() {
  SetMusicVolume(StoredVolume(MUSIC_VOLUME, musicKey));
  SetSfxVolume(StoredVolume(SFX_VOLUME, sfxKey));
  SetAmbianceVolume(StoredVolume(AMBIANCE_VOLUME, ambianceKey));
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  InputController& input = InputController::Instance();
  input.SetScrollSpeed(store.HasKey(SCROLL_SPEED) ? store.GetFloat(SCROLL_SPEED, 2) : 2);
  input.SetInvertScroll(store.HasKey(SCROLL_INVERT) && store.GetInt(SCROLL_INVERT, 0) != 0);
}

// The default counts only when the key is absent. A stored 0 is false even if the default is true,
// and any other stored integer is true.
bool SettingsScreen::GetBool(const char* key, bool defaultValue) {
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  return store.HasKey(key) ? store.GetInt(key, 0) != 0 : defaultValue;
}

void SettingsScreen::SetBool(const char* key, bool value) {
  engine::PreferenceStore::Instance().SetInt(key, value ? 1 : 0);
}

void SettingsScreen::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  // Only the path texts are kept here; Awake turns them into components, so the fields must have
  // been read before it runs.
  for (int i = 0; i < PATH_COUNT; ++i) paths_[static_cast<size_t>(i)] = ReadPathField(f, PATH_FIELDS[i]);
  ReadStringField(f, "musicLabel", musicLabel);
  ReadStringField(f, "sfxLabel", sfxLabel);
  ReadStringField(f, "ambianceLabel", ambianceLabel);
  ReadStringField(f, "backgroundSfxLabel", backgroundSfxLabel);
  ReadStringField(f, "backgroundSfxLabel2", backgroundSfxLabel2);
  ReadStringField(f, "fullScreenLabel", fullScreenLabel);
  ReadStringField(f, "antiAliasLabel", antiAliasLabel);
  ReadStringField(f, "screenFlashLabel", screenFlashLabel);
  ReadStringField(f, "cameraShakeLabel", cameraShakeLabel);
  ReadStringField(f, "boldFontLabel", boldFontLabel);
  ReadStringField(f, "scrollWheelSpeedLabel", scrollWheelSpeedLabel);
  ReadStringField(f, "scrollInvertLabel", scrollInvertLabel);
  ReadStringField(f, "discordAddress", discordAddress);
  ReadStringField(f, "qqAddress", qqAddress);
  ReadStringField(f, "supportEmail", supportEmail);
  ReadStringField(f, "copyright", copyright);
  // The present value is passed as the fallback.
  toggleOffsetX = f.Int("toggleOffsetX", toggleOffsetX);
  toggleOffsetY = f.Int("toggleOffsetY", toggleOffsetY);
}

// Clones the toggle prefab under this screen. It returns null when there is no prefab or the copy
// fails, and the handle then stays empty, which is why the code that uses a toggle tests it first.
SettingsToggleButton* SettingsScreen::MakeToggle(int index) {
  SettingsToggleButton* prototype = toggleButtonPrefab.get();
  if (!prototype) return nullptr;
  engine::GameObject* copy = engine::Templates::Instantiate(&prototype->gameObject(), &gameObject().transform());
  if (!copy) return nullptr;
  copy->name = "Toggle" + std::to_string(index);
  // Makes the copy active whatever state the prototype is in.
  copy->SetActive(true);
  return copy->GetComponent<SettingsToggleButton>();
}

void SettingsScreen::Awake() {
  DialogNineSlice::Awake();
  // Closed until shown.
  SetCurrentState(State::Disabled);
  const auto path = [this](PathIndex i) { return paths_[static_cast<size_t>(i)]; };
  toggleButtonPrefab = ResolveChild<SettingsToggleButton>(*this, PATH_FIELDS[PREFAB], path(PREFAB));
  musicSlider = ResolveChild<Slider>(*this, PATH_FIELDS[MUSIC_SLIDER], path(MUSIC_SLIDER));
  sfxSlider = ResolveChild<Slider>(*this, PATH_FIELDS[SFX_SLIDER], path(SFX_SLIDER));
  ambianceSlider = ResolveChild<Slider>(*this, PATH_FIELDS[AMBIANCE_SLIDER], path(AMBIANCE_SLIDER));
  scrollWheelSpeedSlider = ResolveChild<Slider>(*this, PATH_FIELDS[SCROLL_SLIDER], path(SCROLL_SLIDER));
  discordHyperlink = ResolveChild<HyperlinkButton>(*this, PATH_FIELDS[DISCORD_LINK], path(DISCORD_LINK));
  qqHyperlink = ResolveChild<HyperlinkButton>(*this, PATH_FIELDS[QQ_LINK], path(QQ_LINK));
  privacyLink = ResolveChild<HyperlinkButton>(*this, PATH_FIELDS[PRIVACY_LINK], path(PRIVACY_LINK));
  tosLink = ResolveChild<HyperlinkButton>(*this, PATH_FIELDS[TOS_LINK], path(TOS_LINK));
  closeButton = ResolveChild<DialogButton>(*this, PATH_FIELDS[CLOSE], path(CLOSE));
  resolutionComboBox = ResolveChild<ComboBox>(*this, PATH_FIELDS[RESOLUTIONS], path(RESOLUTIONS));

  tabGroup = GetComponent<ToggleButtonGroup>();
  // The tab index is cast straight to Mode, so the order of the tabs in the group has to match the
  // values of Mode.
  if (tabGroup) tabGroup->OnIndexChanged.Subscribe(this, [this](int index) { mode = static_cast<Mode>(index); });

  engine::Handle<SettingsToggleButton>* toggles[10] = {
      &backgroundSfxButton, &fullScreenButton, &antiAliasButton,  &screenFlashButton, &cameraShakeButton,
      &boldFontButton,      &scrollInvertButton, &musicOnOffButton, &sfxOnOffButton,    &ambianceOnOffButton};
  // The toggles must exist before the subscriptions below, because the helper that subscribes
  // skips an empty handle without a word. The position in the array also gives the object its
  // name: screenFlashButton, at index 3, becomes "Toggle3".
  for (int i = 0; i < 10; ++i) *toggles[i] = engine::Handle<SettingsToggleButton>(MakeToggle(i));

  // The subscription keeps the button pointer and its own copy of the handler, not the handle
  // reference, so it stays valid after Awake returns. The state is read at the moment of the
  // press. The audio handlers take it as the wanted state, while the others ignore it and flip the
  // setting they belong to.
  const auto on = [this](engine::Handle<SettingsToggleButton>& t, std::function<void(bool)> handler) {
    if (SettingsToggleButton* b = t.get())
      b->OnPressed.Subscribe(this, [b, handler](DialogButton*) { handler(b->isOn()); });
  };
  // A switch knows only full and silent: a stored volume of 0.7 shows as on, and switching it off
  // and on again leaves 1.0.
  on(musicOnOffButton, [](bool isOn) { SetMusicVolume(isOn ? 1.0f : 0.0f); });
  on(sfxOnOffButton, [](bool isOn) { SetSfxVolume(isOn ? 1.0f : 0.0f); });
  on(ambianceOnOffButton, [](bool isOn) { SetAmbianceVolume(isOn ? 1.0f : 0.0f); });
  on(screenFlashButton, [](bool) { AdditionalSettings::SetIsScreenFlash(!AdditionalSettings::isScreenFlash()); });
  on(cameraShakeButton, [](bool) { AdditionalSettings::SetIsCameraShake(!AdditionalSettings::isCameraShake()); });
  on(boldFontButton, [this](bool) {
    AdditionalSettings::SetIsBoldFont(!AdditionalSettings::isBoldFont());
    // The main grid is told at once, so the new font setting does not wait for the screen to
    // close.
    if (AsciiRenderProcedural* r = MainGrid(asciiRenderer.get())) r->UpdateMaterial();
  });
  on(backgroundSfxButton,
     [](bool) { AdditionalSettings::SetIsBackgroundSfx(!AdditionalSettings::isBackgroundSfx()); });
  // The window front end's switch; the terminal and headless front ends have none to show.
  on(fullScreenButton, [this](bool) {
    engine::Screen::SetFullScreen(!engine::Screen::fullScreen());
    // The list and the current index are read again after the mode change, so the box does not
    // keep what it showed before.
    UpdateResolutionComboBox();
  });
  on(antiAliasButton, [this](bool) {
    AdditionalSettings::SetIsAntiAlias(!AdditionalSettings::isAntiAlias());
    if (AsciiRenderProcedural* r = MainGrid(asciiRenderer.get())) r->ScreenSizeChanged();
  });
  // Takes a plain function pointer, which the subscription copies. The slider's percent is used
  // unscaled as the volume.
  const auto slider = [this](engine::Handle<Slider>& s, void (*set)(float)) {
    if (Slider* sl = s.get()) sl->OnPercentChanged.Subscribe(this, [set](Slider* x) { set(x->percent); });
  };
  // Present for layouts that want them; the shipped tabs show the on/off switches instead.
  slider(musicSlider, &SetMusicVolume);
  slider(sfxSlider, &SetSfxVolume);
  slider(ambianceSlider, &SetAmbianceVolume);
  if (Slider* s = scrollWheelSpeedSlider.get()) {
    // The slider covers speeds up to 5 at a percent of 1, so 0.4 gives the default speed of 2.
    // UpdateInputUI divides by the same 5, and the two must change together.
    s->OnPercentChanged.Subscribe(this, [](Slider* x) { InputController::Instance().SetScrollSpeed(5 * x->percent); });
    // The invert switch is wired only when the speed slider exists; UpdateInputUI follows the same
    // condition.
    on(scrollInvertButton, [](bool) {
      InputController& input = InputController::Instance();
      input.SetInvertScroll(!input.InvertScroll());
    });
  }
  OnClickedOutside.Subscribe(this, [this] { HandleClickedOutside(); });
}

void SettingsScreen::Start() {
  UpdateCopyrightText();
  // Closing goes through Hide rather than a bare state change, because Hide also saves.
  if (DialogButton* b = closeButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  if (ComboBox* c = resolutionComboBox.get()) {
    c->OnIndexChanged.Subscribe(this, [](ComboBox* box) {
      const int i = box->currentIndex();
      // The range check protects the lookup for the log text; an index of -1 logs an empty name.
      const std::u16string text =
          i >= 0 && static_cast<size_t>(i) < box->allValues.size() ? box->allValues[static_cast<size_t>(i)] : u"";
      Utils::Log(u"Resolution changed to " + text);
      if (SettingsResolutions* resolutions = SettingsResolutions::singleton()) resolutions->SetResolutionByIndex(i);
    });
    if (SettingsResolutions* resolutions = SettingsResolutions::singleton()) resolutions->Load();
  }
}

void SettingsScreen::OnDestroy() {
  DialogNineSlice::OnDestroy();
}

void SettingsScreen::UpdateCopyrightText() {
  copyright.SetValue(u"v" + Features::VERSION.ToString() + u" (c) Glyphrun makers");
}

void SettingsScreen::LateUpdate() {
  // Escape counts only once the panel is fully open, so a press while it is opening or already
  // closing does not start another Hide and another save.
  if (CurrentState() == State::Idle && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Hide();
}

// The widgets are refreshed from the live values on every opening, since those can change while
// the panel is closed. The language is checked again here too, and it decides which community link
// and address UpdateTic and Draw use until the next opening.
void SettingsScreen::Show() {
  SetState(State::In);
  UpdateAudioUI();
  UpdateVideoUI();
  UpdateInputUI();
  UpdateExtrasUI();
  SetupHyperlinkWidth(privacyLink.get(), u"tid_button_privacy");
  SetupHyperlinkWidth(tosLink.get(), u"tid_button_tos");
  simplifiedChineseMode = Te::id == u"ZH-CN";
}

void SettingsScreen::UpdateAudioUI() {
  ShowVolume(musicOnOffButton.get(), MusicVolume());
  ShowVolume(sfxOnOffButton.get(), SfxVolume());
  ShowVolume(ambianceOnOffButton.get(), AmbianceVolume());
}

void SettingsScreen::UpdateVideoUI() {
  ShowSwitch(screenFlashButton.get(), AdditionalSettings::isScreenFlash());
  ShowSwitch(cameraShakeButton.get(), AdditionalSettings::isCameraShake());
  ShowSwitch(boldFontButton.get(), AdditionalSettings::isBoldFont());
  UpdateResolutionComboBox();
}

void SettingsScreen::UpdateInputUI() {
  Slider* s = scrollWheelSpeedSlider.get();
  if (!s) return;
  const InputController& input = InputController::Instance();
  // The inverse of the slider's handler: a speed of 2 puts the slider at 0.4.
  s->percent = input.ScrollSpeed() / 5;
  ShowSwitch(scrollInvertButton.get(), input.InvertScroll());
}

void SettingsScreen::UpdateResolutionComboBox() {
  ComboBox* c = resolutionComboBox.get();
  if (!c) return;
  const SettingsResolutions* resolutions = SettingsResolutions::singleton();
  // The values go in before the index, so that the index refers to the new list. Without a
  // resolutions object the list is empty and the index is -1, and Shown then keeps the box off the
  // tab.
  c->SetValues(resolutions ? resolutions->GetResolutionStrings() : std::vector<std::u16string>{});
  c->SetCurrentIndex(resolutions ? resolutions->GetCurrentIndex() : -1);
}

// Fits the link to its translated label, with two extra cells, and centres it on its anchor. A
// label of 8 characters gives a width of 10, a link position of -5 and a label position of 5. The
// text must be set first, as the width is taken from its length.
void SettingsScreen::SetupHyperlinkWidth(HyperlinkButton* link, std::u16string_view textId) {
  if (!link) return;
  link->label.SetValue(Te::xt(textId));
  link->Width = link->label.Length() + 2;
  link->PositionX = -(link->Width / 2);
  link->label.PositionX = link->Width / 2;
}

void SettingsScreen::UpdateBackgroundSfxLabel() {
  const std::u16string text = Te::xt(u"tid_button_sfx_unfocused");
  // Up to 20 characters stay on one line, and the second label is cleared so that no part of an
  // earlier, longer text remains. From 21 on, the text is broken at 17.
  if (text.size() < 21) {
    backgroundSfxLabel.SetValue(text);
    backgroundSfxLabel2.Clear();
    return;
  }
  const std::vector<std::u16string> lines = Utils::BreakIntoLines(text, 17);
  // The first line goes into backgroundSfxLabel2 and the second into backgroundSfxLabel, so the
  // label that holds a short text holds the end of a long one.
  backgroundSfxLabel2.SetValue(lines.empty() ? u"" : lines[0]);
  backgroundSfxLabel.SetValue(lines.size() > 1 ? lines[1] : u"");
}

// The close button, Escape and a click outside all end here. The volume and scroll handlers change
// only the live values, so this is where those reach the preference store.
void SettingsScreen::Hide() {
  SetState(State::Out);
  SaveSettings();
}

void SettingsScreen::SaveSettings() {
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  // A channel without a controller is skipped, which leaves its stored volume as it was instead of
  // replacing it with the fallback of 1.
  if (const MusicController* m = MusicController::singleton()) store.SetFloat(MUSIC_VOLUME, m->volume());
  if (const SfxController* s = SfxController::singleton()) store.SetFloat(SFX_VOLUME, s->volume);
  if (const AmbianceController* a = AmbianceController::singleton()) store.SetFloat(AMBIANCE_VOLUME, a->volume());
  const InputController& input = InputController::Instance();
  // Stores the speed itself, not the slider's percent: 2 rather than 0.4, which is what
  // LoadSettings expects.
  store.SetFloat(SCROLL_SPEED, input.ScrollSpeed());
  store.SetInt(SCROLL_INVERT, input.InvertScroll() ? 1 : 0);
  if (const SettingsResolutions* resolutions = SettingsResolutions::singleton()) resolutions->Save();
  AdditionalSettings::Save();
}

// A click on the tabs above the panel, or one while the resolution list is open, keeps it.
void SettingsScreen::HandleClickedOutside() {
  const AsciiMouse* mouse = AsciiMouse::singleton;
  // Rows count downwards. With the panel last drawn at row 10, a click on row 9 keeps it open,
  // while one on row 10 or below goes on to the next test. Without a mouse object the panel also
  // stays open.
  if (!mouse || mouse->y < lastDrawY()) return;
  if (const ComboBox* c = Shown(resolutionComboBox.get()); c && c->currentState() != ComboBox::State::Closed) return;
  Hide();
}

// Only the widgets of the current tab are ticked, to match what Draw shows. The tab group goes
// first, so a tab change raised during its tick already decides which widgets follow.
void SettingsScreen::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (tabGroup) tabGroup->UpdateTic();
  if (DialogButton* b = closeButton.get()) b->UpdateTic();
  switch (mode) {
    case Mode::Audio:
      Tick(musicOnOffButton.get());
      Tick(sfxOnOffButton.get());
      Tick(ambianceOnOffButton.get());
      break;
    case Mode::Video:
      Tick(screenFlashButton.get());
      Tick(cameraShakeButton.get());
      Tick(boldFontButton.get());
      if (ComboBox* c = Shown(resolutionComboBox.get())) c->UpdateTic();
      break;
    case Mode::Input:
      if (Slider* s = scrollWheelSpeedSlider.get()) s->UpdateTic();
      Tick(scrollInvertButton.get());
      break;
    case Mode::Extras:
      break;
  }
  // The choice must be the same as in Draw, so that the link on the screen is the one that is
  // ticked.
  if (HyperlinkButton* link = simplifiedChineseMode ? qqHyperlink.get() : discordHyperlink.get()) link->UpdateTic();
}

// The toggle is placed relative to its caption, so moving a caption in the layout moves its switch
// along. With x at 40, a caption position of -10 and an offset of 12, the toggle is drawn at
// column 42.
void SettingsScreen::DrawToggle(AsciiRenderProcedural& r, AsciiString& caption, SettingsToggleButton* toggle,
                                int x, int y) {
  caption.Draw(r, x, y);
  if (toggle) toggle->Draw(r, x + caption.PositionX + toggleOffsetX, y + caption.PositionY + toggleOffsetY);
}

void SettingsScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // While the panel opens or closes only the base dialog is drawn; tabs, footer and settings wait
  // until it is idle.
  if (CurrentState() != State::Idle) return;
  // The contents are laid out from the middle column of the panel: with no offset, a position of
  // 10 and a width of 40, x is 30.
  const int x = offsetX + PositionX + Width / 2;
  const int y = offsetY + PositionY;
  if (tabGroup) tabGroup->Draw(r, x, y);
  if (DialogButton* b = closeButton.get()) b->Draw(r, x, y);

  const int footerX = r.width / 2;
  AsciiString& address = simplifiedChineseMode ? qqAddress : discordAddress;
  address.Draw(r, footerX, r.height - 5);
  if (HyperlinkButton* link = simplifiedChineseMode ? qqHyperlink.get() : discordHyperlink.get())
    link->Draw(r, footerX, r.height - 5);
  supportEmail.Draw(r, footerX, r.height - 3);
  copyright.Draw(r, footerX, r.height - 2);

  switch (mode) {
    case Mode::Audio:
      DrawToggle(r, musicLabel, musicOnOffButton.get(), x, y);
      DrawToggle(r, sfxLabel, sfxOnOffButton.get(), x, y);
      DrawToggle(r, ambianceLabel, ambianceOnOffButton.get(), x, y);
      break;
    case Mode::Video:
      if (ComboBox* c = Shown(resolutionComboBox.get())) c->Draw(r, x, y);
      DrawToggle(r, screenFlashLabel, screenFlashButton.get(), x, y);
      DrawToggle(r, cameraShakeLabel, cameraShakeButton.get(), x, y);
      DrawToggle(r, boldFontLabel, boldFontButton.get(), x, y);
      break;
    case Mode::Input:
      scrollWheelSpeedLabel.Draw(r, x, y);
      if (Slider* s = scrollWheelSpeedSlider.get()) s->Draw(r, x, y);
      DrawToggle(r, scrollInvertLabel, scrollInvertButton.get(), x, y);
      break;
    case Mode::Extras:
      break;
  }
}

}  // namespace glyphrun
