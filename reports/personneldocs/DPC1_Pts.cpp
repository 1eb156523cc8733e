// The pages of the three boxed forms: a title box and a body frame holding
// rows of labelled boxes; the employee's identity rows are filled, the
// terms stay empty boxes for the pen. One form per employee.

#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personneldocs/U_P_DPC1.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personneldocs {

namespace {

// Multi-line texts: left-aligned, or justified.
constexpr TAlignSet kMultiLeft = AlignMember(0) | AlignMember(4);
// Both sets hold member 4; member 0 or member 5 beside it is what separates the left-aligned from
// the justified form.
constexpr TAlignSet kMultiBlock = AlignMember(4) | AlignMember(5);

// Builds the stem shared by a row's two anchors, zero-padded to two digits: 3 gives "CtsData03"
// and 12 gives "CtsData12". Nine characters and the terminator fit the 16 bytes. Elements are
// placed by this bare stem, so a row number used there needs its anchors made first.
std::string DPC1PtsRow(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "CtsData%02d", n);
  return b;
}
// The suffixes must stay the ones RowAt appends: DPC1PtsTop(3) is "CtsData03Z", the same name that
// RowAt(t, DPC1PtsRow(3), ...) creates. A different spelling here would hang later rows on an
// anchor nobody made.
std::string DPC1PtsTop(int n) { return DPC1PtsRow(n) + "Z"; }
std::string DPC1PtsBottom(int n) { return DPC1PtsRow(n) + "K"; }

// Column anchors of the forms: absolute positions, each value anchor 10
// to the right of its box's left edge.
void DPC1PtsColumns(TptsSestava& t, const std::map<std::string, int>& changed) {
  // The left edge sits at 1 and the columns are added relative to it, so the table's absolute
  // positions are reduced by 1 further down: S1 at 21 becomes an offset of 20.
  t.AddAnchor(1, "LevyOkraj", nullptr, 7);
  std::map<std::string, int> at{{"S1", 21},   {"S2", 131},  {"S3", 193},  {"S4", 251},  {"S5", 301},  {"S6", 351},
                                {"S7", 451},  {"S8", 521},  {"S9", 701},  {"S10", 171}, {"S11", 296}, {"S12", 426},
                                {"S13", 261}, {"S14", 461}, {"S15", 271}, {"S16", 361}, {"S17", 461}, {"S18", 431},
                                {"S19", 361}, {"S20", 416}, {"S21", 351}, {"S22", 481}, {"S23", 631}, {"S24", 191},
                                {"S25", 251}, {"S26", 396}, {"S27", 511}};
  // Replaces positions before any anchor is made, so each column is added once, with its final
  // value. A name not in the table would be added as a new column.
  for (const auto& [name, position] : changed) at[name] = position;
  // The map hands the names out in text order (S1, S10, S11, ...), which does no harm because each
  // column is measured from LevyOkraj and none from its neighbour.
  for (const auto& [name, position] : at) t.AddAnchorRelative(name, 7, position - 1, "LevyOkraj", nullptr);
  // Runs after the columns because each value anchor is measured from one of them. It therefore
  // follows a changed column by itself: SL6 stands at 181 with S10 at 171, and at 191 when the
  // caller moves S10 to 181.
  for (const auto& [value, box] : {std::pair{"SL1", "S1"}, {"SL2", "S2"}, {"SL3", "S5"}, {"SL4", "S7"},
                                   {"SL5", "S8"}, {"SL6", "S10"}, {"SL7", "S22"}, {"SL8", "S26"}})
    t.AddAnchorRelative(value, 7, 10, box, nullptr);
  // An absolute position, not tied to LevyOkraj: moving the left edge shifts the columns but
  // leaves this one at 725. With S1 at 21 and S9 at 701 the contents are inset 20 on the left and
  // 24 on the right.
  t.AddAnchor(725, "PravyOkraj", nullptr, 7);
}

// A row anchor `offset` below `base`.
void Below(TptsSestava& t, const std::string& name, const std::string& base, int offset) {
  t.AddAnchorRelative(name, 2, offset, base, nullptr);
}
// A row: its top `offset` below `base`, `height` high.
void RowAt(TptsSestava& t, const std::string& stem, const std::string& base, int offset, int height) {
  // The bottom hangs on the row's own top, not on `base`, so a new offset moves the whole row and
  // keeps its height. RowAt(t, "Rad2", "Rad1K", 5, 15) starts 5 below the end of Rad1 and ends 20
  // below it. Rows chained to this bottom move along.
  Below(t, stem + "Z", base, offset);
  Below(t, stem + "K", stem + "Z", height);
}

