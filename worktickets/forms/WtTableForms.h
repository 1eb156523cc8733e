#pragma once
// Puts the work-ticket screens under their form numbers of the table
// dispatcher; the program calls it once at start.

namespace pel::worktickets::forms {

void RegisterWorkTicketTableForms();

}  // namespace pel::worktickets::forms
