// What the crafting objectives count.
#include "events/objectives/CraftingObjectives.h"

#include "events/objectives/ObjectiveNews.h"
#include "events/objectives/ObjectiveRules.h"
#include "foundation/Te.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

using ObjectiveRules::Describe;

// Fused and rerolled items both end in Made(), so one rule judges them. Rerolls are heard only
// when rerolls_ was set at construction; of the objectives here, craft_type alone asks for that.
// The handlers capture this, so the subscriptions must not outlive the objective.
void BestCraftObjective::Init() {
  fuse_ = ObjectiveNews::OnFuse.SubscribeScoped([this](const ItemFactory::Result& result) { Made(result.resultingItem); });
  if (rerolls_) reroll_ = ItemFactory::OnReroll.SubscribeScoped([this](Item*, Item* made) { Made(made); });
}

void BestCraftObjective::End() {
  fuse_.Unsubscribe();
  reroll_.Unsubscribe();
}

// Keeps a high-water mark by adding only the missing difference. With progress 2, an item of
// display level 5 has 4 stars and adds 2; a later one of level 4 has 3 stars and adds nothing. A
// level 1 item has 0 stars.
void BestCraftObjective::Made(const Item* item) {
  if (!item || !Qualifies(*item)) return;
  const int32_t stars = ItemFactory::GetLevelDisplayIntegerForItem(*item) - 1;
  if (progress < stars) AddProgress(stars - progress, 0);
}

// The keyword decides what counts and keywordName only decides the text, so pass both or neither.
// A translated keyword name may hold the placeholder <element>, which is filled in before the name
// goes into the sentence.
EventObjectiveCraftElement::EventObjectiveCraftElement(int32_t objectiveGoal, ItemData::Element element,
                                                       std::u16string_view elementName,
                                                       std::optional<std::u16string> keyword,
                                                       std::optional<std::u16string> keywordName)
    : BestCraftObjective(u"craft_element", objectiveGoal, false), element_(element), keyword_(std::move(keyword)) {
  const std::u16string elementText = TranslateIfTID(elementName);
  description = keywordName ? Describe(u"tid_q_basic_craft_weapon", goal,
                                       ObjectiveRules::ReplaceAll(TranslateIfTID(*keywordName), u"<element>", elementText))
                            : Describe(u"tid_q_basic_craft_type", objectiveGoal, elementText);
}

bool EventObjectiveCraftElement::Qualifies(const Item& item) const {
  // Without a keyword, an item of the element counts whatever its group; the short circuit keeps
  // an empty optional from being dereferenced.
  return item.element == element_ && (!keyword_ || ObjectiveRules::Contains(item.GetGroupId(), *keyword_));
}

EventObjectiveCraftType::EventObjectiveCraftType(int32_t objectiveGoal, std::u16string keyword, std::u16string_view keywordName)
    : BestCraftObjective(u"craft_type", objectiveGoal, true), keyword_(std::move(keyword)) {
  description = Describe(u"tid_q_basic_craft_weapon", goal, TranslateIfTID(keywordName));
}

bool EventObjectiveCraftType::Qualifies(const Item& item) const {
  return ObjectiveRules::Contains(item.GetGroupId(), keyword_);
}

EventObjectiveAnvilFuse::EventObjectiveAnvilFuse(int32_t objectiveGoal, std::u16string itemId, std::u16string_view itemName)
    : BestCraftObjective(u"anvil_fuse", objectiveGoal, false), itemId_(std::move(itemId)) {
  description = ObjectiveRules::FormatText(
      Te::xt(u"Craft a {0} {1}"),
      std::array<FormatArg, 2>{FormatArg(ItemFactory::GetStarRatingStringForDisplayLevel(goal)),
                               FormatArg(TranslateIfTID(itemName))});
}

bool EventObjectiveAnvilFuse::Qualifies(const Item& item) const { return item.id == itemId_; }

EventObjectiveMutateRunes::EventObjectiveMutateRunes(int32_t objectiveGoal) : EventObjectiveBase(u"mutate_runes", objectiveGoal) {
  description = ObjectiveRules::Te_xt(u"tid_q_basic_mutate_runes");
}

void EventObjectiveMutateRunes::Init() {
  mutate_ = ObjectiveNews::OnPreMutate.SubscribeScoped([this](Item* item, int32_t count) {
    if (!item || item->id != u"runestone") return;
    // A mutated rune weighs as much as its display level: 3 runestones of level 4 add 12. The
    // product is formed in 64 bits so that the multiplication itself cannot overflow.
    AddProgress(static_cast<int32_t>(static_cast<int64_t>(count) * ItemFactory::GetLevelDisplayIntegerForItem(*item)), 0);
  });
}

}  // namespace glyphrun
