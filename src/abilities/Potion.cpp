// The potion's kinds and their looks, the brewing table, the paid refill, its saved text and
// the choice of the drink to run.
#include "abilities/Potion.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "abilities/PotionActivationStates.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "items/InventoryResources.h"

namespace glyphrun {

namespace {

// Ties each potion kind to its name, icon and description, brews and pays for a bottle, saves and
// restores it, and picks the child component that plays the drink. CONTENTS is the one source of
// the looks: SetType stores a kind and UpdateContent copies its row into the item. Refill and
// ParseMore go through SetType, while ReadFields writes the kind directly and leaves the looks to
// Awake. ActivateAbility chooses by kind and announces the drink; it changes neither the kind nor
// the costs itself.
struct Content {
  Potion::Type type;
  std::u16string_view name;
  // File name only; IconPathFor puts ICON_PREFIX in front, so "potion_empty_icon" becomes
  // "Relics/Potions/Icons/potion_empty_icon".
  std::u16string_view icon;
  // Either a "tid_" identifier or, as for Alacrity, the text itself; Empty has none.
  std::u16string_view description;
};

// Alacrity and Experience share an icon.
constexpr Content CONTENTS[] = {
    {Potion::Type::Empty, u"Empty Bottle", u"potion_empty_icon", u""},
    {Potion::Type::Healing, u"Healing Potion", u"potion_tar_tar_icon", u"tid_potion_02"},
    {Potion::Type::Armor, u"Defensive Potion", u"potion_tar_stone_icon", u"tid_potion_04"},
    {Potion::Type::Cleanse, u"Cleansing Potion", u"potion_tar_wood_icon", u"tid_potion_06"},
    {Potion::Type::Vampiric, u"Vampiric Potion", u"potion_tar_bronze_icon", u"tid_potion_08"},
    {Potion::Type::Strength, u"Strength Potion", u"potion_stone_stone_icon", u"tid_potion_10"},
    {Potion::Type::Invisibility, u"Invisibility Potion", u"potion_stone_wood_icon", u"tid_potion_12"},
    {Potion::Type::CriticalStrike, u"Lucky Potion", u"potion_stone_bronze_icon", u"tid_potion_14"},
    {Potion::Type::Alacrity, u"Acrobatic Potion", u"potion_wood_wood_icon",
     u"\u2193\u25D8 For 30 seconds, dash back each time a ranged weapon is equipped and dash forward each "
     u"time a melee weapon is equipped."},
    {Potion::Type::AttackSpeed, u"Berserk Potion", u"potion_wood_bronze_icon", u"tid_potion_16"},
    {Potion::Type::AoeDamage, u"Lightning Potion", u"potion_bronze_bronze_icon", u"tid_potion_18"},
    {Potion::Type::Experience, u"Experience Potion", u"potion_wood_wood_icon", u"tid_potion_20"},
    {Potion::Type::FireElemental, u"Trapped Cinderwisp", u"potion_fire_elemental_icon", u"tid_q_blow_stu_0"},
};

// Every enumerator has a row, so null means a value outside the enum, such as one cast from a
// stray number. The pointer goes into a static table and stays valid for the whole run. A new kind
// needs a row here, or ParseKind rejects it and UpdateContent ignores it.
const Content* ContentOf(Potion::Type kind) {
  for (const Content& c : CONTENTS) {
    if (c.type == kind) return &c;
  }
  return nullptr;
}

// A member's name; a number or any other text names none (logged with the key), giving Empty.
Potion::Type ParseKind(std::u16string_view sjson, std::u16string_view key) {
  const std::optional<std::u16string> raw = SlimJson::Parse(sjson, key);
  // A missing key is not an error: it gives Empty without a log entry.
  if (!raw) return Potion::Type::Empty;
  const std::optional<Potion::Type> kind = TryEnumFromName<Potion::Type>(*raw);
  // The empty check has to stand before front(), which is undefined on an empty string. The digit
  // test refuses numeric text even where it would match a member's value: "3" is logged and gives
  // Empty, not Cleanse.
  if (kind && ContentOf(*kind) && !raw->empty() && !(raw->front() >= u'0' && raw->front() <= u'9'))
    return *kind;
  Utils::LogError(u"The potion's \"" + std::u16string(key) + u"\" names no potion kind: " + *raw);
  return Potion::Type::Empty;
}

template <class T>
T* ChildState(const engine::GameObject& object) {
  return object.GetComponentInChildren<T>(true);
}

}  // namespace

std::u16string Potion::IconPathFor(Type kind) {
  const Content* c = ContentOf(kind);
  return c ? std::u16string(ICON_PREFIX) + std::u16string(c->icon) : std::u16string();
}

void Potion::SetType(Type newType) {
  type = newType;
  UpdateContent();
}

void Potion::UpdateContent() {
  const Content* c = ContentOf(type);
  // A kind without a row keeps the previous name, icon and description instead of blanking them.
  if (!c) return;
  displayName = c->name;
  iconPath = IconPathFor(type);
  description.line1 = c->description;
}

bool Potion::AreResources(const std::vector<Data::Resource>& resources, Data::Resource res) {
  return resources.size() == 1 && resources[0] == res;
}

// Matches the pair in either order, so {Stone, Tar} and {Tar, Stone} both brew Armor.
bool Potion::AreResources(const std::vector<Data::Resource>& resources, Data::Resource resA,
                          Data::Resource resB) {
  return resources.size() == 2 &&
         ((resources[0] == resA && resources[1] == resB) || (resources[0] == resB && resources[1] == resA));
}

// The size checks in AreResources keep the rows apart: a one-resource row never matches a longer
// list. {Tar} gives Healing and {Tar, Bronze} gives Vampiric, while an empty list, {Tar, Tar} or
// three resources fit no row and give Empty. No row yields Alacrity or FireElemental.
Potion::Type Potion::GetPotionForResources(const std::vector<Data::Resource>& resources) {
  using R = Data::Resource;
  if (AreResources(resources, R::Tar)) return Type::Healing;
  if (AreResources(resources, R::Tar, R::Stone)) return Type::Armor;
  if (AreResources(resources, R::Tar, R::Wood)) return Type::Cleanse;
  if (AreResources(resources, R::Tar, R::Bronze)) return Type::Vampiric;
  if (AreResources(resources, R::Stone)) return Type::Strength;
  if (AreResources(resources, R::Stone, R::Wood)) return Type::Invisibility;
  if (AreResources(resources, R::Stone, R::Bronze)) return Type::CriticalStrike;
  if (AreResources(resources, R::Wood)) return Type::Experience;
  if (AreResources(resources, R::Wood, R::Bronze)) return Type::AttackSpeed;
  if (AreResources(resources, R::Bronze)) return Type::AoeDamage;
  return Type::Empty;
}

void Potion::Refill(Type newType) {
  InventoryResources& resources = InventoryResources::singleton();
  // Checking is a separate pass before paying, so a cost that falls short returns before anything
  // has been removed.
  for (const Data::Cost& cost : costs) {
    if (resources.GetResourceOfType(cost.resource) < cost.amount) return;
  }
  for (const Data::Cost& cost : costs) resources.RemoveResourceOfType(cost.resource, cost.amount);
  SetType(newType);
  lastType = newType;
}

void Potion::Refill() {
  // Passes the kind by value, so the other overload can write lastType without touching its own
  // argument.
  if (lastType != Type::Empty) Refill(lastType);
}

Item* Potion::GetSourceItem() const {
  // The temporary shared_ptr owns nothing, so the raw pointer outlives it. The result is the
  // inventory's first "potion" item, looked up anew on each call, and null when there is no
  // inventory or no such item.
  return GetItem().get();
}

AsciiSprite* Potion::GetIcon() const {
  // The const_cast is needed because this is the const overload and the item's icon getter is the
  // non-const one. The Item:: qualification calls the base version directly.
  return const_cast<Potion*>(this)->Item::GetIcon();
}

SuperAbilityActivationState* Potion::ActivateAbility() {
  const engine::GameObject& object = gameObject();
  SuperAbilityActivationState* state = nullptr;
  switch (type) {
    case Type::Armor:
      state = ChildState<DefensivePotionActivationState>(object);
      break;
    case Type::Cleanse:
      state = ChildState<CleansingPotionActivationState>(object);
      break;
    case Type::Vampiric:
      state = ChildState<VampiricPotionActivationState>(object);
      break;
    case Type::Strength:
      state = ChildState<StrengthPotionActivationState>(object);
      break;
    case Type::Invisibility:
      state = ChildState<InvisibilityPotionActivationState>(object);
      break;
    case Type::CriticalStrike:
      state = ChildState<LuckyPotionActivationState>(object);
      break;
    case Type::AttackSpeed:
      state = ChildState<BerserkPotionActivationState>(object);
      break;
    case Type::AoeDamage:
      state = ChildState<LightningPotionActivationState>(object);
      break;
    case Type::Experience:
      state = ChildState<ExperiencePotionActivationState>(object);
      break;
    case Type::FireElemental:
      // Has no drink: it returns before the event, in line with IsEnabled, which is false for this
      // kind.
      return nullptr;
    // Takes Healing and whatever has no case of its own, which includes Empty and Alacrity.
    default:
      state = ChildState<HealingPotionActivationState>(object);
      break;
  }
  // The event goes out only when the state accepts, but the state is returned either way, so a
  // caller must not read a non-null result as a started drink.
  if (state && state->CanActivate()) OnPotionActivated.Raise(this);
  return state;
}

void Potion::SerializeMore() const {
  // Kinds are written by name, the form ParseKind reads back; numbers would be refused on loading.
  SlimJson::AddProperty(u"potion_type", std::u16string_view(EnumToName(type)));
  SlimJson::AddProperty(u"last_type", std::u16string_view(EnumToName(lastType)));
  SlimJson::AddProperty(u"auto_refill", autoRefill);
  if (!costs.empty()) SlimJson::AddProperty(u"costs", costs);
}

void Potion::ParseMore(std::u16string_view sjson) {
  // Goes through SetType so that name, icon and description match the loaded kind at once.
  SetType(ParseKind(sjson, u"potion_type"));
  lastType = ParseKind(sjson, u"last_type");
  try {
    autoRefill = SlimJson::ParseBool(sjson, u"auto_refill", false);
  } catch (const std::exception& e) {
    Utils::LogError(u"The potion's \"auto_refill\" could not be read: " + engine::Utf8ToUtf16(e.what()));
    autoRefill = false;
  }
  // Cleared before the key is looked for: SerializeMore leaves out an empty list, so a text
  // without "costs" must end with no costs rather than the earlier ones.
  costs.clear();
  const std::optional<std::vector<std::u16string>> entries = SlimJson::ParseArray(sjson, u"costs");
  if (!entries) return;
  for (const std::u16string& entry : *entries) {
    try {
      // Each entry has its own try, so one unreadable cost is logged and dropped while the rest
      // still load.
      costs.push_back(Data::Cost::FromString(entry));
    } catch (const std::exception& e) {
      Utils::LogError(u"A cost of the potion could not be read and is dropped: " + entry + u" (" +
                      engine::Utf8ToUtf16(e.what()) + u")");
    }
  }
}

void Potion::ReadFields(const engine::TemplateFields& fields) {
  Item::ReadFields(fields);
  // An unknown name keeps the present kind. Only the field is written here; the looks follow when
  // Awake calls UpdateContent.
  if (const std::optional<Type> kind = TryEnumFromName<Type>(fields.String("potionType"))) {
    type = *kind;
  }
  if (const std::optional<Type> kind = TryEnumFromName<Type>(fields.String("lastType"))) {
    lastType = *kind;
  }
  autoRefill = fields.Bool("autoRefill", autoRefill);
  for (const std::u16string& entry : fields.Array("costs")) {
    try {
      costs.push_back(Data::Cost::FromString(entry));
    } catch (const std::exception& e) {
      Utils::LogError(u"A cost on the potion's template could not be read: " + engine::Utf8ToUtf16(e.what()));
    }
  }
}

void Potion::Awake() {
  Item::Awake();
  // Runs after the base's Awake and brings the looks in line with a kind set by ReadFields.
  UpdateContent();
}

}  // namespace glyphrun
