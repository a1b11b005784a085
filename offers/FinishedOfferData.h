// One finished partner transaction as the backend lists it under "transactions" of "offer/list".
// Two records are the same transaction when their transaction ids are equal.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/Json.h"

namespace com::ondrel::Velmora::Payout {

struct FinishedOfferData {
  std::string TransactionId;
  int Amount = 0;
  std::string Type;
  std::string OfferId;
  std::string Category;
  std::string SubType;
  std::string Currency;

  // The record of one transaction object; none when it has no transaction id or no type.
  static std::optional<FinishedOfferData> ParseFinishedOfferData(const platform::JsonValue& json);

  bool operator==(const FinishedOfferData& other) const {
    return TransactionId == other.TransactionId;
  }
  // 0 for an empty id, else the id's text hash.
  size_t Hash() const {
    return TransactionId.empty() ? 0 : std::hash<std::string>{}(TransactionId);
  }
};

}  // namespace com::ondrel::Velmora::Payout
