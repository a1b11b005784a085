/*
 * Adds player features to screens that already exist: settings rows, account, statistics,
 * favourites and quizzers on the profile, an invite banner on the home screen and the opponent in
 * the quiz. BuildPlayerScreens finds the screens by path and skips those it cannot find, so the
 * main scene has to be built first. The builders create widgets and fill in their components'
 * pointers, while small components defined here bind taps, spell out switch states and reset
 * scores. Energy saving and the scores are shared through named variables.
 */
#include "app/PlayerScreens.h"

#include <functional>
#include <string>
#include <vector>

#include "core/BoolVariable.h"
#include "core/GameState.h"
#include "core/Helpers.h"
#include "core/IntVariable.h"
#include "core/TextReplacer.h"
#include "core/UICopyUserIDButton.h"
#include "core/UISetUserID.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "quiz/IterateBotImages.h"
#include "quiz/SetScores.h"
#include "quiz/UIFavoriteCategoriesManager.h"
#include "quiz/UIFavoriteCategoryEntry.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIActionBannerInviteFriends.h"
#include "ui/UIAudioToggle.h"
#include "ui/UIAvatar.h"
#include "ui/UIHelpButton.h"
#include "ui/UILoadEnergySaveModeToggle.h"
#include "ui/UILoadNotificationToggle.h"
#include "ui/UIPanelProfile.h"
#include "ui/UISettingsButton.h"
#include "ui/UISettingsManager.h"
#include "ui/UIStatsEntry.h"
#include "ui/UISuccessfulQuizzer.h"
#include "ui/UIToggle.h"

namespace app {
namespace {

using namespace com::ondrel::Velmora;
using namespace com::ondrel::Velmora::UI;
using engine::UiBuilder;
using ScriptableObjects::Variables::BoolVariable;
using ScriptableObjects::Variables::IntVariable;
using Action = UISettingsButton::Action;

constexpr float kWidth = 1080;
constexpr int kFavouriteRows = 3;
// Also decides which bot pictures are requested: 3 means sprites 1 to 3, so a larger number needs
// as many bot sprites.
constexpr int kQuizzers = 3;

std::string Tr(const char* key) {
  return Scripts::Helpers::GetLocalizedString(key);
}

// Scene binding of a button to an operation of a widget, as the screens' authored bindings do.
class ButtonBinding : public engine::Component {
 public:
  engine::Button* button = nullptr;
  std::function<void()> action;

 protected:
  // Subscribes at each enabling and checks the fields at that moment. A binding enabled while one
  // of them is empty stays silent until it is enabled again. The handler goes through this, so
  // replacing action later takes effect without a new subscription.
  void OnEnable() override {
    if (button && action) tap_ = button->onClick.Subscribe([this] { action(); });
  }
  // Gives up the subscription, so that a hidden button does not respond and enabling it again does
  // not run the action twice per tap.
  void OnDisable() override { tap_.Reset(); }

 private:
  engine::Subscription tap_;
};

// The fields are set after AddComponent, so this is meant for buttons under content that is still
// inactive; OnEnable then finds both fields filled when the screen first shows.
void Bind(engine::Button& button, std::function<void()> action) {
  auto& binding = button.GetGameObject().AddComponent<ButtonBinding>();
  binding.button = &button;
  binding.action = std::move(action);
}

// The on/off word of a switch, for a reader who cannot see its colour or knob.
class SwitchStateText : public engine::Component {
 public:
  UIToggle* toggle = nullptr;
  engine::Text* text = nullptr;

 protected:
  // Reads the toggle at every update, so the word follows the switch no matter who changed it, and
  // it is translated anew each time.
  void Update() override {
    if (toggle && text)
      text->text = toggle->IsEnabled() ? Tr("Settings.Switch.On") : Tr("Settings.Switch.Off");
  }
};

// The opponent's round starts level: both scores go back to 0 when the quiz screen shows.
class ScoresReset : public engine::Component {
 public:
  IntVariable* myScore = nullptr;
  IntVariable* otherScore = nullptr;

