// Fixture of the dialog tests: the registry with the authored records, the sprite lookup and
// the dialog layer of the main scene, with every outcome event recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "tests/support/TestApp.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace dialog_support {

using namespace com::ondrel::Velmora::UI;

class DialogTest : public testing_support::EngineTest {
 protected:
  DialogTest() {
    // Set before the components are added, so that what they load on creation is looked up under
    // VELMORA_DATA_DIR.
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    // With 0.05 s a frame, 20 frames make one second of engine time.
    Eng().SetFrameSeconds(0.05);
    auto& services = SceneRef().CreateGameObject("Services");
    services.AddComponent<SpriteAtlasController>();
    registry_ = &services.AddComponent<UIFeedbackController>();
    auto& canvas = SceneRef().CreateGameObject("Canvas");
    layer_ = UIDialogLayer::Build(canvas);
    // Both events go into one list with the prefixes "cta:" and "close:", so a test can also check
    // the order in which they came.
    ctas_ = UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
        [this](const FeedbackScreenDataPtr& d) { outcomes_.push_back("cta:" + FeedbackScreenTypeName(d->Type)); });
    closes_ = UIFeedbackScreen::OnFeedbackScreenClosed.Subscribe(
        [this](FeedbackScreenType t) { outcomes_.push_back("close:" + FeedbackScreenTypeName(t)); });
    // Runs after both subscriptions, so an outcome raised in this first frame would be recorded
    // too.
    Eng().StepFrames(1);
  }

  // The view that shows a layout.
  UIFeedbackScreen* View(FeedbackScreenLayout layout) const {
    for (auto* v : layer_.views) {
      if (v->feedbackScreenLayout == layout) return v;
    }
    // Callers have to check for null before they pass the result to CallToAction or CloseButton,
    // which dereference it at once.
    return nullptr;
  }
  // Views whose panel is active.
  std::vector<UIFeedbackScreen*> Shown() const {
    std::vector<UIFeedbackScreen*> out;
    for (auto* v : layer_.views) {
      if (v->contentPanel->ActiveSelf()) out.push_back(v);
    }
    return out;
  }
  // The button component sits on the same object as the image, hence the lookup through
  // buttonImage.
  static engine::Button* CallToAction(UIFeedbackScreen* v) { return v->buttonImage->GetComponent<engine::Button>(); }
  static engine::Button* CloseButton(UIFeedbackScreen* v) { return v->closeButton->GetComponent<engine::Button>(); }

  // Not owned here: it points at the component added to the "Services" object.
  UIFeedbackController* registry_ = nullptr;
  UIDialogLayer::Built layer_;
  engine::Subscription ctas_;
  engine::Subscription closes_;
  std::vector<std::string> outcomes_;
};

}  // namespace dialog_support
