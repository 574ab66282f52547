// The trait tags of an actor or a hit. A list that several holders may share: a bullet's hits
// carry the bullet's own list, so a tag added during one hit is seen by every later one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Errors.h"

namespace glyphrun {

class TagList {
 public:
  using Storage = std::vector<std::u16string>;

  TagList() = default;
  TagList(std::initializer_list<std::u16string> tags) : list_(std::make_shared<Storage>(tags)) {}
  TagList(Storage tags) : list_(std::make_shared<Storage>(std::move(tags))) {}  // NOLINT: reads as a list
  // Copies hold their own list; only Share gives two holders one list.
  TagList(const TagList& other) : list_(std::make_shared<Storage>(*other.list_)) {}
  TagList& operator=(const TagList& other) {
    if (this != &other) list_ = std::make_shared<Storage>(*other.list_);
    return *this;
  }
  TagList(TagList&&) noexcept = default;
  TagList& operator=(TagList&&) noexcept = default;
  // Assigning a plain list gives this holder a new list of its own.
  TagList& operator=(Storage tags) {
    list_ = std::make_shared<Storage>(std::move(tags));
    return *this;
  }
  TagList& operator=(std::initializer_list<std::u16string> tags) { return *this = Storage(tags); }

  // A holder of the same list: changes through either are seen by both.
  [[nodiscard]] static TagList Share(const TagList& other) {
    TagList shared;
    shared.list_ = other.list_;
    return shared;
  }
  [[nodiscard]] bool SharesWith(const TagList& other) const { return list_ == other.list_; }

  [[nodiscard]] Storage::const_iterator begin() const { return list_->begin(); }
  [[nodiscard]] Storage::const_iterator end() const { return list_->end(); }
  [[nodiscard]] std::size_t size() const { return list_->size(); }
  [[nodiscard]] bool empty() const { return list_->empty(); }
  [[nodiscard]] const std::u16string& operator[](std::size_t index) const {
    if (index >= list_->size()) throw engine::IndexOutOfRangeError();
    return (*list_)[index];
  }
  [[nodiscard]] bool Contains(std::u16string_view tag) const {
    return std::find(list_->begin(), list_->end(), tag) != list_->end();
  }
  [[nodiscard]] const Storage& items() const { return *list_; }

  void push_back(std::u16string tag) { list_->push_back(std::move(tag)); }
  void clear() { list_->clear(); }
  // The first entry of the tag; false when there is none.
  bool Remove(std::u16string_view tag) {
    auto it = std::find(list_->begin(), list_->end(), tag);
    if (it == list_->end()) return false;
    list_->erase(it);
    return true;
  }

 private:
  std::shared_ptr<Storage> list_ = std::make_shared<Storage>();
};

}  // namespace glyphrun
