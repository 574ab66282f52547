// The mine's slave master: a foe that shouts one line at the hero as the hero comes near, holding
// the hero's auto-play until its bubble closes. Its death is what the mine's slaves cheer.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class NPCDialogBubble;

class FirstSlaveMasterEnemy : public Enemy {
 public:
  enum class NpcState : int32_t { Waiting = 0, GetBackToWork = 1, Done = 2 };

  static constexpr std::u16string_view LINE = u"What are you doing? Get back to work!";

  // ---- Set on the template.
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  int32_t heroApproachOffsetX = -5;
  int32_t bubbleOffsetX = -12;
  int32_t bubbleOffsetY = 3;

  // ---- Live.
  engine::Handle<NPCDialogBubble> dialogBubble;
  NpcState currentNpcState = NpcState::Waiting;

  using Enemy::SetState;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetState(NpcState newState);

 private:
  void SetupDialog(std::u16string_view message);
  void HandleDialogDone();

  engine::ScopedSubscription doneSub_;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::FirstSlaveMasterEnemy::NpcState> {
  using E = glyphrun::FirstSlaveMasterEnemy::NpcState;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Waiting, u"Waiting"}, {E::GetBackToWork, u"GetBackToWork"}, {E::Done, u"Done"}};
};
