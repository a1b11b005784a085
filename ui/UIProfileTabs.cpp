/*
 * One flag drives both tabs and both panels, so the two sides stay opposite. A value other than
 * Profile counts as Invite.
 */
#include "ui/UIProfileTabs.h"

#include "engine/GameObject.h"
#include "ui/UITabButton.h"

namespace com::ondrel::Velmora::UI {

void UIProfileTabs::SetTabActive(Tabs tabType) {
  const bool profile = tabType == Tabs::Profile;
  if (profileTab) profileTab->SetSelected(profile);
  if (profilePanel) profilePanel->SetActive(profile);
  if (inviteTab) inviteTab->SetSelected(!profile);
  if (invitePanel) invitePanel->SetActive(!profile);
}

}  // namespace com::ondrel::Velmora::UI
