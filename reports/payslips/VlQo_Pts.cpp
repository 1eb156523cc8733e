// The page layout of "Výplatní lístek Qo": one framed slip per employee in
// the body, header and six areas above, the wage components below.

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/U_S_VlQo.h"

namespace pel::reports {

using namespace printtemplates;

namespace {

// Four anchor names are 18 characters long with their trailing blanks.
std::string Padded(std::string name) {
  // The resize also cuts: a name longer than 18 characters would lose its end. "SvKc1K" has 6
  // characters and gains 12 blanks, "SvPevnaCaraKc2" has 14 and gains 4.
  name.resize(18, ' ');
  return name;
}
// The padded spelling is used both where the column anchor is added and where a cell or line
// refers to it. Going through these constants keeps the two sides identical; a plain literal such
// as "SvKc1K" would be a different string from the registered name.
const std::string kSvKc1K = Padded("SvKc1K"), kSvPol2Z = Padded("SvPol2Z"),
                  kSvPevnaCaraKc2 = Padded("SvPevnaCaraKc2"), kSvKc2K = Padded("SvKc2K");

// Single bits, cast to TAlignSet by the TQoLayout methods. The calls below pass one of them at a
// time.
constexpr int kVlQoPtsLeft = 1, kVlQoPtsRight = 2, kVlQoPtsCentre = 4;

// Thin helper over the template that turns "row name plus left and right column anchor" into
// anchors and placed elements. It checks no name: an anchor is tied to its users only by equal
// text, so renaming one means changing each literal that refers to it.
class TQoLayout {
 public:
  // Keeps a reference and owns nothing, so the template must outlive the helper. FillVlQoPts meets
  // this by making it as a local over its own argument.
  explicit TQoLayout(TptsSestava& t) : t_(t) {}

  // A text row: name + "Z" at y, name + "K" 12 below; returns the K.
  int Row(const std::string& name, int y) {
    t_.AddAnchor(y, name + "Z", nullptr, 2);
    t_.AddAnchor(y + 12, name + "K", nullptr, 2);
    // Returning the lower edge lets the caller chain rows by adding just the gap: Row("PlatUtvar",
    // 69) adds PlatUtvarZ at 69 and PlatUtvarK at 81, and the next row starts from 81.
    return y + 12;
  }
  // A single horizontal position without the Z/K pair, used for borders and rules. It hands y back
  // unchanged so that it fits in the same chain as Row.
  int Mark(const std::string& name, int y) {
    t_.AddAnchor(y, name, nullptr, 2);
    return y;
  }
  // Differs from the row anchors in the last argument, 7 instead of 2, and takes a horizontal
  // position. Nothing is returned because the column positions are a fixed table and are not
  // computed from one another.
  void ColumnAnchor(const std::string& name, int x) { t_.AddAnchor(x, name, nullptr, 7); }

  // Fixed text in the cell bounded by columns l and r and by the row's Z and K anchors. The
  // element itself is created with zero coordinates, as its place is given by the four anchors.
  // The row is passed without its suffix, so a Mark name does not work here.
  void Text(const std::string& row, const std::string& l, const std::string& r, const std::string& text, int align,
            int style = 0, int size = 8) {
    t_.PlaceElement(2, l, row + "Z", r, row + "K",
                    TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", size, text, static_cast<TAlignSet>(align),
                                                           style));
  }
  // A data cell, placed like Text but bound to a column id and always 8 in size. The id is
  // narrowed to 16 unsigned bits: the ids around 65000 used below fit, while 65536 would silently
  // become 0.
  void Column(const std::string& row, const std::string& l, const std::string& r, int id, const std::string& name,
              int align, int style = 0) {
    t_.PlaceElement(2, l, row + "Z", r, row + "K",
                    TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 8, core::DefaultColumnName(
                                                                                   static_cast<std::uint16_t>(id)),
                                                           name, static_cast<TAlignSet>(align), style));
  }
  // Takes complete anchor names for top and bottom, unlike Text and Column, because the page
  // heading lies between the marks HOkraj and FirmObdK, which have no Z and K. A caller with an
  // ordinary row must append the suffixes itself.
  void Parameter(const std::string& top, const std::string& bottom, const std::string& l, const std::string& r,
                 int n, int align, int size) {
    t_.PlaceElement(2, l, top, r, bottom,
                    TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", size, n, static_cast<TAlignSet>(align)));
  }
  // Describes a box by four anchors and names which of its edges to use. The value is a sum of
  // bits: calls below pass 1, 2, 4 and 8, and also 5 (1 + 4) and 10 (2 + 8) to get two edges from
  // one element.
  void Line(const std::string& top, const std::string& bottom, const std::string& l, const std::string& r,
            int edges) {
    t_.PlaceElement(2, l, top, r, bottom,
                    TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, static_cast<TFrameSet>(edges), 1));
  }

 private:
  TptsSestava& t_;
};

struct TCell {
  // The default makes an empty {} in the tables mean "no cell". That holds just where the loop
  // tests the id, which is in area 1 and for the KD value of area 3; the other tables need a real
  // id in each place.
  int id = 0;  // 0: no element
  const char* name = "";
};

