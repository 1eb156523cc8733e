// The payslip distribution screen driven through its grid: the columns
// with their captions, the attachment type, marked rows reaching the
// print choice, and the send date shown after sending.
#include "printtemplates/forms/ReportDistributionList.h"
#include "testsupport/main/test_dirs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/app/current_user.h"
#include "core/archive/digests.h"
#include "core/text/S_STR.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "tableview/engine/U_WTIF.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "services/mail/tests/smtp_test_server.h"
#include "samples/TempDir.h"
#include "samples/emf_page.h"
#include "testsupport/fixtures/period_files_fixture.h"

using namespace pel::printtemplates;

namespace {

// Qt keeps references to argc and argv for as long as the application object lives, so both are
// static here, as is the object itself. The first call builds it, later calls return the same one,
// and it is not deleted, because a process can hold a single QApplication and the tests below
// share it.
QApplication& App() {
  static int argc = 1;
  static char name[] = "distribution_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

DistributionRow Row(std::int32_t id, const std::string& name, const std::string& type) {
  DistributionRow r;
  r.id = r.personal_id = id;
  r.items[kColJmeno] = name;
  r.items[kColY1e] = std::to_string(id);
  r.items[kColPE010] = name + "@firma.cz";
  r.items[kColPE042] = type;
  r.qjo_password = "q";
  return r;
}

}  // namespace

TEST(DistributionScreen, GridShowsTheListAndSendingFillsTheSendDate) {
  App();
  pel::testsupport::PeriodFilesFixture fixture({.month = 1, .state = 1});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  pel::samples::TempDir dir;
  auto h = std::make_unique<platform::RecordingDialogHost>();
  // Declared before the screen, so it is destroyed after it and the recording host stays in place
  // for the screen's whole life.
  platform::ScopedDialogHost guard(std::move(h));
  std::vector<std::vector<int>> runs;
  std::vector<int> preselected;
  DistributionHooks hooks;
  // Answers with the option the screen had preselected, so the run goes on with the defaults and
  // nobody has to pick.
  hooks.choose = [&](const std::vector<std::string>&, int pre) {
    preselected.push_back(pre);
    return pre;
  };
  // Stands in for the payslip engine with a one-byte member. "I0" = 7 says that member 0 belongs
  // to employee 7, and "A7" = 0 points back from the employee to that member. "Mes" supplies the
  // month 0126 that later appears in column 8 and in the saved file's name. Employee 8 gets no
  // entry here, which is what leaves that row without a month below.
  hooks.run_payslips = [&](const std::vector<int>& rows, int, const PayslipRun&, TQJFFileSetObject* out) {
    runs.push_back(rows);
    out->SetHeaderValue("Mes", "0126");
    (void)out->AddStream(std::make_unique<TByteStream>(TByteStream{'x'}));
    out->SetHeaderValue("I0", "7");
    out->SetHeaderValue("A7", "0");
    return true;
  };
  // Reports employee 7 as sent at once, without any mail. The date given here is the text expected
  // in column 9.
  hooks.send = [](const DistributionSend& s) { s.mark_sent(7, "18.12.2026"); };
  pel::tableview::TExtTableIndexFilter view;
  TabAkKmUdKovraRoluj screen(&view, {Row(7, "Adam", "0"), Row(8, "Bára", "1")}, dir.path(), hooks);
  std::vector<std::vector<std::string>> cells;
  // Queued before the screen is shown, because the show call does not return until the form
  // closes. The timer fires inside that call's event loop, when the form exists, and the closing
  // step at its end lets the test continue.
  QTimer::singleShot(0, [&] {
    if (!screen.Form) return;
    ui::TKovraGrid& g = *screen.Form->Stringgrid;
    // Column c lands in cells[c - 1] as caption, first employee, second employee, since grid row 0
    // holds the captions. The attachment type of column 10 is therefore read from cells[9].
    for (int c = 1; c < g.ColCount(); ++c) cells.push_back({g.GetCells(c, 0), g.GetCells(c, 1), g.GetCells(c, 2)});
    EXPECT_TRUE(screen.PrepareOutput());
    screen.SendPayslips("ucetni@firma.cz");
    // Taken after sending: the first employee's month and send date, then the month cell of the
    // second employee. This triple is appended last and becomes cells[10].
    cells.push_back({g.GetCells(8, 1), g.GetCells(9, 1), g.GetCells(8, 2)});
    screen.SetClosedFlag(1);
    screen.Form->close();
  });
  ShowPayslipDistributionScreen(screen, "W56T", false, "", 8);
  // Ten columns plus the triple taken after sending. The assertion also stops the test before the
  // indexing below if the timer found no form and left the vector empty.
  ASSERT_EQ(cells.size(), 11u);
  EXPECT_EQ(cells[0][0], "Příjmení a Jméno");
  EXPECT_EQ(cells[9][0], "Typ Přílohy");
  EXPECT_EQ(cells[9][1], "QJO");
  EXPECT_EQ(cells[9][2], "PDF");
  EXPECT_EQ(cells[10], (std::vector<std::string>{"0126", "18.12.2026", ""}));
  // One run with both employees. The hook receives zero-based positions in the row list, so grid
  // rows 1 and 2 arrive as 0 and 1.
  EXPECT_EQ(runs, (std::vector<std::vector<int>>{{0, 1}}));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "Export/001_0126.LEF"));
  // The company parameters are reached through a global accessor, so they are dropped here to keep
  // this fixture's values out of the next test.
  pel::params::ResetCompanyParams();
}

