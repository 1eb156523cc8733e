// The Export menu window of the foreigner notices: its items found by name,
// the rows each item asks the list screen for, the portal entry the grid
// form moves into its menu bar, the menu's one protocol window with its
// send and portal buttons after an export, and the builder the grid form
// finds.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app/map_links.h"
#include "filings/foreigners/forms/ForeignerExportMenuForm.h"
#include "filings/foreigners/tests/foreigner_selection_fake.h"
#include "filings/foreigners/tests/foreigner_xml_support.h"
#include "tableview/forms/GridFrameFactory.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/dialogs/U_ExtInfotext.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::foreigners {
namespace {

std::vector<std::vector<std::string>> g_launches;
int RecordLaunch(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> call{program};
  call.insert(call.end(), args.begin(), args.end());
  g_launches.push_back(std::move(call));
  return 42;
}

// The browser as the suite starts it, recorded: a PATH holding only the
// desktop's opener and no desktop browser setting, so that the machine's
// own browsers play no part.
class RecordedBrowser {
 public:
  RecordedBrowser() {
    const std::string opener = dir_.write_file("bin/xdg-open", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    for (const char* name : {"PATH", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      ::setenv(name, (dir_.path() + (name == std::string("PATH") ? "bin" : "none")).c_str(), 1);
    }
    previous_ = core::SetBrowserLauncher(RecordLaunch);
    core::SetPreferredBrowser("");
    g_launches.clear();
  }
  ~RecordedBrowser() {
    core::SetBrowserLauncher(previous_);
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  RecordedBrowser(const RecordedBrowser&) = delete;
  RecordedBrowser& operator=(const RecordedBrowser&) = delete;

  // The addresses opened so far.
  [[nodiscard]] std::vector<std::string> Opened() const {
    std::vector<std::string> addresses;
    for (const auto& call : g_launches) addresses.push_back(call.back());
    return addresses;
  }

 private:
  samples::TempDir dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  core::BrowserLauncher previous_ = nullptr;
};

TEST(ForeignerExportMenuForm, ItemsAskTheListScreenForTheirRowsAndWriteTheFile) {
  qt_test_app();
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  samples::TempDir dir;
  std::vector<int> codes;
  SetForeignerNoticeExportSource(
      {.export_data =
           [&codes](int code) {
             codes.push_back(code);
             return std::make_unique<testing::TFakeNoticeSelection>(
                 std::vector<std::optional<TForeignerFacts>>{testing::CompleteFacts()});
           },
       .export_option = [] { return 3; }});
  TForeignerExportBindings b;
  b.ask_output_file = [&dir](std::string&, std::string& folder, const std::string&) {
    folder = dir.path();
    return true;
  };
  b.show_protocol = [](const core::TExtInfotext&, const core::TProtocolWindowSettings&) {};
  TExportMenu16 menu(nullptr, std::move(b));
  ClearForeignerNoticeExportSource();

  EXPECT_EQ(menu.title().toStdString(), "Export");
  auto* xml = menu.findChild<QMenu*>("MenXML");
  ASSERT_NE(xml, nullptr);
  EXPECT_EQ(xml->title().toStdString(), "--> XML");
  std::vector<std::string> captions;
  for (QAction* a : xml->actions()) captions.push_back(a->text().toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"Všechny", "Jen Označené", "Jen Aktuální řádek", "Jen Zatržené"}));
  for (const char* name : {"MenXMLVse", "MenXMLOzn", "MenXMLOznAkt", "MenXMLZatrzene"}) {
    QAction* a = menu.findChild<QAction*>(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  EXPECT_EQ(codes, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(menu.Engine().RememberedPath(), dir.path() + "UP_CizinecSN.xml");
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "UP_CizinecSN.xml"));

  QAction* portal = menu.findChild<QAction*>("MenPortal");
  ASSERT_NE(portal, nullptr);
  EXPECT_EQ(portal->text().toStdString(), "-> Portál ÚP");
  EXPECT_EQ(portal->property(tableview::kMenuEntryPlace).toString().toStdString(), "main3");
}

// The protocol windows open at the moment, shown or not.
std::vector<ui::TExtInfotextForm*> ProtocolWindows() {
  std::vector<ui::TExtInfotextForm*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<ui::TExtInfotextForm*>(w)) found.push_back(form);
  return found;
}

// A protocol window shown modally would hold the export until closed: it is
// closed and counted, so that the test fails instead of waiting.
class ModalWindowGuard {
 public:
  ModalWindowGuard() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* window = QApplication::activeModalWidget()) {
        ++modal_;
        window->close();
      }
    });
    timer_.start();
  }
  [[nodiscard]] int ModalWindows() const { return modal_; }

 private:
  QTimer timer_;
  int modal_ = 0;
};

