#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <podofo/podofo.h>

#include "core/archive/digests.h"
#include "printtemplates/forms/FMailNastav.h"
#include "printtemplates/forms/PdfSignForm.h"
#include "printtemplates/forms/Postrel.h"
#include "reportengine/pdfsign/tests/signing_fixture.h"
#include "services/mail/tests/smtp_test_server.h"
#include "samples/TempDir.h"
#include "samples/emf_page.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::printtemplates {
namespace {

// The newest line of the window's status box (it stands first).
std::string newest_status(const QWidget& form) {
  const auto* box = form.findChild<QPlainTextEdit*>(QStringLiteral("MemStatus"));
  EXPECT_NE(box, nullptr);
  return box == nullptr ? std::string() : box->toPlainText().section(QLatin1Char('\n'), 0, 0).toStdString();
}

void App() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

TByteStream page(int n) {
  const int box[4] = {100 * n, 100, 100 * n + 400, 600};
  const std::string emf = samples::MakeEmfPage(4960, 7016, box, 0x00FF0000u);
  return TByteStream(emf.begin(), emf.end());
}

struct PostrelFormTest : ::testing::Test {
  PostrelFormTest() {
    App();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    saved = core::GetCipherSettings();
    core::CipherSettings c = saved;
    c.container_key = "QwErTyUiOpAsDfGh";
    core::SetCipherSettings(c);
    context.set_dir = dir.path() + "Set/";
    context.user_id = 2;
    context.accountant_short = "Jana Účetní";
    context.accountant = "Jana Účetní";
  }
  ~PostrelFormTest() override { core::SetCipherSettings(saved); }
  void write_settings(const services::mail::TEmailSettings& s) {
    std::filesystem::create_directories(context.set_dir);
    ASSERT_TRUE(services::mail::WriteEmailSettingsFile(services::mail::EmailSettingsPath(context.set_dir, 2), s));
  }
  // The settings of a send through the tests' SMTP server, the attachments
  // named by `naming`.
  static services::mail::TEmailSettings SmtpSettings(const services::mail::testing::SmtpTestServer& server, int naming) {
    services::mail::TEmailSettings s;
    s.SmtpServer = "localhost";
    s.SmtpPort = std::to_string(server.port());
    s.AttachmentNaming = naming;
    return s;
  }
  samples::TempDir dir;
  TPostrelContext context;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  core::CipherSettings saved;
};

TEST_F(PostrelFormTest, ACallersPayslipSubjectDoesNotReplaceOneTheUserTyped) {
  struct Case {
    const char* box;
    const char* given;
    const char* result;
  };
  const Case cases[] = {
      {"", "VL - 2026/01", "VL - 2026/01"},
      {"VL - 2025/12", "VL - 2026/01", "VL - 2026/01"},
      {"Výplatní lístek za leden", "VL - 2026/01", "Výplatní lístek za leden"},
      {"Výplatní lístek za leden", "Evidenční list", "Evidenční list"},
  };
  for (const Case& c : cases) {
    TPostrelForm form(context);
    form.EdPredmet->setText(QString::fromUtf8(c.box));
    form.NastavVstupniData(" uctarna@firma.cz ", c.given, {}, {});
    EXPECT_EQ(form.EdPredmet->text().toStdString(), c.result) << c.box << " / " << c.given;
    EXPECT_EQ(form.SenderAddress(), "uctarna@firma.cz");
    form.NastavVstupniData("jiny@firma.cz", c.given, {}, {});  // the first sender is kept
    EXPECT_EQ(form.EdOd->text().toStdString(), "uctarna@firma.cz");
  }
}

TEST_F(PostrelFormTest, TheSubjectAndTextAreKeptInPostrelDat) {
  {
    TPostrelForm form(context);
    form.EdPredmet->setText(QStringLiteral(" VL - 2026/01 "));
    form.MemText->setPlainText(QStringLiteral("Dobrý den,\nzasíláme výplatní lístek.\n\nÚčtárna"));
    form.close();
  }
  TPostrelForm again(context);
  EXPECT_EQ(again.EdPredmet->text().toStdString(), "VL - 2026/01");
  EXPECT_EQ(again.MemText->toPlainText().toStdString(), "Dobrý den,\nzasíláme výplatní lístek.\n\nÚčtárna");
  // The screens clear the form before they hand it their recipients: the
  // stored letter stays the mails' text.
  again.EdOd->setText(QStringLiteral("uctarna@firma.cz"));
  again.ClearNastaveni();
  EXPECT_TRUE(again.EdOd->text().isEmpty());
  EXPECT_EQ(again.MemText->toPlainText().toStdString(), "Dobrý den,\nzasíláme výplatní lístek.\n\nÚčtárna");
}

// Two users of the company with the mail form open at once: the one who
// closes last writes only what he changed, never his older copy of what
// the other saved in between.
TEST_F(PostrelFormTest, ClosingNeverPutsBackAnotherUsersLetter) {
  struct Case {
    const char* a_subject;  // nullptr: user A leaves it as it was
    const char* a_text;
    const char* subject;    // the file's afterwards
    const char* text;
  };
  const Case cases[] = {
      {nullptr, nullptr, "Od B", "Původní text"},
      {nullptr, "Text od A", "Od B", "Text od A"},
      {"Od A", nullptr, "Od A", "Původní text"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(context.set_dir);
    {
      TPostrelForm first(context);
      first.EdPredmet->setText(QStringLiteral("Původní"));
      first.MemText->setPlainText(QStringLiteral("Původní text"));
      first.close();
    }
    TPostrelForm a(context);
    {
      TPostrelForm b(context);
      b.EdPredmet->setText(QStringLiteral("Od B"));
      b.close();
    }
    if (c.a_subject) a.EdPredmet->setText(QString::fromUtf8(c.a_subject));
    if (c.a_text) a.MemText->setPlainText(QString::fromUtf8(c.a_text));
    a.close();
    TPostrelForm after(context);
    EXPECT_EQ(after.EdPredmet->text().toStdString(), c.subject) << (c.a_subject ? c.a_subject : "-");
    EXPECT_EQ(after.MemText->toPlainText().toStdString(), c.text) << (c.a_text ? c.a_text : "-");
  }
}

TEST_F(PostrelFormTest, OdeslatSendsEachUntickedEmployeeHisContainer) {
  REQUIRE_SMTP_SERVER_MODULE();
  services::mail::testing::SmtpTestServer server({});
  ASSERT_TRUE(server.ok());
  write_settings(SmtpSettings(server, 1));

  TPostrelForm form(context);
  form.OutputName = "Sestava";
  std::vector<std::pair<long, std::string>> sent;
  const std::string digest = core::Md5Hex("Heslo-Novak");
  form.NastavVstupniData(
      "uctarna@firma.cz", "VL - 2026/01", [&](long id, const std::string& t) { sent.emplace_back(id, t); },
      [&](long id, bool files_only) -> std::optional<TPostrelExport> {
        EXPECT_FALSE(files_only);
        TPostrelExport e;
        e.data.period = "0226";
        e.data.name = id == 5 ? "Novák Jan" : "Dvořák Petr";
        e.data.address = id == 5 ? "jan@firma.cz" : "petr@firma.cz";
        e.data.personal_number = id == 5 ? "123" : "124";
        e.data.password = digest;
        e.pages = id == 5 ? std::vector<TByteStream>{page(1), page(2), page(3)} : std::vector<TByteStream>{page(4)};
        return e;
      });
  form.NaplFEmailOdesSeznam(5, "Novák Jan", "jan@firma.cz");
  form.NaplFEmailOdesSeznam(6, "Dvořák Petr", "petr@firma.cz");
  EXPECT_EQ(form.LineText(0), "1) Novák Jan / IdZam 5 / e-mail jan@firma.cz");
  form.SetLineTicked(1, true);

  QTest::mouseClick(form.BtnOdeslat, Qt::LeftButton);

  EXPECT_TRUE(form.LineTicked(0));
  EXPECT_TRUE(form.LineTicked(1));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, 5);
  EXPECT_EQ(newest_status(form), "Odesílání ukončeno");
  EXPECT_TRUE(form.BtnOdeslat->isEnabled());
  EXPECT_FALSE(form.BtnPrerusit->isEnabled());

  const auto got = server.messages();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].get("subject"), "VL - 2026/01");
  EXPECT_EQ(got[0].all("attachment"), std::vector<std::string>{"0226_123.QJO"});
  ASSERT_EQ(got[0].attachment_bytes.size(), 1u);
  // The container opens with the employee's own password and holds his
  // three pages.
  const TByteStream qjo(got[0].attachment_bytes[0].begin(), got[0].attachment_bytes[0].end());
  std::unique_ptr<THeaderList> header;
  std::string failure, token;
  const auto content = ReadQJOStream(qjo, failure, header, token, "Heslo-Novak", {});
  ASSERT_NE(content, nullptr) << failure;
  EXPECT_EQ(header->Value("QJOOPCNT"), "3");
  EXPECT_EQ(header->Value("QJONAME"), "Sestava");
  EXPECT_EQ(header->Value("QJOFROM"), "Jana Účetní");
}

