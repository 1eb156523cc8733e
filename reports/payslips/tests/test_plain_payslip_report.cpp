// The plain-paper payslips run by number on the computed quarter: one
// payslip per employee, as many on a sheet as the variant says, the Czech
// captions of the layout, figures that equal the wage sheet, and the data
// set of the e-mail distribution.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/ReportUnits.h"
#include "reports/payslips/PayslipEmployeeTest.h"
#include "reports/payslips/PlainPayslip.h"
#include "testsupport/company/quarter_company.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::PageHas;
using testsupport::ReportPage;

struct CountingSet : printtemplates::IReportMemberSet {
  std::vector<std::string> members;
  void SetHeaderEntry(const std::string&, const std::string&) override {}
  std::string PackStream(const std::string& bytes) override { return bytes; }
  void AddMember(std::string bytes) override { members.push_back(std::move(bytes)); }
  void SetCompressed(bool) override {}
};

class PlainPayslipReport : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    QuarterCompanyTest::SetUp();
    WriteEmptyBankCodeList();
    reports::RegisterReportUnits();
    dialogs->clear();
  }
  void TearDown() override {
    base::StartParams().SetActionParameter(0);
    reportengine::dispatch::ClearReportUnits();
    QuarterCompanyTest::TearDown();
  }
  std::vector<ReportPage> Run(int variant, int* shown = nullptr) {
    base::StartParams().SetActionParameter(variant);
    return testsupport::RunReportPages(78, shown);
  }
  // The payslips of a page: the title line of each.
  static int PayslipsOn(const ReportPage& page) {
    int n = 0;
    for (const auto& line : page)
      if (line.find("Výplatní lístek") != std::string::npos) ++n;
    return n;
  }
  static std::string Dump(const std::vector<ReportPage>& pages) { return ::testing::PrintToString(pages); }

};

}  // namespace

TEST_F(PlainPayslipReport, PayslipsPerSheetAsTheVariantSays) {
  struct Case {
    int variant;
    int per_page;
  };
  // Ten employees: one a page, two a page (A4 or continuous paper),
  // three a page.
  const Case cases[] = {{1, 1}, {11, 1}, {12, 1}, {61, 1}, {51, 1}, {21, 2}, {22, 2}, {31, 2}, {32, 2}, {4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    int shown = 0;
    const auto pages = Run(c.variant, &shown);
    EXPECT_EQ(shown, 1);
    int total = 0;
    for (const auto& page : pages) total += PayslipsOn(page);
    EXPECT_EQ(total, 10) << Dump(pages);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>((10 + c.per_page - 1) / c.per_page)) << Dump(pages);
    EXPECT_EQ(PayslipsOn(pages[0]), c.per_page);
  }
  // The variants with a message asked for it once each (an empty answer
  // prints none).
  ASSERT_EQ(dialogs->text_requests().size(), 3u);
  EXPECT_EQ(dialogs->text_requests()[0].caption, "Text:");
}

TEST_F(PlainPayslipReport, CzechCaptionsAndTheWageSheetsFigures) {
  base::StartParams().SetActionParameter(21);
  reports::RunPlainPayslips(-1, nullptr, 21);
  reports::VLTTableIndexFilter* view = reports::PlainPayslipView();
  ASSERT_NE(view, nullptr);
  // The net pay and the levies of the wage sheet, for each employee.
  std::vector<std::pair<std::string, std::string>> figures;
  for (int r = 0; r < view->RowCount(view->AktIndexOL); ++r) {
    master::Type_Kmen_obj& e = *view->RowEmployee(r, view->AktIndexOL);
    const double net = payrolldata::WageListValue(e, 3, 1, 0, "M_CistyPrijem", "MzlHo", 0);
    figures.emplace_back(core::TrimSpaces(e.ItemText("Y1a")), core::Int64ToString(std::llround(net)));
  }
  reports::FreePlainPayslips();
  // The run's own view holds the processed month's sheets: the quarter
  // pays its employees in March.
  EXPECT_TRUE(std::any_of(figures.begin(), figures.end(), [](const auto& f) { return f.second != "0"; }));

  const auto pages = Run(21);
  ASSERT_EQ(pages.size(), 5u);
  // The text page keeps every caption whole, where it runs past its box too.
  for (const char* caption : {"Výplatní lístek", "Středisko: 1", "Osobní číslo: 1", "Zdrav. pojišťovna:", "Denní pracovní",
                              "Osobní ohodnocení: 0", "03/2026", "Dovolená", "Hod.-Dny", "Odprac.dny", "Mzdy",
                              "Danění", "Zdanit. příjem", "********", "Čistý příjem", "Odvod org."})
    EXPECT_TRUE(PageHas(pages[0], caption)) << caption << Dump(pages);
  // Where a caption runs into its figure on the text page, the figure
  // moves on after a blank and the caption keeps its end.
  EXPECT_TRUE(PageHas(pages[0], "ZůstLoň/Nárok 0.00")) << Dump(pages);
  std::string all;
  for (const auto& page : pages)
    for (const auto& line : page) all += line + "\n";
  for (const auto& [number, net] : figures) {
    SCOPED_TRACE(number);
    if (net != "0") {
      EXPECT_NE(all.find(net), std::string::npos) << net;
    }
  }
  for (const auto& e : company->employees()) EXPECT_NE(all.find(e.name), std::string::npos) << e.name;
}

