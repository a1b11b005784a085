/*
 * Moves between preparing, prepared and playing without decoding anything. Prepare only records
 * the request, and the next Update settles it, raising either errorReceived or prepareCompleted.
 * Play on an unprepared player is remembered and takes effect in that Update.
 */
#include "engine/VideoPlayer.h"

namespace engine {

void VideoPlayer::Prepare() {
  if (IsPrepared() || preparing_) return;
  prepared_ = false;
  preparing_ = true;
}

void VideoPlayer::Play() {
  if (IsPrepared()) {
    playing_ = true;
    return;
  }
  playWhenPrepared_ = true;
  Prepare();
}

void VideoPlayer::Stop() {
  playing_ = false;
  prepared_ = false;
  preparing_ = false;
  playWhenPrepared_ = false;
}

void VideoPlayer::ReachEnd() {
  if (!playing_) return;
  // A looping player stays playing, and the event is raised in both cases.
  if (!isLooping) playing_ = false;
  loopPointReached.Raise();
}

void VideoPlayer::Update() {
  if (!preparing_) return;
  preparing_ = false;
  if (url.empty()) {
    errorReceived.Raise("VideoPlayer | no url");
    return;
  }
  prepared_ = true;
  preparedUrl_ = url;
  // Playback is switched on before prepareCompleted, so its handlers already see IsPlaying as
  // true.
  if (playWhenPrepared_) {
    playWhenPrepared_ = false;
    playing_ = true;
  }
  prepareCompleted.Raise();
}

}  // namespace engine
