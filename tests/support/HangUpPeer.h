// A raw HTTP/1.1 peer on 127.0.0.1 for fault tests: it reads each request whole, counts it, and
// then either answers with what the test's handler returns (keeping the connection open) or,
// when the handler returns nothing, closes the connection without a byte of answer, as a server
// does that ran the handler and then lost the connection.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// Accepts loopback connections on one thread and serves each on a thread of its own, so the
// handler can run on several threads at once and must guard what it shares. Serve cuts whole
// requests out of the byte stream, counts them and then asks the handler whether to answer or hang
// up. Blocking waits go through Readable, which watches the stop flag, and the destructor relies
// on that to join the threads.
class HangUpPeer {
 public:
  struct Request {
    std::string method;
    std::string path;  // with its query
    std::string head;
    std::string body;
  };
  // The whole answer text ("HTTP/1.1 200 OK\r\n..."), or nothing to hang up.
  using Handler = std::function<std::optional<std::string>(const Request&)>;

  explicit HangUpPeer(Handler handler) : handler_(std::move(handler)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port stays 0 and the system picks a free one. It is read back below for Url.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::listen(fd_, 16);
    socklen_t len = sizeof(addr);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, when the socket listens and the port is known. A client may connect as soon as
    // the constructor returns.
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~HangUpPeer() {
    // The flag comes first, or the joins would wait forever. The acceptor is joined before the
    // list is walked, because it adds to that list without a lock.
    stop_ = true;
    acceptor_.join();
    for (auto& t : connections_) t.join();
    ::close(fd_);
  }
  HangUpPeer(const HangUpPeer&) = delete;
  HangUpPeer& operator=(const HangUpPeer&) = delete;

  std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Requests received of "METHOD /path" (the path without its query).
  int Count(const std::string& methodAndPath) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = counts_.find(methodAndPath);
    return it == counts_.end() ? 0 : it->second;
  }
  // Two requests over one kept connection count as one here, which shows whether a client reuses
  // it.
  int Connections() const { return connectionCount_; }

  // The length is needed because the connection stays open, so the client cannot take its end as
  // the end of the body. A body of "{}" gives a length of 2.
  static std::string Answer(int code, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(code) + " X\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }

 private:
  bool Readable(int fd) {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      // Waits 10 ms at a time, so a stop is noticed soon. A closed peer also counts as readable,
      // and recv then reports the end.
      if (::poll(&p, 1, 10) > 0) return true;
    }
    return false;
  }
  void Accept() {
    while (Readable(fd_)) {
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      ++connectionCount_;
      connections_.emplace_back([this, client] { Serve(client); });
    }
  }
  void Serve(int client) {
    // Lives across requests: bytes read past the end of one are the start of the next.
    std::string buffer;
    char chunk[4096];
    for (;;) {
      size_t end;
      while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (!Readable(client)) return Close(client);
        const ssize_t n = ::recv(client, chunk, sizeof(chunk), 0);
        if (n <= 0) return Close(client);
        buffer.append(chunk, static_cast<size_t>(n));
      }
      Request request;
      request.head = buffer.substr(0, end);
      const size_t sp1 = request.head.find(' ');
      const size_t sp2 = request.head.find(' ', sp1 + 1);
      request.method = request.head.substr(0, sp1);
      // For "POST /a?b=1 HTTP/1.1" the spaces are at 4 and 11, which gives the six characters
      // "/a?b=1".
      request.path = request.head.substr(sp1 + 1, sp2 - sp1 - 1);
      const size_t length = ContentLength(request.head);
      while (buffer.size() < end + 4 + length) {
        if (!Readable(client)) return Close(client);
        const ssize_t n = ::recv(client, chunk, sizeof(chunk), 0);
        if (n <= 0) return Close(client);
        buffer.append(chunk, static_cast<size_t>(n));
      }
      request.body = buffer.substr(end + 4, length);
      buffer.erase(0, end + 4 + length);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted before the handler runs, so a request that is hung up on counts as well. The
        // lock is released first, so a handler may call Count.
        ++counts_[request.method + " " + request.path.substr(0, request.path.find('?'))];
      }
      const std::optional<std::string> answer = handler_(request);
      if (!answer) return Close(client);
      ::send(client, answer->data(), answer->size(), MSG_NOSIGNAL);
    }
  }
  static void Close(int client) { ::close(client); }
  static size_t ContentLength(const std::string& head) {
    std::string lower;
    for (char c : head) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    const size_t at = lower.find("\r\ncontent-length:");
    // The searched text, line break included, is 17 characters long. The number is parsed from
    // behind it, and a request without the header has an empty body.
    return at == std::string::npos ? 0 : std::strtoul(lower.c_str() + at + 17, nullptr, 10);
  }

  Handler handler_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connectionCount_{0};
  std::thread acceptor_;
  std::vector<std::thread> connections_;
  mutable std::mutex mutex_;
  std::map<std::string, int> counts_;
};

}  // namespace testing_support
