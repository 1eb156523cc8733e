// The plain payslip's rows as the job writes them: every payslip exactly
// the declared cells, sections on lines of their own, the net-pay and
// payout lines marked for the bold print, and a payslip too long for its
// grid named in the protocol without moving a cell of the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/protocol/ExtInfotext.h"
#include "core/recordlist/TPoleObj.h"
#include "core/text/S_STR.h"
#include "params/users/installation_switches.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/payslips/PlainPayslip.h"
#include "reports/payslips/tests/plain_payslip_fixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::payslips::PayslipPerson;
using testsupport::payslips::SheetValue;

struct Protocol : core::IProtocolViewer {
  Protocol(std::vector<std::string>* lines, std::string* caption) : lines_(lines), caption_(caption) {}
  int ShowProtocol(const core::TExtInfotext& protocol, const core::TProtocolWindowSettings& settings) override {
    for (const auto& l : protocol.Lines()) lines_->push_back(l.Text);
    *caption_ = settings.caption;
    return 1;
  }
  std::vector<std::string>* lines_;
  std::string* caption_;
};

SheetValue Wage(const char* key, int crowns) { return {1, payrolldata::WageListItemNumberOfKey(5008, key), crowns}; }

// 59 deductions do not fit the 14 lines of four pairs of the
// three-per-page payslip.
PayslipPerson TooLongPayslip() {
  PayslipPerson long_one{.surname = "Dlouhý", .first = "Karel", .master = {{"", 2, "501"}}};
  for (int kind : {3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16}) long_one.sheet.push_back({2, kind, 10});
  for (int kind = 30; kind <= 45; ++kind) long_one.sheet.push_back({2, kind, 10});
  for (int kind = 61; kind <= 90; ++kind) long_one.sheet.push_back({2, kind, 10});
  long_one.sheet.push_back(Wage("M_VyplacenaMzd ", 777));
  return long_one;
}
PayslipPerson ShortPayslip() {
  return {.surname = "Krátký",
          .first = "Jan",
          .sheet = {Wage("M_CistyPrijem", 100), {2, 31, 40}, Wage("M_VyplacenaMzd ", 60)}};
}

// How a job collects its rows: into its row table, or in the layout itself.
enum class Collection { kHeld, kInTheLayout };

class PlainPayslipRows : public testsupport::payslips::PlainPayslipPeriod {
 protected:
  // The rows of the people in a variant, as the run decides its settings.
  reports::VLTKovraSes& Collect(const std::vector<PayslipPerson>& people, int variant,
                                const std::function<void(reports::TPlainPayslipSettings&)>& adjust = {},
                                Collection how = Collection::kHeld) {
    reports::VLTTableIndexFilter& v = PlainView(people);
    reports::DecidePlainPayslipSettings(variant);
    if (adjust) adjust(reports::PlainPayslipSettings());
    job = std::make_unique<reports::VLTKovraSes>(reports::BuildPlainPayslipLayout, v);
    reports::DeclarePlainPayslipColumns(*job);
    job->BuildRowTable();
    protocol_scope.reset();
    protocol_scope = std::make_unique<core::ScopedProtocolViewer>(std::make_unique<Protocol>(&protocol, &caption));
    if (how == Collection::kInTheLayout) job->CollectRowsInTheLayout(-1);
    else job->CollectRows(-1);
    return *job;
  }
  int ColumnIndex(const std::string& name) {
    for (int c = 0; c < job->ColumnCount(); ++c)
      if (job->ColumnName(c) == name) return c;
    ADD_FAILURE() << "no column " << name;
    return -1;
  }
  std::string Cell(int row, const std::string& column) {
    return job->RowTable()->GetCellText(row, ColumnIndex(column));
  }
  std::vector<std::string> GridCells(int row) {
    std::vector<std::string> cells;
    for (int c = ColumnIndex("_Nadpis1"); c < job->ColumnCount(); ++c)
      cells.push_back(job->RowTable()->GetCellText(row, c));
    return cells;
  }
  void TearDown() override {
    job.reset();
    protocol_scope.reset();
    PlainPayslipPeriod::TearDown();
  }

  std::unique_ptr<reports::VLTKovraSes> job;
  std::unique_ptr<core::ScopedProtocolViewer> protocol_scope;
  std::vector<std::string> protocol;
  std::string caption;
};

}  // namespace

TEST(PlainPayslipGrid, RowsAndPairsByVariant) {
  struct Case {
    int variant;
    std::uint8_t p124;
    bool p120, c1, client;
    int rows, pairs;
    bool long_format;
    int holiday_pairs;
  };
  const Case cases[] = {
      {1, 0, false, false, false, 43, 2, true, 6},    {1, 86, false, false, false, 25, 3, false, 4},
      {1, 0, false, true, false, 30, 2, false, 6},    {1, 0, true, false, false, 23, 2, false, 6},
      {12, 0, false, false, false, 43, 2, true, 6},   {11, 0, false, false, false, 23, 2, false, 6},
      {61, 0, false, true, false, 30, 2, false, 6},   {61, 86, false, false, false, 25, 3, false, 4},
      {21, 0, false, false, false, 23, 2, false, 6},  {22, 86, false, false, false, 23, 3, false, 4},
      {31, 0, false, false, false, 20, 2, false, 6},  {32, 40, false, false, false, 25, 2, false, 6},
      {31, 86, false, false, false, 25, 3, false, 4}, {4, 0, false, false, false, 14, 4, false, 5},
      {4, 86, false, false, true, 14, 4, false, 4},   {51, 33, false, false, false, 25, 2, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.variant << " P124 " << int(c.p124));
    const reports::TPlainPayslipGrid g = reports::PlainPayslipGridOf(c.variant, c.p124, c.p120, c.c1, c.client);
    EXPECT_EQ(g.rows, c.rows);
    EXPECT_EQ(g.pairs, c.pairs);
    EXPECT_EQ(g.long_format, c.long_format);
    EXPECT_EQ(g.holiday_pairs, c.holiday_pairs);
  }
}

