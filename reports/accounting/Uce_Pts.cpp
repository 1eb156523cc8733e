// The page layouts of the two accounting reports: the detail of the
// postings (its columns chosen by the accounting program that receives
// them, "P125") and the recapitulation by account.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/accounting/AccountingReports.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::accounting {

namespace {

// Left, cut where the column ends.
constexpr TAlignSet kLeftClipped = kLeft | AlignMember(6);

// A detail column: its width and where it starts (the gap after the end of
// `after`, or after the column before it when `after` is empty).
struct TColumn {
  // AddColumns turns this base name into two anchors, name + "Z" for the left edge and name + "K"
  // for the right; headings and values are placed by those.
  const char* name;
  int width;
  int gap = 2;
  // Goes to AddAnchorRelative as it stands, so it needs the edge letter ("NaklStrK") and an anchor
  // added earlier.
  const char* after = nullptr;
};

bool InRange(int v, int from, int to) { return v >= from && v <= to; }
// Tested first by both column functions and both Fill functions. Their conditions must agree, or a
// cell would name an anchor that AddColumns never made.
bool OutputCodes(int p125) { return InRange(p125, 10, 19) || InRange(p125, 89, 99); }

// The first matching condition wins. Program 255 therefore gets its Predkontace column only with
// p325 non-zero, because with p325 at 0 the plain set answers before it. Program 32 passes over
// the plain set whatever p325 is and ends at the last one.
std::vector<TColumn> DeductionColumns(const TAccountingRules& r) {
  if (OutputCodes(r.p125))
    return {{"Nazev", 205}, {"UcetMD", 60, 10}, {"UcetD", 60}, {"Vykon", 60}, {"NaklStr", 60},
            {"OsUcet", 60}, {"Fakt", 60},       {"Kc", 100}};
  if (r.p125 == 35) return {{"Nazev", 200}, {"UcetMD", 80, 10}, {"UcetD", 80}, {"NaklStr", 100}, {"Kc", 100}};
  if (r.p325 == 0 && r.p125 != 32)
    return {{"Nazev", 260}, {"UcetMD", 80, 10}, {"UcetD", 80}, {"NaklStr", 60}, {"Doklad", 100}, {"Kc", 100}};
  if (r.p125 == 255)
    return {{"Nazev", 250}, {"Predkontace", 70}, {"UcetMD", 80}, {"UcetD", 80}, {"NaklStr", 70}, {"Kc", 100}};
  // Kc is measured from NaklStrK and not from DokladK, so the two share one strip: Doklad lies 5
  // to 55 units past NaklStrK and Kc 2 to 102. Doklad thus adds nothing to the width of the row.
  return {{"Nazev", 250}, {"UcetMD", 80, 0}, {"UcetD", 80}, {"NaklStr", 70}, {"Doklad", 50, 5},
          {"Kc", 100, 2, "NaklStrK"}};
}

// NaklStr stands in each of these sets, and FillWageDetail relies on it by placing the centre
// without a test. Doklad is missing from the output codes' set and from the last two.
std::vector<TColumn> WageColumns(const TAccountingRules& r) {
  if (OutputCodes(r.p125))
    return {{"Nazev", 225},   {"UcetMD", 60, 10}, {"UcetD", 60}, {"Vykon", 50}, {"NaklStr", 50},
            {"OsUcet", 50},   {"Fakt", 50},       {"Akce", 50},  {"Kc", 100}};
  if (r.p125 == 21 || r.p125 == 31)
    return {{"Nazev", 200}, {"UcetMD", 70, 10}, {"UcetD", 70}, {"NaklStr", 70},
            {"Vykon", 50},  {"Doklad", 90},     {"Kc", 100}};
  if (r.p125 == 36)
    return {{"Nazev", 200}, {"UcetMD", 70, 10}, {"UcetD", 70}, {"NaklStr", 70},
            {"Akce", 50},   {"Doklad", 90},     {"Kc", 100}};
  if (r.p325 == 0 && r.p125 != 32)
    return {{"Nazev", 260}, {"UcetMD", 70, 10}, {"UcetD", 70}, {"NaklStr", 70}, {"Doklad", 90}, {"Kc", 100}};
  if (r.p125 == 255)
    return {{"Nazev", 230}, {"Predkontace", 70}, {"UcetMD", 70}, {"UcetD", 80}, {"NaklStr", 100}, {"Kc", 100, 20}};
  return {{"Nazev", 230}, {"UcetMD", 70, 0}, {"UcetD", 80}, {"NaklStr", 100}, {"Kc", 100, 20}};
}

bool HasUcePts(const std::vector<TColumn>& columns, const std::string& name) {
  for (const auto& c : columns)
    if (name == c.name) return true;
  return false;
}

// Chains the row from left to right; only DruhZ has a fixed place, so a change of kind_at moves
// everything. Deductions under 35 give DruhZ 15, DruhK 35, NazevZ 37, NazevK 237, UcetMDZ 247 and
// so on to KcZ 513 and KcK 613.
void AddColumns(TptsSestava& t, int kind_at, int kind_width, const std::vector<TColumn>& columns) {
  t.AddAnchor(kind_at, "DruhZ", nullptr, 7);
  t.AddAnchorRelative("DruhK", 7, kind_width, "DruhZ", nullptr);
  std::string previous = "DruhK";
  for (const auto& c : columns) {
    const std::string z = std::string(c.name) + "Z", k = std::string(c.name) + "K";
    t.AddAnchorRelative(z, 7, c.gap, c.after ? c.after : previous, nullptr);
    t.AddAnchorRelative(k, 7, c.width, z, nullptr);
    previous = k;
  }
  // Hung from KcZ, so a column set must hold Kc. Kc is 100 wide in the sets above, which puts
  // Str2K exactly on the row's right edge.
  for (const auto& [name, at] : {std::pair{"Str1Z", 55}, {"Str1K", 75}, {"Str2Z", 80}, {"Str2K", 100}})
    t.AddAnchorRelative(name, 7, at, "KcZ", nullptr);
}

// The heading rows, the rule and the title parameters of a detail page.
void PlaceDetailHeader(TptsSestava& t) {
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "DruhZ", "Nadpis1Z", "KcK", "Nadpis1K", Parameter(0, kLeft, 12));
  // Parameters 3 and 1 share the second row, one from each side, so their texts must fit the width
  // together.
  t.PlaceElement(1, "DruhZ", "Nadpis2Z", "KcK", "Nadpis2K", Parameter(3, kLeft, 12));
  t.PlaceElement(1, "DruhZ", "Nadpis2Z", "KcK", "Nadpis2K", Parameter(1, kRight, 12));
  t.PlaceElement(1, "DruhZ", "Nadpis3Z", "KcK", "Nadpis3K", Parameter(2, kCentre, 14));
  // UseckaZ is chained before heading row 5 and UseckaK after row 6, so the graphic spans the
  // column headings: 5 + 20 + 5 + 20 + 5 = 55 units.
  t.PlaceElement(1, "DruhZ", "UseckaZ", "KcK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.SetSectionOption(1, nullptr, 10);
}

// `from` and `to` are whole anchor names with their edge letters, so that one text can span
// several columns.
void UcePtsHeading(TptsSestava& t, int row, const char* from, const char* to, const std::string& text, TAlignSet align) {
  const std::string r = "Nadpis" + std::to_string(row);
  t.PlaceElement(1, from, r + "Z", to, r + "K", Text(text, align));
}

// Takes a base name and adds the edge letters itself. The column need not be the one the data is
// named after: wages under 31 print "_Vykon" in Doklad. Note that Column wants the data column
// first and the variable second, the reverse of the order here.
void UcePtsValue(TptsSestava& t, const std::string& column_anchor, const std::string& variable, const std::string& column,
           TAlignSet align) {
  t.PlaceElement(2, column_anchor + "Z", "DataZ", column_anchor + "K", "DataK", Column(column, variable, align));
}

// The body's common values, the group by kind with its footer.
void PlaceBodyAndGroup(TptsSestava& t, const std::vector<TColumn>& columns) {
  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 15}});
  UcePtsValue(t, "Druh", "Druh", "_Druh", kLeft);
  UcePtsValue(t, "Nazev", "Nazev", "_Nazev", kLeftClipped);
  if (HasUcePts(columns, "Predkontace")) UcePtsValue(t, "Predkontace", "Predkontace", "_Predkontace", kLeftClipped);
  UcePtsValue(t, "UcetMD", "UcetMD", "_UcetMD", kLeft);
  UcePtsValue(t, "UcetD", "UcetD", "_UcetD", kLeft);
  UcePtsValue(t, "Kc", "_Kc", "_Kc", kRight);

  // Kept for designers who print the kind's sum by the engine's function.
  t.AddFunction(std::make_unique<TptsFunkce>("SumaKc", 0, "#_Kc", 0, 10, 2, 0));
  // The group breaks on the value at which the rows' running sums restart, so a kind that returns
  // later in the list gets a second group and footer.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Druh", "Druh", kLeft)));
  // The same two names as in the body, but owned by the group, which gives the footer a line
  // height of its own.
  t.AddAnchor(5, "DataZ", &group, 6);
  t.AddAnchorRelative("DataK", 6, 20, "DataZ", &group);
  t.PlaceElementInGroup(group, true, "DruhZ", "DataZ", "DruhK", "DataK", Column("_Druh", "DruhSr", kLeft, kBold));
  t.PlaceElementInGroup(group, true, "NazevZ", "DataZ", "NazevK", "DataK", Text("Celkem", kLeft, kBold));
  // Prints the running sum delivered with the rows, which at the group's end is the kind's total:
  // after rows of 2 500 and 1 500 it stands at 4 000.
  t.PlaceElementInGroup(group, true, "KcZ", "DataZ", "KcK", "DataK", Column("_SumaKc", "_SumaKc", kRight, kBold));
}