TEST_F(PlainPayslipReport, StoredPayslipsOfSeveralAPageAreEachOnTheirOwnPage) {
  // A member is one page: two or three payslips sharing a page would give
  // every employee on it the others' pay, or leave members missing.
  for (int variant : {-21, -4, -31}) {
    SCOPED_TRACE(variant);
    auto* counting = new CountingSet;
    const auto previous = printtemplates::SetMemberSetFactory(
        [counting] { return std::unique_ptr<printtemplates::IReportMemberSet>(counting); });
    reports::RunPlainPayslips(-1, nullptr, variant);
    EXPECT_TRUE(reports::PlainPayslipSettings().one_per_page);
    reports::FreePlainPayslips();
    (void)printtemplates::SetMemberSetFactory(previous);
    ASSERT_EQ(reports::PlainPayslipMemberSet().get(), counting);
    EXPECT_EQ(counting->members.size(), 10u);
    reports::PlainPayslipMemberSet().reset();
  }
}

TEST_F(PlainPayslipReport, TheDistributionStoresOneMemberPerEmployee) {
  // Three a page for the preview, but one page per employee into the data
  // set when "P124" is 90.
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P124", "90"));
  auto* counting = new CountingSet;
  const auto previous = printtemplates::SetMemberSetFactory(
      [counting] { return std::unique_ptr<printtemplates::IReportMemberSet>(counting); });
  reports::RunPlainPayslips(-1, nullptr, -4);
  EXPECT_TRUE(reports::PlainPayslipSettings().one_per_page);
  reports::FreePlainPayslips();
  (void)printtemplates::SetMemberSetFactory(previous);
  ASSERT_EQ(reports::PlainPayslipMemberSet().get(), counting);
  EXPECT_EQ(counting->members.size(), 10u);
  reports::PlainPayslipMemberSet().reset();
}

TEST_F(PlainPayslipReport, ACallersViewKeepsItsRowsAndIndexLists) {
  reports::VLTTableIndexFilter view;
  view.NaplnData_Kmen_MzlPol({}, {}, 1, 3, 1, false, false, false, false);
  const int own = view.EOLKmen->CreateFilteredIndexList([](core::TObject*, int) { return true; });
  view.AktIndexOL = own;
  const int rows = view.RowCount(own);
  const int lists = view.EOLKmen->IndexListHighIndex();
  auto* counting = new CountingSet;
  const auto previous = printtemplates::SetMemberSetFactory(
      [counting] { return std::unique_ptr<printtemplates::IReportMemberSet>(counting); });
  reports::RunPlainPayslips(-1, &view, -1);
  EXPECT_NE(view.AktIndexOL, own);
  reports::FreePlainPayslips();
  (void)printtemplates::SetMemberSetFactory(previous);
  EXPECT_EQ(counting->members.size(), 10u);
  EXPECT_EQ(view.AktIndexOL, own);
  EXPECT_EQ(view.EOLKmen->IndexListHighIndex(), lists);
  EXPECT_EQ(view.RowCount(own), rows);
  EXPECT_EQ(reports::PlainPayslipSettings().single_employee, -1);
  EXPECT_EQ(reports::RowFilterEmployee(), reports::kNoRowFilterEmployee);
  reports::PlainPayslipMemberSet().reset();
  // A view of another report is refused; the free procedure still runs.
  tableview::TExtTableIndexFilter other;
  EXPECT_THROW(reports::RunPlainPayslips(-1, &other, 1), std::invalid_argument);
  reports::FreePlainPayslips();
}

