// The resource bar's list, its stepping counts, its row layout, and the shared resource texts.
#include "ui/MoneyUI.h"

#include <array>
#include <cmath>
#include <string_view>

#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "foundation/records/ResourceTexts.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "items/InventoryResources.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "shop/screens/GateShopScreen.h"
#include "ui/UiFields.h"
#include "ui/screens/Hud.h"

namespace glyphrun {

namespace {

using S = GameStates::State;
using R = Data::Resource;

// Keeps a row of entry texts and lays it out along one grid line. Each frame Update compares the
// state, quest, held weapons and flag count with those it last saw, and on a difference picks the
// listed resources again. It then steps the shown counts toward the inventory's and refills
// hudStringsTop if something changed. Draw takes its entries from that row, hides them in some
// play states, and spaces them by how many there are.
struct ListedResource {
  R resource;
  const char16_t* flag;
};
// The order here is the order of the counters from left to right.
constexpr std::array<ListedResource, 9> LISTED{{{R::Stone, u"show_stone"},
                                                 {R::Wood, u"show_wood"},
                                                 {R::Tar, u"show_tar"},
                                                 {R::Bronze, u"show_bronze"},
                                                 {R::Xi, u"show_xi"},
                                                 {R::PalmLeaves, u"show_palm_leaves"},
                                                 {R::Ivory, u"show_ivory"},
                                                 {R::Coin, u"show_coin"},
                                                 {R::CrystalPowder, u"show_crystal_powder"}}};

bool InGateShop(int32_t state, const GameStates* machine) {
  // The rewards popup counts as the gate shop only when the shop was the state before it, so the
  // bar keeps its shop form under the popup.
  return state == static_cast<int32_t>(S::GateShopScreen) ||
         (state == static_cast<int32_t>(S::SequentialPopupRewards) && machine &&
          machine->previousState == S::GateShopScreen);
}

bool IsStones(const Item* item) {
  return item && item->id == MoneyUI::STONE_THROWING_ITEM_ID;
}

const Data::Quest* CurrentQuest(const GameStates* machine) {
  return machine && machine->level ? machine->level->questData.get() : nullptr;
}

}  // namespace

std::u16string MoneyUI::BuildResourceString(int64_t count, Data::Resource resourceType) {
  std::u16string_view prefix;
  switch (resourceType) {
    case R::Stone: prefix = u"o "; break;
    case R::Wood: prefix = u"_/`"; break;
    case R::Tar: prefix = u"\u2248 "; break;
    case R::Xi: prefix = u"@"; break;
    case R::Bronze: prefix = u":."; break;
    case R::PalmLeaves: prefix = u"//"; break;
    case R::Ivory: prefix = u"(\\"; break;
    case R::Coin: prefix = u"\u00BA"; break;
    case R::CrystalPowder: prefix = u"\u2026:\u2026"; break;
    default: prefix = u"?"; break;
  }
  return std::u16string(prefix) + Utils::FormatNumber(count);
}

std::u16string MoneyUI::GetResourceName(Data::Resource type, bool plural) {
  return ResourceTexts::GetResourceName(type, plural);
}

std::u16string MoneyUI::GetResourceCostFormatted(Data::Resource resourceType, int32_t costAmount) {
  return ResourceTexts::GetResourceCostFormatted(resourceType, costAmount);
}

// Integer division drops the fraction, so a gap below ten would give a step of 0 and the count
// would stall; hence the single steps near the target. From 0 toward 100 the count goes 10, 19,
// 27. A gap of 0 adds nothing, and no step passes the target.
int64_t MoneyUI::IterateVisibleCount(int64_t targetValue, int64_t displayedValue) {
  const int64_t gap = targetValue - displayedValue;
  if (gap >= 1 && gap <= 10) return displayedValue + 1;
  if (gap >= -10 && gap <= -1) return displayedValue - 1;
  return displayedValue + gap / 10;
}

bool MoneyUI::HandString::Update(Item* item) {
  // Stones get no hand entry because the Stone counter stands for them. Forgetting lastItem makes
  // an item that returns build its text afresh, even with the same count.
  if (!item || IsStones(item) || item->hudSymbol.empty()) {
    lastItem = {};
    value.reset();
    return false;
  }
  if (lastItem.get() == item && lastCount == item->count) return false;
  lastItem = engine::Handle<Item>(item);
  lastCount = item->count;
  value = item->hudSymbol + u" " + ToText(item->count);
  return true;
}

void MoneyUI::ReadFields(const engine::TemplateFields& fields) {
  ReadStringField(fields, "money", money);
}

void MoneyUI::Clear() {
  lastPlayedQuest.reset();
  resourcesToShow.clear();
  lastResourceCounts.clear();
  resourceStrings.clear();
}

void MoneyUI::RebuildResourcesToShow(int32_t state, bool playing, const Data::Quest* quest, const Weapon* left,
                                     const Weapon* right) {
  resourcesToShow.clear();
  // The shop shows Xi alone, whatever the progress flags say.
  if (InGateShop(state, GameStates::Singleton())) {
    resourcesToShow.push_back(R::Xi);
    return;
  }
  if (playing) {
    if (quest) {
      for (const ListedResource& listed : LISTED) {
        if (!ProgressFlags::GetFlag(listed.flag)) continue;
        // Xi depends on the quest not being safe, the others on being what the quest collects, so
        // at most two resources pass here.
        const bool shown = listed.resource == R::Xi ? !quest->IsSafe() : quest->resourceCollected == listed.resource;
        if (shown) resourcesToShow.push_back(listed.resource);
      }
    }
    const bool hasStone = std::find(resourcesToShow.begin(), resourcesToShow.end(), R::Stone) != resourcesToShow.end();
    // Held stones bring in their counter even when its flag is unset, and the check before keeps
    // it from appearing twice.
    if (!hasStone && (IsStones(left) || IsStones(right))) resourcesToShow.insert(resourcesToShow.begin(), R::Stone);
    return;
  }
  for (const ListedResource& listed : LISTED) {
    if (ProgressFlags::GetFlag(listed.flag)) resourcesToShow.push_back(listed.resource);
  }
}

void MoneyUI::Update() {
  GameStates* machine = GameStates::Singleton();
  const int32_t state = machine ? static_cast<int32_t>(machine->CurrentState()) : 0;
  const bool playing = machine && machine->IsPlaying() && machine->CurrentState() != S::PlayItemScreen;
  // The shared pointer kept in lastPlayedQuest holds the old quest alive, so a new one cannot
  // reuse its address and pass for it in the comparison below.
  const std::shared_ptr<Data::Quest> quest = machine && machine->level ? machine->level->questData : nullptr;
  Hero* hero = machine ? machine->hero.get() : nullptr;
  Weapon* left = hero ? hero->LeftHand() : nullptr;
  Weapon* right = hero ? hero->RightHand() : nullptr;
  const int32_t flags = ProgressFlags::GetFlagCount();

  bool changed = false;
  if (state != lastGameState || quest != lastPlayedQuest || left != lastLeftHand.get() ||
      right != lastRightHand.get() || flags != progressFlagCount) {
    lastGameState = state;
    lastPlayedQuest = quest;
    lastLeftHand = engine::Handle<Weapon>(left);
    lastRightHand = engine::Handle<Weapon>(right);
    progressFlagCount = flags;
    RebuildResourcesToShow(state, playing, quest.get(), left, right);
    changed = true;
  }

  for (R resource : resourcesToShow) {
    auto shown = lastResourceCounts.find(resource);
    if (shown == lastResourceCounts.end()) {
      // Starting at -1 makes even a real count of 0 differ, so its text gets built. For 500 the
      // gap is 501 and the first count shown is 49. Counts survive a rebuild of the list, so a
      // resource that returns resumes from its last shown value.
      shown = lastResourceCounts.emplace(resource, -1).first;
      resourceStrings[resource].clear();
    }
    const int64_t real = InventoryResources::singleton().GetResourceOfType(resource);
    if (real != shown->second) {
      shown->second = IterateVisibleCount(real, shown->second);
      resourceStrings[resource] = BuildResourceString(shown->second, resource);
      changed = true;
    }
  }

  if (playing) {
    if (leftHandString.Update(left)) changed = true;
    if (rightHandString.Update(right)) changed = true;
  }

  if (!changed) return;
  // Hand entries go before the resources, and only during play.
  hudStringsTop.clear();
  if (playing) {
    if (leftHandString.value) hudStringsTop.push_back(*leftHandString.value);
    if (rightHandString.value) hudStringsTop.push_back(*rightHandString.value);
  }
  for (R resource : resourcesToShow) hudStringsTop.push_back(resourceStrings[resource]);
}

void MoneyUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const GameStates* machine = GameStates::Singleton();
  Draw(r, offsetX, offsetY, machine ? static_cast<int32_t>(machine->CurrentState()) : 0);
}

