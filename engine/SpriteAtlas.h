// A sprite atlas: a named set of pictures found by exact name. Atlases are authored name lists
// in the data folder ("SpriteAtlases/MainUI" reads "SpriteAtlases/MainUI.txt", one sprite name
// a line; blank lines and lines starting with '#' are skipped).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

class SpriteAtlas {
 public:
  // Loads an atlas by resource name from the app's data folder; none (with an error line) when
  // the file is missing.
  static std::shared_ptr<SpriteAtlas> Load(const std::string& resourceName);
  static std::shared_ptr<SpriteAtlas> FromNames(std::string name, const std::vector<std::string>& spriteNames);

  const std::string& Name() const { return name_; }
  // The sprite of exactly that name (case included), or none.
  SpritePtr GetSprite(std::string_view spriteName) const;
  size_t SpriteCount() const { return sprites_.size(); }
  std::vector<std::string> SpriteNames() const;

 private:
  std::string name_;
  std::unordered_map<std::string, SpritePtr> sprites_;
};

}  // namespace engine
