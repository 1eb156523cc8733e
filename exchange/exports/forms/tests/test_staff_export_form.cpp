// The TQ export window offscreen over a master file: each button narrows
// the employees, asks where to save and lets the user choose; a cancelled
// save or an empty choice writes nothing, and the window stays open while
// an export runs. The save dialog and the selection list are stand-ins.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "exchange/exports/forms/F_ExpTQ.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/editors/editor_test_support.h"
#include "samples/TempDir.h"
#include "ui/tests/qt_test_app.h"

namespace pel::exchange::exports {
namespace {

namespace fs = std::filesystem;
using editors::master::testing::EditorCompany;

// Runs TF_ExportTQ through its buttons or RunExport, with callbacks answering the two questions an
// export asks: where to save and which rows to take. The flags save_ and choose_ steer the
// answers, asked_name_ and offered_ record what the form asked, and Numbers reads the written file
// back. The callbacks capture the fixture, so TearDown has to take them away before it is
// destroyed.
class StaffExportForm : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    // Seen from period 12/2026, 102 starts in the current period and 101 and 103 in the next one,
    // which lies in another year.
    const std::vector<std::pair<int, const char*>> starts = {{101, "04.01.2027"}, {102, "01.12.2026"},
                                                             {103, "15.01.2027"}};
    std::vector<editors::master::testing::Person> people;
    for (const auto& [n, start] : starts) people.push_back({.id = n, .number = n, .surname = "Dvořák"});
    co_.WriteMasterFile(people, [&](master::TExtObjectListKmen& list) {
      // Dates are paired with records by position, so the list has to keep the order of starts. A
      // failed ASSERT_TRUE leaves only this lambda, not SetUp.
      for (int i = 0; i < list.Count(); ++i) ASSERT_TRUE(list.RecordAt(i)->SetItemByKey("Y3abc", starts[i].second));
    });
    view_.EOLKmen = co_.OpenList();
    SetStaffExportSavePath([this](const std::string& name, const std::string&) -> std::optional<std::string> {
      asked_name_ = name;
      // No path stands for a cancelled save dialog; the proposed name is recorded even then.
      if (!save_) return std::nullopt;
      return dir_.path() + "/" + name;
    });
    // The stand-in list: every offered row chosen, or none.
    SetStaffExportChooser([this](tableview::TExtTableIndexFilter& view, int& chosen, bool& cancelled) {
      // Runs in the middle of RunExport, which lets a test act on the window while the export is
      // still busy.
      if (during_choice_) during_choice_();
      cancelled = false;
      // False with cancelled unset means that no row was chosen, which the form reports
      // differently from a cancelled save.
      if (!choose_) return false;
      // The index list current at this moment is the form's preselection. Its size is what was
      // offered, and the accept-all filter copies it into a new list whose index goes back in
      // chosen.
      const int current = view.EOLKmen->PrectiIndexOL();
      offered_ = view.EOLKmen->CountOf(current);
      chosen = view.EOLKmen->CreateFilteredIndexListOf([](core::TObject*, int) { return true; }, current);
      return true;
    });
  }
  void TearDown() override {
    SetStaffExportSavePath({});
    SetStaffExportChooser({});
  }
  std::vector<std::string> Numbers(const std::string& path) const {
    std::vector<std::string> out;
    const std::string text = core::ReadFileToString(path);
    // Takes the text up to the first semicolon of each line and then jumps behind its CR LF, so
    // "101;...CR LF102;..." gives 101 and 102. The file must end with CR LF, since the loop
    // advances only by finding it.
    for (std::size_t at = 0; at < text.size();) {
      out.push_back(text.substr(at, text.find(';', at) - at));
      at = text.find("\r\n", at) + 2;
    }
    return out;
  }

  EditorCompany co_;
  tableview::TExtTableIndexFilter view_;
  samples::TempDir dir_;
  bool save_ = true, choose_ = true;
  int offered_ = -1;
  std::string asked_name_;
  std::function<void()> during_choice_;
};

