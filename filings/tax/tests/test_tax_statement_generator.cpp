// The statement generator: the month table and refunds from the payroll,
// the questions before it overwrites, a failed run that leaves every file
// as it was, and a whole run read back through the filing.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/protocol/ExtInfotext.h"
#include "filings/tax/TaxStatementGenerator.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::tax {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so a deleted file also fails a comparison
// with its old text. Binary mode keeps the comparison byte for byte.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two employees over the year: 1000 tax and 200 bonus a month each, the
// second one without a sheet (and so not counted) from month 7.
TTaxStatementInput FixtureYear(int processed_month, bool state_out) {
  // The input carries company parameters, sheets and no adjustments. The months to 6 total 2000
  // tax and 400 bonus each, the months from 7 on 1000 and 200, so a full year's tax is 6 x 2000 +
  // 6 x 1000 = 18000. Changing a figure here moves the sums expected in several tests.
  TTaxStatementInput in;
  in.company.processed_month = processed_month;
  in.company.state_out = state_out;
  in.company.P012 = "Kovárna Dvořák s.r.o.";
  in.company.P401 = "2000";
  in.company.P403 = "P";
  in.company.P604 = "12345678";
  in.company.P608 = "Kovárna Dvořák s.r.o.";
  in.company.P610 = "110 00";
  in.company.P701 = "P";
  for (int e = 0; e < 2; ++e) {
    TTaxStatementEmployee emp;
    for (int m = 1; m <= 12; ++m) {
      // Sheets are indexed from 0, so month m lies at m - 1.
      auto& s = emp.months[static_cast<std::size_t>(m - 1)];
      s.has_sheet = e == 0 || m < 7;
      s.tax_after_rebates = s.has_sheet ? 1000 : 0;
      s.bonus = s.has_sheet ? 200 : 0;
      s.taxable_income = s.has_sheet ? 30000 : 0;
    }
    in.employees.push_back(emp);
  }
  return in;
}

class TaxStatementGenerator : public ::testing::Test {
 protected:
  // The paths are set in the body, once dir_ exists. dir_ is also declared first, so it is
  // destroyed last, after the dialog host and the paths into it.
  TaxStatementGenerator() : host_(std::make_unique<platform::RecordingDialogHost>()) {
    paths_ = TTaxStatementPaths::InFolder(dir_.path());
  }
  // The cast is unchecked: it holds only while the installed host is the RecordingDialogHost that
  // host_ was built with. A test that installs another kind of host must not call this.
  platform::RecordingDialogHost& host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }

  samples::TempDir dir_;
  platform::ScopedDialogHost host_;
  TTaxStatementPaths paths_;
};

TEST_F(TaxStatementGenerator, MarchInStateInAsksAboutDecemberAndBuildsThreeMonths) {
  const TTaxStatementInput in = FixtureYear(3, false);
  // Answers are queued before the call that asks, since the call runs to its end without a user.
  // The first run is declined and must leave no statement behind; the second, with the same input,
  // is accepted.
  host().queue_answer(platform::Answer::No);
  EXPECT_FALSE(CreateTaxStatementFiles(in, paths_));
  EXPECT_TRUE(host().saw("Teď jste ale nastaveni v měsíci: 3 IN"));
  EXPECT_FALSE(fs::exists(paths_.new_statement));

  host().queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(CreateTaxStatementFiles(in, paths_));
  TDanPrijVyuct_obj s(paths_.new_statement, paths_.edited_statement);
  ASSERT_EQ(s.Load(), kTaxRead);
  // The end of the statement's period follows the processed month, here 3, and not the end of the
  // year. FixtureYear sets no year, so the 2026 in both dates comes from outside it.
  EXPECT_EQ(s.Date(vd6::zdobd_do), (core::TYPDATUM{31, 3, 2026}));
  EXPECT_EQ(s.Date(vd6::zdobd_od), (core::TYPDATUM{1, 1, 2026}));
  for (int m = 1; m <= 3; ++m) {
    // Column 1 is the tax of both employees, 2 x 1000, and column 5 their bonus, 2 x 200.
    EXPECT_EQ(s.MonthValue(m, 1), 2000) << m;
    EXPECT_EQ(s.MonthValue(m, 5), 400) << m;
    EXPECT_EQ(s.Employees(m), 2) << m;
  }
  // The input has sheets for these months too, so the zeros show that the processed month cuts the
  // table off, not that there was nothing to add.
  for (int m = 4; m <= 12; ++m)
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(s.MonthValue(m, k), 0) << m << "/" << k;
  EXPECT_EQ(s.ColumnSum(1), 6000);
  EXPECT_EQ(s.Text(vd6::k_rozl), "--");
  EXPECT_EQ(s.Text(vd6::vdadpz_typ), "B");
}

