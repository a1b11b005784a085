// The app-rating dialog: its description names the store of the device, every "[Store]" of the
// text replaced, written into the shared dialog record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "offers/AppRatingTask.h"
#include "platform/Localization.h"
#include "tests/support/TestApp.h"
#include "ui/UIFeedbackController.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace com::ondrel::Velmora;
using Scripts::AppRatingTask;
using UI::UIFeedbackController;

// Runs the real rating popup on a temporary data folder and compares the text it shows for each
// platform. SetUp writes a small English text table, points the application at it, then creates
// the feedback controller and subscribes to its screen-opened event. ShowAppRatingPopup is static,
// so the test sees its result only through that event: the callback stores each opened record in
// openedDialogs_. Paths, language and platform are set through static calls, which is why TearDown
// resets the application.
class PartnerAppRatingTaskTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    const auto data = dir_ / "data";
    std::filesystem::create_directories(data / "localization");
    // The dialog records come from the project's own feedback data through a link, while the texts
    // are the test's, so a reworded translation cannot change the expected strings.
    std::filesystem::create_directory_symlink(std::filesystem::path(VELMORA_DATA_DIR) / "feedback",
                                              data / "feedback");
    std::ofstream(data / "localization" / "en.json") << R"({
      "Popup.RateApp.Description": "Rate us in the [Store]. The [Store] thanks you.",
      "Store.iOS": "App Store", "Store.Android": "Play Store [Store]"})";
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::Application::SetDataPath(data.string());
    platform::Localization::SetLanguage("en");
    feedback_ = &SceneRef().CreateGameObject("Feedback").AddComponent<UIFeedbackController>();
    opened_ = UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { openedDialogs_.push_back(data); });
  }
  void TearDown() override {
    engine_.reset();
    engine::Application::Reset();
  }

  testing_support::TempFolder folder_{"velmora-rating"};
  // Members are initialised in the order they are declared, so folder_ has to stay above dir_,
  // which reads its path.
  std::filesystem::path dir_ = folder_.Path();
  UIFeedbackController* feedback_ = nullptr;
  std::vector<UI::FeedbackScreenDataPtr> openedDialogs_;
  engine::Subscription opened_;
};

TEST_F(PartnerAppRatingTaskTest, Popup_NamesTheStoreOfTheDevice) {
  struct Case {
    engine::RuntimePlatform platform;
    const char* text;
  };
  const Case cases[] = {
      {engine::RuntimePlatform::IPhonePlayer,
       "Rate us in the App Store. The App Store thanks you."},
      // A store name that itself holds the placeholder is not replaced again.
      {engine::RuntimePlatform::Android,
       "Rate us in the Play Store [Store]. The Play Store [Store] thanks you."},
      {engine::RuntimePlatform::Desktop,
       "Rate us in the Play Store [Store]. The Play Store [Store] thanks you."},
  };
  // All cases share one controller and one record. After the iPhone case its text holds no
  // placeholder any more, so the next case passes only if the text is built again from the
  // localized string.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    openedDialogs_.clear();
    engine::Application::SetPlatform(c.platform);
    AppRatingTask::ShowAppRatingPopup();
    ASSERT_EQ(openedDialogs_.size(), 1u);
    const UI::FeedbackScreenDataPtr& record = openedDialogs_[0];
    EXPECT_EQ(record->Type, UI::FeedbackScreenType::AppRating);
    EXPECT_EQ(record->FirstDescriptionKey, UI::LocalizedString(c.text));
    // The record is the shared one: its edit stays.
    EXPECT_EQ(record, feedback_->GetFeedbackScreenData(UI::FeedbackScreenType::AppRating));
  }
}

}  // namespace
