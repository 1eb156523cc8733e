// The page layout of both parts of the tax statement annex: a landscape
// table of nine columns under a two-line caption band with the column
// numbers, the columns and captions chosen by the part.

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/taxwithheld/U_S_PrVD.h"

namespace pel::reports {

namespace {

namespace pt = printtemplates;

constexpr pt::TAlignSet kCaption = pts::kCentre;
// The two captions that span both caption lines also carry bit 16.
constexpr pt::TAlignSet kSpanning = static_cast<pt::TAlignSet>(pts::kCentre | 16);

// One table column. The same entry drives the column's anchors, its caption, its number and its
// value in the body, so a column is changed here and not in the drawing code. The width leaves out
// the margin of 5 on either side.
struct TAnnexColumn {
  int width;
  const char* caption1;  // upper line, or the whole caption
  const char* caption2;  // lower line (nullptr: one-line caption)
  bool spans;            // one caption over both lines
  const char* number;
  int code;  // 0: no value
  const char* label;
  pt::TAlignSet align;
};

// Part 2 gives the amounts and any other value the identity columns. The arrays are static, so the
// returned reference stays valid after the call. Both have nine entries, which the loops below
// count on.
const std::array<TAnnexColumn, 9>& PrVDPtsColumns(int part) {
  // The widths add up to 960 in both tables. With nine times 10 for the margins, Sv10 lies 1050 to
  // the right of Sv1 in either part; keep the sum when changing a width, because the heading boxes
  // and the outer rules end at Sv10.
  static const std::array<TAnnexColumn, 9> identity = {{
      {40, "        Poř. číslo", nullptr, true, nullptr, kAnnexOrder, "Poradi", pts::kCentre},
      {40, "Kód státu", nullptr, true, "sl. 1", 2998, "CisloStatu", pts::kCentre},
      {180, "Příjmení", nullptr, false, "sl. 2", 377, "Prijmeni", pts::kLeft},
      {150, "Jméno", nullptr, false, "sl. 3", 378, "Krestni", pts::kLeft},
      {180, "Obec", nullptr, false, "sl. 4", 387, "AdresaObec", pts::kLeft},
      {150, "Ulice", nullptr, false, "sl. 5", 385, "AdresaUlice", pts::kLeft},
      {60, "Č.p./or.", nullptr, false, "sl. 6", 2993, "AdresaCislo", pts::kLeft},
      {60, "PSČ", nullptr, false, "sl. 7", kAnnexPostcode, "Psc", pts::kLeft},
      {100, "                     Datum narození", nullptr, true, "sl. 8", 2997, "Narozen", pts::kLeft},
  }};
  static const std::array<TAnnexColumn, 9> amounts = {{
      {20, "        Poř. číslo", nullptr, true, nullptr, kAnnexOrder, "Poradi", pts::kCentre},
      {120, "Daňové identifikační", "číslo", false, "sl. 9", kAnnexTaxId, "DicZam", pts::kCentre},
      {100, "Rodné číslo", nullptr, false, "sl. 10", kAnnexBirthNumber, "RodneCislo", pts::kCentre},
      {100, "Číslo pasu", nullptr, false, "sl. 11", kAnnexPassport, "CisloOP", pts::kCentre},
      {120, "Úhrn příjmů", nullptr, false, "sl. 12", kAnnexIncome, "ZdanPrij", pts::kRight},
      {120, "Zúčtováno v měsíci", nullptr, false, "sl. 13", kAnnexMonths, "ZuctVMes", pts::kCentre},
      {120, "Pojistné", nullptr, false, "sl. 14", kAnnexInsurance, "Pojistne", pts::kRight},
      {120, "Úhrn základů", "daně", false, "sl. 15", kAnnexTaxBase, "DanZaklad", pts::kRight},
      {140, "Úhrn sražených záloh na", "daň po slevě nebo daně", false, "sl. 16", kAnnexTax, "Dan", pts::kRight},
  }};
  return part == 2 ? amounts : identity;
}

// Builds an anchor's name: "Sl", 3 and "Z" give "Sl3Z".
std::string Anchor(const char* stem, int k, const char* end = "") { return stem + std::to_string(k) + end; }

void FillPrVDPts(pt::TptsSestava& t) {
  // Read while the layout is being filled, so the part has to be chosen before the layout is
  // built.
  const int part = TaxStatementAnnexPart();
  const auto& columns = PrVDPtsColumns(part);
  t.SetOrientation(1);

  t.AddAnchor(1, "Sv1", nullptr, 7);
  // Carries the column edge the next cell hangs on. Sv1 lies at 1, so the first identity column
  // runs from 6 to 46 and Sv2 lies at 51; a changed width moves everything to its right.
  std::string previous = "Sv1";
  for (int k = 1; k <= 9; ++k) {
    const TAnnexColumn& c = columns[static_cast<std::size_t>(k - 1)];
    t.AddAnchorRelative(Anchor("Sl", k, "Z"), 7, 5, previous, nullptr);
    t.AddAnchorRelative(Anchor("Sl", k, "K"), 7, c.width, Anchor("Sl", k, "Z"), nullptr);
    previous = Anchor("Sv", k + 1);
    t.AddAnchorRelative(previous, 7, 5, Anchor("Sl", k, "K"), nullptr);
  }
  // Sv11 and Sv12 continue the numbering but are no column edges: they divide the heading above
  // the table, measured from Sv1. The loop ends at Sv10, so the names do not clash.
  t.AddAnchorRelative("Sv11", 7, 300, "Sv1", nullptr);
  t.AddAnchorRelative("Sv12", 7, 940, "Sv1", nullptr);

  // Each distance counts from the anchor before it. R1 to R2 (40) holds the captions and R2 to R3
  // (20) the column numbers.
  pts::ChainAnchors(t, 1, {{"Nadpis1Z", 1}, {"Nadpis1K", 25}, {"Nadpis2Z", 3}, {"Nadpis2K", 17}, {"R1", 20},
                           {"R2", 40}, {"R3", 20}});
  // Splits the caption space into an upper line of 17 and a lower one of 23. It hangs on R1
  // outside the chain, as a link inside it would push R2 and R3 down.
  t.AddAnchorRelative("R4", 1, 17, "R1", nullptr);
  pts::ChainAnchors(t, 2, {{"DataZ", 0}, {"DataK", 15}, {"Usecka", 5}});

  t.PlaceElement(1, "Sv1", "Nadpis1Z", "Sv11", "Nadpis1K",
                 pts::Text("Daňové identifikační číslo plátce daně", pts::kLeft, 0, 11));
  t.PlaceElement(1, "Sv12", "Nadpis1Z", "Sv10", "Nadpis1K", pts::Text("Tabulka list č.:", pts::kLeft, 0, 11));
  // Shares the box of the "Tabulka list č.:" text, which is aligned left while the number is
  // aligned right. From Sv12 to Sv10 the box is 110 wide.
  auto page = std::make_unique<pt::TptsCisloStrany>(0, 0, 0, 0, "", 11, pts::kRight);
  t.PlaceElement(1, "Sv12", "Nadpis1Z", "Sv10", "Nadpis1K", std::move(page));
  t.PlaceElement(1, "Sv1", "Nadpis2Z", "Sv11", "Nadpis2K", pts::Parameter(0, pts::kLeft, 12));
  t.PlaceElement(1, "Sv11", "Nadpis2Z", "Sv10", "Nadpis2K", pts::Parameter(1, pts::kLeft, 12));
  t.PlaceElement(1, "Sv1", "R1", "Sv10", "R3", pt::TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 3));
  // The caption band's rules: under the captions and between the cells.
  t.PlaceElement(1, "Sv1", "R2", "Sv10", "R3", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));

