#pragma once
// Registers the table forms of the online services and backups with the
// table dispatcher: the insolvency-register check (119) and the copy of the
// master extract for the work-ticket module (130). Called once at start.

namespace pel::services {

void RegisterServiceTableForms();

}  // namespace pel::services
