// The authored files the stand-in serves or prices from, in the repository's data folder: the
// tuning file, the legal texts, the banner list and pictures, the stand-in's rules and season,
// and the category prices of the sample quiz content.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devserver/GameRules.h"

namespace devserver {

class SharedData {
 public:
  struct CategoryPrice {
    int Price = 0;
    bool InDiamonds = false;
  };
  using LogFunction = std::function<void(const std::string&)>;

  SharedData(std::filesystem::path folder, LogFunction log);

  // Reads the rules, the banner list and the category prices once; the tuning file and the
  // legal texts are read on every request, so edits show without a restart.
  void Load();

  // The tuning-file answer for "velmora/cp/<name>.json": {"data": the object as text with
  // apostrophes for double quotes}; {"data": "{}"} when the file is missing or unusable. None
  // for a name that is not a plain file name. With a month (1 to 12), the "balancing" file's
  // season list begins with the stand-in's one season, running through that whole month.
  std::optional<std::string> TuningAnswer(const std::string& name, int seasonMonth = 0) const;

  // The one season the stand-in knows ("devserver/season.json"): a season row of the tuning
  // file without its month; null when none is authored.
  const nlohmann::json& Season() const { return season_; }

  // A legal text ("privacy" or "terms") for a two-letter code; empty when there is none.
  std::string LegalText(const std::string& kind, const std::string& code) const;

  // A banner picture's bytes, none when the name is not a plain file name or is missing.
  std::optional<std::string> BannerPicture(const std::string& name) const;

  // The authored banners: {"topBanner": [...], "actionBanner": [...]}, each entry with
  // "file" as the picture's file name, which the answer turns into an address.
  const nlohmann::json& Banners() const { return banners_; }

  const GameRules& Rules() const { return rules_; }

  // A payout option's prices in diamonds from the tuning file's "Payouts" catalogue: the
  // region's row first, else the first row that offers the option (the app falls back on
  // another row too). Sale is 0 unless the option has a sale rate and the tuning file carries a
  // payout sale the app may be showing (its weekly window is the device's local time).
  struct PayoutPrice {
    int Normal = 0;
    int Sale = 0;
  };
  std::optional<PayoutPrice> PayoutPriceOf(const std::string& type, int value,
                                           const std::string& regionCode) const;
  // How long a payout stays pending before another of the same option may be booked:
  // "PayoutLockDurationInMinutes" of the tuning file, 7200 without it.
  int PayoutLockMinutes() const;

  // Category prices from the quiz content; empty when no content was found (then every id
  // counts as a category with the default price).
  const std::map<std::string, CategoryPrice>& Categories() const { return categories_; }

 private:
  std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path) const;
  void LoadCategories();

  std::filesystem::path folder_;
  LogFunction log_;
  GameRules rules_;
  nlohmann::json banners_ = nlohmann::json::object();
  nlohmann::json season_;
  std::map<std::string, CategoryPrice> categories_;
};

}  // namespace devserver
