/*
 * Switches the panel from the login buttons to the account details once a provider sign-in is
 * known, either found on enabling or reported later by the event. The switch goes one way: nothing
 * here shows the login banner again.
 */
#include "ui/UIPanelProfile.h"

#include "core/Helpers.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "server/FacebookController.h"
#include "server/FirebaseController.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::UI {

void UIPanelProfile::OnEnable() {
  signIn_ = Scripts::FirebaseController::OnProviderSignInSuccessful.Subscribe([this] { SetUserDetails(); });
  // A sign-in finished before this enable raises no new event for this subscription, so the
  // present state is checked as well.
  if (Scripts::FirebaseController::Instance && Scripts::FirebaseController::Instance->IsSignedInWithProvider) {
    SetUserDetails();
  }
}

void UIPanelProfile::OnDisable() { signIn_.Reset(); }

void UIPanelProfile::ActionFacebookLogin() {
  if (Scripts::FacebookController::Instance) Scripts::FacebookController::Instance->FacebookLogin();
}

void UIPanelProfile::ActionGoogleLogin() {
  if (Scripts::FirebaseController::Instance) Scripts::FirebaseController::Instance->SignInWithGoogle();
}

void UIPanelProfile::SetUserDetails() {
  auto* firebase = Scripts::FirebaseController::Instance;
  if (bannerLogin) bannerLogin->SetActive(false);
  if (bannerUserDatails) bannerUserDatails->SetActive(true);
  if (textUserName) textUserName->text = firebase ? firebase->UserDisplayName() : std::string();
  if (textUserEmail) textUserEmail->text = firebase ? firebase->UserEmail() : std::string();
  // SetUserDetails() can run again while a picture is loading; stopping the earlier routine keeps
  // it from setting an older picture last.
  if (pictureRoutine_) StopCoroutine(pictureRoutine_);
  const std::string url =
      Scripts::Helpers::GetHigherResFirebaseProviderPhotoUrl(firebase ? firebase->UserPhotoUrl() : std::string());
  pictureRoutine_ = StartCoroutine(Scripts::Helpers::LoadImage(
      imageUserPicture, url, SpriteAtlasController::GetAtlasSprite("Image_Profile_Icon")));
}

}  // namespace com::ondrel::Velmora::UI
