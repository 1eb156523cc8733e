#pragma once
// The collective notices of changes printed on the insurers' forms: for VZP
// ČR (111) its form over the form's picture (mode 1), the change list (2)
// or the cover sheet of the exported file (3); for the other insurers their
// form over their picture. Each print renders its report without a preview
// and hands the rendered job back, so that the caller shows it or joins
// several into one preview (`reports::ShowReportsAsOne`). The free
// procedures end the run state (the company parameters a print made, the
// index list a cover sheet made over the caller's view); call them right
// after each print, also after an error.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::healthnotices {

inline constexpr int kVzpForm = 1;
inline constexpr int kVzpChangeList = 2;
inline constexpr int kVzpCoverSheet = 3;

// What the cover sheet says of the exported file; the exporter gives it.
struct TCoverSheetSource {
  std::string medium_label;
  std::string file_name;
  int record_count = 0;
};

// The VZP ČR print in a mode over the caller's view of change notices (null:
// the print loads the VZP ČR notices of the processing year itself). In
// modes 1 and 2 the caller's current index list holds only VZP ČR notices;
// the cover sheet takes them out of the current index list itself. Without
// a source the cover sheet counts the notices it prints and names no label
// or file. Null when nothing was printed.
[[nodiscard]] std::unique_ptr<printtemplates::TExtKovraSes> PrintVzpChangeNotice(
    int mode, tableview::TExtTableIndexFilter* data, const TCoverSheetSource* source = nullptr);
void FreeVzpChangeNotice();
// Report 150: the mode is the action command's parameter (the form when it
// names none of the three); the print is shown.
void PrintVzpChangeNoticeReport();

// Another insurer's form over the caller's view, whose current index list
// holds only that insurer's notices (null: the print loads the notices of
// the other insurers of the processing year).
[[nodiscard]] std::unique_ptr<printtemplates::TExtKovraSes> PrintInsurerChangeNotice(
    int mode, tableview::TExtTableIndexFilter* data, int insurer_code);
void FreeInsurerChangeNotice();

// The print mode and the insurer code the layouts are built for.
[[nodiscard]] int VzpChangeNoticeMode();
[[nodiscard]] int InsurerChangeNoticeCode();
// The background picture of an insurer's form ("VOZP_HOZ.jpg" ...); empty
// for a code without one.
[[nodiscard]] std::string InsurerFormPicture(int insurer_code);

[[nodiscard]] bool IsVzpChangeNotice(core::TObject* record);
[[nodiscard]] bool IsOtherInsurerChangeNotice(core::TObject* record);

// The column texts of the two prints for the notice at the row of the
// index list; false when the notice has no such item.
bool VzpChangeNoticeFieldText(tableview::TExtTableIndexFilter& view, int row, int list, int mode,
                              std::string_view field, std::string& text);
bool InsurerChangeNoticeFieldText(tableview::TExtTableIndexFilter& view, int row, int list, std::string_view field,
                                  std::string& text);

void BuildVzpChangeNoticeLayout(std::ostream& out);
void BuildInsurerChangeNoticeLayout(std::ostream& out);

}  // namespace pel::reports::healthnotices
