#include "clients/kovralink/SubmissionItems.h"

#include <array>
#include <filesystem>

namespace pel::clients::kovralink {

namespace {

struct KindRow {
  const char* name;
  const char* govtalk_class;
  const char* root;
  const char* message_type;
};

constexpr const char* kNem = "Příloha k žádosti o dávku nemocenského pojištění";
constexpr const char* kPvpoj = "Přehledu o výši pojistného";
constexpr const char* kOnz = "Oznámení o nástupu do zaměstnání/skončení";

constexpr std::array<KindRow, kKindCount> kKinds = {{
    {"Nezjištěno", "CSSZ_RELDP", "", ""},
    {"Evidenční listy", "CSSZ_RELDP", "RELDP", "RELDP"},
    {"Přihláška-odhláška", "CSSZ_PRIHL", "PRIHL", "PRIHL"},
    {"Evidenční listy", "CSSZ_RELDP", "RELDP", "ELDP09"},
    {kOnz, "CSSZ_ONZ", "ONZ", "ONZ"},
    {kPvpoj, "CSSZ_PVPOJ", "PVPOJ", "PVPOJ09"},
    {"Přehledu o výši pojistného-V2010", "CSSZ_PVPOJ", "PVPOJ", "PVPOJ10"},
    {"Přehledu o výši pojistného-V2011", "CSSZ_PVPOJ", "PVPOJ", "PVPOJ10"},
    {kNem, "CSSZ_NEM_PRI", "NEMPRI", "NEMPRI10"},
    {"Přehledu o výši pojistného-V2012", "CSSZ_PVPOJ", "PVPOJ", "PVPOJ12"},
    {"Přehledu o výši pojistného-V2013", "CSSZ_PVPOJ", "PVPOJ", "PVPOJ13"},
    {"Přehledu o výši pojistného-V2015", "CSSZ_PVPOJ", "PVPOJ", "PVPOJ15"},
    {kNem, "CSSZ_NEM_PRI", "NEMPRI", "NEMPRI15"},
    {"Přehledu o výši pojistného-V2016", "CSSZ_PVPOJ", "PVPOJ", "PVPOJ16"},
    {kNem, "CSSZ_NEM_PRI", "NEMPRI", "NEMPRI16"},
    {kNem, "CSSZ_NEM_PRI", "NEMPRI", "NEMPRI17"},
    {kNem, "CSSZ_NEM_PRI", "NEMPRI", "NEMPRI18"},
    {"Dotaz na data o pracovní neschopnosti zaměstnanců", "CSSZ_DZDPN", "DZDPN", "DZDPN20-V2"},
    {kNem, "CSSZ_NEM_PRI", "NEMPRI", "NEMPRI20"},
    {"Hlášení zaměstnavatele ukončení pracovní neschopnosti", "CSSZ_NEM_PRI", "PodaniHZUPN", "HZUPN20"},
    {"Přehledu o výši pojistného-V2020", "CSSZ_PVPOJ", "PVPOJ", "PVPOJ20"},
    {"Přehledu o výši pojistného-V2021", "CSSZ_PVPOJ", "PVPOJ", "PVPOJ21"},
    {kOnz, "CSSZ_ONZ", "ONZ", "ONZ22"},
    {"Přehledu o výši pojistného-V2023", "CSSZ_PVPOJ", "PVPOJ", "PVPOJ23"},
    {"Oznámení záměru uplatňovat slevu", "CSSZ_OZUSPOJ", "podaniOzuspoj", "OZUSPOJ23"},
    {"Výkaz příjmů na základě dohody o provedení práce", "CSSZ_VPDPP", "podaniVpdpp", "VPDPP24"},
    {"Příjmy zaměstnanců", "UP1", "PoskytnutiPrijmuRequest", "PoskytnutiPrijmuRequest"},
    {"Hlášení cizinců - Informační karta(EU)", "UP2", "CizInformace", "CizInformace"},
    {"Hlášení cizinců - Sdělení(mimo EU)", "UP3", "CizSdeleni", "CizSdeleni"},
    {kNem, "CSSZ_NEM_PRI", "NEMPRI", "NEMPRI25"},
    {"Přehledu o výši pojistného-V2025", "CSSZ_PVPOJ", "PVPOJ", "PVPOJ25"},
    {"Hlášení cizinců - Informační karta V2(EU)", "UP4", "CizInformace", "CizInformace"},
    {"Hlášení cizinců - Sdělení(mimo EU), nástup", "UP5", "CizSdeleniNastup", "CizSdeleniNastup"},
    {"Hlášení cizinců - Sdělení(mimo EU), ukončení", "UP6", "CizSdeleniUkonceni", "CizSdeleniUkonceni"},
    {"JMHZ", "CSSZ_JMHZ", "jmhz", "JMHZ25"},
    {"Dotaz zaměstnavatele na stav zpracování měsíčního hlášení", "CSSZ_DZMH", "DZMH", "DZMH25"},
    {"Registrace zaměstnance", "CSSZ_REGZEC", "REGZEC", "REGZEC25"},
    {"Registrace zaměstnavatele", "CSSZ_REGZELDOPL", "REGZELDOPL", "REGZELDOPL25"},
    {"Předregistrace zaměstnance", "CSSZ_PREZEC", "PREZEC", "PREZEC26"},
}};

const KindRow* row_of(int kind) {
  return kind >= 0 && kind < kKindCount ? &kKinds[static_cast<std::size_t>(kind)] : nullptr;
}

}  // namespace

std::string StateText(int state) {
  switch (state) {
    case kStateReady: return "Připravena k odeslání";
    case kStateWaiting: return "Čeká na zpracování";
    case kStateAccepted: return "Úspěšně odeslaná";
    case kStatePartlyAccepted: return "Částečně přijato";
    case kStateRejected: return "Chybná";
    case kStateStopped: return "Zastavena/Čeká na odeslání";
    default: return {};
  }
}

void SetItemState(SubmissionItem& item, int state) {
  item.state = state;
  item.state_text = StateText(state);
}

std::string KindName(int kind) {
  const KindRow* row = row_of(kind);
  return row != nullptr ? row->name : "";
}

std::string ItemFileName(const std::string& file_ident, int kind) {
  if (kind < 1 || kind > 8) return {};
  return std::filesystem::path(store::ItemFilePath(store::ClientFolders{}, kind, file_ident)).filename().string();
}

std::string GetPathFile(const store::ClientFolders& folders, const std::string& file_ident, int kind,
                        bool folder_only) {
  if (kind < 1 || kind > 8) return {};
  const std::string path = store::ItemFilePath(folders, kind, file_ident);
  if (!folder_only) return path;
  return path.substr(0, path.size() - ItemFileName(file_ident, kind).size());
}

}  // namespace pel::clients::kovralink
