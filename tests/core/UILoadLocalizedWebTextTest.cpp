// The legal web text: the language code taken from the region, one retry in English on an
// empty answer, the busy spinner around the load, and the split into paragraph widgets.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/UILoadLocalizedWebText.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "platform/Localization.h"
#include "tests/core/StartUpTestSupport.h"
#include "tests/platform/LoopbackServer.h"
#include "ui/UIWaitingSpinner.h"

namespace {

using com::ondrel::Velmora::UILoadLocalizedWebText;
using com::ondrel::Velmora::UI::UIWaitingSpinner;

std::string ReadDataFile(const std::string& relative) {
  std::ifstream in(std::string(VELMORA_DATA_DIR) + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class UILoadLocalizedWebTextTest : public startup_test::StartUpTestBase {
 protected:
  void SetUp() override {
    server_.Get(R"(/legal/privacy_([^/]*)\.txt)",
                [this](const httplib::Request& req, httplib::Response& res) {
                  std::lock_guard<std::mutex> lock(mutex_);
                  const auto it = texts_.find(req.matches[1].str());
                  if (it == texts_.end()) {
                    res.status = 404;
                    res.set_content("Not Found", "text/plain");
                    return;
                  }
                  res.set_content(it->second, "text/plain; charset=utf-8");
                });
    ASSERT_TRUE(server_.Start());
    SetText("en", "<b>Privacy</b>\nEnglish text.");

    auto& spinnerObject = SceneRef().CreateGameObject("Spinner");
    spinnerOverlay_ = &spinnerObject.CreateChild("Overlay");
    spinnerOverlay_->SetActive(false);
    spinnerObject.AddComponent<UIWaitingSpinner>().background = spinnerOverlay_;
  }

  void SetText(const std::string& code, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    texts_[code] = std::move(text);
  }

  // A text component with `widgets` paragraph widgets on an inactive object; Activate() starts it.
  UILoadLocalizedWebText& Build(int widgets) {
    object_ = &SceneRef().CreateGameObject("LegalText");
    object_->SetActive(false);
    auto& webText = object_->AddComponent<UILoadLocalizedWebText>();
    webText.url = server_.Url("/legal/privacy_[languageCode].txt");
    for (int i = 0; i < widgets; ++i) {
      auto& text = engine::UiBuilder::AddText(*object_, "Paragraph" + std::to_string(i), "", true);
      text.GetGameObject().SetActive(false);
      webText.textParagraphs.push_back(&text);
    }
    webText_ = &webText;
    return webText;
  }

  // Enables the component and answers its requests until its load is over.
  void LoadAll() {
    object_->SetActive(true);
    for (int i = 0; i < 100 && webText_->RunningRoutineCount() > 0; ++i) {
      ASSERT_TRUE(DrainTransfers());
      Eng().StepFrames(1);
    }
    ASSERT_EQ(webText_->RunningRoutineCount(), 0u);
  }

  std::vector<std::string> RequestedPaths() const {
    std::vector<std::string> paths;
    for (const auto& r : server_.Requests()) paths.push_back(r.path);
    return paths;
  }

  // The texts of the shown widgets, in order; hidden widgets as "-".
  std::vector<std::string> Widgets() const {
    std::vector<std::string> out;
    for (auto* t : webText_->textParagraphs)
      out.push_back(t->GetGameObject().ActiveSelf() ? t->text : "-");
    return out;
  }

  testing_support::LoopbackServer server_;
  std::mutex mutex_;
  std::map<std::string, std::string> texts_;
  engine::GameObject* spinnerOverlay_ = nullptr;
  engine::GameObject* object_ = nullptr;
  UILoadLocalizedWebText* webText_ = nullptr;
};

TEST_F(UILoadLocalizedWebTextTest, LanguageCodeIsTheRegionCodesFirstTwoLettersInLowerCase) {
  const struct {
    const char* region;
    const char* code;
  } cases[] = {{"DE", "de"}, {"de", "de"}, {"CHE", "ch"}, {"US", "us"}, {"X", "en"}, {"", "en"}};
  for (const auto& c : cases) {
    EXPECT_EQ(UILoadLocalizedWebText::LanguageCodeFromRegion(c.region), c.code) << c.region;
  }
}

TEST_F(UILoadLocalizedWebTextTest, RequestsTheTextOfTheRegionsLanguage) {
  SetText("de", "<b>Datenschutz</b>\nDeutscher Text.");
  platform::Localization::SetRegion("DE");
  Build(3);
  LoadAll();
  EXPECT_EQ(RequestedPaths(), std::vector<std::string>{"/legal/privacy_de.txt"});
  EXPECT_EQ(webText_->textContent, "<b>Datenschutz</b>\nDeutscher Text.");
  EXPECT_EQ(Widgets(), (std::vector<std::string>{"<b>Datenschutz</b>\nDeutscher Text.", "-", "-"}));
}

TEST_F(UILoadLocalizedWebTextTest, EmptyOrFailedAnswerIsRetriedExactlyOnceInEnglish) {
  SetText("de", "");  // an empty page for "de"; "us" has no page at all
  const struct {
    const char* region;
    const char* firstPath;
  } cases[] = {{"DE", "/legal/privacy_de.txt"}, {"US", "/legal/privacy_us.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.region);
    server_.ClearRequests();
    platform::Localization::SetRegion(c.region);
    Build(2);
    LoadAll();
    EXPECT_EQ(RequestedPaths(), (std::vector<std::string>{c.firstPath, "/legal/privacy_en.txt"}));
    EXPECT_EQ(Widgets(), (std::vector<std::string>{"<b>Privacy</b>\nEnglish text.", "-"}));
  }
}

TEST_F(UILoadLocalizedWebTextTest, EnglishIsRetriedEvenWhenEnglishWasAskedFirst) {
  SetText("en", "");
  platform::Localization::SetRegion("EN");
  Build(2);
  webText_->textParagraphs[0]->text = "before";
  webText_->textParagraphs[0]->GetGameObject().SetActive(true);
  LoadAll();
  // Two empty answers: one retry and no more, and the widgets keep what they showed.
  EXPECT_EQ(RequestedPaths(),
            (std::vector<std::string>{"/legal/privacy_en.txt", "/legal/privacy_en.txt"}));
  EXPECT_EQ(Widgets(), (std::vector<std::string>{"before", "-"}));
  EXPECT_FALSE(spinnerOverlay_->ActiveSelf());
}

TEST_F(UILoadLocalizedWebTextTest, SpinnerShowsWhileTheTextLoads) {
  platform::Localization::SetRegion("GB");
  Build(1);
  object_->SetActive(true);
  EXPECT_TRUE(spinnerOverlay_->ActiveSelf());
  for (int i = 0; i < 100 && webText_->RunningRoutineCount() > 0; ++i) {
    ASSERT_TRUE(DrainTransfers());
    Eng().StepFrames(1);
  }
  EXPECT_FALSE(spinnerOverlay_->ActiveSelf());
}

TEST_F(UILoadLocalizedWebTextTest, HidingTheScreenMidLoadTakesTheSpinnerDown) {
  platform::Localization::SetRegion("GB");
  Build(1);
  object_->SetActive(true);
  ASSERT_TRUE(spinnerOverlay_->ActiveSelf());
  object_->SetActive(false);
  EXPECT_FALSE(spinnerOverlay_->ActiveSelf());
  ASSERT_TRUE(DrainTransfers());
  Eng().StepFrames(2);
  EXPECT_EQ(Widgets(), std::vector<std::string>{"-"});
}

TEST_F(UILoadLocalizedWebTextTest, FillParagraphsSplitsAtTheDelimiterAndHidesNothingOfTheText) {
  const struct {
    const char* name;
    int widgets;
    std::string text;
    std::vector<std::string> expected;
  } cases[] = {
      {"two paragraphs, three widgets", 3, "<b>A</b>a<b>B</b>b", {"<b>A</b>a", "<b>B</b>b", "-"}},
      {"no delimiter", 3, "plain text", {"plain text", "-", "-"}},
      {"text before the first delimiter joins the first paragraph",
       2,
       "Intro\n<b>A</b>a<b>B</b>b",
       {"Intro\n<b>A</b>a", "<b>B</b>b"}},
      {"paragraphs beyond the last widget join it",
       2,
       "<b>A</b>a<b>B</b>b<b>C</b>c",
       {"<b>A</b>a", "<b>B</b>b<b>C</b>c"}},
      {"one widget takes everything", 1, "x<b>A</b>a<b>B</b>b", {"x<b>A</b>a<b>B</b>b"}},
      {"delimiter at the very end", 2, "<b>A</b>a<b>", {"<b>A</b>a", "<b>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.widgets);
    webText_->FillParagraphs(c.text);
    EXPECT_EQ(Widgets(), c.expected);
    std::string joined;
    for (const auto& w : Widgets())
      if (w != "-") joined += w;
    EXPECT_EQ(joined, c.text);
  }
}

TEST_F(UILoadLocalizedWebTextTest, ANewFillHidesWidgetsTheOldOneShowed) {
  Build(3);
  webText_->FillParagraphs("<b>A</b>a<b>B</b>b<b>C</b>c");
  webText_->FillParagraphs("<b>A</b>only");
  EXPECT_EQ(Widgets(), (std::vector<std::string>{"<b>A</b>only", "-", "-"}));
}

TEST_F(UILoadLocalizedWebTextTest, ServedLegalTextsFillOneWidgetPerHeadedParagraph) {
  for (const char* code : {"en", "de"}) {
    SCOPED_TRACE(code);
    const std::string text = ReadDataFile(std::string("legal/privacy_") + code + ".txt");
    ASSERT_FALSE(text.empty());
    SetText(code, text);
    platform::Localization::SetRegion(code);
    Build(8);
    LoadAll();
    const auto widgets = Widgets();
    std::string joined;
    size_t shown = 0;
    for (const auto& w : widgets) {
      if (w == "-") continue;
      ++shown;
      EXPECT_EQ(w.rfind("<b>", 0), 0u) << w;
      joined += w;
    }
    EXPECT_EQ(shown, 6u);
    EXPECT_EQ(joined, text);
  }
}

}  // namespace
