/*
 * Prints the hourly-wage reports from one table of descriptions: a run looks up its description by
 * number, creates a print job with a filter for it, loads the lists, has FillRows sort the lines
 * and make the rows, adds the columns and executes the job. The job reads its cells from the
 * filter by column name. Names entered in the constructor are computed from running sums over the
 * rows, and other names go to the row's own record. Those sums depend on the sort order, so a
 * group's keys and the report's sort order have to agree. FillRows must come after the lists are
 * loaded and before the job is executed.
 */
#include "reports/hourlywages/HourlyWageReports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/wageitems/WageItems.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

using K = THMzKey;

// Built on first use and never changed afterwards. Filters keep references and running jobs keep
// pointers to its elements, so nothing may be added to the vector or moved within it later.
const std::vector<THMzReport>& HourlyWageReports() {
  static const std::vector<THMzReport> reports = [] {
    std::vector<THMzReport> r;
    const std::string employees = "Hodinové mzdy zaměstnanců za období ";
    const std::string progress = "DAzud - Hodinové mzdy zaměstnanců";
    const std::string by_unit = "DAzud - Hodinové mzdy zaměstnanců dle kalk. jednice";
    // The initializers are positional: after the groups come norm hours, employees, levy,
    // abbreviation of kind 94 and the sort order. Four flags of one type stand side by side, so a
    // field inserted between them in THMzReport would shift their meaning without an error. The
    // wage-kind group here is also keyed by the cost centre, though the centre has no group of its
    // own.
    r.push_back({177,
                 {{"OsCis", {K::Employee}}, {"DruhMzdy", {K::CostCentre, K::Employee, K::WageKind}}},
                 true, true, false, true, 6, employees, progress});
    r.push_back({167,
                 {{"NaklStr", {K::CostCentre}},
                  {"OsCis", {K::CostCentre, K::Employee}},
                  {"DruhMzdy", {K::CostCentre, K::Employee, K::WageKind}}},
                 true, true, false, true, 1, employees, progress});
    r.push_back({168,
                 {{"NaklStr", {K::CostCentre}},
                  {"KalkJednice", {K::CostCentre, K::Unit}},
                  {"DruhMzdy", {K::CostCentre, K::Unit, K::WageKind}}},
                 true, false, true, true, 2, "Hodinové mzdy dle nákladových středisek za období ", progress});
    // The keys of a group are compared as a set, so their order within the braces does not matter;
    // the order of the groups does, the outermost coming first.
    r.push_back({169,
                 {{"KalkJednice", {K::Unit}},
                  {"NaklStr", {K::Unit, K::CostCentre}},
                  {"DruhMzdy", {K::CostCentre, K::Unit, K::WageKind}}},
                 true, false, true, false, 3, "Hodinové mzdy dle kalkulační jednice/zakázek za období ", by_unit});
    r.push_back({170,
                 {{"KalkJednice", {K::Unit}},
                  {"OsCis", {K::Unit, K::Employee}},
                  {"DruhMzdy", {K::Unit, K::Employee, K::WageKind}}},
                 false, true, false, true, 4, "Kalkulační jednice/zakázka dle zaměstnanců za období ", progress});
    r.push_back({171,
                 {{"DruhPrace", {K::WorkType}},
                  {"KalkJednice", {K::WorkType, K::Unit}},
                  {"NaklStr", {K::WorkType, K::Unit, K::CostCentre}},
                  {"DruhMzdy", {K::WorkType, K::Unit, K::CostCentre, K::WageKind}}},
                 true, false, false, true, 5, "Hodinové mzdy dle výkonu/druhu práce za období ", by_unit});
    return r;
  }();
  return reports;
}

// In the order of the first four values of TSums, so that the index of a word is also the index of
// its sum. The fifth value, the insurable amount, has no word and is read only by the levy
// columns.
constexpr const char* kMeasureWords[] = {"NormHod", "OdprHod", "PripNah", "Mzda"};

// Right-aligned with leading zeros, or cut to the first characters when longer.
std::string PadLeftZeros(std::int64_t value, std::size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  // Gives "007" for 7 at width 3. A number that is too long loses its last digits: 1234567 at
  // width 6 becomes "123456".
  return s.substr(0, width);
}