TEST_F(PlainPayslipRows, SectionsStartOnTheirOwnLinesAndSkippedOnesLeaveNoHeading) {
  // No wage items: the wage, tax and contribution sections are left out,
  // the untaxed refund and the deductions keep their own headings.
  Collect({{.sheet = {{0, payrolldata::HourItemIndex("h_HodCelkem"), 1200},
                      {0, payrolldata::HourItemIndex("h_HodUkol"), 800},
                      {2, 46, 500},
                      {2, 30, 120}}}},
          21);
  struct Case {
    const char* column;
    const char* text;
  };
  const Case cases[] = {
      {"_Nadpis1", "Dovolená"},
      {"_Text11", "ZůstLoň/Nárok"},
      {"_Text12", "ČerpLoň/letos"},
      {"_Nadpis2", ""},
      {"_Text21", "Krácení hod."},
      {"_Text22", "Zůst.dny*/hod"},
      {"_Nadpis3", ""},
      {"_Text31", ""},
      {"_Text32", ""},  // the block's empty line
      {"_Nadpis4", "Hod.-Dny"},
      {"_Text41", "Odprac.dny"},
      {"_Text42", "V úkol.mzdě"},
      {"_Nadpis5", ""},
      {"_Text51", "V časové mzdě"},
      {"_Text52", ""},  // the section's last line filled up
      {"_Nadpis6", "Nedaněno"},
      {"_Hodnota61", "500"},
      {"_Text62", ""},
      {"_Nadpis7", "Srážky"},
      {"_Hodnota71", "120"},
      {"_Nadpis8", ""},
      {"_Text81", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Cell(0, c.column), c.text) << c.column;
  EXPECT_EQ(Cell(0, "R_Pts"), "7");
  EXPECT_EQ(Cell(0, "CMzdaR"), "-1");  // no net-pay line
  EXPECT_EQ(Cell(0, "CDoplatekR"), "-1");
  EXPECT_TRUE(protocol.empty());
}

TEST_F(PlainPayslipRows, NetPayAndPayoutLinesAreMarkedForTheBoldPrint) {
  Collect(
      {// net pay and payout share a line: the payout carries 2000 more
       {.sheet = {Wage("M_CistyPrijem", 20000), Wage("M_VyplacenaMzd ", 20000)}},
       // a negative line is printed too; the advance moves the payout on
       {.sheet = {Wage("M_CistyPrijem", -300),
                  {2, payrolldata::DeductionVariableIndex("S_Zaloha"), 5000},
                  Wage("M_VyplacenaMzd ", 1500)}}},
      21);
  // Holiday 3 lines, hours 1: net pay on line 5.
  EXPECT_EQ(Cell(0, "CMzdaR"), "5");
  EXPECT_EQ(Cell(0, "CDoplatekR"), "2005");
  EXPECT_EQ(Cell(0, "_Text51"), "Čistý příjem");
  EXPECT_EQ(Cell(0, "_Hodnota51"), "20000");
  EXPECT_EQ(Cell(0, "_Text52"), "Doplatek mzdy ");
  EXPECT_EQ(Cell(1, "CMzdaR"), "5");
  EXPECT_EQ(Cell(1, "_Hodnota51"), "-300");
  EXPECT_EQ(Cell(1, "CDoplatekR"), "6");
}

TEST_F(PlainPayslipRows, ATooLongPayslipIsNamedAndNeverShiftsTheNextOne) {
  const PayslipPerson long_one = TooLongPayslip();
  const PayslipPerson next = ShortPayslip();

  Collect({next}, 4);
  const std::vector<std::string> alone = GridCells(0);
  job.reset();

  reports::VLTKovraSes& j = Collect({long_one, next}, 4);
  const int columns = j.ColumnCount();
  for (int r = 0; r < 2; ++r) {
    EXPECT_NE(j.RowTable()->GetCellText(r, columns - 1), "ERROR") << r;
    EXPECT_EQ(j.RowTable()->GetCellText(r, columns), "ERROR") << r;
  }
  EXPECT_EQ(GridCells(1), alone);
  // The long payslip is full to its last line; what did not fit is left out.
  EXPECT_EQ(Cell(0, "R_Pts"), "14");
  EXPECT_EQ(Cell(0, "_Hodnota144"), "10");
  EXPECT_EQ(Cell(0, "CDoplatekR"), "-1");
  ASSERT_EQ(j.OverflowLines().size(), 1u);
  EXPECT_EQ(j.OverflowLines()[0], "   501   Dlouhý Karel");
  ASSERT_FALSE(protocol.empty());
  EXPECT_EQ(protocol.back(), "   501   Dlouhý Karel");
  EXPECT_EQ(protocol[1],
            "Protokol: Výplatní lístky 3 na stránku - nestačí počet řádků pro položky zaměstnance, pusťte pro ně 2 "
            "nebo 1 lístek na stránku");
  EXPECT_EQ(caption,
            "Protokol: Výplatní lístky 3 na stránku - nedostačující počet řádků pro všechny položky zaměstnance "
            "03/2026");
}

TEST_F(PlainPayslipRows, TheBarANameIsShownOnGetsEachEmployeesNameAndAnUndrawnOneTheSameRows) {
  // The collection's bar names the employee being written where the host
  // draws it; a host that draws none gets the same rows.
  const std::vector<PayslipPerson> people = {ShortPayslip(),
                                             {.surname = "  Třetí ", .first = "Eva", .sheet = {Wage("M_VyplacenaMzd ", 30)}}};
  Collect(people, 4);
  EXPECT_EQ(dialogs->last_progress_text(), "Třetí Eva");
  std::vector<std::vector<std::string>> drawn;
  for (int r = 0; r < 2; ++r) drawn.push_back(GridCells(r));
  job.reset();

  // A host that draws no bar (as a run without a window) is never shown a
  // caption.
  struct Undrawn : platform::RecordingDialogHost {
    int progress_begin(const std::string&, long, long) override { return 0; }
  };
  auto host = std::make_unique<Undrawn>();
  const Undrawn& undrawn = *host;
  platform::ScopedDialogHost scope(std::move(host));
  Collect(people, 4);
  for (int r = 0; r < 2; ++r) EXPECT_EQ(GridCells(r), drawn[static_cast<std::size_t>(r)]) << r;
  EXPECT_EQ(Cell(1, "JmenoTituly"), "Třetí Eva");
  EXPECT_EQ(undrawn.last_progress_text(), "");
}

TEST_F(PlainPayslipRows, PayslipsWrittenAsTheyAreLaidOutPrintTheCollectedRows) {
  // A stored run holds no row: each payslip is collected as the layout
  // comes to it, in every layout of the run. Its pages are those of the
  // rows collected whole, and the too long payslip is named once, when the
  // collection ends, however often the report is laid out.
  const std::vector<PayslipPerson> people = {ShortPayslip(), TooLongPayslip(),
                                             {.surname = "Třetí", .sheet = {Wage("M_VyplacenaMzd ", 30)}}};
  Collect(people, 4);
  job->BuildLayout();
  const auto held = testsupport::RenderReportPages(*job);
  ASSERT_FALSE(held.empty());
  const std::vector<std::string> held_protocol = protocol;
  ASSERT_FALSE(held_protocol.empty());
  job.reset();
  protocol.clear();

  // Collected in the layout, the protocol comes when the collection ends.
  reports::VLTKovraSes& once = Collect(people, 4, {}, Collection::kInTheLayout);
  EXPECT_TRUE(protocol.empty());
  EXPECT_EQ(once.GetRecordCount(-1), 3);
  once.BuildLayout();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(testsupport::RenderReportPages(once), held);
    EXPECT_EQ(once.RowTable()->Count(), 0);
  }
  EXPECT_TRUE(protocol.empty());
  once.EndCollection();
  EXPECT_EQ(protocol, held_protocol);
  EXPECT_EQ(once.OverflowLines(), std::vector<std::string>{"   501   Dlouhý Karel"});
}

