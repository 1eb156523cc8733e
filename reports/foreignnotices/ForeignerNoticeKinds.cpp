/*
 * Turns a notice kind into its file kind, its title and the two filters of its list: one for
 * employees going into it, one for notices shown on it. The functions keep no state, and kinds
 * outside 1 to 4 get 0, a general title or false.
 */
#include "reports/foreignnotices/ForeignerNoticeKinds.h"

#include "payrolldata/foreignnotices/ForeignNotices.h"

namespace pel::reports::foreignnotices {

int NoticeFileKind(int notice_kind) {
  switch (notice_kind) {
    case 1:
    case 2: return 5;
    case 3: return 3;
    case 4: return 4;
    default: return 0;
  }
}

std::string NoticeListTitle(int notice_kind) {
  switch (notice_kind) {
    case 1: return "Nástup cizince (EU/EHP) - Informační karta";
    case 2: return "Výstup cizince (EU/EHP) - Informační karta";
    case 3: return "Sdělení o nástupu cizince (mimo EU)";
    case 4: return "Sdělení o výstupu cizince (mimo EU)";
    default: return "Aktualizace / Tisk formuláře Nástup EU/EHP";
  }
}

// The flag matters only for kinds 1 and 2: without a file both use the same wide test, with one
// each uses its own. Kinds 3 and 4 have separate files and ignore it.
bool ListsEmployee(int notice_kind, bool file_exists, const payrolldata::ForeignEmployeeFacts& f) {
  switch (notice_kind) {
    case 1: return file_exists ? payrolldata::IsEuStartCandidate(f) : payrolldata::IsEuNoticeEmployee(f);
    case 2: return file_exists ? payrolldata::IsEuEndCandidate(f) : payrolldata::IsEuNoticeEmployee(f);
    case 3: return payrolldata::IsNonEuStartCandidate(f);
    case 4: return payrolldata::IsNonEuEndCandidate(f);
    default: return false;
  }
}

bool ShowsNotice(int notice_kind, const payrolldata::Type_NastVystCiz_obj& notice) {
  switch (notice_kind) {
    case 1: return notice.IsEuStartNotice();
    case 2: return notice.IsEuNotice();
    case 3: return notice.IsNonEuStartNotice();
    case 4: return notice.IsNonEuEndNotice();
    default: return false;
  }
}

}  // namespace pel::reports::foreignnotices
