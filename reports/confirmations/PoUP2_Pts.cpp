// The page of report 160: the employer, the employee, the two sentences
// with their blanks, who prepared it, the stamp and the warning.

#include <ostream>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/confirmations/U_S_PoUP2.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

void BuildSeverancePaymentConfirmationLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)WriteTemplateGuarded(out, "Potvrzení ÚP odstupné", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 238);
    // Steps from the left put LevyOkraj at 10, Sl1 at 110 and Sl2 at 535. The two anchors below
    // are absolute, so widening a column here narrows the last one and leaves PravyOkraj at 700.
    pts::ChainAnchors(t, 7, {{"LevyOkraj", 10}, {"Sl1", 100}, {"Sl2", 425}});
    t.AddAnchor(700, "PravyOkraj", nullptr, 7);
    // Podpis is used in row 13 alone: the date ends at 380 and the signature caption takes the 320
    // up to PravyOkraj.
    t.AddAnchor(380, "Podpis", nullptr, 7);
    pts::ChainAnchors(t, 2, {{"Nadpis1Z", 5}, {"Nadpis1K", 20}, {"Nadpis2Z", 10}, {"Nadpis2K", 25}, {"Nadpis3Z", 0},
                             {"Nadpis3K", 20}, {"Nadpis4Z", 0}, {"Nadpis4K", 20}});
    // The data rows below the heading, 20 high and 10 apart.
    const auto row = [](int n, char end) { return pts::NumberedAnchor("CtsData", n, end); };
    // Starting from the last heading band ties the rows to the heading: it ends at 100, so row 1
    // runs from 110 to 130 and row 2 from 140 to 160. A taller heading pushes the rows down.
    std::string previous = "Nadpis4K";
    for (int n = 1; n <= 20; ++n) {
      t.AddAnchorRelative(row(n, 'Z'), 2, 10, previous, nullptr);
      // The bottom hangs from the top of its own row and the next top from this bottom, so
      // previous is updated last.
      t.AddAnchorRelative(row(n, 'K'), 2, 20, row(n, 'Z'), nullptr);
      previous = row(n, 'K');
    }
    t.SetNewBodyOnNewPage();

    // Takes the element by value and moves it on, so ownership passes into the PlaceElement call.
    const auto place = [&t](const char* l, const std::string& top, const char* r, const std::string& bottom,
                            auto element) { t.PlaceElement(2, l, top, r, bottom, std::move(element)); };
    const auto text = [&](int n, const char* l, const char* r, const std::string& s, pt::TAlignSet a, int style = 0,
                          int size = 0) { place(l, row(n, 'Z'), r, row(n, 'K'), pts::Text(s, a, style, size)); };
    // Bold is set after creation because Parameter is called with number, alignment and size but
    // no style.
    const auto param = [&](int n, const char* l, const char* r, int p, pt::TAlignSet a, bool bold = false) {
      auto e = pts::Parameter(p, a, 0);
      if (bold) e->SetStyle(pts::kBold);
      place(l, row(n, 'Z'), r, row(n, 'K'), std::move(e));
    };
    // The code becomes the column name, 2999 giving AA2999, and the name also serves as the
    // format.
    const auto column = [&](int n, const char* l, const char* r, int code, pt::TAlignSet a, int style = 0) {
      const std::string name = "AA" + std::to_string(code);
      place(l, row(n, 'Z'), r, row(n, 'K'), pts::Column(name, name, a, style));
    };
    place("LevyOkraj", "Nadpis1Z", "PravyOkraj", "Nadpis1K", pts::Text("Určeno pro úřad práce", pts::kLeft, pts::kBold, 12));
    place("LevyOkraj", "Nadpis2Z", "PravyOkraj", "Nadpis2K", pts::Text("Potvrzení", pts::kCentre, pts::kBold, 14));
    // One heading sentence over two bands; Nadpis4 follows Nadpis3 without a gap, so they read as
    // consecutive lines.
    place("LevyOkraj", "Nadpis3Z", "PravyOkraj", "Nadpis3K",
          pts::Text("zaměstnavatele o vyplacení odstupného pro účely poskytování podpory", pts::kCentre, pts::kBold, 12));
    place("LevyOkraj", "Nadpis4Z", "PravyOkraj", "Nadpis4K",
          pts::Text("v nezaměstnanosti", pts::kCentre, pts::kBold, 12));
    text(1, "LevyOkraj", "Sl1", "Zaměstnavatel: ", pts::kLeft);
    param(1, "Sl1", "Sl2", 0, pts::kLeft, true);
    param(1, "Sl2", "PravyOkraj", 5, pts::kRight);
    text(2, "LevyOkraj", "Sl1", "Adresa: ", pts::kLeft);
    param(2, "Sl1", "PravyOkraj", 2, pts::kLeft);
    text(4, "LevyOkraj", "PravyOkraj", "potvrzuje, že: ", pts::kLeft, pts::kBold);
    text(5, "LevyOkraj", "Sl1", "panu (paní): ", pts::kLeft);
    column(5, "Sl1", "Sl2", 2999, pts::kLeft, pts::kBold);
    column(5, "Sl2", "PravyOkraj", 65001, pts::kRight);
    text(6, "LevyOkraj", "Sl1", "bytem: ", pts::kLeft);
    column(6, "Sl1", "PravyOkraj", 65002, pts::kLeft);
    // The sentence is broken by hand over rows 8 and 9, since a row is 20 high. The dots are
    // blanks in the text and not data; a change of wording means dividing the sentence again.
    text(8, "LevyOkraj", "PravyOkraj",
         "bylo vyplaceno po skončení pracovního poměru odstupné ve výši ........... násobku průměrného výdělku v "
         "nejbližším",
         pts::kLeft, pts::kBold);
    text(9, "LevyOkraj", "PravyOkraj",
         "výplatním termínu určeném u zaměstnavatele pro výplatu mezd nebo platu, tj. dne "
         "........................................",
         pts::kLeft, pts::kBold);
    text(11, "LevyOkraj", "Sl1", "Zpracoval(a): ", pts::kLeft);
    param(11, "Sl1", "Sl2", 3, pts::kLeft);
    text(12, "LevyOkraj", "Sl1", "Telefon: ", pts::kLeft);
    param(12, "Sl1", "Sl2", 4, pts::kLeft);
    text(13, "LevyOkraj", "Sl1", "Dne: ", pts::kLeft);
    param(13, "Sl1", "Podpis", 1, pts::kLeft);
    text(13, "Podpis", "PravyOkraj", "Jméno, příjmení, funkce a podpis oprávněné osoby", pts::kRight);
    // The stamp has fixed coordinates and does not move with the rows around it; it is left out
    // when the path is empty.
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
      if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
        t.PlaceElementAt(2, 441, 430, 224, 104, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
    }
    text(15, "Sl2", "PravyOkraj", "(razítko)", pts::kRight);
    // The warning is likewise one text cut over rows 17 to 19; the cuts fall inside phrases, so
    // the three strings must be edited together.
    text(17, "LevyOkraj", "PravyOkraj",
         "Upozornění:  Uvedení  údajů,  které by  neodpovídaly  skutečnosti a jejichž  následkem by  úřad  práce  "
         "poskytl  podporu v ",
         pts::kLeft);
    text(18, "LevyOkraj", "PravyOkraj",
         "nezaměstnanosti neprávem nebo ve výšší částce, než náležela, lze posoudit jako škodu způsobenou "
         "zaměstnavatelem České",
         pts::kLeft);
    text(19, "LevyOkraj", "PravyOkraj", "republice.", pts::kLeft);
  });
}

}  // namespace pel::reports