// A collection reads the company parameters as they are when it starts,
// once for all its payslips: a second collection of the same job after the
// parameters changed shows the change (the names hidden by "P922"), held in
// the row table or collected in the layout.
TEST_F(PlainPayslipRows, EachCollectionReadsTheParametersAsTheyAreWhenItStarts) {
  const std::vector<PayslipPerson> people = {{.surname = "Dvořák", .first = "Petr"},
                                             {.surname = "Malá", .first = "Jana"}};
  ASSERT_TRUE(params_->SetItemByKey("P922", "0"));
  reports::VLTKovraSes& held = Collect(people, 4);
  ASSERT_EQ(held.RowTable()->Count(), 2);
  EXPECT_NE(Cell(0, "JmenoTituly").find("Dvořák"), std::string::npos);
  EXPECT_NE(Cell(1, "JmenoTituly").find("Malá"), std::string::npos);
  EXPECT_EQ(Cell(0, "_VOsOhT"), "Osobní ohodnocení:  ");
  // The payslip's own items read the parameters of the collection too.
  ASSERT_TRUE(params_->SetItemByKey("P922", "1"));
  ASSERT_TRUE(params_->SetItemByKey("P124", "86"));
  held.CollectRows(-1);  // the rows of the second collection follow the first's
  ASSERT_EQ(held.RowTable()->Count(), 4);
  EXPECT_EQ(Cell(2, "JmenoTituly"), "-");
  EXPECT_EQ(Cell(3, "JmenoTituly"), "-");
  EXPECT_EQ(Cell(3, "_VOsOhT"), "měs.VARIABL:");
  ASSERT_TRUE(params_->SetItemByKey("P124", "0"));
  job.reset();

  const auto shows = [](const std::vector<testsupport::ReportPage>& pages, const std::string& text) {
    for (const auto& page : pages)
      for (const auto& line : page)
        if (line.find(text) != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(params_->SetItemByKey("P922", "0"));
  reports::VLTKovraSes& laid_out = Collect(people, 4, {}, Collection::kInTheLayout);
  laid_out.BuildLayout();
  const auto before = testsupport::RenderReportPages(laid_out);
  EXPECT_TRUE(shows(before, "Dvořák"));
  EXPECT_TRUE(shows(before, "Malá"));
  ASSERT_TRUE(params_->SetItemByKey("P922", "1"));
  laid_out.CollectRowsInTheLayout(-1);
  const auto after = testsupport::RenderReportPages(laid_out);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_FALSE(shows(after, "Dvořák"));
  EXPECT_FALSE(shows(after, "Malá"));
  laid_out.EndCollection();
}

// Two collections laid out in turn on one thread, the parameters changed
// between them: each payslip of either shows the parameters its own
// collection read first, however often the two are laid out in turn.
TEST_F(PlainPayslipRows, TwoJobsLaidOutInTurnEachKeepTheParametersOfTheirOwnCollection) {
  const auto shows = [](const std::vector<testsupport::ReportPage>& pages, const std::string& text) {
    for (const auto& page : pages)
      for (const auto& line : page)
        if (line.find(text) != std::string::npos) return true;
    return false;
  };
  const std::vector<PayslipPerson> people = {{.surname = "Dvořák", .first = "Petr"}};
  ASSERT_TRUE(params_->SetItemByKey("P922", "0"));
  ASSERT_TRUE(params_->SetItemByKey("P124", "0"));
  reports::VLTKovraSes& first = Collect(people, 4, {}, Collection::kInTheLayout);
  first.BuildLayout();
  ASSERT_TRUE(shows(testsupport::RenderReportPages(first), "Dvořák"));
  ASSERT_TRUE(params_->SetItemByKey("P922", "1"));
  ASSERT_TRUE(params_->SetItemByKey("P124", "86"));
  reports::VLTKovraSes second(reports::BuildPlainPayslipLayout, *plain);
  reports::DeclarePlainPayslipColumns(second);
  second.BuildRowTable();
  second.CollectRowsInTheLayout(-1);
  second.BuildLayout();
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    const auto named = testsupport::RenderReportPages(first);
    EXPECT_TRUE(shows(named, "Dvořák"));
    EXPECT_FALSE(shows(named, "měs.VARIABL"));
    const auto hidden = testsupport::RenderReportPages(second);
    EXPECT_FALSE(shows(hidden, "Dvořák"));
    EXPECT_TRUE(shows(hidden, "měs.VARIABL"));
  }
  first.EndCollection();
  second.EndCollection();
  ASSERT_TRUE(params_->SetItemByKey("P124", "0"));
}

// The balance's days and hours come from one reckoning of the payslip's
// own employee: each payslip of a collection shows its own, the next
// employee's never the one before.
TEST_F(PlainPayslipRows, EachPayslipShowsItsOwnHolidayBalance) {
  // Eight-hour shifts; the hours left in hundredths.
  const auto person = [](const char* left) {
    return PayslipPerson{.master = {{"Y5a", 0, "4000"}, {"", 187, "800"}, {"", 1627, left}}};
  };
  Collect({person("9800"), person("16000"), person("9800")}, 4);
  ASSERT_EQ(job->RowTable()->Count(), 3);
  // Variant 4 writes the balance first on the holiday block's second line.
  struct Expected {
    const char* days;
    const char* hours;
  };
  const Expected expected[] = {{"12.0d", "98.00h"}, {"20.0d", "160.00h"}, {"12.0d", "98.00h"}};
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Cell(row, "_Text21"), "Zůst.dny*/hod");
    EXPECT_EQ(core::TrimSpaces(Cell(row, "_HodnDov4")), expected[row].days);
    EXPECT_EQ(core::TrimSpaces(Cell(row, "_Hodnota21")), expected[row].hours);
  }
}

