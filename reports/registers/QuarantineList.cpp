/*
 * Prints the month's quarantine and isolation cases, one row per case grouped by employee, with
 * five totals at the end. PrintQuarantineList asks for the sort order, creates the job with its
 * filter and loads the sick pay cases; PrepareQuarantineListJob then fills the row table, the
 * parameters and the totals before the job is executed. Rows and totals come from two separate
 * walks over the same employees, both using ForEachCase and IsQuarantineRecord, so they cover the
 * same records. The layout refers to columns by name and to parameters by number, and both must
 * agree with what the preparation supplies.
 */
#include "reports/registers/QuarantineList.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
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

// The one job of this report. PrintQuarantineList replaces it, and the job supplies the filter
// used with it, so a pointer to that filter must not be kept once this is reset.
std::unique_ptr<printtemplates::TExtKovraSes> g_job;

// Rounds to the nearest whole number, halves away from zero: 0.4 becomes 0 and 0.5 becomes 1.
// Tests such as "greater than 0" below are made on the rounded value.
std::int64_t Integer(records::Type_Data_obj& r, const char* key) {
  return static_cast<std::int64_t>(std::llround(r.ItemValue(key)));
}
// The benefit code is the record's character itself, not the item's text.
char NahrPNKarCode(payrolldata::Type_NahrPN_obj& r) { return r.RateKind(); }

// The month's cases of the employee, in their stored order.
template <class F>
void ForEachCase(master::Type_Kmen_obj& e, int month, F&& f) {
  // The cast gives null when the employee has no cases or they are of another type; then, as for a
  // month outside 1 to 12, f is not called at all.
  auto* cases = dynamic_cast<payrolldata::TNahrPNPosObj*>(e.SickPayCases(true));
  if (!cases || month < 1 || month > 12) return;
  for (int i = 0; i < cases->Count(month); ++i)
    if (payrolldata::Type_NahrPN_obj* c = cases->Get(month, i)) f(*c);
}

// A birth number part without its leading blanks, padded with zeros: "
// 12345" and "012345" are the same person.
std::string BirthPart(const std::string& stored, int width) {
  // Works on a copy. Trailing blanks and NUL characters are removed as well as leading blanks,
  // since filler left at the end would make two spellings of one number differ.
  std::string t = stored;
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
  // Padding comes after the trimming; the other way round, blanks would count towards the width
  // and no zeros would be added.
  return core::PadLeftToWidth("0", t, width);
}

// Narrows a sum to 32 bits, or throws a RangeError that names the sum, so that a total too large
// stops the report instead of being printed wrapped.
std::int32_t Checked(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
    throw core::RangeError("Výpis karantén a izolací: součet přesahuje rozsah sestavy (" + std::to_string(v) + ").");
  return static_cast<std::int32_t>(v);
}

// Takes 64 bits so that the 32-bit totals and the count of persons can both be passed without a
// cast.
std::string GroupedNahrPNKar(std::int64_t v) { return core::InsertThousandsSpaces(std::to_string(v)); }

// Column names with a one-digit kind, turned into a number when the columns are added. The order
// is a contract with CollectQuarantineRows, which adds cells by position: 22 columns here, 22
// cells there. Inserting a column in one place alone would shift the values after it under wrong
// names.
constexpr const char* kNahrPNKarColumns[][2] = {
    {"Utvar", "0"}, {"JmenoTituly", "1"}, {"Y1a", "0"}, {"NahrV", "4"}, {"KodM", "4"}, {"_ZkrNahrNP", "1"},
    {"_Doklad", "1"}, {"KodOd", "4"}, {"DenZ", "4"}, {"DenK", "4"}, {"Dat21", "4"}, {"DnyKM", "4"},
    {"DnyKa", "4"}, {"DPMes", "4"}, {"DnyPr", "4"}, {"DnyNa", "4"}, {"HodNa", "4"}, {"_SazbaProc", "4"},
    {"_NahrVypoc", "4"}, {"NahCe", "4"}, {"_PrumPlny", "4"}, {"_PrumReduk", "4"}};

}  // namespace

