// Influencer campaigns the player joined: the quiz category ids of the joined lotteries, in
// joining order without duplicates, kept with the save game under "InfluencerSave".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "offers/InfluencerData.h"

namespace com::ondrel::Velmora::Scripts {

class InfluencerController : public engine::Component {
 public:
  static InfluencerController* Instance;

  static constexpr const char* SaveKey = "InfluencerSave";

  std::vector<std::string> joinedInfluencerLotteries;

  // The first campaign of the tuning values for the player's language whose time window holds
  // now on the app clock; none without one. Evaluated afresh on every call.
  static std::optional<InfluencerData> GetLocalActiveInfluencer();
  // Whether a campaign targets the language code: the code itself, or for a code with a region
  // part ("de-AT") the language before the first "-".
  static bool IsForLanguage(const InfluencerData& influencer, const std::string& code);

  bool HasJoinedInfluencerQuizLottery(std::string_view categoryId) const;
  void RegisterInfluencerQuizLotteryJoined(const std::string& categoryId);

  // {"joinedInfluencerLotteries": [...]}; no flush.
  void SaveValues();
  // Overwrites the saved fields when the key holds a non-empty text.
  void LoadValues();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Scripts
