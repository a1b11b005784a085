#include "quiz/GiphyVideoPlayer.h"

#include <array>
#include <string_view>

#include "engine/AspectRatioFitter.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/RenderTexture.h"
#include "engine/VideoPlayer.h"
#include "quiz/GiphyAPI.h"

namespace com::ondrel::Velmora::Quiz {
namespace {

// The service's media host and its numbered variants all serve the same files as its image host.
constexpr std::array<std::string_view, 4> kMediaHosts = {"media.giphy.com", "media1.giphy.com",
                                                         "media2.giphy.com", "media3.giphy.com"};
constexpr std::string_view kImageHost = "i.giphy.com";
constexpr int kRenderTargetDepth = 16;
// Clips at least this much wider than high are fitted by width, narrower ones by height.
constexpr float kWideClipRatio = 1.6f;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

void GiphyVideoPlayer::Awake() {
  if (!videoPlayer) videoPlayer = GetComponent<engine::VideoPlayer>();
  if (!rawImage) rawImage = GetComponent<engine::RawImage>();
  if (!aspectRatioFitter) aspectRatioFitter = GetComponent<engine::AspectRatioFitter>();
  if (!giphyAPI) giphyAPI = GetComponent<GiphyAPI>();
}

void GiphyVideoPlayer::FetchVideo(const std::string& query, int variations) {
  StartCoroutine(
      GiphyAPI::GetVideoPath(query, variations, [this](std::string url, int width, int height) {
        StartCoroutine(PlayVideo(std::move(url), width, height));
      }));
}

std::string GiphyVideoPlayer::RewriteClipAddress(std::string url) {
  for (std::string_view host : kMediaHosts) ReplaceAll(url, host, kImageHost);
  ReplaceAll(url, "https://", "http://");
  return url;
}

engine::Routine GiphyVideoPlayer::PlayVideo(std::string url, int width, int height) {
  if (!videoPlayer || !rawImage) {
    engine::Log::Warning("GiphyVideoPlayer | No video player or picture element to play into");
    co_return;
  }
  rawImage->SetEnabled(false);
  videoPlayer->url = RewriteClipAddress(std::move(url));
  videoPlayer->Prepare();
  while (!videoPlayer->IsPrepared()) co_await engine::NextFrame{};
  videoPlayer->Play();
  co_await engine::WaitForEndOfFrame{};

  // The previous target goes when neither the picture nor the player holds it any more.
  auto target = std::make_shared<engine::RenderTexture>(width, height, kRenderTargetDepth);
  rawImage->texture = target;
  videoPlayer->targetTexture = target;

  if (aspectRatioFitter && width > 0 && height > 0) {
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    aspectRatioFitter->aspectMode =
        ratio < kWideClipRatio ? engine::AspectRatioFitter::AspectMode::HeightControlsWidth
                               : engine::AspectRatioFitter::AspectMode::WidthControlsHeight;
    aspectRatioFitter->aspectRatio = ratio;
  }

  // Stretched over the parent: rectangles here are placed by their pivot from the parent's
  // centre, so the parent's size with the pivot at its place in the parent covers it exactly.
  if (auto* rect = rawImage->GetRectTransform()) {
    if (auto* parent = rect->ParentRect()) {
      rect->SetSize(parent->Width(), parent->Height());
      const engine::Vector2 pivot = rect->Pivot();
      rect->SetAnchoredPosition(
          {(pivot.x - 0.5f) * parent->Width(), (pivot.y - 0.5f) * parent->Height()});
    }
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
  rawImage->SetEnabled(true);
}

}  // namespace com::ondrel::Velmora::Quiz
