// The fair's set-up, its three areas, the travel between them and the area's buttons, its tic
// and what it draws over the level.
#include "content/faire/screens/RuzavadorizFaireLogic.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "content/faire/screens/FairePlazaPedestrian.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/screens/AbilityActivationHUD.h"

namespace glyphrun {

namespace {

using PanelState = DialogNineSlice::State;

// The areas are one screen each, centred on x 0: the camera holds there whatever the hero does.
void HoldCamera(Level* run) {
  // Called each tic, so it does nothing while the camera already holds at x 0; otherwise the
  // movement would be set up anew every time.
  if (!run) return;
  GameCamera& camera = run->gameCamera();
  if (camera.CurrentState() == GameCamera::State::SpecificPos && camera.PositionX == 0 &&
      camera.lerpDestX == 0)
    return;
  camera.SetState(GameCamera::State::SpecificPos);
  camera.SetupLerpToPos(0, 0, static_cast<float>(camera.defaultZ), 1);
  // Ends the movement just set up at once, so the view is in place without a visible slide.
  camera.JumpToDestination();
}

// Looked up afresh on each use, as the dialog belongs to the game and not to the fair. Callers
// have to expect null.
PlayChoiceDialog* ChoiceDialog() {
  GameStates* game = GameStates::Singleton();
  return game ? game->playChoiceDialog.get() : nullptr;
}

}  // namespace

RuzavadorizFaireLogic::RuzavadorizFaireLogic() {
  // Only the plaza has dressing: two flagpoles, at x -28 and 27 on the same row. The other areas
  // are just their two pictures.
  areaDefinitions[FairArea::Plaza] = {
      PlazaBackgroundPath, PlazaForegroundPath, {{FlagpolePath, -28, 17}, {FlagpolePath, 27, 17}}};
  areaDefinitions[FairArea::Games] = {GamesBackgroundPath, GamesForegroundPath, {}};
  areaDefinitions[FairArea::Shops] = {ShopsBackgroundPath, ShopsForegroundPath, {}};
}

void RuzavadorizFaireLogic::ReadFields(const engine::TemplateFields& fields) {
  Decoration::ReadFields(fields);
  maxActivePlazaPedestrians = fields.Int("maxActivePlazaPedestrians", maxActivePlazaPedestrians);
  if (fields.Has("plazaPedestrianPrefabs")) {
    // A list on the template replaces the default one instead of adding to it; without the field
    // the default stays.
    plazaPedestrianPrefabs.clear();
    for (const std::u16string& path : fields.Array("plazaPedestrianPrefabs"))
      plazaPedestrianPrefabs.push_back(engine::Utf16ToUtf8(path));
  }
}

void RuzavadorizFaireLogic::Awake() {
  Decoration::Awake();
  if (GameStates* game = GameStates::Singleton()) {
    thisLevel = game->level;
    hero = game->hero;
  }
  postDrawSub_ = Level::OnPostLevelDraw.SubscribeScoped(
      this, [this](Level* drawn, AsciiRenderProcedural& r) { HandlePostLevelDraw(drawn, r); });
  // The shared dialog starts out closed; ShowAreaUi opens it once the hero has arrived.
  if (PlayChoiceDialog* dialog = ChoiceDialog()) dialog->SetCurrentState(PanelState::Disabled);
  SetupThreeChoiceButtons();
}

void RuzavadorizFaireLogic::Start() {
  Decoration::Start();
  HoldCamera(thisLevel.get());
  // Children made after the fair's own creation are found on its first frame.
  if (!choiceButton1) SetupThreeChoiceButtons();
  GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::DisablePause, u"");
  AbilityActivationHUD::activationFullDisable = true;
  // Has to come before a stall is drawn, since the markers on the stalls read these flags.
  InitializeFaireGameGoalStateFromBooks();
  PreloadRuneweaveGames();
  ApplyArea(FairArea::Plaza);
  // The intro takes over from here, so the ordinary walk-in below is left out.
  if (ShouldStartIntroScene()) {
    StartIntroScene();
    return;
  }
  if (Hero* h = hero.get()) {
    h->lookDirection = LookDirection::Right;
    // The buttons appear only when the hero reaches his stop, so the player cannot send him off
    // during the walk-in.
    h->SetMoveDestination(HeroStopX, HeroStopZ, LookDirection::Right, [this] { ShowAreaUi(); });
  }
}

