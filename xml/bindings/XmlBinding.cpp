#include "xml/bindings/XmlBinding.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>

#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"

namespace pel::xml {

namespace detail {

namespace {

const xmlChar* XmlBindingChars(std::string_view text, std::string& keep) {
  keep.assign(text);
  return reinterpret_cast<const xmlChar*>(keep.c_str());
}

std::string XmlBindingString(const xmlChar* text) {
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

std::string XmlBindingContent(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = XmlBindingString(content);
  xmlFree(content);
  return text;
}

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
  bool named = tag.empty() && (node->name == nullptr || node->name[0] == '\0');
  if (const auto* name = reinterpret_cast<const char*>(node->name); name != nullptr && !tag.empty()) {
    std::size_t i = 0;
    while (i < tag.size() && name[i] != '\0' && name[i] == tag[i]) ++i;
    named = i == tag.size() && name[i] == '\0';
  }
  if (!named && node->ns != nullptr && node->ns->prefix != nullptr) {
    // "prefix:local"
    const std::string_view local = XmlBindingView(node->name);
    const std::string_view prefix = XmlBindingView(node->ns->prefix);
    named = tag.size() == prefix.size() + 1 + local.size() && tag.starts_with(prefix) && tag[prefix.size()] == ':' &&
            tag.ends_with(local);
  }
  if (!named || ns.empty()) return named;
  if (node->ns != nullptr && reinterpret_cast<const char*>(node->ns->href) == ns.data() && ns.data()[ns.size()] == '\0')
    return true;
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
  if (digits.empty() || digits.size() > 18) return false;
  unsigned long long magnitude = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (ec != std::errc() || end != digits.data() + digits.size()) return false;
  value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  return true;
}

std::string XmlBindingTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string FoldToWindows1250(std::string_view text) {
  bool ascii = true;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return std::string(text);
  return core::ToUtf8(core::CodeTable::Windows1250, core::FromUtf8(core::CodeTable::Windows1250, text));
}

bool ParseXmlBool(const std::string& text) {
  const std::string trimmed = XmlBindingTrimmed(text);
  if (XmlBindingEqualNoCase(trimmed, "true")) return true;
  if (XmlBindingEqualNoCase(trimmed, "false")) return false;
  long long number = 0;
  if (XmlBindingParseLong(trimmed, number)) return number != 0;
  throw XmlError("'" + text + "' není platná boolean hodnota");
}

std::int32_t ParseXmlInt(const std::string& text) {
  long long number = 0;
  if (!XmlBindingParseLong(XmlBindingTrimmed(text), number) || number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    throw XmlError("'" + text + "' není platná celočíselná hodnota");
  }
  return static_cast<std::int32_t>(number);
}

}  // namespace detail

// ---- TXMLNode ----

TXMLNode::~TXMLNode() = default;

void TXMLNode::Attach(TXMLDocument* document, xmlNode* node, TXMLNode* parent) {
  document_ = document;
  node_ = node;
  parent_ = parent;
}

std::string TXMLNode::LocalName() const { return detail::XmlBindingString(node_->name); }

std::string TXMLNode::NamespaceURI() const { return detail::XmlBindingNamespaceOf(node_); }

void TXMLNode::RegisterChildNode(std::string_view tag, NodeFactory factory) {
  // Made without a namespace, a registration takes this element's one.
  const std::string_view ns =
      node_ != nullptr && node_->ns != nullptr ? detail::XmlBindingView(node_->ns->href) : std::string_view();
  registrations_.push_back({std::string(tag), ns, std::move(factory)});
  ForgetChildren();
}

void TXMLNode::ForgetChildren() {
  // Children wrapped before a registration are wrapped again by it.
  if (node_ == nullptr) return;
  for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    TXMLNode* before = nullptr;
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
  for (auto* known = static_cast<TXMLNode*>(child->_private); known != nullptr; known = known->same_element_) {
    if (known->parent_ == this) return *known;
  }
  for (const auto& registration : registrations_) {
    if (detail::XmlBindingMatches(child, registration.tag, registration.ns)) {
      return document_->Adopt(registration.factory(), child, this);
    }
  }
  return document_->Adopt(std::make_unique<TXMLNode>(), child, this);
}

const std::vector<TXMLNode*>& TXMLNode::ChildNodes() {
  children_.clear();
  for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) children_.push_back(&Wrap(child));
  }
  return children_;
}

