/*
 * Serves two partner offer feeds from one authored JSON file, along with the offers' icons and an
 * echo of the caller's address. A feed request passes its checks first; then the file is read
 * anew, so an edit shows without a restart, and the offers are wrapped in that partner's envelope,
 * have their markers filled in and are sent. The handlers share no mutable state: those that read
 * files hold their own copy of the folder.
 */
#include "devserver/FeedRoutes.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

namespace devserver {
namespace {

// A missing, unparsable or non-object file gives an empty object: parsing runs with exceptions
// off, and its discarded result fails the object test. Callers can then look up their partner's
// section unchecked and get null when it is absent.
nlohmann::json ReadOffers(const std::filesystem::path& dir) {
  std::ifstream in(dir / "devserver" / "feeds" / "offers.json");
  if (!in) return nlohmann::json::object();
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  return parsed.is_object() ? parsed : nlohmann::json::object();
}

// Authored texts name the service's own address and the asking player: "[base]" and "[uid]".
void Fill(nlohmann::json& value, const std::string& base, const std::string& uid) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    for (const auto& [marker, replacement] : {std::pair<std::string, std::string>{"[base]", base},
                                              {"[uid]", uid}}) {
      // The search resumes behind the inserted text, so a uid that itself contains "[uid]" is put
      // in once instead of looping forever.
      for (size_t at = text.find(marker); at != std::string::npos;
           at = text.find(marker, at + replacement.size())) {
        text.replace(at, marker.size(), replacement);
      }
    }
    value = text;
  } else if (value.is_structured()) {
    // Object values and array items are filled at any depth; object keys keep their text.
    for (auto& item : value) Fill(item, base, uid);
  }
}

std::string BaseOf(const httplib::Request& req) {
  const std::string host = req.get_header_value("Host");
  const bool plain = !host.empty() && host.size() < 100 &&
                     std::all_of(host.begin(), host.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == ':' ||
                              c == '-' || c == '[' || c == ']';
                     });
  return "http://" + (plain ? host : std::string("127.0.0.1"));
}

void SendJson(httplib::Response& res, int code, const nlohmann::json& body) {
  res.status = code;
  res.set_content(body.dump(), "application/json");
}

// The whole text must be a number: "2" gives 2, while "", "2x", "-1" and values too large for an
// int give 0, which MainFeed raises to page 1.
int PositiveInt(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

bool IsIpLiteral(const std::string& text) {
  in_addr v4{};
  in6_addr v6{};
  return inet_pton(AF_INET, text.c_str(), &v4) == 1 || inet_pton(AF_INET6, text.c_str(), &v6) == 1;
}

bool IsPlacementKey(const std::string& key) {
  return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
         });
}

// The partner's signature: every parameter but "hashkey", ascending by key, as
// key=value& with the values as they stand (decoded, never re-encoded), followed by the key.
bool SignedAsThePartnerChecks(const httplib::Request& req, const std::string& feedKey) {
  // Without a configured key the request is refused before any hashing; a repeated "hashkey" is
  // refused too, as it would be unclear which one to compare.
  if (feedKey.empty() || req.get_param_value_count("hashkey") != 1) return false;
  std::vector<std::pair<std::string, std::string>> parameters;
  for (const auto& [key, value] : req.params)
    if (key != "hashkey") parameters.emplace_back(key, value);
  // A query "uid=7&page=2" is hashed as "page=2&uid=7&" followed by the feed key. The stable sort
  // keeps repeated parameters in the order they are stored. The digest is lower-case, so an
  // upper-case "hashkey" does not match.
  std::stable_sort(parameters.begin(), parameters.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& [key, value] : parameters) text += key + "=" + value + "&";
  return req.get_param_value("hashkey") == FeedRoutes::Sha1Hex(text + feedKey);
}

