// A label whose localized text switches to its ".IOS" variant while payments are off, so the
// same screen reads right with and without payouts.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace com::ondrel::Velmora {

class UISetLoca : public engine::Component {
 public:
  engine::Text* text = nullptr;
  std::string locaKey;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora
