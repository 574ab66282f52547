// The outcome of one command or one reported error of a run. Commands queue results instead of
// acting; the game applies the list after the run. Results are pooled: a tic makes a handful.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Runeweave {

class RuneweaveResult {
 public:
  enum class Type : int32_t {
    Error = 0,
    Warning = 1,
    Print = 2,
    LiteralBool = 3,
    LiteralInt = 4,
    LiteralString = 5,
    Equip = 6,
    EquipLeft = 7,
    EquipRight = 8,
    EquipFaerie = 9,
    EquipLoadout = 10,
    ActivateAbility = 11,
    EnableGameElement = 12,
    DisableGameElement = 13,
    PlaySound = 14,
    Brew = 15,
  };

  // Dropping a Ptr recycles its result into the pool of the thread that drops it, so a list of
  // results goes back to the pool when it is cleared, and nothing can be recycled twice.
  struct Recycler {
    void operator()(RuneweaveResult* result) const;
  };
  using Ptr = std::unique_ptr<RuneweaveResult, Recycler>;

  // From the pool (not cleared again: it was cleared when recycled), else a new cleared one.
  [[nodiscard]] static Ptr NewResult();
  // Outside the pool: the machine reports errors of a run this way. It joins the pool when dropped.
  [[nodiscard]] static Ptr Make(Type type, std::optional<std::u16string> param = std::nullopt);
  // Clears the result and pools it; a result already recycled is left alone.
  static void Recycle(Ptr result);
  // Idle results in the calling thread's pool.
  [[nodiscard]] static size_t PoolSize();

  [[nodiscard]] Ptr Clone() const;
  // Type, param (two absent texts are equal, absent and empty differ), paramBool and paramInt.
  [[nodiscard]] bool Compare(const RuneweaveResult& other) const;
  // Equal counts and equal results pair by pair.
  [[nodiscard]] static bool CompareResults(const std::vector<Ptr>& listA, const std::vector<Ptr>& listB);
  // Clears the fields; isRecycled and the pool are not touched.
  void Reset();

  // "{type} {param}", else the paramInt when not 0, else "True" when paramBool, else nothing.
  [[nodiscard]] std::u16string ToString() const;
  // The member name; empty for a value outside the enumeration.
  [[nodiscard]] static std::u16string_view TypeName(Type type);

  Type type = Type::Error;
  std::optional<std::u16string> param;
  bool paramBool = false;
  int32_t paramInt = 0;
  bool isRecycled = false;

 private:
  RuneweaveResult() = default;
};

using RuneweaveResults = std::vector<RuneweaveResult::Ptr>;

}  // namespace Runeweave
