// The game-offers list on the earn-coins screen: the header and the cards of the merged
// app-install offers, each card a button that opens the offer dialog.
#pragma once

namespace engine {
class GameObject;
}

namespace app {

void BuildGameOffersList(engine::GameObject& content);

}  // namespace app
