// The page layouts of the cash family: three signature lists with a line
// per employee and three recapitulations with a block per payment place.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "printtemplates/PtsSestava.h"
#include "reports/cash/U_S_VlZ.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

namespace {

using TChain = std::vector<std::pair<const char*, int>>;

// Rows of a group's header (5) or footer (6), each from the one before.
void GroupChain(TptsSestava& t, TptsOddil_Skupina& group, int kind, const TChain& rows) {
  const char* previous = nullptr;
  for (const auto& [name, offset] : rows) {
    // The first row has no predecessor, so its offset counts from the group itself; later offsets
    // count from the row before. The chain UseckaZ 5, DataZ 5, DataK 20, UseckaK 1 thus lies at 5,
    // 10, 30 and 31, and reordering the list moves the rows.
    if (previous == nullptr) t.AddAnchor(offset, name, &group, kind);
    else t.AddAnchorRelative(name, kind, offset, previous, &group);
    previous = name;
  }
}

// Without company parameters the answer is no, so the pointer is tested before flag 2 is read. The
// signature lists and the recapitulation of extraordinary advances ask this; the denomination
// recapitulation goes by CashRecapPaging() instead.
bool NewPagePerPlace() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p != nullptr && p->GetOptionTableFlag(2);
}

// The twelve denomination columns after `from`, each `width` wide and one
// apart; the page-number columns from the left edge of the "2" column.
int DenominationAnchors(TptsSestava& t, int from, int width, const int (&pages)[4]) {
  // Columns advance by width + 1. From 161 with width 38 the first runs from 162 to 200, the
  // second from 201 to 239, and the twelfth ends at 629.
  int right = from;
  int left2 = 0;
  for (int k = 0; k < kDenominationCount; ++k) {
    const int left = right + 1;
    right = left + width;
    const std::string heading = DenominationHeadings[k];
    t.AddAnchor(left, "CtsM" + heading + "Z", nullptr, 7);
    t.AddAnchor(right, "CtsM" + heading + "K", nullptr, 7);
    // The page-number anchors hang on this edge, so the headings must contain exactly "2";
    // otherwise left2 stays 0 and the page numbers move to the left margin. From 161 with width 38
    // the edge is 552, and an offset of 35 puts Str1Z at 587.
    if (heading == "2") left2 = left;
  }
  const char* names[] = {"Str1Z", "Str1K", "Str2Z", "Str2K"};
  for (int i = 0; i < 4; ++i) t.AddAnchor(left2 + pages[i], names[i], nullptr, 7);
  return right;
}

