/*
 * Runs web requests on one shared libcurl multi handle without blocking the frame. Send hands the
 * request to a registry that owns it while it is in flight, and PollAll, called by a frame hook or
 * by WaitForActivity, moves the transfers on. libcurl's callbacks write straight into the
 * request's own strings; FinishCurl then turns the outcome into a result, code and error text.
 * File addresses share the registry but are read whole at the next poll. Whichever way a request
 * ends, its libcurl handles are released before its result is set.
 */
#include "platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"

namespace platform {

namespace {

// Where the header callback writes: the status line and headers of the request's answer.
struct HeaderSink {
  std::string* statusLine;
  std::vector<WebRequest::Header>* headers;
};

// Where the body callback writes, and how much it may take.
struct BodySink {
  std::string* body;
  size_t limit;
  bool overran = false;
};

}  // namespace

// What libcurl needs for one transfer. libcurl keeps raw pointers to the sinks, the error buffer
// and the header list, so this object stays at one heap address until ReleaseCurl has cleaned up
// the easy handle.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // Set once curl_multi_add_handle has succeeded; ReleaseCurl detaches the handle only then.
  bool inMulti = false;
  HeaderSink sink{};
  BodySink bodySink{};
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

constexpr const char* kAborted = "Request aborted";
constexpr const char* kStalled = "Transfer stalled";
constexpr const char* kUnsupported = "Unsupported protocol";
constexpr const char* kFileUnreadable = "Couldn't read a file:// file";

// Requests in flight are owned here until they finish, so a caller may let go of one.
// Never destroyed: requests still held at process exit must not outlive the multi handle.
struct Registry {
  CURLM* multi = nullptr;
  // Keyed by easy handle, because that is what libcurl reports when a transfer ends.
  std::unordered_map<CURL*, std::shared_ptr<WebRequest>> transfers;
  // File requests waiting for the next PollAll; they have no libcurl handle.
  std::vector<std::shared_ptr<WebRequest>> fileReads;
  bool hookAdded = false;
};

// Access is not synchronised, so the methods that use the registry must be called from one thread.
Registry& State() {
  static Registry* registry = new Registry;
  return *registry;
}

const bool registered = engine::Statics::Register([] { WebRequest::AbortAll(); });

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters: tolower is undefined for negative char values, which bytes above
           // 0x7F can be.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Trim(std::string_view text) {
  const auto notSpace = [](char c) { return !std::isspace(static_cast<unsigned char>(c)); };
  auto begin = std::find_if(text.begin(), text.end(), notSpace);
  // The backward search stops at begin, so text made only of white space gives an empty string
  // instead of crossing over.
  auto end = std::find_if(text.rbegin(), std::make_reverse_iterator(begin), notSpace).base();
  return std::string(begin, end);
}

// Lower-case scheme of an address ("http"), empty when it has none.
std::string Scheme(std::string_view url) {
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return scheme;
}

// The value of one hex digit in either case, or -1 for another character, which PercentDecode
// takes as "not an escape".
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns "%41" into 4 * 16 + 1 = 65, "A". An incomplete or malformed escape such as "%4" or "%zz"
// is kept as written, and "+" stays a plus sign, unlike in form encoding.
std::string PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// "file:///a/b" and "file://localhost/a/b" name "/a/b"; other hosts are not served.
bool FilePath(std::string_view url, std::string& path) {
  // Needs an address that contains "://"; Send queues a file read only after Scheme has found it.
  std::string_view rest = url.substr(url.find("://") + 3);
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && !EqualsIgnoreCase(host, "localhost")) return false;
  path = PercentDecode(rest.substr(slash));
  return true;
}

// Standard phrases for the error codes named here. Others give an empty string, not null, so
// FinishCurl can test the first character.
const char* ReasonPhrase(int64_t code) {
  switch (code) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 422:
      return "Unprocessable Entity";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "";
  }
}

// Taking fewer bytes than offered makes libcurl stop the transfer with a write error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t bytes = size * count;
  // Compares with the room left instead of adding sizes, which could overflow. With a limit of 10
  // and 8 bytes held, 2 are left, so a chunk of 3 is refused whole; the inner min keeps the
  // subtraction from going below zero.
  if (bytes > sink->limit - std::min(sink->limit, sink->body->size())) {
    // The flag lets FinishCurl tell this refusal from other write errors, since libcurl reports
    // the same code for them.
    sink->overran = true;
    return 0;
  }
  sink->body->append(data, bytes);
  return bytes;
}

