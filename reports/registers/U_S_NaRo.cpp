/*
 * Prints a year-to-date register of sick-pay compensation, one line per record and one group per
 * employee. PrintSickPayRegister creates the job, narrows its employee list, loads the
 * compensation records and declares the columns before CollectSickPayRegisterRows fills the row
 * table; the layout, parameters and execution follow. Rows are written by position, so the cell
 * order in the collector and the column table must change together. The running totals live in the
 * view, are updated record by record and are copied into each row, where the group's closing lines
 * read them. The finished job stays in a file-level pointer until the next print or
 * FreeSickPayRegister.
 */
#include "reports/registers/U_S_NaRo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

std::unique_ptr<printtemplates::TExtKovraSes> g_job;

// Items are read as floating-point values; rounding to the nearest integer lets the callers
// compare codes with ==, so a stored 2.9999 still matches 3.
std::int64_t Integer(records::Type_Data_obj& r, const char* key) {
  return static_cast<std::int64_t>(std::llround(r.ItemValue(key)));
}

std::string TwoDigits(int n) { return core::IntToStrPadLeft("0", n, 2); }

// Each entry is a column name and a one-digit code that PrintSickPayRegister turns into a number.
// The 18 entries stand in the order of the AddCell calls in CollectSickPayRegisterRows, so a
// column added here needs a cell at the same place there.
constexpr const char* kSNaRoColumns[][2] = {
    {"Y1b", "0"},        {"JmenoTituly", "1"}, {"Y1a", "0"},   {"_OsCisId", "1"},    {"_RokNar", "0"},
    {"NahrV", "3"},      {"_Doklad", "1"},     {"KodM", "4"},  {"_ZkrNahrNP", "0"},  {"KodOd", "4"},
    {"_ObdobiOdDo", "1"}, {"HodNe", "4"},      {"DnyKM", "4"}, {"DnyKa", "4"},       {"VyPNP", "4"},
    {"RPrNP", "4"},      {"_DavkaSkupinaJmenoOC", "3"}, {"_KalDnyPDSkupinaJmenoOC", "4"}};

}  // namespace

bool IsNotCancelledEmployee(core::TObject* item, int) {
  // The cast yields null for a null item or one of another type, and such an item is rejected
  // instead of being dereferenced.
  auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
  return e && e->ItemInteger("Zrusen") == 0;
}

double TNahrRokTableIndexFilter::RecordMeasure(payrolldata::Type_NahrPN_obj& record, int measure) {
  // The amount is rounded to a whole number before it is summed, while the hours keep their
  // fraction. The total of the amounts is therefore a sum of rounded records, not a rounded sum.
  if (measure == 1) return static_cast<double>(Integer(record, "NahrV"));
  if (measure == 2) return record.ItemValue("HodNe");
  return 0;
}

void TNahrRokTableIndexFilter::SetRunningTotal(int measure, double value) {
  // The check guards the array index below: measure 0 would turn into a huge unsigned index.
  // RecordMeasure answers 0 for an unknown measure, but the totals throw.
  if (measure != 1 && measure != 2) throw core::RangeError("Rejstřík náhrad PN: neznámý součet " + std::to_string(measure));
  totals_[static_cast<std::size_t>(measure - 1)] = value;
}
void TNahrRokTableIndexFilter::AddRunningTotal(int measure, double value) {
  // Reads the old total first, so an unknown measure throws before anything is stored.
  SetRunningTotal(measure, RunningTotal(measure) + value);
}
double TNahrRokTableIndexFilter::RunningTotal(int measure) const {
  if (measure != 1 && measure != 2) throw core::RangeError("Rejstřík náhrad PN: neznámý součet " + std::to_string(measure));
  return totals_[static_cast<std::size_t>(measure - 1)];
}

std::string TNahrRokTableIndexFilter::BirthYearText(master::Type_Kmen_obj& employee) {
  return "Narozen: " + core::IntToStrPadLeft("0", employee.ItemDate("Y2abc", true).ROK, 4);
}

std::string TNahrRokTableIndexFilter::DocumentText(payrolldata::Type_NahrPN_obj& record) {
  const std::int64_t n = Integer(record, "Dokl");
  // Document number 0 means none, and a dotted line is printed in place of the number.
  return n != 0 ? "Doklad: " + core::IntToStrPadLeft(" ", n, 6) : std::string("Doklad: .........................");
}