  for (int k = 1; k <= 9; ++k) {
    const TAnnexColumn& c = columns[static_cast<std::size_t>(k - 1)];
    const std::string z = Anchor("Sl", k, "Z"), kk = Anchor("Sl", k, "K");
    const std::string left = Anchor("Sv", k), right = Anchor("Sv", k + 1);
    if (k == 1) {
      // The first column has no number, so its caption takes the number row as well, down to R3.
      t.PlaceElement(1, z, "R1", kk, "R3", pts::Text(c.caption1, kSpanning, 0, 10));
    } else if (c.spans) {
      // Ends at R2 to leave room for the number. Of the spanning columns handled here, the ninth
      // gets the extra bit and the second does not.
      t.PlaceElement(1, z, "R1", kk, "R2", pts::Text(c.caption1, k == 9 ? kSpanning : kCaption, 0, 10));
    } else if (c.caption2) {
      t.PlaceElement(1, z, "R1", kk, "R4", pts::Text(c.caption1, kCaption, 0, 10));
      t.PlaceElement(1, z, "R4", kk, "R2", pts::Text(c.caption2, kCaption, 0, 10));
    } else {
      // A one-line caption goes on the lower line, level with the second line of the two-line
      // captions.
      t.PlaceElement(1, z, "R4", kk, "R2", pts::Text(c.caption1, kCaption, 0, 10));
    }
    if (c.number) t.PlaceElement(1, z, "R2", kk, "R3", pts::Text(c.number, kCaption, 0, 10));
    // Not for the first column, whose left edge is already drawn by the frame around the band.
    if (k > 1) t.PlaceElement(1, left, "R1", left, "R3", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameLeft));
    // The body: the part's value and the rules between the columns down to
    // the line's rule.
    if (c.code != 0) {
      // The data column is named by the code: 2998 gives "AA2998".
      const std::string column = "AA" + std::to_string(c.code);
      t.PlaceElement(2, z, "DataZ", kk, "DataK", pts::Column(column, c.label, c.align));
    }
    // Runs 5 past the text down to Usecka, so the vertical rules meet the horizontal one and join
    // up from row to row.
    t.PlaceElement(2, left, "DataZ", left, "Usecka", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameLeft));
    (void)right;
  }
  // The loop draws left edges only and the body has no frame, so the table's right edge is added
  // here.
  t.PlaceElement(2, "Sv10", "DataZ", "Sv10", "Usecka", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameLeft));
  t.PlaceElement(2, "Sv1", "Usecka", "Sv10", "Usecka", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
}

}  // namespace

// The fill function has no argument for the part and asks TaxStatementAnnexPart itself, so the two
// parts differ in that setting and not in this call.
void BuildTaxStatementAnnexLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Příloha k Vyúčtování daně z příjmu", FillPrVDPts);
}

}  // namespace pel::reports
