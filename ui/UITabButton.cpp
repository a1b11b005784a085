/*
 * Derives the whole look from one flag, so the two labels are never switched on together; parts
 * that are not set are skipped.
 */
#include "ui/UITabButton.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

namespace com::ondrel::Velmora::UI {

void UITabButton::SetSelected(bool isSelected) {
  if (backgroundImage) backgroundImage->color = (isSelected ? activeColor : inActiveColor).ToColor();
  if (activeText) activeText->SetActive(isSelected);
  if (inActiveText) inActiveText->SetActive(!isSelected);
  if (activeBar) activeBar->SetActive(isSelected);
}

}  // namespace com::ondrel::Velmora::UI
