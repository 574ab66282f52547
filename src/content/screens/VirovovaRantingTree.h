// The ranting tree that blocks the valley's end. It halts the hero and rants; a held Sight
// Stone impresses it into letting the hero pass, a hatchet in the right hand chops it down, and
// without either the run ends at it (or, once the items are shown, the game pauses until a hand
// holds one). A scene of the story pattern; scripts may take it over.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/Decoration.h"
#include "content/story/RantingTreeRules.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "script/expose/RuneweaveMembers.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class NPCDialogBubble;
class Weapon;
struct Damage;

class VirovovaRantingTree : public Decoration {
 public:
  using State = RantingTreeRules::State;

  static constexpr std::u16string_view SAW_SIGHTSTONE_FLAG = u"ranting_tree_saw_sightstone";
  static constexpr std::u16string_view VISITED_FLAG = u"virovova_valley_1";
  static constexpr std::u16string_view HATCHET_ID = u"hatchet_lv1";

  float camShakeAmount = 3;
  float camShakeDuration = 0.15f;
  int32_t heroApproachOffsetX = -10;
  int32_t heroHaltOffsetX = 2;
  int32_t heroSightstonePassingOffsetX = 4;
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  engine::Handle<NPCDialogBubble> dialogBubble;
  State currentState = State::Waiting;
  State previousState = State::Waiting;
  int32_t stateElapsedTics = 0;
  engine::Handle<AsciiSprite> sleepingFace, angryFace, aloofFace, painFace, surprisedFace, suspiciousFace,
      lookRightFace, leftHand, rightHandHalt, rightHandWave;
  engine::Handle<AsciiSprite> currentFace;
  bool suspiciousLook = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  using Character::Die;
  void Die(DeathReason reason, const Damage* damage) override;
  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

  void SetState(State newState);
  void SetupDialog(std::u16string_view message);
  void HandleDialogButtonDone();
  void HandleCharacterTookDamage(Character* character, const Damage& damage);
  // A face by its script name; any other name changes nothing.
  void SetFace(std::u16string_view name);

  [[nodiscard]] static bool IsSightstoneEquipped();
  [[nodiscard]] static Weapon* GetEquippedSightstone();
  [[nodiscard]] static bool IsHatchetEquipped();

 private:
  // Every face and hand field with its template key.
  [[nodiscard]] std::array<std::pair<const char*, engine::Handle<AsciiSprite>*>, 10> Sprites();
  void EnterActions(State newState);
  void Talk(std::u16string_view line, AsciiSprite* face, std::u16string_view sound);
  void WalkHero(int32_t dx, int32_t dz);
  void PlayHand(AsciiSprite* hand);
  void TicState();
  [[nodiscard]] bool HeroAt(int32_t dx) const;
  Runeweave::Value SetFaceScript(Runeweave::ValueList& args, Runeweave::InvocationContext& context);
  Runeweave::Value SetStateScript(Runeweave::ValueList& args, Runeweave::InvocationContext& context);

  std::array<std::string, 10> spritePaths_;
  engine::ScopedSubscription doneSub_, damageSub_;
};

}  // namespace glyphrun
