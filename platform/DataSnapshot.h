// What one read of the cloud database returned: the node's key, its parent's key, its path and
// its value (null when nothing is stored there). Children come in the order of the read: by key
// for a plain read, by the ordering child for an ordered one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"

namespace platform {

class DataSnapshot {
 public:
  DataSnapshot() = default;
  // path is the node's full path ("en/questions/history/3"); its last two segments give the
  // key and the parent's key.
  DataSnapshot(std::string path, JsonValue value);

  const std::string& Path() const { return path_; }
  const std::string& Key() const { return key_; }
  const std::string& ParentKey() const { return parentKey_; }
  const JsonValue& Value() const { return value_; }
  bool Exists() const { return !value_.is_null(); }

  bool HasChildren() const { return ChildrenCount() > 0; }
  size_t ChildrenCount() const;
  std::vector<DataSnapshot> Children() const;
  bool HasChild(std::string_view relativePath) const { return Child(relativePath).Exists(); }
  // The node below this one at a relative path ("a/b"); a snapshot of null when absent.
  DataSnapshot Child(std::string_view relativePath) const;

  // The value as compact JSON text ("null" for a missing node).
  std::string GetRawJsonValue() const;

 private:
  std::string path_;
  std::string key_;
  std::string parentKey_;
  JsonValue value_;
};

}  // namespace platform
