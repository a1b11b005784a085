#include "quiz/GiphyVideoPlayer.h"

namespace com::ondrel::Velmora::Quiz {

void GiphyVideoPlayer::FetchVideo(const std::string& /*query*/, int /*variations*/) {}

engine::Routine GiphyVideoPlayer::PlayVideo(std::string /*url*/, int /*width*/, int /*height*/) {
  co_return;
}

}  // namespace com::ondrel::Velmora::Quiz
