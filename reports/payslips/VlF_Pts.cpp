// The page layout of the form payslip: one body record is one payslip,
// every value a column of the payslip view bound by name. The boxes follow
// the pre-printed form: identity and holiday, the wage box, the tax and
// insurance box, the deductions and the payout, with the notes below.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/text/S_NUM.h"
#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/U_S_VlF.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

namespace {

constexpr int kCaption = 6;  // the small caption size
constexpr int kCellWidth = 61;
constexpr int kCells = 12;

// A caption over its value in a box row pair: the caption in rows
// `caption_row`, the column's value (blank when the view leaves it so) in
// `value_row`.
struct Cell {
  std::string caption;
  std::string column;
};

void Row(TptsSestava& t, int first_cell, const std::string& caption_row, const std::string& value_row,
         const std::vector<Cell>& cells) {
  int i = first_cell;
  for (const Cell& c : cells) {
    const std::string l = "C" + core::IntToStrPadLeft("0", i, 2), r = "C" + core::IntToStrPadLeft("0", i + 1, 2);
    ++i;
    if (c.column.empty()) continue;
    t.PlaceElement(2, l, caption_row + "Z", r, caption_row + "K", Text(c.caption, kCentre, 0, kCaption));
    t.PlaceElement(2, l, value_row + "Z", r, value_row + "K", Column(c.column, c.column.substr(1), kRight));
  }
}

std::string RowName(int n) { return "CtsRad" + core::IntToStrPadLeft("0", n, 2); }

}  // namespace

