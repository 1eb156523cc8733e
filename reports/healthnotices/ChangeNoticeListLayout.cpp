// The page templates of the change-notice prints.
//
// The printed list: the collective notice form (1) and the cover sheet (3)
// share the framed heading of the employer, the two-line rows of code,
// insured person, name, date and address, and the footer with the date and
// the employer's stamp; the working list (2) is a plain list with a header
// per change month and insurer.
//
// The insurers' forms: the values over the picture of the printed form at
// the positions of its boxes (hundredths of an inch from the page's left
// edge and from the top of the section), a page per change month.

#include <memory>
#include <variant>
#include <vector>
#include <ostream>
#include <string>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reports/healthnotices/CollectiveNoticePrint.h"
#include "reports/healthnotices/InsurerChangeList.h"

namespace pel::reports::healthnotices {

namespace {

namespace pt = printtemplates;

// The first four are sections of the template. 7 is no count of columns: it is the section under
// which the horizontal anchors are stored. Header, body, footer and group header all name those
// same anchors, which keeps a caption over its values when a column is moved.
constexpr int kHeader = 1, kBody = 2, kFooter = 4, kGroupHeader = 5, kChangeNoticeListLayoutColumns = 7;
// Style numbers for the text helpers; their default 0 asks for neither.
constexpr int kChangeNoticeListLayoutBold = 1, kItalic = 2;

// The alignment numbers of the layouts: 1 left, 2 right, 4 centred; none
// given is left.
pt::TAlignSet Align(int n) { return n == 2 ? pts::kRight : n == 4 ? pts::kCentre : pts::kLeft; }

// A line's kind is the set of the rectangle's edges it draws.
std::unique_ptr<pt::TptsGraf_Usecka> ChangeNoticeListLayoutLine(int kind, int pen) {
  // The kind is a sum of bits, so one element can draw several edges: 10 is 8 + 2, 5 is 4 + 1, 14
  // is 8 + 4 + 2. The zeros stand for a rectangle not yet known; as with the helpers below, the
  // place comes from the anchors or the box given when the element is placed.
  return pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, static_cast<pt::TFrameSet>(kind), pen);
}
std::unique_ptr<pt::TptsGraf_Ramecek> ChangeNoticeListLayoutFrame(int pen) { return pt::TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, pen); }
// The alignment passes through Align, so a number other than 2 and 4 gives left without complaint.
std::unique_ptr<pt::TptsText_GrafText> ChangeNoticeListLayoutText(const std::string& text, int size, int align = 1, int style = 0) {
  return pt::TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", size, text, Align(align), style);
}
std::unique_ptr<pt::TptsText_Parametr> ChangeNoticeListLayoutParameter(int n, int size, int align = 1, int style = 0) {
  return pt::TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, n, Align(align), style);
}
// A column's value with its format text.
std::unique_ptr<pt::TptsText_Promenna> ChangeNoticeListLayoutColumn(const std::string& format, const std::string& column, int size = 0,
                                              int align = 1, int style = 0) {
  // This helper takes the format first and the column second, while the factory wants the column
  // first. Both are strings, so a swapped pair at a call compiles and shows up only in the print.
  return pt::TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, column, format, Align(align), style);
}

void ChangeNoticeListLayoutColumnAnchors(pt::TptsSestava& t) {
  // The one anchor with an absolute position; the others hang on it directly or through a chain,
  // so changing 50 shifts the whole print sideways.
  t.AddAnchor(50, "LevyOkrajZ", nullptr, kChangeNoticeListLayoutColumns);
  const struct {
    const char* name;
    int offset;
    const char* base;
  } columns[] = {{"LevyOkrajK", 10, "LevyOkrajZ"}, {"PojistovnaZ", 10, "LevyOkrajK"}, {"PojistovnaK", 200, "PojistovnaZ"},
                 {"ZkrPojZ", 10, "PojistovnaK"},   {"ZkrPojK", 50, "ZkrPojZ"},        {"KodZ", 2, "LevyOkrajZ"},
                 {"KodK", 50, "KodZ"},             {"RCZ", 10, "KodK"},               {"RCK", 130, "RCZ"},
                 {"JmenoZ", 10, "RCK"},            {"JmenoK", 280, "JmenoZ"},         {"List", 240, "JmenoZ"},
                 {"DatumZmenyZ", 35, "JmenoK"},    {"DatumZmenyK", 90, "DatumZmenyZ"}, {"UliceZ", 10, "KodK"},
                 {"UliceK", 250, "UliceZ"},        {"ObecZ", 10, "UliceK"},           {"ObecK", 250, "ObecZ"},
                 {"PSCZ", 10, "ObecK"},            {"PSCK", 60, "PSCZ"},              {"PravyOkrajZ", 20, "DatumZmenyK"},
                 {"PravyOkrajK", 10, "PravyOkrajZ"}, {"Str1Z", 55, "DatumZmenyZ"},   {"Str1K", 75, "DatumZmenyZ"},
                 {"Str2Z", 80, "DatumZmenyZ"},     {"Str2K", 100, "DatumZmenyZ"}};
  // Each row leans on an anchor named in an earlier row, so the order of the table matters when a
  // row is added. Traced: LevyOkrajZ 50, KodZ 52, KodK 102, RCZ 112, RCK 242, JmenoZ 252, JmenoK
  // 532, DatumZmenyZ 567, DatumZmenyK 657, PravyOkrajZ 677. Widening one column therefore moves
  // what hangs on its end.
  for (const auto& c : columns) t.AddAnchorRelative(c.name, kChangeNoticeListLayoutColumns, c.offset, c.base, nullptr);
}

