/*
 * Maps the small integers and decision numbers of notices and cases to benefit kinds, codes and
 * list texts, and checks whether they agree. The benefit kind is the common measure: TypOstPn and
 * the last letter of a decision number are each turned into it, and CheckTypOstPn compares the
 * two. Nothing is kept between calls but constant tables. A refusal is told either in a message
 * box or through the caller's message string, and the numeric output then holds a neutral value (0
 * or -1).
 */
#include "sickleave/records/BenefitKinds.h"

#include "platform/dialogs/dialog_host.h"
#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave {
namespace {

// Counts months on one unbroken scale, so neighbours differ by 1 across a new year too: 12/2024
// gives 24299, 1/2025 gives 24300.
int month_index(core::TYPOBDOBI p) { return p.ROK * 12 + (p.MES - 1); }

void refuse(const std::string& text) { platform::show_message("Nelze vytvořit", text, 'E'); }

}  // namespace

std::string BenefitKindCode(int benefit_kind) {
  switch (benefit_kind) {
    case 0: return "NEM";
    case 2: return "OSE";
    case 3: return "PPM";
    case 4: return "VPM";
    case 5: return "OPP";
    case 6: return "DLO";
    default: return {};
  }
}

const std::vector<std::string>& BenefitKindCodeList() {
  // The position in the list is the benefit kind itself, 1 being "not filled in". CheckTypOstPn
  // indexes it by kind, so entries must not be sorted or removed.
  static const std::vector<std::string> list = {
      "NEM...Nemocenské", "-...Nevyplněno", "OSE...Ošetřovné", "PPM...Peněžitá pomoc v mateřství",
      "VPM...Vyrovnávací příspěvek v těhotenství a mateřství", "OPP...Otcovská", "DLO...Dlouhodobé ošetřovné"};
  return list;
}
const std::vector<std::string>& NursingTypeList() {
  static const std::vector<std::string> list = {"0...OČR: klasické", "1...OČR: prodloužené (kovid, povodně apod.)"};
  return list;
}
const std::vector<std::string>& CreationWayList() {
  // Here too the position is the stored value: 1, 4 and 5 are the entries IsHandMadeCreationWay
  // accepts.
  static const std::vector<std::string> list = {"eDpn",           "Ručně",
                                                "eDpn akt. eDpn", "eDpn akt. ručního",
                                                "Ruční akt. ručního", "Ruční akt. eDpn"};
  return list;
}
const std::vector<std::string>& IllnessKindList() {
  static const std::vector<std::string> list = {"0...Nemoc", "1...Úraz"};
  return list;
}

bool IsHandMadeCreationWay(int way) { return way == 1 || way == 4 || way == 5; }

int HandEditedCreationWay(int way) {
  // The result tells what was edited, not how often: 0 becomes 5, and a further edit turns that 5
  // into 4, since 5 already counts as hand-made.
  if (IsHandMadeCreationWay(way)) return 4;
  return way == 0 || way == 2 || way == 3 ? 5 : way;
}

bool CheckAttachmentStartMonth(core::TYPDATUM start, bool payroll_computed, std::int16_t& delta,
                               core::TYPOBDOBI period) {
  // Cleared first, so a refusal leaves 0 as well; the caller must go by the return value. For
  // period 1/2025 a start in 12/2024 gives -1, one in 11/2024 is refused.
  delta = 0;
  const int s = month_index(core::TYPOBDOBI{start.MES, start.ROK});
  const int p = month_index(period);
  if (s < p) {
    if (s != p - 1) {
      refuse("Začátek nemoci je již starší nežli jeden měsíc, musíte se vrátit zpět do období");
      return false;
    }
    delta = -1;
    return true;
  }
  if (s > p) {
    if (s != p + 1) {
      refuse("Začátek nemoci je novější o více jak jeden měsíc, musíte zahájit další měsíc zpracování\r"
             "NEBO pokud jste v režimu Změna období, tak se vraťte");
      return false;
    }
    // The payroll state matters for a start in the following month alone; the same and the
    // previous month pass without it.
    if (payroll_computed) {
      delta = 1;
      return true;
    }
    refuse("Aby šlo vytvořit Přílohu pro nemocenskou, musí být MZDY ve stavu po výpočtu\r"
           "NEBO pokud jste v režimu Změna období, tak se vraťte");
    return false;
  }
  return true;
}

std::string DecisionNumberFixedForm(std::string_view text) { return ZeroPadTo18(text); }

