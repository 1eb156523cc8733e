// The page layout of the plain-paper payslips: one body record is one
// payslip with a header block, a grid of label-value lines and a few
// closing texts. The grid's cells are bound by position to the columns the
// job declares, so the template stays the same for every employee.

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "core/text/S_NUM.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/PlainPayslip.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

namespace {

// Entry n of this table prints on legend line L(n+2), so entry 0 lands on L2 and entry 19 on L21.
// The size 20 is tied to the loops that run from 2 to 21, both where the anchors are made and
// where the texts are placed, and to L22Z, which closes the frame. Adding a row means changing all
// of these together.
constexpr const char* kVlTPtsLegend[20][2] = {
    {"Časová mzda", "základní mzda do FPD"},
    {"Os. ohodnocení", "variabilní složka včetně přesčasů"},
    {"Mzda přesčas", "základní mzda nad FPD"},
    {"Příplatek přesčas", "příplatek za přesčasové hodiny 25%"},
    {"Příplatek vedení", "příplatek za pozici"},
    {"Příplatek svátek", "mzda za odpracovaný svátek"},
    {"Náhrada svátek", "náhrada organizace za státní svátek"},
    {"Odměna cesta", "řízení/neřízení"},
    {"Překážky", "lékař"},
    {"Náhrada výluka", "náhrada mzdy 60%"},
    {"Zdanitelný příjem", "hrubá mzda"},
    {"Sleva na poplatníka", "sleva na dani na poplatníka na základě podepsaného prohlášení"},
    {"Sleva na dítě", "sleva na dani na děti - na základě předložených dokladů"},
    {"Daňový bonus", "peníze od státu, pokud nejde celá nebo část slevy na dítě odečíst od vypočtené daně"},
    {"Vratka daně", "vrácená daň na základě RZD - 1x ročně"},
    {"Přísp.KarIzol", "příplatek za karanténu nebo izolaci"},
    {"NáhNemVZákVýš", "náhrada mzdy za nemoc"},
    {"Náhrady", "náhrady celkem za nemoc, karanténu, stravné"},
    {"Dohody-činn.", "mzda za DPČ základ + variabilní složka"},
    {"Dohody-práce", "mzda celkem za celou DPP"}};

// Alignment codes used by the column helper: 2 is right, 4 is centre, and every other value,
// including the 1 used below, falls back to left.
constexpr TAlignSet Align(int a) { return a == 2 ? kRight : a == 4 ? kCentre : kLeft; }

// Builds the numbered names that tie anchors, cells and columns together, so N("R", 7, "Z") gives
// "R7Z". Numbers are not padded, and a name has to be spelled the same way where it is declared
// and where it is used.
std::string N(const std::string& prefix, int i, const std::string& suffix = {}) {
  return prefix + std::to_string(i) + suffix;
}

// The four zero coordinates are placeholders, because the elements made here get their position
// from the anchors passed on placement. Note the argument order: alignment, then style, then font
// size, with the last two defaulting to 0.
std::unique_ptr<TptsText_Promenna> VlTPtsCol(const std::string& column, const std::string& caption, int a, int s = 0,
                                       int size = 0) {
  return TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, column, caption, Align(a), s);
}

// Rows: chained anchors, each an offset from the previous one.
void Chain(TptsSestava& t, const std::string& base, std::initializer_list<std::pair<const char*, int>> rows) {
  // Offsets add up along the list: with 20 followed by 3, the second anchor lies 23 from the base.
  // Inserting or changing one entry therefore moves all entries after it, while a second Chain
  // call on the same base starts again from that base.
  std::string previous = base;
  for (const auto& [name, offset] : rows) {
    t.AddAnchorRelative(name, 2, offset, previous, nullptr);
    previous = name;
  }
}

}  // namespace

