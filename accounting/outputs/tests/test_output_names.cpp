// The names of the output files and the format number of each code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/outputs/output_names.h"

namespace outputs = pel::accounting::outputs;

namespace {

// Inputs shared by the name tests: the expected names build their digits from year 2026 and month
// 5. The variant code and the company lists keep their defaults, so a test that needs them sets
// them on its own copy.
outputs::NameParameters OutputNamesMay2026() {
  outputs::NameParameters p;
  p.year = 2026;
  p.month = 5;
  p.company_id = 12345678;
  return p;
}

TEST(AccountingOutputNames, FormatCodesMapToTheirWriter) {
  // Each pair is code, then number. 90 to 99 drop by 80 (95 gives 15), while 89, just below, stays
  // as it is. 155 and 255 both give 55, yet 100 stays 100, so dropping the hundreds is no general
  // rule.
  const std::vector<std::pair<int, int>> cases = {{95, 15}, {90, 10}, {99, 19}, {155, 55}, {255, 55},
                                                  {55, 55}, {100, 100}, {15, 15}, {89, 89}};
  for (const auto& [code, number] : cases) EXPECT_EQ(outputs::MapAccountingFormatToVersion(code), number) << code;
}

TEST(AccountingOutputNames, EveryFamilyHasItsPattern) {
  struct Case {
    int code;
    std::string name;
  };
  // Names are compared exactly, letter case included: 27 ends in .DBF, 81 in .dbf. May 2026
  // appears as 605, 0526, 2605, 052026 or 202605 depending on the code, so a change to one date
  // form must not spread to the others.
  const std::vector<Case> cases = {
      {95, "M1111605.TXT"},     {15, "M1338605.PSC"},      {26, "UCEMZDY.605"},    {20, "MZ_UCETN.TXT"},
      {23, "MZ_UCETN.TXT"},     {24, "MZ_UCETN.TXT"},      {28, "MZ_UCETN.TXT"},   {29, "MZ_UCETN.TXT"},
      {40, "MZ_UCETN.TXT"},     {21, "MZ_UCET1.TXT"},      {25, "PAMU0526.TXT"},   {27, "PM052026.DBF"},
      {227, "PAM052026.DBF"},   {30, "UCMZ0005.TXT"},      {31, "UCTO0526.TXT"},   {32, "MZUCE05.CSV"},
      {34, "DavkaEB052026.CSV"}, {35, "MZDY05.CSV"},       {38, "MZUCE0526.CSV"},  {53, "MZUCE05.TXT"},
      {51, "FAKTURY1-9.TXT"},   {52, "MZUCE05.DBF"},       {252, "MZUCE05.DBX"},   {55, "intDoc.XML"},
      {155, "OstatniZavazky.xml"}, {255, "MUCET.DTR"},     {59, "MZUC0526.TXT"},   {60, "MZUCE05.TXT"},
      {61, "MZUCE05.xlsx"},     {74, "UCESAP05.TXT"},      {81, "PAM052026.dbf"},  {82, "Karat052026.csv"},
      {83, "UCEMZDY2605.TXT"},  {84, "Mzdy202605.TXT"},    {85, "UCEMZDY2605.CSV"}, {86, "UCEMZDY2605.XML"},
      {89, "MZUCE0526.H"},      {110, "M1338605.PSC"},     {251, "FAKTURY1.TXT"},  {256, "MZBANK05.CSV"},
      {100, "MZ_UCETN.TXT"}};
  for (const Case& c : cases) EXPECT_EQ(outputs::AccountingOutputFileName(c.code, OutputNamesMay2026()), c.name) << c.code;
}

TEST(AccountingOutputNames, CompanyListsAndVariantSwitchNames) {
  outputs::NameParameters p = OutputNamesMay2026();
  // The variant turns the .TXT of code 60 into .CSV.
  p.variant_code = 56;
  EXPECT_EQ(outputs::AccountingOutputFileName(60, p), "MZUCE05.CSV");
  p.spreadsheet_company_ids = {12345678};
  // The blanks around the number must not stop it from matching the numeric company_id.
  p.karat_text_company_ids = {" 12345678 "};
  EXPECT_EQ(outputs::AccountingOutputFileName(12, p), "UC052026.XLSX");
  EXPECT_EQ(outputs::AccountingOutputFileName(95, p), "UC052026.XLSX");
  EXPECT_EQ(outputs::AccountingOutputFileName(82, p), "Karat052026.txt");
}

TEST(AccountingOutputNames, TheFixedCopyOfCodes90To99NeverTakesTheRecordFileName) {
  outputs::NameParameters p = OutputNamesMay2026();
  // With the company listed, code 95 itself becomes UC052026.XLSX, so the copy, code 195, must
  // differ from that name too.
  p.spreadsheet_company_ids = {12345678};
  for (int code = 90; code <= 99; ++code) {
    EXPECT_NE(outputs::AccountingOutputFileName(code + 100, p), outputs::AccountingOutputFileName(110, p)) << code;
    EXPECT_NE(outputs::AccountingOutputFileName(code + 100, p), outputs::AccountingOutputFileName(code, p)) << code;
  }
}

TEST(AccountingOutputNames, CopyNameOfCode27BeginsWithPam) {
  EXPECT_EQ(outputs::CopyTargetFileName(27, OutputNamesMay2026()), "PAM052026.DBF");
  // Code 53 keeps its ordinary output name when copied, unlike 27, whose output is PM052026.DBF.
  EXPECT_EQ(outputs::CopyTargetFileName(53, OutputNamesMay2026()), "MZUCE05.TXT");
}

}  // namespace
