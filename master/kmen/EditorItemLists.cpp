#include "master/kmen/EditorItemLists.h"

#include <algorithm>
#include <span>
#include <string>

#include "core/statutory/statutory_values.h"
#include "records/builtin/code_lists.h"
#include "records/builtin/registration_code_tables.h"

namespace pel::master {

namespace {

struct TFixedList {
  std::vector<std::string> controls;
  std::vector<std::string> entries;
};

// The lists given once, as the combo boxes show them.
const std::vector<TFixedList>& QuotedLists() {
  static const std::vector<TFixedList> lists{
    {{"cb_DruhCinnosti"},
     {"0...pracovní poměr",
      "1...dohoda o pracovní činnosti",
      "2...dohoda o provedení práce",
      "3...společník",
      "4...statutár",
      "5...člen družstva",
      "6...žák a student; člen volební komise",
      "7...jednatel",
      "8...smluvní zaměstnanec; mez. pronájem prac. síly",
      "9...člen orgánu družstva, podm. není prac. vztah",
      "22...dohoda o provedení práce - sezónní práce v ovocnářství a při pěstování zeleniny"}},
    {{"cb_SpecCinnosti"},
     {"0...pracovní smlouva; dohoda",
      "1...bez prac. sml., prac. vztah; společník, jednatel, člen družstva",
      "3...zaměstnání malého rozsahu",
      "4...odměna nestanovena, není prac. vztah, člen org. družstva; společník do 4.000",
      "5...odměna stanovena, není prac. vztah, člen org. družstva",
      "6...neuvolněný zastupitel - nepodléhá sociálnímu pojištění"}},
    {{"cb_KatZprac"},
     {"0...nenastaveno",
      "1...s rozvrhem PD, vše ve Mzdách",
      "2...s rozvrhem PD, přenos Hrubých mezd",
      "3...bez rozvrhu PD, přenos Hrubých mezd",
      "4...bez rozvrhu PD, dle zad. a odprac.",
      "9...hromadné brigády"}},
    {{"cb_DuvVystupu"},
     {"0...není",
      "1...ukončení dohodou podle § 49 ZP na návrh zaměstnance",
      "2...ukončení dohodou podle § 49 ZP na návrh zaměstnavatele",
      "3...ukončení dohodou dle § 52 a) až c) ZP - org. změny (aut. výpočet. odstupného na MP67,...max. 3 násobek)",
      "4...zrušení ve zkušební době ze strany zaměstnavatele - § 66 ZP",
      "5...výpověď dle § 52 a) až c) ZP - org. změny (aut. výpočet odstupného na MP67...max. 3 násobek)",
      "6...výpověď dle § 52 e) ZP - zdravotní nezpůsobilost(aut. výpočet. odstupného na MP67...12 násobek)",
      "7...výpověď dle § 52 f) ZP - neuspokojivé pracovní výsledky",
      "8...výpověď dle § 52 g) ZP 1.část věty - závažné porušení pracovních povinností",
      "9...okamžité zrušení ze strany zaměstnavatele - § 55 odst. 1b) ZP - porušení pracovních povinností",
      "10...okamžité zrušení ze strany zaměstnance - § 56 odst. 1b) ZP (aut. náhr. mzdy 2 měs MP55)",
      "11...výpověď daná zaměstnancem dle § 50 odst. 3 ZP",
      "12...§ 48 odst. 4 ZP - úmrtí (náhrada za přečerpanou dov. se nesrazí)",
      "13...§ 65 ZP - uplynutí sjednané doby (zaměstnavatel povinen upozornit min. 3 dny předem)",
      "14...ZRUŠENO nepoužívat (pův. odchod do důchodu)",
      "15...§ 73 odst. 6 ZP - odvolání z funkce (organizační změny bez odstupného)",
      "16...převod v rámci organizace - přechod práv a povinností",
      "17...výpověď dle § 52 d) ZP - následek prac. úrazu, nemoci z povolání (náhrada pojišťovnou - do 1.6. 2025 aut. výpočet odstupného 12 měsíců MP67)",
      "18...ZRUŠENO ukončení dohody o pracovní činnosti podle § 77 ZP(nově vyberte z 25 až 29)",
      "19...zrušení ve zkušební době ze strany zaměstnance - § 66 ZP",
      "20...okamžité zrušení ze strany zaměstnavatele dle § 55 odst. 1a) ZP - odsouzení pro trestný čin",
      "21...Zrušeno (použíjte 13) § 65 ZP - uplynutí sjednané doby na návrh zaměstnance",
      "22...ukončení dohodou z důvodů v § 52d ZP (náhrada pojišťovnou - do 1.6.2025 aut. výpočet odstupného 12 měsíců, MP67)",
      "23...výpověď dle § 52 h) - porušení režimu při PN",
      "24...výpověď daná zaměstnancem dle § 51a ZP(přechod práv a povinností)",
      "25...výpověď DPČ a DPP dle § 77 zaměstnavatelem",
      "26...výpověď DPČ a DPP dle § 77 zaměstnancem",
      "27...okamžité zrušení DPČ a DPP dle § 77 zaměstnavatelem",
      "28...okamžité zrušení DPČ a DPP dle § 77 zaměstnancem",
      "29...ukončení DPČ a DPP dle § 77 dohodou",
      "30...okamžité zrušení ze strany zaměstnance - § 56 odst. 1a) ZP (aut. náhrada mzdy 2 měs MP55)",
      "31...výpověď dle § 52 g) ZP 2.část věty - méně závažné porušení pracovních povinností",
      "32...výpověď dle § 52 d) ZP - bez nároku na náhradu mzdy ( úrazu, nemoc nezakládá nárok, zaměstnanec není schopen vykonávat práci )",
      "33...ukončení dohodou z důvodů v § 52d ZP d) ZP - bez nároku na náhradu mzdy ( úrazu, nemoc nezakládá nárok, zaměstnanec není schopen vykonávat práci )"}},
    {{"cb_PrevDov"},
     {"0...rozvázání PP s proplacením dovolené",
      "1...rozvázání PP s převodem dovolené"}},
    {{"cb_UchazecUP"},
     {"0...ne",
      "1...ano, v evidenci ÚP",
      "2...vyřazen z evidence"}},
    {{"cb_MzdSoust", "cb_MzdSoustDalsiMes"},
     {"0...měsíční",
      "1...hodinová",
      "2...měsíční na plný úvazek"}},
    {{"cb_UcastNaNP"},
     {"0...není účast na SP",
      "1...je účast na SP",
      "2...uplatnit slevu SP"}},
    {{"cb_TypZamestnani"},
     {"0...běžné",
      "1...záchranář, hasič (celý měsíc)",
      "2...rizikové - kat. 4 zaměstnání (zadává se odch. 1044)"}},
    {{"cb_DuvodSlevaPoj"},
     {"-...není sleva SP",
      "a...starší 55 let",
      "b...péče o dítě",
      "c...péče o osobu blízkou",
      "d...studium",
      "e...rekvalifikace",
      "f...zdravotní postižení",
      "g...mladší 21 let"}},
    {{"cb_SrazitZdravPoj"},
     {"0...nesrážet ZP",
      "1...pouze z vyměřovacího základu",
      "2...nejméně z minimální mzdy",
      "3...plátce ZP stát"}},
    {{"cb_UplatneniSlevy", "cb_SlevaMes_1", "cb_SlevaMes_2", "cb_SlevaMes_3", "cb_SlevaMes_4", "cb_SlevaMes_5", "cb_SlevaMes_6", "cb_SlevaMes_7", "cb_SlevaMes_8", "cb_SlevaMes_9", "cb_SlevaMes_10", "cb_SlevaMes_11", "cb_SlevaMes_12"},
     {"0...neuplatňuje slevu na dani (nepodepsal prohlášení)",
      "1...uplatňuje měsíční slevu na dani " + std::to_string(records::MonthlyTaxpayerRebate()) + " Kč na poplatníka",
      "2...neuplatňuje slevu na dani (podepsal prohlášení)-§38k odst.6 zák.586/1992",
      "3...uplatnění nároku od prvního dne následujícího měsíce-nástup v průběhu měsíce, uplatnění u předchozího zaměstnavatele v aktuálním měsíci",
      "4...cizinec-nerezident činnost v provozovně naší firmy v jiném státě EU. Pojistné+daň se odvádí podle předpisů státu EU",
      "5...cizinec-nerezident neuplatňuje nárok na slevu na dani, činnost současně ve dvou státech EU. Předpisy dle trvalého bydliště + E101",
      "6...cizinec-nerezident uplatňuje nárok na slevu na dani tj. " + std::to_string(records::MonthlyTaxpayerRebate()) +
          " měsíčně, činnost současně ve dvou státech EU. Předpisy dle trvalého bydliště + E101",
      "7...poplatník-příjmy z provozovny jiného státu, soc.+zdrav. poj. dle našich zákonů tu. Daň dle předpisu jiného státu tam"}},
    {{"cb_Studujici"},
     {"0...není studující",
      "1...student do 26 let"}},
    {{"cb_Rezident"},
     {"0...Rezident ČR",
      "1...Rezident EU, EHP a států se smlouvami s ČR",
      "2...Rezident jiných států dle §36 odst.1 písm. c ZDF"}},
    {{"cb_PremMesObd_1", "cb_PremMesObd_2"},
     {"0...nevytváří se základna",
      "1...měsíc",
      "3...čtvrtletí",
      "6...pololetí",
      "12..rok"}},
    {{"cb_PremCasTypSazby1", "cb_PremCasTypSazby2"},
     {"0...sazba na hodinu v haléřích",
      "1...sazba v %",
      "2...měsíční",
      "3...paušál pevný"}},
    {{"cb_PP_TypSaz_1", "cb_PP_TypSaz_2", "cb_PP_TypSaz_3", "cb_PP_TypSaz_4", "cb_PP_TypSaz_5"},
     {"0...nevyplněno",
      "1...hodinová (za všechny odpracované hodiny, včetně přesčasů)",
      "2...měsíční (krátí se za neodpracované hodiny)",
      "3...paušál pevný - nekrátí se",
      "4...měsíční (za všechny odpracované hodiny, včetně přesčasů)",
      "5...paušál krác. na 1/2 při 11-15 neodprac.d. a na 0 při >15 neodprac. d.",
      "6...denní sazba (za odpracované dny)",
      "7...měsíční (krátí se až po 5 neodpracovaných dnech)",
      "8...denní sazba za odpracované dny bez svátků",
      "9...měsíční (za všechny odpracované hod. ve směně a za hod. svátku)",
      "10...měsíční krác. za neodprac.d. (5-9 o 25%; 10-14 o 50%; 15-20 o 75%)",
      "12...měsíční krác. za neodpr.d.; nenavyšuje se za dny odpr. nad fond PD",
      "15...měsíční krácené za MD, OČR a pracovní neschopnost",
      "16...měs.saz.krác. za neodpr.dobu z odch. 1-6,9-12,14-21 a kdy netrvá PP",
      "17...paušál - nevyplácí se při pracovní neschopnosti",
      "18...paušál - nevyplácí se při příjmu dávek nem.poj. trvající celý měsíc",
      "19...paušál - nevyplácí se při nulových odpracovaných hodinách za měsíc",
      "20...sazba procento na 2 des.místa(min 4%)"}},
    {{"cb_ICSE"},
     {"0...nevyplněno",
      "1111...zaměstnanci v pracovním poměru na dobu neurčitou",
      "1112...zaměstnanci v pracovním poměru na dobu určitou",
      "1121...zaměstnanci jmenovaní",
      "1122...zaměstnanci volení (kromě členů produkčních družstev)",
      "1211...zaměstnanci na základě dohod o pracovní činnosti",
      "1212...zaměstnanci na základě dohod o provedení práce",
      "1311...vojáci z povolání",
      "1313...policisté ve služebním poměru",
      "1320...ostatní zaměstnanci ve služebním poměru",
      "1410...učni vykonávající placenou práci"}},
    {{"cb_NKZP"},
     {"0...nevyplněno",
      "1111...Zaměstnanci v pracovním poměru na dobu neurčitou",
      "1112...Zaměstnanci v pracovním poměru na dobu určitou",
      "1121...Zaměstnanci jmenovaní",
      "1122...Zaměstnanci volení (kromě členů produkčních družstev)",
      "1211...Zaměstnanci na základě dohod o pracovní činnosti na dobu neurčitou",
      "1212...Zaměstnanci na základě dohod o pracovní činnosti na dobu určitou",
      "1221...Zaměstnanci na základě dohod o provedení práce na dobu neurčitou",
      "1222...Zaměstnanci na základě dohod o provedení práce na dobu určitou",
      "1311...Vojáci z povolání",
      "1312...Vojáci v základní službě",
      "1313...Vojáci v aktivní záloze/v záloze povolaní k výkonu vojenské činnosti",
      "1321...Zaměstnanci ve služebním poměru podle služebního zákona na dobu neurčitou",
      "1322...Zaměstnanci ve služebním poměru podle služebního zákona na dobu určitou",
      "1331...Policisté ve služebním poměru na dobu neurčitou",
      "1332...Policisté ve služebním poměru na dobu určitou",
      "1341...Ostatní zaměstnanci ve služebním poměru na dobu neurčitou",
      "1342...Ostatní zaměstnanci ve služebním poměru na dobu určitou",
      "1410...Učni vykonávající placenou práci",
      "2111...Zaměstnavatelé – fyzické osoby, zapsané v obchodním rejstříku",
      "2112...Zaměstnavatelé – fyzické osoby, podnikající na základě živnostenského oprávnění (kromě zapsaných v obchodním rejstříku)",
      "2113...Zaměstnavatelé – fyzické osoby, podnikající na základě jiného oprávnění",
      "2114...Zaměstnavatelé – fyzické osoby, provozující zemědělskou činnost, zapsané do evidence podle zvláštního předpisu",
      "2119...Zaměstnavatelé – fyzické osoby jinde neuvedené",
      "2210...Zaměstnavatelé – právnické osoby (ředitelé – vlastníci)",
      "3111...Osoby pracující na vlastní účet, zapsané v obchodním rejstříku (kromě zaměstnavatelů)",
      "3112...Osoby pracující na vlastní účet na základě živnostenského oprávnění (kromě zaměstnavatelů a osob zapsaných v obchodním rejstříku)",
      "3113...Osoby pracující na vlastní účet na základě jiného oprávnění (kromě zaměstnavatelů)",
      "3114...Osoby provozující zemědělskou činnost, zapsané do evidence podle zvláštního předpisu (kromě zaměstnavatelů)",
      "3119...Osoby pracující na vlastní účet jinde neuvedené",
      "4111...Členové zemědělských družstev",
      "4112...Členové ostatních produkčních družstev",
      "5111...Pomáhající rodinní příslušníci při podnikatelské činnosti",
      "5119...Pomáhající rodinní příslušníci ostatní",
      "6110...Osoby neklasifikované podle postavení v zaměstnání"}},
    {{"cb_StupenInvalISP"},
     {"0...žádná",
      "1...1. stupeň",
      "2...2. stupeň",
      "3...3. stupeň"}},
    {{"cb_ZdrOmez"},
     {"0...nemá omezení",
      "1...III. stupeň invalidity",
      "2...III. (výdělečný)stupeň invalidity - schopnost výdělečné činnosti za zcela mimořádných podmínek (§39 odst. 4 písm. f zákona č. 155/1995 Sb.)",
      "3...II. stupeň invalidity",
      "4...I. stupeň invalidity",
      "5...Přiznaný POUZE statut OZZ (osoba zdravotně znevýhodněná)"}},
    {{"cb_StupenRizeniISP"},
     {"0...není vedoucím pracovníkem",
      "1...1. stupeň řízení",
      "2...2. stupeň řízení",
      "3...3. stupeň řízení",
      "4...4. stupeň řízení"}},
    {{"cb_ZtezujiciVlivyISP"},
     {"0...bez příplatku zvláštního",
      "1...I. skupina",
      "2...II. skupina",
      "3...III. skupina",
      "4...IV. skupina",
      "5...V. skupina"}},
    {{"cb_KatProDov"},
     {"0...4 týdny (20 dnů - základní)",
      "1...8 týdnů (40 dnů - učitelé, vychovatelé apod.)",
      "2...jiný počet: musí být zadáno ve 2.1.1.: roční nárok",
      "4...0 týdnů, (učni)",
      "5...jiný nárok, zadejte: 50d - Roční nárok",
      "7...+1 týden tj. 5 týdnů (25 dnů)",
      "8...+2 týdny tj. 6 týdnů (30 dnů)",
      "9...bez nároku na dovolenou"}},
    {{"cb_StatutarZast"},
     {" ...Ne",
      "S...Ano"}},
    {{"cb_RocniUcastDP_1", "cb_RocniUcastDP_2", "cb_RocniUcastDP_3", "cb_RocniUcastDP_4", "cb_RocniUcastDP_5", "cb_RocniUcastDP_6", "cb_RocniUcastDP_7", "cb_RocniUcastDP_8", "cb_RocniUcastDP_9", "cb_RocniUcastDP_10", "cb_RocniUcastDP_11", "cb_RocniUcastDP_12"},
     {"A...byl účasten",
      "X...nebyl účasten",
      "   ...před/po prac. pom."}},
    {{"cb_ZalohaNaUcet"},
     {"0...nezasílat",
      "1...zálohu zasílat na účet zadaný u srážky s pořadím 99"}},
    {{"cb_ROH"},
     {"0...člen",
      "1...není člen"}},
    {{"cb_RodStav"},
     {"0...nezadáno",
      "1...svobodný/svobodná",
      "2...ženatý/vdaná",
      "3...rozvedený/rozvedená",
      "4...vdovec/vdova",
      "5...druh/družka",
      "6...vdaná žena-osamělá/nežijící s manželem ve společné domácnosti"}},
    {{"cb_Cizinec"},
     {"0...není cizinec",
      "1...cizinec z Evropské unie",
      "2...cizinec mimo Evropskou unii"}},
    {{"cb_Pohlavi"},
     {"0...muž",
      "1...žena"}},
    {{"cb_TypDicNerezident"},
     {"-...nevyplněno",
      "D...DIČ",
      "R...Rodné číslo",
      "S...Sociální poj.",
      "J...Jiné"}},
    {{"cb_PojistovnaMes"},
     {"0",
      "6",
      "12"}},
    {{"cb_PojistovnaRok"},
     {"0",
      "2025",
      "2026",
      "2027"}},
    {{"DFDCmbBxEdit_PracovniRezim"},
     {"0...Nezadáno",
      "1...Jednosměnný pracovní režim",
      "2...Dvousměnný pracovní režim",
      "3...Vícesměnný pracovní režim",
      "4...Vícesměnný pracovní režim (nepřetržitý)",
      ""}},
    {{"DFDCmbBxEdit_PracePrevazne"},
     {"0...Nezadáno",
      "1...V prostorách zaměstnavatele",
      "2...U zákazníka",
      "3...Bydliště zaměstnance",
      "4...Jinde"}},
    {{"cb_katrizika"},
     {"0...nerizikové",
      "1...Práce zařazená do kategorie 4 (vysoce rizikové práce, kde hrozí vážné a trvalé poškození zdraví...)(JMHZ 10274 )\t",
      "3...Práce zařazená do kategorie 3 (prach, chemické látky, hluk, vibrace...)",
      "6...Práce zdravotnického záchranáře(JMHZ 10274 )\t",
      "7...Práce člena jednotky HZS podniku(JMHZ 10274 )\t"}},
    {{"CB_OvocnarSlevaMes"},
     {"0...Ne",
      "1...Ano"}},
    {{"cb_PracPrVZ"},
     {"1...Žádné\t",
      "2...Výkon trestu odnětí svobody/Zabezpečovací detence \t",
      "3...Pracovní vztah specifické skupiny"}},
    {{"DE_SpecVO"},
     {"0...Nezadáno",
      "1...Manžel/Manželka",
      "2...Druh/Družka",
      "3...Registrovaný partner/ka",
      "4...Jiný"}},
    {{"CB_DruhPracOprav"},
     {"0...nezadáno",
      "1...povolení k zaměstnání",
      "2...zaměstnanecká karta",
      "3...karta vnitropodnikově převedeného zaměstnance",
      "4...modrá karta"}},
    {{"Cb_VydalaPobockaUP"},
     {"0...nezadáno",
      "MHMP...Kraj. pob. pro hlavní město Prahu",
      "SCK...Kraj. pob. v Příbrami",
      "JCK...Kraj. pob. v Českých Budějovicích",
      "PMK...Kraj. pob. v Plzni",
      "KVK...Kraj. pob. v Karlových Varech",
      "ULK...Kraj. pob. v Ústí nad Labem",
      "LBK...Kraj. pob. v Liberci",
      "HKK...Kraj. pob. v Hradci Králové",
      "PAK...Kraj. pob. v Pardubicích",
      "VYK...Kraj. pob. v Jihlavě",
      "JMK...Kraj. pob. v Ruzu",
      "OLK...Kraj. pob. v Olomouci",
      "MSK...Kraj. pob. v Ostravě",
      "ZLK...Kraj. pob. ve Zlíně"}},
    {{"cb_DuvodTrhPrace"},
     {"0...nezadáno",
      "1...§ 87 Občan EU/EHP a Švýcarska",
      "2...§ 87 Občan Spojeného království Velké Británie a Severního Irska",
      "3...§ 87 Rodinný příslušník občana EU/EHP nebo Švýcarska",
      "4...§ 98 písm. a) Povolen trvalý pobyt - mimo ochranu Ukrajina",
      "5...§ 98 písm. a) Povolen trvalý pobyt - dočasná ochrana Ukrajina",
      "6...§ 98 písm. b) Rodinný přísluš. člena diplomat. mise",
      "7...§ 98 písm. c) Udělen azyl nebo doplňková ochrana",
      "8...§ 98 písm. d) Krátkodobá prac. činnost (do 7 dnů)",
      "9...§ 98 písm. e) Mezinárodní smlouva",
      "10...§ 98 písm. j) Příprava na budoucí povolání",
      "11...§ 98 písm. l) Dlouhodobý pobyt - společ. soužití rodiny",
      "12...§ 98 písm. m) Rezident jiného státu EU",
      "13...§ 98 písm. n) Soustavná vzděl. nebo věd. činnost",
      "14...§ 98 písm. o) Získané SŠ, VOŠ nebo VŠ vzdělání",
      "15...§ 98 písm. p) Dlouhodobý pobyt za účelem ochrany",
      "16...§ 98 písm. r) Duchovní církve registrované v ČR",
      "17...§ 98 písm. s) Vnitropodnikově převedený zaměstnanec (z EU)",
      "18...§ 98 písm. t) výkon práce v zájmu ČR",
      "19...§ 98 písm. u): Občan státu nevyžadujícího pracovní oprávnění (whitelist)",
      "20...§ 98 písm. v): Umělecká činnost",
      "21...§ 98a Vyslání - zvyšování dovedností"}},
    {{"CB_DokladTyp"},
     {"0...nezadáno",
      "I...Průkaz totožnosti",
      "P...Pas",
      "O...Ostatní"}},
    {{"CB_JinyDuchod1"},
     {"0...nezadáno",
      "1...starobní",
      "2...invalidní 3. stupně",
      "8...invalidní 1. nebo 2. stupně",
      "A...cizí charakteru starobního",
      "B...cizí charakteru invalidního 3. stupně",
      "C...cizí charakteru invalidního 1. nebo 2. stupně"}},
    {{"CbZadostAPZ"},
     {"0...není žádost",
      "1...VPP\t(§112 zákona o zaměstnanosti – veřejně prospěšné práce)",
      "2...SÚPM\t(§113 zákona o zaměstnanosti – společensky účelné pracovní místo vyhrazené)",
      "3...sdílené pracovní místo (§ 106 zákona o zaměstnanosti) ",
      "4...ostatní mzdové nástroje - příspěvky"}},
  };
  return lists;
}

std::vector<std::string> Numbers(int from, int to, bool two_digits) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(two_digits && n < 10 ? "0" + std::to_string(n) : std::to_string(n));
  return out;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> Pensions(int processing_year) {
  std::vector<std::string> list{"0...není důchodce", "1...starobní důchod", "2...invalidita 1., 2. stupeň",
                                "3...invalidita 3. stupeň", "5...vdovský, vdovecký důchod", "6...jiný důchod",
                                "7...sirotčí důchod"};
  if (processing_year >= core::statutory::law_change_from(core::statutory::LawChange::kPensionerKind4).year)
    list.insert(list.begin() + 4, "4...starobní důchod se slevou");
  return list;
}

const std::vector<std::string>& EducationLevels() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> out{"-...nevyplněno"};
    for (const char* level :
         {"A...bez vzdělání", "B...neúplné základní vzdělání", "C...základní vzdělání", "D...nižší střední vzdělání",
          "E...nižší střední odborné vzdělání", "H...střední odborné vzdělání s výučním listem",
          "J...střední nebo střední odborné bez maturity i výučního listu", "K...úplné střední všeobecné vzdělání",
          "L...úplné střední odborné vzdělání s vyučením i maturitou",
          "M...úplné střední odborné vzdělání s maturitou (bez vyučení)", "N...vyšší odborné vzdělání",
          "P...Vyšší odborné vzdělání v konzervatoři", "R...bakalářské vzdělání", "T...vysokoškolské vzdělání",
          "V...vysokoškolské doktorské vzdělání", "Z...Nerelevantní"})
      out.emplace_back(level);
    return out;
  }();
  return list;
}

