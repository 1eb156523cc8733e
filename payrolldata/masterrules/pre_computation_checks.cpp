/*
 * Runs the master rules over a list of employees and turns their failures into protocol entries.
 * For an employee, Run calls the rules in a fixed order; a rule that fails leaves its code,
 * subcode and text in one shared result record, and Check has Log copy it into an entry at once.
 * That record is reused by the next rule, so nothing may come between a failure and its logging.
 * An exception ends the rules of that employee only and is logged as an entry of its own. Entries
 * come out in the order of the employees and, within one, of the rules.
 */
#include "payrolldata/masterrules/pre_computation_checks.h"

#include <exception>

#include "payrolldata/masterrules/birth_number_rules.h"
#include "payrolldata/masterrules/category_rules.h"
#include "payrolldata/masterrules/concurrent_rules.h"
#include "payrolldata/masterrules/deduction_rules.h"
#include "payrolldata/masterrules/hire_exit_rules.h"
#include "payrolldata/masterrules/holiday_rules.h"
#include "payrolldata/masterrules/insurance_rules.h"
#include "payrolldata/masterrules/other_rules.h"
#include "payrolldata/masterrules/parental_rules.h"
#include "payrolldata/masterrules/pension_rules.h"
#include "payrolldata/masterrules/supplement_rules.h"
#include "payrolldata/masterrules/tax_child_rules.h"

namespace pel::payrolldata {

namespace {

// Lives for a single call of RunPreComputationChecks. It holds references to the inputs and to the
// output list, so both must outlive it.
class Run {
 public:
  Run(const PreComputationInputs& inputs, std::vector<ProtocolEntry>& out)
      : inputs_(inputs), out_(out) {}

  void Employee(const EmployeeItems& e) {
    // Set before the rules start, because Log takes the unit, the personal number and the name
    // from here, also when an exception is being reported.
    e_ = &e;
    // The try block surrounds the whole set of rules. Findings logged before an exception stay in
    // the list, the remaining rules of this employee are skipped, and the caller goes on with the
    // next one.
    try {
      Rules(e);
    } catch (const std::exception& error) {
      Internal(error.what());
    } catch (...) {
      Internal("Neznámá chyba");
    }
  }

 private:
  // The callback for item texts is optional; without it the bare number is shown, for example
  // "47".
  std::string Item(int code) const {
    if (inputs_.item_text) return inputs_.item_text(code);
    return std::to_string(code);
  }
  // Copies the text and code out of the shared record, since a later failure will overwrite them.
  // The code is narrowed to 16 bits, so new rule codes must stay within 32767.
  void Log(int severity) {
    ProtocolEntry entry;
    entry.unit = e_->unit;
    entry.personal_number = e_->personal_number;
    entry.severity = severity;
    entry.text = rec_.Text;
    entry.code = static_cast<std::int16_t>(rec_.Code);
    entry.name = e_->text_376;
    out_.push_back(std::move(entry));
  }
  // Runs one rule; severity by the rule or, where it has both kinds, by
  // the subcode.
  void Check(bool passed, int severity) {
    // The rule runs while the argument is evaluated, so its finding is already in rec_ when this
    // body starts. Severity 1 goes with errors, and 2 with findings the parental and entitlement
    // rules caption as notices.
    if (!passed) Log(severity);
  }
  // For rules whose subcodes differ in weight. The subcode is read only after a failure, because
  // after a pass it may still belong to an earlier finding.
  void Check(bool passed, const std::function<int(int)>& severity_of_sub) {
    if (!passed) Log(severity_of_sub(rec_.SubCode));
  }
  void Internal(const std::string& what) {
    // The record may still carry the code of the last finding, so code and subcode are cleared
    // before the internal error is reported.
    rec_.Code = 0;
    rec_.SubCode = 0;
    core::ReportCheckError(kCaptionInternal, "", what, rec_);
    Log(1);
  }

