#pragma once
// The filing as the listings read it: one libxml2 document (no network, no
// DTD, no entity expansion) and the few look-ups the listings are written
// in. Element names match without regard to the case of the letters a-z
// only, as the portal's older and newer schemas spell the same element both
// ways; other letters must match exactly.

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pel::clients::listing {

using XmlNode = xmlNode;

struct XmlDocFree {
  void operator()(xmlDoc* d) const;
};

class TListingDoc {
 public:
  // Parses UTF-8 text. Returns null and fills `error` (line and reason)
  // when the text is not well-formed XML.
  static std::unique_ptr<TListingDoc> Parse(std::string_view utf8, std::string& error);

  [[nodiscard]] XmlNode* Root() const { return xmlDocGetRootElement(doc_.get()); }
  // The document written back indented, as UTF-8.
  [[nodiscard]] std::string FormattedUtf8() const;

 private:
  std::unique_ptr<xmlDoc, XmlDocFree> doc_;
};

[[nodiscard]] bool SameElementName(const xmlChar* name, std::string_view wanted);

// The first element of the name below `from` in document order, `from`
// itself not counted; null when there is none.
[[nodiscard]] XmlNode* FindBelow(const XmlNode* from, std::string_view name);
// The same, `from` itself counted (a look-up in the whole document).
[[nodiscard]] XmlNode* FindFrom(XmlNode* from, std::string_view name);
// Every element of the name below `from` (or from it on), in document order.
[[nodiscard]] std::vector<XmlNode*> FindAllBelow(const XmlNode* from, std::string_view name);
[[nodiscard]] std::vector<XmlNode*> FindAllFrom(XmlNode* from, std::string_view name);

// The value of the first child node when it is text; empty otherwise.
[[nodiscard]] std::string ElementText(const XmlNode* element);
// The attribute's value; empty when the element is null or lacks it.
[[nodiscard]] std::string Attr(const XmlNode* element, std::string_view name);

}  // namespace pel::clients::listing
