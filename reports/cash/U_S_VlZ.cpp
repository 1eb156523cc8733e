/*
 * Prints the cash payment lists and their recapitulations, six members that share one run and
 * differ by tables and switches on TCashMember. RunMember loads the employees, filters them with
 * Lists, sorts them, and hands the view to PrepareCashJob. That first computes a row of amounts,
 * note counts and running sums per employee, then declares the columns and parameters; while the
 * job executes, GetRowItemByKey answers from those rows. The job, the view and two layout choices
 * are file-wide state, so one run exists at a time and a new one replaces the last.
 */
#include "reports/cash/U_S_VlZ.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/app/program_settings.h"
#include "core/app/current_user.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/kmen_sort.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

namespace kmen = master::kmen;

struct TMemberSpec {
  const char* amount_column;   // the amount's own column
  const char* progress;        // empty: no progress bar
  const char* title2;          // parameter 2 up to the period
  const char* title4;          // parameter 4
  void (*layout)(std::ostream&);
};

// The table is indexed by the enum's value, so its rows must stay in the order of TCashMember. The
// denomination recapitulation has no amount column, and its empty name keeps SVlZAmount from
// matching any of the three amount keys.
const TMemberSpec& Spec(TCashMember m) {
  static const TMemberSpec kSpecs[] = {
      {"_VyplacenaMzd", "Poštovní poukázky", "Podpisová listina za období ", "Výplatní listina",
       BuildWageSignatureListLayout},
      {"_ZalohaMim", "", "Podpisová listina mimořádných záloh za období ", "Výplatní listina",
       BuildExtraAdvanceSignatureListLayout},
      {"_ZalohaVypl", "Zálohy za období", "Podpisová listina záloh za období ", "Výplatní listina",
       BuildAdvanceSignatureListLayout},
      {"", "Rekapitulace výčetky platidel", "Rekapitulace výčetky platidel za období ", "Pokladnou",
       BuildDenominationRecapLayout},
      {"_ZalohaVypl", "Rekapitulace záloh", "Rekapitulace podpisové listiny záloh za období ", "Pokladnou",
       BuildAdvanceRecapLayout},
      {"_ZalohaMim", "Rekapitulace mim. záloh", "Rekapitulace podpisové listiny mimořádných záloh za období ",
       "Pokladnou", BuildExtraAdvanceRecapLayout},
  };
  return kSpecs[static_cast<int>(m)];
}

// What the running sums do with an amount of 0 or below.
enum class TSumRule {
  PositiveOnly,      // the wage rule: such an amount adds nothing
  GroupAddsAll,      // the group sum takes every amount after row 0
  Unchecked,         // the advances: every amount, row 0 included
};

// The extraordinary advances differ between list and recapitulation: the list lets negative
// amounts lower a place's sum, while the recapitulation falls to the default and ignores them.
TSumRule GroupRule(TCashMember m) {
  switch (m) {
    case TCashMember::ExtraAdvanceList: return TSumRule::GroupAddsAll;
    case TCashMember::AdvanceList:
    case TCashMember::AdvanceRecap: return TSumRule::Unchecked;
    default: return TSumRule::PositiveOnly;
  }
}

// GroupAddsAll affects the group alone. On the extraordinary advance list, 500 and then -200 at
// one place give a group sum of 300 but a grand total of 500.
TSumRule TotalRule(TCashMember m) {
  return GroupRule(m) == TSumRule::Unchecked ? TSumRule::Unchecked : TSumRule::PositiveOnly;
}

// Start serves the first amount of a sum and Add the later ones. They part on GroupAddsAll: Start
// raises a negative amount to 0, Add takes it as it is.
std::int64_t Start(std::int32_t amount, TSumRule rule) {
  return rule == TSumRule::Unchecked ? amount : std::max<std::int32_t>(amount, 0);
}
std::int64_t Add(std::int32_t amount, TSumRule rule) {
  return rule == TSumRule::PositiveOnly ? std::max<std::int32_t>(amount, 0) : amount;
}