// The holiday block of a collection reads each payslip's holiday items
// once for all its cells: every cell is the item as asked alone of the
// payslip's own employee. The employees alternate between agreements
// (kinds 1, 2 and 22, with and without their own shift) and employments
// with every item filled or none, so that a value kept from the payslip
// before shows.
TEST_F(PlainPayslipRows, HolidayCellsAreTheItemsOfEachPayslipsOwnEmployee) {
  struct Holiday {
    const char* kind;         // 19
    const char* alternative;  // 30
    const char* daily;        // 187
    const char* entitlement;  // 1627
    const char* second_part;  // 1673
    const char* second_taken; // 1674
    const char* days_2020;    // 175
    const char* taken_2020;   // 1630
  };
  const Holiday holidays[] = {
      {"0", "0", "800", "16000", "1250", "300", "25", "10"},
      {"1", "0", "800", "9800", "0", "0", "0", "0"},
      {"0", "0", "0", "0", "0", "0", "0", "0"},
      {"22", "400", "400", "3200", "800", "100", "15", "5"},
      {"2", "0", "600", "4800", "200", "0", "30", "0"},
      {"0", "0", "750", "12000", "0", "450", "0", "20"},
      {"2", "800", "800", "9800", "0", "0", "0", "0"},
  };
  std::vector<PayslipPerson> people;
  for (const Holiday& h : holidays)
    people.push_back({.master = {{"Y5a", 0, "4000"},
                                 {"", 19, h.kind},
                                 {"", 30, h.alternative},
                                 {"", 187, h.daily},
                                 {"", 1627, h.entitlement},
                                 {"", 1673, h.second_part},
                                 {"", 1674, h.second_taken},
                                 {"", 175, h.days_2020},
                                 {"", 1630, h.taken_2020}}});
  Collect(people, 4);
  ASSERT_EQ(job->RowTable()->Count(), static_cast<int>(people.size()));
  // Variant 4's cells of the holiday items.
  const std::pair<const char*, const char*> cells[] = {
      {"_HodnDov0", "_DovZustPredchRokyHod"}, {"_Hodnota11", "_DovNarokHod"},
      {"_HodnDov1", "_DovCerpaniLonskeHod"},  {"_Hodnota12", "_DovCerpaniHod"},
      {"_HodnDov3", "_DovZustat2020dny"},     {"_Hodnota14", "_DovCerpani2020dny"},
      {"_HodnDov4", "_DovZustatekDnu"},       {"_Hodnota21", "_DovZustatekHod"},
  };
  for (int row = 0; row < static_cast<int>(people.size()); ++row) {
    SCOPED_TRACE(row);
    for (const auto& [column, key] : cells) EXPECT_EQ(Cell(row, column), Item(row, key)) << column;
  }
  // The agreements without their own shift show no days left, the others do.
  EXPECT_EQ(Cell(1, "_HodnDov4"), "");
  EXPECT_EQ(Cell(4, "_HodnDov4"), "");
  EXPECT_NE(Cell(3, "_HodnDov4"), "");
  EXPECT_NE(Cell(6, "_HodnDov4"), "");
  EXPECT_EQ(Cell(0, "_HodnDov0"), "12.50");
  EXPECT_EQ(Cell(2, "_HodnDov0"), "0.00");
}

