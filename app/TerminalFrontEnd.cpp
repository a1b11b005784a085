#include "app/TerminalFrontEnd.h"

#include <ncurses.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/EscapedText.h"
#include "app/PushCommand.h"
#include "app/QuizScreens.h"
#include "app/VideoCommands.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "engine/Statics.h"
#include "engine/Toggle.h"
#include "platform/Localization.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace app {
namespace {

using com::ondrel::Velmora::UI::FeedbackScreenType;
using com::ondrel::Velmora::UI::FeedbackScreenTypeName;
using com::ondrel::Velmora::UI::UIController;
using com::ondrel::Velmora::UI::UIFeedbackController;
using com::ondrel::Velmora::UI::UIFeedbackScreen;

FrontEndModel model;
std::string lastPrinted;  // line mode: the drawing printed last
std::string lastMasked;   // line mode: the same with its running countdowns masked
bool fullScreen = false;
std::vector<std::string> notices;  // full screen: the last answers to commands
// The notices shown when the engine last ended, printed once the window is gone.
std::vector<std::string> partingNotices;
std::string typed;           // full screen: the input line being typed
bool forceDraw = false;      // a notice or `redraw` asks for a drawing
uint64_t drawnRevision = 0;  // the model's view revision drawn last

void ForgetDrawing();

const bool kFrontEndReset = engine::Statics::Register([] {
  ForgetDrawing();
  model.Reset();
  drawnRevision = 0;
  lastPrinted.clear();
  lastMasked.clear();
  partingNotices = std::move(notices);
  notices.clear();
  typed.clear();
  forceDraw = false;
});

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Every screen, tab and dialog name the commands take.
std::vector<std::string> ScreenNames() {
  std::vector<std::string> out;
  for (int i = 1; i <= 15; ++i)
    out.push_back(UIController::GameScreenName(static_cast<UIController::GameScreen>(i)));
  return out;
}
std::vector<std::string> TabNames() {
  std::vector<std::string> out;
  for (int i = 1; i <= 5; ++i)
    out.push_back(UIController::GameScreenTabName(static_cast<UIController::GameScreenTab>(i)));
  return out;
}
std::vector<std::string> DialogNames() {
  std::vector<std::string> out;
  for (int i = 1; i < 256; ++i) {
    const auto type = static_cast<FeedbackScreenType>(i);
    const std::string name = FeedbackScreenTypeName(type);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) continue;
    if (UIFeedbackController::Instance &&
        !UIFeedbackController::Instance->GetFeedbackScreenData(type))
      continue;
    out.push_back(name);
  }
  return out;
}
// The name as the list spells it, matched without regard to case; empty when none matches.
std::string Match(const std::vector<std::string>& names, const std::string& typedName) {
  for (const auto& n : names)
    if (Lower(n) == Lower(typedName)) return n;
  return {};
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

void Say(const std::string& text) {
  FrontEndSay(text);
}

// ---- full-screen view --------------------------------------------------------------------

// A row of the laid-out view.
struct Row {
  std::string text;
  bool button;
};

// The number of character cells a UTF-8 text takes (one per code point, enough for the tables).
size_t Cells(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Splits a text at its line breaks and wraps it at word boundaries to the width.
void Wrap(const std::string& text, size_t width, bool button, std::vector<Row>& out) {
  if (text.find('\n') == std::string::npos && Cells(text) <= width) {
    if (!text.empty()) out.push_back({text, button});
    return;
  }
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    if (Cells(line) <= width) {
      out.push_back({line, button});
      continue;
    }
    std::string row;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      if (!row.empty() && Cells(row) + 1 + Cells(word) > width) {
        out.push_back({row, button});
        row = button ? "    " : "";
      }
      row += (row.empty() || row == "    " ? "" : " ") + word;
    }
    if (!row.empty()) out.push_back({row, button});
  }
}

// How far each part of the view is scrolled, in rows.
struct Scroll {
  int screen = 0;
  int dialog = 0;
  int notices = 0;
};
Scroll scroll;
std::string scrolledTitle;  // the screen the screen's scroll belongs to
size_t scrolledDialogs = 0;
// The part the arrow keys move: the notices while they do not fit, else the topmost dialog, else
// the screen. Set by the last drawing with the sizes it found.
int* scrollTarget = &scroll.screen;

