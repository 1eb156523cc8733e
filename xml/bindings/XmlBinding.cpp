/*
 * Binds node objects to the elements of a libxml2 tree, so that values are read and set as child
 * elements or attributes by name, and also writes indented XML straight into a string without a
 * tree. A document owns the tree and the node objects; loading or creating it comes first, then
 * GetDocBinding wraps the root, and children are wrapped on demand from there. An element's
 * private pointer leads to the node objects made for it, so reaching it again through the same
 * parent gives the same object. Element texts and attribute values pass through the Windows-1250
 * fold both when read and when set. The indented writer keeps a stack of open elements, and its
 * handles work only while their element is still on it.
 */
#include "xml/bindings/XmlBinding.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"

namespace pel::xml {

namespace detail {

namespace {

// A string_view need not end in a zero byte, which libxml2 expects, so the text is copied into the
// caller's string. The pointer returned holds only as long as that string lives unchanged.
const xmlChar* XmlBindingChars(std::string_view text, std::string& keep) {
  keep.assign(text);
  return reinterpret_cast<const xmlChar*>(keep.c_str());
}

// A null pointer, libxml2's way to say "no such text", becomes an empty string, so callers can't
// tell a missing text from an empty one.
std::string XmlBindingString(const xmlChar* text) {
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// xmlNodeGetContent hands out an allocated copy that the caller must free; it is copied into a
// string first and released here.
std::string XmlBindingContent(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = XmlBindingString(content);
  xmlFree(content);
  return text;
}

// Folds only the letters A to Z, by adding 32 ('A' 65 becomes 'a' 97), independent of the locale.
// Bytes from 0x80 on must be equal, so accented letters differ by case.
bool XmlBindingEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    const auto la = ca >= 'A' && ca <= 'Z' ? ca + 32 : ca;
    const auto lb = cb >= 'A' && cb <= 'Z' ? cb + 32 : cb;
    if (la != lb) return false;
  }
  return true;
}

std::string XmlBindingNamespaceOf(const xmlNode* node) {
  return node->ns == nullptr ? std::string() : XmlBindingString(node->ns->href);
}

// Name match: the namespace is empty or equal without letter case, and the
// qualified or the local name equals the tag exactly.
// A libxml2 text as it stands in the tree, without a copy.
std::string_view XmlBindingView(const xmlChar* text) {
  return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

// Every child looked up is compared with the names of its siblings, so the
// names are compared where they stand rather than copied for each look. The
// name goes first: it differs for nearly every sibling passed, whose
// namespace text (some fifty characters) then need not even be measured;
// and a child mostly shares its parent's declaration, which is the same
// text at the same address.
bool XmlBindingMatches(const xmlNode* node, std::string_view tag, std::string_view ns) {
  // An empty tag can match only an element without a name.
  bool named = tag.empty() && (node->name == nullptr || node->name[0] == '\0');
  if (const auto* name = reinterpret_cast<const char*>(node->name); name != nullptr && !tag.empty()) {
    // The tag carries its length while the node's name ends at a zero byte, so both ends must be
    // reached together: tag "Item" against name "Items" stops at 4, where the name still has an
    // "s", and is refused.
    std::size_t i = 0;
    while (i < tag.size() && name[i] != '\0' && name[i] == tag[i]) ++i;
    named = i == tag.size() && name[i] == '\0';
  }
  if (!named && node->ns != nullptr && node->ns->prefix != nullptr) {
    // "prefix:local"
    const std::string_view local = XmlBindingView(node->name);
    const std::string_view prefix = XmlBindingView(node->ns->prefix);
    // The sizes are compared first, which also keeps the look at the colon within the tag:
    // "a:Item" has 6 characters, 1 for the prefix, 1 for the colon and 4 for the local name.
    named = tag.size() == prefix.size() + 1 + local.size() && tag.starts_with(prefix) && tag[prefix.size()] == ':' &&
            tag.ends_with(local);
  }
  // An empty namespace asked for accepts the element whatever its own namespace is.
  if (!named || ns.empty()) return named;
  // Equal addresses prove equal beginnings only; the zero byte right after the view shows that it
  // covers the whole of the node's namespace text.
  if (node->ns != nullptr && reinterpret_cast<const char*>(node->ns->href) == ns.data() && ns.data()[ns.size()] == '\0')
    return true;
  // An element without a namespace counts as having an empty one, which cannot equal the non-empty
  // one asked for here.
  const std::string_view own = node->ns == nullptr ? std::string_view() : XmlBindingView(node->ns->href);
  return own == ns || XmlBindingEqualNoCase(own, ns);
}

// The whole text must be a decimal integer (an optional sign, then digits).
bool XmlBindingParseLong(const std::string& text, long long& value) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // Eighteen digits at most reach 999999999999999999, which fits a long long, so neither the
  // conversion nor the sign change can overflow. Leading zeros count towards the eighteen.
  if (digits.empty() || digits.size() > 18) return false;
  unsigned long long magnitude = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  // The conversion must end at the last character: "12a" stops before the "a" and is refused. A
  // second sign, as in "--5", is refused too, because an unsigned conversion takes none.
  if (ec != std::errc() || end != digits.data() + digits.size()) return false;
  value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  return true;
}

std::string XmlBindingTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // A text of nothing but blanks has no first character to keep and gives an empty string.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

// Converts the text to the code page and back, so the result holds only characters that
// Windows-1250 has. Plain ASCII is the same in both encodings and returns before any conversion.
std::string FoldToWindows1250(std::string_view text) {
  bool ascii = true;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return std::string(text);
  // Most texts (Czech names) are their own fold: told without the second
  // conversion.
  const std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, text);
  if (core::IsUtf8FormOf(core::CodeTable::Windows1250, bytes, text)) return std::string(text);
  return core::ToUtf8(core::CodeTable::Windows1250, bytes);
}

// The number is parsed wide and then checked against the 32-bit range, so "2147483648" is refused
// instead of wrapping to a negative number. Blanks around the number are accepted, an empty text
// is not, and the message shows the text untrimmed.
std::int32_t ParseXmlInt(const std::string& text) {
  long long number = 0;
  if (!XmlBindingParseLong(XmlBindingTrimmed(text), number) || number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    throw XmlError("'" + text + "' není platná celočíselná hodnota");
  }
  return static_cast<std::int32_t>(number);
}

// What the indented writer does to the elements below a part's,
// by name (an index into the names): an empty block left out, an empty
// text too for some, a default namespace declared.
enum OutputEdit : std::uint8_t {
  // The values are single bits because one name may stand in several lists: a block left out when
  // empty that also declares the namespace has 1 | 4 = 5. This bit is looked at when an element is
  // closed.
  kLeftOutWhenEmpty = 1,
  // Looked at when a value is set, before any of its text is written.
  kLeftOutWhenEmptyText = 2,
  // Applies both to elements opened as blocks and to those written with a value.
  kDeclaresNamespace = 4,
};


}  // namespace detail

