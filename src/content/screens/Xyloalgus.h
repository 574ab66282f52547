// The valley's talking boss. Looked at through the sight stone while it is near, it speaks two
// lines and cannot be hurt while it talks; with the Ouroboros stone held it can speak a last line
// as it dies. Hatchet hits hurt it more. Its speech bubble holds the hero's auto-play.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class NPCDialogBubble;

class Xyloalgus : public Enemy {
 public:
  enum class XyloState : int32_t { Waiting = 0, Talking1 = 1, Talking2 = 2, DeathTalk = 3, Done = 4 };

  static constexpr std::u16string_view LINE_1 = u"Puny things should not be moving about.";
  static constexpr std::u16string_view LINE_2 = u"I, Xyloalgia, will rebind you to the ground.";
  static constexpr std::u16string_view DEATH_LINE = u"tid_xyloalgus_death";
  // The sight stone's look counts only this near, and only at these star levels.
  static constexpr int32_t TALK_DISTANCE = 40;
  static constexpr int32_t MAX_TALK_LEVEL = 5;
  static constexpr int32_t HATCHET_BONUS = 3;
  static constexpr int32_t DEATH_TALK_HIDE_TICS = 120;

  // ---- Set on the template.
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  bool includeDeathMessage = false;
  int32_t dialogPosOffsetX = -12;
  int32_t dialogPosOffsetY = -5;

  // ---- Live.
  engine::Handle<NPCDialogBubble> dialogBubble;
  XyloState xyloState = XyloState::Waiting;
  int32_t xyloStateElapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetXyloState(XyloState newState);
  [[nodiscard]] bool Talking() const {
    return xyloState == XyloState::Talking1 || xyloState == XyloState::Talking2 ||
           xyloState == XyloState::DeathTalk;
  }

 private:
  void SetupDialog(std::u16string_view message);
  void StopHeroAI();
  static void RestoreHeroAI();
  // Whether the player has just come back to play from the sight stone's look at a foe.
  [[nodiscard]] static bool JustLookedThroughSightstone();
  void HandleDialogButtonDone();
  void HandleCharacterDied(Character* character);
  void HandleCharacterGoingToTakeDamage(Character* character, Damage& damage);

  engine::ScopedSubscription doneSub_;
  engine::Subscription died_;
  engine::Subscription damage_;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::Xyloalgus::XyloState> {
  using E = glyphrun::Xyloalgus::XyloState;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Waiting, u"Waiting"},
                                                                  {E::Talking1, u"Talking1"},
                                                                  {E::Talking2, u"Talking2"},
                                                                  {E::DeathTalk, u"DeathTalk"},
                                                                  {E::Done, u"Done"}};
};
