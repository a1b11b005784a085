/*
 * Turns the text of a backend answer into a response with its account block filled in. The base
 * parser reads the envelope first; the helpers here then take the "user" object, the category
 * list, the purchase result and three top-level figures from the JSON it stored. An object, array
 * or list element of the wrong JSON type is logged and skipped, so one bad part does not cost the
 * rest.
 */
#include "server/UserResponseParser.h"

#include "server/ResponseFieldReader.h"

namespace com::ondrel::Velmora::Scripts::Server {

using platform::JsonValue;

namespace {

constexpr const char* kTag = "UserResponseParser";

// Fields whose key the "user" object lacks read as -1 (texts "undefined" and "-"); lifetime
// diamonds and depot coins only when their keys are there.
void ReadUser(const JsonValue& user, UserResponseDataStruct& out) {
  // The marker goes in before the read: when nothing is found, -1 stays and cannot be taken for a
  // balance of 0.
  out.Id = -1;
  ResponseFieldReader::ReadInt(user, "id", out.Id, kTag);
  out.Username = "undefined";
  ResponseFieldReader::ReadText(user, "username", out.Username, kTag);
  out.CustomToken = "-";
  ResponseFieldReader::ReadText(user, "custom_token", out.CustomToken, kTag);
  out.Coins = -1;
  ResponseFieldReader::ReadInt(user, "coins", out.Coins, kTag);
  out.Gold = -1;
  ResponseFieldReader::ReadInt(user, "gold", out.Gold, kTag);
  out.Energy = -1;
  ResponseFieldReader::ReadInt(user, "energy", out.Energy, kTag);
  out.Slots = -1;
  ResponseFieldReader::ReadInt(user, "slots", out.Slots, kTag);
  // An empty "totals" object gives -1, while no "totals" at all keeps the 0 of the freshly reset
  // block.
  if (const JsonValue* totals = ResponseFieldReader::Find(user, "totals")) {
    out.TotalGold = -1;
    if (totals->is_object())
      ResponseFieldReader::ReadInt(*totals, "gold", out.TotalGold, kTag);
    else
      ResponseFieldReader::LogUnexpected(kTag, "totals", "an object", *totals);
  }
  if (ResponseFieldReader::Has(user, "converter_coins")) {
    out.ConverterCoins = -1;
    ResponseFieldReader::ReadInt(user, "converter_coins", out.ConverterCoins, kTag);
  }
}

void ReadCategories(const JsonValue& data, UserResponseDataStruct& out) {
  out.BoughtCategories.clear();
  const JsonValue* categories = ResponseFieldReader::Find(data, "categories");
  if (!categories) return;
  if (!categories->is_array()) {
    ResponseFieldReader::LogUnexpected(kTag, "categories", "an array", *categories);
    return;
  }
  // An element that ToText refuses is left out; the others keep their order.
  for (const JsonValue& element : *categories) {
    std::string id;
    if (ResponseFieldReader::ToText(element, id))
      out.BoughtCategories.push_back(std::move(id));
    else
      ResponseFieldReader::LogUnexpected(kTag, "categories", "a text element", element);
  }
}

void ReadCategory(const JsonValue& data, CategoryResponseDataStruct& out) {
  const JsonValue* category = ResponseFieldReader::Find(data, "category");
  if (!category) return;
  if (!category->is_object()) {
    ResponseFieldReader::LogUnexpected(kTag, "category", "an object", *category);
    return;
  }
  out.Id = "unknown";
  ResponseFieldReader::ReadText(*category, "id", out.Id, kTag);
  // Without "result" the flag keeps the struct's default. With it, only the exact text "success"
  // makes the flag true.
  if (ResponseFieldReader::Has(*category, "result")) {
    std::string result = "fail";
    ResponseFieldReader::ReadText(*category, "result", result, kTag);
    out.PurchaseSuccess = result == "success";
  }
}

}  // namespace

BaseResponseDataStruct UserResponseParser::ParseServerResponse(std::string_view responseText) {
  BaseResponseDataStruct response = ResponseParser::ParseServerResponse(responseText);
  UserResponseDataStruct& user = response.UserResponseData;
  // Starts from a fresh block, so a missing "user" object leaves Id at 0. Both user and data refer
  // into response and are good only until it is returned.
  user = UserResponseDataStruct{};
  const JsonValue& data = response.JsonData;

  if (const JsonValue* userObject = ResponseFieldReader::Find(data, "user")) {
    if (userObject->is_object())
      ReadUser(*userObject, user);
    else
      ResponseFieldReader::LogUnexpected(kTag, "user", "an object", *userObject);
  }
  ReadCategories(data, user);
  ReadCategory(data, user.Category);
  ResponseFieldReader::ReadInt(data, "added_energy", user.AddedEnergy, kTag);
  ResponseFieldReader::ReadInt(data, "value", user.Value, kTag);
  ResponseFieldReader::ReadText(data, "currency", user.Currency, kTag);
  return response;
}

}  // namespace com::ondrel::Velmora::Scripts::Server
