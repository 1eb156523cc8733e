/*
 * Chooses the employees whose insurance registration notices fall due for a numbered kind of run,
 * and writes the notices as one file of fixed-length slots behind a company header. The
 * one-argument BuildRegZecRecords supplies the paths and a prepare callback. The longer overload
 * settles the fate of an edited file first, then calls prepare, and only after that plans wage
 * sheets, selects, fills and writes. Prepare puts the period, company, employees and further
 * callbacks into the same inputs object, so nothing may read them earlier. The selection rules
 * work on RegZecEmployee values, while the filling works on the master records they came from.
 */
#include "filings/cssz/registrations/regbuilder/RegistrationBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "filings/cssz/registrations/regbuilder/ItemPlaces.h"
#include "payrolldata/registrations/RegNoticeItems.h"
#include "filings/cssz/registrations/regbuilder/TerminationData.h"
#include "reports/insuranceperiods/WarningProtocols.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "payrolldata/registrations/NoticeFile.h"
#include "platform/bytes/computed_items.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::regbuilder {


namespace {

using payrolldata::notice::Cp1250Cut;

bool Empty(core::TYPDATUM d) { return core::IsEmptyDate(d); }
// Counts months on one scale, so neighbouring months differ by one across a year's end: 12/2025
// gives 24311 and 1/2026 gives 24312.
int MonthIndex(core::TYPDATUM d) { return d.ROK * 12 + d.MES - 1; }
int MonthIndex(const SelectionPeriod& p) { return p.year * 12 + p.month - 1; }
core::TYPDATUM FirstDay(const SelectionPeriod& p) {
  return {1, static_cast<std::uint8_t>(p.month), static_cast<std::uint16_t>(p.year)};
}
bool After(core::TYPDATUM a, core::TYPDATUM b) { return core::DateToYmdNumber(a) > core::DateToYmdNumber(b); }

// The exit as the last day of employment: the master keeps the day after.
core::TYPDATUM AdjustedExit(core::TYPDATUM end) { return Empty(end) ? end : core::DayBefore(end); }

// Only the codes 98 and 99 are shut out; an employee with an empty activity type passes.
bool ActivityForAuthority(const RegZecEmployee& e) {
  const std::string a = core::TrimSpaces(e.activity_type);
  return a != "99" && a != "98";
}

// The test for an empty date comes first, so a missing date never matches a month.
bool InProcessingMonth(core::TYPDATUM d, const SelectionPeriod& p) { return !Empty(d) && MonthIndex(d) == MonthIndex(p); }

// The leavers of kind 2 are those whose actual exit lies in the month and
// whose month's computation says so.
bool LeavesThisMonth(const RegZecEmployee& e, const SelectionPeriod& p) {
  if (!InProcessingMonth(e.actual_exit, p)) return false;
  // The mark that means leaving depends on the month's state: 2 once state_out is set, 0 before
  // that.
  return p.state_out ? e.exit_month_mark == 2 : e.exit_month_mark == 0;
}

// The record keeps the employer's two states and the office text under
// keys of its own.
constexpr auto kOwnParameterKeys = platform::MakeComputedItems<const char*>({
    {"P060", "Q023"},
    {"P061", "Q024"},
    {"P062", "Q025"},
});

// Returns null for a key that has no replacement, which tells the callers to use the key they were
// given.
const char* ParameterKey(std::string_view key) {
  const auto* own = kOwnParameterKeys.Find(key);
  return own != nullptr ? own->fn : nullptr;
}

// Reading and writing go through the same key table, so a value set as "P060" lands under "Q023"
// and is found there again when "P060" is read.
std::string ParameterValue(params::TParam& p, const char* key) {
  const char* own = ParameterKey(key);
  return core::TrimSpaces(p.ItemText(own != nullptr ? own : key));
}

void SetParameterValue(params::TParam& p, const char* key, const std::string& value) {
  const char* own = ParameterKey(key);
  (void)p.SetItemByKey(own != nullptr ? own : key, value);
}

}  // namespace

