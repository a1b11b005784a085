/*
 * Builds the dialog widget tree in code and wires each widget to the field of the view that uses
 * it. Each layout block runs the same three steps: MakeFrame creates the objects and the leading
 * shared widgets, Begin attaches the view component, and Finish adds the trailing shared widgets
 * after the block has added its own. The background comes before the layouts and the celebration
 * after them. The whole layer stays inactive until the last pointer is set, and Build returns
 * plain pointers into the tree.
 */
#include "ui/UIDialogLayer.h"

#include "economy/UIDiamondCard.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/InputBlocker.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/UiBuilder.h"
#include "ui/UIFeedbackScreenBackground.h"
#include "ui/UIFeedbackScreenCelebration.h"
#include "ui/UIFeedbackScreenLayoutDescDiamondcardDesc.h"
#include "ui/UIFeedbackScreenLayoutDescEmailToggle.h"
#include "ui/UIFeedbackScreenLayoutDescImageDesc.h"
#include "ui/UIFeedbackScreenLayoutDescOffercardDesc.h"
#include "ui/UIFeedbackScreenLayoutDescRewardDesc.h"
#include "ui/UIFeedbackScreenLayoutEmailDesc.h"
#include "ui/UIFeedbackScreenLayoutImageDesc.h"
#include "ui/UIFeedbackScreenLayoutImageDescDesc.h"
#include "ui/UIFeedbackScreenLayoutImageRewardDesc.h"
#include "ui/UIFeedbackScreenLayoutMiniDiamondcardDesc.h"
#include "ui/UIFeedbackScreenLayoutRewardDesc.h"
#include "ui/UIFeedbackScreenLayoutTextOnly.h"

