// The page of report 163: the employee and the employer side by side, the
// months of the period as column headings, the form's lines with their
// numbers and labels and a cell per month, the note on the tax bonus and
// the signature.

#include <ostream>
#include <string>
#include <utility>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/confirmations/U_S_UZam.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// Carries the kind of period into the layout builder, whose signature takes nothing but the
// stream. The value stays between runs, so it has to be set before a layout whose period may
// differ is built.
bool g_layout_crosses_year = false;

// The printed lines of the grid: the form's number ("" for a sub-line) and
// the label.
struct TFormLine {
  const char* number;
  // nullptr stands for a label chosen while the page is built. Any such row would get the same
  // pair of texts, since the choice depends on the year-crossing flag alone.
  const char* label;
};

// Line i is printed in row R(9 + i) and its closing rule lies at Ram(10 + i), so 22 lines end at
// R31 and Ram32. A changed count needs the bounds of the row anchors changed too. A table with
// fewer entries than the count would leave null numbers, which the loop dereferences.
constexpr int kPrintedRows = 22;

// The position in this table is the row number handed to UZamGridCode: "1." is row 1 and "18." is
// row 21. Inserting or moving an entry parts the labels from their amounts unless the codes move
// with them.
const TFormLine kFormLines[kPrintedRows] = {
    {"1.", "Hrubá mzda včetně náhrad a odstupné(Kč)"},
    {"", "z toho: a) náhrada mzdy (Kč)"},
    {"", "            b) odstupné (Kč)"},
    {"2.", "------"},
    {"3.", "Vyměřovací základ pro soc. poj. (Kč)"},
    {"4.", nullptr},  // by the period
    {"5.", "Zaplaceno z řádku 4 (Kč)"},
    {"6.", "Vyměřovací základ pro zdr. pojištění (Kč)"},
    {"7.", "Zdravotní pojištění zaměstnance (Kč)"},
    {"8.", "Zaplaceno z řádku 7 (Kč)"},
    {"9.", "Kód zdravotní pojišťovny"},
    {"10.", "Dílčí základ daně (Kč)"},
    {"11.", "Sleva na dani (Kč)"},
    {"12.", "Daňové zvýhodnění (Kč)"},
    {"13.", "Záloha na daň z příjmu (Kč)"},
    {"14.", "Zaplaceno z řádku 13 (Kč)"},
    {"15.", "Náhrada mzdy za pracovní neschopnost (Kč)"},
    {"16.", "Výše mzdových nároků (celkem) (Kč)"},
    {"17.", "Zaplaceno z řádku 16 (Kč)"},
    {"", "z toho exekuce (Kč)"},
    {"18.", "Zbývá doplatit (Kč)"},
    {"", "z toho exekuce (Kč)"},
};

std::string Anchor(const char* stem, int n) { return stem + std::to_string(n); }

}  // namespace

void SetLabourOfficeIncomeLayoutCrossesYear(bool crosses) { g_layout_crosses_year = crosses; }