  void Rules(const EmployeeItems& e) {
    TRecHlasErr& r = rec_;
    // hire and exit
    Check(CheckShortTermEmploymentAbolished(e.ps, e.sc, e.arising, Item(47), r), 1);
    // The rule needs the master list itself, so it is left out when the caller supplies none.
    if (inputs_.master_list != nullptr)
      Check(CheckConcurrentMainEmployment(false, e.kz, e.ps, *inputs_.master_list, e.concurrent,
                                          e.main_employee_id, Item(20), r), 1);
    // category, activity kind, working time and base pay
    Check(CheckProcessingCategory(e.kz, e.ps, e.dc, Item(5), r), 1);
    Check(CheckActivitySpecification(e.sc, e.dc, Item(18), r), 1);
    // The lambda picks the second form of Check: subcode 3 is logged with severity 2, the others
    // with 1. A new subcode in such a rule gets the default branch unless its lambda is changed
    // too.
    Check(CheckActivityKind22Start(e.ps, e.dc, Item(19), r), [](int sub) { return sub == 3 ? 2 : 1; });
    Check(CheckAgreementAllowedValues(e.dc, e.ps, Item(47), r), 1);
    Check(CheckNoScheduleForCategory(e.kz, e.schedule, Item(5), r), 1);
    Check(CheckAgreementSettlementCategory(3, e.dc, e.settlement_category, Item(253), r), 1);
    Check(CheckWeeklyHours(e.kz, e.ps, e.dc, e.legal_hours, e.actual_hours, Item(29), Item(28), r), 1);
    Check(CheckActualWeeklyHours(false, e.kz, e.actual_hours, e.legal_hours, Item(28), r),
          [](int sub) { return sub == 2 ? 2 : 1; });
    Check(CheckZeroBasicWage(false, e.kz, e.dc, e.basic_wage, Item(53), r), 2);
    Check(CheckStatutoryBodyBasicWage(e.dc, e.basic_wage, Item(53), r), 1);
    Check(CheckStatutoryBodyPersonalBonus(e.dc, e.personal_bonus, Item(54), r), 1);
    Check(CheckZeroOrAtLeast1000(e.kz, e.company_car, Item(86), r), 1);
    // insurance
    Check(CheckInsurerInLevyTable(false, inputs_.levy_accounts, e.kz, e.insurer, e.dc, e.payer_65b,
                                  e.exit, e.ps, Item(288), r),
          [](int sub) { return sub == 10 || sub == 20 ? 2 : 1; });
    Check(CheckJobSeekerAgreement(e.kz, e.dc, e.job_seeker, e.payer_65b, Item(3), r), 1);
    Check(CheckInvalidityDegree(false, e.kz, e.concurrent, e.invalidity_degree, e.pension, Item(877), r),
          [](int sub) { return sub >= 10 ? 2 : 1; });
    Check(CheckActivityWithoutSocialInsurance(e.kz, e.dc, e.sc, e.participation_65a, e.claim_23a,
                                              Item(286), r), 1);
    Check(CheckActivityWithSocialInsurance(e.kz, e.sc, e.dc, e.participation_65a, e.claim_23a,
                                           Item(286), r), 1);
    Check(CheckApprenticeHealthInsurance(e.kz, e.dc, e.claim_23a, e.payer_65b, Item(287), r), 1);
    Check(CheckHealthInsuranceRequired(e.kz, e.dc, e.claim_23a, e.payer_65b, Item(287), r), 1);
    // supplements
    for (std::size_t row = 0; row < e.supplements.size(); ++row) {
      const auto& s = e.supplements[row];
      // The label follows the row: the first supplement is 13c, the second 14c. It is built here
      // because Item knows only numbers.
      const std::string items = std::to_string(13 + row) + "c-Příplatek";
      // These rules look at the same row from different sides, so one bad row can produce several
      // entries.
      Check(CheckSupplementWageKindGiven(e.kz, s.rate_type, s.wage_kind, s.rate, items, r), 1);
      Check(CheckSupplementRateTypeGiven(e.kz, s.wage_kind, s.rate_type, s.rate, items, r), 1);
      Check(CheckSupplementRate(e.kz, s.wage_kind, s.rate_type, s.rate, items, r), 1);
      Check(CheckSupplementWageKind(false, e.kz, e.ps, s.wage_kind, e.dc, items, r), 1);
      Check(CheckSupplementRateType(e.kz, s.rate_type, items, r), 1);
      Check(CheckRateTypeForWageKind(s.wage_kind, s.rate_type, items, r), 1);
      Check(CheckConcurrentEmploymentContributions(false, e.concurrent, s.wage_kind, items, r), 1);
    }
    // tax discount and students
    Check(CheckTaxDiscountClaim(e.kz, e.dc, e.residency, e.claim_23a, Item(90), r), 1);
    Check(CheckStudentEndOfStudy(e.kz, e.ps, e.end_of_study, e.student, Item(471), r), 1);
    Check(CheckStudentAge(e.kz, e.birth, e.student, Item(91), r), 1);
    {
      // The processing month, and the next one where the next month's
      // claim is already entered (entry next month, claim 3).
      const int month = CurrentProcessingPeriod().month;
      // Widens the range by one month for work state 10 or claim 3. In May with claim 3 the range
      // ends at 6; in month 12 it ends at 13, and month 13 is never exceeded. Without the
      // widening, marks already entered for the next month would fall outside the range.
      const int last = (e.ps == 10 || e.claim_23a == 3) && month < 13 ? month + 1 : month;
      Check(CheckChildTableMarks(e.kz, e.ps, e.claim_23a, Item(90), r, last, month, e.children,
                                 e.residency),
            [](int sub) { return sub == 103 ? 2 : 1; });
    }
    // parental leave and children
    Check(CheckParentalLeaveDates(false, e.kz, e.ps, Item(190), r, 0, e.last_child_birth, e.parental_end,
                                  e.parental_start), 1);
    // Subcode 1, the missing start, is captioned as a notice by the rule and so gets severity 2;
    // an ended leave gets 1.
    Check(CheckParentalLeaveStart(false, e.kz, e.ps, r, Item(190), e.parental_end, e.parental_start),
          [](int sub) { return sub == 1 ? 2 : 1; });
    Check(CheckParentalLeaveAfterMaternity(e.kz, e.ps, e.parental_start, Item(190), r, e.maternity_balance), 1);
    Check(CheckChildBirthDateMonth(e.kz, e.ps, 0, r, Item(194), e.last_child_birth), 1);
    Check(CheckChildBirthDateGiven(e.kz, e.ps, e.maternity_balance, r, Item(194), e.last_child_birth), 1);
    Check(CheckMoreChildrenTable(e.more_children_93, e.children, Item(93), r), 1);
    // the retirement entitlement date
    Check(CheckRetirementEntitlementDate(e.concurrent, e.birth, e.participation_65a, r, "63abc",
                                         e.retirement_entitlement, e.children_raised, e.female != 0, e.dc), 2);
    // deductions and personal bankruptcy
    Deductions(e);
    // birth number against the birth date
    Check(CheckBirthNumberMatchesBirthDate(false, e.ps, e.birth_first, r, Item(12), e.dc, e.female,
                                           e.foreigner, e.kz, e.birth, e.birth_second),
          [](int sub) { return sub == 3 ? 2 : 1; });
    // the working-time account and the tax discount at the end of a relation
    Check(CheckTimeAccountAverage(e.time_account_from, e.time_account_to, inputs_.run_switch, r, Item(467),
                                  e.time_account_average), 2);
    Check(CheckTaxDiscountAtExit(e.ps, e.exit, {}, r, Item(90), e.claim_23a, e.concurrent, false), 2);
    // holidays: none of them for work state 20
    if (e.ps == 20) return;
    Check(CheckFreeDays(false, Item(896), 0, 0, 0, r), 1);
    Check(CheckAverageEarningsHours(e.kz, Item(132), e.hours_fund, r), 1);
    // Two item texts are joined because the finding depends on both the work state and the
    // balance.
    Check(CheckMaternityLeaveBalance(false, e.kz, e.ps, e.maternity_balance, Item(47) + " " + Item(188), r), 1);
    Check(CheckMaternityLeaveDays(e.kz, e.ps, e.maternity_days, Item(250), r), 1);
    Check(CheckStatutoryHolidayCategory(e.dc, e.holiday_category, Item(19) + " : " + Item(186), r),
          [](int sub) { return sub == 1 ? 1 : 2; });
    Check(CheckHoliday2020Balance(false, e.kz, e.holiday_category, e.annual_entitlement,
                                  e.balance_2020, Item(175), r), 2);
    Check(CheckDailyHoursAndPreviousYearsBalance(false, e.kz, e.dc, e.holiday_category,
                                                 e.annual_entitlement, e.daily_hours,
                                                 e.previous_years_balance, Item(1673), r), 2);
    Check(CheckPreviousYearsHolidayDraw(Item(1673) + ";" + Item(1674), e.previous_years_balance,
                                        e.previous_years_draw, r), 1);
    Check(CheckHolidayDrawVsBalance(Item(175) + ";" + Item(1630), e.balance_2020, e.draw_2020, r), 1);
    Check(CheckStoredAnnualEntitlement(e.ps, e.dc, e.arising, e.stored_entitlements,
                                       e.annual_entitlement, Item(244), r), 2);
    Check(CheckAgreementAnnualEntitlement(e.ps, e.dc, e.holiday_category, Item(186), r), 1);
  }