std::string TNahrRokTableIndexFilter::StartDayText(payrolldata::Type_NahrPN_obj& record) {
  const std::int64_t d = Integer(record, "DenZ");
  // Day 32 is a marker, not a date: as a start it means the first of the month, and in EndDayText
  // it means the last.
  if (d == 32) return "01";
  return core::IntToStrPadLeftBlankZero("0", d, 2);
}

std::string TNahrRokTableIndexFilter::EndDayText(payrolldata::Type_NahrPN_obj& record, int month, int year) {
  const std::int64_t d = Integer(record, "DenK");
  // The length of the month depends on the year too: marker 32 gives "28" for February 2023 and
  // "29" for February 2024.
  if (d == 32) return TwoDigits(core::MonthDaysByRule4000(year, month));
  return core::IntToStrPadLeftBlankZero("0", d, 2);
}

std::string TNahrRokTableIndexFilter::PeriodFromToText(payrolldata::Type_NahrPN_obj& record, int month, int year) {
  const std::string from = StartDayText(record), to = EndDayText(record, month, year);
  // Text is suppressed only when both ends are empty. With 32 at both ends in March the result is
  // "01-31.03."; if just the start is empty and the end is 14, it is "-14.03.".
  if (from.empty() && to.empty()) return {};
  return from + "-" + to + "." + TwoDigits(month) + ".";
}

std::string TNahrRokTableIndexFilter::CompensationKindText(payrolldata::Type_NahrPN_obj& record) {
  // The rate kind takes precedence over the absence code: '3' and 'T' settle the text alone, 'V'
  // has its own table, and the remaining kinds go to the switch below. Absence 5 thus reads
  // "Pracovní neschopnost" under 'V' but "Pracovní úraz" otherwise.
  const char code = record.RateKind();
  const std::int64_t absence = Integer(record, "KodOd");
  if (code == '3') return "Náhrada nad limit ";
  if (code == 'T') return "Příspěvek karanténa";
  if (code == 'V') {
    if (Integer(record, "NahCe") != 0) return "Náhrada za PN zák.výši";
    if (absence == 2 || absence == 4 || absence == 5) return "Pracovní neschopnost";
    if (absence == 3) return "OČR";
    if (absence == 6) return "Karanténa";
    // A 'V' record with another absence code ends here with no text and does not reach the switch;
    // absence 1 is blank under 'V'.
    return {};
  }
  switch (absence) {
    case 1: return "Mateřská dovolená";
    case 2:
    case 4: return "Pracovní neschopnost";
    // Absence code 3 covers two kinds of care, and a ZvlDn of exactly 90 picks the long-term one.
    case 3: return Integer(record, "ZvlDn") == 90 ? "Dlouhodobé ošetřování" : "OČR";
    case 5: return "Pracovní úraz";
    case 6: return "Karanténa";
    case 21: return "Otcovská dovolená";
    default: return {};
  }
}