namespace {

// One row per letter, read by both CareBenefitKind functions. DecisionLetterToBenefitKind has its
// own switch, which does not take 'Z', so a number can have a text here and still be refused
// there.
struct CareLetter {
  char letter;
  const char* code;
  const char* text;
};

// "Z" names care like "N" does; paternity's text keeps its trailing blank.
constexpr CareLetter kCareLetters[] = {
    {'L', "DLO", "DLO (dlouhodobé OČR)"}, {'M', "PPM", "PPM (mateřská)"}, {'N', "OSE", "OSE (OČR)"},
    {'Z', "OSE", "OSE (OČR)"},            {'T', "OPP", "OPP (otcovská) "},
};

// Folds ASCII letters only and does not trim: a number with a trailing blank ends in that blank
// and matches no letter. An empty number gives 0, which matches none either.
char last_letter_upper(std::string_view number) {
  if (number.empty()) return 0;
  char c = number.back();
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return c;
}

// Points into the constant table, so the result stays valid; null when no row has the letter.
const CareLetter* care_letter(std::string_view number) {
  const char c = last_letter_upper(number);
  for (const CareLetter& l : kCareLetters)
    if (l.letter == c) return &l;
  return nullptr;
}

}  // namespace

std::string CareBenefitKindCode(std::string_view decision_number) {
  const CareLetter* l = care_letter(decision_number);
  return l ? l->code : "";
}

std::string CareBenefitKindText(std::string_view decision_number) {
  const CareLetter* l = care_letter(decision_number);
  return l ? l->text : "";
}

TypOstPnKind TypOstPnToBenefitKind(int typ_ost_pn) {
  using Is = TypOstPnKind::Is;
  switch (typ_ost_pn) {
    case 0: return {Is::NotSet, -1};
    case 1: return {Is::Kind, 3};
    case 2: return {Is::Kind, 5};
    case 3:
    case 4:
    case 5: return {Is::Kind, 2};
    case 7:
    case 8:
    case 9: return {Is::Kind, 6};
    case 6:
    case 10: return {Is::NotCompared, -1};
    default: return {Is::OutOfRange, -1};
  }
}

bool DecisionLetterToBenefitKind(std::string_view decision_number, int& kind, std::string& message) {
  kind = -1;
  if (decision_number.empty()) {
    message = "Číslo rozhodnutí není vyplněno";
    return false;
  }
  switch (last_letter_upper(decision_number)) {
    case 'L': kind = 6; return true;
    case 'M': kind = 3; return true;
    case 'N': kind = 2; return true;
    case 'T': kind = 5; return true;
    default:
      message = "Číslo rozhodnutí není ve tvaru pro služby DZNP: " + std::string(decision_number);
      return false;
  }
}

// TypOstPn is judged first, so its message wins when the decision number is wrong too. TypOstPn 4
// names kind 2: a number ending in "N" agrees and gives 2, one ending in "M" gives 3 and is
// refused. On success message is left as it was.
bool CheckTypOstPn(int typ_ost_pn, std::string_view decision_number, int& benefit_kind, std::string& message) {
  using Is = TypOstPnKind::Is;
  benefit_kind = -1;
  const TypOstPnKind named = TypOstPnToBenefitKind(typ_ost_pn);
  if (named.is == Is::NotSet) {
    message = "Proměnná \"TypOstPn\" není nastavena: 0";
    return false;
  }
  if (named.is == Is::OutOfRange) {
    message = "Proměnná \"TypOstPn\" mimo rozsah: " + std::to_string(typ_ost_pn);
    return false;
  }
  int by_letter = -1;
  if (!DecisionLetterToBenefitKind(decision_number, by_letter, message)) return false;
  if (named.is == Is::NotCompared || named.kind == by_letter) {
    benefit_kind = by_letter;
    return true;
  }
  // Reached with named.is equal to Kind, so named.kind is 2, 3, 5 or 6 and the index stays inside
  // the list.
  message = "Číslo rozhodnutí neodpovídá proměnné \"TypOstPn\": " + CareBenefitKindText(decision_number) + " vs. " +
            BenefitKindCodeList()[static_cast<std::size_t>(named.kind)];
  return false;
}

bool FindFreeHospitalisationSlot(const HospitalisationPairs& pairs, int& index) {
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    // A pair with just one date filled in counts as free, so the slot returned may already hold a
    // from or a to date.
    if (core::IsEmptyDate(pairs[p].first) || core::IsEmptyDate(pairs[p].second)) {
      index = static_cast<int>(p) + 1;
      return true;
    }
  }
  index = 0;
  return false;
}

}  // namespace pel::sickleave
