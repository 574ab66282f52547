// The workstation list and the stations it opens.
#include "ui/screens/workstations/WorkstationScreen.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/quests/QuestController.h"
#include "foundation/records/Quest.h"
#include "persistence/progress/TalentTreeController.h"
#include "persistence/screens/TalentTreeScreen.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"
#include "ui/screens/QuestRow.h"
#include "ui/screens/workstations/AnvilScreen.h"
#include "ui/screens/workstations/CauldronScreen.h"
#include "ui/screens/workstations/FissureStoneScreen.h"
#include "ui/screens/workstations/GemScreen.h"
#include "ui/screens/workstations/MoondialScreen.h"
#include "ui/screens/workstations/TriskelionScreen.h"

namespace glyphrun {

namespace {

// Maps a pressed workstation row to its station and runs that station until it closes. The row's
// quest id is looked up in this table, and SetState shows the matching screen or drops back to
// Normal when there is none. UpdateTic then drives the open screen, and SubScreenClosed decides
// when to return to the list. Pop-up stations are found through OpenPopUp, which depends on
// currentState, so that must be set before it is called. The other stations count as closed when
// their state number is 0.
constexpr std::array<std::pair<std::u16string_view, WorkstationScreen::State>, 8> ROW_IDS = {{
    {u"anvil", WorkstationScreen::State::Anvil},
    {u"brew_potion", WorkstationScreen::State::Cauldron},
    {u"break_apart_items", WorkstationScreen::State::FissureStone},
    {u"fuse_enchantments", WorkstationScreen::State::TriskelionStone},
    {u"automate", WorkstationScreen::State::ZidaRader},
    {u"mutate", WorkstationScreen::State::MoondialStone},
    {u"talent_tree", WorkstationScreen::State::TalentTree},
    {u"adorn", WorkstationScreen::State::GemScreen},
}};

}  // namespace

namespace {

// An empty prefab name gives an empty handle without a log entry, since that station is simply not
// configured. A name that yields no component of type T is logged and also gives an empty handle,
// so callers need only the one null test.
template <class T>
engine::Handle<T> MakeSubScreen(const std::string& prefab, engine::Transform* parent) {
  if (prefab.empty()) return {};
  engine::GameObject* object = engine::Templates::Instantiate(prefab, parent);
  T* screen = object ? object->GetComponent<T>() : nullptr;
  if (!screen) Utils::LogError("WorkstationScreen: " + prefab + " gives no screen of its kind");
  return engine::Handle<T>(screen);
}

}  // namespace

// Compares whole ids, case included. An id outside the table gives nullopt, which
// HandleOnRowPressed takes as a sign to treat the row like an ordinary quest row.
std::optional<WorkstationScreen::State> WorkstationScreen::StateForQuestId(std::u16string_view id) {
  for (const auto& [rowId, state] : ROW_IDS) {
    if (rowId == id) return state;
  }
  return std::nullopt;
}

void WorkstationScreen::ReadFields(const engine::TemplateFields& f) {
  QuestScreen::ReadFields(f);
  anvilScreenPrefab = engine::Utf16ToUtf8(f.String("anvilScreenPrefab"));
  talentTreeScreenPrefab = engine::Utf16ToUtf8(f.String("talentTreeScreenPrefab"));
  cauldronScreenPrefab = engine::Utf16ToUtf8(f.String("cauldronScreenPrefab"));
  fissureStoneScreenPrefab = engine::Utf16ToUtf8(f.String("fissureStoneScreenPrefab"));
  triskelionScreenPrefab = engine::Utf16ToUtf8(f.String("triskelionScreenPrefab"));
  gemScreenPrefab = engine::Utf16ToUtf8(f.String("gemScreenPrefab"));
  moondialScreenPrefab = engine::Utf16ToUtf8(f.String("moondialScreenPrefab"));
  ReadStringField(f, "emptyWorkstationMessage", emptyWorkstationMessage);
  // Only the path is kept here; Awake resolves it to the button.
  buttonPath_ = ReadPathField(f, "talentTreeButton");
}

void WorkstationScreen::Awake() {
  QuestScreen::Awake();
  talentTreeButton = ResolveChild<DialogButton>(*this, "talentTreeButton", buttonPath_);
  // Goes to ShowTalentTree directly. That method sets currentState itself, so the result is the
  // same as opening the tree from its row through SetState.
  if (DialogButton* button = talentTreeButton.get())
    button->OnPressed.Subscribe(this, [this](DialogButton*) { ShowTalentTree(); });
  if (!anvilScreenPrefab.empty()) {
    engine::GameObject* object = engine::Templates::Instantiate(anvilScreenPrefab, &transform());
    anvilScreen = engine::Handle<AnvilScreen>(object ? object->GetComponent<AnvilScreen>() : nullptr);
    if (!anvilScreen) Utils::LogError("WorkstationScreen: anvilScreenPrefab gives no AnvilScreen");
  }
  cauldronScreen = MakeSubScreen<CauldronScreen>(cauldronScreenPrefab, &transform());
  // The returned handle is dropped on purpose: this screen and the two below are reached later
  // through their singleton(). The test before each keeps a second instance from being made when
  // one already exists.
  if (!FissureStoneScreen::singleton()) (void)MakeSubScreen<FissureStoneScreen>(fissureStoneScreenPrefab, &transform());
  if (!MoondialScreen::singleton()) (void)MakeSubScreen<MoondialScreen>(moondialScreenPrefab, &transform());
  if (!TriskelionScreen::singleton()) (void)MakeSubScreen<TriskelionScreen>(triskelionScreenPrefab, &transform());
}

std::vector<QuestScreen::QuestPtr> WorkstationScreen::GetDataList() {
  const QuestController* quests = QuestController::singleton();
  // Without a quest controller the list is empty, not an error.
  return quests ? quests->AvailableWorkstationQuests() : std::vector<QuestPtr>{};
}

void WorkstationScreen::HandleOnRowPressed(DialogButton* button) {
  // The cast gives null for a null button or one that is not a quest row, and the steps below
  // carry that null through to the fallback.
  auto* row = dynamic_cast<QuestRow*>(button);
  const QuestPtr quest = row ? row->data : nullptr;
  const std::optional<State> state = quest ? StateForQuestId(quest->id.value_or(u"")) : std::nullopt;
  // The base class handles three cases: a button that is no quest row, a row in another mode than
  // Normal, and a quest whose id opens no station.
  if (!row || row->mode() != QuestRow::Mode::Normal || !state) {
    QuestScreen::HandleOnRowPressed(button);
    return;
  }
  // Marked before UpdateContents below, so that the row's refresh can already take the mark into
  // account.
  if (QuestController* quests = QuestController::singleton()) quests->MarkAsPlayed(quest->id.value_or(u""));
  if (SfxController* sounds = SfxController::singleton()) sounds->Play(u"confirm");
  if (row) row->UpdateContents();
  SetState(*state);
}

void WorkstationScreen::ShowTalentTree() {
  // Created on first use and only while a talent controller exists. If creation fails the handle
  // stays empty, so the next press tries again.
  if (!talentTreeScreen && TalentTreeControllerBase::singleton() && !talentTreeScreenPrefab.empty()) {
    engine::GameObject* object = engine::Templates::Instantiate(talentTreeScreenPrefab, &transform());
    talentTreeScreen = engine::Handle<TalentTreeScreen>(object ? object->GetComponent<TalentTreeScreen>() : nullptr);
  }
  if (TalentTreeScreen* tree = talentTreeScreen.get(); tree && TalentTreeControllerBase::singleton()) {
    tree->Show();
    currentState = State::TalentTree;
  } else {
    // With no tree or no controller the list stays in charge; leaving TalentTree set would make
    // Draw skip the list and show nothing in its place.
    currentState = State::Normal;
  }
}

void WorkstationScreen::SetState(State state) {
  // Set first because OpenPopUp below chooses its screen from currentState. Each station that
  // turns out to be missing puts it back to Normal, so the tab does not stay in a state with
  // nothing to tic.
  currentState = state;
  switch (state) {
    case State::Anvil:
      if (AnvilScreen* anvil = anvilScreen.get()) {
        anvil->Show();
      } else {
        currentState = State::Normal;
      }
      break;
    case State::ZidaRader:
      // Calling an empty std::function throws, so the hook is tested before use here and in the
      // other places that call one.
      if (editorScreen.show) {
        editorScreen.show();
      } else {
        currentState = State::Normal;
      }
      break;
    case State::TalentTree:
      // No fallback is needed in this case, since ShowTalentTree picks TalentTree or Normal
      // itself.
      ShowTalentTree();
      break;
    case State::Cauldron:
      if (CauldronScreen* cauldron = cauldronScreen.get()) {
        cauldron->Show();
      } else {
        currentState = State::Normal;
      }
      break;
    case State::GemScreen:
      // Must come before the shared pop-up code, because OpenPopUp only returns gemScreen and does
      // not create it.
      if (!gemScreen) gemScreen = MakeSubScreen<GemScreen>(gemScreenPrefab, &transform());
      [[fallthrough]];
    case State::FissureStone:
    case State::MoondialStone:
    case State::TriskelionStone:
      if (PopUpModalScreen* popUp = OpenPopUp()) {
        popUp->Show();
      } else {
        currentState = State::Normal;
      }
      break;
    case State::Normal:
      break;
  }
}

void WorkstationScreen::Activate() {
  // The base runs first; then the tab starts from its list, whichever station was set when it was
  // left.
  QuestScreen::Activate();
  currentState = State::Normal;
}

// A missing screen counts as 0. For the stations that SubScreenClosed judges by number, that means
// closed, so a screen that has gone away leads back to the list.
int32_t WorkstationScreen::SubScreenState() const {
  switch (currentState) {
    case State::Anvil:
      return anvilScreen ? anvilScreen->GetStateNumericRepresentation() : 0;
    case State::TriskelionStone:
      if (const TriskelionScreen* t = TriskelionScreen::singleton()) return t->GetStateNumericRepresentation();
      return 0;
    case State::ZidaRader:
      return editorScreen.stateNumber ? editorScreen.stateNumber() : 0;
    case State::TalentTree: {
      const TalentTreeScreen* tree = talentTreeScreen.get();
      // This is the tree's plain state, used to tell whether it has closed.
      // GetStateNumericRepresentation asks the tree for its own numeric form instead.
      return tree ? static_cast<int32_t>(tree->CurrentState()) : 0;
    }
    case State::Cauldron:
      return cauldronScreen ? cauldronScreen->GetStateNumericRepresentation() : 0;
    case State::FissureStone:
      if (const FissureStoneScreen* f = FissureStoneScreen::singleton()) return f->GetStateNumericRepresentation();
      return 0;
    case State::MoondialStone:
      if (const MoondialScreen* m = MoondialScreen::singleton()) return m->GetStateNumericRepresentation();
      return 0;
    case State::GemScreen:
      return gemScreen ? gemScreen->GetStateNumericRepresentation() : 0;
    default:
      return 0;
  }
}

bool WorkstationScreen::SubScreenClosed() const {
  // The pop-ups' own state numbers start at 0 while they are open; their frame tells.
  if (currentState == State::FissureStone || currentState == State::MoondialStone || currentState == State::GemScreen ||
      currentState == State::TriskelionStone) {
    const PopUpModalScreen* popUp = OpenPopUp();
    // A pop-up that no longer exists is treated as closed, so the tab cannot wait on it forever.
    return !popUp || popUp->currentState == PopUpModalScreen::State::Disabled;
  }
  // In Normal this would also be true, but UpdateTic returns before asking in that state.
  return SubScreenState() == 0;
}

// Gives null for Normal and for the stations that are not pop-ups, so the default branches in
// UpdateTic and Draw do nothing for them.
PopUpModalScreen* WorkstationScreen::OpenPopUp() const {
  switch (currentState) {
    case State::FissureStone:
      return FissureStoneScreen::singleton();
    case State::MoondialStone:
      return MoondialScreen::singleton();
    case State::GemScreen:
      return gemScreen.get();
    case State::TriskelionStone:
      return TriskelionScreen::singleton();
    default:
      return nullptr;
  }
}

bool WorkstationScreen::ShouldDrawMoneyHUD() const {
  if (currentState == State::TalentTree) {
    const TalentTreeScreen* tree = talentTreeScreen.get();
    // An open tree decides for itself; while there is no tree the money stays visible. Of the
    // other states, only ZidaRader hides it.
    return !tree || tree->ShouldDrawMoneyHUD();
  }
  return currentState != State::ZidaRader;
}

int32_t WorkstationScreen::GetStateNumericRepresentation() const {
  // The station fills the hundreds and its sub-state the rest: Cauldron (2) in sub-state 3 gives
  // 203. The parts stay separable only while a sub-state is below 100. Normal and ZidaRader add
  // nothing, so they read 0 and 500.
  int32_t value = static_cast<int32_t>(currentState) * 100;
  switch (currentState) {
    case State::Normal:
    case State::ZidaRader:
      break;
    case State::TalentTree:
      if (const TalentTreeScreen* tree = talentTreeScreen.get()) value += tree->GetStateNumericRepresentation();
      break;
    default:
      value += SubScreenState();
      break;
  }
  return value;
}

int WorkstationScreen::ListEnd(int gridHeight) const {
  const DialogButton* button = talentTreeButton.get();
  // Without a talent controller the button is neither drawn nor ticked, so the list may use the
  // full height.
  if (!button || !TalentTreeControllerBase::singleton()) return gridHeight;
  // With a grid 40 high and the button at row 35, the list ends at 35; a button placed below the
  // grid leaves the end at 40.
  return std::min(gridHeight, button->PositionY);
}

void WorkstationScreen::UpdateTic() {
  if (currentState == State::Normal) {
    QuestScreen::UpdateTic();
    if (DialogButton* button = talentTreeButton.get(); button && TalentTreeControllerBase::singleton())
      button->UpdateTic();
    // Leaves before the closed test at the end, so a station opened during the list's tic gets a
    // tic of its own before it is asked whether it has closed.
    return;
  }
  switch (currentState) {
    case State::Anvil:
      if (AnvilScreen* anvil = anvilScreen.get()) anvil->UpdateTic();
      break;
    case State::ZidaRader:
      if (editorScreen.updateTic) editorScreen.updateTic();
      break;
    case State::TalentTree:
      if (TalentTreeScreen* tree = talentTreeScreen.get()) tree->UpdateTic();
      break;
    case State::Cauldron:
      if (CauldronScreen* cauldron = cauldronScreen.get()) cauldron->UpdateTic();
      break;
    default:
      if (PopUpModalScreen* popUp = OpenPopUp()) popUp->UpdateTic();
      break;
  }
  // Tested after the station's tic, so one that closes itself during that tic hands back to the
  // list at once and the list tics again from the next one.
  if (SubScreenClosed()) SetState(State::Normal);
}

void WorkstationScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == State::TalentTree) {
    // Full screen: the tree covers the tab and everything drawn before it.
    if (TalentTreeScreen* tree = talentTreeScreen.get()) tree->Draw(r, 0, 0);
    return;
  }
  // The list is drawn first, so that an open station lies on top of it.
  QuestScreen::Draw(r, offsetX, offsetY);
  if (rows.empty()) emptyWorkstationMessage.Draw(r, offsetX, offsetY);
  if (currentState == State::Normal) {
    if (DialogButton* button = talentTreeButton.get(); button && TalentTreeControllerBase::singleton())
      button->Draw(r, offsetX, offsetY);
  }
  switch (currentState) {
    case State::Anvil:
      // Stations are placed from the grid, not from the tab's offsets: the integer half of the
      // width (23 for 46 or 47), with the anvil and the cauldron one row lower than the rest.
      if (AnvilScreen* anvil = anvilScreen.get()) anvil->Draw(r, r.width / 2, 1);
      break;
    case State::ZidaRader:
      if (editorScreen.draw) editorScreen.draw(r, r.width / 2, 0);
      break;
    case State::Cauldron:
      if (CauldronScreen* cauldron = cauldronScreen.get()) cauldron->Draw(r, r.width / 2, 1);
      break;
    default:
      if (PopUpModalScreen* popUp = OpenPopUp()) popUp->Draw(r, r.width / 2, 0);
      break;
  }
}

}  // namespace glyphrun
