// The page layout of "Noční hodiny".

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/timeholiday/U_S_Noc.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Lays out a yearly table of night hours, with twelve month columns and a total, grouped by
// department and closed by a sum for the organisation. Small helpers build the anchor names, and
// the fill function chains the columns so that each starts where the one before ends. Column 0
// holds the label of the figures and column 13 their total, which is printed to the left of month
// 1 in spite of its number. The department footer and the report end share the same two sum bands,
// so a change to the band helper alters both. The builder at the end runs the fill function
// through WriteTemplateGuarded.
std::string Pair(int n, const char* end) { return std::string("CtsSloup") + (n < 10 ? "0" : "") + std::to_string(n) + end; }
// Band numbers are not padded, so band 1 runs from CtsData1Z to CtsData1K, whereas the column
// names carry two digits.
std::string Band(int r, const char* end) { return "CtsData" + std::to_string(r) + end; }

// The bands of both items below a line, in a group footer or the report end.
void SumBands(TptsSestava& t, int kind, TptsOddil_Skupina* group, int line_at) {
  // The caller chooses the section and where the line starts; the rest hangs from it. With line_at
  // 5 the bands lie at 8 to 23 and 26 to 41, with 0 at 3 to 18 and 21 to 36. For the report end
  // the group is null.
  t.AddAnchor(line_at, "UseckaZ", group, kind);
  t.AddAnchorRelative(Band(1, "Z"), kind, 3, "UseckaZ", group);
  t.AddAnchorRelative(Band(1, "K"), kind, 15, Band(1, "Z"), group);
  t.AddAnchorRelative(Band(2, "Z"), kind, 3, Band(1, "K"), group);
  t.AddAnchorRelative(Band(2, "K"), kind, 15, Band(2, "Z"), group);
  t.AddAnchorRelative("UseckaK", kind, 15, Band(2, "K"), group);
}

