// One diamond-card level of the converter: what a run costs in coins, what it yields and how
// long it takes. A row of the tuning list Balancing::DiamondCardData, mapped by field name.
#pragma once

#include <string>

#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora {

class DiamondCardData {
 public:
  std::string Name;
  std::string TitleKey;
  int Level = 0;
  int CoinRequirement = 0;
  int DiamondOutcome = 0;
  int DurationInMinutes = 0;
  int SavingAmount = 0;
  int ValidForDays = 0;

  // One converter slot per diamond of a run.
  int Capacity() const { return DiamondOutcome; }
  // "DiamondCard.ValidForDays.Infinite" translated for 0 days or less, else the translation of
  // "DiamondCard.ValidForDays.Limited" with "[value]" replaced by the days.
  std::string LocalizedValidForDaysLabel() const;
};

VELMORA_JSON_RECORD(DiamondCardData, Name, TitleKey, Level, CoinRequirement, DiamondOutcome,
                    DurationInMinutes, SavingAmount, ValidForDays)

}  // namespace com::ondrel::Velmora
