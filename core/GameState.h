// The install's identity and account: the device id, the backend's user id, the account password
// and token, plus the energy-save and sound-muted settings. Kept as the "state" record in the
// protected storage, never in the plain preference store.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace ScriptableObjects::Variables {
class BoolVariable;
}

namespace com::ondrel::Velmora {

class GameState : public engine::Component {
 public:
  // The user id the backend has not handed out yet.
  static constexpr int UnregisteredUserId = -9999;
  // Key of the account record in the protected storage.
  static constexpr const char* StateKey = "state";
  // Name (and preference key) of the shared energy-save flag object.
  static constexpr const char* EnergySaveModeVariableName = "IsEnergySaveMode";

  static GameState* Instance;

  // The advertising id, else the installation id; empty until one of them or the save sets it.
  std::string DeviceId;
  int UserIdFromServer = UnregisteredUserId;
  // Stored as the platform delivers it (not inverted).
  bool IsGoogleAdIdLimitTrackingEnabled = false;
  // Sent in the backend's authentication header; never logged.
  std::string Password;
  // Handed out by the backend at registration.
  std::string CustomToken;

  // The player muted the sound.
  static bool IsSoundMutedByUser;

  // A device id was obtained (advertising id or installation id).
  static engine::Event<const std::string&> OnDeviceIdFetched;
  // The save game held a device id.
  static engine::Event<const std::string&> OnSavedDeviceIdLoaded;

  // Writes the "state" record (fields in their fixed order); does not flush the plain store.
  void SaveValues();
  // Reads the "state" record; absent fields keep their values. The record is where the account
  // lives: when it holds one, the plain store's registration flag is restored from it; when it
  // holds none, a flag that says "registered" is cleared so the install registers anew.
  void LoadValues();
  // The account the protected record holds (a user id above 0 and a password); false when none.
  static bool StoredAccount(int& userId, std::string& password);
  // Asks the platform for the advertising id; the answer sets DeviceId and raises
  // OnDeviceIdFetched.
  void LoadDeviceID();
  // Makes a new random password (128 bits, hex), keeps it as Password and returns it.
  std::string GeneratePassword();
  std::string SetPassword();

  // The shared energy-save flag object.
  ScriptableObjects::Variables::BoolVariable& EnergySaveMode() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void LoadRecord();
  void HandleOnAdvertisingId(const std::string& advertisingId, bool trackingEnabled);
  void HandleOnPlayerRegistered();

  ScriptableObjects::Variables::BoolVariable* IsEnergySaveMode = nullptr;
  // Lets a late advertising-id answer find out that this component is gone.
  std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora
