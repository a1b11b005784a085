// An audio mixer's exposed parameters, set and read by name (volumes in decibels and the like).
#pragma once

#include <map>
#include <string>

namespace engine {

class AudioMixer {
 public:
  void SetFloat(const std::string& name, float value) { values_[name] = value; }
  // False, and value untouched, when the parameter was never set.
  bool GetFloat(const std::string& name, float& value) const;

 private:
  std::map<std::string, float> values_;
};

}  // namespace engine
