// The walker's timing assumes four tics a cell: a line starts no nearer the exit than the cells
// walked while it types, waits out its auto-hide time and the slack, so it never leaves mid-line.
#include "content/faire/screens/FairePlazaPedestrian.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

#include "content/screens/NPCDialogBubble.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Moves one walker from its spawn to the exit and decides whether, when and where it speaks.
// InitializePlazaWalk sets up a spawn in one go: it picks a line, makes the bubble, sets the path
// and fixes two distances, the trigger and the latest safe one. After that TryShowDialog compares
// the distance walked with both, while the tic and the overlay serve the bubble as long as the
// walker lives. The walk ends through FinishPlazaWalk or Despawn, and Despawn destroys the bubble.
int32_t RoundHalfEven(double v) {
  // nearbyint follows the current rounding mode, which by default takes halves to the even number:
  // 10.5 gives 10 and 11.5 gives 12.
  return static_cast<int32_t>(std::nearbyint(v));
}

int32_t LineLength(std::u16string_view line) {
  return static_cast<int32_t>(line.size());
}

}  // namespace

void FairePlazaPedestrian::ReadFields(const engine::TemplateFields& fields) {
  Neutral::ReadFields(fields);
  // Lines are multi-line texts on the template; each entry is one line a walker may say.
  if (fields.Has("dialogLines")) dialogLines = fields.Array("dialogLines");
  incidence = fields.Int("incidence", incidence);
  isUnique = fields.Bool("isUnique", isUnique);
  chanceOfDialog = fields.Float("chanceOfDialog", chanceOfDialog);
}

void FairePlazaPedestrian::Awake() {
  Neutral::Awake();
  nameLabel.alignment = AsciiString::Alignment::Center;
  nameLabel.color = ColorConstants::legendQuest;
}

void FairePlazaPedestrian::UpdateTic() {
  Neutral::UpdateTic();
  // Asked after the base tic, since the walker may have died in it; a dead walker's bubble stands
  // still.
  if (!Alive()) return;
  if (NPCDialogBubble* bubble = dialogBubble.get()) bubble->UpdateTic();
}

bool FairePlazaPedestrian::InitializePlazaWalk(
    int32_t spawn, int32_t exitX, int32_t spawnZ, int32_t midpointX, int32_t midpointZ, int32_t exitZ,
    LookDirection direction, engine::IRandom* rng, int32_t initialTravelDistance,
    int32_t dialogTriggerDistanceOverride, std::function<void(FairePlazaPedestrian*)> onPlazaWalkFinished) {
  spawnX = spawn;
  travelDirection = direction;
  plazaWalkFinished = std::move(onPlazaWalkFinished);
  dialogShown = dialogSkipped = cleanedUp = false;
  SetupWalkSprite();

  const int32_t total = std::abs(exitX - spawnX);
  // Kept below the full distance, so a walker placed part of the way along still has at least one
  // cell to go. A trip of 0 cells starts at 0.
  const int32_t initial = total > 0 ? std::clamp(initialTravelDistance, 0, total - 1) : 0;
  const int32_t midpointDistance = std::abs(midpointX - spawnX);
  lookDirection = direction;
  PositionX = spawnX + (exitX >= spawnX ? initial : -initial);
  // The row comes from the same two-leg path the walker is about to follow, so a walker placed
  // mid-trip stands on its line.
  PositionZ = GetPathZAtDistance(initial, total, midpointDistance, spawnZ, midpointZ, exitZ);
  PositionY = 0;
  nameLabel.SetValue(displayName);

  activeDialogLine = SelectDialogLine();
  // The line has to be stored before this call, which reads activeDialogLine; a failed roll takes
  // it away again and the walker stays silent.
  if (!CanUseDialogThisSpawn(rng)) activeDialogLine.reset();
  LoadDialogBubble(&gameObject());
  // The bubble is set up even for a silent walker, with an empty message, and stays Disabled until
  // ShowDialog.
  if (NPCDialogBubble* bubble = dialogBubble.get()) {
    bubble->playerCanSkip = false;
    bubble->playerCanClose = false;
    bubble->autoHideTime = ComputeAutoHideTime(activeDialogLine.value_or(u""));
    bubble->SetMessage(activeDialogLine.value_or(u""));
    bubble->SetCurrentState(NPCDialogBubble::State::Disabled);
  }

  std::deque<std::pair<int32_t, int32_t>> path;
  // A walker that starts at or past the middle gets the exit as its one goal; with the middle in
  // its path it would turn back first.
  if (initial < midpointDistance) path.emplace_back(midpointX, midpointZ);
  path.emplace_back(exitX, exitZ);
  SetDestination(std::move(path), direction, [this] { FinishPlazaWalk(); });

  const DialogTiming timing = ComputeDialogTiming(spawnX, exitX, activeDialogLine.value_or(u""), rng);
  dialogTriggerDistance =
      dialogTriggerDistanceOverride >= 0 ? dialogTriggerDistanceOverride : timing.triggerDistance;
  latestSafeDialogDistance = timing.latestSafeDistance;
  return true;
}

