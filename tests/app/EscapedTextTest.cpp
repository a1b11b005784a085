// Texts from outside the game reach the terminal with their control characters escaped.
#include <gtest/gtest.h>

#include "app/EscapedText.h"

namespace {

TEST(EscapedTextTest, ControlCharactersAreWrittenAsEscapesAndTheRestStays) {
  // A newline stays, a tab does not. U+009B is the bytes C2 9B, while ¢ is C2 A2, so the first
  // byte alone decides nothing. Its literal is split because the hex escape would swallow "31".
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Play a quiz", "Play a quiz"},
      {"two\nlines", "two\nlines"},
      {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
      {"bell\a and back\b", "bell\\x07 and back\\x08"},
      {"tab\tcr\r", "tab\\x09cr\\x0d"},
      {"del\x7f", "del\\x7f"},
      {"csi \xc2\x9b"
       "31m",
       "csi \\u009b31m"},
      {"café · 5 €", "café · 5 €"},
      {"¢ stays", "¢ stays"},
  };
  for (const auto& c : cases) EXPECT_EQ(app::EscapeControlCharacters(c.in), c.out) << c.in;
}

}  // namespace
