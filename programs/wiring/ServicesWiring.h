#pragma once
// What the payroll program plugs into the services: the download windows,
// the maintenance runs and a table restore's month, the connection
// settings' editor and the services' table forms.

namespace pel::programs {
void InstallServicesWiring();
}  // namespace pel::programs