TEST_F(PostrelFormTest, WithoutAServerTheUserIsToldAndNothingIsSent) {
  TPostrelForm form(context);
  form.NastavVstupniData("uctarna@firma.cz", "VL - 2026/01", [](long, const std::string&) {},
                         [](long, bool) -> std::optional<TPostrelExport> { return std::nullopt; });
  form.NaplFEmailOdesSeznam(5, "Novák Jan", "jan@firma.cz");
  form.Odeslat();
  EXPECT_TRUE(host->saw("Nelze odeslat e-mail- nastavte si server a port v nastavení"));
  EXPECT_EQ(newest_status(form), "Nelze odeslat e-mail - není nastaven server a port");
  EXPECT_FALSE(form.LineTicked(0));
}

// With "Elektronicky podepisovat přílohu" each PDF attachment leaves signed
// with the certificate of the signing settings, protected ones too (the
// recipient's password opens the PDF for the signing and still guards it
// afterwards). When the signing fails the user is told why and that
// employee's mail is not sent at all, rather than unsigned.
TEST_F(PostrelFormTest, SignedPdfAttachmentsVerifyAndAFailedSigningSendsNothing) {
  REQUIRE_SMTP_SERVER_MODULE();
  namespace pt = pel::pdfsign_test;
  pt::Pki pki{std::filesystem::path(dir.path()) / "pki"};
  const std::string pfx = pki.write_pfx("ucetni.pfx", "heslo k pfx", false).string();
  const std::string missing = dir.path() + "chybi.pfx";

  EnsurePdfSignForm(false);
  TPdfSignForm* signing = PdfSignForm();
  ASSERT_NE(signing, nullptr);
  auto set_certificate = [&](const std::string& file, const char* password) {
    signing->findChild<QLineEdit*>("LEPfxFile")->setText(QString::fromStdString(file));
    signing->findChild<QLineEdit*>("LEPfxPass")->setText(QString::fromUtf8(password));
  };

  struct Case {
    const char* what;
    std::string pfx_file;
    const char* pfx_password;
    const char* pdf_password;
    std::string told;  // empty: signed and sent
  };
  const Case cases[] = {
      {"signed", pfx, "heslo k pfx", "Pdf-Heslo1", ""},
      {"signed, no PDF password", pfx, "heslo k pfx", "", ""},
      {"certificate missing", missing, "heslo k pfx", "Pdf-Heslo1",
       "Chyba - pfx soubor s certifikátem " + missing + " neexistuje."},
      {"certificate not opened", pfx, "spatne", "Pdf-Heslo1", "Nepodařilo se elektronicky podepsat."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services::mail::testing::SmtpTestServer server({});
    ASSERT_TRUE(server.ok());
    services::mail::TEmailSettings s = SmtpSettings(server, 1);
    s.SignAttachment = true;
    write_settings(s);
    set_certificate(c.pfx_file, c.pfx_password);
    host->clear();

    context.allow_without_password = true;
    TPostrelForm form(context);
    std::vector<long> sent;
    form.NastavVstupniData(
        "uctarna@firma.cz", "VL - 2026/01", [&](long id, const std::string&) { sent.push_back(id); },
        [&](long, bool) -> std::optional<TPostrelExport> {
          TPostrelExport e;
          e.data.attachment_kind = 1;
          e.data.period = "0226";
          e.data.name = "Novák Jan";
          e.data.address = "jan@firma.cz";
          e.data.personal_number = "123";
          e.data.password = c.pdf_password;
          e.pages = {page(1), page(2)};
          return e;
        });
    form.NaplFEmailOdesSeznam(5, "Novák Jan", "jan@firma.cz");
    QTest::mouseClick(form.BtnOdeslat, Qt::LeftButton);

    const auto got = server.messages();
    if (!c.told.empty()) {
      EXPECT_TRUE(host->saw(c.told)) << host->texts();
      EXPECT_TRUE(got.empty());
      EXPECT_TRUE(sent.empty());
      EXPECT_FALSE(form.LineTicked(0));
      continue;
    }
    EXPECT_EQ(host->texts(), "");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].all("attachment"), std::vector<std::string>{"0226_123.PDF"});
    ASSERT_EQ(got[0].attachment_bytes.size(), 1u);
    const std::string& bytes = got[0].attachment_bytes[0];
    const pt::SignedCheck r = pt::check_signed_pdf(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), pki.ca);
    EXPECT_TRUE(r.verifies && r.covers_all);
    EXPECT_EQ(r.signer_cn, "Mzdová účetní");
    EXPECT_EQ(bytes.find("/Encrypt") != std::string::npos, *c.pdf_password != '\0');
  }
  set_certificate("", "");
}

