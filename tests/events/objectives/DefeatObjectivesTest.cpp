// The defeat and foe-affecting objectives: which deaths count, boss points, the cosmetic line,
// unmade bosses kept across a save, buffs and debuffs over a run, the invading foe, and that
// Init and End leave every event as they found it.
#include <gtest/gtest.h>

#include "ObjectiveFixture.h"
#include "events/objectives/DefeatObjectives.h"
#include "events/objectives/FoeAffectingObjectives.h"
#include "events/objectives/ObjectiveRules.h"
#include "foundation/SlimJson.h"

namespace glyphrun {
namespace {

using testing_support::ObjectiveFixture;
using R = Character::DeathReason;

// Each test builds an objective, calls Init so that it listens to the shared static events, and
// then drives it by hand. Foe makes an actor, Die and Took report a death or a hit, and Raise
// fires the remaining events directly. The outcome is read from the objective's progress and a few
// accessors. Because the events outlive a test, an objective that went through Init is taken off
// again with End, and the last test checks that pairing by comparing handler counts.
class DefeatObjectivesTest : public ObjectiveFixture {};

// Three objectives hear the same death, so one row shows what a single reason adds to each of
// them. They are rebuilt for each row and so start again from zero.
TEST_F(DefeatObjectivesTest, OnlyDamageAndUnmakeCountAndCustomOnlyForInvaders) {
  struct Case {
    R reason;
    // The first number is expected of both the specific-foe and the foe-type objective, the second
    // of the invading-foe one. Custom is the only row where the two differ: 0 and 1.
    int kill, invader;
  } cases[] = {{R::Unknown, 0, 0},         {R::DamageTaken, 1, 1}, {R::ProjectileImpacted, 0, 0},
               {R::LifetimeEnded, 0, 0},   {R::DecorationCleanup, 0, 0}, {R::Unmake, 1, 1},
               {R::SharedDeath, 0, 0},     {R::Custom, 0, 1}};
  for (const Case& c : cases) {
    EventObjectiveDefeatSpecificFoe kill(10, u"big_tomb", u"Big Tomb", false);
    EventObjectiveDefeatFoeType type(10, u"AEther", u"Aether", 1);
    EventObjectiveDefeatInvadingFoe invader(10, u"big_tomb", u"Foes/Grunt", 0, u"Big Tomb", false, 0);
    kill.Init();
    type.Init();
    invader.Init();
    // The id is yellow_big_tomb while two of the objectives ask for big_tomb, so the counted rows
    // also show that ids are not compared for plain equality. The AEther tag is what the type
    // objective looks for.
    Enemy* foe = Foe(u"yellow_big_tomb", {u"enemy", u"AEther"});
    Die(foe, c.reason);
    EXPECT_EQ(kill.progress, c.kill) << static_cast<int>(c.reason);
    EXPECT_EQ(type.progress, c.kill) << static_cast<int>(c.reason);
    EXPECT_EQ(invader.progress, c.invader) << static_cast<int>(c.reason);
    kill.End();
    type.End();
    invader.End();
  }
}

TEST_F(DefeatObjectivesTest, TaggedBossesGiveBossPointsAndUntaggedNothing) {
  // The last argument is what a foe tagged boss is worth. The spider adds 10 and the untagged
  // slime 1, making 11. The yeti is a boss without the Poison tag and adds nothing, so the type
  // must match before the boss value applies.
  EventObjectiveDefeatFoeType o(100, u"Poison", u"Poison", 10);
  o.Init();
  Die(Foe(u"spider", {u"enemy", u"Poison", u"boss"}), R::DamageTaken);
  EXPECT_EQ(o.progress, 10);
  Die(Foe(u"slime", {u"Poison"}), R::DamageTaken);
  EXPECT_EQ(o.progress, 11);
  Die(Foe(u"yeti", {u"Ice", u"boss"}), R::DamageTaken);
  EXPECT_EQ(o.progress, 11);
  o.End();
}

TEST_F(DefeatObjectivesTest, LevelPointsAreTheRunsStarLevelAndZeroAddsNothing) {
  // The final true makes a kill worth the quest's level instead of one point.
  EventObjectiveDefeatSpecificFoe o(100, u"grunt", u"Grunt", true);
  o.Init();
  level->questData = MakeQuest("{id:rocky_plateau,level:0}");
  Die(Foe(u"grunt"), R::DamageTaken);
  EXPECT_EQ(o.progress, 0);
  // The quest is swapped on the level without another Init, yet the next kill adds 7. The level is
  // therefore read when the foe dies, not remembered from Init.
  level->questData = MakeQuest("{id:rocky_plateau,level:7}");
  Die(Foe(u"grunt"), R::DamageTaken);
  EXPECT_EQ(o.progress, 7);
  o.End();
}

TEST_F(DefeatObjectivesTest, TheCosmeticLineMatchesAcrossCaseSpacingAndSlashes) {
  const ObjectiveRules::CosmeticPattern boo(u"import Pets/Boo");
  // These lines show what is tolerated: other letter case, any run of blanks after import, a
  // backslash for the slash, and text around the import, even a comment marker before it.
  for (const char16_t* line : {u"import Pets/Boo", u"  IMPORT pets\\boo  ", u"import \t  Pets/Boo",
                               u"// import Pets/Boo", u"x = 1 import pets/BOO"}) {
    EXPECT_TRUE(boo.IsMatch(line)) << engine::Utf16ToUtf8(line);
  }
  // Each refusal breaks one thing: no blank after import, a name cut short, a pipe where a slash
  // belongs, and an empty line.
  for (const char16_t* line : {u"importPets/Boo", u"import Pets/Bo", u"import Pets|Boo", u""}) {
    EXPECT_FALSE(boo.IsMatch(line)) << engine::Utf16ToUtf8(line);
  }
  // Escaping first and then turning every backslash into a slash class broke the escape:
  // "Mr.Boo" only matched itself by accident of the dot, and never with a dot in a name.
  const ObjectiveRules::CosmeticPattern dotted(u"import Pets/Mr.Boo");
  EXPECT_TRUE(dotted.IsMatch(u"import Pets/Mr.Boo"));
  EXPECT_FALSE(dotted.IsMatch(u"import Pets/MrxBoo"));
  // The blank became one-or-more whitespace, the slash a class holding both slashes, and the dot
  // an escaped dot. The doubled backslashes are C++ escaping only.
  EXPECT_EQ(dotted.regexPattern(), u"import\\s+Pets[\\\\/]Mr\\.Boo");
}

TEST_F(DefeatObjectivesTest, EveryMatchingLineCountsAKillButABossCountsOnce) {
  // The first and third lines match, the third despite its double blank and lower case. One dead
  // rat is therefore worth 2, while a defeated boss is worth 1 for the same program.
  program = {u"import Pets/Boo", u"move right", u"import  pets/boo"};
  EventObjectiveDefeatFoesWithCosmetic foes(10, u"import Pets/Boo");
  EventObjectiveDefeatBossWithCosmetic bosses(10, u"import Pets/Boo");
  foes.Init();
  bosses.Init();
  level->questData = MakeQuest("{id:temple,level:1}");
  Die(Foe(u"rat"), R::DamageTaken);
  EXPECT_EQ(foes.progress, 2);
  Enemy* boss = Foe(u"skeleton_boss", {u"boss"});
  // Raised directly because the boss objective follows this event. No character death is reported
  // with it, which is why the foe objective stays at 2.
  Enemy::OnBossDefeated.Raise(boss, R::DamageTaken, nullptr);
  EXPECT_EQ(bosses.progress, 1);
  // The program still holds both matching lines here, so the switch alone has to stop the
  // counting.
  scriptOn = false;
  Die(Foe(u"rat"), R::DamageTaken);
  Enemy::OnBossDefeated.Raise(boss, R::DamageTaken, nullptr);
  EXPECT_EQ(foes.progress, 2) << "the script switched off counts nothing";
  EXPECT_EQ(bosses.progress, 1);
  foes.End();
  bosses.End();
}

TEST_F(DefeatObjectivesTest, AnUnmadeBossCountsOnceAcrossRunsAndASave) {
  EventObjectiveDefeatBossWithUnmake o(10);
  o.Init();
  // Of these four deaths only the first adds a point. The second repeats an id already listed, the
  // third boss died of damage, and the rat has no boss tag.
  Die(Foe(u"yeti", {u"boss"}), R::Unmake);
  Die(Foe(u"yeti", {u"boss"}), R::Unmake);  // the next run's yeti
  Die(Foe(u"yeti", {u"boss"}), R::DamageTaken);
  Die(Foe(u"rat"), R::Unmake);
  EXPECT_EQ(o.progress, 1);
  // The saved text has to carry the boss ids as well as the number. With the number alone, the
  // restored objective would count the yeti a second time.
  const std::u16string saved = o.Serialize();
  o.End();

  EventObjectiveDefeatBossWithUnmake restored(10);
  restored.Parse(saved);
  restored.Init();
  // The restored objective starts at 1 with yeti listed, so this yeti adds nothing and the hydra
  // brings it to 2.
  Die(Foe(u"yeti", {u"boss"}), R::Unmake);
  Die(Foe(u"hydra", {u"boss"}), R::Unmake);
  EXPECT_EQ(restored.progress, 2);
  EXPECT_EQ(restored.uniqueBossIDs(), (std::vector<std::u16string>{u"yeti", u"hydra"}));
  restored.End();
  // Clearing has to empty the id list too, or bosses unmade before the reset could not count after
  // it.
  restored.ClearProgress();
  EXPECT_TRUE(restored.uniqueBossIDs().empty());
}

// The hit qualifies a foe and the death collects the point. The rat is hit during the buff and
// dies after it, which counts; the bat is first hit once the buff is over, which does not.
TEST_F(DefeatObjectivesTest, AFoeHitUnderTheBuffCountsWhenItDiesLaterInTheRun) {
  EventObjectiveDefeatFoeUsingBuff o(10, u"buff_damage", u"Fury", u"any", u"", false);
  o.Init();
  StartQuest("{id:temple}");
  StatModifier* buff = Modifier(u"buff_damage");
  // Buffs are announced through the same event as debuffs, with the actor that received the
  // modifier as the first argument.
  StatModController::OnDebuffAdded.Raise(hero, buff);
  EXPECT_TRUE(o.isBuffActive());
  Enemy* early = Foe(u"rat");
  Took(early, Damage{});
  buff->OnEnded.Raise(buff);  // the handler leaves from inside this raise
  EXPECT_FALSE(o.isBuffActive());
  Enemy* late = Foe(u"bat");
  Took(late, Damage{});
  Die(late, R::DamageTaken);
  EXPECT_EQ(o.progress, 0) << "first hit after the buff";
  Die(early, R::DamageTaken);
  EXPECT_EQ(o.progress, 1);
  buff->OnEnded.Raise(buff);  // nothing left to run

  StatModController::OnDebuffAdded.Raise(hero, Modifier(u"buff_damage"));
  // This rat is hit under a second buff, so it would count if it died now. Starting another run
  // before its death must drop both the active buff and the remembered foe, leaving progress at 1.
  Enemy* carried = Foe(u"rat");
  Took(carried, Damage{});
  StartQuest("{id:temple}");  // a new run forgets what the last one hit
  EXPECT_FALSE(o.isBuffActive());
  Die(carried, R::DamageTaken);
  EXPECT_EQ(o.progress, 1);
  o.End();
}

TEST_F(DefeatObjectivesTest, AGoneFoeIsNeverTakenForALaterOne) {
  EventObjectiveDefeatFoeUsingDebuff o(10, u"debuff_poison", u"Poison", u"rat", u"Rat", false);
  o.Init();
  Enemy* first = Foe(u"rat");
  StatModController::OnDebuffAdded.Raise(first, Modifier(u"debuff_poison"));
  // The first rat disappears without a death event, so nothing tells the objective to forget it.
  // The second rat has the same id and might even reuse the memory, so neither an id nor a bare
  // address would be enough to tell them apart.
  engine::World::Get().DestroyImmediate(&first->gameObject());
  Enemy* second = Foe(u"rat");
  Die(second, R::DamageTaken);
  EXPECT_EQ(o.progress, 0);
  // The same foe counts once it has received the debuff itself, which shows that the earlier zero
  // came from the missing debuff and not from the rat.
  StatModController::OnDebuffAdded.Raise(second, Modifier(u"debuff_poison"));
  Die(second, R::DamageTaken);
  EXPECT_EQ(o.progress, 1);
  o.End();
}

TEST_F(DefeatObjectivesTest, TheInvaderTakesTheRightmostPlaceAndTheHighestLevel) {
  // The asset's id is the one the objective asks for, and its path is the one handed to the
  // constructor, so the invader can be found by id after it has been made.
  WriteAsset("Foes/Invader", "{type:Enemy,id:big_tomb,glyph:I}");
  StartRun(MakeQuest("{id:caustic_caves,walkLimitTop:5,walkLimitBot:12,sections:[{rndCount:0}]}"));
  EventObjectiveDefeatInvadingFoe o(10, u"big_tomb", u"Foes/Invader", 6, u"Big Tomb", false, 0);
  o.Init();
  const auto invaders = [&] {
    int n = 0;
    // An entry in the level's list may be empty, so it is tested before its id is read.
    for (const auto& c : level->characters) n += c && c->id == u"big_tomb" ? 1 : 0;
    return n;
  };
  Enemy* low = Foe(u"rat", {u"enemy"}, 30, 3);
  Enemy* high = Foe(u"bat", {u"enemy"}, 30, 9);
  // Both foes stand at x 30, so y is what reveals whose place was taken. The bat comes later in
  // the list, at y 2 and level 9 against the rat's 3.
  high->PositionY = 2;
  Level::OnNextSection.Raise(level, 1, Level::CharacterList{engine::Handle<Character>(low), engine::Handle<Character>(high)});
  ASSERT_EQ(invaders(), 1);
  Character* made = nullptr;
  for (const auto& c : level->characters) {
    if (c && c->id == u"big_tomb") made = c.get();
  }
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->level, 9);
  EXPECT_EQ(made->PositionX, 30);
  EXPECT_EQ(made->PositionY, 2) << "the later of two at one x";
  EXPECT_EQ(made->PositionZ, 8);

