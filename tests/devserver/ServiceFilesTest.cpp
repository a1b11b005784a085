// The time server, the tuning-file host, the legal texts and the banner pictures.
#include <fstream>
#include <sstream>

#include "tests/devserver/DevServerFixture.h"

namespace devserver_test {
namespace {

// Requests the plain files a client loads besides the API and compares the answers with what the
// shared directory holds. Most tests write or rely on files there, start the server and fetch by
// path. The tuning-file tests also pass the answer through AsTheAppReadsIt, which undoes the
// server's quoting, so they check the round trip as well as the raw text. One test starts no
// server and reads the authored legal texts from the data directory.
class ServiceFilesTest : public DevServerFixture {};

// What the app does with the "data" text: print it as JSON, drop double quotes, turn
// apostrophes into double quotes, parse.
json AsTheAppReadsIt(const json& data) {
  // Printing a JSON string puts double quotes around it, and the loop below drops them together
  // with any others.
  std::string text = data.dump();
  std::string cleaned;
  for (char c : text) {
    if (c == '"') continue;
    cleaned.push_back(c == '\'' ? '"' : c);
  }
  // With the last argument false, bad input gives a discarded value instead of an exception, so
  // the comparison in the test fails in the normal way.
  return json::parse(cleaned, nullptr, false);
}

TEST_F(ServiceFilesTest, TimeServer_AnswersUnixSecondsOfTheServerClock) {
  StartServer();
  Reply first = Send("GET", "/time");
  ASSERT_EQ(first.Code, 200);
  // Comparing the whole object also rules out extra fields.
  EXPECT_EQ(first.Json, (json{{"time", {{"ts", kStartTime}}}}));
  AdvanceClock(90);
  EXPECT_EQ(Send("GET", "/time").Json["time"]["ts"], kStartTime + 90);
}

TEST_F(ServiceFilesTest, TuningFile_WrapsTheObjectAsTextWithApostrophesTheAppTurnsBack) {
  // The inner braces build different types: a list of plain strings becomes an array, while a list
  // of name and value pairs becomes an object. Text, number and boolean values are covered too.
  json tuning = {{"QuestionsPerQuiz", 12},
                 {"SupportedLanguages", {"de", "en"}},
                 {"ValidateOffers", {{"x", 1}, {"y", 0}}},
                 {"TimeServerUrl", "http://127.0.0.1:1/time"},
                 {"DebugConsole", false}};
  WriteShared("balancing.json", tuning.dump(2));
  StartServer();

  Reply reply = Send("GET", "/storage/velmora/cp/balancing.json");
  ASSERT_EQ(reply.Code, 200);
  ASSERT_TRUE(reply.Json.is_object());
  ASSERT_EQ(reply.Json.size(), 1u);
  ASSERT_TRUE(reply.Json["data"].is_string());
  const std::string text = reply.Json["data"].get<std::string>();
  // A double quote left in the text would be dropped by the app and damage the JSON.
  EXPECT_EQ(text.find('"'), std::string::npos) << text;
  // The file was written with indentation, yet the served text has no space after the colon, so it
  // is printed anew and not copied through.
  EXPECT_NE(text.find("'QuestionsPerQuiz':12"), std::string::npos) << text;
  EXPECT_EQ(AsTheAppReadsIt(reply.Json["data"]), tuning);
}

TEST_F(ServiceFilesTest, TuningFile_NameChoosesTheFileAndAnEditShowsWithoutRestart) {
  WriteShared("balancing_beta.json", R"({"QuestionsPerQuiz": 8})");
  StartServer();
  EXPECT_EQ(AsTheAppReadsIt(Send("GET", "/storage/velmora/cp/balancing_beta.json").Json["data"]),
            (json{{"QuestionsPerQuiz", 8}}));
  // Overwrites the file while the server runs. The next request must show 9, so the first answer
  // may not be kept.
  WriteShared("balancing_beta.json", R"({"QuestionsPerQuiz": 9})");
  EXPECT_EQ(AsTheAppReadsIt(Send("GET", "/storage/velmora/cp/balancing_beta.json").Json["data"]),
            (json{{"QuestionsPerQuiz", 9}}));
}

TEST_F(ServiceFilesTest, TuningFile_MissingOrUnusableFileServesAnEmptyTuningObject) {
  struct Case {
    const char* name;
    const char* content;  // null: no file
  };
  // Three ways to have no usable object: no file, text that does not parse, and valid JSON that is
  // an array.
  const Case cases[] = {{"absent", nullptr}, {"garbled", "{not json"}, {"listed", "[1, 2]"}};
  for (const Case& c : cases) {
    if (c.content) WriteShared(std::string(c.name) + ".json", c.content);
  }
  StartServer();
  for (const Case& c : cases) {
    Reply reply = Send("GET", std::string("/storage/velmora/cp/") + c.name + ".json");
    EXPECT_EQ(reply.Code, 200) << c.name;
    EXPECT_EQ(reply.Json, (json{{"data", "{}"}})) << c.name;
  }
}

TEST_F(ServiceFilesTest, TuningFile_NameOutsideThePlainFileNamesIsRefused) {
  // The file really exists, so the 404 below comes from its leading dot and not from a missing
  // file.
  WriteShared(".secret.json", R"({"a": 1})");
  StartServer();
  EXPECT_EQ(Send("GET", "/storage/velmora/cp/.secret.json").Code, 404);
  // The escapes decode to ../ in front of the name, so the check has to hold for encoded paths as
  // well.
  EXPECT_EQ(Send("GET", "/storage/velmora/cp/%2E%2E%2Fsecret.json").Code, 404);
  EXPECT_EQ(Send("GET", "/storage/velmora/balancing.json").Code, 404);
}

TEST_F(ServiceFilesTest, LegalTexts_ServedPerLanguageCodeAndEmptyForAnUnknownOne) {
  StartServer();
  struct Case {
    const char* path;
    const char* body;
  };
  // The code must match exactly: upper case, three letters or nothing at all count as unknown. The
  // lookup depends on the kind of text too, as privacy has an English text here and terms has
  // none.
  const Case cases[] = {
      {"/legal/privacy_en.txt", "<b>Privacy</b>\nText.\n<b>Second</b>\nMore.\n"},
      {"/legal/terms_de.txt", "<b>Bedingungen</b>\nText.\n"},
      // Unknown codes answer 200 with an empty body, on which the app retries in English.
      {"/legal/privacy_fr.txt", ""},
      {"/legal/terms_en.txt", ""},
      {"/legal/privacy_EN.txt", ""},
      {"/legal/privacy_eng.txt", ""},
      {"/legal/privacy_.txt", ""},
  };
  for (const Case& c : cases) {
    Reply reply = Send("GET", c.path);
    EXPECT_EQ(reply.Code, 200) << c.path;
    EXPECT_EQ(reply.Body, c.body) << c.path;
  }
}

TEST_F(ServiceFilesTest, AuthoredLegalTexts_StartEveryParagraphWithTheBoldMark) {
  // The app shows a text from its first "<b>" on and cuts paragraphs at each further one.
  for (const char* kind : {"privacy", "terms"}) {
    for (const char* code : {"en", "de"}) {
      fs::path path =
          fs::path(VELMORA_DATA_DIR) / "legal" / (std::string(kind) + "_" + code + ".txt");
      std::ifstream in(path);
      ASSERT_TRUE(in) << path;
      std::stringstream text;
      text << in.rdbuf();
      const std::string body = text.str();
      EXPECT_EQ(body.rfind("<b>", 0), 0u) << path;
      size_t paragraphs = 0;
      // Steps 3 characters on, the length of the mark, so that each search finds the next mark and
      // not the same one again.
      for (size_t at = body.find("<b>"); at != std::string::npos; at = body.find("<b>", at + 3)) {
        ++paragraphs;
      }
      EXPECT_GE(paragraphs, 3u) << path;
    }
  }
}

TEST_F(ServiceFilesTest, BannerPictures_ServedByFileName) {
  StartServer();
  Reply top = Send("GET", "/banners/top.png");
  EXPECT_EQ(top.Code, 200);
  EXPECT_EQ(top.Body, "\x89PNG top");
  // Unlike an unknown legal text, a missing picture is a real 404.
  EXPECT_EQ(Send("GET", "/banners/missing.png").Code, 404);
}

}  // namespace
}  // namespace devserver_test
