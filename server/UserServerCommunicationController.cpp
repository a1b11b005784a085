/*
 * Sends the player's account requests to the backend and acts on the answers. A request runs as a
 * coroutine tagged with a request type; the inherited success and failure events bring that type
 * back, and the two handlers choose the reaction by it. They listen only while the component is
 * enabled. Id, password and token go to GameState, the registered flag and the deletion time to
 * PlayerPrefs. New account data is stored before an event is raised or a partner is told, so that
 * listeners find it in place.
 */
#include "server/UserServerCommunicationController.h"

#include <charconv>

#include "core/GameState.h"
#include "core/Helpers.h"
#include "core/PlayerStats.h"
#include "core/TimeController.h"
#include "economy/EnergyController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/ActivitiesController.h"
#include "offers/AyetStudiosAPIController.h"
#include "offers/FyberAPIController.h"
#include "offers/FyberController.h"
#include "offers/IronSourceController.h"
#include "offers/OfferwallController.h"
#include "offers/TapResearchController.h"
#include "offers/TapjoyController.h"
#include "platform/CrashReporter.h"
#include "platform/Culture.h"
#include "platform/PlayerPrefs.h"
#include "server/AnalyticsController.h"
#include "server/OneSignalController.h"
#include "server/RequestTable.h"
#include "server/ResponseFieldReader.h"
#include "server/UserResponseParser.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {

constexpr const char* kIsRegisteredKey = "isRegisteredOnServer";
constexpr const char* kDeletionKey = "AccountDeletionDateTimeUtc";
constexpr const char* kTag = "UserServerCommunicationController";

// Hands engine::Statics a reset that empties the static pointer and both events.
// IsRegisteredOnServer mentions the constant only so that it counts as used.
const bool registered = engine::Statics::Register([] {
  UserServerCommunicationController::Instance = nullptr;
  UserServerCommunicationController::OnPlayerRegistered.Clear();
  UserServerCommunicationController::OnPlayerRegisteredFailed.Clear();
});

void SpinnerOff() {
  if (UI::UIWaitingSpinner::Instance) UI::UIWaitingSpinner::Instance->SetActive(false);
}

// A user id as the backend hands them out: decimal digits only, above 0, within 32 bits.
bool ParsePositiveUserId(std::string_view text, int& out) {
  // The digit test is needed because from_chars would accept a minus sign. "0042" gives 42; "0",
  // "-5" and "12a" are refused, and so is "2147483648", one above the largest 32-bit int. On
  // false, out keeps its old value.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return false;
  out = value;
  return true;
}

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the placeholder is
  // not replaced again. In "on [Date]" the match at 3 becomes "5 May", and the next search starts
  // at 3 + 5 = 8. from must not be empty: an empty text matches everywhere and the loop would not
  // end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

platform::WWWForm Form(std::initializer_list<std::pair<std::string, std::string>> fields) {
  platform::WWWForm form;
  for (const auto& [name, value] : fields) form.AddField(name, value);
  return form;
}

}  // namespace

UserServerCommunicationController* UserServerCommunicationController::Instance = nullptr;
engine::Event<int> UserServerCommunicationController::OnPlayerRegistered;
engine::Event<bool> UserServerCommunicationController::OnPlayerRegisteredFailed;

bool UserServerCommunicationController::IsRegisteredOnServer() {
  (void)registered;
  return platform::PlayerPrefs::GetBool(kIsRegisteredKey, false);
}

void UserServerCommunicationController::SetIsRegisteredOnServer(bool isRegistered) {
  // Saved right away, so the flag does not depend on a later save.
  platform::PlayerPrefs::SetBool(kIsRegisteredKey, isRegistered);
  platform::PlayerPrefs::Save();
}

platform::DateTime UserServerCommunicationController::AccountDeletionDateTimeUtc() {
  // -1 is the default for a missing key, and any negative value reads as "not deleted". 0 is a
  // real time, the start of 1970 in UTC.
  const int64_t stored = platform::PlayerPrefs::GetInt64(kDeletionKey, -1);
  if (stored < 0) return TimeController::NullDateTime;
  return Helpers::TimeFromUnixTimestamp(stored);
}

