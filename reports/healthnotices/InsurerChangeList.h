#pragma once
// The printed list of the health-insurance change notices in its three
// variants: the collective employer notice form, the working list of the
// month's changes and the cover sheet of an exported file. Report 45 loads
// the year's notices itself; the export and the change list screen print
// over the notices of their own view. One run at a time: the run state
// stays from the run until FreeInsurerChangeList, which every caller calls
// afterwards, also after an exception.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reportengine {
class TSestVystup;
}

namespace pel::reports::healthnotices {

inline constexpr std::uint8_t kCollectiveNoticeForm = 1;
inline constexpr std::uint8_t kChangeWorkingList = 2;
inline constexpr std::uint8_t kCoverSheet = 3;  // also any variant other than 1 and 2

// A view whose rows are the notices of its change-notice list (or of the
// given index list of it) rather than employees.
class HlasZPTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  int RowCount(int list) override;
};

// The variant of the current (or last) run; the layout builder reads it.
[[nodiscard]] std::uint8_t ChangeListVariant();
// The title of a variant: variant 2 appends the processing period (MM/YYYY).
[[nodiscard]] std::string ChangeListTitle(std::uint8_t variant);

// Report 45: the variant is the report parameter of the start parameters.
void PrintInsurerChangeList();
// The cover sheet of an exported file over the exporter's view: only the
// VZP ČR notices of the view's current index list, headed by the medium
// label, the file name and the record count the exporter gives.
reportengine::TSestVystup* PrintChangeNoticeCoverSheet(const std::string& medium_label, const std::string& file_name,
                                                       tableview::TExtTableIndexFilter& view, int record_count,
                                                       bool render_only = false);
// One run. With a view the notices of its change-notice list are printed
// (the view stays the caller's); without one the run loads the notices of
// the processing year into a view of its own. `render_only` renders
// without a preview and gives the output (for joining into one preview);
// otherwise the output shown, or null when nothing was printed.
reportengine::TSestVystup* RunInsurerChangeList(std::uint8_t variant, tableview::TExtTableIndexFilter* view,
                                                bool render_only = false);
// Frees the run; after a cover sheet the caller's view has its index lists
// as they were before it.
void FreeInsurerChangeList();

// The print job's field getter: the text of a column of the notice at the
// row of the index list; false when the notice has no such item.
bool GetChangeListFieldText(tableview::TExtTableIndexFilter& view, int row, int list, std::string_view field,
                            std::string& text);
// True in the cover-sheet variant for a notice of VZP ČR (111).
[[nodiscard]] bool IsVzpNoticeRow(core::TObject* record);

// The page template of the three variants (the variant of the run).
void BuildChangeNoticeListLayout(std::ostream& out);

}  // namespace pel::reports::healthnotices
