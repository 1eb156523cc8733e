// A month of the sample company the way the clerk goes through it, on the
// suite as `cmake --install` lays it out: the log-in in the launcher, whose
// "Spustit" hands the payroll program its start code; then the payroll
// program itself, in this process, started with that code: a new employee
// from the employee list, deviations and a wage item, the menu's
// computation (both runs of the installed console, the instructions
// shown, the settlement reports), the tax base and advance the editor
// shows after it, the return before the computation, the computation
// again, the next month and the month back. The employee list with the
// new employee and her edit, the deviations, the wage item, the
// computations, the employee list after them, the payslips on paper, the
// next month and the month back the clerk opens from the window's tile
// menus by keys, and the return before the computation by its button,
// answering their message boxes on the screen.
#include <QApplication>
#include "testsupport/main/test_dirs.h"
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <map>
#include <regex>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/EmployeeList.h"
#include "core/protocol/ExtInfotext.h"
#include "editors/master/engine/EditorBindings.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "editors/master/form/F_NovZam.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/monthly/deviations/forms/MonthlyDeviations.h"
#include "editors/monthly/wageitems/forms/WageItemDocuments.h"
#include "launcher/forms/F_App.h"
#include "launcher/forms/FrSpust2.h"
#include "launcher/forms/tests/kovra_window_support.h"
#include "mainwindow/forms/FormMzdy.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "mainwindow/forms/MainWindowRun.h"
#include "mainwindow/forms/MonthStartForms.h"
#include "mainwindow/frames/FrameKmen.h"
#include "mainwindow/frames/ListFrames.h"
#include "editors/master/newemployee/AddNewEmployee.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "master/pers/TPersStream.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/ParamLayout.h"
#include "services/backup/archive_settings.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/sessions/TGlobal.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/PelmoraApp.h"
#include "payrolldata/startcheck/StartupDataCheck.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/process/process.h"
#include "programs/wiring/MonthCycleWiring.h"
#include "services/windows/F_ManipS.h"
#include "records/logs/company_log.h"
#include "records/dfd/DFDFiles.h"
#include "records/logs/gdpr_log.h"
#include "platform/state/process_state.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/QjfMemberSet.h"
#include "printtemplates/forms/ReportDistributionList.h"
#include "programs/wiring/PayslipWiring.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportdesigner/preview/SestPrev.h"
#include "reportengine/definition/ReportHost.h"
#include "reports/frame/ReportUnits.h"
#include "services/mail/MailSettings.h"
#include "services/mail/tests/smtp_test_server.h"
#include "programs/e2e/tests/payslip_mail.h"
#include "programs/e2e/tests/payslip_pdf.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "samples/sample_company.h"
#include "samples/sample_users.h"
#include "ui/tests/qt_test_app.h"
#include "programs/e2e/tests/month_files.h"
#include "programs/e2e/tests/payroll_menus.h"
#include "ui/dialogs/qt_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace {

namespace fs = std::filesystem;
using namespace pel;
namespace kmen = master::kmen;

using e2e::Int32At;
using e2e::MasterRecordOf;
using e2e::ReadAll;
using e2e::Shot;

// The company log's events in the order they were written.
std::vector<int> CompanyLogEvents() {
  records::TExtObjectListFirmaLog log;
  std::vector<int> events;
  if (log.Load({}) != core::LoadResult::Loaded) return events;
  for (int i = 0; i < log.Count(); ++i) events.push_back(log.RecordAt(i)->ActionCode());
  return events;
}

// The folders beside the month's own that a month back set aside.
std::vector<std::string> SetAside(const std::string& month_folder) {
  std::vector<std::string> names;
  const fs::path month = fs::path(month_folder).lexically_normal();
  for (const auto& e : fs::directory_iterator(month.parent_path())) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(month.filename().string() + "_")) names.push_back(name);
  }
  return names;
}

class MonthCycleEndToEnd : public ::testing::Test {
 protected:
  void TearDown() override {
    codelists::TabAkKmUdKovraRoluj::AddNewEmployeeAction() = nullptr;
    base::CurrentAppContext().LayerOpeners<tableview::TGridFormOpeners>().master_record_editor = nullptr;
    mainwindow::UnregisterEmployeeFrames();
    mainwindow::UnregisterListFrames();
    tableview::ClearTableFormOpeners();
    base::SetDefaultVirtualMasterHooks({}, {});
    if (kovra_window_) {
      // The clerk leaves the launcher: the session ends.
      kovra_window_->close();
      kovra_window_.reset();
      EXPECT_FALSE(fs::exists(root_ + "KOVRA/NOVAK.USR"));
    }
    records::FreeDfdFiles();
    platform::reset_process_state();
  }

  static base::TParamSpust_obj& sp() { return base::StartParams(); }

