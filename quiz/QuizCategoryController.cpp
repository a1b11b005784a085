/*
 * Holds the quiz categories together with their ownership, purchases, cooldowns, today's played
 * question ids and the last-played list. Database and server answers, cooldown updates and clock
 * ticks arrive as events subscribed in OnEnable and change the shared category objects. The
 * catalogue has to come first: fetched data fills the list, and the saved state is then laid over
 * it once. A purchase marks its category in purchasesInFlight_ until an answer, a failure or the
 * owned list releases it. Played questions belong to one UTC day and are brought to the server's
 * count with each update.
 */
#include "quiz/QuizCategoryController.h"

#include <algorithm>
#include <unordered_set>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/ActivitiesController.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "quiz/TutorialController.h"
#include "server/AdjustIoController.h"
#include "server/AnalyticsController.h"
#include "server/FacebookController.h"
#include "server/ServerCommunicationController.h"
#include "server/UserResponseParser.h"
#include "server/UserServerCommunicationController.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::QuizCategory {

using CustomEnum::RequestType;
using Scripts::FirebaseController;
using Scripts::Helpers;
using Scripts::Server::BaseResponseDataStruct;
using Scripts::Server::ServerResponseStatusCode;

QuizCategoryController* QuizCategoryController::Instance = nullptr;
engine::Event<> QuizCategoryController::OnQuizCategoriesLoaded;
engine::Event<> QuizCategoryController::OnQuizCategoriePurchased;
bool QuizCategoryController::LoadedPurchasedCategories = false;

namespace {
// Registers the reset of the class's static state. A static member added to the class needs a line
// here too, or it keeps its value across a reset.
[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  QuizCategoryController::Instance = nullptr;
  QuizCategoryController::OnQuizCategoriesLoaded.Clear();
  QuizCategoryController::OnQuizCategoriePurchased.Clear();
  QuizCategoryController::LoadedPurchasedCategories = false;
});

constexpr const char* kLastPlayedQuizCategoriesKey = "LastPlayedQuizCategories";
constexpr const char* kLastPlayedCategoryQuestionsKey = "LastPlayedCategoryQuestionsSave";
// The question ids the server's daily count stands for.
constexpr int kQuestionIdPool = 100;

// First part of the catalogue path; without a Balancing instance the path becomes "en/categories".
std::string ContentLanguage() {
  return Balancing::Instance ? Balancing::Instance->GetSupportedLanguage() : std::string("en");
}

void LogPurchaseStep(const std::string& step) {
  if (auto* analytics = Scripts::AnalyticsController::Instance) {
    analytics->LogEvent("BuyQuizCategory", "Step", step);
  }
}

void Spinner(bool on) {
  if (auto* spinner = UI::UIWaitingSpinner::Instance) spinner->SetActive(on);
}

}  // namespace

void QuizCategoryController::Awake() {
  Instance = this;
  // A currency that is already set is kept; the shared one fills in for an empty reference.
  if (!coins) coins = &Currency::GetShared(CurrencyType::Coin);
  if (!diamonds) diamonds = &Currency::GetShared(CurrencyType::Diamond);
}

void QuizCategoryController::OnEnable() {
  // Each handler captures this, so the subscriptions have to end in OnDisable, before the
  // component goes away.
  subscriptions_ += FirebaseController::OnDataFetched.Subscribe(
      [this](FirebaseController::CallbackType type, const platform::DataSnapshot& snapshot) {
        HandleOnDataFetched(type, snapshot);
      });
  subscriptions_ += Offerwall::ActivitiesController::OnCategoryCooldownStatesUpdated.Subscribe(
      [this](const std::vector<CategoryInfo>& infos, platform::DateTime cooldownEndUtc) {
        HandleOnCategoryStatesUpdated(infos, cooldownEndUtc);
      });
  subscriptions_ += TimeController::OnTickAction.Subscribe([this] { HandleOnTickAction(); });
  subscriptions_ +=
      Scripts::Server::ServerCommunicationController::OnServerRequestSuccess.Subscribe(
          [this](RequestType type, const std::string& content) {
            HandleOnServerRequestSuccess(type, content);
          });
  subscriptions_ += Scripts::Server::ServerCommunicationController::OnServerRequestFailed.Subscribe(
      [this](RequestType type, int64_t code, const std::string&) {
        HandleOnServerRequestFailed(type, code);
      });
}

void QuizCategoryController::OnDisable() {
  subscriptions_.Clear();
}