// A positive sum of whole hundredths of an hour, or of whole crowns, as
// FormatRealFixed writes it; built from the whole number, as the rows ask
// for every sum of every line.
std::string SumText(double value, int decimals) {
  // Rounding first brings a sum of binary fractions back to whole hundredths: 2.5 becomes 250 and
  // is printed as "2.50". The blanks that HundredthsText may put in front are dropped, as the
  // caller wants the bare number.
  if (decimals == 0) return std::to_string(std::llround(value));
  std::string text = worktickets::HundredthsText(std::llround(value * 100));
  return text.substr(text.find_first_not_of(' '));
}

// Kept in the application context and not in a global, so the job lives on after the run procedure
// returns, until the next run or the free procedure.
struct THMzRun : TJobRunState {};
THMzRun& Run() { return base::CurrentAppContext().LayerState<THMzRun>(); }

}  // namespace

const THMzReport* HourlyWageReport(int number) {
  for (const THMzReport& r : HourlyWageReports())
    if (r.number == number) return &r;
  return nullptr;
}

// Kind 17 lies inside the range but is not worked time, hence the split into 10 to 16 and then 18
// and 19.
bool IsWorkedHoursKind(int kind) { return (kind >= 10 && kind <= 16) || kind == 18 || kind == 19 || kind == 60 || kind == 61; }

bool HasWageKindAbbreviation(int kind, bool with_94) {
  return (kind >= 10 && kind <= 61) || (kind >= 71 && kind <= 73) || kind == 86 || kind == 91 || kind == 92 ||
         (with_94 && kind == 94);
}

// Health rates are looked up by year alone, the social rate by the whole period. A year without
// health rates falls back to 9 percent. For March 2026 the two add up to 0.338.
double ApproximateLevyRate(core::TYPOBDOBI period) {
  const auto health = core::statutory::health_rates(period.ROK);
  return static_cast<double>(payrolldata::EmployerSocialRate(false, false, false, period)) +
         (health ? health->employer : 0.09);
}

std::string HourlyWageSumKey(const std::string& measure, const std::string& group) {
  return "_Suma" + measure + "Skupina" + group;
}

// Enters each computed column under its full name once, so that a cell costs one lookup and no
// text is put together per row. The report is kept by reference and must outlive the filter.
THMzTTableIndexFilter::THMzTTableIndexFilter(const THMzReport& report) : report_(report) {
  using TKind = TComputed::TKind;
  // Without norm hours the columns of measure 0 are not entered at all, while the other measures
  // keep their indexes 1 to 3.
  const int first = report.norm_hours ? 0 : 1;
  for (int m = first; m < 4; ++m) {
    for (std::size_t g = 0; g < report.groups.size(); ++g)
      computed_[HourlyWageSumKey(kMeasureWords[m], report.groups[g].word)] = {TKind::Sum, m, static_cast<int>(g), "", {}};
    // Group -1 marks the company total, which belongs to no entry of report.groups.
    computed_[HourlyWageSumKey(kMeasureWords[m], "Celkem")] = {TKind::Sum, m, -1, "", {}};
  }
  for (std::size_t g = 0; g < report.groups.size(); ++g) {
    const std::string& word = report.groups[g].word;
    // Enters the header text and the footer text of a group, both followed by the same row item.
    // The table keeps bare pointers and views, so the arguments have to be string literals.
    const auto label = [&](const char* words_z, const char* words_k, std::string_view item) {
      computed_["_" + word + "Z"] = {TKind::Label, 0, -1, words_z, item};
      computed_["_" + word + "K"] = {TKind::Label, 0, -1, words_k, item};
    };
    if (word == "NaklStr") label("Nákladové středisko:  ", "Celkem nákladové středisko:  ", "HSes_06");
    if (word == "OsCis") label("Osobní číslo:  ", "Celkem za zaměstnance:  ", "HSes_03");
    if (word == "KalkJednice")
      label("Kalkulační jednice/zakázka:  ", "Celkem kalkulační jednice/zakázka:  ", "HSes_13");
    if (word == "DruhPrace") label("Druh práce - výkon:  ", "Celkem druh práce - výkon:  ", "HSes_12");
    // The levy columns carry the index of their group, because the same word is the outer group in
    // one report and the inner one in the other.
    if (report.levy && (word == "NaklStr" || word == "KalkJednice")) {
      computed_["_SPZP" + word] = {TKind::Levy, 0, static_cast<int>(g), "", {}};
      computed_["_SPZP" + word + "Celkem"] = {TKind::LevyWithBase, 0, static_cast<int>(g), "", {}};
    }
  }
  if (report.number == 167 || report.number == 177) computed_["_DruhMzdyPripNaklStrK"] = {TKind::KindAndCentre, 0, -1, "", {}};
  // One set of running sums per group, as each group starts over at different rows.
  sums_.resize(report.groups.size());
}

