// The automatic player: reads the grid as text, waits for a screen to stand still as a player
// does, and answers it with what its texts offer.
#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/frontend/Display.h"
#include "engine/frontend/GridImage.h"

namespace glyphrun {

namespace {

std::vector<std::u16string> RowsOf(const engine::FrameView& view) {
  std::vector<std::u16string> rows(1);
  for (const char16_t c : engine::Utf8ToUtf16(engine::GridText(view))) {
    if (c == u'\n') {
      rows.emplace_back();
    } else {
      rows.back() += c;
    }
  }
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

// An item box's top line from its corner at `x`; it may wear the item's star or level mark, so
// only most of its cells are the line.
bool ItemBoxTop(const std::u16string& line, size_t x) {
  return x + 9 <= line.size() && std::count(line.begin() + static_cast<std::ptrdiff_t>(x) + 1,
                                            line.begin() + static_cast<std::ptrdiff_t>(x) + 9, u'\u2500') >= 5;
}

}  // namespace

std::vector<std::u16string> ItemPicture(const std::vector<std::u16string>& rows, size_t x, size_t y,
                                        size_t width) {
  std::vector<std::u16string> icon;
  for (size_t line = y; line < y + 3; ++line) {
    std::u16string text = line < rows.size() && x < rows[line].size() ? rows[line].substr(x, width) : u"";
    const size_t a = text.find_first_not_of(u' ');
    icon.push_back(a == std::u16string::npos ? u"" : text.substr(a, text.find_last_not_of(u' ') - a + 1));
  }
  return icon;
}

bool FindItemPicture(const std::vector<std::u16string>& rows, const std::vector<std::u16string>& icon,
                     int& column, int& row) {
  if (icon.size() != 3) return false;
  for (size_t y = 0; y + 3 < rows.size(); ++y) {
    for (size_t x = rows[y + 1].find(u'\u2502'); x != std::u16string::npos;
         x = rows[y + 1].find(u'\u2502', x + 1)) {
      if (x + 9 >= rows[y + 1].size() || rows[y + 1][x + 9] != u'\u2502') continue;
      if (!ItemBoxTop(rows[y], x)) continue;
      // A wide picture spills into the next box: each line need only hold the picture's.
      const std::vector<std::u16string> seen = ItemPicture(rows, x + 1, y + 1, 8);
      bool holds = true;
      for (size_t line = 0; line < 3 && holds; ++line)
        holds =
            seen[line].find(icon[line]) != std::u16string::npos && (icon[line].empty() == seen[line].empty());
      if (!holds) continue;
      column = static_cast<int>(x) + 5;
      row = static_cast<int>(y) + 2;
      return true;
    }
  }
  return false;
}

bool FindLowestStarRow(const std::vector<std::u16string>& rows, int& column, int& row) {
  static const std::u16string boxed = u"\u2502   \u2606 \u2606 \u2606 \u2606 \u2606   \u2502";
  for (size_t y = rows.size(); y-- > 0;) {
    const size_t x = rows[y].find(boxed);
    if (x == std::u16string::npos) continue;
    column = static_cast<int>(x) + 8;
    row = static_cast<int>(y);
    return true;
  }
  return false;
}

Autoplay::Autoplay(int32_t seed, bool sayAloud) : random_(seed), sayAloud_(sayAloud) {}

void Autoplay::Say(int frame, const std::string& what) const {
  if (!sayAloud_) return;
  std::printf("autoplay %d: %s\n", frame, what.c_str());
  std::fflush(stdout);
}

void Autoplay::Tap(int column, int row) {
  const auto at = [column, row](Step::Kind kind) {
    Step s;
    s.kind = kind;
    s.column = column;
    s.row = row;
    return s;
  };
  plan_.push_back(at(Step::Kind::Down));
  for (int i = 0; i < 4; ++i) plan_.push_back(at(Step::Kind::Wait));
  plan_.push_back(at(Step::Kind::Up));
  Wait(20);
}

void Autoplay::Press(engine::KeyCode key) {
  Step s;
  s.kind = Step::Kind::Key;
  s.key = key;
  plan_.push_back(s);
  Wait(10);
}

void Autoplay::Wheel(int column, int row, int notches) {
  Step wheel;
  wheel.kind = Step::Kind::Wheel;
  wheel.column = column;
  wheel.row = row;
  wheel.notches = notches;
  plan_.push_back(wheel);
}

void Autoplay::Wait(int frames) {
  Step wait;
  wait.column = wait.row = -1;
  for (int i = 0; i < frames; ++i) plan_.push_back(wait);
}

bool Autoplay::Shows(const Rows& rows, std::u16string_view text) {
  for (const std::u16string& row : rows)
    if (row.find(text) != std::u16string::npos) return true;
  return false;
}

bool Autoplay::TapText(const Rows& rows, std::u16string_view text, int dx) {
  for (size_t y = 0; y < rows.size(); ++y) {
    const size_t x = rows[y].find(text);
    if (x == std::u16string::npos) continue;
    Say(frame_, "tap '" + engine::Utf16ToUtf8(text) + "'");
    Tap(static_cast<int>(x) + dx, static_cast<int>(y));
    return true;
  }
  return false;
}

namespace {

// A row's line telling a wait ("3h 20m", "45s") or a treasure waiting.
bool ShowsWaitTime(std::u16string_view line) {
  if (line.find(u"treasure") != std::u16string_view::npos) return true;
  for (size_t i = 1; i < line.size(); ++i) {
    const char16_t c = line[i];
    if ((c != u'h' && c != u'm' && c != u's') || line[i - 1] < u'0' || line[i - 1] > u'9') continue;
    if (i + 1 == line.size() ||
        !((line[i + 1] >= u'a' && line[i + 1] <= u'z') || (line[i + 1] >= u'A' && line[i + 1] <= u'Z')))
      return true;
  }
  return false;
}

}  // namespace

const Autoplay::ListRow* Autoplay::BestRow(const std::vector<ListRow>& offers,
                                           const std::vector<int>& order) const {
  const ListRow* best = nullptr;
  int bestScore = 0;
  // A row lost, or one whose gate stayed shut, waits while other rows are played; with
  // nothing else to play it is tried.
  const auto waits = [this](const ListRow& o) {
    return o.name == lostOn_ || (leadsNowhere_.count(o.name) && !o.isNew);
  };
  const bool othersOpen = std::any_of(offers.begin(), offers.end(), [&](const ListRow& o) {
    return !refused_.count(o.name) && !waits(o) && o.name.rfind(u".:.", 0) != 0;
  });
  for (size_t i = 0; i < offers.size(); ++i) {
    const ListRow& o = offers[i];
    if (refused_.count(o.name)) continue;
    if (othersOpen && waits(o) && (grind_ > 0 || o.name != lostOn_)) continue;
    // New rows first, the top one first; else a row tried again for a new item, else the road
    // from its newest end (the list's top) with the rows played least; after a defeat the
    // lowest (the oldest, easiest) first. A shop (its row wears the shop's mark) is visited
    // once, when new, after the new locations.
    const bool shop = o.name.rfind(u".:.", 0) == 0;
    if (shop && !o.isNew) continue;
    // A game of chance on a clock (the crypt gate's treasure) is no road and makes no hero.
    if (o.waitsOnClock && !o.isNew) continue;
    const auto it = played_.find(o.name);
    const int score = (o.isNew                ? (shop ? 50000 : 100000)
                       : retry_.count(o.name) ? 60000
                                              : 0) -
                      (it == played_.end() ? 0 : it->second) * 100 +
                      (grind_ > 0 ? order[i] : -order[i]) * ROW_WEIGHT;
    if (!best || score > bestScore) {
      best = &o;
      bestScore = score;
    }
  }
  return best;
}

bool Autoplay::ScanList(const Rows& rows, const std::vector<ListRow>& offers, int left) {
  const auto turn = [&](int notches) {
    // A list the wheel leaves as it was is no refused row.
    lastPicked_.clear();
    listOn_ = rows;
    ++listSteps_;
    Wheel(left + 20, static_cast<int>(rows.size()) / 2, notches);
    Wait(4);
    return true;
  };
  if (listScan_ == 0) {
    // Only a list with a scroll bar beside its rows hides some; with a new row in sight the
    // player takes that first.
    const size_t bar = static_cast<size_t>(left) + 41;
    int barCells = 0;
    for (const std::u16string& r : rows) barCells += r.size() > bar && r[bar] != u' ';
    if (barCells < 3 || std::any_of(offers.begin(), offers.end(), [](const ListRow& o) { return o.isNew; }))
      return false;
    Say(frame_, "looks through the list");
    listScan_ = 1;
    listSteps_ = 0;
    scanned_.clear();
    turn(1000);
    listOn_.clear();
    return true;
  }
  if (listScan_ == 1) {
    for (const ListRow& o : offers) {
      if (o.name.find_first_of(u"\u25B2\u25BC") != std::u16string::npos) continue;
      const auto seen =
          std::find_if(scanned_.begin(), scanned_.end(), [&](const ListRow& s) { return s.name == o.name; });
      if (seen == scanned_.end()) scanned_.push_back(o);
    }
    if (rows != listOn_ && listSteps_ < MOST_LIST_STEPS) return turn(-LIST_NOTCHES);
    std::vector<int> order(scanned_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i) * 4;
    const ListRow* best = BestRow(scanned_, order);
    if (!best) {
      listScan_ = 0;
      return false;
    }
    listPick_ = best->name;
    listScan_ = 2;
    listSteps_ = 0;
    turn(1000);
    listOn_.clear();
    return true;
  }
  // Down again until the pick is in sight; the caller taps it.
  if (std::any_of(offers.begin(), offers.end(), [this](const ListRow& o) { return o.name == listPick_; }))
    return false;
  if (rows != listOn_ && listSteps_ < MOST_LIST_STEPS) return turn(-LIST_NOTCHES);
  listScan_ = 0;
  return false;
}

bool Autoplay::PickLocation(const Rows& rows) {
  // The location list: its tab marked, its rows boxes whose first lines hold the name.
  const bool workstation = Shows(rows, u"\u25BA\u2551Workstation");
  if (!workstation && !Shows(rows, u"\u25BA\u2551 Locations")) {
    listScan_ = 0;
    return false;
  }
  // A run, however many scenes it holds, lasts from the list to the list.
  runStart_ = frame_;
  // Back on the list after the epilogue (its end saved): the first edition is played through,
  // once the caves have been played on to their star sub-menu, each weapon passed over tried,
  // and the workstation offers no new row.
  if (epilogue_ && (cavesRuns_ >= MOST_AFTER_RUNS || ((starRowTapped_ || cavesRuns_ >= MOST_CAVES_RUNS) &&
                                                      passedOver_.empty() && !afterNew_))) {
    Say(frame_, "stops at the epilogue");
    finished_ = true;
    return true;
  }
  hookTried_ = stoneTried_ = false;
  hookStage_ = 0;
  itemScrolls_ = 0;
  std::vector<ListRow> offers;
  int listLeft = 0;
  for (size_t y = 0; y + 1 < rows.size(); ++y) {
    // A row's box is wide; a narrower one is a button (the talent tree's).
    static const std::u16string top = u"\u250C" + std::u16string(30, u'\u2500');
    const size_t left = rows[y].find(top);
    if (left == std::u16string::npos || left < 20) continue;
    // Boxes out of the list's column are a dialog over it (a location's star levels, a
    // leaderboard's message): no row is picked through it.
    if (listLeft != 0 && listLeft != static_cast<int>(left)) {
      listScan_ = 0;
      return false;
    }
    listLeft = static_cast<int>(left);
    bool isNew = false, waitsOnClock = false;
    for (size_t line = y + 1; line < std::min(rows.size(), y + 4); ++line)
      waitsOnClock = waitsOnClock ||
                     ShowsWaitTime(rows[line].substr(left, std::min<size_t>(40, rows[line].size() - left)));
    for (size_t line = y + 1; line < std::min(rows.size(), y + 4); ++line) {
      std::u16string text = rows[line].substr(left, std::min<size_t>(40, rows[line].size() - left));
      if (text.find(u"New!") != std::u16string::npos) {
        isNew = true;
        text.replace(text.find(u"New!"), 4, u"    ");
      }
      for (char16_t& c : text)
        if (c == u'\u2502') c = u' ';
      const size_t a = text.find_first_not_of(u' ');
      if (a == std::u16string::npos) continue;
      const size_t b = text.find_last_not_of(u' ');
      offers.push_back({text.substr(a, b - a + 1), static_cast<int>(left + a + 1), static_cast<int>(line),
                        isNew, waitsOnClock});
      break;
    }
  }
  // A row never seen before (not one the list's scroll mark covers) tells of a run won.
  bool newRows = false;
  for (const ListRow& o : offers) {
    if (o.name.find_first_of(u"\u25B2\u25BC") == std::u16string::npos)
      newRows = seenRows_.insert(o.name).second || newRows;
  }
  if (playedSinceList_ && !workstation) NoteRunEnd(newRows);
  if (epilogue_) return PlayOnAfterEpilogue(rows, offers, workstation, listLeft);
  // The workstation built changes what the road's locations hold: a player goes back to each
  // location played before it, once.
  if (!workstationSeen_) {
    for (size_t y = 1; y < rows.size() && !workstationSeen_; ++y) {
      const size_t x = rows[y].find(u"Workstation");
      workstationSeen_ = x != std::u16string::npos && x <= 20;
    }
    if (workstationSeen_)
      for (const auto& [name, runs] : played_) retry_.insert(name);
  }
  if (listScan_ == 0 && LookAfterRun(rows, workstation)) return true;
  // A tab with a count above its name has something new: a player looks.
  for (const char16_t* tab : {u"Workstation", u"Items"}) {
    std::u16string badge;
    if (listScan_ != 0 || !CountedTab(rows, tab, badge) || !badges_.insert(badge).second) continue;
    return TapText(rows, tab, 2);
  }
  if (offers.empty()) return workstation && TapText(rows, u"Locations", 2);
  // A row tapped on this very screen that left it as it was is refused (not enough to pay):
  // the next choice is another.
  if (stuck_ > 0 && !lastPicked_.empty()) {
    refused_.insert(lastPicked_);
    pendingRow_.clear();
  }
  if (!workstation && ScanList(rows, offers, listLeft)) return true;
  std::vector<int> order(offers.size());
  for (size_t i = 0; i < offers.size(); ++i) order[i] = offers[i].row;
  const ListRow* best = nullptr;
  if (listScan_ == 2) {
    for (const ListRow& o : offers)
      if (o.name == listPick_) best = &o;
    listScan_ = 0;
  }
  if (!best) best = BestRow(offers, order);
  // A station the player goes back to on the workstation's tab: the anvil every few runs (the
  // copies found since may fuse), else the cauldron once the potion was drunk, or once a run
  // has gone by with a mix tried in the bottle (the healing one goes back in).
  const bool mixDone = mixIn_ && runs_ > mixRun_;
  if (workstation && (!best || !best->isNew || mixDone)) {
    const auto row = [&offers](std::u16string_view name) -> const ListRow* {
      for (const ListRow& o : offers)
        if (o.name == name) return &o;
      return nullptr;
    };
    const ListRow* station = nullptr;
    if (!mixDone && runs_ >= anvilLook_ + ANVIL_RUNS && (station = row(u"Anvil"))) {
      anvilLook_ = runs_;
    } else if ((brewDue_ || mixDone) && (station = row(u"Cauldron"))) {
      brewDue_ = false;
      cauldronStage_ = 1;
    }
    if (station) {
      Say(frame_, "location '" + engine::Utf16ToUtf8(station->name) + "'");
      Tap(station->column + 1, station->row);
      Wait(60);
      return true;
    }
  }
  // The workstation offers nothing new: back to the locations.
  if (workstation && (!best || !best->isNew)) return TapText(rows, u"Locations", 2);
  // Every row refused: something runs that holds the list (the workstation building); the
  // player waits a while before trying again.
  if (!best) {
    // Nor is the last row refused again for the screen still being the same when the wait ends.
    refused_.clear();
    lastPicked_.clear();
    Say(frame_, "waits");
    Wait(600);
    return true;
  }
  // A row that led to no run (a locked gate, a camp's shop) was played all the same, and waits
  // for a new item before it is tried again first.
  if (!pendingRow_.empty()) {
    ++played_[pendingRow_];
    if (frame_ - pickedAt_ < SHORT_VISIT && !itemSincePick_) leadsNowhere_.insert(pendingRow_);
  }
  pickedAt_ = frame_;
  itemSincePick_ = false;
  retry_.erase(best->name);
  ++picked_[best->name];
  if (best->name == u"Anvil") anvilLook_ = runs_;
  if (best->name == u"Cauldron") cauldronStage_ = brewDue_ ? 1 : 0;
  idleTaps_ = 0;
  lastPicked_ = pendingRow_ = best->name;
  Say(frame_, "location '" + engine::Utf16ToUtf8(best->name) + "'");
  Tap(best->column + 1, best->row);
  // The run takes a moment to start: the list still showing then is no call for another row.
  Wait(60);
  return true;
}

bool Autoplay::CountedTab(const Rows& rows, const char16_t* tab, std::u16string& badge) {
  for (size_t y = 1; y < rows.size(); ++y) {
    const size_t x = rows[y].find(tab);
    if (x == std::u16string::npos || x > 20 || rows[y].find(u"\u25BA") != std::u16string::npos) continue;
    const std::u16string above = rows[y - 1].substr(x, std::min<size_t>(14, rows[y - 1].size() - x));
    if (above.find_first_of(u"0123456789") == std::u16string::npos) continue;
    badge = std::u16string(tab) + above;
    return true;
  }
  return false;
}

bool Autoplay::PlayOnAfterEpilogue(const Rows& rows, const std::vector<ListRow>& offers, bool workstation,
                                   int listLeft) {
  // After the credits a player plays on near where the road began: the caves' stars rise with
  // each win until their row offers them in a sub-menu, whose highest row is played once (the
  // valley's runs, past its boss on to the falls, stop short of a win).
  // The workstation's rows that the final boss's fall opens (the bowl's, on to the ouroboros
  // stone's painting) are played as they come; the caves' runs meanwhile let their clocks run.
  if (workstation) {
    for (const ListRow& o : offers) {
      if (!o.isNew || o.waitsOnClock || ++afterTaps_[o.name] > MOST_AFTER_TAPS) continue;
      afterNew_ = true;
      Say(frame_, "after the epilogue: location '" + engine::Utf16ToUtf8(o.name) + "'");
      Tap(o.column + 1, o.row);
      Wait(60);
      return true;
    }
    return TapText(rows, u"Locations", 2);
  }
  if (TryPassedOver(rows)) return true;
  listScan_ = 0;
  // The workstation, when its tab wears a count, once after each run.
  if (afterLook_ != runs_) {
    afterLook_ = runs_;
    afterNew_ = false;
    std::u16string badge;
    if (CountedTab(rows, u"Workstation", badge)) return TapText(rows, u"Workstation", 2);
  }
  if (VisitShopAfterEpilogue(rows, offers, listLeft)) return true;
  for (const ListRow& o : offers) {
    if (o.name != u"Caustic Caves") continue;
    ++cavesRuns_;
    cavesScrolled_ = false;
    Say(frame_, "after the epilogue plays on: location '" + engine::Utf16ToUtf8(o.name) + "'");
    Tap(o.column + 1, o.row);
    Wait(60);
    return true;
  }
  // The road's first rows stand at the list's bottom.
  if (!cavesScrolled_ && listLeft > 0) {
    cavesScrolled_ = true;
    Say(frame_, "scrolls the list to its bottom");
    Wheel(listLeft + 20, static_cast<int>(rows.size()) / 2, -1000);
    Wait(20);
    return true;
  }
  cavesRuns_ = MOST_CAVES_RUNS;
  Say(frame_, "stops at the epilogue");
  finished_ = true;
  return true;
}

void Autoplay::NoteRunEnd(bool newRows) {
  playedSinceList_ = false;
  // A won run ends on its pause dialog or opens the road's next row; a lost one does neither
  // and leaves the hit points low.
  const bool lost =
      gaveUp_ || (!sawLeave_ && !newRows && lastHpMost_ > 0 && lastHp_ >= 0 && lastHp_ * 3 <= lastHpMost_);
  lastHp_ = -1;
  gaveUp_ = false;
  if (runRow_.empty()) return;
  if (lost) {
    // As a player after a defeat: the other rows (the star levels won, the rows that give
    // experience or a potion) a few times before the lost one again.
    lostOn_ = runRow_;
    grind_ = GRIND_RUNS;
    Say(frame_, "lost '" + engine::Utf16ToUtf8(runRow_) + "', plays other rows first");
  } else if (runRow_ == lostOn_) {
    lostOn_.clear();
  } else if (grind_ > 0) {
    --grind_;
  }
  runRow_.clear();
}

namespace {

// The hero's hit points in the HUD at the bottom left in play ("\O/ 12/30"); a count that
// blinks or is cut off reads as nothing.
bool HeroHitpoints(const std::vector<std::u16string>& rows, int& now, int& most) {
  if (rows.empty()) return false;
  const std::u16string& hud = rows.back();
  const size_t at = hud.find(u"\\O/ ");
  if (at == std::u16string::npos) return false;
  now = most = 0;
  size_t i = at + 4;
  const bool negative = i < hud.size() && hud[i] == u'-';
  if (negative) ++i;
  for (; i < hud.size() && hud[i] >= u'0' && hud[i] <= u'9'; ++i) now = now * 10 + (hud[i] - u'0');
  if (i >= hud.size() || hud[i] != u'/' || i == at + 4) return false;
  for (++i; i < hud.size() && hud[i] >= u'0' && hud[i] <= u'9'; ++i) most = most * 10 + (hud[i] - u'0');
  if (negative) now = 0;
  return true;
}

// The number a details table shows under its column `label`, or -1.
float NumberBelow(const std::vector<std::u16string>& rows, std::u16string_view label) {
  for (size_t y = 0; y + 1 < rows.size(); ++y) {
    const size_t x = rows[y].find(label);
    if (x == std::u16string::npos) continue;
    const std::u16string& below = rows[y + 1];
    size_t i = x > 2 ? x - 2 : 0;
    const size_t end = std::min(below.size(), x + label.size() + 2);
    while (i < end && (below[i] < u'0' || below[i] > u'9')) ++i;
    std::string digits;
    for (; i < below.size() && ((below[i] >= u'0' && below[i] <= u'9') || below[i] == u'.'); ++i)
      digits += static_cast<char>(below[i]);
    if (!digits.empty()) return std::strtof(digits.c_str(), nullptr);
  }
  return -1;
}

// The number right after `label` on the first row that shows it, or -1.
float NumberAfter(std::span<const std::u16string> rows, std::u16string_view label) {
  for (const std::u16string& row : rows) {
    size_t i = row.find(label);
    if (i == std::u16string::npos) continue;
    for (i += label.size(); i < row.size() && row[i] == u' ';) ++i;
    std::string digits;
    for (; i < row.size() && row[i] >= u'0' && row[i] <= u'9'; ++i) digits += static_cast<char>(row[i]);
    if (!digits.empty()) return std::strtof(digits.c_str(), nullptr);
  }
  return -1;
}

// The hands' two frames stand side by side at the top: their top row, -1 when not shown. A
// frame's top left may wear its item's star or level ("┌☆────┐", "+2────┐").
int HandFrames(const std::vector<std::u16string>& rows, size_t& leftX, size_t& rightX) {
  const auto frameAt = [&rows](size_t y, size_t from) {
    for (size_t e = rows[y].find(u'\u2510', from + 6); e != std::u16string::npos;
         e = rows[y].find(u'\u2510', e + 1)) {
      const size_t x = e - 6;
      if (rows[y].compare(e - 3, 3, u"\u2500\u2500\u2500") == 0 && y + 1 < rows.size() &&
          e < rows[y + 1].size() && rows[y + 1][x] == u'\u2502' && rows[y + 1][e] == u'\u2502')
        return x;
    }
    return std::u16string::npos;
  };
  for (size_t y = 0; y < rows.size(); ++y) {
    leftX = frameAt(y, 0);
    if (leftX == std::u16string::npos) continue;
    rightX = frameAt(y, leftX + 1);
    return static_cast<int>(y);
  }
  leftX = rightX = std::u16string::npos;
  return -1;
}

// The hero drawn in play ("@" over "/|\\"): its head's cell, false when not in sight.
bool HeroAt(const std::vector<std::u16string>& rows, int& column, int& row) {
  for (size_t y = 3; y + 1 < rows.size(); ++y) {
    const size_t x = rows[y].find(u'@');
    if (x != std::u16string::npos && x > 0 && x + 2 <= rows[y + 1].size() &&
        rows[y + 1].compare(x - 1, 3, u"/|\\") == 0) {
      column = static_cast<int>(x);
      row = static_cast<int>(y);
      return true;
    }
  }
  return false;
}

}  // namespace

bool Autoplay::EquipItems(const Rows& rows) {
  size_t leftX = std::u16string::npos, rightX = std::u16string::npos;
  const int frameY = HandFrames(rows, leftX, rightX);
  const auto handEmpty = [&](size_t x) {
    return frameY >= 0 && x != std::u16string::npos &&
           rows[static_cast<size_t>(frameY) + 2].substr(x + 1, 5).find_first_not_of(u' ') ==
               std::u16string::npos;
  };
  // Some items fit one hand only (a bow the right one): the list still waits for a hand.
  if (equipStage_ == 6) {
    equipStage_ = 0;
    if (Shows(rows, u">\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500<")) {
      const int h = otherX_ < static_cast<int>(leftX == std::u16string::npos ? 0 : leftX) + 4 ? 0 : 1;
      handScore_[1 - h] = refusedScore_;
      harvestHand_ = refusedHarvest_;
      TookIntoHand(h);
      Say(frame_, h == 0 ? "into the left hand, as the right refused" : "into the right hand, as the left refused");
      Tap(otherX_, otherY_);
      return true;
    }
  }
  // The chests open one after another until the last; a tap would stop them.
  if (Shows(rows, u"\u2502 Stop \u2502")) {
    Wait(30);
    return true;
  }
  // A chest: all of them at once, as the list offers.
  if (equipStage_ == 1 && Shows(rows, u"Open All!")) {
    equipStage_ = 0;
    Say(frame_, "opens all the chests");
    return TapText(rows, u"Open All!", 2);
  }
  // The pop-up of a new item: its details first, as a player compares before taking it.
  if (equipStage_ == 1 && Shows(rows, u"Details")) {
    equipStage_ = 3;
    return TapText(rows, u"Details", 2);
  }
  if (equipStage_ == 3) {
    candidate_ = std::max(0.0f, NumberBelow(rows, u"Dmg/sec"));
    candidateFells_ = Shows(rows, u"Fells trees");
    if (Shows(rows, u"Sight Stone") && stoneIcon_.empty()) stoneIcon_ = lookedIcon_;
    // The hook the falls ask for: its picture is kept to find it among the items later.
    if (Shows(rows, u"Grappling Hook") && hookIcon_.empty()) {
      hookIcon_ = lookedIcon_;
      hookScore_ = candidate_;
      Say(frame_, "knows the grappling hook by its picture");
    }
    equipStage_ = 4;
    Say(frame_, "reads " + std::to_string(static_cast<int>(candidate_ * 100)) + " damage a second (x100)");
    if (!TapText(rows, u"\u2502x\u2502", 1)) Press(engine::KeyCode::Escape);
    return true;
  }
  if (equipStage_ == 4 || (equipStage_ == 1 && Shows(rows, u"   Use   "))) {
    // Into the weaker hand, an empty one first, when it is stronger than what that hand holds;
    // a piece that is no weapon only into an empty hand.
    // A hand seen full that the player never filled holds something of unknown strength:
    // any weapon beats it, a piece that is no weapon does not.
    const bool empty[2] = {handEmpty(leftX), handEmpty(rightX) || rightX == std::u16string::npos};
    for (int h = 0; h < 2; ++h) {
      if (empty[h])
        handScore_[h] = -1;
      else if (handScore_[h] < 0)
        handScore_[h] = 0.01f;
    }
    if (harvestHand_ >= 0 && empty[harvestHand_]) harvestHand_ = -1;
    hand_ = handScore_[1] < handScore_[0] ? 1 : 0;
    // The tool that fells trees keeps its hand: the road's tasks are paid in wood.
    if (harvestHand_ >= 0 && !candidateFells_) hand_ = 1 - harvestHand_;
    if (equipStage_ == 1) candidate_ = 0;
    // Beside the tree-felling tool, which fights nothing else, the other hand keeps a weapon.
    const bool keepsWeapon = candidate_ == 0 && !candidateFells_ && harvestHand_ >= 0 && harvestHand_ != hand_;
    const bool better = !keepsWeapon && (equipStage_ == 1 || candidate_ > handScore_[hand_] ||
                                         (candidate_ == 0 && handScore_[hand_] < 0) ||
                                         (candidateFells_ && harvestHand_ < 0));
    if (!better) {
      equipStage_ = 0;
      Say(frame_, "keeps the hands as they are");
      if (candidate_ > 0 &&
          std::find(passedOver_.begin(), passedOver_.end(), lookedIcon_) == passedOver_.end())
        passedOver_.push_front(lookedIcon_);
    } else if (Shows(rows, u"Use")) {
      equipStage_ = 2;
      const bool wide = Shows(rows, u"   Use   ");
      return TapText(rows, wide ? u"   Use   " : u"Use", wide ? 4 : 1);
    } else {
      equipStage_ = 5;
      Tap(itemColumn_, itemRow_);
      return true;
    }
  }
  if (equipStage_ == 5) {
    equipStage_ = 2;
    if (Shows(rows, u"   Use   ")) return TapText(rows, u"   Use   ", 4);
    if (TapText(rows, u"Use", 1)) return true;
    equipStage_ = 0;
  }
  if (equipStage_ == 2) {
    equipStage_ = 0;
    if (frameY >= 0 && leftX != std::u16string::npos) {
      const size_t x = hand_ == 0 || rightX == std::u16string::npos ? leftX : rightX;
      const int h = x == leftX ? 0 : 1;
      const size_t other = h == 0 ? rightX : leftX;
      if (other != std::u16string::npos) {
        equipStage_ = 6;
        otherX_ = static_cast<int>(other) + 3;
        otherY_ = frameY + 2;
        refusedScore_ = handScore_[h];
        refusedHarvest_ = harvestHand_;
      }
      TookIntoHand(h);
      Say(frame_, x == leftX ? "into the left hand" : "into the right hand");
      Tap(static_cast<int>(x) + 3, frameY + 2);
      return true;
    }
  }
  equipStage_ = 0;
  // A new item's slot wears a '!' on its top right corner: its middle is tapped to look at it.
  for (size_t y = static_cast<size_t>(std::max(frameY, 0)) + 6; y + 2 < rows.size(); ++y) {
    const size_t x = rows[y].find(u"\u2500!");
    if (x == std::u16string::npos || x < 4) continue;
    // An item whose mark stays after two looks in a row is let be.
    const std::vector<std::u16string> picture =
        x >= 7 ? ItemPicture(rows, x - 7, y + 1, 8) : std::vector<std::u16string>{};
    if (letBe_.count(picture)) continue;
    sameLooks_ = picture == lookedIcon_ ? sameLooks_ + 1 : 0;
    if (sameLooks_ >= 2) {
      letBe_.insert(picture);
      sameLooks_ = 0;
      continue;
    }
    Say(frame_, "look at a new item");
    // What a gate's lock wanted may be this: the rows that led nowhere are tried again.
    retry_.insert(leadsNowhere_.begin(), leadsNowhere_.end());
    leadsNowhere_.clear();
    itemSincePick_ = true;
    equipStage_ = 1;
    candidateFells_ = false;
    itemColumn_ = static_cast<int>(x) - 3;
    itemRow_ = static_cast<int>(y) + 2;
    lookedIcon_ = picture;
    Tap(itemColumn_, itemRow_);
    return true;
  }
  // The tab's count tells of new items out of sight: the list is scrolled to them.
  for (size_t y = 1; y < rows.size(); ++y) {
    const size_t tab = rows[y].find(u"\u25BA\u2551   Items   ");
    if (tab == std::u16string::npos) continue;
    const size_t end = rows[y - 1].find(u'\u2557', tab);
    if (end == std::u16string::npos || end == 0 || rows[y - 1][end - 1] < u'1' || rows[y - 1][end - 1] > u'9')
      continue;
    // A count the whole list was looked through for is not looked for again.
    const char16_t count = rows[y - 1][end - 1];
    if (count == searchedCount_) return false;
    if (ScrollItems(rows)) return true;
    searchedCount_ = count;
    return false;
  }
  return false;
}

void Autoplay::TookIntoHand(int h) {
  handScore_[h] = candidate_;
  if (candidateFells_)
    harvestHand_ = h;
  else if (harvestHand_ == h)
    harvestHand_ = -1;
}

bool Autoplay::ScrollItems(const Rows& rows) {
  // To the list's top in one turn, then down a row or two a step until it moves no more.
  if (itemScrolls_ >= MOST_SCROLLS || (itemScrolls_ > 0 && rows == scrolledOn_)) return false;
  // The wheel is turned over the list's middle, a few rows below the line over it.
  const std::u16string line(40, u'\u2500');
  size_t x = std::u16string::npos, y = 4;
  for (; y < rows.size() && x == std::u16string::npos; ++y) x = rows[y].find(line);
  if (x == std::u16string::npos) return false;
  scrolledOn_ = rows;
  Say(frame_, itemScrolls_ == 0 ? "scrolls the items to the top" : "scrolls the items down");
  Wheel(static_cast<int>(x) + 20, static_cast<int>(y) + 4, itemScrolls_++ == 0 ? 40 : -3);
  Wait(20);
  return true;
}

bool Autoplay::LookAfterRun(const Rows& rows, bool workstation) {
  // A tab's name stands in the left column, unmarked when it is not the one shown.
  const auto tapTab = [&](std::u16string_view tab) {
    for (size_t y = 0; y < rows.size(); ++y) {
      const size_t x = rows[y].find(tab);
      if (x == std::u16string::npos || x > 20 || rows[y].find(u"\u25BA") != std::u16string::npos) continue;
      Say(frame_, "looks at the tab '" + engine::Utf16ToUtf8(tab) + "'");
      Tap(static_cast<int>(x) + 2, static_cast<int>(y));
      return true;
    }
    return false;
  };
  if (itemsLook_ != runs_) {
    itemsLook_ = runs_;
    if (tapTab(u"Items")) return true;
  }
  if (!workstation && workLook_ != runs_) {
    workLook_ = runs_;
    if (tapTab(u"Workstation")) return true;
  }
  if (workstation && talentLook_ != runs_ && Shows(rows, u"Talent Tree [T]")) {
    talentLook_ = runs_;
    Say(frame_, "opens the talent tree");
    Press(engine::KeyCode::T);
    return true;
  }
  return false;
}

bool Autoplay::SpendTalents(const Rows& rows) {
  const float points = NumberAfter(rows, u"Talent points available:");
  if (points < 0) return false;
  // The slots: boxes seven cells wide, in reading order, found by their bottom lines (a
  // picked slot's top line shows its points); the plus button stands right of a picked slot.
  struct Slot {
    int column, row;
  };
  std::vector<Slot> slots;
  const std::u16string bottom = u"\u2514\u2500\u2500\u2500\u2500\u2500\u2518";
  for (size_t y = 2; y < rows.size(); ++y) {
    for (size_t x = rows[y].find(bottom); x != std::u16string::npos; x = rows[y].find(bottom, x + 1))
      slots.push_back({static_cast<int>(x), static_cast<int>(y) - 2});
  }
  // Hit points first, then damage, as a player who keeps losing fights would; the rest in
  // reading order. A slot's icon is its middle row.
  auto rank = [&rows](const Slot& s) {
    const std::u16string& middle = rows[static_cast<size_t>(s.row + 1)];
    const std::u16string icon = middle.substr(static_cast<size_t>(s.column), 7);
    if (icon.find(u"<3<") != std::u16string::npos) return 0;
    if (icon.find(u"-|>") != std::u16string::npos) return 1;
    return 2;
  };
  std::stable_sort(slots.begin(), slots.end(), [&rank](const Slot& a, const Slot& b) { return rank(a) < rank(b); });
  const int left = static_cast<int>(points);
  // After a plus: a point taken means another on the same slot; none, the next slot.
  if (talentStage_ == 2) {
    if (left < talentPoints_) {
      talentStage_ = 1;
    } else {
      talentStage_ = 0;
      ++talentIndex_;
    }
  }
  if (left <= 0 || talentIndex_ >= static_cast<int>(slots.size())) {
    Say(frame_, "closes the talent tree");
    talentIndex_ = talentStage_ = 0;
    talentPoints_ = 0;
    Press(engine::KeyCode::Escape);
    return true;
  }
  const Slot& s = slots[static_cast<size_t>(talentIndex_)];
  if (talentStage_ == 0) {
    Say(frame_, "picks talent slot " + std::to_string(talentIndex_));
    talentStage_ = 1;
    talentPoints_ = left;
    Tap(s.column + 3, s.row + 1);
    return true;
  }
  // Plus: the pair's right button, the pair's left edge on the slot's last column.
  Say(frame_, "adds a talent point");
  talentStage_ = 2;
  talentPoints_ = left;
  Tap(s.column + 6 + 6, s.row + 1);
  return true;
}

bool Autoplay::TapStarRow(const Rows& rows) {
  int column = -1, row = -1;
  if (!FindLowestStarRow(rows, column, row)) return false;
  Say(frame_, "picks the highest star row");
  if (epilogue_) starRowTapped_ = true;
  Tap(column, row);
  // The sub-menu slides out as the run starts: still in sight then, it is no call for a tap.
  Wait(60);
  return true;
}

bool Autoplay::VisitShopAfterEpilogue(const Rows& rows, const std::vector<ListRow>& offers, int listLeft) {
  if (shopStage_ == 0) {
    for (const ListRow& o : offers) {
      if (o.name.find(u"Mushroom Shop") == std::u16string::npos) continue;
      shopStage_ = 1;
      Say(frame_, "after the epilogue visits the shop");
      Tap(o.column + 1, o.row);
      Wait(60);
      return true;
    }
    // The shop's row stands near the road's first rows: from the list's bottom, a step up.
    if (listLeft > 0 && shopSearch_ < MOST_SHOP_SEARCH) {
      Say(frame_, "turns the list looking for the shop");
      Wheel(listLeft + 20, static_cast<int>(rows.size()) / 2, shopSearch_++ == 0 ? -1000 : 4);
      Wait(20);
      return true;
    }
    shopStage_ = 5;
    return false;
  }
  // Back from the shop: the goal book, on the Items tab, shows what was bought.
  if (shopStage_ == 2) {
    shopStage_ = 3;
    return TapText(rows, u"Items", 2);
  }
  // The Items tab came and went without the book: on with the caves.
  if (shopStage_ == 3 || shopStage_ == 4) shopStage_ = 5;
  return false;
}

bool Autoplay::BuyInShop(const Rows& rows) {
  if (!epilogue_ || shopStage_ != 1) return false;
  // A slot's dialog: its Buy once; still up after that (too dear), it is closed.
  if (Shows(rows, u"In stock") && Shows(rows, u" Buy ")) {
    if (!buyTapped_) {
      buyTapped_ = true;
      Say(frame_, "buys");
      return TapText(rows, u" Buy ", 2);
    }
    buyTapped_ = false;
    Press(engine::KeyCode::Escape);
    return true;
  }
  buyTapped_ = false;
  // The keeper's words stand over the slots until Return takes them away.
  if (!Shows(rows, u"      Back      ") || Shows(rows, u".,\u2500") || stuck_ < 1) return false;
  for (const char16_t* weapon : {u"Stones", u"Bow", u"Great Axe", u"Staff", u"Wand"}) {
    if (shopTried_.count(weapon) || !Shows(rows, weapon)) continue;
    shopTried_.insert(weapon);
    return TapText(rows, weapon, 1);
  }
  shopStage_ = 2;
  return TapText(rows, u"Back", 1);
}

bool Autoplay::OpenGoalBook(const Rows& rows) {
  if (!epilogue_ || (shopStage_ != 3 && shopStage_ != 4)) return false;
  // The new items were looked for first, the list left wherever that ended: a look of its own.
  if (shopStage_ == 3) {
    shopStage_ = 4;
    itemScrolls_ = 0;
  }
  static const std::vector<std::u16string> book = {u"/=]", u"|*|", u"\\=]"};
  int column = -1, row = -1;
  if (FindItemPicture(rows, book, column, row)) {
    shopStage_ = 5;
    bookRead_ = false;
    Say(frame_, "opens the goal book");
    Tap(column, row);
    Wait(30);
    return true;
  }
  if (ScrollItems(rows)) return true;
  shopStage_ = 5;
  return false;
}

bool Autoplay::ReadBook(const Rows& rows) {
  // The goal book's two pages stand side by side (the cover's left page framed double), its x
  // in a small box beside their top line.
  bool book = false;
  for (const std::u16string& row : rows)
    book = book || (row.find(u"\u250C\u2500\u2510") != std::u16string::npos &&
                    (row.find(u"\u2557\u250C") != std::u16string::npos ||
                     row.find(u"\u2510\u250C") != std::u16string::npos));
  if (!book) {
    bookTurning_ = false;
    return false;
  }
  // The first time the book opens, at its cover, the player leafs through it to the end.
  if (!bookTurning_) {
    if (bookRead_ || !Shows(rows, u"Goal Book") || !Shows(rows, u" found")) return false;
    bookTurning_ = bookRead_ = true;
    bookTurns_ = 0;
  }
  // A turn that changes nothing was at the last page: Escape lets the book fall out.
  if (++bookTurns_ > 60 || (bookTurns_ > 1 && rows == bookPage_)) {
    bookTurning_ = false;
    Say(frame_, "closes the goal book");
    Press(engine::KeyCode::Escape);
    return true;
  }
  bookPage_ = rows;
  Say(frame_, "turns a page of the goal book");
  Press(engine::KeyCode::RightArrow);
  Wait(30);
  return true;
}

bool Autoplay::UseAnvil(const Rows& rows) {
  const bool first = Shows(rows, u"Choose an item to improve"),
             second = Shows(rows, u"Choose an item to fuse it with");
  const bool fuse = Shows(rows, u" Fuse ");
  // Out of sight (an item's details over it) the anvil keeps its count of steps: a visit that
  // only opens details ends all the same.
  if (!first && !second && !fuse) return false;
  // While the anvil slides in or out the list's tab shows through: the player waits.
  if (Shows(rows, u"\u25BA\u2551")) {
    Wait(10);
    return true;
  }
  // A fusion takes the same item twice and then Fuse; a screen that will not move on is left.
  if (++anvilSteps_ > 12) {
    Say(frame_, "closes the anvil");
    anvilSteps_ = 0;
    Press(engine::KeyCode::Escape);
    return true;
  }
  if (fuse) {
    Say(frame_, "fuses");
    Press(engine::KeyCode::F);
    // One fusion a visit: the anvil then offers the new item for another, which the player
    // leaves for the next visit.
    anvilSteps_ = 12;
    return true;
  }
  // The items below the anvil (its picture and slots take the top rows): boxes whose bottom
  // edge tells how many are held ("x2").
  for (size_t y = 10; y < rows.size(); ++y) {
    for (size_t x = rows[y].find(u'\u2514'); x != std::u16string::npos; x = rows[y].find(u'\u2514', x + 1)) {
      const size_t end = rows[y].find(u'\u2518', x);
      if (end == std::u16string::npos || end - x > 12) continue;
      // One held shows no count.
      const size_t times = rows[y].find(u'x', x);
      int count = times < end ? 0 : 1;
      for (size_t i = times + 1; times < end && i < end && rows[y][i] >= u'0' && rows[y][i] <= u'9'; ++i)
        count = count * 10 + (rows[y][i] - u'0');
      // Before the first slot is filled a copy must be left for the second.
      if (count < (first ? 2 : 1)) continue;
      Say(frame_, first ? "puts an item held twice on the anvil" : "adds its copy");
      Tap(static_cast<int>(x + end) / 2, static_cast<int>(y) - 2);
      return true;
    }
  }
  Say(frame_, "closes the anvil");
  anvilSteps_ = 0;
  Press(engine::KeyCode::Escape);
  return true;
}

namespace {

// The cauldron's resources: a toggle's label, its symbol on the cost and resource lines.
struct CauldronResource {
  std::u16string_view toggle, symbol;
};
constexpr CauldronResource TAR{u"On [A]", u"\u2248 "}, STONE{u"On [S]", u"o "}, WOOD{u"On [W]", u"_/`"},
    BRONZE{u"On [Z]", u":."};

// The mixes a player tries once the cauldron takes all four: strength, vampiric, invisibility,
// experience, then the rest.
const std::vector<std::vector<CauldronResource>>& Mixes() {
  static const std::vector<std::vector<CauldronResource>> mixes = {
      {STONE}, {TAR, BRONZE}, {STONE, WOOD}, {WOOD}, {TAR, STONE}, {TAR, WOOD}, {STONE, BRONZE}, {WOOD, BRONZE},
      {BRONZE}};
  return mixes;
}

}  // namespace

bool Autoplay::UseCauldron(const Rows& rows) {
  // A bottle still full (refilled at a run's start) asks before it is poured out, over the
  // toggles: yes.
  if (Shows(rows, u"The bottle is already full") || Shows(rows, u"You already have"))
    return TapText(rows, u"OK", 0);
  // Its Tar toggle tells the cauldron's screen.
  if (!Shows(rows, u"On [A]") || !Shows(rows, u"\u2502 X \u2502")) return false;
  // No bottle drawn in its frame (the caves not yet won): nothing to brew into.
  if (!Shows(rows, u"(_)")) cauldronStage_ = 0;
  if (cauldronStage_ == 0) return false;
  // A toggle's state shows only by its colour: what is put in reads on the cost line, the first
  // line above the Brew button (drawn while something is in) that shows an amount; the first
  // opening's layout stands a row lower than the upgraded one's.
  std::vector<CauldronResource> in;
  size_t brewRow = 0;
  for (size_t y = 0; y < rows.size(); ++y)
    if (rows[y].find(u"Brew [B]") != std::u16string::npos) brewRow = y;
  for (size_t y = brewRow; in.empty() && y > 1 && y + 6 > brewRow; --y)
    for (const CauldronResource& r : {TAR, STONE, WOOD, BRONZE})
      if (NumberAfter({&rows[y - 1], 1}, r.symbol) >= 0) in.push_back(r);
  // The upgraded cauldron (its stone toggle drawn): a curious player tries each mix once, the
  // next one the resource line shows enough of, and the Tar alone, which heals, on the visit
  // after each; after them all, or without enough, the Tar alone.
  std::vector<CauldronResource> mix{TAR};
  uint32_t tried = mixesTried_;
  for (size_t k = 0; !mixIn_ && Shows(rows, STONE.toggle) && k < Mixes().size(); ++k) {
    if (mixesTried_ & (1u << k)) continue;
    const std::vector<CauldronResource>& next = Mixes()[k];
    const int each = next.size() == 1 ? 20 : 10;
    bool enough = true;
    for (const CauldronResource& r : next) enough = enough && NumberAfter({&rows.front(), 1}, r.symbol) >= each;
    if (enough) {
      mix = next;
      tried = mixesTried_ | (1u << k);
      break;
    }
  }
  const auto has = [](const std::vector<CauldronResource>& set, const CauldronResource& r) {
    for (const CauldronResource& o : set)
      if (o.toggle == r.toggle) return true;
    return false;
  };
  // A tap while the screen slides in is lost: a few taps at most, then the visit ends.
  if (++cauldronStage_ > 10) {
    cauldronStage_ = 0;
    return false;
  }
  for (const CauldronResource& r : in)
    if (!has(mix, r)) {
      Say(frame_, "takes a resource out of the cauldron");
      return TapText(rows, r.toggle, 1);
    }
  for (const CauldronResource& r : mix)
    if (!has(in, r)) {
      Say(frame_, r.toggle == TAR.toggle ? "puts Tar in the cauldron" : "puts a resource in the cauldron");
      return TapText(rows, r.toggle, 1);
    }
  // Without the resources to pay the button only blinks: either way the visit ends with it.
  Say(frame_, tried == mixesTried_ ? "brews the potion" : "brews another potion");
  mixIn_ = tried != mixesTried_;
  mixRun_ = runs_;
  mixesTried_ = tried;
  cauldronStage_ = 0;
  return TapText(rows, u"Brew [B]", 1);
}

namespace {

// The skulls' faces, each under its cap: "(oo)" under "__", "(o o)" under "___", whatever the
// eyes show. The cell of the face's left bracket.
std::vector<std::pair<int, int>> SkullFaces(const std::vector<std::u16string>& rows) {
  std::vector<std::pair<int, int>> faces;
  for (size_t y = 1; y < rows.size(); ++y) {
    const std::u16string& row = rows[y];
    const std::u16string& cap = rows[y - 1];
    for (size_t x = row.find(u'('); x != std::u16string::npos; x = row.find(u'(', x + 1)) {
      const bool closed =
          (x + 3 < row.size() && row[x + 3] == u')') || (x + 4 < row.size() && row[x + 4] == u')');
      if (closed && x + 2 < cap.size() && cap[x + 1] == u'_' && cap[x + 2] == u'_')
        faces.emplace_back(static_cast<int>(x), static_cast<int>(y));
    }
  }
  return faces;
}

}  // namespace

void SkullWatch::See(const std::vector<std::u16string>& rows) {
  const std::vector<std::pair<int, int>> faces = SkullFaces(rows);
  const auto has = [&faces](int x, int y) {
    return std::find(faces.begin(), faces.end(), std::make_pair(x, y)) != faces.end();
  };
  if (x_ < 0) {
    // Three skulls in their places, down the slope from the left one.
    for (const auto& [x, y] : faces) {
      if (!has(x + 6, y + 3) || !has(x + 12, y + 6)) continue;
      x_ = x, y_ = y;
      keySlot_ = movingPair_ = -1;
      swapsSinceLift_ = 0;
    }
    if (x_ < 0) return;
  }
  bool rest[3], lifted[3];
  int away = 0;
  for (int k = 0; k < 3; ++k) {
    const int x = x_ + 6 * k, y = y_ + 3 * k;
    rest[k] = has(x, y);
    lifted[k] = has(x, y - 1) || has(x, y - 2) || has(x, y - 3);
    away += rest[k] ? 0 : 1;
  }
  // The scene left behind: the places are forgotten after a while.
  if (away == 3) {
    if (++gone_ > 240) x_ = y_ = -1;
    return;
  }
  gone_ = 0;
  still_ = away == 0 ? still_ + 1 : 0;
  if (away == 0) {
    // A pair back in place has swapped: the key goes with the skull over it.
    if (movingPair_ >= 0) {
      if (keySlot_ == movingPair_) {
        keySlot_ = movingPair_ + 1;
      } else if (keySlot_ == movingPair_ + 1) {
        keySlot_ = movingPair_;
      }
      ++swapsSinceLift_;
      movingPair_ = -1;
    }
    return;
  }
  if (away == 1) {
    // One skull up in its place: the key shown under it (a guess's lift shows the chosen one;
    // the round that follows starts with the key's own lift).
    for (int k = 0; k < 3; ++k) {
      // The left skull stands near the top: lifted, its face leaves the screen.
      if (rest[k] || !(lifted[k] || (k == 0 && y_ <= 3))) continue;
      keySlot_ = k;
      swapsSinceLift_ = 0;
      movingPair_ = -1;
    }
    return;
  }
  if (rest[0] && !rest[1] && !rest[2]) movingPair_ = 1;
  if (rest[2] && !rest[0] && !rest[1]) movingPair_ = 0;
}

bool Autoplay::GuessSkull() {
  int slot = skulls_.keySlot();
  if (skulls_.Ready()) {
    Say(frame_, "taps the skull over the key, slot " + std::to_string(slot));
  } else if (skulls_.Lost()) {
    // Lost track, and the skulls have waited long: a guess.
    slot = random_.Next(3);
    skulls_.RestartWait();
    Say(frame_, "guesses at skull " + std::to_string(slot));
  } else {
    return false;
  }
  idleTaps_ = 0;
  Tap(skulls_.FaceColumn(slot), skulls_.FaceRow(slot));
  return true;
}

bool Autoplay::TakeHook(const Rows& rows, bool playing) {
  if (hookIcon_.empty() && stoneIcon_.empty()) return false;
  if (hookStage_ == 0) {
    if (!playing) return false;
    // The first step of a reach for `picture`: stage 1 waits for the pause dialog, 11 as well
    // when it puts an item back.
    const auto reach = [this](int stage, const std::vector<std::u16string>& picture, const char* what) {
      Say(frame_, what);
      hookStage_ = stage;
      hookSteps_ = 0;
      wanted_ = picture;
    };
    itemScrolls_ = 0;
    // The ranting tree (its trunk drawn) pauses a run whose hands hold neither the Sight Stone
    // nor the hatchet: the stone is put in a hand from the pause dialog's Items.
    if (!stoneTried_ && !stoneIcon_.empty() && Shows(rows, u"/|_____|\\") &&
        Shows(rows, u"\u2502      Items     \u2502")) {
      stoneTried_ = true;
      reach(1, stoneIcon_, "halted by the tree: takes the Sight Stone");
      return TakeHook(rows, playing);
    }
    const bool falls = Shows(rows, u"[:|:|:|:|]") || Shows(rows, u"[|:|:|:|:]");
    // Down the falls, the run goes on in the forest: what the hook displaced comes back.
    if (putBackInRun_ && !falls && HeroAt(rows, fallsColumn_, fallsRow_) &&
        TapText(rows, u"\u2502 II \u2502", 2)) {
      putBackInRun_ = false;
      reach(11, displaced_, "down the falls: pauses to take back what the hook displaced");
      return true;
    }
    if (hookIcon_.empty() || hookTried_) return false;
    // The hero halted beside the falls (their column of water drawn) for a while.
    if (!falls) {
      fallsColumn_ = -1;
      return false;
    }
    int column = -1, row = -1;
    HeroAt(rows, column, row);
    if (column != fallsColumn_ || row != fallsRow_) {
      fallsColumn_ = column;
      fallsRow_ = row;
      fallsSince_ = frame_;
      return false;
    }
    if (column < 0 || frame_ - fallsSince_ < FALLS_WAIT) return false;
    if (!TapText(rows, u"\u2502 II \u2502", 2)) return false;
    hookTried_ = true;
    reach(1, hookIcon_, "halted at the falls: pauses to take the hook");
    return true;
  }
  // Back on the location list whatever happened: nothing left to do.
  if (Shows(rows, u"\u25BA\u2551 Locations") || Shows(rows, u"\u25BA\u2551Workstation")) {
    hookStage_ = 0;
    return false;
  }
  // Whatever the screens answer, a few steps and the item screen is left again.
  const bool restoring = hookStage_ >= 11;
  if (restoring) hookStage_ -= 10;
  const auto leave = [this, restoring, &rows] {
    hookStage_ = 0;
    // Between runs the Items tab is left by its Locations tab, as always; in a run, by Escape.
    if (restoring && !Shows(rows, u"      Back       ")) return false;
    Press(engine::KeyCode::Escape);
    return true;
  };
  if (++hookSteps_ > 10) return leave();
  switch (hookStage_) {
    case 1:
      if (TapText(rows, u"\u2502      Items     \u2502", 8)) hookStage_ = 2;
      if (hookStage_ == 1) Wait(10);
      return true;
    case 2: {
      int column = 0, row = 0;
      if (!FindItemPicture(rows, wanted_, column, row)) {
        // Out of sight: the list is scrolled; not in it at all (in a hand), given up.
        if (ScrollItems(rows)) {
          --hookSteps_;
          break;
        }
        Say(frame_, restoring ? "finds not the item it put away" : "finds not the item it looks for");
        if (restoring) displaced_.clear();
        return leave();
      }
      Say(frame_, restoring ? "takes back the item it put away" : "taps the item it looks for");
      hookStage_ = 3;
      Tap(column, row);
      break;
    }
    case 3:
      hookStage_ = 4;
      if (!TapText(rows, u"   Use   ", 4)) {
        hookStage_ = 2;
        Wait(10);
      }
      break;
    case 4: {
      size_t leftX = std::u16string::npos, rightX = std::u16string::npos;
      const int frameY = HandFrames(rows, leftX, rightX);
      hookStage_ = 5;
      if (frameY < 0) break;
      if (restoring) {
        handScore_[0] = displacedScore_;
        if (displacedFells_) harvestHand_ = 0;
        displaced_.clear();
      } else {
        // The falls answer the hook in the first hand; what it first held comes back after
        // the run.
        if (displaced_.empty()) {
          displaced_ = ItemPicture(rows, leftX + 1, static_cast<size_t>(frameY) + 1, 5);
          displacedScore_ = handScore_[0];
          displacedFells_ = harvestHand_ == 0;
        }
        handScore_[0] = wanted_ == hookIcon_ ? hookScore_ : 0;
        putBackInRun_ = wanted_ == hookIcon_ && !displaced_.empty();
        if (harvestHand_ == 0) harvestHand_ = -1;
      }
      Say(frame_, "into the left hand");
      Tap(static_cast<int>(leftX) + 3, frameY + 2);
      break;
    }
    default:
      if (!restoring) Say(frame_, "back to the run");
      return leave();
  }
  if (restoring && hookStage_ != 0) hookStage_ += 10;
  return true;
}

namespace {

// An item box whose picture is `picture` as it was seen when the item was new, its marks round
// it then (the new item's glints beside it) gone or not: each line of one holds the other's.
bool FindPassedOverPicture(const std::vector<std::u16string>& rows,
                           const std::vector<std::u16string>& picture, int& column, int& row) {
  if (picture.size() != 3) return false;
  for (size_t y = 0; y + 3 < rows.size(); ++y) {
    for (size_t x = rows[y].find(u'\u250C'); x != std::u16string::npos; x = rows[y].find(u'\u250C', x + 1)) {
      if (!ItemBoxTop(rows[y], x) || rows[y + 1].size() <= x || rows[y + 1][x] != u'\u2502') continue;
      const std::vector<std::u16string> seen = ItemPicture(rows, x + 1, y + 1, 8);
      bool holds = true;
      for (size_t line = 0; line < 3 && holds; ++line)
        holds = seen[line].empty() == picture[line].empty() &&
                (seen[line].find(picture[line]) != std::u16string::npos ||
                 picture[line].find(seen[line]) != std::u16string::npos);
      if (!holds || std::all_of(seen.begin(), seen.end(), [](const std::u16string& l) { return l.empty(); }))
        continue;
      column = static_cast<int>(x) + 5;
      row = static_cast<int>(y) + 2;
      return true;
    }
  }
  return false;
}

}  // namespace

bool Autoplay::TryPassedOver(const Rows& rows) {
  if (!epilogue_) return false;
  const auto leave = [this, &rows] {
    tryStage_ = 0;
    return TapText(rows, u"Locations", 2);
  };
  if (tryStage_ == 0) {
    // On the list, once a run: the Items tab, while something is left to try.
    if (passedOver_.empty() || tryLook_ == runs_ || !Shows(rows, u"\u25BA\u2551 Locations")) return false;
    for (size_t y = 0; y < rows.size(); ++y) {
      const size_t x = rows[y].find(u"Items");
      if (x == std::u16string::npos || x > 20) continue;
      tryLook_ = runs_;
      tryStage_ = 1;
      trySteps_ = tryTaken_ = 0;
      itemScrolls_ = 0;
      Say(frame_, "after the epilogue tries the weapons it passed over (" +
                      std::to_string(passedOver_.size()) + " left)");
      Tap(static_cast<int>(x) + 2, static_cast<int>(y));
      return true;
    }
    return false;
  }
  // Whatever the screens answer, a few steps and the visit ends.
  if (++trySteps_ > MOST_TRY_STEPS) return leave();
  // While the tab slides in, the list is not yet there to look through; a tap that the
  // location list took for nothing is made again.
  if (!Shows(rows, u"\u25BA\u2551   Items   ") && !Shows(rows, u"\u25BA\u2551Items")) {
    if (trySteps_ % 8 == 0 && Shows(rows, u"\u25BA\u2551 Locations") && TapText(rows, u"Items", 2))
      return true;
    Wait(10);
    return true;
  }
  switch (tryStage_) {
    case 1:
      tryStage_ = 2;
      itemScrolls_ = 0;
      [[fallthrough]];
    case 2: {
      if (passedOver_.empty() || tryTaken_ >= MOST_TRIES) return leave();
      int column = 0, row = 0;
      if (!FindPassedOverPicture(rows, passedOver_.front(), column, row)) {
        if (ScrollItems(rows)) return true;
        // Not in the list (fused, broken apart, or in a hand already): the next one.
        passedOver_.pop_front();
        itemScrolls_ = 0;
        Wait(10);
        return true;
      }
      Say(frame_, "taps a weapon it passed over");
      tryStage_ = 3;
      Tap(column, row);
      return true;
    }
    case 3:
      tryStage_ = 4;
      if (TapText(rows, u"   Use   ", 4) || TapText(rows, u"Use", 1)) return true;
      // No Use offered: it is no weapon for a hand after all.
      passedOver_.pop_front();
      tryStage_ = 2;
      Wait(10);
      return true;
    default: {
      size_t leftX = std::u16string::npos, rightX = std::u16string::npos;
      const int frameY = HandFrames(rows, leftX, rightX);
      if (frameY < 0 || leftX == std::u16string::npos) return leave();
      // The first into the left hand, the second into the right; a weapon for one hand only
      // goes into its own whichever is tapped.
      const size_t x = tryTaken_ % 2 == 0 || rightX == std::u16string::npos ? leftX : rightX;
      handScore_[x == leftX ? 0 : 1] = 0.01f;
      if (harvestHand_ == (x == leftX ? 0 : 1)) harvestHand_ = -1;
      passedOver_.pop_front();
      ++tryTaken_;
      tryStage_ = 2;
      itemScrolls_ = 0;
      Say(frame_, x == leftX ? "into the left hand" : "into the right hand");
      Tap(static_cast<int>(x) + 3, frameY + 2);
      return true;
    }
  }
}

bool Autoplay::TakeBack(const Rows& rows) {
  // An empty hand is left empty.
  if (std::all_of(displaced_.begin(), displaced_.end(), [](const std::u16string& l) { return l.empty(); }))
    displaced_.clear();
  if (displaced_.empty() || hookStage_ != 0) return false;
  // One try: what cannot be found again is left where it is.
  wanted_ = displaced_;
  displaced_.clear();
  hookStage_ = 12;
  hookSteps_ = 0;
  itemScrolls_ = 0;
  return TakeHook(rows, false);
}

bool Autoplay::InPlay(const Rows& rows) {
  int now = 0, most = 0;
  if (!HeroHitpoints(rows, now, most)) return false;
  ++playDecisions_;
  const auto drink = [&](const std::string& what) {
    lastDrink_ = frame_;
    Say(frame_, what + " at " + std::to_string(now) + "/" + std::to_string(most));
    brewDue_ = true;
    Press(engine::KeyCode::Q);
    return true;
  };
  const bool canDrink = most > 0 && frame_ - lastDrink_ > 600;
  // A mix tried is drunk at the run's first wound, to see what it does.
  if (canDrink && mixIn_ && runs_ > mixRun_ && mixTasted_ != runs_ && now < most) {
    mixTasted_ = runs_;
    return drink("drinks the mix");
  }
  // Low on hit points: the potion (Q), once in a while, as a player would reach for it.
  if (canDrink && now * 100 < most * 40) return drink("drink");
  // Now and then a face drawn in the scene is tapped, as a player pokes what looks alive (the
  // crypt gate's skulls wait for a guess).
  if (playDecisions_ % 4 == 1 && !skulls_.Known()) {
    std::vector<std::pair<int, int>> faces;
    for (size_t y = 0; y + 1 < rows.size(); ++y) {
      for (size_t x = rows[y].find(u'('); x != std::u16string::npos; x = rows[y].find(u'(', x + 1)) {
        for (const char16_t* eyes : {u"oo)", u"o o)", u"--)", u"- -)"}) {
          const size_t n = std::char_traits<char16_t>::length(eyes);
          if (rows[y].compare(x + 1, n, eyes) != 0) continue;
          faces.emplace_back(static_cast<int>(x) + static_cast<int>(n) / 2, static_cast<int>(y));
        }
      }
    }
    if (!faces.empty()) {
      const auto& [x, y] = faces[static_cast<size_t>(random_.Next(static_cast<int>(faces.size())))];
      Say(frame_, "taps a face");
      Tap(x, y);
      return true;
    }
  }
  // Every other look: the hands' abilities (W, E, R) in turn, fired when ready; else Return
  // for a story line or a found item waiting.
  if (playDecisions_ % 2 == 0) {
    static constexpr engine::KeyCode ABILITIES[] = {engine::KeyCode::W, engine::KeyCode::E,
                                                    engine::KeyCode::R};
    Press(ABILITIES[(playDecisions_ / 2) % 3]);
    return true;
  }
  return false;
}

void Autoplay::Decide(const Rows& rows) {
  const bool same = rows == decidedOn_;
  stuck_ = same ? stuck_ + 1 : 0;
  decidedOn_ = rows;
  if (!same && std::getenv("AUTOPLAY_DEBUG")) {
    std::string all;
    for (const auto& r : rows)
      if (r.find_first_not_of(u' ') != std::u16string::npos) all += engine::Utf16ToUtf8(r) + "\n";
    Say(frame_, "sees\n" + all);
  }
  const bool playing = !rows.empty() && rows.back().find(u"\\O/ ") != std::u16string::npos;
  // Each run changes what can be paid for: the rows refused before are tried again.
  if (playing && !wasPlaying_) {
    ++runs_;
    refused_.clear();
    sameChoice_ = 0;
  }
  wasPlaying_ = playing;
  if (playing) {
    if (!pendingRow_.empty()) {
      runRow_ = std::move(pendingRow_);
      ++played_[runRow_];
    }
    pendingRow_.clear();
    if (!playedSinceList_) sawLeave_ = false;
    playedSinceList_ = true;
    int now = 0, most = 0;
    if (HeroHitpoints(rows, now, most)) {
      lastHp_ = now;
      lastHpMost_ = most;
    }
    // Below the drifting clouds of the sky's top rows.
    const Rows lower(rows.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(3, rows.size())),
                     rows.end());
    if (lower != standing_) {
      standing_ = lower;
      standingSince_ = frame_;
    } else if (frame_ - standingSince_ > GIVE_UP_FRAMES && TapText(rows, u"\u2502 II \u2502", 2)) {
      Say(frame_, "gives up a run that stands still");
      standingSince_ = frame_;
      return;
    }
    const int longest = epilogue_ ? MOST_TRY_RUN_FRAMES : MOST_RUN_FRAMES;
    if (frame_ - runStart_ > longest && TapText(rows, u"\u2502 II \u2502", 2)) {
      Say(frame_, "gives up a run that goes on without end");
      runStart_ = frame_;
      gaveUp_ = true;
      return;
    }
  }
  // The skulls wait for the guess.
  if (playing && GuessSkull()) return;
  if (TakeHook(rows, playing)) return;
  if (Shows(rows, u"Select a language")) {
    TapText(rows, u"English");
    TapText(rows, u"Play");
    return;
  }
  // A name asked for: the box is tapped, a name typed, Return.
  if (Shows(rows, u"What is your name?")) {
    if (stuck_ % 3 == 0) {
      Say(frame_, "types a name");
      TapText(rows, u"\u2502                      \u2502", 10);
      Step name;
      name.kind = Step::Kind::Text;
      name.column = -1;
      name.text = u"Ayla";
      plan_.push_back(name);
      Wait(10);
    }
    Press(engine::KeyCode::Return);
    return;
  }
  // The program editor: its power switched on once (its first program drinks the potion when
  // low), then left by Escape; Return would only write empty lines into the program.
  if (Shows(rows, u"\u2502 Power\u2502")) {
    if (!powered_ && TapText(rows, u"Power", 1)) {
      powered_ = true;
      return;
    }
    Say(frame_, "leaves the program editor");
    Press(engine::KeyCode::Escape);
    return;
  }
  if (ReadBook(rows)) return;
  // The talent tree before its x: the points first.
  if (SpendTalents(rows)) return;
  if (UseAnvil(rows)) return;
  // An item's details are read before their x closes them.
  if (equipStage_ == 3 && EquipItems(rows)) return;
  // The shop's buy dialog has an x too.
  if (BuyInShop(rows)) return;
  // A card over play (a foe met for the first time) closes on its x.
  if (TapText(rows, u"\u2502x\u2502", 1)) return;
  if (UseCauldron(rows)) return;
  // A workstation's own screen (the cauldron bubbling, never still) closes on its X.
  if (TapText(rows, u"\u2502 X \u2502", 2)) return;
  if (Shows(rows, u"\u25BA\u2551   Items   ") || Shows(rows, u"\u25BA\u2551Items")) {
    if (EquipItems(rows)) return;
    if (TryPassedOver(rows)) return;
    if (TakeBack(rows)) return;
    if (OpenGoalBook(rows)) return;
    if (TapText(rows, u"Locations", 2)) return;
  }
  // A location's star levels: the one offered is explored.
  if (TapText(rows, u" Explore ", 3)) return;
  // The simple sub-menu: each star level a box of stars, the highest at the bottom; that one is
  // played, as the location's row alone would have played it.
  if (TapStarRow(rows)) return;
  // The quest board: what is done is claimed, then back to the locations.
  if (Shows(rows, u"\u25BA\u2551Quest Board\u2551")) {
    // A run that ends here ended on its quest stone, not in a defeat, however low the hero was.
    if (playedSinceList_) sawLeave_ = true;
    // Its first row wakes the stone (the board's quests begin), once a visit at most.
    if (boardWake_ != runs_ && TapText(rows, u"Touch the quest stone", 2)) {
      boardWake_ = runs_;
      return;
    }
    if (TapText(rows, u"   Claim  ", 4)) return;
    if (stuck_ >= 1 && TapText(rows, u"Locations", 2)) return;
  }
  // A task in progress on the location list: its bar fills while the player waits.
  if (Shows(rows, u"\u2502  (o")) {
    Wait(60);
    return;
  }
  if (PickLocation(rows)) return;
  lastPicked_.clear();
  // A run's pause dialog (a won run ends on it): leave for the location list.
  if (Shows(rows, u"\u2502      Leave     \u2502") && TapText(rows, u"Leave", 2)) {
    sawLeave_ = true;
    return;
  }
  // A shop stands until its Back is taken.
  if (stuck_ >= 2 && Shows(rows, u"      Back      ") && TapText(rows, u"Back", 1)) return;
  // A screen that Return leaves as it was waits for a tap on what it shows: the stone's
  // mark, the dot, or the middle of the picture.
  // A choice that Return does not take (the guide's Yes or No, the gate's Examine): its first
  // button, as a curious player answers; once the screen is still, or once the choice has stood
  // a few looks over a scene that never stops moving (the temple's snow).
  {
    const std::u16string button =
        u"\u250C\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
        u"\u2500\u2510";
    bool choice = false;
    for (size_t y = 0; y + 1 < rows.size(); ++y) {
      const size_t x = rows[y].find(button);
      if (x == std::u16string::npos || rows[y].find(button, x + 1) == std::u16string::npos) continue;
      choice = true;
      if (stuck_ < 2 && choiceLooks_ < CHOICE_LOOKS) break;
      // The same choice back again and again with no run between (an offer that leads round to
      // itself): the second button, after three answers of the first.
      size_t at = x;
      sameChoice_ = rows[y + 1] == lastChoice_ ? sameChoice_ + 1 : 0;
      lastChoice_ = rows[y + 1];
      if (sameChoice_ >= 3) {
        at = rows[y].find(button, x + 1);
        sameChoice_ = 0;
      }
      const std::u16string label =
          rows[y + 1].substr(at + 1, std::min<size_t>(16, rows[y + 1].size() - at - 1));
      const size_t a = label.find_first_not_of(u' ');
      if (a == std::u16string::npos) continue;
      Say(frame_,
          "answers '" + engine::Utf16ToUtf8(label.substr(a, label.find_last_not_of(u' ') - a + 1)) + "'");
      choiceLooks_ = 0;
      Tap(static_cast<int>(at) + 8, static_cast<int>(y) + 1);
      return;
    }
    choiceLooks_ = choice ? choiceLooks_ + 1 : 0;
  }
  if (stuck_ >= 2 && stuck_ % 2 == 0) {
    // A mark standing alone (the stone's @, the intro's dot), not a letter of a word.
    int drawn = 0;
    for (const std::u16string& r : rows) drawn += r.find_first_not_of(u' ') != std::u16string::npos;
    for (const char16_t* mark : {u" @ ", u" o "}) {
      if (drawn <= 8 && TapText(rows, mark, 1)) return;
    }
    // A lock between two doors (the bronze gate's): its keyhole, not the picture's middle.
    if (TapText(rows, u"|O|", 1)) {
      Say(frame_, "taps the lock");
      return;
    }
    int top = -1, bottom = -1, left = columns_, right = -1;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
      const size_t first = rows[static_cast<size_t>(y)].find_first_not_of(u' ');
      if (first == std::u16string::npos) continue;
      if (top < 0) top = y;
      bottom = y;
      left = std::min(left, static_cast<int>(first));
      right = std::max(right, static_cast<int>(rows[static_cast<size_t>(y)].find_last_not_of(u' ')));
    }
    // Taps that change nothing for long: in play the run is given up by its pause button; a
    // screen without one (a shop drawn over its camp) is left by Escape.
    if (top >= 0 && ++idleTaps_ > GIVE_UP_TAPS) {
      idleTaps_ = 0;
      if (playing && TapText(rows, u"\u2502 II \u2502", 2)) {
        Say(frame_, "gives up a run that stands still");
        return;
      }
      Say(frame_, "leaves a screen that taps do not change by Escape");
      Press(engine::KeyCode::Escape);
      return;
    }
    // A picture that taps leave as it was may want the pointer held over it (a relic painted
    // in its next colour): every other time, one sweep over all of it, two frames a stop.
    if (top >= 0 && !playing && idleTaps_ % 2 == 0) {
      Say(frame_, "sweeps the held pointer over the picture");
      Step s;
      s.kind = Step::Kind::Down;
      s.column = left;
      s.row = top;
      plan_.push_back(s);
      s.kind = Step::Kind::Wait;
      for (int y = top; y <= bottom; y += 2) {
        for (int x = left; x <= right; x += 2) {
          s.column = x;
          s.row = y;
          plan_.push_back(s);
          plan_.push_back(s);
        }
      }
      s.kind = Step::Kind::Up;
      plan_.push_back(s);
      Wait(20);
      return;
    }
    if (top >= 0) {
      Say(frame_, "tap the picture");
      Tap((left + right) / 2, (top + bottom) / 2);
      return;
    }
  }
  if (InPlay(rows)) return;
  // Between screens and in play, the key a player presses to go on.
  Press(engine::KeyCode::Return);
}

