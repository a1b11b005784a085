/*
 * Keeps live particles in a list that Emit tops up and callers copy out, edit and write back.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>

namespace engine {

void ParticleSystem::Emit(int count, float lifetime) {
  if (count <= 0) return;
  emitted_ += count;
  // With maxParticles 100 and 95 live, Emit(10) adds 5, while emitted_ still grows by 10.
  particleCount_ = std::min(maxParticles, particleCount_ + count);
  while (static_cast<int>(particles_.size()) < particleCount_)
    particles_.push_back(Particle{shapePosition, Vector3::Zero(), lifetime, lifetime});
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
  const size_t n = std::min(buffer.size(), particles_.size());
  std::copy_n(particles_.begin(), n, buffer.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& buffer, int count) {
  // A negative count becomes 0 before the cast, which would otherwise make it huge.
  const size_t n = std::min(buffer.size(), static_cast<size_t>(std::max(count, 0)));
  particles_.assign(buffer.begin(), buffer.begin() + static_cast<long>(n));
  particleCount_ = static_cast<int>(n);
}

}  // namespace engine
