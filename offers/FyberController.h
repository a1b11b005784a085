// The main offer partner's wrapper: starts its SDK with the backend's user id, keeps an
// interstitial and a rewarded video requested ahead of time, opens its offerwall and turns the
// SDK's callbacks into the app's events.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/VideoAdSource.h"

namespace com::ondrel::Velmora::Quiz {

class FyberController : public engine::Component {
 public:
  static FyberController* Instance;

  // True from the moment a rewarded video or interstitial is requested or starts until it ends or
  // turns out to be unavailable.
  static bool IsAdActive;
  // Raised with the new value whenever IsAdActive is set.
  static engine::Event<bool> OnAdActiveStateChanged;

  // Starts the loaded interstitial and forgets it; does nothing when none is loaded.
  static void ShowInterstitial(Offerwall::VideoAdSource source);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace com::ondrel::Velmora::Quiz
