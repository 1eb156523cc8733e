// The payslip's columns as the view computes them from the wage sheet and
// the master record: the holiday balance in days, the wage-box caption,
// the average-earnings wording, the paid amount split into overpayment and
// remainder, the Y3j switch, the variant-only columns and the sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/archive/raw_deflate.h"
#include "params/users/installation_switches.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/QjfMemberSet.h"
#include "printtemplates/StoredReports.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/run/TSestava.h"
#include "reports/payslips/PayslipEmployeeTest.h"
#include "reports/payslips/FormPayslip.h"
#include "reports/payslips/tests/payslip_fixture.h"

namespace {

// A cell value as the job formats it for its column's kind.
std::string Formatted(const std::string& value, int kind) {
  std::string out;
  pel::printtemplates::FormatColumnValueInto(value, kind, out);
  return out;
}

using namespace pel;
using testsupport::payslips::MasterValue;
using testsupport::payslips::PayslipPerson;
using testsupport::payslips::SheetValue;

// Amount items (slot 1) and deductions (slot 2) by their numbers.
constexpr int kPaid = 7, kMonthlyWage = 10, kNotGross77 = 77;
constexpr int kSocial = 18, kHealth = 19, kTax = 23, kUnion = 29, kFuel = 34;

class PayslipItems : public testsupport::payslips::PayslipPeriod {};

}  // namespace

TEST_F(PayslipItems, HolidayHoursBecomeHalfDaysAtTheShiftLength) {
  // The record keeps hours in hundredths.
  struct Case {
    const char* hours;
    const char* days;
    const char* hours_text;
  };
  // Eight-hour shifts (40 weekly hours), nothing left of 2020.
  const Case cases[] = {
      {"9800", "12", "98"},     // 12.25 days round down to the whole
      {"9900", "12.5", "99"},   // 12.375 to the half
      {"10200", "12.5", "102"}, // 12.75 to the half
      {"10300", "13", "103"},   // 12.875 up to the whole
      {"9750", "12", "97.50"},
  };
  std::vector<PayslipPerson> people;
  for (const Case& c : cases) people.push_back({.master = {{"Y5a", 0, "4000"}, {"", 1627, c.hours}}});
  // An agreement without agreed daily hours shows no days at all.
  people.push_back({.master = {{"Y5a", 0, "4000"}, {"", 1627, "9800"}, {"", 19, "2"}}});
  View(people);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].hours);
    EXPECT_EQ(Text(static_cast<int>(i), "_DovZustatekDen"), cases[i].days);
    EXPECT_EQ(Text(static_cast<int>(i), "_DovZustatekHod"), cases[i].hours_text);
    EXPECT_EQ(Text(static_cast<int>(i), "_DovHvZustatekDen"), "*");
  }
  EXPECT_EQ(Text(5, "_DovZustatekDen"), "");
  EXPECT_EQ(Text(5, "_DovZustatekHod"), "98");
}

// The shift follows the actual week (5a), not the legal one that code 28 of
// the definitions reaches, and the adjustment (51h) adds to the balance while
// the cut for absence (51g) comes off it.
TEST_F(PayslipItems, TheHolidayBalanceTakesTheActualWeekTheAdjustmentAndTheCut) {
  View({{.master = {{"Y5a", 0, "3000"}, {"Y5b", 0, "4000"}, {"", 1627, "9000"}, {"Y51h", 0, "1200"},
                    {"Y51g", 0, "600"}}}});
  EXPECT_EQ(Text(0, "_DovZustatekHod"), "96");  // 90 + 12 - 6
  EXPECT_EQ(Text(0, "_DovZustatekDen"), "16");  // at six-hour shifts
}

TEST(PayslipCaptions, BasicWageCaptionByWageAndWording) {
  struct Case {
    double wage;
    bool hourly, fixed;
    const char* caption;
  };
  const Case cases[] = {
      {99999, false, true, "  Pevná složka mzdy (měs.)  99 999"},
      {100000, false, true, "  Pevná složka mzdy  100 000"},
      {0, false, true, "  Pevná složka mzdy"},
      {152.5, true, true, "  Pevná složka mzdy (hod.)  152.50"},
      {0, false, false, "   Základní mzda"},
      {100000, false, false, "   Základní mzda (měs.)   100 000"},
      {152.5, true, false, "   Základní mzda (hod.)   152.50"},
      // Whole crowns to the nearest, halves to the even one, grouped by
      // threes after the sign.
      {999.5, false, false, "   Základní mzda (měs.)   1 000"},
      {1234566.5, false, false, "   Základní mzda (měs.)   1 234 566"},
      {2.5, false, false, "   Základní mzda (měs.)   2"},
      {0.4, false, false, "   Základní mzda (měs.)   0"},
      {-1500, false, false, "   Základní mzda (měs.)   -1 500"},
      {-0.4, false, true, "  Pevná složka mzdy (měs.)  0"},
      {1234.5, true, false, "   Základní mzda (hod.)   1 234.50"},
  };
  // Written into a text that held a longer caption, it is the same.
  std::string into = "   Základní mzda (měs.)   1 234 567 a něco navíc";
  for (const Case& c : cases) {
    std::string fresh;
    reports::BasicWageCaptionInto(c.wage, c.hourly, c.fixed, fresh);
    EXPECT_EQ(fresh, c.caption);
    reports::BasicWageCaptionInto(c.wage, c.hourly, c.fixed, into);
    EXPECT_EQ(into, c.caption);
  }
}

TEST(PayslipCaptions, AverageEarningsWordingChangesAbove99000) {
  const auto caption = [](double average) {
    std::string out;
    reports::CompensationsCaptionInto(average, out);
    return out;
  };
  EXPECT_EQ(caption(99000.00), "Náhrady mezd (hod. pr. :  99000.00 Kč)");
  EXPECT_EQ(caption(99000.01), "Náhrady mezd (hod. pr.:  99000.01 Kč)");
  EXPECT_EQ(caption(215.456), "Náhrady mezd (hod. pr. :  215.46 Kč)");
  EXPECT_EQ(caption(0), "Náhrady mezd");
  EXPECT_EQ(caption(-5), "Náhrady mezd");
  std::string into = "Náhrady mezd (hod. pr.:  123456.78 Kč) a něco navíc";
  for (const double average : {99000.01, 215.456, 0.0}) {
    reports::CompensationsCaptionInto(average, into);
    EXPECT_EQ(into, caption(average)) << average;
  }
}

