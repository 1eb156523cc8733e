// The small RTF writer and the reader of its subset.
#include <gtest/gtest.h>

#include "core/rtf/rtf.h"

using namespace pel::core;

TEST(Rtf, WriterEscapesAndUsesCodePage1250) {
  RtfWriter w("Arial", 9);
  // Covers letters of the code page, the three characters that need a backslash, and a line break
  // and tab inside one text.
  w.Bold(true).Text("Žluťoučký {kůň}\\").Bold(false).Text("\nřádek\t2 €");
  const std::string rtf = w.Finish();
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1250", 0), 0u);
  EXPECT_NE(rtf.find("\\fcharset238 Arial;"), std::string::npos);
  EXPECT_NE(rtf.find("\\fs18 "), std::string::npos);
  // The escaped backslash meets \b0 directly, so three backslashes stand in a row.
  EXPECT_NE(rtf.find("\\b \\'8elu\\'9dou\\'e8k\\'fd \\{k\\'f9\\'f2\\}\\\\\\b0 "), std::string::npos);
  EXPECT_NE(rtf.find("\\par\r\n\\'f8\\'e1dek\\tab 2 \\'80"), std::string::npos);
  for (unsigned char c : rtf) EXPECT_LT(c, 0x80);
}

TEST(Rtf, ReaderGivesBackTheWrittenText) {
  const std::string text = "Poznámka: {A} \\ B\nDruhý řádek\tsloupec ✓";
  EXPECT_EQ(RtfToPlainText(PlainTextToRtf(text)), "Poznámka: {A} \\ B\nDruhý řádek\tsloupec ✓");
}

TEST(Rtf, ReaderSkipsTablesAndReadsUnicodeAndOtherCodePages) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}"
      "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Riched20;}"
      "\\viewkind4\\uc1\\pard\\f0\\fs20 Dobr\\'fd \\cf1 den\\cf0\\par\r\n"
      "\\u268?esk\\u253?\\line konec\\par\r\n}";
  EXPECT_EQ(RtfToPlainText(rtf), "Dobrý den\nČeský\nkonec\n");
  EXPECT_EQ(RtfToPlainText("obyčejný text"), "obyčejný text");
  EXPECT_TRUE(LooksLikeRtf(rtf));
  EXPECT_FALSE(LooksLikeRtf("rtf"));
}

TEST(Rtf, PiecesNameTheBytesOfEveryCharacter) {
  // The picture group must give one object piece, while the unknown \* group gives none.
  const std::string rtf = "{\\rtf1\\ansi\\uc1 A\\'e1\\u268?{\\pict 00<x>}{\\*\\gen <y>}\\par}";
  const std::vector<RtfPiece> pieces = RtfPieces(rtf);
  struct Want {
    const char* text;
    const char* bytes;
    bool object;
  };
  const Want want[] = {{"A", "A", false},        {"á", "\\'e1", false},
                       {"Č", "\\u268", false},   {"", "?", false},  // the fallback is a piece of its own
                       {"", "{\\pict 00<x>}", true}, {"\n", "\\par", false}};
  // Must stop the test on a mismatch, because the loop indexes want by the number of pieces.
  ASSERT_EQ(pieces.size(), std::size(want));
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i].text, want[i].text) << i;
    EXPECT_EQ(rtf.substr(pieces[i].begin, pieces[i].end - pieces[i].begin), want[i].bytes) << i;
    EXPECT_EQ(pieces[i].object, want[i].object) << i;
  }
  // The number is reported as written, even where the reader has no table of its own for it.
  EXPECT_EQ(RtfCodePage("{\\rtf1\\ansi\\ansicpg1252 x}"), 1252);
  EXPECT_EQ(RtfCodePage("{\\rtf1 x}"), 1250);
  // Cut documents tokenize without reading past their end.
  for (const char* cut : {"{\\rtf1 \\", "{\\rtf1 \\'4", "{\\rtf1 \\u-", "{\\rtf1 {\\pict 01"})
    EXPECT_NO_THROW((void)RtfPieces(cut)) << cut;
}

TEST(Rtf, EscapedTextReadsBackAsItselfWhateverTheUcInForce) {
  const std::string text = "{a}\\ č ✓\n\tx";
  EXPECT_EQ(RtfEscapeText(text, 1250), "\\{a\\}\\\\ \\'e8 {\\uc1\\u10003?}\\par\r\n\\tab x");
  EXPECT_EQ(RtfEscapeText("č", 1252), "{\\uc1\\u269?}");
  for (const char* uc : {"\\uc0 ", "\\uc1 ", "\\uc2 "})
    EXPECT_EQ(RtfToPlainText(std::string("{\\rtf1\\ansi") + uc + RtfEscapeText(text, 1250) + "z}"), text + "z") << uc;
}
