// The limited-time bundles: which are completed. No bundle data is shipped yet, so no bundle
// of a shop is found and resetting a shop's event bundles has nothing to remove.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shop/ShopData.h"

namespace glyphrun {

class LimitedTimeBundlesController {
 public:
  [[nodiscard]] static LimitedTimeBundlesController& singleton() {
    static LimitedTimeBundlesController controller;
    return controller;
  }

  std::vector<std::u16string> completedBundles;
  bool canUnlockNextSuperBundle = false;

  [[nodiscard]] bool HasCompletedBundle(std::u16string_view bundleId) const {
    return std::find(completedBundles.begin(), completedBundles.end(), bundleId) != completedBundles.end();
  }
  // In place, when present.
  void PatchReplaceCompletedBundle(std::u16string_view prevBundleId, std::u16string_view newBundleId) {
    const auto it = std::find(completedBundles.begin(), completedBundles.end(), prevBundleId);
    if (it != completedBundles.end()) *it = std::u16string(newBundleId);
  }
  [[nodiscard]] std::shared_ptr<ShopData::LimitedTimeBundle> GetSpecificBundle(
      std::u16string_view /*shopId*/, std::u16string_view /*bundleId*/) const {
    return nullptr;
  }
  void ResetEventBundles(std::u16string_view /*shopId*/) {}
  void Complete(std::u16string_view /*shopId*/, std::u16string_view bundleId) {
    if (!HasCompletedBundle(bundleId)) completedBundles.emplace_back(bundleId);
  }
};

}  // namespace glyphrun
