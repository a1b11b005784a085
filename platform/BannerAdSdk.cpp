/*
 * Writes every banner action as a line of text to one call log shared by all views. Each view also
 * keeps its own visibility and ad requests, while the log keeps the order across views.
 */
#include "platform/BannerAdSdk.h"

#include "engine/Log.h"
#include "engine/Statics.h"

namespace platform {
namespace {

std::vector<std::string>& CallLog() {
  static std::vector<std::string> calls;
  return calls;
}

// Clears the vector in place, so a reference obtained from Calls() stays valid.
const bool registered = engine::Statics::Register([] { CallLog().clear(); });

const char* PositionName(BannerAdSdk::AdPosition position) {
  return position == BannerAdSdk::AdPosition::Top ? "Top" : "Bottom";
}

void Record(std::string call) {
  // Logs first, because the next line moves the text away.
  engine::Log::Debug("BannerAdSdk | " + call);
  CallLog().push_back(std::move(call));
}

}  // namespace

BannerAdSdk::AdRequestBuilder& BannerAdSdk::AdRequestBuilder::AddKeyword(std::string keyword) {
  request_.Keywords.push_back(std::move(keyword));
  return *this;
}

BannerAdSdk::BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {
  // Reads the members, since the adUnitId parameter has already been moved from.
  Record("Create " + adUnitId_ + " " + std::to_string(size_.Width) + "x" +
         std::to_string(size_.Height) + " " + PositionName(position_));
}

void BannerAdSdk::BannerView::Show() {
  shown_ = true;
  Record("Show");
}

void BannerAdSdk::BannerView::Hide() {
  shown_ = false;
  Record("Hide");
}

void BannerAdSdk::BannerView::LoadAd(const AdRequest& request) {
  requests_.push_back(request);
  std::string keywords;
  // Joins with commas: "game" and "quiz" record "LoadAd game,quiz".
  for (const auto& keyword : request.Keywords) keywords += (keywords.empty() ? "" : ",") + keyword;
  Record("LoadAd " + keywords);
}

const std::vector<std::string>& BannerAdSdk::Calls() {
  return CallLog();
}

}  // namespace platform