void Fill(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  t.AddAnchor(0, "UtvarZ", nullptr, 7);
  t.AddAnchorRelative("UtvarK", 7, 40, "UtvarZ", nullptr);
  // This anchor and CisUtv below lie inside the name column. They give the department's name and
  // number a place beside their captions without a column of their own.
  t.AddAnchorRelative("UtvNaz", 7, 50, "UtvarZ", nullptr);
  t.AddAnchorRelative("JmenoZ", 7, 2, "UtvarK", nullptr);
  t.AddAnchorRelative("JmenoK", 7, 120, "JmenoZ", nullptr);
  t.AddAnchorRelative("CisUtv", 7, 70, "JmenoZ", nullptr);
  t.AddAnchorRelative(Pair(0, "Z"), 7, 2, "JmenoK", nullptr);
  t.AddAnchorRelative(Pair(0, "K"), 7, 35, Pair(0, "Z"), nullptr);
  // Column 13 is anchored here, ahead of the months, and this is what puts the total before them.
  t.AddAnchorRelative(Pair(13, "Z"), 7, 2, Pair(0, "K"), nullptr);
  t.AddAnchorRelative(Pair(13, "K"), 7, 50, Pair(13, "Z"), nullptr);
  std::string previous = Pair(13, "K");
  // Every month takes 42 units, a gap of 2 and a width of 40. With column 13 ending at 251, month
  // 1 runs from 253 to 293 and month 12 from 715 to 755.
  for (int j = 1; j <= 12; ++j) {
    t.AddAnchorRelative(Pair(j, "Z"), 7, 2, previous, nullptr);
    t.AddAnchorRelative(Pair(j, "K"), 7, 40, Pair(j, "Z"), nullptr);
    previous = Pair(j, "K");
  }
  // From the start of month 11 to the end of month 12 is 40 + 2 + 40 = 82, so Str2K meets the
  // right edge exactly. A new month width calls for new numbers here.
  for (const auto& [name, at] : {std::pair{"Str1Z", 37}, {"Str1K", 57}, {"Str2Z", 62}, {"Str2K", 82}})
    t.AddAnchorRelative(name, 7, at, Pair(11, "Z"), nullptr);
  const std::string right = Pair(12, "K");

  ChainAnchors(t, 1, {{"Nadpis1Z", 2}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20}, {"UseckaK", 3}});
  t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K", std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
  // The slash is centred over the whole span of both numbers, 45 wide, so its middle at 22.5 falls
  // in the gap from 20 to 25 between them.
  t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str2K", "Nadpis1K", Text("/", kCentre));
  t.PlaceElement(1, "Str2Z", "Nadpis1Z", "Str2K", "Nadpis1K",
                 std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", right, "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, Pair(10, "Z"), "Nadpis2Z", right, "Nadpis2K", Parameter(1, kRight, 11));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", right, "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", right, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(1, "UtvarZ", "Nadpis4Z", "UtvarK", "Nadpis4K", Text("OsČís", AlignMember(1)));
  t.PlaceElement(1, "JmenoZ", "Nadpis4Z", "JmenoK", "Nadpis4K", Text("Jméno", kLeft));
  t.PlaceElement(1, Pair(13, "Z"), "Nadpis4Z", Pair(13, "K"), "Nadpis4K", Text("Celkem", kLeft));
  // The headings are the month numbers themselves, "1." to "12.", set to the right like the
  // figures under them.
  for (int j = 1; j <= 12; ++j)
    t.PlaceElement(1, Pair(j, "Z"), "Nadpis4Z", Pair(j, "K"), "Nadpis4K", Text(std::to_string(j) + ".", kRight));
  t.SetSectionOption(1, nullptr, 10);

  t.SetFont("Fulvia Condensed", 10, 0, 0);
  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 10}});
  t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("_OsCisEmpty", "_OSCISEMPTY", AlignMember(1)));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("_JmenoEmpty", "_JMENOEMPTY", kLeft));
  t.PlaceElement(2, Pair(0, "Z"), "DataZ", Pair(0, "K"), "DataK",
                 Column("NocHodZkratka", "SumaUtvarSkupina", kLeft, kBold));
  t.PlaceElement(2, Pair(13, "Z"), "DataZ", Pair(13, "K"), "DataK",
                 Column("_NocHodSuma", "SumaUtvarSkupina", kRight, kBold));
  // Month fields take the plain number: month 3 reads _NocHod3 with the caption SumaUtvarSkupina3.
  // The footers put an underscore before the month in their captions.
  for (int j = 1; j <= 12; ++j)
    t.PlaceElement(2, Pair(j, "Z"), "DataZ", Pair(j, "K"), "DataK",
                   Column("_NocHod" + std::to_string(j), "SumaUtvarSkupina" + std::to_string(j), kRight));
  t.SetSectionOption(2, nullptr, 10);

  // The department.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "_Utvar", kLeft)));
  // The paging choice is read while the layout is built; 1 starts a page for each department.
  group.SetOptions(NightHoursPaging() ? 1 : 0);
  t.AddAnchor(5, "DataZ", &group, 5);
  t.AddAnchorRelative("DataK", 5, 15, "DataZ", &group);
  t.AddAnchorRelative("Usecka1Z", 5, 5, "DataK", &group);
  t.AddAnchorRelative("Usecka1K", 5, 5, "Usecka1Z", &group);
  t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Útvar", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvNaz", "DataZ", Pair(13, "K"), "DataK",
                        Column("_UtvarNaz", "_UtvarNaz", kLeft, kBold));
  // This line stops at the end of the total column, at 251, while the header and footer lines run
  // on to the right edge at 755.
  t.PlaceElementInGroup(group, false, "UtvarZ", "Usecka1Z", Pair(13, "K"), "Usecka1K",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 3));
  SumBands(t, 6, &group, 5);
  t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", right, "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
  t.PlaceElementInGroup(group, true, "UtvarZ", Band(1, "Z"), "JmenoK", Band(1, "K"),
                        Text("Celkem za útvar", kLeft, kBold));
  // Stands in the same band as the caption before it, starting 70 units into the name column so
  // that the number follows the words.
  t.PlaceElementInGroup(group, true, "CisUtv", Band(1, "Z"), "JmenoK", Band(1, "K"),
                        Column("Y1b", "_Utvar", kLeft, kBold));
  for (int r = 1; r <= 2; ++r) {
    // The band number comes first and the column after it: band 1, month 2 is _SkupinaUtvar12 and
    // the total of band 1 is _SkupinaUtvar113. With one digit for the band the names cannot clash.
    const std::string col = "_SkupinaUtvar" + std::to_string(r), caption = "SumaSkupinaUtvar" + std::to_string(r);
    t.PlaceElementInGroup(group, true, Pair(0, "Z"), Band(r, "Z"), Pair(0, "K"), Band(r, "K"),
                          Column(col, caption, kLeft, kBold));
    t.PlaceElementInGroup(group, true, Pair(13, "Z"), Band(r, "Z"), Pair(13, "K"), Band(r, "K"),
                          Column(col + "13", caption + "13", kRight, kBold));
    // The captions set months apart with an underscore, as in SumaSkupinaUtvar1_2, but the total
    // has none, as in SumaSkupinaUtvar113.
    for (int j = 1; j <= 12; ++j)
      t.PlaceElementInGroup(group, true, Pair(j, "Z"), Band(r, "Z"), Pair(j, "K"), Band(r, "K"),
                            Column(col + std::to_string(j), caption + "_" + std::to_string(j), kRight));
  }

  // The organisation.
  SumBands(t, 3, nullptr, 0);
  // Same span as the department's line but outside the group: section 3 has its own UseckaZ and
  // UseckaK, added with a null group.
  t.PlaceElement(3, "UtvarZ", "UseckaZ", right, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 3));
  t.PlaceElement(3, "UtvarZ", Band(1, "Z"), "JmenoK", Band(1, "K"), Text("Organizace celkem", kLeft, kBold));
  for (int r = 1; r <= 2; ++r) {
    // Labels and figures have separate field names here, _Nadpis1 beside _Hodnota11 to
    // _Hodnota113, while their captions share the stem SumaCelkem1.
    const std::string n = std::to_string(r), caption = "SumaCelkem" + n;
    t.PlaceElement(3, Pair(0, "Z"), Band(r, "Z"), Pair(0, "K"), Band(r, "K"), Column("_Nadpis" + n, caption, kLeft, kBold));
    t.PlaceElement(3, Pair(13, "Z"), Band(r, "Z"), Pair(13, "K"), Band(r, "K"),
                   Column("_Hodnota" + n + "13", caption + "13", kRight, kBold));
    for (int j = 1; j <= 12; ++j)
      t.PlaceElement(3, Pair(j, "Z"), Band(r, "Z"), Pair(j, "K"), Band(r, "K"),
                     Column("_Hodnota" + n + std::to_string(j), caption + "_" + std::to_string(j), kRight));
  }
}

}  // namespace

// Fill takes nothing but the template and asks for the paging setting itself, so that setting must
// be right before this call.
void BuildNightHoursLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Noční hodiny", Fill); }

}  // namespace pel::reports
