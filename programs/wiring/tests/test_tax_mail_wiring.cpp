// The declarations' and the requests' e-mail lists filled by their tax
// form over the company's master records and sent through the real mail form to a
// local SMTP server: one member per chosen employee with his own form, the
// blank second page common to all, each recipient getting only his own.
#include "programs/wiring/TaxMailWiring.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/current_user.h"
#include "core/archive/digests.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/PayslipDistribution.h"
#include "printtemplates/StoredReports.h"
#include "printtemplates/forms/FrameTPostrel.h"
#include "printtemplates/forms/Postrel.h"
#include "reportengine/output/PdfExport.h"
#include "reports/taxdeclarations/tests/taxdecl_fixture.h"
#include "services/mail/MailSettings.h"
#include "services/mail/tests/smtp_test_server.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/GridFrameFactory.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "ui/tests/qt_test_app.h"

namespace {

using pel::exchange::reportmail::MailListHooks;
using pel::exchange::reportmail::MailListSend;
using pel::exchange::reportmail::MailListVariant;
using pel::exchange::reportmail::ReportOptions;
using pel::exchange::reportmail::ShowReportMailScreen;
using pel::exchange::reportmail::TabAkKmUdKovraRoluj;
using pel::printtemplates::kColJmeno;
using pel::printtemplates::kColPE010;
using pel::printtemplates::kColPE042;
using pel::printtemplates::kColY1a;
using pel::printtemplates::kColY1e;
using pel::printtemplates::DistributionRow;
using pel::printtemplates::TByteStream;
using pel::printtemplates::TQJFFileSetObject;
using pel::printtemplates::TFrameMail;
using pel::printtemplates::THeaderList;
using pel::printtemplates::TPostrelForm;
using pel::testsupport::RunTool;

// The signed-in user for the run. His ID 2 is the same number the test puts into context.user_id,
// the e-mail settings path and BindMailFrame, so these have to change together.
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

class TaxMailWiring : public pel::testsupport::taxdecl::TaxDeclarationRun {
 protected:
  // A PDF's text as pdftotext reads it (with the reader's password when
  // given), after qpdf has checked the file.
  std::string PdfText(const std::string& pdf, const std::string& name, const std::string& password = {}) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tools open it. A repeated name overwrites the earlier file, which is harmless
    // because its text has already been read by then.
    const std::string file = dir.path() + name + ".pdf";
    std::ofstream(file, std::ios::binary) << pdf;
    std::vector<std::string> check = {"qpdf", "--check", file};
    std::vector<std::string> text = {"pdftotext", "-layout", file, "-"};
    if (!password.empty()) {
      // Options go in right behind the program's name, ahead of the file argument: {"qpdf",
      // "--password=...", "--check", file}. The file argument has to stay behind them.
      check.insert(check.begin() + 1, "--password=" + password);
      text.insert(text.begin() + 1, {"-upw", password});
    }
    const auto checked = RunTool(check);
    EXPECT_EQ(checked.exit_code, 0) << checked.output;
    return RunTool(text).output;
  }
  std::string MemberText(const TQJFFileSetObject& set, int k) {
    // The set holds metafile streams, not PDFs, so a member is converted here before its text can
    // be read. For a missing member the returned marker then appears in the message of whichever
    // check fails on it.
    const std::optional<TByteStream> member = pel::printtemplates::OutputMember(&set, k);
    if (!member) return "<no member " + std::to_string(k) + ">";
    std::string pdf, error;
    EXPECT_TRUE(pel::reportengine::WriteMetafilePdf({std::string(member->begin(), member->end())}, {}, pdf, &error))
        << error;
    return PdfText(pdf, "member" + std::to_string(k));
  }
  pel::samples::TempDir dir;
};

