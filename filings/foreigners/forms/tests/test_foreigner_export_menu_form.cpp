// The Export menu window of the foreigner notices: its items found by name,
// the rows each item asks the list screen for, the portal entry the grid
// form moves into its menu bar, the protocol window's send and portal
// buttons after an export, and the builder the grid form finds.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
#include "testsupport/fixtures/TempDir.h"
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
  testsupport::TempDir dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  core::BrowserLauncher previous_ = nullptr;
};

TEST(ForeignerExportMenuForm, ItemsAskTheListScreenForTheirRowsAndWriteTheFile) {
  qt_test_app();
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  testsupport::TempDir dir;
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

// After an export of one card the protocol window offers the ministry's
// page beside the hand-over to the e-submission client: the portal button
// opens in the browser the page the menu's "-> Portál ÚP" opens, and the
// send button hands over the file written.
TEST(ForeignerExportMenuForm, ProtocolWindowOpensTheMinistryPageBesideTheSendButton) {
  qt_test_app();
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  core::ScopedProtocolViewer viewer(std::make_unique<ui::QtProtocolViewer>());
  RecordedBrowser browser;
  testsupport::TempDir dir;
  std::vector<std::string> sent;
  TForeignerExportBindings b;
  b.export_data = [](int) {
    return std::make_unique<testing::TFakeNoticeSelection>(
        std::vector<std::optional<TForeignerFacts>>{testing::CompleteFacts()});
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
  TExportMenu16 menu(nullptr, std::move(b));

  bool shown = false, panel = false, qvx = true;
  std::string portal_caption, send_caption;
  std::vector<std::string> opened_by_button;
  // The window is modal: it is answered from its own event loop.
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr) return;
    answer.stop();
    shown = window->objectName() == QStringLiteral("ExtInfotextForm");
    auto* portal = window->findChild<QPushButton*>(QStringLiteral("BitBtnportal"));
    auto* send = window->findChild<QPushButton*>(QStringLiteral("BtExtra"));
    auto* qvx_button = window->findChild<QPushButton*>(QStringLiteral("BtnQVX"));
    if (portal != nullptr && send != nullptr && qvx_button != nullptr) {
      panel = portal->isVisible() && send->isVisible();
      qvx = qvx_button->isVisible();
      portal_caption = portal->text().toStdString();
      send_caption = send->text().toStdString();
      QTest::mouseClick(portal, Qt::LeftButton);
      opened_by_button = browser.Opened();
      QTest::mouseClick(send, Qt::LeftButton);
    }
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("BtZavrit")), Qt::LeftButton);
  });
  answer.start();
  menu.findChild<QAction*>("MenXMLVse")->trigger();

  ASSERT_TRUE(shown);
  EXPECT_TRUE(panel);
  EXPECT_FALSE(qvx) << "one send button, the e-submission client's";
  EXPECT_EQ(portal_caption, "Odeslat pres MPSV");
  EXPECT_EQ(send_caption, kSendCaption);
  EXPECT_EQ(opened_by_button, std::vector<std::string>{kMinistryPortalAddress});
  EXPECT_EQ(sent, std::vector<std::string>{dir.path() + "UP_CizinecIK.xml"});

  menu.findChild<QAction*>("MenPortal")->trigger();
  EXPECT_EQ(browser.Opened(), (std::vector<std::string>{kMinistryPortalAddress, kMinistryPortalAddress}));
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
