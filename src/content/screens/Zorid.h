// Zorid, the travelling crystal merchant: 35 tics into his location he says at most one queued
// dialogue (the first moonbloom, doubled crystals, the winter greeting) and opens his crystal
// shop over the scene, thanking the player for the daily crystal. Quest-board scripts may ask
// him for a mock first-visit shop with one gift, or for the real shop, and are called back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "actors/Decoration.h"
#include "content/story/dialogue/NPCDialogSequence.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "script/expose/RuneweaveMembers.h"
#include "script/expose/ScriptCallback.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class DialogButton;
class NPCDialogBubble;
class ZoridFakeShopFTUE;
class ZoridShopScreen;

class Zorid : public Decoration {
 public:
  enum class ZoridState : int32_t {
    Startup = 0,
    FakeShopFTUE = 1,
    Chillin = 2,
    ThanksForInfo = 3,
    GenericQueuedDialog = 4,
  };

  static constexpr const char16_t* LOCATION_ID = u"zorid_shop";
  static constexpr int32_t SHOP_OPENS_AT_TIC = 35;
  static constexpr int32_t THANKS_HIDE_TIC = 85;
  static constexpr int32_t THANKS_LAST_TIC = 89;
  static constexpr int32_t FTUE_CRYSTALS = 20;
  static constexpr int32_t DOUBLED_CRYSTALS_LIMIT = 40;

  // Kept while the application runs, never saved: the doubled-crystal lines were said, and
  // the first-moonbloom lines are due.
  static inline bool hasSeen2xKiUpsell = false;
  static inline bool queueMoonbloomFTUE = false;
  [[nodiscard]] static std::u16string_view StateName(ZoridState s);
  // Destroys every scene object tagged "destroy_emitter"; the merchants' locations share it.
  static void DestroyParticleEmitters();

  // ---- Template.
  std::string shopScreenPrefab = "UI/Shops/ZoridShopScreen";
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  engine::Handle<ZoridFakeShopFTUE> fakeShopFTUE;
  engine::Handle<AsciiAnimation> talkAnim, talkHappyAnim, waveAnim, tiltBackAnim, tiltForeAnim,
      moonbloomExamineAnim, moonbloomAwayAnim;
  engine::Handle<NPCDialogBubble> dialogBubble;

  // ---- Run time.
  ZoridState currentZoridState = ZoridState::Startup;
  int32_t elapsedTics = 0;
  engine::Handle<AsciiSprite> defaultSprite;
  NPCDialogSequence dialogSequence;
  ScriptCallback questCallback;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetZoridState(ZoridState newState);
  void ActivateShop();
  void ActivateMoonbloomFTUE();
  void ActivateDoubleKiUpsell();
  void ActivateHappyHolidays();
  void PlayDialogSequence();
  void HandleFTUECrystalPressed(DialogButton* button);
  void HandleDailyCrystal();
  void OnRewardDialogDone();
  void HandleShopDone();

  Runeweave::Value ShowCrystalFTUE(Runeweave::ValueList& parameters, Runeweave::InvocationContext& context);
  Runeweave::Value ShowShop(Runeweave::ValueList& parameters, Runeweave::InvocationContext& context);
  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 private:
  [[nodiscard]] std::array<std::pair<const char*, engine::Handle<AsciiAnimation>*>, 7> Animations();
  [[nodiscard]] static bool InShopLocation();
  [[nodiscard]] ZoridShopScreen* Shop() const;
  void TicStartup();
  void PlayAnimation(AsciiAnimation* anm);
  void ShowLine(const std::u16string& message);
  void CallBackQuest();

  std::array<std::string, 7> animationPaths_;
  std::string fakeShopPath_;
  engine::ScopedSubscription crystalPressedSub_, dailyCrystalSub_, rewardDoneSub_, shopDoneSub_;
};

}  // namespace glyphrun