// The lists of number ranges and of the year-dependent pensions, by control.
std::vector<std::string> RangeListOf(std::string_view c, int processing_year) {
  const auto starts = [&](std::string_view prefix) { return c.starts_with(prefix); };
  if (c == "cb_Duchodce") return Pensions(processing_year);
  if (c == "cb_Vzdelani" || c == "cb_PozVzdelani") return EducationLevels();
  if (c == "cb_TarStupen" || c == "cb_TarStupenDalsiMes") return Numbers(0, 12, false);
  if (c == "cb_TarTrida" || c == "cb_TarTridaDalsiMes") return Numbers(0, 16, false);
  if (c == "cb_SkladbaMezd" || c == "cb_SlevaViceDeti") return Numbers(0, 20, false);
  if (starts("cb_SlevaNaDeti_OdMes_") || starts("cb_SlevaNaDeti_DoMes_")) return Numbers(0, 12, true);
  if (c == "cb_MesOdeslaniEL") return Joined({"0"}, Numbers(1, 11, true));
  if (starts("cb_SR_Poradi_")) return Joined(Numbers(0, 49, false), {"99"});
  if (c == "cb_RadekProSrazkuVratkyDane") return Numbers(0, 50, false);
  if (c == "cb_DruhCinnostiProCSSZ") {
    // The program-wide pick list, shared with the other screens that offer
    // the activity types.
    if (records::ActivityTypePickList().empty()) records::BuildActivityTypePickList();
    return records::ActivityTypePickList();
  }
  return {};
}

