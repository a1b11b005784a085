/*
 * Downloads a text for the player's language and spreads it over a fixed list of widgets. Enabling
 * starts LoadWebText, which builds the address, loads into textContent, tries the fallback
 * language if that stays empty, and passes the result to FillParagraphs. The loading_ flag tracks
 * whether this component has the shared spinner up, so that disabling it midway can take the
 * spinner down.
 */
#include "core/UILoadLocalizedWebText.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

#include "core/Helpers.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "platform/Localization.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora {

void UILoadLocalizedWebText::OnEnable() {
  StartCoroutine(LoadWebText(), "LoadWebText");
}

void UILoadLocalizedWebText::OnDisable() {
  // The routine stops with the component; the spinner it showed must not stay up for good.
  if (loading_) {
    loading_ = false;
    SetSpinner(false);
  }
}

std::string UILoadLocalizedWebText::LanguageCodeFromRegion(std::string_view regionCode) {
  if (regionCode.size() < 2) return std::string(FallbackLanguageCode);
  std::string code(regionCode.substr(0, 2));
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return code;
}

std::string UILoadLocalizedWebText::AddressFor(std::string_view languageCode) const {
  std::string address = url;
  // The search resumes behind the inserted code, so inserted text is never scanned again and the
  // loop ends.
  for (size_t at = address.find(LanguageCodePlaceholder); at != std::string::npos;
       at = address.find(LanguageCodePlaceholder, at + languageCode.size())) {
    address.replace(at, LanguageCodePlaceholder.size(), languageCode);
  }
  return address;
}

engine::Routine UILoadLocalizedWebText::LoadInto(std::string address) {
  std::function<void(std::optional<std::string>)> output = [this](std::optional<std::string> text) {
    // A failed load becomes an empty text, which is what LoadWebText tests to decide on the retry.
    textContent = text.value_or(std::string());
  };
  engine::Routine run = Scripts::Helpers::Run<std::string>(
      Scripts::Helpers::LoadTextFromWeb(std::move(address)), std::move(output));
  co_await run;
}

engine::Routine UILoadLocalizedWebText::LoadWebText() {
  const std::string code = LanguageCodeFromRegion(platform::Localization::CurrentRegionCode());
  loading_ = true;
  SetSpinner(true);
  co_await LoadInto(AddressFor(code));
  if (textContent.empty()) {
    // Exactly one retry, always in English, whatever the first code was.
    co_await LoadInto(AddressFor(FallbackLanguageCode));
  }
  // If both attempts come back empty, the widgets keep the content they already had.
  if (!textContent.empty()) FillParagraphs(textContent);
  loading_ = false;
  SetSpinner(false);
}

void UILoadLocalizedWebText::FillParagraphs(const std::string& localizedText) {
  std::vector<int> positions;
  if (!paragraphDelimited.empty())
    positions = Scripts::Helpers::AllIndexesOf(localizedText, paragraphDelimited);
  // A text without the delimiter, or an empty delimiter, counts as one paragraph starting at 0.
  if (positions.empty()) positions.push_back(0);
  // Moves the first start back to 0 to keep any lead-in: "Intro<b>A</b>x<b>B</b>y" has delimiters
  // at 5 and 14, so the paragraphs are "Intro<b>A</b>x" and "<b>B</b>y".
  positions.front() = 0;

  const size_t shown = std::min(textParagraphs.size(), positions.size());
  for (size_t i = 0; i < textParagraphs.size(); ++i) {
    engine::Text* widget = textParagraphs[i];
    if (!widget) continue;
    if (i >= shown) {
      widget->GetGameObject().SetActive(false);
      continue;
    }
    const size_t begin = static_cast<size_t>(positions[i]);
    // The last shown widget runs to the end of the text: with starts 0, 14 and 30 and two widgets,
    // the second takes everything from 14 on.
    const size_t end = i + 1 < shown ? static_cast<size_t>(positions[i + 1]) : localizedText.size();
    widget->text = localizedText.substr(begin, end - begin);
    // Shown again explicitly, since an earlier, shorter text may have hidden this widget.
    widget->GetGameObject().SetActive(true);
  }
}

void UILoadLocalizedWebText::SetSpinner(bool isActive) {
  if (UI::UIWaitingSpinner::Instance) UI::UIWaitingSpinner::Instance->SetActive(isActive);
}

}  // namespace com::ondrel::Velmora