TEST_F(PayslipItems, PaidAmountSplitsIntoOverpaymentAndRemainder) {
  View({
      {.sheet = {{1, kPaid, -1500}}},
      {.sheet = {{1, kPaid, 0}}},
      {.sheet = {{1, kPaid, 23456}}},
      // Y3j blanks the payout and the marked deductions, not the insurance.
      {.sheet = {{1, kPaid, -1500}, {2, kSocial, 1420}, {2, kHealth, 900}}, .master = {{"Y3j", 0, "1"}}},
  });
  struct Case {
    const char *over, *rest;
  };
  const Case cases[] = {{"1500", "0"}, {"0", "0"}, {"0", "23456"}, {"0", "0"}};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Text(row, "_PreplatekMzd"), cases[row].over);
    EXPECT_EQ(Text(row, "_DoplatekMzd"), cases[row].rest);
  }
  EXPECT_EQ(Text(3, "_PojSocialni"), "1420");
  EXPECT_EQ(Text(3, "_PojZdrav"), "900");
}

TEST_F(PayslipItems, GrossAndNetTakeTheirItemSets) {
  View({{.sheet = {{1, kMonthlyWage, 20000},
                   {1, kNotGross77, 500},
                   {2, kSocial, 1420},
                   {2, kHealth, 900},
                   {2, kTax, 1500},
                   {3, 28, -2}}}});
  EXPECT_EQ(Text(0, "_HrubaMzda"), "20000");
  // Net: the gross set and item 77, less the insurance and the tax.
  EXPECT_EQ(Text(0, "_CistyPrijem"), "16680");
  EXPECT_EQ(Text(0, "_DanMes"), "1500");
  EXPECT_EQ(Text(0, "_OdpracDny"), "0");
  EXPECT_EQ(Text(0, "_PNNadLimitHod"), "0.00");
  EXPECT_EQ(Text(0, "_PopPrSFoB"), "Nepeněž.benefity");
}

// The sums over runs of items take every item of their runs, the first
// and the last too, and none beside them, whether the row's list was taken
// whole before the sum (the row's columns read at once) or by it (the
// column read alone).
TEST_F(PayslipItems, SumsTakeTheirRunsToBothEndsAndNothingBeside) {
  View({{.sheet = {{1, 9, 1000}, {1, 10, 1}, {1, 70, 2}, {1, 71, 2000}, {1, 73, 4000}, {1, 74, 4}, {1, 76, 8},
                   {1, 77, 8000}, {1, 78, 16}, {1, 81, 32}, {1, 82, 16000}, {1, 90, 64}, {1, 93, 128},
                   {1, 94, 32000}}},
        {.sheet = {{2, 9, 1},        {2, 10, 2},       {2, 11, 1000000}, {2, 12, 4},       {2, 14, 8},
                   {2, 15, 16},      {2, 16, 32},      {2, 24, 64},      {2, 28, 128},     {2, 29, 2000000},
                   {2, 30, 256},     {2, 31, 512},     {2, 33, 1024},    {2, 35, 2048},    {2, 45, 4096},
                   {2, 46, 4000000}, {2, 47, 8192},    {2, 58, 8000000}, {2, 59, 16384},   {2, 73, 32768},
                   {2, 74, 65536},   {2, 75, 131072},  {2, 90, 262144}}}});
  struct Case {
    std::uint8_t variant;
    int row;
    const char *key, *sum;
  };
  // The gross set: 10-70, 74-76, 78-81, 90 and 93. The other deductions:
  // 9, 10, 12-14, 16, 28, 30-45, 47, 59-73 and 75-90; in variant 3 9, 10,
  // 12-15, 24, 28, 30, 31, 33, 35-45, 47 and 59-90.
  const Case cases[] = {{0, 0, "_HrubaMzda", "255"}, {0, 1, "_SrazOstatni", "458671"},
                        {3, 1, "_SrazOstatni", "524255"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << ", variant " << int{c.variant});
    reports::SetPayslipRunSettings(2, c.variant, false);
    EXPECT_EQ(Text(c.row, c.key), c.sum);
    // Read after columns that take the amounts and the deductions whole.
    const std::vector<tableview::TRowItem> items{view->ResolveRowItem("_KCSickDays"),
                                                 view->ResolveRowItem("_SrazObedy"), view->ResolveRowItem(c.key)};
    std::vector<std::string> texts(items.size());
    view->ReadRowItems(c.row, -1, items, texts);
    EXPECT_EQ(texts[2], c.sum);
  }
}

TEST_F(PayslipItems, VariantThreeSwapsTheDeductionColumns) {
  View({{.sheet = {{2, kUnion, 120}, {2, kFuel, 300}}}});
  struct Case {
    std::uint8_t variant;
    const char *fuel, *union_fee;
  };
  // A column the variant does not answer falls through to the master
  // record, which has no such item.
  for (const Case& c : {Case{0, "", "120"}, Case{3, "300", ""}, Case{10, "", "120"}}) {
    SCOPED_TRACE(c.variant);
    reports::SetPayslipRunSettings(2, c.variant, false);
    EXPECT_EQ(Text(0, "_SrazPHM"), c.fuel);
    EXPECT_EQ(Text(0, "_SrazRoh"), c.union_fee);
  }
}

TEST_F(PayslipItems, UnknownKeysAreTheMasterRecordsItems) {
  View({{.master = {{"Y1a", 0, "1234"}}}});
  EXPECT_EQ(Text(0, "Y1a"), "1234");
  EXPECT_EQ(Text(0, "_NeniTakovyKlic"), "");
}

// A key the columns do not hold now, whether near one (a prefix, another
// case, a trailing space) or a column of another variant or setting, is
// the inherited view's answer, exactly; in its own variant it is a column.
TEST_F(PayslipItems, KeysNearAColumnAndOtherVariantsColumnsAreTheInheritedViews) {
  View({{.sheet = {{2, kFuel, 300}, {2, kUnion, 120}}, .master = {{"Y1a", 0, "1234"}, {"Y1b", 0, "7"}}}});
  const auto inherited = [&](const char* key) {
    double value = -1;
    std::string text = "?";
    const bool known = view->tableview::TExtTableIndexFilter::GetRowItemByKey(0, key, -1, value, text);
    return std::tuple{known, value, text};
  };
  const auto answered = [&](const char* key) {
    double value = -1;
    std::string text = "?";
    const bool known = view->GetRowItemByKey(0, key, -1, value, text);
    return std::tuple{known, value, text};
  };
  // Variant 0, P922 unset.
  for (const char* key : {"_Dov", "_DovZustatekDe", "_dovzustatekden", "_HrubaMzda ", "_SrazPHM", "_SrazTelef",
                          "_NahrPoplLekar", "JmenoTituly", "Y1b", "Y1a"})
    EXPECT_EQ(answered(key), inherited(key)) << key;
  EXPECT_EQ(Text(0, "_SrazRoh"), "120");
  reports::SetPayslipRunSettings(2, 3, false);
  EXPECT_EQ(Text(0, "_SrazPHM"), "300");
  EXPECT_EQ(answered("_SrazRoh"), inherited("_SrazRoh"));
}

namespace {

// Every column a prepared payslip job declares (the address columns in
// mode 51), the CSV export's own, keys near a column and unknown keys.
std::vector<std::string> KeysOfJob(const printtemplates::TExtKovraSes& job) {
  std::vector<std::string> keys;
  for (int c = 0; c < job.ColumnCount(); ++c) keys.push_back(job.ColumnSource(c));
  for (const char* key : {"_ZakMzdE", "_ALLOdmeny", "_?AllPripl", "_NahAll", "_NSD", "_ZSD", "_ONCelkem", "_OdFirm",
                          "_DovCel", "_ExDZH", "_OdHodC", "_NHodC", "_BNHodC", "_HPNV", "Y1a", "Y1e",
                          "_dovzustatekden", "_HrubaMzda ", "_NeniTakovyKlic", ""})
    keys.emplace_back(key);
  keys.push_back("_DovZustatekDen" + std::string(60, 'x'));
  return keys;
}

// For every column the payslip job declares in each variant (the address
// columns, the CSV export's own, keys near a column and unknown keys
// besides), over the view's rows and one past them, the row read at once
// gives each cell exactly what its key gives alone; and the job's captions
// of each record, read and formatted as a run lays them out, are its cells
// read one by one and formatted by their kinds.
void ExpectRowsReadAsTheirKeys(reports::VlFTTableIndexFilter& view, const std::string& output, int rows) {
  for (const int mode : {2, 51}) {
    for (const std::uint8_t variant : {0, 1, 2, 3, 4, 10}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", variant " << int{variant});
      reports::SetPayslipRunSettings(static_cast<std::uint8_t>(mode), variant, false);
      auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPayslipLayout, view);
      job->SetOutputFile(output);
      reports::PreparePayslipJob(*job, "");
      const std::vector<std::string> keys = KeysOfJob(*job);
      std::vector<tableview::TRowItem> items;
      for (const std::string& key : keys) items.push_back(view.ResolveRowItem(key));
      // The keys no column of the view works out, read on their own: a row
      // of the master record's items alone (a record's key) is read apart.
      std::vector<tableview::TRowItem> master_items;
      std::vector<std::size_t> master_at;
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].own == nullptr) {
          master_items.push_back(items[i]);
          master_at.push_back(i);
        }
      ASSERT_FALSE(master_items.empty());
      for (int row = 0; row <= rows; ++row) {
        std::vector<std::string> texts(items.size(), "?");
        view.ReadRowItems(row, -1, items, texts);
        std::vector<std::string> master_texts(master_items.size(), "?");
        view.ReadRowItems(row, -1, master_items, master_texts);
        for (std::size_t i = 0; i < keys.size(); ++i) {
          double value = 0;
          std::string alone = "?";
          (void)view.GetRowItemByKey(row, keys[i], -1, value, alone);
          EXPECT_EQ(texts[i], alone) << "row " << row << ", " << keys[i];
        }
        for (std::size_t m = 0; m < master_items.size(); ++m)
          EXPECT_EQ(master_texts[m], texts[master_at[m]]) << "row " << row << ", " << keys[master_at[m]];
      }
      reportengine::TSestava& report = job->Report();
      const int columns = job->ColumnCount();
      (void)job->StepRecord(reportengine::TStepDir::sdFirst);
      for (int row = 0; row < rows; ++row) {
        ASSERT_EQ(job->CurrentRecord(), row);
        job->FillReportRow(report);
        ASSERT_EQ(report.field_captions.size(), static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
          std::string cell;
          job->GetColumnValue(row, c, cell, view.AktIndexOL);
          EXPECT_EQ(report.field_captions[static_cast<std::size_t>(c)],
                    Formatted(cell, job->ColumnKind(c)))
              << "row " << row << ", " << job->ColumnSource(c);
        }
        (void)job->StepRecord(reportengine::TStepDir::sdNext);
      }
      // Each record's key, the stored payslips' own and a key that differs by
      // employee, logged as the run steps: what the key's item reads alone.
      for (const char* key_item : {"Y1e", "Y1a"}) {
        auto keyed = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPayslipLayout, view);
        keyed->SetOutputFile(output);
        reports::PreparePayslipJob(*keyed, "");
        keyed->KeyItemName = key_item;
        (void)keyed->StepRecord(reportengine::TStepDir::sdFirst);
        for (int row = 0; row < rows; ++row) {
          keyed->FillReportRow(keyed->Report());
          (void)keyed->StepRecord(reportengine::TStepDir::sdNext);
        }
        for (int row = 0; row < rows; ++row) {
          double value = 0;
          std::string alone = "?";
          (void)view.GetRowItemByKey(row, key_item, -1, value, alone);
          EXPECT_EQ(keyed->RecordKey(row), alone) << "row " << row << ", " << key_item;
        }
      }
    }
  }
}

}  // namespace