TForeignerExportBindings CardBindings(const samples::TempDir& dir, std::vector<std::string>& sent,
                                      const std::vector<TForeignerFacts>* notices = nullptr) {
  TForeignerExportBindings b;
  b.export_data = [notices](int) {
    std::vector<std::optional<TForeignerFacts>> chosen;
    if (notices == nullptr) chosen.emplace_back(testing::CompleteFacts());
    else chosen.assign(notices->begin(), notices->end());
    return std::make_unique<testing::TFakeNoticeSelection>(std::move(chosen));
  };
  b.export_option = [] { return 1; };
  b.ask_output_file = [&dir](std::string&, std::string& folder, const std::string&) {
    folder = dir.path();
    return true;
  };
  b.send_file = [&sent](const std::string& path) {
    sent.push_back(path);
    return true;
  };
  return b;
}

// After an export of one card the protocol window offers the ministry's
// page beside the hand-over to the e-submission client: the portal button
// opens in the browser the page the menu's "-> Portál ÚP" opens, and the
// send button hands over the file written.
TEST(ForeignerExportMenuForm, ProtocolWindowOpensTheMinistryPageBesideTheSendButton) {
  qt_test_app();
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  // The program's protocol viewer, which shows its windows modally.
  core::ScopedProtocolViewer viewer(std::make_unique<ui::QtProtocolViewer>());
  RecordedBrowser browser;
  ModalWindowGuard modal;
  samples::TempDir dir;
  std::vector<std::string> sent;
  TExportMenu16 menu(nullptr, CardBindings(dir, sent));

  menu.findChild<QAction*>("MenXMLVse")->trigger();

  const std::vector<ui::TExtInfotextForm*> windows = ProtocolWindows();
  ASSERT_EQ(windows.size(), 1u);
  ui::TExtInfotextForm* window = windows.front();
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->objectName().toStdString(), "ExtInfotextForm");
  auto* portal = window->findChild<QPushButton*>(QStringLiteral("BitBtnportal"));
  auto* send = window->findChild<QPushButton*>(QStringLiteral("BtExtra"));
  auto* qvx = window->findChild<QPushButton*>(QStringLiteral("BtnQVX"));
  ASSERT_TRUE(portal != nullptr && send != nullptr && qvx != nullptr);
  EXPECT_TRUE(portal->isVisible());
  EXPECT_TRUE(send->isVisible());
  EXPECT_FALSE(qvx->isVisible()) << "one send button, the e-submission client's";
  EXPECT_EQ(portal->text().toStdString(), "Odeslat pres MPSV");
  EXPECT_EQ(send->text().toStdString(), kSendCaption);
  QTest::mouseClick(portal, Qt::LeftButton);
  EXPECT_EQ(browser.Opened(), std::vector<std::string>{kMinistryPortalAddress});
  QTest::mouseClick(send, Qt::LeftButton);
  EXPECT_EQ(sent, std::vector<std::string>{dir.path() + "UP_CizinecIK.xml"});

  menu.findChild<QAction*>("MenPortal")->trigger();
  EXPECT_EQ(browser.Opened(), (std::vector<std::string>{kMinistryPortalAddress, kMinistryPortalAddress}));
  EXPECT_EQ(modal.ModalWindows(), 0);
}

