// What the collect and find objectives count, and where the drops come from.
#include "events/objectives/CollectObjectives.h"

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "events/objectives/ObjectiveRules.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "game/level/Level.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/TreasureItem.h"
#include "render/sprites/AsciiAnimation.h"
#include "script/InvariantCase.h"
#include "shop/ShopController.h"

namespace glyphrun {

using ObjectiveRules::Contains;
using ObjectiveRules::Describe;
using ObjectiveRules::Te_xt;

namespace {

// The while-active note: its title in cyan, then the description.
std::u16string WhileActive(std::u16string_view titleTid, const std::u16string& rest) {
  // Only the title goes through the translated frame; rest is appended as it stands, without a
  // separator, and must already be translated.
  return Describe(u"tid_q_obj_mod_whileactive", u"[color=#00ffff]" + Te::xt(titleTid) + u"[/color]") + rest;
}

}  // namespace

// ---- Drops.

DropObjective::DropObjective(std::u16string objectiveId, int32_t objectiveGoal, std::u16string dropPath)
    : EventObjectiveBase(std::move(objectiveId), objectiveGoal), dropPath_(std::move(dropPath)) {}

// Foes that die leave a drop, and picking it up makes progress through SubscribeGain. That call is
// virtual and therefore belongs here, not in the constructor, where the subclass's version
// couldn't be reached.
void DropObjective::Init() {
  SubscribeGain();
  died_ = Character::OnCharacterDied.SubscribeScoped([this](Character* actor, Character::DeathReason reason,
                                                            const Damage*) {
    // Limits the drops lying about to what is still needed: with goal 5, progress 3 and 2
    // uncollected, 3 + 2 reaches 5 and nothing more falls. The first test isn't redundant, since
    // the uncollected count also goes down on matching gains from other sources and can be
    // negative.
    if (progress >= goal || progress + droppedButNotCollected_ >= goal) return;
    if (!ObjectiveRules::IsCountedDeath(reason) || !ObjectiveRules::IsFoe(actor)) return;
    // Untagged actors and bosses leave no drop, and neither does any foe while a custom quest is
    // running.
    if (actor->tags.empty() || actor->HasTag(u"boss") || ObjectiveRules::RunningQuestIsCustom()) return;
    Level* level = ActorRun::TheLevel();
    // Checked before the prefab is instantiated, so no object is made that has no level to go
    // into.
    if (!level) return;
    engine::GameObject* made = Utils::InstantiatePrefab(engine::Utf16ToUtf8(dropPath_));
    Character* drop = made ? made->GetComponent<Character>() : nullptr;
    if (!drop) {
      // A prefab without a Character can't join the level; it is destroyed, or it would stay in
      // the world with nobody keeping track of it.
      if (made) engine::World::Get().Destroy(made);
      return;
    }
    // The drop takes the dead foe's place on all three axes before it joins the level.
    drop->PositionX = actor->PositionX;
    drop->PositionY = actor->PositionY;
    drop->PositionZ = actor->PositionZ;
    if (AsciiAnimation* animation = made->GetComponent<AsciiAnimation>()) {
      animation->Stop();
      animation->Play();
    }
    level->AddCharacter(drop);
    // Raised only once the drop is really in the level, so the early returns above don't use up
    // one of the drops still allowed.
    ++droppedButNotCollected_;
  });
  // Drops not picked up by a level reset no longer count as pending. Without this they would keep
  // blocking new ones through the limit above.
  reset_ = Level::OnReset.SubscribeScoped([this](Level*) { droppedButNotCollected_ = 0; });
  // Requests the prefab ahead of time, so that the first counted death need not be what triggers
  // its loading.
  Utils::PreloadAsyncPrefab(engine::Utf16ToUtf8(dropPath_));
}

// gain_ is filled by the subclass but released here, so subclasses need no End of their own.
void DropObjective::End() {
  gain_.Unsubscribe();
  died_.Unsubscribe();
  reset_.Unsubscribe();
}

// For the subclasses' gain handlers. One gain takes one drop off the uncollected count whatever
// its amount: a pickup of 3 adds 3 to the progress and removes 1 drop.
void DropObjective::Gained(int32_t amount) {
  AddProgress(amount, 0);
  --droppedButNotCollected_;
}

std::u16string EventObjectiveCollectResourceDrop::GetDropPathForResource(Data::Resource resource) {
  switch (resource) {
    case Data::Resource::Stone:
      return u"Quests/resource_drop_stone";
    case Data::Resource::Wood:
      return u"Quests/resource_drop_wood";
    case Data::Resource::Tar:
      return u"Quests/resource_drop_tar";
    case Data::Resource::Bronze:
      return u"Quests/resource_drop_bronze";
    default:
      // Resources without a prefab of their own share this one, so a new enum value works without
      // a case here.
      return u"Quests/resource_drop";
  }
}

EventObjectiveCollectResourceDrop::EventObjectiveCollectResourceDrop(int32_t objectiveGoal, Data::Resource resourceType)
    : DropObjective(u"enemy_drop_resource", objectiveGoal, GetDropPathForResource(resourceType)), resourceType_(resourceType) {
  // The enum's name becomes part of the text id, so renaming an enumerator breaks the lookup:
  // Stone leads to "tid_resource_stone_singular".
  const std::u16string resourceID = Runeweave::ToLowerInvariant(EnumToName(resourceType));
  const std::u16string name = Te::xt(u"tid_resource_" + resourceID + u"_singular");
  description = Describe(u"tid_q_basic_collect_resource", name);
  extraInfo = WhileActive(u"tid_q_enemies_drop_title_resource", Describe(u"tid_q_obj_mod_desc_enemies_drop_2", name));
}

void EventObjectiveCollectResourceDrop::SubscribeGain() {
  gain_ = InventoryResources::singleton().OnResourceAdded.SubscribeScoped([this](Data::Resource type, int32_t amount) {
    // Reacts to any addition of this resource, not just to those from the quest's own drops.
    if (type == resourceType_) Gained(amount);
  });
}

// Sets neither description nor extraInfo; the calling constructor has to supply the texts it
// wants.
EventObjectiveCollectElementRuneDrop::EventObjectiveCollectElementRuneDrop(std::u16string objectiveId, int32_t objectiveGoal,
                                                                           ItemData::Element element,
                                                                           std::u16string dropPath)
    : DropObjective(std::move(objectiveId), objectiveGoal, std::move(dropPath)), element_(element) {}

// The element's lower-case name selects the prefab and the texts alike: "fire" leads to
// "Quests/fire_rune_drop" and "tid_element_fire". An element needs all of these resources before
// it can be used here.
EventObjectiveCollectElementRuneDrop::EventObjectiveCollectElementRuneDrop(int32_t objectiveGoal, ItemData::Element element)
    : EventObjectiveCollectElementRuneDrop(u"enemy_drop_element_rune", objectiveGoal, element,
                                           u"Quests/" + ObjectiveRules::ElementLowerName(element) + u"_rune_drop") {
  const std::u16string lower = ObjectiveRules::ElementLowerName(element);
  // The rune's name is a template shared by the elements; its placeholder is filled with this
  // element's wording before the name goes into the description.
  const std::u16string runeName = ObjectiveRules::ReplaceAll(Te::xt(u"tid_item_08"), u"<element>", Te::xt(u"tid_replacement_" + lower));
  description = Describe(u"tid_q_basic_collect_resource", runeName);
  extraInfo = WhileActive(u"tid_q_enemies_drop_title",
                          Describe(u"tid_q_obj_mod_desc_enemies_drop_runes", Te::xt(u"tid_element_" + lower)));
}

void EventObjectiveCollectElementRuneDrop::SubscribeGain() {
  Inventory* inventory = Inventory::singleton();
  if (!inventory) return;
  gain_ = inventory->OnItemGained.SubscribeScoped([this](Item* item, int32_t count) {
    // Both tests are needed: other items can carry the same element, and runestones of other
    // elements share the id.
    if (item && item->element == element_ && item->id == u"runestone") Gained(count);
  });
}

// Has its own objective id and takes the item's name from the caller; the counting is the same as
// for the other elements.
EventObjectiveCollectVigorRuneDrop::EventObjectiveCollectVigorRuneDrop(int32_t objectiveGoal, std::u16string_view itemName)
    : EventObjectiveCollectElementRuneDrop(u"enemy_drop_vigor_rune", objectiveGoal, ItemData::Element::Vigor,
                                           u"Quests/vigor_rune_drop") {
  description = Describe(u"tid_q_basic_collect_resource", TranslateIfTID(itemName));
}

// ---- Resources and items gained.

EventObjectiveCollectResource::EventObjectiveCollectResource(int32_t objectiveGoal, Data::Resource resourceType,
                                                             std::u16string_view itemName)
    : EventObjectiveBase(u"collect_resource", objectiveGoal), resourceType_(resourceType) {
  description = Describe(u"tid_q_basic_collect_resource", TranslateIfTID(itemName));
}

// Counts the resource from whatever source it comes and, unlike the drop objective, puts nothing
// into the level.
void EventObjectiveCollectResource::Init() {
  added_ = InventoryResources::singleton().OnResourceAdded.SubscribeScoped([this](Data::Resource type, int32_t amount) {
    if (type == resourceType_) AddProgress(amount, 0);
  });
}

EventObjectiveFindItem::EventObjectiveFindItem(std::u16string objectiveId, int32_t objectiveGoal, std::u16string itemId)
    : EventObjectiveBase(std::move(objectiveId), objectiveGoal), itemId_(std::move(itemId)) {}

EventObjectiveFindItem::EventObjectiveFindItem(int32_t objectiveGoal, std::u16string itemId, std::u16string_view itemName)
    : EventObjectiveFindItem(u"find_item", objectiveGoal, std::move(itemId)) {
  description = Describe(u"tid_q_basic_find_item", TranslateIfTID(itemName));
}

void EventObjectiveFindItem::Init() {
  // What is owned already counts, once: a restore from the save raises the progress to the
  // owned count instead of adding it again.
  if (const Inventory* inventory = Inventory::singleton()) {
    // With progress 2 and 5 owned it adds 3; with progress 5 and 4 owned it adds nothing, so items
    // spent since don't lower the progress. Only the first item with the id is looked at.
    if (const Item* owned = inventory->GetFirstItemWithId(itemId_); owned && owned->count > progress) {
      AddProgress(owned->count - progress, 0);
    }
  }
  // Comes after the owned count is settled, so the handler deals only with gains that follow.
  SubscribeGained();
}

void EventObjectiveFindItem::SubscribeGained() {
  Inventory* inventory = Inventory::singleton();
  if (!inventory) return;
  gained_ = inventory->OnItemGained.SubscribeScoped([this](Item* item, int32_t count) {
    if (!item || item->id != itemId_) return;
    // An empty onlyInLocation_ means no restriction. The location limits gains only; the owned
    // count taken in Init isn't bound by it.
    if (!onlyInLocation_.empty() && ObjectiveRules::RunningQuestId() != onlyInLocation_) return;
    AddProgress(count, 0);
  });
}

EventObjectiveFindSpecificItem::EventObjectiveFindSpecificItem(int32_t objectiveGoal, std::u16string itemId,
                                                               std::u16string_view itemName)
    : EventObjectiveFindItem(u"find_specific_item", objectiveGoal, std::move(itemId)) {
  description = Describe(u"tid_q_basic_find_specific_item", TranslateIfTID(itemName));
}

EventObjectiveFindCandy::EventObjectiveFindCandy(int32_t objectiveGoal) : EventObjectiveFindSpecificItem(objectiveGoal, u"candy", u"") {
  // The parent constructor has already set "find_specific_item" and a description from an empty
  // name; both are replaced here, and the same holds for the torch and the warm stone.
  id = u"find_candy";
  description = Te_xt(u"tid_q_basic_find_candy");
}

EventObjectiveFindTorch::EventObjectiveFindTorch(int32_t objectiveGoal)
    : EventObjectiveFindSpecificItem(objectiveGoal, u"torch_lv1", u"") {
  id = u"find_torch";
  description = Te_xt(u"tid_q_basic_find_torch");
}

EventObjectiveFindWarmStone::EventObjectiveFindWarmStone(int32_t objectiveGoal)
    : EventObjectiveFindSpecificItem(objectiveGoal, u"warm_stone", u"") {
  id = u"find_warmstone";
  // Set in the constructor because the gain handler reads it later, at each gain.
  onlyInLocation_ = u"rocky_plateau";
  description = Te_xt(u"tid_q_basic_find_warmstone");
}

EventObjectiveGetZidaRader::EventObjectiveGetZidaRader() : EventObjectiveBase(u"get_zida_rader", 1) {
  description = Te_xt(u"tid_q_basic_get_zida_rader");
}

// The reverse of the usual item condition: offered only while the item isn't owned yet.
bool EventObjectiveGetZidaRader::CheckConditions() { return !ObjectiveRules::InventoryHas(u"zida_rader"); }

void EventObjectiveGetZidaRader::Init() {
  Inventory* inventory = Inventory::singleton();
  if (!inventory) return;
  added_ = inventory->OnItemAdded.SubscribeScoped([this](Item* item, int32_t) {
    // Adds 1 whatever the count, as the goal is a single item.
    if (item && item->id == u"zida_rader") AddProgress(1, 0);
  });
}

// ---- Chests.

EventObjectiveOpenTreasure::EventObjectiveOpenTreasure(int32_t objectiveGoal, std::optional<std::u16string> treasureId,
                                                       std::optional<std::u16string> treasureName,
                                                       std::optional<std::u16string> secondaryId)
    : EventObjectiveBase(u"open_treasure", objectiveGoal), treasureId_(std::move(treasureId)), secondaryId_(std::move(secondaryId)) {
  // Only the name decides the text and only the ids decide what counts, so a caller passing an id
  // without a name gets the wording for any chest.
  description = treasureName ? Describe(u"tid_q_basic_open_treasure", TranslateIfTID(*treasureName))
                             : Te_xt(u"tid_q_basic_open_any_treas");
}

bool EventObjectiveOpenTreasure::CheckConditions() {
  // Keeps a second chest objective from being offered beside an active one, whatever chest that
  // one asks for.
  return !ObjectiveRules::EventObjectiveActive(u"open_treasure", true);
}

void EventObjectiveOpenTreasure::Init() {
  opened_ = TreasureItem::OnTreasureOpened.SubscribeScoped(
      [this](const std::u16string& chestId, const std::u16string&, const std::vector<engine::Handle<Item>>&,
             const std::vector<int32_t>&) {
        // Without treasureId_ any chest counts, and secondaryId_ then makes no difference. With
        // it, the chest's id must contain one of the two, so a base name also covers ids that
        // extend it. A chest matching both still adds only 1.
        if (!treasureId_ || Contains(chestId, *treasureId_) || (secondaryId_ && Contains(chestId, *secondaryId_))) {
          AddProgress(1, 0);
        }
      });
}

EventObjectiveBuyTreasure::EventObjectiveBuyTreasure(int32_t objectiveGoal, std::optional<std::u16string> treasureId,
                                                     std::optional<std::u16string> treasureName)
    : EventObjectiveBase(u"buy_treasure", objectiveGoal), treasureId_(std::move(treasureId)) {
  description = treasureName ? Describe(u"tid_q_basic_buy_item", TranslateIfTID(*treasureName))
                             : Te_xt(u"tid_q_basic_buy_any_treas");
}

void EventObjectiveBuyTreasure::Init() {
  bought_ = ShopController::OnItemPurchased.SubscribeScoped([this](Item* item) {
    // Drops purchases that aren't chests. dynamic_cast gives null for a null item too, so item can
    // be dereferenced on the next line.
    if (!dynamic_cast<TreasureItem*>(item)) return;
    if (!treasureId_ || Contains(item->id, *treasureId_)) AddProgress(1, 0);
  });
}

}  // namespace glyphrun
