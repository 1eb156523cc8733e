#include "filings/cssz/premiumdiscount/OZUSPOJ23.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cstring>

namespace pel::filings::ozuspoj23 {

namespace {

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

bool Named(const xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

std::string TakeText(xmlChar* text) {
  std::string out = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return out;
}

}  // namespace

xmlNode* TXMLNode::ChildNode(const char* name) const {
  for (xmlNode* c = node_->children; c; c = c->next)
    if (Named(c, name)) return c;
  return xmlNewChild(node_, node_->ns, X(name), nullptr);
}

std::string TXMLNode::ChildText(const char* name) const { return TakeText(xmlNodeGetContent(ChildNode(name))); }

void TXMLNode::SetChildText(const char* name, const std::string& text) const {
  xmlNode* child = ChildNode(name);
  // Added as a text node, not parsed: an "&" in a company name stays one.
  xmlNodeSetContent(child, nullptr);
  xmlNodeAddContentLen(child, X(text.c_str()), static_cast<int>(text.size()));
}

std::string TXMLNode::Attribute(const char* name) const { return TakeText(xmlGetProp(node_, X(name))); }

void TXMLNode::SetAttribute(const char* name, const std::string& value) const {
  xmlSetProp(node_, X(name), X(value.c_str()));
}

TOzuspojDocument::TOzuspojDocument() : doc_(xmlNewDoc(X("1.0"))) {}

TOzuspojDocument::~TOzuspojDocument() { xmlFreeDoc(doc_); }

std::vector<std::uint8_t> TOzuspojDocument::Bytes(const char* encoding) const {
  xmlChar* buffer = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(doc_, &buffer, &size, encoding, 1);
  std::vector<std::uint8_t> out;
  if (buffer && size > 0) out.assign(buffer, buffer + size);
  xmlFree(buffer);
  return out;
}

TXMLPodaniOzuspojType GetPodaniOzuspoj(TOzuspojDocument& document) {
  xmlNode* root = xmlDocGetRootElement(document.Doc());
  if (root == nullptr) {
    root = xmlNewDocNode(document.Doc(), nullptr, X("podaniOzuspoj"), nullptr);
    xmlSetNs(root, xmlNewNs(root, X(kOzuspojNamespace), nullptr));
    xmlDocSetRootElement(document.Doc(), root);
  }
  return TXMLPodaniOzuspojType(root);
}

}  // namespace pel::filings::ozuspoj23
