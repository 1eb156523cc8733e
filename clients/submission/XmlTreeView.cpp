#include "clients/submission/XmlTreeView.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <limits>

namespace pel::clients::submission {

namespace {

std::string Content(xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

std::optional<TXmlViewNode> ViewOf(xmlNode* node) {
  TXmlViewNode view;
  switch (node->type) {
    case XML_ELEMENT_NODE: {
      view.caption = reinterpret_cast<const char*>(node->name);
      if (node->ns != nullptr && node->ns->prefix != nullptr)
        view.caption = std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":" + view.caption;
      for (xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
        xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
        view.attributes.emplace_back(reinterpret_cast<const char*>(attr->name),
                                     value != nullptr ? reinterpret_cast<const char*>(value) : "");
        xmlFree(value);
      }
      view.image = view.attributes.empty() ? 0 : 1;
      view.value = Content(node);
      for (xmlNode* child = node->children; child != nullptr; child = child->next)
        if (auto child_view = ViewOf(child)) view.children.push_back(std::move(*child_view));
      return view;
    }
    case XML_TEXT_NODE:
      view.value = Content(node);
      view.caption = "[TEXT] " + view.value;
      view.image = 2;
      return view;
    case XML_CDATA_SECTION_NODE:
      view.value = Content(node);
      view.caption = "[CDATA] " + view.value;
      view.image = 3;
      return view;
    case XML_PI_NODE:
      view.value = Content(node);
      view.caption = reinterpret_cast<const char*>(node->name);
      view.image = 4;
      return view;
    case XML_COMMENT_NODE:
      view.value = Content(node);
      view.caption = "[KOMENTÁŘ]" + view.value;
      view.image = 5;
      return view;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<TXmlViewNode> BuildXmlView(const TSubmissionInput& input) {
  if (input.bytes.empty() || input.bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  xmlDocPtr doc = xmlReadMemory(input.bytes.data(), static_cast<int>(input.bytes.size()), nullptr,
                                input.windows1250 ? "windows-1250" : nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS);
  if (doc == nullptr) return std::nullopt;
  std::optional<TXmlViewNode> view;
  if (doc->intSubset == nullptr && xmlDocGetRootElement(doc) != nullptr) view = ViewOf(xmlDocGetRootElement(doc));
  xmlFreeDoc(doc);
  return view;
}

}  // namespace pel::clients::submission
