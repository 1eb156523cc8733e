/*
 * Builds the attachment to a sickness benefit claim from payroll data, with one templated run
 * serving two generations of records. The run first settles the start date and the number of
 * months to go back, then works inside the payroll data of that month: it counts days, fills the
 * record and adds what the separate rules return. When too few days were counted it makes another
 * pass, in which the clerk can pick a different assessment window. The rules take plain values and
 * return small results, so they depend on the run only through their arguments. A refusal at one
 * step ends the run with false, and later steps rely on the start, months back and period settled
 * before them.
 */
#include "sickleave/screens/engine/AttachmentCreation.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "sickleave/records/AttachmentBuilder.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/DecisivePeriod.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/screens/engine/AssessmentMonthData.h"
#include "sickleave/screens/engine/AssessmentVariants.h"
#include "sickleave/screens/engine/ShiftLength.h"

namespace pel::sickleave::screens {

namespace {

constexpr const char* kRuler = "----------";
constexpr const char* kRefused = "Nelze vytvořit";
// A guard against a choice that never ends.
constexpr int kMostPasses = 16;

// Turns a period into one running month number, so that month arithmetic crosses years by plain
// addition. 01/2020 gives 2020 * 12 + 0 = 24240 and 12/2019 gives 24239. The minus one keeps
// December in its own year when Period divides by 12.
int Months(core::TYPOBDOBI p) { return p.ROK * 12 + p.MES - 1; }
// The inverse of Months: 24239 % 12 + 1 = 12 and 24239 / 12 = 2019, so 12/2019. The number must
// not be negative, because the remainder would then give no valid month.
core::TYPOBDOBI Period(int months) {
  return {static_cast<std::uint8_t>(months % 12 + 1), static_cast<std::uint16_t>(months / 12)};
}
core::TYPOBDOBI MonthOf(core::TYPDATUM d) { return {d.MES, d.ROK}; }
// The year alone decides, so a date with a day and month but year 0 also counts as missing.
bool NoDate(core::TYPDATUM d) { return d.ROK == 0; }
// Negative when a is earlier, positive when it is later, 0 for the same day.
int Compare(core::TYPDATUM a, core::TYPDATUM b) {
  if (a.ROK != b.ROK) return a.ROK < b.ROK ? -1 : 1;
  if (a.MES != b.MES) return a.MES < b.MES ? -1 : 1;
  if (a.DEN != b.DEN) return a.DEN < b.DEN ? -1 : 1;
  return 0;
}
std::string Dotted(core::TYPDATUM d) { return core::DateToDotText(d); }

void Warn(core::TExtInfotext& lines, const std::string& text) {
  lines.AddLine(kRuler, core::kLinePlain);
  lines.AddLine(text, core::kLineWarning);
}

// The birth date four years on; 29 February becomes 28 February.
core::TYPDATUM FourthBirthday(core::TYPDATUM birth) {
  core::TYPDATUM d = birth;
  d.ROK = static_cast<std::uint16_t>(d.ROK + 4);
  if (d.MES == 2 && d.DEN == 29) d.DEN = 28;
  return d;
}

}  // namespace

// Works on whole months; the day of the start plays no part. months_back is cleared first and
// stays 0 for a start in the processing month or the one after, so the caller then keeps the
// processing period.
bool CheckStartMonthAgainstPeriod(core::TYPDATUM start, core::TYPOBDOBI processing, bool computed, int& months_back) {
  months_back = 0;
  const int s = Months(MonthOf(start));
  const int p = Months(processing);
  if (s < Months({1, 2020})) {
    core::InformOk(kRefused, std::string("Nemoc začíná dříve nežli v 01/") + "2020");
    return false;
  }
  if (s < p) {
    // With processing 02/2025 and a start in 11/2024 this gives 3. The computed flag is not asked
    // here, since it matters just for a start after the processing month.
    months_back = std::min(p - s, 255);
    return true;
  }
  if (s > p) {
    // One month ahead is the furthest start accepted: for processing 02/2025 a start in 03/2025
    // goes on to the computed check, and one in 04/2025 is refused.
    if (s != p + 1) {
      core::InformOk(kRefused,
                     "Začátek nemoci je novější o více jak jeden měsíc, musíte zahájit další měsíc zpracování\r"
                     "NEBO pokud jste v režimu Změna období, tak se vraťte");
      return false;
    }
    if (!computed) {
      core::InformOk(kRefused,
                     "Aby šlo vytvořit Přílohu pro nemocenskou, musí být MZDY ve stavu po výpočtu\r"
                     "NEBO pokud jste v režimu Změna období, tak se vraťte");
      return false;
    }
  }
  return true;
}

int OfferOcrClosedSchoolsPeriods(core::TYPDATUM& start, int& months_back, core::TYPOBDOBI processing,
                                 const TPeriodChooser& choose) {
  // The earliest month the start can be moved to. The window for a start in 12/2021 covers the
  // twelve months before it, so the last one offered is 12/2020 - 11/2021.
  const int lowest = Months({12, 2021});
  const int s = Months(MonthOf(start));
  const int p = Months(processing);
  if (s < lowest) {
    core::InformOk("Interní chyba", std::string("Nelze vybrat rozhodné období pro OČR kvůli zavřeným školám\r"
                                                "Datum Neschopen Od pro výběr nemůže být nižší než: ") +
                                        "12/2021");
    return 101;
  }
  if (s > p + 1) {
    core::InformOk(kRefused, "Začátek nemoci je novější o více jak jeden měsíc\r"
                             "musíte zahájit další měsíc zpracování NEBO se vrátit ze Změny období");
    return 102;
  }
  const auto window = [](int first, int last) {
    return core::PeriodToSlashText(Period(first)) + " - " + core::PeriodToSlashText(Period(last));
  };
  std::vector<std::string> windows;
  int t = p, back = 0, count = 0;
  // A start in the month after processing gets one extra window at the front, ending in the
  // processing month itself. The loop below then begins at the processing month rather than at the
  // start's month.
  const bool next = s == p + 1;
  if (next) {
    count = 1;
    windows.push_back(window(p - 11, p));
  } else {
    back = p - s;
    t = s;
  }
  // Here t is the month the start would move to and u the last month of its window. For processing
  // 03/2022 and a start in 04/2022 the list is 04/2021 - 03/2022 from above, then 03/2021 -
  // 02/2022 and so on down to 12/2020 - 11/2021, five windows in all. Each step back adds one
  // entry, so the chosen index equals the number of months the start moves.
  for (int u = t - 1; t >= lowest; --t, --u) {
    ++back;
    ++count;
    windows.push_back(window(u - 11, u));
  }
  if (windows.empty())
    core::InformOk("Interní chyba", "Nenašlo se  rozhodné období pro OČR kvůli zavřeným školám, poznamenejte si "
                                    "prosím následující údaje:\rNeschopen Od: " +
                                        Dotted(start) + " ;  Období: " + core::PeriodToSlashText(processing));
  // For a start in the month after processing the second window is preselected, provided there is
  // one; otherwise the first.
  const int preselect = windows.size() > 1 && next ? 1 : 0;
  const int chosen = choose ? choose("Případná změna Rozhodného období",
                                     "Kvůli OČR (uzavření škol) můžete potřebovat změnit Rozhodné období", windows,
                                     preselect)
                            : -1;
  // A missing chooser gives -1 and so counts as cancelled. Neither start nor months_back has been
  // changed up to this point.
  if (chosen < 0 || chosen >= static_cast<int>(windows.size())) return 103;
  const int adjust = next && chosen < 1 ? 1 : 0;
  // The loop raised back and count equally, so their difference is the distance from start to
  // processing month, or -1 for a start one month ahead. In that case index 0 is lifted by adjust
  // to 0 months, index 1 also gives 0 and index 2 gives 1. For a start two months before
  // processing, index 1 gives 2 + 1 = 3.
  months_back = std::clamp(back + adjust - count + chosen, 0, 255);
  // The same day some months back, or the last day of a shorter month.
  const core::TYPOBDOBI moved = Period(s - chosen);
  // The day is capped by the length of the new month: 31.3.2022 moved back by one becomes
  // 28.2.2022.
  start = core::TYPDATUM{static_cast<std::uint8_t>(std::min<int>(start.DEN, core::DaysInPeriod(moved))), moved.MES,
                         moved.ROK};
  return next ? 1 : 0;
}

namespace {
// The first `chars` characters of a UTF-8 text.
std::string FirstChars(const std::string& utf8, std::size_t chars) {
  std::size_t at = 0;
  for (std::size_t n = 0; at < utf8.size() && n < chars; ++n) {
    // Steps over the first byte of a character; the inner loop then passes its continuation bytes,
    // whose top two bits are 10. The limit therefore counts code points, and the cut can't fall
    // inside a letter such as č, which takes two bytes.
    ++at;
    while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
  }
  return utf8.substr(0, at);
}
}  // namespace

TAttachmentContacts AttachmentContacts(const std::string& state_telephone, const std::string& state_email,
                                       const std::string& personal_telephone, const std::string& personal_email) {
  const auto pick = [](const std::string& own, const std::string& personal, std::size_t chars) {
    // Trimming comes before the test and the cut, so an entry made of spaces falls back to the
    // personal data and leading spaces don't use up the length.
    const std::string t = core::TrimSpaces(own);
    return FirstChars(t.empty() ? core::TrimSpaces(personal) : t, chars);
  };
  return {pick(state_telephone, personal_telephone, 20), pick(state_email, personal_email, 50)};
}

// Just a last day worked equal to the start sets worked, and hours are taken over in that case
// alone. An earlier day returns the empty result without a warning, as does a missing date; a
// later day is warned about and ignored.
TLastDayWorked LastDayWorkedRule(core::TYPDATUM last_worked, double hours, core::TYPDATUM start,
                                 const std::string& employee, core::TExtInfotext& lines) {
  TLastDayWorked out;
  if (NoDate(last_worked)) return out;
  const int c = Compare(last_worked, start);
  if (c == 0) {
    out.worked = true;
    if (hours > 0) {
      out.hours = hours;
    } else {
      Warn(lines, "Zaměstnanec: " + employee +
                      "Nemáte zadán Počet odpracovaných hodin, kdy naposled pracoval než vznikla DPN." +
                      "Doporučujeme zadat do záložky Vznik nebo Aktual a vytvořit přílohu znovu.");
    }
  } else if (c > 0) {
    Warn(lines, "Zaměstnanec: " + employee + "Máte zadáno Datum, kdy naposled pracoval než vznikla DPN" + " [" +
                    Dotted(last_worked) + "]. " + "Toto datum je ale vyšší nežli Datum vzniku DPN." + " [" +
                    Dotted(start) + "]. " + "Údaj nepoužijeme. Tuto nesrovnalost si prosím dořešte.");
  }
  return out;
}

TChildUnderFour ChildUnderFourRule(int benefit_kind, core::TYPDATUM birth, core::TYPOBDOBI row12,
                                   core::TYPOBDOBI processing, int delta, core::TYPDATUM start,
                                   const std::string& employee, core::TExtInfotext& lines) {
  TChildUnderFour out;
  // Set before the test of the kind, so the birth date is handed back unchanged for other benefit
  // kinds too.
  out.birth = birth;
  if (benefit_kind != 3) return out;
  // The month of the event as a running number. With row 12 holding 04/2025 it is 05/2025, and y4
  // below becomes 05/2021, the birth month of a child who turns four in that month.
  const int m = core::IsEmptyPeriod(row12) ? Months(processing) : Months(row12) + 1;
  const int y4 = m - 48;
  const std::string field = " záložka Dovolená, nemocenská; oddíl Pracovní neschopnost; pole Datum narození "
                            "posledního dítěte. ";
  const std::string benefit = "Pro případnou peněžitou pomoc v mateřství: ";
  const std::string who = "Zaměstnanec: " + employee + field + benefit;
  if (NoDate(birth)) {
    out.code = 3;
    return out;
  }
  const int b = Months(MonthOf(birth));
  const std::string born = Dotted(birth);
  // With y4 at 05/2021, a birth up to 03/2021 gives code -1 and clears the date, 04/2021 gives 0,
  // 05/2021 and 06/2021 both give 1, and anything later gives 2. The months on either side of y4
  // get their own warnings because moving the start by one month would change the outcome.
  if (b < y4 - 1) {
    Warn(lines, who + "Dítě je starší nežli 4 roky. " + "Údaj nepoužijeme [" + born + "]");
    out.birth = {};
    out.code = -1;
    return out;
  }
  if (b == y4 - 1) {
    Warn(lines, who + "Dítě je starší nežli 4 roky. " +
                    "Údaj použijeme pouze v případě, že posunete údaj \"Začátek PN (OČR, MD) v měsíci\" o měsíc "
                    "zpět. " +
                    "Dítě narozeno [" + born + "]");
    out.code = 0;
  } else if (b == y4) {
    Warn(lines, who + "Dítě dosahuje v daném měsíci právě 4 roky. " + "Záleží kdy žena nastoupila na MD [" + born +
                    "]");
    out.code = 1;
  } else if (b == y4 + 1) {
    Warn(lines, who + "Pokud posunete údaj \"Začátek PN (OČR,MD) v měsíci\" o měsíc dál, " +
                    "tak bude dítě starší nežli 4 roky a údaj nepoužijeme. " + "Dítě narozeno [" + born + "]");
    out.code = 1;
  } else {
    out.code = 2;
  }
  // Delta shifts the comparison to the month the event really starts in. A birth month after yd
  // means the child is still under four throughout that month; an earlier one leaves
  // starts_within_four false; an equal one needs the exact days.
  const int yd = y4 + delta;
  if (b > yd) {
    out.starts_within_four = true;
  } else if (b == yd) {
    const core::TYPDATUM d4 = FourthBirthday(birth);
    const std::string dates = "\rDatum 4. narozenin dítěte: " + Dotted(d4) + ". Datum Neschopen Od: " + Dotted(start) +
                              "\r";
    // A start on the fourth birthday itself no longer counts as within four years; the day before
    // still does.
    if (Compare(start, d4) >= 0) {
      core::InformOk("Upozornění",
                     "Oddíl g) Předchozí dítě v tomto měsíci dosáhne 4 let, a datum Neschopen OD je vyšší nebo rovno "
                     "než datum, kdy dítě 4 let dosáhne" +
                         dates + "Nastavujeme, že pojištěnka NENASTUPUJE do čtyř let věku přechozího dítěte");
    } else {
      core::InformOk("Upozornění",
                     "Oddíl g) Předchozí dítě v tomto měsíci dosáhne 4 let, a datum Neschopen OD je menší než datum, "
                     "kdy dítě 4 let dosáhne" +
                         dates + "Nastavujeme, že pojištěnka NASTUPUJE do čtyř let věku přechozího dítěte");
      out.starts_within_four = true;
    }
  }
  return out;
}

TUnpaidLeave UnpaidLeaveRule(const std::array<core::TYPOBDOBI, 14>& rows, core::TYPOBDOBI current,
                             const TUnpaidDaysLookup& days) {
  TUnpaidLeave out;
  const bool january_2027 = current.MES == 1 && current.ROK == 2027;
  std::string text;
  for (int r = 0; r < 14; ++r) {
    const core::TYPOBDOBI month = rows[static_cast<std::size_t>(r)];
    if (core::IsEmptyPeriod(month)) continue;
    bool last_year = false;
    // The order of the two tests matters: in January 2027 the second one would skip every row, so
    // rows of 2026 must be recognised as last year's first.
    if (month.ROK == 2025 || (january_2027 && month.ROK == 2026)) last_year = true;
    else if (month.ROK == 2024 || january_2027) continue;
    const std::optional<int> count = days ? days(last_year, month) : std::nullopt;
    // A month without a readable record counts as 0. The range is limited to 0 to 255 because the
    // count is kept in one byte.
    const int n = std::clamp(count.value_or(0), 0, 255);
    out.days[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(n);
    // Rows 0 and 13 keep their day count in the array but are left out of the text.
    if (r < 1 || r > 12 || n <= 0) continue;
    // The first month listed picks the opening words and the bracket, according to whether it came
    // from last year's wage list; each later month is just joined with a comma.
    text += text.empty() ? (last_year ? "Neplacené dny volna: [" : "Zaměstnanec má v období - neplacené dny volna: [")
                         : ", ";
    text += core::PeriodToSlashText(month) + " - " + std::to_string(n) + "d";
  }
  if (!text.empty()) text += "]";
  out.text = text.substr(0, 200);
  return out;
}

bool CheckThirtyCountedDays(const TCountedDaysInput& in, int delta, bool& not_enough) {
  not_enough = false;
  const core::TYPOBDOBI expected = Period(Months(in.current) - 1);
  // An empty row 12 passes. A filled one must be the month directly before the current period,
  // because the counting below ties rows to months purely by position.
  if (!core::IsEmptyPeriod(in.months[12]) && !(in.months[12] == expected)) {
    core::InformOk("Zvláštní chyba", "V kmeni v údaji pro Výpočet dávek NP má být v předposledním řádku Období: " +
                                         core::PeriodToSlashText(expected) + ".\r" + "Reálně tam však je Období: " +
                                         core::PeriodToSlashText(in.months[12]));
    return false;
  }
  int m = Months(in.current);
  int total = 0;
  // With delta 1 the window ends in the current month, whose days are counted just when the
  // payroll is computed. Absolute values are summed, so the sign of a stored count has no effect.
  if (in.computed && delta == 1) total = std::abs(in.current_month_days);
  const int f = Months(in.employment_start);
  bool reached = f == m;
  // Row and month step back together, row 12 being the month before current. Delta 0 reads rows 12
  // to 1, delta 1 rows 12 to 2 and delta -1 rows 12 to 0. The month employment began is still
  // added before the loop stops; if that is the current month, no row is read.
  for (int i = 13; i > delta + 1 && !reached;) {
    --i;
    --m;
    if (!core::IsEmptyPeriod(in.months[static_cast<std::size_t>(i)])) total += std::abs(in.days[static_cast<std::size_t>(i)]);
    reached = f == m;
  }
  const int chosen = Months(in.current) + delta;
  const int minimum = chosen >= Months({2, 2018}) ? 30 : 7;
  // Too few days matter only if the counting went back into a year before the processing year. For
  // 03/2025 and delta 0 a full count ends at 03/2024, so a shortage is reported; for employment
  // from 01/2025 it stops in 2025 and isn't.
  not_enough = total < minimum && in.processing_year > Period(m).ROK;
  return true;
}

namespace {

// The items of a generation that the creation reads from its records.
template <class Record>
struct Items;
template <>
struct Items<dpn25::Type_Dpn_obj> {
  static constexpr int kLastWorked = 12335, kHours = 12337, kShift = 12336, kCareKind = 12452;
  static constexpr bool kOlder = false;
  static constexpr auto& kFrom = dpn25::INCAPACITY_FROM;
  static constexpr auto& kChildBirth = dpn25attachment::LAST_CHILD_BIRTH;
  static bool Get(const dpn25::Type_Dpn_obj& r, int code, std::string& t, double& v) {
    return dpn25::NoticeItemByCode(r, code, t, v);
  }
};
template <>
struct Items<dpn::Type_Dpn_obj> {
  // A code of 0 marks an item this generation doesn't have; DateItem and NumberItem answer it with
  // an empty date or 0 without asking the record.
  static constexpr int kLastWorked = 11729, kHours = 11730, kShift = 0, kCareKind = 11772;
  // Read at compile time in Create, so the copy of the summary's fields, which accepts just the
  // 2025 types, is not instantiated for this generation.
  static constexpr bool kOlder = true;
  static constexpr auto& kFrom = dpn::INCAPACITY_FROM;
  static constexpr auto& kChildBirth = dpnattachment::LAST_CHILD_BIRTH;
  static bool Get(const dpn::Type_Dpn_obj& r, int code, std::string& t, double& v) {
    return dpn::NoticeItemByCode(r, code, t, v);
  }
};

// A null record, code 0, an item that can't be read and a text of nothing but dots and zeros, such
// as 00.00.0000, all leave the zero date that NoDate recognises.
template <class Record>
core::TYPDATUM DateItem(const Record* r, int code) {
  std::string t;
  double v = 0;
  core::TYPDATUM d{};
  if (r != nullptr && code != 0 && Items<Record>::Get(*r, code, t, v) && t.find_first_not_of(".0") != std::string::npos)
    (void)core::TypedDotTextToDate(t, true, d);
  return d;
}
// Failure gives 0, the same as an entered zero, so callers can't tell the two apart.
template <class Record>
double NumberItem(const Record* r, int code) {
  std::string t;
  double v = 0;
  if (r == nullptr || code == 0 || !Items<Record>::Get(*r, code, t, v)) return 0;
  return v;
}

std::string Cp1250(std::string_view utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

// The marked lines of the message window, shown once at the end of a pass.
void ShowWarnings(const core::TExtInfotext& window) {
  if (!window.HasMarkedLines()) return;
  std::string text;
  for (const auto& line : window.DisplayLines()) {
    if (!text.empty()) text += "\r";
    text += line.text;
  }
  core::InformOk("Info", text);
}

// The summary's fields of a 2025 attachment (the older one has none).
void CopySummaryFields(const dpn25::Type_Neschopenka_obj& c, const TAttachmentCreation& how, dpn25::Type_Dpn_obj& a) {
  // Set even when the case has no current state; everything after the null test is copied from
  // that state.
  a.Fields().set(dpn25attachment::COMBINATION, static_cast<std::uint8_t>(how.combination));
  const dpn25::Type_Dpn_obj* s = c.current;
  if (s == nullptr) return;
  std::string text;
  double value = 0;
  a.Fields().set(dpn25attachment::ABROAD, static_cast<std::uint8_t>(s->Fields().u8(dpn25::ABROAD) != 0 ? 1 : 0));
  const auto state_item = [&](int code) {
    return dpn25::NoticeItemByCode(*s, code, text, value) ? core::TrimSpaces(text) : std::string();
  };
  std::string personal_telephone, personal_email;
  // Without an employee, or when his personal record is absent or of another type, both personal
  // contacts stay empty and just the state's own are used.
  if (how.employee != nullptr)
    if (const auto* personal = dynamic_cast<const master::Type_Pers_obj*>(how.employee->PersonalRecord())) {
      personal_telephone = personal->ContactPhone();
      personal_email = personal->ContactEmail();
    }
  const TAttachmentContacts contacts =
      AttachmentContacts(state_item(12618), state_item(12619), personal_telephone, personal_email);
  // An empty contact is not written, so the value already in the record stays. The conversion to
  // Windows-1250 follows the cut, which needs UTF-8 input.
  if (!contacts.telephone.empty()) a.Fields().set(dpn25::TELEPHONE, Cp1250(contacts.telephone));
  if (!contacts.email.empty()) a.Fields().set(dpn25::EMAIL, Cp1250(contacts.email));
  const int kind = how.benefit_kind;
  if (kind == 2 || kind == 3 || kind == 5 || kind == 6) {
    CopyFields(a.Fields(), s->Fields(), dpn25::INCAPACITY_FROM, dpn25::INCAPACITY_TO);
  }
  if (kind == 2 || kind == 5 || kind == 6) {
    dpn25::CopyBenefitPerson(s->Fields(), a.Fields());
  }
  if (kind == 2) {
    const auto flag = [&](int code) { return dpn25::NoticeItemByCode(*s, code, text, value) && value != 0; };
    // The first flag set wins, in the order written: with 12450 and 12451 both set the reason is
    // 1. No flag at all gives 0, the same as 12449.
    a.Fields().set(dpn25attachment::CARE_REASON,
                   static_cast<std::uint8_t>(flag(12449) ? 0 : flag(12450) ? 1 : flag(12451) ? 3 : 0));
  }
  if (kind == 3) a.Fields().set(dpn25attachment::MOTHER_CARE, s->Fields().u8(dpn25::BENEFIT_FLAG));
}

// What the creation adds to the fill of a 2025 attachment.
void WriteCreated(dpn25::Type_Dpn_obj& a, const TLastDayWorked& worked, const TChildUnderFour& child,
                  const TUnpaidLeave& unpaid, const TAttachmentCreation& how) {
  auto& f = a.Fields();
  f.set(dpn25attachment::WORKED, static_cast<std::uint8_t>(worked.worked ? 1 : 0));
  // Hours are stored in hundredths, rounded by the added half: 7.5 hours becomes 750. The clamp
  // keeps the value inside 16 bits before the cast.
  f.set(dpn25::WORKED_HOURS, static_cast<std::uint16_t>(std::clamp(worked.hours * 100 + 0.5, 0.0, 65535.0)));
  f.set(dpn25attachment::STARTS_WITHIN_FOUR, static_cast<std::uint8_t>(child.starts_within_four ? 1 : 0));
  f.set(dpn25attachment::LAST_CHILD_BIRTH, child.birth);
  // The code can be -1, which is stored in the unsigned byte as 255.
  f.set(dpn25attachment::CHILD_CODE, static_cast<std::uint8_t>(static_cast<std::int8_t>(child.code)));
  constexpr auto kRows = dpn25attachment::UNPAID_DAYS.kDims[0];
  static_assert(std::tuple_size_v<decltype(unpaid.days)> == static_cast<std::size_t>(kRows.count),
                "a day count per assessment row");
  // The array counts from 0 while the field has its own first index, hence the offset. The
  // assertion above keeps both the same length.
  for (int r = 0; r < kRows.count; ++r)
    f.set(dpn25attachment::UNPAID_DAYS, kRows.first + r, unpaid.days[static_cast<std::size_t>(r)]);
  f.set(dpn25attachment::FURTHER_INFORMATION, Cp1250(unpaid.text));
  f.set(dpn25attachment::SIGN_PLACE, Cp1250(how.sign_place));
  f.set(dpn25attachment::CREATION_DATE, how.today);
  a.SetRecordNumber(how.record_position);
}
// The older record takes over just its place. The rules have still run by then, so their warnings
// are shown for this generation as well.
void WriteCreated(dpn::Type_Dpn_obj& a, const TLastDayWorked&, const TChildUnderFour&, const TUnpaidLeave&,
                  const TAttachmentCreation& how) {
  a.SetRecordNumber(how.record_position);
}

template <class Record>
core::TYPOBDOBI AttachmentRow(const Record& a, int r) {
  // Rows are numbered from 0 here and from 1 in the record, so row 12 is read from the field's
  // index 13.
  return core::GetTypObdobi(a.Fields().field_bytes(AttachmentFields<Record>::kRowPeriod, r + 1).data());
}
template <class Record>
std::int32_t ProbableIncome(const Record& a) {
  return a.Fields().i32(AttachmentFields<Record>::kProbableIncome);
}

// The unpaid leave days of a month from the employee's wage lists: the sum
// of the four day counters of the month's row. Each year's record is read
// once; one that cannot be read counts as empty (the read says why).
TUnpaidDaysLookup WageListUnpaidDays(master::Type_Kmen_obj& employee, core::TYPOBDOBI current, bool computed) {
  struct Records {
    std::optional<payrolldata::TWageListDRecord> year[2];
    bool read[2] = {false, false};
  };
  // The lookup is kept in a std::function, which may be copied; the shared pointer lets all copies
  // use one cache and keeps it alive after this function returns.
  auto records = std::make_shared<Records>();
  // In January 2027, and in January 2026 while the payroll isn't computed, this year's list is not
  // consulted and its months give no count.
  const bool only_last_year =
      (current.MES == 1 && current.ROK == 2027) || (current.MES == 1 && current.ROK == 2026 && !computed);
  const std::int32_t id = employee.EmployeeId();
  // Ordered like the cached years: index 0 is this year, index 1 last year.
  const std::int32_t positions[2] = {employee.m().i32(master::kmen::MZLPOSPRVNINENULMES), employee.PosMzlMinRok()};
  return [records, only_last_year, id, positions](bool last_year, core::TYPOBDOBI month) -> std::optional<int> {
    const int which = last_year ? 1 : 0;
    if (!last_year && only_last_year) return std::nullopt;
    if (!records->read[which]) {
      // Marked before the load, so a record that fails to load is not tried again for the next
      // month.
      records->read[which] = true;
      payrolldata::TWageListDRecord buffer{};
      if (positions[which] > 0 && payrolldata::LoadWageListDRecord(buffer, positions[which], last_year, id) == 0)
        records->year[which] = buffer;
    }
    if (!records->year[which] || month.MES < 1 || month.MES > 12) return std::nullopt;
    const platform::ConstByteView row =
        payrolldata::WageListFields(payrolldata::WageListFields(*records->year[which]).field_bytes(payrolldata::mzlmp::MESIC, month.MES));
    // The four counters are words of group 4 that the wage list keeps signed.
    int days = 0;
    for (int item : {16, 18, 19, 22}) days += static_cast<std::int16_t>(row.u16(payrolldata::mzlmes::SKUP4H, item));
    return days;
  };
}

// The shift check of the first day and the month rules by benefit kind;
// false ends the creation.
template <class Case, class Record>
bool StartRules(const Case& c, const Record& main, const TAttachmentCreation& how, core::TYPDATUM& start, int& months_back,
                core::TYPOBDOBI& period, double& first_day_length) {
  using I = Items<Record>;
  const int kind = how.benefit_kind;
  period = how.processing;
  months_back = 0;
  // These kinds go through the shift check, which may move the start and set the months back. Kind
  // 4 has the month check alone; any other kind keeps the processing period with 0 months back.
  if (kind == 0 || kind == 2 || kind == 3 || kind == 5 || kind == 6) {
    const TFirstDayInput in =
        FirstDayShiftInput(how.employee, start, DateItem(&main, I::kLastWorked), NumberItem(&main, I::kHours) / 10,
                           NumberItem(&main, I::kShift) / 10, how);
    const TFirstDayShift r = how.first_day_shift ? how.first_day_shift(start, in) : DetermineFirstDayShiftLength(in);
    // Results from 101 up end the creation. Lower ones are looked at again below to decide whether
    // the month check runs.
    if (r.result >= 101) return false;
    if (!NoDate(r.start)) start = r.start;
    months_back = r.months_back;
    first_day_length = r.length;
    if (kind == 2 && NumberItem(c.start, I::kCareKind) == 1) {
      // A care with closed schools chooses its window.
      if (OfferOcrClosedSchoolsPeriods(start, months_back, how.processing, how.choose) > 100) return false;
    } else {
      // Kinds 0 and 5 repeat the month check just for result 1 or 10 to 99; for other results the
      // months back given by the shift check stand. Kinds 2, 3 and 6 always run it, and it
      // overwrites those months.
      const bool checked = kind == 0 || kind == 5 ? r.result == 1 || (r.result >= 10 && r.result <= 99) : true;
      if (checked && !CheckStartMonthAgainstPeriod(start, how.processing, how.computed, months_back)) return false;
    }
  } else if (kind == 4) {
    if (!CheckStartMonthAgainstPeriod(start, how.processing, how.computed, months_back)) return false;
  } else {
    return true;
  }
  // Must follow the checks, since they settle months_back: processing 03/2025 with 3 months back
  // gives 12/2024.
  period = Period(Months(how.processing) - months_back);
  return true;
}

}  // namespace

TFirstDayInput FirstDayShiftInput(master::Type_Kmen_obj* employee, core::TYPDATUM start, core::TYPDATUM last_worked,
                                  double hours_worked, double entered_length, const TAttachmentCreation& how) {
  TFirstDayInput in;
  in.start = start;
  in.last_worked = last_worked;
  in.hours_worked = hours_worked;
  in.entered_length = entered_length;
  in.processed = how.processing;
  in.schedule_hours = how.schedule_hours;
  in.earlier_shift_length = how.earlier_shift_hours;
  // Without an employee the result holds the dates, hours and look-ups passed in; the rest keeps
  // its defaults.
  if (employee == nullptr) return in;
  (void)employee->EntryDate(true, in.entry_date);
  in.by_schedule = WorksBySchedule(*employee);
  std::string text;
  double hours = 0;
  if (employee->GetItemByKey("Y5c", text, hours)) in.daily_work_hours = hours;
  // A look-up supplied by the caller takes precedence; the employee's own is used just where none
  // was given.
  if (!in.schedule_hours) in.schedule_hours = ProcessingMonthScheduleHours(*employee);
  if (!in.earlier_shift_length) in.earlier_shift_length = EarlierMonthShiftHours(*employee);
  return in;
}

namespace {

template <class Case, class Record>
bool Create(const Case& c, const Record& main, const TAttachmentCreation& how, tableview::TExtTableIndexFilter*& table,
            Record& out) {
  if (how.employee == nullptr) return false;
  // Kept apart from start, which the checks and chosen variants may move. The rules on the last
  // day worked and the child compare with this original date.
  const core::TYPDATUM main_start = main.Fields().get(Items<Record>::kFrom);
  core::TYPDATUM start = main_start;
  int months_back = 0;
  core::TYPOBDOBI period{};
  double first_day_length = 0;
  if (!StartRules(c, main, how, start, months_back, period, first_day_length)) return false;
  // Every pass from the second on begins again from these values, so a newly chosen variant
  // replaces the previous one instead of adding to its shift.
  const core::TYPDATUM default_start = start;
  const int default_back = months_back;
  const core::TYPOBDOBI default_period = period;
  const std::int32_t employee_id = how.employee->EmployeeId();
  const Record* summary_or_start = c.current != nullptr ? c.current : c.start;
  bool variants_possible = true;

  for (int pass = 1;; ++pass) {
    if (pass >= 2) {
      start = default_start;
      months_back = default_back;
      period = default_period;
      core::TYPDATUM entry{};
      (void)how.employee->EntryDate(true, entry);
      const TAssessmentVariants v = AssessmentPeriodVariants(start, entry, months_back, period);
      // When no variant is possible, nothing is asked and the pass runs on the default window. The
      // flag also stops further passes after it.
      variants_possible = v.possible;
      if (v.possible) {
        std::vector<std::string> texts;
        for (const auto& variant : v.variants) texts.push_back(variant.text);
        const int chosen =
            how.choose ? how.choose("Případná změna Rozhodného období", AssessmentVariantsPrompt(v), texts, 0) : -1;
        if (chosen < 0 || chosen >= static_cast<int>(v.variants.size())) return false;
        ApplyAssessmentVariant(v.variants[static_cast<std::size_t>(chosen)], start, months_back, period);
      }
    }
    bool not_enough = false;
    bool again = false;
    core::TExtInfotext window;
    bool done = false;
    try {
      // The callback runs while the data of the assessment month are in place. A null month means
      // the caller's own employee record is used. Returning false from it makes done false and
      // ends the creation.
      done = WithAssessmentMonthData(months_back, period, employee_id, table, [&](master::Type_Kmen_obj* month) {
        master::Type_Kmen_obj& employee = month != nullptr ? *month : *how.employee;
        if (how.in_assessment_data) how.in_assessment_data();
        // The parameters are read inside the callback, because the current period may differ there
        // from the processing period.
        const base::TParamSpust_obj& sp = base::StartParams();
        const core::TYPOBDOBI current{sp.GetMonth(), sp.GetYear()};
        // The data of an earlier month are its computed (OUT) data.
        const bool computed = months_back >= 1 || how.computed;
        std::int16_t delta = 0;
        if (!CheckAttachmentStartMonth(start, computed, delta, current)) return false;
        employee.FillPeriodTable();
        TCountedDaysInput counted;
        for (int r = 0; r < 14; ++r) {
          counted.months[static_cast<std::size_t>(r)] = employee.PeriodTable()[static_cast<std::size_t>(r)].period;
          counted.days[static_cast<std::size_t>(r)] = employee.PeriodTable()[static_cast<std::size_t>(r)].days;
        }
        counted.current = current;
        counted.computed = computed;
        counted.current_month_days = employee.PeriodTable()[13].days;
        core::TYPDATUM employment{};
        (void)employee.StartDate(true, employment);
        counted.employment_start = MonthOf(employment);
        counted.processing_year = how.processing.ROK;
        if (!CheckThirtyCountedDays(counted, delta, not_enough)) return false;
        // In the first pass a shortage ends the callback before the record is built, and the next
        // pass offers the variants. From the second pass on the record is built despite a
        // shortage, because its probable income decides whether the window can stand.
        if (not_enough && pass == 1 && variants_possible) {
          again = true;
          return true;
        }
        std::unique_ptr<master::Type_Kmen_obj> copy = master::Type_Kmen_obj::CreateFromRecord(employee.Image());
        const AttachmentSources sources{employee, *copy, nullptr, how.payees, window};
        if (!BuildAttachmentRecord(main, out, true, sources, static_cast<std::uint16_t>(delta), first_day_length,
                                   how.today))
          return false;
        // Uses the caller's employee, not the one of the assessment month that filled the record.
        TakeOverDecisivePeriods(*how.employee, out);
        const std::string label = EmployeeLabel(*how.employee);
        const TLastDayWorked worked =
            LastDayWorkedRule(DateItem(summary_or_start, Items<Record>::kLastWorked),
                              NumberItem(summary_or_start, Items<Record>::kHours) / 10, main_start, label, window);
        const TChildUnderFour child =
            ChildUnderFourRule(how.benefit_kind, out.Fields().get(Items<Record>::kChildBirth),
                               AttachmentRow(out, 12), how.processing, delta, main_start, label, window);
        std::array<core::TYPOBDOBI, 14> rows{};
        // Rows are read after the fill and the takeover of the decisive periods, so the unpaid
        // days belong to the months the record finally holds.
        for (int r = 0; r < 14; ++r) rows[static_cast<std::size_t>(r)] = AttachmentRow(out, r);
        const TUnpaidLeave unpaid =
            UnpaidLeaveRule(rows, current, how.unpaid_days ? how.unpaid_days : WageListUnpaidDays(employee, current, computed));
        // Shown before the remaining fields are written, when every rule that adds warnings has
        // run.
        ShowWarnings(window);
        WriteCreated(out, worked, child, unpaid, how);
        return true;
      });
    } catch (const std::exception&) {
      // Warnings collected before the exception are still shown, ahead of the error message. The
      // window is declared outside the try block so that it survives to this point.
      ShowWarnings(window);
      core::InformOk("Chyba", "Při pokusu vytvořit Přílohu pro nemocenské došlo k nenadálé chybě");
      return false;
    }
    if (!done) return false;
    // Goes straight to the second pass; out has not been filled yet, so its probable income must
    // not be tested.
    if (again) continue;
    // Too few days stand only with a probable income; the clerk tries
    // other windows until one serves or he cancels. With no other window to
    // offer there is nothing more to try, and the pass stands as it is.
    if (not_enough && ProbableIncome(out) <= 0 && variants_possible) {
      // The sixteenth pass that still falls short ends the creation with false and without a
      // message of its own.
      if (pass >= kMostPasses) return false;
      continue;
    }
    break;
  }
  // Runs once, after a pass has been accepted, so rejected windows never reach this step.
  if constexpr (!Items<Record>::kOlder) CopySummaryFields(c, how, out);
  return true;
}

}  // namespace

bool CreateAttachmentRecord(const dpn25::Type_Neschopenka_obj& c, const dpn25::Type_Dpn_obj& main,
                            const TAttachmentCreation& how, tableview::TExtTableIndexFilter*& table,
                            dpn25::Type_Dpn_obj& out) {
  return Create(c, main, how, table, out);
}

bool CreateAttachmentRecord(const dpn::Type_Neschopenka_obj& c, const dpn::Type_Dpn_obj& main,
                            const TAttachmentCreation& how, tableview::TExtTableIndexFilter*& table,
                            dpn::Type_Dpn_obj& out) {
  return Create(c, main, how, table, out);
}

}  // namespace pel::sickleave::screens
