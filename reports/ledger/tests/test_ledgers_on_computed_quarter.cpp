// The payroll ledger run by number on a company whose first quarter of 2026
// the computation console computed: a page for every employee with a wage
// list, the register numbering them, and in every ledger each row's total
// the sum of its printed months.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportUnits.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/payslips/PayslipRun.h"
#include "testsupport/company/quarter_company.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::PageHas;

class LedgersOnComputedQuarter : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    QuarterCompanyTest::SetUp();
    reports::RegisterReportUnits();
    // Everybody offered is chosen. While the view holds the company's wage
    // lists, each employee's ledger of the quarter is worked out and read
    // as its cells print.
    previous_ = reports::SetEmployeeChooser(
        [this](tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice&, int& list) {
          list = view.EOLKmen->CreateFilteredIndexList([](core::TObject*, int) { return true; });
          reports::TLedgerSettings s;
          s.from_month = 1;
          s.to_month = 3;
          s.year = 2026;
          for (int i = 0; i < view.RowCount(list); ++i) {
            master::Type_Kmen_obj& e = *view.EOLKmen->RecordAt(i, list);
            reports::TLedgerData d;
            reports::ComputeEmployeeLedger(e, s, d);
            CheckTotals(core::TrimSpaces(e.ItemTextByCode(2992, 0)), d);
          }
          return true;
        });
    dialogs->clear();
  }
  void TearDown() override {
    (void)reports::SetEmployeeChooser(std::move(previous_));
    base::StartParams().SetActionParameter(0);
    reportengine::dispatch::ClearReportUnits();
    QuarterCompanyTest::TearDown();
  }

  // Every amount row's printed total is the sum of its printed months
  // (whole crowns of whole-crown months); the hour and day rows are left
  // to their decimals.
  void CheckTotals(const std::string& name, const reports::TLedgerData& d) {
    names.push_back(name);
    for (int r = 15; r <= d.count; ++r) {
      if (d.first_child != reports::kNoChildRow && r >= d.first_child) break;
      const double exact = d.values[static_cast<std::size_t>(r)][reports::kLedgerTotal];
      if (std::fabs(exact - std::nearbyint(exact)) > 1e-9) continue;
      long long months = 0;
      for (int m = 1; m <= 12; ++m) {
        const std::string cell = core::TrimSpaces(reports::LedgerCellText(d, r, m));
        if (!cell.empty()) months += std::stoll(cell);
      }
      const std::string total = core::TrimSpaces(reports::LedgerCellText(d, r, reports::kLedgerTotal));
      if ((total.empty() ? 0 : std::stoll(total)) != months)
        ADD_FAILURE() << name << ": " << d.titles[static_cast<std::size_t>(r)] << " total " << total << " months "
                      << months;
      if (months != 0) ++figures;
    }
  }

  // Every amount row of a ledger's rendered text adds up: the figure under
  // "Celkem:" is the sum of the figures under the month headings, each
  // read at the column where its heading ends (figures and headings are
  // right-aligned in the same boxes). Hour and day rows with decimals are
  // left out, as are the children's rows. Gives the rows with figures.
  static int CheckTextTotals(const testsupport::ReportPage& page) {
    std::vector<std::string> lines;
    for (const auto& l : page) lines.push_back(core::FromUtf8(core::CodeTable::Windows1250, l) + " ");
    std::size_t at = 0;
    while (at < lines.size() && lines[at].find("Celkem:") == std::string::npos) ++at;
    if (at == lines.size()) return 0;
    // The ends of "Celkem:" and of the twelve month numbers.
    std::vector<std::size_t> ends;
    const std::string& heading = lines[at];
    for (std::size_t c = heading.find("Celkem:"); c + 1 < heading.size(); ++c)
      if (heading[c] != ' ' && heading[c + 1] == ' ') ends.push_back(c);
    EXPECT_EQ(ends.size(), 13u) << page[at];
    if (ends.size() != 13) return 0;
    // The figures right-aligned to the columns' ends, or further right
    // where a title that runs on past its box moved them along: each
    // cell's figure is the first number ending at or after its column,
    // taken left to right.
    const auto numbers = [](const std::string& line) {
      std::vector<std::pair<std::size_t, std::string>> found;  // last column, text
      for (std::size_t b = 0; b < line.size();) {
        const std::size_t e = line.find(' ', b);
        const std::string word = line.substr(b, e - b);
        if (!word.empty() && word.find_first_not_of("0123456789-.") == std::string::npos &&
            word.find_first_of("0123456789") != std::string::npos)
          found.emplace_back(e - 1, word);
        b = e == std::string::npos ? line.size() : e + 1;
      }
      return found;
    };
    int rows = 0;
    for (std::size_t i = at + 1; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (line.rfind("-- ", 0) == 0) break;
      const auto found = numbers(line);
      std::vector<std::string> cells;
      bool whole = true, any = false;
      std::size_t next = 0;
      // Figures standing before the total's column belong to the title.
      while (next < found.size() && found[next].first < ends[0]) ++next;
      for (std::size_t c = 0; c < ends.size(); ++c) {
        const bool here = next < found.size() && (c + 1 == ends.size() || found[next].first < ends[c + 1] ||
                                                  found.size() - next > ends.size() - c - 1);
        cells.push_back(here ? found[next++].second : std::string());
        if (cells.back().find('.') != std::string::npos) whole = false;
        if (!cells.back().empty()) any = true;
      }
      if (!whole || !any) continue;
      long long months = 0;
      for (std::size_t m = 1; m < cells.size(); ++m)
        if (!cells[m].empty()) months += std::stoll(cells[m]);
      EXPECT_EQ(cells[0].empty() ? 0 : std::stoll(cells[0]), months) << page[i];
      ++rows;
    }
    return rows;
  }

  reports::TEmployeeChooser previous_;
  std::vector<std::string> names;
  int figures = 0;
};

}  // namespace