const std::vector<std::string> kRangeControls{
    "cb_Duchodce",   "cb_Vzdelani",         "cb_PozVzdelani", "cb_TarStupen",     "cb_TarStupenDalsiMes",
    "cb_TarTrida",   "cb_TarTridaDalsiMes", "cb_SkladbaMezd", "cb_SlevaViceDeti", "cb_MesOdeslaniEL",
    "cb_RadekProSrazkuVratkyDane", "cb_DruhCinnostiProCSSZ"};

std::vector<std::string> WageKindList(std::span<const int> kinds, const std::function<std::string(int)>& abbreviation) {
  std::vector<std::string> out{"0...nenaplněno"};
  for (int kind : kinds) {
    if (kind != 0) out.push_back(std::to_string(kind) + "..." + abbreviation(kind));
  }
  return out;
}

constexpr int kPeriodPremiumKinds[] = {17, 30, 31, 32, 33, 34, 35, 36, 37, 38, 42, 43, 44, 45, 46, 48};

}  // namespace

std::vector<std::string> FixedItemListOf(std::string_view control, int processing_year) {
  for (const TFixedList& list : QuotedLists()) {
    if (std::ranges::find(list.controls, control) != list.controls.end()) return list.entries;
  }
  return RangeListOf(control, processing_year);
}

