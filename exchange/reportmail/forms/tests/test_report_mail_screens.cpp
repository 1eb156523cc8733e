// The e-mail list screens driven through their mail frame: the grid's
// columns, filling an output with the tax form's report, handing it to the
// real mail form which sends to a local SMTP server (the employee's member
// and the common member in one protected container, the subject of the
// period), the send dates coming back into the grid and into the saved
// ExportPotvrzeni/001_0526.LEF, and the passwords never shown.
#include "exchange/reportmail/forms/ReportMailLists.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/app/current_user.h"
#include "core/archive/digests.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "services/mail/MailSettings.h"
#include "services/mail/tests/smtp_test_server.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/GridFrameFactory.h"
#include "samples/TempDir.h"
#include "samples/emf_page.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/main/test_dirs.h"

using namespace pel::exchange::reportmail;
using pel::printtemplates::kColJmeno;
using pel::printtemplates::kColPE010;
using pel::printtemplates::kColPE042;
using pel::printtemplates::kColY1a;
using pel::printtemplates::kColY1e;
using pel::printtemplates::TFrameMail;
using pel::printtemplates::THeaderList;
using pel::printtemplates::TPostrelForm;

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "report_mail_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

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

TByteStream EmfPage(int n) {
  const int box[4] = {100 * n, 100, 100 * n + 400, 600};
  const std::string emf = pel::samples::MakeEmfPage(4960, 7016, box, 0x00FF0000u);
  return TByteStream(emf.begin(), emf.end());
}

DistributionRow Row(std::int32_t id, const std::string& name, const std::string& type) {
  DistributionRow r;
  r.id = r.personal_id = id;
  r.items[kColJmeno] = name;
  r.items[kColY1a] = std::to_string(100 + id);
  r.items[kColY1e] = std::to_string(id);
  r.items[kColPE010] = name + "@firma.cz";
  r.items[kColPE042] = type;
  return r;
}

}  // namespace

