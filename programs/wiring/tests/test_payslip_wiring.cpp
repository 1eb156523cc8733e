// The payslips reached from the windows on the company whose first quarter
// the computation console computed: report 22 from the menu with its
// employees chosen in the selection list, and the distribution screen from
// its opening to its rows paired with the payslips it stored.
#include "programs/wiring/PayslipWiring.h"
#include "testsupport/main/test_dirs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include <memory>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "codelists/forms/EmployeeList.h"
#include "codelists/forms/CostCentreTable.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/QjfMemberSet.h"
#include "printtemplates/forms/ReportDistributionList.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportUnits.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/payslips/PayslipBlocks.h"
#include "reports/payslips/PayslipEmployeeTest.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/payslips/U_S_VLbvst.h"
#include "reports/payslips/FormPayslip.h"
#include "reports/payslips/PlainPayslip.h"
#include "testsupport/company/quarter_company.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;
namespace pt = printtemplates;
using testsupport::PageHas;

class PayslipWiring : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    QuarterCompanyTest::SetUp();
    previous_sets = pt::SetMemberSetFactory(pt::NewQjfMemberSet);
    programs::InstallPayslipWiring();
    dialogs->clear();
  }
  void TearDown() override {
    mainwindow::SetEmployeeSelectionShow(nullptr);
    (void)reports::SetLedgerMonthAsker({});
    (void)reports::SetLedgerCostCentreChooser({});
    codelists::TabAkKmUdKovraRoluj::Operations().EmployeeReport = {};
    (void)reports::SetEmployeeChooser({});
    (void)reports::SetEmployeeChoiceKeys({});
    (void)reports::SetPlainPayslipEmployeeChooser({});
    pt::InstallPayslipDistribution({}, {});
    (void)pt::SetMemberSetFactory(previous_sets);
    reports::PayslipMemberSet().reset();
    reportengine::dispatch::ClearReportUnits();
    QuarterCompanyTest::TearDown();
  }
  // The employee IDs of the sample employees, by name.
  std::vector<std::pair<std::string, std::int32_t>> SampleIds() {
    tableview::TExtTableIndexFilter view;
    view.NaplnData_Kmen_MzlPol({}, {}, 1, 3, 1, false, true, true, false);
    std::vector<std::pair<std::string, std::int32_t>> ids;
    for (const auto& sample : company->employees())
      for (int i = 0; i < view.EOLKmen->Count(); ++i)
        if (auto* e = view.EOLKmen->RecordAt(i, -1); e && e->ItemText("JmenoTituly").find(sample.name) != std::string::npos)
          ids.emplace_back(sample.name, e->EmployeeId());
    return ids;
  }

  // The personnel records the screen reads the e-mail and the attachment
  // type from: one per employee, every other one asking for a PDF.
  // With `document`, each also holds an identity card numbered `document`
  // + the employee ID.
  void WritePersonnelRecords(const std::string& document = {}) {
    const auto samples = SampleIds();
    (void)params::CompanyParams();
    tableview::TExtTableIndexFilter::SetPersonalDataChecked(true);
    const std::string path = base::StartParams().GetPersonnelMasterPathByKind(0);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(std::filesystem::path(path).replace_extension(".LCK")).put('\0');
    auto s = master::TPersStream::Create(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('W', false));
    std::int32_t position = 1;
    for (const auto& [name, id] : samples) {
      master::TPersMemRecord r;
      r.set(master::persmem::ID_ZAMESTNANCE, id);
      r.set(master::persmem::POZICE, position);
      master::Type_Pers_obj p(r);
      ASSERT_TRUE(p.SetItemByKey("PE010", "zam" + std::to_string(id) + "@firma.cz"));
      ASSERT_TRUE(p.SetItemByKey("PE042", position % 2 == 0 ? "1" : "0"));
      if (!document.empty()) {
        ASSERT_TRUE(p.SetItemByKey("PE002", document + std::to_string(id)));
      }
      ASSERT_TRUE(s->WriteRecord(p.Record(), false));
      ++position;
    }
    // Each master record points at its personnel record.
    auto m = master::TKmenStream::CreateForUpdate(base::StartParams().GetMasterFilePath(), 0);
    for (std::int32_t n = 1; n < m->GetRecordCount(); ++n) {
      master::KmenImage image;
      ASSERT_TRUE(m->ReadRawRecord(image, n));
      for (std::size_t i = 0; i < samples.size(); ++i)
        if (image.m().i32(master::kmen::ID_ZAM) == samples[i].second)
          image.m().set_i32(master::kmen::PPOS, static_cast<std::int32_t>(i + 1));
      ASSERT_TRUE(m->WriteRawRecord(image, n));
    }
  }

  // The payslip's pages name an employee in capitals or as written.
  static int PagesNaming(const std::vector<testsupport::ReportPage>& pages, const std::string& name) {
    int on = 0;
    for (const auto& page : pages) on += PageHas(page, name) || PageHas(page, core::utf8_upper(name)) ? 1 : 0;
    return on;
  }

  // The captions of the messages shown, but the missing bank list's.
  std::vector<std::string> LedgerMessages() const {
    std::vector<std::string> captions;
    for (const auto& e : dialogs->entries())
      if (e.message.text.find("Číselník bank neexistuje") == std::string::npos) captions.push_back(e.message.caption);
    return captions;
  }

  pt::TMemberSetFactory previous_sets;
};

}  // namespace

