// The page layout of "Mzdový list" (variant 1) and of its register
// "Seznam mzdových listů" (variant 2).

#include <memory>
#include <ostream>
#include <string>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/ledger/PayrollLedger.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

namespace {

// Builds the print template of the payroll ledger or of its register from named anchors and the
// elements placed between them. WritePayrollLedgerLayout reads the current view, picks one of the
// two page builders by variant and then adds the group that both share. The builders define
// anchors in pairs, Z for the start and K for the end of a line or column, and place elements by
// those names, so an anchor has to exist before an element uses it. Column ids decide which value
// of the view an element prints.
std::string PayrollLedgerPtsTwo(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
// Padding makes the built names match the ones written out below: row 1 gives CtsRad01, to which
// callers add Z or K.
std::string RowName(int r) { return "CtsRad" + PayrollLedgerPtsTwo(r); }
std::string ColName(int c) { return "CtsSloup" + PayrollLedgerPtsTwo(c); }

// Ids have to fit in 16 bits, since a larger one would wrap round to another column; the highest
// used here is 65018.
std::string ColumnOf(int id) { return core::DefaultColumnName(static_cast<std::uint16_t>(id)); }

// The zeros stand in for a rectangle, as the edges come from the anchors passed to PlaceElement.
// Style comes before size here but after it in the factory call, so kBold, 12 means bold at size
// 12.
std::unique_ptr<TptsText_Promenna> PayrollLedgerPtsVariable(int id, const std::string& name, TAlignSet align, int style = 0,
                                            int size = 0) {
  return TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, ColumnOf(id), name, align, style);
}

void PayrollLedgerPtsAddGroup(TptsSestava& t) {
  // The variable is a temporary that is destroyed at the end of this statement.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*PayrollLedgerPtsVariable(10998, "_OsCisId", kLeft)));
  group.SetOptions(1);
}

// Rows has to be at least 85: ledger_row places elements on rows 1-85 by anchor name, and those
// anchors are made here from this count.
void LedgerPage(TptsSestava& t, int rows) {
  // Rows of the body.
  const auto row = [&t](const std::string& name, int offset, const std::string& base) {
    // The 2 marks vertical anchors of the body and is the same number that PlaceElement gets
    // below; horizontal anchors use 7.
    t.AddAnchorRelative(name, 2, offset, base, nullptr);
  };
  // The vertical chain starts at 1 and each offset counts from its base: Nadpis1K is 12 and
  // Nadpis2Z is 15. Changing one offset moves everything hung below it.
  t.AddAnchor(1, "Nadpis1Z", nullptr, 2);
  row("Nadpis1K", 11, "Nadpis1Z");
  row("Nadpis2Z", 3, "Nadpis1K");
  row("Nadpis2K", 11, "Nadpis2Z");
  // Nothing but its own end hangs from this line, so it pushes no other line down. It runs from 37
  // to 48, across Nadpis3 (27 to 38) and Nadpis4 (39 to 50), which are counted from Nadpis2K
  // again.
  row("NadpisJmZ", 11, "Nadpis2K");
  row("NadpisJmK", 11, "NadpisJmZ");
  row("Nadpis3Z", 1, "Nadpis2K");
  row("Nadpis3K", 11, "Nadpis3Z");
  // A gap of 1 and a height of 11 make a step of 12, so Nadpis4 starts at 39 and Nadpis9 ends at
  // 110.
  for (int n = 4; n <= 9; ++n) {
    row("Nadpis" + std::to_string(n) + "Z", 1, "Nadpis" + std::to_string(n - 1) + "K");
    row("Nadpis" + std::to_string(n) + "K", 11, "Nadpis" + std::to_string(n) + "Z");
  }
  row("Nadpis10Z", 2, "Nadpis9K");
  row("Nadpis10K", 4, "Nadpis10Z");
  row("Nadpis11Z", 1, "Nadpis10K");
  row("Nadpis11K", 11, "Nadpis11Z");
  row("Nadpis12Z", 1, "Nadpis11K");
  row("Nadpis12K", 2, "Nadpis12Z");
  row("CtsRad01Z", 3, "Nadpis12K");
  row("CtsRad01K", 10, "CtsRad01Z");
  for (int r = 2; r <= rows; ++r) {
    // Row 15 hangs from the asterisk line instead of row 14: row 14 ends at 287, the asterisks
    // take 288 to 298 and row 15 starts at 299. The usual step of 11 then brings the end of row 85
    // to 1079.
    if (r == 15) {
      // The asterisk line parts the hours and days from the amounts.
      row("RadekHvezdyZ", 1, "CtsRad14K");
      row("RadekHvezdyK", 10, "RadekHvezdyZ");
      row("CtsRad15Z", 1, "RadekHvezdyK");
    } else {
      row(RowName(r) + "Z", 1, RowName(r - 1) + "K");
    }
    row(RowName(r) + "K", 10, RowName(r) + "Z");
  }

  // Columns.
  const auto col = [&t](const std::string& name, int offset, const std::string& base) {
    t.AddAnchorRelative(name, 7, offset, base, nullptr);
  };
  t.AddAnchor(1, "LevyOkraj", nullptr, 7);
  col("Sloupec4Z", 34, "LevyOkraj");
  col("Sloupec4bZ", 105, "LevyOkraj");
  col("TextZ", 2, "LevyOkraj");
  col("TextK", 170, "TextZ");
  // The total stands left of the months, over the end of the titles.
  col("CtsSloup13Z", -19, "TextK");
  // The total runs from 154 to 214 while the titles end at 173, and its 60 leaves more room than
  // the 41 of a month.
  col("CtsSloup13K", 60, "CtsSloup13Z");
  col("CtsSloup01Z", 2, "CtsSloup13K");
  col("CtsSloup01K", 41, "CtsSloup01Z");
  // Months step by 43 from 216, so month 12 ends at 730, just inside the right edge at 735.
  for (int c = 2; c <= 12; ++c) {
    col(ColName(c) + "Z", 2, ColName(c - 1) + "K");
    col(ColName(c) + "K", 41, ColName(c) + "Z");
  }
  col("Sloupec1Z", 85, "LevyOkraj");
  col("Sloupec1K", 225, "Sloupec1Z");
  col("SloupecDuch", 140, "Sloupec1Z");
  col("Sloupec2Z", 5, "Sloupec1K");
  col("Sloupec2K", 210, "Sloupec2Z");
  col("Sloupec21", 10, "Sloupec2K");
  col("SloupecPredPP", 37, "Sloupec2K");
  // Same base and offset as SloupecPredPP, so both stand at 563 and the right-hand block of the
  // heading lines up. Change the two together.
  col("Sloupec3Z", 37, "Sloupec2K");
  col("Sloupec3K", 123, "Sloupec3Z");
  // The right edge is absolute, so changed column widths do not move it.
  t.AddAnchor(735, "PravyOkraj", nullptr, 7);
  col("Str1Z", 17, "CtsSloup11Z");
  col("Str1K", 57, "CtsSloup11Z");
  col("Str2Z", 62, "CtsSloup11Z");
  col("Str2K", 92, "CtsSloup11Z");

  // The element is moved on, so the caller gives up its ownership. The string rows names a line
  // without Z or K and hides the row count of the same name.
  const auto place = [&t](const std::string& l, const std::string& r, const std::string& rows, auto element) {
    t.PlaceElement(2, l, rows + "Z", r, rows + "K", std::move(element));
  };
  place("Str1Z", "Str1K", "Nadpis1", std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
  // The slash fills the gap of 5 between the page number, right-aligned up to 703, and the page
  // count, left-aligned from 708.
  place("Str1K", "Str2Z", "Nadpis1", Text("/", kCentre));
  place("Str2Z", "Str2K", "Nadpis1", std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kLeft));
  const auto parameter = [](int n, TAlignSet align, int size = 0) {
    return TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, n, align, kBold);
  };
  place("LevyOkraj", "PravyOkraj", "Nadpis1", parameter(0, kLeft));
  place("Sloupec3Z", "PravyOkraj", "Nadpis1", parameter(1, kLeft));
  // This and the next element share one rectangle and are kept apart by alignment alone, so a long
  // text in either can run into the other.
  place("LevyOkraj", "PravyOkraj", "Nadpis2", parameter(3, kCentre, 14));
  place("LevyOkraj", "PravyOkraj", "Nadpis2", parameter(2, kLeft));
  place("Sloupec4Z", "PravyOkraj", "Nadpis2", PayrollLedgerPtsVariable(65016, "Utvar", kLeft, kBold));
  place("Sloupec4bZ", "Sloupec1K", "Nadpis2", PayrollLedgerPtsVariable(65007, "OsCis", kLeft, kBold));
  place("Sloupec3Z", "PravyOkraj", "Nadpis2", PayrollLedgerPtsVariable(65009, "PP", kLeft, kBold));
  place("LevyOkraj", "PravyOkraj", "NadpisJm", PayrollLedgerPtsVariable(2992, "_Jmeno", kCentre, kBold, 12));
  place("LevyOkraj", "PravyOkraj", "Nadpis3", PayrollLedgerPtsVariable(65011, "RodneCis", kLeft, kBold));
  place("Sloupec3Z", "PravyOkraj", "Nadpis3", PayrollLedgerPtsVariable(65015, "VstupZam", kLeft, kBold));
  place("LevyOkraj", "PravyOkraj", "Nadpis4", PayrollLedgerPtsVariable(65012, "RodneJmeno", kLeft, kBold));
  place("Sloupec3Z", "PravyOkraj", "Nadpis4", PayrollLedgerPtsVariable(65008, "PracPom", kLeft, kBold));
  place("LevyOkraj", "PravyOkraj", "Nadpis5", PayrollLedgerPtsVariable(65013, "RodStav", kLeft, kBold));
  place("Sloupec3Z", "PravyOkraj", "Nadpis5", PayrollLedgerPtsVariable(65004, "DruhZam", kLeft, kBold));
  place("LevyOkraj", "PravyOkraj", "Nadpis6", PayrollLedgerPtsVariable(65005, "Narozen", kCentre, kBold));
  place("LevyOkraj", "PravyOkraj", "Nadpis6", PayrollLedgerPtsVariable(65006, "NazevZdr", kLeft, kBold));
  place("SloupecPredPP", "PravyOkraj", "Nadpis6", PayrollLedgerPtsVariable(65010, "PredchPP", kLeft, kBold));
  place("LevyOkraj", "PravyOkraj", "Nadpis7", PayrollLedgerPtsVariable(65001, "Adresa", kLeft, kBold));
  place("SloupecPredPP", "PravyOkraj", "Nadpis7", PayrollLedgerPtsVariable(65014, "StObcanstvi", kLeft, kBold));
  place("LevyOkraj", "PravyOkraj", "Nadpis8", parameter(18, kLeft));
  place("Sloupec1Z", "Sloupec1K", "Nadpis8", PayrollLedgerPtsVariable(260, "MistoNar", kLeft, kBold));
  place("Sloupec2Z", "Sloupec2K", "Nadpis8", PayrollLedgerPtsVariable(65003, "DruhDuch", kLeft, kBold));
  place("SloupecPredPP", "PravyOkraj", "Nadpis8", PayrollLedgerPtsVariable(65002, "DatumDuch", kLeft, kBold));
  place("LevyOkraj", "Sloupec1K", "Nadpis9", PayrollLedgerPtsVariable(65017, "Doklad", kLeft, kBold));
  place("SloupecPredPP", "PravyOkraj", "Nadpis9", PayrollLedgerPtsVariable(65018, "DIC", kLeft, kBold));
  place("LevyOkraj", "Str2K", "Nadpis10", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 3));
  place("CtsSloup13Z", "CtsSloup13K", "Nadpis11", TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 0, 5, kRight));
  // Month m takes parameter 5 + m, so months use 6 to 17, between 5 for the total and 18 on
  // Nadpis8.
  for (int m = 1; m <= 12; ++m)
    place(ColName(m) + "Z", ColName(m) + "K", "Nadpis11",
          TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", 0, 5 + m, kRight));
  place("CtsSloup01Z", "CtsSloup12K", "Nadpis12",
        TptsGraf_Usecka::CreateWithPenAndStyle(0, 0, 0, 0, kFrameBottom, 1, 2));

  // Only output rows 1-85 are printed; the rows below have anchors alone
  // (to 93 this year, to 95 in last year's ledger).
  const auto ledger_row = [&](int r) {
    const std::string name = std::to_string(r);
    // The first 14 titles end at TextK, ahead of the months. Titles from row 15 on may run to the
    // end of month 12, which leaves room for long lines of text.
    if (r <= 14) place("TextZ", "TextK", RowName(r), PayrollLedgerPtsVariable(63000 + r, "Text" + name, kLeft));
    // Ids step by 20 a row, with 1-12 for the months and 13 for the total: the total of row 1 is
    // 60013 and month 12 of row 85 is 61692. They stay below the titles, which start at 63001.
    place("CtsSloup13Z", "CtsSloup13K", RowName(r), PayrollLedgerPtsVariable(59980 + 20 * r + 13, "Radek" + name + "13", kRight, 0, 8));
    for (int m = 1; m <= 12; ++m)
      place(ColName(m) + "Z", ColName(m) + "K", RowName(r),
            PayrollLedgerPtsVariable(59980 + 20 * r + m, "Radek" + name + std::to_string(m), kRight, 0, 8));
    if (r > 14) place("TextZ", "CtsSloup12K", RowName(r), PayrollLedgerPtsVariable(63000 + r, "Text" + name, kLeft));
  };
  for (int r = 1; r <= 14; ++r) ledger_row(r);
  place("TextZ", "TextK", "RadekHvezdy", Text(std::string(33, '*'), kLeft));
  for (int r = 15; r <= 85; ++r) ledger_row(r);
}