void UserServerCommunicationController::SetAccountDeletionDateTimeUtc(
    platform::DateTime dateTimeUtc) {
  platform::PlayerPrefs::SetInt64(kDeletionKey, Helpers::UnixTimestampFromDateTime(dateTimeUtc));
  platform::PlayerPrefs::Save();
}

void UserServerCommunicationController::Register() {
  // A second account would replace the one the protected record holds, and with it the
  // player's coins: that account is taken up again instead.
  int storedId = 0;
  std::string storedPassword;
  if (GameState::StoredAccount(storedId, storedPassword)) {
    engine::Log::Warning("Register | The protected record holds account " +
                         std::to_string(storedId) + "; using it instead of registering");
    // Id and password go in before the event, so a subscriber finds them stored. The flag and the
    // event follow even without a GameState, and no request is sent on this path.
    if (GameState::Instance) {
      GameState::Instance->UserIdFromServer = storedId;
      GameState::Instance->Password = storedPassword;
    }
    SetIsRegisteredOnServer(true);
    OnPlayerRegistered.Raise(storedId);
    return;
  }
  const std::string password =
      GameState::Instance ? GameState::Instance->GeneratePassword() : std::string();
  // The outcome arrives later: an answer goes to FinishRegister, a failed request raises
  // OnPlayerRegisteredFailed.
  StartCoroutine(PostRequest("users", Form({{"password", password}}), RequestType::UserRegister));
}

void UserServerCommunicationController::GetUserPurchasedCategories() {
  StartCoroutine(GetRequest("quiz/categories", RequestType::PlayerCategories));
}

void UserServerCommunicationController::BuyCategory(std::string categoryId) {
  engine::Log::Debug("BuyCategory(" + categoryId + ")");
  // The success handler has no case for this type, so a purchase answer changes nothing here; a
  // failed request turns the spinner off.
  StartCoroutine(
      PostRequest("quiz/categories", Form({{"category", categoryId}}), RequestType::BuyCategory));
}

void UserServerCommunicationController::AcceptShareInvite(std::string userId, std::string network) {
  // The id comes from an outside link label and becomes part of the path, so only a plain
  // positive number that is not the player's own is sent.
  int inviterId = 0;
  if (!ParsePositiveUserId(userId, inviterId)) {
    engine::Log::Warning(std::string(kTag) + " | Invite not accepted: inviter id '" + userId +
                         "' is no positive number");
    return;
  }
  // Numbers are compared, not texts, so "0042" is also caught as the player's own id 42.
  if (GameState::Instance && GameState::Instance->UserIdFromServer == inviterId) {
    engine::Log::Warning(std::string(kTag) + " | Invite not accepted: the inviter is the player");
    return;
  }
  // The path is built from the parsed number and not from the text received: "0042" is sent as 42,
  // and only digits can get into the path.
  StartCoroutine(
      PostRequest(RequestTable::Path(RequestType::ShareInvite, std::to_string(inviterId)),
                  Form({{"type", network}}), RequestType::ShareInvite));
}

void UserServerCommunicationController::AddFennmarkID(std::string fennmarkID) {
  StartCoroutine(
      PutRequest("user/fennmark", Form({{"fennmark_id", fennmarkID}}), RequestType::AddFennmarkID));
}

void UserServerCommunicationController::SendRewardedPushOpened(std::string pushId) {
  StartCoroutine(
      PostRequest("pushes/rewards", Form({{"push_id", pushId}}), RequestType::RewardedPush));
}

void UserServerCommunicationController::SendFirebaseID(std::string firebaseID) {
  StartCoroutine(PostRequest("firebases/connects", Form({{"firebase_id", firebaseID}}),
                             RequestType::SendFirebaseID));
}

void UserServerCommunicationController::Delete() {
  StartCoroutine(DeleteRequest("user", RequestType::DeleteUser));
}

void UserServerCommunicationController::RefillEnergyWithFyberOffer() {
  // The path is the same as in RefillEnergyForCompletedFyberOffer. The request type is handed on
  // with the answer to FinishEnergyRestoreWithFyberOffer, which keeps the two refills apart.
  StartCoroutine(PostRequest("energies/refills/offers", Form({{"dummy_data", "foo"}}),
                             RequestType::RefillEnergyWithFutureFyberOffer));
}

