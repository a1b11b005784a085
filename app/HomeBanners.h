// The home screen's server-driven banners: the top-banner carousel with its page dots and the
// action banners below it, with the controller that fills them from the banner answer.
#pragma once

namespace engine {
class Scene;
}

namespace app {

// Adds the banner views to the home screen's list (built by BuildMainSceneUi before) and the
// banner controller wired to them.
void BuildHomeBanners(engine::Scene& scene);

}  // namespace app
