// The script editor's frame work: its children from the scene, dimming, import links, the equip
// preview, the caret's shift, the copy check and the line numbers.
#include "script/bindings/ZidaRaderScreen.h"

#include <algorithm>
#include <cmath>

#include "actors/Weapon.h"
#include "engine/Clipboard.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "persistence/SaveFiles.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "script/AStorage.h"
#include "script/WhiteSpace.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/editor/RWSystemProperties.h"
#include "script/commands/RuneweaveCommands.h"
#include "services/platform/AchievementController.h"
#include "ui/HyperlinkButton.h"
#include "ui/ToggleButton.h"
#include "ui/UiFields.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/text/AsciiTextInputBox.h"
#include "ui/text/TouchSelectionContextButtons.h"

namespace glyphrun {

namespace {

// Relies on the trimming that RuneweaveCommands provides, so import and equip lines lose the same
// white space here as they do there.
std::u16string Trim(std::u16string_view text) {
  return Runeweave::RuneweaveCommands::Trim(text);
}

// Strips the front only. Text that is all white space leaves begin at the size, where substr is
// still valid and gives an empty string.
std::u16string TrimStart(std::u16string_view text) {
  size_t begin = 0;
  while (begin < text.size() && Runeweave::IsWhiteSpace(text[begin])) ++begin;
  return std::u16string(text.substr(begin));
}

// Folds only the letters A to Z, so letters of other alphabets must match exactly. A text shorter
// than the prefix fails before the loop, which keeps text[i] in range.
bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t a = text[i];
    char16_t b = prefix[i];
    if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a - u'A' + u'a');
    if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b - u'A' + u'a');
    if (a != b) return false;
  }
  return true;
}

// Without a sound controller the call does nothing.
void PlaySfx(std::u16string_view id) {
  if (SfxController* sfx = SfxController::singleton()) sfx->Play(id);
}

}  // namespace

namespace {

// The values index both CHILD_FIELDS and paths_, so a new child needs its name at the same
// position there, and the size 10 raised in CHILD_FIELDS, in paths_ and in the loop of ReadFields.
enum Child {
  HIGHLIGHTS_ON,
  HIGHLIGHTS_OFF,
  POWER_TOGGLE,
  INPUT_BOX,
  HELP,
  UNDO,
  REDO,
  IMPORT_PROTOTYPE,
  PREVIEW_SLOT,
  TOUCH_STRIP,
};
constexpr const char* CHILD_FIELDS[10] = {
    "highlightsOn", "highlightsOff",         "powerToggleButton", "inputBox",         "helpButton",
    "undoButton",   "redoButton",            "importButtonPrototype", "equipPreviewSlot",
    "touchSelectionContextButtons",
};

}  // namespace

ZidaRaderScreen::ZidaRaderScreen() {
  isFullScreen = true;
  outAcceleration = 1.8f;
  inVelocity = 6;
  inBounceThreshold = 6;
  inBounceAcceleration = 1.6f;
  inBounceMaxVelocity = 1;
  transitionMaxPosition = 29;
  // The shortcuts hold a plain function pointer, which is why IsEditing is static and looks the
  // screen up on each call.
  UtilityBeltKeyShortcuts::programEditorHasKeys = &ZidaRaderScreen::IsEditing;
}

void ZidaRaderScreen::ReadFields(const engine::TemplateFields& fields) {
  PopUpModalScreen::ReadFields(fields);
  // The paths are only kept here; Awake turns them into handles, so the fields must be read before
  // it runs.
  for (int i = 0; i < 10; ++i) paths_[i] = ReadPathField(fields, CHILD_FIELDS[i]);
  ReadStringField(fields, "powerLabel", powerLabel);
  ReadStringField(fields, "lineNumber", lineNumber);
  importButtonOffsetX = fields.Int("importButtonOffsetX", importButtonOffsetX);
  importPageBase = fields.String("importPageBase", importPageBase);
}

