// Moving a save through the service: the upload's fields and "valid", the slot id and name a
// store text stands for, the exchange code's rules, the retrieval, and the five-finger upload.
#include <gtest/gtest.h>

#include <string>

#include "actors/ActorRun.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "foundation/ActionMessageLine.h"
#include "foundation/Features.h"
#include "foundation/HeroSettings.h"
#include "foundation/Utils.h"
#include "game/GameStateId.h"
#include "services/ServicesFixture.h"
#include "services/web/RemoteSaveDataController.h"
#include "services/web/WebIdentity.h"
#include "support/StandInReplies.h"

namespace glyphrun::uitest {
namespace {

using testing_support::ScriptedReply;

// Gives each test a controller with a known salt and a fixed device id, so that the signed form
// can be predicted field by field. The uploads and retrievals are static calls, yet the salt set
// on this instance ends up in their signature, so the controller has to exist before a test sends
// anything.
class SaveTransferTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    controller = Make<RemoteSaveDataController>("Saves");
    controller->inputSalt = u"brine";
    WebIdentity::deviceId = [] { return std::u16string(u"device-7"); };
  }
  void TearDown() override {
    // Tests replace these hooks with lambdas, and the five-finger test captures its own locals by
    // reference. Those locals are gone by the time TearDown runs, so the hooks and the running
    // state are dropped before the base fixture takes the services down.
    WebIdentity::Reset();
    HeroSettings::name = std::u16string(HeroSettings::DEFAULT_NAME);
    ActorRun::Running().state = nullptr;
    ServicesTest::TearDown();
  }
  // The upload's answer.
  std::pair<bool, std::u16string> Upload(const std::u16string& store) {
    // Stays empty until the callback runs, which is what the wait looks for. If the callback never
    // comes, the pair {false, "no answer"} is returned, a text none of the expectations use, so a
    // lost reply can't pass for a failure the service reported.
    std::optional<std::pair<bool, std::u16string>> result;
    RemoteSaveDataController::SaveData(store, [&](bool ok, const std::u16string& text) { result.emplace(ok, text); });
    EXPECT_TRUE(FramesUntil([&] { return result.has_value(); }));
    return result.value_or(std::pair<bool, std::u16string>{false, u"no answer"});
  }

  RemoteSaveDataController* controller = nullptr;
};

TEST_F(SaveTransferTest, TheUploadSendsItsFieldsInOrderSignedWithTheSalt) {
  HeroSettings::name = u"Ada";
  // With a slot id and a name of its own, neither field has to be taken from the store text.
  WebIdentity::saveFileId = [] { return std::optional<std::u16string>(u"QWERTY"); };
  server->Script("/cs/save.php", ScriptedReply{200, testing_support::SaveReply(u"K7"), 0});
  EXPECT_EQ(Upload(u"{STRING_KEYS:x}"), (std::pair<bool, std::u16string>{true, u"K7"}));
  const auto r = server->RequestsFor("/cs/save.php").at(0);
  // The comparison is between vectors, so a changed order fails as well as a changed value.
  // "valid" is the MD5 of name, slot id and salt joined without separators: "Ada" + "QWERTY" +
  // "brine".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"sd", "{STRING_KEYS:x}"}, {"v", "4.33.0"}, {"name", "Ada"}, {"save_id", "QWERTY"}, {"device", "device-7"},
      {"valid", engine::Utf16ToUtf8(Utils::MD5(u"AdaQWERTYbrine"))}};
  EXPECT_EQ(r.FormFields(), expected) << "cached form: no \"t\"";
  // Ties the literal "4.33.0" above to the program's version: when the version moves on, the
  // expected field must be changed with it.
  EXPECT_EQ(engine::Utf8ToUtf16(expected[1].second), Features::VERSION.ToString());
}

TEST_F(SaveTransferTest, WithoutASlotOrANameTheStoreTextSpeaksForThem) {
  using C = RemoteSaveDataController;
  EXPECT_EQ(C::SaveIdFor(std::nullopt, u"{a:1}"), u"?????1");
  // The marker is at index 0 here, and that position is treated like no match at all, so the
  // fallback comes back although six letters follow it.
  EXPECT_EQ(C::SaveIdFor(std::nullopt, u"uId:ABCDEF,x"), u"?????1") << "at the very start it does not count";
  EXPECT_EQ(C::SaveIdFor(std::nullopt, u"{x,uId:ABCDEFGH}"), u"ABCDEF");
  EXPECT_EQ(C::SaveIdFor(std::nullopt, u"{x,uId:AB"), u"AB") << "fewer than six: what there is";
  EXPECT_EQ(C::SaveIdFor(u"MINE12", u"{x,uId:ABCDEF}"), u"MINE12");
  EXPECT_EQ(C::NameFor(u"simple one", u"{a,player_name:Brann,b:2}"), u"Brann");
  // The cut is made at the comma alone, so in a last field the closing brace becomes part of the
  // name.
  EXPECT_EQ(C::NameFor(u"simple one", u"{a,player_name:Brann}"), u"Brann}") << "no comma: to the end";
  EXPECT_EQ(C::NameFor(u"simple one", u"{a:1}"), u"simple one");
  EXPECT_EQ(C::NameFor(u"Ada", u"{a,player_name:Brann,}"), u"Ada");
}

