// The page layout of the payment recapitulation: a block of the printed
// items with their four columns in each department's group footer and the
// same block of the company in the report end; and, for the quarter's
// liability insurance, the report end alone.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/LayoutTables.h"
#include "reports/frame/ReportFrame.h"
#include "reports/recap/WageRecap.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

namespace {

// All horizontal positions derive from the left margin 50 or the right margin 775. The captions
// run from 51 to 381 and the first value column starts at 439 - 55 = 384, so a caption stops 3
// short of the figures.
constexpr int kLevyOkraj = 50, kTextZ = kLevyOkraj + 1, kTextUtvarK = kTextZ + 45, kUtvarZ = kTextUtvarK + 2,
              kUtvarK = kUtvarZ + 50, kNazevUtvZ = kUtvarK + 1, kNazevUtvK = kNazevUtvZ + 290,
              kDppZ = kNazevUtvK - 55, kTextK = kTextZ + 330, kPojistneZ = kLevyOkraj + 400,
              kPojistneK = kPojistneZ + 200, kPravyOkraj = 775, kStr1Z = kPravyOkraj - 45, kStr1K = kStr1Z + 20,
              kStr2Z = kStr1K + 5, kStr2K = kStr2Z + 20;
// The order is the column number: entry c - 1 goes with RecapColumnHeading(c) and
// RecapColumnName(i, c, company), so a reordering here would put figures under the wrong heading.
constexpr const char* kValueColumns[] = {"DPP", "DPC", "OST", "SUM"};

// Elements are placed by anchor name, not by number. Both kinds of layout use these names, so this
// runs before the mode is looked at.
void RVLPtsColumnAnchors(TptsSestava& t) {
  for (const auto& [name, x] : std::vector<std::pair<const char*, int>>{
           {"LevyOkraj", kLevyOkraj}, {"TextZ", kTextZ}, {"TextUtvarK", kTextUtvarK}, {"UtvarZ", kUtvarZ},
           {"UtvarK", kUtvarK}, {"NazevUtvZ", kNazevUtvZ}, {"NazevUtvK", kNazevUtvK}, {"TextK", kTextK},
           {"PojistneZ", kPojistneZ}, {"PojistneK", kPojistneK}, {"PravyOkraj", kPravyOkraj}, {"Str1Z", kStr1Z},
           {"Str1K", kStr1K}, {"Str2Z", kStr2Z}, {"Str2K", kStr2K}})
    t.AddAnchor(x, name, nullptr, 7);
  // The four value columns follow each other, 98 wide.
  for (int c = 0; c < kRecapColumnCount; ++c) {
    t.AddAnchor(kDppZ + 98 * c, std::string(kValueColumns[c]) + "_Z", nullptr, 7);
    // The right edge of a column is the left edge of the next: DPP runs from 384 to 482, DPC from
    // 482 to 580 and SUM from 678 to 776.
    t.AddAnchor(kDppZ + 98 * (c + 1), std::string(kValueColumns[c]) + "_K", nullptr, 7);
  }
}

std::unique_ptr<TptsText_Parametr> RVLPtsParam(int n, TAlignSet align, int size, int style = 0) {
  return TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, n, align, style);
}

std::unique_ptr<TptsText_Promenna> RVLPtsValue(const std::string& column, int style) {
  return TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 0, column, column, kRight, style);
}