// Resolves the children into handles, then wires them together. The code treats each handle as
// possibly null and tests it before use, so a scene without, say, an undo button still gives a
// working editor.
void ZidaRaderScreen::Awake() {
  PopUpModalScreen::Awake();
  // Escape closes the editor whether or not the scene gives it a close button.
  canBack = true;
  powerLabel.Init();
  lineNumber.Init();
  highlightsOn = ResolveChild<AsciiAnimation>(*this, CHILD_FIELDS[HIGHLIGHTS_ON], paths_[HIGHLIGHTS_ON]);
  highlightsOff = ResolveChild<AsciiSprite>(*this, CHILD_FIELDS[HIGHLIGHTS_OFF], paths_[HIGHLIGHTS_OFF]);
  powerToggleButton = ResolveChild<ToggleButton>(*this, CHILD_FIELDS[POWER_TOGGLE], paths_[POWER_TOGGLE]);
  inputBox = ResolveChild<AsciiTextInputBox>(*this, CHILD_FIELDS[INPUT_BOX], paths_[INPUT_BOX]);
  helpButton = ResolveChild<HyperlinkButton>(*this, CHILD_FIELDS[HELP], paths_[HELP]);
  undoButton = ResolveChild<DialogButton>(*this, CHILD_FIELDS[UNDO], paths_[UNDO]);
  redoButton = ResolveChild<DialogButton>(*this, CHILD_FIELDS[REDO], paths_[REDO]);
  importButtonPrototype =
      ResolveChild<HyperlinkButton>(*this, CHILD_FIELDS[IMPORT_PROTOTYPE], paths_[IMPORT_PROTOTYPE]);
  equipPreviewSlot = ResolveChild<ItemSlot>(*this, CHILD_FIELDS[PREVIEW_SLOT], paths_[PREVIEW_SLOT]);
  touchSelectionContextButtons = ResolveChild<TouchSelectionContextButtons>(
      *this, CHILD_FIELDS[TOUCH_STRIP], paths_[TOUCH_STRIP]);
  // The prototype is a template only; links are copies of it.
  if (HyperlinkButton* prototype = importButtonPrototype.get()) prototype->gameObject().SetActive(false);
  if (AsciiTextInputBox* box = inputBox.get()) {
    if (TouchSelectionContextButtons* strip = touchSelectionContextButtons.get()) {
      // The box and the touch strip refer to each other, so this wiring happens only when both are
      // present.
      box->SetTouchSelectionContextButtons(strip);
      strip->SetInputBox(box);
    }
    // Sets a flag only. The lines may change several times within a frame, and Update then
    // rebuilds the links once.
    box->OnLinesChanged.Subscribe(this, [this] { needsToRebuildImportButtons_ = true; });
  }
  if (ToggleButton* toggle = powerToggleButton.get())
    toggle->OnPressed.Subscribe(this, [this, toggle](DialogButton*) { PowerTogglePressed(toggle->isOn()); });
  if (DialogButton* undo = undoButton.get())
    undo->OnPressed.Subscribe(this, [this](DialogButton*) {
      if (AsciiTextInputBox* box = inputBox.get()) box->Undo();
    });
  if (DialogButton* redo = redoButton.get())
    redo->OnPressed.Subscribe(this, [this](DialogButton*) {
      if (AsciiTextInputBox* box = inputBox.get()) box->Redo();
    });
}

void ZidaRaderScreen::OnDestroy() {
  // Drops the handles to the shown and the pooled links before the base class does its own
  // teardown.
  importButtons_.clear();
  importButtonPool_.clear();
  PopUpModalScreen::OnDestroy();
}

// True only when play is in its edit state, the pop-up is Idle rather than sliding, and the text
// has focus. A missing screen or state object gives false, so the game keeps its keys.
bool ZidaRaderScreen::IsEditing() {
  const ZidaRaderScreen* editor = singleton();
  const GameStates* states = GameStates::Singleton();
  if (!editor || !states || states->CurrentState() != GameStates::State::PlayZidaRaderEdit) return false;
  const AsciiTextInputBox* box = editor->inputBox.get();
  return editor->currentState == State::Idle && box && box->HasFocus();
}

