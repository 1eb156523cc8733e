#include "services/net/portal_files.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>

#include "core/ini/ini_file.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "services/net/download.h"

namespace pel::services {
namespace {

std::string& base_address() {
  struct TSlot {
    std::string value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

std::string portalFilesUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool named(const xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && portalFilesUpper(reinterpret_cast<const char*>(n->name)) == portalFilesUpper(name);
}

std::string attribute(xmlNode* n, const char* name) {
  for (xmlAttr* a = n->properties; a; a = a->next) {
    if (portalFilesUpper(reinterpret_cast<const char*>(a->name)) != portalFilesUpper(name)) continue;
    xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
    std::string out = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return out;
  }
  return {};
}

void collect_links(xmlNode* n, std::vector<std::string>& links) {
  for (xmlNode* c = n->children; c; c = c->next) {
    if (named(c, "odkaz")) links.push_back(attribute(c, "href"));
    collect_links(c, links);
  }
}

void collect_files(xmlNode* n, PortalFileList& out) {
  for (; n; n = n->next) {
    if (named(n, "soubor")) {
      PortalFile f{attribute(n, "nazev"), {}};
      collect_links(n, f.links);
      out.push_back(std::move(f));
    }
    collect_files(n->children, out);
  }
}

void collect_customers(xmlNode* n, std::vector<std::string>& out) {
  for (; n; n = n->next) {
    if (named(n, "Zakaznik")) out.push_back(attribute(n, "ID"));
    collect_customers(n->children, out);
  }
}

void report(std::string& collected, const std::string& message, char kind) {
  collected += " - " + message;
  if (DownloadMessagesShown()) platform::show_message(platform::kInfoCaption, message, kind);
}

}  // namespace

PortalSettings LoadPortalSettings(const std::string& global_win_dir) {
  PortalSettings s;
  core::IniFile ini;
  if (!ini.Load(platform::resolve_path_case(global_win_dir + kPortalSettingsFile))) return s;
  s.portal = core::TrimSpaces(ini.ReadString("Update", "Portal", s.portal));
  while (!s.portal.empty() && s.portal.back() == '/') s.portal.pop_back();
  const std::string ca = core::TrimSpaces(ini.ReadString("Update", "CaFile"));
  s.ca_file = ca.empty() || ca.front() == '/' ? ca : global_win_dir + ca;
  return s;
}

std::string PortalHostOf(std::string_view address) {
  std::size_t start = address.find("://");
  start = start == std::string_view::npos ? 0 : start + 3;
  const std::size_t end = address.find_first_of(":/", start);
  return std::string(address.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

void UsePortalSettings(const PortalSettings& settings) {
  SetPortalBaseAddress(settings.portal + "/new1/Tarnel/");
  SetPortalDomain(PortalHostOf(settings.portal));
  SetPortalCaFile(settings.ca_file);
}

void EnsurePortalSettings(const std::string& global_win_dir) {
  if (PortalBaseAddress().empty()) UsePortalSettings(LoadPortalSettings(global_win_dir));
}

void SetPortalBaseAddress(std::string address) { base_address() = std::move(address); }
const std::string& PortalBaseAddress() { return base_address(); }

std::string PortalSite() {
  const std::string& base = base_address();
  const std::size_t scheme = base.find("://");
  if (scheme == std::string::npos) return {};
  return base.substr(0, base.find('/', scheme + 3));
}

std::optional<PortalFileList> ParsePortalXml(std::string_view text) {
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return std::nullopt;
  PortalFileList out;
  collect_files(xmlDocGetRootElement(doc), out);
  xmlFreeDoc(doc);
  return out;
}

std::optional<PortalAccount> ParsePortalAccount(std::string_view text) {
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return std::nullopt;
  PortalAccount out;
  collect_customers(xmlDocGetRootElement(doc), out.customer_ids);
  collect_files(xmlDocGetRootElement(doc), out.files);
  xmlFreeDoc(doc);
  return out;
}

std::optional<PortalFileList> GetPortalFileList(std::string& collected) {
  std::string content;
  if (!GetWebData(collected, PortalBaseAddress() + "user.php?action=307", WebMethod::Post, content)) {
    report(collected,
           "Seznam dostupných souborů se z portálu Kovra nepodařilo stáhnout. Zkontrolujte nastavení "
           "připojení k internetu a zkuste aktualizaci znovu.",
           'I');
    return std::nullopt;
  }
  auto list = ParsePortalXml(content);
  if (!list)
    report(collected, "Chyba v přijatých datech (pravděpodobně výpadek...zkuste se prosím připojit později.  )", 'I');
  return list;
}

std::optional<std::string> FindPortalFile(const PortalFileList& list, std::string_view name, bool messages,
                                          std::string& collected) {
  if (list.empty()) {
    if (messages) report(collected, "Na stránkách portálu Kovra pro vás nejsou dostupné žádné soubory.", 'E');
    return std::nullopt;
  }
  const std::string wanted = portalFilesUpper(name);
  for (const PortalFile& f : list) {
    if (portalFilesUpper(f.name) != wanted || f.links.empty()) continue;
    if (!f.links.front().empty()) return f.links.front();
    break;
  }
  if (messages)
    report(collected,
           "Soubor : " + std::string(name) + " pro vás není na stránkách portálu Kovra dostupný.", 'E');
  return std::nullopt;
}

}  // namespace pel::services
