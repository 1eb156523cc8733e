/*
 * Groups sorted postings into quarter rows, prints them as a table and owns the running job
 * between a Print call and its Free call. A run loads and sorts the postings, builds rows and
 * totals in the view, then fills the job with columns, layout and parameters before it executes.
 * The view answers the table engine by row number and column key, while the totals travel as
 * numbered report parameters. The grouping is kept in a file-level variable because the layout
 * builder receives only a stream. Sums are held in 64 bits and narrowed with a range check.
 */
#include "reports/insurance/U_S_ZakP.h"

#include <cstdio>
#include <limits>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "params/company/TParam.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/Data_obj.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// Filled by a Print function and released by its Free counterpart; one slot serves all four
// groupings, so a new run replaces the job of the one before.
std::unique_ptr<printtemplates::TExtKovraSes> g_liability_job;
TLiabilityGrouping g_liability_grouping = TLiabilityGrouping::CostCentre;

// Narrows a 64-bit sum to the 32-bit fields of a row. A value outside the range throws
// core::RangeError, which leaves the run without a printed report.
std::int32_t LiabilitySum32(std::int64_t v) {
  // A wrapped sum would print a plausible but wrong premium.
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
    throw core::RangeError("Zákonné pojištění odpovědnosti: součet přesahuje rozsah sestavy (" + std::to_string(v) +
                           ").");
  return static_cast<std::int32_t>(v);
}

// The base is divided by 1000 because the rate is per mille, and the product is rounded half to
// even: rate 2.5 on base 1000 gives 2, rate 3.5 gives 4.
std::int32_t LiabilityPremium(double rate_per_mille, std::int64_t base) {
  return LiabilitySum32(core::RoundHalfEvenToInt64(static_cast<long double>(rate_per_mille) *
                                                   (static_cast<long double>(base) / 1000.0L)));
}

// Equality looks at key and second only. The shown value is a copy of the key, so it can't tell
// two groups apart.
struct TLiabilityKey {
  std::int32_t key = 0, second = 0, shown = 0;
  bool operator==(const TLiabilityKey& o) const { return key == o.key && second == o.second; }
};

TLiabilityKey LiabilityKeyOf(records::Type_Data_obj& r, TLiabilityGrouping g) {
  const auto item = [&r](int code) { return r.ItemIntegerByCodeFirst(code); };
  switch (g) {
    case TLiabilityGrouping::CostCentre: return {item(5402), 0, item(5402)};
    case TLiabilityGrouping::Department: return {item(5401), 0, item(5401)};
    case TLiabilityGrouping::Employee: return {item(5406), 0, item(5406)};
    case TLiabilityGrouping::DepartmentAndCostCentre: return {item(5401), item(5402), item(5401)};
  }
  // Reached only by a value outside the enumerators; the zero key it returns is one that Printed
  // hides.
  return {};
}

// Pads to two digits, so 4 becomes "04". The buffer holds the longest int with its sign and the
// closing zero.
std::string LiabilityMonthText(int m) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", m);
  return b;
}

std::string LiabilityAmountText(std::int32_t v) { return core::InsertThousandsSpaces(std::to_string(v)); }

// The rate with one decimal and a decimal point, right-aligned in four
// characters, whatever the program's locale.
std::string LiabilityRateText(double rate) {
  // Works on whole tenths, so no locale can put in a decimal comma. 4.2 becomes 42, then "4.2",
  // then " 4.2" after padding.
  const std::int64_t tenths = core::RoundHalfAwayToInt64(static_cast<long double>(rate) * 10.0L);
  const std::int64_t whole = (tenths < 0 ? -tenths : tenths) / 10;
  // The sign is written apart from the digits: for -0.5 the whole part is 0, and a sign taken from
  // it would be lost.
  std::string t = (tenths < 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string((tenths < 0 ? -tenths : tenths) % 10);
  if (t.size() < 4) t.insert(0, 4 - t.size(), ' ');
  return t;
}

bool IsLiabilityQuarterEnd(int month) { return month == 3 || month == 6 || month == 9 || month == 12; }

}  // namespace

ZakPTTableIndexFilter::ZakPTTableIndexFilter() = default;
ZakPTTableIndexFilter::~ZakPTTableIndexFilter() = default;