  // The suite as `cmake --install` lays it out, the sample company's month
  // in IN before its computation, the users as the administration makes
  // them; the clerk may do everything in the sample company.
  void Install(int month) {
    (void)qt_test_app();
    root_ = dir_.path();
    const platform::ProcessResult installed =
        platform::run_process(PEL_CMAKE_COMMAND, {"--install", PEL_BINARY_DIR, "--prefix", root_});
    ASSERT_EQ(installed.status, platform::ProcessStatus::Exited);
    ASSERT_EQ(installed.exit_code, 0);
    kovra_ = root_ + "KOVRA/2026/GLOBAL/EXE/Kovra";
    pelmora_ = root_ + "KOVRA/2026/MZDY/Win/Pelmora";
    ASSERT_TRUE(fs::is_regular_file(kovra_));
    ASSERT_TRUE(fs::is_regular_file(pelmora_));
    // The installation's own backup password, as its setup makes it.
    std::string why;
    ASSERT_TRUE(services::MakeInstallationSecrets(root_ + "KOVRA/2026/GLOBAL/WIN/", &why)) << why;
    {
      samples::SampleCompany sample({.root = root_, .month = month});
      base::StartParams().SetPeriod(static_cast<std::uint8_t>(month), 1);
      sample.lay_out();
      param_file_ = base::StartParams().GetParamFilePath();
      // The fixture's own OUT folder of the console's runs is no computed month.
      base::TParamSpust_obj out(base::StartParams());
      out.SetPeriod(static_cast<std::uint8_t>(month), 2);
      ASSERT_FALSE(fs::exists(out.GetParamFilePath()));
      fs::remove_all(fs::path(out.GetPeriodDataDir(0)).parent_path());
    }
    auto users = base::TParamSpust_obj::CreateForCompanyAndYear(root_, root_, 0, 2026);
    fs::remove(users->GetUserLoginFilePath());
    fs::remove(users->GetUserRightsFilePath());
    kovra_test::CreateUsers(*users, "novak", "heslo1", "mzdy@ukazkova-firma.cz");
    samples::WriteRights(*users, {{.user = 2, .company = 12345678, .rights = -1}});
  }

  // The launcher: the log-in, then "Spustit" on the company's row; the
  // start code it hands the payroll program. The installed payroll program
  // is set aside for a stand-in that writes down what it was given. The
  // launcher stays open, as it does while the payroll program runs.
  std::string LogInAndStart() {
    const std::string record = root_ + "pelmora.txt";
    fs::rename(pelmora_, pelmora_ + ".installed");
    {
      std::ofstream out(pelmora_, std::ios::trunc);
      out << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record << "'\nexit 0\n";
    }
    fs::permissions(pelmora_, fs::perms::owner_all);
    EXPECT_TRUE(base::NaplnGlobProgRootPath(kovra_));
    kovra_window_ = std::make_unique<launcher::TF_Application>(launcher::TKovraAppOptions{kovra_, {}, &login_});
    EXPECT_TRUE(kovra_window_->StartedOk()) << launcher_host_->texts();
    login_.Answer("novak", "heslo1");
    EXPECT_TRUE(kovra_window_->LogIn()) << launcher_host_->texts();
    kovra_window_->show();
    Shot("launcher");
    QTest::mouseClick(kovra_window_->findChild<QPushButton*>("b_Spustit"), Qt::LeftButton);
    std::string code = ReadAll(record);
    fs::remove(pelmora_);
    fs::rename(pelmora_ + ".installed", pelmora_);
    EXPECT_FALSE(code.empty()) << launcher_host_->texts()
                               << kovra_window_->LaunchFrame()->CompanyRows().join("|").toStdString();
    return code.substr(0, code.find('\n'));
  }

  // The payroll program with that code, in this process: what its start
  // unit does, with the roots of the installed program rather than of this
  // test, then its start-up (start code, session, user, restructure) and
  // the main window driven by `script` instead of the message loop.
  void RunPayroll(const std::string& code, const std::function<void(mainwindow::TMzdyForm&)>& script) {
    // The process's own context, as the program's is current while it runs.
    base::AppContext& context = base::CurrentAppContext();
    params::TPelmoraStartServices services;
    services.check_data_files = payrolldata::CheckDataFilesAgainstMaster;
    mainwindow::InstallMainWindow(services, context);
    codelists::RegisterCodeListTableForms();
    editors::deviations::RegisterDeviationTableForms();
    editors::wageitems::RegisterWageItemTableForms();
    mainwindow::RegisterEmployeeFrames();
    // The grid forms' frames: the selection lists' print buttons among them.
    mainwindow::RegisterListFrames();
    programs::InstallMonthCycleWiring();
    services::InstallMaintenanceRunner();
    // The run's shared copy of the master data, which the payroll program
    // loads at the window's start and the reports fill from.
    tableview::InstallSharedMasterLoader();
    // The reports and the payslips' distribution as the payroll program
    // installs them; previews open in the preview window.
    context.openers.run_report = reportengine::dispatch::RunReportByActionCode;
    reports::RegisterReportUnits();
    (void)printtemplates::SetMemberSetFactory(printtemplates::NewQjfMemberSet);
    programs::InstallPayslipWiring();
    printtemplates::RegisterPayslipDistributionTableForm();
    mainwindow::RegisterEmployeeSelectionTableForm();
    reportengine::ScopedReportHost report_host(&preview_host_);
    codelists::TabAkKmUdKovraRoluj::AddNewEmployeeAction() = editors::master::AddNewEmployeeFromList;
    base::CurrentAppContext().LayerOpeners<tableview::TGridFormOpeners>().master_record_editor =
        [](tableview::TExtTableIndexFilter* holder, int id, tableview::THrprik*, int number) {
          if (holder == nullptr || !holder->EOLKmen) return std::vector<int>{};
          return editors::master::OpenMasterEditorForEmployee(*holder->EOLKmen, id, number, "", holder);
        };
    bool scripted = false;
    services.run_main_window = [&](const std::function<void(const char*)>&) {
      scripted = true;
      mainwindow::TMzdyForm form(mainwindow::MainWindowHooks(), context);
      mainwindow::InstallEmployeeListFollowUp(form);
      form.Activate();
      script(form);
      form.close();
      return true;
    };
    base::SetCommandLine({pelmora_, code});
    ASSERT_TRUE(base::NaplnGlobProgRootPath(pelmora_));
    base::SetStartParams(base::TParamSpust_obj::CreateForStart());
    base::StartParams().ReadSleepDelay(1);
    (void)base::StartParams().ApplyNoFileServerMarker();
    records::InitDfdFiles(sp().GetGlobalWinDir(), fs::path(pelmora_).parent_path());
    params::InitProgramWideSettings();
    EXPECT_EQ(params::RunPelmoraMainBlock(std::move(services)), params::PelmoraExit::Ok) << host_->texts();
    EXPECT_TRUE(scripted) << host_->texts();
  }

