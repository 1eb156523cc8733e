/*
 * Runs the checks on concurrent employments against small hand-built master lists and compares the
 * findings they leave behind. Some checks fill a single TRecHlasErr and answer pass or fail,
 * others append entries to a protocol vector owned by the caller. The first kind finds the main
 * employment through an IMasterList; the same-person check instead walks a plain vector, in which
 * the rows of one person must be adjacent. Many Czech message texts are compared in full, so
 * rewording a rule's message breaks these tests.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payrolldata/masterrules/concurrent_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::payrolldata;

namespace {

// Both lookups scan from the front, so the first of several equal keys wins and an unmatched key
// gives nullptr. The result points into rows itself; adding rows afterwards may move them, so fill
// the list before a check uses it.
class List : public IMasterList {
 public:
  const RelationItems* FindByPersonalNumber(std::int32_t number) const override {
    for (const auto& r : rows)
      if (r.personal_number == number) return &r;
    return nullptr;
  }
  const RelationItems* FindById(std::int32_t id) const override {
    for (const auto& r : rows)
      if (r.employee_id == id) return &r;
    return nullptr;
  }
  std::vector<RelationItems> rows;
};

// The fixed insurer 111, claim 1 and education K are what the agreement checks below compare
// against. The shared birth number makes all rows one person until a test changes birth_12 or
// birth_13.
RelationItems Relation(std::int32_t id, std::int32_t number, std::uint8_t ps) {
  RelationItems r;
  r.employee_id = id;
  r.personal_number = number;
  r.ps = ps;
  r.insurer = 111;
  r.claim_23a = 1;
  r.education = 'K';
  r.birth_12 = "800101";
  r.birth_13 = "1234";
  return r;
}

}  // namespace

TEST(ConcurrentRules, MainEmployment) {
  List list;
  list.rows = {Relation(1, 100, 0), Relation(2, 200, 10), Relation(3, 300, 21), Relation(4, 400, 30)};
  list.rows.push_back(Relation(5, 500, 0));
  list.rows.back().concurrent = true;
  struct Case {
    const char* name;
    bool editor;
    std::uint8_t ps;
    // Holds an employee ID when editor is false and a personal number when it is true: 2 and 200
    // both lead to the second row, the one in state 10.
    std::int32_t reference;
    // Passing does not imply silence: a main employment in state 10 fails in the checks, but in
    // the editor it passes and still leaves a warning.
    bool passes;
    const char* caption;  // of the finding, nullptr: none
    std::string message_end;
  };
  const std::vector<Case> cases = {
      {"own work state 20 is not checked", false, 20, 0, true, nullptr, ""},
      {"no reference", false, 0, 0, false, "Chyba", "chybí osobní číslo hlavního pracovního poměru"},
      {"unknown ID", false, 0, 9, false, "Chyba", "hlavního pracovního poměru - neexistuje"},
      {"main is concurrent", false, 0, 5, false, "Chyba", "To nelze."},
      {"main in state 10, checks", false, 0, 2, false, "Chyba", "pracovní stav=10. Převeďte do stavu"},
      {"main in state 10, editor", true, 0, 200, true, "Varování", "musíte převést do stavu"},
      {"main ended, checks", false, 0, 3, false, "Chyba", "PP ukončen-nelze zadat vedlejší činnost"},
      {"main in state 30, checks", false, 0, 4, false, "Chyba", "pracovní stav=30. Převeďte do stavu"},
      {"main active", true, 0, 100, true, nullptr, ""},
  };
  ::platform::ScopedDialogHost guard(std::make_unique<::platform::RecordingDialogHost>());
  for (const Case& c : cases) {
    TRecHlasErr rec = rules_test::ProtocolRecord();
    // A marker unlike 3240, so finding it unchanged shows that a silent pass did not touch the
    // code.
    rec.Code = 77;
    EXPECT_EQ(CheckConcurrentMainEmployment(c.editor, 1, c.ps, list, true, c.reference, "20", rec), c.passes)
        << c.name;
    if (c.caption == nullptr) {
      EXPECT_EQ(rec.Code, 77) << c.name;
      continue;
    }
    EXPECT_EQ(rec.Code, 3240) << c.name;
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(rec.Text.rfind(std::string(c.caption) + " (3240): ", 0), 0u) << c.name << rec.Text;
    EXPECT_NE(rec.Text.find(c.message_end), std::string::npos) << c.name << rec.Text;
  }
}

TEST(ConcurrentRules, ItemsThatMustAgree) {
  List list;
  list.rows = {Relation(1, 100, 0)};
  TRecHlasErr rec = rules_test::ProtocolRecord();
  // No row has personal number 999, so subcode 1 is expected although claim 1 and insurer 111
  // equal the row's values.
  EXPECT_FALSE(CheckConcurrentInsurerAndClaim(1, 0, 1, list, true, 999, 1, 111, "3g", rec));
  EXPECT_EQ(rec.SubCode, 1);
  EXPECT_FALSE(CheckConcurrentInsurerAndClaim(1, 0, 1, list, true, 100, 1, 201, "3g", rec));
  EXPECT_EQ(rec.Text,
            "Chyba (3243/2): V souběhu je Zdravotní pojišťovna: 201, ale v hlavním poměru je ZP jiná: 111 "
            "[ Údaj(-e): 3g ]");
  // Now the insurer agrees and the claim is 0 against 1. The expected text shows the zero claim as
  // nothing, hence the gap before its comma.
  EXPECT_FALSE(CheckConcurrentInsurerAndClaim(1, 0, 1, list, true, 100, 0, 111, "3g", rec));
  EXPECT_EQ(rec.Text,
            "Chyba (3243/3): V souhěhu je nastaveno 23a-Uplatnění slevy: , ale v hlavním poměru je jiné: 1 "
            "[ Údaj(-e): 3g ]");
  // The same claim mismatch passes once the second argument is 8 instead of 0.
  EXPECT_TRUE(CheckConcurrentInsurerAndClaim(1, 8, 1, list, true, 100, 0, 111, "3g", rec));
  EXPECT_FALSE(CheckConcurrentEducationCode(1, 0, 100, list, 'M', true, "6e", rec));
  EXPECT_EQ(rec.Text,
            "Chyba (3244/2): V souběhu má 6e-Kód vzdělání hodnotu: \"M\", ale v hlavním poměru je jiné: "
            "\"K\" [ Údaj(-e): 6e ]");
  EXPECT_TRUE(CheckConcurrentEducationCode(1, 0, 100, list, 'K', true, "6e", rec));
}

// The later employments of one person that the reminder names: main ones
// below state 7 with a whole birth number, up to the next person.
TEST(ConcurrentRules, TheSamePersonReminderNamesTheLaterMainEmploymentsBelowState7) {
  const auto person = [](std::int32_t number, const char* first, const char* second, bool concurrent,
                         std::uint8_t ps) {
    RelationItems r = Relation(number, number, ps);
    r.birth_12 = first;
    r.birth_13 = second;
    r.concurrent = concurrent;
    return r;
  };
  // The trailing numbers are the indexes used in the cases. Rows 11 and 12 are written differently
  // but must count as one person, while rows 9 and 10 are alike and still yield nothing.
  const std::vector<RelationItems> list = {
      person(11, "800101", "1234", false, 0),   // 0
      person(12, "800101", "1234", false, 1),   // 1 a further main employment in state
      person(13, "800101", "1234", true, 0),    // 2 concurrent: not named
      person(14, "800101", "1234", false, 20),  // 3 out of state: not named
      person(15, "800101", "1234", false, 6),   // 4 state 6: named
      person(16, "800101", "1234", false, 7),   // 5 state 7: not named
      person(17, "800101", "1234", false, 8),   // 6 state 8: not named
      person(18, "800102", "1234", false, 0),   // 7 another person
      person(19, "800102", "1234", false, 0),   // 8
      person(20, "750101", "", false, 0),       // 9 blank second part
      person(21, "750101", "", false, 0),       // 10
      person(22, " 80101", "1234", false, 0),   // 11 the key pads the first part
      person(23, "080101", "1234", false, 0),   // 12
  };
  const auto named = [](std::int32_t n) {
    return "Zaměstnanec má další PP na os. čísle " + std::to_string(n) + ". Doporučujeme souběh.";
  };
  struct Case {
    std::size_t index;
    std::vector<std::string> want;
  };
  // From index 0 the search skips the concurrent row and those in states 20, 7 and 8, leaving 12
  // and 15. From index 1 only 15 remains, because earlier rows such as 11 are not named.
  const Case cases[] = {
      {0, {named(12), named(15)}}, {1, {named(15)}}, {4, {}}, {5, {}}, {7, {named(19)}},
      {9, {}},                     {11, {named(23)}}, {12, {}},
  };
  for (const Case& c : cases) {
    std::vector<ProtocolEntry> protocol;
    // The position is passed one-based, which is also the zero-based index of the row after the
    // examined one.
    const bool passed = CheckSameBirthNumberRelations(c.index + 1, list[c.index], list, protocol);
    std::vector<std::string> texts;
    for (const ProtocolEntry& p : protocol) {
      EXPECT_EQ(p.code, kSamePersonCode);
      // Each entry is filed under the examined employment; the other employment's number appears
      // only in the text.
      EXPECT_EQ(p.personal_number, list[c.index].personal_number);
      texts.push_back(p.text);
    }
    EXPECT_EQ(texts, c.want) << c.index;
    EXPECT_EQ(passed, c.want.empty()) << c.index;
  }
}

TEST(ConcurrentRules, RelationsOfOnePerson) {
  // Ordered by the birth-number key, as the master list is.
  std::vector<RelationItems> list = {Relation(1, 100, 0), Relation(2, 200, 0), Relation(3, 300, 0)};
  // A different first part ends the group after two rows, so 100 is told about 200 but not about
  // 300.
  list[2].birth_12 = "900101";
  std::vector<ProtocolEntry> protocol;
  EXPECT_FALSE(CheckSameBirthNumberRelations(1, list[0], list, protocol));
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0].personal_number, 100);
  EXPECT_EQ(protocol[0].severity, 2);
  EXPECT_EQ(protocol[0].code, 3010);
  EXPECT_EQ(protocol[0].text, "Zaměstnanec má další PP na os. čísle 200. Doporučujeme souběh.");
  protocol.clear();
  EXPECT_TRUE(CheckSameBirthNumberRelations(2, list[1], list, protocol));
  // Both parts are filled with zeros on the left, to six and four characters: " 80101" becomes
  // 080101 and 123 becomes 0123.
  EXPECT_EQ(BirthNumberKey(" 80101", "123"), "0801010123");

  const RelationItems a1 = Relation(1, 100, 21), a2 = Relation(2, 200, 22), b1 = Relation(3, 300, 0),
                      b2 = Relation(4, 400, 0);
  // With no active employment in the second list there is nothing to report, so the protocol is
  // still empty from the clear above.
  ReportEndedWithItems({&a1}, {}, protocol);
  EXPECT_TRUE(protocol.empty());
  ReportEndedWithItems({&a1}, {&b1}, protocol);
  ReportEndedWithItems({&a1}, {&b1, &b2}, protocol);
  ReportEndedWithItems({&a1, &a2}, {&b1}, protocol);
  ReportEndedWithItems({&a1, &a2}, {&b1, &b2}, protocol);
  // One entry per call, in call order. The code depends on how many ended and active employments
  // there are: 1 and 1 give 3002, 1 and 2 give 3003, 2 and 1 give 3004, 2 and 2 give 3005.
  ASSERT_EQ(protocol.size(), 4u);
  EXPECT_EQ(protocol[0].text,
            "Chyba (3002): Není ve stavu, ale má měsíční položku. Jiný jeho PP [OČ: 300] je ve stavu. "
            "Nastavte pro OČ: 100, že je souběhem k OČ:300");
  EXPECT_EQ(protocol[0].personal_number, 100);
  EXPECT_EQ(protocol[1].code, 3003);
  EXPECT_EQ(protocol[2].code, 3004);
  EXPECT_EQ(protocol[2].personal_number, 300);
  EXPECT_EQ(protocol[3].code, 3005);
  EXPECT_EQ(protocol[3].personal_number, 400);
  EXPECT_NE(protocol[3].text.find("OČ: 100, 200 nejsou"), std::string::npos);
}
