/*
 * Builds the validity text of a diamond card by filling its day count into the translated label.
 */
#include "economy/DiamondCardData.h"

#include "platform/Localization.h"

namespace com::ondrel::Velmora {

std::string DiamondCardData::LocalizedValidForDaysLabel() const {
  if (ValidForDays <= 0)
    return platform::Localization::GetTranslation("DiamondCard.ValidForDays.Infinite");
  std::string label = platform::Localization::GetTranslation("DiamondCard.ValidForDays.Limited");
  const std::string placeholder = "[value]";
  const std::string days = std::to_string(ValidForDays);
  // The search resumes behind the inserted digits, so each placeholder is replaced once; a label
  // without one is returned unchanged.
  for (size_t at = label.find(placeholder); at != std::string::npos;
       at = label.find(placeholder, at + days.size()))
    label.replace(at, placeholder.size(), days);
  return label;
}

}  // namespace com::ondrel::Velmora
