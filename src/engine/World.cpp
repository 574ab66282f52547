// The scene and its frame.
#include "engine/World.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Singleton.h"
#include "engine/Tasks.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Counts nesting so releases never free an object whose code is on the stack.
struct DepthGuard {
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  int& depth;
};

// The frame's walks beside the update list, in its order: the components not started yet, and
// those whose type overrides Update or LateUpdate. Most of a scene's components started long ago
// and have neither, so a frame no longer walks them three times. Kept here rather than in the
// world's header, which most of the game reads; there is one world per process. A component
// joins at its registration and leaves when it is released.
struct FrameLists {
  std::vector<Component*> unstarted;
  std::vector<Component*> updating;
  std::vector<Component*> lateUpdating;
};

FrameLists& Lists() {
  static auto* lists = new FrameLists;
  return *lists;
}

}  // namespace

World& World::Get() {
  static World* world = new World;  // never destroyed: component destructors must not run during exit
  return *world;
}

void World::Reset() {
  World& w = Get();
  if (w.frameDepth_ > 0 || w.callDepth_ > 0) {
    Log::Write(LogSeverity::Error, "World::Reset during a frame is refused");
    return;
  }
  // OnDestroy may make new objects; they go too (a few rounds at most).
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    for (std::size_t i = 0; i < w.objects_.size(); ++i) {
      GameObject* o = w.objects_[i].get();
      if (o->alive()) {
        any = true;
        w.MarkTreeDestroyed(o);
      }
    }
    for (std::size_t i = 0; i < w.objects_.size(); ++i) {
      GameObject* o = w.objects_[i].get();
      if (!o->transform_.parent_) w.FinalizeTree(o);
    }
    if (!any) break;
  }
  w.destroyQueue_.clear();
  w.updateList_.clear();
  Lists().unstarted.clear();
  Lists().updating.clear();
  Lists().lateUpdating.clear();
  w.hasDestroyed_ = false;
  auto doomed = std::move(w.objects_);
  w.objects_.clear();
  while (!doomed.empty()) doomed.pop_back();
  Tasks::Clear();
}

GameObject* World::CreateGameObject(std::string name) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  return objects_.back().get();
}

void World::Call(Component* c, void (Component::*method)(), const char* what) {
  DepthGuard guard(callDepth_);
  try {
    (c->*method)();
  } catch (const std::exception& e) {
    Log::Write(LogSeverity::Error,
               "Exception in " + c->TypeName() + "." + what + " of '" + c->name() + "': " + e.what());
  }
}

namespace {

// Whether the component's type overrides one of the base's empty methods, so that a frame
// skips the call and the activity checks before it (most components of a scene hold fields
// or draw, and have no Update of their own). With g++: the address its virtual table gives
// against the base's own, a load and a compare. Other compilers call every one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
using Method = void (*)(Component*);
template <void (Component::*METHOD)()>
bool Overrides(Component* c) {
  static const Method base = [] {
    static Component plain;
    return reinterpret_cast<Method>(plain.*METHOD);
  }();
  return reinterpret_cast<Method>(c->*METHOD) != base;
}
#pragma GCC diagnostic pop
#else
template <void (Component::*METHOD)()>
bool Overrides(Component*) {
  return true;
}
#endif

}  // namespace

void World::Register(Component* c) {
  c->updateSlot_ = static_cast<int>(updateList_.size());
  updateList_.push_back(c);
  // A new component is never started; it joins the walks at their ends, even while they run.
  FrameLists& lists = Lists();
  lists.unstarted.push_back(c);
  if (Overrides<&Component::Update>(c)) lists.updating.push_back(c);
  if (Overrides<&Component::LateUpdate>(c)) lists.lateUpdating.push_back(c);
}

void World::Awaken(Component* c) {
  if (c->awoken_ || !c->alive()) return;
  c->awoken_ = true;
  if (auto* s = dynamic_cast<detail::SingletonBase*>(c)) s->RegisterSingleton(c);
  Call(c, &Component::Awake, "Awake");
  if (c->alive() && c->enabled_ && c->gameObject_->activeInHierarchy()) Enable(c);
}

void World::Enable(Component* c) {
  if (c->enableCalled_ || !c->awoken_ || !c->alive()) return;
  c->enableCalled_ = true;
  Call(c, &Component::OnEnable, "OnEnable");
}

void World::Disable(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  Call(c, &Component::OnDisable, "OnDisable");
}

void World::Finalize(Component* c) {
  if (c->finalized_) return;
  c->finalized_ = true;
  hasDestroyed_ = true;
  Disable(c);
  if (c->awoken_) {
    Call(c, &Component::OnDestroy, "OnDestroy");
    if (auto* s = dynamic_cast<detail::SingletonBase*>(c)) s->UnregisterSingleton(c);
  }
}

void World::AwakenTree(GameObject* object) {
  if (!object->alive() || !object->activeInHierarchy()) return;
  for (std::size_t i = 0; i < object->components_.size(); ++i) Awaken(object->components_[i].get());
  for (std::size_t i = 0; i < object->transform_.children_.size(); ++i) {
    AwakenTree(&object->transform_.children_[i]->gameObject());
  }
}

