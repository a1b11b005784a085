/*
 * Tests form encoding and runs HTTP and file requests against loopback sockets and temporary
 * files, with no outside network. A typical test builds a WebRequest, sends it and steps engine
 * frames until it is done, then compares what the caller sees with what the server recorded.
 * Handlers answer on other threads than the test, so waits are loops with a frame limit, and the
 * gate holds back the /slow answer until the test opens it. Unfinished requests are counted
 * process-wide by ActiveCount(), which several tests expect to fall to zero.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/WWWForm.h"
#include "platform/WebRequest.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/TestApp.h"

namespace {

using platform::WebRequest;
using platform::WebRequestResult;
using platform::WWWForm;

// ---- Form encoding ----------------------------------------------------------------------------

TEST(WWWFormTest, EncodesFieldsInOrderAsUrlEncodedUtf8) {
  struct Case {
    const char* what;
    // A list of pairs rather than a map, because order and repeated names must survive: b=2, a=1,
    // b=3 comes out in exactly that sequence.
    std::vector<std::pair<std::string, std::string>> fields;
    std::string expected;
  };
  // Escaping works on bytes, so the two bytes C3 AB become %C3%AB. A space turns into a plus sign,
  // which is why a literal plus has to become %2B; otherwise a reader of the form would take it
  // for a space.
  const Case cases[] = {
      {"empty form", {}, ""},
      {"order kept", {{"b", "2"}, {"a", "1"}, {"b", "3"}}, "b=2&a=1&b=3"},
      {"space is plus, plus is escaped", {{"q", "a b+c"}}, "q=a+b%2Bc"},
      {"unreserved kept", {{"k", "AZaz09-._~"}}, "k=AZaz09-._~"},
      {"reserved escaped in upper-case hex",
       {{"k", "&=?/#%*@:,;"}},
       "k=%26%3D%3F%2F%23%25%2A%40%3A%2C%3B"},
      {"utf-8 bytes",
       {{"name", "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC"}},
       "name=Zo%C3%AB+%E6%9D%B1%E4%BA%AC"},
      {"names escaped too", {{"a b&", ""}}, "a+b%26="},
      {"line breaks", {{"t", "1\r\n2"}}, "t=1%0D%0A2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new form for each case, since AddField appends and earlier fields would show up in the
    // next result.
    WWWForm form;
    for (const auto& [name, value] : c.fields) form.AddField(name, value);
    EXPECT_EQ(form.Encode(), c.expected);
  }
}

TEST(WWWFormTest, WholeNumbersAreDecimalText) {
  WWWForm form;
  form.AddField("count", -42);
  form.AddField("zero", 0);
  // The largest 32-bit signed integer; the minus sign of -42 above is an unreserved character and
  // stays unescaped.
  form.AddField("big", 2147483647);
  EXPECT_EQ(form.Encode(), "count=-42&zero=0&big=2147483647");
}

// ---- Peers -------------------------------------------------------------------------------------

// A port with nothing listening: bound to find a free one, then closed again.
int RefusingPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroing leaves the port at 0, which asks the system to pick a free one when the socket is
  // bound.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  // The chosen port is known only after binding, so the address is read back from the socket
  // before it is closed.
  socklen_t len = sizeof(addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // Ports are held in network byte order, hence the conversion. Nothing holds the port after the
  // close, so use the number straight away.
  return ntohs(addr.sin_port);
}

// Answers one request with a Content-Length longer than the body it sends, then hangs up.
class CuttingServer {
 public:
  // The socket is already listening when the constructor returns, so a client may connect at once;
  // the system queues the connection until the thread accepts it.
  CuttingServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::listen(fd_, 4);
    socklen_t len = sizeof(addr);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because Serve() uses the descriptor that the lines above set up.
    thread_ = std::thread([this] { Serve(); });
  }
  // The flag must be set before the join, or a thread still waiting for a client would never end.
  // The descriptor is closed after the join, so the thread cannot poll a number that has been
  // closed or reused.
  ~CuttingServer() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/cut"; }

 private:
  // Waits in slices of 10 ms so that a stop request is noticed soon. A hang-up also makes poll()
  // return a positive count, so true means that a read will not block, not that data is there; the
  // caller still checks the result of recv().
  bool Readable(int fd) {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 10) > 0) return true;
    }
    return false;
  }
  void Serve() {
    if (!Readable(fd_)) return;
    const int client = ::accept(fd_, nullptr, nullptr);
    if (client < 0) return;
    std::string head;
    char buffer[1024];
    // The request head may arrive in several pieces. Searching the collected text, not the latest
    // piece, also finds a blank line that was split across two reads.
    while (head.find("\r\n\r\n") == std::string::npos && Readable(client)) {
      const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
      if (n <= 0) break;
      head.append(buffer, static_cast<size_t>(n));
    }
    // Promises 100 bytes but carries 11, so closing the socket leaves the client 89 short.
    // MSG_NOSIGNAL makes a send to a departed client return an error instead of raising SIGPIPE,
    // which would end the test process.
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly a part";
    ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::close(client);
  }

  int fd_ = -1;
  int port_ = 0;
  // Atomic because the destructor writes it on the test's thread while Serve() reads it on its
  // own.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class WebRequestTest : public testing_support::EngineTest {
 protected:
  WebRequestTest() {
    // Made before the routes, because the /slow handler copies this pointer when it is registered.
    gate_ = server_.MakeGate();
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // The first capture group of the route pattern; it matches digits only, so the conversion
      // gets a number.
      const int code = std::stoi(req.matches[1]);
      res.status = code;
      res.set_header("X-Answer", std::to_string(code));
      // HTTP allows no body in a 304 answer, so the matching test case expects empty text.
      if (code != 304) res.set_content("body of " + std::to_string(code), "text/plain");
    });
    // The method is put in front of the body, so the answer shows which verb reached the server as
    // well as what it carried.
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.method + ":" + req.body, "text/plain");
    };
    server_.Get("/echo", echo).Post("/echo", echo).Put("/echo", echo).Delete("/echo", echo);
    // Capturing by value gives the handler its own share of the gate, which stays alive for as
    // long as the handler exists.
    server_.Get("/slow", [gate = gate_](const httplib::Request&, httplib::Response& res) {
      gate->Wait();
      res.set_content("late", "text/plain");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/status/200");
    });
    const auto moved = [](const httplib::Request& req, httplib::Response& res) {
      // The code comes from the path, so one handler serves each redirect status under each of the
      // four methods.
      res.set_redirect("/status/200", std::stoi(req.matches[1]));
    };
    server_.Get(R"(/moved/(\d+))", moved)
        .Post(R"(/moved/(\d+))", moved)
        .Put(R"(/moved/(\d+))", moved)
        .Delete(R"(/moved/(\d+))", moved);
    server_.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'a'), "text/plain");
    });
    // Without a length up front: the limit holds while the bytes arrive.
    server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const size_t total = std::stoul(req.matches[1]);
      res.set_chunked_content_provider(
          "text/plain", [total](size_t offset, httplib::DataSink& sink) {
            // The offset counts the bytes already written, so reaching the total means that the
            // body is complete and the stream can be closed.
            if (offset >= total) {
              sink.done();
              return true;
            }
            // Pieces of at most 700 bytes: a total of 1000 goes out as 700 and 300, while 5000
            // passes a limit of 1000 in its second piece. The limit is thus crossed in the middle
            // of the stream.
            const std::string piece(std::min<size_t>(700, total - offset), 'b');
            // A failed write returns false, which ends the stream once the client has hung up.
            return sink.write(piece.data(), piece.size());
          });
    });
  }

  // Starts the server here rather than in the constructor, because a fatal assertion returns from
  // its function and a constructor cannot be left that way. By now the routes are all registered.
  void SetUp() override { ASSERT_TRUE(server_.Start()); }

  // Steps frames until `done` holds. The short real pause between frames only gives the
  // server's thread time to answer; nothing here measures time.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 20000) {
    // The bound turns a lost answer into a failed test instead of a hang: 20000 frames with pauses
    // of 200 microseconds allow at least four seconds. The condition is tested before stepping, so
    // one that already holds costs no frame.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Eng().StepFrames(1);
      if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The last frame may have fulfilled the condition, so it is tested once more after the loop.
    return done();
  }
  bool Finish(const std::shared_ptr<WebRequest>& request) {
    return StepUntil([&] { return request->IsDone(); });
  }

  testing_support::LoopbackServer server_;
  std::shared_ptr<testing_support::Gate> gate_;
};

// ---- Answers -----------------------------------------------------------------------------------

TEST_F(WebRequestTest, StatusCodesAreReportedWithTheirBodies) {
  struct Case {
    int code;
    WebRequestResult result;
    std::string body;
    std::string error;
  };
  // Codes from 400 up are protocol errors: they keep the body and take the status line as error
  // text. A 304 counts as a success with an empty body.
  const Case cases[] = {
      {200, WebRequestResult::Success, "body of 200", ""},
      {201, WebRequestResult::Success, "body of 201", ""},
      {304, WebRequestResult::Success, "", ""},
      {403, WebRequestResult::ProtocolError, "body of 403", "HTTP/1.1 403 Forbidden"},
      {404, WebRequestResult::ProtocolError, "body of 404", "HTTP/1.1 404 Not Found"},
      {500, WebRequestResult::ProtocolError, "body of 500", "HTTP/1.1 500 Internal Server Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto request = WebRequest::Get(server_.Url("/status/" + std::to_string(c.code)));
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->ResponseCode(), c.code);
    EXPECT_EQ(request->Result(), c.result);
    // An HTTP error and a network error are separate answers: a 404 sets the first and leaves the
    // second false, because the server did reply.
    EXPECT_EQ(request->IsHttpError(), c.code >= 400);
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_EQ(request->Text(), c.body);
    EXPECT_EQ(request->Data().size(), c.body.size());
    EXPECT_EQ(request->Error(), c.error);
    // The server sends the name as X-Answer, so this lookup also shows that case does not matter.
    EXPECT_EQ(request->GetResponseHeader("x-answer"), std::to_string(c.code));
  }
  EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, NoRedirectIsFollowedWhateverTheMethodOrCode) {
  // Clients that follow redirects commonly turn a POST into a GET for 301, 302 and 303 but repeat
  // the method for 307 and 308, so both families are covered.
  for (const int code : {301, 302, 303, 307, 308}) {
    for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
      SCOPED_TRACE(std::to_string(code) + " " + method);
      // The log line names the code but not the method. Without clearing, the line left by GET
      // would satisfy the check for POST, PUT and DELETE.
      engine::Log::ClearCaptured();
      const std::string url = server_.Url("/moved/" + std::to_string(code));
      // Copied into a string so that the comparisons below look at the text and not at pointers.
      const std::string m = method;
      auto request = m == "GET"    ? WebRequest::Get(url)
                     : m == "POST" ? WebRequest::Post(url, WWWForm())
                     : m == "PUT"  ? WebRequest::Put(url, "x")
                                   : WebRequest::Delete(url);
      request->Send();
      ASSERT_TRUE(Finish(request));
      EXPECT_EQ(request->Result(), WebRequestResult::ProtocolError);
      EXPECT_EQ(request->ResponseCode(), code);
      EXPECT_EQ(request->Text(), "");
      EXPECT_TRUE(engine::Log::Contains("WebRequest | Redirect (" + std::to_string(code) +
                                        ") not followed; the request failed"));
    }
  }
  // Asks the server's own record: a redirect that was followed and then hidden from the caller
  // would still appear here.
  for (const auto& asked : server_.Requests()) EXPECT_NE(asked.path, "/status/200");
}

// ---- Answer size -------------------------------------------------------------------------------

TEST_F(WebRequestTest, AnAnswerPastTheLimitFailsWithALineAndKeepsNothing) {
  // The process id keeps test processes that run at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("velmora-limit-" + std::to_string(::getpid()));
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before a request reads it. Its 1001 bytes are one too many for a limit of 1000 and
  // exactly enough for 1001.
  std::ofstream(file) << std::string(1001, 'c');
  const struct {
    const char* name;
    std::string url;
    size_t limit;  // 0: the default
    bool taken;
  } cases[] = {
      {"at the limit", server_.Url("/bytes/1000"), 1000, true},
      {"one past it", server_.Url("/bytes/1001"), 1000, false},
      {"streamed, at the limit", server_.Url("/chunked/1000"), 1000, true},
      {"streamed past it", server_.Url("/chunked/5000"), 1000, false},
      {"past the default",
       server_.Url("/bytes/" + std::to_string(WebRequest::kDefaultMaxResponseBytes + 1)), 0, false},
      {"a file past it", "file://" + file.string(), 1000, false},
      {"a file within it", "file://" + file.string(), 1001, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::ClearCaptured();
    auto request = WebRequest::Get(c.url);
    // Cases with 0 leave the setter uncalled, so the built-in limit is what gets tested.
    if (c.limit > 0) request->SetMaxResponseBytes(c.limit);
    request->Send();
    ASSERT_TRUE(Finish(request));
    // The limit actually in force, needed for the expected log text. Accepted cases are sized to
    // match it exactly, so it also serves as the expected length of the body.
    const size_t limit = c.limit > 0 ? c.limit : WebRequest::kDefaultMaxResponseBytes;
    const bool logged = engine::Log::Contains("WebRequest | Answer larger than " +
                                              std::to_string(limit) + " bytes; the request failed");
    if (c.taken) {
      EXPECT_EQ(request->Result(), WebRequestResult::Success);
      EXPECT_EQ(request->Text().size(), limit);
      EXPECT_FALSE(logged);
    } else {
      // Nothing of the answer is handed on: although the server sent a 200, the code reads 0 and
      // the text is empty. The result also counts as a network error, so callers that check only
      // IsNetworkError() notice it.
      EXPECT_EQ(request->Result(), WebRequestResult::DataProcessingError);
      EXPECT_TRUE(request->IsNetworkError());
      EXPECT_EQ(request->ResponseCode(), 0);
      EXPECT_EQ(request->Text(), "");
      EXPECT_EQ(request->Error(), "Answer too large");
      EXPECT_TRUE(logged);
    }
  }
  std::filesystem::remove(file);
}

// ---- What goes out -----------------------------------------------------------------------------

TEST_F(WebRequestTest, RequestHeadersGoOutInTheOrderSet) {
  auto request = WebRequest::Get(server_.Url("/echo"));
  request->SetRequestHeader("x-jx-platform", "Android");
  request->SetRequestHeader("x-jx-api-version", "1.0.0");
  request->SetRequestHeader("x-jx-app-version", "old");
  request->SetRequestHeader("auth-key", "auth-17-secret");
  // libcurl takes a bare "Name:" as an order to leave that header out, so one with an empty value
  // needs special treatment to be sent at all.
  request->SetRequestHeader("x-jx-debug", "");
  request->SetRequestHeader("x-jx-locale", "de");
  // Names match without regard to case. The new value takes over the third position instead of
  // being added at the end or sent twice.
  request->SetRequestHeader("X-JX-App-Version", "2.3.1");  // replaces the value in place
  request->Send();
  ASSERT_TRUE(Finish(request));

  const auto sent = server_.LastRequest();
  const std::vector<std::string> ours = {"x-jx-platform", "x-jx-api-version", "x-jx-app-version",
                                         "auth-key",      "x-jx-debug",       "x-jx-locale"};
  std::vector<std::string> seen;
  // The transport adds headers of its own, such as Host, which are skipped here. A header of ours
  // that was sent twice would appear twice in the list and fail the comparison.
  for (const auto& name : sent.HeaderNames()) {
    if (std::find(ours.begin(), ours.end(), name) != ours.end()) seen.push_back(name);
  }
  EXPECT_EQ(seen, ours);
  EXPECT_EQ(sent.Header("x-jx-app-version"), "2.3.1");
  EXPECT_TRUE(sent.HasHeader("x-jx-debug"));
  EXPECT_EQ(sent.Header("x-jx-debug"), "");
}

TEST_F(WebRequestTest, HeadersThatWouldSplitTheRequestAreRefused) {
  auto request = WebRequest::Get(server_.Url("/echo"));
  // Sent as it stands, the line break would end this header and make x-evil a header of its own.
  // The whole header is refused, not just cut at the break, so x-note must be missing too.
  request->SetRequestHeader("x-note", "a\r\nx-evil: 1");
  request->SetRequestHeader("x-ok", "1");
  request->Send();
  // The header list is fixed by Send(): this one is ignored even though no frame has run since.
  request->SetRequestHeader("x-late", "1");
  ASSERT_TRUE(Finish(request));
  const auto sent = server_.LastRequest();
  EXPECT_FALSE(sent.HasHeader("x-evil"));
  EXPECT_FALSE(sent.HasHeader("x-note"));
  EXPECT_FALSE(sent.HasHeader("x-late"));
  EXPECT_EQ(sent.Header("x-ok"), "1");
}

TEST_F(WebRequestTest, PostSendsTheUrlEncodedFormBytes) {
  WWWForm form;
  // Holds a plus sign and a space, which must come out differently, as %2B and +, for the server
  // to tell them apart.
  form.AddField("email", "a+b@ex ample.com");
  form.AddField("name", "Zo\xC3\xAB \xE6\x9D\xB1\xE4\xBA\xAC");
  form.AddField("sym", "&=?/#%~");
  form.AddField("count", 7);
  auto request = WebRequest::Post(server_.Url("/echo"), form)->Send();
  ASSERT_TRUE(Finish(request));

  const std::string expected =
      "email=a%2Bb%40ex+ample.com&name=Zo%C3%AB+%E6%9D%B1%E4%BA%AC&sym=%26%3D%3F%2F%23%25~&count=7";
  const auto sent = server_.LastRequest();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.body, expected);
  EXPECT_EQ(sent.Header("Content-Type"), "application/x-www-form-urlencoded");
  // With an Expect header the client would wait for the server's go-ahead before sending the body.
  EXPECT_FALSE(sent.HasHeader("Expect"));
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), "POST:" + expected);
}

TEST_F(WebRequestTest, PutSendsTheRawBodyUnchanged) {
  // The explicit length is needed because the text contains a zero byte, at which a plain C string
  // would end. The count of 33 is made up of 26 characters, the two raw bytes, the four of "+%20"
  // and the literal's own terminating zero.
  const std::string body("package=energy_medium&bin=\x00\xFF+%20", 33);
  auto request = WebRequest::Put(server_.Url("/echo"), body)->Send();
  ASSERT_TRUE(Finish(request));
  const auto sent = server_.LastRequest();
  EXPECT_EQ(sent.method, "PUT");
  EXPECT_EQ(sent.body, body);
  // Marked as raw bytes and not as a form, so a server has no reason to decode the plus sign or
  // the %20.
  EXPECT_EQ(sent.Header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(request->Text(), "PUT:" + body);
}

TEST_F(WebRequestTest, DeleteSendsNoBody) {
  auto request = WebRequest::Delete(server_.Url("/echo"))->Send();
  ASSERT_TRUE(Finish(request));
  const auto sent = server_.LastRequest();
  EXPECT_EQ(sent.method, "DELETE");
  EXPECT_EQ(sent.body, "");
  EXPECT_EQ(request->Method(), "DELETE");
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), "DELETE:");
}

// ---- Network failures --------------------------------------------------------------------------

TEST_F(WebRequestTest, RefusedConnectionIsANetworkErrorWithoutCode) {
  // The port is picked immediately before use. The connection is refused at once, so the test does
  // not depend on a time-out.
  auto request =
      WebRequest::Get("http://127.0.0.1:" + std::to_string(RefusingPort()) + "/time")->Send();
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_FALSE(request->IsHttpError());
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_FALSE(request->Error().empty());
  EXPECT_EQ(request->Text(), "");
}

TEST_F(WebRequestTest, AnswerCutShortIsANetworkError) {
  CuttingServer cutting;
  auto request = WebRequest::Get(cutting.Url())->Send();
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_TRUE(request->IsNetworkError());
  // A complete 200 status line did arrive, yet the code is 0: a status counts only when the whole
  // answer was received.
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_FALSE(request->Error().empty());
  EXPECT_EQ(request->Text(), "");  // a torn body is not handed on
}

TEST_F(WebRequestTest, OtherSchemesFailAtOnceWithoutAPoll) {
  for (const char* url : {"ftp://127.0.0.1/file", "mailto:someone@example.com", "", "no scheme"}) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url)->Send();
    // Done straight after Send(), with no frame in between, and not entered among the active
    // requests. Code that waits on a request must therefore cope with one that has already ended.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
  }
}

// ---- The frame loop ----------------------------------------------------------------------------

TEST_F(WebRequestTest, SlowServerDoesNotHoldUpFramesOrOtherRequests) {
  auto slow = WebRequest::Get(server_.Url("/slow"))->Send();
  auto fast = WebRequest::Get(server_.Url("/status/200"))->Send();
  // Waiting for two recorded requests makes sure that the slow one has reached the server;
  // otherwise the frames below might merely show a request that had not gone out yet.
  ASSERT_TRUE(StepUntil([&] { return fast->IsDone() && server_.RequestCount() == 2; }));
  EXPECT_EQ(fast->ResponseCode(), 200);

  const int64_t before = engine::Time::FrameCount();
  Eng().StepFrames(25);
  // The gate is still closed, so had a frame waited for the slow answer, these 25 would not have
  // finished.
  EXPECT_EQ(engine::Time::FrameCount(), before + 25);
  EXPECT_FALSE(slow->IsDone());
  EXPECT_EQ(WebRequest::ActiveCount(), 1u);

  gate_->Open();
  ASSERT_TRUE(Finish(slow));
  EXPECT_EQ(slow->ResponseCode(), 200);
  EXPECT_EQ(slow->Text(), "late");
}

class Fetcher : public engine::Component {
 public:
  // Filled in by the test after the component is added, so the first frame must not be stepped
  // before that: the routine reads it when it starts.
  std::string url;
  std::shared_ptr<WebRequest> request;
  bool resumed = false;

 protected:
  void Start() override { StartCoroutine(Fetch(this)); }

 private:
  // Static, with the component passed in as a pointer that the coroutine keeps in its frame; the
  // component has to outlive the routine.
  static engine::Routine Fetch(Fetcher* self) {
    // Stored in the member before the wait, so the request has an owner during it and the test can
    // inspect the result afterwards.
    self->request = WebRequest::Get(self->url);
    co_await self->request->Send();
    self->resumed = true;
  }
};

TEST_F(WebRequestTest, RoutineAwaitingARequestResumesWhenItCompletes) {
  auto& fetcher = SceneRef().CreateGameObject("Fetcher").AddComponent<Fetcher>();
  fetcher.url = server_.Url("/slow");
  ASSERT_TRUE(StepUntil([&] { return server_.RequestCount() == 1; }));
  // The server is holding the request by now, so these frames show that stepping alone does not
  // resume the routine.
  Eng().StepFrames(5);
  EXPECT_FALSE(fetcher.resumed);

  gate_->Open();
  ASSERT_TRUE(StepUntil([&] { return fetcher.resumed; }));
  ASSERT_TRUE(fetcher.request->IsDone());
  EXPECT_EQ(fetcher.request->Text(), "late");
}

// ---- Aborting and lifetime ---------------------------------------------------------------------

TEST_F(WebRequestTest, AbortEndsARunningRequest) {
  auto request = WebRequest::Get(server_.Url("/slow"))->Send();
  // Makes sure the abort meets a request that the server is already working on; aborting before
  // sending is tested separately below.
  ASSERT_TRUE(StepUntil([&] { return server_.RequestCount() == 1; }));
  request->Abort();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->Error(), "Request aborted");
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_EQ(WebRequest::ActiveCount(), 0u);
  // A second abort and later frames must leave the finished result as it was.
  request->Abort();
  Eng().StepFrames(3);
  EXPECT_EQ(request->Error(), "Request aborted");
}

TEST_F(WebRequestTest, AbortBeforeSendKeepsItFromGoingOut) {
  auto request = WebRequest::Get(server_.Url("/status/200"));
  request->Abort();
  // Sending after an abort does nothing: the request stays finished with the abort error and the
  // server sees no connection attempt turn into a request.
  request->Send();
  Eng().StepFrames(3);
  EXPECT_EQ(request->Error(), "Request aborted");
  EXPECT_EQ(server_.RequestCount(), 0u);
  EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, DroppedRequestRunsToItsEndAndIsThenReleased) {
  // Observes the request without owning it, so it expires when the last real owner lets go.
  std::weak_ptr<WebRequest> watch;
  {
    auto request = WebRequest::Get(server_.Url("/slow"))->Send();
    watch = request;
  }
  // The test's own pointer is gone, so the request is being kept alive by the set of active ones.
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(WebRequest::ActiveCount(), 1u);
  ASSERT_TRUE(StepUntil([&] { return server_.RequestCount() == 1; }));
  gate_->Open();
  ASSERT_TRUE(StepUntil([&] { return WebRequest::ActiveCount() == 0; }));
  // Leaving the active set released the last reference; had something else kept a pointer, the
  // request would still exist here.
  EXPECT_TRUE(watch.expired());
}

TEST_F(WebRequestTest, EngineTeardownAbortsRunningRequestsAndTheNextEngineSendsAgain) {
  auto request = WebRequest::Get(server_.Url("/slow"))->Send();
  ASSERT_TRUE(StepUntil([&] { return server_.RequestCount() == 1; }));
  // The engine goes away while the server still holds the answer. The test's pointer stays valid
  // and shows the request as aborted, not as pending for ever.
  engine_.reset();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "Request aborted");
  EXPECT_EQ(WebRequest::ActiveCount(), 0u);

  // A fresh engine is put in place before Finish(), which needs frames to step. The 201 shows that
  // tearing down the old one did not leave the request layer unusable.
  engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
  auto again = WebRequest::Get(server_.Url("/status/201"))->Send();
  ASSERT_TRUE(Finish(again));
  EXPECT_EQ(again->ResponseCode(), 201);
}

TEST_F(WebRequestTest, PollAllDrivesRequestsWithoutAnEngine) {
  engine_.reset();
  auto request = WebRequest::Get(server_.Url("/status/200"))->Send();
  // Finish() steps engine frames and there is no engine here, so the loop polls directly, with the
  // same bound and pause.
  for (int i = 0; i < 20000 && !request->IsDone(); ++i) {
    WebRequest::PollAll();
    if (!request->IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Text(), "body of 200");
}

TEST_F(WebRequestTest, FrameWaitReturnsOnceAnAnswerArrivesAndNotBefore) {
  auto slow = WebRequest::Get(server_.Url("/slow"))->Send();
  // Waits until the server holds the request; the wait itself sends it.
  for (int i = 0; i < 20000 && server_.RequestCount() == 0; ++i) WebRequest::WaitForActivity(1000);
  // The loop above also ends when its tries run out, so this confirms that the request really
  // arrived.
  ASSERT_EQ(server_.RequestCount(), 1u);
  // False reports that the wait ran out. The request itself is untouched and can still complete
  // later.
  EXPECT_FALSE(WebRequest::WaitForActivity(2000));  // no answer yet: the whole wait passes
  EXPECT_FALSE(slow->IsDone());

  gate_->Open();
  // A long wait ends as soon as the answer is read, finished and ready for the next frame.
  EXPECT_TRUE(WebRequest::WaitForActivity(10'000'000));
  // No frame was stepped in this test, so the wait itself must have read the answer and finished
  // the request.
  ASSERT_TRUE(slow->IsDone());
  EXPECT_EQ(slow->Text(), "late");
  EXPECT_EQ(WebRequest::ActiveCount(), 0u);
  EXPECT_FALSE(WebRequest::WaitForActivity(0));  // nothing running: returns at once
}

// ---- file:// -----------------------------------------------------------------------------------

class FileRequestTest : public testing_support::EngineTest {
 protected:
  FileRequestTest() {
    // mkdtemp() writes the unique name over the six X characters, so this has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/webrequest-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  ~FileRequestTest() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(FileRequestTest, FileAddressesAreReadFromDiskOnTheNextPoll) {
  // Ten bytes, including a zero, a line break pair and 0xFF, chosen so that text conversion or
  // stopping at the zero would change the result. The explicit length keeps the zero and what
  // follows it.
  const std::string bytes("\x89PNG\r\n\x1A\n\x00\xFF", 10);
  // The name contains a space while the addresses below say %20, so the path must be decoded
  // before the file is opened.
  std::ofstream(dir_ / "a b.png", std::ios::binary) << bytes;

  struct Case {
    std::string url;
    bool found;
  };
  const Case cases[] = {
      {"file://" + (dir_ / "a%20b.png").string(), true},
      {"file://localhost" + (dir_ / "a%20b.png").string(), true},
      {"file://" + (dir_ / "missing.png").string(), false},
      {"file://" + dir_.string(), false},  // a folder is not a file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto request = WebRequest::Get(c.url)->Send();
    // Unlike a refused scheme, a file request is still open after Send() and ends within one
    // frame, even when the file is missing.
    EXPECT_FALSE(request->IsDone());
    Eng().StepFrames(1);
    ASSERT_TRUE(request->IsDone());
    if (c.found) {
      EXPECT_EQ(request->Result(), WebRequestResult::Success);
      EXPECT_EQ(request->ResponseCode(), 200);
      // Compared through the raw data with both ends given, so the embedded zero does not shorten
      // the comparison.
      EXPECT_EQ(std::string(request->Data().begin(), request->Data().end()), bytes);
    } else {
      EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
      EXPECT_EQ(request->ResponseCode(), 0);
      EXPECT_FALSE(request->Error().empty());
    }
  }
}

}  // namespace
