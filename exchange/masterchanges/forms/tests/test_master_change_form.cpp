// The window of the master-data change import offscreen over a company of
// 05/2026: it offers the folder's change files with every other input
// disabled, OK imports the chosen file and closes only on success, a file
// that failed leaves the list, and with nothing in the folder but changes
// waiting it makes the empty file and runs without being shown.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <string>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/protocol/ExtInfotext.h"
#include "exchange/forms/Fr_GRDbf.h"
#include "exchange/masterchanges/forms/F_ZmenUd.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "records/logs/import_changes.h"
#include "testsupport/editors/editor_test_support.h"
#include "samples/TestCompanyPeriod.h"
#include "ui/tests/qt_test_app.h"

namespace pel::exchange::masterchanges {
namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;
using editors::master::testing::EditorCompany;

class SilentViewer : public core::IProtocolViewer {
 public:
  int ShowProtocol(const core::TExtInfotext&, const core::TProtocolWindowSettings&) override { return 1; }
};

class MasterChangeForm : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    co_.WriteMasterFile({{.id = 1, .number = 101, .surname = "Novák"}});
    co_.WriteCostCentres({{1, "Výroba"}});
    folder_ = co_.company().params().GetChangesImportDir(2);
    fs::create_directories(folder_);
  }
  void File(const std::string& name, const std::string& from, const std::string& surname) {
    const std::string row = "101;377;104a;10.05.2026;10:15:00;" + from + ";" + surname + ";Novák Jan\r\n";
    ASSERT_TRUE(core::WriteStringToFile(folder_ + name, core::FromUtf8(core::CodeTable::Windows1250, row)));
  }
  static std::vector<std::string> Listed(TF_ZmUd& form) {
    std::vector<std::string> names;
    auto* list = form.findChild<QListWidget*>("Lb_Soubory");
    for (int i = 0; list != nullptr && i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    return names;
  }
  std::string Surname() const { return co_.ReadBack(1).m().text(kmen::PRIJMENI); }

  EditorCompany co_;
  core::ScopedProtocolViewer viewer_{std::make_unique<SilentViewer>()};
  std::string folder_;
};

TEST_F(MasterChangeForm, OkImportsTheChosenFileAndClosesOnlyOnSuccess) {
  File("MZ_ZMEN_05_2026_20260510_101500.TXT", "05/2026", "Nováková");
  File("MZ_ZMEN_05_2026_20260511_101500.TXT", "06/2026", "Budoucí");
  File("JINY_SOUBOR.TXT", "05/2026", "Jiná");
  TF_ZmUd form;
  EXPECT_EQ(form.windowTitle().toStdString(), "Import změn údajů");
  EXPECT_EQ(form.findChild<QLabel*>("L_Nadpis")->text().toStdString(), "Import změn údajů ze vstupního souboru");
  EXPECT_FALSE(form.findChild<QComboBox*>("cb_KodCS")->isEnabled());
  EXPECT_FALSE(form.findChild<QLineEdit*>("de_Adresar")->isEnabled());
  EXPECT_TRUE(form.findChild<QPushButton*>("b_OK")->isDefault());
  EXPECT_FALSE(form.Automatic());
  ASSERT_EQ(Listed(form), (std::vector<std::string>{"MZ_ZMEN_05_2026_20260510_101500.TXT",
                                                    "MZ_ZMEN_05_2026_20260511_101500.TXT"}));
  form.findChild<QListWidget*>("Lb_Soubory")->setCurrentRow(1);
  // Cancelled because of its warning: the import fails, the window stays,
  // the file leaves the list.
  co_.host().queue_answer(platform::Answer::Yes);
  form.show();
  form.findChild<QPushButton*>("b_OK")->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Listed(form), (std::vector<std::string>{"MZ_ZMEN_05_2026_20260510_101500.TXT"}));
  EXPECT_TRUE(fs::exists(folder_ + "Neuspech/MZ_ZMEN_05_2026_20260511_101500.TXT"));
  form.findChild<QListWidget*>("Lb_Soubory")->setCurrentRow(0);
  form.findChild<QPushButton*>("b_OK")->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(Surname(), "Nováková");
  EXPECT_TRUE(fs::exists(folder_ + "Uspech/MZ_ZMEN_05_2026_20260510_101500.TXT"));
}

TEST_F(MasterChangeForm, WaitingChangesWithoutAFileRunAutomatically) {
  {
    TF_ZmUd nothing;
    EXPECT_FALSE(nothing.Automatic());
    EXPECT_FALSE(nothing.Cancelled());
  }
  // A change for June kept in its month store ...
  File("MZ_ZMEN_05_2026_20260510_101500.TXT", "06/2026", "Nováková");
  co_.host().queue_answer(platform::Answer::No);
  {
    TF_ZmUd may;
    may.findChild<QListWidget*>("Lb_Soubory")->setCurrentRow(0);
    EXPECT_TRUE(may.RunImport());
  }
  ASSERT_TRUE(fs::exists(records::ImportChangesFolder(6) + records::ImportChangesFileName(6)));
  // ... is applied in June by the opener without showing the window.
  samples::TestCompanyPeriod june({.year = 2026, .month = 6, .state = 'I', .plant = 3});
  auto installed = june.Install();
  TF_ZmUd form(nullptr, core::DateTimeParts{2026, 6, 2, 7, 5, 9});
  EXPECT_TRUE(form.Automatic());
  EXPECT_EQ(Listed(form), (std::vector<std::string>{"MZ_ZMEN_06_2026_20260602_070509.TXT"}));
  EXPECT_TRUE(form.RunImport());
  EXPECT_EQ(Surname(), "Nováková");
  EXPECT_TRUE(fs::exists(folder_ + "Uspech/MZ_ZMEN_06_2026_20260602_070509.TXT"));
}

TEST_F(MasterChangeForm, OpenerAppliesKeptChangesWithoutShowingTheWindow) {
  co_.WriteParamFile();
  base::SetNetworkLockingOn(true);
  // A run whose applying stopped at a held record keeps its changes.
  File("MZ_ZMEN_05_2026_20260510_101500.TXT", "05/2026", "Nováková");
  {
    auto other = co_.OpenList();
    ASSERT_EQ(other->LockForChange(*other->FindById(1), false), base::TReadLockResult::Read);
    TF_ZmUd form;
    EXPECT_FALSE(form.RunImport());
  }
  ASSERT_TRUE(fs::exists(records::ImportChangesFolder(0) + records::ImportChangesFileName(0)));
  base::SetNetworkLockingOn(false);
  // A modal window would block here; the automatic run shows none.
  EXPECT_TRUE(OpenMasterDataChangeImport(core::DateTimeParts{2026, 5, 12, 9, 0, 0}));
  EXPECT_EQ(Surname(), "Nováková") << co_.host().texts();
  EXPECT_TRUE(fs::exists(folder_ + "Uspech/MZ_ZMEN_05_2026_20260512_090000.TXT"));
  EXPECT_FALSE(fs::exists(records::ImportChangesFolder(0) + records::ImportChangesFileName(0)));
}

}  // namespace
}  // namespace pel::exchange::masterchanges