  // The clerk at the payroll window, shown as the payroll program shows
  // it: `does` what she does there, by keys and mouse from her own thread,
  // the message boxes real ones on the screen.
  void AsClerk(mainwindow::TMzdyForm& form, const std::function<void(e2e::Person&)>& does) {
    platform::ScopedDialogHost real(std::make_unique<ui::QtDialogHost>());
    form.show();
    QEventLoop loop;
    std::thread clerk([&] {
      e2e::Person p;
      does(p);
      p.Do([&loop] { loop.exit(); }, 0);
    });
    loop.exec();
    clerk.join();
  }

  // The computation chosen from the menus by keys (action 141), with the
  // clerk's answers: in January the checks find Novák's warning and the
  // clerk goes on without correcting it and without a backup. The texts
  // she read.
  std::vector<std::string> Compute(mainwindow::TMzdyForm& form, const std::vector<QString>& answers = {"Ne", "Ne"}) {
    std::vector<std::string> read;
    AsClerk(form, [&](e2e::Person& p) {
      if (e2e::OpenByKeys(p, 141)) read = e2e::AnswerTheComputation(p, answers);
    });
    return read;
  }

  // The clerk opens `action` from the payroll window's menus by keys and
  // answers the message boxes it shows until she has read `told`, with the
  // month start's own windows asking; the texts she read, in their order.
  std::vector<std::string> ByKeys(mainwindow::TMzdyForm& form, int action, const std::string& told) {
    const mainwindow::TFormsBack month_start_back = mainwindow::InstallMonthStartForms();
    std::vector<std::string> read;
    AsClerk(form, [&](e2e::Person& p) {
      if (e2e::OpenByKeys(p, action)) read = e2e::AnswerTheMonthsChange(p, told);
    });
    return read;
  }

  static bool Read(const std::vector<std::string>& read, const std::string& text) {
    return std::any_of(read.begin(), read.end(), [&](const std::string& r) { return r.find(text) != std::string::npos; });
  }

  // The new month ("Mzdové zahájení měsíčního zpracování"), confirmed: the
  // next month in IN, event 6.
  void NewMonth(mainwindow::TMzdyForm& form) {
    form.Activate();
    const std::vector<std::string> read = ByKeys(form, 489, "Zahájení nového měsíce proběhlo úspěšně");
    EXPECT_TRUE(Read(read, "Zahájení nového měsíce proběhlo úspěšně")) << ::testing::PrintToString(read);
    EXPECT_EQ(sp().GetState(), 1);
    EXPECT_EQ(CompanyLogEvents().back(), 6);
  }

  // The month back ("Návrat o měsíc zpět"), confirmed: the folder of the
  // abandoned month (whose IN data folder was `abandoned_in`) set aside as
  // "MM_RRRRMMDD_HHMMSSTT", the computed month before it current again
  // (`previous_out`), event 7.
  void MonthBack(mainwindow::TMzdyForm& form, const std::string& abandoned_in, const std::string& previous_out) {
    form.Activate();
    const std::vector<std::string> read = ByKeys(form, 487, "Chcete se vrátit zpět do stavu o měsíc zpět");
    EXPECT_EQ(sp().GetState(), 2) << ::testing::PrintToString(read);
    EXPECT_EQ(sp().GetPeriodDataDir(0), previous_out);
    // ".../MZDY/02/IN/DTA/" → ".../MZDY/02"
    const fs::path month = fs::path(abandoned_in).parent_path().parent_path().parent_path();
    EXPECT_FALSE(fs::exists(month));
    const std::vector<std::string> aside = SetAside(month.string());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].size(), std::string("02_20260415_10233045").size()) << aside[0];
    EXPECT_EQ(aside[0].substr(0, 3), month.filename().string() + "_") << aside[0];
    EXPECT_EQ(CompanyLogEvents().back(), 7);
  }

  samples::TempDir dir_{samples::TempDir::Short{}};  // the backup folder below it fits its field
  std::string root_, kovra_, pelmora_;
  std::string param_file_;  // the sample month's MZ_PARAM.DTA
  platform::RecordingDialogHost* launcher_host_ = new platform::RecordingDialogHost;
  platform::ScopedDialogHost launcher_scope_{std::unique_ptr<platform::RecordingDialogHost>(launcher_host_)};
  kovra_test::ScriptedDialogs login_;
  std::unique_ptr<launcher::TF_Application> kovra_window_;
  reportdesigner::TPreviewHost preview_host_;
  // The payroll program's own dialog host, inside the launcher's.
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> payroll_scope_;
};

