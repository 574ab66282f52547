// The set pop-up's content: reveals per tic, the orbit per physics step, drawing per frame.
#include "items/screens/CosmeticSetUI.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "items/ItemFactory.h"
#include "items/cosmetics/Cosmetic.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/GrowingRingSprite.h"
#include "ui/BoxDrawing.h"
#include "ui/GridText.h"
#include "ui/screens/Hud.h"

namespace glyphrun {

namespace {

using engine::Color;
using engine::Vector2;
using Glyphs = BoxDrawing::Style;

BoxDrawing::Style StyleOf(std::u16string_view glyphs) { return BoxDrawing::Style(glyphs.begin(), glyphs.end()); }

int Rounded(float v) { return engine::Mathf::RoundToInt(v); }

// The clamp matters because LerpUnclamped would run past the end colours. The title's fade passes
// values above 1 once its half second is over.
Color LerpColor(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

// The reveal plays without the pointer drawn over it.
void SetPointerShown(bool shown) {
  ActorRun::ShowMouse(shown);
}

}  // namespace

// Fourteen glyphs: the box's three rows from left to right (corners, edges and the blank middle),
// then five for lines that meet. LARGE_BOX_STYLE keeps the same order.
const std::u16string_view CosmeticSetUI::BG_STYLE = u".\u2500.\u2502 \u2502'\u2500'\u253C\u251C\u2524\u252C\u2534";
const std::u16string_view CosmeticSetUI::LARGE_BOX_STYLE = u" _ \u2502 \u2502 \u203E \u253C\u251C\u2524\u2502\u2502";

CosmeticSetUI::CosmeticSetUI() {
  largeBoxStyle = BoxDrawing::AddStyle(StyleOf(LARGE_BOX_STYLE));
}

// The unlock data is shared, not copied: Next shortens its index list, and UpdateTic changes its
// ownership and pending flags while the pop-up plays.
void CosmeticSetUI::Setup(std::shared_ptr<CosmeticController::SetUnlock> setUnlockData) {
  unlockData = std::move(setUnlockData);
  icons.clear();
  iconCells_.clear();
  SetState(State::InitialDelay);
  if (!unlockData) return;
  const CosmeticController* controller = CosmeticController::instance();
  const Cosmetic* prototype = controller ? controller->GetCosmeticPrototype(unlockData->collectionId) : nullptr;
  auto* skin = const_cast<Cosmetic*>(prototype);
  // Each icon is the skin's picture of the target weapon's prototype in the target element.
  auto iconFor = [skin](std::u16string_view itemId, ItemData::Element element) -> AsciiSprite* {
    if (!skin || !ItemFactory::HasPrefab(itemId)) {
      Utils::LogError(u"Cosmetic set entry " + std::u16string(itemId) + u" has no prototype; it shows no icon.");
      return nullptr;
    }
    auto* weapon = const_cast<Item*>(ItemFactory::GetPrefabForId(itemId));
    const ItemData::Element own = weapon->element;
    // The prototype is shared, so its element is swapped only while the icon is fetched and then
    // put back. Without the restore, later users of the prototype would get the requirement's
    // element.
    weapon->element = element;
    AsciiSprite* icon = skin->GetCosmeticIcon(*weapon);
    weapon->element = own;
    return icon;
  };
  // Icons follow the order of the requirements, with the reward last. DrawRow uses the same index
  // for icons, ownership and unlockPending, so both flag lists need an entry for the reward too.
  for (const CosmeticController::ItemEntry& r : unlockData->requirements)
    icons.emplace_back(iconFor(r.itemId, r.element));
  const Item* rewardPrototype =
      ItemFactory::HasPrefab(unlockData->rewardId) ? ItemFactory::GetPrefabForId(unlockData->rewardId) : nullptr;
  // Stone is only a filler: without a prefab, iconFor returns null before it looks at the element.
  // The empty entry is still added, so the last place stays the reward's.
  icons.emplace_back(iconFor(unlockData->rewardId, rewardPrototype ? rewardPrototype->element : ItemData::Element::Stone));
  rewardName = rewardPrototype ? rewardPrototype->GetName() : unlockData->rewardId;
  title = Format(Te::xt(u"Set: {0}"), rewardName);
  defaultTitleColor = titleColor = skin ? skin->GetLabelColor() : ColorConstants::white;
}

// Fades read real seconds so that they move on with each frame, while the changes of state count
// tics.
float CosmeticSetUI::StateSeconds() const {
  return engine::Time::realtimeSinceStartup() - stateRealStartTime;
}

void CosmeticSetUI::Play(std::u16string_view sfxId) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(sfxId);
}

// The entry actions run first, while currentState and the start time still belong to the state
// being left. Only then are the counters reset, for a state entered again as well.
void CosmeticSetUI::SetState(State newState) {
  switch (newState) {
    case State::InitialDelay:
      ShowRing(false);
      SetPointerShown(false);
      if (SfxController* sfx = SfxController::singleton()) {
        for (const char16_t* id : {u"blade_glow", u"ui_bell_ring", u"bearer_stealing"}) sfx->Preload(id);
      }
      break;
    case State::ShrinkingCircle:
      ShowRing(true);
      Play(u"blade_glow");
      break;
    case State::FadeFromWhiteRequirement:
      ShowRing(false);
      Play(u"ui_bell_ring");
      break;
    case State::PrepareReward:
      // Reaching Done does not bring the resources back; Hide does, so it has to follow the
      // showing.
      Hud::Disable(Hud::Flag::RESOURCES);
      Play(u"bearer_stealing");
      break;
    case State::OrbitingReward:
      // The orbit starts from the cells DrawRow noted, so the row must have been drawn before this
      // state is entered.
      StartOrbit();
      break;
    case State::FadeFromWhiteReward:
      if (unlockData && !unlockData->rewardName.empty()) title = unlockData->rewardName;
      break;
    case State::Done:
      SetPointerShown(true);
      break;
  }
  // Draw needs the state before Done to tell an ending with the reward from one without it.
  previousState = currentState;
  currentState = newState;
  stateElapsedTics = 0;
  stateRealStartTime = engine::Time::realtimeSinceStartup();
  // Draw clears this, not UpdateTic, so it marks the first frame drawn in the state and a screen
  // flash lasts one frame.
  firstTicOfState_ = true;
}

// Picks what follows a delay or a finished reveal. With indexes {1, 3} and a reward due,
// successive calls reveal 1, reveal 3, then enter PrepareReward; with no reward due, the third
// call enters Done.
void CosmeticSetUI::Next() {
  if (!unlockData || unlockData->unlockIndexes.empty()) {
    SetState(unlockData && unlockData->unlockReward ? State::PrepareReward : State::Done);
    return;
  }
  targetIndex = unlockData->unlockIndexes.front();
  // The index leaves the list before its reveal plays, so IsLastReveal already sees an empty list
  // during the last one.
  unlockData->unlockIndexes.erase(unlockData->unlockIndexes.begin());
  SetState(State::ShrinkingCircle);
}

// False while a reward is still to come, which leaves the full-screen flash to the reward.
bool CosmeticSetUI::IsLastReveal() const {
  return unlockData && unlockData->unlockIndexes.empty() && !unlockData->unlockReward;
}

void CosmeticSetUI::UpdateTic(bool tapped) {
  // Counted up before the tests, so the first tic of a state is 1 and InitialDelay ends on its
  // 20th. The copy in c keeps its value when SetState resets the counter.
  const int32_t c = ++stateElapsedTics;
  switch (currentState) {
    case State::InitialDelay:
      if (c >= 20 || tapped) Next();
      break;
    case State::ShrinkingCircle:
      // A tap takes the same path as the timeout, so a skipped ring still marks the skin as owned.
      // Taps have no effect from PrepareReward on.
      if (c >= 14 || tapped) {
        if (unlockData && targetIndex >= 0 && static_cast<size_t>(targetIndex) < unlockData->ownership.size()) {
          unlockData->ownership[static_cast<size_t>(targetIndex)] = true;
          // DrawRow hides a pending icon; clearing the flag here lets it appear under the fade
          // that starts next.
          unlockData->unlockPending[static_cast<size_t>(targetIndex)] = false;
        }
        SetState(State::FadeFromWhiteRequirement);
      }
      break;
    case State::FadeFromWhiteRequirement:
      if (c >= 45 || tapped) Next();
      break;
    case State::PrepareReward:
      if (c >= 20) SetState(State::OrbitingReward);
      break;
    case State::OrbitingReward:
      OrbitStep(1.0f / 30);
      // With orbitDuration 8 this is 240 tics, matching the step of 1/30 second given to
      // OrbitStep.
      if (static_cast<float>(c) >= orbitDuration * 30) SetState(State::FadeFromWhiteReward);
      break;
    case State::FadeFromWhiteReward:
      // At 30 tics a second this is just over two seconds, enough for the title's fade, which is
      // complete at 2.0.
      if (c >= 62) SetState(State::Done);
      break;
    case State::Done:
      break;
  }
}

void CosmeticSetUI::StartOrbit() {
  // The last cell is the reward's, which does not orbit, so n counts the requirements only.
  const size_t n = iconCells_.empty() ? 0 : iconCells_.size() - 1;
  positions.assign(n, {});
  velocities.assign(n, startVelocity);
  delay.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    positions[i] = {iconCells_[i].x, verticalScale * iconCells_[i].y};
    // The icon nearest the reward leaves first: three icons with delayBetween 5 wait 15, 10 and 5
    // steps.
    delay[i] = delayBetween * static_cast<float>(n - i);
  }
  // Nine cells right of the last requirement is the middle of the reward's box in the row: boxes
  // start 8 apart, and the middles lie 2 and 3 cells in. The box therefore starts moving without a
  // jump.
  centerPosition = n > 0 ? positions[n - 1] + Vector2{9, 0} : Vector2{static_cast<float>(gridWidth) / 2, 0};
  centerVelocity = centerStartVelocity;
  elapsedOrbitTime = 0;
}

