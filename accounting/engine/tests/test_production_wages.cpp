// The production wages: which runs post them, the merge of the detail list,
// the employer's insurance of format 25, and the gross-wage sheet laid out
// by family with its page breaks and work records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "accounting/engine/gross_wage_sheet.h"
#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/production_wage_posting.h"
#include "accounting/engine/work_files.h"
#include "core/text/S_NUM.h"
#include "payrolldata/constants/LegalConstants.h"
#include "samples/TempDir.h"
#include "platform/bytes/record.h"
#include "records/layouts/ucses.h"

using namespace pel;
using namespace pel::accounting;

namespace {

// Wage type n posts to group n % 100 for every category; every group has
// debit account 500000 + group and credit account 330000.
PostingModel ModelOfFormat(int format, std::initializer_list<int> wage_types) {
  PostingModel model;
  model.context.format_number = format;
  model.context.format_family = FormatFamily(format);
  for (int type : wage_types) {
    WageTypeRow row;
    row.code = type;
    for (int c = 1; c <= kCategories; ++c) row.groups[static_cast<std::size_t>(c)] = type % 100;
    model.wage_types.Add(row);
    // Types 12 and 112 both give group 12, so the group is added just once.
    if (!model.groups.Find(type % 100))
      model.groups.Add({.group = type % 100, .name = "Skupina " + std::to_string(type % 100),
                        .debit = 500000 + type % 100, .credit = 330000});
  }
  return model;
}

// The item keeps a pointer to e, so the employee must outlive the items. Tests vary the kind of
// work and the unit, because these decide what merges.
ProductionWageItem Item(const ProductionEmployee& e, int wage_type, std::int32_t amount, std::int32_t work_kind = 1,
                        std::string unit = "KJ1", double hours = 1) {
  return {.kind = 1, .centre = 20, .wage_type = wage_type, .hours = hours, .work_kind = work_kind,
          .unit = std::move(unit), .amount = amount, .employee = &e};
}

// Everything one run of the step needs, with a directory of its own. The members are built in the
// order written: the protocol takes messages, and the constructor body reads the path of dir, so
// both have to stand before their users.
struct StepRun {
  samples::TempDir dir;
  MessageLines messages;
  PostingProtocol protocol{messages, 1, "03/2025"};
  ProductionWageSettings settings;
  StepRun() {
    settings.answered_yes = true;
    settings.period = {3, 2025};
    settings.data_dir = dir.path();
    // Work file and printed sheet go to the same directory, so Exists can look for either.
    settings.report_dir = dir.path();
    settings.heading = {.company_name = "Firma", .period_text = "03/2025", .plant = 1, .plant_name = "Závod",
                        .date_text = "28.12.2026", .month = 3};
  }
  bool Exists(std::string_view name) const { return std::filesystem::exists(std::filesystem::path(dir.path()) / name); }
  // Derives the number of records from the file's length. It needs the file to exist, as file_size
  // throws otherwise.
  std::size_t Records() const {
    return std::filesystem::file_size(std::filesystem::path(dir.path()) / "MZ_UCETH.DTA") / kWorkRecordLength;
  }
};

TEST(AccountingProductionWages, ExcludedFormatsVariantAndAnswerPostNothing) {
  ProductionEmployee e;
  e.personal_number = 1;
  struct Case { int format; int variant; bool yes; bool posted; };
  // Format 33 is refused with variant 28 and again with the answer no, but posts when neither
  // applies; formats 11 and 79 are refused even with the answer yes.
  for (const Case c : {Case{11, 0, true, false}, Case{79, 0, true, false}, Case{33, 28, true, false},
                       Case{33, 0, false, false}, Case{33, 0, true, true}, Case{16, 0, true, true}}) {
    SCOPED_TRACE(c.format);
    StepRun run;
    PostingModel model = ModelOfFormat(c.format, {12});
    model.context.variant_code = c.variant;
    run.settings.answered_yes = c.yes;
    // A run that posts nothing still returns true, so the steps after it can go on; the missing
    // files are the sign that it was skipped.
    EXPECT_TRUE(PostProductionWages(model, {Item(e, 12, 100)}, run.settings, run.messages, run.protocol));
    EXPECT_EQ(run.Exists("MZ_UCETH.DTA"), c.posted);
    EXPECT_EQ(run.Exists("MZ_UCETH.SES"), c.posted);
  }
}

TEST(AccountingProductionWages, SameKeysMergeAcrossEmployeesAndWageTypes) {
  ProductionEmployee a{.personal_number = 1, .employee_id = 11, .department = 7};
  ProductionEmployee b{.personal_number = 2, .employee_id = 12, .department = 8};
  StepRun run;
  PostingModel model = ModelOfFormat(33, {12, 112});  // both wage types post to group 12
  // The first two items share group, centre, kind of work and unit, and merge although employee
  // and wage type differ. The third has another kind of work and the fourth another unit, so three
  // entries remain.
  PostProductionWages(model, {Item(b, 112, 300, 1, "KJ1", 2.25), Item(a, 12, 200, 1, "KJ1", 7.5),
                              Item(a, 12, 50, 2, "KJ1", 1), Item(a, 12, 70, 1, "KJ2", 1)},
                      run.settings, run.messages, run.protocol);
  ASSERT_EQ(model.detail.Count(), 3);
  const DetailPosting& merged = model.detail.Entries()[0];
  EXPECT_EQ(merged.amount, 500);
  // Hours are kept in hundredths: 7.5 and 2.25 become 750 and 225.
  EXPECT_EQ(merged.second_amount, 750 + 225);
  // The department of employee 1, although the item of employee 2 was passed in first.
  EXPECT_EQ(merged.value, 7);  // the first amount in report-set order is employee 1's
  // Family 3 writes one record per amount while posting.
  EXPECT_EQ(run.Records(), 4u);
}

TEST(AccountingProductionWages, Format56MergesUnitsAndMissingWageTypeIsCounted) {
  ProductionEmployee a{.personal_number = 1};
  StepRun run;
  PostingModel model = ModelOfFormat(56, {12});
  PostProductionWages(model, {Item(a, 12, 200, 1, "KJ1"), Item(a, 12, 50, 1, "KJ2"), Item(a, 15, 1200)},
                      run.settings, run.messages, run.protocol);
  // In this format the unit does not separate entries, so KJ1 and KJ2 give 200 + 50. Type 15 has
  // no row in the model and leaves no entry, just its amount in the counters.
  ASSERT_EQ(model.detail.Count(), 1);
  EXPECT_EQ(model.detail.Entries()[0].amount, 250);
  EXPECT_EQ(model.errors.A(15 - 9), 1200);
}

TEST(AccountingProductionWages, Format25PostsInsuranceUpToTheInsurableRemainder) {
  // The insurable remainder is what row3 exceeds y972 by, here 1500 - 500.
  ProductionEmployee e{.personal_number = 1, .row3 = 1500, .health_state = 1};
  e.y972 = 500;  // remaining insurable amount 1000
  StepRun run;
  PostingModel model = ModelOfFormat(25, {12, 13, 14, 97, 98});
  // Kind 1 frees a wage type from both insurances and kind 2 from the social one; 0 leaves both.
  run.settings.social_kind = [](int wage_type) { return wage_type == 13 ? 1 : wage_type == 14 ? 2 : 0; };
  // The four kinds of work keep the items apart in the result. The first takes 700 of the
  // remaining 1000 and the second the last 300 of its 500.
  PostProductionWages(model,
                      {Item(e, 12, 700, 1), Item(e, 12, 500, 2), Item(e, 13, 400, 3), Item(e, 14, 600, 4)},
                      run.settings, run.messages, run.protocol);
  const long double rate = payrolldata::EmployerSocialRate(false, false, false, run.settings.period);
  std::map<std::pair<int, int>, std::int32_t> posted;  // group, kind of work
  for (const DetailPosting& p : model.detail.Entries()) posted[{p.group, p.key}] = p.amount;
  // Adding 0.499 before rounding to the nearest rounds practically up. With a rate of 24.8 %, for
  // example, 300 gives 74.4, then 74.899, and so 75.
  EXPECT_EQ(posted[std::make_pair(97, 1)], core::RoundHalfAwayToInt(static_cast<double>(700 * rate + 0.499L)));
  EXPECT_EQ(posted[std::make_pair(97, 2)], core::RoundHalfAwayToInt(static_cast<double>(300 * rate + 0.499L)));
  EXPECT_EQ(posted[std::make_pair(98, 1)], 63);
  // Health insurance has no remainder to respect: 9 % of the whole 500 is 45, where the social
  // part stopped at 300.
  EXPECT_EQ(posted[std::make_pair(98, 2)], 45);
  // Asked with contains, because operator[] would insert a zero entry for a missing key.
  EXPECT_FALSE(posted.contains(std::make_pair(97, 3)));
  EXPECT_FALSE(posted.contains(std::make_pair(98, 3)));
  EXPECT_FALSE(posted.contains(std::make_pair(97, 4)));
  EXPECT_EQ(posted[std::make_pair(98, 4)], 54);
}

// A detail list of n entries of group 12 (or one group each) for the sheet.
PostingModel SheetModel(int format, std::vector<DetailPosting> entries) {
  PostingModel model = ModelOfFormat(format, {12, 13});
  // Goes through the merging post, so entries with equal keys would become one; the tests give
  // them different keys.
  for (DetailPosting& p : entries) model.detail.Post(p, false);
  return model;
}

const SheetHeading kHeading{.company_name = "Firma", .period_text = "03/2025", .plant = 1, .plant_name = "Závod",
                            .date_text = "28.12.2026", .month = 3};

TEST(AccountingGrossWageSheet, FamilyFourBreaksThePageAfterFiftyEightLines) {
  std::vector<DetailPosting> entries;
  // The running key keeps the 60 entries from merging, which puts two of them on the second page.
  for (int i = 0; i < 60; ++i) entries.push_back({.group = 12, .centre_key = 1, .text = "KJ", .key = i + 1, .amount = 10});
  PostingModel model = SheetModel(44, entries);
  SheetState sheet;
  PrintGrossWageSheet(model, sheet, kHeading, nullptr);
  // 65 lines on the first page, the form feed, seven heading lines and two entries make 75; the
  // closing lines come on top.
  ASSERT_GT(sheet.lines.size(), 75u);
  EXPECT_EQ(sheet.lines[0], "Firma");
  EXPECT_NE(sheet.lines[2].find("List:  1"), std::string::npos);
  // Seven heading lines and 58 body lines fill indexes 0 to 64, so the form feed stands at 65 and
  // the heading starts again at 66.
  EXPECT_EQ(sheet.lines[7 + 58], "\f");
  EXPECT_EQ(sheet.lines[7 + 58 + 1], "Firma");
  EXPECT_TRUE(sheet.lines[7 + 58 + 3].ends_with("List:  2"));
  EXPECT_EQ(sheet.lines.back(), std::string(kSignatureLine));
}

TEST(AccountingGrossWageSheet, SubtotalsByFamilyAndFormat) {
  // Two lines of group 12 in two centres, then one line of group 13.
  const std::vector<DetailPosting> entries = {{.group = 12, .centre_key = 1, .text = "A", .key = 1, .amount = 10},
                                              {.group = 12, .centre_key = 2, .text = "A", .key = 1, .amount = 20},
                                              {.group = 13, .centre_key = 1, .text = "A", .key = 1, .amount = 5}};
  struct Case { int format; int celkem; };
  // For the same three entries formats 25, 33 and 53 print one CELKEM line, while 22 and 44 print
  // none.
  for (const Case c : {Case{22, 0}, Case{25, 1}, Case{33, 1}, Case{53, 1}, Case{44, 0}}) {
    SCOPED_TRACE(c.format);
    PostingModel model = SheetModel(c.format, entries);
    SheetState sheet;
    PrintGrossWageSheet(model, sheet, kHeading, nullptr);
    int celkem = 0;
    // The comparison adds 1 for a line that contains the word and 0 otherwise.
    for (const std::string& line : sheet.lines) celkem += line.find("CELKEM") != std::string::npos;
    EXPECT_EQ(celkem, c.celkem);
  }
}

TEST(AccountingGrossWageSheet, LineColumnsSignsHoursAndRecords) {
  samples::TempDir dir;
  WorkFile file(dir.path() + "/MZ_UCETH.DTA", kWorkRecordLength);
  file.Create();
  // The values are picked for the edges of the columns: a unit of eleven letters, a negative
  // amount, and 50 hundredths of an hour, which print as ",50" without a leading zero.
  PostingModel model = SheetModel(23, {{.group = 12, .centre_key = 3, .text = "KALKULACE12", .key = 4, .amount = -75,
                                        .second_amount = 50},
                                       {.group = 13, .centre_key = 3, .text = "B", .key = 4, .amount = 100,
                                        .second_amount = 12345}});
  SheetState sheet;
  PrintGrossWageSheet(model, sheet, kHeading, &file);
  // Closed before it is read back, so that the records are in the file.
  file.Close();
  ASSERT_GE(sheet.lines.size(), 9u);
  // Name in 30, the unit cut to ten, the amount's sign after it, format 23's hours with a comma.
  EXPECT_EQ(sheet.lines[7], " 12 Skupina 12" + std::string(20, ' ') + " 500012      3 KALKULACE1     4      75-" +
                                std::string(15, ' ') + ",50");
  EXPECT_TRUE(sheet.lines[9].ends_with("  123,45"));
  // Body lines and the credit line write records; the negative amount stays negative.
  std::ifstream in(dir.path() + "/MZ_UCETH.DTA", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // Two body lines and the credit line give one record each.
  ASSERT_EQ(bytes.size(), 3 * kWorkRecordLength);
  const ::platform::ConstByteView first{std::span<const std::uint8_t>(bytes).subspan(0, kWorkRecordLength)};
  const ::platform::ConstByteView credit{
      std::span<const std::uint8_t>(bytes).subspan(2 * kWorkRecordLength, kWorkRecordLength)};
  EXPECT_EQ(first.i32(payrolldata::ucses::KCMD), -75);
  EXPECT_EQ(first.i32(payrolldata::ucses::FAKTH), 50);
  EXPECT_EQ(credit.i32(payrolldata::ucses::UCET), 330000);
  // The credit line carries the sum of both groups, -75 + 100, because they share the credit
  // account 330000.
  EXPECT_EQ(credit.i32(payrolldata::ucses::KCD), 25);
}

// Group 40 is not in the model's table, which has 12 and 13. Its 30 goes to the error counter and
// not to a credit account, so the credit sum stays zero and account 330000 never appears.
TEST(AccountingGrossWageSheet, MissingGroupIsCountedAndZeroCreditPrintsNoLine) {
  PostingModel model = SheetModel(33, {{.group = 40, .centre_key = 1, .text = "A", .key = 1, .amount = 30}});
  SheetState sheet;
  PrintGrossWageSheet(model, sheet, kHeading, nullptr);
  EXPECT_EQ(model.errors.C(40), 30);
  for (const std::string& line : sheet.lines) EXPECT_EQ(line.find("330000"), std::string::npos);
}

}  // namespace