// The menu's payslips run without a view (report 22 the Qo payslip, 78
// the plain-paper one): the selection list offers the employees who get a
// payslip, and only those the user marks are printed; leaving the list
// without a mark prints nothing.
TEST_F(PayslipWiring, MenuPayslipsPrintTheEmployeesMarkedInTheSelectionList) {
  WritePersonnelRecords();  // the plain-paper payslip reads them
  reports::RegisterReportUnits();
  const auto samples = SampleIds();
  ASSERT_EQ(samples.size(), company->employees().size());
  struct Case {
    const char* what;
    int marked;  // the first rows of the list
    bool confirmed;
  };
  for (const auto& [report, list_code] : {std::pair{22, "W14T"}, std::pair{78, "SVC14T"}}) {
    for (const Case& c :
         {Case{"two marked", 2, true}, Case{"one marked", 1, true}, Case{"left without a mark", 0, false}}) {
      SCOPED_TRACE(std::to_string(report) + " " + c.what);
      dialogs->clear();
      std::string code;
      int offered = 0;
      std::set<std::int32_t> chosen;
      mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
        code = s.Form->FTableId;
        tableview::TRolTexts ids;
        (void)s.GetAllColumnValues("Y1e", ids);
        offered = static_cast<int>(ids.size());
        for (int row = 1; row <= c.marked; ++row) {
          s.Form->Stringgrid->MarkRow(row, 1);
          chosen.insert(std::stoi(core::TrimSpaces(ids[static_cast<std::size_t>(row - 1)])));
        }
        if (c.confirmed) s.Form->PovolitTisk();
      });
      int shown = 0;
      const auto pages = testsupport::RunReportPages(report, &shown);
      EXPECT_EQ(code, list_code);
      EXPECT_GE(offered, 2);
      EXPECT_EQ(shown, c.marked > 0 ? 1 : 0);
      ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.marked));
      for (const auto& [name, id] : samples) EXPECT_EQ(PagesNaming(pages, name), chosen.contains(id) ? 1 : 0) << name;
      for (const auto& e : dialogs->entries())
        if (e.message.text.find("Číselník bank neexistuje") == std::string::npos)
          ADD_FAILURE() << e.message.caption << ": " << e.message.text;
    }
  }
}