 protected:
  // Runs at each enabling and not just the first, so the scores of one round do not carry over. A
  // null pointer leaves that score alone.
  void OnEnable() override {
    if (myScore) myScore->SetValue(0);
    if (otherScore) otherScore->SetValue(0);
  }
};

// For ScreenQuiz the path is Canvas/Screens/ScreenQuiz/Content. The result can be null, which the
// callers take as nothing to build.
engine::GameObject* ContentOf(engine::Scene& scene, const char* screen) {
  return scene.Find(std::string("Canvas/Screens/") + screen + "/Content");
}

// Puts a button made by an earlier builder below the rows added since. The count includes the
// child itself, so with 5 children it goes to index 4. An unknown name changes nothing.
void MoveToEnd(engine::GameObject& parent, const char* name) {
  if (auto* child = parent.Find(name))
    child->SetSiblingIndex(static_cast<int>(parent.ChildCount()) - 1);
}

// The row carries only an action value; what a tap does is decided in UISettingsButton.
void AddLinkRow(engine::GameObject& parent, const char* name, const char* labelKey, Action action) {
  auto& button = UiBuilder::AddButton(parent, name, Tr(labelKey));
  button.GetGameObject().AddComponent<UISettingsButton>().buttonAction = action;
}

// A switch row: the row applies its switch's state; the switch is a button with a knob.
template <typename Loader>
Loader& AddSwitchRow(engine::GameObject& parent, const char* name, const char* labelKey,
                     Action action) {
  // Loader can be any component type with a uiToggle field. It is returned by reference so that
  // the caller can set fields only that type has, as the energy saving row does.
  auto& row = UiBuilder::Panel(parent, name, kWidth, 120);
  auto& setting = row.AddComponent<UISettingsButton>();
  setting.buttonAction = action;
  // Given to each switch row whatever its action, so they all refer to the one variable shared
  // under this name.
  setting.isEnergySaveMode = &BoolVariable::GetShared(GameState::EnergySaveModeVariableName);
  auto& button = UiBuilder::AddButton(row, "Switch", Tr(labelKey));
  auto& object = button.GetGameObject();
  auto& toggle = object.AddComponent<UIToggle>();
  // The same action goes to the row and to its toggle; different values would make the two stand
  // for different settings.
  toggle.toggleAction = action;
  toggle.backgroundImage = object.GetComponent<engine::Image>();
  toggle.offColor = {0.55f, 0.55f, 0.6f, 1};
  toggle.onColor = {0.2f, 0.75f, 0.3f, 1};
  auto& knob = UiBuilder::Panel(object, "Knob", 80, 80);
  knob.AddComponent<engine::Image>();
  toggle.knobImageTransform = knob.GetComponent<engine::RectTransform>();
  // Knob position and background colour are both set to the off look, so they agree until the
  // toggle's state is applied.
  toggle.knobImageTransform->SetLocalPosition({toggle.knobOffPosLocalX, 0, 0});
  toggle.backgroundImage->color = toggle.offColor;
  auto& state = object.AddComponent<SwitchStateText>();
  state.toggle = &toggle;
  state.text = &UiBuilder::AddText(object, "State");
  // Added last, so the toggle it receives already has its image, knob and colours.
  auto& loader = object.AddComponent<Loader>();
  loader.uiToggle = &toggle;
  return loader;
}

void BuildSettings(engine::GameObject& screen, engine::GameObject& content) {
  // On the screen object and not on content, so it is not switched off together with the rows.
  screen.AddComponent<UISettingsManager>();
  auto& list = UiBuilder::Panel(content, "SettingsRows", kWidth, 1200);
  AddSwitchRow<UILoadNotificationToggle>(list, "PushRow", "Settings.Push",
                                         Action::TogglePushNotifications);
  AddSwitchRow<UIAudioToggle>(list, "SoundRow", "Settings.Sound", Action::ToggleAudio);
  // The loader returned here gets the same shared variable that AddSwitchRow gave to the row, so
  // both work on one value.
  AddSwitchRow<UILoadEnergySaveModeToggle>(list, "EnergySaveRow", "Settings.EnergySave",
                                           Action::EnergySavingMode)
      .isEnergySaveMode = &BoolVariable::GetShared(GameState::EnergySaveModeVariableName);
  AddLinkRow(list, "Support", "Settings.Support", Action::OpenSupport);
  AddLinkRow(list, "ReportProblem", "Settings.ReportProblem", Action::OpenReportProblem);
  AddLinkRow(list, "PrivacyWeb", "Settings.PrivacyWeb", Action::OpenPrivacyPolicy);
  AddLinkRow(list, "TermsWeb", "Settings.TermsWeb", Action::OpenGeneralTermsAndConditions);
  AddLinkRow(list, "LegalNotice", "Settings.LegalNotice", Action::OpenLegalNotice);
  AddLinkRow(list, "DeleteAccount", "Button.DeleteAccount", Action::DeleteAccount);
  // Back was made with the screen, ahead of these rows, and would otherwise stay above them.
  MoveToEnd(content, "Back");
}

void BuildAccount(engine::GameObject& panel) {
  auto& account = UiBuilder::Panel(panel, "Account", kWidth, 300);
  auto& profile = account.AddComponent<UIPanelProfile>();
  auto& login = UiBuilder::Panel(account, "Login", kWidth, 120);
  // The taps keep a reference to profile, a component on the Account panel above both buttons, so
  // that panel has to outlive them.
  Bind(UiBuilder::AddButton(login, "Facebook", Tr("Profile.LinkFacebook")),
       [&profile] { profile.ActionFacebookLogin(); });
  Bind(UiBuilder::AddButton(login, "Google", Tr("Profile.LinkGoogle")),
       [&profile] { profile.ActionGoogleLogin(); });
  profile.bannerLogin = &login;
  auto& details = UiBuilder::Panel(account, "Details", kWidth, 200);
  profile.imageUserPicture = &UiBuilder::AddImage(details, "Picture");
  profile.textUserName = &UiBuilder::AddText(details, "Name");
  profile.textUserEmail = &UiBuilder::AddText(details, "Email");
  // Starts hidden while the login buttons start visible, so the first state is that of a player
  // who has linked no account.
  details.SetActive(false);
  profile.bannerUserDatails = &details;

  auto& avatar = account.AddComponent<UIAvatar>();
  // Starts with an icon from the atlas, so the picture is not blank before UIAvatar changes it.
  avatar.imageUserPicture = &UiBuilder::AddImage(
      account, "Avatar", SpriteAtlasController::GetAtlasSprite("Image_Menu_Quiz_active_Icon"));

  auto& id = UiBuilder::Panel(account, "UserId", kWidth, 80);
  UiBuilder::AddText(id, "Label", Tr("Profile.UserId"));
  UiBuilder::AddText(id, "Value").GetGameObject().AddComponent<UISetUserID>();
  UiBuilder::AddButton(id, "Copy", Tr("Profile.CopyUserId"))
      .GetGameObject()
      .AddComponent<UICopyUserIDButton>();
}

void BuildStatistics(engine::GameObject& panel) {
  auto& stats = UiBuilder::Panel(panel, "Statistics", kWidth, 600);
  UiBuilder::AddText(stats, "Title", Tr("Profile.Statistics"));
  // Walks the enum by number from 0 through CorrectWrongRatio and makes one row per type. This
  // relies on values without gaps and on CorrectWrongRatio being the last; a type added after it
  // gets no row until the bound is changed.
  for (int type = 0; type <= static_cast<int>(UIStatsEntry::Type::CorrectWrongRatio); ++type) {
    const auto statsType = static_cast<UIStatsEntry::Type>(type);
    auto& row = UiBuilder::Panel(stats, UIStatsEntry::TypeName(statsType), kWidth, 60);
    auto& entry = row.AddComponent<UIStatsEntry>();
    entry.statsType = statsType;
    entry.descriptionText = &UiBuilder::AddText(row, "Description");
    entry.valueText = &UiBuilder::AddText(row, "Value");
  }
}

void BuildQuizzers(engine::GameObject& panel) {
  auto& strip = UiBuilder::Panel(panel, "SuccessfulQuizzers", kWidth, 200);
  UiBuilder::AddText(strip, "Title", Tr("Profile.Quizzers"));
  auto& content = UiBuilder::Panel(strip, "Content", kWidth, 150);
  for (int i = 0; i < kQuizzers; ++i) {
    // Names, labels and sprites count from 1 while i starts at 0: i = 2 gives Quizzer3 with bot
    // sprite 3.
    auto& b = UiBuilder::AddButton(content, "Quizzer" + std::to_string(i + 1),
                                   Tr("Profile.Quizzer") + " " + std::to_string(i + 1));
    UiBuilder::AddImage(b.GetGameObject(), "Picture", SpriteAtlasController::GetBotSprite(i + 1));
  }
  strip.AddComponent<UISuccessfulQuizzer>().content = &content;
}

void BuildFavourites(engine::GameObject& panel) {
  using namespace com::ondrel::Velmora::QuizCategory;
  auto& object = UiBuilder::Panel(panel, "FavoriteCategories", kWidth, 500);
  UiBuilder::AddText(object, "Title", Tr("Profile.FavoriteCategories"));
  std::vector<UIFavoriteCategoryEntry*> entries;
  for (int i = 0; i < kFavouriteRows; ++i) {
    auto& row = UiBuilder::Panel(object, "Favorite" + std::to_string(i + 1), kWidth, 140);
    auto& entry = row.AddComponent<UIFavoriteCategoryEntry>();
    entry.categoryImage = &UiBuilder::AddImage(row, "Picture");
    // The row's title names the category; a caption on the picture would print the name twice.
    entry.categoryStatsTitleText = &UiBuilder::AddText(row, "Title");
    entry.categoryStatsText = &UiBuilder::AddText(row, "Figures");
    auto& play = UiBuilder::AddButton(row, "Play");
    entry.actionButtonImage = play.GetComponent<engine::Image>();
    // The button's own label serves as the action text, so there is no second text on the button.
    entry.actionButtonText = UiBuilder::LabelOf(play.GetGameObject());
    entry.cooldownColor = {0.55f, 0.55f, 0.6f, 1};
    entry.readyToPlayColor = {1.0f, 0.7f, 0.0f, 1};
    // The callback copies this pointer, so each Play button calls the entry of its own row.
    auto* target = &entry;
    Bind(play, [target] { target->ActionButtonTapped(); });
    // Hidden at first, so a row that nothing fills does not appear with empty texts and a bare
    // button.
    row.SetActive(false);
    entries.push_back(&entry);
  }
  // Handed over after the loop, when the list is complete and in row order.
  object.AddComponent<UIFavoriteCategoriesManager>().uiFavoriteCategoryEntries = entries;
}

// Works inside the ProfilePanel made with the main scene. The order of the calls is the order of
// the sections among the panel's children.
void BuildProfile(engine::GameObject& content) {
  engine::GameObject* panel = content.Find("ProfilePanel");
  if (!panel) return;
  BuildAccount(*panel);
  BuildStatistics(*panel);
  BuildFavourites(*panel);
  BuildQuizzers(*panel);
  UiBuilder::AddButton(*panel, "Help", Tr("Profile.Help"))
      .GetGameObject()
      .AddComponent<UIHelpButton>();
  // Settings was made before these sections, so it has to be moved to stay below them.
  MoveToEnd(*panel, "Settings");
}

// AddButton appends the banner to the end of the list and the last statement moves it: with
// PlayQuiz at index 0 the banner goes to index 1. If there is no PlayQuiz, it stays at the end.
void BuildInviteBanner(engine::GameObject& content) {
  engine::GameObject* list = content.Find("Scroll/List");
  if (!list) return;
  auto& button = UiBuilder::AddButton(*list, "InviteFriends");
  auto& object = button.GetGameObject();
  auto& banner = object.AddComponent<UIActionBannerInviteFriends>();
  banner.backgroundImage = object.GetComponent<engine::Image>();
  // The button was made without a text, and its label becomes the banner's title, to be written by
  // the component.
  banner.titleText = UiBuilder::LabelOf(object);
  banner.descriptionText = &UiBuilder::AddText(object, "Description");
  auto& reward = UiBuilder::Panel(object, "RewardTag", 200, 60);
  UiBuilder::AddImage(reward, "Coins", SpriteAtlasController::GetAtlasSprite("Image_Coins_Icon"));
  banner.rewardText = &UiBuilder::AddText(reward, "Reward");
  banner.rewardGo = &reward;
  // Where the plain invite button was: after the play button.
  if (auto* play = list->Find("PlayQuiz")) object.SetSiblingIndex(play->SiblingIndex() + 1);
}

// Needs a Versus child in the quiz content and does nothing without it, so whatever creates that
// child has to run first.
void BuildOpponent(engine::GameObject& content) {
  engine::GameObject* versus = content.Find("Versus");
  if (!versus) return;
  // The reset, SetScores and the two counters all receive these same two objects, so a score
  // written through one of them is what the others read. Code elsewhere reaches them by the exact
  // names.
  auto& myScore = IntVariable::GetShared("myScore");
  auto& otherScore = IntVariable::GetShared("otherScore");
  auto& reset = versus->AddComponent<ScoresReset>();
  reset.myScore = &myScore;
  reset.otherScore = &otherScore;
  auto& scores = versus->AddComponent<Quiz::SetScores>();
  scores.myScore = &myScore;
  scores.otherScore = &otherScore;
  // Builds one captioned score. The value comes in by reference and its address is stored, so the
  // variable has to outlive the text; versus is copied as a pointer.
  auto counter = [versus](const char* name, const std::string& label, IntVariable& value) {
    auto& panel = UiBuilder::Panel(*versus, name, 300, 120);
    UiBuilder::AddText(panel, "Label", label);
    auto& text = UiBuilder::AddText(panel, "Score");
    auto& replacer =
        text.GetGameObject().AddComponent<ScriptableObjects::Variables::TextReplacer>();
    replacer.Text = &text;
    replacer.Variable = &value;
    replacer.AlwaysUpdate = true;
  };
  counter("MyScore", Tr("Quiz.Versus.You"), myScore);
  counter("OtherScore", Tr("Quiz.Versus.Opponent"), otherScore);
  auto& bots = versus->AddComponent<Quiz::IterateBotImages>();
  bots.botImage = &UiBuilder::AddImage(*versus, "Opponent");
  // The terminal redraws the whole screen for each new avatar, so it changes every few seconds
  // here rather than several times a second.
  bots.changeImageInSeconds = 3;
}

}  // namespace

// Each screen is looked up on its own, so a missing one does not stop the others. Nothing checks
// for widgets from an earlier run, so a second call would add them all again.
void BuildPlayerScreens(engine::Scene& scene) {
  // Settings needs both objects, the outer one for its manager and Content for the rows, so it
  // does not go through ContentOf.
  if (auto* screen = scene.Find("Canvas/Screens/ScreenSettings");
      screen && screen->Find("Content")) {
    BuildSettings(*screen, *screen->Find("Content"));
  }
  if (auto* content = ContentOf(scene, "ScreenProfile")) BuildProfile(*content);
  if (auto* content = ContentOf(scene, "ScreenHomeScreen")) BuildInviteBanner(*content);
  if (auto* content = ContentOf(scene, "ScreenQuiz")) BuildOpponent(*content);
}

}  // namespace app