// Works in a fixed sequence: page setup, row anchors computed from top to bottom, column anchors
// from a table, then the elements that refer to both by name. Because elements hold names and not
// positions, changing a gap in the anchor part moves texts, columns and lines together.
void FillVlQoPts(TptsSestava& t) {
  t.SetFont("Arial", 10, 0, 0);
  t.SetPageFormat(0, 826, 1169, 50, 50, 50, 70, 1, 0);
  TQoLayout l(t);

  // ---- row anchors ----
  std::vector<std::string> pol_rows;
  // Numbers below ten get a leading zero: 9 gives CtsRadPol_09, 10 gives CtsRadPol_10. The count
  // of 17 returns in the loop that fills the rows and in its offset to the right half, so the
  // three change together.
  for (int i = 1; i <= 17; ++i) pol_rows.push_back(std::string("CtsRadPol_") + (i < 10 ? "0" : "") + std::to_string(i));
  // The outer border and the heading have absolute positions and do not take part in the running
  // y, which begins with the next row at 26.
  l.Mark("HOkraj", 8);
  l.Mark("DOkraj", 1028);
  l.Mark("FirmObdK", 20);
  l.Mark("HorniCara", 25);
  // From here y is the lower edge of what was placed last. This row takes 26 to 38, the next
  // starts 3 lower at 41 and ends at 53, the third runs from 54 to 66.
  int y = l.Row("JmenoOsCis", 26);
  y = l.Row("Bydliste1ZdravPoj", y + 3);
  y = l.Row("Bydliste2PracStav", y + 1);
  y = l.Mark("SkupinaPlatCara", y + 2);
  y = l.Row("PlatUtvar", y + 1);
  y = l.Row("DenniUvazNastup", y + 1);
  // Comes out at 96, and the areas below begin at 98. Both values are kept because areas 1 and 2
  // stand side by side and start from the same height.
  const int header_end = l.Mark("KonecHlavickyCara", y + 2);
  const int start12 = l.Mark("ZacatekPolozky12Cara", header_end + 2);
  y = l.Row("Polozky1Nazvy", start12 + 1);
  y = l.Mark("PodtrzeniPolozek1", y + 2);
  // Row names of area 1, matched by index with rows1 further down. A row added, removed or moved
  // here needs the same change there, otherwise labels and figures land on the wrong lines.
  const std::vector<std::string> area1 = {
      "Polozky1Odpracoval", "Polozky1Prescas1sazba", "Polozky1Prescas2sazba", "Polozky1Prescas3sazba",
      "Polozky1ProplacPrescas", "Polozky1Odpoledni", "Polozky1Nocni", "Polozky1ZtizProstredi", "Polozky1Prekazky",
      "Polozky1DovAktMes", "Polozky1DovProplac", "Polozky1Svatek", "Polozky1OdpracSvatek", "Polozky1SobotaNedele"};
  // A row takes 13 units, 12 for the text and 1 for the gap. Starting from the underline at 113,
  // the 14 rows end at 113 + 14 * 13 = 295.
  for (const auto& r : area1) y = l.Row(r, y + 1);
  // Saved before y goes back up for the right-hand column; the line closing areas 1 and 3 is
  // measured from it.
  const int area1_end = y;
  // Starts the right-hand column at the height of area 1's headings, 99, so the two heading rows
  // and their underlines at 113 are level.
  y = l.Row("Polozky2DovolenaDny", start12 + 1);
  y = l.Mark("PodtrzeniPolozek2", y + 2);
  const std::vector<std::string> area2 = {"Polozky2DovNarokDovProplac", "Polozky2DovMinRokDovStara",
                                          "Polozky2DovCerpaniDovKraceni", "Polozky2DovCerpAktMesDovZustatek"};
  for (const auto& r : area2) y = l.Row(r, y + 1);
  // Area 2 ends at 165, so this closing line lies at 170 and area 3 opens at 172. Area 3 therefore
  // moves down with every row added to area 2.
  y = l.Mark("KonecDovoleneCara", y + 5);
  y = l.Mark("ZacatekPolozky3Cara", y + 2);
  y = l.Row("Polozky3KdPd", y + 1);
  y = l.Mark("PodtrzeniPolozek3", y + 2);
  const std::vector<std::string> area3 = {"Polozky3Nemocenska",     "Polozky3Ocr",         "Polozky3Materska",
                                          "Polozky3NeplacVolno",    "Polozky3NeomluvAbsence", "Polozky3PrekazkyZam",
                                          "Polozky3PrekazkyOrg",    "Polozky3NeodpracOst"};
  // Ends at 187 + 8 * 13 = 291, a little above the 295 where area 1 ends.
  for (const auto& r : area3) y = l.Row(r, y + 1);
  // Measured from area 1 alone, giving 297. This relies on the left column being the longer one:
  // one more row in area 2 or 3 would take the right column to 304, past this line, unless the
  // position is derived from the longer side.
  const int end13 = l.Mark("KonecPolozky13Cara", area1_end + 2);
  const int start45 = l.Mark("ZacatekPolozky45Cara", end13 + 2);
  y = l.Row("Polozky4Nazvy", start45 + 1);
  y = l.Mark("PodtrzeniPolozek4", y + 2);
  // Two items share a row, and most names carry both, left and right of the underscore. The index
  // pairs these rows with rows4.
  const std::vector<std::string> area4 = {
      "Polozky4Premie_ZalohDan",        "Polozky4Ostatni_SrazkovaDan",  "Polozky4HrubaMzda_RocVyuctDane",
      "Polozky4ZdanPrijem_OstNezdanPrijmy", "Polozky4ZdravPoj_CistaMzda", "Polozky4SocPoj_DavkyNP",
      "Polozky4ZakladDane_CistyPrijem", "Polozky4DanPredZvyhod_Srazky", "Polozky4UplatSlevyNaDani_Zalohy",
      "Polozky4DanZvyhod_ZalohVyplPredem"};
  for (const auto& r : area4) y = l.Row(r, y + 1);
  // Area 4 ends at 444, so this line lies at 446. Like the line above it, it follows the left
  // column, and areas 5 and 6 have to fit beside it.
  const int end46 = l.Mark("KonecPolozky46Cara", y + 2);
  // Back to the top of area 4 for the right-hand column, so the headings of areas 4 and 5 both
  // start at 300.
  y = l.Row("Polozky5Nazvy", start45 + 1);
  y = l.Mark("PodtrzeniPolozek5", y + 2);
  const std::vector<std::string> area5 = {"Polozky5SlevaZakladni",   "Polozky5SlevaStudent",
                                          "Polozky5SlevaInvalidita", "Polozky5SlevaCelkem",
                                          "Polozky5SlevaZvyhodneni", "Polozky5SlevaDanBonus"};
  for (const auto& r : area5) y = l.Row(r, y + 1);
  y = l.Mark("KonecPolozky5Cara", y + 2);
  y = l.Mark("ZacatekPolozky6Cara", y + 2);
  y = l.Row("Polozky6Nazvy", y + 3);
  y = l.Mark("PodtrzeniPolozek6", y + 2);
  // Occupies 416 to 428, and the row after it 431 to 443, which leaves 3 units before the common
  // closing line at 446. There is no room for a further payout row without moving that line.
  y = l.Row("Polozky6CastkaNaUcet", y + 3);
  (void)l.Row("Polozky6Vyplaceno", y + 3);
  // Continues from the closing line of the upper part and not from y, which still belongs to the
  // right-hand column. The heading starts at 458.
  y = l.Row("NadpisMzdoveSlozky", end46 + 12);
  y = l.Mark("HorniCaraDolniTabulky", y + 12);
  y = l.Row("NadpisyMzdovychSlozek", y + 1);
  y = l.Mark("PodtrzeniMzdovychSlozekCara", y + 2);
  // The first item row is placed apart from the loop because it keeps 2 units from the underline,
  // while the following rows keep 1 from each other.
  y = l.Row(pol_rows[0], y + 2);
  // The first row ends at 511 and sixteen more take 16 * 13 units, so the table ends at 719 and
  // its lower line lies at 721, well above the outer border at 1028.
  for (std::size_t i = 1; i < pol_rows.size(); ++i) y = l.Row(pol_rows[i], y + 1);
  (void)l.Mark("DolniCaraDolniTabulky", y + 2);

  // ---- column anchors ----
  for (const auto& [name, x] :
       std::vector<std::pair<std::string, int>>{
           {"LOkraj", 0}, {"POkraj", 725}, {"Svisle1Z", 8}, {"SvislePK", 717}, {"SvisleHl1K", 83},
           {"SvisleHl1bZ", 88}, {"SvisleHl1bK", 136}, {"SvisleHl1cZ", 187}, {"SvisleHl1cK", 273},
           {"RozdelHlava", 374}, {"SvisleHl1dK", 364}, {"SvisleHl1dZ", 284}, {"SvisleHlava2Z", 383},
           {"SvisleHlava3Z", 458}, {"SvisleHlava3K", 521}, {"SvisleHlava4Z", 527}, {"SvPevnaCaraPolDny", 158},
           {"SvPevnaCaraDnyHod", 230}, {"SvPevnaDnyK", 210}, {"SvPevnaCaraRozdel1", 373}, {"SvPevnaKcK", 364},
           {"SvPevnaCaraHodKc", 303}, {"SvPevnaHodK", 283}, {"SvPevnaCaraOddel23", 375},
           {"SvPevnaCaraPol1Dny1", 525}, {"SvDovPol1", 516}, {"SvPevnaCaraDny1Pol2", 575}, {"SvDovDny1", 566},
           {"SvDovPol2", 584}, {"SvPevnaCaraPol2Dny2", 647}, {"SvDovDny2", 698}, {"SvPevnaCaraPolKD", 575},
           {"SvNeucastPol", 566}, {"SvPevnaCaraKdPd", 647}, {"SvNeucastKD", 627}, {"SvNeucastPD", 698},
           {"SvPevnaCaraPol1Kc1", 113}, {"SvPevnaCaraKc1Pol2", 183}, {kSvKc1K, 174}, {kSvPol2Z, 192},
           {"SvPevnaCaraPol2Kc2", 303}, {kSvPevnaCaraKc2, 373}, {kSvKc2K, 364}, {"SvPevnaCaraOddel56", 375},
           {"SvPevnaCaraPolKc", 575}, {"SvSlevaNaDani", 566}, {"SvSlevaKc", 659}, {"SvPevnaCaraVyplKc", 575},
           {"SvVyplKc", 659}, {"SvKod1Pol1", 118}, {"SvPol1", 127}, {"RozdelLeva", 373}, {"RozdelPrava", 375},
           {"SvKc1", 364}, {"SvPol1Kc1", 289}, {"SvKod2", 384}, {"SvKod2Pol2", 474}, {"SvPol2", 483},
           {"SvPol2Kc2", 647}})
    l.ColumnAnchor(name, x);

  // ---- header ----
  l.Parameter("HOkraj", "FirmObdK", "Svisle1Z", "SvisleHlava3K", 0, kVlQoPtsLeft, 10);
  l.Parameter("HOkraj", "FirmObdK", "SvisleHlava4Z", "SvislePK", 1, kVlQoPtsRight, 10);
  l.Column("JmenoOsCis", "Svisle1Z", "SvislePK", 376, "Jmeno", kVlQoPtsLeft, 1);
  l.Text("JmenoOsCis", "SvisleHlava2Z", "SvisleHlava3Z", "Osobní číslo", kVlQoPtsLeft);
  l.Column("JmenoOsCis", "SvisleHlava3Z", "SvisleHlava3K", 2, "OsCis", kVlQoPtsRight, 1);
  l.Column("Bydliste1ZdravPoj", "Svisle1Z", "SvisleHl1dK", 65501, "Bydliste1", kVlQoPtsLeft);
  l.Text("Bydliste1ZdravPoj", "SvisleHlava2Z", "SvisleHlava3Z", "Zdravotní poj.", kVlQoPtsLeft);
  l.Column("Bydliste1ZdravPoj", "SvisleHlava3Z", "SvisleHlava3K", 288, "Pojistovna", kVlQoPtsRight);
  l.Column("Bydliste1ZdravPoj", "SvisleHlava4Z", "SvislePK", 65003, "ZkrPoj", kVlQoPtsLeft);
  l.Column("Bydliste2PracStav", "Svisle1Z", "SvisleHl1dK", 65502, "Bydliste2", kVlQoPtsLeft);
  l.Text("Bydliste2PracStav", "SvisleHlava2Z", "SvisleHlava3Z", "Pracovní stav", kVlQoPtsLeft);
  l.Column("Bydliste2PracStav", "SvisleHlava3Z", "SvisleHlava3K", 47, "PracStav", kVlQoPtsRight);
  l.Column("Bydliste2PracStav", "SvisleHlava4Z", "SvislePK", 65004, "ZkrPoj", kVlQoPtsLeft);
  l.Text("PlatUtvar", "Svisle1Z", "SvisleHl1K", "Skupina prací:", kVlQoPtsRight);
  l.Column("PlatUtvar", "SvisleHl1bZ", "SvisleHl1bK", 2989, "Skupina", kVlQoPtsLeft);
  l.Text("PlatUtvar", "SvisleHl1cZ", "SvisleHl1cK", "Platový výměr:", kVlQoPtsLeft);
  l.Column("PlatUtvar", "SvisleHl1dZ", "SvisleHl1dK", 65007, "MzdovyVymer", kVlQoPtsRight);
  l.Text("PlatUtvar", "SvisleHlava2Z", "SvisleHlava3Z", "Středisko", kVlQoPtsLeft);
  l.Column("PlatUtvar", "SvisleHlava3Z", "SvisleHlava3K", 1, "Utvar", kVlQoPtsRight);
  l.Column("PlatUtvar", "SvisleHlava4Z", "SvislePK", 65005, "NazevUtv", kVlQoPtsLeft);
  l.Text("DenniUvazNastup", "Svisle1Z", "SvisleHl1K", "Denní úvazek:", kVlQoPtsRight);
  l.Column("DenniUvazNastup", "SvisleHl1bZ", "SvisleHl1bK", 65006, "DenniUvaz", kVlQoPtsLeft);
  l.Text("DenniUvazNastup", "SvisleHl1cZ", "SvisleHl1cK", "Průměr náhrad:", kVlQoPtsLeft);
  l.Column("DenniUvazNastup", "SvisleHl1dZ", "SvisleHl1dK", 65008, "PrumerNahrad", kVlQoPtsRight);
  l.Text("DenniUvazNastup", "SvisleHlava2Z", "SvisleHlava3Z", "Nástup", kVlQoPtsLeft);
  l.Column("DenniUvazNastup", "SvisleHlava3Z", "SvisleHlava3K", 17, "Nastup", kVlQoPtsRight);
  l.Column("DenniUvazNastup", "SvisleHlava4Z", "SvislePK", 65009, "Vystup", kVlQoPtsLeft);

  // ---- area 1: worked time ----
  l.Text("Polozky1Nazvy", "Svisle1Z", "SvPevnaCaraPolDny", "Položka", kVlQoPtsLeft);
  // The headings use the same left and right anchors as the figures below them, so right-aligned
  // titles and numbers end at the same position.
  l.Text("Polozky1Nazvy", "SvPevnaCaraPolDny", "SvPevnaDnyK", "Dny", kVlQoPtsRight);
  l.Text("Polozky1Nazvy", "SvPevnaCaraDnyHod", "SvPevnaHodK", "Hodiny", kVlQoPtsRight);
  l.Text("Polozky1Nazvy", "SvPevnaCaraHodKc", "SvPevnaKcK", "Kč", kVlQoPtsRight);
  struct TArea1 {
    const char* label;  // nullptr: a report parameter
    int parameter;
    TCell days, hours, amount;
  };
  // Entry i fills row area1[i]. In the three overtime rows the label is null and the text comes
  // from report parameters 2 to 4; with a label present the parameter number is ignored.
  const std::vector<TArea1> rows1 = {
      {"Odpracoval", 0, {65010, "OdpracovalDny"}, {65011, "OdpracovalHod"}, {65012, "OdpracovalKc"}},
      {nullptr, 2, {}, {65013, "Prescas1SazbaHod"}, {}},
      {nullptr, 3, {}, {65014, "Prescas2SazbaHod"}, {}},
      {nullptr, 4, {}, {65015, "Prescas3SazbaHod"}, {}},
      {"Proplacený přesčas", 0, {}, {65016, "ProplacPrescasHod"}, {65017, "ProplacPrescasKc"}},
      {"2., 3., 4. směny", 0, {}, {65018, "OdpoledniHod"}, {65019, "OdpoledniKc"}},
      {"Noční", 0, {}, {65020, "NocniHod"}, {65021, "NocniKc"}},
      {"Ztížené prostředí", 0, {}, {65022, "ZtizProstrediHod"}, {65023, "ZtizProstrediKc"}},
      {"Překážky v práci", 0, {65024, "PrekazkyDny"}, {65025, "PrekazkyHod"}, {65026, "PrekazkyKc"}},
      {"Dovolená", 0, {65027, "DovAktMesDny"}, {65028, "DovAktMesHod"}, {65029, "DovAktMesKc"}},
      {"Proplacená dovolená", 0, {65030, "DovProplacDny"}, {65031, "DovProplacHod"}, {65032, "DovProplacKc"}},
      {"Svátek", 0, {65033, "SvatekDny"}, {65034, "SvatekHod"}, {65035, "SvatekKc"}},
      {"Odpracováno ve svátek", 0, {}, {65037, "OdpracSvatekHod"}, {65038, "OdpracSvatekKc"}},
      {"Sobota + neděle", 0, {}, {65040, "SobotaNedeleHod"}, {65041, "SobotaNedeleKc"}},
  };
  // Runs over the length of rows1 and indexes area1 without a check, so rows1 must not be the
  // longer of the two; both have 14 entries.
  for (std::size_t i = 0; i < rows1.size(); ++i) {
    const std::string& row = area1[i];
    const TArea1& r = rows1[i];
    if (r.label) l.Text(row, "Svisle1Z", "SvPevnaCaraPolDny", r.label, kVlQoPtsLeft);
    else l.Parameter(row + "Z", row + "K", "Svisle1Z", "SvPevnaCaraPolDny", r.parameter, kVlQoPtsLeft, 8);
    // Skipping id 0 keeps an empty cell from becoming a column element with id 0. The row with
    // parameter 2, for example, gets its caption and the hours 65013, and nothing under days or
    // amount.
    if (r.days.id) l.Column(row, "SvPevnaCaraPolDny", "SvPevnaDnyK", r.days.id, r.days.name, kVlQoPtsRight);
    if (r.hours.id) l.Column(row, "SvPevnaCaraDnyHod", "SvPevnaHodK", r.hours.id, r.hours.name, kVlQoPtsRight);
    if (r.amount.id) l.Column(row, "SvPevnaCaraHodKc", "SvPevnaKcK", r.amount.id, r.amount.name, kVlQoPtsRight);
  }

  // ---- area 2: holiday ----
  l.Text("Polozky2DovolenaDny", "SvisleHlava2Z", "SvDovPol1", "Dovolená", kVlQoPtsLeft, 1);
  l.Text("Polozky2DovolenaDny", "SvisleHlava2Z", "SvDovPol1", "Položka", kVlQoPtsRight);
  l.Text("Polozky2DovolenaDny", "SvDovPol1", "SvDovDny1", "Dny", kVlQoPtsRight);
  l.Text("Polozky2DovolenaDny", "SvDovPol2", "SvPevnaCaraPol2Dny2", "Položka", kVlQoPtsLeft);
  l.Text("Polozky2DovolenaDny", "SvDovPol2", "SvDovDny2", "Dny", kVlQoPtsRight);
  struct TPair {
    const char* label1;
    TCell value1;
    const char* label2;
    TCell value2;
  };
  // Ids 65030 and 65027 also stand in the day cells of area 1, so those two figures appear twice
  // on the slip. The element names differ between the places, the ids do not.
  const std::vector<TPair> rows2 = {
      {"(předpokládaný) Nárok", {65042, "DovNarokLetos"}, "Proplacená", {65030, "DovProplac"}},
      {"Z minulého roku", {65043, "DovNarokLoni"}, "Z toho stará", {65044, "DovStara"}},
      {"Čerpání od počátku roku", {1629, "DovCerpaniHod"}, "Krácení", {65045, "DovKraceni"}},
      {"Čerpání tento měsíc", {65027, "DovCerpAktMes"}, "Zůstatek", {65046, "DovZustatek"}},
  };
  // Both values are placed without testing the id, so an entry with an empty cell would still
  // produce a column. The same holds for the loop over rows4, which uses the same pair type.
  for (std::size_t i = 0; i < rows2.size(); ++i) {
    const std::string& row = area2[i];
    l.Text(row, "SvisleHlava2Z", "SvDovPol1", rows2[i].label1, kVlQoPtsLeft);
    l.Column(row, "SvDovPol1", "SvDovDny1", rows2[i].value1.id, rows2[i].value1.name, kVlQoPtsRight);
    l.Text(row, "SvDovPol2", "SvPevnaCaraPol2Dny2", rows2[i].label2, kVlQoPtsLeft);
    l.Column(row, "SvPevnaCaraPol2Dny2", "SvDovDny2", rows2[i].value2.id, rows2[i].value2.name, kVlQoPtsRight);
  }

  // ---- area 3: absence ----
  l.Text("Polozky3KdPd", "SvisleHlava2Z", "SvNeucastPol", "Neúčast", kVlQoPtsLeft, 1);
  l.Text("Polozky3KdPd", "SvisleHlava2Z", "SvNeucastPol", "Položka", kVlQoPtsRight);
  l.Text("Polozky3KdPd", "SvNeucastPol", "SvNeucastKD", "KD", kVlQoPtsRight);
  l.Text("Polozky3KdPd", "SvNeucastKD", "SvNeucastPD", "PD", kVlQoPtsRight);
  struct TAbsence {
    const char* label;
    TCell kd, pd;
  };
  const std::vector<TAbsence> rows3 = {
      {"Nemocenská", {65047, "NemocenskaKD"}, {65048, "NemocenskaPD"}},
      {"OČR", {65049, "OcrKD"}, {65050, "OcrPD"}},
      {"Mateřská, rodičovská, otcovská", {65051, "MDKD_RDKD"}, {65052, "MDPD_RDPD"}},
      {"Neplacené volno", {65053, "NeplacVolnoKD"}, {65054, "NeplacVolnoPD"}},
      {"Neomluvená absence", {65055, "NeomluvAbsenceKD"}, {65056, "NeomluvAbsencePD"}},
      {"Překážky na straně zaměstnance", {65057, "PrekazkyZamKD"}, {65058, "PrekazkyZamPD"}},
      {"Překážky na straně zaměstnavatele", {65059, "PrekazkyOrgKD"}, {65060, "PrekazkyOrgPD"}},
      {"Neodpracováno ostatní", {}, {65062, "NeodpracOstPD"}},
  };
  for (std::size_t i = 0; i < rows3.size(); ++i) {
    const std::string& row = area3[i];
    l.Text(row, "SvisleHlava2Z", "SvNeucastPol", rows3[i].label, kVlQoPtsLeft);
    // The KD value is tested because the last row has none; the PD value is placed in every row
    // and so has to be filled in.
    if (rows3[i].kd.id) l.Column(row, "SvNeucastPol", "SvNeucastKD", rows3[i].kd.id, rows3[i].kd.name, kVlQoPtsRight);
    l.Column(row, "SvNeucastKD", "SvNeucastPD", rows3[i].pd.id, rows3[i].pd.name, kVlQoPtsRight);
  }

  // ---- area 4: amounts ----
  l.Text("Polozky4Nazvy", "Svisle1Z", "SvPevnaCaraPol1Kc1", "Položka", kVlQoPtsLeft);
  l.Text("Polozky4Nazvy", "SvPevnaCaraPol1Kc1", kSvKc1K, "Kč", kVlQoPtsRight);
  l.Text("Polozky4Nazvy", kSvPol2Z, "SvPevnaCaraPol2Kc2", "Položka", kVlQoPtsLeft);
  l.Text("Polozky4Nazvy", "SvPevnaCaraPol2Kc2", kSvKc2K, "Kč", kVlQoPtsRight);
  // The left pair of an entry goes to the first label and amount columns, the right pair to the
  // second, on row area4[i]. Both lists hold ten entries.
  const std::vector<TPair> rows4 = {
      {"Prémie, odměny", {65063, "PremieOdmeny"}, "Zálohová daň", {65064, "ZalohovaDan"}},
      {"Ostatní", {65065, "Ostatni"}, "Srážková daň", {65066, "SrazkovaDan"}},
      {"Hrubá mzda", {65067, "HrubaMzda"}, "Roční zúčt. daně", {65068, "RocVyuctDane"}},
      {"Zdanitelný příjem", {65069, "ZdanPrijem"}, "Ost. nezdanit. příjmy", {65070, "OstNezdanPrijmy"}},
      {"Pojistné zdravotní", {65071, "ZdravPoj"}, "Čistá mzda", {65072, "CistaMzda"}},
      {"Pojistné sociální", {65073, "SocPoj"}, "Náhrada PN", {65074, "NahradaPN"}},
      {"Základ daně, na 100", {65075, "ZakladDane"}, "Čistý příjem", {65076, "CistyPrijem"}},
      {"Daň před zvýhod.", {65077, "DanPredZvyhod"}, "Srážky", {65078, "Srazky"}},
      {"Uplat. slevy na dani", {65079, "UplatSlevyNaDani"}, "Zálohy", {65080, "Zalohy"}},
      {"Daňové zvýhodnění", {65081, "DanZvyhod"}, "Záloha mimořádná", {65082, "ZalohVyplPredem"}},
  };
  for (std::size_t i = 0; i < rows4.size(); ++i) {
    const std::string& row = area4[i];
    l.Text(row, "Svisle1Z", "SvPevnaCaraPol1Kc1", rows4[i].label1, kVlQoPtsLeft);
    // The right edge must be the padded constant, as that is the name under which this column
    // anchor was added.
    l.Column(row, "SvPevnaCaraPol1Kc1", kSvKc1K, rows4[i].value1.id, rows4[i].value1.name, kVlQoPtsRight);
    l.Text(row, kSvPol2Z, "SvPevnaCaraPol2Kc2", rows4[i].label2, kVlQoPtsLeft);
    l.Column(row, "SvPevnaCaraPol2Kc2", kSvKc2K, rows4[i].value2.id, rows4[i].value2.name, kVlQoPtsRight);
  }

  // ---- area 5: tax rebates ----
  l.Text("Polozky5Nazvy", "SvisleHlava2Z", "SvSlevaNaDani", "Slevy na dani", kVlQoPtsLeft, 1);
  l.Text("Polozky5Nazvy", "SvisleHlava2Z", "SvSlevaNaDani", "Položka", kVlQoPtsRight);
  l.Text("Polozky5Nazvy", "SvPevnaCaraPolKc", "SvSlevaKc", "Kč", kVlQoPtsRight);
  const std::vector<std::pair<const char*, TCell>> rows5 = {
      {"Základní", {65083, "SlevaPoplatnik"}},   {"Na studenty", {65084, "SlevaStudent"}},
      {"Zdraví", {65085, "SlevaInvalidita"}},    {"Celkem", {65086, "SlevaCelkem"}},
      {"Na děti", {65087, "SlevaZvyhodneni"}},   {"Daňový bonus", {65088, "SlevaDanBonus"}}};
  for (std::size_t i = 0; i < rows5.size(); ++i) {
    // The label's right edge is an anchor of area 3. It lies at 566, as does SvSlevaNaDani used by
    // the heading, so the two agree; moving area 3's anchor would also change the labels here.
    l.Text(area5[i], "SvisleHlava2Z", "SvNeucastPol", rows5[i].first, kVlQoPtsLeft);
    l.Column(area5[i], "SvPevnaCaraPolKc", "SvSlevaKc", rows5[i].second.id, rows5[i].second.name, kVlQoPtsRight);
  }

  // ---- area 6: payout ----
  l.Text("Polozky6Nazvy", "SvisleHlava2Z", "SvPevnaCaraVyplKc", "Odesláno, vyplaceno", kVlQoPtsLeft, 1);
  l.Text("Polozky6Nazvy", "SvPevnaCaraVyplKc", "SvVyplKc", "Kč", kVlQoPtsRight);
  l.Text("Polozky6CastkaNaUcet", "SvisleHlava2Z", "SvPevnaCaraVyplKc", "Na účet byla odeslána částka", kVlQoPtsLeft);
  l.Column("Polozky6CastkaNaUcet", "SvPevnaCaraVyplKc", "SvVyplKc", 65089, "CastkaNaUcet", kVlQoPtsRight);
  l.Text("Polozky6Vyplaceno", "SvisleHlava2Z", "SvPevnaCaraVyplKc", "Vyplaceno", kVlQoPtsLeft);
  l.Column("Polozky6Vyplaceno", "SvPevnaCaraVyplKc", "SvVyplKc", 65090, "Vyplaceno", kVlQoPtsRight);

  // ---- lines of the upper part ----
  struct TLine {
    // Bare pointers, so the text must outlive the loop. Literals do, and so do the padded
    // constants at namespace scope; c_str() of a temporary string would be left dangling.
    const char *top, *bottom, *left, *right;
    int edges;
  };
  // Top and bottom are complete anchor names: a mark as it stands, or a row with its Z or K. Since
  // the entries hold no positions, the lines follow when rows are added above them.
  for (const TLine& r : std::vector<TLine>{
           {"HorniCara", "DOkraj", "LOkraj", "POkraj", 10},
           {"SkupinaPlatCara", "PlatUtvarZ", "Svisle1Z", "RozdelHlava", 2},
           {"HorniCara", "KonecHlavickyCara", "RozdelHlava", "SvisleHlava3Z", 1},
           {"DenniUvazNastupK", "KonecHlavickyCara", "LOkraj", "POkraj", 8},
           {"KonecHlavickyCara", "ZacatekPolozky12Cara", "LOkraj", "SvPevnaCaraRozdel1", 8},
           {"Polozky1NazvyZ", "PodtrzeniPolozek1", "Svisle1Z", "SvPevnaCaraRozdel1", 8},
           {"ZacatekPolozky12Cara", "KonecPolozky13Cara", "SvPevnaCaraPolDny", "SvPevnaCaraDnyHod", 5},
           {"ZacatekPolozky12Cara", "KonecPolozky13Cara", "SvPevnaCaraHodKc", "SvPevnaCaraRozdel1", 5},
           {"KonecHlavickyCara", "ZacatekPolozky12Cara", "SvPevnaCaraOddel23", "POkraj", 8},
           {"Polozky2DovolenaDnyK", "PodtrzeniPolozek2", "SvisleHlava2Z", "POkraj", 8},
           {"ZacatekPolozky12Cara", "KonecDovoleneCara", "SvPevnaCaraOddel23", "SvPevnaCaraPol1Dny1", 5},
           {"ZacatekPolozky12Cara", "KonecDovoleneCara", "SvPevnaCaraDny1Pol2", "SvPevnaCaraPol2Dny2", 5},
           {"Polozky2DovCerpAktMesDovZustatekK", "KonecDovoleneCara", "SvPevnaCaraOddel23", "POkraj", 8},
           {"KonecDovoleneCara", "ZacatekPolozky3Cara", "SvPevnaCaraOddel23", "POkraj", 8},
           {"ZacatekPolozky3Cara", "KonecPolozky13Cara", "SvPevnaCaraOddel23", "SvPevnaCaraPolKD", 5},
           {"ZacatekPolozky3Cara", "KonecPolozky13Cara", "SvPevnaCaraKdPd", "POkraj", 1},
           {"Polozky3KdPdK", "PodtrzeniPolozek3", "SvisleHlava2Z", "POkraj", 8},
           {"Polozky3NeodpracOstK", "KonecPolozky13Cara", "SvPevnaCaraOddel23", "POkraj", 8},
           {"Polozky1SobotaNedeleK", "KonecPolozky13Cara", "LOkraj", "SvPevnaCaraRozdel1", 8},
           {"PodtrzeniPolozek1", "ZacatekPolozky45Cara", "LOkraj", kSvPevnaCaraKc2.c_str(), 8},
           {"ZacatekPolozky45Cara", "KonecPolozky46Cara", "SvPevnaCaraPol1Kc1", "SvPevnaCaraKc1Pol2", 5},
           {"ZacatekPolozky45Cara", "KonecPolozky46Cara", "SvPevnaCaraPol2Kc2", kSvPevnaCaraKc2.c_str(), 5},
           {"Polozky4NazvyK", "PodtrzeniPolozek4", "Svisle1Z", kSvPevnaCaraKc2.c_str(), 8},
           {"KonecPolozky13Cara", "ZacatekPolozky45Cara", "SvPevnaCaraOddel56", "POkraj", 8},
           {"ZacatekPolozky45Cara", "KonecPolozky5Cara", "SvPevnaCaraOddel56", "SvPevnaCaraPolKc", 5},
           {"Polozky5NazvyK", "PodtrzeniPolozek5", "SvisleHlava2Z", "POkraj", 8},
           {"KonecPolozky5Cara", "ZacatekPolozky6Cara", "SvPevnaCaraOddel56", "POkraj", 10},
           {"ZacatekPolozky6Cara", "KonecPolozky46Cara", "SvPevnaCaraOddel56", "SvPevnaCaraPolKc", 5},
           {"Polozky6NazvyK", "PodtrzeniPolozek6", "SvisleHlava2Z", "POkraj", 8},
           {"Polozky4DanZvyhod_ZalohVyplPredemK", "KonecPolozky46Cara", "LOkraj", "POkraj", 8},
           {"HorniCara", "KonecPolozky46Cara", "LOkraj", "Svisle1Z", 1},
           {"HorniCara", "KonecPolozky46Cara", "SvislePK", "POkraj", 4}})
    l.Line(r.top, r.bottom, r.left, r.right, r.edges);

  // ---- the wage components ----
  l.Text("NadpisMzdoveSlozky", "Svisle1Z", "SvPol1Kc1", "Mzdové složky", kVlQoPtsLeft, 1);
  // The headings repeat for the two halves of the table, with separate column anchors: the left
  // half ends at SvKc1 (364), the right one at SvislePK (717).
  l.Text("NadpisyMzdovychSlozek", "Svisle1Z", "SvKod1Pol1", "Kód", kVlQoPtsLeft);
  l.Text("NadpisyMzdovychSlozek", "SvPol1", "SvPol1Kc1", "Položka", kVlQoPtsLeft);
  l.Text("NadpisyMzdovychSlozek", "SvPol1Kc1", "SvKc1", "Kč", kVlQoPtsRight);
  l.Text("NadpisyMzdovychSlozek", "SvKod2", "SvKod2Pol2", "Kód", kVlQoPtsLeft);
  l.Text("NadpisyMzdovychSlozek", "SvPol2", "SvPol2Kc2", "Položka", kVlQoPtsLeft);
  l.Text("NadpisyMzdovychSlozek", "SvPol2Kc2", "SvislePK", "Kč", kVlQoPtsRight);
  // The underline is made in two pieces so that the gap between RozdelLeva (373) and RozdelPrava
  // (375) stays open.
  l.Line("NadpisyMzdovychSlozekK", "PodtrzeniMzdovychSlozekCara", "LOkraj", "RozdelLeva", 8);
  l.Line("NadpisyMzdovychSlozekK", "PodtrzeniMzdovychSlozekCara", "RozdelPrava", "POkraj", 8);
  // The loop reads entries 1 to 34 and leaves entry 0 alone. The list must therefore hold at least
  // 35 entries, as the index is not checked.
  const auto& items = PayslipQoItems();
  // Items run down the left half first and then down the right: row 1 shows items 1 and 18, row 17
  // shows items 17 and 34. The item number starts at 1, the row names at index 0, hence the i - 1.
  for (int i = 1; i <= 17; ++i) {
    const std::string& row = pol_rows[static_cast<std::size_t>(i - 1)];
    // Each half: marker, code text, name and amount between these anchors.
    for (const auto& [n, a, b, c, d, e, f] :
         {std::tuple{i, "LOkraj", "Svisle1Z", "SvKod1Pol1", "SvPol1", "SvPol1Kc1", "SvKc1"},
          std::tuple{i + 17, "RozdelPrava", "SvKod2", "SvKod2Pol2", "SvPol2", "SvPol2Kc2", "SvislePK"}}) {
      const TPolozkaRec& item = items[static_cast<std::size_t>(n)];
      // The marker stands centred in the narrow strip before the code, 0 to 8 on the left and 375
      // to 384 on the right. The style is written out just so that the size after it can be given
      // as 0 instead of the default 8.
      l.Text(row, a, b, PayslipQoMarkText(item.marker), kVlQoPtsCentre, 0, 0);
      l.Text(row, b, c, item.code, kVlQoPtsLeft);
      l.Text(row, d, e, item.name, kVlQoPtsLeft);
      // The amount is the one data column of an item; marker, code and name are written into the
      // template as fixed text. The item number in the element name, Dolni_1 to Dolni_34, keeps
      // the names distinct.
      l.Column(row, e, f, item.column, "Dolni_" + std::to_string(n), kVlQoPtsRight);
    }
  }
  l.Line("HorniCaraDolniTabulky", "NadpisMzdoveSlozkyZ", "LOkraj", "RozdelLeva", 2);
  l.Line("HorniCaraDolniTabulky", "NadpisMzdoveSlozkyZ", "RozdelPrava", "POkraj", 2);
  // Taken from the last row name and not from a fixed "CtsRadPol_17", so the closing line follows
  // if the number of rows changes.
  l.Line(pol_rows.back() + "K", "DolniCaraDolniTabulky", "LOkraj", "RozdelLeva", 8);
  l.Line(pol_rows.back() + "K", "DolniCaraDolniTabulky", "RozdelPrava", "POkraj", 8);
  l.Line("HorniCaraDolniTabulky", "DolniCaraDolniTabulky", "LOkraj", "Svisle1Z", 1);
  l.Line("HorniCaraDolniTabulky", "DolniCaraDolniTabulky", "SvKod1Pol1", "SvPol1Kc1", 5);
  // This box is the 2-unit gap between the halves. Two of its edges are asked for, as in the other
  // entries with 5, so the divider gets an edge for either half.
  l.Line("HorniCaraDolniTabulky", "DolniCaraDolniTabulky", "RozdelLeva", "RozdelPrava", 5);
  l.Line("HorniCaraDolniTabulky", "DolniCaraDolniTabulky", "SvKod2Pol2", "SvPol2Kc2", 5);
  l.Line("HorniCaraDolniTabulky", "DolniCaraDolniTabulky", "SvislePK", "POkraj", 4);
}

}  // namespace

// Hands FillVlQoPts over as the callback that fills the template, and passes on nothing of what
// WriteTemplateGuarded returns.
void BuildPayslipQoLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Výplatní lístek Qo", FillVlQoPts); }

}  // namespace pel::reports