// The screen opens with the view of the payslip its company prints, and
// preparing a new output stores one payslip per employee into the screen's
// data set, which the grid's rows are paired with ("VypLisD" the month).
TEST_F(PayslipWiring, TheDistributionScreenPreparesItsOutputAndPairsTheRows) {
  enum class View { Form, Client, Plain };
  struct Case {
    const char* what;
    char p124;
    View view;
  };
  WritePersonnelRecords();
  for (const Case& c : {Case{"onto forms", ' ', View::Form}, Case{"client variant", 'Q', View::Client},
                        Case{"plain paper", 'T', View::Plain}}) {
    SCOPED_TRACE(c.what);
    if (c.p124 != ' ') {
      ASSERT_TRUE(params::CompanyParams().SetItemByKey("P124", std::to_string(static_cast<int>(c.p124))));
    }
    pt::DistributionHooks hooks;
    hooks.choose = [](const std::vector<std::string>&, int) { return 0; };  // "Všechny"
    int rows = 0, members = 0, paired = 0;
    bool spooled = false;
    std::string month;
    std::set<std::string> member_ids, paired_ids;
    bool prepared = false;
    QTimer::singleShot(0, [&] {
      pt::TabAkKmUdKovraRoluj* s = pt::PayslipDistributionScreen();
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(dynamic_cast<reports::BvstTTableIndexFilter*>(s->GetDataFilter()) != nullptr, c.view == View::Client);
      EXPECT_EQ(dynamic_cast<reports::VlFTTableIndexFilter*>(s->GetDataFilter()) != nullptr, c.view == View::Form);
      EXPECT_EQ(dynamic_cast<reports::VLTTableIndexFilter*>(s->GetDataFilter()) != nullptr, c.view == View::Plain);
      prepared = s->PrepareOutput();
      const pt::TPayslipDistribution& d = s->Distribution();
      rows = static_cast<int>(s->Distribution().Rows().size());
      if (const pt::TQJFFileSetObject* set = d.DataSet()) {
        members = set->StreamCount();
        spooled = set->Spooled();
        month = set->GetHeaderValue("Mes");
        for (int n = 0; n < members; ++n) member_ids.insert(core::TrimSpaces(set->GetHeaderValue("I" + std::to_string(n))));
      }
      for (int r = 0; r < rows; ++r) {
        const std::string shown = s->Form->Stringgrid->GetCells(pt::kColVypLisD + 1, r + 1);
        if (shown.empty()) continue;
        ++paired;
        EXPECT_EQ(shown, "0326");
        paired_ids.insert(core::TrimSpaces(s->Form->Stringgrid->GetCells(pt::kColY1e + 1, r + 1)));
      }
      s->SetClosedFlag(1);
      s->Form->close();
    });
    pt::OpenPayslipDistributionScreen("W56T", false, "", false, nullptr, 8, hooks);
    (void)pt::ClosePayslipDistributionScreen();
    EXPECT_TRUE(prepared);
    EXPECT_TRUE(spooled) << "the month's output is held in memory";
    EXPECT_EQ(month, "0326");
    EXPECT_EQ(members, static_cast<int>(company->employees().size()));
    EXPECT_GE(rows, members);
    EXPECT_EQ(paired, members);
    EXPECT_EQ(paired_ids, member_ids);
    EXPECT_EQ(reports::PayslipMemberSet(), nullptr);
    EXPECT_EQ(reports::PlainPayslipMemberSet(), nullptr);
  }
}

