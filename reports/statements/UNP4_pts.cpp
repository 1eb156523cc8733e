// The page layout "ÚNP 4-01" of the three sub-reports of the labour-cost
// statement: the tables A101-A103 (sub-report 1) or A104 and A105a (2)
// one below the other, each a framed block of a heading, the column
// letters and a band per row; or the 64 numbers of A108 placed over the
// picture of the official form page (3).

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statements/U_S_UNP4.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// An alignment flag to be combined with a horizontal one by |, as for the narrow row-number
// heading.
constexpr TAlignSet kMultiLine = AlignMember(4);

// One table of the statement. Row numbers in indented count from 1 by position, whereas numbers
// holds what is printed: the third row of A105a prints 04.
struct TBlock {
  int section;            // 1..5
  const char* code;       // "A101"
  const char* title;
  int title_size;
  // A block uses one band for the heading, one for the letters and one per row, so the next block
  // starts at first_band + 2 + rows: A101 has 10 rows and starts at 1, hence A102 at 13. Adding a
  // row shifts the blocks after it.
  int first_band;         // the running number of its heading band
  std::vector<int> indented;
  // Needs an entry for each label of the section, because PlaceBlock indexes it by row.
  std::vector<int> numbers;  // printed row numbers, 99 the control sum
  // side texts: the text and the band it stands in
  std::vector<std::pair<const char*, std::string>> side;
};

// Pads to two digits, so band 4 with 'Z' is "CtsData04Z".
std::string UNP4PtsBand(int n, char end) {
  return std::string("CtsData") + (n < 10 ? "0" : "") + std::to_string(n) + end;
}
// Skips the heading and letters bands: row 2 of A101, whose block starts at 1, is band 4. The side
// texts below name their bands by the same count.
std::string UNP4PtsRow(int block, int n, char end) { return UNP4PtsBand(block + 1 + n, end); }

// Built once on the first call; the reference stays valid for the rest of the run.
const std::vector<TBlock>& Blocks() {
  static const std::vector<TBlock> blocks{
      {1, "A101", "Počet zaměstnanců, odpracované a placené hodiny", 12, 1, {2, 5, 6, 8},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 99}, {{"z toho ", UNP4PtsBand(4, 'Z')}, {"z toho ", "Rad1"}, {"z toho ", UNP4PtsBand(10, 'Z')}}},
      {2, "A102", "Osoby pracující na dohody", 12, 13, {}, {1, 2, 3, 4, 99}, {}},
      {3, "A103", "Mzdy a OON", 12, 20, {3, 4, 5}, {1, 2, 3, 4, 5, 99}, {{"z toho ", UNP4PtsBand(25, 'Z')}}},
      {4, "A104", "Mzdy bez OON vyúčtované zaměstnancům v evid. počtu (v tis. Kč)", 11, 28,
       {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 99}, {{"v tom ", "Rad2"}, {"v tom ", "Rad3"}}},
      {5, "A105a", "Sociální náklady/výdaje na zaměstnance v evid. počtu (v tis. Kč)", 11, 48, {2, 3},
       {1, 2, 4, 99}, {{"z toho ", "Rad4"}}},
  };
  return blocks;
}

bool Indented(const TBlock& b, int n) {
  for (int i : b.indented)
    if (i == n) return true;
  return false;
}