// A line as laid out at a width, kept while the line reads the same: a change of one line lays
// out that line alone.
struct LaidOutLine {
  ViewLine line;
  size_t width = 0;
  std::vector<Row> rows;
};
// The lines of one part of the view as last laid out, and its row that tells of rows scrolled
// out of sight.
struct LayoutCache {
  std::vector<LaidOutLine> lines;
  Row more;
};

// One line's rows at a width, escaped for the terminal.
void LayOutLine(const ViewLine& l, size_t width, std::vector<Row>& rows) {
  rows.clear();
  Wrap(l.number > 0 ? "[" + std::to_string(l.number) + "] " + l.text : "    " + l.text, width,
       l.number > 0, rows);
  for (Row& r : rows) r.text = EscapeControlCharacters(r.text);
}

// Rows for a list of lines (pointing into the cache). When they do not fit, the rows from the
// scroll position show and the last row says how to see the others; the position is kept within
// the rows.
std::vector<const Row*> Layout(const std::vector<ViewLine>& lines, size_t width, size_t height,
                               int& offset, LayoutCache& cache) {
  std::vector<const Row*> rows;
  if (cache.lines.size() > lines.size()) cache.lines.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const ViewLine& l = lines[i];
    if (i == cache.lines.size()) cache.lines.emplace_back();
    LaidOutLine& laid = cache.lines[i];
    if (laid.width != width || laid.line != l) {
      laid.line = l;
      laid.width = width;
      LayOutLine(l, width, laid.rows);
    }
    for (const Row& r : laid.rows) rows.push_back(&r);
  }
  if (rows.size() <= height) {
    offset = 0;
    return rows;
  }
  if (height == 0) return {};
  const size_t shown = height - 1;
  offset = std::clamp(offset, 0, static_cast<int>(rows.size() - shown));
  const size_t from = static_cast<size_t>(offset);
  cache.more = {"    … " + std::to_string(from + 1) + "–" + std::to_string(from + shown) + " / " +
                    std::to_string(rows.size()) + "  (↑ ↓ PgUp PgDn)",
                false};
  std::vector<const Row*> kept(rows.begin() + static_cast<long>(from),
                               rows.begin() + static_cast<long>(from + shown));
  kept.push_back(&cache.more);
  return kept;
}

// What a drawing puts on one terminal row, in order: texts, blanks and the pieces of a box.
struct Piece {
  enum class Kind : uint8_t { Text, Blank, BoxTop, BoxSide, BoxBottom };
  Kind kind;
  int col;
  int width;  // blanks and boxes
  int attr;   // 0, A_BOLD or A_REVERSE
  std::string text;
  bool operator==(const Piece&) const = default;
};
using TerminalRow = std::vector<Piece>;
std::vector<TerminalRow> onScreen;       // what the terminal shows, row by row
LayoutCache screenLayout;                // the screen's lines as last laid out
std::vector<LayoutCache> dialogLayouts;  // each open dialog's

// The one place texts reach the terminal: each goes through the control escape.
void Put(std::vector<TerminalRow>& frame, int row, int col, const std::string& text, int attr = 0) {
  if (row < 0 || row >= static_cast<int>(frame.size())) return;
  frame[static_cast<size_t>(row)].push_back(
      Piece{Piece::Kind::Text, col, 0, attr, EscapeControlCharacters(text)});
}
void PutShape(std::vector<TerminalRow>& frame, int row, Piece::Kind kind, int col, int width,
              int attr = 0) {
  if (row < 0 || row >= static_cast<int>(frame.size())) return;
  frame[static_cast<size_t>(row)].push_back(Piece{kind, col, width, attr, {}});
}

// Rows laid out by Layout, whose texts are escaped already.
void PutRows(std::vector<TerminalRow>& frame, int& row, int left,
             const std::vector<const Row*>& rows) {
  for (const Row* laid : rows) {
    const Row& r = *laid;
    if (row >= 0 && row < static_cast<int>(frame.size()))
      frame[static_cast<size_t>(row)].push_back(
          Piece{Piece::Kind::Text, left, 0, r.button ? static_cast<int>(A_BOLD) : 0, r.text});
    ++row;
  }
}