// The base test for nearly all selections. It admits the statuses 0 to 7, 10, 20 to 27 and 31, and
// refuses a record with a load marker whatever its status.
bool IsRegZecCandidate(const RegZecEmployee& e) {
  if (e.load_marker) return false;
  const int s = e.work_status;
  const bool status = (s >= 0 && s <= 7) || s == 10 || (s >= 20 && s <= 27) || s == 31;
  return status && ActivityForAuthority(e);
}

// A start in the processing month or in any later month counts as a hire; status 10 counts
// whatever its start date, even with none.
bool SelectRegZecHires(const RegZecEmployee& e, const SelectionPeriod& p) {
  if (!IsRegZecCandidate(e)) return false;
  return (!Empty(e.relation_start) && MonthIndex(e.relation_start) >= MonthIndex(p)) || e.work_status == 10;
}

// Serves kinds 2 and 9, which share out the leavers by end reason: 16 belongs to mode 9, anything
// else to mode 2. In mode 2 an employee still present after the first of the month is chosen too,
// so the result is wider than the month's real leavers; LeavesThisMonth narrows it when the
// records are filled.
bool IsRegZecLeaver(const RegZecEmployee& e, const SelectionPeriod& p, int mode) {
  if (!IsRegZecCandidate(e)) return false;
  // For the period 3/2026 an actual exit of 1.3.2026 gives false here and 2.3.2026 gives true; an
  // empty exit gives true. In mode 9 this is false to begin with.
  bool answer = mode == 2 && (Empty(e.actual_exit) || After(e.actual_exit, FirstDay(p)));
  if ((mode == 2 && e.end_reason == 16) || (mode == 9 && e.end_reason != 16)) return answer;
  core::TYPDATUM exit = e.end;
  const core::TYPDATUM next = p.month >= 12 ? core::TYPDATUM{1, 1, static_cast<std::uint16_t>(p.year + 1)}
                                            : core::TYPDATUM{1, static_cast<std::uint8_t>(p.month + 1),
                                                             static_cast<std::uint16_t>(p.year)};
  // An end on the first of the next month means the last day lies in this month. For 12/2025 an
  // end of 1.1.2026 becomes 31.12.2025 and passes the month test below; without the step it would
  // count as January.
  if (!Empty(exit) && exit == next) exit = AdjustedExit(exit);
  // With state_out set the mark alone decides and the date is not looked at; otherwise the exit
  // must also fall in the processing month.
  if ((p.state_out && e.exit_month_mark == 2) || (!p.state_out && e.exit_month_mark == 0 && InProcessingMonth(exit, p)))
    answer = true;
  return answer;
}

// Picks ends whose last day lies in the processing month or the one after, plus an end exactly on
// the first of the month. For 5/2026 the ends 1.5.2026 to 1.7.2026 are chosen, the latter because
// its last day is 30.6.; 2.7.2026 is not. End reason 16 is left to kind 9.
bool SelectRegZecChanges(const RegZecEmployee& e, const SelectionPeriod& p) {
  if (!IsRegZecCandidate(e) || e.end_reason == 16 || Empty(e.end)) return false;
  if (e.end == FirstDay(p)) return true;
  const int m = MonthIndex(AdjustedExit(e.end));
  return m == MonthIndex(p) || m == MonthIndex(p) + 1;
}

bool SelectRegZecSelection(const RegZecEmployee& e) {
  // The negated comparison keeps the boundary day: an end of 1.1.2025 is chosen, 31.12.2024 is
  // not.
  return IsRegZecCandidate(e) && (Empty(e.end) || !After(core::TYPDATUM{1, 1, 2025}, e.end));
}

bool SelectRegZecSupplement(const RegZecEmployee& e) {
  return IsRegZecCandidate(e) && e.work_status != 10 && e.work_status != 31 &&
         (Empty(e.actual_exit) || e.actual_exit.ROK >= 2026);
}

// Has its own status list instead of calling IsRegZecCandidate, because it takes status 30 and
// leaves out 20 to 27. Status 31 is the caller's choice. An empty entry date passes; a filled one
// must be in 2026 or later.
bool IsRegZecPreRegCandidate(const RegZecEmployee& e, bool status31) {
  const int s = e.work_status;
  const bool status = (s >= 0 && s <= 7) || s == 10 || s == 30 || (status31 && s == 31);
  return core::TrimSpaces(e.citizenship) == "CZ" && !e.load_marker && status && ActivityForAuthority(e) &&
         (Empty(e.entry) || e.entry.ROK >= 2026);
}