TEST_F(TaxMailWiring, TheOptionsOfThePrintFrameBecomeTheFormsOptions) {
  // The first two columns go in, the last two are expected: other_year is the opposite of the year
  // option, while b_pictures follows the colour option. The case {true, true} therefore expects
  // {false, true}.
  const struct {
    bool year_option, colour;
    bool other_year, pictures;
  } cases[] = {{true, false, false, false}, {false, false, true, false}, {true, true, false, true}};
  for (const auto& c : cases) {
    const auto o = pel::programs::TaxFormOptionsOf({c.year_option, c.colour});
    EXPECT_EQ(o.other_year, c.other_year) << c.year_option << c.colour;
    EXPECT_EQ(o.b_pictures, c.pictures) << c.year_option << c.colour;
    EXPECT_FALSE(o.page1_directly);
  }
  // What comes back is tested as a callable: the two tax lists get a form filler, the list of sent
  // reports gets an empty one.
  EXPECT_TRUE(pel::programs::TaxFormMailRun(MailListVariant::Declarations));
  EXPECT_TRUE(pel::programs::TaxFormMailRun(MailListVariant::Requests));
  EXPECT_FALSE(pel::programs::TaxFormMailRun(MailListVariant::SentReports));
}

TEST_F(TaxMailWiring, EachListFillsTheFormsOfTwoChosenEmployeesAndEachGetsHisOwn) {
  REQUIRE_SMTP_SERVER_MODULE();
  qt_test_app();
  // The 6 is the same as the month given to the screen below, and the three default entries are
  // the three employees the master list is expected to hold.
  Start(6, {{}, {}, {}});
  // The containers' key and the sending accountant, for this test only.
  struct Restore {
    pel::core::CipherSettings cipher = pel::core::GetCipherSettings();
    const pel::core::ICurrentUser* user = nullptr;
    // The destructor also runs when an ASSERT leaves the test early, so the process-wide key and
    // user do not leak into the tests that follow.
    ~Restore() {
      pel::core::SetCipherSettings(cipher);
      pel::core::SetCurrentUser(user);
    }
  } restore;
  // A copy of the current settings with only the container key changed; the containers are written
  // and later read back in this process under the same key.
  pel::core::CipherSettings cipher = restore.cipher;
  cipher.container_key = "QwErTyUiOpAsDfGh";
  pel::core::SetCipherSettings(cipher);
  Accountant accountant;
  // SetCurrentUser hands back the previous user, which is kept for the restore above.
  restore.user = pel::core::SetCurrentUser(&accountant);

  const struct {
    MailListVariant variant;
    const char* key;
    const char* folder;
  } lists[] = {{MailListVariant::Declarations, "W191T", "ExportPotvrzeni/"},
               {MailListVariant::Requests, "W192T", "ExportZadost/"}};
  for (const auto& c : lists) {
    SCOPED_TRACE(c.key);
    const std::string base = dir.path() + c.key + "/";
    // A new server for each list, so messages() below counts this list's mails only. The port it
    // got goes into the settings file.
    pel::services::mail::testing::SmtpTestServer server({});
    ASSERT_TRUE(server.ok());
    pel::printtemplates::TPostrelContext context;
    context.set_dir = base + "Set/";
    context.user_id = 2;
    context.accountant = context.accountant_short = "Jana Účetní";
    pel::services::mail::TEmailSettings settings;
    settings.SmtpServer = "localhost";
    settings.SmtpPort = std::to_string(server.port());
    settings.AttachmentNaming = 1;
    // The folder has to exist before the settings file is written into it. The same folder and
    // user ID later go to BindMailFrame.
    std::filesystem::create_directories(context.set_dir);
    ASSERT_TRUE(pel::services::mail::WriteEmailSettingsFile(pel::services::mail::EmailSettingsPath(context.set_dir, 2), settings));

    // The list's plain view over the master records and its rows.
    pel::tableview::TExtTableIndexFilter view;
    view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
    (void)view.EOLKmen->Load({});
    ASSERT_EQ(view.EOLKmen->CountOf(-1), 3);
    std::vector<DistributionRow> rows;
    const char* names[] = {"Adam", "Bara", "Cyril"};
    for (int i = 0; i < 3; ++i) {
      DistributionRow r;
      // The IDs come from the loaded records in their order, so row i of the list stands for
      // record i, and the form filled for a row can be checked by that employee's name.
      r.id = r.personal_id = view.EOLKmen->RecordAt(i)->EmployeeId();
      r.items[kColJmeno] = names[i];
      r.items[kColY1a] = std::to_string(100 + i);
      r.items[kColY1e] = std::to_string(r.id);
      r.items[kColPE010] = std::string(names[i]) + "@firma.cz";
      // Only Cyril's row has "1" here. His attachment is later read as a PDF, Adam's as a QJO
      // container.
      r.items[kColPE042] = i == 2 ? "1" : "0";
      rows.push_back(r);
    }
    // Adam's row carries the MD5 hex of his password, though the container is opened below with
    // the plain text; Cyril's PDF password is stored as it is typed. Bara has none, as she is not
    // chosen.
    rows[0].qjo_password = pel::core::Md5Hex("Heslo-Adam");
    rows[2].pdf_password = "Heslo-Cyril";

    int runs = 0;
    MailListHooks hooks;
    hooks.choose = [](const std::vector<std::string>&, int pre) { return pre; };  // the marked rows
    // Counts the calls and passes everything on to the real filler, so the forms in `out` are
    // those the program would make.
    hooks.run_report = [&](const std::vector<int>& chosen, int kind, const ReportOptions& options,
                           TQJFFileSetObject* out) {
      ++runs;
      return pel::programs::TaxFormMailRun(c.variant)(view, chosen, kind, options, out);
    };
    // The context is held by reference, so it has to outlive the screen; both live in the same
    // pass of the loop, the context declared first.
    hooks.send = [&context](const MailListSend& s) { SendThroughMailForm(s, context); };
    auto& frames = pel::tableview::TGridFrameFactory::Instance();
    // A bare frame with the two check boxes under these names, both unchecked. The request's form
    // owns the frame and the frame owns the boxes.
    frames.Register("TFrameTisk10", [](const pel::tableview::TFrameRequest& r) -> QWidget* {
      auto* frame = new QFrame(r.form);
      for (const char* name : {"ChBTiskRok", "ChbBarevneTiskLabel"}) {
        auto* box = new QCheckBox(frame);
        box->setObjectName(QString::fromLatin1(name));
      }
      return frame;
    });
    const int month = 6, year = pel::params::CompanyParams().GetYear();
    TabAkKmUdKovraRoluj screen(c.variant, &view, rows, base, month, year, hooks);
    screen.BindMailFrame(context.set_dir, 2);

    std::vector<std::string> send_dates;
    // Queued before the screen is shown, because ShowReportMailScreen returns only after the
    // screen is closed, and this lambda is what closes it.
    QTimer::singleShot(0, [&] {
      TFrameMail* frame = screen.MailFrame();
      if (!screen.Form || !frame) return;
      // The first and the third employee marked in the grid.
      for (const int grid_row : {1, 3}) screen.Form->Stringgrid->MarkRow(grid_row, 1);
      QTest::mouseClick(frame->BtZmenUt, Qt::LeftButton);
      // Looks for the visible mail form every 10 ms until it is found, then sends, ends the form
      // and does not queue itself again. It is queued before the click on BtKmenPred because the
      // form comes up while that click is still being handled.
      std::function<void()> drive_form = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          auto* form = qobject_cast<TPostrelForm*>(w);
          if (!form || !form->isVisible()) continue;
          QTest::mouseClick(form->BtnOdeslat, Qt::LeftButton);
          form->accept();
          return;
        }
        QTimer::singleShot(10, drive_form);
      };
      QTimer::singleShot(0, drive_form);
      QTest::mouseClick(frame->BtKmenPred, Qt::LeftButton);
      const ui::TKovraGrid& g = *screen.Form->Stringgrid;
      // The send dates are copied while the screen is still open; they are checked after it has
      // gone.
      for (int row = 1; row <= 3; ++row) send_dates.push_back(g.GetCells(9, row));
      screen.SetClosedFlag(1);
      screen.Form->close();
    });
    ShowReportMailScreen(screen, c.key, false, "", 8, true);
    // The factory is shared by the whole process, so the frame is taken out again before the next
    // list registers its own.
    frames.Unregister("TFrameTisk10");

    // Both employees come out of a single run, not one run for each.
    EXPECT_EQ(runs, 1);
    const TQJFFileSetObject* set = screen.List().OutputSet();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->StreamCount(), 3) << "two employees and the common page";
    EXPECT_EQ(set->GetHeaderValue("I0"), std::to_string(rows[0].id));
    EXPECT_EQ(set->GetHeaderValue("I1"), std::to_string(rows[2].id));
    // Members are numbered by the chosen employees, not by rows: member 1 is rows[2]. The common
    // page follows them as member 2.
    const std::string first = MemberText(*set, 0), third = MemberText(*set, 1), common = MemberText(*set, 2);
    // The forms carry the names from the master records, such as "Zamestnanec1", not the names
    // typed into the grid rows, so a match shows the form was filled from the records.
    EXPECT_NE(first.find("Zamestnanec1"), std::string::npos) << first;
    EXPECT_EQ(first.find("Zamestnanec3"), std::string::npos) << first;
    EXPECT_NE(third.find("Zamestnanec3"), std::string::npos) << third;
    EXPECT_EQ(third.find("Zamestnanec1"), std::string::npos) << third;
    EXPECT_EQ(common.find("Zamestnanec"), std::string::npos) << common;

    const auto got = server.messages();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].all("rcpt"), std::vector<std::string>{"Adam@firma.cz"});
    char subject[16];
    // For year 2026 and month 6 this gives "VL - 2026/06".
    std::snprintf(subject, sizeof subject, "VL - %04d/%02d", year, month);
    EXPECT_EQ(got[0].get("subject"), subject);
    ASSERT_EQ(got[0].attachment_bytes.size(), 1u);
    const TByteStream qjo(got[0].attachment_bytes[0].begin(), got[0].attachment_bytes[0].end());
    std::unique_ptr<THeaderList> header;
    std::string failure, token;
    ASSERT_NE(pel::printtemplates::ReadQJOStream(qjo, failure, header, token, "Heslo-Adam", {}), nullptr) << failure;
    EXPECT_EQ(header->Value("QJOOPCNT"), "2") << "his form and the common page";
    EXPECT_EQ(got[1].all("rcpt"), std::vector<std::string>{"Cyril@firma.cz"});
    ASSERT_EQ(got[1].attachment_bytes.size(), 1u);
    const std::string mailed = PdfText(got[1].attachment_bytes[0], "mailed", "Heslo-Cyril");
    EXPECT_NE(mailed.find("Zamestnanec3"), std::string::npos) << mailed;
    EXPECT_EQ(mailed.find("Zamestnanec1"), std::string::npos) << mailed;
    // pdftotext ends each page with a form feed, so two of them mean two pages.
    EXPECT_EQ(std::count(mailed.begin(), mailed.end(), '\f'), 2) << "his page and the common page";

    ASSERT_EQ(send_dates.size(), 3u);
    EXPECT_FALSE(send_dates[0].empty());
    // Bara was not marked, so no send date may appear in her row.
    EXPECT_EQ(send_dates[1], "");
    EXPECT_FALSE(send_dates[2].empty());
    char saved[32];
    // Month first, then the last two digits of the year: June 2026 gives "001_0626.LEF".
    std::snprintf(saved, sizeof saved, "001_%02d%02d.LEF", month, year % 100);
    EXPECT_TRUE(std::filesystem::exists(base + c.folder + saved));
    ASSERT_NE(view.EOLKmen, nullptr);
    // The run was given two of the three employees but has to leave the view's own list whole.
    EXPECT_EQ(view.EOLKmen->CountOf(-1), 3);
  }
}

}  // namespace