void MainFeed(const httplib::Request& req, httplib::Response& res,
              const std::filesystem::path& dir, const std::string& feedKey) {
  if (!SignedAsThePartnerChecks(req, feedKey)) {
    SendJson(res, 401, {{"code", "ERROR_INVALID_HASHKEY"}, {"message", "An invalid hashkey was given"}});
    return;
  }
  nlohmann::json feed = ReadOffers(dir)["fyber"];
  if (!feed.is_object()) feed = nlohmann::json::object();
  const nlohmann::json offers = feed.value("offers", nlohmann::json::array());
  const int pageSize = std::max(1, feed.value("pageSize", 10));
  const int count = static_cast<int>(offers.size());
  // Rounds up: 23 offers at 10 a page give (23 + 9) / 10 = 3 pages. An empty feed would give 0 and
  // is reported as 1 page.
  const int pages = std::max(1, (count + pageSize - 1) / pageSize);
  const int page = std::max(1, PositiveInt(req.get_param_value("page")));
  nlohmann::json pageOffers = nlohmann::json::array();
  // With those 23 offers, page 3 takes indexes 20 to 22; page 4 starts at 30 and yields an empty
  // list, still with code 200.
  for (int i = (page - 1) * pageSize; i < std::min(count, page * pageSize); ++i)
    pageOffers.push_back(offers[static_cast<size_t>(i)]);
  // "count" is the number of offers on this page, not in the whole feed.
  nlohmann::json answer = {{"code", "OK"},
                           {"message", "OK"},
                           {"count", pageOffers.size()},
                           {"pages", pages},
                           {"information",
                            {{"app_name", "Velmora"},
                             {"appid", req.get_param_value("appid")},
                             {"support_url", feed.value("supportUrl", "")}}},
                           {"offers", pageOffers}};
  Fill(answer, BaseOf(req), req.get_param_value("uid"));
  SendJson(res, 200, answer);
}

void SecondFeed(const httplib::Request& req, httplib::Response& res,
                const std::filesystem::path& dir) {
  // The key is checked for its form alone and does not choose the offers. It is tested before the
  // address, so a malformed key answers 404 even when "ip" is wrong as well.
  if (!IsPlacementKey(req.matches[1])) {
    SendJson(res, 404, {{"status", "error"}, {"message", "unknown placement"}});
    return;
  }
  if (!IsIpLiteral(req.get_param_value("ip"))) {
    SendJson(res, 400, {{"status", "error"}, {"message", "ip is missing or invalid"}});
    return;
  }
  nlohmann::json feed = ReadOffers(dir)["ayet"];
  nlohmann::json offers =
      feed.is_object() ? feed.value("offers", nlohmann::json::array()) : nlohmann::json::array();
  nlohmann::json answer = {{"status", "success"}, {"num_offers", offers.size()}, {"offers", offers}};
  // No player is passed here, so a "[uid]" marker in these offers is replaced by nothing.
  Fill(answer, BaseOf(req), "");
  SendJson(res, 200, answer);
}

}  // namespace

std::string FeedRoutes::Sha1Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half goes first, so byte 0x4F becomes "4f"; SHA-1's 20 bytes make 40 digits.
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0F]);
  }
  return hex;
}

void FeedRoutes::Register(httplib::Server& server, std::filesystem::path sharedDataDir,
                          std::string feedKey) {
  server.Get("/fyber/feed/v1/offers.json",
             [dir = sharedDataDir, key = std::move(feedKey)](const httplib::Request& req,
                                                             httplib::Response& res) {
               MainFeed(req, res, dir, key);
             });
  server.Get(R"(/ayet/offers/live/get/([^/]+))",
             [dir = sharedDataDir](const httplib::Request& req, httplib::Response& res) {
               SecondFeed(req, res, dir);
             });
  // The caller's address as the echo services give it: plain text with a line end.
  server.Get("/ip", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.remote_addr + "\n", "text/plain");
  });
  // The pattern allows no slash, and no dot but the one in ".png", so a request can name just a
  // file directly inside the icons folder.
  server.Get(R"(/feeds/icons/([A-Za-z0-9_\-]+\.png))",
             [dir = sharedDataDir](const httplib::Request& req, httplib::Response& res) {
               std::ifstream in(dir / "devserver" / "feeds" / "icons" / std::string(req.matches[1]),
                                std::ios::binary);
               if (!in) {
                 res.status = 404;
                 return;
               }
               std::stringstream bytes;
               bytes << in.rdbuf();
               res.set_content(bytes.str(), "image/png");
             });
}

}  // namespace devserver
