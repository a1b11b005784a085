// Clip playback: the element is hidden while the rewritten address prepares, then shows a render
// target of the clip's size, stretched over its parent and fitted by width or by height around
// the 1.6 ratio; a search that fails leaves the element as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "engine/AspectRatioFitter.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/RenderTexture.h"
#include "engine/UiBuilder.h"
#include "engine/VideoPlayer.h"
#include "platform/AppSettings.h"
#include "platform/WebRequest.h"
#include "quiz/GiphyAPI.h"
#include "quiz/GiphyVideoPlayer.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/TestApp.h"

namespace {

using com::ondrel::Velmora::Quiz::GiphyVideoPlayer;
using engine::AspectRatioFitter;
using Mode = engine::AspectRatioFitter::AspectMode;

class GiphyVideoPlayerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    auto& root = SceneRef().CreateGameObject("Screen");
    root.AddComponent<engine::RectTransform>().SetSize(2000, 2000);
    auto& area = engine::UiBuilder::Panel(root, "PictureArea", 600, 300);
    clip_ = &engine::UiBuilder::Panel(area, "Clip", 100, 100);
    rect_ = clip_->GetComponent<engine::RectTransform>();
    rect_->SetAnchoredPosition({35, -12});
    rect_->SetOffsetMin({4, 4});
    rect_->SetOffsetMax({-4, -4});
    rawImage_ = &clip_->AddComponent<engine::RawImage>();
    video_ = &clip_->AddComponent<engine::VideoPlayer>();
    fitter_ = &clip_->AddComponent<AspectRatioFitter>();
    clip_->AddComponent<GiphyAPI>();
    player_ = &clip_->AddComponent<GiphyVideoPlayer>();
  }

  testing_support::LoopbackServer server_;
  engine::GameObject* clip_ = nullptr;
  engine::RectTransform* rect_ = nullptr;
  engine::RawImage* rawImage_ = nullptr;
  engine::VideoPlayer* video_ = nullptr;
  AspectRatioFitter* fitter_ = nullptr;
  GiphyVideoPlayer* player_ = nullptr;
};

TEST_F(GiphyVideoPlayerTest, FindsItsPartsOnItsOwnObject) {
  EXPECT_EQ(player_->rawImage, rawImage_);
  EXPECT_EQ(player_->videoPlayer, video_);
  EXPECT_EQ(player_->aspectRatioFitter, fitter_);
  EXPECT_EQ(player_->giphyAPI, clip_->GetComponent<GiphyAPI>());
}

TEST_F(GiphyVideoPlayerTest, AddressRewriteMovesMediaHostsToTheImageHostOverPlainHttp) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"https://media.giphy.com/media/abc/200.mp4", "http://i.giphy.com/media/abc/200.mp4"},
      {"https://media1.giphy.com/media/abc/200.mp4?cid=1",
       "http://i.giphy.com/media/abc/200.mp4?cid=1"},
      {"https://media2.giphy.com/media/abc/200.mp4", "http://i.giphy.com/media/abc/200.mp4"},
      {"https://media3.giphy.com/media/abc/200.mp4", "http://i.giphy.com/media/abc/200.mp4"},
      {"http://i.giphy.com/media/abc/200.mp4", "http://i.giphy.com/media/abc/200.mp4"},
      {"https://127.0.0.1:8470/clip.mp4", "http://127.0.0.1:8470/clip.mp4"},
  };
  for (const auto& c : cases) EXPECT_EQ(GiphyVideoPlayer::RewriteClipAddress(c.in), c.out) << c.in;
}

TEST_F(GiphyVideoPlayerTest, ElementStaysHiddenUntilTheClipIsPreparedThenShowsItsRenderTarget) {
  const auto before = engine::MakeSprite("previous clip");
  rawImage_->texture = before;
  player_->StartCoroutine(player_->PlayVideo("https://media2.giphy.com/media/x/200.mp4", 200, 113));

  EXPECT_FALSE(rawImage_->Enabled());
  EXPECT_EQ(video_->url, "http://i.giphy.com/media/x/200.mp4");
  EXPECT_FALSE(video_->IsPrepared());
  EXPECT_EQ(rawImage_->texture, before);

  Eng().StepFrames(3);
  EXPECT_TRUE(video_->IsPlaying());
  EXPECT_TRUE(rawImage_->Enabled());
  ASSERT_TRUE(video_->targetTexture);
  EXPECT_EQ(rawImage_->texture, video_->targetTexture);
  EXPECT_EQ(video_->targetTexture->width, 200);
  EXPECT_EQ(video_->targetTexture->height, 113);
  EXPECT_EQ(video_->targetTexture->depth, 16);
  EXPECT_EQ(player_->RunningRoutineCount(), 0u);
}

