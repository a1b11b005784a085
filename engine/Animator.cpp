/*
 * Stores parameters under hashed names; reading one that was never set gives zero or false without
 * adding an entry.
 */
#include "engine/Animator.h"

namespace engine {

int Animator::StringToHash(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  // Unsigned bytes keep the hash of non-ASCII names independent of whether char is signed.
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

float Animator::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(int id) const {
  auto it = ints_.find(id);
  return it == ints_.end() ? 0 : it->second;
}

bool Animator::GetBool(int id) const {
  auto it = bools_.find(id);
  return it != bools_.end() && it->second;
}

}  // namespace engine