THMzTTableIndexFilter::~THMzTTableIndexFilter() = default;

int THMzTTableIndexFilter::RowCount(int) { return static_cast<int>(rows_.size()); }

std::int64_t THMzTTableIndexFilter::KeyValue(THMzKey key, const worktickets::TWVetaDAzudSes& r) const {
  switch (key) {
    case K::CostCentre: return r.HSes_06;
    case K::Employee: return r.HSes_03;
    case K::WageKind: return r.HSes_07;
    case K::WorkType: return r.HSes_12;
    // The costing unit is a text and has no number; SameKeys compares it itself before it would
    // come here.
    case K::Unit: return 0;
  }
  return 0;
}

// Tells whether a row continues the group of the row before it. The row must be 1 or higher, as
// row - 1 is read without a check.
bool THMzTTableIndexFilter::SameKeys(const THMzGroup& group, int row) const {
  const auto& now = rows_[static_cast<std::size_t>(row)].Row();
  const auto& before = rows_[static_cast<std::size_t>(row - 1)].Row();
  // The keys of the outer groups count too. Where unit B ends centre 150 and also begins centre
  // 151, the unit is unchanged but the centre differs, so the unit's sums start over.
  for (THMzKey k : group.keys) {
    if (k == K::Unit) {
      if (now.HSes_13 != before.HSes_13) return false;
    } else if (KeyValue(k, now) != KeyValue(k, before)) {
      return false;
    }
  }
  return true;
}