TEST_F(MonthCycleEndToEnd, TheClerkComputesTheMonthStartsTheNextAndGoesBack) {
  ASSERT_NO_FATAL_FAILURE(Install(1));
  const std::string code = LogInAndStart();
  ASSERT_FALSE(HasFailure());
  // Drive, company 001 @ user 002 # the rights word (every right) * month 01,
  // state 1 (IN), run mode 0, kind 0.
  EXPECT_EQ(code, "C001@002#65535*01100");
  host_ = new platform::RecordingDialogHost;
  payroll_scope_ = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::RecordingDialogHost>(host_));
  auto* host = host_;
  RunPayroll(code, [&](mainwindow::TMzdyForm& form) {
    const std::string in_dir = sp().GetPeriodDataDir(0);
    EXPECT_EQ(sp().GetMonth(), 1);
    EXPECT_EQ(sp().GetState(), 1);
    Shot("main-window");

    // 2a. A new employee from the employee list. The sample company keeps
    // its personnel file but no user-data file: it is made empty, as an
    // installation makes it (the personnel file too, should a sample
    // company lack it). The employee list's check then reports the user
    // data its employees lack, which the clerk reads below.
    {
      const auto files = editors::master::TNewEmployeeFiles::OfPeriod(sp());
      if (!fs::exists(files.personnel)) {
        fs::create_directories(fs::path(files.personnel).parent_path());
        samples::write_file_at(fs::path(files.personnel).replace_extension(".LCK").string(), std::string(64, ' '));
        auto p = master::TPersStream::Create(files.personnel, 1);
        ASSERT_TRUE(p->WriteFileLabel('W', false));
      }
      if (!fs::exists(files.user_data)) {
        fs::create_directories(fs::path(files.user_data).parent_path());
        samples::write_file_at(files.user_data, std::string(10044, '\0'));
      }
    }
    // She opens the list by keys, then the entry by its button, types the
    // new employee's number and names and confirms them; the list by
    // Escape.
    std::string entry_title;
    std::vector<std::string> boxes_read;
    AsClerk(form, [&](e2e::Person& p) {
      if (!e2e::OpenByKeys(p, 2)) return;
      ASSERT_TRUE(e2e::EmployeeListInFront(p, &boxes_read)) << e2e::FrontText(p);
      ASSERT_TRUE(e2e::OpenNewEmployeeEntry(p)) << e2e::FrontText(p);
      entry_title = p.Look([] { return QApplication::activeModalWidget()->windowTitle().toStdString(); });
      e2e::TypeIntoFields(p, {{"se_Prijmeni", "Nová"}, {"se_Krestni", "Jana"}, {"ne_OsCis", "8"}});
      p.Look([] { Shot("new-employee"); });
      EXPECT_TRUE(p.Press("OK")) << e2e::FrontText(p);
      EXPECT_TRUE(e2e::AnswerUntil(p, [] {
        auto* list = codelists::EmployeeListScreen();
        return list != nullptr && QApplication::activeModalWidget() == list->Form.get();
      }, 15000, &boxes_read)) << e2e::FrontText(p);
      EXPECT_TRUE(e2e::CloseEmployeeList(p, &boxes_read)) << e2e::FrontText(p);
    });
    EXPECT_EQ(entry_title, "Zavést zaměstnance");
    const std::string fresh = MasterRecordOf(in_dir + "MZ_KMEN.DTA", 108);
    ASSERT_FALSE(fresh.empty()) << ::testing::PrintToString(boxes_read);
    EXPECT_EQ(Int32At(fresh, kmen::OSCIS.offset), 8);

    // 2a'. The new employee edited in the master editor from the list: her
    // row clicked, "Kmenová data", a surname of two typed on
    // its page and saved by "Uložit"; the editor left by "Zavřít", the list
    // by Escape.
    std::string surname_saved;
    AsClerk(form, [&](e2e::Person& p) {
      if (!e2e::OpenByKeys(p, 2)) return;
      ASSERT_TRUE(e2e::EmployeeListInFront(p, &boxes_read)) << e2e::FrontText(p);
      ASSERT_TRUE(e2e::OpenMasterEditorOf(p, "8"));
      const auto editor_in_front = [] {
        return qobject_cast<editors::master::TF_Aktualizace_kmene*>(QApplication::activeModalWidget()) != nullptr;
      };
      QString surname, page;
      for (const editors::master::TEditorBinding& b : editors::master::EditorBindings())
        if (b.item == 377) {
          surname = QString::fromLatin1(b.control);
          page = QString::fromUtf8(editors::master::kEditorPageCaptions[b.page]);
        }
      EXPECT_TRUE(e2e::OpenEditorPage(p, page)) << page.toStdString() << " " << e2e::FrontText(p);
      EXPECT_TRUE(p.ClickInto(surname)) << e2e::FrontText(p);
      p.Key(Qt::Key_A, Qt::ControlModifier);
      p.Type(QString::fromUtf8("Nová-Malá"));
      p.Look([] { Shot("master-editor"); });
      EXPECT_TRUE(p.ClickMenuBar(QStringLiteral("Uložit"))) << e2e::FrontText(p);
      // The save's checks find her birth number missing: she reads them and
      // saves without correcting it; then the editor is in front again.
      EXPECT_TRUE(e2e::ReadMessagesUntil(p, editor_in_front, QStringLiteral("Ne"), &boxes_read)) << e2e::FrontText(p);
      surname_saved = p.Look([surname] {
        auto* field = QApplication::activeModalWidget()->findChild<QLineEdit*>(surname);
        return field != nullptr ? field->text().toStdString() : std::string();
      });
      EXPECT_TRUE(p.ClickMenuBar(QStringLiteral("Zavřít"))) << e2e::FrontText(p);
      EXPECT_TRUE(e2e::AnswerUntil(p, [editor_in_front] { return !editor_in_front(); }, 15000, &boxes_read));
      EXPECT_TRUE(e2e::CloseEmployeeList(p, &boxes_read)) << e2e::FrontText(p);
    });
    EXPECT_EQ(surname_saved, "Nová-Malá") << ::testing::PrintToString(boxes_read);
    // The installation as laid out, with no source of the computed items'
    // names, lacks nothing the new employee and the editor report.
    for (const std::string& box : boxes_read) {
      EXPECT_EQ(box.find("Kritická chyba"), std::string::npos) << box;
      EXPECT_EQ(box.find("chybí soubor"), std::string::npos) << box;
    }
    {
      master::KmenImage edited;
      auto ms = master::TKmenStream::CreateForRead(in_dir + "MZ_KMEN.DTA");
      const std::string bytes = MasterRecordOf(in_dir + "MZ_KMEN.DTA", 108);
      ASSERT_FALSE(bytes.empty());
      ASSERT_EQ(ms->ReadRecord(edited, Int32At(bytes, kmen::FPOS.offset) & 0xFFFF, false, false),
                base::TReadLockResult::Read);
      EXPECT_EQ(edited.m().text(kmen::PRIJMENI), "Nová-Malá");
    }

    // 2b. A holiday of Novák (1) on the 12th and 13th, a wage item of
    // Horák (5), both passed into the month's items.
    bool deviations_posted = false, wage_item_entered = false;
    // Holiday of Novák (1), sickness of employee 4 (code 2) and four hours
    // of Novák's overtime, typed into the deviations and saved; opened
    // again, they are there as saved, and she passes them.
    const e2e::GridRows deviations = {{{"Y1a", "1"}, {"OdKod", "9"}, {"DenZa", "12"}, {"DenKo", "13"}},
                                      {{"Y1a", "4"}, {"OdKod", "2"}, {"DenZa", "19"}, {"DenKo", "23"}},
                                      {{"Y1a", "1"}, {"OdKod", "1024"}, {"MPrDatum", "14"}, {"Hod", "4"}}};
    AsClerk(form, [&](e2e::Person& p) {
      if (!e2e::OpenByKeys(p, 6)) return;
      ASSERT_TRUE(e2e::GridInFront(p, e2e::DeviationsGrid)) << e2e::FrontText(p);
      (void)e2e::TypeGridRows(p, e2e::DeviationsGrid, deviations);
      p.Look([] { Shot("deviations"); });
      ASSERT_TRUE(e2e::LeaveGrid(p, "BtLeavSave")) << e2e::FrontText(p);
      if (!e2e::OpenByKeys(p, 6)) return;
      ASSERT_TRUE(e2e::GridInFront(p, e2e::DeviationsGrid)) << e2e::FrontText(p);
      // The grid shows them in its own order, by the employee, the hours
      // with their two decimals.
      e2e::GridRows saved = deviations;
      saved[2][3].second = "4,00";
      const int shown = p.Look([] { return editors::deviations::MonthlyDeviationsScreen()->Form->Stringgrid->RowCount(); });
      for (const auto& row : saved) {
        bool found = false;
        for (int r = 1; r < shown && !found; ++r)
          found = std::all_of(row.begin(), row.end(),
                              [&](const auto& cell) { return e2e::GridCell(p, e2e::DeviationsGrid, cell.first, r) == cell.second; });
        EXPECT_TRUE(found) << "not saved: " << ::testing::PrintToString(row) << " in " << p.Look([shown] {
          std::string all;
          auto* s = editors::deviations::MonthlyDeviationsScreen();
          for (int r = 1; r < shown; ++r) {
            for (const char* c : {"Y1a", "OdKod", "DenZa", "DenKo", "MPrDatum", "Hod"})
              all += std::string(c) + "=" + core::TrimSpaces(s->Form->Stringgrid->GetCells(s->ColumnIndexByName(c) + 1, r)) + " ";
            all += "| ";
          }
          return all;
        });
      }
      if (!p.Look([] { return editors::deviations::MonthlyDeviationsScreen()->Form->Edit.EditMode(); }))
        p.Key(Qt::Key_E, Qt::ControlModifier);
      deviations_posted = e2e::LeaveGrid(p, "BtMain");
    });
    // Horák's (5) wage item of code 10, 2500 Kč, typed into the wage items'
    // grid, his name filled in by his number, and passed.
    std::string wage_item_name;
    AsClerk(form, [&](e2e::Person& p) {
      if (!e2e::OpenByKeys(p, 4)) return;
      ASSERT_TRUE(e2e::GridInFront(p, e2e::WageItemsGrid)) << e2e::FrontText(p);
      (void)e2e::TypeGridRows(p, e2e::WageItemsGrid, {{{"Y1a", "5"}, {"Kod", "10"}, {"KcM", "2500"}}});
      wage_item_name = e2e::GridCell(p, e2e::WageItemsGrid, "Jmeno", 1);
      p.Look([] { Shot("wage-item"); });
      wage_item_entered = e2e::LeaveGrid(p, "BtMain");
    });
    EXPECT_EQ(wage_item_name, "Horák Lukáš");
    EXPECT_TRUE(deviations_posted) << host->texts();
    EXPECT_TRUE(wage_item_entered) << host->texts();
    for (const char* name : {"MZ_MESPO.DTA", "MZ_MESPM.DTA"}) EXPECT_LE(ReadAll(in_dir + name).size(), 29U) << name;

    // 2c. The computation (action 141, "CALCORA.EXE 0").
    core::ScopedProtocolViewer viewer(std::make_unique<core::RecordingProtocolViewer>());
    const std::vector<int> events_before = CompanyLogEvents();
    const std::vector<std::string> computed = Compute(form);
    EXPECT_EQ(sp().GetState(), 2) << ::testing::PrintToString(computed);
    EXPECT_EQ(sp().GetKindDigit(), 0);
    base::TParamSpust_obj pre(sp());
    pre.SetKindDigit(3);
    pre.SetPeriod(1, 2);
    EXPECT_TRUE(fs::exists(pre.GetPeriodDataDir(0) + "MZ_VZDPP.DTA")) << pre.GetPeriodDataDir(0);
    // The first run computed only the agreement to perform work (107): the
    // others, the new employee among them, were left out with status 40.
    {
      const std::string pre_master = ReadAll(pre.GetPeriodDataDir(0) + "MZ_KMEN.DTA");
      std::vector<std::int32_t> first_run;
      for (std::size_t off = kmen::kSize; off + kmen::kSize <= pre_master.size(); off += kmen::kSize)
        if (static_cast<std::uint8_t>(pre_master.at(off + kmen::PRACSTAV.offset)) != 40)
          first_run.push_back(Int32At(pre_master, off + kmen::ID_ZAM.offset));
      EXPECT_EQ(first_run, (std::vector<std::int32_t>{107}));
    }
    const std::string out_dir = sp().GetPeriodDataDir(0);
    EXPECT_TRUE(fs::exists(out_dir + "MZ_VZDPP.DTA"));
    // What the computation made of the month, to be made again.
    const auto computed_files = [](const std::string& dir) {
      std::map<std::string, std::string> files;
      for (const char* name : {"MZ_KMEN.DTA", "MZ_VZDPP.DTA", "MZ_SRAZ.DTA", "MZ_MESP.DTA"})
        files[name] = ReadAll(dir + name);
      return files;
    };
    const std::map<std::string, std::string> first_computation = computed_files(out_dir);
    // The computation's event, then the settlement reports'.
    const std::vector<int> events = CompanyLogEvents();
    EXPECT_EQ(std::vector<int>(events.begin() + static_cast<std::ptrdiff_t>(events_before.size()), events.end()),
              (std::vector<int>{2, 3}));
    {
      records::TExtObjectListFirmaLog log;
      ASSERT_EQ(log.Load({}), core::LoadResult::Loaded);
      ASSERT_GE(log.Count(), 2);
      EXPECT_EQ(log.RecordAt(log.Count() - 2)->Description().rfind("Výpočet", 0), 0u)
          << log.RecordAt(log.Count() - 2)->Description();
    }
    EXPECT_TRUE(fs::exists(sp().GetPeriodSesDir() + "MZ_INSTR.SES"));
    auto* instructions = form.findChild<QWidget*>("StoredReportView");
    ASSERT_NE(instructions, nullptr) << ::testing::PrintToString(computed);
    EXPECT_NE(instructions->windowTitle().toStdString().find("MZ_INSTR.SES"), std::string::npos);
    Shot("instructions");
    // The settlement reports: their date in P024 and the closing message.
    params::ResetCompanyParams();
    EXPECT_NE(params::CompanyParams().ItemValue("P024"), 0);
    EXPECT_TRUE(Read(computed, "Výpočet proběhl a základní sestavy vyúčtování byly vytvořeny"))
        << ::testing::PrintToString(computed);

    // 2d. Novák's tax base and advance as the editor shows them, read-only,
    // against his record of the computed month.
    const std::string novak = MasterRecordOf(out_dir + "MZ_KMEN.DTA", 101);
    ASSERT_FALSE(novak.empty());
    std::string base_shown, advance_shown;
    bool base_read_only = false, advance_read_only = false;
    // The employee list by keys; a click on Novák's row (his number 1),
    // "BTkmenS", the editor read, closed by its "Zavřít", the list by Esc.
    AsClerk(form, [&](e2e::Person& p) {
      if (!e2e::OpenByKeys(p, 2)) return;
      if (!e2e::EmployeeListInFront(p)) {
        ADD_FAILURE() << "no employee list: " << e2e::FrontText(p);
        return;
      }
      if (!e2e::OpenMasterEditorOf(p, "1")) return;
      p.Look([&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* base = w->findChild<QLineEdit*>("ne_DanZaklad")) {
          base_shown = base->text().toStdString();
          base_read_only = base->isReadOnly();
        }
        if (auto* advance = w->findChild<QLineEdit*>("ne_DanZaloha")) {
          advance_shown = advance->text().toStdString();
          advance_read_only = advance->isReadOnly();
        }
      });
      EXPECT_TRUE(p.ClickMenuBar(QStringLiteral("Zavřít"))) << e2e::FrontText(p);
      EXPECT_TRUE(e2e::AnswerUntil(p, [] {
        return qobject_cast<editors::master::TF_Aktualizace_kmene*>(QApplication::activeModalWidget()) == nullptr;
      })) << e2e::FrontText(p);
      EXPECT_TRUE(e2e::CloseEmployeeList(p)) << e2e::FrontText(p);
    });
    EXPECT_EQ(base_shown, std::to_string(Int32At(novak, kmen::DANZAKLAD.offset)));
    EXPECT_EQ(advance_shown, std::to_string(Int32At(novak, kmen::DANZALOHA.offset)));
    EXPECT_NE(Int32At(novak, kmen::DANZALOHA.offset), 0);
    EXPECT_TRUE(base_read_only);
    EXPECT_TRUE(advance_read_only);

    // 2e. The payslips on plain paper (menu 521, by keys): every employee
    // by "Všechny" in the selection list, the preview's pages all saved as
    // one PDF, which a PDF reader takes and whose text names each employee.
    {
      const std::string pdf = root_ + "vyplatni_listky.pdf";
      int previews = 0;
      preview_host_.OnWindowReady = [&](reportdesigner::TFormSestP&) { ++previews; };
      int offered = 0;
      std::string shown;
      AsClerk(form, [&](e2e::Person& p) {
        if (!e2e::OpenByKeys(p, 521)) return;
        ASSERT_TRUE(p.WaitFor([] {
          QWidget* m = QApplication::activeModalWidget();
          return m != nullptr && m->findChild<QPushButton*>("BTiskVse") != nullptr;
        })) << e2e::FrontText(p);
        offered = p.Look([] { return QApplication::activeModalWidget()->findChild<ui::TKovraGrid*>("Stringgrid")->RowCount() - 1; });
        shown = e2e::PayslipsAsPdf(p, pdf, "payslip");
        EXPECT_TRUE(e2e::AnswerUntil(p, [] { return QApplication::activeModalWidget() == nullptr; })) << e2e::FrontText(p);
      });
      preview_host_.OnWindowReady = {};
      EXPECT_EQ(previews, 1);
      EXPECT_GE(offered, 7);
      ASSERT_FALSE(shown.empty());
      // Each employee's payslip, Novák's with his four hours of overtime.
      for (const auto& e : samples::SampleCompany::Employees(base::kProcessingYear, 1))
        EXPECT_NE(shown.find(e.name), std::string::npos) << e.name;
      const std::size_t novak_at = shown.find("Novák Jan");
      ASSERT_NE(novak_at, std::string::npos);
      EXPECT_NE(shown.find("Přesčasové"), std::string::npos);
      // With the amounts of the computation just made in this run: Novák's
      // taxable income, grouped by thousands.
      const std::int32_t taxable = Int32At(novak, kmen::ZDANPRIJEM.offset);
      ASSERT_GT(taxable, 0);
      const std::regex amount(std::to_string(taxable / 1000) + "(\\s|\xC2\xA0)" + std::to_string(taxable % 1000 + 1000).substr(1));
      EXPECT_TRUE(std::regex_search(shown, amount)) << taxable << "\n" << shown.substr(novak_at, 2000);
      EXPECT_NE(shown.find("4.00", shown.rfind("Výplatní lístek", novak_at)), std::string::npos);
    }

    // 2f. The payslips by e-mail (menu 413): the list of the employees with
    // their addresses, a new output of their payslips, handed over to the
    // mail form and sent to the local SMTP server; what it received, read
    // by Python's e-mail parser, is each employee's own payslip.
    {
      REQUIRE_SMTP_SERVER_MODULE();
      services::mail::testing::SmtpTestServer server({});
      ASSERT_TRUE(server.ok());
      const printtemplates::TPostrelContext mail_context = printtemplates::ProgramPostrelContext();
      services::mail::TEmailSettings settings;
      settings.SmtpServer = "localhost";
      settings.SmtpPort = std::to_string(server.port());
      settings.AttachmentNaming = 1;
      fs::create_directories(mail_context.set_dir);
      ASSERT_TRUE(
          services::mail::WriteEmailSettingsFile(services::mail::EmailSettingsPath(mail_context.set_dir, mail_context.user_id), settings));
      std::vector<std::string> mail_lines, choices, others;
      bool screen_shown = false;
      // The screen, its choice lists and the mail form are modal: each is
      // driven from the event loop it runs, by polling that ends with
      // `polling` at the end of this step.
      QObject polling;
      int polls = 0;
      std::function<void()> drive = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* screen = printtemplates::PayslipDistributionScreen();
        ++polls;
        if (auto* mail_form = qobject_cast<printtemplates::TPostrelForm*>(modal)) {
          for (int i = 0; i < mail_form->Seznam->rowCount(); ++i) mail_lines.push_back(mail_form->LineText(i));
          Shot("mail-form");
          QTest::mouseClick(mail_form->BtnOdeslat, Qt::LeftButton);
          mail_form->accept();
        } else if (modal != nullptr && modal->objectName() == "VyberDialForm") {
          // Every employee when making the output, those with an address
          // when sending.
          QRadioButton* chosen = nullptr;
          for (auto* choice : modal->findChildren<QRadioButton*>())
            if (choice->text() == QStringLiteral("Všechny") || choice->text() == QStringLiteral("Jen s vyplněným emailem"))
              chosen = choice;
          if (chosen != nullptr) {
            chosen->click();
            choices.push_back(chosen->text().toStdString());
          }
          if (auto* ok = modal->findChild<QPushButton*>("BtOk")) ok->click();
        } else if (!screen_shown && screen != nullptr && screen->Form && screen->Form->isVisible()) {
          screen_shown = true;
          printtemplates::TFrameMail* frame = screen->MailFrame();
          Shot("distribution");
          // The clicks run modal windows of their own: the polling goes on
          // inside them.
          QTimer::singleShot(10, &polling, drive);
          if (frame != nullptr) {
            QTest::mouseClick(frame->BtZmenUt, Qt::LeftButton);
            QTest::mouseClick(frame->BtKmenPred, Qt::LeftButton);
          }
          // Closed for good: a closed flag set would have it opened again.
          screen->SetClosedFlag(0);
          screen->Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) {
            return tableview::kExitDontSave;
          };
          screen->Form->close();
          return;
        } else if (modal != nullptr && modal != (screen != nullptr ? screen->Form.get() : nullptr) && polls > 50) {
          // Nothing this step expects: noted and closed, never waited for.
          others.push_back(modal->objectName().toStdString() + " " + modal->windowTitle().toStdString());
          modal->close();
          polls = 0;
        }
        QTimer::singleShot(10, &polling, drive);
      };
      QTimer::singleShot(0, &polling, drive);
      host->clear();
      mainwindow::RunMenuCommand(form, 413);
      EXPECT_TRUE(screen_shown) << host->texts();
      EXPECT_EQ(choices, (std::vector<std::string>{"Všechny", "Jen s vyplněným emailem"}));
      EXPECT_TRUE(others.empty()) << others.front();
      const auto employees = samples::SampleCompany::Employees(base::kProcessingYear, 1);
      EXPECT_EQ(mail_lines.size(), employees.size()) << host->texts();
      const auto got = server.messages();
      ASSERT_EQ(got.size(), employees.size()) << host->texts();
      for (const auto& e : employees) {
        SCOPED_TRACE(e.name);
        // The letter the mail form offers goes with it, and his payslip
        // locked with his own password.
        const services::mail::testing::Received* m = e2e::PayslipMailOf(got, e, root_ + "priloha.pdf");
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->get("attachment"), "0126_" + std::to_string(e.employee.personal_number) + ".PDF");
      }
    }

    // 3. "Před výpočet" clicked in the payroll window, its question
    // answered yes: back in IN, event 5.
    bool back_enabled = false;
    std::vector<std::string> back_read;
    AsClerk(form, [&](e2e::Person& p) {
      ASSERT_TRUE(p.WaitFor([] { return QApplication::activeModalWidget() == nullptr && e2e::PayrollWindow() != nullptr; }))
          << e2e::FrontText(p);
      QPushButton* back = p.Look([] { return e2e::PayrollWindow()->findChild<QPushButton*>("b_PredVypocet"); });
      ASSERT_NE(back, nullptr);
      back_enabled = p.Look([back] { return back->isEnabled(); });
      p.Click(back);
      back_read = e2e::AnswerTheMonthsChange(p, "Chcete se vrátit před výpočet?");
    });
    EXPECT_TRUE(back_enabled);
    EXPECT_EQ(sp().GetState(), 1) << ::testing::PrintToString(back_read);
    EXPECT_FALSE(fs::exists(out_dir + "MZ_PARAM.DTA"));
    EXPECT_EQ(CompanyLogEvents().back(), 5);

    // 4. The computation again: the same month, byte for byte.
    const std::vector<std::string> again = Compute(form);
    EXPECT_EQ(sp().GetState(), 2) << ::testing::PrintToString(again);
    for (const auto& [name, bytes] : computed_files(sp().GetPeriodDataDir(0))) {
      EXPECT_FALSE(bytes.empty()) << name;
      EXPECT_TRUE(bytes == first_computation.at(name)) << name << " differs after the recomputation";
    }
    {
      const std::vector<int> events = CompanyLogEvents();
      ASSERT_GE(events.size(), 2u);
      EXPECT_EQ(std::vector<int>(events.end() - 2, events.end()), (std::vector<int>{2, 3}));
    }

    // 5. The new month (489): February in IN, the files carried, event 6.
    const std::string january_out = sp().GetPeriodDataDir(0);
    // The GDPR log as January left it (the new employee's introduction).
    const std::string gdpr_log = sp().GetGdprLogFilePath(0);
    const std::string gdpr_of_january = ReadAll(gdpr_log);
    EXPECT_FALSE(gdpr_of_january.empty()) << gdpr_log;
    NewMonth(form);
    EXPECT_EQ(sp().GetMonth(), 2);
    const std::string february_in = sp().GetPeriodDataDir(0);
    EXPECT_FALSE(MasterRecordOf(february_in + "MZ_KMEN.DTA", 108).empty());

    // 6. The month back (487): February set aside, January's OUT current,
    // event 7.
    MonthBack(form, february_in, january_out);
    EXPECT_EQ(sp().GetMonth(), 1);
    // Whatever February wrote into the GDPR log is gone again.
    EXPECT_EQ(ReadAll(gdpr_log), gdpr_of_january);
  });
}

