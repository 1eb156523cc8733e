#include "core/app/map_links.h"

#include <fstream>

#include "core/ini/ini_file.h"
#include "core/text/percent_encoding.h"
#include "core/text/S_STR.h"
#include "platform/process/desktop_browser.h"
#include "platform/process/process.h"

namespace pel::core {
namespace {

constexpr int kStarted = 42;
constexpr int kNoProgram = 2;
constexpr int kRefused = 5;
constexpr int kStartFailed = 31;

MapLinkSettings& link_settings() {
  static MapLinkSettings s;
  return s;
}

std::string& preferred_browser() {
  static std::string b;
  return b;
}

int spawn_detached(const std::string& program, const std::vector<std::string>& args) {
  platform::SpawnOptions options;
  options.wait = false;
  options.own_session = true;
  const auto r = platform::run_process(program, args, options);
  if (r.status == platform::ProcessStatus::NotFound) return kNoProgram;
  return r.started() ? kStarted : kStartFailed;
}

BrowserLauncher& launcher() {
  static BrowserLauncher l = spawn_detached;
  return l;
}

void append(std::string& text, std::string_view separator, const std::string& part) {
  if (part.empty()) return;
  if (!text.empty()) text += separator;
  text += part;
}

// Street, then the numbers ("12/3" or the one given).
std::string street_and_numbers(std::string_view street, std::string_view descriptive,
                               std::string_view orientation) {
  std::string text = TrimSpaces(street);
  const std::string d = TrimSpaces(descriptive);
  const std::string o = TrimSpaces(orientation);
  if (!d.empty() && !o.empty())
    append(text, " ", d + "/" + o);
  else
    append(text, " ", d.empty() ? o : d);
  return text;
}

// The default handler of the desktop with the address.
int open_with_desktop(const std::string& address) {
  const std::string opener = platform::find_program("xdg-open");
  if (opener.empty()) return kNoProgram;
  return launcher()(opener, {address});
}

}  // namespace

void SetMapLinkSettings(MapLinkSettings settings) { link_settings() = std::move(settings); }
const MapLinkSettings& GetMapLinkSettings() { return link_settings(); }

bool LoadMapLinkSettings(const std::string& path) {
  IniFile ini;
  if (!ini.Load(path)) return false;
  MapLinkSettings s = link_settings();
  const auto host = [&](const char* key, std::string& target) {
    if (!ini.ValueExists("Links", key)) return;
    std::string value = TrimSpaces(ini.ReadString("Links", key));
    while (!value.empty() && value.back() == '/') value.pop_back();
    target = value;
  };
  host("CzechMapHost", s.czech_map_host);
  host("GlobalMapHost", s.global_map_host);
  host("TaxPortalHost", s.tax_portal_host);
  const auto page = [&](const char* key, std::string& target) {
    if (ini.ValueExists("Links", key)) target = TrimSpaces(ini.ReadString("Links", key));
  };
  page("TaxIdEuPage", s.tax_id_eu_page);
  page("TaxIdOecdPage", s.tax_id_oecd_page);
  page("EducationFieldsPage", s.education_fields_page);
  SetMapLinkSettings(std::move(s));
  return true;
}

std::string JoinAddressParts(std::string_view town, std::string_view street,
                             std::string_view descriptive_number,
                             std::string_view orientation_number, std::string_view post_code,
                             std::string_view country) {
  std::string text = street_and_numbers(street, descriptive_number, orientation_number);
  append(text, ", ", TrimSpaces(post_code));
  append(text, " ", TrimSpaces(town));
  const std::string c = TrimSpaces(country);
  if (c != "--" && c != "-") append(text, ", ", c);
  return text;
}

std::string UrlEscapeAddress(std::string_view text) {
  // Every byte but the unreserved ones is escaped: the address reaches the
  // desktop's opener, a shell script, and the map's query as one value, so
  // no character of it may mean anything there ("&", "#", "$", ";",
  // quotes), and the letters with diacritics go as their UTF-8 bytes.
  return PercentEncode(TrimSpaces(text));
}

std::string CzechMapSearchUrl(std::string_view escaped_address) {
  return link_settings().czech_map_host + "/fnc/v1/search?query=" + std::string(escaped_address);
}

std::string GlobalMapSearchUrl(std::string_view escaped_address) {
  return link_settings().global_map_host + "/maps/search/?api=1&query=" +
         std::string(escaped_address);
}

int OpenAddressInCzechMapSearch(std::string_view town, std::string_view street,
                                std::string_view descriptive_number,
                                std::string_view orientation_number, std::string_view post_code,
                                std::string_view country, std::string_view browser) {
  return OpenUrlInBrowser(CzechMapSearchUrl(UrlEscapeAddress(JoinAddressParts(
                              town, street, descriptive_number, orientation_number, post_code,
                              country))),
                          browser);
}

int OpenAddressInGlobalMapSearch(std::string_view town, std::string_view street,
                                 std::string_view descriptive_number,
                                 std::string_view orientation_number, std::string_view post_code,
                                 std::string_view country, std::string_view browser) {
  return OpenUrlInBrowser(GlobalMapSearchUrl(UrlEscapeAddress(JoinAddressParts(
                              town, street, descriptive_number, orientation_number, post_code,
                              country))),
                          browser);
}

int OpenUrlInBrowser(std::string_view address_in, std::string_view browser_in) {
  const std::string address(address_in);
  // An address is one argument; one that starts like an option would be
  // read by the browser as an option.
  if (address.empty() || address[0] == '-') return kRefused;
  std::string browser(browser_in);
  if (browser.empty()) browser = preferred_browser();
  if (browser.empty()) {
    // The desktop's own default browser; nothing more is tried when it is
    // named, as with the registered HTML program.
    const std::string program = platform::find_program(platform::default_browser_program());
    if (!platform::default_browser_program().empty())
      return program.empty() ? kNoProgram : launcher()(program, {address});
  }
  std::string name;
  switch (browser.empty() ? '\0' : browser[0]) {
    case 'c': name = "google-chrome"; break;
    case 'e': name = "microsoft-edge"; break;
    case 'f': name = "firefox"; break;
    case 'i': name = "iexplore"; break;
    case 'o': name = "opera"; break;
    default: break;
  }
  int result = kNoProgram;
  if (!name.empty()) {
    const std::string program = platform::find_program(name);
    if (!program.empty()) result = launcher()(program, {address});
  } else {
    result = open_with_desktop(address);
  }
  if (result <= 32) result = open_with_desktop(address);
  return result;
}

void SetPreferredBrowser(std::string_view text) { preferred_browser() = std::string(text); }
std::string GetPreferredBrowser() { return preferred_browser(); }

BrowserLauncher SetBrowserLauncher(BrowserLauncher l) {
  BrowserLauncher previous = launcher();
  launcher() = l ? l : spawn_detached;
  return previous;
}

}  // namespace pel::core
