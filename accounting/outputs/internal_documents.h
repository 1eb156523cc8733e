#pragma once
// Formats 26, 83, 85 and 87: one line (or one XML item) per posting of the
// month as an internal document, and the printable listing of them.

#include "accounting/outputs/output_context.h"
#include "accounting/outputs/posting_lists.h"

namespace pel::accounting::outputs {

void WriteInternalDocumentOutput(const OutputSettings& settings, const PostingLists& lists,
                                 OutputServices& services, MessageLines& window);

}  // namespace pel::accounting::outputs
