// A text on screen, plain or rich. Rich text may carry tags such as <b>, <color=#fff> and
// <link="id">...</link>; the shown text drops the tags. Text is laid out in a fixed grid of
// character cells (half the font size wide, 1.2 font sizes high) from the rectangle's upper
// left corner, wrapping at its width, so a point can be mapped to the link under it.
#pragma once

#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/TrackedString.h"
#include "engine/Vector.h"

namespace engine {

class Text : public Graphic {
 public:
  struct Link {
    std::string id;
    std::string text;
    size_t first = 0;  // index of its first shown character
    size_t length = 0;
  };

  // Counts its changes, so a front end finds a changed text without comparing it.
  TrackedString text;
  bool richText = false;
  std::string fontName;
  float fontSize = 36;
  // Outline effect: present or not, and its colour.
  bool hasOutline = false;
  Color outlineColor = Color::Black();
  Vector2 outlineDistance{1, -1};

  // The text as a person reads it: rich-text tags removed.
  std::string VisibleText() const;
  std::vector<Link> Links() const;
  // The index of the link under a world point, or -1.
  int FindIntersectingLink(Vector2 worldPoint) const;
  // The id of the link under a world point, or the empty text.
  std::string LinkIdAt(Vector2 worldPoint) const;
  // The world position of the centre of a shown character's cell.
  Vector2 CharacterPosition(size_t index) const;
};

}  // namespace engine