void FairePlazaPedestrian::SetupWalkSprite() {
  AsciiSprite* walk = walkSprite.get();
  if (!walk) return;
  mySprite = walkSprite;
  // The sprite is mirrored for walks to the right, so its art is taken to face left.
  walk->SetFlipX(travelDirection == LookDirection::Right);
  PlayAnimationIfAvailable(walk);
}

int32_t FairePlazaPedestrian::GetPathZAtDistance(int32_t d, int32_t total, int32_t mid, int32_t spawnZ,
                                                 int32_t midZ, int32_t exitZ) {
  // Straight lines from spawn to middle and from middle to exit. With spawnZ 10, midZ 14 and mid
  // 40, a distance of 10 gives t 0.25 and row 11. A leg shorter than one cell counts as walked,
  // which avoids a division by zero.
  if (total <= 0) return spawnZ;
  double a = 0, b = 0, t = 0;
  if (d <= mid) {
    a = spawnZ;
    b = midZ;
    t = mid < 1 ? 1.0 : static_cast<double>(d) / mid;
  } else {
    a = midZ;
    b = exitZ;
    t = total - mid < 1 ? 1.0 : static_cast<double>(d - mid) / (total - mid);
  }
  t = std::clamp(t, 0.0, 1.0);
  return RoundHalfEven(a + (b - a) * t);
}

std::optional<std::u16string> FairePlazaPedestrian::SelectDialogLine() const {
  if (dialogLines.empty()) return std::nullopt;
  // Empty entries count in the draw but say nothing: they thin the template's lines out.
  int n = engine::EngineRandom::Shared().Range(0, static_cast<int>(dialogLines.size()));
  for (const std::u16string& line : dialogLines) {
    if (line.empty()) continue;
    // Only lines with text use up the draw. With the entries A, empty and B, a draw of 0 gives A,
    // 1 gives B and 2 runs off the end, so nothing is said.
    if (n-- == 0) return line;
  }
  return std::nullopt;
}

bool FairePlazaPedestrian::CanUseDialogThisSpawn(engine::IRandom* rng) const {
  if (!activeDialogLine) return false;
  // A chance of 1 or more, or of 0 or less, is settled without a roll and so takes no number from
  // rng.
  if (chanceOfDialog >= 1) return true;
  if (chanceOfDialog <= 0) return false;
  const double roll = rng ? rng->NextDouble() : engine::EngineRandom::Shared().NextDouble();
  return roll <= chanceOfDialog;
}

void FairePlazaPedestrian::LoadDialogBubble(engine::GameObject* parent) {
  engine::GameObject* object = engine::Templates::Instantiate(DialogBubblePath, &parent->transform());
  NPCDialogBubble* bubble = object ? object->GetComponentInChildren<NPCDialogBubble>(true) : nullptr;
  if (!bubble) {
    // An object without a bubble component is of no use here and is destroyed, so it does not stay
    // attached to the walker.
    if (object) engine::World::Get().Destroy(object);
    Utils::LogWarning(
        "FairePlazaPedestrian: missing dialog bubble prefab at Resources/Misc/npc_dialog_bubble");
    return;
  }
  dialogBubble = engine::Handle<NPCDialogBubble>(bubble);
}

