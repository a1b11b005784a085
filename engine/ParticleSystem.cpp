#include "engine/ParticleSystem.h"

#include <algorithm>

namespace engine {

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  emitted_ += count;
  particleCount_ = std::min(maxParticles, particleCount_ + count);
}

}  // namespace engine
