/*
 * Answers questions about a day given as plain year, month and day numbers: its weekday, the Czech
 * names that go with it, and whether it is a public holiday. The weekday comes from the day's
 * number in the year combined with the weekday of 1 January, and the name lookups use it as an
 * index into constant tables. A holiday check tries the fixed dates or, in March and April, Easter
 * Monday, and Good Friday is recognised by looking three days ahead for that Monday. Easter Monday
 * is read from a table for the years it covers and computed for the others. No state is kept
 * between calls.
 */
#include "core/dates/S_CALENDAR.h"

#include <array>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "core/statutory/statutory_values.h"

namespace pel::core {

namespace {

// Indexed by the weekday number less one, so the order has to match the 1-7 that DayOfWeekOf
// returns.
constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota", "Neděle"};
// Counted in characters, not bytes: "Čtvrtek" has 7 letters but takes 8 bytes in UTF-8.
constexpr int kWeekdayNameWidth = 7;

constexpr std::array<std::string_view, 12> kMonthNames = {
    "leden", "únor", "březen", "duben", "květen", "červen",
    "červenec", "srpen", "září", "říjen", "listopad", "prosinec"};
constexpr int kMonthNameWidth = 8;

constexpr std::array<std::string_view, 12> kMonthNamesCapital = {
    "Leden", "Únor", "Březen", "Duben", "Květen", "Červen",
    "Červenec", "Srpen", "Září", "Říjen", "Listopad", "Prosinec"};

// Easter Monday of the years 2000-2040 as the calendars of the time printed it.
constexpr int kEasterTableFirstYear = 2000;
// One entry per year, counted from kEasterTableFirstYear and written day.month without leading
// zeros, because IsEasterMondayByTable compares whole texts. An entry left out in the middle would
// shift all the years after it.
constexpr std::array<std::string_view, 41> kEasterMondayTable = {
    "24.4", "16.4", "1.4",  "21.4", "12.4", "28.3", "17.4", "9.4",  "24.3", "13.4", "5.4",
    "25.4", "9.4",  "1.4",  "21.4", "6.4",  "28.3", "17.4", "2.4",  "22.4", "13.4", "5.4",
    "18.4", "10.4", "1.4",  "21.4", "6.4",  "29.3", "17.4", "2.4",  "22.4", "14.4", "29.3",
    "18.4", "10.4", "26.3", "14.4", "6.4",  "26.4", "11.4", "2.4"};

// The Czech civil name-day calendar, one entry per day of a leap year.
constexpr std::array<std::string_view, 366> kNameDays = {
    // January
    "Nový rok", "Karina", "Radmila", "Diana", "Dalimil", "Tři králové", "Vilma", "Čestmír",
    "Vladan", "Břetislav", "Bohdana", "Pravoslav", "Edita", "Radovan", "Alice", "Ctirad",
    "Drahoslav", "Vladislav", "Doubravka", "Ilona", "Běla", "Slavomír", "Zdeněk", "Milena",
    "Miloš", "Zora", "Ingrid", "Otýlie", "Zdislava", "Robin", "Marika",
    // February
    "Hynek", "Nela", "Blažej", "Jarmila", "Dobromila", "Vanda", "Veronika", "Milada",
    "Apolena", "Mojmír", "Božena", "Slavěna", "Věnceslav", "Valentýn", "Jiřina", "Ljuba",
    "Miloslava", "Gizela", "Patrik", "Oldřich", "Lenka", "Petr", "Svatopluk", "Matěj",
    "Liliana", "Dorota", "Alexandr", "Lumír", "Horymír",
    // March
    "Bedřich", "Anežka", "Kamil", "Stela", "Kazimír", "Miroslav", "Tomáš", "Gabriela",
    "Františka", "Viktorie", "Anděla", "Řehoř", "Růžena", "Rút / Matylda", "Ida",
    "Elena/Herbert", "Vlastimil", "Eduard", "Josef", "Světlana", "Radek", "Leona", "Ivona",
    "Gabriel", "Marián", "Emanuel", "Dita", "Soňa", "Taťána", "Arnošt", "Kvido",
    // April
    "Hugo", "Erika", "Richard", "Ivana", "Miroslava", "Vendula", "Heřman / Hermína", "Ema",
    "Dušan", "Darja", "Izabela", "Julius", "Aleš", "Vincenc", "Anastázie", "Irena", "Rudolf",
    "Valérie", "Rostislav", "Marcela", "Alexandra", "Evženie", "Vojtěch", "Jiří", "Marek",
    "Oto", "Jaroslav", "Vlastislav", "Robert", "Blahoslav",
    // May
    "Svátek práce", "Zikmund", "Alexej", "Květoslav", "Klaudie", "Radoslav", "Stanislav",
    "Statní svátek", "Ctibor", "Blažena", "Svatava", "Pankrác", "Servác", "Bonifác", "Žofie",
    "Přemysl", "Aneta", "Nataša", "Ivo", "Zbyšek", "Monika", "Emil", "Vladimír", "Jana",
    "Viola", "Filip", "Valdemar", "Vilém", "Maxmilián", "Ferdinand", "Kamila",
    // June
    "Laura", "Jarmil", "Tamara", "Dalibor", "Dobroslav", "Norbert", "Iveta / Slavoj", "Medard",
    "Stanislava", "Gita", "Bruno", "Antonie", "Antonín", "Roland", "Vít", "Zbyněk", "Adolf",
    "Milan", "Leoš", "Květa", "Alois", "Pavla", "Zdeňka", "Jan", "Ivan", "Adriana", "Ladislav",
    "Lubomír", "Petr / Pavel", "Šárka",
    // July
    "Jaroslava", "Patricie", "Radomír", "Prokop", "Státní svátek - Cyril a Metoděj",
    "Státní svátek - Mistr Jan Hus", "Bohuslava", "Nora", "Drahoslava", "Libuše / Amálie",
    "Olga", "Bořek", "Markéta", "Karolína", "Jindřich", "Luboš", "Martina", "Drahomíra",
    "Čeněk", "Ilja", "Vítězslav", "Magdaléna", "Libor", "Kristýna", "Jakub", "Anna",
    "Věroslav", "Viktor", "Marta", "Bořivoj", "Ignác",
    // August
    "Oskar", "Gustav", "Miluše", "Dominik", "Kristián", "Oldřiška", "Lada", "Soběslav",
    "Roman", "Vavřinec", "Zuzana", "Klára", "Alena", "Alan", "Hana", "Jáchym", "Petra",
    "Helena", "Ludvík", "Bernard", "Johana", "Bohuslav", "Sandra", "Bartoloměj", "Radim",
    "Luděk", "Otakar", "Augustýn", "Evelína", "Vladěna", "Pavlína",
    // September
    "Linda / Samuel", "Adéla", "Bronislav", "Jindřiška", "Boris", "Boleslav", "Regína",
    "Mariana", "Daniela", "Irma", "Denisa", "Marie", "Lubor", "Radka", "Jolana", "Ludmila",
    "Naděžda", "Kryštof", "Zita", "Oleg", "Matouš", "Darina", "Berta", "Jaromír", "Zlata",
    "Andrea", "Jonáš", "Václav", "Michal", "Jeroným",
    // October
    "Igor", "Olivie / Oliver", "Bohumil", "František", "Eliška", "Hanuš", "Justýna", "Věra",
    "Štefan / Sára", "Marina", "Andrej", "Marcel", "Renáta", "Agáta", "Tereza", "Havel",
    "Hedvika", "Lukáš", "Michaela", "Vendelín", "Brigita", "Sabina", "Teodor", "Nina",
    "Beáta", "Erik", "Šarlota / Zoe", "Státní svátek", "Silvie", "Tadeáš", "Štěpánka",
    // November
    "Felix", "Památka zesnulých", "Hubert", "Karel", "Miriam", "Liběna", "Saskie", "Bohumír",
    "Bohdan", "Evžen", "Martin", "Benedikt", "Tibor", "Sáva", "Leopold", "Otmar", "Mahulena",
    "Romana", "Alžběta", "Nikola", "Albert", "Cecílie", "Klement", "Emílie", "Kateřina",
    "Artur", "Xenie", "René", "Zina", "Ondřej",
    // December
    "Iva", "Blanka", "Svatoslav", "Barbora", "Jitka", "Mikuláš", "Ambrož / Benjamín",
    "Květoslava", "Vratislav", "Julie", "Dana", "Simona", "Lucie", "Lýdie", "Radana / Radan",
    "Albína", "Daniel", "Miloslav", "Ester", "Dagmar", "Natálie", "Šimon", "Vlasta",
    "Adam a Eva / Štědrý den", "1.svátek vánoční", "Štěpán / 2.svátek vánoční", "Žaneta",
    "Bohumila", "Judita", "David", "Silvestr"};

// Guards the month - 1 indexes into the name tables.
bool ValidMonth(int month) { return month >= 1 && month <= 12; }

// The date n days later, by plain calendar arithmetic (any year).
void ShiftDays(int& year, int& month, int& day, int n) {
  // The serial is complete before SerialToCivil writes, so the same three variables can be both
  // input and output.
  SerialToCivil(CivilToSerial(year, month, day) + n, year, month, day);
}

}  // namespace

// Each full year moves the weekday on by one and each leap year by one more, so the count of past
// years plus their leap days, modulo 7, gives the weekday. For 2024, c is 2023 and the sum 2023 +
// 505 - 20 + 5 = 2513 divides evenly by 7, which gives 1, a Monday.
int WeekdayOfJan1(int year) {
  const int c = year - 1;
  return (c + c / 4 - c / 100 + c / 400) % 7 + 1;
}

// The 2 taken off turns both one-based numbers into zero-based ones before the modulo. 1.3.2024 is
// day 61 and the year began on a Monday, so (61 + 1 - 2) % 7 + 1 = 5, a Friday. The day must be at
// least 1 for the result to stay within 1-7, which the name functions rely on when they index
// their table.
int DayOfWeekOf(int year, int month, int day) {
  return (DayOfYearOf(year, month, day) + WeekdayOfJan1(year) - 2) % 7 + 1;
}

std::string WeekdayNamePadded(int year, int month, int day) {
  return PadRightToWidth(" ", kWeekdayNames[DayOfWeekOf(year, month, day) - 1],
                         kWeekdayNameWidth);
}

// The cut has to count characters: "Út" takes three bytes, and two bytes would hold only the "Ú".
std::string WeekdayAbbrev(int year, int month, int day) {
  return utf8_substr(kWeekdayNames[DayOfWeekOf(year, month, day) - 1], 0, 2);
}

std::string MonthName(int month) {
  if (!ValidMonth(month)) return {};
  return std::string(kMonthNames[month - 1]);
}

std::string MonthNameCapital(int month) {
  if (!ValidMonth(month)) return {};
  return std::string(kMonthNamesCapital[month - 1]);
}

std::string NameDayOf(int day, int month, int year) {
  // MaxMonthDays allows 29 February in any year, so that day has a name even when the given year
  // is not a leap year.
  if (!ValidMonth(month) || day < 1 || day > MaxMonthDays(month)) return {};
  return std::string(kNameDays[DayOfLeapYearOf(year, month, day) - 1]);
}

// Gauss's Easter method with the constants 24 and 5, which hold for the years 1900-2099. For 2024,
// a = 10, b = 0 and c = 1 give d = 4 and e = 5, so Sunday is 22 + 4 + 5 = 31 March and the Monday
// is 1 April.
void EasterMondayOf(int year, int& month, int& day) {
  const int a = year % 19, b = year % 4, c = year % 7;
  const int d = (19 * a + 24) % 30;
  const int e = (2 * b + 4 * c + 6 * d + 5) % 7;
  int sunday = 22 + d + e;  // day of March
  month = 3;
  if (sunday > 31) {
    month = 4;
    sunday = d + e - 9;
    // The two exceptions of the method, each moving Easter a week earlier. 1981 gives d = 29 and e
    // = 6, so 26 April becomes 19 April; 1954 gives 25 April with a = 16, which becomes 18 April.
    if (sunday == 26) sunday = 19;
    else if (sunday == 25 && d == 28 && e == 6 && a > 10) sunday = 18;
  }
  day = sunday;
  // Done by date arithmetic because a Sunday on 31 March has its Monday in April.
  ShiftDays(year, month, day, 1);
}

bool IsEasterMonday(int year, int month, int day) {
  int m = 0, d = 0;
  EasterMondayOf(year, m, d);
  return m == month && d == day;
}

bool IsEasterMondayByTable(int year, int month, int day) {
  const int index = year - kEasterTableFirstYear;
  // Years outside the table are computed, so the answer does not stop at its last entry.
  if (index < 0 || index >= int(kEasterMondayTable.size())) return IsEasterMonday(year, month, day);
  return IntToString(day) + "." + IntToString(month) == kEasterMondayTable[index];
}

bool IsGoodFriday(int year, int month, int day) {
  // The month goes into the test together with the year, and before the law applies no date counts
  // as Good Friday.
  if (!core::statutory::law_in_force(core::statutory::LawChange::kGoodFridayHoliday, year, month)) return false;
  // ShiftDays does not reject impossible dates but rolls them over: 32 March would pass as 1
  // April. They have to be refused before the shift.
  if (!ValidMonth(month) || day < 1 || day > GregorianMonthDays(year, month)) return false;
  int y = year, m = month, d = day;
  // Good Friday is three days before Easter Monday: 29.3.2024 shifts to 1.4.2024, which is the
  // table's entry for that year.
  ShiftDays(y, m, d, 3);
  return IsEasterMondayByTable(y, m, d);
}

bool IsPublicHoliday(int year, int month, int day) {
  // The fixed holidays depend on day and month alone; the year matters only in March and April.
  switch (month) {
    case 1: return day == 1;
    case 5: return day == 1 || day == 8;
    case 7: return day == 5 || day == 6;
    case 9: return day == 28;
    case 10: return day == 28;
    case 11: return day == 17;
    case 12: return day == 24 || day == 25 || day == 26;
    // Easter Monday falls between 23 March and 26 April, and Good Friday three days earlier, so no
    // other month needs the Easter test.
    case 3:
    case 4:
      return IsEasterMondayByTable(year, month, day) || IsGoodFriday(year, month, day);
    default: return false;
  }
}

bool IsHolidayOnWeekday(int year, int month, int day) {
  // Saturday is 6 and Sunday 7. 28.9.2024 is a public holiday but a Saturday, so the result is
  // false.
  if (DayOfWeekOf(year, month, day) >= 6) return false;
  return IsPublicHoliday(year, month, day);
}

std::string QuarterMonthsText(int month, std::string_view suffix) {
  std::string months;
  // Month 0 counts with the first quarter; a month such as 13 or -1 ends up as "0-0".
  if (month >= 0 && month <= 3) months = "1-3";
  else if (month >= 4 && month <= 6) months = "4-6";
  else if (month >= 7 && month <= 9) months = "7-9";
  else if (month >= 10 && month <= 12) months = "10-12";
  else months = "0-0";
  return months + "/" + std::string(suffix);
}

}  // namespace pel::core
