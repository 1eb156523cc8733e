/*
 * Compares a concurrent employment with the main one it refers to, and the employments of one
 * person with each other. The first group of rules finds the main employment through IMasterList,
 * stops at the first mismatch and describes it in rec by way of Fail. The second group works on
 * relation items already collected and appends protocol entries, so one call can report several
 * findings. BirthNumberKey ties the second group to the order of the list it walks.
 */
#include "payrolldata/masterrules/concurrent_rules.h"

#include "core/text/S_STR.h"

namespace pel::payrolldata {

namespace {
std::string number_text(std::int64_t value) { return IntBlankZero(value); }
// Personal numbers 12 and 15 give "12, 15", in the order of the list; an empty list gives an empty
// text.
std::string join_numbers(const std::vector<const RelationItems*>& list) {
  std::string out;
  for (const RelationItems* r : list) {
    if (!out.empty()) out += ", ";
    out += std::to_string(r->personal_number);
  }
  return out;
}
// Blanks are dropped wherever they stand and zeros put in front: "12 3" at width 6 becomes
// "000123". Longer text is not cut, and characters other than the blank stay.
std::string digits_padded(const std::string& text, std::size_t width) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  if (out.size() < width) out.insert(0, width - out.size(), '0');
  return out;
}
// The unit, number and name come from r, so r decides in whose name the finding appears; other
// employments are mentioned in the text alone.
void add_entry(std::vector<ProtocolEntry>& protocol, const RelationItems& r, int severity,
               std::int16_t code, std::string text) {
  ProtocolEntry e;
  e.unit = r.unit;
  e.personal_number = r.personal_number;
  e.severity = severity;
  e.code = code;
  e.text = std::move(text);
  e.name = r.text_376;
  protocol.push_back(std::move(e));
}
}  // namespace

// by_personal_number selects more than the lookup: it also marks a call from the editor, where
// main states 10 and 30 are told as warnings and pass. Otherwise the reference is an id and the
// same states fail.
bool CheckConcurrentMainEmployment(bool by_personal_number, std::uint8_t kz, std::uint8_t ps,
                                   const IMasterList& list, bool concurrent,
                                   std::int32_t reference, const std::string& items,
                                   TRecHlasErr& rec) {
  if (kz >= 9 || !concurrent || ps >= 20) return true;
  auto fail = [&](const std::string& message) { return Fail(rec, 3240, 0, kCaptionError, items, message); };
  if (reference == 0)
    return fail("Máte nastaven souběh, ale chybí osobní číslo hlavního pracovního poměru");
  const RelationItems* main =
      by_personal_number ? list.FindByPersonalNumber(reference) : list.FindById(reference);
  if (main == nullptr)
    return fail("Máte nastaven souběh, ale je zadané chybné osobní číslo hlavního pracovního poměru - neexistuje");
  if (main->concurrent)
    return fail("Tento souběh odkazuje na hlavní poměr, ale tento je sám souběhem. To nelze.");
  const bool editor = by_personal_number;
  if (main->ps == 10) {
    if (editor) {
      // The result of Fail is dropped on purpose: rec carries the warning while the rule passes,
      // so a caller that wants to show it must read rec even after true.
      Fail(rec, 3240, 0, kCaptionWarning, items,
           "Tento souběh odkazuje na hlavní poměr, a v něm má zaměstnanec nástup příští měsíc "
           "{pracovní stav = 10}\rpro správnou funkčnost jej musíte převést do stavu");
      return true;
    }
    return fail("Tento souběh odkazuje na HPP, a v něm je pracovní stav=10. Převeďte do stavu");
  }
  // Ended states fail for both kinds of call, with different wording. Main states 28 and 29 are
  // outside the range and pass.
  if (main->ps >= 20 && main->ps <= 27)
    return fail(editor ? "Tento souběh odkazuje na hlavní poměr, a v něm je pracovní poměr ukončen\r"
                         "nelze zadat vedlejší činnost"
                       : "Tento souběh odkazuje na HPP, a v něm je PP ukončen-nelze zadat vedlejší činnost");
  if (main->ps == 30) {
    if (editor) {
      Fail(rec, 3240, 0, kCaptionWarning, items,
           "Tento souběh odkazuje na hlavní poměr, a v něm je zaměstnanec v \"zaváděcím režimu\" "
           "{pracovní stav = 30}\rpro správnou funkčnost jej musíte převést do stavu");
      return true;
    }
    return fail("Tento souběh odkazuje na HPP, a v něm je pracovní stav=30. Převeďte do stavu");
  }
  return true;
}

bool CheckConcurrentInsurerAndClaim(std::uint8_t kz, std::uint8_t ps, std::uint8_t payer_65b,
                                    const IMasterList& list, bool concurrent,
                                    std::int32_t main_personal_number, std::uint8_t claim_23a,
                                    std::int32_t insurer, const std::string& items,
                                    TRecHlasErr& rec) {
  // Unlike the main-employment rule, an employment in state 20 or above is still checked here.
  if (kz >= 9 || !concurrent) return true;
  const RelationItems* main = list.FindByPersonalNumber(main_personal_number);
  if (main == nullptr)
    return Fail(rec, 3243, 1, kCaptionError, items,
                "Máte nastaven souběh, ale osobní číslo hlavního pracovního poměru je chybně - neexistuje");
  // With neither a payer nor an insurer entered the comparison is skipped. Payer 0 and insurer 0
  // pass beside a main insurer 5, but payer 1 and insurer 0 fail.
  if ((payer_65b != 0 || insurer != 0) && main->insurer != insurer)
    return Fail(rec, 3243, 2, kCaptionError, items,
                "V souběhu je Zdravotní pojišťovna: " + number_text(insurer) +
                    ", ale v hlavním poměru je ZP jiná: " + number_text(main->insurer));
  // Reached only when the insurer agrees, so one call reports one mismatch. Above state 7 the
  // claims may differ.
  if (ps <= 7 && main->claim_23a != claim_23a)
    return Fail(rec, 3243, 3, kCaptionError, items,
                "V souhěhu je nastaveno 23a-Uplatnění slevy: " + number_text(claim_23a) +
                    ", ale v hlavním poměru je jiné: " + number_text(main->claim_23a));
  return true;
}