// ---- TXMLNode ----

TXMLTag::TXMLTag(std::string_view text) : text_(text) {
  // One counter serves every tag object in the process. Relaxed order is enough, since the numbers
  // only have to differ and no other data is published through them.
  static std::atomic<std::uint32_t> next{0};
  number_ = next.fetch_add(1, std::memory_order_relaxed);
}

// The element is not freed here: it belongs to the tree or to the document's list of detached
// elements.
TXMLNode::~TXMLNode() = default;

// Stores plain pointers and takes no ownership. Members that read the element need this to have
// run, which Adopt does before it hands the node out.
void TXMLNode::Attach(TXMLDocument* document, xmlNode* node, TXMLNode* parent) {
  document_ = document;
  node_ = node;
  parent_ = parent;
}

std::string TXMLNode::LocalName() const {
  return detail::XmlBindingString(node_->name);
}

std::string TXMLNode::NamespaceURI() const {
  return detail::XmlBindingNamespaceOf(node_);
}

// Tells which class wraps child elements of this tag. Wrap tries the registrations in the order
// they were made and takes the first that matches, so a later one for the same tag and namespace
// has no effect.
void TXMLNode::RegisterChildNode(std::string_view tag, NodeFactory factory) {
  // Made without a namespace, a registration takes this element's one.
  const std::string_view ns =
      node_ != nullptr && node_->ns != nullptr ? detail::XmlBindingView(node_->ns->href) : std::string_view();
  // Without an attached element or without a namespace on it, the stored namespace is empty and
  // the tag then matches in any namespace.
  registrations_.push_back({std::string(tag), ns, std::move(factory)});
  ForgetChildren();
}

// Unhooks from the child elements the node objects made through this parent, and leaves those made
// through other parent objects. The unhooked objects stay in the document's store, so references
// to them still work, but Wrap no longer finds them.
void TXMLNode::ForgetChildren() {
  // Children wrapped before a registration are wrapped again by it.
  if (node_ == nullptr) return;
  for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    TXMLNode* before = nullptr;
    // Removal from a singly linked list, with "before" as the last object kept. From A (ours), B
    // (another parent's), C (ours), the element's pointer first moves to B, then B's link skips C.
    for (auto* known = static_cast<TXMLNode*>(child->_private); known != nullptr;) {
      TXMLNode* next = known->same_element_;
      if (known->parent_ != this) {
        before = known;
      } else if (before != nullptr) {
        before->same_element_ = next;
      } else {
        child->_private = next;
      }
      known = next;
    }
  }
}

// An element's node object is made when the element is first reached as a
// node through a parent object, and is found from the element from then on
// (its private pointer holds the node objects made for it, one for each
// parent object it was reached through): a value child (a text, a number)
// set or read by its parent never gets one.
TXMLNode& TXMLNode::Wrap(xmlNode* child) {
  // A hit must have this very object as parent; a node made through another object that wraps the
  // same parent element is passed over.
  for (auto* known = static_cast<TXMLNode*>(child->_private); known != nullptr; known = known->same_element_) {
    if (known->parent_ == this) return *known;
  }
  for (const auto& registration : registrations_) {
    if (detail::XmlBindingMatches(child, registration.tag, registration.ns)) {
      return document_->Adopt(registration.factory(), child, this);
    }
  }
  // A child no registration covers still gets a plain node object, so unknown elements can be
  // walked, read and removed like the rest.
  return document_->Adopt(std::make_unique<TXMLNode>(), child, this);
}

// Rebuilt from the tree at each call, passing over texts and comments. The reference returned is
// to this object's own list, which the next call on the same node refills, so don't call it again
// while looping over the result.
const std::vector<TXMLNode*>& TXMLNode::ChildNodes() {
  children_.clear();
  for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) children_.push_back(&Wrap(child));
  }
  return children_;
}

// Gives the first match in document order, looked for in this element's own namespace; below an
// element without one, a child of any namespace is taken. Nothing is created.
xmlNode* TXMLNode::FindChildElement(std::string_view tag) const {
  const std::string_view ns = node_->ns == nullptr ? std::string_view() : detail::XmlBindingView(node_->ns->href);
  for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && detail::XmlBindingMatches(child, tag, ns)) return child;
  }
  return nullptr;
}

// The look-up that leaves the tree alone: a missing child gives null, where ChildNode would create
// it.
TXMLNode* TXMLNode::FindChild(std::string_view tag) {
  xmlNode* found = FindChildElement(tag);
  return found == nullptr ? nullptr : &Wrap(found);
}

xmlNode* TXMLNode::CreateChildElement(std::string_view tag) {
  // The parent's namespace object: the same prefix (none below a written
  // root) and no declaration of its own. The element takes the name's copy.
  xmlChar* name = xmlStrndup(reinterpret_cast<const xmlChar*>(tag.data()), static_cast<int>(tag.size()));
  if (name == nullptr) throw std::bad_alloc();
  xmlNode* element = xmlNewDocNodeEatName(node_->doc, node_->ns, name, nullptr);
  if (element == nullptr) throw std::bad_alloc();
  // New children go to the end, so the order in which missing children are first touched, even by
  // a read, becomes their order in the saved document.
  xmlAddChild(node_, element);
  return element;
}

// Finds or creates. The getters by tag go through here as well, so reading a missing value adds an
// empty element to the tree.
xmlNode* TXMLNode::ValueChild(std::string_view tag) {
  xmlNode* found = FindChildElement(tag);
  return found != nullptr ? found : CreateChildElement(tag);
}