TEST_F(PlainPayslipReport, StoppedCollectionOutputsNothing) {
  dialogs->press_progress_cancel();
  int shown = 0;
  const auto pages = Run(21, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(pages.empty());
}

TEST_F(PlainPayslipReport, AStoredRunStoppedInItsLayoutHandsOnNoSet) {
  // A stored run collects its payslips as it lays them out: a stop there
  // leaves no set, not the payslips before it.
  dialogs->press_progress_cancel();
  const auto previous = printtemplates::SetMemberSetFactory(
      [] { return std::unique_ptr<printtemplates::IReportMemberSet>(std::make_unique<CountingSet>()); });
  reports::RunPlainPayslips(-1, nullptr, -4);
  reports::FreePlainPayslips();
  (void)printtemplates::SetMemberSetFactory(previous);
  EXPECT_EQ(reports::PlainPayslipMemberSet(), nullptr);
  reports::PlainPayslipMemberSet().reset();
}

TEST_F(PlainPayslipReport, TheEmployeeListsPayslipOfOneEmployee) {
  const std::int32_t id = company->employees()[0].employee.id;
  reports::RunPlainPayslips(id, nullptr, 1);
  EXPECT_EQ(reports::PlainPayslipSettings().single_employee, id);
  EXPECT_EQ(reports::RowFilterEmployee(), reports::kNoRowFilterEmployee);
  ASSERT_NE(reports::PlainPayslipView(), nullptr);
  EXPECT_EQ(reports::PlainPayslipView()->RowCount(reports::PlainPayslipView()->AktIndexOL), 1);
  ASSERT_NE(reports::PlainPayslipJob(), nullptr);
  EXPECT_EQ(reports::PlainPayslipJob()->GetRecordCount(-1), 1);
  reports::FreePlainPayslips();
  EXPECT_EQ(reports::PlainPayslipSettings().single_employee, -1);
  EXPECT_EQ(reports::PlainPayslipView(), nullptr);
}

// The sheets of the month handed over one by one, as a data set of them is
// written, are the same bytes as the sheets of the whole laid-out month,
// and each sheet before the one handed over is already freed.
TEST_F(PlainPayslipReport, SheetsHandedOverOneByOneAreTheWholeMonthsSheets) {
  (void)testsupport::CapturePreviewPages([] { reports::RunPlainPayslips(-1, nullptr, 4); });
  printtemplates::TExtKovraSes* job = reports::PlainPayslipJob();
  ASSERT_NE(job, nullptr);
  // A sheet's bytes: its enhanced metafile and its text page.
  const auto sheet = [](const reportengine::TSestVystup& o, int page) {
    std::string metafile, text;
    EXPECT_TRUE(o.WritePageMetafile(metafile, page, true));
    EXPECT_TRUE(o.WriteText(text, page + 1, page + 1, 1, {}));
    EXPECT_FALSE(metafile.empty());
    return metafile + '\x01' + text;
  };
  for (const int end_page : {0, 2}) {
    SCOPED_TRACE(end_page);
    if (end_page > 0) job->Report().EndPage = end_page;
    std::vector<std::string> whole;
    const reportengine::TSestVystup* output = job->Execute(true);
    ASSERT_NE(output, nullptr);
    for (int p = 0; p < output->PageCount(); ++p) whole.push_back(sheet(*output, p));
    ASSERT_EQ(whole.size(), end_page > 0 ? 2u : 4u);

    std::vector<std::string> streamed;
    bool earlier_freed = true;
    ASSERT_TRUE(job->RenderPageByPage([&](const reportengine::TSestVystup& o, int page) {
      EXPECT_EQ(page, static_cast<int>(streamed.size()));
      for (int q = 0; q < page; ++q) earlier_freed = earlier_freed && o.Page(q).Elements().empty();
      streamed.push_back(sheet(o, page));
      return true;
    }));
    EXPECT_TRUE(earlier_freed);
    EXPECT_EQ(streamed, whole);
    // The page count stays, the pages are gone.
    ASSERT_EQ(job->Report().output->PageCount(), static_cast<int>(whole.size()));
    for (int p = 0; p < job->Report().output->PageCount(); ++p)
      EXPECT_TRUE(job->Report().output->Page(p).Elements().empty()) << p;
  }
  reports::FreePlainPayslips();
}

TEST_F(PlainPayslipReport, ASheetThatCannotBeWrittenStopsTheHandingOver) {
  (void)testsupport::CapturePreviewPages([] { reports::RunPlainPayslips(-1, nullptr, 4); });
  printtemplates::TExtKovraSes* job = reports::PlainPayslipJob();
  ASSERT_NE(job, nullptr);
  std::vector<int> taken;
  EXPECT_FALSE(job->RenderPageByPage([&](const reportengine::TSestVystup&, int page) {
    taken.push_back(page);
    return page < 1;
  }));
  EXPECT_EQ(taken, (std::vector<int>{0, 1}));
  reports::FreePlainPayslips();
}

namespace {

// The members a stored run of the variant gives, and whether its rows were
// read a block at a time: a selection list installed without the items it
// shows makes the run load the employees whole (this one keeps everybody it
// is shown); with the items installed, or without a list, the run goes
// through the company in blocks of the given size.
struct PlainStoredRun {
  std::vector<std::string> members;
  bool blocks = false;
};

// `order` is the order the list's rows are chosen in (all of them, the
// last first when empty).
PlainStoredRun StorePlainPayslipsOfRun(int variant, bool whole, bool offered, int block_size,
                                       std::vector<int> order = {}) {
  auto* counting = new CountingSet;
  const auto previous_factory = printtemplates::SetMemberSetFactory(
      [counting] { return std::unique_ptr<printtemplates::IReportMemberSet>(counting); });
  const int previous_size = reports::SetPayslipBlockSize(block_size);
  const auto previous_keys = reports::SetEmployeeChoiceKeys(
      offered ? reports::TEmployeeChoiceKeys([](const reports::TEmployeeChoice&) {
        return std::vector<std::string>{"Y1a", "Jmeno"};
      })
              : reports::TEmployeeChoiceKeys{});
  reports::TPlainPayslipEmployeeChooser chooser;
  if (whole || offered)
    chooser = [order](tableview::TExtTableIndexFilter& view, int& list) {
      if (view.ChoiceRows) {
        EXPECT_EQ(view.EOLKmen, nullptr);
        view.ChoiceRows->Chosen = order;
        // Everybody, the last first: the rows follow the list's order.
        if (order.empty())
          for (int r = view.ChoiceRows->Count() - 1; r >= 0; --r) view.ChoiceRows->Chosen.push_back(r);
        return true;
      }
      list = view.AktIndexOL;
      return true;
    };
  const auto previous_chooser = reports::SetPlainPayslipEmployeeChooser(chooser);
  reports::RunPlainPayslips(-1, nullptr, variant);
  PlainStoredRun run;
  run.blocks = reports::PlainPayslipView() && reports::PlainPayslipView()->RowsInBlocks();
  reports::FreePlainPayslips();
  (void)reports::SetPlainPayslipEmployeeChooser(previous_chooser);
  (void)reports::SetEmployeeChoiceKeys(previous_keys);
  (void)reports::SetPayslipBlockSize(previous_size);
  (void)printtemplates::SetMemberSetFactory(previous_factory);
  if (reports::PlainPayslipMemberSet().get() == counting) run.members = counting->members;
  else delete counting;
  reports::PlainPayslipMemberSet().reset();
  return run;
}

}  // namespace

TEST_F(PlainPayslipReport, TheBlockWiseRunStoresWhatTheWholeListRunStores) {
  for (const int variant : {-1, -4, -51}) {
    SCOPED_TRACE(variant);
    const PlainStoredRun whole = StorePlainPayslipsOfRun(variant, true, false, 200);
    ASSERT_EQ(whole.members.size(), 10u);
    EXPECT_FALSE(whole.blocks);
    // One employee a block, three (a last block not full) and more than
    // the company has.
    for (const int block : {1, 3, 200}) {
      SCOPED_TRACE(block);
      const PlainStoredRun blocks = StorePlainPayslipsOfRun(variant, false, false, block);
      EXPECT_TRUE(blocks.blocks);
      EXPECT_EQ(blocks.members, whole.members);
    }
    // Chosen from the items the list shows, the last first: the same
    // payslips in the order chosen.
    const PlainStoredRun chosen = StorePlainPayslipsOfRun(variant, false, true, 3);
    EXPECT_TRUE(chosen.blocks);
    EXPECT_EQ(chosen.members, std::vector<std::string>(whole.members.rbegin(), whole.members.rend()));
    // Each block of three holds employees scattered through the file (the
    // first, the last and one between, ...): a block reads its own records
    // and none of those lying between them.
    const std::vector<int> scattered{0, 9, 5, 1, 8, 4, 2, 7, 3, 6};
    const PlainStoredRun apart = StorePlainPayslipsOfRun(variant, false, true, 3, scattered);
    EXPECT_TRUE(apart.blocks);
    std::vector<std::string> expected;
    for (const int r : scattered) expected.push_back(whole.members[static_cast<std::size_t>(r)]);
    EXPECT_EQ(apart.members, expected);
  }
}

TEST_F(PlainPayslipReport, TheBlockWiseRunShowsTheSheetsOfTheWholeListRun) {
  // Three a page: the sheets' seams fall inside a block and between them.
  auto pages = [](bool whole) {
    const int previous_size = reports::SetPayslipBlockSize(2);
    const auto previous_chooser = reports::SetPlainPayslipEmployeeChooser(
        whole ? reports::TPlainPayslipEmployeeChooser([](tableview::TExtTableIndexFilter& view, int& list) {
          list = view.AktIndexOL;
          return true;
        })
              : reports::TPlainPayslipEmployeeChooser{});
    std::vector<ReportPage> shown = testsupport::CapturePreviewPages([] { reports::RunPlainPayslips(-1, nullptr, 4); });
    const bool blocks = reports::PlainPayslipView() && reports::PlainPayslipView()->RowsInBlocks();
    EXPECT_EQ(blocks, !whole);
    reports::FreePlainPayslips();
    (void)reports::SetPlainPayslipEmployeeChooser(previous_chooser);
    (void)reports::SetPayslipBlockSize(previous_size);
    return shown;
  };
  const std::vector<ReportPage> whole = pages(true);
  ASSERT_EQ(whole.size(), 4u);
  EXPECT_EQ(pages(false), whole) << Dump(whole);
}

TEST_F(PlainPayslipReport, TheSortedBlockWiseRunShowsTheSheetsOfTheWholeListRun) {
  // Three a page sorted by the option table's sort: everybody has the same
  // payout place, so the one sort group spans every block of two and the
  // blocks are read in name order, not in file order.
  params::TParam& p = params::CompanyParams();
  struct Case {
    bool sorted;
    bool whole;
  };
  auto pages = [&p](const Case& c) {
    EXPECT_TRUE(p.SetItemByKey("PL101", c.sorted ? "A" : "N"));
    EXPECT_EQ(p.GetOptionTableFlag(1), c.sorted);
    const int previous_size = reports::SetPayslipBlockSize(2);
    const auto previous_chooser = reports::SetPlainPayslipEmployeeChooser(
        c.whole ? reports::TPlainPayslipEmployeeChooser([](tableview::TExtTableIndexFilter& view, int& list) {
          list = view.AktIndexOL;
          return true;
        })
                : reports::TPlainPayslipEmployeeChooser{});
    std::vector<ReportPage> shown = testsupport::CapturePreviewPages([] { reports::RunPlainPayslips(-1, nullptr, 4); });
    const bool blocks = reports::PlainPayslipView() && reports::PlainPayslipView()->RowsInBlocks();
    EXPECT_EQ(blocks, !c.whole);
    reports::FreePlainPayslips();
    (void)reports::SetPlainPayslipEmployeeChooser(previous_chooser);
    (void)reports::SetPayslipBlockSize(previous_size);
    return shown;
  };
  const std::vector<ReportPage> whole = pages({true, true});
  ASSERT_EQ(whole.size(), 4u);
  EXPECT_EQ(pages({true, false}), whole) << Dump(whole);
  // The sort changed the order: the file order gives other sheets.
  EXPECT_NE(pages({false, false}), whole);
  EXPECT_TRUE(p.SetItemByKey("PL101", "N"));
}