// Walks employees, then months, then the records of each month, which gives the month order the
// running totals depend on. Employees without records add no row and leave the totals alone.
void CollectSickPayRegisterRows(printtemplates::TExtKovraSes& job, TNahrRokTableIndexFilter& view, int list,
                                int last_month, int year) {
  const int count = view.EOLKmen ? view.RowCount(list) : 0;
  // Keeps the month loop within the calendar: 13 is treated as 12, and 0 or less yields no rows.
  last_month = std::clamp(last_month, 0, 12);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, list);
    if (!e) continue;
    auto* cases = dynamic_cast<payrolldata::TNahrPNPosObj*>(e->SickPayCases(true));
    if (!cases) continue;
    // Each employee's totals start again at his first record.
    bool first = true;
    for (int m = 1; m <= last_month; ++m) {
      for (int k = 0; k < cases->Count(m); ++k) {
        payrolldata::Type_NahrPN_obj* c = cases->Get(m, k);
        if (!c) continue;
        for (int measure = 1; measure <= 2; ++measure) {
          // Setting instead of adding drops whatever the previous employee left in the view.
          // Amounts of 1200 and 800 produce totals of 1200 in the first row and 2000 in the
          // second.
          if (first) view.SetRunningTotal(measure, TNahrRokTableIndexFilter::RecordMeasure(*c, measure));
          else view.AddRunningTotal(measure, TNahrRokTableIndexFilter::RecordMeasure(*c, measure));
        }
        // Cleared only after both measures have been handled; clearing it inside the loop would
        // add this employee's hours to the previous employee's.
        first = false;
        // A non-zero NahCe decides whether the row shows the rate letter and the two averages;
        // other rows get empty cells, which keep the later cells in their columns.
        const bool total = Integer(*c, "NahCe") != 0;
        core::TRadkySloupceSes& rows = *job.RowTable();
        rows.NewItem();
        rows.AddCell(e->ItemText("Y1b"));
        rows.AddCell(e->ItemText("JmenoTituly"));
        rows.AddCell(e->ItemText("Y1a"));
        // This text is the key of the layout's group. It joins Y1a and Y1e, so two records
        // differing in either one fall into separate groups, for example "OsCis_12 [1]" and
        // "OsCis_12 [2]".
        rows.AddCell("OsCis_" + core::TrimSpaces(e->ItemText("Y1a")) + " [" + core::TrimSpaces(e->ItemText("Y1e")) + "]");
        rows.AddCell(TNahrRokTableIndexFilter::BirthYearText(*e));
        rows.AddCell(c->ItemText("NahrV"));
        rows.AddCell(TNahrRokTableIndexFilter::DocumentText(*c));
        // The comparison with a space filters out a blank or zero rate kind, which would otherwise
        // print as an invisible character.
        rows.AddCell(total && c->RateKind() > ' ' ? std::string(1, c->RateKind()) : std::string());
        rows.AddCell(TNahrRokTableIndexFilter::CompensationKindText(*c));
        rows.AddCell(c->ItemText("KodOd"));
        rows.AddCell(TNahrRokTableIndexFilter::PeriodFromToText(*c, m, year));
        for (const char* key : {"HodNe", "DnyKM", "DnyKa"}) rows.AddCell(c->ItemText(key));
        rows.AddCell(total ? c->ItemText("VyPNP") : std::string());
        rows.AddCell(total ? c->ItemText("RPrNP") : std::string());
        // The totals already include this record, so the last row of an employee carries the full
        // sum. The amount is written as a whole number and the hours below with two decimals.
        rows.AddCell(std::to_string(core::RoundHalfEvenToInt64(view.RunningTotal(1))));
        rows.AddCell(core::FormatRealFixed(8, 2, true, view.RunningTotal(2)));
        rows.CommitItem();
      }
    }
  }
}