std::string UNP4PtsRowNumber(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// Both layouts use these anchors: the tables take the RamS and Sl ones, the regions the Rad108
// ones, and the title of either runs from LevyOkraj to RamS5. Each base is added before the
// anchors that hang on it.
void UNP4PtsColumnAnchors(TptsSestava& t) {
  ChainAnchors(t, 7, {{"LevyOkraj", 10}});
  ChainAnchors(t, 7, {{"RamS1", 10}, {"Sl1Z", 5}, {"Sl1K", 500}});
  t.AddAnchorRelative("RamS2", 7, 40, "Sl1Z", nullptr);
  t.AddAnchorRelative("RamS2b", 7, 55, "Sl1Z", nullptr);
  t.AddAnchorRelative("Sl4Z", 7, 5, "RamS2", nullptr);
  // Starts 15 further right than Sl4Z, for the title of section 5, whose code A105a is a character
  // longer than the others.
  t.AddAnchorRelative("Sl4Zb", 7, 5, "RamS2b", nullptr);
  t.AddAnchorRelative("Sl4K", 7, 450, "Sl4Z", nullptr);
  t.AddAnchorRelative("RamS3", 7, 5, "Sl1K", nullptr);
  t.AddAnchorRelative("Sl2Z", 7, 2, "RamS3", nullptr);
  t.AddAnchorRelative("Sl2K", 7, 25, "Sl2Z", nullptr);
  t.AddAnchorRelative("RamS4", 7, 2, "Sl2K", nullptr);
  t.AddAnchorRelative("Sl3Z", 7, 10, "RamS4", nullptr);
  t.AddAnchorRelative("Sl3K", 7, 90, "Sl3Z", nullptr);
  t.AddAnchorRelative("RamS5", 7, 5, "Sl3K", nullptr);
  t.AddAnchorRelative("Rad108_1Z", 7, 500, "RamS1", nullptr);
  for (int c = 1; c <= 5; ++c) {
    const std::string z = "Rad108_" + std::to_string(c) + "Z", k = "Rad108_" + std::to_string(c) + "K";
    // The first column already has its start; each later one begins 90 after the end of the column
    // before, so moving one moves those to its right.
    if (c > 1) t.AddAnchorRelative(z, 7, 90, "Rad108_" + std::to_string(c - 1) + "K", nullptr);
    t.AddAnchorRelative(k, 7, 80, z, nullptr);
  }
  t.AddAnchor(700, "PravyOkraj", nullptr, 7);
}

// RamV2 is the lowest of these anchors, and both layouts continue downwards from it.
void HeaderAnchors(TptsSestava& t) {
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"RamV1", 10}, {"RamV2", 30}});
}