// Success needs both a good status and a code that isn't empty. The failure text tells the two
// cases apart: a 200 without a code gives the prefix plus the raw reply, an error status gives an
// empty text.
TEST_F(SaveTransferTest, AnUploadFailsWithoutACodeEvenAfterASupportUpload) {
  server->Script("/cs/save.php", ScriptedReply{200, "{exchangeCode:\"\"}", 0});
  EXPECT_EQ(Upload(u"{s}"), (std::pair<bool, std::u16string>{false, u"Failed to upload save. {exchangeCode:\"\"}"}));
  // The flag affects neither the result nor the need for a code; with it set, the message line
  // still ends up reading "Uploaded!" after the failed upload below.
  controller->hasCheatSaved = true;
  EXPECT_FALSE(Upload(u"{s}").first) << "an empty code is no success after a support upload either";
  EXPECT_EQ(ActionMessageLine::lastMessage, u"Uploaded!");
  // The body holds a usable code, K, but the status of 500 decides and the code is ignored.
  server->Script("/cs/save.php", ScriptedReply{500, "{exchangeCode:K}", 0});
  EXPECT_EQ(Upload(u"{s}"), (std::pair<bool, std::u16string>{false, u""}));
}

// The code is form-encoded only on its way into the query: "A B&C" travels as "A+B%26C", and the
// callback gets the plain text back. On a 404 the server's "gone" is replaced by a fixed message,
// and the token still comes along.
TEST_F(SaveTransferTest, ARetrievalAsksByTheEncodedCodeAndAFailureKeepsTheToken) {
  server->Script("/cs/retrieve.php", ScriptedReply{200, "{STRING_KEYS:y}", 0});
  std::optional<std::pair<std::u16string, std::u16string>> got;
  RemoteSaveDataController::RetrieveData(u"A B&C", [&](const std::u16string& response, const std::u16string& token) {
    got.emplace(response, token);
  });
  ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
  EXPECT_EQ(*got, (std::pair<std::u16string, std::u16string>{u"{STRING_KEYS:y}", u"A B&C"}));
  EXPECT_EQ(server->RequestsFor("/cs/retrieve.php").at(0).query, "token=A+B%26C");
  server->Script("/cs/retrieve.php", ScriptedReply{404, "gone", 0});
  // Without this the next wait would be satisfied at once by the first retrieval's answer.
  got.reset();
  RemoteSaveDataController::RetrieveData(u"K7", [&](const std::u16string& response, const std::u16string& token) {
    got.emplace(response, token);
  });
  ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
  EXPECT_EQ(*got, (std::pair<std::u16string, std::u16string>{u"Problem fetching save.", u"K7"}));
}

// The refusals come first because one successful upload sets hasCheatSaved and ends the matter for
// the run. The state and the store text are locals read through the hooks, so the test changes
// them between gestures without setting the hooks again.
TEST_F(SaveTransferTest, FiveFingersAtStartUpSendTheCloudStoreOncePerRun) {
  server->Script("/cs/save.php", ScriptedReply{200, testing_support::SaveReply(u"SUP"), 0});
  GameStateId state = GameStateId::MainMenu;
  ActorRun::Running().state = [&state] { return state; };
  std::u16string cloud = u"{cloud store}";
  WebIdentity::cloudStoreText = [&cloud] { return cloud; };
  // One whole gesture with n fingers. The condition never comes true, so the wait simply runs
  // frames for 0.2 seconds while the fingers are down. Ending the touches and beginning two more
  // frames keeps them from being counted in the next gesture.
  const auto touches = [this](int n) {
    engine::Input::BeginFrame();
    for (int i = 0; i < n; ++i) engine::Input::TouchEvent(i, engine::TouchPhase::Began, {10.0f * i, 10.0f});
    FramesUntil([] { return false; }, 0.2);
    for (int i = 0; i < n; ++i) engine::Input::TouchEvent(i, engine::TouchPhase::Ended, {10.0f * i, 10.0f});
    engine::Input::BeginFrame();
    engine::Input::BeginFrame();
  };
  touches(4);
  EXPECT_TRUE(server->RequestsFor("/cs/save.php").empty()) << "four touches";
  // Any state other than MainMenu would do, so the next enum value is taken.
  state = static_cast<GameStateId>(static_cast<int>(GameStateId::MainMenu) + 1);
  touches(5);
  EXPECT_TRUE(server->RequestsFor("/cs/save.php").empty()) << "in play";
  state = GameStateId::MainMenu;
  // The attempt with an empty store doesn't use up the single upload: the same gesture sends as
  // soon as the store has text again.
  cloud.clear();
  touches(5);
  EXPECT_TRUE(server->RequestsFor("/cs/save.php").empty()) << "an empty cloud store";
  cloud = u"{cloud store}";
  touches(5);
  EXPECT_TRUE(controller->hasCheatSaved);
  EXPECT_EQ(server->RequestsFor("/cs/save.php").size(), 1u);
  EXPECT_EQ(server->RequestsFor("/cs/save.php").at(0).Field("sd"), "{cloud store}");
  // State, store and finger count are the same as for the gesture that worked, so only the earlier
  // upload can hold this one back and the count stays at 1.
  touches(5);
  EXPECT_EQ(server->RequestsFor("/cs/save.php").size(), 1u) << "once per run";
}

}  // namespace
}  // namespace glyphrun::uitest
