#include "codelists/forms/CodeListTableForms.h"

#include <functional>
#include <utility>

#include "codelists/forms/EmployeeList.h"
#include "codelists/forms/U_CreditorList.h"
#include "codelists/forms/U_DepartmentCounts.h"
#include "codelists/forms/U_DeductionKindTable.h"
#include "codelists/forms/U_EmvTable.h"
#include "codelists/forms/U_JmhzIdentifierTable.h"
#include "codelists/forms/U_PayrollItemChangeTable.h"
#include "codelists/forms/U_PlaceOfWorkList.h"
#include "codelists/forms/U_TariffTables.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::codelists {

namespace {

using tableview::TTableFormCall;

// Shows a screen and frees it on every way out; the screen's reopen request
// is the answer.
tableview::TTableFormOpener Shown(std::function<void(const TTableFormCall&)> open, bool (*close)()) {
  return [open = std::move(open), close](const TTableFormCall& c) {
    try {
      open(c);
    } catch (...) {
      (void)close();
      throw;
    }
    return close();
  };
}

}  // namespace

void RegisterCodeListTableForms() {
  using tableview::RegisterTableFormOpener;
  RegisterTableFormOpener(5, Shown(
                                 [](const TTableFormCall& c) {
                                   OpenWageConverterTable(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                          c.mode);
                                 },
                                 &CloseWageConverterTable));
  // The full list of deduction kinds, the choice list and the kinds 30-44.
  for (const auto& [form, kind] : {std::pair{14, 0}, std::pair{38, 3922}, std::pair{75, 3044}}) {
    RegisterTableFormOpener(form, Shown(
                                      [kind](const TTableFormCall& c) {
                                        OpenDeductionKindTable(c.table_code, c.read_only, c.parameter, kind,
                                                               c.filter, nullptr, c.mode);
                                      },
                                      &CloseDeductionKindTable));
  }
  RegisterTableFormOpener(16, Shown(
                                  [](const TTableFormCall& c) {
                                    OpenWageTariffTable(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                        c.mode);
                                  },
                                  &CloseWageTariffTable));
  // The guaranteed wages: viewed from form 17, edited from form 199.
  for (const auto& [form, kind] : {std::pair{17, 1}, std::pair{199, 2}}) {
    RegisterTableFormOpener(form, Shown(
                                      [kind](const TTableFormCall& c) {
                                        OpenGuaranteedWageTable(c.table_code, c.read_only, c.parameter, kind,
                                                                c.filter, nullptr, c.mode);
                                      },
                                      &CloseGuaranteedWageTable));
  }
  RegisterTableFormOpener(150, Shown(
                                   [](const TTableFormCall& c) {
                                     OpenCreditorList(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                      c.mode);
                                   },
                                   &CloseCreditorList));
  RegisterTableFormOpener(176, Shown(
                                   [](const TTableFormCall& c) {
                                     OpenPlaceOfWorkList(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                         c.mode);
                                   },
                                   &ClosePlaceOfWorkList));
  // The employer-report identifiers always open with their selection frame.
  RegisterTableFormOpener(225, Shown(
                                   [](const TTableFormCall& c) {
                                     OpenJmhzIdentifierTable(c.table_code, c.read_only, c.parameter, c.filter,
                                                             nullptr, -22);
                                   },
                                   &CloseJmhzIdentifierTable));
  RegisterTableFormOpener(170, Shown(
                                   [](const TTableFormCall& c) {
                                     OpenPayrollItemChangeTable(c.table_code, c.read_only, c.parameter, c.filter,
                                                                nullptr, -16);
                                   },
                                   &ClosePayrollItemChangeTable));
  RegisterTableFormOpener(129, Shown(
                                   [](const TTableFormCall& c) {
                                     OpenDepartmentCounts(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                          c.mode);
                                   },
                                   &CloseDepartmentCounts));
  // What each list shows is its own: the mode belongs to the form, not to
  // the caller (the current list, the archive and the induction list come
  // with the button frames, the full list with the extra columns).
  struct TList {
    int form;
    int mode;
    bool frame;
    bool extra_columns;
  };
  for (const TList l : {TList{6, -1, false, false}, TList{7, -9, true, false}, TList{86, -9, false, true},
                        TList{140, -14, true, false}, TList{182, -666, true, false}}) {
    RegisterTableFormOpener(l.form, Shown(
                                        [l](const TTableFormCall& c) {
                                          OpenEmployeeListFull(c.table_code, c.read_only, c.parameter,
                                                               l.extra_columns, l.frame, c.filter, nullptr, l.mode);
                                        },
                                        &CloseEmployeeList));
  }
}

}  // namespace pel::codelists
