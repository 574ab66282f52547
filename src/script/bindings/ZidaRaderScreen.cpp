// The script editor's frame work: dimming, import links, the equip preview, the caret's shift,
// and the plain line editing that stands in for the toolkit's text area.
#include "script/bindings/ZidaRaderScreen.h"

#include <algorithm>
#include <cmath>

#include "actors/Weapon.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "persistence/SaveFiles.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "script/AStorage.h"
#include "script/WhiteSpace.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/editor/RWSystemProperties.h"
#include "script/commands/RuneweaveCommands.h"
#include "ui/GridText.h"

namespace glyphrun {

namespace {

std::u16string Trim(std::u16string_view text) {
  return Runeweave::RuneweaveCommands::Trim(text);
}

std::u16string TrimStart(std::u16string_view text) {
  size_t begin = 0;
  while (begin < text.size() && Runeweave::IsWhiteSpace(text[begin])) ++begin;
  return std::u16string(text.substr(begin));
}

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

void PlaySfx(std::u16string_view id) {
  if (SfxController* sfx = SfxController::singleton()) sfx->Play(id);
}

}  // namespace

ZidaRaderScreen::ZidaRaderScreen() {
  isFullScreen = true;
  outAcceleration = 1.8f;
  inVelocity = 6;
  inBounceThreshold = 6;
  inBounceAcceleration = 1.6f;
  inBounceMaxVelocity = 1;
  transitionMaxPosition = 29;
}

void ZidaRaderScreen::ReadFields(const engine::TemplateFields& fields) {
  PopUpModalScreen::ReadFields(fields);
  textLeft = fields.Int("textLeft", textLeft);
  textTop = fields.Int("textTop", textTop);
  textColumns = std::max(1, fields.Int("textColumns", textColumns));
  textRows = std::max(1, fields.Int("textRows", textRows));
  importPageBase = fields.String("importPageBase", importPageBase);
}

void ZidaRaderScreen::Awake() {
  PopUpModalScreen::Awake();
  // Escape closes the editor whether or not the scene gives it a close button.
  canBack = true;
}

bool ZidaRaderScreen::IsEditing() {
  const ZidaRaderScreen* editor = singleton();
  const GameStates* states = GameStates::Singleton();
  return editor && states && states->CurrentState() == GameStates::State::PlayZidaRaderEdit &&
         editor->currentState == State::Idle && editor->hasFocus;
}

void ZidaRaderScreen::Show() {
  PopUpModalScreen::Show();
  const ZidaRaderController* host = ZidaRaderController::singleton();
  powerOn_ = host && host->enabled();
  lines = host ? host->program() : std::vector<std::u16string>();
  if (lines.empty()) lines.emplace_back();
  caretX = 0;
  caretY = 0;
  firstVisibleRow = 0;
  needsToRebuildImportButtons_ = true;
  lastCaretX_ = -1;
  // The dimming matches the host at once, without a sound.
  dimState_ = powerOn_ ? DimState::On : DimState::Off;
  dimElapsedTime_ = 0;
}

void ZidaRaderScreen::Hide() {
  PopUpModalScreen::Hide();
  ZidaRaderController* host = ZidaRaderController::singleton();
  if (!host) return;
  std::vector<std::u16string> program;
  program.reserve(lines.size());
  for (const std::u16string& line : lines) program.push_back(SpecialSymbols::NormalizeInputString(line));
  host->SetProgram(std::move(program));
}

// --- power and dimming ----------------------------------------------------------------------

void ZidaRaderScreen::PowerTogglePressed(bool on) {
  powerOn_ = on;
  if (ZidaRaderController* host = ZidaRaderController::singleton()) host->SetEnabled(on);
  SetDimState(on ? DimState::Enabling : DimState::Disabling);
}

void ZidaRaderScreen::SetDimState(DimState newState) {
  if (newState == DimState::Enabling || newState == DimState::Disabling) {
    PlaySfx(newState == DimState::Enabling ? u"zidarader_on" : u"zidarader_off");
    const DimState opposite = newState == DimState::Enabling ? DimState::Disabling : DimState::Enabling;
    // A reversed transition goes back from where it stood.
    dimElapsedTime_ = dimState_ == opposite ? DIM_SECONDS - dimElapsedTime_ : 0;
  } else {
    dimElapsedTime_ = 0;
  }
  dimState_ = newState;
}

float ZidaRaderScreen::RowFactor(int row) const {
  switch (dimState_) {
    case DimState::Off:
      return 0.5f;
    case DimState::On:
      return 1;
    case DimState::Enabling: {
      const float a = (dimElapsedTime_ - 0.5f) * 8 - 0.5f * static_cast<float>(row);
      return a < 0 ? 0.5f : 0.5f + 0.5f * std::min(a, 1.0f);
    }
    case DimState::Disabling:
      return 1 - 0.5f * std::min(1.0f, dimElapsedTime_ / 2);
  }
  return 1;
}

// --- import links ---------------------------------------------------------------------------

bool ZidaRaderScreen::IsSafeImportLine(const std::u16string& trimmed) {
  if (const auto known = safePaths_.find(trimmed); known != safePaths_.end()) return known->second;
  bool safe = true;
  for (char16_t c : trimmed)
    if (c == u':' || c == u';' || c == u'.') safe = false;
  if (trimmed.find(u"//") != std::u16string::npos || trimmed.find(u"\\\\") != std::u16string::npos)
    safe = false;
  safePaths_[trimmed] = safe;
  return safe;
}

void ZidaRaderScreen::UpdateImportLinks() {
  if (firstVisibleRow == lastDisplayScrollY_ && !needsToRebuildImportButtons_) return;
  lastDisplayScrollY_ = firstVisibleRow;
  needsToRebuildImportButtons_ = false;
  importButtons_.clear();
  for (int row = 0; row < textRows; ++row) {
    const int line = firstVisibleRow + row;
    if (line >= static_cast<int>(lines.size())) break;
    const std::u16string trimmed = Trim(lines[static_cast<size_t>(line)]);
    const bool link = trimmed.size() > 7 && trimmed.starts_with(u"import ") && IsSafeImportLine(trimmed);
    importButtons_.push_back(link ? trimmed : std::u16string());
  }
}

std::string ZidaRaderScreen::LinkAddress(const std::u16string& linkName) {
  if (linkName.size() < 6) return {};
  const std::u16string path = Trim(std::u16string_view(linkName).substr(6));
  if (RWSystemProperties::IsLocalFilePath()) {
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
  if (visibleRow < 0 || visibleRow >= static_cast<int>(importButtons_.size())) return;
  const std::u16string& name = importButtons_[static_cast<size_t>(visibleRow)];
  if (name.empty()) return;
  const std::string address = LinkAddress(name);
  if (!address.empty()) engine::Application::OpenURL(address);
}

// --- frames and tics ------------------------------------------------------------------------

void ZidaRaderScreen::Update() {
  dimElapsedTime_ += engine::Time::deltaTime();
  if (dimState_ == DimState::Enabling && dimElapsedTime_ >= DIM_SECONDS) SetDimState(DimState::On);
  if (dimState_ == DimState::Disabling && dimElapsedTime_ >= DIM_SECONDS) SetDimState(DimState::Off);
  if (currentState == State::Idle) TypeKeys();
  UpdateEquipPreview();
  if (currentState != State::Disabled) UpdateImportLinks();
}

void ZidaRaderScreen::TypeKeys() {
  if (!hasFocus || lines.empty()) return;
  caretY = std::clamp(caretY, 0, static_cast<int>(lines.size()) - 1);
  std::u16string* line = &lines[static_cast<size_t>(caretY)];
  caretX = std::clamp(caretX, 0, static_cast<int>(line->size()));
  const size_t before = lines.size();
  const std::u16string changed = *line;
  for (char16_t c : engine::Input::inputString()) {
    if (c < 0x20 || c == 0x7f) continue;
    line->insert(static_cast<size_t>(caretX), 1, c);
    ++caretX;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Backspace)) {
    if (caretX > 0) {
      line->erase(static_cast<size_t>(--caretX), 1);
    } else if (caretY > 0) {
      std::u16string rest = *line;
      lines.erase(lines.begin() + caretY);
      --caretY;
      line = &lines[static_cast<size_t>(caretY)];
      caretX = static_cast<int>(line->size());
      *line += rest;
    }
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Return)) {
    std::u16string rest = line->substr(static_cast<size_t>(caretX));
    line->erase(static_cast<size_t>(caretX));
    lines.insert(lines.begin() + caretY + 1, std::move(rest));
    ++caretY;
    caretX = 0;
  }
  const int last = static_cast<int>(lines.size()) - 1;
  if (engine::Input::GetKeyDown(engine::KeyCode::UpArrow)) caretY = std::max(0, caretY - 1);
  if (engine::Input::GetKeyDown(engine::KeyCode::DownArrow)) caretY = std::min(last, caretY + 1);
  if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) caretX = std::max(0, caretX - 1);
  if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) ++caretX;
  caretX = std::clamp(caretX, 0, static_cast<int>(lines[static_cast<size_t>(caretY)].size()));
  if (caretY < firstVisibleRow) firstVisibleRow = caretY;
  if (caretY >= firstVisibleRow + textRows) firstVisibleRow = caretY - textRows + 1;
  if (lines.size() != before ||
      (caretY < static_cast<int>(lines.size()) && lines[static_cast<size_t>(caretY)] != changed))
    needsToRebuildImportButtons_ = true;
}