void THMzTTableIndexFilter::FillRows(core::TYPOBDOBI period) {
  period_ = period;
  levy_rate_ = report_.levy ? ApproximateLevyRate(period) : 0;
  rows_.clear();
  insurable_.clear();
  // The new serial number goes along with every request for sums, and the sums are reset as well,
  // so that nothing added up over the former rows answers for the new ones.
  ++list_serial_;
  for (TSums& s : sums_) s.Reset();
  // Without a list the filter is left empty but valid, with no rows.
  if (!GrossWages) return;
  // A reference into the list: the personal numbers and the new order are written into the list
  // itself. An employee report therefore needs freshly loaded lines for each fill, since the field
  // no longer holds the ID afterwards.
  auto& lines = GrossWages->Records();
  if (report_.employees && EOLKmen) {
    // The period's file keys its lines by employee ID; the reports print
    // the personal number. A line whose employee is gone keeps the ID.
    for (auto& line : lines) {
      const std::int32_t id = line.Employee();
      if (master::Type_Kmen_obj* e = EOLKmen->FindById(id)) line.SetEmployee(e->PersonalNumber());
      // Set for lines without an employee as well, so that the key always equals the number the
      // line now shows.
      line.PersonalNumberKey = line.Employee();
    }
  }
  if (report_.sort == 5) {
    // The kind-of-work order compares only the first two digits of the
    // cost centre, which would interleave centres such as 150 and 151 of
    // one order into alternating blocks; within those two digits the whole
    // centre keeps each centre's lines together.
    std::vector<std::pair<std::string, std::size_t>> keyed;
    keyed.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string key = worktickets::TExtObjectListHrubeMzdySes::SortKey(lines[i], 5);
      // The last two characters of the key give way to the full centre and the wage kind. Both are
      // padded to a fixed width so that comparing texts orders them as numbers: centre 150 with
      // kind 10 adds "0000000150" and "010". The key must be at least two characters long.
      key.resize(key.size() - 2);
      keyed.emplace_back(key + PadLeftZeros(lines[i].Department(), 10) + PadLeftZeros(lines[i].WageKind(), 3), i);
    }
    // Lines with equal keys stay in the order of the file. Only keys and indexes are moved here;
    // the records are copied once, afterwards.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<worktickets::TType_HrubeMzdySes> sorted;
    sorted.reserve(lines.size());
    for (const auto& [key, i] : keyed) sorted.push_back(lines[i]);
    lines = std::move(sorted);
  } else {
    GrossWages->SortBy(report_.sort);
  }
  rows_.reserve(lines.size());
  insurable_.reserve(lines.size());
  // The wage item of each kind, looked up once: the file has hundreds of
  // thousands of lines and a few dozen kinds.
  std::array<payrolldata::Type_NazMPol_obj*, 256> items{};
  // Separate from the items, because a null pointer there is a valid answer: the kind has no wage
  // item and need not be looked up again. The 256 places cover every value of a one-byte kind.
  std::array<bool, 256> looked_up{};
  for (const auto& line : lines) {
    worktickets::TWVetaDAzudSes r;
    const int kind = line.WageKind();
    r.HSes_07 = line.WageKind();
    if (!looked_up[line.WageKind()]) {
      looked_up[line.WageKind()] = true;
      items[line.WageKind()] = EOLNazMPol ? EOLNazMPol->FindByNumber(kind) : nullptr;
    }
    payrolldata::Type_NazMPol_obj* item = items[line.WageKind()];
    if (item && HasWageKindAbbreviation(kind, report_.abbreviation_94)) r.HSes_05 = item->GetAbbreviation();
    if (report_.norm_hours) r.HSes_08 = line.NormHours() / 100.0;
    (IsWorkedHoursKind(kind) ? r.HSes_09 : r.HSes_10) = line.Hours() / 100.0;
    r.HSes_14 = line.Wage();
    if (report_.number != 170) r.HSes_06 = line.Department();
    // Cut before the rows are compared, so two units that agree in their first ten characters
    // count as one group.
    r.HSes_13 = line.UnitCode().substr(0, 10);
    if (report_.number == 171) r.HSes_12 = line.WorkType();
    if (report_.employees) {
      r.HSes_03 = line.Employee();
      // The line holds the personal number by now, so the search goes by that and not by the ID.
      // Where nobody is found the name stays empty and the row is still printed.
      master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->FindByPersonalNumber(r.HSes_03) : nullptr;
      double unused = 0;
      if (e) (void)e->GetItemByKey("Jmeno", r.HSes_04, unused);
    }
    rows_.push_back(worktickets::Type_DAzudSes_obj::CreateFromRecord(r));
    // Runs parallel to rows_, one entry per row under the same index. A kind without a wage item
    // is not insurable, so its wage enters the sums but not the levy.
    insurable_.push_back(item && item->SocPo() == 0);
  }
}

const THMzTTableIndexFilter::TSums::TAt& THMzTTableIndexFilter::SumsAt(int group, int row) {
  const THMzGroup& g = report_.groups[static_cast<std::size_t>(group)];
  // The callback supplies the five values of a row and whether the group starts over there. The
  // test for r > 0 comes first because row 0 has no row before it to compare with.
  return sums_[static_cast<std::size_t>(group)].At(row, list_serial_, RowCount(-1), [&](int r) {
    const auto& x = rows_[static_cast<std::size_t>(r)].Row();
    const double insurable = insurable_[static_cast<std::size_t>(r)] ? x.HSes_14 : 0.0;
    return std::pair{TSums::TValues{x.HSes_08, x.HSes_09, x.HSes_10, static_cast<double>(x.HSes_14), insurable},
                     r > 0 && !SameKeys(g, r)};
  });
}

