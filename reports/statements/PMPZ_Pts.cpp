// The five pages of the P1-04 statement by departments, laid out in code:
// every page is the footer of one group keyed by the department caption,
// so that each department, and the organisation's total after them, prints
// the whole page on a page of its own.

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statements/U_S_PMPZ.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::p104departments {

namespace {

// Numbers run from 1 without padding: ("_Pole2_", 3) gives "_Pole2_1", "_Pole2_2" and "_Pole2_3".
// A count of 0 gives an empty list.
std::vector<std::string> Names(const std::string& stem, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

// Multi-line group labels at the left edge.
constexpr TAlignSet kGroupLabel = static_cast<TAlignSet>(17);

// Pads the number to two digits and serves both anchor names and printed line numbers: ("01", 7,
// "") gives "0107".
std::string Two(const std::string& stem, int n, const char* end) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return stem + b + end;
}

// The rows of one page in the group footer: bands chained from the top,
// each with what it holds placed once all anchors stand.
class TPageRows {
 public:
  // Keeps references to the sheet and the group, so both must outlive this object. The queued
  // callbacks in turn hold a reference to the object itself, so it has to stay in place until
  // Finish has run.
  TPageRows(TptsSestava& t, TptsOddil_Skupina& group, int page) : t_(t), group_(group), page_(page) {}

  // A band `height` high, `gap` below the previous separator; `place`
  // gets the band's top and bottom anchors. Returns the band's number.
  int Band(int height, std::function<void(const std::string&, const std::string&)> place, int gap = 2) {
    // Numbers start at 1 and follow the order of the calls. Callers keep the returned number to
    // span frames and rules over several bands later.
    const int n = static_cast<int>(rows_.size()) + 1;
    rows_.push_back({height, gap, std::move(place)});
    return n;
  }
  // The page number is part of the name: on page 2 the third band has the top "CtsRad203Z", the
  // bottom "CtsRad203K" and the separator "CtsRV203". Anchors exist for bands 1 to Count() only,
  // so a frame that starts at Rule(n - 1) needs at least one band before n.
  [[nodiscard]] std::string Top(int n) const { return Two("CtsRad" + std::to_string(page_), n, "Z"); }
  [[nodiscard]] std::string Bottom(int n) const { return Two("CtsRad" + std::to_string(page_), n, "K"); }
  // The separator 8 below band n.
  [[nodiscard]] std::string Rule(int n) const { return Two("CtsRV" + std::to_string(page_), n, ""); }
  // Also the number of the band added last, which is how the callers use it to close a frame.
  [[nodiscard]] int Count() const { return static_cast<int>(rows_.size()); }
  // Placed after every band is known.
  void Later(std::function<void()> place) { later_.push_back(std::move(place)); }

  // Takes ownership of the element and hands it to the group. As a template it accepts texts,
  // columns, parameters and lines without converting the pointer first.
  template <class E>
  void Put(const std::string& left, const std::string& top, const std::string& right, const std::string& bottom,
           std::unique_ptr<E> e) {
    t_.PlaceElementInGroup(group_, true, left, top, right, bottom, std::move(e));
  }

  // Works in three passes: all row anchors, then the contents of each band, then the deferred
  // elements. Elements refer to anchors by name, and a deferred frame may span any bands, so
  // nothing is placed before the whole chain stands. Call it once, after the last Band; a second
  // run would add the same anchors and elements again.
  void Finish() {
    TAnchorChain chain;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      // The first band starts at the top with its gap ignored. With heights 10 and 12 and the
      // default gap, band 1 runs from 0 to 10 with its separator at 18, and band 2 from 20 to 32
      // with its separator at 40. An ordinary line of height 10 therefore costs 20 units.
      chain.emplace_back(Top(n), i == 0 ? 0 : rows_[i].gap);
      chain.emplace_back(Bottom(n), rows_[i].height);
      chain.emplace_back(Rule(n), 8);
    }
    ChainAnchors(t_, 6, &group_, chain);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      // A band without a callback is just empty space. The callbacks must not call Band, since
      // that would change the vector being walked here.
      if (rows_[i].place) rows_[i].place(Top(n), Bottom(n));
    }
    // For the same reason a deferred function must not call Later; those in use only call Put.
    for (auto& f : later_) f();
  }

 private:
  struct TRow {
    int height;
    int gap;
    std::function<void(const std::string&, const std::string&)> place;
  };
  TptsSestava& t_;
  TptsOddil_Skupina& group_;
  int page_;
  std::vector<TRow> rows_;
  std::vector<std::function<void()>> later_;
};

// Makes a line element, whereas the member of the same name returns the name of a separator. Both
// occur in one call below: rows.Rule(n) says where, Rule(kFrameTop) says what. The zero
// coordinates are placeholders, as the anchors passed to Put fix the position.
std::unique_ptr<TptsGraf_Usecka> Rule(TFrameSet edges, int pen = 1) {
  return TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, edges, pen);
}

