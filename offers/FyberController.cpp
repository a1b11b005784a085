#include "offers/FyberController.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::Quiz {

FyberController* FyberController::Instance = nullptr;
bool FyberController::IsAdActive = false;
engine::Event<bool> FyberController::OnAdActiveStateChanged;

namespace {
[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  FyberController::Instance = nullptr;
  FyberController::IsAdActive = false;
  FyberController::OnAdActiveStateChanged.Clear();
});
}  // namespace

void FyberController::Awake() {
  Instance = this;
}

void FyberController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FyberController::ShowInterstitial(Offerwall::VideoAdSource) {}

}  // namespace com::ondrel::Velmora::Quiz