// Ten employees' PDF payslips: each message carries its employee's file, which opens
// with his own password and with no other (the next employee's), a ticked
// line gets none, and a line without a password goes as it always did.
TEST_F(PostrelFormTest, EachEmployeesPdfOpensWithHisOwnPasswordOnly) {
  REQUIRE_SMTP_SERVER_MODULE();
  services::mail::testing::SmtpTestServer server({});
  ASSERT_TRUE(server.ok());
  write_settings(SmtpSettings(server, 2));
  context.allow_without_password = true;

  TPostrelForm form(context);
  const auto password = [](long id) { return id == 9 ? std::string() : "Pdf-Heslo-" + std::to_string(id); };
  std::vector<long> exported;
  form.NastavVstupniData("uctarna@firma.cz", "VL - 2026/01", [](long, const std::string&) {},
                         [&](long id, bool) -> std::optional<TPostrelExport> {
                           exported.push_back(id);
                           TPostrelExport e;
                           e.data.attachment_kind = 1;
                           e.data.period = "0226";
                           e.data.name = "Zaměstnanec " + std::to_string(id);
                           e.data.address = "z" + std::to_string(id) + "@firma.cz";
                           e.data.password = password(id);
                           e.pages = {page(static_cast<int>(id % 4) + 1)};
                           return e;
                         });
  for (long id = 1; id <= 10; ++id)
    form.NaplFEmailOdesSeznam(id, "Zaměstnanec " + std::to_string(id), "z" + std::to_string(id) + "@firma.cz");
  form.SetLineTicked(3, true);
  QTest::mouseClick(form.BtnOdeslat, Qt::LeftButton);

  EXPECT_EQ(exported, (std::vector<long>{1, 2, 3, 5, 6, 7, 8, 9, 10}));
  const auto got = server.messages();
  ASSERT_EQ(got.size(), 9u);
  PoDoFo::PdfError::EnableDebug(false);
  PoDoFo::PdfError::EnableLogging(false);
  for (const auto& message : got) {
    const std::string to = message.all("rcpt").at(0);
    const long id = std::stol(to.substr(1, to.find('@') - 1));
    SCOPED_TRACE(to);
    EXPECT_EQ(message.all("attachment"), std::vector<std::string>{std::to_string(id) + ".PDF"});
    ASSERT_EQ(message.attachment_bytes.size(), 1u);
    const std::string file = dir.path() + std::to_string(id) + ".pdf";
    std::ofstream(file, std::ios::binary) << message.attachment_bytes[0];
    PoDoFo::PdfMemDocument doc;
    if (password(id).empty()) {
      ASSERT_NO_THROW(doc.Load(file.c_str()));
      EXPECT_EQ(doc.GetEncrypt(), nullptr);
      continue;
    }
    EXPECT_THROW(doc.Load(file.c_str()), PoDoFo::PdfError);
    EXPECT_THROW(doc.SetPassword(password(id + 1)), PoDoFo::PdfError);
    ASSERT_NO_THROW(doc.SetPassword(password(id)));
    EXPECT_EQ(doc.GetPageCount(), 1);
  }
}