void QuizCategoryController::OnDestroy() {
  // Clears the pointer only if it still refers to this component. If a second controller has taken
  // over in Awake, destroying the first must not unset it.
  if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Catalogue.

void QuizCategoryController::LoadQuizCategories() {
  // Nothing is returned here: the data comes back through OnDataFetched, where HandleOnDataFetched
  // picks it out by the same callback type.
  FirebaseController::GetDatabaseReference(FirebaseController::CallbackType::QuizCategory,
                                           ContentLanguage() + "/categories", false);
}

void QuizCategoryController::HandleOnDataFetched(FirebaseController::CallbackType callbackType,
                                                 const platform::DataSnapshot& snapshot) {
  if (callbackType != FirebaseController::CallbackType::QuizCategory) return;
  // The list must be filled before LoadValues runs, since loading walks quizCategories_ and
  // resolves the saved ids against it.
  InitQuizCategories(snapshot);
  LoadValues();
}

// A bad entry is left out with a warning while the others still load, so one broken record does
// not cost the player the whole catalogue. The event is raised even when no category was added.
void QuizCategoryController::InitQuizCategories(const platform::DataSnapshot& snapshot) {
  for (const auto& node : snapshot.Children()) {
    auto category = std::make_shared<QuizCategoryData>(quizCategory);
    std::string why;
    if (!category->Init(node, &why)) {
      engine::Log::Warning("QuizCategoryController | Category '" + node.Key() +
                           "' left out: " + why);
      continue;
    }
    const int comparison = Helpers::CompareAppVersion(category->MinAppVersion);
    // The marker for an unreadable version has to be tested before the sign below, or it could
    // pass for an ordinary comparison result.
    if (comparison == Helpers::CannotCompareVersions) {
      engine::Log::Warning("QuizCategoryController | Category '" + category->ID +
                           "' left out: its minimum app version '" + category->MinAppVersion +
                           "' cannot be read");
      continue;
    }
    // Left out without a warning: unlike the two cases above, this is no sign of bad data.
    if (comparison > 0) continue;
    AddQuizCategory(category);
  }
  OnQuizCategoriesLoaded.Raise();
}

// Keeps ids unique in the list. A category whose id is already there takes over the old one's
// position, so fetching the catalogue again neither doubles entries nor changes their order.
void QuizCategoryController::AddQuizCategory(QuizCategoryDataPtr category) {
  if (!category) return;
  for (auto& existing : quizCategories_) {
    if (existing->ID == category->ID) {
      existing = std::move(category);
      return;
    }
  }
  quizCategories_.push_back(std::move(category));
}

bool QuizCategoryController::IsTutorialCategoryId(std::string_view id) {
  // Matches the word anywhere in the id, so "tutorial" and "tutorial_2" both count.
  return id.find("tutorial") != std::string_view::npos;
}

QuizCategoryDataPtr QuizCategoryController::GetQuizCategoryById(std::string_view id) const {
  if (id.empty()) {
    engine::Log::Warning("Unable to get QuizCategoryData for null or empty ID!");
    return nullptr;
  }
  // Tutorial ids do not need the catalogue. Each call builds a new unlocked category with three
  // questions, so two lookups give different objects, and a change to one is lost unless the
  // caller keeps it.
  if (IsTutorialCategoryId(id)) {
    auto tutorial = std::make_shared<QuizCategoryData>();
    tutorial->ID = std::string(id);
    tutorial->Name = Helpers::GetLocalizedString("Quiz.Tutorial.Title");
    tutorial->MinAppVersion = "1.1.0";
    tutorial->CurrencyType = CurrencyType::Coin;
    tutorial->Price = 0;
    tutorial->QuestionCount = 3;
    tutorial->CurrentState = QuizCategoryData::State::Unlocked;
    return tutorial;
  }
  for (const auto& category : quizCategories_) {
    if (category->ID == id) return category;
  }
  engine::Log::Warning("Quiz category is not valid: " + std::string(id));
  return nullptr;
}

// Asks the loaded list alone. A tutorial id, which GetQuizCategoryById accepts at any time, is
// valid here only if the catalogue contains it.
bool QuizCategoryController::IsQuizCategoryValid(std::string_view id) const {
  if (id.empty()) {
    engine::Log::Warning("Unable to check validity of category with empty id!");
    return false;
  }
  return std::any_of(quizCategories_.begin(), quizCategories_.end(),
                     [id](const QuizCategoryDataPtr& category) { return category->ID == id; });
}

std::vector<QuizCategoryDataPtr> QuizCategoryController::GetListOfAllLockedQuizCategories() const {
  std::vector<QuizCategoryDataPtr> out;
  for (const auto& category : quizCategories_) {
    if (category->CurrentState == QuizCategoryData::State::Locked) out.push_back(category);
  }
  return out;
}

// Unlocked means "not locked" here, so categories in cooldown are part of the result.
std::vector<QuizCategoryDataPtr> QuizCategoryController::GetListOfAllUnlockedQuizCategories()
    const {
  std::vector<QuizCategoryDataPtr> out;
  for (const auto& category : quizCategories_) {
    if (category->CurrentState != QuizCategoryData::State::Locked) out.push_back(category);
  }
  return out;
}

std::vector<std::string> QuizCategoryController::GetListOfAllAvailableQuizCategoryIds() const {
  std::vector<std::string> out;
  for (const auto& category : quizCategories_) out.push_back(category->ID);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Owned categories and purchases.

void QuizCategoryController::ReportPurchasedCategoriesResponseAction(
    const BaseResponseDataStruct& answer) {
  const auto& owned = answer.UserResponseData.BoughtCategories;
  // Without the list the answer says nothing about ownership; no category is locked again.
  const platform::JsonValue* list = platform::Json::Find(answer.JsonData, "categories");
  if (!list || !list->is_array()) {
    engine::Log::Warning("QuizCategoryController | The answer carries no category list; "
                         "ownership stays as it is");
    // Set although no ownership was applied: the flag says that an answer has arrived, not that it
    // carried a list.
    LoadedPurchasedCategories = true;
    return;
  }
  for (const auto& category : quizCategories_) {
    const bool isOwned = std::find(owned.begin(), owned.end(), category->ID) != owned.end();
    // A free category counts as owned whatever the list says. The inner test touches locked
    // categories alone, so a running cooldown survives the answer.
    if (isOwned || category->Price == 0) {
      if (category->CurrentState == QuizCategoryData::State::Locked) {
        category->UpdateState(QuizCategoryData::State::Unlocked);
      }
    } else {
      // Both start times are cleared along with the lock, so that a category the player does not
      // own carries no leftover cooldown.
      category->CooldownStartUtc = TimeController::NullDateTime;
      category->CooldownStartLocal = TimeController::NullDateTime;
      category->UpdateState(QuizCategoryData::State::Locked);
    }
  }
  LoadedPurchasedCategories = true;
}

bool QuizCategoryController::IsPurchaseInFlight(const std::string& categoryId) const {
  return purchasesInFlight_.count(categoryId) > 0;
}

void QuizCategoryController::BuyQuizCategory(const QuizCategoryDataPtr& category) {
  if (!category) return;
  // A second tap while the first request is out would be booked twice.
  if (IsPurchaseInFlight(category->ID)) {
    engine::Log::Debug("QuizCategoryController.BuyQuizCategory | The purchase of '" + category->ID +
                       "' is already waiting for its answer");
    return;
  }
  LogPurchaseStep("OnBuyQuizCategoryClicked");
  Spinner(true);
  auto* channel = Scripts::Server::UserServerCommunicationController::Instance;
  if (!channel) {
    engine::Log::Warning("QuizCategoryController.BuyQuizCategory | No account channel to buy '" +
                         category->ID + "'");
    // Nothing was sent, so no answer will come to switch the spinner off.
    Spinner(false);
    return;
  }
  // Marked before sending, so that even an answer raised from within the call finds the mark to
  // remove.
  purchasesInFlight_.insert(category->ID);
  channel->BuyCategory(category->ID);
}

void QuizCategoryController::HandleOnServerRequestSuccess(RequestType requestType,
                                                          const std::string& requestContent) {
  if (requestType != RequestType::PlayerCategories && requestType != RequestType::BuyCategory)
    return;
  const BaseResponseDataStruct answer =
      Scripts::Server::UserResponseParser::ParseServerResponse(requestContent);
  if (requestType == RequestType::PlayerCategories) {
    ReportPurchasedCategoriesResponseAction(answer);
    // The owned list settles every purchase whose answer was lost.
    if (awaitingOwnedCategories_) {
      // Flag and marks are cleared before the event is raised. A listener may then start a new
      // purchase without being refused, and its fresh mark is not wiped afterwards.
      awaitingOwnedCategories_ = false;
      purchasesInFlight_.clear();
      OnQuizCategoriePurchased.Raise();
    }
  } else {
    BuyQuizCategoryResponseAction(answer);
  }
}

// Decides what a failed request means for the purchases in flight. If the server answered a
// purchase with an error, say code 500, the marks are released at once. Code 0 keeps them and asks
// for the owned categories, whose success or failure then releases them. Without an account
// channel that question cannot be asked, so the code 0 case falls through to the release at the
// end.
void QuizCategoryController::HandleOnServerRequestFailed(RequestType requestType,
                                                         int64_t responseCode) {
  if (requestType == RequestType::PlayerCategories && awaitingOwnedCategories_) {
    // The owned list did not come either: the purchases may be asked for again.
    awaitingOwnedCategories_ = false;
    purchasesInFlight_.clear();
    return;
  }
  // A failed owned-categories request that no purchase was waiting for ends here as well and
  // changes nothing.
  if (requestType != RequestType::BuyCategory) return;
  if (responseCode == 0 && !purchasesInFlight_.empty()) {
    // No answer is no refusal: the server may have booked the purchase. The categories stay
    // held until the owned list tells which the player has.
    engine::Log::Warning(
        "QuizCategoryController | No answer to the purchase; asking for the "
        "owned categories before it may be asked for again");
    if (auto* channel = Scripts::Server::UserServerCommunicationController::Instance) {
      // Raised before the request goes out, so that a reply from within the call is already
      // recognised as the awaited one.
      awaitingOwnedCategories_ = true;
      channel->GetUserPurchasedCategories();
      return;
    }
  }
  // The failure does not say which category it was for; any of them may be asked for again.
  purchasesInFlight_.clear();
}

// Settles one answered purchase. A refusal opens a failure screen; a success books the price,
// unlocks the category, shows the success screen and reports to the tracking services.
void QuizCategoryController::BuyQuizCategoryResponseAction(const BaseResponseDataStruct& answer) {
  Spinner(false);
  const std::string& id = answer.UserResponseData.Category.Id;
  // Released before the early returns below, so that a refused category can be bought again.
  purchasesInFlight_.erase(id);
  QuizCategoryDataPtr category = GetQuizCategoryById(id);
  if (!category) return;
  if (!answer.UserResponseData.Category.PurchaseSuccess) {
    LogPurchaseStep("PurchaseFailureNotSuccess");
    ShowPurchaseFailureFeedbackPanel(answer.Status, answer);
    return;
  }
  // During the tutorial the category is unlocked and announced, but no price is booked, no screen
  // opens and nothing is tracked.
  if (Tutorial::TutorialController::IsInTutorial()) {
    category->UpdateState(QuizCategoryData::State::Unlocked);
    OnQuizCategoriePurchased.Raise();
    return;
  }
  // Booking and unlocking come before the event at the end, so its listeners find both the new
  // balance and the unlocked state.
  BookConfirmedPurchase(*category, answer);
  category->UpdateState(QuizCategoryData::State::Unlocked);
  OpenPurchaseSuccessFeedback(*category);
  if (auto* analytics = Scripts::AnalyticsController::Instance) {
    platform::JsonValue properties = platform::JsonValue::object();
    properties["QuizCategory"] = category->ID;
    properties["QuizCategoryPrice"] = category->Price;
    // Whatever is not diamonds is reported as coins, the same split BookConfirmedPurchase uses to
    // pick the balance.
    properties["CurrencyType"] =
        category->CurrencyType == CurrencyType::Diamond ? "Diamond" : "Coin";
    properties["Step"] = "Unlocked";
    analytics->LogEvent("BuyQuizCategory", properties);
  }
  if (auto* social = Scripts::FacebookController::Instance)
    social->LogAppEvent("QuizCategoryBought");
  Scripts::AdjustIoController::TrackEvent(
      Scripts::AdjustIoController::AttributionEvent::QuizCategoryUnlocked);
  OnQuizCategoriePurchased.Raise();
}

// Brings the local balance in line with a purchase the server has already confirmed. It takes the
// server's figure if there is one, otherwise subtracts the price locally, and leaves a balance
// that is too small as it is. The purchase itself stands in all three cases.
void QuizCategoryController::BookConfirmedPurchase(QuizCategoryData& category,
                                                   const BaseResponseDataStruct& answer) {
  const bool inDiamonds = category.CurrencyType == CurrencyType::Diamond;
  Currency* currency = inDiamonds ? diamonds : coins;
  if (!currency) return;
  // The server has booked the price: its balance is the truth, also when ours ran short.
  const platform::JsonValue* user = platform::Json::Find(answer.JsonData, "user");
  // The diamond balance arrives in the field named Gold.
  const int serverFigure =
      inDiamonds ? answer.UserResponseData.Gold : answer.UserResponseData.Coins;
  // The parsed figure counts only when the answer really has a user object, and a negative figure
  // is no balance.
  if (user && user->is_object() && serverFigure >= 0) {
    // The mismatch is logged but does not change the outcome. With 500 held and a price of 200, a
    // server figure of 300 is expected; 250 gives the warning and is taken all the same.
    if (currency->Amount() - category.Price != serverFigure) {
      engine::Log::Warning(
          "QuizCategoryController | Local " + std::string(inDiamonds ? "diamonds" : "coins") +
          " out of sync with the server; taking the server's " + std::to_string(serverFigure));
    }
    // Passes the difference, not the new balance: going from 500 to 300 adds -200.
    currency->Add(serverFigure - currency->Amount());
    return;
  }
  // Reached when the answer has no balance. Removing the price only when it is covered keeps the
  // balance from going below zero: with 150 held and a price of 200, the 150 stay.
  if (currency->Amount() >= category.Price) {
    currency->Remove(category.Price);
    return;
  }
  engine::Log::Warning("QuizCategoryController | Purchase of '" + category.ID +
                       "' confirmed, but the local balance is short and the answer has no balance; "
                       "keeping the local one");
}

// Gives up quietly when a part of the screen is missing. The purchase is booked and unlocked by
// the time this runs, so the feedback can be left out without harm to it.
void QuizCategoryController::OpenPurchaseSuccessFeedback(const QuizCategoryData& category) {
  auto* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  UI::FeedbackScreenObjectPtr object =
      feedback->GetFeedbackScreenObject(UI::FeedbackScreenType::CategoryPurchaseSuccess);
  if (!object || !object->FeedbackScreenData) return;
  UI::FeedbackScreenData& data = *object->FeedbackScreenData;
  data.ImageText = category.Name;
  data.ImageSpriteString = SpriteAtlasController::GetQuizCategorySpriteName(category.ID);
  // The price is written into this reward object, so one is made if the screen data has none.
  if (!data.CallToActionButtonTextReward)
    data.CallToActionButtonTextReward = std::make_shared<Reward>();
  data.CallToActionButtonTextReward->rewardValue = category.Price;
  feedback->OpenFeedbackScreen(object->FeedbackScreenData);
}

// Picks the screen by status code: too few diamonds and too few coins have screens of their own,
// and every other status gets the general failure screen.
void QuizCategoryController::ShowPurchaseFailureFeedbackPanel(
    ServerResponseStatusCode errorCode, const BaseResponseDataStruct& answer) {
  QuizCategoryDataPtr category = GetQuizCategoryById(answer.UserResponseData.Category.Id);
  if (!category) return;
  auto* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  UI::FeedbackScreenType type = UI::FeedbackScreenType::CategoryPurchaseFailure;
  if (errorCode == ServerResponseStatusCode::NotEnoughDiamonds)
    type = UI::FeedbackScreenType::NotEnoughDiamonds;
  if (errorCode == ServerResponseStatusCode::NotEnoughCoins)
    type = UI::FeedbackScreenType::NotEnoughCoins;
  UI::FeedbackScreenDataPtr data = feedback->GetFeedbackScreenData(type);
  if (!data) return;
  // With payments switched off, the hint and the button are replaced so that the button leads to
  // the quiz themes instead of the target set in the screen data.
  if (Balancing::Instance && !Balancing::Instance->IsPaymentEnabled()) {
    data->SecondDescriptionKey = "Popup.NotEnoughCoins.Hint.IOS";
    data->CallToActionButtonKey = "Button.ToQuizCategories";
    data->CallToActionButtonTargetScreen = UI::UIController::GameScreen::QuizThemes;
  }
  data->ImageText = category->Name;
  data->ImageSpriteString = SpriteAtlasController::GetQuizCategorySpriteName(category->ID);
  feedback->OpenFeedbackScreen(data);
}

// ---------------------------------------------------------------------------------------------
// Today's played questions.

QuizCategoryController::PlayedQuestions* QuizCategoryController::FindPlayed(
    const std::string& category) {
  // The result points into LastPlayedQuestions, so it must not be used after an entry is added or
  // the list is cleared.
  for (auto& entry : LastPlayedQuestions) {
    if (entry.CategoryId == category) return &entry;
  }
  return nullptr;
}

const QuizCategoryController::PlayedQuestions* QuizCategoryController::FindPlayed(
    const std::string& category) const {
  for (const auto& entry : LastPlayedQuestions) {
    if (entry.CategoryId == category) return &entry;
  }
  return nullptr;
}

// Records a question as played today. The first one of a new day drops the older ids before it is
// added: with a stamp from Monday and a clock on Tuesday, the lists of all categories are cleared
// and the stamp moves to Tuesday.
void QuizCategoryController::SetCategoryQuestionIdPlayed(const std::string& category, int id) {
  // Without a time the day is unknown (the clock counts up from the unset date): the id still
  // counts for the running day, which is neither stamped nor reset.
  if (TimeController::IsClockSet()) {
    const platform::DateTime today = TimeController::CurrentServerUTCTime().Date();
    // An unset stamp does not reset anything, so ids recorded before the time was known carry over
    // into the day now stamped.
    if (CategoryQuestionsStateDateUtc != TimeController::NullDateTime &&
        today > CategoryQuestionsStateDateUtc) {
      ResetPlayedCategoryQuestions();
    }
    CategoryQuestionsStateDateUtc = today;
  }
  PlayedQuestions* entry = FindPlayed(category);
  if (!entry) {
    LastPlayedQuestions.push_back(PlayedQuestions{category, {id}});
    return;
  }
  // Each id is kept once. GetNumberOfCategoryQuestionsPlayed returns the length of this list, so a
  // repeated id would count twice.
  if (std::find(entry->QuestionIds.begin(), entry->QuestionIds.end(), id) ==
      entry->QuestionIds.end()) {
    entry->QuestionIds.push_back(id);
  }
}

bool QuizCategoryController::IsQuestionPlayable(const std::string& category, int id) const {
  const PlayedQuestions* entry = FindPlayed(category);
  // A category without an entry has no played questions, so all its ids are playable.
  return !entry || std::find(entry->QuestionIds.begin(), entry->QuestionIds.end(), id) ==
                       entry->QuestionIds.end();
}

int QuizCategoryController::GetNumberOfCategoryQuestionsPlayed(const std::string& category) const {
  const PlayedQuestions* entry = FindPlayed(category);
  return entry ? static_cast<int>(entry->QuestionIds.size()) : 0;
}

const std::vector<int>* QuizCategoryController::GetPlayedQuestionIds(
    const std::string& category) const {
  const PlayedQuestions* entry = FindPlayed(category);
  // Null means the category has no entry; an entry that was emptied gives a pointer to an empty
  // list. The pointer refers to the stored list and should not be kept across calls that change
  // it.
  return entry ? &entry->QuestionIds : nullptr;
}

void QuizCategoryController::PrintPlayedQuestionIdsOfCategory(const std::string& category) const {
  const QuizCategoryDataPtr record = GetQuizCategoryById(category);
  std::string ids;
  if (const PlayedQuestions* entry = FindPlayed(category)) {
    for (int id : entry->QuestionIds) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
  }
  engine::Log::Debug("Played questions " +
                     std::to_string(GetNumberOfCategoryQuestionsPlayed(category)) + "/" +
                     std::to_string(record ? record->QuestionCount : 0) + " of category '" +
                     category + "': { " + ids + " }");
}

// Clears the ids of all categories at once. The new stamp comes from the server clock, so
// HandleOnTickAction and SetCategoryQuestionIdPlayed check that the time is known before they call
// this.
void QuizCategoryController::ResetPlayedCategoryQuestions() {
  LastPlayedQuestions.clear();
  // Stamped with today, or the next tick would find the old day again and clear once more.
  CategoryQuestionsStateDateUtc = TimeController::CurrentServerUTCTime().Date();
}

// Makes the number of played ids equal to the server's count. The server sends a number and no
// ids, so the ids to add or drop are drawn at random. With 3 and 7 held, a count of 4 adds two of
// the other 98 ids, and a count of 1 removes either 3 or 7.
void QuizCategoryController::SetNumberOfCategoryQuestionsSeen(const std::string& categoryId,
                                                              int questionsSeen) {
  // The upper bound also guarantees that the loop below ends: at most 100 ids are asked for, and
  // the pool offers enough of them.
  const int n = std::clamp(questionsSeen, 0, kQuestionIdPool);
  PlayedQuestions* entry = FindPlayed(categoryId);
  if (n == 0) {
    // Zero empties an existing entry but does not create one.
    if (entry) entry->QuestionIds.clear();
    return;
  }
  if (!entry) {
    LastPlayedQuestions.push_back(PlayedQuestions{categoryId, {}});
    // Taken after the push_back, as the pointer from FindPlayed was null.
    entry = &LastPlayedQuestions.back();
  } else if (static_cast<int>(entry->QuestionIds.size()) == n) {
    // With the count already right, the ids the player really played are left untouched.
    return;
  }
  std::vector<int>& list = entry->QuestionIds;
  std::vector<int> pool;
  for (int id = 0; id < kQuestionIdPool; ++id) {
    // Holds just the ids that are not in the list yet, so a drawn one cannot be a repeat.
    if (std::find(list.begin(), list.end(), id) == list.end()) pool.push_back(id);
  }
  // Each pass moves the size one step towards n, so a single call either only removes or only
  // adds. That is why a removed id need not go back into the pool.
  while (static_cast<int>(list.size()) != n) {
    if (static_cast<int>(list.size()) > n) {
      list.erase(list.begin() + platform::Random::Range(0, static_cast<int>(list.size())));
    } else {
      const int at = platform::Random::Range(0, static_cast<int>(pool.size()));
      list.push_back(pool[static_cast<size_t>(at)]);
      // Taken out of the pool so that the next pass cannot draw it again.
      pool.erase(pool.begin() + at);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Server progress and cooldowns.

std::optional<CategoryInfo> QuizCategoryController::GetQuizCategoryInfo(
    std::string_view categoryId) const {
  for (const auto& info : serverCategoryInfos_) {
    // Returns a copy, which stays usable when the next update replaces the stored list.
    if (info.ID == categoryId) return info;
  }
  return std::nullopt;
}

// Clears the played questions when the UTC day changes, even if the player answers nothing.
void QuizCategoryController::HandleOnTickAction() {
  if (!TimeController::ServerTimeIsAvailable) return;
  // No stamp means there is no day to compare with; ids recorded before the time was known could
  // otherwise be cleared as if they were from a past day.
  if (CategoryQuestionsStateDateUtc == TimeController::NullDateTime) return;
  if (TimeController::CurrentServerUTCTime().Date() > CategoryQuestionsStateDateUtc) {
    ResetPlayedCategoryQuestions();
  }
}

// Applies the server's progress to each reported category, first the played count and then the
// cooldown. With a target of 100, a count of 100 starts a cooldown that is not running yet. A
// count of 40 ends a running one: at once for a category with a price, but for a free one only
// when its own time has run out. The end time passed along is not used.
void QuizCategoryController::HandleOnCategoryStatesUpdated(
    const std::vector<CategoryInfo>& categoryInfos, platform::DateTime /*cooldownEndUtc*/) {
  serverCategoryInfos_ = categoryInfos;
  for (const CategoryInfo& info : serverCategoryInfos_) {
    // Runs before the lookup, so the count is taken over even for an id the catalogue does not
    // have.
    SetNumberOfCategoryQuestionsSeen(info.ID, info.QuestionSeenCount);
    QuizCategoryDataPtr category = GetQuizCategoryById(info.ID);
    if (!category) continue;
    if (info.QuestionSeenCount >= info.QuestionCountForCooldown) {
      // A category the player does not own stays locked: a cooldown would end in an unlock.
      if (category->CurrentState == QuizCategoryData::State::Locked) continue;
      // Repeated updates report the same finished category again; a cooldown that is already
      // running is not started a second time.
      if (!category->IsInCooldown()) {
        engine::Log::Warning("QuizCategoryController.HandleOnCategoryStatesUpdated | Category '" +
                             info.ID + "' reported in cooldown by server, start cooldown now!");
        category->StartCooldown();
      }
    } else if (category->IsInCooldown()) {
      if (category->Price > 0) {
        category->StopCooldown();
        engine::Log::Warning("QuizCategoryController.HandleOnCategoryStatesUpdated | Category '" +
                             info.ID + "' is in cooldown, but not at server, ending cooldown now!");
      } else if (category->CurrentState == QuizCategoryData::State::Cooldown &&
                 category->GetTimeLeftInCooldown().Ticks() <= 0) {
        category->StopCooldown();
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Last-played list.

void QuizCategoryController::UpdateListOfLastPlayedQuizCategories(
    const QuizCategoryDataPtr& category) {
  if (!category) return;
  auto& list = lastPlayedQuizCategories_;
  // Removing the category before inserting it keeps it in the list once. With A, B, C in the list,
  // playing C gives C, A, B. The match is by pointer, not by id.
  list.erase(std::remove(list.begin(), list.end(), category), list.end());
  list.insert(list.begin(), category);
  engine::Log::Debug("QuizCategoryController.UpdateListOfLastPlayedQuizCategories() added " +
                     category->ID + " as last played category!");
}

// Fills an empty list with the unlocked categories in catalogue order, so a player without history
// still gets entries. The result is the controller's own list, not a copy: what a caller changes
// in it is also what gets saved.
std::vector<QuizCategoryDataPtr>& QuizCategoryController::GetListOfLastPlayedQuizCategories() {
  if (lastPlayedQuizCategories_.empty()) {
    for (const auto& category : GetListOfAllUnlockedQuizCategories()) {
      if (category->ID != "tutorial") lastPlayedQuizCategories_.push_back(category);
    }
  }
  return lastPlayedQuizCategories_;
}

// ---------------------------------------------------------------------------------------------
// Saved state.

void QuizCategoryController::SaveValues() {
  // Should not run before LoadValues: the lists held so far, still empty at the start, would
  // replace the saved ones.
  for (const auto& category : quizCategories_) category->Save();
  SaveLastPlayedQuizCategories();
  SaveCategoryPlayedQuestions();
}

void QuizCategoryController::LoadValues() {
  // Each catalogue fetch ends up here. Loading once keeps the older saved values from replacing
  // what has changed since the first load.
  if (loadedQuizCategorySave_) return;
  loadedQuizCategorySave_ = true;
  LoadSavedQuizCategories();
  LoadLastPlayedQuizCategories();
  LoadCategoryPlayedQuestions();
}

void QuizCategoryController::LoadSavedQuizCategories() {
  for (const auto& category : quizCategories_) category->Load();
}

void QuizCategoryController::SaveLastPlayedQuizCategories() const {
  platform::JsonValue ids = platform::JsonValue::array();
  // Stores ids in list order, latest first; loading looks the categories up again by these ids.
  for (const auto& category : lastPlayedQuizCategories_) ids.push_back(category->ID);
  platform::PlayerPrefs::SetString(kLastPlayedQuizCategoriesKey, platform::Json::Dump(ids));
}

void QuizCategoryController::LoadLastPlayedQuizCategories() {
  const std::string text = platform::PlayerPrefs::GetString(kLastPlayedQuizCategoriesKey);
  if (text.empty()) return;
  bool ok = false;
  const platform::JsonValue ids = platform::Json::Parse(text, &ok);
  if (!ok || !ids.is_array()) {
    engine::Log::Warning(
        "QuizCategoryController | Unreadable last-played categories; starting an empty list");
    return;
  }
  for (const auto& id : ids) {
    if (!id.is_string()) continue;
    const std::string categoryId = id.get<std::string>();
    QuizCategoryDataPtr category = GetQuizCategoryById(categoryId);
    // The lookup alone is not enough, as it builds a category for tutorial ids. The second test
    // drops an id that the catalogue does not contain.
    if (!category || !IsQuizCategoryValid(categoryId)) continue;
    // An id saved twice is kept at its first, more recent position.
    if (std::find(lastPlayedQuizCategories_.begin(), lastPlayedQuizCategories_.end(), category) !=
        lastPlayedQuizCategories_.end()) {
      continue;
    }
    lastPlayedQuizCategories_.push_back(category);
  }
}

// Writes one JSON object with the entries of all categories and the day they belong to. The key
// names have to match those read in LoadCategoryPlayedQuestions.
void QuizCategoryController::SaveCategoryPlayedQuestions() const {
  platform::JsonValue record = platform::JsonValue::object();
  platform::JsonValue entries = platform::JsonValue::array();
  for (const auto& entry : LastPlayedQuestions) {
    platform::JsonValue item = platform::JsonValue::object();
    item["categoryId"] = entry.CategoryId;
    item["questionIds"] = entry.QuestionIds;
    entries.push_back(std::move(item));
  }
  record["LastPlayedCategoryQuestions"] = std::move(entries);
  // The day is saved beside the ids so that, after a load on a later day, the first tick with a
  // known server time can tell they are old and clear them.
  record["CategoryQuestionsStateDateUtcUnixstamp"] =
      Helpers::UnixTimestampFromDateTime(CategoryQuestionsStateDateUtc);
  platform::PlayerPrefs::SetString(kLastPlayedCategoryQuestionsKey, platform::Json::Dump(record));
}

void QuizCategoryController::LoadCategoryPlayedQuestions() {
  const std::string text = platform::PlayerPrefs::GetString(kLastPlayedCategoryQuestionsKey);
  if (text.empty()) return;
  platform::JsonValue record;
  if (!platform::Json::TryParseObject(text, record)) {
    engine::Log::Warning("QuizCategoryController | Unreadable played questions; keeping none");
    return;
  }
  const int64_t stamp =
      platform::Json::GetInt64(record, "CategoryQuestionsStateDateUtcUnixstamp", -1);
  // Without a usable day there is no telling whether the ids are still today's, so the whole
  // record is passed over and the current state stays.
  if (stamp < 0) return;
  CategoryQuestionsStateDateUtc = Helpers::TimeFromUnixTimestamp(stamp);
  const platform::JsonValue* entries = platform::Json::Find(record, "LastPlayedCategoryQuestions");
  // A missing key leaves the ids held so far; a value that is not an array clears them below.
  if (!entries) return;
  LastPlayedQuestions.clear();
  if (!entries->is_array()) return;
  std::unordered_set<int> seen;
  for (const auto& item : *entries) {
    const std::string categoryId = platform::Json::GetString(item, "categoryId");
    if (categoryId.empty()) continue;
    PlayedQuestions entry{categoryId, {}};
    const platform::JsonValue* ids = platform::Json::Find(item, "questionIds");
    if (!ids || !ids->is_array()) {
      // Kept with no ids, which counts as nothing played in that category.
      LastPlayedQuestions.push_back(std::move(entry));
      continue;
    }
    // Each id once, in saved order; a set keeps the load linear in the length of the list.
    seen.clear();
    seen.reserve(ids->size());
    entry.QuestionIds.reserve(ids->size());
    for (const auto& id : *ids) {
      int value = 0;
      // An id that is no integer is dropped on its own; the rest of the list still loads.
      if (!platform::Json::ToInteger(id, value)) continue;
      // The insert tells whether the id was new, so a saved 3, 7, 3 loads as 3, 7.
      if (seen.insert(value).second) entry.QuestionIds.push_back(value);
    }
    LastPlayedQuestions.push_back(std::move(entry));
  }
}

}  // namespace com::ondrel::Velmora::QuizCategory