void PlaceCommonHeadings(TptsSestava& t, const std::vector<TColumn>& columns, bool wages) {
  UcePtsHeading(t, 5, "DruhZ", "NazevK", wages ? "Účetní" : "Číslo a Název", kLeft);
  UcePtsHeading(t, 5, "UcetMDZ", "UcetDK", "            Účet", kLeft);
  if (!wages) UcePtsHeading(t, 6, "DruhZ", "DruhK", " ", kLeft);
  UcePtsHeading(t, 6, "DruhZ", "NazevK", wages ? "Skupina a Název" : "Srážky", kLeft);
  if (HasUcePts(columns, "Predkontace")) UcePtsHeading(t, 6, "PredkontaceZ", "PredkontaceK", "Předkon.", kLeft);
  UcePtsHeading(t, 6, "UcetMDZ", "UcetMDK", "Má Dáti", kLeft);
  UcePtsHeading(t, 6, "UcetDZ", "UcetDK", "Dal", kLeft);
  UcePtsHeading(t, 6, "KcZ", "KcK", "Kč", kRight);
}

void FillDeductionDetail(TptsSestava& t, const TAccountingRules& r) {
  t.SetFont("Times New Roman", 10, 0, 0);
  const auto columns = DeductionColumns(r);
  AddColumns(t, 15, 20, columns);
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 5}, {"Nadpis5K", 20}, {"Nadpis6Z", 5},
                      {"Nadpis6K", 20}, {"UseckaK", 5}});
  PlaceDetailHeader(t);
  PlaceCommonHeadings(t, columns, false);
  PlaceBodyAndGroup(t, columns);
  const int p = r.p125;
  // Places a column's heading and value together, or neither when the chosen set lacks the column,
  // so the branches below can name a column without checking for its anchors.
  const auto both = [&](const char* column, const char* heading, TAlignSet heading_align, const char* variable,
                        const char* value, TAlignSet value_align) {
    if (!HasUcePts(columns, column)) return;
    const std::string c = column;
    UcePtsHeading(t, 6, (c + "Z").c_str(), (c + "K").c_str(), heading, heading_align);
    UcePtsValue(t, c, variable, value, value_align);
  };
  if (OutputCodes(p)) {
    both("Vykon", "Výkon", kRight, "Vykon", "_Vykon", kRight);
    both("NaklStr", "Střed.", kRight, "NaklStred", "_NaklStr", kRight);
    both("OsUcet", "Os.účet", kRight, "OsUcet", "_OsUcet", kRight);
    both("Fakt", "Fakt.měs.", kRight, "Fakt", "_Fakt", kRight);
  } else if (p == 20 || p == 24 || p == 50 || p == 59 || p == 81 || p == 82 || p == 84) {
    // This branch comes before the p325 test, so these programs print "_NaklStr" even when p325 is
    // set.
    both("NaklStr", "Středisko", kLeft, "NaklStred", "_NaklStr", kRight);
    // Under 82 the Doklad column keeps its place in the row but stays blank.
    if (p != 82) both("Doklad", "Doklad", kLeft, "Doklad", "_Doklad", kLeft);
  } else if (p == 35) {
    both("NaklStr", "Středisko", kLeft, "NaklStred", "_NaklStr", kLeft);
  } else if (r.p325 == 0 && p != 32) {
    both("NaklStr", "Útvar", kRight, "Utvar", "_Utvar", kRight);
    both("Doklad", "Doklad", kLeft, "Doklad", "_Doklad", kLeft);
  } else if (p == 0) {
    // Reached only with p325 non-zero, as the branch above takes p325 at 0; hence the centre by
    // its name.
    both("NaklStr", "Středisko", kLeft, "NaklStred", "_NaklStrNaz", kLeft);
  }
}