bool CheckConcurrentEducationCode(std::uint8_t kz, std::uint8_t /*dc*/,
                                  std::int32_t main_personal_number, const IMasterList& list,
                                  char education, bool concurrent, const std::string& items,
                                  TRecHlasErr& rec) {
  if (kz >= 9 || !concurrent) return true;
  const RelationItems* main = list.FindByPersonalNumber(main_personal_number);
  if (main == nullptr)
    return Fail(rec, 3244, 1, kCaptionError, items,
                "Máte nastaven souběh, ale osobní číslo hlavního pracovního poměru je chybně - neexistuje");
  // An exact comparison of one character: a blank code differs from a filled one and fails too.
  if (main->education != education)
    return Fail(rec, 3244, 2, kCaptionError, items,
                "V souběhu má 6e-Kód vzdělání hodnotu: \"" + std::string(1, education) +
                    "\", ale v hlavním poměru je jiné: \"" + std::string(1, main->education) + "\"");
  return true;
}

// Fixed widths keep the two parts apart and let keys be compared as text: "12345" and "678" give
// "0123450678". A blank second part becomes "0000".
std::string BirthNumberKey(const std::string& birth_12, const std::string& birth_13) {
  return digits_padded(birth_12, 6) + digits_padded(birth_13, 4);
}

void ReportEndedWithItems(const std::vector<const RelationItems*>& a,
                          const std::vector<const RelationItems*>& b,
                          std::vector<ProtocolEntry>& protocol) {
  // Both sides are needed: with nobody in state, or no ended employment holding items, there is
  // nothing to link.
  if (a.empty() || b.empty()) return;
  const std::string an = join_numbers(a), bn = join_numbers(b);
  // One entry per call, chosen by the two sizes. One ended and one in state give 3002, one and
  // several 3003, both in the name of the ended one; several and one give 3004 in the name of the
  // one in state. In the last case b has at least two members, so b[1] exists.
  if (a.size() == 1 && b.size() == 1)
    add_entry(protocol, *a[0], 1, 3002,
              "Chyba (3002): Není ve stavu, ale má měsíční položku. Jiný jeho PP [OČ: " + bn +
                  "] je ve stavu. Nastavte pro OČ: " + an + ", že je souběhem k OČ:" + bn);
  else if (a.size() == 1)
    add_entry(protocol, *a[0], 1, 3003,
              "Chyba (3003): Není ve stavu, ale má měsíční položku. Jiné jeho PP [OČ: " + bn +
                  "] jsou ve stavu. Nastavte si správně souběhy pro PP ve stavu a poté nastavte pro OČ: " +
                  an + ", že je souběhem k HPP");
  else if (b.size() == 1)
    add_entry(protocol, *b[0], 1, 3004,
              "Chyba (3004): OČ: " + an +
                  " nejsou ve stavu, ale mají měsíční položky. Nastavte si pro ně, že jsou souběhem k "
                  "HPP, kterým bude OČ: " + bn);
  else
    add_entry(protocol, *b[1], 1, 3005,
              "Chyba (3005): Pracovní poměry s OČ: " + an +
                  " nejsou ve stavu, ale mají měsíční položky. Jiné PP tohoto zaměstnance [OČ: " + bn +
                  "] jsou ve stavu. Nastavte si správně HPP a souběhy pro všechny PP ve stavu a poté "
                  "nastavte pro všechny PP mimo stav, že jsou souběhem k vybranému HPP");
}

// Needs a list in which equal birth numbers stand together, and a start behind the employee's own
// place, or he would be reported to himself. Whether the employee is a main employment is left to
// the caller. Returns false once at least one further employment is found; a start past the end
// gives true.
bool CheckSameBirthNumberRelations(std::size_t start, const RelationItems& employee,
                                   const std::vector<RelationItems>& list,
                                   std::vector<ProtocolEntry>& protocol) {
  const std::string key = BirthNumberKey(employee.birth_12, employee.birth_13);
  bool passed = true;
  for (std::size_t i = start; i < list.size(); ++i) {
    const RelationItems& other = list[i];
    // Tested before the key, so a skipped row never ends the walk, and employments without a
    // second part are not taken for one person through their common "0000".
    if (other.concurrent || other.ps >= 7 || core::TrimSpaces(other.birth_13).empty()) continue;
    // The list is ordered by the key: the run of equal keys ends here.
    if (BirthNumberKey(other.birth_12, other.birth_13) != key) break;
    add_entry(protocol, employee, 2, kSamePersonCode,
              "Zaměstnanec má další PP na os. čísle " + std::to_string(other.personal_number) +
                  ". Doporučujeme souběh.");
    passed = false;
  }
  return passed;
}

}  // namespace pel::payrolldata
