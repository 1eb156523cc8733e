#include "params/users/installation_switches.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <utility>

#include "core/ini/ini_file.h"
#include "core/text/S_STR.h"
#include "base/process/program_files.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/param_services.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"
#include "platform/state/process_state.h"

namespace pel::params {

namespace {

std::array<std::vector<std::string>, kClientIdSetCount> g_client_lists;

bool exists_in_tests(const char* name) { return TestsFolderFileExists(name); }

bool on_list(ClientIdSet set, std::string_view ico) {
  for (const std::string& id : ClientIdList(set))
    if (id == ico) return true;
  return false;
}

std::optional<ClientIdSet> set_by_name(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'P')
    return static_cast<ClientIdSet>(name[0] - 'A');
  if (name == "Test") return ClientIdSet::Test;
  if (name == "Restricted1") return ClientIdSet::Restricted1;
  if (name == "Restricted2") return ClientIdSet::Restricted2;
  if (name == "QoFuel") return ClientIdSet::QoFuel;
  if (name == "HolidayExport1") return ClientIdSet::HolidayExport1;
  if (name == "HolidayExport2") return ClientIdSet::HolidayExport2;
  if (name == "PensionIncrease") return ClientIdSet::PensionIncrease;
  if (name == "PayDevelopmentSheet") return ClientIdSet::PayDevelopmentSheet;
  if (name == "PayslipPair") return ClientIdSet::PayslipPair;
  if (name == "PayslipC1") return ClientIdSet::PayslipC1;
  if (name == "PayslipHolidayLine") return ClientIdSet::PayslipHolidayLine;
  if (name == "PayslipZeroItems") return ClientIdSet::PayslipZeroItems;
  if (name == "PayslipAnniversary") return ClientIdSet::PayslipAnniversary;
  if (name == "PayslipVoucher") return ClientIdSet::PayslipVoucher;
  if (name == "BankType24EmployeeId") return ClientIdSet::BankType24EmployeeId;
  if (name == "BankType9KindText") return ClientIdSet::BankType9KindText;
  if (name == "BankType6KindText") return ClientIdSet::BankType6KindText;
  return std::nullopt;
}

bool eight_digits(std::string_view s) {
  if (s.size() != 8) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool restricted(std::string_view ico) {
  return (!exists_in_tests("Orvo.txt") && on_list(ClientIdSet::Restricted1, ico)) ||
         (!exists_in_tests("Brastel.txt") && on_list(ClientIdSet::Restricted2, ico));
}

}  // namespace

// ---- markers ------------------------------------------------------------------------

bool TestsFolderFileExists(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos)
    return false;
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr) return false;
  return base::FileReallyExists(sp->GetTestsDir() + std::string(name), false);
}

bool MarkerOldVLbvstExists() { return exists_in_tests("OldVLbvst.txt"); }
bool MarkerEditMzlExists() { return exists_in_tests("EditMzl.txt"); }
bool MarkerNRodCisExists() { return exists_in_tests("NRodCis.txt"); }
bool MarkerNovZamExists() { return exists_in_tests("NovZam.txt"); }
bool MarkerVyuctExists() { return exists_in_tests("Vyuct.txt"); }
bool MarkerNovyRokExists() { return exists_in_tests("NovyRok.txt"); }
bool MarkerPveAkceExists() { return exists_in_tests("PveAkce.txt"); }
bool MarkerRZDPayExists() { return exists_in_tests("RZDPay.txt"); }
bool MarkerPersNovMesExists() { return exists_in_tests("PersNovMes.txt"); }
bool MarkerZmenaDppExists() { return exists_in_tests("ZmenaDpp.txt"); }
bool MarkerSpecPrilExists() { return exists_in_tests("SpecPril.txt"); }

// ---- client lists ---------------------------------------------------------------------

void SetClientIdList(ClientIdSet set, std::vector<std::string> ids) {
  g_client_lists.at(static_cast<std::size_t>(set)) = std::move(ids);
}

const std::vector<std::string>& ClientIdList(ClientIdSet set) {
  return g_client_lists.at(static_cast<std::size_t>(set));
}

void ResetClientIdLists() {
  for (auto& list : g_client_lists) list.clear();
}

