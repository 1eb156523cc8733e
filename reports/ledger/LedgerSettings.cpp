/*
 * Sorts one shared table of row titles into the two books of the wage sheet, and reads the month
 * figures both books take straight from the wage lists. A title's row number is nowhere written
 * down: it is the title's place among the entries of its book, so the order of the table is what
 * ties a title to the value worked out under the same number. The title arrays are built on first
 * use and then handed out by reference, while the insurance and concurrency functions hold no
 * state and read the employee anew on each call.
 */
#include "reports/ledger/LedgerSettings.h"

#include <cstddef>
#include <stdexcept>

#include "core/dates/S_DATE.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"

namespace pel::reports {

namespace {

// The books a row title stands in.
enum TTitleBooks : unsigned { kThisYear = 1, kLastYear = 2, kBoth = 3 };

// One entry of the shared table. The books field is a bit mask, so an entry marked kBoth (3)
// passes the test for this year (1) as well as for last year (2). The text points to a string
// literal, so copying the pointer into a book's array raises no question of lifetime.
struct TLedgerTitle {
  TTitleBooks books;
  const char* text;
};

// The row titles of both books in row order, each with the books it stands
// in; entry 0 is no row. Last year's book keeps rows this year's dropped and
// words a few of the others its own way.
constexpr TLedgerTitle kLedgerTitles[] = {
    {kBoth, ""},
    {kBoth, "Odpracované dny"},
    {kBoth, "Odpracované hodiny celkem"},
    {kBoth, "Odpracované hodiny přesčas"},
    {kBoth, "Odpracované hodiny So+Ne"},
    {kBoth, "Odpracované hodiny pohotovost"},
    {kBoth, "Neodprac. dny - dovolená"},
    {kBoth, "Neodprac. hodiny - dovolená"},
    {kBoth, "Neodprac. KD - nemocenská"},
    {kBoth, "Neodprac. hodiny placené"},
    {kBoth, "Neodprac. hodiny neplacené"},
    {kBoth, "Neodprac. kal. dny neplacené"},
    {kBoth, "Neodprac. hod. neomluvená absence"},
    {kBoth, "Dny pojištění pro NP"},
    {kBoth, "Dny vyloučené pro NP"},
    {kBoth, "Základní mzda"},
    {kBoth, "Další plat"},
    {kBoth, "Osobní ohodnocení"},
    {kBoth, "Příplatky - přesčas"},
    {kBoth, "Příplatky - ostatní"},
    {kBoth, "Doplatek do minimální mzdy"},
    {kBoth, "Prémie a odměny"},
    {kBoth, "Prémie a odměny měsíční THP"},
    {kBoth, "Prémie a odměny čtvrtletní"},
    {kBoth, "Remunerace"},
    {kBoth, "Odměna za práci společníků"},
    {kBoth, "Odměny ze zisku"},
    {kBoth, "Odměny členů statutár.orgánů"},
    {kBoth, "Tantiémy členů statutár.orgánů"},
    {kBoth, "Pohotovost"},
    {kBoth, "Podíly na hospodář. výsledcích"},
    {kBoth, "Naturální požitky"},
    {kBoth, "ZN,vynálezy,odm.za realizaci ZN"},
    {kThisYear, "Odstupné - náhrada"},
    {kLastYear, "Odstupné"},
    {kBoth, "Vedlejší činnost"},
    {kBoth, "Dohody o pracovní činnosti"},
    {kBoth, "Dohody o provedení práce"},
    {kBoth, "Ostatní příjmy"},
    {kBoth, "Mezinár. pronájem pracovní síly"},
    {kBoth, "Ostatní zdanitelné příjmy"},
    {kBoth, "Náhrady mezd - překážky/svátek"},
    {kBoth, "Náhrady mezd - dovolená"},
    {kBoth, "Náhrada mzdy při PN nad zák.výši"},
    {kBoth, "Náhrady mezd - refundace"},
    {kBoth, "Náhr.ztráty na výdělku během PN"},
    {kBoth, "Náhr.ztráty na výdělku po PN"},
    {kBoth, "Náhrady služeb. výdajů daněné"},
    {kBoth, "Odměny k výročí bývalých zaměst."},
    {kBoth, "Věrnost. odm., výročí, konk.dol."},
    {kThisYear, "Podíl na zisku společníků"},
    {kBoth, "Služební auto"},
    {kThisYear, "Zdanit. část přísp. na PP,ŽP,DIP"},
    {kThisYear, "Zvýšení základu daně a pojist."},
    {kLastYear, "Zdanitelná část přísp.na PP a ŽP"},
    {kLastYear, "Zvýšení základu daně"},
    {kBoth, "** Zdanitelný příjem ***********"},
    {kBoth, "Zvýšení základu pojistného"},
    {kBoth, "Vyměřovací základ pro soc.poj."},
    {kBoth, "Pojistné sociální"},
    {kBoth, "Vyměřovací základ pro zdrav.poj"},
    {kBoth, "Pojistné zdravotní"},
    {kBoth, "Základ 15% daně"},
    {kBoth, "Základ 23% daně"},
    {kBoth, "** Zákl. pro výp.záloh na daň ****"},
    {kBoth, "Záloha na daň vypočtená"},
    {kBoth, "Měsíční sleva na dani §35ba"},
    {kBoth, "Záloha po slevě na dani §35ba"},
    {kBoth, "Měsíční daň. zvýhodnění na děti"},
    {kBoth, "Měsíční sleva na dani §35c děti"},
    {kBoth, "Měsíční daňový bonus"},
    {kBoth, "Záloha po slevě §35ba, §35c"},
    {kBoth, "Oprava slevy za minulé období"},
    {kBoth, "Skutečně sražená záloha daně"},
    {kBoth, "Oprava daň.bonusu za min.období"},
    {kBoth, "Základ daně zvláštní sazbou"},
    {kBoth, "Základ daně zvláštní sazbou DPP"},
    {kBoth, "Zákl.sr.daně odm. stat.-nerezid."},
    {kBoth, "Daň zvláštní sazbou"},
    {kBoth, "Přeplatek daně z ročního zúčtov."},
    {kBoth, "Přeplatek daňového bonusu z RZ"},
    {kBoth, "Náhrada při PN v zákonnné výši"},
    {kBoth, "** Hrubá mzda ****************"},
    {kBoth, "** Čistá mzda *****************"},
    {kThisYear, "Osvobozené-přísp. na PP, ŽP, DIP"},
    {kLastYear, "Osvobozené-přísp.na PP a ŽP"},
    {kBoth, "Osvobozené-náhrady služ.výdajů"},
    {kBoth, "Osvobozené-náhrady škody - úraz"},
    {kThisYear, "Benefity"},
    {kThisYear, "Benefity zdravotní"},
    {kLastYear, "Příspěvek ze sociálního fondu"},
    {kBoth, "Stravenkový paušál"},
    {kBoth, "Srážky - zákonné"},
    {kBoth, "Srážky - půjčky"},
    {kBoth, "Srážky ostatní"},
    {kLastYear, "Antivirus A - nucené omezení"},
    {kLastYear, "Antivirus A - Karanténa"},
    {kLastYear, "Antivirus B"},
    {kLastYear, "Příspěvek karanténa, izolace"},
    {kBoth, "Nepeněžní plnění, poukázky"},
    {kBoth, "** Odvod organizace na soc. poj."},
    {kBoth, "** Odvod organizace na zdr. poj."},
    {kBoth, "Prémie a odměny z nákladu"},
};

// Picks the titles of one book out of the shared table, keeping their order. N counts the empty
// entry 0 too, so it is the number of rows plus one. An entry added for a single book moves the
// later titles of that book by one row: "Služební auto" is row 50 this year but row 49 last year,
// because "Podíl na zisku společníků" stands before it in this year's book only.
template <std::size_t N>
std::array<const char*, N> TitlesOf(TTitleBooks book) {
  std::array<const char*, N> titles{};
  std::size_t n = 0;
  for (const TLedgerTitle& t : kLedgerTitles) {
    if ((t.books & book) == 0) continue;
    // Tested before the write, so a table with too many entries throws here and nothing is written
    // past the end of the array.
    if (n == N) throw std::logic_error("more ledger titles than rows");
    titles[n++] = t.text;
  }
  // With too few entries the tail of the array would stay null, and building a std::string from
  // such a title would be undefined.
  if (n != N) throw std::logic_error("fewer ledger titles than rows");
  return titles;
}

}  // namespace

// Filled on the first call and kept for the life of the program, so the reference stays valid. A
// table that does not match kLedgerRows throws at that first call, not while compiling; the static
// then stays unset and the next call tries again.
const std::array<const char*, kLedgerRows + 1>& ThisYearLedgerTitles() {
  static const std::array<const char*, kLedgerRows + 1> titles = TitlesOf<kLedgerRows + 1>(kThisYear);
  return titles;
}

// Same table and same count check as this year's, filtered by the other bit. From row 49 on the
// same title can have different numbers in the two books, so a row number means something only
// together with its book.
const std::array<const char*, kLastYearLedgerRows + 1>& LastYearLedgerTitles() {
  static const std::array<const char*, kLastYearLedgerRows + 1> titles = TitlesOf<kLastYearLedgerRows + 1>(kLastYear);
  return titles;
}


// Year and month are narrowed into the period the levy function asks for. The month is used twice,
// once to choose the wage list that is read and once in the period, and both must name the same
// month.
std::int32_t LedgerEmployerSocialInsurance(master::Type_Kmen_obj& employee, int year, int month) {
  core::TYPOBDOBI period{};
  period.ROK = static_cast<std::uint16_t>(year);
  period.MES = static_cast<std::uint8_t>(month);
  return payrolldata::EmployerSocialInsuranceOfMonth(payrolldata::WageListReaderOf(employee, month), period);
}

// Takes just the year beside the reader; the month comes in through the wage list the reader is
// made for.
std::int32_t LedgerEmployerHealthInsurance(master::Type_Kmen_obj& employee, int year, int month) {
  return payrolldata::EmployerHealthInsuranceOfMonth(payrolldata::WageListReaderOf(employee, month), year);
}

// Asked month by month, so a relation may be concurrent in one part of the year and not in
// another. This year's rows then drop or work out anew the figures of just those months.
bool LedgerConcurrent(master::Type_Kmen_obj& employee, int month) {
  return payrolldata::WageListIntegerByCode(employee, month, 3, 44, 5007, 0) > 0;
}

}  // namespace pel::reports