// Takes the power state and the lines from the host afresh on each opening. Without a host the
// editor opens switched off and with an empty text.
void ZidaRaderScreen::Show() {
  PopUpModalScreen::Show();
  const ZidaRaderController* host = ZidaRaderController::singleton();
  const bool on = host && host->enabled();
  if (ToggleButton* toggle = powerToggleButton.get()) toggle->SetIsOn(on);
  if (AsciiTextInputBox* box = inputBox.get()) {
    std::vector<std::u16string> program = host ? host->program() : std::vector<std::u16string>();
    if (program.empty()) program.emplace_back();
    box->SetText(program);
    // A keyboard is at hand on this desktop: the text takes typing at once, caret at the top,
    // and a press outside the text drops it, as after a tap into it.
    box->ActivateAt(0, 0);
    box->currentTouchState = AsciiTextInputBox::TouchState::InputKeyboard;
  }
  // New text may sit at the same scroll position as the old, so the rebuild of the links is
  // forced. Setting lastCaretX_ to -1 does the same for the equip preview.
  needsToRebuildImportButtons_ = true;
  lastCaretX_ = -1;
  hasReportedImportAchievement_ = false;
  // The dimming matches the host at once, without a sound.
  SetDimState(on ? DimState::On : DimState::Off);
}

// Within this class the host receives the edited lines only here, so typing does not touch its
// program while the editor is open. Input is ended before the lines are read. With no host or no
// box nothing is handed over.
void ZidaRaderScreen::Hide() {
  PopUpModalScreen::Hide();
  AsciiTextInputBox* box = inputBox.get();
  if (box) {
    box->DeactivateInput();
    box->currentTouchState = AsciiTextInputBox::TouchState::Idle;
  }
  ZidaRaderController* host = ZidaRaderController::singleton();
  if (!host || !box) return;
  std::vector<std::u16string> program;
  program.reserve(box->text().size());
  for (const std::u16string& line : box->text()) program.push_back(SpecialSymbols::NormalizeInputString(line));
  host->SetProgram(std::move(program));
}

// --- power and dimming ----------------------------------------------------------------------

void ZidaRaderScreen::PowerTogglePressed(bool on) {
  // The host, the button's face and the dimming all follow the same value. Going through Enabling
  // or Disabling, instead of straight to On or Off, gives the press its sound and its fade.
  if (ZidaRaderController* host = ZidaRaderController::singleton()) host->SetEnabled(on);
  if (ToggleButton* toggle = powerToggleButton.get()) toggle->SetIsOn(on);
  SetDimState(on ? DimState::Enabling : DimState::Disabling);
}

// On and Off take effect at once and silently, for Show and for the end of a fade. Enabling and
// Disabling play a sound and last until Update replaces them after DIM_SECONDS.
void ZidaRaderScreen::SetDimState(DimState newState) {
  if (newState == DimState::Enabling || newState == DimState::Disabling) {
    if (newState == DimState::Enabling) {
      if (AsciiAnimation* on = highlightsOn.get()) {
        on->SetElapsedTime(0);
        on->Play();
      }
    }
    PlaySfx(newState == DimState::Enabling ? u"zidarader_on" : u"zidarader_off");
    // Switching off 0.5 s into Enabling starts Disabling at 2 - 0.5 = 1.5 s, which leaves 0.5 s to
    // run. From On or Off the time starts at 0. The comparison needs the old state, so dimState_
    // is assigned last.
    const DimState opposite = newState == DimState::Enabling ? DimState::Disabling : DimState::Enabling;
    // A reversed transition goes back from where it stood.
    dimElapsedTime_ = dimState_ == opposite ? DIM_SECONDS - dimElapsedTime_ : 0;
  } else {
    dimElapsedTime_ = 0;
  }
  dimState_ = newState;
}

