// Runs the built `velmora play` with its standard input and output on pipes, as a person at a
// terminal (or a script) would.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Finds the app relative to the running test through Linux's /proc. Three parent steps drop the
// file name and two folders, so /b/tests/x/t leads to /b/app/velmora. On failure the path is
// empty, which makes SetUp skip the tests.
fs::path VelmoraBinary() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self.parent_path().parent_path().parent_path() / "app" / "velmora";
}

// Owns one child process and the parent's ends of its two pipes. Output collects in one growing
// string, and a test notes Size() before it sends a command so that it can search just what came
// later. Start comes first and Wait last.
class PlaySession {
 public:
  // True means that the fork worked, not that the app runs. If execl fails, the child ends with
  // 127 and the reader sees the end of its output.
  bool Start(const fs::path& binary, const fs::path& settings) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      dup2(out[1], STDERR_FILENO);
      // The child must drop its copy of the input's write end, or it would keep its own standard
      // input open and not notice when the test closes it.
      close(in[1]);
      close(out[0]);
      execl(binary.c_str(), binary.c_str(), "play", "--settings", settings.c_str(), "--log", "-",
            static_cast<char*>(nullptr));
      // _exit leaves without running the test process's exit handlers or flushing its copied
      // buffers a second time.
      _exit(127);
    }
    // The parent drops the child's ends. If it kept out[1], read would not report the end of
    // output after the app has gone.
    close(in[0]);
    close(out[1]);
    toApp_ = in[1];
    fromApp_ = out[0];
    return pid_ > 0;
  }

  // Also runs when a failed ASSERT leaves the test early. A child that was not waited for is
  // killed and then reaped, so no process or zombie stays behind.
  ~PlaySession() {
    if (toApp_ >= 0) close(toApp_);
    if (fromApp_ >= 0) close(fromApp_);
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Returns void because ASSERT needs it. A failed ASSERT here leaves Send but not the calling
  // test.
  void Send(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(write(toApp_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  // Reads output until `done` holds for what arrived after `from`; false when the app went
  // quiet for good (a guard against a hung run, not a measure of speed).
  template <typename Pred>
  bool ReadUntil(size_t from, Pred done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The whole text since `from` is tested again after each read, so a match split over two reads
    // is still found. The min keeps substr from throwing when `from` lies past the end.
    while (!done(output_.substr(std::min(from, output_.size())))) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      pollfd fd{fromApp_, POLLIN, 0};
      // Waits at most 200 ms at a time, so the deadline is checked even while the app is silent.
      if (poll(&fd, 1, 200) <= 0) continue;
      char buf[4096];
      const ssize_t n = read(fromApp_, buf, sizeof buf);
      // At the end of the output, or on a read error, nothing more will come, so the last text
      // decides.
      if (n <= 0) return done(output_.substr(std::min(from, output_.size())));
      output_.append(buf, static_cast<size_t>(n));
    }
    return true;
  }

  // The end of the player's input (a command file that ended).
  void CloseInput() {
    close(toApp_);
    // Marks the pipe as closed, so that the destructor does not close the same descriptor number
    // again.
    toApp_ = -1;
  }

  // Blocks without a time limit until the app ends. Sets exited_ so that the destructor does not
  // signal a process id that has been given back. Death by a signal gives -1, which no exit code
  // can equal.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& Output() const { return output_; }
  size_t Size() const { return output_.size(); }

 private:
  pid_t pid_ = -1;
  int toApp_ = -1;
  int fromApp_ = -1;
  bool exited_ = false;
  std::string output_;
};

// The drawings (blocks after a separator line) in a piece of output.
std::vector<std::string> Drawings(const std::string& text) {
  std::vector<std::string> out;
  const std::string sep = "----------------------------------------\n";
  // Text before the first separator is dropped, and the last block runs to the end of the text, so
  // it may still be incomplete. With S as the separator, "aSbSc" gives "b" and "c".
  for (size_t pos = text.find(sep); pos != std::string::npos;) {
    const size_t start = pos + sep.size();
    const size_t next = text.find(sep, start);
    out.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
    pos = next;
  }
  return out;
}

class TerminalFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    binary_ = VelmoraBinary();
    if (!fs::exists(binary_)) GTEST_SKIP() << "velmora is not built at " << binary_;
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("velmora-play-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    settings_ = dir_ / "settings.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the app reads it.
    std::ofstream(settings_) << R"({"dataFolder": ")" << (dir_ / "data").string() << R"("})";
  }
  void TearDown() override {
    // The error_code form keeps a failed clean-up from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path binary_, dir_, settings_;
};

TEST_F(TerminalFrontEndTest, StartedOnItsOwnItShowsTheLoadingScreenAndAScriptOpensAndClosesADialog) {
  PlaySession app;
  ASSERT_TRUE(app.Start(binary_, settings_));
  ASSERT_TRUE(app.ReadUntil(0, [](const std::string& s) { return s.find("== Loading… ==") != std::string::npos; }))
      << app.Output();

  const size_t beforeOpen = app.Size();
  app.Send("dialog NotEnoughEnergy");
  // Buttons are numbered by the app, so the number is read from the drawing. The lazy group skips
  // whole lines up to the first OK after the dialog's heading, and the digits land in group 1.
  const std::regex okButton(R"(-- Not enough energy --\n(?:.*\n)*?\[(\d+)\] OK\n)");
  std::string number;
  ASSERT_TRUE(app.ReadUntil(beforeOpen, [&](const std::string& s) {
    std::smatch button;
    if (!std::regex_search(s, button, okButton)) return false;
    number = button[1];
    return true;
  })) << app.Output();
  // The dialog shows its texts translated from the shipped tables.
  EXPECT_NE(app.Output().find("Your energy refills over time", beforeOpen), std::string::npos);

  const size_t beforeTap = app.Size();
  app.Send(number);
  // The dialog's call-to-action hides it and opens its target screen (where the empty energy
  // may open its own offer).
  ASSERT_TRUE(app.ReadUntil(beforeTap, [](const std::string& s) {
    // One single drawing must show the target screen without the dialog's text. A search over the
    // whole output could mix an old drawing with a new one.
    for (const auto& d : Drawings(s)) {
      if (d.find("== Quiz time ==") != std::string::npos && d.find("Your energy refills over time") == std::string::npos)
        return true;
    }
    return false;
  })) << app.Output();

  app.Send("quit");
  ASSERT_TRUE(app.ReadUntil(beforeTap, [](const std::string& s) { return s.find("Velmora | quit") != std::string::npos; }))
      << app.Output();
  EXPECT_EQ(app.Wait(), 0);
}

TEST_F(TerminalFrontEndTest, UnknownDialogAndButtonNumbersAreAnsweredNotTapped) {
  PlaySession app;
  ASSERT_TRUE(app.Start(binary_, settings_));
  ASSERT_TRUE(app.ReadUntil(0, [](const std::string& s) { return s.find("== Loading… ==") != std::string::npos; }));
  const size_t from = app.Size();
  app.Send("dialog NoSuchDialog");
  app.Send("99");
  // Both replies must arrive, in either order. The clean exit below shows that a wrong command
  // does not end the session.
  ASSERT_TRUE(app.ReadUntil(from, [](const std::string& s) {
    return s.find("(no dialog 'NoSuchDialog')") != std::string::npos && s.find("(no button 99)") != std::string::npos;
  })) << app.Output();
  app.Send("quit");
  EXPECT_EQ(app.Wait(), 0);
}

TEST_F(TerminalFrontEndTest, WhilePausedTapsAreRefusedAndTheEndOfInputQuitsWithTheSave) {
  PlaySession app;
  ASSERT_TRUE(app.Start(binary_, settings_));
  ASSERT_TRUE(app.ReadUntil(0, [](const std::string& s) { return s.find("== Loading… ==") != std::string::npos; }));
  const size_t from = app.Size();
  app.Send("pause");
  app.Send("1");
  app.Send("dialog NotEnoughEnergy");
  // Sent last as a marker: commands are answered in order, so its reply means that the earlier
  // ones have been dealt with.
  app.Send("frobnicate");
  ASSERT_TRUE(app.ReadUntil(from, [](const std::string& s) {
    return s.find("(unknown command 'frobnicate': type help)") != std::string::npos;
  })) << app.Output();
  const std::string answers = app.Output().substr(from);
  size_t refused = 0;
  for (size_t at = answers.find("(the game is paused: type resume)"); at != std::string::npos;
       at = answers.find("(the game is paused: type resume)", at + 1))
    ++refused;
  // The two refusals belong to the tap and the dialog. The unknown command gets its own reply even
  // while paused.
  EXPECT_EQ(refused, 2u) << answers;
  EXPECT_EQ(answers.find("-- Not enough energy --"), std::string::npos) << "no dialog opened while paused";

  app.Send("resume");
  // No quit command is sent here: closing the pipe is what ends the app, again with its quit line
  // and exit code 0.
  app.CloseInput();
  ASSERT_TRUE(app.ReadUntil(from, [](const std::string& s) { return s.find("Velmora | quit") != std::string::npos; }))
      << app.Output();
  EXPECT_EQ(app.Wait(), 0);
}

}  // namespace
