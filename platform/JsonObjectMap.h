// The member map of the game's JSON objects: members stay in the order they were added (written
// records keep their field order), and a hash index over the keys makes a look-up or an insert
// cost the same however many members an object has, so reading a large text stays linear.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// items_ holds the members in order and slots_ maps key hashes to positions in it. slots_ stays
// empty up to 8 members; above that each member has one slot. Whatever changes positions in items_
// must therefore bring slots_ up to date. As with any vector, growth invalidates iterators and
// references to members.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class JsonObjectMap {
 public:
  using key_type = Key;
  using mapped_type = T;
  // The key is not const, unlike a map's, so the members move when the storage grows (a const
  // key would make them copy, whole subtrees included); only this class changes keys.
  using value_type = std::pair<Key, T>;
  using Container =
      std::vector<value_type, typename std::allocator_traits<Allocator>::template rebind_alloc<value_type>>;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;
  using size_type = typename Container::size_type;
  using difference_type = typename Container::difference_type;
  using allocator_type = typename Container::allocator_type;
  using key_compare = std::equal_to<>;

  JsonObjectMap() = default;
  explicit JsonObjectMap(const Allocator& alloc) : items_(allocator_type(alloc)) {}
  // Goes through emplace, so the first of two equal keys wins: a=1 followed by a=2 leaves a at 1.
  template <class It>
  JsonObjectMap(It first, It last, const Allocator& alloc = Allocator()) : items_(allocator_type(alloc)) {
    for (; first != last; ++first) emplace(first->first, T(first->second));
  }
  JsonObjectMap(std::initializer_list<std::pair<const Key, T>> init, const Allocator& alloc = Allocator())
      : JsonObjectMap(init.begin(), init.end(), alloc) {}

  iterator begin() noexcept { return items_.begin(); }
  iterator end() noexcept { return items_.end(); }
  const_iterator begin() const noexcept { return items_.begin(); }
  const_iterator end() const noexcept { return items_.end(); }
  const_iterator cbegin() const noexcept { return items_.cbegin(); }
  const_iterator cend() const noexcept { return items_.cend(); }
  size_type size() const noexcept { return items_.size(); }
  bool empty() const noexcept { return items_.empty(); }
  size_type max_size() const noexcept { return items_.max_size(); }
  // Both are cleared together, or old slots would point at members that are gone.
  void clear() noexcept {
    items_.clear();
    slots_.clear();
  }
  void reserve(size_type n) { items_.reserve(n); }

  // An existing key keeps its value and place, the bool is false and the passed value is not moved
  // from. A new key is appended at the end.
  template <class K>
  std::pair<iterator, bool> emplace(K&& key, T&& value) {
    const std::string_view k = View(key);
    // The hash is taken before the key is moved into items_, since the view may not outlive that
    // move; Indexed then needs only the hash.
    const size_t hash = Hash(k);
    if (const size_t at = Locate(k, hash); at != kNone) return {items_.begin() + static_cast<difference_type>(at), false};
    items_.emplace_back(std::forward<K>(key), std::move(value));
    Indexed(hash);
    return {std::prev(items_.end()), true};
  }

  // A missing key is appended with a default value. Assigning to an existing key replaces its
  // value but leaves it in its old place.
  template <class K>
  T& operator[](K&& key) {
    return emplace(std::forward<K>(key), T{}).first->second;
  }
  // A const map cannot add the key, so a missing one throws std::out_of_range.
  template <class K>
  const T& operator[](K&& key) const {
    return at(std::forward<K>(key));
  }

  template <class K>
  T& at(const K& key) {
    const auto it = find(key);
    if (it == end()) throw std::out_of_range("key not found");
    return it->second;
  }
  template <class K>
  const T& at(const K& key) const {
    const auto it = find(key);
    if (it == end()) throw std::out_of_range("key not found");
    return it->second;
  }

  template <class K>
  iterator find(const K& key) {
    const std::string_view k = View(key);
    const size_t at = Locate(k, Hash(k));
    return at == kNone ? end() : items_.begin() + static_cast<difference_type>(at);
  }
  template <class K>
  const_iterator find(const K& key) const {
    const std::string_view k = View(key);
    const size_t at = Locate(k, Hash(k));
    return at == kNone ? end() : items_.begin() + static_cast<difference_type>(at);
  }
  template <class K>
  size_type count(const K& key) const {
    return find(key) == end() ? 0 : 1;
  }

  // The constraint keeps iterators away from this overload, so they reach the ones that erase by
  // position.
  template <class K>
    requires(!std::is_convertible_v<K, const_iterator>)
  size_type erase(const K& key) {
    const auto it = find(key);
    if (it == end()) return 0;
    erase(it);
    return 1;
  }
  iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
  iterator erase(const_iterator pos) { return erase(Mutable(pos), Mutable(std::next(pos))); }
  // The rest keep their order but move down, so their positions change and the index is rebuilt.
  // One erase thus costs time in proportion to the whole object; erasing a range rebuilds only
  // once. The offset is taken first because the erase invalidates first.
  iterator erase(iterator first, iterator last) {
    if (first == last) return first;
    const auto offset = std::distance(items_.begin(), first);
    items_.erase(first, last);
    Reindex();
    return items_.begin() + offset;
  }

  std::pair<iterator, bool> insert(value_type&& value) {
    return emplace(value.first, std::move(value.second));
  }
  std::pair<iterator, bool> insert(const value_type& value) {
    return emplace(value.first, T(value.second));
  }
  template <class It>
  void insert(It first, It last) {
    for (; first != last; ++first) emplace(first->first, T(first->second));
  }

  // Order counts: the same members added in another order compare unequal. The index plays no
  // part.
  friend bool operator==(const JsonObjectMap& a, const JsonObjectMap& b) { return a.items_ == b.items_; }
  friend auto operator<=>(const JsonObjectMap& a, const JsonObjectMap& b) { return a.items_ <=> b.items_; }

  void swap(JsonObjectMap& other) noexcept {
    items_.swap(other.items_);
    slots_.swap(other.slots_);
  }

 private:
  // Objects this small are searched member by member; the index starts above it.
  static constexpr size_t kIndexFrom = 8;
  // The largest size_t, which cannot be a position in items_.
  static constexpr size_t kNone = static_cast<size_t>(-1);

  template <class K>
  static std::string_view View(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
      return std::string_view(key);
    } else {
      return std::string_view(key.data(), key.size());
    }
  }
  static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  iterator Mutable(const_iterator it) { return items_.begin() + std::distance(items_.cbegin(), it); }

  // Without an index the members are compared one by one and the hash is unused. With one, probing
  // starts at the hash and stops at the key or at a free slot. Keys are compared as text, so equal
  // hashes do no harm.
  size_t Locate(std::string_view key, size_t hash) const {
    if (slots_.empty()) {
      for (size_t i = 0; i < items_.size(); ++i) {
        if (View(items_[i].first) == key) return i;
      }
      return kNone;
    }
    const size_t mask = slots_.size() - 1;
    // The mask works as a remainder because the table size is a power of two. In 64 slots a hash
    // ending at 62 tries 62, 63, then 0. The loop ends because at least half the slots are free.
    for (size_t s = hash & mask;; s = (s + 1) & mask) {
      const uint32_t slot = slots_[s];
      if (slot == 0) return kNone;
      if (View(items_[slot - 1].first) == key) return slot - 1;
    }
  }

  // Enters the member just appended into the index, growing it to stay at most half full.
  void Indexed(size_t hash) {
    const size_t n = items_.size();
    if (n <= kIndexFrom) return;
    // The 9th member builds the first table, of 64 slots. The next ones are placed singly until
    // the 33rd, where 66 > 64 forces a rebuild with 256. Reindex enters the new member too, so
    // Place is skipped.
    if (slots_.empty() || n * 2 > slots_.size()) {
      Reindex();
      return;
    }
    Place(hash, n - 1);
  }

  // Does not look for an equal key: the caller must know the member has no slot yet. The table
  // must have a free slot, or the search would not end.
  void Place(size_t hash, size_t index) {
    const size_t mask = slots_.size() - 1;
    size_t s = hash & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = static_cast<uint32_t>(index + 1);
  }

  // Takes the first power of two that is at least four times the member count, so a fresh table is
  // at most a quarter full. With 8 members or fewer it leaves slots_ empty, which sends Locate
  // back to the plain scan, for instance after erasing from 9 down to 8.
  void Reindex() {
    slots_.clear();
    if (items_.size() <= kIndexFrom) return;
    size_t capacity = 16;
    while (capacity < items_.size() * 4) capacity *= 2;
    slots_.assign(capacity, 0);
    for (size_t i = 0; i < items_.size(); ++i) Place(Hash(View(items_[i].first)), i);
  }

  Container items_;
  // Open-addressed table of member positions plus one; 0 marks a free slot.
  std::vector<uint32_t> slots_;
};

}  // namespace platform