// Without the address: a backend address may carry the account's secrets.
void LogTooLarge(size_t limit) {
  engine::Log::Warning("WebRequest | Answer larger than " + std::to_string(limit) +
                       " bytes; the request failed");
}

constexpr const char* kTooLarge = "Answer too large";

// Called once per header line; every status line (a redirect, "100 Continue") starts a new
// answer, so only the final answer's headers are kept.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<HeaderSink*>(user);
  // libcurl does not end the line with a null byte, so its length has to come from size and count.
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    *sink->statusLine = Trim(line);
    sink->headers->clear();
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    sink->headers->emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  // A return value other than the number of bytes offered would make libcurl fail the transfer.
  return size * count;
}

bool HasHeader(const std::vector<WebRequest::Header>& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
}

// Adds the hook at the first request that needs polling; the flag keeps later requests from adding
// it again, which would advance the transfers more than once per frame.
void EnsureFrameHook() {
  Registry& st = State();
  if (st.hookAdded) return;
  engine::Engine::AddFrameHook("http", [] { WebRequest::PollAll(); });
  st.hookAdded = true;
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url, std::string body)
    : method_(std::move(method)), url_(std::move(url)), requestBody_(std::move(body)) {}

// The registry holds a shared pointer to a request in flight, so letting go of the caller's
// pointer does not end up here before the transfer is over.
WebRequest::~WebRequest() {
  ReleaseCurl();
}

