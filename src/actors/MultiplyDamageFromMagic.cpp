// Which hits qualify and the multiplied amount, applied before weakness, defence and armour.
#include "actors/MultiplyDamageFromMagic.h"

#include <algorithm>

#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

// Fields missing from the template keep their defaults. A multiTags field replaces the whole list
// rather than adding to it, so an empty array clears it.
void MultiplyDamageFromMagic::ReadFields(const engine::TemplateFields& fields) {
  multiplier = fields.Float("multiplier", multiplier);
  singleTag = fields.String("singleTag", singleTag);
  if (fields.Has("multiTags")) {
    multiTags.clear();
    for (const std::u16string& tag : fields.Array("multiTags")) multiTags.push_back(tag);
  }
}

// The event is shared by all characters, so the handler compares the struck one with myCharacter,
// which is looked up here before subscribing.
void MultiplyDamageFromMagic::Start() {
  myCharacter = engine::Handle<Character>(GetComponent<Character>());
  subscription_ = Character::OnCharacterGoingToTakeDamage.Subscribe(
      this, [this](Character* c, Damage& d) { HandleGoingToTakeDamage(c, d); });
}

// The subscribed lambda holds a raw this, so it must be gone before the component is.
void MultiplyDamageFromMagic::OnDestroy() {
  Character::OnCharacterGoingToTakeDamage.Unsubscribe(subscription_);
  subscription_ = {};
  myCharacter.reset();
}

// One match is enough and the answer is a plain yes, so a hit carrying several listed tags is
// still multiplied only once.
bool MultiplyDamageFromMagic::Qualifies(const Damage& damage) const {
  if (!singleTag.empty() && damage.tags.Contains(singleTag)) return true;
  for (const std::u16string& tag : multiTags) {
    if (damage.tags.Contains(tag)) return true;
  }
  // A critical hit is marked by a flag and need not carry a tag, so the word is looked up in the
  // configured tags instead of in the hit's.
  if (damage.isCritical && (singleTag == u"critical" ||
                            std::find(multiTags.begin(), multiTags.end(), u"critical") != multiTags.end()))
    return true;
  return false;
}

// The product is taken in float and then rounded, not truncated: with a multiplier of 1.5, 5
// damage gives 7.5 and becomes 8.
void MultiplyDamageFromMagic::HandleGoingToTakeDamage(Character* character, Damage& damage) {
  if (!character || character != myCharacter.get()) return;
  if (Qualifies(damage))
    damage.amount = engine::Mathf::RoundToInt(multiplier * static_cast<float>(damage.amount));
}

}  // namespace glyphrun
