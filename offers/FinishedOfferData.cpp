/*
 * Builds a transaction record from a JSON object by reading its fields first and judging the
 * result afterwards.
 */
#include "offers/FinishedOfferData.h"

#include "server/ResponseFieldReader.h"

namespace com::ondrel::Velmora::Payout {

namespace {
constexpr const char* kTag = "FinishedOfferData";
}  // namespace

std::optional<FinishedOfferData> FinishedOfferData::ParseFinishedOfferData(
    const platform::JsonValue& json) {
  using Scripts::Server::ResponseFieldReader;
  if (!json.is_object()) return std::nullopt;
  FinishedOfferData data;
  ResponseFieldReader::ReadText(json, "transactionId", data.TransactionId, kTag);
  ResponseFieldReader::ReadInt(json, "amount", data.Amount, kTag);
  ResponseFieldReader::ReadText(json, "type", data.Type, kTag);
  ResponseFieldReader::ReadText(json, "offerId", data.OfferId, kTag);
  ResponseFieldReader::ReadText(json, "category", data.Category, kTag);
  ResponseFieldReader::ReadText(json, "sub_type", data.SubType, kTag);
  ResponseFieldReader::ReadText(json, "currency", data.Currency, kTag);
  // Equality and hash rest on the transaction id alone, so records with empty ids would all count
  // as the same one. The other fields, the amount included, may be missing without costing the
  // record.
  if (data.TransactionId.empty() || data.Type.empty()) return std::nullopt;
  return data;
}

}  // namespace com::ondrel::Velmora::Payout
