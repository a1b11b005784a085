/*
 * Checks how GameState loads and saves the player's record, which is JSON text under the key
 * "state" in SecureStorage. The energy-save flag is part of that record too, but at run time it
 * lives in a shared BoolVariable that also writes itself to PlayerPrefs. The load cases prime the
 * component with known values, store one text, call LoadValues and compare the fields, so a kept
 * value can be told from a loaded one. The other tests watch the flag's change event and read the
 * record that SaveValues writes for a fresh component.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BoolVariable.h"
#include "core/GameState.h"
#include "tests/core/SaveGameTestApp.h"

namespace {

using com::ondrel::Velmora::GameState;
using ScriptableObjects::Variables::BoolVariable;

class GameStateTest : public savegame_test::SaveGameTestApp {
 protected:
  GameStateTest() { state_ = &scene_->CreateGameObject("Core").AddComponent<GameState>(); }

  // Values the component had before the load, so the cases can tell what a load left alone.
  void Prime() {
    state_->DeviceId = "before-device";
    state_->UserIdFromServer = 1;
    state_->Password = "before-password";
    state_->CustomToken = "before-token";
    // This one is static and outlives the component, so it has to be reset for each case.
    GameState::IsSoundMutedByUser = true;
    // Both copies of the flag start as true, so a false in either one after the load was put there
    // by the load.
    platform::PlayerPrefs::SetBool(GameState::EnergySaveModeVariableName, true);
    state_->EnergySaveMode().Value = true;
  }

  GameState* state_ = nullptr;
};

// With no record or an empty one, nothing changes. Any other text decides the energy flag, which
// turns off unless the text is an object that sets it, while the remaining fields change only if
// present. For {"device_id":"d"} the id becomes "d", the flag goes off and the mute setting stays
// true.
TEST_F(GameStateTest, LoadValues_TakesPresentFieldsAndKeepsTheRest) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: no record at all
    const char* deviceId;
    int userId;
    const char* password;
    const char* token;
    bool energySave;
    bool muted;
  } cases[] = {
      {"no record", nullptr, "before-device", 1, "before-password", "before-token", true, true},
      {"empty record", "", "before-device", 1, "before-password", "before-token", true, true},
      {"full record",
       R"({"device_id":"d","user_id_from_server":9,"password":"p","custom_token":"t","energy_save_mode":true,"IsSoundMutedByUser":false})",
       "d", 9, "p", "t", true, false},
      {"energy flag missing counts as off", R"({"device_id":"d"})", "d", 1, "before-password",
       "before-token", false, true},
      {"a token that is no text reads as a dash", R"({"custom_token":5})", "before-device", 1,
       "before-password", "-", false, true},
      {"no JSON object clears the energy flag only", "[1,2]", "before-device", 1, "before-password",
       "before-token", false, true},
      {"garbage text too", "{not json", "before-device", 1, "before-password", "before-token",
       false, true},
  };
  for (const auto& c : cases) {
    Prime();
    if (c.stored)
      platform::SecureStorage::Set("state", c.stored);
    else
      platform::SecureStorage::Delete("state");
    state_->LoadValues();
    EXPECT_EQ(state_->DeviceId, c.deviceId) << c.name;
    EXPECT_EQ(state_->UserIdFromServer, c.userId) << c.name;
    EXPECT_EQ(state_->Password, c.password) << c.name;
    EXPECT_EQ(state_->CustomToken, c.token) << c.name;
    EXPECT_EQ(state_->EnergySaveMode().Value, c.energySave) << c.name;
    // The flag object also stores what it was set to under its own name.
    EXPECT_EQ(platform::PlayerPrefs::GetBool(GameState::EnergySaveModeVariableName), c.energySave)
        << c.name;
    EXPECT_EQ(GameState::IsSoundMutedByUser, c.muted) << c.name;
  }
}

TEST_F(GameStateTest, LoadValues_SetsTheSharedEnergySaveFlagThroughItsSetter) {
  BoolVariable& flag = BoolVariable::GetShared(GameState::EnergySaveModeVariableName);
  std::vector<bool> seen;
  // Subscribed before the load, since the event is the only sign that the setter ran and not a
  // silent write to the field.
  auto sub = flag.OnValueChanged.Subscribe([&](bool v) { seen.push_back(v); });
  platform::SecureStorage::Set("state", R"({"energy_save_mode":true})");
  state_->LoadValues();
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_TRUE(engine::Log::Contains("Serialized BoolVariable as 'IsEnergySaveMode', value = True"));
}

TEST_F(GameStateTest, SaveValues_WritesEmptyTextsForUnsetValuesAndReadsBackTheSame) {
  state_->SaveValues();
  const platform::JsonValue record =
      platform::Json::ParseObject(*platform::SecureStorage::Get("state"));
  // The stored text is read directly, which pins the key names and shows that unset values are
  // written, not left out.
  EXPECT_EQ(record["device_id"], "");
  EXPECT_EQ(record["user_id_from_server"], GameState::UnregisteredUserId);
  EXPECT_EQ(record["password"], "");
  EXPECT_EQ(record["custom_token"], "");
}

}  // namespace
