#pragma once
// The period's foreigner notice file of a file kind (3 start notices, 4 end
// notices, 5 EU/EEA cards), built once from the master data of a table view
// and renewed on the user's request. The file is built under a temporary
// name beside it and takes its own name only once every notice is in it, so
// a build that fails half-way leaves no file and the next opening builds it
// again (a half-written file would be taken for a built one and only ever
// be extended).

#include <cstdint>
#include <functional>
#include <string>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports::foreignnotices {

// The name the file is built under before it is put in place.
[[nodiscard]] std::string BuildingFilePath(const std::string& new_file);

// True when the edited file of the kind exists (nothing is done then) or
// the new file was built completely with one notice per master record of
// the view, in list order at positions 0, 1, ...; false after one "Chyba"
// box otherwise, with neither file of the kind left behind.
bool BuildForeignerNoticeFile(tableview::TExtTableIndexFilter& view, int file_kind, int notice_kind);

// One employee's notice written at the position through the stream; false
// when it failed, with `reported` set when the message was shown already.
// The view's own notice maker unless replaced (the tests make a write fail).
using NoticeRecordMaker =
    std::function<bool(tableview::TExtTableIndexFilter& view, int file_kind, int notice_kind, std::int32_t position,
                       payrolldata::TNastVystCizStream& stream, master::Type_Kmen_obj& employee, bool& reported)>;
extern NoticeRecordMaker CreateForeignerNoticeRecord;

// The question asked before the notices of the file kind are renewed from
// the master data; its text names what the renewal covers.
[[nodiscard]] std::string RenewalQuestion(int file_kind);
// Asks the renewal question (No first); on Yes deletes the new and the
// edited file of the kind and returns true. "Ne" touches nothing. A file
// that cannot be deleted gives "Nepodařilo se smazat soubor" and false.
bool AskAndDeleteForeignerNoticeFiles(int file_kind);

}  // namespace pel::reports::foreignnotices
