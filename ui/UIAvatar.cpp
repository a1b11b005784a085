/*
 * Starts loading the profile picture on enable if the player is already signed in, and again after
 * each successful sign-in while enabled.
 */
#include "ui/UIAvatar.h"

#include "core/Helpers.h"
#include "engine/Image.h"
#include "server/FirebaseController.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::UI {

void UIAvatar::OnEnable() {
  signIn_ = Scripts::FirebaseController::OnProviderSignInSuccessful.Subscribe([this] { LoadProfilePicture(); });
  // The event reports only later sign-ins, so an earlier one has to be checked for here.
  if (Scripts::FirebaseController::Instance && Scripts::FirebaseController::Instance->IsSignedInWithProvider) {
    LoadProfilePicture();
  }
}

void UIAvatar::OnDisable() { signIn_.Reset(); }

void UIAvatar::LoadProfilePicture() {
  auto* firebase = Scripts::FirebaseController::Instance;
  const std::string url =
      Scripts::Helpers::GetHigherResFirebaseProviderPhotoUrl(firebase ? firebase->UserPhotoUrl() : std::string());
  // Runs as a coroutine, so the picture may appear after this method has returned.
  StartCoroutine(Scripts::Helpers::LoadImage(imageUserPicture, url,
                                             SpriteAtlasController::GetAtlasSprite("Image_Menu_Quiz_active_Icon")));
}

}  // namespace com::ondrel::Velmora::UI