// A stored run whose spool the disk will not take (a file-size limit)
// says why and hands no set on, so that the screen never pairs its rows
// with half a month.
TEST_F(PayslipWiring, AStoredRunWhoseSpoolFillsHandsNoSetOn) {
  WritePersonnelRecords();
  bool stored = true;
  int members = -1;
  pt::DistributionHooks hooks;
  hooks.choose = [](const std::vector<std::string>&, int) { return 0; };
  QTimer::singleShot(0, [&] {
    pt::TabAkKmUdKovraRoluj* s = pt::PayslipDistributionScreen();
    ASSERT_NE(s, nullptr);
    std::vector<int> rows;
    for (int r = 0; r < static_cast<int>(s->Distribution().Rows().size()); ++r) rows.push_back(r);
    // The month's members fill twice what the disk takes; the run's other
    // files are smaller.
    std::uint64_t month_bytes = 0;
    {
      pt::TQJFFileSetObject whole;
      ASSERT_TRUE(programs::RunDistributionPayslips(rows, 2, {pt::PayslipView::OntoForms, 2}, &whole));
      for (int m = 0; m < whole.StreamCount(); ++m) month_bytes += whole.GetStream(m)->size();
    }
    ASSERT_GT(month_bytes, 0u);
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    struct TLimit {
      rlimit before;
      void (*signal)(int);
      ~TLimit() {
        (void)::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signal);
      }
    } limit{before, std::signal(SIGXFSZ, SIG_IGN)};
    struct rlimit small = before;
    small.rlim_cur = month_bytes / 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    pt::TQJFFileSetObject out;
    try {
      stored = programs::RunDistributionPayslips(rows, 2, {pt::PayslipView::OntoForms, 2}, &out);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    members = out.StreamCount();
    s->SetClosedFlag(1);
    s->Form->close();
  });
  pt::OpenPayslipDistributionScreen("W56T", false, "", false, nullptr, 8, hooks);
  (void)pt::ClosePayslipDistributionScreen();
  EXPECT_FALSE(stored);
  EXPECT_EQ(members, 0);
  EXPECT_EQ(reports::PayslipMemberSet(), nullptr);
  bool told = false;
  for (const auto& e : dialogs->entries())
    told = told || (e.message.text.find("nelze připravit") != std::string::npos &&
                    e.message.text.find("nelze zapsat") != std::string::npos);
  EXPECT_TRUE(told);
}