void RuzavadorizFaireLogic::OnDestroy() {
  postDrawSub_.Unsubscribe();
  // Before the games are disposed of: a host that calls back while it stops then finds no reward
  // to pay.
  ClearPendingGameRewards();
  DisposeRuneweaveGames();
  // After the games, because such a call back may have shown the area's buttons again; from here
  // on they are cleared and the dialog is hidden.
  ClearTravelChoiceHandlers();
  ClearThreeChoiceOnPressed();
  CleanupPlazaPedestrians();
  CleanupAreaDressing();
  CleanupStoryCharacters();
  PlayChoiceDialog* dialog = ChoiceDialog();
  if (dialog && dialog->CurrentState() != PanelState::Disabled) dialog->Hide();
  Decoration::OnDestroy();
}

void RuzavadorizFaireLogic::UpdateTic() {
  Decoration::UpdateTic();
  // Comes before the pause check, so the view holds while the game is paused too.
  HoldCamera(thisLevel.get());
  const GameStates* game = GameStates::Singleton();
  if (game && game->CurrentState() == GameStates::State::PlayPaused) return;
  if (IsRuneweaveGameRunning()) {
    // A running game takes the whole tic: story, buttons and walkers stand still until it ends.
    UpdateRunningRuneweaveGame();
    return;
  }
  UpdateStoryDelay();
  UpdateStoryDialog();
  // During a story scene the buttons get no tic and so do not react, while the story and the
  // walkers go on.
  if (!isStorySceneRunning) {
    for (const engine::Handle<DialogButton>& button : {choiceButton1, choiceButton2, choiceButton3}) {
      if (DialogButton* b = button.get()) b->UpdateTic();
    }
    PlayChoiceDialog* dialog = ChoiceDialog();
    if (dialog && dialog->CurrentState() != PanelState::Disabled) dialog->UpdateTic();
  }
  UpdatePlazaPedestrians();
}

void RuzavadorizFaireLogic::HandlePostLevelDraw(Level* drawn, AsciiRenderProcedural& r) {
  // The event is static and passes the level drawn, so another level's draw is ignored. A running
  // game gets no walkers or buttons drawn over it.
  if (drawn != thisLevel.get() || IsRuneweaveGameRunning()) return;
  DrawPlazaPedestrians(r);
  DrawStoryHeadDrop(r);
  DrawStoryDialogBubble(r);
  // What is drawn later lies on top: walkers first, then the story, then the buttons, which a
  // scene leaves out.
  if (isStorySceneRunning) return;
  PlayChoiceDialog* dialog = ChoiceDialog();
  // Centres a panel 46 cells wide: on a grid of 80 columns it starts at column 17.
  if (dialog && dialog->CurrentState() != PanelState::Disabled) dialog->Draw(r, (r.width - 46) / 2, r.height);
  DrawChoiceButtons(r);
}

// ---- Areas and travel.

void RuzavadorizFaireLogic::ApplyArea(FairArea area) {
  // Everything of the old area goes before the new pictures load. The stalls are labelled for the
  // new area at the end but left Disabled; showing them is up to ShowAreaUi, once the hero has
  // walked in.
  CleanupPlazaPedestrians();
  CleanupAreaDressing();
  CleanupStoryCharacters();
  const FairAreaDefinition& definition = areaDefinitions[area];
  if (Level* run = thisLevel.get()) {
    run->LoadBackground(definition.backgroundPath);
    run->LoadForeground(definition.foregroundPath);
  }
  SpawnAreaDressing(definition);
  currentArea = area;
  // The plaza is filled with walkers at once, so it does not look empty as the hero enters.
  if (area == FairArea::Plaza) PrepopulatePlazaPedestrians();
  SetupThreeChoiceForArea(area);
}

