// The export menus of the health-insurer list screens: their items by
// object name, and the change list's menu as the grid form builds it,
// exporting one insurer into its folder, every insurer after deleting the
// month's earlier files, and stopping with a message when a folder cannot
// be made (nothing written anywhere else).
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/file_utils.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/healthnotices/CollectiveNotice.h"
#include "filings/healthnotices/forms/InsurerExportMenus.h"
#include "filings/healthnotices/forms/tests/change_list_fixture.h"
#include "filings/healthoverview/OverviewExportFolders.h"
#include "filings/healthoverview/PaymentOverviewExport.h"
#include "tableview/forms/GridFrameFactory.h"
#include "samples/TempDir.h"
#include "ui/dialogs/U_Infotext.h"

namespace pel::filings::healthnotices::forms {
namespace {

using namespace fixture;  // NOLINT: the fixture of these tests

// Lists the labels in menu order. A submenu shows up through its action, whose text is the
// submenu's title, and a separator gives an empty string, which is why the list expected of MenZP
// ends in "".
std::vector<std::string> Texts(const QMenu& menu) {
  std::vector<std::string> out;
  for (const QAction* a : menu.actions()) out.push_back(a->text().toStdString());
  return out;
}
// Same order as Texts(). A submenu carries its object name on the QMenu and not on the action that
// opens it, so the name is read through a->menu() when there is one.
std::vector<std::string> Names(const QMenu& menu) {
  std::vector<std::string> out;
  for (const QAction* a : menu.actions())
    out.push_back(a->menu() ? a->menu()->objectName().toStdString() : a->objectName().toStdString());
  return out;
}

TEST(InsurerExportMenuItems, TheChangeNoticeMenuOffersEachInsurerTheRowsPrintsAndPortals) {
  (void)qt_test_app();
  // Empty source and host are enough here, because the test only looks at the items and triggers
  // none of them.
  TExportMenu3 menu(nullptr, {}, {});
  EXPECT_EQ(menu.objectName().toStdString(), "TExportMenu3");
  EXPECT_EQ(menu.title().toStdString(), "Export");
  // Compared as whole lists, so a missing, extra or moved item fails the test, not only a renamed
  // one.
  EXPECT_EQ(Names(menu), (std::vector<std::string>{"MenZP", "MenMVCR", "MenVoZPCR", "MenCPZPCR", "MenOZPCR",
                                                   "MenZPSkoda", "MenRBP", "MenVseDostupne", "MenTiskPom",
                                                   "MenTiskSes", "MenTiskSes2", "MenPortal"}));
  EXPECT_EQ(Texts(menu), (std::vector<std::string>{"-> VZP ČR - 111", "-> ZPMV ČR - 211", "-> VoZP - 201",
                                                   "-> ČPZP - 205", "-> OZP - 207", "-> ZP  Škoda - 209",
                                                   "-> RBP - 213",
                                                   "Všechny dostupné pojišťovny (vymaže předchozí exporty pojišťoven)",
                                                   "-", "Seznamu (sestavy)", "Formuláře (sestavy)", "WEB Portál"}));
  // MenOZPCRPom, the fourth entry, is the separator; separators have object names too and
  // therefore appear in this list.
  EXPECT_EQ(Names(*menu.MenOZPCR), (std::vector<std::string>{"MenOZPCRVse", "MenOZPCROzn", "MenOZPCRSpec", "MenOZPCRPom"}));
  EXPECT_EQ(Texts(*menu.MenZP), (std::vector<std::string>{"Všechny", "Jen Označené", "Dle termínu výplat a výstupu", ""}));
  // The submenu of all insurers has no separator.
  EXPECT_EQ(Names(*menu.MenVseDostupne),
            (std::vector<std::string>{"MenVseDostupneVse", "MenVseDostupneOzn", "MenVseDostupneSpec"}));
  // The place is a dynamic property on the action. For a submenu it sits on menuAction(), as the
  // check of MenPortal below shows.
  for (QAction* a : {menu.MenTiskPom, menu.MenTiskSes, menu.MenTiskSes2})
    EXPECT_EQ(a->property(tableview::kMenuEntryPlace).toString().toStdString(), "print");
  // The number in data() is the tag of the print item. The numbers run against the order of the
  // names: MenTiskSes has 2 and MenTiskSes2 has 1.
  EXPECT_EQ(menu.MenTiskSes->data().toInt(), 2);
  EXPECT_EQ(menu.MenTiskSes2->data().toInt(), 1);
  EXPECT_EQ(menu.MenPortal->menuAction()->property(tableview::kMenuEntryPlace).toString().toStdString(), "main3");
  std::vector<int> codes;
  for (const QAction* a : menu.MenPortal->actions()) codes.push_back(a->data().toInt());
  // Each portal item keeps its number in data(): the seven insurers in the order of the main menu,
  // then 999 for the test portal. InsurerPortalAddress() takes the same numbers.
  EXPECT_EQ(codes, (std::vector<int>{111, 211, 201, 205, 207, 209, 213, 999}));
}

TEST(InsurerExportMenuItems, PortalItemsOpenTheirAddressesAndPrintItemsTheirTags) {
  (void)qt_test_app();
  std::vector<std::string> opened;
  std::vector<int> printed;
  // The callbacks replace the browser and the printing, and they write into the vectors above by
  // reference. The vectors are declared before the menu and so outlive it.
  TInsurerMenuHost host;
  host.open_url = [&](const std::string& address) { opened.push_back(address); };
  host.print = [&](int tag) { printed.push_back(tag); };
  TExportMenu7 menu(nullptr, {}, host);
  // One entry fewer than in TExportMenu3: this menu has MenTiskSes2 but no MenTiskSes.
  EXPECT_EQ(Names(menu), (std::vector<std::string>{"MenZP", "MenMVCR", "MenVoZPCR", "MenCPZPCR", "MenOZPCR",
                                                   "MenZPSkoda", "MenRBP", "MenVseDostupne", "MenTiskPom",
                                                   "MenTiskSes2", "MenPortal"}));
  // MenVseDostupne is a plain action in this menu, while in TExportMenu3 it is a submenu with
  // three choices. The label differs too: it speaks of overwriting earlier exports, not of
  // deleting them.
  EXPECT_EQ(menu.MenVseDostupne->text().toStdString(),
            "-> Všechny dostupné pojišťovny (přepíše předchozí exporty pojišťoven)");
  // The test portal is triggered before VZP, so the expected addresses are those of 999 and then
  // 111. The print item in between must reach `print` and leave `opened` alone.
  menu.MenPortalTest->trigger();
  menu.MenPortalVZP->trigger();
  menu.MenTiskSes2->trigger();
  EXPECT_EQ(opened, (std::vector<std::string>{InsurerPortalAddress(999), InsurerPortalAddress(111)}));
  // Without these two checks the comparison above would also hold if both lookups gave an empty
  // address.
  EXPECT_FALSE(InsurerPortalAddress(999).empty());
  EXPECT_FALSE(InsurerPortalAddress(111).empty());
  EXPECT_EQ(printed, std::vector<int>{1});
}

TEST(InsurerExportMenuItems, TheGridFormFindsBothMenusByName) {
  (void)qt_test_app();
  RegisterInsurerExportMenus();
  for (const char* name : {"TExportMenu3", "TExportMenu7"}) {
    // Find() gives a pointer to the builder registered under the name. The null check has to come
    // first, because the pointer is dereferenced on the next step.
    const tableview::TFrameBuilder* build = tableview::TGridFrameFactory::Instance().Find(name);
    ASSERT_NE(build, nullptr) << name;
    // The unique_ptr destroys each menu at the end of its round, since no parent widget here would
    // do it.
    std::unique_ptr<QWidget> menu((*build)(tableview::TFrameRequest{}));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName().toStdString(), name);
  }
  // The factory is one instance for the whole test program, so the names registered here are taken
  // out again for the tests that follow.
  tableview::TGridFrameFactory::Instance().Unregister("TExportMenu3");
  tableview::TGridFrameFactory::Instance().Unregister("TExportMenu7");
}

// The change list's own menu, as the grid form of form 39 builds it.
class ChangeNoticeExportMenu : public HealthChangeList {
 protected:
  // The base SetUp() comes first and the base TearDown() last, so that this fixture's
  // registrations and parameters live inside the environment of the base.
  void SetUp() override {
    HealthChangeList::SetUp();
    RegisterInsurerExportMenus();
    params::TParam& p = params::CompanyParams();
    // The value of P002 comes back as the stem of the export files, for example 12345678.01. The
    // tests below spell that name out, so changing the value here means changing them as well.
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"P002", "12345678"}, {"P003", "1"}, {"P001", "Firma"}, {"p053", "Dlouhá"},
             {"P073", "12"}, {"P013", "60200"}, {"P012", "Brno"}})
      ASSERT_TRUE(p.SetItemByKey(key, value)) << key;
    // The export folder has to end in a separator, as the month folder is appended to it directly.
    // 05_2026 belongs to the notices, which the tests date in May 2026.
    export_dir = base::StartParams().GetCompanyExportDir();
    month = export_dir + "05_2026/";
    auto& openers = base::CurrentAppContext().LayerOpeners<THealthNoticeFormOpeners>();
    // Stands in for the save dialog: it records the proposed path and the extension, joined by a
    // blank, and answers with file_answer. An empty optional means that the user cancelled.
    openers.ask_export_file = [this](const std::string& proposed, const std::string& extension) {
      proposed_files.push_back(proposed + " " + extension);
      return file_answer;
    };
    // Nothing is printed; the test only learns from which exporter a cover sheet was wanted.
    openers.print_cover_sheet = [this](TVzpDat& exporter) { cover_sheets.push_back(exporter.FileName()); };
  }
  void TearDown() override {
    tableview::TGridFrameFactory::Instance().Unregister("TExportMenu3");
    tableview::TGridFrameFactory::Instance().Unregister("TExportMenu7");
    HealthChangeList::TearDown();
  }
  // Runs `during` with the export menu the screen's grid form built.
  void WithMenu(const std::function<void(TExportMenu3&, THzPnKovraRoluj&)>& during) {
    // Everything that touches the menu or the grid must happen inside this callback. ASSERT_NE in
    // it leaves only the lambda and not the test, so the tests check `shown` and their own results
    // after WithMenu().
    Open([&](THzPnKovraRoluj& s) {
      auto* menu = s.Form->findChild<TExportMenu3*>(QStringLiteral("TExportMenu3"));
      ASSERT_NE(menu, nullptr);
      during(*menu, s);
      // The protocol exists only once an export has got far enough to open one. Its lines are
      // copied before the window closes, so a test can still read them when the screen is gone.
      if (menu->Protocol()) {
        protocol.clear();
        for (const core::TDisplayLine& l : menu->Protocol()->ShownLines()) protocol.push_back(l.text);
        menu->Protocol()->close();
      }
    });
  }
  // Paths are relative to the export folder and sorted, because a directory iterator promises no
  // order. A missing export folder counts as no files.
  [[nodiscard]] std::vector<std::string> Files() const {
    std::vector<std::string> out;
    if (!fs::exists(export_dir)) return out;
    // Folders are left out, so an export that made only an empty folder looks the same here as one
    // that made nothing.
    for (const auto& e : fs::recursive_directory_iterator(export_dir))
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), export_dir).string());
    std::sort(out.begin(), out.end());
    return out;
  }

  std::string export_dir, month;
  // Empty at the start, so a test that sets no answer gets a cancelled dialog.
  std::optional<std::string> file_answer;
  std::vector<std::string> proposed_files, cover_sheets, protocol;
};