void World::ActivationChanged(GameObject* object, bool nowActive, bool isRoot) {
  // Below the changed object, only objects whose own flag is set follow it.
  if (!object->alive() || (!isRoot && !object->activeSelf_)) return;
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (nowActive != object->activeInHierarchy()) break;  // changed again by a callback
    if (nowActive) {
      if (!c->awoken_) {
        Awaken(c);
      } else if (c->enabled_) {
        Enable(c);
      }
    } else {
      Disable(c);
    }
  }
  for (std::size_t i = 0; i < object->transform_.children_.size(); ++i) {
    ActivationChanged(&object->transform_.children_[i]->gameObject(), nowActive, false);
  }
}

void World::MarkTreeDestroyed(GameObject* object) {
  object->MarkDestroyed();
  for (const auto& c : object->components_) c->MarkDestroyed();
  for (Transform* child : object->transform_.children_) MarkTreeDestroyed(&child->gameObject());
}

void World::FinalizeTree(GameObject* object) {
  for (std::size_t i = 0; i < object->components_.size(); ++i) Finalize(object->components_[i].get());
  for (std::size_t i = 0; i < object->transform_.children_.size(); ++i) {
    FinalizeTree(&object->transform_.children_[i]->gameObject());
  }
}

void World::Destroy(GameObject* object) {
  if (!object || !object->alive()) return;
  MarkTreeDestroyed(object);
  destroyQueue_.push_back(object);
  hasDestroyed_ = true;
}

void World::Destroy(Component* component) {
  if (!component || !component->alive()) return;
  component->MarkDestroyed();
  destroyQueue_.push_back(component);
  hasDestroyed_ = true;
}

void World::DestroyImmediate(GameObject* object) {
  if (!object || !object->alive()) return;
  MarkTreeDestroyed(object);
  hasDestroyed_ = true;
  FinalizeTree(object);
  object->transform_.Detach();
}

void World::DestroyImmediate(Component* component) {
  if (!component || !component->alive()) return;
  component->MarkDestroyed();
  hasDestroyed_ = true;
  Finalize(component);
}

void World::ProcessDestroyQueue() {
  // OnDestroy may destroy more; those join the queue and are handled in this pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* target = destroyQueue_[i];
    if (auto* object = dynamic_cast<GameObject*>(target)) {
      FinalizeTree(object);
      object->transform_.Detach();
    } else {
      Finalize(static_cast<Component*>(target));
    }
  }
  destroyQueue_.clear();
}

void World::ReleaseDestroyed() {
  if (!hasDestroyed_) return;
  hasDestroyed_ = false;
  // Every destroyed thing is finalized by now (the queue ran, or the call was immediate).
  // Take them out first and free them last, so destructors see a consistent world.
  std::vector<std::unique_ptr<Component>> doomedComponents;
  std::vector<std::unique_ptr<GameObject>> doomedObjects;
  const auto forget = [this](Component* c) {
    if (c->updateSlot_ >= 0) updateList_[static_cast<std::size_t>(c->updateSlot_)] = nullptr;
    c->updateSlot_ = -1;
  };
  for (auto& o : objects_) {
    if (!o->alive()) {
      for (const auto& c : o->components_) forget(c.get());
      doomedObjects.push_back(std::move(o));
      continue;
    }
    for (auto& c : o->components_) {
      if (c->alive()) continue;
      forget(c.get());
      doomedComponents.push_back(std::move(c));
    }
    std::erase(o->components_, nullptr);
  }
  std::erase(objects_, nullptr);
  std::erase(updateList_, nullptr);
  for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = static_cast<int>(i);
  // Before the memory goes: the released ones were forgotten above.
  const auto released = [](const Component* c) { return c->updateSlot_ < 0; };
  FrameLists& lists = Lists();
  std::erase_if(lists.unstarted, released);
  std::erase_if(lists.updating, released);
  std::erase_if(lists.lateUpdating, released);
  // Children (made later) before their parents.
  while (!doomedComponents.empty()) doomedComponents.pop_back();
  while (!doomedObjects.empty()) doomedObjects.pop_back();
}

void World::Frame(float unscaledDeltaSeconds) {
  if (frameDepth_ > 0) {
    Log::Write(LogSeverity::Error, "World::Frame called from inside a frame is ignored");
    return;
  }
  {
    DepthGuard guard(frameDepth_);
    Time::BeginFrame(unscaledDeltaSeconds);
    MainThreadQueue::Drain();

    // Components made during Start also start now; those made later wait a frame.
    FrameLists& lists = Lists();
    for (std::size_t i = 0; i < lists.unstarted.size(); ++i) {
      Component* c = lists.unstarted[i];
      if (!c || c->started_ || !c->awoken_ || !c->alive() || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      Call(c, &Component::Start, "Start");
    }
    std::erase_if(lists.unstarted, [](const Component* c) { return c->started_; });
    for (std::size_t i = 0; i < lists.updating.size(); ++i) {
      Component* c = lists.updating[i];
      if (!c->started_ || !c->alive() || !c->isActiveAndEnabled()) continue;
      Call(c, &Component::Update, "Update");
    }
    Tasks::RunFrame();
    for (std::size_t i = 0; i < lists.lateUpdating.size(); ++i) {
      Component* c = lists.lateUpdating[i];
      if (!c->started_ || !c->alive() || !c->isActiveAndEnabled()) continue;
      Call(c, &Component::LateUpdate, "LateUpdate");
    }
    ProcessDestroyQueue();
  }
  ReleaseDestroyed();
}

std::vector<GameObject*> World::Objects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->alive()) out.push_back(o.get());
  }
  return out;
}

GameObject* World::FindObject(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->alive() && o->activeInHierarchy() && o->name == name) return o.get();
  }
  return nullptr;
}

}  // namespace engine