// The screen's stored runs read the employees of its rows from the period's
// files in blocks (of two here, so that a block ends inside the rows and
// skips the row left out) into the run's own view, and store the payslips
// the run over the screen's view narrowed to the rows stores, in the same
// order; an employee whose record is marked cancelled is among the screen's
// rows and keeps his payslip.
TEST_F(PayslipWiring, TheDistributionScreensRunsReadItsRowsInBlocksAndStoreWhatItsViewsRunStores) {
  WritePersonnelRecords();
  const std::int32_t marked = SampleIds().at(3).second;
  {
    auto m = master::TKmenStream::CreateForUpdate(base::StartParams().GetMasterFilePath(), 0);
    for (std::int32_t n = 1; n < m->GetRecordCount(); ++n) {
      master::KmenImage image;
      ASSERT_TRUE(m->ReadRawRecord(image, n));
      if (image.m().i32(master::kmen::ID_ZAM) != marked) continue;
      image.m().set_u8(master::kmen::EINDIKACEZRUSENEVETY, 1);
      ASSERT_TRUE(m->WriteRawRecord(image, n));
    }
  }
  struct Case {
    const char* what;
    char p124;
    pt::PayslipRun run;
  };
  const int previous_size = reports::SetPayslipBlockSize(2);
  for (const Case& c : {Case{"onto forms", ' ', {pt::PayslipView::OntoForms, 2}},
                        Case{"plain paper", 'T', {pt::PayslipView::PlainPaper, -1}}}) {
    SCOPED_TRACE(c.what);
    const bool plain = c.run.view == pt::PayslipView::PlainPaper;
    if (c.p124 != ' ') {
      ASSERT_TRUE(params::CompanyParams().SetItemByKey("P124", std::to_string(static_cast<int>(c.p124))));
    }
    const auto run_view = [plain]() -> reports::TPayslipBlockView* {
      if (plain) return reports::PlainPayslipView();
      return reports::PayslipView();
    };
    std::vector<std::vector<std::uint8_t>> by_blocks, by_view;
    std::vector<std::string> ids_by_blocks, ids_by_view;
    bool stored = false, blocks = false, own_view = false;
    int rows_of_screen = 0;
    pt::DistributionHooks hooks;
    hooks.choose = [](const std::vector<std::string>&, int) { return 0; };
    QTimer::singleShot(0, [&] {
      pt::TabAkKmUdKovraRoluj* s = pt::PayslipDistributionScreen();
      ASSERT_NE(s, nullptr);
      tableview::TExtTableIndexFilter* view = s->GetDataFilter();
      const auto& all = s->Distribution().Rows();
      rows_of_screen = static_cast<int>(all.size());
      std::vector<int> rows;
      std::set<std::int32_t> ids;
      for (int r = 0; r < rows_of_screen; ++r)
        if (r != 1) {
          rows.push_back(r);
          ids.insert(all[static_cast<std::size_t>(r)].id);
        }
      const auto previous_sets = pt::SetMemberSetFactory([&] {
        const reports::TPayslipBlockView* v = run_view();
        blocks = v != nullptr && v->RowsInBlocks();
        own_view = v != nullptr && v != view;
        return pt::NewQjfMemberSet();
      });
      pt::TQJFFileSetObject out;
      stored = programs::RunDistributionPayslips(rows, 2, c.run, &out);
      const auto names = [](const pt::TQJFFileSetObject& set, std::vector<std::vector<std::uint8_t>>& members,
                            std::vector<std::string>& keys) {
        for (int m = 0; m < set.StreamCount(); ++m) {
          members.push_back(*set.GetStream(m));
          keys.push_back(core::TrimSpaces(set.GetHeaderValue("I" + std::to_string(m))));
        }
      };
      names(out, by_blocks, ids_by_blocks);
      (void)pt::SetMemberSetFactory(previous_sets);
      // The same rows over the screen's view, as the run over a caller's
      // view goes.
      const int view_list = view->AktIndexOL;
      const int kmen_list = view->EOLKmen->PrectiIndexOL();
      const int list = view->EOLKmen->CreateFilteredIndexListOf(
          [&ids](core::TObject* item, int) {
            auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
            return e != nullptr && ids.contains(e->EmployeeId());
          },
          -1);
      view->AktIndexOL = view->EOLKmen->NastavAktualIndexOL(list);
      if (plain) {
        reports::RunPlainPayslips(-1, view, c.run.argument);
        reports::FreePlainPayslips();
      } else {
        reports::RunPayslipReport(-1, view, c.run.argument);
        reports::FreePayslipReport();
      }
      view->EOLKmen->FreeLastIndexList();
      (void)view->EOLKmen->NastavAktualIndexOL(kmen_list);
      view->AktIndexOL = view_list;
      auto& set = plain ? reports::PlainPayslipMemberSet() : reports::PayslipMemberSet();
      if (auto* members = dynamic_cast<pt::TQjfMemberSet*>(set.get())) names(members->FileSet(), by_view, ids_by_view);
      set.reset();
      s->SetClosedFlag(1);
      s->Form->close();
    });
    pt::OpenPayslipDistributionScreen("W56T", false, "", false, nullptr, 8, hooks);
    (void)pt::ClosePayslipDistributionScreen();
    EXPECT_TRUE(stored);
    EXPECT_TRUE(blocks);
    EXPECT_TRUE(own_view);
    ASSERT_GE(rows_of_screen, 4);
    EXPECT_FALSE(by_blocks.empty());
    EXPECT_LT(by_blocks.size(), company->employees().size());
    EXPECT_EQ(ids_by_blocks, ids_by_view);
    EXPECT_NE(std::find(ids_by_view.begin(), ids_by_view.end(), std::to_string(marked)), ids_by_view.end());
    EXPECT_TRUE(by_blocks == by_view);
  }
  (void)reports::SetPayslipBlockSize(previous_size);
}

