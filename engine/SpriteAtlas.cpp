/*
 * Builds atlases from name lists and looks sprites up in them. Load turns a text file into names
 * and hands them to FromNames, which makes one sprite per distinct name, tagged with the atlas
 * name and left at zero size.
 */
#include "engine/SpriteAtlas.h"

#include <algorithm>
#include <fstream>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromNames(std::string name, const std::vector<std::string>& spriteNames) {
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = std::move(name);
  // emplace keeps the first entry, so a repeated name adds nothing.
  for (const auto& s : spriteNames) atlas->sprites_.emplace(s, MakeSprite(s, atlas->name_));
  return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& resourceName) {
  const std::string path = Application::DataPath() + "/" + resourceName + ".txt";
  std::ifstream in(path);
  if (!in) {
    Log::Error("SpriteAtlas | '" + resourceName + "' not found at " + path);
    return nullptr;
  }
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    // With the tail already trimmed, an indented "  icon " yields "icon", and a '#' after leading
    // blanks still marks a comment. Spaces inside a name stay.
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    names.push_back(line.substr(start));
  }
  return FromNames(resourceName, names);
}

SpritePtr SpriteAtlas::GetSprite(std::string_view spriteName) const {
  auto it = sprites_.find(std::string(spriteName));
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> out;
  for (const auto& [n, s] : sprites_) out.push_back(n);
  // The map has no defined order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