TEST_F(GiphyVideoPlayerTest, WideClipsAreFittedByWidthNarrowOnesByHeightOverTheWholeParent) {
  struct Case {
    int width;
    int height;
    Mode mode;
    float rectWidth;
    float rectHeight;
  };
  // The parent is 600 x 300.
  const Case cases[] = {
      {200, 113, Mode::WidthControlsHeight, 600, 600 * 113.0f / 200},
      {200, 150, Mode::HeightControlsWidth, 300 * 200.0f / 150, 300},
      {160, 100, Mode::WidthControlsHeight, 600, 375},
      {100, 100, Mode::HeightControlsWidth, 300, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    player_->StartCoroutine(
        player_->PlayVideo("https://media1.giphy.com/media/" + std::to_string(c.width) + "/200.mp4",
                           c.width, c.height));
    Eng().StepFrames(4);
    EXPECT_EQ(fitter_->aspectMode, c.mode);
    EXPECT_FLOAT_EQ(fitter_->aspectRatio, static_cast<float>(c.width) / c.height);
    EXPECT_FLOAT_EQ(rect_->Width(), c.rectWidth);
    EXPECT_FLOAT_EQ(rect_->Height(), c.rectHeight);
    EXPECT_FLOAT_EQ(rect_->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(rect_->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(rect_->OffsetMin().x, 0);
    EXPECT_FLOAT_EQ(rect_->OffsetMax().y, 0);
  }
}

TEST_F(GiphyVideoPlayerTest, ClipThatNeverPreparesKeepsTheElementHiddenUntilThePlayerIsDisabled) {
  player_->StartCoroutine(player_->PlayVideo("", 200, 113));
  Eng().StepFrames(10);
  EXPECT_FALSE(rawImage_->Enabled());
  EXPECT_EQ(player_->RunningRoutineCount(), 1u);
  player_->SetEnabled(false);
  Eng().StepFrames(1);
  EXPECT_EQ(player_->RunningRoutineCount(), 0u);
}

class GiphyFetchTest : public GiphyVideoPlayerTest {
 protected:
  void SetUp() override {
    GiphyVideoPlayerTest::SetUp();
    server_.Get("/v1/gifs/search", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      res.status = status_;
      res.set_content(body_, "application/json");
      res.set_header("Connection", "close");
    });
    ASSERT_TRUE(server_.Start());
    platform::AppSettings::Set("giphyApiUrl", server_.BaseUrl() + "/");
  }

  void Serve(int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }

  // Lets every search finish and the player run its routines out.
  void Settle() {
    for (int i = 0;
         i < 20 && (platform::WebRequest::ActiveCount() > 0 || player_->RunningRoutineCount() > 0);
         ++i) {
      for (int j = 0; j < 20000 && platform::WebRequest::ActiveCount() > 0; ++j) {
        platform::WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
      Eng().StepFrames(1);
    }
    EXPECT_EQ(player_->RunningRoutineCount(), 0u);
  }

  std::mutex mutex_;
  int status_ = 200;
  std::string body_;
};

TEST_F(GiphyFetchTest, FoundClipIsPlayedFromTheImageHost) {
  Serve(200, R"({"data": [{"images": {"fixed_height":
      {"mp4": "https://media3.giphy.com/media/win/200.mp4", "width": "200", "height": "150"}}}]})");
  player_->FetchVideo("great success win", 50);
  Settle();
  EXPECT_EQ(video_->url, "http://i.giphy.com/media/win/200.mp4");
  EXPECT_TRUE(video_->IsPlaying());
  EXPECT_TRUE(rawImage_->Enabled());
  EXPECT_EQ(fitter_->aspectMode, Mode::HeightControlsWidth);
}

TEST_F(GiphyFetchTest, FailedSearchLeavesTheElementShowingWhatItShowed) {
  const auto shown = engine::MakeSprite("earlier clip");
  rawImage_->texture = shown;
  video_->url = "http://i.giphy.com/media/earlier/200.mp4";
  for (const auto& [status, body] :
       {std::pair<int, std::string>{500, "{}"}, {200, R"({"data": []})"}, {200, "not json"}}) {
    Serve(status, body);
    player_->FetchVideo("quiz", 5);
    Settle();
    EXPECT_TRUE(rawImage_->Enabled());
    EXPECT_EQ(rawImage_->texture, shown);
    EXPECT_EQ(video_->url, "http://i.giphy.com/media/earlier/200.mp4");
  }
}

}  // namespace
