// The clip-search stand-in: answers in the service's shape (sizes as digit texts, MP4 addresses
// on the numbered media hosts), up to the limit, and refuses a search without a key.
#include <string>

#include "tests/devserver/DevServerFixture.h"

namespace devserver_test {
namespace {

// Sends clip searches to a running server and checks the status and the JSON that come back. Each
// test starts its own server first, then varies one part of the query string: the limit, the
// search text or the key.
class GiphySearchTest : public DevServerFixture {};

TEST_F(GiphySearchTest, AnswersUpToTheLimitInTheServiceShape) {
  StartServer();
  struct Case {
    std::string limit;
    size_t results;
  };
  // A limit of 50 and the non-number x both give six clips, so neither is treated as an error.
  for (const auto& c : {Case{"3", 3}, Case{"1", 1}, Case{"50", 6}, Case{"x", 6}}) {
    SCOPED_TRACE(c.limit);
    Reply reply =
        Send("GET", "/giphy/v1/gifs/search?api_key=k&q=great+success+win&limit=" + c.limit);
    ASSERT_EQ(reply.Code, 200);
    ASSERT_TRUE(reply.Json["data"].is_array());
    ASSERT_EQ(reply.Json["data"].size(), c.results);
    for (const auto& result : reply.Json["data"]) {
      const json& fixed = result["images"]["fixed_height"];
      ASSERT_TRUE(fixed["mp4"].is_string());
      // rfind with position 0 can match only at the very start, which makes this a prefix check.
      EXPECT_EQ(fixed["mp4"].get<std::string>().rfind("https://media", 0), 0u);
      ASSERT_TRUE(fixed["width"].is_string());
      ASSERT_TRUE(fixed["height"].is_string());
      EXPECT_GT(std::stoi(fixed["width"].get<std::string>()), 0);
      EXPECT_GT(std::stoi(fixed["height"].get<std::string>()), 0);
    }
  }
}

TEST_F(GiphySearchTest, DifferentQueriesLeadWithDifferentClipsAndNoTextFindsNothing) {
  StartServer();
  auto first = [this](const std::string& q) {
    return Send("GET", "/giphy/v1/gifs/search?api_key=k&q=" + q + "&limit=1").Json["data"];
  };
  EXPECT_NE(first("cats")[0]["id"], first("dogs")[0]["id"]);
  // The same text must lead with the same clip again, so the order may depend on the query but not
  // on chance.
  EXPECT_EQ(first("cats")[0]["id"], first("cats")[0]["id"]);
  EXPECT_TRUE(first("").empty());
}

TEST_F(GiphySearchTest, SearchWithoutKeyIsRefused) {
  StartServer();
  EXPECT_EQ(Send("GET", "/giphy/v1/gifs/search?q=cats&limit=5").Code, 401);
  // A key that is present but empty counts as no key.
  EXPECT_EQ(Send("GET", "/giphy/v1/gifs/search?api_key=&q=cats&limit=5").Code, 401);
}

}  // namespace
}  // namespace devserver_test
