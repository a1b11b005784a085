// One earn-coins area's content from the tuning values: the entries shown there, in order.
// A value's index in the list is the entry's position in the area.
#pragma once

#include <string_view>
#include <vector>

#include "offers/OfferwallEntry.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora::Offerwall {

// Tuning rows may name an entry by member name ("Fyber") as well as by number.
bool ParseJsonEnumName(std::string_view name, OfferwallEntry& out);

class OfferwallCategoryEntries {
 public:
  std::vector<OfferwallEntry> OfferwallTasks;
};

VELMORA_JSON_RECORD(OfferwallCategoryEntries, OfferwallTasks)

}  // namespace com::ondrel::Velmora::Offerwall