TEST_F(LedgersOnComputedQuarter, EveryLedgerAddsUpItsMonthsAndTheRegisterNumbersThem) {
  base::StartParams().SetActionParameter(1);
  int shown = 0;
  const auto pages = testsupport::RunReportPages(0, &shown);
  const int offered = static_cast<int>(names.size());
  ASSERT_GT(offered, 1);
  EXPECT_GT(figures, offered) << "the quarter's wages were not read";
  EXPECT_EQ(shown, 2) << "the ledgers, then their register";
  // A page a ledger; the register follows on its own page.
  ASSERT_EQ(static_cast<int>(pages.size()), offered + 1) << dialogs->texts();
  int printed = 0;
  for (int i = 0; i < offered; ++i) {
    EXPECT_TRUE(PageHas(pages[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(i)])) << i;
    EXPECT_TRUE(PageHas(pages[static_cast<std::size_t>(i)], "list za rok 2026"));
    printed += CheckTextTotals(pages[static_cast<std::size_t>(i)]);
  }
  // The rendered text shows every amount row with figures that the ledgers
  // hold (and the whole-day rows above them besides).
  EXPECT_GE(printed, figures);
  const auto& reg = pages.back();
  EXPECT_TRUE(PageHas(reg, "Seznam mzdových listů za rok 2026"));
  for (int i = 0; i < offered; ++i) {
    const std::string& name = names[static_cast<std::size_t>(i)];
    std::string line;
    for (const auto& l : reg)
      if (l.find(name) != std::string::npos) line = l;
    ASSERT_NE(line, "") << name;
    const std::string number = std::to_string(i + 1);
    EXPECT_EQ(line.substr(line.size() - number.size()), number) << line;
  }
}

