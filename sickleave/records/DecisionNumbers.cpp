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

std::string MakeDecisionNumber(int benefit_kind, int employee_id, bool flag, const std::tm& now) {
  char kind = 0;
  switch (benefit_kind) {
    case 2: kind = flag ? '*' : '#'; break;
    case 3: kind = '$'; break;
    case 4: kind = '@'; break;
    case 5: kind = '!'; break;
    default:
      platform::show_message("Interní chyba",
                             "Chyba programátora. Funkce, která generuje Číslo rozhodnutí není určena pro TypDpn = " +
                                 BenefitKindSelectionText(benefit_kind) + "\r" +
                                 "Informujte prosím co nejdříve naši firmu",
                             'E');
      return {};
  }
  static constexpr char kSecondLetters[] = "ABCDEFGHJK";  // no I
  const int second = now.tm_sec < 0 ? 0 : (now.tm_sec > 59 ? 59 : now.tm_sec);
  char out[40];
  std::snprintf(out, sizeof out, "%06d%c%02d%02d%02d%02d%02d%c", employee_id % 1000000, kind, (now.tm_year + 1900) % 100,
                now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, kSecondLetters[second / 6]);
  return out;
}

std::string MakeDecisionNumber(int benefit_kind, int employee_id, bool flag) {
  const std::time_t t = std::time(nullptr);
  std::tm now{};
  localtime_r(&t, &now);
  return MakeDecisionNumber(benefit_kind, employee_id, flag, now);
}

bool IsDecisionNumberPlaceholder(std::string_view number) {
  return number.size() >= 7 && (number[6] == '#' || number[6] == '*');
}

bool IsOwnCareDecisionNumber(int benefit_kind, std::string_view number) {
  return benefit_kind == 2 && IsDecisionNumberPlaceholder(number);
}

bool IsOwnDecisionNumber(int benefit_kind, std::string_view number) {
  if (benefit_kind == 3 || benefit_kind == 4 || benefit_kind == 5) return true;
  return IsOwnCareDecisionNumber(benefit_kind, number);
}

}  // namespace pel::sickleave
