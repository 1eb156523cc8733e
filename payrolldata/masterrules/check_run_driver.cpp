/*
 * Puts one employee's master record at a time through the master-data rules and turns their
 * failures into protocol entries. RunChecksBeforeComputation builds a run object whose Install
 * hangs three hooks into the employee checks; these call back with an employee, a month summary or
 * a finished group. The rules leave code, sub-code and text in the shared record from
 * core::ProtocolCheckResult, and AddRule copies it into the protocol, so an entry has to be made
 * before the next rule runs. Corrections are gathered during the rules and applied together at the
 * end. The birth-number order and the employment order are kept between employees.
 */
#include "payrolldata/masterrules/check_run_driver.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "core/text/S_STR.h"
#include "payrolldata/masterrules/category_rules.h"
#include "payrolldata/masterrules/discount_rules.h"
#include "payrolldata/masterrules/insurance_rules.h"
#include "payrolldata/masterrules/master_file_checks.h"
#include "payrolldata/masterrules/other_rules.h"
#include "payrolldata/masterrules/pension_rules.h"
#include "payrolldata/masterrules/rule_settings.h"
#include "payrolldata/masterrules/tax_child_rules.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "records/dfd/DFDFiles.h"

namespace pel::payrolldata {

namespace {

namespace kmen = master::kmen;
using payrolldata::monthchecks::TGroupMember;

// A child's birth number as the relief rules read it; a blank first part
// is a row without a child.
std::string ChildBirthNumber(const ChildRow& row) {
  // The first part alone decides: if it is blank the result is empty even when the second part
  // holds digits. Otherwise the trimmed parts are joined, so "010203" and "4567" give
  // "0102034567".
  if (core::TrimSpaces(row.birth_first).empty()) return {};
  return core::TrimSpaces(row.birth_first) + core::TrimSpaces(row.birth_second);
}

// The advance (11b) by its code in the field definitions.
constexpr int kAdvanceItem = 57;

// The average hourly earnings (38c) that the minimum-wage rule compares,
// taken by key so that the definition file decides the field, and its code
// there for the protocol; 0 without the definitions.
constexpr std::string_view kAverageHourlyEarningsKey = "38c";
// A key that the definitions do not hold gives 0 as well; the caller passes that 0 on to the item
// text like any other code.
int MasterCodeOfKey(std::string_view key) {
  records::Type_DFDFiles_Cntnr* files = records::DfdFiles();
  if (files == nullptr) return 0;
  const records::DfdDefinition* d = files->FindByKey(1, key);
  return d != nullptr ? files->CodeOf(1, *d) : 0;
}

// Row "3" gives "Sleva na dítě 3 od" for the start and "Sleva na dítě 3 do" for the end.
std::string ReliefLabel(const std::string& row, bool start) {
  return "Sleva na dítě " + row + (start ? " od" : " do");
}

}  // namespace

bool TDepartmentTable::FindByNumber(std::int32_t number) const { return list_.FindByNumber(number) != nullptr; }

TMasterDataCheckRun::TMasterDataCheckRun(master::TExtObjectListKmen& list,
                                         payrolldata::TExtObjectListMzErrorLog& protocol,
                                         PreComputationInputs inputs, master::TKmenStream* stream)
    : list_(list), protocol_(protocol), inputs_(std::move(inputs)), stream_(stream) {}

TMasterDataCheckRun::~TMasterDataCheckRun() = default;

// Fills birth_order_ and by_birth_ together on the first call with a filled list and returns the
// kept order afterwards. An empty list is not remembered, so a later call tries again. by_birth_
// holds plain pointers into the list, whose records must therefore stay in place for as long as
// the run is used.
const std::vector<RelationItems>& TMasterDataCheckRun::BirthOrder() {
  // Built when the first employee is checked: by then the run has taken
  // the reminded employees out of the list, and the order is the run's own.
  if (!birth_order_.empty() || list_.Count() == 0) return birth_order_;
  // The key is worked out once per record here rather than again in each comparison of the sort.
  std::vector<std::pair<std::string, master::Type_Kmen_obj*>> keyed;
  for (int i = 0; i < list_.Count(); ++i) {
    auto* k = list_.ItemAs<master::Type_Kmen_obj>(i);
    keyed.emplace_back(payrolldata::monthchecks::BirthNumberOrderKey(*k), k);
  }
  // Comparing the key alone and sorting stably keeps employments with the same key in the order of
  // the list; comparing whole pairs would order them by address.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Both vectors grow in step: index i is the same employment in by_birth_ and in birth_order_,
  // which the position test in CheckEmployeeMasterData relies on.
  for (const auto& [key, k] : keyed) {
    by_birth_.push_back(k);
    birth_order_.push_back(RelationItemsOf(*k));
  }
  // A list named by the caller wins. Otherwise inputs_ points at an object that relations_ owns,
  // so the pointer stays good as long as the run itself.
  if (inputs_.master_list == nullptr) {
    relations_ = std::make_unique<TMasterRelations>(birth_order_);
    inputs_.master_list = relations_.get();
  }
  return birth_order_;
}

bool TMasterDataCheckRun::Add(const master::Type_Kmen_obj& employee, int severity, std::int16_t code,
                              const std::string& text) {
  const bool ok = protocol_.AddEntry(employee.m().i32(kmen::UTVAR), employee.PersonalNumber(),
                                     employee.m().text(kmen::JMENOIDX), static_cast<std::uint16_t>(code), text,
                                     static_cast<std::uint8_t>(severity), 0);
  // A failure sticks: once an entry could not be written, later successes leave written_ false
  // until the next employee check sets it again.
  written_ = ok && written_;
  return ok;
}

// Reads the shared result record, so it belongs directly after the failed rule. Severity 1 enters
// an error, 2 a warning.
bool TMasterDataCheckRun::AddRule(const master::Type_Kmen_obj& employee, int severity) {
  const TRecHlasErr& rec = core::ProtocolCheckResult();
  return Add(employee, severity, static_cast<std::int16_t>(rec.Code), rec.Text);
}

bool TMasterDataCheckRun::CheckEmployeeMasterData(int position, master::Type_Kmen_obj& employee) {
  // Called before any rule because it may also set inputs_.master_list, which
  // RunPreComputationChecks receives further down.
  const std::vector<RelationItems>& order = BirthOrder();
  const TMasterDataSections sections = MasterDataSections(employee.WorkStatus());
  // Taken once, before any correction: the fills gathered below do not show in e, and the later
  // rules still see the old values.
  const EmployeeItems e = EmployeeItemsOf(employee);
  TRecHlasErr& rec = core::ProtocolCheckResult();
  // Without a text function the item is named by its bare code, so item 57 reads "57".
  const auto item = [this](int code) { return inputs_.item_text ? inputs_.item_text(code) : std::to_string(code); };
  std::vector<TMasterDataFill> fills;
  // Reset here so that the returned value speaks for this employee alone.
  written_ = true;

  if (sections.a) {
    // The position is trusted only if by_birth_ holds this very record there; with another
    // position the reminder is left out and the other rules run on.
    const auto at = static_cast<std::size_t>(position);
    // Only a main employment in state with a whole birth number is reminded
    // of the person's further employments.
    if (at < by_birth_.size() && by_birth_[at] == &employee && !order[at].concurrent && order[at].ps < 7 &&
        !core::TrimSpaces(order[at].birth_13).empty()) {
      // The search starts one place further on, so a pair is reported once, by the earlier
      // employment. Of three main employments with one birth number the first gets two reminders,
      // the second one and the third none.
      std::vector<ProtocolEntry> reminders;
      (void)CheckSameBirthNumberRelations(at + 1, order[at], order, reminders);
      for (const ProtocolEntry& p : reminders) Add(employee, p.severity, p.code, p.text);
    }
    // The test for 0 follows the rule and sees the value the rule may have put in: a place that is
    // still 0 gives no fill.
    if (std::int32_t place = employee.ItemIntegerByCode(40, 0); SetIfZero(e.unit, place) && place != 0)
      fills.push_back({40, place});
    // The rule works on a local copy. The record keeps its advance until the fills are applied,
    // and the fill is 0 whatever the rule leaves in the copy.
    double advance = employee.m().i32(kmen::ZALOHA);
    if (!CheckAdvanceOnlyInState0(e.kz, e.ps, advance, item(kAdvanceItem), rec)) {
      AddRule(employee, 2);
      fills.push_back({kAdvanceItem, 0});
    }
    // The rules for many employees are run on a list of one, so that their entries stand among the
    // others of this employee.
    for (const ProtocolEntry& p : RunPreComputationChecks(std::vector<EmployeeItems>{e}, inputs_))
      Add(employee, p.severity, p.code, p.text);
    SectionARecordRules(employee, e);
    // The cost centre must be a department of the list; without a list at
    // hand only an empty one is filled.
    std::int32_t cost_centre = employee.m().i32(kmen::STREDZUCT);
    // A centre that is already given cannot be judged without the department list, so the rule is
    // skipped for it then.
    if (inputs_.departments != nullptr || cost_centre == 0) {
      if (!CheckCostCentre(e.unit, cost_centre, inputs_.departments, rec, item(254)))
        AddRule(employee, rec.SubCode == 2 ? 2 : 1);
      // Compared with the record after the rule, whether it passed or failed, so any value the
      // rule put into cost_centre becomes a fill.
      if (cost_centre != employee.m().i32(kmen::STREDZUCT)) fills.push_back({254, cost_centre});
    }
  }
  if (sections.b) {
    // Each rule over all twelve rows before the next one begins.
    const auto rows = [&](auto&& rule) {
      // Rows are numbered from 1 in the texts: index 0 is row "1". A rule returning false must
      // have its finding ready in rec, since AddRule reads it at once.
      for (std::size_t r = 0; r < e.children.size(); ++r)
        if (!rule(e.children[r], ChildBirthNumber(e.children[r]), std::to_string(r + 1))) AddRule(employee, 1);
    };
    rows([&](const ChildRow& c, const std::string& bn, const std::string& row) {
      if (CheckDiscountEndGiven(e.kz, bn, c.to_year, c.to_month, ReliefLabel(row, false), rec)) return true;
      rec.Code = 3510;  // the rule leaves the editor's control mark in the code
      return false;
    });
    rows([&](const ChildRow& c, const std::string& bn, const std::string& row) {
      if (CheckDiscountStartGiven(e.kz, bn, c.from_year, c.from_month, ReliefLabel(row, true), rec)) return true;
      rec.Code = 3520;
      return false;
    });
    rows([&](const ChildRow& c, const std::string& bn, const std::string& row) {
      return CheckDiscountEndWithoutStart(e.kz, e.ps, bn, c.to_month, c.to_year, c.from_month, c.from_year,
                                          item(95) + " " + row + " ; " + ReliefLabel(row, false), rec);
    });
    rows([&](const ChildRow& c, const std::string& bn, const std::string& row) {
      return CheckDiscountEndAfterStart(e.kz, bn, c.from_year, c.from_month, c.to_year, c.to_month,
                                        item(95) + " " + row + " ; " + ReliefLabel(row, false), rec);
    });
  }
  if (sections.c1) {
    const ProcessingPeriod period = CurrentProcessingPeriod();
    // A period month above 12 is held at December, so month 13 reads the mark at index 11. The
    // month has to be at least 1, because month - 1 is the index.
    const int month = std::min(period.month, 12);
    for (std::size_t r = 0; r < e.children.size(); ++r) {
      const ChildRow& c = e.children[r];
      const std::string bn = ChildBirthNumber(c);
      const std::string label = "Sleva na dítě " + std::to_string(r + 1);
      if (!CheckChildAge26(e.kz, bn, e.concurrent, c.to_month, c.to_year, c.from_year, label, rec))
        AddRule(employee, 1);
      // These two rules need both sections: c1 for the loop and b for the relief dates.
      if (sections.b) {
        if (!CheckDiscountStartAfterBirth(e.kz, bn, c.from_year, c.from_month, label, rec)) AddRule(employee, 1);
        if (!CheckDiscountEndAt26(e.kz, bn, c.to_year, c.to_month, label, rec)) AddRule(employee, 1);
      }
      // The mark rule takes no birth number and could not tell a row without a child, so such rows
      // stop here.
      if (bn.empty()) continue;
      if (!CheckTaxBenefitMark(static_cast<int>(r + 1), c.from_month, c.from_year,
                               c.marks[static_cast<std::size_t>(month - 1)], c.to_year, c.to_month, label, rec))
        AddRule(employee, 1);
    }
    if (sections.b) {
      // Section A runs the table of children with its other rules.
      const int last = e.ps == 10 && month < 13 ? month + 1 : month;
      // Sub-code 103 is entered as a warning, the other findings as errors.
      if (!CheckChildTableMarks(e.kz, e.ps, e.claim_23a, item(90), rec, last, month, e.children, e.residency))
        AddRule(employee, rec.SubCode == 103 ? 2 : 1);
    }
  }
  if (sections.c2) {
    // Both the duplicate rule and the advance-account rule below read this copy. It must have room
    // for all of e.deductions, as std::copy does not check the target's size.
    TDeductionRows rows;
    std::copy(e.deductions.begin(), e.deductions.end(), rows.begin());
    if (!CheckDeductionOrderDuplicates(e.kz, rows, rec)) AddRule(employee, 1);
    if (!CheckInvalidityPensionDate(e.kz, e.ps, e.pension, rec, item(440), employee.m().date(kmen::INVALDUCHPOBIRANOD),
                                    e.dc))
      AddRule(employee, 2);
    // A holiday transfer (51j) belongs to an employment that began this year.
    if (!CheckHireYearValue(e.arising, item(1632), rec, employee.m().i32(kmen::DOVPREVODHOD))) AddRule(employee, 2);
    if (!CheckAdvanceAccount(e.advance_to_account, e.kz, e.ps, rows, rec)) AddRule(employee, 1);
  }
  // Section A asks for the classification among its own rules, the states
  // from 20 to 29 once at the end.
  if ((sections.a || sections.kzam) &&
      !CheckKzamGiven(e.sc, e.kz, e.dc, employee.m().i32(kmen::KZAM), "KZAM", rec))
    AddRule(employee, 1);

  if (!fills.empty()) {
    // Once per employee, however many items were corrected.
    if (stream_ != nullptr) {
      // A failed write is counted and nothing more: the return value speaks for the protocol
      // entries, not for the master file.
      if (!WriteMasterDataFills(employee, *stream_, fills)) ++failed_writes_;
    } else {
      for (const TMasterDataFill& f : fills) (void)employee.SetItemByCode(f.code, 0, std::to_string(f.value));
    }
  }
  return written_;
}

namespace {

// Gives the single-discount rule one form of an employment, used both for the employee under check
// and for the entries of the run's order, so the two can be compared.
DiscountRelation DiscountRelationOf(const master::Type_Kmen_obj& k) {
  const auto& m = k.m();
  DiscountRelation r;
  r.employee_id = k.EmployeeId();
  r.main_employee_id = m.i32(kmen::SOUBEHOSCIS_ID);
  r.personal_number = k.PersonalNumber();
  r.unit = m.i32(kmen::UTVAR);
  r.concurrent = m.u8(kmen::SOUBEH) != 0;
  r.dc = m.u8(kmen::PRACPOMER);
  r.sc = m.u8(kmen::SPECPRACPOM);
  r.participation_65a = m.u8(kmen::SRAZITPOJISTNESOC);
  r.actual_hours = m.i16(kmen::SKUTUVAZEK) / 100.0;  // stored in hundredths
  const char reason = m.ch(kmen::DUVODSLEVAPOJ);
  // A zero byte counts as a blank, the same as in SectionARecordRules, so an unset reason has one
  // form for the discount rules.
  r.reason = reason == '\0' ? ' ' : reason;
  r.exit = m.date(kmen::SKUTVYSTUP);
  r.text_376 = m.text(kmen::JMENOIDX);
  return r;
}

}  // namespace

void TMasterDataCheckRun::UseEmploymentOrder(const std::vector<master::Type_Kmen_obj*>& by_employment) {
  // One run hands the same order to every employee: it is read once.
  if (employment_order_source_ == &by_employment && employment_order_.size() == by_employment.size()) return;
  employment_order_source_ = &by_employment;
  employment_order_.clear();
  employment_order_.reserve(by_employment.size());
  for (const master::Type_Kmen_obj* k : by_employment) {
    if (k == nullptr) {
      // A missing record still takes its place, marked unreadable, so that positions match
      // by_employment.
      DiscountRelation unreadable;
      unreadable.readable = false;
      employment_order_.push_back(unreadable);
      continue;
    }
    employment_order_.push_back(DiscountRelationOf(*k));
  }
}

// Called from CheckEmployeeMasterData for section A. It adds entries but no fills, and the order
// of the rules is the order of the entries in the protocol.
void TMasterDataCheckRun::SectionARecordRules(master::Type_Kmen_obj& employee, const EmployeeItems& e) {
  TRecHlasErr& rec = core::ProtocolCheckResult();
  const auto item = [this](int code) { return inputs_.item_text ? inputs_.item_text(code) : std::to_string(code); };
  const auto& m = employee.m();
  // The disability periods (26f to 26i).
  const TYPDATUM zp_from = m.date(kmen::ZPS1_OD), zp_to = m.date(kmen::ZPS1_DO);
  const TYPDATUM tzp_from = m.date(kmen::ZPS2_OD), tzp_to = m.date(kmen::ZPS2_DO);
  // The dates share one type, so a swap would compile: the first pair goes in as from and to, the
  // second as to and from.
  if (!CheckDisabilityPeriods(e.kz, zp_from, zp_to, rec, item(123) + " ; " + item(125), tzp_to, tzp_from))
    AddRule(employee, 1);
  if (!CheckWorkState10Entry(e.ps, e.arising, item(47), rec)) AddRule(employee, 1);
  // A foreigner (2h) passes; anyone else who is no tax resident (23e) is told.
  if (!CheckCitizenTaxResident(m.u8(kmen::CIZINEC), m.u8(kmen::REZIDENT), item(14) + " " + item(94), rec))
    AddRule(employee, 2);
  DiscountItems d;
  d.dc = e.dc;
  d.sc = e.sc;
  d.participation_65a = e.participation_65a;
  d.zp_from_26f = zp_from;
  d.zp_to_26g = zp_to;
  d.tzp_from_26h = tzp_from;
  d.tzp_to_26i = tzp_to;
  d.pension = e.pension;
  const char reason = m.ch(kmen::DUVODSLEVAPOJ);
  d.reason = reason == '\0' ? ' ' : reason;
  d.registration_65m = m.date(kmen::REGISTRACESLEVASP);
  d.from_65j = m.date(kmen::UPLATNITSLEVUSP_OD);
  d.to_65k = m.date(kmen::UPLATNITSLEVUSP_DO);
  d.birth = e.birth;
  d.exit = e.exit;
  d.arising = e.arising;
  // Comes from the settings in force, which RunChecksBeforeComputation may have replaced for the
  // run.
  d.organisation_type = CurrentRuleSettings().organisation_type;
  // Set before the call because rec may still hold the code of an earlier rule; the entry bears
  // 3255 unless the rule sets a code itself.
  rec.Code = 3255;
  if (!CheckEmployerInsuranceDiscount(false, d, item(286), rec)) AddRule(employee, rec.SubCode == 25 ? 2 : 1);
  // At most one discount over the main and its concurrent employments.
  if (employment_order_source_ != nullptr) {
    // The order is known once the hook of Install has handed it over; a direct call of
    // CheckEmployeeMasterData without it skips this rule.
    std::vector<ProtocolEntry> entries;
    (void)CheckSingleInsuranceDiscount(DiscountRelationOf(employee), employment_order_, entries);
    for (const ProtocolEntry& p : entries) Add(employee, p.severity, p.code, p.text);
  }
  // Most values come from the common items; the end of the parental allowance and
  // invalidity_for_tax are read from the record here.
  StatePaidHealthInputs paid;
  paid.kz = e.kz;
  paid.ps = e.ps;
  paid.dc = e.dc;
  paid.payer_65b = e.payer_65b;
  paid.job_seeker = e.job_seeker;
  paid.maternity_balance = e.maternity_balance;
  paid.end_of_study = e.end_of_study;
  paid.exit = e.exit;
  paid.end_of_parental_allowance = m.date(kmen::KONPOBRP);
  paid.end_of_parental_leave = e.parental_end;
  paid.start_of_parental_allowance = e.parental_start;
  paid.birth = e.birth;
  paid.claim_23a = e.claim_23a;
  paid.invalidity_for_tax = m.u8(kmen::SLEVAINVAL);
  paid.student = e.student;
  paid.pension = e.pension;
  paid.concurrent = e.concurrent;
  // Its notices (9, 10) leave the rule passing and are entered as warnings.
  if (!CheckStatePaidHealthInsurance(paid, item(287), rec))
    AddRule(employee, 1);
  else if (rec.SubCode == 9 || rec.SubCode == 10)
    AddRule(employee, 2);
  // Still last month's insurer after the until period ran out: the new one
  // was never entered.
  if (!CheckHealthInsurerChange(e.kz, e.payer_65b, m.u8(kmen::POJISTOVNAMES), rec, item(288), e.insurer,
                                m.u8(kmen::POJISTOVNAMINMES), m.u16(kmen::POJISTOVNAROK)))
    AddRule(employee, 1);
  // Here too the order of like-typed dates matters: the start of the second period (26h) comes
  // before the start of the first (26f).
  if (!CheckDisabledEmployeeDates(e.dc, e.sc, e.pension, rec, item(123) + " ; " + item(125), tzp_from, zp_from,
                                  m.u8(kmen::SLEVAINVAL)))
    AddRule(employee, 2);
}

// Works without the birth order or the employment order, reading the record and the month summary
// alone. It makes no corrections.
bool TMasterDataCheckRun::CheckAbsenceAndAgreementData(master::Type_Kmen_obj& employee,
                                                       const payrolldata::monthchecks::TMonthItemsSummary& summary) {
  TRecHlasErr& rec = core::ProtocolCheckResult();
  const auto item = [this](int code) { return inputs_.item_text ? inputs_.item_text(code) : std::to_string(code); };
  const EmployeeItems e = EmployeeItemsOf(employee);
  const bool needs_average = summary.NeedsAverageEarnings != 0;
  written_ = true;

  if (!CheckTimeAccountAverage(e.time_account_from, e.time_account_to, needs_average, rec, item(467),
                               e.time_account_average))
    AddRule(employee, 2);
  // The definitions supply the item's code for the label, while the value is fetched by key. With
  // neither definitions nor a text function the label is "0".
  if (!CheckMinimumWage(needs_average, item(MasterCodeOfKey(kAverageHourlyEarningsKey)), rec,
                        employee.ItemValue(kAverageHourlyEarningsKey), e.legal_hours))
    AddRule(employee, 2);
  // The five supplement rows as the rule reads them: a wage kind and a
  // rate type at the head of each 6-byte row.
  const std::span<const std::uint8_t> supplements =
      employee.RecordBuffer().subspan(kmen::PP.offset, 28);
  // The 28 bytes hold four whole rows (24 bytes) and the first 4 bytes of the fifth. The span is a
  // view of the record's buffer, not a copy.
  if (!CheckTaxDiscountAtExit(e.ps, e.exit, supplements, rec, item(90), e.claim_23a, e.concurrent,
                              employee.Mesp() != 0))
    AddRule(employee, 2);
  // The year's agreement hours (42b), the calendar days of the sickness
  // carried over (57e) and its code are read by field: the definition
  // file's codes 157, 250 and 1581 lie over other fields.
  const auto& m = employee.m();
  // A stored 30000 is passed as 300.0 hours, beside the month's hours from the summary.
  if (!CheckAgreementHourLimit(e.kz, e.dc, item(157), rec,
                               m.i32(kmen::DOHODYODPRHOD) / 100.0,  // stored in hundredths
                               summary.AgreementHours))
    AddRule(employee, 1);
  if (!CheckSickLeaveContinuation(e.ps, m.i16(kmen::KDNYNEMOC), employee.ItemDateByCode(46, 0, true), rec,
                                  "Pracovní neschopnost", summary.SickCarriedInCode, summary.SickCarriedIn != 0,
                                  m.u8(kmen::KODNEMOCI)))
    AddRule(employee, 2);
  return written_;
}

void TMasterDataCheckRun::ReportGroup(const std::vector<const TGroupMember*>& out_of_state,
                                      const std::vector<const TGroupMember*>& in_state) {
  std::vector<RelationItems> out_items, in_items;
  for (const TGroupMember* m : out_of_state) out_items.push_back(RelationItemsOf(*m->employee));
  for (const TGroupMember* m : in_state) in_items.push_back(RelationItemsOf(*m->employee));
  std::vector<const RelationItems*> a, b;
  // Addresses are taken after both vectors are complete; a push_back in between could move the
  // elements and leave the pointers dangling.
  for (const RelationItems& r : out_items) a.push_back(&r);
  for (const RelationItems& r : in_items) b.push_back(&r);
  std::vector<ProtocolEntry> entries;
  ReportEndedWithItems(a, b, entries);
  // An entry names its own employment, which may come from either group, so it is written directly
  // instead of through Add. AddEntry stands left of && so that it is still called after an earlier
  // failure.
  for (const ProtocolEntry& p : entries)
    written_ = protocol_.AddEntry(p.unit, p.personal_number, p.name, static_cast<std::uint16_t>(p.code), p.text,
                                  static_cast<std::uint8_t>(p.severity), 0) &&
               written_;
}

// The hooks capture this, so the run object must outlive the services they are put into.
void TMasterDataCheckRun::Install(payrolldata::monthchecks::TEmployeeCheckServices& services) {
  services.master_data = [this](int position, master::Type_Kmen_obj& employee,
                                const std::vector<master::Type_Kmen_obj*>& by_employment) {
    // Has to come before the check, because the single-discount rule in section A reads the order
    // stored here.
    UseEmploymentOrder(by_employment);
    return CheckEmployeeMasterData(position, employee);
  };
  services.absence_and_agreement = [this](master::Type_Kmen_obj& employee,
                                          const payrolldata::monthchecks::TMonthItemsSummary& summary) {
    return CheckAbsenceAndAgreementData(employee, summary);
  };
  services.groups = [this](int, const std::vector<const TGroupMember*>& out_of_state,
                           const std::vector<const TGroupMember*>& in_state) { ReportGroup(out_of_state, in_state); };
}

bool RunChecksBeforeComputation(master::TExtObjectListKmen& list, payrolldata::TExtObjectListMzErrorLog& protocol,
                                payrolldata::TExtObjectListOdchylky& kinds, const payrolldata::TMsoLinks& links,
                                const TChecksBeforeComputation& setup, bool& converted) {
  // Declared first and so destroyed last: the company's settings hold until the run and its hooks
  // are gone.
  std::optional<ScopedRuleSettings> company;
  if (setup.rules) company.emplace(*setup.rules);
  TMasterDataCheckRun master_data(list, protocol, setup.inputs, setup.master_stream);
  // A copy, since setup is const and the hooks point at the local master_data; the caller's setup
  // never receives them.
  payrolldata::monthchecks::TCheckRunServices run = setup.run;
  master_data.Install(run.employees);
  return payrolldata::monthchecks::RunPreComputationChecks(list, protocol, kinds, links, run, converted);
}

}  // namespace pel::payrolldata