// The result lies between 0.5 and 1: a switched-off text is shown at half brightness, not hidden.
float ZidaRaderScreen::RowFactor(int row) const {
  switch (dimState_) {
    case DimState::Off:
      return 0.5f;
    case DimState::On:
      return 1;
    case DimState::Enabling: {
      // Rows light up one after another from the top. Row 0 starts at 0.5 s and is full at 0.625
      // s; each further row starts 1/16 s later, so row 8 runs from 1 s to 1.125 s. Row 22 is the
      // last to be full by DIM_SECONDS, as 1.5 * 8 - 11 = 1; a row below it would jump to full
      // when On takes over.
      const float a = (dimElapsedTime_ - 0.5f) * 8 - 0.5f * static_cast<float>(row);
      return a < 0 ? 0.5f : 0.5f + 0.5f * std::min(a, 1.0f);
    }
    case DimState::Disabling:
      // All rows fade together here: the factor is 0.75 after 1 s and 0.5 after 2 s.
      return 1 - 0.5f * std::min(1.0f, dimElapsedTime_ / 2);
  }
  return 1;
}

// --- import links ---------------------------------------------------------------------------

bool ZidaRaderScreen::IsSafeImportLine(const std::u16string& trimmed) {
  // The verdict depends on the text alone, so a cached one cannot go stale. The map is keyed by
  // the whole trimmed line.
  if (const auto known = safePaths_.find(trimmed); known != safePaths_.end()) return known->second;
  bool safe = true;
  // The word import and its space hold none of these characters, so only the path can fail the
  // test. The line import Tools/Rod passes, while import ../Rod and import Rod.txt fail on their
  // dots.
  for (char16_t c : trimmed)
    if (c == u':' || c == u';' || c == u'.') safe = false;
  if (trimmed.find(u"//") != std::u16string::npos || trimmed.find(u"\\\\") != std::u16string::npos)
    safe = false;
  safePaths_[trimmed] = safe;
  return safe;
}

std::vector<std::u16string> ZidaRaderScreen::ImportLinkNames() const {
  std::vector<std::u16string> names;
  names.reserve(importButtons_.size());
  for (const engine::Handle<HyperlinkButton>& link : importButtons_) {
    // A row without a link still adds an empty name, so an index here means the same row as in
    // importButtons_.
    const HyperlinkButton* button = link.get();
    names.push_back(button ? engine::U16(button->gameObject().name) : std::u16string());
  }
  return names;
}

HyperlinkButton* ZidaRaderScreen::TakeImportButton() {
  // Reuses a pooled link before making a new one. Entries whose object is gone are discarded on
  // the way.
  while (!importButtonPool_.empty()) {
    HyperlinkButton* pooled = importButtonPool_.back().get();
    importButtonPool_.pop_back();
    if (pooled) return pooled;
  }
  HyperlinkButton* prototype = importButtonPrototype.get();
  // On a null result the caller stores an empty entry for the row and goes on.
  if (!prototype) return nullptr;
  engine::GameObject* copy = engine::Templates::Instantiate(&prototype->gameObject(), &gameObject().transform());
  HyperlinkButton* button = copy ? copy->GetComponent<HyperlinkButton>() : nullptr;
  if (!button) return nullptr;
  // Awake switched the prototype off, so the copy is switched on explicitly.
  copy->SetActive(true);
  // Pooled links move between rows: each opens what its name says at the time.
  button->OnPressed.Subscribe(this, [this](DialogButton* pressed) { OpenLink(engine::U16(pressed->gameObject().name)); });
  // Links open through the editor's own rule, never the button's address.
  button->url.clear();
  return button;
}