bool THMzTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  key = key.substr(0, 50);
  // Rows outside the list are left to the base class, which keeps the index into rows_ below
  // within range.
  if (row < 0 || row >= RowCount(list)) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  const worktickets::Type_DAzudSes_obj& record = rows_[static_cast<std::size_t>(row)];
  const worktickets::TWVetaDAzudSes& r = record.Row();
  // Searches with the string_view itself, as the hash and the comparison accept one; no string is
  // made for each cell.
  const auto found = computed_.find(key);
  if (found == computed_.end()) return record.GetItemByKey(key, text, value);
  const TComputed& c = found->second;
  using TKind = TComputed::TKind;
  switch (c.kind) {
    case TKind::Sum: {
      // The company total does not depend on the group, so any group's sums would do, and the
      // first one is taken.
      const TSums::TAt& at = SumsAt(c.group < 0 ? 0 : c.group, row);
      const auto m = static_cast<std::size_t>(c.measure);
      value = c.group < 0 ? at.total[m] : at.group[m];
      // Zero and negative sums print as an empty cell, though value still returns the number: a
      // sum of -5 gives an empty text and the value -5. Wages have no decimals, hours have two.
      if (value > 0) text = SumText(value, c.measure == 3 ? 0 : 2);
      return true;
    }
    case TKind::Levy:
    case TKind::LevyWithBase: {
      // The insurable wages of the group so far, times the rate.
      const double base = SumsAt(c.group, row).group[4];
      // With 10 000 insurable and a rate of 0.338 the levy is 3 380 and, together with its base,
      // 13 380. Rounding happens only in the text: 12 345 gives 4 172.61 and prints as 4173.
      const double levy = base * levy_rate_;
      value = c.kind == TKind::LevyWithBase ? levy + base : levy;
      if (value > 0) text = core::FormatRealFixed(6, 0, false, value);
      return true;
    }
    case TKind::KindAndCentre:
      // With the cost centres as groups the wage kind alone; without them
      // the wage kind joined with the centre, so that a kind starts over
      // where the centre changes within an employee.
      if (report_.groups.front().word == "NaklStr") return record.GetItemByKey("HSes_07", text, value);
      // Kind 10 in centre 150 gives "10000150", and the same kind in centre 160 gives "10000160".
      text = PadLeftZeros(r.HSes_07, 2) + PadLeftZeros(r.HSes_06, 6);
      return true;
    case TKind::Label: {
      double item_value = 0;
      (void)record.GetItemByKey(c.item, text, item_value);
      text.insert(0, c.words);
      return true;
    }
  }
  return true;
}

