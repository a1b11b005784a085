// A sound player: a clip name, a volume and whether it plays. Output is not built; Play and Stop
// record the state and count the starts so callers and tests can see what was asked for.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;
  bool loop = false;

  bool IsPlaying() const { return isPlaying_; }
  // Starts from the beginning, also when already playing.
  void Play();
  void Stop() { isPlaying_ = false; }
  int PlayCount() const { return playCount_; }

 protected:
  void OnDisable() override { Stop(); }

 private:
  bool isPlaying_ = false;
  int playCount_ = 0;
};

}  // namespace engine
