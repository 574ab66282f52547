// The final boss forms' shared steps on the hero, the HUD, the music and the level.
#include "content/screens/FinalBossSteps.h"

#include "abilities/ScreenFlash.h"
#include "actors/ActorRun.h"
#include "actors/Decoration.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/story/bosses/FinalBossStage.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "foundation/ColorConstants.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/core/FormatError.h"
#include "game/GameStates.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/audio/MusicController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/IAsciiObject.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/MoneyUI.h"
#include "ui/UiFields.h"
#include "ui/screens/Hud.h"

namespace glyphrun {

namespace {

// Holds the steps a boss stage takes around its fight, as free functions without state of their
// own: they reach the hero, level, HUD and music through global accessors and skip work whose
// target is missing. Several come in pairs, such as HideHud with ShowFightHud, FreezeHero with
// ResumeHeroWalking, and the spawning of the summer decorations with their dismissal.
// SetupDefeated and HandOver are built from the smaller steps; HandOver ends the stage's life, so
// it has to be the last one called on it. Attacks go through ReadAttacks, then ResolveAttacks,
// then UseAttack.
void Gameplay(GlobalGameplayEvent::Type type) {
  GlobalGameplayEvent::Execute(type, u"");
}

Hud* TheHud() {
  GameStates* game = GameStates::Singleton();
  return game ? game->hud.get() : nullptr;
}

// Returns null for an empty name, a template that makes nothing, an object without a Decoration,
// or a missing level. The position is set before AddCharacter, so the level receives the
// decoration already in place.
Decoration* SpawnDecoration(const std::string& prefab, int32_t x, int32_t y, int32_t z) {
  if (prefab.empty()) return nullptr;
  Level* level = ActorRun::TheLevel();
  engine::GameObject* object = engine::Templates::Instantiate(prefab);
  Decoration* decoration = object ? object->GetComponent<Decoration>() : nullptr;
  if (!decoration || !level) {
    // The object already exists in the world at this point, so it is destroyed rather than left
    // behind with no level holding it.
    if (object) {
      Utils::LogError("The final boss's decoration " + prefab + " is no decoration.");
      engine::World::Get().Destroy(object);
    }
    return nullptr;
  }
  decoration->PositionX = x;
  decoration->PositionY = y;
  decoration->PositionZ = z;
  level->AddCharacter(decoration);
  return decoration;
}

}  // namespace

// The offset is added to the stage's column, so a negative one stops the hero to its left: a stage
// at 200 with -18 sends the hero to 182, facing right towards it.
void FinalBossSteps::WalkHeroIn(const Character& stage, int32_t heroApproachOffsetX) {
  if (Hero* hero = ActorRun::TheHero()) {
    hero->SetMoveDestination(RunMath::Add(stage.PositionX, heroApproachOffsetX), stage.PositionZ,
                             Character::LookDirection::Right);
  }
}

void FinalBossSteps::FreezeHero(int32_t tics) {
  Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  hero->frozenTics = tics;
  // Only a playing walk is paused, and ResumeHeroWalking only plays a paused one, so an animation
  // that was stopped beforehand is not started by the pair.
  if (AsciiAnimation* walk = hero->walkingAnimation.get(); walk && walk->Playing()) walk->Pause();
}

void FinalBossSteps::ResumeHeroWalking() {
  Hero* hero = ActorRun::TheHero();
  AsciiAnimation* walk = hero ? hero->walkingAnimation.get() : nullptr;
  if (walk && walk->Paused()) walk->Play();
}

void FinalBossSteps::HideHud() {
  Gameplay(GlobalGameplayEvent::Type::HideHud);
  Gameplay(GlobalGameplayEvent::Type::DisablePause);
}

void FinalBossSteps::ShowFightHud(Enemy& stage) {
  if (MoneyUI* money = MoneyUI::singleton()) money->hideTopHUD = true;
  if (Hud* hud = TheHud()) {
    // The foe and its hitpoints are filled in before ShowHud is raised, so the HUD does not come
    // up with an earlier foe's values.
    hud->currentEnemy = engine::Handle<Enemy>(&stage);
    hud->UpdateEnemyHitpoints();
  }
  Gameplay(GlobalGameplayEvent::Type::ShowHud);
  Gameplay(GlobalGameplayEvent::Type::EnablePause);
}

void FinalBossSteps::StartFighting(Enemy& stage) {
  if (Hero* hero = ActorRun::TheHero()) hero->RestoreAI();
  stage.WakeUp();
}

void FinalBossSteps::ClearHudEnemy() {
  if (Hud* hud = TheHud()) hud->currentEnemy = {};
}

void FinalBossSteps::SetupDefeated(Enemy& stage, int32_t heroApproachOffsetX, int32_t freezeHeroTics) {
  WalkHeroIn(stage, heroApproachOffsetX);
  // Zero or a negative count takes the other branch, where the hero stops attacking but the HUD is
  // not hidden.
  if (freezeHeroTics > 0) {
    FreezeHero(freezeHeroTics);
    Gameplay(GlobalGameplayEvent::Type::HideHud);
  } else if (Hero* hero = ActorRun::TheHero()) {
    hero->StopAttacking();
  }
  Gameplay(GlobalGameplayEvent::Type::DisablePause);
  ClearHudEnemy();
  stage.Cleanse();
  if (Weapon* weapon = stage.weapon.get()) weapon->SetState(Weapon::State::Waiting);
  // SetState is virtual, so a form that overrides it, as DysangelosPerfected does, runs its own
  // code here, after the HUD has let go of it and its weapon is waiting.
  stage.SetState(Enemy::State::Sleeping);
}

// The total is raised before the dialog is scheduled. Without a level nothing is added, yet the
// dialog is still scheduled.
void FinalBossSteps::GrantExperience() {
  if (Level* level = ActorRun::TheLevel()) level->XpEarned = RunMath::Add(level->XpEarned, 20);
  ActorRun::ScheduleXpDialog();
}

void FinalBossSteps::CompleteQuest() {
  if (GameStates* game = GameStates::Singleton()) game->CompleteQuest(true);
}

void FinalBossSteps::PlayMusic(std::u16string_view id) {
  if (MusicController* music = MusicController::singleton()) music->Play(id);
}

void FinalBossSteps::FadeMusic(float seconds) {
  if (MusicController* music = MusicController::singleton()) music->FadeToSilence(seconds);
}

void FinalBossSteps::ResetLevelClock() {
  if (GameStates* game = GameStates::Singleton()) game->SetGameTime(0);
}

void FinalBossSteps::LoadArena(std::u16string_view background, std::u16string_view foreground) {
  if (Level* level = ActorRun::TheLevel()) {
    level->LoadBackground(background);
    level->LoadForeground(foreground);
  }
}

void FinalBossSteps::SetupDialog(NPCDialogBubble* bubble, int x, int y, std::u16string_view message,
                                 bool withName, std::string_view speaker) {
  if (!bubble) return;
  std::u16string text = Te::xt(message);
  // The lookup comes first because the placeholder sits in the translated text. Lines without a
  // name bypass Format, so braces in them appear as written.
  if (withName) {
    try {
      text = Format(text, HeroSettings::name);
    } catch (const FormatError&) {
      // A translation with broken braces still speaks, unformatted.
      Utils::LogError(engine::Utf8ToUtf16(std::string(speaker)) + u": the line \"" + text +
                      u"\" does not format.");
    }
  }
  bubble->PositionX = x;
  bubble->PositionY = y;
  bubble->SetMessage(text);
  bubble->Show();
}

void FinalBossSteps::DrawBubble(NPCDialogBubble& bubble, AsciiRenderProcedural& r, int mouthX, int mouthY,
                                int stageY, int raise) {
  bubble.SetNPCMouthPosition(mouthX, mouthY);
  // With a grid 80 wide and a bubble 30 wide, the left edge is 25 - 9 = 16, which puts the
  // bubble's centre at 31, nine left of 40. With stageY 20, height 8 and raise 5, the top row is
  // 20 - 4 - 5 = 11.
  bubble.DrawOverLevel(((r.width - bubble.Width) >> 1) - 9, stageY - bubble.Height / 2 - raise);
}

// Adds the next form but leaves the present stage in the level; removing it is the caller's task.
// The completion named in the log message is also left to the caller, and HandOver does it when
// this returns false.
bool FinalBossSteps::AddNextStage(const Character& stage, const std::string& prefab, std::string_view speaker,
                                  bool giveLevel) {
  Level* level = ActorRun::TheLevel();
  engine::GameObject* object = prefab.empty() ? nullptr : engine::Templates::Instantiate(prefab);
  Character* next = object ? object->GetComponent<Character>() : nullptr;
  if (!next || !level) {
    if (object) engine::World::Get().Destroy(object);
    Utils::LogError(std::string(speaker) + ": the next form \"" + prefab +
                    "\" does not load; the quest completes instead.");
    return false;
  }
  next->PositionX = stage.PositionX;
  next->PositionY = stage.PositionY;
  next->PositionZ = stage.PositionZ;
  level->AddCharacter(next);
  // The level is given only after the character has joined the level's list, so it applies on top
  // of whatever AddCharacter set up.
  if (giveLevel) next->SetLevel(stage.level);
  return true;
}

void FinalBossSteps::HandOver(Enemy& stage, const std::string& prefab, std::string_view speaker,
                              ScreenFlash& flash, IPostAsciiRendererEffect& effect,
                              engine::Handle<Decoration>& sunDog, engine::Handle<Decoration>& particles) {
  // This must come first, since it copies the stage's place and level. The prefab name, the effect
  // and the decoration handles may all be members of the stage, so they too are used before
  // Destroy.
  const bool added = AddNextStage(stage, prefab, speaker);
  flash.Stop(effect);
  if (!added) {
    CompleteQuest();
    return;
  }
  DismissSummerDecorations(sunDog, particles);
  // The stage leaves the level before it is destroyed, so the level is not left holding a
  // destroyed character. Callers must not use the stage after a successful hand-over.
  if (Level* level = ActorRun::TheLevel()) level->RemoveCharacter(&stage);
  engine::World::Get().Destroy(&stage.gameObject());
}

void FinalBossSteps::StartWhiteFlash(ScreenFlash& flash, IPostAsciiRendererEffect& effect) {
  // Strength and both colours are set before Start, so the flash begins at full white rather than
  // with values from an earlier one.
  flash.flashPercent = 1;
  flash.flashColour = ColorConstants::offWhite;
  flash.settingOffColour = engine::Color{0, 0, 0, 1};
  flash.Start(effect);
}

// With `play` false only the sprite changes, and an animation already running keeps its place. An
// animation without a sprite leaves the drawn one as it was but can still be started over.
void FinalBossSteps::ShowAnimation(Character& stage, AsciiAnimation* anm, bool play) {
  if (!anm) return;
  if (anm->Sprite) stage.mySprite = anm->Sprite;
  if (!play) return;
  anm->Stop();
  anm->SetElapsedTime(0);
  anm->Play();
}

bool FinalBossSteps::IsPlaying(const AsciiAnimation* anm) {
  return anm && anm->Playing();
}

// Only child names are read here; the handles stay empty until ResolveAttacks. Records keep their
// order, so an index into the list matches the template.
std::vector<AttackData> FinalBossSteps::ReadAttacks(const engine::TemplateFields& fields) {
  std::vector<AttackData> attacks;
  for (const engine::TemplateFields& entry : fields.Records("attacks")) {
    AttackData attack;
    attack.castPath = ReadPathField(entry, "cast");
    attack.perfPath = ReadPathField(entry, "perf");
    attack.weaponPath = ReadPathField(entry, "weapon");
    attacks.push_back(std::move(attack));
  }
  return attacks;
}

void FinalBossSteps::ResolveAttacks(const Enemy& stage, std::vector<AttackData>& attacks) {
  for (AttackData& attack : attacks) {
    // Handles already filled are kept, so a second call looks up just the children still missing.
    if (!attack.cast) attack.cast = ResolveChild<AsciiSprite>(stage, "attacks.cast", attack.castPath);
    if (!attack.perf) attack.perf = ResolveChild<AsciiSprite>(stage, "attacks.perf", attack.perfPath);
    if (!attack.weapon) attack.weapon = ResolveChild<Weapon>(stage, "attacks.weapon", attack.weaponPath);
    for (AsciiSprite* sprite : {attack.cast.get(), attack.perf.get()}) {
      if (sprite) sprite->Load();
    }
  }
}

void FinalBossSteps::UseAttack(Enemy& stage, const AttackData& attack) {
  stage.attackCastSprite = attack.cast;
  stage.attackPerfSprite = attack.perf;
  // An attack without a weapon still changes the sprites, but the stage keeps the weapon it had.
  // The owner is set before the abilities load, so they load on a weapon that already belongs to
  // the stage.
  if (Weapon* w = attack.weapon.get()) {
    stage.weapon = attack.weapon;
    w->Owner = engine::Handle<Character>(&stage);
    w->LoadAbilities();
  }
}

void FinalBossSteps::SpawnSummerDecorations(const std::string& sunDogPrefab,
                                            const std::string& particlesPrefab, int32_t x, int32_t y,
                                            int32_t z, engine::Handle<Decoration>& sunDog,
                                            engine::Handle<Decoration>& particles) {
  const EventController* events = EventController::instance();
  // Outside the event both handles are left untouched, not cleared.
  if (!events || !events->IsEventActiveAndStarted(u"summer")) return;
  sunDog = engine::Handle<Decoration>(SpawnDecoration(sunDogPrefab, x, y, z));
  particles = engine::Handle<Decoration>(SpawnDecoration(particlesPrefab, x, y, z));
}

void FinalBossSteps::DismissSummerDecorations(engine::Handle<Decoration>& sunDog,
                                              engine::Handle<Decoration>& particles) {
  for (engine::Handle<Decoration>* decoration : {&sunDog, &particles}) {
    // The check keeps a decoration that has already died from dying twice. Both handles are
    // emptied either way, so a repeated call does nothing.
    if (Decoration* d = decoration->get(); d && d->alive()) d->Die(Character::DeathReason::DecorationCleanup);
    *decoration = {};
  }
}

}  // namespace glyphrun
