/*
 * Turns a list of sick-leave cases into one XML document and saves it. WriteFiling takes the cases
 * in order: early checks can skip a case before it has a record, then a record is added and filled
 * element by element, and a failure after that point takes the record out again. Messages and
 * counts gathered on the way go to the protocol, and WriteCountLines reports the total. Small
 * helpers trim text, strip separators and round numbers, while dates and months are read by
 * FilingDateText and FilingPeriod, which are defined with the 2025 writer.
 */
#include "sickleave/xml/NemPriXml20.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "core/app/birth_numbers.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/social_security_offices.h"
#include "sickleave/xml/AttachedFiles.h"
#include "sickleave/xml/NEMPRI2020.h"
#include "xml/writers/FilingProgram.h"

namespace pel::sickleave::xml {

namespace nempri20_detail {

// Strips plain spaces at both ends; tabs and line breaks stay. Blank text has to return early,
// because substr would throw on a start of npos. For "  12 " the first index is 2 and the last 3,
// so two characters are kept.
std::string Trim20(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Takes its text by value, so the caller's string stays as it was. "2024-03-31" without '-'
// becomes "20240331".
std::string Without20(std::string text, char c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text;
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The range test is negated on
// purpose of effect: NaN fails both comparisons and is thrown out as well. WriteFiling calls this
// inside its try block, so a bad number costs one case and not the whole run.
std::int32_t Int20(double value) {
  const double rounded = std::round(value);
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max())) {
    throw std::range_error("Chyba při kontrole rozsahu");
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace nempri20_detail

// Serves two numberings of the kinds. With zero_is_sickness, 0 stands for sickness and 1 has no
// meaning, so 0 gives "NEM", 1 gives empty text and 3 gives "PPM". Without it, 1 is sickness and 0
// gives empty text.
std::string BenefitKindText20(int kind, bool code_form, bool zero_is_sickness) {
  static constexpr const char* kCodes[] = {"NEM", "OCR", "PPM", "VPM", "OPP", "DLO"};
  static constexpr const char* kNames[] = {"Nemocenská",
                                           "Ošetřovné",
                                           "Peněžitá pomoc v mateřství",
                                           "Vyrovnávací příspěvek v těhotenství a mateřství",
                                           "Otcovská poporodní péče",
                                           "Dlouhodobé ošetřovné"};
  int row = kind;
  if (zero_is_sickness) {
    if (kind == 1) return {};
    if (kind == 0) row = 1;
  }
  // Guards the index below: rows count from 1, the tables from 0.
  if (row < 1 || row > 6) return {};
  return code_form ? kCodes[row - 1] : kNames[row - 1];
}

// A run that exported nothing shows its count as an error line, so zero stands out in the
// protocol.
void TNemPriXml20::WriteCountLines() {
  const std::string line = "Počet exportovaných položek : " + std::to_string(ExportedCount());
  Protocol().AddLine(line, ExportedCount() > 0 ? core::kLineInfo : core::kLineError);
}

// The result is that of the save and does not tell whether cases were skipped; that shows in the
// counts and the protocol.
bool TNemPriXml20::WriteFiling(const std::string& file_name) {
  using namespace nempri20_detail;
  auto document = pel::xml::TXMLDocument::Create();
  TXMLCt20NEMPRI& root = GetNEMPRI20Document(*document);
  root.SetAttribute("version", "2020.0");
  root.SetAttribute("partialAccept", "A");
  root.VENDOR().SetAttribute("productVersion", pel::xml::FilingProductVersion());
  root.VENDOR().SetAttribute("productName", pel::xml::kFilingProductName);

  const int n = cases_->CurrentCount();
  for (int i = 0; i < n; ++i) {
    const IFilingCase& c = cases_->CaseAt(i);
    // These readers hold the current case by reference and are good for this pass of the loop.
    // mark and flag make the same test, one as "A" or "N" and the other as a bool; date gives
    // empty text when the item holds no date.
    const auto text = [&c](int code) { return Trim20(c.ItemText(code)); };
    const auto mark = [&c](int code) { return std::string(c.ItemValue(code) != 0.0 ? "A" : "N"); };
    const auto flag = [&c](int code) { return c.ItemValue(code) != 0.0; };
    const auto date = [&c](int code) { return FilingDateText(c.ItemText(code)); };
    // Must come before the master fields are read. There is no personal number to count the error
    // under yet, hence the count without an item.
    if (!c.HasMasterRecord()) {
      AddError("U exportované položky nejsou navázany kmenové údaje, bude přeskočena - opravte si !!!");
      AddError("Neschopenka ID : " + text(11548));
      CountErrorWithoutItem();
      continue;
    }
    const std::string personal_number = Trim20(c.MasterText("Y1a"));
    AddInfo("Zaměstnanec o.č.: " + personal_number + " ( " + text(11899) + " )");
    // A stored empty date reads "00.00.0000": no date of issue either.
    if (date(11676).empty()) {
      AddError("Nebude vyexportován...není zadáno datum vystavení.");
      CountError(personal_number);
      continue;
    }
    // The authority checks the insured person's birth number by modulo 11.
    if (const std::string number = Without20(text(11508), '/');
        !number.empty() && !core::FilingBirthNumberValid(number)) {
      // The number is tested and shown without its slash. An empty one does not end up here.
      AddError("Zaměstnanec o.č.: " + personal_number +
               " - nebude vyexportován...chybné rodné číslo pojištěnce (11508 = \"" + number + "\", kontrola modulo 11).");
      CountError(personal_number);
      continue;
    }
    // From here on the record is part of the document, so a path that gives the case up has to
    // remove it before going on.
    auto& record = root.datovaVeta().Add();
    // The number is the case's position in the list, so skipped cases leave gaps: with the second
    // of three skipped, the records carry 1 and 3.
    record.SetAttribute("poradoveCislo", std::to_string(i + 1));
    try {
      // This read of item 11735 decides about the decision number; the separate read through
      // ItemValue further down names the benefit kind.
      const std::int32_t own_kind = Int20(c.OwnItemValue(11735));
      std::string decision;
      const std::string decision_text = text(11504);
      // Kinds 0 and 6 take the decision text as it is, 2 takes it unless it is a placeholder, and
      // 3 to 5 go without one. Kind 1 falls to the default and is refused, in line with the
      // numbering where 0 is sickness.
      switch (own_kind) {
        case 0:
        case 6:
          decision = decision_text;
          break;
        case 2:
          // A placeholder (seventh character "#" or "*") is no decision number.
          if (!(decision_text.size() >= 7 && (decision_text[6] == '#' || decision_text[6] == '*'))) {
            decision = decision_text;
          }
          break;
        case 3:
        case 4:
        case 5:
          break;
        default:
          AddError("Chybně zadán typ podání - opravte si !!!");
          // Counted under the decision text, unlike the other errors of a case, which use the
          // personal number.
          CountError(decision_text);
          // Half a record is one the schema refuses, and the file with it.
          (void)root.datovaVeta().Remove(record);
          // Inside the switch this continues the loop over the cases, so nothing below runs for
          // the removed record.
          continue;
      }
      auto& doc = record.dokument();
      doc.SetText("zahranicni", mark(11587));
      AddInfo("ID:" + std::to_string(c.InternalId()) + " Číslo rozhod.: " + decision);
      const std::string stripped = Without20(decision, '-');
      // Kinds 3 to 5 and placeholders arrive here empty, and then the element is left out instead
      // of being written without a value.
      if (!stripped.empty()) doc.SetText("cisloPotvrzeni", stripped);
      const std::string office = Trim20(company_.ossz_code);
      if (office == "0") {
        AddError("Nevyplněn kód OSSZ doplňte si v parametrech 2.1 !!!");
        CountErrorWithoutItem();
      } else {
        doc.SetText("kodOSSZ", office);
      }
      int office_number = 0;
      // stoi throws on text that does not start with a number. The local catch turns that into
      // office 0, so the outer catch does not drop the case for it.
      try {
        office_number = std::stoi(office);
      } catch (const std::exception&) {
        office_number = 0;
      }
      // The mask keeps the low 16 bits, so the lookup gets a number from 0 to 65535; 65537 would
      // become 1.
      doc.SetText("nazevOSSZ", params::SocialSecurityOfficeName(office_number & 0xFFFF));
      // Kept in a variable because it also decides, near the end of the record, whether payment
      // details are written.
      const std::string kind_code = BenefitKindText20(Int20(c.ItemValue(11735)), true, true);
      doc.SetText("druhDavky", kind_code);
      doc.SetText("opravnePodani", mark(11728));

      auto& person = record.pojistenec();
      person.SetText("jmeno", text(11505));
      person.SetText("prijmeni", text(11506));
      person.SetText("rodneCislo", Without20(text(11508), '/'));

      auto& job = record.zamestnani();
      job.SetText("VSZamestnavatel", company_.variable_symbol);
      job.SetText("ICZamestnavatel", core::PadLeftToWidth("0", company_.ico, 8));
      job.SetText("nazevZamestnavatel", core::utf8_substr(company_.name, 0, 100));
      job.SetText("zamestnanOd", date(11588));
      const std::string end = date(11589);
      // An end of employment after the company's current month is left out. For February 2024 the
      // bound is "20240229": an end of 2024-02-29 is written, 2024-03-01 is not. Comparing as text
      // works because both sides are year, month and day in eight digits.
      if (!end.empty()) {
        char bound[16];
        std::snprintf(bound, sizeof bound, "%04d%02d%02d", company_.year, company_.month,
                      core::DaysInMonthOfYear(company_.year, company_.month));
        if (Without20(end, '-') <= bound) job.SetText("zamestnanDo", end);
      }
      job.SetText("druhCinnosti", text(11590));
      // Tests the value as it stands in the element, so the check covers exactly what would be
      // filed.
      const std::string activity = job.GetText("druhCinnosti");
      if (activity.empty() || activity == "0") {
        AddError("Chybně zadán druh činnosti - opravte si !!!");
        CountError(personal_number);
        (void)root.datovaVeta().Remove(record);
        continue;
      }

      auto& period = record.rozhodneObdobi();
      period.SetText("rozhodneObdobiOd", date(11850));
      period.SetText("rozhodneObdobiDo", date(11849));
      // A probable income above zero replaces the monthly rows: the loop below does not run and a
      // single figure is written in place of the two totals.
      const bool probable = c.ItemValue(11637) > 0;
      // The sums are 64-bit so that twelve 32-bit values cannot overflow them; the range is
      // checked when they pass through Int20 below.
      std::int64_t income = 0;
      std::int64_t days = 0;
      // The element stands even without a month.
      auto& months = period.polozky();
      // The three item blocks lie next to each other: months 11851 to 11862, incomes 11863 to
      // 11874, excluded days 11875 to 11886. So j has to run from 1 to 12; 0 would read the start
      // of the period, and 13 would read the first income as a month.
      for (int j = 1; j <= 12 && !probable; ++j) {
        const std::string month_text = text(11850 + j);
        // A blank month is passed over and does not end the list, so months after a gap still
        // count.
        if (month_text.empty()) continue;
        // Throws on text that is no month, which drops the whole case through the catch below.
        const core::TYPOBDOBI month = FilingPeriod(month_text);
        auto& row = months.Add();
        row.SetInt("kalendarniMesic", month.MES);
        row.SetInt("kalendarniRok", month.ROK);
        row.SetText("zapocitatelnyPrijem", text(11862 + j));
        row.SetText("vylouceneDny", text(11874 + j));
        // The row carries the text as stored, while the total adds rounded values: two incomes of
        // 100.6 give 202, not 201.
        income += Int20(c.ItemValue(11862 + j));
        days += Int20(c.ItemValue(11874 + j));
      }
      if (probable) {
        period.SetText("pravdepodobnaVysePrijmu", text(11637));
      } else {
        period.SetText("zapocitatelnyPrijemCelkem", std::to_string(Int20(static_cast<double>(income))));
        period.SetText("vylouceneDnyCelkem", std::to_string(Int20(static_cast<double>(days))));
      }

      const std::string worked = mark(11638);
      if (worked == "A") {
        auto& confirmation = record.potvrzeniZamestnavatele();
        confirmation.SetText("pocetOdpracovanychHodin", text(11639));
        confirmation.SetText("pracovniDoba", text(11640));
      }
      auto& page2 = record.prilohaStrana2();
      page2.SetText("pracoval", worked);
      // The income of a small-scale job is written just for master value Y3e equal to 3 after
      // rounding.
      if (Int20(c.MasterValue("Y3e")) == 3) page2.SetText("prijemMalyRozsah", text(11641));
      page2.SetText("pobiraDuchod", mark(11642));
      if (page2.GetText("pobiraDuchod") == "A") page2.SetText("druhDuchodu", text(11643));
      page2.SetText("jeStudentem", mark(11644));
      page2.SetText("spadaDoPrazdnin", mark(11645));
      page2.SetText("dobaVolnaPrvniZamestnani", mark(11646));
      page2.SetText("volnoBezNahrady", mark(11647));
      // Here and in the marks below, the dependent elements are written when the mark just set
      // reads back as "A".
      if (page2.GetText("volnoBezNahrady") == "A") {
        page2.SetText("volnoBezNahradyOd", date(11648));
        page2.SetText("volnoBezNahradyDo", date(11649));
      }
      page2.SetText("nastupujePPM", mark(11650));
      if (page2.GetText("nastupujePPM") == "A") page2.SetText("narozeniDitete", date(11651));
      page2.SetText("prevedenaNaJinouPraci", mark(11652));
      if (page2.GetText("prevedenaNaJinouPraci") == "A") page2.SetText("datumNaJinouPraci", date(11653));
      page2.SetText("exekuce", flag(11654) ? "A" : "N");
      page2.SetText("insolvence", flag(11655) ? "A" : "N");

      std::string further = text(11727);
      // A stored text wins. Otherwise, if the company wants the note, a sentence is made from the
      // two flags; distraint is asked first, so a person with both flags gets "Má exekuci."
      if (further.empty() && company_.distraint_note) {
        further = flag(11654) ? "Má exekuci." : flag(11655) ? "Je v insolvenci." : "Nemá exekuci a není v insolvenci.";
      }
      if (!further.empty()) page2.SetText("dalsiSdeleni", further);

      page2.SetText("kontaktniPracovnik", text(11670) + " " + text(11671));
      page2.SetText("kontaktniTelefon", text(11672));
      // A missing e-mail does not stop the case: the error is counted, the element gets "@" and
      // the record goes on.
      if (text(11673).empty()) {
        AddError("Není vyplněn kontaktni email podávajícího...opravte si !!!");
        CountErrorWithoutItem();
        page2.SetText("kontaktniEmail", "@");
      } else {
        page2.SetText("kontaktniEmail", text(11673));
      }
      page2.SetText("podanoV", text(11675));

      if (kind_code == "NEM") {
        auto& pay = page2.platebniSpojeni();
        // The four marks start as "N" and the switch turns the chosen one to "A". A value outside
        // 1 to 4 leaves four times "N" and no details.
        for (const char* tag : {"vyplatitUcetCR", "vyplatitUcetCizina", "vyplatitAdresa", "vyplatitHotovost"}) {
          pay.SetText(tag, "N");
        }
        switch (Int20(c.ItemValue(11656))) {
          case 1: {
            pay.SetText("vyplatitUcetCR", "A");
            auto& account = pay.Child<TXMLCt20UcetCZ>("ucetCZ");
            account.SetText("predcisli", text(11657));
            account.SetText("ucetCislo", text(11658));
            account.SetText("specSymbol", text(11660));
            account.SetText("bankaKod", text(11659));
            break;
          }
          case 2:
            pay.SetText("vyplatitHotovost", "A");
            break;
          case 3: {
            pay.SetText("vyplatitAdresa", "A");
            auto& address = pay.Child<TXMLCt20Adresa>("adresa");
            address.SetText("obec", text(11668));
            address.SetText("ulice", text(11665));
            address.SetText("cisloPopis", text(11666));
            if (!text(11667).empty()) address.SetText("cisloOrient", text(11667));
            address.SetText("psc", Without20(text(11669), ' '));
            break;
          }
          case 4: {
            pay.SetText("vyplatitUcetCizina", "A");
            auto& account = pay.Child<TXMLCt20UcetZahranicni>("ucetZahranicni");
            // The state first, as the element's rows order it.
            account.SetText("stat", text(11664));
            account.SetText("IBAN", text(11661));
            account.SetText("bankaTypId", text(11662));
            account.SetText("bankaKod", text(11663));
            break;
          }
          default:
            break;
        }
      }
      // The first callback adds a node for an attachment, the second writes how many there are.
      // Both refer to page2, so the call has to be made while the record is in the document.
      WriteAttachedFiles(c, 11706, 11715,
                         {[&page2]() -> TXMLNode& { return page2.prilohy().Add(); },
                          [&page2] { page2.prilohy().SetAttribute("coun", std::to_string(page2.prilohy().Count())); }},
                         Protocol());
      // Stands last in the try block, so a case that throws earlier is counted as an error and not
      // as exported.
      CountExported();
    } catch (const std::exception&) {
      // Whatever was thrown, the protocol gets this one general sentence, and the loop goes on
      // with the next case.
      AddError("Chyba při načítání dat zaměstnance.");
      CountError(personal_number);
      (void)root.datovaVeta().Remove(record);
    }
  }

  // Reached even when no case was exported; the document is then saved without records.
  return SaveFiling(*document, file_name, "Windows-1250", false);
}

}  // namespace pel::sickleave::xml