void WriteRow(int row, const TerminalRow& pieces) {
  move(row, 0);
  clrtoeol();
  for (const Piece& p : pieces) {
    if (p.attr) attron(p.attr);
    switch (p.kind) {
      case Piece::Kind::Text:
        mvaddnstr(row, p.col, p.text.c_str(), -1);
        break;
      case Piece::Kind::Blank:
        mvhline(row, p.col, ' ', p.width);
        break;
      case Piece::Kind::BoxTop:
      case Piece::Kind::BoxBottom: {
        const bool top = p.kind == Piece::Kind::BoxTop;
        mvaddch(row, p.col, top ? ACS_ULCORNER : ACS_LLCORNER);
        mvhline(row, p.col + 1, ACS_HLINE, p.width - 2);
        mvaddch(row, p.col + p.width - 1, top ? ACS_URCORNER : ACS_LRCORNER);
        break;
      }
      case Piece::Kind::BoxSide:
        mvaddch(row, p.col, ACS_VLINE);
        mvaddch(row, p.col + p.width - 1, ACS_VLINE);
        break;
    }
    if (p.attr) attroff(p.attr);
  }
}

// What the last whole drawing showed apart from the screen's lines, when it had no notice and
// no banner, and where it put those lines: a later change of some screen lines that keeps
// their number of rows writes the changed cells of the rows in sight alone.
struct LastDrawing {
  bool valid = false;
  int lines = 0;
  int cols = 0;
  std::string title;
  std::string balances;
  std::string busy;
  std::vector<std::string> dialogTitles;
  Scroll scroll;
  std::vector<int> firstRow;  // by screen line, counted from the screen's first row
  int offset = 0;             // the first screen row in sight
  int shown = 0;              // how many screen rows are in sight
};
LastDrawing last;

// Writes a row's text over the one the row shows, from its first changed cell to its last; a
// shorter text clears the rest of the row. The row holds that text alone.
void WriteChangedCells(int row, int col, int attr, const std::string& was, const std::string& now) {
  const auto continuation = [](const std::string& s, size_t i) {
    return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
  };
  size_t from = 0;
  while (from < was.size() && from < now.size() && was[from] == now[from]) ++from;
  while (from > 0 && (continuation(now, from) || continuation(was, from))) --from;
  if (from == was.size() && from == now.size()) return;
  // The tail both share stays where it is when the parts before it take as many cells.
  size_t end = now.size();
  size_t same = 0;
  while (same < now.size() - from && same < was.size() - from &&
         was[was.size() - 1 - same] == now[now.size() - 1 - same])
    ++same;
  while (same > 0 && (continuation(now, now.size() - same) || continuation(was, was.size() - same)))
    --same;
  if (same > 0 && Cells(now.substr(from, now.size() - same - from)) ==
                      Cells(was.substr(from, was.size() - same - from)))
    end = now.size() - same;
  if (attr) attron(attr);
  if (end > from)
    mvaddnstr(row, col + static_cast<int>(Cells(now.substr(0, from))), now.c_str() + from,
              static_cast<int>(end - from));
  if (attr) attroff(attr);
  if (const size_t cells = Cells(now); cells < Cells(was)) {
    move(row, col + static_cast<int>(cells));
    clrtoeol();
  }
}

void WriteRow(int row, const TerminalRow& pieces);

