// The text window and the protocol window: the styles of the lines, the
// filter to the red lines, the error toggle, saving as text, RTF and HTML,
// printing to PDF, searching and the master-data button.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app/map_links.h"
#include "core/protocol/ExtInfotext.h"
#include "qt_test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/dialogs/U_ExtInfotext.h"
#include "ui/dialogs/U_Infotext.h"

using ui::TExtInfotextForm;
using ui::TInfotextForm;
using pel::core::TDisplayLine;
using pel::core::TextStyle;

namespace {

// Drops the styles and keeps the texts in order, so that expectations can be plain lists of
// strings.
std::vector<std::string> shown(const TInfotextForm& f) {
  std::vector<std::string> out;
  for (const auto& l : f.ShownLines()) out.push_back(l.text);
  return out;
}

// Binary mode keeps carriage returns and single-byte letters exactly as written, which the
// comparisons of saved files depend on. A file that cannot be opened reads as an empty string.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Looks the action up by its object name anywhere below the widget. The result is null when
// nothing matches, and the tests trigger it without checking, so a renamed action crashes the test
// instead of failing an expectation.
QAction* menu_action(QWidget& w, const char* name) {
  return w.findChild<QAction*>(QString::fromLatin1(name));
}

QPushButton* button(QWidget& w, const char* name) {
  return w.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Seven lines with two errors that are not neighbours, and empty lines both at the top and after
// the first error. The plain-text, red-filter and search expectations all rest on this order, so a
// line added here changes several of them.
void fill_mixed(TInfotextForm& f) {
  f.PridejText("");
  f.PridejMainText("Hlavička");
  f.PridejErrorText("Chyba jedna");
  f.PridejText("");
  f.PridejText("informace");
  f.PridejErrorTextEnd("Chyba dvě");
  f.PridejInfoTextEnd("modrá");
}

}  // namespace

TEST(TInfotextForm, LinesKeepTheirStylesAndTheRedFilterComesBack) {
  qt_test_app();
  TInfotextForm f;
  fill_mixed(f);
  EXPECT_EQ(f.ShownLines()[2], (TDisplayLine{"Chyba jedna", TextStyle::Error}));
  // Seven lines are joined by six line breaks: the empty first line gives the leading one, and
  // nothing follows the last line.
  EXPECT_EQ(f.TextArea()->toPlainText().toStdString(),
            "\nHlavička\nChyba jedna\n\ninformace\nChyba dvě\nmodrá");
  // Taken before any filtering, because it is the reference for what showing all lines must bring
  // back.
  const auto all = shown(f);

  menu_action(f, "ZobrazChybne")->trigger();
  // The expected list keeps an empty entry between the two errors but none for the empty line at
  // the top.
  EXPECT_EQ(shown(f), (std::vector<std::string>{"Chyba jedna", "", "Chyba dvě"}));
  menu_action(f, "ZobrazChybne")->trigger();  // twice is once
  EXPECT_EQ(shown(f), (std::vector<std::string>{"Chyba jedna", "", "Chyba dvě"}));
  menu_action(f, "ZobrazVsechny")->trigger();
  EXPECT_EQ(shown(f), all);

  // Without a single error line the filter leaves nothing on show, yet the lines themselves must
  // survive and return.
  TInfotextForm plain;
  plain.PridejText("a");
  plain.PridejInfoTextEnd("b");
  menu_action(plain, "ZobrazChybne")->trigger();
  EXPECT_TRUE(shown(plain).empty());
  menu_action(plain, "ZobrazVsechny")->trigger();
  EXPECT_EQ(shown(plain), (std::vector<std::string>{"a", "b"}));
}

TEST(TInfotextForm, SavesTheShownTextAsTextRtfAndHtml) {
  qt_test_app();
  auto host = std::make_unique<platform::RecordingDialogHost>();
  auto* rec = host.get();
  platform::ScopedDialogHost scoped(std::move(host));
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString() + "/Info";
  TInfotextForm f;
  f.PridejMainText("Útvar");
  f.PridejErrorText("chyba ř");
  // The expected RTF and HTML are made from these same lines by the core converters, so the test
  // checks that the window writes their output unchanged, not what the formats look like.
  const std::vector<TDisplayLine> lines = f.ShownLines();

  ASSERT_TRUE(f.SaveAs(base + ".txt", 1));
  // The text file holds one byte per letter, Ú as 0xDA and ř as 0xF8, and ends every line, the
  // last one included, with a carriage return and line feed. The letter t is no hex digit, so the
  // first escape stops where it should.
  EXPECT_EQ(read_file(base + ".txt"), "\xDAtvar\r\nchyba \xF8\r\n");
  ASSERT_TRUE(f.SaveAs(base + ".rtf", 2));
  EXPECT_EQ(read_file(base + ".rtf"), pel::core::LinesAsRtf(lines));
  ASSERT_TRUE(f.SaveAs(base + ".html", 3));
  const std::string html = read_file(base + ".html");
  EXPECT_EQ(html, pel::core::LinesAsHtml(lines));
  // 22 is the length of the expected ending: 6 + 7 + 7 characters for the three closing tags and 2
  // for the line end.
  EXPECT_EQ(html.substr(html.size() - 22), "</pre></body></html>\r\n");
  EXPECT_TRUE(rec->entries().empty());

  // The directory does not exist, so the file cannot be created. Since no message was recorded up
  // to this point, the single entry checked next must come from this failure.
  EXPECT_FALSE(f.SaveAs(dir.path().toStdString() + "/missing/Info.txt", 1));
  ASSERT_EQ(rec->entries().size(), 1u);
  EXPECT_EQ(rec->entries()[0].message.text, "Ukládání souboru se nezdařilo.");
}

TEST(TInfotextForm, PrintsToPdfAndFindsText) {
  qt_test_app();
  QTemporaryDir dir;
  const QString pdf = dir.path() + "/tisk.pdf";
  TInfotextForm f;
  fill_mixed(f);
  {
    // The inner block destroys the writer before the file is read back, so the PDF is finished by
    // then.
    QPdfWriter writer(pdf);
    f.TiskniText(writer);
  }
  EXPECT_EQ(read_file(pdf.toStdString()).substr(0, 4), "%PDF");

  // The search starts at the cursor, and filling the window may leave that anywhere, so it is set
  // to the beginning first.
  f.NastavKurzorNaZacatek();
  EXPECT_TRUE(f.Find("Chyba", true, false, true));
  EXPECT_EQ(f.TextArea()->textCursor().selectedText().toStdString(), "Chyba");
  const int first = f.TextArea()->textCursor().selectionStart();
  // A repeated search goes on after the current selection and reaches the second error line
  // instead of finding the first again.
  EXPECT_TRUE(f.Find("Chyba", true, false, true));
  EXPECT_GT(f.TextArea()->textCursor().selectionStart(), first);
  // False as the second argument searches upwards, from the second match back to the first.
  EXPECT_TRUE(f.Find("Chyba", false, false, true));
  EXPECT_EQ(f.TextArea()->textCursor().selectionStart(), first);
  EXPECT_FALSE(f.Find("chyba", true, false, true));  // match case, nothing below
}

TEST(TExtInfotextForm, TheErrorToggleShowsErrorLinesAndBringsAllBack) {
  qt_test_app();
  TExtInfotextForm f;
  // The second argument is the kind of the line, and the kinds decide what is shown: 9 is stored
  // but never displayed, and the error filter keeps 2 and 3 but drops 1 and 6. Five lines stored
  // therefore give four shown and two after filtering.
  f.AddLine("nadpis", 1);
  f.AddLine("chyba", 2);
  f.AddLine("varování", 6);
  f.AddLine("důraz", 3);
  f.AddLine("skrytá", 9);
  EXPECT_TRUE(f.HasErrorLines());
  EXPECT_FALSE(f.HasOnlyWarnings());
  EXPECT_EQ(f.GetStoredLine(4).Kind, 9);
  const auto all = f.ShownLines();
  ASSERT_EQ(all.size(), 4u);
  QPushButton* oznac = button(f, "BtOznac");
  ASSERT_TRUE(oznac);
  // The form is never shown here, so isVisible would be false for every child. Only isHidden tells
  // whether the button itself was hidden.
  EXPECT_TRUE(oznac->isHidden());
  f.ShowErrorFilterButton();
  EXPECT_FALSE(oznac->isHidden());
  EXPECT_EQ(oznac->text().toStdString(), "Zobraz pouze chybné");
  oznac->click();
  EXPECT_EQ(shown(f), (std::vector<std::string>{"chyba", "důraz"}));
  EXPECT_EQ(oznac->text().toStdString(), "Zobraz všechny");
  oznac->click();
  EXPECT_EQ(f.ShownLines(), all);

  // Warnings do not count as errors for the filter: the button is still offered for them, but
  // switching it on empties the view.
  TExtInfotextForm warnings;
  warnings.AddLine("jen varování", 6);
  EXPECT_TRUE(warnings.HasOnlyWarnings());
  warnings.ShowErrorFilterButton();
  EXPECT_FALSE(button(warnings, "BtOznac")->isHidden());
  warnings.ToggleErrorFilter();
  EXPECT_TRUE(warnings.ShownLines().empty());
}

TEST(TExtInfotextForm, TheViewersWindowCarriesTheSettingsAndTheMasterDataButtonAnswers100) {
  qt_test_app();
  pel::core::TExtInfotext protocol;
  protocol.AddLine("Chyby", 1);
  // The 150 characters do not fit into one line of 100 and take two, which together with the
  // heading makes the three shown lines expected below.
  protocol.AddWrappedLine(std::string(21, ' '), 100, std::string(150, 'x'), 2);
  pel::core::TProtocolWindowSettings s;
  s.caption = "Protokol chyb a upozornění";
  s.width = 1050;
  s.height = 500;
  s.show_master_data = true;
  s.show_error_filter = true;
  s.extra_button_caption = "   Zobrazit jako tabulku";
  auto form = ui::make_protocol_form(protocol, s);
  EXPECT_EQ(form->windowTitle().toStdString(), "Protokol chyb a upozornění");
  EXPECT_EQ(form->ShownLines().size(), 3u);
  EXPECT_FALSE(button(*form, "BtOznac")->isHidden());
  QPushButton* extra = button(*form, "BtExtra");
  // A caption alone is enough to show the extra button; it stays disabled until an action comes
  // with it.
  EXPECT_FALSE(extra->isHidden());
  EXPECT_FALSE(extra->isEnabled());  // no action given
  QPushButton* kmen = button(*form, "BitBtnKmen");
  ASSERT_TRUE(kmen);
  // Queued before exec, because exec blocks in its own event loop and the click can only be
  // delivered from inside it.
  QTimer::singleShot(0, kmen, &QPushButton::click);
  EXPECT_EQ(form->exec(), 100);
  EXPECT_TRUE(form->ShownLines().empty());

  // With an action the extra button is enabled and a click runs it.
  int runs = 0;
  // The same settings object is extended from form to form, so the later portal window still has
  // the extra button and its action.
  s.extra_button_action = [&runs] { ++runs; };
  auto with_action = ui::make_protocol_form(protocol, s);
  QPushButton* open = button(*with_action, "BtExtra");
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->isEnabled());
  open->click();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(with_action->PnSendFile->isHidden()) << "no portal asked for: no send panel";

