// Video player: a new address unprepares the player until it is prepared again.
#include <gtest/gtest.h>

#include "engine/VideoPlayer.h"
#include "tests/support/TestApp.h"

namespace {

class VideoPlayerTest : public testing_support::EngineTest {
 protected:
  engine::GameObject& Object() { return SceneRef().CreateGameObject("Clip"); }
};

TEST_F(VideoPlayerTest, NewAddressIsPreparedAgainBeforeItCountsAsPrepared) {
  auto& video = Object().AddComponent<engine::VideoPlayer>();
  video.url = "http://i.giphy.com/media/a/200.mp4";
  video.Prepare();
  Eng().StepFrames(1);
  ASSERT_TRUE(video.IsPrepared());

  video.url = "http://i.giphy.com/media/b/200.mp4";
  EXPECT_FALSE(video.IsPrepared());
  video.Prepare();
  EXPECT_FALSE(video.IsPrepared());
  Eng().StepFrames(1);
  EXPECT_TRUE(video.IsPrepared());

  // The same address again needs no new preparation.
  video.Prepare();
  EXPECT_TRUE(video.IsPrepared());
}

}  // namespace
