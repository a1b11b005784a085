/*
 * Turns an entry's member name into its enum value, leaving the output untouched when the name is
 * unknown.
 */
#include "offers/OfferwallCategoryEntries.h"

namespace com::ondrel::Velmora::Offerwall {

bool ParseJsonEnumName(std::string_view name, OfferwallEntry& out) {
  const std::optional<OfferwallEntry> entry = OfferwallEntryFromName(name);
  if (!entry) return false;
  out = *entry;
  return true;
}

}  // namespace com::ondrel::Velmora::Offerwall
