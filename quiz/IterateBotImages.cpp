/*
 * Counts frame time down and shows a randomly drawn bot sprite each time the countdown falls below
 * zero; enabling draws one at once.
 */
#include "quiz/IterateBotImages.h"

#include "engine/Image.h"
#include "engine/Time.h"
#include "platform/Random.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::Quiz {

void IterateBotImages::OnEnable() { ChangeImage(); }

void IterateBotImages::Update() {
  if (!changeImage) return;
  changeInSeconds -= static_cast<float>(engine::Time::DeltaTime());
  if (changeInSeconds < 0) ChangeImage();
}

void IterateBotImages::ChangeImage() {
  // Restarts from the full period; the overshoot of the last frame is dropped.
  changeInSeconds = changeImageInSeconds;
  currentBotId_ = platform::Random::Range(0, BotCount);
  if (botImage) botImage->sprite = SpriteAtlasController::GetBotSprite(currentBotId_);
}

}  // namespace com::ondrel::Velmora::Quiz