xmlNode* TXMLNode::FindChildElement(std::string_view tag) const {
  const std::string_view ns = node_->ns == nullptr ? std::string_view() : detail::XmlBindingView(node_->ns->href);
  for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && detail::XmlBindingMatches(child, tag, ns)) return child;
  }
  return nullptr;
}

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
  xmlAddChild(node_, element);
  return element;
}

xmlNode* TXMLNode::ValueChild(std::string_view tag) {
  xmlNode* found = FindChildElement(tag);
  return found != nullptr ? found : CreateChildElement(tag);
}

TXMLNode& TXMLNode::ChildNode(std::string_view tag) { return Wrap(ValueChild(tag)); }

namespace {

xmlNode* TextChildOf(xmlNode* element) {
  xmlNode* first = element->children;
  if (first == nullptr) {
    xmlNode* text = xmlNewDocText(element->doc, reinterpret_cast<const xmlChar*>(""));
    xmlAddChild(element, text);
    return text;
  }
  if (first->next == nullptr && (first->type == XML_TEXT_NODE || first->type == XML_CDATA_SECTION_NODE)) {
    return first;
  }
  throw XmlError("Element does not contain a single text node");
}

std::string TextOf(xmlNode* node) {
  if (node->type == XML_ATTRIBUTE_NODE) return detail::FoldToWindows1250(detail::XmlBindingContent(node));
  return detail::FoldToWindows1250(detail::XmlBindingContent(TextChildOf(node)));
}

void SetTextOf(xmlNode* element, std::string_view text) {
  std::string folded;
  if (text.data() == nullptr) text = "";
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
  xmlNodeSetContentLen(TextChildOf(element), reinterpret_cast<const xmlChar*>(text.data()),
                       static_cast<int>(text.size()));
}

}  // namespace

xmlNode* TXMLNode::TextChild() const { return TextChildOf(node_); }

std::string TXMLNode::Text() const { return TextOf(node_); }

void TXMLNode::SetText(std::string_view text) { SetTextOf(node_, text); }

std::string TXMLNode::GetText(std::string_view tag) { return TextOf(ValueChild(tag)); }

void TXMLNode::SetText(std::string_view tag, std::string_view text) { SetTextOf(ValueChild(tag), text); }

bool TXMLNode::IsEmpty() const {
  xmlNode* first = node_->children;
  if (first == nullptr) return true;
  if (first->next != nullptr || (first->type != XML_TEXT_NODE && first->type != XML_CDATA_SECTION_NODE)) return false;
  return first->content == nullptr || first->content[0] == '\0';
}

bool TXMLNode::GetBool(std::string_view tag) { return detail::ParseXmlBool(GetText(tag)); }
void TXMLNode::SetBool(std::string_view tag, bool value) { SetText(tag, value ? "true" : "false"); }
std::int32_t TXMLNode::GetInt(std::string_view tag) { return detail::ParseXmlInt(GetText(tag)); }
void TXMLNode::SetInt(std::string_view tag, std::int32_t value) { SetText(tag, std::to_string(value)); }
std::uint32_t TXMLNode::GetUInt(std::string_view tag) {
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
void TXMLNode::SetUInt(std::string_view tag, std::uint32_t value) { SetText(tag, std::to_string(value)); }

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
  xmlAttr* existing = xmlHasNsProp(node_, attribute, nullptr);
  if (existing == nullptr) {
    existing = xmlNewNsProp(node_, nullptr, attribute, nullptr);
    if (existing == nullptr) throw std::bad_alloc();
  }
  // Through a text child, so that "&" and "<" are stored as themselves.
  xmlNodeSetContentLen(reinterpret_cast<xmlNode*>(existing), nullptr, 0);
  xmlNode* text = xmlNewDocTextLen(node_->doc, reinterpret_cast<const xmlChar*>(folded.data()),
                                   static_cast<int>(folded.size()));
  xmlAddChild(reinterpret_cast<xmlNode*>(existing), text);
}

std::string TXMLNode::TouchAttribute(std::string_view name) {
  std::string keep;
  if (xmlHasNsProp(node_, detail::XmlBindingChars(name, keep), nullptr) == nullptr) SetAttribute(name, "");
  return GetAttribute(name);
}