// The rows as the opener reads them from the company's files.
TEST(DistributionScreen, RowsComeFromTheEmployeesAndTheirPersonalRecords) {
  App();
  pel::testsupport::PeriodFilesFixture fixture({.month = 5, .state = 2});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  // The first employee has a department and the second leaves it at its default. The ids 11 and 12
  // are repeated in the personal records written below, which is how the two sources are matched.
  fixture.WriteMaster({{.id = 11, .oscis = 101, .utvar = 7, .name = "NOVÁK JAN"},
                       {.id = 12, .oscis = 102, .name = "MALÁ EVA"}});
  auto& sp = pel::base::StartParams();
  std::ofstream(sp.GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  (void)pel::params::CompanyParams();
  pel::tableview::TExtTableIndexFilter::SetPersonalDataChecked(true);
  const std::string path = sp.GetPersonnelMasterPathByKind(0);
  // An output stream does not create missing folders, so the folder has to exist before the lock
  // file and the personnel file are written. The lock file shares the personnel file's path with
  // the extension changed to .LCK.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(std::filesystem::path(path).replace_extension(".LCK")).put('\0');
  {
    // The stream lives inside this block and is gone before LoadPersonalData reads what it wrote.
    // The label goes in ahead of the records.
    auto s = pel::master::TPersStream::Create(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('W', false));
    std::int32_t position = 1;
    for (const auto& [id, type] : {std::pair{11, "0"}, std::pair{12, "1"}}) {
      pel::master::TPersMemRecord r;
      r.set(pel::master::persmem::ID_ZAMESTNANCE, id);
      r.set(pel::master::persmem::POZICE, position++);
      pel::master::Type_Pers_obj p(r);
      ASSERT_TRUE(p.SetItemByKey("PE010", "zam" + std::to_string(id) + "@firma.cz"));
      ASSERT_TRUE(p.SetItemByKey("PE042", type));
      ASSERT_TRUE(s->WriteRecord(p.Record(), false));
    }
  }
  auto h = std::make_unique<platform::RecordingDialogHost>();
  platform::ScopedDialogHost guard(std::move(h));
  pel::tableview::TExtTableIndexFilter view;
  ASSERT_TRUE(view.LoadPersonalData(false, true, -1));
  // The conversion works on the view as loaded, so LoadPersonalData has to succeed first.
  const std::vector<DistributionRow> rows = DistributionRowsOf(view);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, 11);
  EXPECT_EQ(rows[0].personal_id, 11) << "the personal record's own ID";
  // The personnel number and the department come from the employee master, while the address and
  // the attachment type checked below come from the personal records. Together they show that a
  // row merges both sources.
  EXPECT_EQ(rows[0].items[kColY1a], "101");
  EXPECT_EQ(rows[0].items[kColY1b], "7");
  EXPECT_EQ(rows[1].items[kColPE010], "zam12@firma.cz");
  EXPECT_EQ(rows[0].items[kColPE042], "0");
  EXPECT_EQ(rows[1].items[kColPE042], "1");
  pel::params::ResetCompanyParams();
}

