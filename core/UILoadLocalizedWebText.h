// A legal text downloaded from the web in the player's language (English when that yields
// nothing), split at its bold paragraph headings into the screen's paragraph widgets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace com::ondrel::Velmora {

class UILoadLocalizedWebText : public engine::Component {
 public:
  static constexpr std::string_view LanguageCodePlaceholder = "[languageCode]";
  // The code loaded when the player's has no text, and for a region code shorter than two.
  static constexpr std::string_view FallbackLanguageCode = "en";

  // Address template with "[languageCode]" where the two-letter code goes.
  std::string url;
  std::string paragraphDelimited = "<b>";
  // One rich-text widget per paragraph, in order.
  std::vector<engine::Text*> textParagraphs;
  // The last loaded text; kept while the component is disabled.
  std::string textContent;

  // Loads the text for the current region's code, retries once in English on an empty answer
  // and fills the paragraphs; shows the busy spinner meanwhile. Started each time it is enabled.
  engine::Routine LoadWebText();
  // Paragraph i runs from the i-th delimiter to the next; text before the first delimiter joins
  // the first paragraph and paragraphs beyond the last widget join the last widget, so nothing
  // the player accepts is hidden. Widgets left over are hidden.
  void FillParagraphs(const std::string& localizedText);

  // The first two characters of the region code in lower case ("DE" gives "de"); the fallback
  // for a shorter code.
  static std::string LanguageCodeFromRegion(std::string_view regionCode);
  // url with every placeholder replaced by the code.
  std::string AddressFor(std::string_view languageCode) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine LoadInto(std::string address);
  static void SetSpinner(bool isActive);

  bool loading_ = false;
};

}  // namespace com::ondrel::Velmora
