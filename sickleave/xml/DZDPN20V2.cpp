#include "sickleave/xml/DZDPN20V2.h"

#include <fstream>
#include <iterator>

#include "sickleave/xml/DpnNotificationFile.h"

namespace pel::sickleave::xml {

DzdpnOdpoved LoadDzdpnOdpovedFromStream(std::string_view bytes) {
  DzdpnOdpoved result;
  try {
    const std::optional<std::string> rewritten = RewriteResponseNamespaces(bytes);
    result.document = pel::xml::TXMLDocument::Create();
    result.document->LoadFromBytes(rewritten ? std::string_view(*rewritten) : bytes);
    result.root = &result.document->GetDocBindingAs<TXMLDzdpnOdpovedType>("DZDPNOdpoved", kDzdpn20V2Namespace);
  } catch (const std::exception& e) {
    result.root = nullptr;
    result.error = e.what();
  }
  return result;
}

DzdpnOdpoved LoadDzdpnOdpovedFromFile(const std::string& file_name) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in) return DzdpnOdpoved{nullptr, nullptr, "Soubor " + file_name + " nelze přečíst."};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return DzdpnOdpoved{nullptr, nullptr, "Soubor " + file_name + " nelze přečíst."};
  return LoadDzdpnOdpovedFromStream(bytes);
}

}  // namespace pel::sickleave::xml
