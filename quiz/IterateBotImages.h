// The simulated opponent's avatar on the quiz screen: a random bot picture that changes every
// few tenths of a second while the screen shows.
#pragma once

#include "engine/Component.h"

namespace engine {
class Image;
}

namespace com::ondrel::Velmora::Quiz {

class IterateBotImages : public engine::Component {
 public:
  // Bot pictures are numbered 0 to BotCount - 1.
  static constexpr int BotCount = 97;

  engine::Image* botImage = nullptr;
  bool changeImage = true;
  float changeImageInSeconds = 0.75f;
  float changeInSeconds = 0;

  // A new random avatar now; the period starts again.
  void ChangeImage();
  // The id of the avatar shown now (-1 before the first).
  int CurrentBotId() const { return currentBotId_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  int currentBotId_ = -1;
};

}  // namespace com::ondrel::Velmora::Quiz
