#pragma once
// What the payroll program plugs into the reports: the report units of the
// dispatcher, the confirmations', letters' and certificates' screens with
// their preparations, the reports' dialogs, the choices of the payslips, the
// wage-item sheets, the recapitulations, the confirmations and the holiday
// reports, and the files the payslip CSV and report 114 save into.

namespace pel::base {
class AppContext;
}

namespace pel::programs {
void InstallReportsWiring(base::AppContext& context);
}  // namespace pel::programs