// Draws a change of screen lines alone, each keeping its number of rows, over the last whole
// drawing: only the changed cells of the rows in sight are written. False when the view needs
// the whole drawing.
bool DrawChangedLines(const FrontEndView& v) {
  if (!last.valid || last.lines != LINES || last.cols != COLS ||
      onScreen.size() != static_cast<size_t>(LINES) || !notices.empty() || !v.banner.empty() ||
      v.title != last.title || v.balances != last.balances || v.busy != last.busy ||
      scroll.screen != last.scroll.screen || scroll.dialog != last.scroll.dialog ||
      scroll.notices != last.scroll.notices || v.screen.size() != screenLayout.lines.size() ||
      v.dialogs.size() != last.dialogTitles.size() || v.dialogs.size() != dialogLayouts.size())
    return false;
  for (size_t i = 0; i < v.dialogs.size(); ++i) {
    const ViewDialog& d = v.dialogs[i];
    const LayoutCache& laid = dialogLayouts[i];
    if (d.title != last.dialogTitles[i] || d.lines.size() != laid.lines.size()) return false;
    for (size_t l = 0; l < d.lines.size(); ++l)
      if (d.lines[l] != laid.lines[l].line) return false;
  }
  const size_t width = static_cast<size_t>(std::max(10, COLS - 2));
  struct Relaid {
    size_t line;
    std::vector<Row> rows;
  };
  static std::vector<Relaid> relaid;  // kept between drawings so their storage is reused
  size_t count = 0;
  for (size_t i = 0; i < v.screen.size(); ++i) {
    const LaidOutLine& laid = screenLayout.lines[i];
    if (laid.line == v.screen[i]) continue;
    if (count == relaid.size()) relaid.emplace_back();
    Relaid& r = relaid[count++];
    r.line = i;
    LayOutLine(v.screen[i], width, r.rows);
    if (r.rows.size() != laid.rows.size() || (v.screen[i].number > 0) != (laid.line.number > 0))
      return false;
  }
  for (size_t c = 0; c < count; ++c) {
    Relaid& r = relaid[c];
    LaidOutLine& laid = screenLayout.lines[r.line];
    const int attr = v.screen[r.line].number > 0 ? static_cast<int>(A_BOLD) : 0;
    for (size_t k = 0; k < r.rows.size(); ++k) {
      const int screenRow = last.firstRow[r.line] + static_cast<int>(k);
      if (screenRow < last.offset || screenRow >= last.offset + last.shown) continue;
      const int row = 2 + screenRow - last.offset;
      TerminalRow& pieces = onScreen[static_cast<size_t>(row)];
      // The screen's text comes first on its row; a dialog's box drawn over it is drawn again.
      if (pieces.size() == 1) {
        WriteChangedCells(row, pieces.front().col, attr, pieces.front().text, r.rows[k].text);
        pieces.front().text = r.rows[k].text;
      } else {
        pieces.front().text = r.rows[k].text;
        WriteRow(row, pieces);
      }
    }
    laid.line = v.screen[r.line];
    std::swap(laid.rows, r.rows);
  }
  move(LINES - 1, static_cast<int>(2 + Cells(typed)));
  refresh();
  return true;
}

void ForgetDrawing() {
  last = LastDrawing{};
  onScreen.clear();
  screenLayout = LayoutCache{};
  dialogLayouts.clear();
  scroll = Scroll{};
  scrolledTitle.clear();
  scrolledDialogs = 0;
  scrollTarget = &scroll.screen;
}

