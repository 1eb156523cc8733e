#pragma once
// The personal file list the maker's portal offers after a login: every
// element `soubor` (anywhere in the answer) with its name and the links of
// its `odkaz` elements, in document order.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::services {

struct PortalFile {
  std::string name;                // attribute "nazev"
  std::vector<std::string> links;  // attribute "href" of each "odkaz"
};
using PortalFileList = std::vector<PortalFile>;

// The account pages of the portal, ending with "/" (a setting; the address
// of the list and of every link is relative to it).
void SetPortalBaseAddress(std::string address);
[[nodiscard]] const std::string& PortalBaseAddress();
// Scheme, host and port of that address (the maker's site); empty without one.
[[nodiscard]] std::string PortalSite();

// The maker's portal as the installation sets it (GLOBAL/WIN/UPDATE.INI,
// section "Update": "Portal", the site without a trailing "/", and
// "CaFile", extra trust anchors named relative to that folder). Missing
// file or keys keep the defaults.
struct PortalSettings {
  std::string portal = "https://www.kovra.cz";
  std::string ca_file;
};
inline constexpr const char* kPortalSettingsFile = "UPDATE.INI";
[[nodiscard]] PortalSettings LoadPortalSettings(const std::string& global_win_dir);
// The host of an address ("https://host:port/path" gives "host").
[[nodiscard]] std::string PortalHostOf(std::string_view address);
// Makes the portal calls use these settings: the account pages below the
// site ("/new1/Tarnel/"), the login only to its host, its trust anchors.
void UsePortalSettings(const PortalSettings& settings);
// A program that has not set the portal yet takes the installation's
// settings from that folder the first time a portal call needs them.
void EnsurePortalSettings(const std::string& global_win_dir);

// Nullopt unless the text is well-formed XML.
[[nodiscard]] std::optional<PortalFileList> ParsePortalXml(std::string_view text);

// The account answer as the updater reads it: the `ID` of every element
// `Zakaznik` (names without regard to case) besides the files.
struct PortalAccount {
  std::vector<std::string> customer_ids;
  PortalFileList files;
  // Exactly one `Zakaznik` and its ID is not "-1".
  [[nodiscard]] bool accepted() const { return customer_ids.size() == 1 && customer_ids.front() != "-1"; }
};
[[nodiscard]] std::optional<PortalAccount> ParsePortalAccount(std::string_view text);
// Logs in and asks for the list; reports and gives nullopt on a failed
// request or an answer that is not XML.
[[nodiscard]] std::optional<PortalFileList> GetPortalFileList(std::string& collected);
// The link of the first file of that name (letter case ignored) that has
// one; a matching file without links is passed over, one with an empty
// link ends the search. Reports a missing list or file when asked to.
[[nodiscard]] std::optional<std::string> FindPortalFile(const PortalFileList& list, std::string_view name,
                                                        bool messages, std::string& collected);

}  // namespace pel::services
