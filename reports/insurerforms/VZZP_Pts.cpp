// The page of the employer's confirmation of health-insurance bases and
// premiums: the employer and the employee, sections A and B in their
// frames, the legal sentence and the lines for who filled it in.

#include <memory>
#include <ostream>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/insurerforms/U_S_VZZP.h"

namespace pel::reports::insurerforms {

namespace {

namespace pt = printtemplates;

// The line to write on, shared by the three rows at the foot of the page.
constexpr const char* kDots = "............................................";

// The four zeros leave the position open; the anchors given to PlaceElement set it.
std::unique_ptr<pt::TptsText_Promenna> BoldColumn(const char* name, const char* caption, pt::TAlignSet align,
                                                  int size) {
  return pt::TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, name, caption, align, pts::kBold);
}

// The two lines of a section's row pair: the label between the rows' ends
// at the left, the texts from Sl3 to Sl7, the amount right at Kc.
void SectionRows(pt::TptsSestava& t, int first_row, const char* label, const char* line1, const char* line2,
                 const char* column, const char* caption) {
  // With first_row 11 the names are R11 and R12: the first text lies between R11Z and R11K (415 to
  // 430), the second between R12Z and R12K (440 to 455), while label and amount span R11K to R12K
  // (430 to 455).
  const std::string top = "R" + std::to_string(first_row), bottom = "R" + std::to_string(first_row + 1);
  t.PlaceElement(2, "LevyOkraj", top + "K", "Sl2", bottom + "K", pts::Text(label, pts::kCentre, pts::kBold, 12));
  t.PlaceElement(2, "Sl3", top + "Z", "Sl7", top + "K", pts::Text(line1, pts::kLeft, pts::kBold, 11));
  t.PlaceElement(2, "Sl3", bottom + "Z", "Sl7", bottom + "K", pts::Text(line2, pts::kLeft, pts::kBold, 11));
  // Ends at Kc and not at the right margin, so a right-aligned amount keeps its distance from the
  // frame.
  t.PlaceElement(2, "Sl7", top + "K", "Kc", bottom + "K", BoldColumn(column, caption, pts::kRight, 12));
}

// A framed section: the frame across the page and the double upright
// between the labels and the amounts.
void SectionFrame(pt::TptsSestava& t, const char* top, const char* bottom) {
  // Draws the full rectangle from margin to margin; the inner lines come separately.
  t.PlaceElement(2, "LevyOkraj", top, "PravyOkraj", bottom, pt::TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
  // One box from Sl2 to Sl7 of which just the left and right sides are drawn, giving uprights at
  // 85 and 590: label, text and amount columns.
  t.PlaceElement(2, "Sl2", top, "Sl7", bottom,
                 pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameLeft | pt::kFrameRight, 2));
}

}  // namespace

