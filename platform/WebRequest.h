// One HTTP exchange with the backend, the time server or a content host: GET, url-encoded POST,
// raw PUT or DELETE with ordered request headers. Transfers run on libcurl's multi interface,
// advanced once per frame without blocking; a routine waits for one with `co_await request`.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AsyncOperation.h"
#include "platform/WWWForm.h"

namespace platform {

enum class WebRequestResult {
  InProgress,
  Success,
  ConnectionError,
  ProtocolError,
  DataProcessingError
};

class WebRequest final : public engine::AsyncOperation,
                         public std::enable_shared_from_this<WebRequest> {
 public:
  using Header = std::pair<std::string, std::string>;

  static std::shared_ptr<WebRequest> Get(std::string url);
  // Sends the form's url-encoded bytes as "application/x-www-form-urlencoded".
  static std::shared_ptr<WebRequest> Post(std::string url, const WWWForm& form);
  // Sends the bytes as they are ("application/octet-stream" unless a Content-Type is set).
  static std::shared_ptr<WebRequest> Put(std::string url, std::string rawBody);
  static std::shared_ptr<WebRequest> Delete(std::string url);

  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Headers go out in the order first set; setting a name again replaces its value in place.
  void SetRequestHeader(std::string name, std::string value);

  // A 3xx answer is never followed: it ends the request as an HTTP error carrying the
  // redirect's code, with a log line. Requests carry keys, ids and the account's auth-key, which
  // must not travel to another host, and every address the app asks is the one it means.

  // The most answer bytes taken; an answer that runs past it ends the request as a data
  // processing error, with a log line, and nothing of it is kept. Set before Send().
  static constexpr size_t kDefaultMaxResponseBytes = 1024 * 1024;
  void SetMaxResponseBytes(size_t limit);
  size_t MaxResponseBytes() const { return maxResponseBytes_; }

  // Opens a connection of its own for this request instead of reusing a kept-alive one.
  // libcurl sends a request again on its own when a reused connection closes before any answer
  // byte; a GET whose answer changes server state must go out once, as the writes do.
  void SetFreshConnection(bool fresh);

  // Ends the request as a connection error "Transfer stalled" (code 0) when no byte of answer
  // has arrived for that many seconds of unscaled game time (the engine's clock, stopped while
  // paused); 0, the default, waits for ever. Checked each time the transfers are advanced.
  void SetStallTimeout(double seconds);
  // Bytes of answer (status line, headers and body) received so far.
  size_t ReceivedBytes() const;

  // Starts the transfer; it is then advanced by the frame loop (or PollAll). A started
  // request runs to its end even if the caller lets go of it; Abort() stops it.
  // "file://" addresses are read from disk on the next poll; schemes other than http, https
  // and file fail at once as a connection error.
  std::shared_ptr<WebRequest> Send();
  // Stops a request that has not finished: it ends as a connection error "Request aborted".
  void Abort();

  bool IsDone() const override { return result_ != WebRequestResult::InProgress; }
  bool IsSent() const { return sent_; }
  WebRequestResult Result() const { return result_; }
  // A transfer that brought no usable answer (refused, reset, cut short, aborted).
  bool IsNetworkError() const {
    return result_ == WebRequestResult::ConnectionError ||
           result_ == WebRequestResult::DataProcessingError;
  }
  // An answer with a status code of 400 or above, or a redirect that was not followed.
  bool IsHttpError() const { return result_ == WebRequestResult::ProtocolError; }
  // 0 until an answer arrived, and for every network error.
  int64_t ResponseCode() const { return responseCode_; }
  // The transfer's error text for a network error, the status line ("HTTP/1.1 404 Not Found")
  // for an HTTP error, empty otherwise.
  const std::string& Error() const { return error_; }

  const std::string& Text() const { return body_; }
  std::span<const std::uint8_t> Data() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
  }
  // Response headers of the answer, in the order they arrived.
  const std::vector<Header>& ResponseHeaders() const { return responseHeaders_; }
  // The last value of a response header, matched without regard to case; empty when absent.
  std::string GetResponseHeader(std::string_view name) const;

  const std::string& Url() const { return url_; }
  const std::string& Method() const { return method_; }
  const std::vector<Header>& RequestHeaders() const { return requestHeaders_; }
  const std::string& RequestBody() const { return requestBody_; }

  // curl_global_init, once per process; main calls it, Send calls it if main did not.
  static void GlobalInit();
  // Advances every transfer without waiting and completes the finished ones. The frame loop
  // calls it through its "http" hook; code without an engine calls it directly.
  static void PollAll();
  // Waits up to timeoutMicros on the sockets of the running transfers, advancing them as news
  // arrives; returns early, true, once a request finished. Sleeps the whole time when none is
  // running. The frame loop waits here for its next frame.
  static bool WaitForActivity(int64_t timeoutMicros);
  // Requests sent and not yet finished.
  static size_t ActiveCount();
  // Aborts every running request (app teardown).
  static void AbortAll();

 private:
  struct Transfer;
  friend struct Transfer;

  WebRequest(std::string method, std::string url, std::string body);
  static std::shared_ptr<WebRequest> Make(std::string method, std::string url, std::string body);

  bool StartCurl();
  void ReadFile();
  void FinishCurl(int curlCode);
  void Fail(WebRequestResult result, std::string error);
  void ReleaseCurl();
  // Ends every transfer that has had no news for longer than its stall time-out.
  static void AbortStalled();
  // Stops a running request as a connection error with that text.
  void Stop(std::string error);

  std::string method_;
  std::string url_;
  std::string requestBody_;
  std::vector<Header> requestHeaders_;
  bool sent_ = false;
  bool freshConnection_ = false;
  double stallTimeoutSeconds_ = 0;
  size_t lastReceivedBytes_ = 0;
  double lastNewsAt_ = 0;
  size_t maxResponseBytes_ = kDefaultMaxResponseBytes;

  WebRequestResult result_ = WebRequestResult::InProgress;
  int64_t responseCode_ = 0;
  std::string error_;
  std::string body_;
  std::string statusLine_;
  std::vector<Header> responseHeaders_;

  std::unique_ptr<Transfer> transfer_;
};

}  // namespace platform
