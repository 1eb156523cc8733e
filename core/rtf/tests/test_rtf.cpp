// The small RTF writer and the reader of its subset.
#include <gtest/gtest.h>

#include "core/rtf/rtf.h"

using namespace pel::core;

TEST(Rtf, WriterEscapesAndUsesCodePage1250) {
  RtfWriter w("Arial", 9);
  w.Bold(true).Text("Žluťoučký {kůň}\\").Bold(false).Text("\nřádek\t2 €");
  const std::string rtf = w.Finish();
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1250", 0), 0u);
  EXPECT_NE(rtf.find("\\fcharset238 Arial;"), std::string::npos);
  EXPECT_NE(rtf.find("\\fs18 "), std::string::npos);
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
