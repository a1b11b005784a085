// The local stand-in for the outside services the app reaches over HTTP, on loopback: the
// time server ("/time"), the tuning-file host ("/storage/velmora/cp/<name>.json"), the legal
// texts ("/legal/privacy_<code>.txt", "/legal/terms_<code>.txt"), the backend API ("/api/"),
// the banner pictures ("/banners/"), the clip search ("/giphy/v1/gifs/search") and a test hook
// ("POST /test/transactions") and the partner offer feeds with the address echo.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

namespace httplib {
class Server;
}

namespace devserver {

class AccountStore;
class BackendApi;
class SharedData;

class DevServer {
 public:
  struct Options {
    std::string Host = "127.0.0.1";
    // Folder of the database; created when missing.
    std::filesystem::path DataDir;
    // The repository's data folder (tuning file, legal texts, rules, banners, quiz content).
    std::filesystem::path SharedDataDir;
    // Unix seconds; the wall clock when empty. Tests step their own.
    std::function<int64_t()> Clock;
    // Where the one-line request log and notices go; nowhere when null.
    std::ostream* Log = nullptr;
    // Seconds an idle keep-alive connection is held; stopping waits at most this long.
    int KeepAliveSeconds = 1;
    // Signs the main partner feed's queries; that feed refuses every request without one.
    std::string FeedKey;
    // Seconds every converter run lasts instead of its card's minutes; 0 keeps the cards'.
    int ConverterRunSeconds = 0;
  };

  explicit DevServer(Options options);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Opens the database and binds the port (0 picks a free one). False with LastError() set.
  bool Bind(int port);
  int Port() const { return port_; }
  // Serves until Stop(); returns false if the server could not listen.
  bool Listen();
  void Stop();
  bool IsRunning() const;
  const std::string& LastError() const { return lastError_; }

  // True for the host names and addresses of the loopback interface.
  static bool IsLoopbackHost(const std::string& host);

 private:
  void Routes();
  void Note(const std::string& line);

  Options options_;
  std::unique_ptr<httplib::Server> http_;
  std::unique_ptr<AccountStore> store_;
  std::unique_ptr<SharedData> shared_;
  std::unique_ptr<BackendApi> api_;
  int port_ = -1;
  std::string lastError_;
  std::mutex logMutex_;
};

}  // namespace devserver