TEST_F(TaxStatementGenerator, RefundsFillThreeRowsWithTheFollowingMonth) {
  struct Case {
    const char* what;
    std::vector<int> months;  // months with a refund of 100 x month booked
    std::vector<int> stored;  // months of rows 1..3
    bool info;
  };
  for (const Case& c : {Case{"December is stored as month 13", {12}, {13, 0, 0}, false},
                        Case{"a fourth refund is told, not stored", {2, 5, 7, 12}, {3, 6, 8}, true}}) {
    SCOPED_TRACE(c.what);
    // Texts recorded for the previous case would otherwise count for this one in the check of the
    // message below.
    host().clear();
    TTaxStatementInput in = FixtureYear(12, true);
    // A refund is booked as a negative amount, in total 5 (index 4) of its month. With m = 12 this
    // is booked[11][4] = -1200.
    for (const int m : c.months) in.booked[static_cast<std::size_t>(m - 1)][4] = -100 * m;
    const auto months = AccumulateTaxStatementMonths(in);
    ASSERT_TRUE(months);
    const auto r = FillTaxStatementRecord(in, *months);
    ASSERT_TRUE(r);
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
      // Rows count from 1 and hold the month after the booking, so bookings in 2, 5 and 7 give 3,
      // 6 and 8. Zero marks an unused row.
      EXPECT_EQ(r->RefundRow(static_cast<int>(i + 1)).Month, c.stored[i]) << i;
      if (c.stored[i] != 0) {
        // The amount is found back from the stored month: row month 13 means December, 100 x (13 -
        // 1) = 1200.
        EXPECT_EQ(r->RefundRow(static_cast<int>(i + 1)).Refunded, 100 * (c.stored[i] - 1));
      }
    }
    // Both cases book 1200 in December, but only in the second are three rows already taken. The
    // message must therefore appear for the refund that found no row, and not for one that was
    // stored.
    EXPECT_EQ(host().saw("Měsíc: 13 , částka: 1200"), c.info) << host().texts();
  }
}

TEST_F(TaxStatementGenerator, WithoutRefundsInTheFirstQuarterTheYearsRefundsFallOnMarch) {
  TTaxStatementInput in = FixtureYear(12, true);
  in.booked[4][4] = -700;  // total 5 booked in May
  in.booked[5][5] = -50;   // total 6 booked in June
  const auto months = AccumulateTaxStatementMonths(in);
  ASSERT_TRUE(months);
  // Neither booking lies in months 1 to 3, so March is taken as the month that carries the year's
  // refunds.
  EXPECT_EQ(months->refund_month, 3);
  // T is indexed by column from 0, then by month from 1, so T[3][3] is column 4 of month 3. Mixing
  // up the two bases reads a neighbouring figure.
  EXPECT_EQ(months->T[3][3], 700);              // column 4 of March
  // March keeps its own bonus of 400 and takes on the 50 booked in June.
  EXPECT_EQ(months->T[4][3], 400 + 50);         // column 5 of March
  EXPECT_EQ(months->T[3][5], 0);
  // Column 11 keeps the refund in the month it was booked, unlike column 4: May gives 2000 - 700 -
  // 400 = 900.
  EXPECT_EQ(months->T[10][5], 2000 - 700 - 400);  // column 11 of May
  EXPECT_EQ(months->T[7][3], 700 + 450);        // column 8 = 4 + 5
}

