/*
 * Places the parts that the deduction list layouts share on the template the caller passes in.
 * PlaceListTitle and Heading refer to rows such as "Nadpis1Z" by name, so the caller has to lay
 * them out, as FillFond and FillSrz do with Anchors beforehand.
 */
#include "reports/deductions/DeductionLayout.h"

#include "params/company/TParam.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::deductions {

void Anchors(TptsSestava& t, int area, TptsOddil_Skupina* group, TAnchorList anchors) {
  for (const auto& [name, at] : anchors) t.AddAnchor(at, name, group, area);
}

void PlaceListTitle(TptsSestava& t, const char* left, const char* right, const char* date_left) {
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, left, "Nadpis1Z", right, "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, left, "Nadpis2Z", right, "Nadpis2K", Parameter(1, kLeft, 12));
  t.PlaceElement(1, date_left, "Nadpis2Z", right, "Nadpis2K", Parameter(2, kRight, 12));
  t.PlaceElement(1, left, "Nadpis3Z", right, "Nadpis3K", Parameter(3, kCentre, 14));
  t.PlaceElement(1, left, "UseckaZ", right, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.SetSectionOption(1, nullptr, 10);
}

void Heading(TptsSestava& t, const char* l, const char* r, const std::string& text, TAlignSet align) {
  t.PlaceElement(1, l, "Nadpis4Z", r, "Nadpis4K", Text(text, align));
}

bool PagePerGroup() {
  params::TParam* p = params::CompanyParamsOrNull();
  // Without company parameters the answer is no, and the groups do not ask for pages of their own.
  return p && p->GetOptionTableFlag(5);
}

std::string Whole(std::int64_t value) { return std::to_string(value); }

}  // namespace pel::reports::deductions