void RuzavadorizFaireLogic::SpawnAreaDressing(const FairAreaDefinition& definition) {
  for (const DressingSpawn& entry : definition.dressing) {
    // The template is looked up first, so a missing one leads to the warning below and not to an
    // attempt to instantiate it.
    engine::GameObject* object = engine::Templates::Load(entry.prefabPath)
                                     ? engine::Templates::Instantiate(entry.prefabPath)
                                     : nullptr;
    Character* dressing = object ? object->GetComponent<Character>() : nullptr;
    if (!dressing) {
      // An object that is no Character cannot be placed or cleaned up here, so it is destroyed;
      // the remaining entries are still tried.
      if (object) engine::World::Get().Destroy(object);
      Utils::LogWarning("RuzavadorizFairLogic: missing dressing prefab '" + entry.prefabPath + "'");
      continue;
    }
    dressing->PositionX = entry.x;
    dressing->PositionZ = entry.z;
    if (Level* run = thisLevel.get()) run->AddCharacter(dressing);
    // Remembered by handle, so the next area change can find the piece and notice if it has gone
    // in the meantime.
    areaDressing.emplace_back(dressing);
  }
}

void RuzavadorizFaireLogic::CleanupAreaDressing() {
  for (const engine::Handle<Character>& handle : areaDressing) {
    Character* dressing = handle.get();
    if (!dressing || !dressing->Alive()) continue;
    // Put far off the screen before it dies, so that nothing of it is seen in the next area.
    dressing->PositionX = -1000;
    dressing->Die(DeathReason::DecorationCleanup);
  }
  areaDressing.clear();
}

void RuzavadorizFaireLogic::TravelToArea(FairArea area, int32_t direction) {
  // The ordinary trip: the buttons come back when the hero arrives.
  TravelToArea(area, direction, FaireAreaEntrySetup::Normal([this] { ShowAreaUi(); }));
}

void RuzavadorizFaireLogic::TravelToArea(FairArea area, int32_t direction,
                                         std::function<void()> onHeroArrived) {
  // The callback takes the place of the usual ShowAreaUi call, so it has to bring the buttons back
  // and end the transition itself.
  TravelToArea(area, direction, FaireAreaEntrySetup::Normal(std::move(onHeroArrived)));
}

void RuzavadorizFaireLogic::TravelToArea(FairArea area, int32_t direction,
                                         std::shared_ptr<FaireAreaEntrySetup> setup) {
  // A trip already under way wins; a second request is dropped before any of its hooks run.
  if (isTransitioning) return;
  if (!setup) setup = FaireAreaEntrySetup::Normal([this] { ShowAreaUi(); });
  if (setup->BeforeTravel) setup->BeforeTravel();
  isTransitioning = true;
  HideAreaUi();
  Hero* h = hero.get();
  if (!h) return;
  // The sign of direction decides: negative walks left, anything else right.
  const LookDirection look = direction < 0 ? LookDirection::Left : LookDirection::Right;
  h->lookDirection = look;
  // First of two walks: out of the old area here, into the new one in EnterArea. The callback
  // holds a share of the set-up, so it lives until the hero reaches the edge.
  h->SetMoveDestination(GetHeroExitX(direction), HeroStopZ, look,
                        [this, area, direction, setup] { EnterArea(area, direction, setup); });
}

void RuzavadorizFaireLogic::EnterArea(FairArea area, int32_t direction,
                                      const std::shared_ptr<FaireAreaEntrySetup>& setup) {
  // The set-up is kept alive by this call: applying the area may drop the travel that held it.
  const std::shared_ptr<FaireAreaEntrySetup> keep = setup;
  // The hooks enclose the change: the first still sees the old area, the second the new one with
  // its dressing in place, and both run before the hero is moved.
  if (keep->BeforeApplyArea) keep->BeforeApplyArea();
  ApplyArea(area);
  if (keep->AfterApplyArea) keep->AfterApplyArea();
  Hero* h = hero.get();
  if (!h) return;
  const LookDirection look = direction < 0 ? LookDirection::Left : LookDirection::Right;
  // He comes in at the side opposite to the one he left by, still facing the same way: out on the
  // left means in from the right.
  h->PositionX = direction < 0 ? HeroOffscreenRightX : HeroOffscreenLeftX;
  h->PositionZ = HeroStopZ;
  h->lookDirection = look;
  // The set-up may name its own stop; a coordinate it leaves empty falls back to the usual one.
  const int32_t x = keep->HeroArrivalX.value_or(GetHeroStopX(area, direction));
  const int32_t z = keep->HeroArrivalZ.value_or(HeroStopZ);
  // Captured by value, so the set-up also lasts through this second walk, after EnterArea has
  // returned.
  h->SetMoveDestination(x, z, look, [keep] {
    if (keep->OnHeroArrived) keep->OnHeroArrived();
  });
}

