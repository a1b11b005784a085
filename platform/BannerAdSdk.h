// The banner-advert SDK as the app uses it: banner views made with an ad unit id, a size and a
// screen position, shown and hidden, loaded with a request built from keywords. This build has
// no advert network: it records what the views are told, in order, for the tests and the terminal.
#pragma once

#include <string>
#include <vector>

namespace platform {

class BannerAdSdk {
 public:
  enum class AdPosition { Top, Bottom };

  struct AdSize {
    int Width = 0;
    int Height = 0;
    // The standard medium rectangle, 300 by 250.
    static AdSize MediumRectangle() { return {300, 250}; }
  };

  struct AdRequest {
    std::vector<std::string> Keywords;
  };

  class AdRequestBuilder {
   public:
    AdRequestBuilder& AddKeyword(std::string keyword);
    AdRequest Build() const { return request_; }

   private:
    AdRequest request_;
  };

  class BannerView {
   public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    void Show();
    void Hide();
    bool IsShown() const { return shown_; }
    void LoadAd(const AdRequest& request);

    const std::string& AdUnitId() const { return adUnitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    const std::vector<AdRequest>& Requests() const { return requests_; }

   private:
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool shown_ = true;  // a new view is on screen until hidden
    std::vector<AdRequest> requests_;
  };

  // Every call on any view, in order: "Create <unit> 300x250 Bottom", "Hide", "Show",
  // "LoadAd game".
  static const std::vector<std::string>& Calls();
};

}  // namespace platform