  // A portal button shows the send panel with it alone beside the caller's
  // send button, opening the caller's address rather than the e-portal's.
  s.portal_button_caption = "Odeslat pres MPSV";
  s.portal_address = "https://ministry.test/cards";
  auto with_portal = ui::make_protocol_form(protocol, s);
  EXPECT_FALSE(with_portal->PnSendFile->isHidden());
  EXPECT_TRUE(with_portal->BtnQVX->isHidden());
  EXPECT_FALSE(with_portal->BitBtnportal->isHidden());
  EXPECT_EQ(with_portal->BitBtnportal->text().toStdString(), "Odeslat pres MPSV");
  EXPECT_EQ(with_portal->EPortalAddress, "https://ministry.test/cards");
  EXPECT_FALSE(button(*with_portal, "BtExtra")->isHidden());
}

// A window its owner keeps shows each protocol in place of the last one:
// nothing of the earlier protocol's lines, filter or buttons stays.
TEST(TExtInfotextForm, AKeptWindowShowsTheNextProtocolWithNothingLeftOfTheLast) {
  qt_test_app();
  pel::core::TExtInfotext first;
  first.AddLine("první export", 1);
  first.AddLine("chyba prvního", 2);
  pel::core::TProtocolWindowSettings full;
  full.caption = "První";
  full.show_error_filter = true;
  full.show_master_data = true;
  full.extra_button_caption = "Odeslat";
  full.extra_button_action = [] {};
  full.portal_button_caption = "Portál";
  full.portal_address = "https://ministry.test/cards";
  TExtInfotextForm f;
  f.ShowProtocol(first, full);
  // Leaves the window in the filtered state on purpose, so that the next protocol has something to
  // reset.
  button(f, "BtOznac")->click();  // the user filters to the errors
  ASSERT_TRUE(f.ErrorsOnly());

  pel::core::TExtInfotext second;
  second.AddLine("druhý export", 1);
  second.AddLine("chyba druhého", 2);
  // Only the error filter is asked for. All the rest keeps its defaults, so whatever else is still
  // visible afterwards would be left from the first protocol.
  pel::core::TProtocolWindowSettings bare;
  bare.show_error_filter = true;
  f.ShowProtocol(second, bare);
  // With no caption in the settings the window falls back to its own title instead of keeping the
  // earlier one.
  EXPECT_EQ(f.windowTitle().toStdString(), "Výpis :");
  EXPECT_EQ(shown(f), (std::vector<std::string>{"druhý export", "chyba druhého"}));
  EXPECT_FALSE(f.ErrorsOnly());
  EXPECT_EQ(button(f, "BtOznac")->text().toStdString(), "Zobraz pouze chybné");
  EXPECT_FALSE(button(f, "BtOznac")->isHidden());
  EXPECT_TRUE(button(f, "BtExtra")->isHidden());
  EXPECT_TRUE(f.PnSendFile->isHidden());
  EXPECT_TRUE(f.findChild<QWidget*>("PanelKmen")->isHidden());
  button(f, "BtOznac")->click();
  EXPECT_EQ(shown(f), std::vector<std::string>{"chyba druhého"}) << "the filter works on the new lines only";
}