void TXMLNode::DetachChild(TXMLNode& child) {
  xmlUnlinkNode(child.node_);
  document_->KeepDetached(child.node_);
}

bool TXMLNode::RemoveChildElement(std::string_view name) {
  for (TXMLNode* child : ChildNodes()) {
    const xmlNode* dom = child->node_;
    std::string qualified = detail::XmlBindingString(dom->name);
    if (dom->ns != nullptr && dom->ns->prefix != nullptr) {
      qualified = detail::XmlBindingString(dom->ns->prefix) + ":" + qualified;
    }
    if (qualified == name) {
      DetachChild(*child);
      return true;
    }
  }
  return false;
}

bool TXMLNode::RemoveChild(TXMLNode& child) {
  const std::vector<TXMLNode*>& children = ChildNodes();
  if (std::find(children.begin(), children.end(), &child) == children.end()) return false;
  DetachChild(child);
  return true;
}

// ---- collections ----

std::vector<TXMLNode*> TXMLNodeCollectionBase::Items() {
  std::vector<TXMLNode*> items;
  for (TXMLNode* child : Host().ChildNodes()) {
    if (child->LocalName() == item_tag_ && IsItem(*child)) items.push_back(child);
  }
  return items;
}

int TXMLNodeCollectionBase::Count() { return static_cast<int>(Items().size()); }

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

TXMLNode& TXMLNodeCollectionBase::ItemNode(int index) {
  const auto items = Items();
  if (index < 0 || index >= static_cast<int>(items.size())) {
    throw XmlError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return *items[static_cast<std::size_t>(index)];
}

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
  if (position > count) throw XmlError("List index out of bounds (" + std::to_string(position) + ")");
  std::string keep;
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

bool TXMLValueCollection::IsItem(TXMLNode& /*node*/) const { return true; }

std::string TXMLValueCollection::operator[](int index) {
  TXMLNode& item = ItemNode(index);
  if (item.IsEmpty()) throw XmlError("Could not convert variant of type (Null) into type (OleStr)");
  return item.Text();
}

TXMLNode& TXMLValueCollection::Add(std::string_view text) {
  TXMLNode& item = AddItemNode(-1);
  item.SetText(text);
  return item;
}

TXMLNode& TXMLValueCollection::Insert(int position, std::string_view text) {
  TXMLNode& item = AddItemNode(position);
  item.SetText(text);
  return item;
}

// ---- TXMLDocument ----

TXMLDocument::TXMLDocument() = default;

TXMLDocument::~TXMLDocument() { Reset(); }

std::shared_ptr<TXMLDocument> TXMLDocument::Create() { return std::make_shared<TXMLDocument>(); }

void TXMLDocument::Reset() {
  root_ = nullptr;
  store_.clear();
  for (xmlNode* node : detached_) xmlFreeNode(node);
  detached_.clear();
  if (doc_ != nullptr) xmlFreeDoc(doc_);
  doc_ = nullptr;
}

void TXMLDocument::AdoptDomDocument(xmlDoc* doc) {
  Reset();
  doc_ = doc;
}

void TXMLDocument::LoadFromBytes(std::string_view bytes) {
  Reset();
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw XmlError("Soubor nelze načíst: je příliš velký.");
  }
  // A received file is outside input: no network, no DTD loading, entities
  // left as references, no messages on the terminal.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  doc_ = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options);
  if (doc_ == nullptr) {
    const xmlError* error = xmlGetLastError();
    std::string message = error != nullptr && error->message != nullptr ? error->message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    throw XmlError("Soubor není platný dokument XML" + (message.empty() ? std::string(".") : ": " + message));
  }
  if (doc_->encoding != nullptr) encoding_ = detail::XmlBindingString(doc_->encoding);
  if (doc_->version != nullptr) version_ = detail::XmlBindingString(doc_->version);
}

TXMLNode& TXMLDocument::Adopt(std::unique_ptr<TXMLNode> node, xmlNode* dom, TXMLNode* parent) {
  node->Attach(this, dom, parent);
  TXMLNode& made = *node;
  made.same_element_ = static_cast<TXMLNode*>(dom->_private);
  dom->_private = &made;
  store_.push_back(std::move(node));
  made.AfterConstruction();
  return made;
}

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

