#pragma once
// What the payroll program plugs into the accounting: its files' and
// groups' lists, the re-posted items, the posting templates, the accounting
// run over the company's month and the copy of its output files.

namespace pel::programs {
void InstallAccountingWiring();
}  // namespace pel::programs