// Only those without a job identifier yet are chosen, and status 31 is not accepted.
bool SelectRegZecPreRegistrations(const RegZecEmployee& e) {
  return core::TrimSpaces(e.job_identifier).empty() && IsRegZecPreRegCandidate(e, false);
}

// The counterpart for those already pre-registered: a stored GUID is required, and status 31 is
// accepted as well.
bool SelectRegZecNotStarted(const RegZecEmployee& e) {
  return !core::TrimSpaces(e.pre_registration_guid).empty() && IsRegZecPreRegCandidate(e, true);
}

// Kind 8 yields only its hires here; BuildRegZecRecords asks again with kind 2 for its leavers. A
// kind not listed takes everybody, even those who fail IsRegZecCandidate.
bool SelectedForKind(int kind, const RegZecEmployee& e, const SelectionPeriod& p) {
  switch (kind) {
    case 1: case 8: return SelectRegZecHires(e, p);
    case 2: return IsRegZecLeaver(e, p, 2);
    case 3: case 5: case 6: case 11: case 12: return IsRegZecCandidate(e);
    case 4: return SelectRegZecChanges(e, p);
    case 7: return SelectRegZecSelection(e);
    case 9: return IsRegZecLeaver(e, p, 9);
    case 13: return SelectRegZecSupplement(e);
    case 14: return SelectRegZecPreRegistrations(e);
    case 15: return SelectRegZecNotStarted(e);
    default: return true;
  }
}

// Plans the sheet of the month before the processing month. For 5/2026 that is 4/2026 if this
// year's file exists. For 1/2026 it is 12/2025 from last year's file, except for kinds 1 and 3,
// which never reach back over the year's end. When no sheet can be planned, plan.month is not
// assigned, and the readers of the plan take 0 as none.
WageSheetPlan PlanWageSheets(int kind, const SelectionPeriod& p, bool this_year_file, bool last_year_file) {
  WageSheetPlan plan;
  const auto previous_of_this_year = [&] {
    if (p.month > 1) {
      plan.year = p.year;
      plan.month = p.month - 1;
    }
  };
  if (p.month != 1 || kind == 1 || kind == 3) {
    if (this_year_file) previous_of_this_year();
  } else if (last_year_file) {
    plan.year = p.year - 1;
    plan.month = 12;
  } else {
    plan.last_year_missing = true;
    previous_of_this_year();
  }
  plan.processing_month_too = p.state_out && last_year_file;
  return plan;
}

void LoadPlannedWageSheets(tableview::TExtTableIndexFilter& view, const WageSheetPlan& plan,
                           const SelectionPeriod& period) {
  // Last year's sheet comes from another file and needs a load of its own; the sheets of this year
  // are gathered into one range below.
  const bool last_year = plan.month != 0 && plan.year != period.year;
  if (last_year) view.LoadWageSheets(plan.month, plan.month, 2, -1, true, {});
  // 13 to 0 is an empty range that any month narrows. Planned month 4 with processing month 5
  // gives 4 to 5; December of last year with processing month 1 gives just 1 to 1; with nothing to
  // load, from stays above to and the load is skipped.
  int from = 13, to = 0;
  if (plan.month != 0 && !last_year) from = to = plan.month;
  if (plan.processing_month_too && period.month >= 1 && period.month <= 12) {
    from = std::min(from, period.month);
    to = std::max(to, period.month);
  }
  if (from <= to) view.LoadWageSheets(from, to, 2, -1, false, {});
}

