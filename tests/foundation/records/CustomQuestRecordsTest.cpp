// Quest-board and weekly quest records: definitions (read only), instances with their
// script data in the record-map form, and weekly goals.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Errors.h"
#include "foundation/SlimJson.h"
#include "foundation/core/FormatError.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/RecordTestSupport.h"
#include "foundation/records/WeeklyQuest.h"
#include "foundation/Features.h"
#include "script/types/RuneweaveArray.h"

namespace glyphrun::Data {
namespace {

using testing::ExpectRoundTrip;
using testing::LogCapture;

// Takes the quest-board records through their text form and checks what each side does with it. A
// definition is only read, as its ToString throws, while instances and weekly goals go to text and
// back through ExpectRoundTrip. FullInstance, with its data from ScriptData, is the sample that
// the instance tests change. The script array tests go on to edit the arrays a read instance holds
// and write it again, with LogCapture gathering the errors logged on the way.
TEST(CustomQuestRecordsTest, DefinitionReader) {
  const CustomQuest q = CustomQuest::FromString(
      u"{id:fishing,isEnabled:true,title:\"  Gone fishing \",icon:Icons/rod,scriptName:fishing.rw,"
      u"data:{goal:5,names:[a,b],nested:{x:\"y\"}},weight:3,scene:Tidemark,paramQuantity:4,"
      u"rewardTreasure:{treasureId:t_fish,incidence:2},rewardResource:\" Wood \",unlockQuests:[q2],"
      u"showReward:false,releaseDate:20240615}");
  EXPECT_EQ(q.id, u"fishing");
  EXPECT_TRUE(q.isEnabled);
  EXPECT_TRUE(q.isVisibleInQuestScreen);
  // Spaces at both ends are trimmed even inside quotes, here and in rewardResource.
  EXPECT_EQ(q.title, u"Gone fishing");
  EXPECT_EQ(q.rewardResource, u"Wood");
  EXPECT_EQ(q.weight, 3);
  EXPECT_EQ(q.scene, CustomQuest::Scene::Tidemark);
  EXPECT_EQ(q.rewardTreasure, (TreasureDrop{u"t_fish", 2}));
  EXPECT_EQ(q.unlockQuests, std::vector<std::u16string>{u"q2"});
  EXPECT_FALSE(q.showReward);
  EXPECT_TRUE(q.IsBasic());
  // The digits are read as year, month and day: 20240615 gives 2024, 6, 15.
  EXPECT_EQ(q.releaseDate, engine::DateTime::FromParts(2024, 6, 15));
  ASSERT_TRUE(q.data.has_value());
  EXPECT_EQ(q.data->Find(u"goal")->AsInt(), 5);
  EXPECT_TRUE(q.data->Find(u"names")->IsList());
  EXPECT_EQ(q.data->Find(u"nested")->AsMap().Find(u"x")->AsText(), u"y");

  // Absent lists are nothing when read, empty when built; an empty reward is no reward.
  const CustomQuest plain = CustomQuest::FromString(u"{id:plain,rewardTreasure:\"\"}");
  EXPECT_FALSE(plain.locReqs.has_value());
  EXPECT_FALSE(plain.unlockQuests.has_value());
  EXPECT_FALSE(plain.rewardTreasure.has_value());
  EXPECT_EQ(plain.releaseDate, Features::RELEASE_DATE);
  EXPECT_TRUE(plain.autoGen);
  EXPECT_EQ(plain.weight, 1);
  EXPECT_EQ(CustomQuest{}.locReqs, std::vector<std::u16string>{});
  // The constructor leaves this false, while the text above, which has no such key, reads as true.
  EXPECT_FALSE(CustomQuest{}.isVisibleInQuestScreen);

  EXPECT_THROW((void)CustomQuest{}.ToString(), std::logic_error);
  // Data has to be a map; a list in its place is refused.
  EXPECT_THROW((void)CustomQuest::FromString(u"{id:x,data:[1,2]}"), FormatError);
}

TEST(CustomQuestRecordsTest, DefinitionReleasedByTheLocalClock) {
  // The fake replaces the clock for the whole process, so Reset has to run at the end. The checks
  // are EXPECTs, which carry on after a failure and still reach it.
  engine::FakeClock& clock = engine::Clock::UseFake();
  CustomQuest q;
  q.releaseDate = engine::DateTime::FromParts(2021, 1, 1);
  clock.SetLocalNow(engine::DateTime::FromParts(2020, 12, 31, 23, 0, 0));
  EXPECT_FALSE(q.IsReleased());
  clock.SetLocalNow(engine::DateTime::FromParts(2021, 1, 1, 0, 0, 1));
  EXPECT_TRUE(q.IsReleased());
  engine::Clock::Reset();
}

SlimValue ScriptArray(std::vector<Runeweave::Value> elements) {
  return SlimValue(Runeweave::MakeRef<Runeweave::RuneweaveArray>(std::move(elements)));
}

// As the reader leaves it: lists are script arrays.
SlimMap ScriptData() {
  SlimMap nested;
  nested.Set(u"score", 12);
  nested.Set(u"list", ScriptArray({1, 2}));
  SlimMap data;
  // Holds the comma, quotes, colon and braces that the text form itself uses, so it comes back
  // whole only if data values are quoted and escaped.
  data.Set(u"name", u"Bob, the \"builder\": {x}");
  data.Set(u"flag", false);
  data.Set(u"nothing", nullptr);
  data.Set(u"nested", nested);
  return data;
}

// Sets the optional fields that a quiet instance leaves out of its text, so a key lost in writing
// or reading shows up as a difference.
CustomQuestInstance FullInstance() {
  CustomQuestInstance i;
  i.customQuestId = u"fishing";
  i.instanceId = 4;
  i.data = ScriptData();
  i.started = true;
  i.progress = 3;
  i.target = 10;
  i.seen = true;
  i.rewardClaimed = true;
  i.completed = true;
  i.title = u"Fish, more fish";
  i.status = u"tid_status";
  i.progressTitle = u"Caught";
  i.actions = {u"cast", u"reel in"};
  return i;
}

TEST(CustomQuestRecordsTest, InstanceRoundTrip) {
  LogCapture log;
  ExpectRoundTrip(FullInstance());

  // Text values that read as numbers, booleans or nothing come back as such.
  CustomQuestInstance texts = FullInstance();
  // Starts from an empty map so that a, b and c are the only entries compared.
  texts.data = SlimMap{};
  texts.data->Set(u"a", u"5");
  texts.data->Set(u"b", u"true");
  texts.data->Set(u"c", u"null");
  CustomQuestInstance textsBack = texts;
  textsBack.data = SlimMap{};
  textsBack.data->Set(u"a", 5);
  textsBack.data->Set(u"b", true);
  textsBack.data->Set(u"c", nullptr);
  ExpectRoundTrip(texts, textsBack, false);  // "true" is written again as "True"

  // A quiet instance writes none of the optional keys; unset texts and data come back empty.
  CustomQuestInstance quiet;
  quiet.customQuestId = u"q";
  const std::u16string text = quiet.ToString();
  for (const char16_t* key : {u"progress:", u"started:", u"actions:", u"seen:", u"completed:", u"title:"}) {
    EXPECT_EQ(text.find(key), std::u16string::npos) << engine::Utf16ToUtf8(key);
  }
  CustomQuestInstance quietBack = quiet;
  quietBack.status = u"";
  quietBack.data = SlimMap{};
  ExpectRoundTrip(quiet, quietBack);

  // An id missing from the text reads as 0, but an instance built in code starts at -1.
  EXPECT_EQ(CustomQuestInstance::FromString(u"{customQuestId:q}").instanceId, 0);
  EXPECT_EQ(CustomQuestInstance{}.instanceId, -1);
}

TEST(CustomQuestRecordsTest, InstanceDataListsBecomeScriptArraysAtEveryDepth) {
  LogCapture log;
  CustomQuestInstance i = CustomQuestInstance::FromString(
      u"{customQuestId:q,data:{top:[1,two,true,null,[3,[4]],{k:v}],inner:{deeper:{names:[a,b]}},n:5}}");
  ASSERT_TRUE(i.data.has_value());
  const SlimValue* top = i.data->Find(u"top");
  ASSERT_TRUE(top && top->IsScriptArray());
  // This refers to the array held inside i.data, so the edits made through it further down end up
  // in what i.ToString() writes.
  Runeweave::RuneweaveArray& array = top->AsScriptArray();
  EXPECT_EQ(array.Name(), u"top");
  // Stops the test if the length is wrong, since the checks below index up to 5.
  ASSERT_EQ(array.Length(), 6);
  EXPECT_EQ(array.At(0).AsInt(), 1);
  EXPECT_EQ(array.At(1).AsString(), u"two");
  EXPECT_TRUE(array.At(2).AsBool());
  EXPECT_TRUE(array.At(3).IsNull());
  const auto* inList = array.At(4).ObjectOrNull<Runeweave::RuneweaveArray>();
  ASSERT_NE(inList, nullptr);
  EXPECT_EQ(inList->Length(), 2);
  ASSERT_TRUE(array.At(5).IsHost());  // a map in a list: held and printed by scripts
  EXPECT_EQ(array.At(5).AsHost()->ToString(), u"{k:v}");
  const SlimValue* names = i.data->Find(u"inner")->AsMap().Find(u"deeper")->AsMap().Find(u"names");
  ASSERT_TRUE(names && names->IsScriptArray());
  EXPECT_EQ(names->AsScriptArray().Name(), u"names");
  EXPECT_EQ(i.data->Find(u"n")->AsInt(), 5);

  // What a script does to the arrays is what the record writes; maps in lists come back as maps.
  array.Add(Runeweave::Value(u"added"));
  names->AsScriptArray().RemoveAt(0);
  const CustomQuestInstance back = CustomQuestInstance::FromString(i.ToString());
  // Plain turns script arrays back into lists for printing. The boolean read from "true" prints as
  // "True", and "added" stands last because Add appends.
  EXPECT_EQ(back.data->Find(u"top")->Plain().ToString(), u"[1,two,True,null,[3,[4]],{k:v},added]");
  EXPECT_EQ(back.data->Find(u"inner")->Plain().ToString(), u"{deeper:{names:[b]}}");
  EXPECT_TRUE(log.errors.empty());

  // A script array that holds itself is written once, with nothing where it recurs.
  array.Clear();
  // The array now holds 1 and then itself, so it is written as [1,null] and one error is logged.
  array.Add(1);
  array.Add(top->ToScriptValue());
  const CustomQuestInstance cut = CustomQuestInstance::FromString(i.ToString());
  EXPECT_EQ(cut.data->Find(u"top")->Plain().ToString(), u"[1,null]");
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("holds itself"), std::string::npos);