// The constructor is private, so make_shared cannot call it. Send relies on shared_from_this,
// which needs the object to be owned by a shared pointer from the start.
std::shared_ptr<WebRequest> WebRequest::Make(std::string method, std::string url,
                                             std::string body) {
  return std::shared_ptr<WebRequest>(
      new WebRequest(std::move(method), std::move(url), std::move(body)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return Make("GET", std::move(url), {});
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WWWForm& form) {
  // The form is encoded now; fields added to it later do not reach this request.
  return Make("POST", std::move(url), form.Encode());
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string rawBody) {
  return Make("PUT", std::move(url), std::move(rawBody));
}

std::shared_ptr<WebRequest> WebRequest::Delete(std::string url) {
  return Make("DELETE", std::move(url), {});
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (sent_) {
    engine::Log::Warning("WebRequest | Header '" + name +
                         "' set after the request was sent; ignored");
    return;
  }
  // A line break would start another header line, and a null byte would cut the line short when it
  // is passed to libcurl as a C string. A colon in the name would move the point where the value
  // begins.
  const auto badChar = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
  if (name.empty() || name.find(':') != std::string::npos ||
      std::any_of(name.begin(), name.end(), badChar) ||
      std::any_of(value.begin(), value.end(), badChar)) {
    engine::Log::Warning("WebRequest | Invalid header '" + name + "' ignored");
    return;
  }
  for (auto& header : requestHeaders_) {
    if (EqualsIgnoreCase(header.first, name)) {
      header.second = std::move(value);
      return;
    }
  }
  requestHeaders_.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetMaxResponseBytes(size_t limit) {
  // StartCurl copies the limit into the body sink, so a later change would not reach a running
  // transfer.
  if (sent_) return;
  maxResponseBytes_ = limit;
}

void WebRequest::SetFreshConnection(bool fresh) {
  if (sent_) return;
  freshConnection_ = fresh;
}

void WebRequest::SetStallTimeout(double seconds) {
  // Zero, a negative number or NaN turns the check off. Unlike the other setters this one also
  // works on a running request, and it restarts the waiting period.
  stallTimeoutSeconds_ = seconds > 0 ? seconds : 0;
  lastNewsAt_ = engine::Time::UnscaledTime();
}

// Sums what is stored, so trimmed white space and header separators are not counted. The total can
// shrink, because a new status line clears the headers before it.
size_t WebRequest::ReceivedBytes() const {
  size_t bytes = statusLine_.size() + body_.size();
  for (const auto& [name, value] : responseHeaders_) bytes += name.size() + value.size();
  return bytes;
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
  // Searched from the back, so the last of several headers with the same name wins.
  for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it) {
    if (EqualsIgnoreCase(it->first, name)) return it->second;
  }
  return {};
}

void WebRequest::GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::shared_ptr<WebRequest> WebRequest::Send() {
  std::shared_ptr<WebRequest> self = shared_from_this();
  if (sent_) {
    engine::Log::Warning("WebRequest | " + url_ + " was already sent");
    return self;
  }
  // Set before the checks below, so a request that fails at once or was already aborted cannot be
  // sent a second time.
  sent_ = true;
  if (IsDone()) return self;  // aborted before it was sent
  lastNewsAt_ = engine::Time::UnscaledTime();

  const std::string scheme = Scheme(url_);
  if (scheme == "file") {
    // Queued instead of read here, so the result appears at a poll, as it does for a network
    // transfer.
    State().fileReads.push_back(self);
    EnsureFrameHook();
    return self;
  }
  if (scheme != "http" && scheme != "https") {
    Fail(WebRequestResult::ConnectionError, kUnsupported);
    return self;
  }
  GlobalInit();
  if (!StartCurl()) return self;
  // Registered after StartCurl because the easy handle is the key. From here on the registry keeps
  // the request alive.
  State().transfers.emplace(transfer_->easy, self);
  EnsureFrameHook();
  return self;
}

// Builds the easy handle from the request's fields and adds it to the multi handle. On failure it
// returns false with the request already finished as a connection error and nothing left to
// release.
bool WebRequest::StartCurl() {
  Registry& st = State();
  // Made on first use, and again after AbortAll has destroyed it.
  if (!st.multi) st.multi = curl_multi_init();
  CURL* easy = st.multi ? curl_easy_init() : nullptr;
  if (!easy) {
    Fail(WebRequestResult::ConnectionError, "Failed to initialize the HTTP client");
    return false;
  }
  transfer_ = std::make_unique<Transfer>();
  transfer_->easy = easy;

  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->errorBuffer);
  // Signals would interrupt the frame loop; error answers keep their bodies.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 0L);
  // A 3xx answer therefore arrives as the final one, and FinishCurl turns it into an error.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // A request that is not idempotent goes out at most once. libcurl sends again on its own when
  // a reused connection closes before any answer byte, which also happens when the server ran
  // the handler and then dropped the connection; a fresh connection is never sent again.
  if (method_ != "GET" || freshConnection_) curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to match the host name.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // The sinks point at this object's own members, which works because a request cannot be copied
  // and outlives its transfer.
  transfer_->bodySink = BodySink{&body_, maxResponseBytes_};
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer_->bodySink);
  // An announced length past the limit is refused before any byte of the body arrives.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxResponseBytes_));

  transfer_->sink = HeaderSink{&statusLine_, &responseHeaders_};
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer_->sink);

  const bool hasBody = method_ == "POST" || method_ == "PUT";
  if (method_ == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (method_ == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
  } else {
    // For PUT the body options below make libcurl prepare a POST; this replaces the verb in the
    // request line. DELETE goes out with no body.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method_.c_str());
  }
  if (hasBody) {
    // The explicit size lets the body contain null bytes; without it libcurl would measure it with
    // strlen.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(requestBody_.size()));
    // libcurl does not copy this data, so requestBody_ must stay unchanged until the transfer is
    // released.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, requestBody_.data());
  }

  curl_slist* list = nullptr;
  for (const auto& [name, value] : requestHeaders_) {
    // "Name;" is curl's way to send a header with an empty value ("Name:" would remove it).
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    list = curl_slist_append(list, line.c_str());
  }
  if (hasBody && !HasHeader(requestHeaders_, "Content-Type")) {
    list = curl_slist_append(list, method_ == "POST"
                                       ? "Content-Type: application/x-www-form-urlencoded"
                                       : "Content-Type: application/octet-stream");
  }
  // No "Expect: 100-continue" round trip before a body.
  if (hasBody) list = curl_slist_append(list, "Expect:");
  // libcurl uses the list without copying it, so the transfer keeps it for ReleaseCurl to free.
  transfer_->headers = list;
  if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

  const CURLMcode added = curl_multi_add_handle(st.multi, easy);
  if (added != CURLM_OK) {
    // inMulti is still false here, so this frees the handle without trying to detach it.
    ReleaseCurl();
    Fail(WebRequestResult::ConnectionError, curl_multi_strerror(added));
    return false;
  }
  transfer_->inMulti = true;
  return true;
}

// Reads the whole file within the poll that calls it, so a large file holds up that frame. Like a
// download, it must fit within the response limit; a file of exactly that size passes.
void WebRequest::ReadFile() {
  std::string path;
  std::error_code ec;
  if (!FilePath(url_, path) || !std::filesystem::is_regular_file(path, ec)) {
    Fail(WebRequestResult::ConnectionError, kFileUnreadable);
    return;
  }
  // Checked before reading, so an oversized file is not loaded into memory first.
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size > maxResponseBytes_) {
    LogTooLarge(maxResponseBytes_);
    Fail(WebRequestResult::DataProcessingError, kTooLarge);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    Fail(WebRequestResult::ConnectionError, kFileUnreadable);
    return;
  }
  body_ = std::move(bytes);
  // Reported as 200 so callers can treat a file like a web answer; there is no status line and
  // there are no headers.
  responseCode_ = 200;
  result_ = WebRequestResult::Success;
}