namespace {

using ClientLists = std::array<std::vector<std::string>, kClientIdSetCount>;

// The comma-separated IDs of a list; false for an ID that is not eight digits.
bool take_ids(const std::string& value, std::vector<std::string>& ids) {
  std::size_t start = 0;
  while (start <= value.size()) {
    const std::size_t comma = value.find(',', start);
    const std::string id =
        core::TrimSpaces(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!id.empty()) {
      if (!eight_digits(id)) return false;
      ids.push_back(id);
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

// One list by its name and its IDs; false (nothing taken) for an unknown
// name or an ID that is not eight digits.
bool take_list(const std::string& name, const std::string& value, ClientLists& lists) {
  const auto set = set_by_name(core::TrimSpaces(name));
  std::vector<std::string> ids;
  if (!set || !take_ids(value, ids)) return false;
  lists.at(static_cast<std::size_t>(*set)) = std::move(ids);
  return true;
}

}  // namespace

bool LoadClientIdLists(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  core::IniFile ini;
  if (!ini.Load(path)) return false;
  ClientLists lists = g_client_lists;
  // The company parameters keep their own two lists; they come from here too.
  std::optional<std::vector<std::string>> part_of_town;
  std::optional<std::vector<std::string>> constant_wage;
  for (const std::string& key : ini.ReadSection(kClientListsSection)) {
    const std::string name = core::TrimSpaces(key);
    const std::string value = ini.ReadString(kClientListsSection, key);
    if (name == kPartOfTownList || name == kConstantWageList) {
      auto& ids = name == kPartOfTownList ? part_of_town : constant_wage;
      ids.emplace();
      if (!take_ids(value, *ids)) return false;
    } else if (!take_list(key, value, lists)) {
      return false;
    }
  }
  for (std::size_t set = 0; set < lists.size(); ++set)
    SetClientIdList(static_cast<ClientIdSet>(set), std::move(lists[set]));
  if (part_of_town) SetPartOfTownClientIds(std::move(*part_of_town));
  if (constant_wage) SetConstantWageClientIds(std::move(*constant_wage));
  return true;
}

bool LoadClientLogos(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  core::IniFile ini;
  if (!ini.Load(path)) return false;
  std::vector<std::pair<std::uint32_t, std::string>> rows;
  for (const std::string& key : ini.ReadSection(kClientLogosSection)) {
    const std::string id = core::TrimSpaces(key);
    const std::string name = core::TrimSpaces(ini.ReadString(kClientLogosSection, key));
    if (!eight_digits(id) || !platform::is_plain_name(name)) return false;
    rows.emplace_back(static_cast<std::uint32_t>(std::stoul(id)), name);
  }
  base::ClearClientLogos();
  for (const auto& [id, name] : rows) (void)base::SetClientLogo(id, name);
  return true;
}

bool IsClientIdSetA(std::string_view ico) { return on_list(ClientIdSet::A, ico); }
bool IsClientIdSetB(std::string_view ico) { return on_list(ClientIdSet::B, ico); }
bool IsClientIdSetC(std::string_view ico) { return on_list(ClientIdSet::C, ico); }
int HolidayExportVariant(std::string_view ico) {
  if (on_list(ClientIdSet::HolidayExport1, ico)) return 1;
  return on_list(ClientIdSet::HolidayExport2, ico) ? 2 : 0;
}
bool IsPensionIncreaseClient(std::string_view ico) { return on_list(ClientIdSet::PensionIncrease, ico); }
bool IsPayDevelopmentSheetClient(std::string_view ico) { return on_list(ClientIdSet::PayDevelopmentSheet, ico); }
bool IsOnClientIdList(ClientIdSet set, std::string_view ico) {
  const std::string id = core::TrimSpaces(ico);
  if (id.empty() || id.size() > 8 || id.find_first_not_of("0123456789") != std::string::npos) return false;
  return on_list(set, std::string(8 - id.size(), '0') + id);
}
bool IsClientIdSetD(std::string_view ico) { return on_list(ClientIdSet::D, ico); }
bool IsClientIdSetF(std::string_view ico) { return on_list(ClientIdSet::F, ico); }
bool IsTestCompanyId(std::string_view ico) { return on_list(ClientIdSet::Test, ico); }

// ---- restrictions ---------------------------------------------------------------------

bool ClientMarkerFileSwitch(std::string_view ico) { return restricted(ico); }

bool KontrolaAkceIco(int action, std::string_view ico, bool show) {
  static constexpr std::array<const char*, 10> kMessages = {
      "Zavedení nového zaměstnance není povoleno",
      "Vyřazení nebo obnova zaměstnance není povolena",
      "Obnovení pracovního poměru není povoleno",
      "Vyřazení celého útvaru není povoleno",
      "Obnoveni celého útvaru není povoleno",
      "Přečíslování celého útvaru není povoleno",
      "Editace kmene není povolena",
      "Editace rozvrhů není povolena",
      "Editace měsíčních položek není povolena",
      "Editace parametrů - pro některé položky není povolena"};
  if (action < 1 || action > 10) {
    platform::show_message("Interní chyba",
                           "Ve funkci \"KontrolaAkceIco\" použit neznámý parametr", 'E');
    return false;
  }
  // KontrolaAkceIcoRestricted: actions 1-6 always tell why.
  const bool tell = action <= 6 || show;
  if (!restricted(ico)) return true;
  if (tell) platform::show_message("Info", kMessages[action - 1], 'I');
  return false;
}

}  // namespace pel::params

namespace pel::params {
namespace {
[[maybe_unused]] const bool kPrepinaceStateRegistered = platform::register_process_state(
    "the client ID lists", [] { ResetClientIdLists(); }, [] { return std::all_of(g_client_lists.begin(), g_client_lists.end(), [](const auto& l) { return l.empty(); }); });
}  // namespace
}  // namespace pel::params
