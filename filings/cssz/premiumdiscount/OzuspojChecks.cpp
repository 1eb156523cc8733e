#include "filings/cssz/premiumdiscount/OzuspojChecks.h"

#include "core/statutory/statutory_values.h"

#include <algorithm>
#include <regex>
#include <string_view>

#include "core/text/utf8.h"

namespace pel::filings {

namespace {

// The letters of ČSSZ's shared types ("A"), as the schemas list them.
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "ŠŚŤŽŹšśťžźŁĄŞŻłąşĽľżŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖŘŮÚŰÜÝŢßŕáâăäĺćçčéęëěíîďđńňóôőöřůúűüýţ";
// Names: letters and the signs "ZX".
constexpr std::string_view kNameSigns = "-,.'";
// Phone numbers: letters, digits and the signs "ZZ".
constexpr std::string_view kPhoneSigns = "0123456789-,.+'/\\";

constexpr std::size_t kNameMax = 100;
constexpr std::size_t kPhoneMax = 33;
constexpr std::size_t kEmailMax = 250;
constexpr std::size_t kCompanyNameMax = 144;

// The discount exists from February 2023: an earlier date is refused.
core::TYPDATUM FirstDiscountDay() {
  const core::statutory::YearMonth first =
      core::statutory::law_change_from(core::statutory::LawChange::kEmployerPremiumDiscount);
  return core::TYPDATUM{1, static_cast<std::uint8_t>(first.month), static_cast<std::uint16_t>(first.year)};
}

bool InSet(char32_t c, std::string_view signs) {
  static const std::u32string letters = core::utf8_chars(kLetters);
  if (letters.find(c) != std::u32string::npos) return true;
  const std::u32string s = core::utf8_chars(signs);
  return s.find(c) != std::u32string::npos;
}

std::string Q(const std::string& text) { return "\"" + text + "\""; }

// The characters outside the set, each once; a blank counts only where it
// begins or ends the text (between words any number stand).
std::string RefusedChars(const std::string& text, std::string_view signs) {
  const std::u32string chars = core::utf8_chars(text);
  std::u32string bad;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    const bool edge_blank = c == U' ' && (i == 0 || i + 1 == chars.size());
    if ((c == U' ' && !edge_blank) || InSet(c, signs)) continue;
    if (bad.find(c) == std::u32string::npos) bad.push_back(c);
  }
  std::string out;
  for (char32_t c : bad) {
    if (!out.empty()) out += ",";
    out += c == U' ' ? std::string("mezera") : core::utf8_encode(c);
  }
  return out;
}

// A name item: named in a sentence ("jméno zaměstnance") and at its start.
struct NameItem {
  const char* in_sentence;
  const char* at_start;
};

void CheckName(const std::string& text, NameItem item, bool required, std::vector<std::string>& out) {
  if (text.empty()) {
    if (required) out.push_back(std::string("Nevyplněno ") + item.in_sentence + ".");
    return;
  }
  const std::string named = std::string(item.at_start) + " " + Q(text);
  if (const std::string bad = RefusedChars(text, kNameSigns); !bad.empty())
    out.push_back(named + " obsahuje znaky, které ČSSZ nepřijímá: " + Q(bad) + ".");
  if (core::utf8_length(text) > kNameMax)
    out.push_back(named + " je delší než " + std::to_string(kNameMax) + " znaků.");
}

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Before(core::TYPDATUM a, core::TYPDATUM b) {
  if (a.ROK != b.ROK) return a.ROK < b.ROK;
  if (a.MES != b.MES) return a.MES < b.MES;
  return a.DEN < b.DEN;
}

// A date the file carries: a real calendar day from February 2023.
void CheckNoticeDate(core::TYPDATUM date, const char* what, std::vector<std::string>& out) {
  if (!core::IsValidDateParts(date.ROK, date.MES, date.DEN, true)) {
    out.push_back(std::string("Chybné ") + what + " " +
                  Q(std::to_string(date.DEN) + "." + std::to_string(date.MES) + "." + std::to_string(date.ROK)) + ".");
  } else if (Before(date, FirstDiscountDay())) {
    out.push_back(std::string("Chybné ") + what + " (datum < 01.02.2023).");
  }
}

void CheckRecord(const TOzuspojRecObj* rec, std::vector<std::string>& out) {
  const int type = rec ? rec->SubmissionType : 0;
  if (type < 1 || type > 3) {
    out.push_back("Nevyplněn typ podání (1 uplatnění, 2 skončení, 3 storno záměru) - typ " + Q(std::to_string(type)) +
                  ".");
    return;
  }
  // The writer leaves out a start of the end notice and every empty date.
  const bool start = type != 2 && rec->StartDate.ROK != 0;
  const bool end = rec->EndDate.ROK != 0;
  if (type == 1 && !start) out.push_back("Nevyplněno datum záměru uplatňovat slevu na pojistném.");
  if (type == 2 && !end) out.push_back("Nevyplněno datum skončení uplatňování slevy na pojistném.");
  if (start) CheckNoticeDate(rec->StartDate, "datum záměru uplatňovat slevu na pojistném", out);
  if (end) CheckNoticeDate(rec->EndDate, "datum skončení uplatňování slevy na pojistném", out);
  if (start && end && Before(rec->EndDate, rec->StartDate))
    out.push_back("Skončení uplatňování slevy nemůže být dřív než počátek záměru.");
}

void CheckOffice(const std::string& code, std::vector<std::string>& out) {
  if (code.empty() || code == "0") {
    out.push_back(kOzuspojMissingOfficeLine);
    return;
  }
  // A number of the office list: 100 to 999.
  if (!AllDigits(code) || code.size() != 3 || code[0] == '0')
    out.push_back("Kód OSSZ " + Q(code) + " není v rozsahu 100 až 999, opravte si jej v parametrech 2.1 !!!");
}

void CheckEmployer(const TOzuspojTexts& t, std::vector<std::string>& out) {
  if (!AllDigits(t.VariableSymbol) || t.VariableSymbol.size() != 10 || t.VariableSymbol[0] == '0')
    out.push_back("Variabilní symbol zaměstnavatele " + Q(t.VariableSymbol) +
                  " musí mít 10 číslic a nesmí začínat nulou, opravte si jej v parametrech (P088).");
  // The parameter is a number: only its absence can be wrong here.
  if (t.CompanyId.find_first_not_of('0') == std::string::npos)
    out.push_back("Nevyplněno IČO zaměstnavatele (P002).");
  if (t.CompanyName.empty()) {
    out.push_back("Nevyplněn název zaměstnavatele (P001).");
  } else {
    const std::u32string chars = core::utf8_chars(t.CompanyName);
    // Control characters have no place in an XML text.
    if (std::any_of(chars.begin(), chars.end(), [](char32_t c) { return c < 0x20; }))
      out.push_back("Název zaměstnavatele obsahuje řídicí znaky (P001).");
    if (chars.size() > kCompanyNameMax)
      out.push_back("Název zaměstnavatele je delší než " + std::to_string(kCompanyNameMax) + " znaků (P001).");
  }
}

void CheckEmployee(const TOzuspojTexts& t, std::vector<std::string>& out) {
  CheckName(t.FirstName, {"jméno zaměstnance", "Jméno zaměstnance"}, true, out);
  CheckName(t.Surname, {"příjmení zaměstnance", "Příjmení zaměstnance"}, true, out);
  // The record gives no date for a day the calendar lacks.
  if (t.BirthDate.empty()) out.push_back("Nevyplněno datum narození zaměstnance.");
  // Written only when longer than 7 characters: then 9 or 10 digits.
  if (core::utf8_length(t.BirthNumber) > 7 &&
      (!AllDigits(t.BirthNumber) || t.BirthNumber.size() < 9 || t.BirthNumber.size() > 10))
    out.push_back("Rodné číslo zaměstnance " + Q(t.BirthNumber) + " musí mít 9 nebo 10 číslic.");
}

void CheckContact(const TOzuspojContact& c, std::vector<std::string>& out) {
  CheckName(c.First, {"jméno kontaktního pracovníka", "Jméno kontaktního pracovníka"}, false, out);
  CheckName(c.Last, {"příjmení kontaktního pracovníka", "Příjmení kontaktního pracovníka"}, false, out);
  if (!c.Phone.empty()) {
    if (const std::string bad = RefusedChars(c.Phone, kPhoneSigns); !bad.empty())
      out.push_back("Telefon kontaktního pracovníka " + Q(c.Phone) + " obsahuje znaky, které ČSSZ nepřijímá: " +
                    Q(bad) + ".");
    if (core::utf8_length(c.Phone) > kPhoneMax)
      out.push_back("Telefon kontaktního pracovníka " + Q(c.Phone) + " je delší než " + std::to_string(kPhoneMax) +
                    " znaků.");
  }
  // Written only when longer than 5 characters.
  if (core::utf8_length(c.Email) > 5) {
    static const std::regex address("[^@]+@[^.]+\\..+");
    if (!std::regex_match(c.Email, address) || core::utf8_length(c.Email) > kEmailMax)
      out.push_back("E-mail kontaktního pracovníka " + Q(c.Email) + " není platná adresa.");
  }
}

}  // namespace

std::vector<std::string> OzuspojRefusals(const TOzuspojTexts& texts, const TOzuspojRecObj* record) {
  std::vector<std::string> out;
  CheckRecord(record, out);
  CheckOffice(texts.OfficeCode, out);
  CheckEmployer(texts, out);
  CheckEmployee(texts, out);
  if (texts.Contact) CheckContact(*texts.Contact, out);
  return out;
}

}  // namespace pel::filings