void BuildPayslipLayout(std::ostream& out) {
  const std::uint8_t mode = PayslipOutputMode();
  const std::uint8_t variant = PayslipVariant();
  const bool one_per_employee = mode == 2;
  const std::string title = std::string(one_per_employee ? "Výpl lístek " : "Výpl lístky ") +
                            core::IntToStrPadLeft("0", std::stoi("0" + ProcessedMonthText()), 2) + "_" +
                            CompanyParameterText("P015");
  (void)WriteTemplateGuarded(out, title, [&](TptsSestava& t) {
    t.SetPageFormat(0, 826, 1169, 40, 40, 40, 40, 1, 0);
    t.SetFont("Times New Roman", 8, 0, 0);
    const int left = mode == 51 ? 15 : 1;
    const int right = left + (mode == 51 ? 720 : 740);

    // Column anchors: the twelve cells of the boxes and the edges.
    t.AddAnchor(left, "LevyOkraj", nullptr, 7);
    t.AddAnchor(right, "PravyOkraj", nullptr, 7);
    for (int i = 0; i <= kCells; ++i)
      t.AddAnchor(left + i * kCellWidth, "C" + core::IntToStrPadLeft("0", i, 2), nullptr, 7);
    t.AddAnchor(left + 650, "Str1Z", nullptr, 7);
    t.AddAnchor(left + 670, "Str1K", nullptr, 7);
    t.AddAnchor(left + 675, "Str2Z", nullptr, 7);
    t.AddAnchor(left + 695, "Str2K", nullptr, 7);

    // Page header: the print date and, on continuous paper, the pages.
    if (mode != 51) {
      t.AddAnchor(1, "Nadpis1Z", nullptr, 1);
      t.AddAnchorRelative("Nadpis1K", 1, 7, "Nadpis1Z", nullptr);
      t.PlaceElement(1, "C00", "Nadpis1Z", "C03", "Nadpis1K", Parameter(3, kLeft, kCaption));
      if (mode == 1) {
        t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K",
                       std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", kCaption, kRight));
        t.PlaceElement(1, "Str1K", "Nadpis1Z", "Str2Z", "Nadpis1K", Text("/", kCentre, 0, kCaption));
        t.PlaceElement(1, "Str2Z", "Nadpis1Z", "Str2K", "Nadpis1K",
                       std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", kCaption, kLeft));
      }
      t.SetSectionOption(1, nullptr, 10);
    }

    // Body rows: the title line, the identity rows, four boxes of four
    // rows and the notes.
    std::string top = "Nadpis1Z";
    if (mode == 51) {
      t.AddAnchor(195, "AdrJmenoZ", nullptr, 2);
      t.AddAnchorRelative("AdrJmenoK", 2, 12, "AdrJmenoZ", nullptr);
      t.AddAnchorRelative("AdrUliceDumZ", 2, 10, "AdrJmenoK", nullptr);
      t.AddAnchorRelative("AdrUliceDumK", 2, 12, "AdrUliceDumZ", nullptr);
      t.AddAnchorRelative("AdrPscObecZ", 2, 10, "AdrUliceDumK", nullptr);
      t.AddAnchorRelative("AdrPscObecK", 2, 12, "AdrPscObecZ", nullptr);
      t.AddAnchorRelative(top, 2, 145, "AdrPscObecK", nullptr);
      const int adr = left + 420;
      t.AddAnchor(adr, "AdrZ", nullptr, 7);
      t.AddAnchor(adr + 280, "AdrK", nullptr, 7);
      t.PlaceElement(2, "AdrZ", "AdrJmenoZ", "AdrK", "AdrJmenoK", Column("JmenoTituly", "_AdrJmeno", kLeft, kBold));
      t.PlaceElement(2, "AdrZ", "AdrUliceDumZ", "AdrK", "AdrUliceDumK",
                     Column("_UliceCislo", "_AdrUliceCislo", kLeft));
      t.PlaceElement(2, "AdrZ", "AdrPscObecZ", "AdrK", "AdrPscObecK", Column("_PscObec", "_AdrPscObec", kLeft));
    } else {
      t.AddAnchor(13, "UseckaZ", nullptr, 2);
      t.AddAnchorRelative("UseckaK", 2, 1, "UseckaZ", nullptr);
      t.AddAnchorRelative(top, 2, mode == 1 ? 5 : 35, "UseckaK", nullptr);
      if (mode == 1)  // where the continuous paper is cut
        t.PlaceElement(2, "LevyOkraj", "UseckaZ", "PravyOkraj", "UseckaK",
                       TptsGraf_Usecka::CreateWithStyle(0, 0, 0, 0, kFrameTop, 1));
    }
    t.AddAnchorRelative("Nadpis1K", 2, 14, top, nullptr);
    t.AddAnchorRelative("RamecekZ", 2, 3, "Nadpis1K", nullptr);
    // Identity: caption row 01, value row 02; holiday: 03 and 04.
    std::string previous = "RamecekZ";
    int gap = 1;
    for (int n = 1; n <= 20; ++n) {
      // Each box: caption 11, value 11, caption 12, value 12.
      const int within = (n - 1) % 4;
      const int height = within < 2 ? 11 : 12;
      t.AddAnchorRelative(RowName(n) + "Z", 2, gap, previous, nullptr);
      t.AddAnchorRelative(RowName(n) + "K", 2, height, RowName(n) + "Z", nullptr);
      previous = RowName(n) + "K";
      gap = within == 0 ? 2 : within == 1 ? 4 : within == 2 ? 1 : 6;
    }
    t.AddAnchorRelative("RamecekK", 2, 5, RowName(20) + "K", nullptr);
    t.AddAnchorRelative(RowName(25) + "Z", 2, 0, "RamecekK", nullptr);
    t.AddAnchorRelative(RowName(25) + "K", 2, 10, RowName(25) + "Z", nullptr);
    t.AddAnchorRelative(RowName(26) + "Z", 2, 3, RowName(25) + "K", nullptr);
    t.AddAnchorRelative(RowName(26) + "K", 2, 10, RowName(26) + "Z", nullptr);
    t.AddAnchorRelative(RowName(27) + "Z", 2, 1, RowName(26) + "K", nullptr);
    t.AddAnchorRelative(RowName(27) + "K", 2, 10, RowName(27) + "Z", nullptr);

    t.PlaceElement(2, "C00", "Nadpis1Z", "C06", "Nadpis1K", Parameter(2, kLeft, 10));
    t.PlaceElement(2, "C06", "Nadpis1Z", "PravyOkraj", "Nadpis1K", Parameter(4, kRight, 10));
    t.PlaceElement(2, "LevyOkraj", "RamecekZ", "PravyOkraj", "RamecekK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameAll, 2));

    const bool evaluation_caption = IsPayslipVariant10Company(CompanyParameterText("P002"));
    const std::string sick_unit = [] {
      params::TParam* p = params::CompanyParamsOrNull();
      const int p902 = p ? p->ItemByte("P902") : 0;
      return p902 >= 10 && p902 <= 12 ? std::string("hod") : std::string("dnů");
    }();
    // Identity and holiday.
    t.PlaceElement(2, "C00", RowName(1) + "Z", "C01", RowName(1) + "K", Text(" Útvar", kLeft, 0, kCaption));
    t.PlaceElement(2, "C00", RowName(2) + "Z", "C01", RowName(2) + "K", Column("_Utvar", "Utvar", kLeft, kBold));
    t.PlaceElement(2, "C01", RowName(1) + "Z", "C02", RowName(1) + "K", Text(" Osobní číslo", kLeft, 0, kCaption));
    t.PlaceElement(2, "C01", RowName(2) + "Z", "C02", RowName(2) + "K", Column("Y1a", "_OsCis", kLeft, kBold));
    t.PlaceElement(2, "C02", RowName(1) + "Z", "C07", RowName(2) + "K",
                   Column("JmenoTituly", "_Jmeno", AlignMember(7), kBold));
    t.PlaceElement(2, "C07", RowName(1) + "Z", "C10", RowName(1) + "K",
                   Text("Zdravotní pojišťovna: ", kLeft, 0, kCaption));
    t.PlaceElement(2, "C10", RowName(1) + "Z", "C12", RowName(1) + "K", Column("_ZkratkaZdr", "ZkratkaZdr", kLeft));
    std::vector<Cell> holiday_captions = {{"Odprac. dny", "_OdpracDny"},     {"SickDays " + sick_unit, "_SickDays"},
                                          {"Volno", "_FreeDays"},            {"nárok", "_DovNarokDnyHod"},
                                          {"nárok min. roky", "_DovNarokLonskaDnyHod"},
                                          {"krácení", "_DovKraceniHod"},    {"čerpání v měsíci", "_DovCerpaniMesHod"},
                                          {"čerpání v roce", "_DovCerpaniRokHod"},
                                          {"zůstatek hodin", "_DovZustatekHod"}, {"zůstatek dnů", "_DovZustatekDen"},
                                          {"Nepl. nepřít.", "_NeplacNepr"}, {"Absence", "_Absence"}};
    if (PayslipHoliday2020Column()) holiday_captions[2] = {"za 2020", "_DovNarok2020Dny"};
    Row(t, 0, RowName(3), RowName(4), holiday_captions);

    // The wage box.
    Row(t, 0, RowName(5), RowName(6),
        {{"časová hodin", "_CasHod"},
         {"úkolová hodin", "_UkolHod"},
         {evaluation_caption ? "Osobní ohod." : "Variab. složka", "_OsOhod"},
         {variant == 1 || variant == 10 ? "Prémie výkon" : "Prémie měsíční", "_Premie"},
         {variant == 1 ? "Odměna řed." : "Odměny", "_Odmeny"},
         {"Podíly", "_Podily"},
         {"Odstupné", "_Odstupne"},
         {"Ostat. výplaty", "_OstVypl"},
         {"Naturálie", "_Naturalie"},
         {"Odměn.stat.org.", "_DividTant"},
         {"Min./Zar. mzda", "_DoplZarucMzda"},
         {"Hrubá mzda", "_HrubaMzda"}});
    Row(t, 0, RowName(7), RowName(8),
        {{"časová", "_CasMz"},
         {"úkolová", "_UkolMz"},
         {"Dovolená ", "_NahrDovolena"},
         {"náhrady", "_NahrPrekazky"},
         {"přesčas", "_PripPresc"},
         {"ve svátek", "_PripSvat"},
         {"So / Ne", "_PripSobNed"},
         {"noc", "_PripNocni"},
         {"režimy", "_PripRezimy"},
         {"Pohotovost", "_PripPracPoh"},
         {"vedení", "_PripVedeni"},
         {"Pracovní neschopnost", "_NahradaNP"}});
    // Tax and insurance.
    Row(t, 0, RowName(9), RowName(10),
        {{"Sociální poj.", "_PojSocialni"},
         {"Zdravotní poj.", "_PojZdrav"},
         {"Základ SP", "_ZakladSP"},
         {"Základ ZP", "_ZakladZP"},
         {"Základ zálohov.daně", "_ZaklDane"},
         {"Daň zálohová vypoč.", "_VypoctenaDan"},
         {"Sleva poplatníka", "_SlevaNaPopl"},
         {"Sleva děti", "_SlevaNaDeti"},
         {"Daň po slevě", "_DanMes"},
         {"Bonus", "_DanBonus"},
         {"Daň srážkou", "_DanZvlastSaz"},
         {"Čistý příjem", "_CistyPrijem"}});
    Row(t, 0, RowName(11), RowName(12),
        {{"Zákl. daně sráž.", "_ZaklDaneZvl"},
         {"Daň. zvýhod.", "_DanZvyhodneni"},
         {"Služební auto", "_SluzAuto"},
         {"Ostatní zvýšení daně", "_OstZvysZakl"},
         {"Vedlejší činnost", "_DohodyVedlCin"},
         {"Služ.výdaje", "_NahrSluzVyloh"},
         {"Úrazové odškodnění", "_UrazOdskod1"},
         {"Stravenky přisp.", "_PrispStrav"},
         {"Příspěvek org.", "_PensPrip"},
         {"ŽP+DIP/ PP", "_ZivPojist"},
         {"Nepeněž.benefity", "_PrispBenefity"},
         {"Nepeněžní pl.", "_NepenezniPlneni"}});
    // Deductions.
    std::vector<Cell> deductions = {{"Výživné", "_SrazZakon"},        {"Pojistka", "_SrazPojistka"},
                                    {"Půjčky FKSP", "_PujckaFKSP"},   {"Půjčky", "_PujckaSTSP"},
                                    {"Výkon rozhod.", "_SrazZakonOst"}, {"Zmoc. k úhradě", "_SrazZmocneni"},
                                    {"Spoření", "_SrazSporeni"},      {"Vratka", "_Vratka"},
                                    {"PSM", "_PensS24"},              {"Ost.srážky", "_SrazOstatni"}};
    if (variant == 3) {
      deductions.push_back({"Telefon", "_SrazTelef"});
      deductions.push_back({"Obědy", "_SrazObedy"});
    } else {
      deductions.push_back({"Odbory", "_SrazRoh"});
    }
    Row(t, 0, RowName(13), RowName(14), deductions);
    std::vector<Cell> payout = {{"Záloha řádná", "_Zaloha"},           {"mimořádná", "_ZalohaMimorad"},
                                {"Přeplatek mzdy", "_PreplatekMzd"},   {"Doplatek mzdy", "_DoplatekMzd"},
                                {" na účet", "_DoplatNaUcet"},         {"Odvod organizace SP", "_OdvOrgSocPoj"},
                                {"Odvod organizace ZP", "_OdvOrgZdrPoj"}, {"Kal. dny nem.", "_KalDnyPN"}};
    if (variant == 3) {
      payout.push_back({"PHM", "_SrazPHM"});
      payout.push_back({"Popl.lékař", "_NahrPoplLekar"});
    }
    Row(t, 0, RowName(15), RowName(16), payout);
    Row(t, 0, RowName(17), RowName(18),
        {{"hodin náhrady", "_NahrPrekazkyHod"},
         {"hodin dovolené", "_NahrDovolenaHod"},
         {"hodin přesčas", "_PripPrescHod"},
         {"hodin ve svátek", "_PripSvatHod"},
         {"hodin So / Ne", "_HodSoNe"},
         {"hodin noc", "_vnHodNoc"},
         {"hodin režimy", "_vnHodRezimy"},
         {"prostř./ost.", "_PripProstredi"},
         {"Ostatní", "_PripOstVolit"},
         {"Kč SickDays", "_KCSickDays"},
         {"Kč Volno", "_KCFreeDays"},
         {"Výročí", "_OdmZivJub"}});
    // The captions of the compensation and supplement averages.
    t.PlaceElement(2, "C00", RowName(19) + "Z", "C06", RowName(19) + "K", Column("_NPrumer", "_NPrumer", kLeft));
    t.PlaceElement(2, "C06", RowName(19) + "Z", "C12", RowName(19) + "K", Column("_PrumerZP", "PrumZP", kLeft));
    t.PlaceElement(2, "C00", RowName(20) + "Z", "C06", RowName(20) + "K",
                   Column("_ZakladniMzda", "ZaklMz", kLeft, kBold));
    t.PlaceElement(2, "C06", RowName(20) + "Z", "C12", RowName(20) + "K", Column("_Ucet", "CisloUctu", kLeft));

    // Notes below the frame.
    t.PlaceElement(2, "C00", RowName(25) + "Z", "C12", RowName(25) + "K",
                   Column("_TextHvSPZPOrg", "_TextHvSPZPOrg", kLeft));
    if (variant == 4) {
      t.PlaceElement(2, "C00", RowName(26) + "Z", "C04", RowName(26) + "K", Column("_MzdaText", "MzdaText", kLeft));
      t.PlaceElement(2, "C04", RowName(26) + "Z", "C06", RowName(26) + "K",
                     Column("_MzdaTarif", "MzdaTarif", kLeft));
    }
    if (variant == 6) t.PlaceElement(2, "C00", RowName(26) + "Z", "C12", RowName(26) + "K", Parameter(5, kLeft, 0));
    t.PlaceElement(2, "C00", RowName(27) + "Z", "C12", RowName(27) + "K",
                   Text("* jen při rovnoměrně rozvržené pracovní době", kLeft, 0, kCaption));

    if (one_per_employee) {
      auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_OsCisId", "_OsCisId", kLeft)));
      group.SetOptions(1);
    }
  });
}

}  // namespace pel::reports
