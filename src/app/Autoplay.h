// --autoplay: the game plays itself as a player would, seeing only the grid the screens draw
// and answering with keys and pointer taps on its cells. It never reads the game's state, so
// what it cannot reach is what a player could miss.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Random.h"

namespace engine {
struct FrameView;
}

namespace glyphrun {

// The crypt gate's shell game as an eye follows it, a frame at a time: the three skulls' places
// (each 6 columns right and 3 rows down of the last), the skull lifted alone over the key, and
// each pair that leaves its places and comes back (a swap, the key going with its skull).
class SkullWatch {
 public:
  void See(const std::vector<std::u16string>& rows);
  [[nodiscard]] bool Known() const { return x_ >= 0; }
  // A round's shuffles are over and the key was followed through them.
  [[nodiscard]] bool Ready() const {
    return x_ >= 0 && keySlot_ >= 0 && movingPair_ < 0 && swapsSinceLift_ >= ROUND_SWAPS &&
           still_ >= STILL_FRAMES;
  }
  // The skulls wait at rest and where the key is was lost: time for a guess.
  [[nodiscard]] bool Lost() const {
    return x_ >= 0 && movingPair_ < 0 && !Ready() && still_ >= LOST_TRACK_FRAMES;
  }
  [[nodiscard]] int keySlot() const { return keySlot_; }
  // The middle of the face of the skull at rest on `slot`.
  [[nodiscard]] int FaceColumn(int slot) const { return x_ + 6 * slot + 2; }
  [[nodiscard]] int FaceRow(int slot) const { return y_ + 3 * slot; }
  void RestartWait() { still_ = 0; }

  // A round shuffles five times or more; one swap after a lift is Scotty changing places.
  static constexpr int ROUND_SWAPS = 5;
  // The pause between two shuffles lasts up to ten frames: longer still, the round is over.
  static constexpr int STILL_FRAMES = 14, LOST_TRACK_FRAMES = 1200;

 private:
  // The face cell of the left skull at rest, -1 before the three were seen in place.
  int x_ = -1, y_ = -1;
  int gone_ = 0;         // frames in a row without a skull in place
  int still_ = 0;        // frames in a row with the three in place
  int keySlot_ = -1;     // where the key lies, 0 to 2
  int movingPair_ = -1;  // the left slot of the pair off its places, -1 none
  int swapsSinceLift_ = 0;
};

// The picture inside an item box or a hand's frame: `width` cells from (x, y) down three
// lines, each trimmed, so the same item reads alike in the list and in a hand.
std::vector<std::u16string> ItemPicture(const std::vector<std::u16string>& rows, size_t x, size_t y,
                                        size_t width);
// The item box (eight cells between its walls) that shows `picture`: its middle cell.
bool FindItemPicture(const std::vector<std::u16string>& rows, const std::vector<std::u16string>& picture,
                     int& column, int& row);

// A star difficulty's row in a location's sub-menu: a box of its own around the five stars (a
// location's row is wider and holds its name beside them). The lowest one's middle, false when
// none is drawn.
bool FindLowestStarRow(const std::vector<std::u16string>& rows, int& column, int& row);

class Autoplay {
 public:
  // `sayAloud`: each tap and location picked printed as 'autoplay FRAME: WHAT'.
  explicit Autoplay(int32_t seed, bool sayAloud = true);

  // The input of the frame about to run, from what the last one drew.
  void BeforeFrame(const engine::FrameView& last);
  // The epilogue's credits were seen: the run is over.
  [[nodiscard]] bool finished() const { return finished_; }
  // What it did, for the log at the end: locations picked, runs won.
  [[nodiscard]] std::string Summary() const;

 private:
  struct Step {
    enum class Kind { Key, Down, Up, Text, Wait, Wheel };
    Kind kind = Kind::Wait;
    int column = 0, row = 0, notches = 0;
    engine::KeyCode key = engine::KeyCode::None;
    std::u16string text;
  };
  using Rows = std::vector<std::u16string>;