TEST_F(ChangeNoticeExportMenu, OneInsurerIsWrittenIntoItsFolderAndOffersTheCoverSheet) {
  // Each row gives employee, insurer, code and date. Two of the three belong to 111; the row of
  // 211 is there to show that the export of one insurer leaves the others out.
  Write({{101, 111, 'P', {10, 5, 2026}}, {102, 211, 'P', {10, 5, 2026}}, {103, 111, 'O', {12, 5, 2026}}});
  file_answer = month + "111_VZPCR/12345678.01";
  // The answer is queued before the menu runs, as the question comes up while trigger() is still
  // executing.
  company.host().queue_answer(platform::Answer::Yes);
  WithMenu([&](TExportMenu3& menu, THzPnKovraRoluj&) { menu.findChild<QAction*>("MenZPVse")->trigger(); });
  ASSERT_TRUE(shown);
  // The dialog is asked once although two files are written; the XML file takes its place beside
  // the chosen one.
  EXPECT_EQ(proposed_files, std::vector<std::string>{month + "111_VZPCR/12345678.01 01"});
  EXPECT_EQ(Files(), (std::vector<std::string>{"05_2026/111_VZPCR/12345678.01", "05_2026/111_VZPCR/12345678.XML"}))
      << ::testing::PrintToString(protocol);
  // Two notices of 111, each a 138-character line and CR LF.
  EXPECT_EQ(core::ReadFileToString(month + "111_VZPCR/12345678.01").size(), 280U);
  // One sheet only, taken from the XML exporter, whose FileName() is the bare name without the
  // folder.
  EXPECT_EQ(cover_sheets, std::vector<std::string>{"12345678.XML"});
  EXPECT_FALSE(protocol.empty());
}