// Translates libcurl's outcome in order: too large, transfer error, no status, redirect, HTTP
// error, success. The earlier cases go through Fail, which discards the partial answer; HTTP
// errors of 400 and above keep their body.
void WebRequest::FinishCurl(int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  // The status, error text and overrun flag are taken before ReleaseCurl, which destroys the
  // handle and the buffers they come from.
  curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
  std::string curlError = Trim(transfer_->errorBuffer);
  const bool overran = transfer_->bodySink.overran || code == CURLE_FILESIZE_EXCEEDED;
  ReleaseCurl();

  if (overran) {
    LogTooLarge(maxResponseBytes_);
    Fail(WebRequestResult::DataProcessingError, kTooLarge);
    return;
  }
  if (code != CURLE_OK) {
    // libcurl may leave the error buffer empty, so its general text for the code stands in.
    if (curlError.empty()) curlError = curl_easy_strerror(code);
    const bool decoding = code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_WRITE_ERROR;
    Fail(decoding ? WebRequestResult::DataProcessingError : WebRequestResult::ConnectionError,
         curlError);
    return;
  }
  if (status <= 0) {
    Fail(WebRequestResult::ConnectionError, "No answer received");
    return;
  }
  responseCode_ = status;
  // 304 says the caller's copy is still current and involves no redirect, so it counts as a
  // success.
  if (status >= 300 && status < 400 && status != 304) {
    engine::Log::Warning("WebRequest | Redirect (" + std::to_string(status) +
                         ") not followed; the request failed");
    error_ = statusLine_.empty() ? "HTTP/1.1 " + std::to_string(status) : statusLine_;
    // The redirect's page is dropped, but its headers and code stay readable.
    body_.clear();
    result_ = WebRequestResult::ProtocolError;
    return;
  }
  if (status >= 400) {
    std::string line = statusLine_.empty() ? "HTTP/1.1 " + std::to_string(status) : statusLine_;
    // HTTP/2 status lines carry no reason phrase.
    if (std::count(line.begin(), line.end(), ' ') < 2 && *ReasonPhrase(status)) {
      line += std::string(" ") + ReasonPhrase(status);
    }
    error_ = std::move(line);
    result_ = WebRequestResult::ProtocolError;
  } else {
    result_ = WebRequestResult::Success;
  }
}

// Finishes the request without an answer: code, body, status line and headers are wiped, so a
// caller cannot mistake a partial answer for a whole one.
void WebRequest::Fail(WebRequestResult result, std::string error) {
  result_ = result;
  error_ = std::move(error);
  responseCode_ = 0;
  body_.clear();
  statusLine_.clear();
  responseHeaders_.clear();
}

void WebRequest::ReleaseCurl() {
  if (!transfer_) return;
  // An easy handle must leave the multi handle before it is cleaned up, and the header list may be
  // freed only after that. Once transfer_ is reset, further calls do nothing.
  if (transfer_->inMulti && State().multi) curl_multi_remove_handle(State().multi, transfer_->easy);
  curl_easy_cleanup(transfer_->easy);
  curl_slist_free_all(transfer_->headers);
  transfer_.reset();
}

void WebRequest::Abort() {
  Stop(kAborted);
}

void WebRequest::Stop(std::string error) {
  // A finished request keeps its result, so aborting it late has no effect.
  if (IsDone()) return;
  // Leaving the registry may drop the last owner; keep this request alive until the end.
  std::shared_ptr<WebRequest> self = weak_from_this().lock();
  Registry& st = State();
  // Erased before ReleaseCurl, while the easy handle that serves as the key still exists.
  if (transfer_) st.transfers.erase(transfer_->easy);
  std::erase_if(st.fileReads, [this](const auto& r) { return r.get() == this; });
  ReleaseCurl();
  Fail(WebRequestResult::ConnectionError, std::move(error));
}

