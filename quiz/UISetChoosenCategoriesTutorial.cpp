/*
 * Counts select and deselect events and rewrites the title after each one. The count is kept here,
 * separate from the continue button's own, and survives a disable; OnEnable writes the title at
 * once so that it is right before the first event.
 */
#include "quiz/UISetChoosenCategoriesTutorial.h"

#include "core/Helpers.h"
#include "engine/Text.h"
#include "platform/Localization.h"
#include "quiz/UIQuizCategorySelectItem.h"

namespace com::ondrel::Velmora::Tutorial {

void UISetChoosenCategoriesTutorial::OnEnable() {
  select_ = QuizCategory::UIQuizCategorySelectItem::OnQuizCategoryItemSelectTutorial.Subscribe(
      [this](const QuizCategory::QuizCategoryDataPtr&, bool isSelected) {
        selectedCount += isSelected ? 1 : -1;
        SetText();
      });
  SetText();
}

void UISetChoosenCategoriesTutorial::OnDisable() {
  select_.Reset();
}

void UISetChoosenCategoriesTutorial::SetText() {
  if (!text) return;
  // The singular title is used for exactly one category and only if it is translated; 0, 2 and
  // more take the general title.
  const char* key = selectedCount == 1 && platform::Localization::HasTranslation(
                                              "Tutorial.ChooseCategory.Title.Singular")
                        ? "Tutorial.ChooseCategory.Title.Singular"
                        : "Tutorial.ChooseCategory.Title";
  std::string title = Scripts::Helpers::GetLocalizedString(key);
  const std::string value = std::to_string(selectedCount);
  // Replaces every placeholder, 7 being the length of "[value]". The search resumes behind the
  // inserted number, so inserted text is not scanned again.
  for (size_t at = title.find("[value]"); at != std::string::npos;
       at = title.find("[value]", at + value.size()))
    title.replace(at, 7, value);
  // Continue needs three; until then the counter says so, as the button alone cannot.
  if (selectedCount < 3 && platform::Localization::HasTranslation("Tutorial.ChooseCategory.Hint"))
    title += " " + Scripts::Helpers::GetLocalizedString("Tutorial.ChooseCategory.Hint");
  text->text = title;
}

}  // namespace com::ondrel::Velmora::Tutorial
