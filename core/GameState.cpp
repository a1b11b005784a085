/*
 * Carries the account between this component's fields and one JSON record in protected storage,
 * and keeps the plain store's registration flag in step with that record. LoadValues fills the
 * fields and then settles the flag, while the registration event writes the fields back. The
 * device id takes its own path: Start asks the platform, and the later answer replaces whatever id
 * the record supplied. Awake and Start do not load the record, so LoadValues needs a call of its
 * own.
 */
#include "core/GameState.h"

#include "core/BoolVariable.h"
#include "core/Helpers.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/SecureStorage.h"
#include "server/UserServerCommunicationController.h"

namespace com::ondrel::Velmora {

using ScriptableObjects::Variables::BoolVariable;
using Scripts::Helpers;

GameState* GameState::Instance = nullptr;
bool GameState::IsSoundMutedByUser = false;
engine::Event<const std::string&> GameState::OnDeviceIdFetched;
engine::Event<const std::string&> GameState::OnSavedDeviceIdLoaded;

namespace {

// 16 bytes from the secure generator: 128 bits, written as 32 hex digits.
constexpr size_t kPasswordBytes = 16;

[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  GameState::Instance = nullptr;
  GameState::IsSoundMutedByUser = false;
  GameState::OnDeviceIdFetched.Clear();
  GameState::OnSavedDeviceIdLoaded.Clear();
});

}  // namespace

BoolVariable& GameState::EnergySaveMode() const {
  // The lookup by name covers calls made before Awake has set the pointer.
  return IsEnergySaveMode ? *IsEnergySaveMode : BoolVariable::GetShared(EnergySaveModeVariableName);
}

void GameState::Awake() {
  Instance = this;
  IsEnergySaveMode = &BoolVariable::GetShared(EnergySaveModeVariableName);
}

void GameState::OnEnable() {
  subscriptions_ +=
      Scripts::Server::UserServerCommunicationController::OnPlayerRegistered.Subscribe(
          [this](int) { HandleOnPlayerRegistered(); });
}

void GameState::Start() {
  LoadDeviceID();
}

void GameState::OnDisable() {
  subscriptions_.Clear();
}

void GameState::OnDestroy() {
  // A newer component may have taken over Instance in its Awake; destroying the older one must not
  // clear it.
  if (Instance == this) Instance = nullptr;
}

void GameState::SaveValues() {
  // The record is built whole from memory and replaces the stored one. Saving before LoadValues
  // would therefore overwrite a stored account with defaults such as the id -9999.
  platform::JsonValue state = platform::JsonValue::object();
  state["device_id"] = DeviceId;
  state["user_id_from_server"] = UserIdFromServer;
  state["password"] = Password;
  state["custom_token"] = CustomToken;
  state["energy_save_mode"] = EnergySaveMode().Value;
  state["IsSoundMutedByUser"] = IsSoundMutedByUser;
  // A failed write is only logged: the fields keep their values and the caller is not told.
  if (!platform::SecureStorage::Set(StateKey, platform::Json::Dump(state))) {
    engine::Log::Error("GameState | Unable to write the account record to protected storage");
  }
}

bool GameState::StoredAccount(int& userId, std::string& password) {
  const std::optional<std::string> text = platform::SecureStorage::Get(StateKey);
  platform::JsonValue state;
  if (!text || !platform::Json::TryParseObject(*text, state)) return false;
  const platform::JsonValue* id = platform::Json::Find(state, "user_id_from_server");
  const platform::JsonValue* secret = platform::Json::Find(state, "password");
  int value = UnregisteredUserId;
  // Both parts must be valid before either output is written, so on false the caller's variables
  // are unchanged. An id of 42 with a non-empty password passes; 0 or -9999 fails whatever the
  // password.
  if (!id || !platform::Json::ToInteger(*id, value) || value <= 0) return false;
  if (!secret || !secret->is_string() || secret->get_ref<const std::string&>().empty()) return false;
  userId = value;
  password = secret->get<std::string>();
  return true;
}

