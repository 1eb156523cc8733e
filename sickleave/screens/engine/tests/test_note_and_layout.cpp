/*
 * Checks two plain calculations: how the quarantine or isolation wording of a note is read and
 * rewritten, and how a radio-choice dialog is sized from its texts. The note functions work on
 * Windows-1250 bytes while the test literals are UTF-8, so W converts what goes in and U what
 * comes out, and failures print readable text.
 */
#include <gtest/gtest.h>

#include "core/codepages/code_pages.h"
#include "sickleave/screens/engine/QuarantineNote.h"
#include "sickleave/screens/engine/RadioChoiceLayout.h"

namespace pel::sickleave::screens {
namespace {

std::string W(std::string_view utf8) {
  const auto b = core::FromUtf8(core::CodeTable::Windows1250, utf8);
  return {b.begin(), b.end()};
}
std::string U(std::string_view cp) { return core::ToUtf8(core::CodeTable::Windows1250, cp); }

TEST(QuarantineNote, FoundStateAndRewrittenNote) {
  EXPECT_EQ(QuarantineStateOfNote(W("Nařízena karanténa")), kQuarantine);
  EXPECT_EQ(QuarantineStateOfNote(W("IZOLACE doma")), kIsolation);
  // With both words in the note, quarantine wins.
  EXPECT_EQ(QuarantineStateOfNote(W("Karanténa, izolace")), kQuarantine);
  EXPECT_EQ(QuarantineStateOfNote("Bez poznamky"), kNoQuarantine);

  struct Case {
    const char* note;
    int choice;
    const char* expected;
  };
  const Case cases[] = {
      {"Pozn Karanténa konec", kIsolation, "Pozn  konec Izolace"},
      {"Pozn Karanténa konec", kNoQuarantine, "Pozn  konec"},
      {"Pozn Karanténa", kQuarantine, "Pozn Karanténa Karanténa"},  // the same choice keeps the note
      {"Izolace nařízena", kQuarantine, " nařízena Karanténa"},
      {"Bez", kIsolation, "Bez Izolace"},
      {"Bez", kNoQuarantine, "Bez"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // The old state is read from the note itself, so a row tests reading and rewriting together.
    const std::string note = W(c.note);
    EXPECT_EQ(U(NoteWithQuarantineChoice(note, QuarantineStateOfNote(note), c.choice)), c.expected);
  }
  // 95 characters plus " Izolace" would make 103; the result is cut at 99.
  EXPECT_EQ(NoteWithQuarantineChoice(std::string(95, 'x'), kNoQuarantine, kIsolation).size(), 99u);
}

TEST(RadioChoiceLayout, WidthFollowsTheLongestText) {
  const TRadioChoiceLayout wide = RadioChoiceLayout("Adresa", {std::string(30, 'a'), "b"});
  // 42 + 9 * 30 characters = 312, and the group is 21 narrower.
  EXPECT_EQ(wide.form_width, 312);
  EXPECT_EQ(wide.group.width, 291);
  EXPECT_EQ(wide.ok.left, 54);  // (312 - 150) / 3
  EXPECT_EQ(wide.cancel.left, 54 + 75 + 54);
  const TRadioChoiceLayout narrow = RadioChoiceLayout("Vyber", {"Ano", "Ne", "Snad"});
  // Short texts stop at a minimum width: (213 - 150) / 3 leaves gaps of 21.
  EXPECT_EQ(narrow.form_width, 213);
  EXPECT_EQ(narrow.ok.left, 21);
  EXPECT_EQ(narrow.heading.top, 10);
  EXPECT_EQ(narrow.group.top, 51);
  EXPECT_EQ(narrow.group.height, 21 * 5);
  EXPECT_EQ(narrow.ok.top, 51 + 105 + 10);
  EXPECT_EQ(narrow.form_height, narrow.ok.top + 42);
  // Czech letters count as one character each.
  EXPECT_EQ(RadioChoiceLayout(std::string(20, 'x'), {"Žluťoučký kůň úpěl ďábelské ódy"}).form_width, 42 + 9 * 31);
}

}  // namespace
}  // namespace pel::sickleave::screens
