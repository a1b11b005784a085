#include "ui/DynamicActionBanner.h"

#include "core/Helpers.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

bool DynamicActionBanner::Init(const BannerStruct& bannerData) {
  const bool shown = DynamicBanner::Init(bannerData);
  // The texts are set whatever the base decided; colour and font stay as it set them.
  const std::string prefix = KeyPrefix("Action");
  if (TitleText)
    TitleText->text = com::ondrel::Velmora::Scripts::Helpers::GetLocalizedString(prefix + ".Title");
  if (DescText) DescText->text = GetTranslationOrEmpty(prefix + ".Desc");
  if (Ribbon) Ribbon->SetActive(false);
  const std::string ribbon = GetTranslationOrEmpty(prefix + ".Ribbon");
  if (!ribbon.empty()) {
    if (RibbonText) RibbonText->text = ribbon;
    if (Ribbon) Ribbon->SetActive(true);
  }
  return shown;
}
