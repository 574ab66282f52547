// The workstation tab: the location list's screen over the workstation quests. A row opens its
// station as a sub-screen; only the sub-screen tics while it is open, and the list comes back
// after the first tic in which the sub-screen reports itself closed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/TemplateFields.h"
#include "render/grid/AsciiString.h"
#include "ui/screens/QuestScreen.h"

namespace glyphrun {

class AnvilScreen;
class CauldronScreen;
class DialogButton;
class GemScreen;
class PopUpModalScreen;
class TalentTreeScreen;

class WorkstationScreen : public QuestScreen {
 public:
  enum class State : int32_t {
    Normal = 0,
    Anvil = 1,
    Cauldron = 2,
    FissureStone = 3,
    TriskelionStone = 4,
    ZidaRader = 5,
    MoondialStone = 6,
    TalentTree = 7,
    GemScreen = 8
  };
  // The quest id of the row that opens a state, or none.
  [[nodiscard]] static std::optional<State> StateForQuestId(std::u16string_view id);

  // ---- Set on the template.
  std::string anvilScreenPrefab, talentTreeScreenPrefab;
  // The cauldron and the fissure stone are made at creation, the gem screen on first use; the
  // moondial is the save's one instance, made at start-up.
  std::string cauldronScreenPrefab, fissureStoneScreenPrefab, triskelionScreenPrefab, gemScreenPrefab, moondialScreenPrefab;
  AsciiString emptyWorkstationMessage;
  engine::Handle<DialogButton> talentTreeButton;

  // A station whose screen lives on a higher floor (the script editor) is reached through
  // these, filled at start-up by the state machine.
  struct SubScreen {
    std::function<void()> show;
    std::function<void()> updateTic;
    std::function<int32_t()> stateNumber;
    std::function<void(AsciiRenderProcedural&, int, int)> draw;
  };
  SubScreen editorScreen;

  // ---- Runtime.
  engine::Handle<AnvilScreen> anvilScreen;
  engine::Handle<CauldronScreen> cauldronScreen;
  engine::Handle<GemScreen> gemScreen;
  engine::Handle<TalentTreeScreen> talentTreeScreen;
  State currentState = State::Normal;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  std::vector<QuestPtr> GetDataList() override;
  // Above the talent tree's button while it shows, which a long list ran under.
  [[nodiscard]] int ListEnd(int gridHeight) const override;
  void HandleOnRowPressed(DialogButton* button) override;
  void SetState(State state);
  void ShowFissureScreen() { SetState(State::FissureStone); }
  void Activate() override;
  [[nodiscard]] bool ShouldDrawMoneyHUD() const;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  // The open sub-screen's own state number.
  [[nodiscard]] int32_t SubScreenState() const;
  // Whether the open sub-screen has closed itself.
  [[nodiscard]] bool SubScreenClosed() const;
  // The open station that is a pop-up (fissure stone, moondial, gems), or none.
  [[nodiscard]] PopUpModalScreen* OpenPopUp() const;
  void ShowTalentTree();
  std::string buttonPath_;
};

}  // namespace glyphrun
