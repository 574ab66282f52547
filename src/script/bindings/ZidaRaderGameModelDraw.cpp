// The game model's prints and drawings: where a print is queued (the hero, its head, a foe, the
// grid's corner or centre, a character), how one print is drawn from its position code and
// colour code, the drawing functions, and the post effect that draws the queues every frame.
// Every cell written lies on the grid: positions are computed in 64 bits and clipped first.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "actors/BigHead.h"
#include "actors/Character.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/AsciiString.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/input/AsciiMouse.h"
#include "script/bindings/PlayAccess.h"
#include "script/expose/ScriptArgs.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {

using namespace ScriptArgs;
using namespace PlayAccess;
using Runeweave::Value;

namespace {

// Fallback output for text that cannot be placed on the grid. Print, AdvancedPrintInternal and
// DrawOne pass the whole string on unparsed, position and colour codes included, so a malformed
// command ends up as a message instead of being dropped.
void ActionMessage(const std::u16string& text) {
  GameplayActionMessages::SetMessage(text, -1);
}

// Narrows a 64-bit sum to 32 bits by pinning it at the nearest limit: 2147483647 + 5 gives
// 2147483647, where plain 32-bit addition would overflow. A position pinned this way stays far off
// the grid and is clipped later.
int32_t Saturated(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Takes 64-bit coordinates so that the test comes before any narrowing. The casts to int in
// DrawOne are lossless only because this has passed first.
bool OnGrid(const AsciiRenderProcedural& r, int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x < r.width && y < r.height;
}

}  // namespace

// Accepts a comma at index 2, 3 or 4, which leaves one to three characters for the x offset after
// the prefix, sign included. "o-12,3,hi" passes with its comma at 4; "o1000,0,hi" has it at 5,
// fails, and Print shows it as a message. The rest of the form is checked in DrawOne.
bool ZidaRaderGameModel::ValidateAdvancedPrint(const std::u16string& str) {
  for (size_t i = 2; i <= 4; ++i) {
    if (i < str.size() && str[i] == u',') return true;
  }
  return false;
}

// Called by the queuing functions before they use the renderer. The early return keeps the model
// from being added as a post effect again while the handle is live. With no renderer yet nothing
// is stored, so the next call tries again.
void ZidaRaderGameModel::InitRendererRef() {
  if (rendererRef_) return;
  const GameStates* states = States();
  AsciiRenderProcedural* r = states ? states->asciiRenderer.get() : nullptr;
  if (!r) return;
  rendererRef_ = engine::Handle<AsciiRenderProcedural>(r);
  r->AddPostEffect(this);
  rendererRegistered_ = true;
}

// A model not bound to the controller ignores the switch, and a missing controller counts as not
// switched off. ApplyPostEffect is stricter: when bound, it draws nothing without a controller.
bool ZidaRaderGameModel::MasterSwitchOff() const {
  if (!bindToZidarader) return false;
  const ZidaRaderController* host = ZidaRaderController::singleton();
  return host && !host->zidaraderEnabledMasterSwitch();
}

// --- queuing ----------------------------------------------------------------------------------

void ZidaRaderGameModel::Print(const std::u16string& str) {
  // Text of five or more characters that opens with a parenthesis, such as "(^_^)", is taken as a
  // face for the hero's head. It returns even when there is no hero or head, so such text does not
  // fall through to the message at the end.
  if (str.size() >= 5 && str[0] == u'(') {
    if (Hero* hero = TheHero(); hero && hero->bigHead) hero->bigHead->SetFacialExpression(str);
    return;
  }
  // Six characters is the shortest complete command: prefix, x, comma, y, comma and one character
  // of text, as in "o0,0,a".
  if (str.size() >= 6 && ValidateAdvancedPrint(str)) {
    Hero* hero = TheHero();
    switch (str[0]) {
      case u'o':
        if (hero) {
          AdvancedPrintRelativeToCharacter(str, hero);
          return;
        }
        break;
      case u'h':
        if (hero) {
          // Only the pivot is stored, as it is at this moment. HandleBigHeadPostDraw adds the
          // place where the head is drawn, so the print follows the head.
          advancedPrintBigHeadQueue_.emplace_back(str, hero->headPivotX, hero->headPivotY);
          return;
        }
        break;
      case u'`':
        AdvancedPrintInternal(str, 0, 0);
        return;
      case u'c': {
        // Must run before the size is read, or the first centred print would be placed from 0,0.
        // Halves round down: a width of 81 gives column 40. If there is still no renderer, the
        // zeros do not matter, because AdvancedPrintInternal then sends the text out as a message.
        InitRendererRef();
        const AsciiRenderProcedural* r = rendererRef_.get();
        AdvancedPrintInternal(str, r ? r->width / 2 : 0, r ? r->height / 2 : 0);
        return;
      }
      case u'f':
        if (const Enemy* foe = GetPrimaryFoe()) {
          // The foe's position is fixed when the print is queued, unlike prints attached to a
          // character, which are placed anew at each draw.
          AdvancedPrintInternal(str, Saturated(int64_t{foe->lastDrawX} + foe->headPivotX),
                                Saturated(int64_t{foe->lastDrawY} + foe->headPivotY));
          return;
        }
        break;
      default:
        break;
    }
  }
  // Reached by plain text, by an unknown prefix, and by a command whose hero or foe does not exist
  // at the moment.
  ActionMessage(str);
}

// Without a character or a text there is nothing to attach.
void ZidaRaderGameModel::Print(const std::u16string& str, Character* character) {
  // This overload skips the length, prefix and comma checks. DrawOne does not look at the first
  // character, so any prefix will do here, but one character must still stand in that place.
  if (!character) return;
  AdvancedPrintRelativeToCharacter(str, character);
}

// Attaches a print to a character. The first print creates the entry and its one subscription to
// the character's post-draw event; later prints only join the list, so each is drawn once per
// event.
void ZidaRaderGameModel::AdvancedPrintRelativeToCharacter(const std::u16string& str, Character* character) {
  auto it = advancedPrintCharacterCommands_.find(character);
  // An entry whose character is gone (its address taken again) starts over.
  if (it != advancedPrintCharacterCommands_.end() && it->second.who.get() != character) {
    // The cleanup erases the map entry that the iterator points to, so the iterator must be reset
    // before it is used again. The end value also sends control into the block below, which builds
    // a new entry.
    HandleCharacterCleanup(character);
    it = advancedPrintCharacterCommands_.end();
  }
  if (it == advancedPrintCharacterCommands_.end()) {
    advancedPrintCharacters_.emplace_back(character);
    TrackedCharacter& tracked = advancedPrintCharacterCommands_[character];
    // The map is keyed by raw address, which a later character may reuse. The handle is what lets
    // the check above tell the two apart.
    tracked.who = engine::Handle<Character>(character);
    // The callback keeps a raw pointer to this model, so the subscription held in the entry must
    // end before the model does.
    tracked.postDraw = character->OnPostDrawCharacter.SubscribeScoped(
        [this](Character* c, AsciiRenderProcedural& r, int x, int y) {
          HandlePostDrawCharacter(c, r, x, y);
        });
    it = advancedPrintCharacterCommands_.find(character);
  }
  it->second.commands.emplace_back(str, character->headPivotX, character->headPivotY);
}

// Takes x and y as absolute grid cells; the offsets inside the text are added to them later, in
// DrawOne.
void ZidaRaderGameModel::AdvancedPrintInternal(const std::u16string& str, int32_t x, int32_t y) {
  InitRendererRef();
  if (!rendererRef_) {
    ActionMessage(str);
    return;
  }
  queuedPrintCommands_.emplace_back(AdvancedPrintCommand(str, x, y));
}

// A character that leaves the game takes its prints and its subscription with it.
void ZidaRaderGameModel::HandleCharacterCleanup(Character* c) {
  auto it = advancedPrintCharacterCommands_.find(c);
  if (it == advancedPrintCharacterCommands_.end()) return;
  advancedPrintCharacterCommands_.erase(it);
  // Besides the given character, this sweeps out handles whose character has already gone.
  std::erase_if(advancedPrintCharacters_,
                [c](const engine::Handle<Character>& h) { return !h || h.get() == c; });
}

// --- drawing ----------------------------------------------------------------------------------

void ZidaRaderGameModel::DrawOne(AsciiRenderProcedural& r, const std::u16string& s, int64_t x0, int64_t y0) {
  // For "`10,5,#ff0000,Hi" the commas are found at a = 3 and b = 5, so x is "10" and y is "5". The
  // colour code then runs from 6 up to the comma at 13, and the text starts at 14. Searching from
  // index 2 leaves at least one character for x.
  const size_t a = s.find(u',', 2);
  // When the first comma is missing, the search must be skipped: a + 1 would wrap round to 0 and
  // start again from the beginning.
  const size_t b = a == std::u16string::npos ? a : s.find(u',', a + 1);
  // Also refuses a command that ends at its second comma, which makes the read of s[b + 1] below
  // valid.
  if (b == std::u16string::npos || b + 1 == s.size()) {
    ActionMessage(s);
    return;
  }
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  try {
    offsetX = Utils::ParseInt(std::u16string_view(s).substr(1, a - 1));
    offsetY = Utils::ParseInt(std::u16string_view(s).substr(a + 1, b - a - 1));
  } catch (const std::exception&) {
    ActionMessage(s);
    return;
  }
  engine::Color foreground = ColorConstants::white;
  bool rainbow = false;
  float brightness = 1;
  size_t textStart = b + 1;
  if (s[b + 1] == u'#') {
    const size_t g = s.find(u',', b + 1);
    const size_t length = g == std::u16string::npos ? 0 : g - (b + 1);
    // The length counts the '#': "#rain" has 5, "#rain80" and "#ff0000" have 7. Without a closing
    // comma it is 0, and the '#' is treated as the start of the text.
    if (length >= 4 && length <= 8) {
      const std::u16string code = s.substr(b + 1, length);
      if (code.starts_with(u"#rain")) {
        rainbow = true;
        // The two characters after "#rain" are repeated into a grey, "80" into "#808080", and its
        // red channel becomes the brightness. If they do not convert, the brightness stays 1, but
        // the code is still consumed.
        if (code.size() == 7) {
          const std::u16string xx = code.substr(5, 2);
          const engine::Color grey = Utils::ConvertColor(u"#" + xx + xx + xx);
          if (!ColorConstants::Equal(grey, ColorConstants::invalid)) brightness = grey.r;
        }
        textStart = g + 1;
      } else if (const engine::Color c = Utils::ConvertColor(code);
                 !ColorConstants::Equal(c, ColorConstants::invalid)) {
        foreground = c;
        textStart = g + 1;
      }
    }
  }
  // A code that was not recognised has not moved textStart, so it is drawn as part of the text, in
  // white.
  const std::u16string_view text = std::u16string_view(s).substr(textStart);
  if (text.empty()) return;
  const int64_t startColumn = x0 + offsetX;
  int64_t column = startColumn;
  int64_t row = y0 + offsetY;
  const int n = static_cast<int>(std::min<size_t>(text.size(), std::numeric_limits<int>::max()));
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (rainbow) {
      // The index runs over the whole text, line breaks included, so the rainbow carries on from
      // one line to the next.
      const engine::Color c = AsciiString::GetRainbowColor(static_cast<int>(std::min<size_t>(i, n)), n);
      foreground = engine::Color{brightness * c.r, brightness * c.g, brightness * c.b, brightness * c.a};
    }
    // A line ends at a real newline or at a backslash followed by 'n'; the extra step skips the
    // 'n'. A backslash at the very end of the text is drawn as it is.
    if (ch == u'\n' || (ch == u'\\' && i + 1 < text.size() && text[i + 1] == u'n')) {
      if (ch == u'\\') ++i;
      ++row;
      column = startColumn;
      continue;
    }
    // A '#' in the text is a gap: "a#b" leaves the middle cell untouched. Characters off the grid
    // are skipped too, but the column still advances, so text starting at column -2 shows from its
    // third character.
    if (ch != u'#' && OnGrid(r, column, row)) {
      const int glyph = SpecialSymbols::Map(ch);
      if (glyph >= 0) {
        r.SetCell(static_cast<int>(column), static_cast<int>(row), glyph, foreground);
      } else {
        r.SetCell(static_cast<int>(column), static_cast<int>(row), ch, foreground);
      }
    }
    ++column;
  }
}