// Ids 63001-63004 are name, number, department and order here but the titles of rows 1-4 in the
// ledger, so an id has a meaning only together with the variant.
void RegisterPage(TptsSestava& t) {
  // The first entry spells out std::tuple to fix the element type; the braced ones after it could
  // not be deduced alone.
  for (const auto& [name, offset, base] :
       {std::tuple{"Nadpis1K", 20, "Nadpis1Z"}, {"Nadpis2Z", 3, "Nadpis1K"}, {"Nadpis2K", 20, "Nadpis2Z"},
        {"UseckaZ", 10, "Nadpis2K"}, {"Nadpis3Z", 3, "UseckaZ"}, {"Nadpis3K", 20, "Nadpis3Z"},
        {"UseckaK", 10, "Nadpis3K"}}) {
    // The absolute start is added in the first pass, just before the anchor that is measured from
    // it.
    if (std::string(name) == "Nadpis1K") t.AddAnchor(10, "Nadpis1Z", nullptr, 1);
    t.AddAnchorRelative(name, 1, offset, base, nullptr);
  }
  t.AddAnchor(10, "DataZ", nullptr, 2);
  t.AddAnchorRelative("DataK", 2, 10, "DataZ", nullptr);
  t.AddAnchor(40, "LevyOkraj", nullptr, 7);
  // The chain runs from 40 to a right edge at 515, so widening one column shifts all that follow.
  for (const auto& [name, offset, base] :
       {std::tuple{"Sloupec1Z", 10, "LevyOkraj"}, {"Sloupec1K", 85, "Sloupec1Z"}, {"Sloupec2Z", 10, "Sloupec1K"},
        {"Sloupec2K", 60, "Sloupec2Z"}, {"Sloupec3Z", 10, "Sloupec2K"}, {"Sloupec3K", 250, "Sloupec3Z"},
        {"PravyOkraj", 50, "Sloupec3K"}})
    t.AddAnchorRelative(name, 7, offset, base, nullptr);
  const auto head = [&t](const std::string& l, const std::string& r, const std::string& rows, auto element) {
    t.PlaceElement(1, l, rows + "Z", r, rows + "K", std::move(element));
  };
  head("LevyOkraj", "PravyOkraj", "Nadpis1", TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", 0, 0, kLeft, kBold));
  head("LevyOkraj", "PravyOkraj", "Nadpis1", TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", 0, 1, kRight, kBold));
  head("LevyOkraj", "PravyOkraj", "Nadpis2",
       TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", 13, 2, kCentre, kBold));
  // Usecka spans 63 to 96 around the column headings at 66 to 86, so its top and bottom lines
  // enclose them.
  head("LevyOkraj", "PravyOkraj", "Usecka", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
  head("Sloupec1Z", "Sloupec1K", "Nadpis3", Text("Útvar", kLeft, 0, 10));
  head("Sloupec2Z", "Sloupec2K", "Nadpis3", Text("Os.číslo", kLeft, 0, 10));
  head("Sloupec3Z", "Sloupec3K", "Nadpis3", Text("Příjmení a jméno", kLeft, 0, 10));
  head("LevyOkraj", "PravyOkraj", "Nadpis3", Text("Stránka", kRight, 0, 10));
  const auto body = [&t](const std::string& l, const std::string& r, auto element) {
    t.PlaceElement(2, l, "DataZ", r, "DataK", std::move(element));
  };
  body("Sloupec1Z", "Sloupec1K", PayrollLedgerPtsVariable(63003, "Utvar", kLeft, 0, 10));
  body("Sloupec2Z", "Sloupec2K", PayrollLedgerPtsVariable(63002, "OsCis", kLeft, 0, 10));
  body("Sloupec3Z", "Sloupec3K", PayrollLedgerPtsVariable(63001, "Jmeno", kLeft, 0, 10));
  // Uses the same edges and alignment as the "Stránka" heading, which keeps the figure under it.
  body("LevyOkraj", "PravyOkraj", PayrollLedgerPtsVariable(63004, "Poradi", kRight, 0, 10));
}

}  // namespace

// Months 1-12 of 2025 give MZL2025, and months 1-3 give MZL_1do3_2025. Months are neither padded
// nor checked.
std::string PayrollLedgerTitle(int from, int to, int year) {
  if (from == 1 && to == 12) return "MZL" + std::to_string(year);
  return "MZL_" + std::to_string(from) + "do" + std::to_string(to) + "_" + std::to_string(year);
}

void WritePayrollLedgerLayout(std::ostream& out) {
  // Without a view the layout is still written, as variant 1 with default settings.
  MZLTTableIndexFilter* view = PayrollLedgerView();
  const TLedgerSettings settings = view ? view->Settings : TLedgerSettings{};
  const int variant = view ? view->LayoutVariant : 1;
  const int rows = LedgerRowCount(settings.book);
  (void)WriteTemplateGuarded(out, PayrollLedgerTitle(settings.from_month, settings.to_month, settings.year),
                             [variant, rows](TptsSestava& t) {
                               t.SetPageFormat(0, 826, 1169, 30, 30, 30, 30, 1, 0);
                               t.SetFont("Times New Roman", 8, 0, 0);
                               // Any variant other than 1 gets the register.
                               if (variant == 1)
                                 LedgerPage(t, rows);
                               else
                                 RegisterPage(t);
                               PayrollLedgerPtsAddGroup(t);
                             });
}

}  // namespace pel::reports
