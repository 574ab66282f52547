// The event data: the request made at creation, the newer-and-signed rule, the stored copy
// used only when the service cannot be reached, and the record's text form.
#include <gtest/gtest.h>

#include <string>

#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "services/ServicesFixture.h"
#include "services/web/RemoteEventDataController.h"
#include "support/StandInReplies.h"

namespace glyphrun::uitest {
namespace {

using Data = RemoteEventDataController::RemoteData;
using testing_support::ScriptedReply;

// Runs the event data controller against a scripted server and the preference store, and checks
// which data end up in memory and which in storage. The signing salt is read from the same
// template the controller is made from, so the replies signed here match it. The request starts
// when the controller is created, so the reply, the stored copy and the server address must be in
// place before Load. Load then subscribes and runs frames until loading is over.
const std::string ASSETS = std::string(GLYPHRUN_TESTS_DIR) + "/../assets";

// The smallest useful record, without a checksum: one event, no generators and one base schedule,
// whose count is checked after loading. Signed adds the checksum.
std::u16string Record(std::u16string_view version) {
  return u"{version:" + std::u16string(version) + u",data:[{id:winter}],scheduleGenerators:[],baseSchedules:[{id:winter}]}";
}

class RemoteEventDataTest : public ServicesTest {
 protected:
  std::u16string Salt() const {
    return testing_support::TemplateSalt(ASSETS, "Services/RemoteEventDataController", u"outputSalt");
  }
  std::string Signed(std::u16string_view version) { return testing_support::SignedEventData(Record(version), Salt()); }
  // The shipped controller made, its request answered; what its subscribers were given.
  RemoteEventDataController* Load() {
    // Read just before the creation, because the request stamps itself with the clock at that
    // moment.
    createdTicks = engine::Clock::Get().UtcNow().Ticks();
    controller = FromTemplate<RemoteEventDataController>("Services/RemoteEventDataController");
    controller->OnLoadingComplete.Subscribe([this](const Data* data) {
      ++raised;
      // The data are copied so that a test can look at them after the callback; a null pointer
      // becomes an empty optional.
      received = data ? std::optional<Data>(*data) : std::nullopt;
    });
    EXPECT_TRUE(FramesUntil([this] { return !controller->isLoading; }));
    return controller;
  }
  static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }

  RemoteEventDataController* controller = nullptr;
  int64_t createdTicks = 0;
  int raised = 0;
  std::optional<Data> received;
};

TEST_F(RemoteEventDataTest, TheRequestAtCreationCarriesTheClockTheFormAndTheThreeHeaders) {
  server->Script("/cs/events.php", ScriptedReply{200, Signed(u"4.34.0"), 0});
  Load();
  const auto requests = server->RequestsFor("/cs/events.php");
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.QueryValue("cb"), std::to_string(createdTicks)) << "the UTC ticks of the request's start";
  // The form body holds a single field, while the clock value travels in the query.
  ASSERT_EQ(r.FormFields().size(), 1u);
  EXPECT_EQ(r.FormFields()[0].first, "t");
  EXPECT_EQ(r.Header("Cache-Control"), "no-cache, no-store, must-revalidate");
  EXPECT_EQ(r.Header("Pragma"), "no-cache");
  EXPECT_EQ(r.Header("Expires"), "0");
  EXPECT_EQ(raised, 1);
}

