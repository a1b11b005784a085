// The full-screen view's drawing as the terminal shows it: after a change of some screen lines,
// drawn by writing only their changed cells, what curses holds for the terminal is what a
// drawing from scratch of the same view shows, with lines in and out of sight, wide
// characters, lines that grow and shrink, and a dialog's box drawn over the screen.
#include <gtest/gtest.h>
#include <ncurses.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/TerminalFrontEnd.h"
#include "engine/Application.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "tests/support/TestApp.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UIScreen.h"

namespace {

using engine::UiBuilder;
namespace UI = com::ondrel::Velmora::UI;

class FullScreenDrawingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    engine::GameObject& canvas = SceneRef().CreateGameObject("Canvas");
    engine::GameObject& screen = UiBuilder::Panel(canvas, "Screen");
    engine::GameObject& content = UiBuilder::Panel(screen, "Content");
    UiBuilder::AddText(content, "Title", "Home");
    screen.AddComponent<UI::UIScreen>().content = &content;
    // More lines than the screen's rows hold: the last ones are out of sight.
    for (int i = 0; i < 20; ++i)
      lines_.push_back(&UiBuilder::AddText(content, "Line" + std::to_string(i),
                                           "Line " + std::to_string(i) + " of the home screen"));
    lines_[1]->text = "Über den Wolken 10:00 übrig";
    UiBuilder::AddButton(content, "Play", "Play a quiz");

    engine::GameObject& dialogObject = UiBuilder::Panel(canvas, "Dialog");
    dialogPanel_ = &UiBuilder::Panel(dialogObject, "Panel");
    auto& dialog = dialogObject.AddComponent<UI::UIFeedbackScreen>();
    dialog.contentPanel = dialogPanel_;
    dialog.titleText = &UiBuilder::AddText(*dialogPanel_, "Title", "Daily tasks");
    UiBuilder::AddText(*dialogPanel_, "Body", "Play two quizzes");
    UiBuilder::AddButton(*dialogPanel_, "Ok", "OK");
    dialogPanel_->SetActive(false);

    // The terminal is a file of the test's own, of a known size.
    setenv("TERM", "xterm", 1);
    setenv("LINES", "16", 1);
    setenv("COLUMNS", "50", 1);
    std::fflush(stdout);
    out_ = std::filesystem::temp_directory_path() /
           ("velmora-full-screen-" + std::to_string(getpid()) + ".out");
    savedStdout_ = dup(1);
    FILE* file = std::fopen(out_.c_str(), "w");
    ASSERT_NE(file, nullptr);
    dup2(fileno(file), 1);
    std::fclose(file);
    app::StartFrontEnd(true);
    ASSERT_TRUE(app::FrontEndIsFullScreen());
    Draw();
  }

  void TearDown() override { CloseTerminal(); }

  // Ends the view and gives the test its output back, so what it reports can be read.
  void CloseTerminal() {
    if (savedStdout_ < 0) return;
    app::StopFrontEnd();
    std::fflush(stdout);
    dup2(savedStdout_, 1);
    close(savedStdout_);
    savedStdout_ = -1;
    std::error_code ec;
    std::filesystem::remove(out_, ec);
    unsetenv("LINES");
    unsetenv("COLUMNS");
  }

  void Draw() {
    Eng().StepFrames(1);
    app::DrawFrontEnd(Eng());
  }

  // What curses holds as the terminal's cells, row by row, a bold cell's character followed by
  // a '*'.
  static std::vector<std::wstring> Shown() {
    std::vector<std::wstring> rows;
    for (int r = 0; r < LINES; ++r) {
      std::wstring row;
      for (int c = 0; c < COLS; ++c) {
        cchar_t cell;
        wchar_t text[CCHARW_MAX + 1] = {};
        attr_t attrs = 0;
        short pair = 0;
        if (mvwin_wch(curscr, r, c, &cell) == OK &&
            getcchar(&cell, text, &attrs, &pair, nullptr) == OK)
          row += text[0] ? std::wstring(1, text[0]) : L" ";
        if (attrs & A_BOLD) row += L'*';
      }
      rows.push_back(row);
    }
    return rows;
  }

  // The same view drawn from scratch.
  std::vector<std::wstring> DrawnAfresh() {
    app::HandleFrontEndLine(Eng(), "redraw");
    Draw();
    return Shown();
  }

  std::vector<engine::Text*> lines_;
  engine::GameObject* dialogPanel_ = nullptr;
  std::filesystem::path out_;
  int savedStdout_ = -1;
};

std::string Narrow(const std::wstring& w) {
  std::string out;
  for (wchar_t c : w) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

TEST_F(FullScreenDrawingTest, ChangedLinesDrawnInPlaceShowWhatADrawingFromScratchShows) {
  struct Change {
    const char* name;
    std::function<void()> apply;
    const char* shows;  // a text the terminal shows after it, or nullptr
  };
  const Change changes[] = {
      {"a countdown ticks", [&] { lines_[0]->text = "Line 0 of the home scream"; }, "scream"},
      {"a wide-character line's digits", [&] { lines_[1]->text = "Über den Wolken 9:59 übrig"; },
       "9:59 ?brig"},
      {"a line grows", [&] { lines_[2]->text = "Line 2 of the home screen, longer"; }, "longer"},
      {"a line shrinks", [&] { lines_[2]->text = "Line 2"; }, nullptr},
      {"two lines at once",
       [&] {
         lines_[3]->text = "Line 3 changed";
         lines_[4]->text = "Line 4 changed too";
       },
       "Line 4 changed too"},
      {"a line out of sight",
       [&] {
         lines_[12]->text = "Line 12, just below";
         lines_[19]->text = "Line 19, far below";
       },
       nullptr},
      {"a line at the last row in sight", [&] { lines_[11]->text = "Line 11 at the edge"; },
       "edge"},
      {"a line that wraps",
       [&] { lines_[5]->text = "Line 5 grows so long that the row no longer holds it at all"; },
       "no longer"},
      {"a dialog opens", [&] { dialogPanel_->SetActive(true); }, "Daily tasks"},
      {"a line under the dialog's box", [&] { lines_[3]->text = "Line 3 CHANGED"; }, nullptr},
      {"a line below the dialog's box", [&] { lines_[6]->text = "Line 6 OF THE HOME SCREEN"; },
       "OF THE HOME SCREEN"},
  };
  struct Seen {
    std::vector<std::wstring> drawn, afresh;
  };
  std::vector<Seen> seen;
  for (const Change& c : changes) {
    c.apply();
    Draw();
    Seen s{Shown(), {}};
    s.afresh = DrawnAfresh();
    seen.push_back(std::move(s));
  }
  CloseTerminal();
  for (size_t i = 0; i < seen.size(); ++i) {
    const Change& c = changes[i];
    const Seen& s = seen[i];
    ASSERT_EQ(s.drawn.size(), s.afresh.size()) << c.name;
    std::string screen;
    for (size_t r = 0; r < s.drawn.size(); ++r) {
      EXPECT_EQ(Narrow(s.drawn[r]), Narrow(s.afresh[r])) << c.name << ", row " << r;
      EXPECT_TRUE(s.drawn[r] == s.afresh[r]) << c.name << ", row " << r;
      screen += Narrow(s.drawn[r]) + "\n";
    }
    if (c.shows) {
      std::string plain = screen;
      plain.erase(std::remove(plain.begin(), plain.end(), '*'), plain.end());
      EXPECT_NE(plain.find(c.shows), std::string::npos) << c.name << "\n" << screen;
    }
  }
}

}  // namespace