// Reads the run settings and company parameters once, then fills the template inside the callback
// in three passes: row anchors, column anchors, and the elements that refer to both by name. The
// same switches steer all passes, so an anchor declared only under some condition may be used only
// under that condition. Anchor names ending in Z mark where a band starts and those ending in K
// where it ends.
void BuildPlainPayslipLayout(std::ostream& out) {
  const TPlainPayslipSettings& run = PlainPayslipSettings();
  // The parameters may be absent. The company id is then empty, P124 counts as 0 and P325 as off,
  // which gives the "Středisko:" label and the ordinary grid geometry.
  params::TParam* p = params::CompanyParamsOrNull();
  const std::string company = p ? p->GetCompanyId() : std::string();
  const std::uint8_t p124 = p ? p->ItemByte("P124") : 0;
  const bool p325 = p && p->ItemByte("P325") != 0;
  const bool bonus = params::IsClientIdSetF(company);
  // The legend is ruled out for the long format because its row anchors are declared only in the
  // branch for the other formats.
  const bool legend = !run.long_format && IsListedCompany(PlainPayslipCompanyLists().c1, company);
  const bool november = run.month == 11;
  const bool envelope = run.variant == 11 || run.variant == 61;
  const bool three = run.variant == 4;
  const bool p86 = p124 == 86;
  // The row count must stay within the 49 named grid lines. Without a legend it must also be at
  // least 4, because the closing texts sit on the last four rows. The long format refers to SC2K,
  // so it needs at least two pairs per row.
  const int rows = run.rows_per_payslip, pairs = run.pairs_per_row;
  const std::string title =
      std::string(run.one_per_page || run.sealed_laser ? "Výplatní lístek " : "Výplatní lístky ") +
      core::IntToStrPadLeft("0", run.month, 2) + "_" + std::to_string(run.year);

  (void)WriteTemplateGuarded(out, title, [&](TptsSestava& t) {
    if (run.long_format)
      t.SetPageFormat(0, 826, 1200, 50, 20, 20, 20, 1, 0);
    else if (run.continuous_paper)
      t.SetPageFormat(0, 826, 1200, 50, 1, 1, 1, 1, 0);
    // The head and header elements are placed under this font; the grid switches to its own font
    // in step 8, so moving an element across that call can change how it looks.
    t.SetFont("Times New Roman", three ? 10 : 11, 0, 0);

    // ---- row anchors of the body ----
    if (run.sealed_laser) {
      // The sealed payslip carries its own head above the normal header. Adding up the chain from
      // 3, the head's second line ends at 46, the gap of 99 puts the header rule at 145, and the
      // header closes at 219.
      t.AddAnchor(3, "HlavaLaserRad1Z", nullptr, 2);
      Chain(t, "HlavaLaserRad1Z",
            {{"HlavaLaserRad1K", 20},
             {"HlavaLaserRad2Z", 3},
             {"HlavaLaserRad2K", 20},
             {"HlavickaUseckaZ", 99},
             {"HlavickaRad1Z", 0},
             {"HlavickaRad1K", 15},
             {"HlavickaRad2Z", 2},
             {"HlavickaRad2K", 16},
             {"HlavickaRad3Z", 2},
             {"HlavickaRad3K", 16},
             {"HlavickaRad4Z", 2},
             {"HlavickaRad4K", 16},
             {"HlavickaUseckaK", 5}});
    } else {
      if (run.continuous_paper) {
        // Continuous paper starts directly with the first header row and has no HlavickaUseckaZ.
        // Everything measured from that anchor or drawn on it has to be skipped or based on
        // HlavickaRad1Z instead.
        t.AddAnchor(15, "HlavickaRad1Z", nullptr, 2);
      } else if (envelope) {
        // The window frame runs from 105 to 225 and the header starts 110 below it, at 335.
        t.AddAnchor(105, "HlavickaObalkaRamecekZ", nullptr, 2);
        Chain(t, "HlavickaObalkaRamecekZ", {{"HlavickaObalkaRamecekK", 120}, {"HlavickaUseckaZ", 110}});
        // Both variants start again from the top of the frame, not from the header anchor just
        // added. The two lines of variant 11 end 75 below it and the three address lines of
        // variant 61 end 95 below it, so both fit the frame height of 120.
        if (run.variant == 11)
          Chain(t, "HlavickaObalkaRamecekZ",
                {{"HlavickaObalkaOsCisZ", 30},
                 {"HlavickaObalkaOsCisK", 20},
                 {"HlavickaObalkaJmenoZ", 5},
                 {"HlavickaObalkaJmenoK", 20}});
        else
          Chain(t, "HlavickaObalkaRamecekZ",
                {{"HlavickaObalkaJmenoZ", 25},
                 {"HlavickaObalkaJmenoK", 20},
                 {"HlavickaObalkaUliceCisloZ", 5},
                 {"HlavickaObalkaUliceCisloK", 20},
                 {"HlavickaObalkaPscObecZ", 5},
                 {"HlavickaObalkaPscObecK", 20}});
      } else {
        // Starting at 30 leaves room for HlavickaRad0Z, which lies 20 above the rule, at 10. With
        // three payslips a page the start is 3, where that line would fall at -17, so it is not
        // declared. This is the only branch that declares HlavickaRad0, on which the long format
        // prints its title and period.
        t.AddAnchor(three ? 3 : 30, "HlavickaUseckaZ", nullptr, 2);
        if (!three) Chain(t, "HlavickaUseckaZ", {{"HlavickaRad0Z", -20}, {"HlavickaRad0K", 0}});
      }
      // On continuous paper HlavickaRad1Z already exists as the absolute starting anchor, so it
      // must not be declared again here.
      if (!run.continuous_paper) t.AddAnchorRelative("HlavickaRad1Z", 2, 10, "HlavickaUseckaZ", nullptr);
      // In the ordinary layout the header starts at 30, its fourth row ends at 129 and the closing
      // rule lies at 132. The long format puts that rule 30 below the fourth row instead of 3,
      // which makes room for the account number inside the header.
      Chain(t, "HlavickaRad1Z",
            {{"HlavickaRad1K", 20},
             {"HlavickaRad2Z", 3},
             {"HlavickaRad2K", 20},
             {"HlavickaRad3Z", run.continuous_paper ? 25 : 3},
             {"HlavickaRad3K", 20},
             {"HlavickaRad4Z", 3},
             {"HlavickaRad4K", 20},
             {"HlavickaUseckaK", run.long_format ? 30 : 3}});
    }
    // The end mark is measured from the start of the header and not from the last grid row, so its
    // position does not depend on how many rows the run prints.
    if (run.continuous_paper)
      t.AddAnchorRelative("KonecListkuZ", 2, 568, "HlavickaRad1Z", nullptr);
    else
      t.AddAnchorRelative("KonecListkuZ", 2, three ? 100 : run.long_format ? 490 : 468, "HlavickaUseckaZ", nullptr);
    t.AddAnchorRelative("KonecListkuK", 2, 1, "KonecListkuZ", nullptr);
    // In the long format the account line occupies 2 to 22 below the fourth row, inside the gap of
    // 30 before the closing rule. In the other formats it hangs directly under that rule and is
    // only 12 high.
    if (run.long_format)
      Chain(t, "HlavickaRad4K", {{"CisloUctuPodHlZ", 2}, {"CisloUctuPodHlK", 20}});
    else
      Chain(t, "HlavickaUseckaK", {{"CisloUctuPodHlZ", 0}, {"CisloUctuPodHlK", 12}});

    // The grid lines, all 49 named so that the long format's closing texts
    // have their lines.
    for (int i = 1; i <= 49; ++i) {
      const int top = run.sealed_laser ? 15 * i - 4 : run.long_format ? 20 * i - 5 : 16 * i - 5;
      t.AddAnchorRelative(N("R", i, "Z"), 2, top, "HlavickaUseckaK", nullptr);
      t.AddAnchorRelative(N("R", i, "K"), 2, run.sealed_laser ? 14 : 15, N("R", i, "Z"), nullptr);
      // K2 lies one unit under the line and carries ruling lines and frames. At the pitches of 15
      // and 16 it coincides with the start of the next line, for example 59 for both R3K2 and R4Z;
      // in the long format 4 units remain between them.
      t.AddAnchorRelative(N("R", i, "K2"), 2, 1, N("R", i, "K"), nullptr);
    }
    if (!run.long_format) {
      if (legend) {
        // With a legend, the four closing lines hang under the last printed grid row and push the
        // legend down with them. In November the first one is moved 350 down instead of 2, and a
        // picture replaces the legend.
        std::string previous = N("R", rows, "K2");
        for (int k = 1; k <= 4; ++k) {
          t.AddAnchorRelative(N("RKT", k, "Z"), 2, k == 1 && november ? 350 : 2, previous, nullptr);
          t.AddAnchorRelative(N("RKT", k, "K"), 2, 10, N("RKT", k, "Z"), nullptr);
          previous = N("RKT", k, "K");
        }
        t.AddAnchorRelative("LegendaStart", 2, 2, "RKT4K", nullptr);
        t.AddAnchorRelative("L0Z", 2, 0, "LegendaStart", nullptr);
        t.AddAnchorRelative("L0K", 2, 11, "L0Z", nullptr);
        // L1 holds no text: L1Z is the top edge of the legend frame and L22Z its bottom edge.
        // Counted from LegendaStart, the frame begins at 16, the text lines follow every 13 from
        // 21, L21 ends at 279 and the frame closes at 284.
        t.AddAnchorRelative("L1Z", 2, 5, "L0K", nullptr);
        t.AddAnchorRelative("L1K", 2, 3, "L1Z", nullptr);
        for (int i = 2; i <= 21; ++i) {
          t.AddAnchorRelative(N("L", i, "Z"), 2, 2, N("L", i - 1, "K"), nullptr);
          t.AddAnchorRelative(N("L", i, "K"), 2, 11, N("L", i, "Z"), nullptr);
        }
        t.AddAnchorRelative("L22Z", 2, 5, "L21K", nullptr);
      } else {
        for (int k = 1; k <= 4; ++k) {
          // Without a legend the closing lines lie exactly on the last four grid rows: with 20
          // rows, RKT1 is R17 and RKT4 is R20. Closing texts and grid cells there share the same
          // space.
          t.AddAnchorRelative(N("RKT", k, "Z"), 2, 0, N("R", rows - 4 + k, "Z"), nullptr);
          t.AddAnchorRelative(N("RKT", k, "K"), 2, 0, N("R", rows - 4 + k, "K"), nullptr);
        }
      }
    }

    // ---- column anchors ----
    auto col = [&](const char* name, int offset, const char* base) {
      // Without a base the offset counts as an absolute position; only SvisleLK, the left edge, is
      // given that way. All other columns derive from it, so changing it shifts the body sideways
      // as a whole.
      if (base == nullptr)
        t.AddAnchor(offset, name, nullptr, 7);
      else
        t.AddAnchorRelative(name, 7, offset, base, nullptr);
    };
    col("SvisleLK", 10, nullptr);
    // The sealed payslip has a drawn frame at SvisleLK and SvislePK, so its contents keep 6 units
    // from the left edge instead of 1, and 10 from the right edge instead of 3.
    col("Svisle1Z", run.sealed_laser ? 6 : 1, "SvisleLK");
    if (envelope) {
      col("SvisleObalkaRamecekZ", 290, "SvisleLK");
      col("SvisleObalkaTextZ", 60, "SvisleObalkaRamecekZ");
      col("SvisleObalkaRamecekK", 415, "SvisleObalkaRamecekZ");
    }
    // The first label can end at two places. The short "Útvar:" ends at 41, which leaves 90 units
    // for its value, while "Středisko:" ends at 80 and leaves 50; both values finish at Svisle2K.
    col("Svisle1bK", 41, "Svisle1Z");
    col("Svisle1K", 80, "Svisle1Z");
    col("Svisle2bZ", 1, "Svisle1bK");
    col("Svisle2Z", 2, "Svisle1K");
    col("Svisle2K", 50, "Svisle2Z");
    col("Svisle3Z", 2, "Svisle2K");
    col("Svisle3K", 40, "Svisle3Z");
    col("Svisle3bZ", 5, "Svisle3K");
    col("Svisle3bK", 25, "Svisle3bZ");
    col("Svisle4Z", 20, "Svisle3bK");
    col("Svisle4K", 80, "Svisle4Z");
    // Svisle10 and Svisle11 are used only on the wage line when P124 is 86. They overlap the
    // Svisle3b, Svisle4 and Svisle5 columns and replace them there, so the two sets cannot be used
    // side by side on one row.
    col("Svisle10Z", 30, "Svisle3K");
    col("Svisle10K", 110, "Svisle10Z");
    col("Svisle11Z", 2, "Svisle10K");
    col("Svisle5Z", 2, "Svisle4K");
    col("Svisle5K", 70, "Svisle5Z");
    col("Svisle6Z", 1, "Svisle5K");
    col("Svisle6K", 84, "Svisle6Z");
    col("Svisle7Z", 40, "Svisle6K");
    col("Svisle7K", 32, "Svisle7Z");
    col("Svisle8Z", 2, "Svisle7K");
    col("Svisle8K", 58, "Svisle8Z");
    col("Svisle9Z", 2, "Svisle8K");
    col("Svisle9K", run.long_format ? 100 : 80, "Svisle9Z");
    col("SvislePK", run.sealed_laser ? 10 : 3, "Svisle9K");
    // The name begins 50 into the personal number's box, which is 80 wide. A left-aligned number
    // longer than that would run into the name.
    col("JmenoZ", 50, "Svisle4Z");
    col("SNZ", 0, "Svisle1Z");
    col("SNK", 70, "SNZ");
    col("SNB", 85, "SNZ");
    for (int j = 1; j <= pairs; ++j) {
      // ST is the text box, SC the value box, SD the holiday figure and DL the narrow separator
      // after it. ST counts from SNK, SC and SD count from the end of ST, and DL from the start of
      // SD. In the ordinary layout ST1 spans 151 to 291, SC1 292 to 387, SD1 247 to 290 and DL1
      // 300 to 305, so the holiday parts lie inside the text and value boxes.
      int st, st_w, sc_off, sc_w, sd_off, sd_w, dl_off;
      // This case is tested first, so P124 equal to 86 overrides the long format's geometry too.
      // With the pitch of 210 a third pair ends at 687, the same place where the second pair ends
      // at the pitch of 300.
      if (p86 && !three)
        std::tie(st, st_w, sc_off, sc_w, sd_off, sd_w, dl_off) = std::tuple(210 * (j - 1) + 5, 90, 21, 70, -3, 38, 38);
      else if (run.long_format)
        std::tie(st, st_w, sc_off, sc_w, sd_off, sd_w, dl_off) =
            std::tuple(302 * (j - 1) + 45, 190, -19, 106, -30, 43, 53);
      else if (!three)
        std::tie(st, st_w, sc_off, sc_w, sd_off, sd_w, dl_off) =
            std::tuple(300 * (j - 1) + 70, 140, 1, 95, -44, 43, 53);
      else
        std::tie(st, st_w, sc_off, sc_w, sd_off, sd_w, dl_off) = std::tuple(155 * (j - 1) + 20, 75, 1, 50, -18, 31, 30);
      t.AddAnchorRelative(N("ST", j, "Z"), 7, st, "SNK", nullptr);
      t.AddAnchorRelative(N("ST", j, "K"), 7, st_w, N("ST", j, "Z"), nullptr);
      t.AddAnchorRelative(N("SC", j, "Z"), 7, sc_off, N("ST", j, "K"), nullptr);
      t.AddAnchorRelative(N("SC", j, "K"), 7, sc_w, N("SC", j, "Z"), nullptr);
      t.AddAnchorRelative(N("SD", j, "Z"), 7, sd_off, N("ST", j, "K"), nullptr);
      t.AddAnchorRelative(N("SD", j, "K"), 7, sd_w, N("SD", j, "Z"), nullptr);
      t.AddAnchorRelative(N("DL", j, "Z"), 7, dl_off, N("SD", j, "Z"), nullptr);
      t.AddAnchorRelative(N("DL", j, "K"), 7, 5, N("DL", j, "Z"), nullptr);
    }
    if (legend) {
      col("LevyRamLegenda", 1, "SvisleLK");
      col("LevaLegenda", 10, "LevyRamLegenda");
      col("ProstredniRamLegenda", 130, "LevaLegenda");
      col("PravaLegenda", 10, "ProstredniRamLegenda");
      col("PravyRamLegenda", 520, "PravaLegenda");
    }

    auto place = [&](const char* l, const std::string& top, const char* r, const std::string& bottom, auto element) {
      // Rows are passed without their suffix, because Z and K are added here, while columns need
      // their full names. The returned pointer refers to the placed element, so a caller can still
      // set its print condition.
      return &t.PlaceElement(2, l, top + "Z", r, bottom + "K", std::move(element));
    };

    // ---- 1. the sealed laser payslip's own head ----
    if (run.sealed_laser) {
      // This head repeats the department, number and name through its own L_ columns, separate
      // from those of the header below. It also prints the title, which is why step 3 leaves the
      // title out for sealed payslips.
      place("Svisle1Z", "HlavaLaserRad1", "Svisle4K", "HlavaLaserRad1", Parameter(2, kLeft, 0));
      place("Svisle8Z", "HlavaLaserRad1", "Svisle9K", "HlavaLaserRad1", Parameter(3, kRight, 0));
      place("Svisle4K", "HlavaLaserRad1", "Svisle8Z", "HlavaLaserRad1", Text("Výplatní lístek", kCentre, 1));
      if (p325) {
        place("Svisle1Z", "HlavaLaserRad2", "Svisle1bK", "HlavaLaserRad2", Text("Útvar:", kLeft));
        place("Svisle2bZ", "HlavaLaserRad2", "Svisle2K", "HlavaLaserRad2", VlTPtsCol("L_Utvar", "L_UTVAR", 4));
      } else {
        place("Svisle1Z", "HlavaLaserRad2", "Svisle1K", "HlavaLaserRad2", Text("Středisko:", kLeft));
        place("Svisle2Z", "HlavaLaserRad2", "Svisle2K", "HlavaLaserRad2", VlTPtsCol("L_Utvar", "L_UTVAR", 1));
      }
      place("Svisle3Z", "HlavaLaserRad2", "Svisle4Z", "HlavaLaserRad2", Text("Osobní číslo:  ", kLeft));
      place("Svisle4Z", "HlavaLaserRad2", "Svisle4K", "HlavaLaserRad2", VlTPtsCol("L_OsCis", "L_OSCIS", 1));
      place("JmenoZ", "HlavaLaserRad2", "Svisle7Z", "HlavaLaserRad2", VlTPtsCol("L_Jmeno", "L_JMENO", 4, 1));
    }
    // ---- 2. envelope window, the header rule and the account ----
    if (!run.continuous_paper) {
      if (envelope) {
        t.PlaceElement(2, "SvisleObalkaRamecekZ", "HlavickaObalkaRamecekZ", "SvisleObalkaRamecekK",
                       "HlavickaObalkaRamecekK", TptsGraf_Ramecek::CreateAt(0, 0, 0, 0, 0));
        if (run.variant == 11) {
          place("SvisleObalkaTextZ", "HlavickaObalkaOsCis", "SvisleObalkaRamecekK", "HlavickaObalkaOsCis",
                VlTPtsCol("_UtvarLomenoOsCis", "_UTVARLOMENOOSCIS", 1));
          place("SvisleObalkaTextZ", "HlavickaObalkaJmeno", "SvisleObalkaRamecekK", "HlavickaObalkaJmeno",
                VlTPtsCol("JmenoTituly", "_JMENO", 1));
        } else {
          place("SvisleObalkaTextZ", "HlavickaObalkaJmeno", "SvisleObalkaRamecekK", "HlavickaObalkaJmeno",
                VlTPtsCol("JmenoTituly", "_JMENO", 1));
          place("SvisleObalkaTextZ", "HlavickaObalkaUliceCislo", "SvisleObalkaRamecekK", "HlavickaObalkaUliceCislo",
                VlTPtsCol("_UliceCislo", "_ULICECISLO", 1));
          place("SvisleObalkaTextZ", "HlavickaObalkaPscObec", "SvisleObalkaRamecekK", "HlavickaObalkaPscObec",
                VlTPtsCol("_PscObec", "_PSCOBEC", 1));
        }
      }
      // Needs HlavickaUseckaZ, so continuous paper is excluded and gets only a bottom rule in step
      // 5. For sealed payslips the upper rule also serves as the top of the frame, since step 10
      // draws just the left, right and bottom sides.
      t.PlaceElement(2, "SvisleLK", "HlavickaUseckaZ", "SvislePK", "HlavickaUseckaK",
                     TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
      if (run.long_format)
        place("Svisle1Z", "CisloUctuPodHl", "Svisle4K", "CisloUctuPodHl", VlTPtsCol("CisloUctu", "_CisloUctu", 1));
      else
        place("Svisle1Z", "CisloUctuPodHl", "Svisle3K", "CisloUctuPodHl", VlTPtsCol("CisloUctu", "_CisloUctu", 1, 0, 7));
    }
    // ---- 3. company, title and period ----
    place("Svisle1Z", "HlavickaRad1", run.long_format ? "Svisle9K" : "Svisle4K", "HlavickaRad1",
          Parameter(0, kLeft, 0));
    if (!run.sealed_laser) {
      if (run.long_format)
        place("Svisle1Z", "HlavickaRad0", "Svisle8Z", "HlavickaRad0", Text("Výplatní lístek", kLeft, 1));
      else
        place("Svisle4K", "HlavickaRad1", "Svisle8Z", "HlavickaRad1", Text("Výplatní lístek", kCentre, 1));
    }
    {
      // The long format moves the title and period above the header rule, which frees the first
      // header row for the company text across the full width.
      const std::string line = run.long_format ? "HlavickaRad0" : "HlavickaRad1";
      place("Svisle8Z", line, "Svisle9K", line, Parameter(1, kRight, 0));
    }
    // ---- 4. department, number, name, insurer ----
    if (p325) {
      place("Svisle1Z", "HlavickaRad2", "Svisle1bK", "HlavickaRad2", Text("Útvar:", kLeft));
      place("Svisle2bZ", "HlavickaRad2", "Svisle2K", "HlavickaRad2", VlTPtsCol("_VUtvar", "_UTVAR", 4));
    } else {
      place("Svisle1Z", "HlavickaRad2", "Svisle1K", "HlavickaRad2", Text("Středisko:", kLeft));
      place("Svisle2Z", "HlavickaRad2", "Svisle2K", "HlavickaRad2", VlTPtsCol("_VUtvar", "_UTVAR", 1));
    }
    place("Svisle3Z", "HlavickaRad2", "Svisle4Z", "HlavickaRad2", Text("Osobní číslo:  ", kLeft));
    place("Svisle4Z", "HlavickaRad2", "Svisle4K", "HlavickaRad2", VlTPtsCol("Y1a", "OSCIS", 1));
    place("JmenoZ", "HlavickaRad2", "Svisle7Z", "HlavickaRad2", VlTPtsCol("JmenoTituly", "_JMENO", 4, 1));
    // The label's box reaches over the value's box up to the same right edge. They stay apart
    // because the label is left-aligned and the value right-aligned.
    place("Svisle7Z", "HlavickaRad2", "Svisle9K", "HlavickaRad2", Text("Zdrav. pojišťovna:", kLeft));
    place("Svisle9Z", "HlavickaRad2", "Svisle9K", "HlavickaRad2", VlTPtsCol("_ZkratkaZdr", "ZkratkaZdr", 2));
    // ---- 5. continuous paper's rule ----
    if (run.continuous_paper)
      t.PlaceElement(2, "SvisleLK", "HlavickaRad4K", "SvislePK", "HlavickaUseckaK",
                     TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 3));
    // ---- 6. wage line ----
    place("Svisle1Z", "HlavickaRad3", "Svisle2K", "HlavickaRad3", VlTPtsCol("_ZaklMzdaHodTarif", "ZaklMzdaHodTarif", 1));
    place("Svisle2Z", "HlavickaRad3", "Svisle3K", "HlavickaRad3", VlTPtsCol("Y12a", "MzdZaklad", 2));
    if (p86) {
      place("Svisle10Z", "HlavickaRad3", "Svisle10K", "HlavickaRad3", VlTPtsCol("_VOsOhT", "_VOsOhT", 2));
      place("Svisle11Z", "HlavickaRad3", "Svisle5K", "HlavickaRad3", VlTPtsCol("_VOsOhH", "_VOsOhH", 2));
    } else {
      // With the bonus line in use this label is right-aligned, so that it lines up with "Prémie:
      // " in the same columns one row below.
      place("Svisle3bZ", "HlavickaRad3", "Svisle4K", "HlavickaRad3", VlTPtsCol("_VOsOhT", "_VOsOhT", bonus ? 2 : 1));
      place("Svisle5Z", "HlavickaRad3", "Svisle5K", "HlavickaRad3", VlTPtsCol("_VOsOhH", "_VOsOhH", 2));
    }
    place("Svisle6K", "HlavickaRad3", "Svisle9K", "HlavickaRad3", VlTPtsCol("_PracPomer", "PracPomer", 1));
    // ---- 7. averages and daily hours ----
    place("Svisle1Z", "HlavickaRad4", "Svisle2K", "HlavickaRad4", VlTPtsCol("_PrumNahrVyjT", "_PrumNahrVyjT", 1));
    place("Svisle2Z", "HlavickaRad4", "Svisle3K", "HlavickaRad4", VlTPtsCol("_PrumNahrVyjH", "_PrumNahrVyjH", 2));
    if (bonus) {
      place("Svisle3bZ", "HlavickaRad4", "Svisle4K", "HlavickaRad4", Text("Prémie: ", kRight));
      place("Svisle5Z", "HlavickaRad4", "Svisle5K", "HlavickaRad4", VlTPtsCol("_PremiePatrol", "_PremiePatrol", 2));
    }
    place("Svisle6K", "HlavickaRad4", "Svisle9K", "HlavickaRad4", Text("Denní pracovní úvazek:  ", kLeft));
    place("Svisle9Z", "HlavickaRad4", "Svisle9K", "HlavickaRad4", VlTPtsCol("_SkutUvazek", "SkutUvazek", 2));

    // ---- 8. the grid font: a condensed one for three payslips a page ----
    if (three)
      t.SetFont("Fulvia Condensed", 10, 0, 0);
    else
      t.SetFont("Times New Roman", 10, 0, 0);

    // ---- 9. the grid ----
    int holiday = 0;
    for (int i = 1; i <= rows; ++i) {
      const std::string r = N("R", i);
      place("SNZ", r, run.long_format ? "ST1Z" : "SNB", r, VlTPtsCol(N("_Nadpis", i), N("_Nadpis", i), 1));
      for (int j = 1; j <= pairs; ++j) {
        // Row and pair are joined without a separator, so row 11, pair 2 becomes "112". The names
        // stay unambiguous as long as the pair number has a single digit.
        const std::string ij = std::to_string(i) + std::to_string(j);
        // The counter starts at 0 and runs on across rows. With three holiday pairs and two pairs
        // per row, numbers 0 and 1 go to row 1 and number 2 to the first pair of row 2; later
        // cells get no holiday parts.
        if (holiday < run.holiday_pairs) {
          place(N("SD", j, "Z").c_str(), r, N("SD", j, "K").c_str(), r, VlTPtsCol(N("_HodnDov", holiday), "", 2));
          place(N("DL", j, "Z").c_str(), r, N("DL", j, "K").c_str(), r, VlTPtsCol(N("_DovDnyHodLom", holiday), "", 4));
          ++holiday;
        }
        const std::string stz = N("ST", j, "Z"), stk = N("ST", j, "K"), scz = N("SC", j, "Z"), sck = N("SC", j, "K");
        if (!run.long_format) {
          place(stz.c_str(), r, stk.c_str(), r, VlTPtsCol("_Text" + ij, "", 1));
          place(scz.c_str(), r, sck.c_str(), r, VlTPtsCol("_Hodnota" + ij, "", 2));
          continue;
        }
        // The long format places each cell twice, in style 0 and style 1, under exactly opposite
        // conditions, so one of the two applies. In row 7 the first pair takes style 1 when #2 or
        // #3 equals 7, and the second when #3 equals 2007. Adding 2000 lets #3 point to either
        // side without mixing up the row numbers.
        const std::string plain = j == 1 ? "(#2<>" + std::to_string(i) + ")and(#3<>" + std::to_string(i) + ")"
                                         : "(#3<>" + std::to_string(i + 2000) + ")";
        const std::string bold = j == 1 ? "(#2=" + std::to_string(i) + ")OR(#3=" + std::to_string(i) + ")"
                                        : "(#3=" + std::to_string(i + 2000) + ")";
        for (const auto& [condition, style] : {std::pair(plain, 0), std::pair(bold, 1)}) {
          place(stz.c_str(), r, stk.c_str(), r, VlTPtsCol("_Text" + ij, "", 1, style))->TextA = "\"" + condition + "\"";
          place(scz.c_str(), r, sck.c_str(), r, VlTPtsCol("_Hodnota" + ij, "", 2, style))->TextA = "\"" + condition + "\"";
        }
        if (j == 1) {
          // One rule per row spans both pairs, hence it is placed only while handling the first.
          // Its condition limits the rules to the rows up to #1: with #1 equal to 5, rows 1 to 5
          // are underlined.
          auto& rule = t.PlaceElement(2, "ST1Z", r + "Z", "SC2K", r + "K2",
                                      TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 1));
          rule.ByteB = 8;  // the ruling line's element option
          rule.TextA = "\"#1>=" + std::to_string(i) + "\"";
        }
      }
    }
    // ---- 10. the sealed payslip's frame ----
    if (run.sealed_laser)
      t.PlaceElement(2, "SvisleLK", "HlavickaUseckaZ", "SvislePK", N("R", rows, "K2"),
                     TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameLeft | kFrameRight | kFrameBottom, 1));
    // ---- 11. closing texts ----
    if (run.long_format) {
      // Covers all 49 lines and not just the printed rows, so closing texts can continue below the
      // grid. Each line holds a centred element in style 1 and a left-aligned one in size 9 in the
      // same box, so text in both would overlap.
      for (int i = 1; i <= 49; ++i) {
        const std::string r = N("R", i);
        t.PlaceElement(2, "SNZ", r + "Z", "SC2K", r + "K2", VlTPtsCol(N("_KoncText", i), "", 4, 1));
        t.PlaceElement(2, "SNZ", r + "Z", "SC2K", r + "K2", VlTPtsCol(N("_KoncKText", i), "", 1, 0, 9));
      }
    } else {
      // The right edge follows the last pair in use, which keeps the closing texts centred over
      // the actual width of the grid.
      const std::string right = N("SC", pairs, "K");
      for (int k = 1; k <= 4; ++k)
        place("SNZ", N("RKT", k), right.c_str(), N("RKT", k), VlTPtsCol(N("_KoncText", k), "", 4, 1));
      place("SNZ", "RKT4", right.c_str(), "RKT4", VlTPtsCol("_KomentKrizek", "", 1, 0, 9));
    }
    // ---- 12. the legend company's legend, or the November picture ----
    if (legend) {
      if (!november) {
        place("LevyRamLegenda", "L0", "PravyRamLegenda", "L0", Text("Legenda k výplatní pásce:", kLeft, 0, 10));
        t.PlaceElement(2, "LevyRamLegenda", "L1Z", "PravyRamLegenda", "L22Z",
                       TptsGraf_Ramecek::CreateAt(0, 0, 0, 0, 0));
        // A line element with only its left side drawn serves as the divider between the legend's
        // two columns.
        t.PlaceElement(2, "ProstredniRamLegenda", "L1Z", "PravyRamLegenda", "L22Z",
                       TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameLeft));
        for (int i = 2; i <= 21; ++i) {
          place("LevaLegenda", N("L", i), "ProstredniRamLegenda", N("L", i), Text(kVlTPtsLegend[i - 2][0], kLeft, 0, 10));
          place("PravaLegenda", N("L", i), "PravyRamLegenda", N("L", i), Text(kVlTPtsLegend[i - 2][1], kLeft, 0, 10));
        }
      } else {
        // The picture has fixed coordinates and no anchors, so it does not move when the header or
        // the number of rows changes.
        t.PlaceElementAt(2, 200, 530, 318, 437, std::make_unique<TptsObec_Obrazek>(0, 0, 0, 0, "pf.jpg"));
      }
    }
    // ---- 13. the end mark fixes the payslip's height ----
    place("Svisle3Z", "KonecListku", "Svisle3K", "KonecListku", Text(" ", kLeft));
    // ---- 14, 15. spacing and the group ----
    t.SetSectionOption(2, nullptr, 10);
    // Single-sheet and sealed runs group by employee and always set option 1. Other runs group by
    // place of payment, where option 1 depends on a company flag and is 0 when there are no
    // company parameters.
    if (run.one_per_page || run.sealed_laser) {
      auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*VlTPtsCol("_OsCisId", "_OsCisId", 1)));
      group.SetOptions(1);
    } else {
      auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*VlTPtsCol("_MistoVyplaty", "MistoVyplaty", 1)));
      group.SetOptions(p && p->GetOptionTableFlag(1) ? 1 : 0);
    }
  });
}

}  // namespace pel::reports