TEST_F(ChangeNoticeExportMenu, ACancelledSaveDialogExportsNothing) {
  Write({{101, 111, 'P', {10, 5, 2026}}});
  // States the cancelled answer outright, although the fixture starts with it.
  file_answer.reset();
  bool no_protocol = false;
  WithMenu([&](TExportMenu3& menu, THzPnKovraRoluj&) {
    menu.findChild<QAction*>("MenZPVse")->trigger();
    // Protocol() is read inside the callback, while the menu still exists; only the flag is
    // carried out.
    no_protocol = menu.Protocol() == nullptr;
  });
  ASSERT_TRUE(shown);
  // Shows that the menu item did reach the dialog, so the missing files below come from the
  // cancelling and not from an item that did nothing.
  EXPECT_EQ(proposed_files.size(), 1U);
  EXPECT_TRUE(no_protocol);
  EXPECT_TRUE(Files().empty());
}

TEST_F(ChangeNoticeExportMenu, AllInsurersReplaceTheMonthsEarlierExports) {
  // The rows are out of numeric order on purpose of the protocol check below. 217 has no menu item
  // of its own, and the expected list holds no file for it.
  Write({{101, 211, 'P', {10, 5, 2026}}, {102, 111, 'P', {10, 5, 2026}}, {103, 217, 'P', {10, 5, 2026}}});
  // No row belongs to 205, so nothing in this export could overwrite the file. It can vanish from
  // the list below only by being deleted.
  fs::create_directories(month + "205_CPZP");
  std::ofstream(month + "205_CPZP/12345678.01") << "old";
  WithMenu([&](TExportMenu3& menu, THzPnKovraRoluj&) { menu.findChild<QAction*>("MenVseDostupneVse")->trigger(); });
  ASSERT_TRUE(shown) << ::testing::PrintToString(company.Messages());
  EXPECT_TRUE(proposed_files.empty()) << "no dialog for all insurers";
  EXPECT_EQ(Files(), (std::vector<std::string>{"05_2026/111_VZPCR/12345678.01", "05_2026/111_VZPCR/12345678.XML",
                                               "05_2026/211_ZPMVCR/12345678.01", "05_2026/211_ZPMVCR/12345678.XML"}));
  // The protocol names the insurers in the order of the rows, 211, 111, 217, and not sorted.
  EXPECT_NE(std::find(protocol.begin(), protocol.end(), "Exportované pojišťovny :211,111,217"), protocol.end());
  EXPECT_TRUE(cover_sheets.empty()) << "the cover sheet goes with the VZP export alone";
}

