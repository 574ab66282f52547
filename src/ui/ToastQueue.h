// The stack of short notices at the right edge: each slides in per tic, waits and stays per
// frame in seconds, slides out, and gives its rows back so the ones below glide up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class AsciiRenderProcedural;

class ToastQueue : public engine::Component, public engine::Singleton<ToastQueue> {
 public:
  class ToastObject {
   public:
    enum class State : int32_t { Hidden = 0, In1 = 1, In2 = 2, Idle = 3, Out = 4, Collapsing = 5, Disabled = 6 };

    engine::Handle<AsciiObject> asciiObject;
    float delay = 0;
    float duration = 0;
    std::u16string id;
    engine::Event<ToastObject*> OnCollapsing;
    float f_displayHeight = 0;
    float f_posX = 0;
    float f_velX = 0;
    float f_accelX = 0.9f;
    float f_deccelX = 4;
    float f_accelOutX = 0.75f;
    State currentState = State::Hidden;

    void Setup(AsciiObject* obj, float delayToShow, float durationActive);
    // Movement, per tic.
    void UpdateTic();
    // Waiting, staying and collapsing, per frame in seconds.
    void Update(float dt);
    void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);
    [[nodiscard]] int GetHeight() const;
    void Cleanup();
    void SetState(State newState);

   private:
    [[nodiscard]] float ObjectWidth() const;
    [[nodiscard]] float ObjectHeight() const;
  };
  using ToastPtr = std::shared_ptr<ToastObject>;

  [[nodiscard]] static ToastQueue* singleton() { return instance(); }

  int PositionY = 0;
  std::vector<ToastPtr> queue;
  std::vector<ToastPtr> activeElements;
  std::vector<ToastPtr> pool;
  int maxContentHeight = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  ToastPtr Add(AsciiObject* obj, float delay, float durationActive);
  void Add(const ToastPtr& toast);
  void UpdateTic();
  void Update() override;
  // The step of one frame of dt seconds.
  void Step(float dt);
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);
};

// Developer aid: keys 1, 2 and 3 add a new instance of the first, second or third configured
// template, for 3 s, 5 s, and 3 s after a 2 s delay.
class ToastQueueTests : public engine::Component {
 public:
  std::vector<std::string> objects;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;
};

}  // namespace glyphrun
