#include "server/UserServerCommunicationController.h"

#include "core/GameState.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {

constexpr const char* kIsRegisteredKey = "isRegisteredOnServer";
constexpr const char* kDeletionKey = "AccountDeletionDateTimeUtc";

const bool registered = engine::Statics::Register([] {
  UserServerCommunicationController::Instance = nullptr;
  UserServerCommunicationController::OnPlayerRegistered.Clear();
  UserServerCommunicationController::OnPlayerRegisteredFailed.Clear();
});

}  // namespace

UserServerCommunicationController* UserServerCommunicationController::Instance = nullptr;
engine::Event<int> UserServerCommunicationController::OnPlayerRegistered;
engine::Event<bool> UserServerCommunicationController::OnPlayerRegisteredFailed;

bool UserServerCommunicationController::IsRegisteredOnServer() {
  (void)registered;
  return platform::PlayerPrefs::GetBool(kIsRegisteredKey, false);
}

void UserServerCommunicationController::SetIsRegisteredOnServer(bool isRegistered) {
  platform::PlayerPrefs::SetBool(kIsRegisteredKey, isRegistered);
}

platform::DateTime UserServerCommunicationController::AccountDeletionDateTimeUtc() {
  const int64_t stored = platform::PlayerPrefs::GetInt64(kDeletionKey, -1);
  if (stored < 0) return TimeController::NullDateTime;
  return Helpers::TimeFromUnixTimestamp(stored);
}

void UserServerCommunicationController::SetAccountDeletionDateTimeUtc(
    platform::DateTime dateTimeUtc) {
  platform::PlayerPrefs::SetInt64(kDeletionKey, Helpers::UnixTimestampFromDateTime(dateTimeUtc));
}

void UserServerCommunicationController::Register() {
  platform::WWWForm form;
  form.AddField("password",
                GameState::Instance ? GameState::Instance->GeneratePassword() : std::string());
  StartCoroutine(PostRequest("users", std::move(form), RequestType::UserRegister));
}

void UserServerCommunicationController::GetUserPurchasedCategories() {
  StartCoroutine(GetRequest("quiz/categories", RequestType::PlayerCategories));
}

void UserServerCommunicationController::Awake() {
  Instance = this;
}

void UserServerCommunicationController::OnEnable() {
  subscriptions_ += OnServerRequestFailed.Subscribe(
      [this](RequestType type, int64_t code, const std::string& error) {
        HandleOnServerRequestFailed(type, code, error);
      });
}

void UserServerCommunicationController::OnDisable() {
  subscriptions_.Clear();
}

void UserServerCommunicationController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Registration failures are what start-up waits on; the other answers come with the backend client.
void UserServerCommunicationController::HandleOnServerRequestFailed(RequestType requestType,
                                                                    int64_t responseCode,
                                                                    const std::string& errorMsg) {
  engine::Log::Debug(CustomEnum::RequestTypeName(requestType) +
                     " failed Code: " + std::to_string(responseCode) + " Message: " + errorMsg);
  if (requestType == RequestType::UserRegister) OnPlayerRegisteredFailed.Raise(true);
}

}  // namespace com::ondrel::Velmora::Scripts::Server
