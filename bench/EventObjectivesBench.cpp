// The events' cost in a crowded section's tic: 80 foes hit once each, a tenth of them slain,
// while three of the staff event's objectives listen (a foe-type kill count, an element's
// damage and a buffed-hit count), against the same tic with no objective active.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Weapon.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/objectives/AbilityObjectives.h"
#include "events/objectives/DamageObjectives.h"
#include "events/objectives/DefeatObjectives.h"

namespace {

using namespace glyphrun;

// Holds the foes and one bullet shared by all the hits. Its constructor resets the engine, so a
// Section has to exist before the objectives are set up.
struct Section {
  std::vector<Enemy*> foes;
  Bullet* bullet = nullptr;

  Section() {
    engine::ResetEngineForTests();
    engine::World& world = engine::World::Get();
    for (int i = 0; i < 80; ++i) {
      // Even indexes are Poison slimes and odd ones Air bats, 40 of each, so the foe-type
      // objective has both matching and other foes to tell apart.
      auto* foe = world.CreateGameObject("Foe")->AddComponent<Enemy>();
      foe->id = i % 2 == 0 ? u"acid_slime" : u"cave_bat";
      foe->tags = i % 2 == 0 ? TagList{u"enemy", u"Poison"} : TagList{u"enemy", u"Air"};
      foes.push_back(foe);
    }
    auto* staff = world.CreateGameObject("Staff")->AddComponent<Weapon>();
    staff->id = u"socketed_staff_hidden_ice";
    staff->element = ItemData::Element::Ice;
    bullet = world.CreateGameObject("Bullet")->AddComponent<Bullet>();
    // A hit names only its bullet, so the Ice element can be traced only through the weapon set
    // here.
    bullet->SetWeapon(staff);
  }

  // Raises the events directly with hand-made figures and changes no foe, so the slain are there
  // again next tic and each tic costs the same.
  void Tic() const {
    for (size_t i = 0; i < foes.size(); ++i) {
      Damage hit;
      hit.bullet = engine::Handle<Bullet>(bullet);
      hit.amount = 12;
      hit.startHitpoints = 20;
      // Indexes 0, 10, 20 up to 70 end at -2 and also raise the death event: 8 of the 80, all even
      // and therefore Poison slimes. The rest end at 8 and only take damage.
      hit.endHitpoints = i % 10 == 0 ? -2 : 8;
      Character::OnCharacterTookDamage.Raise(foes[i], hit);
      // The event gets a pointer to a local that is gone after this pass of the loop, so it is
      // valid only during the call.
      if (hit.endHitpoints < 1) Character::OnCharacterDied.Raise(foes[i], Character::DeathReason::DamageTaken, &hit);
    }
  }
};

void BM_CrowdedTicWithThreeObjectives(benchmark::State& state) {
  Section section;
  std::vector<std::unique_ptr<EventObjectiveBase>> active;
  // With argument 0 the list stays empty and the loops over it do nothing, while the same events
  // are raised.
  if (state.range(0) == 1) {
    // A target of 1,073,741,824: at 8 slain slimes a tic, the kill count would need about 134
    // million tics to reach it.
    active.push_back(std::make_unique<EventObjectiveDefeatFoeType>(1 << 30, u"Poison", u"", 1));
    active.push_back(std::make_unique<EventObjectiveElementDamage>(1 << 30, ItemData::Element::Ice, u""));
    active.push_back(std::make_unique<EventObjectiveAttackWithBuff>(1 << 30, u"buff_damage", u""));
    for (auto& o : active) o->Init();
  }
  for (auto _ : state) section.Tic();
  // The events are static members of Character and outlive the section, so the objectives are
  // ended before they are freed.
  for (auto& o : active) o->End();
  state.SetLabel(state.range(0) == 1 ? "three objectives" : "none");
}
BENCHMARK(BM_CrowdedTicWithThreeObjectives)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
