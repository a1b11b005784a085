// The profile panel's account part: the buttons that link a social or Google account, or,
// once one is linked, the account's name, e-mail address and profile picture.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIPanelProfile : public engine::Component {
 public:
  engine::GameObject* bannerLogin = nullptr;
  engine::GameObject* bannerUserDatails = nullptr;
  engine::Image* imageUserPicture = nullptr;
  engine::Text* textUserName = nullptr;
  engine::Text* textUserEmail = nullptr;

  void ActionFacebookLogin();
  void ActionGoogleLogin();
  void SetUserDetails();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription signIn_;
  engine::RoutineHandle pictureRoutine_;
};

}  // namespace com::ondrel::Velmora::UI
