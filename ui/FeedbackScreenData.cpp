/*
 * Reads dialog records from JSON into FeedbackScreenData, either from one text or from a folder of
 * .json files. The small readers share one rule: a missing key leaves the target's default, and an
 * unknown name or colour text is added to a list of problems instead of stopping the record.
 * FromJsonText therefore has three outcomes: null with an error, a record with an error text
 * listing the unknown values, or a record with the error untouched. LoadFolder turns the first
 * into a skipped file and the second into a warning.
 */
#include "ui/FeedbackScreenData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ColorUtility.h"
#include "engine/Log.h"
#include "platform/Json.h"

namespace com::ondrel::Velmora::UI {
namespace {

using platform::Json;
using platform::JsonValue;

// The position in each of these tables is the numeric value ReadEnum casts to, so the order must
// follow the enumeration. Inserting a name in the middle would shift the meaning of all names
// after it.
constexpr const char* kLayoutNames[] = {"None",          "ImageDesc",       "RewardDesc",  "DescImageDesc",
                                        "DescRewardDesc", "ImageRewardDesc", "ImageDescDesc", "EMailDesc",
                                        "TextOnly",      "DescEmailToggle", "SeasonChallengeProgress",
                                        "DescDiamondcardDesc", "MiniDiamondcardDesc", "DescOffercardDesc"};
constexpr const char* kOfferwallEntryNames[] = {"None",     "Fyber",   "TapResearch", "FyberAppOfTheDay", "FriendsInvite",
                                                "DailyReward", "Tavrin", "Sprellow",   "Pollfish",  "FyberGamesOffer",
                                                "AyeTStudios", "IronSource", "Tapjoy"};
constexpr const char* kRewardTypeNames[] = {"None", "Coins", "Energy", "Diamonds", "Ep", "Notes"};

// An enumeration written by name (from the table) or by number.
template <typename E, size_t N>
void ReadEnum(const JsonValue& obj, const char* key, E& out, const char* const (&names)[N], std::string& problems) {
  // A null value is treated like a missing key: the default stays and no problem is noted.
  const JsonValue* v = Json::Find(obj, key);
  if (!v || v->is_null()) return;
  if (v->is_string()) {
    const std::string s = v->get<std::string>();
    for (size_t i = 0; i < N; ++i) {
      if (s == names[i]) {
        out = static_cast<E>(i);
        return;
      }
    }
    // Each problem starts with a space, so they can be strung together: an unknown layout "Foo"
    // ends up as "unknown values: Layout='Foo'".
    problems += std::string(" ") + key + "='" + s + "'";
    return;
  }
  int n = 0;
  // A number is the enumeration value itself, so for Layout 3 and "DescImageDesc" give the same
  // result.
  if (Json::ToInteger(*v, n)) out = static_cast<E>(n);
}

// Same rules as ReadEnum, but the name is resolved by a function returning an optional-like
// result, for enumerations that bring their own lookup instead of a table here.
template <typename E, typename NameOf>
void ReadNamedEnum(const JsonValue& obj, const char* key, E& out, NameOf fromName, std::string& problems) {
  const JsonValue* v = Json::Find(obj, key);
  if (!v || v->is_null()) return;
  if (v->is_string()) {
    if (auto e = fromName(v->get<std::string>())) {
      out = *e;
    } else {
      problems += std::string(" ") + key + "='" + v->get<std::string>() + "'";
    }
    return;
  }
  int n = 0;
  if (Json::ToInteger(*v, n)) out = static_cast<E>(n);
}

// A text may be given as a plain string, which sets only the key, or as an object that can also
// set the formatting options. Fields absent from the object keep their present values; a value of
// another kind changes nothing.
void ReadKey(const JsonValue& obj, const char* key, LocalizedString& out) {
  const JsonValue* v = Json::Find(obj, key);
  if (!v) return;
  if (v->is_string()) {
    out.Key = v->get<std::string>();
  } else if (v->is_object()) {
    out.Key = Json::GetString(*v, "Key", out.Key);
    out.IgnoreArabicFix = Json::GetBool(*v, "IgnoreArabicFix", out.IgnoreArabicFix);
    out.MaxLineLength = Json::GetInt(*v, "MaxLineLength", out.MaxLineLength);
    out.ConvertNumbers = Json::GetBool(*v, "ConvertNumbers", out.ConvertNumbers);
  }
}

void ReadColor(const JsonValue& obj, const char* key, engine::Color& out, std::string& problems) {
  const JsonValue* v = Json::Find(obj, key);
  if (!v || v->is_null()) return;
  if (v->is_string()) {
    if (!engine::ColorUtility::TryParseHtmlString(v->get<std::string>(), out)) {
      problems += std::string(" ") + key + "='" + v->get<std::string>() + "'";
    }
    return;
  }
  // The array form needs at least red, green and blue; a shorter one is ignored without a note.
  // Elements past the fourth are not read.
  if (v->is_array() && v->size() >= 3) {
    // Alpha starts at 1 rather than at the default's alpha, so [1, 0, 0] gives an opaque red. An
    // element that is not a number keeps the default of its channel, or 1 for alpha.
    float c[4] = {out.r, out.g, out.b, 1};
    for (size_t i = 0; i < std::min<size_t>(4, v->size()); ++i) {
      if ((*v)[i].is_number()) c[i] = (*v)[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
  }
}

// The target is assigned only when the value is an object, so otherwise it keeps what it had. An
// unknown reward type is noted under "rewardType", without the outer key, and the reward is still
// stored with its default type.
void ReadReward(const JsonValue& obj, const char* key, RewardPtr& out, std::string& problems) {
  const JsonValue* v = Json::Find(obj, key);
  if (!v || !v->is_object()) return;
  auto reward = std::make_shared<Reward>();
  ReadEnum(*v, "rewardType", reward->rewardType, kRewardTypeNames, problems);
  reward->rewardValue = Json::GetInt(*v, "rewardValue", 0);
  reward->isOpened = Json::GetBool(*v, "isOpened", false);
  reward->payload = Json::GetString(*v, "payload", "");
  out = reward;
}

}  // namespace

std::shared_ptr<FeedbackScreenData> FeedbackScreenData::FromJsonText(const std::string& text, std::string* error) {
  JsonValue obj;
  // The only failure that yields no record; everything after this point produces one.
  if (!Json::TryParseObject(text, obj)) {
    if (error) *error = "not a JSON object";
    return nullptr;
  }
  auto d = std::make_shared<FeedbackScreenData>();
  std::string problems;
  ReadEnum(obj, "Layout", d->Layout, kLayoutNames, problems);
  ReadNamedEnum(obj, "Type", d->Type, FeedbackScreenTypeFromName, problems);
  ReadEnum(obj, "OfferwallEntry", d->OfferwallEntry, kOfferwallEntryNames, problems);
  ReadKey(obj, "TitleKey", d->TitleKey);
  ReadKey(obj, "FirstDescriptionKey", d->FirstDescriptionKey);
  ReadKey(obj, "SecondDescriptionKey", d->SecondDescriptionKey);
  ReadKey(obj, "ThirdDescriptionKey", d->ThirdDescriptionKey);
  ReadKey(obj, "FourthDescriptionKey", d->FourthDescriptionKey);
  // These fields pass their present value as the fallback, so a default set in the struct survives
  // a missing key. Many of the later ones give an explicit false, 0 or empty text instead.
  d->ImageSpriteString = Json::GetString(obj, "ImageSpriteString", d->ImageSpriteString);
  d->ImageText = Json::GetString(obj, "ImageText", d->ImageText);
  d->ImageText2 = Json::GetString(obj, "ImageText2", d->ImageText2);
  ReadColor(obj, "ImageTextColor", d->ImageTextColor, problems);
  ReadColor(obj, "ImageTextColor2", d->ImageTextColor2, problems);
  ReadColor(obj, "ImageColor", d->ImageColor, problems);
  d->IsAddPlusSignToCallToRewardText = Json::GetBool(obj, "IsAddPlusSignToCallToRewardText", false);
  ReadReward(obj, "Reward", d->Reward, problems);
  d->HasCrossedPrice = Json::GetBool(obj, "HasCrossedPrice", false);
  d->CrossedPriceString = Json::GetString(obj, "CrossedPriceString", "");
  d->PriceString = Json::GetString(obj, "PriceString", "");
  d->HasSaleTag = Json::GetBool(obj, "HasSaleTag", false);
  d->SaleTagSpriteString = Json::GetString(obj, "SaleTagSpriteString", "");
  d->SaleTagText = Json::GetString(obj, "SaleTagText", "");
  d->HasCloseButton = Json::GetBool(obj, "HasCloseButton", false);
  d->HasCelebration = Json::GetBool(obj, "HasCelebration", false);
  ReadColor(obj, "CallToActionButtonColor", d->CallToActionButtonColor, problems);
  ReadKey(obj, "CallToActionButtonKey", d->CallToActionButtonKey);
  ReadReward(obj, "CallToActionButtonTextReward", d->CallToActionButtonTextReward, problems);
  d->IsAddPlusSignToCallToActionButtonTextReward = Json::GetBool(obj, "IsAddPlusSignToCallToActionButtonTextReward", false);
  ReadNamedEnum(obj, "CallToActionButtonTargetScreen", d->CallToActionButtonTargetScreen,
                UIController::GameScreenFromName, problems);
  ReadNamedEnum(obj, "CallToActionButtonTargetScreenTab", d->CallToActionButtonTargetScreenTab,
                UIController::GameScreenTabFromName, problems);
  d->OverrrideCTAButtonWidth = Json::GetInt(obj, "OverrrideCTAButtonWidth", 0);
  d->UpgradeLevel = Json::GetInt(obj, "UpgradeLevel", 0);
  // The error text is written only when there is something to report, so a caller that tests it
  // must pass in an empty string.
  if (!problems.empty() && error) *error = "unknown values:" + problems;
  return d;
}

std::vector<std::shared_ptr<FeedbackScreenObject>> FeedbackScreenObject::LoadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // The error code form keeps a missing or unreadable folder from throwing here. If the listing
  // breaks off midway, the loop ends, the error is logged, and the files found so far are still
  // loaded.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  if (ec) engine::Log::Error("UIFeedbackController | cannot read dialog records in " + folder + ": " + ec.message());
  // Directory order is unspecified; sorting by path makes the order of the result the same on each
  // run.
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<FeedbackScreenObject>> out;
  for (const auto& path : files) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Declared inside the loop so each file starts with an empty text; otherwise one file's
    // warning would be repeated for the next good file.
    std::string error;
    auto data = FeedbackScreenData::FromJsonText(text.str(), &error);
    if (!data) {
      engine::Log::Error("UIFeedbackController | dialog record " + path.filename().string() + " skipped: " + error);
      continue;
    }
    // Unknown values are only reported; the record is kept, with defaults in the fields concerned.
    if (!error.empty()) engine::Log::Warning("UIFeedbackController | dialog record " + path.filename().string() + ": " + error);
    auto asset = std::make_shared<FeedbackScreenObject>();
    // The record is named after its file without the extension: "Welcome.json" becomes "Welcome".
    asset->Name = path.stem().string();
    asset->FeedbackScreenData = data;
    out.push_back(asset);
  }
  return out;
}

}  // namespace com::ondrel::Velmora::UI