// One block of the printed items: in a department's footer bound to the
// department columns, in the report end to the company's. Gives the bottom
// of its last item row.
int ItemBlock(TptsSestava& t, TptsOddil_Skupina* group, int variant) {
  TFooterBlock block(t, group);
  const bool company = block.Company();
  block.Row("SpolUtvarZ", 3);
  block.Row("SpolUtvarK", 3 + 18);
  block.Row("SpolNadpisyZ", 3 + 9);
  block.Row("SpolNadpisyK", 3 + 9 + 18);
  block.Row("SpolUtvarUseckaZ", 21 + 3);
  block.Row("SpolUtvarUseckaK", 21 + 3 + 2);
  PlaceBlockHeading(block, "NazevUtvK", "NazevUtvZ", "NazevUtvK");
  for (int c = 1; c <= kRecapColumnCount; ++c) {
    const std::string col = kValueColumns[c - 1];
    block.Place(col + "_Z", "SpolNadpisyZ", col + "_K", "SpolNadpisyK", Text(RecapColumnHeading(c), kRight, kBold));
  }
  block.Place("LevyOkraj", "SpolUtvarUseckaZ", "PravyOkraj", "SpolUtvarUseckaK",
              TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 2));
  int top = 0, bottom = 0;
  bool first = true;
  for (int i = 1; i <= kRecapItemCount; ++i) {
    // A skipped item takes no space, because the position moves on only for printed ones. The
    // first row goes to whichever item is printed first, hence the flag instead of a test for i ==
    // 1.
    if (!IsRecapItemPrinted(i, variant)) continue;
    if (first) {
      // The rule above ends at 26, so the first item starts 5 below it at 31 and ends at 46.
      top = 21 + 3 + 2 + 5;
      bottom = top + 15;
    } else {
      // The step is counted from top to top, not from the previous bottom. Variant 70 sets the
      // rows 10 apart throughout; otherwise they are 12 apart, with 20 before item 100. After a
      // first row at 31 the second lies at 43 to 53, or at 41 to 51 under variant 70.
      top += variant == 70 ? 10 : (i == 100 ? 20 : 12);
      bottom = top + 10;
    }
    first = false;
    const std::string stem = RecapItem(i).stem;
    block.Row(stem + "_Z", top);
    block.Row(stem + "_K", bottom);
    const int style = i == 47 || i == 57 || i == 82 ? kBold : 0;
    block.Place("TextZ", stem + "_Z", "TextK", stem + "_K", Text(RecapItem(i).caption, kLeft, style));
    for (int c = 1; c <= kRecapColumnCount; ++c) {
      const std::string col = kValueColumns[c - 1];
      block.Place(col + "_Z", stem + "_Z", col + "_K", stem + "_K", RVLPtsValue(RecapColumnName(i, c, company), style));
    }
  }
  return bottom;
}

// Each number in the chain is the distance from the anchor before it, so 25, 20, 5, 15 puts the
// first heading at 25 to 45 and the second at 50 to 65. The seven rows below the rule borrow the
// names of items 1 to 7 but show a fixed text and parameters, not item columns.
void LiabilityInsurance(TptsSestava& t) {
  ChainAnchors(t, 3, {{"Nadpis1Z", 25}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 15}, {"Nadpis3Z", 5},
               {"Nadpis3K", 20}, {"SpolUtvarUseckaZ", 5}, {"SpolUtvarUseckaK", 2}});
  std::vector<std::string> rows;
  for (int k = 1; k <= 7; ++k) {
    const std::string stem = RecapItem(k).stem;
    // The first row has no predecessor in rows, so it hangs from the rule; the later ones hang
    // from the top of the previous row. Step and height are both 25, so the rows touch without
    // overlapping.
    if (k == 1) t.AddAnchorRelative(stem + "_Z", 3, 25, "SpolUtvarUseckaK", nullptr);
    else t.AddAnchorRelative(stem + "_Z", 3, 25, rows.back() + "_Z", nullptr);
    t.AddAnchorRelative(stem + "_K", 3, 25, stem + "_Z", nullptr);
    rows.push_back(stem);
  }
  // Completes both row anchors from one prefix: "Nadpis1" gives "Nadpis1Z" and "Nadpis1K", while
  // item(k) brings the underscore that the item rows have before Z and K.
  const auto at = [&](const char* left, const std::string& row, auto element) {
    t.PlaceElement(3, left, row + "Z", "PojistneK", row + "K", std::move(element));
  };
  const auto item = [&](int k) { return rows[static_cast<std::size_t>(k - 1)] + "_"; };
  at("LevyOkraj", "Nadpis1", RVLPtsParam(0, kLeft, 9));
  at("LevyOkraj", "Nadpis1", RVLPtsParam(2, kRight, 0));
  at("LevyOkraj", "Nadpis2", RVLPtsParam(16, kLeft, 9));
  at("LevyOkraj", "Nadpis3", RVLPtsParam(1, kCentre, 11, kBold));
  at("LevyOkraj", "SpolUtvarUsecka", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 2));
  at("TextZ", item(1), Text("Zákonné pojištění odpovědnosti organizace při pracovním úrazu :", kLeft, kBold));
  // Items 2 to 4 take the parameters in pairs, a left and a right text in one box: 3 and 4, then 5
  // and 6, then 7 and 8.
  for (int k = 0; k < 3; ++k) {
    at("TextZ", item(2 + k), RVLPtsParam(3 + 2 * k, kLeft, 0));
    at("TextZ", item(2 + k), RVLPtsParam(4 + 2 * k, kRight, 0));
  }
  at("TextZ", item(5), RVLPtsParam(9, kLeft, 0, kBold));
  at("TextZ", item(5), RVLPtsParam(10, kRight, 0, kBold));
  at("TextZ", item(6), RVLPtsParam(11, kLeft, 0, kBold));
  at("PojistneZ", item(6), RVLPtsParam(12, kLeft, 0, kBold));
  at("TextZ", item(6), RVLPtsParam(13, kRight, 0, kBold));
  at("PojistneZ", item(7), RVLPtsParam(14, kLeft, 0, kBold));
  at("TextZ", item(7), RVLPtsParam(15, kRight, 0, kBold));
}

}  // namespace

