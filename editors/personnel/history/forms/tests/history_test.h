#pragma once
// What the history and code-list screens' tests stand on: the window
// system, a dialog host that records every message, a period with its
// parameter file, and the course, medical-check and firm code lists.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::personnel::history::testing {

struct HistoryTest : ::testing::Test {
  HistoryTest() {
    (void)qt_test_app();
    // The rows in the list's order, and editing switched on by the tests.
    tableview::TKovraRol::DefaultSortOnOpen = false;
    tableview::THrprik::AutoEditOnStartAllowed = false;
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    WriteCodeList(5, {{3, "Školení řidičů"}, {4, "Svařování"}, {7, "BOZP"}});
    WriteCodeList(7, {{2, "Vstupní prohlídka"}, {5, "Periodická prohlídka"}});
    WriteCodeList(8, {{8, "Poliklinika Jih"}, {9, "Autoškola Sever"}});
  }

  ~HistoryTest() override {
    tableview::TKovraRol::DefaultSortOnOpen = true;
    tableview::THrprik::AutoEditOnStartAllowed = true;
  }

  static void WriteCodeList(int number, const std::vector<std::pair<int, std::string>>& entries) {
    payrolldata::TExtObjectListPersCis list(static_cast<std::uint8_t>(number));
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    for (const auto& [n, text] : entries) list.SetEntry(n, text);
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }

  // Runs `during` on the screen `find` answers once its form is shown, then
  // closes the form (with `reopen`, asking to be opened again).
  template <class Screen>
  static void WhileShown(Screen* (*find)(), const std::function<void(Screen&)>& during, bool reopen = true) {
    QTimer::singleShot(0, [find, during, reopen] {
      Screen* s = find();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      if (reopen) s->SetClosedFlag(1);
      s->Form->close();
    });
  }

  static void Type(tableview::TKovraRol& s, int row, const char* ident, const std::string& text) {
    s.Form->Stringgrid->SetCells(s.ColumnIndexByName(ident) + 1, row, text);
  }
  static std::string Cell(tableview::TKovraRol& s, int row, const char* ident) {
    return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(ident) + 1, row);
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  testsupport::PeriodFilesFixture fixture{{.month = 3, .state = 1}};
};

}  // namespace pel::editors::personnel::history::testing
