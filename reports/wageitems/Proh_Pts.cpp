// The page layout of "Prohlížení mzdových položek": the whole sheet of an
// employee is one body record, its 50 item lines bound by position to the
// columns the job declares.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wageitems/U_S_Proh.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

namespace {

constexpr int kLineFont = 9;

// Makes the numbered names used for anchors and columns: N("R", 7, "Z") gives "R7Z", and without a
// suffix N("_Nadpis", 7) gives "_Nadpis7".
std::string N(const std::string& prefix, int i, const std::string& suffix = {}) {
  return prefix + std::to_string(i) + suffix;
}

// Makes a text element bound to a job column. Its own coordinates stay zero because the box comes
// from the anchors passed to PlaceElement. The column string must match a name the job knows, as
// declared in DeclareWageItemSheetColumns.
std::unique_ptr<TptsText_Promenna> ProhPtsCol(const std::string& column, const std::string& caption, TAlignSet align,
                                       int style = 0, int size = 0) {
  return TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, column, caption, align, style);
}

}  // namespace

// Writes the template in one pass: anchors for the rows and columns first, then the elements that
// refer to them by name. A renamed anchor must be changed in both places, since the names are
// plain strings that the compiler does not check.
void BuildWageItemSheetLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Prohlížení mzdových položek", [](TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);

    // ---- rows of the sheet ----
    ChainAnchors(t, 2,
          {{"Nadpis1Z", 2},
           {"Nadpis1K", 10},
           {"HlavickaUseckaZ", 10},
           {"HlavickaRad1Z", 10},
           {"HlavickaRad1K", 20},
           {"HlavickaRad5Z", 10},
           {"HlavickaRad5K", 20},
           {"HlavickaRad2Z", 10},
           {"HlavickaRad2K", 20},
           {"HlavickaRad3Z", 3},
           {"HlavickaRad3K", 20},
           {"HlavickaRad4Z", 3},
           {"HlavickaRad4K", 20},
           {"HlavickaUseckaK", 3}});
    for (int n = 1; n <= kWageItemSheetLines; ++n) {
      t.AddAnchorRelative(N("R", n, "Z"), 2, 16 * n - 5, "HlavickaUseckaK", nullptr);
      t.AddAnchorRelative(N("R", n, "K"), 2, 15, N("R", n, "Z"), nullptr);
    }
    ChainAnchors(t, 3,
          {{"Konec1Z", 5},
           {"Konec1K", 20},
           {"Konec2Z", 10},
           {"Konec2K", 20},
           {"Konec3Z", 10},
           {"Konec3K", 20},
           {"Konec4Z", 10},
           {"Konec4K", 20}});

    // ---- columns ----
    ChainAnchors(t, 7,
          {{"Svisle1Z", 10}, {"Svisle1K", 80}, {"Svisle2Z", 2}, {"Svisle2K", 50}, {"Svisle3Z", 2},
           {"Svisle3K", 40}, {"Svisle4Z", 40}, {"Svisle4K", 95}, {"Svisle5Z", 2}, {"Svisle5K", 68},
           {"Svisle6Z", 2},  {"Svisle6K", 90}, {"Svisle7Z", 42}, {"Svisle7K", 30}, {"Svisle8Z", 2},
           {"Svisle8K", 58}, {"Svisle9Z", 2},  {"Svisle9K", 80}});
    t.AddAnchorRelative("JmenoZ", 7, 50, "Svisle4Z", nullptr);
    t.AddAnchorRelative("Str1Z", 7, 35, "Svisle9Z", nullptr);
    t.AddAnchorRelative("Str1K", 7, 50, "Svisle9Z", nullptr);
    t.AddAnchorRelative("Str2Z", 7, 55, "Svisle9Z", nullptr);
    t.AddAnchorRelative("Str2K", 7, 80, "Svisle9Z", nullptr);
    // The heading column covers 0 to 100 from the left edge of the sheet.
    t.AddAnchorRelative("SNZ", 7, 0, "Svisle1Z", nullptr);
    t.AddAnchorRelative("SNK", 7, 100, "SNZ", nullptr);
    for (int j = 1; j <= 3; ++j) {
      // The three pairs start at -45, 175 and 395 from the end of the heading column. A text is
      // 123 wide, then a gap of 1 and a value of 65, so a pair takes 189 of the 220 step. The
      // first text starts inside the heading column; the two do not collide because SheetWriter
      // leaves the pairs empty on a heading line and the heading empty on an item line.
      t.AddAnchorRelative(N("ST", j, "Z"), 7, 220 * (j - 1) - 45, "SNK", nullptr);
      t.AddAnchorRelative(N("ST", j, "K"), 7, 123, N("ST", j, "Z"), nullptr);
      t.AddAnchorRelative(N("SC", j, "Z"), 7, 1, N("ST", j, "K"), nullptr);
      t.AddAnchorRelative(N("SC", j, "K"), 7, 65, N("SC", j, "Z"), nullptr);
    }

    // ---- the header of the sheet ----
    auto place = [&](const char* left, const char* top, const char* right, const char* bottom, auto element) {
      // The element is taken by value and moved on, so the sheet becomes its owner. The generic
      // parameter lets pointers to different element classes through.
      t.PlaceElement(2, left, top, right, bottom, std::move(element));
    };
    place("Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K", std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
    // The box of the slash spans both numbers, from 35 to 80, while the page number ends at 50 and
    // the page total starts at 55.
    place("Str1Z", "Nadpis1Z", "Str2K", "Nadpis1K", Text("/", kCentre));
    place("Str2Z", "Nadpis1Z", "Str2K", "Nadpis1K", std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
    place("Svisle1Z", "HlavickaUseckaZ", "Svisle9K", "HlavickaUseckaK",
          TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
    // Parameters 0 and 1 are filled by PrepareWageItemSheetJob: the company text on the left, the
    // month with its text on the right. Their boxes overlap, and the opposite alignments keep the
    // texts apart.
    place("Svisle1Z", "HlavickaRad1Z", "Svisle9K", "HlavickaRad1K", Parameter(0, kLeft, 0));
    place("Svisle8Z", "HlavickaRad1Z", "Svisle9K", "HlavickaRad1K", Parameter(1, kRight, 0));
    // Despite its number, this row lies between rows 1 and 2, as the anchor list places it there.
    place("Svisle1Z", "HlavickaRad5Z", "Svisle9K", "HlavickaRad5K",
          Text("Prohlížení mzdových položek", kCentre, kBold, 12));

    place("Svisle1Z", "HlavickaRad2Z", "Svisle1K", "HlavickaRad2K", Text("Středisko:", kLeft));
    place("Svisle2Z", "HlavickaRad2Z", "Svisle2K", "HlavickaRad2K", ProhPtsCol("Y1b", "UTVAR", kLeft));
    place("Svisle3Z", "HlavickaRad2Z", "Svisle4Z", "HlavickaRad2K", Text("Osobní číslo:  ", kLeft));
    place("Svisle4Z", "HlavickaRad2Z", "Svisle4K", "HlavickaRad2K", ProhPtsCol("Y1a", "OSCIS", kLeft));
    // The name starts at JmenoZ, 50 from the left edge of the personal number, and runs up to the
    // insurer label. This reuses the unused right part of the number's column.
    place("JmenoZ", "HlavickaRad2Z", "Svisle7Z", "HlavickaRad2K", ProhPtsCol("JmenoTituly", "_JMENO", kCentre, kBold));
    place("Svisle7Z", "HlavickaRad2Z", "Svisle9K", "HlavickaRad2K", Text("Zdr.pojišťovna: ", kLeft));
    place("Svisle9Z", "HlavickaRad2Z", "Svisle9K", "HlavickaRad2K", ProhPtsCol("_ZkratkaZdr", "ZkratkaZdr", kRight));

    place("Svisle1Z", "HlavickaRad3Z", "Svisle2K", "HlavickaRad3K", Text("KZAM : ", kLeft));
    place("Svisle3Z", "HlavickaRad3Z", "Svisle3K", "HlavickaRad3K", ProhPtsCol("Y6a", "KZAM", kRight));
    place("Svisle4Z", "HlavickaRad3Z", "Svisle5K", "HlavickaRad3K", Text("Druh činnosti:  ", kLeft));
    // The activity text and the one below share a row with overlapping boxes; left and right
    // alignment separate them.
    place("Svisle5Z", "HlavickaRad3Z", "Svisle9Z", "HlavickaRad3K", ProhPtsCol("_DruhCinnosti", "DruhCinnosti", kLeft));
    place("Svisle5Z", "HlavickaRad3Z", "Svisle9K", "HlavickaRad3K", ProhPtsCol("_Soubeh", "SpecCinnosti", kRight));

    place("Svisle1Z", "HlavickaRad4Z", "Svisle2K", "HlavickaRad4K", Text("Evidenční počet:  ", kLeft));
    place("Svisle3Z", "HlavickaRad4Z", "Svisle3K", "HlavickaRad4K", ProhPtsCol("_EvidPocet", "EvidPocet", kRight));
    place("Svisle4Z", "HlavickaRad4Z", "Svisle5K", "HlavickaRad4K", Text("Přepočtený počet:  ", kLeft));
    place("Svisle5Z", "HlavickaRad4Z", "Svisle5K", "HlavickaRad4K", ProhPtsCol("_PrepPocet", "PrepPocet", kRight));
    place("Svisle7Z", "HlavickaRad4Z", "Svisle9K", "HlavickaRad4K", Text("Den.prac.úvazek:  ", kLeft));
    place("Svisle9Z", "HlavickaRad4Z", "Svisle9K", "HlavickaRad4K", ProhPtsCol("_SkutUvazek", "SkutUvazek", kRight));

    // ---- the item lines ----
    for (int n = 1; n <= kWageItemSheetLines; ++n) {
      const std::string top = N("R", n, "Z"), bottom = N("R", n, "K");
      t.PlaceElement(2, "SNZ", top, "SNK", bottom, ProhPtsCol(N("_Nadpis", n), N("_Nadpis", n), kLeft, 0, kLineFont));
      for (int j = 1; j <= 3; ++j) {
        const std::string nj = std::to_string(n) + std::to_string(j);
        t.PlaceElement(2, N("ST", j, "Z"), top, N("ST", j, "K"), bottom,
                       ProhPtsCol("_Text" + nj, "_Text" + nj, kLeft, 0, kLineFont));
        t.PlaceElement(2, N("SC", j, "Z"), top, N("SC", j, "K"), bottom,
                       ProhPtsCol("_Hodnota" + nj, "_Hodnota" + nj, kRight, 0, kLineFont));
      }
    }

    t.SetSectionOption(2, nullptr, 10);
    // The sheet is grouped by _MistoVyplaty, which no element above prints; the job still has to
    // declare and fill that column for the grouping.
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*ProhPtsCol("_MistoVyplaty", "MistoVyplaty", kLeft)));
    group.SetOptions(1);
  });
}

}  // namespace pel::reports