std::vector<std::string> ControlsWithFixedItemList() {
  std::vector<std::string> out = kRangeControls;
  for (const TFixedList& list : QuotedLists()) out.insert(out.end(), list.controls.begin(), list.controls.end());
  for (int l = 1; l <= 12; ++l) {
    out.push_back("cb_SlevaNaDeti_OdMes_" + std::to_string(l));
    out.push_back("cb_SlevaNaDeti_DoMes_" + std::to_string(l));
  }
  for (int i = 0; i < 50; ++i) out.push_back("cb_SR_Poradi_" + std::to_string(i));
  return out;
}

const std::vector<std::string>& WorkStateList() {
  static const std::vector<std::string> list{
      "0...v evidenčním stavu",          "1...mateřská dovolená",
      "2...neplacená dovolená",          "3...rodičovská dovolená",
      "5...výkon trestu/vazby",          "6...studijní volno",
      "7...mimo evidenční stav",         "10...PP od příštího měsíce",
      "20...rozvázaný PP-při evid. stavu", "21...rozvázaný PP-při řádné MD",
      "22...rozvázaný PP-při nepl. dov.", "23...rozvázaný PP-při RD",
      "24...rozvázaný PP-konkur. doložka", "25...rozvázaný PP-při trestu/vazbě",
      "26...rozvázaný PP-při stud. volnu", "27...rozvázaný PP-mimo evid. stav",
      kEnteredWorkState,                 "31...Zaměstnanec nenastoupil, není ve stavu"};
  return list;
}

