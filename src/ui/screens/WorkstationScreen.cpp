// The workstation tab and its talent view.
#include "ui/screens/WorkstationScreen.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "persistence/progress/TalentTreeController.h"
#include "persistence/screens/TalentTreeScreen.h"
#include "foundation/ColorConstants.h"
#include "ui/DialogButton.h"
#include "ui/GridText.h"
#include "ui/UiFields.h"
#include "ui/screens/GoalBookScreen.h"
#include "ui/screens/workstations/CauldronScreen.h"
#include "ui/screens/workstations/FissureStoneScreen.h"
#include "ui/screens/workstations/GemScreen.h"
#include "ui/screens/workstations/MoondialScreen.h"

namespace glyphrun {

// Shows either the tab's own title and buttons or one sub-screen, with currentState deciding which
// gets tics and drawing. ReadFields must run before Awake, which uses its prefab names and paths
// to make some sub-screens, while SetState makes others on first use. A state whose sub-screen
// cannot be had falls back to Normal. Sub-screens do not report their closing: UpdateTic looks for
// their Disabled state after ticking them and then returns the tab to Normal.
void WorkstationScreen::ReadFields(const engine::TemplateFields& f) {
  Width = f.Int("Width", Width);  // the room the tab bar centres it in
  talentTreeScreenPrefab =
      engine::Utf16ToUtf8(f.String("talentTreeScreenPrefab", engine::Utf8ToUtf16(talentTreeScreenPrefab)));
  auto path = [&f](const char* key, const std::string& fallback) {
    return engine::Utf16ToUtf8(f.String(key, engine::Utf8ToUtf16(fallback)));
  };
  cauldronScreenPrefab = path("cauldronScreenPrefab", cauldronScreenPrefab);
  fissureStoneScreenPrefab = path("fissureStoneScreenPrefab", fissureStoneScreenPrefab);
  gemScreenPrefab = path("gemScreenPrefab", gemScreenPrefab);
  moondialScreenPrefab = path("moondialScreenPrefab", moondialScreenPrefab);
  buttonPath_ = ReadPathField(f, "talentTreeButton");
  goalBookButtonPath_ = ReadPathField(f, "goalBookButton");
}

namespace {

// An empty prefab name, a failed instantiation and a missing component all give an empty handle,
// so callers need just one test.
template <class T>
engine::Handle<T> MakeSubScreen(const std::string& prefab, engine::Transform* parent) {
  if (prefab.empty()) return {};
  engine::GameObject* object = engine::Templates::Instantiate(prefab, parent);
  return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

}  // namespace

// Ids must match a table entry exactly. For example, "mutate" gives MoondialStone, and an id with
// extra characters gives Normal.
WorkstationScreen::State WorkstationScreen::StateForQuestId(std::u16string_view questId) {
  static constexpr std::pair<std::u16string_view, State> TABLE[] = {
      {u"brew_potion", State::Cauldron},         {u"break_apart_items", State::FissureStone},
      {u"fuse_enchantments", State::TriskelionStone}, {u"mutate", State::MoondialStone},
      {u"talent_tree", State::TalentTree},       {u"adorn", State::GemScreen}};
  for (const auto& [id, state] : TABLE)
    if (id == questId) return state;
  return State::Normal;
}

void WorkstationScreen::Awake() {
  scrollContainer = ScrollContainer::AddChildTo(gameObject());
  if (!cauldronScreen) cauldronScreen = MakeSubScreen<CauldronScreen>(cauldronScreenPrefab, &transform());
  // The returned handles of these two are dropped, because the rest of the class reaches them
  // through singleton(). An instance that already exists is used instead of making a second.
  if (!FissureStoneScreen::singleton()) (void)MakeSubScreen<FissureStoneScreen>(fissureStoneScreenPrefab, &transform());
  if (!MoondialScreen::singleton()) (void)MakeSubScreen<MoondialScreen>(moondialScreenPrefab, &transform());
  if (!talentTreeButton)
    talentTreeButton = ResolveChild<DialogButton>(*this, "talentTreeButton", buttonPath_);
  if (DialogButton* button = talentTreeButton.get())
    button->OnPressed.Subscribe(this, [this](DialogButton*) { SetState(State::TalentTree); });
  if (!goalBookButton)
    goalBookButton = ResolveChild<DialogButton>(*this, "goalBookButton", goalBookButtonPath_);
  // The goal book opens outside this class's states, so currentState stays as it is when the
  // button is pressed.
  if (DialogButton* button = goalBookButton.get())
    button->OnPressed.Subscribe(this, [](DialogButton*) { GoalBookScreen::ScheduleShowCover(); });
}

void WorkstationScreen::SetState(State state) {
  // The state is taken first and put back to Normal in the branches below when the screen is
  // missing, so the tab does not wait on a screen that cannot open.
  currentState = state;
  switch (state) {
    case State::Cauldron:
      if (CauldronScreen* c = cauldronScreen.get()) c->Show(); else currentState = State::Normal;
      return;
    case State::FissureStone:
      if (FissureStoneScreen* f = FissureStoneScreen::singleton()) f->Show(); else currentState = State::Normal;
      return;
    case State::MoondialStone:
      if (MoondialScreen* m = MoondialScreen::singleton()) m->Show(); else currentState = State::Normal;
      return;
    case State::GemScreen:
      // An empty handle after a failed creation means the next opening tries again.
      if (!gemScreen) gemScreen = MakeSubScreen<GemScreen>(gemScreenPrefab, &transform());
      if (GemScreen* g = gemScreen.get()) g->Show(); else currentState = State::Normal;
      return;
    case State::TalentTree:
      break;
    case State::Normal:
    case State::TriskelionStone:
      return;
    default:
      // Stations still to come open nothing yet.
      currentState = State::Normal;
      return;
  }
  // Needing the controller here means no tree is made before there is one. Once made, the tree is
  // kept and shown again on later openings.
  if (!talentTreeScreen && TalentTreeControllerBase::singleton() && !talentTreeScreenPrefab.empty()) {
    engine::GameObject* object = engine::Templates::Instantiate(talentTreeScreenPrefab, &transform());
    talentTreeScreen =
        engine::Handle<TalentTreeScreen>(object ? object->GetComponent<TalentTreeScreen>() : nullptr);
  }
  // The controller is tested again because a tree from an earlier opening skips the block above.
  if (TalentTreeScreen* tree = talentTreeScreen.get(); tree && TalentTreeControllerBase::singleton()) {
    tree->Show();
  } else {
    currentState = State::Normal;
  }
}

bool WorkstationScreen::ShouldDrawMoneyHUD() const {
  const TalentTreeScreen* tree = talentTreeScreen.get();
  // Only an open talent tree can turn the money display off; in every other state, or with no
  // tree, the answer is true.
  return currentState != State::TalentTree || !tree || tree->ShouldDrawMoneyHUD();
}

int32_t WorkstationScreen::GetStateNumericRepresentation() const {
  // The state fills the hundreds and the open sub-screen adds its own number: the gem screen, 8,
  // with an inner value of 3 gives 803. Values stay distinct only while the inner number is below
  // 100.
  int32_t value = static_cast<int32_t>(currentState) * 100;
  switch (currentState) {
    case State::Cauldron:
      if (const CauldronScreen* c = cauldronScreen.get()) value += c->GetStateNumericRepresentation();
      break;
    case State::FissureStone:
      if (const FissureStoneScreen* f = FissureStoneScreen::singleton()) value += f->GetStateNumericRepresentation();
      break;
    case State::MoondialStone:
      if (const MoondialScreen* m = MoondialScreen::singleton()) value += m->GetStateNumericRepresentation();
      break;
    case State::GemScreen:
      if (const GemScreen* g = gemScreen.get()) value += g->GetStateNumericRepresentation();
      break;
    default:
      break;
  }
  if (const TalentTreeScreen* tree = talentTreeScreen.get(); tree && currentState == State::TalentTree)
    value += tree->GetStateNumericRepresentation();
  return value;
}

void WorkstationScreen::UpdateTic() {
  // Only the open sub-screen tics; the list takes over after the first tic it is closed.
  switch (currentState) {
    case State::Cauldron: {
      CauldronScreen* c = cauldronScreen.get();
      if (c) c->UpdateTic();
      // Tested after the sub-screen's tic, so one that closes during it frees the tab at once. The
      // return still holds the tab's own buttons back until the next tic.
      if (!c || c->currentState() == CauldronScreen::State::Disabled) currentState = State::Normal;
      return;
    }
    case State::FissureStone:
    case State::MoondialStone:
    case State::GemScreen: {
      PopUpModalScreen* p = OpenPopUp();
      if (p) p->UpdateTic();
      if (!p || p->currentState == PopUpModalScreen::State::Disabled) currentState = State::Normal;
      return;
    }
    default:
      break;
  }
  if (currentState == State::TalentTree) {
    TalentTreeScreen* tree = talentTreeScreen.get();
    if (tree) tree->UpdateTic();
    if (!tree || tree->CurrentState() == DialogNineSlice::State::Disabled) currentState = State::Normal;
    return;
  }
  if (currentState == State::Normal) {
    // Draw tests the same conditions, so a button that is not drawn there gets no tics either.
    if (DialogButton* button = talentTreeButton.get(); button && TalentTreeControllerBase::singleton())
      button->UpdateTic();
    if (DialogButton* button = goalBookButton.get(); button && GoalBookScreen::singleton())
      button->UpdateTic();
  }
}

void WorkstationScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == State::TalentTree) {
    // Full screen: the tree covers the tab and everything drawn before it.
    if (TalentTreeScreen* tree = talentTreeScreen.get()) tree->Draw(r, 0, 0);
    return;
  }
  // Drawn before the cauldron and the pop-ups, which therefore go over it.
  GridText::Write(r, offsetX + 2, offsetY, u"Workstation", ColorConstants::white);
  if (currentState == State::Cauldron) {
    // The sub-screens are placed by the middle of the grid and ignore the tab's offset: at width
    // 80 that is column 40.
    if (CauldronScreen* c = cauldronScreen.get()) c->Draw(r, r.width / 2, 1);
    return;
  }
  if (PopUpModalScreen* p = OpenPopUp()) {
    p->Draw(r, r.width / 2, 0);
    return;
  }
  if (DialogButton* button = talentTreeButton.get(); button && TalentTreeControllerBase::singleton())
    button->Draw(r, offsetX, offsetY);
  if (DialogButton* button = goalBookButton.get(); button && GoalBookScreen::singleton())
    button->Draw(r, offsetX, offsetY);
}

// UpdateTic and Draw both find the open pop-up here. A new pop-up state needs a case here as well
// as in UpdateTic's switch. The cauldron and the talent tree have branches of their own and give
// null.
PopUpModalScreen* WorkstationScreen::OpenPopUp() const {
  switch (currentState) {
    case State::FissureStone: return FissureStoneScreen::singleton();
    case State::MoondialStone: return MoondialScreen::singleton();
    case State::GemScreen: return gemScreen.get();
    default: return nullptr;
  }
}

}  // namespace glyphrun
