// ShownText: what a message may echo of a user's text, byte by byte.
#include "platform/host/terminal/shown_text.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <utility>
#include <vector>

#include "platform/host/files/path_text.h"

namespace {

TEST(ShownTextTest, ControlBytesAndBrokenUtf8AreEscaped) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain ~text~ 12", "plain ~text~ 12"},
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"C:\\dir", "C:\\\\dir"},  // a backslash of its own stays readable apart from an escape
      {"\x1b[2J\x7f", "\\x1B[2J\\x7F"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE"},
      {"\xC2\x9B"
       "31m",
       "\\xC2\\x9B31m"},                             // C1 CSI in UTF-8: a terminal would obey it
      {"\x9B", "\\x9B"},                             // C1 CSI as a byte of its own
      {"\xC3", "\\xC3"},                             // a lead byte at the end
      {"\xC3'", "\\xC3'"},                           // a lead byte that must not swallow the quote
      {"\xC0\xAF", "\\xC0\\xAF"},                    // an overlong '/'
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(ShownText(text), shown) << shown;
}

// The system's separator is kept, everything else shown as ShownText shows it: on Windows a path's
// backslashes are not doubled, on Linux a backslash in a name still is.
TEST(ShownTextTest, APathKeepsTheSystemsSeparator) {
  const std::string separator(1, static_cast<char>(std::filesystem::path::preferred_separator));
  const std::string path = TextOfPath(PathOfText("pictures") / PathOfText("kuv\303\244t") /
                                      PathOfText("line\nbreak") / "x.png");
  EXPECT_EQ(ShownPath(path), "pictures" + separator + "kuv\303\244t" + separator + "line\\nbreak" +
                                 separator + "x.png");
  EXPECT_EQ(ShownPath("a\\b"), separator == "\\" ? "a\\b" : "a\\\\b");
  EXPECT_EQ(ShownPath("/"), "/");
}

}  // namespace
