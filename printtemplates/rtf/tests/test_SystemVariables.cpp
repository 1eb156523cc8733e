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
  SetWageItemListCodes({"5a", "5b", "", "", ""});
  struct Case {
    const char* code;
    const char* text;
    const char* abbrev;
  };
  const Case cases[] = {
      {"56c", "TXT_56c", ""},    {"PE008", "TXT_PE008", ""}, {"6c", "TXT_6c", "ZKR_6c"},
      {"3f", "", "ZKR_3f"},      {"5a", "TXT_5a", "ZKR_5a"}, {"Y700b", "TXT_Y700b", "ZKR_Y700b"},
      {"Y749b", "TXT_Y749b", "ZKR_Y749b"}, {"Y750b", "", ""}, {"Y7a0b", "", ""},
      {"", "", ""},              {"56C", "", ""},            {"2a", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextItemName(c.code), c.text) << c.code;
    EXPECT_EQ(AbbrevItemName(c.code), c.abbrev) << c.code;
  }
  SetWageItemListCodes({});
  EXPECT_EQ(TextItemName("5a"), "");
}
