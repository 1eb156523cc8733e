// The basis sheet of the annual settlement: identity, incomes of all
// payers, deductions, rebates by month and the children's benefit by month
// in a grid of 32 rows and twelve month columns.

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "payrolldata/reconciliation/ReconciliationEntry.h"
#include "printtemplates/PtsSestava.h"
#include "reports/annualtax/SettlementItems.h"
#include "reports/annualtax/U_S_RZPo.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Lays out one employee's sheet as a print template. Column anchors stand at fixed positions,
// while the row anchors are chained, each row hanging from the bottom of the one above. The local
// helpers text, value and labelled turn a row number and column names into the four anchors of an
// element, so the rows must be chained before any of them is placed. Item codes come partly as
// literals and partly from functions that compute them for a payer, month or child.
std::string RZPoPtsCode(int code) { return "AA" + std::to_string(code); }

// Rows and months are addressed by number through these four helpers, both when anchors are added
// and when elements are placed, so the names cannot drift apart.
std::string RowTop(int n) { return NumberedAnchor("CtsRad", n, 'Z'); }
std::string RowBottom(int n) { return NumberedAnchor("CtsRad", n, 'K'); }
std::string MonthLeft(int m) { return NumberedAnchor("CtsSloup", m, 'Z'); }
std::string MonthRight(int m) { return NumberedAnchor("CtsSloup", m, 'K'); }

