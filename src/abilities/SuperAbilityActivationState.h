// The running activation of a long ability (state 49 of the game loop): a component on its
// item's object, reused for every activation, that walks its named states from Starting to
// Done one tic at a time while the level stands still. One that refuses says why in
// errorMessage.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "items/ItemData.h"

namespace glyphrun {

class AsciiRenderProcedural;
class Item;

class SuperAbilityActivationState : public engine::Component {
 public:
  // A named state, compared by identity; the name is only its text form. Derived states keep
  // their own shared instances in a nested holder derived from it.
  class State {
   public:
    explicit State(std::u16string name = u"unnamed") : name_(std::move(name)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    virtual ~State() = default;
    [[nodiscard]] const std::u16string& ToString() const { return name_; }

   private:
    std::u16string name_;
  };
  static inline const State Starting{u"Starting"};
  static inline const State Done{u"Done"};

  // While it runs, the level's game time still goes up by one each tic.
  bool runGameClock = false;
  std::u16string errorMessage;
  // The ability that owns the state; a weapon ability writes its first id here.
  std::u16string abilityId;
  // The item on this object or among its parents, found when the component is created.
  engine::Handle<Item> sourceItem;
  const State* currentState = &Starting;
  int32_t stateElapsedTics = 0;

  [[nodiscard]] virtual bool CanActivate() { return true; }
  // Resets everything an earlier activation left: the same component serves them all.
  virtual void Activate() { SetState(Starting); }
  [[nodiscard]] virtual bool IsDone() const { return currentState == &Done; }
  virtual void SetState(const State& newState) {
    currentState = &newState;
    stateElapsedTics = 0;
  }
  virtual void UpdateTic() { ++stateElapsedTics; }
  virtual void Draw(AsciiRenderProcedural& /*r*/) {}

  void Awake() override;
  void ReadFields(const engine::TemplateFields& fields) override;

  // The weapon ability's stat with the id on the source item; 0 without one.
  [[nodiscard]] float ComputeStatWithId(std::u16string_view id) const;
  // The weapon ability's record with the id on the source item; none without one.
  [[nodiscard]] const ItemData::Ability* FindAbilityWithId(std::u16string_view id) const;
};

}  // namespace glyphrun