// Runs from the subscription and from FireOnPostDraw in DrawCharacterEntry. The commands stay in
// the list, so they are drawn again on the next call.
void ZidaRaderGameModel::HandlePostDrawCharacter(Character* c, AsciiRenderProcedural& r, int offsetX,
                                                 int offsetY) {
  if (MasterSwitchOff()) return;
  auto it = advancedPrintCharacterCommands_.find(c);
  if (it == advancedPrintCharacterCommands_.end()) return;
  // Drawing may not change the list, but a copy keeps the walk safe whatever a print does.
  const std::vector<AdvancedPrintCommand> commands = it->second.commands;
  for (const AdvancedPrintCommand& entry : commands) {
    if (entry.command)
      DrawOne(r, *entry.command, int64_t{offsetX} + entry.offsetX, int64_t{offsetY} + entry.offsetY);
  }
}

void ZidaRaderGameModel::HandleBigHeadPostDraw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (MasterSwitchOff()) return;
  for (size_t i = 0; i < advancedPrintBigHeadQueue_.size(); ++i) {
    const AdvancedPrintCommand& entry = advancedPrintBigHeadQueue_[i];
    if (entry.command)
      DrawOne(r, *entry.command, int64_t{offsetX} + entry.offsetX, int64_t{offsetY} + entry.offsetY);
  }
}

