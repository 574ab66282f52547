// Component types of the quest board and the story scenes, by the names templates use.
#include "content/screens/ContentComponents.h"

#include "services/screens/ReferralCodeInputDialog.h"
#include "services/leaderboards/screens/LeaderboardComponents.h"
#include "services/screens/ReferralQuestRow.h"
#include "content/BronzeGateLooseStone.h"
#include "content/quests/CustomQuestsController.h"
#include "content/screens/AcronianScout.h"
#include "content/screens/BridgeCrossLogic.h"
#include "content/screens/BrokenBridgeLogic.h"
#include "content/screens/BronzeGateIntro.h"
#include "content/screens/BronzeMineSlave.h"
#include "content/screens/BronzeMineTremor.h"
#include "content/screens/CanoeAnimation.h"
#include "content/screens/credits/CreditsEmptySlide.h"
#include "content/screens/credits/CreditsScreen.h"
#include "content/screens/credits/CreditsSpriteSlide.h"
#include "content/screens/credits/CreditsTextSlide.h"
#include "content/screens/CrossVirovovaLogic.h"
#include "content/screens/CustomQuestsRowAdvanced.h"
#include "content/screens/CustomQuestsRows.h"
#include "content/screens/CustomQuestsScreen.h"
#include "content/screens/CustomQuestsStoryDialog.h"
#include "content/screens/CustomQuestsUi.h"
#include "content/screens/Dysangelos.h"
#include "content/screens/EngineRoomFgEjector.h"
#include "content/screens/DysangelosBearer.h"
#include "content/screens/DysangelosDevolvedReturning.h"
#include "content/screens/DysangelosElementalist.h"
#include "content/screens/DysangelosEpilogue.h"
#include "content/screens/DysangelosPerfected.h"
#include "content/screens/DysangelosSuperEnergyBall.h"
#include "content/screens/FirstSlaveMasterEnemy.h"
#include "content/screens/FirstSlaveNPC.h"
#include "content/screens/GemsonShopCaller.h"
#include "content/screens/MushroomBossPrompt.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/RockyDigSign.h"
#include "content/screens/ShopOutdoorSign.h"
#include "content/screens/SlaveOutroSequence.h"
#include "content/screens/TempleNPC.h"
#include "content/screens/UndeadCryptIntroScene.h"
#include "content/screens/UndeadCryptIntroSkull.h"
#include "content/screens/VavorIzazIntro.h"
#include "content/screens/VirovovaRantingTree.h"
#include "content/screens/WaterfallFromVirovovaValley.h"
#include "content/screens/WaterfallLogic.h"
#include "content/screens/Xyloalgus.h"
#include "content/screens/Zorid.h"
#include "content/story/ReturningSoulstonesSprite.h"
#include "content/story/StealSoulstonesSprite.h"
#include "content/story/bosses/AcronianCultist.h"
#include "content/story/bosses/BronzeGuardian.h"
#include "content/story/bosses/CultistDeco.h"
#include "content/story/bosses/Enoki.h"
#include "content/story/bosses/GiantIceElemental.h"
#include "content/story/bosses/MushroomBoss.h"
#include "content/story/bosses/MushroomBossFat.h"
#include "content/story/bosses/Nagaraja.h"
#include "content/story/bosses/Pallas.h"
#include "content/story/bosses/PallasStage2.h"
#include "content/story/bosses/Poena.h"
#include "content/story/bosses/SpiderBoss.h"
#include "content/story/bosses/Yeti.h"
#include "content/story/scenery/SimpleWrapAroundDeco.h"
#include "content/story/scenery/TempleEntranceSnowLogic.h"
#include "content/story/scenery/TempleWallGenerator.h"
#include "content/faire/screens/FaireComponents.h"
#include "engine/ComponentRegistry.h"

