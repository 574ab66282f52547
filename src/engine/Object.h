// The common base of scene objects and components: a shared "alive" flag that handles,
// event subscriptions and tasks test, so nothing ever reaches a destroyed object.
#pragma once

#include <memory>

namespace engine {

// The flag outlives the object it describes; it turns false the moment the object is
// destroyed (deferred destruction frees the memory later, but nobody may reach it).
struct Lifetime {
  bool alive = true;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  // False from the moment Destroy is called on it (or on an object that owns it).
  [[nodiscard]] bool alive() const { return life_->alive; }
  [[nodiscard]] std::shared_ptr<const Lifetime> lifetime() const { return life_; }

 protected:
  void MarkDestroyed() { life_->alive = false; }

 private:
  std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

}  // namespace engine
