// Component types of the presentation engine, by the names templates use.
#include "render/RenderComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/AnimationTimeSfx.h"
#include "render/audio/GenericSfxOnEnable.h"
#include "render/audio/Music.h"
#include "render/audio/MusicController.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/audio/SpriteFrameSfx.h"
#include "render/effects/AsciiMouseEmitterTest.h"
#include "render/effects/AsciiParticle.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/effects/BurstAndGatherEmitter.h"
#include "render/effects/CameraShake.h"
#include "render/effects/EmitOnMouseClick.h"
#include "render/effects/FadeTransition.h"
#include "render/effects/FollowMouseEmitter.h"
#include "render/effects/MultiParticleEmitter.h"
#include "render/effects/ParallaxLayer.h"
#include "render/effects/ParallaxSyncedLayers.h"
#include "render/effects/ParallaxWindow.h"
#include "render/effects/ParticleRndAngle.h"
#include "render/effects/ParticleRndVelocity.h"
#include "render/effects/PeriodicParticleEmitter.h"
#include "render/effects/PrewarmEmitter.h"
#include "render/effects/SpriteEmitter.h"
#include "render/effects/TransitionManager.h"
#include "render/effects/WhiteToBlackTransition.h"
#include "render/grid/AsciiCamera.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ForeignLanguageRenderer.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AnimationTimeCameraShake.h"
#include "render/sprites/AnimationTimeFlashScreen.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiAnimationChain.h"
#include "render/sprites/AsciiLineSprite.h"
#include "render/sprites/AsciiOnFramePlayAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpriteChain.h"
#include "render/sprites/AsciiSpritePPDesaturate.h"
#include "render/sprites/AsciiSpritePPFlame.h"
#include "render/sprites/AsciiSpritePPGlitched.h"
#include "render/sprites/AsciiSpritePPPrismatic.h"
#include "render/sprites/AsciiSpritePPRainbow.h"
#include "render/sprites/AsciiSpritePPShiny.h"
#include "render/sprites/AuraCircleSprite.h"
#include "render/sprites/CloudSprite.h"
#include "render/sprites/ColorAnimation.h"
#include "render/sprites/FileCounter.h"
#include "render/sprites/FireSimulation.h"
#include "render/sprites/FullScreenSnow.h"
#include "render/sprites/GrowingRingAnimator.h"
#include "render/sprites/GrowingRingSprite.h"
#include "render/sprites/IconLoader.h"
#include "render/sprites/MultilayerAnimation.h"
#include "render/sprites/MultilayerSprite.h"
#include "render/sprites/SeasonalMultilayerSprite.h"
#include "render/sprites/SeasonalSprite.h"
#include "render/sprites/SpriteAccessory.h"
#include "render/sprites/SpriteDump.h"
#include "render/sprites/SpriteFrameFlashScreen.h"
#include "render/sprites/TilingAsciiSprite.h"
#include "render/sprites/VavorIzazOrbit.h"