// For the pair one non-zero half is enough, so postings with a department but no cost centre still
// print.
bool ZakPTTableIndexFilter::Printed(const TLiabilityRow& row) const {
  if (grouping_ == TLiabilityGrouping::DepartmentAndCostCentre) return row.key != 0 || row.second != 0;
  return row.key != 0;
}

// Makes one pass that closes a group whenever the key changes, so equal keys must already lie next
// to each other; an unsorted list would give several rows for one key. All results of an earlier
// call are cleared first.
void ZakPTTableIndexFilter::BuildQuarterRows(TLiabilityGrouping grouping, double rate_per_mille, int month) {
  grouping_ = grouping;
  Rows.clear();
  printed_.clear();
  Totals = {};
  const int count = Postings ? Postings->Count() : 0;
  // The pointers are borrowed from Postings, which must stay unchanged until the pass ends. Items
  // of another type are left out.
  std::vector<std::pair<TLiabilityKey, records::Type_Data_obj*>> postings;
  postings.reserve(static_cast<std::size_t>(count));
  for (int j = 0; j < count; ++j)
    if (auto* r = dynamic_cast<records::Type_Data_obj*>(Postings->Items(j)))
      postings.emplace_back(LiabilityKeyOf(*r, grouping), r);

  if (postings.empty()) {
    // No postings still prints one row of zeros.
    TLiabilityRow zero;
    // Any key but 0 would do: with 0 the row would fail Printed and the table would be empty. The
    // shown value stays 0.
    zero.key = 1;
    Rows.push_back(zero);
  } else {
    // The bases of the group being read, one slot per month of the quarter. 64 bits let the sums
    // grow past a row's range, so that LiabilitySum32 can detect it.
    std::array<std::int64_t, 3> a{};
    std::array<std::int64_t, 5> written{};  // sums of the rows written so far
    std::array<std::int64_t, 4> total{};    // T1, T2, T3, TQ
    std::int64_t total_premium = 0;
    const auto row_of = [](const TLiabilityKey& k) {
      TLiabilityRow r;
      r.key = k.key;
      r.second = k.second;
      r.shown = k.shown;
      return r;
    };
    for (std::size_t j = 0; j < postings.size(); ++j) {
      const TLiabilityKey& k = postings[j].first;
      // A key change closes the group before it. The last group has no successor and is closed
      // after the loop.
      if (j > 0 && !(k == postings[j - 1].first)) {
        const std::int64_t q = a[0] + a[1] + a[2];
        // A group whose three months sum to 0 makes no row and adds nothing to the totals.
        if (q != 0) {
          TLiabilityRow row = row_of(postings[j - 1].first);
          for (std::size_t i = 0; i < 3; ++i) row.month_bases[i] = LiabilitySum32(a[i]);
          row.quarter_base = LiabilitySum32(q);
          row.premium = LiabilityPremium(rate_per_mille, q);
          for (std::size_t i = 0; i < 3; ++i) {
            written[i] += a[i];
            total[i] += a[i];
          }
          written[3] += q;
          total[3] += q;
          written[4] += row.premium;
          // Follows the rows written so far, so the printed total equals their sum if the last
          // group turns out to have no base.
          total_premium = written[4];
          Rows.push_back(row);
        }
        a = {};
      }
      // Turns the posting's month into 1 to 3 within the quarter. For month 6, a posting of month
      // 4 gives 4 - 3 = 1 and lands in a[0], one of month 6 lands in a[2]; other months are passed
      // over.
      const int d = postings[j].second->ItemIntegerByCodeFirst(5403) - (month - 3);
      if (d >= 1 && d <= 3) a[static_cast<std::size_t>(d - 1)] += postings[j].second->ItemIntegerByCodeFirst(5404);
    }
    const std::int64_t q = a[0] + a[1] + a[2];
    if (q != 0) {
      for (std::size_t i = 0; i < 3; ++i) total[i] += a[i];
      total[3] += q;
      // The quarter's premium is computed once from the whole base, and the last row gets what the
      // earlier rows left. With rate 4.2 and three groups of 1000, the first two rows show 4 each,
      // the total is 12.6 rounded to 13, and the last row shows 5 instead of 4.
      total_premium = LiabilityPremium(rate_per_mille, total[3]);
      TLiabilityRow row = row_of(postings.back().first);
      // Total minus written is just this group's own base; only the premium below can differ from
      // a separate calculation.
      for (std::size_t i = 0; i < 3; ++i) row.month_bases[i] = LiabilitySum32(total[i] - written[i]);
      row.quarter_base = LiabilitySum32(total[3] - written[3]);
      row.premium = LiabilitySum32(total_premium - written[4]);
      Rows.push_back(row);
    }
    for (std::size_t i = 0; i < 4; ++i) Totals[i] = LiabilitySum32(total[i]);
    Totals[4] = LiabilitySum32(total_premium);
  }
  // Maps the table's row numbers to positions in Rows, so hidden groups leave no gaps in the
  // numbering.
  for (std::size_t n = 0; n < Rows.size(); ++n)
    if (Printed(Rows[n])) printed_.push_back(static_cast<int>(n));
}