  // Arrays nested past what the record text reads back are cut, so the record still reads.
  auto deepest = Runeweave::MakeRef<Runeweave::RuneweaveArray>();
  Runeweave::Value nest(deepest);
  // Each turn wraps the value in one more array, so together with the innermost one there are
  // MAX_NESTING + 1 levels, one past the limit.
  for (int level = 0; level < SlimJson::MAX_NESTING; ++level) {
    nest =
        Runeweave::Value(Runeweave::MakeRef<Runeweave::RuneweaveArray>(std::vector<Runeweave::Value>{nest}));
  }
  // This replaces the value that top and array were taken from, so neither is used after this
  // line.
  i.data->Set(u"top", SlimValue::FromScriptValue(nest));
  CustomQuestInstance deep;
  EXPECT_NO_THROW(deep = CustomQuestInstance::FromString(i.ToString()));
  EXPECT_TRUE(deep.data->Find(u"top")->IsScriptArray());
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST(CustomQuestRecordsTest, ScriptSetTextsCannotBreakTheRecord) {
  LogCapture log;
  CustomQuestInstance i;
  i.customQuestId = u"q";
  // The setters drop quotes, colons, braces and brackets but keep commas and spaces: "status:[x]"
  // becomes "statusx", while "Caught, so far" is unchanged.
  i.SetTitle(u"Fish: \"big\" {ones}");
  i.SetStatus(u"status:[x]");
  i.SetProgressTitle(u"Caught, so far");
  EXPECT_EQ(i.title, u"Fish big ones");
  EXPECT_EQ(i.status, u"statusx");
  EXPECT_EQ(i.progressTitle, u"Caught, so far");
  const CustomQuestInstance back = CustomQuestInstance::FromString(i.ToString());
  EXPECT_EQ(back.title, i.title);
  EXPECT_EQ(back.status, i.status);
  EXPECT_EQ(back.progressTitle, i.progressTitle);
}

TEST(CustomQuestRecordsTest, InstanceTitleIconAndBasicComeFromTheDefinition) {
  auto def = std::make_shared<CustomQuest>();
  def->title = u"Definition title";
  def->icon = u"Icons/rod";
  def->showProgress = false;
  CustomQuestInstance i;
  // With neither a title of its own nor a definition there is nothing to return, so Title throws.
  // Once def is set it falls back to the definition, and a title of its own wins over that.
  EXPECT_THROW((void)i.Title(), engine::NullReferenceError);
  i.def = CustomQuestInstance::Definition(def);
  EXPECT_EQ(i.Title(), u"Definition title");
  EXPECT_EQ(i.Icon(), u"Icons/rod");
  EXPECT_FALSE(i.IsBasic());
  i.title = u"Own";
  EXPECT_EQ(i.Title(), u"Own");
}

TEST(CustomQuestRecordsTest, WeeklyQuestRoundTrip) {
  LogCapture log;
  ExpectRoundTrip(WeeklyQuest{WeeklyQuest::Type::ImproveTime, true, true, u"icy_ridge", 90});
  ExpectRoundTrip(WeeklyQuest{});
  const std::u16string text = WeeklyQuest{}.ToString();
  EXPECT_EQ(text.find(u"locId"), std::u16string::npos);
  EXPECT_EQ(text.find(u"goal"), std::u16string::npos);
  // Unlike locId and goal, which are left out when unset, hasSeen is written even when false.
  EXPECT_NE(text.find(u"hasSeen:False"), std::u16string::npos);
}

}  // namespace
}  // namespace glyphrun::Data