// The hero drawn again, shifted, with its attached prints; the clip it leaves is reset.
void ZidaRaderGameModel::DrawCharacterEntry(AsciiRenderProcedural& r, const AdvancedPrintCommand& entry) {
  Character* c = entry.character.get();
  const GameStates* states = States();
  const Level* level = states ? states->level.get() : nullptr;
  if (!c || !level) return;
  const GameCamera& camera = level->gameCamera();
  // World to screen: with a width of 80 and the camera at 100, an offset of 0 lands at 40 - 100 =
  // -60. The first operand is widened so that the whole sum runs in 64 bits before it is pinned.
  const int32_t x = Saturated(int64_t{entry.offsetX} + r.width / 2 - camera.PositionX);
  const int32_t y = Saturated(int64_t{camera.PositionY} + r.height / 2 + entry.offsetY - camera.PositionZ);
  c->Draw(r, x, y);
  c->FireOnPostDraw(r, x, y);
  r.ResetClip();
}

void ZidaRaderGameModel::AdvancedPrintDrawQueue(AsciiRenderProcedural& r) {
  if (MasterSwitchOff()) return;
  for (size_t i = 0; i < queuedPrintCommands_.size(); ++i) {
    // The entry is copied and the size read again each round, because drawing a character fires
    // callbacks; a queue that grew meanwhile could move its elements.
    const ScreenEntry entry = queuedPrintCommands_[i];
    if (const auto* print = std::get_if<AdvancedPrintCommand>(&entry)) {
      // One command type serves two purposes: with text it is a print, without text it is a
      // character to draw.
      if (print->command) {
        DrawOne(r, *print->command, print->offsetX, print->offsetY);
      } else {
        DrawCharacterEntry(r, *print);
      }
    } else {
      BoxDrawing::Draw(r, std::get<BoxDrawing::Command>(entry));
    }
  }
}

