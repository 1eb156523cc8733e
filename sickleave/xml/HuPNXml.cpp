#include "sickleave/xml/HuPNXml.h"

#include <algorithm>
#include <stdexcept>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/social_security_offices.h"
#include "sickleave/xml/HZUPN20.h"
#include "xml/writers/FilingProgram.h"

namespace pel::sickleave::xml {

namespace hupn_detail {

std::string HuPNTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace hupn_detail

void THuPNXml::WriteCountLines() {
  const std::string line = "Počet exportovaných položek : " + std::to_string(ExportedCount());
  Protocol().AddLine(line, ExportedCount() > 0 ? core::kLineInfo : core::kLineError);
}

bool THuPNXml::WriteFiling(const std::string& file_name) {
  using hupn_detail::HuPNTrimmed;
  auto document = pel::xml::TXMLDocument::Create();
  TXMLCtHZUPN& root = GetPodaniHZUPN(*document);
  root.SetAttribute("version", "2020.0");
  root.SetAttribute("partialAccept", "A");
  root.VENDOR().SetAttribute("productVersion", pel::xml::FilingProductVersion());
  root.VENDOR().SetAttribute("productName", pel::xml::kFilingProductName);

  const int n = cases_->CurrentCount();
  for (int i = 0; i < n; ++i) {
    const IFilingCase& c = cases_->CaseAt(i);
    const auto text = [&c](int code) { return HuPNTrimmed(c.ItemText(code)); };
    const auto yes_no = [&c](int code) { return std::string(c.ItemValue(code) != 0.0 ? "A" : "N"); };
    const auto date = [&c](int code) { return FilingDateText(c.ItemText(code)); };
    if (!c.HasMasterRecord()) {
      AddError("U exportované položky nejsou navázany kmenové údaje, bude přeskočena - opravte si !!!");
      AddError("Neschopenka ID : " + text(codes_.case_id));
      CountErrorWithoutItem();
      continue;
    }
    const std::string personal_number = HuPNTrimmed(c.MasterText("Y1a"));
    AddInfo("Zaměstnanec o.č.: " + personal_number + " ( " + text(kHuPNEmployeeName) + " )");
    // A stored empty date reads "00.00.0000": no date of issue either.
    if (date(codes_.issued).empty()) {
      AddError("Nebude vyexportován...není zadáno datum vystavení.");
      CountError(personal_number);
      continue;
    }
    auto& form = root.FormularHZUPN().Add();
    form.SetAttribute("poradoveCislo", std::to_string(i + 1));
    try {
      auto& doc = form.dokument();
      const std::string reports = yes_no(codes_.employer_reports);
      doc.SetText("hlasZamest", reports);
      doc.SetText("hlasOsoby", reports == "A" ? "N" : "A");
      doc.SetText("cisloPotvrzeni", text(codes_.decision));
      std::string decision = doc.GetText("cisloPotvrzeni");
      decision.erase(std::remove(decision.begin(), decision.end(), '-'), decision.end());
      if (!decision.empty()) doc.SetText("cisloPotvrzeni", decision);
      AddInfo("ID:" + std::to_string(c.InternalId()) + " Číslo rozhod.: " + decision);
      doc.SetText("kodOSSZ", HuPNTrimmed(company_.ossz_code));
      if (doc.GetText("kodOSSZ") == "0") {
        AddError("Nevyplněn kód OSSZ doplňte si v parametrech 2.1 !!!");
        CountErrorWithoutItem();
      }
      int office = 0;
      try {
        office = std::stoi(HuPNTrimmed(company_.ossz_code));
      } catch (const std::exception&) {
        office = 0;
      }
      doc.SetText("nazevOSSZ", params::SocialSecurityOfficeName(office));
      doc.SetText("datumVystaveni", date(codes_.issued));
      doc.SetText("opravnePodani", yes_no(codes_.corrective));

      auto& person = form.pojistenec();
      person.SetText("jmeno", text(kHuPNFirstName));
      person.SetText("prijmeni", text(kHuPNSurname));
      person.SetText("titul", text(codes_.titles));
      person.SetText("rodCislo", text(kHuPNBirthNumber));
      person.SetText("datumNar", date(kHuPNBirthDate));

      auto& job = form.zamestnani();
      job.SetText("nazevZamestnavatel", core::utf8_substr(company_.name, 0, 100));
      job.SetText("ICZamestnavatel", core::PadLeftToWidth("0", company_.ico, 8));
      job.SetText("variabilniSymbol", company_.variable_symbol);

      if (!codes_.confirmation_needs_report || reports == "A") {
        auto& confirmation = form.potvrzeniZamestnavatele();
        const std::string returned = yes_no(codes_.returned);
        confirmation.SetText("navratDoPrace", returned);
        if (returned == "N") {
          confirmation.SetText("duvodNavratDoPrace", text(codes_.reason));
        } else {
          confirmation.SetText("datumNavratDoPrace", date(codes_.return_date));
          confirmation.SetText("pocetOdpracHodinPoslDenPD", text(codes_.hours_last_day));
          confirmation.SetText("pracovniDobaPoslDenPD", text(codes_.shift_last_day));
        }
      }
      for (int r = 0; r < 12; ++r) {
        if (text(codes_.interval_from + r).empty()) continue;
        auto& interval = form.praceVeDnech().Add();
        interval.SetText("pracovalOd", date(codes_.interval_from + r));
        interval.SetText("pracovalDo", date(codes_.interval_to + r));
      }
      CountExported();
    } catch (const std::exception&) {
      AddError("Chyba při načítání dat zaměstnance.");
      CountError(personal_number);
      // Half a form is one the schema refuses, and the file with it.
      (void)root.FormularHZUPN().Remove(form);
    }
  }

  return SaveFiling(*document, file_name, "Windows-1250", false);
}

}  // namespace pel::sickleave::xml