// A folder that cannot be made stops the export with a message naming it;
// nothing is written in another place.
TEST_F(ChangeNoticeExportMenu, AFolderThatCannotBeMadeStopsWithItsName) {
  Write({{101, 111, 'P', {10, 5, 2026}}});
  fs::create_directories(export_dir);
  // A regular file under the folder's name makes creating the folder fail whatever rights the test
  // runs with.
  std::ofstream(export_dir + "05_2026") << "a file where the month folder belongs";
  // Both ways into the export are tried: one insurer, which would ask for a file name, and all
  // insurers, which would not.
  for (const char* item : {"MenZPVse", "MenVseDostupneVse"}) {
    SCOPED_TRACE(item);
    // Messages and proposals of the first round are dropped, so that the count of one warning
    // holds for each item by itself.
    company.host().clear();
    proposed_files.clear();
    WithMenu([&](TExportMenu3& menu, THzPnKovraRoluj&) { menu.findChild<QAction*>(item)->trigger(); });
    ASSERT_TRUE(shown);
    // The stop comes before the save dialog, so the user is not asked for a name that could not be
    // used.
    EXPECT_TRUE(proposed_files.empty());
    const std::vector<std::string> warnings = Said('W');
    ASSERT_EQ(warnings.size(), 1U) << ::testing::PrintToString(company.Messages());
    EXPECT_NE(warnings[0].find(month), std::string::npos) << warnings[0];
    // The one entry is the blocking file itself, still there: the export neither removed it nor
    // wrote beside it.
    EXPECT_EQ(Files(), std::vector<std::string>{"05_2026"});
  }
}