// Decides by the rounded KodOd which cases belong to this report. The rows and the totals both ask
// here, so a code added to this test reaches both.
bool IsQuarantineRecord(payrolldata::Type_NahrPN_obj& record) {
  const std::int64_t code = Integer(record, "KodOd");
  return code == 6 || code == 84 || code == 1006;
}

// The caller's third argument is ignored and -1 is passed on in its place; the rest goes to the
// base class unchanged.
bool TNahrNPTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int, double& value, std::string& text) {
  return TExtTableIndexFilter::GetRowItemByKey(row, key, -1, value, text);
}

// Chooses the printed name of the compensation by its code. '3' and 'T' have a fixed text, 'V' has
// one if NahCe is not 0, and whatever remains takes the record's own text.
std::string TNahrNPTableIndexFilter::CompensationKindText(payrolldata::Type_NahrPN_obj& record) {
  switch (NahrPNKarCode(record)) {
    case '3': return "Náhrada nad limit ";
    case 'T': return "Karanténa příspěvek";
    case 'V':
      if (Integer(record, "NahCe") != 0) return "Náhrada za PN zák.";
      break;
    default: break;
  }
  return record.KindText();
}

// Gives the same dotted line for each record; the record is not looked at.
std::string TNahrNPTableIndexFilter::DocumentText(payrolldata::Type_NahrPN_obj&) {
  return "Doklad: ............................ ";
}

// Formats the number itself to two decimals, whereas the reduced average below takes the item's
// text as the record gives it.
std::string TNahrNPTableIndexFilter::FullAverageText(payrolldata::Type_NahrPN_obj& record) {
  return "Průměr dle ZP plný: " + core::FormatRealFixed(6, 2, true, record.ItemValue("VyPNP"));
}

std::string TNahrNPTableIndexFilter::ReducedAverageText(payrolldata::Type_NahrPN_obj& record) {
  return "Průměr dle ZP reduk.: " + record.ItemText("RPrNP");
}

// Adds up the paid amounts of the month by code and counts the persons who received a
// contribution. The sums run in 64 bits and are stored in the view's fields at the end, so an
// exception on the way leaves the earlier totals in place.
void TNahrNPTableIndexFilter::ComputeTotals(int month) {
  std::int64_t statutory = 0, above = 0, contribution = 0, grand = 0;
  // Keyed by birth number, so a person with two cases, or listed under two employments, counts
  // once.
  std::set<std::string> persons;
  // Without an employee list the count is 0 and the totals come out as zeros.
  const int count = EOLKmen ? RowCount(-1) : 0;
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(i, -1);
    if (!e) continue;
    ForEachCase(*e, month, [&](payrolldata::Type_NahrPN_obj& c) {
      if (!IsQuarantineRecord(c)) return;
      const std::int64_t paid = Integer(c, "NahrV");
      switch (NahrPNKarCode(c)) {
        case 'V': statutory += paid; break;
        case '3': above += paid; break;
        case 'T':
          contribution += paid;
          // Only a contribution above zero makes the person count; a case with nothing paid still
          // takes part in the sums.
          if (paid > 0)
            persons.insert(BirthPart(e->m().text(master::kmen::RODNECIS1), 6) +
                           BirthPart(e->m().text(master::kmen::RODNECIS2), 4));
          break;
        default: break;
      }
      // Added whatever the code, so the grand total can exceed the three others together. Paid
      // amounts of 1 000 for 'V', 200 for '3', 300 for 'T' and 50 for another code give 1 550, not
      // 1 500.
      grand += paid;
      // Each total stays within what the sheet prints.
      (void)Checked(statutory), (void)Checked(above), (void)Checked(contribution), (void)Checked(grand);
    });
  }
  StatutoryTotal = Checked(statutory);
  AboveLimitTotal = Checked(above);
  ContributionTotal = Checked(contribution);
  GrandTotal = Checked(grand);
  ContributionPersonCount = static_cast<int>(persons.size());
}

