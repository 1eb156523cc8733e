#include "tools/refresko/engine/U_UpdateList.h"

#include <charconv>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "launcher/engine/InstalledVersions.h"

namespace pel::refresko {
namespace {

std::string fit(std::string_view text, std::size_t width) {
  std::string out = core::utf8_substr(text, 0, width);
  const std::size_t len = core::utf8_length(out);
  if (len < width) out.append(width - len, ' ');
  return out;
}

std::vector<std::string> updateListSplit(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

std::string read_or(const core::IniFile& list, std::string_view section, std::string_view key, std::string_view def) {
  return list.ValueExists(section, key) ? list.ReadString(section, key) : std::string(def);
}

}  // namespace

std::string RowText(std::string_view code, std::string_view installed, std::string_view available) {
  return fit(code, 8) + "    " + fit(installed, 15) + "      " + std::string(available);
}

double VersionNumber(std::string_view version) {
  std::string text = core::TrimSpaces(version);
  for (char& c : text)
    if (c == ',') c = '.';
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::vector<std::string> TrimUpgradeChain(std::string_view chain, std::string_view installed) {
  std::vector<std::string> out = updateListSplit(chain, '*');
  if (out.size() > 1) {
    const std::string wanted = core::TrimSpaces(installed);
    for (std::size_t i = 1; i < out.size(); ++i) {
      if (core::utf8_equal_no_case(core::TrimSpaces(out[i]), wanted)) {
        out.resize(i);
        break;
      }
    }
  }
  return out;
}

std::vector<UpdateRow> BuildUpdateRows(const TAktVerzionSet& versions, const core::IniFile& list,
                                       const AccountFiles& files, std::string_view portal, bool check_offered,
                                       std::string& summary) {
  std::vector<UpdateRow> rows;
  for (int n = 1; n <= launcher::kVersionEntries; ++n) {
    if (n == 16 || n == 18) continue;  // the Windows payroll and banking programs have rows of their own elsewhere
    const launcher::TVersionEntry* entry = versions.Entry(n);
    if (!versions.Loaded() || !entry) continue;
    std::string installed = core::TrimSpaces(entry->version);
    if (installed.empty()) installed = "0";
    if (installed == "0") continue;
    std::string offered = list.ReadString(entry->key, "Verze", "0");
    if (offered.empty()) offered = "0";
    const std::string chain = list.ReadString(entry->key, "UPGFR");

    UpdateRow row;
    row.obj.code = entry->key;
    row.obj.description.push_back(entry->name);
    std::string shown = offered;
    if (VersionNumber(offered) > VersionNumber(installed)) {
      std::vector<std::string> chain_versions = TrimUpgradeChain(chain, installed);
      bool dropped = false;
      for (std::size_t i = chain_versions.size(); i-- > 0;) {
        const std::string section = "V_" + entry->key + chain_versions[i];
        const std::string installer = read_or(list, section, "Soubor2", " ");
        if (!files.count(core::utf8_upper(installer))) {
          chain_versions.erase(chain_versions.begin() + static_cast<std::ptrdiff_t>(i));
          dropped = true;
        }
      }
      if (dropped && !chain_versions.empty()) shown = chain_versions.front();
      if (!chain_versions.empty()) {
        const bool one = chain_versions.size() == 1;
        row.obj.description.push_back("**************************************");
        row.obj.description.push_back(one ? "Scházející aktualizace :" : "Pořadí scházejících aktualizací :");
        row.state_text = one ? " 1 dostupná aktualizace" : " Více dostupných aktualizací";
        row.obj.state = one ? 2 : 3;
        summary += (one ? "-" : " - ") + entry->key;
        row.checked = check_offered;
        row.obj.versions = std::move(chain_versions);
      } else {
        shown = installed;
        row.enabled = false;
        row.state_text = " Je aktuální";
        row.obj.state = 1;
      }
    } else {
      row.enabled = false;
      row.obj.state = offered == "0" ? 0 : 1;
      row.state_text = offered == "0" ? " Není dostupná" : " Je aktuální";
    }
    for (const std::string& v : row.obj.versions) {
      const std::string section = "V_" + entry->key + v;
      const auto key = [&](const char* k) { return read_or(list, section, k, " "); };
      row.obj.installation_entries.push_back(core::TrimSpaces(entry->key + "*" + key("Soubor2") + "*" +
                                                              key("S2Hash") + "*" + core::TrimSpaces(key("TypInst")) +
                                                              "*" + core::TrimSpaces(key("Iniakt")) + "*" +
                                                              core::TrimSpaces(key("S2Sha256"))));
      std::string line = v + " Soubor : " + key("Soubor") + " - " + key("Text");
      if (!core::TrimSpaces(key("WebOdkaz")).empty())
        line += "...více viz. odkaz : " + std::string(portal) + "\\" + section;
      row.obj.description.push_back(line);
      row.obj.download_entries.push_back(
          core::TrimSpaces(key("Soubor") + "*" + key("SHash") + "*" + core::TrimSpaces(key("SSha256"))));
    }
    row.text = RowText(entry->key, installed, shown);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> CollectRowEntries(const std::vector<UpdateRow>& rows, EntryMode mode, int index) {
  std::vector<std::string> out;
  const auto add = [&out](const std::vector<std::string>& entries) {
    out.insert(out.end(), entries.begin(), entries.end());
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const UpdateRow& r = rows[i];
    const bool offered = r.obj.state == 2 || r.obj.state == 3;
    switch (mode) {
      case EntryMode::InstallAll: if (offered) add(r.obj.installation_entries); break;
      case EntryMode::InstallSelected: if (r.checked) add(r.obj.installation_entries); break;
      case EntryMode::DownloadAll: if (offered) add(r.obj.download_entries); break;
      case EntryMode::DownloadSelected: if (r.checked) add(r.obj.download_entries); break;
      case EntryMode::DownloadOne: if (static_cast<int>(i) == index) add(r.obj.download_entries); break;
    }
  }
  return out;
}

}  // namespace pel::refresko
