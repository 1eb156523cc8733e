// The protocol's lines and flags, the wrapping of long messages, the red
// filter and the saved text, HTML and RTF forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

using namespace pel::core;

namespace {
std::vector<std::string> texts(const TExtInfotext& p) {
  std::vector<std::string> out;
  for (const auto& l : p.Lines()) out.push_back(l.Text);
  return out;
}
}  // namespace

TEST(ExtInfotext, FlagsFollowTheKindsOfTheLines) {
  struct Case {
    std::vector<std::uint8_t> kinds;
    bool errors, marked, only_warnings;
  };
  // Each row gives the kinds added and the three flags expected. The row 3, 6 shows that a warning
  // beside an error no longer counts as only warnings, and the row 7, 200 that unknown kinds are
  // counted but set no flag.
  const std::vector<Case> cases = {
      {{0, 1, 4, 5}, false, false, false},
      {{6, 6}, false, true, true},
      {{0, 2}, true, true, false},
      {{3, 6}, true, true, false},
      {{7, 200}, false, false, false},
  };
  for (const Case& c : cases) {
    TExtInfotext p;
    for (auto k : c.kinds) p.AddLine("x", k);
    EXPECT_EQ(p.HasErrorLines(), c.errors);
    EXPECT_EQ(p.HasMarkedLines(), c.marked);
    EXPECT_EQ(p.HasOnlyWarnings(), c.only_warnings);
    EXPECT_EQ(p.Count(), static_cast<int>(c.kinds.size()));
  }
  // Kinds beyond 6 are kept but not shown; warnings are not error lines.
  TExtInfotext p;
  // Each line's text is its own kind and its index equals it, so the checks below can name lines
  // by number.
  for (std::uint8_t k = 0; k <= 7; ++k) p.AddLine(std::to_string(k), k);
  const auto all = p.DisplayLines();
  // Eight lines are stored and seven shown, as kind 7 has no bit in kAllKinds.
  ASSERT_EQ(all.size(), 7u);
  // Index 6 is the warning, which shares the style of plain information.
  EXPECT_EQ(all[6].style, TextStyle::Info);
  const auto errors = p.DisplayLines(kErrorKinds);
  // The default styles of kinds 2 and 3 come back in stored order.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], (TDisplayLine{"2", TextStyle::Error}));
  EXPECT_EQ(errors[1], (TDisplayLine{"3", TextStyle::ErrorEnd}));
  EXPECT_EQ(p.GetStoredLine(7).Kind, 7);
}

TEST(ExtInfotext, WrappingBreaksAfterTheLastSpaceAndGoesOnWithThePrefix) {
  const std::string prefix(21, ' ');
  // 94 letters, a space at 95, then 55 more characters.
  const std::string head = std::string(94, 'a') + " ";
  const std::string tail = std::string(55, 'b');
  TExtInfotext p;
  // The text has 95 + 55 = 150 characters against a width of 100, and its last space within the
  // width is the 95th.
  p.AddWrappedLine(prefix, 100, head + tail, 2);
  // The first line keeps the space it broke at. The second has 21 + 1 + 55 = 77 characters and
  // needs no further break.
  EXPECT_EQ(texts(p), (std::vector<std::string>{head, prefix + " " + tail}));
  EXPECT_TRUE(p.HasErrorLines());

  // Characters, not bytes: 100 letters with diacritics fit one line.
  TExtInfotext czech;
  std::string ř100;
  for (int i = 0; i < 100; ++i) ř100 += "ř";
  // In UTF-8 this text is 200 bytes long, so counting bytes would split it.
  czech.AddWrappedLine(prefix, 100, ř100, 0);
  EXPECT_EQ(czech.Count(), 1);
}

TEST(ExtInfotext, WrappingEndsWhereNoSpaceLiesBeyondThePrefix) {
  // No space at all: hard breaks at the width, nothing lost.
  const std::string prefix(5, ' ');
  TExtInfotext p;
  p.AddWrappedLine(prefix, 10, std::string(25, 'x'), 0);
  // The first line takes 10 letters. Each later one has room for 10 - 5 = 5 beside the prefix, and
  // 10 + 5 + 5 + 5 = 25.
  EXPECT_EQ(texts(p), (std::vector<std::string>{std::string(10, 'x'), prefix + std::string(5, 'x'),
                                                prefix + std::string(5, 'x'),
                                                prefix + std::string(5, 'x')}));
  // The only space is the one the continuation starts with.
  TExtInfotext q;
  q.AddWrappedLine(prefix, 10, "abc " + std::string(20, 'y'), 0);
  // The lines carry 0, 4, 5, 5, 5 and 1 of the letters: "abc " comes first, then a line of six
  // spaces and four letters, because the carried space takes one place.
  ASSERT_GE(q.Count(), 2);
  std::string joined;
  for (const auto& t : texts(q)) {
    // The text is plain ASCII, so the byte size equals the number of characters.
    EXPECT_LE(t.size(), 10u);
    joined += t;
  }
  // Only the letters are counted, since the prefix and the carried space are added on the way and
  // the joined lines differ from the source.
  EXPECT_EQ(std::count(joined.begin(), joined.end(), 'y'), 20);
  // A prefix wider than the line is left out rather than looping.
  TExtInfotext r;
  r.AddWrappedLine(std::string(12, ' '), 10, std::string(30, 'z'), 0);
  // After two breaks exactly 10 letters are left, which fit, so no empty fourth line follows.
  EXPECT_EQ(texts(r), (std::vector<std::string>(3, std::string(10, 'z'))));
}

TEST(ExtInfotext, RedFilterKeepsBlankLinesOnlyAfterTheFirstRedLine) {
  const std::vector<TDisplayLine> lines = {
      {"", TextStyle::Plain},       {"head", TextStyle::Main}, {"e1", TextStyle::Error},
      {"", TextStyle::Plain},       {"w", TextStyle::Info},    {"e2", TextStyle::ErrorEnd},
      {"blue", TextStyle::InfoEnd},
  };
  // The blank line before "e1" goes and the one after it stays, though a line that is not red
  // stands between it and "e2". Bold and blue lines do not pass.
  EXPECT_EQ(FilterRedLines(lines, true),
            (std::vector<TDisplayLine>{{"e1", TextStyle::Error},
                                       {"", TextStyle::Plain},
                                       {"e2", TextStyle::ErrorEnd}}));
  // Without a red line even keep_blank lets nothing through.
  EXPECT_TRUE(FilterRedLines({{"a", TextStyle::Plain}, {"", TextStyle::Plain}}, true).empty());
}

TEST(ExtInfotext, SavedFormsAreWindows1250WithCrLf) {
  const std::vector<TDisplayLine> lines = {{"Chyba ř", TextStyle::Error}, {"a{b}\\", TextStyle::Main}};
  // The letter ř is the single byte F8 in Windows-1250. Braces and backslash stay as they are
  // here, while the RTF below has to escape them.
  EXPECT_EQ(LinesAsText(lines), "Chyba \xF8\r\na{b}\\\r\n");
  EXPECT_EQ(LinesAsHtml(lines),
            "<html><head><title>Kovra Viewer</title><meta content=\"text/html; "
            "charset=windows-1250\" http-equiv=\"Content-Type\"></head><body><pre>\r\n"
            "Chyba \xF8\r\na{b}\\\r\n</pre></body></html>\r\n");
  const std::string rtf = LinesAsRtf(lines);
  // Searching backwards from position 0 can only match at the very start, so this checks how the
  // file begins.
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1250", 0), 0u);
  EXPECT_NE(rtf.find("\\cf1\\b0 Chyba \\'f8\\par"), std::string::npos);
  EXPECT_NE(rtf.find("\\cf0\\b a\\{b\\}\\\\\\par"), std::string::npos);
  // The byte must be unsigned: as a signed char, F8 would be negative and pass the comparison.
  for (unsigned char c : rtf) EXPECT_LT(c, 0x80);
}

TEST(ExtInfotext, TheRecordingViewerKeepsWhatWasShownAndAnswersFromItsQueue) {
  auto viewer = std::make_unique<RecordingProtocolViewer>();
  // Taken before the move, because the unique_ptr is empty afterwards. It stays valid while scoped
  // keeps the viewer installed.
  RecordingProtocolViewer* v = viewer.get();
  v->answers = {100};
  ScopedProtocolViewer scoped(std::move(viewer));
  TExtInfotext p;
  p.AddLine("a", 2);
  TProtocolWindowSettings s;
  s.caption = "Protokol";
  EXPECT_EQ(ProtocolViewer().ShowProtocol(p, s), 100);
  // The one queued answer went to the first call, so this one gets the viewer's default of 1.
  EXPECT_EQ(ProtocolViewer().ShowProtocol(p, s), 1);
  ASSERT_EQ(v->shown.size(), 2u);
  EXPECT_EQ(v->shown[0].settings.caption, "Protokol");
  EXPECT_TRUE(v->shown[0].has_errors);
}