TEST_F(PlainPayslipRows, SealedLaserWithP124Of86KeepsTheHolidayBlockInTwoPairsALine) {
  // Variant 51 has two pairs a line while P124 86 writes three holiday
  // pairs on the block's first line: the pairs flow on, and the remaining
  // balance, past the four holiday columns, keeps both parts in its value.
  ASSERT_TRUE(params_->SetItemByKey("P124", "86"));
  reports::VLTKovraSes& j = Collect({{.master = {{"Y5a", 0, "4000"}, {"", 187, "800"}, {"", 1627, "9800"}}}}, 51);
  EXPECT_EQ(reports::PlainPayslipSettings().holiday_pairs, 4);
  EXPECT_EQ(reports::PlainPayslipSettings().pairs_per_row, 2);
  EXPECT_EQ(Cell(0, "_Text11"), "ZůstLoň/Nárok");
  EXPECT_EQ(Cell(0, "_DovDnyHodLom0"), "/");
  EXPECT_EQ(Cell(0, "_Text12"), "ČerpLoň/letos");
  EXPECT_EQ(Cell(0, "_Text21"), "Krácení hod.");
  EXPECT_EQ(Cell(0, "_Text22"), "");
  EXPECT_EQ(Cell(0, "_Text31"), "Zůst.dny*/hod");
  EXPECT_EQ(Cell(0, "_Hodnota31"), "12.0d / 98.00h");
  EXPECT_EQ(Cell(0, "_Nadpis4"), "Hod.-Dny");
  EXPECT_EQ(j.RowTable()->GetCellText(0, j.ColumnCount()), "ERROR");
  EXPECT_TRUE(protocol.empty());
}

TEST_F(PlainPayslipRows, ClosingTextsByTheFreeLines) {
  // December: wishes for the January birthday; both texts set.
  Collect({{.master = {{"Y2abc", 0, "15.01.1990"}}}}, 21, [](reports::TPlainPayslipSettings& run) {
    run.month = 12;
    run.birthday_wishes = true;
  });
  // Many free lines: the company's wish, the wish and no message.
  EXPECT_EQ(Cell(0, "_KoncText1"), "Firma Zkušební firma s.r.o.");
  EXPECT_EQ(Cell(0, "_KoncText2"), "Vám přeje všechno nejlepší k narozeninám");
  EXPECT_EQ(Cell(0, "_KoncText3"), "");
  EXPECT_EQ(Cell(0, "_KoncText4"), "");
  EXPECT_EQ(Cell(0, "_KomentKrizek"), "");
}

TEST_F(PlainPayslipRows, ThePayslipTypeOfTheParameterFileWishesTheJanuaryBirthdaysInDecember) {
  // The type as the parameter file keeps it: the payslips' report-format
  // letter. Only '7' prints the wishes; a file from before the type holds
  // a narrow/wide letter there and prints none.
  struct Case {
    std::uint8_t letter;
    bool wishes;
  };
  for (const Case& c : {Case{'7', true}, Case{'6', false}, Case{'W', false}}) {
    SCOPED_TRACE(static_cast<char>(c.letter));
    const std::string path = period.path("MZ_PARAM.DTA");
    {
      std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
      ASSERT_TRUE(f.is_open()) << path;
      f.seekp(1920);
      const char entry[2] = {1, static_cast<char>(c.letter)};
      f.write(entry, 2);
    }
    auto read = params::TParam::Create(path);
    ASSERT_EQ(read->ItemValue("PX101"), c.wishes ? 7 : 6);
    ASSERT_TRUE(read->SetItemByKey("P016", "12"));
    ASSERT_TRUE(read->SetItemByKey("P001", "Zkušební firma s.r.o."));
    struct Restore {
      std::unique_ptr<params::TParam> fixtures;
      ~Restore() { (void)params::SetCompanyParams(std::move(fixtures)); }
    } restore{params::SetCompanyParams(std::move(read))};
    Collect({{.surname = "Lednová", .master = {{"Y2abc", 0, "15.01.1990"}}},
             {.surname = "Březnová", .master = {{"Y2abc", 0, "15.03.1990"}}}},
            21);
    EXPECT_EQ(reports::PlainPayslipSettings().birthday_wishes, c.wishes);
    job->BuildLayout();
    const auto pages = testsupport::RenderReportPages(*job);
    ASSERT_EQ(pages.size(), 1u);
    // Each payslip's lines from its title on: the wish only on hers.
    const auto& page = pages[0];
    std::vector<std::string> payslips;
    for (const std::string& line : page) {
      if (line.find("Výplatní lístek") != std::string::npos) payslips.emplace_back();
      if (!payslips.empty()) payslips.back() += line + "\n";
    }
    ASSERT_EQ(payslips.size(), 2u) << ::testing::PrintToString(page);
    for (const std::string& one : payslips) {
      const bool hers = one.find("Lednová") != std::string::npos;
      EXPECT_EQ(one.find("nejlepší k narozeninám") != std::string::npos, hers && c.wishes) << one;
    }
    job.reset();
  }
}

TEST_F(PlainPayslipRows, TheLayoutsTitleFontsAndBoldLineConditions) {
  auto layout = [&](int variant) {
    reports::DecidePlainPayslipSettings(variant);
    std::ostringstream out;
    reports::BuildPlainPayslipLayout(out);
    return core::ToUtf8(core::CodeTable::Windows1250, out.str());
  };
  // Three a page: the grid in the condensed font, the header in Times.
  const std::string three = layout(4);
  EXPECT_NE(three.find("Výplatní lístky 03_2026"), std::string::npos);
  EXPECT_NE(three.find("Fulvia Condensed"), std::string::npos);
  EXPECT_NE(three.find("Times New Roman"), std::string::npos);
  // One a page in the long format: the net-pay and payout lines print bold
  // by the payslip's first three columns, the used lines are ruled.
  const std::string one = layout(1);
  EXPECT_NE(one.find("Výplatní lístek 03_2026"), std::string::npos);
  EXPECT_EQ(one.find("Fulvia Condensed"), std::string::npos);
  for (const char* condition : {"(#2<>9)and(#3<>9)", "(#2=9)OR(#3=9)", "(#3<>2009)", "(#3=2009)", "#1>=43"})
    EXPECT_NE(one.find(condition), std::string::npos) << condition;
  EXPECT_NE(one.find("_KoncKText49"), std::string::npos);
  // The legend company's legend in the short format.
  params::SetClientIdList(params::ClientIdSet::PayslipC1, {"12345678"});
  ASSERT_TRUE(params_->SetItemByKey("P002", "12345678"));
  const std::string legend = layout(21);
  EXPECT_NE(legend.find("Legenda k výplatní pásce:"), std::string::npos);
  EXPECT_NE(legend.find("mzda celkem za celou DPP"), std::string::npos);
}