TEST(ReportMailScreen, TheDeclarationsGoThroughTheMailFormAndKeepTheirSendDates) {
  REQUIRE_SMTP_SERVER_MODULE();
  App();
  pel::testsupport::PeriodFilesFixture fixture({.month = 5, .state = 1});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  pel::samples::TempDir dir;
  auto recording = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* host = recording.get();
  platform::ScopedDialogHost guard(std::move(recording));
  const pel::core::CipherSettings saved_cipher = pel::core::GetCipherSettings();
  pel::core::CipherSettings cipher = saved_cipher;
  cipher.container_key = "QwErTyUiOpAsDfGh";
  pel::core::SetCipherSettings(cipher);
  Accountant accountant;
  const pel::core::ICurrentUser* previous_user = pel::core::SetCurrentUser(&accountant);

  pel::services::mail::testing::SmtpTestServer server({});
  ASSERT_TRUE(server.ok());
  pel::printtemplates::TPostrelContext context;
  context.set_dir = dir.path() + "Set/";
  context.user_id = 2;
  context.accountant = context.accountant_short = "Jana Účetní";
  pel::services::mail::TEmailSettings settings;
  settings.SmtpServer = "localhost";
  settings.SmtpPort = std::to_string(server.port());
  settings.AttachmentNaming = 1;
  std::filesystem::create_directories(context.set_dir);
  ASSERT_TRUE(pel::services::mail::WriteEmailSettingsFile(pel::services::mail::EmailSettingsPath(context.set_dir, 2), settings));

  DistributionRow adam = Row(7, "Adam", "0");
  adam.qjo_password = pel::core::Md5Hex("Heslo-Adam");
  DistributionRow bara = Row(8, "Bára", "1");
  bara.pdf_password = "Heslo-Bara";
  bara.items[kColPE010] = "bara@firma.cz";
  DistributionRow cyril = Row(9, "Cyril", "0");  // no container key: reported by the mail form

  std::vector<ReportOptions> runs;
  MailListHooks hooks;
  hooks.choose = [](const std::vector<std::string>&, int pre) { return pre; };  // "Všechny", "Jen neodeslané"
  hooks.run_report = [&runs](const std::vector<int>& rows, int kind, const ReportOptions& options,
                             TQJFFileSetObject* out) {
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2}));
    runs.push_back(options);
    out->SetHeaderValue("Mes", "0526");
    for (int k = 0; k < 3; ++k) {
      (void)out->AddStream(std::make_unique<TByteStream>(EmfPage(k + 1)));
      out->SetHeaderValue("I" + std::to_string(k), std::to_string(7 + k));
      out->SetHeaderValue("A" + std::to_string(7 + k), std::to_string(k));
    }
    (void)out->AddStream(std::make_unique<TByteStream>(EmfPage(9)));  // the common part
    return true;
  };
  hooks.send = [&context](const MailListSend& s) { SendThroughMailForm(s, context); };
  // The print frame above the grid, as the main window's frames give it.
  auto& frames = pel::tableview::TGridFrameFactory::Instance();
  frames.Register("TFrameTisk10", [](const pel::tableview::TFrameRequest& r) -> QWidget* {
    auto* frame = new QFrame(r.form);
    for (const char* name : {"ChBTiskRok", "ChbBarevneTiskLabel"}) {
      auto* box = new QCheckBox(frame);
      box->setObjectName(QString::fromLatin1(name));
    }
    return frame;
  });
  pel::tableview::TExtTableIndexFilter view;
  TabAkKmUdKovraRoluj screen(MailListVariant::Declarations, &view, {adam, bara, cyril}, dir.path(), 5, 2026,
                             hooks);
  screen.BindMailFrame(context.set_dir, 2);

  std::vector<std::string> headers, send_dates, form_lines, status, listed;
  std::string type_cells, caption;
  QTimer::singleShot(0, [&] {
    TFrameMail* frame = screen.MailFrame();
    if (!screen.Form || !frame) return;
    const ui::TKovraGrid& g = *screen.Form->Stringgrid;
    for (int c = 1; c < g.ColCount(); ++c) headers.push_back(g.GetCells(c, 0));
    type_cells = g.GetCells(10, 1) + "/" + g.GetCells(10, 2);
    if (auto* year = screen.Form->findChild<QCheckBox*>(QStringLiteral("ChBTiskRok"))) caption = year->text().toStdString();
    if (auto* year = screen.Form->findChild<QCheckBox*>(QStringLiteral("ChBTiskRok"))) year->setChecked(true);
    QTest::mouseClick(frame->BtZmenUt, Qt::LeftButton);
    std::function<void()> drive_form = [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TPostrelForm*>(w);
        if (!form || !form->isVisible()) continue;
        for (int i = 0; i < form->Seznam->rowCount(); ++i) form_lines.push_back(form->LineText(i));
        QTest::mouseClick(form->BtnOdeslat, Qt::LeftButton);
        // The status box MemStatus, newest line first.
        const QString text = form->findChild<QPlainTextEdit*>(QStringLiteral("MemStatus"))->toPlainText();
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) status.push_back(line.toStdString());
        form->accept();
        return;
      }
      QTimer::singleShot(10, drive_form);
    };
    QTimer::singleShot(0, drive_form);
    QTest::mouseClick(frame->BtKmenPred, Qt::LeftButton);
    for (int row = 1; row <= 3; ++row) send_dates.push_back(g.GetCells(9, row));
    for (int i = 0; i < frame->Vystupy->rowCount(); ++i) listed.push_back(frame->Vystupy->item(i)->text().toStdString());
    screen.SetClosedFlag(1);
    screen.Form->close();
  });
  ShowReportMailScreen(screen, "W191T", false, "", 8, true);
  frames.Unregister("TFrameTisk10");
  pel::core::SetCurrentUser(previous_user);

  ASSERT_EQ(headers.size(), 10u);
  EXPECT_EQ(headers[0], "Příjmení a Jméno");
  EXPECT_EQ(headers[7], "Sest");
  EXPECT_EQ(headers[8], "Dat. odeslání");
  EXPECT_EQ(type_cells, "QJO/PDF");
  EXPECT_EQ(caption, "V období uveden příští rok");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(runs[0].year_option) << "the year option is the opposite of the ticked box";
  EXPECT_EQ(form_lines.size(), 3u);

  const auto got = server.messages();
  ASSERT_EQ(got.size(), 2u) << "Cyril has no container key";
  EXPECT_EQ(got[0].all("rcpt"), std::vector<std::string>{"Adam@firma.cz"});
  EXPECT_EQ(got[0].get("subject"), "VL - 2026/05");
  ASSERT_EQ(got[0].attachment_bytes.size(), 1u);
  const TByteStream qjo(got[0].attachment_bytes[0].begin(), got[0].attachment_bytes[0].end());
  std::unique_ptr<THeaderList> header;
  std::string failure, token;
  ASSERT_NE(pel::printtemplates::ReadQJOStream(qjo, failure, header, token, "Heslo-Adam", {}), nullptr) << failure;
  EXPECT_EQ(header->Value("QJOOPCNT"), "2") << "his member and the common member";
  EXPECT_EQ(header->Value("QJONAME"), "Prohlášení poplatníka daně");
  EXPECT_EQ(got[1].all("rcpt"), std::vector<std::string>{"bara@firma.cz"});
  ASSERT_EQ(got[1].attachment_bytes.size(), 1u);
  EXPECT_EQ(got[1].attachment_bytes[0].rfind("%PDF", 0), 0u);

  ASSERT_EQ(send_dates.size(), 3u);
  EXPECT_FALSE(send_dates[0].empty());
  EXPECT_FALSE(send_dates[1].empty());
  EXPECT_EQ(send_dates[2], "");
  const std::string saved = dir.path() + "ExportPotvrzeni/001_0526.LEF";
  ASSERT_TRUE(std::filesystem::exists(saved));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].substr(0, 6), "05/26-");

  std::string shown = host->texts();
  for (const std::string& line : status) shown += line + "\n";
  for (const std::string& line : form_lines) shown += line + "\n";
  for (const char* secret : {"Heslo-Bara", "Heslo-Adam"}) EXPECT_EQ(shown.find(secret), std::string::npos) << secret;
  EXPECT_EQ(shown.find(adam.qjo_password), std::string::npos);
  pel::core::SetCipherSettings(saved_cipher);
  pel::params::ResetCompanyParams();
}

