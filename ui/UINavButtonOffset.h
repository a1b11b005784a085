// Shifts a bar button sideways while payments are off (the earn-coins entry is hidden then)
// and back when they are on again; re-applied on every tuning update.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"

namespace com::ondrel::Velmora::UI {

class UINavButtonOffset : public engine::Component {
 public:
  engine::Vector2 offest;
  // Authored start value; afterwards true while the shift is applied (when it started false).
  bool isFixed = false;

  void ApplyOffset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription subscription_;
};

}  // namespace com::ondrel::Velmora::UI
