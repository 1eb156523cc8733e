#pragma once
// What the work-ticket screens' tests stand on: the window system, a
// dialog host that records every message, the definition files, a period
// with its parameter file and the module's folders, and the opening of a
// screen that runs a step while it is shown and then closes it.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "mainwindow/frames/FrameDolni.h"
#include "worktickets/forms/WtModule.h"

namespace pel::worktickets::forms::testing {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "worktickets_forms_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

struct WtFormsTest : ::testing::Test {
  explicit WtFormsTest(testsupport::PeriodOptions period = {.month = 3, .state = 1}) : fixture(period) {
    App();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    tableview::TKovraRol::DefaultSortOnOpen = false;
    tableview::THrprik::AutoEditOnStartAllowed = false;
    // The frames the screens ask for by name, as the program registers them.
    mainwindow::RegisterLowerFrames();
    mainwindow::RegisterButtonFrames();
    for (const std::string& d : {Start().GetGrossWageDataDir(), Start().GetGrossWageIdxDir(),
                                 Start().GetGrossWageTabDir()})
      std::filesystem::create_directories(d);
  }
  ~WtFormsTest() override {
    tableview::TKovraRol::DefaultSortOnOpen = true;
    tableview::THrprik::AutoEditOnStartAllowed = true;
    tableview::ClearTableFormOpeners();
    params::ResetCompanyParams();
  }
  static base::TParamSpust_obj& Start() { return base::StartParams(); }
  [[nodiscard]] std::string DataDir() const { return base::StartParams().GetGrossWageDataDir(); }
  [[nodiscard]] std::string IndexDir() const { return base::StartParams().GetGrossWageIdxDir(); }
  [[nodiscard]] std::string TableDir() const { return base::StartParams().GetGrossWageTabDir(); }

  // The texts of every message shown, in order.
  [[nodiscard]] std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }

  // Runs `show`, and `during` on the screen `screen()` answers once its
  // form is up; the form is then closed, saving what the step marked as
  // changed.
  template <class Screen>
  static void WhileShown(const std::function<Screen*()>& screen, const std::function<void(Screen&)>& during,
                         const std::function<void()>& show) {
    // A timer of this call only: when no form comes up, it dies unfired.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      Screen* s = screen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      // Closed as the form's own close command does, so that what the
      // step changed is saved after the form.
      if (!s->GetClosedFlag()) s->SetClosedFlag(1);
      s->Form->close();
    });
    timer.start(0);
    show();
  }
  static std::string Cell(tableview::TKovraRol& s, int row, const char* ident) {
    return core::TrimSpaces(s.Form->Stringgrid->GetCells(s.ColumnIndexByName(ident) + 1, row));
  }
  static int Col(tableview::TKovraRol& s, const char* ident) { return s.ColumnIndexByName(ident) + 1; }
  static void Put(tableview::TKovraRol& s, int row, const char* ident, const std::string& text) {
    s.Form->Stringgrid->SetCells(Col(s, ident), row, text);
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  testsupport::PeriodFilesFixture fixture;
};

}  // namespace pel::worktickets::forms::testing
