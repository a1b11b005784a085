// The monthly season challenge on the device: which season of the tuning values runs now, whether
// the player takes part in it, and what the backend's answer to joining it does.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/SeasonChallengeData.h"
#include "platform/DateTime.h"

namespace com::ondrel::Velmora::Scripts::Server {
struct BaseResponseDataStruct;
}

namespace com::ondrel::Velmora::Offerwall {

class SeasonChallengeController : public engine::Component {
 public:
  static SeasonChallengeController* Instance;

  static constexpr const char* IsParticipatingKey = "IsParticipatingInMonthlyChallenge";
  static constexpr const char* CurrentSeasonMonthKey = "CurrentSeasonChallengeMonth";
  static constexpr const char* CurrentSeasonUpdateKey = "CurrentSeasonUpdateDateTimeUtc";

  // Stored at once under "IsParticipatingInMonthlyChallenge" (false when absent) and read on
  // every use.
  static bool IsParticipatingInMonthlyChallenge();
  static void SetIsParticipatingInMonthlyChallenge(bool isParticipating);
  // The month number of the season the flag belongs to; -1 when never set.
  static int CurrentSeasonChallengeMonth();
  static void SetCurrentSeasonChallengeMonth(int month);
  // When the flag was last set from an activities answer (Unix seconds; -1 or absent: unset).
  static platform::DateTime CurrentSeasonUpdateDateTimeUtc();
  static void SetCurrentSeasonUpdateDateTimeUtc(platform::DateTime dateTimeUtc);

  // The row's first and last day in the app clock's year, for the banner's dates.
  static platform::DateTime StartDateTime(const SeasonChallengeData& row);
  static platform::DateTime EndDateTime(const SeasonChallengeData& row);

  // The first available season row whose month and day range hold the app clock's UTC date and
  // whose category is in the catalogue; none while the feature or payments are off. Evaluated
  // afresh on every call; the row lives in the tuning values.
  static const SeasonChallengeData* GetActiveSeasonChallenge();

  // The answer to joining the season: "success" true marks the player as taking part and, while a
  // season runs, opens the registration success dialog titled with the season's title key;
  // false or missing opens the server-error dialog. Needs no scene component.
  static void HandleOnSeasonChallengeRegistrationResponse(
      const Scripts::Server::BaseResponseDataStruct& responseData);

  // After every handled activities answer: the season of a new month (or year) is stored, and
  // the flag then follows the server's answer.
  void HandleOnMonthlyTasksUpdated(bool isParticipatingInMonthlyChallenge);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Offerwall
