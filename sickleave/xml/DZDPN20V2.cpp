#include "sickleave/xml/DZDPN20V2.h"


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

}  // namespace pel::sickleave::xml
