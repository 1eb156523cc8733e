// The page layout of "Evidence odpracované doby": an employee per row, the
// department's header and totals around its employees, the company's totals
// at the end.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/U_S_EvD.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// The column pairs of the quantities, in the order of their columns.
constexpr std::pair<const char*, int> kPairs[] = {{"OdpD_Dny", 35}, {"OdpD_Hod", 65}, {"OdpD_HodPres", 55},
                                                  {"OdpD_HodSv", 55}, {"Dov_Dny", 35},  {"Dov_Hod", 55},
                                                  {"Nem_KDny", 32},   {"Nem_PDny", 30}, {"Nem_Hod", 55},
                                                  {"Prek_Dny", 30},   {"Prek_Hod", 50}};

// The stem of a kPairs entry plus Z names the left edge of its column, plus K the right edge.
// Anchors, captions and values all build their names this way, so a changed stem must also be
// changed in the caption table.
std::string EvOdPtsZ(const char* stem) { return std::string(stem) + "Z"; }
std::string EvOdPtsK(const char* stem) { return std::string(stem) + "K"; }

// Option 13 of the company's option table decides. Without company parameters the answer is false.
bool NewPagePerDepartment() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p != nullptr && p->GetOptionTableFlag(13);
}

// Anchors are laid first and elements then refer to them by name. Number 7 holds the columns
// shared by the whole page; 1, 2 and 3 hold the rows of the page header, the employee and the
// company totals; 5 and 6 hold the rows of the department's header and totals.
void FillEvOdPts(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  ChainAnchors(t, 1, nullptr,
        {{"Nadpis1Z", 5}, {"Nadpis1K", 20}, {"Nadpis2Z", 3}, {"Nadpis2K", 20}, {"Nadpis3Z", 3}, {"Nadpis3K", 20},
         {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"Nadpis5Z", 3}, {"Nadpis5K", 20}, {"UseckaK", 3}});
  ChainAnchors(t, 2, nullptr, {{"DataZ", 3}, {"DataK", 15}});
  ChainAnchors(t, 3, nullptr, {{"UseckaZ", 0}, {"DataZ", 5}, {"DataK", 15}, {"UseckaK", 5}});

  ChainAnchors(t, 7, {{"UtvarZ", 0}, {"UtvarK", 45}, {"Utvar1K", 50}, {"UtvarNazZ", 10}});
  // Both anchors are measured from UtvarK, not from each other: the name column starts 5 to its
  // right, while the department shown in the totals line starts 75 to its right, inside the name
  // column.
  t.AddAnchorRelative("UtvarCelkem", 7, 75, "UtvarK", nullptr);
  t.AddAnchorRelative("JmenoZ", 7, 5, "UtvarK", nullptr);
  t.AddAnchorRelative("JmenoK", 7, 135, "JmenoZ", nullptr);
  // Each quantity starts 5 after the end of the one before it, so a changed width moves all the
  // columns to its right. From UtvarK, the name ends at 5 + 135 = 140, OdpD_Dny runs from 145 to
  // 180 and OdpD_Hod from 185 to 250.
  std::string previous = "JmenoK";
  for (const auto& [stem, width] : kPairs) {
    t.AddAnchorRelative(EvOdPtsZ(stem), 7, 5, previous, nullptr);
    t.AddAnchorRelative(EvOdPtsK(stem), 7, width, EvOdPtsZ(stem), nullptr);
    // Without this step every quantity would start right after the name and they would lie over
    // one another.
    previous = EvOdPtsK(stem);
  }
  // These hang on the last column, Prek_Hod, which is 50 wide, so Str2K falls exactly on its right
  // edge.
  for (const auto& [name, at] : {std::pair{"Str1Z", 5}, {"Str1K", 25}, {"Str2Z", 30}, {"Str2K", 50}})
    t.AddAnchorRelative(name, 7, at, "Prek_HodZ", nullptr);

  // The page header.
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "Prek_HodK", "Nadpis1K", Parameter(0, kLeft, 12));
  // This parameter shares the row Nadpis2 with the next one. The first is aligned right in the
  // last two columns and the second left over the full width, so a long text in the second can run
  // into the first.
  t.PlaceElement(1, "Prek_DnyZ", "Nadpis2Z", "Prek_HodK", "Nadpis2K", Parameter(1, kRight, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "Prek_HodK", "Nadpis2K", Parameter(3, kLeft, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "Prek_HodK", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "Prek_HodK", "UseckaK",
                 TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop | kFrameBottom));
  struct Head {
    const char* left;
    const char* right;
    const char* band;
    const char* text;
    TAlignSet align;
  };
  // Nadpis4 carries the captions that span a group of columns and Nadpis5 the units below them.
  // Dovolená, for example, reaches from Dov_DnyZ to Dov_HodK, with dny and hodiny under it. The
  // captions are tied to columns by name, so a column added to kPairs gets none until it is
  // entered here.
  const Head heads[] = {{"UtvarZ", "UtvarK", "Nadpis4", " Os.číslo", kCentre},
                        {"JmenoZ", "JmenoK", "Nadpis4", "Příjmení a jméno", kCentre},
                        {"OdpD_DnyZ", "OdpD_HodK", "Nadpis4", "Odpracovaná doba", kCentre},
                        {"OdpD_DnyZ", "OdpD_DnyK", "Nadpis5", "dny", kRight},
                        {"OdpD_HodZ", "OdpD_HodK", "Nadpis5", "hodiny", kRight},
                        {"OdpD_HodPresZ", "OdpD_HodSvK", "Nadpis4", "Z toho hodiny", kCentre},
                        {"OdpD_HodPresZ", "OdpD_HodPresK", "Nadpis5", "přesčas", kRight},
                        {"OdpD_HodSvZ", "OdpD_HodSvK", "Nadpis5", "svátek", kRight},
                        {"Dov_DnyZ", "Dov_HodK", "Nadpis4", "Dovolená", kCentre},
                        {"Dov_DnyZ", "Dov_DnyK", "Nadpis5", "dny", kRight},
                        {"Dov_HodZ", "Dov_HodK", "Nadpis5", "hodiny", kRight},
                        {"Nem_KDnyZ", "Nem_HodK", "Nadpis4", "Nemoc", kCentre},
                        {"Nem_KDnyZ", "Nem_KDnyK", "Nadpis5", "Kdny", kLeft},
                        {"Nem_PDnyZ", "Nem_PDnyK", "Nadpis5", "Pdny", kCentre},
                        {"Nem_HodZ", "Nem_HodK", "Nadpis5", "hodiny", kRight},
                        {"Prek_DnyZ", "Prek_HodK", "Nadpis4", "Překážky ostat.", kCentre},
                        {"Prek_DnyZ", "Prek_DnyK", "Nadpis5", "dny", kRight},
                        {"Prek_HodZ", "Prek_HodK", "Nadpis5", "hodiny", kRight}};
  for (const Head& h : heads)
    t.PlaceElement(1, h.left, std::string(h.band) + "Z", h.right, std::string(h.band) + "K",
                   Text(h.text, h.align, 0, 9));
  t.SetSectionOption(1, nullptr, 10);
  t.SetSectionOption(2, nullptr, 10);

  // An employee.
  t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("Y1a", "_Oscis", kRight));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "_JMENO", kLeft));
  const auto& quantities = EvDQuantityColumns();
  // Quantity i goes into column pair i, so EvDQuantityColumns must keep the order of kPairs and
  // have no more than its eleven entries. A different order would print values under the wrong
  // caption.
  for (std::size_t i = 0; i < quantities.size(); ++i)
    t.PlaceElement(2, EvOdPtsZ(kPairs[i].first), "DataZ", EvOdPtsK(kPairs[i].first), "DataK",
                   Column(quantities[i], quantities[i], kRight));

  // The department.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "_Utvar", kLeft)));
  if (NewPagePerDepartment()) group.SetOptions(1);
  // The group's header rows. The elements placed with false use them, and those placed with true
  // use the rows of number 6 further down. DataZ and DataK exist in both, so the flag decides
  // which pair is meant.
  ChainAnchors(t, 5, &group, {{"DataZ", 15}, {"DataK", 15}, {"Usecka1Z", 10}, {"Usecka1K", 10}});
  t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Útvar", kLeft, kBold));
  // Reaches to Utvar1K, beyond the caption that starts at the same edge. The caption is aligned
  // left and the number right, which keeps them apart on one row.
  t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "Utvar1K", "DataK", Column("_Utvar", "_Utvar", kRight, kBold));
  t.PlaceElementInGroup(group, false, "UtvarNazZ", "DataZ", "Prek_HodZ", "DataK",
                        Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvarZ", "Usecka1Z", "JmenoK", "Usecka1K",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
  ChainAnchors(t, 6, &group, {{"UseckaZ", 5}, {"DataZ", 5}, {"DataK", 15}, {"UseckaK", 5}});
  t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", "Prek_HodK", "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
  t.PlaceElementInGroup(group, true, "UtvarZ", "DataZ", "JmenoK", "DataK", Text("Součet za útvar", kLeft, kBold));
  t.PlaceElementInGroup(group, true, "UtvarCelkem", "DataZ", "JmenoK", "DataK",
                        Column("SkupinaUtvar", "SkupinaUtvar", kLeft, kBold));
  // The sums stand in the same column pairs as the employees' values. The format name drops the
  // first character of the quantity's name: a quantity "_Abc" would give "SumaUtvarAbc".
  // EvDDepartmentSumColumns has to follow the same order as the quantities.
  for (std::size_t i = 0; i < quantities.size(); ++i)
    t.PlaceElementInGroup(group, true, EvOdPtsZ(kPairs[i].first), "DataZ", EvOdPtsK(kPairs[i].first), "DataK",
                          Column(EvDDepartmentSumColumns()[i], "SumaUtvar" + std::string(quantities[i] + 1), kRight,
                                 kBold));

  // The company.
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "Prek_HodK", "UseckaK", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
  t.PlaceElement(3, "UtvarZ", "DataZ", "JmenoK", "DataK", Text("Organizace celkem", kLeft, kBold));
  // Same pairing by index as for the department, with EvDCompanySumColumns and the shorter prefix
  // "Suma".
  for (std::size_t i = 0; i < quantities.size(); ++i)
    t.PlaceElement(3, EvOdPtsZ(kPairs[i].first), "DataZ", EvOdPtsK(kPairs[i].first), "DataK",
                   Column(EvDCompanySumColumns()[i], "Suma" + std::string(quantities[i] + 1), kRight, kBold));
}

}  // namespace

// The result of WriteTemplateGuarded is dropped, so the caller learns nothing from this function
// about how the writing went.
void BuildEvDLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Evidence odpracované doby", FillEvOdPts); }

}  // namespace pel::reports
