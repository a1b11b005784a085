// The legal-text splitter: a downloaded text cut at its headings into paragraph widgets.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/UILoadLocalizedWebText.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UiBuilder.h"
#include "fuzz/FuzzSupport.h"

using com::ondrel::Velmora::UILoadLocalizedWebText;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static UILoadLocalizedWebText* webText = [] {
    auto& object = fuzz_support::SharedScene().CreateGameObject("LegalText");
    object.SetActive(false);
    auto& component = object.AddComponent<UILoadLocalizedWebText>();
    for (int i = 0; i < 4; ++i)
      component.textParagraphs.push_back(
          &engine::UiBuilder::AddText(object, "Paragraph" + std::to_string(i), "", true));
    return &component;
  }();
  if (size == 0) return 0;
  // The first byte picks the delimiter, so the empty and the one-letter ones are tried too.
  static const char* const kDelimiters[] = {"<b>", "", "b", "<b><b>"};
  webText->paragraphDelimited = kDelimiters[data[0] % 4];
  webText->FillParagraphs(std::string(fuzz_support::AsText(data + 1, size - 1)));
  fuzz_support::EndInput();
  return 0;
}