// Lays the view out row by row and writes only the rows that differ from what the terminal
// shows.
void DrawFullScreen(const FrontEndView& v) {
  if (DrawChangedLines(v)) return;
  // The rows of this drawing; kept between drawings so their storage is reused.
  static std::vector<TerminalRow> frame;
  frame.resize(static_cast<size_t>(std::max(0, LINES)));
  for (TerminalRow& r : frame) r.clear();
  const int inputRow = LINES - 1;
  const int width = std::max(10, COLS - 2);
  if (v.title != scrolledTitle) {
    scrolledTitle = v.title;
    scroll.screen = 0;
  }
  if (v.dialogs.size() != scrolledDialogs) {
    scrolledDialogs = v.dialogs.size();
    scroll.dialog = 0;
  }
  std::vector<Row> noticeLines;
  for (const std::string& notice : notices)
    Wrap(notice, static_cast<size_t>(width), false, noticeLines);
  const size_t noticeRoom = static_cast<size_t>(std::max(1, LINES / 2));
  int noticeRows = static_cast<int>(std::min(noticeLines.size(), noticeRoom));
  if (noticeLines.size() > noticeRoom) {
    // The answer is longer than its rows: it shows from its first line and scrolls.
    const size_t rowsShown = noticeRoom - 1;
    const size_t total = noticeLines.size();
    scroll.notices = std::clamp(scroll.notices, 0, static_cast<int>(total - rowsShown));
    std::vector<Row> kept(noticeLines.begin() + scroll.notices,
                          noticeLines.begin() + scroll.notices + static_cast<long>(rowsShown));
    kept.push_back({"… " + std::to_string(scroll.notices + 1) + "–" +
                        std::to_string(scroll.notices + static_cast<int>(rowsShown)) + " / " +
                        std::to_string(total) + "  (↑ ↓ PgUp PgDn)",
                    false});
    noticeLines = std::move(kept);
    noticeRows = static_cast<int>(noticeLines.size());
    scrollTarget = &scroll.notices;
  } else {
    scroll.notices = 0;
    scrollTarget = v.dialogs.empty() ? &scroll.screen : &scroll.dialog;
  }
  const int maxRow = inputRow - noticeRows;
  // The top bar: title on the left, balances on the right.
  PutShape(frame, 0, Piece::Kind::Blank, 0, COLS, A_REVERSE);
  Put(frame, 0, 1, v.title, A_REVERSE);
  if (!v.balances.empty() && static_cast<int>(Cells(v.balances) + Cells(v.title)) + 4 < COLS)
    Put(frame, 0, COLS - static_cast<int>(Cells(v.balances)) - 1, v.balances, A_REVERSE);
  int row = 2;
  // The screen's lines, and below them the banner's when it shows (copied only then).
  std::vector<ViewLine> withBanner;
  if (!v.banner.empty()) {
    withBanner = v.screen;
    withBanner.push_back({"", 0});
    withBanner.push_back(
        {"** " + platform::Localization::GetTranslation("Terminal.Banner") + " **", 0});
    withBanner.insert(withBanner.end(), v.banner.begin(), v.banner.end());
  }
  const std::vector<ViewLine>& lines = v.banner.empty() ? v.screen : withBanner;
  const std::vector<const Row*> screenRows =
      Layout(lines, static_cast<size_t>(width), static_cast<size_t>(std::max(0, maxRow - row)),
             scroll.screen, screenLayout);
  PutRows(frame, row, 1, screenRows);
  // Each open dialog as a box over the screen, the topmost last; the topmost scrolls.
  dialogLayouts.resize(v.dialogs.size());
  for (size_t i = 0; i < v.dialogs.size(); ++i) {
    const ViewDialog& d = v.dialogs[i];
    const int top = std::max(2, LINES / 8);
    const int left = std::max(2, COLS / 10);
    const int boxWidth = COLS - 2 * left;
    if (boxWidth < 12 || maxRow - top < 4) continue;
    int ignored = 0;
    const std::vector<const Row*> rows =
        Layout(d.lines, static_cast<size_t>(boxWidth - 4), static_cast<size_t>(maxRow - top - 3),
               i + 1 == v.dialogs.size() ? scroll.dialog : ignored, dialogLayouts[i]);
    const int height = static_cast<int>(rows.size()) + 3;
    for (int r = top; r < top + height; ++r) {
      PutShape(frame, r, Piece::Kind::Blank, left, boxWidth);
      PutShape(frame, r,
               r == top                ? Piece::Kind::BoxTop
               : r == top + height - 1 ? Piece::Kind::BoxBottom
                                       : Piece::Kind::BoxSide,
               left, boxWidth);
    }
    Put(frame, top, left + 2, " " + d.title + " ", A_BOLD);
    int r = top + 2;
    PutRows(frame, r, left + 2, rows);
  }
  // Where the screen's lines went, for a later change of some of them.
  last.valid = notices.empty() && v.banner.empty();
  if (last.valid) {
    last.firstRow.clear();
    int first = 0;
    for (const LaidOutLine& laid : screenLayout.lines) {
      last.firstRow.push_back(first);
      first += static_cast<int>(laid.rows.size());
    }
    const bool allInSight = static_cast<size_t>(first) == screenRows.size();
    last.offset = scroll.screen;
    last.shown = allInSight ? first : std::max(0, static_cast<int>(screenRows.size()) - 1);
    last.lines = LINES;
    last.cols = COLS;
    last.title = v.title;
    last.balances = v.balances;
    last.busy = v.busy;
    last.dialogTitles.clear();
    for (const ViewDialog& d : v.dialogs) last.dialogTitles.push_back(d.title);
    last.scroll = scroll;
  }
  if (!v.busy.empty()) {
    const std::string busy = " " + v.busy + " ";
    Put(frame, LINES / 2, std::max(0, (COLS - static_cast<int>(Cells(busy))) / 2), busy, A_REVERSE);
  }
  int n = inputRow - noticeRows;
  for (size_t i = noticeLines.size() - static_cast<size_t>(noticeRows); i < noticeLines.size(); ++i)
    Put(frame, n++, 1, noticeLines[i].text);
  Put(frame, inputRow, 0, "> " + typed);
  if (onScreen.size() != frame.size())
    onScreen.assign(frame.size(), TerminalRow{Piece{Piece::Kind::Blank, -1, 0, 0, {}}});
  for (size_t r = 0; r < frame.size(); ++r) {
    if (frame[r] == onScreen[r]) continue;
    const TerminalRow& was = onScreen[r];
    const TerminalRow& now = frame[r];
    // A row of one text before and after, in the same place and look: its changed cells.
    if (was.size() == 1 && now.size() == 1 && was[0].kind == Piece::Kind::Text &&
        now[0].kind == Piece::Kind::Text && was[0].col == now[0].col && was[0].attr == now[0].attr)
      WriteChangedCells(static_cast<int>(r), now[0].col, now[0].attr, was[0].text, now[0].text);
    else
      WriteRow(static_cast<int>(r), frame[r]);
    std::swap(onScreen[r], frame[r]);
  }
  move(inputRow, static_cast<int>(2 + Cells(typed)));
  refresh();  // curses sends only the cells that changed
}