// A report resolves its columns once and reads each row through them, over
// employees whose holiday, levies and deductions differ.
// The personal number and the ID are the record's items 2 and 4 as its
// read by number gives them, trimmed: of one employee after another, and
// again once the definitions were loaded anew.
TEST_F(PayslipItems, TheNumberAndTheIdAreTheItemsByNumberOfEachEmployee) {
  // The IDs are the view's own (from 41), item 2 as set or none: a
  // negative number, and one that with its sign does not fit the places.
  View({{.master = {{"", 2, "1001"}}},
        {.master = {{"", 2, "7"}}},
        {},
        {.master = {{"", 2, "-123"}}},
        {.master = {{"", 2, "-2147483648"}}}});
  const auto by_number = [&](int row) {
    master::Type_Kmen_obj& e = *view->EOLKmen->RecordAt(row, -1);
    return "OsCis_" + e.ItemTextByCode(2, 0) + " [" + e.ItemTextByCode(4, 0) + "]";
  };
  for (const char* when : {"first", "definitions loaded anew"}) {
    for (const int row : {0, 1, 2, 0, 3, 4, 2}) EXPECT_EQ(Text(row, "_OsCisId"), by_number(row)) << when << " " << row;
    records::FreeDfdFiles();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  }
  EXPECT_EQ(Text(0, "_OsCisId"), "OsCis_1001 [41]");
  EXPECT_EQ(Text(1, "_OsCisId"), "OsCis_7 [42]");
  EXPECT_EQ(Text(2, "_OsCisId"), "OsCis_0 [43]");
  EXPECT_EQ(Text(3, "_OsCisId"), "OsCis_-123 [44]");
  EXPECT_EQ(Text(4, "_OsCisId"), "OsCis_********** [45]");
}

TEST_F(PayslipItems, ResolvedColumnsReadWhatTheirKeysRead) {
  reportengine::EnsureGuiApplication();
  View({{.sheet = {{1, kMonthlyWage, 20000}, {2, kSocial, 1420}, {2, kFuel, 300}, {2, kUnion, 120}},
         .master = {{"Y1a", 0, "1001"}, {"Y5a", 0, "4000"}, {"", 1627, "9800"}, {"Y3j", 0, "1"}}},
        {.sheet = {{1, kMonthlyWage, 31000}, {1, kNotGross77, 500}, {2, kHealth, 900}, {2, kTax, 2100}},
         .master = {{"Y1a", 0, "1002"}, {"Y5a", 0, "3750"}, {"", 1627, "12000"}, {"", 19, "2"}}},
        {.master = {{"Y1a", 0, "1003"}}}});
  ExpectRowsReadAsTheirKeys(*view, period.data_dir() + "vyplatni.pts", 3);
}

// A job reads its rows one after another into the same cells, a row again
// at times (a page begun anew) and rows past the view: each row's cells are
// what its keys give alone, however many rows were read before it and
// whatever they held (a flagged employee, holiday, levies, deductions, the
// one row's figures the other's sheet lacks), and a key no column holds
// reads the master record's item or nothing.
TEST_F(PayslipItems, RowsReadOneAfterAnotherKeepNothingOfTheRowsBefore) {
  reportengine::EnsureGuiApplication();
  View({{.sheet = {{1, kMonthlyWage, 20000}, {2, kSocial, 1420}, {2, kFuel, 300}, {2, kUnion, 120}, {0, 9, 800}},
         .master = {{"Y1a", 0, "1001"}, {"Y5a", 0, "4000"}, {"", 1627, "9800"}, {"Y3j", 0, "1"}}},
        {.sheet = {{1, kMonthlyWage, 31000}, {1, kNotGross77, 500}, {2, kHealth, 900}, {2, kTax, 2100}},
         .master = {{"Y1a", 0, "1002"}, {"Y5a", 0, "3750"}, {"", 1627, "12000"}, {"", 19, "2"}}},
        {.master = {{"Y1a", 0, "1003"}}}});
  for (const std::uint8_t variant : {0, 3}) {
    SCOPED_TRACE(testing::Message() << "variant " << int{variant});
    reports::SetPayslipRunSettings(2, variant, false);
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPayslipLayout, *view);
    job->SetOutputFile(period.data_dir() + "vyplatni.pts");
    reports::PreparePayslipJob(*job, "");
    const std::vector<std::string> keys = KeysOfJob(*job);
    std::vector<std::vector<std::string>> alone(4, std::vector<std::string>(keys.size()));
    for (int row = 0; row < 4; ++row)
      for (std::size_t i = 0; i < keys.size(); ++i) {
        double value = 0;
        (void)view->GetRowItemByKey(row, keys[i], -1, value, alone[static_cast<std::size_t>(row)][i]);
      }
    // Nothing was to be told apart if the rows read alike.
    ASSERT_NE(alone[0], alone[1]);
    ASSERT_NE(alone[1], alone[2]);
    std::vector<tableview::TRowItem> items;
    for (const std::string& key : keys) items.push_back(view->ResolveRowItem(key));
    const auto at = [&](const char* key) {
      return static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
    };
    EXPECT_NE(alone[2][at("Y1a")].find("1003"), std::string::npos);
    EXPECT_EQ(alone[2][at("_NeniTakovyKlic")], "");
    EXPECT_EQ(alone[3][at("_HrubaMzda")], "");
    std::vector<std::string> texts(items.size(), "?");
    for (const int row : {0, 1, 1, 2, 0, 3, 2, 1}) {
      view->ReadRowItems(row, -1, items, texts);
      for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(texts[i], alone[static_cast<std::size_t>(row)][i]) << "row " << row << ", " << keys[i];
    }
  }
}

