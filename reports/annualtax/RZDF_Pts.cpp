// The page of the annual settlement form: the values right-aligned in the
// form's rows over the full-page picture of the blank form.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/annualtax/U_S_RZDF.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Describes one printed page as a template and writes it to a stream. FillRZDFPts first adds named
// anchors, then places elements between four of them: left, top, right and bottom. The table
// kRZDFPtsRows drives both the loop that adds the row anchors and the loop that places the values.
// Both spell the names through RZDFPtsTop and RZDFPtsBottom, so a placed row refers to the anchors
// made for it. The start parameters supply the picture paths and may be null.
std::string RZDFPtsAa(int code) { return "AA" + std::to_string(code); }

struct TFormRow {
  const char* row;  // "3" gives the anchors "R3Z" and "R3K"
  int top;
  int code;         // 0: no value of its own
};
// Every row of the form with its top; rows 4, 5 and 36 stay empty.
constexpr TFormRow kRZDFPtsRows[] = {
    {"3", 322, 5308},    {"4", 346, 0},       {"5", 366, 0},       {"6", 345, 5318},   {"7", 366, 65015},
    {"8", 408, 5333},    {"8b", 431, 5321},   {"8a", 454, 5343},   {"9", 477, 5322},   {"10", 501, 5344},
    {"11", 522, 5340},   {"12", 545, 65001},  {"13", 567, 5323},   {"14", 588, 5325},  {"14b", 609, 5342},
    {"15", 631, 5311},   {"16", 653, 5314},   {"17", 674, 5316},   {"18", 695, 5317},  {"19", 718, 5315},
    {"21", 737, 65002},  {"22", 759, 5324},   {"23", 780, 5326},   {"24", 810, 65003}, {"25", 834, 65004},
    {"26", 855, 65005},  {"27", 877, 65006},  {"28", 900, 65007},  {"29", 921, 65008}, {"30", 942, 65009},
    {"31", 964, 65010},  {"32", 995, 65011},  {"33", 1016, 65012}, {"34", 1034, 65013}, {"35", 1079, 0},
    {"36", 1119, 0},
};

// Row 14b names its anchors with the letter last.
std::string RZDFPtsTop(const std::string& row) { return row == "14b" ? "R14Zb" : "R" + row + "Z"; }
// Must mirror RZDFPtsTop, since an element takes one edge from each: "8b" gives "R8bK", while
// "14b" gives "R14Kb".
std::string RZDFPtsBottom(const std::string& row) { return row == "14b" ? "R14Kb" : "R" + row + "K"; }

void FillRZDFPts(TptsSestava& t) {
  t.SetFont("Times New Roman", 9, 0, 238);
  t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // With an error code passed in, exists() returns false for a failed check instead of throwing,
  // so an unreadable path only drops the picture.
  std::error_code ec;
  // Without the picture of the form the values still print, on plain paper.
  if (const std::string form = sp ? sp->GetForm5460ImagePath() : std::string();
      !form.empty() && std::filesystem::exists(form, ec))
    t.SetPageLabel(true, true, false, 0, 0, 826, 1169, form);
  for (const auto& [name, at] : {std::pair{"SV6", 106}, {"SV1", 145}, {"SV2", 297}, {"SV0", 508}, {"SV3", 590},
                                 {"SV7", 597}, {"SV4", 660}, {"SV5", 700}, {"POkraj", 730}})
    t.AddAnchor(at, name, nullptr, 7);
  for (const auto& [row, top] : {std::pair{"0", 192}, {"1", 241}, {"2", 271}}) {
    t.AddAnchor(top, RZDFPtsTop(row), nullptr, 2);
    t.AddAnchor(top + 20, RZDFPtsBottom(row), nullptr, 2);
  }
  // The table is not sorted by height: row 4 has top 346 and row 6 has 345. Row "3" gets R3Z at
  // 322 and R3K at 339.
  for (const TFormRow& r : kRZDFPtsRows) {
    t.AddAnchor(r.top, RZDFPtsTop(r.row), nullptr, 2);
    t.AddAnchor(r.top + 17, RZDFPtsBottom(r.row), nullptr, 2);
  }
  const auto place = [&t](const char* l, const std::string& row, const char* r, auto element) {
    t.PlaceElement(2, l, RZDFPtsTop(row), r, RZDFPtsBottom(row), std::move(element));
  };
  place("SV0", "0", "POkraj", Parameter(1, kLeft, 0));
  // Every such element runs to POkraj; two on one row differ only in their left edge.
  const auto big = [&](const char* l, const std::string& row, int code, const char* var, int style) {
    place(l, row, "POkraj", TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 11, RZDFPtsAa(code), var, kLeft, style));
  };
  big("SV1", "1", 5354, "Jmeno", kBold);
  big("SV3", "1", 65014, "RC", 0);
  big("SV2", "2", 5306, "Adresa", 0);
  big("SV4", "2", 5307, "PSC", 0);
  for (const TFormRow& r : kRZDFPtsRows) {
    // Row 35 also has code 0, but it is filled after this loop from parameter 0.
    if (r.code == 0) continue;
    // Rows 8b and 8a share the variable of row 8.
    const std::string row = r.row;
    const std::string var = "Radek" + (row == "8b" || row == "8a" ? std::string("8") : row);
    // Row "8b" becomes column AA5321 with variable Radek8 between R8bZ and R8bK, whereas row "14b"
    // keeps its own Radek14b.
    place("SV3", row, "SV5", Column(RZDFPtsAa(r.code), var, kRight));
  }
  place("SV6", "35", "SV5", Parameter(0, kLeft, 0));
  if (sp) {
    if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
      t.PlaceElementAt(2, 516, 1070, 168, 72, std::make_unique<TptsObec_Obrazek>(0, 0, 0, 0, stamp));
  }
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(RZDFPtsAa(10998), "_OsCisId", kLeft)));
  // The same option value that FillBasis sets when one_per_page is true.
  group.SetOptions(1);
}

}  // namespace

void BuildAnnualSettlementFormLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Výpočet daně a dańového zvýhodnění", FillRZDFPts);
}

}  // namespace pel::reports
