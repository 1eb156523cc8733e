#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/richtext/Radky.h"

using namespace pel::reportengine;

namespace {

class RichText : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApplication(); }
  TFontSpec font_;  // Arial 10
  TRadky Lay(const std::string& text, bool rich, bool wrap = true, int width = 500, int alignment = 0) {
    TRadky lines;
    LayoutRichText(TRect{0, 0, width, 100}, text, lines, wrap, 0, 0, alignment, font_, rich);
    return lines;
  }
  static std::string AllText(const TRadky& l) {
    std::string s;
    for (int i = 0; i < l.Count(); ++i) s += (i ? "|" : "") + l.Line(i).Text();
    return s;
  }
  // The same lines to the last position and break.
  static void ExpectSameLines(const TRadky& a, const TRadky& b) {
    ASSERT_EQ(a.Count(), b.Count());
    EXPECT_EQ(AllText(a), AllText(b));
    for (int i = 0; i < a.Count(); ++i) {
      SCOPED_TRACE(i);
      const TRadek& p = a.Line(i);
      const TRadek& r = b.Line(i);
      EXPECT_EQ(p.break_x, r.break_x);
      EXPECT_EQ(p.break_count, r.break_count);
      EXPECT_EQ(p.break_fragment, r.break_fragment);
      EXPECT_EQ(p.height, r.height);
      EXPECT_EQ(p.offset, r.offset);
      EXPECT_EQ(p.first_line, r.first_line);
      ASSERT_EQ(p.FragmentCount(), r.FragmentCount());
      for (std::size_t f = 0; f < p.fragments.size(); ++f) {
        const TFragment& pf = *p.fragments[f];
        const TFragment& rf = *r.fragments[f];
        EXPECT_EQ(pf.chars, rf.chars);
        EXPECT_EQ(pf.count, rf.count);
        EXPECT_EQ(pf.positions, rf.positions);
        EXPECT_EQ(pf.break_index, rf.break_index);
      }
    }
  }
};

}  // namespace

TEST_F(RichText, TabJumpsToTheNextStop) {
  TRadky l = Lay("A\tB", false);
  ASSERT_EQ(l.Count(), 1);
  const TFragment& f = *l.Line(0).fragments[0];
  EXPECT_EQ(f.chars, "AB");
  EXPECT_EQ(f.positions[1], 720 * 72 / 15);  // 3456
  // A default tab of 0 has no next stop; the standard one stands in and
  // the layout ends.
  TRadky z = Lay("{\\rtf1\\deftab0 A\\tab B}", true);
  EXPECT_EQ(z.Line(0).fragments.back()->positions.back() >= 3456, true);
}

TEST_F(RichText, WrapsAtBlanksAndBreaksLongWords) {
  TRadky l = Lay("aaa bbb ccc ddd eee fff ggg hhh", false, true, 60);
  EXPECT_GT(l.Count(), 2);
  EXPECT_EQ(l.Line(0).Text().back(), ' ');
  TRadky w = Lay(std::string(80, 'W'), false, true, 60);
  EXPECT_GT(w.Count(), 2);
  std::string joined;
  for (int i = 0; i < w.Count(); ++i) joined += w.Line(i).Text();
  EXPECT_EQ(joined, std::string(80, 'W'));
  // Single-line mode ends at the paragraph end and at the full line.
  EXPECT_EQ(AllText(Lay("abc\ndef", false, false)), "abc");
  TRadky one = Lay(std::string(200, 'x'), false, false, 60);
  EXPECT_EQ(one.Count(), 1);
  EXPECT_LT(one.Line(0).Text().size(), 200u);
}

