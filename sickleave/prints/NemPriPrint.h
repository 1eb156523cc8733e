#pragma once
// The employer's attachment to a claim for sickness-insurance benefits
// printed on the official form: page 1 and page 2 for every case of the
// case list's current index list, and page 3 for care (OSE) and long-term
// care (DLO). Each page is a job of its own over the scanned picture of its
// form page; page 1 is rendered first and kept, page 2 takes its pages in
// front of its own, page 3 the pairs of page 2, so that the preview shows
// the pages of one case after another.
//
// The callers run the three pages in order and FreeNemPriPrint afterwards,
// also when a page fails (PrintNemPriAttachment does all of it).

#include <functional>
#include <iosfwd>
#include <string>

#include "sickleave/prints/PrintItems.h"

class QWidget;

namespace pel::sickleave::prints {

// The job of a page: joins the pages rendered before to its own output.
// The attachment's pages join as this print keeps them; another print of
// the family names its own layout and how its pages join.
class TPrNeKovraSes : public printtemplates::TExtKovraSes {
 public:
  using TTakeOver = std::function<bool(reportengine::TSestVystup&)>;
  TPrNeKovraSes();
  TPrNeKovraSes(printtemplates::TLayoutBuilder builder, TTakeOver take_over);
  bool TakeOverOutput(reportengine::TSestVystup& output) override;

 private:
  TTakeOver take_over_;
};

void PrintNemPriPage1(QWidget* owner, CaseList* view);
void PrintNemPriPage2(QWidget* owner, CaseList* view);
void PrintNemPriPage3(QWidget* owner, CaseList* view);
// Frees the jobs of pages 1, 3 and 2 and forgets them.
void FreeNemPriPrint();
// The three pages and the free, whatever a page throws (passed on after
// the free).
void PrintNemPriAttachment(QWidget* owner, CaseList* view);

// Whether any page job is alive (between page 1 and the free).
[[nodiscard]] bool NemPriJobsAlive();
// The job of a page of the current print, or nullptr.
[[nodiscard]] TPrNeKovraSes* NemPriJob(int page);

// The value of one column for the case in the row of the view's current
// index list: negative columns are the form's computed boxes, positive ones
// the attachment's items as they stand. False without such a case.
bool NemPriValue(CaseList* view, int row, int column, std::string& text);

// The template of the page being printed ("NEMPRI_2025..." over its picture).
void NemPriLayout(std::ostream& out);
// The template of the page for a kind and page, whatever is being printed.
void NemPriLayoutFor(std::ostream& out, int kind, int page);

}  // namespace pel::sickleave::prints
