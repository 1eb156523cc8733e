#pragma once
// The print of older registration notices on the two pages of the official
// form: every notice of the list (or of one of its index lists) gets page 1
// and page 2, each over the picture of its form page, and the pages come
// out in pairs (notice 1 page 1, notice 1 page 2, notice 2 page 1, ...).
// Page 1 is rendered first; the page-2 job takes its pages over and puts
// page i of page 1 before its own page i.

#include <iosfwd>
#include <string>
#include <string_view>

class QWidget;

namespace pel::payrolldata {
class TExtObjectListSocPO;
}
namespace pel::printtemplates {
class TExtKovraSes;
}

namespace pel::filings {

// The two runs, page 1 first, then page 2 (which goes to the preview);
// FreeOnzNoticeJobs afterwards in every case. index_no -1 prints the
// whole list.
void PrintOnzNoticePage1(QWidget* owner, payrolldata::TExtObjectListSocPO& list, int index_no);
void PrintOnzNoticePage2(QWidget* owner, payrolldata::TExtObjectListSocPO& list, int index_no);
void FreeOnzNoticeJobs();

// The layout of the page being built (1 or 2).
void BuildOnzNoticeLayout(std::ostream& out);

// The printed text of one item of the notice at a row; false for a key
// the notice does not know.
bool OnzNoticeItemText(payrolldata::TExtObjectListSocPO& list, int row, std::string_view key, int index_no,
                       std::string& text);

}  // namespace pel::filings