namespace {

// A fixed signed-in user. Its ID 2 agrees with the user_id of the mail context and with the number
// under which the mail settings are stored, so the three have to be changed together.
struct Accountant : pel::core::ICurrentUser {
  std::optional<pel::core::TCurrentUserFacts> CurrentUserFacts() const override {
    pel::core::TCurrentUserFacts f;
    f.ID = 2;
    f.First = "Jana";
    f.Last = "Účetní";
    f.Email = "uctarna@firma.cz";
    return f;
  }
};

// Makes a page whose picture depends on n: the first and third box values move by 100 per step, so
// n = 2 gives 200, 100, 600, 600. Pages of one employee thus differ in content.
TByteStream EmfPage(int n) {
  const int box[4] = {100 * n, 100, 100 * n + 400, 600};
  const std::string emf = pel::samples::MakeEmfPage(4960, 7016, box, 0x00FF0000u);
  return TByteStream(emf.begin(), emf.end());
}

}  // namespace

// The whole way through the frame: "Naplnit nový výstup výpl. lístků"
// prepares the set (Adam's payslip on two pages), "Předat k odeslání" opens
// the mail form, "Odeslat" sends to a real SMTP server, and the sent marks
// come back into the grid and into the saved Export/001_0126.LEF.
TEST(DistributionScreen, TheMailFrameSendsThePreparedPayslipsAndKeepsTheSentMarks) {
  REQUIRE_SMTP_SERVER_MODULE();
  App();
  pel::testsupport::PeriodFilesFixture fixture({.month = 1, .state = 1});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  pel::samples::TempDir dir;
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  // The cipher settings are shared by the whole process, so the old ones are kept and put back at
  // the end of the test. The new key has to be set before a container is written or read.
  const pel::core::CipherSettings saved_cipher = pel::core::GetCipherSettings();
  pel::core::CipherSettings cipher = saved_cipher;
  cipher.container_key = "QwErTyUiOpAsDfGh";
  pel::core::SetCipherSettings(cipher);
  Accountant accountant;
  // A plain pointer to a local object is registered, so the previous user has to be put back
  // before the accountant goes out of scope. That happens right after the screen closes.
  const pel::core::ICurrentUser* previous_user = pel::core::SetCurrentUser(&accountant);

  pel::services::mail::testing::SmtpTestServer server({});
  ASSERT_TRUE(server.ok());
  TPostrelContext context;
  context.set_dir = dir.path() + "Set/";
  context.user_id = 2;
  context.accountant = context.accountant_short = "Jana Účetní";
  pel::services::mail::TEmailSettings settings;
  settings.SmtpServer = "localhost";
  // The port is taken from the running server, so the server has to be started before the settings
  // are filled in.
  settings.SmtpPort = std::to_string(server.port());
  // With this naming the attachment is called after the month, the value in kColY1a and the type:
  // month 0126 and number 123 give 0126_123.QJO.
  settings.AttachmentNaming = 1;
  std::filesystem::create_directories(context.set_dir);
  // The settings are found by folder and user number, so the file is stored under the same set_dir
  // and the same 2 that BindMailFrame receives below.
  ASSERT_TRUE(pel::services::mail::WriteEmailSettingsFile(pel::services::mail::EmailSettingsPath(context.set_dir, 2), settings));

  DistributionRow adam = Row(7, "Adam", "0");
  adam.items[kColY1a] = "123";
  // The two password fields differ in form: this one takes the MD5 hex text, while pdf_password
  // takes the password as typed. ReadQJOStream is later given the typed form and still opens the
  // container.
  adam.qjo_password = pel::core::Md5Hex("Heslo-Adam");
  DistributionRow bara = Row(8, "Bára", "1");
  bara.items[kColY1a] = "124";
  bara.items[kColPE010] = "bara@firma.cz";
  bara.pdf_password = "Heslo-Bara";
  DistributionRow cyril = Row(9, "Cyril", "0");  // not in the output: never a recipient

  DistributionHooks hooks;
  hooks.choose = [](const std::vector<std::string>&, int pre) { return pre; };  // "Všechny", "Jen neodeslané"
  hooks.run_payslips = [](const std::vector<int>&, int mode, const PayslipRun&, TQJFFileSetObject* out) {
    EXPECT_EQ(mode, 2);
    out->SetHeaderValue("Mes", "0126");
    // Pairs of employee id and picture position. Employee 7 owns members 0 and 2 with employee 8
    // between them, so the pages to be joined are not neighbours. The headers become I0 = 7, I1 =
    // 8, I2 = 7.
    const std::pair<int, int> members[] = {{7, 1}, {8, 3}, {7, 2}};
    for (int n = 0; n < 3; ++n) {
      (void)out->AddStream(std::make_unique<TByteStream>(EmfPage(members[n].second)));
      out->SetHeaderValue("I" + std::to_string(n), std::to_string(members[n].first));
    }
    // The "A" entry holds the employee's first member: 0 for employee 7 and 1 for employee 8.
    // Employee 9 has no entry and no member.
    out->SetHeaderValue("A7", "0");
    out->SetHeaderValue("A8", "1");
    return true;
  };
  // The context is captured by reference. It is declared before the hooks and the screen, so it
  // outlives both.
  hooks.send = [&context](const DistributionSend& s) { SendThroughPostrel(s, context); };
  pel::tableview::TExtTableIndexFilter view;
  TabAkKmUdKovraRoluj screen(&view, {adam, bara, cyril}, dir.path(), hooks);
  screen.BindMailFrame(context.set_dir, 2);

  std::vector<std::string> send_dates, form_lines, listed;
  std::string form_caption, position;
  // Runs inside the screen's own event loop, as in the first test. The results are copied into
  // locals of the test, because the checks come after the form has closed.
  QTimer::singleShot(0, [&] {
    TFrameMail* frame = screen.MailFrame();
    if (!screen.Form || !frame) return;
    // The frame's first status panel follows the grid's row.
    QTest::keyClick(screen.Form->Stringgrid, Qt::Key_Down);
    position = frame->StatusPanel1->text().toStdString();
    // The set has to be prepared before it can be handed over, so this button comes first and
    // BtKmenPred, which opens the mail form, second.
    QTest::mouseClick(frame->BtZmenUt, Qt::LeftButton);
    // The mail form is modal: it is driven from the event loop it runs.
    std::function<void()> drive_form = [&] {
      // Looks for a visible mail form among the top-level windows and tries again after 10 ms
      // while there is none. The recipient lines are read before the click on send, and accept()
      // then ends the modal loop.
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TPostrelForm*>(w);
        if (!form || !form->isVisible()) continue;
        form_caption = form->windowTitle().toStdString();
        for (int i = 0; i < form->Seznam->rowCount(); ++i) form_lines.push_back(form->LineText(i));
        QTest::mouseClick(form->BtnOdeslat, Qt::LeftButton);
        form->accept();
        return;
      }
      QTimer::singleShot(10, drive_form);
    };
    // Queued ahead of the click below, since that click stays inside the mail form's modal loop
    // until accept(). For the same reason drive_form, a local captured by reference, is still
    // alive whenever the timer calls it.
    QTimer::singleShot(0, drive_form);
    QTest::mouseClick(frame->BtKmenPred, Qt::LeftButton);
    const ui::TKovraGrid& g = *screen.Form->Stringgrid;
    // By now the mail form has closed, so column 9 shows the marks that came back. Grid rows start
    // at 1, and row 3 is the employee without a payslip.
    for (int row = 1; row <= 3; ++row) send_dates.push_back(g.GetCells(9, row));
    for (int i = 0; i < frame->Vystupy->rowCount(); ++i) listed.push_back(frame->Vystupy->item(i)->text().toStdString());
    screen.SetClosedFlag(1);
    screen.Form->close();
  });
  ShowPayslipDistributionScreen(screen, "W56T", false, "", 8, true);
  pel::core::SetCurrentUser(previous_user);

  // One press of Down moved the grid from the first to the second of three employees.
  EXPECT_EQ(position, "  2/3");
  EXPECT_EQ(form_caption, "Postrel - Disk: C - " + pel::params::CompanyParams().GetCompanyName());
  // The lines number the recipients in list order. Employee 9 was passed to the screen as well but
  // has no member in the output, so there is no third line.
  EXPECT_EQ(form_lines, (std::vector<std::string>{"1) Adam / IdZam 7 / e-mail Adam@firma.cz",
                                                  "2) Bára / IdZam 8 / e-mail bara@firma.cz"}));
  const auto got = server.messages();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].all("rcpt"), std::vector<std::string>{"Adam@firma.cz"});
  EXPECT_EQ(got[0].get("subject"), "VL - 2026/01");
  EXPECT_EQ(got[0].all("attachment"), std::vector<std::string>{"0126_123.QJO"});
  ASSERT_EQ(got[0].attachment_bytes.size(), 1u);
  // Adam's two members are joined into one container that opens with his
  // own password.
  const TByteStream qjo(got[0].attachment_bytes[0].begin(), got[0].attachment_bytes[0].end());
  std::unique_ptr<THeaderList> header;
  std::string failure, token;
  ASSERT_NE(ReadQJOStream(qjo, failure, header, token, "Heslo-Adam", {}), nullptr) << failure;
  EXPECT_EQ(header->Value("QJOOPCNT"), "2");
  EXPECT_EQ(header->Value("QJONAME"), "Výplatní lístek");
  EXPECT_EQ(got[1].all("rcpt"), std::vector<std::string>{"bara@firma.cz"});
  EXPECT_EQ(got[1].all("attachment"), std::vector<std::string>{"0126_124.PDF"});
  ASSERT_EQ(got[1].attachment_bytes.size(), 1u);
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // test.
  EXPECT_EQ(got[1].attachment_bytes[0].rfind("%PDF", 0), 0u);
  // A PDF names its encryption dictionary under this key, so finding it shows that the file was
  // written with a password.
  EXPECT_NE(got[1].attachment_bytes[0].find("/Encrypt"), std::string::npos);

  ASSERT_EQ(send_dates.size(), 3u);
  EXPECT_FALSE(send_dates[0].empty());
  EXPECT_FALSE(send_dates[1].empty());
  EXPECT_EQ(send_dates[2], "");
  ASSERT_EQ(listed.size(), 1u);
  // The month 0126 is listed as 01/26. The rest of the label is not compared.
  EXPECT_EQ(listed[0].substr(0, 6), "01/26-");
  // The saved output keeps the marks for the next opening.
  TQJFFileSetObject reread;
  ASSERT_TRUE(reread.LoadFromFile(dir.path() + "Export/001_0126.LEF", false));
  // The number after "OD" counts members, not employees. The two agree here because the first
  // members of the first two employees are 0 and 1.
  EXPECT_EQ(reread.GetHeaderValue("OD0"), send_dates[0]);
  EXPECT_EQ(reread.GetHeaderValue("OD1"), send_dates[1]);
  pel::core::SetCipherSettings(saved_cipher);
  pel::params::ResetCompanyParams();
}

