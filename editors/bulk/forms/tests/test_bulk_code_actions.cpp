// The bulk code changes started as the main window starts them: through the
// table dispatcher, the dialog answered on its named controls and the
// employees marked in the employee selection "W14T".
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "editors/bulk/forms/BulkTableForms.h"
#include "testsupport/editors/editor_test_support.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "mainwindow/engine/TableDispatch.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/BankCodeList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "samples/TempDir.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::bulk {
namespace {

using pel::editors::master::testing::EditorCompany;
using pel::editors::master::testing::Person;
using pel::master::KmenImage;
using pel::master::Member;
namespace kmen = pel::master::kmen;
namespace sr_row = pel::master::sr_row;

// The bank code list as delivered: entry i is bank format i with output
// code 10 + i (entries 1 and 2 are never offered).
std::string BankCodeFile() {
  // The tests use output codes 13 and 14, which are entries 3 and 4 and so among those the dialog
  // offers.
  std::string all;
  for (int i = 0; i < payrolldata::kBankFormatCount; ++i) {
    const payrolldata::Type_BankyC_obj& f = payrolldata::BankFormatTable(i);
    const auto entry = payrolldata::Type_BankyC_obj::Make(static_cast<std::uint8_t>(10 + i), f.BankCode(),
                                                          f.ShortName(), f.Name(), f.KindByte());
    all.append(reinterpret_cast<const char*>(entry.RecordBuffer().data()), entry.RecordBuffer().size());
  }
  return all;
}

// The dots are part of the match, so code 1 does not hit "13...". If no entry fits, the list keeps
// its selection.
void SelectCode(QComboBox* list, int code) {
  for (int i = 0; i < list->count(); ++i)
    if (list->itemText(i).startsWith(QString::number(code) + QStringLiteral("...")))
      list->setCurrentIndex(i);
}

// Each test gets its own company directory with four employees, and the global hooks it sets are
// taken back afterwards.
class BulkCodeActions : public ::testing::Test {
 protected:
  BulkCodeActions() {
    (void)qt_test_app();
    // RunTableAction finds the dialog through these openers, so they must be registered before a
    // test starts an action.
    RegisterBulkChangeTableForms();
    // Employees 101-104 at records 1-4, each with bank output code 13 in his
    // first deduction row; the month's items hold no deductions.
    std::vector<Person> people;
    for (int i = 1; i <= 4; ++i) people.push_back({.id = 100 + i, .number = i, .surname = "Novák"});
    co_.WriteMasterFile(people, 104);
    {
      // The inner block closes the stream before the remaining files are written.
      auto s = pel::master::TKmenStream::CreateWithSecondFile(co_.master_path());
      for (int fpos = 1; fpos <= 4; ++fpos) {
        KmenImage img = co_.ReadBack(fpos);
        img.m().set_u8(Member(kmen::SR, 0, sr_row::DRUH), 5);
        img.m().set_u8(Member(kmen::SR, 0, sr_row::ZAPIS), 13);
        EXPECT_TRUE(s->WriteRecord(img, false));
      }
    }
    samples::write_file_at(co_.dir() + "MZ_MESP.DTA", std::string(29 * (66 * 4 + 1), '\0'));
    samples::write_file_at(co_.dir() + "MZ_MESP.LCK", std::string(64, ' '));
    samples::write_file_at(co_.company().params().GetBankConsTablePath(), BankCodeFile());
    co_.WriteParamFile();
  }
  // The selection hook, the openers and the company parameters are global and would otherwise
  // reach into the next test.
  ~BulkCodeActions() override {
    mainwindow::SetEmployeeSelectionShow(nullptr);
    tableview::ClearTableFormOpeners();
    params::ResetCompanyParams();
  }
  // Read back from the file, so a change made in memory alone would not pass.
  int OutputCode(int fpos) const { return co_.ReadBack(fpos).m().u8(Member(kmen::SR, 0, sr_row::ZAPIS)); }