// Printing from the screen on plain paper shows the payslips of the chosen
// rows only, and the screen's view keeps its rows and index list.
TEST_F(PayslipWiring, TheDistributionScreenPrintsPlainPaperPayslipsOfItsRows) {
  WritePersonnelRecords();
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P124", std::to_string(static_cast<int>('T'))));
  const auto samples = SampleIds();
  ASSERT_GE(samples.size(), 2u);
  pt::DistributionHooks hooks;
  hooks.choose = [](const std::vector<std::string>&, int) { return 3; };  // "Aktuální řádek"
  int shown = 0, rows_before = -1, rows_after = -2, list_before = -1, list_after = -2;
  bool printed = false;
  const std::int32_t chosen = samples[1].second;
  const auto pages = testsupport::CapturePreviewPages(
      [&] {
        QTimer::singleShot(0, [&] {
          pt::TabAkKmUdKovraRoluj* s = pt::PayslipDistributionScreen();
          ASSERT_NE(s, nullptr);
          tableview::TExtTableIndexFilter* view = s->GetDataFilter();
          list_before = view->AktIndexOL;
          rows_before = view->RowCount(view->AktIndexOL);
          const auto& rows = s->Distribution().Rows();
          for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r].id == chosen) s->Distribution().SetCurrentRow(static_cast<int>(r));
          printed = s->Distribution().PrintOrStorePayslips(1);
          list_after = view->AktIndexOL;
          rows_after = view->RowCount(view->AktIndexOL);
          s->SetClosedFlag(1);
          s->Form->close();
        });
        pt::OpenPayslipDistributionScreen("W56T", false, "", false, nullptr, 8, hooks);
        (void)pt::ClosePayslipDistributionScreen();
      },
      &shown);
  EXPECT_TRUE(printed);
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(pages.empty());
  for (const auto& [name, id] : samples) EXPECT_EQ(PagesNaming(pages, name), id == chosen ? 1 : 0) << name;
  EXPECT_EQ(list_after, list_before);
  EXPECT_EQ(rows_after, rows_before);
  EXPECT_EQ(reports::PlainPayslipView(), nullptr);
  for (const auto& e : dialogs->entries())
    if (e.message.text.find("Číselník bank neexistuje") == std::string::npos)
      ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}

// The employee list's payslip actions print the payslip of the current
// row's employee only: 117 onto the form, 118 on plain paper.
TEST_F(PayslipWiring, TheEmployeeListPrintsThePayslipOfTheCurrentRow) {
  WritePersonnelRecords();  // the plain-paper payslip reads them
  const auto samples = SampleIds();
  ASSERT_GE(samples.size(), 2u);
  for (const int code : {117, 118}) {
    for (const std::size_t which : {std::size_t{0}, samples.size() - 1}) {
      const auto& [chosen_name, chosen] = samples[which];
      SCOPED_TRACE(std::to_string(code) + " " + chosen_name);
      dialogs->clear();
      bool on_row = false;
      int shown = 0;
      const auto pages = testsupport::CapturePreviewPages(
          [&] {
            QTimer::singleShot(0, [&] {
              codelists::TabAkKmUdKovraRoluj* s = codelists::EmployeeListScreen();
              ASSERT_NE(s, nullptr);
              auto& grid = *s->Form->Stringgrid;
              const int col = s->ColumnIndexByName("Y1e") + 1;
              for (int r = 1; r < grid.RowCount(); ++r)
                if (core::TrimSpaces(grid.GetCells(col, r)) == std::to_string(chosen)) {
                  grid.SetRow(r);
                  on_row = true;
                }
              s->ExecuteAction(code);
              s->Form->close();
            });
            codelists::OpenEmployeeListFull("W8T", true, "", false, true, nullptr, nullptr, -9);
            (void)codelists::CloseEmployeeList();
          },
          &shown);
      ASSERT_TRUE(on_row);
      EXPECT_EQ(shown, 1);
      ASSERT_FALSE(pages.empty());
      for (const auto& [name, id] : samples) EXPECT_EQ(PagesNaming(pages, name) > 0, id == chosen) << name;
      EXPECT_EQ(reports::PayslipRunEmployeeId(), -1);
      EXPECT_EQ(reports::PlainPayslipSettings().single_employee, -1);
      EXPECT_EQ(reports::RowFilterEmployee(), reports::kNoRowFilterEmployee);
      for (const auto& e : dialogs->entries())
        if (e.message.text.find("Číselník bank neexistuje") == std::string::npos)
          ADD_FAILURE() << e.message.caption << ": " << e.message.text;
    }
  }
}

