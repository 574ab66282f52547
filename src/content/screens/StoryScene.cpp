// The story scenes' shared parts.
#include "content/screens/StoryScene.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/core/FormatError.h"
#include "game/GameStates.h"
#include "render/audio/SfxController.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"

namespace glyphrun {

// The text is built only when a listener is set. A scene X going from state A (2) to B (3) after
// 50 tics gives "scene X B (3) <- A (2) after 50".
void StoryScene::Trace(std::string_view scene, std::u16string_view newName, int32_t newState,
                       std::u16string_view oldName, int32_t oldState, int32_t ticsInOld) {
  if (!sceneTrace) return;
  sceneTrace("scene " + std::string(scene) + " " + engine::Utf16ToUtf8(newName) + " (" +
             std::to_string(newState) + ") <- " + engine::Utf16ToUtf8(oldName) + " (" +
             std::to_string(oldState) + ") after " + std::to_string(ticsInOld));
}

std::u16string StoryScene::WithHeroName(std::u16string_view id) {
  const std::u16string looked = Te::xt(id);
  // A bad placeholder in one looked-up line must not end the scene, so the error is caught here
  // and the raw text goes back, braces included.
  try {
    return Format(looked, HeroSettings::name);
  } catch (const FormatError&) {
    Utils::LogError(u"The line \"" + looked + u"\" does not format.");
    return looked;
  }
}

// The caller owns the bubble and has to destroy its object, as TempleNPC does in OnDestroy. It
// also has to end doneSub before anything that onDone captures goes away.
NPCDialogBubble* StoryScene::MakeBubble(const engine::Object* owner, const std::string& prefab,
                                        std::string_view speaker, engine::ScopedSubscription& doneSub,
                                        std::function<void()> onDone) {
  engine::GameObject* object = engine::Templates::Instantiate(prefab);
  NPCDialogBubble* bubble = object ? object->GetComponent<NPCDialogBubble>() : nullptr;
  if (!bubble) {
    Utils::LogError(
        engine::Utf8ToUtf16(std::string(speaker) + ": no speech bubble at " + prefab + "; it stays silent."));
    // The template gave an object without the component; no one would hold it after the return, so
    // it goes now.
    if (object) engine::World::Get().Destroy(object);
    return nullptr;
  }
  doneSub = bubble->OnDone.SubscribeScoped(owner, std::move(onDone));
  return bubble;
}

engine::GameObject* StoryScene::Make(std::string_view scene, const std::string& path,
                                     std::string_view field) {
  if (path.empty()) {
    Utils::LogError(
        engine::Utf8ToUtf16(std::string(scene) + ": no template for " + std::string(field) + "."));
    return nullptr;
  }
  engine::GameObject* object = engine::Templates::Instantiate(path);
  if (!object)
    Utils::LogError(
        engine::Utf8ToUtf16(std::string(scene) + ": no " + std::string(field) + " at " + path + "."));
  return object;
}

// MakeWith calls this when neither the object nor its children hold the wanted type; otherwise the
// unusable screen would stay in the world with no handle to remove it.
void StoryScene::LogAndDrop(std::string_view scene, const std::string& path, std::string_view field,
                            engine::GameObject* object) {
  Utils::LogError(engine::Utf8ToUtf16(std::string(scene) + ": the template " + path + " holds no " +
                                      std::string(field) + "."));
  engine::World::Get().Destroy(object);
}

void StoryScene::SetActive(engine::Component* component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

void StoryScene::Replay(AsciiAnimation* anm) {
  if (!anm) return;
  // The frame and the time are reset between Stop and Play, so an animation caught halfway starts
  // over instead of resuming.
  anm->Stop();
  if (AsciiSprite* sprite = anm->Sprite.get()) sprite->SetFrameIndex(0);
  anm->SetElapsedTime(0);
  anm->Play();
}

void StoryScene::RecycleParticles() {
  GameStates* game = GameStates::Singleton();
  if (AsciiParticleLayer* layer = game ? game->gameParticleLayer.get() : nullptr)
    layer->RecycleAllParticles();
}

void StoryScene::PlaySound(std::u16string_view id, float delay) {
  // The handle from Play is dropped, so a sound begun here cannot be stopped later; a caller that
  // needs that, like the temple chant, asks the controller itself.
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(id, true, delay);
}

void StoryScene::StopHeroAI() {
  if (Hero* hero = ActorRun::TheHero()) {
    // RestoreAI alone is how TempleNPC gives the hero its AI back, so the disabling has to follow
    // it; the other way round, the restore could undo it.
    hero->RestoreAI();
    if (HeroAI* ai = hero->GetComponent<HeroAI>()) ai->SetEnabled(false);
  }
}

void StoryScene::YesNo::Register(const engine::Object* owner, std::function<void(DialogButton*)> yes,
                                 std::function<void(DialogButton*)> no) {
  // Old subscriptions go first, even when no dialog is found below, so a second Register leaves no
  // answer of an earlier question active.
  Unregister();
  GameStates* game = GameStates::Singleton();
  PlayChoiceDialog* dialog = game ? game->playChoiceDialog.get() : nullptr;
  if (!dialog) return;
  if (DialogButton* b = dialog->button1.get()) yes_ = b->OnPressed.SubscribeScoped(owner, std::move(yes));
  if (DialogButton* b = dialog->button2.get()) no_ = b->OnPressed.SubscribeScoped(owner, std::move(no));
}

void StoryScene::YesNo::Unregister() {
  yes_.Unsubscribe();
  no_.Unsubscribe();
}

// Only opens the dialog; Register must have run for the answers to reach the scene.
void StoryScene::YesNo::Show() {
  if (GameStates* game = GameStates::Singleton()) {
    game->ShowPlayChoiceDialog(u"", Te::xt(u"Yes"), Te::xt(u"No"), engine::KeyCode::Y, engine::KeyCode::N);
  }
  PlaySound(u"prompt_choice");
}

}  // namespace glyphrun
