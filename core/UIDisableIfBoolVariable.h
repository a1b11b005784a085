// Switches listed screen components off while a flag is set (and on while it is clear), each
// time its screen is shown; later flag changes wait for the next showing.
#pragma once

#include <vector>

#include "core/BoolVariable.h"
#include "engine/Component.h"

class UIDisableIfBoolVariable : public engine::Component {
 public:
  std::vector<engine::Component*> gameObjectsToDisable;
  ScriptableObjects::Variables::BoolVariable* boolVariable = nullptr;

 protected:
  void OnEnable() override;
};
