/*
 * Turns tagged text into shown text and link ranges, then maps those ranges onto the character
 * grid. Parse does the first step, CharacterPosition places one character, and
 * FindIntersectingLink tests the cells of each link against a point. Nothing is cached: each query
 * parses the current text again, so results follow a change to the text, font size or rectangle at
 * once.
 */
#include "engine/Text.h"

#include <cmath>
#include <ostream>

#include "engine/RectTransform.h"

namespace engine {
namespace {

// Link ranges index into shown, not into the tagged source: a link around "bc" after a plain "a"
// gives shown "abc", first 1 and length 2.
struct Parsed {
  std::string shown;
  std::vector<Text::Link> links;
};

// Rich-text tags are <name>, <name=value>, </name>; anything else in angle brackets is text.
Parsed Parse(const std::string& text, bool rich) {
  Parsed out;
  if (!rich) {
    out.shown = text;
    return out;
  }
  bool inLink = false;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        // In "1 < 2 > 0" the candidate starts with a space, so the '<' is kept as text and the
        // scan moves on by one character. Tag names are not checked against a list; an unknown one
        // is dropped too.
        const bool valid = !tag.empty() && tag.find('<') == std::string::npos &&
                           (std::isalpha(static_cast<unsigned char>(tag[0])) || tag[0] == '/');
        if (valid) {
          // The test of the fifth character keeps a longer name such as "linked" from counting as
          // a link.
          if (tag.rfind("link", 0) == 0 && (tag.size() == 4 || tag[4] == '=')) {
            std::string id = tag.size() > 5 ? tag.substr(5) : std::string();
            if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front()) {
              id = id.substr(1, id.size() - 2);
            }
            // The length is unknown until the link closes, so it starts at 0.
            out.links.push_back({id, "", out.shown.size(), 0});
            inLink = true;
          } else if (tag == "/link" && inLink) {
            auto& l = out.links.back();
            l.length = out.shown.size() - l.first;
            l.text = out.shown.substr(l.first, l.length);
            inLink = false;
          }
          i = close + 1;
          continue;
        }
      }
    }
    out.shown += text[i];
    ++i;
  }
  // A link left open runs to the end of the shown text.
  if (inLink) {
    auto& l = out.links.back();
    l.length = out.shown.size() - l.first;
    l.text = out.shown.substr(l.first, l.length);
  }
  return out;
}

}  // namespace

std::string Text::VisibleText() const { return Parse(text, richText).shown; }

std::vector<Text::Link> Text::Links() const { return Parse(text, richText).links; }

Vector2 Text::CharacterPosition(size_t index) const {
  const float cellW = fontSize * 0.5f;
  const float cellH = fontSize * 1.2f;
  Vector3 origin;
  float width = 0;
  if (auto* r = GetRectTransform()) {
    const Vector3 p = r->Position();
    // World y grows upwards, so the top edge lies above the pivot by the remaining share of the
    // height. A pivot x of 0.5 and a width of 100 at x 200 put the left edge at 150.
    origin = {p.x - r->Pivot().x * r->Width(), p.y + (1 - r->Pivot().y) * r->Height(), 0};
    width = r->Width();
  }
  // 0 means no wrapping, as when there is no rectangle. Font size 36 makes cells 18 wide, so a
  // width of 100 holds 5.
  const size_t perLine = width >= cellW ? static_cast<size_t>(width / cellW) : 0;
  const std::string shown = VisibleText();
  size_t col = 0, line = 0;
  for (size_t i = 0; i < index && i < shown.size(); ++i) {
    if (shown[i] == '\n' || (perLine > 0 && col + 1 >= perLine)) {
      ++line;
      col = 0;
    } else {
      ++col;
    }
  }
  return {origin.x + (static_cast<float>(col) + 0.5f) * cellW, origin.y - (static_cast<float>(line) + 0.5f) * cellH};
}

int Text::FindIntersectingLink(Vector2 worldPoint) const {
  const auto links = Links();
  // Half a cell each way from its centre. Edges count as inside, so on a shared edge the earlier
  // link wins.
  const float halfW = fontSize * 0.25f;
  const float halfH = fontSize * 0.6f;
  for (size_t li = 0; li < links.size(); ++li) {
    for (size_t c = links[li].first; c < links[li].first + links[li].length; ++c) {
      const Vector2 p = CharacterPosition(c);
      if (std::fabs(worldPoint.x - p.x) <= halfW && std::fabs(worldPoint.y - p.y) <= halfH) {
        return static_cast<int>(li);
      }
    }
  }
  return -1;
}

std::string Text::LinkIdAt(Vector2 worldPoint) const {
  const int i = FindIntersectingLink(worldPoint);
  return i < 0 ? std::string() : Links()[static_cast<size_t>(i)].id;
}

void PrintTo(const TrackedString& s, std::ostream* os) {
  *os << '"' << s.str() << '"';
}

}  // namespace engine
