// The HTTP layer under a peer that misbehaves: a request that is not idempotent (or asks for a
// fresh connection) goes out once even when the connection dies after the server read it, a
// request with a stall time-out ends when it hears nothing for that long, and a redirect is not
// followed where the caller forbids it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/WWWForm.h"
#include "platform/WebRequest.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/HangUpPeer.h"
#include "tests/support/TestApp.h"

namespace {

using platform::WebRequest;
using platform::WebRequestResult;
using testing_support::HangUpPeer;

class WebRequestFaultTest : public testing_support::EngineTest {
 protected:
  // Steps frames until the request ends; the short real pause only lets the peer's thread run.
  bool Finish(const std::shared_ptr<WebRequest>& request) {
    for (int i = 0; i < 20000 && !request->IsDone(); ++i) {
      Eng().StepFrames(1);
      if (!request->IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return request->IsDone();
  }
};

// GET /keep is answered on a kept-alive connection; everything else is read, counted and then
// the connection is closed without an answer.
HangUpPeer::Handler KeepOnlyGets() {
  return [](const HangUpPeer::Request& r) -> std::optional<std::string> {
    if (r.method == "GET" && r.path == "/keep") return HangUpPeer::Answer(200, "ok");
    return std::nullopt;
  };
}

TEST_F(WebRequestFaultTest, WriteRequestsGoOutOnceWhenTheConnectionDiesAfterTheServerReadThem) {
  HangUpPeer peer(KeepOnlyGets());
  const auto make = [&](const std::string& method) -> std::shared_ptr<WebRequest> {
    platform::WWWForm form;
    form.AddField("category", "science");
    if (method == "POST") return WebRequest::Post(peer.Url("/quiz/finishes"), form);
    if (method == "PUT") return WebRequest::Put(peer.Url("/quiz/finishes"), form.Encode());
    return WebRequest::Delete(peer.Url("/quiz/finishes"));
  };
  int sent = 0;
  for (const std::string method : {"POST", "PUT", "DELETE"}) {
    SCOPED_TRACE(method);
    // A kept-alive connection from an answered request is in the pool when the write goes out.
    auto warm = WebRequest::Get(peer.Url("/keep"))->Send();
    ASSERT_TRUE(Finish(warm));
    ASSERT_EQ(warm->ResponseCode(), 200);

    auto write = make(method)->Send();
    ASSERT_TRUE(Finish(write));
    ++sent;
    EXPECT_EQ(peer.Count(method + " /quiz/finishes"), 1);
    EXPECT_EQ(write->Result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(write->IsNetworkError());
    EXPECT_EQ(write->ResponseCode(), 0);
    EXPECT_EQ(write->Text(), "");
  }
  EXPECT_EQ(sent, 3);
}

// A GET that changes server state asks for a connection of its own, so libcurl never sends it
// again when a reused connection dies before the answer.
TEST_F(WebRequestFaultTest, AGetOnAFreshConnectionGoesOutOnceWhenTheConnectionDies) {
  HangUpPeer peer(KeepOnlyGets());
  for (int send = 1; send <= 3; ++send) {
    SCOPED_TRACE(send);
    auto warm = WebRequest::Get(peer.Url("/keep"))->Send();
    ASSERT_TRUE(Finish(warm));
    auto list = WebRequest::Get(peer.Url("/offer/list"));
    list->SetFreshConnection(true);
    list->Send();
    ASSERT_TRUE(Finish(list));
    EXPECT_EQ(peer.Count("GET /offer/list"), send);
    EXPECT_EQ(list->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(list->ResponseCode(), 0);
  }
}

// The stall time-out counts game time without news: a request that hears nothing ends as a
// connection error, each byte of answer puts the end off, and without a time-out it waits.
TEST_F(WebRequestFaultTest, StallTimeOut_EndsARequestThatHearsNothingAndNewsPutsItOff) {
  testing_support::LoopbackServer server;
  auto silence = server.MakeGate();
  auto firstByte = server.MakeGate();
  auto secondByte = server.MakeGate();
  server.Get("/silent", [silence](const httplib::Request&, httplib::Response& res) {
    silence->Wait();
    res.set_content("late", "text/plain");
  });
  server.Get("/slow", [firstByte, secondByte](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider(
        "text/plain", [firstByte, secondByte](size_t offset, httplib::DataSink& sink) {
          if (offset > 1) {
            sink.done();
            return true;
          }
          (offset == 0 ? firstByte : secondByte)->Wait();
          sink.write(offset == 0 ? "a" : "b", 1);
          return true;
        });
  });
  ASSERT_TRUE(server.Start());
  // Advances the transfers in real time, the clock standing, until the request has that much.
  const auto receive = [](const std::shared_ptr<WebRequest>& request, size_t bytes) {
    for (int i = 0; i < 100000 && !request->IsDone() && request->ReceivedBytes() < bytes; ++i) {
      WebRequest::PollAll();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return request->ReceivedBytes() >= bytes;
  };

  auto silent = WebRequest::Get(server.Url("/silent"));
  silent->SetStallTimeout(30);
  silent->Send();
  auto patient = WebRequest::Get(server.Url("/silent"))->Send();
  auto slow = WebRequest::Get(server.Url("/slow"));
  slow->SetStallTimeout(30);
  slow->Send();
  ASSERT_TRUE(receive(slow, 1)) << "the status line and headers come at once";
  const size_t head = slow->ReceivedBytes();

  Eng().Advance(20);
  EXPECT_FALSE(silent->IsDone());
  firstByte->Open();
  ASSERT_TRUE(receive(slow, head + 1));
  Eng().Advance(9.9);
  EXPECT_FALSE(silent->IsDone());
  Eng().Advance(0.2);
  ASSERT_TRUE(silent->IsDone());
  EXPECT_EQ(silent->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(silent->ResponseCode(), 0);
  EXPECT_EQ(silent->Error(), "Transfer stalled");
  EXPECT_TRUE(engine::Log::Contains("WebRequest | No answer for 30 s; the request failed"));
  EXPECT_FALSE(slow->IsDone()) << "its byte at 20 s put its end off to 50 s";

  Eng().Advance(19.8);
  EXPECT_FALSE(slow->IsDone());
  Eng().Advance(0.2);
  ASSERT_TRUE(slow->IsDone());
  EXPECT_EQ(slow->Error(), "Transfer stalled");
  EXPECT_EQ(slow->Text(), "");

  EXPECT_FALSE(patient->IsDone()) << "no time-out, no end";
  silence->Open();
  ASSERT_TRUE(Finish(patient));
  EXPECT_EQ(patient->Text(), "late");
}

TEST_F(WebRequestFaultTest, GetsStillShareAConnection) {
  HangUpPeer peer(KeepOnlyGets());
  for (int i = 0; i < 3; ++i) {
    auto get = WebRequest::Get(peer.Url("/keep"))->Send();
    ASSERT_TRUE(Finish(get));
    EXPECT_EQ(get->Text(), "ok");
  }
  EXPECT_EQ(peer.Count("GET /keep"), 3);
  EXPECT_EQ(peer.Connections(), 1);
}

TEST_F(WebRequestFaultTest, ARedirectIsAFailedRequestWithALogLine) {
  testing_support::LoopbackServer server;
  server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/target");
  });
  server.Get("/target", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("elsewhere", "text/plain");
  });
  ASSERT_TRUE(server.Start());

  auto request = WebRequest::Get(server.Url("/moved"));
  request->SetRequestHeader("auth-key", "auth-7-secret");
  request->Send();
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(request->Result(), WebRequestResult::ProtocolError);
  EXPECT_TRUE(request->IsHttpError());
  EXPECT_FALSE(request->IsNetworkError());
  EXPECT_EQ(request->ResponseCode(), 302);
  EXPECT_EQ(request->Text(), "");
  EXPECT_FALSE(request->Error().empty());
  EXPECT_EQ(server.RequestCount(), 1u);  // the target never saw the auth-key
  EXPECT_TRUE(engine::Log::Contains("WebRequest | Redirect (302) not followed; the request failed"));
}

}  // namespace
