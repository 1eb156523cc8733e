#pragma once
// What the payroll program plugs into the work tickets: their table forms.

namespace pel::programs {
void InstallWorkTicketsWiring();
}  // namespace pel::programs
