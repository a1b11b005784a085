// One influencer campaign of the tuning values: the promoted quiz category, the languages it
// targets, its time window in Unix seconds (as texts) and its banner and dialog pictures.
#pragma once

#include <string>
#include <vector>

#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora {

class InfluencerData {
 public:
  std::string Name;
  std::string Id;
  std::vector<std::string> LanguageCultureCodes;
  std::string StartUnixTimestampUtc;
  std::string EndUnixTimestampUtc;
  std::string CategoryIconSpriteName;
  std::string BannerSpriteName;
  std::string BannerMessageLocaKey;
};

VELMORA_JSON_RECORD(InfluencerData, Name, Id, LanguageCultureCodes, StartUnixTimestampUtc,
                    EndUnixTimestampUtc, CategoryIconSpriteName, BannerSpriteName,
                    BannerMessageLocaKey)

}  // namespace com::ondrel::Velmora
