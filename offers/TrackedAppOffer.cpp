/*
 * Tests whether a started offer and another offer are the same app. Within one network the offer
 * ids decide. Across networks each title is split at spaces, one identifying word is picked from
 * each, and the two are compared without regard to ASCII case.
 */
#include "offers/TrackedAppOffer.h"

#include <algorithm>
#include <cctype>

#include "core/Helpers.h"

namespace com::ondrel::Velmora::Scripts {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// above 127 would be where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Characters, not bytes: UTF-8 continuation bytes do not count.
size_t Length(const std::string& word) {
  // Continuation bytes have the form 10xxxxxx, which the mask turns into 0x80. "Über" has 5 bytes
  // but counts as 4 characters, so it falls short of a minimum of 5.
  return static_cast<size_t>(std::count_if(word.begin(), word.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

TrackedAppOffer::TrackedAppOffer(const Offerwall::AppOfTheDayData& offer, int64_t unixTimestamp)
    : Type(offer.OfferwallType),
      OfferId(offer.OfferID),
      Title(offer.Title),
      UnixTimestamp(unixTimestamp) {}

platform::DateTime TrackedAppOffer::CreationDate() const {
  return Helpers::TimeFromUnixTimestamp(UnixTimestamp);
}

// An equality test, not an ordering: the result is never positive, so it cannot be used to sort.
int TrackedAppOffer::CompareTo(const TrackedAppOffer* other) const {
  return other ? Compare(other->Type, other->OfferId, other->Title) : -1;
}

int TrackedAppOffer::CompareTo(const Offerwall::AppOfTheDayData* other) const {
  return other ? Compare(other->OfferwallType, other->OfferID, other->Title) : -1;
}

int TrackedAppOffer::Compare(Offerwall::OfferwallEntry type, const std::string& offerId,
                             const std::string& title) const {
  if (type == Type) return offerId == OfferId ? 0 : -1;
  // The networks number their offers apart, so the same app is found by its title.
  const std::string mine = Lower(GetTitleWordToCompare(SplitTitle(Title), MinTitleWordLength));
  const std::string theirs = Lower(GetTitleWordToCompare(SplitTitle(title), MinTitleWordLength));
  return mine == theirs ? 0 : -1;
}

// Gives at least one word: an empty title yields one empty string, and a trailing space adds an
// empty word at the end.
std::vector<std::string> TrackedAppOffer::SplitTitle(std::string_view title) {
  std::vector<std::string> words;
  size_t start = 0;
  while (true) {
    const size_t space = title.find(' ', start);
    words.emplace_back(title.substr(start, space == std::string_view::npos ? title.size() - start
                                                                           : space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  return words;
}

std::string TrackedAppOffer::GetTitleWordToCompare(const std::vector<std::string>& words,
                                                   size_t minLength) {
  if (words.empty()) return {};
  // A lone word is taken whatever its length, so a short one-word title can still be matched.
  if (words.size() == 1) return words.front();
  for (const std::string& word : words) {
    if (Length(word) >= minLength) return word;
  }
  // No word is long enough: "Go to it" with a minimum of 5 falls back to "Go".
  return words.front();
}

}  // namespace com::ondrel::Velmora::Scripts
