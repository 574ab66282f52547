// Build constants and feature switches of the game, and the few settings that follow from
// whether the pointer works by touch.
#pragma once

#include <cstdint>

#include "engine/DateTime.h"
#include "foundation/Version.h"

namespace glyphrun {

struct Features {
  static inline const Version VERSION{4, 33, 0};
  // A record without its own release date counts as released from this day on.
  static inline const engine::DateTime RELEASE_DATE = engine::DateTime::FromParts(2019, 8, 8);
  // The previous version the player ran, set at start-up from the stored one.
  static inline Version PREV_APP_VERSION{};
  static inline Version PREV_VERSION{};
  static inline bool CODES_SCREEN_ENABLED = false;

  static constexpr bool CHEATS_ENABLED = false;
  static constexpr bool PRERELEASE_CHEATS_METHOD = false;
  static constexpr bool PLAY_MAIN_MENU_MUSIC = true;
  static constexpr bool SCROLL_BAR_ENABLED = true;
  static constexpr bool SCROLL_BAR_INTERACTIVE = true;
  static constexpr bool ITEM_DRAG_N_DROP = true;
  static constexpr bool ITEM_SELECTABLE = true;
  static constexpr bool ANVIL_SINGLE_CLICK = true;
  static constexpr bool IS_MOBILE = true;
  static constexpr bool IS_STANDALONE = false;
  static constexpr bool SCROLL_WHEEL_ENABLED = false;
  static constexpr bool PREVENT_SLEEP = true;
  static constexpr bool LOCAL_NOTIFICATIONS_ENABLED = true;
  static constexpr bool LIMITED_TIME_BUNDLES_ENABLED = true;
  static constexpr bool UTILITY_BELT_UI_ENABLED = true;
  static constexpr float SCROLL_WHEEL_SPEED = 2.0f;
  static constexpr float SCROLL_WHEEL_MIN = 0.0f;
  static constexpr float SCROLL_WHEEL_MAX = 5.0f;
  static constexpr bool SCROLL_INVERT = false;
  static constexpr int32_t TARGET_FRAME_RATE = 60;
  static constexpr float TIME_PER_TIC = 0.033333331f;
  static constexpr bool PROGRESS_BAR_SFXS = true;
  static constexpr int32_t DEFAULT_COLUMN_COUNT = 46;
  static constexpr int32_t DEFAULT_ROW_COUNT = 26;
  static constexpr float HIDE_MOUSE_IDLE_TIME = 2.0f;
  static constexpr const char16_t* SUBTITLE = u"";
  // The platform's mark in crash reports and on the diagnostics overlay.
  static constexpr const char16_t* OPERATING_SYSTEM_GLYPH = u"a";
  static constexpr const char16_t* TIDEMARK_SUBTITLE = u"ALPHA";
  static constexpr const char16_t* HOLLOWDEEP_SUBTITLE = u"ALPHA";
  static constexpr bool PRESS_TO_SKIP_LOGO = false;
  static constexpr bool FX_SLOW_MOTION_ON_HIT_ENABLED = true;
  static constexpr bool FX_CAM_SHAKE_ON_HIT_ENABLED = true;
  static constexpr bool EXIT_APP_DIALOG_ENABLED = true;
  static constexpr float SHOW_RESTART_PROGRESS_AFTER_IDLE_TIME = -1.0f;
  static constexpr float AUTO_RESTART_PROGRESS_AFTER_IDLE_TIME = 150.0f;
  static constexpr bool COLOR_ITEM_NAME_BY_RARITY = true;
  static constexpr bool COLOR_ITEM_SLOT_STARS_BY_RARITY = true;
  static constexpr bool SHOW_ITEM_SLOT_RARITY_BONUS = true;
  static constexpr bool ENCRYPT_SAVE_FILES = true;
  static constexpr bool COPY_PROGRESS_DATA_ENABLED = true;
  static constexpr bool FAERIE_ENABLED = false;
  static constexpr int32_t TREASURE_PICKUP_LIMIT = 100;
  static constexpr int32_t TREASURE_LIMIT_PER_HERO_LEVEL = 5;
  static constexpr int32_t DEFAULT_VSYNC = 1;
  static constexpr bool IS_LINUX = false;
  static constexpr bool IS_OSX = false;
  static constexpr bool IS_ANDROID = true;
  static constexpr bool IS_IOS = false;
  // The star stone's highest level; star difficulty reaches at most 5 times this.
  static constexpr int32_t MAX_STAR_STONE_LEVEL = 4;
  static constexpr bool REROLL_ENCHANTMENT_ENABLED = true;
  static constexpr bool STEAMWORKS_ENABLED = false;
  static constexpr bool DISCORD_ENABLED = false;
  static constexpr bool PERIODIC_SPRITE_RELOAD = true;
  static constexpr bool LANGUAGE_SELECTION_FOR_NEW_PLAYERS = true;
  // The colour multiply of the transition scenes.
  static constexpr float MAGIC_TRANSITION_DIM = 0.35f;
  static constexpr float TIC_MULTIPLY = 1.0f;
  static constexpr bool SHOW_ABILITY_KEY_BINDINGS = false;
  static constexpr bool RW_IMPORT_ENABLED = false;
  static constexpr bool RW_STORAGE_ENABLED = true;
  static constexpr bool CUSTOM_QUESTS_ENABLED = true;
  static constexpr bool EPIC_QUEST_COOLDOWNS = true;
  static constexpr bool ACHIEVEMENTS_ENABLED = false;
  static constexpr int32_t MAX_SAVE_FILES = 3;
  static constexpr bool REFERRALS_ENABLED = true;
  static constexpr bool EVENTS_v2_ENABLED = true;
  static constexpr bool LEADERBOARDS_ENABLED = true;
  static constexpr bool LOCATION_LEADERBOARDS_ENABLED = true;
  static constexpr bool LEADERBOARD_SUBMIT_ENABLED = true;

  // Touch mode: no pointer controller at all, or one that works by touch.
  [[nodiscard]] static bool IS_TOUCH_MACRO();
  // Answers whether the pointer controller works by touch (true with none); the pointer
  // (render/input/AsciiMouse.cpp) fills it at start-up.
  static inline bool (*touchPointer)() = nullptr;
  [[nodiscard]] static bool SCROLL_BY_DRAGGING() { return IS_TOUCH_MACRO(); }
  [[nodiscard]] static int32_t SCROLL_BY_DRAG_DELAY() { return IS_TOUCH_MACRO() ? 1 : 0; }
  // Tics an item must be held still before a drag starts by itself.
  [[nodiscard]] static int32_t ITEM_DRAG_AUTO_INIT_NO_MOVE_TICS() { return IS_TOUCH_MACRO() ? 20 : 10; }
  [[nodiscard]] static int32_t ITEM_DRAG_MIN_TICS_WITHOUT_MOVE() { return IS_TOUCH_MACRO() ? 4 : 0; }
};

}  // namespace glyphrun
