/*
 * Feeds text lines to the grid imports and compares the return value, the cells and the report
 * with what is expected. An in-memory grid stands behind the import interface and records writes,
 * the changed flag and save warnings, so a test can tell a value that was loaded from one that was
 * really written. The tests go from line splitting and row lookup through the import by key column
 * and by payee code to the portal's employee list and its single-row step. Report texts are
 * compared word for word and in order, so rewording or reordering a message breaks them.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/text/S_NUM.h"
#include "tableview/engine/GridImport.h"

using namespace pel::tableview;
using pel::core::TExtInfotext;
using pel::core::TTypDat;
using Lines = std::vector<std::string>;

namespace {

// A grid of texts: row 0 the captions; every column editable unless listed.
class TestGrid : public TImportGrid {
 public:
  // Captions are stored as row 0 of the cells, so data rows count from 1 and RowCount includes the
  // caption row. All columns start as text; a test that needs number formatting changes kinds_
  // afterwards.
  TestGrid(Lines idents, std::vector<Lines> rows) : idents_(std::move(idents)) {
    cells_.push_back(idents_);
    for (auto& r : rows) cells_.push_back(std::move(r));
    kinds_.assign(idents_.size(), TTypDat::TDString);
  }
  int ColCount() const override { return static_cast<int>(idents_.size()); }
  int RowCount() const override { return static_cast<int>(cells_.size()); }
  std::string ColumnName(int col) const override { return idents_[col]; }
  bool ColumnEditable(int col) const override { return !read_only_col_.count(col); }
  std::string Cell(int col, int row) const override { return cells_[row][col]; }
  // A cell is locked by its column or by its own {col, row} pair. The second set lets a test lock
  // one row's cell while ColumnEditable still says yes for the column.
  bool CellEditable(int col, int row) const override {
    return !read_only_col_.count(col) && !read_only_cell_.count({col, row});
  }
  TTypDat CellKind(int col, int) const override { return kinds_[col]; }
  // Counts each call, even one that stores the text already there. A writes check therefore proves
  // that the import skipped the call for an equal value, which the cell contents alone could not
  // show.
  void SetCell(int col, int row, const std::string& text) override {
    cells_[row][col] = text;
    ++writes;
  }
  bool Saving() const override { return saving; }
  void SaveWarning() override { ++save_warnings; }
  void MarkChanged() override { changed = true; }

  std::vector<Lines> cells_;
  Lines idents_;
  std::vector<TTypDat> kinds_;
  std::set<int> read_only_col_;
  std::set<std::pair<int, int>> read_only_cell_;
  bool saving = false, changed = false;
  int save_warnings = 0, writes = 0;
};

Lines Texts(const TExtInfotext& p) {
  Lines out;
  for (const auto& l : p.Lines()) out.push_back(l.Text);
  return out;
}

// Sets the process-wide decimal separator for one test and restores it on leaving the scope, also
// when an ASSERT returns early. The member initialiser runs before the constructor body, so saved
// holds the old separator and not the comma.
struct DecimalComma {
  char saved = pel::core::DecimalSeparator();
  DecimalComma() { pel::core::SetDecimalSeparator(','); }
  ~DecimalComma() { pel::core::SetDecimalSeparator(saved); }
};

}  // namespace

TEST(GridImport, LinesSplitIntoUnquotedFields) {
  Lines f;
  SplitImportLine(f, "a;;b", ';');
  EXPECT_EQ(f, (Lines{"a", "", "b"}));
  // The raw line is ""12"; x ; and shows three rules: repeated quotes at the edges go, blanks
  // inside a field stay, and a trailing separator yields one more empty field.
  SplitImportLine(f, "\"\"12\"; x ;", ';');
  EXPECT_EQ(f, (Lines{"12", " x ", ""}));
  // Blanks around both the sought value and the cells are ignored, and the first match wins: rows
  // 2 and 3 both hold 12, and 2 is returned. The next check shows that the caption in row 0 is not
  // searched.
  EXPECT_EQ(FindValueRow({"hdr", " 7", "12 ", "12"}, " 12"), 2);
  EXPECT_EQ(FindValueRow({"hdr", "7"}, "hdr"), -1);
}

// The key header oscis finds the personal-number column; quoted, padded
// keys find their rows; number cells take the decimal comma, text cells
// keep the point; an equal value is loaded but not changed.
TEST(GridImport, ColumnImportFillsRowsByKeyAndReportsEveryLine) {
  DecimalComma comma;
  TestGrid g({"0", "Y1a", "Y20", "Y21"}, {{"1", "101", "", ""}, {"2", "102", "3", "x"}, {"3", "103", "", ""}});
  g.kinds_[2] = TTypDat::TDReal;
  TExtInfotext p;
  // Line by line: 101 is written, 102 already holds 3 and counts as loaded only, 999 has no row,
  // the empty line leaves no trace, and 103 lacks its second field. That makes 2 loaded, 1 changed
  // and 2 not loaded. The result is still true, since single bad lines do not fail the import.
  ASSERT_TRUE(NactiDataZeStrings(g, {"oscis;Y20", "\" 101 \";1.5", "102;3", "999;4", "", "103"}, p));
  EXPECT_EQ(g.Cell(2, 1), "1,5");
  EXPECT_EQ(g.writes, 1);
  EXPECT_TRUE(g.changed);
  EXPECT_EQ(Texts(p), (Lines{"Pro oscis 101 přidána hodnota 1,5", "Hodnota 999 ve sloupci Y1a nenalezena.",
                             "Chybná struktura importního souboru.", "Počet načtených položek :2",
                             "Počet změněných položek :1", "Počet nenačtených položek :2", "Import ukončen"}));
  EXPECT_EQ(p.Lines()[1].Kind, pel::core::kLineErrorEmphasised);
  EXPECT_EQ(p.Lines()[3].Kind, pel::core::kLineHeading);

  // Here the key column is named 1a instead of Y1a, and the header differs in case from the grid
  // (OSCIS, y21 against Y21); both must still be found. The decimal comma is still in force, so
  // only the column's text kind keeps the point in 1.5.
  TestGrid t({"0", "1a", "Y21"}, {{"1", "5", "a"}});
  TExtInfotext q;
  ASSERT_TRUE(NactiDataZeStrings(t, {"OSCIS;y21", "5;1.5"}, q));
  EXPECT_EQ(t.Cell(2, 1), "1.5");  // a text cell keeps the point
  EXPECT_EQ(q.Lines()[3].Text, "Počet nenačtených položek :0");
  // The count of lines not loaded is reported even when it is 0, but then as a plain line.
  EXPECT_EQ(q.Lines()[3].Kind, pel::core::kLinePlain);
}

TEST(GridImport, FailuresAreReportedAndLeaveTheGrid) {
  struct Case {
    Lines lines;
    Lines report;
  };
  // Each case fails on the header or for want of data before a cell is touched. The texts show
  // which check stopped it: no data line, wrong number of fields, unknown key column, unknown
  // value column. Names that are not found are reported in upper case, as kod becomes KOD.
  const Case cases[] = {
      {{"Y1a;Y20"}, {"Data nenalezena.", "Import se nezdařil"}},
      {{"Y1a;Y20;Y21", "1;2"}, {"Chybná struktura importního souboru.", "Import se nezdařil"}},
      {{"kod;Y20", "1;2"},
       {"Hlavní, přiřazovací alias - nadpis sloupce (OsCis nebo ID_Zam)KOD nenalezen.", "Import se nezdařil"}},
      {{"Y1a;Y21", "1;2"}, {"Alias hodnoty importované hodnoty Y21 v editačním sloupci nenalezen.",
                            "Import se nezdařil"}},
      // A header of one field names no value column: nothing is read past it.
      {{"Y1a", "1;2"}, {"Alias hodnoty importované hodnoty  v editačním sloupci nenalezen.", "Import se nezdařil"}},
  };
  for (const auto& c : cases) {
    TestGrid g({"0", "Y1a", "Y20", "Y21"}, {{"1", "1", "", ""}});
    // Locks Y21, which exists in the grid. A read-only value column must be reported like a
    // missing one, which the fourth case relies on.
    g.read_only_col_.insert(3);
    TExtInfotext p;
    EXPECT_FALSE(NactiDataZeStrings(g, c.lines, p)) << c.lines[0];
    EXPECT_EQ(Texts(p), c.report) << c.lines[0];
    EXPECT_EQ(g.writes, 0);
    EXPECT_FALSE(g.changed);
  }
  TestGrid g({"0", "Y1a", "Y20"}, {{"1", "1", ""}});
  // While the grid is saving, the import is refused before anything is reported: one warning goes
  // through the grid and the report stays empty, although the lines themselves are valid.
  g.saving = true;
  TExtInfotext p;
  EXPECT_FALSE(NactiDataZeStrings(g, {"Y1a;Y20", "1;2"}, p));
  EXPECT_EQ(g.save_warnings, 1);
  EXPECT_EQ(p.Count(), 0);
}

TEST(GridImport, PayeeCodeImportTestsEditabilityPerRow) {
  TestGrid g({"0", "PjKod", "Y20"}, {{"1", "A1", "x"}, {"2", "B2", ""}});
  // Only the Y20 cell of row 1 is locked, so the column as a whole passes and the refusal has to
  // come from the test made for the row. A1 then counts as not loaded, while B2 is still written.
  g.read_only_cell_.insert({2, 1});
  TExtInfotext p;
  // The key column comes from the last argument, not from the header: kod names no column of this
  // grid, yet the import succeeds. With pjX below, the missing column is reported from that
  // argument as well.
  ASSERT_TRUE(ImportByPayeeCode(g, {"kod;Y20", "A1;5", "B2;6"}, p, "PjKod"));
  EXPECT_EQ(g.Cell(2, 1), "x");
  EXPECT_EQ(g.Cell(2, 2), "6");
  EXPECT_EQ(Texts(p), (Lines{"Hodnota A1 v 2sloupci není editační.", "Pro PjKod B2 přidána hodnota 6",
                             "Počet načtených položek :1", "Počet změněných položek :1",
                             "Počet nenačtených položek :1", "Import ukončen"}));
  TExtInfotext q;
  EXPECT_FALSE(ImportByPayeeCode(g, {"a;b;c", "1;2"}, q, "PjKod"));
  EXPECT_EQ(Texts(q)[0], "Chybná struktura importního souboru.(v importu povoleny pouze dva sloupce)");
  TExtInfotext r;
  EXPECT_FALSE(ImportByPayeeCode(g, {"a;Y20", "1;2"}, r, "pjX"));
  EXPECT_EQ(Texts(r)[0], "Hlavní, přiřazovací alias PJX nenalezen.");
}

TEST(GridImport, PortalEmployeeListPairsItsLinesAndCountsEveryLine) {
  const Lines idents{"0", "STR_RodneCisN", "Y62m", "STR_MR", "Y112a", "Y113a", "YVystupSmall"};
  // Rows 1 and 2 are one person, stored once with and once without the leading zero of the birth
  // number. Birth number, activity and MR agree, so only the last column can separate them.
  const std::vector<Lines> rows{{"1", "0451010123", "1", "N", "", "", "31.01.2026"},
                  {"2", "451010123", "1", "N", "", "", "28.02.2026"},
                  {"3", "8001011234", "2", "A", "OIC9", "P9", ""}};
  // The fields in the portal's order, a quoted one among them.
  const std::string header =
      "Rodné číslo;Příjmení;Jméno;Variabilní symbol;Pojistný vztah do;Druh činnosti - kód;"
      "Druh činnosti - název;ZMR;Identifikátor zaměstnání;\"OIČ\"";
  TestGrid g(idents, rows);
  TExtInfotext p;
  // The company symbol is compared without leading zeros, so 00123 belongs to company 123. The
  // blank line enters no count, which leaves 2 loaded, 1 changed row and 3 not loaded.
  ASSERT_TRUE(ImportPortalEmployeeList(g,
                                       {header, "0451010123;A;B;00123;28.02.2026;1;DPP;N;PPV1;OIC1",
                                        "8001011234;C;D;123;;2;HPP;A;P9;OIC9",  // as it is: loaded, unchanged
                                        ";Bez;Čísla;123;;1;DPP;N;PPV0;OIC0",   // no birth number: not loaded
                                        "7001011234;E;F;123;30.06.2026;1;DPP;N;PPV3;OIC3",
                                        "0451010123;A;B;123;28.02.2026;1;DPP;N;PPV1",  // nine fields
                                        "  "},                                          // blank: passed over
                                       TEmploymentColumns{}, "123", p));
  // The insured-until date told the person's two employments apart.
  EXPECT_EQ(g.Cell(4, 2), "OIC1");
  // The file puts the employment identifier before OIČ, while the grid holds them the other way
  // round, in Y113a and Y112a. These checks would catch a swap of the two.
  EXPECT_EQ(g.Cell(5, 2), "PPV1");
  EXPECT_EQ(g.Cell(4, 1), "");
  EXPECT_EQ(g.Cell(5, 3), "P9");
  // One changed row means two writes here, since both identifiers of row 2 were empty. The report
  // counts rows, the grid counts cells.
  EXPECT_EQ(g.writes, 2);
  std::vector<std::pair<std::string, std::uint8_t>> told;
  for (const auto& l : p.Lines()) told.emplace_back(l.Text, l.Kind);
  using pel::core::kLineErrorEmphasised, pel::core::kLineHeading, pel::core::kLinePlain;
  EXPECT_EQ(told, (std::vector<std::pair<std::string, std::uint8_t>>{
                      {"Import nespárován - RČ:           , Příjmení a jméno: Bez Čísla, Druh: 1, MR: N, OIČ: OIC0, "
                       "ID PPV:PPV0",
                       kLineErrorEmphasised},
                      {"Import nespárován - RČ: 7001011234, Příjmení a jméno: E F (Do 30.06.2026), Druh: 1, MR: N, "
                       "OIČ: OIC3, ID PPV:PPV3",
                       kLineErrorEmphasised},
                      {"Neúplný řádek importu - řádek : 6 (9 polí z 10)", kLineErrorEmphasised},
                      {"Počet načtených položek :2", kLinePlain},
                      {"Počet změněných řádků :1", kLineHeading},
                      {"Počet nenačtených položek :3", kLineErrorEmphasised},
                      {"Import ukončen", kLineHeading}}));
}

// A file that is not the portal's list of this company changes nothing.
TEST(GridImport, PortalEmployeeListRefusesForeignFiles) {
  const std::string fields[] = {"Rodné číslo", "Příjmení", "Jméno", "Variabilní symbol", "Pojistný vztah do",
                                "Druh činnosti - kód", "Druh činnosti - název", "ZMR", "Identifikátor zaměstnání",
                                "OIČ"};
  // Builds a header of count fields with the one at index replaced swapped for a foreign name; 99
  // is beyond every header built here and so replaces nothing. The modulo lets an eleventh field
  // repeat the first name, giving a header that is wrong only in its length.
  const auto join = [&](std::size_t count, std::size_t replaced) {
    std::string h;
    for (std::size_t i = 0; i < count; ++i) h += (i ? ";" : "") + (i == replaced ? std::string("Jiné") : fields[i % 10]);
    return h;
  };
  const std::string line = "0451010123;A;B;123;;1;DPP;N;PPV1;OIC1";
  struct Case {
    Lines lines;
    Lines told;
  } cases[] = {
      {{join(10, 99)}, {"Data nenalezena.", "Import se nezdařil"}},
      {{join(9, 99), line}, {"Chybná struktura (počet sloupců) importního souboru.", "Import se nezdařil"}},
      {{join(11, 99), line}, {"Chybná struktura (počet sloupců) importního souboru.", "Import se nezdařil"}},
      {{"Rodné číslo;ZMR;OIČ", "0451010123;N;X"},
       {"Chybná struktura (počet sloupců) importního souboru.", "Import se nezdařil"}},
      {{join(10, 7), line}, {"Chybná struktura importního souboru (ZMR)"}},
      {{join(10, 0), line}, {"Chybná struktura importního souboru (Rodné číslo)"}},
      {{join(10, 99), "0451010123;A;B;124;;1;DPP;N;PPV1;OIC1"},
       {"Nesouhlasí VS (124)...soubor je pravděpodobně pro jinou firmu.", "Import přerušen."}},
  };
  for (const Case& c : cases) {
    // A fresh grid for each case, whose row has the birth number, activity and MR of the valid
    // data line. No writes therefore means that the file was refused, not that no row matched.
    TestGrid h({"0", "STR_RodneCisN", "Y62m", "STR_MR", "Y112a", "Y113a"}, {{"1", "451010123", "1", "N", "", ""}});
    TExtInfotext q;
    // The symbol 0123 agrees with the 123 in the shared data line, so only the last case, with
    // 124, fails on the company.
    EXPECT_FALSE(ImportPortalEmployeeList(h, c.lines, TEmploymentColumns{}, "0123", q)) << c.lines[0];
    EXPECT_EQ(Texts(q), c.told) << c.lines[0];
    EXPECT_EQ(h.writes, 0);
  }
}

TEST(GridImport, EmployeeListRowNeedsExactlyOneEmployment) {
  const TEmploymentColumns cols;
  const Lines idents{"0", "STR_RodneCisN", "Y62m", "STR_MR", "Y112a", "Y113a"};
  // Two rows of one person and activity: ambiguous without the insured-until column.
  TestGrid g(idents, {{"1", "0451010123", "1", "N", "", ""}, {"2", "451010123", "1", "N", "", ""},
                      {"3", "8001011234", "2", "A", "OIC9", "P9"}});
  TExtInfotext p;
  // The first key fits both rows, because the leading zero of the stored birth number is dropped
  // for the comparison. With two candidates nothing is written, and the report stays empty:
  // telling the user is left to the caller.
  EXPECT_EQ(ImportEmployeeListRow(g, "451010123_1_N", "451010123_1_N_", "O1", "P1", cols, p), kImportRowNotFound);
  EXPECT_EQ(g.writes, 0);
  // The second key is x and could match nothing, yet the row is found: without the insured-until
  // column in the grid, the first key alone decides. Equal identifiers give unchanged; one
  // differing identifier, P10 for P9, is enough for written.
  EXPECT_EQ(ImportEmployeeListRow(g, "8001011234_2_A", "x", "OIC9", "P9", cols, p), kImportRowUnchanged);
  EXPECT_EQ(ImportEmployeeListRow(g, "8001011234_2_A", "x", "OIC9", "P10", cols, p), kImportRowWritten);
  EXPECT_EQ(g.Cell(5, 3), "P10");
  EXPECT_TRUE(g.changed);
  EXPECT_EQ(p.Count(), 0);

  // The insured-until column tells the two apart.
  Lines with_until = idents;
  with_until.push_back("YVystupSmall");
  TestGrid u(with_until, {{"1", "0451010123", "1", "N", "", "", "31.01.2026"},
                          {"2", "451010123", "1", "N", "", "", "28.02.2026"}});
  // The second key is the first with the date appended. Only row 2 carries 28.02.2026, so the pair
  // that was ambiguous above now resolves to one row.
  EXPECT_EQ(ImportEmployeeListRow(u, "451010123_1_N", "451010123_1_N_28.02.2026", "O", "P", cols, p),
            kImportRowWritten);
  EXPECT_EQ(u.Cell(4, 2), "O");
  EXPECT_EQ(u.Cell(4, 1), "");

  // Missing columns are checked in order and reported in upper case.
  TestGrid m({"0", "STR_RodneCisN", "Y62m", "STR_MR", "Y112a"}, {{"1", "1", "1", "N", ""}});
  TExtInfotext q;
  EXPECT_EQ(ImportEmployeeListRow(m, "1_1_N", "", "O", "P", cols, q), kImportRowNotFound);
  EXPECT_EQ(Texts(q), (Lines{"Alias ID PPV Y113A nenalezen.", "Import se nezdařil"}));
  // Y112a is present but locked, which counts as missing. Y113a is still absent too, so getting
  // the Y112A message proves that this column is checked first.
  m.read_only_col_.insert(4);
  TExtInfotext r;
  EXPECT_EQ(ImportEmployeeListRow(m, "1_1_N", "", "O", "P", cols, r), kImportRowNotFound);
  EXPECT_EQ(Texts(r)[0], "Alias OIČ Y112A nenalezen.");
}

