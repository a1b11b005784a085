// A shared list of things that add and remove themselves while they exist; each thing once.
#pragma once

#include <algorithm>
#include <vector>

namespace ScriptableObjects::Sets {

template <typename T>
class RuntimeSet {
 public:
  std::vector<T> Items;

  void Add(const T& thing) {
    if (std::find(Items.begin(), Items.end(), thing) == Items.end()) Items.push_back(thing);
  }
  void Remove(const T& thing) {
    auto it = std::find(Items.begin(), Items.end(), thing);
    if (it != Items.end()) Items.erase(it);
  }
};

}  // namespace ScriptableObjects::Sets
