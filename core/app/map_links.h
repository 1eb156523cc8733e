#pragma once
// Looking an address up on a web map and opening web pages in a browser:
// the browser the user chose, else the desktop's default browser, else
// whatever the desktop opens the address with. Browsers are started directly
// with the address as one argument, never through a shell, so nothing in an
// address is ever read as a command.

#include <string>
#include <string_view>
#include <vector>

namespace pel::core {

// The hosts of the two map searches (settings of the installation, e.g.
// "https://maps.example"); the search paths are fixed.
struct MapLinkSettings {
  std::string czech_map_host;
  std::string global_map_host;
  // The public pages listing foreign tax identification numbers.
  std::string tax_id_eu_page;
  std::string tax_id_oecd_page;
  // The public site of the national list of fields of education, which
  // the education-field picker opens.
  std::string education_fields_page = "https://www.ispv.cz/";
  // The host of the tax administration's electronic filing portal, whose
  // form pages the tax filings open.
  std::string tax_portal_host = "https://adisepo.mfcr.cz";
};
void SetMapLinkSettings(MapLinkSettings settings);
[[nodiscard]] const MapLinkSettings& GetMapLinkSettings();
// Reads "CzechMapHost=", "GlobalMapHost=", "TaxPortalHost=", "TaxIdEuPage=",
// "TaxIdOecdPage=" and "EducationFieldsPage=" lines; false when the file
// cannot be read (settings unchanged).
[[nodiscard]] bool LoadMapLinkSettings(const std::string& path);

[[nodiscard]] std::string JoinAddressParts(std::string_view town, std::string_view street,
                                           std::string_view descriptive_number,
                                           std::string_view orientation_number,
                                           std::string_view post_code, std::string_view country);
// The trimmed text percent-encoded byte by byte, all but A-Z a-z 0-9 - . _ ~.
[[nodiscard]] std::string UrlEscapeAddress(std::string_view text);
[[nodiscard]] std::string CzechMapSearchUrl(std::string_view escaped_address);
[[nodiscard]] std::string GlobalMapSearchUrl(std::string_view escaped_address);

int OpenAddressInCzechMapSearch(std::string_view town, std::string_view street,
                                std::string_view descriptive_number,
                                std::string_view orientation_number, std::string_view post_code,
                                std::string_view country, std::string_view browser);
int OpenAddressInGlobalMapSearch(std::string_view town, std::string_view street,
                                 std::string_view descriptive_number,
                                 std::string_view orientation_number, std::string_view post_code,
                                 std::string_view country, std::string_view browser);

// Above 32: started; 32 or less: failed (2 no program, 5 refused address,
// 31 could not start).
int OpenUrlInBrowser(std::string_view address, std::string_view browser);
void SetPreferredBrowser(std::string_view text);
[[nodiscard]] std::string GetPreferredBrowser();

// How a program is started (tests replace it); returns the result code.
using BrowserLauncher = int (*)(const std::string& program, const std::vector<std::string>& args);
BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher);  // returns the previous one

}  // namespace pel::core
