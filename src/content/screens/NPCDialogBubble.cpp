/*
 * Shows a message in a framed box, types it out letter by letter, waits for the player or a timer,
 * then closes and reports the end. The nine-slice frame has its own states, and FollowFrame maps
 * them each tic onto the dialog's states: opening, writing, waiting, closing, done. SetMessage
 * measures the text and must come before Show, as drawing and typing use its line and letter
 * counts. Clicks arrive through UpdateTic and keys through Update, and both end in TryToSkip.
 * DrawOverLevel puts off the painting until the level has been drawn.
 */
#include "content/screens/NPCDialogBubble.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/input/AsciiLiveEdit.h"
#include "render/input/AsciiMouse.h"
#include "script/expose/ScriptArgs.h"
#include "ui/UiFields.h"

namespace glyphrun {

using Runeweave::Value;
using Runeweave::ValueList;

namespace {

constexpr int kBackslash = 92;
constexpr int kSlash = 47;
constexpr int kApostrophe = 39;
constexpr int kFullStop = 46;
constexpr int kComma = 44;

// A glyph by code: above 127 through the font's map.
int Glyph(char16_t c) {
  if (c <= 127) return c;
  // A negative result means the font has no such glyph, and a question mark stands in.
  const int mapped = SpecialSymbols::Map(c);
  return mapped >= 0 ? mapped : '?';
}

// The game state forbids a skip: paused, the rewards pop-up, or a state too young to tell
// this press from the one that changed it.
bool SkipIgnoredByGameState() {
  const GameStates* game = GameStates::Singleton();
  // Without a game state there is nothing to forbid the skip.
  if (!game) return false;
  const GameStates::State s = game->CurrentState();
  return s == GameStates::State::PlayPaused || s == GameStates::State::SequentialPopupRewards ||
         game->stateElapsedTics < NPCDialogBubble::SKIP_GUARD_TICS;
}

}  // namespace

NPCDialogBubble::NPCDialogBubble() {
  // Starts closed: nothing is shown until Show is called.
  SetCurrentState(State::Disabled);
  messageLabel.alignment = AsciiString::Alignment::Center;
}

void NPCDialogBubble::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "messageLabel", messageLabel);
  ReadTextBoxField(f, "textBox", textBox);
  preferredWidth = f.Int("preferredWidth", preferredWidth);
  textPadding = f.Int("textPadding", textPadding);
  userTapSfx = f.String("userTapSfx", userTapSfx);
  _sourceX = f.Int("_sourceX", _sourceX);
  _sourceY = f.Int("_sourceY", _sourceY);
}

// With a padding of 2, a preferred width of 30 and lines of 30 and 34 letters, the box becomes 34
// + 4 = 38 wide and 4 high, the extra two rows being the border. The letter total is then 64.
void NPCDialogBubble::SetMessage(const std::u16string& message) {
  textBox.SetText(message);
  textBox.UpdateContents();
  lineCount_ = textBox.lineCount();
  const std::vector<std::u16string>& lines = textBox.lines();
  totalLetters = 0;
  int widest = 0;
  for (int i = 0; i < lineCount_ && i < static_cast<int>(lines.size()); ++i) {
    const int n = static_cast<int>(lines[static_cast<size_t>(i)].size());
    totalLetters += n;
    widest = std::max(widest, n + 2 * textPadding);
  }
  // Despite its name this counts up: it is the number of letters already shown, from 0 to
  // totalLetters.
  lettersRemaining = 0;
  Height = lineCount_ + 2;
  Width = std::max(preferredWidth, widest);
}

void NPCDialogBubble::Show() {
  // autoHideTime is measured from here, so opening and typing count towards it.
  _stateElapsedTics = 0;
  SetState(State::In);
}

void NPCDialogBubble::Hide() {
  SetState(State::Out);
}

void NPCDialogBubble::TypeToTheEnd() {
  // Sets both state machines. With the frame Idle and the dialog already waiting, FollowFrame
  // changes nothing, so the typing does not start over.
  npcDialogState_ = NPCDialogState::WaitingForSkip;
  lettersRemaining = totalLetters;
  SetState(State::Idle);
}

// Completes the text like a first press, but skips the game-state guard, does not raise
// OnTextDisplayed and cannot close the bubble.
void NPCDialogBubble::SkipToWaiting() {
  if (npcDialogState_ == NPCDialogState::In || npcDialogState_ == NPCDialogState::WritingMessage)
    TypeToTheEnd();
}

// The first press completes the text and a later one closes the bubble. A single press cannot do
// both, because the branches exclude each other. With playerCanClose off, the second press does
// nothing.
void NPCDialogBubble::TryToSkip() {
  if (SkipIgnoredByGameState()) return;
  if (npcDialogState_ == NPCDialogState::In || npcDialogState_ == NPCDialogState::WritingMessage) {
    TypeToTheEnd();
    OnTextDisplayed.Raise();
  } else if (npcDialogState_ == NPCDialogState::WaitingForSkip && playerCanClose) {
    if (!userTapSfx.empty()) {
      if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(userTapSfx);
    }
    SetState(State::Out);
  }
}

