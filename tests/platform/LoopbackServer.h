// A local HTTP peer for tests: a cpp-httplib server on 127.0.0.1 at a free port, run on its own
// thread, that records every request it receives (method, path, headers in the order they
// came over the wire, body). Gates hold answers back until a test lets them go.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

using HttpHeader = std::pair<std::string, std::string>;

struct RecordedRequest {
  std::string method;
  std::string path;
  httplib::Params params;           // query parameters
  std::vector<HttpHeader> headers;  // as sent, in order
  std::string body;

  // Value of the first header of that name (any case), empty when absent.
  std::string Header(std::string_view name) const {
    for (const auto& [n, v] : headers) {
      if (n.size() == name.size() &&
          std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
          })) {
        return v;
      }
    }
    return {};
  }
  bool HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const HttpHeader& h) {
      return h.first.size() == name.size() &&
             std::equal(h.first.begin(), h.first.end(), name.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
             });
    });
  }
  std::vector<std::string> HeaderNames() const {
    std::vector<std::string> names;
    for (const auto& h : headers) names.push_back(h.first);
    return names;
  }
};

// Holds handlers that wait on it until it is opened. The server opens every gate it made
// before it stops, so a forgotten gate cannot hang a test.
class Gate {
 public:
  void Open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    cv_.notify_all();
  }
  bool IsOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
  }
  // Called from a handler thread.
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait_for(lock, std::chrono::seconds(30), [this] { return open_; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

namespace loopback_detail {

// What the connection thread learned about the request it is handling now.
struct ThreadState {
  std::vector<HttpHeader> headers;
  bool recorded = false;
};
inline ThreadState& Current() {
  thread_local ThreadState state;
  return state;
}

// A socket stream that keeps a copy of each request head as it is read, so the header order
// is known (httplib's own request keeps headers sorted by name).
class RecordingStream final : public httplib::Stream {
 public:
  RecordingStream(socket_t sock, int readTimeoutMs, int writeTimeoutMs)
      : sock_(sock), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs) {}

  using httplib::Stream::write;

  bool is_readable() const override { return HasBuffered() || Poll(POLLIN, readTimeoutMs_); }
  bool is_writable() const override { return Poll(POLLOUT, writeTimeoutMs_); }

  ssize_t read(char* ptr, size_t size) override {
    if (!HasBuffered()) {
      if (!Poll(POLLIN, readTimeoutMs_)) return -1;
      const ssize_t n = ::recv(sock_, buffer_, sizeof(buffer_), 0);
      if (n <= 0) return n;
      length_ = static_cast<size_t>(n);
      position_ = 0;
    }
    const size_t n = std::min(size, length_ - position_);
    std::memcpy(ptr, buffer_ + position_, n);
    position_ += n;
    if (capturing_) {
      head_.append(ptr, n);
      if (head_.find("\r\n\r\n") != std::string::npos) capturing_ = false;
    }
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(::getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(::getsockname, ip, port);
  }
  socket_t socket() const override { return sock_; }

  bool HasBuffered() const { return position_ < length_; }
  void StartCapture() {
    head_.clear();
    capturing_ = true;
  }
  std::vector<HttpHeader> CapturedHeaders() const {
    std::vector<HttpHeader> headers;
    size_t start = head_.find("\r\n");
    while (start != std::string::npos) {
      start += 2;
      const size_t end = head_.find("\r\n", start);
      if (end == std::string::npos || end == start) break;
      const std::string line = head_.substr(start, end - start);
      const size_t colon = line.find(':');
      if (colon != std::string::npos) {
        size_t valueStart = colon + 1;
        while (valueStart < line.size() && (line[valueStart] == ' ' || line[valueStart] == '\t')) {
          ++valueStart;
        }
        headers.emplace_back(line.substr(0, colon), line.substr(valueStart));
      }
      start = end;
    }
    return headers;
  }

 private:
  bool Poll(short events, int timeoutMs) const {
    pollfd fd{sock_, events, 0};
    return ::poll(&fd, 1, timeoutMs) > 0;
  }
  template <typename F>
  void Address(F query, std::string& ip, int& port) const {
    sockaddr_storage addr{};
    socklen_t len = sizeof(addr);
    ip.clear();
    port = 0;
    if (query(sock_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
      const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
      ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text));
      port = ntohs(in->sin_port);
    } else if (addr.ss_family == AF_INET6) {
      const auto* in = reinterpret_cast<const sockaddr_in6*>(&addr);
      ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof(text));
      port = ntohs(in->sin6_port);
    }
    ip = text;
  }

  socket_t sock_;
  int readTimeoutMs_;
  int writeTimeoutMs_;
  char buffer_[4096];
  size_t length_ = 0;
  size_t position_ = 0;
  bool capturing_ = false;
  std::string head_;
};

// httplib's server with its connection loop replaced by one over a RecordingStream.
class RecordingServer final : public httplib::Server {
 private:
  bool process_and_close_socket(socket_t sock) override {
    RecordingStream stream(
        sock, static_cast<int>(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000),
        static_cast<int>(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000));
    for (size_t left = keep_alive_max_count_; left > 0 && WaitForRequest(stream, sock); --left) {
      bool connectionClosed = false;
      stream.StartCapture();
      const bool ok =
          process_request(stream, left == 1, connectionClosed, [&stream](httplib::Request&) {
            Current().headers = stream.CapturedHeaders();
            Current().recorded = false;
          });
      if (!ok || connectionClosed) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
  }

  // Waits for the next request on a kept-alive connection, giving up when the server stops.
  bool WaitForRequest(const RecordingStream& stream, socket_t sock) const {
    if (stream.HasBuffered()) return true;
    const auto limit =
        std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    while (std::chrono::steady_clock::now() < limit) {
      if (svr_sock_ == INVALID_SOCKET) return false;
      pollfd fd{sock, POLLIN, 0};
      if (::poll(&fd, 1, 10) > 0) return true;
    }
    return false;
  }
};

}  // namespace loopback_detail

class LoopbackServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackServer() {
    server_.set_keep_alive_timeout(1);
    server_.set_read_timeout(5, 0);
    httplib::Server::HandlerWithResponse onError = [this](const httplib::Request& req,
                                                          httplib::Response&) {
      // Requests that matched no handler are recorded too.
      if (!loopback_detail::Current().recorded) Record(req);
      return httplib::Server::HandlerResponse::Unhandled;
    };
    server_.set_error_handler(std::move(onError));
  }
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Handlers run on the server's threads; each request is recorded before its handler runs.
  LoopbackServer& Get(const std::string& pattern, Handler handler) {
    server_.Get(pattern, Wrap(std::move(handler)));
    return *this;
  }
  LoopbackServer& Post(const std::string& pattern, Handler handler) {
    server_.Post(pattern, Wrap(std::move(handler)));
    return *this;
  }
  LoopbackServer& Put(const std::string& pattern, Handler handler) {
    server_.Put(pattern, Wrap(std::move(handler)));
    return *this;
  }
  LoopbackServer& Delete(const std::string& pattern, Handler handler) {
    server_.Delete(pattern, Wrap(std::move(handler)));
    return *this;
  }
  // For settings the helpers above do not cover (before Start).
  httplib::Server& Raw() { return server_; }

  // Binds a free port and starts serving; false if the server did not come up in 5 s.
  bool Start() {
    if (thread_.joinable()) return true;
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    finished_ = false;
    thread_ = std::thread([this] {
      server_.listen_after_bind();
      finished_ = true;
    });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return server_.is_running();
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto& gate : gates_) gate->Open();
    }
    if (!thread_.joinable()) return;
    // stop() does nothing until the listen loop runs, so repeat it until the loop has ended.
    while (!finished_) {
      server_.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread_.join();
  }

  int Port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // BaseUrl() + path ("/time" gives "http://127.0.0.1:<port>/time").
  std::string Url(std::string_view path) const { return BaseUrl() + std::string(path); }

  std::shared_ptr<Gate> MakeGate() {
    auto gate = std::make_shared<Gate>();
    std::lock_guard<std::mutex> lock(mutex_);
    gates_.push_back(gate);
    return gate;
  }

  std::vector<RecordedRequest> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  size_t RequestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
  }
  // The most recent request; an empty record when none came.
  RecordedRequest LastRequest() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.empty() ? RecordedRequest{} : requests_.back();
  }
  void ClearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
  }

 private:
  Handler Wrap(Handler handler) {
    return
        [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
          Record(req);
          handler(req, res);
        };
  }

  void Record(const httplib::Request& req) {
    loopback_detail::Current().recorded = true;
    RecordedRequest record{req.method, req.path, req.params, loopback_detail::Current().headers,
                           req.body};
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(std::move(record));
  }

  loopback_detail::RecordingServer server_;
  std::thread thread_;
  std::atomic<bool> finished_{true};
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<RecordedRequest> requests_;
  std::vector<std::shared_ptr<Gate>> gates_;
};

}  // namespace testing_support
