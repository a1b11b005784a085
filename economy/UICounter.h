// Number labels of the currency displays: an animated balance counter that counts towards each
// new amount, and a label of a shared integer value with an optional localized template.
#pragma once

#include <string>
#include <vector>

#include "economy/Currency.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Text;
}

namespace ScriptableObjects::Variables {
class IntVariable;
}

namespace com::ondrel::Velmora::UI {

class UICurrencyCounter : public engine::Component {
 public:
  Currency* currency = nullptr;
  engine::Text* currencyCounterText = nullptr;
  // Seconds one count takes; 0 or less shows the new amount at once.
  float counterSpeed = 2;
  // "-" shows the bare number; any other key is a template with the placeholder.
  std::string localizedString = "-";
  std::string localizationPlaceholder = "[Value]";
  int lastCounterValue = 0;

  // Shows the number (through the template when there is one) and remembers it.
  void SetLabelVariable(int value);
  bool IsCounting() const { return counting_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StartCount(int target, int delta);

  engine::Subscription amountChanged_;
  bool counting_ = false;
  int start_ = 0;
  int target_ = 0;
  double elapsed_ = 0;
};

class UICounter : public engine::Component {
 public:
  struct CounterVariable {
    std::string Name;
    ::ScriptableObjects::Variables::IntVariable* Value = nullptr;
  };

  ::ScriptableObjects::Variables::IntVariable* value = nullptr;
  engine::Text* textLabel = nullptr;
  // "-" shows the bare value; any other key is a template whose placeholders the variables fill.
  std::string localizedString = "-";
  std::vector<CounterVariable> variables;

  void SetLabelVariable(int val);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription valueChanged_;
};

}  // namespace com::ondrel::Velmora::UI
