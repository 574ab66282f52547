// Seasonal sprites: which replacement the running events pick, once per local day, and how
// the pick is drawn in place of the sprite.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "engine/Templates.h"
#include "events/EventController.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "render/RenderComponents.h"
#include "render/sprites/SeasonalMultilayerSprite.h"
#include "render/sprites/SeasonalSprite.h"

namespace glyphrun {
namespace {

using spritetest::GridRow;

// An event registry whose running events and visibility the test sets.
class FakeEvents : public EventController {
 public:
  std::set<std::u16string> running;
  bool visible = true;
  // The view is copied into a string because a std::set with the default comparison cannot be
  // searched by a string view.
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override {
    return running.count(std::u16string(id)) > 0;
  }
  [[nodiscard]] bool CanPlayerSeeEvents() const override { return visible; }
};

class SeasonalSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is set before any sprite exists, since a pick is tied to the local date on which
    // it is made. At 8:00 on 20 December, 16 hours are left until the date changes.
    clock_ = &engine::Clock::UseFake();
    clock_->SetLocalNow(engine::DateTime::FromParts(2024, 12, 20, 8, 0, 0, 0, engine::DateTimeKind::Local));
    events_ = engine::World::Get().CreateGameObject("Events")->AddComponent<FakeEvents>();
    r_ = spritetest::MakeGrid(20, 8);
  }

  AsciiSprite* Picture(const std::u16string& text) {
    auto* s = engine::World::Get().CreateGameObject("Picture")->AddComponent<AsciiSprite>();
    s->Load(text);
    return s;
  }
  SeasonalSprite* Seasonal(const std::u16string& text) {
    auto* s = engine::World::Get().CreateGameObject("Seasonal")->AddComponent<SeasonalSprite>();
    s->Load(text);
    return s;
  }
  // Builds an entry with no extra offset or frame setting of its own; tests that need those set
  // them afterwards. An empty event id makes the entry a default, which needs no running event.
  static SeasonalReplacement Entry(AsciiSprite* sprite, std::u16string eventId) {
    SeasonalReplacement e;
    e.sprite = engine::Handle<AsciiSprite>(sprite);
    e.eventId = std::move(eventId);
    return e;
  }

  engine::FakeClock* clock_ = nullptr;
  FakeEvents* events_ = nullptr;
  AsciiRenderProcedural* r_ = nullptr;
};

// Entries are looked at in order: a default is remembered, and the first entry whose event runs
// ends the search. With A as default, B on x and C on y, both events running give B, and none
// running gives A.
TEST_F(SeasonalSpriteTest, FirstRunningEventWinsElseTheLastDefaultBeforeIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<char, std::u16string>> entries;  // picture letter, event id
    std::set<std::u16string> running;
    bool visible;
    std::string drawn;
  };
  const std::vector<Case> cases = {
      {"both running", {{'A', u""}, {'B', u"x"}, {'C', u"y"}}, {u"x", u"y"}, true, "B"},
      {"none running", {{'A', u""}, {'B', u"x"}, {'C', u"y"}}, {}, true, "A"},
      {"the default after the winner is never looked at", {{'B', u"x"}, {'A', u""}}, {u"x"}, true, "B"},
      {"hidden events: defaults only", {{'A', u""}, {'B', u"x"}}, {u"x"}, false, "A"},
      {"hidden, no default: the sprite itself", {{'B', u"x"}}, {u"x"}, false, "s"},
      {"no replacements: the sprite itself", {}, {u"x"}, true, "s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_->running = c.running;
    events_->visible = c.visible;
    // Each case needs a new sprite, because one that has already picked today would keep its pick
    // whatever the events now say.
    SeasonalSprite* s = Seasonal(u"s");
    for (const auto& [letter, id] : c.entries)
      s->seasonal.replacements.push_back(Entry(Picture(std::u16string(1, letter)), id));
    r_->Clear();
    s->Draw(*r_, 2, 2);
    EXPECT_EQ(GridRow(*r_, 2, 2, 2), c.drawn);
    // The small s stands for the sprite's own picture and is used by no entry, so drawing it means
    // that nothing was picked.
    EXPECT_EQ(s->HasReplacement(), c.drawn != "s");
  }
}