int32_t FairePlazaPedestrian::ComputeAutoHideTime(std::u16string_view line) {
  if (line.empty()) return MinAutoHideTime;
  // One tic for each character plus the slack, within the limits: 30 characters give 85, 10 give
  // 65 and so 70, 100 give 155 and so 130.
  return std::clamp(LineLength(line) + DialogExitSlackTics, MinAutoHideTime, MaxAutoHideTime);
}

FairePlazaPedestrian::DialogTiming FairePlazaPedestrian::ComputeDialogTiming(int32_t spawn, int32_t exitX,
                                                                             std::u16string_view line,
                                                                             engine::IRandom* rng) {
  const int32_t hide = ComputeAutoHideTime(line);
  const int32_t typing = std::max(LineLength(line), 20);
  const int32_t total = std::abs(exitX - spawn);
  const int32_t earliest = std::min(total, MinDialogTriggerDistanceFromSpawn);
  // Tics turned into cells at a quarter cell a tic, rounded up to stay on the late side. A line of
  // 30 characters takes 85 + 30 + 55 = 170 tics, so 43 cells.
  const auto onScreen = static_cast<int32_t>(std::ceil((hide + typing + DialogExitSlackTics) * 0.25));
  const int32_t latest = std::max(0, total - onScreen);
  int32_t trigger = earliest;
  // On a trip of 80 cells that line has latest 37 and earliest 14, and the trigger is drawn from
  // that span. On a trip of 50 latest is 7, the trigger stays at 14, and TryShowDialog will skip
  // the line.
  if (latest > earliest) {
    trigger =
        rng ? rng->Next(earliest, latest + 1) : engine::EngineRandom::Shared().Range(earliest, latest + 1);
  }
  return {trigger, latest};
}

int32_t FairePlazaPedestrian::GetTravelDistance() const {
  return std::abs(PositionX - spawnX);
}

void FairePlazaPedestrian::TryShowDialog(bool canShowDialog) {
  if (!Alive() || !activeDialogLine || dialogShown || dialogSkipped) return;
  const int32_t d = GetTravelDistance();
  if (d < dialogTriggerDistance) return;
  // Too late for good: the walker moves on towards the exit, so the line is given up. While
  // canShowDialog is false and the distance still fits, nothing is marked and the next call tries
  // again.
  if (d > latestSafeDialogDistance) {
    dialogSkipped = true;
    return;
  }
  if (canShowDialog) ShowDialog();
}

void FairePlazaPedestrian::ShowDialog() {
  // Marked before the bubble is looked up, so a walker without one does not try again on each
  // call.
  dialogShown = true;
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  UpdateDialogBubblePosition();
  bubble->Show();
}

bool FairePlazaPedestrian::HasActiveDialog() const {
  const NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble || !dialogShown || bubble->CurrentState() == NPCDialogBubble::State::Disabled) return false;
  // A bubble shown this tic still reports Done until its own next tic: it speaks already.
  return bubble->npcDialogState() != NPCDialogBubble::NPCDialogState::Done ||
         bubble->CurrentState() == NPCDialogBubble::State::In;
}

bool FairePlazaPedestrian::CanStillSafelyShowDialog() const {
  // Tells whether a line is still to come, with the same upper limit as TryShowDialog but without
  // asking if the trigger has been reached.
  return Alive() && !dialogShown && !dialogSkipped && activeDialogLine &&
         GetTravelDistance() <= latestSafeDialogDistance;
}