TEST_F(ChangeNoticeExportMenu, FailedRowsAreMarkedInTheGrid) {
  // The second employee's notice has no identifier, which the text export refuses.
  Write({{101, 111, 'P', {10, 5, 2026}}, {102, 111, 'P', {10, 5, 2026}, ""}});
  // The answer lets the export run to its end; one refused row does not keep the protocol from
  // opening.
  file_answer = month + "111_VZPCR/12345678.01";
  std::vector<std::string> errors;
  std::vector<bool> marked;
  bool button = false;
  WithMenu([&](TExportMenu3& menu, THzPnKovraRoluj& s) {
    menu.findChild<QAction*>("MenZPVse")->trigger();
    errors = menu.ErrorRows();
    // isHidden() asks only about the button's own state; isVisible() would also depend on whether
    // its parent windows are shown.
    button = !menu.Protocol()->findChild<QPushButton*>("BtOznac")->isHidden();
    menu.MarkErrorRows();
    // Grid rows count from 1 while the vector counts from 0, so row 2 ends up as marked[1].
    for (int r = 1; r <= s.GetDataRowCount(); ++r) marked.push_back(s.IsRowMarked(r));
    // The row number is looked for in the second cell and compared without surrounding blanks: " 2
    // " matches the error row "2", while "1" is not among the errors.
    EXPECT_TRUE(menu.IsErrorRow({"", " 2 "}));
    EXPECT_FALSE(menu.IsErrorRow({"", "1"}));
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(errors, std::vector<std::string>{"2"});
  EXPECT_TRUE(button);
  EXPECT_EQ(marked, (std::vector<bool>{false, true}));
}

// The overview menu over an exporter the overview screen makes.
TEST(OverviewExportMenu, AFolderThatCannotBeMadeStopsAndNothingIsWrittenElsewhere) {
  (void)qt_test_app();
  editors::master::testing::EditorCompany company;
  samples::TempDir dir;
  const std::string export_dir = dir.make_dir("EXPORT");
  dir.write_file("EXPORT/05_2026", "a file where the month folder belongs");
  int made = 0, asked = 0;
  TOverviewSource source;
  source.place = [&] { return healthoverview::TOverviewExportPlace{export_dir, "1234567", "1", 2026, 5}; };
  // The exporter gets a pointer to the protocol it is handed, so the protocol must live at least
  // as long as the exporter.
  source.make_exporter = [&](int, core::TExtInfotext& protocol) {
    ++made;
    return std::make_unique<healthoverview::TPlehledDat>(
        std::vector<healthoverview::TPaymentOverviewRow>{{"111", "2", "40 000", "5 400", "20.06.2026", ""}},
        &protocol, healthoverview::TOverviewPayer{"1234567", "1", "Firma", "Dlouhá", "12", "60200", "Brno", ""},
        healthoverview::TOverviewPeriod{"2026", "05"});
  };
  TInsurerMenuHost host;
  // Counts the calls and would cancel. The expected count of 0 shows that the export stops before
  // it asks.
  host.ask_file = [&](const std::string&, const std::string&) -> std::optional<std::string> {
    ++asked;
    return std::nullopt;
  };
  auto menu = std::make_unique<TExportMenu7>(nullptr, source, host);
  menu->MenZP->trigger();
  menu->MenVseDostupne->trigger();
  EXPECT_EQ(asked, 0);
  std::vector<std::string> warnings;
  for (const auto& e : company.host().entries())
    if (e.message.kind == 'W') warnings.push_back(e.message.text);
  // One warning for each of the two triggers; both must name the month folder.
  ASSERT_EQ(warnings.size(), 2U) << ::testing::PrintToString(company.Messages());
  for (const std::string& w : warnings) EXPECT_NE(w.find(export_dir + "05_2026"), std::string::npos) << w;
  std::vector<std::string> files;
  // Unlike Files() above, this list also takes in folders, so even an empty folder made on the way
  // would be noticed.
  for (const auto& e : fs::recursive_directory_iterator(export_dir)) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"05_2026"});
  (void)made;
}

