// Hierarchy links and world-space placement.
#include "engine/Transform.h"

#include <algorithm>
#include <string>

#include "engine/Errors.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {
// Works out world placement by walking the parent links at each call, with nothing cached, and
// keeps both ends of those links in step. Reading goes from the local values outwards to the root;
// SetPosition and SetParent come back the other way, dividing by scale, where a zero scale gives 0
// here. SetParent also tells World when a move switches the object on or off.
float SafeDivide(float a, float b) {
  return b != 0 ? a / b : 0.0f;
}
}  // namespace

Quaternion Transform::rotation() const {
  Quaternion q = localRotation;
  // Parents multiply on the left, so the object's own rotation applies first and the root's last.
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation * q;
  return q;
}

// Multiplies axis by axis and leaves rotation out, so it is only approximate under a rotated
// object with uneven scale.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(p->localScale, s);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 v = local;
  for (const Transform* t = this; t; t = t->parent_) {
    // Scale, rotate, then move, one level at a time: unrotated, x 1 with scale 2 and position 3
    // becomes 5 in the parent's space.
    v = t->localPosition + t->localRotation * Vector3::Scale(t->localScale, v);
  }
  return v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // The recursion undoes the root first, then each level in the reverse order of TransformPoint:
  // (5 - 3) / 2 gives x 1 again.
  const Vector3 parentLocal = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vector3 v = localRotation.Inverse() * (parentLocal - localPosition);
  return {SafeDivide(v.x, localScale.x), SafeDivide(v.y, localScale.y), SafeDivide(v.z, localScale.z)};
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (!owner_.alive() || (newParent && !newParent->owner_.alive())) {
    throw NullReferenceError("SetParent on a destroyed object");
  }
  if (newParent == parent_) return;
  // A loop in the links would keep every walk up the parents from ending.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Log::Write(LogSeverity::Error, "Cannot make '" + owner_.name + "' a child of its own descendant '" +
                                       newParent->owner_.name + "'");
    return;
  }
  // Taken before Detach, because all of these are derived through the old parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = owner_.activeInHierarchy();

  Detach();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);

  if (worldPositionStays) {
    // Needs parent_ to be the new parent already, as SetPosition converts through it.
    SetPosition(worldPos);
    localRotation = newParent ? newParent->rotation().Inverse() * worldRot : worldRot;
    // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's scale is 0
    // becomes 0.
    const Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1, 1, 1);
    localScale = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                  SafeDivide(worldScale.z, ps.z)};
  }
  const bool isActive = owner_.activeInHierarchy();
  // Comes last because it may run component callbacks, which then see the finished links and
  // placement.
  if (wasActive != isActive) World::Get().ActivationChanged(&owner_, isActive);
}

void Transform::Detach() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw IndexOutOfRangeError();
  return *children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  s.push_back(this);
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  s.insert(s.begin(), this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view nameOrPath) const {
  const std::size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  for (Transform* child : children_) {
    if (!child->owner_.alive() || child->owner_.name != first) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name, so when the rest of the path is not under this one, the search
    // goes on to the next.
    if (Transform* deeper = child->Find(nameOrPath.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

}  // namespace engine