// The stream is the only argument, so mode, variant and NoData must be set in PaymentRecapState
// before the layout is built.
void BuildPaymentRecapLayout(std::ostream& out) {
  const TPaymentRecapState& st = PaymentRecapState();
  (void)WriteTemplateGuarded(out, "Rekapitulace vyplat", [&st](TptsSestava& t) {
    t.SetPageFormat(0, 826, 1169, 10, 10, 10, 10, 1, 0);
    t.SetFont("Courier New", 7, 238, 0);
    RVLPtsColumnAnchors(t);
    if (st.Mode == 2) {
      LiabilityInsurance(t);
      return;
    }
    ChainAnchors(t, 1, {{"HlavaNadpis1Z", 1}, {"HlavaNadpis1K", 14}, {"HlavaNadpis2Z", 1}, {"HlavaNadpis2K", 14},
                 {"HlavaNadpis3Z", 1}, {"HlavaNadpis3K", 16}});
    // Without data the page heading and the department group are left out, but the company block
    // and the signature line are still placed.
    if (!st.NoData) {
      t.PlaceElement(1, "Str1Z", "HlavaNadpis1Z", "Str1K", "HlavaNadpis1K",
                     std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
      // The slash is centred over both number boxes, 730 to 775, so its middle at 752.5 falls into
      // the gap between 750 and 755.
      t.PlaceElement(1, "Str1Z", "HlavaNadpis1Z", "Str2K", "HlavaNadpis1K", Text("/", kCentre));
      t.PlaceElement(1, "Str2Z", "HlavaNadpis1Z", "Str2K", "HlavaNadpis1K",
                     std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
      t.PlaceElement(1, "LevyOkraj", "HlavaNadpis1Z", "PravyOkraj", "HlavaNadpis1K", RVLPtsParam(0, kLeft, 9));
      t.PlaceElement(1, "LevyOkraj", "HlavaNadpis2Z", "PravyOkraj", "HlavaNadpis2K", RVLPtsParam(3, kLeft, 0));
      t.PlaceElement(1, "LevyOkraj", "HlavaNadpis2Z", "PravyOkraj", "HlavaNadpis2K", RVLPtsParam(2, kRight, 0));
      t.PlaceElement(1, "LevyOkraj", "HlavaNadpis3Z", "PravyOkraj", "HlavaNadpis3K", RVLPtsParam(1, kCentre, 10, kBold));
      auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "Utvar", kLeft)));
      group.SetOptions(1);
      (void)ItemBlock(t, &group, st.Variant);
    }
    const int last = ItemBlock(t, nullptr, st.Variant);
    // The closing lines follow the last item row, whose position depends on the variant. With last
    // = 100 they lie at 115 to 127 and 132 to 144, and the signature at 159 to 169.
    t.AddAnchor(last + 15, "KonecOrgUhrnBonusuZ", nullptr, 3);
    t.AddAnchorRelative("KonecOrgUhrnBonusuK", 3, 12, "KonecOrgUhrnBonusuZ", nullptr);
    t.AddAnchorRelative("KonecOrgUhrnBonusuZ1", 3, 5, "KonecOrgUhrnBonusuK", nullptr);
    t.AddAnchorRelative("KonecOrgUhrnBonusuK1", 3, 12, "KonecOrgUhrnBonusuZ1", nullptr);
    t.AddAnchorRelative("DatRazZ", 3, 15, "KonecOrgUhrnBonusuK1", nullptr);
    t.AddAnchorRelative("DatRazK", 3, 10, "DatRazZ", nullptr);
    t.PlaceElement(3, "LevyOkraj", "KonecOrgUhrnBonusuZ", "PravyOkraj", "KonecOrgUhrnBonusuK", RVLPtsParam(4, kLeft, 0));
    t.PlaceElement(3, "LevyOkraj", "KonecOrgUhrnBonusuZ1", "PravyOkraj", "KonecOrgUhrnBonusuK1", RVLPtsParam(5, kLeft, 0));
    t.PlaceElement(3, "LevyOkraj", "DatRazZ", "TextK", "DatRazK", Text("Datum:.................", kLeft));
    t.PlaceElement(3, "TextUtvarK", "DatRazZ", "PravyOkraj", "DatRazK", Text("Podpis a razítko:", kRight));
  });
}

}  // namespace pel::reports
