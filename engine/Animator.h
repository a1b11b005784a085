// An animation controller's parameter block: named float, int, bool and trigger parameters,
// addressed by the hash of their name. Playback is not built; the values are kept for readers.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Component.h"

namespace engine {

class Animator : public Component {
 public:
  // Stable 32-bit hash of a parameter name (FNV-1a), the key every setter takes.
  static int StringToHash(const std::string& name);

  void SetFloat(int id, float value) { floats_[id] = value; }
  void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const;
  float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }

  void SetInteger(int id, int value) { ints_[id] = value; }
  int GetInteger(int id) const;

  void SetBool(int id, bool value) { bools_[id] = value; }
  bool GetBool(int id) const;

  // A trigger stays set until something consumes it with ResetTrigger.
  void SetTrigger(int id) { triggers_.insert(id); }
  void ResetTrigger(int id) { triggers_.erase(id); }
  bool IsTriggerSet(int id) const { return triggers_.count(id) != 0; }

 private:
  std::unordered_map<int, float> floats_;
  std::unordered_map<int, int> ints_;
  std::unordered_map<int, bool> bools_;
  std::set<int> triggers_;
};

}  // namespace engine