// Runs each frame but works only after a scroll or a change of the lines. The current links go
// back to the pool first and the rows then draw from it, so copies are made only when the pool
// runs out.
void ZidaRaderScreen::UpdateImportLinks() {
  const AsciiTextInputBox* box = inputBox.get();
  if (!box) return;
  if (box->DisplayScrollY() == lastDisplayScrollY_ && !needsToRebuildImportButtons_) return;
  lastDisplayScrollY_ = box->DisplayScrollY();
  needsToRebuildImportButtons_ = false;
  for (engine::Handle<HyperlinkButton>& link : importButtons_)
    if (link.get()) importButtonPool_.push_back(link);
  importButtons_.clear();
  const std::vector<std::u16string>& lines = box->text();
  for (int row = 0; row < box->Height; ++row) {
    const int line = lastDisplayScrollY_ + row;
    if (line < 0) {
      importButtons_.emplace_back();
      continue;
    }
    // Past the last line the list simply ends, so it can be shorter than Height; PressLink tests
    // against its size for that reason.
    if (line >= static_cast<int>(lines.size())) break;
    const std::u16string trimmed = Trim(lines[static_cast<size_t>(line)]);
    // The prefix is 7 characters long, so a longer line is needed for a path to follow it. The
    // match is case-sensitive, unlike that of equip lines.
    const bool link = trimmed.size() > 7 && trimmed.starts_with(u"import ") && IsSafeImportLine(trimmed);
    HyperlinkButton* button = link ? TakeImportButton() : nullptr;
    if (button) {
      // The name carries the link's target: the press handler, PressLink and ImportLinkNames all
      // read it back from here.
      button->gameObject().name = engine::U8(trimmed);
      // Reported at most once per opening, since Show clears the flag.
      if (!hasReportedImportAchievement_) {
        AchievementController::singleton().ReportImportTyped();
        hasReportedImportAchievement_ = true;
      }
    }
    importButtons_.emplace_back(button);
  }
}

// Cuts the 6 letters of import off the name and trims the rest to a path. With local files the
// address is the folder that holds the script, so import Tools/Rod opens Runeweave/Tools under the
// storage path. Otherwise it is a page, the base followed by /runeweave/Tools/Rod.txt.
std::string ZidaRaderScreen::LinkAddress(const std::u16string& linkName) {
  if (linkName.size() < 6) return {};
  const std::u16string path = Trim(std::u16string_view(linkName).substr(6));
  if (RWSystemProperties::IsLocalFilePath()) {
    // Kept after the first success. An empty storage path is not kept, so a later press asks
    // again.
    if (baseImportPath_.empty()) {
      const SaveFiles& saves = SaveFiles::singleton();
      const std::u16string storage = saves.storage ? saves.storage->GetStoragePath() : std::u16string();
      if (storage.empty()) return {};
      baseImportPath_ = storage + u"/Runeweave";
    }
    const std::u16string full = baseImportPath_ + u"/" + path;
    size_t cut = full.rfind(u'/');
    if (cut == std::u16string::npos) cut = full.rfind(u'\\');
    if (cut == std::u16string::npos || cut == 0) return {};
    return "file://" + engine::U8(full.substr(0, cut));
  }
  if (importPageBase.empty()) return {};
  return engine::U8(importPageBase + u"/runeweave/" + path + u".txt");
}

void ZidaRaderScreen::PressLink(int visibleRow) {
  // A row outside the list is ignored, and so is one without a link.
  if (visibleRow < 0 || visibleRow >= static_cast<int>(importButtons_.size())) return;
  if (const HyperlinkButton* button = importButtons_[static_cast<size_t>(visibleRow)].get())
    OpenLink(engine::U16(button->gameObject().name));
}

void ZidaRaderScreen::OpenLink(const std::u16string& linkName) {
  // The opener's own rule still holds: web addresses, and files inside the data folder.
  const std::string address = LinkAddress(linkName);
  if (!address.empty()) HyperlinkButton::Open(engine::U16(address));
}

// --- frames and tics ------------------------------------------------------------------------

void ZidaRaderScreen::Update() {
  // The timer also runs in On and Off, where nothing in the drawing depends on it; SetDimState
  // sets it back to 0 when a fade starts from either.
  dimElapsedTime_ += engine::Time::deltaTime();
  if (dimState_ == DimState::Enabling && dimElapsedTime_ >= DIM_SECONDS) SetDimState(DimState::On);
  if (dimState_ == DimState::Disabling && dimElapsedTime_ >= DIM_SECONDS) SetDimState(DimState::Off);
  if (currentState == State::Idle) UpdateAchievements();
  UpdateEquipPreview();
  if (currentState != State::Disabled) UpdateImportLinks();
}

