// The two pages of the taxpayer's declaration and of the request for the
// annual settlement over their scanned forms: page 1 one employee a page,
// page 2 the form's own blank page.

#include <ostream>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/taxdeclarations/FormLayout.h"
#include "reports/taxdeclarations/TaxForms.h"

namespace pel::reports::taxdecl {

namespace {

using namespace printtemplates;

// Gives an empty path when there are no start parameters. The form kind and the "B" option come
// from TaxFormLayoutSettings, so those settings have to be in place before a layout is built.
std::string Picture(int page) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return {};
  const TTaxFormSettings& s = TaxFormLayoutSettings();
  return s.form == TTaxForm::Declaration ? sp->GetForm5457ImagePath(0, page, s.options.b_pictures)
                                         : sp->GetForm5457B25ImagePath(0, page, s.options.b_pictures);
}

void TaxFormsPtsPage(TptsSestava& t, int page) {
  t.SetFont("Times New Roman", 10, 0, 238);
  t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
  SetFormPicture(t, Picture(page));
  // Each employee's row fills a page of its own.
  t.SetNewBodyOnNewPage();
}

void FillDeclaration1(TptsSestava& t) {
  TaxFormsPtsPage(t, 1);
  TFormPlacer f(t, 2);
  f.Parameter(609, 97, 133, 6, 12, 4);
  f.Parameter(159, 177, 627, 0);
  f.Parameter(98, 203, 687, 1);
  // The unnumbered "_Prijmeni" and "_Jmeno" belong to the employee; the loop below puts 1 to 5
  // after the same stems for the children.
  f.Column(102, 257, 195, "Y104a", 12, 1, "_Prijmeni");
  f.Column(369, 257, 171, "Y104b", 12, 1, "_Jmeno");
  f.Column(597, 257, 163, "STR_RodneCis");
  f.Column(56, 307, 706, "STR_Adresa");
  f.Column(336, 336, 427, "Y2abc", 12, 1, "_Narozen");
  f.Column(329, 362, 179, "_Doklad");
  f.Column(667, 363, 95, "_Stat");
  f.Column(336, 387, 131, "Y2k", 12, 1, "_Indikace");
  f.Column(660, 387, 104, "Y109e", 12, 1, "_StatIndikace");
  // One line per child, 17 units apart: child 1 is placed at 888 + 17 = 905 and child 5 at 973.
  // The "_ZleDite" column counts its own height in steps of 19, which gives 905 for child 1 and
  // 981 for child 5.
  for (int k = 1; k <= kDeclarationChildren; ++k) {
    const std::string n = std::to_string(k);
    const int top = 888 + 17 * k;
    f.Column(42, top, 176, "_Jmeno" + n, 10);
    f.Column(181, top, 175, "_Prijmeni" + n, 10);
    f.Column(355, top, 93, "_RodCis" + n, 10);
    f.Column(491, top, 28, "_IndikaceDan" + n, 10, 4);
    f.Column(573, top, 53, "_ZTPD" + n, 10, 4);
    f.Column(634, 886 + 19 * k, 53, "_ZleDite" + n, 10, 4);
  }
  f.Text(634, 1050, 53, "", 6);
}

// Uses parameters 6 and 0 only and places no address and no child columns, so a change to the
// children's keys does not reach this page.
void FillSettlement1(TptsSestava& t) {
  TaxFormsPtsPage(t, 1);
  // The year in the page header, the employer and the employee in the body
  // below it.
  TFormPlacer(t, 1).Parameter(485, 96, 117, 6, 12, 4);
  TFormPlacer f(t, 2);
  f.Parameter(113, 88, 658, 0);
  f.Column(156, 34, 207, "Y104a", 12, 1, "_Prijmeni");
  f.Column(416, 34, 166, "Y104b", 12, 1, "_Jmeno");
  f.Column(645, 34, 123, "STR_RodneCis");
  f.Text(100, 800, 100, "", 6);
}

// Serves both forms: Picture picks the scan by the form in the settings, so nothing here depends
// on which form is being built. The texts placed are blank.
void FillPage2(TptsSestava& t) {
  TaxFormsPtsPage(t, 2);
  TFormPlacer(t, 1).Text(70, 70, 70, " ");
  TFormPlacer(t, 2).Text(100, 0, 104, "", 6);
}

}  // namespace

void BuildDeclarationLayout1(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Prohlášení poplatníka daně z příjmů fyzických osob ze závislé činnosti",
                             FillDeclaration1);
}

// The name differs from page 1's by the ending " 2.str", which keeps the two layouts of one form
// apart.
void BuildDeclarationLayout2(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Prohlášení poplatníka daně z příjmů fyzických osob ze závislé činnosti 2.str",
                             FillPage2);
}

void BuildSettlementLayout1(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "ŽÁDOST o roční zúčtování záloh a daňového zvýhodnění za zdaňovací období",
                             FillSettlement1);
}

void BuildSettlementLayout2(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "ŽÁDOST o roční zúčtování záloh a daňového zvýhodnění za zdaňovací období 2.str",
                             FillPage2);
}

}  // namespace pel::reports::taxdecl