TEST(OverviewExportMenu, OneInsurerGoesIntoItsFolderUnderTheChosenName) {
  (void)qt_test_app();
  editors::master::testing::EditorCompany company;
  samples::TempDir dir;
  const std::string export_dir = dir.make_dir("EXPORT") + "/";
  TOverviewSource source;
  source.place = [&] { return healthoverview::TOverviewExportPlace{export_dir, "1234567", "1", 2026, 5}; };
  source.make_exporter = [&](int, core::TExtInfotext& protocol) {
    return std::make_unique<healthoverview::TPlehledDat>(
        std::vector<healthoverview::TPaymentOverviewRow>{{"211", "2", "40 000", "5 400", "20.06.2026", ""}},
        &protocol, healthoverview::TOverviewPayer{"1234567", "1", "Firma", "Dlouhá", "12", "60200", "Brno", ""},
        healthoverview::TOverviewPeriod{"2026", "05"});
  };
  std::vector<std::string> proposed;
  TInsurerMenuHost host;
  // Returning the proposed path unchanged plays a user who accepts the suggestion.
  host.ask_file = [&](const std::string& path, const std::string& extension) -> std::optional<std::string> {
    proposed.push_back(path + " " + extension);
    return path;
  };
  auto menu = std::make_unique<TExportMenu7>(nullptr, source, host);
  menu->MenMVCR->trigger();
  const std::string folder = healthoverview::OverviewInsurerFolder(export_dir, 2026, 5, 211);
  // The name is traced from the place given above: 1234567 filled up to eight digits gives
  // 01234567, then 26 for the year and 05 for the month, together 012345672605.
  EXPECT_EQ(proposed, std::vector<std::string>{folder + "012345672605.Txt Txt"});
  EXPECT_TRUE(fs::exists(folder + "012345672605.Txt"));
  ASSERT_NE(menu->Protocol(), nullptr);
  EXPECT_FALSE(menu->Protocol()->ShownLines().empty());
  // Closed while the menu that gave the protocol still exists.
  menu->Protocol()->close();
}

}  // namespace
}  // namespace pel::filings::healthnotices::forms
