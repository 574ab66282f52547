// Which limited-time bundle each shop runs (one super, one beginner), which are finished, the
// ant counter of the ghost-slayer scene, and the "bundles" record inside the shop progress.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "shop/ShopData.h"

namespace glyphrun {

class LimitedTimeBundlesController {
 public:
  using Bundle = std::shared_ptr<ShopData::LimitedTimeBundle>;
  static constexpr int64_t TIME_1_HOUR_IN_SECONDS = 3600;
  static constexpr int64_t TIME_48_HOURS_IN_SECONDS = 172800;

  // Made on first use; lives as long as the program (tests assign a fresh one).
  [[nodiscard]] static LimitedTimeBundlesController& singleton();

  LimitedTimeBundlesController();
  LimitedTimeBundlesController(const LimitedTimeBundlesController&) = delete;
  LimitedTimeBundlesController& operator=(const LimitedTimeBundlesController&) = delete;
  LimitedTimeBundlesController& operator=(LimitedTimeBundlesController&& other) noexcept;

  std::map<std::u16string, std::vector<Bundle>, std::less<>> allShopBundles;
  std::map<std::u16string, Bundle, std::less<>> activeSuperBundles;
  std::map<std::u16string, Bundle, std::less<>> activeBeginnerBundles;
  std::vector<std::u16string> completedBundles;
  // One flag for every shop; true when made and never saved.
  bool canUnlockNextSuperBundle = true;
  int32_t purchaseCount = 0;
  int32_t antsKilled = 0;

  void RegisterShopBundle(const Bundle& bundle);
  [[nodiscard]] Bundle GetActiveSuperBundle(std::u16string_view shopId);
  [[nodiscard]] Bundle GetActiveBeginnerBundle(std::u16string_view shopId);
  [[nodiscard]] Bundle GetPotentialActiveBundle(std::u16string_view shopId);
  [[nodiscard]] Bundle GetPotentialBeginnerBundle(std::u16string_view shopId);
  [[nodiscard]] bool DoesShopContainBundle(std::u16string_view shopId, std::u16string_view bundleId) const;
  [[nodiscard]] Bundle GetSpecificBundle(std::u16string_view shopId, std::u16string_view bundleId) const;
  void Complete(std::u16string_view shopId, std::u16string_view bundleId);
  [[nodiscard]] bool HasCompletedBundle(std::u16string_view bundleId) const;
  void PatchReplaceCompletedBundle(std::u16string_view prevBundleId, std::u16string_view newBundleId);
  void ResetEventBundles(std::u16string_view shopId);
  [[nodiscard]] int32_t GetSequenceNumber(const ShopData::LimitedTimeBundle& bundle) const;
  [[nodiscard]] int32_t GetTotalSequenceCount(const ShopData::LimitedTimeBundle& bundle) const;
  [[nodiscard]] static bool ArePartOfTheSameSequence(const ShopData::LimitedTimeBundle& a,
                                                     const ShopData::LimitedTimeBundle& b);

  [[nodiscard]] std::optional<std::u16string> Serialize() const;
  void Parse(const std::optional<std::u16string>& text);
  // Also puts every registered bundle back to its file's values (start, purchases, seen
  // flags), so no slot inherits another's.
  void ClearProgress();

 private:
  void UpdateActiveSuperBundles(std::u16string_view shopId);
  void UpdateActiveBeginnerBundles(std::u16string_view shopId);
  [[nodiscard]] Bundle Candidate(std::u16string_view shopId, bool beginner);
  engine::ScopedSubscription antSubscription_;
};

}  // namespace glyphrun
