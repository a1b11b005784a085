/*
 * Pulls the particles of one system towards this component as they age, by rewriting their
 * positions in each LateUpdate. Setup must run first: it sizes the particle buffer and derives the
 * values used for the pull.
 */
#include "economy/ParticleAttractor.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace {

engine::Vector3 PositionOf(const engine::Component& c) {
  auto* rect = c.GetGameObject().GetComponent<engine::RectTransform>();
  return rect ? rect->LocalPosition() : engine::Vector3::Zero();
}

}  // namespace

void ParticleAttractor::Setup() {
  if (!AffectedParticles) return;
  particles_.assign(static_cast<size_t>(std::max(AffectedParticles->maxParticles, 0)), {});
  worldSpace_ = AffectedParticles->simulateInWorldSpace;
  // A threshold of 1 or more would make the factor infinite: such an attractor pulls nothing.
  multiplier_ = ActivationTreshold < 1 ? 1.0f / (1.0f - ActivationTreshold) : 0.0f;
}

void ParticleAttractor::LateUpdate() {
  if (!AffectedParticles || ActivationTreshold >= 1) return;
  numParticlesAlive_ = AffectedParticles->GetParticles(particles_);
  engine::Vector3 target = PositionOf(*this);
  // Particles simulated in local space need the target relative to their system.
  if (!worldSpace_) target = target - PositionOf(*AffectedParticles);
  for (int i = 0; i < numParticlesAlive_; ++i) {
    auto& p = particles_[static_cast<size_t>(i)];
    // Skipped because the lifetime is the divisor below.
    if (p.startLifetime <= 0) continue;
    const float progress = 1.0f - p.remainingLifetime / p.startLifetime;
    if (progress < ActivationTreshold) continue;
    const float cursor = (progress - ActivationTreshold) * multiplier_;
    // Squaring makes the pull start gently: with a threshold of 0.5 and progress 0.75, cursor is
    // 0.5 and the particle covers a quarter of its remaining distance this frame.
    const float t = std::clamp(cursor * cursor, 0.0f, 1.0f);
    p.velocity = engine::Vector3::Zero();
    p.position = p.position + (target - p.position) * t;
  }
  AffectedParticles->SetParticles(particles_, numParticlesAlive_);
}
