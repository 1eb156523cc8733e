// An employee's course and medical-check histories open as table forms 13
// and 65 of the dispatcher, as the installed program registers them, over
// the list that the personnel editor opens them over; without such a list
// the screen says its data were not filled and shows nothing.
#include <gtest/gtest.h>

#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editors/personnel/history/forms/HistoryScreens.h"
#include "mainwindow/engine/TableDispatch.h"
#include "params/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/start/TParamSpust_obj.h"
#include "params/startup/PelmoraApp.h"
#include "payrolldata/codelists/U_Cis.h"
#include "payrolldata/courses/U_Kurs.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "platform/state/process_state.h"
#include "programs/wiring/PelmoraWiring.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/cis.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;
namespace fs = std::filesystem;
namespace h = editors::personnel::history;
constexpr std::int32_t kEmployee = 51;

void WriteCodeList(int kind, const std::vector<std::pair<std::int32_t, std::string>>& entries) {
  const std::string path = payrolldata::PersonnelCodeListPath(kind);
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& [number, text] : entries) {
    platform::ByteRecord<payrolldata::cis::kSize> record;
    record.set(payrolldata::cis::CISLO, number);
    record.set(payrolldata::cis::OBSAH, text);
    out.write(reinterpret_cast<const char*>(record.Bytes().data()), static_cast<std::streamsize>(record.Bytes().size()));
  }
}

class HistoryFormsWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs_ = host.get();
    scoped_host_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    files_.WriteParam();
    std::ofstream(files_.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    programs::InstallPelmoraProgram(context_, services_);
    tableview::TKovraRol::DefaultSortOnOpen = false;
    WriteCodeList(5, {{3, "Skoleni ridicu"}, {4, "Svarovani"}});
    WriteCodeList(7, {{2, "Vstupni prohlidka"}});
    WriteCodeList(8, {{8, "Poliklinika Jih"}});
    ASSERT_EQ(course_codes_.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(check_codes_.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(firms_.Load(nullptr), core::LoadResult::Loaded);
  }
  void TearDown() override {
    tableview::TKovraRol::DefaultSortOnOpen = true;
    scoped_host_.reset();
    records::FreeDfdFiles();
    params::ResetCompanyParams();
    platform::reset_process_state();
  }

  // What the screen of a form shows when the dispatcher opens it over the
  // view: its title and its rows' descriptions.
  template <class Screen>
  std::pair<std::string, std::vector<std::string>> Shown(int form, Screen* (*screen)()) {
    std::pair<std::string, std::vector<std::string>> shown;
    QTimer::singleShot(0, [&] {
      Screen* s = screen();
      if (s == nullptr || s->Form == nullptr) return;
      shown.first = s->Title();
      int col = 0;
      while (col < s->Columns.Count() && s->Columns.Items(col)->Ident != "UH001") ++col;
      for (int row = 0; row < s->GetDataRowCount(); ++row) {
        std::string text;
        s->GetCellText(row, col, text);
        shown.second.push_back(text);
      }
      s->Form->close();
    });
    mainwindow::OpenTableForm(form, false, "", &view_, nullptr, -1);
    return shown;
  }

  params::AppContext context_;
  params::ScopedAppContext scope_{context_};
  params::TPelmoraStartServices services_;
  testsupport::PeriodFilesFixture files_{{.month = 3, .plant = 3}};
  testsupport::TestCompanyPeriod period_{{.year = 2026, .month = 3, .plant = 3}};
  std::unique_ptr<params::ScopedCompanyPeriod> installed_ = period_.Install();
  platform::RecordingDialogHost* dialogs_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_host_;
  payrolldata::TExtObjectListPersCis course_codes_{5}, check_codes_{7}, firms_{8};
  tableview::TExtTableIndexFilter view_;
};

TEST_F(HistoryFormsWiring, TheCourseHistoryOpensOverTheEditorsList) {
  payrolldata::TExtObjectListKurs courses(kEmployee, 1, &course_codes_, &firms_);
  ASSERT_EQ(courses.Load(nullptr), core::LoadResult::Loaded);
  for (const char* name : {"Ridici 2025", "Svarovani CO2"}) {
    payrolldata::TKursImage image;
    payrolldata::ClearNewCourseImage(image);
    image.SetName(name);
    image.kind = course_codes_.FindByNumber(3);
    ASSERT_TRUE(courses.AddRecord(image));
  }
  const h::THistoryListOpening opening(courses);
  const auto shown = Shown<h::TuhnKovraRoluj>(h::kCourseHistoryForm, &h::CourseHistoryScreen);
  EXPECT_EQ(shown.first, "Historie - zvláštní znalosti a speciální kursy") << dialogs_->texts();
  EXPECT_EQ(shown.second, (std::vector<std::string>{"Ridici 2025", "Svarovani CO2"}));
  EXPECT_EQ(h::CourseHistoryScreen(), nullptr) << "closed and freed by the dispatcher's row";
}

TEST_F(HistoryFormsWiring, TheMedicalCheckHistoryOpensOverTheEditorsList) {
  payrolldata::TExtObjectListLekProhl checks(kEmployee, 5, &check_codes_, &firms_);
  ASSERT_EQ(checks.Load(nullptr), core::LoadResult::Loaded);
  payrolldata::TLekProhlImage image;
  payrolldata::ClearNewExaminationImage(image);
  image.SetName("Vstupni");
  image.kind = check_codes_.FindByNumber(2);
  ASSERT_TRUE(checks.AddRecord(image));
  const h::THistoryListOpening opening(checks);
  const auto shown = Shown<h::TLekPKovraRoluj>(h::kExaminationHistoryForm, &h::MedicalCheckHistoryScreen);
  EXPECT_EQ(shown.first, "Historie - lékařské prohlídky");
  EXPECT_EQ(shown.second, std::vector<std::string>{"Vstupni"});
}

// Opened without the editor's list, or over a list of the other history,
// the screen does not open and says so.
TEST_F(HistoryFormsWiring, WithoutTheListOfItsClassTheScreenSaysItsDataAreMissing) {
  payrolldata::TExtObjectListLekProhl checks(kEmployee, 5, &check_codes_, &firms_);
  const struct {
    int form;
    core::TExtObjectList* list;
    const char* said;
  } cases[] = {
      {h::kCourseHistoryForm, nullptr, "Chyba při načítání dat do formuláře: Historie - zvláštní znalosti a speciální kursy"},
      {h::kCourseHistoryForm, &checks, "Chyba při načítání dat do formuláře: Historie - zvláštní znalosti a speciální kursy"},
      {h::kExaminationHistoryForm, nullptr, "Chyba při načítání dat do formuláře: Historie - lékařské prohlídky"},
  };
  for (const auto& c : cases) {
    dialogs_->clear();
    std::unique_ptr<h::THistoryListOpening> opening;
    if (c.list != nullptr) opening = std::make_unique<h::THistoryListOpening>(*c.list);
    mainwindow::OpenTableForm(c.form, false, "", &view_, nullptr, -1);
    EXPECT_TRUE(dialogs_->saw(c.said)) << c.form << ": " << dialogs_->texts();
    EXPECT_EQ(h::CourseHistoryScreen(), nullptr);
    EXPECT_EQ(h::MedicalCheckHistoryScreen(), nullptr);
  }
}

}  // namespace
