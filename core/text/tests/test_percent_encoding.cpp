// Percent-encoding of web addresses and form bodies, both ways.
#include <gtest/gtest.h>

#include "core/text/percent_encoding.h"

using namespace pel::core;

TEST(PercentEncoding, EncodesAllButTheUnreservedAndDecodesBack) {
  struct Case {
    std::string text, encoded;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a&b=c d+/?#%", "a%26b%3Dc%20d%2B%2F%3F%23%25"},
      {"Šťastný Олександр", "%C5%A0%C5%A5astn%C3%BD%20%D0%9E%D0%BB%D0%B5%D0%BA%D1%81%D0%B0%D0%BD%D0%B4%D1%80"},
      {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
    EXPECT_EQ(PercentDecode(c.encoded), c.text) << c.encoded;
  }
  // Escapes in lower case and a "%" without two digits after it.
  EXPECT_EQ(PercentDecode("%c5%a0%"), "Š%");
  EXPECT_EQ(PercentDecode("100%zz"), "100%zz");
}
