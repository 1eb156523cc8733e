#pragma once
// Format 56 also writes "MZBANK" + MM + ".CSV": one line per payment that the
// month's deductions and levies cause, with payer and payee accounts.

#include "accounting/outputs/output_context.h"

namespace pel::accounting::outputs {

// Writes the list (Kamenický) into the accounting folder; nothing when the
// month has no deductions. A payment whose payee or payer is unknown is left
// out with a red line that names it.
void WriteBankPaymentList(OutputContext& ctx);

}  // namespace pel::accounting::outputs
