#include "engine/AudioSource.h"

namespace engine {

void AudioSource::Play() {
  isPlaying_ = true;
  ++playCount_;
}

}  // namespace engine
