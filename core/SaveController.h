// Loads the save game once per launch and saves it, in one fixed order over the stateful
// components of every subsystem, when the app pauses or quits and when the first-run tutorial
// finishes; every save ends with a flush of the preference store.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora {

class SaveController : public engine::Component {
 public:
  static SaveController* Instance;

  // Raised once, at the end of LoadSave.
  static engine::Event<> OnSaveGameLoaded;
  // (component name, loading) just before each participant is loaded or saved, so diagnostics
  // and tests can follow the fixed order.
  static engine::Event<std::string_view, bool> OnSaveStep;

  // False at launch; true once LoadSave has run.
  bool SavegameLoaded() const { return savegameLoaded_; }

  // Calls LoadValues of every participant in the load order, then raises OnSaveGameLoaded.
  void LoadSave();
  // Nothing before LoadSave; otherwise SaveValues in the save order and a flush of the store.
  void Save();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void HandleOnDeviceIdFetched(const std::string& deviceId);
  void HandleOnPlayerRegistered(int userId);
  void HandleOnPlayerRegisteredFailed();

  bool savegameLoaded_ = false;
  bool registeredInThisRun_ = false;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora
