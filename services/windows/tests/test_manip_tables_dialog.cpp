// The choice of the table groups of a table restore: the checked boxes as
// flags, no choice refused with its message, and the funds group offered only
// where the funds program is installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "services/backup/PayrollMaintenance.h"
#include "services/windows/F_ManipT.h"
#include "services/windows/tests/services_ui_app.h"
#include "samples/CompanyFixture.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;

// Builds on WindowTest, which supplies host_, the dialog host whose recorded messages the tests
// read.
class ManipTablesDialogTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The funds program's folder has to exist before a dialog is built, or its funds box comes up
    // disabled; the last but one test removes it again.
    fs::create_directories(base::StartParams().GetFundsProgramDir());
  }
  samples::CompanyFixture f_;
};

TEST_F(ManipTablesDialogTest, CheckedBoxesBecomeTheGroups) {
  // Each row gives the boxes to check and the flags they add up to, e.g. {true, true, false} must
  // give kTablesAccounting | kTablesBanks.
  const struct {
    bool accounting, banks, funds;
    int groups;
  } cases[] = {{true, false, false, kTablesAccounting},
               {true, true, false, kTablesAccounting | kTablesBanks},
               {false, false, true, kTablesFunds},
               {true, true, true, kTablesAccounting | kTablesBanks | kTablesFunds}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.groups);
    TF_VyberManipTab dialog;
    EXPECT_TRUE(dialog.chb_FondyPoj->isEnabled());
    dialog.chb_Ucetni->setChecked(c.accounting);
    dialog.chb_PrijPrik->setChecked(c.banks);
    dialog.chb_FondyPoj->setChecked(c.funds);
    QTest::mouseClick(dialog.b_OK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Groups(), c.groups);
  }
  EXPECT_TRUE(host_->entries().empty()) << host_->texts();
}

TEST_F(ManipTablesDialogTest, NothingCheckedIsRefused) {
  TF_VyberManipTab dialog;
  QTest::mouseClick(dialog.b_OK, Qt::LeftButton);
  // Rejected is also the result a QDialog starts with, so the message checked next is what proves
  // that the click was handled and refused.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(host_->saw("Nebyla vybrána žádná kombinace, nelze pokračovat...")) << host_->texts();
}

TEST_F(ManipTablesDialogTest, FundsOnlyWhereTheFundsProgramIsInstalled) {
  // Removed before the dialog is constructed, undoing what SetUp created.
  fs::remove_all(base::StartParams().GetFundsProgramDir());
  TF_VyberManipTab dialog;
  EXPECT_FALSE(dialog.chb_FondyPoj->isEnabled());
  EXPECT_EQ(dialog.chb_FondyPoj->text(), QString::fromUtf8("&fondů a pojišťoven (nenainstalováno)"));
}

// The modal choice as the restore calls it: OK gives the groups, "Storno"
// gives nothing.
TEST_F(ManipTablesDialogTest, ModalChoiceAnswersTheGroupsOrNothing) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    // ChooseTableGroups blocks in its modal loop, so the click is queued beforehand and runs from
    // inside that loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [ok] {
      auto* dialog = qobject_cast<TF_VyberManipTab*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->chb_PrijPrik->setChecked(true);
      QTest::mouseClick(ok ? dialog->b_OK : dialog->b_Storno, Qt::LeftButton);
    });
    // No combination of flags gives -1, so finding it again after "Storno" shows that the output
    // argument was left untouched.
    int groups = -1;
    EXPECT_EQ(ChooseTableGroups(groups), ok);
    EXPECT_EQ(groups, ok ? kTablesBanks : -1);
  }
}

}  // namespace
}  // namespace pel::services
