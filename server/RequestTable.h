// Every backend request as data: its HTTP method, its path and the names of its form fields in
// the order they are sent, with the fixed value of a field that always carries one. The
// channels build their requests after it; tests check what went over the wire against it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/RequestType.h"

namespace com::ondrel::Velmora::Scripts::Server {

enum class RequestMethod { None, Get, Post, Put, Delete };

struct RequestFormField {
  std::string_view Name;
  // The value every request of the type sends; empty when the sender supplies it.
  std::string_view FixedValue;
};

struct RequestDefinition {
  CustomEnum::RequestType Type;
  RequestMethod Method;
  // The part after the base address. "{id}" stands for the id the sender fills in (the
  // inviter's user id, the own user id).
  std::string_view Path;
  std::vector<RequestFormField> Fields;
  // The busy spinner is on while a request of this type runs (switched on by its sender or its
  // channel) and its outcome handler switches it off.
  bool Blocking = false;
  // A GET whose answer changes what the server holds (the finished offers it lists are marked
  // delivered): it must never be sent twice by the HTTP layer.
  bool ChangesServerState = false;
};

class RequestTable {
 public:
  static constexpr std::string_view IdPlaceholder = "{id}";

  // Every member of RequestType in number order, also those no request carries (method None).
  static std::span<const RequestDefinition> All();
  // The definition of a type; nullptr for a number that is no member.
  static const RequestDefinition* Find(CustomEnum::RequestType type);
  // The path of a type with "{id}" replaced by id; empty for a type without a request.
  static std::string Path(CustomEnum::RequestType type, std::string_view id = {});
  // "GET", "POST", "PUT", "DELETE"; empty for None.
  static std::string_view MethodName(RequestMethod method);
};

}  // namespace com::ondrel::Velmora::Scripts::Server
