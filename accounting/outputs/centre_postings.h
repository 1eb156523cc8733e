#pragma once
// Formats 81, 82 and 84: one record per posting line with its centre,
// account, side and amount (81 a dBASE file, 82 and 84 text lines), and the
// printable listing of them.

#include "accounting/outputs/output_context.h"
#include "accounting/outputs/posting_lists.h"

namespace pel::accounting::outputs {

// Writes the output of the settings' format; a dBASE file that cannot be
// created is told in red (and leaves no listing).
void WriteCentrePostingOutput(const OutputSettings& settings, const PostingLists& lists, MessageLines& window);

}  // namespace pel::accounting::outputs