// Positions are absolute, not chained, so moving one column leaves the others where they are. Two
// sets overlap: the R and Sl anchors carry the section tables, the RSv anchors the identification
// grid of page 1. Column 6 of the tables, for example, lies between the rules R6 at 370 and R7 at
// 530, with its figure from 375 to 475.
void ColumnAnchors(TptsSestava& t) {
  for (const auto& [name, at] :
       std::vector<std::pair<const char*, int>>{{"R1", 0},     {"Sl1Z", 5},   {"Sl1K", 85},  {"R2", 90},
                                                {"Sl2Z", 95},  {"Sl2K", 135}, {"R3", 140},   {"Sl3Z", 145},
                                                {"Sl3K", 185}, {"R4", 190},   {"Sl4Z", 195}, {"Sl4K", 315},
                                                {"R5", 320},   {"Sl5Z", 325}, {"Sl5K", 365}, {"R6", 370},
                                                {"Sl6Z", 375}, {"Sl6K", 475}, {"R7", 530},   {"Sl7Z", 535},
                                                {"Sl7K", 635}, {"R8", 690},   {"RSv1", 300}, {"RSv2", 390},
                                                {"RSv3", 420}, {"RSv4", 500}, {"RSv5", 530}, {"RSv6", 560},
                                                {"RSv7", 675}})
    t.AddAnchor(at, name, nullptr, 7);
}

// A line of a section table: its group label (spanning the lines up to
// the next label), its label, line number and figure column.
struct TLine {
  const char* group;  // null: within the group above; empty: no group
  // The printed line number, already formatted, such as "0201".
  std::string line;
  std::string label;
  std::string figure;  // empty: no figure
};

// The caption band that opens every page.
// The anchors are kept by value: the bands are placed after their callers
// have returned.
void Caption(TPageRows& rows, std::string left, std::string right, TAlignSet align) {
  rows.Band(10, [&rows, left, right, align](const std::string& top, const std::string& bottom) {
    rows.Put(left, top, right, bottom, Column("_Utvar", "Utvar", align));
  });
}

// A section: heading, column headings, lettering and the lines, ruled
// into the columns a, b, 2 and 3.
void SectionTable(TPageRows& rows, const std::string& heading, const char* number_caption,
                  const std::vector<TLine>& lines) {
  // The heading is copied into the callback because some callers pass a temporary string built
  // with the year, which no longer exists when Finish runs.
  rows.Band(10, [&rows, heading](const std::string& top, const std::string& bottom) {
    rows.Put("R1", top, "R8", bottom, Text(heading, kLeft));
  });
  // Only the pointer of number_caption is captured, so it must point to text that outlives the
  // call; the callers pass string literals.
  const int head = rows.Band(10, [&rows, number_caption](const std::string& top, const std::string& bottom) {
    rows.Put("R5", top, "R6", bottom, Text(number_caption, kCentre, 0, 9));
    rows.Put("R6", top, "R8", bottom, Text("D r u h   z a ř í z e n í", kCentre));
  });
  rows.Band(10, [&rows](const std::string& top, const std::string& bottom) {
    rows.Put("R1", top, "R5", bottom, Text("a", kCentre));
    rows.Put("R5", top, "R6", bottom, Text("b", kCentre));
    rows.Put("R6", top, "R7", bottom, Text("2", kCentre));
    rows.Put("R7", top, "R8", bottom, Text("3", kCentre));
  });
  // The number the next band will get, so first - 1 is the band with the column letters.
  const int first = rows.Count() + 1;
  int group_start = 0;
  const char* group_text = nullptr;
  // Queues the label of the group that ends with band `last`. It does nothing before the first
  // group or for an empty label, whose lines stand outside any group.
  const auto close_group = [&rows, &group_start, &group_text](int last) {
    if (!group_text || !*group_text) return;
    const int from = group_start;
    const std::string text = group_text;
    // Band numbers and text are copied, because the variables of SectionTable are gone by the time
    // the deferred part runs.
    rows.Later([&rows, from, last, text] {
      rows.Put("Sl1Z", rows.Top(from), "Sl1K", rows.Bottom(last), Text(text, kGroupLabel, 0, 7));
      // Left and right are the same anchor, so the rectangle has no width and its left edge
      // becomes a vertical line beside the label.
      rows.Put("R2", rows.Top(from), "R2", rows.Bottom(last), Rule(kFrameLeft));
    });
  };
  // Carried from line to line, because a null group means the line continues the group above it.
  bool in_group = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Copied, since the caller's list may be a temporary and the callback below needs the line
    // later.
    const TLine l = lines[i];
    if (l.group) in_group = *l.group != 0;
    // A line outside a group starts at the left edge and takes over the space that the group label
    // would otherwise fill.
    const char* left = in_group ? "Sl2Z" : "Sl1Z";
    const int n = rows.Band(10, [&rows, l, left](const std::string& top, const std::string& bottom) {
      rows.Put(left, top, "Sl4K", bottom, Text(l.label, kLeft));
      rows.Put("Sl5Z", top, "Sl5K", bottom, Text(l.line, kCentre, 0, 9));
      // The check also protects substr(1), which throws on an empty string. The format is the
      // column name without its leading underscore: "_Pole2_1" becomes "Pole2_1".
      if (!l.figure.empty()) {
        const std::string format = l.figure.substr(1);
        rows.Put("Sl6Z", top, "Sl6K", bottom, Column(l.figure, format, kRight));
      }
    });
    if (l.group) {
      close_group(n - 1);
      group_start = n;
      group_text = l.group;
    }
    // Rules the bottom of every line over the full width: top and bottom are the same separator,
    // so only a horizontal line remains.
    rows.Later([&rows, n] { rows.Put("R1", rows.Rule(n), "R8", rows.Rule(n), Rule(kFrameTop)); });
  }
  // No later label closes the last group, so it is done here.
  close_group(rows.Count());
  const int last = rows.Count();
  rows.Later([&rows, head, first, last] {
    // The frame starts at the separator under the heading, which leaves the heading itself
    // outside.
    rows.Put("R1", rows.Rule(head - 1), "R8", rows.Rule(last), Rule(kFrameAll, 3));
    rows.Put("R5", rows.Rule(head - 1), "R6", rows.Rule(last), Rule(kFrameLeft | kFrameRight));
    // Starts one band lower than the rules at R5 and R6, because the heading above columns 2 and 3
    // is a single cell across both.
    rows.Put("R7", rows.Rule(head), "R7", rows.Rule(last), Rule(kFrameLeft));
    rows.Put("R1", rows.Rule(head), "R8", rows.Rule(head), Rule(kFrameTop));
    rows.Put("R1", rows.Rule(first - 1), "R8", rows.Rule(first - 1), Rule(kFrameTop));
  });
}

