#pragma once
// What the payroll program plugs into the data exchange: the table forms of
// the imports, the exports and the viewers, the report e-mail lists with the
// runs of the tax forms' lists.

namespace pel::programs {
void InstallExchangeWiring();
}  // namespace pel::programs
