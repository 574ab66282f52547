// The events, their parameters and the once-per-day rule.
#include "services/platform/AnalyticsMacros.h"

#include "engine/Clock.h"
#include "engine/Text.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Features.h"
#include "foundation/Utils.h"
#include "items/Item.h"
#include "services/platform/AnalyticsWrapper.h"

namespace glyphrun {

namespace {

// Turns moments of play into named analytics events, which all leave through AnalyticsWrapper.
// Plain events go straight out by name; others first queue parameters in the wrapper's shared
// list, and the closing CustomEvent takes that whole list, so nothing may return between the two.
// A third group passes through submissionsDict, which remembers the day each key was last sent.
// Facts about the game come from slots filled elsewhere, and this helper reads an unfilled number
// slot as 0.
int32_t Ask(const std::function<int32_t()>& slot) { return slot ? slot() : 0; }

std::string U8(std::u16string_view text) { return engine::Utf16ToUtf8(text); }

}  // namespace

int32_t AnalyticsMacros::GameVersion() { return Features::VERSION.ToNumber(); }

// The plain events from here down have no daily guard: each call sends one.
void AnalyticsMacros::LogoInit() { AnalyticsWrapper::NamedEvent("logo_init"); }
void AnalyticsMacros::MainMenuInit() { AnalyticsWrapper::NamedEvent("main_menu_init"); }
void AnalyticsMacros::MainMenuPlayPressed() { AnalyticsWrapper::NamedEvent("v3_main_play"); }
void AnalyticsMacros::CommunityChatButton() { AnalyticsWrapper::NamedEvent("community_chat_button"); }
void AnalyticsMacros::FirstInteraction() { AnalyticsWrapper::NamedEvent("first_interaction"); }
void AnalyticsMacros::IntroCollecting() { AnalyticsWrapper::NamedEvent("intro_collecting"); }
void AnalyticsMacros::IntroSightStone() { AnalyticsWrapper::NamedEvent("intro_sightstone"); }
void AnalyticsMacros::IntroStarStone() { AnalyticsWrapper::NamedEvent("intro_starstone"); }
void AnalyticsMacros::IntroKiStone() { AnalyticsWrapper::NamedEvent("intro_kistone"); }
void AnalyticsMacros::IntroXPStone() { AnalyticsWrapper::NamedEvent("intro_xpstone"); }
void AnalyticsMacros::IntroOuroboros() { AnalyticsWrapper::NamedEvent("intro_ouroboros"); }
void AnalyticsMacros::IntroQuestStone() { AnalyticsWrapper::NamedEvent("intro_queststone"); }
void AnalyticsMacros::IntroFissureStone() { AnalyticsWrapper::NamedEvent("intro_fissurestone"); }
void AnalyticsMacros::IntroTriskelion() { AnalyticsWrapper::NamedEvent("intro_triskelion"); }
void AnalyticsMacros::IntroZidaRader() { AnalyticsWrapper::NamedEvent("intro_zidarader"); }
void AnalyticsMacros::IntroMoondial() { AnalyticsWrapper::NamedEvent("intro_moondial"); }
void AnalyticsMacros::BronzeGateOpened() { AnalyticsWrapper::NamedEvent("bronze_gate_opened"); }
void AnalyticsMacros::DailyQuestsUnlocked() { AnalyticsWrapper::NamedEvent("daily_quests_unlocked"); }
void AnalyticsMacros::DailyQuestComplete() { AnalyticsWrapper::NamedEvent("daily_quest_complete"); }
void AnalyticsMacros::DailyQuestRewardCollected() { AnalyticsWrapper::NamedEvent("daily_quest_reward"); }
void AnalyticsMacros::EpicQuestUnlocked() { AnalyticsWrapper::NamedEvent("epic_unlocked"); }
void AnalyticsMacros::WeeklyQuestCompleted() { AnalyticsWrapper::NamedEvent("compl_weekly_quest"); }
void AnalyticsMacros::WeeklyQuestRewardCollected() { AnalyticsWrapper::NamedEvent("weekly_quest_reward"); }
void AnalyticsMacros::ReferralQuestUnlocked() { AnalyticsWrapper::NamedEvent("referral_quest_unlocked"); }
void AnalyticsMacros::ReferralQuestReward() { AnalyticsWrapper::NamedEvent("referral_quest_reward"); }
void AnalyticsMacros::ShopOpened() { AnalyticsWrapper::NamedEvent("shop_opened"); }
void AnalyticsMacros::PressedDiscordButton() { AnalyticsWrapper::NamedEvent("discord_button"); }
void AnalyticsMacros::WatchedMushroomShop() { AnalyticsWrapper::NamedEvent("wte_watched_mushroom_shop"); }
void AnalyticsMacros::OfferedTreasureUpgrade() { AnalyticsWrapper::NamedEvent("wte_offered_treasure_upgrade"); }
void AnalyticsMacros::WatchedTreasureUpgrade() { AnalyticsWrapper::NamedEvent("wte_watched_treasure_upgrade"); }
void AnalyticsMacros::WatchedFastForward() { AnalyticsWrapper::NamedEvent("wte_watched_fast_forward"); }
void AnalyticsMacros::FailedToShowAd() { AnalyticsWrapper::NamedEvent("wte_failed_to_show_ad"); }
void AnalyticsMacros::WatchedRepeatCraft() { AnalyticsWrapper::NamedEvent("wte_watched_repeat_craft"); }
void AnalyticsMacros::WatchedRepeatSplit() { AnalyticsWrapper::NamedEvent("wte_watched_repeat_split"); }
void AnalyticsMacros::LocationLeaderboardFirstOpen() { AnalyticsWrapper::NamedEvent("location_leaderboard_first_open"); }
void AnalyticsMacros::LocationLeaderboardOpen() { AnalyticsWrapper::NamedEvent("location_leaderboard_open"); }
void AnalyticsMacros::LocationLeaderboardSubmitOk() { AnalyticsWrapper::NamedEvent("location_leaderboard_submit_ok"); }
void AnalyticsMacros::LocationLeaderboardSubmitCancel() { AnalyticsWrapper::NamedEvent("location_leaderboard_submit_cancel"); }
void AnalyticsMacros::HourglassActivated() { AnalyticsWrapper::NamedEvent("hourglass_activated"); }

void AnalyticsMacros::ItemEquipped(const Item& item, std::u16string_view /*hand*/) {
  // Other items send nothing, and the hand makes no difference.
  if (item.id == u"dirty_sword") AnalyticsWrapper::NamedEvent("equip_dirty_sword");
}

void AnalyticsMacros::LanguageScreenSeen() {
  // Sent only while there is no save file; an unfilled slot reads 0 and so counts as none.
  if (Ask(saveFileCount) > 0) return;
  AnalyticsWrapper::AddEventParam("game_version", GameVersion());
  // The guard above has ruled out positive counts, so 0 is written out instead of asking the slot
  // again.
  AnalyticsWrapper::AddEventParam("save_file_count", 0);
  AnalyticsWrapper::CustomEvent("language_seen");
}

void AnalyticsMacros::LanguageSelected(std::u16string_view languageId) {
  AnalyticsWrapper::AddEventParam("language", U8(languageId));
  AnalyticsWrapper::AddEventParam("game_version", GameVersion());
  // Unlike LanguageScreenSeen, this event is sent whatever the count is, so the real number goes
  // with it.
  AnalyticsWrapper::AddEventParam("save_file_count", Ask(saveFileCount));
  AnalyticsWrapper::CustomEvent("v3_language");
}

void AnalyticsMacros::FtueDot() {
  AnalyticsWrapper::AddEventParam("game_version", GameVersion());
  AnalyticsWrapper::AddEventParam("language", U8(AdditionalSettings::selectedLanguage()));
  // An unfilled slot is sent as English. The temporary string lives until the whole call ends, so
  // the view U8 receives stays valid.
  AnalyticsWrapper::AddEventParam("system_language", U8(systemLanguage ? systemLanguage() : u"English"));
  AnalyticsWrapper::AddEventParam("save_file_count", Ask(saveFileCount));
  AnalyticsWrapper::CustomEvent("v3_ftue_dot");
}

void AnalyticsMacros::ReferralKeyRedeemed() {
  // The three slots are read at the moment of redeeming, so the event shows the player's progress
  // at that time.
  AnalyticsWrapper::AddEventParam("char_level", Ask(playerLevel));
  AnalyticsWrapper::AddEventParam("total_loc_stars", Ask(totalLocationStars));
  AnalyticsWrapper::AddEventParam("skull_game_count", Ask(skullGameCount));
  AnalyticsWrapper::CustomEvent("referral_key_redeemed");
}

void AnalyticsMacros::QuestCompleted(std::u16string_view questId, int32_t questLevel, int32_t time,
                                     int32_t simpPower, int32_t quasiNormTime) {
  std::string key = "compl_" + U8(questId);
  // A level above 0 becomes part of the key: quest "cave" at level 3 gives "compl_cave_3", at
  // level 0 just "compl_cave". Each level therefore has its own daily send.
  if (questLevel > 0) key += "_" + std::to_string(questLevel);
  // Checked before any parameter is queued: returning later would leave them in the shared list,
  // to go out with the next CustomEvent.
  if (HasSubmitted(key)) return;
  // Marked before sending, so an attempt that throws still uses up the day for this key.
  MarkSubmitted(key);
  try {
    // Sent as text: std::to_string picks the string overload of AddEventParam, while counts such
    // as save_file_count go as integers.
    AnalyticsWrapper::AddEventParam("time", std::to_string(time));
    AnalyticsWrapper::AddEventParam("simpPower", std::to_string(simpPower));
    AnalyticsWrapper::AddEventParam("quasiNormTime", std::to_string(quasiNormTime));
    AnalyticsWrapper::CustomEvent(key);
  } catch (const std::exception& e) {
    // A standard exception from the sending ends here as a log line, so it does not reach the code
    // that completed the quest.
    Utils::LogError(std::string("Failed to send analytics for quest completed. ") + e.what());
  }
}

bool AnalyticsMacros::HasSubmitted(const std::string& submissionKey) {
  const auto it = submissionsDict.find(submissionKey);
  // An entry from another day counts as not sent, so old entries need no clearing. A key sent at
  // 23:50 is blocked until midnight and free again at 00:10.
  return it != submissionsDict.end() && it->second == engine::Clock::Today();
}

void AnalyticsMacros::MarkSubmitted(const std::string& submissionKey) {
  // Inserts the key or overwrites its earlier day, so the map grows with the number of different
  // keys, not with the days played.
  submissionsDict[submissionKey] = engine::Clock::Today();
}

// The key serves both as the map entry and as the event name. It is marked before the send, as in
// QuestCompleted, and the result tells whether the event was handed on. Being a NamedEvent, it
// carries no parameters and leaves queued ones alone.
bool AnalyticsMacros::SendOncePerDay(const std::string& key) {
  if (HasSubmitted(key)) return false;
  MarkSubmitted(key);
  AnalyticsWrapper::NamedEvent(key);
  return true;
}

// The fixed strings below are also keys in submissionsDict, so two methods given the same string
// would share one daily send.
void AnalyticsMacros::CrossVirovovaRiver() { SendOncePerDay("cross_river"); }
void AnalyticsMacros::ExamineBronzeGate() { SendOncePerDay("bronze_gate"); }
void AnalyticsMacros::PlaySkullGame() { SendOncePerDay("skull_game"); }
void AnalyticsMacros::SkullGameTreasure() { SendOncePerDay("skull_game_treasure"); }
void AnalyticsMacros::BrewPotion() { SendOncePerDay("brew_potion"); }
void AnalyticsMacros::ApproachedGilbert() { SendOncePerDay("approached_gilbert"); }
void AnalyticsMacros::FirstEnemyEngaged() { SendOncePerDay("first_enemy_engaged"); }

void AnalyticsMacros::EpicQuestStarted(std::u16string_view questId) {
  // Runs before the daily check, so repeats on the same day reach this call too.
  Utils::LogIfEditor(u"EpicQuestStarted: start_" + std::u16string(questId));
  // Same key form as QuestStarted at level 0: for one quest id, whichever comes first uses the
  // day's send.
  SendOncePerDay("start_" + U8(questId));
}

// Shares its key with QuestCompleted at level 0, but sends no parameters.
void AnalyticsMacros::EpicQuestCompleted(std::u16string_view questId) { SendOncePerDay("compl_" + U8(questId)); }

void AnalyticsMacros::QuestStarted(std::u16string_view questId, int32_t questLevel) {
  std::string key = "start_" + U8(questId);
  // Same level rule as QuestCompleted: "cave" at level 3 gives "start_cave_3", and level 0 adds
  // nothing.
  if (questLevel > 0) key += "_" + std::to_string(questLevel);
  SendOncePerDay(key);
}

// Forgets the days sent and empties the slots, so numbers read 0 again. Queued parameters and the
// service belong to AnalyticsWrapper, which has its own reset.
void AnalyticsMacros::ResetForTests() {
  submissionsDict.clear();
  saveFileCount = nullptr;
  playerLevel = nullptr;
  totalLocationStars = nullptr;
  skullGameCount = nullptr;
  systemLanguage = nullptr;
}

}  // namespace glyphrun
