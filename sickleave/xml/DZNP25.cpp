/*
 * Parses response bytes into a document and returns it with the typed root taken from it, turning
 * standard exceptions into an error text.
 */
#include "sickleave/xml/DZNP25.h"

#include <fstream>
#include <iterator>

#include "sickleave/xml/DpnNotificationFile.h"

namespace pel::sickleave::xml {

DznpOdpoved LoadDznpOdpovedFromStream(std::string_view bytes) {
  DznpOdpoved result;
  try {
    result.document = pel::xml::TXMLDocument::Create();
    result.document->LoadFromBytes(bytes);
    result.root = &result.document->GetDocBindingAs<TXMLDznpOdpovedType>("DZNPOdpoved", kDznp25Namespace);
  } catch (const std::exception& e) {
    // The document may already be set here, so callers test root.
    result.root = nullptr;
    result.error = e.what();
  }
  return result;
}

}  // namespace pel::sickleave::xml