std::int32_t Checked32(std::int64_t sum) {
  // A wrapped sum would put a plausible wrong total on the cashier's sheet.
  if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min())
    throw core::RangeError("Součet výplat přesahuje rozsah sestavy (" + std::to_string(sum) + ").");
  return static_cast<std::int32_t>(sum);
}

// The advance in whole crowns, halves to the even crown.
std::int32_t RoundedAdvance(master::Type_Kmen_obj& e) {
  // In the default rounding mode 1000.5 becomes 1000 and 1001.5 becomes 1002. The range has to be
  // checked while the value is still a double, because converting one that does not fit is
  // undefined.
  const double v = std::nearbyint(e.ItemValue("Y11b"));
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
    throw core::RangeError("Záloha mimo rozsah u os. čísla " + std::to_string(e.PersonalNumber()) + ".");
  return static_cast<std::int32_t>(v);
}

// Compares of the family's sorts.
core::TItemCompare SortCompare(int sort, const master::TExtObjectListKmen& list) {
  // The returned compare keeps the address of the collator and not a copy, so the collator must
  // live as long as the compare does. SortCashView passes the view's own list and sorts at once.
  const core::CzechCollator* czech = &list.Collator();
  // Compares instead of subtracting, so values far apart cannot overflow into the wrong sign.
  const auto num = [](std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); };
  return [sort, czech, num](core::TObject* x, core::TObject* y) {
    auto* a = dynamic_cast<master::Type_Kmen_obj*>(x);
    auto* b = dynamic_cast<master::Type_Kmen_obj*>(y);
    if (a == nullptr || b == nullptr) return 0;
    const auto field = [&](const auto& f) { return num(a->m().i32(f), b->m().i32(f)); };
    const auto name = [&] { return czech->compare(master::SortName(*a), master::SortName(*b)); };
    int c = 0;
    // Each sort has a second or third key for ties: 4 and the default end with the personal
    // number, 8 and 15 with the name in Czech order.
    switch (sort) {
      case 4:
        c = num(a->m().u8(kmen::PRACPOMER), b->m().u8(kmen::PRACPOMER));
        return c != 0 ? c : field(kmen::OSCIS);
      case 8:
        c = field(kmen::UTVAR);
        return c != 0 ? c : name();
      case 15:
        c = field(kmen::MISTOVYPLATY);
        if (c == 0) c = field(kmen::UTVAR);
        return c != 0 ? c : name();
      default:  // 12 and 16: payment place, then personal number
        c = field(kmen::MISTOVYPLATY);
        return c != 0 ? c : field(kmen::OSCIS);
    }
  };
}

// The sort of a list chosen by the company's option table (and, for the
// wage list, by "P124"); 0 keeps the loading order.
int OptionSort(bool with_p124) {
  params::TParam& p = params::CompanyParams();
  const std::uint8_t code = p.GetOptionTableCode(2);
  const std::int32_t variant = p.ItemInteger("P124");
  // "P124" counts only for the wage list. With option code 1 a value of 15 or 20 turns sort 4 into
  // 15, and with code 2 it turns sort 8 into 16; both put the payment place first.
  const bool by_place = with_p124 && (variant == 15 || variant == 20);
  if (code == 1) return by_place ? 15 : 4;
  if (code == 2) return by_place ? 16 : 8;
  return 0;
}

// Sort 12 brings the employees of one payment place together. The place sums restart whenever the
// place differs from the row before, so under an order that does not begin with the place, one
// place can form several groups.
int MemberSort(TCashMember m) {
  switch (m) {
    case TCashMember::WageList: return OptionSort(true);
    case TCashMember::ExtraAdvanceList:
    case TCashMember::ExtraAdvanceRecap: return OptionSort(false);
    default: return 12;
  }
}

}  // namespace