void ZidaRaderScreen::UpdateAchievements() {
  // The countdown comes before the key test, so a copy shortcut seen in this frame is checked five
  // Idle updates later, which gives the text time to reach the clipboard. Both 0 and -1 mean that
  // no check is pending.
  if (checkClipboard_ > 0) {
    --checkClipboard_;
    if (checkClipboard_ == 0) {
      const AsciiTextInputBox* box = inputBox.get();
      // Only a copy of the entire text counts; a copied part differs from fullText().
      if (box && engine::Clipboard::Get() == box->fullText())
        AchievementController::singleton().ReportRuneweaveCopiedAll();
    }
  }
  using engine::KeyCode;
  const bool control = engine::Input::GetKey(KeyCode::LeftControl) || engine::Input::GetKey(KeyCode::RightControl) ||
                       engine::Input::GetKey(KeyCode::LeftCommand) || engine::Input::GetKey(KeyCode::RightCommand);
  if (control && engine::Input::GetKeyDown(KeyCode::C)) checkClipboard_ = CLIPBOARD_CHECK_FRAMES;
  if (engine::Input::anyKeyDown()) AchievementController::singleton().ReportRuneweaveChanged();
}

Weapon* ZidaRaderScreen::equipPreviewWeapon() const { return equipPreviewWeapon_.get(); }

// Searches the inventory only when the caret has moved, as this runs each frame. Losing focus or
// selecting text clears the weapon and resets lastCaretX_, so a return to the same spot searches
// again.
void ZidaRaderScreen::UpdateEquipPreview() {
  const AsciiTextInputBox* box = inputBox.get();
  if (!box || !box->HasFocus() || box->IsSelected()) {
    equipPreviewWeapon_ = {};
    lastCaretX_ = -1;
    return;
  }
  const int caretX = box->caretX;
  const int caretY = box->caretY;
  const int firstVisibleRow = box->DisplayScrollY();
  if (caretX == lastCaretX_ && caretY == lastCaretY_) {
    if (equipPreviewWeapon_.get() && firstVisibleRow != lastDisplayScrollYEquip_)
      equipPreviewOffsetY_ = caretY - firstVisibleRow;
    lastDisplayScrollYEquip_ = firstVisibleRow;
    return;
  }
  lastCaretX_ = caretX;
  lastCaretY_ = caretY;
  lastDisplayScrollYEquip_ = firstVisibleRow;
  const std::vector<std::u16string>& lines = box->text();
  if (caretY < 0 || caretY >= static_cast<int>(lines.size())) return;
  std::u16string line = Trim(lines[static_cast<size_t>(caretY)]);
  // A comment after the command is no part of it (one at the very start stays).
  if (const size_t comment = line.find(u"//"); comment != std::u16string::npos && comment > 0)
    line = Trim(std::u16string_view(line).substr(0, comment));
  equipPreviewWeapon_ = {};
  // At least 8 characters are needed after trimming: equip a has 7 and is ignored, equip ab has 8
  // and is searched. The weapon was cleared just before, so returning here leaves no preview.
  if (!StartsWithIgnoringCase(line, u"equip") || line.size() <= 7) return;
  // Cutting 5 letters covers both spellings of a hand: equipR axe leaves R axe, and equip R axe
  // leaves the same once its front is trimmed. The space in the tests below keeps a word such as
  // ring from being read as the right hand.
  std::u16string criteria = TrimStart(std::u16string_view(line).substr(5));
  Inventory::TargetHand hand = Inventory::TargetHand::LeftOrRight;
  if (StartsWithIgnoringCase(criteria, u"r ")) {
    hand = Inventory::TargetHand::RightOnly;
    criteria = Trim(std::u16string_view(criteria).substr(2));
  } else if (StartsWithIgnoringCase(criteria, u"l ")) {
    hand = Inventory::TargetHand::LeftOnly;
    criteria = Trim(std::u16string_view(criteria).substr(2));
  }
  if (!criteria.empty()) {
    if (const Inventory* inventory = Inventory::singleton()) {
      if (Weapon* weapon = inventory->FindBestWeapon(criteria, hand)) {
        equipPreviewWeapon_ = engine::Handle<Weapon>(weapon);
        // The slot keeps its old content when a search finds nothing; Draw therefore decides by
        // the weapon's handle and not by the slot.
        if (ItemSlot* slot = equipPreviewSlot.get()) slot->SetContent(weapon, 1);
      }
    }
  }
  equipPreviewOffsetY_ = caretY - firstVisibleRow;
}