// One table block below `above`; returns the name of its end line.
std::string PlaceBlock(TptsSestava& t, const TBlock& b, const std::string& above) {
  const int rows = static_cast<int>(Unp4RowLabels(b.section).size());
  // Each block owns four horizontal frame lines after the header's RamV1 and RamV2: section 1 gets
  // RamV3 to RamV6, section 5 RamV19 to RamV22.
  const int v = 3 + 4 * (b.section - 1);
  const auto ram = [](int n) { return "RamV" + std::to_string(n); };
  const int head = b.first_band, letters = b.first_band + 1;
  t.AddAnchorRelative(ram(v), 1, 60, above, nullptr);
  t.AddAnchorRelative(UNP4PtsBand(head, 'Z'), 1, 10, ram(v), nullptr);
  t.AddAnchorRelative(UNP4PtsBand(head, 'K'), 1, 25, UNP4PtsBand(head, 'Z'), nullptr);
  t.AddAnchorRelative(ram(v + 1), 1, 5, UNP4PtsBand(head, 'K'), nullptr);
  t.AddAnchorRelative(UNP4PtsBand(letters, 'Z'), 1, 2, ram(v + 1), nullptr);
  t.AddAnchorRelative(UNP4PtsBand(letters, 'K'), 1, 20, UNP4PtsBand(letters, 'Z'), nullptr);
  t.AddAnchorRelative(ram(v + 2), 1, 5, UNP4PtsBand(letters, 'K'), nullptr);
  // Each row hangs on the bottom of the one before, so a changed height moves everything below it.
  std::string previous = ram(v + 2);
  for (int n = 1; n <= rows; ++n) {
    const int band = letters + n;
    t.AddAnchorRelative(UNP4PtsBand(band, 'Z'), 1, 2, previous, nullptr);
    t.AddAnchorRelative(UNP4PtsBand(band, 'K'), 1, n == rows ? 15 : 20, UNP4PtsBand(band, 'Z'), nullptr);
    previous = UNP4PtsBand(band, 'K');
  }
  t.AddAnchorRelative(ram(v + 3), 1, 5, previous, nullptr);
  // The side bands that span several indented rows.
  const auto side_band = [&](const char* name, int row) {
    t.AddAnchorRelative(std::string(name) + "Z", 1, 10, UNP4PtsRow(b.first_band, row, 'Z'), nullptr);
    t.AddAnchorRelative(std::string(name) + "K", 1, 10, std::string(name) + "Z", nullptr);
  };
  // These names must agree with the "Rad" entries in the side lists of Blocks(), and each is added
  // only for the block that uses it.
  if (b.section == 1) side_band("Rad1", 5);
  if (b.section == 4) {
    side_band("Rad2", 8);
    side_band("Rad3", 15);
  }
  if (b.section == 5) side_band("Rad4", 2);

  t.PlaceElement(1, "RamS1", UNP4PtsBand(head, 'Z'), "RamS2", UNP4PtsBand(head, 'K'),
                 TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
  t.PlaceElement(1, "RamS1", UNP4PtsBand(head, 'Z'), "RamS2", UNP4PtsBand(head, 'K'), Text(b.code, kCentre, kBold, 12));
  t.PlaceElement(1, b.section == 5 ? "Sl4Zb" : "Sl4Z", UNP4PtsBand(head, 'Z'), "Sl2Z", UNP4PtsBand(head, 'K'),
                 Text(b.title, kLeft, kBold, b.title_size));
  t.PlaceElement(1, "Sl2Z", UNP4PtsBand(head, 'Z'), "Sl2K", UNP4PtsBand(head, 'K'), Text("Čís. řád", kCentre | kMultiLine));
  t.PlaceElement(1, "Sl3Z", UNP4PtsBand(head, 'Z'), "Sl3K", UNP4PtsBand(head, 'K'), Text("Za sledovaný rok", kCentre));
  t.PlaceElement(1, "Sl2Z", UNP4PtsBand(letters, 'Z'), "Sl2K", UNP4PtsBand(letters, 'K'), Text("a", kCentre));
  t.PlaceElement(1, "Sl3Z", UNP4PtsBand(letters, 'Z'), "Sl3K", UNP4PtsBand(letters, 'K'), Text("1", kCentre));

  t.PlaceElement(1, "RamS1", ram(v), "RamS5", ram(v + 3), TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
  // The same anchor serves as left and right, so the box has no width and its left edge becomes a
  // vertical rule over the block's full height.
  for (const char* x : {"RamS3", "RamS4"})
    t.PlaceElement(1, x, ram(v), x, ram(v + 3), TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameLeft));
  t.PlaceElement(1, "RamS1", ram(v + 1), "RamS5", ram(v + 1), TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
  t.PlaceElement(1, "RamS1", ram(v + 2), "RamS5", ram(v + 2), TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));

  const std::string s = std::to_string(b.section);
  for (int n = 1; n <= rows; ++n) {
    const std::string z = UNP4PtsRow(b.first_band, n, 'Z'), k = UNP4PtsRow(b.first_band, n, 'K');
    // Indented rows start at Sl4Z, 45 to the right, which leaves room for a side text. The column
    // names must match those of the data.
    t.PlaceElement(1, Indented(b, n) ? "Sl4Z" : "Sl1Z", z, "Sl1K", k,
                   Column("Text" + s + "_" + std::to_string(n), "_PoleText" + s + std::to_string(n), kLeft));
    t.PlaceElement(1, "RamS3", z, "RamS4", k, Text(UNP4PtsRowNumber(b.numbers[static_cast<std::size_t>(n - 1)]), kCentre));
    // Section and row are joined without a separator: row 10 of section 1 is "_Pole110". This
    // stays unambiguous because the section is a single digit.
    t.PlaceElement(1, "Sl3Z", z, "Sl3K", k,
                   Column("_Pole" + s + std::to_string(n), "_Pole" + s + std::to_string(n), kRight));
    // No line under the last row, since the block's own frame closes it.
    if (n < rows) t.PlaceElement(1, "RamS1", k, "RamS5", k, TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameBottom));
  }
  for (const auto& [text, band] : b.side) {
    // A "Rad" entry is a bare stem that gets Z and K added. Other entries are the full name of a
    // top anchor, so the last letter is swapped: "CtsData04Z" ends at "CtsData04K".
    const std::string top = band.starts_with("Rad") ? band + "Z" : band;
    const std::string bottom = band.starts_with("Rad") ? band + "K" : band.substr(0, band.size() - 1) + "K";
    t.PlaceElement(1, "Sl1Z", top, "Sl2Z", bottom, Text(text, kLeft));
  }
  // The caller hangs the next block on this line.
  return ram(v + 3);
}

