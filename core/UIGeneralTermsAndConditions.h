// The general terms and conditions' own consent screen: accepting stores the latest version
// and opens the home screen; declining quits the app.
#pragma once

#include "core/UILegalDocument.h"

namespace com::ondrel::Velmora {

class UIGeneralTermsAndConditions : public UILegalDocument {
 public:
  void ActionAccept() override;
};

}  // namespace com::ondrel::Velmora