TDenominationRules CashDenominationRules(TCashMember m) {
  params::TParam& p = params::CompanyParams();
  TDenominationRules r;
  const char32_t notes = p.GetParamP028();
  // Only an ASCII character survives the narrowing. Anything else becomes a blank, which
  // CountDenominations takes as no 5000 notes.
  r.notes5000 = notes < 0x80 ? static_cast<char>(notes) : ' ';
  const bool by_text = m == TCashMember::WageList || m == TCashMember::ExtraAdvanceList ||
                       m == TCashMember::ExtraAdvanceRecap;
  const std::string p019 = core::TrimSpaces(p.ItemText("P019"));
  // Three members go by the first letter of the trimmed "P019", tested for empty before it is
  // indexed; the others ask the parameter object.
  r.notes2000 = by_text ? (!p019.empty() && p019[0] == 'A') : p.IsParamP019Set();
  r.positive_only = m == TCashMember::WageList || m == TCashMember::DenominationRecap;
  return r;
}

void SortCashView(VlZTTableIndexFilter& view) {
  // Sort 0 leaves the loading order untouched. The sort works on the index in AktIndexOL, so the
  // filtered index has to be made current before this call.
  const int sort = MemberSort(view.Member());
  if (sort != 0 && view.EOLKmen) view.EOLKmen->SortWithCompare(SortCompare(sort, *view.EOLKmen), view.AktIndexOL, false);
}

