// The small components that play sounds on their object's events.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "render/audio/AudioTestSupport.h"
#include "render/audio/GenericSfxOnEnable.h"
#include "render/audio/SfxController.h"

namespace {

// Enables and disables an object carrying GenericSfxOnEnable and counts the plays in the
// recording. The setup creates the sound controller first, since the component plays its id
// through it.
class CompanionSfxTest : public audiotest::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    Tone("clips/pop", 0.2);
    Write("sfx_pop.tmpl", "{type:Sfx,id:pop,components:[{type:AudioSource,clip:clips/pop}]}");
    Write("Controllers/Sfx.tmpl", "{type:SfxController,sfxList:[sfx_pop]}");
    ASSERT_NE(engine::Templates::Instantiate("Controllers/Sfx"), nullptr);
    Frames(1, 0.1f);
  }
};

TEST_F(CompanionSfxTest, GenericSfxOnEnablePlaysEachTimeItIsEnabled) {
  Write("popper.tmpl", "{type:GenericSfxOnEnable,sfxId:pop}");
  engine::GameObject* o = engine::Templates::Instantiate("popper");
  ASSERT_NE(o, nullptr);
  // Instantiating the template already enables the component, so the first play needs no
  // SetActive.
  EXPECT_EQ(recording->plays().size(), 1u);
  // A new frame is needed here, or the repeat filter would drop the next play.
  Frames(1, 0.1f);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(recording->plays().size(), 2u);
  o->SetActive(false);
  o->SetActive(true);  // the same frame: filtered
  EXPECT_EQ(recording->plays().size(), 2u);
}

}  // namespace