void FillWageDetail(TptsSestava& t, const TAccountingRules& r) {
  t.SetFont("Times New Roman", 10, 0, 0);
  t.SetPageFormat(0, 826, 1169, 70, 50, 70, 30, 1, 0);
  const auto columns = WageColumns(r);
  const bool output_codes = OutputCodes(r.p125);
  // The output codes have nine columns after the kind, so their row starts further left with a
  // narrower kind: 10 + 25 brings KcK to 756, where 15 + 30 would bring it to 766.
  AddColumns(t, output_codes ? 10 : 15, output_codes ? 25 : 30, columns);
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 10}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 5}, {"Nadpis5K", 20}, {"Nadpis6Z", 5},
                      {"Nadpis6K", 20}, {"UseckaK", 5}});
  PlaceDetailHeader(t);
  PlaceCommonHeadings(t, columns, true);
  PlaceBodyAndGroup(t, columns);
  const int p = r.p125;
  const bool by_number = r.p325 == 0 && p != 32;
  // Placed here once for whichever program, so the branches below never place the centre's value
  // again. Numbers are aligned right, names left.
  UcePtsValue(t, "NaklStr", "NaklStred", by_number ? "_NaklStr" : "_NaklStrNaz", by_number ? kRight : kLeft);
  const auto heading = [&](const char* from, const char* to, const char* text, TAlignSet align) {
    UcePtsHeading(t, 6, from, to, text, align);
  };
  if (output_codes) {
    for (const auto& [column, text] : {std::pair{"Vykon", "Výkon"}, {"NaklStr", "Střed."}, {"OsUcet", "Os.účet"},
                                       {"Fakt", "Fakt.m."}, {"Akce", "Akce"}}) {
      const std::string c = column;
      heading((c + "Z").c_str(), (c + "K").c_str(), text, kRight);
    }
    UcePtsValue(t, "Vykon", "Vykon", "_Vykon", kRight);
    UcePtsValue(t, "OsUcet", "OsUcet", "_OsUcet", kRight);
    UcePtsValue(t, "Fakt", "Fakt", "_Fakt", kRight);
    UcePtsValue(t, "Akce", "Akce", "_Akce", kRight);
  } else if (p == 21) {
    heading("VykonZ", "VykonK", "Order", kRight);
    UcePtsValue(t, "Doklad", "Vykon", "_Vykon", kRight);
  } else if (p == 31) {
    heading("NaklStrZ", "NaklStrK", "Středisko", kLeft);
    // The heading runs on to DokladK because the value is printed in the Doklad column; both are
    // right-aligned and so end at the same edge.
    heading("VykonZ", "DokladK", "Výkon", kRight);
    UcePtsValue(t, "Doklad", "_Vykon", "_Vykon", kRight);
  } else if (p == 36) {
    heading("NaklStrZ", "NaklStrK", "Středisko", kLeft);
    heading("AkceZ", "DokladK", "Zakázka", kRight);
    UcePtsValue(t, "Doklad", "Kj", "_KJ", kRight);
  } else if (p == 57) {
    heading("NaklStrZ", "NaklStrK", "Středisko", kLeft);
    // Under 57 the set has Doklad only with p325 at 0. With p325 set the last set applies, and the
    // heading would name anchors that don't exist.
    if (HasUcePts(columns, "Doklad")) {
      heading("DokladZ", "DokladK", "Zakázka", kLeft);
      UcePtsValue(t, "Doklad", "_Vykon", "_Vykon", kRight);
    }
  } else if (by_number) {
    heading("NaklStrZ", "NaklStrK", "Středisko", kLeft);
    // No HasUcePts here: by_number, with the programs above taken out, means the plain set, which
    // has Doklad.
    if (p != 82) {
      heading("DokladZ", "DokladK", "Doklad", kLeft);
      UcePtsValue(t, "Doklad", "Doklad", "_Doklad", kLeft);
    }
  } else {
    heading("NaklStrZ", "NaklStrK", "Středisko", kLeft);
  }
}