namespace {

std::string AccountantName() {
  // Without a user, or with one of another type, the name is empty and the recapitulation prints
  // without it.
  const auto* user = dynamic_cast<const params::Type_Uziv_obj*>(core::CurrentUser());
  return user ? core::TrimSpaces(const_cast<params::Type_Uziv_obj*>(user)->ItemText("Ucetni")) : std::string();
}

std::string Period(TCashMember m) {
  // The advances take month and year as numbers from the company parameters, the other members as
  // the texts of "P016" and "P015".
  if (m == TCashMember::AdvanceList || m == TCashMember::AdvanceRecap) {
    params::TParam& p = params::CompanyParams();
    return std::to_string(p.GetMonth()) + "/" + std::to_string(p.GetYear());
  }
  return CompanyParameterText("P016") + "/" + CompanyParameterText("P015");
}

std::string ThousandsText(std::int64_t n) { return core::InsertThousandsSpaces(std::to_string(n)); }

// The columns of a member in declaration order.
std::vector<std::pair<std::string, int>> MemberColumns(TCashMember m) {
  // The signature lists declare the note counts before the place counts, the recapitulations the
  // other way round. The two columns in words belong to the recapitulations alone, and
  // GetRowItemByKey fills them for no other member.
  std::vector<std::pair<std::string, int>> c;
  const auto counts = [&c] {
    for (const char* k : DenominationCountKeys) c.emplace_back(k, 0);
  };
  const auto sums = [&c] {
    for (const char* k : DenominationSumKeys) c.emplace_back(k, 0);
  };
  switch (m) {
    case TCashMember::WageList:
      c = {{"_MistoVyplaty", 0}, {"_OsCis", 0},  {"Y1a", 0},           {"JmenoTituly", 1},
           {"_VyplacenaMzd", 3}, {"_SumaDoplatekSkupina", 3}, {"_SumaDoplatek", 3}};
      counts();
      sums();
      break;
    case TCashMember::ExtraAdvanceList:
    case TCashMember::AdvanceList:
      c = {{"_MistoVyplaty", 0}, {"Y1a", 0}, {"JmenoTituly", 1}, {Spec(m).amount_column, 3},
           {"_SumaDoplatekSkupina", 3}, {"_SumaDoplatek", 3}};
      counts();
      sums();
      break;
    case TCashMember::DenominationRecap:
      c = {{"_MistoVyplaty", 0}, {"_SumaDoplatekSkupina", 3}, {"_SumaDoplatek", 3}};
      sums();
      counts();
      c.emplace_back("_SlovySkupina", 1);
      c.emplace_back("_Slovy", 1);
      break;
    case TCashMember::AdvanceRecap:
    case TCashMember::ExtraAdvanceRecap:
      c = {{"_MistoVyplaty", 0}, {"Y1a", 0}, {"JmenoTituly", 1}, {Spec(m).amount_column, 3},
           {"_SumaDoplatekSkupina", 3}, {"_SumaDoplatek", 3}};
      sums();
      counts();
      c.emplace_back("_SlovySkupina", 1);
      c.emplace_back("_Slovy", 1);
      break;
  }
  return c;
}

// ---- the run of a member ---------------------------------------------------------

struct TCashRun {
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  std::unique_ptr<VlZTTableIndexFilter> view;
  TReportCompanyParams params;
};

// The run stays here after RunMember returns, until one of the Free functions or the next run
// releases it.
TCashRun g_run;
int g_layout_mode = 0;
bool g_recap_paging = false;

void FreeRun() {
  // The job was created over the view, so it has to go first.
  g_run.job.reset();
  g_run.view.reset();
  g_run.params.Free();
}

void RunMember(TCashMember m) {
  FreeRun();
  // The layout choices hold for this run only: the next member, or the next
  // month with a single payment place, starts from the plain layout again.
  struct TLayoutChoices {
    // A destructor does the reset so that it also happens on the early return below and when an
    // exception leaves the run.
    ~TLayoutChoices() {
      g_layout_mode = 0;
      g_recap_paging = false;
    }
  } reset_after;
  if (m == TCashMember::WageList) {
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    // Without start parameters the wage list uses layout 0.
    g_layout_mode = sp ? sp->GetActionParameter() : 0;
  }
  // The wage members read the month's wage sheets: without their file
  // there is nothing to pay out, said plainly rather than as an empty list.
  if (!IsAdvanceMember(m) && !WageSheetFileExists()) return;
  g_run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  // The view stays local until it is loaded, filtered and sorted, so an exception on the way
  // leaves no half-filled view in g_run.
  auto view = std::make_unique<VlZTTableIndexFilter>(m);
  // Must be set before the filter is built: for the wage members Lists calls AmountOf, which reads
  // the wage sheets of this month.
  view->Month = p.GetMonth();
  view->Rules = CashDenominationRules(m);
  if (IsAdvanceMember(m)) {
    // The advances come from the master file alone: no wage sheets needed.
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    (void)view->EOLKmen->Load({});
  } else {
    view->NaplnData_Kmen_MzlPol({}, {}, view->Month, view->Month, 1, false, true, true, false);
  }
  if (!view->EOLKmen) throw core::RangeError("Nejsou naplněna kmenová data zaměstnanců.");
  // The filter captures the plain pointer, which stays valid when the view moves into g_run,
  // because only the ownership moves and not the object.
  VlZTTableIndexFilter* raw = view.get();
  const int list = view->EOLKmen->CreateFilteredIndexListOf(
      [raw](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e != nullptr && raw->Lists(*e);
      },
      -1);
  // Makes the filtered index the current one, which the sort, the row count and PrepareCashJob
  // then work on.
  view->AktIndexOL = view->EOLKmen->NastavAktualIndexOL(list);
  SortCashView(*view);

  if (m == TCashMember::DenominationRecap && view->RowCount(view->AktIndexOL) > 1)
    g_recap_paging = core::InformYesNo("Stránkovat podle místa výplaty",
                                       "Chcete stránkovat sestavu podle místa výplaty ?", true) == 6;
  // The job takes the view by reference, so the view gets its lasting owner before the job is
  // created. Preparing must come before Execute, since it fills the rows and declares the columns.
  g_run.view = std::move(view);
  g_run.job = printtemplates::TExtKovraSes::CreateWithFilter(Spec(m).layout, *g_run.view);
  PrepareCashJob(*g_run.job, *g_run.view);
  (void)g_run.job->Execute(false);
}

}  // namespace

bool IsCashRecap(TCashMember m) {
  return m == TCashMember::DenominationRecap || m == TCashMember::AdvanceRecap ||
         m == TCashMember::ExtraAdvanceRecap;
}

bool IsAdvanceMember(TCashMember m) { return m == TCashMember::AdvanceList || m == TCashMember::AdvanceRecap; }

VlZTTableIndexFilter::VlZTTableIndexFilter(TCashMember member) : member_(member) {}
VlZTTableIndexFilter::~VlZTTableIndexFilter() = default;