namespace glyphrun {

// Ties the names written in templates to the component classes they stand for, so that a template
// can ask for a class by text. It is one flat run of Register calls, with the faire and
// leaderboard types handed to functions of their own and the mushroom boss's prompt installed at
// the end. It has to run before a template that uses one of these names is built. A new component
// of these scenes needs its header included above and a line here.
void RegisterContentComponents() {
  using engine::ComponentRegistry;
  // The faire's types come in through this one call, so this file includes a single faire header
  // instead of one for each component.
  RegisterFaireComponents();
  // The class comes from the header in the credits folder. The header of the same name one folder
  // up declares a TimedScene, so the include path decides which class this template name gets.
  ComponentRegistry::Register<CreditsScreen>("CreditsScreen");
  // The referral row and code dialog stand on the quest board and at the crypt's gate.
  ComponentRegistry::Register<ReferralQuestRow>("ReferralQuestRow");
  // The board holds the event leaderboard.
  RegisterLeaderboardBoardComponents();
  ComponentRegistry::Register<ReferralCodeInputDialog>("ReferralCodeInputDialog");
  // The slides are types of their own beside the screen, so a template names the kind of slide it
  // wants: empty, sprite or text.
  ComponentRegistry::Register<CreditsEmptySlide>("CreditsEmptySlide");
  ComponentRegistry::Register<CreditsSpriteSlide>("CreditsSpriteSlide");
  ComponentRegistry::Register<CreditsTextSlide>("CreditsTextSlide");
  // The name is plain text that the compiler does not compare with the type. Renaming the class
  // leaves templates working as long as the string stays; changing the string cuts off the
  // templates that use it.
  ComponentRegistry::Register<EngineRoomFgEjector>("EngineRoomFgEjector");
  ComponentRegistry::Register<VavorIzazIntro>("VavorIzazIntro");
  // The board's screen and its rows work as a set: CustomQuestsRowAdvanced calls this screen to
  // start, replay or abandon a quest and to lay the list out again when its height changes.
  ComponentRegistry::Register<CustomQuestsScreen>("CustomQuestsScreen");
  ComponentRegistry::Register<CustomQuestsUi>("CustomQuestsUi");
  ComponentRegistry::Register<CustomQuestsStoryDialog>("CustomQuestsStoryDialog");
  // This row makes its action buttons from a further template, named in its actionButtonTemplate
  // field. That template must hold a DialogButton, a type that is not registered in this function.
  ComponentRegistry::Register<CustomQuestsRowAdvanced>("CustomQuestsRowAdvanced");
  // Each kind of row has its own name, so a template chooses the kind by the name alone.
  ComponentRegistry::Register<CustomQuestsRowBasic>("CustomQuestsRowBasic");
  ComponentRegistry::Register<CustomQuestsRowNextTime>("CustomQuestsRowNextTime");
  ComponentRegistry::Register<CustomQuestsRowTotalCount>("CustomQuestsRowTotalCount");
  ComponentRegistry::Register<CustomQuestsRowUnlock>("CustomQuestsRowUnlock");
  // Abandoning and changing a quest have separate confirmation types, hence two names.
  ComponentRegistry::Register<CustomQuestsConfirmationAbandon>("CustomQuestsConfirmationAbandon");
  ComponentRegistry::Register<CustomQuestsConfirmationChange>("CustomQuestsConfirmationChange");
  // Rows reach the controller through its singleton, not through a template link. Without one,
  // CustomQuestsRowAdvanced shows an epic as locked.
  ComponentRegistry::Register<CustomQuestsController>("CustomQuestsController");
  ComponentRegistry::Register<NPCDialogBubble>("NPCDialogBubble");
  ComponentRegistry::Register<TempleNPC>("TempleNPC");
  // Names that begin alike, such as Dysangelos and DysangelosBearer, are separate entries for
  // separate classes, and each needs its own line.
  ComponentRegistry::Register<Dysangelos>("Dysangelos");
  ComponentRegistry::Register<DysangelosBearer>("DysangelosBearer");
  ComponentRegistry::Register<DysangelosEpilogue>("DysangelosEpilogue");
  ComponentRegistry::Register<DysangelosDevolvedReturning>("DysangelosDevolvedReturning");
  // The soulstones taken by the bearer and given back by the epilogue, parts of their templates.
  ComponentRegistry::Register<StealSoulstonesSprite>("StealSoulstonesSprite");
  ComponentRegistry::Register<ReturningSoulstonesSprite>("ReturningSoulstonesSprite");
  ComponentRegistry::Register<DysangelosPerfected>("DysangelosPerfected");
  ComponentRegistry::Register<DysangelosSuperEnergyBall>("DysangelosSuperEnergyBall");
  ComponentRegistry::Register<DysangelosElementalist>("DysangelosElementalist");
  // The gate scene keeps the name of the crypt's progress class, which stays below the screens.
  ComponentRegistry::Register<UndeadCryptIntroScene>("UndeadCryptIntro");
  ComponentRegistry::Register<UndeadCryptIntroSkull>("UndeadCryptIntroSkull");
  ComponentRegistry::Register<Zorid>("Zorid");
  ComponentRegistry::Register<BronzeGateLooseStone>("BronzeGateLooseStone");
  ComponentRegistry::Register<BronzeGateIntro>("BronzeGateIntro");
  ComponentRegistry::Register<BronzeMineSlave>("BronzeMineSlave");
  // The tremor and the slaves need no link here, because the tremor is reached through its static
  // activeInstance handle and not through a template field.
  ComponentRegistry::Register<BronzeMineTremor>("BronzeMineTremor");
  ComponentRegistry::Register<FirstSlaveNPC>("FirstSlaveNPC");
  ComponentRegistry::Register<SlaveOutroSequence>("SlaveOutroSequence");
  ComponentRegistry::Register<GemsonShopCaller>("GemsonShopCaller");
  // The temple's serpent and its cultists.
  ComponentRegistry::Register<Nagaraja>("Nagaraja");
  ComponentRegistry::Register<AcronianCultist>("AcronianCultist");
  ComponentRegistry::Register<CultistDeco>("CultistDeco");
  // The valley's end: the ranting tree, the marker past it and the waterfall's own scene.
  ComponentRegistry::Register<VirovovaRantingTree>("VirovovaRantingTree");
  ComponentRegistry::Register<WaterfallFromVirovovaValley>("WaterfallFromVirovovaValley");
  ComponentRegistry::Register<WaterfallLogic>("WaterfallLogic");
  // The river crossing, the bridges and the scout on the mended one.
  ComponentRegistry::Register<CrossVirovovaLogic>("CrossVirovovaLogic");
  // CanoeAnimation derives from AsciiAnimation but needs its own name. Under the base class's name
  // a template would get the pages without the slide, and initialPivotX, finalPivotX and
  // canoeMoveDuration would not be read.
  ComponentRegistry::Register<CanoeAnimation>("CanoeAnimation");
  ComponentRegistry::Register<BrokenBridgeLogic>("BrokenBridgeLogic");
  ComponentRegistry::Register<BridgeCrossLogic>("BridgeCrossLogic");
  ComponentRegistry::Register<AcronianScout>("AcronianScout");
  // The caves', the forest's and the crypt's bosses.
  ComponentRegistry::Register<SpiderBoss>("SpiderBoss");
  ComponentRegistry::Register<MushroomBoss>("MushroomBoss");
  // The fat mushroom boss is a class of its own with its own name, not a setting of MushroomBoss.
  ComponentRegistry::Register<MushroomBossFat>("MushroomBossFat");
  ComponentRegistry::Register<Enoki>("Enoki");
  ComponentRegistry::Register<Pallas>("Pallas");
  // The second stage is a separate component type, so its template names PallasStage2 and not
  // Pallas.
  ComponentRegistry::Register<PallasStage2>("PallasStage2");
  ComponentRegistry::Register<Poena>("Poena");
  // The ridge's bosses.
  ComponentRegistry::Register<Yeti>("Yeti");
  ComponentRegistry::Register<GiantIceElemental>("GiantIceElemental");
  // Small scenery of the plateau, the forest and the temple.
  ComponentRegistry::Register<RockyDigSign>("RockyDigSign");
  ComponentRegistry::Register<ShopOutdoorSign>("ShopOutdoorSign");
  ComponentRegistry::Register<SimpleWrapAroundDeco>("SimpleWrapAroundDeco");
  ComponentRegistry::Register<TempleEntranceSnowLogic>("TempleEntranceSnowLogic");
  ComponentRegistry::Register<TempleWallGenerator>("TempleWallGenerator");
  // The mine's guardian and master, the valley's talking boss.
  ComponentRegistry::Register<BronzeGuardian>("BronzeGuardian");
  ComponentRegistry::Register<FirstSlaveMasterEnemy>("FirstSlaveMasterEnemy");
  ComponentRegistry::Register<Xyloalgus>("Xyloalgus");
  // This is no registration: it names no type and takes no template name. Standing here, it is set
  // up by the same single call as the components, so a program that leaves out
  // RegisterContentComponents goes without the prompt too.
  InstallMushroomBossPrompt();
}

}  // namespace glyphrun
