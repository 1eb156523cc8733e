#include "clients/submission/SubmissionKinds.h"

#include <array>

namespace pel::clients::submission {

namespace {

const char* const kPvpojText = "Přehledu o výši pojistného";
const char* const kNemPriText = "Příloha k žádosti o dávku nemocenského pojištění";
const char* const kDzdpnText = "Dotaz na data o pracovní neschopnosti zaměstnanců";
const char* const kPrihlText = "Přihláška-odhláška";
const char* const kOnzText = "Oznámení o nástupu do zaměstnání/skončení";

// Kinds 0 to 19 of the sick-leave client; searched from 1 upwards.
const std::array<TSubmissionKindInfo, kSickLeaveKindCount>& SickLeaveKinds() {
  static const std::array<TSubmissionKindInfo, kSickLeaveKindCount> kinds = {{
      {"", "Nezjištěno", "CSSZ_RELDP", ""},
      {"RELDP", "Evidenční listy", "CSSZ_RELDP", "RELDP"},
      {"PRIHL", kPrihlText, "CSSZ_PRIHL", "PRIHL"},
      {"", "Evidenční listy", "CSSZ_RELDP", "ELDP09"},
      {"ONZ", kOnzText, "CSSZ_ONZ", "ONZ"},
      {"PVPOJ", kPvpojText, "CSSZ_PVPOJ", "PVPOJ09"},
      {"", std::string(kPvpojText) + " od 2010", "CSSZ_PVPOJ", "PVPOJ10"},
      {"", std::string(kPvpojText) + " od 2011", "CSSZ_PVPOJ", "PVPOJ10"},
      {"NEMPRI", kNemPriText, "CSSZ_NEM_PRI", "NEMPRI10"},
      {"", std::string(kPvpojText) + " od 2012", "CSSZ_PVPOJ", "PVPOJ12"},
      {"", std::string(kPvpojText) + " od 2013", "CSSZ_PVPOJ", "PVPOJ13"},
      {"", std::string(kPvpojText) + " od 01/2015", "CSSZ_PVPOJ", "PVPOJ15"},
      {"", kNemPriText, "CSSZ_NEM_PRI", "NEMPRI15"},
      {"", std::string(kPvpojText) + " od 01/2016", "CSSZ_PVPOJ", "PVPOJ16"},
      {"", kNemPriText, "CSSZ_NEM_PRI", "NEMPRI16"},
      {"", kNemPriText, "CSSZ_NEM_PRI", "NEMPRI17"},
      {"", kNemPriText, "CSSZ_NEM_PRI", "NEMPRI18"},
      {"DZDPN", kDzdpnText, "CSSZ_DZDPN", "DZDPN20"},
      {"", std::string(kDzdpnText) + " V2", "CSSZ_DZDPN", "DZDPN20-V2"},
      {"DZNP", "Dotaz na ostatní dávky pracovní neschopnosti", "CSSZ_DZNP", "DZNP25"},
  }};
  return kinds;
}

// Kinds 0 to 38 of the e-submission client; searched from 38 downwards. The
// rows without an element name are the older kinds, kept for the listings.
const std::array<TSubmissionKindInfo, kESubmissionKindCount>& ESubmissionKinds() {
  static const std::array<TSubmissionKindInfo, kESubmissionKindCount> kinds = [] {
    std::array<TSubmissionKindInfo, kESubmissionKindCount> k{};
    const auto& old = SickLeaveKinds();
    for (int i = 0; i < kSickLeaveKindCount; ++i) {
      k[i] = old[i];
      k[i].element.clear();
    }
    k[2] = {"PRIHL", kPrihlText, "CSSZ_PRIHL", "PRIHL"};
    k[3] = {"RELDP", "Evidenční listy", "CSSZ_RELDP", "ELDP09"};
    k[17] = {"DZDPN", kDzdpnText, "CSSZ_DZDPN", "DZDPN20-V2"};
    k[19] = {"PodaniHZUPN", "Hlášení zaměstnavatele ukončení pracovní neschopnosti", "CSSZ_NEM_PRI", "HZUPN20"};
    k[20] = {"", std::string(kPvpojText) + "-V2020", "CSSZ_PVPOJ", "PVPOJ20"};
    k[21] = {"", std::string(kPvpojText) + "-V2021", "CSSZ_PVPOJ", "PVPOJ21"};
    k[22] = {"ONZ", kOnzText, "CSSZ_ONZ", "ONZ22"};
    k[23] = {"", std::string(kPvpojText) + "-V2023", "CSSZ_PVPOJ", "PVPOJ23"};
    k[24] = {"podaniOzuspoj", "Oznámení záměru uplatňovat slevu", "CSSZ_OZUSPOJ", "OZUSPOJ23"};
    k[25] = {"podaniVpdpp", "Výkaz příjmů na základě dohody o provedení práce", "CSSZ_VPDPP", "VPDPP24"};
    k[26] = {"PoskytnutiPrijmuRequest", "Příjmy zaměstnanců", "UP1", "", true};
    k[27] = {"", kNemPriText, "UP2", "NEMPRI20", true};
    k[28] = {"CizSdeleni", "Hlášení cizinců - Sdělení(mimo EU)", "UP3", "", true};
    k[29] = {"NEMPRI", kNemPriText, "CSSZ_NEM_PRI", "NEMPRI25"};
    k[30] = {"PVPOJ", std::string(kPvpojText) + "-V2025", "CSSZ_PVPOJ", "PVPOJ25"};
    k[31] = {"CizInformace", "Hlášení cizinců - Informační karta V2(EU)", "UP4", "", true};
    k[32] = {"CizSdeleniNastup", "Hlášení cizinců - Sdělení(mimo EU), nástup", "UP5", "", true};
    k[33] = {"CizSdeleniUkonceni", "Hlášení cizinců - Sdělení(mimo EU), ukončení", "UP6", "", true};
    k[34] = {"jmhz", "JMHZ", "CSSZ_JMHZ", "JMHZ25"};
    k[35] = {"DZMH", "Dotaz zaměstnavatele na stav zpracování měsíčního hlášení", "CSSZ_DZMH", "DZMH25"};
    k[36] = {"REGZEC", "Registrace zaměstnance", "CSSZ_REGZEC", "REGZEC25"};
    k[37] = {"REGZELDOPL", "Registrace zaměstnavatele", "CSSZ_REGZELDOPL", "REGZELDOPL25"};
    k[38] = {"PREZEC", "Předregistrace zaměstnance", "CSSZ_PREZEC", "PREZEC26"};
    return k;
  }();
  return kinds;
}

}  // namespace

int KindCount(TClientVariant variant) {
  return variant == TClientVariant::SickLeave ? kSickLeaveKindCount : kESubmissionKindCount;
}

const TSubmissionKindInfo& KindInfo(TClientVariant variant, int kind) {
  if (kind < 0 || kind >= KindCount(variant)) kind = 0;
  if (variant == TClientVariant::SickLeave) return SickLeaveKinds()[static_cast<std::size_t>(kind)];
  return ESubmissionKinds()[static_cast<std::size_t>(kind)];
}

}  // namespace pel::clients::submission
