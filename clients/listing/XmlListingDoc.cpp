/*
 * Parses a filing into a libxml2 tree that the document object owns, and answers look-ups by
 * element name on it. The searches share one walk over the tree and one name comparison, so they
 * agree on order and spelling. They return plain pointers into the tree, valid only while the
 * document object lives. A missing element travels as null, which the next search and the text and
 * attribute readers accept, so look-ups can be chained without checks in between.
 */
#include "clients/listing/XmlListingDoc.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <climits>

namespace pel::clients::listing {

void XmlDocFree::operator()(xmlDoc* d) const { xmlFreeDoc(d); }

namespace {

// Bytes outside a-z stay as they are, so the bytes of UTF-8 letters compare exactly and the locale
// plays no part.
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_element(const XmlNode* n) { return n->type == XML_ELEMENT_NODE; }

// Document order below `from`: the next node after `n` that stays inside
// `from`'s subtree.
const XmlNode* next_in(const XmlNode* n, const XmlNode* from) {
  // Only elements are entered: the children of an entity reference lead to its declaration,
  // outside this subtree, and climbing from there would not come back to `from`.
  if (n->children != nullptr && n->type == XML_ELEMENT_NODE) return n->children;
  // Climbs until a node has a following sibling; meeting `from` ends the walk before its own
  // siblings. For <a><b><c/></b><d/></a> walked from a the order is b, c, d.
  while (n != from) {
    if (n->next != nullptr) return n->next;
    n = n->parent;
  }
  return nullptr;
}

// Hands elements to `visit` until it returns false, which lets a search for the first match stop
// early.
template <class Visit>
void walk_below(const XmlNode* from, Visit&& visit) {
  if (from == nullptr) return;
  for (const XmlNode* n = next_in(from, from); n != nullptr; n = next_in(n, from))
    if (is_element(n) && !visit(const_cast<XmlNode*>(n))) return;
}

}  // namespace

bool SameElementName(const xmlChar* name, std::string_view wanted) {
  if (name == nullptr) return false;
  const char* p = reinterpret_cast<const char*>(name);
  std::size_t i = 0;
  for (; i < wanted.size(); ++i) {
    // A name shorter than `wanted` ends here, before anything past its terminator is read.
    if (p[i] == '\0') return false;
    if (p[i] != wanted[i] && ascii_upper(p[i]) != ascii_upper(wanted[i])) return false;
  }
  // Both must end together: "jmenovka" does not match "jmeno".
  return p[i] == '\0';
}

std::unique_ptr<TListingDoc> TListingDoc::Parse(std::string_view utf8, std::string& error) {
  error.clear();
  // libxml2 takes the length as an int, so a larger size would not survive the cast below.
  if (utf8.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "soubor je příliš velký";
    return nullptr;
  }
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (ctxt == nullptr) {
    error = "nedostatek paměti";
    return nullptr;
  }
  // No network, no external subset, no entity substitution; blank text
  // between elements is dropped so that the document can be written back
  // indented.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS |
                      XML_PARSE_NOCDATA;
  // The encoding passed here overrides the one in the declaration, so text already converted to
  // UTF-8 parses even when it still names windows-1250.
  xmlDoc* doc = xmlCtxtReadMemory(ctxt, utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8", options);
  const bool well_formed = doc != nullptr && ctxt->wellFormed != 0;
  if (!well_formed) {
    // The error belongs to the context, so its message is copied before the context is freed.
    const xmlError* e = xmlCtxtGetLastError(ctxt);
    if (e != nullptr && e->message != nullptr) {
      std::string msg = e->message;
      while (!msg.empty() && (msg.back() == '\n' || msg.back() == '\r')) msg.pop_back();
      error = "řádek " + std::to_string(e->line) + ": " + msg;
    } else {
      error = "neplatný dokument XML";
    }
    if (doc != nullptr) xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
    return nullptr;
  }
  xmlFreeParserCtxt(ctxt);
  auto out = std::unique_ptr<TListingDoc>(new TListingDoc());
  out->doc_.reset(doc);
  return out;
}

std::string TListingDoc::FormattedUtf8() const {
  xmlChar* buf = nullptr;
  int size = 0;
  // Indenting works because Parse dropped the blank text nodes. If the dump fails, `buf` stays
  // null and the result is empty.
  xmlDocDumpFormatMemoryEnc(doc_.get(), &buf, &size, "UTF-8", 1);
  std::string out;
  if (buf != nullptr) {
    out.assign(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(size));
    xmlFree(buf);
  }
  return out;
}

XmlNode* FindBelow(const XmlNode* from, std::string_view name) {
  XmlNode* found = nullptr;
  walk_below(from, [&](XmlNode* n) {
    if (!SameElementName(n->name, name)) return true;
    found = n;
    return false;
  });
  return found;
}

XmlNode* FindFrom(XmlNode* from, std::string_view name) {
  if (from == nullptr) return nullptr;
  if (SameElementName(from->name, name)) return from;
  return FindBelow(from, name);
}

std::vector<XmlNode*> FindAllBelow(const XmlNode* from, std::string_view name) {
  std::vector<XmlNode*> all;
  walk_below(from, [&](XmlNode* n) {
    if (SameElementName(n->name, name)) all.push_back(n);
    return true;
  });
  return all;
}

std::vector<XmlNode*> FindAllFrom(XmlNode* from, std::string_view name) {
  std::vector<XmlNode*> all;
  if (from == nullptr) return all;
  if (SameElementName(from->name, name)) all.push_back(from);
  walk_below(from, [&](XmlNode* n) {
    if (SameElementName(n->name, name)) all.push_back(n);
    return true;
  });
  return all;
}

// Only the first child counts: <a>x<b/>y</a> gives "x", while <a><b/>y</a> gives an empty string.
std::string ElementText(const XmlNode* element) {
  if (element == nullptr) return {};
  const XmlNode* first = element->children;
  if (first == nullptr) return {};
  if (first->type != XML_TEXT_NODE && first->type != XML_CDATA_SECTION_NODE) return {};
  return first->content == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(first->content));
}

std::string Attr(const XmlNode* element, std::string_view name) {
  if (element == nullptr) return {};
  // Attribute names match as element names do, without regard to a-z case, and the first match
  // wins.
  for (const xmlAttr* a = element->properties; a != nullptr; a = a->next) {
    if (!SameElementName(a->name, name)) continue;
    std::string value;
    for (const XmlNode* c = a->children; c != nullptr; c = c->next)
      if (c->content != nullptr) value += reinterpret_cast<const char*>(c->content);
    return value;
  }
  return {};
}

}  // namespace pel::clients::listing
