// Where a scene object sits: local position, rotation and scale relative to its parent,
// and the parent/children links of the object hierarchy.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition;
  Vector3 localScale{1, 1, 1};
  Quaternion localRotation;

  [[nodiscard]] Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }

  // World space, derived through the parents.
  [[nodiscard]] Vector3 position() const;
  void SetPosition(Vector3 world);
  [[nodiscard]] Quaternion rotation() const;
  [[nodiscard]] Vector3 lossyScale() const;
  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

  [[nodiscard]] Transform* parent() const { return parent_; }
  // With worldPositionStays the local values change so that the world placement stays;
  // otherwise the local values are kept. Making an object its own ancestor is refused
  // (logged); a destroyed object or parent throws NullReferenceError.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  [[nodiscard]] Transform& root();

  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  // Throws IndexOutOfRangeError outside 0..childCount-1.
  [[nodiscard]] Transform& GetChild(int index) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
  // A direct child by name, or a path of names separated by "/"; destroyed ones are skipped.
  [[nodiscard]] Transform* Find(std::string_view nameOrPath) const;

  [[nodiscard]] GameObject& gameObject() const { return owner_; }

 private:
  friend class GameObject;
  friend class World;
  explicit Transform(GameObject& owner) : owner_(owner) {}
  void Detach();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
