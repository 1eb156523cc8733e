#pragma once
// The checks before computation over every employee of a loaded master
// list, each with the same list as the master list its relations are looked
// up in, as the check run has them: what the tests and the benchmark run.

#include <utility>
#include <vector>

#include "payrolldata/masterrules/master_file_checks.h"
#include "payrolldata/masterrules/pre_computation_checks.h"
#include "master/kmen/TExtObjectListKmen.h"

namespace pel::payrolldata::testing {

inline std::vector<ProtocolEntry> RunChecksOverMasterList(master::TExtObjectListKmen& list,
                                                          PreComputationInputs inputs) {
  std::vector<EmployeeItems> employees;
  std::vector<RelationItems> relations;
  for (int i = 0; i < list.Count(); ++i) {
    employees.push_back(EmployeeItemsOf(*list.RecordAt(i)));
    relations.push_back(RelationItemsOf(*list.RecordAt(i)));
  }
  const TMasterRelations master_list(std::move(relations));
  inputs.master_list = &master_list;
  return RunPreComputationChecks(employees, inputs);
}

}  // namespace pel::payrolldata::testing
