// Code redemption against a stand-in server on 127.0.0.1, the instruction words, the hidden
// words, and the typed unlock sequence.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Clipboard.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/HeroSettings.h"
#include "foundation/ServerConfig.h"
#include "foundation/Te.h"
#include "foundation/core/StringCipher.h"
#include "foundation/Features.h"
#include "game/GameConfig.h"
#include "items/InventoryResources.h"
#include "persistence/screens/CheatUnlockRuneweave.h"
#include "persistence/screens/CodeRedemptionScreen.h"
#include "services/CodeRedemptionServices.h"
#include "persistence/progress/XPController.h"
#include "support/LoopbackHttpServer.h"
#include "ScreensFixture.h"

namespace glyphrun::screentest {
namespace {

// Runs code redemption from the button press to its effects. An enciphered list of instruction
// words reaches the screen from a loopback server or the clipboard, and its words change the Xi
// amount, the level and the hero's name. Encipher plays the server's part, and StatusBecomes runs
// frames until an answer shows on the status line. The clipboard keeps its text between presses,
// so tests set or empty it before the next one. The last test feeds typed text to the screen's
// unlock sequence frame by frame.
class CodeRedemptionTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    config = engine::Templates::Instantiate("Config/GameConfig")->GetComponent<GameConfig>();
    services = Make<CodeRedemptionServices>("Services");
    xp = Make<XPController>("XP");
    screen = FromTemplate<CodeRedemptionScreen>("UI/CodeRedemptionScreen");
    Frame();
  }
  void TearDown() override {
    // The address is static state; without this a later test could send requests to a server that
    // has already stopped.
    ServerConfig::SetBaseAddress("");
    ScreensTest::TearDown();
  }
  // The instruction text as the server makes it for the user code.
  std::u16string Encipher(std::u16string_view plain, const std::u16string& code) const {
    // The key is joined from the salt, the user code and the version, so a text can be read only
    // with the same code that it was made for here.
    return StringCipher::Encrypt(plain, config->GetSalt() + code + Features::VERSION.ToString());
  }
  // Frames until the status line reads the text (the reply crosses a real socket).
  bool StatusBecomes(std::u16string_view tid) {
    const std::u16string wanted = Te::xt(tid);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (screen->redeemStatusLabel.Value() != wanted && std::chrono::steady_clock::now() < end) Frame();
    // The label is compared once more after the loop, so an answer that arrives in the last frame
    // before the time limit still counts.
    return screen->redeemStatusLabel.Value() == wanted;
  }
  int64_t Xi() { return InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi); }

  GameConfig* config = nullptr;
  CodeRedemptionServices* services = nullptr;
  XPController* xp = nullptr;
  CodeRedemptionScreen* screen = nullptr;
};

TEST_F(CodeRedemptionTest, AUserCodeIsSixDigitsOrCapitals) {
  // A single code could miss a wrong character by luck; 50 codes give 300 characters to check.
  for (int i = 0; i < 50; ++i) {
    const std::u16string code = CodeRedemptionScreen::GenerateNewUserCode();
    ASSERT_EQ(code.size(), 6u);
    for (const char16_t c : code) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'));
  }
}

TEST_F(CodeRedemptionTest, TheServersTextIsRedeemedOnceAndABadOneIsRefused) {
  testing_support::LoopbackHttpServer server(200);
  ServerConfig::SetBaseAddress(server.BaseAddress());
  screen->Show();
  // The code is read before the button is pressed: the server's text must be enciphered for it,
  // and a successful redemption deletes it.
  const std::u16string code = screen->GetUserCode();
  const std::u16string instructions = Encipher(u"ki,500,lvl,2", code);
  server.SetReply("/cs/redeem.php", engine::Utf16ToUtf8(instructions));
  // The level is noted beforehand, since "lvl,2" adds two levels to the current one and does not
  // set level 2.
  const int32_t level = xp->currentLevel;

  screen->HandleRedeemCodePressed();
  ASSERT_TRUE(StatusBecomes(CodeRedemptionScreen::LABEL_SUCCESS));
  EXPECT_EQ(Xi(), 500);
  EXPECT_EQ(xp->currentLevel, level + 2);
  EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey(CodeRedemptionScreen::TOKEN_PREFS_KEY))
      << "the used code is deleted";
  const auto requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().path, "/cs/redeem.php");
  const auto fields = requests.back().FormFields();
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].first, "t");
  EXPECT_EQ(fields[1], std::make_pair(std::string("code"), engine::Utf16ToUtf8(code)));

  // The same text again from the clipboard, the screen still open: shown, not applied.
  (void)engine::Clipboard::Set(instructions);
  // The label still shows the first success. Cleared, it can match again only if this press sets
  // it. The clipboard is handled within the press, so no frames are run here.
  screen->redeemStatusLabel.Clear();
  screen->HandleRedeemCodePressed();
  EXPECT_EQ(screen->redeemStatusLabel.Value(), Te::xt(CodeRedemptionScreen::LABEL_SUCCESS));
  EXPECT_EQ(Xi(), 500);

  (void)engine::Clipboard::Set(u"");
  server.SetReply("/cs/redeem.php", "not an enciphered text");
  screen->redeemStatusLabel.Clear();
  screen->HandleRedeemCodePressed();
  EXPECT_TRUE(StatusBecomes(CodeRedemptionScreen::LABEL_INVALID));
  EXPECT_EQ(Xi(), 500);
}

