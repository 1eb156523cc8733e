/*
 * Turns the selected notices into employee elements of one PREZEC document and saves it after the
 * schema check. RunExport enters the base frame, which calls back into BuildAndSave; there each
 * notice passes the action, citizenship, name and birth number tests before an element is added
 * for it. A notice that fails one is reported and skipped while the run goes on.
 */
#include "filings/cssz/registrations/regzec/PrezecXml.h"

#include "core/text/S_STR.h"
#include "payrolldata/registrations/Notices2026.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::cssz::regzec {

void TPrezecXml::RunExport(const std::string& path, int /*export_kind*/) {
  Protocol() = core::TExtInfotext{};
  RunFrame("Export Prezec do XML", path, true);
}

bool TPrezecXml::BuildAndSave(const std::string& path) {
  if (!OpenFile(path)) return false;
  const auto document = xml::TXMLDocument::Create();
  prezec::TXMLPrezecType& root = prezec::GetPrezec(*document);
  root.Get_VENDOR().Set_productName(xml::kFilingProductName);
  root.Get_VENDOR().Set_productVersion(xml::FilingProductVersion());
  int sequence = 0;
  const int n = NoticeCount();
  for (int position = 0; position < n; ++position) {
    payrolldata::Type_SocPO26_obj* notice = NoticeAt(position);
    if (notice == nullptr) continue;
    BeginNotice(*notice);
    Info(" ");
    Info("Zaměstnanec : " + ItemText("10054") + " " + ItemText("10053") + " ( os.č. " + notice->ItemText("SP001") +
         " )");
    const std::string action = ItemText("10008");
    if (action == "0") {
      Reject("Chyba...nevyplněn typ podání (akce 10008), nebude exportováno.");
      continue;
    }
    // A pre-registration has no activity or relation detail to its kind.
    SetKind(RegistrationKindOf(action, "", ""));
    // An empty action gets past the "0" test above and ends here, since RegistrationKindOf gives 0
    // for text that is no number.
    if (Kind() == 0) {
      Reject("Chyba...neznámý druh podání, nebude exportováno.");
      continue;
    }
    const std::string citizenship = core::TrimSpaces(ItemText("10067"));
    if (citizenship == "0") {
      Reject("Chyba...nevyplněno státní občanství (10067 - kmen  61f), nebude exportováno.");
      continue;
    }
    if (!NamesAccepted()) continue;
    // The schema requires the birth number of every pre-registered person:
    // without it the portal refuses the whole file.
    if (core::TrimSpaces(ItemText("10057")).empty()) {
      Reject("Chyba...nevyplněno rodné číslo (10057), bez něj ČSSZ předregistraci nepřijme, nebude exportováno.");
      continue;
    }
    // An empty number would pass this check, so the test for a missing one has to come before it.
    if (!BirthNumberAccepted()) continue;
    // Numbered only after the tests above: of three notices with the second rejected, the others
    // get 1 and 2. Add and CountExported must stay paired, because SaveUnlessEmpty matches
    // elements to kept notices by position.
    prezec::TXMLEmployeeType& e = root.Get_employees().Add();
    CountExported();
    e.Set_sqnr(std::to_string(++sequence));
    WriteItems(e, citizenship);
  }
  root.Set_version("1.13");
  root.Set_partialAccept("A");
  return SaveUnlessEmpty(*document, path, "cssz/PREZEC26.xsd", [&root](int index) {
    RemoveNotice(root.Get_employees(), index);
  });
}

// The getter of a child runs only once a value has been taken, so a skipped or unfilled item
// creates no empty element.
void TPrezecXml::WriteItems(prezec::TXMLEmployeeType& e, const std::string& citizenship) {
  std::string v;
  if (TakeText("10008", v)) e.Set_act(v);
  if (TakeText("10012", v)) e.Set_idform(v);
  if (TakeDate("10005", v)) e.Set_dat(v);
  if (TakeText("10057", v)) e.Get_client().Set_bno(v);
  if (TakeText("10053", v)) e.Get_client().Get_name().Set_sur(v);
  if (TakeText("10054", v)) e.Get_client().Get_name().Set_fir(v);
  if (TakeText("10063", v)) e.Get_client().Get_birth().Set_nam(v);
  if (TakeText("10066", v)) e.Get_client().Get_birth().Set_cit(v);
  if (LookUpRegItem("10067") && TakeRegItemValue(citizenship, v)) e.Get_client().Get_stat().Set_cnt(v);
  // The value comes from the header's employer, not the notice; the look-up runs first because
  // TakeRegItemValue judges by the definition it loads.
  if (LookUpRegItem("10221") && TakeRegItemValue(Employer().variable_symbol, v)) e.Get_comp().Set_vs(v);
  if (TakeDate("10223", v)) e.Set_predat(v);
}

}  // namespace pel::filings::cssz::regzec