TEST_F(TaxStatementGenerator, AFailedRunLeavesTheEditedAndTheNewFilesAsTheyWere) {
  // Annex files are indexed from 0, so index 2 is annex 3. Each file gets its own path as content,
  // which would also reveal a mix-up between files.
  for (const std::string& p : {paths_.new_statement, paths_.edited_statement, paths_.new_annex[2], paths_.edited_annex[2]})
    std::ofstream(p, std::ios::binary) << "old " << p;
  TTaxStatementInput in = FixtureYear(12, true);
  // The second employee's 1000 is added to INT_MAX in January, so the month's sum overflows and
  // the run has to fail.
  in.employees[0].months[0].tax_after_rebates = INT_MAX;  // January's tax leaves 32 bits
  // The statement's and annex 3's edits may go.
  for (int i = 0; i < 2; ++i) host().queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(CreateTaxStatementFiles(in, paths_));
  EXPECT_TRUE(host().saw("Nepodařilo se vytvořit vše správně"));
  // The user has agreed to lose the edits, yet a failed run must still keep them: agreement alone
  // deletes nothing.
  for (const std::string& p : {paths_.new_statement, paths_.edited_statement, paths_.new_annex[2], paths_.edited_annex[2]})
    EXPECT_EQ(ReadAll(p), "old " + p);

  // Declining the overwrite keeps the edits too, and is no failure.
  in = FixtureYear(12, true);
  // A single No is enough, as the run ends at the first declined question.
  host().queue_answer(platform::Answer::No);
  EXPECT_TRUE(CreateTaxStatementFiles(in, paths_));
  EXPECT_EQ(ReadAll(paths_.edited_statement), "old " + paths_.edited_statement);

  // The edited files survived both earlier runs, so the same two questions come again. Only now,
  // with a run that succeeds, do the edited files go.
  for (int i = 0; i < 2; ++i) host().queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(CreateTaxStatementFiles(in, paths_));
  EXPECT_FALSE(fs::exists(paths_.edited_statement));
  EXPECT_FALSE(fs::exists(paths_.edited_annex[2]));
  EXPECT_EQ(fs::file_size(paths_.new_statement), 4999u);
}

TEST_F(TaxStatementGenerator, OneAnnexAloneReplacesOnlyItsOwnFiles) {
  // The list is built anew on each call and covers the statement and annexes 2 and 3. Annexes 1
  // and 4 are left out because this test generates them.
  const auto bystander = [&] {
    return std::vector<std::string>{paths_.new_statement, paths_.edited_statement, paths_.new_annex[1],
                                    paths_.edited_annex[1], paths_.new_annex[2], paths_.edited_annex[2]};
  };
  for (const std::string& p : bystander()) std::ofstream(p, std::ios::binary) << "old " << p;
  std::ofstream(paths_.edited_annex[0], std::ios::binary) << "edited";
  const TTaxStatementInput in = FixtureYear(12, true);
  // No answer is queued although an edited annex 1 exists: this function replaces it without a
  // question, so its caller must have asked beforehand.
  ASSERT_TRUE(CreateTaxStatementAnnexFile(1, in, paths_)) << host().texts();
  EXPECT_TRUE(host().entries().empty()) << "the caller has asked";
  // Through its own command annex 1 asks first and shows its progress window.
  std::ofstream(paths_.edited_annex[0], std::ios::binary) << "edited";
  host().queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(CreateTaxStatementAnnex1(in, paths_)) << host().texts();
  EXPECT_TRUE(host().saw("Soubor s daty Přílohy č. 1 Daňového přiznání již existuje"));
  EXPECT_EQ(host().progress_captions(), std::vector<std::string>{"Vytvoření Přílohy č.1 Vyúčtování daně z příjmů"});
  EXPECT_EQ(host().open_progress_bars(), 0);
  host().clear();
  EXPECT_FALSE(fs::exists(paths_.edited_annex[0]));
  EXPECT_EQ(fs::file_size(paths_.new_annex[0]) % static_cast<std::uintmax_t>(kTaxAnnexFileRecordLength), 0u);
  // Zero bytes would also pass the whole-records check above, so the size is checked to be
  // positive too.
  EXPECT_GT(fs::file_size(paths_.new_annex[0]), 0u);
  // The input has no adjustments, and annex 4 still gets its file.
  ASSERT_TRUE(CreateTaxStatementAnnexFile(4, in, paths_));
  EXPECT_TRUE(fs::exists(paths_.new_annex[3]));
  for (const std::string& p : bystander()) EXPECT_EQ(ReadAll(p), "old " + p);

  // Annex 2 has its own run, and a failed build writes nothing.
  EXPECT_FALSE(CreateTaxStatementAnnexFile(2, in, paths_));
  EXPECT_EQ(ReadAll(paths_.new_annex[1]), "old " + paths_.new_annex[1]);
}

