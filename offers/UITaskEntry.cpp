/*
 * Finds the currency image lazily, by walking the direct children of the price text's parent.
 */
#include "offers/UITaskEntry.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace com::ondrel::Velmora::Offerwall {

engine::Image* UITaskEntry::PriceImage() {
  // Only a hit is cached, so after a miss the next call searches again.
  if (priceImage_ || !priceText) return priceImage_;
  engine::GameObject* parent = priceText->GetGameObject().Parent();
  if (!parent) return nullptr;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    if (auto* image = parent->Child(i)->GetComponent<engine::Image>()) {
      priceImage_ = image;
      break;
    }
  }
  return priceImage_;
}

}  // namespace com::ondrel::Velmora::Offerwall