// Appends one row per case to the job's table, employee by employee in the view's order. The table
// must have been built before, and the cells must follow the order of kNahrPNKarColumns.
void CollectQuarantineRows(printtemplates::TExtKovraSes& job, TNahrNPTableIndexFilter& view, int month) {
  const int count = view.EOLKmen ? view.RowCount(-1) : 0;
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, -1);
    if (!e) continue;
    ForEachCase(*e, month, [&](payrolldata::Type_NahrPN_obj& c) {
      if (!IsQuarantineRecord(c)) return;
      core::TRadkySloupceSes& rows = *job.RowTable();
      // NewItem and CommitItem enclose the cells of one row. A value that is missing still gets an
      // empty cell, as the cells have no names here and are told apart by position.
      rows.NewItem();
      rows.AddCell(c.ItemText("Utvar"));
      rows.AddCell(e->ItemText("JmenoTituly"));
      rows.AddCell(e->ItemText("Y1a"));
      rows.AddCell(c.ItemText("NahrV"));
      // The code is shown when the rounded NahCe is above 0 and the character is greater than a
      // blank. Otherwise the cell is empty, while the text of the kind beside it is still filled
      // in.
      rows.AddCell(Integer(c, "NahCe") > 0 && NahrPNKarCode(c) > ' ' ? std::string(1, NahrPNKarCode(c)) : std::string());
      rows.AddCell(TNahrNPTableIndexFilter::CompensationKindText(c));
      rows.AddCell(TNahrNPTableIndexFilter::DocumentText(c));
      for (const char* k : {"KodOd", "DenZ", "DenK"}) rows.AddCell(c.ItemText(k));
      const core::TYPDATUM paid_to = c.ItemDate("Dat21", true);
      // A year of 0 marks a missing date, which is printed as an empty cell.
      rows.AddCell(paid_to.ROK ? core::DateToDotText(paid_to) : std::string());
      for (const char* k : {"DnyKM", "DnyKa", "DPMes", "DnyPr", "DnyNa", "HodNa"}) rows.AddCell(c.ItemText(k));
      // The rate appears only beside a reduced average that rounds to at least 1; with 0.4 the
      // cell stays empty.
      rows.AddCell(Integer(c, "RPrNP") > 0 ? c.ItemText("_SazbaProc") : std::string());
      rows.AddCell(c.ItemText("_NahrVypoc"));
      rows.AddCell(c.ItemText("NahCe"));
      rows.AddCell(TNahrNPTableIndexFilter::FullAverageText(c));
      rows.AddCell(TNahrNPTableIndexFilter::ReducedAverageText(c));
      rows.CommitItem();
    });
  }
}