namespace glyphrun {

// Fills the component registry with the rendering, input, particle, transition and audio types, so
// that a template can refer to each by a plain string. Each call ties one C++ type, given as the
// template argument, to one name, and no call takes anything from another. The function keeps no
// state of its own and returns nothing. It has to run before a template that uses these names is
// read, since the names are known to the registry only through these calls.
void RegisterRenderComponents() {
  // The type argument and the string are two separate facts. The compiler checks the first, so a
  // misspelt class fails to build, but a misspelt string builds and merely registers a name no
  // template uses. A new component therefore needs its header included above and a line here with
  // the name exactly as templates write it.
  engine::ComponentRegistry::Register<AsciiRenderProcedural>("AsciiRenderProcedural");
  engine::ComponentRegistry::Register<AsciiCamera>("AsciiCamera");
  engine::ComponentRegistry::Register<AsciiSprite>("AsciiSprite");
  engine::ComponentRegistry::Register<AsciiSpriteChain>("AsciiSpriteChain");
  engine::ComponentRegistry::Register<TilingAsciiSprite>("TilingAsciiSprite");
  engine::ComponentRegistry::Register<CloudSprite>("CloudSprite");
  engine::ComponentRegistry::Register<SpriteAccessory>("SpriteAccessory");
  engine::ComponentRegistry::Register<AsciiAnimation>("AsciiAnimation");
  engine::ComponentRegistry::Register<AsciiAnimationChain>("AsciiAnimationChain");
  engine::ComponentRegistry::Register<ColorAnimation>("ColorAnimation");
  // Each effect of this kind is a component type of its own with its own name, so a template picks
  // one by naming it and not by setting a mode on a common type.
  engine::ComponentRegistry::Register<AsciiSpritePPDesaturate>("AsciiSpritePPDesaturate");
  engine::ComponentRegistry::Register<AsciiSpritePPRainbow>("AsciiSpritePPRainbow");
  engine::ComponentRegistry::Register<AsciiSpritePPPrismatic>("AsciiSpritePPPrismatic");
  engine::ComponentRegistry::Register<AsciiSpritePPShiny>("AsciiSpritePPShiny");
  engine::ComponentRegistry::Register<AsciiSpritePPGlitched>("AsciiSpritePPGlitched");
  engine::ComponentRegistry::Register<MultilayerSprite>("MultilayerSprite");
  engine::ComponentRegistry::Register<MultilayerAnimation>("MultilayerAnimation");
  engine::ComponentRegistry::Register<SeasonalSprite>("SeasonalSprite");
  // Names that share an ending are still separate entries. A template that says "MultilayerSprite"
  // gets the type registered under that name above, not this seasonal one.
  engine::ComponentRegistry::Register<SeasonalMultilayerSprite>("SeasonalMultilayerSprite");
  engine::ComponentRegistry::Register<AsciiLineSprite>("AsciiLineSprite");
  engine::ComponentRegistry::Register<AuraCircleSprite>("AuraCircleSprite");
  engine::ComponentRegistry::Register<GrowingRingSprite>("GrowingRingSprite");
  engine::ComponentRegistry::Register<GrowingRingAnimator>("GrowingRingAnimator");
  // The string repeats the spelling of the class. Changing the string alone would still build, but
  // templates written with the present name would no longer match it.
  engine::ComponentRegistry::Register<VavorIzazOrbit>("VavorIzazOrbit");
  // Stands apart from the other AsciiSpritePP types above, so look through the whole list before
  // adding a line for a type that seems to be absent.
  engine::ComponentRegistry::Register<AsciiSpritePPFlame>("AsciiSpritePPFlame");
  engine::ComponentRegistry::Register<IconLoader>("IconLoader");
  engine::ComponentRegistry::Register<AsciiOnFramePlayAnimation>("AsciiOnFramePlayAnimation");
  engine::ComponentRegistry::Register<ForeignLanguageRenderer>("ForeignLanguageRenderer");
  engine::ComponentRegistry::Register<AsciiMouse>("AsciiMouse");
  engine::ComponentRegistry::Register<AsciiParticle>("AsciiParticle");
  engine::ComponentRegistry::Register<AsciiParticleLayer>("AsciiParticleLayer");
  engine::ComponentRegistry::Register<ParticleRndAngle>("ParticleRndAngle");
  engine::ComponentRegistry::Register<ParticleRndVelocity>("ParticleRndVelocity");
  // Registration says nothing about base classes. A type derived from a registered one still needs
  // its own line, or templates cannot ask for it by name.
  engine::ComponentRegistry::Register<AsciiParticleEmitter>("AsciiParticleEmitter");
  engine::ComponentRegistry::Register<BurstAndGatherEmitter>("BurstAndGatherEmitter");
  engine::ComponentRegistry::Register<MultiParticleEmitter>("MultiParticleEmitter");
  engine::ComponentRegistry::Register<PeriodicParticleEmitter>("PeriodicParticleEmitter");
  engine::ComponentRegistry::Register<PrewarmEmitter>("PrewarmEmitter");
  engine::ComponentRegistry::Register<SpriteEmitter>("SpriteEmitter");
  engine::ComponentRegistry::Register<EmitOnMouseClick>("EmitOnMouseClick");
  engine::ComponentRegistry::Register<FollowMouseEmitter>("FollowMouseEmitter");
  // Registered like the rest despite the "Test" in its name, so templates can use it. Check them
  // for this name before removing the line.
  engine::ComponentRegistry::Register<AsciiMouseEmitterTest>("AsciiMouseEmitterTest");
  engine::ComponentRegistry::Register<FadeTransition>("FadeTransition");
  engine::ComponentRegistry::Register<WhiteToBlackTransition>("WhiteToBlackTransition");
  engine::ComponentRegistry::Register<TransitionManager>("TransitionManager");
  // The class lives in the engine namespace, but its registered name leaves the prefix out:
  // templates write "AudioSource", not "engine::AudioSource". The qualifier matters only to the
  // compiler.
  engine::ComponentRegistry::Register<engine::AudioSource>("AudioSource");
  engine::ComponentRegistry::Register<Sfx>("Sfx");
  engine::ComponentRegistry::Register<SfxController>("SfxController");
  engine::ComponentRegistry::Register<Music>("Music");
  engine::ComponentRegistry::Register<MusicController>("MusicController");
  engine::ComponentRegistry::Register<AmbianceController>("AmbianceController");
  engine::ComponentRegistry::Register<GenericSfxOnEnable>("GenericSfxOnEnable");
  // This name and the next differ only in their first half. Swapping the two strings would still
  // build, and each name would then yield the other type, so compare type and string on a line
  // whenever one is edited.
  engine::ComponentRegistry::Register<AnimationTimeSfx>("AnimationTimeSfx");
  engine::ComponentRegistry::Register<SpriteFrameSfx>("SpriteFrameSfx");
  engine::ComponentRegistry::Register<FireSimulation>("FireSimulation");
  engine::ComponentRegistry::Register<FullScreenSnow>("FullScreenSnow");
  engine::ComponentRegistry::Register<CameraShake>("CameraShake");
  engine::ComponentRegistry::Register<ParallaxLayer>("ParallaxLayer");
  engine::ComponentRegistry::Register<ParallaxSyncedLayers>("ParallaxSyncedLayers");
  engine::ComponentRegistry::Register<ParallaxWindow>("ParallaxWindow");
  // The three types from here on are again told apart by small differences: AnimationTime or
  // SpriteFrame at the front, FlashScreen or CameraShake at the end. The combination of
  // SpriteFrame with CameraShake has no entry in this list.
  engine::ComponentRegistry::Register<AnimationTimeFlashScreen>("AnimationTimeFlashScreen");
  engine::ComponentRegistry::Register<SpriteFrameFlashScreen>("SpriteFrameFlashScreen");
  engine::ComponentRegistry::Register<AnimationTimeCameraShake>("AnimationTimeCameraShake");
  engine::ComponentRegistry::Register<SpriteDump>("SpriteDump");
  // Nothing follows that depends on this being the last call, so new types can be added after it
  // or beside related ones above.
  engine::ComponentRegistry::Register<FileCounter>("FileCounter");
}

}  // namespace glyphrun