int32_t RuzavadorizFaireLogic::GetHeroExitX(int32_t direction) const {
  // currentArea is still the area being left here, as ApplyArea runs only after the hero has
  // reached this point. The plaza has exits of its own.
  if (currentArea == FairArea::Plaza) return direction < 0 ? PlazaTransitionLeftX : PlazaTransitionRightX;
  return direction < 0 ? HeroOffscreenLeftX : HeroOffscreenRightX;
}

int32_t RuzavadorizFaireLogic::GetHeroStopX(FairArea area, int32_t direction) const {
  if (area == FairArea::Plaza) return HeroStopX;
  // The plaza has one stop for both directions. In the other areas a hero walking left, and so
  // entering from the right, gets the right-hand stop.
  return direction < 0 ? RightSideHeroStopX : LeftSideHeroStopX;
}

// The areas lie in a row, games to the left of the plaza and shops to the right. The way back
// therefore has the opposite sign: -1 to the games, +1 home again.
void RuzavadorizFaireLogic::HandleTravelToGames(DialogButton*) {
  TravelToArea(FairArea::Games, -1);
}
void RuzavadorizFaireLogic::HandleTravelToShops(DialogButton*) {
  TravelToArea(FairArea::Shops, +1);
}
void RuzavadorizFaireLogic::HandleTravelFromGamesToPlaza(DialogButton*) {
  TravelToArea(FairArea::Plaza, +1);
}
void RuzavadorizFaireLogic::HandleTravelFromShopsToPlaza(DialogButton*) {
  TravelToArea(FairArea::Plaza, -1);
}

void RuzavadorizFaireLogic::HandleLeave(DialogButton*) {
  // The buttons go first, so no further trip or game can be chosen while the level ends.
  HideAreaUi();
  if (Level* run = thisLevel.get()) {
    // Set before Complete is called, so the level is already marked as done when that runs.
    run->levelComplete = true;
    run->Complete();
  }
  if (GameStates* game = GameStates::Singleton()) game->EndQuest(true);
}

// ---- The area's interface.

void RuzavadorizFaireLogic::ShowAreaUi() {
  // During a story scene nothing happens, and isTransitioning is not cleared either, so travel
  // stays blocked if it was.
  if (isStorySceneRunning) return;
  isTransitioning = false;
  // Built anew each time, because HideAreaUi drops the travel handlers and the choices depend on
  // the area.
  SetupTravelChoices();
  if (currentArea == FairArea::Plaza) {
    DisableThreeChoice();
  } else {
    ShowThreeChoice();
  }
}

void RuzavadorizFaireLogic::HideAreaUi() {
  // Travel handlers are dropped, while those of the stalls stay subscribed and are merely out of
  // reach until ShowThreeChoice.
  ClearTravelChoiceHandlers();
  DisableThreeChoice();
  PlayChoiceDialog* dialog = ChoiceDialog();
  if (dialog && dialog->CurrentState() != PanelState::Disabled) dialog->Hide();
}

void RuzavadorizFaireLogic::SubscribeTravelButton(DialogButton* button, std::u16string_view label, int action,
                                                  void (RuzavadorizFaireLogic::*handler)(DialogButton*),
                                                  int slot) {
  if (!button) return;
  button->label.SetValue(label);
  button->SetAction(static_cast<Binding::Action>(action));
  // Storing into the slot replaces the subscription that was there, so one press leads to one
  // trip. Slot 0 is for the first button, 1 for the second.
  travelSubs_[static_cast<size_t>(slot)] =
      button->OnPressed.SubscribeScoped(this, [this, handler](DialogButton* b) { (this->*handler)(b); });
}

