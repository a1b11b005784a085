#include "engine/AudioMixer.h"

namespace engine {

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  value = it->second;
  return true;
}

}  // namespace engine
