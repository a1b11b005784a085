// The player's avatar: the linked account's profile picture once a social or Google account is
// linked, a default picture before.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Image;
}

namespace com::ondrel::Velmora::UI {

class UIAvatar : public engine::Component {
 public:
  engine::Image* imageUserPicture = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LoadProfilePicture();

  engine::Subscription signIn_;
};

}  // namespace com::ondrel::Velmora::UI
