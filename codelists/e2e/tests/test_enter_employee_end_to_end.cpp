// Entering the first employee of an empty company the way the user does
// it, through the real windows: the main window's item 2 opens the
// employee list, "Nový zaměstnanec" runs the entry form, the employee's
// records appear at his positions with the GDPR entry of his introduction,
// "Kmenová data" opens him in the editor, a changed surname is saved and
// logged, and the next opening shows it; an import through the same form
// looks its rows up in the company's own lists.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "core/codepages/code_pages.h"
#include "core/protocol/ExtInfotext.h"
#include "codelists/forms/EmployeeList.h"
#include "editors/master/engine/EditorBindings.h"
#include "editors/master/form/F_NovZam.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/master/newemployee/tests/import_company_lists.h"
#include "mainwindow/forms/FormMzdy.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "mainwindow/frames/FrameKmen.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "master/pers/TPersStream.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/pattern/payroll_file.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "platform/bytes/le_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/master_change_log.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WU_Roluj.h"
#include "records/layouts/dovol.h"
#include "records/layouts/mzlmp.h"
#include "records/layouts/wpuzd.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "samples/sample_users.h"
#include "samples/stored_records.h"
#include "params/users/user_rights.h"
#include "ui/tests/qt_test_app.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::editors::master {
namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;
namespace cl = pel::codelists;

using samples::StoredI32;

void put_at(const std::string& path, std::int64_t offset, const std::vector<std::uint8_t>& bytes) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs `step` once the next modal window is up (the entry form, the
// editor), from inside its own event loop.
void WhenModalShows(std::function<void(QWidget*)> step) {
  QTimer::singleShot(0, [step = std::move(step)] {
    if (QWidget* w = QApplication::activeModalWidget()) step(w);
  });
}

QLineEdit* SurnameOf(QWidget* editor) {
  for (const TEditorBinding& b : EditorBindings())
    if (b.item == 377) return editor->findChild<QLineEdit*>(b.control);
  return nullptr;
}

class EnterEmployee : public ::testing::Test {
 protected:
  EnterEmployee() {
    (void)qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    base::SetNetworkLockingOn(true);
    period.WriteParam();
    // The company keeps the GDPR log (P326) and a legal week of 40 hours.
    put_at(period.path("MZ_PARAM.DTA"), 2807, {1});
    put_at(period.path("MZ_PARAM.DTA"), 632, {0xA0, 0x0F});
    std::ofstream(period.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    (void)params::CompanyParams();
    // The clerk with every right, logged in through the launcher.
    const base::TParamSpust_obj& sp = period.company().params();
    samples::WriteUsers(sp, {{.id = 5, .type = 2, .login = "novak", .password_form = "cccccccc", .first = "Eva",
                                  .last = "Nováková"}});
    samples::WriteRights(sp, {{.user = 5, .company = 0, .rights = -1}});
    session = samples::HoldUserSession(sp, "novak");
    EXPECT_TRUE(params::LoadLoggedInUser(15)) << ::testing::PrintToString(Told());
    period.WriteMaster({}, 0);
    samples::write_file_at(period.path("MZ_KMEN.LCK"), std::string(64, ' '));
    InstallEmptyPeriodFiles();
    cl::RegisterCodeListTableForms();
    pel::mainwindow::RegisterEmployeeFrames();
    cl::TabAkKmUdKovraRoluj::AddNewEmployeeAction() = AddNewEmployeeFromList;
    base::CurrentAppContext().LayerOpeners<tableview::TGridFormOpeners>().master_record_editor =
        [](tableview::TExtTableIndexFilter* holder, int id, tableview::THrprik*, int number) {
          if (holder == nullptr || !holder->EOLKmen) return std::vector<int>{};
          return OpenMasterEditorForEmployee(*holder->EOLKmen, id, number, "");
        };
  }
  ~EnterEmployee() override {
    cl::TabAkKmUdKovraRoluj::AddNewEmployeeAction() = nullptr;
    base::CurrentAppContext().LayerOpeners<tableview::TGridFormOpeners>().master_record_editor = nullptr;
    pel::mainwindow::UnregisterEmployeeFrames();
    params::ResetLoggedInUser();
    params::ResetCompanyParams();
    base::SetNetworkLockingOn(false);
    records::FreeDfdFiles();
  }

  // What an installed company has before its first employee: one unit and
  // the period's files with their labels only.
  void InstallEmptyPeriodFiles() {
    files = TNewEmployeeFiles::OfPeriod(period.company().params());
    std::vector<std::uint8_t> unit(payrolldata::kNazUtFileRecordLength, 0);
    unit[0] = 10;
    payrolldata::PutShortString(unit, 4, 30, "Dílna", 2);
    std::ofstream(period.path("MZ_NAZUT.DTA"), std::ios::binary)
        .write(reinterpret_cast<const char*>(unit.data()), static_cast<std::streamsize>(unit.size()));
    fs::create_directories(fs::path(files.personnel).parent_path());
    fs::create_directories(fs::path(files.user_data).parent_path());
    samples::write_file_at(period.path("MZ_MESP.LCK"), "");
    samples::write_file_at(fs::path(files.personnel).replace_extension(".LCK").string(), std::string(64, ' '));
    auto p = pel::master::TPersStream::Create(files.personnel, 1);
    ASSERT_TRUE(p->WriteFileLabel('W', false));
    auto m = payrolldata::TMSOstream::CreateNew(files.monthly_items, 1, 4);
    ASSERT_TRUE(m->WriteFileLabel('M', false));
    auto h = payrolldata::TCerpDovStream::CreateNew(files.holiday, 1);
    ASSERT_TRUE(h->WriteFileLabel('C', false));
    auto w = std::make_unique<payrolldata::TMzlPolStream>(files.wage_list, base::TOpenSpec::ForNew(1));
    ASSERT_TRUE(w->WriteFileLabel('L', false));
    samples::write_file_at(files.user_data, std::string(10044, '\0'));
  }

  // Item 2 of the main window opens the employee list; `during` runs inside
  // it, then the list is closed.
  void InEmployeeList(const std::function<void(cl::TabAkKmUdKovraRoluj&)>& during) {
    QTimer::singleShot(0, [&] {
      auto* s = cl::EmployeeListScreen();
      if (s == nullptr || !s->Form) return;
      during(*s);
      if (s->Form->isVisible()) s->Form->close();
    });
    pel::mainwindow::TMzdyForm window;
    pel::mainwindow::RunMenuCommand(window, 2);
  }

  std::vector<std::string> Told() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.caption + ": " + e.message.text);
    return out;
  }

  platform::RecordingDialogHost* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::RecordingDialogHost>(host)};
  testsupport::PeriodFilesFixture period{{.company = 4, .month = 5, .state = 1}};
  TNewEmployeeFiles files;
  std::unique_ptr<params::TUserSession> session;
};

