#include "clients/store/FilingKinds.h"

#include <array>

namespace pel::clients::store {

namespace {

constexpr const char* kEld = "Evidenční listy";
constexpr const char* kPrihl = "Přihláška-odhláška";
constexpr const char* kOnz = "Oznámení o nástupu do zaměstnání/skončení";
constexpr const char* kPvpoj = "Přehledu o výši pojistného";
constexpr const char* kNem = "Příloha k žádosti o dávku nemocenského pojištění";
constexpr const char* kDzdpn = "Dotaz na data o pracovní neschopnosti zaměstnanců";
constexpr const char* kDzdpnV2 = "Dotaz na data o pracovní neschopnosti zaměstnanců V2";
constexpr const char* kHzupn = "Hlášení zaměstnavatele ukončení pracovní neschopnosti";

// Until kind 18 the e-submission client keeps the sick-leave client's texts,
// classes and types for its older items; it searches other elements.
constexpr std::array<FilingKind, kESubmissionKindCount> kKinds = {{
    // 0: not recognised
    {{"", "Nezjištěno", "CSSZ_RELDP", ""}, {"", "Nezjištěno", "CSSZ_RELDP", ""}, false, "Nezjištěno"},
    {{"RELDP", kEld, "CSSZ_RELDP", "RELDP"}, {"", kEld, "CSSZ_RELDP", "RELDP"}, false, kEld},
    {{"PRIHL", kPrihl, "CSSZ_PRIHL", "PRIHL"}, {"PRIHL", kPrihl, "CSSZ_PRIHL", "PRIHL"}, false, kPrihl},
    {{"", kEld, "CSSZ_RELDP", "ELDP09"}, {"RELDP", kEld, "CSSZ_RELDP", "ELDP09"}, false, kEld},
    {{"ONZ", kOnz, "CSSZ_ONZ", "ONZ"}, {"", kOnz, "CSSZ_ONZ", "ONZ"}, false, kOnz},
    // 5
    {{"PVPOJ", kPvpoj, "CSSZ_PVPOJ", "PVPOJ09"}, {"", kPvpoj, "CSSZ_PVPOJ", "PVPOJ09"}, false, kPvpoj},
    {{"", "Přehledu o výši pojistného od 2010", "CSSZ_PVPOJ", "PVPOJ10"},
     {"", "Přehledu o výši pojistného od 2010", "CSSZ_PVPOJ", "PVPOJ10"}, false, "Přehledu o výši pojistného-V2010"},
    {{"", "Přehledu o výši pojistného od 2011", "CSSZ_PVPOJ", "PVPOJ10"},
     {"", "Přehledu o výši pojistného od 2011", "CSSZ_PVPOJ", "PVPOJ10"}, false, "Přehledu o výši pojistného-V2011"},
    {{"NEMPRI", kNem, "CSSZ_NEM_PRI", "NEMPRI10"}, {"", kNem, "CSSZ_NEM_PRI", "NEMPRI10"}, false, kNem},
    {{"", "Přehledu o výši pojistného od 2012", "CSSZ_PVPOJ", "PVPOJ12"},
     {"", "Přehledu o výši pojistného od 2012", "CSSZ_PVPOJ", "PVPOJ12"}, false, "Přehledu o výši pojistného-V2012"},
    // 10
    {{"", "Přehledu o výši pojistného od 2013", "CSSZ_PVPOJ", "PVPOJ13"},
     {"", "Přehledu o výši pojistného od 2013", "CSSZ_PVPOJ", "PVPOJ13"}, false, "Přehledu o výši pojistného-V2013"},
    {{"", "Přehledu o výši pojistného od 01/2015", "CSSZ_PVPOJ", "PVPOJ15"},
     {"", "Přehledu o výši pojistného od 01/2015", "CSSZ_PVPOJ", "PVPOJ15"}, false,
     "Přehledu o výši pojistného-V2015"},
    {{"", kNem, "CSSZ_NEM_PRI", "NEMPRI15"}, {"", kNem, "CSSZ_NEM_PRI", "NEMPRI15"}, false, kNem},
    {{"", "Přehledu o výši pojistného od 01/2016", "CSSZ_PVPOJ", "PVPOJ16"},
     {"", "Přehledu o výši pojistného od 01/2016", "CSSZ_PVPOJ", "PVPOJ16"}, false,
     "Přehledu o výši pojistného-V2016"},
    {{"", kNem, "CSSZ_NEM_PRI", "NEMPRI16"}, {"", kNem, "CSSZ_NEM_PRI", "NEMPRI16"}, false, kNem},
    // 15
    {{"", kNem, "CSSZ_NEM_PRI", "NEMPRI17"}, {"", kNem, "CSSZ_NEM_PRI", "NEMPRI17"}, false, kNem},
    {{"", kNem, "CSSZ_NEM_PRI", "NEMPRI18"}, {"", kNem, "CSSZ_NEM_PRI", "NEMPRI18"}, false, kNem},
    {{"DZDPN", kDzdpn, "CSSZ_DZDPN", "DZDPN20"}, {"DZDPN", kDzdpn, "CSSZ_DZDPN", "DZDPN20-V2"}, false, kDzdpn},
    {{"", kDzdpnV2, "CSSZ_DZDPN", "DZDPN20-V2"}, {"", kDzdpnV2, "CSSZ_DZDPN", "DZDPN20-V2"}, false, kNem},
    {{"DZNP", "Dotaz na ostatní dávky pracovní neschopnosti", "CSSZ_DZNP", "DZNP25"},
     {"PodaniHZUPN", kHzupn, "CSSZ_NEM_PRI", "HZUPN20"}, false, kHzupn},
    // 20: kinds of the e-submission client only
    {{}, {"", "Přehledu o výši pojistného-V2020", "CSSZ_PVPOJ", "PVPOJ20"}, false, "Přehledu o výši pojistného-V2020"},
    {{}, {"", "Přehledu o výši pojistného-V2021", "CSSZ_PVPOJ", "PVPOJ21"}, false, "Přehledu o výši pojistného-V2021"},
    {{}, {"ONZ", kOnz, "CSSZ_ONZ", "ONZ22"}, false, kOnz},
    {{}, {"", "Přehledu o výši pojistného-V2023", "CSSZ_PVPOJ", "PVPOJ23"}, false, "Přehledu o výši pojistného-V2023"},
    {{}, {"podaniOzuspoj", "Oznámení záměru uplatňovat slevu", "CSSZ_OZUSPOJ", "OZUSPOJ23"}, false,
     "Oznámení záměru uplatňovat slevu"},
    // 25
    {{}, {"podaniVpdpp", "Výkaz příjmů na základě dohody o provedení práce", "CSSZ_VPDPP", "VPDPP24"}, false,
     "Výkaz příjmů na základě dohody o provedení práce"},
    // The labour-office kinds (26-28, 31-33) go in an envelope of their own
    // that takes no eType.
    {{}, {"PoskytnutiPrijmuRequest", "Příjmy zaměstnanců", "UP1", ""}, true, "Příjmy zaměstnanců"},
    {{}, {"", kNem, "UP2", "NEMPRI20"}, true, "Hlášení cizinců - Informační karta(EU)"},
    {{}, {"CizSdeleni", "Hlášení cizinců - Sdělení(mimo EU)", "UP3", ""}, true, "Hlášení cizinců - Sdělení(mimo EU)"},
    {{}, {"NEMPRI", kNem, "CSSZ_NEM_PRI", "NEMPRI25"}, false, kNem},
    // 30
    {{}, {"PVPOJ", "Přehledu o výši pojistného-V2025", "CSSZ_PVPOJ", "PVPOJ25"}, false,
     "Přehledu o výši pojistného-V2025"},
    {{}, {"CizInformace", "Hlášení cizinců - Informační karta V2(EU)", "UP4", ""}, true,
     "Hlášení cizinců - Informační karta V2(EU)"},
    {{}, {"CizSdeleniNastup", "Hlášení cizinců - Sdělení(mimo EU), nástup", "UP5", ""}, true,
     "Hlášení cizinců - Sdělení(mimo EU), nástup"},
    {{}, {"CizSdeleniUkonceni", "Hlášení cizinců - Sdělení(mimo EU), ukončení", "UP6", ""}, true,
     "Hlášení cizinců - Sdělení(mimo EU), ukončení"},
    {{}, {"jmhz", "JMHZ", "CSSZ_JMHZ", "JMHZ25"}, false, "JMHZ"},
    // 35
    {{}, {"DZMH", "Dotaz zaměstnavatele na stav zpracování měsíčního hlášení", "CSSZ_DZMH", "DZMH25"}, false,
     "Dotaz zaměstnavatele na stav zpracování měsíčního hlášení"},
    {{}, {"REGZEC", "Registrace zaměstnance", "CSSZ_REGZEC", "REGZEC25"}, false, "Registrace zaměstnance"},
    {{}, {"REGZELDOPL", "Registrace zaměstnavatele", "CSSZ_REGZELDOPL", "REGZELDOPL25"}, false,
     "Registrace zaměstnavatele"},
    {{}, {"PREZEC", "Předregistrace zaměstnance", "CSSZ_PREZEC", "PREZEC26"}, false, "Předregistrace zaměstnance"},
}};

}  // namespace

const FilingKind* FindFilingKind(int kind) {
  return kind >= 0 && kind < kESubmissionKindCount ? &kKinds[static_cast<std::size_t>(kind)] : nullptr;
}

}  // namespace pel::clients::store
