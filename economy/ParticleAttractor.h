// Pulls the particles of a particle system towards this object once they have lived a share of
// their lifetime, faster the older they get.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ParticleSystem.h"

class ParticleAttractor : public engine::Component {
 public:
  engine::ParticleSystem* AffectedParticles = nullptr;
  // The share of a particle's lifetime after which it is pulled; below 1 for any effect.
  float ActivationTreshold = 1;

  // Sizes the buffer to the system's maximum and works out the cursor multiplier.
  void Setup();

 protected:
  void Awake() override { Setup(); }
  void LateUpdate() override;

 private:
  std::vector<engine::ParticleSystem::Particle> particles_;
  bool worldSpace_ = false;
  float multiplier_ = 1;
  int numParticlesAlive_ = 0;
};
