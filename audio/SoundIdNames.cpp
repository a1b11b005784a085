/*
 * Both lookups scan the generated member table from start to end.
 */
#include "audio/SoundIdNames.h"

#include <algorithm>

#include "audio/SoundIdMembers.h"

namespace com::ondrel::Scripts::Audio {

std::string SoundIdNames::Name(SoundId soundId) {
  for (const SoundIdMember& member : SoundIdMembers)
    if (member.Id == soundId) return member.Name;
  return std::to_string(static_cast<int32_t>(soundId));
}

std::vector<SoundId> SoundIdNames::Variants(std::string_view prefix) {
  std::vector<SoundId> variants;
  for (const SoundIdMember& member : SoundIdMembers)
    if (std::string_view(member.Name).starts_with(prefix)) variants.push_back(member.Id);
  // Declaration order is not value order: for "Answer", AnswerCorrect4 (38) is declared before
  // AnswersFlyIn (36) but must follow it here.
  std::sort(variants.begin(), variants.end());
  return variants;
}

}  // namespace com::ondrel::Scripts::Audio
