// The language's list value: an ordered, growable sequence of values that is also an object,
// so its script methods (Add, Count, Sort, ...) are members of it. They are declared on first
// use, so an array that only holds values costs one object. Changing the elements invalidates
// enumerations in progress.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/types/RuneweaveObject.h"

namespace Runeweave {

class RuneweaveArray : public RuneweaveObject {
 public:
  RuneweaveArray();
  RuneweaveArray(std::u16string name, Ref<RuneweaveObject> parent);
  explicit RuneweaveArray(std::size_t capacity);
  explicit RuneweaveArray(std::vector<Value> collection);

  [[nodiscard]] static std::u16string_view StaticTypeName() { return u"RuneweaveArray"; }
  [[nodiscard]] std::u16string TypeName() const override { return std::u16string(StaticTypeName()); }

  [[nodiscard]] std::int32_t Length() const { return static_cast<std::int32_t>(array_.size()); }
  [[nodiscard]] const std::vector<Value>& Items() const { return array_; }
  [[nodiscard]] const std::vector<Value>* Elements() const override { return &array_; }

  // Growth past RunLimits::MAX_ARRAY_LENGTH throws RunLimitError. Index errors throw
  // engine::ArgumentOutOfRangeError, as the indexer's do.
  void Add(Value value);
  // Enumerates the source: adding an array to itself fails after its first element.
  void AddRange(const RuneweaveArray& collection);
  void AddRange(const std::vector<Value>& collection);
  // The index may equal the length here.
  void Insert(std::int32_t index, Value value);
  // Removes the first equal element.
  bool Remove(const Value& value);
  void RemoveAt(std::int32_t index);
  void Clear();
  // The indexer: an index outside 0..Length-1 throws engine::ArgumentOutOfRangeError.
  [[nodiscard]] const Value& At(std::int32_t index) const;
  void Set(std::int32_t index, Value value);
  // Sorted by the text forms of the elements (the root locale's collation), null elements last.
  void Sort();
  // "[" and every element's text form, no separators, "]".
  [[nodiscard]] std::u16string SerializeSJSON() const;

  // Changes with every change of the elements; an enumeration compares it at each step.
  [[nodiscard]] std::uint32_t Version() const { return version_; }
  // "Collection was modified; enumeration operation may not execute."
  [[noreturn]] static void ThrowModified();

 protected:
  bool DeclareLazyMember(const Atom* id) override;
  void DeclareLazyMembers() override;
  void LinkSelf() override;
  void TraverseMore(Visitor& visitor) const override;
  void ClearMore() override;

 private:
  void InitArray(std::u16string name);
  void DeclareMethod(int method);
  void Changed() { ++version_; }

  std::vector<Value> array_;
  std::uint32_t version_ = 0;
  std::uint32_t declaredMethods_ = 0;  // one bit per script method
};

}  // namespace Runeweave
