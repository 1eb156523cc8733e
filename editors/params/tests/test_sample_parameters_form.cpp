// The sample company's computation parameters as the clerk finds them: the
// form opened as the program opens it, every page left for the next by its
// tab and the form closed, without a refusal.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

#include "editors/params/U_Par123.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/files/S_Soubor.h"
#include "params/users/user_rights.h"
#include "records/dfd/DFDFiles.h"
#include "samples/sample_company.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors {
namespace {

class SampleParametersForm : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    company_.lay_out();
    // One program alone on the company, as the program runs without a file server.
    base::SetNetworkLockingOn(false);
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << host_->texts();
  }
  void TearDown() override {
    params::ResetCompanyParams();
    params::ResetLoggedInUser();
    records::FreeDfdFiles();
    base::SetNetworkLockingOn(locking_before_);
  }

  bool locking_before_ = base::IsNetworkLockingOn();

  platform::RecordingDialogHost* host_ = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped_{std::unique_ptr<platform::RecordingDialogHost>(host_)};
  samples::SampleCompany company_{};
};

TEST_F(SampleParametersForm, EveryPageIsLeftAndTheFormClosesWithoutARefusal) {
  params::TParam& param = params::CompanyParams();
  auto form = std::make_unique<TF_Aktualizace_parametru_vypoctu>(param, ProgramParamFormContext(param));
  form->show();
  // The clerk may edit every page: a form open for viewing only checks nothing.
  ASSERT_EQ(form->Access(), ParamAccess::Full) << host_->texts();

  // What a Czech payroll office keeps: the company's week is the 40 hours
  // of its full-time employees (kept in hundredths, as their records keep
  // it and a new employee takes it), and a quarantine and an incapacity
  // from its fourth day are compensated at the law's 60 %.
  EXPECT_EQ(param.ItemValue("P017"), company_.employees().front().employee.statutory_hours);
  EXPECT_EQ(company_.employees().front().employee.statutory_hours, 4000);
  auto* week = dynamic_cast<ui::TDFDNumEdit*>(form->findChild<QWidget*>("ne_P017"));
  ASSERT_NE(week, nullptr);
  EXPECT_DOUBLE_EQ(week->Value(), 40);
  for (const char* name : {"ne_P090", "ne_P091"}) {
    auto* e = dynamic_cast<ui::TDFDNumEdit*>(form->findChild<QWidget*>(name));
    ASSERT_NE(e, nullptr) << name;
    EXPECT_DOUBLE_EQ(e->Value(), 60) << name;
  }

  auto* pages = form->findChild<QTabWidget*>("PageControl1");
  ASSERT_NE(pages, nullptr);
  for (int page = 1; page <= pages->count(); ++page) {
    const int next = page % pages->count();
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(next).center());
    EXPECT_EQ(pages->currentIndex(), next) << "leaving page " << page - 1 << ": " << host_->texts();
  }
  EXPECT_TRUE(form->close()) << host_->texts();
  for (const auto& entry : host_->entries())
    EXPECT_TRUE(entry.question) << "refused: " << entry.message.text;
}

// Opened as the menu opens it, looked through page by page and closed, the
// form asks nothing: loading and showing the company's values is no change.
TEST_F(SampleParametersForm, ClosedWithoutAChangeItAsksNothing) {
  bool closed = false;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "F_Aktualizace_parametru_vypoctu");
    QApplication::processEvents();
    auto* pages = form->findChild<QTabWidget*>("PageControl1");
    EXPECT_NE(pages, nullptr);
    for (int page = 1; pages != nullptr && page <= pages->count(); ++page) {
      QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page % pages->count()).center());
      QApplication::processEvents();
    }
    form->findChild<QAction*>("mZavrit")->trigger();
    closed = !form->isVisible();
    // A form that stayed open still ends the test.
    if (!closed) form->done(0);
  });
  ShowComputationParametersForm();
  EXPECT_TRUE(closed) << host_->texts();
  for (const auto& entry : host_->entries()) ADD_FAILURE() << "shown: " << entry.message.text;
}

}  // namespace
}  // namespace pel::editors
