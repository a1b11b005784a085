// The shared widgets of a task entry and of a category tile: picture and title, status badge,
// price with its currency picture, rank, owned marker and a status line (a timer).
#pragma once

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::Offerwall {

class UITaskEntry : public engine::Component {
 public:
  engine::Image* taskImage = nullptr;
  engine::Text* taskImageText = nullptr;
  engine::Image* statusBadgeImage = nullptr;
  engine::GameObject* priceGo = nullptr;
  engine::Text* priceText = nullptr;
  engine::GameObject* rankGo = nullptr;
  engine::GameObject* rankLevelGo = nullptr;
  engine::GameObject* purchasedGo = nullptr;
  engine::GameObject* statusGo = nullptr;
  engine::Text* statusText = nullptr;
  // The parts only the task tiles use; optional on the category tiles.
  engine::Button* button = nullptr;
  engine::Text* rankTitleText = nullptr;
  engine::Text* rankLevelText = nullptr;
  engine::Image* rankStarImage = nullptr;
  engine::Image* statusImage = nullptr;

  // The currency picture beside the price: the image among the children of the price text's
  // parent, found on first use and then kept; nullptr when there is none.
  engine::Image* PriceImage();

 private:
  engine::Image* priceImage_ = nullptr;
};

}  // namespace com::ondrel::Velmora::Offerwall