// ---- commands --------------------------------------------------------------------------

struct Command {
  const char* word;
  const char* help;
  void (*run)(engine::Engine& engine, std::istringstream& args);
  bool refusedWhilePaused;
};

void Help(engine::Engine&, std::istringstream&);

void Redraw(engine::Engine&, std::istringstream&) {
  lastPrinted.clear();
  lastMasked.clear();
  forceDraw = true;
  onScreen.clear();
  if (fullScreen) clearok(stdscr, TRUE);
}

// The close button (or the tap beside the panel) of the dialog shown now; `dialogOpen` tells
// whether a dialog shows at all, with or without one.
engine::Button* BackTarget(const engine::Scene& scene, bool& dialogOpen) {
  engine::Button* found = nullptr;
  dialogOpen = false;
  for (size_t r = 0; r < scene.RootCount(); ++r) {
    for (auto* view : scene.Root(r)->GetComponentsInChildren<UIFeedbackScreen>()) {
      if (!view->contentPanel || !view->contentPanel->ActiveInHierarchy()) continue;
      dialogOpen = true;
      if (view->closeButton) {
        if (auto* b = view->closeButton->GetComponent<engine::Button>(); b && b->IsTappable()) {
          found = b;
          continue;
        }
      }
      if (view->backgroundCloseButton && view->backgroundCloseButton->IsTappable())
        found = view->backgroundCloseButton;
    }
  }
  if (!found) found = QuizScreenBackButton(scene);
  return found;  // the topmost open dialog's
}

void Back(engine::Engine& engine, std::istringstream&) {
  engine::Scene* scene = engine.ActiveScene();
  bool dialogOpen = false;
  engine::Button* b = scene ? BackTarget(*scene, dialogOpen) : nullptr;
  if (b) {
    b->Tap();
  } else if (dialogOpen) {
    // A dialog without a close button asks for one of its own buttons.
    Say("(this dialog has no close button: tap one of its buttons)");
  } else {
    Say("(nothing to close)");
  }
}

void Screen(engine::Engine&, std::istringstream& in) {
  std::string name, tabName;
  in >> name >> tabName;
  const std::string screenName = Match(ScreenNames(), name);
  const std::string tab = tabName.empty() ? std::string() : Match(TabNames(), tabName);
  auto screen = UIController::GameScreenFromName(screenName);
  if (!screen || (!tabName.empty() && tab.empty())) {
    Say("(no screen '" + name + "'" + (tabName.empty() ? "" : " with tab '" + tabName + "'") +
        ": type help)");
    return;
  }
  // A dialog the screen before left open closes with it.
  if (auto* dialogs = UIFeedbackController::Instance; dialogs && dialogs->IsAnyFeedbackPanelOpen())
    dialogs->CloseFeedbackScreenRemotely(dialogs->CurrentFeedbackScreenType());
  UIController::OpenScreen(
      *screen,
      tab.empty() ? UIController::GameScreenTab::None : *UIController::GameScreenTabFromName(tab),
      {});
}

void Dialog(engine::Engine&, std::istringstream& in) {
  std::string name;
  in >> name;
  auto type = com::ondrel::Velmora::UI::FeedbackScreenTypeFromName(Match(DialogNames(), name));
  if (!type || !UIFeedbackController::Instance ||
      !UIFeedbackController::Instance->GetFeedbackScreenData(*type)) {
    Say("(no dialog '" + name + "')");
    return;
  }
  UIFeedbackController::Instance->OpenFeedbackScreen(*type);
}

// The rest of the line after the command's word, for the commands that read it themselves.
std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  return rest;
}

void PartnerVideo(engine::Engine&, std::istringstream& in) {
  HandleVideoCommand("video" + Rest(in));
}

