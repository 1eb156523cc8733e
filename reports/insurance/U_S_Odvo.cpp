/*
 * Adds up the employees' wage sheets over a range of months into sixteen report lines and prints
 * them as a levy report. PrintLeviesFromStartOfYear settles the range, loads the sheets into a
 * view, has BuildLevyTable fill it and runs a print job over it; the job's columns are answered by
 * name in GetRowItemByKey. View, job and flags live in one shared state, since the layout builder
 * gets only an output stream. That state must be set before the layout is built, and the job must
 * go before the view it reads.
 */
#include "reports/insurance/U_S_Odvo.h"

#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// View and job of the latest run stay here after printing until the next run or
// FreeLeviesFromStartOfYear drops them. The view is declared before the job, so destruction also
// takes the job first.
struct TLevyYearRun {
  std::unique_ptr<OdvodTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  TReportCompanyParams params;
  bool show_bases = true;
  int from = 1, to = 0;  // the range the layout draws
};

TLevyYearRun& LevyYearRun() { return base::CurrentAppContext().LayerState<TLevyYearRun>(); }

// Sums run in 64 bits and pass through here when stored, because the view's fields hold 32;
// 2147483648 already throws.
std::int32_t LevyYear32(std::int64_t v) {
  // A wrapped sum would print a plausible wrong figure.
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
    throw core::RangeError("Odvody za rok: součet přesahuje rozsah sestavy (" + std::to_string(v) + ").");
  return static_cast<std::int32_t>(v);
}

// One employee's month: items read by the names of the wage sheet.
class TLevyYearSheet {
 public:
  TLevyYearSheet(master::Type_Kmen_obj& e, int month) : e_(e), month_(month) {}
  std::int64_t Int(const char* name) {
    const auto [slot, n] = Resolve(name);
    return payrolldata::WageListInteger(e_, month_, slot, n, {}, slot == 3 ? "MzlKD" : "MzlHo", 0);
  }
  long double Real(const char* name) {
    const auto [slot, n] = Resolve(name);
    return payrolldata::WageListValue(e_, month_, slot, n, {}, slot == 3 ? "MzlKD" : "MzlHo", 0);
  }

 private:
  // Turns a name into its section and item number by prefix and remembers the answer, since the
  // same names come up for every employee and month. The memory is keyed by the pointer, not by
  // the text, so names must be string literals or otherwise stay unchanged at their address. An
  // unknown name throws instead of counting as zero.
  static std::pair<int, int> Resolve(const char* name) {
    static std::unordered_map<const char*, std::pair<int, int>> resolved;
    auto it = resolved.find(name);
    if (it != resolved.end()) return it->second;
    const std::string_view n(name);
    std::pair<int, int> r{0, 0};
    if (n.starts_with("M_")) r = {1, payrolldata::WageItemNumberOfAlias(n)};
    else if (n.starts_with("S_")) r = {2, payrolldata::DeductionVariableIndex(n)};
    else if (n.starts_with("KD_")) r = {3, payrolldata::CalendarDayItemIndex(n)};
    if (r.second <= 0) throw core::RangeError("Odvody za rok: neznámá položka mzdového listu " + std::string(n));
    resolved.emplace(name, r);
    return r;
  }
  master::Type_Kmen_obj& e_;
  int month_;
};

// Whether the month of this activity counts for the liability insurance.
bool LevyYearLiabilityActivity(std::int64_t kind, std::int64_t subkind) {
  // Kind 3 counts only with subkind 0, so (3, 0) passes and (3, 1) does not; the other accepted
  // kinds pass whatever their subkind.
  return kind < 3 || kind == 5 || kind == 8 || kind == 22 || (kind == 3 && subkind == 0);
}

const char* const kLevyYearQuarterLabels[4] = {"  I.Q:    ", " II.Q:    ", "III.Q:    ", " IV.Q:    "};

}  // namespace

OdvodTTableIndexFilter::OdvodTTableIndexFilter() = default;
OdvodTTableIndexFilter::~OdvodTTableIndexFilter() = default;