const std::vector<std::string>& SalaryScaleList() {
  static const std::vector<std::string> list{
      "0...nevyplněno", "1...nař.vl. 466/2024 Sb §5 odst.1 jinde neuvedení",
      "2...nař.vl. 466/2024 Sb §5 soc. služby, „nelékařští“ zdrav.prac.", "3...výjimka - smluvně mimo tabulku",
      "4...nař.vl. 466/2024 Sb §5 odst.4 pedagog"};
  return list;
}

bool SalaryScaleListApplies(int tariff_table_version) { return tariff_table_version == 13 || tariff_table_version == 14; }

const std::vector<std::string>& InvalidityList() {
  static const std::vector<std::string> list{
      "0...není invalidní",
      "1...držitel průkazu ZTP-P (snížení o 1345 Kč měsíčně)",
      "2...invalidita 1. nebo 2. stupně (sleva 210 Kč měsíčně)",
      "3...invalidita 3. stupně (sleva 420 Kč měsíčně)",
      "4...ZTP-P a současně invalidita 1. nebo 2. stupně (sleva 1555 Kč měsíčně)",
      "5...ZTP-P a současně invalidita 3. stupně (sleva 1765 Kč měsíčně)"};
  return list;
}

const std::vector<std::string>& ChildFromYearList() {
  static const std::vector<std::string> list = Joined({"0000"}, Numbers(2000, 2027, false));
  return list;
}