// Unlike Two, this does not pad: figure 7 of "_Pole1_" is "_Pole1_7".
std::string F(const char* stem, int n) { return std::string(stem) + std::to_string(n); }

// Queues the head of the form, the identification grid, the notes and sections II and V. The order
// of the calls is the order on the page; nothing is placed until Finish.
void Page1(TptsSestava& t, TPageRows& rows, const std::string& year) {
  (void)t;
  rows.Band(12, [&rows](const std::string& top, const std::string& bottom) {
    rows.Put("R1", top, "Sl6K", bottom, Text("MINISTERSTVO ŠKOLSTVÍ, MLÁDEŽE A TĚLOVÝCHOVY", kLeft, kBold, 11));
    rows.Put("Sl6K", top, "R8", bottom, Rule(kFrameAll, 3));
    rows.Put("Sl6K", top, "R8", bottom, Parameter(0, kCentre, 12));
  });
  for (int p = 1; p <= 5; ++p)
    rows.Band(12, [&rows, p](const std::string& top, const std::string& bottom) {
      // The callbacks run after the loop has ended, so p is captured by value; by reference it
      // would no longer exist.
      auto e = Parameter(p, kCentre, p == 5 ? 10 : 12);
      e->SetStyle(kBold);
      rows.Put("R6", top, "R8", bottom, std::move(e));
    });
  // The identification grid: six cells, each with its heading and value.
  const int grid = rows.Band(10, [&rows](const std::string& top, const std::string& bottom) {
    // Each cell gives its text and left anchor, and the array below gives the right anchor at the
    // same index; they have to be kept in step.
    const char* cells[][2] = {{"IČO z minulého", "RSv1"}, {"Číslo", "RSv2"}, {"Identifikační", "RSv3"},
                              {"Rok", "RSv4"},            {"Měs.", "RSv5"},  {"Identifikační číslo", "RSv6"}};
    const char* right[] = {"RSv2", "RSv3", "RSv4", "RSv5", "RSv6", "RSv7"};
    for (int c = 0; c < 6; ++c) rows.Put(cells[c][1], top, right[c], bottom, Text(cells[c][0], kCentre, 0, 9));
  });
  rows.Band(10, [&rows](const std::string& top, const std::string& bottom) {
    // Second line of the same headings. An empty entry marks a heading that fits on one line, and
    // nothing is placed for it.
    const char* second[] = {"období", "řádku", "kód formuláře", "", "", "organizace( IČO )"};
    const char* left[] = {"RSv1", "RSv2", "RSv3", "RSv4", "RSv5", "RSv6"};
    const char* right[] = {"RSv2", "RSv3", "RSv4", "RSv5", "RSv6", "RSv7"};
    for (int c = 0; c < 6; ++c)
      if (*second[c]) rows.Put(left[c], top, right[c], bottom, Text(second[c], kCentre, 0, 9));
  });
  // The value cells between RSv1 and RSv2 and between RSv5 and RSv6 stay blank.
  const int values = rows.Band(10, [&rows, year](const std::string& top, const std::string& bottom) {
    rows.Put("RSv2", top, "RSv3", bottom, Text("0 1", kCentre, 0, 9));
    rows.Put("RSv3", top, "RSv4", bottom, Text("4 3 4 0", kCentre, 0, 9));
    rows.Put("RSv4", top, "RSv5", bottom, Text(year, kCentre, 0, 9));
    rows.Put("RSv6", top, "RSv7", bottom, Parameter(10, kCentre, 9));
  });
  // The two heading bands and the value band form one box. The only inner horizontal line is at
  // values - 1, so the two lines of a heading read as one cell.
  rows.Later([&rows, grid, values] {
    rows.Put("RSv1", rows.Rule(grid - 1), "RSv7", rows.Rule(values), Rule(kFrameAll, 3));
    for (const char* at : {"RSv2", "RSv3", "RSv4", "RSv5", "RSv6"})
      rows.Put(at, rows.Rule(grid - 1), at, rows.Rule(values), Rule(kFrameLeft));
    rows.Put("RSv1", rows.Rule(values - 1), "RSv7", rows.Rule(values - 1), Rule(kFrameTop));
  });
  rows.Band(10, [&rows](const std::string& top, const std::string& bottom) {
    rows.Put("R1", top, "R7", bottom, Parameter(6, kLeft, 0));
  });
  for (int p = 7; p <= 9; ++p)
    rows.Band(10, [&rows, p](const std::string& top, const std::string& bottom) {
      auto e = Parameter(p, kLeft, 0);
      e->SetStyle(kBold);
      rows.Put("R1", top, "R7", bottom, std::move(e));
    });
  // The first and last note bands are remembered so that one frame can enclose all three notes.
  const int notes = rows.Band(10, [&rows](const std::string& top, const std::string& bottom) {
    rows.Put("R1", top, "R8", bottom, Text("Oddíly II. a V. vyplňují všechny zpravodajské jednotky.", kLeft, kBold));
  });
  // Twice the usual height, with the multi-line alignment, because this text is too long for a
  // single line.
  rows.Band(20, [&rows](const std::string& top, const std::string& bottom) {
    rows.Put("R1", top, "R8", bottom,
             Text("Oddíly I.,III.,IV.,VI. vyplňují jen organizace, které vyplácejí plat § 109 odst. 3 zákona č. "
                  "262/2006 Sb., zákoník práce, ve znění pozdějších předpisů.",
                  kGroupLabel, kBold));
  });
  const int notes_end = rows.Band(10, [&rows](const std::string& top, const std::string& bottom) {
    rows.Put("R1", top, "R8", bottom, Text("Oddíly IV. se nečlení podle druhů zařízení.", kLeft, kBold));
  });
  rows.Later([&rows, notes, notes_end] {
    rows.Put("R1", rows.Rule(notes - 1), "R8", rows.Rule(notes_end), Rule(kFrameAll, 3));
  });
  SectionTable(rows, "II. Zaměstnanci k 31.12." + year, "Č.řádku",
               {{"Evidenční počet zaměstnanců", "0201", "fyzické osoby celkem", "_Pole2_1"},
                {"z ř. 0201", "0202", "ženy", "_Pole2_2"},
                {nullptr, "0203", "se ZPS ( včetně TZP )", "_Pole2_3"},
                {"Kromě toho počet", "0204", "žen na mateřské dovolené", "_Pole2_4"},
                {nullptr, "0205", "zaměstnanců na mateřské dovolené", "_Pole2_5"}});
  // Lines print in the order listed, not by number: 0518 stands between 0504 and 0505, and 0519
  // between 0512 and 0513. The figure name follows the line number, so 0518 shows "_Pole5_18"
  // although it is the fifth line.
  SectionTable(rows, "V. Přehled počtu pracovníků a mzdových prostředků", "Č.řádku",
               {{"Počet zaměstnanců", "0501", "přepočtené osoby - průměrný stav", "_Pole5_1"},
                {nullptr, "0502", "fyzické osoby - průměrný stav", "_Pole5_2"},
                {"", "0503", "Celkové mzdy a platy zaměstnanců v tis. Kč", "_Pole5_3"},
                {"z řádku 0501 a 0503 pedagogičtí pracovníci", "0504", "průměrný přepočtený počet", "_Pole5_4"},
                {nullptr, "0518", "přepočtený počet k 30.9.", "_Pole5_18"},
                {nullptr, "0505", "mzdy a platy v tis. Kč", "_Pole5_5"},
                {"z řádku 0504 a 0505 učitelé", "0506", "průměrný přepočtený počet", "_Pole5_6"},
                {nullptr, "0507", "mzdy a platy v tis. Kč", "_Pole5_7"},
                {"z řádku 0504 a 0505 vychovatelé", "0508", "průměrný přepočtený počet", "_Pole5_8"},
                {nullptr, "0509", "mzdy a platy v tis. Kč", "_Pole5_9"},
                {"z řádku 0504 a 0505 mistři odbor. výcviku", "0510", "průměrný přepočtený počet", "_Pole5_10"},
                {nullptr, "0511", "mzdy a platy v tis. Kč", "_Pole5_11"},
                {"z řádku 0501 a 0503 nepedagog. pracovníci", "0512", "průměrný přepočtený počet", "_Pole5_12"},
                {nullptr, "0519", "přepočtený počet k 30.9.", "_Pole5_19"},
                {nullptr, "0513", "mzdy a platy v tis. Kč", "_Pole5_13"},
                {"", "0514", "Vyplacené ostatní platby za provedenou práci v tis. Kč", "_Pole5_14"},
                {"z řádku 0514", "0515", "pro pedagogické pracovníky", "_Pole5_15"},
                {nullptr, "0516", "pro nepedagogické pracovníky", "_Pole5_16"},
                {"", "0517", "Mzdy, platy a ostatní platby za provedenou práci v tis. Kč", "_Pole5_17"}});
}

