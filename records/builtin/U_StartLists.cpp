/*
 * Supplies fixed code lists and ready-made selection texts. Each list is built inside its function
 * on the first call, kept in a local static until the program ends and handed out by const
 * reference, so callers share one copy. The two coded tables carry a short and a long text per
 * row; the selection lists are plain strings of the form code...text, opened by a line for no
 * entry or no disability. Only the disability list depends on outside values, and so only it can
 * fail for want of data.
 */
#include "records/builtin/U_StartLists.h"

#include <iterator>
#include <stdexcept>
#include <string>

#include "params/start/TParamSpust_obj.h"
#include "payrolldata/constants/statutory_values.h"

namespace pel::records {

const std::vector<TInsurerNoticeCode>& InsurerNoticeCodes() {
  static const std::vector<TInsurerNoticeCode> codes = {
    {"P", "nástup do zaměstnání",
     "nástup do zaměstnání. Použije se v případě nástupu do zaměstnání zaměstnance s trvalým pobytem na území ČR nebo zaměstnance s dlouhodobým pobytem, který má již přiděleno číslo pojištěnce VZP ČR a při přestupu od jiné zdravotní pojišťovny k VZP ČR"},
    {"A", "nástup cizince z  EU",
     "nástup do zaměstnání občana EU pojištěného v ČR dle Nařízení Rady 1408/71 a 574/72, který má již přiděleno číslo pojištěnce VZP ČR. Použije se také v případě, kdy dosud nebylo upřesněno, že jde o občana EU (před 1.5.2004 byl přihlášen kódem „1C\")"},
    {"C", "první přihlášení cizince mimo EU",
     "první přihlášení zaměstnance - cizince ze zemí mimo EU, který nemá trvalý pobyt na území ČR"},
    {"D", "přiznání důchodu",
     "přiznání důchodu (starobního, plného invalidního, částečného invalidního, vdovského, vdoveckého), - nástup důchodce do zaměstnání (společně s kódem „P\")"},
    {"E", "první přihlášení cizince z EU",
     "první přihlášení zaměstnance - občana EU pojištěného v ČR dle Nařízení Rady 1408/71 a 574/72"},
    {"F", "ukončení nezaopatřenosti dítěte",
     "ukončení nezaopatřenosti dítěte"},
    {"G", "nástup nezaopatřeného dítěte",
     "nástup nezaopatřeného dítěte, tj. studenta střední nebo vysoké školy do zaměstnání v průběhu studia (společně s kódem „P\"), - přiznání nezaopatřenosti dítěte v průběhu zaměstnání, počátek studia na střední nebo vysoké škole atd"},
    {"H", "odejmutí důchodu",
     "odejmutí důchodu (starobního, plného invalidního, částečného invalidního, vdovského, vdoveckého), - ukončení výplaty vdovského či vdoveckého důchodu"},
    {"I", "nástup uchazeče o zaměstnání",
     "nástup uchazeče o zaměstnání do zaměstnání (společně s kódem „P\")"},
    {"J", "ukončení evidence uchazeče",
     "ukončení evidence uchazeče o zaměstnání"},
    {"K", "ukončení výplaty dávek",
     "ukončení výplaty dávek nemocenského pojištění u zaměstnance, kterému byly dávky vypláceny po ukončení zaměstnání"},
    {"L", "začátek nároku do kategorie „L\"",
     "začátek nároku na zařazení do kategorie „L\" - osoba bez příjmu ze zaměstnání nebo samostatné výdělečné činnosti, pečující osobně,celodenně a řádně alespoň o 1 dítě do 7 let věku nebo nejméně o 2 děti do 15 let věku podle § 7 odst. 1 písm. l) zákona č. 48/1997 Sb., ve znění pozdějších předpisů"},
    {"M", "nástup na mateřskou",
     "nástup zaměstnankyně na mateřskou dovolenou nebo rodičovskou dovolenou, začátek nepřítomnosti v práci, po kterou se osobě poskytuje peněžitá pomoc v mateřství podle předpisů o nemocenském pojištění, - začátek pobírání rodičovského příspěvku"},
    {"N", "výplata dav. po ukončení zaměstnání",
     "výplata dávek nemocenského pojištění po ukončení zaměstnání"},
    {"O", "ukončení zaměstnání",
     "ukončení zaměstnání (u zaměstnance přihlášeného kódy „P\", „A\", „E\" nebo „C\"). Použije se v případech ukončení zaměstnání, přestupu od VZP ČR k jiné zdravotní pojišťovně či ukončení pojištění v ČR"},
    {"Q", "jednodenní zaměstnání",
     "jednodenní zaměstnání. Použije se v případě, kdy zaměstnání vznikne a zanikne v jeden den."},
    {"T", "ztráta nároku na kategorie „L\"",
     "ztráta nároku na zařazení do kategorie „L\""},
    {"U", "ukončení mateřské nebo rodičovské",
     "ukončení mateřské nebo rodičovské dovolené, - ukončení nepřítomnosti v práci, po kterou se osobě poskytuje peněžitá pomoc v mateřství podle předpisů o nemocenském pojištění, - ukončen pobírání rodičovského příspěvku"},
    {"V", "nástup na vojenské cvičení",
     "nástup na vojenské cvičení"},
    {"W", "ukončení vojenského cvičení",
     "ukončení vojenského cvičení"},
    {"X", "oprava v položce číslo pojištěnce",
     "oprava v položce číslo pojištěnce : zaměstnavatel uvede na jednom řádku zaměstnance s kódem „X\", chybné číslo pojištěnce, příjmení a jméno, datum změny (původní). Dojde ke zrušení chybného čísla pojištěnce. Na dalším řádku uvede s kódem „P\" správné číslo pojištěnce VZP ČR, případně na následujících řádcích ostatní hlášení, která byla provedena pod špatným číslem pojištěnce"},
    {"Y", "oprava v položce datum přihlášení",
     "oprava v položce datum přihlášení"},
    {"Z", "oprava v položce datum odhlášení",
     "oprava v položce datum odhlášení"},
  };
  return codes;
}

const std::vector<TPremiumDiscountReason>& PremiumDiscountReasons() {
  // The rows run from 0 to 7 without a gap, so a row's position equals its number; keep that when
  // adding one. Number 0 is the row for no discount. The long text is the second column here and
  // the short one the third, the reverse of the notice codes above, which is easy to miss because
  // rows 0, 1, 6 and 7 hold the same text twice.
  static const std::vector<TPremiumDiscountReason> reasons = {
    {0, "není sleva SP",
     "není sleva SP"},
    {1, "je starší 55 let",
     "je starší 55 let"},
    {2, "pečuje o dítě mladší 10 let, jehož je rodičem, nebo které má v péči nahrazující péči rodičůna základě rozhodnutí příslušného orgánu; za rozhodnutí příslušného orgánu se považuje rozhodnutíuvedené v § 7 odst. 10 zákona o státní sociální podpoře",
     "pečuje o dítě mladší 10 let"},
    {3, "pečuje o osobu blízkou mladší 10 let, která je závislá na pomoci jiné osoby ve stupni I (lehká závislost),nebo o osobu blízkou, která je závislá na pomoci jiné osoby ve stupni II (středně těžká závislost)nebo stupni III (těžká závislost) anebo stupni IV (úplná závislost);osoba blízká se posuzuje podle § 24 odst. 1 zákona o důchodovém pojištění",
     "pečuje o osobu blízkou"},
    {4, "se zároveň připravuje na budoucí povolání studiem; studium se posuzujepodle § 21 odst. 1 písm. a), § 22 a 23 zákona o důchodovém pojištění",
     "studium"},
    {5, "v období 12 kalendářních měsíců před kalendářním měsícem, za který se sleva na pojistném uplatňuje,nastoupil jako uchazeč o zaměstnání na rekvalifikaci podle § 109 nebo 109a zákona o zaměstnanosti",
     "uchazeč o zaměstnání"},
    {6, "je osobou se zdravotním postižením podle § 67 odst. 2 zákona o zaměstnanosti",
     "je osobou se zdravotním postižením"},
    {7, "je mladší 21 let",
     "je mladší 21 let"},
  };
  return reasons;
}

const std::vector<std::string>& DisabilityPickList() {
  // The lambda runs once. If it throws, the static counts as not initialised and the next call
  // builds the list again, so no partly filled list can be seen.
  static const std::vector<std::string> list = [] {
    // The position decides the number: entry i is shown as i + 1 and gets credit i + 1, so the
    // order cannot change on its own.
    const char* names[] = {"držitel průkazu ZTP-P", "invalidita 1. nebo 2. stupně",
                           "invalidita 3. stupně", "ZTP-P a současně invalidita 1. nebo 2. stupně",
                           "ZTP-P a současně invalidita 3. stupně"};
    // The credits of the build's year.
    std::vector<std::string> l = {"0...není invalidní"};
    for (int i = 0; i < 5; ++i) {
      const auto credit = payrolldata::disability_credit(params::kProcessingYear, i + 1);
      // An amount missing for the processing year stops the whole list, so a line without its
      // amount is never offered.
      if (!credit)
        throw std::logic_error("the statutory table holds no disability credits of the year " +
                               std::to_string(params::kProcessingYear));
      // Only number 1 is worded as a reduction (snížení o), numbers 2 to 5 as a credit (sleva).
      // For i = 0 the line starts 1...držitel průkazu ZTP-P (snížení o, followed by the amount.
      l.push_back(std::to_string(i + 1) + "..." + names[i] + (i == 0 ? " (snížení o " : " (sleva ") +
                  std::to_string(*credit) + " Kč měsíčně)");
    }
    return l;
  }();
  return list;
}

namespace {
struct CodeText {
  const char* code;
  const char* text;
};
// Takes a half-open range: end is never read, and an empty range gives just the first line. A and
// bez vzdělání become A...bez vzdělání.
std::vector<std::string> pick_list(const char* first, const CodeText* begin, const CodeText* end) {
  std::vector<std::string> l = {first};
  for (const CodeText* p = begin; p != end; ++p) l.push_back(std::string(p->code) + "..." + p->text);
  return l;
}
// Letters are skipped, F and G among them, so H stands at index 6 of the finished list; a choice
// has to be read from the text before the dots, not from the index.
const CodeText kEducation[] = {
    {"A", "bez vzdělání"},
    {"B", "neúplné základní vzdělání"},
    {"C", "základní vzdělání"},
    {"D", "nižší střední vzdělání"},
    {"E", "nižší střední odborné vzdělání"},
    {"H", "střední odborné vzdělání s výučním listem"},
    {"J", "střední nebo střední odborné bez maturity i výučního listu"},
    {"K", "úplné střední všeobecné vzdělání"},
    {"L", "úplné střední odborné vzdělání s vyučením i maturitou"},
    {"M", "úplné střední odborné vzdělání s maturitou (bez vyučení)"},
    {"N", "vyšší odborné vzdělání"},
    {"P", "Vyšší odborné vzdělání v konzervatoři"},
    {"R", "bakalářské vzdělání"},
    {"T", "vysokoškolské vzdělání"},
    {"V", "vysokoškolské doktorské vzdělání"},
    {"Z", "Nerelevantní"},
};
// The codes are one or two characters long, so a chosen line has to be split at the dots and not
// at a fixed width. Here the index in the finished list does equal the code, 10 standing at index
// 10 behind the line for no entry.
const CodeText kLabourMarket[] = {
    {"1", "§ 87 Občan EU/EHP a Švýcarska"},
    {"2", "§ 87 Občan Spojeného království Velké Británie a Severního Irska (beneficient výstupové dohody)"},
    {"3", "§ 87 Rodinný příslušník občana EU/EHP nebo Švýcarska (včetně ČR)"},
    {"4", "§ 98 písm. a) Povolen trvalý pobyt - mimo ochranu Ukrajina"},
    {"5", "§ 98 písm. a) Povolen trvalý pobyt - dočasná ochrana Ukrajina"},
    {"6", "§ 98 písm. b): Rodinný příslušník člena diplomatické mise"},
    {"7", "§ 98 písm. c) Udělen azyl nebo doplňková ochrana"},
    {"8", "§ 98 písm. d) Krátkodobá prac. činnost (do 7 dnů)"},
    {"9", "§ 98 písm. e) Mezinárodní smlouva"},
    {"10", "§ 98 písm. j) Příprava na budoucí povolání"},
    {"11", "§ 98 písm. l): Dlouhodobý pobyt za účelem společného soužití rodiny"},
    {"12", "§ 98 písm. m) Rezident jiného státu EU"},
    {"13", "§ 98 písm. n): Soustavná vzdělávací nebo vědecká činnost"},
    {"14", "§ 98 písm. o) Získané SŠ, VOŠ nebo VŠ vzdělání"},
    {"15", "§ 98 písm. p) Dlouhodobý pobyt za účelem ochrany"},
    {"16", "§ 98 písm. r) Duchovní církve registrované v ČR"},
    {"17", "§ 98 písm. s) Vnitropodnikově převedený zaměstnanec (z EU)"},
    {"18", "§ 98 písm. t) výkon práce v zájmu ČR"},
    {"19", "§ 98 písm. u): Občan státu nevyžadujícího pracovní oprávnění (whitelist)"},
    {"20", "§ 98 písm. v): Umělecká činnost"},
    {"21", "§ 98a Vyslání - zvyšování dovedností"},
};
}  // namespace

const std::vector<std::string>& EducationPickList() {
  // std::begin and std::end take the length from the array, so a row added to the table appears
  // without a change here.
  static const std::vector<std::string> l =
      pick_list("-...nevyplněno", std::begin(kEducation), std::end(kEducation));
  return l;
}

const std::vector<std::string>& LabourMarketBasisPickList() {
  // The first line's code is two dashes here but one dash in the education list, so a test for no
  // entry must know which list it has.
  static const std::vector<std::string> l =
      pick_list("--...nevyplněno", std::begin(kLabourMarket), std::end(kLabourMarket));
  return l;
}

}  // namespace pel::records