TEST_F(PlainPayslipRows, ClosingTextsOnTheLastFreeLines) {
  // The payslip uses 4 lines (holiday 3, hours 1); the grid's length sets
  // the free lines. B1 the company's wish, B2 the wish, M the message.
  const std::string b1 = "Firma Zkušební firma s.r.o.", b2 = "Vám přeje všechno nejlepší k narozeninám",
                    w = "Přejeme Vám všechno nejlepší k narozeninám", m = "Vzkaz";
  struct Case {
    int rows;
    bool birthday;
    const char* message;
    std::string t1, t2, t3, t4;
  };
  const std::vector<Case> cases = {
      {5, true, "", "", "", "", w},                                            // one free line: the one-line wish only
      {5, false, "Vzkaz", "", "", "", m}, {6, true, "Vzkaz", "", "", b1, b2},  // two: both wishes, no room for the
                                                                               // message
      {6, false, "Vzkaz", "", "", "", m}, {7, true, "Vzkaz", "", b1, b2, m},  {8, true, "Vzkaz", b1, b2, m, ""},
      {4, true, "Vzkaz", "", "", "", ""},  // no free line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " lines, birthday " << c.birthday << ", " << c.message);
    Collect({{.master = {{"Y2abc", 0, "15.04.1990"}}}}, 21, [&](reports::TPlainPayslipSettings& run) {
      run.rows_per_payslip = c.rows;
      run.birthday_wishes = c.birthday;
      plain->Message = c.message;
    });
    EXPECT_EQ(Cell(0, "R_Pts"), "4");
    EXPECT_EQ(Cell(0, "_KoncText1"), c.t1);
    EXPECT_EQ(Cell(0, "_KoncText2"), c.t2);
    EXPECT_EQ(Cell(0, "_KoncText3"), c.t3);
    EXPECT_EQ(Cell(0, "_KoncText4"), c.t4);
    job.reset();
  }
}

TEST_F(PlainPayslipRows, WageLinesOfTheClientVariants) {
  // Items 11 (time wage) and 15 (overtime base wage), the vouchers.
  const PayslipPerson person{.sheet = {{1, 11, 3000}, {1, 15, 200}, Wage("M_Poukazky", 450)}};
  auto row_has = [&](const std::string& text) {
    for (int c = 0; c < job->ColumnCount(); ++c)
      if (job->RowTable()->GetCellText(0, c) == text) return true;
    return false;
  };
  // Holiday 3 lines, hours 1: the wages start on line 5.
  Collect({person}, 21);
  EXPECT_EQ(Cell(0, "_Nadpis5"), "Mzdy  ");
  EXPECT_EQ(Cell(0, "_Hodnota51"), "3000");
  EXPECT_EQ(Cell(0, "_Hodnota52"), "200");
  EXPECT_EQ(Cell(0, "_Nadpis6"), "********");
  EXPECT_EQ(Cell(0, "_Text61"), "Nepeněž. plnění");
  EXPECT_EQ(Cell(0, "_Hodnota61"), "450");

  // Custom variant 27: the overtime base wage joins the time wage, and its
  // own line stays blank.
  ASSERT_TRUE(params_->SetItemByKey("P018", "27"));
  Collect({person}, 21);
  EXPECT_EQ(Cell(0, "_Hodnota51"), "3200");
  EXPECT_EQ(Cell(0, "_Text52"), "");
  EXPECT_EQ(Cell(0, "_Hodnota52"), "");
  ASSERT_TRUE(params_->SetItemByKey("P018", "0"));

  // The zero-items company shows items 17, 35, 41 and 44 even at 0; the
  // voucher company calls the vouchers "Flexipass".
  ASSERT_TRUE(params_->SetItemByKey("P002", "12345678"));
  params::SetClientIdList(params::ClientIdSet::PayslipZeroItems, {"12345678"});
  params::SetClientIdList(params::ClientIdSet::PayslipVoucher, {"12345678"});
  Collect({person}, 21);
  EXPECT_EQ(Cell(0, "_Hodnota51"), "3000");
  EXPECT_EQ(Cell(0, "_Hodnota52"), "200");
  for (const char* cell : {"_Hodnota61", "_Hodnota62", "_Hodnota71", "_Hodnota72"})
    EXPECT_EQ(Cell(0, cell), "0") << cell;
  EXPECT_EQ(Cell(0, "_Nadpis8"), "********");
  EXPECT_TRUE(row_has("Flexipass"));
  EXPECT_FALSE(row_has("Nepeněž. plnění"));
}

// Every payslip shows the figures of its own sheet of the month: a
// deduction or a net pay of the payslip before is never carried over to
// one whose sheet lacks it, and a sheet of another month shows nothing.
TEST_F(PlainPayslipRows, EachPayslipShowsOnlyTheFiguresOfItsOwnMonth) {
  const PayslipPerson with_deduction{.sheet = {{2, 30, 120}, Wage("M_CistyPrijem", 880)}};
  Collect({with_deduction,
           {.sheet = {Wage("M_CistyPrijem", 250)}},
           {.sheet = {{2, 30, 120, testsupport::payslips::kMonth - 1},
                      {1, payrolldata::WageListItemNumberOfKey(5008, "M_CistyPrijem"), 999,
                       testsupport::payslips::kMonth - 1}}},
           with_deduction},
          21);
  ASSERT_EQ(job->RowTable()->Count(), 4);
  struct Expected {
    std::vector<std::string> shown, absent;
  };
  const Expected expected[] = {
      {{"Srážky", "120", "Čistý příjem", "880"}, {"250", "999"}},
      {{"Čistý příjem", "250"}, {"Srážky", "120", "880", "999"}},
      {{}, {"Srážky", "120", "Čistý příjem", "880", "250", "999"}},
      {{"Srážky", "120", "Čistý příjem", "880"}, {"250", "999"}},
  };
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    std::vector<std::string> cells = GridCells(row);
    for (std::string& c : cells) c = core::TrimSpaces(c);
    const auto has = [&](const std::string& text) { return std::find(cells.begin(), cells.end(), text) != cells.end(); };
    for (const std::string& text : expected[row].shown) EXPECT_TRUE(has(text)) << text;
    for (const std::string& text : expected[row].absent) EXPECT_FALSE(has(text)) << text;
  }
}

