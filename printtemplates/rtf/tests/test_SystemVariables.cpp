// System variables of the processing year and the text-form and
// abbreviation names of coded items.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "payrolldata/constants/LegalConstants.h"
#include "printtemplates/rtf/SystemVariables.h"
#include "records/calendar/RocKal.h"

using namespace pel::printtemplates::rtf;

namespace {

// The generated calendar of the year, counting how often one is made.
SystemVariables::CalendarSource Generated(int& made) {
  return [&made](int year) -> std::unique_ptr<pel::records::Type_RocKal_obj> {
    ++made;
    return pel::records::TRocKalData_obj::CreateGenerated(year);
  };
}

}  // namespace

TEST(TemplateSystemVariables, CalendarVariablesOfTheYearAndMonthRules) {
  int made = 0;
  SystemVariables v(2026, 4, Generated(made));
  EXPECT_EQ(v.SystemVariableValue("SYS46", 1), "");
  EXPECT_EQ(v.SystemVariableValue("SYS99", 1), "0");
  EXPECT_EQ(v.SystemVariableValue("SYSx", 1), "0");
  EXPECT_EQ(v.SystemVariableValue("SY", 1), "0");
  EXPECT_EQ(made, 0);  // no calendar until a variable needs it
  struct Case {
    const char* name;
    int month;
    const char* value;
  };
  const Case cases[] = {
      {"SYS4", 7, "21"},    // working days of January (1 January a holiday)
      {"SYS7", 1, "20"},    // April: Good Friday and Easter Monday
      {"SYS15", 1, "21"},   // December
      {"SYS16", 2, "20"},   // working days of the month asked
      {"SYS16", 0, "20"},   // month 0: the processing month (April)
      {"SYS16", 14, "20"},
      {"SYS17", 1, "250"},
      {"SYS18", 1, "1"},    // weekday holidays of January
      {"SYS21", 1, "2"},
      {"SYS30", 12, "2"},
      {"SYS31", 1, "11"},
      {"SYS33", 1, "28"},   // calendar days of February
      {"SYS44", 1, "30"},   // of the processing month
      {"SYS45", 1, "365"},
  };
  for (const Case& c : cases) EXPECT_EQ(v.SystemVariableValue(c.name, c.month), c.value) << c.name << " " << c.month;
  EXPECT_EQ(made, 1);  // made once and kept

  // During the annual close (month 13) month 0 and variable 44 mean January.
  SystemVariables close(2026, 13, Generated(made));
  EXPECT_EQ(close.SystemVariableValue("SYS16", 0), "21");
  EXPECT_EQ(close.SystemVariableValue("SYS30", 0), "1");
  EXPECT_EQ(close.SystemVariableValue("SYS44", 5), "31");
  SystemVariables leap(2024, 2, Generated(made));
  EXPECT_EQ(leap.SystemVariableValue("SYS45", 1), "366");
  EXPECT_EQ(leap.SystemVariableValue("SYS44", 1), "29");
}

TEST(TemplateSystemVariables, StatutoryValuesOfTheProcessingYear) {
  SystemVariables v(2025, 6, [](int) -> std::unique_ptr<pel::records::Type_RocKal_obj> { return nullptr; });
  EXPECT_EQ(v.SystemVariableValue("SYS1", 1), std::to_string(pel::payrolldata::PrumernaMzda(2025)));
  EXPECT_EQ(v.SystemVariableValue("SYS2", 1), std::to_string(pel::payrolldata::MinMzdaDanBon(2025)));
  EXPECT_EQ(v.SystemVariableValue("SYS3", 1), std::to_string(pel::payrolldata::MezPro23procentDan(2025)));
}

