/*
 * Listens to the analytics events while enabled and turns the matching ones into label text.
 * OnEnable subscribes with a lambda that captures this, and OnDisable clears the subscription, so
 * the two must stay paired.
 */
#include "core/UISetLoadingStep.h"

#include "core/Helpers.h"
#include "engine/Text.h"
#include "server/AnalyticsController.h"

namespace com::ondrel::Velmora {

void UISetLoadingStep::Awake() {
  if (!text) text = GetComponent<engine::Text>();
}

void UISetLoadingStep::OnEnable() {
  subscriptions_ += Scripts::AnalyticsController::OnAnalyticsEvent.Subscribe(
      [this](const std::string& eventName, const platform::JsonValue& properties) {
        HandleOnAnalyticsEvent(eventName, properties);
      });
}

void UISetLoadingStep::OnDisable() {
  subscriptions_.Clear();
}

void UISetLoadingStep::HandleOnAnalyticsEvent(const std::string& eventName,
                                              const platform::JsonValue& properties) {
  if (eventName != "AppStart" || !text) return;
  // The step names are localization keys.
  const platform::JsonValue* step = platform::Json::Find(properties, "Step");
  if (!step) return;
  // A step that is not a JSON string is looked up by its dumped text, so the number 3 becomes the
  // key "3".
  const std::string stepText =
      step->is_string() ? step->get<std::string>() : platform::Json::Dump(*step);
  text->text = Scripts::Helpers::GetLocalizedString(stepText);
}

}  // namespace com::ondrel::Velmora
