// The checks of the notice items before a notice is written: required for
// the notice's kind, length, birth number and code lists.
#include <string_view>

#include "core/app/birth_numbers.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "filings/cssz/registrations/onz/OnzDocument.h"
#include "records/builtin/registration_code_tables.h"

namespace pel::filings::cssz::onz {
namespace {

// Decides from one table of item definitions whether the loaded notice may go into the file.
// CheckSubmissionKind has to pass first, because it stores the kind that the required-item test
// reads. CheckNoticeItems then takes the items in number order through presence, length and value,
// stopping at an item's first failure. The length and value checks leave their message in
// error_text_, and CheckNoticeItems hands it to Finding. Slots are read through GetItemSlot, so
// the adjusted text is judged and not the raw slot.
enum Check : std::uint8_t {
  kNone = 0,
  kBirthNumber = 2,
  // From here to kInsurerSpec the values mean a code-list lookup; CheckItemValue tests for that
  // range, so a new list needs a value inside it and a case in CheckItemCodeList.
  kOffice = 5,
  kAction = 6,
  kCountry = 9,
  kActivity = 10,
  kPension = 11,
  kInsurerSpec = 12,
};

struct ItemDefinition {
  // Applied only when the item is required for the current kind; max applies in either case.
  std::uint8_t min;
  std::uint8_t max;
  const char* required;  // "A", "N", or "A" and the kinds (kind 10 as "X")
  std::uint8_t check;
  const char* name;
};

// The row's position is the item number, so row 0 is a filler and a row inserted in the middle
// would shift the items after it. A row missing at the end would still compile but leave a null
// required pointer, which IsItemRequired cannot read.
constexpr ItemDefinition kItems[kOnzCheckedItems + 1] = {
    {0, 0, "N", kNone, ""},
    {1, 2, "A", kAction, "akce(přihl.odhláška/změna/sběr/oprava/převod/vznik/skončení)"},
    {3, 3, "A", kOffice, "číslo okresu (org. jednotky CSSZ)"},
    {10, 10, "A", kNone, "datum vyhotovení"},
    {10, 10, "A3569X", kNone, "Datum platnosti akce ke dni (oprava ze dne)"},
    {9, 10, "A", kBirthNumber, "rodné číslo"},
    {1, 50, "A", kNone, "příjmení"},
    {1, 100, "N", kNone, "všechna další předchozí příjmení"},
    {1, 50, "A", kNone, "jméno"},
    {1, 30, "N", kNone, "titul"},
    {10, 10, "A", kNone, "datum narození"},
    {1, 50, "A", kNone, "rodné příjmení"},
    {1, 50, "A1", kNone, "místo narození"},
    {1, 1, "A1", kNone, "pohlaví"},
    {1, 1, "N", kNone, "rodinný stav...pro verzi 09 nepoužito"},
    {2, 2, "A1", kCountry, "státní občanství"},
    {1, 2, "N", kNone, "počet vychovaných dětí...pro verzi 09 nepoužito"},
    {1, 50, "N", kNone, "trvalý pobyt - ulice"},
    {1, 12, "A1", kNone, "trvalý pobyt - č.p."},
    {1, 11, "A1", kNone, "trvalý pobyt - psč(postcode)"},
    {1, 50, "A1", kNone, "trvalý pobyt - obec"},
    {2, 2, "A1", kCountry, "trvalý pobyt - stát"},
    {1, 50, "N", kNone, "trvalý pobyt v CR - ulice"},
    {1, 12, "N", kNone, "trvalý pobyt v CR - č.p."},
    {1, 5, "N", kNone, "trvalý pobyt v CR - psč"},
    {1, 50, "N", kNone, "trvalý pobyt v CR - obec"},
    {8, 10, "A", kNone, "variabilní symbol zaměstnavatele"},
    {1, 35, "N", kNone, "individuální (identifikační) číslo zaměstnavatele"},
    {2, 2, "N", kNone, "stát, který IC vydal...pro verzi 09 nepoužito"},
    {1, 144, "A", kNone, "název zaměstnavatele"},
    {1, 48, "N", kNone, "sídlo zaměstnavatele - ulice...pro verzi 09 nepoužito"},
    {1, 8, "N", kNone, "sídlo zaměstnavatele - č.p....pro verzi 09 nepoužito"},
    {1, 11, "N", kNone, "sídlo zaměstnavatele - PSC (postcode)...pro verzi 09 nepoužito"},
    {1, 48, "N", kNone, "sídlo zaměstnavatele - obec...pro verzi 09 nepoužito"},
    {2, 2, "N", kNone, "sídlo zaměstnavatele - stát...pro verzi 09 nepoužito"},
    {10, 10, "A", kNone, "datum vstupu do zaměstnání (zaměstnán od)"},
    {10, 10, "A2", kNone, "datum ukončení zaměstnání (zaměstnán do)"},
    {1, 1, "A", kActivity, "druh výdělečné činnosti"},
    {2, 2, "A1", kCountry, "místo výkonu činnosti (stát)"},
    {1, 5, "N", kNone, "pracovní úvazek - hodiny týdně...pro verzi 09 nepoužito"},
    {1, 4, "N", kNone, "pracovní úvazek - dny týdně...pro verzi 09 nepoužito"},
    {1, 14, "N", kNone, "předpokládaný průměrný hrubý měsíční příjem...pro verzi 09 nepoužito"},
    {1, 100, "A9X", kNone, "poslední nositel cizozemského pojištění -název"},
    {1, 50, "N", kNone, "poslední nositel cizozemského pojištění -ulice"},
    {1, 12, "N", kNone, "poslední nositel cizozemského pojištění -č.p."},
    {1, 11, "N", kNone, "poslední nositel cizozemského pojištění -PSČ (postcode)"},
    {1, 50, "N", kNone, "poslední nositel cizozemského pojištění -obec"},
    {2, 2, "A9X", kCountry, "poslední nositel cizozemského pojištění -stát"},
    {1, 25, "AX", kNone, "číslo cizozemského pojištění"},
    {1, 1, "N", kPension, "druh pobíraného důchodu"},
    {10, 10, "N", kNone, "důchod pobírán od"},
    {1, 4, "A", kNone, "pořadí věty...dodává generátor programu"},
    {1, 1, "A", kNone, "verze datové věty...dodává generátor programu"},
    {2, 5, "A1", kNone, "trvalý pobyt - pošta"},
    {2, 5, "N", kNone, "trvalý pobyt - pošta"},
    {1, 50, "N", kNone, "kontaktní adresa - ulice"},
    {1, 12, "N", kNone, "kontaktní adresa - číslo domu"},
    {1, 11, "N", kNone, "kontaktní adresa - psč"},
    {1, 50, "N", kNone, "kontaktní adresa - obec"},
    {2, 2, "N", kCountry, "kontaktní adresa - stát"},
    {2, 5, "N", kNone, "kontaktní adresa - pošta"},
    {8, 10, "A6", kNone, "nový variabilní symbol zaměstnavatele"},
    {1, 1, "A1", kNone, "zaměstnání malého rozsahu"},
    {1, 1, "A9X", kInsurerSpec, "poslední nositel cizozemského pojištění - specifikace"},
    {3, 3, "N", kNone, "kód zdravotní pojišťovny"},
    {1, 100, "N", kNone, "název současného orgánu nem. pojištění (mimo ČSSZ)"},
    {1, 100, "N", kNone, "název předchozího organu nem. pojištění (mimo ČSSZ)"},
};

// No range check: item must lie within 0 to kOnzCheckedItems, although the slots themselves run
// further.
const ItemDefinition& Definition(int item) { return kItems[item]; }

}  // namespace

// An empty kind or "0" is counted as a finding and leaves kind_ as it was, so the item checks must
// not follow a false result.
bool TPrihXml_09::CheckSubmissionKind(const std::string& kind_text) {
  const std::string kind = core::TrimSpaces(kind_text);
  if (kind.empty() || kind == "0") {
    Finding("Nevyplněn typ podání(přihláška/odhláška/změna/hromadný sběr/oprava...)");
    return false;
  }
  kind_ = kind;
  return true;
}

bool TPrihXml_09::IsItemRequired(int item) const {
  const std::string_view required = Definition(item).required;
  if (required == "A") return true;
  // Kinds are looked up as text inside the required string, so 10 needs a single letter: written
  // as "10" in the table it would also match kind 1. With "A3569X", kinds 3 and 10 (as X) require
  // the item and kind 1 does not.
  const std::string kind = kind_ == "10" ? "X" : kind_;
  return required != "N" && !kind.empty() && required.find(kind) != std::string_view::npos;
}

bool TPrihXml_09::IsItemPresentOrOptional(int item) const {
  // A slot that GetItemSlot reports as empty, or one with only spaces, counts as missing.
  return !(core::TrimSpaces(GetItemSlot(item)).empty() && IsItemRequired(item));
}

bool TPrihXml_09::CheckItemLength(int item) {
  const ItemDefinition& d = Definition(item);
  // Counted in characters, not bytes: "Dvořák" is 6 long although it takes 8 bytes in UTF-8.
  const std::size_t length = core::utf8_length(core::TrimSpaces(GetItemSlot(item)));
  // An optional item may be empty or shorter than its minimum. The end date of employment (10 to
  // 10, "A2") must have exactly 10 characters for kind 2, but for kind 1 anything from 0 to 10
  // passes.
  const std::size_t lower = IsItemRequired(item) ? d.min : 0;
  if (length >= lower && length <= d.max) return true;
  error_text_ = "Chybná délka položky : " + std::string(d.name) + " " + "( min. délka : " + std::to_string(d.min) +
                " max. délka : " + std::to_string(d.max) + " akt. délka : " + std::to_string(length) + " )";
  return false;
}

bool TPrihXml_09::CheckItemCodeList(int item, const std::string& value) const {
  // The lookups fill in the entry's text, which is not needed here; only whether the code was
  // found counts.
  std::string text;
  switch (Definition(item).check) {
    case kOffice: return records::SocialSecurityOfficeNameByText(value, text);
    case kAction: return records::RegistrationNoticeText(value, text);
    case kCountry: return records::CountryNameByCode(value, text);
    case kActivity: return records::ActivityTypeText(value, text);
    case kPension: return records::PensionKindText(value, text);
    case kInsurerSpec: return records::LastCurrentNoneText(value, text);
    default: return true;
  }
}

bool TPrihXml_09::CheckItemValue(int item) {
  const ItemDefinition& d = Definition(item);
  const std::string value = core::TrimSpaces(GetItemSlot(item));
  // The birth number is checked by calculation rather than by list, and the validator's own
  // message becomes the finding.
  if (d.check == kBirthNumber) {
    std::string errors;
    if (core::IsValidBirthNumber(value, errors)) return true;
    error_text_ = errors;
    return false;
  }
  if (d.check < kOffice || d.check > kInsurerSpec) return true;
  if (CheckItemCodeList(item, value)) return true;
  // An empty optional item passes even if its list has no empty entry; a filled code must be in
  // the list whether the item is required or not.
  if (value.empty() && !IsItemRequired(item)) return true;
  error_text_ = std::string(d.name) + ": údaj není v číselníku";
  return false;
}

bool TPrihXml_09::CheckNoticeItems() {
  bool clean = true;
  // Reset for each notice, so that NoticeRefused does not carry over the result of the previous
  // one.
  refused_ = false;
  // Item 1 is left out of this loop; the submission kind has its own test in CheckSubmissionKind.
  for (int item = 2; item <= kOnzCheckedItems; ++item) {
    error_text_.clear();
    bool ok = true;
    if (!IsItemPresentOrOptional(item)) {
      error_text_ = "Nenaplněna povinná položka : " + std::string(Definition(item).name);
      bool refuses = true;
      // Only a missing birth number can be excused. One that is filled in but wrong goes through
      // the length and value checks and refuses the notice, for a foreigner too.
      if (item == 5) {
        // ČSSZ gives a foreigner a birth number on the notice itself, and
        // the schema takes the notice without one.
        const std::string citizenship = core::utf8_upper(core::TrimSpaces(GetItemSlot(15)));
        // Upper-casing makes "sk" count as SK. An empty citizenship is treated as foreign here,
        // but for kind 1 item 15 is required itself and its absence refuses the notice.
        if (citizenship != "CZ" && citizenship != "SK") {
          error_text_ += " (u cizinců nemusí jít o chybu)";
          refuses = false;
        }
      }
      // Accumulated, so an excused birth number cannot cancel a refusal from another item.
      refused_ |= refuses;
      ok = false;
    } else if (!CheckItemLength(item) || !CheckItemValue(item)) {
      refused_ = true;
      ok = false;
    }
    if (!ok) {
      // Excused or not, the finding is counted. A foreigner lacking only the birth number
      // therefore gives a false return with refused_ still false, and callers need NoticeRefused
      // to tell the two apart.
      Finding(error_text_);
      error_text_.clear();
      clean = false;
    }
  }
  return clean;
}

}  // namespace pel::filings::cssz::onz