TEST(TemplateSystemVariables, TextAndAbbreviationNamesOfItems) {
  struct Case {
    const char* code;
    const char* text;
    const char* abbrev;
  };
  const Case cases[] = {
      {"56c", "TXT_56c", ""},    {"PE008", "TXT_PE008", ""}, {"6c", "TXT_6c", "ZKR_6c"},
      {"3f", "", "ZKR_3f"},      {"13c", "TXT_13c", "ZKR_13c"}, {"17c", "TXT_17c", "ZKR_17c"},
      {"18c", "", ""},           {"13a", "", ""}, {"Y700b", "TXT_Y700b", "ZKR_Y700b"},
      {"Y749b", "TXT_Y749b", "ZKR_Y749b"}, {"Y750b", "", ""}, {"Y7a0b", "", ""},
      {"", "", ""},              {"56C", "", ""},            {"2a", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pel::tableview::TextItemName(c.code), c.text) << c.code;
    EXPECT_EQ(pel::tableview::AbbrevItemName(c.code), c.abbrev) << c.code;
  }
}

namespace {

// A view whose lists answer with what was asked, so the test sees which
// list a code goes to.
class EchoView : public ItemTextSource {
 public:
  std::vector<std::string> FixedTable(std::string_view code) override {
    if (code == "56c") return {"0...není důchodce", "1...starobní důchod", "7...sirotčí důchod"};
    if (code == "3f") return {"1...hlavní pracovní poměr", "A...jiný"};
    return {"0...table " + std::string(code)};
  }
  std::string WorkStateName(int n) override { return "state " + std::to_string(n); }
  std::string JobPositionText(std::string_view c) override { return "job " + std::string(c); }
  std::string JobPositionAbbrev(std::string_view c) override { return "j " + std::string(c); }
  std::string PersonnelCodeText(int list, std::string_view c) override {
    return "list " + std::to_string(list) + " " + std::string(c);
  }
  std::string DepartmentName(int n) override { return "dept " + std::to_string(n); }
  std::string GroupName(int n) override { return "group " + std::to_string(n); }
  std::string WageItemName(int n) override { return "wage " + std::to_string(n); }
  std::string WageItemAbbrev(int n) override { return "w " + std::to_string(n); }
  std::string DeductionText(int n) override { return "deduction " + std::to_string(n); }
  std::string DeductionAbbrev(int n) override { return "d " + std::to_string(n); }
};

}  // namespace

TEST(TemplateSystemVariables, TextFormsAndAbbreviationsOfRawValues) {
  EchoView view;
  struct Case {
    const char* name;
    const char* raw;
    const char* value;
  };
  const Case text[] = {
      {"TXT_56c", " 1 ", "starobní důchod"},
      {"TXT_56c", "01", "starobní důchod"},  // compared as numbers
      {"TXT_56c", "9", ""},
      {"TXT_10e", "0", "table 10e"},
      {"TXT_3j", "0", "Ne"},
      {"TXT_3j", "2", "Ano"},
      {"TXT_10d", "3", "state 3"},
      {"TXT_6c", " A12 ", "job A12"},
      {"TXT_PE009", "7", "list 2 7"},
      {"TXT_PE018", "7", "list 4 7"},
      {"TXT_PE008", "7", "list 1 7"},
      {"TXT_1b", "12", "dept 12"},
      {"TXT_59b", "x", "dept -9999"},  // not a number
      {"TXT_1f", "4", "group 4"},
      {"TXT_13c", "31", "wage 31"},
      {"TXT_13c", "0", ""},
      {"TXT_Y712b", "5", "deduction 5"},
      {"TXT_2a", "1", ""},
  };
  for (const Case& c : text) EXPECT_EQ(TextItemValue(c.name, c.raw, view), c.value) << c.name << " " << c.raw;
  const Case abbrev[] = {
      {"ZKR_15c", "31", "w 31"}, {"ZKR_15c", "0", ""},        {"ZKR_Y700b", "2", "d 2"},
      {"ZKR_3f", "1", "hlavní pracovní poměr"}, {"ZKR_3f", " A", "jiný"},  // compared as texts
      {"ZKR_6c", "B1", "j B1"}, {"ZKR_56c", "1", ""},
  };
  for (const Case& c : abbrev) EXPECT_EQ(AbbrevItemValue(c.name, c.raw, view), c.value) << c.name << " " << c.raw;
}
