// The page layout of the client payslip: every element of the body placed
// at its own position, row after row 19 apart.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/payslips/U_S_VLbvst.h"

namespace pel::reports {

using namespace printtemplates;

namespace {

// Builds the template from absolute coordinates, with no anchors. FillVLbvstPts carries a running
// y through the table of figures, the levies and the closing lines, and TBvstLayout turns each
// VLbvstPtsTLine into labels and one or two values a side. The vertical rules and the notices come
// last because they depend on the height reached by then. The year read by ProcessedYear is
// written into the captions as text, so a built template belongs to that year.
constexpr int kRowHeight = 15;
// Leaves 4 between rows that are 15 high.
constexpr int kRowStep = 19;

// Reads the year digit by digit. An empty text or one with a character other than a digit, a space
// included, gives 0. The limit is tested before each multiplication, so the number stays near a
// million at most and cannot overflow an int.
int ProcessedYear() {
  const std::string y = CompanyParameterText("P015");
  int year = 0;
  for (char c : y) {
    if (c < '0' || c > '9' || year > 100000) return 0;
    year = year * 10 + (c - '0');
  }
  return year;
}

// One line of figures: a label and one or two values on each side.
struct VLbvstPtsTLine {
  std::string left_label;
  // One name fills the whole value cell, two are split around a slash, and an empty list places
  // nothing. Values draws nothing for more than two.
  std::vector<std::string> left;
  std::string right_label;
  std::vector<std::string> right;
};

class TBvstLayout {
 public:
  explicit TBvstLayout(TptsSestava& t) : t_(t) {}

  void Text(int x, int y, int w, int h, const std::string& text, int align, int size = 0) {
    t_.PlaceElementAt(2, x, y, w, h,
                      TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", size, text,
                                                             static_cast<TAlignSet>(align), 0));
  }
  void Column(int x, int y, int w, int h, const std::string& column, int align, int size = 0, int style = 0) {
    t_.PlaceElementAt(2, x, y, w, h,
                      TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, column, column,
                                                             static_cast<TAlignSet>(align), style));
  }
  void Rule(int x, int y, int w, int h, int sides) {
    t_.PlaceElementAt(2, x, y, w, h, TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, static_cast<TFrameSet>(sides), 2));
  }
  // A rule is a box one unit thick. This one runs from 19 to 667, the positions of the two outer
  // vertical rules.
  void FullRule(int y) { Rule(19, y, 648, 1, 1); }
  void Parameter(int n, int y, int h, int size) {
    t_.PlaceElementAt(2, 19, y, 648, h, TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", size, n, AlignMember(0)));
  }

  // An empty label places no element, which leaves its space free for texts the caller adds on the
  // same y.
  void Line(int y, const VLbvstPtsTLine& l) {
    if (!l.left_label.empty()) Text(24, y, 184, kRowHeight, l.left_label, 1, 9);
    // The left cell is 212 to 334, split at 270 and 280; the right one below is 527 to 661, split
    // at 591 and 601.
    Values(y, l.left, 212, 122, 58, 270, 280, 54);
    if (!l.right_label.empty()) Text(345, y, 178, kRowHeight, l.right_label, 1, 9);
    Values(y, l.right, 527, 134, 64, 591, 601, 60);
  }

 private:
  void Values(int y, const std::vector<std::string>& v, int x, int w, int w1, int slash, int x2, int w2) {
    if (v.size() == 1) Column(x, y, w, kRowHeight, v[0], 2);
    if (v.size() == 2) {
      Column(x, y, w1, kRowHeight, v[0], 2);
      Text(slash, y, 10, kRowHeight, "/", 4);
      Column(x2, y, w2, kRowHeight, v[1], 2);
    }
  }
  TptsSestava& t_;
};