namespace {
// The launcher is handed over as a plain function, which cannot capture a local, so the calls are
// collected here and cleared by the test before use.
std::vector<std::vector<std::string>> g_browser_launches;
int record_browser(const std::string& program, const std::vector<std::string>& args) {
  // The program comes first and its arguments follow, so the last element of a recorded call is
  // the address to open.
  std::vector<std::string> call{program};
  call.insert(call.end(), args.begin(), args.end());
  g_browser_launches.push_back(call);
  return 42;
}
}  // namespace

// The send panel of an exported file: hidden until the caller shows it;
// "Odeslat přes QVX" hands over to the caller's sending only while the
// window is shown, the e-portal button opens the portal's page in the
// browser its menu chooses, and the SFTP button and menu item start the
// SFTP client with the exported file and without one.
TEST(InfotextSendPanel, SendsTheExportedFileThroughTheClientThePortalOrSftp) {
  qt_test_app();
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  TInfotextForm f;
  ASSERT_NE(f.findChild<QWidget*>("PnSendFile"), nullptr);
  EXPECT_TRUE(f.PnSendFile->isHidden());
  EXPECT_TRUE(f.BtSftpClent->isHidden());
  EXPECT_FALSE(f.NastaveniSftpKlienta->isVisible());
  EXPECT_EQ(f.BtnQVX->text().toStdString(), "Odeslat přes QVX");
  EXPECT_EQ(f.BitBtnportal->text().toStdString(), "Odeslat přes ePortál");
  EXPECT_EQ(f.BtSftpClent->text().toStdString(), "Odeslat na SFTP");

  int sent = 0;
  f.OnSendToSubmission = [&](QObject* sender) {
    EXPECT_EQ(sender, &f);
    ++sent;
  };
  f.BtnQVX->click();
  EXPECT_EQ(sent, 0) << "not while the window is hidden";
  f.PnSendFile->show();
  f.show();
  f.BtnQVX->click();
  EXPECT_EQ(sent, 1);

  const auto previous = pel::core::SetBrowserLauncher(record_browser);
  // Copied into a string because the pointer from getenv may no longer hold the old value once
  // setenv has run. A missing PATH is treated as empty.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  QTemporaryDir bin;
  // An executable script named firefox, in the only directory left on PATH, makes that browser
  // look installed on any machine. It need not do anything, since the recording launcher receives
  // the call.
  std::ofstream(bin.path().toStdString() + "/firefox") << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(bin.path().toStdString() + "/firefox", std::filesystem::perms::owner_all);
  ::setenv("PATH", bin.path().toUtf8().constData(), 1);
  g_browser_launches.clear();
  const QList<QAction*> browsers = f.PopupMenuWeb->actions();
  auto firefox = std::find_if(browsers.begin(), browsers.end(),
                              [](QAction* a) { return a->text() == QString::fromUtf8("Otevřít ve Firefoxu"); });
  ASSERT_NE(firefox, browsers.end());
  (*firefox)->trigger();
  ::setenv("PATH", path.c_str(), 1);
  // The launcher is shared by the whole process, so the previous one goes back before the checks,
  // where a failed assertion would leave the test early.
  pel::core::SetBrowserLauncher(previous);
  pel::core::SetPreferredBrowser("");
  ASSERT_EQ(g_browser_launches.size(), 1u);
  EXPECT_EQ(g_browser_launches[0].back(), f.EPortalAddress);
  EXPECT_NE(f.EPortalAddress.find("/web/portal/fasBridge?formID=LoadForm.fo"), std::string::npos);

  std::vector<std::vector<std::string>> started;
  f.StartSftp = [&](const std::vector<std::string>& arguments) {
    started.push_back(arguments);
    return true;
  };
  f.SetExportFileName("/data/export/FileSez.csv");
  f.BtSftpClent->show();
  f.BtSftpClent->click();
  f.NastaveniSftpKlienta->trigger();
  // One entry for each start, in order: the button passes the exported file, the menu item an
  // empty argument list.
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"/data/export/FileSez.csv"}, {}}));
  // A start that reports success also adds a line at the end of the window's text.
  EXPECT_EQ(shown(f).back(), "Export poslán na SFTP server");
}