TEST_F(CodeRedemptionTest, InstructionWordsApplyInOrderAndAFaultKeepsWhatCameBefore) {
  // Words are applied one by one and nothing is rolled back. In "ki,7,ki,seven,ki,9" the 7 is
  // added, "seven" is no number and ends the import with false, and the 9 is never reached, so Xi
  // stays at 7. The rename loses its braces, colon and quotes and leaves Zen. An instruction that
  // merely does nothing does not count as a failure.
  struct Case {
    const char* name;
    std::u16string plain;
    bool ok;
    int64_t xi;
    std::u16string heroName;
  } cases[] = {
      {"an empty list counts as redeemed", u"", true, 0, u"simple one"},
      {"ki of 0 and of more than 100000 add nothing", u"ki,0,ki,100001", true, 0, u"simple one"},
      {"ki of 100000", u"ki,100000", true, 100000, u"simple one"},
      {"a rename is made record-safe", u"ren,\"Ze{n}:\"", true, 0, u"Zen"},
      {"a bad number stops, earlier effects stay", u"ki,7,ki,seven,ki,9", false, 7, u"simple one"},
      {"an instruction without its argument does nothing", u"ki", true, 0, u"simple one"},
      {"unknown words are skipped", u"zzz,ki,3", true, 3, u"simple one"},
  };
  for (const Case& c : cases) {
    // Xi and the hero's name outlive an import, so they are put back for each row; otherwise one
    // row's effects would show up in the next.
    InventoryResources::singleton().Clear();
    HeroSettings::name = u"simple one";
    const std::u16string code = CodeRedemptionScreen::GenerateNewUserCode();
    EXPECT_EQ(CodeRedemptionScreen::Import(code, Encipher(c.plain, code)), c.ok) << c.name;
    EXPECT_EQ(Xi(), c.xi) << c.name;
    EXPECT_EQ(HeroSettings::name, c.heroName) << c.name;
  }
  // A text that cannot be deciphered is answered with false and not with an exception.
  EXPECT_FALSE(CodeRedemptionScreen::Import(u"ABC123", u"not an enciphered text"));
}

TEST_F(CodeRedemptionTest, HiddenWordsMatchInAnyCaseButNotWithASpace) {
  (void)engine::Clipboard::Set(u"WEAVER");
  // Hidden words are handled on the spot, so the status is checked right after the press, without
  // running frames.
  screen->HandleRedeemCodePressed();
  EXPECT_EQ(screen->redeemStatusLabel.Value(), Te::xt(u"Automate"));
  (void)engine::Clipboard::Set(u"bazr");
  screen->HandleRedeemCodePressed();
  EXPECT_EQ(screen->redeemStatusLabel.Value(), u"Shops unlocked");
  EXPECT_EQ(Xi(), 100) << "the first edition's currency, when none is held";
  (void)engine::Clipboard::Set(u" bazr");
  screen->HandleRedeemCodePressed();
  EXPECT_EQ(screen->redeemStatusLabel.Value(), Te::xt(CodeRedemptionScreen::LABEL_INVALID))
      << "no server: the clipboard text is tried and is no instruction text";
}

TEST_F(CodeRedemptionTest, TheTypedSequenceCountsOnlyWhileTheScreenIsOpen) {
  CheatUnlockRuneweave* cheat = screen->cheatUnlockRuneweave.get();
  ASSERT_NE(cheat, nullptr);
  int raised = 0;
  // The event is counted and not just flagged, because one frame can complete the sequence more
  // than once.
  cheat->OnCheat.Subscribe([&] { ++raised; });
  // One call runs two frames: the first has a key going down together with the text, the second
  // releases it, so that the next call starts with a fresh press. The key is A whatever the text
  // says; the letters are taken from the text.
  const auto type = [&](std::u16string_view text) {
    engine::Input::BeginFrame();
    engine::Input::KeyEvent(engine::KeyCode::A, true);
    engine::Input::Text(text);
    Frame();
    engine::Input::BeginFrame();
    engine::Input::ReleaseAll();
    Frame();
  };
  type(u"inkrun");
  EXPECT_EQ(raised, 0) << "closed";
  screen->Show();
  type(u"inkruninkrun");
  EXPECT_EQ(raised, 2) << "typed twice in one frame";
  type(u"ink7RUN");
  EXPECT_EQ(raised, 3) << "a digit keeps the place, capitals are the second form";
  // The x drops the place reached by "ink", and the "run" after it does not begin the sequence, so
  // no part of it is left for the next step.
  type(u"inkxrun");
  EXPECT_EQ(raised, 3) << "a wrong letter restarts";
  // Half of the sequence is typed before the screen closes. If closing cleared the place, the
  // final "run" would complete nothing and the count would stay at 3.
  type(u"ink");
  screen->Hide();
  type(u"run");
  screen->Show();
  type(u"run");
  EXPECT_EQ(raised, 4) << "a partly typed sequence continues after a reopening";
}

}  // namespace
}  // namespace glyphrun::screentest