// Lays the vertical anchors of one of two layouts. form is true for the cover sheet too, as both
// framed prints share these rows. Names such as UseckaZ and DataZ recur in several sections, which
// works because an anchor belongs to its section.
void ChangeNoticeListLayoutRowAnchors(pt::TptsSestava& t, bool form) {
  if (form) {
    // A number is the distance from the anchor before it, not a position: 2, 20, 5, 10 puts
    // NadpisZ at 2, NadpisK at 22, Nadpis1Z at 27 and Nadpis1K at 37. Inserting or changing an
    // entry pushes down the rest of the chain. Entries with 0, such as Nadpis10Z, coincide with
    // the one before.
    pts::ChainAnchors(t, kHeader,
                      {{"NadpisZ", 2},    {"NadpisK", 20},    {"Nadpis1Z", 5},    {"Nadpis1K", 10},  {"NadpisStrK", 2},
                       {"Nadpis2Z", 10},  {"Nadpis2K", 20},   {"Nadpis3Z", 5},    {"Nadpis3K", 20},  {"Nadpis4Z", 20},
                       {"Nadpis4K", 5},   {"Nadpis5Z", 5},    {"Nadpis5K", 20},   {"Nadpis6Z", 5},   {"Nadpis6K", 20},
                       {"Nadpis7Z", 5},   {"Nadpis7K", 20},   {"Nadpis8Z", 5},    {"Nadpis8K", 25},  {"UseckaZ", 20},
                       {"Nadpis9Z", 10},  {"Nadpis9K", 25},   {"UseckaK", 5},     {"Nadpis10Z", 0},  {"Nadpis10K", 25},
                       {"Usecka1Z", 0},   {"Usecka1K", 5}});
    pts::ChainAnchors(t, kFooter,
                      {{"Pata1Z", 2}, {"Pata1K", 20}, {"Pata2Z", 5}, {"Pata2K", 20}, {"Pata3Z", 5}, {"Pata3K", 20},
                       {"Pata4Z", 5}, {"Pata4K", 20}});
    // Two lines of 24 each: DataZ to DataK is 0 to 24, Data1Z to Data1K is 24 to 48. The zero
    // steps make the rules touch, so that consecutive rows form one grid.
    pts::ChainAnchors(t, kBody,
                      {{"UseckaZ", 0}, {"DataZ", 0}, {"DataK", 24}, {"UseckaK", 0}, {"Data1Z", 0}, {"Data1K", 24},
                       {"Usecka1Z", 0}});
  } else {
    // The working list gets a shorter header and no footer anchors, so nothing can be placed in
    // its footer by name. UseckaZ comes to 114 and UseckaK to 150, which encloses the captions at
    // 127 to 147.
    pts::ChainAnchors(t, kHeader,
                      {{"NadpisZ", 2},   {"NadpisK", 20},  {"Nadpis1Z", 5},  {"Nadpis1K", 10}, {"NadpisStrK", 2},
                       {"Nadpis2Z", 10}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},  {"Nadpis3K", 20}, {"UseckaZ", 20},
                       {"Nadpis4Z", 3},  {"Nadpis4K", 5},  {"Nadpis5Z", 5},  {"Nadpis5K", 20}, {"UseckaK", 3}});
    pts::ChainAnchors(t, kBody, {{"DataZ", 5}, {"DataK", 20}, {"Data1Z", 0}, {"Data1K", 20}});
  }
}

// The framed heading box and the box of the page number, forms 1 and 3.
void HeadingFrames(pt::TptsSestava& t) {
  // The outer box runs from 50 to 677 across and from 27 to 119 down; the second one sits in its
  // upper right corner, from 622 and down to 49.
  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis1Z", "PravyOkrajZ", "Nadpis4K", ChangeNoticeListLayoutFrame(2));
  t.PlaceElement(kHeader, "Str1Z", "Nadpis1Z", "PravyOkrajZ", "Nadpis2Z", ChangeNoticeListLayoutFrame(2));
}