void FillVLbvstPts(TptsSestava& t) {
  t.SetFont("Arial", 9, 0, 0);
  t.SetPageFormat(0, 826, 1169, 70, 70, 50, 50, 1, 0);
  t.SetPageLabel(true, true, false, 69, 50, 649, 162, PayslipClientLogoPath());
  TBvstLayout l(t);
  for (int y : {0, 66, 162, 218}) l.FullRule(y);

  l.Column(24, 127, 306, 20, "_Jmeno", 1, 13, 1);
  l.Column(345, 127, 178, 15, "_Obdobi", 4, 13, 1);
  l.Column(527, 127, 134, 15, "_OsCis", 4, 13, 1);
  l.Column(24, 172, 140, 15, "_Pobocka", 1, 0, 1);
  l.Column(164, 172, 176, 15, "_MzdovyVymer", 1, 0, 1);
  l.Column(345, 172, 182, 15, "_ZkratkaZdr", 1, 0, 1);
  l.Column(24, 192, 321, 15, "_Ucet", 1, 0, 1);
  l.Column(345, 192, 182, 15, "_PrumNahr", 1, 0, 1);

  const int year = ProcessedYear();
  // The order matters: the loop below adds captions by position in this list, so inserting or
  // moving a line means renumbering its cases.
  const std::vector<VLbvstPtsTLine> figures = {
      {"Odpracované hod / dny v měsíci", {"_OdpracHod", "_OdpracDny"}, "Základní mzda", {"_ZaklMzda"}},
      {"Kalendářní dny nemoci", {"_KalDnyNemoci"}, "Odměna statutárů", {"_OdmenaStatutaru"}},
      {"Překážky", {"_Prekazky"}, "Náhrada mzdy při PN", {"_NahradaPN"}},
      {"", {"_DovNarokLetosHod"}, "Náhrada - překážky", {"_NahradaPrekazky"}},
      {"", {"_DovNarokLoniHod"}, "Náhrada - dovolená", {"_NahradaDovolena"}},
      {"", {"_DovCerpaniHod", "_DovCerpaniDen"}, "Odměna, provize", {"_OdmenaProvize"}},
      {"", {"_DCerpDenCelkHod", "_DCerpDenCelkDen"}, "Odstupné", {"_Odstupne"}},
      {"", {"_DovZustatekHod", "_DovZustatekDen"}, "Cafeterie", {"_Cafeterie"}},
      {"", {}, "Zvýšení základu daně", {"_ZvysZaklDane"}},
      {"Vyčerpané FAMILY DAYS", {"_FamilySickDays"}, "Vedlejší činnost", {"_VedlejsiCinnost"}},
      {"", {}, "Stravenkový příspěvek", {}},
      {"", {}, "PP zaměstnanec / firma", {"_PenzPojZam", "_PenzPojOrg"}},
      {"", {}, "ŽP zaměstnanec / firma", {"_ZivPojZam", "_ZivPojOrg"}},
  };
  int y = 221;
  // Row i stands at 221 + 19 * i, so the first holiday row, i = 3, is at 278. After the 13 rows y
  // is 468, where the closing rule goes.
  for (std::size_t i = 0; i < figures.size(); ++i, y += kRowStep) {
    l.Line(y, figures[i]);
    // The holiday account: its texts at 84, "Dovolená:" before the first.
    switch (i) {
      case 3:
        l.Text(24, y, 60, kRowHeight, "Dovolená:", 1, 9);
        // For the year 2024 this reads "nárok 2024 hod", and the carry-over caption of the next
        // row names 2023.
        l.Text(84, y, 126, kRowHeight, "nárok " + std::to_string(year) + " hod", 1, 9);
        break;
      case 4:
        l.Text(84, y, 126, kRowHeight, "převod " + std::to_string(year - 1) + " hod", 1, 9);
        break;
      case 5:
        l.Text(84, y, 126, kRowHeight, "čerp.v měs.hod / dny", 1, 9);
        break;
      case 6:
        l.Text(84, y, 126, kRowHeight, "čerp.celk. hod / dny", 1, 9);
        break;
      case 7:
        // The mark takes the place at 24 that "Dovolená:" has in the first holiday row.
        l.Column(24, y, 60, kRowHeight, "_DovZustDenHvezda", 1, 8);
        l.Text(84, y, 126, kRowHeight, "zůstatek   hod / dny", 1, 9);
        break;
      case 10:
        // Placed by hand in the second half of the right cell: given as the line's only value, it
        // would spread over the whole cell from 527.
        l.Column(601, y, 60, kRowHeight, "_StrPausal", 2);
        break;
      default:
        break;
    }
  }
  // Equals the last header rule drawn above; the inner vertical rules start from it and must move
  // with it.
  const int figures_top = 218;
  l.FullRule(y);
  y += 3;
  const std::vector<VLbvstPtsTLine> levies = {
      {"Hrubá mzda celkem", {"_HrubaMzdaCelkem"}, "", {}},
      {"Vyměřovací základ pro SP", {"_VymZaklSP"}, "SP zaměstnanec / firma", {"_SocPojZam", "_SocPojOrg"}},
      {"Vyměřovací základ pro ZP", {"_VymZaklZP"}, "ZP zaměstnanec / firma", {"_ZdrPojZam", "_ZdrPojOrg"}},
      {"Základ pro odvod daně", {"_ZaklOdvodDane"}, "", {"_SrazkyStrav"}},
      {"Daň vypočtená", {"_DanVypoctena"}, "PHM", {"_SrazkyPHM"}},
      {"Sleva na poplatníka / děti", {"_SlevaPoplatnika", "_SlevaDeti"}, "telefony", {"_SrazkyTelefony"}},
      {"Záloha na daň / daňový bonus", {"_ZalohaNaDan", "_DanovyBonus"}, "", {}},
      {"Srážková daň / vratka daně", {"_SrazkovaDan ", "_VratkaDane"}, "ostatní", {"_SrazkyOstatni"}},
  };
  for (std::size_t i = 0; i < levies.size(); ++i, y += kRowStep) {
    l.Line(y, levies[i]);
    // The fourth line has no right label of its own. The group's heading and its first item share
    // the space, at 345 and 395; the later deductions have ordinary labels.
    if (i == 3) {
      l.Text(345, y, 50, kRowHeight, "Srážky -", 1, 9);
      l.Text(395, y, 130, kRowHeight, "stravenky", 1, 9);
    }
  }
  l.FullRule(y);
  y += 3;
  l.Line(y, {"Čistý příjem", {"_CistyPrijem"}, "Doplatek na účet", {"_DoplatekNaUcet"}});
  y += kRowStep;
  l.FullRule(y);
  y += 3;
  l.Line(y, {"", {}, "Převod do cafeterie", {"_PrevodCafeterie"}});
  y += kRowStep;
  // Drawn only now that y holds the table's full height, 667 with the present rows. The inner
  // rules start at 218, the outer ones at the top.
  for (int x : {210, 340, 525}) l.Rule(x, figures_top, 1, y - figures_top, 1);
  for (int x : {19, 667}) l.Rule(x, 0, 1, y, 1);
  // The bottom rule covers just the right part, 340 to 667, under the cafeteria line; the full
  // rule above that line already closes the left part.
  l.Rule(340, y, 327, 1, 1);

  // The notices follow the table's end, so a row added above pushes them down by 19. With the
  // present rows they start at 682, 704, 724, 780 and 836.
  int footer = y + 15;
  l.Parameter(0, footer, 14, 8);
  footer += 22;
  l.Parameter(1, footer, 14, 8);
  footer += 20;
  l.Parameter(2, footer, 56, 0);
  footer += 56;
  l.Parameter(3, footer, 56, 0);
  footer += 56;
  l.Parameter(4, footer, 14, 0);

  t.SetSectionOption(2, nullptr, 0);
  t.SetSectionOption(4, nullptr, 16);
}

}  // namespace

// As the result of WriteTemplateGuarded is dropped, the caller gets no status from this call.
void BuildVLbvstPayslipLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Výplatní_lístek", FillVLbvstPts); }

}  // namespace pel::reports
