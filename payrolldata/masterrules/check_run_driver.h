#pragma once
// The master-data side of the payroll program's check run before the
// computation: the master-data checks of each employee in the order and
// with the severities of the run, the corrected items written back, and
// the one-person groups whose month items would be lost (3002-3005). The
// main window's checks action and the computation call
// RunChecksBeforeComputation.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/masterrules/change_value_rules.h"
#include "payrolldata/masterrules/concurrent_rules.h"
#include "payrolldata/masterrules/discount_rules.h"
#include "payrolldata/masterrules/master_data_checks.h"
#include "payrolldata/masterrules/pre_computation_checks.h"
#include "payrolldata/monthchecks/CheckRun.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
class TKmenStream;
}  // namespace pel::master

namespace pel::payrolldata {
class TExtObjectListMzErrorLog;
class TExtObjectListNazUt;
class TExtObjectListOdchylky;
struct TMsoLinks;

// The table's department list as the cost-centre rule looks into it.
class TDepartmentTable : public IDepartmentList {
 public:
  explicit TDepartmentTable(const payrolldata::TExtObjectListNazUt& list) : list_(list) {}
  [[nodiscard]] bool FindByNumber(std::int32_t number) const override;

 private:
  const payrolldata::TExtObjectListNazUt& list_;
};

class TMasterDataCheckRun {
 public:
  // stream: the master file the corrected items go to; none leaves them in
  // the loaded records only. The master list the concurrent-employment
  // rule looks into is the list itself unless the inputs name another.
  TMasterDataCheckRun(master::TExtObjectListKmen& list, payrolldata::TExtObjectListMzErrorLog& protocol,
                      PreComputationInputs inputs, master::TKmenStream* stream);
  ~TMasterDataCheckRun();
  TMasterDataCheckRun(const TMasterDataCheckRun&) = delete;
  TMasterDataCheckRun& operator=(const TMasterDataCheckRun&) = delete;

  // One employee at his position in birth-number order. Findings go into
  // the protocol; always true unless an entry could not be written.
  bool CheckEmployeeMasterData(int position, master::Type_Kmen_obj& employee);
  // The rules that read the summary of the employee's month items: the
  // working-time account's average, the probable earnings, the tax
  // discount of a leaving employee (warnings), the agreement's hour limit
  // (an error) and the continuation of a sick leave (a warning). True
  // unless an entry could not be written.
  bool CheckAbsenceAndAgreementData(master::Type_Kmen_obj& employee,
                                    const payrolldata::monthchecks::TMonthItemsSummary& summary);
  // A finished group of one person: employments out of state that still
  // hold month items beside employments in state.
  void ReportGroup(const std::vector<const payrolldata::monthchecks::TGroupMember*>& out_of_state,
                   const std::vector<const payrolldata::monthchecks::TGroupMember*>& in_state);
  // Master records whose corrected items could not be written.
  [[nodiscard]] int FailedWrites() const { return failed_writes_; }

  // Hooks the run into the employee checks of the check run.
  void Install(payrolldata::monthchecks::TEmployeeCheckServices& services);

 private:
  bool Add(const master::Type_Kmen_obj& employee, int severity, std::int16_t code, const std::string& text);
  bool AddRule(const master::Type_Kmen_obj& employee, int severity);
  // The rules of section A that read the record beyond its common items:
  // disability periods, work state 10, residency, the employer's discount,
  // state-paid health insurance, the insurer's change and disabled dates.
  void SectionARecordRules(master::Type_Kmen_obj& employee, const EmployeeItems& e);
  // The run's order of the employments, each main one followed by its
  // concurrent ones, as the single-discount rule reads it.
  void UseEmploymentOrder(const std::vector<master::Type_Kmen_obj*>& by_employment);
  const std::vector<master::Type_Kmen_obj*>* employment_order_source_ = nullptr;
  std::vector<DiscountRelation> employment_order_;
  const std::vector<RelationItems>& BirthOrder();

  master::TExtObjectListKmen& list_;
  payrolldata::TExtObjectListMzErrorLog& protocol_;
  PreComputationInputs inputs_;
  master::TKmenStream* stream_;
  std::unique_ptr<IMasterList> relations_;
  std::vector<master::Type_Kmen_obj*> by_birth_;
  std::vector<RelationItems> birth_order_;
  bool written_ = true;
  int failed_writes_ = 0;
};

// What the whole check run needs: the month-item side (schedule, company,
// gross-wage file) and the master-data side.
struct TChecksBeforeComputation {
  payrolldata::monthchecks::TCheckRunServices run;
  PreComputationInputs inputs;
  master::TKmenStream* master_stream = nullptr;
  // The company's switches of the rules (RuleSettingsOf), installed for
  // the run; none leaves the settings in place.
  std::optional<RuleCompanySettings> rules;
};

// The check run before the computation in one call: the work-state-30
// reminder, the month items, the master-data checks of every employee with
// their corrections written back, the one-person groups and the gross-wage
// file. True when the computation may go on as far as the run can tell
// (the caller reads the protocol's errors).
bool RunChecksBeforeComputation(master::TExtObjectListKmen& list, payrolldata::TExtObjectListMzErrorLog& protocol,
                                payrolldata::TExtObjectListOdchylky& kinds, const payrolldata::TMsoLinks& links,
                                const TChecksBeforeComputation& setup, bool& converted);

}  // namespace pel::payrolldata
