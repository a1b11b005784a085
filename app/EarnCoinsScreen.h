// The earning side on the screens of the main scene: the earn-coins screen's two areas of
// entries with the one-off task widgets, and the profile's invite panel.
#pragma once

namespace engine {
class GameObject;
}

namespace app {

void BuildEarnCoinsScreenContent(engine::GameObject& content);
void BuildInvitePanelContent(engine::GameObject& panel);

}  // namespace app