// Handed to the job as its layout builder. It names horizontal positions first, then the vertical
// ones of the heading and data sections, and places each element between two pairs of those names.
void BuildSickPayRegisterLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)WriteTemplateGuarded(out, "Rejstrik nemocenske", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);
    for (const auto& [name, at] :
         {std::pair{"UtvarZ", 5}, {"UtvarK", 45}, {"OsCisZ", 46}, {"OsCisK", 86}, {"JmenoZ", 91}, {"JmenoK", 341},
          {"KodMZ", 5}, {"KodMK", 20}, {"ZkrNahrZ", 21}, {"ZkrNahrK", 121}, {"DokladZ", 126}, {"DokladK", 206},
          {"DavkaCelkZ", 211}, {"DavkaCelkK", 276}, {"DruhPNZ", 296}, {"DruhPNK", 326}, {"ObdobiOdDoZ", 336},
          {"ObdobiOdDoK", 416}, {"HodNemociZ", 431}, {"HodNemociK", 481}, {"DnyKalMesZ", 496}, {"DnyKalMesK", 526},
          {"DnyKalZ", 531}, {"DnyKalK", 561}, {"VypPrumNPZ", 581}, {"VypPrumNPK", 621}, {"RedZ", 622}, {"RedK", 697},
          {"Str1Z", 623}, {"Str1K", 642}, {"Str2Z", 662}, {"Str2K", 682}})
      t.AddAnchor(at, name, nullptr, 7);
    pts::ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                             {"Nadpis3K", 20}, {"Nadpis6Z", 3}, {"Nadpis6K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3},
                             {"Nadpis4K", 20}, {"Nadpis5Z", 3}, {"Nadpis5K", 20}, {"UseckaK", 3}});
    pts::ChainAnchors(t, 2, {{"Data1Z", 10}, {"Data1K", 20}});
    t.SetSectionOption(1, nullptr, 10);
    pts::PlacePageOfPages(t);
    pts::PlaceTitleParameters(t, "UtvarZ", "RedZ", "RedK", 11);
    // Parameter 4 is the annex caption that PrintSickPayRegister sets; the numbers used here and
    // in SetParameter must agree.
    t.PlaceElement(1, "UtvarZ", "Nadpis6Z", "RedK", "Nadpis6K", pts::Parameter(4, pts::kCentre, 12));
    t.PlaceElement(1, "UtvarZ", "UseckaZ", "RedK", "UseckaK",
                   pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 3));
    const char* const h4[][3] = {{"UtvarZ", "UtvarK", "Útvar"},          {"OsCisZ", "OsCisK", "Os.Čís."},
                                 {"JmenoZ", "JmenoK", "Příjmení a jméno"}, {"DavkaCelkZ", "DavkaCelkK", "Náhrada"},
                                 {"DruhPNZ", "ObdobiOdDoK", "Neschopnost"}, {"HodNemociZ", "HodNemociK", "Nemoc"},
                                 {"DnyKalMesZ", "DnyKalK", "Kal. dny"},    {"VypPrumNPZ", "RedK", "Průměr dle ZP"}};
    for (const auto& h : h4) t.PlaceElement(1, h[0], "Nadpis4Z", h[1], "Nadpis4K", pts::Text(h[2], pts::kLeft));
    const char* const h5[][3] = {{"KodMZ", "ZkrNahrK", "Kod dávky"},     {"DavkaCelkZ", "DavkaCelkK", "vyplacená"},
                                 {"DruhPNZ", "DruhPNK", "druh"},          {"ObdobiOdDoZ", "ObdobiOdDoK", "od  -  do"},
                                 {"HodNemociZ", "HodNemociK", "hod."},    {"DnyKalMesZ", "DnyKalZ", "měsíc"},
                                 {"DnyKalZ", "VypPrumNPZ", "celkem"},      {"VypPrumNPZ", "VypPrumNPK", "plný"},
                                 {"RedZ", "RedK", "redukovaný"}};
    for (const auto& h : h5) t.PlaceElement(1, h[0], "Nadpis5Z", h[1], "Nadpis5K", pts::Text(h[2], pts::kLeft));
    // The third text is the element's name and the fourth the column it reads, which must exist in
    // kSNaRoColumns; the placing call passes them in the opposite order.
    const char* const body[][4] = {{"KodMZ", "KodMK", "KodM", "KodM"},
                                   {"ZkrNahrZ", "DokladK", "ZkrNahrNP", "_ZkrNahrNP"},
                                   {"DavkaCelkZ", "DavkaCelkK", "NahradaVyplac", "NahrV"},
                                   {"DruhPNZ", "DruhPNK", "KodOdch", "KodOd"},
                                   {"ObdobiOdDoZ", "ObdobiOdDoK", "ObdobiOdDo", "_ObdobiOdDo"},
                                   {"HodNemociZ", "HodNemociK", "HodNemoci", "HodNe"},
                                   {"DnyKalMesZ", "DnyKalMesK", "DnyKalMes", "DnyKM"},
                                   {"DnyKalZ", "DnyKalK", "DnyKal", "DnyKa"},
                                   {"VypPrumNPZ", "VypPrumNPK", "VypPrumNP", "VyPNP"},
                                   {"RedZ", "RedK", "PrumNP", "RPrNP"}};
    for (std::size_t i = 0; i < std::size(body); ++i) {
      const auto& b = body[i];
      // The first two entries are texts and are aligned left; the rest are aligned right.
      // Inserting a row at the top of the table shifts this boundary.
      t.PlaceElement(2, b[0], "Data1Z", b[1], "Data1K", pts::Column(b[3], b[2], i < 2 ? pts::kLeft : pts::kRight));
    }
    // Groups by the key built in CollectSickPayRegisterRows. Rows of one employee must be
    // adjacent, which the collector ensures by finishing one employee before the next.
    auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(*pts::Column("_OsCisId", "_OsCisId", pts::kLeft)));
    group.SetOptions(1);
    // The names Data1Z and Data1K are used again for the group, once with kind 5 and once with
    // kind 6 below, each with its own positions apart from those of the data section.
    t.AddAnchor(15, "Data1Z", &group, 5);
    t.AddAnchorRelative("Data1K", 5, 20, "Data1Z", &group);
    t.PlaceElementInGroup(group, false, "UtvarZ", "Data1Z", "UtvarK", "Data1K", pts::Column("Y1b", "UTVAR", pts::kLeft, pts::kBold));
    t.PlaceElementInGroup(group, false, "OsCisZ", "Data1Z", "OsCisK", "Data1K", pts::Column("Y1a", "OSCIS", pts::kLeft, pts::kBold));
    t.PlaceElementInGroup(group, false, "JmenoZ", "Data1Z", "JmenoK", "Data1K",
                          pts::Column("JmenoTituly", "_JMENO", pts::kLeft, pts::kBold));
    t.PlaceElementInGroup(group, false, "DavkaCelkZ", "Data1Z", "DnyKalK", "Data1K",
                          pts::Column("_RokNar", "RokNarozen", pts::kRight, pts::kBold));
    for (const auto& [name, at] : {std::pair{"UseckaZ", 5}, {"Data1Z", 10}, {"Data1K", 25}, {"UseckaK", 30}})
      t.AddAnchor(at, name, &group, 6);
    t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", "RedK", "UseckaK",
                          pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 1));
    t.PlaceElementInGroup(group, true, "UtvarZ", "Data1Z", "DavkaCelkK", "Data1K",
                          pts::Text("Součet celkem od začátku roku", pts::kLeft, pts::kBold));
    // Shows the running amount stored in the rows instead of summing in the layout; the hours
    // below work the same way.
    t.PlaceElementInGroup(group, true, "DavkaCelkZ", "Data1Z", "DavkaCelkK", "Data1K",
                          pts::Column("_DavkaSkupinaJmenoOC", "SkupinaDavka", pts::kRight, pts::kBold));
    t.PlaceElementInGroup(group, true, "HodNemociZ", "Data1Z", "HodNemociK", "Data1K",
                          pts::Column("_KalDnyPDSkupinaJmenoOC", "SkupinaHodiny", pts::kRight, pts::kBold));
  });
}