TEST_F(SeasonalSpriteTest, ThePickChangesOnlyWithTheLocalDate) {
  SeasonalSprite* s = Seasonal(u"s");
  s->seasonal.replacements = {Entry(Picture(u"W"), u"winter")};
  // This question already makes the pick for the 20th, and it finds nothing. The draw at noon
  // therefore still shows s although winter is running by then.
  EXPECT_FALSE(s->HasReplacement());
  clock_->Advance(engine::TimeSpan::FromHours(4));  // noon: the event starts
  events_->running = {u"winter"};
  s->Draw(*r_, 0, 0);
  EXPECT_EQ(GridRow(*r_, 0, 0, 0), "s");
  // 8:00 plus 4 and 12 hours is exactly midnight, the first moment of the 21st, and that is enough
  // for a new pick.
  clock_->Advance(engine::TimeSpan::FromHours(12));  // the next day
  s->Draw(*r_, 0, 0);
  EXPECT_EQ(GridRow(*r_, 0, 0, 0), "W");
  EXPECT_EQ(s->seasonal.lastDay, 21);
  EXPECT_EQ(s->seasonal.lastMonth, 12);
}

TEST_F(SeasonalSpriteTest, PickFramesFollowOnlyWhenSynced) {
  for (const bool sync : {true, false}) {
    SCOPED_TRACE(sync);
    SeasonalSprite* s = Seasonal(u"s");
    // The sprite's own text has a single frame, yet index 3 is kept and passed on. With syncing
    // the pick shows its fourth frame, 3; without it the pick stays on its own frame 0.
    s->SetFrameIndex(3);
    AsciiSprite* pick = Picture(u"0\n%%\n1\n%%\n2\n%%\n3");
    SeasonalReplacement e = Entry(pick, u"");
    e.syncFrames = sync;
    s->seasonal.replacements = {e};
    s->Draw(*r_, 0, 0);
    EXPECT_EQ(GridRow(*r_, 0, 0, 0), sync ? "3" : "0");
  }
}

TEST_F(SeasonalSpriteTest, NestedPositionTakesThePlainPivotAndTheExtraOffsets) {
  struct Case {
    bool nested;
    bool flipX;
    int column;
    int row;
  };
  // Nested, the pick lands at 10 - 2 + 1 = 9 and 4 - 1 + 0 = 3. The flip does not mirror the
  // pivot, so the second case gives the same cell. Not nested, the pivot is left out: 10 + 1 = 11
  // and 4 + 0 = 4.
  for (const Case& c : std::vector<Case>{{true, false, 9, 3}, {true, true, 9, 3}, {false, false, 11, 4}}) {
    SCOPED_TRACE(std::to_string(c.nested) + std::to_string(c.flipX));
    // Without the clearing, the P of the first case would satisfy the second, which expects the
    // same cell.
    r_->Clear();
    SeasonalSprite* s = Seasonal(u"s");
    s->pivotX = 2;
    s->pivotY = 1;
    s->nestedPosition = c.nested;
    s->SetFlipX(c.flipX);
    SeasonalReplacement e = Entry(Picture(u"P"), u"");
    e.extraOffsetX = 1;
    e.extraOffsetY = 0;
    s->seasonal.replacements = {e};
    s->Draw(*r_, 10, 4);
    EXPECT_EQ(GridRow(*r_, c.row, c.column, c.column), "P");
  }
}

