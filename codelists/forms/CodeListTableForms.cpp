/*
 * Registers the code-list windows with the table-form dispatcher, one opener under each form
 * number. An opener receives a TTableFormCall and unpacks it into the arguments its window takes.
 * Most are paired by Shown with the window's close function, and the bool answer says whether the
 * form is to be opened again; the openers of forms 25 and 40 are registered bare and answer false.
 * Where one window serves several forms, a loop binds the form's own kind, scale or mode into the
 * opener. No window opens during registration, only when an opener is called later.
 */
#include "codelists/forms/CodeListTableForms.h"

#include <functional>
#include <string>
#include <utility>

#include "codelists/forms/EmployeeList.h"
#include "codelists/forms/AccountingGroupTable.h"
#include "codelists/forms/BankTables.h"
#include "codelists/forms/BaseSalaryTable.h"
#include "codelists/forms/BuiltInLists.h"
#include "codelists/forms/F_PNovZam.h"
#include "codelists/forms/CostCentreTable.h"
#include "codelists/forms/CreditorList.h"
#include "codelists/forms/DepartmentCountsScreen.h"
#include "codelists/forms/DeviationCodeList.h"
#include "codelists/forms/DeductionKindTable.h"
#include "codelists/forms/EmployeeGroups.h"
#include "codelists/forms/EmvTable.h"
#include "codelists/forms/MasterChangeView.h"
#include "codelists/forms/PayrollCodeList.h"
#include "codelists/forms/FundTables.h"
#include "codelists/forms/JmhzIdentifierTable.h"
#include "codelists/forms/MonthlyCalendar.h"
#include "codelists/forms/LevyAccounts.h"
#include "codelists/forms/PayrollItemChangeTable.h"
#include "codelists/forms/PlaceOfWorkList.h"
#include "codelists/forms/SchoolStaff.h"
#include "codelists/forms/ShiftTable.h"
#include "codelists/forms/TariffTables.h"
#include "codelists/forms/WageAccountingTable.h"
#include "codelists/forms/WageTypeTable.h"
#include "codelists/forms/WKalF.h"
#include "core/text/S_NUM.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::codelists {

namespace {

using tableview::TTableFormCall;

// Joins an open call and a close function into one opener that can be registered. The close
// functions take no arguments, so pairing a window with another window's close function would
// still compile; keep the two names of each pair matched.
constexpr auto Shown = &tableview::ShownAndFreed;

}  // namespace