void RuzavadorizFaireLogic::SetupTravelChoices() {
  ClearTravelChoiceHandlers();
  PlayChoiceDialog* dialog = ChoiceDialog();
  if (!dialog) return;
  // Blanks the texts and key bindings that an earlier user of the shared dialog may have left,
  // before the two buttons get their own.
  dialog->SetupText(u"", u"", u"", Binding::Action::None, Binding::Action::None);
  DialogButton* first = dialog->button1.get();
  DialogButton* second = dialog->button2.get();
  const int none = static_cast<int>(Binding::Action::None);
  const int leave = static_cast<int>(Binding::Action::Leave);
  using L = RuzavadorizFaireLogic;
  // The first button carries the trips with direction -1, the second those with +1. At either end
  // of the row, where there is no further area, that button leaves the fair instead.
  switch (currentArea) {
    case FairArea::Plaza:
      SubscribeTravelButton(first, u"Games", none, &L::HandleTravelToGames, 0);
      SubscribeTravelButton(second, u"Shops", none, &L::HandleTravelToShops, 1);
      break;
    case FairArea::Games:
      SubscribeTravelButton(first, u"Leave", leave, &L::HandleLeave, 0);
      SubscribeTravelButton(second, u"Plaza", none, &L::HandleTravelFromGamesToPlaza, 1);
      break;
    case FairArea::Shops:
      SubscribeTravelButton(first, u"Plaza", none, &L::HandleTravelFromShopsToPlaza, 0);
      SubscribeTravelButton(second, u"Leave", leave, &L::HandleLeave, 1);
      break;
  }
  // Opened last, when labels, keys and handlers are all in place.
  dialog->SetState(PanelState::In);
}

void RuzavadorizFaireLogic::ClearTravelChoiceHandlers() {
  for (engine::ScopedSubscription& sub : travelSubs_) sub.Unsubscribe();
  PlayChoiceDialog* dialog = ChoiceDialog();
  if (!dialog) return;
  for (DialogButton* button : {dialog->button1.get(), dialog->button2.get()}) {
    // The dialog outlives the fair, so its buttons must not keep a key bound to a choice that is
    // gone.
    if (button) button->SetAction(Binding::Action::None);
  }
}

void RuzavadorizFaireLogic::SetupThreeChoiceButtons() {
  for (DialogButton* button : gameObject().GetComponentsInChildren<DialogButton>(true)) {
    const std::string& n = button->gameObject().name;
    // The buttons are told apart by their object names, which SetupThreeChoiceButton changes
    // later. The search thus has to come before the first area is applied.
    if (n == "Button 1") choiceButton1 = engine::Handle<DialogButton>(button);
    if (n == "Button 2") choiceButton2 = engine::Handle<DialogButton>(button);
    if (n == "Button 3") choiceButton3 = engine::Handle<DialogButton>(button);
  }
  DisableThreeChoice();
}

void RuzavadorizFaireLogic::SetupThreeChoiceForArea(FairArea area) {
  // The old area's handlers go first; a closed stall gets none, and would otherwise still start
  // the game it stood for before.
  ClearThreeChoiceOnPressed();
  DisableThreeChoice();
  using L = RuzavadorizFaireLogic;
  DialogButton* b1 = choiceButton1.get();
  DialogButton* b2 = choiceButton2.get();
  DialogButton* b3 = choiceButton3.get();
  switch (area) {
    case FairArea::Shops:
      // Positions count from the middle of the screen, as DrawChoiceButtons adds half the grid: x
      // -9 on 80 columns is column 31.
      SetupThreeChoiceButton(b1, u"- closed -", -9, -11, nullptr);
      SetupThreeChoiceButton(b2, u"- closed -", 8, -9, nullptr);
      SetupThreeChoiceButton(b3, u"- closed -", 20, -4, nullptr);
      break;
    case FairArea::Games:
      SetupThreeChoiceButton(b1, Game1_DisplayName, -7, -11, &L::HandleChoiceGame1);
      SetupThreeChoiceButton(b2, Game2_DisplayName, -24, -9, &L::HandleChoiceGame2);
      SetupThreeChoiceButton(b3, Game3_DisplayName, -36, -4, &L::HandleChoiceGame3);
      break;
    case FairArea::Plaza:
      break;
  }
}

