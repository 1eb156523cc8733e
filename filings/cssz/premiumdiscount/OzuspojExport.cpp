#include "filings/cssz/premiumdiscount/OzuspojExport.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "core/app/client_commands.h"
#include "core/app/message_box.h"
#include "core/dates/S_DATETEXT.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "editors/master/engine/DiscountNoticeCommand.h"
#include "filings/cssz/premiumdiscount/OZUSPOJ23.h"
#include "filings/cssz/premiumdiscount/OzuspojChecks.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/company/social_security_offices.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/ClientStartParamsOfRun.h"
#include "params/users/user_rights.h"
#include "platform/files/shared_file.h"
#include "platform/state/process_state.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings {

namespace {

constexpr const char* kDateMask = "RRRR-MM-DD";

std::unique_ptr<TOzuspojRecObj>& RecSlot() {
  struct TSlot {
    std::unique_ptr<TOzuspojRecObj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}
std::string& LastPathSlot() {
  struct TSlot {
    std::string value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}
TOzuspojSaveChooser& ChooserSlot() {
  struct TSlot {
    TOzuspojSaveChooser value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

[[maybe_unused]] const bool kRecRegistered = platform::register_process_state(
    "the premium-discount notice's record object", [] { RecSlot().reset(); }, [] { return !RecSlot(); });
[[maybe_unused]] const bool kPathRegistered = platform::register_process_state(
    "the last exported premium-discount notice", [] { LastPathSlot().clear(); },
    [] { return LastPathSlot().empty(); });
[[maybe_unused]] const bool kChooserRegistered = platform::register_process_state(
    "the premium-discount notice's save dialog", [] { ChooserSlot() = nullptr; }, [] { return !ChooserSlot(); });


std::string ParamText(params::Type_Param_obj* company, const char* key) {
  return company ? core::TrimSpaces(company->ItemText(key)) : std::string();
}

}  // namespace

TOzuspojRecObj* OzuspojRecObj() { return RecSlot().get(); }

TOzuspojRecObj& CreateOzuspojRecObj() {
  if (!RecSlot()) RecSlot() = std::make_unique<TOzuspojRecObj>();
  return *RecSlot();
}

void FreeOzuspojRecObj() {
  RecSlot().reset();
  LastPathSlot().clear();
}

const std::string& LastOzuspojExportPath() { return LastPathSlot(); }

void FillOzuspojRecFromEditor(TOzuspojRecObj& rec, const editors::master::TDiscountNoticeEntry& entry) {
  const std::string participation = core::utf8_substr(entry.participation_caption, 0, 1);
  rec.ParticipationCode =
      participation.size() == 1 && participation[0] >= '0' && participation[0] <= '9' ? participation[0] - '0' : 0;
  rec.Reason = core::utf8_substr(entry.reason_caption, 0, 1);
  if (core::IsEmptyDate(entry.applied_from) && core::IsEmptyDate(entry.applied_to)) rec.SubmissionType = 1;
  rec.StartDate = core::IsEmptyDate(entry.registration) ? core::TYPDATUM{} : entry.registration;
  rec.EndDate = core::IsEmptyDate(entry.applied_to) ? core::TYPDATUM{} : entry.applied_to;
  if (rec.EndDate.ROK != 0 && rec.EndDate.ROK == entry.processing_year && rec.EndDate.MES == entry.processing_month)
    rec.SubmissionType = 2;
  rec.EmployeeId = entry.employee_id;
}

std::string OzuspojFileName(const TOzuspojRecObj* rec) {
  std::string prefix;
  if (rec) {
    switch (rec->SubmissionType) {
      case 1: prefix = "P_"; break;
      case 2: prefix = "O_"; break;
      case 3: prefix = "S_"; break;
      default: break;
    }
  }
  return "OZUSPOJ_" + prefix + core::TodayText("DDMMRR") + ".XML";
}

TOzuspojSaveChooser SetOzuspojSaveChooser(TOzuspojSaveChooser chooser) {
  std::swap(chooser, ChooserSlot());
  return chooser;
}

bool AskOzuspojSaveFile(std::string& name, std::string& folder, const std::string& extension) {
  if (!ChooserSlot()) return true;
  std::string chosen_name = name;
  std::string chosen_folder = folder;
  try {
    if (!ChooserSlot()(chosen_name, chosen_folder, extension)) return false;
  } catch (const std::exception& ex) {
    core::ShowWarningBox("Chyba ukládací dialog " + std::string(ex.what()));
    return false;
  }
  name = std::move(chosen_name);
  folder = std::move(chosen_folder);
  return true;
}

std::optional<TOzuspojContact> LoggedInOzuspojContact() {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  if (user == nullptr || user->LoginRecord() == nullptr) return std::nullopt;
  return TOzuspojContact{user->ItemText("First"), user->ItemText("Last"), user->ItemText("Phone"),
                         user->ItemText("Email")};
}

std::string OzuspojOfficeName(const std::string& office_code) {
  int number = 0;
  for (char c : office_code) {
    if (c < '0' || c > '9' || number > 9999) break;
    number = number * 10 + (c - '0');
  }
  return params::SocialSecurityOfficeName(number);
}

std::string OzuspojDateText(core::TYPDATUM date) { return core::DateToTextMask(date, kDateMask, false); }

TOzuspojTexts OzuspojTextsOf(master::Type_Kmen_obj& employee, params::Type_Param_obj* company,
                             const std::optional<TOzuspojContact>& contact) {
  TOzuspojTexts t;
  t.OfficeCode = ParamText(company, "P059");
  t.VariableSymbol = ParamText(company, "P088");
  t.CompanyId = core::PadLeftToWidth("0", ParamText(company, "P002"), 8);
  t.CompanyName = core::utf8_substr(ParamText(company, "P001"), 0, 100);
  t.PersonalNumber = core::TrimSpaces(employee.ItemText("Y1a"));
  t.FirstName = core::TrimSpaces(employee.ItemTextByCode(378, 0));
  t.Surname = core::TrimSpaces(employee.ItemTextByCode(377, 0));
  t.BirthDate = OzuspojDateText(employee.ItemDateByCode(6, 0, true));
  t.BirthNumber = core::TrimSpaces(employee.ItemTextByCode(2995, 0));
  if (contact) {
    t.Contact = TOzuspojContact{core::TrimSpaces(contact->First), core::TrimSpaces(contact->Last),
                                core::TrimSpaces(contact->Phone), core::TrimSpaces(contact->Email)};
  }
  return t;
}

TOzuspojXml20::TOzuspojXml20(master::Type_Kmen_obj& employee, core::TExtInfotext& protocol)
    : Company(params::CompanyParamsOrNull()),
      Contact(LoggedInOzuspojContact()),
      Record(OzuspojRecObj()),
      employee_(employee),
      protocol_(protocol) {}

void TOzuspojXml20::Export(const std::string& path) {
  ErrorCount = 0;
  ItemCount = 0;
  protocol_.AddLine("Xml export do souboru : " + path, core::kLineHeading);
  protocol_.AddLine("- Export pro oznámení záměru uplatňovat slevu -", core::kLineHeading);
  // Nothing is counted as exported when the file was not saved.
  ItemCount = WriteDocument(path) ? 1 : 0;
  protocol_.AddLine("Počet exportovaných položek : " + std::to_string(ItemCount), core::kLineInfo);
  if (ErrorCount > 0) {
    protocol_.AddLine("Export do XML souboru : " + path + " byl proveden s chybami.", core::kLineErrorEmphasised);
    protocol_.AddLine("Počet Chyb :" + std::to_string(ErrorCount), core::kLineErrorEmphasised);
  } else {
    protocol_.AddLine("Export do XML souboru : " + path + " byl úspěšně proveden.", core::kLineInfoEmphasised);
  }
}

bool TOzuspojXml20::WriteDocument(const std::string& path) {
  Written = false;
  ozuspoj23::TOzuspojDocument document;
  const ozuspoj23::TXMLPodaniOzuspojType root = ozuspoj23::GetPodaniOzuspoj(document);
  root.Set_partialAccept("N");
  root.Get_VENDOR().Set_productVersion(pel::xml::FilingProductVersion());
  root.Get_VENDOR().Set_productName(pel::xml::kFilingProductName);
  const TOzuspojTexts t = OzuspojTextsOf(employee_, Company, Contact);
  protocol_.AddLine("Zaměstnanec o.č.: " + t.PersonalNumber, core::kLineInfo);
  // ČSSZ refuses the whole notice for any one of these: none is written,
  // and a file of that name from before stays as it was.
  const std::vector<std::string> refusals = OzuspojRefusals(t, Record);
  if (!refusals.empty()) {
    for (const std::string& line : refusals) protocol_.AddLine(line, core::kLineError);
    ErrorCount += static_cast<int>(refusals.size());
    protocol_.AddLine("Soubor " + path + " nebyl uložen: opravte uvedené údaje a export opakujte.", core::kLineError);
    return false;
  }

  const ozuspoj23::TXMLFormularOzuspojType form = root.Get_formularOzuspoj();
  const ozuspoj23::TXMLZamerType intent = form.Get_zamer();
  intent.Set_typPodani(std::to_string(Record->SubmissionType));
  intent.Set_kodOSSZ(t.OfficeCode);
  if (intent.Get_typPodani() != "2" && Record->StartDate.ROK != 0)
    intent.Set_datumOd(OzuspojDateText(Record->StartDate));
  if (Record->EndDate.ROK != 0) intent.Set_datumDo(OzuspojDateText(Record->EndDate));

  const ozuspoj23::TXMLZamestnavatelType employer = form.Get_zamestnavatel();
  employer.Set_vs(t.VariableSymbol);
  employer.Set_IC(t.CompanyId);
  employer.Set_nazev(t.CompanyName);

  const ozuspoj23::TXMLZamestnanecType employee = form.Get_zamestnanec();
  employee.Set_jmeno(t.FirstName);
  employee.Set_prijmeni(t.Surname);
  employee.Set_datumNarozeni(t.BirthDate);
  if (core::utf8_length(t.BirthNumber) > 7) employee.Set_rodneCislo(t.BirthNumber);

  if (t.Contact) {
    const ozuspoj23::TXMLPracovnikType clerk = form.Get_pracovnik();
    clerk.Set_jmeno(t.Contact->First);
    clerk.Set_prijmeni(t.Contact->Last);
    if (!t.Contact->Phone.empty()) clerk.Set_telefon(t.Contact->Phone);
    if (core::utf8_length(t.Contact->Email) > 5) clerk.Set_email(t.Contact->Email);
  }

  const std::vector<std::uint8_t> bytes = document.Bytes("Windows-1250");
  std::string error;
  if (bytes.empty()) error = "kódování Windows-1250 není k dispozici";
  else if (platform::write_file_atomically(path, bytes, &error)) Written = true;
  if (!Written) {
    protocol_.AddLine("Soubor " + path + " nelze uložit: " + error, core::kLineError);
    ++ErrorCount;
  }
  return Written;
}

void TOzuspojXml20::SendFileToClient() {
  if (LastPathSlot().empty()) return;
  (void)core::SendFileToSubmissionClient(params::ClientStartParamsOfRun(), LastPathSlot());
}

bool ExportOzuspojXml(master::Type_Kmen_obj* employee) {
  TOzuspojRecObj* rec = OzuspojRecObj();
  std::string name = OzuspojFileName(rec);
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  std::string folder = sp ? sp->GetCompanyExportDir() : std::string();
  if (!AskOzuspojSaveFile(name, folder, "XML")) return true;
  LastPathSlot() = folder + name;
  if (rec == nullptr) {
    core::ShowWarningBox("Chyba...nebyla obdržena data z editačního formuláře...export ukončen");
    return false;
  }
  if (employee == nullptr) {
    core::ShowWarningBox(" Neexistují data pro výstup...export ukončen");
    return false;
  }
  core::TExtInfotext protocol;
  TOzuspojXml20 writer(*employee, protocol);
  writer.Export(LastPathSlot());
  core::TProtocolWindowSettings settings;
  if (writer.Written) {
    settings.extra_button_caption = kOzuspojSendCaption;
    settings.extra_button_action = [] { TOzuspojXml20::SendFileToClient(); };
  } else {
    // Nothing new was written: a file left there by an earlier export must
    // not be handed on as this notice.
    LastPathSlot().clear();
  }
  (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
  return true;
}

}  // namespace pel::filings