// Describes the page: section 1 is the heading, 2 the row of a case, 3 the totals. Anchors are
// added first and elements then placed between them by name, so a renamed anchor has to be changed
// in both places.
void BuildQuarantineListLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)WriteTemplateGuarded(out, "Náhrady NP", [](pt::TptsSestava& t) {
    t.SetPageFormat(0, 826, 1169, 15, 15, 10, 10, 1, 0);
    t.SetFont("Fulvia Condensed", 10, 0, 0);
    // The horizontal positions come in pairs: the name ending in Z is a cell's left edge, the one
    // ending in K its right edge. Section heading, rows and totals share them, which keeps the
    // columns aligned.
    for (const auto& [name, at] :
         {std::pair{"UtvarZ", 1}, {"UtvarK", 41}, {"OsCisZ", 42}, {"OsCisK", 82}, {"JmenoZ", 87}, {"JmenoK", 237},
          {"KodMZ", 1}, {"KodMK", 16}, {"ZkrNahrZ", 17}, {"ZkrNahrK", 67}, {"DokladZ", 117}, {"DokladK", 197},
          {"NahrVyplZ", 198}, {"NahrVyplK", 238}, {"KodOdchZ", 242}, {"KodOdchK", 267}, {"DenZacZ", 272},
          {"DenZacK", 292}, {"DenKonZ", 297}, {"DenKonK", 317}, {"NahrDoZ", 322}, {"NahrDoK", 377},
          {"DnyKalMesZ", 387}, {"DnyKalMesK", 407}, {"DnyKalZ", 408}, {"DnyKalK", 433}, {"DnyMesZ", 438},
          {"DnyMesK", 463}, {"DnyPracZ", 464}, {"DnyPracK", 489}, {"DnyNahrZ", 499}, {"DnyNahrK", 524},
          {"HodNahrZ", 529}, {"HodNahrK", 559}, {"SazbaProcZ", 564}, {"SazbaProcK", 609}, {"NahrVypocZ", 614},
          {"NahrVypocK", 664}, {"NahrCelkZ", 665}, {"NahrCelkK", 715}, {"Str1Z", 666}, {"Str1K", 685},
          {"Str2Z", 690}, {"Str2K", 710}})
      t.AddAnchor(at, name, nullptr, 7);
    pts::ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                             {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"Nadpis5Z", 3},
                             {"Nadpis5K", 15}, {"UseckaK", 10}});
    pts::ChainAnchors(t, 2, {{"Data2Z", 1}, {"Data2K", 15}});
    for (const auto& [name, at] : {std::pair{"UseckaZ", 10}, {"Data0Z", 20}, {"Data0K", 30}, {"Data1Z", 40},
                                   {"Data1K", 50}, {"Data2Z", 60}, {"Data2K", 70}, {"Data3Z", 80}, {"Data3K", 90},
                                   {"Data4Z", 100}, {"Data4K", 110}, {"UseckaK", 130}})
      t.AddAnchor(at, name, nullptr, 3);
    t.SetSectionOption(1, nullptr, 10);

    pts::PlacePageOfPages(t);
    pts::PlaceTitleParameters(t, "UtvarZ", "NahrCelkZ", "NahrCelkK", 12);
    t.PlaceElement(1, "UtvarZ", "UseckaZ", "NahrCelkK", "UseckaK",
                   pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom, 3));
    // The upper line of the headings. Some captions span several columns, such as "Neschopnost",
    // which runs from KodOdchZ to DenKonK above "druh", "od" and "do" of the lower line.
    const char* const h4[][3] = {{"UtvarZ", "UtvarK", "Útvar"},          {"OsCisZ", "OsCisK", "Os.Číslo"},
                                 {"JmenoZ", "JmenoK", "Příjmení a jméno"}, {"NahrVyplZ", "NahrVyplK", "Náhrada"},
                                 {"KodOdchZ", "DenKonK", "Neschopnost"},   {"NahrDoZ", "NahrDoK", "Náhrada"},
                                 {"DnyKalMesZ", "DnyKalK", "Kal.dny"},     {"DnyMesZ", "DnyPracK", "Prac.dny"},
                                 {"DnyNahrZ", "HodNahrK", " Náhrada"},     {"SazbaProcZ", "SazbaProcK", "Sazba %"},
                                 {"NahrVypocZ", "NahrVypocK", "Náhrada"},  {"NahrCelkZ", "NahrCelkK", "Náhrada"}};
    for (const auto& h : h4) t.PlaceElement(1, h[0], "Nadpis4Z", h[1], "Nadpis4K", pts::Text(h[2], pts::kCentre));
    const char* const h5[][3] = {{"UtvarZ", "JmenoK", "Kód dávky"},    {"NahrVyplZ", "NahrVyplK", "vyplacená"},
                                 {"KodOdchZ", "KodOdchK", "druh"},      {"DenZacZ", "DenZacK", "od"},
                                 {"DenKonZ", "DenKonK", "do"},          {"NahrDoZ", "NahrDoK", "do"},
                                 {"DnyKalMesZ", "DnyKalMesK", "měs."},  {"DnyKalZ", "DnyKalK", "celk."},
                                 {"DnyMesZ", "DnyMesK", "měs."},        {"DnyPracZ", "DnyPracK", "celk."},
                                 {"DnyNahrZ", "DnyNahrK", "dny"},       {"HodNahrZ", "HodNahrK", "hod"},
                                 {"NahrVypocZ", "NahrVypocK", "vypočtená"}};
    for (const auto& h : h5) t.PlaceElement(1, h[0], "Nadpis5Z", h[1], "Nadpis5K", pts::Text(h[2], pts::kCentre));

    // Left anchor, right anchor, element name and column name. The last must be one of the names
    // in kNahrPNKarColumns.
    const char* const body[][4] = {
        {"KodMZ", "KodMK", "KodM", "KodM"},          {"ZkrNahrZ", "NahrVyplK", "ZkrNahrNP", "_ZkrNahrNP"},
        {"DokladZ", "DokladK", "Dokl", "_Doklad"},   {"NahrVyplZ", "NahrVyplK", "NahrVypl", "NahrV"},
        {"KodOdchZ", "KodOdchK", "KodOdch", "KodOd"}, {"DenZacZ", "DenZacK", "DenZac", "DenZ"},
        {"DenKonZ", "DenKonK", "DenKon", "DenK"},    {"NahrDoZ", "NahrDoK", "Dat21Dne", "Dat21"},
        {"DnyKalMesZ", "DnyKalMesK", "DnyKalMes", "DnyKM"}, {"DnyKalZ", "DnyKalK", "DnyKal", "DnyKa"},
        {"DnyMesZ", "DnyMesK", "DnyPracMes", "DPMes"}, {"DnyPracZ", "DnyPracK", "DnyPrac", "DnyPr"},
        {"DnyNahrZ", "DnyNahrK", "DnyNahr", "DnyNa"}, {"HodNahrZ", "HodNahrK", "HodNahr", "HodNa"},
        {"SazbaProcZ", "SazbaProcK", "SazbaProc", "_SazbaProc"}, {"NahrVypocZ", "NahrVypocK", "NahradaVypoc", "_NahrVypoc"},
        {"NahrCelkZ", "NahrCelkK", "NahrCelk", "NahCe"}};
    for (std::size_t i = 0; i < std::size(body); ++i) {
      const auto& b = body[i];
      // The first three entries are aligned left and the rest right, by index, so a new text
      // column placed further down would need this test changed.
      t.PlaceElement(2, b[0], "Data2Z", b[1], "Data2K", pts::Column(b[3], b[2], i < 3 ? pts::kLeft : pts::kRight));
    }
    // Groups the rows by Y1a. The department, number, name and both averages stand in the group's
    // line, so they are not repeated in the rows of each case.
    auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(*pts::Column("Y1a", "_OsCis", pts::kLeft)));
    t.AddAnchor(20, "Data1Z", &group, 5);
    t.AddAnchorRelative("Data1K", 5, 15, "Data1Z", &group);
    t.PlaceElementInGroup(group, false, "UtvarZ", "Data1Z", "UtvarK", "Data1K", pts::Column("Utvar", "UTVAR", pts::kLeft, pts::kBold));
    t.PlaceElementInGroup(group, false, "OsCisZ", "Data1Z", "OsCisK", "Data1K", pts::Column("Y1a", "OSCIS", pts::kLeft, pts::kBold));
    t.PlaceElementInGroup(group, false, "JmenoZ", "Data1Z", "JmenoK", "Data1K",
                          pts::Column("JmenoTituly", "_JMENO", pts::kLeft, pts::kBold));
    t.PlaceElementInGroup(group, false, "NahrVyplK", "Data1Z", "NahrDoK", "Data1K", pts::Column("_PrumPlny", "PrumPlny", pts::kLeft));
    t.PlaceElementInGroup(group, false, "DnyMesK", "Data1Z", "NahrCelkK", "Data1K", pts::Column("_PrumReduk", "PrumReduk", pts::kLeft));

    t.PlaceElement(3, "UtvarZ", "UseckaZ", "NahrCelkK", "UseckaK", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop, 3));
    t.PlaceElement(3, "UtvarZ", "UseckaZ", "NahrCelkK", "UseckaK", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameBottom, 3));
    // The number beside each caption is the job parameter that holds the total. The page order
    // differs from the numbering: the contribution comes first but is parameter 7.
    const std::pair<const char*, int> totals[] = {{"Vyplacený příspěvek karanténa(Izolačka):", 7},
                                                  {"Vyplacené náhrady v zákonné výši:", 4},
                                                  {"Vyplacené náhrady nad limit:", 5},
                                                  {"Vyplacené náhrady celkem:", 6},
                                                  {"Počet zaměstnanců s karanténním příspěvkem:", 8}};
    // Row r uses the anchors Data0 to Data4 of section 3. Caption and figure share one cell, the
    // first aligned left and the second right, so a sixth total would need a further pair of
    // anchors.
    for (int r = 0; r < 5; ++r) {
      const std::string z = "Data" + std::to_string(r) + "Z", k = "Data" + std::to_string(r) + "K";
      t.PlaceElement(3, "UtvarZ", z, "NahrVyplK", k, pts::Text(totals[r].first, pts::kLeft, 0, 11));
      t.PlaceElement(3, "UtvarZ", z, "NahrVyplK", k, pts::Parameter(totals[r].second, pts::kRight, 11));
    }
  });
}

