#include "ui/UIFeedbackController.h"

#include "engine/Application.h"
#include "engine/Statics.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::UI {

UIFeedbackController* UIFeedbackController::Instance = nullptr;
engine::Event<const FeedbackScreenDataPtr&> UIFeedbackController::OnFeedbackScreenOpened;
engine::Event<FeedbackScreenType> UIFeedbackController::OnFeedbackScreenRemoteClose;

namespace {
const bool registered = engine::Statics::Register([] {
  UIFeedbackController::Instance = nullptr;
  UIFeedbackController::OnFeedbackScreenOpened.Clear();
  UIFeedbackController::OnFeedbackScreenRemoteClose.Clear();
});
}  // namespace

FeedbackScreenObjectPtr UIFeedbackController::GetFeedbackScreenObject(FeedbackScreenType type) const {
  for (const auto& asset : feedbackScreens) {
    if (asset && asset->FeedbackScreenData && asset->FeedbackScreenData->Type == type) return asset;
  }
  return nullptr;
}

FeedbackScreenDataPtr UIFeedbackController::GetFeedbackScreenData(FeedbackScreenType type) const {
  auto asset = GetFeedbackScreenObject(type);
  return asset ? asset->FeedbackScreenData : nullptr;
}

void UIFeedbackController::OpenFeedbackScreen(FeedbackScreenType type) {
  if (auto data = GetFeedbackScreenData(type)) OpenFeedbackScreen(data);
}

void UIFeedbackController::OpenFeedbackScreen(const FeedbackScreenDataPtr& data) {
  if (!data) return;
  if (OnFeedbackScreenOpened.HasListeners()) OnFeedbackScreenOpened.Raise(data);
  currentFeedbackScreenType_ = data->Type;
}

void UIFeedbackController::CloseFeedbackScreenRemotely(FeedbackScreenType type) {
  if (OnFeedbackScreenRemoteClose.HasListeners()) OnFeedbackScreenRemoteClose.Raise(type);
}

bool UIFeedbackController::IsAnyFeedbackPanelOpen() const {
  return currentFeedbackScreenType_ != FeedbackScreenType::None;
}

void UIFeedbackController::ResetCurrentFeedbackScreenType() { currentFeedbackScreenType_ = FeedbackScreenType::None; }

void UIFeedbackController::OpenQuizCategoryItemSelectedFeedback(std::string) {}

void UIFeedbackController::Awake() {
  (void)registered;
  Instance = this;
  if (feedbackScreens.empty()) {
    feedbackScreens = FeedbackScreenObject::LoadFolder(engine::Application::DataPath() + "/feedback");
  }
}

void UIFeedbackController::OnEnable() {
  subscriptions_ += UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
  subscriptions_ += UIFeedbackScreen::OnFeedbackScreenClosed.Subscribe(
      [this](FeedbackScreenType type) { HandleOnFeedbackScreenClosed(type); });
}

void UIFeedbackController::OnDisable() { subscriptions_.Clear(); }

void UIFeedbackController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// An outcome clears the current type only while it still names that dialog: a listener that
// opened the next dialog from inside the outcome keeps it.
void UIFeedbackController::HandleOnFeedbackScreenCallToAction(const FeedbackScreenDataPtr& data) {
  const FeedbackScreenType type = data ? data->Type : FeedbackScreenType::None;
  if (type == currentFeedbackScreenType_) currentFeedbackScreenType_ = FeedbackScreenType::None;
}

void UIFeedbackController::HandleOnFeedbackScreenClosed(FeedbackScreenType type) {
  if (type == currentFeedbackScreenType_) currentFeedbackScreenType_ = FeedbackScreenType::None;
}

}  // namespace com::ondrel::Velmora::UI
