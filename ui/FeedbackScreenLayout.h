// Which dialog view shows a dialog record; one view per value. SeasonChallengeProgress's view
// belongs to the season challenge.
#pragma once

namespace com::ondrel::Velmora::UI {

enum class FeedbackScreenLayout : int {
  None = 0,
  ImageDesc = 1,
  RewardDesc = 2,
  DescImageDesc = 3,
  DescRewardDesc = 4,
  ImageRewardDesc = 5,
  ImageDescDesc = 6,
  EMailDesc = 7,
  TextOnly = 8,
  DescEmailToggle = 9,
  SeasonChallengeProgress = 10,
  DescDiamondcardDesc = 11,
  MiniDiamondcardDesc = 12,
  DescOffercardDesc = 13,
};

}  // namespace com::ondrel::Velmora::UI
