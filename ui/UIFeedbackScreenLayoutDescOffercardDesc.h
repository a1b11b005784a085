// An offer card with both captions and four descriptions; "[value]" in the first is the
// number of diamonds the converter is making now.
#pragma once

#include "ui/UIFeedbackScreen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreenLayoutDescOffercardDesc : public UIFeedbackScreen {
 public:
  UIFeedbackScreenLayoutDescOffercardDesc() { feedbackScreenLayout = FeedbackScreenLayout::DescOffercardDesc; }

  engine::Image* offerCardImage = nullptr;
  engine::Text* offerCardText1 = nullptr;
  engine::Text* offerCardText2 = nullptr;
  engine::Text* firstDescriptionText = nullptr;
  engine::Text* secondDescriptionText = nullptr;
  engine::Text* thirdDescriptionText = nullptr;
  engine::Text* fourthDiscriptionText = nullptr;

 protected:
  void Init() override;
};

}  // namespace com::ondrel::Velmora::UI