// Action 113 of the employee list prints the payroll ledger of the row's
// employee alone, and no register after it.
TEST_F(PayslipWiring, TheEmployeeListPrintsTheLedgerOfTheCurrentRow) {
  const auto samples = SampleIds();
  ASSERT_GE(samples.size(), 2u);
  for (const std::size_t which : {std::size_t{0}, samples.size() - 1}) {
    const auto& [chosen_name, chosen] = samples[which];
    SCOPED_TRACE(chosen_name);
    dialogs->clear();
    bool on_row = false;
    int shown = 0;
    const auto pages = testsupport::CapturePreviewPages(
        [&] {
          QTimer::singleShot(0, [&] {
            codelists::TabAkKmUdKovraRoluj* s = codelists::EmployeeListScreen();
            ASSERT_NE(s, nullptr);
            auto& grid = *s->Form->Stringgrid;
            const int col = s->ColumnIndexByName("Y1e") + 1;
            for (int r = 1; r < grid.RowCount(); ++r)
              if (core::TrimSpaces(grid.GetCells(col, r)) == std::to_string(chosen)) {
                grid.SetRow(r);
                on_row = true;
              }
            s->ExecuteAction(113);
            s->Form->close();
          });
          codelists::OpenEmployeeListFull("W8T", true, "", false, true, nullptr, nullptr, -9);
          (void)codelists::CloseEmployeeList();
        },
        &shown);
    ASSERT_TRUE(on_row);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(PageHas(pages[0], "za rok 2026"));
    for (const auto& [name, id] : samples) EXPECT_EQ(PagesNaming(pages, name) > 0, id == chosen) << name;
    // March is computed but its reports are not marked created: the
    // ledger ends with February, and says so once.
    EXPECT_EQ(LedgerMessages(), std::vector<std::string>{"Nejsou sestavy"});
  }
}

// Report 0 from the menu: the employees marked in the selection list get a
// ledger each, and the register of the printed ledgers follows.
TEST_F(PayslipWiring, MenuLedgerPrintsTheMarkedEmployeesAndTheirRegister) {
  reports::RegisterReportUnits();
  base::StartParams().SetActionParameter(1);
  std::string code;
  mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
    code = s.Form->FTableId;
    for (int row = 1; row <= 2; ++row) s.Form->Stringgrid->MarkRow(row, 1);
    s.Form->PovolitTisk();
  });
  int shown = 0;
  const auto pages = testsupport::RunReportPages(0, &shown);
  base::StartParams().SetActionParameter(0);
  EXPECT_EQ(code, "S1T");
  EXPECT_EQ(shown, 2);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(PageHas(pages[2], "Seznam mzdových listů za rok 2026"));
  EXPECT_EQ(LedgerMessages(), std::vector<std::string>{"Nejsou sestavy"});
}

namespace {

// Acts on the modal window named so once it is up (the dispatcher's run
// shows other windows first); gives up after a while.
void WhenModalShown(const QString& name, std::function<void(QWidget&)> act, int tries = 500) {
  QTimer::singleShot(0, [name, act, tries] {
    QWidget* w = QApplication::activeModalWidget();
    if (w != nullptr && w->objectName() == name) {
      act(*w);
      return;
    }
    if (tries > 0) WhenModalShown(name, act, tries - 1);
  });
}

}  // namespace

// Report 0 in mode 3: the range chosen in the month-range dialog, bounded
// by the last month the ledger may print, titles the ledger.
TEST_F(PayslipWiring, MenuLedgerOfAChosenMonthRangeTitlesTheRange) {
  reports::RegisterReportUnits();
  base::StartParams().SetActionParameter(3);
  mainwindow::SetEmployeeSelectionShow([](mainwindow::TabAkKmUdKovraRoluj& s) {
    s.Form->Stringgrid->MarkRow(1, 1);
    s.Form->PovolitTisk();
  });
  int highest = 0;
  WhenModalShown("F_VyberObdobi", [&](QWidget& d) {
    auto* od = d.findChild<QSpinBox*>("se_Od");
    ASSERT_NE(od, nullptr);
    highest = od->maximum();
    od->setValue(2);
    d.findChild<QPushButton*>("b_OK")->click();
  });
  int shown = 0;
  const auto pages = testsupport::RunReportPages(0, &shown);
  base::StartParams().SetActionParameter(0);
  // March's reports are not marked created: February is the last month.
  EXPECT_EQ(highest, 2);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 1u);
  // The title's first words share the line with the department column.
  EXPECT_TRUE(PageHas(pages[0], "za vybrané období 2-2/2026"));
  EXPECT_FALSE(PageHas(pages[0], "za rok 2026"));
}

