/*
 * Builds decision numbers from an employee ID, a marker character and a time, and recognises them
 * later by that marker. The makers choose the marker by benefit kind and pass it to
 * decision_number_text, whose six-character ID puts it at index 6, where the tests look for it. A
 * changed marker or ID width therefore has to be changed in the tests too. A kind without a marker
 * brings up an error message and an empty result.
 */
#include "sickleave/records/DecisionNumbers.h"

#include <cstdio>

#include "platform/dialogs/dialog_host.h"

namespace pel::sickleave {

std::string BenefitKindSelectionText(int benefit_kind) {
  switch (benefit_kind) {
    case 0: return "0...Nemocenské (NEM)";
    case 1: return "1...Nevyplněno";
    case 2: return "2...Ošetřovné (OSE)";
    case 3: return "3...Peněžitá pomoc v mateřství (PPM)";
    case 4: return "4...Vyrovnávací příspěvek v těhotenství a mateřství (VPM)";
    case 5: return "5...Otcovská (OPP)";
    case 6: return "6...Dlouhodobé ošetřovné (DLO)";
    default: return {};
  }
}

namespace {

void wrong_kind(int benefit_kind) {
  platform::show_message("Interní chyba",
                         "Chyba programátora. Funkce, která generuje Číslo rozhodnutí není určena pro TypDpn = " +
                             BenefitKindSelectionText(benefit_kind) + "\r" + "Informujte prosím co nejdříve naši firmu",
                         'E');
}

// Employee ID in six digits (a longer one keeps its first six), the marker,
// "RRMMDD", hour, minute and the letter of the second's six-second step.
std::string decision_number_text(char marker, int employee_id, const std::tm& now) {
  // One letter for each step 0 to 9. A leap second of 60 is cut to 59 first, which keeps the index
  // at 9 or below.
  static constexpr char kSecondLetters[] = "ABCDEFGHJK";  // no I
  const int second = now.tm_sec < 0 ? 0 : (now.tm_sec > 59 ? 59 : now.tm_sec);
  char id[16];
  std::snprintf(id, sizeof id, "%06d", employee_id < 0 ? 0 : employee_id);
  char out[40];
  // Employee 42 with '#' on 5 March 2025 at 14:07:38 gives "000042#2503051407G", as 38 / 6 = 6
  // picks G. Within one six-second step the same employee and marker give the same text.
  std::snprintf(out, sizeof out, "%.6s%c%02d%02d%02d%02d%02d%c", id, marker, (now.tm_year + 1900) % 100,
                now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, kSecondLetters[second / 6]);
  return out;
}

std::tm local_now() {
  const std::time_t t = std::time(nullptr);
  std::tm now{};
  localtime_r(&t, &now);
  return now;
}

}  // namespace

// The flag matters for kind 2 alone, where it chooses between the two care markers.
std::string MakeDecisionNumber(int benefit_kind, int employee_id, bool flag, const std::tm& now) {
  char kind = 0;
  switch (benefit_kind) {
    case 2: kind = flag ? '*' : '#'; break;
    case 3: kind = '$'; break;
    case 4: kind = '@'; break;
    case 5: kind = '!'; break;
    default: wrong_kind(benefit_kind); return {};
  }
  return decision_number_text(kind, employee_id, now);
}

// Unlike MakeDecisionNumber this accepts kinds 0 and 6. Their letters satisfy
// DecisionNumberHasMarker but not the narrower tests for '!', '#' and '*'.
std::string GenerateDecisionNumber(int benefit_kind, int employee_id, int subtype, const std::tm& now) {
  char kind = 0;
  switch (benefit_kind) {
    case 0: kind = 'N'; break;
    case 2: kind = subtype == 1 ? '*' : '#'; break;
    case 3: kind = '$'; break;
    case 4: kind = '@'; break;
    case 5: kind = '!'; break;
    case 6: kind = 'L'; break;
    default: wrong_kind(benefit_kind); return {};
  }
  return decision_number_text(kind, employee_id, now);
}

std::string GenerateDecisionNumber(int benefit_kind, int employee_id, int subtype) {
  return GenerateDecisionNumber(benefit_kind, employee_id, subtype, local_now());
}

// The length is tested before index 6 is read, so a short or empty number counts as having no
// marker.
bool DecisionNumberHasMarker(std::string_view number) {
  return number.size() >= 7 && (number[6] < '0' || number[6] > '9');
}
bool DecisionNumberHasOppMarker(std::string_view number) { return number.size() >= 7 && number[6] == '!'; }
bool IsInternalOppDecision(int benefit_kind, std::string_view number) {
  return benefit_kind == 5 && DecisionNumberHasOppMarker(number);
}
// For kind 4 the number is not looked at, so even an empty one counts as internal.
bool IsInternalDecisionNumber(int benefit_kind, std::string_view number) {
  return benefit_kind == 4 || IsInternalOppDecision(benefit_kind, number);
}

std::string MakeDecisionNumber(int benefit_kind, int employee_id, bool flag) {
  return MakeDecisionNumber(benefit_kind, employee_id, flag, local_now());
}

// These are the two markers both makers give to kind 2; a new care marker belongs here as well.
bool IsDecisionNumberPlaceholder(std::string_view number) {
  return number.size() >= 7 && (number[6] == '#' || number[6] == '*');
}

bool IsOwnCareDecisionNumber(int benefit_kind, std::string_view number) {
  return benefit_kind == 2 && IsDecisionNumberPlaceholder(number);
}

}  // namespace pel::sickleave