// The same over the hours and days of the sheets: the hours of earlier
// months, which the year's columns sum, and day entries whose working-day
// and calendar-day halves differ, read by columns of both kinds. A row
// keeps the figures of its month as it reads them; none of another month
// or of the other half may stand in for them.
TEST_F(PayslipItems, ResolvedColumnsReadTheHoursAndDaysTheirKeysRead) {
  reportengine::EnsureGuiApplication();
  // Hour items 9 (holiday) and 15 (absence); day items 9 (holiday, and the
  // calendar days of holiday in the high half), 26 (the calendar-day mark
  // of a casual worker) and 28 (the days worked).
  constexpr int kHolidayHours = 9, kAbsenceHours = 15, kHolidayDays = 9, kCasualMark = 26, kDaysWorked = 28;
  const auto days = [](std::int32_t working, std::int32_t calendar) { return (calendar << 16) | working; };
  View({{.sheet = {{0, kHolidayHours, 800, 1}, {0, kHolidayHours, 1600, 2}, {0, kHolidayHours, 2400},
                   {0, kAbsenceHours, 400}, {3, kHolidayDays, days(30, 40)}, {3, kCasualMark, days(0, 1)},
                   {3, kDaysWorked, days(18, 25)}, {1, kMonthlyWage, 20000}},
         .master = {{"Y1a", 0, "1001"}, {"Y5a", 0, "4000"}, {"", 1627, "9800"}}},
        {.sheet = {{0, kHolidayHours, 400}, {3, kHolidayDays, days(10, 0)}, {3, kCasualMark, days(1, 0)},
                   {3, kDaysWorked, days(0, 20)}},
         .master = {{"Y1a", 0, "1002"}, {"Y5a", 0, "3750"}}}});
  ExpectRowsReadAsTheirKeys(*view, period.data_dir() + "vyplatni.pts", 2);
}

TEST(PayslipVariant, DecidedByTheParametersWithTheListedCompanyFirst) {
  struct Case {
    std::uint8_t p124, p018, p125;
    const char* company;
    std::uint8_t variant;
  };
  params::SetClientIdList(params::ClientIdSet::E, {"12345678"});
  const Case cases[] = {
      {11, 0, 0, "1", 4},  {12, 0, 0, "1", 6},  {21, 0, 0, "1", 3},  {81, 0, 0, "1", 7},   {85, 0, 0, "1", 8},
      {89, 0, 0, "1", 2},  {0, 27, 0, "1", 1},  {89, 27, 32, "1", 2}, {0, 0, 32, "1", 9},  {0, 0, 0, "1", 0},
      {21, 27, 32, "12345678", 10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reports::DecidePayslipVariant(c.p124, c.p018, c.p125, c.company), c.variant)
        << int(c.p124) << "/" << int(c.p018) << "/" << int(c.p125);
  params::SetClientIdList(params::ClientIdSet::E, {});
  // Empty lists name no company.
  EXPECT_FALSE(reports::IsPayslipVariant10Company(""));
}

TEST_F(PayslipItems, StoringWidensThePageRangeToEveryEmployee) {
  reportengine::EnsureGuiApplication();
  std::vector<PayslipPerson> people;
  for (const char* number : {"101", "102", "103"})
    people.push_back({.sheet = {{1, kMonthlyWage, 20000}}, .master = {{"", 2, number}, {"Y1a", 0, number}}});
  View(people);
  struct Set : printtemplates::IReportMemberSet {
    std::vector<std::string> members;
    void SetHeaderEntry(const std::string&, const std::string&) override {}
    std::string PackStream(const std::string& bytes) override { return bytes; }
    void AddMember(std::string bytes) override { members.push_back(std::move(bytes)); }
    void SetCompressed(bool) override {}
  };
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPayslipLayout, *view);
  job->SetOutputFile(period.data_dir() + "vyplatni.pts");
  reports::PreparePayslipJob(*job, "");
  // A range that ends before the last employee's page (as the engine's
  // default of 9999 pages does for a larger company).
  job->Report().EndPage = 2;
  std::unique_ptr<printtemplates::IReportMemberSet> set = std::make_unique<Set>();
  auto* members = static_cast<Set*>(set.get());
  ASSERT_TRUE(reports::StorePayslips(*job, set, 0));
  EXPECT_EQ(members->members.size(), 3u);
}

TEST_F(PayslipItems, HourColumnsAndThePaidHolidayOfTheMonth) {
  auto hour = [](const char* key, std::int32_t hundredths) {
    const int n = payrolldata::HourItemIndex(key);
    EXPECT_GT(n, 0) << key;
    return SheetValue{0, n, hundredths};
  };
  View({{.sheet = {hour("h_HodCelkem", 16800), hour("h_HodUkol", 4000), hour("h_HodPlacNahrPN", 1250),
                   hour("h_Prostoje", 400), hour("h_SvatekPlac", 800)}},
        {.sheet = {hour("h_HodCelkem", 16800)}}});
  EXPECT_EQ(Text(0, "_CasHod"), "128.00");
  EXPECT_EQ(Text(0, "_UkolHod"), "40.00");
  EXPECT_EQ(Text(0, "_OdHodC"), "168.00");
  EXPECT_EQ(Text(0, "_HodNahrNP"), "12.50 /");
  EXPECT_EQ(Text(1, "_HodNahrNP"), "");
  // The paid public holiday counts among the paid obstacles only when the
  // month's "PNS" parameter says the holiday is paid on top of the wage.
  EXPECT_EQ(Text(0, "_NahrPrekazkyHod"), "4.00");
  ASSERT_TRUE(params_->SetItemByKey("PNS03", "1"));
  EXPECT_EQ(Text(0, "_NahrPrekazkyHod"), "12.00");
  ASSERT_TRUE(params_->SetItemByKey("PNS03", "0"));
  ASSERT_TRUE(params_->SetItemByKey("PNS04", "1"));
  EXPECT_EQ(Text(0, "_NahrPrekazkyHod"), "4.00");
}