namespace com::ondrel::Velmora::UI {
namespace {

using engine::UiBuilder;

// The widgets every view shares: the panel with a tap-outside button, title, call-to-action
// with its reward icon and value, and the close button (added last, after the layout's own).
struct Frame {
  // Carries the view component and is left active, while the panel inside it is what gets hidden.
  engine::GameObject* view = nullptr;
  engine::GameObject* panel = nullptr;
};

Frame MakeFrame(engine::GameObject& layer, const std::string& name) {
  Frame f;
  f.view = &UiBuilder::Panel(layer, name, 1080, 1920);
  f.panel = &UiBuilder::Panel(*f.view, "Panel", 900, 1200);
  // Only the panel is switched off. The view object above it stays active, so its component can be
  // enabled and listening while nothing is visible.
  f.panel->SetActive(false);
  // An open dialog is modal: the screens and the bar below it take no taps.
  f.panel->AddComponent<engine::InputBlocker>();
  // Finish looks up "TapOutside" and "Title" by these names, so a rename must be made in both
  // places.
  UiBuilder::AddButton(*f.panel, "TapOutside", "");
  UiBuilder::AddText(*f.panel, "Title");
  return f;
}

// A template, so the shared fields are set through the concrete view type and the caller gets that
// type back. Call it once per frame, after the layout's own widgets, to keep the call-to-action
// and close button last in the panel.
template <typename View>
View& Finish(Frame& f, View& view) {
  engine::Button& cta = UiBuilder::AddButton(*f.panel, "CallToAction");
  view.buttonImage = cta.GetComponent<engine::Image>();
  view.buttonText = UiBuilder::LabelOf(cta.GetGameObject());
  // The reward icon and value are children of the button, not of the panel, so they belong to the
  // call-to-action.
  view.buttonRewardImage = &UiBuilder::AddImage(cta.GetGameObject(), "RewardIcon");
  view.buttonRewardText = &UiBuilder::AddText(cta.GetGameObject(), "RewardValue");
  view.closeButton = &UiBuilder::AddButton(*f.panel, "CloseButton", "X").GetGameObject();
  view.backgroundCloseButton = f.panel->Find("TapOutside")->GetComponent<engine::Button>();
  view.titleText = f.panel->Find("Title")->GetComponent<engine::Text>();
  // This is the panel that MakeFrame left inactive; the view gets it as its content to show and
  // hide.
  view.contentPanel = f.panel;
  return view;
}

// The component goes on the view object and not on the panel, because a component on the hidden
// panel would be inactive along with it.
template <typename View>
View& Begin(Frame& f) {
  return f.view->AddComponent<View>();
}

}  // namespace

UIDialogLayer::Built UIDialogLayer::Build(engine::GameObject& parent) {
  Built b;
  engine::GameObject& layer = UiBuilder::Panel(parent, "DialogLayer", 1080, 1920);
  // Built inactive so every view has its widgets before it is enabled.
  layer.SetActive(false);
  layer.AddComponent<engine::Canvas>().sortingOrder = 10;
  layer.AddComponent<engine::GraphicRaycaster>();
  b.root = &layer;

  // Same split as in the views: the component sits on the active "Background" object and its
  // content is the hidden "Dim" child, black at 60 percent opacity.
  engine::GameObject& bg = UiBuilder::Panel(layer, "Background", 1080, 1920);
  engine::GameObject& dim = UiBuilder::Panel(bg, "Dim", 1080, 1920);
  dim.AddComponent<engine::Image>().color = {0, 0, 0, 0.6f};
  dim.SetActive(false);
  b.background = &bg.AddComponent<UIFeedbackScreenBackground>();
  b.background->content = &dim;

  // Appends in the order of the blocks below, which fixes the order of Built::views: ImageDesc is
  // index 0 and DescOffercardDesc is index 11. Inserting a block in the middle shifts every view
  // after it.
  auto add = [&](UIFeedbackScreen& view) { b.views.push_back(&view); };

  {
    Frame f = MakeFrame(layer, "ImageDesc");
    auto& v = Begin<UIFeedbackScreenLayoutImageDesc>(f);
    // In this layout the description is created before the image, although the layout's name puts
    // the image first.
    v.firstDescriptionText = &UiBuilder::AddText(*f.panel, "FirstDescription", "", true);
    v.image = &UiBuilder::AddImage(*f.panel, "Image");
    v.imageDescriptionText = &UiBuilder::AddText(*f.panel, "ImageDescription");
    add(Finish(f, v));
  }
  {
    Frame f = MakeFrame(layer, "RewardDesc");
    auto& v = Begin<UIFeedbackScreenLayoutRewardDesc>(f);
    // The reward image and its value are separate siblings in the panel here, unlike the
    // call-to-action's reward, which hangs under its button.
    v.rewardImage = &UiBuilder::AddImage(*f.panel, "RewardImage");
    v.rewardValueText = &UiBuilder::AddText(*f.panel, "RewardValue");
    v.firstDescriptionText = &UiBuilder::AddText(*f.panel, "FirstDescription");
    add(Finish(f, v));
  }
  {
    Frame f = MakeFrame(layer, "DescImageDesc");
    auto& v = Begin<UIFeedbackScreenLayoutDescImageDesc>(f);
    // From here the creation order follows the layout's name: description, image with its caption,
    // second description.
    v.firstDescriptionText = &UiBuilder::AddText(*f.panel, "FirstDescription");
    v.image = &UiBuilder::AddImage(*f.panel, "Image");
    v.imageDescriptionText = &UiBuilder::AddText(*f.panel, "ImageDescription");
    v.secondDescriptionText = &UiBuilder::AddText(*f.panel, "SecondDescription");
    add(Finish(f, v));
  }
  {
    Frame f = MakeFrame(layer, "DescRewardDesc");
    auto& v = Begin<UIFeedbackScreenLayoutDescRewardDesc>(f);
    v.firstDescriptionText = &UiBuilder::AddText(*f.panel, "FirstDescription");
    v.rewardImage = &UiBuilder::AddImage(*f.panel, "RewardImage");
    v.rewardValueText = &UiBuilder::AddText(*f.panel, "RewardValue");
    v.secondDescriptionText = &UiBuilder::AddText(*f.panel, "SecondDescription");
    add(Finish(f, v));
  }
  {
    Frame f = MakeFrame(layer, "ImageRewardDesc");
    auto& v = Begin<UIFeedbackScreenLayoutImageRewardDesc>(f);
    // Two pictures with different roles: image goes with the caption, rewardImage with the amount.
    // They are separate fields, so both can be filled at once.
    v.image = &UiBuilder::AddImage(*f.panel, "Image");
    v.imageDescriptionText = &UiBuilder::AddText(*f.panel, "ImageDescription");
    v.rewardImage = &UiBuilder::AddImage(*f.panel, "RewardImage");
    v.rewardValueText = &UiBuilder::AddText(*f.panel, "RewardValue");
    v.firstDescriptionText = &UiBuilder::AddText(*f.panel, "FirstDescription");
    add(Finish(f, v));
  }
  {
    Frame f = MakeFrame(layer, "ImageDescDesc");
    auto& v = Begin<UIFeedbackScreenLayoutImageDescDesc>(f);
    v.image = &UiBuilder::AddImage(*f.panel, "Image");
    v.imageDescriptionText = &UiBuilder::AddText(*f.panel, "ImageDescription");
    v.firstDescriptionText = &UiBuilder::AddText(*f.panel, "FirstDescription");
    v.secondDescriptionText = &UiBuilder::AddText(*f.panel, "SecondDescription");
    add(Finish(f, v));
  }
  {
    Frame f = MakeFrame(layer, "EMailDesc");
    // The object name has a capital M, unlike the view type, so a lookup by name must use
    // "EMailDesc".
    auto& v = Begin<UIFeedbackScreenLayoutEmailDesc>(f);
    v.firstDescriptionText = &UiBuilder::AddText(*f.panel, "FirstDescription");
    v.inputField = &UiBuilder::AddInputField(*f.panel, "EmailField", "E-mail");
    add(Finish(f, v));
  }
  {
    Frame f = MakeFrame(layer, "TextOnly");
    auto& v = Begin<UIFeedbackScreenLayoutTextOnly>(f);
    // The only widget of its own; the title, call-to-action, close button and tap-outside button
    // still come from the shared frame.
    v.firstDescriptionText = &UiBuilder::AddText(*f.panel, "FirstDescription");
    add(Finish(f, v));
  }
  {
    Frame f = MakeFrame(layer, "DescEmailToggle");
    auto& v = Begin<UIFeedbackScreenLayoutDescEmailToggle>(f);
    v.firstDescriptionText = &UiBuilder::AddText(*f.panel, "FirstDescription");
    v.inputField = &UiBuilder::AddInputField(*f.panel, "EmailField", "E-mail");
    v.toggle = &UiBuilder::AddToggle(*f.panel, "Toggle");
    // The label is fetched from the toggle's own object, so the toggle has to be created first.
    v.toggleLabelTmp = UiBuilder::LabelOf(v.toggle->GetGameObject());
    add(Finish(f, v));
  }
  {
    Frame f = MakeFrame(layer, "DescDiamondcardDesc");
    auto& v = Begin<UIFeedbackScreenLayoutDescDiamondcardDesc>(f);
    v.firstDescriptionText = &UiBuilder::AddText(*f.panel, "FirstDescription", "", true);
    // The field holds the empty 600 by 400 panel, and UIDiamondCard::Build then fills it. The view
    // therefore points at the card's root object, not at single widgets of the card.
    v.uiDiamondCard = &UiBuilder::Panel(*f.panel, "DiamondCard", 600, 400);
    UIDiamondCard::Build(*v.uiDiamondCard);
    v.secondDescriptionText = &UiBuilder::AddText(*f.panel, "SecondDescription", "", true);
    v.saleTagImage = &UiBuilder::AddImage(*f.panel, "SaleTag");
    // The text is a child of the tag image, so it belongs to the tag; the crossed-out price sits
    // directly in the panel and is independent of it.
    v.saleTagText = &UiBuilder::AddText(v.saleTagImage->GetGameObject(), "SaleTagText");
    v.crossedPrice = &UiBuilder::AddText(*f.panel, "CrossedPrice");
    add(Finish(f, v));
  }
  {
    Frame f = MakeFrame(layer, "MiniDiamondcardDesc");
    auto& v = Begin<UIFeedbackScreenLayoutMiniDiamondcardDesc>(f);
    // The small card is an image and two texts placed straight in the panel, without
    // UIDiamondCard, so the view has to fill each of them itself.
    v.cardImage = &UiBuilder::AddImage(*f.panel, "CardImage");
    v.cardImageTitleText = &UiBuilder::AddText(*f.panel, "CardTitle");
    v.cardImageValidForDaysText = &UiBuilder::AddText(*f.panel, "CardValidForDays");
    v.firstDescriptionText = &UiBuilder::AddText(*f.panel, "FirstDescription", "", true);
    v.saleTagImage = &UiBuilder::AddImage(*f.panel, "SaleTag");
    v.saleTagText = &UiBuilder::AddText(v.saleTagImage->GetGameObject(), "SaleTagText");
    v.crossedPrice = &UiBuilder::AddText(*f.panel, "CrossedPrice");
    add(Finish(f, v));
  }
  {
    Frame f = MakeFrame(layer, "DescOffercardDesc");
    auto& v = Begin<UIFeedbackScreenLayoutDescOffercardDesc>(f);
    v.firstDescriptionText = &UiBuilder::AddText(*f.panel, "FirstDescription", "", true);
    v.offerCardImage = &UiBuilder::AddImage(*f.panel, "OfferCard");
    // Both card texts are children of the card image. The four descriptions belong to the panel,
    // the first created before the card and the other three after it.
    v.offerCardText1 = &UiBuilder::AddText(v.offerCardImage->GetGameObject(), "OfferCardText1", "", true);
    v.offerCardText2 = &UiBuilder::AddText(v.offerCardImage->GetGameObject(), "OfferCardText2", "", true);
    v.secondDescriptionText = &UiBuilder::AddText(*f.panel, "SecondDescription", "", true);
    v.thirdDescriptionText = &UiBuilder::AddText(*f.panel, "ThirdDescription", "", true);
    v.fourthDiscriptionText = &UiBuilder::AddText(*f.panel, "FourthDescription", "", true);
    add(Finish(f, v));
  }

  // Created after all the layouts, so it is the layer's last child. The component is on the active
  // object and its content, the confetti, starts hidden.
  engine::GameObject& cel = UiBuilder::Panel(layer, "Celebration", 1080, 1920);
  engine::GameObject& confetti = UiBuilder::Panel(cel, "Confetti", 1080, 1920);
  UiBuilder::AddText(confetti, "Cheer", "* * *");
  confetti.SetActive(false);
  b.celebration = &cel.AddComponent<UIFeedbackScreenCelebration>();
  b.celebration->content = &confetti;

  // From here on the view components can be enabled, so every field must be assigned above this
  // line. The panels, the dim and the confetti were switched off individually and stay hidden.
  layer.SetActive(true);
  return b;
}

}  // namespace com::ondrel::Velmora::UI