void Autoplay::BeforeFrame(const engine::FrameView& last) {
  ++frame_;
  if (held_ != engine::KeyCode::None) engine::Input::KeyEvent(held_, false);
  held_ = engine::KeyCode::None;
  columns_ = last.columns;
  rowsCount_ = last.rows;
  if (!last.mesh) return;
  // In play the skulls are followed through every frame, as an eye follows the shuffle.
  Rows seen;
  if (wasPlaying_ || plan_.empty()) seen = RowsOf(last);
  if (wasPlaying_) skulls_.See(seen);
  if (plan_.empty()) {
    Rows rows = std::move(seen);
    // The credits' title slide stands a moment only: looked for on every frame.
    if (!epilogue_ && Shows(rows, u"a road told in coloured cells")) {
      epilogue_ = true;
      Say(frame_, "the epilogue's credits");
    }
    stillFrames_ = rows == lastRows_ ? stillFrames_ + 1 : 0;
    lastRows_ = std::move(rows);
    ++sinceDecision_;
    // A player acts once the screen stands still, or after a while on a screen that moves;
    // the seed gives the player's pace.
    if (stillFrames_ >= patience_ || sinceDecision_ >= 90) {
      patience_ = 10 + random_.Next(10);
      sinceDecision_ = 0;
      Decide(lastRows_);
    }
  }
  if (plan_.empty()) return;
  const Step step = plan_.front();
  plan_.pop_front();
  if (step.column >= 0 && step.kind != Step::Kind::Key && step.kind != Step::Kind::Text) {
    const engine::Vector2 p =
        last.CellToPixel(static_cast<float>(step.column) + 0.5f, static_cast<float>(step.row) + 0.5f,
                         engine::Screen::width(), engine::Screen::height());
    engine::Input::MouseMove(p.x, static_cast<float>(engine::Screen::height()) - p.y);
  }
  switch (step.kind) {
    case Step::Kind::Key:
      engine::Input::KeyEvent(step.key, true);
      if (step.key == engine::KeyCode::Return) engine::Input::Text(u"\n");
      held_ = step.key;
      break;
    case Step::Kind::Down:
      engine::Input::MouseButtonEvent(0, true);
      buttonDown_ = true;
      break;
    case Step::Kind::Up:
      engine::Input::MouseButtonEvent(0, false);
      buttonDown_ = false;
      break;
    case Step::Kind::Text:
      engine::Input::Text(step.text);
      break;
    case Step::Kind::Wheel:
      engine::Input::Scroll(0, static_cast<float>(step.notches));
      break;
    case Step::Kind::Wait:
      break;
  }
}

std::string Autoplay::Summary() const {
  std::string s = "autoplay picked";
  for (const auto& [name, n] : picked_) s += " " + engine::Utf16ToUtf8(name) + " x" + std::to_string(n);
  return s;
}

}  // namespace glyphrun