// Finds or creates the child and gives its node object, made by the registered class if there is
// one.
TXMLNode& TXMLNode::ChildNode(const TXMLName& tag) {
  return Wrap(ValueChild(tag.text));
}


namespace {

// Gives the one text node that holds the element's value. An element without children gets an
// empty text node, so reading too may change the tree; IsEmpty still calls such an element empty.
xmlNode* TextChildOf(xmlNode* element) {
  xmlNode* first = element->children;
  if (first == nullptr) {
    xmlNode* text = xmlNewDocText(element->doc, reinterpret_cast<const xmlChar*>(""));
    xmlAddChild(element, text);
    return text;
  }
  // A CDATA section counts as a text. Child elements, a comment or several pieces of text are
  // refused below, because replacing one piece would leave the others standing.
  if (first->next == nullptr && (first->type == XML_TEXT_NODE || first->type == XML_CDATA_SECTION_NODE)) {
    return first;
  }
  throw XmlError("Element does not contain a single text node");
}

// An attribute's content is taken as a whole; an element must hold a single text, or TextChildOf
// throws.
std::string TextOf(xmlNode* node) {
  if (node->type == XML_ATTRIBUTE_NODE) return detail::FoldToWindows1250(detail::XmlBindingContent(node));
  return detail::FoldToWindows1250(detail::XmlBindingContent(TextChildOf(node)));
}

void SetTextOf(xmlNode* element, std::string_view text) {
  std::string folded;
  // A default-made view has no address; it is swapped for an empty literal so that libxml2 gets a
  // real pointer with length 0.
  if (text.data() == nullptr) text = "";
  // ASCII texts skip the fold and its copy. A folded text is held in the local string, which lives
  // until libxml2 has made its own copy.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    folded = detail::FoldToWindows1250(text);
    text = folded;
  }
  // A text node's content is taken literally: the serializer escapes it.
  // An element written for the first time gets its text node with it.
  if (element->children == nullptr) {
    xmlNode* child =
        xmlNewDocTextLen(element->doc, reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
    if (child == nullptr) throw std::bad_alloc();
    xmlAddChild(element, child);
    return;
  }
  // An element that already has content must hold a single text, which is replaced; otherwise
  // TextChildOf throws and the element stays as it was.
  xmlNodeSetContentLen(TextChildOf(element), reinterpret_cast<const xmlChar*>(text.data()),
                       static_cast<int>(text.size()));
}


}  // namespace

namespace detail {

// The view returned points either into the text given or into "folded", so both must outlive its
// use.
std::string_view OutputText(std::string_view text, std::string& folded) {
  if (text.data() == nullptr) return {};
  // One pass up to the first zero byte, where libxml2's text ends: plain
  // ASCII before it (most texts) is its own fold and is cut there.
  unsigned char high = 0;
  std::size_t end = 0;
  for (; end < text.size() && text[end] != '\0'; ++end) high |= static_cast<unsigned char>(text[end]);
  // The bytes were joined by OR, so the top bit is set as soon as one byte before the zero byte is
  // not ASCII.
  if (high >= 0x80) {
    // A text that is its own fold (most with diacritics) is kept as it is.
    const std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, text);
    if (!core::IsUtf8FormOf(core::CodeTable::Windows1250, bytes, text)) {
      folded = core::ToUtf8(core::CodeTable::Windows1250, bytes);
      text = folded;
    }
    // Folding may change the length of the text, so the end is looked up again in whichever text
    // is now used; without a zero byte, it is the size.
    end = std::min(text.find('\0'), text.size());
  }
  return text.substr(0, end);
}

}  // namespace detail

namespace {


}  // namespace

std::string TXMLNode::Text() const {
  return TextOf(node_);
}

void TXMLNode::SetText(std::string_view text) {
  SetTextOf(node_, text);
}

// A missing child reads as an empty text and exists afterwards.
std::string TXMLNode::GetText(const TXMLName& tag) {
  return TextOf(ValueChild(tag.text));
}

void TXMLNode::SetText(const TXMLName& tag, std::string_view text) {
  SetTextOf(ValueChild(tag.text), text);
}

// Changes nothing in the tree. No children at all or a single empty text is empty; a child
// element, a comment or more than one node makes the element not empty.
bool TXMLNode::IsEmpty() const {
  xmlNode* first = node_->children;
  if (first == nullptr) return true;
  if (first->next != nullptr || (first->type != XML_TEXT_NODE && first->type != XML_CDATA_SECTION_NODE)) return false;
  return first->content == nullptr || first->content[0] == '\0';
}

