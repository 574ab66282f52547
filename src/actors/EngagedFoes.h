// The foes a modifier has already handled: kept by handle, a foe leaves when it is cleaned up.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/Handle.h"

namespace glyphrun {

class Character;

class EngagedFoes {
 public:
  [[nodiscard]] bool Contains(const Character* character) const {
    return std::any_of(list_.begin(), list_.end(),
                       [character](const engine::Handle<Character>& h) { return h.get() == character; });
  }
  void Add(Character* character) { list_.push_back(engine::Handle<Character>(character)); }
  // Drops the character and every entry that is gone.
  void Remove(const Character* character) {
    std::erase_if(list_,
                  [character](const engine::Handle<Character>& h) { return !h || h.get() == character; });
  }
  void Clear() { list_.clear(); }
  [[nodiscard]] size_t size() const { return list_.size(); }

 private:
  std::vector<engine::Handle<Character>> list_;
};

}  // namespace glyphrun
