#pragma once
// The recapitulations of payments and of other deductions ask for their
// month range in the dialog "Sestava bude vytvořena za období".

namespace pel::programs {

void InstallRecapWiring();

}  // namespace pel::programs