void NPCDialogBubble::FollowFrame() {
  switch (CurrentState()) {
    case State::Disabled:
      if (npcDialogState_ != NPCDialogState::Done) {
        // Set before OnDone is raised, so the event comes once per closing however many tics the
        // frame stays Disabled.
        npcDialogState_ = NPCDialogState::Done;
        OnDone.Raise();
      }
      break;
    case State::In:
      npcDialogState_ = NPCDialogState::In;
      break;
    case State::Out:
      npcDialogState_ = NPCDialogState::Out;
      break;
    case State::Idle:
      if (npcDialogState_ == NPCDialogState::In || npcDialogState_ == NPCDialogState::Out) {
        // The first full-size tic types nothing.
        npcDialogState_ = NPCDialogState::WritingMessage;
      } else if (npcDialogState_ == NPCDialogState::WritingMessage) {
        ++lettersRemaining;
        // A message of three letters takes four full-size tics: one to enter writing, then one for
        // each letter, and waiting begins with the last. An empty message passes the test on its
        // second tic.
        if (lettersRemaining >= totalLetters) {
          npcDialogState_ = NPCDialogState::WaitingForSkip;
          OnTextDisplayed.Raise();
        }
      }
      break;
  }
}

void NPCDialogBubble::UpdateTic() {
  DialogNineSlice::UpdateTic();
  ++_stateElapsedTics;
  // Runs after the frame's own tic, so the dialog follows the frame's new state on the same tic,
  // and a click below is judged by that state.
  FollowFrame();
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (playerCanSkip && mouse && mouse->down0) TryToSkip();
  // Zero or less means no timer. The text is completed first: with a limit of 30 and typing that
  // ends on tic 40, closing starts on tic 40.
  if (autoHideTime > 0 && _stateElapsedTics >= autoHideTime &&
      npcDialogState_ == NPCDialogState::WaitingForSkip) {
    SetState(State::Out);
  }
}

void NPCDialogBubble::Update() {
  if (AsciiLiveEdit::IsActive() || !playerCanSkip) return;
  using engine::Input;
  using engine::KeyCode;
  if (!dialogEnabled || Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return) ||
      Input::GetKeyDown(KeyCode::KeypadEnter)) {
    TryToSkip();
  }
}

void NPCDialogBubble::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (!dialogEnabled) return;
  // Keeps the frame on the grid; when it is wider than the grid the upper bound wins.
  offsetX = std::max(offsetX, -PositionX);
  // On a grid 80 wide, a box 38 wide at PositionX 0 asked for at column 50 is drawn at 42. The
  // offset is what gets clamped, so PositionX itself stays unchanged.
  offsetX = std::min(offsetX, r.width - Width - PositionX);
  offsetY = std::max(offsetY, -PositionY);
  offsetY = std::min(offsetY, r.height - PositionY - lineCount_ - 2);
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // While opening or closing, only the frame is drawn, as the text and tail are laid out for its
  // full size.
  if (npcDialogState_ != NPCDialogState::WritingMessage && npcDialogState_ != NPCDialogState::WaitingForSkip)
    return;
  const int left = PositionX + offsetX;
  const int top = PositionY + offsetY;
  DrawText(r, left, top);
  DrawTail(r, left, top);
}

void NPCDialogBubble::DrawText(AsciiRenderProcedural& r, int left, int top) {
  const std::vector<std::u16string>& lines = textBox.lines();
  const std::shared_ptr<const AsciiString::ColorList> mask = textBox.SharedColorMask();
  int lettersLeft = lettersRemaining;
  // The colour mask runs across all lines as one sequence, so each line starts where the last
  // ended: after a line of 30 letters, the second reads from 30.
  int maskStart = 0;
  messageLabel.alignment = AsciiString::Alignment::Center;
  for (int i = 0; i < lineCount_ && i < static_cast<int>(lines.size()) && lettersLeft > 0; ++i) {
    const std::u16string& line = lines[static_cast<size_t>(i)];
    const int n = static_cast<int>(line.size());
    // A line still typing keeps its full length, so centring does not move it.
    const bool typing = lettersLeft < n;
    // A line of ten letters with four typed becomes those four and six spaces.
    messageLabel.SetValue(typing ? line.substr(0, static_cast<size_t>(lettersLeft)) +
                                       std::u16string(static_cast<size_t>(n - lettersLeft), u' ')
                                 : line);
    if (mask) {
      messageLabel.SetColorMask(mask, maskStart);
    } else {
      messageLabel.ClearColorMask();
    }
    messageLabel.PositionX = 0;
    messageLabel.PositionY = 0;
    messageLabel.Draw(r, left + Width / 2, top + 1 + i);
    if (typing) break;
    lettersLeft -= n;
    maskStart += n;
  }
}

