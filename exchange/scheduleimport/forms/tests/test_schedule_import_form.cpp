// The schedule import's window: the frame's checks before a file is read,
// the refusal in state OUT, and a processed file leaving the list while the
// window stays open for the next one.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/dbf/ImportFiles.h"
#include "exchange/forms/Fr_GRDbf.h"
#include "exchange/scheduleimport/forms/F_RPD.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "ui/tests/qt_test_app.h"

using namespace pel;
using namespace pel::exchange;
namespace fs = std::filesystem;

namespace {

// Stands in for the files: locks and reservations succeed, and each write is counted, so a test
// sees whether the import got as far as writing.
struct CountingStore : scheduleimport::TScheduleStore {
  int writes = 0;
  bool LockGeneralPositions(const std::vector<std::int32_t>&) override { return true; }
  bool LockMasters(const std::vector<const scheduleimport::TScheduleEmployee*>&) override { return true; }
  // A new schedule, given as 0, gets position 150; an existing position is kept, as the interface
  // asks.
  bool ReserveSchedulePositions(std::vector<std::int32_t>& p) override {
    for (auto& x : p) x = x == 0 ? 150 : x;
    return true;
  }
  bool WriteMasterReference(const scheduleimport::TScheduleEmployee&, std::int32_t) override { return ++writes > 0; }
  bool WriteSchedule(const payrolldata::Type_RozvrhPD_obj&, std::int32_t) override { return ++writes > 0; }
  void ReleaseAll() override {}
};

// Builds one record of 97 fields for employee 101 in April 2026: 4 leading fields, 62 zeros for
// the shifts and indicators of 31 days, then 31 hours. Day 31 gets 0 hours because April has 30
// days.
std::string Line(char separator, const char* hours) {
  std::string s = std::string("101") + separator + "0" + separator + "2026" + separator + "4";
  for (int i = 0; i < 62; ++i) s += std::string(1, separator) + "0";
  for (int d = 1; d <= 31; ++d) s += std::string(1, separator) + (d <= 30 ? hours : "0");
  return s + "\r\n";
}

// Gives each test its own temporary folder, a recording dialog host and a context that knows
// employee 101 only. No company period is installed, so the window's period check lets the import
// through unless a test installs one.
class ScheduleImportForm : public ::testing::Test {
 protected:
  ScheduleImportForm() : host_(std::make_unique<platform::RecordingDialogHost>()) {
    (void)qt_test_app();
    settings_ = payrolldata::DefaultExchangeSettings(0);
    settings_.Folder = Folder();
    fs::create_directories(Folder());
    context_.kind = scheduleimport::kConcreteSchedules;
    context_.processed_month = 4;
    context_.processed_year = 2026;
    context_.employee = [](std::int32_t pn) -> std::optional<scheduleimport::TScheduleEmployee> {
      if (pn != 101) return std::nullopt;
      // Employee ID 111, work state 1, category 1 and no existing schedule. The master record may
      // be null because the counting store never uses it.
      return scheduleimport::TScheduleEmployee{101, 111, 1, 1, "NOVÁK JAN", 0, nullptr};
    };
  }
  platform::RecordingDialogHost& Host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }
  std::string Folder() const { return dir_.path() + "DBF/"; }
  // Reads the names from the list widget itself, found by its object name, so the tests judge what
  // the user would see.
  static std::vector<std::string> Listed(scheduleimport::TF_ImpRPD& form) {
    std::vector<std::string> names;
    auto* list = form.findChild<QListWidget*>("Lb_Soubory");
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
    return names;
  }

  pel::samples::TempDir dir_;
  platform::ScopedDialogHost host_;
  payrolldata::Type_ParamDb_obj settings_;
  scheduleimport::TScheduleCheckContext context_;
  CountingStore store_;
};

}  // namespace