// The wage and deduction lines come from the figures the employee has:
// the first and last listed wage and deduction are shown, a figure at the
// ends of the sheet's ranges that no line lists opens its section but
// shows nothing, and an employee's payslip is the same after another's as
// collected alone (his own number, none of the figures or lines before).
TEST_F(PlainPayslipRows, LinesAtTheEndsOfTheRangesAndNothingOfThePayslipBefore) {
  // The wages at the ends of the listed runs (10-70, 74-76, 78-82, 139).
  const PayslipPerson listed{.sheet = {{1, 10, 111}, {1, 76, 555}, {1, 78, 666}, {1, 139, 222}, {2, 3, 44}, {2, 90, 33}},
                             .master = {{"", 2, "501"}}};
  const PayslipPerson unlisted{.sheet = {{1, 180, 5557}, {2, 17, 6613}}, .master = {{"", 2, "502"}}};
  const PayslipPerson empty{.master = {{"", 2, "503"}}};
  Collect({unlisted}, 21);
  const std::vector<std::string> unlisted_alone = GridCells(0);
  Collect({empty}, 21);
  const std::vector<std::string> empty_alone = GridCells(0);
  const std::string empty_used = Cell(0, "R_Pts");

  Collect({listed, unlisted, empty}, 21);
  ASSERT_EQ(job->RowTable()->Count(), 3);
  std::vector<std::string> first = GridCells(0);
  for (std::string& c : first) c = core::TrimSpaces(c);
  for (const char* text : {"111", "555", "666", "222", "44", "33", "Přisp. poj. DP", "Mzdy", "Srážky"})
    EXPECT_NE(std::find(first.begin(), first.end(), text), first.end()) << text;
  EXPECT_EQ(GridCells(1), unlisted_alone);
  EXPECT_EQ(GridCells(2), empty_alone);
  EXPECT_EQ(Cell(1, "R_Pts"), empty_used);
  for (const std::string& cell : GridCells(1)) {
    EXPECT_EQ(cell.find("5557"), std::string::npos);
    EXPECT_EQ(cell.find("6613"), std::string::npos);
  }
  struct Expected {
    const char* number;
    const char* id;
  };
  const Expected expected[] = {{"501", "OsCis_501"}, {"502", "OsCis_502"}, {"503", "OsCis_503"}};
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Cell(row, "Y1a"), expected[row].number);
    EXPECT_EQ(Cell(row, "_OsCisId").rfind(expected[row].id, 0), 0u) << Cell(row, "_OsCisId");
  }
}

// A collection tells which company lists name the company when it starts:
// a second collection of the same job after the lists changed shows the
// change.
TEST_F(PlainPayslipRows, EachCollectionReadsTheCompanyListsAsTheyAreWhenItStarts) {
  ASSERT_TRUE(params_->SetItemByKey("P002", "12345678"));
  const auto shows = [&](int row, const std::string& text) {
    for (int c = 0; c < job->ColumnCount(); ++c)
      if (job->RowTable()->GetCellText(row, c) == text) return true;
    return false;
  };
  reports::VLTKovraSes& j = Collect({{.sheet = {Wage("M_Poukazky", 450)}}}, 21);
  EXPECT_TRUE(shows(0, "Nepeněž. plnění"));
  EXPECT_EQ(Cell(0, "_VOsOhT"), "Osobní ohodnocení:  ");
  // The lists as the installation's client file gives them at start.
  const std::string lists = period.path("DISTRIB.INI");
  std::ofstream(lists) << "[ClientLists]\r\nPayslipC1=12345678\r\nPayslipVoucher=87654321, 12345678\r\n";
  ASSERT_TRUE(params::LoadClientIdLists(lists));
  j.CollectRows(-1);
  ASSERT_EQ(j.RowTable()->Count(), 2);
  EXPECT_TRUE(shows(1, "Flexipass"));
  EXPECT_FALSE(shows(1, "Nepeněž. plnění"));
  EXPECT_EQ(Cell(1, "_VOsOhT"), "Variabilní složka:  ");
  EXPECT_EQ(Cell(1, "_ZaklMzdaHodTarif"), "Základní mzda:");
  EXPECT_EQ(Cell(1, "_PremiePatrol"), "");

  // The installation's client set F and its fixed-wage-part companies too.
  params::SetClientIdList(params::ClientIdSet::F, {"12345678"});
  j.CollectRows(-1);
  params::SetClientIdList(params::ClientIdSet::F, {});
  ASSERT_EQ(j.RowTable()->Count(), 3);
  EXPECT_EQ(Cell(2, "_VOsOhT"), "Bonus:  ");
  EXPECT_EQ(Cell(2, "_PremiePatrol"), "0");
  EXPECT_EQ(Cell(2, "_ZaklMzdaHodTarif"), "Pevná složka mzdy:");
  j.CollectRows(-1);
  EXPECT_EQ(Cell(3, "_VOsOhT"), "Variabilní složka:  ");
  EXPECT_EQ(Cell(3, "_PremiePatrol"), "");
  EXPECT_EQ(Cell(3, "_ZaklMzdaHodTarif"), "Základní mzda:");
}

