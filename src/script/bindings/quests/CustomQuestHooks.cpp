// The game's events handed to the quests' programs: each hook visits the quests on the board from
// the last to the first; some answers change what the game does next (the location to play, its
// difficulty, whether a crafting step goes on).
#include <array>
#include <exception>

#include "abilities/Potion.h"
#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "content/UndeadCryptIntro.h"
#include "engine/Text.h"
#include "foundation/core/EnumNames.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/Quest.h"
#include "foundation/records/Resource.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemData.h"
#include "items/Pickup.h"
#include "items/TreasureItem.h"
#include "persistence/progress/TalentTree.h"
#include "persistence/screens/TalentTreeScreen.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "script/bindings/quests/CustomQuestScripts.h"
#include "script/bindings/quests/RWCustomQuest.h"
#include "script/bindings/quests/RWLevel.h"
#include "script/expose/RWNativeObject.h"
#include "script/runtime/Machine.h"
#include "script/types/RuneweaveArray.h"
#include "script/types/RuneweaveRuntimeException.h"
#include "ui/screens/workstations/AnvilScreen.h"
#include "ui/screens/workstations/CauldronScreen.h"
#include "ui/screens/workstations/FissureStoneScreen.h"
#include "ui/screens/workstations/MoondialScreen.h"
#include "ui/screens/workstations/TriskelionScreen.h"

namespace glyphrun {

using Runeweave::Value;
using Args = Runeweave::ValueList;

namespace {

// Wraps a raw pointer in a Ref of its own, so the Value shares ownership. That is why callers may
// pass the get() of a MakeRef temporary: the temporary lives to the end of the full expression,
// and by then the Value holds its own reference.
Value ObjectValue(Runeweave::RuneweaveObject* object) {
  return Value(Runeweave::Ref<Runeweave::RuneweaveObject>(object));
}

// An empty list gives an empty array, not null, so a program can loop over the result without
// testing it first.
Value ArrayOf(std::vector<Value> values) {
  return ObjectValue(Runeweave::MakeRef<Runeweave::RuneweaveArray>(std::move(values)).get());
}

// The damage is copied, so a program that keeps the object after the event does not point into the
// sender's Damage, and what it writes there does not reach the game. A null pointer becomes a null
// value.
Value DamageValue(const Damage* damage) {
  return damage ? ObjectValue(
                      Runeweave::MakeRef<RWNativeObject<Damage>>(std::make_shared<Damage>(*damage)).get())
                : Value();
}

// How many parameters the quest's program declares for a hook, for hooks whose arguments depend on
// it. A missing function counts as 0, the same as one declared without parameters.
int32_t ParameterCount(RWCustomQuest& quest, std::u16string_view name) {
  const Runeweave::Ref<Runeweave::IFunction> function = quest.GetFunction(Runeweave::Id(name), true);
  return function ? static_cast<int32_t>(function->ParameterNames().size()) : 0;
}

// Once per occurrence: made when the first taking-part quest needs it.
template <class F>
class Shared {
 public:
  // The factories passed in capture the handler's locals by reference, so a Shared has to stay a
  // local of that handler and must not be stored.
  explicit Shared(F make) : make_(std::move(make)) {}
  const Value& Get() {
    // A flag of its own rather than a test for null: the made value can itself be null, as with a
    // death that has no damage, and would then be built again for each quest. If the factory
    // throws, the flag stays false and the next caller tries again.
    if (!made_) {
      value_ = make_();
      made_ = true;
    }
    return value_;
  }

