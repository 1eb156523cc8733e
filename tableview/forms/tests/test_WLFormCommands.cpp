/*
 * Tests the grid form's commands from outside: CSV imports and their menus, printing, marking,
 * quick find, handing a row over, moving rows and opening links. ImportForm builds a grid with
 * chosen column identifiers, which the imports use to find the columns to match and to fill. An
 * import goes from file bytes through decoding to the cells, and its outcome is reported in a
 * protocol that a recording viewer captures. Most commands end in a callback of the form, which
 * the tests replace to record codes and order. Some settings, such as the preferred browser and
 * the registered menus, are global and are put back by the tests that change them.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QPainter>
#include <QPdfWriter>
#include <QFrame>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "core/app/map_links.h"
#include "core/codepages/code_pages.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_NUM.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/GridImportMenus.h"
#include "ui/dialogs/FindDialog.h"
#include "ui/viewers/FileInfo.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

using pel::tableview::THrprik;
using ui::TSloupecRol;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A form whose columns carry the given identifiers, all editable.
struct ImportForm {
  // Column c carries idents[c - 1], as column 0 is kept for row numbers; each row of data may be
  // shorter than the list of columns.
  ImportForm(const std::vector<std::string>& idents, const Rows& rows) {
    App();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    form = std::make_unique<THrprik>();
    auto& g = *form->Stringgrid;
    const int cols = static_cast<int>(idents.size());
    g.SetColObjectCount(cols + 1);
    for (int c = 1; c <= cols; ++c) {
      const std::string& id = idents[static_cast<std::size_t>(c - 1)];
      defs.push_back(TSloupecRol::Create(id, id, "", 60, 0, "F", 1, 20, true, 0, 228, nullptr, id, "", nullptr, false,
                                         false));
      // The grid keeps only the pointer, so the definition has to live on in defs.
      g.GetColumnParams(c)->Definition = defs.back().get();
      g.SetColumnName(c, id);
      g.SetCells(c, 0, id);
    }
    g.SetRowObjectCount(static_cast<int>(rows.size()) + 1);
    for (int c = 1; c <= cols; ++c)
      for (int r = 0; r <= static_cast<int>(rows.size()); ++r) g.ReloadCellParams(c, r);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        g.SetCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    form->Ciselnik();
  }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  std::vector<std::unique_ptr<TSloupecRol>> defs;
  // Last member, so destroyed first, while its column definitions and the dialog host still exist.
  std::unique_ptr<THrprik> form;
};

}  // namespace

TEST(WLFormImport, ImportWritesCellsMarksChangesAndNeverSaves) {
  ImportForm f({"Y1a", "Y20"}, {{"101", ""}, {"102", "7"}});
  // Starts empty; the import creates the protocol and a later call finds it again through the same
  // variable.
  std::unique_ptr<pel::core::TExtInfotext> protocol;
  // The first line names the key and the column to fill. 101 gets a new value, 102 already holds
  // 7, and 555 matches no row, yet the import succeeds as a whole.
  ASSERT_TRUE(f.form->NactiDataZeStrings({"OSCIS;Y20", "101;abc", "102;7", "555;1"}, protocol));
  ASSERT_TRUE(protocol);
  EXPECT_EQ(f.form->Stringgrid->GetCells(2, 1), "abc");
  EXPECT_EQ(f.form->Stringgrid->GetCells(2, 2), "7");
  // The import only flags the change and enables the save command; storing the data is left to the
  // user.
  EXPECT_TRUE(f.form->Edit.DataChanged());
  EXPECT_TRUE(f.form->MUlozitZmeny->isEnabled());
  EXPECT_EQ(protocol->Lines().front().Text, "Pro OSCIS 101 přidána hodnota abc");
  EXPECT_EQ(protocol->Lines().back().Text, "Import ukončen");
  // A second import writes into the same protocol.
  const int before = protocol->Count();
  // A header with no data lines makes the import fail, yet two lines are added to the protocol it
  // was given.
  EXPECT_FALSE(f.form->NactiDataZeStrings({"OSCIS;Y20"}, protocol));
  EXPECT_EQ(protocol->Count(), before + 2);
}

TEST(WLFormImport, ImportMenusReadTheChosenFileAndShowTheProtocol) {
  pel::tableview::RegisterGridImportMenus();
  const std::string path = (std::filesystem::temp_directory_path() / "grid_import_menu_Dat.csv").string();
  struct Case {
    const char* menu;
    const char* key;
    const char* started;
  } cases[] = {{"TImporttMenu4", "OSCIS", "Zahájeno načtítání údajů do sloupce"},
               {"TImportMenu14", "PjKod", "Zahájeno načtítání údajů dle kódu příjemce"}};
  // The two menus differ in the key column they match by and in the first line of their protocol;
  // the rest of the run is the same.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    ImportForm f({c.key, "Y20"}, {{"101", ""}, {"102", "7"}});
    auto* viewer = new pel::core::RecordingProtocolViewer;
    // Takes ownership of the viewer and puts it in place of the real one for this pass of the
    // loop.
    pel::core::ScopedProtocolViewer shown{std::unique_ptr<pel::core::IProtocolViewer>(viewer)};
    // Menus are looked up by class name, which works only after RegisterGridImportMenus has run.
    const auto* builder = pel::tableview::TGridFrameFactory::Instance().Find(c.menu);
    ASSERT_NE(builder, nullptr);
    pel::tableview::TFrameRequest request;
    request.form = f.form.get();
    // The builder returns a more general type; the cast also checks that the name really led to an
    // import menu.
    auto* menu = dynamic_cast<pel::tableview::TGridImportMenu*>((*builder)(request));
    ASSERT_NE(menu, nullptr);
    // Windows-1250 with CR LF, as spreadsheets save it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.key << ";Y20\r\n101;\x8Eluv\r\n";
    std::string offered;
    // Replaces the file dialog: it notes the suggested file name and returns the prepared path.
    menu->FChooseFile = [&](const std::string&, const std::string& name) {
      offered = name;
      return path;
    };
    menu->findChild<QAction*>("ImportAction")->trigger();
    EXPECT_EQ(offered, "Dat.csv");
    EXPECT_EQ(f.form->Stringgrid->GetCells(2, 1), "Žluv");
    EXPECT_TRUE(f.form->Edit.DataChanged());
    ASSERT_EQ(viewer->shown.size(), 1u);
    const auto& lines = viewer->shown[0].lines;
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].Text, c.started);
    EXPECT_EQ(lines[0].Kind, pel::core::kLineHeading);
    EXPECT_EQ(lines[1].Text, std::string(30, '*'));
    // The protocol names the file without its folder.
    EXPECT_EQ(lines[2].Text, "Soubor : grid_import_menu_Dat.csv");
    EXPECT_EQ(lines.back().Text, "Import ukončen");

    // Cancelled: nothing read, nothing shown; an unreadable file: its error
    // in the protocol and the grid as it was.
    menu->FChooseFile = [](const std::string&, const std::string&) { return std::string(); };
    // An empty path means the user cancelled; the viewer count checked below shows that this run
    // added no protocol.
    EXPECT_FALSE(menu->RunImport());
    menu->FChooseFile = [](const std::string&, const std::string&) { return std::string("/nonexistent/Dat.csv"); };
    EXPECT_FALSE(menu->RunImport());
    // One protocol from the good import and one from the unreadable file.
    ASSERT_EQ(viewer->shown.size(), 2u);
    EXPECT_TRUE(viewer->shown[1].has_errors);
    EXPECT_EQ(f.form->Stringgrid->GetCells(2, 2), "7");
  }

  // Kind -22's menu hands the portal's list to the form whole: a file
  // without the list's header is refused in the protocol.
  ImportForm f({"STR_RodneCisN", "Y62m", "STR_MR", "Y112a", "Y113a"}, {{"451010123", "1", "N", "", ""}});
  auto* viewer = new pel::core::RecordingProtocolViewer;
  pel::core::ScopedProtocolViewer shown{std::unique_ptr<pel::core::IProtocolViewer>(viewer)};
  pel::tableview::TFrameRequest request;
  request.form = f.form.get();
  auto* menu = dynamic_cast<pel::tableview::TGridImportMenu*>(
      (*pel::tableview::TGridFrameFactory::Instance().Find("TImporttMenu9"))(request));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->ImportAction->text().toStdString(), "Import CSV souboru seznamu zaměstnanců");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "OSCIS;Y20\r\n101;x\r\n";
  menu->FChooseFile = [&](const std::string&, const std::string&) { return path; };
  menu->FStateOut = [] { return false; };
  menu->FCompanySymbol = [] { return std::string("123"); };
  EXPECT_FALSE(menu->RunImport());
  ASSERT_EQ(viewer->shown.size(), 1u);
  const auto& told = viewer->shown[0].lines;
  // The count is fixed because told[4] is read below; the sixth line is not compared.
  ASSERT_EQ(told.size(), 6u);
  EXPECT_EQ(told[0].Text, "Zahájeno načtítání JMHZ údajů zaměstnanců ");
  EXPECT_EQ(told[1].Text, std::string(60, '*'));
  EXPECT_EQ(told[2].Text, "Soubor : grid_import_menu_Dat.csv ");
  EXPECT_EQ(told[3].Text, "");
  EXPECT_EQ(told[4].Text, "Chybná struktura (počet sloupců) importního souboru.");

  std::filesystem::remove(path);
  pel::tableview::UnregisterGridImportMenus();
}

// Kind -22: the portal's list read the same from Windows-1250, UTF-8 with
// its mark and UTF-16; refused after the computation before any dialog.
TEST(WLFormImport, EmployeeListMenuReadsEveryEncodingAndRefusesStateOut) {
  pel::tableview::RegisterGridImportMenus();
  const std::string path = (std::filesystem::temp_directory_path() / "grid_import_menu_jmhz.csv").string();
  // The first record belongs to the grid's only row, although the file writes its number and
  // symbol with leading zeros (0451010123 and 00123 against 451010123 and 123). The second has no
  // row and must be reported.
  const std::string text =
      "Rodné číslo;Příjmení;Jméno;Variabilní symbol;Pojistný vztah do;Druh činnosti - kód;Druh činnosti - název;"
      "ZMR;Identifikátor zaměstnání;OIČ\r\n"
      "0451010123;Nováková;Jana;00123;;1;DPP;N;PPV1;OIC1\r\n"
      "7001011234;Žlutá;Věra;123;;1;DPP;N;P7;O7\r\n";
  // Builds UTF-16 with the low byte first, as the mark FF FE announces: "R" (0x0052) becomes the
  // bytes 52 00.
  const auto utf16 = [](const std::string& utf8) {
    std::string out = "\xFF\xFE";
    for (char16_t ch : QString::fromStdString(utf8).toStdU16String()) {
      out += static_cast<char>(ch & 0xFF);
      out += static_cast<char>(ch >> 8);
    }
    return out;
  };
  // The same text in three encodings; Windows-1250 has no mark, so it must be recognised by the
  // lack of one.
  const std::string forms[] = {pel::core::FromUtf8(pel::core::CodeTable::Windows1250, text), "\xEF\xBB\xBF" + text,
                               utf16(text)};
  for (const std::string& bytes : forms) {
    // A new form for every encoding, because the cells filled by one pass would hide a failure in
    // the next.
    ImportForm f({"STR_RodneCisN", "Y62m", "STR_MR", "Y112a", "Y113a"}, {{"451010123", "1", "N", "", ""}});
    auto* viewer = new pel::core::RecordingProtocolViewer;
    pel::core::ScopedProtocolViewer shown{std::unique_ptr<pel::core::IProtocolViewer>(viewer)};
    pel::tableview::TFrameRequest request;
    request.form = f.form.get();
    auto* menu = dynamic_cast<pel::tableview::TGridImportMenu*>(
        (*pel::tableview::TGridFrameFactory::Instance().Find("TImporttMenu9"))(request));
    ASSERT_NE(menu, nullptr);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    menu->FStateOut = [] { return false; };
    menu->FCompanySymbol = [] { return std::string("123"); };
    menu->FChooseFile = [&](const std::string&, const std::string&) { return path; };
    ASSERT_TRUE(menu->RunImport());
    // The last two fields of the record land crosswise: the last in column 4, the one before it in
    // column 5.
    EXPECT_EQ(f.form->Stringgrid->GetCells(4, 1), "OIC1");
    EXPECT_EQ(f.form->Stringgrid->GetCells(5, 1), "PPV1");
    ASSERT_EQ(viewer->shown.size(), 1u);
    EXPECT_EQ(viewer->shown[0].settings.caption, "Výpis :");
    std::vector<std::string> told;
    for (const auto& l : viewer->shown[0].lines) told.push_back(l.Text);
    // Skips the four heading lines, then expects one unmatched record and the counts: one loaded,
    // one changed, one not loaded.
    EXPECT_EQ(std::vector<std::string>(told.begin() + 4, told.end()),
              (std::vector<std::string>{"Import nespárován - RČ: 7001011234, Příjmení a jméno: Žlutá Věra, Druh: 1, "
                                        "MR: N, OIČ: O7, ID PPV:P7",
                                        "Počet načtených položek :1", "Počet změněných řádků :1",
                                        "Počet nenačtených položek :1", "Import ukončen"}));
  }

  ImportForm f({"STR_RodneCisN", "Y62m", "STR_MR", "Y112a", "Y113a"}, {{"451010123", "1", "N", "", ""}});
  pel::tableview::TFrameRequest request;
  request.form = f.form.get();
  auto* menu = dynamic_cast<pel::tableview::TGridImportMenu*>(
      (*pel::tableview::TGridFrameFactory::Instance().Find("TImporttMenu9"))(request));
  ASSERT_NE(menu, nullptr);
  bool asked = false;
  // The only difference from the runs above that matters: the state is out, so RunImport must stop
  // before it asks for a file.
  menu->FStateOut = [] { return true; };
  menu->FChooseFile = [&](const std::string&, const std::string&) {
    asked = true;
    return path;
  };
  EXPECT_FALSE(menu->RunImport());
  // Proves the order: the refusal comes before the file dialog, not after a file was chosen.
  EXPECT_FALSE(asked);
  EXPECT_TRUE(f.host->saw("Importovat lze len před výpočtem."));
  EXPECT_EQ(f.form->Stringgrid->GetCells(4, 1), "");

  std::filesystem::remove(path);
  pel::tableview::UnregisterGridImportMenus();
}

TEST(WLFormCommands, VersionItemShowsTheAboutBox) {
  ImportForm f({"Y1a"}, {{"1"}});
  bool shown = false;
  // Queued before the trigger, because the box is modal: trigger() returns only when the timer has
  // dismissed it.
  QTimer::singleShot(0, [&] {
    // The type check leaves shown false if some other modal window, or none, is active.
    if (auto* box = qobject_cast<ui::TAboutBox*>(QApplication::activeModalWidget())) {
      shown = true;
      box->reject();
    }
  });
  f.form->findChild<QAction*>("MVerze")->trigger();
  EXPECT_TRUE(shown);
}

TEST(WLFormCommands, WholeFormPrintsOnePageOfTheForm) {
  ImportForm f({"Y1a"}, {{"1"}});
  f.form->resize(900, 600);
  const std::string path = (std::filesystem::temp_directory_path() / "whole_form_print.pdf").string();
  const auto read = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  {
    // An empty page for comparison. The inner block matters: the painter and then the writer are
    // destroyed at its end, which finishes the file before it is measured.
    QPdfWriter blank(QString::fromStdString(path));
    QPainter painter(&blank);
  }
  const std::size_t empty_page = read().size();
  {
    QPdfWriter writer(QString::fromStdString(path));
    // The form draws into a writer given by the caller, so the test can send the page to a file.
    f.form->PrintWholeForm(writer);
  }
  const std::string pdf = read();
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  // One page, with the form drawn on it.
  EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
  // The margin of 500 bytes tells a drawn form from the small differences between two nearly empty
  // files.
  EXPECT_GT(pdf.size(), empty_page + 500);
  std::filesystem::remove(path);
  EXPECT_EQ(f.form->findChild<QAction*>("iskcelhoformule1")->text().toStdString(), "Tisk celého formuláře");
}

TEST(WLFormImport, RowFilterMarksAndUnmarksEveryRow) {
  ImportForm f({"Y1a", "Y20"}, {{"1", "a"}, {"2", "b"}, {"3", "a"}});
  // Row 2 is marked in advance and does not match the filter, so the test also sees that the
  // filter removes marks.
  f.form->Stringgrid->SetCellMarked(1, 2, 1);
  // The filter gets the row with its number at index 0, so index 2 is column Y20.
  f.form->OznacRadkyFiltr([](const std::vector<std::string>& row) { return row.at(2) == "a"; });
  std::vector<int> marked;
  // Counts a row as marked only if both of its data columns are.
  for (int r = 1; r <= 3; ++r) marked.push_back(f.form->Stringgrid->IsCellMarked(1, r) && f.form->Stringgrid->IsCellMarked(2, r));
  EXPECT_EQ(marked, (std::vector<int>{1, 0, 1}));
  f.form->OznacRadkyFiltr({});  // no filter: nothing changes
  EXPECT_TRUE(f.form->Stringgrid->IsCellMarked(1, 1));
}

TEST(WLFormFind, QuickFindMovesToTheNextPrefixAndHidesOnTheTimer) {
  ImportForm f({"Jmeno"}, {{"Kovanda"}, {"Novák"}, {"Dvořák"}, {"nováková"}});
  auto& g = *f.form->Stringgrid;
  f.form->show();
  g.FocusCell(1, 1, true);
  f.form->UkazQuickFind(true);
  EXPECT_TRUE(f.form->PnFind->isVisible());
  // Matches the start of the cell whatever the case: "nov" fits rows 2 and 4.
  f.form->FindEdit->setText("nov");
  EXPECT_TRUE(f.form->FindEditChange());
  EXPECT_EQ(g.Row(), 2);
  EXPECT_TRUE(f.form->SearchTimer->isActive());
  f.form->BtSearch->click();
  // The button searches on from the row after the current one, so it passes from row 2 to row 4.
  EXPECT_EQ(g.Row(), 4);
  f.form->BtSearch->click();  // from the last row the search starts again at row 1
  EXPECT_EQ(g.Row(), 2);
  f.form->FindEdit->setText("xyz");
  EXPECT_FALSE(f.form->FindEditChange());
  // A miss leaves the cursor on the last hit and turns the field red.
  EXPECT_EQ(g.Row(), 2);
  EXPECT_TRUE(f.form->FindEdit->styleSheet().contains("FF0000"));
  // Shown again without clearing, the text stays; the timer hides the panel.
  f.form->UkazQuickFind(true);  // already visible: nothing
  EXPECT_EQ(f.form->FindEdit->text(), "xyz");
  f.form->SearchTimer->stop();
  // The left arrow changes no text, so the restarted timer is due to the key press alone and not
  // to a new search.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QApplication::sendEvent(f.form->FindEdit, &key);  // any key keeps the panel up
  EXPECT_TRUE(f.form->SearchTimer->isActive());
  // Calls the timer's handler directly instead of waiting for the interval to pass.
  f.form->SearchTimerTimer();
  EXPECT_FALSE(f.form->PnFind->isVisible());
  EXPECT_FALSE(f.form->SearchTimer->isActive());
  f.form->UkazQuickFind(true);
  // Showing the hidden panel again clears both the old text and the red of the failed search.
  EXPECT_EQ(f.form->FindEdit->text(), "");
  EXPECT_FALSE(f.form->FindEdit->styleSheet().contains("FF0000"));
  // The row-number column holds nothing to find.
  g.FocusCell(0, 1, true);
  f.form->FindEdit->setText("1");
  EXPECT_FALSE(f.form->FindEditChange());
}

TEST(WLFormCommands, DoubleClickHandsTheRowOverOnlyAfterAClick) {
  ImportForm f({"Jmeno"}, {{"a"}, {"b"}});
  std::vector<int> codes;
  f.form->FOnExecuteAction = [&](int code) { codes.push_back(code); };
  f.form->FFormKind = 33;
  f.form->Stringgrid->FocusCell(1, 2, true);
  f.form->FLastClickTime.reset();  // moving the cursor counts as the grid's click
  f.form->HandleDoubleClick(0, false);  // no click before
  // Puts the form in the state left by a first click on row 2; each hand-over attempt uses it up,
  // so it is set again before every call.
  const auto clicked = [&] {
    f.form->FLastClickTime = std::chrono::steady_clock::now();
    f.form->FMouseRow = 2;
  };
  clicked();
  // The first argument is the time since the click in milliseconds: 800 is refused, 100 is
  // accepted when Shift is not held.
  f.form->HandleDoubleClick(800, false);  // too late
  clicked();
  f.form->HandleDoubleClick(100, true);  // Shift held
  // A refused double click also forgets the clicked row, so a stale row cannot be handed over
  // later.
  EXPECT_EQ(f.form->FMouseRow, -1);
  EXPECT_TRUE(codes.empty());
  clicked();
  f.form->HandleDoubleClick(100, false);
  // Only the last of the four attempts gets through, and kind 33 hands over code 2.
  EXPECT_EQ(codes, (std::vector<int>{2}));
  EXPECT_FALSE(f.form->FLastClickTime);

  // Selection kinds mark the row, hand it over and, under the selection
  // frames 3 to 6, unmark every row again.
  codes.clear();
  f.form->FFormKind = 4;
  clicked();
  f.form->HandleDoubleClick(10, false);
  EXPECT_EQ(codes, (std::vector<int>{1}));
  EXPECT_TRUE(f.form->IsRowMarked(2));
  // The lock must be off again afterwards, or it would carry over into later selections.
  EXPECT_FALSE(f.form->FSelectionLock);
  f.form->FFrameChoice.top_kind = 3;
  clicked();
  f.form->HandleDoubleClick(10, false);
  EXPECT_FALSE(f.form->IsRowMarked(2));
  f.form->FFormKind = 19;  // no hand-over
  clicked();
  f.form->HandleDoubleClick(10, false);
  // Kind 4 handed over twice, without and with the selection frame; kind 19 added nothing.
  EXPECT_EQ(codes.size(), 2u);
}

// Enter on the grid hands the current row over as the form kind says;
// unlike the double click, kind 33 hands code 1 and kind 42 nothing.
TEST(WLFormCommands, EnterOnTheGridHandsTheRowOverByFormKind) {
  struct Case {
    int form_kind;
    int top_kind;
    std::vector<int> codes;
    bool marked;  // the row is left marked
  };
  // Kinds 4 and 15 both mark the row, but the second runs under frame 4, which takes the mark away
  // again; the other kinds mark nothing.
  const Case cases[] = {
      {6, 0, {1}, false}, {33, 0, {1}, false}, {4, 0, {1}, true},
      {15, 4, {1}, false},  // the selection frames unmark again
      {42, 0, {}, false},  {19, 0, {}, false},
  };
  for (const auto& c : cases) {
    ImportForm f({"Jmeno"}, {{"a"}, {"b"}});
    std::vector<int> codes;
    f.form->FOnExecuteAction = [&](int code) { codes.push_back(code); };
    f.form->FFormKind = c.form_kind;
    f.form->FFrameChoice.top_kind = c.top_kind;
    // Places the cursor on the last row, so that the final check would notice Enter moving it.
    f.form->Stringgrid->FocusCell(1, 2, true);
    QTest::keyClick(f.form->Stringgrid, Qt::Key_Return);
    EXPECT_EQ(codes, c.codes) << c.form_kind;
    EXPECT_EQ(f.form->IsRowMarked(2), c.marked) << c.form_kind;
    EXPECT_EQ(f.form->Stringgrid->Row(), 2) << c.form_kind;
  }
}

TEST(WLFormCommands, RowMovesKeepTheCursorAndTellTheScreen) {
  ImportForm f({"Jmeno"}, {{"a"}, {"b"}, {"c"}});
  auto& g = *f.form->Stringgrid;
  int after_sort = 0;
  f.form->FOnAfterSort = [&] { ++after_sort; };
  // Joins the column into one string, so that an order reads as "abc".
  const auto column = [&] {
    std::string s;
    for (int r = 1; r < g.RowCount(); ++r) s += g.GetCells(1, r);
    return s;
  };
  g.FocusCell(1, 1, true);
  f.form->FSortAscending = false;
  // Even a move that is not possible resets the sort direction and tells the screen, as the flag
  // and the final count show.
  f.form->PosunRadek(true);  // the first row cannot go up
  EXPECT_EQ(column(), "abc");
  EXPECT_TRUE(f.form->FSortAscending);
  f.form->PosunRadek(false);
  EXPECT_EQ(column(), "bac");
  // The cursor travels with its row, so the next move down carries the same "a" on from row 2 to
  // row 3.
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.GetCells(0, 1), "1");  // renumbered
  f.form->MnPosunRadekDown->trigger();
  EXPECT_EQ(column(), "bca");
  f.form->PosunRadek(false);  // the last row cannot go down
  EXPECT_EQ(column(), "bca");
  // Four calls so far, two of them at an edge; all four have reported.
  EXPECT_EQ(after_sort, 4);
  // With sorting forbidden a move does nothing at all: neither the order nor the count changes.
  f.form->MZakazatSetrideni->setChecked(true);
  f.form->PosunRadek(true);
  EXPECT_EQ(column(), "bca");
  EXPECT_EQ(after_sort, 4);
}

TEST(WLFormCommands, RowFiltersAndChoiceLookups) {
  ImportForm f({"Jmeno"}, {{"a"}});
  // The employee editor opens read-only while editing when the screen asks so.
  bool editable = true;
  // Keeps only the flag that says whether the editor may change data.
  f.form->FOnOpenEmployee = [&](int, bool e, int, const std::string&) { editable = e; };
  f.form->FReadOnlyWhileEditing = true;
  f.form->Edit.SetEditMode(true);
  // The first call goes through the menu action and the second straight to its handler; both must
  // look at the edit mode at the moment of the call.
  f.form->MnPustKmen->trigger();
  EXPECT_FALSE(editable);
  f.form->Edit.SetEditMode(false);
  f.form->MnPustKmenClick();
  EXPECT_TRUE(editable);
}

TEST(WLFormCommands, LinkItemsOfferTheBrowsersOtherItemsNothing) {
  ImportForm f({"Jmeno"}, {{"a"}});
  int opened = 0;
  std::string browser_when_opened;
  QAction link(QString::fromUtf8("-> VZP ČR - portál"));
  QObject::connect(&link, &QAction::triggered, [&] {
    ++opened;
    // Read while the link opens, which proves that the chosen browser is set before the action is
    // triggered and not after.
    browser_when_opened = pel::core::GetPreferredBrowser();
  });
  QAction print(QString::fromUtf8("Tisk"));
  QObject::connect(&print, &QAction::triggered, [&] { ++opened; });
  int offered = 0;
  // Replaces the browser popup; its answer 3 selects the browser stored as "f".
  f.form->FChooseBrowser = [&] {
    ++offered;
    return 3;
  };
  // False means the click was dealt with here or there was no item; true lets an ordinary item go
  // its usual way.
  EXPECT_FALSE(f.form->MenuItemRightClicked(&link));
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(browser_when_opened, "f");
  EXPECT_FALSE(f.form->FLinkPopupBusy);
  EXPECT_TRUE(f.form->MenuItemRightClicked(&print));
  // The print item neither offers browsers nor runs, so both counts stay at 1.
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(f.form->MenuItemRightClicked(nullptr));
  // The preference belongs to the whole program and would otherwise leak into other tests.
  pel::core::SetPreferredBrowser("");
}

TEST(WLFormCommands, SearchDialogHiddenForAnActionComesBackUnlessClosed) {
  ImportForm f({"Jmeno"}, {{"a"}});
  f.form->show();
  // With no search dialog there is nothing to hide, and false tells the caller so.
  EXPECT_FALSE(f.form->VyhledavaniHide());  // none yet
  f.form->MVyhledatClick();
  ASSERT_TRUE(f.form->VyhledavaSe());
  EXPECT_TRUE(f.form->VyhledavaniHide());
  EXPECT_FALSE(f.form->VyhledavaSe());
  f.form->VyhledavaniShow();
  EXPECT_TRUE(f.form->VyhledavaSe());
  // Closing by the user differs from hiding for an action: the later VyhledavaniShow must not
  // bring the dialog back.
  f.form->Stringgrid->HledDial()->close();  // the user closes it
  EXPECT_FALSE(f.form->VyhledavaniHide());
  f.form->VyhledavaniShow();
  EXPECT_FALSE(f.form->VyhledavaSe());
}

TEST(WLFormCommands, SortTellsTheScreen) {
  ImportForm f({"Jmeno"}, {{"b"}, {"a"}, {"c"}});
  int after_sort = 0;
  f.form->FOnAfterSort = [&] { ++after_sort; };
  // Sorts by column 1 in ascending order, after which the screen is told exactly once.
  f.form->Stringrid1Sort(1, 1, true);
  EXPECT_EQ(f.form->Stringgrid->GetCells(1, 1), "a");
  EXPECT_EQ(after_sort, 1);
}

TEST(WLFormCommands, TemplatePrintNeedsAMarkedRowAndKeepsTheSearchDialogAway) {
  ImportForm f({"Jmeno"}, {{"a"}, {"b"}});
  f.form->show();
  std::vector<std::pair<bool, bool>> prints;  // only marked, search dialog shown meanwhile
  // Records whether the search dialog is visible during the print itself, since it is back by the
  // time the command returns.
  f.form->FOnPrintThroughTemplate = [&](bool only_marked) { prints.emplace_back(only_marked, f.form->VyhledavaSe()); };
  EXPECT_EQ(f.form->Ve1->toolTip(), QString::fromUtf8("Všechny řádky"));
  EXPECT_EQ(f.form->JenVybran1->toolTip(), QString::fromUtf8("Jen vybrané řádky"));
  f.form->MVyhledatClick();
  f.form->JenVybran1->trigger();
  // No row is marked yet, so the command stops with a message and the print callback is not
  // reached.
  EXPECT_TRUE(prints.empty());
  EXPECT_EQ(f.host->texts(), "Pro tisk není vybrán žádný řádek.");
  f.form->MarkRow(2);
  f.form->JenVybran1->trigger();
  f.form->Ve1->trigger();
  // The first command prints marked rows only and the second all rows, and the search dialog is
  // away both times.
  EXPECT_EQ(prints, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
  EXPECT_TRUE(f.form->VyhledavaSe());  // back after the print
}


TEST(WLFormCommands, CancelledFolderChoiceGivesNoFolder) {
  ImportForm f({"Jmeno"}, {{"a"}});
  std::vector<std::optional<std::string>> answers{std::nullopt, std::string("/data/listky")};
  std::size_t next = 0;
  // Replaces the folder dialog and gives the prepared answers in turn, first a cancel and then a
  // folder.
  f.form->FAskFolder = [&](const std::string&) { return answers[next++]; };
  // Cancelling gives an empty string and not the starting folder, so callers can tell it from a
  // choice.
  EXPECT_EQ(f.form->GetDirectory("/data"), "");
  EXPECT_EQ(f.form->GetDirectory("/data"), "/data/listky");
  f.form->SetWageExportPath("/data/listky");
  EXPECT_EQ(f.form->FWageExportPath, "/data/listky");
}

TEST(WLFormCommands, RightClickOnAMenuItemReachesTheLinkMenu) {
  ImportForm f({"Jmeno"}, {{"a"}});
  QMenu* menu = f.form->menuBar()->addMenu("Export");
  QAction* link = menu->addAction(QString::fromUtf8("-> VZP ČR - portál"));
  int opened = 0;
  QObject::connect(link, &QAction::triggered, [&] { ++opened; });
  // The answer 6 selects the browser stored as "x".
  f.form->FChooseBrowser = [] { return 6; };
  f.form->show();
  menu->show();
  // The item's place is asked for after the menu is shown, when its items have been laid out.
  const QPoint at = menu->actionGeometry(link).center();
  // A release of the right button over the item, sent straight to the menu; the form has to pick
  // it up there for the link to open.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(menu->mapToGlobal(at)), Qt::RightButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(menu, &release);
  // The link opens once, so the same release does not also trigger the item in the ordinary way.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(pel::core::GetPreferredBrowser(), "x");
  menu->hide();
  pel::core::SetPreferredBrowser("");
}
