/*
 * Checks how one requested change of an employee's item is judged, normalised and reported. A row
 * goes into the check together with the employee's current items, a department list and a sink.
 * The check writes the severity, a short message and the cleaned value back into the row, and the
 * longer protocol text into the sink. In these cases severity 0 means accepted, 3 accepted with a
 * warning and 6 refused. Further tests cover the wording for file rows and stored changes, and how
 * a row keeps its worst message.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payrolldata/masterrules/change_value_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"

using namespace pel::payrolldata;

namespace {

class Departments : public IDepartmentList {
 public:
  bool FindByNumber(std::int32_t number) const override { return numbers.count(number) != 0; }
  std::set<std::int32_t> numbers{0, 12};
};

// Describes one file row and the state the check must leave it in. The two nullable texts allow a
// case to skip a comparison that is not its point.
struct ChangeValueRulesCase {
  const char* name;
  std::uint16_t item_id;
  const char* label;
  const char* value;
  // 0 stands for a monthly and 1 for an hourly wage in the cases below; the same kind of amount is
  // read differently under each.
  std::uint8_t wage_system;
  ChangeItemOutcome outcome;
  int severity;
  const char* new_value;  // expected normalised value (nullptr: not compared)
  double number;          // expected typed number (numeric items that are taken)
  const char* row_message;  // nullptr: not compared
};

}  // namespace

TEST(ChangeValueRules, FileRows) {
  rules_test::PeriodGuard period(2026, 3);
  Departments departments;
  // The case below keeps only a pointer to these characters, so the string must be a named
  // variable that outlives the table.
  const std::string surname30(30, 'x');
  // Labels are case-sensitive: 5A does not match 5a. Hours need a decimal part, so 40 is refused
  // and 40,00 would have the right form; a decimal point is turned into a comma with a warning.
  // Wages lose the comma and keep two decimal places: 150,50 hourly becomes 15050, and 2500,5
  // monthly becomes 250050 with a warning. A whole hourly amount such as 150 stays 150 and is also
  // warned about.
  const std::vector<ChangeValueRulesCase> cases = {
      {"label 5A for item 28", 28, "5A", "40,00", 0, ChangeItemOutcome::LabelMismatch, 6, nullptr, 0,
       "Označení údaje si neodpovídají [5A : 28]"},
      {"item 378 is not agreed", 378, "104b", "x", 0, ChangeItemOutcome::NotAgreed, 6, nullptr, 0,
       "Nesmluvené ID údaje [378]"},
      {"37.5", 28, "5a", "37.5", 0, ChangeItemOutcome::Processed, 3, "37,50", 37.5,
       "Desetinná tečka změněna na čárku"},
      {"37,505", 28, "5a", "37,505", 0, ChangeItemOutcome::Processed, 6, nullptr, 0,
       "Nová hodnota počet desetinných míst je vyšší nežli očekávaný"},
      {"40", 28, "5a", "40", 0, ChangeItemOutcome::Processed, 6, nullptr, 0,
       "Nová hodnota není desetinná a dle domluvy desetinnou část musí obsahovat"},
      {",5", 28, "5a", ",5", 0, ChangeItemOutcome::Processed, 0, "0,50", 0.5, nullptr},
      {"hours above the legal ones", 28, "5a", "41,00", 0, ChangeItemOutcome::Processed, 6, nullptr, 0,
       // the finding's text, cut to the row message's 100 characters
       "Chyba (3262/1): 5a-Skutečný týdenní úvazek nesmí být větší než 5b-zákonný úvazek [ Údaj(-e): 5a-Skut"},
      {"not a number", 28, "5a", "3x,50", 0, ChangeItemOutcome::Processed, 6, nullptr, 0,
       "Nová hodnota není číslem"},
      {"basic wage 25000, monthly", 53, "12a", "25000", 0, ChangeItemOutcome::Processed, 0, "25000", 25000, nullptr},
      {"2500,5 monthly", 53, "12a", "2500,5", 0, ChangeItemOutcome::Processed, 3, "250050", 250050,
       "Zkontrolujte si správnou hodnotu ve mzdovém základu"},
      {"25000,5 monthly is too long", 53, "12a", "25000,5", 0, ChangeItemOutcome::Processed, 6, nullptr, 0,
       "Nová hodnota překročena délka údaje"},
      {"150,50 hourly", 54, "12b", "150,50", 1, ChangeItemOutcome::Processed, 0, "15050", 15050, nullptr},
      {"150 hourly", 54, "12b", "150", 1, ChangeItemOutcome::Processed, 3, "150", 150,
       "Zkontrolujte si správnou hodnotu v osobním ohodnocení"},
      {"wage of nine digits", 53, "12a", "123456789", 0, ChangeItemOutcome::Processed, 6, nullptr, 0,
       "Nová hodnota překročena délka údaje"},
      {"negative wage of eight characters", 53, "12a", "-9999999", 0, ChangeItemOutcome::Processed, 0, "-9999999", -9999999, nullptr},
      {"surname of 30", 377, "104a", surname30.c_str(), 0, ChangeItemOutcome::Processed, 3,
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxx", 0, "Nová hodnota byla zkrácena na maximální povolenou délku"},
      {"department 000", 1, "1b", "000", 0, ChangeItemOutcome::Processed, 0, "0", 0, nullptr},
      {"department 0012", 1, "1b", "0012", 0, ChangeItemOutcome::Processed, 0, "12", 12, nullptr},
      {"department 13", 254, "59b", "13", 0, ChangeItemOutcome::Processed, 6, nullptr, 0,
       "Hodnota není v číselníku středisek/útvarů"},
      {"department of seven digits", 1, "1b", "1234567", 0, ChangeItemOutcome::Processed, 6, nullptr, 0,
       "Nová hodnota překročena délka údaje"},
      {"family status 7", 9, "2d", "7", 0, ChangeItemOutcome::Processed, 6, nullptr, 0, "Hodnota mimo číselník"},
      {"family status 0", 9, "2d", "0", 0, ChangeItemOutcome::Processed, 3, "0", 0, "Není uvedeno"},
      {"family status 2", 9, "2d", "2", 0, ChangeItemOutcome::Processed, 0, "2", 2, nullptr},
      {"family status 12", 9, "2d", "12", 0, ChangeItemOutcome::Processed, 6, nullptr, 0,
       "Nová hodnota překročena délka údaje"},
  };
  for (const ChangeValueRulesCase& c : cases) {
    // Row, employee and sink are new for each case, because the check writes into the row and the
    // sink and a severity once raised stays.
    TWVetaImportZmen row;
    row.personal_number = 501;
    row.item_id = c.item_id;
    row.label = c.label;
    row.new_value = c.value;
    ChangeEmployeeItems employee;
    employee.kz = 1;
    // With 40 legal hours the value 41,00 breaks the hours rule, so the master-data rule's finding
    // comes through as the row's message.
    employee.legal_hours = 40;
    employee.wage_system = c.wage_system;
    ChangeCheckSink sink;
    // 7 is the record number that appears in the protocol text, and true marks the row as coming
    // from the file.
    EXPECT_EQ(CheckChangeItem(row, 7, true, employee, &departments, sink), c.outcome) << c.name;
    EXPECT_EQ(row.severity, c.severity) << c.name;
    if (c.new_value != nullptr) {
      EXPECT_EQ(row.new_value, c.new_value) << c.name;
    }
    // A refused row has no number worth comparing, and text items such as the surname have none at
    // all.
    if (c.severity < 6 && c.outcome == ChangeItemOutcome::Processed && row.numeric) {
      EXPECT_DOUBLE_EQ(row.number, c.number) << c.name;
    }
    if (c.row_message != nullptr) {
      EXPECT_EQ(row.row_message, c.row_message) << c.name;
    }
    // The flag follows refusals only; a warning of severity 3 must leave it unset.
    EXPECT_EQ(sink.error_flag, c.severity == 6) << c.name;
  }
}

// The same check speaks in two ways, for a row of the import file and for a change stored earlier.
// The third argument chooses between them.
TEST(ChangeValueRules, MessagesOfBothForms) {
  rules_test::PeriodGuard period(2026, 3);
  Departments departments;
  ChangeEmployeeItems employee;
  employee.kz = 1;
  employee.legal_hours = 40;

  TWVetaImportZmen row;
  row.personal_number = 501;
  row.item_id = 28;
  row.label = "5a";
  row.new_value = "37.5";
  ChangeCheckSink sink;
  (void)CheckChangeItem(row, 7, true, employee, &departments, sink);
  ASSERT_EQ(sink.lines.size(), 1u);
  // The kind of a protocol line is not on the scale of the row's severity: the same value 37.5
  // gives the row severity 3 in the table above.
  EXPECT_EQ(sink.lines[0].kind, 6);
  EXPECT_EQ(sink.lines[0].window, ChangeProtocolLine::Window::Warnings);
  EXPECT_EQ(sink.lines[0].text,
            "Varování: {záznam č.: 7 pro osobní číslo: 501 } data položky - OZN_UDAJE [5a]\r"
            "        data obsahují desetinnou tečku, změníme nastavení na čárku: 37.5");

  // A pending change is not label-checked and speaks of the earlier period.
  TWVetaImportZmen stored;
  stored.personal_number = 501;
  stored.item_id = 1;
  // This label does not belong to item 1, whose label is 1b, yet the outcome is Processed. The
  // finding comes from department 13, which is not in the list.
  stored.label = "xx";
  stored.new_value = "13";
  ChangeCheckSink stored_sink;
  EXPECT_EQ(CheckChangeItem(stored, 0, false, employee, &departments, stored_sink),
            ChangeItemOutcome::Processed);
  ASSERT_EQ(stored_sink.lines.size(), 1u);
  EXPECT_EQ(stored_sink.lines[0].text,
            "Chyba: {Data ke změně z předešlého období} pro osobní číslo [501]\r        Pro změnu údaje: "
            "\"xx\", hodnotu tohoto údaje nelze změnit, neexistuje v číselníku útvarů-středisek\r        [13]");

  // Without a department list the file row is an internal error, not a pass.
  TWVetaImportZmen no_list;
  no_list.personal_number = 501;
  no_list.item_id = 1;
  no_list.label = "1b";
  // Department 12 would be found if a list were given, so the error below can only come from the
  // null list.
  no_list.new_value = "12";
  ChangeCheckSink no_list_sink;
  (void)CheckChangeItem(no_list, 2, true, employee, nullptr, no_list_sink);
  EXPECT_EQ(no_list.severity, 6);
  EXPECT_EQ(no_list.row_message, "Interní chyba - není naplněna proměnná seznamu útvarů");
}

// A new message replaces the old one only when its severity is higher. An equal severity keeps the
// first text, so the clerk sees the earliest of the worst problems.
TEST(ChangeValueRules, SeverityKeepsTheFirstOfTheWorst) {
  TWVetaImportZmen row;
  row.Raise(3, "first warning");
  row.Raise(3, "second warning");
  EXPECT_EQ(row.row_message, "first warning");
  // 6 is above 3, so the text is replaced; 150 characters are cut to the 100 a row message holds.
  row.Raise(6, std::string(150, 'e'));
  EXPECT_EQ(row.severity, 6);
  EXPECT_EQ(row.row_message.size(), 100u);
  // 4 is below the 6 already reached, so the severity does not drop back.
  row.Raise(4, "later");
  EXPECT_EQ(row.severity, 6);
}
