#include "devserver/DevServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

#include "devserver/AccountStore.h"
#include "devserver/BackendApi.h"
#include "devserver/FeedRoutes.h"
#include "devserver/GiphyRoutes.h"
#include "devserver/SharedData.h"

namespace devserver {
namespace {

int64_t WallClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void SendJson(httplib::Response& res, int code, const std::string& body) {
  res.status = code;
  res.set_content(body, "application/json");
}

bool IsHostText(const std::string& text) {
  return !text.empty() && text.size() < 100 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == ':' || c == '-' ||
           c == '[' || c == ']';
  });
}

}  // namespace

DevServer::DevServer(Options options) : options_(std::move(options)) {
  if (!options_.Clock) options_.Clock = WallClock;
}

DevServer::~DevServer() {
  Stop();
}

bool DevServer::IsLoopbackHost(const std::string& host) {
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
    return (ntohl(v4.s_addr) >> 24) == 127;
  }
  in6_addr v6{};
  return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

void DevServer::Note(const std::string& line) {
  if (!options_.Log) return;
  std::lock_guard<std::mutex> lock(logMutex_);
  *options_.Log << line << std::endl;
}

namespace {

// Creates folder and its missing parents with mode 0700 whatever the umask; the folder itself,
// when it is there already, loses any access of group and others: the database in it holds
// every account's password.
void MakePrivateFolder(const std::filesystem::path& folder, std::error_code& ec) {
  ec.clear();
  if (folder.empty()) return;
  if (!std::filesystem::exists(folder, ec)) {
    const std::filesystem::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder) MakePrivateFolder(parent, ec);
    if (ec) return;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      ec = std::error_code(errno, std::generic_category());
      return;
    }
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    ec = std::make_error_code(std::errc::not_a_directory);
    return;
  }
  if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
    ec = std::error_code(errno, std::generic_category());
}

}  // namespace

bool DevServer::Bind(int port) {
  if (!IsLoopbackHost(options_.Host)) {
    lastError_ = "host '" + options_.Host + "' is not a loopback address";
    return false;
  }
  std::error_code ec;
  MakePrivateFolder(options_.DataDir, ec);
  if (ec) {
    lastError_ = "cannot create data folder '" + options_.DataDir.string() + "': " + ec.message();
    return false;
  }
  store_ = std::make_unique<AccountStore>();
  std::string error;
  if (!store_->Open((options_.DataDir / "devserver.sqlite3").string(), &error)) {
    lastError_ = "cannot open the database: " + error;
    return false;
  }
  shared_ = std::make_unique<SharedData>(options_.SharedDataDir,
                                         [this](const std::string& line) { Note(line); });
  shared_->Load();
  api_ = std::make_unique<BackendApi>(*store_, *shared_, options_.Clock);
  api_->SetConverterRunSeconds(options_.ConverterRunSeconds);

  http_ = std::make_unique<httplib::Server>();
  http_->set_keep_alive_timeout(options_.KeepAliveSeconds);
  // Answers go out at once; otherwise a kept-alive connection waits on the peer's delayed ack.
  http_->set_tcp_nodelay(true);
  // Address reuse for a quick restart, but not the library's shared port: a second server on a
  // port that is in use must fail, not split the requests with the first.
  http_->set_socket_options([](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  Routes();
  if (port == 0) {
    port_ = http_->bind_to_any_port(options_.Host);
  } else {
    port_ = http_->bind_to_port(options_.Host, port) ? port : -1;
  }
  if (port_ <= 0) {
    lastError_ = "cannot bind " + options_.Host + ":" + std::to_string(port);
    port_ = -1;
    return false;
  }
  return true;
}

bool DevServer::Listen() {
  if (!http_ || port_ <= 0) return false;
  return http_->listen_after_bind();
}

void DevServer::Stop() {
  if (http_) http_->stop();
}

bool DevServer::IsRunning() const {
  return http_ && http_->is_running();
}

void DevServer::Routes() {
  // One line per request: method, path and code; never headers, bodies or queries, which
  // carry passwords and tokens.
  http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    Note(req.method + " " + req.path + " " + std::to_string(res.status));
  });

  http_->Get("/time", [this](const httplib::Request&, httplib::Response& res) {
    SendJson(res, 200, nlohmann::json{{"time", {{"ts", options_.Clock()}}}}.dump());
  });

  http_->Get(R"(/storage/velmora/cp/([^/]+)\.json)",
             [this](const httplib::Request& req, httplib::Response& res) {
               // The stand-in's season runs in the month of the server's clock.
               const time_t now = static_cast<time_t>(options_.Clock());
               struct tm date {};
               gmtime_r(&now, &date);
               auto body = shared_->TuningAnswer(req.matches[1], date.tm_mon + 1);
               if (!body) {
                 res.status = 404;
                 return;
               }
               SendJson(res, 200, *body);
             });

  // An unknown language answers an empty text, on which the app asks again in English.
  http_->Get(R"(/legal/(privacy|terms)_([^/]*)\.txt)",
             [this](const httplib::Request& req, httplib::Response& res) {
               res.set_content(shared_->LegalText(req.matches[1], req.matches[2]),
                               "text/plain; charset=utf-8");
             });

  http_->Get(R"(/banners/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    auto picture = shared_->BannerPicture(req.matches[1]);
    if (!picture) {
      res.status = 404;
      return;
    }
    res.set_content(*picture, "image/png");
  });

  GiphyRoutes::Register(*http_);
  FeedRoutes::Register(*http_, options_.SharedDataDir, options_.FeedKey);

  http_->Post("/partner/fyber/videos", [this](const httplib::Request& req, httplib::Response& res) {
    ApiAnswer answer = api_->PartnerVideoWatched(FormData::Parse(req.body));
    SendJson(res, answer.Code, answer.Body.dump());
  });

  http_->Post("/test/transactions", [this](const httplib::Request& req, httplib::Response& res) {
    ApiAnswer answer = api_->AddTestTransaction(FormData::Parse(req.body));
    SendJson(res, answer.Code, answer.Body.dump());
  });

  auto api = [this](const httplib::Request& req, httplib::Response& res) {
    ApiRequest request;
    request.Method = req.method;
    request.Path = BackendApi::NormalizePath(req.path.substr(4));  // below "/api"
    request.HasAuthKey = req.has_header("auth-key");
    if (request.HasAuthKey) request.AuthKey = req.get_header_value("auth-key");
    // POST bodies are forms; PUT bodies the same bytes without a content type.
    request.Form = FormData::Parse(req.body);
    std::string host = req.get_header_value("Host");
    request.PublicBase =
        "http://" + (IsHostText(host) ? host : options_.Host + ":" + std::to_string(port_));
    ApiAnswer answer = api_->Handle(request);
    SendJson(res, answer.Code, answer.Body.dump());
  };
  const char* apiPattern = R"(/api(/.*)?)";
  http_->Get(apiPattern, api);
  http_->Post(apiPattern, api);
  http_->Put(apiPattern, api);
  http_->Delete(apiPattern, api);
}

}  // namespace devserver