int ZakPTTableIndexFilter::RowCount(int) { return static_cast<int>(printed_.size()); }

bool ZakPTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  key = key.substr(0, 50);
  // The tests run from left to right: the row is checked before it indexes printed_, and the key
  // is known to be non-empty before its first character is read. Everything else goes to the base
  // class.
  if (row < 0 || row >= RowCount(list) || key.empty() || key.front() != '_')
    return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  const TLiabilityRow& r = Rows[static_cast<std::size_t>(printed_[static_cast<std::size_t>(row)])];
  // The columns of a row of the grouping; each a whole number.
  static constexpr auto kItems =
      platform::MakeComputedItems<std::int32_t (*)(const TLiabilityRow&, TLiabilityGrouping)>({
          {"_NaklStr",
           [](const TLiabilityRow& r, TLiabilityGrouping g) {
             // Only the pair has a cost centre of its own in second; in the other groupings the
             // key itself is the value to print.
             return g == TLiabilityGrouping::DepartmentAndCostCentre ? r.second : r.shown;
           }},
          {"_Utvar", [](const TLiabilityRow& r, TLiabilityGrouping) { return r.shown; }},
          {"_VymZakl1", [](const TLiabilityRow& r, TLiabilityGrouping) { return r.month_bases[0]; }},
          {"_VymZakl2", [](const TLiabilityRow& r, TLiabilityGrouping) { return r.month_bases[1]; }},
          {"_VymZakl3", [](const TLiabilityRow& r, TLiabilityGrouping) { return r.month_bases[2]; }},
          {"_VymZaklCelk", [](const TLiabilityRow& r, TLiabilityGrouping) { return r.quarter_base; }},
          {"_ZakPoj", [](const TLiabilityRow& r, TLiabilityGrouping) { return r.premium; }},
      });
  const auto* item = kItems.Find(key);
  if (!item) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  const std::int32_t v = item->fn(r, grouping_);
  value = v;
  text = std::to_string(v);
  return true;
}

TLiabilityGrouping LiabilityInsuranceGrouping() { return g_liability_grouping; }

// Needs BuildQuarterRows to have run on the view, since the totals are copied into parameters
// here. The parameter numbers are the contract with BuildLiabilityInsuranceLayout: 0 to 4
// headings, 5 to 7 months, 8 the rate, 9 to 13 the totals, 14 the note.
void PrepareLiabilityInsuranceGroupsJob(printtemplates::TExtKovraSes& job, const ZakPTTableIndexFilter& view,
                                        TLiabilityGrouping grouping) {
  // Must be set before BuildLayout, because the layout builder reads the grouping from here.
  g_liability_grouping = grouping;
  const bool by_employee = grouping == TLiabilityGrouping::Employee;
  job.BeginProgress(by_employee ? "Zákonné pojištění odpovědnosti dle zaměstnanců"
                                : "Zákonné pojištění odpovědnosti dle nákl.stř.",
                    100);
  if (grouping == TLiabilityGrouping::CostCentre) job.AddColumn("_NaklStr", 1);
  else job.AddColumn("_Utvar", 1);
  if (grouping == TLiabilityGrouping::DepartmentAndCostCentre) job.AddColumn("_NaklStr", 1);
  // These names have to match both the keys in GetRowItemByKey and the columns the layout places.
  for (const char* c : {"_VymZakl1", "_VymZakl2", "_VymZakl3", "_VymZaklCelk", "_ZakPoj"}) job.AddColumn(c, 3);
  job.ProgressInitialized();
  job.BuildLayout();

  params::TParam& p = params::CompanyParams();
  const int m = p.GetMonth();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  // The period runs from two months before the current one: month 6 prints "04 - 06/" and the
  // year. The quarter-end check in the caller keeps m - 2 at 1 or more.
  job.SetParameter(2, "Zákonné pojištění odpovědnosti za období " + LiabilityMonthText(m - 2) + " - " + LiabilityMonthText(m) +
                          "/" + std::to_string(p.GetYear()));
  const char* subtitle = "dle nákladových středisek ";
  if (grouping == TLiabilityGrouping::Department) subtitle = "dle útvarů";
  else if (grouping == TLiabilityGrouping::Employee) subtitle = "dle zaměstnanců";
  else if (grouping == TLiabilityGrouping::DepartmentAndCostCentre) subtitle = "dle útvarů a nákladových středisek ";
  job.SetParameter(3, subtitle);
  job.SetParameter(4, core::FormatShortDate(core::TodayDate()));
  for (int i = 0; i < 3; ++i) job.SetParameter(5 + i, LiabilityMonthText(m - 2 + i));
  job.SetParameter(8, "sazba : " + LiabilityRateText(p.ItemValue("P041")) + " promile");
  for (std::size_t i = 0; i < 5; ++i) job.SetParameter(9 + static_cast<int>(i), LiabilityAmountText(view.Totals[i]));
  job.SetParameter(14, view.Totals[4] < 100 ? "Dopočítáno na minimalní pojistné 100 Kč." : "");
  job.PublishColumnNames();
}

