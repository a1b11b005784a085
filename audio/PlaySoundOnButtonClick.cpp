/*
 * Ties a click subscription to the enabled time of the component; without a button on the same
 * object it stays silent.
 */
#include "audio/PlaySoundOnButtonClick.h"

#include "audio/AudioLocator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"

namespace com::ondrel::Scripts::Audio {

void PlaySoundOnButtonClick::OnEnable() {
  if (auto* button = GetGameObject().GetComponent<engine::Button>())
    click_ =
        button->onClick.Subscribe([this] { AudioLocator::GetAudio()->PlaySound(sound, -1.0f); });
}

void PlaySoundOnButtonClick::OnDisable() {
  click_.Reset();
}

}  // namespace com::ondrel::Scripts::Audio
