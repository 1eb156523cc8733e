// The confirmations run by number as the menus run them: the selection
// list under the report's own key, nothing printed and nothing said when it
// is cancelled, one page per chosen employee, and the same pages again in a
// second run after the free procedure.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_file_edit.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/confirmations/U_S_DZam.h"
#include "reports/confirmations/U_S_DZam2.h"
#include "reports/confirmations/U_S_PEUP.h"
#include "reports/confirmations/U_S_PoUP2.h"
#include "reports/confirmations/U_S_ScR_New.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using pel::testsupport::PageHas;

class ConfirmationsByNumber : public pel::testsupport::ReportRunTest {
 protected:
  void ResetHooks() override { (void)pel::reports::SetReportEmployeeSelector({}); }
};

pel::samples::RunEmployee ConfirmedEmployee(std::int32_t id, int start_month) {
  auto e = pel::testsupport::NumberedEmployee(id);
  e.surname = "Zamestnanec" + std::to_string(id);
  e.first_name = "Jan";
  e.start_day = 3;
  e.start_month = start_month;
  e.start_year = 2026;
  e.birth_day = static_cast<int>(id % 28) + 1;
  return e;
}

// Each master record after the label gets its wage list, at its own place.
void LinkWageLists(const std::string& master_file) {
  std::fstream f(master_file, std::ios::binary | std::ios::in | std::ios::out);
  ASSERT_TRUE(f.good()) << master_file;
  const auto& field = pel::master::kmen::MZLPOSPRVNINENULMES;
  for (int r = 1; r <= 3; ++r)
    pel::master::testing::EditStoredMasterRecord(f, r, [&](pel::master::StoredFieldBytes& m) { m.set_i32(field, r); });
  ASSERT_TRUE(f.good());
}

// A company name of 60 characters; the severance confirmation prints 50.
const std::string kLongName = "Dlouhy nazev zamestnavatele pro potvrzeni uradu prace ABCDEF";

struct ConfirmationsByNumberCase {
  int number;
  const char* key;
  std::int32_t action;
  // What each of the two pages (employees 101 and 102) shows; the names
  // are stored coded and are read in the reports' own tests.
  std::vector<std::vector<std::string>> pages;
  std::vector<std::string> nowhere{};
  // The boxes every run shows before the selection list.
  std::vector<std::string> notes{};
};

std::vector<std::string> ConfirmationsByNumberShown(::platform::RecordingDialogHost& dialogs) {
  std::vector<std::string> texts;
  for (const auto& e : dialogs.entries()) texts.push_back(e.message.text);
  dialogs.clear();
  return texts;
}

const ConfirmationsByNumberCase kCases[] = {
    {20, "S25T", 1, {{"03.01.2026", "28.02.2026", "P O T V R Z E N Í"}, {"03.02.2026", "28.02.2026"}}},
    // The first quarter in February before its computation: January alone
    // counts; the captured page keeps every column whole.
    {13,
     "S39T",
     1,
     {{"Příjmy za rozhodné období: 1. čtvrtletí 2026", "03.01.2026 - 31.01.2026", "3/2026 - nezprac."},
      {"1/2026 - nebyl zam.", "03.02.2026 - 28.02.2026", "I.Q/2026 - nezprac."}},
     {},
     {"Nebyl proveden výpočet za poslední měsíc !!! údaje na sestavě neobsahují poslední měsíc"}},
    {201, "S25T", 0, {{"18.01.1980", "2026"}, {"19.01.1980"}}},
    {142,
     "S42T",
     0,
     {{"P O T V R Z E N Í", "je zaměstnán(a) v jeho organizaci na základě pracovní smlouvy. od:",
       "V kalendářním období 2 / 2026 činil jeho (její) hrubý výdělek"},
      {"je zaměstnán(a) v jeho organizaci"}},
     {}},
    {160,
     "S24T",
     0,
     {{"datum narození: 18.01.1980", "Určeno pro úřad práce"}, {"datum narození: 19.01.1980"}},
     {kLongName}},
};

}  // namespace

TEST_F(ConfirmationsByNumber, ChosenEmployeesTheSameTwiceInARowAndNothingWhenCancelled) {
  for (const ConfirmationsByNumberCase& c : kCases) {
    SCOPED_TRACE(c.number);
    pel::samples::RunOptions options;
    options.company_name = kLongName;
    // The month before its computation, whose wage sheets hold no month yet.
    options.state = 1;
    pel::samples::RunFixture run(options);
    // Each company's master items are read by the field definitions.
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    WriteCompany(run, {ConfirmedEmployee(101, 1), ConfirmedEmployee(102, 2), ConfirmedEmployee(103, 1)});
    LinkWageLists(run.data_dir() + "MZ_KMEN.DTA");
    {
      auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(pel::base::StartParams().GetWageListFilePath(false), 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      // An empty sheet for each employee's year.
      for (int i = 0; i < 3; ++i) {
        pel::payrolldata::TWageListDRecord r{};
        pel::payrolldata::WageListFields(r).set(pel::payrolldata::mzlmp::ID_ZAM, 101 + i);
        ASSERT_TRUE(s->WriteRecord(r, i + 1));
      }
    }
    pel::base::StartParams().SetActionParameter(c.action);
    pel::reports::RegisterReportUnits();
    std::string key;
    bool cancel = true;
    (void)pel::reports::SetReportEmployeeSelector(
        [&](pel::tableview::TExtTableIndexFilter& v, const std::string& selection_key, int& list) {
          key = selection_key;
          if (cancel) return false;
          list = v.EOLKmen->CreateFilteredIndexListOf(
              [](pel::core::TObject* item, int) {
                auto* e = dynamic_cast<pel::master::Type_Kmen_obj*>(item);
                return e && e->EmployeeId() != 103;
              },
              -1);
          return true;
        });
    int shown = 0;
    dialogs->clear();
    EXPECT_TRUE(pel::testsupport::RunReportPages(c.number, &shown).empty());
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(ConfirmationsByNumberShown(*dialogs), c.notes);

    cancel = false;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      const auto pages = pel::testsupport::RunReportPages(c.number, &shown);
      EXPECT_EQ(ConfirmationsByNumberShown(*dialogs), c.notes);
      EXPECT_EQ(shown, 1);
      ASSERT_EQ(pages.size(), c.pages.size()) << ::testing::PrintToString(pages);
      for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const std::string& text : c.pages[p]) EXPECT_TRUE(PageHas(pages[p], text)) << text << "\n" << ::testing::PrintToString(pages[p]);
        for (const std::string& text : c.nowhere) EXPECT_FALSE(PageHas(pages[p], text)) << text;
      }
    }
    for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
    pel::base::StartParams().SetActionParameter(0);
    pel::reportengine::dispatch::ClearReportUnits();
    (void)pel::reports::SetReportEmployeeSelector({});
  }
}