  void Decide(const Rows& rows);
  void Say(int frame, const std::string& what) const;
  void Tap(int column, int row);
  void Press(engine::KeyCode key);
  void Wait(int frames);
  // The wheel turned by `notches` over a cell (negative: toward the list's bottom).
  void Wheel(int column, int row, int notches);
  // A tap on the first cell showing `text`, `dx` cells into it; false when it shows nowhere.
  bool TapText(const Rows& rows, std::u16string_view text, int dx = 1);
  [[nodiscard]] static bool Shows(const Rows& rows, std::u16string_view text);
  bool PickLocation(const Rows& rows);
  // A row of the location list or the workstation, by its name's line.
  struct ListRow {
    std::u16string name;
    int column = 0, row = 0;
    bool isNew = false;
    bool waitsOnClock = false;  // a wait time or a treasure stands on it (the crypt gate's game)
  };
  // The row a player takes (nullptr: none to take); `order` is a row's place in the list.
  const ListRow* BestRow(const std::vector<ListRow>& offers, const std::vector<int>& order) const;
  // A list longer than the screen is looked through from its top when no row in sight is new;
  // true while the wheel turns (then the pick is brought into sight).
  bool ScanList(const Rows& rows, const std::vector<ListRow>& offers, int left);
  // On the list after a run: a run that ended with the hero's hit points low and opened no
  // new row was lost.
  void NoteRunEnd(bool newRows);
  // After the epilogue: the caves until their star sub-menu, the weapons passed over and the
  // workstation's new rows, then the player stops.
  bool PlayOnAfterEpilogue(const Rows& rows, const std::vector<ListRow>& offers, bool workstation,
                           int listLeft);
  // Whether a tab wears a count above its name; `badge` names the tab with what is above it.
  static bool CountedTab(const Rows& rows, const char16_t* tab, std::u16string& badge);
  bool EquipItems(const Rows& rows);
  // The talent tree: each point on the first slot that takes it, then the tree closes.
  bool SpendTalents(const Rows& rows);
  // Visits a player pays after a run: the item tab, the workstation, its talent tree.
  bool LookAfterRun(const Rows& rows, bool workstation);
  // In play (the hit points show): the potion when low, the abilities; false for Return.
  bool InPlay(const Rows& rows);
  // The goal book, the first time it opens at its cover: its pages turned to the end.
  // What the hand h now holds: the candidate's strength, and whether it is the tree-feller.
  void TookIntoHand(int h);
  bool ReadBook(const Rows& rows);
  // The simple star sub-menu after the credits: its highest star row.
  bool TapStarRow(const Rows& rows);
  // After the credits, before the caves: the mushroom shop's row (the wheel turns the list up
  // a step at a time to find it), then the Items tab, where the goal book is opened.
  bool VisitShopAfterEpilogue(const Rows& rows, const std::vector<ListRow>& offers, int listLeft);
  // In the shop after the credits: each weapon its slots name bought once (Buy on its dialog),
  // then Back.
  bool BuyInShop(const Rows& rows);
  // On the Items tab after the shop: the goal book tapped, to be leafed through again.
  bool OpenGoalBook(const Rows& rows);
  // The anvil: an item held twice is fused with its copy, then the anvil is closed.
  bool UseAnvil(const Rows& rows);
  // The cauldron: after a run that drank the potion, Tar is put in and the bottle brewed again
  // (once upgraded, each mix tried once, the healing Tar on the visit after).
  bool UseCauldron(const Rows& rows);
  // After a round's shuffles: a tap on the skull that holds the key.
  bool GuessSkull();
  // Halted at the falls with the hook known (or paused by the ranting tree, the Sight Stone
  // known): the pause dialog's Items, the item into the left hand, back to the run.
  // Stages 2 to 5 also put back, between runs, what the hook took the place of (stage + 10).
  bool TakeHook(const Rows& rows, bool playing);
  // On the Items tab: the item the hook or the stone displaced back into its hand.
  bool TakeBack(const Rows& rows);
  // The item list scrolled a step toward its hidden rows (its scroll marks); false when done.
  bool ScrollItems(const Rows& rows);
  // After the credits, before a run: the weapons passed over when they were new (weaker by their
  // damage a second than the hand's) are taken into the hands in turn, the newest first, left
  // and right by turns; the last two stay in hand for the run.
  bool TryPassedOver(const Rows& rows);

