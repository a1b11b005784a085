// A shared flag of the match set-up: whether the quiz runs against nobody. Cleared on every load.
#pragma once

namespace ScriptableObjects::Variables {

class SetupVariable {
 public:
  bool IsSinglePlayer() const { return isSinglePlayer; }
  void SetIsSinglePlayer(bool value) { isSinglePlayer = value; }
  // The object was loaded: it starts as not single-player.
  void OnEnable() { isSinglePlayer = false; }

  bool isSinglePlayer = false;
};

}  // namespace ScriptableObjects::Variables