// The slash is centred over the span of both numbers, so it falls into the gap between them only
// while the offsets are symmetrical: with 20, 40, 45, 65 the centre is 42.5, between 40 and 45.
// The Str anchors come from DenominationAnchors.
void PageNumbers(TptsSestava& t) {
  t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K",
                 std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
  t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str2K", "Nadpis1K", Text("/", kCentre));
  t.PlaceElement(1, "Str2Z", "Nadpis1Z", "Str2K", "Nadpis1K",
                 std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
}

// The row name comes without its ending, such as Nadpis5; Z and K added to it name the top and
// bottom anchors. The CtsM names must be put together exactly as in DenominationAnchors, or the
// captions refer to anchors that do not exist.
void Headings(TptsSestava& t, int area, const char* row) {
  for (const char* h : DenominationHeadings)
    t.PlaceElement(area, std::string("CtsM") + h + "Z", std::string(row) + "Z", std::string("CtsM") + h + "K",
                   std::string(row) + "K", Text(h, kRight));
}

// ---- the signature lists ----------------------------------------------------------

std::string SignatureLine(int width) { return std::string(static_cast<std::size_t>(width / 14), '.'); }

// What differs between the three lists in wording and measures. Differences in structure, such as
// the group header, are decided by the member inside BuildSignatureList.
struct TListShape {
  const char* title;
  bool page_format;
  // The horizontal positions are summed from these widths, so widening one column pushes
  // everything to its right, including the denominations and page numbers.
  int name_width, amount_width, sign_width, denomination_width;
  // Offsets of Str1Z, Str1K, Str2Z and Str2K from the left edge of the "2" column. They go with
  // the denomination width: 32 is paired with 20, 40, 45, 65 and 38 with 35, 55, 60, 80.
  int pages[4];
  const char* amount_column;  // and its caption
  const char* amount_caption;
};

// Area 1 carries the titles and column captions, area 2 the employee's line, and the group footer
// the sums of a payment place. Anchors are defined first and the elements then refer to them by
// name, so a renamed anchor has to be changed in both places.
void BuildSignatureList(std::ostream& out, TCashMember member, const TListShape& s) {
  const bool wage = member == TCashMember::WageList;
  // Read once per build. Outside a run the mode is off, so a layout built then is grouped by
  // payment place.
  const int mode = CashLayoutMode();
  (void)WriteTemplateGuarded(out, s.title, [&](TptsSestava& t) {
    if (s.page_format) t.SetPageFormat(0, 826, 1169, 40, 40, 40, 40, 1, 0);
    t.SetFont("Fulvia Condensed", 10, 0, 0);
    ChainAnchors(t, 1, {{"Nadpis1Z", 0}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                 {"Nadpis3K", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"Nadpis6Z", 3}, {"Nadpis6K", 15},
                 {"UseckaZ", 10}, {"Nadpis5Z", 3}, {"Nadpis5K", 15}, {"UseckaK", 3}});
    t.SetSectionOption(1, nullptr, 10);
    // A wage line takes 10 + 30 = 40 in height, twice the 20 of a line in the advance lists.
    if (wage) ChainAnchors(t, 2, {{"DataZ", 10}, {"DataK", 30}});
    else ChainAnchors(t, 2, {{"DataZ", 0}, {"DataK", 20}});
    ChainAnchors(t, 3, {{"UseckaZ", 0}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 5}});

    // For the wage list the widths 120, 60 and 110 give the name 41 to 161, the amount 162 to 222
    // and the signature 227 to 337; the denominations start at 338.
    const int os_k = 40, jm_z = os_k + 1, jm_k = jm_z + s.name_width, dop_z = jm_k + 1,
              dop_k = dop_z + s.amount_width, pod_z = dop_k + 5, pod_k = pod_z + s.sign_width;
    // The first pair is spelled out because the braced ones after it take their type from it.
    // MistoVyplZK is a single anchor with two uses: the payment-place label ends there and the
    // place itself begins there.
    for (const auto& [name, x] :
         {std::pair{"OsCisZ", 0}, {"OsCisK", os_k}, {"JmenoZ", jm_z}, {"JmenoK", jm_k}, {"MistoVyplZK", jm_z + 60},
          {"DoplatekZ", dop_z}, {"DoplatekK", dop_k}, {"PodpisZ", pod_z}, {"PodpisK", pod_k}})
      t.AddAnchor(x, name, nullptr, 7);
    (void)DenominationAnchors(t, pod_k, s.denomination_width, s.pages);

    PageNumbers(t);
    t.PlaceElement(1, "OsCisZ", "Nadpis1Z", "CtsM1K", "Nadpis1K", Parameter(0, kLeft, 12));
    // Parameters 3 and 1 share this row and the full width; only their right and left alignment
    // keeps them apart, so two long texts could meet.
    t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "CtsM1K", "Nadpis2K", Parameter(3, kRight, 12));
    t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "CtsM1K", "Nadpis2K", Parameter(1, kLeft, 12));
    t.PlaceElement(1, "OsCisZ", "Nadpis3Z", "CtsM1K", "Nadpis3K", Parameter(2, kCentre, 14));
    t.PlaceElement(1, "OsCisZ", "Nadpis4Z", "CtsM1K", "Nadpis4K", Parameter(4, kCentre, 12));
    // The advance lists have no group header, so they name the payment place in the page head; the
    // wage list names it in its group header and leaves the Nadpis6 row empty.
    if (!wage) {
      t.PlaceElement(1, "OsCisZ", "Nadpis6Z", "JmenoK", "Nadpis6K", Text("Místo výplaty pokladnou", kLeft));
      t.PlaceElement(1, "DoplatekZ", "Nadpis6Z", "DoplatekK", "Nadpis6K",
                     Column("_MistoVyplaty", "MistoVyplaty", kRight));
    }
    // The rules lie 3 above and 3 below the caption row, because UseckaZ and UseckaK enclose
    // Nadpis5 in the chain.
    t.PlaceElement(1, "OsCisZ", "UseckaZ", "CtsM1K", "UseckaK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
    t.PlaceElement(1, "OsCisZ", "Nadpis5Z", "OsCisK", "Nadpis5K", Text("Os.čís", kLeft));
    t.PlaceElement(1, "JmenoZ", "Nadpis5Z", "JmenoK", "Nadpis5K", Text("Jméno", kLeft));
    t.PlaceElement(1, "DoplatekZ", "Nadpis5Z", "DoplatekK", "Nadpis5K", Text("Doplatek", kRight));
    t.PlaceElement(1, "PodpisZ", "Nadpis5Z", "PodpisK", "Nadpis5K", Text("P o d p i s", kLeft));
    Headings(t, 1, "Nadpis5");

    t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisK", "DataK", Column("Y1a", "OsCis", kRight));
    // "P124" 86 hands the list out without names.
    if (!wage || params::CompanyParams().ItemInteger("P124") != 86)
      t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "_Jmeno", kLeft));
    t.PlaceElement(2, "DoplatekZ", "DataZ", "DoplatekK", "DataK", Column(s.amount_column, s.amount_caption, kRight));
    // The signature line as long as its column holds: a longer one would
    // print over the amount beside it.
    t.PlaceElement(2, "PodpisZ", "DataZ", "PodpisK", "DataK", Text(SignatureLine(s.sign_width), kRight));
    for (int k = 0; k < kDenominationCount; ++k) {
      const std::string h = DenominationHeadings[k];
      t.PlaceElement(2, "CtsM" + h + "Z", "DataZ", "CtsM" + h + "K", "DataK",
                     Column(DenominationCountKeys[k], DenominationCountKeys[k], kRight));
    }

    // In this variant the employee is the group, and option 1 starts a new page for him. No
    // payment-place group is added, so there are no header, footer or sums.
    if (wage && mode == 2) {
      auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_OsCis", "PromOsCislo", kLeft)));
      group.SetOptions(1);
      // Leaves only the lambda; WriteTemplateGuarded still carries on with the template built so
      // far.
      return;
    }
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_MistoVyplaty", "MistoVyplaty", kLeft)));
    if (NewPagePerPlace()) group.SetOptions(1);
    // Only the wage list opens a place with a header: the label and place at 5 to 15, then a rule
    // from 25 to 30 that stops where the amount column begins.
    if (wage) {
      GroupChain(t, group, 5, {{"DataZ", 5}, {"DataK", 10}, {"UseckaZ", 10}, {"UseckaK", 5}});
      t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "MistoVyplZK", "DataK",
                            Text("Místo výplaty pokladnou", kLeft));
      t.PlaceElementInGroup(group, false, "MistoVyplZK", "DataZ", "DoplatekZ", "DataK",
                            Column("_MistoVyplaty", "MistoVyplaty", kLeft));
      t.PlaceElementInGroup(group, false, "OsCisZ", "UseckaZ", "DoplatekZ", "UseckaK",
                            TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 3));
    }
    GroupChain(t, group, 6, {{"UseckaZ", 5}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 1}});
    // The two footers differ in word order. The wage list prints the label first and the place
    // after it from MistoVyplZK; the advance lists put the place under the personal numbers and
    // the label under the names.
    if (wage) {
      t.PlaceElementInGroup(group, true, "OsCisZ", "UseckaZ", "CtsM1K", "UseckaK",
                            TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
      t.PlaceElementInGroup(group, true, "OsCisZ", "DataZ", "MistoVyplZK", "DataK",
                            Text("Celkem místo výplaty", kLeft, kBold));
      t.PlaceElementInGroup(group, true, "MistoVyplZK", "DataZ", "DoplatekZ", "DataK",
                            Column("_MistoVyplaty", "SkupinaMistoVyplaty", kLeft, kBold));
    } else {
      t.PlaceElementInGroup(group, true, "OsCisZ", "UseckaZ", "CtsM1K", "UseckaK",
                            TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop | kFrameBottom));
      t.PlaceElementInGroup(group, true, "OsCisZ", "DataZ", "OsCisK", "DataK",
                            Column("_MistoVyplaty", "SkupinaMistoVyplaty", kLeft, kBold));
      t.PlaceElementInGroup(group, true, "JmenoZ", "DataZ", "JmenoK", "DataK", Text("Celkem", kLeft, kBold));
    }
    // The sum uses the same column anchors as the employee's amount, so the figures stand under
    // one another; the counts below do the same with the CtsM anchors.
    t.PlaceElementInGroup(group, true, "DoplatekZ", "DataZ", "DoplatekK", "DataK",
                          Column("_SumaDoplatekSkupina", "SumaDoplatekSkupina", kRight, kBold));
    for (int k = 0; k < kDenominationCount; ++k) {
      const std::string h = DenominationHeadings[k];
      t.PlaceElementInGroup(group, true, "CtsM" + h + "Z", "DataZ", "CtsM" + h + "K", "DataK",
                            Column(DenominationSumKeys[k], DenominationSumKeys[k], kRight));
    }
  });
}

// ---- the recapitulations ----------------------------------------------------------

void BuildRecap(std::ostream& out, TCashMember member) {
  // With neither flag set the member is the advance recapitulation, which takes the last branch
  // wherever the three differ.
  const bool wage = member == TCashMember::DenominationRecap;
  const bool extra = member == TCashMember::ExtraAdvanceRecap;
  (void)WriteTemplateGuarded(out, "Rekapitulace - podpisová listina", [&](TptsSestava& t) {
    t.SetFont("Fulvia Condensed", 10, 0, 0);
    // The three chains differ in spacing only, ending at 137, 117 and 129. They use the same
    // anchor names, so the elements of the page head are placed without asking for the member
    // again.
    if (wage) {
      ChainAnchors(t, 1, {{"Nadpis1Z", 0}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                   {"Nadpis3K", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 3},
                   {"Nadpis5K", 20}, {"UseckaK", 3}});
    } else if (extra) {
      ChainAnchors(t, 1, {{"Nadpis1Z", 0}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                   {"Nadpis3K", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"UseckaZ", 10}, {"Nadpis5Z", 3},
                   {"Nadpis5K", 15}, {"UseckaK", 3}});
    } else {
      ChainAnchors(t, 1, {{"Nadpis1Z", 0}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                   {"Nadpis3K", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"UseckaZ", 10}, {"Nadpis5Z", 3},
                   {"Nadpis5K", 20}, {"UseckaK", 5}});
    }
    t.SetSectionOption(1, nullptr, 10);
    // Employees are not printed one by one: the body has no elements.
    ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 20}});
    // The Konec rows are anchored for every recapitulation, though the denomination one fills only
    // Konec3. That row therefore starts at 215 whether or not the totals above it are printed.
    ChainAnchors(t, 3, {{"UseckaZ", 0}, {"DataZ", 5}, {"DataK", 20}, {"Data2Z", 5}, {"Data2K", 20}, {"UseckaK", 5},
                 {"Konec1Z", 20}, {"Konec1K", 20}, {"Konec2Z", 20}, {"Konec2K", 20}, {"Konec3Z", 80},
                 {"Konec3K", 20}});

    // DoplatekK at 161 is also the starting point handed to DenominationAnchors below; the two
    // have to change together, or the columns overlap or drift apart.
    for (const auto& [name, x] : {std::pair{"MistoVyplZ", 0}, {"MistoVyplK", 100}, {"DoplatekZ", 101},
                                  {"DoplatekK", 161}})
      t.AddAnchor(x, name, nullptr, 7);
    (void)DenominationAnchors(t, 161, 38, {35, 55, 60, 80});

    PageNumbers(t);
    t.PlaceElement(1, "MistoVyplZ", "Nadpis1Z", "CtsM1K", "Nadpis1K", Parameter(0, kLeft, 12));
    t.PlaceElement(1, "MistoVyplZ", "Nadpis2Z", "CtsM1K", "Nadpis2K", Parameter(3, kRight, 12));
    t.PlaceElement(1, "MistoVyplZ", "Nadpis2Z", "CtsM1K", "Nadpis2K", Parameter(1, kLeft, 12));
    t.PlaceElement(1, "MistoVyplZ", "Nadpis3Z", "CtsM1K", "Nadpis3K", Parameter(2, kCentre, 14));
    t.PlaceElement(1, "MistoVyplZ", "Nadpis4Z", "CtsM1K", "Nadpis4K", Parameter(4, kLeft, 12));
    t.PlaceElement(1, "MistoVyplZ", "UseckaZ", "CtsM1K", "UseckaK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
    t.PlaceElement(1, "MistoVyplZ", "Nadpis5Z", "MistoVyplK", "Nadpis5K", Text("Místo výplaty", kLeft));
    t.PlaceElement(1, "DoplatekZ", "Nadpis5Z", "DoplatekK", "Nadpis5K", Text("Doplatek", kRight));
    Headings(t, 1, "Nadpis5");

    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_MistoVyplaty", "MistoVyplaty", kLeft)));
    // The paging has a different source for each member: the run's answer for the denomination
    // recapitulation, option flag 2 for extraordinary advances, and no page break per place for
    // advances.
    if ((wage && CashRecapPaging()) || (extra && NewPagePerPlace())) group.SetOptions(1);
    GroupChain(t, group, 6, {{"UseckaZ", 5}, {"DataZ", 5}, {"DataK", 20}, {"Data2Z", 5}, {"Data2K", 20},
                             {"UseckaK", 1}});
    t.PlaceElementInGroup(group, true, "MistoVyplZ", "UseckaZ", "CtsM1K", "UseckaK",
                          TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameBottom));
    t.PlaceElementInGroup(group, true, "MistoVyplZ", "DataZ", "MistoVyplK", "DataK",
                          Column("_MistoVyplaty", "SkupinaMistoVyplaty", kLeft, kBold));
    t.PlaceElementInGroup(group, true, "DoplatekZ", "DataZ", "DoplatekK", "DataK",
                          Column("_SumaDoplatekSkupina", "SumaDoplatekSkupina", kRight, kBold));
    for (int k = 0; k < kDenominationCount; ++k) {
      const std::string h = DenominationHeadings[k];
      t.PlaceElementInGroup(group, true, "CtsM" + h + "Z", "DataZ", "CtsM" + h + "K", "DataK",
                            Column(DenominationSumKeys[k], DenominationSumKeys[k], kRight));
    }
    // The words get a second row of their own, with the caption in the 5000 column and the text
    // across the remaining eleven, from 201 to 629.
    t.PlaceElementInGroup(group, true, "CtsM5000Z", "Data2Z", "CtsM5000K", "Data2K", Text("SLOVY:", kLeft));
    t.PlaceElementInGroup(group, true, "CtsM2000Z", "Data2Z", "CtsM1K", "Data2K",
                          Column("_SlovySkupina", "_SlovySkupina", kLeft));

    // UseckaZ and UseckaK enclose both the figures and the words, so this frame surrounds the two
    // rows of the cash total.
    t.PlaceElement(3, "MistoVyplZ", "UseckaZ", "CtsM1K", "UseckaK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
    if (wage) t.PlaceElement(3, "MistoVyplZ", "DataZ", "MistoVyplK", "DataK", Text("Pokladnou celkem", kLeft, 0, 12));
    else t.PlaceElement(3, "MistoVyplZ", "DataZ", "MistoVyplK", "DataK", Text("POKLADNOU CELKEM", kLeft, kBold));
    t.PlaceElement(3, "DoplatekZ", "DataZ", "DoplatekK", "DataK",
                   Column("_SumaDoplatek", "SumaDoplatek", kRight, kBold));
    for (int k = 0; k < kDenominationCount; ++k) {
      const std::string h = DenominationHeadings[k];
      t.PlaceElement(3, "CtsM" + h + "Z", "DataZ", "CtsM" + h + "K", "DataK",
                     Column(DenominationCountKeys[k], DenominationCountKeys[k], kRight));
    }
    t.PlaceElement(3, "CtsM5000Z", "Data2Z", "CtsM5000K", "Data2K", Text("SLOVY:", kLeft));
    t.PlaceElement(3, "CtsM2000Z", "Data2Z", "CtsM1K", "Data2K", Column("_Slovy", "_Slovy", kLeft));
    if (!wage) {
      // The extraordinary advances print the total paid by post first, which pushes the
      // organisation's total down to Konec2; the advances have no such row and use Konec1.
      const char* organisation_row = extra ? "Konec2" : "Konec1";
      if (extra) {
        t.PlaceElement(3, "MistoVyplZ", "Konec1Z", "MistoVyplK", "Konec1K", Text("Poštou celkem", kLeft, 0, 12));
        t.PlaceElement(3, "DoplatekZ", "Konec1Z", "DoplatekK", "Konec1K", Parameter(6, kRight, 0));
      }
      // The label ends where the figure starts, so neither prints over the other.
      t.PlaceElement(3, "MistoVyplZ", std::string(organisation_row) + "Z", "MistoVyplK",
                     std::string(organisation_row) + "K", Text("Organizace celkem", kLeft, 0, 12));
      t.PlaceElement(3, "DoplatekZ", std::string(organisation_row) + "Z", "DoplatekK",
                     std::string(organisation_row) + "K", Parameter(7, kRight, 0));
    }
    t.PlaceElement(3, "MistoVyplZ", "Konec3Z", "MistoVyplK", "Konec3K",
                   Text(wage ? "Mzdová účetní: " : "Mzdová účetní  ", kLeft, 0, 12));
    // The field must end at the 500 column, since in the advance recapitulations the cashier's
    // label starts in the next one, at CtsM200Z.
    t.PlaceElement(3, "DoplatekZ", "Konec3Z", "CtsM500K", "Konec3K", Parameter(5, kLeft, 12));
    if (wage)
      t.PlaceElement(3, "CtsM50Z", "Konec3Z", "CtsM1K", "Konec3K",
                     Text("Pokladní  .................................................", kLeft, 0, 12));
    else
      t.PlaceElement(3, "CtsM200Z", "Konec3Z", "CtsM1K", "Konec3K",
                     Text("Pokladní  ..............................", kLeft, 0, 12));
  });
}

}  // namespace