TEST_F(EnterEmployee, TheFirstEmployeeIsEnteredFromTheMainWindowAndEditedInTheEditor) {
  std::string form_title, shown_after_save, shown_next_time;
  InEmployeeList([&](cl::TabAkKmUdKovraRoluj& list) {
    auto* add = list.Form->findChild<QPushButton*>("BtNovZam");
    ASSERT_NE(add, nullptr);
    auto* master_data = list.Form->findChild<QPushButton*>("BTkmenS");
    ASSERT_NE(master_data, nullptr);
    // Nobody to open yet: the empty list's header row is no employee.
    master_data->click();
    WhenModalShows([&](QWidget* w) {
      form_title = w->windowTitle().toStdString();
      auto* form = qobject_cast<TF_ZavZam*>(w);
      ASSERT_NE(form, nullptr);
      form->ne_OsCis->setText("7");
      form->se_Prijmeni->setText("Malá");
      form->se_Krestni->setText("Eva");
      form->b_OK->click();
    });
    add->click();

    WhenModalShows([&](QWidget* w) {
      QLineEdit* surname = SurnameOf(w);
      ASSERT_NE(surname, nullptr);
      surname->setText("Malá-Nová");
      auto* editor = qobject_cast<TF_Aktualizace_kmene*>(w);
      ASSERT_NE(editor, nullptr);
      // Entered without a unit: the save's page check wants one.
      auto* unit = editor->findChild<ui::TDFDCmbBxEdit*>("cb_Utvar");
      ASSERT_NE(unit, nullptr);
      if (unit->findText("10", Qt::MatchStartsWith) < 0) unit->SetItemsFromArray({"0...nenastaveno", "10...Dílna"});
      unit->SelectByNumber(10);
      editor->M_Ulozit->trigger();
      shown_after_save = surname->text().toStdString();
      w->close();
    });
    master_data->click();
    WhenModalShows([&](QWidget* w) {
      shown_next_time = SurnameOf(w)->text().toStdString();
      w->close();
    });
    master_data->click();
  });
  // The main window's start tells of the master file with no employee yet;
  // nothing else is said.
  EXPECT_EQ(Told(), std::vector<std::string>{"Chyba: Kmen je prázdný"}) << ::testing::PrintToString(Told());
  EXPECT_EQ(form_title, "Zavést zaměstnance");

  // ID 101, FPOS 1, PPOS 1, and his empty records at those positions.
  auto ms = pel::master::TKmenStream::CreateWithSecondFile(files.master);
  ASSERT_NE(ms->ReadFileLabel('K', false), base::TReadLockResult::NotRead);
  EXPECT_EQ(ms->Label()->ExtraValue(), 101u);
  pel::master::KmenImage img;
  ASSERT_NE(ms->ReadRecord(img, 1, false, false), base::TReadLockResult::NotRead);
  EXPECT_EQ(img.m().i32(kmen::ID_ZAM), 101);
  EXPECT_EQ(img.m().u16(kmen::FPOS), 1);
  EXPECT_EQ(img.m().i32(kmen::PPOS), 1);
  EXPECT_EQ(img.m().i32(kmen::OSCIS), 7);
  EXPECT_EQ(img.m().i32(kmen::UTVAR), 10);
  EXPECT_EQ(img.m().u8(kmen::PRACSTAV), 30);
  EXPECT_EQ(img.m().i16(kmen::ZAKONUVAZEK), 4000);
  EXPECT_EQ(img.m().text(kmen::RODNEJMENO), "Malá");
  EXPECT_EQ(img.m().text(kmen::PRIJMENI), "Malá-Nová");
  ASSERT_NE(img.companion, nullptr);
  EXPECT_EQ(img.companion->f().text(pel::master::kmen2::GUIDPREDREGISTRACE).size(), 36u);
  EXPECT_EQ(StoredI32<payrolldata::dovol::kSize>(files.holiday, 1, payrolldata::dovol::ID_ZAM), 101);
  EXPECT_EQ(fs::file_size(files.wage_list), 2u * payrolldata::kWageListDRecordLength);
  EXPECT_EQ(StoredI32<payrolldata::mzlmp::kSize>(files.wage_list, 1, payrolldata::mzlmp::ID_ZAM), 101);
  EXPECT_EQ(fs::file_size(files.monthly_items),
            static_cast<std::uintmax_t>(payrolldata::kMonthlyHeaderLength + payrolldata::kMonthlyRecordLength));
  EXPECT_EQ(StoredI32<records::wpuzd::kSize>(files.user_data, 1, records::wpuzd::ID_ZAM), 101);
  pel::master::TPersMemRecord person;
  auto pers = pel::master::TPersStream::CreateForRead(files.personnel);
  ASSERT_NE(pers->ReadRecord(person, 1, 101, false, "", 0), pel::master::TPersReadResult::NotRead);
  EXPECT_EQ(person.i32(pel::master::persmem::ID_ZAMESTNANCE), 101);

  records::TExtObjectListGdprLog gdpr;
  ASSERT_EQ(gdpr.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(gdpr.Count(), 1);
  EXPECT_EQ(gdpr.RecordAt(0)->EmployeeId(), 101);
  EXPECT_EQ(gdpr.RecordAt(0)->ActionCode(), 6);

  // The editor saved the new surname, logged it, and showed it again.
  EXPECT_EQ(shown_after_save, "Malá-Nová");
  EXPECT_EQ(shown_next_time, "Malá-Nová");
  records::TExtObjectListZmenKmenUd log;
  ASSERT_EQ(log.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(log.Count(), 1);
  EXPECT_EQ(log.RecordAt(0)->NewValue(), "Malá-Nová");
}


// "Import zaměstnanců" of the real entry form looks each row's insurer up in
// the company's levy table: a file naming an insurer without a row fails
// as a whole and adds nobody, the mended file adds its employee.
TEST_F(EnterEmployee, AnImportedRowIsCheckedAgainstTheCompanysLevyTable) {
  core::ScopedProtocolViewer viewer(std::make_unique<core::RecordingProtocolViewer>());
  const base::TParamSpust_obj& sp = period.company().params();
  test::WriteLevyTable(sp, {111});
  const std::string folder = sp.GetCompanyYearPayrollDir() + "DBF/";
  fs::create_directories(folder);
  std::map<std::string, std::string> row = {
      {"UTVAR", "10"},         {"OSOBNI_CIS", "12"},     {"JMENO", "Jana"},         {"PRIJMENI", "Nováková"},
      {"POHLAVI", "1"},        {"NAROZEN", "19900315"},  {"ADRULICE", "Dlouhá"},    {"ADRCISPOP", "5"},
      {"ADRCISORI", "7"},      {"ADROBEC", "Brno"},      {"ADRPSC", "60200"},       {"RODSTAV", "2"},
      {"RODNEJMENO", "Nová"},  {"MISTONAR", "Brno"},     {"NASTUP", "20260501"},    {"MZDSOUST", "0"},
      {"MZDZAKLAD", "32000"},  {"SKUTUVAZ", "40"},       {"ZAKONUVAZ", "40"},       {"RODNECIS", "905315/0012"},
      {"EMAILZAM", "jana@firma.cz"}};
  for (const auto& [name, insurer] : {std::pair{"MZ_ZAVL1.TXT", "205"}, std::pair{"MZ_ZAVL2.TXT", "111"}}) {
    row["POJISTOVNA"] = insurer;
    std::ofstream(folder + name, std::ios::binary)
        << core::FromUtf8(core::CodeTable::PcLatin2, test::ImportTextLine(row, 0)) << "\r\n";
  }
  bool stayed_open = false;
  std::string offered_next;
  InEmployeeList([&](cl::TabAkKmUdKovraRoluj& list) {
    auto* add = list.Form->findChild<QPushButton*>("BtNovZam");
    ASSERT_NE(add, nullptr);
    WhenModalShows([&](QWidget* w) {
      auto* form = qobject_cast<TF_ZavZam*>(w);
      ASSERT_NE(form, nullptr);
      form->rb_ImportZam->click();
      auto* files = form->findChild<QListWidget*>("Lb_Soubory");
      ASSERT_NE(files, nullptr);
      const auto first = files->findItems("MZ_ZAVL1.TXT", Qt::MatchExactly);
      ASSERT_EQ(first.size(), 1);
      files->setCurrentItem(first.front());
      form->b_OK->click();
      stayed_open = form->isVisible();
      offered_next = files->currentItem() ? files->currentItem()->text().toStdString() : "";
      form->b_OK->click();
    });
    add->click();
  });
  EXPECT_TRUE(stayed_open);
  EXPECT_EQ(offered_next, "MZ_ZAVL2.TXT");
  EXPECT_TRUE(fs::exists(folder + "Neuspech/MZ_ZAVL1.TXT"));
  EXPECT_TRUE(fs::exists(folder + "Neuspech/MZ_ZAVL1.rtf"));
  EXPECT_TRUE(fs::exists(folder + "Uspech/MZ_ZAVL2.TXT"));

  // The mended file's one employee, and nobody of the failed one.
  auto ms = pel::master::TKmenStream::CreateWithSecondFile(files.master);
  ASSERT_NE(ms->ReadFileLabel('K', false), base::TReadLockResult::NotRead);
  EXPECT_EQ(ms->Label()->ExtraValue(), 101u);
  pel::master::KmenImage img;
  ASSERT_NE(ms->ReadRecord(img, 1, false, false), base::TReadLockResult::NotRead);
  EXPECT_EQ(img.m().i32(kmen::OSCIS), 12);
  EXPECT_EQ(img.m().u8(kmen::POJISTOVNA), 111);
  EXPECT_EQ(img.m().text(kmen::PRIJMENI), "Nováková");
}

}  // namespace
}  // namespace pel::editors::master