void ZidaRaderScreen::UpdateEquipPreview() {
  if (!hasFocus || hasSelection) {
    equipPreview_.clear();
    lastCaretX_ = -1;
    return;
  }
  if (caretX == lastCaretX_ && caretY == lastCaretY_) {
    if (!equipPreview_.empty()) equipPreviewOffsetY_ = caretY - firstVisibleRow;
    return;
  }
  lastCaretX_ = caretX;
  lastCaretY_ = caretY;
  if (caretY < 0 || caretY >= static_cast<int>(lines.size())) return;
  std::u16string line = Trim(lines[static_cast<size_t>(caretY)]);
  // A comment after the command is no part of it (one at the very start stays).
  if (const size_t comment = line.find(u"//"); comment != std::u16string::npos && comment > 0)
    line = Trim(std::u16string_view(line).substr(0, comment));
  equipPreview_.clear();
  if (!StartsWithIgnoringCase(line, u"equip") || line.size() <= 7) return;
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
      if (const Weapon* weapon = inventory->FindBestWeapon(criteria, hand)) equipPreview_ = weapon->GetName();
    }
  }
  equipPreviewOffsetY_ = caretY - firstVisibleRow;
}

void ZidaRaderScreen::UpdateTic() {
  PopUpModalScreen::UpdateTic();
  if (currentState != State::Idle) return;
  const bool pointerBusy = engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonDown(0) ||
                           engine::Input::GetMouseButtonUp(0);
  if (!pointerBusy) {
    f_targetOffsetY = hasFocus ? -static_cast<float>(std::max(6, lastCaretY_ - firstVisibleRow)) : 0;
  }
}

void ZidaRaderScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == State::Disabled) return;
  f_currentOffsetY += (f_targetOffsetY - f_currentOffsetY) * std::min(1.0f, engine::Time::deltaTime() * 15);
  const int shift = static_cast<int>(std::nearbyint(f_currentOffsetY));
  PopUpModalScreen::Draw(r, offsetX, offsetY + shift);
  const int originX = offsetX + PositionX + Width / 2;
  const int originY = offsetY + shift + PositionY + DrawOffsetY();
  GridText::WriteCentered(r, originX, originY + 1, powerOn_ ? u"[ Zida Rader: ON ]" : u"[ Zida Rader: OFF ]",
                          ColorConstants::white);
  const int left = originX + textLeft;
  const int top = originY + textTop;
  for (int row = 0; row < textRows; ++row) {
    const int line = firstVisibleRow + row;
    if (line >= static_cast<int>(lines.size())) break;
    GridText::Write(
        r, left, top + row,
        std::u16string_view(lines[static_cast<size_t>(line)]).substr(0, static_cast<size_t>(textColumns)),
        ColorConstants::white);
  }
  if (hasFocus && currentState == State::Idle && caretY >= firstVisibleRow &&
      caretY < firstVisibleRow + textRows) {
    if (AsciiCellProcedural* cell =
            r.GetCell(left + std::min(caretX, textColumns - 1), top + caretY - firstVisibleRow, true))
      cell->SetBackground(ColorConstants::grey);
  }
  // Each row's text at its share of full brightness.
  for (int row = 0; row < textRows; ++row) {
    const float factor = RowFactor(row);
    for (int column = 0; column < textColumns; ++column) {
      AsciiCellProcedural* cell = r.GetCell(left + column, top + row, true);
      if (!cell) continue;
      engine::Color c = cell->GetForeground();
      cell->SetForeground(engine::Color{c.r * factor, c.g * factor, c.b * factor, c.a * factor});
    }
  }
  for (size_t row = 0; row < importButtons_.size(); ++row) {
    if (importButtons_[row].empty()) continue;
    GridText::Write(r, left + textColumns + 1, top + static_cast<int>(row), u"[open]", ColorConstants::cyan);
  }
  if (!equipPreview_.empty()) {
    const int column = std::min(left + textColumns + 1, r.width - static_cast<int>(equipPreview_.size()));
    GridText::Write(r, column, top + equipPreviewOffsetY_, equipPreview_, ColorConstants::yellow);
  }
  if (hasFocus && caretY >= firstVisibleRow && caretY < firstVisibleRow + textRows) {
    const int number = caretY + 1;
    const std::u16string label = (number < 10 ? u"  " : u" ") + engine::U16(std::to_string(number));
    GridText::Write(r, left - 4, top + caretY - firstVisibleRow, label, ColorConstants::grey);
  }
}

}  // namespace glyphrun
