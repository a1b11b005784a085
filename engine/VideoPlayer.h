// A video player as recorded state: the address of the clip, whether it is prepared and
// playing, and the picture it renders into. This machine decodes no video, so preparing an
// address completes on the next frame without fetching it.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class RawImage;
struct RenderTexture;

class VideoPlayer : public Component {
 public:
  std::string url;
  bool isLooping = false;
  RawImage* targetImage = nullptr;
  // The render target the frames go to; shared with the picture that shows it.
  std::shared_ptr<RenderTexture> targetTexture;
  int width = 0;
  int height = 0;
  Event<> prepareCompleted;
  Event<> loopPointReached;
  Event<const std::string&> errorReceived;

  // Prepares the current url; a url set since the last preparation unprepares the player.
  void Prepare();
  void Play();
  void Pause() { playing_ = false; }
  void Stop();
  bool IsPrepared() const { return prepared_ && preparedUrl_ == url; }
  bool IsPlaying() const { return playing_; }
  // Tells the player that the clip reached its end (a test, or the front end).
  void ReachEnd();

 protected:
  void Update() override;

 private:
  bool preparing_ = false;
  std::string preparedUrl_;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
};

}  // namespace engine
