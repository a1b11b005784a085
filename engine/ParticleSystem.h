// A particle emitter as recorded state: whether it plays, its emission and shape settings, and
// how many particles it was asked to emit, each a live particle with a position, velocity and
// lifetime that others may read and move. Nothing is simulated or drawn.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 1;
    float startLifetime = 1;
  };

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
  void Clear() { particleCount_ = 0, particles_.clear(); }
  // Adds live particles at the shape's position, up to maxParticles, each with the lifetime.
  void Emit(int count, float lifetime = 1);
  // Copies the live particles into the buffer (as many as fit) and returns how many it copied.
  int GetParticles(std::vector<Particle>& buffer) const;
  // Replaces the live particles with the first count of the buffer.
  void SetParticles(const std::vector<Particle>& buffer, int count);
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
  std::vector<Particle> particles_;
};

}  // namespace engine
