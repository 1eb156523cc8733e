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
    result.root = nullptr;
    result.error = e.what();
  }
  return result;
}

DznpOdpoved LoadDznpOdpovedFromFile(const std::string& file_name) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in) return DznpOdpoved{nullptr, nullptr, "Soubor " + file_name + " nelze přečíst."};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return DznpOdpoved{nullptr, nullptr, "Soubor " + file_name + " nelze přečíst."};
  return LoadDznpOdpovedFromStream(bytes);
}

}  // namespace pel::sickleave::xml
