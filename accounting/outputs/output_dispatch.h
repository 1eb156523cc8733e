#pragma once
// The last step of the accounting run: the month's postings written in the
// format of the company's accounting program, the control copy of every
// posting and the listing of the output.
//
// The run calls WriteOutputsByFormat once, after it has reset the document
// number, with the posting lists it left in the period data folder
// (LoadPostingLists reads them).

#include <optional>
#include <string>
#include <vector>

#include "accounting/engine/posting_protocol.h"
#include "accounting/outputs/output_context.h"
#include "accounting/outputs/output_names.h"
#include "accounting/outputs/posting_lists.h"

namespace pel::accounting::outputs {

// Reads the posting files of the folder (ending in a separator) that exist.
[[nodiscard]] PostingLists LoadPostingLists(const std::string& data_dir, int format_code);

// The format numbers whose production-wage postings are written.
[[nodiscard]] bool WritesProductionPostings(int format_number);

// Writes the outputs of the settings' format code into the accounting folder
// and the listing into the report folder; every step adds its line to the
// window. A file that cannot be written leaves its red line and the other
// files are still written. Throws AccountingIoError when the listing of a
// format that copies its main file finds no main file at all.
void WriteOutputsByFormat(const OutputSettings& settings, const PostingLists& lists, OutputServices& services,
                          MessageLines& window);

// Feeds one list to the versioned writer; postings with both amounts zero
// are left out.
void WritePostingList(int pass, const std::vector<payrolldata::TWVetaUcSes>* list, OutputContext& ctx);

// The listing of the record file, 65 lines a page.
[[nodiscard]] std::vector<std::string> RecordListing(const std::vector<std::uint8_t>& records);

}  // namespace pel::accounting::outputs
