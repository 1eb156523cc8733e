// The two confirmations for the other parent over their scanned forms: one
// employee's form a page, the children in the form's seven rows.

#include <memory>
#include <ostream>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/taxdeclarations/FormLayout.h"
#include "reports/taxdeclarations/U_S_PZDZ.h"

namespace pel::reports::taxdecl {

namespace {

using namespace printtemplates;

// Common start of both forms: font, page size and scanned picture are set before the elements are
// placed. An empty picture path leaves the page without a background.
void PZDZPtsPage(TptsSestava& t, const std::string& picture) {
  t.SetFont("Times New Roman", 10, 0, 238);
  t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
  SetFormPicture(t, picture);
  t.SetNewBodyOnNewPage();
}

// One form per employee.
void GroupByEmployee(TptsSestava& t) {
  // Grouping by _OsCisId keeps the rows of one employee together as one form.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*pts::Column("_OsCisId", "_OsCisId", pts::kLeft)));
  group.SetOptions(1);
}

// The template builder receives nothing but the template, so the variant comes from
// PZDZLayoutSettings(), which must hold the run's settings before the layout is built.
void FillMonthForm(TptsSestava& t) {
  const TPzdzSettings& s = PZDZLayoutSettings();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  PZDZPtsPage(t, sp ? (s.variant == 1 ? sp->GetChildRebateImagePath() : sp->GetChildRebateImagePathN()) : std::string());
  TFormPlacer f(t, 2);
  // Parameters 0 to 5 have the numbers used by SetEmployerParameters: 4 is the tax number, 0 the
  // company, 1 its address.
  f.Parameter(266, 187, 367, 4);
  f.Parameter(71, 249, 671, 0);
  f.Parameter(211, 280, 532, 1);
  f.Column(118, 71, 344, "Y104a");
  f.Column(498, 71, 244, "Y104b");
  f.Column(130, 104, 324, "STR_RodneCis");
  f.Column(266, 137, 475, "STR_Adresa");
  f.Column(504, 175, 100, "Y109d");
  // Variant 1 lists the children; any other variant prints one sentence in their place, over its
  // own picture.
  if (s.variant == 1) {
    for (int k = 1; k <= kChildrenPerForm; ++k) {
      const std::string n = std::to_string(k);
      // Rows are 27 apart: row 1 at 286, row 7 at 448. The date column steps by 28 instead, so its
      // row 7 stands at 454.
      const int top = 286 + 27 * (k - 1);
      f.Column(64, top, 176, "_Jmeno" + n, 10);
      f.Column(165, top, 175, "_Prijmeni" + n, 10);
      f.Column(306, top, 132, "_RodCis" + n, 10, 4);
      f.Column(525, top, 28, "_IndikaceDan" + n, 10);
      f.Column(644, 286 + 28 * (k - 1), 101, "_Datum" + n, 10, 4);
    }
  } else {
    f.Text(64, 270, 700, "Neuplatňuje daňové zvýhodnění na žádné dítě", 14, 4, pts::kBold, 42);
  }
  f.Parameter(475, 519, 273, 2, 10);
  f.Parameter(475, 547, 273, 3, 10);
  f.Parameter(475, 572, 273, 5, 10);
  PlaceStamp(t, 491, 617, 224, 46);
  GroupByEmployee(t);
}

// Unlike the month form this one has no variants: the child rows are placed in every case, and
// each child has three marks, A, B and C, instead of one mark and a date.
void FillYearForm(TptsSestava& t) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  PZDZPtsPage(t, sp ? sp->GetForm5558ImagePath() : std::string());
  TFormPlacer f(t, 2);
  f.Parameter(48, 203, 362, 4);
  f.Parameter(47, 249, 727, 0);
  f.Parameter(45, 296, 732, 1);
  // Parameter 7 is printed at two places of the form, here and in the line below the company name,
  // so one value serves both.
  f.Parameter(488, 26, 33, 7);
  f.Parameter(74, 261, 41, 7);
  f.Column(35, 79, 368, "Y104a");
  f.Column(447, 79, 333, "Y104b");
  f.Column(34, 126, 214, "STR_RodneCis");
  f.Column(281, 124, 499, "STR_Adresa");
  f.Column(694, 218, 100, "Y109d");
  for (int k = 1; k <= kChildrenPerForm; ++k) {
    const std::string n = std::to_string(k);
    // k starts at 1, so the first row is at 350 and the seventh at 500.
    const int top = 325 + 25 * k;
    f.Column(173, top, 119, "_Jmeno" + n, 9, 4);
    f.Column(49, top, 124, "_Prijmeni" + n, 9, 4);
    f.Column(295, top, 117, "_RodCis" + n, 10, 4);
    f.Column(462, top, 28, "_IndikaceDanA" + n, 10, 2);
    f.Column(590, top, 28, "_IndikaceDanB" + n, 10, 2);
    f.Column(707, top, 28, "_IndikaceDanC" + n, 10, 2);
  }
  f.Parameter(447, 561, 337, 2, 10);
  f.Parameter(447, 587, 337, 3, 10);
  f.Parameter(447, 614, 337, 5, 10);
  PlaceStamp(t, 458, 655, 160, 60);
  GroupByEmployee(t);
}

}  // namespace

// The page title and the filler both read PZDZLayoutSettings(), so the title follows the same
// settings as the form.
void BuildPZDZLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, PZDZPageTitle(PZDZLayoutSettings()), FillMonthForm);
}

void BuildPZDZDetiLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, PZDZPageTitle(PZDZLayoutSettings()), FillYearForm);
}

}  // namespace pel::reports::taxdecl