TEST(ReportMailScreen, MarkerFilesSwitchTheAttachmentWithoutPassword) {
  pel::samples::TempDir dir;
  const struct {
    bool volba, pdfpas, before, after;
  } cases[] = {{false, false, true, false}, {true, false, true, true}, {true, false, false, false},
               {false, true, false, true},  {true, true, false, true}};
  for (const auto& c : cases) {
    std::filesystem::remove(dir.path() + "VolbaVyb.ON");
    std::filesystem::remove(dir.path() + "PdfPas.off");
    if (c.volba) std::ofstream(dir.path() + "VolbaVyb.ON") << "";
    if (c.pdfpas) std::ofstream(dir.path() + "PdfPas.off") << "";
    EXPECT_EQ(AllowWithoutPassword(dir.path(), c.before), c.after) << c.volba << c.pdfpas << c.before;
  }
}

// The sent-report list: only "Načíst z vybrané odeslané" in its frame, the
// output loaded from the frame's list, and Enter on an employee with three
// members showing the three one after another.
TEST(ReportMailScreen, TheSentReportListLoadsAnOutputAndPreviewsEveryMemberOfTheEmployee) {
  App();
  pel::testsupport::PeriodFilesFixture fixture({.month = 5, .state = 1});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  pel::samples::TempDir dir;
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  const std::string folder = dir.path() + "ExportOst/";
  std::filesystem::create_directories(folder);
  {
    TQJFFileSetObject set;
    set.SetHeaderValue("Mes", "0426");
    const int owners[] = {6, 6, 7, 6};
    for (int k = 0; k < 4; ++k) {
      (void)set.AddStream(std::make_unique<TByteStream>(EmfPage(k + 1)));
      set.SetHeaderValue("I" + std::to_string(k), std::to_string(owners[k]));
    }
    set.SetHeaderValue("A6", "0");
    set.SetHeaderValue("A7", "2");
    ASSERT_TRUE(set.SaveToFile(folder + "002_0426.LEF", false));
  }
  std::vector<std::vector<TByteStream>> shown;
  MailListHooks hooks;
  hooks.show_pages = [&shown](const std::vector<TByteStream>& pages) { shown.push_back(pages); };
  pel::tableview::TExtTableIndexFilter view;
  TabAkKmUdKovraRoluj screen(MailListVariant::SentReports, &view, {Row(6, "Dana", "0"), Row(7, "Emil", "1")},
                             dir.path(), 5, 2026, hooks);
  screen.BindMailFrame(dir.path() + "Set/", 2);
  bool fill_visible = true, load_visible = false;
  std::string load_caption, period;
  QTimer::singleShot(0, [&] {
    TFrameMail* frame = screen.MailFrame();
    if (!screen.Form || !frame) return;
    fill_visible = frame->BtZmenUt->isVisible();
    load_visible = frame->BtnNaplnit->isVisible();
    load_caption = frame->BtnNaplnit->text().toStdString();
    if (frame->Vystupy->rowCount() == 1) {
      frame->LbVystupy->setCurrentIndex(frame->Vystupy->index(0, 0));
      QTest::mouseClick(frame->BtnNaplnit, Qt::LeftButton);
    }
    period = screen.Form->Stringgrid->GetCells(8, 1);
    screen.ExecuteAction(1);
    screen.SetClosedFlag(1);
    screen.Form->close();
  });
  ShowReportMailScreen(screen, "W202T", false, "", 8, true);
  EXPECT_FALSE(fill_visible);
  EXPECT_TRUE(load_visible);
  EXPECT_EQ(load_caption, "Načíst z vybrané odeslané");
  EXPECT_EQ(period, "0426");
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0].size(), 3u);
  EXPECT_EQ(shown[0][2], EmfPage(4));
  EXPECT_EQ(screen.List().OutputSet()->FileName(), folder + "002_0426.LEF");
  pel::params::ResetCompanyParams();
}

