// A video player as recorded state: the address of the clip, whether it is prepared and
// playing, and the picture it renders into. Preparing completes on the next frame; nothing is
// decoded.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class RawImage;

class VideoPlayer : public Component {
 public:
  std::string url;
  bool isLooping = false;
  RawImage* targetImage = nullptr;
  int width = 0;
  int height = 0;
  Event<> prepareCompleted;
  Event<> loopPointReached;
  Event<const std::string&> errorReceived;

  void Prepare();
  void Play();
  void Pause() { playing_ = false; }
  void Stop();
  bool IsPrepared() const { return prepared_; }
  bool IsPlaying() const { return playing_; }
  // Tells the player that the clip reached its end (a test, or the front end).
  void ReachEnd();

 protected:
  void Update() override;

 private:
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
};

}  // namespace engine