void FillRecapitulation(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  for (const auto& [name, x] : {std::pair{"LevyOkraj", 10}, {"UcetZ", 110}, {"UcetK", 210}, {"MDZ", 215},
                                {"MDK", 315}, {"DZ", 320}, {"DK", 420}, {"PravyOkraj", 520}, {"Str1Z", 475},
                                {"Str1K", 495}, {"Str2Z", 500}, {"Str2K", 520}})
    t.AddAnchor(x, name, nullptr, 7);
  ChainAnchors(t, 1, {{"Nadpis1Z", 1}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 5}, {"Nadpis5K", 20}, {"UseckaK", 10}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "LevyOkraj", "Nadpis1Z", "PravyOkraj", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "LevyOkraj", "Nadpis2Z", "PravyOkraj", "Nadpis2K", Parameter(3, kLeft, 12));
  t.PlaceElement(1, "LevyOkraj", "Nadpis2Z", "PravyOkraj", "Nadpis2K", Parameter(1, kRight, 12));
  t.PlaceElement(1, "LevyOkraj", "Nadpis3Z", "PravyOkraj", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "LevyOkraj", "UseckaZ", "PravyOkraj", "UseckaK",
                 TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(1, "UcetZ", "Nadpis5Z", "UcetK", "Nadpis5K", Text("Účet", kLeft));
  t.PlaceElement(1, "MDZ", "Nadpis5Z", "MDK", "Nadpis5K", Text("Kč Má Dáti", kRight));
  t.PlaceElement(1, "DZ", "Nadpis5Z", "DK", "Nadpis5K", Text("Kč Dal", kRight));
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 15}});
  t.PlaceElement(2, "UcetZ", "DataZ", "UcetK", "DataK", Column("Ucet", "RekUcet", kLeft));
  t.PlaceElement(2, "MDZ", "DataZ", "MDK", "DataK", Column("MaDatiKc", "RekKcMD", kRight));
  t.PlaceElement(2, "DZ", "DataZ", "DK", "DataK", Column("DalKc", "RekKcD", kRight));

  ChainAnchors(t, 3, {{"CelkemZ", 10}, {"CelkemK", 20}, {"PodpisZ", 50}, {"PodpisK", 20}});
  t.PlaceElement(3, "UcetZ", "CelkemZ", "UcetK", "CelkemK", Text("Celkem", kLeft, kBold));
  // The totals arrive as parameters 4 and 5, after the title's 0 to 3. The layout adds nothing up
  // itself, so the job must supply both.
  auto& debit = t.PlaceElement(3, "MDZ", "CelkemZ", "MDK", "CelkemK", Parameter(4, kRight, 10));
  debit.SetStyle(kBold);
  auto& credit = t.PlaceElement(3, "DZ", "CelkemZ", "DK", "CelkemK", Parameter(5, kRight, 10));
  credit.SetStyle(kBold);
  // Three texts share this row and start at LevyOkraj, but are aligned to different edges: "Dne:"
  // stands at 10, "Kontroloval:" ends at 210 and "Schválil:" at 420.
  t.PlaceElement(3, "LevyOkraj", "PodpisZ", "PravyOkraj", "PodpisK", Text("Dne:", kLeft));
  t.PlaceElement(3, "LevyOkraj", "PodpisZ", "UcetK", "PodpisK", Text("Kontroloval:", kRight));
  t.PlaceElement(3, "LevyOkraj", "PodpisZ", "DK", "PodpisK", Text("Schválil:", kRight));
}

}  // namespace

// The result of WriteTemplateGuarded is dropped, so a caller can't learn from this function
// whether the layout was completed.
void BuildDeductionDetailLayout(std::ostream& out, const TAccountingRules& rules) {
  (void)WriteTemplateGuarded(out, "Účetní sestava - srážky", [&](TptsSestava& t) { FillDeductionDetail(t, rules); });
}

void BuildWageDetailLayout(std::ostream& out, const TAccountingRules& rules) {
  (void)WriteTemplateGuarded(out, "Účetní sestavy - Zúčtování mezd",
                             [&](TptsSestava& t) { FillWageDetail(t, rules); });
}

// Only the template's title depends on the report; both share one drawing, so the lambda captures
// nothing.
void BuildRecapitulationLayout(std::ostream& out, bool wages) {
  (void)WriteTemplateGuarded(out, wages ? "Účetní sestavy - Zúčtování mezd" : "Účetní sestava - srážky",
                             [](TptsSestava& t) { FillRecapitulation(t); });
}

}  // namespace pel::reports::accounting