// December: the new month is the year change into January of the next
// year (kept in folder 13 of the closed year), and the month back returns
// to the computed December.
TEST_F(MonthCycleEndToEnd, DecemberChangesTheYearAndTheMonthBackReturnsToIt) {
  ASSERT_NO_FATAL_FAILURE(Install(12));
  // The year change backs the annual settlement's file up: the company's
  // backup folder is set.
  {
    const std::string folder = root_ + "ZALOHA/";
    fs::create_directories(folder);
    ASSERT_LE(folder.size(), params::item::P923.size);
    std::fstream par(param_file_, std::ios::binary | std::ios::in | std::ios::out);
    par.seekp(params::mzparam::KOPIEDISK80.file_offset);
    par.put(static_cast<char>(folder.size()));
    par.write(folder.data(), static_cast<std::streamsize>(folder.size()));
  }
  const std::string code = LogInAndStart();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(code, "C001@002#65535*12100");
  host_ = new platform::RecordingDialogHost;
  payroll_scope_ = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::RecordingDialogHost>(host_));
  RunPayroll(code, [&](mainwindow::TMzdyForm& form) {
    core::ScopedProtocolViewer viewer(std::make_unique<core::RecordingProtocolViewer>());
    // No backup; the sample company has no month before December, so the
    // console takes it for a new company and asks whether to go on.
    const std::vector<std::string> computed = Compute(form, {"Ne", "Ano"});
    ASSERT_EQ(sp().GetState(), 2) << ::testing::PrintToString(computed);
    const std::string december_out = sp().GetPeriodDataDir(0);

    NewMonth(form);
    // January of the next year, in folder 13 of the closed one.
    EXPECT_EQ(sp().GetMonth(), 13) << host_->texts();
    {
      std::unique_ptr<params::TParam> p = params::TParam::Open(sp().GetParamFilePath());
      ASSERT_TRUE(p);
      EXPECT_EQ(p->GetMonth(), 1);
      EXPECT_EQ(p->GetYear(), 2027);
    }
    const std::string january_in = sp().GetPeriodDataDir(0);
    EXPECT_EQ(MasterRecordOf(january_in + "MZ_KMEN.DTA", 101).size(), kmen::kSize);
    // The data files were checked and completed before indexing: January
    // has its monthly items, so its computation is not refused.
    EXPECT_TRUE(fs::exists(january_in + "MZ_MESP.DTA")) << host_->texts();
    // The annual settlement's file was backed up before the year changed.
    EXPECT_FALSE(fs::is_empty(root_ + "ZALOHA")) << host_->texts();

    MonthBack(form, january_in, december_out);
    EXPECT_EQ(sp().GetMonth(), 12) << host_->texts();
  });
}

}  // namespace
