// The result pool and the results' comparisons and text form.
#include "script/results/RuneweaveResult.h"

#include <array>

#include "engine/Text.h"

namespace Runeweave {

namespace {

// Idle results. Per thread: scripts run and results are applied on the main thread, and a
// thread of its own (a test, a tool) never shares a pool it does not lock.
std::vector<std::unique_ptr<RuneweaveResult>>& Pool() {
  thread_local std::vector<std::unique_ptr<RuneweaveResult>> pool;
  return pool;
}

// Read by the numeric value of Type, so the order must match the enumeration.
constexpr std::array<std::u16string_view, 16> TYPE_NAMES = {u"Error",
                                                            u"Warning",
                                                            u"Print",
                                                            u"LiteralBool",
                                                            u"LiteralInt",
                                                            u"LiteralString",
                                                            u"Equip",
                                                            u"EquipLeft",
                                                            u"EquipRight",
                                                            u"EquipFaerie",
                                                            u"EquipLoadout",
                                                            u"ActivateAbility",
                                                            u"EnableGameElement",
                                                            u"DisableGameElement",
                                                            u"PlaySound",
                                                            u"Brew"};

}  // namespace

// The deleter behind Ptr: a result that goes out of scope is wiped and kept for reuse instead of
// being freed. It joins the pool of the thread that drops it.
void RuneweaveResult::Recycler::operator()(RuneweaveResult* result) const {
  if (!result) return;
  // Owned again from here, so the result is freed if the pool cannot grow.
  std::unique_ptr<RuneweaveResult> owned(result);
  if (owned->isRecycled) return;  // cannot happen through Ptr; kept as the pool's own guard
  // Wiped on the way in, so NewResult can hand it out with default fields and its text is not held
  // while idle.
  owned->Reset();
  owned->isRecycled = true;
  Pool().push_back(std::move(owned));
}

// Reuses the most recently returned result and allocates when the pool is empty.
RuneweaveResult::Ptr RuneweaveResult::NewResult() {
  auto& pool = Pool();
  if (pool.empty()) return Ptr(new RuneweaveResult());
  // Released before the pop, which then removes an empty pointer and deletes nothing.
  RuneweaveResult* result = pool.back().release();
  pool.pop_back();
  result->isRecycled = false;
  return Ptr(result);
}

// Allocates without looking in the pool, yet the result ends up there when dropped, so the pool
// can grow through this path.
RuneweaveResult::Ptr RuneweaveResult::Make(Type type, std::optional<std::u16string> param) {
  Ptr result(new RuneweaveResult());
  result->type = type;
  result->param = std::move(param);
  return result;
}

void RuneweaveResult::Recycle(Ptr result) {
  // Runs the Recycler; a null pointer does nothing.
  result.reset();
}

size_t RuneweaveResult::PoolSize() {
  return Pool().size();
}

RuneweaveResult::Ptr RuneweaveResult::Clone() const {
  Ptr copy = NewResult();
  copy->type = type;
  copy->param = param;
  copy->paramBool = paramBool;
  copy->paramInt = paramInt;
  return copy;
}

bool RuneweaveResult::Compare(const RuneweaveResult& other) const {
  return type == other.type && param == other.param && paramBool == other.paramBool &&
         paramInt == other.paramInt;
}

// Order matters, and two null entries at the same place count as equal.
bool RuneweaveResult::CompareResults(const std::vector<Ptr>& listA, const std::vector<Ptr>& listB) {
  if (listA.size() != listB.size()) return false;
  for (size_t i = 0; i < listA.size(); ++i) {
    if (!listA[i] || !listB[i]) {
      // At least one is null here, so the pointers are equal just when both are.
      if (listA[i] != listB[i]) return false;
      continue;
    }
    if (!listA[i]->Compare(*listB[i])) return false;
  }
  return true;
}

void RuneweaveResult::Reset() {
  param.reset();
  type = Type::Error;
  paramBool = false;
  paramInt = 0;
}

std::u16string_view RuneweaveResult::TypeName(Type type) {
  // Unsigned, so a negative value becomes huge and fails the one bound test.
  const auto index = static_cast<uint32_t>(type);
  return index < TYPE_NAMES.size() ? TYPE_NAMES[index] : std::u16string_view();
}

std::u16string RuneweaveResult::ToString() const {
  std::u16string text(TypeName(type));
  // A value outside the enumeration prints as its number, as enumerations do.
  if (text.empty()) text = engine::Utf8ToUtf16(std::to_string(static_cast<int32_t>(type)));
  // Added even when no value follows, so a bare Equip prints with a trailing space.
  text += u' ';
  // The first value set wins: text, even when empty, then a nonzero number, then true. A
  // LiteralInt of 5 prints "LiteralInt 5", but 0 and false print no value.
  if (param) {
    text += *param;
  } else if (paramInt != 0) {
    text += engine::Utf8ToUtf16(std::to_string(paramInt));
  } else if (paramBool) {
    text += u"True";
  }
  return text;
}

}  // namespace Runeweave