  EditorCompany co_;
};

// One table action is run in three ways: for marked employees, with the selection left without a
// choice, and for everyone. The first case marks 104 and 102, which are records 4 and 2, so the
// codes become 13, 14, 13, 14; the marking order plays no part.
TEST_F(BulkCodeActions, Action1115ChangesTheOutputCodeOfTheEmployeesMarkedInTheSelection) {
  struct Case {
    const char* what;
    const char* button;
    std::vector<std::int32_t> marked;  // IDs marked in the selection
    bool chosen;                        // the selection was left through a choice
    std::vector<int> codes;             // records 1-4 afterwards
    bool done_message;
  };
  const Case cases[] = {
      {"selected employees", "b_OKVybranym", {104, 102}, true, {13, 14, 13, 14}, true},
      {"selection left without a choice", "b_OKVybranym", {103}, false, {13, 13, 13, 13}, false},
      {"all employees, no selection", "b_OKVsem", {}, false, {14, 14, 14, 14}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Back to code 13 everywhere.
    {
      auto s = pel::master::TKmenStream::CreateWithSecondFile(co_.master_path());
      for (int fpos = 1; fpos <= 4; ++fpos) {
        KmenImage img = co_.ReadBack(fpos);
        img.m().set_u8(Member(kmen::SR, 0, sr_row::ZAPIS), 13);
        ASSERT_TRUE(s->WriteRecord(img, false));
      }
    }
    // Messages of the previous case must go, or the check for the final message could find an old
    // one.
    co_.host().clear();
    bool dialog_seen = false;
    // RunTableAction blocks in the modal dialog, so the answer is queued beforehand and runs from
    // the dialog's own event loop. If another window is active, dialog_seen stays false and the
    // case fails.
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      if (d == nullptr || d->objectName() != "TF_ZmKodVystupu") return;
      dialog_seen = true;
      SelectCode(d->findChild<QComboBox*>("cbx_PuvKodVystup"), 13);
      SelectCode(d->findChild<QComboBox*>("cbx_NovyKodVystup"), 14);
      d->findChild<QPushButton*>(c.button)->click();
    });
    std::string table_code;
    int selection_kind = 0;
    bool selection_shown = false;
    // Stands in for the user in the employee selection: it marks the rows and leaves with or
    // without a choice.
    mainwindow::SetEmployeeSelectionShow([&](mainwindow::TabAkKmUdKovraRoluj& s) {
      selection_shown = true;
      table_code = s.Form->FTableId;
      selection_kind = s.Kind();
      // FindRowById counts from 0 and the grid's data rows from 1, hence the added one.
      for (std::int32_t id : c.marked) (void)s.Form->Stringgrid->MarkRow(s.FindRowById(id) + 1, 1);
      // Marking alone changes nothing: in the second case 103 is marked, this call is left out,
      // and all four codes stay 13.
      if (c.chosen) s.Form->PovolitTisk();
    });
    mainwindow::RunTableAction(115);
    EXPECT_TRUE(dialog_seen);
    // The button for all employees must not open the selection at all.
    EXPECT_EQ(selection_shown, std::string(c.button) == "b_OKVybranym");
    if (selection_shown) {
      EXPECT_EQ(table_code, "W14T");
      EXPECT_EQ(selection_kind, 4);
    }
    for (int fpos = 1; fpos <= 4; ++fpos) EXPECT_EQ(OutputCode(fpos), c.codes[static_cast<std::size_t>(fpos - 1)]) << fpos;
    EXPECT_EQ(co_.host().saw("Kódy výstupu byly všem vybraným zaměstnancům změněny"), c.done_message);
    // The selection screen must be released once the action is over, whichever way it ended.
    EXPECT_EQ(mainwindow::EmployeeSelectionScreen(), nullptr);
  }
}

}  // namespace
}  // namespace pel::editors::bulk
