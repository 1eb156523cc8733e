#pragma once
// The files attached to an attachment to a benefit claim (kind 4) of
// either layout: up to nine paths, checked before the attachment is sent.

#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/DpnRecord.h"

namespace pel::sickleave::dpn {

// The number of files that can be sent. A path shorter than 7 characters
// (passed over when go_on_after_short_path), a missing file or an empty one
// stops the check: 0 with error left true. A file above 2 048 000 bytes is
// warned of and still counts. Messages only with show_messages.
[[nodiscard]] int CheckAttachmentFiles(const Type_Dpn_obj& attachment, bool show_messages, bool& error,
                                       bool go_on_after_short_path);

}  // namespace pel::sickleave::dpn

namespace pel::sickleave::dpn25 {

// The same check of a 2025 attachment's files.
[[nodiscard]] int CheckAttachmentFiles(const Type_Dpn_obj& attachment, bool show_messages, bool& error,
                                       bool go_on_after_short_path);

}  // namespace pel::sickleave::dpn25