const std::vector<std::string>& ChildToYearList() {
  static const std::vector<std::string> list = Joined({"0000"}, Numbers(2000, 2052, false));
  return list;
}

const std::vector<std::string>& RebateOrderList(bool with_not_set) {
  static const std::vector<std::string> five{"-...nevyživováno", "1...první dítě", "2...druhé dítě",
                                             "3...třetí a další děti", "N...neuplatňuje"};
  static const std::vector<std::string> six = Joined(five, {"X...nenastaveno"});
  return with_not_set ? six : five;
}

std::vector<std::string> AccountingCategoryList(const std::function<std::string(int)>& company_name) {
  std::vector<std::string> out{"0...nezadáno"};
  for (int k = 1; k <= 5; ++k) out.push_back(std::to_string(k) + "..." + company_name(k));
  for (const char* fixed : {"6...společník, člen družstva, komanditista", "7...plně refundovaný zaměstnanec",
                            "8...DPČ", "9...DPP"})
    out.emplace_back(fixed);
  return out;
}

bool IsAdmissibleDeductionKind(int n) {
  return (n >= 1 && n <= 17) || n == 22 || n == 24 || n == 27 || (n >= 30 && n <= 44) || n == 59 ||
         (n >= 61 && n <= 90);
}

std::vector<std::string> DeductionKindList(const std::function<std::string(int)>& abbreviation) {
  std::vector<std::string> out{"0...nevyplněno"};
  for (int n = 1; n <= 90; ++n) {
    if (IsAdmissibleDeductionKind(n)) out.push_back(std::to_string(n) + "..." + abbreviation(n));
  }
  return out;
}

std::vector<std::string> SupplementKindList(std::span<const int> supplement_kinds,
                                            const std::function<std::string(int)>& abbreviation) {
  return WageKindList(supplement_kinds, abbreviation);
}

std::vector<std::string> PeriodPremiumKindList(const std::function<std::string(int)>& abbreviation) {
  return WageKindList(kPeriodPremiumKinds, abbreviation);
}

std::vector<std::string> MonthlyPremiumKindList(const std::function<std::string(int)>& abbreviation) {
  std::vector<std::string> out = PeriodPremiumKindList(abbreviation);
  for (int kind : {88, 89}) out.push_back(std::to_string(kind) + "..." + abbreviation(kind));
  return out;
}

bool AppendValueError(const std::string& text, std::string& collected) {
  if (text.empty()) return true;
  collected += "\r\n" + text;
  return text.find("Interní chyba") == std::string::npos;
}

}  // namespace pel::master