// Fills the view in three passes: raw amounts per employee and month, lines derived from the month
// totals, then the quarters' premiums. Positions count from the start of the range, so for months
// 4 to 6 position 1 is April. A range with to one below from has no positions and leaves every
// figure 0.
void OdvodTTableIndexFilter::BuildLevyTable(int from, int to, int year, int p315, double rate_per_mille, int list) {
  FromMonth = from;
  ToMonth = to;
  Lines = {};
  Sums = {};
  QuarterBases = {};
  QuarterPremiums = {};
  TotalPremium = 0;
  Refunds = 0;
  const int n = to - from + 1;
  std::array<std::array<std::int64_t, 12>, kLevyLineCount> lines{};
  // Per position: normal, rescue, high-risk bases without, then with the
  // premium discount; and the compensations.
  std::array<std::array<std::int64_t, 6>, 12> bases{};
  std::array<std::int64_t, 12> compensation{};
  std::array<std::int64_t, 4> quarter{};
  std::int64_t refunds = 0;
  const int count = EOLKmen ? EOLKmen->CountOf(list) : 0;
  for (int r = 0; r < count; ++r) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, list);
    if (e == nullptr) continue;
    for (int p = 1; p <= n; ++p) {
      const int m = from - 1 + p;
      const auto i = static_cast<std::size_t>(p - 1);
      TLevyYearSheet s(*e, m);
      const bool concurrent = s.Int("KD_Soubeh") > 0;
      // On a sheet marked concurrent the base stays whole; on the others the amount in
      // M_ZaklSocPojSoubeh comes off.
      std::int64_t b = s.Int("M_ZaklPojSoc");
      if (!concurrent) b -= s.Int("M_ZaklSocPojSoubeh");
      lines[0][i] += s.Int("M_HrubyPrijem");
      lines[2][i] += s.Int("S_SocPoj");
      // Health insurance and tax are taken only from sheets not marked concurrent, while gross
      // income and the employee's social insurance above come from all of them.
      if (!concurrent) {
        const long double health_base = s.Real("M_ZaklPojZdrav");
        const std::int64_t employee_health = s.Int("S_ZdrPoj");
        // The employer's share is what remains of the rounded 13.5 % after the employee's: a total
        // of 4050 with 1350 withheld leaves 2700. The two shares therefore add up to the rounded
        // total exactly.
        lines[4][i] += payrolldata::LevyRound(health_base * 0.135L) - employee_health;
        lines[5][i] += employee_health;
        lines[7][i] += s.Int("S_DanZeMzdy") + s.Int("S_Srz48") + s.Int("S_Srz49");
        lines[8][i] += s.Int("S_DanZvlSaz");
        lines[9][i] += s.Int("M_OpravaDanBon") + s.Int("M_DanBonus");
        lines[14][i] += core::RoundHalfEvenToInt64(health_base);
      }
      if (p315 == 2) {
        // Kept per month as well, because half of the month's total is refunded later; halving per
        // employee could round differently.
        const std::int64_t c = s.Int("M_NahrNPVZakVysi");
        lines[13][i] += c;
        compensation[i] += c;
      }
      const std::int64_t insured = s.Int("KD_JePojisten");
      if (insured == 1 || insured == 4) {
        lines[15][i] += b;
        // Adding 3 moves an amount to the discounted half of the six bases. A base of 30000 with
        // 12000 high-risk puts 12000 in index 2 and 18000 in index 0, or in 5 and 3 with the
        // discount; a rescue base goes whole to index 1 or 4.
        const std::size_t discount = s.Int("M_VZSocPojSleva") != 0 ? 3 : 0;
        if (s.Int("M_VZSocPojHasic") != 0) {
          bases[i][1 + discount] += b;
        } else {
          const std::int64_t risk = s.Int("M_VZSocPojRizikoveZam");
          if (risk != 0) bases[i][2 + discount] += risk;
          if (b - risk > 0) bases[i][0 + discount] += b - risk;
        }
      }
      refunds += s.Int("S_VratkaDane") + s.Int("S_Srz46");
      // The quarter follows the calendar month, not the position: April gives (4 - 1) / 3 = 1, the
      // second quarter.
      if (LevyYearLiabilityActivity(s.Int("KD_DruhCinnosti"), s.Int("KD_SpecCinnosti")))
        quarter[static_cast<std::size_t>((m - 1) / 3)] += s.Int("M_ZaklSPSkutecny");
    }
  }
  for (int p = 1; p <= n; ++p) {
    const auto i = static_cast<std::size_t>(p - 1);
    // Half of the month's compensation, with an exact half rounded away from zero: 101 gives 51.
    // It is 0 unless p315 is 2.
    const std::int64_t refund = p315 == 2 ? core::RoundHalfAwayToInt64(static_cast<long double>(compensation[i]) / 2) : 0;
    const auto& bb = bases[i];
    core::TYPOBDOBI period;
    period.MES = static_cast<std::uint8_t>(from - 1 + p);
    period.ROK = static_cast<std::uint16_t>(year);
    // The employer's social levy is worked out from the month's totals over all employees, so it
    // has to wait until the employee loop is done.
    lines[1][i] = payrolldata::EmployerSocialLevy(LevyYear32(bb[0]), LevyYear32(bb[1]), LevyYear32(bb[2]),
                                                  LevyYear32(bb[3]), LevyYear32(bb[4]), LevyYear32(bb[5]), period);
    lines[3][i] = lines[1][i] + lines[2][i] - refund;
    lines[6][i] = lines[4][i] + lines[5][i];
    // The refund lowers the employer's side, so this total and the social total in lines[3] carry
    // it, while the employees' total in lines[11] does not.
    lines[10][i] = lines[1][i] + lines[4][i] - refund;
    lines[11][i] = lines[2][i] + lines[5][i] + lines[7][i] + lines[8][i] - lines[9][i];
    lines[12][i] = lines[7][i] - lines[9][i];
  }
  for (std::size_t r = 0; r < lines.size(); ++r) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < 12; ++i) {
      Lines[r][i] = LevyYear32(lines[r][i]);
      sum += lines[r][i];
    }
    Sums[r] = LevyYear32(sum);
  }
  for (std::size_t q = 0; q < 4; ++q) QuarterBases[q] = LevyYear32(quarter[q]);
  Refunds = LevyYear32(refunds);
  // A range ending before March closes no quarter, and a rate that is not positive charges
  // nothing; the premiums then stay at the zeros set above.
  if (to < 3 || !(rate_per_mille > 0)) return;
  std::int64_t total = 0;
  for (int m = from; m <= to; ++m) {
    // Only a quarter whose last month lies in the range gets a premium: for months 1 to 7 that is
    // m = 3 and 6, so July's base is kept without one.
    if (m % 3 != 0) continue;
    const auto q = static_cast<std::size_t>(m / 3 - 1);
    if (QuarterBases[q] < 1) continue;
    std::int64_t premium = core::RoundHalfEvenToInt64(static_cast<long double>(rate_per_mille) *
                                                      (static_cast<long double>(QuarterBases[q]) / 1000.0L));
    // The smallest premium is 100: at 4.2 per mille a base of 10000 gives 42 and is raised to 100,
    // while 1000000 gives 4200.
    if (premium < 101) premium = 100;
    QuarterPremiums[q] = LevyYear32(premium);
    total += premium;
  }
  TotalPremium = LevyYear32(total);
}