void UserServerCommunicationController::RefillEnergyForCompletedFyberOffer() {
  StartCoroutine(PostRequest("energies/refills/offers", Form({{"dummy_data", "bar"}}),
                             RequestType::RefillEnergyForCompletedFyberOffer));
}

void UserServerCommunicationController::Awake() {
  Instance = this;
}

void UserServerCommunicationController::OnEnable() {
  // The lambdas hold a bare this, so the subscriptions must not outlive the object; OnDisable
  // drops them. Types that need nothing done here reach the handlers too and end in their default
  // branches.
  subscriptions_ +=
      OnServerRequestSuccess.Subscribe([this](RequestType type, const std::string& content) {
        HandleOnServerRequestSuccess(type, content);
      });
  subscriptions_ += OnServerRequestFailed.Subscribe(
      [this](RequestType type, int64_t code, const std::string& error) {
        HandleOnServerRequestFailed(type, code, error);
      });
}

void UserServerCommunicationController::OnDisable() {
  subscriptions_.Clear();
}

void UserServerCommunicationController::OnDestroy() {
  // If a newer instance has taken the pointer before the old one is destroyed, the newer one stays
  // reachable.
  if (Instance == this) Instance = nullptr;
}

void UserServerCommunicationController::HandleOnServerRequestSuccess(
    RequestType requestType, const std::string& requestContent) {
  const BaseResponseDataStruct answer = UserResponseParser::ParseServerResponse(requestContent);
  switch (requestType) {
    case RequestType::UserRegister:
      FinishRegister(answer);
      break;
    case RequestType::PlayerCategories:
      // The catalogue reads the unlocked categories (and purchase answers) through its own
      // subscription; the lifetime diamonds go to the statistics.
      if (PlayerStats::Instance) PlayerStats::Instance->ReportCurrencyTotals(answer);
      break;
    case RequestType::RestoreEnergyWithCoins:
      if (EnergyController::Instance)
        EnergyController::Instance->FinishEnergyRestoreWithCoins(answer);
      break;
    case RequestType::RefillEnergyWithFutureFyberOffer:
    case RequestType::RefillEnergyForCompletedFyberOffer:
      if (EnergyController::Instance)
        EnergyController::Instance->FinishEnergyRestoreWithFyberOffer(answer, requestType);
      break;
    case RequestType::DeleteUser:
      // The spinner goes off before the dialog opens, so it does not cover it. The deletion time
      // is stored first; the dialog then takes its own reading of the server clock.
      SpinnerOff();
      SetAccountDeletionDateTimeUtc(TimeController::CurrentServerUTCTime());
      ShowUserSuccessfulDeletedFeedback();
      break;
    case RequestType::RewardedPush:
      SpinnerOff();
      if (OneSignalController::Instance)
        OneSignalController::Instance->HandleRewardedPushResponse(answer);
      break;
    case RequestType::SendFirebaseID:
      SwitchToLinkedAccount(answer);
      break;
    default:
      break;
  }
}

void UserServerCommunicationController::HandleOnServerRequestFailed(RequestType requestType,
                                                                    int64_t responseCode,
                                                                    const std::string& errorMsg) {
  engine::Log::Debug(CustomEnum::RequestTypeName(requestType) + " failed Code: " +
                     std::to_string(responseCode) + " Message: " + ForLog(errorMsg));
  switch (requestType) {
    case RequestType::UserRegister:
      OnPlayerRegisteredFailed.Raise(true);
      break;
    // BuyCategory and Delete are sent with the spinner showing, so a failure has to take it down
    // or the screen stays blocked.
    case RequestType::BuyCategory:
    case RequestType::DeleteUser:
    case RequestType::RewardedPush:
      SpinnerOff();
      break;
    default:
      break;
  }
}

void UserServerCommunicationController::FinishRegister(const BaseResponseDataStruct& answer) {
  // An answer without a user id would leave the install with an account it cannot sign in to.
  const int userId = answer.UserResponseData.Id;
  // Covers both ways an id can be missing: 0 when the answer has no "user" object, -1 when the
  // object has no "id".
  if (userId <= 0) {
    engine::Log::Warning("Register failed: the answer carries no user id");
    OnPlayerRegisteredFailed.Raise(true);
    return;
  }
  if (GameState::Instance) {
    GameState::Instance->UserIdFromServer = userId;
    GameState::Instance->CustomToken = answer.UserResponseData.CustomToken;
  }
  SetIsRegisteredOnServer(true);
  OnPlayerRegistered.Raise(userId);
  engine::Log::Debug("Register done!");
}

