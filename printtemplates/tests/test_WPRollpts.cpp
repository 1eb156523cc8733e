/*
 * Checks how a table grid becomes a printable report, using an in-memory grid in place of a
 * screen. The grid goes down two paths: BuildTablePrintTemplate writes a comma-separated template,
 * which the helpers cut into lines and numbered fields, and TRolujKovraSes serves the row values
 * that fill it. Both must agree on which columns are visible. Building also writes back into the
 * grid's print settings, so a test that needs untouched settings takes a fresh grid. The tests
 * near the end go through PrintGrid, which leaves its job in process-wide state until it is freed
 * or a later print replaces it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "core/codepages/code_pages.h"
#include "printtemplates/WPRollpts.h"
#include "reportengine/run/TSestava.h"
#include "tableview/engine/GridSettings.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::printtemplates;
using namespace pel::printtemplates::WPRollpts;

namespace {

// A grid of five print columns (grid columns 1..5) and three data rows;
// the row-number column 0 is never printed.
class FakeGrid : public IGridPrintSource {
 public:
  // Pixel widths by grid column, and a width of 0 hides the column. The index is shared with
  // captions, kinds and the cells of each row, so a column added here needs an entry in those too.
  std::vector<int> widths = {20, 80, 60, 70, 50, 40};
  std::vector<std::string> captions = {"", " Os.č. ", "Jméno", "Středisko", "Hrubá mzda", "Poznámka"};
  // Kind 3 in grid column 4 is what makes its values print with grouped thousands. The digits in
  // column 3 have kind 1 and stay as they are.
  std::vector<int> kinds = {1, 1, 1, 1, 3, 1};
  std::vector<std::vector<std::string>> rows = {
      {"1", " 12 ", "Novák Jan", "100", "25430", "a"},
      {"2", "7", "Dvořáková Marie", "200", "1234567", "b"},
      {"3", "31", "Černý Petr", "100", "900", "c"},
  };
  bool only_marked = false;
  // Zero-based indexes into rows, read when only_marked is set. Left empty with only_marked on,
  // the grid has nothing to print.
  std::vector<int> marked;
  std::vector<std::string> info = {"Počet vyb. řádků : 3"};
  // Handed out by reference through PrintSettings, so a test can read afterwards what the template
  // builder changed.
  pel::tableview::TGridPrintSettings settings;

  // Counts the row-number column as well, so it gives 6 for five printable columns.
  int GridColumnCount() const override { return static_cast<int>(widths.size()); }
  int ColumnWidth(int c) const override { return widths[static_cast<std::size_t>(c)]; }
  std::string ColumnCaption(int c) const override { return captions[static_cast<std::size_t>(c)]; }
  // The grid column number is part of the hint, which lets a test tell whose hint was printed.
  std::string ColumnHint(int c) const override { return "nápověda " + std::to_string(c); }
  int ColumnDataKind(int c) const override { return kinds[static_cast<std::size_t>(c)]; }
  int ColumnAlignment(int c) const override { return c == 4 ? 1 : 0; }
  int DataRowCount() const override { return static_cast<int>(rows.size()); }
  // The column comes first in the arguments, but rows is stored row first, hence the swapped
  // indexes.
  std::string DataCell(int c, int r) const override {
    return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  }
  bool PrintOnlyMarked() const override { return only_marked; }
  std::vector<int> MarkedDataRows() const override { return marked; }
  std::string TableTitle() const override { return "Zaměstnanci ( Firma s.r.o. )"; }
  std::string PeriodText() const override { return "05/2026"; }
  std::vector<std::string> PrintInfoLines() const override { return info; }
  TptsFont TableFont() const override { return {"Arial", 10, 0, 238}; }
  pel::tableview::TGridPrintSettings& PrintSettings() override { return settings; }
};

// A fixed print time keeps the output repeatable. The first string answers the date setting, the
// second the date with time.
const TPrintMoment kMoment{"18.12.2026", "18.12.2026 1:02:03"};

// Builds the template in memory and returns its lines. The builder writes Windows-1250, so the
// text is turned into UTF-8 first; otherwise the Czech literals in the tests would not match. The
// loop relies on the last line ending in CR LF like the others.
std::vector<std::string> Lines(FakeGrid& g) {
  std::ostringstream out;
  BuildTablePrintTemplate(g, kMoment, out);
  const std::string text = pel::core::ToUtf8(pel::core::CodeTable::Windows1250, out.str());
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    // Steps over CR LF. After the last line start equals the text size, which ends the loop
    // without adding an empty line.
    start = end + 2;
  }
  return lines;
}

// Cuts at each comma and keeps empty fields, so "a,,b" gives three. Quotes get no special
// treatment: they stay in the field, and a comma inside a quoted text would shift the later field
// numbers. Texts looked up in these tests therefore contain no comma.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> f;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    f.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return f;
    start = comma + 1;
  }
}

// The element lines of a section letter.
std::vector<std::vector<std::string>> Elements(const std::vector<std::string>& lines, const std::string& letter) {
  // The letter is matched together with its comma at the very start of the line. Field 0 of each
  // result is the letter itself, so the field numbers in the tests count from there.
  std::vector<std::vector<std::string>> out;
  for (const auto& l : lines)
    if (l.rfind(letter + ",", 0) == 0) out.push_back(Split(l));
  return out;
}

// The first element line whose text is `text` (a copy: the lines are
// often a temporary).
std::optional<std::vector<std::string>> WithText(const std::vector<std::vector<std::string>>& elements,
                                                 const std::string& text) {
  // The text sits in field 14 with its quotes, so shorter lines are passed over before that field
  // is read. The size check does not cover the higher fields that some tests read afterwards.
  for (const auto& e : elements)
    if (e.size() > 14 && e[14] == "\"" + text + "\"") return e;
  return std::nullopt;
}

}  // namespace

TEST(GridPrint, HiddenColumnsLeaveGapsInTheFieldNames) {
  FakeGrid g;
  g.widths[2] = 0;  // print column 1
  g.widths[4] = 0;  // print column 3
  // Print columns are numbered from 0, one less than the grid column. Hiding grid columns 2 and 4
  // of 1..5 removes 1 and 3 and leaves 0, 2 and 4.
  EXPECT_EQ(VisiblePrintColumns(g), (std::vector<int>{0, 2, 4}));
  const auto lines = Lines(g);
  const auto body = Elements(lines, "T");
  ASSERT_EQ(body.size(), 3u);
  const char* names[] = {"X0", "X2", "X4"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(body[i][1], "2");  // a value element
    EXPECT_EQ(body[i][2], names[i]);
    EXPECT_EQ(body[i][14], std::string("\"") + names[i] + "\"");
  }
  // Standard body: the table font, all four frame lines, each column as
  // aligned in the grid.
  EXPECT_EQ(body[0][7], "Arial");
  // The frame lines are added as bits: 1 + 2 + 4 + 8 = 15 means four lines.
  EXPECT_EQ(body[0][12], "15");
  // The expected number comes from the same two conversions the production code offers, so the
  // test fixes the choice of alignment and not its numeric code.
  EXPECT_EQ(body[0][11], std::to_string(AlignmentValue(AlignMember(0))));

  // The job reads the same columns.
  pel::samples::TempDir dir;
  auto job = TRolujKovraSes::CreateForGrid(g, kMoment, dir.path(), "novak");
  // Row values are packed without gaps, unlike the names X0, X2, X4. Data row 1 gives its cells 1,
  // 3 and 5: "7", "200" and "b".
  EXPECT_EQ(job->RowValues(1), (std::vector<std::string>{"7", "200", "b"}));
}

TEST(GridPrint, TemplateFileIsNamedAfterAPlainLogin) {
  struct Case {
    const char* login;
    const char* file;
  } cases[] = {
      {" novak ", "novak.pts"},
      {"", "Pelmora.pts"},
      {"../../etc/cron", "Pelmora.pts"},
      {"a/b", "Pelmora.pts"},
      {".hidden", "Pelmora.pts"},
      {"C:x", "Pelmora.pts"},
  };
  // Surrounding spaces are dropped from the login. An empty one, or one with a slash, a colon or a
  // leading dot, is replaced by the program name, so the file name cannot lead out of the template
  // folder.
  for (const auto& c : cases) EXPECT_EQ(GridPrintTemplateFileName(c.login, "Pelmora"), c.file) << c.login;

  FakeGrid g;
  pel::samples::TempDir dir;
  // The subfolder is not created by the test, so it has to exist by the time BuildLayout has
  // written the template.
  auto job = TRolujKovraSes::CreateForGrid(g, kMoment, dir.path() + "/sablony", "novak");
  EXPECT_EQ(job->TemplatePath(), dir.path() + "/sablony/novak.pts");
  job->BuildLayout();
  // Binary mode keeps CR LF as written; the comparison below is byte for byte.
  std::ifstream in(job->TemplatePath(), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::ostringstream expected;
  // A second grid, because the first one's settings may have been changed by its own build.
  FakeGrid again;
  BuildTablePrintTemplate(again, kMoment, expected);
  EXPECT_EQ(bytes.str(), expected.str());
  EXPECT_NE(bytes.str().find("I,0,\"Tisk tabulky\""), std::string::npos);

  // Checks through the job that a login with a path in it stays in the given folder. Both sides
  // are made canonical, so links or different spellings of the temporary path do not matter.
  auto outsider = TRolujKovraSes::CreateForGrid(g, kMoment, dir.path(), "../x");
  EXPECT_EQ(std::filesystem::weakly_canonical(std::filesystem::path(outsider->TemplatePath()).parent_path()),
            std::filesystem::weakly_canonical(dir.path()));
  EXPECT_EQ(std::filesystem::path(outsider->TemplatePath()).filename().string(),
            outsider->ProgramFileName() + ".pts");
}

TEST(GridPrint, HeaderAndFooterTexts) {
  struct Case {
    const char* setting;
    const char* text;
    bool page_number;
  } cases[] = {
      {"--", "", false},
      {"Datum", "18.12.2026", false},
      {"Datum a čas", "18.12.2026 1:02:03", false},
      {"Období mzdy", "05/2026", false},
      {"Období mzdy a datum", "05/2026 18.12.2026", false},
      {"Číslo stránky", "Číslo stránky", true},
      {"datum", "datum", false},  // exact comparison: prints literally
      {"Mzdy", "Mzdy", false},
  };
  // A setting that matches no known choice is printed as it stands, so a change of letter case
  // alone turns a choice into literal text. Just the page-number choice raises the flag.
  for (const auto& c : cases) {
    const auto r = ResolvePageText(c.setting, kMoment, "05/2026");
    EXPECT_EQ(r.text, c.text) << c.setting;
    EXPECT_EQ(r.page_number, c.page_number) << c.setting;
  }

  FakeGrid g;
  // The spaces around the choice are deliberate: it must still resolve to period and date,
  // although the comparison itself is exact.
  g.settings.PT_ZahlaviStranek = " Období mzdy a datum ";
  g.settings.PT_UmisteniZahlaviStranek = 2;
  g.settings.PT_ZapatiStranek = "Číslo stránky";
  const auto lines = Lines(g);
  // The header on the first page in the report start, on later pages in
  // the page header under the condition "%4>1"; the title only on page 1.
  const auto first = WithText(Elements(lines, "Z"), "05/2026 18.12.2026");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ((*first)[11], std::to_string(AlignmentValue(AlignMember(2))));
  EXPECT_EQ((*first)[3], "0");  // from "TabLeva"
  const auto later = WithText(Elements(lines, "H"), "05/2026 18.12.2026");
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ((*later)[18], "\"%4>1\"");
  const auto title = WithText(Elements(lines, "H"), "Zaměstnanci ( Firma s.r.o. )");
  ASSERT_TRUE(title.has_value());
  EXPECT_EQ((*title)[18], "\"%4=1\"");
  EXPECT_EQ((*title)[10], "1");  // bold
  // The footer is the page number, from column anchor 0 (5 units in).
  const auto footer = Elements(lines, "P");
  ASSERT_EQ(footer.size(), 1u);
  // Field 1 is the kind of element, 5 here against 2 for a value in the body, while the 5 in field
  // 3 is the left position.
  EXPECT_EQ(footer[0][1], "5");
  EXPECT_EQ(footer[0][2], "3");
  EXPECT_EQ(footer[0][3], "5");
}

// With standard headings the stored position 0 is overridden by 1 and the text is turned by 90.
// With headings of the user's own, the position, font, alignment and frame come from the settings.
TEST(GridPrint, StandardHeadingsStandUpright) {
  FakeGrid g;
  g.settings.PT_PoziceTextuNadpisSloupcu = 0;
  const auto lines = Lines(g);
  // Has to follow the call of Lines, since building the template is what changes the setting.
  EXPECT_EQ(g.settings.PT_PoziceTextuNadpisSloupcu, 1);  // kept for the next save
  const auto heading = WithText(Elements(lines, "H"), "Jméno");
  ASSERT_TRUE(heading.has_value());
  EXPECT_EQ((*heading)[15], "90");
  EXPECT_EQ((*heading)[16], "90");
  EXPECT_EQ((*heading)[12], "15");
  EXPECT_EQ((*heading)[11], std::to_string(AlignmentValue(AlignMember(2))));  // centred

  FakeGrid own;
  own.settings.PT_DefaultNadpisSloupcu = false;
  // The font is one comma-separated string: the name comes first and the size, 14, is the fourth
  // part.
  own.settings.PT_NadpisSloupcuFont = "Courier New,238,0,14,2";
  own.settings.PT_ZarovnaniTextuNadpisSloupcu = 0;
  own.settings.PT_RamNadpisSloupcu[3] = true;
  const auto own_lines = Lines(own);
  EXPECT_EQ(own.settings.PT_PoziceTextuNadpisSloupcu, 0);
  const auto h = WithText(Elements(own_lines, "H"), "Jméno");
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ((*h)[7], "Courier New");
  EXPECT_EQ((*h)[8], "14");
  EXPECT_EQ((*h)[15], "0");
  EXPECT_EQ((*h)[12], "8");  // the bottom line only
}

TEST(GridPrint, ScreenWidthsGiveTheColumns) {
  FakeGrid g;
  g.settings.PT_SirkySloupcuDleTabulky = true;
  const auto body = Elements(Lines(g), "T");
  ASSERT_EQ(body.size(), 5u);
  // Column 1 is 80 pixels on screen: 90 units, then the gap of 5.
  EXPECT_EQ(body[0][3], "5");
  // Field 3 is the left edge and field 5 the right one: 5 + 90 = 95. The next column starts after
  // the gap, at 95 + 5 = 100.
  EXPECT_EQ(body[0][5], "95");
  EXPECT_EQ(body[1][3], "100");
}

TEST(GridPrint, InfoBlockListsTheColumnsAndTheInfoLines) {
  FakeGrid g;
  // Hides grid column 3, whose hint must then be missing from the block.
  g.widths[3] = 0;
  g.settings.PT_ZobrazInfText = true;
  g.settings.PT_UmisteniInfText = 1;  // below the table
  const auto lines = Lines(g);
  const auto end = Elements(lines, "K");
  EXPECT_TRUE(WithText(end, "Položky sestavy :").has_value());
  EXPECT_TRUE(WithText(end, "Jméno").has_value());
  EXPECT_TRUE(WithText(end, "= nápověda 2").has_value());
  EXPECT_FALSE(WithText(end, "= nápověda 3").has_value());  // hidden column
  EXPECT_TRUE(WithText(end, "Doplňující informace  : ").has_value());
  EXPECT_TRUE(WithText(end, "Počet vyb. řádků : 3").has_value());
  // The block goes to one place only: the report end "K" has it, so the report start "Z" must not.
  EXPECT_FALSE(WithText(Elements(lines, "Z"), "Položky sestavy :").has_value());
}

TEST(GridPrint, MarkedRowsAndThousands) {
  FakeGrid g;
  g.only_marked = true;
  g.marked = {1, 2};
  pel::samples::TempDir dir;
  auto job = TRolujKovraSes::CreateForGrid(g, kMoment, dir.path(), "novak");
  EXPECT_EQ(job->GridRowCount(), 2);
  // The row number counts printed rows, not data rows: with rows 1 and 2 marked, printed row 0 is
  // data row 1. Its "1234567" is grouped, while "200" in a column of kind 1 is not.
  EXPECT_EQ(job->RowValues(0), (std::vector<std::string>{"7", "Dvořáková Marie", "200", "1 234 567", "b"}));
  EXPECT_EQ(job->RowValues(1)[0], "31");
}

// The job outlives the print's caller (a preview may stay open) and keeps
// reading its rows from the source it was given.
TEST(GridPrint, NothingToPrintOpensNoPreviewAndTheJobKeepsItsSource) {
  // The guard takes ownership, and the plain pointer stays usable for as long as the guard lives.
  auto* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost guard{std::unique_ptr<platform::DialogHost>(host)};
  auto g = std::make_unique<FakeGrid>();
  g->only_marked = true;  // and nothing marked
  pel::samples::TempDir dir;
  // Kept so the grid can still be changed after its ownership has moved into the print.
  FakeGrid* kept = g.get();
  EXPECT_FALSE(PrintGrid(std::move(g), dir.path()));
  EXPECT_TRUE(host->saw("Pro sestavu nejsou žádná data ... sestava nebude vytvořena !"));
  ASSERT_NE(CurrentGridPrintJob(), nullptr);
  // Marking a row after the print shows that the job asks its source anew. Value 1 of data row 0
  // is grid column 2, the name.
  kept->marked = {0};
  EXPECT_EQ(CurrentGridPrintJob()->RowValues(0)[1], "Novák Jan");
  // The grid was handed over with the print, so kept is not used after this point.
  FreeGridPrintJob();
  EXPECT_EQ(CurrentGridPrintJob(), nullptr);
}

TEST(GridPrint, APrintThatFailsLeavesNoJob) {
  // Both row calls throw, so the print fails whichever of them it makes first.
  class FailingGrid : public FakeGrid {
   public:
    int DataRowCount() const override { throw std::runtime_error("grid gone"); }
    std::string DataCell(int, int) const override { throw std::runtime_error("grid gone"); }
  };
  pel::samples::TempDir dir;
  auto* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost guard{std::unique_ptr<platform::DialogHost>(host)};
  auto earlier = std::make_unique<FakeGrid>();
  earlier->only_marked = true;  // nothing marked: a job and no preview
  EXPECT_FALSE(PrintGrid(std::move(earlier), dir.path()));
  ASSERT_NE(CurrentGridPrintJob(), nullptr);
  EXPECT_THROW((void)PrintGrid(std::make_unique<FailingGrid>(), dir.path()), std::runtime_error);
  // Neither the failed job nor the one from the earlier print may remain, and the exception still
  // reaches the caller.
  EXPECT_EQ(CurrentGridPrintJob(), nullptr);
}

TEST(GridPrint, SnapshotOfTheGridPrintsItsMarkedRows) {
  pel::tableview::TGridExportData d;
  // The first entry holds the captions, and marked counts it too. Flags 1 and 3 therefore pick the
  // rows of 25430 and 1000, which become printed rows 0 and 1.
  d.cells = {{"", "Os.č.", "Mzda"}, {"1", "12", "25430"}, {"2", "7", "900"}, {"3", "31", "1000"}};
  d.col_widths = {20, 0, 60};  // the personal number hidden
  d.col_align = {0, 1, 1};
  d.col_kind = {pel::core::TTypDat::TDString, pel::core::TTypDat::TDString, pel::core::TTypDat::TDReal1000};
  d.marked = {false, true, false, true};
  pel::tableview::TGridPrintSettings settings;
  TSnapshotPrintSource src(d, settings, "Mzdy ( Firma )", "05/2026", {"Počet vyb. řádků : 2"}, true);
  pel::samples::TempDir dir;
  // src is declared before job and so is destroyed after it, which matters because the job reads
  // its rows from the source.
  auto job = TRolujKovraSes::CreateForGrid(src, kMoment, dir.path(), "novak");
  ASSERT_EQ(job->GridRowCount(), 2);
  EXPECT_EQ(job->RowValues(0), std::vector<std::string>{"25 430"});
  EXPECT_EQ(job->RowValues(1), std::vector<std::string>{"1 000"});
}