// Sub-report 1 takes sections 1 to 3 and sub-report 2 sections 4 and 5; another value leaves only
// the header.
void FillTables(TptsSestava& t, int sub) {
  t.SetFont("Fulvia Condensed", 9, 0, 0);
  UNP4PtsColumnAnchors(t);
  HeaderAnchors(t);
  t.PlaceElement(1, "RamS3", "RamV1", "RamS5", "RamV2", TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
  t.PlaceElement(1, "RamS3", "RamV1", "RamS5", "RamV2",
                 TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "Times New Roman", 12, "Příloha ÚNP 4-01",
                                                        kCentre, kBold));
  auto& title = t.PlaceElement(1, "LevyOkraj", "Nadpis1Z", "RamS5", "Nadpis1K", Parameter(0, kCentre, 12));
  title.SetStyle(kBold);
  // Carries the end line from block to block. The first block placed hangs on the header whatever
  // its section, so A104 starts as high on its page as A101 does.
  std::string above = "RamV2";
  for (const TBlock& b : Blocks())
    if ((sub == 1 && b.section <= 3) || (sub == 2 && b.section >= 4)) above = PlaceBlock(t, b, above);
}

void FillRegions(TptsSestava& t) {
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  t.SetPageFormat(1, 826, 1169, 0, 0, 0, 0, 1, 0);
  // A picture the installation lacks leaves the numbers on a blank page.
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // The path is emptied when there are no start parameters or the file cannot be found or
  // examined; the page label is then set with no picture.
  std::string picture = start ? start->GetA108ImagePath() : std::string();
  std::error_code ec;
  if (!picture.empty() && !std::filesystem::is_regular_file(picture, ec)) picture.clear();
  t.SetPageLabel(true, true, false, 0, 0, 826, 1169, picture);
  UNP4PtsColumnAnchors(t);
  HeaderAnchors(t);
  auto& title = t.PlaceElement(1, "LevyOkraj", "Nadpis1Z", "RamS5", "Nadpis1K", Parameter(0, kCentre, 12));
  title.SetStyle(kBold);
  // The name also belongs to section 4's first frame line, but no block is placed in this layout,
  // so the two do not meet.
  t.AddAnchorRelative("RamV15", 1, 60, "RamV2", nullptr);
  // Only the K end of band 1 exists here, as the start of the chain. The numbers use bands 2 to
  // 17, each 20 high after a gap of 6, so row 1 starts 76 below RamV2 and row 2 at 102.
  t.AddAnchorRelative(UNP4PtsBand(1, 'K'), 1, 10, "RamV15", nullptr);
  std::string previous = UNP4PtsBand(1, 'K');
  for (int r = 1; r <= 16; ++r) {
    t.AddAnchorRelative(UNP4PtsBand(r + 1, 'Z'), 1, 6, previous, nullptr);
    t.AddAnchorRelative(UNP4PtsBand(r + 1, 'K'), 1, 20, UNP4PtsBand(r + 1, 'Z'), nullptr);
    previous = UNP4PtsBand(r + 1, 'K');
    const std::string row = (r < 10 ? "0" : "") + std::to_string(r);
    for (int c = 1; c <= 4; ++c) {
      // The row is padded to two digits and the column is not, giving names from "_8_01Pole1" to
      // "_8_16Pole4".
      const std::string column = "_8_" + row + "Pole" + std::to_string(c);
      t.PlaceElement(1, "Rad108_" + std::to_string(c) + "Z", UNP4PtsBand(r + 1, 'Z'), "Rad108_" + std::to_string(c) + "K",
                     UNP4PtsBand(r + 1, 'K'), Column(column, column, kRight));
    }
  }
}

}  // namespace

void BuildUnp4Layout(std::ostream& out) {
  // Read once before the template is written, and captured by value, so the layout choice cannot
  // change midway.
  const int sub = Unp4SubReport();
  (void)WriteTemplateGuarded(out, "ÚNP 4-01", [sub](TptsSestava& t) {
    if (sub == 3) FillRegions(t);
    else FillTables(t, sub);
  });
}

}  // namespace pel::reports
