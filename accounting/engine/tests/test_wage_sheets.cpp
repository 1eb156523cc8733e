// The wage posting sheet: the frame shared by the families, the subtotals
// and page breaks, and the records and columns single families change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/wage_sheets.h"
#include "accounting/engine/work_files.h"
#include "core/codepages/code_pages.h"
#include "samples/TempDir.h"
#include "records/layouts/ucses.h"
#include "samples/stored_records.h"

using namespace pel;
using namespace pel::accounting;

namespace {

// All tests print with this heading, so "Firma" is the text they look for as the first line of a
// page.
const SheetHeading kHeading{.company_name = "Firma", .period_text = "03/2025", .plant = 1, .plant_name = "Závod",
                            .date_text = "28.12.2026", .month = 3};

// Holds everything one print run needs: a temporary directory, the model, the messages, the sheet
// state and the settings. A test adjusts the settings, calls Post for each row and then Print, and
// afterwards reads `sheet.lines` and `names`.
struct Sheet {
  samples::TempDir dir;
  PostingModel model;
  MessageLines messages;
  SheetState sheet;
  WageSheetSettings settings;
  explicit Sheet(int format) {
    model.context.format_number = format;
    model.context.format_family = FormatFamily(format);
    // Each group gets its own debit account (group 12 has 521012) while all share credit 331000,
    // so credits of different groups meet in one total. The names are long enough to be cut at 29
    // characters.
    for (int g : {5, 7, 12, 43, 60})
      model.groups.Add({.group = g, .name = "Skupina " + std::to_string(g) + " s dlouhým názvem skupiny",
                        .debit = 521000 + g, .credit = 331000});
    model.groups.Add({.group = 40, .name = "Třída 4", .debit = 401000, .credit = 331000, .activity = 9});
  }
  // Rows go straight into the general postings, without the wage type lookup, so a test picks
  // group, centre and activity freely.
  void Post(std::int32_t group, std::int32_t amount, std::int32_t centre = 1, std::int32_t activity = 0) {
    model.general.Append({.group = group, .activity = activity, .centre = centre, .job = 0, .amount = amount,
                          .category = 1});
  }
  std::vector<std::array<std::int32_t, 3>> Print() {  // debit, amount, credit of every record
    WorkFile file1(dir.path() + "MZ_UCETM.DTA", kWorkRecordLength);
    file1.Create();
    PrintWageSheet(model, sheet, kHeading, settings, messages, &file1, nullptr);
    // Closed before the same path is opened again for reading.
    file1.Close();
    std::ifstream in(dir.path() + "MZ_UCETM.DTA", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    names.clear();
    std::vector<std::array<std::int32_t, 3>> out;
    for (std::size_t at = 0; at + kWorkRecordLength <= bytes.size(); at += kWorkRecordLength) {
      const auto r = samples::StoredView(std::string_view(bytes).substr(at, kWorkRecordLength));
      out.push_back({r.i32(payrolldata::ucses::UCET), r.i32(payrolldata::ucses::KCMD), r.i32(payrolldata::ucses::KCD)});
      // The name is taken as 50 bytes from offset 65 and converted to UTF-8, so that it can be
      // compared with the literals in this source.
      names.push_back(core::ToUtf8(core::CodeTable::Kamenicky, bytes.substr(at + 65, 50)));
    }
    return out;
  }
  // Counts lines that contain the text; two hits within one line count once.
  int Count(std::string_view text) const {
    int n = 0;
    for (const std::string& line : sheet.lines) n += line.find(text) != std::string::npos;
    return n;
  }
  std::vector<std::string> names;
};

TEST(AccountingWageSheet, EmptyListPrintsTheFrame) {
  for (const int format : {12, 22, 33, 44, 53}) {
    SCOPED_TRACE(format);
    Sheet s(format);
    EXPECT_TRUE(s.Print().empty());
    EXPECT_EQ(s.sheet.lines[0], "Firma");
    EXPECT_EQ(s.Count("Úhrnem za doklad"), 1);
    EXPECT_EQ(s.Count("Rekapitulace MD :"), 1);
    EXPECT_EQ(s.Count("Kontroloval:"), 1);
  }
}

TEST(AccountingWageSheet, SubtotalsBlankLinesAndPageBreak) {
  Sheet s(44);
  s.Post(5, 10);
  s.Post(5, 20);
  s.Post(7, 30);
  s.Print();
  // Only group 5, with two rows, gets a subtotal; the single row of group 7 gets none.
  EXPECT_EQ(s.Count("CELKEM"), 1);
  // Header 7, two lines of group 5, its subtotal, the blank line, group 7.
  EXPECT_EQ(s.sheet.lines[7 + 3], "");
  EXPECT_NE(s.sheet.lines[7 + 4].find("Skupina 7"), std::string::npos);

  Sheet many(44);
  // Sixty different centres give sixty separate lines. The first page holds 7 header lines and 58
  // rows, so the form feed opens the line at index 65.
  for (int i = 0; i < 60; ++i) many.Post(12, 1, i + 1);
  many.Print();
  EXPECT_EQ(many.sheet.lines[7 + 58], "\fFirma");
  EXPECT_TRUE(many.sheet.lines[7 + 58 + 2].ends_with("List:  2"));
}

TEST(AccountingWageSheet, NegativeAmountAndFamilyOneRecords) {
  Sheet s(12);
  s.Post(12, -250);
  s.Post(60, 100);
  const auto records = s.Print();
  // A negative amount is printed with its minus behind the digits.
  EXPECT_NE(s.sheet.lines[7].find("    250-"), std::string::npos) << s.sheet.lines[7];
  // Two postings and one credit total.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0][1], -250);
  EXPECT_EQ(records[2][0], 331000);
  // Both groups credit 331000, so one total carries 100 - 250 = -150.
  EXPECT_EQ(records[2][2], -150);

  Sheet twice(63);
  twice.Post(12, 100);
  const auto doubled = twice.Print();
  ASSERT_EQ(doubled.size(), 2u);  // the posting twice, the credit total not at all
  EXPECT_EQ(doubled[1][0], 331000);
  EXPECT_EQ(doubled[1][2], 100);
}

TEST(AccountingWageSheet, ClassFourKeepsItsActivityOnlyWhenAsked) {
  for (const bool keep : {true, false}) {
    Sheet s(12);
    s.settings.class4_by_activity = keep;
    // The row is posted with activity 5, but neither case prints it: the sheet shows the group's
    // own 9 or blanks.
    s.Post(40, 100, 1, 5);
    s.Print();
    const std::string& line = s.sheet.lines[7];
    EXPECT_NE(line.find(keep ? "401000      9 " : "401000        "), std::string::npos) << line;
  }
}

TEST(AccountingWageSheet, FamilyFiveAccountTexts) {
  EXPECT_EQ(WageAccountText(521100, 0, 0, 52), "521-100");
  // The parts are 521-100, then 12, then 070. In the next case a zero second argument leaves two
  // blanks, which keeps the width of 12.
  EXPECT_EQ(WageAccountText(521100, 12, 7, 53), "521-10012070");
  EXPECT_EQ(WageAccountText(521100, 0, 7, 53), "521-100  070");
  EXPECT_EQ(WageAccountText(0, 0, 0, 52), std::string(12, ' '));
  // 2147484 is the smallest number whose thousandfold no longer fits in 32 bits.
  EXPECT_THROW((void)WageAccountText(2147484, 1, 0, 53), AccountingRangeError);
}

TEST(AccountingWageSheet, FormatTwentySixNamesCarryTheGroupFlag) {
  Sheet s(26);
  s.Post(7, 10);
  s.Post(43, 10);
  s.Post(5, 10);
  s.Print();
  ASSERT_GE(s.names.size(), 3u);
  // The name cut to 29 characters, the flag the 30th.
  EXPECT_TRUE(s.names[0].starts_with(SheetLeft("Skupina 7 s dlouhým názvem skupiny", 29) + "P "));
  // The records follow the order of posting (7, 43, 5), not the group number. Group 7 is flagged
  // P, 43 is flagged A and 5 stays blank.
  EXPECT_TRUE(s.names[1].starts_with(SheetLeft("Skupina 43 s dlouhým názvem skupiny", 29) + "A "));
  EXPECT_TRUE(s.names[2].starts_with(SheetLeft("Skupina 5 s dlouhým názvem skupiny", 29) + "  "));
  EXPECT_EQ(s.sheet.lines.back(), "\f");
}

}  // namespace