void FillBasis(TptsSestava& t, bool one_per_page) {
  t.SetFont("Times New Roman", 10, 0, 238);
  t.SetPageFormat(0, 826, 1169, 10, 10, 10, 10, 1, 0);
  ChainAnchors(t, 1, {{"Nadpis1Z", 1}, {"Nadpis1K", 15}, {"Nadpis2Z", 3}, {"Nadpis2K", 20}});
  // The bands overlap on purpose of use: Sl1 to Sl6 serve the identity rows, Sl8 to Sl12 the
  // income table and Sl13 to Sl15 the labelled amounts. Sl16 has only a right edge, so it can end
  // an element but not start one.
  for (const auto& [name, at] :
       {std::pair{"Sl1Z", 10}, {"Sl1K", 60}, {"Sl2Z", 70}, {"Sl2K", 130}, {"Sl3Z", 170}, {"Sl3K", 220}, {"Sl4Z", 235},
        {"Sl4K", 535}, {"Sl5Z", 550}, {"Sl5K", 630}, {"Sl6Z", 645}, {"Sl6K", 725}, {"Sl7Z", 120}, {"Sl7K", 160},
        {"Sl8Z", 168}, {"Sl8K", 268}, {"Sl9Z", 274}, {"Sl9K", 379}, {"Sl10Z", 399}, {"Sl10K", 504}, {"Sl11Z", 524},
        {"Sl11K", 629}, {"Sl12Z", 649}, {"Sl12K", 749}, {"Sl16K", 789}, {"Sl13Z", 160}, {"Sl13K", 310},
        {"Sl14Z", 330}, {"Sl14K", 530}, {"Sl15Z", 550}, {"Sl15K", 750}})
    t.AddAnchor(at, name, nullptr, 7);
  // A month cell is 25 wide with a step of 43: month 1 covers 195 to 220 and month 12 covers 668
  // to 693.
  for (int m = 1; m <= 12; ++m) {
    t.AddAnchor(195 + 43 * (m - 1), MonthLeft(m), nullptr, 7);
    t.AddAnchor(220 + 43 * (m - 1), MonthRight(m), nullptr, 7);
  }
  auto& company = t.PlaceElement(1, "Sl1Z", "Nadpis1Z", "Sl16K", "Nadpis1K", Parameter(0, kLeft, 0));
  company.SetStyle(kBold);
  auto& date = t.PlaceElement(1, "Sl1Z", "Nadpis1Z", "Sl16K", "Nadpis1K", Parameter(2, kRight, 0));
  date.SetStyle(kBold);
  auto& title = t.PlaceElement(1, "Sl1Z", "Nadpis2Z", "Sl16K", "Nadpis2K", Parameter(1, kCentre, 13));
  title.SetStyle(kBold);

  // The rows in their order down the sheet with the gap above each.
  t.AddAnchor(1, "Zacatek", nullptr, 2);
  // Holds the anchor that the next row hangs from. Zacatek at 1 puts row 1 at 21 to 36, and the
  // gap of 5 then puts row 2 at 41 to 56.
  std::string previous = "Zacatek";
  // Row numbers are names, not positions: 32 and 33 stand between 15 and 16, and 31 between 16 and
  // 17. Moving an entry moves the row on the sheet without touching its elements, but a number
  // absent from this list has no anchors.
  for (const auto& [row, gap] :
       {std::pair{1, 20}, {2, 5}, {3, 10}, {4, 20}, {5, 5}, {8, 5}, {9, 2}, {10, 2}, {11, 2}, {12, 1}, {13, 4},
        {14, 4}, {15, 4}, {32, 4}, {33, 2}, {16, 4}, {31, 4}, {17, 5}, {18, 1}, {19, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 1},
        {24, 1}, {25, 1}, {26, 1}, {27, 1}, {28, 1}, {29, 1}, {30, 1}}) {
    t.AddAnchorRelative(RowTop(row), 2, gap, previous, nullptr);
    t.AddAnchorRelative(RowBottom(row), 2, 15, RowTop(row), nullptr);
    previous = RowBottom(row);
  }
  const auto text = [&](int row, const std::string& from, const std::string& to, const char* s, TAlignSet a,
                        int style = 0) {
    t.PlaceElement(2, from + "Z", RowTop(row), to + "K", RowBottom(row), Text(s, a, style));
  };
  // Size is the last argument here but precedes the code in the factory call. The name in row 1
  // passes kBold and 11, giving AA10149 in bold at size 11.
  const auto value = [&](int row, const std::string& from, const std::string& to, int code, const std::string& name,
                         TAlignSet a, int style = 0, int size = 0) {
    t.PlaceElement(2, from + "Z", RowTop(row), to + "K", RowBottom(row),
                   TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, RZPoPtsCode(code), name, a, style));
  };
  text(1, "Sl1", "Sl2", "Os.číslo:", kLeft);
  value(1, "Sl2", "Sl2", 9502, "OsCis", kRight);
  text(1, "Sl3", "Sl3", "Jméno:", kLeft);
  value(1, "Sl4", "Sl4", 10149, "Jmeno", kLeft, kBold, 11);
  text(1, "Sl5", "Sl5", "Rodné číslo:", kLeft);
  value(1, "Sl6", "Sl6", 10148, "RodCis", kLeft);
  text(2, "Sl1", "Sl1", "Adresa:", kLeft);
  value(2, "Sl2", "Sl6", 9506, "Adresa", kLeft);
  text(2, "Sl5", "Sl5", "PSČ:", kLeft);
  value(2, "Sl6", "Sl6", 9507, "Adresa", kLeft);
  text(3, "Sl1", "Sl7", "Provést zúčtování:", kLeft);
  value(3, "Sl7", "Sl7", 9508, "RocZuct", kRight);
  value(3, "Sl8", "Sl8", 65016, "zada", kLeft);
  value(3, "Sl9", "Sl10", 65015, "mes", kLeft);
  text(4, "Sl1", "Sl8", "Příjmy:", kLeft, kBold);
  text(4, "Sl8", "Sl8", "Zdanitelný příjem", kRight);
  text(4, "Sl10", "Sl10", "Základ daně", kRight);
  text(4, "Sl11", "Sl11", "Daňová záloha", kRight);
  text(4, "Sl12", "Sl12", "Daňový bonus", kRight);
  // Uses the same bands as the captions in row 4, so each amount stands under its heading.
  value(5, "Sl8", "Sl8", 9514, "Prijem", kRight);
  value(5, "Sl10", "Sl10", 65001, "ZaklDane", kRight);
  value(5, "Sl11", "Sl11", 9513, "DanZaloh", kRight);
  value(5, "Sl12", "Sl12", 9548, "DanBonus", kRight);
  text(8, "Sl1", "Sl12", "Příjmy od jiných plátců:", kLeft, kBold);
  // Payers 1 to 5 take rows 8 to 12, the first sharing its row with the heading. Their tax base
  // codes run from 65007 to 65011, just above 65006, which the total row uses; 65014 to 65017 are
  // taken elsewhere on the sheet.
  for (int p = 1; p <= 5; ++p) {
    const int row = 7 + p;
    const std::string n = std::to_string(p);
    value(row, "Sl8", "Sl8", payrolldata::RzdOtherIncomeItem(p), "OstPrijem" + n, kRight);
    value(row, "Sl10", "Sl10", 65006 + p, "OstZakladDane" + n, kRight);
    value(row, "Sl11", "Sl11", payrolldata::RzdOtherAdvancesItem(p), "OstDan" + n, kRight);
    value(row, "Sl12", "Sl12", payrolldata::RzdOtherBonusItem(p), "OstDanBonus" + n, kRight);
  }
  text(13, "Sl1", "Sl12", "Celkem:", kLeft, kBold);
  value(13, "Sl8", "Sl8", 65002, "PrijemCelk", kRight);
  value(13, "Sl10", "Sl10", 65004, "ZaklDanCelk", kRight);
  value(13, "Sl11", "Sl11", 65005, "DanCelk", kRight);
  value(13, "Sl12", "Sl12", 65006, "DanBonCelk", kRight);
  text(14, "Sl1", "Sl12", "Odčitatelné položky:", kLeft, kBold);
  // Three labelled amounts a row, each in its own band.
  const auto labelled = [&](int row, const std::string& col, const char* label, int code, const char* name) {
    // Label and amount share one band and are kept apart only by alignment, so a longer label eats
    // into the room for the amount.
    text(row, col, col, label, kLeft);
    value(row, col, col, code, name, kRight);
  };
  labelled(14, "Sl13", "Dary:", 9511, "Dary");
  labelled(14, "Sl14", "Úroky do 1.1.2021:", 9542, "UrokyDo");
  labelled(14, "Sl15", "Dopl. pen. poj.:", 9543, "PenzPoj");
  labelled(15, "Sl13", "Životní poj.:", 9544, "ZivotPoj");
  labelled(15, "Sl14", "Úroky od 1.1.2021:", 10028, "UrokyOd");
  labelled(15, "Sl15", "Penz. připoj. st. přisp.:", 9547, "PenzPriPojSt");
  labelled(32, "Sl13", "DIP:", 9516, "DIP");
  labelled(32, "Sl14", "Poj. dlouh. péče:", 9583, "PojDloPec ");
  labelled(32, "Sl15", "Penz. poj. u inst.pen.poj.:", 10030, "PenzPojInstPOj");
  const std::string above = payrolldata::PensionSavingsAboveCaption() + ":";
  // This caption runs across all three bands, so the row cannot go through labelled, which keeps
  // label and amount in one.
  text(33, "Sl13", "Sl15", above.c_str(), kLeft);
  value(33, "Sl15", "Sl15", 65017, "PenzNadHranici", kRight);
  text(16, "Sl1", "Sl15", "Uplatnění slev:", kLeft, kBold);
  labelled(16, "Sl13", "Manžel/ka:", 9509, "Manzel");
  labelled(16, "Sl14", "Sleva exekuce:", 10029, "Exekuce");
  text(17, "Sl1", "Sl15", "Uplatnění slev v měsících:", kLeft, kBold);
  text(18, "Sl1", "Sl15", "Na invaliditu:", kLeft);
  // The heading of the children's block is a data column, not fixed text, so its wording comes
  // with the record.
  value(19, "Sl1", "Sl15", 65014, "SLevaDeti", kLeft, kBold);
  for (int m = 1; m <= 12; ++m) {
    // Parameters 0 to 2 are used by the page heading, so the months take 3 to 14.
    t.PlaceElement(2, MonthLeft(m), RowTop(17), MonthRight(m), RowBottom(17), Parameter(2 + m, kRight, 0));
    t.PlaceElement(2, MonthLeft(m), RowTop(18), MonthRight(m), RowBottom(18),
                   Column(RZPoPtsCode(DisabilityItem(m)), "Invalidita" + std::to_string(m), kRight));
  }
  for (int c = 1; c <= 7; ++c) {
    // Children 1 to 7 land on rows 20 to 26, which must be in the chained list above.
    const int row = 19 + c;
    value(row, "Sl1", "Sl15", ChildFirstNameItem(c), "DiteKrestni" + std::to_string(c), kLeft);
    // The variable name depends on the month alone and repeats for every child; only the code from
    // ChildMarkItem tells the children apart.
    for (int m = 1; m <= 12; ++m)
      t.PlaceElement(2, MonthLeft(m), RowTop(row), MonthRight(m), RowBottom(row),
                     Column(RZPoPtsCode(ChildMarkItem(c, m)), "ZvyhodneniDeti" + std::to_string(m), kRight));
  }
  // Without the flag no group is added at all, rather than one with option 0.
  if (one_per_page) {
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(RZPoPtsCode(10998), "_OsCisId", kLeft)));
    group.SetOptions(1);
  }
}

}  // namespace

void BuildAnnualSettlementBasisLayout(std::ostream& out, bool one_per_page) {
  (void)WriteTemplateGuarded(out, "Roční zúčtování daně - podklad",
                             [one_per_page](TptsSestava& t) { FillBasis(t, one_per_page); });
}

}  // namespace pel::reports
