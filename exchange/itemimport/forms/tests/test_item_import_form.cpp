// The window of the import of items by documents: the type chooses the
// files offered, the frame's checks come before any file is read, state
// OUT refuses, and a failure while the form is made ends only the form.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/dbf/ImportFiles.h"
#include "exchange/forms/Fr_GRDbf.h"
#include "exchange/itemimport/forms/F_MesDbf.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "ui/tests/qt_test_app.h"

using namespace pel;
using namespace pel::exchange;
namespace fs = std::filesystem;

namespace {

// Stands in for the by-document list without touching a file. `saved` counts the items added, not
// the calls of SaveFrom, and Prepare reports an empty list.
struct SavingTarget : itemimport::TItemTarget {
  int saved = 0;
  std::optional<int> Prepare(int, bool) override { return 0; }
  void Add(const itemimport::TNewItem&) override { ++saved; }
  bool SaveFrom(int) override { return true; }
  void Release() override {}
  void RemoveTargetFile(int) override {}
};

// Each test gets its own folder with four input files and an empty DTA folder, so no target file
// blocks a first import. Messages go to the recording host, where the tests look them up.
class ItemImportForm : public ::testing::Test {
 protected:
  ItemImportForm() : host_(std::make_unique<platform::RecordingDialogHost>()) {
    (void)qt_test_app();
    settings_ = payrolldata::DefaultExchangeSettings(0);
    settings_.Folder = dir_.path() + "MZ_SR_OD/";
    fs::create_directories(settings_.Folder);
    fs::create_directories(dir_.path() + "DTA");
    lookups_.employee_id = [](std::int32_t pn) -> std::optional<std::int32_t> {
      return pn == 101 ? std::optional<std::int32_t>(11) : std::nullopt;
    };
    lookups_.wage_item_exists = [](int n) { return n == 20; };
    lookups_.deduction_kind_exists = [](int n) { return n == 91; };
    lookups_.deviation_exists = [](int) { return true; };
    // The shared row is valid for wage items only: personal number 101 and item 20 are known,
    // while 20 is no known deduction kind. ODCHYLKY.DBF holds plain text, which is enough since
    // only its name matters for the listing.
    for (const char* name : {"MZDPOLOZ1.TXT", "SRAZKY_A.TXT", "SRAZKY_B.TXT", "ODCHYLKY.DBF"})
      samples::write_file_at(settings_.Folder + name, "101;20;100;1\r\n");
  }
  platform::RecordingDialogHost& Host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }
  // Goes through the form at each call, because a change of type replaces the frame and a kept
  // list pointer would go stale.
  static std::vector<std::string> Listed(itemimport::TF_MwMesDb& form) {
    std::vector<std::string> names;
    auto* list = form.fr_ReadDbf->Lb_Soubory;
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    return names;
  }
  samples::TempDir dir_;
  platform::ScopedDialogHost host_;
  payrolldata::Type_ParamDb_obj settings_;
  itemimport::TItemImportLookups lookups_;
  SavingTarget target_;
};

}  // namespace

TEST_F(ItemImportForm, TheTypeChoosesTheFilesOffered) {
  itemimport::TMonthlyItemImport import(lookups_, settings_, dir_.path() + "DTA/", 1, target_);
  itemimport::TF_MwMesDb form(nullptr, import);
  EXPECT_TRUE(form.findChild<QRadioButton*>("rb_Typ1")->isChecked());
  EXPECT_EQ(Listed(form), std::vector<std::string>{"MZDPOLOZ1.TXT"});
  // A real click is needed: checking the button in code does not emit idClicked, so the type would
  // not change.
  QTest::mouseClick(form.findChild<QRadioButton*>("rb_Typ2"), Qt::LeftButton);
  EXPECT_EQ(import.Type(), itemimport::kDeductions);
  EXPECT_EQ(Listed(form), (std::vector<std::string>{"SRAZKY_A.TXT", "SRAZKY_B.TXT"}));
  QTest::mouseClick(form.findChild<QRadioButton*>("rb_Typ3"), Qt::LeftButton);
  EXPECT_TRUE(Listed(form).empty());  // a DBF is not offered while TXT is chosen
}

// Three clicks on the same file: equal separators, then state OUT, then no obstacle. The last one
// succeeds, which shows that the first two were stopped by their own check and left the file
// usable.
TEST_F(ItemImportForm, ChecksAndStateComeBeforeAnyFileIsRead) {
  itemimport::TMonthlyItemImport import(lookups_, settings_, dir_.path() + "DTA/", 1, target_);
  itemimport::TF_MwMesDb form(nullptr, import);
  // Comma as field and decimal separator.
  form.fr_ReadDbf->cb_OddelPol->setCurrentIndex(2);
  form.fr_ReadDbf->cb_OddelDes->setCurrentIndex(0);
  QTest::mouseClick(form.b_OK, Qt::LeftButton);
  EXPECT_TRUE(Host().saw("Oddělovač položek a desetin nesmí být shodné")) << Host().texts();
  // Different separators again, so in the block below only the state can refuse.
  form.fr_ReadDbf->cb_OddelPol->setCurrentIndex(0);
  {
    samples::TestCompanyPeriod out{{.year = 2026, .month = 4, .state = 'O', .after_computation = true}};
    // The period stays installed until the end of this block; the third click must run after that.
    auto installed = out.Install();
    QTest::mouseClick(form.b_OK, Qt::LeftButton);
    EXPECT_TRUE(Host().saw("Tuto akci lze provést pouze ve stavu IN - před výpočtem mezd")) << Host().texts();
  }
  // Checked after both refusals: no item reached the target and the file still lies in its folder.
  EXPECT_EQ(target_.saved, 0);
  EXPECT_TRUE(fs::exists(settings_.Folder + "MZDPOLOZ1.TXT"));
  // The file's single row gives exactly one item.
  QTest::mouseClick(form.b_OK, Qt::LeftButton);
  EXPECT_EQ(target_.saved, 1) << Host().texts();
  // The import moved the file to "Uspech/", so the window took it off the list.
  EXPECT_TRUE(Listed(form).empty());
  EXPECT_TRUE(fs::exists(settings_.Folder + "Uspech/MZDPOLOZ1.TXT"));
}

// The failure is thrown before any window exists, so the call returns at once instead of waiting
// in exec.
TEST_F(ItemImportForm, AFailureWhileTheFormIsMadeEndsOnlyTheForm) {
  // No company is installed: the parameters cannot be read.
  EXPECT_FALSE(itemimport::OpenMonthlyDbfImport(0));
  // ASSERT, because back() on an empty list of messages would be undefined.
  ASSERT_FALSE(Host().entries().empty());
  EXPECT_EQ(Host().entries().back().message.caption, "Kritická chyba");
  EXPECT_EQ(Host().entries().back().message.text, "Nelze načíst soubor parametrů mezd");
}
