// The steps every form of the final boss takes on the hero, the HUD, the music and the level:
// walking the hero in, the fight HUD, the defeat set-up, experience and completion, a talk
// line in the form's bubble, the hand-over to the next form and the summer decorations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"

namespace engine {
class TemplateFields;
}

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class Character;
class Decoration;
class Enemy;
class NPCDialogBubble;
struct AttackData;

namespace FinalBossSteps {

void WalkHeroIn(const Character& stage, int32_t heroApproachOffsetX);
// The hero stands for `tics`, its walking animation paused; the resume plays it on.
void FreezeHero(int32_t tics);
void ResumeHeroWalking();
// HideHud and DisablePause.
void HideHud();
void ShowFightHud(Enemy& stage);
void StartFighting(Enemy& stage);
// Walks the hero in, stops its attacks, disables pause, clears the HUD's foe, cleanses the
// stage, puts its weapon to waiting and its foe state to sleeping. With `freezeHeroTics` the
// hero is frozen that long instead of stopped, and the HUD hidden too.
void SetupDefeated(Enemy& stage, int32_t heroApproachOffsetX, int32_t freezeHeroTics = 0);
void ClearHudEnemy();
// The level's experience + 20 and the experience dialog scheduled.
void GrantExperience();
void CompleteQuest();
void PlayMusic(std::u16string_view id);
void FadeMusic(float seconds);
void ResetLevelClock();
void LoadArena(std::u16string_view background, std::u16string_view foreground);

// A talk line: `message` looked up (its English is its key), `{0}` the hero's name when
// `withName`, shown in the bubble at (x, y).
void SetupDialog(NPCDialogBubble* bubble, int x, int y, std::u16string_view message, bool withName,
                 std::string_view speaker);
// The bubble under the stage: its tail at the mouth cell, centred 9 columns left of the grid's
// middle and `raise` rows above the stage's last drawn row (less half its height).
void DrawBubble(NPCDialogBubble& bubble, AsciiRenderProcedural& r, int mouthX, int mouthY, int stageY,
                int raise);

// The next form at the stage's place, at its level unless `giveLevel` is false; false (logged,
// naming the template) when the template makes no character.
[[nodiscard]] bool AddNextStage(const Character& stage, const std::string& prefab, std::string_view speaker,
                                bool giveLevel = true);

// The sun dog and the summer particles, while "summer" runs, at (x, y, z) of the stage.
void SpawnSummerDecorations(const std::string& sunDogPrefab, const std::string& particlesPrefab, int32_t x,
                            int32_t y, int32_t z, engine::Handle<Decoration>& sunDog,
                            engine::Handle<Decoration>& particles);
void DismissSummerDecorations(engine::Handle<Decoration>& sunDog, engine::Handle<Decoration>& particles);

// The template's `attacks`: one {cast, perf, weapon} record of child names each.
void ReadAttacks(const engine::TemplateFields& fields, std::vector<AttackData>& attacks);
// Each attack's sprites and weapon found among the stage's children (a missing one is logged).
void ResolveAttacks(const Enemy& stage, std::vector<AttackData>& attacks);
// The attack becomes the stage's: its cast and perform sprites, its weapon, owned by the stage
// with its abilities loaded.
void UseAttack(Enemy& stage, AttackData& attack);
// The animation's sprite becomes the stage's drawn sprite; when `play`, it plays from its start.
void ShowAnimation(Character& stage, AsciiAnimation* anm, bool play);

}  // namespace FinalBossSteps
}  // namespace glyphrun
