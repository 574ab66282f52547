// The scene's start-up instantiator: makes the essential objects on its first frame, then
// one late object every second frame, then marks loading complete, starts the asynchronous
// preloads and destroys its own object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace glyphrun {

class MainInstantiator : public engine::Component {
 public:
  // All late objects are made; the logo waits for it.
  static inline bool isLoadingComplete = false;

  std::vector<std::string> essentialTemplates;
  std::vector<std::string> lateLoadTemplates;
  std::vector<std::string> editorOnlyTemplates;
  std::vector<std::string> preloadPaths;
  int32_t frameSkip = 0;
  int32_t lateLoadIndex = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void Update() override;
  // One frame's work after the first; exposed for tests.
  void Step();
};

}  // namespace glyphrun
