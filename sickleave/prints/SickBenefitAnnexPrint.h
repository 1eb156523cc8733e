#pragma once
// The employer's annex to a claim for sickness-insurance benefits of the
// older cases ("Příloha k žádosti o dávky NP"): two pages per case over the
// pictures of the printed form. Page 1 is rendered first and kept; page 2
// takes its pages in front of its own, so the preview holds page 1 and
// page 2 of each case in turn.
//
// Callers run PrintSickBenefitAnnexPage1, PrintSickBenefitAnnexPage2 and
// FreeSickBenefitAnnex in this order, the free also when a page fails
// (PrintSickBenefitAnnex does all of it).

#include <functional>
#include <iosfwd>
#include <string>

#include "sickleave/prints/NemPriPrint.h"
#include "sickleave/xml/CaseItems.h"

class QWidget;

namespace pel::sickleave::prints {

// The cases to print, in the order of the caller's current index list;
// their items answer with the benefit-claim data of the case. The number of
// attachments comes from the case's notice.
struct AnnexCases {
  const sickleave::xml::IFilingCases* cases = nullptr;
  // None: the files the case's attachment can send, as it counts them.
  std::function<int(int row)> attachment_count;
};

void PrintSickBenefitAnnexPage1(QWidget* owner, const AnnexCases& view);
void PrintSickBenefitAnnexPage2(QWidget* owner, const AnnexCases& view);
// Frees both page jobs (either may be missing).
void FreeSickBenefitAnnex();
void PrintSickBenefitAnnex(QWidget* owner, const AnnexCases& view);

// The job of a page while it lives, or nullptr.
[[nodiscard]] TPrNeKovraSes* SickBenefitAnnexJob(int page);

// The text of column `column` for the case in row `row`: 65000-65088 and
// 65101-65148 are the annex's computed boxes, any other number the case's
// item as it stands.
[[nodiscard]] std::string SickBenefitAnnexColumnValue(const AnnexCases& view, int row, int column);

// The template of the page being printed, and of a given page.
void BuildSickBenefitAnnexLayout(std::ostream& out);
void BuildSickBenefitAnnexLayoutFor(std::ostream& out, int page);

}  // namespace pel::sickleave::prints