void UserServerCommunicationController::ShowUserSuccessfulDeletedFeedback() {
  UI::UIFeedbackController* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  UI::FeedbackScreenDataPtr record =
      feedback->GetFeedbackScreenData(UI::FeedbackScreenType::UserAccountDeletedSuccessfully);
  if (!record) return;
  const platform::DateTime localNow = TimeController::CurrentServerUTCTime().ToLocalTime();
  const platform::Culture& culture = platform::Culture::Current();
  // The localized text is fetched anew on each call, so its placeholders are there to fill even if
  // the dialog was shown before. A translation that lacks one of them is left as it is.
  std::string text = Helpers::GetLocalizedString("Popup.Account.DeleteSuccessful.Desc");
  ReplaceAll(text, "[Date]", culture.LongDate(localNow));
  ReplaceAll(text, "[Time]", culture.LongTime(localNow));
  record->FirstDescriptionKey = UI::LocalizedString(text);
  feedback->OpenFeedbackScreen(record);
}

void UserServerCommunicationController::SwitchToLinkedAccount(
    const BaseResponseDataStruct& answer) {
  // -1 stands for a missing "user_changed", so only an explicit 1 goes on. An answer that names
  // the current account ends here without a log line, as there is nothing to switch.
  int userChanged = -1;
  ResponseFieldReader::ReadInt(answer.JsonData, "user_changed", userChanged, kTag);
  GameState* state = GameState::Instance;
  const int newId = answer.UserResponseData.Id;
  if (userChanged != 1 || !state || newId == state->UserIdFromServer) return;
  if (newId <= 0) {
    engine::Log::Warning(std::string(kTag) +
                         " | Account switch ignored: the answer carries no user id");
    return;
  }
  std::string password;
  // Read into a local first: GameState is touched only after id and password have both passed, so
  // a refused answer leaves the old account complete.
  ResponseFieldReader::ReadText(answer.JsonData, "auth", password, kTag);
  if (password.empty()) {
    engine::Log::Warning(std::string(kTag) +
                         " | Account switch ignored: the answer carries no password for account " +
                         std::to_string(newId));
    return;
  }

  // Id and password change together before the first reload, so code that reads GameState during
  // the reloads does not meet the new id with the old password.
  state->UserIdFromServer = newId;
  const std::string idText = std::to_string(newId);
  state->Password = password;
  if (Offerwall::ActivitiesController::Instance)
    Offerwall::ActivitiesController::Instance->LoadActivities();
  if (Offerwall::OfferwallController::Instance)
    Offerwall::OfferwallController::Instance->CheckFinishedOffers();
  if (AnalyticsController::Instance) AnalyticsController::Instance->SetUserID(idText);
  platform::CrashReporter::SetUserIdentifier(idText);
  if (OneSignalController::Instance) OneSignalController::Instance->SetExternalUserId(newId);
  // The partners hear of the new account in this order; each wrapper reads the id it passes on
  // from GameState, which already holds it.
  if (Quiz::FyberController::Instance) Quiz::FyberController::Instance->UpdateUserID(idText);
  if (FyberAPIController::Instance) FyberAPIController::Instance->LoadFyberAPI();
  if (AyetStudiosAPIController::Instance) AyetStudiosAPIController::Instance->LoadAPI();
  if (Quiz::TapjoyController::Instance) Quiz::TapjoyController::Instance->LoadTapjoy();
  if (Quiz::IronSourceController::Instance) Quiz::IronSourceController::Instance->LoadIronSource();
  if (TapResearchController::Instance) TapResearchController::Instance->LoadTapResearch();
  // Kept behind UpdateUserID above, so the video is requested after the new id was passed on.
  if (Quiz::FyberController::Instance) Quiz::FyberController::Instance->RequestNewVideo();
  // The account is on disk at once, so a crash cannot put the install back on the old one.
  state->SaveValues();
  platform::PlayerPrefs::Save();
}

}  // namespace com::ondrel::Velmora::Scripts::Server