void Push(engine::Engine&, std::istringstream& in) {
  HandlePushCommand("push" + Rest(in));
}

// Extend here: each command is one row.
const Command kCommands[] = {
    {"help", "lists the commands and the names screen and dialog take", Help, false},
    {"back", "closes the dialog shown", Back, true},
    {"screen", "<Name> [Tab] opens a screen", Screen, true},
    {"dialog", "<Type> opens a dialog", Dialog, true},
    {"redraw", "draws everything again", Redraw, false},
    {"video", "finish | abort ends the partner video on screen", PartnerVideo, true},
    {"push", "gift <id> | screen <Link> | {json} opens a push notification", Push, true},
};

void Help(engine::Engine&, std::istringstream&) {
  Say("Commands: a number taps that button; \"<number> <text>\" types into that field;");
  Say("  any other line goes into the text field shown when there is just one");
  for (const Command& c : kCommands) Say(std::string("  ") + c.word + " " + c.help);
  Say("  pause, resume, quit (the end of input quits too)");
  Say("  screens: " + Joined(ScreenNames()));
  Say("  tabs: " + Joined(TabNames()));
  Say("  dialogs: " + Joined(DialogNames()));
  Say("  names are matched without regard to case");
}

void TapNumber(engine::Engine& engine, long number, std::istringstream& in) {
  engine::Scene* scene = engine.ActiveScene();
  if (!scene) return;
  // A number means the button the player sees: the drawing is brought up to date first.
  if (model.MayHaveChanged()) model.Build(*scene);
  engine::Component* target = model.Target(static_cast<int>(number));
  if (!target) {
    Say(model.WasGiven(static_cast<int>(number)) ? "(button " + std::to_string(number) + " is gone)"
                                                 : "(no button " + std::to_string(number) + ")");
    return;
  }
  if (auto* b = dynamic_cast<engine::Button*>(target)) {
    b->Tap();
  } else if (auto* t = dynamic_cast<engine::Toggle*>(target)) {
    t->Tap();
  } else if (auto* f = dynamic_cast<engine::InputField*>(target)) {
    std::string text;
    std::getline(in >> std::ws, text);
    f->Enter(text);
  }
}

// A line that is neither a command nor a number goes into the text field shown, when exactly
// one can be reached.
bool EnterIntoTheOnlyField(engine::Engine& engine, const std::string& line) {
  engine::Scene* scene = engine.ActiveScene();
  if (!scene || engine.IsPaused()) return false;
  if (model.MayHaveChanged()) model.Build(*scene);
  engine::InputField* only = nullptr;
  for (int n = 1; model.WasGiven(n); ++n) {
    auto* field = dynamic_cast<engine::InputField*>(model.Target(n));
    if (!field) continue;
    if (only) return false;
    only = field;
  }
  if (!only) return false;
  only->Enter(line);
  return true;
}

}  // namespace

void StartFrontEnd(bool wantFullScreen) {
  fullScreen = false;
  if (!wantFullScreen) return;
  std::setlocale(LC_ALL, "");  // UTF-8 texts
  if (!initscr()) return;
  fullScreen = true;
  cbreak();
  noecho();
  nodelay(stdscr, TRUE);
  keypad(stdscr, TRUE);
  curs_set(1);
}

void StopFrontEnd() {
  if (!fullScreen) return;
  endwin();
  fullScreen = false;
  // What answered the last command stays readable once the window is gone: a tap that ends the
  // game (declining the terms) would otherwise leave no word why.
  for (const std::string& notice : notices) partingNotices.push_back(notice);
  for (const std::string& notice : partingNotices)
    std::cout << EscapeControlCharacters(notice) << "\n";
  std::cout << std::flush;
  notices.clear();
  partingNotices.clear();
}

bool FrontEndIsFullScreen() {
  return fullScreen;
}

