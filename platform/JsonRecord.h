// Maps JSON objects onto the game's plain records and writes records back, field by field by
// name. A record declares its fields once; reading keeps a field's built-in value when its key
// is missing, null or of another type, and says what it dropped; writing keeps the field order.
//
//   struct Reward { RewardType rewardType = RewardType::None; int rewardValue = 0; };
//   VELMORA_JSON_RECORD(Reward, (rewardType, "type"), (rewardValue, "value"))
//
//   struct Sale { std::string SaleContent; int Discount = 10; std::vector<Reward> Rewards; };
//   VELMORA_JSON_RECORD(Sale, SaleContent, Discount, Rewards)
//
// A plain name is both the member and the key; (member, "key") gives the key its own text.
// The macro stands at namespace scope next to the record (the members must be public). It only
// defines VelmoraJsonFields(const Type*) returning a tuple of platform::Field, which a record
// may also write by hand.
//
// Field types: bool, any integer (whole numbers as they are, floating numbers with the fraction
// dropped, saturated at the type's limits), float and double, std::string, enums (as their
// number; a text is accepted where a `bool ParseJsonEnumName(std::string_view, E&)` is found
// next to the enum), platform::JsonValue (taken as it is), nested records, std::optional,
// std::vector and std::map<std::string, T> of any of these.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Json.h"

namespace platform {

// One field of a record: its key in JSON and the member it is read into and written from.
template <typename Record, typename Member>
struct Field {
  std::string_view Key;
  Member Record::*Pointer;
};
template <typename Record, typename Member>
Field(std::string_view, Member Record::*) -> Field<Record, Member>;

// What a read left out: one line per dropped value, as "path: expected int, got string".
struct JsonMapResult {
  std::vector<std::string> Dropped;

  bool Ok() const { return Dropped.empty(); }
  // The dropped lines joined with "; ".
  std::string Summary() const;
  // One warning line "<tag> | Dropped JSON values: <summary>" when anything was dropped.
  void LogDropped(std::string_view tag) const;
};

// A type that declared its fields (VELMORA_JSON_RECORD or a hand-written VelmoraJsonFields).
template <typename T>
concept JsonRecordType = requires(const T* record) {
  VelmoraJsonFields(record);
};

// Reads value into target; what cannot be read keeps its current value. Any supported type,
// usually a record (value must then be an object).
template <typename T>
JsonMapResult FromJson(const JsonValue& value, T& target);
// As FromJson, but a value that does not fit its field exactly is dropped rather than bent to
// fit: a fraction or an out-of-range number for a whole number, null for a field that cannot be
// empty, an enum number that names no member (where `int JsonEnumCount(E)` is declared next to
// the enum, its members running from 0). For files that must be taken whole or not at all.
template <typename T>
JsonMapResult FromJsonStrict(const JsonValue& value, T& target);
// Parses text and reads it into target; a text that does not parse changes nothing.
template <typename T>
JsonMapResult FromJsonText(std::string_view text, T& target);
// Writes value: a record as an object with its fields in declared order.
template <typename T>
JsonValue ToJson(const T& value);

// ---------------------------------------------------------------------------------------------
// Implementation.

namespace json_record_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsStringMap : std::false_type {};
template <typename T, typename C, typename A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
inline constexpr bool kAlwaysFalse = false;

// Set while a strict read runs (FromJsonStrict).
inline thread_local bool Strict = false;

template <typename E>
concept CountedEnum = std::is_enum_v<E> && requires(E e) {
  { JsonEnumCount(e) } -> std::convertible_to<int>;
};

// In a strict read a whole number must be exact: an integer within the type's range, or a
// floating number without fraction within it.
template <typename I>
bool ReadExactInteger(const JsonValue& value, I& out) {
  using Limits = std::numeric_limits<I>;
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (std::cmp_greater(u, Limits::max())) return false;
    out = static_cast<I>(u);
    return true;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (std::cmp_less(v, Limits::min()) || std::cmp_greater(v, Limits::max())) return false;
    out = static_cast<I>(v);
    return true;
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!(std::trunc(d) == d) || d < static_cast<double>(Limits::min()) ||
        d >= static_cast<double>(Limits::max()))
      return false;
    out = static_cast<I>(d);
    return true;
  }
  return false;
}

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(std::string_view name, E& out) {
  { ParseJsonEnumName(name, out) } -> std::convertible_to<bool>;
};