// Looks for a change in the stored byte count since the last check. With a time-out of 10 s and
// the last change seen at 50 s, a request whose count is still the same at 60 s is stopped.
// Waiting file reads are not checked.
void WebRequest::AbortStalled() {
  Registry& st = State();
  const double now = engine::Time::UnscaledTime();
  std::vector<std::shared_ptr<WebRequest>> stalled;
  for (auto& [easy, request] : st.transfers) {
    if (request->stallTimeoutSeconds_ <= 0) continue;
    const size_t received = request->ReceivedBytes();
    // Tests for a difference, not for growth, because a new status line can make the count
    // smaller.
    if (received != request->lastReceivedBytes_) {
      request->lastReceivedBytes_ = received;
      request->lastNewsAt_ = now;
    } else if (now - request->lastNewsAt_ >= request->stallTimeoutSeconds_) {
      // Collected first, because Stop erases from the map that this loop is walking.
      stalled.push_back(request);
    }
  }
  for (auto& request : stalled) {
    engine::Log::Warning("WebRequest | No answer for " +
                         std::to_string(static_cast<int>(request->stallTimeoutSeconds_)) +
                         " s; the request failed");
    request->Stop(kStalled);
  }
}

void WebRequest::AbortAll() {
  Registry& st = State();
  std::vector<std::shared_ptr<WebRequest>> running;
  for (auto& [easy, request] : st.transfers) running.push_back(request);
  running.insert(running.end(), st.fileReads.begin(), st.fileReads.end());
  // The local list now owns the requests, so the registry can be emptied before Abort runs, and no
  // erase inside Stop touches a container being walked.
  st.transfers.clear();
  st.fileReads.clear();
  for (auto& request : running) request->Abort();
  running.clear();
  if (st.multi) {
    // Comes last, since each Abort above still detaches its handle from the multi handle.
    curl_multi_cleanup(st.multi);
    st.multi = nullptr;
  }
}

void WebRequest::PollAll() {
  Registry& st = State();
  // Requests finished here are released after the loop, when nothing points into them.
  std::vector<std::shared_ptr<WebRequest>> finished;
  // The swap empties the queue first, so each file request is served once.
  finished.swap(st.fileReads);
  for (auto& request : finished) request->ReadFile();

  if (st.multi && !st.transfers.empty()) {
    int running = 0;
    const CURLMcode rc = curl_multi_perform(st.multi, &running);
    if (rc != CURLM_OK) engine::Log::Error(std::string("WebRequest | ") + curl_multi_strerror(rc));
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(st.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Copied out of the message now, because libcurl may invalidate it once the handle is
      // removed or cleaned up in FinishCurl.
      CURL* easy = msg->easy_handle;
      const CURLcode result = msg->data.result;
      auto it = st.transfers.find(easy);
      if (it == st.transfers.end()) {
        // A handle with no registered request is detached and otherwise ignored.
        curl_multi_remove_handle(st.multi, easy);
        continue;
      }
      std::shared_ptr<WebRequest> request = std::move(it->second);
      st.transfers.erase(it);
      request->FinishCurl(result);
      finished.push_back(std::move(request));
    }
  }
  // Runs after the transfers have advanced, so bytes that came in during this call count as news
  // and finished requests are no longer in the map.
  AbortStalled();
}

// Alternates between advancing the transfers and sleeping on their sockets until one leaves the
// registry or the deadline passes. A negative time-out is treated as zero, which still advances
// the transfers once.
bool WebRequest::WaitForActivity(int64_t timeoutMicros) {
  Registry& st = State();
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::microseconds(std::max<int64_t>(0, timeoutMicros));
  while (true) {
    // A file read is served at the next poll; nothing to wait for.
    if (!st.fileReads.empty()) return true;
    // Advances first: a request sent during the frame starts before the wait.
    const size_t before = st.transfers.size();
    if (before > 0) PollAll();
    // A smaller count means a request ended, whether with an answer, an error or a stall.
    if (st.transfers.size() < before) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now).count();
    if (!st.multi || st.transfers.empty()) {
      // With no sockets to watch, the remaining time is slept so that the caller keeps its frame
      // pace.
      std::this_thread::sleep_for(std::chrono::microseconds(left));
      return false;
    }
    // Rounded up, so a wait shorter than a millisecond still waits instead of spinning.
    const int timeoutMs = static_cast<int>((left + 999) / 1000);
    int ready = 0;
    if (curl_multi_poll(st.multi, nullptr, 0, timeoutMs, &ready) != CURLM_OK) {
      // Sleeps out the rest after a failed wait; looping again could fail at once and keep the
      // processor busy.
      std::this_thread::sleep_for(std::chrono::microseconds(left));
      return false;
    }
  }
}

size_t WebRequest::ActiveCount() {
  const Registry& st = State();
  return st.transfers.size() + st.fileReads.size();
}

}  // namespace platform