TEST_F(RichText, ReadsTheRtfControlWords) {
  TRadky c = Lay("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 R\\cf5 K}", true);
  ASSERT_EQ(c.Line(0).FragmentCount(), 2);
  EXPECT_EQ(c.Line(0).fragments[0]->colour, 0x0000FFu);
  EXPECT_EQ(c.Line(0).fragments[1]->colour, 0u);

  TRadky s = Lay("{\\rtf1\\fs24 a\\fs b}", true);
  EXPECT_EQ(s.Line(0).fragments[0]->font_size, 12);
  EXPECT_EQ(s.Line(0).fragments[1]->font_size, 6);

  EXPECT_EQ(AllText(Lay("{\\rtf1 a{\\*\\neznamy skryto}b\\neznamy c}", true)), "abc");
  EXPECT_EQ(AllText(Lay("{\\rtf1 \\'e8\\'E8}", true)), "\xE8\xE8");
  EXPECT_EQ(AllText(Lay("{\\rtf1 a\\{b\\}\\\\c}", true)), "a{b}\\c");
  EXPECT_EQ(AllText(Lay("{\\rtf1 a\\par b}", true)), "a|b");
  EXPECT_EQ(AllText(Lay("{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset238 Times New Roman;}}\\f0 x}", true)), "x");
  TRadky f = Lay("{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset238 Times New Roman;}}\\f0 x}", true);
  EXPECT_EQ(f.Line(0).fragments.back()->font_name, "Times New Roman");
  EXPECT_EQ(f.Line(0).fragments.back()->charset, 238);
  TRadky b = Lay("{\\rtf1\\b tucne\\b0 ne}", true);
  EXPECT_TRUE(b.Line(0).fragments[0]->bold);
  EXPECT_FALSE(b.Line(0).fragments[1]->bold);
}

// A fragment's font is the same font as another's exactly when their names
// are the same text, whichever text each was made from and on whichever
// thread: the output writers group fragments by font through it.
// Texts are laid out and pages drawn on several threads at once. Fonts no
// other test asks for (sizes of their own, underlined, which leaves every
// advance as it is) are first measured by four threads together; the same
// fonts without the underline, measured on this thread alone, must give
// the same widths and lines.
TEST_F(RichText, FontsMeasuredOnSeveralThreadsAtOnceGiveTheWidthsOfOneThread) {
  struct Case {
    const char* name;
    int style;
    int size_x72;
  };
  const std::vector<Case> fonts = {{"Arial", 0, 7 * 72 + 13},          {"Arial", kStyleBold, 9 * 72 + 29},
                                   {"Times New Roman", 0, 11 * 72 + 5}, {"Courier New", kStyleItalic, 8 * 72 + 41},
                                   {"Arial", kStyleBold | kStyleItalic, 13 * 72 + 7}};
  const std::vector<std::string> texts = {"Mzda za m\xECs\xED" "c prosinec \x9A\xE8\xF8\x9E\xFD\xE1\xED\xE9",
                                          "aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll",
                                          "{\\rtf1\\b Hrub\\'e1 mzda\\b0\\tab 12 345,00 K\\'e8\\par \\u1046? \\u8364?}"};
  // Every character's width, the lines of every text and the width of
  // a letter Windows-1250 lacks, as one string.
  auto measure = [&](int extra_style) {
    std::string out;
    for (const Case& c : fonts) {
      TFontSpec f;
      f.name = c.name;
      f.style = c.style | extra_style;
      f.size = c.size_x72 / 72;
      const TFontMeasure72 m(f, c.size_x72);
      for (int ch = 255; ch >= 0; --ch) out += std::to_string(m.Char(static_cast<unsigned char>(ch)).width) + ",";
      out += std::to_string(m.CodePointWidth(U'\u0416')) + "/" + std::to_string(m.Height()) + ";";
      for (const std::string& t : texts) {
        TRadky lines;
        LayoutRichText(TRect{0, 0, 180, 400}, t, lines, true, 0, 0, 0, f, t.front() == '{');
        for (int i = 0; i < lines.Count(); ++i)
          for (const auto& fr : lines.Line(i).fragments) {
            out += fr->chars + ":";
            for (int p : fr->positions) out += std::to_string(p) + " ";
          }
        out += "|";
      }
    }
    return out;
  };
  constexpr int kThreads = 4;
  std::vector<std::string> together(kThreads);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // All start at once, so that the fonts' first measures meet.
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      together[static_cast<std::size_t>(t)] = measure(kStyleUnderline);
    });
  for (auto& t : threads) t.join();
  const std::string alone = measure(0);
  ASSERT_FALSE(alone.empty());
  for (const std::string& r : together) EXPECT_EQ(r, alone);
}

