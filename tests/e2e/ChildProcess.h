// A build output run as a child process for the end-to-end tests: standard output and error
// come back as lines, standard input takes commands, and the process is ended and reaped when
// the object goes. Reads block until a line arrives or the child closes its output, so the
// child's own run limit (`velmora --for N`) bounds every wait.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Stop(); }

  // Starts the program with the arguments; false when it cannot be started.
  bool Start(const std::string& program, const std::vector<std::string>& args) {
    int in[2];
    int out[2];
    if (pipe(in) != 0) return false;
    if (pipe(out) != 0) {
      close(in[0]);
      close(in[1]);
      return false;
    }
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      dup2(out[1], STDERR_FILENO);
      close(in[0]);
      close(in[1]);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(program.c_str()));
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    return true;
  }

  // The next line of output; none once the child closed its output.
  std::optional<std::string> ReadLine() {
    for (;;) {
      const size_t eol = buffer_.find('\n');
      if (eol != std::string::npos) {
        std::string line = buffer_.substr(0, eol);
        buffer_.erase(0, eol + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line);
        return line;
      }
      if (stdout_ < 0) break;
      char chunk[4096];
      const ssize_t n = read(stdout_, chunk, sizeof chunk);
      if (n > 0) {
        buffer_.append(chunk, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      close(stdout_);
      stdout_ = -1;
    }
    if (buffer_.empty()) return std::nullopt;
    std::string rest = std::move(buffer_);
    buffer_.clear();
    lines_.push_back(rest);
    return rest;
  }

  // Reads until a line satisfies the test (true) or the output ends (false).
  bool ReadUntil(const std::function<bool(const std::string&)>& test) {
    while (auto line = ReadLine())
      if (test(*line)) return true;
    return false;
  }
  bool ReadUntilContains(const std::string& text) {
    return ReadUntil([&text](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  // Reads everything the child still writes.
  void ReadToEnd() {
    while (ReadLine()) {
    }
  }

  void Write(const std::string& text) {
    if (stdin_ < 0) return;
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
      const ssize_t n = write(stdin_, data, left);
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        return;
      }
      data += n;
      left -= static_cast<size_t>(n);
    }
  }

  // Every line read so far.
  const std::vector<std::string>& Lines() const { return lines_; }

  // Waits for the child to end on its own; its exit code, or -1 after a signal.
  int Wait() {
    if (pid_ <= 0) return exitCode_;
    CloseStdin();
    ReadToEnd();
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitCode_;
  }

  // Ends the child with SIGTERM (if it still runs) and reaps it.
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      Wait();
    }
    CloseStdin();
    if (stdout_ >= 0) {
      close(stdout_);
      stdout_ = -1;
    }
  }

  // Ends the child at once with SIGKILL, as a crash would, and reaps it.
  void Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    Wait();
  }

  bool Running() const { return pid_ > 0; }

 private:
  void CloseStdin() {
    if (stdin_ >= 0) {
      close(stdin_);
      stdin_ = -1;
    }
  }

  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  int exitCode_ = -1;
  std::string buffer_;
  std::vector<std::string> lines_;
};

}  // namespace e2e