// Draws the pointer towards the speaker's cell on the side it lies. Off to one side and higher or
// lower, only a corner is slanted; level with the box, the side is opened and a dash set outside
// it. Straight above or below, the border is opened and a bar set beyond it. A source within the
// frame gets no tail.
void NPCDialogBubble::DrawTail(AsciiRenderProcedural& r, int left, int top) const {
  const int sx = _sourceX;
  const int sy = _sourceY;
  // The last column and row inside the box: from left 10 with a width of 38, the right edge is
  // column 47.
  const int right = left + Width - 1;
  const int bottom = top + Height - 1;
  const engine::Color& border = edgeSymbols.color;
  const bool above = sy < top;
  const bool below = sy > bottom;
  if (sx < left || sx > right) {
    const int edge = sx < left ? left : right;
    const int out = sx < left ? left - 1 : right + 1;
    if (above) {
      r.SetCell(edge, top, sx < left ? kBackslash : kSlash);
    } else if (below) {
      r.SetCell(edge, bottom, sx < left ? kSlash : kBackslash);
    } else {
      r.SetCell(edge, sy, kApostrophe);
      r.SetCell(out, sy, Glyph(u'\u2500'), border);
    }
  } else if (above) {
    r.SetCell(sx, top, kApostrophe);
    r.SetCell(sx - 1, top, Glyph(u'\u00B4'));
    r.SetCell(sx, top - 1, Glyph(u'\u2502'), border);
  } else if (below) {
    r.SetCell(sx, bottom, kFullStop);
    r.SetCell(sx + 1, bottom, kComma);
    r.SetCell(sx, bottom + 1, Glyph(u'\u2502'), border);
  }
}

Value NPCDialogBubble::SetOffsetFn(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  if (args.empty()) ScriptArgs::Fail(u"SetOffset(x, y) needs at least one argument.");
  // A null leaves that axis as it was, so SetOffset(null, 4) moves only the row.
  if (!args[0].IsNull()) PositionX = ScriptArgs::Int(args, 0);
  if (args.size() > 1 && !args[1].IsNull()) PositionY = ScriptArgs::Int(args, 1);
  return Value();
}

Value NPCDialogBubble::CloseFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  // Starts the closing whatever playerCanClose says. OnDone follows later, when the frame reaches
  // Disabled.
  SetState(State::Out);
  return Value();
}

Value NPCDialogBubble::GetPlayerCanClose() {
  return Value(playerCanClose);
}
void NPCDialogBubble::SetPlayerCanClose(const Value& v) {
  if (!v.IsBool()) ScriptArgs::Fail(u"PlayerCanClose takes true or false.");
  playerCanClose = v.AsBool();
}
Value NPCDialogBubble::GetDuration() {
  return Value(autoHideTime);
}
void NPCDialogBubble::SetDuration(const Value& v) {
  if (!v.IsInt()) ScriptArgs::Fail(u"Duration takes a whole number of tics.");
  // Compared with the tics since Show, so a value already passed closes a waiting bubble on its
  // next tic. Zero or less turns the timer off.
  autoHideTime = v.AsInt();
}

// These names are what scripts use, so changing one breaks the scripts that call it.
void NPCDialogBubble::CollectRuneweaveMembers(RuneweaveMembers& m) {
  m.AddFunction(u"SetOffset", this, &NPCDialogBubble::SetOffsetFn);
  m.AddFunction(u"Close", this, &NPCDialogBubble::CloseFn);
  m.AddGetter(u"PlayerCanClose", this, &NPCDialogBubble::GetPlayerCanClose);
  m.AddGetter(u"Duration", this, &NPCDialogBubble::GetDuration);
  m.AddSetter(u"PlayerCanClose", this, &NPCDialogBubble::SetPlayerCanClose);
  m.AddSetter(u"Duration", this, &NPCDialogBubble::SetDuration);
}

void NPCDialogBubble::DrawOverLevel(int x, int y) {
  // Stored before the early return, so further calls move the bubble without subscribing again. If
  // called twice before the level is drawn, the last place wins.
  overLevelAt_ = std::make_pair(x, y);
  if (drawsOverLevel_) return;
  drawsOverLevel_ = true;
  Level::OnPostLevelDraw.Subscribe(this, [this](Level*, AsciiRenderProcedural& r) {
    if (!overLevelAt_) return;
    const auto [atX, atY] = *overLevelAt_;
    // Each booking is used up by one drawing, so a caller has to ask again every frame to keep the
    // bubble visible.
    overLevelAt_.reset();
    Draw(r, atX, atY);
  });
}

}  // namespace glyphrun