  // The boss stands furthest right, at 50, and its presence in the section is enough to keep an
  // invader away although a plain rat is listed too.
  Enemy* boss = Foe(u"spider", {u"boss"}, 50);
  Level::OnNextSection.Raise(level, 2, Level::CharacterList{engine::Handle<Character>(low), engine::Handle<Character>(boss)});
  // A bare Character is not an Enemy, so a section holding just this one has no foe whose place
  // could be taken.
  auto* tree = engine::World::Get().CreateGameObject("Tree")->AddComponent<Character>();
  Level::OnNextSection.Raise(level, 3, Level::CharacterList{engine::Handle<Character>(tree)});
  Level::OnNextSection.Raise(level, 4, Level::CharacterList{});
  // The one left is the invader made for the first section; the three later sections added none.
  EXPECT_EQ(invaders(), 1) << "a boss or no foe: no invader";
  o.End();
}

TEST_F(DefeatObjectivesTest, DebuffObjectivesCountRefreshesAndTheMaskOnlyInHand) {
  EventObjectiveDebuffBosses bosses(10, u"debuff_damage", u"Weakness");
  EventObjectiveElementDebuffFoes element(10, ItemData::Element::Fire, u"Fire");
  EventObjectiveMaskDebuffBosses mask(10, u"any", u"");
  bosses.Init();
  element.Init();
  mask.Init();
  Enemy* boss = Foe(u"yeti", {u"boss"});
  auto* taggedProp = engine::World::Get().CreateGameObject("Prop")->AddComponent<Character>();
  taggedProp->tags = {u"boss"};
  // The objective asks for debuff_damage and still accepts this longer id. The modifier's Fire
  // element lets the element objective hear the same events.
  StatModifier* weak = Modifier(u"big_debuff_damage_2", ItemData::Element::Fire);
  StatModController::OnDebuffAdded.Raise(boss, weak);
  StatModController::OnDebuffReset.Raise(boss, weak);
  StatModController::OnDebuffAdded.Raise(taggedProp, weak);
  // The three points are the addition and the refresh on the yeti, and the addition on the prop.
  // The element objective gets just the first two, because the prop is not an Enemy.
  EXPECT_EQ(bosses.progress, 3) << "a refresh is an addition; a boss tag is enough";
  EXPECT_EQ(element.progress, 2) << "foes only";
  StatModifier* warm = Modifier(u"buff_warmth", ItemData::Element::Fire);
  warm->isPositiveBuff = true;
  StatModController::OnDebuffAdded.Raise(boss, warm);
  EXPECT_EQ(element.progress, 2) << "a positive modifier does not count";
  EXPECT_EQ(mask.progress, 0) << "the mask is not held";
  // Nothing but the left hand changes before the same debuff is raised again, so the point that
  // follows comes from holding the mask.
  hero->SetLeftHand(MakeWeapon(u"cult_mask"));
  StatModController::OnDebuffAdded.Raise(boss, weak);
  EXPECT_EQ(mask.progress, 1);
  bosses.End();
  element.End();
  mask.End();
}

TEST_F(DefeatObjectivesTest, EndUndoesExactlyWhatInitSubscribedAndIsHarmlessAlone) {
  const auto counts = [] {
    return std::vector<size_t>{Character::OnCharacterDied.Count(), Character::OnCharacterTookDamage.Count(),
                               StatModController::OnDebuffAdded.Count(), StatModController::OnDebuffReset.Count(),
                               ActorRun::OnQuestStarting.Count(), Level::OnNextSection.Count(),
                               Enemy::OnBossDefeated.Count()};
  };
  // The baseline is measured, not assumed to be zero, since the fixture's own objects may already
  // be listening.
  const auto before = counts();
  std::vector<std::unique_ptr<EventObjectiveBase>> all;
  all.push_back(std::make_unique<EventObjectiveClearEliteEncounter>(1));
  all.push_back(std::make_unique<EventObjectiveDefeatBossWithCosmetic>(1, u"import Pets/Boo"));
  all.push_back(std::make_unique<EventObjectiveDefeatBossWithUnmake>(1));
  all.push_back(std::make_unique<EventObjectiveDefeatFoesWithCosmetic>(1, u"import Pets/Boo"));
  all.push_back(std::make_unique<EventObjectiveDefeatFoeType>(1, u"Ice", u"Ice", 1));
  all.push_back(std::make_unique<EventObjectiveDefeatFoeUsingBuff>(1, u"b", u"", u"any", u"", false));
  all.push_back(std::make_unique<EventObjectiveDefeatFoeUsingDebuff>(1, u"d", u"", u"rat", u"", false));
  all.push_back(std::make_unique<EventObjectiveDefeatFoeWithDevour>(1, u"aether_talisman", std::nullopt, std::nullopt));
  all.push_back(std::make_unique<EventObjectiveDefeatFoeWithItem>(1, u"rat", u"", u"bow", u"", false));
  all.push_back(std::make_unique<EventObjectiveDefeatFoeWithUnmake>(1, u"any", u""));
  all.push_back(std::make_unique<EventObjectiveDefeatInvadingFoe>(1, u"x", u"Foes/Grunt", 0, u"", false, 0));
  all.push_back(std::make_unique<EventObjectiveDefeatSpecificFoe>(1, u"rat", u"", false));
  all.push_back(std::make_unique<EventObjectiveDebuffFoes>(1, u"d", u"", u"any", u""));
  all.push_back(std::make_unique<EventObjectivePushbackFoes>(1, u"shield", u""));
  all.push_back(std::make_unique<EventObjectiveSightstoneSpecificFoe>(1, u"rat", u""));
  // End comes first on objectives that were never started. It must not remove a handler that
  // belongs to something else.
  for (auto& o : all) o->End();
  EXPECT_EQ(counts(), before);
  for (auto& o : all) o->Init();
  // Without this check the final comparison would also pass if Init subscribed to nothing at all.
  EXPECT_NE(counts(), before);
  for (auto& o : all) o->End();
  EXPECT_EQ(counts(), before);
}

}  // namespace
}  // namespace glyphrun