TEST_F(RichText, FontNamesAreTheSameFontWhenTheirTextIs) {
  TRadky r = Lay("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}{\\f2 Arial;}}\\f0 a\\f1 b\\f2 c}", true);
  ASSERT_EQ(r.Line(0).FragmentCount(), 3);
  const auto& f = r.Line(0).fragments;
  EXPECT_TRUE(f[0]->font_name == f[2]->font_name);
  EXPECT_FALSE(f[0]->font_name == f[1]->font_name);
  EXPECT_EQ(f[1]->font_name.str(), "Courier New");
  // A plain text's fragments name the caller's font.
  EXPECT_TRUE(Lay("x", false).Line(0).fragments[0]->font_name == f[0]->font_name);

  std::string built = "Cour";
  built += "ier New";
  TFontName other_thread;
  std::thread([&] { other_thread = TFontName(built); }).join();
  EXPECT_TRUE(other_thread == f[1]->font_name);
  EXPECT_EQ(&other_thread.str(), &f[1]->font_name.str());

  EXPECT_TRUE(TFontName() == TFontName(""));
  EXPECT_TRUE(TFontName().empty());
  EXPECT_FALSE(TFontName("Arial") == TFontName("arial"));
}

TEST_F(RichText, AlignmentSetsTheLineOffset) {
  TRadky r = Lay("abc", false, true, 500, 1);
  const TRadek& line = r.Line(0);
  EXPECT_EQ(line.offset, 500 * 72 - 72 - line.break_x);
  TRadky l = Lay("abc", false, true, 500, 0);
  EXPECT_EQ(l.Line(0).offset, 72);
}

TEST_F(RichText, HeightsAndFitting) {
  TRadky empty = Lay("", false);
  EXPECT_EQ(empty.TotalHeight(), 0);
  TRadky one = Lay("x", false);
  EXPECT_EQ(one.TotalHeight(), (72 + one.Line(0).height) / 72);
  int used = 0, last = 0;
  EXPECT_FALSE(one.FitLines(0, 1, used, last));
  EXPECT_EQ(last, -1);
  EXPECT_TRUE(one.FitLines(0, 100, used, last));
  EXPECT_EQ(last, 0);
}

TEST_F(RichText, HostileRtfNeverCrashes) {
  const std::string texts[] = {
      std::string(100000, '{') + "x",
      "{\\rtf1 " + std::string(5000, '}'),
      "{\\rtf1\\bin999999999999999999999 abc}",
      "{\\rtf1\\fs-2147483648 a\\fs99999999999999999999999999999 b}",
      "{\\rtf1\\'zz}",
      "{\\rtf1\\",
      "{\\rtf1\\b-",
      "{\\rtf1{\\colortbl" + std::string(3000, ';') + "}\\cf2999 x}",
      "{\\rtf1\\li99999999\\ri-99999999 text text text}",
      "{\\rtf1\\pntext\\pnindent-5 \\tab x}",
      std::string(300000, 'a'),
  };
  for (const auto& t : texts) {
    TRadky l;
    EXPECT_NO_THROW(LayoutRichText(TRect{0, 0, 300, 100}, t, l, true, 0, 0, 0, font_, true));
  }
}

// Lines moved into an item must be what a copy of them gives: the same
// characters and positions, and none of the layout's working marks, whether
// all of a layout goes into an empty list at once or only a part of it.
TEST_F(RichText, MovedLinesAreWhatACopyGives) {
  struct Case {
    int from, to;
    bool into_empty;
  };
  for (const Case c : {Case{0, 99, true}, Case{0, 1, true}, Case{1, 2, true}, Case{0, 99, false}}) {
    SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << (c.into_empty ? " into empty" : " appended"));
    const std::string text = "{\\rtf1 jedna dva {\\b tri} ctyri pet sest sedm osm devet deset}";
    TRadky source = Lay(text, true, true, 60);
    ASSERT_GE(source.Count(), 3);
    TRadky copied, moved;
    if (!c.into_empty) {
      copied.AddLine(1, 2, 3, 4);
      moved.AddLine(1, 2, 3, 4);
    }
    copied.CopyRange(source, c.from, c.to);
    moved.MoveRange(source, c.from, c.to);
    ASSERT_EQ(moved.Count(), copied.Count());
    EXPECT_EQ(AllText(moved), AllText(copied));
    for (int i = 0; i < moved.Count(); ++i) {
      const TRadek& m = moved.Line(i);
      const TRadek& k = copied.Line(i);
      EXPECT_EQ(m.break_x, k.break_x);
      EXPECT_EQ(m.height, k.height);
      EXPECT_EQ(m.offset, k.offset);
      EXPECT_EQ(m.open_fragment, -1);
      EXPECT_EQ(m.break_fragment, -1);
      ASSERT_EQ(m.FragmentCount(), k.FragmentCount());
      for (std::size_t f = 0; f < m.fragments.size(); ++f) {
        const TFragment& mf = *m.fragments[f];
        const TFragment& kf = *k.fragments[f];
        EXPECT_EQ(mf.positions, kf.positions);
        EXPECT_EQ(mf.bold, kf.bold);
        EXPECT_EQ(mf.break_index, 0);
      }
    }
  }
}