// A run reads the company parameters as it resolves its columns: the
// next run sees a parameter changed after the last, and so does a column
// read alone, run or no run.
TEST_F(PayslipItems, EachRunReadsTheParametersAsItsColumnsAreResolved) {
  auto hour = [](const char* key, std::int32_t hundredths) {
    return SheetValue{0, payrolldata::HourItemIndex(key), hundredths};
  };
  View({{.sheet = {hour("h_Prostoje", 400), hour("h_SvatekPlac", 800)}}});
  const auto run = [&] {
    const std::vector<tableview::TRowItem> items{view->ResolveRowItem("_NahrPrekazkyHod"),
                                                 view->ResolveRowItem("_NHodC")};
    std::vector<std::string> texts(items.size());
    view->ReadRowItems(0, -1, items, texts);
    return texts;
  };
  EXPECT_EQ(run(), (std::vector<std::string>{"4.00", "4.00"}));
  ASSERT_TRUE(params_->SetItemByKey("PNS03", "1"));
  EXPECT_EQ(Text(0, "_NahrPrekazkyHod"), "12.00");
  EXPECT_EQ(run(), (std::vector<std::string>{"12.00", "12.00"}));
  ASSERT_TRUE(params_->SetItemByKey("PNS03", "0"));
  EXPECT_EQ(Text(0, "_NahrPrekazkyHod"), "4.00");
  EXPECT_EQ(run(), (std::vector<std::string>{"4.00", "4.00"}));
}

// Rows read one after another through the same columns keep nothing of the
// row before: an employee without a sheet of the month after one with
// figures, negative figures, two employees alike and then one who differs
// by a hundredth, earlier months only.
TEST_F(PayslipItems, ResolvedColumnsReadUnusualSheetsAsTheirKeys) {
  reportengine::EnsureGuiApplication();
  auto hour = [](const char* key, std::int32_t hundredths, int month = testsupport::payslips::kMonth) {
    return SheetValue{0, payrolldata::HourItemIndex(key), hundredths, month};
  };
  const std::vector<SheetValue> alike{hour("h_Absence", 250), hour("h_Dovolena", 800), hour("h_Dovolena", 400, 1),
                                      {1, kMonthlyWage, 18000}, {2, kSocial, 1170}};
  std::vector<SheetValue> by_a_hundredth = alike;
  by_a_hundredth[0].stored = 251;
  View({{.sheet = alike, .master = {{"Y1a", 0, "1001"}, {"Y5a", 0, "4000"}, {"", 1627, "9800"}}},
        {.master = {{"Y1a", 0, "1002"}}},
        {.sheet = {hour("h_Absence", -250), hour("h_HodCelkem", -800), {1, kMonthlyWage, -1500},
                   {2, kSocial, -100}, {2, kUnion, -40}},
         .master = {{"Y1a", 0, "1003"}, {"Y5a", 0, "4000"}}},
        {.sheet = alike, .master = {{"Y1a", 0, "1004"}, {"Y5a", 0, "4000"}, {"", 1627, "9800"}}},
        {.sheet = by_a_hundredth, .master = {{"Y1a", 0, "1005"}, {"Y5a", 0, "4000"}, {"", 1627, "9800"}}},
        {.sheet = {hour("h_Dovolena", 800, 1), hour("h_Dovolena", 1600, 2), {1, kMonthlyWage, 9000, 2}},
         .master = {{"Y1a", 0, "1006"}}}});
  ExpectRowsReadAsTheirKeys(*view, period.data_dir() + "vyplatni.pts", 6);
  EXPECT_EQ(Text(2, "_Absence"), "-2.50");
  EXPECT_EQ(Text(3, "_Absence"), "2.50");
  EXPECT_EQ(Text(4, "_Absence"), "2.51");
  EXPECT_EQ(Text(1, "_Absence"), "0.00");
  EXPECT_EQ(Text(5, "_DovCerpaniRokHod"), "24");
  EXPECT_EQ(Text(0, "_DovCerpaniRokHod"), "12");
}

// The employer's levies the payslip shows are the levy rules' own over the
// month's sheet: the row's figures answer the rules as the wage list does,
// an amount by its alias, a code by its calendar-day name, a concurrent
// employment's health levy from its own bases.
TEST_F(PayslipItems, TheEmployersLeviesAreTheLevyRulesOverTheSheet) {
  using testsupport::payslips::kMonth;
  const auto amount = [](const char* alias, std::int32_t v) {
    return SheetValue{1, payrolldata::WageItemNumberOfAlias(alias), v};
  };
  const auto code = [](const char* key, std::int32_t calendar) {
    return SheetValue{3, payrolldata::CalendarDayItemIndex(key), calendar << 16};
  };
  View({{.sheet = {amount("M_ZaklPojSoc", 3000000), amount("M_ZaklZPOrg", 3000000)}},
        {.sheet = {amount("M_ZaklPojSoc", 4125000), amount("M_ZdravPojOrg", 12000), amount("M_ZaklZPOrg", 4125000)}},
        {.sheet = {code("KD_Soubeh", 1), amount("M_ZaklPojSoc", 1000000), amount("M_ZaklZPSkutecny", 2000000),
                   amount("M_SrazZPzamnec", 90000), amount("M_PrijemSoubeh", 100)}},
        {}});
  core::TYPOBDOBI period{};
  period.ROK = 2026;
  period.MES = kMonth;
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    const auto read = payrolldata::WageListReaderOf(*view->EOLKmen->RecordAt(row, -1), kMonth);
    EXPECT_EQ(Text(row, "_OdvOrgSocPoj"), std::to_string(payrolldata::EmployerSocialInsuranceOfMonth(read, period)));
    EXPECT_EQ(Text(row, "_OdvOrgZdrPoj"), std::to_string(payrolldata::EmployerHealthInsuranceOfMonth(read, 2026)));
  }
  EXPECT_NE(Text(0, "_OdvOrgSocPoj"), "0");
  EXPECT_NE(Text(2, "_OdvOrgZdrPoj"), "0");
  EXPECT_EQ(Text(3, "_OdvOrgSocPoj"), "0");
}

