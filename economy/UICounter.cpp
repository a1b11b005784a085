/*
 * Writes integers into text labels, either bare or through a localized template. A currency event
 * starts a count in UICurrencyCounter, and Update then moves the label a little each frame until
 * it shows the target. UICounter has no animation and rewrites its label as soon as its value
 * changes.
 */
#include "economy/UICounter.h"

#include <cmath>
#include <numbers>

#include "core/Helpers.h"
#include "core/IntVariable.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace com::ondrel::Velmora::UI {

namespace {

// The search resumes behind the inserted value, so a value that contains the placeholder cannot
// cause an endless loop. An empty placeholder would match at every position, hence the early
// return.
void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
  if (placeholder.empty()) return;
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

}  // namespace

void UICurrencyCounter::OnEnable() {
  amountChanged_ =
      Currency::OnAmountChanged.Subscribe([this](CurrencyType type, int value, int delta) {
        if (!currency || type != currency->Type()) return;
        StartCount(value, delta);
      });
  if (currency) SetLabelVariable(currency->Amount());
}

void UICurrencyCounter::OnDisable() {
  amountChanged_.Reset();
  counting_ = false;
}

void UICurrencyCounter::SetLabelVariable(int value) {
  lastCounterValue = value;
  if (!currencyCounterText) return;
  if (localizedString == "-") {
    currencyCounterText->text = std::to_string(value);
    return;
  }
  std::string text = Scripts::Helpers::GetLocalizedString(localizedString);
  ReplaceAll(text, localizationPlaceholder, std::to_string(value));
  currencyCounterText->text = text;
}

void UICurrencyCounter::StartCount(int target, int delta) {
  counting_ = false;
  if (delta == 0 || counterSpeed <= 0) {
    // Nothing to count: the figure shows at once, in its template.
    SetLabelVariable(target);
    return;
  }
  // Counting starts from the number on screen, so a change that arrives in mid-count carries on
  // from there without a jump.
  start_ = lastCounterValue;
  target_ = target;
  elapsed_ = 0;
  counting_ = true;
}

void UICurrencyCounter::Update() {
  if (!counting_) return;
  // The elapsed_ test lets a new count take at least one step before it can end.
  if (lastCounterValue == target_ && elapsed_ > 0) {
    counting_ = false;
    return;
  }
  // Capping at counterSpeed makes t end at exactly 1, where the sine is 1 and the target is hit.
  elapsed_ = std::min(elapsed_ + engine::Time::DeltaTime(), static_cast<double>(counterSpeed));
  const double t = elapsed_ / counterSpeed;
  // A quarter sine wave runs fast first and slows towards the end: from 0 to 100, half the time
  // already shows 71 (70.7 rounded up).
  const double eased = std::sin(t * std::numbers::pi / 2);
  const int shown = static_cast<int>(std::ceil(start_ + (target_ - start_) * eased));
  SetLabelVariable(shown);
}

void UICounter::OnEnable() {
  if (value)
    valueChanged_ = value->OnValueChanged.Subscribe([this] { SetLabelVariable(value->Value); });
  if (value) SetLabelVariable(value->Value);
}

void UICounter::OnDisable() {
  valueChanged_.Reset();
}

void UICounter::SetLabelVariable(int val) {
  if (!textLabel) return;
  if (localizedString == "-") {
    textLabel->text = std::to_string(val);
    return;
  }
  std::string text = Scripts::Helpers::GetLocalizedString(localizedString);
  // The template takes its numbers from the variables, not from val. An entry without a Value
  // leaves its placeholder in the text.
  for (const auto& variable : variables)
    if (variable.Value) ReplaceAll(text, variable.Name, std::to_string(variable.Value->Value));
  textLabel->text = text;
}

}  // namespace com::ondrel::Velmora::UI