// Both the filter and the printed rows take their amount from here, so they agree on what an
// employee is paid. An enum value outside the list gives 0.
std::int32_t VlZTTableIndexFilter::AmountOf(master::Type_Kmen_obj& e) const {
  switch (member_) {
    case TCashMember::WageList:
    case TCashMember::DenominationRecap:
      return payrolldata::WageListInteger(e, Month, 1, 0, "M_VyplacenaMzd ", "MzlHo", 0);
    case TCashMember::ExtraAdvanceList:
    case TCashMember::ExtraAdvanceRecap:
      // The deduction slot is addressed by the deduction's kind.
      return payrolldata::WageListInteger(e, Month, 2, payrolldata::DeductionVariableIndex("S_ZalohaMim"), {}, "MzlHo",
                                          0);
    case TCashMember::AdvanceList:
    case TCashMember::AdvanceRecap: return RoundedAdvance(e);
  }
  return 0;
}

bool VlZTTableIndexFilter::Lists(master::Type_Kmen_obj& e) const {
  // The extraordinary advances are tested for not being 0 rather than for being above it, so
  // negative amounts reach the list and the sum rules have to deal with them. The plain advances
  // are tested before rounding, so 0.4 is listed with an amount of 0.
  switch (member_) {
    case TCashMember::WageList:
    case TCashMember::DenominationRecap: return AmountOf(e) > 0;
    case TCashMember::ExtraAdvanceList: return AmountOf(e) != 0;
    case TCashMember::ExtraAdvanceRecap: return e.ItemValue("Y60b") == 0 && AmountOf(e) != 0;
    case TCashMember::AdvanceList:
    case TCashMember::AdvanceRecap:
      return e.ItemValue("Zrusen") == 0 && e.ItemValue("Y11b") > 0 && e.ItemValue("Y60b") == 0;
  }
  return false;
}

void VlZTTableIndexFilter::PrepareDenominationCounts(int list) {
  // Row r here belongs to row r of the given list, and GetRowItemByKey relies on that, so the rows
  // must be computed again after any new sort. For amounts 5300 and 700 at one place and 1000 at
  // the next, the group sums are 5300, 6000, 1000 and the grand totals 5300, 6000, 7000.
  rows_.clear();
  const int count = RowCount(list);
  // A negative count would turn into a huge size in the cast.
  rows_.reserve(static_cast<std::size_t>(std::max(count, 0)));
  const TSumRule group_rule = GroupRule(member_), total_rule = TotalRule(member_);
  std::int64_t group = 0, total = 0;
  for (int r = 0; r < count; ++r) {
    master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(r, list) : nullptr;
    TCashRow row;
    // A missing record still gets its row, with zero amount and counts, so that the later rows
    // keep their numbers.
    if (e != nullptr) {
      row.amount = AmountOf(*e);
      row.place = e->m().i32(kmen::MISTOVYPLATY);
      row.place_text = core::TrimSpaces(e->ItemText("Y7a"));
      row.personal_number = core::TrimSpaces(e->ItemText("Y1a"));
      row.counts = CountDenominations(row.amount, Rules);
    }
    // The limit of 255 applies to one employee's own counts, not to the running ones. An advance
    // of 300000 paid without 5000 and 2000 notes needs 300 notes of 1000 and stops the run.
    if (IsAdvanceMember(member_))
      for (int k = 0; k < kDenominationCount; ++k)
        if (row.counts[k] > 255)
          throw core::RangeError("Počet platidel " + std::string(DenominationHeadings[k]) + " Kč u os. čísla " +
                                 row.personal_number + " přesahuje 255.");
    // The test for row 0 has to come first, because rows_ is still empty then and back() would be
    // undefined.
    const bool restart = r == 0 || rows_.back().place != row.place;
    if (restart) {
      // The extraordinary advances' group takes a later place's first
      // amount as it stands, a negative one included; only row 0 counts
      // such an amount as nothing.
      const bool as_it_stands =
          group_rule == TSumRule::Unchecked || (group_rule == TSumRule::GroupAddsAll && r > 0);
      group = Start(row.amount, as_it_stands ? TSumRule::Unchecked : TSumRule::PositiveOnly);
      row.place_counts = row.counts;
    } else {
      group += Add(row.amount, group_rule);
      for (int k = 0; k < kDenominationCount; ++k)
        row.place_counts[k] = Checked32(std::int64_t{rows_.back().place_counts[k]} + row.counts[k]);
    }
    total = r == 0 ? Start(row.amount, total_rule) : total + Add(row.amount, total_rule);
    for (int k = 0; k < kDenominationCount; ++k)
      row.total_counts[k] =
          r == 0 ? row.counts[k] : Checked32(std::int64_t{rows_.back().total_counts[k]} + row.counts[k]);
    // The sums run in 64 bits and are checked each time they are stored, so an overflow raises an
    // error at the row where it happens.
    row.group_sum = Checked32(group);
    row.grand_total = Checked32(total);
    rows_.push_back(std::move(row));
  }
}

