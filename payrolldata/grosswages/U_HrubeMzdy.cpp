/*
 * Describes the gross-wage file, 18-byte records under a label of kind 'H', and passes that
 * description to RenewPeriodFileLabel, which renews the label.
 */
#include "payrolldata/grosswages/U_HrubeMzdy.h"

#include "payrolldata/pattern/payroll_file.h"

namespace pel::payrolldata {

namespace {

TPayrollFileSpec GrossWageSpec() {
  TPayrollFileSpec s;
  s.file_name = "MZ_DAZUD.DTA";
  s.record_length = kHrubeMzdyRecordLength;
  s.label_kind = 'H';
  s.display_names = {"Hrubé mzdy", "Hrubých mezd", "Hrubým mzdám"};
  return s;
}

}  // namespace

bool ResetGrossWageFile(bool with_period) {
  // Built on the first call and reused by later ones.
  static const TPayrollFileSpec spec = GrossWageSpec();
  return RenewPeriodFileLabel(spec, "HRUBÉ MZDY", "Jmenovku souboru hrubých mezd nelze měnit - jiná chyba",
                              with_period);
}

}  // namespace pel::payrolldata
