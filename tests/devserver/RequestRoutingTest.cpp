// How requests reach the backend stand-in: url-encoded forms, paths with doubled slashes,
// unknown paths and wrong methods, and the banner answer's picture addresses.
#include "devserver/BackendApi.h"
#include "devserver/FormData.h"
#include "tests/devserver/DevServerFixture.h"

namespace devserver_test {
namespace {

// Checks how a request is taken apart and matched to a handler. The form parser and the path
// normaliser are called directly with small inputs, while the fixture tests start a server and
// send whole requests. Those cover the order of the checks, with path and method before the key,
// then the player id in a path, and the addresses a client is given to fetch pictures from.
TEST(FormDataTest, Parse_DecodesUrlEncodedFields) {
  struct Case {
    const char* body;
    const char* name;
    const char* value;
  };
  // Broken percent sequences stay as they are instead of failing the parse. A name without an
  // equals sign gets an empty value, the first of two equal names wins, and empty pieces between
  // ampersands are skipped. Decoding works on bytes, so %C3%BC becomes the two UTF-8 bytes of one
  // letter.
  const Case cases[] = {
      {"password=abc", "password", "abc"},
      {"email=a%40b.example&type=PayPal", "email", "a@b.example"},
      {"q=two+words", "q", "two words"},
      {"q=100%25", "q", "100%"},
      {"q=50%", "q", "50%"},
      {"q=%zz", "q", "%zz"},
      {"flag&x=1", "flag", ""},
      {"a=first&a=second", "a", "first"},
      {"&&a=1&&", "a", "1"},
      {"k=%C3%BC", "k", "\xC3\xBC"},
  };
  for (const Case& c : cases) {
    devserver::FormData form = devserver::FormData::Parse(c.body);
    // Has is checked separately because the flag case expects an empty value, which alone would
    // not show that the field is present.
    EXPECT_TRUE(form.Has(c.name)) << c.body;
    EXPECT_EQ(form.Get(c.name), c.value) << c.body;
  }
  EXPECT_FALSE(devserver::FormData::Parse("").Has("a"));
}

TEST(FormDataTest, GetInt_TakesWholeDecimalNumbersOnly) {
  // The value of f does not fit into 32 bits, so the result needs a wider type. An empty field is
  // no number and gives nullopt, not 0.
  devserver::FormData form = devserver::FormData::Parse("a=12&b=-3&c=1.5&d=&e=7x&f=99999999999");
  EXPECT_EQ(form.GetInt("a"), 12);
  EXPECT_EQ(form.GetInt("b"), -3);
  EXPECT_EQ(form.GetInt("c"), std::nullopt);
  EXPECT_EQ(form.GetInt("d"), std::nullopt);
  EXPECT_EQ(form.GetInt("e"), std::nullopt);
  EXPECT_EQ(form.GetInt("f"), 99999999999LL);
  EXPECT_EQ(form.GetInt("missing"), std::nullopt);
}

TEST(BackendApiPathTest, NormalizePath_CollapsesAndTrimsSlashes) {
  // Slashes at both ends go away and inner runs shrink to one, so a path of only slashes becomes
  // the empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"/users", "users"},
      {"//actions", "actions"},
      {"//banner/active", "banner/active"},
      {"/quiz//finishes/", "quiz/finishes"},
      {"", ""},
      {"/", ""},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(devserver::BackendApi::NormalizePath(in), out) << in;
}

class RequestRoutingTest : public DevServerFixture {};

TEST_F(RequestRoutingTest, UnknownPathsAndWrongMethodsAreRefusedBeforeTheAuthCheck) {
  StartServer();
  Player player = Register();
  EXPECT_EQ(Api("GET", "nothing/here", player).Code, 404);
  // Sent without a key: the answer is still 404, which shows that the path is looked up first.
  EXPECT_EQ(Send("GET", "/api/nothing/here").Code, 404);
  // The path exists for POST, so a GET gets 405 rather than 404.
  Reply wrong = Api("GET", "quiz/finishes", player);
  EXPECT_EQ(wrong.Code, 405);
  EXPECT_EQ(wrong.Json["status"], 5003);
  EXPECT_EQ(Api("POST", "fybers/" + std::to_string(player.Id) + "/videos/extra", player).Code, 404);
}

TEST_F(RequestRoutingTest, VideoUsage_NamesTheCallersOwnId) {
  StartServer();
  Player player = Register();
  const std::string form = "transaction_id=g-1&video_type=VideoAd";
  EXPECT_EQ(Api("POST", "fybers/" + std::to_string(player.Id) + "/videos", player, form).Code, 200);
  // The key still belongs to the first player, so a path naming the next id is refused.
  EXPECT_EQ(Api("POST", "fybers/" + std::to_string(player.Id + 1) + "/videos", player, form).Code,
            403);
}

TEST_F(RequestRoutingTest, Banners_AfterADoubledSlashCarryPictureAddressesOnThisServer) {
  StartServer();
  Player player = Register();
  // Uses Send with the key passed by hand, so that the test writes the doubled slash itself.
  Reply reply = Send("GET", "/api//banner/active", "", player.AuthKey);
  ASSERT_EQ(reply.Code, 200);
  const json& data = reply.Json["data"];
  ASSERT_EQ(data["topBanner"].size(), 1u);
  ASSERT_EQ(data["actionBanner"].size(), 1u);
  const json& top = data["topBanner"][0];
  EXPECT_EQ(top["slot"], 1);
  EXPECT_EQ(top["action"], 3);
  EXPECT_EQ(top["file"]["name"], "top");
  const std::string url = top["file"]["url"].get<std::string>();
  const std::string base = "http://127.0.0.1:" + std::to_string(server_->Port());
  ASSERT_EQ(url.rfind(base, 0), 0u) << url;
  // Cutting off the base leaves the path, which Send can request again. The \x89 escape ends
  // before P, as P is no hex digit.
  EXPECT_EQ(Send("GET", url.substr(base.size())).Body, "\x89PNG top");
}

}  // namespace
}  // namespace devserver_test