void ZidaRaderScreen::UpdateTic() {
  PopUpModalScreen::UpdateTic();
  // The widgets below get their tics only while the pop-up is Idle, so none reacts during a slide.
  if (currentState != State::Idle) return;
  if (ToggleButton* toggle = powerToggleButton.get()) toggle->UpdateTic();
  AsciiTextInputBox* box = inputBox.get();
  if (box) box->UpdateTic();
  // The help link shows only where the scene gives it a page.
  if (HyperlinkButton* help = helpButton.get(); help && !help->url.empty()) help->UpdateTic();
  if (DialogButton* undo = undoButton.get()) undo->UpdateTic();
  if (DialogButton* redo = redoButton.get()) redo->UpdateTic();
  // By index: a pressed link may rebuild nothing now, but the list is read again each step.
  for (size_t i = 0; i < importButtons_.size(); ++i)
    if (HyperlinkButton* link = importButtons_[i].get()) link->UpdateTic();
  const bool pointerBusy = engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonDown(0) ||
                           engine::Input::GetMouseButtonUp(0);
  if (!pointerBusy) {
    const bool focus = box && box->HasFocus();
    const int firstVisibleRow = box ? box->DisplayScrollY() : 0;
    // The panel rises by the caret's visible row, but by at least 6 rows: row 3 gives -6 and row
    // 10 gives -10. While the left button is in use the old target stays, so a press or drag does
    // not shift the text under the pointer. UpdateEquipPreview supplies lastCaretY_.
    f_targetOffsetY = focus ? -static_cast<float>(std::max(6, lastCaretY_ - firstVisibleRow)) : 0;
  }
  if (TouchSelectionContextButtons* strip = touchSelectionContextButtons.get()) strip->UpdateTic();
}

std::u16string ZidaRaderScreen::LineNumberLabel(int number) {
  return (number < 10 ? u"  " : u" ") + engine::U16(std::to_string(number));
}

