// The variables of one executable's top level, one function call or one loop iteration: an
// object whose lookups chain to its parent. The machine pools them.
#pragma once

#include <string>

#include "script/types/RuneweaveObject.h"

namespace Runeweave::Runtime {

class Scope final : public RuneweaveObject {
 public:
  Scope() = default;
  explicit Scope(Ref<RuneweaveObject> owner) : RuneweaveObject(std::move(owner)) {}
  Scope(std::u16string name, Ref<RuneweaveObject> owner)
      : RuneweaveObject(std::move(name), std::move(owner)) {}

  Scope& Init() {
    RuneweaveObject::Init();
    return *this;
  }
  Scope& Init(Ref<RuneweaveObject> parent) {
    RuneweaveObject::Init(std::move(parent));
    return *this;
  }
  Scope& InitNumbered(Ref<RuneweaveObject> parent, std::int32_t number) {
    RuneweaveObject::InitNumbered(std::move(parent), number);
    return *this;
  }
  Scope& Init(std::u16string name, Ref<RuneweaveObject> parent) {
    RuneweaveObject::Init(std::move(name), std::move(parent));
    return *this;
  }

  [[nodiscard]] static std::u16string_view StaticTypeName() { return u"Scope"; }
  [[nodiscard]] std::u16string TypeName() const override { return std::u16string(StaticTypeName()); }
};

}  // namespace Runeweave::Runtime