void LoadSeveranceWageItems(tableview::TExtTableIndexFilter& view) {
  // A period without a monthly items file has no severance items to attach
  // (and nothing to report about).
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // With an error code the existence test does not throw; a path that cannot be examined counts as
  // absent.
  std::error_code ec;
  if (start == nullptr ||
      !std::filesystem::exists(platform::resolve_path_case(start->GetPeriodDataDir(0) + "MZ_MESP.DTA"), ec))
    return;
  // Lets through only monthly records that carry the severance code. The code arrives as a double,
  // so it is rounded before the comparison with a whole number.
  const core::TItemFilter severance = [](core::TObject* item, int) {
    auto* record = dynamic_cast<payrolldata::Type_MSO_obj*>(item);
    std::string text;
    double code = 0;
    return record != nullptr && record->GetItemByKey("Kod", text, code) && std::lround(code) == kSeveranceWageItem;
  };
  view.LoadMonthlyRecords(0, {}, {}, severance, true, false, false, -1);
}

// Returns 0 for a month outside 1 to 12 and for an alias without an item number, so the caller
// cannot tell these from a sheet that holds 0.
std::int32_t WageSheetAmount(master::Type_Kmen_obj& employee, int month, const char* alias) {
  const int item = payrolldata::WageItemNumberOfAlias(alias);
  if (month < 1 || month > 12 || item <= 0) return 0;
  return payrolldata::WageListInteger(employee, month, 1, item, {}, "MzlHo", 0);
}

// Returns -1 when there is no sheet to read, which keeps that case apart from a sheet with no such
// days.
int PlannedMonthSpecialActivity(master::Type_Kmen_obj& employee, const WageSheetPlan& plan,
                                const SelectionPeriod& period) {
  if (plan.month < 1 || plan.month > 12) return -1;
  // The wage list calls take the year as a distance: 0 is the period's year, 1 the one before. A
  // plan for 12/2025 in the period 1/2026 gives 1.
  const int year = plan.year == period.year ? 0 : 1;
  if (!payrolldata::HasWageListOfMonth(employee, plan.month, 3, year)) return -1;
  static const int item = payrolldata::CalendarDayItemIndex("KD_SpecCinnosti");
  return payrolldata::WageListIntegerByCode(employee, plan.month, 3, item, 5007, year);
}

// Fills a state only when it is empty or consists of spaces, so an entered one stays. The result
// tells the caller whether the record has to be written back.
bool ApplyRegistrationDefaults(const ParameterAccess& params) {
  bool changed = false;
  for (const char* key : {"P060", "P061"}) {
    std::string v = params.get(key);
    std::erase(v, ' ');
    if (v.empty()) {
      params.set(key, "CZ");
      changed = true;
    }
  }
  return changed;
}

// Both functions hold a reference to the parameter object, which must therefore outlive the
// returned access.
ParameterAccess CompanyParameterAccess(params::TParam& p) {
  return {[&p](const char* key) { return ParameterValue(p, key); },
          [&p](const char* key, const std::string& value) { SetParameterValue(p, key, value); }};
}

RegZecCompany CompanyOf(const ParameterAccess& params) {
  // Text that does not start with a number, is empty or is too large for an int becomes 0. Digits
  // followed by other characters still count: "12a" gives 12. For P318 to P320 a 0 later brings up
  // the severance warning.
  const auto number = [&](const char* key) {
    try {
      return std::stoi(core::TrimSpaces(params.get(key)));
    } catch (const std::exception&) {
      return 0;
    }
  };
  RegZecCompany c;
  // Only values up to 65535 survive the narrowing unchanged; for the severance variant below the
  // limit is 255.
  c.office = static_cast<std::uint16_t>(number("P059"));
  c.company_id = number("P002");
  // Each half is trimmed and the two are joined with nothing between them.
  c.name = core::TrimSpaces(params.get("p050")) + core::TrimSpaces(params.get("p051"));
  c.street = core::TrimSpaces(params.get("p053"));
  c.descriptive_number = core::TrimSpaces(params.get("P073"));
  c.postcode = core::TrimSpaces(params.get("p055"));
  c.town = core::TrimSpaces(params.get("p052"));
  c.country = core::TrimSpaces(params.get("P060"));
  c.country2 = core::TrimSpaces(params.get("P061"));
  c.further = core::TrimSpaces(params.get("P062"));
  c.variable_symbol = core::TrimSpaces(params.get("P088"));
  c.orientation_number = core::TrimSpaces(params.get("p054"));
  c.work_state = core::TrimSpaces(params.get("P323"));
  c.severance.p318 = number("P318");
  c.severance.p319 = number("P319");
  c.severance.p320 = number("P320");
  c.severance.variant = static_cast<std::uint8_t>(number("P018"));
  return c;
}

