/*
 * Wraps one database value together with its path and steps down into it. Paths are split by
 * Segments, which drops empty parts, and put back together by Join, so "/a//b/" is stored as
 * "a/b". Children and Child build new snapshots with the path extended.
 */
#include "platform/DataSnapshot.h"

#include <utility>

namespace platform {
namespace {

std::vector<std::string> Segments(std::string_view path) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) out.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string Join(const std::vector<std::string>& segments) {
  std::string out;
  for (const auto& s : segments) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

}  // namespace

DataSnapshot::DataSnapshot(std::string path, JsonValue value) : value_(std::move(value)) {
  const std::vector<std::string> segments = Segments(path);
  path_ = Join(segments);
  // The root has no key, and a node just below it has no parent key; those stay empty.
  if (!segments.empty()) key_ = segments.back();
  if (segments.size() >= 2) parentKey_ = segments[segments.size() - 2];
}

size_t DataSnapshot::ChildrenCount() const {
  // Lists and plain values count as having no children, here and in Children.
  return value_.is_object() ? value_.size() : 0;
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
  std::vector<DataSnapshot> children;
  if (!value_.is_object()) return children;
  children.reserve(value_.size());
  for (auto it = value_.begin(); it != value_.end(); ++it) {
    children.emplace_back(path_.empty() ? it.key() : path_ + "/" + it.key(), it.value());
  }
  return children;
}

DataSnapshot DataSnapshot::Child(std::string_view relativePath) const {
  const std::vector<std::string> segments = Segments(relativePath);
  const JsonValue* node = &value_;
  for (const auto& segment : segments) {
    // A missing segment, or one below something that isn't an object, ends in null; the snapshot
    // still carries the full path asked for.
    if (!node->is_object()) {
      node = nullptr;
      break;
    }
    auto it = node->find(segment);
    if (it == node->end()) {
      node = nullptr;
      break;
    }
    node = &*it;
  }
  std::string childPath = path_;
  for (const auto& segment : segments) childPath += (childPath.empty() ? "" : "/") + segment;
  return DataSnapshot(std::move(childPath), node ? *node : JsonValue());
}

std::string DataSnapshot::GetRawJsonValue() const {
  return Json::Dump(value_);
}

}  // namespace platform