namespace {

bool WithWageList(master::Type_Kmen_obj& e) { return e.MPPNM() != 0; }

// The ledgers and their register of a view made ready as a run makes it.
std::vector<testsupport::ReportPage> LedgerPages(reports::MZLTTableIndexFilter& view) {
  reports::LoadLedgerCompanySettings(view, 1);
  view.Settings.from_month = 1;
  view.Settings.to_month = 3;
  view.Settings.year = 2026;
  view.AktIndexOL = -1;
  auto pages = testsupport::CapturePreviewPages([&view] { reports::PrintLedgersAndRegister(view, 1); });
  reports::SetPayrollLedgerView(nullptr);
  return pages;
}

}  // namespace

// Read a block at a time, whatever the block's size, the run prints what it
// prints over the company loaded whole: each ledger with its own
// employee's figures (a block's records take the room of the block
// before's) and the register of them all.
TEST_F(LedgersOnComputedQuarter, LedgersReadInBlocksPrintAsOverTheWholeCompany) {
  const int month = params::CompanyParams().GetMonth();
  std::vector<testsupport::ReportPage> whole;
  {
    reports::MZLTTableIndexFilter view;
    view.NaplnData_Kmen_SheetsOnDemand(WithWageList, {}, 1, month, 2, false, false, false);
    ASSERT_TRUE(view.EOLKmen);
    for (int i = 0; i < view.EOLKmen->Count(); ++i) view.EOLKmen->RecordAt(i, -1)->SetSpecMzl(2);
    whole = LedgerPages(view);
  }
  ASSERT_GT(whole.size(), 3u) << "more ledgers than the smallest block, and their register";
  for (const int block : {1, 2, reports::kLedgerBlock}) {
    reports::MZLTTableIndexFilter view;
    std::vector<reports::TPayslipBlockRow> rows;
    ASSERT_TRUE(reports::FindLedgerEmployees(view, WithWageList, month, rows));
    EXPECT_FALSE(view.EOLKmen) << "the first pass keeps no master record";
    view.ReadRowsInBlocks(std::move(rows), block, month);
    EXPECT_EQ(LedgerPages(view), whole) << "blocks of " << block;
    EXPECT_TRUE(view.BlocksIntact());
  }
}

// With the selection list's items known, the run offers the employees by
// those items alone and prints the chosen ones, in the order chosen.
TEST_F(LedgersOnComputedQuarter, TheChoiceIsOfferedWithoutTheMasterRecordsAndPrintedInItsOrder) {
  std::vector<std::string> in_file;
  {
    reports::MZLTTableIndexFilter view;
    view.NaplnData_Kmen_SheetsOnDemand(WithWageList, {}, 1, 3, 2, false, false, false);
    ASSERT_TRUE(view.EOLKmen);
    for (int i = 0; i < view.EOLKmen->Count(); ++i)
      in_file.push_back(core::TrimSpaces(view.EOLKmen->RecordAt(i, -1)->ItemTextByCode(2992, 0)));
  }
  ASSERT_GE(in_file.size(), 3u);
  const auto keys = reports::SetEmployeeChoiceKeys(
      [](const reports::TEmployeeChoice&) { return std::vector<std::string>{"Y1a"}; });
  int offered = 0;
  (void)reports::SetEmployeeChooser([&](tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice&, int&) {
    EXPECT_FALSE(view.EOLKmen) << "the master records are not held for the choice";
    if (!view.ChoiceRows) return false;
    offered = view.ChoiceRows->Count();
    view.ChoiceRows->Chosen = {2, 0};
    return true;
  });
  base::StartParams().SetActionParameter(1);
  int shown = 0;
  const auto pages = testsupport::RunReportPages(0, &shown);
  (void)reports::SetEmployeeChoiceKeys(keys);
  EXPECT_EQ(offered, static_cast<int>(in_file.size()));
  ASSERT_EQ(shown, 2) << dialogs->texts();
  ASSERT_EQ(pages.size(), 3u) << "two ledgers and their register";
  EXPECT_TRUE(PageHas(pages[0], in_file[2]));
  EXPECT_TRUE(PageHas(pages[1], in_file[0]));
  EXPECT_FALSE(PageHas(pages[0], in_file[0]));
  EXPECT_TRUE(PageHas(pages[2], "Seznam mzdových listů za rok 2026"));
}
