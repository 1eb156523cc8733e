#pragma once
// Text-only printers: a raw CUPS queue receives the character pages' lines
// of the report in its code page, as the printer's own character set
// prints them; no driver renders anything.

#include <functional>
#include <string>

#include "reportengine/output/SestVystup.h"

namespace pel::reportengine {

// Hands a finished raw job to a queue; true when the queue took it.
using RawJobSubmitter =
    std::function<bool(const std::string& queue, const std::string& title, const std::string& bytes)>;
// Installs the submitter (tests); empty: CUPS. Returns the previous one.
RawJobSubmitter SetRawJobSubmitter(RawJobSubmitter submitter);

// Prints pages first..last (from 1), `copies` times, on the text-only
// queue; false when cancelled (nothing is sent) or the queue refused it.
bool PrintTextOnlyToQueue(const TSestVystup& output, const std::string& queue, int first, int last, int copies,
                          const std::string& title, const CancelFlag& cancel);

}  // namespace pel::reportengine