// Report 0 in mode 2: the cost-centre table "W25T" stays open, and each
// confirmation prints the ledgers of the employees of the cost centres
// marked then, with their register; a confirmation without a mark says so.
TEST_F(PayslipWiring, MenuLedgerByCostCentrePrintsTheEmployeesOfTheMarkedCentres) {
  {
    payrolldata::TExtObjectListNazUt centres;
    ASSERT_EQ(centres.Load(nullptr), core::LoadResult::Loaded);
    auto c = std::make_unique<payrolldata::Type_NazUt_obj>();
    c->SetNumber(2);
    c->SetName("Sklad");
    centres.Add(std::move(c));
    ASSERT_TRUE(centres.BeginEdit());
    ASSERT_TRUE(centres.SaveAll());
    centres.EndEdit();
  }
  reports::RegisterReportUnits();
  base::StartParams().SetActionParameter(2);
  std::string code;
  std::vector<std::string> told_unmarked;
  // The table opens once the dispatcher's run is under way.
  std::function<void(int)> drive = [&](int tries) {
    namespace cc = codelists::costcentres;
    cc::TSesStrKovraRoluj* s = cc::CostCentreScreen();
    if (s == nullptr || !s->Form || !s->Form->isVisible()) {
      if (tries > 0) QTimer::singleShot(0, [&drive, tries] { drive(tries - 1); });
      return;
    }
    code = s->Form->FTableId;
    auto& grid = *s->Form->Stringgrid;
    const int col = s->ColumnIndexByName("NUT01") + 1;
    dialogs->clear();
    s->ExecuteAction(0);
    for (const auto& e : dialogs->entries()) told_unmarked.push_back(e.message.text);
    for (int r = 1; r < grid.RowCount(); ++r)
      if (core::TrimSpaces(grid.GetCells(col, r)) == "2") grid.SetCellMarked(1, r, 1);
    s->ExecuteAction(0);
    s->SetClosedFlag(1);
    s->Form->close();
  };
  QTimer::singleShot(0, [&drive] { drive(500); });
  int shown = 0;
  const auto pages = testsupport::RunReportPages(0, &shown);
  base::StartParams().SetActionParameter(0);
  EXPECT_EQ(code, "W25T");
  EXPECT_EQ(told_unmarked, std::vector<std::string>{"Pro sestavu nejsou vybrána žádná data."});
  // Department 2 holds five employees: five ledgers, then the register.
  EXPECT_EQ(shown, 2);
  ASSERT_GE(pages.size(), 2u);
  EXPECT_TRUE(PageHas(pages.back(), "Seznam mzdových listů za rok 2026"));
  for (const auto& [name, id] : SampleIds()) {
    const bool in_department_two = id == 103 || id == 104 || id == 106 || id == 108 || id == 110;
    EXPECT_EQ(PagesNaming({pages.begin(), pages.end() - 1}, name) > 0, in_department_two) << name;
  }
}

// The ledger reads the identity document from the personnel records,
// linked to the employees by employee ID.
TEST_F(PayslipWiring, TheLedgerShowsTheIdentityDocumentOfThePersonnelRecord) {
  WritePersonnelRecords("OP");
  const auto samples = SampleIds();
  ASSERT_FALSE(samples.empty());
  const auto& [name, id] = samples.back();
  int shown = 0;
  const auto pages = testsupport::CapturePreviewPages([&] { reports::RunPayrollLedger(id); }, &shown);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "Doklad: Průkaz totožnosti OP" + std::to_string(id))) << name;
}