// The menu keeps one protocol window beside the list screen: each export
// shows it again with that export's protocol and buttons and brings it to
// the front, and the user goes on working in the screen meanwhile.
TEST(ForeignerExportMenuForm, EveryExportBringsTheMenusOneProtocolWindowToTheFront) {
  qt_test_app();
  auto* dialogs = new platform::RecordingDialogHost();
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::RecordingDialogHost>(dialogs)};
  core::ScopedProtocolViewer viewer(std::make_unique<ui::QtProtocolViewer>());
  ModalWindowGuard modal;
  samples::TempDir dir;
  std::vector<std::string> sent;
  TForeignerFacts without_personal_record = testing::CompleteFacts();
  without_personal_record.has_personal_record = false;
  std::vector<TForeignerFacts> notices{testing::CompleteFacts()};
  QWidget screen;  // the list screen the menu belongs to
  auto* filter = new QLineEdit(&screen);
  filter->setObjectName(QStringLiteral("EdFilter"));
  auto* menu = new TExportMenu16(&screen, CardBindings(dir, sent, &notices));
  screen.show();
  const auto back_to_the_screen = [&] {
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  };
  back_to_the_screen();

  menu->findChild<QAction*>("MenXMLVse")->trigger();
  ASSERT_EQ(ProtocolWindows().size(), 1u);
  ui::TExtInfotextForm* window = ProtocolWindows().front();
  EXPECT_EQ(window->parent(), menu) << "the menu owns its window";
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  auto* send = window->findChild<QPushButton*>(QStringLiteral("BtExtra"));
  auto* filter_button = window->findChild<QPushButton*>(QStringLiteral("BtOznac"));
  EXPECT_TRUE(send->isVisible() && window->BitBtnportal->isVisible());
  EXPECT_FALSE(filter_button->isVisible()) << "no error lines to filter";

  // The window stays open while the user types in the screen.
  back_to_the_screen();
  filter->setFocus();
  QTest::keyClicks(QApplication::focusWidget(), "Novak");
  EXPECT_EQ(filter->text().toStdString(), "Novak");
  EXPECT_TRUE(window->isVisible());

  // No notices chosen: the box says so, and the window keeps the last
  // protocol without its send buttons, the file being no longer at hand.
  notices.clear();
  menu->findChild<QAction*>("MenXMLOzn")->trigger();
  EXPECT_TRUE(dialogs->saw(" Neexistují data pro výstup...export ukončen"));
  EXPECT_EQ(ProtocolWindows(), std::vector<ui::TExtInfotextForm*>{window});
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->ShownLines().empty());
  EXPECT_FALSE(send->isVisible());
  EXPECT_FALSE(window->PnSendFile->isVisible());

  // A notice without its personal record writes no file: the same window
  // comes to the front with the error and its filter, and nothing to send.
  notices = {without_personal_record};
  menu->findChild<QAction*>("MenXMLVse")->trigger();
  EXPECT_EQ(ProtocolWindows(), std::vector<ui::TExtInfotextForm*>{window});
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  const auto lines_with = [window](const std::string& text) {
    const std::vector<core::TDisplayLine>& lines = window->ShownLines();
    return std::count_if(lines.begin(), lines.end(),
                         [&text](const core::TDisplayLine& l) { return l.text.find(text) != std::string::npos; });
  };
  EXPECT_EQ(lines_with("se nenačetli personální data"), 1);
  EXPECT_EQ(lines_with("Exportován do souboru"), 1) << "only the last export's lines";
  EXPECT_FALSE(send->isVisible());
  EXPECT_FALSE(window->PnSendFile->isVisible());
  EXPECT_TRUE(filter_button->isVisible());

  // Closed by the user, the window comes back at the next export.
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("BtZavrit")), Qt::LeftButton);
  ASSERT_FALSE(window->isVisible());
  notices = {testing::CompleteFacts()};
  back_to_the_screen();
  menu->findChild<QAction*>("MenXMLVse")->trigger();
  EXPECT_EQ(ProtocolWindows(), std::vector<ui::TExtInfotextForm*>{window});
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_TRUE(send->isVisible());
  QTest::mouseClick(send, Qt::LeftButton);
  EXPECT_EQ(sent, std::vector<std::string>{dir.path() + "UP_CizinecIK.xml"});
  EXPECT_EQ(modal.ModalWindows(), 0);
}

TEST(ForeignerExportMenuForm, GridFormFindsTheMenuByItsName) {
  qt_test_app();
  RegisterForeignerExportMenu();
  const tableview::TFrameBuilder* builder = tableview::TGridFrameFactory::Instance().Find("TExportMenu16");
  ASSERT_NE(builder, nullptr);
  std::unique_ptr<QWidget> built((*builder)(tableview::TFrameRequest{}));
  ASSERT_NE(dynamic_cast<TExportMenu16*>(built.get()), nullptr);
  EXPECT_EQ(built->objectName().toStdString(), "TExportMenu16");
  tableview::TGridFrameFactory::Instance().Unregister("TExportMenu16");
}

}  // namespace
}  // namespace pel::filings::foreigners