void TXMLDocument::SetDeclaration(std::string_view version, std::string_view encoding) {
  version_ = version;
  encoding_ = encoding;
}

namespace {

bool CarriedByXml(unsigned char c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; }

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

void RefuseControlCharacters(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return CarriedByXml(static_cast<unsigned char>(c)); })) return;
  std::string shown(text);
  std::replace_if(shown.begin(), shown.end(), [](char c) { return !CarriedByXml(static_cast<unsigned char>(c)); }, ' ');
  throw XmlError("Text \"" + shown + "\" obsahuje řídicí znak, který XML nepřenese.");
}

std::string TXMLDocument::SaveToBytes(bool indent) const {
  if (doc_ == nullptr) return {};
  // libxml2 writes a control character as it is, and no reader takes the
  // file: the text is refused before anything is written.
  RefuseControlCharactersBelow(reinterpret_cast<xmlNode*>(doc_));
  xmlChar* buffer = nullptr;
  int size = 0;
  const xmlChar* old_version = doc_->version;
  doc_->version = xmlStrdup(reinterpret_cast<const xmlChar*>(version_.c_str()));
  xmlDocDumpFormatMemoryEnc(doc_, &buffer, &size, encoding_.c_str(), indent ? 1 : 0);
  xmlFree(const_cast<xmlChar*>(doc_->version));
  doc_->version = old_version;
  if (buffer == nullptr) throw XmlError("Dokument nelze uložit v kódování " + encoding_ + ".");
  std::string bytes(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
  xmlFree(buffer);
  return bytes;
}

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

// The element written by libxml2's own element writer in UTF-8 (the
// characters as they are, as the document's save in UTF-8 writes them).
std::string DumpElement(xmlDoc* doc, xmlNode* node, int level, bool indent) {
  xmlOutputBuffer* out = xmlAllocOutputBuffer(nullptr);
  if (out == nullptr) throw std::bad_alloc();
  xmlNodeDumpOutput(out, doc, node, level, indent ? 1 : 0, "UTF-8");
  (void)xmlOutputBufferFlush(out);
  const xmlChar* content = xmlOutputBufferGetContent(out);
  std::string bytes(reinterpret_cast<const char*>(content), xmlOutputBufferGetSize(out));
  (void)xmlOutputBufferClose(out);
  return bytes;
}

}  // namespace

std::string TXMLNode::SaveToBytes() const {
  if (node_ == nullptr) return {};
  return DumpElement(node_->doc, node_, 0, false);
}

namespace {

// Every node below `top`, each element before what it holds, walked along
// the tree's own links (a form's few hundred nodes, for every form of a
// filing, are not gathered first); `visit` may take out the node it is
// given when that is no element, but nothing else. An entity reference
// is not entered: what it points to is the document's declaration.
template <class Visit>
void ForEachBelow(xmlNode* top, Visit visit) {
  for (xmlNode* node = top->children; node != nullptr;) {
    xmlNode* next = node->type == XML_ELEMENT_NODE ? node->children : nullptr;
    if (next == nullptr) {
      const xmlNode* up = node;
      while (up != top && up->next == nullptr) up = up->parent;
      next = up == top ? nullptr : up->next;
    }
    visit(node);
    node = next;
  }
}

bool IsEmptyText(const xmlNode* node) {
  return node->type == XML_TEXT_NODE && (node->content == nullptr || node->content[0] == '\0');
}

bool NamedAmong(const xmlNode* node, std::span<const std::string_view> names) {
  const std::string_view name = detail::XmlBindingView(node->name);
  return (node->ns == nullptr || node->ns->prefix == nullptr) &&
         std::find(names.begin(), names.end(), name) != names.end();
}

bool HasControlCharacter(const xmlChar* text) {
  if (text == nullptr) return false;
  for (; *text != 0; ++text) {
    if (!CarriedByXml(*text)) return true;
  }
  return false;
}

}  // namespace