// Takes "true" and "false" in any letter case, else any whole number: "0" is false, "2" or "-1"
// true. An empty text is none of these, so a missing child is created and then refused with an
// error.
bool TXMLNode::GetBool(const TXMLName& tag) {
  const std::string text = GetText(tag);
  const std::string trimmed = detail::XmlBindingTrimmed(text);
  if (detail::XmlBindingEqualNoCase(trimmed, "true")) return true;
  if (detail::XmlBindingEqualNoCase(trimmed, "false")) return false;
  long long number = 0;
  if (detail::XmlBindingParseLong(trimmed, number)) return number != 0;
  throw XmlError("'" + text + "' není platná boolean hodnota");
}
void TXMLNode::SetBool(const TXMLName& tag, bool value) {
  SetText(tag, value ? std::string_view("true") : std::string_view("false"));
}
// An empty text is no number: a missing child is created by the read and the call then throws.
std::int32_t TXMLNode::GetInt(const TXMLName& tag) { return detail::ParseXmlInt(GetText(tag)); }
void TXMLNode::SetInt(const TXMLName& tag, std::int32_t value) {
  // The digits of std::to_string, without a string made for them.
  char digits[16];
  // The longest value, -2147483648, has 11 characters, so the 16 bytes suffice and the
  // conversion's result needs no check.
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  SetText(tag, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}
// Empty, not a number and out of range are told apart by their messages. The number is read signed
// and wide, so that "-1" or "4294967296" reaches the range check as itself.
std::uint32_t TXMLNode::GetUInt(const TXMLName& tag) {
  const std::string trimmed = detail::XmlBindingTrimmed(GetText(tag));
  if (trimmed.empty()) throw XmlError("Could not convert variant of type (Null) into type (LongWord)");
  long long number = 0;
  if (!detail::XmlBindingParseLong(trimmed, number)) {
    throw XmlError("Could not convert variant of type (OleStr) into type (LongWord)");
  }
  // A text outside 0 to 4294967295 is refused rather than wrapped.
  if (number < 0 || number > std::numeric_limits<std::uint32_t>::max()) throw XmlError("Chyba při kontrole rozsahu");
  return static_cast<std::uint32_t>(number);
}
void TXMLNode::SetUInt(const TXMLName& tag, std::uint32_t value) {
  char digits[16];
  // At most ten digits (4294967295), so the buffer cannot run out.
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  SetText(tag, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// A missing attribute reads as an empty string and, unlike a missing child element, is not
// created. libxml2 returns an allocated copy, released here.
std::string TXMLNode::GetAttribute(std::string_view name) const {
  std::string keep;
  xmlChar* value = xmlGetNoNsProp(node_, detail::XmlBindingChars(name, keep));
  std::string text = detail::XmlBindingString(value);
  xmlFree(value);
  return detail::FoldToWindows1250(text);
}

void TXMLNode::SetAttribute(std::string_view name, std::string_view value) {
  std::string keep_name;
  const std::string folded = detail::FoldToWindows1250(value);
  const xmlChar* attribute = detail::XmlBindingChars(name, keep_name);
  // A null namespace finds only attributes without one, so a prefixed attribute of the same local
  // name is left alone.
  xmlAttr* existing = xmlHasNsProp(node_, attribute, nullptr);
  if (existing == nullptr) {
    // Made without a value; new and existing attributes then take the same way below, where old
    // content is cleared before the text is added.
    existing = xmlNewNsProp(node_, nullptr, attribute, nullptr);
    if (existing == nullptr) throw std::bad_alloc();
  }
  // Through a text child, so that "&" and "<" are stored as themselves.
  xmlNodeSetContentLen(reinterpret_cast<xmlNode*>(existing), nullptr, 0);
  xmlNode* text = xmlNewDocTextLen(node_->doc, reinterpret_cast<const xmlChar*>(folded.data()),
                                   static_cast<int>(folded.size()));
  xmlAddChild(reinterpret_cast<xmlNode*>(existing), text);
}

// Makes sure that the attribute stands in the document, empty if it was missing; an existing value
// is kept.
std::string TXMLNode::TouchAttribute(std::string_view name) {
  std::string keep;
  if (xmlHasNsProp(node_, detail::XmlBindingChars(name, keep), nullptr) == nullptr) SetAttribute(name, "");
  return GetAttribute(name);
}

// The element is unlinked but handed to the document instead of being freed, because the node
// object, and perhaps references held by callers, still point at it.
void TXMLNode::DetachChild(TXMLNode& child) {
  xmlUnlinkNode(child.node_);
  document_->KeepDetached(child.node_);
}

// Removes the first child of that name only. The name must be written as in the document: an
// element with prefix "a" is found as "a:Item" but not as "Item", unlike in the look-up by tag.
bool TXMLNode::RemoveChildElement(std::string_view name) {
  for (TXMLNode* child : ChildNodes()) {
    const xmlNode* dom = child->node_;
    std::string qualified = detail::XmlBindingString(dom->name);
    if (dom->ns != nullptr && dom->ns->prefix != nullptr) {
      qualified = detail::XmlBindingString(dom->ns->prefix) + ":" + qualified;
    }
    if (qualified == name) {
      // Returning right away matters: the loop runs over a list that the tree no longer agrees
      // with.
      DetachChild(*child);
      return true;
    }
  }
  return false;
}

bool TXMLNode::RemoveChild(TXMLNode& child) {
  const std::vector<TXMLNode*>& children = ChildNodes();
  // Comparing addresses is enough, as ChildNodes gives the same objects for the same elements. A
  // node of another parent object, or one already removed, is not found and nothing happens.
  if (std::find(children.begin(), children.end(), &child) == children.end()) return false;
  DetachChild(child);
  return true;
}

// ---- collections ----

std::vector<TXMLNode*> TXMLNodeCollectionBase::Items() {
  // Collected anew from the tree at each call, so indexes always follow the current children and
  // shift after a removal or an insertion.
  std::vector<TXMLNode*> items;
  for (TXMLNode* child : Host().ChildNodes()) {
    // The tag is compared with the local name, without prefix or namespace; IsItem may narrow the
    // choice further.
    if (child->LocalName() == item_tag_ && IsItem(*child)) items.push_back(child);
  }
  return items;
}

// Walks all children of the host; in a loop by index, take the count or the items once instead of
// at each step.
int TXMLNodeCollectionBase::Count() { return static_cast<int>(Items().size()); }

// Returns the index the item had among the items, not among all children, or -1 when it is not in
// this collection; then nothing is removed.
int TXMLNodeCollectionBase::Remove(TXMLNode& item) {
  const auto items = Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == &item) {
      Host().DetachChild(item);
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The reference stays good after the item list made here is gone, since the document's store owns
// the node objects.
TXMLNode& TXMLNodeCollectionBase::ItemNode(int index) {
  const auto items = Items();
  if (index < 0 || index >= static_cast<int>(items.size())) {
    throw XmlError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return *items[static_cast<std::size_t>(index)];
}

// A negative position appends. With three child nodes, 0 to 2 insert before that node, 3 appends
// and 4 throws.
TXMLNode& TXMLNodeCollectionBase::AddItemNode(int position) {
  if (item_tag_.empty()) throw XmlError("ItemTag property is not initialized");
  TXMLNode& host = Host();
  if (position < 0) return host.Wrap(host.CreateChildElement(item_tag_));
  // Every child node of the element counts for the position, not only items.
  int count = 0;
  xmlNode* before = nullptr;
  for (xmlNode* child = host.node_->children; child != nullptr; child = child->next, ++count) {
    if (count == position) before = child;
  }
  // Checked before the element is made, so a refused position leaves the tree unchanged.
  if (position > count) throw XmlError("List index out of bounds (" + std::to_string(position) + ")");
  std::string keep;
  // Not made by CreateChildElement, which would append it. The host's namespace goes along, so the
  // new item matches registrations made for that namespace.
  xmlNode* element = xmlNewDocNode(host.node_->doc, host.node_->ns, detail::XmlBindingChars(item_tag_, keep), nullptr);
  if (element == nullptr) throw std::bad_alloc();
  if (before != nullptr) {
    xmlAddPrevSibling(before, element);
  } else {
    xmlAddChild(host.node_, element);
  }
  // The node objects of the others stay as they were.
  return host.Wrap(element);
}

// The tag alone decides here: a plain value item needs no particular node class.
bool TXMLValueCollection::IsItem(TXMLNode& /*node*/) const { return true; }

// An item without text is refused here, while GetText gives an empty string for an empty child.
std::string TXMLValueCollection::operator[](int index) {
  TXMLNode& item = ItemNode(index);
  if (item.IsEmpty()) throw XmlError("Could not convert variant of type (Null) into type (OleStr)");
  return item.Text();
}

// The position -1 makes AddItemNode append after the last child of the host.
TXMLNode& TXMLValueCollection::Add(std::string_view text) {
  TXMLNode& item = AddItemNode(-1);
  item.SetText(text);
  return item;
}

// The position counts all child nodes of the host, as in AddItemNode, so it may differ from the
// item's index in this collection.
TXMLNode& TXMLValueCollection::Insert(int position, std::string_view text) {
  TXMLNode& item = AddItemNode(position);
  item.SetText(text);
  return item;
}

// ---- TXMLDocument ----

TXMLDocument::TXMLDocument() = default;

TXMLDocument::~TXMLDocument() { Reset(); }

std::shared_ptr<TXMLDocument> TXMLDocument::Create() { return std::make_shared<TXMLDocument>(); }

// Leaves the document empty and may be called repeatedly. Every node object handed out before is
// destroyed, so references to them end here. The declared version and encoding stay.
void TXMLDocument::Reset() {
  root_ = nullptr;
  store_.clear();
  // Detached elements are no longer part of the tree and would not be freed with it. They must go
  // before the document, because xmlFreeNode consults the document's dictionary to see which names
  // it may free.
  for (xmlNode* node : detached_) xmlFreeNode(node);
  detached_.clear();
  if (doc_ != nullptr) xmlFreeDoc(doc_);
  doc_ = nullptr;
}

// Takes ownership of the tree, which Reset later frees. The root has no node object until
// GetDocBinding is called, and the declaration kept for saving is not taken from the tree.
void TXMLDocument::AdoptDomDocument(xmlDoc* doc) {
  Reset();
  doc_ = doc;
}

// The old content goes first, so after a failed load the document is empty, not as before. A
// successful load still needs GetDocBinding to reach the root.
void TXMLDocument::LoadFromBytes(std::string_view bytes) {
  Reset();
  // xmlReadMemory takes the size as an int; a larger one would be cut by the cast.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw XmlError("Soubor nelze načíst: je příliš velký.");
  }
  // A received file is outside input: no network, no DTD loading, entities
  // left as references, no messages on the terminal.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  doc_ = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options);
  if (doc_ == nullptr) {
    // The parser's message ends in a line feed, which is stripped below so that the text fits into
    // one sentence.
    const xmlError* error = xmlGetLastError();
    std::string message = error != nullptr && error->message != nullptr ? error->message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    throw XmlError("Soubor není platný dokument XML" + (message.empty() ? std::string(".") : ": " + message));
  }
  // What the document declares is remembered so that a save declares it again; when there is no
  // encoding in it, the one set before stays.
  if (doc_->encoding != nullptr) encoding_ = detail::XmlBindingString(doc_->encoding);
  if (doc_->version != nullptr) version_ = detail::XmlBindingString(doc_->version);
}

TXMLNode& TXMLDocument::Adopt(std::unique_ptr<TXMLNode> node, xmlNode* dom, TXMLNode* parent) {
  node->Attach(this, dom, parent);
  TXMLNode& made = *node;
  // The new object goes to the front of the element's list, ahead of node objects made through
  // other parents or by an earlier binding.
  made.same_element_ = static_cast<TXMLNode*>(dom->_private);
  dom->_private = &made;
  store_.push_back(std::move(node));
  // Runs last, when the node has its element and is linked and stored, so that registrations made
  // from it can take the element's namespace and children can be wrapped.
  made.AfterConstruction();
  return made;
}

// Gives the document's root as an object of the factory's class, creating document and root when
// there are none. Calling it again makes another object for the same root.
TXMLNode& TXMLDocument::GetDocBinding(std::string_view tag, std::string_view ns, NodeFactory factory) {
  if (doc_ == nullptr) {
    doc_ = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (doc_ == nullptr) throw std::bad_alloc();
  }
  xmlNode* root = xmlDocGetRootElement(doc_);
  if (root == nullptr) {
    std::string keep_tag;
    std::string keep_ns;
    root = xmlNewDocNode(doc_, nullptr, detail::XmlBindingChars(tag, keep_tag), nullptr);
    if (root == nullptr) throw std::bad_alloc();
    // Declared without a prefix on the root, so it is the default namespace; children created
    // later share this object and need no declaration of their own.
    xmlNs* declared = xmlNewNs(root, detail::XmlBindingChars(ns, keep_ns), nullptr);
    xmlSetNs(root, declared);
    xmlDocSetRootElement(doc_, root);
  }
  // The root is wrapped again by the class now bound; earlier objects stay
  // in the store until the document goes, so references held stay valid.
  if (detail::XmlBindingMatches(root, tag, ns)) {
    root_ = &Adopt(factory(), root, nullptr);
  } else {
    root_ = &Adopt(std::make_unique<TXMLNode>(), root, nullptr);
  }
  return *root_;
}

// Takes effect at the next save. A later load replaces the version, and the encoding too if the
// document declares one.
void TXMLDocument::SetDeclaration(std::string_view version, std::string_view encoding) {
  version_ = version;
  encoding_ = encoding;
}

namespace {

// Below 0x20 only tab, line feed and carriage return are allowed. Bytes from 0x80 on pass, being
// parts of UTF-8 characters.
bool CarriedByXml(unsigned char c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; }

// Documents, elements and attributes begin with the same fields in libxml2, so one walk over the
// children serves them. An attribute's value stands in text nodes below it, which is why
// attributes are visited like elements. The recursion goes as deep as the document is nested.
void RefuseControlCharactersBelow(const xmlNode* node) {
  for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) {
      for (const xmlAttr* attribute = child->properties; attribute != nullptr; attribute = attribute->next)
        RefuseControlCharactersBelow(reinterpret_cast<const xmlNode*>(attribute));
      RefuseControlCharactersBelow(child);
    } else if (child->content != nullptr) {
      RefuseControlCharacters(detail::XmlBindingView(child->content));
    }
  }
}

}  // namespace

// Throws on the first forbidden byte found, otherwise does nothing. In the message these bytes are
// shown as blanks, so that it can be displayed and passed on itself.
void RefuseControlCharacters(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return CarriedByXml(static_cast<unsigned char>(c)); })) return;
  std::string shown(text);
  std::replace_if(shown.begin(), shown.end(), [](char c) { return !CarriedByXml(static_cast<unsigned char>(c)); }, ' ');
  throw XmlError("Text \"" + shown + "\" obsahuje řídicí znak, který XML nepřenese.");
}

