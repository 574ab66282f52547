// The scene: owns every object, runs the engine frame and destroys objects, deferred to
// the end of the frame or at once. One world per process; tests reset it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Component;
class Object;

class World {
 public:
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  [[nodiscard]] static World& Get();
  // Destroys every object at once (OnDisable/OnDestroy run) and ends every task. For tests
  // and shutdown; refused (logged) while a frame is running.
  static void Reset();

  GameObject* CreateGameObject(std::string name = "GameObject");

  // The object (with its children and components) or the component reads as destroyed at
  // once: handles go null, subscriptions and tasks end, no further Update. OnDisable and
  // OnDestroy run at the end of the frame (at once when called between frames). Null and
  // already destroyed targets are ignored.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // OnDisable and OnDestroy run now; memory is released when no frame is running.
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);

  // One engine frame: frame time, completion queue, Start, Update, tasks, LateUpdate,
  // deferred destruction. Exceptions from components and tasks are logged; the frame goes on.
  void Frame(float unscaledDeltaSeconds);
  [[nodiscard]] bool inFrame() const { return frameDepth_ > 0; }

  // The first live component of the type on an active object (any object with includeInactive).
  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Live objects, in creation order.
  [[nodiscard]] std::vector<GameObject*> Objects() const;
  [[nodiscard]] GameObject* FindObject(std::string_view name) const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Templates;
  friend class Transform;

  World() = default;

  // Life cycle steps; each keeps OnEnable/OnDisable balanced and runs at most once.
  void Register(Component* c);
  void Awaken(Component* c);
  void Enable(Component* c);
  void Disable(Component* c);
  void Finalize(Component* c);
  void AwakenTree(GameObject* object);
  void ActivationChanged(GameObject* object, bool nowActive, bool isRoot = true);
  void MarkTreeDestroyed(GameObject* object);
  void FinalizeTree(GameObject* object);
  void ProcessDestroyQueue();
  void ReleaseDestroyed();

  // Runs one life cycle method; exceptions are logged and swallowed.
  void Call(Component* c, void (Component::*method)(), const char* what);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> updateList_;  // null slots until the next release
  std::vector<Object*> destroyQueue_;   // destroyed, OnDestroy still to run
  int frameDepth_ = 0;
  int callDepth_ = 0;
  bool hasDestroyed_ = false;  // something awaits release
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (!o || !o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& o : objects_) {
    if (!o || !o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace engine
