// Which resource a shop currency names: a `Data.Resource` name in any letter case.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/records/Resource.h"

namespace glyphrun::ShopCurrencies {

// The resource of that name, or none.
[[nodiscard]] std::optional<Data::Resource> ResourceNamed(std::u16string_view name);

}  // namespace glyphrun::ShopCurrencies
