// The form that copies the employee list: the folder copy with its status
// texts, the refusals (a warning only for real failures, not for a declined
// overwrite) and the buttons that follow the controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/start/TParamSpust_obj.h"
#include "services/backup/WorkTicketEmployeeList.h"
#include "services/windows/WorkTicketListCopyForm.h"
#include "services/windows/tests/services_ui_app.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

class VMZKopieFormTest : public test::WindowTest {
 protected:
  // The list file has to exist before the form is built, because the form receives its name in the
  // constructor. If writing it fails, ASSERT_TRUE leaves SetUp, form_ stays null and gtest skips
  // the test body.
  void SetUp() override {
    WindowTest::SetUp();
    fs::create_directories(f_.params().GetPeriodDataDir(0));
    const std::vector<TMasterListEntry> entries = {{1, "Jan Novák"}};
    ASSERT_TRUE(WriteMasterListFileAs(&entries, "MZ_VKMEN.DTA"));
    form_ = std::make_unique<TVMZKopieForm>("MZ_VKMEN.DTA");
  }
  std::string status() const { return form_->StatusText().toStdString(); }

  samples::CompanyFixture f_;
  // Declared after the company fixture, so the form is destroyed first, while the fixture still
  // exists.
  std::unique_ptr<TVMZKopieForm> form_;
};

TEST_F(VMZKopieFormTest, CopiesToAFolderAndReportsInTheStatusBar) {
  const std::string folder = f_.root() + "medium/dazud";
  form_->DEditMedium->setText(QString::fromStdString(folder));
  QTest::mouseClick(form_->btZalMedium, Qt::LeftButton);
  EXPECT_EQ(status(), "  Kopie (na jiné médium) v pořádku vytvořena.");
  EXPECT_TRUE(fs::exists(folder + "/MZ_VKMEN.DTA"));
  // The edit shows the folder with a slash added: "medium/dazud" typed becomes "medium/dazud/".
  EXPECT_EQ(form_->DEditMedium->text().toStdString(), folder + "/");
  // Success is told in the status bar alone; a recorded dialog would fail the test and its texts
  // are printed.
  EXPECT_TRUE(host_->entries().empty()) << host_->texts();

  // Blanks typed around the folder are not part of its name.
  const std::string other = f_.root() + "medium/other";
  form_->DEditMedium->setText(QString::fromStdString("  " + other + "  "));
  QTest::mouseClick(form_->btZalMedium, Qt::LeftButton);
  EXPECT_EQ(status(), "  Kopie (na jiné médium) v pořádku vytvořena.");
  EXPECT_TRUE(fs::exists(other + "/MZ_VKMEN.DTA"));
  // Using the typed text untrimmed would have made a folder whose name ends in two blanks.
  EXPECT_FALSE(fs::exists(other + "  "));
}

TEST_F(VMZKopieFormTest, RefusalsShowTheirReason) {
  const std::string folder = f_.root() + "medium/";
  form_->DEditMedium->setText(QString::fromStdString(folder));
  form_->LEOutputName->setText("   ");
  QTest::mouseClick(form_->btZalMedium, Qt::LeftButton);
  EXPECT_EQ(status(), "  kopie neprovedena. (Zadejte prosím název výstupního souboru.)");
  EXPECT_TRUE(host_->saw("Chyba - kopie přerušena - Zadejte prosím název výstupního souboru."));

  // Without the clear, the warning recorded by the first refusal would still be found by the last
  // check of this test.
  host_->clear();
  form_->LEOutputName->setText("MZ_VKMEN.DTA");
  std::ofstream(folder + "MZ_VKMEN.DTA") << "older copy";
  // The answer is queued before the click, since the overwrite question is asked and answered
  // while the click is being handled.
  host_->queue_answer(Answer::No);
  QTest::mouseClick(form_->btZalMedium, Qt::LeftButton);
  EXPECT_EQ(status(), "  kopie neprovedena. (Kopie přerušena uživatelem - zakázal nahrazení souboru.)");
  EXPECT_FALSE(host_->saw("Chyba - kopie přerušena"));  // the question only, no warning
}

TEST_F(VMZKopieFormTest, ButtonsFollowTheControls) {
  // The drive button stays off until one of the drive radio buttons is chosen.
  EXPECT_FALSE(form_->btZalFlop->isEnabled());
  form_->RBDisketaB->click();
  EXPECT_TRUE(form_->btZalFlop->isEnabled());
  // Three blanks count as no folder, whereas the single letter below is enough to enable the
  // button.
  form_->DEditMedium->setText("   ");
  EXPECT_FALSE(form_->btZalMedium->isEnabled());
  form_->DEditMedium->setText("X");
  EXPECT_TRUE(form_->btZalMedium->isEnabled());
  form_->btleave->click();
  EXPECT_EQ(form_->Result(), 1);
}

}  // namespace
}  // namespace pel::services