TEST_F(RemoteEventDataTest, OnlyNewerSignedDataIsTakenAndTheStoredCopyServesOnlyWhenTheServiceIsAway) {
  struct Case {
    const char* name;
    int status;             // 0: no server at all
    std::u16string version; // of the reply
    bool goodChecksum;
    std::u16string stored;  // version of a stored copy; empty: none
    bool taken;
    std::u16string takenVersion;
  };
  // Data must be newer than 4.33.0, so an equal version is ignored. Any reply with status 200,
  // even one that is old or badly signed, leaves the stored copy unread; the copy gets its turn
  // when the request fails or there is no server, and it must then be newer than 4.33.0 as well.
  const Case cases[] = {
      {"equal version ignored", 200, u"4.33.0", true, u"", false, u""},
      {"newer and signed taken", 200, u"4.34.0", true, u"", true, u"4.34.0"},
      {"bad checksum ignored beside a newer copy", 200, u"4.34.0", false, u"4.35.0", false, u""},
      {"older reply leaves the copy unread", 200, u"4.32.9", true, u"4.35.0", false, u""},
      {"unreachable: a newer copy serves", 500, u"", true, u"4.35.0", true, u"4.35.0"},
      {"unreachable: an older copy does not", 500, u"", true, u"4.33.0", false, u""},
      {"no server: a newer copy serves", 0, u"", true, u"4.36.1", true, u"4.36.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A reply that was taken is stored, so without this the next case would find the copy of the
    // one before.
    Prefs().DeleteAll();
    raised = 0;
    received.reset();
    // The stored copy has the same signed form as a reply, so both can be held to the same checks.
    if (!c.stored.empty()) Prefs().SetString(RemoteEventDataController::PLAYER_PREFS_KEY, engine::Utf8ToUtf16(Signed(c.stored)));
    const std::u16string before = Prefs().GetString(RemoteEventDataController::PLAYER_PREFS_KEY);
    std::string body = c.version.empty() ? "down" : Signed(c.version);
    // Nine is the length of "checksum:", so the first four characters of the value are
    // overwritten. The record itself stays intact and the signature alone is wrong.
    if (!c.goodChecksum) body.replace(body.find("checksum:") + 9, 4, "0000");
    server->Script("/cs/events.php", ScriptedReply{c.status ? c.status : 200, body, 0});
    // The address is taken away for the time of Load and put back right after it, so the next case
    // reaches the server again. The reply scripted above for this case is not fetched.
    if (c.status == 0) ServerConfig::SetBaseAddress("");
    Load();
    ServerConfig::SetBaseAddress(server->BaseAddress());
    // Without a server the answer comes inside the creation, before anyone could subscribe.
    EXPECT_EQ(raised, c.status ? 1 : 0);
    if (c.status) EXPECT_EQ(received.has_value(), c.taken);
    EXPECT_FALSE(controller->isLoading);
    ASSERT_EQ(controller->remoteData.has_value(), c.taken);
    if (c.taken) {
      EXPECT_EQ(controller->remoteData->version.ToString(), c.takenVersion);
      ASSERT_TRUE(controller->remoteData->baseSchedules.has_value());
      EXPECT_EQ(controller->remoteData->baseSchedules->size(), 1u);
    }
    const std::u16string after = Prefs().GetString(RemoteEventDataController::PLAYER_PREFS_KEY);
    if (c.taken && c.status == 200) {
      EXPECT_EQ(after, engine::Utf8ToUtf16(body)) << "the reply is kept as received";
    } else {
      EXPECT_EQ(after, before) << "the stored copy is untouched";
    }
    // The frame lets the destruction finish before the next case makes its own controller.
    engine::World::Get().Destroy(&controller->gameObject());
    Frame();
  }
  // A refused or failed load is an expected outcome, so none of the cases may log an error.
  EXPECT_TRUE(errors.empty());
}

TEST_F(RemoteEventDataTest, TheTextFormOmitsAnEmptyBonusListAndTheChecksumIgnoresTheValueItCarries) {
  Data data = Data::FromString(Record(u"4.34.0"));
  // The list now exists but is empty. It is left out of the text and so reads back as no list at
  // all.
  data.bonusCollect.emplace();
  const std::u16string text = data.ToString();
  EXPECT_FALSE(SlimJson::HasKey(text, u"bc"));
  EXPECT_TRUE(SlimJson::HasKey(text, u"checksum"));
  const Data read = Data::FromString(text);
  EXPECT_FALSE(read.bonusCollect.has_value());
  // The empty generator list, in contrast, is written and comes back as an existing empty list.
  EXPECT_FALSE(read.scheduleGenerators->size());
  // Writing the record again gives the same text, the checksum included, so a copy that was read
  // and written still matches its signature.
  EXPECT_EQ(read.ToString(), text);

  RemoteEventDataController signer;
  signer.outputSalt = u"pepper";
  Data a = data, b = data;
  // The two records differ only in the checksum they carry, one of them having none, so equal
  // results show that the field is left out of the sum.
  a.checksum = u"one";
  b.checksum.reset();
  EXPECT_EQ(signer.ComputeChecksum(a), signer.ComputeChecksum(b));
  EXPECT_EQ(signer.ComputeChecksum(a).size(), 32u);
  const std::u16string peppered = signer.ComputeChecksum(a);
  // Just the salt changes here, so a different result can come from nothing else.
  signer.outputSalt = u"salt";
  EXPECT_NE(signer.ComputeChecksum(a), peppered) << "the salt signs";
  // With one entry the list is written, the counterpart to the empty list above.
  Data withBonus = data;
  withBonus.bonusCollect = std::vector<std::u16string>{u"{id:b}"};
  EXPECT_TRUE(SlimJson::HasKey(withBonus.ToString(), u"bc"));
}

TEST_F(RemoteEventDataTest, TheDeveloperTestPassesOnTheDataInMemory) {
  RemoteEventDataController tester;
  tester.Test();
  // Success is reported as a warning. Comparing the whole list also rules out any other warning
  // along the way.
  EXPECT_EQ(warnings, std::vector<std::string>{"RemoteEventDataController: Test passed."});
}

}  // namespace
}  // namespace glyphrun::uitest