// The header's and the holiday block's cells read the employee's master
// items as the record's own readers give them, each payslip its own: the
// name with titles before, after or around it, the mailing address from
// the second address or the permanent one, texts cut to their fields, and
// none, one or several holiday items. The payslip with every item comes
// first, so that nothing of it may stay in the ones after it.
TEST_F(PlainPayslipRows, HeaderAndHolidayCellsReadTheEmployeesOwnMasterItems) {
  using Cells = std::vector<std::pair<const char*, std::string>>;
  struct Case {
    const char* what;
    PayslipPerson person;
    Cells cells;
  };
  const std::string long_surname(80, 'x'), long_street(80, 'u');
  const std::vector<Case> cases = {
      {"every item, the second address for the mail",
       {.surname = "Čermáková",
        .first = "Šárka",
        .master = {{"Y1a", 0, "123"},     {"Y1b", 0, "77"},       {"Y7a", 0, "2"},          {"Y12a", 0, "25000"},
                   {"Y12b", 0, "1500"},   {"Y38c", 0, "245.67"},  {"Y104a", 0, "Čermáková"}, {"Y104b", 0, "Šárka"},
                   {"Y104c", 0, "Ing."},  {"Y104d", 0, "Ph.D."},  {"Y109a", 0, "Dlouhá"},   {"Y109b", 0, "12"},
                   {"Y109c", 0, "Praha"}, {"Y109d", 0, "11000"},  {"Y23e", 0, "1"},         {"Y106", 0, "Krátká"},
                   {"Y116p", 0, "2"},     {"Y107", 0, "Brno"},    {"Y108", 0, "60200"},     {"", 1673, "1250"},
                   {"", 1674, "300"},     {"", 1629, "800"},      {"", 175, "25"},          {"", 1630, "10"},
                   {"", 187, "800"},      {"", 1627, "16000"}}},
       {{"Y1a", "123"},
        {"_OsCisId", "OsCis_123 [41]"},
        {"_VUtvar", "77"},
        {"_UtvarLomenoOsCis", "77 / 123"},
        {"_MistoVyplaty", "2"},
        {"JmenoTituly", "Ing. Čermáková Šárka, Ph.D."},
        {"_UliceCislo", "Krátká 2"},
        {"_PscObec", "60200  Brno"},
        {"Y12a", "25000"},
        {"_VOsOhH", "1500"},
        {"_PrumNahrVyjH", "245.67"},
        {"_HodnDov0", "12.50"},
        {"_Hodnota11", "160.00h"},
        {"_HodnDov1", "3.00"},
        {"_Hodnota12", "8.00h"},
        {"_HodnDov3", "2.5"},
        {"_Hodnota14", "1.0d"},
        {"_HodnDov4", "35.0d"},
        {"_Hodnota21", "281.50h"}}},
      {"nothing but the name",
       {},
       {{"Y1a", "0"},
        {"_OsCisId", "OsCis_0 [42]"},
        {"_VUtvar", "0"},
        {"_MistoVyplaty", "0"},
        {"JmenoTituly", "Novák Jan"},
        {"_UliceCislo", ""},
        {"_PscObec", ""},
        {"Y12a", "0"},
        {"_PrumNahrVyjH", "0.00"},
        {"_HodnDov0", "0.00"},
        {"_Hodnota11", "0.00h"},
        {"_HodnDov1", "0.00"},
        {"_Hodnota12", "0.00h"},
        {"_HodnDov4", "0.0d"},
        {"_Hodnota21", "0.00h"}}},
      {"a title before the name, the mail to an empty second address",
       {.master = {{"Y104a", 0, "Malá"}, {"Y104b", 0, "Jana"}, {"Y104c", 0, "Mgr."}, {"Y109a", 0, "Dlouhá"},
                   {"Y109b", 0, "12"}, {"Y109c", 0, "Praha"}, {"Y109d", 0, "11000"}, {"Y23e", 0, "1"},
                   {"", 1673, "100"}}},
       {{"JmenoTituly", "Mgr. Malá Jana"},
        {"_UliceCislo", "Dlouhá 12"},
        {"_PscObec", "11000  Praha"},
        {"_HodnDov0", "1.00"},
        {"_HodnDov1", "0.00"},
        {"_Hodnota21", "1.00h"}}},
      {"a title after a name too long for its field, an agreement without its shift",
       {.master = {{"Y104a", 0, long_surname}, {"Y104b", 0, "Jan"}, {"Y104d", 0, "CSc."}, {"Y109a", 0, long_street},
                   {"", 19, "1"}, {"", 1629, "50"}}},
       {{"JmenoTituly", std::string(28, 'x') + " Jan, CSc."},
        {"_UliceCislo", std::string(40, 'u')},
        {"_PscObec", ""},
        {"_PracPomer", "Dohoda o PČ"},
        {"_Hodnota12", "0.50h"},
        {"_HodnDov4", ""},
        {"_Hodnota21", "-0.50h"}}},
  };
  std::vector<PayslipPerson> people;
  for (const Case& c : cases) people.push_back(c.person);
  Collect(people, 4);
  ASSERT_EQ(job->RowTable()->Count(), static_cast<int>(cases.size()));
  for (std::size_t r = 0; r < cases.size(); ++r) {
    SCOPED_TRACE(cases[r].what);
    const int row = static_cast<int>(r);
    for (const auto& [column, text] : cases[r].cells) EXPECT_EQ(Cell(row, column), text) << column;
    // The same as the record's own readers give them.
    master::Type_Kmen_obj& e = Employee(row);
    EXPECT_EQ(Cell(row, "JmenoTituly"), e.FullNameWithTitles(false));
    const auto [street, town] = e.MailingAddressLines();
    EXPECT_EQ(Cell(row, "_UliceCislo"), street);
    EXPECT_EQ(Cell(row, "_PscObec"), town);
    for (const char* key : {"Y1a", "Y12a"}) EXPECT_EQ(Cell(row, key), core::TrimSpaces(e.ItemText(key))) << key;
    EXPECT_EQ(Cell(row, "_PrumNahrVyjH"), core::TrimSpaces(e.ItemText("Y38c")));
    EXPECT_EQ(Cell(row, "_VOsOhH"), core::TrimSpaces(e.ItemText("Y12b")));
  }
  EXPECT_TRUE(protocol.empty());
}