// The job's filter must be a THMzTTableIndexFilter, as the cast is not checked. The columns are
// added before the layout is built, and their names published last.
void PrepareHourlyWageJob(printtemplates::TExtKovraSes& job) {
  auto& view = static_cast<THMzTTableIndexFilter&>(*job.GetFilter());
  const THMzReport& report = view.Report();
  job.BeginProgress(report.progress, 60);
  std::vector<std::string> labels;
  switch (report.number) {
    case 167: labels = {"_DruhMzdyPripNaklStrK", "_OsCisZ", "_OsCisK", "_NaklStrZ", "_NaklStrK", "HSes_03",
                        "HSes_04", "HSes_06", "HSes_07", "HSes_05", "HSes_08", "HSes_09", "HSes_10"}; break;
    case 177: labels = {"_DruhMzdyPripNaklStrK", "_OsCisZ", "_OsCisK", "HSes_03", "HSes_04", "HSes_06",
                        "HSes_07", "HSes_05", "HSes_08", "HSes_09", "HSes_10"}; break;
    case 168:
    case 169: labels = {"_NaklStrZ", "_NaklStrK", "_KalkJedniceZ", "_KalkJedniceK", "HSes_06", "HSes_13",
                        "HSes_07", "HSes_05", "HSes_08", "HSes_09", "HSes_10"}; break;
    case 170: labels = {"_OsCisZ", "_OsCisK", "_KalkJedniceZ", "_KalkJedniceK", "HSes_03", "HSes_04",
                        "HSes_13", "HSes_07", "HSes_05", "HSes_09", "HSes_10"}; break;
    default: labels = {"_NaklStrZ", "_NaklStrK", "_KalkJedniceZ", "_KalkJedniceK", "_DruhPraceZ", "_DruhPraceK",
                       "HSes_12", "HSes_06", "HSes_13", "HSes_07", "HSes_05", "HSes_08", "HSes_09", "HSes_10"};
  }
  for (const std::string& name : labels) job.AddColumn(name, 1);
  job.AddColumn("HSes_14", 3);
  // The sum columns of each measure, the innermost group first.
  std::vector<std::string> groups;
  for (auto g = report.groups.rbegin(); g != report.groups.rend(); ++g) groups.push_back(g->word);
  // Reports 169 and 171 put the costing unit before the cost centre, unlike the reversed group
  // order. Only the sequence of the columns changes, since each name carries its own group.
  if (report.number == 169) groups = {"DruhMzdy", "KalkJednice", "NaklStr"};
  if (report.number == 171) groups = {"DruhMzdy", "KalkJednice", "NaklStr", "DruhPrace"};
  groups.push_back("Celkem");
  // Each measure takes one column per group and one for the company: 16 columns for report 168,
  // and 12 for report 170 with its three measures.
  for (int m = report.norm_hours ? 0 : 1; m < 4; ++m)
    for (const std::string& g : groups) job.AddColumn(HourlyWageSumKey(kMeasureWords[m], g), 3);
  if (report.levy)
    for (const char* name : {"_SPZPKalkJednice", "_SPZPNaklStr", "_SPZPKalkJedniceCelkem", "_SPZPNaklStrCelkem"})
      job.AddColumn(name, 3);
  job.ProgressInitialized();
  job.BuildLayout();
  params::TParam* p = params::CompanyParamsOrNull();
  // Month 3 of 2026 becomes "03/2026", which is put directly after the title. Without company
  // parameters the period stays empty.
  const std::string period =
      p ? PadLeftZeros(p->GetMonth(), 2) + "/" + std::to_string(p->GetYear()) : std::string();
  job.SetParameter(0, CompanyParameterText("P001").substr(0, 50));
  job.SetParameter(1, report.title + period);
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

// An unknown number ends the run before anything is changed. Otherwise the job of the former run
// is released first, and the parameters are made available before the period is read from them.
void RunHourlyWageReport(int number) {
  const THMzReport* report = HourlyWageReport(number);
  if (!report) return;
  THMzRun& run = Run();
  run.job.reset();
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const core::TYPOBDOBI period{p.GetMonth(), p.GetYear()};
  // Both functions capture the pointer by value; it points into the static table and stays valid
  // however long the job keeps them.
  run.job = printtemplates::TExtKovraSes::CreateForTable(
      [report] { return std::make_unique<THMzTTableIndexFilter>(*report); },
      [report](std::ostream& out) { BuildHourlyWageLayout(*report, out); });
  // The filter belongs to the job, so this reference is good only as long as run.job is not
  // replaced.
  auto& view = static_cast<THMzTTableIndexFilter&>(*run.job->GetFilter());
  view.EOLNazMPol = std::make_unique<payrolldata::TExtObjectListNazMPol>();
  (void)view.EOLNazMPol->Load({});
  view.GrossWages = std::make_unique<worktickets::TExtObjectListHrubeMzdySes>();
  view.GrossWages->LoadFromFile(base::StartParams().GetPeriodDataDir(0) + worktickets::kReportSetFileName);
  // The employee list is loaded only for the reports that print employees; the others leave the
  // pointer empty, which FillRows allows for.
  if (report->employees && !view.EOLKmen) {
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    (void)view.EOLKmen->Load({});
  }
  view.FillRows(period);
  PrepareHourlyWageJob(*run.job);
  (void)run.job->Execute(false);
}

void FreeHourlyWageReport() { Run().Free(); }

void RegisterHourlyWageReportUnits() {
  // U_S_HMz1 serves 167 (with the dispatcher's cost-centre flag) and 177.
  reportengine::dispatch::RegisterReportUnit("U_S_HMz1", {[](const std::vector<std::int32_t>& args) {
                                                    // A first argument other than zero selects 167.
                                                    // Zero, or no argument at all, selects 177.
                                                    RunHourlyWageReport(!args.empty() && args[0] ? 167 : 177);
                                                    return reportengine::dispatch::ReportAnswer{};
                                                  },
                                                  FreeHourlyWageReport});
  // These units ignore their arguments. The number is copied into each function, because the loop
  // variable is gone by the time the dispatcher calls it.
  for (const auto& [unit, number] :
       {std::pair{"U_S_HMz2", 168}, {"U_S_HMz3", 169}, {"U_S_HMz4", 170}, {"U_S_HMz5", 171}})
    reportengine::dispatch::RegisterReportUnit(unit, {[number = number](const std::vector<std::int32_t>&) {
                                                RunHourlyWageReport(number);
                                                return reportengine::dispatch::ReportAnswer{};
                                              },
                                              FreeHourlyWageReport});
}

}  // namespace pel::reports
