// The energy: one point per category quiz that earns coins, regenerated over time up to the cap.
// Running short of energy opens no dialog of its own; the energy screens offer refills.
#pragma once

#include "economy/Currency.h"

namespace com::ondrel::Velmora {

class CurrencyEnergy : public Currency {
 public:
  CurrencyEnergy() : Currency(CurrencyType::Energy) {}

  // The run's shared energy object.
  static CurrencyEnergy& GetShared() {
    return static_cast<CurrencyEnergy&>(Currency::GetShared(CurrencyType::Energy));
  }

  // Whole seconds until the next energy point while energy regenerates, else 0. Written by the
  // energy regeneration alone.
  int RefillInSeconds = 0;
};

}  // namespace com::ondrel::Velmora