void ZidaRaderGameModel::ApplyPostEffect(AsciiRenderProcedural& r) {
  const GameStates* states = States();
  if (!drawWhilePaused) {
    const GameStates::State state = states ? states->CurrentState() : GameStates::State::None;
    if (state != GameStates::State::Playing && state != GameStates::State::PlayPaused) return;
  }
  if (bindToZidarader) {
    const ZidaRaderController* host = ZidaRaderController::singleton();
    if (!host || !host->enabled() || !host->zidaraderEnabledMasterSwitch()) return;
  }
  // Prints and boxes come first, in the order they were queued, and the background fills follow.
  // The queues are not emptied here.
  AdvancedPrintDrawQueue(r);
  const AsciiMouse* mouse = AsciiMouse::singleton;
  const bool pointerShown = mouse && !mouse->IsHidden();
  for (const DrawBackgroundCommand& fill : drawBackgroundQueue_) {
    if (fill.w <= 0 || fill.h <= 0) continue;
    // Clips the rectangle to the grid: x = -2 with w = 5 gives columns 0 to 2. The widened sum
    // keeps a large x plus w from overflowing.
    const int64_t left = std::max<int64_t>(fill.x, 0);
    const int64_t top = std::max<int64_t>(fill.y, 0);
    const int64_t right = std::min<int64_t>(int64_t{fill.x} + fill.w, r.width);
    const int64_t bottom = std::min<int64_t>(int64_t{fill.y} + fill.h, r.height);
    for (int64_t y = top; y < bottom; ++y) {
      for (int64_t x = left; x < right; ++x) {
        if (pointerShown && x == mouse->x && y == mouse->y) continue;
        if (AsciiCellProcedural* cell = r.GetCell(static_cast<int>(x), static_cast<int>(y), false)) {
          cell->SetBackground(fill.color);
        }
      }
    }
  }
}