void CosmeticSetUI::OrbitStep(float stepTime) {
  elapsedOrbitTime += stepTime;
  // The later limit is tested first. With the default settings speeds decay slowly until 4
  // seconds, grow by 1% a step until 6, then shrink by 5% a step, which draws the icons in.
  drag = elapsedOrbitTime >= shrinkTime ? shrinkDrag : elapsedOrbitTime >= growTime ? growDrag : initialDrag;
  for (size_t i = 0; i < positions.size(); ++i) {
    if (delay[i] >= 1) {
      delay[i] -= 1;
      continue;
    }
    const Vector2 toCentre = centerPosition - positions[i];
    const float distance = toCentre.magnitude();
    // An icon right on the centre gets no pull, which avoids a division by zero.
    const Vector2 direction = distance < 1e-5f ? Vector2{} : toCentre / distance;
    // Velocities are in cells per step and are not scaled by stepTime, so the path depends on the
    // number of steps taken.
    positions[i] = positions[i] + velocities[i];
    velocities[i] = (velocities[i] + direction * gravity) * drag;
  }
  centerPosition = centerPosition + centerVelocity;
  // Heights are in half cells, so with verticalScale 2 the full gridHeight is the middle row: 25
  // is drawn near row 12.5.
  const Vector2 target{static_cast<float>(gridWidth) / 2, static_cast<float>(gridHeight)};
  // A step of 1/30 covers about 13% of the way left; the cap at 1 keeps a long step from
  // overshooting.
  centerPosition = centerPosition + (target - centerPosition) * std::min(stepTime * centerLerp, 1.0f);
  centerVelocity = centerVelocity * centerDrag;
}

// At t = 0 the area is solid white, at 1 it shows the cells' own foreground on black. The clamp
// lets callers pass a negative t to hold the white. It works on what is already in the grid, so
// the contents must be drawn first in the same frame.
void CosmeticSetUI::FadeFromWhite(AsciiRenderProcedural& r, int left, int top, int w, int h, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  for (int y = top; y < top + h; ++y) {
    for (int x = left; x < left + w; ++x) {
      AsciiCellProcedural* cell = r.GetCell(x, y);
      if (!cell) continue;
      const Color white = ColorConstants::white;
      cell->SetForeground(white + (cell->GetForeground() - white) * t);
      cell->SetBackground(white + (ColorConstants::black - white) * t);
    }
  }
}

void CosmeticSetUI::DrawRow(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const size_t n = icons.empty() ? 0 : icons.size() - 1;
  const bool fadingOut = currentState == State::PrepareReward;
  // Two thirds of a second is the 20 tics PrepareReward lasts. The title, small boxes and icons
  // fade out while the reward's box keeps its colour for the orbit.
  const float fade = fadingOut ? std::clamp(1 - StateSeconds() / 0.6667f, 0.0f, 1.0f) : 1;
  const Color boxColor = ColorConstants::darkGrey * fade + ColorConstants::black * (1 - fade);
  GridText::WriteCentered(r, offsetX, offsetY - 4, title, LerpColor(ColorConstants::black, defaultTitleColor, fade));
  iconCells_.assign(n + 1, {});
  for (size_t j = 0; j <= n; ++j) {
    const bool reward = j == n;
    // Centres the row, which is 8n + 7 cells wide. With three requirements the boxes start at -15,
    // -7, 1 and 9 from offsetX, and the last ends at 15.
    const int left = offsetX - 4 * static_cast<int>(n) - 3 + ICON_DISTANCE_X * static_cast<int>(j);
    const int w = reward ? LARGE_BOX_W : SMALL_BOX_W;
    if (reward) {
      BoxDrawing::Draw(r, BoxDrawing::Command(left, offsetY - 2, LARGE_BOX_W, LARGE_BOX_H, ColorConstants::darkGrey,
                                              largeBoxStyle, false));
    } else {
      BoxDrawing::Draw(r, BoxDrawing::Command(left, offsetY - 1, SMALL_BOX_W, SMALL_BOX_H, boxColor, 1, false));
    }
    // Boxes are three cells apart, so the sign sits in the middle of the gap.
    if (j > 0) r.SetCell(left - 2, offsetY, reward ? u'=' : u'+', boxColor);
    const int cx = left + w / 2;
    iconCells_[j] = {static_cast<float>(cx), static_cast<float>(offsetY)};
    const bool owned = unlockData && unlockData->ownership[j];
    const bool pending = unlockData && unlockData->unlockPending[j];
    if (AsciiSprite* icon = icons[j].get(); icon && !pending) {
      // Not yet owned: dimmed, drawn through the multiplier so the shared icon stays as it is.
      icon->Draw(r, cx, offsetY, owned ? fade : 0.25f * fade);
    }
    if (currentState == State::ShrinkingCircle && static_cast<int32_t>(j) == targetIndex) {
      if (GrowingRingSprite* ring = growingRing.get()) {
        ring->Draw(r, cx, offsetY);
      } else {
        // The radius is 3 for tics 0 to 4, 2 up to tic 9 and 1 until the state ends at 14. Only
        // the upper and lower rows of dots are drawn.
        const int radius = std::max(0, 3 - stateElapsedTics / 5);
        for (int dx = -radius; dx <= radius; ++dx) {
          r.SetCell(cx + dx, offsetY - radius, u'\u00B7', ColorConstants::white);
          r.SetCell(cx + dx, offsetY + radius, u'\u00B7', ColorConstants::white);
        }
      }
    }
    if (currentState == State::FadeFromWhiteRequirement && static_cast<int32_t>(j) == targetIndex) {
      const float elapsed = StateSeconds();
      const bool last = IsLastReveal();
      if (last && firstTicOfState_ && AdditionalSettings::isScreenFlash()) {
        for (int y = 0; y < r.height; ++y) {
          for (int x = 0; x < r.width; ++x) {
            if (AsciiCellProcedural* cell = r.GetCell(x, y)) {
              cell->SetForeground(cell->GetBackground());
              cell->SetBackground(ColorConstants::white);
            }
          }
        }
      } else {
        // Both fades end at 1.5 seconds, the state's 45 tics. The last reveal stays white for 0.5
        // seconds, the others for 0.2; at 0.85 seconds they have reached 0.35 and 0.5.
        FadeFromWhite(r, left, offsetY - 1, w, SMALL_BOX_H, last ? elapsed - 0.5f : (elapsed - 0.2f) / 1.3f);
      }
    }
  }
}