void Page2(TPageRows& rows) {
  // The number here yields both the printed line number and the suffix of the figure, which is why
  // it is kept as an int rather than as text.
  struct L {
    const char* group;
    int line;
    const char* label;
  };
  const L section1[] = {{"", 1, "Kód druhu zařízení"},
                        {"Průměrný evidenční počet zaměstnanců", 2, "přepočtené počty celkem"},
                        {"v tom", 3, "ze státního rozpočtu"},
                        {nullptr, 4, "z jiné činnosti ( dříve HČ )"},
                        {nullptr, 5, "z ostatních zdrojů"},
                        {"", 6, "fyzické osoby celkem"},
                        {"Platy zaměstnanců a ostatní platby za provedenou práci v tis. Kč", 7,
                         "platy zaměstnanců celkem"},
                        {"z ř. 0107", 8, "ze státního rozpočtu"},
                        {"v tom", 9, "platové tarify"},
                        {nullptr, 10, "náhrady platu"},
                        {nullptr, 11, "osobní příplatky"},
                        {nullptr, 12, "odměny"},
                        {nullptr, 13, "příplatky za vedení"},
                        {nullptr, 14, "zvláštní příplatky"},
                        {nullptr, 31, "přespočetné hod."},
                        {nullptr, 16, "platy za přesčasy"},
                        {nullptr, 17, "ostatní příplatky"},
                        {nullptr, 18, "z jiné činnosti ( dříve HČ )"},
                        {nullptr, 19, "z fondu odměn"},
                        {nullptr, 20, "z ostatních zdrojů"},
                        {"", 21, "ostatní platby za provedenou práci"},
                        {"z ř. 0107", 22, "ze státního rozpočtu"},
                        {"", 23, "ostatní osobní výdaje"},
                        {"v tom", 24, "odstupné"},
                        {nullptr, 25, "náležitosti voj.služby"},
                        {nullptr, 26, "ostatní platby"},
                        {nullptr, 27, "z jiné činnosti ( dříve HČ )"},
                        {nullptr, 28, "z ostatních zdrojů"}};
  std::vector<TLine> lines;
  for (const L& l : section1)
    lines.push_back({l.group, Two("01", l.line, ""), l.label, F("_Pole1_", l.line == 31 ? 15 : l.line)});
  SectionTable(rows, "I. Zaměstnanci a mzdové prostředky podle druhu zařízení", "Č.řád", lines);
  SectionTable(rows, "VI. Zaměstnanci pobírající vybrané složky platu( jen ze státního rozpočtu )", "Č.řád",
               {{"Počet přiznaných", "0601", "osobních příplatků", "_Pole6_1"},
                {nullptr, "0602", "příplatků za vedení a zastupování", "_Pole6_2"},
                {nullptr, "0603", "zvláštních příplatků", "_Pole6_3"},
                {nullptr, "0604", "ostatních příplatků", "_Pole6_4"},
                {nullptr, "0605", "dalších platů", "_Pole6_5"}});
  // Empty band that sets the signature box apart from section VI. The frame below starts at its
  // separator, so removing it would pull the frame up to the table.
  rows.Band(10, {}, 10);
  const int sign = rows.Band(10, [&rows](const std::string& top, const std::string& bottom) {
    rows.Put("R1", top, "R4", bottom, Text("Odesláno dne", kLeft));
    rows.Put("R4", top, "R6", bottom, Text("Razítko", kCentre));
    rows.Put("R6", top, "R8", bottom, Text("Podpis vedoucího zpravodajské", kCentre));
  });
  // Second line of the heading over the signature column.
  rows.Band(10, [&rows](const std::string& top, const std::string& bottom) {
    rows.Put("R6", top, "R8", bottom, Text("jednotky", kCentre));
  });
  // Room for the date, the stamp and the signature. It is band sign + 2, and the frame below
  // relies on that offset.
  rows.Band(20, {});
  // The pointers are captured by value and refer to literals, so they are still valid when Finish
  // runs.
  for (const char* text : {"  Výkaz sestavil( jméno, podpis )", "  Telefon( vč.předčíslí a linky )", "  e-mail :"})
    rows.Band(10, [&rows, text](const std::string& top, const std::string& bottom) {
      rows.Put("R1", top, "R8", bottom, Text(text, kLeft));
    });
  const int last = rows.Count();
  rows.Later([&rows, sign, last] {
    rows.Put("R1", rows.Rule(sign - 1), "R8", rows.Rule(last), Rule(kFrameAll, 3));
    // The vertical rules stop under the signature space, because the three lines below run across
    // the whole box.
    rows.Put("R4", rows.Rule(sign - 1), "R6", rows.Rule(sign + 2), Rule(kFrameLeft | kFrameRight));
    rows.Put("R1", rows.Rule(sign + 2), "R8", rows.Rule(sign + 2), Rule(kFrameTop));
  });
}