TEST_F(StaffExportForm, NextMonthOfDecemberIsJanuaryAndDriversWithoutRecordsAlwaysCount) {
  TF_ExportTQ form(view_, {}, core::MakePeriod(12, 2026));
  EXPECT_EQ(form.windowTitle().toStdString(), "Export údajů o zaměstnancích do TQ");
  const int lists = view_.EOLKmen->IndexListHighIndex();
  form.b_ZamNasledujiciObdobi->click();
  EXPECT_EQ(asked_name_, "TQ_Zam.CSV");
  EXPECT_EQ(Numbers(dir_.path() + "/TQ_Zam.CSV"), (std::vector<std::string>{"101", "103"}));
  EXPECT_TRUE(co_.host().saw("Soubor " + dir_.path() + "/TQ_Zam.CSV vytvořen"));
  form.b_ZamAktualniObdobi->click();
  // The second export goes to the same path, so 101 and 103 of the first one must be gone.
  EXPECT_EQ(Numbers(dir_.path() + "/TQ_Zam.CSV"), (std::vector<std::string>{"102"}));
  // Nobody has a personal record: every one is a driver in every preselection.
  form.b_RidAktualniObdobi->click();
  EXPECT_EQ(asked_name_, "TQ_Rid.CSV");
  EXPECT_EQ(offered_, 3);
  EXPECT_EQ(Numbers(dir_.path() + "/TQ_Rid.CSV"), (std::vector<std::string>{"101", "102", "103"}));
  // The three exports created index lists of their own; the same highest index as before shows
  // that none is left behind, and -1 below that no list stays current.
  EXPECT_EQ(view_.EOLKmen->IndexListHighIndex(), lists);
  EXPECT_EQ(view_.EOLKmen->PrectiIndexOL(), -1);
}

TEST_F(StaffExportForm, TheSelectionListOffersThePreselectionAndHandsBackTheMarkedRows) {
  SetStaffExportChooser({});
  co_.WriteParamFile();
  std::vector<std::string> shown;
  mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
    ASSERT_NE(s.Form, nullptr);
    tableview::TRolTexts numbers;
    (void)s.GetAllColumnValues("Y1a", numbers);
    shown.assign(numbers.begin(), numbers.end());
    (void)s.Form->Stringgrid->MarkRow(2, 1);  // grid rows count from 1
    s.Form->PovolitTisk();
  });
  TF_ExportTQ form(view_, {}, core::MakePeriod(12, 2026));
  EXPECT_TRUE(form.RunExport(StaffExportFile::Employees, StaffPreselection::NextPeriod)) << co_.host().texts();
  mainwindow::SetEmployeeSelectionShow(nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"101", "103"}));
  // The marked row 2 of the offered 101 and 103 is 103, so 101 must not be written.
  EXPECT_EQ(Numbers(dir_.path() + "/TQ_Zam.CSV"), (std::vector<std::string>{"103"}));
}

TEST_F(StaffExportForm, CancelledSaveOrEmptyChoiceWritesNothing) {
  TF_ExportTQ form(view_, {}, core::MakePeriod(12, 2026));
  save_ = false;
  EXPECT_FALSE(form.RunExport(StaffExportFile::Employees, StaffPreselection::All));
  EXPECT_TRUE(co_.host().saw("Akce byla přerušena"));
  save_ = true;
  choose_ = false;
  EXPECT_FALSE(form.RunExport(StaffExportFile::Drivers, StaffPreselection::All));
  EXPECT_TRUE(co_.host().saw("Nejsou vybrána žádná data."));
  // The second run already had a path when the choice came back empty, so the file may be created
  // only after rows are chosen.
  EXPECT_FALSE(fs::exists(dir_.path() + "/TQ_Zam.CSV"));
  EXPECT_FALSE(fs::exists(dir_.path() + "/TQ_Rid.CSV"));
  // Both early returns must clear the busy state, or the window would go on refusing to close.
  EXPECT_FALSE(form.Busy());
}

TEST_F(StaffExportForm, WindowStaysOpenWhileAnExportRuns) {
  TF_ExportTQ form(view_, {}, core::MakePeriod(12, 2026));
  form.show();
  // This click lands inside the running export: it must bring the message, leave the window open
  // and still let the export finish with true.
  during_choice_ = [&] { form.b_OK->click(); };
  EXPECT_TRUE(form.RunExport(StaffExportFile::Employees, StaffPreselection::All));
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(co_.host().saw("Program nelze ukončit, ještě probíhá akce"));
  during_choice_ = {};
  form.b_OK->click();
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace pel::exchange::exports
