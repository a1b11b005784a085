/*
 * Runs the device layer against a desktop engine on a test clock: advertising id, browser and
 * clipboard calls, version facts and the stored installation id. The fixture gives each test a
 * temporary data folder, registered before the engine is built and deleted after the engine is
 * gone. The classes under test are called through static functions and share process-wide state,
 * so the fixture resets the statics first, and some tests reset again to play a restart.
 * Advertising answers are collected in a shared vector and appear once the test steps frames.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/Device.h"
#include "platform/Guid.h"
#include "platform/NativePlugin.h"

namespace {

namespace fs = std::filesystem;
using platform::Device;

// Holds the three callback arguments of one answer. An empty error means an id was found.
struct AdvertisingAnswer {
  std::string id;
  bool tracking = false;
  std::string error;
};

// An app on a test clock with its own data folder.
class DeviceTest : public ::testing::Test {
 protected:
  // The statics are reset before the data path is set, and tests that restart the app midway set
  // the path again after their own reset.
  DeviceTest() {
    engine::Log::SetConsoleEnabled(false);
    engine::Statics::ResetAll();
    engine::Log::ClearCaptured();
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable string of
    // its own.
    std::string pattern = (fs::temp_directory_path() / "velmora-device-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    engine::Application::SetPersistentDataPath(dir_);
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    engine_->CreateScene("Test");
  }
  ~DeviceTest() override {
    // Members are destroyed after the destructor body, which would be after the folder is deleted,
    // so the engine is dropped here by hand.
    engine_.reset();
    engine::Log::ClearCaptured();
    fs::remove_all(dir_);
  }

  // Asks for the advertising id; the answer lands in the returned slot when it arrives.
  std::shared_ptr<std::vector<AdvertisingAnswer>> Request() {
    // The callback holds its own share of the vector, so a late answer still has somewhere to land
    // after the caller has let go. A vector rather than a single value lets a test notice a second
    // answer.
    auto answers = std::make_shared<std::vector<AdvertisingAnswer>>();
    Device::RequestAdvertisingId([answers](std::string id, bool tracking, std::string error) {
      answers->push_back({std::move(id), tracking, std::move(error)});
    });
    return answers;
  }

  std::string dir_;
  // A pointer, so that the constructor can set the data path before the engine exists and the
  // destructor can end it early.
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(DeviceTest, AdvertisingIdArrivesOnALaterFrameWithTheDesktopAnswer) {
  auto answers = Request();
  EXPECT_TRUE(answers->empty());  // never at once
  engine_->StepFrames(1);
  ASSERT_EQ(answers->size(), 1u);
  EXPECT_EQ((*answers)[0].id, "");
  EXPECT_FALSE((*answers)[0].tracking);
  EXPECT_EQ((*answers)[0].error, "not supported");
  // Further frames must not deliver the same answer again, so the count stays at one.
  engine_->StepFrames(3);
  EXPECT_EQ(answers->size(), 1u);
}

TEST_F(DeviceTest, AdvertisingIdAskedDuringAFrameArrivesOnTheNext) {
  auto answers = std::make_shared<std::vector<AdvertisingAnswer>>();
  // The posted function runs inside the first stepped frame, so the request is made while that
  // frame is under way. Its answer has to wait: nothing after frame one, one entry after frame
  // two.
  engine::MainThreadQueue::Post([answers] {
    Device::RequestAdvertisingId([answers](std::string id, bool tracking, std::string error) {
      answers->push_back({std::move(id), tracking, std::move(error)});
    });
  });
  engine_->StepFrames(1);
  EXPECT_TRUE(answers->empty());
  engine_->StepFrames(1);
  EXPECT_EQ(answers->size(), 1u);
}

TEST_F(DeviceTest, AdvertisingIdFromATestOrTheSettings) {
  // The rows share one fixture, so what a row sets is still there when the next one starts. A row
  // without forTests expects the id from the settings, and tracking counts as on when the settings
  // give an id but no tracking flag.
  struct {
    const char* name;
    std::optional<std::pair<std::string, bool>> forTests;
    nlohmann::json settings;
    AdvertisingAnswer expected;
  } const cases[] = {
      {"ForTests",
       std::make_pair(std::string("ad-123"), true),
       nlohmann::json::object(),
       {"ad-123", true, ""}},
      {"ForTestsNoTracking",
       std::make_pair(std::string("ad-456"), false),
       nlohmann::json::object(),
       {"ad-456", false, ""}},
      {"Setting", std::nullopt, {{"advertisingId", "ad-setting"}}, {"ad-setting", true, ""}},
      {"SettingNoTracking",
       std::nullopt,
       {{"advertisingId", "ad-setting"}, {"advertisingTrackingEnabled", false}},
       {"ad-setting", false, ""}},
      {"TestWinsOverSetting",
       std::make_pair(std::string("ad-test"), true),
       {{"advertisingId", "ad-setting"}},
       {"ad-test", true, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::AppSettings::Load(c.settings);
    // An empty id takes the test override away again. Without that, the row "Setting" would still
    // get "ad-456" from the row before it.
    Device::SetAdvertisingIdForTests(c.forTests ? c.forTests->first : "",
                                     c.forTests && c.forTests->second);
    // A new vector for each row, so the count of one belongs to this row's request.
    auto answers = Request();
    engine_->StepFrames(1);
    ASSERT_EQ(answers->size(), 1u);
    EXPECT_EQ((*answers)[0].id, c.expected.id);
    EXPECT_EQ((*answers)[0].tracking, c.expected.tracking);
    EXPECT_EQ((*answers)[0].error, c.expected.error);
  }
}

TEST_F(DeviceTest, BrowserClipboardAndToastsAreRecorded) {
  Device::OpenUrl("https://example.com/terms");
  Device::OpenUrl("market://details?id=velmora");
  // The list keeps the order of the calls, and a link with a scheme other than https is recorded
  // like the rest.
  EXPECT_EQ(Device::OpenedUrls(),
            (std::vector<std::string>{"https://example.com/terms", "market://details?id=velmora"}));
  EXPECT_TRUE(engine::Log::Contains("Opening https://example.com/terms"));

  EXPECT_EQ(Device::GetClipboard(), "");
  Device::SetClipboard("user 4711");
  EXPECT_EQ(Device::GetClipboard(), "user 4711");

  Device::ShowToast("Copied!");
  EXPECT_EQ(Device::Toasts(), (std::vector<std::string>{"Copied!"}));

  // The recordings and the clipboard are static state, so a reset empties all three.
  engine::Statics::ResetAll();
  EXPECT_TRUE(Device::OpenedUrls().empty());
  EXPECT_TRUE(Device::Toasts().empty());
  EXPECT_EQ(Device::GetClipboard(), "");
}

TEST_F(DeviceTest, WhatShowsOutsideTheGameIsToldToTheListenerAcrossResets) {
  std::vector<std::string> told;
  // The listener refers to a local vector and survives a reset of the statics, so it must be
  // removed before this test returns.
  Device::SetOutsideListener([&told](const std::string& line) { told.push_back(line); });
  Device::OpenUrl("https://example.com/offer?uid=7");
  engine::Statics::ResetAll();  // a fresh start keeps the front end's listener
  Device::ShowToast("Copied!");
  // The listener's line names the target package and the text; the title "Invite" does not appear
  // in it.
  platform::NativePlugin::ShareIntent("Invite", "Join me: https://velmora.example/i/7",
                                      "com.whatsapp");
  platform::NativePlugin::OpenRatingPage("https://store.example/velmora");
  // What follows the question mark is left out of the line, so this link and the bare address
  // after it read the same.
  Device::OpenUrl("mailto:help@velmora.example?subject=Question%2012&body=Answer%201%0AAnswer%202");
  Device::OpenUrl("mailto:help@velmora.example");
  // The address is percent-decoded before it is told: %40 becomes the @ sign.
  Device::OpenUrl("mailto:support%40velmora.example?subject=Report%20question");
  // %0A decodes to the line break that is dropped, which joins a and b. Neither %4% nor %zz has
  // two hex digits after its percent sign, so both stay.
  Device::OpenUrl("mailto:a%0Ab%4%zz@velmora.example");
  Device::SetOutsideListener(nullptr);
  // With the listener gone this call must add no line, which the comparison of the whole list
  // below proves.
  Device::OpenUrl("https://example.com/unheard");
  EXPECT_EQ(told, (std::vector<std::string>{
                      "(browser opens https://example.com/offer?uid=7)",
                      "(Copied!)",
                      "(share sheet for com.whatsapp: Join me: https://velmora.example/i/7)",
                      "(store opens the rating page https://store.example/velmora)",
                      "(mail app opens a message to help@velmora.example)",
                      "(mail app opens a message to help@velmora.example)",
                      "(mail app opens a message to support@velmora.example)",
                      // A line break is left out; a broken escape is shown as it came.
                      "(mail app opens a message to ab%4%zz@velmora.example)",
                  }));
}

TEST_F(DeviceTest, QuitAsksTheAppToQuit) {
  // Checked first, so that the request seen afterwards can be put down to Quit.
  EXPECT_FALSE(engine::Application::QuitRequested());
  Device::Quit();
  EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(DeviceTest, VersionAndDeviceFactsComeFromTheSettings) {
  // These are the defaults while no settings are loaded. The API level is 33 here, so the platform
  // in force at the start is one that has a level.
  EXPECT_EQ(Device::VersionName(), "1.0.0");
  EXPECT_EQ(Device::VersionCode(), 100);
  EXPECT_EQ(Device::ApiLevel(), 33);
  EXPECT_EQ(Device::DeviceModel(), "Desktop");

  platform::AppSettings::Load({{"versionName", "2.4.1"},
                               {"versionCode", 241},
                               {"androidApiLevel", 28},
                               {"deviceModel", "Pixel 7"}});
  EXPECT_EQ(Device::VersionName(), "2.4.1");
  EXPECT_EQ(Device::VersionCode(), 241);
  EXPECT_EQ(Device::ApiLevel(), 28);
  EXPECT_EQ(Device::DeviceModel(), "Pixel 7");

  // Only Android has an API level.
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  // The loaded level of 28 is still in the settings, so the platform decides before the setting is
  // looked at.
  EXPECT_EQ(Device::ApiLevel(), -1);
  engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
  EXPECT_EQ(Device::ApiLevel(), -1);
}

TEST_F(DeviceTest, InstallationIdIsMadeOnceAndKeptInTheDataFolder) {
  const std::string id = Device::InstallationId();
  // Parse gives an optional, so this fails for text that is not a GUID.
  ASSERT_TRUE(platform::Guid::Parse(id)) << id;
  EXPECT_EQ(Device::InstallationId(), id);

  std::ifstream in(fs::path(dir_) / "installation-id");
  std::string stored;
  std::getline(in, stored);
  EXPECT_EQ(stored, id);

  // A restarted app reads it back.
  engine::Statics::ResetAll();
  engine::Application::SetPersistentDataPath(dir_);
  // After the reset the same id has to come from the file, as a newly made one would differ.
  EXPECT_EQ(Device::InstallationId(), id);
}

TEST_F(DeviceTest, InstallationIdIsPerDataFolderAndCreatesTheFolder) {
  const std::string first = Device::InstallationId();
  // Two levels that do not exist yet, so storing the id has to create both.
  const std::string other = (fs::path(dir_) / "nested" / "profile").string();
  engine::Application::SetPersistentDataPath(other);
  const std::string second = Device::InstallationId();
  EXPECT_NE(second, first);
  EXPECT_TRUE(fs::exists(fs::path(other) / "installation-id"));
  engine::Application::SetPersistentDataPath(dir_);
  // No reset lies between these calls, so an id remembered in memory has to be tied to its folder.
  // One remembered for the whole process would give the second id here.
  EXPECT_EQ(Device::InstallationId(), first);
}

TEST_F(DeviceTest, UnreadableInstallationIdIsReplacedWithAWarning) {
  { std::ofstream(fs::path(dir_) / "installation-id") << "not a guid"; }
  const std::string id = Device::InstallationId();
  EXPECT_TRUE(platform::Guid::Parse(id));
  EXPECT_TRUE(engine::Log::Contains("Device | Installation id in " +
                                    (fs::path(dir_) / "installation-id").string() +
                                    " is unreadable, making a new one"));
  // The restart shows that the replacement was written over the bad text. Had it been kept in
  // memory alone, the file would be unreadable again and yield another id.
  engine::Statics::ResetAll();
  engine::Application::SetPersistentDataPath(dir_);
  EXPECT_EQ(Device::InstallationId(), id);
}

TEST_F(DeviceTest, StoredIdInUpperCaseIsReadAsTheSameGuid) {
  { std::ofstream(fs::path(dir_) / "installation-id") << "0F8FAD5B-D9CB-469F-A165-70867728950E\n"; }
  // The id is parsed and formatted again rather than handed back as stored, so the case is
  // normalised and the line break is gone.
  EXPECT_EQ(Device::InstallationId(), "0f8fad5b-d9cb-469f-a165-70867728950e");
}

}  // namespace