// Every run of an RTF text is measured in its own font: a bold or larger
// run after a plain one, and a plain one again after the group closes, take
// the widths of their own font, never those of the run before.
TEST_F(RichText, EachRunIsMeasuredInItsOwnFont) {
  TRadky l = Lay("{\\rtf1 rrr{\\b rrr}{\\fs40 rrr}rrr}", true, false, 5000);
  ASSERT_EQ(l.Count(), 1);
  const TRadek& line = l.Line(0);
  ASSERT_EQ(line.FragmentCount(), 4);
  struct Expect {
    int style, size;
  };
  const Expect expected[] = {{0, 10}, {kStyleBold, 10}, {0, 20}, {0, 10}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TFragment& f = *line.fragments.at(static_cast<std::size_t>(i));
    ASSERT_EQ(f.chars, "rrr");
    TFontSpec font;
    font.style = expected[i].style;
    const int width = MeasureChar72(font, expected[i].size * 72, 'r').width;
    EXPECT_EQ(f.positions[1] - f.positions[0], width);
  }
  // The bold and the larger r differ from the plain one, or the check above
  // would not tell the runs apart.
  TFontSpec bold;
  bold.style = kStyleBold;
  EXPECT_NE(MeasureChar72(bold, 720, 'r').width, MeasureChar72(TFontSpec{}, 720, 'r').width);
  EXPECT_NE(MeasureChar72(TFontSpec{}, 1440, 'r').width, MeasureChar72(TFontSpec{}, 720, 'r').width);
}