// Draws only the box. The text in it is a separate element placed with the same row stem, so box
// and value share their vertical anchors and move together; the value usually starts at an SL
// anchor, 10 inside the box.
void DPC1PtsFrame(TptsSestava& t, const std::string& row, const char* left, const char* right) {
  AtRow(t, row, left, right, TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
}

// The title box, the body frame and the employee's identity (rows 3 - 6).
void TitleAndIdentity(TptsSestava& t, const std::string& heading, bool with_subtitle) {
  DPC1PtsFrame(t, DPC1PtsRow(1), "LevyOkraj", "PravyOkraj");
  AtRow(t, "Rad1", "LevyOkraj", "PravyOkraj", Text(heading, kCentre, kBold, 20));
  // Rad2 is the subtitle line only in the agreements. The amendment uses the same name for a line
  // far down the body, so passing true there would print this text in the middle of the page.
  if (with_subtitle) AtRow(t, "Rad2", "LevyOkraj", "PravyOkraj", Text("uzavřená mezi", kCentre, kBold, 12));
  DPC1PtsFrame(t, DPC1PtsRow(2), "LevyOkraj", "PravyOkraj");
  AtRow(t, DPC1PtsRow(3), "S1", "S2", Text("Pan / paní ", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(3), "S2", "S9");
  AtRow(t, DPC1PtsRow(3), "SL2", "S9", Column("JmenoTituly", "_Jmeno", kLeft, kBold));
  AtRow(t, DPC1PtsRow(4), "S1", "S2", Text("Rodné příjmení ", kLeft));
  AtRow(t, DPC1PtsRow(4), "SL2", "S6", Column("Y61a", "_RodneJmeno", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(4), "S2", "S6");
  // Row 4 holds two label and box pairs: the first box ends at S6 (351), this label runs from S16
  // (361) to S7 (451), and the second box starts there. Row 5 fits three pairs in the same way.
  AtRow(t, DPC1PtsRow(4), "S16", "S7", Text("Místo narození ", kLeft));
  AtRow(t, DPC1PtsRow(4), "SL4", "S9", Column("Y61b", "_MistoNar", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(4), "S7", "S9");
  AtRow(t, DPC1PtsRow(5), "S1", "S2", Text("Datum narození", kLeft));
  AtRow(t, DPC1PtsRow(5), "SL2", "S4", Column("_Narozen", "_narozen", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(5), "S2", "S4");
  AtRow(t, DPC1PtsRow(5), "S15", "S5", Text("RČ", kLeft));
  AtRow(t, DPC1PtsRow(5), "SL3", "S9", Column("_RodneCis", "_RodneCis", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(5), "S5", "S7");
  AtRow(t, DPC1PtsRow(5), "S17", "S8", Text("Číslo OP", kLeft));
  AtRow(t, DPC1PtsRow(5), "SL5", "S9", Column("_CisOP", "_CisOP", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(5), "S8", "S9");
  AtRow(t, DPC1PtsRow(6), "S1", "S2", Text("Adresa", kLeft));
  AtRow(t, DPC1PtsRow(6), "SL2", "S9", Column("_Adresa", "_Adresa", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(6), "S2", "S9");
}

// Reports 106 (work activity) and 107 (job): `job` the differences of 107.
void FillAgreement(TptsSestava& t, bool job) {
  t.SetFont("Times New Roman", 10, 0, 0);
  t.SetNewBodyOnNewPage();
  DPC1PtsColumns(t, {});
  t.AddAnchor(1, DPC1PtsTop(1), nullptr, 2);
  RowAt(t, "Rad1", DPC1PtsTop(1), 5, 25);
  RowAt(t, "Rad2", "Rad1K", 5, 15);
  // The title box is a fixed 60 high, independent of the lines in it: heading and subtitle take 5
  // + 25 + 5 + 15 = 50 of it, which leaves 10 below the subtitle.
  Below(t, DPC1PtsBottom(1), DPC1PtsTop(1), 60);
  // The body frame has a fixed height as well and does not grow with its rows. Counted from the
  // top anchor at 1 it spans 76 to 1046; the last row, Rad13, ends at 1011, or at 1019 with `job`.
  // Added heights must fit into that remainder or the rows run out of the frame.
  RowAt(t, DPC1PtsRow(2), DPC1PtsBottom(1), 15, 970);
  // The job form closes up its rows to make room for longer clauses. Four gaps of 5 instead of 10
  // in rows 3 to 6, and the smaller offsets of rows 9 to 11 and Rad6, bring the end of row 13 from
  // 706 up to 656.
  const int gap = job ? 5 : 10;
  RowAt(t, DPC1PtsRow(3), DPC1PtsTop(2), gap, 20);
  for (int n = 4; n <= 6; ++n) RowAt(t, DPC1PtsRow(n), DPC1PtsBottom(n - 1), gap, 20);
  RowAt(t, "Rad3", DPC1PtsBottom(6), 10, 10);
  RowAt(t, "Rad4", "Rad3K", 10, 10);
  RowAt(t, DPC1PtsRow(7), DPC1PtsBottom(6), 50, 80);
  // Three text lines inside the one box of row 7, measured from its top: they cover 7 to 17, 29 to
  // 39 and 51 to 61 of its 80.
  RowAt(t, "Rad14", DPC1PtsTop(7), 7, 10);
  RowAt(t, "Rad15", "Rad14K", 12, 10);
  RowAt(t, "Rad16", "Rad15K", 12, 10);
  RowAt(t, "Rad5", DPC1PtsBottom(7), 20, 10);
  RowAt(t, DPC1PtsRow(8), DPC1PtsBottom(7), 40, 80);
  RowAt(t, DPC1PtsRow(9), DPC1PtsBottom(8), job ? 10 : 20, 20);
  RowAt(t, DPC1PtsRow(10), DPC1PtsBottom(9), gap, 20);
  RowAt(t, DPC1PtsRow(11), DPC1PtsBottom(10), gap, 20);
  RowAt(t, "Rad6", DPC1PtsBottom(11), job ? 5 : 15, 10);
  RowAt(t, "Rad7", "Rad6K", 5, 10);
  RowAt(t, DPC1PtsRow(12), "Rad7K", 10, 50);
  RowAt(t, "Rad8", DPC1PtsBottom(12), 15, 10);
  RowAt(t, DPC1PtsRow(13), DPC1PtsBottom(12), 40, 20);
  if (job) {
    // Measured from the top of row 13, which is 20 high, so the clauses start exactly at its
    // bottom edge. The chain then runs on to row 15, and both branches must create that row
    // because the signature rows hang on it.
    RowAt(t, "Rad9", DPC1PtsTop(13), 20, 30);
    RowAt(t, "Rad10", "Rad9K", 1, 30);
    RowAt(t, "Rad11", "Rad10K", 1, 60);
    RowAt(t, "Rad17", "Rad11K", 1, 10);
    RowAt(t, "Rad18", "Rad17K", 20, 10);
    RowAt(t, DPC1PtsRow(15), "Rad18K", 10, 40);
  } else {
    RowAt(t, DPC1PtsRow(14), DPC1PtsBottom(13), 10, 20);
    // Hangs on the top of row 14, not its bottom: the line begins 15 down, 5 above the row's lower
    // edge, and so follows closely as the continuation of the sentence in that row.
    RowAt(t, "Rad9", DPC1PtsTop(14), 15, 10);
    RowAt(t, "Rad10", "Rad9K", 15, 35);
    RowAt(t, "Rad11", "Rad10K", 10, 10);
    RowAt(t, DPC1PtsRow(15), "Rad11K", 10, 40);
  }
  RowAt(t, DPC1PtsRow(16), DPC1PtsBottom(15), 30, 50);
  RowAt(t, "Rad12", DPC1PtsBottom(16), 5, 10);
  RowAt(t, DPC1PtsRow(17), DPC1PtsBottom(16), 35, 20);
  RowAt(t, "Rad13", DPC1PtsBottom(17), 5, 10);

  TitleAndIdentity(t, job ? "DOHODA O PROVEDENÍ PRÁCE" : "DOHODA O PRACOVNÍ ČINNOSTI", true);
  AtRow(t, "Rad3", "LevyOkraj", "PravyOkraj", Text("a", kCentre));
  AtRow(t, "Rad4", "S1", "PravyOkraj", Text("Zaměstnaval / jeho zástupce", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(7), "S1", "S9");
  // The three lines of the employer's box come from report parameters 0 to 2, not from the
  // employee's columns. AtRow gives back the placed element, which is how this line alone is made
  // bold.
  AtRow(t, "Rad14", "SL1", "S9", Parameter(0, kLeft, 0)).SetStyle(kBold);
  AtRow(t, "Rad15", "SL1", "S9", Parameter(1, kLeft, 0));
  AtRow(t, "Rad16", "SL1", "S9", Parameter(2, kLeft, 0));
  AtRow(t, "Rad5", "S1", "PravyOkraj", Text("Vymezení pracovního úkolu", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(8), "S1", "S9");
  AtRow(t, DPC1PtsRow(9), "S1", "S10", Text("Pracovní úkol začne dne", kLeft));
  // The start date and the extent beside it are printed from the data; the boxes of rows 10 and 11
  // have no value element and stay blank.
  AtRow(t, DPC1PtsRow(9), "SL6", "S21", Column("Y3abc", "_Nastup", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(9), "S10", "S21");
  AtRow(t, DPC1PtsRow(9), "S18", "S22", Text("Rozsah", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(9), "S22", "S23");
  AtRow(t, DPC1PtsRow(9), "SL7", "S23", Column("_Uvazek", "_Uvazek", kLeft));
  // The unit stands outside the box, which ends at S23, and is aligned right to finish at the
  // frame's edge.
  AtRow(t, DPC1PtsRow(9), "S23", "S9", Text("hodin / dnů", kRight));
  AtRow(t, DPC1PtsRow(10), "S1", "S10", Text("Ukončen bude dne", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(10), "S10", "S21");
  AtRow(t, DPC1PtsRow(10), "S19", "S22", Text("Odevzdán bude dne", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(10), "S22", "S9");
  // The label's field runs on beneath the box to S9. Only its left alignment and short text keep
  // it clear of the box, which begins at S10, 150 to the right of S1.
  AtRow(t, DPC1PtsRow(11), "S1", "S9", Text("Zhodnocení provede", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(11), "S10", "S9");
  AtRow(t, "Rad6", "S1", "PravyOkraj", Text("Pracovní úkol bude vykonán", kLeft));
  AtRow(t, "Rad6", "S24", "PravyOkraj", Text("- zaměstnancem osobně", kLeft));
  AtRow(t, "Rad7", "S24", "PravyOkraj", Text("- za pomoci těchto rodinných příslušníků", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(12), "S1", "S9");
  AtRow(t, "Rad8", "S1", "PravyOkraj",
        Text("Při sjednávání výše odměny je zaměstnavatel povinen dbát pravidel slušnosti a občanského soužití.",
             kLeft));
  AtRow(t, DPC1PtsRow(13), "S1", "S3", Text("Zaměstnanec obdrží odměnu", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(13), "S3", "S21");
  // Two labels on one row with the same right limit: this one starts at S21 (351), where the
  // amount box ends, the next at S20 (416). The leading spaces hold the text off the box.
  AtRow(t, DPC1PtsRow(13), "S21", "S22", Text("  Kč", kLeft));
  AtRow(t, DPC1PtsRow(13), "S20", "S22", Text("v termínu", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(13), "S22", "S9");
  if (job) {
    // The clauses pass 9 as the last argument to fit rows of fixed height (30, 30, 60 and 10, with
    // gaps of 1). A longer text needs a higher row here, and the rows below then move down towards
    // the end of the body frame.
    AtRow(t, "Rad9", "S1", "PravyOkraj",
          Text("Zaměstnavatel může odměnu po projednání se zaměstnancem přiměřeně snížit, jestliže provedená práce "
               "neodpovídá sjednaným podmínkám. Pracovní úkol musí být proveden ve sjednané době, jinak může "
               "zaměstnavatel od dohody odstoupit.",
               kMultiLeft, 0, 9));
    AtRow(t, "Rad10", "S1", "S9",
          Text("Zaměstnanec může od dohody ustoupit, nemůže-li úkol provést proto, že mu zaměstnavatel nevytvořil "
               "sjednané pracovní podmínky. Zaměstnavatel je povinen nahradit zaměstnanci škodu, která mu tím "
               "vznikla.",
               kMultiBlock, 0, 9));
    AtRow(t, "Rad11", "S1", "S9",
          Text("Na základě  této dohody  seznámil zaměstnavatel  zaměstnance s předpisy vztahujícími se k jeho "
               "práci a s předpisy k zajištění bezpečnosti a ochrany zdraví při práci. Zaměstnanec je povinen "
               "provést práci za sjednaných podmínek a v souladu s těmito předpisy.",
               kMultiBlock, 0, 9));
    AtRow(t, "Rad17", "S1", "S9",
          Text("O dalších povinnostech obou smluvních stran platí příslušná ustanovení Zákoníku práce v platném "
               "změní. ",
               kLeft, 0, 9));
    AtRow(t, "Rad18", "S1", "S9",
          Text("Další ujednání dohody (např. hmotná odpovědnost, náhrad výdajů atd.).", kLeft));
  } else {
    // One sentence in three pieces around a blank box for the notice period: this part before it,
    // the next aligned right after it, the end on Rad9. The two text fields overlap the box (396
    // to 511); their alignments keep the words apart from it.
    AtRow(t, DPC1PtsRow(14), "S1", "S22", Text("Obě strany mohou dohodu vypovědět písemně s výpovědní lhůtou", kLeft));
    AtRow(t, DPC1PtsRow(14), "S7", "S9", Text(", která začíná dnem následujícím", kRight));
    DPC1PtsFrame(t, DPC1PtsRow(14), "S26", "S27");
    AtRow(t, "Rad9", "S1", "S9", Text("po doručení výpovědi.", kLeft));
    AtRow(t, "Rad10", "S1", "S9",
          Text("O dalších  povinnostech obou smluvních stran platí ustanovení zák. č. 262/2006 Sb., Zákoník práce, "
               "ve znění pozdějších  předpisů.",
               kMultiLeft));
    AtRow(t, "Rad11", "S1", "S9",
          Text("Další ujednání dohody( např. hmotná odpovědnost, poskytování náhrad výdajů, splatnost odměny ).",
               kLeft));
  }
  // Blank space for the further arrangements announced by the line just above, which is Rad18 or
  // Rad11 depending on the form.
  DPC1PtsFrame(t, DPC1PtsRow(15), "S1", "S9");
  // The two signature boxes are both 275 wide, 21 to 296 and 426 to 701. The date box below them
  // spans 261 to 461, so its middle, 361, is also the middle between S1 and S9.
  DPC1PtsFrame(t, DPC1PtsRow(16), "S1", "S11");
  DPC1PtsFrame(t, DPC1PtsRow(16), "S12", "S9");
  AtRow(t, "Rad12", "S1", "S11", Text("Podpis zaměstnance", kCentre));
  AtRow(t, "Rad12", "S12", "S9", Text("Podpis zaměstnavatele", kCentre));
  DPC1PtsFrame(t, DPC1PtsRow(17), "S13", "S14");
  AtRow(t, "Rad13", "S13", "S14", Text("Datum", kCentre));
  AtRow(t, DPC1PtsRow(17), "S13", "S14", Column("_Datum", "_Datum", kCentre));
}

// Works like FillAgreement, anchors first and elements after, but with its own meaning for the row
// names: Rad2 to Rad7 and rows 7 to 16 hold other contents here. Its last row ends at 996, 50
// above the bottom of the body frame.
void FillAmendment(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  t.SetNewBodyOnNewPage();
  // These columns are moved to suit this form's labels. S22 and S23 even change sides: they stand
  // right of S21 (351) in the agreements but serve here as left edges at 101 and 161 of boxes that
  // end at S21. Without the overrides those boxes would have their left edge beyond the right one.
  DPC1PtsColumns(t, {{"S10", 181}, {"S19", 374}, {"S20", 226}, {"S22", 101}, {"S23", 161}, {"S25", 361}, {"S26", 394}});
  t.AddAnchor(1, DPC1PtsTop(1), nullptr, 2);
  RowAt(t, "Rad1", DPC1PtsTop(1), 10, 25);
  Below(t, DPC1PtsBottom(1), DPC1PtsTop(1), 60);
  RowAt(t, DPC1PtsRow(2), DPC1PtsBottom(1), 15, 970);
  RowAt(t, DPC1PtsRow(3), DPC1PtsTop(2), 10, 20);
  for (int n = 4; n <= 6; ++n) RowAt(t, DPC1PtsRow(n), DPC1PtsBottom(n - 1), 10, 20);
  RowAt(t, DPC1PtsRow(7), DPC1PtsBottom(6), 40, 20);
  RowAt(t, "Rad2", DPC1PtsBottom(7), 40, 10);
  RowAt(t, DPC1PtsRow(8), DPC1PtsBottom(7), 100, 20);
  for (int n = 9; n <= 13; ++n) RowAt(t, DPC1PtsRow(n), DPC1PtsBottom(n - 1), 10, 20);
  RowAt(t, "Rad3", DPC1PtsBottom(13), 25, 10);
  // The large blank box for other amendments; its 200 is the first place to take height from if a
  // row is added above.
  RowAt(t, DPC1PtsRow(14), "Rad3K", 10, 200);
  RowAt(t, "Rad4", DPC1PtsBottom(14), 10, 10);
  RowAt(t, "Rad5", "Rad4K", 10, 10);
  RowAt(t, DPC1PtsRow(15), "Rad5K", 100, 20);
  RowAt(t, "Rad6", DPC1PtsBottom(15), 5, 10);
  RowAt(t, DPC1PtsRow(16), DPC1PtsBottom(15), 30, 20);
  RowAt(t, "Rad7", DPC1PtsBottom(16), 5, 10);

  TitleAndIdentity(t, "DODATEK K PRACOVNÍ SMLOUVĚ", false);
  AtRow(t, DPC1PtsRow(7), "S1", "S9", Text("Obsah pracovní smlouvy uzavřené dne ", kLeft));
  // The box starts at S4 (251), which has no value anchor of its own, so S15 (271) serves as the
  // start and the date is indented by 20 instead of 10.
  AtRow(t, DPC1PtsRow(7), "S15", "S9", Column("Y3abc", "_Nastup", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(7), "S4", "S9");
  AtRow(t, "Rad2", "S1", "S9", Text("se mění takto", kCentre));
  AtRow(t, DPC1PtsRow(8), "S1", "S10", Text("Zaměstnanec bude ode dne", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(8), "S10", "S21");
  AtRow(t, DPC1PtsRow(8), "S19", "S9", Text("zařazen jako", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(8), "S7", "S9");
  // A full-width box without a label, directly below the box for the new position.
  DPC1PtsFrame(t, DPC1PtsRow(9), "S1", "S9");
  AtRow(t, DPC1PtsRow(10), "S1", "S9", Text("Místem výkonu práce bude", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(10), "S10", "S9");
  AtRow(t, DPC1PtsRow(11), "S1", "S9", Text("Pracovní poměr se uzavírá na dobu", kLeft));
  // In rows 10 to 13 the first label's field covers the whole width and the box starts where its
  // words end, here at S20 (226). A longer label needs its column moved in the override list at
  // the top.
  DPC1PtsFrame(t, DPC1PtsRow(11), "S20", "S9");
  AtRow(t, DPC1PtsRow(12), "S1", "S9", Text("Platová třída", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(12), "S22", "S21");
  AtRow(t, DPC1PtsRow(12), "S25", "S9", Text("platový stupeň", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(12), "S7", "S9");
  AtRow(t, DPC1PtsRow(13), "S1", "S9", Text("Základní měsíční mzda", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(13), "S23", "S21");
  AtRow(t, DPC1PtsRow(13), "S26", "S9", Text("příplatek", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(13), "S7", "S9");
  AtRow(t, "Rad3", "S1", "S9", Text("Jiné dodatky", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(14), "S1", "S9");
  AtRow(t, "Rad4", "S1", "S9", Text("Ostatní ustanovení pracovní smlouvy zůstávají beze změn.", kLeft));
  AtRow(t, "Rad5", "S1", "S9", Text("Tento dodatek je nedílnou součástí pracovní smlouvy.", kLeft));
  DPC1PtsFrame(t, DPC1PtsRow(15), "S1", "S11");
  DPC1PtsFrame(t, DPC1PtsRow(15), "S12", "S9");
  AtRow(t, "Rad6", "S1", "S11", Text("Podpis zaměstnance", kCentre));
  AtRow(t, "Rad6", "S12", "S9", Text("Podpis zaměstnavatele", kCentre));
  // Unlike the agreements, the amendment puts no date value into this box; it is left for the pen.
  DPC1PtsFrame(t, DPC1PtsRow(16), "S13", "S14");
  AtRow(t, "Rad7", "S13", "S14", Text("Datum", kCentre));
}

}  // namespace

// The two agreements differ only in the name handed over and the flag for FillAgreement. The
// result of the write is dropped, so this function itself reports nothing to its caller.
void BuildWorkActivityAgreementFormLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "DPC1", [](TptsSestava& t) { FillAgreement(t, false); });
}

void BuildJobAgreementFormLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "DPP1", [](TptsSestava& t) { FillAgreement(t, true); });
}

// Uses a filler of its own, though title and identity come from the block shared with the
// agreements.
void BuildContractAmendmentLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "DodPS", [](TptsSestava& t) { FillAmendment(t); });
}

}  // namespace pel::reports::personneldocs
