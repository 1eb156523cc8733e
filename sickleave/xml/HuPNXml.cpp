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

std::string THuPNXml::DecisionNumber(const IFilingCase& c) const {
  std::string decision = hupn_detail::HuPNTrimmed(c.ItemText(codes_.decision));
  decision.erase(std::remove(decision.begin(), decision.end(), '-'), decision.end());
  return decision;
}

std::string THuPNXml::Refusal(const IFilingCase& c) const {
  using hupn_detail::HuPNTrimmed;
  const auto text = [&c](int code) { return HuPNTrimmed(c.ItemText(code)); };
  const auto date = [&c](int code) { return FilingDateText(c.ItemText(code)); };
  const auto digits = [](const std::string& t, std::size_t least, std::size_t most) {
    return t.size() >= least && t.size() <= most && t.find_first_not_of("0123456789") == std::string::npos;
  };
  const std::string office = HuPNTrimmed(company_.ossz_code);
  if (!digits(office, 3, 3) || office[0] == '0') return "Nevyplněn kód OSSZ doplňte si v parametrech 2.1 !!!";
  if (!digits(HuPNTrimmed(company_.variable_symbol), 8, 10))
    return "Nebude vyexportován...variabilní symbol zaměstnavatele není 8 až 10 číslic.";
  const std::string id = HuPNTrimmed(company_.ico);
  if (!digits(id, 0, 8)) return "Nebude vyexportován...IČ zaměstnavatele není nejvýše 8 číslic.";
  if (HuPNTrimmed(company_.name).empty()) return "Nebude vyexportován...není zadán název zaměstnavatele.";
  if (DecisionNumber(c).empty()) return "Nebude vyexportován...není zadáno číslo rozhodnutí.";
  if (text(kHuPNFirstName).empty() || text(kHuPNSurname).empty())
    return "Nebude vyexportován...není zadáno jméno a příjmení pojištěnce.";
  if (const std::string birth = text(kHuPNBirthNumber); !birth.empty() && !digits(birth, 9, 10))
    return "Nebude vyexportován...rodné číslo " + birth + " není 9 nebo 10 číslic.";
  if (text(kHuPNBirthNumber).empty() && date(kHuPNBirthDate).empty())
    return "Nebude vyexportován...není zadáno rodné číslo ani datum narození.";
  const bool confirms = !codes_.confirmation_needs_report || c.ItemValue(codes_.employer_reports) != 0.0;
  if (confirms && c.ItemValue(codes_.returned) != 0.0) {
    if (date(codes_.return_date).empty()) return "Nebude vyexportován...není zadáno datum návratu do práce.";
    for (int code : {codes_.hours_last_day, codes_.shift_last_day})
      if (const std::string hours = text(code); !hours.empty() && !digits(hours, 1, 5))
        return "Nebude vyexportován...hodiny posledního dne nejsou celé číslo: " + hours + ".";
  }
  return {};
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
    // What the filing's schema requires: a case without it is refused, so
    // that ČSSZ's portal never gets a file it would turn away.
    TXMLCtFormularHZUPN* added = nullptr;
    try {
      const std::string refusal = Refusal(c);
      if (!refusal.empty()) {
        AddError(refusal);
        CountError(personal_number);
        continue;
      }
      added = &root.FormularHZUPN().Add();
      TXMLCtFormularHZUPN& form = *added;
      form.SetAttribute("poradoveCislo", std::to_string(i + 1));
      auto& doc = form.dokument();
      const std::string reports = yes_no(codes_.employer_reports);
      doc.SetText("hlasZamest", reports);
      doc.SetText("hlasOsoby", reports == "A" ? "N" : "A");
      const std::string decision = DecisionNumber(c);
      doc.SetText("cisloPotvrzeni", decision);
      AddInfo("ID:" + std::to_string(c.InternalId()) + " Číslo rozhod.: " + decision);
      doc.SetText("kodOSSZ", HuPNTrimmed(company_.ossz_code));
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
      if (const std::string titles = text(codes_.titles); !titles.empty()) person.SetText("titul", titles);
      // A person without a birth number is known by the date of birth.
      if (const std::string birth = text(kHuPNBirthNumber); !birth.empty()) person.SetText("rodCislo", birth);
      if (const std::string born = date(kHuPNBirthDate); !born.empty()) person.SetText("datumNar", born);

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
          // Hours are whole numbers; none given, none written.
          for (const auto& [name, code] : {std::pair{"pocetOdpracHodinPoslDenPD", codes_.hours_last_day},
                                           std::pair{"pracovniDobaPoslDenPD", codes_.shift_last_day}})
            if (const std::string hours = text(code); !hours.empty()) confirmation.SetText(name, hours);
        }
      }
      for (int r = 0; r < 12; ++r) {
        // A stored empty start reads "00.00.0000": no interval either.
        const std::string from = date(codes_.interval_from + r);
        if (from.empty()) continue;
        auto& interval = form.praceVeDnech().Add();
        interval.SetText("pracovalOd", from);
        if (const std::string to = date(codes_.interval_to + r); !to.empty()) interval.SetText("pracovalDo", to);
      }
      CountExported();
    } catch (const std::exception&) {
      AddError("Chyba při načítání dat zaměstnance.");
      CountError(personal_number);
      // Half a form is one the schema refuses, and the file with it.
      if (added != nullptr) (void)root.FormularHZUPN().Remove(*added);
    }
  }

  return SaveFiling(*document, file_name, "Windows-1250", false);
}

}  // namespace pel::sickleave::xml