 private:
  F make_;
  Value value_;
  bool made_ = false;
};

// Covers both a null pointer and an item that exists but no longer counts as alive; the test order
// matters, as alive() needs an object.
bool Alive(Item* item) {
  return item && item->alive();
}

}  // namespace

// Last step of InitRuneweave. The handlers capture this, so each subscription goes into
// subscriptions_, which the destructor empties first. The talent, fissure, triskelion and moondial
// screens are hooked only if they exist at this moment; the anvil and the cauldron have connect
// methods of their own.
void CustomQuestScripts::Subscribe() {
  subscriptions_.push_back(Character::OnCharacterTookDamage.SubscribeScoped(
      [this](Character* c, const Damage& d) { HandleCharacterDamaged(c, d); }));
  subscriptions_.push_back(Character::OnCharacterDied.SubscribeScoped(
      [this](Character* c, Character::DeathReason r, const Damage* d) {
        // The reason travels as a number and is cast back to the enum in HandleCharacterDied,
        // where its name is looked up.
        HandleCharacterDied(c, static_cast<int32_t>(r), d);
      }));
  subscriptions_.push_back(InventoryResources::singleton().OnResourceAdded.SubscribeScoped(
      [this](Data::Resource resource, int32_t amount) {
        // Programs know this one resource by a name with an underscore; the others go by their
        // enum names. Changing the text here would break programs that compare against it.
        const std::u16string name = resource == Data::Resource::CrystalPowder
                                        ? std::u16string(u"crystal_powder")
                                        : EnumToName(resource);
        Visit(u"OnResourceHarvested", [&](RWCustomQuest&, Args& a) {
          a.push_back(Value(name));
          a.push_back(Value(amount));
          return true;
        });
      }));
  subscriptions_.push_back(UndeadCryptIntro::OnSkullGameWon.SubscribeScoped(
      [this] { Visit(u"OnSkullGameWon", [](RWCustomQuest&, Args&) { return true; }); }));
  subscriptions_.push_back(Potion::OnPotionActivated.SubscribeScoped([this](Potion* potion) {
    if (!potion) return;
    // A program called earlier in the visit may destroy the potion. The handle then tests false,
    // fill returns false and Visit stops, so the remaining quests do not hear of it. The type name
    // is read up front for all of them.
    const engine::Handle<Potion> held(potion);
    const std::u16string type = EnumToName(potion->type);
    Visit(u"OnPotionConsumed", [&](RWCustomQuest&, Args& a) {
      if (!held) return false;
      a.push_back(Value(type));
      return true;
    });
  }));
  subscriptions_.push_back(TreasureItem::OnTreasureOpened.SubscribeScoped(
      [this](const std::u16string& id, const std::u16string& group,
             const std::vector<engine::Handle<Item>>& items, const std::vector<int32_t>& amounts) {
        // Both arrays are made at the first quest that has the hook and then handed to each
        // further one, so a change one program makes to them is seen by the quests visited after
        // it.
        auto gained = Shared([&] {
          std::vector<Value> values;
          // An item that is gone leaves a null in its place instead of being skipped, so index i
          // here still matches index i in the amounts.
          for (const auto& item : items) values.push_back(item ? item->rwObject() : Value());
          return ArrayOf(std::move(values));
        });
        auto counts = Shared([&] {
          std::vector<Value> values;
          for (int32_t n : amounts) values.emplace_back(n);
          return ArrayOf(std::move(values));
        });
        Visit(u"OnTreasureOpened", [&](RWCustomQuest&, Args& a) {
          a.push_back(Value(id));
          a.push_back(Value(group));
          a.push_back(gained.Get());
          a.push_back(counts.Get());
          return true;
        });
      }));
  subscriptions_.push_back(ActorRun::OnQuestStarting.SubscribeScoped(
      [this](const std::shared_ptr<Data::Quest>& q) { HandleLocStart(q); }));
  subscriptions_.push_back(Level::OnNextSection.SubscribeScoped(
      [this](Level*, int32_t section, const auto&) { HandleNextSection(section); }));
  subscriptions_.push_back(Pickup::OnPickupItem.SubscribeScoped([this](Pickup* pickup, Item* item) {
    const engine::Handle<Item> held(item);
    // The pickup's binding is taken once, before the first call, so later quests get it without
    // touching the pickup again. Only the item is checked anew for each quest.
    const Value source = pickup ? pickup->rwObject() : Value();
    Visit(u"OnPickupItem", [&](RWCustomQuest&, Args& a) {
      if (!held) return false;
      a.push_back(source);
      a.push_back(held->rwObject());
      return true;
    });
  }));
  if (TalentTreeScreen* talents = TalentTreeScreen::singleton()) {
    // Makes one handler per hook name. The name is captured as a view, which is sound only because
    // both callers pass a literal; a view of a temporary string would dangle by the time the event
    // fires.
    const auto talentHook = [this](std::u16string_view hook) {
      return [this, hook](Talent* talent, int32_t points) {
        Visit(hook, [&](RWCustomQuest&, Args& a) {
          // Without a talent the hook still runs, with null for the id and the points as given.
          a.push_back(talent ? Value(talent->id) : Value());
          a.push_back(Value(points));
          return true;
        });
      };
    };
    subscriptions_.push_back(talents->OnPlusTalent.SubscribeScoped(talentHook(u"OnPlusTalent")));
    subscriptions_.push_back(talents->OnMinusTalent.SubscribeScoped(talentHook(u"OnMinusTalent")));
  }
  if (FissureStoneScreen* fissure = FissureStoneScreen::singleton()) {
    subscriptions_.push_back(
        fissure->OnPreFissure.SubscribeScoped([this, fissure](Item* item, int32_t count) {
          const engine::Handle<Item> held(item);
          // Check is true when at least one program answered false. The handler only ever raises
          // craftInterrupted and never lowers it, so a permitted craft leaves the flag as it was.
          if (Check(u"OnPreFissure", [&](RWCustomQuest&, Args& a) {
                if (!held) return false;
                a.push_back(held->rwObject());
                a.push_back(Value(count));
                return true;
              }))
            fissure->craftInterrupted = true;
        }));
    subscriptions_.push_back(fissure->OnPreUnmake.SubscribeScoped([this, fissure](Item* item, int32_t count) {
      const engine::Handle<Item> held(item);
      if (Check(u"OnPreUnmakeItem", [&](RWCustomQuest&, Args& a) {
            if (!held) return false;
            a.push_back(held->rwObject());
            a.push_back(Value(count));
            return true;
          }))
        fissure->craftInterrupted = true;
    }));
    subscriptions_.push_back(
        fissure->OnFissure.SubscribeScoped([this](const ItemFactory::Result& r, int32_t count) {
          const engine::Handle<Item> made(r.resultingItem), a0(r.itemA), b0(r.itemB);
          // The factory dereferences both handles untested. That holds because it runs lazily: Get
          // comes after the test of all three handles in the fill below. Building the array
          // eagerly here would lose that protection.
          auto sources = Shared([&] { return ArrayOf({a0->rwObject(), b0->rwObject()}); });
          Visit(u"OnFissure", [&](RWCustomQuest&, Args& a) {
            if (!made || !a0 || !b0) return false;
            a.push_back(made->rwObject());
            a.push_back(Value(count));
            a.push_back(sources.Get());
            return true;
          });
        }));
    subscriptions_.push_back(fissure->OnUnmake.SubscribeScoped([this](Item* item, int32_t count, int32_t ki) {
      const engine::Handle<Item> held(item);
      Visit(u"OnUnmakeItem", [&](RWCustomQuest&, Args& a) {
        if (!held) return false;
        a.push_back(held->rwObject());
        a.push_back(Value(count));
        a.push_back(Value(ki));
        return true;
      });
    }));
  }
  if (TriskelionScreen* triskelion = TriskelionScreen::singleton()) {
    subscriptions_.push_back(
        triskelion->OnPreFuse.SubscribeScoped([this, triskelion](Item* p, Item* b1, Item* b2, Item* b3) {
          const engine::Handle<Item> hp(p), h1(b1), h2(b2), h3(b3);
          if (Check(u"OnPreTriskelion", [&](RWCustomQuest&, Args& a) {
                if (!hp || !h1 || !h2 || !h3) return false;
                // The order of the arguments is the event's own: p, then b1, b2, b3. All four must
                // still exist; there is no call with some of them missing.
                for (const auto* h : {&hp, &h1, &h2, &h3}) a.push_back((*h)->rwObject());
                return true;
              }))
            triskelion->craftInterrupted = true;
        }));
  }
  if (MoondialScreen* moondial = MoondialScreen::singleton()) {
    subscriptions_.push_back(
        moondial->OnPreMutate.SubscribeScoped([this, moondial](Item* item, int32_t count) {
          const engine::Handle<Item> held(item);
          if (Check(u"OnPreMutate", [&](RWCustomQuest&, Args& a) {
                if (!held) return false;
                a.push_back(held->rwObject());
                a.push_back(Value(count));
                return true;
              }))
            moondial->craftInterrupted = true;
        }));
  }
}

// The location catalogue and the inventory may come after the board: taken up once they are there.
void CustomQuestScripts::SubscribeLate() {
  // Runs at each tic and each location start, so the controller last hooked is remembered: the
  // same one is not subscribed twice, while a new one at another address is taken up.
  if (QuestController* quests = QuestController::singleton(); quests && quests != questsSubscribed_) {
    questsSubscribed_ = quests;
    subscriptions_.push_back(
        quests->OnQuestCompleted.SubscribeScoped([this](const Data::Quest& q, bool first) {
          const std::shared_ptr<Data::Quest> parent = ActorRun::ParentQuest();
          const Level* level = ActorRun::TheLevel();
          // Compares the address of the record, not its id: only the very record the running level
          // was made from counts. For another record with the same id the parent is passed as
          // null.
          const bool running = level && level->questData && level->questData.get() == &q;
          Visit(u"OnQuestCompleted", [&](RWCustomQuest& quest, Args& a) {
            // A program declaring one parameter gets the location, one with two also gets the
            // first flag, and one with three also the parent. The parent's binding is thus made
            // only for programs that ask for it.
            const int32_t count = ParameterCount(quest, u"OnQuestCompleted");
            a.push_back(q.rwObject());
            if (count > 1) a.push_back(Value(first));
            if (count > 2) a.push_back(running && parent ? parent->rwObject() : Value());
            return true;
          });
        }));
  }
  // Same rule as for the catalogue above: one subscription per inventory object, however often
  // this runs.
  if (Inventory* inventory = Inventory::singleton(); inventory && inventory != inventorySubscribed_) {
    inventorySubscribed_ = inventory;
    subscriptions_.push_back(inventory->OnItemGained.SubscribeScoped([this](Item* item, int32_t count) {
      if (!item) return;
      const engine::Handle<Item> held(item);
      Visit(u"OnItemGained", [&](RWCustomQuest&, Args& a) {
        if (!held) return false;
        a.push_back(held->rwObject());
        a.push_back(Value(count));
        return true;
      });
    }));
  }
}

// Does nothing while the screen does not exist. Call it once per screen: unlike SubscribeLate it
// remembers nothing, so a second call would run each hook twice for one fusion.
void CustomQuestScripts::ConnectToAnvilScreen() {
  AnvilScreen* anvil = AnvilScreen::singleton();
  if (!anvil) return;
  subscriptions_.push_back(
      anvil->OnPreFuse.SubscribeScoped([this, anvil](Item* first, Item* second, int count) {
        const engine::Handle<Item> h1(first), h2(second);
        if (Check(u"OnPreAnvil", [&](RWCustomQuest&, Args& a) {
              if (!h1 || !h2) return false;
              a.push_back(h1->rwObject());
              a.push_back(h2->rwObject());
              a.push_back(Value(count));
              return true;
            }))
          anvil->craftInterrupted = true;
      }));
  subscriptions_.push_back(anvil->OnFuse.SubscribeScoped([this](const ItemFactory::Result& r) {
    if (!Alive(r.resultingItem)) return;
    // The id is copied before the visit, so no handle is needed: even if a program destroys the
    // item, the quests after it still get the right id.
    const std::u16string id = r.resultingItem->id;
    Visit(u"OnAnvilFuse", [&](RWCustomQuest&, Args& a) {
      a.push_back(Value(id));
      return true;
    });
  }));
}

// Like the anvil's method, it needs the screen to exist and is meant to be called once for it. A
// potion type is a plain value, so there is nothing to recheck between quests, and a false answer
// raises brewInterrupted.
void CustomQuestScripts::ConnectToCauldronScreen() {
  CauldronScreen* cauldron = CauldronScreen::singleton();
  if (!cauldron) return;
  subscriptions_.push_back(cauldron->OnPreBrew.SubscribeScoped([this, cauldron](Potion::Type type) {
    const std::u16string name = EnumToName(type);
    if (Check(u"OnPreBrew", [&](RWCustomQuest&, Args& a) {
          a.push_back(Value(name));
          return true;
        }))
      cauldron->brewInterrupted = true;
  }));
}

void CustomQuestScripts::HandleCharacterDamaged(Character* character, const Damage& damage) {
  if (!character) return;
  const engine::Handle<Character> held(character);
  // One wrapped copy serves the whole visit, so the quests share the same damage object, and none
  // is made when no quest has the hook.
  auto wrapped = Shared([&] { return DamageValue(&damage); });
  Visit(u"OnUnitDamaged", [&](RWCustomQuest&, Args& a) {
    if (!held) return false;
    a.push_back(held->rwObject());
    a.push_back(wrapped.Get());
    return true;
  });
}

// The hook has two forms, told apart by the parameter count. One parameter gets a small object of
// plain values, three get the character, the reason and the damage. For any other count nothing is
// added here, and CallWith fills the declared parameters with nulls.
void CustomQuestScripts::HandleCharacterDied(Character* character, int32_t reason, const Damage* damage) {
  if (!character) return;
  const engine::Handle<Character> held(character);
  const std::u16string reasonName = EnumToName(static_cast<Character::DeathReason>(reason));
  auto wrapped = Shared([&] { return DamageValue(damage); });
  Visit(u"OnUnitKilled", [&](RWCustomQuest& quest, Args& a) {
    if (!held) return false;
    const int32_t count = ParameterCount(quest, u"OnUnitKilled");
    if (count == 1) {
      // Made anew for each quest, so a program may change its fields without the next quest seeing
      // it. It holds copies of values and stays readable after the character is gone.
      auto enemy = Runeweave::MakeRef<Runeweave::RuneweaveObject>(u"enemy", nullptr);
      enemy->Declare(u"name", Value(held->displayName));
      enemy->Declare(u"reason", Value(reasonName));
      enemy->Declare(u"element", Value(EnumToName(held->GetElement())));
      enemy->Declare(u"isEnemy", Value(dynamic_cast<Enemy*>(held.get()) != nullptr));
      a.push_back(ObjectValue(enemy.get()));
    } else if (count == 3) {
      a.push_back(held->rwObject());
      a.push_back(Value(reasonName));
      a.push_back(wrapped.Get());
    }
    return true;
  });
}

// Does not go through Visit, because each loaded quest must receive the new level, even one whose
// program has no OnLocStart. The order counts: late subscriptions and pending compiles first, then
// the level binding, then the calls.
void CustomQuestScripts::HandleLocStart(const QuestPtr& questData) {
  SubscribeLate();
  // A quest restored by the load that started this run hears its first location too.
  FinishCompiles();
  Level* level = ActorRun::TheLevel();
  if (!level || !questData) return;
  // A new binding for each location start. curLevel_ keeps it for UpdateTic and HandleNextSection
  // until the next start replaces it.
  curLevel_ = Runeweave::MakeRef<RWLevel>(*level, questData->rwObject());
  curLevel_->gameModel = gameModel_;
  const Value binding = ObjectValue(curLevel_.get());
  // The end of this run, once a machine runs it.
  if (engine::Event<>* end = ActorRun::EndQuestEvent(); end && end != endEvent_) {
    endEvent_ = end;
    subscriptions_.push_back(end->SubscribeScoped([this] { HandleLocEnd(); }));
  }
  for (std::size_t i = board_.activeQuests.size(); i-- > 0;) {
    // A program may remove quests during its call. With three quests, if the call at index 2
    // leaves only one, index 1 is skipped here and index 0 is still visited.
    if (i >= board_.activeQuests.size()) continue;
    RWCustomQuest* scope = ObjectOf(board_.activeQuests[i]);
    if (!scope) continue;
    const Runeweave::Ref<RWCustomQuest> keep(scope);
    // Set before the hook runs, so the program's own level variable already means the new location
    // inside OnLocStart.
    scope->SetLevel(binding);
    if (scope->HasFunction(Runeweave::Id(u"OnLocStart"), true)) {
      const std::array<Value, 2> args{questData->rwObject(), binding};
      (void)CallWith(*scope, u"OnLocStart", args);
    }
  }
}

void CustomQuestScripts::HandleLocEnd() {
  Visit(u"OnLocEnd", [](RWCustomQuest&, Args&) { return true; });
}

void CustomQuestScripts::HandleNextSection(int32_t section) {
  // Null if no location start has made a level binding yet; the hook is called all the same.
  const Value binding = curLevel_ ? ObjectValue(curLevel_.get()) : Value();
  Visit(u"OnNextSection", [&](RWCustomQuest&, Args& a) {
    a.push_back(binding);
    // The second argument is always null. It holds the place: without it the section would arrive
    // one parameter earlier in programs written for three.
    a.push_back(Value());
    a.push_back(Value(section));
    return true;
  });
}

// Goes to the pressed quest alone, not to the board. A quest without a loaded program, or without
// the function, ignores the press and no error is reported.
void CustomQuestScripts::HandleQuestButtonPressed(const InstancePtr& quest) {
  RWCustomQuest* scope = ObjectOf(quest);
  if (!scope || !scope->HasFunction(Runeweave::Id(u"OnQuestRowPressed"), true)) return;
  (void)CallWith(*scope, u"OnQuestRowPressed", {});
}

// The answers form a chain: each accepted one becomes the argument of the next quest. With quests
// A, B and C on the board, C is asked first; if it returns location X and B returns null, A is
// asked with X, and X plays unless A changes it.
CustomQuestScripts::QuestPtr CustomQuestScripts::HandlePreLoc(const QuestPtr& questData) {
  Value current = questData->rwObject();
  QuestPtr chosen = questData;
  bool invalid = false;
  Visit(
      u"OnPreLoc",
      [&](RWCustomQuest&, Args& a) {
        a.push_back(current);
        return true;
      },
      [&](const Value& answer) {
        if (answer.IsNull()) return true;
        // Only a wrapper around a location record is accepted. Anything else that is not null ends
        // the visit, so the remaining quests are not asked, and the choice made before it stands.
        auto* native = dynamic_cast<RWNativeObject<Data::Quest>*>(answer.ObjectOrNull());
        Data::Quest* record = native ? native->Source() : nullptr;
        if (!record) {
          invalid = true;
          return false;
        }
        current = answer;
        QuestController* quests = QuestController::singleton();
        // The catalogue's own record for this id and level is preferred, so the game goes on with
        // the object it already knows. A record without an id cannot be looked up, hence the test
        // before the dereference.
        QuestPtr found = quests && record->id && quests->HasQuestByIdAndDifficulty(*record->id, record->level)
                             ? quests->GetQuestByIdAndDifficulty(*record->id, record->level)
                             : nullptr;
        // A record the catalogue does not have is copied, as the wrapper gives only a raw pointer,
        // and the copy is handed to the board through KeepLocation.
        chosen = found ? found : std::make_shared<Data::Quest>(*record);
        if (!found) board_.KeepLocation(chosen);
        return true;
      });
  // Reported as a program's error; the location chosen so far plays.
  if (invalid && runeweave_) {
    runeweave_->HandleException(Runeweave::RuneweaveRuntimeException(u"OnPreLoc returned an invalid object"));
  }
  return chosen;
}

int32_t CustomQuestScripts::OverrideLocationDifficulty(const Data::Quest& questData, int32_t difficulty) {
  // An optional, so that an answer of 0 counts as a decision and is not confused with no answer.
  std::optional<int32_t> decided;
  Visit(
      u"OverrideLocDifficulty",
      [&](RWCustomQuest&, Args& a) {
        a.push_back(questData.rwObject());
        a.push_back(Value(difficulty));
        return true;
      },
      [&](const Value& answer) {
        // The first whole number wins and ends the visit; other answers pass the question on. With
        // difficulty 5 and three quests, if the last answers null and the middle one 8, the result
        // is 8 and the first is not asked.
        if (!answer.IsInt()) return true;
        decided = answer.AsInt();
        return false;
      });
  return decided.value_or(difficulty);
}

}  // namespace glyphrun