// Fills the heading box of the collective form, split at RCK (242): the insurer on the left, the
// title and period on the right. It names anchors of the long header chain, so the row anchors
// must have been laid with form true.
void FormHeader(pt::TptsSestava& t) {
  HeadingFrames(t);
  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis2Z", "RCK", "Nadpis2K", ChangeNoticeListLayoutColumn("ZkratkaZdrPoj", "_ZkratkaZdr", 14, 4, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "RCK", "Nadpis2Z", "DatumZmenyK", "Nadpis2K", ChangeNoticeListLayoutParameter(2, 14, 4));
  t.PlaceElement(kHeader, "RCK", "Nadpis3Z", "DatumZmenyK", "Nadpis3K", ChangeNoticeListLayoutColumn("_ZaObdobi", "_ZaObdobi", 0, 4));
  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis1Z", "RCK", "Nadpis4K", ChangeNoticeListLayoutLine(4, 2));
  // The strip from Nadpis3K to Nadpis4Z, 94 to 114, is the gap between two text rows; it is used
  // as a row of its own for the code caption and the insurer's code.
  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis3K", "RCK", "Nadpis4Z", ChangeNoticeListLayoutLine(2, 2));
  t.PlaceElement(kHeader, "KodZ", "Nadpis3K", "KodK", "Nadpis4Z", ChangeNoticeListLayoutText("Kód", 10, 4));
  t.PlaceElement(kHeader, "RCZ", "Nadpis3K", "RCK", "Nadpis4Z", ChangeNoticeListLayoutColumn("_Pojistovna", "Poj", 0, 4, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis5Z", "JmenoK", "Nadpis8K", ChangeNoticeListLayoutFrame(2));
}

// Plain header without frames, using just the anchors that the short header chain defines.
void WorkingListHeader(pt::TptsSestava& t) {
  t.PlaceElement(kHeader, "PojistovnaZ", "Nadpis1Z", "DatumZmenyK", "Nadpis1K", ChangeNoticeListLayoutParameter(0, 12, 1));
  t.PlaceElement(kHeader, "DatumZmenyZ", "Nadpis1Z", "DatumZmenyK", "Nadpis1K", ChangeNoticeListLayoutParameter(1, 10, 2));
  t.PlaceElement(kHeader, "PojistovnaZ", "Nadpis2Z", "DatumZmenyK", "Nadpis2K", ChangeNoticeListLayoutParameter(3, 12, 1));
  t.PlaceElement(kHeader, "PojistovnaZ", "Nadpis3Z", "DatumZmenyK", "Nadpis3K", ChangeNoticeListLayoutParameter(2, 14, 4));
  t.PlaceElement(kHeader, "PojistovnaZ", "UseckaZ", "DatumZmenyK", "UseckaK", ChangeNoticeListLayoutLine(10, 3));
  // This caption's box reaches to 270 and so overlaps the next one, which begins at 112. Being
  // short and aligned left it does not run into it; a longer text or another alignment would.
  t.PlaceElement(kHeader, "PojistovnaZ", "Nadpis5Z", "PojistovnaK", "Nadpis5K", ChangeNoticeListLayoutText("Kód", 0, 1));
  t.PlaceElement(kHeader, "RCZ", "Nadpis5Z", "RCK", "Nadpis5K", ChangeNoticeListLayoutText("Číslo pojištěnce", 0));
  t.PlaceElement(kHeader, "JmenoZ", "Nadpis5Z", "JmenoK", "Nadpis5K", ChangeNoticeListLayoutText("Příjmení a jméno", 0));
  t.PlaceElement(kHeader, "DatumZmenyZ", "Nadpis5Z", "DatumZmenyK", "Nadpis5K", ChangeNoticeListLayoutText("Datum změny", 0, 2));
}

// The heading is split at UliceK (362) instead of RCK, leaving the left part wide enough for the
// three lines of parameters 8 to 10.
void CoverSheetHeader(pt::TptsSestava& t) {
  HeadingFrames(t);
  t.PlaceElement(kHeader, "UliceK", "Nadpis2Z", "DatumZmenyK", "Nadpis2K", ChangeNoticeListLayoutParameter(2, 14, 4, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "UliceK", "Nadpis3Z", "DatumZmenyK", "Nadpis3K", ChangeNoticeListLayoutColumn("_ZaObdobi", "_ZaObdobi", 0, 4, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis1Z", "UliceK", "Nadpis4K", ChangeNoticeListLayoutLine(4, 2));
  // These three lines stand in the gaps between the title rows: 37 to 49, 69 to 74 and 94 to 114.
  // Changing the spacing of the rows changes their height as well.
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis1K", "UliceK", "Nadpis2Z", ChangeNoticeListLayoutParameter(8, 12, 1, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis2K", "UliceK", "Nadpis3Z", ChangeNoticeListLayoutParameter(9, 12, 1, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis3K", "UliceK", "Nadpis4Z", ChangeNoticeListLayoutParameter(10, 12, 1, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "JmenoK", "Nadpis4K", "PravyOkrajK", "Nadpis5K",
                 ChangeNoticeListLayoutColumn("ZkratkaZdrPoj", "_ZkratkaZdr", 14, 4, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "JmenoK", "Nadpis6Z", "DatumZmenyK", "Nadpis6K", ChangeNoticeListLayoutText("     Kód", 10, 1));
  // Same rectangle as the caption before it: the caption is aligned left and the value right, so
  // they share one line.
  t.PlaceElement(kHeader, "JmenoK", "Nadpis6Z", "DatumZmenyK", "Nadpis6K", ChangeNoticeListLayoutColumn("_Pojistovna", "Poj", 0, 2, kChangeNoticeListLayoutBold));
}

// What the collective notice form and the cover sheet have in common.
void FormAndCoverSheetCommon(pt::TptsSestava& t) {
  // The caption starts at List (492) and the page-number box at Str1Z (622), so it has 130 units
  // before it runs into the box.
  t.PlaceElement(kHeader, "List", "Nadpis1Z", "DatumZmenyK", "NadpisStrK", ChangeNoticeListLayoutText("List číslo / počet listů", 10));
  t.PlaceElement(kHeader, "Str1Z", "Nadpis1Z", "Str2Z", "Nadpis2Z", ChangeNoticeListLayoutLine(4, 2));
  // The two lines over one rectangle complement each other: 10 and 5 together hold the four edge
  // bits, which closes the box around the column captions.
  t.PlaceElement(kHeader, "LevyOkrajZ", "UseckaZ", "PravyOkrajZ", "UseckaK", ChangeNoticeListLayoutLine(10, 2));
  t.PlaceElement(kHeader, "LevyOkrajZ", "UseckaZ", "PravyOkrajZ", "UseckaK", ChangeNoticeListLayoutLine(5, 2));
  // Column rules are edges of otherwise empty rectangles. This one spans the gap from KodK (102)
  // to RCZ (112); the next, from RCK to JmenoK, draws two edges at once.
  t.PlaceElement(kHeader, "KodK", "UseckaZ", "RCZ", "UseckaK", ChangeNoticeListLayoutLine(1, 2));
  t.PlaceElement(kHeader, "RCK", "UseckaZ", "JmenoK", "UseckaK", ChangeNoticeListLayoutLine(5, 2));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis5Z", "JmenoZ", "Nadpis5K", ChangeNoticeListLayoutText("Název a sídlo zaměstnavatele :", 10));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis6Z", "JmenoK", "Nadpis6K", ChangeNoticeListLayoutParameter(0, 12));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis7Z", "JmenoK", "Nadpis7K", ChangeNoticeListLayoutParameter(5, 12));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis8Z", "JmenoK", "Nadpis8K", ChangeNoticeListLayoutParameter(6, 12));
  // Captions stand in two rows, code to date above and the address below, in the same columns as
  // the two lines of a body row. A change of columns in the body has to be made here too.
  t.PlaceElement(kHeader, "KodZ", "Nadpis9Z", "KodK", "Nadpis9K", ChangeNoticeListLayoutText("Kód", 10, 4, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "RCZ", "Nadpis9Z", "RCK", "Nadpis9K", ChangeNoticeListLayoutText("Číslo pojištěnce", 10, 1, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "JmenoZ", "Nadpis9Z", "JmenoK", "Nadpis9K", ChangeNoticeListLayoutText("Příjmení a jméno", 10, 1, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "DatumZmenyZ", "Nadpis9Z", "DatumZmenyK", "Nadpis9K", ChangeNoticeListLayoutText("Datum změny", 10, 2, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "UliceZ", "Nadpis10Z", "UliceK", "Nadpis10K", ChangeNoticeListLayoutText("Ulice, č.p.", 10, 1, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "ObecZ", "Nadpis10Z", "ObecK", "Nadpis10K", ChangeNoticeListLayoutText("Obec", 10, 1, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "PSCZ", "Nadpis10Z", "PSCK", "Nadpis10K", ChangeNoticeListLayoutText("PSČ", 10, 1, kChangeNoticeListLayoutBold));
  t.PlaceElement(kHeader, "KodK", "UseckaK", "PravyOkrajZ", "Usecka1Z", ChangeNoticeListLayoutLine(8, 2));
  t.PlaceElement(kHeader, "KodK", "Nadpis10Z", "UliceK", "Nadpis10K", ChangeNoticeListLayoutLine(5, 2));
  t.PlaceElement(kHeader, "ObecK", "Nadpis10Z", "PravyOkrajZ", "Nadpis10K", ChangeNoticeListLayoutLine(5, 2));

  // The footer box goes from Pata1Z (2) to Pata4K (97). The texts sit low in it, between Pata3K
  // (72) and Pata4Z (77), which leaves the space above them for the stamp and the signature.
  t.PlaceElement(kFooter, "LevyOkrajZ", "Pata1Z", "PravyOkrajZ", "Pata4K", ChangeNoticeListLayoutFrame(2));
  t.PlaceElement(kFooter, "JmenoZ", "Pata1Z", "JmenoK", "Pata4K", ChangeNoticeListLayoutLine(1, 2));
  t.PlaceElement(kFooter, "PojistovnaZ", "Pata3K", "RCK", "Pata4Z", ChangeNoticeListLayoutText("Dne :", 10));
  t.PlaceElement(kFooter, "UliceZ", "Pata3K", "UliceK", "Pata4Z", ChangeNoticeListLayoutParameter(11, 10));
  t.PlaceElement(kFooter, "JmenoZ", "Pata3K", "DatumZmenyK", "Pata4Z",
                 ChangeNoticeListLayoutText("razítko zaměstnavatele a podpis odpovědného pracovníka", 10, 4));

  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis5Z", "JmenoK", "Nadpis8K", ChangeNoticeListLayoutFrame(2));
  // Kind 14 draws three edges; the fourth side lies at JmenoK, where the employer's frame already
  // ends.
  t.PlaceElement(kHeader, "JmenoK", "Nadpis7Z", "PravyOkrajZ", "Nadpis8K", ChangeNoticeListLayoutLine(14, 2));
  t.PlaceElement(kHeader, "JmenoK", "Nadpis7Z", "PravyOkrajZ", "Nadpis7K", ChangeNoticeListLayoutText("Číslo plátce pojistného", 10, 4));
  t.PlaceElement(kHeader, "JmenoK", "Nadpis8Z", "PravyOkrajZ", "Nadpis8K", ChangeNoticeListLayoutParameter(7, 10, 4));
}

// One employee's change as two lines, ruled like the header so that the vertical rules continue
// down the page. The texts use the header's horizontal anchors but the body's own vertical ones.
void FormAndCoverSheetBody(pt::TptsSestava& t) {
  t.PlaceElement(kBody, "LevyOkrajZ", "UseckaZ", "PravyOkrajZ", "UseckaK", ChangeNoticeListLayoutLine(10, 2));
  t.PlaceElement(kBody, "KodZ", "DataZ", "KodK", "DataK", ChangeNoticeListLayoutColumn("_KodZmeny", "KodZmeny", 0, 4));
  t.PlaceElement(kBody, "RCZ", "DataZ", "RCK", "DataK", ChangeNoticeListLayoutColumn("_RodneCis", "RodCis"));
  t.PlaceElement(kBody, "JmenoZ", "DataZ", "JmenoK", "DataK", ChangeNoticeListLayoutColumn("_JMENO", "JmenoTituly"));
  t.PlaceElement(kBody, "DatumZmenyZ", "DataZ", "DatumZmenyK", "DataK", ChangeNoticeListLayoutColumn("_DatumZmeny", "DatZmeny"));
  t.PlaceElement(kBody, "LevyOkrajZ", "DataZ", "PravyOkrajZ", "DataK", ChangeNoticeListLayoutLine(5, 2));
  t.PlaceElement(kBody, "KodK", "DataZ", "RCZ", "DataK", ChangeNoticeListLayoutLine(1, 2));
  t.PlaceElement(kBody, "RCK", "DataZ", "JmenoK", "DataK", ChangeNoticeListLayoutLine(5, 2));
  // The second line begins at UliceZ (112), right of the code column, so the code stands alone at
  // the left and the address is read as belonging to it.
  t.PlaceElement(kBody, "UliceZ", "Data1Z", "UliceK", "Data1K", ChangeNoticeListLayoutColumn("Ulice", "_Ulice", 0, 1, kItalic));
  t.PlaceElement(kBody, "ObecZ", "Data1Z", "ObecK", "Data1K", ChangeNoticeListLayoutColumn("AdresaObec", "_AdresaObec", 0, 1, kItalic));
  t.PlaceElement(kBody, "PSCZ", "Data1Z", "PSCK", "Data1K", ChangeNoticeListLayoutColumn("AdresaPSC", "Y109d", 0, 1, kItalic));
  t.PlaceElement(kBody, "KodK", "UseckaK", "PravyOkrajZ", "Usecka1Z", ChangeNoticeListLayoutLine(8, 2));
  t.PlaceElement(kBody, "KodK", "Data1Z", "UliceK", "Data1K", ChangeNoticeListLayoutLine(5, 2));
  t.PlaceElement(kBody, "ObecK", "Data1Z", "PravyOkrajZ", "Data1K", ChangeNoticeListLayoutLine(5, 2));
}

// Unruled rows of 20 units each, from 5 to 25 and from 25 to 45. Column RodCis is given another
// format text here than on the form, so the two calls are not interchangeable.
void WorkingListBody(pt::TptsSestava& t) {
  t.PlaceElement(kBody, "PojistovnaZ", "DataZ", "PojistovnaK", "DataK", ChangeNoticeListLayoutColumn("_KodZmeny", "KodZmeny"));
  t.PlaceElement(kBody, "RCZ", "DataZ", "RCK", "DataK", ChangeNoticeListLayoutColumn("RodneCis", "RodCis"));
  t.PlaceElement(kBody, "JmenoZ", "DataZ", "JmenoK", "DataK", ChangeNoticeListLayoutColumn("_JMENO", "JmenoTituly"));
  t.PlaceElement(kBody, "DatumZmenyZ", "DataZ", "DatumZmenyK", "DataK", ChangeNoticeListLayoutColumn("_DatumZmeny", "DatZmeny"));
  // The address is one column across the name and the date, where the framed prints split it into
  // street, town and postal code.
  t.PlaceElement(kBody, "JmenoZ", "Data1Z", "DatumZmenyK", "Data1K", ChangeNoticeListLayoutColumn("Adresa", "_Adresa", 0, 1, kItalic));
}

// The working list's header of a group: the insurer caption with the
// group's value and the insurer's short name, underlined.
void WorkingListGroupHeader(pt::TptsSestava& t, pt::TptsOddil_Skupina& group, const char* format,
                            const char* column) {
  // The anchors are tied to the group passed in. This function runs once for each of the two
  // groups with the same names, and a repeated name in one section would be refused as an existing
  // anchor. The chain gives 5, 20, 25 and 30.
  pts::ChainAnchors(t, kGroupHeader, &group, {{"DataZ", 5}, {"DataK", 15}, {"Usecka1Z", 5}, {"Usecka1K", 5}});
  t.PlaceElementInGroup(group, false, "PojistovnaZ", "DataZ", "PojistovnaK", "DataK",
                        ChangeNoticeListLayoutText("Zdravotní pojišťovna", 0, 1, kChangeNoticeListLayoutBold));
  // The value shares the caption's rectangle, 70 to 270: caption left, value right. A long value
  // would grow towards the caption.
  t.PlaceElementInGroup(group, false, "PojistovnaZ", "DataZ", "PojistovnaK", "DataK", ChangeNoticeListLayoutColumn(format, column, 0, 2, kChangeNoticeListLayoutBold));
  t.PlaceElementInGroup(group, false, "ZkrPojZ", "DataZ", "ZkrPojK", "DataK",
                        ChangeNoticeListLayoutColumn("ZkratkaZdrPoj", "_ZkratkaZdr", 0, 1, kChangeNoticeListLayoutBold));
  t.PlaceElementInGroup(group, false, "PojistovnaZ", "Usecka1Z", "ZkrPojK", "Usecka1K", ChangeNoticeListLayoutLine(2, 3));
}

// ---- the insurers' forms ------------------------------------------------------

struct ColumnOf {
  // One name serves as both the column and its format text, unlike in the anchored layouts above,
  // where the two are given separately.
  const char* name;
};
// The number refers to the parameter list of the print being built, so it means something only
// together with that print. Parameter 7, for instance, stands in different boxes on the two
// picture forms.
struct ParameterOf {
  int number;
};
struct TextOf {
  const char* text;
};
// Empty tag types: the page number and the page count need no data, and distinct types let the
// visitor tell them apart.
struct PageNumber {};
struct PageCount {};
// The kind is the same sum of edge bits that the line helper takes.
struct LineOf {
  int kind, pen;
};
struct FrameOf {
  int pen;
};
using FormContent = std::variant<ColumnOf, ParameterOf, TextOf, PageNumber, PageCount, LineOf, FrameOf>;

// One box of a form: the section, what it shows, from x1 to x2 and y1 to
// y2, the alignment (1 left, 2 right, 4 centred), the size (0 the
// template's) and the style.
struct FormBox {
  int section;
  FormContent content;
  // Mind the order: both horizontal edges come before the vertical ones, while the anchored
  // placements go left, top, right, bottom. The tables fill these members by position, so a mix-up
  // compiles.
  int x1, x2, y1, y2;
  // Lines and frames ignore these three; the two page elements take the alignment and the size but
  // not the style.
  int align = 1, size = 0, style = 0;
};

// Turns a table row into a template element, without its position, which BuildForm adds. The
// visitor needs an overload for each type of the variant, so a new kind of content does not
// compile until it is handled here.
std::unique_ptr<pt::TptsObec_Prvek> ElementOf(const FormBox& b) {
  struct Make {
    // Only a reference to the row; that is enough because the visitor lives no longer than the
    // visit.
    const FormBox& b;
    std::unique_ptr<pt::TptsObec_Prvek> operator()(const ColumnOf& c) const {
      return ChangeNoticeListLayoutColumn(c.name, c.name, b.size, b.align, b.style);
    }
    std::unique_ptr<pt::TptsObec_Prvek> operator()(const ParameterOf& p) const {
      return ChangeNoticeListLayoutParameter(p.number, b.size, b.align, b.style);
    }
    std::unique_ptr<pt::TptsObec_Prvek> operator()(const TextOf& t) const {
      return ChangeNoticeListLayoutText(t.text, b.size, b.align, b.style);
    }
    std::unique_ptr<pt::TptsObec_Prvek> operator()(PageNumber) const {
      return std::make_unique<pt::TptsCisloStrany>(0, 0, 0, 0, "", b.size, Align(b.align));
    }
    std::unique_ptr<pt::TptsObec_Prvek> operator()(PageCount) const {
      return std::make_unique<pt::TptsCelkemStran>(0, 0, 0, 0, "", b.size, Align(b.align));
    }
    std::unique_ptr<pt::TptsObec_Prvek> operator()(const LineOf& l) const { return ChangeNoticeListLayoutLine(l.kind, l.pen); }
    std::unique_ptr<pt::TptsObec_Prvek> operator()(const FrameOf& f) const { return ChangeNoticeListLayoutFrame(f.pen); }
  };
  // The new element is handed over by unique_ptr, and the placement passes it on to the template.
  return std::visit(Make{b}, b.content);
}

// What differs between the table-driven prints apart from their boxes. The builders fill it by
// position, and the two neighbouring options are both int, so their order has to be watched.
struct FormPage {
  bool over_picture;        // the form's page and its picture, else the default page
  // Read only when over_picture is set; the prints on the default page leave it empty.
  std::string picture;      // the picture's file name; empty for none
  int header_option, body_option;
  bool month_on_new_page;
};

// Writes a whole template from a page description and a table of boxes. No anchors are needed, as
// each box carries its coordinates. The guard's result is dropped: after an anchor error the user
// has been told and the stream has stayed empty, while other errors go on to the caller.
void BuildForm(std::ostream& out, const std::string& title, const FormPage& page, const std::vector<FormBox>& boxes) {
  (void)WriteTemplateGuarded(out, title, [&](pt::TptsSestava& t) {
    if (page.over_picture) {
      // The fixed-width font and the page size belong to the picture: the box positions were
      // measured against it, so changing either makes values drift out of the printed boxes.
      t.SetFont("Courier New Bold", 11, 0, 0);
      t.SetPageFormat(0, 826, 1160, 0, 0, 0, 0, 1, 0);
      // Without start parameters the bare file name is used. With them the folder is put in front
      // with no separator added, so it has to end in one already.
      const base::TParamSpust_obj* start = base::StartParamsOrNull();
      // Without a picture the values stand on a blank page.
      t.SetPageLabel(true, true, false, 0, 0, 826, 1168,
                     start == nullptr ? page.picture : start->GetGlobalWinDir() + page.picture);
    } else {
      t.SetFont("Times New Roman", 10, 0, 0);
    }
    t.SetSectionOption(kHeader, nullptr, page.header_option);
    t.SetSectionOption(kBody, nullptr, page.body_option);
    // Edges become a position and a size here: the box 367, 454, 154, 172 is placed at 367 across
    // and 154 down, 87 wide and 18 high. An x2 below x1 would give a negative width.
    for (const FormBox& b : boxes)
      (void)t.PlaceElementAt(b.section, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1, ElementOf(b));
    // The month is the one group of these prints, with no header of its own; it serves to start a
    // new page when the month changes. The list layout below groups by insurer as well.
    t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>("_DatZm")).SetOptions(page.month_on_new_page ? 1 : 0);
  });
}

// Without company parameters the answer is no, so groups follow one another on the page. The list
// layout tests the same flag itself, so the two have to be kept in step.
bool CompanyWantsGroupPages() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p != nullptr && p->GetOptionTableFlag(8);
}

// Built at the first call and then shared, so callers get a reference that stays valid. The
// positions match the picture and cannot be changed without it. Several values share a box edge to
// edge: in the footer the page number is left, the slash centred and the count right within 254 to
// 304. Body lines follow at steps of 40, from 21 to 141.
const std::vector<FormBox>& VzpFormBoxes() {
  static const std::vector<FormBox> boxes = {
      {kHeader, ColumnOf{"_Obdobi"}, 367, 454, 154, 172, 4},
      {kHeader, ParameterOf{0}, 49, 772, 222, 240, 1},
      {kHeader, ParameterOf{12}, 49, 772, 262, 280, 1},
      {kHeader, ParameterOf{13}, 450, 594, 262, 280, 4},
      {kHeader, ParameterOf{7}, 607, 772, 262, 280, 4},
      {kHeader, ParameterOf{15}, 49, 145, 301, 319, 1},
      {kHeader, ParameterOf{14}, 145, 607, 301, 319, 1},
      {kHeader, ParameterOf{16}, 607, 772, 301, 319, 4},
      {kFooter, TextOf{" "}, 333, 478, 45, 112, 1, 10},
      {kFooter, PageNumber{}, 254, 304, 45, 65, 1},
      {kFooter, TextOf{"/"}, 254, 304, 45, 65, 4},
      {kFooter, PageCount{}, 254, 304, 45, 65, 2},
      {kFooter, ParameterOf{11}, 333, 478, 45, 65, 4},
      {kBody, ColumnOf{"KodZmeny"}, 49, 80, 21, 41, 1},
      {kBody, ColumnOf{"RodCis"}, 80, 545, 21, 41, 1},
      {kBody, ColumnOf{"DatZmeny"}, 607, 772, 21, 41, 4},
      {kBody, ColumnOf{"Y104a"}, 80, 545, 61, 81, 1},
      {kBody, ColumnOf{"Y104b"}, 545, 772, 61, 81, 1},
      {kBody, ColumnOf{"_Ulice"}, 80, 772, 101, 121, 1},
      {kBody, ColumnOf{"_AdrCisDomu"}, 607, 772, 101, 121, 1},
      {kBody, ColumnOf{"Y109d"}, 80, 772, 141, 161, 1},
      {kBody, ColumnOf{"Y109c"}, 181, 772, 141, 161, 1},
  };
  return boxes;
}

// The working list once more with its anchors worked out to numbers: 70 is PojistovnaZ, 112 RCZ,
// 252 JmenoZ, 567 DatumZmenyZ and 657 DatumZmenyK; down the page 27, 49, 74, 114 and 127 are the
// header chain's sums. A change to the anchored list does not reach this table by itself.
const std::vector<FormBox>& VzpChangeListBoxes() {
  static const std::vector<FormBox> boxes = {
      {kHeader, ParameterOf{0}, 70, 657, 27, 37, 1, 12},
      {kHeader, ParameterOf{1}, 567, 657, 27, 37, 2, 10},
      {kHeader, ParameterOf{3}, 70, 657, 49, 69, 1, 12},
      {kHeader, ParameterOf{2}, 70, 657, 74, 94, 4, 14},
      {kHeader, LineOf{10, 3}, 70, 657, 114, 150},
      {kHeader, TextOf{"Kód"}, 70, 270, 127, 147, 1},
      {kHeader, TextOf{"Číslo pojištěnce"}, 112, 242, 127, 147, 1},
      {kHeader, TextOf{"Příjmení a jméno"}, 252, 532, 127, 147, 1},
      {kHeader, TextOf{"Datum změny"}, 567, 657, 127, 147, 2},
      {kBody, ColumnOf{"KodZmeny"}, 70, 270, 5, 25, 1},
      {kBody, ColumnOf{"RodCis"}, 112, 242, 5, 25, 1},
      {kBody, ColumnOf{"JmenoTituly"}, 252, 532, 5, 25, 1},
      {kBody, ColumnOf{"DatZmeny"}, 567, 657, 5, 25, 2},
      {kBody, ColumnOf{"_Adresa"}, 252, 657, 25, 45, 1, 0, kItalic},
  };
  return boxes;
}

// Positions again equal the anchored cover sheet: the heading is split at 362, the frame ends at
// 677 and 119, and the body rows are 24 high. The insurer is a fixed text here instead of a
// column. There are no footer boxes.
const std::vector<FormBox>& VzpCoverSheetBoxes() {
  static const std::vector<FormBox> boxes = {
      {kHeader, FrameOf{2}, 50, 677, 27, 119},
      {kHeader, FrameOf{2}, 622, 677, 27, 49},
      {kHeader, ParameterOf{2}, 362, 657, 49, 69, 4, 14, kChangeNoticeListLayoutBold},
      {kHeader, ColumnOf{"_ZaObdobi"}, 362, 657, 74, 94, 4, 0, kChangeNoticeListLayoutBold},
      {kHeader, LineOf{4, 2}, 50, 362, 27, 119},
      {kHeader, ParameterOf{8}, 60, 362, 37, 49, 1, 12, kChangeNoticeListLayoutBold},
      {kHeader, ParameterOf{9}, 60, 362, 69, 74, 1, 12, kChangeNoticeListLayoutBold},
      {kHeader, ParameterOf{10}, 60, 362, 94, 114, 1, 12, kChangeNoticeListLayoutBold},
      {kHeader, TextOf{"VZP"}, 532, 687, 119, 144, 4, 14, kChangeNoticeListLayoutBold},
      {kHeader, TextOf{"     Kód"}, 532, 657, 149, 169, 1, 10},
      {kHeader, ColumnOf{"Poj"}, 532, 657, 149, 169, 2, 0, kChangeNoticeListLayoutBold},
      {kBody, LineOf{10, 2}, 50, 677, 0, 24},
      {kBody, ColumnOf{"KodZmeny"}, 52, 102, 0, 24, 4},
      {kBody, ColumnOf{"RodCis"}, 112, 242, 0, 24, 1},
      {kBody, ColumnOf{"JmenoTituly"}, 252, 532, 0, 24, 1},
      {kBody, ColumnOf{"DatZmeny"}, 567, 657, 0, 24, 2},
      {kBody, LineOf{5, 2}, 50, 677, 0, 24},
      {kBody, LineOf{1, 2}, 102, 112, 0, 24},
      {kBody, LineOf{5, 2}, 242, 532, 0, 24},
      {kBody, ColumnOf{"_Ulice"}, 112, 362, 24, 48, 1, 0, kItalic},
      {kBody, ColumnOf{"_AdresaObec"}, 372, 622, 24, 48, 1, 0, kItalic},
      {kBody, ColumnOf{"Y109d"}, 632, 692, 24, 48, 1, 0, kItalic},
      {kBody, LineOf{8, 2}, 102, 677, 24, 48},
      {kBody, LineOf{5, 2}, 102, 362, 24, 48},
      {kBody, LineOf{5, 2}, 622, 677, 24, 48},
  };
  return boxes;
}

// Close to the first picture form but measured on another picture, so neither coordinates nor
// parameter numbers can be copied across. Month and year share 372 to 451, one left and one right.
// The Y109b and Y109f boxes lie within or beyond the right end of the street's box, so a long
// street would run under them.
const std::vector<FormBox>& InsurerFormBoxes() {
  static const std::vector<FormBox> boxes = {
      {kHeader, ColumnOf{"_ObdobiMes"}, 372, 451, 172, 190, 1},
      {kHeader, ColumnOf{"_ObdobiRok"}, 372, 451, 172, 190, 2},
      {kHeader, ParameterOf{0}, 49, 772, 231, 249, 1},
      {kHeader, ParameterOf{1}, 49, 772, 270, 288, 1},
      {kHeader, ParameterOf{2}, 456, 513, 270, 288, 4},
      {kHeader, ParameterOf{3}, 534, 591, 270, 288, 4},
      {kHeader, ParameterOf{4}, 600, 772, 270, 288, 4},
      {kHeader, ParameterOf{5}, 49, 145, 309, 327, 1},
      {kHeader, ParameterOf{6}, 145, 600, 309, 327, 1},
      {kHeader, ParameterOf{7}, 600, 772, 309, 327, 4},
      {kFooter, TextOf{" "}, 719, 776, 60, 119, 1, 10},
      {kFooter, PageNumber{}, 254, 304, 60, 72, 1},
      {kFooter, TextOf{"/"}, 254, 304, 60, 72, 4},
      {kFooter, PageCount{}, 254, 304, 60, 72, 2},
      {kFooter, ParameterOf{8}, 333, 478, 60, 72, 4},
      {kBody, ColumnOf{"KodZmeny"}, 49, 80, 21, 41, 1},
      {kBody, ColumnOf{"RodCis"}, 80, 545, 21, 41, 1},
      {kBody, ColumnOf{"DatZmeny"}, 600, 772, 21, 41, 4},
      {kBody, ColumnOf{"Y104a"}, 80, 545, 60, 80, 1},
      {kBody, ColumnOf{"Y104b"}, 545, 772, 60, 80, 1},
      {kBody, ColumnOf{"_Ulice"}, 80, 772, 100, 120, 1},
      {kBody, ColumnOf{"Y109b"}, 640, 697, 100, 120, 4},
      {kBody, ColumnOf{"Y109f"}, 719, 776, 100, 120, 4},
      {kBody, ColumnOf{"Y109d"}, 80, 772, 140, 160, 1},
      {kBody, ColumnOf{"Y109c"}, 181, 772, 140, 160, 1},
  };
  return boxes;
}

}  // namespace

// Builds the anchored template of the variant chosen for the change list. Anchors come first
// because the placements name them, then header, body and groups. The working list takes its own
// branch in each step, while the form and the cover sheet differ only in the header and the title.
void BuildChangeNoticeListLayout(std::ostream& out) {
  const std::uint8_t variant = ChangeListVariant();
  const bool list = variant == kChangeWorkingList;
  // A variant that is neither the list nor the form is treated as the cover sheet, so a new one
  // would print as that until it gets a branch.
  const bool form = variant == kCollectiveNoticeForm;
  const std::string title =
      form ? "Hromadné oznámení zaměstnavatele" : list ? "Podklad pro hlášení změn" : "Průvodní list";
  (void)WriteTemplateGuarded(out, title, [&](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);
    ChangeNoticeListLayoutColumnAnchors(t);
    // The cover sheet needs the long row chains as well, hence the test for not being the list
    // rather than for being the form.
    ChangeNoticeListLayoutRowAnchors(t, !list);
    if (form) FormHeader(t);
    else if (list) WorkingListHeader(t);
    else CoverSheetHeader(t);
    // Places the whole footer too, so it must not run for the working list, whose footer has no
    // anchors.
    if (!list) FormAndCoverSheetCommon(t);
    t.SetSectionOption(kHeader, nullptr, 10);
    if (list) WorkingListBody(t);
    else FormAndCoverSheetBody(t);
    t.SetSectionOption(kBody, nullptr, 10);

    // A change month, then an insurer, each from a new page on the forms;
    // on the working list only when the company's print options say so.
    params::TParam* p = params::CompanyParamsOrNull();
    // The framed prints never look at the parameters, so a missing object matters just for the
    // list, which then runs on without page breaks.
    const bool new_page = !list || (p != nullptr && p->GetOptionTableFlag(8));
    // The order of adding is the nesting: insurers within a month. The first reference is still
    // used after the second group is added, so the template must not move its groups.
    pt::TptsOddil_Skupina& by_month = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>("_DatZm"));
    pt::TptsOddil_Skupina& by_insurer = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>("Poj"));
    // The loop goes over pointers so that the template's own groups are changed and not copies.
    for (pt::TptsOddil_Skupina* g : {&by_month, &by_insurer}) g->SetOptions(new_page ? 1 : 0);
    if (list) {
      // The month group breaks on _DatZm but prints DatZmeny, so its header shows a date from the
      // group rather than the value it is grouped by.
      WorkingListGroupHeader(t, by_month, "_DatumZmeny", "DatZmeny");
      WorkingListGroupHeader(t, by_insurer, "_Pojistovna", "Poj");
    }
  });
}

}  // namespace pel::reports::healthnotices

namespace pel::reports::healthnotices {

// Picks the page and the box table by the current mode. An unknown mode writes nothing, so the
// stream stays as it came.
void BuildVzpChangeNoticeLayout(std::ostream& out) {
  switch (VzpChangeNoticeMode()) {
    case kVzpForm:
      // The values in braces are, in order: over a picture, its file name, the header and body
      // options, and a new page per month. The options 20 and 5 go with the picture forms, 10 and
      // 10 with the default page.
      BuildForm(out, "Hromadné oznámení zaměstnavatele", {true, InsurerFormPicture(111), 20, 5, true}, VzpFormBoxes());
      break;
    case kVzpChangeList:
      // The only one of these prints whose page breaks depend on the company's setting; the form
      // and the cover sheet start a page per month in any case.
      BuildForm(out, "Podklad pro hlášení změn", {false, {}, 10, 10, CompanyWantsGroupPages()}, VzpChangeListBoxes());
      break;
    case kVzpCoverSheet:
      BuildForm(out, "Průvodní list", {false, {}, 10, 10, true}, VzpCoverSheetBoxes());
      break;
    default: break;
  }
}

// The insurer's code chooses the picture alone; the boxes are the same for each code. A form whose
// printed boxes lie elsewhere would need a table of its own.
void BuildInsurerChangeNoticeLayout(std::ostream& out) {
  BuildForm(out, "Hromadné oznámení zaměstnavatele",
            {true, InsurerFormPicture(InsurerChangeNoticeCode()), 20, 5, true}, InsurerFormBoxes());
}

}  // namespace pel::reports::healthnotices