TEST_F(PayslipItems, TheAnnualCloseRunSaysThereIsNoData) {
  // A caller's view in month 13: the year's sheets load, nobody has a
  // sheet of month 13, and the run ends with the job's own no-data message
  // instead of a range error.
  auto& v = View({PayslipPerson{.sheet = {{1, kMonthlyWage, 4200000, 12}}}});
  ASSERT_TRUE(params_->SetItemByKey("P016", "13"));
  EXPECT_NO_THROW(reports::RunPayslipReport(-1, &v, 0));
  EXPECT_TRUE(dialogs->saw("Pro sestavu nejsou data ... sestava nebude vytvořena !"));
  for (const auto& e : dialogs->entries()) EXPECT_EQ(e.message.text.find("mimo rozsah"), std::string::npos);
  EXPECT_EQ(v.RowCount(v.AktIndexOL), 0);
  reports::FreePayslipReport();
}

// A run learns whether its payslips show the 2020 column from the days left
// of 2020 alone; they must be the days the holiday figures count, what was
// taken of them off what was left and never below nothing.
TEST_F(PayslipItems, TheDaysLeftOf2020AreTheHolidayFiguresOwnAndNeverBelowZero) {
  struct Case {
    const char* left;
    const char* taken;
    double days;
  };
  const Case cases[] = {{"3", "1", 2}, {"5", "0", 5}, {"2", "2", 0}, {"1", "3", 0}, {"0", "0", 0}};
  std::vector<PayslipPerson> people;
  for (const Case& c : cases)
    people.push_back({.master = {{"Y5a", 0, "4000"}, {"", 1627, "9800"}, {"Y51w", 0, c.left}, {"Y51v", 0, c.taken}}});
  reports::VlFTTableIndexFilter& view = View(people);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::string(cases[i].left) + " left, " + cases[i].taken + " taken");
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(static_cast<int>(i), -1);
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(reports::PayslipRemaining2020Days(*e), cases[i].days);
    EXPECT_DOUBLE_EQ(reports::PayslipHolidayOf(*e).remaining_2020_days, cases[i].days);
  }
}

// The numbers the columns' keys have are kept for the program, the figures
// they read for each view: two views alive at once, of other employees and
// of other months, each read by its own resolved columns in turn, give
// each its own sheet's figures of its own month (the month's amounts, a
// sum over a run of them, the month's hours and those of the year to it).
TEST_F(PayslipItems, ViewsReadInTurnGiveEachItsOwnEmployeesAndMonth) {
  const int holiday_hours = payrolldata::HourItemIndex("h_Dovolena");
  ASSERT_GT(holiday_hours, 0);
  View({{.sheet = {{1, kMonthlyWage, 20000}, {1, 70, 7}, {1, kMonthlyWage, 18000, 2}, {1, 64, 5, 2},
                   {0, holiday_hours, 800, 1}, {0, holiday_hours, 1600, 2}, {0, holiday_hours, 2400}}}});
  std::unique_ptr<reports::VlFTTableIndexFilter> march = std::move(view);
  View({{.sheet = {{1, kMonthlyWage, 20000}, {1, 70, 7}, {1, kMonthlyWage, 18000, 2}, {1, 64, 5, 2},
                   {0, holiday_hours, 800, 1}, {0, holiday_hours, 1600, 2}, {0, holiday_hours, 2400}}}});
  std::unique_ptr<reports::VlFTTableIndexFilter> february = std::move(view);
  february->Month = 2;
  View({{.sheet = {{1, kMonthlyWage, 31000}, {1, 63, 3}, {0, holiday_hours, 500}}}});
  struct Case {
    reports::VlFTTableIndexFilter* of;
    const char *gross, *wage, *month_hours, *year_hours;
  };
  const Case cases[] = {{march.get(), "20007", "20000", "24", "48"},
                        {february.get(), "18005", "18000", "16", "24"},
                        {view.get(), "31003", "31000", "5", "5"}};
  const std::vector<std::string> keys{"_HrubaMzda", "_CasMz", "_DovCerpaniMesHod", "_DovCerpaniRokHod"};
  std::vector<std::vector<tableview::TRowItem>> items(std::size(cases));
  for (std::size_t v = 0; v < std::size(cases); ++v)
    for (const std::string& key : keys) items[v].push_back(cases[v].of->ResolveRowItem(key));
  std::vector<std::string> texts(keys.size());
  for (const std::size_t v : {0, 1, 2, 0, 2, 1, 1, 0}) {
    const Case& c = cases[v];
    SCOPED_TRACE(testing::Message() << "view " << v);
    c.of->ReadRowItems(0, -1, items[v], texts);
    EXPECT_EQ(texts, (std::vector<std::string>{c.gross, c.wage, c.month_hours, c.year_hours}));
  }
}