namespace {

// The columns of a cash row; false leaves the key to the employee's own
// items (a column this list does not have).
namespace cash_items {

// Holds references to the caller's row and outputs, so it is good for the length of one call.
// Number fills the text and the value together.
struct Row {
  TCashMember member;
  const TCashRow& r;
  bool recap;
  std::string_view key;
  std::string& text;
  double& value;
  bool Number(std::int64_t n) const {
    text = std::to_string(n);
    value = static_cast<double>(n);
    return true;
  }
};

// The list's amount, under the one of the three columns the list prints.
bool SVlZAmount(const Row& c) { return c.key == Spec(c.member).amount_column && c.Number(c.r.amount); }

// Each entry returns false when the member lacks the column, and the caller then passes the key on
// to the base class. The lambdas capture nothing, which lets them convert to the plain function
// pointers the table holds.
constexpr auto kSVlZItems = platform::MakeComputedItems<bool (*)(const Row&)>({
    {"_MistoVyplaty",
     [](const Row& c) {
       // The advance list shows the place by its number, the other members by its text.
       if (c.member == TCashMember::AdvanceList) return c.Number(c.r.place);
       c.text = c.r.place_text;
       return true;
     }},
    {"_OsCis",
     [](const Row& c) {
       if (c.member != TCashMember::WageList) return false;
       c.text = c.r.personal_number;
       return true;
     }},
    {"_SumaDoplatekSkupina", [](const Row& c) { return c.Number(c.r.group_sum); }},
    {"_SumaDoplatek", [](const Row& c) { return c.Number(c.r.grand_total); }},
    {"_VyplacenaMzd", SVlZAmount},
    {"_ZalohaMim", SVlZAmount},
    {"_ZalohaVypl", SVlZAmount},
    {"_SlovySkupina",
     [](const Row& c) {
       if (!c.recap) return false;
       c.text = AmountInWords(c.r.group_sum);
       return true;
     }},
    {"_Slovy",
     [](const Row& c) {
       if (!c.recap) return false;
       c.text = AmountInWords(c.r.grand_total);
       return true;
     }},
});

}  // namespace cash_items

}  // namespace

bool VlZTTableIndexFilter::GetRowItemByKey(int row, std::string_view key_in, int list, double& value,
                                           std::string& text) {
  // Both outputs are cleared first, so nothing from an earlier cell remains. Rows not yet computed
  // and unknown keys go to the base class, with the key uncut.
  text.clear();
  value = 0;
  const std::string key(key_in.substr(0, 50));
  if (row < 0 || row >= static_cast<int>(rows_.size()))
    return TExtTableIndexFilter::GetRowItemByKey(row, key_in, list, value, text);
  const TCashRow& r = rows_[static_cast<std::size_t>(row)];
  const auto number = [&](std::int64_t n) {
    text = std::to_string(n);
    value = static_cast<double>(n);
  };
  const bool recap = IsCashRecap(member_);
  if (const auto* item = cash_items::kSVlZItems.Find(key)) {
    if (!item->fn({member_, r, recap, key, text, value}))
      return TExtTableIndexFilter::GetRowItemByKey(row, key_in, list, value, text);
  } else if (const int k = DenominationIndexOfCountKey(key); k >= 0) {
    // In a recapitulation the count columns carry the running total.
    number(recap ? r.total_counts[k] : r.counts[k]);
  } else if (const int s = DenominationIndexOfSumKey(key); s >= 0) {
    // The "_MS" keys give the running count within the payment place for every member, unlike the
    // count keys above, which change meaning in a recapitulation.
    number(r.place_counts[s]);
  } else {
    return TExtTableIndexFilter::GetRowItemByKey(row, key_in, list, value, text);
  }
  // Only the advance list hands the number back beside the text. Answers of the base class have
  // returned earlier and keep their value.
  if (member_ != TCashMember::AdvanceList) value = 0;
  return true;
}

