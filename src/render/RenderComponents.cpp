// Component types of the presentation engine, by the names templates use.
#include "render/RenderComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/GenericSfxOnEnable.h"
#include "render/audio/Music.h"
#include "render/audio/MusicController.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/effects/AsciiMouseEmitterTest.h"
#include "render/effects/AsciiParticle.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/effects/BurstAndGatherEmitter.h"
#include "render/effects/EmitOnMouseClick.h"
#include "render/effects/FadeTransition.h"
#include "render/effects/FollowMouseEmitter.h"
#include "render/effects/MultiParticleEmitter.h"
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

namespace glyphrun {

void RegisterRenderComponents() {
  engine::ComponentRegistry::Register<AsciiRenderProcedural>("AsciiRenderProcedural");
  engine::ComponentRegistry::Register<AsciiCamera>("AsciiCamera");
  engine::ComponentRegistry::Register<ForeignLanguageRenderer>("ForeignLanguageRenderer");
  engine::ComponentRegistry::Register<AsciiMouse>("AsciiMouse");
  engine::ComponentRegistry::Register<AsciiParticle>("AsciiParticle");
  engine::ComponentRegistry::Register<AsciiParticleLayer>("AsciiParticleLayer");
  engine::ComponentRegistry::Register<ParticleRndAngle>("ParticleRndAngle");
  engine::ComponentRegistry::Register<ParticleRndVelocity>("ParticleRndVelocity");
  engine::ComponentRegistry::Register<AsciiParticleEmitter>("AsciiParticleEmitter");
  engine::ComponentRegistry::Register<BurstAndGatherEmitter>("BurstAndGatherEmitter");
  engine::ComponentRegistry::Register<MultiParticleEmitter>("MultiParticleEmitter");
  engine::ComponentRegistry::Register<PeriodicParticleEmitter>("PeriodicParticleEmitter");
  engine::ComponentRegistry::Register<PrewarmEmitter>("PrewarmEmitter");
  engine::ComponentRegistry::Register<SpriteEmitter>("SpriteEmitter");
  engine::ComponentRegistry::Register<EmitOnMouseClick>("EmitOnMouseClick");
  engine::ComponentRegistry::Register<FollowMouseEmitter>("FollowMouseEmitter");
  engine::ComponentRegistry::Register<AsciiMouseEmitterTest>("AsciiMouseEmitterTest");
  engine::ComponentRegistry::Register<FadeTransition>("FadeTransition");
  engine::ComponentRegistry::Register<WhiteToBlackTransition>("WhiteToBlackTransition");
  engine::ComponentRegistry::Register<TransitionManager>("TransitionManager");
  engine::ComponentRegistry::Register<engine::AudioSource>("AudioSource");
  engine::ComponentRegistry::Register<Sfx>("Sfx");
  engine::ComponentRegistry::Register<SfxController>("SfxController");
  engine::ComponentRegistry::Register<Music>("Music");
  engine::ComponentRegistry::Register<MusicController>("MusicController");
  engine::ComponentRegistry::Register<AmbianceController>("AmbianceController");
  engine::ComponentRegistry::Register<GenericSfxOnEnable>("GenericSfxOnEnable");
}

}  // namespace glyphrun