void Page3(TPageRows& rows) {
  struct L {
    const char* group;
    int line;
    const char* label;
    // Number of the figure, kept apart from the line number because the two differ in places: 0351
    // reads "_Pole3_10", 0360 reads "_Pole3_44" and 0361 reads "_Pole3_45". 0 means that the line
    // has no figure.
    int element;
  };
  const char* kCount = "průměrný evid. počet zaměst. přepočtený";
  const char* kWages = "platy zaměstnanců celkem";
  const L section3[] = {{"", 1, "Kód druhu zařízení", 0},
                        {"Pedagogičtí pracovníci celkem", 2, kCount, 2},
                        {nullptr, 3, kWages, 3},
                        {"v tom", 4, "platové tarify", 4},
                        {nullptr, 5, "náhrady platu", 5},
                        {nullptr, 6, "osobní příplatky", 6},
                        {nullptr, 7, "odměny", 7},
                        {nullptr, 8, "příplatky za vedení s zastup.", 8},
                        {nullptr, 9, "zvláštní příplatky", 9},
                        {nullptr, 51, "odměny za přespočetné hodiny", 10},
                        {nullptr, 11, "platy za přesčasy", 11},
                        {nullptr, 12, "ostatní příplatky", 12},
                        {nullptr, 40, "prům. evid. počet zam. přep. bez ved. zam.", 40},
                        {nullptr, 41, "platy zaměstnanců celkem bez ved. zaměst.", 41},
                        {nullptr, 60, "ostatní platby za provedenou práci", 44},
                        {"z ř. 0302-0303 učitelé", 13, kCount, 13},
                        {nullptr, 14, kWages, 14},
                        {"z ř. 0302-0303 vychovatelé", 15, kCount, 15},
                        {nullptr, 16, kWages, 16},
                        {"z ř. 0302-0303 mistři OV", 17, kCount, 17},
                        {nullptr, 18, kWages, 18},
                        {"Nepedagogičtí pracovníci celkem", 19, kCount, 19},
                        {nullptr, 20, kWages, 20},
                        {"v tom", 21, "platové tarify", 21},
                        {nullptr, 22, "náhrady platu", 22},
                        {nullptr, 23, "osobní příplatky", 23},
                        {nullptr, 24, "odměny", 24},
                        {nullptr, 25, "příplatky za vedení s zastup.", 25},
                        {nullptr, 26, "zvláštní příplatky", 26},
                        {nullptr, 27, "další platy", 27},
                        {nullptr, 28, "platy za přesčasy", 28},
                        {nullptr, 29, "ostatní příplatky", 29},
                        {nullptr, 42, "prům. evid. počet zam. přep. bez ved. zam.", 42},
                        {nullptr, 43, "platy zaměstnanců celkem bez ved. zaměst.", 43},
                        {nullptr, 61, "ostatní platby za provedenou práci", 45},
                        {"z ř.0319-20 THP", 30, kCount, 30},
                        {nullptr, 31, kWages, 31},
                        {"z ř.0319-20 dělníci", 32, kCount, 32},
                        {nullptr, 33, kWages, 33},
                        {"z ř.0319-20 obch.prov.prac.", 34, kCount, 34},
                        {nullptr, 35, kWages, 35},
                        {"z ř.0319-20 ostatní prac.", 38, kCount, 38},
                        {nullptr, 39, kWages, 39}};
  std::vector<TLine> lines;
  for (const L& l : section3)
    lines.push_back({l.group, Two("03", l.line, ""), l.label, l.element ? F("_Pole3_", l.element) : std::string()});
  SectionTable(rows,
               "III. Zaměstnanci a mzdové prostředky ( jen ze státního rozpočtu ) v tis. Kč podle profesí a druhu "
               "zařízení",
               "Č.řád", lines);
  // The notes come after the table has taken its last band number, so they print below its frame.
  for (const char* note : {"Ř. 0340 a ř. 0342 průměrný evidenční počet zaměstnanců přepočtený bez vedoucích "
                           "zaměstnanců",
                           "Ř. 0341 a ř. 0343 platy zaměstnanců celkem bez vedoucích zaměstnanců"})
    rows.Band(10, [&rows, note](const std::string& top, const std::string& bottom) {
      rows.Put("R1", top, "R8", bottom, Text(note, kLeft, 0, 8));
    });
}