void TXMLNode::RemoveEmptyDescendants(std::span<const std::string_view> names,
                                      std::span<const std::string_view> or_empty_text) {
  std::vector<xmlNode*> empty;
  ForEachBelow(node_, [&](xmlNode* node) {
    if (node->type != XML_ELEMENT_NODE || node->properties != nullptr || node->nsDef != nullptr) return;
    const bool nothing = node->children == nullptr;
    const bool only_empty_text = !nothing && node->children->next == nullptr && IsEmptyText(node->children);
    if ((nothing && (NamedAmong(node, names) || NamedAmong(node, or_empty_text))) ||
        (only_empty_text && NamedAmong(node, or_empty_text))) {
      empty.push_back(node);
    }
  });
  // Decided on the tree as it was: a parent left empty by this stays.
  for (xmlNode* node : empty) {
    xmlUnlinkNode(node);
    document_->KeepDetached(node);
  }
}

void TXMLNode::DeclareNamespaceOnDescendants(std::span<const std::string_view> names, std::string_view uri) {
  std::string keep;
  const xmlChar* href = detail::XmlBindingChars(uri, keep);
  ForEachBelow(node_, [&](xmlNode* node) {
    if (node->type != XML_ELEMENT_NODE || !NamedAmong(node, names)) return;
    // Put first, as the text's declaration comes right after the name.
    xmlNs* declared = xmlNewNs(nullptr, href, nullptr);
    if (declared == nullptr) throw std::bad_alloc();
    declared->next = node->nsDef;
    node->nsDef = declared;
  });
}

void TXMLNode::PrepareIndentedSave() {
  bool refused = false;
  const auto attributes = [&refused](const xmlNode* element) {
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
      for (const xmlNode* text = attribute->children; text != nullptr; text = text->next)
        refused = refused || HasControlCharacter(text->content);
    }
  };
  attributes(node_);
  ForEachBelow(node_, [&](xmlNode* node) {
    if (node->type == XML_ELEMENT_NODE) {
      attributes(node);
      return;
    }
    if (!IsEmptyText(node)) {
      // The serializer writes control characters as they are; the reading
      // of the text refuses them.
      refused = refused || HasControlCharacter(node->content);
      return;
    }
    xmlUnlinkNode(node);
    document_->KeepDetached(node);
  });
  if (refused) throw XmlError("Soubor není platný dokument XML.");
}

namespace {

// The indented text of an element, put into a buffer kept from one element
// to the next: its pieces (tags, blanks, texts of a few characters) are
// copied inline, the buffer grown only when one does not fit.
class IndentedText {
 public:
  explicit IndentedText(std::string& buffer) : buffer_(buffer) {}

  IndentedText& append(std::string_view piece) {
    Room(piece.size());
    std::memcpy(buffer_.data() + size_, piece.data(), piece.size());
    size_ += piece.size();
    return *this;
  }
  IndentedText& append(std::size_t count, char c) {
    Room(count);
    std::memset(buffer_.data() + size_, c, count);
    size_ += count;
    return *this;
  }
  void push_back(char c) {
    Room(1);
    buffer_[size_++] = c;
  }
  [[nodiscard]] std::string_view Text() const { return {buffer_.data(), size_}; }

 private:
  void Room(std::size_t more) {
    if (size_ + more > buffer_.size()) buffer_.resize(std::max(2 * buffer_.size(), size_ + more + 4096));
  }

