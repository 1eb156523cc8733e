/*
 * Builds the Czech names and descriptions of absence deviations and of the hour, calendar-day and
 * working-day items, and hands them out as read-only lists. Constant rows are cut to the field
 * widths and turned into records; rows that differ only by code are copied from the first
 * deviation table. The three item lists open with the same 21 deviation rows and go on with rows
 * of their own, and each gets a parallel list of short labels. Everything is built together when a
 * list is first asked for, and is then shared by all the accessors. The order of the constant rows
 * matters, because several steps pick a row by its position.
 */
#include "reports/payslips/AbsenceTexts.h"

#include <algorithm>
#include <string_view>

#include "core/text/S_NUM.h"
#include "core/text/utf8.h"

namespace pel::reports {

namespace {

// One row as written down: a null short or medium name is the long name
// cut to the field, a null description is the long name.
struct Src {
  // A code has a meaning only within its own table: 22 is weekend hours among the hour items but a
  // paid holiday among the calendar-day and working-day items.
  std::uint16_t code;
  // The three names are written for fields of different widths. A text longer than its field is
  // cut without notice when the record is made, so a new name should be counted in characters
  // first.
  const char* short_name;
  const char* medium_name;
  // Null here marks a row of the second deviation table that has no texts of its own and is copied
  // from the first table. Other rows have to give a long name, because the remaining texts fall
  // back on it.
  const char* long_name;
  // Not cut to any width, so it may run to several sentences, including the notes on special
  // values that the names have no room for.
  const char* description;
};

// Deviation kinds 1 to 21, 35, 37, 38, 39, 42 and 45 (rows 1 to 27).
constexpr Src kDeviationHead[] = {
    {1, "Mateřská dovol.", "Mateřská dovolená", "Mateřská dovolená", nullptr},
    {2, "Nemoc", "Nemoc - neschopnost", "Nemoc - neschopnost",
     "Pracovní neschopnost pro nemoc, lázeňská péče s nárokem na nemocenské(ZVL 998=nevyplácet, 997=náhrada "
     "nenáleží)"},
    {3, "OČR", "OČR - neschopnost", "OČR - neschopnost", nullptr},
    {4, "Úraz nepracovní", "Nepracovní úraz", "Nepracovní úraz",
     "Pracovní neschopnost pro úraz nepracovní(ZVL 998=nevyplácet, 997=náhrada nenáleží)"},
    {5, "Prac.úraz/nemoc", "Prac.úraz/nemoc z p.", "Pracovní úraz/nemoc z povolání", nullptr},
    {6, "Karanténa", "Karanténa", "Karanténa",
     "Pracovní neschopnost - karanténa(ZVL 998=nevyplácet, 997=náhrada nenáleží, 996=neuplatňovat příspěvek v "
     "karanténě (Izolačku) )"},
    {7, "Prostoje/škol.", "Prostoje/škol.zam.", "Prostoje/školení zaměstnanců",
     "Prostoje/školení placené procentem průměrného výdělku (Zvl=0) nebo tarifem (Zvl=1)"},
    {8, "Náhradní práce", "Náhr. práce/jiná", "Náhradní práce/výkon jiné",
     "Náhradní práce/výkon jiné práce podle § 41 zákoníku práce placený procentem průměrného výdělku"},
    {9, "Dovolená", "Dovolená", "Dovolená",
     "Řádná dovolená na zotavenou( pro KatZprac=3,4 se zadává celkový počet hodin )"},
    {10, "Volno plac.zam.", "Volno placené zam.", "Volno plac.zam./překážky zam.",
     "Zákonné volno placené - překážky na straně zaměstnance( ZVL=1 pro placené volno dle kolektivní smlouvy, "
     "ZVL=7 pro volno souvisejícím s\u00A0akcí pro děti a\u00A0mládež)"},
    {11, "Studium plac.", "Stud. volno placené", "Studijní volno placené",
     "Studijní volno placené. (ZVL=0 nezadané - náhrada je placena průměrným výdělkem, ZVL=1 náhrada je placena "
     "tarifem) "},
    {12, "Volno plac.org.", "Volno plac.org/přek.", "Volno plac.org./překážky org.",
     "Překážky na straně organizace - placené(v ZVL je možné zadat procento náhrady)"},
    {13, "Refundace", "Práce za refund.mzdy", "Práce za refundaci mzdy",
     "Zapůjčení zaměstnance jiné organizaci za refundaci mezd ( ZVL= 0 nezadané je placené průměrným výdělkem, "
     "ZVL=1 náhrada je placena tarifem)"},
    {14, "Zák.volno nepl.", "Zák. volno neplacené", "Zák.volno nepl/překážky zam.",
     "Zákonné volno neplacené - překážky na straně zaměstnance (odpracovaný den pro dovolenou) - jen "
     "vyjmenované v nař. vlády č. 590/2006 Sb."},
    {15, "Absence neoml.", "Absence neomluvená", "Absence neomluvená", nullptr},
    {16, "Mimoř.volno nep", "Mimoř. volno neplac.", "Mimořádné volno neplacené", nullptr},
    {17, "Výkon trestu", "Výkon trestu/vazba", "Výkon trestu/vyšetřovací vazba", nullptr},
    {18, "Studium nepl.", "Stud. volno neplac.", "Studijní volno neplacené", nullptr},
    {19, "Vynětí z evid.", "Vynětí z evid. stavu", "Vynětí z evidenčního stavu", nullptr},
    {20, "Vojen. cvičení", "Vojenské cvičení", "Vojenské cvičení", nullptr},
    {21, "Rod.dov./otcov.", "Rodič. dov./otcovská", "Rodičovská dovolená / otcovská",
     "Rodičovská dovolená - neplacená / otcovská(ZVL=0 nezadáno\u00A0rodičovská,ZVL=7 otcovská)"},
    {35, "Indik.noční sm.", "Indik. noční směna", "Indik. noční sm. na prac. den", nullptr},
    {37, "Překážky-počasí", "Překážky - počasí", "Překážky-počasí plac. proc. PV",
     "Překážky v práci z důvodu nepříznivých povětrnostních vlivů placené procentem průměrného výdělku"},
    {38, "Výluka-volno", "Výluka - volno plac.", "Výluka-volno plac.proc.prům.v.",
     "Výluka - volno placené procentem průměrného výdělku"},
    {39, "Dny bez strav.", "Dny bez stravenek", "Dny bez nároku na stravenky", nullptr},
    {42, "Zdr.volno-sickD", "Zdr.volno(sick days)", "Zdravotní volno (sick days)",
     "Zdravotní volno (sick days) placené průměrným výdělkem (Typ zdrav.volna = 1) nebo tarifem (Typ zdrav.volna "
     "= 0)"},
    {45, "Osob.volno-free", "Osob.volno(free day)", "Osobní volno (free days)", nullptr},
};

// Shared text for codes 1024 to 1026. "%d" is replaced by a plain text search, not by a formatting
// function, so it has to stay in the text exactly once and a percent sign needs no doubling.
constexpr const char* kOvertimeDescription =
    "Odpracované hodiny přesčas s příplatkem dle sazby %d z parametrů výpočtu(do ZVL lze zadat počet odprac. "
    "dnů...přesčas se jinak do odpracovaných nepočítá )";

// Rows 46 to 74; a code of the head table repeats that row's texts.
constexpr Src kDeviationTail[] = {
    {1022, "Hod.So,Ne-II", "Hod. So,Ne - II.saz", "Odpr. hod. v So,Ne dle sazby 2", nullptr},
    {1023, "Hod.So,Ne-I", "Hod. So,Ne - I.saz", "Odpr. hod. v So,Ne dle sazby 1", nullptr},
    {1024, "Hod.přesčas-I", "Hod.přesčas-I.saz", "Odpr. hod. přesč. dle sazby 1", nullptr},
    {1025, "Hod.přesčas-II", "Hod.přesčas-II.saz", "Odpr. hod. přesč. dle sazby 2", nullptr},
    {1026, "Hod.přesčas-III", "Hod.přesčas-III.saz", "Odpr. hod. přesč. dle sazby 3", nullptr},
    {1027, "Hod.svátek sm.", "Hod. svátek směna", "Odpr.hod.svátek sm.přípl.saz.",
     "Odpracované hodiny ve svátek ve směně s příplatkem dle sazby za svátek z parametrů výpočtu (Pracovní "
     "režimy), ( ZVL=999 Práce bez příplatku ve svátek, za kterou zaměstnanec chce čerpat náhradní volno)"},
    {1028, "Hod.sv.přesč.I", "Hod.svátek přesč.I", "Odpr.hod.sv.přesč.přípl.1+sv.",
     "Odpracované hodiny přesčas ve svátek s příplatkem dle sazby 1 a sazby za svátek z parametrů výpočtu, ( "
     "ZVL=999 Práce bez příplatku ve svátek, za kterou zaměstnanec chce čerpat náhradní volno)"},
    {1029, "Hod.sv.přesč.II", "Hod.svátek přesč.II", "Odpr.hod.sv.přesč.přípl.2+sv.",
     "Odpracované hodiny přesčas ve svátek s příplatkem dle sazby 2 a sazby za svátek z parametrů výpočtu, ( "
     "ZVL=999 Práce bez příplatku ve svátek, za kterou zaměstnanec chce čerpat náhradní volno)"},
    {1030, "Přesčas bez př.", "Přesčas bez příplat.", "Odpr.hod.přesčas bez příplatku", nullptr},
    {1031, "Náhradní volno", "Náhradní volno", "Náhradní volno",
     "Náhradní volno čerpané. Při čerpání  náhradního volna za  svátek se v odchylce 1031 do sloupce Zvl=999 a "
     "zaměstnanci se vypočte za náhradní volno náhrada ve výši průměrného výdělku"},
    {1032, "Hod.dny 2.sm.", "Hod. a dny 2. směny", "Odpr.hod.a dny s přípl.za 2.sm", nullptr},
    {1033, "Hod.dny 3.sm.", "Hod. a dny 3. směny", "Odpr.hod.a dny s přípl.za 3.sm", nullptr},
    {1034, "Hod.dny 4.sm.", "Hod. a dny 4. směny", "Odpr.hod.a dny s přípl.za 4.sm", nullptr},
    {1035, "Hod.noční sm.", "Hod. noční směny", "Odpr.hod.s přípl. za noční sm.", nullptr},
    {1036, "Odprac. doba", "Odpracovaná doba", "Odpracovaná doba",
     "Odpracovaná doba zadaná touto odchylkou má přednost před pracovním režimem zaměstnance"},
    {1037, nullptr, nullptr, nullptr, nullptr},
    {1038, nullptr, nullptr, nullptr, nullptr},
    {1040, "Pohot.mimo prac", "Pohotov. mimo praco.", "Pohot. mimo praco.plac. sazbou",
     "Pohotovost mimo pracoviště placená sazbou z tabulky příplatků dle zadaného Zvl=1(2) buď 1. nebo 2. "
     "sazbou"},
    {1041, "Odpr.hod.neprop", "Odprac. hod. neprop.", "Odpr.hod.neprop. i záp. do 42c",
     "Odpracované hodiny neproplacené (lze zadat kladné i záporné) - hodiny pro zápis na účet pracovní doby "
     "(kmen. údaj 42c)"},
    {1042, nullptr, nullptr, nullptr, nullptr},
    {1043, "Dělené směny", "Počet dělených směn", "Počet dělených směn", nullptr},
    {1044, "Hod.ztíž.prostř", "Hod. ztíž. prostředí", "Hod.odpr.ve ztíž.prac.prostř.", nullptr},
    {1045, nullptr, nullptr, nullptr, nullptr},
    {1052, "Hod.pedag.nad", "Hod.pedag.nad úvazek", "Hod. pedagog. čin. nad úvazek", nullptr},
    {2009, "Propl.nevyč.dov", "Propl. nevyč. dovol.", "Proplacení nevyčerp. dovolené", nullptr},
    {9024, "Opr.přes.1024", "Opr.přesčas min.1024", "Opr.přes.hod.min.obd.odch.1024", nullptr},
    {9025, "Opr.přes.1025", "Opr.přesčas min.1025", "Opr.přes.hod.min.obd.odch.1025", nullptr},
    {9026, "Opr.přes.1026", "Opr.přesčas min.1026", "Opr.přes.hod.min.obd.odch.1026", nullptr},
    {1021, "Otcovská-hod.", "Otcovská dov. - hod.", "Otcovská dovolená - hod.", nullptr},
};

// Hour items 22 to 77.
constexpr Src kHourTail[] = {
    {22, "Hod.So,Ne-II", "Hod. So,Ne - II.saz", "Odpr. hod. v So,Ne dle sazby 2", nullptr},
    {23, "Hod.So,Ne-I", "Hod. So,Ne - I.saz", "Odpr. hod. v So,Ne dle sazby 1", nullptr},
    {24, "Hod.přesčas-I", "Hod.přesčas-I.saz", "Odpr. hod. přesč. dle sazby 1", nullptr},
    {25, "Hod.přesčas-II", "Hod.přesčas-II.saz", "Odpr. hod. přesč. dle sazby 2", nullptr},
    {26, "Hod.přesčas-III", "Hod.přesčas-III.saz", "Odpr. hod. přesč. dle sazby 3", nullptr},
    {27, "Hod.svátek sm.", "Hod. svátek směna", "Odpr.hod.svátek sm.přípl.saz.", nullptr},
    {28, "Hod.sv.přesč.I", "Hod.svátek přesč.I", "Odpr.hod.sv.přesč.přípl.1+sv.", nullptr},
    {29, "Hod.sv.přesč.II", "Hod.svátek přesč.II", "Odpr.hod.sv.přesč.přípl.2+sv.", nullptr},
    {30, "Hod v úkol.mzdě", "Hod. v úkolové mzdě", "Hodiny v úkolové mzdě", nullptr},
    {31, "Hod ve směně", "Hodiny ve směně", "Hodiny ve směně", nullptr},
    {32, "Hod ve 2.směně", "Hodiny ve 2. směně", "Hodiny ve 2. směně", nullptr},
    {33, "Hod ve 3.směně", "Hodiny ve 3. směně", "Hodiny ve 3. směně", nullptr},
    {34, "Hod ve 4.směně", "Hodiny ve 4. směně", "Hodiny ve 4. směně", nullptr},
    {35, "Hod v noční sm.", "Hodiny v noční směně", "Hodiny v noční směně", nullptr},
    {36, "Odpr.hod.celkem", "Odprac. hodiny celk.", "Odpracované hodiny celkem", nullptr},
    {37, "Překážky-počasí", "Překážky - počasí", "Překážky-počasí plac. proc. PV", nullptr},
    {38, "Výluka-volno", "Výluka - volno plac.", "Výluka-volno plac.proc.prům.v.", nullptr},
    {39, "Hod.nahr.karant", "Hod. náhr. karantény", "Hodiny náhrady karantény", nullptr},
    {40, "Pohot.mimo prac", "Pohotov. mimo praco.", "Pohot. mimo praco.plac. sazbou", nullptr},
    {41, "Svátek neplac.", "Svátek neplacený", "Svátek neplacený", nullptr},
    {42, "Svátek placený", "Svátek placený", "Svátek placený", nullptr},
    {43, "Fond PD skut.", "Fond PD skutečný", "Fond pracovní doby skutečný", nullptr},
    {44, "Hod.nevybr.dov.", "Hod. nevybrané dov.", "Hodiny nevybrané dovolené", nullptr},
    {45, "Fond PD plný", "Fond prac. doby plný", "Fond pracovní doby plný", nullptr},
    {46, "Hod.plac.vol.KS", "Hod. plac. volna KS", "Hodiny placeného volna dle KS", nullptr},
    {47, "Skut.úvazek", "Skutečný úvazek", "Skutečný úvazek v měsíci", nullptr},
    {48, "Náhradní volno", "Náhradní volno", "Náhradní volno", nullptr},
    {49, "Hod.pro náhr.v.", "Hod. pro náhr. volno", "Hodiny pro náhradní volno", nullptr},
    {50, "Hod.nem.OČR sv.", "Hod. nemoci/OČR sv.", "Hodiny nemoci a OČR ve svátek", nullptr},
    {51, "Nezapl.odpr.hod", "Nezapl. odprac. hod.", "Nezaplacené odpracované hodiny", nullptr},
    {52, "Hod.pedag.nad", "Hod.pedag.nad úvazek", "Hod. pedagog. čin. nad úvazek", nullptr},
    {53, "Hod.nepl.OČR", "Hod. neplac. OČR", "Hodiny neplaceného OČR", nullptr},
    {54, "Zákonný úvazek", "Zákonný úvazek", "Zákonný úvazek v měsíci", nullptr},
    {55, "Hod.1-3 dny nem", "Hod. 1.-3.den nemoci", "Hodiny za první 3 dny nemoci", nullptr},
    {56, "Hod.nepl.PN", "Hod. neplac. PN", "Hodiny neplacené prac.nesch.", nullptr},
    {57, "Hod.propl.PN", "Hod. proplac. PN", "Hodiny proplac. prac. neschop.", nullptr},
    {58, "Hod.ztíž.prostř", "Hod. ztíž. prostředí", "Hod.odpr.ve ztíž.prac.prostř.", nullptr},
    {59, "Hod.riz.kat.3", "Hod. rizik. práce k3", "Hodiny rizikové práce  kat. 3", nullptr},
    {60, "Hod.riz.kat.4", "Hod. rizik. práce k4", "Hodiny rizikové práce  kat. 4", nullptr},
    {61, "Fond PD konto", "Fond PD při kontu", "Fond pracovní doby při kontu", nullptr},
    {62, "Sjedn.fond PD", "Sjednaný fond PD", "Sjednaný fond PD při kontu", nullptr},
    {63, "Stanov.fond PD", "Stanovený fond PD", "Stanovený fond PD", nullptr},
    {64, "Zdr.volno-sickD", "Zdr.volno(sick days)", "Zdravotní volno (sick days)", nullptr},
    {65, "Hod.NV za sv.", "Hod. NV za svátek", "Hodiny náhrad. volna za svátek", nullptr},
    {66, "Osob.volno-free", "Osob.volno(free day)", "Osobní volno (free days)", nullptr},
    {67, "Hod.náhr.60%", "Hod. náhrad 60% virB", "Hodiny náhrad ve výši 60% virB", nullptr},
    {68, "Hod.náhr.80%", "Hod. náhrad 80% virB", "Hodiny náhrad ve výši 80% virB", nullptr},
    {69, "Hod.náhr.100%", "Hod. náhr. 100% virB", "Hodiny náhr. ve výši 100% virB", nullptr},
    {70, "Hod.náhr.Ost%", "Hod. náhr. Ost% virB", "Hodiny náhr. ve výši Ost% virB", nullptr},
    {71, "Otcovská", "Otcovská", "Otcovská", nullptr},
    {72, "Čerp.dov.2020", "Čerpání dovol. 2020", "Čerpání dovolené 2020", nullptr},
    {73, "Hod.nad zkr.úv.", "Hod. nad zkrác.úvaz.", "Hodiny nad zkrácený úvazek", nullptr},
    {74, "Hod.akce děti", "Hod. náhr. akce děti", "Hodiny náhrada mzdy akce děti", nullptr},
    {75, "Čerp.dov.loňské", "Čerpání dov. loňské", "Čerpání dovolené loňské", nullptr},
    {76, "Zůst.dov.hod.", "Zůstatek dov. v hod.", "Zůstatek dovolené v hodinách", nullptr},
    {77, "Suma týd.úvaz.", "Suma týd. úvaz. slev", "Suma týd. úvaz. zam. se slevou", nullptr},
};

// Calendar-day items 22 to 58.
constexpr Src kCalendarDayTail[] = {
    {22, "Svátek placený", "Svátek placený", "Svátek placený", nullptr},
    {23, "Fond PD skut.", "Fond PD skutečný", "Fond pracovní doby skutečný", nullptr},
    {24, "KD před vstup.", "KD před vstupem", "Kalendářní dny před vstupem", nullptr},
    {25, "Studující", "Studující (ne KD)", "Studující (ne KD)", nullptr},
    {26, "Mzdová soustava", "Mzdová soustava", "Mzdová soustava (ne KD)", nullptr},
    {27, "JKP", "JKP (ne KD)", "JKP (ne KD)", nullptr},
    {28, "Skladba mezd", "Skladba mezd (ne KD)", "Skladba mezd (ne KD)", nullptr},
    {29, "Otcovská dov.", "Otcovská dovolená", "Otcovská dovolená", nullptr},
    {30, "Účast na NP", "Účast na NP (ne KD)", "Účast na NP (ne KD)", nullptr},
    {31, "Nástup na MD", "Nástup na MD (ne KD)", "Nástup na MD (ne KD)", nullptr},
    {32, "Dny nepl.nemoci", "Dny neplac. nemoci", "Dny neplacené nemoci", nullptr},
    {33, "Dny nepl.OČR", "Dny neplac. OČR", "Dny neplaceného OČR", nullptr},
    {34, "Druh činnosti", "Druh činnosti", "Druh činnosti (ne KD)", nullptr},
    {35, "Specif.činnosti", "Specifikace činnosti", "Specifikace činnosti (ne KD)", nullptr},
    {36, "Dlouh.ošetřov.", "Dlouhodobé ošetřov.", "Dlouhodobé ošetřování", nullptr},
    {37, "Překážky-počasí", "Překážky - počasí", "Překážky-počasí plac. proc. PV", nullptr},
    {38, "Výluka-volno", "Výluka - volno plac.", "Výluka-volno plac.proc.prům.v.", nullptr},
    {39, "Uplatnění slevy", "Uplatnění slevy", "Uplatnění slevy (ne KD)", nullptr},
    {40, "Pohlaví", "Pohlaví (ne KD)", "Pohlaví (ne KD)", nullptr},
    {41, "Stupeň ZPS", "Stupeň ZPS (ne KD)", "Stupeň ZPS (ne KD)", nullptr},
    {42, "Typ zaměst. SP", "Typ zaměstnání SP", "Typ Zaměstnání SP (ne KD)", nullptr},
    {43, "Vylouč.dny DVZ", "Vyloučené dny DVZ", "Vyloučené dny pro DVZ", nullptr},
    {44, "Souběh", "Souběh (ne KD)", "Souběh (ne KD)", nullptr},
    {45, "Dny pojišt. EL", "Dny pojištění EL", "Dny pojištění Evid. list", nullptr},
    {46, "Vylouč.dny EL", "Vyloučené dny EL", "Vyloučené dny Evid. list", nullptr},
    {47, "Vylouč.dny MD", "Vyloučené dny MD EL", "Vyloučené dny MD EL", nullptr},
    {48, "Konto PD", "Konto pracovní doby", "Konto pracovní doby", nullptr},
    {49, "Rezerva KD 49", "Rezerva KD 49", "Rezerva KD 49", "Rezerva KD 49"},
    {50, "Rezerva KD 50", "Rezerva KD 50", "Rezerva KD 50", "Rezerva KD 50"},
    {51, "Účast na SP", "Účast na soc. poj.", "Účast na soc. pojištění(ne KD)", nullptr},
    {52, "Nevylouč.doba", "Nevyloučená doba", "Nevyloučená doba", nullptr},
    {53, "Nevyl.doba nár.", "Nevyl. doba po nár.", "Nevyloučená doba po nároku", nullptr},
    {54, "Nevyl.doba MD", "Nevyl. doba mateř.", "Nevyloučená doba mateřská dov.", nullptr},
    {55, "Rodinný stav", "Rodinný stav", "Rodinný stav (neKD)", nullptr},
    {56, "Konec v měsíci", "Zam. končí v měsíci", "Zam. končí v měsíci (neKD)", nullptr},
    {57, "Dův. slevy poj.", "Důvod slevy na poj.", "Důvod slevy na pojistném(neKD)", nullptr},
    {58, "Dny placené PN", "Dny placené PN", "Dny placené PN", nullptr},
};

// Working-day items 22 to 56 (57 and 58 are reserves, 59 and 60 the
// sick days and free days).
constexpr Src kWorkingDayTail[] = {
    {22, "Svátek placený", "Svátek placený", "Svátek placený", nullptr},
    {23, "Fond PD skut.", "Fond PD skutečný", "Fond pracovní doby skutečný", nullptr},
    {24, "Dny 2.směny", "Dny 2.směny", "Dny 2.směny", nullptr},
    {25, "Dny 3.směny", "Dny 3.směny", "Dny 3.směny", nullptr},
    {26, "Dny 4.směny", "Dny 4.směny", "Dny 4.směny", nullptr},
    {27, "Nepracovní dny", "Nepracovní dny", "Nepracovní dny", nullptr},
    {28, "Odpracované dny", "Odpracované dny", "Odpracované dny", nullptr},
    {29, "Evid.stav konec", "Evid. stav na konci", "Evidenční stav na konci měsíce", nullptr},
    {30, "Svátek neplac.", "Svátek neplacený", "Svátek neplacený", nullptr},
    {31, "Dny plac.vol.KS", "Dny plac. volna KS", "Dny placeného volna dle KS", nullptr},
    {32, "Pracovní stav", "Pracovní stav", "Pracovní stav (ne PD)", nullptr},
    {33, "Platová třída", "Platová třída", "Platová třída (ne PD)", nullptr},
    {34, "Evid.počet P204", "Evid. počet P204", "Evidenční počet/stav pro P204", nullptr},
    {35, "Přepoč.ev.P204", "Přepočtený ev. P204", "Přepočtený evidenční poč. P204", nullptr},
    {36, "Platový stupeň", "Platový stupeň", "Platový stupeň (ne PD)", nullptr},
    {37, "Překážky-počasí", "Překážky - počasí", "Překážky-počasí plac. proc. PV", nullptr},
    {38, "Výluka-volno", "Výluka - volno plac.", "Výluka-volno plac.proc.prům.v.", nullptr},
    {39, "Dny bez strav.", "Dny bez stravenek", "Dny bez nároku na stravenky", nullptr},
    {40, "Zdravotní poj.", "Zdravotní pojišťovna", "Zdravotní pojišťovna (ne PD)", nullptr},
    {41, "Dny propl.dov.", "Dny proplacené dov.", "Dny proplacené dovolené", nullptr},
    {42, "Kateg.zúčtování", "Kategorie zúčtování", "Kategorie zúčtování", nullptr},
    {43, "Dělené směny", "Počet dělených směn", "Počet dělených směn", nullptr},
    {44, "Odstupné-měs.", "Odstupné: měsíce", "Odstupné: počet měsíců", nullptr},
    {45, "Dny poj.po nár.", "Dny pojišt. po nár.", "Dny pojištění po nároku EL", nullptr},
    {46, "Dny nem.po nár.", "Dny nemoci po nár.", "Dny nemoci po nároku Evid.list", nullptr},
    {47, "Dny vol.po nár.", "Dny volna po nár.", "Dny volna po nároku Evid. list", nullptr},
    {48, "Dny stravné", "Dny stravné", "Dny stravné", nullptr},
    {49, "Zdr.volno-nárok", "Zdrav.volno-Nárok", "Zdrav.volno-Nárok(ne PD)", nullptr},
    {50, "Osob.volno-nár.", "Osob.volno-Nárok", "Osob.volno-Nárok (ne PD)", nullptr},
    {51, "Kateg.zpracov.", "Kategorie zpracování", "Kategorie zpracování (ne PD)", nullptr},
    {52, "Otcovská", "Otcovská", "Otcovská", nullptr},
    {53, "Čerp.dov.2020", "Čerpání dovol. 2020", "Čerpání dovolené 2020", nullptr},
    {54, "Neodpr.dny DAZ", "Neodprac. dny DAZUD", "Neodpracované dny DAZUD", nullptr},
    {55, "Zůst.dov.dny", "Zůstatek dov. dny", "Zůstatek dovolené ve dnech", nullptr},
    {56, "Důchodce", "Důchodce", "Důchodce", nullptr},
};

// Shortens by characters, not bytes. Czech letters with accents take two bytes in UTF-8, so
// "Karanténa" is 9 characters but 10 bytes, and a cut by bytes could split a letter in half.
std::string Cut(std::string_view text, std::size_t chars) {
  // A text that just fills the field is returned whole; only a longer one loses its end.
  return core::utf8_length(text) <= chars ? std::string(text) : core::utf8_substr(text, 0, chars);
}

// Turns a constant row into a record that owns its strings. The long name must not be null, as it
// is read without a check; Build sorts out the rows without one before calling this.
TItemTextRec Make(const Src& s) {
  TItemTextRec r;
  r.code = s.code;
  r.long_name = Cut(s.long_name, kItemLongNameChars);
  // The fallback starts from the full long name of the constant row, not from the record's already
  // shortened one, so each field is cut once and to its own width.
  r.medium_name = Cut(s.medium_name ? s.medium_name : s.long_name, kItemMediumNameChars);
  r.short_name = Cut(s.short_name ? s.short_name : s.long_name, kItemShortNameChars);
  // Takes the long name uncut, so the description can be longer than the record's long name even
  // when the row gives none.
  r.description = s.description ? s.description : s.long_name;
  return r;
}

// A copy of another row's texts under another code.
TItemTextRec CopyAs(const TItemTextRec& from, std::uint16_t code) {
  TItemTextRec r = from;
  // Only the code changes; the names and the description stay those of the source row, and the
  // source itself is not touched.
  r.code = code;
  return r;
}

// Fills the rate into the shared overtime text: rate 2 gives "dle sazby 2". Only the first "%d" is
// replaced.
std::string OvertimeDescription(int rate) {
  std::string text = kOvertimeDescription;
  // The replaced length of 2 is that of "%d". If the mark were gone from the text, replace would
  // be given a position past the end and would throw.
  text.replace(text.find("%d"), 2, std::to_string(rate));
  return text;
}

struct AbsenceTextsTables {
  // Records in display order. In the three item lists the record at index i has the code i + 1;
  // the deviation list has gaps in its codes and does not follow that rule.
  std::vector<TItemTextRec> deviation, hour, calendar_day, working_day;
  // Label i belongs to record i of the list with the same name. Deviations have no labels.
  std::vector<std::string> hour_labels, calendar_day_labels, working_day_labels;
};

// Finds a row of the first table by code, needed where code and position part: code 37 stands at
// index 22. The result refers into the given vector and is valid only as long as that is.
const TItemTextRec& HeadRowOfCode(const std::vector<TItemTextRec>& head, int code) {
  // The code has to be present, because the iterator is dereferenced without a test against the
  // end. Build asks only for 37, 38, 42 and 45, which the first table holds.
  return *std::find_if(head.begin(), head.end(), [&](const TItemTextRec& r) { return r.code == code; });
}

// Makes one label per row from the letter, the row's number and the short name. Index 21 of the
// hour items gives "H 22 Hod.So,Ne-II" before the cut.
std::vector<std::string> Labels(std::string_view letter, const std::vector<TItemTextRec>& rows) {
  std::vector<std::string> labels;
  labels.reserve(rows.size());
  // The number is the position plus one, not the record's code. The two agree only while a list
  // has no gap, so a row left out would shift the numbers of all the labels after it.
  for (std::size_t i = 0; i < rows.size(); ++i)
    labels.push_back(Cut(std::string(letter) + core::IntToStrPadLeft("0", static_cast<std::int64_t>(i + 1), 2) +
                             " " + rows[i].short_name,
                         kItemLabelChars));
  return labels;
}

// Makes the deviations first, as the other three lists borrow rows from them, then the items and
// last the labels. The finished deviation list has 27 + 18 + 29 = 74 rows.
AbsenceTextsTables Build() {
  AbsenceTextsTables t;
  for (const Src& s : kDeviationHead) t.deviation.push_back(Make(s));
  // A copy of the 27 rows made so far. It stays as it is while the deviation list grows, so the
  // steps below can pick rows from it by position.
  const std::vector<TItemTextRec> head = t.deviation;
  // Adds codes 1001 to 1018 with the texts of 1 to 18. Row n of the first table has the code n up
  // to 21, so 1009 repeats the texts of 9, "Dovolená".
  for (int row = 1; row <= 18; ++row)
    t.deviation.push_back(CopyAs(head[static_cast<std::size_t>(row - 1)], static_cast<std::uint16_t>(1000 + row)));
  // Rows are added in the order written, which is not the order of codes: 1021 comes last, after
  // 9026. A search by code therefore cannot count on a sorted list.
  for (const Src& s : kDeviationTail) {
    // Has to be tested before Make is called, since that would read the missing long name.
    if (s.long_name == nullptr) {
      // The source code is the row's own less 1000, so 1037 takes the texts of 37,
      // "Překážky-počasí", and 1045 those of 45. A new row without texts therefore needs its
      // counterpart in the first table.
      t.deviation.push_back(CopyAs(HeadRowOfCode(head, s.code - 1000), s.code));
      continue;
    }
    TItemTextRec r = Make(s);
    // Replaces the long name that Make has put in as the description. 1024 gives rate 1, 1025 rate
    // 2 and 1026 rate 3; codes 9024 to 9026 lie outside the range and keep their long names.
    if (s.code >= 1024 && s.code <= 1026) r.description = OvertimeDescription(s.code - 1023);
    t.deviation.push_back(std::move(r));
  }

  // Starts an item list with the rows for codes 1 to 21 and adds the list's own rows. The first 21
  // items thus share names and descriptions with the deviations, and a change there shows in all
  // four lists.
  auto items = [&](std::vector<TItemTextRec>& rows, const auto& tail) {
    // Stops at 21 because the next row of the first table has the code 35, while the tails go on
    // from 22.
    for (int row = 0; row < 21; ++row) rows.push_back(head[static_cast<std::size_t>(row)]);
    // A tail has to begin with 22 and go up by one, or codes and label numbers would no longer
    // agree. Item rows are written out even where a deviation has the same name, so a corrected
    // text has to be changed in each place.
    for (const Src& s : tail) rows.push_back(Make(s));
  };
  // 21 shared rows and 56 of its own make 77 hour items.
  items(t.hour, kHourTail);
  // 21 shared rows and 37 of its own make 58 calendar-day items, with the reserves 49 and 50
  // already written in the table.
  items(t.calendar_day, kCalendarDayTail);
  // Reaches only item 56; the four rows that complete the list are added next and have to follow
  // in this order.
  items(t.working_day, kWorkingDayTail);
  for (std::uint16_t n : {57, 58}) {
    // One text serves all the names and the description. It is ten characters long and goes into
    // the record without passing through Cut.
    const std::string text = "Rezerva " + std::to_string(n);
    t.working_day.push_back({n, text, text, text, text});
  }
  // Index 25 is the 26th row of the first table, code 42, the sick days. The index depends on the
  // row order there: a row inserted before it would put other texts under item 59.
  t.working_day.push_back(CopyAs(head[25], 59));
  // Index 26 is the last row of the first table, code 45, the free days. This brings the
  // working-day items to 60.
  t.working_day.push_back(CopyAs(head[26], 60));

  // Labels are made only now because they copy the short names: a row added to a list after this
  // point would have no label. The space belongs to the prefix and separates the letter from the
  // number.
  t.hour_labels = Labels("H ", t.hour);
  t.calendar_day_labels = Labels("K ", t.calendar_day);
  t.working_day_labels = Labels("P ", t.working_day);
  return t;
}

// The tables are built at the first call and kept until the program ends, so references handed out
// by the accessors stay valid. Later calls return the same object.
const AbsenceTextsTables& TheTables() {
  // Initialization of a local static is guarded by the language, so two threads that come first
  // together still build the tables once. If building throws, the next call tries again.
  static const AbsenceTextsTables tables = Build();
  return tables;
}

}  // namespace

// Look a deviation up by its code, not by index: index 27 holds 1001, and 1021 is the last of the
// 74 rows.
const std::vector<TItemTextRec>& DeviationTexts() { return TheTables().deviation; }
// For this and the next two lists, item n is at index n - 1, so item 77, the last of the hours, is
// at index 76. The index is not checked here.
const std::vector<TItemTextRec>& HourItemTexts() { return TheTables().hour; }
const std::vector<TItemTextRec>& CalendarDayItemTexts() { return TheTables().calendar_day; }
const std::vector<TItemTextRec>& WorkingDayItemTexts() { return TheTables().working_day; }
// Labels run parallel to HourItemTexts(), so one index serves both; the same holds for the
// calendar-day and working-day pairs below.
const std::vector<std::string>& HourItemLabels() { return TheTables().hour_labels; }
const std::vector<std::string>& CalendarDayItemLabels() { return TheTables().calendar_day_labels; }
// Covers all 60 items, with the reserves 57 and 58 labelled like the others.
const std::vector<std::string>& WorkingDayItemLabels() { return TheTables().working_day_labels; }

}  // namespace pel::reports
