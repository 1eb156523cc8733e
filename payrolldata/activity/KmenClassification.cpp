/*
 * Turns codes and numbers of the master record and the month's wage list into classifications. The
 * termination part is a table indexed by reason code, from which the label and text functions take
 * their answers; the overloads for an employee read the code from the record and pass it on. The
 * monthly part asks a reader for named wage list items and decides whether the employee is insured
 * and how the activity counts in the statistics. Nothing here keeps state between calls.
 */
#include "payrolldata/activity/KmenClassification.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/constants/LegalConstants.h"

namespace pel::payrolldata {

namespace {

struct Reason {
  std::string_view label;
  std::string_view entry;  // code, three dots, text
};

// A row's place is its code: kReasons[13] is reason 13. Cancelled reasons keep their rows, since
// removing one would shift the later codes; a new reason goes at the end and the size 34 grows
// with it.
constexpr std::array<Reason, 34> kReasons{{
    {"", "0...není"},
    {"dohodou §49 ZP", "1...ukončení dohodou podle § 49 ZP na návrh zaměstnance"},
    {"dohodou §49 ZP", "2...ukončení dohodou podle § 49 ZP na návrh zaměstnavatele"},
    {"dohodou org.zm.",
     "3...ukončení dohodou dle § 52 a) až c) ZP - org. změny (aut. výpočet. odstupného na MP67,...max. 3 násobek)"},
    {"ve zkuš. lhůtě", "4...zrušení ve zkušební době ze strany zaměstnavatele - § 66 ZP"},
    {"výpověď §52a-c",
     "5...výpověď dle § 52 a) až c) ZP - org. změny (aut. výpočet odstupného na MP67...max. 3 násobek)"},
    {"výpověď §52 e)",
     "6...výpověď dle § 52 e) ZP - zdravotní nezpůsobilost(aut. výpočet. odstupného na MP67...12 násobek)"},
    {"výpověď §52 f)", "7...výpověď dle § 52 f) ZP - neuspokojivé pracovní výsledky"},
    {"výpověď §52 g)", "8...výpověď dle § 52 g) ZP 1.část věty - závažné porušení pracovních povinností"},
    {"zrušení §55 1b)",
     "9...okamžité zrušení ze strany zaměstnavatele - § 55 odst. 1b) ZP - porušení pracovních povinností"},
    {"zrušení §56 1b)",
     "10...okamžité zrušení ze strany zaměstnance - § 56 odst. 1b) ZP (aut. náhr. mzdy 2 měs MP55)"},
    {"výpověď §50 3", "11...výpověď daná zaměstnancem dle § 50 odst. 3 ZP"},
    {"úmrtí §48 ZP", "12...§ 48 odst. 4 ZP - úmrtí (náhrada za přečerpanou dov. se nesrazí)"},
    {"uplynutí doby",
     "13...§ 65 ZP - uplynutí sjednané doby (zaměstnavatel povinen upozornit min. 3 dny předem)"},
    {"ZRUŠ odch. důch", "14...ZRUŠENO nepoužívat (pův. odchod do důchodu)"},
    {"§73 odst.6", "15...§ 73 odst. 6 ZP - odvolání z funkce (organizační změny bez odstupného)"},
    {"převod v org.", "16...převod v rámci organizace - přechod práv a povinností"},
    {"výpověď §52 d)",
     "17...výpověď dle § 52 d) ZP - následek prac. úrazu, nemoci z povolání (náhrada pojišťovnou - do 1.6. 2025 "
     "aut. výpočet odstupného 12 měsíců MP67)"},
    {"ZRUŠ uk. dohody",
     "18...ZRUŠENO ukončení dohody o pracovní činnosti podle § 77 ZP(nově vyberte z 25 až 29)"},
    {"zruš.ve zk.době", "19...zrušení ve zkušební době ze strany zaměstnance - § 66 ZP"},
    {"zruš.trest.čin",
     "20...okamžité zrušení ze strany zaměstnavatele dle § 55 odst. 1a) ZP - odsouzení pro trestný čin"},
    {"ZRUŠ upl. doby", "21...Zrušeno (použíjte 13) § 65 ZP - uplynutí sjednané doby na návrh zaměstnance"},
    {"dohodou §52 d)",
     "22...ukončení dohodou z důvodů v § 52d ZP (náhrada pojišťovnou - do 1.6.2025 aut. výpočet odstupného 12 "
     "měsíců, MP67)"},
    {"výpověď §52 h)", "23...výpověď dle § 52 h) - porušení režimu při PN"},
    {"výpověď §51a", "24...výpověď daná zaměstnancem dle § 51a ZP(přechod práv a povinností)"},
    {"výpověď §77", "25...výpověď DPČ a DPP dle § 77 zaměstnavatelem"},
    {"výpověď §77", "26...výpověď DPČ a DPP dle § 77 zaměstnancem"},
    {"ok.zruš. §77", "27...okamžité zrušení DPČ a DPP dle § 77 zaměstnavatelem"},
    {"ok.zruš. §77", "28...okamžité zrušení DPČ a DPP dle § 77 zaměstnancem"},
    {"ukončení §77", "29...ukončení DPČ a DPP dle § 77 dohodou"},
    {"ok.zruš.§56 1a)",
     "30...okamžité zrušení ze strany zaměstnance - § 56 odst. 1a) ZP (aut. náhrada mzdy 2 měs MP55)"},
    {"výpověď §52 g)",
     "31...výpověď dle § 52 g) ZP 2.část věty - méně závažné porušení pracovních povinností"},
    {"výpověď §52 d) bez odst.",
     "32...výpověď dle § 52 d) ZP - bez nároku na náhradu mzdy ( úrazu, nemoc nezakládá nárok, zaměstnanec není "
     "schopen vykonávat práci )"},
    {"dohodou §52 d) bez odst.",
     "33...ukončení dohodou z důvodů v § 52d ZP d) ZP - bez nároku na náhradu mzdy ( úrazu, nemoc nezakládá nárok, "
     "zaměstnanec není schopen vykonávat práci )"},
}};

bool Known(int code) { return code >= 0 && code < static_cast<int>(kReasons.size()); }

}  // namespace

std::string TerminationReasonLabel(int code) {
  // Code 0 is known but has no label, so it must be stopped here or the result would be "0-".
  if (code < 1 || !Known(code)) return {};
  return std::to_string(code) + "-" + std::string(kReasons[static_cast<std::size_t>(code)].label);
}

std::string TerminationReasonText(int code) {
  if (!Known(code)) return {};
  const std::string_view entry = kReasons[static_cast<std::size_t>(code)].entry;
  // The first dot ends the code, and three dots are skipped: in "10...okamžité" it is at 2 and the
  // text starts at 5. Every entry needs its dots, as without one npos + 3 would wrap round to 2.
  const std::size_t dot = entry.find('.');
  return std::string(entry.substr(dot + 3));
}

// The record gives the reason as one unsigned byte, so a negative code cannot come from here;
// values above 33 give an empty label.
std::string TerminationReasonLabel(const master::Type_Kmen_obj& e) {
  return TerminationReasonLabel(e.m().u8(master::kmen::DUVVYSTUPU));
}

std::string TerminationReasonText(const master::Type_Kmen_obj& e) {
  return TerminationReasonText(e.m().u8(master::kmen::DUVVYSTUPU));
}

int IsInsuredInMonth(const WageListMonthReader& read, double item986, std::uint8_t work_status,
                     core::TYPDATUM last_day, core::TYPOBDOBI period) {
  const double insured = read(kWageListCodes, "KD_JePojisten");
  const bool first = insured == 1 || insured == 2 || item986 > 0;
  // Month and year are compared, the day is not: for period 5/2026 any last day in May 2026
  // counts.
  const bool ends_now = last_day.MES == period.MES && last_day.ROK == period.ROK;
  const bool second = work_status < 20 || (work_status <= 27 && ends_now);
  return first && second ? 1 : 0;
}

int StatisticalActivityKind(const WageListMonthReader& read, bool strict, std::int32_t wage_list_position) {
  const int v = static_cast<int>(read(kWageListStatistics, "pd_PracStav"));
  // One proof of work is enough, a positive fund or a wage list of the month.
  const bool worked = read(kWageListStatistics, "pd_ZFPDskutecny") > 0 || wage_list_position >= 1;
  if (strict) {
    // The strict set is a narrower choice of the loose one below: 1, 3, 5, 7, 23, 25 and 27 drop
    // out.
    if (v != 0 && v != 2 && v != 6 && v != 20 && v != 21 && v != 22 && v != 24 && v != 26) return -1;
    if ((v == 20 || v == 22 || v == 24 || v == 26) && !worked) return -1;
  } else {
    // Status 4 and the range 8 to 19 are refused here, as is everything below 0 or above 27.
    if (!((v >= 0 && v <= 3) || (v >= 5 && v <= 7) || (v >= 20 && v <= 27))) return -1;
    if (v >= 20 && !worked) return -1;
  }
  // Read only for statuses that passed, so -1 takes precedence over any activity kind.
  const int d = static_cast<int>(read(kWageListCodes, "KD_DruhCinnosti"));
  if (d == 0) return 1;
  if (d == 1 || d == 2 || d == 6 || d == 8 || d == 22) return 0;
  // Kinds not settled above, such as 5, count only when the special kind is 0.
  return read(kWageListCodes, "KD_SpecCinnosti") == 0 ? 1 : 0;
}

}  // namespace pel::payrolldata