void GameState::LoadValues() {
  LoadRecord();
  int userId = 0;
  std::string password;
  const bool flagged = Scripts::Server::UserServerCommunicationController::IsRegisteredOnServer();
  // StoredAccount reads the storage again instead of the fields, so an account held only in memory
  // does not count. The flag is written only when it disagrees with the record; if both say
  // registered, or neither does, nothing changes.
  if (StoredAccount(userId, password)) {
    if (!flagged) {
      engine::Log::Warning("GameState | The plain store lost the registration; restored it from "
                           "the protected record");
      Scripts::Server::UserServerCommunicationController::SetIsRegisteredOnServer(true);
    }
  } else if (flagged) {
    engine::Log::Warning("GameState | The protected record holds no account; the old account "
                         "could not be recovered, so the install registers anew");
    Scripts::Server::UserServerCommunicationController::SetIsRegisteredOnServer(false);
  }
}

void GameState::LoadRecord() {
  const std::optional<std::string> text = platform::SecureStorage::Get(StateKey);
  // With no record at all, every field and the energy-save flag keep their values, unlike the
  // unreadable record handled below.
  if (!text || text->empty()) return;

  platform::JsonValue state;
  const bool isObject = platform::Json::TryParseObject(*text, state);
  if (isObject) {
    if (const auto* deviceId = platform::Json::Find(state, "device_id");
        deviceId && deviceId->is_string()) {
      DeviceId = deviceId->get<std::string>();
      // Raised before the rest of the record is read, so a listener must not rely on the user id,
      // password or token being loaded yet.
      OnSavedDeviceIdLoaded.Raise(DeviceId);
    }
  }
  // Set also for an unreadable record, so the flag never keeps a stale stored value.
  EnergySaveMode().SetValue(isObject && platform::Json::GetBool(state, "energy_save_mode", false));
  if (!isObject) {
    engine::Log::Warning(
        "GameState | The account record holds no JSON object; keeping the current values");
    return;
  }

  if (const auto* userId = platform::Json::Find(state, "user_id_from_server")) {
    int value = UserIdFromServer;
    // Any integer is accepted here, including -9999; the test for a positive id is left to
    // StoredAccount.
    if (platform::Json::ToInteger(*userId, value)) UserIdFromServer = value;
  }
  if (const auto* password = platform::Json::Find(state, "password");
      password && password->is_string()) {
    Password = password->get<std::string>();
  }
  if (const auto* token = platform::Json::Find(state, "custom_token")) {
    // A token that is present but not a string becomes "-", while an absent one leaves CustomToken
    // alone.
    CustomToken = token->is_string() ? token->get<std::string>() : "-";
  }
  if (const auto* muted = platform::Json::Find(state, "IsSoundMutedByUser");
      muted && muted->is_boolean()) {
    IsSoundMutedByUser = muted->get<bool>();
  }
}

void GameState::LoadDeviceID() {
  // The answer may come after this component is destroyed. lifeToken_ dies with it, so the
  // callback checks the weak pointer before it touches this.
  std::weak_ptr<int> alive = lifeToken_;
  platform::Device::RequestAdvertisingId(
      [alive, this](std::string id, bool trackingEnabled, std::string /*error*/) {
        if (alive.expired()) return;
        HandleOnAdvertisingId(id, trackingEnabled);
      });
}

void GameState::HandleOnAdvertisingId(const std::string& advertisingId, bool trackingEnabled) {
  DeviceId = advertisingId;
  IsGoogleAdIdLimitTrackingEnabled = trackingEnabled;
  // An empty advertising id falls back to the installation id before the event goes out. The
  // result stays in memory until the next SaveValues.
  if (DeviceId.empty()) DeviceId = Helpers::GetUniqueID();
  OnDeviceIdFetched.Raise(DeviceId);
}

std::string GameState::GeneratePassword() {
  return SetPassword();
}

std::string GameState::SetPassword() {
  // A secret of its own, not derived from anything in the plain store, so reading the device's
  // preferences does not reveal it. The backend keeps whatever registration sends.
  Password = platform::Random::SecureRandomHex(kPasswordBytes);
  return Password;
}

void GameState::HandleOnPlayerRegistered() {
  // The new account must be on disk before anything else can go wrong.
  SaveValues();
  platform::PlayerPrefs::Save();
}

}  // namespace com::ondrel::Velmora