std::vector<std::string> ReadFrontEndLines(bool& endOfInput) {
  std::vector<std::string> lines;
  if (!fullScreen) return lines;
  bool changed = false;
  for (int ch = getch(); ch != ERR; ch = getch()) {
    changed = true;
    if (ch == '\n' || ch == '\r' || ch == KEY_ENTER) {
      lines.push_back(typed);
      typed.clear();
    } else if (ch == KEY_BACKSPACE || ch == 127 || ch == 8) {
      if (!typed.empty()) typed.pop_back();
    } else if (ch == 4) {  // Ctrl-D: the end of input
      endOfInput = true;
    } else if (ch == KEY_RESIZE) {
      clearok(stdscr, TRUE);
      onScreen.clear();
      forceDraw = true;
    } else if (ch == KEY_UP || ch == KEY_DOWN || ch == KEY_PPAGE || ch == KEY_NPAGE) {
      const int page = std::max(1, LINES / 2);
      *scrollTarget += ch == KEY_UP ? -1 : ch == KEY_DOWN ? 1 : ch == KEY_PPAGE ? -page : page;
      *scrollTarget = std::max(0, *scrollTarget);
      forceDraw = true;
    } else if (ch >= 32 && ch < 256) {
      typed += static_cast<char>(ch);
    }
  }
  if (changed && LINES > 0) {
    TerminalRow input{Piece{Piece::Kind::Text, 0, 0, 0, EscapeControlCharacters("> " + typed)}};
    WriteRow(LINES - 1, input);
    if (onScreen.size() == static_cast<size_t>(LINES)) onScreen.back() = std::move(input);
    refresh();
  }
  return lines;
}

void FrontEndSay(const std::string& text) {
  if (!fullScreen) {
    std::cout << EscapeControlCharacters(text) << "\n" << std::flush;
    return;
  }
  notices.push_back(text);
  // Drawn at once: while the game is paused no frame runs to draw it.
  DrawFullScreen(model.View());
}

void DrawFrontEnd(engine::Engine& engine) {
  engine::Scene* scene = engine.ActiveScene();
  if (!scene) return;
  // Nothing shown changed: one look over the watched values, no walk, no drawing.
  model.Build(*scene);
  if (model.ViewRevision() == drawnRevision && !forceDraw) return;
  drawnRevision = model.ViewRevision();
  forceDraw = false;
  const FrontEndView& view = model.View();
  if (fullScreen) {
    DrawFullScreen(view);
    return;
  }
  // A screen whose only change is a running countdown is not printed again.
  std::string text = view.Text();
  if (text == lastPrinted) return;
  std::string masked = WithoutCountdowns(text);
  lastPrinted = std::move(text);
  if (masked == lastMasked) return;
  lastMasked = std::move(masked);
  if (!lastPrinted.empty())
    std::cout << "----------------------------------------\n"
              << EscapeControlCharacters(lastPrinted) << std::flush;
}

bool FrontEndLineIsReady(engine::Engine& engine, const std::string& line) {
  if (engine.IsPaused()) return true;
  std::istringstream in(line);
  std::string word;
  in >> word;
  char* end = nullptr;
  const long number = std::strtol(word.c_str(), &end, 10);
  if (end && *end == '\0' && number > 0) {
    // Before the scene loads no button shows yet.
    if (!engine.ActiveScene()) return false;
    // The player sees the screen before the tap lands on it: the drawing is brought up to date
    // (and printed) first.
    DrawFrontEnd(engine);
    return model.Target(static_cast<int>(number)) != nullptr;
  }
  if (Lower(word) == "screen") {
    const auto now = UIController::CurrentGameScreen();
    return now != UIController::GameScreen::None && now != UIController::GameScreen::Loading;
  }
  return true;
}

bool HandleFrontEndLine(engine::Engine& engine, const std::string& rawLine) {
  std::string line = rawLine;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (fullScreen) {
    notices.clear();  // the notice rows answer the last command only
    forceDraw = true;
  }
  std::istringstream in(line);
  std::string word;
  in >> word;
  if (word.empty()) return true;
  const std::string lower = Lower(word);
  if (lower == "pause" || lower == "resume" || lower == "quit") return false;
  char* end = nullptr;
  const long number = std::strtol(word.c_str(), &end, 10);
  const bool isNumber = end && *end == '\0' && number > 0;
  for (const Command& c : kCommands) {
    if (lower != c.word) continue;
    if (c.refusedWhilePaused && engine.IsPaused()) {
      Say("(the game is paused: type resume)");
      return true;
    }
    c.run(engine, in);
    return true;
  }
  if (isNumber) {
    if (engine.IsPaused()) {
      Say("(the game is paused: type resume)");
      return true;
    }
    TapNumber(engine, number, in);
    return true;
  }
  if (EnterIntoTheOnlyField(engine, line)) return true;
  Say("(unknown command '" + word + "': type help)");
  return true;
}

}  // namespace app