namespace {
// A text of the parameter record, cut to its field.
template <class F>
void Text(payrolldata::TParSocPO26Rec& h, const F& field, std::string_view utf8) {
  // The limit is one less than the field's width, so a field of width 31 gets a limit of 30.
  h.set(field, Cp1250Cut(utf8, F::kWidth - 1));
}
}  // namespace

// Builds the header in its in-memory form; ParSocPO26ToFile converts it just before it is copied
// into the file.
payrolldata::TParSocPO26Rec RegZecHeader(const RegZecCompany& c) {
  payrolldata::TParSocPO26Rec h;
  h.SetOfficeNumber(c.office);
  h.set(payrolldata::parsocpo26::VARIABILNI_SYMBOL_CISLO, c.company_id);
  Text(h, payrolldata::parsocpo26::NAZEV_ZAMESTNAVATELE, c.name);
  Text(h, payrolldata::parsocpo26::SIDLO_ULICE, c.street);
  Text(h, payrolldata::parsocpo26::SIDLO_CISLO_DOMU, c.descriptive_number);
  Text(h, payrolldata::parsocpo26::SIDLO_PSC, c.postcode);
  Text(h, payrolldata::parsocpo26::SIDLO_OBEC, c.town);
  Text(h, payrolldata::parsocpo26::SIDLO_STAT, c.country);
  Text(h, payrolldata::parsocpo26::KOD_333, c.country2);
  Text(h, payrolldata::parsocpo26::NAZEV_OSSZ, c.further);
  Text(h, payrolldata::parsocpo26::VARIABILNI_SYMBOL, c.variable_symbol);
  Text(h, payrolldata::parsocpo26::TEXT_460, c.orientation_number);
  return h;
}

// True means the build must stop and leave the edited file alone. Any reply other than yes keeps
// the file; a missing file asks nothing and returns false.
bool KeepEditedNoticeFile(const std::string& edited_path) {
  std::error_code ec;
  if (!std::filesystem::exists(edited_path, ec)) return false;
  if (core::InformYesNo("Vytvořit znovu?",
                        "Soubor jste již vytvořili a provedli v něm změny\rChcete jej vytvořit znovu?\r"
                        "{Při této akci přijdete o všechny změny, které jste do formulářů provedli}",
                        false) == core::mrYes)
    return false;
  core::InformOk("Info", "V tomto případě tedy zobrazujeme vámi poeditovaný soubor");
  return true;
}

