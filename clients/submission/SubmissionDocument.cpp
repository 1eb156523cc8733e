#include "clients/submission/SubmissionDocument.h"
#include "clients/submission/SubmissionText.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <limits>

namespace pel::clients::submission {

namespace {

bool IsElementNamed(const xmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && node->name != nullptr &&
         std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

// Depth-first in document order; stops when `visit` returns true.
template <class Visit>
bool Walk(xmlNode* node, Visit&& visit) {
  for (; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (visit(node)) return true;
    if (Walk(node->children, visit)) return true;
  }
  return false;
}

// The parser stops at the first fatal error, so its last error is the one
// that rejected the text.
void CollectParseError(xmlParserCtxtPtr context, std::vector<std::string>& errors) {
  const xmlError* error = xmlCtxtGetLastError(context);
  if (error == nullptr || error->message == nullptr) return;
  std::string message = error->message;
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  if (error->line > 0) message = "řádek " + std::to_string(error->line) + ": " + message;
  errors.push_back(message);
}

}  // namespace

bool TakenAsWindows1250(TClientVariant variant, std::string_view bytes) {
  if (bytes.size() <= 80) return variant == TClientVariant::ESubmission;
  return AsciiUpper(bytes.substr(0, 80)).find("1250") != std::string::npos;
}

std::string PadOddLengthDeclaration(std::string_view bytes) {
  if (bytes.size() % 2 == 0) return std::string(bytes);
  static constexpr std::string_view kDeclaration = "xml version=\"1.0\" encoding";
  const std::string upper = AsciiUpper(bytes);
  const std::string upper_declaration = AsciiUpper(kDeclaration);
  std::string out;
  out.reserve(bytes.size() + 2);
  std::size_t from = 0;
  for (std::size_t at = upper.find(upper_declaration); at != std::string::npos;
       at = upper.find(upper_declaration, at + upper_declaration.size())) {
    const std::size_t space = at + std::string_view("xml version=\"1.0\"").size();
    out.append(bytes.substr(from, space - from));
    out.push_back(' ');
    from = space;
  }
  out.append(bytes.substr(from));
  return out;
}

TSubmissionInput LoadSubmissionBytes(TClientVariant variant, std::string bytes) {
  TSubmissionInput input;
  input.windows1250 = TakenAsWindows1250(variant, bytes);
  if (variant == TClientVariant::ESubmission && !input.windows1250) bytes = PadOddLengthDeclaration(bytes);
  input.bytes = std::move(bytes);
  return input;
}

std::unique_ptr<TSubmissionDocument> TSubmissionDocument::Parse(const TSubmissionInput& input,
                                                                std::vector<std::string>& errors) {
  if (input.bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    errors.emplace_back("Soubor je příliš velký.");
    return nullptr;
  }
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (context == nullptr) {
    errors.emplace_back("Chybný XML soubor");
    return nullptr;
  }
  // No network, no DTD loading and no entity expansion: the filing comes
  // from outside the program.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
  xmlDocPtr doc = xmlCtxtReadMemory(context, input.bytes.data(), static_cast<int>(input.bytes.size()), nullptr,
                                    input.windows1250 ? "windows-1250" : nullptr, options);
  if (doc == nullptr || xmlDocGetRootElement(doc) == nullptr) {
    CollectParseError(context, errors);
    xmlFreeParserCtxt(context);
    if (doc != nullptr) xmlFreeDoc(doc);
    if (errors.empty()) errors.emplace_back("Chybný XML soubor");
    return nullptr;
  }
  xmlFreeParserCtxt(context);
  // A filing never carries a document type; one that does could declare
  // entities that blow up when its texts are read.
  if (doc->intSubset != nullptr || doc->extSubset != nullptr) {
    xmlFreeDoc(doc);
    errors.emplace_back("Chybný XML soubor: deklarace typu dokumentu (DOCTYPE) není dovolena.");
    return nullptr;
  }
  return std::unique_ptr<TSubmissionDocument>(new TSubmissionDocument(doc));
}

TSubmissionDocument::~TSubmissionDocument() { xmlFreeDoc(doc_); }

bool TSubmissionDocument::HasElement(std::string_view name) const { return FirstElement(name) != nullptr; }

int TSubmissionDocument::CountElements(std::string_view name) const {
  int count = 0;
  Walk(xmlDocGetRootElement(doc_), [&](xmlNode* node) {
    if (IsElementNamed(node, name)) ++count;
    return false;
  });
  return count;
}

xmlNode* TSubmissionDocument::FirstElement(std::string_view name, xmlNode* from) const {
  xmlNode* found = nullptr;
  xmlNode* start = from != nullptr ? from->children : xmlDocGetRootElement(doc_);
  Walk(start, [&](xmlNode* node) {
    if (!IsElementNamed(node, name)) return false;
    found = node;
    return true;
  });
  return found;
}

std::optional<std::string> TSubmissionDocument::FirstText(std::string_view name, xmlNode* from) const {
  xmlNode* element = FirstElement(name, from);
  if (element == nullptr) return std::nullopt;
  return Text(element);
}

std::optional<std::string> TSubmissionDocument::AttributeIfAny(xmlNode* element, std::string_view name) {
  if (element == nullptr) return std::nullopt;
  for (xmlAttr* attr = element->properties; attr != nullptr; attr = attr->next) {
    if (attr->name == nullptr || std::string_view(reinterpret_cast<const char*>(attr->name)) != name) continue;
    xmlChar* value = xmlNodeListGetString(element->doc, attr->children, 1);
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
  }
  return std::nullopt;
}

std::string TSubmissionDocument::Attribute(xmlNode* element, std::string_view name) {
  return AttributeIfAny(element, name).value_or("");
}

std::string TSubmissionDocument::Text(xmlNode* element) {
  if (element == nullptr) return "";
  xmlChar* content = xmlNodeGetContent(element);
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

}  // namespace pel::clients::submission
