// The typewriter speech bubble every story character speaks through: the frame grows in, the
// message types one letter a tic, waits for the player (or its auto-hide time), shrinks out and
// reports Done. A short tail of glyphs points from the frame at the speaker's mouth. Each owner
// makes its own bubble from "UI/NPCDialogBubble", ticks it and draws it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/Event.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "script/expose/RuneweaveMembers.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class NPCDialogBubble : public DialogNineSlice, public IRuneweaveBindable {
 public:
  enum class NPCDialogState : int32_t { In = 0, WritingMessage = 1, WaitingForSkip = 2, Out = 3, Done = 4 };

  static constexpr const char* TEMPLATE_PATH = "UI/NPCDialogBubble";
  // A tap or key that changed the game state less than this many tics ago skips nothing.
  static constexpr int32_t SKIP_GUARD_TICS = 6;

  // Master switch, for player scripts: off, bubbles draw nothing and close themselves.
  static inline bool dialogEnabled = true;

  AsciiString messageLabel;
  // Wraps the message and strips its colour mark-up; used for layout, never drawn.
  AsciiMultiColorTextBox textBox;
  int preferredWidth = 20;
  int textPadding = 2;
  std::u16string userTapSfx;
  bool playerCanSkip = true;
  bool playerCanClose = true;
  // Tics after Show after which a fully typed bubble closes itself; 0 or less: never.
  int32_t autoHideTime = -1;
  engine::Event<> OnDone;
  engine::Event<> OnTextDisplayed;
  int32_t _stateElapsedTics = 0;
  int _sourceX = 0;
  int _sourceY = 0;
  int totalLetters = 0;
  // Letters typed so far, counting up to totalLetters.
  int lettersRemaining = 0;

  NPCDialogBubble();

  void ReadFields(const engine::TemplateFields& fields) override;

  [[nodiscard]] NPCDialogState npcDialogState() const { return npcDialogState_; }
  [[nodiscard]] int lineCount() const { return lineCount_; }

  void SetNPCMouthPosition(int screenX, int screenY) {
    _sourceX = screenX;
    _sourceY = screenY;
  }
  void SetMessage(const std::u16string& message);
  void Show() override;
  void Hide() override;
  void SkipToWaiting();
  void TryToSkip();
  void ClearDone() { OnDone.Clear(); }

  void UpdateTic() override;
  // The skip keys, once a frame.
  void Update() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // Drawn at (x, y) once the level has drawn its characters and foreground: a foe that talks
  // draws among the characters, and the hero walked up to it must not cover its line.
  void DrawOverLevel(int x, int y);

  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 private:
  // The bubble's state as the frame's state now stands.
  void FollowFrame();
  void TypeToTheEnd();
  void DrawText(AsciiRenderProcedural& r, int left, int top);
  void DrawTail(AsciiRenderProcedural& r, int left, int top) const;

  Runeweave::Value SetOffsetFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value CloseFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value GetPlayerCanClose();
  void SetPlayerCanClose(const Runeweave::Value& v);
  Runeweave::Value GetDuration();
  void SetDuration(const Runeweave::Value& v);

  NPCDialogState npcDialogState_ = NPCDialogState::Done;
  int lineCount_ = 0;
  std::optional<std::pair<int, int>> overLevelAt_;
  bool drawsOverLevel_ = false;
};

}  // namespace glyphrun
