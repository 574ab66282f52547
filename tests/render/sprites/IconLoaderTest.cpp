// The icon cache: one sprite per key, the variant keys, the swapped glyph and rarity looks,
// and missing or wrong templates that are never cached.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "engine/Assets.h"
#include "engine/Templates.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "render/RenderComponents.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPRainbow.h"
#include "render/sprites/AsciiSpritePPShiny.h"
#include "render/sprites/IconLoader.h"

namespace glyphrun {
namespace {

using Rarity = RarityType;

// Each test gets its own asset directory with one good icon and one template of the wrong type,
// and a loader that reads them through the real asset and template path. The tests compare
// pointers to tell a cached sprite from a new one.
class IconLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // Process id and counter together keep the directory unique, both between test processes
    // running at once and between tests in one process.
    dir_ = std::filesystem::temp_directory_path() /
           ("glyphrun-icons-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    Write("Icons/Sword.tmpl", "{type:AsciiSprite,source:Icons/SwordArt}");
    Write("Icons/SwordArt.txt", "o/\n|o");
    Write("Icons/NotASprite.tmpl", "{type:AsciiAnimation}");
    // The files are written before the root is set; one added later needs a rescan to be found.
    engine::Assets::SetRoots({dir_});
    engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
    RegisterRenderComponents();
    loader_ = engine::World::Get().CreateGameObject("Icons")->AddComponent<IconLoader>();
  }
  void TearDown() override {
    // The world goes first, so the loader and its sprites are gone before their files are.
    engine::World::Reset();
    std::error_code ec;
    // The overload with an error code reports failure without throwing, so a failed cleanup
    // doesn't fail the test.
    std::filesystem::remove_all(dir_, ec);
  }

  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = dir_ / path;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the next line reads it.
    std::ofstream(file) << text;
  }

  std::filesystem::path dir_;
  IconLoader* loader_ = nullptr;
};

TEST_F(IconLoaderTest, OneSharedLoadedSpritePerPath) {
  EXPECT_EQ(IconLoader::Singleton(), loader_);
  AsciiSprite* a = loader_->GetSharedIcon("Icons/Sword");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->loaded());
  // The change made through one pointer shows in the second request: callers share the sprite and
  // must not treat it as their own copy.
  a->colorOverride = ColorConstants::gold;
  AsciiSprite* b = loader_->GetSharedIcon("Icons/Sword");
  EXPECT_EQ(a, b);
  EXPECT_TRUE(ColorConstants::Equal(b->colorOverride, ColorConstants::gold));
}

TEST_F(IconLoaderTest, VariantKeys) {
  struct Case {
    Rarity rarity;
    bool shiny;
    std::optional<std::u16string> extra;
    std::u16string key;
  };
  // The key is the path, a colon and the two glyphs, then a colon and the rarity unless it is
  // Common, an S if shiny, and the extra text. Absent and empty extra text give the same key, and
  // extra text follows without a separator, as in "Transcendentset".
  const std::vector<Case> cases = {
      {Rarity::Rare, true, u"K", u"P:of:RareSK"},
      {Rarity::Common, false, std::nullopt, u"P:of"},
      {Rarity::Common, true, u"", u"P:ofS"},
      {Rarity::Transcendent, false, u"set", u"P:of:Transcendentset"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IconLoader::VariantKey("P", u'o', u'f', c.rarity, c.shiny, c.extra), c.key);
  }
}

TEST_F(IconLoaderTest, VariantSwapsTheGlyphAndTakesTheRarityLook) {
  AsciiSprite* plain = loader_->GetSharedIcon("Icons/Sword");
  // Every o of the art turns into f, in a sprite of its own; the plain icon must keep its page, as
  // other callers hold it.
  AsciiSprite* legendary =
      loader_->GetSharedIcon("Icons/Sword", u'o', u'f', Rarity::Legendary, false, std::nullopt);
  ASSERT_NE(legendary, nullptr);
  EXPECT_NE(legendary, plain);
  EXPECT_EQ(spritetest::PageRows(*legendary->GetCurrentPage()), (std::vector<std::string>{"f/", "|f"}));
  EXPECT_EQ(spritetest::PageRows(*plain->GetCurrentPage()), (std::vector<std::string>{"o/", "|o"}));
  EXPECT_TRUE(ColorConstants::Equal(legendary->colorOverride, ColorConstants::rarityLegendary));
  EXPECT_EQ(legendary->GetComponent<AsciiSpritePPRainbow>(), nullptr);
  EXPECT_EQ(loader_->GetSharedIcon("Icons/Sword", u'o', u'f', Rarity::Legendary, false, std::nullopt),
            legendary);

  // Transcendent shows through the rainbow component over plain white rather than a rarity colour,
  // and the shiny component comes from the separate flag.
  AsciiSprite* transcendent =
      loader_->GetSharedIcon("Icons/Sword", u'o', u'i', Rarity::Transcendent, true, std::nullopt);
  ASSERT_NE(transcendent, nullptr);
  EXPECT_NE(transcendent->GetComponent<AsciiSpritePPRainbow>(), nullptr);
  EXPECT_NE(transcendent->GetComponent<AsciiSpritePPShiny>(), nullptr);
  EXPECT_TRUE(ColorConstants::Equal(transcendent->colorOverride, ColorConstants::white));

  AsciiSprite* common =
      loader_->GetSharedIcon("Icons/Sword", u'o', u'a', Rarity::Common, false, std::nullopt);
  EXPECT_TRUE(ColorConstants::Equal(common->colorOverride, ColorConstants::white));
  EXPECT_EQ(common->GetComponent<AsciiSpritePPShiny>(), nullptr);
  // One plain icon and three variants; the repeated legendary request found its entry and added
  // none.
  EXPECT_EQ(loader_->icons.size(), 4u);
}

TEST_F(IconLoaderTest, MissingOrWrongTemplatesGiveNoneAndAreNeverCached) {
  // The second round is the real check: a cached failure would return null without logging again,
  // and the count would fall short.
  for (int attempt = 0; attempt < 2; ++attempt) {
    spritetest::LogCapture log;
    EXPECT_EQ(loader_->GetSharedIcon("Icons/Missing"), nullptr);
    EXPECT_EQ(loader_->GetSharedIcon("Icons/Missing", u'o', u'f', Rarity::Rare, false, std::nullopt),
              nullptr);
    int failures = 0;
    for (const std::string& e : log.Errors())
      failures += e.find("Failed to load prefab at path Icons/Missing") == 0;
    // The plain and the variant request each try to load the template, and both log the bare path
    // without the variant key.
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(loader_->GetSharedIcon("Icons/NotASprite"), nullptr);
    EXPECT_TRUE(log.Has("Icons/NotASprite is not an AsciiSprite"));
  }
  EXPECT_TRUE(loader_->icons.empty());

  // A template that appears later is found by the next request.
  Write("Icons/Missing.tmpl", "{type:AsciiSprite,source:Icons/SwordArt}");
  engine::Assets::Rescan();
  EXPECT_NE(loader_->GetSharedIcon("Icons/Missing"), nullptr);
}

}  // namespace
}  // namespace glyphrun
