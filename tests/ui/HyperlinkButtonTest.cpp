// The link button hands the application only web addresses and files in the data folder.
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Text.h"
#include "ui/HyperlinkButton.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// Hands addresses to HyperlinkButton and compares what reaches the application with what should.
// Open and IsOpenable are asked about the same strings, so the two must agree; the application's
// list of opened links is static and is reset before each test.
class LinkTest : public UiTest {};

TEST_F(LinkTest, OnlyWebAddressesAndFilesInTheDataFolderAreOpened) {
  engine::Application::Reset();
  const std::string data = engine::DataFolder::Path().string();
  // A file link passes only when its path ends up inside the data folder: ".." is refused both
  // plain and written as %2e%2e, and the host may be empty or localhost.
  const struct {
    std::string url;
    bool opened;
  } cases[] = {
      {"http://example.invalid/events", true},
      {"HTTPS://example.invalid/a?b=c", true},
      {"file://" + data + "/Runeweave/notes.txt", true},
      {"file://localhost" + data + "/Runeweave/notes.txt", true},
      {"file://" + data + "/../outside.txt", false},
      {"file://" + data + "/%2e%2e/outside.txt", false},
      {"file:///etc/passwd", false},
      {"file://otherhost/tmp/x", false},
      {"ftp://example.invalid/", false},
      {"javascript:alert(1)", false},
      {"-h", false},
      {"http://example.invalid/\nsecond line", false},
      {"xdg-open http://x", false},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    HyperlinkButton::Open(engine::Utf8ToUtf16(c.url));
    // The link is passed on unchanged, so "HTTPS" keeps its capitals.
    if (c.opened) expected.push_back(c.url);
    EXPECT_EQ(HyperlinkButton::IsOpenable(engine::Utf8ToUtf16(c.url)), c.opened) << c.url;
  }
  EXPECT_EQ(engine::Application::openedUrls(), expected);
  // 13 cases less 4 opened. Asking IsOpenable logs nothing, or there would be more.
  EXPECT_EQ(errors.size(), 9u) << "each refused link is logged";
}

TEST_F(LinkTest, AButtonWithoutAnAddressOpensNothingAndSizesToItsCaption) {
  engine::Application::Reset();
  auto* link = FromTemplate<HyperlinkButton>("UI/Widgets/Link");
  link->FireOnPressed();
  EXPECT_TRUE(engine::Application::openedUrls().empty());
  link->SetText(u"Read more", true);
  // "Read more" has 9 characters, plus 2 makes 11; the label sits at the middle column, 11 / 2 =
  // 5.
  EXPECT_EQ(link->Width, 11);
  EXPECT_EQ(link->label.PositionX, 5);
  link->url = u"https://example.invalid/news";
  link->FireOnPressed();
  EXPECT_EQ(engine::Application::openedUrls(), (std::vector<std::string>{"https://example.invalid/news"}));
}

}  // namespace
}  // namespace glyphrun::uitest