void BuildLabourOfficeIncomeConfirmationLayout(std::ostream& out) {
  namespace pt = printtemplates;
  const bool crosses = g_layout_crosses_year;
  (void)WriteTemplateGuarded(out, "Potvrzení o příjmech pro ÚP", [crosses](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 238);
    // Columns: line numbers, labels, the seven months; the identity block
    // has its own stops.
    pts::ChainAnchors(t, 7, {{"S1", 1}, {"S2", 20}, {"S3", 255}});
    // S3 to S10 are the eight edges of seven month columns. Month j lies between S(j + 2) and S(j
    // + 3), so month 1 is S3 to S4 and month 7 is S9 to S10. An eighth month would run into S11,
    // which belongs to the identity block.
    for (int n = 4; n <= 10; ++n) t.AddAnchorRelative(Anchor("S", n), 7, 65, Anchor("S", n - 1), nullptr);
    // The identity block starts over from the left, so the S numbers do not rise across the page:
    // the employer's part runs from S14 on its left to S10 on its right.
    t.AddAnchor(80, "S11", nullptr, 7);
    for (int n = 12; n <= 15; ++n) t.AddAnchorRelative(Anchor("S", n), 7, 88, Anchor("S", n - 1), nullptr);

    // Rows: the headings, six identity lines, then the frame rows with the
    // grid's lines between them.
    pts::TAnchorChain rows = {{"Hl1Z", 10}, {"Hl1K", 20}};
    for (int n = 1; n <= 6; ++n) {
      rows.emplace_back(Anchor("Id", n) + "Z", 5);
      rows.emplace_back(Anchor("Id", n) + "K", 20);
    }
    // Each frame row is a rule anchor, then the row's top (Z) after a gap of 5 and its bottom (K)
    // after 20. R9 holds the headings and R10 to R31 the 22 lines. The 15 before Ram9 parts the
    // grid from the identity lines.
    for (int n = 9; n <= 31; ++n) {
      rows.emplace_back(Anchor("Ram", n), n == 9 ? 15 : 0);
      rows.emplace_back(Anchor("R", n) + "Z", 5);
      rows.emplace_back(Anchor("R", n) + "K", 20);
    }
    // Ram32 has no row of its own; the rule under the last line, R31, is drawn there.
    rows.emplace_back("Ram32", 0);
    for (const auto& [name, gap] : {std::pair{"PoznZ", 15}, {"PoznK", 40}, {"RazZ", 80}, {"RazK", 20}}) {
      rows.emplace_back(name, gap);
    }
    pts::ChainAnchors(t, 2, nullptr, rows);
    t.SetNewBodyOnNewPage();

    const auto place = [&t](const std::string& l, const std::string& top, const std::string& r,
                            const std::string& bottom, auto element) {
      t.PlaceElement(2, l, top, r, bottom, std::move(element));
    };
    const auto text = [&](const std::string& l, const std::string& row, const std::string& r, const std::string& s,
                          pt::TAlignSet a, int style = 0, int size = 0) {
      place(l, row + "Z", r, row + "K", pts::Text(s, a, style, size));
    };
    const auto param = [&](const std::string& l, const std::string& row, const std::string& r, int n,
                           pt::TAlignSet a, int size = 0) { place(l, row + "Z", r, row + "K", pts::Parameter(n, a, size)); };
    const auto column = [&](const std::string& l, const std::string& row, const std::string& r, int code,
                            pt::TAlignSet a, int style = 0, int size = 0) {
      const std::string name = "AA" + std::to_string(code);
      place(l, row + "Z", r, row + "K",
            pt::TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, name, name, a, style));
    };

    text("S1", "Hl1", "S14", "Údaje o zaměstnanci", pts::kLeft, pts::kBold, 12);
    text("S14", "Hl1", "S10", "Zaměstnavatel", pts::kLeft, pts::kBold, 12);
    const std::pair<const char*, int> employee[] = {
        {"Příjmení:", 377}, {"Jméno:", 378}, {"Datum nar.:", 6}, {"Rodné číslo:", 2996}, {"Prac. poměr:", 60359}};
    for (int n = 1; n <= 5; ++n) {
      text("S1", Anchor("Id", n), "S11", employee[n - 1].first, pts::kLeft);
      column("S11", Anchor("Id", n), "S14", employee[n - 1].second, pts::kLeft, n == 1 ? pts::kBold : 0);
    }
    column("S1", "Id6", "S14", 60358, pts::kLeft);
    text("S14", "Id1", "S15", "Název:", pts::kLeft);
    param("S15", "Id1", "S10", 0, pts::kLeft);
    text("S14", "Id2", "S15", "IČ:", pts::kLeft);
    param("S15", "Id2", "S10", 3, pts::kLeft);
    text("S14", "Id3", "S15", "Sídlo:", pts::kLeft);
    param("S15", "Id3", "S10", 1, pts::kLeft);
    param("S15", "Id4", "S10", 2, pts::kLeft);

    // The months' headings.
    text("S2", "R9", "S3", "Měsíc", pts::kLeft, pts::kBold, 11);
    // Parameters 0 to 3 hold the employer's data and the headings start at 5: month 1 prints
    // parameter 5 and month 7 parameter 11. The job that fills the parameters has to keep this
    // numbering.
    for (int j = 1; j <= kUZamGridColumns; ++j) param(Anchor("S", j + 2), "R9", Anchor("S", j + 3), 4 + j, pts::kCentre, 11);
    t.PlaceElement(2, "S1", "Ram10", "S10", "Ram10", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop, 2));
    for (int i = 1; i <= kPrintedRows; ++i) {
      const std::string row = Anchor("R", 9 + i);
      const TFormLine& line = kFormLines[i - 1];
      const std::string label = line.label ? line.label
                                : crosses   ? "Soc. poj.+ důch. spoření zam. min. rok (Kč)"
                                            : "Sociální pojištění (Kč)";
      if (*line.number) text("S1", row, "S2", line.number, pts::kLeft);
      text("S2", row, "S3", label, pts::kLeft);
      for (int j = 1; j <= kUZamGridColumns; ++j)
        column(Anchor("S", j + 2), row, Anchor("S", j + 3), UZamGridCode(i, j), pts::kRight, 0, 11);
      // A rule closes each numbered line, below its last sub-line.
      const bool closes = i == kPrintedRows || *kFormLines[i].number;
      // kFormLines[i] is the line after the current one, as the table counts from 0. Row 1 is
      // followed by the sub-line a) and gets no rule; row 3 is followed by "2." and gets one at
      // Ram13. The test for the last row comes first and keeps the index inside the table.
      if (closes) {
        const std::string below = Anchor("Ram", 10 + i);
        t.PlaceElement(2, "S1", below, "S10", below, pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop, 2));
      }
    }

    place("S1", "PoznZ", "S10", "PoznK",
          pts::Text("Daňový bonus není mzdovým nárokem ve smyslu zákona 118/2000 Sb. Proto je nezahrnujte do "
                    "vykazovaných mzdových nároků zaměstnance.",
                    pt::AlignMember(4)));
    // The image goes into the gap of 80 between the note and the signature line. Without start
    // parameters, or with an empty path, that space stays blank.
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
      if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
        t.PlaceElement(2, "S7", "PoznK", "S10", "RazZ", std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
    }
    text("S7", "Raz", "S10", "razítko a podpis zaměstnavatele", pts::kCentre);
    t.PlaceElement(2, "S7", "RazZ", "S10", "RazZ", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
  });
}

}  // namespace pel::reports