// The builders take nothing but the stream because a print job receives its layout as a plain
// function of that form; the member is therefore fixed here. The last denomination column ends at
// 733.
void BuildWageSignatureListLayout(std::ostream& out) {
  BuildSignatureList(out, TCashMember::WageList,
                     {"Podpisová listina", true, 120, 60, 110, 32, {20, 40, 45, 65}, "_VyplacenaMzd",
                      "M_VyplacenaMzd"});
}

// The narrower name, amount and signature columns end at 272 instead of 337, which makes room for
// denominations 38 wide; the last one ends at 740.
void BuildExtraAdvanceSignatureListLayout(std::ostream& out) {
  BuildSignatureList(out, TCashMember::ExtraAdvanceList,
                     {"Podpisová listina mimoradnych zaloh", false, 100, 40, 85, 38, {35, 55, 60, 80}, "_ZalohaMim",
                      "_ZalohaMim"});
}

// Measured like the wage list apart from a name column narrower by 20, so everything after the
// name stands 20 further left.
void BuildAdvanceSignatureListLayout(std::ostream& out) {
  BuildSignatureList(out, TCashMember::AdvanceList,
                     {"Podpisová listina", false, 100, 60, 110, 32, {20, 40, 45, 65}, "_ZalohaVypl", "_ZalohaVypl"});
}

// The recapitulations need no shape: their columns are fixed inside BuildRecap, and the member
// alone selects the variations.
void BuildDenominationRecapLayout(std::ostream& out) { BuildRecap(out, TCashMember::DenominationRecap); }
void BuildAdvanceRecapLayout(std::ostream& out) { BuildRecap(out, TCashMember::AdvanceRecap); }
void BuildExtraAdvanceRecapLayout(std::ostream& out) { BuildRecap(out, TCashMember::ExtraAdvanceRecap); }

}  // namespace pel::reports
