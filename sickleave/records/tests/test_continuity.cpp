#include <gtest/gtest.h>

#include "sickleave/records/Continuity.h"

namespace pel::sickleave {
namespace {

core::TYPDATUM march(int day) { return core::PackDate(day, 3, 2026); }

ContinuityCase sickness(std::int32_t id, std::int32_t employee, int from, int to) {
  ContinuityCase c;
  c.case_id = id;
  c.employee_id = employee;
  c.start = march(from);
  c.end = to ? march(to) : core::TYPDATUM{};
  c.has_employee_record = employee != 0;
  c.employee_record_id = employee;
  c.employee_name = "Nováková Jana";
  return c;
}

// The current case starts on 11 March; the previous one ran 1-10 March.
TEST(Continuity, FindPreviousDpnDecidesByTheLastDayWorked) {
  struct Case {
    const char* what;
    core::TYPDATUM last_worked;
    double shift, hours;
    int result;
    const char* text;  // a part of the text, "" for an empty one
  } cases[] = {
      {"last worked before the previous start", core::PackDate(27, 2, 2026), 8, 0, 99, ""},
      // The rule holds against the example that expects 99 here: a day
      // worked inside the previous sick leave cannot be.
      {"last worked inside the previous case", march(5), 8, 0, 1, "CHYBA - datum, kdy naposled pracoval"},
      {"last worked on the previous start", march(1), 8, 0, 99, ""},
      {"whole shift worked on the previous end", march(10), 8, 8, 88, "nenavazuje na aktuální (celá směna odpracována)"},
      {"half a shift on the previous end", march(10), 8, 4, 99, ""},
      {"no shift length", march(10), 0, 4, 0, "Délka poslední odpracované směny není zadán - nelze určit zda DPN s ID: 1"},
      {"last worked after the previous end", march(12), 8, 0, 1, ""},
  };
  const std::vector<ContinuityCase> list = {sickness(1, 42, 1, 10), sickness(2, 42, 11, 20), sickness(3, 7, 1, 10)};
  for (const Case& c : cases) {
    int found = -2;
    std::string text = "old";
    const int result = FindPreviousDpn(list, 2, 42, march(11), c.last_worked, c.shift, c.hours, found, text);
    EXPECT_EQ(result, c.result) << c.what;
    if (*c.text) {
      EXPECT_NE(text.find(c.text), std::string::npos) << c.what << ": " << text;
    } else {
      EXPECT_EQ(text, "") << c.what;
    }
    EXPECT_EQ(found, result == 99 || result == 88 ? 0 : -1) << c.what;
  }
}

TEST(Continuity, SeveralOrNoCandidates) {
  int found = 0;
  std::string text;
  // Two cases of the employee both end next to the start.
  std::vector<ContinuityCase> two = {sickness(1, 42, 1, 10), sickness(4, 42, 5, 11), sickness(2, 42, 11, 20)};
  EXPECT_EQ(FindPreviousDpn(two, 2, 42, march(11), march(1), 8, 0, found, text), -1);
  EXPECT_EQ(found, -1);
  EXPECT_NE(text.find("ID: 1 navazující"), std::string::npos);
  EXPECT_NE(text.find("\rNalezena předchozí DPN s ID: 4"), std::string::npos);
  // A case ended on 8 March is no predecessor of one starting on 11 March,
  // nor is a case of another benefit kind.
  ContinuityCase care = sickness(5, 42, 1, 10);
  care.benefit_kind = 2;
  std::vector<ContinuityCase> none = {sickness(1, 42, 1, 8), care, sickness(2, 42, 11, 20)};
  EXPECT_EQ(FindPreviousDpn(none, 2, 42, march(11), march(1), 8, 0, found, text), 1);
}

TEST(Continuity, ProtocolNamesThePairsToCheck) {
  ContinuityCase current = sickness(2, 42, 11, 20);
  current.last_worked = march(10);
  current.shift_length = 8;
  current.hours_worked = 2;
  ContinuityCase unlinked = sickness(9, 0, 1, 3);
  unlinked.marked_continuing = true;
  ContinuityCase no_record = sickness(8, 50, 1, 3);
  no_record.has_employee_record = false;
  const NoticeProtocol protocol =
      ContinuityProtocol({current, sickness(1, 42, 1, 10), unlinked, no_record});
  ASSERT_EQ(protocol.lines.size(), 6u);
  EXPECT_EQ(protocol.lines[1].text, "Protokol: Možné navazující Neschopnosti pro vaši kontrolu");
  EXPECT_EQ(protocol.lines[3].text,
            "Chyba! DPN s ID: 9 není navázána na žádného zaměstnance, ale je nastavena jako navazující");
  EXPECT_EQ(protocol.lines[4].text,
            "Chyba! Zaměstnanec s ID: 42 Nováková Jana má DPN s ID: 2 a jeho předchozí DPN s ID: 1 by měla být "
            "navazující (Podle toho co máte vyplněno v sekci \"Poslední den v zaměstnání\").");
  EXPECT_NE(protocol.lines[5].text.find("ale nenastavena kmenová data."), std::string::npos);
  EXPECT_TRUE(HasFindings(protocol));

  ContinuityCase blank = current;
  blank.last_worked = {};
  NoticeProtocol warning;
  CheckDpnPair(sickness(1, 42, 1, 10), blank, warning);
  ASSERT_EQ(warning.lines.size(), 1u);
  EXPECT_TRUE(warning.lines[0].warning);
  EXPECT_FALSE(HasFindings(ContinuityProtocol({current})));

  // The 2025 protocol passes over a cancelled case: the pair is not looked at.
  ContinuityCase gone = sickness(1, 42, 1, 10);
  gone.cancelled = true;
  EXPECT_TRUE(HasFindings(ContinuityProtocol({current, gone})));
  EXPECT_FALSE(HasFindings(ContinuityProtocol({current, gone}, true)));
}

}  // namespace
}  // namespace pel::sickleave
