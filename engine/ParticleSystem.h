// A particle emitter as recorded state: whether it plays, its emission and shape settings, and
// how many particles it was asked to emit. Nothing is simulated or drawn.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  bool playOnAwake = false;
  bool emissionEnabled = true;
  float rateOverTime = 10;
  float duration = 1;
  bool loop = false;
  int maxParticles = 100;
  bool simulateInWorldSpace = false;
  Vector3 shapeScale = Vector3::One();
  Vector3 shapePosition;

  bool IsPlaying() const { return playing_; }
  void Play() { playing_ = true, ++playCount_; }
  void Stop() { playing_ = false; }
  void Clear() { particleCount_ = 0; }
  void Emit(int count);
  int ParticleCount() const { return particleCount_; }
  int PlayCount() const { return playCount_; }
  int EmittedCount() const { return emitted_; }

 protected:
  void Awake() override {
    if (playOnAwake) Play();
  }

 private:
  bool playing_ = false;
  int playCount_ = 0;
  int emitted_ = 0;
  int particleCount_ = 0;
};

}  // namespace engine