// Where a value sits in the document; only turned into text when something is dropped.
struct Path {
  const Path* Parent = nullptr;
  std::string_view Key;
  std::size_t Index = 0;
  bool IsIndex = false;
};
std::string PathText(const Path* path);
void Drop(JsonMapResult& result, const Path* path, std::string_view expected, const JsonValue& got);

template <typename T>
constexpr std::string_view ExpectedName() {
  if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else if constexpr (std::is_integral_v<T>)
    return "integer";
  else if constexpr (std::is_floating_point_v<T>)
    return "number";
  else if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else if constexpr (std::is_enum_v<T>)
    return "enum";
  else if constexpr (IsVector<T>::value)
    return "array";
  else
    return "object";
}

template <typename T>
bool Read(const JsonValue& value, T& out, const Path* path, JsonMapResult& result);

template <typename T>
void ReadFields(const JsonValue& obj, T& record, const Path* path, JsonMapResult& result) {
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const JsonValue* value = Json::Find(obj, field.Key);
              if (!value) return;  // absent: the built-in value stays
              Path here{path, field.Key};
              auto& member = record.*(field.Pointer);
              using Member = std::remove_cvref_t<decltype(member)>;
              if (value->is_null()) {
                // A strict read takes null only where a field can hold "no value".
                if (Strict && !IsOptional<Member>::value && !std::is_same_v<Member, JsonValue>)
                  Drop(result, &here, ExpectedName<Member>(), *value);
                return;
              }
              if (!Read(*value, member, &here, result))
                Drop(result, &here, ExpectedName<std::remove_cvref_t<decltype(member)>>(), *value);
            }(),
            ...);
      },
      VelmoraJsonFields(static_cast<const T*>(nullptr)));
}

// Reads value into out; false (out untouched) when value has the wrong type. Elements of
// arrays and maps that cannot be read are dropped, each noted in result.
template <typename T>
bool Read(const JsonValue& value, T& out, const Path* path, JsonMapResult& result) {
  if constexpr (std::is_same_v<T, JsonValue>) {
    out = value;
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (Strict) return ReadExactInteger(value, out);
    return Json::ToInteger(value, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) return false;
    out = static_cast<T>(value.get<double>());
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      if (value.is_string())
        return static_cast<bool>(ParseJsonEnumName(value.get_ref<const std::string&>(), out));
    }
    std::underlying_type_t<T> number{};
    if (Strict ? !ReadExactInteger(value, number) : !Json::ToInteger(value, number)) return false;
    if constexpr (CountedEnum<T>) {
      // Members run from 0 without gaps; a strict read refuses a number that names none.
      if (Strict && (std::cmp_less(number, 0) || std::cmp_greater_equal(number, JsonEnumCount(T{}))))
        return false;
    }
    out = static_cast<T>(number);
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (value.is_null()) return true;  // null reads as "no value" only where one is allowed
    typename T::value_type fresh{};
    if (!Read(value, fresh, path, result)) return false;
    out = std::move(fresh);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) return false;
    using Element = typename T::value_type;
    T fresh;
    fresh.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      Path here{path, {}, i, true};
      Element element{};
      if (Read(value[i], element, &here, result))
        fresh.push_back(std::move(element));
      else
        Drop(result, &here, ExpectedName<Element>(), value[i]);
    }
    out = std::move(fresh);
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!value.is_object()) return false;
    using Element = typename T::mapped_type;
    T fresh;
    for (auto it = value.begin(); it != value.end(); ++it) {
      Path here{path, it.key()};
      Element element{};
      if (Read(*it, element, &here, result))
        fresh.insert_or_assign(it.key(), std::move(element));
      else
        Drop(result, &here, ExpectedName<Element>(), *it);
    }
    out = std::move(fresh);
    return true;
  } else if constexpr (JsonRecordType<T>) {
    if (!value.is_object()) return false;
    ReadFields(value, out, path, result);
    return true;
  } else {
    static_assert(kAlwaysFalse<T>,
                  "type cannot be mapped from JSON; declare it with VELMORA_JSON_RECORD");
  }
}

