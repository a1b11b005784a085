/*
 * Turns the JSON, text and picture files of one folder into rules, prices and ready-made answers.
 * Load fills the rules, banners, season and category prices, which then stay in memory; the
 * tuning, payout, legal and picture methods open their files when called. Load rewrites those
 * members without a lock, so it belongs before any concurrent reads. JSON files pass through
 * ReadJsonFile, which gives callers the same empty result for a missing file and a malformed one,
 * with a log line only for the latter.
 */
#include "devserver/SharedData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace devserver {
namespace {

namespace fs = std::filesystem;

// Names taken from a request path address files directly in one folder.
bool IsPlainName(const std::string& name) {
  // The allowed characters include no path separator, and refusing a leading dot rules out "..",
  // so the name cannot lead out of its folder.
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::error_code ec;
  // With the error code this returns false instead of throwing when the path is missing; a folder
  // is refused as well.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file sets the fail bit on text here, yet str() still returns the empty string, so
  // empty and missing stay distinct.
  text << in.rdbuf();
  return text.str();
}

// "price" is a number or a text holding a decimal integer.
std::optional<int> ReadPrice(const nlohmann::json& value) {
  if (value.is_number_integer()) return value.get<int>();
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  int price = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), price);
  // The whole text must be consumed: "120" is a price, while "120 " and "+120" are not.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return price;
}

}  // namespace

SharedData::SharedData(fs::path folder, LogFunction log)
    : folder_(std::move(folder)), log_(std::move(log)) {}

std::optional<nlohmann::json> SharedData::ReadJsonFile(const fs::path& path) const {
  auto text = ReadFile(path);
  if (!text) return std::nullopt;
  // The false turns exceptions off, so malformed text comes back as a discarded value to test for.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    if (log_) log_("devserver | " + path.string() + " is not JSON; ignored");
    return std::nullopt;
  }
  return json;
}

void SharedData::Load() {
  // Starting again from the built-in values keeps a second Load from inheriting keys that have
  // since left the files.
  rules_ = GameRules{};
  std::vector<std::string> dropped;
  if (auto rules = ReadJsonFile(folder_ / "devserver" / "rules.json"))
    rules_.Apply(*rules, &dropped);
  // The tuning is applied after the rules so that it wins where both set a field; the StartCoins
  // check further down needs the outcome of both.
  if (auto tuning = ReadJsonFile(folder_ / "balancing.json")) rules_.ApplyTuning(*tuning, &dropped);
  for (const auto& key : dropped) {
    if (log_) log_("devserver | rule '" + key + "' is not a usable whole number; kept its value");
  }
  // A new account that starts with a full first-time coin bar would lose the intro coin boost
  // before its first quiz.
  if (rules_.FirstTimeCoinBarMax > 0 && rules_.StartCoins >= rules_.FirstTimeCoinBarMax) {
    if (log_)
      log_("devserver | rule 'StartCoins' " + std::to_string(rules_.StartCoins) +
           " fills the first-time coin bar of " + std::to_string(rules_.FirstTimeCoinBarMax) +
           "; new accounts start with 0 coins");
    // The bar is above 0 here, so 0 coins lie below it whatever its size. Equality counts as full:
    // 200 coins against a bar of 200 end up here.
    rules_.StartCoins = 0;
  }

  banners_ = nlohmann::json::object();
  if (auto banners = ReadJsonFile(folder_ / "devserver" / "banners.json")) {
    if (banners->is_object()) banners_ = *banners;
  }
  // Null marks an absent season, also when the file holds something other than an object;
  // TuningAnswer then leaves the authored season list as it is.
  season_ = nullptr;
  if (auto season = ReadJsonFile(folder_ / "devserver" / "season.json")) {
    if (season->is_object()) season_ = *season;
  }
  LoadCategories();
}

