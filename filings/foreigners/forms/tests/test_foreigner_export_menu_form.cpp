// The Export menu window of the foreigner notices: its items found by name,
// the rows each item asks the list screen for, the portal entry the grid
// form moves into its menu bar, and the builder the grid form finds.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "filings/foreigners/forms/ForeignerExportMenuForm.h"
#include "filings/foreigners/tests/foreigner_selection_fake.h"
#include "filings/foreigners/tests/foreigner_xml_support.h"
#include "tableview/forms/GridFrameFactory.h"
#include "testsupport/fixtures/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::foreigners {
namespace {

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