void Page5(TPageRows& rows) {
  // Empty labels matter here: 0707 has to end the group of 0705 and 0706, and 0710 that of 0708
  // and 0709. With null instead, these lines would be indented and drawn into the group above.
  SectionTable(
      rows,
      "VII. Zaměstnanci a mzdové prostředky v tis. Kč podle profesí a druhu zařízení - vyjmuto ze mzdové regulace",
      "Č.řádku",
      {{"", "0701", "Průměrný evid.počet zaměst. přepočtený celkem", "_Pole7_1"},
       {"", "0702", "Celkové platy zaměstnanců v tis. Kč", "_Pole7_2"},
       {"z ř.0701 a 0702   pedagogičtí pracovníci", "0703", "prům. přepočtený počet", "_Pole7_3"},
       {nullptr, "0704", "platy v tis. Kč", "_Pole7_4"},
       {"z ř.0701 a 0702   nepedagogičtí pracovníci", "0705", "prům. přepočtený počet", "_Pole7_5"},
       {nullptr, "0706", "platy v tis. Kč", "_Pole7_6"},
       {"", "0707", "Vyplacené ost. platby za provedenou práci v tis. Kč", "_Pole7_7"},
       {"z řádku 0707", "0708", "pro pedagogické pracovníky", "_Pole7_8"},
       {nullptr, "0709", "pro nepedagogické pracovníky", "_Pole7_9"},
       {"", "0710", "Platby a ost. platby za provedenou práci v tis. Kč", "_Pole7_10"}});
}

