// The test line's text and its one-time place among the level's drawables.
#include "services/screens/devtests/AsciiStringTest.h"

#include "engine/TemplateFields.h"
#include "actors/ActorRun.h"
#include "game/level/Level.h"

namespace glyphrun {

void AsciiStringTest::ReadFields(const engine::TemplateFields& f) {
  stringToTest = f.String("stringToTest", stringToTest);
  posX = f.Int("posX", posX);
  posY = f.Int("posY", posY);
}

void AsciiStringTest::Update() {
  if (stringToTest != lastString) {
    lastString = stringToTest;
    asciiString.SetValue(stringToTest);
  }
  if (hasSet) return;
  // The first frame in which the game loop runs a level.
  Level* level = ActorRun::TheLevel();
  if (!level) return;
  level->AddObject(this);
  hasSet = true;
}

void AsciiStringTest::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  asciiString.Draw(r, offsetX + posX, offsetY + posY);
}

}  // namespace glyphrun