// A job's column of a formatting kind is written by the view as the kind
// shows its cell: whole crowns grouped or blank at zero where they are
// computed, any other text as the job would format it. Over columns of
// every kind (whole crowns, a flagged employee's zeroed deduction, hours,
// a text, a column another variant holds, a master item) and employees
// read one after another and again, each caption is the employee's own
// cell read alone and formatted by its kind: a figure of the employee
// before never shows through, grouped or not.
TEST_F(PayslipItems, ColumnsOfEveryKindShowTheirCellsAsTheJobWould) {
  reportengine::EnsureGuiApplication();
  constexpr int kAdvance = 20, kAbsenceHours = 15;
  View({{.sheet = {{1, kMonthlyWage, 1234567}, {2, kAdvance, 1500}, {0, kAbsenceHours, 123450}},
         .master = {{"Y1a", 0, "1001"}}},
        {.sheet = {{1, kMonthlyWage, -1500}, {2, kAdvance, 999}, {0, kAbsenceHours, 50}},
         .master = {{"Y1a", 0, "12345"}, {"Y3j", 0, "1"}}},
        {},
        {.sheet = {{1, kMonthlyWage, 999}, {2, kAdvance, 1000}}, .master = {{"Y1a", 0, "7"}}}});
  reports::SetPayslipRunSettings(2, 0, false);
  const std::vector<std::string> sources{"_HrubaMzda", "_Zaloha", "_Absence", "_PopPrSFoB", "_SrazPHM", "Y1a"};
  const std::vector<int> kinds{0, 1, 3, 4, 7, 9};
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPayslipLayout, *view);
  job->SetOutputFile(period.data_dir() + "vyplatni.pts");
  for (const std::string& source : sources)
    for (const int kind : kinds) job->AddNamedColumn(source + "#" + std::to_string(kind), source, kind);
  job->BuildLayout();
  const auto caption = [&](const std::string& source, int kind) {
    const auto s = static_cast<std::size_t>(std::find(sources.begin(), sources.end(), source) - sources.begin());
    const auto k = static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
    return job->Report().field_captions.at(s * kinds.size() + k);
  };
  const int columns = job->ColumnCount();
  ASSERT_EQ(columns, static_cast<int>(sources.size() * kinds.size()));
  (void)job->StepRecord(reportengine::TStepDir::sdFirst);
  for (const int row : {0, 1, 2, 3}) {
    ASSERT_EQ(job->CurrentRecord(), row);
    job->FillReportRow(job->Report());
    for (int c = 0; c < columns; ++c) {
      std::string cell;
      job->GetColumnValue(row, c, cell, view->AktIndexOL);
      EXPECT_EQ(job->Report().field_captions[static_cast<std::size_t>(c)],
                Formatted(cell, job->ColumnKind(c)))
          << "row " << row << ", " << job->ColumnName(c);
    }
    switch (row) {
      case 0:
        EXPECT_EQ(caption("_HrubaMzda", 7), "1 234 567");
        EXPECT_EQ(caption("_HrubaMzda", 4), "1234567");
        EXPECT_EQ(caption("_Absence", 3), "1 234.50");
        EXPECT_EQ(caption("Y1a", 3), "1 001");
        break;
      case 1:
        EXPECT_EQ(caption("_HrubaMzda", 3), "-1 500");
        EXPECT_EQ(caption("_Zaloha", 3), "0");
        EXPECT_EQ(caption("_Zaloha", 7), "");
        break;
      case 2:
        EXPECT_EQ(caption("_HrubaMzda", 0), "0");
        EXPECT_EQ(caption("_HrubaMzda", 3), "0");
        EXPECT_EQ(caption("_HrubaMzda", 7), "");
        EXPECT_EQ(caption("_Absence", 4), "");
        break;
      default:
        EXPECT_EQ(caption("_HrubaMzda", 7), "999");
        EXPECT_EQ(caption("_Zaloha", 7), "1 000");
        EXPECT_EQ(caption("Y1a", 7), "7");
        break;
    }
    (void)job->StepRecord(reportengine::TStepDir::sdNext);
  }
}

// The client variant is the run's: the view reads it as a job resolves its
// columns, and a later run over the same view in another variant shows
// that variant's columns, not those of the run before.
TEST_F(PayslipItems, EachRunShowsTheColumnsOfItsOwnVariant) {
  reportengine::EnsureGuiApplication();
  View({{.sheet = {{2, kFuel, 300}, {2, kUnion, 120}, {1, kMonthlyWage, 20000}}}});
  for (const std::uint8_t variant : {3, 0, 3, 1}) {
    SCOPED_TRACE(testing::Message() << "variant " << int{variant});
    reports::SetPayslipRunSettings(2, variant, false);
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPayslipLayout, *view);
    job->SetOutputFile(period.data_dir() + "vyplatni.pts");
    for (const char* key : {"_SrazPHM", "_SrazRoh", "_Odstupne", "_NahrSluzVyloh"}) job->AddColumn(key, 7);
    job->BuildLayout();
    (void)job->StepRecord(reportengine::TStepDir::sdFirst);
    job->FillReportRow(job->Report());
    const std::vector<std::string>& captions = job->Report().field_captions;
    for (int c = 0; c < job->ColumnCount(); ++c) {
      std::string cell;
      job->GetColumnValue(0, c, cell, view->AktIndexOL);
      EXPECT_EQ(captions[static_cast<std::size_t>(c)], Formatted(cell, 7))
          << job->ColumnSource(c);
    }
    EXPECT_EQ(captions[0], variant == 3 ? "300" : "");
    EXPECT_EQ(captions[1], variant == 3 ? "" : "120");
  }
}

// The year's hours sum each earlier month's items as that month's list of
// the employee holds them: employees read one after another and again,
// with the item in every month, in some months only, in earlier months only
// and in none, each give their own months' hours and none of the employee
// read before them.
TEST_F(PayslipItems, TheYearsHoursAreEachEmployeesOwnMonthByMonth) {
  auto holiday = [](std::int32_t hundredths, int month) {
    return SheetValue{0, payrolldata::HourItemIndex("h_Dovolena"), hundredths, month};
  };
  auto absence = [](std::int32_t hundredths, int month) {
    return SheetValue{0, payrolldata::HourItemIndex("h_Absence"), hundredths, month};
  };
  View({{.sheet = {holiday(800, 1), holiday(1600, 2), holiday(2400, 3)}},
        {.sheet = {holiday(400, 1), absence(900, 2), holiday(200, 3)}},
        {.sheet = {holiday(1000, 2), absence(300, 1)}},
        {.sheet = {absence(500, 1), absence(500, 2)}}});
  const std::vector<tableview::TRowItem> items{view->ResolveRowItem("_DovCerpaniRokHod"),
                                               view->ResolveRowItem("_DovCerpaniMesHod")};
  struct Case {
    int row;
    const char *year, *month;
  };
  const Case cases[] = {{0, "48", "24"}, {1, "6", "2"}, {2, "10", "0"}, {0, "48", "24"},
                        {3, "0", "0"},   {1, "6", "2"}, {2, "10", "0"}};
  std::vector<std::string> texts(items.size());
  for (const Case& c : cases) {
    view->ReadRowItems(c.row, -1, items, texts);
    EXPECT_EQ(texts, (std::vector<std::string>{c.year, c.month})) << "row " << c.row;
  }
}