// Gathers the content files, sorts them and scans each in turn. Without a content folder the map
// stays empty.
void SharedData::LoadCategories() {
  categories_.clear();
  std::error_code ec;
  fs::path content = folder_ / "content";
  if (!fs::is_directory(content, ec)) return;
  // The content is the cloud database's tree (language, "categories", id): every object named
  // "categories" whose children carry a "price" prices those ids; the first language wins.
  std::function<void(const nlohmann::json&, int)> scan = [&](const nlohmann::json& node,
                                                             int depth) {
    // The root is depth 0 and objects down to depth 3 are searched, which bounds the recursion in
    // deep trees.
    if (!node.is_object() || depth > 3) return;
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "categories" && it->is_object()) {
        for (auto cat = it->begin(); cat != it->end(); ++cat) {
          if (!cat->is_object() || !cat->contains("price")) continue;
          auto price = ReadPrice((*cat)["price"]);
          // A category whose price cannot be read stays out of the map altogether, and a later
          // file may still supply it.
          if (!price) continue;
          CategoryPrice entry;
          entry.Price = std::max(0, *price);
          auto currency = cat->find("currency");
          entry.InDiamonds = currency != cat->end() && currency->is_string() &&
                             currency->get_ref<const std::string&>() == "diamonds";
          // emplace leaves an existing id untouched, which is what makes the first language win;
          // an assignment would favour the last.
          categories_.emplace(cat.key(), entry);
        }
      } else if (it.key() != "questions") {
        scan(*it, depth + 1);
      }
    }
  };
  std::vector<fs::path> files;
  // An error during the walk ends the loop instead of throwing, and the files found so far are
  // still read.
  for (fs::recursive_directory_iterator it(content, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory order is unspecified, so without sorting the winner among duplicate ids could change
  // from one machine to another.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    if (auto json = ReadJsonFile(file)) scan(*json, 0);
  }
}

std::optional<std::string> SharedData::TuningAnswer(const std::string& name,
                                                    int seasonMonth) const {
  if (!IsPlainName(name)) return std::nullopt;
  std::string text = "{}";
  if (auto tuning = ReadJsonFile(folder_ / (name + ".json"))) {
    if (tuning->is_object()) {
      // The season runs in whatever month the app is played, so a run can always take part.
      if (name == "balancing" && season_.is_object() && seasonMonth >= 1 && seasonMonth <= 12) {
        // Works on a copy, so the month never shows up in what Season() returns.
        nlohmann::json row = season_;
        row["MonthNumber"] = seasonMonth;
        row["StartDayNumber"] = 1;
        row["EndDayNumber"] = -1;
        nlohmann::json seasons = nlohmann::json::array({row});
        if (auto authored = tuning->find("SeasonChallenges");
            authored != tuning->end() && authored->is_array()) {
          for (const auto& other : *authored) seasons.push_back(other);
        }
        (*tuning)["SeasonChallenges"] = std::move(seasons);
      }
      text = tuning->dump();
    } else if (log_) {
      log_("devserver | " + name + ".json is not a JSON object; serving an empty tuning object");
    }
  }
  // The app turns every apostrophe back into a double quote, so the authored texts must hold
  // neither; say so rather than serve a file the app would misread.
  if (text.find('\'') != std::string::npos && log_) {
    log_("devserver | " + name + ".json holds an apostrophe, which the app reads as a quote");
  }
  // {"a":1} becomes {'a':1}, so the dump below has no double quotes to escape inside the string.
  // The apostrophe check must come before this step, since afterwards every former quote would
  // trigger it.
  std::replace(text.begin(), text.end(), '"', '\'');
  return nlohmann::json{{"data", text}}.dump();
}

namespace {

// The payout brands by number, as the tuning file may give a type either way.
constexpr const char* kPayoutTypes[] = {"Amazon",  "Blizzard",    "GooglePlay", "PayPal",
                                        "Paysafe", "Playstation", "XBox",       "Zalando",
                                        "Skrill",  "Stripe",      "Steam"};

// A text is returned as it stands and a number is an index into the table: 10 is the last entry,
// while 11, a negative number or another JSON type gives an empty name. Reading 64 bits keeps a
// huge number from being cut down into the valid range.
std::string PayoutTypeName(const nlohmann::json& type) {
  if (type.is_string()) return type.get<std::string>();
  if (type.is_number_integer()) {
    const auto n = type.get<int64_t>();
    if (n >= 0 && n < static_cast<int64_t>(std::size(kPayoutTypes))) return kPayoutTypes[n];
  }
  return {};
}

// A member of an authored object, or null when it is missing (typed reads check the type).
const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
  // The static null outlives the call, so a reference to it stays valid. A found member is a
  // reference into object and lives only as long as that does.
  static const nlohmann::json none;
  auto it = object.find(name);
  return it != object.end() ? *it : none;
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which a plain char above 127 can be, hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The app's price: the face value times the rate in single precision, rounded up.
int PriceAt(int value, const nlohmann::json& rate) {
  if (!rate.is_number()) return 0;
  // Value 5 at a rate of 99.5 is 497.5 and costs 498. Computing in double could fall on the other
  // side of a whole number and differ from the app by one diamond.
  return static_cast<int>(std::ceil(static_cast<float>(value) * rate.get<float>()));
}

// One matching entry is enough, with the sale type given either as text or as its number.
bool HasPayoutSale(const nlohmann::json& tuning) {
  auto sales = tuning.find("Sales");
  if (sales == tuning.end() || !sales->is_array()) return false;
  for (const auto& sale : *sales) {
    if (!sale.is_object()) continue;
    auto type = sale.find("SaleType");
    const bool payouts = type != sale.end() && ((type->is_string() && *type == "Payouts") ||
                                                (type->is_number_integer() && *type == 2));
    // Only an explicit false rules a sale out; a missing or non-boolean flag counts as ready.
    const nlohmann::json& ready = Member(sale, "IsReadyForSale");
    if (payouts && (!ready.is_boolean() || ready.get<bool>())) return true;
  }
  return false;
}

}  // namespace