// Fills a newly created job from a view whose cases are already loaded. The order matters:
// columns, then layout and row table, then the rows, which are written into that table.
void PrepareQuarantineListJob(printtemplates::TExtKovraSes& job, TNahrNPTableIndexFilter& view, int month) {
  job.BeginProgress("Výpis karantén a izolací", 60);
  // The kind is stored as a character, so subtracting '0' gives its number: "4" becomes 4.
  for (const auto& c : kNahrPNKarColumns) job.AddColumn(c[0], c[1][0] - '0');
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  CollectQuarantineRows(job, view, month);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, "Karantény a izolace za období " + CompanyParameterText("VP001"));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  // Must run before the parameters below are set, as they read the view's totals. A sum beyond 32
  // bits leaves this method here with an exception.
  view.ComputeTotals(month);
  // Numbers 4 to 8 are the ones the layout's totals refer to; changing one here means changing it
  // there.
  job.SetParameter(4, GroupedNahrPNKar(view.StatutoryTotal));
  job.SetParameter(5, GroupedNahrPNKar(view.AboveLimitTotal));
  job.SetParameter(6, GroupedNahrPNKar(view.GrandTotal));
  job.SetParameter(7, GroupedNahrPNKar(view.ContributionTotal));
  job.SetParameter(8, GroupedNahrPNKar(view.ContributionPersonCount));
  job.PublishColumnNames();
  // A month without such records still prints its header and zero totals.
  job.Force = true;
}

