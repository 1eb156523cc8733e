#pragma once
// Several reports rendered one by one and shown or printed as one: one
// preview, one print run, one page numbering. The callers render each
// report without preview, join the pages into the first output and hand
// that output to the composite job, whose own report takes the pages over
// instead of laying out any data. A negative mode writes the pages into the
// stored-report set instead of showing them.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"

namespace pel::reportengine {
class TSestVystup;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports {

// Appends the pages of `further`, in order, to `target`. A page keeps the
// background of the report it came from: the first picture of its report,
// or none when its report has none. Pictures are copied into the target,
// so the reports may be freed before the target's pages are shown; the
// further outputs end without pages.
void JoinReportOutputs(reportengine::TSestVystup& target, const std::vector<reportengine::TSestVystup*>& further);

// The job whose report shows the prepared pages. With a data object, the
// pages stored are keyed by its rows' employee IDs, page n by row n.
class TObecKovraSes : public printtemplates::TExtKovraSes {
 public:
  explicit TObecKovraSes(printtemplates::TLayoutBuilder builder, tableview::TExtTableIndexFilter* data = nullptr);
  // Gives the output the prepared output's pages and pictures; the
  // prepared output keeps neither.
  bool TakeOverOutput(reportengine::TSestVystup& output) override;
};

// Opens the one composite job over `prepared` (whose pages it takes) with
// the report title and a data object the job holds (may be null). Mode 0
// or more shows the preview (or prints directly) and gives the job's
// output; a negative mode writes the pages into `CompositeStoredReportSet`,
// each keyed "Y1e" by the data object's row of its number, and gives null.
// Always pair with FreeCompositeReportJob.
reportengine::TSestVystup* OpenCompositeReportJob(reportengine::TSestVystup& prepared, const std::string& title,
                                                   std::unique_ptr<tableview::TExtTableIndexFilter> data, int mode);
// Frees the job. With `keep_data` its data object is detached first and
// handed back; otherwise it goes with the job.
std::unique_ptr<tableview::TExtTableIndexFilter> FreeCompositeReportJob(bool keep_data);
[[nodiscard]] TObecKovraSes* CompositeReportJob();

// The stored-report set a negative mode writes into; made by the installed
// member-set factory when empty.
[[nodiscard]] std::unique_ptr<printtemplates::IReportMemberSet>& CompositeStoredReportSet();

void BuildCompositeReportLayout(std::ostream& out);

// The callers' whole sequence over jobs rendered without preview
// (`Execute(true)`; null jobs and jobs without pages are left out): join
// their pages into the first one's, show them as one under the first
// report's title and free the composite job. False when nothing was
// prepared, and then nothing is shown. The jobs stay the caller's.
bool ShowReportsAsOne(const std::vector<printtemplates::TExtKovraSes*>& rendered);

}  // namespace pel::reports