void RuzavadorizFaireLogic::SetupThreeChoiceButton(DialogButton* button, std::u16string_view label, int x,
                                                   int y,
                                                   void (RuzavadorizFaireLogic::*handler)(DialogButton*)) {
  if (!button) return;
  button->gameObject().name = "Choice Button " + engine::Utf16ToUtf8(label);
  button->PositionX = x;
  button->PositionY = y;
  button->Width = 16;
  // Half of the width of 16, so the label is placed at the middle of the button.
  button->label.PositionX = 8;
  button->label.SetValue(label);
  // Without a handler the button is shown with its label, but pressing it starts nothing here.
  if (!handler) return;
  // The slot follows the button, not the order of the calls, so a new subscription takes the place
  // of that same button's old one.
  const size_t slot = button == choiceButton1.get() ? 0 : button == choiceButton2.get() ? 1 : 2;
  stallSubs_[slot] =
      button->OnPressed.SubscribeScoped(this, [this, handler](DialogButton* b) { (this->*handler)(b); });
}

void RuzavadorizFaireLogic::ShowThreeChoice() {
  // The plaza has no stalls, and the buttons may still carry the labels of the area before it.
  if (currentArea == FairArea::Plaza) return;
  for (const engine::Handle<DialogButton>& button : {choiceButton1, choiceButton2, choiceButton3}) {
    if (DialogButton* b = button.get()) b->SetState(PanelState::In);
  }
}

void RuzavadorizFaireLogic::HideThreeChoice() {
  for (const engine::Handle<DialogButton>& button : {choiceButton1, choiceButton2, choiceButton3}) {
    if (DialogButton* b = button.get()) b->SetState(PanelState::Out);
  }
}

void RuzavadorizFaireLogic::DisableThreeChoice() {
  for (const engine::Handle<DialogButton>& button : {choiceButton1, choiceButton2, choiceButton3}) {
    // Takes the buttons off the screen at once, as DrawChoiceButtons leaves out this state alone;
    // one that is on its way out is still drawn.
    if (DialogButton* b = button.get()) b->SetState(PanelState::Disabled);
  }
}

void RuzavadorizFaireLogic::ClearThreeChoiceOnPressed() {
  for (engine::ScopedSubscription& sub : stallSubs_) sub.Unsubscribe();
}

void RuzavadorizFaireLogic::DrawChoiceButtons(AsciiRenderProcedural& r) {
  const int offsetX = r.width / 2;
  const int offsetY = r.height / 2;
  // Pairs each button with the goal flag of its game, so the marker below belongs to the stall it
  // is drawn on.
  const std::array<std::pair<DialogButton*, bool>, 3> stalls = {
      {{choiceButton1.get(), game1ScoreGoalReached},
       {choiceButton2.get(), game2ScoreGoalReached},
       {choiceButton3.get(), game3ScoreGoalReached}}};
  for (const auto& [button, reached] : stalls) {
    if (!button || button->CurrentState() == PanelState::Disabled) continue;
    button->Draw(r, offsetX, offsetY);
    DrawMinigameScoreGoalMarker(r, button, reached, offsetX, offsetY);
  }
}

void RuzavadorizFaireLogic::DrawMinigameScoreGoalMarker(AsciiRenderProcedural& r, DialogButton* button,
                                                        bool reached, int offsetX, int offsetY) {
  // Shown only in the games area, while the goal is still open and the button is Idle, so the
  // marker does not float beside a button that is moving in or out.
  if (!button || currentArea != FairArea::Games || reached || button->CurrentState() != PanelState::Idle)
    return;
  // One row below the button's top and two columns in from its end. On a grid of 80 by 50 the
  // first stall, at -7 and -11, gets it at column 40 - 7 + 14 = 47, row 25 - 11 + 1 = 15.
  r.SetCell(offsetX + button->PositionX + button->Width - 2, offsetY + button->PositionY + 1,
            SpecialSymbols::Map(ScoreGoalMarkerGlyph), ColorConstants::rewardGreen);
}

}  // namespace glyphrun