// Returns true both for a newly written file and for a kept edited one; result.kept_edited tells
// them apart, and in the second case neither the count nor the protocol is filled. Each false
// return made in this function after prepare has shown a message first.
bool BuildRegZecRecords(std::uint8_t kind, RegZecBuildInputs& in, RegZecBuildResult& result) {
  namespace fs = std::filesystem;
  namespace ip = reports::insuranceperiods;
  std::error_code ec;
  if (KeepEditedNoticeFile(in.edited_path)) {
    result.kept_edited = true;
    return true;
  }
  // The generated file is replaced at the end; one another program holds
  // open is not replaced under it.
  for (const std::string* path : {&in.generated_path, &in.edited_path}) {
    const bool exists = fs::exists(*path, ec);
    // The two paths are told apart by address. A generated file only has to be free, as the atomic
    // write replaces it; the edited one is deleted, since the user has just agreed to lose it.
    const bool removable = !exists || (!platform::is_file_held(*path) &&
                                       (path == &in.generated_path || core::RemoveFileForce(*path)));
    if (!removable) {
      core::InformOk("Chyba", "Nepodařilo se smazat soubor\r" + *path);
      return false;
    }
  }

  // Runs outside the try block below, so prepare has to catch its own exceptions. Without a
  // callback the inputs must already be filled.
  if (in.prepare && !in.prepare(in)) return false;

  try {
    // Must stand before the first AddRegistrationWarning, and the protocol is read back at the end
    // of this same scope.
    ip::ScopedWarningProtocols protocols(kRegistrationProtocol);
    std::vector<payrolldata::TSocPO26Rec> notices;

    const WageSheetPlan plan = PlanWageSheets(kind, in.period, in.this_year_wage_file, in.last_year_wage_file);
    if (plan.last_year_missing) AddRegistrationWarning(core::kLineWarning, kNoLastYearWageFile);
    // The sheets are loaded before the employee snapshots are taken and before any record is
    // filled.
    if (in.load_wage_sheets) in.load_wage_sheets(plan);
    // One missing rate of the three is enough. This only warns; the notices are still built.
    if (kind != 1 && kind != 3 && kind != 14 && kind != 15 &&
        (in.company.severance.p318 == 0 || in.company.severance.p319 == 0 || in.company.severance.p320 == 0)) {
      AddRegistrationWarning(core::kLineWarning,
                             "V parametrech (nabídka 2.1.), záložka Sazby příplatků a náhrad, není vyplněna sekce Odstupné");
      AddRegistrationWarning(core::kLineInfo, "");
    }

    std::vector<std::pair<master::Type_Kmen_obj*, RegZecEmployee>> employees;
    employees.reserve(in.employees.size());
    for (master::Type_Kmen_obj* k : in.employees) employees.emplace_back(k, RegZecEmployeeOf(*k));
    // Returns positions in the employees vector, in list order. They stay valid because that
    // vector no longer grows.
    const auto select = [&](int selection_kind) {
      std::vector<std::size_t> chosen;
      for (std::size_t i = 0; i < employees.size(); ++i)
        if (SelectedForKind(selection_kind, employees[i].second, in.period)) chosen.push_back(i);
      return chosen;
    };
    std::vector<std::size_t> chosen = select(kind);

    std::string new_vs;
    // One number is asked for on behalf of all transferred employees. If the user declines or
    // cancels the input, new_vs stays empty and the closing information is shown; with nobody
    // chosen there is no question at all.
    if (kind == 9 && !chosen.empty()) {
      bool entered = false;
      if (core::InformYesNo("Všem stejný Nový VS?", "Chcete zadat všem převáděným zaměstnancům stejný Nový VS?",
                            true) == core::mrYes) {
        bool ok = false;
        const std::string vs = core::InputTextDialog("Zadejte Nový Variabilní symbol převáděným zaměstnancům",
                                                     "Nový Variabilní symbol firmy", 10, ok);
        if (ok) {
          new_vs = vs;
          entered = true;
        }
      }
      if (!entered)
        core::InformOk("Info",
                       "Variabilní symbol můžete zadat vybraným zaměstnancům přes tlačítko \"Nastav převodový "
                       "variabilní symbol\"\rNEBO na něj budete případně dotázáni až těsně před vytvořením tiskové "
                       "šablony formuláře");
    }

    // A single pass object serves all the records: the settings here hold for the whole run, while
    // fill replaces those that belong to one employee. record_number starts at 1 once and is not
    // reset between the hires and leavers of kind 8.
    RegZecPass pass;
    pass.year = in.period.year;
    pass.month = in.period.month;
    pass.state_out = in.period.state_out;
    // Kind 8 is a double run that starts as the hires pass, 1, and is switched to 2 further down.
    pass.pass_kind = kind == 8 ? 1 : kind;
    pass.work_state = in.company.work_state;
    pass.new_variable_symbol = new_vs;
    pass.month13 = in.month13;
    pass.today = in.today;
    pass.first_working_day = in.first_working_day;
    pass.record_number = 1;
    pass.position_name = in.position_name;
    pass.place_of_work = in.place_of_work;

    const auto fill = [&](std::size_t i, int pass_number) {
      master::Type_Kmen_obj& k = *employees[i].first;
      pass.pass = pass_number;
      pass.activity_text = in.activity_text ? in.activity_text(k) : std::string{};
      // Cleared first, so that no function bound to the previous employee stays behind when the
      // inputs offer none.
      pass.wage_list_item = nullptr;
      if (in.wage_list_item) pass.wage_list_item = [&in, &k](const char* name) { return in.wage_list_item(k, name); };
      (void)FillRegZecRecord(k, pass, notices);
    };
    const auto run_pass = [&](const std::vector<std::size_t>& list) {
      for (std::size_t i : list) {
        // Selection for kind 2 also returns employees without an exit; they are skipped here
        // unless the month and its mark confirm that they leave.
        if (pass.pass_kind == 2 && !LeavesThisMonth(employees[i].second, in.period)) continue;
        fill(i, 0);
      }
    };
    run_pass(chosen);
    if (kind == 8) {
      chosen = select(2);
      // The switch has to follow run_pass, or the hires would be filled as leavers.
      pass.pass_kind = 2;
      for (std::size_t i : chosen) {
        const RegZecEmployee& e = employees[i].second;
        if (LeavesThisMonth(e, in.period)) fill(i, 0);
        // Independent of the line above, so one leaver may be filled twice. In 3/2026 an exit on
        // 15.3.2026 with the matching mark gets pass 0 and pass 1; an employee without an exit
        // gets pass 1 only.
        if (Empty(e.actual_exit) || After(e.actual_exit, FirstDay(in.period))) fill(i, 1);
      }
    }

    // The header slot, then one slot per notice; all at once.
    const std::size_t slot = static_cast<std::size_t>(payrolldata::kSocPO26FileRecordLength);
    // Zeroed, so any bytes the header does not cover stay 0. Three notices need four slots, and
    // notice 0 starts one slot in; with no notices the file still holds its header.
    std::vector<std::uint8_t> file((notices.size() + 1) * slot, 0);
    const payrolldata::TParSocPO26Rec header = payrolldata::ParSocPO26ToFile(RegZecHeader(in.company));
    std::copy(header.Bytes().begin(), header.Bytes().end(), file.begin());
    for (std::size_t n = 0; n < notices.size(); ++n)
      payrolldata::SocPO26ToFileRecord(
          notices[n], std::span<std::uint8_t, payrolldata::kSocPO26FileRecordLength>(file.data() + (n + 1) * slot, slot));
    std::string error;
    if (!platform::write_file_atomically(in.generated_path, file, &error, platform::FileModeRule::DataFile)) {
      core::InformOk("Chyba", "Nepodařilo se uložit jmenovku souboru:\r" + in.generated_path);
      return false;
    }
    // Set only after the write has succeeded, so a failed run reports no count.
    result.notices = static_cast<int>(notices.size());

    core::TExtInfotext* protocol = ip::WarningProtocol(kRegistrationProtocol);
    // Every line goes to the result, informative ones too; the window opens only if at least one
    // line is marked.
    for (const core::TInfoDruh& line : protocol->Lines()) result.protocol.push_back(line.Text);
    if (protocol->HasMarkedLines()) {
      core::TProtocolWindowSettings settings;
      settings.caption = kRegistrationProtocolCaption;
      settings.show_error_filter = true;
      (void)core::ProtocolViewer().ShowProtocol(*protocol, settings);
    }
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se vytvořit vše správně");
    return false;
  }
  return true;
}

