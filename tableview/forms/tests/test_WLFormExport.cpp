/*
 * Checks the grid form's export commands and the operations on its rows and popup menu, by calling
 * the form directly and reading back files, messages and cells. Each test builds an ExportForm,
 * which puts a recording dialog host in place before it creates the form, so messages end up in a
 * list. The file choice is answered by the callbacks FAskExportFile and FAskSingleExportFile,
 * which a test sets before it runs a command. The row removal and date tests also call Show(),
 * since they work on a visible, focused grid.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/codepages/code_pages.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/tests/test_app.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::THrprik;
using ui::TSloupecRol;

namespace {

// A form with a name and an amount column and three rows, the second marked.
struct ExportForm {
  // App() has to come first, because Qt allows no widget before the application object exists. The
  // dialog host is installed before the form so that it is already in place while the form is
  // constructed.
  ExportForm() {
    App();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move, as h is null afterwards; ownership goes to scoped,
    // and host only looks at the recorded entries.
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    form = std::make_unique<THrprik>();
    auto& g = *form->Stringgrid;
    // The count includes column 0, so the data columns are 1 and 2, and the loops below start from
    // 1.
    g.SetColObjectCount(3);
    const char* caps[] = {"Jméno", "Částka"};
    for (int c = 1; c <= 2; ++c) {
      // The amount column differs from the name column in the fifth argument (1, not 0) and the
      // seventh (5, not 1). The first export test reads column 2 back from the snapshot as
      // currency with alignment 1.
      defs.push_back(TSloupecRol::Create(c == 1 ? "JM" : "CA", caps[c - 1], "", 60, c == 1 ? 0 : 1, "F",
                                         c == 1 ? 1 : 5, 10, true, 0, 228, nullptr, caps[c - 1], "", nullptr, false,
                                         false));
      g.GetColumnParams(c)->Definition = defs.back().get();
      g.SetColumnName(c, c == 1 ? "JM" : "CA");
      g.SetCells(c, 0, caps[c - 1]);
    }
    // Header row 0 and three data rows.
    g.SetRowObjectCount(4);
    for (int c = 1; c <= 2; ++c) g.ReloadCellParams(c, 0);
    const char* rows[][2] = {{"Novák", "100,50"}, {"Dvořák", "7"}, {"Žák", "1 000"}};
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 2; ++c) g.SetCells(c, r, rows[r - 1][c - 1]);
    // The mark is set through column 1 but counts for the whole row: an export of marked rows
    // writes both cells of "Dvořák".
    g.SetCellMarked(1, 2, 1);
  }
  // Events are processed at the end so that the pending show and focus events have been delivered
  // before a test triggers an action.
  void Show() {
    form->Ciselnik();
    form->show();
    QApplication::setActiveWindow(form.get());
    form->Stringgrid->setFocus();
    QApplication::processEvents();
  }
  // Reads up to the row count at the time of the call, so an empty row the form has added at the
  // end shows up as "" in the result.
  std::vector<std::string> Column(int c) const {
    std::vector<std::string> out;
    for (int r = 1; r < form->Stringgrid->RowCount(); ++r) out.push_back(form->Stringgrid->GetCells(c, r));
    return out;
  }
  // Binary mode keeps CR LF and the encoded letters as they are on disk. A file that cannot be
  // opened gives an empty string, which then fails the comparison with the expected content.
  std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  [[nodiscard]] std::filesystem::path P() const { return std::filesystem::path(dir.path()); }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  // The grid's column parameters hold plain pointers into these definitions. Members are destroyed
  // in reverse order, so form, declared below, goes before defs; swapping the two would leave the
  // grid with dangling pointers while it is torn down.
  std::vector<std::unique_ptr<TSloupecRol>> defs;
  std::unique_ptr<THrprik> form;
  pel::samples::TempDir dir;
};

TEST(GridFormExport, TheChosenTypeIsWrittenAndRemembered) {
  ExportForm f;
  const std::string file = (f.P() / "out.csv").string();
  int asked_index = -1;
  // Nothing remembered yet. The callback must still be offered type 1, and the 4 it returns must
  // replace the 0.
  f.form->FSettings.FilterIndex = 0;
  f.form->FAskExportFile = [&](const std::string&, const std::string&, int index) {
    asked_index = index;
    return std::make_optional(std::make_pair(file, 4));
  };
  f.form->JenOznaen1->trigger();
  EXPECT_EQ(asked_index, 1);  // "Jen označené" starts from the first type, not 0
  // The header row is written although only marked rows were asked for, then the one marked row;
  // each field is quoted and each line ends in CR LF. The expected text goes through FromUtf8
  // because the file holds encoded bytes, not UTF-8.
  EXPECT_EQ(f.Read(file), pel::core::FromUtf8(4, "\"Jméno\";\"Částka\"\r\n\"Dvořák\";\"7\"\r\n"));
  EXPECT_EQ(f.form->FSettings.FilterIndex, 4);
  // Only the folder of the chosen file is remembered, not its name.
  EXPECT_EQ(f.form->FSettings.ExportPath, std::filesystem::path(file).parent_path().string());
  EXPECT_TRUE(f.host->entries().empty());

  // The snapshot arrays are indexed by grid column, so 1 is the name and 2 the amount.
  const auto snap = f.form->ExportSnapshot();
  EXPECT_EQ(snap.col_kind[2], pel::core::TTypDat::TDCurrency);
  EXPECT_EQ(snap.col_align[2], 1);
  EXPECT_EQ(snap.col_max_length[1], 10);
}

TEST(GridFormExport, CancelAndFailureAreTold) {
  struct Case {
    bool only_marked;
    bool cancel;
    const char* message;  // empty: none
  };
  // A cancelled choice is reported only by the export of marked rows; the export of all rows stays
  // quiet. A failed write gives the same message in both.
  const Case cases[] = {{true, true, "Export přerušen."},
                        {false, true, ""},
                        {false, false, "Ukládání souboru se nezdařilo."},
                        {true, false, "Ukládání souboru se nezdařilo."}};
  for (const auto& c : cases) {
    ExportForm f;
    f.form->FSettings.FilterIndex = 8;
    // The folder "missing" is not created, so opening the file for writing fails.
    const std::string file = (f.P() / "missing" / "x.txt").string();
    f.form->FAskExportFile = [&](const std::string&, const std::string&, int) {
      return c.cancel ? std::nullopt : std::make_optional(std::make_pair(file, 8));
    };
    if (c.only_marked) f.form->AExportOznacenaDataToFileExecute();
    else f.form->AExportDataToFileExecute();
    // For the case without a message the right side is false, and an empty entry list makes the
    // left side false whatever saw() answers for an empty text.
    EXPECT_EQ(f.host->saw(c.message) && !f.host->entries().empty(), *c.message != 0) << c.message;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(f.form->FSettings.FilterIndex, 8);
  }
}

// A writer that cannot run to its end (a cell past what the worksheet
// holds, a spreadsheet library without its entry points) is told apart from
// a failed write when all rows go; the file type is not remembered.
TEST(GridFormExport, AWriterThatCannotRunIsToldApart) {
  struct Case {
    const char* what;
    bool only_marked;
    int index;
    bool huge_cell;
    std::vector<std::string> messages;
  };
  // The general error is shown first and the failed save after it; the vectors are compared whole,
  // so the order matters and an extra message fails the test.
  const std::vector<std::string> raised = {"Chyba spuštění exportu.", "Ukládání souboru se nezdařilo."};
  const std::vector<std::string> failed = {"Ukládání souboru se nezdařilo."};
  const Case cases[] = {
      {"all rows, a cell too long for the worksheet", false, 1, true, raised},
      {"the marked rows, a cell too long for the worksheet", true, 1, true, failed},
      {"all rows, a library without the entry points", false, 2, false, raised},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExportForm f;
    // Type 4 is remembered beforehand while the callback picks 1 or 2, so a type stored after a
    // failed export would be noticed at the end.
    f.form->FSettings.FilterIndex = 4;
    // Any shared library the system has serves as one without them.
    f.form->FCellvaneLibrary = "libc.so.6";
    // Row 2 is the row the fixture marked, so the long cell is part of the export in both the
    // all-rows and the marked-rows case.
    if (c.huge_cell) f.form->Stringgrid->SetCells(1, 2, std::string(70000, 'x'));
    const std::string file = (f.P() / "out.xls").string();
    f.form->FAskExportFile = [&](const std::string&, const std::string&, int) {
      return std::make_optional(std::make_pair(file, c.index));
    };
    if (c.only_marked) f.form->AExportOznacenaDataToFileExecute();
    else f.form->AExportDataToFileExecute();
    std::vector<std::string> shown;
    for (const auto& e : f.host->entries()) shown.push_back(e.message.text);
    EXPECT_EQ(shown, c.messages);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(f.form->FSettings.FilterIndex, 4);
  }
}

TEST(GridFormExport, SingleFormatCommands) {
  struct Case {
    bool (THrprik::*command)();
    const char* filter;
    const char* file;  // chosen
    const char* written;
    const char* starts;  // the file's first bytes
  };
  // The extension is added unless the name already ends in it, and the comparison is
  // case-sensitive: "a" becomes "a.xls" and "t.xls" stays, but "b.CSV" becomes "b.CSV.csv".
  const Case cases[] = {
      {&THrprik::SaveToXLS, "XLS - tabulkový soubor (*.xls)|*.XLS", "a", "a.xls", "\x09\x08"},
      {&THrprik::SaveToTransFormXLS, "XLS - tabulkový soubor(transponovaně) (*.xls)|*.XLS", "t.xls", "t.xls", "\x09\x08"},
      {&THrprik::SaveToCSV, "CSV-textový soubor (*.csv)|*.CSV", "b.CSV", "b.CSV.csv", "\"J"},
      {&THrprik::SaveToDbf, "DBF - dBase soubor (*.dbf)|*.DBF", "c", "c.dbf", "\x03"},
      {&THrprik::SaveToHtml, "Html-webový soubor (*.html)|*.HTML", "d", "d.html", "<html>"},
      {&THrprik::SaveToRTF, "RTF dokument (*.rtf)|*.RTF", "e", "e.rtf", "{\\rtf1"},
      {&THrprik::SaveToTXT, "Textový soubor (*.txt)|*.TXT", "f.txt", "f.txt", " J"},
  };
  for (const auto& c : cases) {
    ExportForm f;
    std::string asked;
    f.form->FAskSingleExportFile = [&](const std::string& filter, const std::string&) {
      asked = filter;
      return std::make_optional((f.P() / c.file).string());
    };
    EXPECT_TRUE((f.form.get()->*c.command)()) << c.written;
    EXPECT_EQ(asked, c.filter);
    // rfind with position 0 can match only at the very start, so this is a prefix test. A missing
    // file reads as empty and fails it.
    EXPECT_EQ(f.Read(f.P() / c.written).rfind(c.starts, 0), 0u) << c.written;
    // The second run gives no file name, as after a cancelled dialog: the command returns false
    // and shows no message.
    f.form->FAskSingleExportFile = [](const std::string&, const std::string&) { return std::optional<std::string>(); };
    EXPECT_FALSE((f.form.get()->*c.command)());
    EXPECT_TRUE(f.host->entries().empty());
  }
}

TEST(GridFormExport, APresetFolderIsCreatedAndOffered) {
  ExportForm f;
  // Two levels are missing, "views" and "out" below it, so the form has to create the whole path.
  const auto preset = f.P() / "views" / "out";
  f.form->FPresetExportFolder = preset.string();
  f.form->FPresetExportFile = "seznam.html";
  std::string folder, name;
  f.form->FAskExportFile = [&](const std::string& fo, const std::string& na, int) {
    folder = fo;
    name = na;
    // The choice is declined, yet the folder must exist afterwards: creating it does not depend on
    // a file being chosen.
    return std::optional<std::pair<std::string, int>>();
  };
  f.form->Vechny1->trigger();
  EXPECT_TRUE(std::filesystem::is_directory(preset));
  EXPECT_EQ(folder, preset.string());
  EXPECT_EQ(name, "seznam.html");
}

TEST(GridFormRows, RemovingAllOrMarkedRows) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    std::vector<int> marked;
    bool all;
    V left;
  };
  // With nothing marked the rows stay as they are and no empty row is added. Removing every row,
  // by either command, still leaves one empty row.
  const Case cases[] = {{"all rows", {}, true, {""}},
                        {"no mark changes nothing", {}, false, {"Novák", "Dvořák", "Žák"}},
                        // the form sizes itself again and gets its typing row back
                        {"one marked", {2}, false, {"Novák", "Žák", ""}},
                        {"every row marked leaves one empty", {1, 2, 3}, false, {""}}};
  for (const auto& c : cases) {
    ExportForm f;
    // Takes back the mark the fixture put on row 2, so that c.marked alone decides which rows go.
    f.form->Stringgrid->SetCellMarked(1, 2, 0);
    for (int r : c.marked) f.form->Stringgrid->SetCellMarked(1, r, 1);
    f.Show();
    if (c.all) f.form->ADellAllRows->trigger();
    else f.form->ADelSelRows->trigger();
    EXPECT_EQ(f.Column(1), c.left) << c.name;
  }
}

TEST(GridFormRows, ReverseDateColumnAsksUnlessTheColumnIsADateOne) {
  struct Case {
    const char* ident;
    int format;  // of the column's cells
    std::optional<platform::Answer> answer;  // the question's, none: not asked
    bool reversed;
  };
  // An identifier such as "Dabc" or the format 6 is enough to go ahead without asking. "JM" with
  // format 1 is neither, so the answer decides.
  const Case cases[] = {{"JM", 1, platform::Answer::No, false},
                        {"JM", 1, platform::Answer::Yes, true},
                        {"Dabc", 1, std::nullopt, true},
                        {"JM", 6, std::nullopt, true}};
  for (const auto& c : cases) {
    ExportForm f;
    auto& g = *f.form->Stringgrid;
    // The definition is changed first and the cell parameters are reloaded after it, before the
    // cells are filled.
    f.defs[0]->FormatCode = static_cast<std::uint8_t>(c.format);
    g.ReloadCellParams(1, 1);
    g.SetColumnName(1, c.ident);
    g.SetCells(1, 1, "16.03.2026");
    g.SetCells(1, 2, " 2026.03.16 ");
    g.SetCells(1, 3, "16.03.2026x");
    f.Show();
    // ReverseDateColumn takes no argument and works on the grid's current column.
    g.SetCol(1);
    // The answer has to be waiting before the call, since the question is asked and answered
    // inside it.
    if (c.answer) f.host->queue_answer(*c.answer);
    f.form->ReverseDateColumn();
    EXPECT_EQ(f.host->saw("Sloupec pravděpodobně není datum, chcete jej opravdu otočit ?."), c.answer.has_value())
        << c.ident;
    // " 2026.03.16 " is 12 characters long; reversed, the date moves to the front and two spaces
    // follow it, so the length stays 12. "16.03.2026x" is not a date as a whole and is left alone
    // even when the column is reversed.
    const std::vector<std::string> expected =
        c.reversed ? std::vector<std::string>{"2026.03.16", "16.03.2026  ", "16.03.2026x"}
                   : std::vector<std::string>{"16.03.2026", " 2026.03.16 ", "16.03.2026x"};
    EXPECT_EQ(f.Column(1), expected) << c.ident;
  }
}

TEST(GridFormRows, AddedPopUpItemsGoOnTopEachTime) {
  ExportForm f;
  auto captions = [&] {
    std::vector<std::string> out;
    for (QAction* a : f.form->PopMemu->actions()) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
  };
  // The form's own entries are noted before anything is added, as they must follow the new ones
  // unchanged.
  const auto own = captions();
  f.form->PridejExpMenuTyp2();
  f.form->PridejExpMenuTyp3();
  f.form->PridejExpMenuTyp3();
  // Each call puts its block on top without looking for an earlier one. The two calls of
  // PridejExpMenuTyp3 give "Otoč datum" and a separator twice, and the block of PridejExpMenuTyp2,
  // which begins with a separator, is pushed below them.
  std::vector<std::string> expected = {"Otoč datum", "-", "Otoč datum", "-", "-",
                                       "Sečti stejné položky sloupce a přidej", "Odeber součtové řádky", "-",
                                       "Skryj nulové a prázdné sloupce", "Skryj sloupec",
                                       "Zobraz všechny skryté sloupce"};
  expected.insert(expected.end(), own.begin(), own.end());
  EXPECT_EQ(captions(), expected);
  EXPECT_EQ(f.form->PopMemu->actions()[0]->toolTip().toStdString(), "Otočí datum ve sloupci");
}

}  // namespace