// A float written as its shortest decimal text, so 0.1f reads 0.1 in the output, not 0.100000001.
inline double FloatAsDouble(float value) {
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double out = value;
  std::from_chars(text, written.ptr, out);
  return out;
}

template <typename T>
JsonValue Write(const T& value) {
  if constexpr (std::is_same_v<T, JsonValue>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> ||
                       std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
    return JsonValue(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return JsonValue(FloatAsDouble(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return JsonValue(static_cast<double>(value));
  } else if constexpr (std::is_enum_v<T>) {
    return JsonValue(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (IsOptional<T>::value) {
    return value ? Write(*value) : JsonValue();
  } else if constexpr (IsVector<T>::value) {
    JsonValue out = JsonValue::array();
    for (const auto& element : value) out.push_back(Write<typename T::value_type>(element));
    return out;
  } else if constexpr (IsStringMap<T>::value) {
    JsonValue out = JsonValue::object();
    for (const auto& [key, element] : value) out[key] = Write(element);
    return out;
  } else if constexpr (JsonRecordType<T>) {
    JsonValue out = JsonValue::object();
    std::apply(
        [&](const auto&... field) {
          ((out[std::string(field.Key)] = Write(value.*(field.Pointer))), ...);
        },
        VelmoraJsonFields(static_cast<const T*>(nullptr)));
    return out;
  } else {
    static_assert(kAlwaysFalse<T>,
                  "type cannot be written as JSON; declare it with VELMORA_JSON_RECORD");
  }
}

}  // namespace json_record_detail

template <typename T>
JsonMapResult FromJson(const JsonValue& value, T& target) {
  JsonMapResult result;
  if (value.is_null()) return result;
  if (!json_record_detail::Read(value, target, nullptr, result))
    json_record_detail::Drop(result, nullptr, json_record_detail::ExpectedName<T>(), value);
  return result;
}

template <typename T>
JsonMapResult FromJsonStrict(const JsonValue& value, T& target) {
  struct Scope {
    bool previous = json_record_detail::Strict;
    Scope() { json_record_detail::Strict = true; }
    ~Scope() { json_record_detail::Strict = previous; }
  } scope;
  JsonMapResult result;
  if (!json_record_detail::Read(value, target, nullptr, result))
    json_record_detail::Drop(result, nullptr, json_record_detail::ExpectedName<T>(), value);
  return result;
}

template <typename T>
JsonMapResult FromJsonText(std::string_view text, T& target) {
  bool ok = false;
  JsonValue value = Json::Parse(text, &ok);
  if (!ok) {
    JsonMapResult result;
    result.Dropped.push_back("(text): not JSON");
    return result;
  }
  return FromJson(value, target);
}

template <typename T>
JsonValue ToJson(const T& value) {
  return json_record_detail::Write(value);
}

}  // namespace platform

// Declares a record's fields: VELMORA_JSON_RECORD(Type, member, (member, "key"), ...).
#define VELMORA_JSON_RECORD(Type, ...)                                                             \
  constexpr auto VelmoraJsonFields(const Type*) {                                                  \
    return std::tuple{VELMORA_JSON_DETAIL_FOR_EACH(VELMORA_JSON_DETAIL_FIELD, Type, __VA_ARGS__)}; \
  }

#define VELMORA_JSON_DETAIL_FIELD(Type, item)                                             \
  VELMORA_JSON_DETAIL_CAT(VELMORA_JSON_DETAIL_FIELD_, VELMORA_JSON_DETAIL_IS_PAREN(item)) \
  (Type, item)
#define VELMORA_JSON_DETAIL_FIELD_0(Type, member) \
  ::platform::Field {                             \
#member, &Type::member                        \
  }
#define VELMORA_JSON_DETAIL_FIELD_1(Type, pair) \
  VELMORA_JSON_DETAIL_RENAMED(Type, VELMORA_JSON_DETAIL_UNPAREN pair)
#define VELMORA_JSON_DETAIL_RENAMED(...) VELMORA_JSON_DETAIL_RENAMED_I(__VA_ARGS__)
#define VELMORA_JSON_DETAIL_RENAMED_I(Type, member, key) \
  ::platform::Field {                                    \
    key, &Type::member                                   \
  }
#define VELMORA_JSON_DETAIL_UNPAREN(...) __VA_ARGS__

#define VELMORA_JSON_DETAIL_CAT(a, b) VELMORA_JSON_DETAIL_CAT_I(a, b)
#define VELMORA_JSON_DETAIL_CAT_I(a, b) a##b

// 1 when the item is a parenthesised (member, "key") pair, 0 for a plain member name.
#define VELMORA_JSON_DETAIL_IS_PAREN(x) VELMORA_JSON_DETAIL_CHECK(VELMORA_JSON_DETAIL_PROBE x)
#define VELMORA_JSON_DETAIL_PROBE(...) ~, 1,
#define VELMORA_JSON_DETAIL_CHECK(...) VELMORA_JSON_DETAIL_CHECK_N(__VA_ARGS__, 0, )
#define VELMORA_JSON_DETAIL_CHECK_N(x, n, ...) n

// Applies macro(Type, item) to every item, comma-separated; enough rescans for 256 items.
#define VELMORA_JSON_DETAIL_PARENS ()
#define VELMORA_JSON_DETAIL_EXPAND(...)                    \
  VELMORA_JSON_DETAIL_EXPAND4(VELMORA_JSON_DETAIL_EXPAND4( \
      VELMORA_JSON_DETAIL_EXPAND4(VELMORA_JSON_DETAIL_EXPAND4(__VA_ARGS__))))
#define VELMORA_JSON_DETAIL_EXPAND4(...)                   \
  VELMORA_JSON_DETAIL_EXPAND3(VELMORA_JSON_DETAIL_EXPAND3( \
      VELMORA_JSON_DETAIL_EXPAND3(VELMORA_JSON_DETAIL_EXPAND3(__VA_ARGS__))))
#define VELMORA_JSON_DETAIL_EXPAND3(...)                   \
  VELMORA_JSON_DETAIL_EXPAND2(VELMORA_JSON_DETAIL_EXPAND2( \
      VELMORA_JSON_DETAIL_EXPAND2(VELMORA_JSON_DETAIL_EXPAND2(__VA_ARGS__))))
#define VELMORA_JSON_DETAIL_EXPAND2(...)                   \
  VELMORA_JSON_DETAIL_EXPAND1(VELMORA_JSON_DETAIL_EXPAND1( \
      VELMORA_JSON_DETAIL_EXPAND1(VELMORA_JSON_DETAIL_EXPAND1(__VA_ARGS__))))
#define VELMORA_JSON_DETAIL_EXPAND1(...) __VA_ARGS__
#define VELMORA_JSON_DETAIL_FOR_EACH(macro, Type, ...) \
  __VA_OPT__(                                          \
      VELMORA_JSON_DETAIL_EXPAND(VELMORA_JSON_DETAIL_FOR_EACH_HELPER(macro, Type, __VA_ARGS__)))
#define VELMORA_JSON_DETAIL_FOR_EACH_HELPER(macro, Type, item, ...) \
  macro(Type, item) __VA_OPT__(                                     \
      , VELMORA_JSON_DETAIL_FOR_EACH_AGAIN VELMORA_JSON_DETAIL_PARENS(macro, Type, __VA_ARGS__))
#define VELMORA_JSON_DETAIL_FOR_EACH_AGAIN() VELMORA_JSON_DETAIL_FOR_EACH_HELPER