// An empty selection keeps all employees who are not cancelled. A non-empty one prunes the view's
// list from the end, so that deleting an entry does not shift those still to be checked.
void PrintSickPayRegister(const std::vector<std::int32_t>& chosen) {
  g_job.reset();
  TReportCompanyParams company;
  // The company parameters are ensured before CompanyParams() is used for the period and the
  // month.
  company.Ensure();
  params::TParam& p = params::CompanyParams();
  std::string period = p.GetPeriodText();
  if (!p.IsStateOut()) {
    (void)core::InformOk("Upozornění",
                         "V aktuálním období zpracování jste ve stavu IN-před výpočtem\rProto nebudou data aktuálního "
                         "měsíce k dispozici");
    // The heading then names the previous period as the end of the register.
    period = core::PeriodToSlashText(p.GetPreviousPeriod());
  }
  g_job = printtemplates::TExtKovraSes::CreateFull(1, 0, BuildSickPayRegisterLayout,
                                                   [] { return std::make_unique<TNahrRokTableIndexFilter>(); },
                                                   IsNotCancelledEmployee, {}, 0);
  // The downcast is valid because the factory passed to CreateFull creates exactly this type. The
  // job keeps ownership of the view.
  auto* view = static_cast<TNahrRokTableIndexFilter*>(g_job->GetFilter());
  // Only the chosen employees stay in the register's list.
  if (!chosen.empty() && view->EOLKmen)
    for (int i = view->EOLKmen->Count() - 1; i >= 0; --i)
      if (master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(i);
          e && std::find(chosen.begin(), chosen.end(), e->ItemInteger("Y1a")) == chosen.end())
        view->EOLKmen->Delete(i);
  // A month above 12 counts as December and one below 1 as January, so at least one month is read.
  const int last_month = std::clamp(static_cast<int>(p.GetMonth()), 1, 12);
  // Runs after the selection has been applied and before the collector asks the employees for
  // their cases.
  view->LoadSickPayCompensation(true, 1, last_month, -1);
  g_job->BeginProgress("Rejstřík náhrad PN", 100);
  // The digit character becomes a number: '3' - '0' is 3. Columns are added in table order, which
  // fixes the meaning of each cell.
  for (const auto& c : kSNaRoColumns) g_job->AddColumn(c[0], c[1][0] - '0');
  // The collector dereferences the row table without a check, so it has to be created first.
  g_job->BuildRowTable();
  CollectSickPayRegisterRows(*g_job, *view, -1, last_month, p.GetYear());
  g_job->ProgressInitialized();
  g_job->BuildLayout();
  g_job->SetParameter(0, CompanyParameterText("P001"));
  g_job->SetParameter(1, CompanyParameterText("P006"));
  g_job->SetParameter(2, "Případy pracovní neschopnosti od počátku roku do " + period);
  g_job->SetParameter(3, core::FormatShortDate(core::TodayDate()));
  g_job->SetParameter(4, "příloha mzdového listu");
  g_job->PublishColumnNames();
  g_job->AllowSaveToEmployeeDocuments(true);
  (void)g_job->Execute(false);
}

void FreeSickPayRegister() {
  // Resetting an empty pointer does nothing, so this step also holds when no register was printed.
  g_job.reset();
  // This register frees the company parameters whoever made them.
  params::ResetCompanyParams();
}


}  // namespace pel::reports