TEST_F(SeasonalSpriteTest, WithAPickTheOwnPictureAndEventStayOut) {
  SeasonalSprite* s = Seasonal(u"ss");
  int ownDraws = 0;
  s->OnDraw.Subscribe([&](AsciiSprite&, AsciiRenderProcedural&, int, int) { ++ownDraws; });
  // With no entries yet, the sprite draws itself and raises OnDraw once. This draw also settles
  // today's pick as none.
  s->Draw(*r_, 0, 0, 0.5f);
  EXPECT_EQ(ownDraws, 1);
  s->seasonal.replacements = {Entry(Picture(u"P"), u"")};
  // No day of the month is -1, so the next draw has to pick again; otherwise today's empty pick
  // would hold and the new entry would go unseen.
  s->seasonal.lastDay = -1;
  s->Draw(*r_, 0, 1, 0.5f);
  // The overload taking a colour must hand over to the pick just as the one taking a float does.
  s->Draw(*r_, 0, 2, engine::Color{1, 0, 0, 1});
  EXPECT_EQ(ownDraws, 1);
  // The blank second column shows that the two-letter picture ss was not drawn under the
  // one-letter pick.
  EXPECT_EQ(GridRow(*r_, 1, 0, 1), "P ");
  EXPECT_EQ(GridRow(*r_, 2, 0, 1), "P ");
  // A pick that is the sprite itself, or has no picture, draws nothing rather than recursing.
  s->seasonal.replacements = {Entry(s, u"")};
  s->seasonal.lastDay = -1;
  EXPECT_NO_THROW(s->Draw(*r_, 0, 3));
  // Even the sprite's own ss is missing here: a pick of itself still counts as a pick.
  EXPECT_EQ(GridRow(*r_, 3, 0, 1), "  ");
}

TEST_F(SeasonalSpriteTest, LayeredSeasonalSpriteDrawsPickOrBaseWithLayers) {
  auto* s = engine::World::Get().CreateGameObject("Shop")->AddComponent<SeasonalMultilayerSprite>();
  s->Load(u"ab");
  // The # in the layer is an empty cell, so the a of the base shows through while L covers the b.
  s->additionalLayers.emplace_back(Picture(u"#L"));
  s->Draw(*r_, 0, 0);
  EXPECT_EQ(GridRow(*r_, 0, 0, 1), "aL");
  events_->running = {u"winter"};
  s->seasonal.replacements = {Entry(Picture(u"W"), u"winter")};
  s->seasonal.lastDay = -1;
  s->Draw(*r_, 0, 1);
  // The blank beside W shows that both the base and its layer stay out once there is a pick.
  EXPECT_EQ(GridRow(*r_, 1, 0, 1), "W ");
}

TEST_F(SeasonalSpriteTest, TemplateReplacementsAreChildPathsAndTheirPicksLoad) {
  // The format must be set before the text is parsed, and the component types registered before
  // the template is made into objects.
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterRenderComponents();
  std::string error;
  const auto t = engine::Templates::Parse(
      u"{type:SeasonalSprite,nestedPosition:True,replacements:[{sprite:Snowy,eventId:winter,extraOffsetX:2,"
      u"syncFrames:True},{sprite:Plain}],children:[{type:AsciiSprite,name:Snowy,source:Sprites/Effects/"
      u"Sparkle},"
      u"{type:AsciiSprite,name:Plain}]}",
      "Test/Seasonal", error);
  ASSERT_TRUE(t.has_value()) << error;
  engine::GameObject* go = engine::Templates::Instantiate(*t);
  ASSERT_NE(go, nullptr);
  auto* s = go->GetComponent<SeasonalSprite>();
  ASSERT_EQ(s->seasonal.replacements.size(), 2u);
  const SeasonalReplacement& snowy = s->seasonal.replacements[0];
  EXPECT_EQ(snowy.eventId, u"winter");
  EXPECT_EQ(snowy.extraOffsetX, 2);
  EXPECT_TRUE(snowy.syncFrames);
  EXPECT_TRUE(s->nestedPosition);
  // The event has to run before the first question about a replacement, because that question
  // fixes the pick for the day.
  events_->running = {u"winter"};
  EXPECT_TRUE(s->HasReplacement());
  // The name in the entry has become a handle to the child object of that name, not to a separate
  // copy.
  EXPECT_EQ(s->GetReplacement()->sprite.get(), go->Find("Snowy")->GetComponent<AsciiSprite>());
  EXPECT_TRUE(s->GetReplacement()->sprite->loaded());
  engine::World::Reset();  // before the template goes
}

}  // namespace
}  // namespace glyphrun
