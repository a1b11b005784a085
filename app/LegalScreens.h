// The legal consent screens' widget trees: the combined first-start screen and the two
// single-document screens, each with its web text split into paragraph widgets.
#pragma once

namespace engine {
class Scene;
}

namespace app {

// Fills the legal screens of the main canvas (or a "LegalCanvas" of its own when the main
// canvas has none) with their texts, buttons and consent components.
void BuildLegalScreens(engine::Scene& scene);

}  // namespace app