// Answers the names registered by PrepareLeviesFromStartOfYearJob. The row does not choose the
// figure, as its place in the table is part of the name. Malformed or out-of-range names go on to
// the base class.
bool OdvodTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                             std::string& text) {
  key = key.substr(0, 50);
  text.clear();
  value = 0;
  // Reads the digits from at up to end; an empty stretch or any other character gives -1, which
  // the callers' range checks refuse.
  const auto number_after = [&key](std::size_t at, std::size_t end) {
    int v = 0;
    if (at >= end) return -1;
    for (std::size_t k = at; k < end; ++k) {
      if (key[k] < '0' || key[k] > '9') return -1;
      v = v * 10 + (key[k] - '0');
    }
    return v;
  };
  // The items that are one figure of the whole run; the families below
  // carry their line, position or quarter in the key.
  static constexpr auto kRunItems = platform::MakeComputedItems<std::int32_t (*)(const OdvodTTableIndexFilter&)>({
      {"_Vratka", [](const OdvodTTableIndexFilter& view) { return view.Refunds; }},
  });
  std::int32_t v = 0;
  if (const auto* item = kRunItems.Find(key)) {
    v = item->fn(*this);
  } else if (key.starts_with("_Sum")) {
    // _Sum has to be tested before _S, since it begins with that too.
    const int r = number_after(4, key.size());
    if (r < 1 || r > kLevyLineCount) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
    v = Sums[static_cast<std::size_t>(r - 1)];
  } else if (key.starts_with("_ZPoj")) {
    const int q = number_after(5, key.size());
    if (q < 1 || q > 4) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
    const std::int32_t premium = QuarterPremiums[static_cast<std::size_t>(q - 1)];
    if (premium > 0)
      text = kLevyYearQuarterLabels[q - 1] + core::InsertThousandsSpaces(std::to_string(premium));
    value = premium;
    return true;
  } else if (key.starts_with("_S")) {
    // _S12R3 reads 12 up to the R and 3 after it, giving Lines[11][2].
    const std::size_t at_r = key.find('R', 2);
    const int r = at_r == std::string_view::npos ? -1 : number_after(2, at_r);
    const int p = at_r == std::string_view::npos ? -1 : number_after(at_r + 1, key.size());
    if (r < 1 || r > kLevyLineCount || p < 1 || p > 12)
      return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
    v = Lines[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(p - 1)];
  } else {
    return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  }
  value = v;
  text = std::to_string(v);
  return true;
}