std::string TXMLDocument::SaveToBytes(bool indent) const {
  // Without a document there is nothing to write, and an empty string is no error.
  if (doc_ == nullptr) return {};
  // libxml2 writes a control character as it is, and no reader takes the
  // file: the text is refused before anything is written.
  RefuseControlCharactersBelow(reinterpret_cast<xmlNode*>(doc_));
  xmlChar* buffer = nullptr;
  int size = 0;
  // The serializer writes the version held in the document, so the wanted one is swapped in for
  // the dump. The old pointer is put back before the check of the buffer can throw, otherwise the
  // document would keep a freed text.
  const xmlChar* old_version = doc_->version;
  doc_->version = xmlStrdup(reinterpret_cast<const xmlChar*>(version_.c_str()));
  xmlDocDumpFormatMemoryEnc(doc_, &buffer, &size, encoding_.c_str(), indent ? 1 : 0);
  xmlFree(const_cast<xmlChar*>(doc_->version));
  doc_->version = old_version;
  // No buffer comes back when libxml2 cannot write the document, for instance in an encoding it
  // doesn't know.
  if (buffer == nullptr) throw XmlError("Dokument nelze uložit v kódování " + encoding_ + ".");
  std::string bytes(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
  xmlFree(buffer);
  return bytes;
}

// The bytes are made complete before the file is touched, so a refused text or encoding leaves an
// existing file as it was. Failures of that kind return false with the reason in "error", if
// given.
bool TXMLDocument::SaveToFile(const std::string& path, bool indent, std::string* error) const {
  std::string bytes;
  try {
    bytes = SaveToBytes(indent);
  } catch (const XmlError& e) {
    if (error != nullptr) *error = e.what();
    return false;
  }
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  return platform::write_file_atomically(path, data, error);
}

namespace {

// Does not check for space: the caller must have asked Room for enough. Returns the place after
// the piece, so calls can be chained.
char* Put(char* at, std::string_view piece) {
  std::memcpy(at, piece.data(), piece.size());
  return at + piece.size();
}

// A short piece (a name, most texts) copied inline, in two overlapping
// words of fixed size rather than a call of memcpy for its size.
[[gnu::always_inline]] inline char* PutShort(char* at, std::string_view piece) {
  const char* from = piece.data();
  const std::size_t n = piece.size();
  // Twenty bytes are copied as 0 to 15 and then 4 to 19; the twelve in common are simply written
  // twice. Five bytes go as 0 to 3 and 1 to 4. Nothing is written past the piece's own end.
  if (n >= 16) {
    if (n > 32) return Put(at, piece);
    std::memcpy(at, from, 16);
    std::memcpy(at + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(at, from, 8);
    std::memcpy(at + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(at, from, 4);
    std::memcpy(at + n - 4, from + n - 4, 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) at[i] = from[i];
  }
  return at + n;
}

// libxml2's indent: two blanks a level, at most sixty characters, written
// as a fixed 64 bytes (the room made covers them) of which the indent's
// stand.
constexpr std::size_t kIndentRoom = 64;
char* PutIndent(char* at, int level) {
  static constexpr char kBlanks[kIndentRoom] = {
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::memcpy(at, kBlanks, kIndentRoom);
  // Level 3 moves on by 6, and the other 58 blanks are overwritten by what follows. From level 30
  // on the indent stays at 60, so the 64 bytes always cover it.
  return at + 2 * std::min(level, 30);
}


// A text as libxml2's element writer escapes it without an encoder: "<",
// ">", "&" and the carriage return as references, every other byte as it
// is (a text is cut at its zero byte before). A control character XML
// does not allow is refused as the reading of the text refuses it. The
// room made covers five bytes for each of the text's.
char* PutEscaped(char* at, std::string_view text) {
  const char* run = text.data();
  const char* const end = run + text.size();
  // "run" is the start of the stretch not yet copied. For "a<b" the "a" is copied at the "<", then
  // the reference, and the "b" at the end. The end is tested before the byte is read, so an empty
  // text is fine.
  for (const char* in = run;; ++in) {
    if (in == end) return PutShort(at, std::string_view(run, static_cast<std::size_t>(in - run)));
    const auto c = static_cast<unsigned char>(*in);
    if (c >= 0x20 && c != '<' && c != '>' && c != '&') continue;
    if (c == '\t' || c == '\n') continue;
    at = Put(at, std::string_view(run, static_cast<std::size_t>(in - run)));
    run = in + 1;
    switch (c) {
      case '<':
        at = Put(at, "&lt;");
        break;
      case '>':
        at = Put(at, "&gt;");
        break;
      case '&':
        at = Put(at, "&amp;");
        break;
      case '\r':
        // A reader turns a bare carriage return into a line feed, so only the reference brings it
        // back. With five bytes it is, like the ampersand's, the longest replacement, which sets
        // the room needed for a text.
        at = Put(at, "&#13;");
        break;
      default:
        throw XmlError("Soubor není platný dokument XML.");
    }
  }
}

}  // namespace

// Replaces the earlier edits as a whole; names in several lists get their bits joined. The edits
// are looked up as elements are written, so set them before the writing begins.
void TXMLIndentedWriter::SetEdits(std::span<const std::string_view> empty_blocks,
                                  std::span<const std::string_view> or_empty_text,
                                  std::span<const std::string_view> namespaced, std::string_view uri) {
  // The address is written between double quotes as it is, so a quote inside would end the
  // attribute early.
  if (uri.find('"') != std::string_view::npos) throw XmlError("Soubor není platný dokument XML.");
  edits_.clear();
  edit_sizes_ = 0;
  const auto mark = [this](std::span<const std::string_view> names, std::uint8_t edit) {
    for (const std::string_view name : names) {
      auto found = std::find_if(edits_.begin(), edits_.end(), [name](const auto& e) { return e.first == name; });
      if (found == edits_.end()) found = edits_.insert(edits_.end(), {std::string(name), 0});
      found->second |= edit;
      // One bit for each name length, with lengths from 63 on sharing the last: a name of 4
      // characters sets bit 4, and a name of 7 is then dismissed without comparing any text.
      edit_sizes_ |= std::uint64_t{1} << std::min<std::size_t>(name.size(), 63);
    }
  };
  mark(empty_blocks, detail::kLeftOutWhenEmpty);
  mark(or_empty_text, detail::kLeftOutWhenEmptyText);
  mark(namespaced, detail::kDeclaresNamespace);
  uri_ = uri;
  // The slots remember answers from the former edits and must be emptied with them.
  edit_slots_.fill({});
}

std::uint8_t TXMLIndentedWriter::LookUpEdit(std::string_view name) const {
  // Most names are of a size no edited name has.
  if ((edit_sizes_ & (std::uint64_t{1} << std::min<std::size_t>(name.size(), 63))) == 0) return 0;
  for (const auto& [edited, edit] : edits_) {
    if (edited == name) return edit;
  }
  return 0;
}

// Remembers the answer for a name by the address of its characters, so a repeated name costs no
// comparison of texts. A name must therefore not change its characters at the same address while
// the slots are in use.
[[gnu::always_inline]] inline std::uint8_t TXMLIndentedWriter::EditOf(std::string_view name) {
  const auto where = reinterpret_cast<std::uintptr_t>(name.data());
  // The mask picks a slot only if their number is a power of two. Two names falling on one slot
  // just replace each other and are looked up again.
  EditSlot& slot = edit_slots_[((where >> 3) ^ (where >> 11)) & (edit_slots_.size() - 1)];
  if (slot.name == name.data() && slot.size == name.size()) [[likely]]
    return slot.edit;
  slot = {name.data(), name.size(), LookUpEdit(name)};
  return slot.edit;
}

// The string's size is the room available, while at_ is the end of the text. At least doubling
// keeps the moves few: size 1000, at 900 and 200 more give 5196, the larger of 2000 and 5196.
// Pointers into the buffer are void afterwards.
void TXMLIndentedWriter::Grow(std::size_t more) {
  std::string& buffer = *buffer_;
  buffer.resize(std::max(2 * buffer.size(), at_ + more + 4096));
}

// Makes sure that the bytes fit and gives the place to write, without moving at_; the caller adds
// what it really wrote. The pointer holds until the next call.
[[gnu::always_inline]] inline char* TXMLIndentedWriter::Room(std::size_t more) {
  if (at_ + more > buffer_->size()) [[unlikely]]
    Grow(more);
  return buffer_->data() + at_;
}

// Starts writing at "at" and leaves what stands before it. The start tag stays without its closing
// bracket until content follows, so that an element left without any can end in the short form.
// Neither an indent nor a line feed is written before it.
TXMLIndentedWriter::Element TXMLIndentedWriter::Begin(std::string& buffer, std::size_t at, std::string_view name,
                                                      int level) {
  buffer_ = &buffer;
  at_ = at;
  refused_ = false;
  char* out = Room(name.size() + 1);
  *out++ = '<';
  out = Put(out, name);
  at_ = static_cast<std::size_t>(out - buffer.data());
  // The name is kept as a view and used again for the end tag, so its characters must live until
  // the element is closed.
  open_[0] = {name, at, ++serial_, level, 0, false, false, false, false};
  depth_ = 1;
  return Element(this, 0, serial_);
}

// Closes what is still open, innermost first, and gives the position after the text. The buffer
// itself may be longer, since it was grown ahead; the caller must use the position and not the
// size.
std::size_t TXMLIndentedWriter::End() {
  while (depth_ > 0) Close();
  return at_;
}

// Brings the writer back to the handle's element by closing what is deeper. The serial tells
// whether the element at that depth is still the one meant: after a sibling has taken the place,
// an old handle finds another number and is refused.
[[gnu::always_inline]] inline void TXMLIndentedWriter::Reach(std::uint32_t depth, std::uint32_t serial,
                                                             std::size_t keep) {
  while (depth_ > keep) Close();
  if (depth_ <= depth || open_[depth].serial != serial) [[unlikely]]
    throw std::logic_error("TXMLIndentedWriter: an element reached after the text past it was written");
}

void TXMLIndentedWriter::OpenChild(std::string_view name) {
  if (depth_ == kDepth) throw XmlError("Soubor není platný dokument XML.");
  // Valid because the root is on the stack from Begin on; the stack must not be empty here.
  Open& parent = open_[depth_ - 1];
  // The position before the parent's closing bracket and the indent, so that Close can take back
  // everything this child wrote, the parent's bracket included.
  const std::size_t mark = at_;
  char* const start = Room(2 * kIndentRoom + name.size() + uri_.size() + 16);
  char* out = start;
  const bool opened = !parent.body;
  if (opened) {
    *out++ = '>';
    *out++ = '\n';
    parent.body = true;
  }
  // Stays set even if this child is left out later; the parent is then written as an empty element
  // instead of vanishing too.
  parent.touched = true;
  const int level = parent.level + 1;
  out = PutIndent(out, level);
  *out++ = '<';
  out = PutShort(out, name);
  const std::uint8_t edit = EditOf(name);
  if ((edit & detail::kDeclaresNamespace) != 0) [[unlikely]] {
    out = Put(out, " xmlns=\"");
    out = Put(out, uri_);
    *out++ = '"';
  }
  at_ += static_cast<std::size_t>(out - start);
  open_[depth_++] = {name, mark, ++serial_, level, edit, false, false, false, opened};
}

// Ends the innermost element in one of three ways: dropped when it was never touched and its name
// is marked for that, in the short form when nothing stands inside, or with an end tag on its own
// line.
void TXMLIndentedWriter::Close() {
  const Open& e = open_[--depth_];
  const bool root = depth_ == 0;
  if (!root && !e.touched && (e.edit & detail::kLeftOutWhenEmpty) != 0) {
    // Left out: its text goes, and its parent's start tag stays open when
    // this element ended it.
    at_ = e.mark;
    if (e.opened) open_[depth_ - 1].body = false;
    return;
  }
  char* const start = Room(kIndentRoom + e.name.size() + 8);
  char* out = start;
  if (e.written) {
    out = PutIndent(out, e.level);
    *out++ = '<';
    *out++ = '/';
    out = PutShort(out, e.name);
    *out++ = '>';
  } else {
    *out++ = '/';
    *out++ = '>';
  }
  // The root ends without a line feed, so the caller decides what follows it. Elsewhere the parent
  // learns that it has content and needs an end tag.
  if (!root) {
    *out++ = '\n';
    open_[depth_ - 1].written = true;
  }
  at_ += static_cast<std::size_t>(out - start);
}

// Writes a whole child element with its text at once, without putting it on the stack. Elements
// open below the parent are closed first.
void TXMLIndentedWriter::SetValue(std::uint32_t depth, std::uint32_t serial, std::string_view name,
                                  std::string_view text) {
  Reach(depth, serial, depth + 1);
  std::string folded;
  text = detail::OutputText(text, folded);
  Open& parent = open_[depth];
  // Set before the empty text may be left out: a block whose values were all left out still counts
  // as touched and is kept as an empty element.
  parent.touched = true;
  const std::uint8_t edit = EditOf(name);
  if (edit != 0) [[unlikely]] {
    if (text.empty() && (edit & detail::kLeftOutWhenEmptyText) != 0) return;
  }
  // Reserves the worst case in one go, five bytes for each byte of the text, because nothing below
  // checks for space.
  char* const start = Room(2 * kIndentRoom + 2 * name.size() + 5 * text.size() + uri_.size() + 24);
  char* out = start;
  if (!parent.body) {
    *out++ = '>';
    *out++ = '\n';
  }
  out = PutIndent(out, parent.level + 1);
  *out++ = '<';
  out = PutShort(out, name);
  if ((edit & detail::kDeclaresNamespace) != 0) [[unlikely]] {
    out = Put(out, " xmlns=\"");
    out = Put(out, uri_);
    *out++ = '"';
  }
  if (text.empty()) {
    *out++ = '/';
    *out++ = '>';
  } else {
    *out++ = '>';
    try {
      out = PutEscaped(out, text);
    } catch (const XmlError&) {
      // The part is not to be used; the save of it would have refused it.
      refused_ = true;
      return;
    }
    *out++ = '<';
    *out++ = '/';
    out = PutShort(out, name);
    *out++ = '>';
  }
  *out++ = '\n';
  parent.body = true;
  parent.written = true;
  at_ += static_cast<std::size_t>(out - start);
}

void TXMLIndentedWriter::Element::Set(std::string_view name, std::string_view text) const {
  writer_->SetValue(depth_, serial_, name, text);
}

// Written as the same words that TXMLNode::SetBool stores.
void TXMLIndentedWriter::Element::Set(std::string_view name, bool value) const {
  writer_->SetValue(depth_, serial_, name, value ? std::string_view("true") : std::string_view("false"));
}

void TXMLIndentedWriter::Element::Set(std::string_view name, std::int32_t value) const {
  char digits[16];
  // Eleven characters at most, for -2147483648.
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  writer_->SetValue(depth_, serial_, name, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// Reaches a block by name, opening it if needed. Asking twice in a row for "A" and setting
// different things below it fills one "A"; once a value is set on the parent itself, "A" is closed
// and the next call opens a second one.
TXMLIndentedWriter::Element TXMLIndentedWriter::Element::Child(std::string_view name) const {
  TXMLIndentedWriter& w = *writer_;
  // The child written last, still open, is reached again with what is
  // open below it.
  if (w.depth_ > depth_ + 1 && w.open_[depth_].serial == serial_) {
    const Open& last = w.open_[depth_ + 1];
    // The same literal usually has the same address, which settles the question before the texts
    // are compared.
    if ((last.name.data() == name.data() && last.name.size() == name.size()) || last.name == name)
      return Element(writer_, depth_ + 1, last.serial);
  }
  w.Reach(depth_, serial_, depth_ + 1);
  w.OpenChild(name);
  return Element(writer_, depth_ + 1, w.serial_);
}

// Opens a new element even when one of the same name is still open, which is closed first; meant
// for repeated elements, where Child would go back to the last.
TXMLIndentedWriter::Element TXMLIndentedWriter::Element::Add(std::string_view name) const {
  TXMLIndentedWriter& w = *writer_;
  w.Reach(depth_, serial_, depth_ + 1);
  w.OpenChild(name);
  return Element(writer_, depth_ + 1, w.serial_);
}

// Adds the default namespace declaration to every start tag of the given name, working on the text
// alone. End tags don't match, since a slash follows their bracket.
std::string InjectNamespace(std::string_view text, std::string_view element, std::string_view uri) {
  const std::string declaration = " xmlns=\"" + std::string(uri) + "\"";
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('<', at);
    if (open == std::string_view::npos) break;
    out.append(text.substr(at, open - at + 1));
    at = open + 1;
    if (text.substr(at, element.size()) != element) continue;
    const std::size_t after = at + element.size();
    // The text ends right after the name, so there is no tag to complete; the rest is copied as it
    // is.
    if (after >= text.size()) continue;
    const char next = text[after];
    const std::string_view rest = text.substr(after);
    if (rest.starts_with("/>") || rest.starts_with(" />")) {
      out.append(element).append(declaration).append(" />");
      // Skips the old ending, two characters for "/>" and three for " />"; both come out with a
      // blank before the slash.
      at = after + (next == '/' ? 2 : 3);
    } else if (next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '>') {
      out.append(element).append(declaration);
      at = after;
    }
  }
  // Copies what follows the last bracket handled, or the whole text when it has no tag.
  out.append(text.substr(at));
  return out;
}

}  // namespace pel::xml
