#pragma once
// The period every monthly-input screen test works on: the offscreen
// application, the message boxes recorded instead of shown, the record
// definitions, and the company's parameter file with its lock, for month 5
// in state 1.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"
#include "editors/monthly/deviations/forms/tests/row_limit.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::editors::wageitems::screentest {

inline QApplication& ScreenTestApp() {
  static int argc = 1;
  static char name[] = "editors_wageitems_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = qobject_cast<QApplication*>(QApplication::instance())
                                 ? qobject_cast<QApplication*>(QApplication::instance())
                                 : new QApplication(argc, argv);
  return *app;
}

struct PeriodScreenTest : ::testing::Test {
  PeriodScreenTest() : fixture({.month = 5, .state = 1}) {
    ScreenTestApp();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  }
  ~PeriodScreenTest() override {
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  // The texts of the message boxes shown so far.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  testsupport::PeriodFilesFixture fixture;
};

// A grid screen opened unsorted and not put into editing by itself, so that
// a test edits exactly the rows it names.
struct GridScreenTest : PeriodScreenTest {
  GridScreenTest() {
    tableview::TKovraRol::DefaultSortOnOpen = false;
    tableview::THrprik::AutoEditOnStartAllowed = false;
  }
  ~GridScreenTest() override {
    tableview::TKovraRol::DefaultSortOnOpen = true;
    tableview::THrprik::AutoEditOnStartAllowed = true;
  }
  // Opens the screen by `show`, runs `during` inside its modal loop in edit
  // mode on the screen `current` returns, and leaves it asking no reopen.
  // True when the screen's window came up.
  template <class S>
  static bool RunScreen(S* (*current)(), const std::function<void()>& show, const std::function<void(S&)>& during) {
    bool shown = false;
    // A timer of this call: when no window comes up it goes with the call
    // instead of firing later into another test's window.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* s = current();
      if (s == nullptr || !s->Form) return;
      shown = true;
      s->Form->ZapVypEditClick();
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    timer.start(0);
    show();
    return shown;
  }
  // Types a cell of grid row `row` through the form's own check.
  static bool Type(tableview::TKovraRol& s, int row, const std::string& ident, std::string text) {
    const int col = s.ColumnIndexByName(ident) + 1;
    if (s.Form->Stringgrid->RowCount() <= row) s.Form->Stringgrid->SetRowCount(row + 1);
    return s.Form->CheckAndCommitCell(col, row, true, ident, text);
  }
  static bool TakesAnotherRow(tableview::TKovraRol& s, int rows) { return rowlimit::TakesAnotherRow(s, rows); }
  static std::string CellMessage(tableview::TKovraRol& s, int row, const std::string& ident) {
    return s.Form->Stringgrid->GetCellMessage(s.ColumnIndexByName(ident) + 1, row);
  }
};

}  // namespace pel::editors::wageitems::screentest
