// The monthly deductions screen over a fixture period, offscreen: the kind
// rules on typed cells, the creditor a kind 48 row needs before the save,
// and the saved document in MZ_MESPS.DTA.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/wageitems/forms/DeductionDocuments.h"
#include "params/company/TParam.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::editors::wageitems {
namespace {

QApplication& DeductionApp() {
  static int argc = 1;
  static char name[] = "editors_wageitems_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = qobject_cast<QApplication*>(QApplication::instance())
                                 ? qobject_cast<QApplication*>(QApplication::instance())
                                 : new QApplication(argc, argv);
  return *app;
}

struct DeductionDocs : ::testing::Test {
  DeductionDocs() : fixture({.month = 5, .state = 1}) {
    DeductionApp();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
    fixture.WriteMonthlyItems(1, {});
    tableview::TKovraRol::DefaultSortOnOpen = false;
    tableview::THrprik::AutoEditOnStartAllowed = false;
  }
  ~DeductionDocs() override {
    tableview::TKovraRol::DefaultSortOnOpen = true;
    tableview::THrprik::AutoEditOnStartAllowed = true;
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }
  void Open(const std::function<void(TSrZMzKovraRoluj&)>& during) {
    QTimer::singleShot(0, [&] {
      auto* s = MonthlyDeductionsScreen();
      if (s == nullptr || !s->Form) return;
      s->Form->ZapVypEditClick();
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    ShowMonthlyDeductions("W12T", false, "", -4, nullptr, false);
    (void)CloseMonthlyDeductions();
  }
  static bool Type(TSrZMzKovraRoluj& s, int row, const std::string& ident, std::string text) {
    const int col = s.ColumnIndexByName(ident) + 1;
    if (s.Form->Stringgrid->RowCount() <= row) s.Form->Stringgrid->SetRowCount(row + 1);
    return s.Form->CheckAndCommitCell(col, row, true, ident, text);
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  testsupport::PeriodFilesFixture fixture;
};

TEST_F(DeductionDocs, KindRulesAndTheCreditorBeforeTheSave) {
  bool without_creditor = true;
  bool with_creditor = false;
  std::string kind_message;
  Open([&](TSrZMzKovraRoluj& s) {
    EXPECT_FALSE(Type(s, 1, "DruhS", "3")) << "no employee yet";
    ASSERT_TRUE(Type(s, 1, "Y1a", "101"));
    ASSERT_TRUE(Type(s, 1, "Jmeno", "NOVÁK JAN"));
    EXPECT_FALSE(Type(s, 1, "DruhS", "59"));
    kind_message = s.Form->Stringgrid->GetCellMessage(s.ColumnIndexByName("DruhS") + 1, 1);
    ASSERT_TRUE(Type(s, 1, "DruhS", "48"));
    ASSERT_TRUE(Type(s, 1, "KcS", "700"));
    s.SetChangedFlag(true);
    without_creditor = s.Form->Edit.SaveData();
    ASSERT_TRUE(Type(s, 1, "Verit", "3"));
    with_creditor = s.Form->Edit.SaveData();
  });
  EXPECT_EQ(kind_message, "Druh srážku ze mzdy : 59 zde nelze zadat !!!");
  EXPECT_FALSE(without_creditor);
  const auto messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "Doplňte si prosím věřitele( období ) na řádku 1\r\n(pro srážky 46,48,49,50 musí být uveden "
                      "věřitel)"),
            messages.end());
  ASSERT_TRUE(with_creditor) << (messages.empty() ? "" : messages.back());
  const auto bytes = fixture.ReadFile("MZ_MESPS.DTA");
  ASSERT_EQ(bytes.size(), 2U * 29);
  payrolldata::TVetaMesp v;
  std::copy_n(bytes.begin() + 29, 29, v.Bytes().begin());
  EXPECT_EQ(v.ID_ZAM(), 11);
  EXPECT_EQ(v.DRUHSRAZ(), 248);
  EXPECT_EQ(v.KC(), 700);
}

}  // namespace
}  // namespace pel::editors::wageitems