AsciiAnimation* FairePlazaPedestrian::WalkAnimation() const {
  if (const AsciiSprite* walk = walkSprite.get()) {
    if (AsciiAnimation* animation = walk->GetComponent<AsciiAnimation>()) return animation;
  }
  // Without an animation on the walk sprite, the first one found on another object than the
  // walker's own is taken.
  for (AsciiAnimation* animation : gameObject().GetComponentsInChildren<AsciiAnimation>(true)) {
    if (&animation->gameObject() != &gameObject()) return animation;
  }
  return nullptr;
}

std::u16string FairePlazaPedestrian::GetPrefabName() const {
  std::u16string n = engine::Utf8ToUtf16(gameObject().name);
  static constexpr std::u16string_view CLONE = u"(Clone)";
  // Drops the suffix of an instantiated object and then trailing blanks, so "Walker (Clone)" gives
  // "Walker".
  if (n.size() >= CLONE.size() && std::u16string_view(n).substr(n.size() - CLONE.size()) == CLONE)
    n.resize(n.size() - CLONE.size());
  while (!n.empty() && (n.back() == u' ' || n.back() == u'\t')) n.pop_back();
  return n;
}

void FairePlazaPedestrian::Despawn() {
  if (cleanedUp) return;
  cleanedUp = true;
  // A walker that reached its exit is dead already and needs just its bubble removed; one still
  // walking is put out of view before it dies.
  if (Alive()) {
    PositionX = -1000;
    Die(DeathReason::DecorationCleanup);
  }
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  dialogBubble = {};
}

void FairePlazaPedestrian::FinishPlazaWalk() {
  // Dies before the callback runs, so the receiver already sees a walker that is not alive.
  Die(DeathReason::DecorationCleanup);
  if (plazaWalkFinished) plazaWalkFinished(this);
}

void FairePlazaPedestrian::UpdateDialogBubblePosition() {
  if (NPCDialogBubble* bubble = dialogBubble.get())
    bubble->SetNPCMouthPosition(GetSpriteCenterX(), GetNameplateY() + 1);
}

int FairePlazaPedestrian::GetSpriteCenterX() const {
  const AsciiSprite* sprite = mySprite.get();
  const AsciiData::Page* page = sprite ? sprite->GetCurrentPage() : nullptr;
  if (!page || page->width <= 0) return lastDrawX;
  const bool mirrored = sprite->flipX();
  int x = sprite->lastDrawX() + (mirrored ? -page->offsetX : page->offsetX);
  // A mirrored page extends to the left of its anchor, so this finds its left edge again. Width 7,
  // offset -3 and anchor 50 give 47 plain, and 53 + 1 - 7 = 47 mirrored; the centre is 50 both
  // ways.
  if (mirrored) x += 1 - page->width;
  return x + page->width / 2;
}

int FairePlazaPedestrian::GetNameplateY() const {
  const AsciiSprite* sprite = mySprite.get();
  const AsciiData::Page* page = sprite ? sprite->GetCurrentPage() : nullptr;
  if (!page || page->height <= 0) return lastDrawY - 7;
  const bool flipped = sprite->flipY();
  const int y = sprite->lastDrawY() + (flipped ? -page->offsetY : page->offsetY);
  // Both cases give the row just above the page. With height 7, offset -6 and anchor 20 that is 14
  // - 1 = 13, and flipped 26 - 7 = 19.
  return flipped ? y - page->height : y - 1;
}

void FairePlazaPedestrian::DrawOverlay(AsciiRenderProcedural& r) {
  if (!Alive()) return;
  const int centerX = GetSpriteCenterX();
  const int row = GetNameplateY();
  NPCDialogBubble* bubble = dialogBubble.get();
  if (bubble && bubble->CurrentState() != NPCDialogBubble::State::Disabled) {
    // Set again on each draw, because the walker has moved since the bubble was shown.
    bubble->SetNPCMouthPosition(centerX, row + 1);
    bubble->Draw(r, centerX - bubble->Width / 2, row - bubble->Height - 1);
  }
  if (!nameLabel.Value().empty()) nameLabel.Draw(r, centerX, row);
}

}  // namespace glyphrun