TEST_F(ScheduleImportForm, TheFramesChecksComeBeforeAnyFileIsRead) {
  // The name is filled up to 128 characters, and the separator at its end brings it to 129, one
  // above the limit the refusal names.
  const std::string long_folder = [&] {
    std::string f = dir_.path() + "n";
    return f + std::string(128 - f.size(), 'a');  // 129 characters with its separator
  }();
  // The numbers are indexes into the frame's combo boxes: kind 0 is DBF and 1 is text, and field
  // separator 2 is the comma, which collides with decimal separator 0.
  struct Case {
    const char* what;
    int kind, code_page, field, decimal;
    std::string folder;
    const char* refusal;  // nullptr: the file is read and taken over
  } cases[] = {
      {"DBF in Windows 1250", 0, 3, 0, 0, Folder(), "Pro formát DBF nesmí být kódování Win1250"},
      {"TXT in Windows 1250", 1, 3, 0, 0, Folder(), nullptr},
      {"comma as field and decimal separator", 1, 0, 2, 0, Folder(), "Oddělovač položek a desetin nesmí být shodné"},
      {"folder of 129", 1, 0, 0, 0, long_folder, "Údaj má počet znaků delší než \"128\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pel::samples::write_file_at(Folder() + "KROZVRHY.TXT", Line(';', "8,00"));
    // Not a real table: the DBF case must be refused for its code page before these bytes matter.
    pel::samples::write_file_at(Folder() + "KROZVRHY.DBF", "not read");
    Host().clear();
    store_.writes = 0;
    // A new import for each case, because its Imported flag stays true once something was written.
    scheduleimport::TScheduleImport import(context_, settings_, 0);
    scheduleimport::TF_ImpRPD form(nullptr, import, store_);
    form.findChild<QComboBox*>("cb_TypDb")->setCurrentIndex(c.kind);
    form.findChild<QComboBox*>("cb_KodCS")->setCurrentIndex(c.code_page);
    form.findChild<QComboBox*>("cb_OddelPol")->setCurrentIndex(c.field);
    form.findChild<QComboBox*>("cb_OddelDes")->setCurrentIndex(c.decimal);
    auto* edit = form.findChild<QLineEdit*>("de_Adresar");
    edit->clear();
    // Typed key by key, so the text takes the same way into the edit line as a user's input.
    QTest::keyClicks(edit, QString::fromStdString(c.folder));
    QTest::mouseClick(form.b_OK, Qt::LeftButton);
    if (c.refusal == nullptr) {
      EXPECT_TRUE(form.Imported()) << Host().texts();
      // One concrete record makes two writes: the employee's master reference and the schedule.
      EXPECT_EQ(store_.writes, 2);
      EXPECT_TRUE(fs::exists(Folder() + "Uspech/KROZVRHY.TXT"));
      // Removed so that no later case can find the moved file of this one.
      fs::remove_all(Folder() + "Uspech");
    } else {
      EXPECT_TRUE(Host().saw(c.refusal)) << Host().texts();
      EXPECT_FALSE(form.Imported());
      EXPECT_EQ(store_.writes, 0);
      EXPECT_TRUE(fs::exists(Folder() + "KROZVRHY.TXT"));
      EXPECT_TRUE(fs::exists(Folder() + "KROZVRHY.DBF"));
    }
  }
  // The refused folder must not have been created by the attempt either.
  EXPECT_FALSE(fs::exists(long_folder));
}

TEST_F(ScheduleImportForm, ImportsFileAfterFileAndRefusesStateOut) {
  pel::samples::write_file_at(Folder() + "KROZVRHY.TXT", Line(';', "7,50"));
  scheduleimport::TScheduleImport import(context_, settings_, 0);
  scheduleimport::TF_ImpRPD form(nullptr, import, store_);
  // Shown here because the test later asks whether the window is visible.
  form.show();
  {
    // The period after computation lasts only for this block; once it ends, the next click on the
    // same window is no longer refused.
    pel::samples::TestCompanyPeriod out{{.year = 2026, .month = 4, .state = 'O', .after_computation = true}};
    auto installed = out.Install();
    QTest::mouseClick(form.b_OK, Qt::LeftButton);
    EXPECT_TRUE(Host().saw("Tuto akci lze provést pouze ve stavu IN - před výpočtem mezd")) << Host().texts();
    // A refusal for the period leaves the file in the folder and in the list.
    EXPECT_EQ(Listed(form), std::vector<std::string>{"KROZVRHY.TXT"});
  }
  QTest::mouseClick(form.b_OK, Qt::LeftButton);
  EXPECT_TRUE(form.Imported());
  EXPECT_TRUE(Listed(form).empty());
  EXPECT_TRUE(form.isVisible());  // open for the next file
  // The next file: a faulty one goes to "Neuspech" and leaves the list too.
  pel::samples::write_file_at(Folder() + "KROZVRHY.TXT", Line(';', "24,01"));
  // The file was written after the list had been filled, so the list is read again before the
  // click. Its 24,01 hours exceed the limit of 24.
  form.fr_ReadDbf->FillFileList();
  QTest::mouseClick(form.b_OK, Qt::LeftButton);
  EXPECT_TRUE(fs::exists(Folder() + "Neuspech/KROZVRHY.TXT"));
  EXPECT_TRUE(Listed(form).empty());
  QTest::mouseClick(form.b_Storno, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
}

// The group kind is refused before parameters, folder or lists are asked for, so this test needs
// no company files.
TEST_F(ScheduleImportForm, GroupSchedulesAreRefused) {
  EXPECT_FALSE(scheduleimport::OpenScheduleImport(scheduleimport::kGroupSchedules));
  EXPECT_TRUE(Host().saw("Import konkrétních rozvrhů za skupinu zatím nelze\rKontaktujte prosím naši firmu"))
      << Host().texts();
}

#include <QApplication>
#include <QTimer>
#include <fstream>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace {

// The company's period with its master file and schedule file, and the
// schedule import folder the opener makes.
struct ScheduleImportOpener : ::testing::Test {
  // The schedule file gets only its label, so no schedule exists at the start and general number 7
  // is free. The check is an EXPECT because ASSERT cannot be used in a constructor.
  ScheduleImportOpener() {
    (void)qt_test_app();
    files.WriteParam();
    std::ofstream(files.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    files.WriteMaster({{.id = 111, .oscis = 101, .name = "NOVÁK JAN"}});
    auto s = payrolldata::TRozvrhPDStream::CreateForUpdate(files.path("MZ_ROZPD.DTA"), 1);
    EXPECT_TRUE(s->WriteFileLabel('R', false));
  }
  // The opener reuses parameters that are already loaded, so they are dropped here; otherwise the
  // next test would work with those of this test's company.
  ~ScheduleImportOpener() override { params::ResetCompanyParams(); }
  platform::RecordingDialogHost& Host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }
  testsupport::PeriodFilesFixture files{{.month = 4, .plant = 3}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
};

}  // namespace

TEST_F(ScheduleImportOpener, ImportsAConcreteScheduleOfTheCompanysFolder) {
  const std::string folder = files.company().params().GetScheduleImportDir(0);
  pel::samples::write_file_at(folder + "KROZVRHY.TXT", Line(';', "8,00"));
  // The window: "OK" imports the listed file, "Storno" closes it.
  QTimer::singleShot(0, [] {
    // Runs inside the window's own event loop, since exec blocks the test until then. Without the
    // click on Storno, exec would not return.
    auto* form = qobject_cast<scheduleimport::TF_ImpRPD*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->b_OK, Qt::LeftButton);
    QTest::mouseClick(form->b_Storno, Qt::LeftButton);
  });
  EXPECT_TRUE(scheduleimport::OpenScheduleImport(scheduleimport::kConcreteSchedules)) << Host().texts();
  EXPECT_TRUE(fs::exists(folder + "Uspech/KROZVRHY.TXT"));
  auto master = master::TKmenStream::CreateForRead(files.company().params().GetMasterFilePath());
  master::KmenImage image;
  // Record 1 is employee 101, the only one in the master file.
  ASSERT_EQ(master->ReadRecord(image, 1, false, true), base::TReadLockResult::Read);
  EXPECT_EQ(image.m().u8(master::kmen::KALENDAR), 100);
  const int position = image.m().u16(master::kmen::KALPOS);
  // Positions 1 to 99 belong to the general schedules, so an employee's schedule must lie beyond
  // them.
  EXPECT_GT(position, 99);
  auto schedules = payrolldata::TRozvrhPDStream::CreateShared(files.path("MZ_ROZPD.DTA"));
  payrolldata::Type_RozvrhPD_obj stored;
  ASSERT_EQ(schedules->ReadRecord(stored, position, false), payrolldata::TScheduleReadResult::Read);
  // The schedule is numbered with the employee ID 111, not with the personal number 101 of the
  // input.
  EXPECT_EQ(stored.Number(), 111);
  EXPECT_DOUBLE_EQ(stored.DayHours(30), 8);
}

TEST_F(ScheduleImportOpener, ImportsAGeneralScheduleAtItsNumber) {
  const std::string folder = files.company().params().GetScheduleImportDir(0);
  std::string line = Line(';', "7,50");
  // The six characters "101;0;" give way to "0;7;", so the record begins 0;7;2026;4 and keeps its
  // 97 fields.
  line.replace(0, 6, "0;7;");  // no personal number, general schedule 7
  pel::samples::write_file_at(folder + "OROZVRHY.TXT", line);
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<scheduleimport::TF_ImpRPD*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->b_OK, Qt::LeftButton);
    QTest::mouseClick(form->b_Storno, Qt::LeftButton);
  });
  EXPECT_TRUE(scheduleimport::OpenScheduleImport(scheduleimport::kGeneralSchedules)) << Host().texts();
  auto schedules = payrolldata::TRozvrhPDStream::CreateShared(files.path("MZ_ROZPD.DTA"));
  payrolldata::Type_RozvrhPD_obj stored;
  // A general schedule's number is also its position, so number 7 is read from record 7.
  ASSERT_EQ(schedules->ReadRecord(stored, 7, false), payrolldata::TScheduleReadResult::Read);
  EXPECT_EQ(stored.Number(), 7);
  EXPECT_DOUBLE_EQ(stored.DayHours(1), 7.5);
  // The same general schedule again is refused: it exists now.
  pel::samples::write_file_at(folder + "OROZVRHY.TXT", line);
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<scheduleimport::TF_ImpRPD*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->b_OK, Qt::LeftButton);
    QTest::mouseClick(form->b_Storno, Qt::LeftButton);
  });
  // Each opening loads the schedules anew and makes a new import, so the list now holds number 7
  // and the result does not carry over the first success.
  EXPECT_FALSE(scheduleimport::OpenScheduleImport(scheduleimport::kGeneralSchedules));
  EXPECT_TRUE(fs::exists(folder + "Neuspech/OROZVRHY.TXT"));
}