  // Rows and their order are checked only for kz below 9. The three bankruptcy rules at the end
  // run regardless, so they also apply to records whose deductions are passed over.
  void Deductions(const EmployeeItems& e) {
    TRecHlasErr& r = rec_;
    const auto& b = e.bankruptcy;
    if (e.kz < 9) {
      for (std::size_t row = 0; row < e.deductions.size(); ++row) {
        const EmployeeItems::Deduction& d = e.deductions[row];
        // An order of zero marks an unused row, so its other fields are not judged.
        if (d.order == 0) continue;
        // The row's items as the editor labels them: 700b kind, 700d output,
        // 800a rate, 800b payee code, 800c balance of the first row, 701b,
        // 801a ... of the next (700a is the creditor).
        const std::string base = std::to_string(700 + row);
        const std::string amounts = std::to_string(800 + row);
        const std::string kind_item = base + "b";
        // A local copy, since the employee data is const. The later rules are given d.kind, so
        // they judge the stored kind whatever happens to the copy.
        std::uint8_t kind = d.kind;
        bool filled = false;
        Check(CheckDeductionKindGiven(false, e.kz, d.order, r, filled, kind_item, kind), 1);
        Check(CheckDeductionKindAllowed(false, e.kz, d.order, r, filled, kind_item, kind), 1);
        Check(CheckDeductionRateNonZero(false, e.kz, d.order, r, amounts + "a", d.rate != 0, d.kind), 1);
        Check(CheckDeduction22PayeeCodes(false, e.kz, d.order, r, amounts + "b", base + "d",
                                         d.payee != 0, d.output, d.kind), 1);
        Check(CheckDeductionPayeeExists(false, e.kz, d.order, r, kind_item, d.payee, inputs_.payees, d.kind), 1);
        Check(CheckDeductionDebtBalance(false, e.kz, d.order, r, amounts + "c", d.balance != 0, d.kind), 1);
        Check(CheckBankruptcyOutputCode(e.kz, d.order, d.payee, r, kind_item, d.output),
              [](int sub) { return sub == 2 ? 2 : 1; });
        // The kind is compared with the bankruptcy only if a debt is recorded; otherwise the row
        // has nothing to be measured against.
        if (b.debt != 0)
          Check(CheckBankruptcyDeductionKind(d.order, static_cast<std::uint8_t>(d.rate), d.kind, r, kind_item), 2);
      }
      if (e.advance_to_account) {
        std::vector<std::uint8_t> orders;
        orders.reserve(e.deductions.size());
        // Unused rows are included with their zero, so a position in orders is also the row
        // number.
        for (const auto& d : e.deductions) orders.push_back(d.order);
        int found = -1;
        Check(CheckDeductionOrderSequence(false, e.ps, true, r, "700c - 717c Pořadí srážky", found, orders), 1);
      }
    }
    Check(CheckDepositedBankruptcy(b.start, b.debt, b.deposited, r, Item(1575), b.output), 2);
    Check(CheckBankruptcyFiveYears(e.ps, b.start, b.debt, r, Item(498)), 2);
    Check(CheckBankruptcyDebtGiven(e.kz, b.start, b.output, r, Item(501), b.debt, 0), 2);
  }

  const PreComputationInputs& inputs_;
  std::vector<ProtocolEntry>& out_;
  const EmployeeItems* e_ = nullptr;
  // A reference to the record owned by core, not a copy: other users of ProtocolCheckResult see
  // and change the same one. Runs must therefore not overlap with each other or with such users.
  TRecHlasErr& rec_ = core::ProtocolCheckResult();
};

}  // namespace

std::vector<ProtocolEntry> RunPreComputationChecks(const std::vector<EmployeeItems>& employees,
                                                   const PreComputationInputs& inputs) {
  std::vector<ProtocolEntry> out;
  Run run(inputs, out);
  // One Run serves the whole list, so entries of different employees are told apart by the unit
  // and personal number stored in them. An empty list gives an empty protocol.
  for (const EmployeeItems& e : employees) run.Employee(e);
  return out;
}

}  // namespace pel::payrolldata