std::int64_t SumAdvances(VlZTTableIndexFilter& view, int list) {
  std::int64_t sum = 0;
  const int count = view.RowCount(list);
  // Each advance is rounded before it is added, so the total matches the printed rows: two of
  // 1000.5 give 2000, not 2001.
  for (int r = 0; r < count; ++r)
    if (auto* e = view.EOLKmen ? view.EOLKmen->RecordAt(r, list) : nullptr) sum += RoundedAdvance(*e);
  return sum;
}

// Both choices are meaningful only while RunMember is running, since they are reset when it ends.
int CashLayoutMode() { return g_layout_mode; }
bool CashRecapPaging() { return g_recap_paging; }

void PrepareCashJob(printtemplates::TExtKovraSes& job, VlZTTableIndexFilter& view) {
  const TCashMember m = view.Member();
  const TMemberSpec& spec = Spec(m);
  const int list = view.AktIndexOL;
  // The rows have to exist before anything reads them: the collecting of rows and the total of the
  // extraordinary advances below both depend on them.
  view.PrepareDenominationCounts(list);
  if (*spec.progress) job.BeginProgress(spec.progress, 100);
  // The columns are declared before the layout is built.
  for (const auto& [name, kind] : MemberColumns(m)) job.AddColumn(name, kind);
  if (*spec.progress) job.ProgressInitialized();
  job.BuildLayout();
  // This member alone builds a row table and collects its rows ahead of the printing.
  if (m == TCashMember::DenominationRecap) {
    job.BuildRowTable();
    job.CollectRows(list);
  }
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, spec.title2 + Period(m));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(4, spec.title4);
  if (IsCashRecap(m)) {
    const std::string accountant = AccountantName();
    job.SetParameter(5, m == TCashMember::DenominationRecap ? accountant : "      " + accountant);
  }
  if (m == TCashMember::AdvanceRecap) {
    job.SetParameter(6, "");
    job.SetParameter(7, ThousandsText(SumAdvances(view, list)));
  } else if (m == TCashMember::ExtraAdvanceRecap) {
    // Every row is a cash payment: nothing of the list goes by post, and
    // the organisation pays out what the rows add up to.
    std::int64_t all = 0;
    // Adds the amounts in 64 bits and as they stand, so a negative one lowers the total.
    for (const TCashRow& r : view.Rows()) all += r.amount;
    job.SetParameter(6, ThousandsText(0));
    job.SetParameter(7, ThousandsText(all));
  }
  job.PublishColumnNames();
}

// The Free functions all release the same g_run, so each of them frees whichever member ran last.
void RunWageSignatureList() { RunMember(TCashMember::WageList); }
void FreeWageSignatureList() { FreeRun(); }
void RunExtraAdvanceSignatureList() { RunMember(TCashMember::ExtraAdvanceList); }
void FreeExtraAdvanceSignatureList() { FreeRun(); }
void RunAdvanceSignatureList() { RunMember(TCashMember::AdvanceList); }
void FreeAdvanceSignatureList() { FreeRun(); }
void RunDenominationRecap() { RunMember(TCashMember::DenominationRecap); }
void FreeDenominationRecap() { FreeRun(); }
void RunAdvanceRecap() { RunMember(TCashMember::AdvanceRecap); }
void FreeAdvanceRecap() { FreeRun(); }
void RunExtraAdvanceRecap() { RunMember(TCashMember::ExtraAdvanceRecap); }
void FreeExtraAdvanceRecap() { FreeRun(); }


}  // namespace pel::reports
