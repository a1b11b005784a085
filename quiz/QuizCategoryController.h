// The quiz category catalogue: every category this app version may list, in database order,
// with its saved state, the owned categories and purchases. It also keeps today's played
// question ids per category, the server's daily progress, the cooldown rules and the list of
// recently played categories. Lookups by id serve the whole app; an id containing "tutorial"
// yields a fresh free three-question category for the first-run tutorial.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/DataSnapshot.h"
#include "platform/DateTime.h"
#include "quiz/CategoryInfo.h"
#include "quiz/QuizCategoryData.h"
#include "server/BaseResponseDataStruct.h"
#include "server/FirebaseController.h"
#include "server/RequestType.h"

namespace com::ondrel::Velmora {
class Currency;
}

namespace com::ondrel::Velmora::QuizCategory {

class QuizCategoryController : public engine::Component {
 public:
  // Today's played question ids of one category, in order of play, each id once.
  struct PlayedQuestions {
    std::string CategoryId;
    std::vector<int> QuestionIds;
  };

  static QuizCategoryController* Instance;

  // The catalogue has been built.
  static engine::Event<> OnQuizCategoriesLoaded;
  // A category has been bought and unlocked.
  static engine::Event<> OnQuizCategoriePurchased;
  // False until the owned-categories answer has been applied.
  static bool LoadedPurchasedCategories;

  // The record every catalogue entry is copied from before its node fills it.
  QuizCategoryData quizCategory;
  // The shared coin and diamond currencies a confirmed purchase is booked on (the shared
  // objects unless the scene sets others).
  Currency* coins = nullptr;
  Currency* diamonds = nullptr;

  // Today's played question ids per category (the server's UTC day) and that day at 00:00.
  std::vector<PlayedQuestions> LastPlayedQuestions;
  platform::DateTime CategoryQuestionsStateDateUtc;

  // Asks the cloud database for the catalogue; the answer builds it and raises
  // OnQuizCategoriesLoaded.
  void LoadQuizCategories();
  void HandleOnDataFetched(Scripts::FirebaseController::CallbackType callbackType,
                           const platform::DataSnapshot& snapshot);
  // Builds the catalogue from the categories node, then raises OnQuizCategoriesLoaded.
  void InitQuizCategories(const platform::DataSnapshot& snapshot);
  // Adds a category in catalogue order (the catalogue's builder); a known id is replaced.
  void AddQuizCategory(QuizCategoryDataPtr category);

  // None (with a warning) for an empty or unknown id; a new pseudo-category for "tutorial" ids.
  QuizCategoryDataPtr GetQuizCategoryById(std::string_view id) const;
  // True for an id of the tutorial pseudo-category (any id holding "tutorial"), which is not in
  // the catalogue and never counts as played.
  static bool IsTutorialCategoryId(std::string_view id);
  bool IsQuizCategoryValid(std::string_view id) const;
  const std::vector<QuizCategoryDataPtr>& QuizCategories() const { return quizCategories_; }
  // New lists in catalogue order: Locked records, the others, all ids.
  std::vector<QuizCategoryDataPtr> GetListOfAllLockedQuizCategories() const;
  std::vector<QuizCategoryDataPtr> GetListOfAllUnlockedQuizCategories() const;
  std::vector<std::string> GetListOfAllAvailableQuizCategoryIds() const;

  // The owned-categories answer (GET "quiz/categories"): owned or free categories unlock, the
  // others lock; then LoadedPurchasedCategories is set.
  void ReportPurchasedCategoriesResponseAction(
      const Scripts::Server::BaseResponseDataStruct& answer);
  // Sends the purchase request for the category; one request per category at a time.
  void BuyQuizCategory(const QuizCategoryDataPtr& category);
  // The purchase answer (POST "quiz/categories").
  void BuyQuizCategoryResponseAction(const Scripts::Server::BaseResponseDataStruct& answer);
  void ShowPurchaseFailureFeedbackPanel(Scripts::Server::ServerResponseStatusCode errorCode,
                                        const Scripts::Server::BaseResponseDataStruct& answer);
  // Whether a purchase request for the category is waiting for its answer.
  bool IsPurchaseInFlight(const std::string& categoryId) const;

  // Today's played questions.
  void SetCategoryQuestionIdPlayed(const std::string& category, int id);
  bool IsQuestionPlayable(const std::string& category, int id) const;
  int GetNumberOfCategoryQuestionsPlayed(const std::string& category) const;
  // Today's list of the category, or none.
  const std::vector<int>* GetPlayedQuestionIds(const std::string& category) const;
  void PrintPlayedQuestionIdsOfCategory(const std::string& category) const;
  void ResetPlayedCategoryQuestions();
  // Makes today's list of the category hold exactly questionsSeen ids (0 to 100).
  void SetNumberOfCategoryQuestionsSeen(const std::string& categoryId, int questionsSeen);

  // The server's daily progress.
  std::optional<CategoryInfo> GetQuizCategoryInfo(std::string_view categoryId) const;
  const std::vector<CategoryInfo>& ServerCategoryInfos() const { return serverCategoryInfos_; }
  void HandleOnTickAction();
  void HandleOnCategoryStatesUpdated(const std::vector<CategoryInfo>& categoryInfos,
                                     platform::DateTime cooldownEndUtc);

  // Recently played categories, most recent first.
  void UpdateListOfLastPlayedQuizCategories(const QuizCategoryDataPtr& category);
  // The live list; an empty one is first filled with the unlocked categories.
  std::vector<QuizCategoryDataPtr>& GetListOfLastPlayedQuizCategories();

  // Saves every category's record in catalogue order, then the last-played list and today's
  // played ids (no flush).
  void SaveValues();
  // Applies the saved records, the last-played list and today's played ids, once per run.
  void LoadValues();
  void LoadSavedQuizCategories();
  void SaveLastPlayedQuizCategories() const;
  void LoadLastPlayedQuizCategories();
  void SaveCategoryPlayedQuestions() const;
  void LoadCategoryPlayedQuestions();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  PlayedQuestions* FindPlayed(const std::string& category);
  const PlayedQuestions* FindPlayed(const std::string& category) const;
  // The owned-categories and purchase answers, whichever channel sent them.
  void HandleOnServerRequestSuccess(CustomEnum::RequestType requestType,
                                    const std::string& requestContent);
  void HandleOnServerRequestFailed(CustomEnum::RequestType requestType, int64_t responseCode);
  void BookConfirmedPurchase(QuizCategoryData& category,
                             const Scripts::Server::BaseResponseDataStruct& answer);
  void OpenPurchaseSuccessFeedback(const QuizCategoryData& category);

  std::vector<QuizCategoryDataPtr> quizCategories_;
  std::vector<QuizCategoryDataPtr> lastPlayedQuizCategories_;
  std::vector<CategoryInfo> serverCategoryInfos_;
  std::set<std::string> purchasesInFlight_;
  // A purchase's answer was lost; the owned list asked for settles it.
  bool awaitingOwnedCategories_ = false;
  bool loadedQuizCategorySave_ = false;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::QuizCategory