// --- drawing functions ------------------------------------------------------------------------

Value ZidaRaderGameModel::ClearScreen(Args& /*args*/, Ctx& /*ctx*/) {
  // Builds one command that blanks the grid: for 3 by 2 cells, two runs of three spaces, each
  // ended by a backslash and 'n'. It is built only while the string is empty, from the grid size
  // at that time. Without a renderer it stays empty, so a later call can build it.
  if (clearString_.empty()) {
    InitRendererRef();
    const AsciiRenderProcedural* r = rendererRef_.get();
    if (!r) return Value();
    clearString_ = u"`0,0,#000000,";
    for (int row = 0; row < r->height; ++row) {
      clearString_.append(static_cast<size_t>(std::max(r->width, 0)), u' ');
      clearString_ += u"\\n";
    }
  }
  // Queued like any other print, so it covers what was queued before it and leaves later prints
  // visible.
  Print(clearString_);
  return Value();
}

Value ZidaRaderGameModel::DrawHero(Args& args, Ctx& /*ctx*/) {
  // Anything other than exactly two ints means no shift; it is not an error.
  const bool two = args.size() == 2 && args[0].IsInt() && args[1].IsInt();
  InitRendererRef();
  if (Hero* hero = TheHero()) {
    queuedPrintCommands_.emplace_back(
        AdvancedPrintCommand(hero, two ? args[0].AsInt() : 0, two ? args[1].AsInt() : 0));
  }
  return Value();
}

Value ZidaRaderGameModel::DrawBackground(Args& args, Ctx& /*ctx*/) {
  const size_t n = args.size();
  // With four arguments the fourth is ignored and the fill is a single cell. The reads below rely
  // on Fail not returning.
  if (n < 3 || n > 5 || !IsInt(args, 0) || !IsInt(args, 1) || !IsString(args, 2) ||
      (n == 5 && (!IsInt(args, 3) || !IsInt(args, 4)))) {
    Fail(u"Invalid parameters for Bg function");
  }
  InitRendererRef();
  DrawBackgroundCommand fill;
  fill.x = args[0].AsInt();
  fill.y = args[1].AsInt();
  fill.w = n == 5 ? args[3].AsInt() : 1;
  fill.h = n == 5 ? args[4].AsInt() : 1;
  fill.color = Utils::ConvertColor(args[2].AsString());
  drawBackgroundQueue_.push_back(fill);
  return Value();
}

Value ZidaRaderGameModel::DrawBox(Args& args, Ctx& /*ctx*/) {
  const size_t n = args.size();
  if ((n != 5 && n != 6) || !IsInt(args, 0) || !IsInt(args, 1) || !IsInt(args, 2) || !IsInt(args, 3) ||
      !IsString(args, 4) || (n == 6 && !IsInt(args, 5))) {
    Fail(u"Invalid parameters for DrawBox function");
  }
  InitRendererRef();
  // Boxes share the queue with the prints, so the order of the script's calls decides which lies
  // on top.
  queuedPrintCommands_.emplace_back(
      BoxDrawing::Command(args[0].AsInt(), args[1].AsInt(), args[2].AsInt(), args[3].AsInt(),
                          Utils::ConvertColor(args[4].AsString()), n == 6 ? args[5].AsInt() : 1, false));
  return Value();
}

Value ZidaRaderGameModel::DrawGetSymbol(Args& args, Ctx& /*ctx*/) {
  if (args.size() != 2 || !IsInt(args, 0) || !IsInt(args, 1))
    Fail(u"Invalid parameters for GetSymbol function");
  const GameStates* states = States();
  AsciiRenderProcedural* r = states ? states->asciiRenderer.get() : nullptr;
  const AsciiCellProcedural* cell = r ? r->GetCell(args[0].AsInt(), args[1].AsInt(), false) : nullptr;
  if (!cell) return Value(u" ");
  // Mirrors the two ways DrawOne writes a cell: a stored character is returned directly, otherwise
  // the glyph number is mapped back to a character.
  const char16_t ch =
      cell->unicodeValue != 0 ? cell->unicodeValue : SpecialSymbols::ReverseMap(cell->Value());
  return Value(std::u16string(1, ch));
}

}  // namespace glyphrun