  std::string& buffer_;
  std::size_t size_ = 0;
};

// libxml2's indent: two blanks a level, at most sixty characters.
void AppendIndent(IndentedText& out, int level) {
  out.append(static_cast<std::size_t>(2 * std::min(level, 30)), ' ');
}

void AppendName(IndentedText& out, const xmlNode* element) {
  if (element->ns != nullptr && element->ns->prefix != nullptr) {
    out.append(detail::XmlBindingView(element->ns->prefix));
    out.push_back(':');
  }
  out.append(detail::XmlBindingView(element->name));
}

// A text as libxml2's element writer escapes it without an encoder: "<",
// ">", "&" and the carriage return as references, every other byte as it
// is. A control character XML does not allow is refused as the reading
// of the text refuses it.
void AppendEscaped(IndentedText& out, const xmlChar* text) {
  const xmlChar* run = text;
  for (const xmlChar* at = text;; ++at) {
    const xmlChar c = *at;
    if (c >= 0x20 && c != '<' && c != '>' && c != '&') continue;
    if (c == '\t' || c == '\n') continue;
    out.append(std::string_view(reinterpret_cast<const char*>(run), static_cast<std::size_t>(at - run)));
    run = at + 1;
    switch (c) {
      case 0:
        return;
      case '<':
        out.append("&lt;");
        break;
      case '>':
        out.append("&gt;");
        break;
      case '&':
        out.append("&amp;");
        break;
      case '\r':
        out.append("&#13;");
        break;
      default:
        throw XmlError("Soubor není platný dokument XML.");
    }
  }
}

// The element indented as libxml2's writer writes it `level` deep (the
// element itself not indented nor followed by a line end), for what the
// filings' trees hold: elements without attributes holding elements or
// texts. Empty texts are taken out on the way, as a reading drops them.
// False, with `out` to be thrown away, for anything else (attributes,
// mixed content, other kinds of node), which libxml2 is then left to write.
bool AppendIndented(IndentedText& out, xmlNode* element, int level, const std::function<void(xmlNode*)>& detach) {
  if (element->properties != nullptr) return false;
  out.push_back('<');
  AppendName(out, element);
  for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
    if (ns->type != XML_LOCAL_NAMESPACE || ns->href == nullptr) continue;
    const std::string_view href = detail::XmlBindingView(ns->href);
    if (ns->prefix != nullptr && detail::XmlBindingView(ns->prefix) == "xml") continue;
    if (href.find('"') != std::string_view::npos) return false;
    out.append(" xmlns");
    if (ns->prefix != nullptr) out.append(":").append(detail::XmlBindingView(ns->prefix));
    out.append("=\"").append(href).push_back('"');
  }
  bool texts = false;
  bool elements = false;
  for (xmlNode* child = element->children; child != nullptr;) {
    xmlNode* next = child->next;
    if (child->type == XML_ELEMENT_NODE) {
      elements = true;
    } else if (child->type != XML_TEXT_NODE || child->name == xmlStringTextNoenc) {
      return false;
    } else if (IsEmptyText(child)) {
      detach(child);
    } else {
      texts = true;
    }
    child = next;
  }
  if (texts && elements) return false;
  if (!texts && !elements) {
    out.append("/>");
    return true;
  }
  out.push_back('>');
  if (texts) {
    for (const xmlNode* child = element->children; child != nullptr; child = child->next)
      AppendEscaped(out, child->content);
  } else {
    out.push_back('\n');
    for (xmlNode* child = element->children; child != nullptr; child = child->next) {
      AppendIndent(out, level + 1);
      if (!AppendIndented(out, child, level + 1, detach)) return false;
      out.push_back('\n');
    }
    AppendIndent(out, level);
  }
  out.append("</");
  AppendName(out, element);
  out.push_back('>');
  return true;
}

}  // namespace

bool TXMLNode::SaveIndentedTo(std::FILE* out, int level) {
  if (node_ == nullptr) return true;
  // Written by hand into one buffer: libxml2's writer takes each tag,
  // blank and text through its output buffer piece by piece, which was a
  // third of a long filing's time.
  // The buffer stays from one element to the next (a filing writes
  // thousands of forms), unless a large one left it large.
  thread_local std::string kept;
  if (kept.size() > (std::size_t{1} << 20)) std::string().swap(kept);
  IndentedText text(kept);
  const std::function<void(xmlNode*)> detach = [this](xmlNode* node) {
    xmlUnlinkNode(node);
    document_->KeepDetached(node);
  };
  if (node_->type == XML_ELEMENT_NODE && AppendIndented(text, node_, level, detach)) {
    const std::string_view written = text.Text();
    return std::fwrite(written.data(), 1, written.size(), out) == written.size() && std::ferror(out) == 0;
  }
  PrepareIndentedSave();
  xmlOutputBuffer* buffer = xmlOutputBufferCreateFile(out, nullptr);
  if (buffer == nullptr) throw std::bad_alloc();
  xmlNodeDumpOutput(buffer, node_->doc, node_, level, 1, "UTF-8");
  // Closing flushes into the file and leaves it open.
  return xmlOutputBufferClose(buffer) >= 0 && std::ferror(out) == 0;
}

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
    if (after >= text.size()) continue;
    const char next = text[after];
    const std::string_view rest = text.substr(after);
    if (rest.starts_with("/>") || rest.starts_with(" />")) {
      out.append(element).append(declaration).append(" />");
      at = after + (next == '/' ? 2 : 3);
    } else if (next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '>') {
      out.append(element).append(declaration);
      at = after;
    }
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace pel::xml