// Searches the rows twice in file order, first those whose region matches regardless of case, then
// all of them. If the region's row lacks the option, the first other row offering it sets the
// price; none is returned when no row does.
std::optional<SharedData::PayoutPrice> SharedData::PayoutPriceOf(
    const std::string& type, int value, const std::string& regionCode) const {
  auto tuning = ReadJsonFile(folder_ / "balancing.json");
  if (!tuning || !tuning->is_object()) return std::nullopt;
  auto rows = tuning->find("Payouts");
  if (rows == tuning->end() || !rows->is_array()) return std::nullopt;
  const bool sale = HasPayoutSale(*tuning);
  auto find = [&](bool regionOnly) -> std::optional<PayoutPrice> {
    for (const auto& row : *rows) {
      if (!row.is_object()) continue;
      const nlohmann::json& region = Member(row, "RegionCode");
      if (regionOnly &&
          (!region.is_string() || Lower(region.get<std::string>()) != Lower(regionCode)))
        continue;
      auto options = row.find("PayoutDatas");
      if (options == row.end() || !options->is_array()) continue;
      for (const auto& option : *options) {
        if (!option.is_object()) continue;
        // A missing type is the first brand, a missing rate 100 diamonds per unit, as the app reads
        // them.
        const nlohmann::json& optionType = Member(option, "Type");
        const nlohmann::json& optionValue = Member(option, "Value");
        // The brand must match exactly, including case, and the value must be a JSON integer, so
        // 25.0 in the file does not match 25.
        if ((optionType.is_null() ? std::string(kPayoutTypes[0]) : PayoutTypeName(optionType)) !=
                type ||
            !optionValue.is_number_integer() || optionValue.get<int64_t>() != value)
          continue;
        PayoutPrice price;
        const nlohmann::json& rate = Member(option, "DiamondsToCash");
        // Without a rate, a value of 10 costs 1000 diamonds.
        price.Normal = PriceAt(value, rate.is_null() ? nlohmann::json(100) : rate);
        const nlohmann::json& saleRate = Member(option, "DiamondsToCashSale");
        if (sale && saleRate.is_number() && saleRate.get<float>() > 0)
          price.Sale = PriceAt(value, saleRate);
        return price;
      }
    }
    return std::nullopt;
  };
  if (auto price = find(true)) return price;
  return find(false);
}

// The fallback of 7200 minutes is five days. It applies when the file, the key or a whole number
// is missing.
int SharedData::PayoutLockMinutes() const {
  auto tuning = ReadJsonFile(folder_ / "balancing.json");
  if (!tuning || !tuning->is_object()) return 7200;
  auto minutes = tuning->find("PayoutLockDurationInMinutes");
  return minutes != tuning->end() && minutes->is_number_integer() ? minutes->get<int>() : 7200;
}

std::string SharedData::LegalText(const std::string& kind, const std::string& code) const {
  // Exactly two lowercase letters are accepted, so "de" with kind "privacy" reads privacy_de.txt,
  // while "DE" and "deu" give an empty text before a path is built.
  if (code.size() != 2 || !std::islower(static_cast<unsigned char>(code[0])) ||
      !std::islower(static_cast<unsigned char>(code[1]))) {
    return {};
  }
  return ReadFile(folder_ / "legal" / (kind + "_" + code + ".txt")).value_or(std::string());
}

// Unlike LegalText, this keeps a missing picture (none) apart from an empty file (an empty
// string).
std::optional<std::string> SharedData::BannerPicture(const std::string& name) const {
  if (!IsPlainName(name)) return std::nullopt;
  return ReadFile(folder_ / "devserver" / "banners" / name);
}

}  // namespace devserver
