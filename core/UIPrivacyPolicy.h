// The privacy policy's own consent screen: accepting stores the latest version and goes on to
// the terms when they need consent too, else home; declining quits the app.
#pragma once

#include "core/UILegalDocument.h"

namespace com::ondrel::Velmora {

class UIPrivacyPolicy : public UILegalDocument {
 public:
  void ActionAccept() override;
};

}  // namespace com::ondrel::Velmora
