// The steps every form of the final boss takes on the hero, the HUD, the music and the level:
// walking the hero in, the fight HUD, the defeat set-up, experience and completion, a talk
// line in the form's bubble, the hand-over to the next form and the summer decorations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/story/bosses/FinalBossStage.h"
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
class IPostAsciiRendererEffect;
class NPCDialogBubble;
class ScreenFlash;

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
// The hand-over: the next form added, then this one's flash and decorations gone and the stage
// taken out of the level and destroyed. A next form that does not load completes the quest
// instead and leaves the stage standing.
void HandOver(Enemy& stage, const std::string& prefab, std::string_view speaker, ScreenFlash& flash,
              IPostAsciiRendererEffect& effect, engine::Handle<Decoration>& sunDog,
              engine::Handle<Decoration>& particles);

// The forms' white flash at full: off-white, or black while the player has flashes switched off.
void StartWhiteFlash(ScreenFlash& flash, IPostAsciiRendererEffect& effect);

// The animation's sprite becomes the stage's drawn one; `play` starts the animation over.
void ShowAnimation(Character& stage, AsciiAnimation* anm, bool play);
[[nodiscard]] bool IsPlaying(const AsciiAnimation* anm);

// A form's attack list on its template: `{cast, perf, weapon}` records of child names.
[[nodiscard]] std::vector<AttackData> ReadAttacks(const engine::TemplateFields& fields);
// Finds each attack's children on the stage and loads its sprites.
void ResolveAttacks(const Enemy& stage, std::vector<AttackData>& attacks);
// The stage takes up the attack: its cast and perform sprites and its weapon, owned by the
// stage, with the weapon's abilities loaded again.
void UseAttack(Enemy& stage, const AttackData& attack);

// The sun dog and the summer particles, while "summer" runs, at (x, y, z) of the stage.
void SpawnSummerDecorations(const std::string& sunDogPrefab, const std::string& particlesPrefab, int32_t x,
                            int32_t y, int32_t z, engine::Handle<Decoration>& sunDog,
                            engine::Handle<Decoration>& particles);
void DismissSummerDecorations(engine::Handle<Decoration>& sunDog, engine::Handle<Decoration>& particles);

}  // namespace FinalBossSteps
}  // namespace glyphrun