  engine::SubtractiveRandom random_;
  std::deque<Step> plan_;
  engine::KeyCode held_ = engine::KeyCode::None;
  bool buttonDown_ = false;
  Rows lastRows_;
  Rows decidedOn_;  // the screen of the last decision
  int stuck_ = 0;   // decisions in a row on an unchanged screen
  int frame_ = 0, stillFrames_ = 0, sinceDecision_ = 0;
  int columns_ = 0, rowsCount_ = 0;
  int patience_ = 15;  // frames a screen stands still before the player acts
  bool finished_ = false;
  bool epilogue_ = false;  // the epilogue's credits were shown
  // After the epilogue: the caves' runs, their star row played, the list turned to find them.
  int cavesRuns_ = 0;
  bool starRowTapped_ = false, cavesScrolled_ = false;
  // The shop after the credits: 0 not yet, 1 in it, 2 left for the Items tab, 3 on it, 4 looking
  // through it for the goal book, 5 done; the
  // wheel's steps looking for its row, the slots tapped, and whether Buy was taken on the
  // dialog up now.
  int shopStage_ = 0, shopSearch_ = 0;
  std::set<std::u16string> shopTried_;
  bool buyTapped_ = false;
  static constexpr int MOST_SHOP_SEARCH = 12;
  bool sayAloud_ = true;
  // Location rows by their name: how often picked.
  std::map<std::u16string, int> picked_;
  // Location rows by their name: runs played (a refused tap plays none).
  std::map<std::u16string, int> played_;
  std::u16string lastPicked_;
  std::set<std::u16string> refused_;
  std::set<std::u16string> badges_;
  // Workstation rows tapped after the epilogue, by name: a row that stays new is let be; the
  // run after which the workstation was last looked at, and whether that look played a row.
  std::map<std::u16string, int> afterTaps_;
  int afterLook_ = -1;
  bool afterNew_ = false;
  static constexpr int MOST_AFTER_TAPS = 3;
  // The row whose run is being played, and the hit points last seen in it.
  std::u16string pendingRow_, runRow_;
  int lastHp_ = -1, lastHpMost_ = 0;
  bool playedSinceList_ = false;
  bool sawLeave_ = false;  // the run ended on its pause dialog or the quest board, as a won run does
  // A run lost: the row last lost waits while the hero grows on `grind_` other runs (rows lost
  // before are played again among them, the hero having grown since).
  static constexpr int GRIND_RUNS = 3;
  static constexpr int GIVE_UP_FRAMES = 1800, GIVE_UP_TAPS = 40;
  // A run that goes on past this (a foe the hands cannot end) is given up and counts as lost;
  // after the epilogue sooner: with the ouroboros stone held, a caves run at three stars or more
  // replays its location until it is left.
  static constexpr int MOST_RUN_FRAMES = 30000, MOST_TRY_RUN_FRAMES = 10000;
  int runStart_ = 0;
  bool gaveUp_ = false;
  // The last choice answered (its buttons' row) and how often in a row with no run between.
  std::u16string lastChoice_;
  int sameChoice_ = 0;
  std::u16string lostOn_;
  std::set<std::u16string> seenRows_;  // every row name the list has shown
  // Rows whose last pick led to no run for long and gave nothing (a gate that stays shut), and
  // those to try first since a new item came; the frame of the last pick, and whether a new
  // item was looked at since.
  std::set<std::u16string> leadsNowhere_, retry_;
  int pickedAt_ = 0;
  bool itemSincePick_ = false;
  static constexpr int SHORT_VISIT = 1500;
  // A row a place further down the list weighs as much as a run more played (row lines are 4).
  static constexpr int ROW_WEIGHT = 25;
  int grind_ = 0;
  int playDecisions_ = 0, lastDrink_ = -100000;
  // 1: an item's pop-up is up; 3: its details are up; 4: they were read; 5: the pop-up again;
  // 2: its Use was taken, a hand is next; 6: a hand was tapped, the other one if it refused.
  int equipStage_ = 0;
  int otherX_ = -1, otherY_ = -1;     // the hand not tapped, for stage 6
  float refusedScore_ = 0;            // what the refusing hand held
  int refusedHarvest_ = -1;           // the tree-felling hand before the tap
  int itemColumn_ = 0, itemRow_ = 0;  // the new item looked at
  float candidate_ = 0;               // its damage a second, 0 for no weapon
  int hand_ = 0;                      // the hand it goes into
  float handScore_[2] = {-1, -1};     // what the hands hold, by damage a second; -1 empty
  bool candidateFells_ = false;       // its details say it fells trees
  int harvestHand_ = -1;              // the hand that keeps the tree-felling tool, -1 none
  // Runs seen (play entered), and the run after which each visit was last paid.
  int runs_ = 0, itemsLook_ = -1, workLook_ = -1, talentLook_ = -1;
  bool wasPlaying_ = false;
  // The last play screen below the sky and since when it stands: a run where nothing
  // moves for long (the hero halted before a way the hands lack) is given up.
  Rows standing_;
  int standingSince_ = 0;
  int idleTaps_ = 0;      // picture taps since the last row picked or skull guessed
  bool powered_ = false;  // the program editor's power was switched on
  // Looks in a row at a two-button choice while the screen kept moving.
  int choiceLooks_ = 0;
  static constexpr int CHOICE_LOOKS = 3;
  int talentIndex_ = 0, talentStage_ = 0, talentPoints_ = 0;
  // Decisions on the anvil's screen since it opened; past a few it is closed, whatever it shows.
  int anvilSteps_ = 0;
  static constexpr int ANVIL_RUNS = 3;
  int anvilLook_ = 0;  // the run after which the anvil was last opened
  bool workstationSeen_ = false;  // its tab has shown on the location screen
  bool brewDue_ = false;  // the potion was drunk since the cauldron last brewed
  int cauldronStage_ = 0;  // taps at the toggles on this visit, plus one; 0: nothing left but its X
  uint32_t mixesTried_ = 0;  // the cauldron's mixes tried, a bit each
  bool mixIn_ = false;        // the bottle holds a mix tried, not the healing one
  int mixRun_ = 0;            // the run after which it was brewed: the next run drinks it
  int mixTasted_ = -1;        // the run that drank it
  int boardWake_ = -1;        // the run after which the quest board's stone was last touched
  bool bookTurning_ = false, bookRead_ = false;  // the goal book leafed through, once
  int bookTurns_ = 0;
  Rows bookPage_;  // the book's page before the last turn
  SkullWatch skulls_;  // the crypt gate's game, watched every frame in play
  // The hook's and the Sight Stone's pictures in their item boxes (lines trimmed), learnt
  // from their details (empty: unknown), and the picture of the item last looked at.
  std::vector<std::u16string> hookIcon_, stoneIcon_, lookedIcon_;
  // New items looked at twice in a row with their mark still on: passed by after that.
  std::set<std::vector<std::u16string>> letBe_;
  int sameLooks_ = 0;
  // 1: paused for it; 2: on the items; 3: its pop-up; 4: a hand is next; 5: back to play.
  int hookStage_ = 0, hookSteps_ = 0;
  bool hookTried_ = false, stoneTried_ = false;  // this run already reached for them
  float hookScore_ = 0;                          // its damage a second
  // What the hook took the place of in the left hand, and the picture looked for now.
  std::vector<std::u16string> displaced_, wanted_;
  float displacedScore_ = -1;
  bool displacedFells_ = false;
  bool putBackInRun_ = false;  // down the falls: the displaced item is taken back in the run
  static constexpr int FALLS_WAIT = 300;
  int fallsColumn_ = -1, fallsRow_ = -1, fallsSince_ = 0;  // the hero as last seen at the falls
  // Wheel steps on the item list since it was opened, and the list as the last one left it.
  int itemScrolls_ = 0;
  Rows scrolledOn_;
  char16_t searchedCount_ = 0;  // the Items tab's count last looked through the list for
  // The location list's look through: 1 going down from its top, 2 bringing the pick into
  // sight; the rows seen in the list's order, the pick, and the list as the last step left it.
  int listScan_ = 0, listSteps_ = 0;
  std::vector<ListRow> scanned_;
  std::u16string listPick_;
  Rows listOn_;
  static constexpr int MOST_LIST_STEPS = 30, LIST_NOTCHES = 12;
  // Runs of the caves after the epilogue before the player stops without their sub-menu, and
  // before it stops with weapons passed over untried or workstation rows still new.
  static constexpr int MOST_CAVES_RUNS = 8, MOST_AFTER_RUNS = 24;
  static constexpr int MOST_SCROLLS = 16;
  // The pictures of the weapons passed over, the newest first; the visit's stage (1: to the
  // Items tab, 2: find the next, 3: its Use, 4: a hand), its steps, how many it took, and the
  // run after which it was last paid.
  std::deque<std::vector<std::u16string>> passedOver_;
  int tryStage_ = 0, trySteps_ = 0, tryTaken_ = 0, tryLook_ = -1;
  static constexpr int MOST_TRIES = 16, MOST_TRY_STEPS = 240;
};

}  // namespace glyphrun