// Section IV: a label column, a line-number column and sixteen grades.
void Page4(TptsSestava& t, TPageRows& rows, const std::string& year) {
  // This page has its own column anchors and does not use those of ColumnAnchors, which Fill adds
  // only for the other pages.
  ChainAnchors(t, 7, {{"CtsSl4LZ", 15}, {"CtsSl4LK", 90}, {"CtsSl4CZ", 5}, {"CtsSl4CK", 40}});
  // Name of the last right edge, on which the next grade hangs. Each grade takes a gap of 5 and a
  // width of 40, so grade g ends 45 * g to the right of the line-number column.
  std::string previous = "CtsSl4CK";
  for (int g = 1; g <= kPole4Grades; ++g) {
    t.AddAnchorRelative(Two("CtsSl4", g, "Z"), 7, 5, previous, nullptr);
    t.AddAnchorRelative(Two("CtsSl4", g, "K"), 7, 40, Two("CtsSl4", g, "Z"), nullptr);
    previous = Two("CtsSl4", g, "K");
  }
  // Right edge of the whole grid, taken from the last grade so that frames and texts widen with
  // kPole4Grades.
  const std::string right = Two("CtsSl4", kPole4Grades, "K");
  Caption(rows, "CtsSl4LZ", right, kRight);
  rows.Band(10, [&rows, year, right](const std::string& top, const std::string& bottom) {
    rows.Put("CtsSl4LZ", top, right, bottom,
             Text("IV. Zaměstnanci ( jen ze státního rozpočtu ) podle platových tříd a platových stupňů k 30.9." +
                      year,
                  kLeft));
  });
  // The column headings take two bands of text, followed by a band with the letters and grade
  // numbers; `head` is the first of the three.
  const int head = rows.Band(10, [&rows](const std::string& top, const std::string& bottom) {
    rows.Put("CtsSl4CZ", top, "CtsSl4CK", bottom, Text("Číslo", kCentre, 0, 9));
    for (int g = 1; g <= kPole4Grades; ++g)
      rows.Put(Two("CtsSl4", g, "Z"), top, Two("CtsSl4", g, "K"), bottom, Text("Platová", kCentre, 0, 9));
  });
  rows.Band(10, [&rows](const std::string& top, const std::string& bottom) {
    rows.Put("CtsSl4CZ", top, "CtsSl4CK", bottom, Text("řádku", kCentre, 0, 9));
    for (int g = 1; g <= kPole4Grades; ++g)
      rows.Put(Two("CtsSl4", g, "Z"), top, Two("CtsSl4", g, "K"), bottom,
               Text("třída " + std::to_string(g) + ".", kCentre, 0, 9));
  });
  rows.Band(10, [&rows](const std::string& top, const std::string& bottom) {
    rows.Put("CtsSl4LZ", top, "CtsSl4LK", bottom, Text("a", kCentre, 0, 9));
    rows.Put("CtsSl4CZ", top, "CtsSl4CK", bottom, Text("b", kCentre, 0, 9));
    for (int g = 1; g <= kPole4Grades; ++g)
      rows.Put(Two("CtsSl4", g, "Z"), top, Two("CtsSl4", g, "K"), bottom, Text(std::to_string(g), kCentre, 0, 9));
  });
  const int first = rows.Count() + 1;
  for (int r = 1; r <= kPole4Rows; ++r) {
    // Each of the two staff groups opens with its caption across the grid.
    if (r == 1 || r == 15) {
      // The caption gets a band of its own and has no part in the row number, so from here on band
      // numbers and r drift apart. That is why the deferred rule below uses n, not r.
      const char* caption = r == 1 ? "Evidenční počet nepedagogických pracovníků přepočtený"
                                   : "Evidenční počet pedagogických pracovníků přepočtený";
      rows.Band(10, [&rows, right, caption](const std::string& top, const std::string& bottom) {
        rows.Put("CtsSl4LZ", top, right, bottom, Text(caption, kLeft, 0, 9));
      });
    }
    std::string label;
    // The order of the tests matters: 13 and 14 must be caught before the range up to 19. Rows 1
    // to 12 are steps 1 to 12, rows 15 to 19 are steps 1 to 5 of the second group (15 - 14 = 1),
    // and the last branch is left for the overall total.
    if (r <= 12) label = "plat. stupeň " + std::to_string(r) + ".";
    else if (r == 13 || r == 20) label = "smluvní plat";
    else if (r == 14 || r == 21) label = "celkem";
    else if (r <= 19) label = "plat. stupeň " + std::to_string(r - 14) + ".";
    else label = "Zaměstnanci celkem";
    // The total row breaks the sequence: row 21 prints "0421", but row 22 prints "0429".
    const std::string line = r == 22 ? "0429" : Two("04", r, "");
    const int n = rows.Band(10, [&rows, r, label, line](const std::string& top, const std::string& bottom) {
      rows.Put("CtsSl4LZ", top, "CtsSl4LK", bottom, Text(label, kLeft, 0, 8));
      rows.Put("CtsSl4CZ", top, "CtsSl4CK", bottom, Text(line, kCentre, 0, 9));
      for (int g = 1; g <= kPole4Grades; ++g) {
        const std::string l = Two("CtsSl4", g, "Z"), rr = Two("CtsSl4", g, "K");
        // In the two rows of contract pay, grades 1 to 12 are crossed out and get no column;
        // figures appear from grade 13 on.
        if ((r == 13 || r == 20) && g <= 12) {
          rows.Put(l, top, rr, bottom, Text("x", kCentre, 0, 9));
        } else {
          // Built with the same function as the list in Pole4Names, so the layout and the list
          // cannot spell a column differently. The format again drops the leading underscore.
          const std::string name = Pole4Name(r, g);
          rows.Put(l, top, rr, bottom,
                   TptsText_Promenna::CreateAligned(0, 0, 0, 0, "", 9, name, name.substr(1), kRight));
        }
      }
    });
    rows.Later([&rows, n, right] { rows.Put("CtsSl4LZ", rows.Rule(n), right, rows.Rule(n), Rule(kFrameTop)); });
  }
  // Taken before the note below is added, which keeps the note outside the frame.
  const int last = rows.Count();
  rows.Later([&rows, head, first, last, right] {
    rows.Put("CtsSl4LZ", rows.Rule(head - 1), right, rows.Rule(last), Rule(kFrameAll, 3));
    rows.Put("CtsSl4CZ", rows.Rule(head - 1), "CtsSl4CK", rows.Rule(last), Rule(kFrameLeft | kFrameRight));
    // Starts at grade 2, since the line to the left of grade 1 is already the right edge of the
    // line-number column.
    for (int g = 2; g <= kPole4Grades; ++g)
      rows.Put(Two("CtsSl4", g, "Z"), rows.Rule(head - 1), Two("CtsSl4", g, "Z"), rows.Rule(last), Rule(kFrameLeft));
    rows.Put("CtsSl4LZ", rows.Rule(first - 1), right, rows.Rule(first - 1), Rule(kFrameTop));
  });
  rows.Band(10, [&rows, right](const std::string& top, const std::string& bottom) {
    rows.Put("CtsSl4LZ", top, right, bottom,
             Text("Oddíl se nečlení podle jednotlivých druhů zařízení, vyplňuje se za všechny druhy dohromady",
                  kLeft));
  });
}