// A plain text is laid out in runs of printable characters; the same
// characters read one by one as RTF (paragraph ends and tabs as control
// words) give the same lines to the last position and break, wherever a
// run wraps, breaks a long word, meets a tab or fills a single line.
TEST_F(RichText, PlainRunsAreLaidOutAsCharacterByCharacter) {
  struct Case {
    const char* text;
    bool wrap;
    int width, alignment;
  };
  const Case cases[] = {
      {"aaa bbb ccc ddd eee fff ggg hhh", true, 60, 0},
      {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW konec", true, 60, 3},
      {"jedna\tdva tri\nctyri  pet\tsest sedm osm devet", true, 90, 1},
      {"\x8Eluou\xE8k\xFD k\xF9\xF2 \xFApjel \xEF\xE1" "belsk\xE9 \xF3" "dy", true, 70, 2},
      {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx yyy", false, 60, 0},
      {"abc def\nghi", false, 500, 0},
      {" 123 456,78 ", true, 500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string rtf;
    for (const char ch : std::string(c.text)) {
      if (ch == '\n') rtf += "\\par ";
      else if (ch == '\t') rtf += "\\tab ";
      else rtf += ch;
    }
    const TRadky plain = Lay(c.text, false, c.wrap, c.width, c.alignment);
    const TRadky rich = Lay(rtf, true, c.wrap, c.width, c.alignment);
    ExpectSameLines(plain, rich);
  }
}

// A plain text on one line is laid out without the general layout: its
// one line and fragment must be what the general layout makes of it, to
// the last position, break, height and offset, in every alignment and
// font, and a text the single line cannot hold (too wide, exactly as wide
// as the line's last character allows, a tab, a line end, a fixed pitch,
// justification) is left to the general layout with the lines untouched.
TEST_F(RichText, ASingleLineIsWhatTheGeneralLayoutMakesOfIt) {
  TFontSpec bold_big;
  bold_big.name = "Courier New";
  bold_big.size = 14;
  bold_big.style = kStyleBold | kStyleItalic;
  bold_big.colour = 0x123456;
  bold_big.charset = 238;
  const std::string figure = "25 919";
  struct Case {
    std::string text;
    int width, alignment;
    bool bold_font;
    double pitch, line_height;
    bool single;  // whether the single line takes it
  };
  const std::vector<Case> cases = {
      {"25 919", 200, 1, false, 0, 0, true},
      {"168.00", 200, 0, false, 0, 0, true},
      {"Nov\xE1kov\xE1 \x8A" "arlota", 300, 2, false, 0, 0, true},
      {"Nov\xE1kov\xE1 \x8A" "arlota", 300, 0, true, 0, 0, true},
      {"", 200, 1, false, 0, 0, true},
      {"", 0, 0, false, 0, 0, true},
      {" 1 234 ", 200, 1, false, 0, 0, true},
      {" vlevo", 200, 0, false, 0, 0, true},
      {"vpravo ", 200, 2, false, 0, 4.5, true},
      {"168.00", 200, 1, false, 0, -2.5, true},
      {"", 200, 0, true, 0, 30, true},
      {"a {\\b} c", 200, 5, false, 0, 0, true},
      {"vysok\xFD \xF8\xE1" "dek", 200, 0, true, 0, 30, true},
      {std::string(120, 'x'), 5000, 0, false, 0, 0, true},
      {std::string(129, 'x'), 9000, 0, false, 0, 0, false},
      {"Jm\xE9no p\xF8\xEDli\xB9 dlouh\xE9 pro sv\xF9j r\xE1me\xE8" "ek", 40, 0, false, 0, 0, false},
      {"a\tb", 200, 0, false, 0, 0, false},
      {"a\nb", 200, 0, false, 0, 0, false},
      {"168.00", 200, 0, false, 1.5, 0, false},
      {"168.00", 200, 3, false, 0, 0, false},
  };
  // The narrowest box the figure fits in on one line, and the one below
  // it, where its last character fails the general layout's test for a
  // full line.
  int fits = 1;
  for (; fits < 1000; ++fits) {
    TRadky probe;
    if (LayoutSingleLine(TRect{0, 0, fits, 100}, figure, probe, 0, 0, 1, font_)) break;
  }
  std::vector<Case> all = cases;
  all.push_back({figure, fits, 1, false, 0, 0, true});
  all.push_back({figure, fits - 1, 1, false, 0, 0, false});
  for (const Case& c : all) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" width " << c.width << " alignment " << c.alignment);
    const TFontSpec& font = c.bold_font ? bold_big : font_;
    const TRect box{0, 0, c.width, 100};
    for (const bool wrap : {true, false}) {
      SCOPED_TRACE(wrap ? "wrapping" : "single-line mode");
      TRadky general;
      LayoutRichTextGeneral(box, c.text, general, wrap, c.pitch, c.line_height, c.alignment, font, false);
      TRadky single;
      ASSERT_EQ(LayoutSingleLine(box, c.text, single, c.pitch, c.line_height, c.alignment, font), c.single);
      TRadky chosen;
      LayoutRichText(box, c.text, chosen, wrap, c.pitch, c.line_height, c.alignment, font, false);
      ExpectSameLines(chosen, general);
      if (!c.single) {
        EXPECT_EQ(single.Count(), 0);
        continue;
      }
      ExpectSameLines(single, general);
      ASSERT_EQ(single.Count(), 1);
      const TRadek& s = single.Line(0);
      const TRadek& g = general.Line(0);
      EXPECT_EQ(s.open_fragment, g.open_fragment);
      EXPECT_EQ(s.utf8, g.utf8);
      for (int f = 0; f < s.FragmentCount(); ++f) {
        const TFragment& a = *s.fragments.at(static_cast<std::size_t>(f));
        const TFragment& b = *g.fragments.at(static_cast<std::size_t>(f));
        EXPECT_TRUE(a.font_name == b.font_name);
        EXPECT_EQ(a.font_size, b.font_size);
        EXPECT_EQ(a.colour, b.colour);
        EXPECT_EQ(a.charset, b.charset);
        EXPECT_EQ(a.bold, b.bold);
        EXPECT_EQ(a.italic, b.italic);
        EXPECT_EQ(a.underline, b.underline);
      }
    }
  }
}

// A single line is laid out in the font it is given now, whatever font was
// given before at the same place: one font object of an element changed in
// turn to many names, styles and sizes (more of them than a page uses, the
// bold and the plain of one size among them), each text laid out as the
// general layout lays it out in that font, to the last position and height.
TEST_F(RichText, ASingleLineTakesTheFontItIsGivenNow) {
  struct Look {
    const char* name;
    int size, style;
  };
  const std::vector<Look> looks = {
      {"Times New Roman", 8, 0},  {"Times New Roman", 8, kStyleBold}, {"Times New Roman", 9, 0},
      {"Times New Roman", 9, kStyleBold}, {"Times New Roman", 10, kStyleItalic}, {"Arial", 10, 0},
      {"Arial", 10, kStyleBold},  {"Arial", 12, kStyleUnderline},       {"Courier New", 10, 0},
      {"Courier New", 14, kStyleBold | kStyleItalic}, {"Fulvia Condensed", 9, 0}, {"Fulvia Condensed", 10, 0},
      {"Liberation Sans Narrow", 11, kStyleBold}, {"DejaVu Sans", 7, 0}, {"DejaVu Serif", 16, kStyleItalic},
      {"Arial", 20, 0},           {"", 10, 0},                           {"Arial Black", 10, 0},
  };
  const std::vector<std::string> texts = {"25 919", "Nov\xE1kov\xE1 \x8A" "arlota", "WWW mmm", ""};
  TFontSpec font;  // one object, as an element holds its font
  // Forward, backward and by a stride, so that every look follows others.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < looks.size(); ++i) order.push_back(i);
  for (std::size_t i = looks.size(); i-- > 0;) order.push_back(i);
  for (std::size_t i = 0; i < looks.size(); ++i) order.push_back(i * 7 % looks.size());
  for (const std::size_t k : order) {
    const Look& look = looks[k];
    font.name = look.name;
    font.size = look.size;
    font.style = look.style;
    for (const std::string& text : texts) {
      SCOPED_TRACE(testing::Message() << '"' << look.name << "\" " << look.size << " style " << look.style << " \""
                                      << text << '"');
      for (const int alignment : {0, 1, 2}) {
        const TRect box{0, 0, 900, 60};
        TRadky general;
        LayoutRichTextGeneral(box, text, general, false, 0, 0, alignment, font, false);
        TRadky single;
        ASSERT_TRUE(LayoutSingleLine(box, text, single, 0, 0, alignment, font));
        ExpectSameLines(single, general);
        for (int f = 0; f < single.Line(0).FragmentCount(); ++f) {
          const TFragment& one = *single.Line(0).fragments.at(static_cast<std::size_t>(f));
          EXPECT_TRUE(one.font_name == general.Line(0).fragments.at(static_cast<std::size_t>(f))->font_name);
          EXPECT_EQ(one.bold, (look.style & kStyleBold) != 0);
          EXPECT_EQ(one.font_size, look.size);
        }
      }
    }
  }
}

// A single line joins the lines laid out before it as the general layout's
// line does: after a single line, after a text the general layout wrapped,
// and before one.
TEST_F(RichText, ASingleLineJoinsTheLinesBefore) {
  const TRect narrow{0, 0, 60, 100};
  const TRect wide{0, 0, 400, 100};
  TRadky general;
  LayoutRichTextGeneral(wide, "25 919", general, true, 0, 0, 1, font_, false);
  LayoutRichTextGeneral(narrow, "Mzda za \xF8\xEDjen a listopad", general, true, 0, 0, 0, font_, false);
  LayoutRichTextGeneral(wide, "168.00", general, true, 0, 0, 2, font_, false);
  LayoutRichTextGeneral(narrow, "konec dlouh\xE9ho textu", general, true, 0, 0, 0, font_, false);
  TRadky chosen;
  ASSERT_TRUE(LayoutSingleLine(wide, "25 919", chosen, 0, 0, 1, font_));
  LayoutRichText(narrow, "Mzda za \xF8\xEDjen a listopad", chosen, true, 0, 0, 0, font_, false);
  ASSERT_GT(chosen.Count(), 2);
  ASSERT_TRUE(LayoutSingleLine(wide, "168.00", chosen, 0, 0, 2, font_));
  LayoutRichText(narrow, "konec dlouh\xE9ho textu", chosen, true, 0, 0, 0, font_, false);
  ExpectSameLines(chosen, general);
}
