#include "xml/bindings/XmlSchemaCheck.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <limits>

namespace pel::xml {

namespace {

void CollectSchemaMessage(void* into, const xmlError* error) {
  if (error == nullptr || error->message == nullptr) return;
  auto& text = *static_cast<std::string*>(into);
  text += error->message;
  if (text.empty() || text.back() != '\n') text += '\n';
}

}  // namespace

std::string SchemaErrors(const std::string& xsd_path, std::string_view document_bytes) {
  std::string errors;
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(xsd_path.c_str());
  if (parser == nullptr) return "Schéma " + xsd_path + " nelze načíst.\n";
  xmlSchemaSetParserStructuredErrors(parser, reinterpret_cast<xmlStructuredErrorFunc>(&CollectSchemaMessage), &errors);
  xmlSchemaPtr schema = xmlSchemaParse(parser);
  xmlSchemaFreeParserCtxt(parser);
  if (schema == nullptr) return "Schéma " + xsd_path + " nelze načíst.\n" + errors;
  if (document_bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    xmlSchemaFree(schema);
    return "Dokument je příliš velký.\n";
  }
  xmlDocPtr doc = xmlReadMemory(document_bytes.data(), static_cast<int>(document_bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) {
    xmlSchemaFree(schema);
    return "Dokument není platný XML.\n";
  }
  xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidStructuredErrors(valid, reinterpret_cast<xmlStructuredErrorFunc>(&CollectSchemaMessage), &errors);
  const int result = xmlSchemaValidateDoc(valid, doc);
  if (result != 0 && errors.empty()) errors = "Dokument neodpovídá schématu.\n";
  xmlSchemaFreeValidCtxt(valid);
  xmlFreeDoc(doc);
  xmlSchemaFree(schema);
  return errors;
}

}  // namespace pel::xml
