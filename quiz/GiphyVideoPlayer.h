// Plays an animated clip found by the clip search into the quiz screen's picture element: hides
// the element, prepares the clip, renders it into a fresh render target, fits the element to the
// clip's aspect and shows it again.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

class GiphyAPI;

namespace engine {
class AspectRatioFitter;
class RawImage;
struct RenderTexture;
class VideoPlayer;
}  // namespace engine

namespace com::ondrel::Velmora::Quiz {

class GiphyVideoPlayer : public engine::Component {
 public:
  // Kept for the authored layout; each clip gets a render target of its own.
  std::shared_ptr<engine::RenderTexture> giphyRT;
  // References left empty are looked up on this object when it wakes.
  engine::VideoPlayer* videoPlayer = nullptr;
  engine::RawImage* rawImage = nullptr;
  engine::AspectRatioFitter* aspectRatioFitter = nullptr;
  GiphyAPI* giphyAPI = nullptr;

  // Searches for the query among `variations` results and, on success, plays one of them.
  // Every call starts a search of its own; an earlier one still running goes on.
  void FetchVideo(const std::string& query, int variations);

  // Plays one clip of width x height pixels.
  engine::Routine PlayVideo(std::string url, int width, int height);

  // The clip address as it is played: the service's media hosts become its image host, and
  // https becomes http.
  static std::string RewriteClipAddress(std::string url);

 protected:
  void Awake() override;
};

}  // namespace com::ondrel::Velmora::Quiz
