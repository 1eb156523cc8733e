/*
 * Forwards the program's install call to the work tickets' table form registration.
 */
#include "programs/wiring/WorkTicketsWiring.h"

#include "worktickets/forms/WtTableForms.h"

namespace pel::programs {

void InstallWorkTicketsWiring() { pel::worktickets::forms::RegisterWorkTicketTableForms(); }

}  // namespace pel::programs