// Has to run before the dispatcher is asked for one of these forms. The openers capture only
// numbers, flags and function pointers, and those by value, so they stay valid after this function
// returns; the table code, filter and other details are read from the call each time.
void RegisterCodeListTableForms() {
  using tableview::RegisterTableFormOpener;
  // The employee list's new employment asks through this dialog.
  editors::master::SetVariantsDialog(&ShowVariantsDialog);
  // The bank tables: recipients, payers (also the recipients' related table)
  // and the bank code list.
  RegisterTableFormOpener(0, Shown(
                                 [](const TTableFormCall& c) {
                                   // The null between filter and mode sits where form 56 passes
                                   // c.selection; an opener that writes null there ignores the
                                   // selection of the call.
                                   OpenBankRecipients(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                      c.mode);
                                 },
                                 &CloseBankRecipients));
  RegisterTableFormOpener(1, Shown(
                                 [](const TTableFormCall& c) {
                                   OpenBankPayers(c.table_code, c.read_only, c.parameter, c.filter, nullptr, c.mode);
                                 },
                                 &CloseBankPayers));
  // Where the other levies and the health insurance are paid.
  RegisterTableFormOpener(2, Shown(
                                 [](const TTableFormCall& c) {
                                   ShowLevyAccountsTable(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                         c.mode);
                                 },
                                 &CloseLevyAccountsTable));
  RegisterTableFormOpener(3, Shown(
                                 [](const TTableFormCall& c) {
                                   ShowHealthLevyAccountsTable(c.table_code, c.read_only, c.parameter, c.filter,
                                                               nullptr, c.mode);
                                 },
                                 &CloseHealthLevyAccountsTable));
  // The yearly work calendar; the dispatcher opens it again while it asks.
  RegisterTableFormOpener(48, Shown(
                                  [](const TTableFormCall& c) { OpenYearCalendar(c.table_code, c.read_only, 48); },
                                  &CloseYearCalendar));
  RegisterTableFormOpener(12, Shown(
                                  [](const TTableFormCall& c) {
                                    OpenBankCodeList(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                     c.mode);
                                  },
                                  &CloseBankCodeList));
  RegisterTableFormOpener(5, Shown(
                                 [](const TTableFormCall& c) {
                                   OpenWageConverterTable(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                          c.mode);
                                 },
                                 &CloseWageConverterTable));
  // The full list of deduction kinds, the choice list and the kinds 30-44.
  for (const auto& [form, kind] : {std::pair{14, 0}, std::pair{38, 3922}, std::pair{75, 3044}}) {
    // One window and one close function serve all three forms; only the kind differs, 0 for form
    // 14, 3922 for form 38 and 3044 for form 75. It is captured by value because the opener runs
    // after the loop's pairs are gone.
    RegisterTableFormOpener(form, Shown(
                                      [kind](const TTableFormCall& c) {
                                        OpenDeductionKindTable(c.table_code, c.read_only, c.parameter, kind,
                                                               c.filter, nullptr, c.mode);
                                      },
                                      &CloseDeductionKindTable));
  }
  // The accounting groups and the wage types to groups.
  RegisterTableFormOpener(8, Shown(
                                 [](const TTableFormCall& c) {
                                   // The argument order differs from the bank tables: mode, null,
                                   // filter here, against filter, null, mode there. The wage
                                   // accounting and cost centre windows follow this order too, and
                                   // the wage type window adds its kind after the filter.
                                   ShowAccountingGroupTable(c.table_code, c.read_only, c.parameter, c.mode, nullptr,
                                                            c.filter);
                                 },
                                 &CloseAccountingGroupTable));
  RegisterTableFormOpener(10, Shown(
                                  [](const TTableFormCall& c) {
                                    ShowWageAccountingTable(c.table_code, c.read_only, c.parameter, c.mode, nullptr,
                                                            c.filter);
                                  },
                                  &CloseWageAccountingTable));
  // The cost centres: edited from form 15, chosen from form 24.
  RegisterTableFormOpener(15, Shown(
                                  [](const TTableFormCall& c) {
                                    // Form 15 goes through the update function and form 24 through
                                    // ShowCostCentreTable, with the same arguments. Both are freed
                                    // by the one CloseCostCentreTable, so a change to that
                                    // function affects editing and choosing alike.
                                    costcentres::ShowCostCentreUpdateTable(c.table_code, c.read_only, c.parameter,
                                                                           c.mode, nullptr, c.filter);
                                  },
                                  &costcentres::CloseCostCentreTable));
  // This window takes neither the read-only flag nor the parameter, so setting them in the call
  // has no effect for this form.
  RegisterTableFormOpener(kDeviationCodeListForm,
                          Shown([](const TTableFormCall& c) { ShowDeviationCodeList(c.table_code, c.filter, c.mode); },
                                &CloseDeviationCodeList));
  RegisterTableFormOpener(24, Shown(
                                  [](const TTableFormCall& c) {
                                    costcentres::ShowCostCentreTable(c.table_code, c.read_only, c.parameter, c.mode,
                                                                     nullptr, c.filter);
                                  },
                                  &costcentres::CloseCostCentreTable));
  // The wage types: the edit table (form 4) and the list (form 96).
  for (const int form : {4, 96}) {
    RegisterTableFormOpener(form, Shown(
                                      [form](const TTableFormCall& c) {
                                        // A kind given by the caller wins over the form's default.
                                        // The flag decides, not the value, so an extra of 0 counts
                                        // as given. Without an extra, form 4 yields 1 and form 96
                                        // yields 2; form 96 called with an extra of 1 opens the
                                        // same kind as form 4 does by default.
                                        const int kind = c.has_extra ? c.extra : (form == 4 ? 1 : 2);
                                        ShowWageTypeTable(c.table_code, c.read_only, c.parameter, c.mode, nullptr,
                                                          c.filter, kind);
                                      },
                                      &CloseWageTypeTable));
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
                                        // The kind, 1 or 2, comes from the form number, while the
                                        // read-only flag still comes from the call; the window
                                        // receives both.
                                        OpenGuaranteedWageTable(c.table_code, c.read_only, c.parameter, kind,
                                                                c.filter, nullptr, c.mode);
                                      },
                                      &CloseGuaranteedWageTable));
  }
  // The fund code list frees itself and is never reopened.
  RegisterTableFormOpener(25, [](const TTableFormCall& c) {
    OpenFundCodeList(c.table_code, c.read_only, c.parameter, c.filter, nullptr, c.mode);
    // With no close function to ask for a reopen request, the answer is fixed.
    return false;
  });
  RegisterTableFormOpener(26, Shown(
                                  [](const TTableFormCall& c) {
                                    OpenFundTable(c.table_code, c.read_only, c.parameter, c.filter, nullptr, c.mode);
                                  },
                                  &CloseFundTable));
  RegisterTableFormOpener(122, Shown(
                                   [](const TTableFormCall& c) {
                                     // From here on the openers again use the order filter, null,
                                     // mode.
                                     OpenEmployeeGroupList(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                           c.mode);
                                   },
                                   &CloseEmployeeGroups));
  RegisterTableFormOpener(150, Shown(
                                   [](const TTableFormCall& c) {
                                     OpenCreditorList(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                      c.mode);
                                   },
                                   &CloseCreditorList));
  RegisterTableFormOpener(172, Shown(
                                   [](const TTableFormCall& c) {
                                     OpenSchoolStaffCategoryList(c.table_code, c.read_only, c.parameter, c.filter,
                                                                 nullptr, c.mode);
                                   },
                                   &CloseSchoolStaffCategoryList));
  RegisterTableFormOpener(227, Shown(
                                   [](const TTableFormCall& c) {
                                     OpenSchoolStaffFinancing(c.table_code, c.read_only, c.parameter, c.filter,
                                                              nullptr, c.mode);
                                   },
                                   &CloseSchoolStaffFinancing));
  RegisterTableFormOpener(176, Shown(
                                   [](const TTableFormCall& c) {
                                     OpenPlaceOfWorkList(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                         c.mode);
                                   },
                                   &ClosePlaceOfWorkList));
  // The employer-report identifiers always open with their selection frame.
  RegisterTableFormOpener(225, Shown(
                                   [](const TTableFormCall& c) {
                                     // The fixed -22 stands where other openers pass c.mode, so a
                                     // caller's mode cannot open the table without that frame.
                                     OpenJmhzIdentifierTable(c.table_code, c.read_only, c.parameter, c.filter,
                                                             nullptr, -22);
                                   },
                                   &CloseJmhzIdentifierTable));
  RegisterTableFormOpener(170, Shown(
                                   [](const TTableFormCall& c) {
                                     // The mode is fixed here as well, at -16, and c.mode is
                                     // ignored; the read-only flag, parameter and filter still
                                     // come from the call.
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
  RegisterTableFormOpener(18, Shown(
                                  [](const TTableFormCall& c) {
                                    OpenMasterChangeViewAll(c.table_code, c.read_only, c.parameter, c.filter,
                                                            nullptr, c.mode);
                                  },
                                  &CloseMasterChangeView));
  // The built-in code lists, each read-only whatever the dispatcher asks.
  using TBrowserOpen = void (*)(const std::string&, bool, const std::string&, tableview::TExtTableIndexFilter*,
                                core::TObject*, int);
  // One row of the table below. Plain function pointers are enough because nothing is bound to
  // them, and TBrowserOpen makes the compiler reject an open function with a different parameter
  // list. Default arguments do not apply through a pointer, so the call has to pass all six
  // values.
  struct TBrowser {
    int form;
    TBrowserOpen open;
    bool (*close)();
  };
  // A further list whose functions have these two signatures needs only a row here. Form 35 uses
  // the Full function because OpenHolidayCategoryList takes one more argument, the 1 that form 62
  // passes, and so does not fit TBrowserOpen.
  for (const TBrowser b : {TBrowser{27, &OpenProcessingCategoryList, &CloseProcessingCategoryList},
                           TBrowser{28, &OpenWorkStatusList, &CloseWorkStatusList},
                           TBrowser{29, &OpenActivityTypeList, &CloseActivityTypeList},
                           TBrowser{30, &OpenActivitySpecificationList, &CloseActivitySpecificationList},
                           TBrowser{31, &OpenTaxRebateClaimList, &CloseTaxRebateClaimList},
                           TBrowser{32, &OpenHealthInsurerList, &CloseHealthInsurerList},
                           TBrowser{33, &OpenRateTypeList, &CloseRateTypeList},
                           TBrowser{35, &OpenHolidayCategoryListFull, &CloseHolidayCategoryList},
                           TBrowser{41, &OpenOccupationClassificationList, &CloseOccupationClassificationList},
                           TBrowser{42, &OpenTerritorialUnitList, &CloseTerritorialUnitList},
                           TBrowser{209, &OpenCzNaceList, &CloseCzNaceList},
                           TBrowser{203, &OpenPremiumDiscountReasonList, &ClosePremiumDiscountReasonList}}) {
    // The row b lives for one pass of the loop, so the opener keeps its own copy of the open
    // pointer instead of a reference to the row.
    RegisterTableFormOpener(b.form, Shown(
                                        [open = b.open](const TTableFormCall& c) {
                                          open(c.table_code, c.read_only, c.parameter, c.filter, nullptr, c.mode);
                                        },
                                        b.close));
  }
  // Form 62 offers only the six categories of the reduced holiday list.
  RegisterTableFormOpener(62, Shown(
                                  [](const TTableFormCall& c) {
                                    // The 1 after the parameter selects the reduced list. Form 35
                                    // opens the full one, and both are freed by
                                    // CloseHolidayCategoryList.
                                    OpenHolidayCategoryList(c.table_code, c.read_only, c.parameter, 1, c.filter,
                                                            nullptr, c.mode);
                                  },
                                  &CloseHolidayCategoryList));
  RegisterTableFormOpener(212, Shown(
                                   [](const TTableFormCall& c) {
                                     // This window takes no mode, and its filter comes last, after
                                     // the null.
                                     ShowShiftTable(c.table_code, c.read_only, c.parameter, nullptr, c.filter);
                                   },
                                   &CloseShiftTable));
  // The work schedules: the general ones, or an employee's when the
  // parameter carries his schedule number; the calendar is never reopened.
  RegisterTableFormOpener(40, [](const TTableFormCall& c) {
    // The starting 0 matters: an empty parameter skips the parsing, and the test of code below
    // then reads this value.
    int code = 0;
    const auto selector = c.parameter.empty() ? -1 : core::ValIntBlankZero(c.parameter, code);
    // Passes the employee's schedule number, or -1 for the general schedules. The -1 arises in two
    // ways: an empty parameter makes the selector -1 with code still 0, and a parameter that fails
    // to parse sets code, which discards the selector. A parameter of "12" leaves code at 0 and
    // passes 12.
    ShowMonthlyCalendar(code == 0 ? static_cast<int>(selector) : -1, c.read_only, c.filter);
    return false;
  });
  // The base salaries of scales 1, 2 and 4.
  for (const auto& [form, scale] : {std::pair{57, 1}, std::pair{58, 2}, std::pair{97, 4}}) {
    // Forms 57, 58 and 97 stand for scales 1, 2 and 4. The scale does not follow from the form
    // number by any offset, so each pair has to be written out.
    RegisterTableFormOpener(form, Shown(
                                      [scale](const TTableFormCall& c) {
                                        OpenBaseSalaryTable(c.table_code, c.read_only, c.parameter, scale, c.filter,
                                                            nullptr, c.mode);
                                      },
                                      &CloseBaseSalaryTable));
  }
  // The dispatcher passes only the functions' list number.
  RegisterTableFormOpener(56, Shown(
                                  [](const TTableFormCall& c) {
                                    // Here c.selection is handed on, so what the caller set there
                                    // reaches the window. The list number is fixed by
                                    // kFunctionCodeList and is not taken from the call.
                                    OpenPayrollCodeList(c.table_code, c.read_only, c.parameter, kFunctionCodeList,
                                                        c.filter, c.selection, c.mode);
                                  },
                                  &ClosePayrollCodeList));
  // What each list shows is its own: the mode belongs to the form, not to
  // the caller (the current list, the archive and the induction list come
  // with the button frames, the full list with the extra columns).
  struct TList {
    // The two flags are independent of the mode and are stored beside it, because one mode can
    // serve forms that look different.
    int form;
    int mode;
    bool frame;
    bool extra_columns;
  };
  // Mode -9 appears twice: kEmployeeListForm adds the button frame and form 86 the extra columns,
  // so the mode alone does not tell these two apart. Form 6 has neither, with mode -1.
  for (const TList l : {TList{6, -1, false, false}, TList{kEmployeeListForm, -9, true, false}, TList{86, -9, false, true},
                        TList{140, -14, true, false}, TList{182, -666, true, false}}) {
    RegisterTableFormOpener(l.form, Shown(
                                        [l](const TTableFormCall& c) {
                                          // The extra columns go before the frame here, the
                                          // reverse of their order in TList. Both are bool, so
                                          // swapping them would compile and give form 86 the frame
                                          // in place of its columns. The mode comes from the row,
                                          // and c.mode is not used.
                                          OpenEmployeeListFull(c.table_code, c.read_only, c.parameter,
                                                               l.extra_columns, l.frame, c.filter, nullptr, l.mode);
                                        },
                                        &CloseEmployeeList));
  }
}

}  // namespace pel::codelists
