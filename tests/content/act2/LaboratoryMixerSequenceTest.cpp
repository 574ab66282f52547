// The laboratory's mixer from its shipped template: the start after its delay, the lines each
// waiting for their bubble, the hero's name as it was when the lines were queued, the end (the
// quest completed once, the cauldron upgraded, three resources shown, the workstation on the
// cauldron) with dialogue on or off, and the layered mixer that animates one layer only.
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/HeroCinematicController.h"
#include "actors/Neutral.h"
#include "content/act2/screens/LaboratoryMixerSequence.h"
#include "content/act2/screens/Act2Components.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/NPCDialogBubble.h"
#include "foundation/HeroSettings.h"
#include "foundation/records/Quest.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/MultilayerSprite.h"
#include "ui/UiFixture.h"
#include "ui/screens/AbilityActivationHUD.h"

namespace glyphrun::uitest {
namespace {

using BubbleState = NPCDialogBubble::NPCDialogState;

// The cells where Mixer() puts the mixer. The hero shares its Z, and the scene sends him to
// MIXER_X - 12, that is cell 48.
constexpr int MIXER_X = 60, MIXER_Z = 13;

// Runs the laboratory scene on a small world of one level, one hero and one mixer. SetUp loads the
// quests and hands the level its quest before a mixer exists, Mixer() then brings in the template,
// and Tic() or TicsUntil() moves the scene on by hand. The level, the quest controller and a few
// static switches are shared between the scene and the checks, so TearDown puts back the switches
// that the scene or a test may have changed.
class LaboratoryMixerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    RegisterAct2Components();
    LoadEnglish();
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
    hero->gameObject().AddComponent<HeroAI>();
    hero->gameObject().AddComponent<HeroCinematicController>();
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    states.stateElapsedTics = 100;
    Frame();
    // The laboratory quest comes from the first text, the two workstation quests from the second.
    // upgrade_cauldron is then made available, because the final check that it is no longer
    // available would prove nothing if it had never been.
    quests->LoadQuestData(u"{quests:[{id:laboratory,sections:[{}]}]}",
                          u"{quests:[{id:brew_potion,workstation:True},"
                          u"{id:upgrade_cauldron,workstation:True,oneShot:True,seconds:120}]}",
                          {});
    quests->MakeAvailable(u"upgrade_cauldron");
    // Counts completions of the laboratory quest alone, so one raised for a workstation quest
    // cannot spoil the check for exactly one.
    completedSub = quests->OnQuestCompleted.SubscribeScoped([this](const Data::Quest& q, bool) {
      if (q.id == std::optional<std::u16string>(u"laboratory")) ++completed;
    });
    // Must be set before Mixer() is called: the tests expect the mixer to have marked
    // customCompletionLogic on this very quest data.
    level->questData = quests->GetQuestById(u"laboratory");
    hero->PositionX = 10;
    hero->PositionZ = MIXER_Z;
    HeroSettings::name = u"Ada";
    // Drops what the setup itself logged, so a test that looks at errors sees its own.
    errors.clear();
  }
  void TearDown() override {
    // These switches are static and outlive the test. A test that stops in mid-scene would
    // otherwise leave abilities disabled for the next one, and the test without dialogue would
    // leave the bubbles off.
    NPCDialogBubble::dialogEnabled = true;
    AbilityActivationHUD::activationFullDisable = false;
    // The singleton points at the fixture's own `states` member, so it is cleared before the
    // fixture goes away.
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  // The mixer made from its template, `delay` set before it joins the level.
  LaboratoryMixerSequence* Mixer(int delay = -1) {
    mixer = FromTemplate<Neutral>("Quests/_Act2/Laboratory/Mixer");
    scene = mixer->GetComponent<LaboratoryMixerSequence>();
    // A negative delay keeps the template's own value; 0 is a real delay and is written.
    if (delay >= 0) scene->startDelayTics = delay;
    mixer->PositionX = MIXER_X;
    mixer->PositionZ = MIXER_Z;
    level->AddCharacter(mixer);
    Frame();
    return scene;
  }
  // A tic of the mixer, then of the hero's walk.
  void Tic() {
    // The frame runs before the two UpdateTic calls, and the tests' tic counts rest on this order.
    Frame(1.0f / 30);
    mixer->UpdateTic();
    hero->GetComponent<HeroCinematicController>()->UpdateTic();
  }
  // Tics, closing each line once it is typed and noting its text, until `done`; -1 after 3000.
  template <class F>
  int TicsUntil(F done) {
    // `done` is asked after a tic, so the result is at least 1 and a condition that already holds
    // still costs one tic.
    for (int i = 1; i <= 3000; ++i) {
      NPCDialogBubble* bubble = scene->dialogBubble.get();
      if (bubble && bubble->npcDialogState() == BubbleState::WaitingForSkip) {
        // A bubble can be seen waiting on more than one tic, so a text equal to the last one noted
        // is not added again. Two equal lines in a row would therefore count as one.
        if (lines.empty() || lines.back() != bubble->textBox.Text()) lines.push_back(bubble->textBox.Text());
        bubble->TryToSkip();
        bubble->TryToSkip();
      }
      Tic();
      if (done()) return i;
    }
    return -1;
  }
  // Shared by the runs with and without dialogue, so both must leave the same quests, flags and
  // ability switch behind.
  void ExpectTheLaboratoryFinished() {
    EXPECT_TRUE(quests->HasPlayed(u"brew_potion"));
    EXPECT_TRUE(quests->HasCompleted(u"upgrade_cauldron"));
    EXPECT_FALSE(quests->IsAvailable(u"upgrade_cauldron"));
    for (const char16_t* flag : {u"has_upgraded_cauldron", u"show_tar", u"show_wood", u"show_stone"}) {
      EXPECT_TRUE(ProgressFlags::GetFlag(flag)) << engine::Utf16ToUtf8(flag);
    }
    EXPECT_FALSE(AbilityActivationHUD::activationFullDisable);
    EXPECT_EQ(completed, 1) << "once";
  }

  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  Neutral* mixer = nullptr;
  LaboratoryMixerSequence* scene = nullptr;
  GameStates states;
  std::vector<std::u16string> lines;
  int completed = 0;
  // Declared after `completed`, so it is destroyed first; its callback writes that counter through
  // `this`.
  engine::ScopedSubscription completedSub;
};

TEST_F(LaboratoryMixerTest, TheSceneStartsOnThePostTicAfterItsDelay) {
  // The start falls on tic delay + 1. With a delay of 12, twelve tics leave the scene unstarted
  // and the thirteenth starts it; with 0 the loop below does not run and the very first tic starts
  // it.
  for (const auto& [delay, start] : {std::pair{12, 13}, {0, 1}, {1, 2}}) {
    SCOPED_TRACE(delay);
    Mixer(delay);
    EXPECT_TRUE(level->questData->customCompletionLogic);
    EXPECT_TRUE(AbilityActivationHUD::activationFullDisable);
    for (int i = 1; i < start; ++i) Tic();
    EXPECT_FALSE(scene->isStarted);
    Tic();
    EXPECT_TRUE(scene->isStarted);
    EXPECT_EQ(hero->GetComponent<HeroCinematicController>()->destinationX, MIXER_X - 12);
    // Each case needs a mixer of its own, so the old one is destroyed and a frame passes before
    // the next is made.
    engine::World::Get().Destroy(&mixer->gameObject());
    Frame();
  }
}

TEST_F(LaboratoryMixerTest, SixLinesWithTheNameAsQueuedThenTheCauldronIsUpgraded) {
  Mixer();
  // The hero already stands on the cell the scene sends him to, so the walk adds nothing to the
  // wait.
  hero->PositionX = MIXER_X - 12;
  // Stops on the first tic that has lines queued. The rename has to come after this point: a line
  // put together later would carry the new name.
  ASSERT_NE(TicsUntil([&] { return scene->frame.dialogSequence.Count() > 0; }), -1);
  HeroSettings::name = u"Bo";  // renamed while the mixer talks
  ASSERT_NE(TicsUntil([&] { return scene->isCompleting; }), -1);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NE(lines[3].find(u"Ada"), std::u16string::npos) << engine::Utf16ToUtf8(lines[3]);
  EXPECT_EQ(completed, 0) << "completing only marks";
  // isCompleting only marks the end; the tic after it finishes the quest, and one more tic must
  // not finish it again.
  Tic();
  ExpectTheLaboratoryFinished();
  Tic();
  EXPECT_EQ(completed, 1) << "FinishQuest runs once";
}

TEST_F(LaboratoryMixerTest, WithDialogueOffTheLaboratoryStillUpgradesTheCauldron) {
  NPCDialogBubble::dialogEnabled = false;
  Mixer(0);
  hero->PositionX = MIXER_X - 12;
  // Waits for the completion itself and not for the mark, since the checks below need its effects.
  // No bubble reaches its waiting state here, so `lines` stays empty.
  ASSERT_NE(TicsUntil([&] { return completed > 0; }), -1);
  EXPECT_TRUE(lines.empty());
  ExpectTheLaboratoryFinished();
}

TEST_F(LaboratoryMixerTest, ALayeredMixerAnimatesItsFirstLayerAndKeepsTheRest) {
  Mixer();
  auto* body = dynamic_cast<MultilayerSprite*>(mixer->mySprite.get());
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->additionalLayers.size(), 2u);
  // Remembered before the animation plays, to show afterwards that the second layer is still the
  // same sprite while the first has become the animation's.
  AsciiSprite* steam = body->additionalLayers[1].get();
  AsciiAnimation* hello = scene->GetMixerAnimation("Hello");
  ASSERT_NE(hello, nullptr);
  scene->PlayMixerAnimation(hello);
  EXPECT_EQ(mixer->mySprite.get(), body) << "the mixer keeps drawing its layers";
  EXPECT_EQ(body->additionalLayers[0].get(), hello->Sprite.get());
  EXPECT_EQ(body->additionalLayers[1].get(), steam);
  EXPECT_TRUE(hello->Playing());
  // The pointer checks would hold even if nothing reached the screen, so the mixer is drawn on a
  // cleared renderer and two pieces of its picture are looked for.
  r->Clear();
  mixer->Draw(*r, 0, 0);
  const std::string drawn = Dump();
  EXPECT_NE(drawn.find("(^o^)"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("\\_____/"), std::string::npos) << drawn;
  // An unknown name gives a warning and no error, and the text has to name the animation that was
  // asked for.
  scene->PlayMixerAnimation("Dancing");
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back(), "LaboratoryMixerSequence: missing Mixer animation 'Dancing'.");
}

TEST_F(LaboratoryMixerTest, WithoutANeutralTheComponentSwitchesItselfOff) {
  auto* bare = Make<LaboratoryMixerSequence>("Bare");
  // No frame is run: the component has switched itself off by the time Make returns.
  EXPECT_FALSE(bare->enabled());
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("needs a Neutral"), std::string::npos) << errors.back();
}

}  // namespace
}  // namespace glyphrun::uitest