bool LeviesFromStartOfYearShowBases() { return LevyYearRun().show_bases; }
std::pair<int, int> LeviesFromStartOfYearMonths() { return {LevyYearRun().from, LevyYearRun().to}; }

void PrepareLeviesFromStartOfYearJob(printtemplates::TExtKovraSes& job, const OdvodTTableIndexFilter& view,
                                     bool show_bases) {
  // Set before BuildLayout, because the layout builder can reach these only through the shared
  // state.
  LevyYearRun().show_bases = show_bases;
  LevyYearRun().from = view.FromMonth;
  LevyYearRun().to = view.ToMonth;
  job.BeginProgress("Odvody za rok", 200);
  // The names use the numbering GetRowItemByKey parses, with lines and positions counted from 1.
  // All twelve positions are registered even for a shorter range.
  for (int r = 1; r <= kLevyLineCount; ++r) {
    for (int p = 1; p <= 12; ++p) job.AddColumn("_S" + std::to_string(r) + "R" + std::to_string(p), 3);
    job.AddColumn("_Sum" + std::to_string(r), 3);
  }
  for (int q = 1; q <= 4; ++q) job.AddColumn("_ZPoj" + std::to_string(q), 3);
  job.AddColumn("_Vratka", 3);
  job.ProgressInitialized();
  job.BuildLayout();
  params::TParam& p = params::CompanyParams();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, "Odvody sociálního pojištění, zdravotního pojištění a daní za rok " +
                          std::to_string(p.GetYear()));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(4, view.TotalPremium > 0 && view.ToMonth >= 6
                          ? "Celkem:   " + core::InsertThousandsSpaces(std::to_string(view.TotalPremium))
                          : std::string());
  job.PublishColumnNames();
}

void PrintLeviesFromStartOfYear(int show_bases) {
  // Clears a former run first, so the early returns below leave no old view or job behind.
  FreeLeviesFromStartOfYear();
  TLevyYearRun& run = LevyYearRun();
  run.show_bases = show_bases != 0;
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int month = p.GetMonth();
  int from = 0, to = 0;
  if (!AskReportMonths(month, from, to)) return;
  // The month being processed is dropped when its wages are not calculated or P024 is not set; a
  // range ending earlier is taken as it is.
  if (month == to) {
    if (!p.IsStateOut()) {
      (void)core::InformOk("Před výpočtem", "Mzdy jsou ve stavu před výpočtem. Nebude zpracován poslední měsíc!");
      --to;
    } else if (!p.IsParamP024Set()) {
      (void)core::InformOk("Nejsou sestavy", "Nebyly vytvořeny sestavy. Nebude zpracován poslední měsíc!");
      --to;
    }
  }
  run.view = std::make_unique<OdvodTTableIndexFilter>();
  OdvodTTableIndexFilter& view = *run.view;
  // A range that the last month's refusal emptied still lists the months'
  // employees: the report then shows no month rows and sums of 0.
  const int load_to = to < from ? from : to;
  // With from and to both 5 and May refused, to becomes 4: May is still loaded here, but the table
  // is built with to = 4.
  view.NaplnData_Kmen_MzlPol({}, {}, from, load_to, 1, false, false, false, false);
  if (!view.EOLKmen) throw core::RangeError("Nejsou naplněna kmenová data zaměstnanců.");
  const int list = view.EOLKmen->CreateFilteredIndexListOf(
      [](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e != nullptr && e->MPPNM() >= 1 && e->LoadMarker() == 0;
      },
      -1);
  view.AktIndexOL = view.EOLKmen->NastavAktualIndexOL(list);
  view.BuildLevyTable(from, to, p.GetYear(), static_cast<int>(p.ItemValue("P315")), p.ItemValue("P041"),
                      view.AktIndexOL);
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildLeviesFromStartOfYearLayout, view);
  PrepareLeviesFromStartOfYearJob(*run.job, view, run.show_bases);
  (void)run.job->Execute(false);
}

void FreeLeviesFromStartOfYear() {
  TLevyYearRun& run = LevyYearRun();
  run.job.reset();
  run.view.reset();
  run.params.Free();
}


}  // namespace pel::reports