namespace {

// Clicks "Odeslat" of the mail form once it is shown and closes it; the
// form's lines are kept.
void DriveMailFormWhenShown(std::vector<std::string>& lines) {
  // Returns at once and arms itself again every 10 ms until a form appears, so the caller's vector
  // has to stay alive until then. It must be called before the modal form opens, as the caller
  // gets no turn afterwards.
  QTimer::singleShot(10, [&lines] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* form = qobject_cast<TPostrelForm*>(w);
      if (!form || !form->isVisible()) continue;
      for (int i = 0; i < form->Seznam->rowCount(); ++i) lines.push_back(form->LineText(i));
      QTest::mouseClick(form->BtnOdeslat, Qt::LeftButton);
      form->accept();
      return;
    }
    DriveMailFormWhenShown(lines);
  });
}

}  // namespace

// The preview's mail of stored pages: pages keyed by an employee number
// reach their employees (two pages of one employee in one container), a
// page keyed otherwise reaches nobody, and a set with a sent page is kept
// in ExportOst/.
TEST(StoredPagesMail, EachEmployeeGetsHisOwnPagesAndTheSentSetIsKept) {
  REQUIRE_SMTP_SERVER_MODULE();
  App();
  pel::reportengine::EnsureGuiApplication();
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  const pel::core::CipherSettings saved_cipher = pel::core::GetCipherSettings();
  pel::core::CipherSettings cipher = saved_cipher;
  cipher.container_key = "QwErTyUiOpAsDfGh";
  pel::core::SetCipherSettings(cipher);

  pel::reportengine::TSestVystup output;
  output.title = "Výplatní lístky";
  output.SetPageSize(826, 1169);
  // The text in brackets is the key. Pages 0 and 3 belong to employee 5, page 2 to employee 6 in
  // spite of the blanks around the number, and "celkem" is no number. Pages and captions are
  // parallel lists, so one entry is added to both at a time.
  for (const char* caption : {"Novák [5]", "Souhrn [celkem]", "Dvořák [ 6 ]", "Novák [5]"}) {
    output.pages.push_back(std::make_unique<pel::reportengine::TStranaPrvku>());
    output.captions.emplace_back(caption);
  }
  DistributionRow novak = Row(5, "Novák Jan", "0");
  novak.items[kColPE010] = "jan@firma.cz";
  novak.items[kColY1a] = "105";
  novak.qjo_password = pel::core::Md5Hex("Heslo-Novak");
  DistributionRow dvorak = Row(6, "Dvořák Petr", "1");
  dvorak.items[kColPE010] = "petr@firma.cz";
  dvorak.items[kColY1a] = "106";
  dvorak.pdf_password = "Heslo-Dvorak";

  struct Case {
    // A zero-based index into the output's pages, or -1 for the whole set. Page 3 is the second
    // page of employee 5, so that case yields a container with one page instead of two.
    int page;
    std::vector<std::string> lines;
    std::vector<std::string> attachments;  // in the order sent
    const char* pages_of_first;            // the first container's page count
  };
  const Case cases[] = {
      {-1,
       {"1) Novák Jan / IdZam 5 / e-mail jan@firma.cz", "2) Dvořák Petr / IdZam 6 / e-mail petr@firma.cz"},
       {"0126_105.QJO", "0126_106.PDF"},
       "2"},
      {3, {"1) Novák Jan / IdZam 5 / e-mail jan@firma.cz"}, {"0126_105.QJO"}, "1"},
      {1, {}, {}, nullptr},  // the summary page belongs to nobody
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // A new folder and a new server for each case, so neither messages nor a kept set from the
    // previous case can satisfy the checks.
    pel::samples::TempDir dir;
    pel::services::mail::testing::SmtpTestServer server({});
    ASSERT_TRUE(server.ok());
    TPostrelContext context;
    context.set_dir = dir.path() + "Set/";
    context.user_id = 2;
    context.accountant = context.accountant_short = "Jana Účetní";
    pel::services::mail::TEmailSettings settings;
    settings.SmtpServer = "localhost";
    settings.SmtpPort = std::to_string(server.port());
    settings.AttachmentNaming = 1;
    std::filesystem::create_directories(context.set_dir);
    ASSERT_TRUE(pel::services::mail::WriteEmailSettingsFile(pel::services::mail::EmailSettingsPath(context.set_dir, 2), settings));

    std::vector<std::string> lines;
    // Armed just when a form is expected. For the summary page none opens, and the timer would go
    // on looking with a reference to a vector that has ended with its case.
    if (!c.lines.empty()) DriveMailFormWhenShown(lines);
    // Month 1 and year 2026 give both the 0126 in the file names and the 2026/01 in the subject.
    MailStoredPagesOf(output, c.page, {novak, dvorak}, " uctarna@firma.cz ", context, dir.path(), 1, 2026);

    EXPECT_EQ(lines, c.lines);
    const auto got = server.messages();
    ASSERT_EQ(got.size(), c.attachments.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].get("subject"), "VL - 2026/01");
      EXPECT_EQ(got[i].all("attachment"), std::vector<std::string>{c.attachments[i]});
    }
    const std::string kept = dir.path() + "ExportOst/001_0126.LEF";
    // The set is kept exactly when something was sent, so the summary page case must leave no
    // file.
    EXPECT_EQ(std::filesystem::exists(kept), !got.empty());
    // Without a message there is no attachment to open, and pages_of_first is null in that case.
    if (got.empty()) continue;
    ASSERT_EQ(got[0].attachment_bytes.size(), 1u);
    const TByteStream qjo(got[0].attachment_bytes[0].begin(), got[0].attachment_bytes[0].end());
    std::unique_ptr<THeaderList> header;
    std::string failure, token;
    ASSERT_NE(ReadQJOStream(qjo, failure, header, token, "Heslo-Novak", {}), nullptr) << failure;
    EXPECT_EQ(header->Value("QJOOPCNT"), c.pages_of_first);
    EXPECT_EQ(header->Value("QJONAME"), "Sestava");
    TQJFFileSetObject reread;
    ASSERT_TRUE(reread.LoadFromFile(kept, false));
    // The sent time lies under the member the employee's "A" entry names.
    EXPECT_NE(pel::core::TrimSpaces(reread.GetHeaderValue("OD" + reread.GetHeaderValue("A5"))), "");
  }
  pel::core::SetCipherSettings(saved_cipher);
}

