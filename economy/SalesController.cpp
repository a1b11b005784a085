/*
 * Finds the sale to advertise by walking the tuning rows in their listed order, so an earlier row
 * wins when two windows overlap. GetActiveSale tests readiness, then ownership through
 * HasItemInSale, then the row's window. HasItemInSale branches on the sale type and asks the
 * upgrade or quiz category controller. The class keeps no state of its own.
 */
#include "economy/SalesController.h"

#include <string>

#include "core/Balancing.h"
#include "economy/UpgradeController.h"
#include "engine/Log.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/TutorialController.h"

namespace com::ondrel::Velmora::Scripts {

namespace {

// Names must match exactly; an unmatched one counts as not owned, so its row can still be offered.
bool OwnsRoboUpgradeLevel(const std::string& content) {
  if (content == SalesController::RoboUpgradeLevel1) return UpgradeController::HasRoboUpgradeLevel1();
  if (content == SalesController::RoboUpgradeLevel2) return UpgradeController::HasRoboUpgradeLevel2();
  if (content == SalesController::RoboUpgradeLevel3) return UpgradeController::HasRoboUpgradeLevel3();
  return false;
}

}  // namespace

Sale* SalesController::GetActiveSale() {
  if (!Balancing::Instance) return nullptr;
  if (Tutorial::TutorialController::Instance && Tutorial::TutorialController::IsInTutorial())
    return nullptr;
  const bool showPurchased = Balancing::Instance->ShowSalesForPurchasedItems;
  // Rows are taken by reference because the caller receives a pointer to the stored row, and
  // IsSaleActive is not const.
  for (Sale& sale : Balancing::Instance->Sales) {
    if (!sale.IsReadyForSale) continue;
    if (!showPurchased && HasItemInSale(sale)) continue;
    if (sale.IsSaleActive()) return &sale;
  }
  return nullptr;
}

bool SalesController::HasItemInSale(const Sale& sale) {
  switch (sale.SaleType) {
    case Sale::Type::Robo:
      return OwnsRoboUpgradeLevel(sale.SaleContent);
    case Sale::Type::Category: {
      QuizCategory::QuizCategoryDataPtr category;
      if (QuizCategory::QuizCategoryController::Instance)
        category =
            QuizCategory::QuizCategoryController::Instance->GetQuizCategoryById(sale.SaleContent);
      // Reached both without a category controller and for an unknown id.
      if (!category) {
        engine::Log::Warning("Unable to check if user has unknown quiz category '" +
                             sale.SaleContent + "'");
        return false;
      }
      return category->CurrentState != QuizCategory::QuizCategoryData::State::Locked;
    }
    // Kept apart from the default so that payout sales log no warning.
    case Sale::Type::Payouts:
      return false;
    default:
      engine::Log::Warning("Unable to check if user has unknown sale item '" + sale.SaleContent +
                           "'");
      return false;
  }
}

}  // namespace com::ondrel::Velmora::Scripts
