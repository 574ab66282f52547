// The workstation tab: its state (normal or one of the stone and talent views), and the same
// quest-selected and timer events as the location screen. For now its stations are the talent
// tree, opened by its button (or T) while a talent controller exists, and the goal book (G).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/TemplateFields.h"
#include "render/grid/AsciiObject.h"
#include "ui/ScrollContainer.h"

namespace glyphrun {

namespace Data {
struct Quest;
}
class DialogButton;
class TalentTreeScreen;
class CauldronScreen;
class FissureStoneScreen;
class GemScreen;
class PopUpModalScreen;

class WorkstationScreen : public AsciiObject {
 public:
  enum class State : int32_t {
    Normal = 0,
    Cauldron = 2,
    FissureStone = 3,
    TriskelionStone = 4,
    MoondialStone = 6,
    TalentTree = 7,
    GemScreen = 8
  };
  using QuestPtr = std::shared_ptr<Data::Quest>;

  State currentState = State::Normal;
  // Where the saved position goes until the screen's own list is built.
  engine::Handle<ScrollContainer> scrollContainer;
  std::string talentTreeScreenPrefab;
  engine::Handle<TalentTreeScreen> talentTreeScreen;
  // The sub-screens' templates: the cauldron and the fissure stone are made at creation, the gem
  // screen on first use; the moondial is the save's one instance, made at start-up.
  std::string cauldronScreenPrefab, fissureStoneScreenPrefab, gemScreenPrefab, moondialScreenPrefab;
  engine::Handle<CauldronScreen> cauldronScreen;
  engine::Handle<GemScreen> gemScreen;
  engine::Handle<DialogButton> talentTreeButton;
  // Opens the goal book while there is one.
  engine::Handle<DialogButton> goalBookButton;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  engine::Event<const QuestPtr&> OnQuestSelected;
  engine::Event<const QuestPtr&> OnQuestTimerCompleted;

  // The talent view opens the talent tree (nothing without a talent controller); the others
  // show their sub-screen.
  void SetState(State state);
  // The state a workstation quest's row opens; Normal for any other id.
  [[nodiscard]] static State StateForQuestId(std::u16string_view questId);
  void Activate() { currentState = State::Normal; }
  // Rebuilds the rows after a relic changed; the rows come with the workstation screens.
  void UpdateContents() {}
  [[nodiscard]] bool ShouldDrawMoneyHUD() const;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  [[nodiscard]] PopUpModalScreen* OpenPopUp() const;
  std::string buttonPath_;
  std::string goalBookButtonPath_;
};

}  // namespace glyphrun