// What the installation sets for the mail reaches the screen and the mail
// form: the company lists from GLOBAL/WIN (nothing listed without the file)
// and the mail module's default Google client from its settings folder.
TEST(DistributionScreen, TheInstallationsSettingsReachTheScreenAndTheMailForm) {
  App();
  pel::testsupport::PeriodFilesFixture fixture({.month = 1, .state = 1});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  std::string text;
  double id = 0;
  (void)pel::params::CompanyParams().GetItemByKey("P002", text, id);
  // The parameter comes back as a floating-point number, while the lists hold whole numbers, so it
  // is converted before being written and compared.
  const std::int32_t company = static_cast<std::int32_t>(id);
  const pel::base::TParamSpust_obj& sp = pel::base::StartParams();

  // These checks have to run before the files below are written: they fix the result for an
  // installation without them, which is no protection, an empty list and no default client.
  EXPECT_FALSE(ProgramPostrelContext().protected_domain_company);
  EXPECT_TRUE(InstallationCompanyLists().a.empty());
  EXPECT_TRUE(ProgramPostrelContext().default_google_client_id.empty());

  std::filesystem::create_directories(sp.GetGlobalWinDir());
  // Rewrites the whole file with one company number in both entries, so the second call replaces
  // the first number instead of adding to it.
  const auto write_lists = [&](std::int32_t listed) {
    std::ofstream(sp.GetGlobalWinDir() + kCompanyListsFile, std::ios::binary | std::ios::trunc)
        << "[CompanyLists]\r\nA=" << listed << "\r\nProtectedDomain=" << listed << "\r\n";
  };
  // A neighbouring number first, to show that the file's presence is not enough and the company
  // itself must be listed. The answer then changes with the rewritten file, so the context has to
  // be built from the current contents.
  write_lists(company + 1);
  EXPECT_FALSE(ProgramPostrelContext().protected_domain_company);
  write_lists(company);
  EXPECT_TRUE(ProgramPostrelContext().protected_domain_company);
  EXPECT_EQ(InstallationCompanyLists().a, std::vector<std::int32_t>{company});

  std::filesystem::create_directories(sp.GetSendoraSetDir());
  std::ofstream(sp.GetSendoraSetDir() + pel::services::mail::kMailModuleSettingsFile, std::ios::binary)
      << "[Mail]\r\nGoogleClientId=123-abc.apps.example\r\nGoogleClientSecret=GX-secret\r\n";
  const TPostrelContext c = ProgramPostrelContext();
  EXPECT_EQ(c.default_google_client_id, "123-abc.apps.example");
  EXPECT_EQ(c.default_google_client_secret, "GX-secret");
  pel::params::ResetCompanyParams();
}
