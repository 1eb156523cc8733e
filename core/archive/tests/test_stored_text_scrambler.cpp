/*
 * Checks that stored texts scramble byte for byte into a fixed form and come back unchanged. Whole
 * strings, lists and single characters are covered, the last with a recording dialog host that
 * catches the error messages. Scrambling can be switched for the whole process, so the test that
 * turns it off must turn it on again for the others.
 */
#include "core/archive/stored_text_scrambler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::core {
namespace {

std::string all_bytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
  return s;
}

TEST(StoredTextScrambler, RoundTripKeepsLengthBlanksAndControls) {
  // In the doubled sample byte b stands at index b and again, from 7 on, at 249 + b. As 249 is 4 *
  // 62 + 1, the second copy meets the next alphabet of the cycle.
  const std::vector<std::string> samples = {
      "", "a", "Nov\xE1k Jan", all_bytes(), all_bytes() + all_bytes().substr(7),
      std::string("P\xF8\xEDli\x9A \x9Elu\x9Do\xE8k\xFD\r\n\tk\xF9\xF2  ", 24)};  // with the closing NUL
  for (const std::string& s : samples) {
    const std::string scrambled = ScrambleStoredText(s);
    ASSERT_EQ(scrambled.size(), s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
      const auto b = static_cast<unsigned char>(s[i]);
      if (b < 33 || b == 255) {
        EXPECT_EQ(scrambled[i], s[i]) << i;
      } else {
        const auto c = static_cast<unsigned char>(scrambled[i]);
        // A scrambled byte must never land on a blank, a control or 255, or unscrambling would
        // take it for one left alone.
        EXPECT_TRUE(c >= 33 && c <= 254) << i;
      }
    }
    EXPECT_EQ(UnscrambleStoredText(scrambled), s);
  }
}

TEST(StoredTextScrambler, KnownOutputForASample) {
  // Fields already written depend on this exact form.
  // "Novák Jan" in Windows-1250.
  EXPECT_EQ(ScrambleStoredText("Nov\xE1k Jan"), "\x58\xE1\xE1\x42\xE7\x20\x24\xB1\xDC");
  // The fifth A gives 8D like the first: index 4 is back at the first alphabet.
  EXPECT_EQ(ScrambleStoredText("AAAAA"), "\x8D\x67\xA5\xDF\x8D");
  EXPECT_EQ(UnscrambleStoredText("\x8D\x67\xA5\xDF\x8D"), "AAAAA");
}

TEST(StoredTextScrambler, PositionsCycleThroughFourAlphabets) {
  const std::string s = ScrambleStoredText("xxxxxxxxx");
  EXPECT_EQ(s.substr(0, 4), s.substr(4, 4));
  EXPECT_EQ(s[8], s[0]);
  EXPECT_NE(s[0], s[1]);
}

TEST(StoredTextScrambler, SwitchOffLeavesTextsAlone) {
  SetStoredTextScrambling(false);
  EXPECT_EQ(ScrambleStoredText("Nov\xE1k"), "Nov\xE1k");
  EXPECT_EQ(UnscrambleStoredText("Nov\xE1k"), "Nov\xE1k");
  // The checks above are EXPECT, not ASSERT, so a failed one still reaches this line.
  SetStoredTextScrambling(true);
  EXPECT_NE(ScrambleStoredText("Nov\xE1k"), "Nov\xE1k");
}

TEST(StoredTextScrambler, StringListsInPlace) {
  std::vector<std::string> list = {"jedna", "", "dva t\xF8i"};
  const std::vector<std::string> original = list;
  ScrambleStringList(&list);
  EXPECT_NE(list[0], original[0]);
  EXPECT_EQ(list[1], "");
  UnscrambleStringList(&list);
  EXPECT_EQ(list, original);
  // A null list must be accepted and do nothing.
  ScrambleStringList(nullptr);
  UnscrambleStringList(nullptr);
}

TEST(StoredTextScrambler, SingleCharacterTranslation) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  // Taken before the move below, which leaves host empty; it stays usable while scoped lives.
  platform::RecordingDialogHost* rec = host.get();
  platform::ScopedDialogHost scoped(std::move(host));

  EXPECT_EQ(JxrKodCh2Ch(' ', 1, 0, 1), ' ');
  EXPECT_EQ(JxrKodCh2Ch('\xFF', 1, 0, 3), '\xFF');
  for (int k = 0; k <= 4; ++k) {
    const char there = JxrKodCh2Ch('Q', 3, 0, k);
    // Swapping the two codes at the same position undoes the translation, for each code from 0 to
    // 4.
    EXPECT_EQ(JxrKodCh2Ch(there, 3, k, 0), 'Q') << k;
  }
  EXPECT_TRUE(rec->entries().empty());

  // Code 5 is out of range: the result is X and one message is recorded.
  EXPECT_EQ(JxrKodCh2Ch('A', 7, 5, 1), 'X');
  ASSERT_EQ(rec->entries().size(), 1u);
  EXPECT_EQ(rec->entries()[0].message.caption, "Interní chyba JxrKodCh2Ch-IN ");
  EXPECT_EQ(rec->entries()[0].message.text,
            "Došlo k interní chybě při šifrování dat\rZnak = APozice = 7\r"
            "InputKod = 5OutputKod = 1\rOrdNum = 65");
  // Here the input code is good and the output code is not, which gives the other caption.
  EXPECT_EQ(JxrKodCh2Ch('A', 2, 1, -1), 'X');
  ASSERT_EQ(rec->entries().size(), 2u);
  EXPECT_EQ(rec->entries()[1].message.caption, "Interní chyba JxrKodCh2Ch-OUT ");
  EXPECT_EQ(rec->entries()[1].message.text,
            "Došlo k interní chybě při šifrování dat\rZnak = A; Pozice = 2\r"
            "InputKod = 1; OutputKod = -1\rOrdNum = 65");
}

}  // namespace
}  // namespace pel::core
