// Sits on a button and plays its sound (the button click unless authored otherwise) each time
// the button is tapped.
#pragma once

#include "audio/SoundId.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace com::ondrel::Scripts::Audio {

class PlaySoundOnButtonClick : public engine::Component {
 public:
  SoundId sound = SoundId::Button;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription click_;
};

}  // namespace com::ondrel::Scripts::Audio