// One AsciiString serves all entries, so alignment, position and text are set anew each time; the
// zeroed position leaves placement to x and y.
void MoneyUI::DrawEntry(AsciiRenderProcedural& r, const std::u16string& text, int x, int y,
                        AsciiString::Alignment a) {
  money.alignment = a;
  money.PositionX = 0;
  money.PositionY = 0;
  money.SetValue(text);
  money.Draw(r, x, y);
}

void MoneyUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, int32_t gameState) {
  if (!Hud::IsEnabled(Hud::Flag::RESOURCES)) return;
  const GameStates* machine = GameStates::Singleton();
  switch (static_cast<S>(gameState)) {
    case S::Playing:
    case S::PlayChoiceDialog:
    case S::PlayPaused:
    case S::SightstoneCharacterDialog:
    case S::SequentialPopupRewards: {
      const Data::Quest* quest = CurrentQuest(machine);
      // Returning before the row is blanked leaves whatever was already drawn there.
      if (hideTopHUD || (quest && (quest->hideHUD || quest->hideTopHUD))) return;
      break;
    }
    default:
      break;
  }
  // Blanking comes before the shop's shift, which therefore moves the entries but not the cleared
  // stretch.
  for (int x = offsetX; x < r.width; ++x) r.SetCell(x, offsetY, u' ');
  if (InGateShop(gameState, machine) && machine && machine->currentShopScreen) {
    offsetX += machine->currentShopScreen->moneyHudOffsetX;
  }

  using A = AsciiString::Alignment;
  const int w = r.width;
  const size_t n = hudStringsTop.size();
  const std::vector<std::u16string>& e = hudStringsTop;
  const int y = offsetY;
  switch (n) {
    case 0:
      return;
    case 1:
      DrawEntry(r, e[0], offsetX + w / 2, y, A::Center);
      return;
    case 2:
      // Subtracting the same rounded distance from w mirrors the two columns: at width 80, 4 * 80
      // / 11 is 29, giving 29 and 51.
      DrawEntry(r, e[0], offsetX + 4 * w / 11, y, A::Center);
      DrawEntry(r, e[1], offsetX + w - 4 * w / 11, y, A::Center);
      return;
    case 3:
      DrawEntry(r, e[0], offsetX + 2 * w / 7, y, A::Center);
      DrawEntry(r, e[1], offsetX + w / 2, y, A::Center);
      DrawEntry(r, e[2], offsetX + w - 2 * w / 7, y, A::Center);
      return;
    case 4:
      DrawEntry(r, e[0], offsetX + 2, y, A::Left);
      DrawEntry(r, e[1], offsetX + 4 * w / 11, y, A::Center);
      DrawEntry(r, e[2], offsetX + w - 4 * w / 11, y, A::Center);
      DrawEntry(r, e[3], offsetX + w - 2, y, A::Right);
      return;
    default:
      break;
  }
  // Spread: the gaps share the free columns, the rounding error carried from gap to gap.
  int total = 0;
  for (const std::u16string& s : e) total += static_cast<int>(s.size());
  // Five or more entries reach this point, so the divisor is at least 4; the 2 leaves a free
  // column at each end. With width 80 and five entries of 40 characters in total, gap is 38 / 4 =
  // 9.5.
  const float gap = static_cast<float>(w - total - 2) / static_cast<float>(n - 1);
  const float rounded = std::nearbyint(gap);
  float error = 0;
  int x = 1;
  for (size_t i = 0; i < n; ++i) {
    DrawEntry(r, e[i], offsetX + x, y, A::Left);
    x += static_cast<int>(e[i].size()) + static_cast<int>(rounded);
    error += gap - rounded;
    // In that example 9.5 rounds to 10 and each gap adds -0.5 to the error, so the gaps come out
    // as 9, 10, 9, 10, which sum to 38.
    if (error >= 0.5f) {
      ++x;
      error -= 1;
    } else if (error <= -0.5f) {
      --x;
      error += 1;
    }
  }
}

}  // namespace glyphrun