// Sets up named anchors first and then places elements between them by name, so moving an anchor
// moves everything tied to it. The anchor names are plain strings put together in several places;
// a misspelt one is not caught by the compiler.
void BuildHealthInsuranceConfirmationLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Potvrzení pro zaměstnance odvodů zp", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 12, 0, 0);
    // The horizontal anchors, given as distances across the page. The vertical ones below are
    // added with 2 in place of 7 as the last argument.
    for (const auto& [name, x] : {std::pair{"LevyOkraj", 20}, {"Sl1", 45}, {"Sl2", 85}, {"Sl3", 90}, {"Sl4", 225},
                                  {"Sl5", 355}, {"Sl6", 455}, {"Sl7", 590}, {"Sl8", 690}, {"PravyOkraj", 710}})
      t.AddAnchor(x, name, nullptr, 7);
    // Tied to the right margin: 710 - 30 = 680, and it follows if the margin is moved.
    t.AddAnchorRelative("Kc", 7, -30, "PravyOkraj", nullptr);
    const struct {
      int row, top, bottom;  // top < 0: the row has only its end anchor
    } rows[] = {{1, 25, 45},    {2, 60, 75},    {3, 95, 110},   {4, 130, 145},  {5, 165, 180},  {6, 200, 215},
                {7, 240, 255},  {8, 280, 295},  {9, 325, 340},  {10, 365, 380}, {11, 415, 430}, {12, 440, 455},
                {13, 490, 505}, {14, 515, 530}, {15, -1, 600},  {16, -1, 620},  {17, 665, 680}, {18, 715, 730},
                {19, 740, 755}, {20, 790, 805}, {21, 815, 830}, {22, -1, 885},  {23, -1, 905},  {24, 955, 965},
                {25, 990, 1000}, {26, 1025, 1035}};
    // Row 8 becomes R8Z at 280 and R8K at 295. Rows 15, 16, 22 and 23 get no Z anchor, so only
    // elements that use the K anchor alone can stand there.
    for (const auto& r : rows) {
      const std::string n = "R" + std::to_string(r.row);
      if (r.top >= 0) t.AddAnchor(r.top, n + "Z", nullptr, 2);
      t.AddAnchor(r.bottom, n + "K", nullptr, 2);
    }
    // Frame edges: Ram1 to Ram3 enclose section A and Ram4 to Ram6 section B, with Ram2 and Ram5
    // as the dividing heights inside them.
    for (const auto& [name, y] : {std::pair{"Ram1", 405}, {"Ram2", 475}, {"Ram3", 550}, {"Ram4", 705}, {"Ram5", 775},
                                  {"Ram6", 850}})
      t.AddAnchor(y, name, nullptr, 2);

    // Uses both anchors of the row, so it works for rows that have a top of their own.
    const auto text = [&t](const char* left, int row, const char* right, const std::string& s, pt::TAlignSet a,
                           int style, int size) {
      const std::string n = "R" + std::to_string(row);
      t.PlaceElement(2, left, n + "Z", right, n + "K", pts::Text(s, a, style, size));
    };
    // The element is made bold before it is handed over; after the move e is empty and must not be
    // used.
    const auto parameter = [&t](const char* left, int row, const char* right, int number, pt::TAlignSet a, int size) {
      const std::string n = "R" + std::to_string(row);
      auto e = pts::Parameter(number, a, size);
      e->SetStyle(pts::kBold);
      t.PlaceElement(2, left, n + "Z", right, n + "K", std::move(e));
    };
    // Always runs to the right margin; the caller chooses just the left edge.
    const auto column = [&t](const char* left, int row, const char* name, const char* caption, int size) {
      const std::string n = "R" + std::to_string(row);
      t.PlaceElement(2, left, n + "Z", "PravyOkraj", n + "K", BoldColumn(name, caption, pts::kLeft, size));
    };
    // A sentence on one anchor: the engine gives it the height of its font.
    const auto sentence = [&t](int row, const std::string& s, int size) {
      // Top and bottom name the same K anchor, which is why this helper suits the rows without a Z
      // anchor.
      const std::string n = "R" + std::to_string(row) + "K";
      t.PlaceElement(2, "LevyOkraj", n, "PravyOkraj", n, pts::Text(s, pts::kLeft, 0, size));
    };

    text("LevyOkraj", 1, "PravyOkraj", "Potvrzení zaměstnavatele", pts::kCentre, pts::kBold, 18);
    // Parameter numbers don't follow the rows: row 4 shows number 3, the address, and row 5 number
    // 2. They must match the SetParameter calls of PrintHealthInsuranceConfirmation.
    parameter("LevyOkraj", 2, "PravyOkraj", 0, pts::kCentre, 14);
    text("LevyOkraj", 3, "Sl2", "Název:", pts::kLeft, 0, 0);
    parameter("Sl2", 3, "PravyOkraj", 1, pts::kLeft, 12);
    text("LevyOkraj", 4, "Sl2", "Sídlo:", pts::kLeft, 0, 0);
    parameter("Sl2", 4, "PravyOkraj", 3, pts::kLeft, 12);
    text("LevyOkraj", 5, "Sl2", "IČ:", pts::kLeft, 0, 0);
    parameter("Sl2", 5, "PravyOkraj", 2, pts::kLeft, 12);
    text("LevyOkraj", 6, "Sl2", "Telefon:", pts::kLeft, 0, 0);
    parameter("Sl2", 6, "PravyOkraj", 4, pts::kLeft, 12);
    text("LevyOkraj", 7, "PravyOkraj", "Potvrzení se vydává pro:", pts::kLeft, pts::kBold, 14);
    text("LevyOkraj", 8, "Sl4", "Jméno a příjmení:", pts::kLeft, 0, 0);
    // This key and STR_RodneCis are not among the view's computed items, so the base filter
    // answers them.
    column("Sl4", 8, "JmenoTituly", "_JMENO", 12);
    text("LevyOkraj", 9, "Sl4", "Rodné číslo (číslo pojštěnce):", pts::kLeft, 0, 0);
    column("Sl4", 9, "STR_RodneCis", "RodneCis", 12);

    text("LevyOkraj", 10, "Sl5", "A) Kód a název zdravotní pojišťovny:", pts::kLeft, pts::kBold, 14);
    // Answered by InsurerText as code and short name.
    column("Sl5", 10, "_Poj1", "Poj1", 14);
    // From 405 to 550, around the two row pairs 11-12 and 13-14, which lie between 415 and 530.
    SectionFrame(t, "Ram1", "Ram3");
    SectionRows(t, 11, "A1", "Úhrn vyměřovacích základů, z nichž bylo za zaměstnance odvedeno této",
                "zdravotní pojišťovně pojistné", "_VZ1", "VZ1");
    SectionRows(t, 13, "A2", "Úhrn pojistného odvedeného zaměstnavatelem za zaměstnace této", "zdravotní pojišťovně",
                "_Pojist1", "Pojist1");
    // One box reaches from section A's divider to section B's. This call draws just its top side,
    // at 475, which separates A1 from A2; the next draws just the bottom side, at 775, which
    // separates B1 from B2.
    t.PlaceElement(2, "LevyOkraj", "Ram2", "PravyOkraj", "Ram5",
                   pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop, 2));
    t.PlaceElement(2, "LevyOkraj", "Ram2", "PravyOkraj", "Ram5",
                   pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameBottom, 2));
    // One sentence cut by hand into two lines, rows 15 and 16; a change of wording or size has to
    // be split again to fit the width.
    sentence(15,
             "Následující údaje vyplní zaměstnavatel v případě, že zaměstnanec změnil v kalendářním roce, za který se "
             "toto potvrzení vydává,",
             9);
    sentence(16,
             "zdravotní pojišťovnu - pod písmenem B se uvede zdravotní pojišťovna, ke které se zaměstnanec v průběhu "
             "roku přihlásil.",
             9);

    text("LevyOkraj", 17, "Sl5", "B) Kód a název zdravotní pojišťovny:", pts::kLeft, pts::kBold, 14);
    // Blank for an employee who stayed with one insurer, while the amounts of the section below
    // then print as 0.
    column("Sl5", 17, "_Poj2", "Poj2", 14);
    // The same frame as for section A, from 705 to 850, around rows 18 to 21. Its dividing line at
    // 775 has been drawn above.
    SectionFrame(t, "Ram4", "Ram6");
    // Takes the same wording as A1 and A2 but the _VZ2 and _Pojist2 columns, the sums of the
    // second insurer.
    SectionRows(t, 18, "B1", "Úhrn vyměřovacích základů, z nichž bylo za zaměstnance odvedeno této",
                "zdravotní pojišťovně pojistné", "_VZ2", "VZ2");
    SectionRows(t, 20, "B2", "Úhrn pojistného odvedeného zaměstnavatelem za zaměstnace této", "zdravotní pojišťovně",
                "_Pojist2", "Pojist2");

    // The sentence goes on in row 23 with parameter 5, which carries the year and so can't be
    // fixed text here.
    sentence(22,
             "V souladu s ustanovením § 3 odst. 18 zákona č. 592/1992 Sb., ve znění pozdějších předpisů, potvrzujeme, "
             "že vyměřovací ",
             10);
    // Placed directly and not through the parameter helper: row 23 has just its K anchor, and the
    // helper would also make the text bold, unlike the line it continues.
    t.PlaceElement(2, "LevyOkraj", "R23K", "PravyOkraj", "R23K", pts::Parameter(5, pts::kLeft, 10));
    // In these three rows the label's box runs on to Sl7, and the dots are laid over it from Sl3.
    text("LevyOkraj", 24, "Sl7", "Zpracoval: ", pts::kLeft, 0, 11);
    text("Sl3", 24, "Sl5", kDots, pts::kLeft, 0, 11);
    text("LevyOkraj", 25, "Sl7", "Telefon: ", pts::kLeft, 0, 11);
    text("Sl3", 25, "Sl5", kDots, pts::kLeft, 0, 11);
    text("LevyOkraj", 26, "Sl7", "Datum: ", pts::kLeft, 0, 11);
    text("Sl3", 26, "Sl5", kDots, pts::kLeft, 0, 11);
    text("Sl5", 26, "PravyOkraj",
         "Razítko a podpis: ...............................................................", pts::kLeft, 0, 11);
    // The stamp picture is added if start parameters exist and name a path. Its box, 481 to 705
    // across and 942 to 1046 down, covers the right part of rows 24 to 26, where the line for
    // stamp and signature stands.
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
      if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
        t.PlaceElementAt(2, 481, 942, 224, 104, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
    }
  });
}

}  // namespace pel::reports::insurerforms
