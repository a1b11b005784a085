// The monthly season challenge on the device: which season of the tuning values runs now, whether
// the player takes part in it, and what the backend's answer to joining it does.
#pragma once

#include "engine/Component.h"
#include "offers/SeasonChallengeData.h"

namespace com::ondrel::Velmora::Scripts::Server {
struct BaseResponseDataStruct;
}

namespace com::ondrel::Velmora::Offerwall {

class SeasonChallengeController : public engine::Component {
 public:
  static SeasonChallengeController* Instance;

  static constexpr const char* IsParticipatingKey = "IsParticipatingInMonthlyChallenge";

  // Stored at once under "IsParticipatingInMonthlyChallenge" (false when absent) and read on
  // every use.
  static bool IsParticipatingInMonthlyChallenge();
  static void SetIsParticipatingInMonthlyChallenge(bool isParticipating);

  // The first available season row whose month and day range hold the app clock's UTC date and
  // whose category is in the catalogue; none while the feature or payments are off. Evaluated
  // afresh on every call; the row lives in the tuning values.
  static const SeasonChallengeData* GetActiveSeasonChallenge();

  // The answer to joining the season: "success" true marks the player as taking part and, while a
  // season runs, opens the registration success dialog titled with the season's title key;
  // false or missing opens the server-error dialog. Needs no scene component.
  static void HandleOnSeasonChallengeRegistrationResponse(
      const Scripts::Server::BaseResponseDataStruct& responseData);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Offerwall