void CosmeticSetUI::DrawRewardAtCentre(AsciiRenderProcedural& r, bool fading) {
  const int cx = Rounded(centerPosition.x);
  const int cy = Rounded(centerPosition.y / verticalScale);
  BoxDrawing::Draw(r, BoxDrawing::Command(cx - 3, cy - 2, LARGE_BOX_W, LARGE_BOX_H, ColorConstants::darkGrey,
                                          largeBoxStyle, false));
  const float elapsed = StateSeconds();
  // The title lies above the area whitened below, so it has its own fade: black until 1.5 seconds,
  // full colour at 2.0.
  const Color color = !fading ? titleColor : elapsed < 1.5f ? ColorConstants::black
                                                            : LerpColor(ColorConstants::black, titleColor, (elapsed - 1.5f) / 0.5f);
  GridText::WriteCentered(r, cx, cy - 4, title, color);
  if (!icons.empty()) {
    if (AsciiSprite* icon = icons.back().get()) icon->Draw(r, cx, cy);
  }
  // Covers the box and one column on either side, after the box and icon are drawn.
  if (fading) FadeFromWhite(r, cx - 4, cy - 2, LARGE_BOX_W + 2, LARGE_BOX_H, elapsed - 0.5f);
}

void CosmeticSetUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Kept for the physics steps, which have no renderer to ask for the size of the grid.
  gridWidth = r.width;
  gridHeight = r.height;
  const bool afterReward = currentState == State::FadeFromWhiteReward ||
                           (currentState == State::Done && previousState == State::FadeFromWhiteReward);
  if (currentState == State::OrbitingReward) {
    const int cx = Rounded(centerPosition.x);
    const int cy = Rounded(centerPosition.y / verticalScale);
    BoxDrawing::Draw(r, BoxDrawing::Command(cx - 3, cy - 2, LARGE_BOX_W, LARGE_BOX_H, ColorConstants::darkGrey,
                                            largeBoxStyle, false));
    // There is one position fewer than icons, so the reward's picture is not drawn and its box
    // stays empty during the orbit.
    for (size_t i = 0; i < positions.size() && i < icons.size(); ++i) {
      if (AsciiSprite* icon = icons[i].get())
        icon->Draw(r, Rounded(positions[i].x), Rounded(positions[i].y / verticalScale));
    }
  } else if (currentState == State::FadeFromWhiteReward && firstTicOfState_ && AdditionalSettings::isScreenFlash()) {
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) {
        if (AsciiCellProcedural* cell = r.GetCell(x, y)) {
          cell->SetForeground(ColorConstants::white);
          cell->SetBackground(ColorConstants::white);
        }
      }
    }
  } else if (afterReward) {
    DrawRewardAtCentre(r, currentState == State::FadeFromWhiteReward);
  } else {
    DrawRow(r, offsetX, offsetY);
  }
  firstTicOfState_ = false;
}

void CosmeticSetUI::ShowRing(bool shown) {
  if (GrowingRingSprite* ring = growingRing.get()) ring->gameObject().SetActive(shown);
}

// Undoes what the states changed outside this class, and can be called in any state, not only
// after Done.
void CosmeticSetUI::Hide() {
  ShowRing(false);
  Hud::Enable(Hud::Flag::RESOURCES);
  SetPointerShown(true);
  unlockData.reset();
  currentState = State::Done;
}

}  // namespace glyphrun