// The order of drawing matters. The text area goes first, its cells are then dimmed in place, and
// the links, the weapon slot, the touch strip and the line number follow, so they keep their full
// brightness.
void ZidaRaderScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == State::Disabled) return;
  // Covers a share of the remaining way per call: at 1/60 s the share is 0.25. The cap of 1 keeps
  // a long frame from overshooting the target.
  f_currentOffsetY += (f_targetOffsetY - f_currentOffsetY) * std::min(1.0f, engine::Time::deltaTime() * 15);
  const int shift = static_cast<int>(std::nearbyint(f_currentOffsetY));
  PopUpModalScreen::Draw(r, offsetX, offsetY + shift);
  const int originX = offsetX + PositionX + Width / 2;
  const int originY = offsetY + shift + PositionY + DrawOffsetY();
  powerLabel.Draw(r, originX, originY);
  if (ToggleButton* toggle = powerToggleButton.get()) toggle->Draw(r, originX, originY);
  if (dimState_ == DimState::Enabling) {
    if (AsciiAnimation* on = highlightsOn.get()) {
      if (AsciiSprite* sprite = on->gameObject().GetComponent<AsciiSprite>())
        sprite->Draw(r, originX, originY);
    }
  } else if (dimState_ == DimState::Disabling) {
    if (AsciiSprite* off = highlightsOff.get())
      off->Draw(r, originX, originY, 1 - 0.6667f * std::min(1.0f, dimElapsedTime_ / 2));
  }
  AsciiTextInputBox* box = inputBox.get();
  if (box) box->Draw(r, originX, originY);
  if (HyperlinkButton* help = helpButton.get(); help && !help->url.empty()) help->Draw(r, originX, originY);
  if (DialogButton* undo = undoButton.get(); undo && box && box->CanUndo()) undo->Draw(r, originX, originY);
  if (DialogButton* redo = redoButton.get(); redo && box && box->CanRedo()) redo->Draw(r, originX, originY);
  if (!box) return;
  // The place where the text area was last drawn, so it is read after the box's Draw has run for
  // this frame.
  const int left = box->lastContainerDrawX();
  const int top = box->lastContainerDrawY();
  // Each row's text at its share of full brightness.
  for (int row = 0; row < box->Height; ++row) {
    const float factor = RowFactor(row);
    for (int column = 0; column < box->Width; ++column) {
      AsciiCellProcedural* cell = r.GetCell(left + column, top + row, true);
      if (!cell) continue;
      // Scales the colour already in the cell, alpha included. A second pass within the same frame
      // would dim the text twice.
      engine::Color c = cell->GetForeground();
      cell->SetForeground(engine::Color{c.r * factor, c.g * factor, c.b * factor, c.a * factor});
    }
  }
  for (size_t row = 0; row < importButtons_.size(); ++row) {
    if (HyperlinkButton* link = importButtons_[row].get()) {
      // A link is a copy of the prototype and may carry its position; with both set to 0, the
      // coordinates passed to Draw alone place it on its row.
      link->PositionX = 0;
      link->PositionY = 0;
      link->Draw(r, left + box->Width + importButtonOffsetX, top + static_cast<int>(row));
    }
  }
  if (ItemSlot* slot = equipPreviewSlot.get(); slot && equipPreviewWeapon_.get()) {
    // Keeps the slot inside the right edge: on a grid 80 wide, a slot 10 wide starts at column 70
    // at most. PositionX is taken off again in the call because the slot's own position is counted
    // on top of the offset.
    const int column = std::min(originX + slot->PositionX, r.width - slot->Width);
    slot->Draw(r, column - slot->PositionX, originY + slot->PositionY + equipPreviewOffsetY_);
  }
  // Drawn at its last place once more, so that it lies over the links and the slot, which were
  // drawn after the box.
  if (box->overdrawTouchZoomSprite) {
    if (AsciiSprite* zoom = box->touchZoom.get(); zoom && zoom->enabled())
      zoom->Draw(r, zoom->lastDrawX(), zoom->lastDrawY());
  }
  if (TouchSelectionContextButtons* strip = touchSelectionContextButtons.get()) strip->Draw(r);
  DrawLineNumber(r);
}

void ZidaRaderScreen::DrawLineNumber(AsciiRenderProcedural& r) {
  const AsciiTextInputBox* box = inputBox.get();
  if (!box) return;
  const int left = box->lastContainerDrawX();
  const int top = box->lastContainerDrawY();
  const int scroll = box->DisplayScrollY();
  int line = -1;
  if (box->HasFocus()) {
    line = box->caretY;
  } else if (const AsciiMouse* m = AsciiMouse::singleton; m && m->isTouch() && m->isDown0) {
    if (m->x >= left && m->x < left + box->Width && m->y >= top && m->y < top + box->Height)
      line = m->y - top + scroll;
  }
  // Nothing is drawn for a line that is scrolled out of view or lies past the end of the text.
  if (line < scroll || line >= scroll + box->Height || line >= static_cast<int>(box->text().size())) return;
  lineNumber.SetValue(LineNumberLabel(line + 1));
  lineNumber.PositionX = 0;
  lineNumber.PositionY = 0;
  lineNumber.Draw(r, left - 2, top + line - scroll);
}

}  // namespace glyphrun
