// The kinds of filings as each portal client sees them: the sick-leave
// client's import and query list, the e-submission client's import (which
// its posting and answers read too) and its item list. The kind numbers are
// stored in both clients' lists, so no value of a kind may move.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "clients/kovralink/SubmissionItems.h"
#include "clients/store/QueryList.h"
#include "clients/submission/SubmissionKinds.h"

namespace pel::clients {
namespace {

using submission::KindInfo;
using submission::TClientVariant;

std::string Shown(const std::string& text) { return text.empty() ? "-" : text; }

// Every kind of every client, one past each end included: element searched,
// type text, GovTalk Class, eType and the labour-office envelope.
std::vector<std::string> SeenByTheClients() {
  std::ostringstream out;
  const auto import_row = [&](const char* client, TClientVariant variant, int kind) {
    const auto& k = KindInfo(variant, kind);
    out << client << ' ' << kind << ": " << Shown(k.element) << " | " << k.description << " | " << k.govtalk_class
        << " | " << Shown(k.etype) << (k.labour_office ? " | labour office" : "") << '\n';
  };
  out << "counts: " << submission::KindCount(TClientVariant::SickLeave) << ' '
      << submission::KindCount(TClientVariant::ESubmission) << ' ' << store::kKindCount << ' '
      << kovralink::kKindCount << '\n';
  for (int kind = -1; kind <= 20; ++kind) import_row("sick", TClientVariant::SickLeave, kind);
  for (int kind = -1; kind <= 39; ++kind) import_row("e", TClientVariant::ESubmission, kind);
  for (int kind = -1; kind <= 20; ++kind) out << "query " << kind << ": " << Shown(store::QueryKindClass(kind)) << '\n';
  for (int kind = -1; kind <= 39; ++kind) out << "list " << kind << ": " << Shown(kovralink::KindName(kind)) << '\n';
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The two clients share a number without always sharing the filing (19),
// the e-submission client keeps the older kinds' rows with texts of its own
// list (6-13, 18, 27), and the labour-office kinds carry no eType.
constexpr const char* kExpected = R"(
counts: 20 39 20 39
sick -1: - | Nezjištěno | CSSZ_RELDP | -
sick 0: - | Nezjištěno | CSSZ_RELDP | -
sick 1: RELDP | Evidenční listy | CSSZ_RELDP | RELDP
sick 2: PRIHL | Přihláška-odhláška | CSSZ_PRIHL | PRIHL
sick 3: - | Evidenční listy | CSSZ_RELDP | ELDP09
sick 4: ONZ | Oznámení o nástupu do zaměstnání/skončení | CSSZ_ONZ | ONZ
sick 5: PVPOJ | Přehledu o výši pojistného | CSSZ_PVPOJ | PVPOJ09
sick 6: - | Přehledu o výši pojistného od 2010 | CSSZ_PVPOJ | PVPOJ10
sick 7: - | Přehledu o výši pojistného od 2011 | CSSZ_PVPOJ | PVPOJ10
sick 8: NEMPRI | Příloha k žádosti o dávku nemocenského pojištění | CSSZ_NEM_PRI | NEMPRI10
sick 9: - | Přehledu o výši pojistného od 2012 | CSSZ_PVPOJ | PVPOJ12
sick 10: - | Přehledu o výši pojistného od 2013 | CSSZ_PVPOJ | PVPOJ13
sick 11: - | Přehledu o výši pojistného od 01/2015 | CSSZ_PVPOJ | PVPOJ15
sick 12: - | Příloha k žádosti o dávku nemocenského pojištění | CSSZ_NEM_PRI | NEMPRI15
sick 13: - | Přehledu o výši pojistného od 01/2016 | CSSZ_PVPOJ | PVPOJ16
sick 14: - | Příloha k žádosti o dávku nemocenského pojištění | CSSZ_NEM_PRI | NEMPRI16
sick 15: - | Příloha k žádosti o dávku nemocenského pojištění | CSSZ_NEM_PRI | NEMPRI17
sick 16: - | Příloha k žádosti o dávku nemocenského pojištění | CSSZ_NEM_PRI | NEMPRI18
sick 17: DZDPN | Dotaz na data o pracovní neschopnosti zaměstnanců | CSSZ_DZDPN | DZDPN20
sick 18: - | Dotaz na data o pracovní neschopnosti zaměstnanců V2 | CSSZ_DZDPN | DZDPN20-V2
sick 19: DZNP | Dotaz na ostatní dávky pracovní neschopnosti | CSSZ_DZNP | DZNP25
sick 20: - | Nezjištěno | CSSZ_RELDP | -
e -1: - | Nezjištěno | CSSZ_RELDP | -
e 0: - | Nezjištěno | CSSZ_RELDP | -
e 1: - | Evidenční listy | CSSZ_RELDP | RELDP
e 2: PRIHL | Přihláška-odhláška | CSSZ_PRIHL | PRIHL
e 3: RELDP | Evidenční listy | CSSZ_RELDP | ELDP09
e 4: - | Oznámení o nástupu do zaměstnání/skončení | CSSZ_ONZ | ONZ
e 5: - | Přehledu o výši pojistného | CSSZ_PVPOJ | PVPOJ09
e 6: - | Přehledu o výši pojistného od 2010 | CSSZ_PVPOJ | PVPOJ10
e 7: - | Přehledu o výši pojistného od 2011 | CSSZ_PVPOJ | PVPOJ10
e 8: - | Příloha k žádosti o dávku nemocenského pojištění | CSSZ_NEM_PRI | NEMPRI10
e 9: - | Přehledu o výši pojistného od 2012 | CSSZ_PVPOJ | PVPOJ12
e 10: - | Přehledu o výši pojistného od 2013 | CSSZ_PVPOJ | PVPOJ13
e 11: - | Přehledu o výši pojistného od 01/2015 | CSSZ_PVPOJ | PVPOJ15
e 12: - | Příloha k žádosti o dávku nemocenského pojištění | CSSZ_NEM_PRI | NEMPRI15
e 13: - | Přehledu o výši pojistného od 01/2016 | CSSZ_PVPOJ | PVPOJ16
e 14: - | Příloha k žádosti o dávku nemocenského pojištění | CSSZ_NEM_PRI | NEMPRI16
e 15: - | Příloha k žádosti o dávku nemocenského pojištění | CSSZ_NEM_PRI | NEMPRI17
e 16: - | Příloha k žádosti o dávku nemocenského pojištění | CSSZ_NEM_PRI | NEMPRI18
e 17: DZDPN | Dotaz na data o pracovní neschopnosti zaměstnanců | CSSZ_DZDPN | DZDPN20-V2
e 18: - | Dotaz na data o pracovní neschopnosti zaměstnanců V2 | CSSZ_DZDPN | DZDPN20-V2
e 19: PodaniHZUPN | Hlášení zaměstnavatele ukončení pracovní neschopnosti | CSSZ_NEM_PRI | HZUPN20
e 20: - | Přehledu o výši pojistného-V2020 | CSSZ_PVPOJ | PVPOJ20
e 21: - | Přehledu o výši pojistného-V2021 | CSSZ_PVPOJ | PVPOJ21
e 22: ONZ | Oznámení o nástupu do zaměstnání/skončení | CSSZ_ONZ | ONZ22
e 23: - | Přehledu o výši pojistného-V2023 | CSSZ_PVPOJ | PVPOJ23
e 24: podaniOzuspoj | Oznámení záměru uplatňovat slevu | CSSZ_OZUSPOJ | OZUSPOJ23
e 25: podaniVpdpp | Výkaz příjmů na základě dohody o provedení práce | CSSZ_VPDPP | VPDPP24
e 26: PoskytnutiPrijmuRequest | Příjmy zaměstnanců | UP1 | - | labour office
e 27: - | Příloha k žádosti o dávku nemocenského pojištění | UP2 | NEMPRI20 | labour office
e 28: CizSdeleni | Hlášení cizinců - Sdělení(mimo EU) | UP3 | - | labour office
e 29: NEMPRI | Příloha k žádosti o dávku nemocenského pojištění | CSSZ_NEM_PRI | NEMPRI25
e 30: PVPOJ | Přehledu o výši pojistného-V2025 | CSSZ_PVPOJ | PVPOJ25
e 31: CizInformace | Hlášení cizinců - Informační karta V2(EU) | UP4 | - | labour office
e 32: CizSdeleniNastup | Hlášení cizinců - Sdělení(mimo EU), nástup | UP5 | - | labour office
e 33: CizSdeleniUkonceni | Hlášení cizinců - Sdělení(mimo EU), ukončení | UP6 | - | labour office
e 34: jmhz | JMHZ | CSSZ_JMHZ | JMHZ25
e 35: DZMH | Dotaz zaměstnavatele na stav zpracování měsíčního hlášení | CSSZ_DZMH | DZMH25
e 36: REGZEC | Registrace zaměstnance | CSSZ_REGZEC | REGZEC25
e 37: REGZELDOPL | Registrace zaměstnavatele | CSSZ_REGZELDOPL | REGZELDOPL25
e 38: PREZEC | Předregistrace zaměstnance | CSSZ_PREZEC | PREZEC26
e 39: - | Nezjištěno | CSSZ_RELDP | -
query -1: -
query 0: CSSZ_RELDP
query 1: CSSZ_RELDP
query 2: CSSZ_PRIHL
query 3: CSSZ_RELDP
query 4: CSSZ_ONZ
query 5: CSSZ_PVPOJ
query 6: CSSZ_PVPOJ
query 7: CSSZ_PVPOJ
query 8: CSSZ_NEM_PRI
query 9: CSSZ_PVPOJ
query 10: CSSZ_PVPOJ
query 11: CSSZ_PVPOJ
query 12: CSSZ_NEM_PRI
query 13: CSSZ_PVPOJ
query 14: CSSZ_NEM_PRI
query 15: CSSZ_NEM_PRI
query 16: CSSZ_NEM_PRI
query 17: CSSZ_DZDPN
query 18: CSSZ_DZDPN
query 19: CSSZ_DZNP
query 20: -
list -1: -
list 0: Nezjištěno
list 1: Evidenční listy
list 2: Přihláška-odhláška
list 3: Evidenční listy
list 4: Oznámení o nástupu do zaměstnání/skončení
list 5: Přehledu o výši pojistného
list 6: Přehledu o výši pojistného-V2010
list 7: Přehledu o výši pojistného-V2011
list 8: Příloha k žádosti o dávku nemocenského pojištění
list 9: Přehledu o výši pojistného-V2012
list 10: Přehledu o výši pojistného-V2013
list 11: Přehledu o výši pojistného-V2015
list 12: Příloha k žádosti o dávku nemocenského pojištění
list 13: Přehledu o výši pojistného-V2016
list 14: Příloha k žádosti o dávku nemocenského pojištění
list 15: Příloha k žádosti o dávku nemocenského pojištění
list 16: Příloha k žádosti o dávku nemocenského pojištění
list 17: Dotaz na data o pracovní neschopnosti zaměstnanců
list 18: Příloha k žádosti o dávku nemocenského pojištění
list 19: Hlášení zaměstnavatele ukončení pracovní neschopnosti
list 20: Přehledu o výši pojistného-V2020
list 21: Přehledu o výši pojistného-V2021
list 22: Oznámení o nástupu do zaměstnání/skončení
list 23: Přehledu o výši pojistného-V2023
list 24: Oznámení záměru uplatňovat slevu
list 25: Výkaz příjmů na základě dohody o provedení práce
list 26: Příjmy zaměstnanců
list 27: Hlášení cizinců - Informační karta(EU)
list 28: Hlášení cizinců - Sdělení(mimo EU)
list 29: Příloha k žádosti o dávku nemocenského pojištění
list 30: Přehledu o výši pojistného-V2025
list 31: Hlášení cizinců - Informační karta V2(EU)
list 32: Hlášení cizinců - Sdělení(mimo EU), nástup
list 33: Hlášení cizinců - Sdělení(mimo EU), ukončení
list 34: JMHZ
list 35: Dotaz zaměstnavatele na stav zpracování měsíčního hlášení
list 36: Registrace zaměstnance
list 37: Registrace zaměstnavatele
list 38: Předregistrace zaměstnance
list 39: -
)";

TEST(FilingKinds, EveryValueEachClientSees) {
  std::vector<std::string> expected;
  std::istringstream in(kExpected);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) expected.push_back(line);
  const std::vector<std::string> seen = SeenByTheClients();
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], expected[i]);
}

}  // namespace
}  // namespace pel::clients
