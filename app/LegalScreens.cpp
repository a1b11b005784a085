/*
 * Builds three consent screens: one combining both legal texts with a single confirm button, and
 * two showing one text each with accept and decline. Each builder first gets a content object from
 * ScreenContent, which reuses a matching screen or makes a hidden one, then adds the scrolling web
 * texts, and last the consent component with its buttons. Labels are translated while building;
 * the legal texts themselves are only given their addresses and empty paragraph widgets here.
 * Nothing checks for widgets from an earlier run, so build once per scene.
 */
#include "app/LegalScreens.h"

#include <string>

#include "core/Helpers.h"
#include "core/UIGeneralTermsAndConditions.h"
#include "core/UILegal.h"
#include "core/UILoadLocalizedWebText.h"
#include "core/UIPrivacyPolicy.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GraphicRaycaster.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "platform/AppSettings.h"
#include "ui/UIController.h"
#include "ui/UIScreen.h"

namespace app {
namespace {

using namespace com::ondrel::Velmora;
using engine::UiBuilder;
using GS = UI::UIController::GameScreen;

constexpr float kWidth = 1080;
constexpr float kHeight = 1920;
// Paragraph widgets per text: the served texts have six headed paragraphs; more land in the last.
constexpr int kParagraphWidgets = 8;

// The lookup happens once, at build time, and the widgets keep the resulting string; a later
// language change does not reach them through this function.
std::string Tr(const char* key) {
  return Scripts::Helpers::GetLocalizedString(key);
}

// The content object of the screen for `type` below `screens`, its title in the player's
// language; made (hidden, as the navigator expects) when the main canvas has no such screen.
engine::GameObject& ScreenContent(engine::GameObject& screens, GS type, const char* titleKey) {
  for (size_t i = 0; i < screens.ChildCount(); ++i) {
    auto* screen = screens.Child(i)->GetComponent<UI::UIScreen>();
    // A child is reused only if it has a UIScreen of this type with its content set. Other
    // children are passed over, and if none fits a new screen is made below.
    if (!screen || screen->gameScreenType != type || !screen->content) continue;
    // A reused screen without a Title that carries a Text keeps its content as it is; no title is
    // added. Its visibility is not touched either.
    if (auto* title = screen->content->Find("Title"); title && title->GetComponent<engine::Text>())
      title->GetComponent<engine::Text>()->text = Tr(titleKey);
    return *screen->content;
  }
  auto& object =
      UiBuilder::Panel(screens, "Screen" + UI::UIController::GameScreenName(type), kWidth, kHeight);
  auto& canvas = object.AddComponent<engine::Canvas>();
  auto& raycaster = object.AddComponent<engine::GraphicRaycaster>();
  auto& content = UiBuilder::Panel(object, "Content", kWidth, kHeight);
  UiBuilder::AddText(content, "Title", Tr(titleKey));
  auto& screen = object.AddComponent<UI::UIScreen>();
  screen.gameScreenType = type;
  screen.content = &content;
  // Only the content, the drawing and the tap handling are switched off. The screen object itself
  // stays active, so whoever shows the screen has to turn on these three parts.
  content.SetActive(false);
  canvas.SetEnabled(false);
  raycaster.SetEnabled(false);
  return content;
}

// A scroll view with one web text per settings key, each split into paragraph widgets.
void AddWebTexts(engine::GameObject& content,
                 std::initializer_list<std::pair<const char*, const char*>> texts) {
  auto& scroll = UiBuilder::Panel(content, "LegalScroll", kWidth, 1400);
  auto& scrollRect = scroll.AddComponent<engine::ScrollRect>();
  scrollRect.horizontal = false;
  auto& list = UiBuilder::Panel(scroll, "List", kWidth, 6000);
  scrollRect.content = list.GetComponent<engine::RectTransform>();
  // Documents stack in the order given. The list's height of 6000 fits two holders of 3000, which
  // is what the combined screen uses.
  for (const auto& [name, settingsKey] : texts) {
    auto& holder = UiBuilder::Panel(list, name, kWidth, 3000);
    auto& webText = holder.AddComponent<UILoadLocalizedWebText>();
    webText.url = platform::AppSettings::GetString(settingsKey);
    for (int i = 0; i < kParagraphWidgets; ++i) {
      auto& paragraph = UiBuilder::AddText(holder, "Paragraph" + std::to_string(i + 1), {}, true);
      // The width leaves 80 units of the 1080, so 1000 per paragraph; eight at 300 take 2400 of
      // the holder's 3000.
      paragraph.GetComponent<engine::RectTransform>()->SetSize(kWidth - 80, 300);
      paragraph.fontSize = 30;
      paragraph.GetGameObject().SetActive(false);  // shown once its paragraph has arrived
      // The order of this vector is the order of the widgets, Paragraph1 to Paragraph8, so keep
      // creation and registration together.
      webText.textParagraphs.push_back(&paragraph);
    }
  }
}

void BuildLegal(engine::GameObject& screens) {
  auto& content = ScreenContent(screens, GS::Legal, "Legal.Title");
  UiBuilder::AddText(content, "LegalIntro", Tr("Legal.Intro"));
  AddWebTexts(content, {{"PrivacyPolicyText", "legalTextUrl"}, {"TermsText", "termsTextUrl"}});
  auto& legal = content.AddComponent<UILegal>();
  legal.confirmButton = &UiBuilder::AddButton(content, "Confirm", Tr("Legal.Confirm"));
}

// Screen can be any component with acceptButton and declineButton pointers; the two instantiations
// differ only in that type, the screen type and the text keys.
template <typename Screen>
void BuildSingleDocument(engine::GameObject& screens, GS type, const char* titleKey,
                         const char* name, const char* settingsKey) {
  auto& content = ScreenContent(screens, type, titleKey);
  AddWebTexts(content, {{name, settingsKey}});
  auto& screen = content.AddComponent<Screen>();
  screen.acceptButton = &UiBuilder::AddButton(content, "Accept", Tr("Legal.Accept"));
  screen.declineButton = &UiBuilder::AddButton(content, "Decline", Tr("Legal.Decline"));
}

}  // namespace

void BuildLegalScreens(engine::Scene& scene) {
  engine::GameObject* screens = scene.Find("Canvas/Screens");
  // Without the main canvas's Screens object a separate root is made. It starts empty, so
  // ScreenContent then creates all three screens under it.
  if (!screens) {
    auto& canvas = scene.CreateGameObject("LegalCanvas");
    canvas.AddComponent<engine::RectTransform>().SetSize(kWidth, kHeight);
    screens = &UiBuilder::Panel(canvas, "Screens", kWidth, kHeight);
  }
  BuildLegal(*screens);
  BuildSingleDocument<UIPrivacyPolicy>(*screens, GS::PrivacyPolicy, "Legal.PrivacyPolicy.Title",
                                       "PrivacyPolicyText", "legalTextUrl");
  BuildSingleDocument<UIGeneralTermsAndConditions>(
      *screens, GS::GeneralTermsAndConditions, "Legal.Terms.Title", "TermsText", "termsTextUrl");
}

}  // namespace app