// Runs the report for the company's current month: any earlier job is dropped, the order chosen,
// the cases loaded, and the job prepared and executed.
void PrintQuarantineList() {
  g_job.reset();
  TReportCompanyParams company;
  company.Ensure();
  // Frees the job on each way out, by return or by exception. Being declared after company, it is
  // destroyed first, so the job is gone before the company parameters are released.
  struct Free {
    ~Free() { FreeQuarantineList(); }
  } free_job;
  const int choice = ChooseSortOrder({"1 - Osobní číslo", "2 - Příjmení a jméno", "3 - Útvar + Osobní číslo",
                                      "4 - Útvar + Příjmení a jméno"});
  // Anything outside 1 to 4 ends with a message and no report. The check also keeps the index into
  // kSorts within its four entries.
  if (choice <= 0 || choice > 4) {
    (void)core::InformOk("Sestava nevytvořena", "Sestava nebude vytvořena - nebylo vybráno třídění");
    return;
  }
  // Translates the choice into the sort number given to the job, which is not the same: choice 2
  // gives 5 and choice 3 gives 2.
  constexpr int kSorts[] = {1, 5, 2, 7};
  g_job = printtemplates::TExtKovraSes::CreateFull(1, 0, BuildQuarantineListLayout,
                                                   [] { return std::make_unique<TNahrNPTableIndexFilter>(); }, {}, {},
                                                   kSorts[choice - 1]);
  // The cast holds because the factory passed to CreateFull makes this very type; the two must be
  // changed together.
  auto* view = static_cast<TNahrNPTableIndexFilter*>(g_job->GetFilter());
  const int month = params::CompanyParams().GetMonth();
  // Loads the cases with the same month as start and end. It has to come before the preparation,
  // which reads them for the rows and again for the totals.
  view->LoadSickPayCompensation(true, month, month, -1);
  PrepareQuarantineListJob(*g_job, *view, month);
  (void)g_job->Execute(false);
}

// May be called when there is no job; resetting an empty pointer does nothing.
void FreeQuarantineList() { g_job.reset(); }


}  // namespace pel::reports