namespace {

void RunLiabilityInsuranceGroups(TLiabilityGrouping grouping) {
  g_liability_job.reset();
  if (!params::CompanyParamsOrNull()) (void)params::SetCompanyParams(params::TParam::Create());
  params::TParam& p = params::CompanyParams();
  const int month = p.GetMonth();
  // Outside a quarter's last month the user gets a message and no job is created; the company
  // parameters stay in place until the Free call.
  if (!IsLiabilityQuarterEnd(month)) {
    (void)core::InformOk("Sestava nebyla nevytvořena", "Sestava se tvoří je v měsících 3, 6, 9, 12");
    return;
  }
  g_liability_job = printtemplates::TExtKovraSes::CreateForTable(
      [] { return std::make_unique<ZakPTTableIndexFilter>(); }, BuildLiabilityInsuranceLayout);
  // The cast holds because the factory passed just above creates exactly this filter type.
  auto* view = static_cast<ZakPTTableIndexFilter*>(g_liability_job->GetFilter());
  view->Postings = std::make_unique<payrolldata::TExtObjectListUceZakPoj>();
  (void)view->Postings->Load({});
  // Each grouping has its own sort index, and it must bring equal keys together for
  // BuildQuarterRows.
  int sort = 2;
  if (grouping == TLiabilityGrouping::Department) sort = 1;
  else if (grouping == TLiabilityGrouping::Employee) sort = 4;
  else if (grouping == TLiabilityGrouping::DepartmentAndCostCentre) sort = 3;
  view->Postings->SortByIndex(sort, -1, true);
  view->BuildQuarterRows(grouping, p.ItemValue("P041"), month);
  PrepareLiabilityInsuranceGroupsJob(*g_liability_job, *view, grouping);
  (void)g_liability_job->Execute(false);
}

void FreeLiabilityInsuranceGroups() {
  g_liability_job.reset();
  // These reports free the company parameters whoever made them; the
  // dispatcher makes them again for the reports after it.
  params::ResetCompanyParams();
}

}  // namespace

void PrintLiabilityInsuranceByCostCentre() { RunLiabilityInsuranceGroups(TLiabilityGrouping::CostCentre); }
void FreeLiabilityInsuranceByCostCentre() { FreeLiabilityInsuranceGroups(); }
// Only the value 1 selects employees; any other value prints by department.
void PrintLiabilityInsuranceByDepartmentOrEmployee(int by_employee) {
  RunLiabilityInsuranceGroups(by_employee == 1 ? TLiabilityGrouping::Employee : TLiabilityGrouping::Department);
}
void FreeLiabilityInsuranceByDepartmentOrEmployee() { FreeLiabilityInsuranceGroups(); }
void PrintLiabilityInsuranceByDepartmentAndCostCentre() {
  RunLiabilityInsuranceGroups(TLiabilityGrouping::DepartmentAndCostCentre);
}
void FreeLiabilityInsuranceByDepartmentAndCostCentre() { FreeLiabilityInsuranceGroups(); }


}  // namespace pel::reports