// "Tisk seznamu" prints all lines, the sent (ticked) or the unsent ones
// under their heading; a choice without lines prints nothing and says so,
// and a cancelled choice does nothing.
TEST_F(PostrelFormTest, TheListPrintTakesTheLinesOfTheChoice) {
  TPostrelForm form(context);
  form.NaplFEmailOdesSeznam(5, "Novák Jan", "jan@firma.cz");
  form.NaplFEmailOdesSeznam(7, "Svoboda Petr", "petr@firma.cz");
  ASSERT_TRUE(form.BtnTiskSeznamu->isEnabled());
  const std::string novak = form.LineText(0), svoboda = form.LineText(1);
  struct Case {
    int choice;
    bool svoboda_sent;
    std::vector<std::string> printed;  // empty: nothing printed
    bool warned;
  };
  const Case cases[] = {
      {1, true, {"Seznam příjemců e-mailů (všichni) :", novak, svoboda}, false},
      {2, true, {"Seznam příjemců e-mailů (odeslaní) :", svoboda}, false},
      {3, true, {"Seznam příjemců e-mailů (neodeslaní) :", novak}, false},
      {2, false, {}, true},
      {0, true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.choice) + (c.svoboda_sent ? " sent" : " none sent"));
    host->clear();
    form.SetLineTicked(1, c.svoboda_sent);
    std::vector<std::string> offered, printed;
    form.ChooseListLines = [&](const std::vector<std::string>& choices) {
      offered = choices;
      return c.choice;
    };
    form.PrintListLines = [&](const std::vector<std::string>& lines) {
      printed = lines;
      return true;
    };
    QTest::mouseClick(form.BtnTiskSeznamu, Qt::LeftButton);
    EXPECT_EQ(offered, (std::vector<std::string>{"Všechny", "Jen odeslané (zatržené)", "Jen neodeslané (nezazatržené)"}));
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(host->saw("Výběru tisku neodpovídají žádné položky seznamu"), c.warned) << host->texts();
  }
}

}  // namespace
}  // namespace pel::printtemplates
