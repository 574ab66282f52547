// The overlay's script messages, status lines and drawing.
#include "services/screens/DiagnosticsUI.h"

#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/Weapon.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/Screen.h"
#include "engine/ScreenModes.h"
#include "engine/Time.h"
#include "events/EventController.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "persistence/progress/XPController.h"
#include "render/audio/MusicController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiLiveEdit.h"
#include "services/platform/SettingsResolutions.h"
#include "ui/GridText.h"

namespace glyphrun {

namespace {

// Keeps two lists of lines, script messages with the newest first and status lines rebuilt from
// the game's present state, and takes the line objects for both from one pool. Status lines are
// rebuilt each frame while Tab is held and live editing is off, or on request when the exception
// screen asks for the text. Drawing records the grid's width, which the next rebuild uses to wrap,
// and then shows messages from the top and status lines at the bottom.
const engine::Color ERROR_COLOR{1, 0, 0, 1};
const engine::Color WARNING_COLOR{1, 0.92156863f, 0.015686275f, 1};

std::u16string Truth(bool b) {
  return b ? u"True" : u"False";
}

std::u16string HeroStateName(Hero::State s) {
  // Indexed by the state's number, so the names must keep the order of Hero::State. A value
  // outside the table is shown as its number.
  static const char16_t* const names[] = {u"Store",     u"Idle",    u"Walking", u"PickingUp",
                                          u"Attacking", u"Pulling", u"Choked"};
  const auto i = static_cast<size_t>(s);
  return i < std::size(names) ? names[i] : ToText(static_cast<int32_t>(s));
}

std::u16string GroupIdOf(const Weapon* w) {
  return w ? w->GetGroupId() : u"";
}

}  // namespace

void DiagnosticsUI::Awake() {
  ExceptionHandlingUI::diagnosticsText = []() -> std::optional<std::u16string> {
    // Looked up at each call instead of capturing this component, so the callback holds no pointer
    // to it; with no overlay the answer is empty.
    DiagnosticsUI* diagnostics = DiagnosticsUI::singleton();
    if (!diagnostics) return std::nullopt;
    return diagnostics->ToString();
  };
}

void DiagnosticsUI::OnDestroy() {
  // Takes the hook away, so the exception screen no longer calls into the overlay.
  ExceptionHandlingUI::diagnosticsText = nullptr;
}

// Hands over ownership of a pooled line. It still carries its former text and colour, so the
// caller must set both.
std::unique_ptr<DiagnosticsUI::Line> DiagnosticsUI::TakeLine() {
  if (stringPool.empty()) return std::make_unique<Line>();
  std::unique_ptr<Line> line = std::move(stringPool.back());
  stringPool.pop_back();
  return line;
}

void DiagnosticsUI::AddRuneweaveMessage(std::u16string_view message, const engine::Color& color) {
  std::unique_ptr<Line> line;
  if (static_cast<int>(runeweaveErrors.size()) < MAX_RUNEWEAVE_ERRORS) {
    line = TakeLine();
  } else {
    // The list is full, so the oldest message at the back gives up its line object for the new one
    // and the count stays at the limit.
    line = std::move(runeweaveErrors.back());
    runeweaveErrors.pop_back();
  }
  line->text = std::u16string(message);
  line->color = color;
  runeweaveErrors.insert(runeweaveErrors.begin(), std::move(line));
}

void DiagnosticsUI::AddRuneweaveError(std::u16string_view message) {
  AddRuneweaveMessage(message, ERROR_COLOR);
}

void DiagnosticsUI::AddRuneweaveWarning(std::u16string_view message) {
  AddRuneweaveMessage(message, WARNING_COLOR);
}

// Moves the lines to the pool before clearing; clear then removes just the emptied pointers.
void DiagnosticsUI::ClearRuneweaveErrors() {
  for (std::unique_ptr<Line>& line : runeweaveErrors) stringPool.push_back(std::move(line));
  runeweaveErrors.clear();
}

void DiagnosticsUI::ClearList() {
  for (std::unique_ptr<Line>& line : asciiStrings) stringPool.push_back(std::move(line));
  asciiStrings.clear();
}

void DiagnosticsUI::AddLine(std::u16string_view text) {
  // The width is known only after a first Draw; until then lines are kept whole. Wrapped pieces
  // pass through this function again, so each gets the same trailing space and colour.
  if (lastWidth > 0 && static_cast<int>(text.size()) > lastWidth) {
    for (const std::u16string& piece : Utils::BreakIntoLines(text, lastWidth)) AddLine(piece);
    return;
  }
  std::unique_ptr<Line> line = TakeLine();
  line->text = std::u16string(text) + u" ";
  line->color = engine::Color(1, 1, 1, 1);
  asciiStrings.push_back(std::move(line));
}

std::u16string DiagnosticsUI::GetLoadoutString() {
  const GameStates* states = GameStates::Singleton();
  const Hero* hero = states ? states->hero.get() : nullptr;
  // The same separator as with a hero whose hands are empty, so the status line keeps its shape.
  if (!hero) return u", ";
  return GroupIdOf(hero->LeftHand()) + u", " + GroupIdOf(hero->RightHand());
}

void DiagnosticsUI::UpdateContents() {
  ClearList();
  // The hero, the level and the state machine may each be absent, for instance when the text is
  // requested by the exception screen. Each line is still added, with zeros, "False" or blanks for
  // what is missing.
  const GameStates* states = GameStates::Singleton();
  const Hero* hero = states ? states->hero.get() : nullptr;
  const Level* level = states ? states->level.get() : nullptr;
  AddLine(u" v" + Features::VERSION.ToString() + u" " + GetOperatingSystemGlyph());

  std::u16string loc = u" loc: ";
  // The quest's id and star level appear only with a loaded quest; the position and times follow
  // in any case.
  if (level && level->questData) {
    loc += level->questData->id.value_or(u"") + u" \u2606" + ToText(level->questData->level);
  }
  loc += u", pos.x:" + ToText(hero ? hero->PositionX : 0) + u" .y:" + ToText(hero ? hero->PositionY : 0) +
         u" .z:" + ToText(hero ? hero->PositionZ : 0) + u", time: " + ToText(level ? level->gameTime() : 0) +
         u", totaltime: " + ToText(states ? states->GetTotalTime() : 0);
  AddLine(loc);

  const HeroAI* ai = hero ? hero->AI() : nullptr;
  AddLine(u" " + (ai ? ai->DiagnosticString() : std::u16string()));
  if (states) {
    AddLine(u" State: " + GameStates::StateName(states->CurrentState()) +
            u", Previous: " + GameStates::StateName(states->previousState));
    AddLine(u" Pause Scheduled: " + Truth(states->pauseScheduled) + u", Can Leave: " + Truth(states->userCanLeaveQuest));
  } else {
    AddLine(u" State: , Previous: ");
    AddLine(u" Pause Scheduled: False, Can Leave: False");
  }
  AddLine(u" " + (level ? level->DiagnosticsString() : std::u16string()));
  const EventController* events = EventController::instance();
  AddLine(u" XP: " + Truth(states && states->xpDialogScheduled) + u", " + ToText(level ? level->XpEarned : 0) +
          u", " + Truth(XPController::HasXpOrTalentStone()) + u"; " +
          (events ? events->DiagnosticsString() : std::u16string()));

  std::u16string aiLine = u" AI: " + std::u16string(ai && ai->enabled() ? u"ON" : u"OFF");
  // The remaining pause is shown only while one is running.
  if (ai && ai->remainingPause > 0) aiLine += u" " + ToText(ai->remainingPause);
  aiLine += u" Player State: " + (hero ? HeroStateName(hero->CurrentState()) : std::u16string()) + u" " +
            GetLoadoutString();
  AddLine(aiLine);

  const MusicController* music = MusicController::singleton();
  AddLine(u" Res: " + SettingsResolutions::GetCurrentResolutionString() +
          u", VSync: " + ToText(engine::ScreenModes::vSyncCount()) +
          u", vol:" + (music ? music->GetActiveVolume() : std::u16string(u"nul")) +
          u", tS: " + ToText(engine::Time::timeScale()) + u", dT: " + ToText(Utils::deltaTime()));
}

std::u16string DiagnosticsUI::ToString() {
  // Rebuilds first, because the stored lines may date from the last time Tab was held, or not
  // exist at all.
  UpdateContents();
  std::u16string out;
  for (size_t i = 0; i < asciiStrings.size(); ++i) {
    if (i > 0) out += u"\n";
    out += asciiStrings[i]->text;
  }
  return out;
}

// Tab is read as held, not pressed: releasing it hides the overlay in the next update. While live
// editing is active the key does not open it.
void DiagnosticsUI::Update() {
  if (!AsciiLiveEdit::IsActive() && engine::Input::GetKey(engine::KeyCode::Tab)) {
    isDrawing = true;
    UpdateContents();
  } else {
    isDrawing = false;
  }
}

void DiagnosticsUI::Draw(AsciiRenderProcedural& r) {
  // Stored even when nothing is drawn, so the first rebuild after Tab goes down already wraps to
  // the grid's width.
  lastWidth = r.width;
  if (!isDrawing) return;
  int row = 0;
  for (size_t i = 0; i < runeweaveErrors.size(); ++i) {
    const Line& line = *runeweaveErrors[i];
    // Older messages are dimmer: the newest has factor 1, one halfway to the limit 0.6, and the
    // factor stays above 0.2, so the oldest remains visible. Alpha is scaled along with the
    // colour.
    const float fade = 1.0f - 0.8f * (static_cast<float>(i) / static_cast<float>(MAX_RUNEWEAVE_ERRORS));
    const engine::Color c(line.color.r * fade, line.color.g * fade, line.color.b * fade, line.color.a * fade);
    GridText::Write(r, 0, row, line.text, c);
    // The rest of a long message shows on the next row.
    if (static_cast<int>(line.text.size()) > r.width) {
      ++row;
      // Starting one grid width to the left brings the second stretch of the text to column 0. A
      // message gets two rows at most, so text beyond two widths is not shown.
      GridText::Write(r, -r.width, row, line.text, c);
    }
    ++row;
  }
  const int count = static_cast<int>(asciiStrings.size());
  for (int i = 0; i < count; ++i) {
    const Line& line = *asciiStrings[static_cast<size_t>(i)];
    // Anchored to the bottom edge: 9 lines on a 40-row grid take rows 31 to 39, and extra wrapped
    // lines push the block's top upwards.
    GridText::Write(r, 0, r.height - count + i, line.text, line.color);
  }
}

}  // namespace glyphrun
