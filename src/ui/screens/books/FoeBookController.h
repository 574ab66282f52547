// The foe book's model: its chapters and pages, the foes unlocked by the sight stone and those
// not yet turned to, the cover's totals, the "foe_book" section of the progress data, and the
// rule that makes the book craftable (the quest "craft_foe_book").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"

namespace glyphrun {

class FoeBookChapter;
class FoeBookPage;

class FoeBookController : public engine::Component, public engine::Singleton<FoeBookController> {
 public:
  std::vector<engine::Handle<FoeBookChapter>> chapters;
  std::vector<engine::Handle<FoeBookPage>> allPages;
  std::vector<std::u16string> unlockedIds;
  std::vector<std::u16string> newIds;
  int32_t totalContentAmount = -1;
  int32_t totalPageCount = -1;

  [[nodiscard]] static FoeBookController* singleton() { return instance(); }

  // The chapters and their starting pages are set up on the first frame.
  void Start() override;
  void SetUp();

  [[nodiscard]] bool HasUnlocked(std::u16string_view id) const;
  [[nodiscard]] bool IsNew(std::u16string_view id) const;
  void MarkAsSeen(std::u16string_view id);
  void AddUnlock(std::u16string_view id);
  [[nodiscard]] int32_t GetTotalUnlocked() const;
  [[nodiscard]] int32_t GetTotalContentAmount();
  [[nodiscard]] int32_t GetPageCount();
  // P / 2 + 3: the cover, the index, the spreads of pages and the back cover.
  [[nodiscard]] int32_t GetBookPageIndexCount() { return GetPageCount() / 2 + 3; }
  [[nodiscard]] FoeBookPage* GetLeftPageForIndex(int32_t contentIndex) const;
  [[nodiscard]] FoeBookPage* GetRightPageForIndex(int32_t contentIndex) const;
  [[nodiscard]] int32_t GetNewForChapter(const FoeBookChapter& chapter) const;
  // Indexed by printed page: the four pages of the cover and the index first, all false.
  [[nodiscard]] std::vector<bool> GetPageNumbersWithNewContent() const;
  [[nodiscard]] const std::vector<engine::Handle<FoeBookChapter>>& GetChapters() const { return chapters; }
  // The third parchment, or the stars of the first three locations with no chest held.
  void CheckUnlockConditions();

  [[nodiscard]] std::u16string Serialize() const;
  // A missing section clears both lists; "new" is read only from saves of 3.67.3 on.
  void Parse(const std::optional<std::u16string>& text);
  void ClearProgress();

 private:
  // The location rule: the zida rader for "rocky_plateau", else the quest's availability.
  [[nodiscard]] static bool IsLocationUnlocked(std::u16string_view id);
  [[nodiscard]] FoeBookPage* PageAt(size_t index) const;
  bool setUp_ = false;
};

}  // namespace glyphrun