// The listed rows come from the view's employees and their personal records;
// a record with the load marker is left out and the others keep their
// positions in the view, which is what the report is run over.
TEST(ReportMailScreen, ListedRowsLeaveOutTheLoadMarkerAndKeepTheViewsPositions) {
  App();
  pel::testsupport::PeriodFilesFixture fixture({.month = 5, .state = 2});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
                       {.id = 12, .oscis = 102, .name = "MALÁ EVA"},
                       {.id = 13, .oscis = 103, .name = "VELKÝ IVO"}});
  auto& sp = pel::base::StartParams();
  std::ofstream(sp.GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  (void)pel::params::CompanyParams();
  pel::tableview::TExtTableIndexFilter::SetPersonalDataChecked(true);
  const std::string path = sp.GetPersonnelMasterPathByKind(0);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(std::filesystem::path(path).replace_extension(".LCK")).put('\0');
  {
    auto s = pel::master::TPersStream::Create(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('W', false));
    std::int32_t position = 1;
    for (const int id : {11, 12, 13}) {
      pel::master::TPersMemRecord r;
      r.set(pel::master::persmem::ID_ZAMESTNANCE, id);
      r.set(pel::master::persmem::POZICE, position++);
      pel::master::Type_Pers_obj p(r);
      ASSERT_TRUE(p.SetItemByKey("PE010", "zam" + std::to_string(id) + "@firma.cz"));
      ASSERT_TRUE(s->WriteRecord(p.Record(), false));
    }
  }
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  pel::tableview::TExtTableIndexFilter view;
  ASSERT_TRUE(view.LoadPersonalData(false, true, -1));
  ASSERT_EQ(view.EOLKmen->CountOf(-1), 3);
  view.EOLKmen->RecordAt(1)->SetLoadMarker(1);
  std::vector<DistributionRow> rows;
  std::vector<int> positions;
  ListedRows(view, rows, positions);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, 11);
  EXPECT_EQ(rows[1].id, 13);
  EXPECT_EQ(rows[1].items[kColPE010], "zam13@firma.cz");
  EXPECT_EQ(positions, (std::vector<int>{0, 2}));
  pel::params::ResetCompanyParams();
}

// What each variant puts above and below its grid.
TEST(ReportMailScreen, EachVariantBuildsItsFrames) {
  App();
  pel::testsupport::PeriodFilesFixture fixture({.month = 5, .state = 1});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  auto& frames = pel::tableview::TGridFrameFactory::Instance();
  frames.Register("TFrameTisk10", [](const pel::tableview::TFrameRequest& r) -> QWidget* {
    auto* frame = new QFrame(r.form);
    auto* box = new QCheckBox(QString::fromUtf8("V období uveden příští rok"), frame);
    box->setObjectName("ChBTiskRok");
    return frame;
  });
  const struct {
    MailListVariant variant;
    const char* code;
    const char* year_box;  // "" none
    const char* fill;      // "" hidden
    const char* label;
  } cases[] = {
      {MailListVariant::Declarations, "W191T", "V období uveden příští rok", "Naplnit nová prohlášení",
       "Odeslaná prohlášení ( období mezd - den.měs.rok vytvoření - pořadí ) :"},
      {MailListVariant::Requests, "W192T", "V období uveden min. rok", "Naplnit nové žádosti",
       "Odeslané žádosti ( období mezd - den.měs.rok vytvoření - pořadí ) :"},
      {MailListVariant::SentReports, "W202T", "", "", "Odeslané samostatné sestavy na e-mail:"},
  };
  for (const auto& c : cases) {
    pel::samples::TempDir dir;
    pel::tableview::TExtTableIndexFilter view;
    TabAkKmUdKovraRoluj screen(c.variant, &view, {Row(6, "Dana", "0")}, dir.path(), 5, 2026, {});
    screen.BindMailFrame(dir.path() + "Set/", 2);
    std::string year_box = "", fill = "", label;
    QTimer::singleShot(0, [&] {
      if (!screen.Form || !screen.MailFrame()) return;
      if (auto* box = screen.Form->findChild<QCheckBox*>(QStringLiteral("ChBTiskRok")))
        year_box = box->text().toStdString();
      if (screen.MailFrame()->BtZmenUt->isVisible()) fill = screen.MailFrame()->BtZmenUt->text().toStdString();
      label = screen.MailFrame()->LbOutputs->text().toStdString();
      screen.Form->close();
    });
    ShowReportMailScreen(screen, c.code, false, "", 8, true);
    EXPECT_EQ(year_box, c.year_box) << c.code;
    EXPECT_EQ(fill, c.fill) << c.code;
    EXPECT_EQ(label, c.label) << c.code;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + VariantInfo(c.variant).folder)) << c.code;
  }
  frames.Unregister("TFrameTisk10");
  pel::params::ResetCompanyParams();
}