// Owns everything the callbacks refer to: the view, its list, both code lists and possibly the
// parameters. These locals must live until the inner call returns, as the callbacks run inside it.
bool BuildRegZecRecords(std::uint8_t kind) {
  base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr) return false;
  RegZecBuildInputs in;
  in.generated_path = start->GetPrh26FilePath(kind);
  in.edited_path = start->GetPrha26FilePath(kind);

  // Filled only when no company parameters are open yet; otherwise the shared object is used and
  // not owned here.
  std::unique_ptr<params::TParam> own;
  // The view links the personal records (the contact addresses) to the
  // employees of its master list.
  tableview::TExtTableIndexFilter view;
  // The view owns this list and must have it before any load, because the reference below and all
  // the employee pointers lead into it.
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  master::TExtObjectListKmen& list = *view.EOLKmen;
  payrolldata::TExtObjectListExtMzdyCis positions{1};
  payrolldata::TExtObjectListMvpZuj places;
  list.KeepCancelled = false;
  // Status 30 matters to kinds 14 and 15, whose selection accepts it.
  list.KeepStatus30 = true;
  // Loading waits for this call, so nothing is read if the user keeps the edited file.
  in.prepare = [&](RegZecBuildInputs& run) {
    params::TParam* p = params::CompanyParamsOrNull();
    if (p == nullptr) {
      own = params::TParam::Open();
      p = own.get();
    }
    if (p == nullptr) return false;
    const ParameterAccess access{[p](const char* key) { return ParameterValue(*p, key); },
                                 [p](const char* key, const std::string& value) { SetParameterValue(*p, key, value); }};
    // Each path through this block ends in a write or an Unlock. If the record cannot be read this
    // way, no defaults are applied and the run goes on with the values the object holds.
    if (p->ReadRecord(true) == base::TReadLockResult::Read) {
      // The record-sheet company data: the parameters' own one-time fill,
      // which takes only what is empty, so a user's own entries stay.
      const bool sheet = p->ItemValue("P303") == 0;
      if (sheet) p->EnsureSheetCompanyDataFilled();
      // The call must stay on the left of the "or": on the right it would be skipped whenever
      // sheet is true, and empty states would not get their "CZ".
      if (ApplyRegistrationDefaults(access) || sheet) (void)p->WriteRecord(true);
      else p->Unlock();
    }
    // Taken after the defaults, so the header already shows a state that was just filled in.
    run.company = CompanyOf(access);
    run.period = {p->PeriodYear(), p->PeriodMonth(), p->IsStateOut()};
    run.month13 = run.period.month == 13;
    run.today = core::TodayDate();
    run.this_year_wage_file = std::filesystem::exists(start->GetWageListArchiveFilePath(false));
    run.last_year_wage_file = std::filesystem::exists(start->GetWageListArchiveFilePath(true));
    // An exception must not leave prepare, as the builder calls it outside its own try block.
    try {
      if (list.Load(nullptr) != core::LoadResult::Loaded) return false;
    } catch (const std::exception&) {
      core::InformOk("Chyba", "Nepodařilo se vytvořit vše správně");
      return false;
    }
    // A failed load of the personal records has told the user already.
    if (kind != 14 && kind != 15 && !view.LoadPersonalData(false, false, -1)) return false;
    // The pointers are borrowed from the list, which keeps ownership.
    for (int i = 0; i < list.Count(); ++i) run.employees.push_back(static_cast<master::Type_Kmen_obj*>(list.Items(i)));
    run.activity_text = [&list](master::Type_Kmen_obj& k) { return list.ActivityTypeTextOf(k); };
    // Points into the caller's inputs object, which outlives the callbacks; the reference named
    // run ends with this call.
    const SelectionPeriod* period = &run.period;
    run.load_wage_sheets = [&view, period](const WageSheetPlan& plan) {
      LoadPlannedWageSheets(view, plan, *period);
      LoadSeveranceWageItems(view);
    };
    // The termination amounts come from the sheet of the processing month.
    run.wage_list_item = [period](master::Type_Kmen_obj& k, const char* alias) {
      // For a processing month of 13 the amount is 0, since WageSheetAmount reads only months 1 to
      // 12.
      return WageSheetAmount(k, period->month, alias);
    };
    try {
      // The callback is set only after a successful load; otherwise pass.position_name stays
      // unset.
      if (positions.Load(nullptr) == core::LoadResult::Loaded)
        run.position_name = [&positions](std::int32_t code) { return positions.ContentById(code); };
    } catch (const std::exception&) {
      // Without the code list the positions' names stay empty, to be typed in.
    }
    try {
      if (places.Load(nullptr) == core::LoadResult::Loaded)
        run.place_of_work = [&places](std::int32_t number, std::string& town, std::string& code,
                                      std::string& address) { places.GetPlaceTexts(number, town, code, address); };
    } catch (const std::exception&) {
      // Without the places of work their texts stay empty, to be typed in.
    }
    return true;
  };
  RegZecBuildResult result;
  // The details in result are dropped here; the caller learns only whether the run succeeded, and
  // a kept edited file counts as success.
  return BuildRegZecRecords(kind, in, result);
}

}  // namespace pel::filings::regbuilder
