// Column widths from character counts and the check before a save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tableview/engine/ListScreenColumns.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::tableview;

// The expected widths fit a simple pattern. Unmeasured text takes 8 pixels per character plus 5,
// so length 3 gives 29 and length 5 gives 45. Size 12 scales that by 1.3: 29 becomes 38, and the
// eight-character caption goes from 69 to 90. Fixed metrics fit 7 pixels per digit for numbers up
// to nine long and 6 otherwise, plus 5.
TEST(ListScreenColumns, ColumnPixelWidth) {
  TColumnMetrics fixed, plain, big, measured;
  fixed.FixedMetrics = true;
  big.FontSize = 12;
  // Three pixels per byte make the measured case easy to trace: "abc" gives 9, and the expected 29
  // leaves 20 of padding.
  measured.MeasureText = [](std::string_view t) { return 3 * static_cast<int>(t.size()); };
  struct Case {
    const char* name;
    std::string text;
    int width;
    std::string caption;
    bool widen;
    int format;
    int length;
    const TColumnMetrics* metrics;
    int expected;
  } cases[] = {
      {"measured text", "abc", 10, "", false, 0, 5, &measured, 29},
      {"no text: by length", "", 10, "", false, 0, 5, &measured, 45},
      {"explicit width", "", -40, "", false, 0, 5, &plain, 40},
      {"fixed, number up to nine", "", 0, "", false, 1, 5, &fixed, 40},
      {"fixed, format 9", "", 0, "", false, 9, 9, &fixed, 68},
      {"fixed, number of ten", "", 0, "", false, 2, 10, &fixed, 65},
      {"fixed, text", "", 0, "", false, 3, 5, &fixed, 35},
      {"never below width", "", 60, "", false, 0, 5, &plain, 60},
      {"size 12", "", 0, "", false, 0, 3, &big, 38},
      {"size 12 widened by caption", "", 0, "Příjmení", true, 0, 3, &big, 90},
      {"size 12 not widened", "", 0, "Příjmení", false, 0, 3, &big, 38},
      {"size 10 never widened", "", 0, "Příjmení", true, 0, 3, &plain, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ColumnPixelWidth(c.text, c.width, c.caption, c.widen, c.format, 0, c.length, *c.metrics), c.expected);
  }
}

TEST(ListScreenColumns, CheckBeforeSaveListsTheHeadingAndTwentyOneErrors) {
  auto h = std::make_unique<platform::RecordingDialogHost>();
  // Ownership moves into the scoped host below, so this raw pointer is the way to read the
  // recorded messages and is valid only while that host lives.
  auto* host = h.get();
  platform::ScopedDialogHost scoped(std::move(h));
  EXPECT_TRUE(CheckBeforeSave({}));
  EXPECT_TRUE(host->entries().empty());

  const std::string tail =
      "\n\rNelze uložit,\r\nnejprve si opravte chybné údaje\n\r( pokud nejsou prázné tak jsou v tabulce označeny "
      "červeně )!!!";
  EXPECT_EQ(CheckBeforeSaveText({"a", "b"}), "Nalezeny chyby :\n\ra\n\rb\n\r" + tail);

  std::vector<std::string> errors;
  // Thirty errors exceed the limit: e0 to e20 make the 21 that are shown, and e21 must be absent.
  for (int i = 0; i < 30; ++i) errors.push_back("e" + std::to_string(i));
  EXPECT_FALSE(CheckBeforeSave(errors));
  ASSERT_EQ(host->entries().size(), 1u);
  const std::string& text = host->entries()[0].message.text;
  EXPECT_NE(text.find("e20\n\r\n\rNelze"), std::string::npos);
  EXPECT_EQ(text.find("e21"), std::string::npos);
  EXPECT_EQ(host->entries()[0].message.kind, 'W');
}
