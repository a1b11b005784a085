// A reward label of an earn-coins entry: the entry's reward text as the tuning values write it
// (">+1000"); left as authored when the tuning values have no row for the entry.
#pragma once

#include "engine/Component.h"
#include "offers/OfferwallEntry.h"

namespace engine {
class Text;
}

namespace com::ondrel::Velmora::Offerwall {

class UISetRewardAmount : public engine::Component {
 public:
  OfferwallEntry offerwallEntry = OfferwallEntry::None;
  // The label; the text on the component's object when not wired.
  engine::Text* text = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::Offerwall