TEST_F(TaxStatementGenerator, Annex1CountsDecemberStaffByPlace) {
  struct Case {
    const char* what;
    // Zero stands for no place. An employee's own place comes first, then the default, then the
    // company row.
    std::int32_t place, default_place;
    core::TYPDATUM entry, end;
    std::vector<std::string> rows;  // naz_vykonu: poc_zam
  };
  const Case cases[] = {
      {"no place and no default: the company row", 0, 0, {}, {}, {"Kovárna Dvořák s.r.o.: 2"}},
      {"the default place", 0, 7, {}, {}, {"Dílna: 2"}},
      {"a place without its record", 9, 0, {}, {}, {"Místo výkonu nebo obec nezadané v 2.9.7.: 2"}},
      {"entered after the first of December", 0, 0, {2, 12, 2026}, {}, {"Kovárna Dvořák s.r.o.: 0"}},
      {"left on the first of December", 0, 0, {}, {1, 12, 2026}, {"Kovárna Dvořák s.r.o.: 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTaxStatementInput in = FixtureYear(12, true);
    // Place 7 is the only one with a record, so place 9 gets the row with the fixed text about a
    // missing entry.
    in.places = {TTaxStatementPlace{7, 500054, "Praha 1", 0, "", "Dílna"}};
    in.default_place = c.default_place;
    for (auto& e : in.employees) {
      e.place = c.place;
      e.entry = c.entry;
      // The end date is the first day no longer employed, so an end on 1 December already excludes
      // the employee. An empty entry or end date sets no limit, and the row stays with a count of
      // 0 when nobody is left.
      e.end = c.end;
      e.months[11].has_sheet = false;  // no December sheet: counted
    }
    const auto rows = BuildTaxStatementAnnex1Rows(in);
    ASSERT_TRUE(rows);
    std::vector<std::string> got;
    for (const auto& r : *rows) got.push_back(r.Text(annex1::naz_vykonu) + ": " + std::to_string(r.Int(annex1::poc_zam)));
    EXPECT_EQ(got, c.rows);
  }
}

TEST_F(TaxStatementGenerator, AWholeYearGeneratedAndFiledReadsBackItemByItem) {
  TTaxStatementInput in = FixtureYear(12, true);
  in.booked[1][4] = -300;  // refund of an overpayment booked in February
  in.settlement_day = 10;
  TTaxAdjustmentRecord correction;
  // The period is the month in which the correction was made, the month is the one it concerns.
  // With settlement day 10, each gives a date in the following month: 2 becomes 10 March and 4
  // becomes 10 May.
  correction.period = 4;  // corrected in April
  correction.month = 2;   // of the February settlement
  correction.amount = 120;
  correction.totals[0] = 120;
  // Two equal corrections check that the rows of one kind and month pair are merged: 120 + 120 =
  // 240 in a single row of annex 3.
  in.adjustments = {correction, correction};
  TTaxAdjustmentRecord bonus = correction;
  bonus.totals = {};
  // The total that is filled decides the annex: totals[0] leads to annex 3, totals[3] to annex 4,
  // where the 80 appears with its sign turned.
  bonus.totals[3] = 80;
  bonus.amount = 80;
  in.adjustments.push_back(bonus);
  // The first employee works at place 7, the second one left in November.
  in.places = {TTaxStatementPlace{7, 500054, "Praha 1", 1100, "Praha", "Dílna Praha"}};
  in.employees[0].place = 7;
  // Having no December sheet would not keep the second employee out of annex 1; the end date does.
  // That leaves one person, at place 7, and no company row.
  in.employees[1].end = core::TYPDATUM{30, 11, 2026};
  // The run is given no annex 2 employees, as that annex has its own run. Creating all four files
  // empty means LoadAll finds the whole set.
  for (const auto& p : paths_.new_annex) std::ofstream(p, std::ios::binary);
  ASSERT_TRUE(CreateTaxStatementFiles(in, paths_));

  TDanPrij_obj all(paths_);
  ASSERT_EQ(all.LoadAll(), 0);
  // The corrections in the adjustments list do not enter this sum.
  EXPECT_EQ(all.Statement().ColumnSum(1), 18000);  // 12 x 1000 + 6 x 1000
  EXPECT_EQ(all.Statement().Employees(7), 1);
  EXPECT_EQ(all.Statement().RefundRow(1), (TTaxRefundRow{core::TYPDATUM{}, 3, 300, 0}));
  EXPECT_EQ(all.Statement().Int(vd6::uhrnprepl), 300);
  ASSERT_EQ(all.Annex1().Count(), 1);
  EXPECT_EQ(all.Annex1().RecordAt(0)->Text(annex1::naz_vykonu), "Dílna Praha");
  EXPECT_EQ(all.Annex1().RecordAt(0)->Int(annex1::poc_zam), 1);
  ASSERT_EQ(all.Annex3().Count(), 1);
  const auto& row3 = *all.Annex3().RecordAt(0);
  EXPECT_EQ(row3.Int(annex3::kc_castka), 240);
  EXPECT_EQ(row3.Text(annex3::pr_opr), "Z");
  EXPECT_EQ(row3.Int(annex3::mesic_nespr), 2);
  EXPECT_EQ(row3.Int(annex3::mesic_opr), 4);
  EXPECT_EQ(row3.Date(annex3::d_puvsraz), (core::TYPDATUM{10, 3, 2026}));
  EXPECT_EQ(row3.Date(annex3::d_dodsraz), (core::TYPDATUM{10, 5, 2026}));
  ASSERT_EQ(all.Annex4().Count(), 1);
  EXPECT_EQ(all.Annex4().RecordAt(0)->Int(annex4::b_kc_castka), -80);
  EXPECT_EQ(all.Annex4().RecordAt(0)->Text(annex4::b_pr_opr), "M");

  const std::string doc = all.XmlBytes();
  EXPECT_NE(doc.find("kc_dpzii01=\"18000\""), std::string::npos) << doc;
  EXPECT_NE(doc.find("zdobd_do=\"31.12.2026\""), std::string::npos);
  EXPECT_NE(doc.find("<VetaG mesic_06=\"3\" uhrnprepl_c=\"300\"/>"), std::string::npos);
  const std::string xsd = testsupport::SourcePath("filings/schemas/mfcr/dpzvd6.xsd");
  // A missing schema counts as a failure, so the validation can't drop out unnoticed.
  if (!fs::exists(xsd)) FAIL() << "the published schema " << xsd << " is missing";
  EXPECT_EQ(xml::SchemaErrors(xsd, doc), "") << doc;
}

TEST_F(TaxStatementGenerator, Annex2ListsNonResidentsWithIncomeOutsideAConcurrentEmployment) {
  TTaxAnnex2Employee resident_abroad;
  resident_abroad.personal_number = "17";
  resident_abroad.state = "DE";
  resident_abroad.surname = "Müller";
  resident_abroad.first_name = "Hans";
  resident_abroad.town = "Berlin";
  resident_abroad.birth = core::TYPDATUM{2, 1, 1980};
  resident_abroad.tax_id = "DE123";
  resident_abroad.tax_id_kind = "-";
  resident_abroad.document_kind = 2;
  for (int m = 1; m <= 12; ++m) {
    auto& x = resident_abroad.months[static_cast<std::size_t>(m - 1)];
    // The twelve months are equal, so each yearly figure below is twelve times a monthly one.
    // Income includes the base increase: 12 x (20000 + 100) = 241200.
    x.taxable = x.gross = 20000;
    x.base_increase = 100;
    x.tax_from_wages = 3000;
    // The refund is negative and lowers the tax withheld: 12 x (3000 - 10) = 35880, while the
    // advances stay at 36000.
    x.refund = -10;
    x.fund_days = 21;
  }
  TTaxAnnex2Employee concurrent_only = resident_abroad;
  // The second employee differs only in this flag, set in every month, so the flag alone accounts
  // for the missing row.
  for (auto& x : concurrent_only.months) x.concurrent = 1;

  core::TExtInfotext protocol;
  const auto rows = BuildTaxStatementAnnex2Rows(12, {resident_abroad, concurrent_only}, &protocol);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  const auto& r = rows->front();
  EXPECT_EQ(r.Int(annex2::h_kc_prijmy), 12 * 20100);
  EXPECT_EQ(r.Int(annex2::h_kc_zalohy), 36000);
  EXPECT_EQ(r.Int(annex2::h_sraz_dan), 36000 - 120);
  EXPECT_EQ(r.Int(annex2::h_delka_vyk), 252);
  // The kind "-" is not a valid choice of its own: the number is filed as "D" and the row is still
  // made.
  EXPECT_EQ(r.Text(annex2::h_typ_dic), "D");
  EXPECT_EQ(r.Text(annex2::h_typ_pasu), "I");
  EXPECT_TRUE(protocol.HasOnlyWarnings());

  ASSERT_TRUE(CreateTaxStatementAnnex2(12, {resident_abroad}, paths_, nullptr));
  EXPECT_EQ(host().progress_captions(),
            std::vector<std::string>{"Vytvoření přílohy č. 2 vyúčtování daně z příjmů"});
  EXPECT_EQ(host().open_progress_bars(), 0);
  // The list is loaded from the file just written, so the surname also checks that an accented
  // letter survives storing and reading.
  TExtObjectListDanPrijPril2 list(paths_.new_annex[1], paths_.edited_annex[1]);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.RecordAt(0)->Text(annex2::h_prijmeni), "Müller");
}

}  // namespace
}  // namespace pel::filings::tax
