// One burst of the children's emitters per request.
#include "services/screens/devtests/BurstAndGatherTest.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "render/effects/BurstAndGatherEmitter.h"

namespace glyphrun {

// A raised play flag is a one-shot request: the next update fires the emitters and then waits for
// another.
void BurstAndGatherTest::ReadFields(const engine::TemplateFields& f) {
  play = f.Bool("play", play);
}

void BurstAndGatherTest::Update() {
  if (!play) return;
  // Lowered before emitting, so one request gives one burst.
  play = false;
  for (BurstAndGatherEmitter* emitter : gameObject().GetComponentsInChildren<BurstAndGatherEmitter>()) {
    emitter->Emit();
  }
}

}  // namespace glyphrun
