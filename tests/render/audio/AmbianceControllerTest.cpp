// Ambient loops: the cap of four, repeated ids, stopping them all and unknown ids.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/AudioTestSupport.h"
#include "render/audio/Music.h"

namespace {

using glyphrun::AmbianceController;
using glyphrun::Music;

// Plays ambient loops through a controller built from a template and checks both its id list and
// the voices in the recording. The setup writes six loops of volume 0.5 but lists five, so "late"
// can only come from an asynchronous load. Fades move only when a test runs frames. The templates
// set destroyOnStop, so a loop that has faded out is destroyed and its handle reads false.
class AmbianceControllerTest : public audiotest::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    Tone("clips/wind", 4);
    for (const char* id : {"w1", "w2", "w3", "w4", "w5", "late"}) {
      Write(std::string("Ambient/") + id + ".tmpl",
            std::string("{type:Music,id:") + id +
                ",destroyOnStop:True,components:[{type:AudioSource,clip:clips/wind,loop:True,volume:0.5}]}");
    }
    Write("Controllers/Ambience.tmpl",
          "{type:AmbianceController,ambiantList:[Ambient/w1,Ambient/w2,Ambient/w3,Ambient/w4,Ambient/w5]}");
    ASSERT_NE(engine::Templates::Instantiate("Controllers/Ambience"), nullptr);
    controller = AmbianceController::singleton();
    ASSERT_NE(controller, nullptr);
    Frames(1, 0.1f);
  }

  AmbianceController* controller = nullptr;
};

TEST_F(AmbianceControllerTest, FifthLoopDropsTheOldestOnTheNextFrame) {
  for (const char16_t* id : {u"w1", u"w2", u"w3", u"w4"}) controller->AddAmbient(id);
  // 1.2 s of frames carries the four loops past their fade-in, so all are audible before the fifth
  // arrives.
  Frames(12, 0.1f);
  engine::Handle<Music> first = controller->ambience.front();
  controller->AddAmbient(u"w5");
  // The id list changes within the call, while the sound of w1 is cut only by the next frame.
  EXPECT_EQ(controller->GetCurrentAmbientIDs(), u"w2,w3,w4,w5");
  EXPECT_EQ(recording->AudibleVoices().size(), 4u);  // w5 starts at volume 0
  Frames(1, 0.1f);
  EXPECT_FALSE(first);  // silenced and, marked so, destroyed
  EXPECT_EQ(recording->AudibleVoices().size(), 4u);
}

TEST_F(AmbianceControllerTest, SameIdTwicePlaysTwoLoops) {
  controller->SetVolume(0.5f);
  controller->AddAmbient(u"w1");
  controller->AddAmbient(u"w1");
  EXPECT_EQ(controller->GetCurrentAmbientIDs(), u"w1,w1");
  Frames(11, 0.1f);
  const auto voices = recording->AudibleVoices();
  ASSERT_EQ(voices.size(), 2u);
  // The loop's own 0.5 times the controller's 0.5.
  EXPECT_FLOAT_EQ(voices[0].gain, 0.25f);
  EXPECT_FLOAT_EQ(voices[1].gain, 0.25f);
}

TEST_F(AmbianceControllerTest, StopAllFadesEveryLoopAndForgetsThemAtOnce) {
  controller->AddAmbient(u"w1");
  controller->AddAmbient(u"w2");
  Frames(11, 0.1f);
  // Taken before the stop, which empties the list at once while the loops are still fading.
  engine::Handle<Music> a = controller->ambience[0];
  controller->StopAllAmbient(-1);
  EXPECT_EQ(controller->GetCurrentAmbientIDs(), u"");
  Frames(5, 0.1f);
  // With -1 the fade lasts one second here, so 0.5 s leaves half of 0.5.
  EXPECT_NEAR(a->audioSource->volume(), 0.25f, 1e-4);
  Frames(6, 0.1f);
  EXPECT_FALSE(a);
  EXPECT_TRUE(recording->AudibleVoices().empty());
}

TEST_F(AmbianceControllerTest, UnlistedLoopsLoadAndUnknownOnesStaySilent) {
  controller->AddAmbient(u"late");
  controller->AddAmbient(u"late");  // still loading: ignored
  controller->AddAmbient(u"no_such_loop");
  controller->AddAmbient(u"");
  EXPECT_EQ(controller->GetCurrentAmbientIDs(), u"");
  Frames(2, 0.1f);
  // One entry, although it was asked for twice: the second call was dropped, not queued.
  EXPECT_EQ(controller->GetCurrentAmbientIDs(), u"late");
  // A failed lookup must leave the pending set too, or that id would count as loading from then
  // on.
  EXPECT_TRUE(controller->pendingAsync.empty());
  EXPECT_TRUE(logged.empty());
}

}  // namespace