// Builds the one page that PageKind selects. The kind comes from shared state and not from an
// argument, so it has to be set before the layout is built.
void Fill(TptsSestava& t) {
  const int page = P104DepartmentsState().PageKind;
  t.SetFont("Times New Roman", 9, 0, 0);
  // Page 4 alone sets its own page format; the other pages keep whatever the sheet has.
  if (page == 4) t.SetPageFormat(1, 1169, 826, 50, 70, 50, 70, 1, 0);
  // Used by pages 1 and 4, in the section headings and in the identification grid.
  const std::string year = CompanyParameterText("P015");
  if (page != 4) ColumnAnchors(t);
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "Utvar", kLeft)));
  group.SetOptions(1);
  // Created after the group because it holds a reference to it. The page number goes into the
  // anchor names.
  TPageRows rows(t, group, page);
  switch (page) {
    case 1:
      Caption(rows, "R1", "R8", kLeft);
      Page1(t, rows, year);
      break;
    case 2:
      Caption(rows, "R1", "R8", kLeft);
      Page2(rows);
      break;
    case 3:
      Caption(rows, "R1", "R8", kLeft);
      Page3(rows);
      break;
    // Page 4 places its caption itself, since its edges are anchors that exist only after its grid
    // has been set up.
    case 4: Page4(t, rows, year); break;
    // Serves page 5 and also any value outside 1 to 4.
    default:
      Caption(rows, "R1", "R8", kLeft);
      Page5(rows);
      break;
  }
  // Up to here the bands are only queued; without this call neither their anchors nor their
  // contents would reach the sheet.
  rows.Finish();
}

}  // namespace

// The list is built on the first call and then shared, so the returned reference stays valid until
// the program ends. The same holds for the other lists of names. Page 2 places figures up to
// "_Pole1_28", so kPole1 must not be smaller than 28.
const std::vector<std::string>& Pole1Names() {
  static const auto names = Names("_Pole1_", kPole1);
  return names;
}
const std::vector<std::string>& Pole2Names() {
  static const auto names = Names("_Pole2_", kPole2);
  return names;
}
// Page 3 places figures up to "_Pole3_45", the highest suffix, though no line uses 1, 36 or 37.
// The list still names every number up to kPole3.
const std::vector<std::string>& Pole3Names() {
  static const auto names = Names("_Pole3_", kPole3);
  return names;
}
const std::vector<std::string>& Pole5Names() {
  static const auto names = Names("_Pole5_", kPole5);
  return names;
}
const std::vector<std::string>& Pole6Names() {
  static const auto names = Names("_Pole6_", kPole6);
  return names;
}
const std::vector<std::string>& Pole7Names() {
  static const auto names = Names("_Pole7_", kPole7);
  return names;
}
// Row first, then grade, both unpadded: (13, 2) gives "_Pole4_13_2". The second underscore keeps
// row 1, grade 12 distinct from row 11, grade 2.
std::string Pole4Name(int row, int grade) { return "_Pole4_" + std::to_string(row) + "_" + std::to_string(grade); }
const std::vector<std::string>& Pole4Names() {
  // Goes row by row, with all grades of one row together. It also names the cells that Page4
  // prints as "x", so the list is longer than the set of columns placed.
  static const auto names = [] {
    std::vector<std::string> out;
    for (int r = 1; r <= kPole4Rows; ++r)
      for (int g = 1; g <= kPole4Grades; ++g) out.push_back(Pole4Name(r, g));
    return out;
  }();
  return names;
}

std::vector<std::string> PageColumnNames(int page_kind) {
  std::vector<std::string> out;
  const auto add = [&out](const std::vector<std::string>& names) { out.insert(out.end(), names.begin(), names.end()); };
  switch (page_kind) {
    case 1:
      add(Pole2Names());
      add(Pole5Names());
      break;
    case 2:
      add(Pole1Names());
      add(Pole6Names());
      break;
    case 3: add(Pole3Names()); break;
    case 4: add(Pole4Names()); break;
    case 5: add(Pole7Names()); break;
    default: break;
  }
  return out;
}

// Takes no page argument: Fill reads PageKind when it runs, so the state must be set before this
// call. The result of the writing is dropped.
void BuildP104DepartmentsLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Vykaz PMP", Fill); }

}  // namespace pel::reports::p104departments
