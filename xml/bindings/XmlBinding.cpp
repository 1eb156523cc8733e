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
  // Most texts (Czech names) are their own fold: told without the second
  // conversion.
  const std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, text);
  if (core::IsUtf8FormOf(core::CodeTable::Windows1250, bytes, text)) return std::string(text);
  return core::ToUtf8(core::CodeTable::Windows1250, bytes);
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

// ---- the tree of an output document ----

// One element: its name an index into the names met so far, its children a
// list through their `next`, its text a run of the tree's texts ended by a
// zero byte (as libxml2 holds a text).
struct OutputElement {
  int name = -1;
  int parent = -1;
  int first = -1;
  int last = -1;
  int next = -1;
  bool has_text = false;
  // Its name's edits (OutputEdit), beside the links the save follows.
  std::uint8_t edit = 0;
  std::uint32_t text = 0;
  std::uint32_t text_size = 0;
  // A bit for each name its children were made with (the name's index
  // modulo 64): a child whose bit is not set is not there, and is made
  // without a walk through the siblings made before it.
  std::uint64_t child_names = 0;
  TXMLNode* object = nullptr;
};

// What the indented save does to the elements below the one it writes,
// by name (an index into the names): an empty block left out, an empty
// text too for some, a default namespace declared.
enum OutputEdit : std::uint8_t {
  kLeftOutWhenEmpty = 1,
  kLeftOutWhenEmptyText = 2,
  kDeclaresNamespace = 4,
};

// A name's text with room after it: copied a fixed 32 bytes at a time, the
// bytes past its end overwritten by what follows.
struct PaddedName {
  static constexpr std::size_t kRoom = 32;
  std::vector<char> bytes;
  std::size_t size = 0;
};

// Kept from one part to the next: the arrays are emptied, not freed.
struct OutputTree {
  std::vector<OutputElement> elements;
  std::string texts;
  std::deque<std::string> names;
  std::vector<PaddedName> padded;
  // The longest of the names, for the room the indented save makes.
  std::size_t longest_name = 0;
  std::vector<std::uint8_t> edits;
  std::string edit_uri;
  std::unordered_map<std::string_view, int> by_name;
  // The names of the members' tags (TXMLTag) by their numbers, -1 where
  // none is known yet.
  std::vector<int> by_number;
  // A name as last looked up by where its text stands: a binding's tags
  // are the same literals for every part, so a name is mostly found by its
  // address and one comparison.
  struct Seen {
    const char* data = nullptr;
    std::size_t size = 0;
    // The name's own text, to check the one looked up against.
    const char* text = nullptr;
    int name = -1;
  };
  std::array<Seen, 4096> seen{};
  // The root's namespace, which every element is in.
  std::string ns;
  std::uint32_t round = 1;

  // A tag of a few tens of bytes compared in words, inline: the library's
  // comparison is a call for each of a form's elements.
  static bool SameShort(const char* text, std::string_view tag) {
    const char* other = tag.data();
    std::size_t left = tag.size();
    for (; left >= 8; left -= 8, text += 8, other += 8) {
      std::uint64_t a = 0;
      std::uint64_t b = 0;
      std::memcpy(&a, text, 8);
      std::memcpy(&b, other, 8);
      if (a != b) return false;
    }
    for (; left > 0; --left)
      if (*text++ != *other++) return false;
    return true;
  }

  int Intern(std::string_view tag) {
    // The literals of a binding lie a few bytes apart: the address is mixed
    // so that they spread over the slots.
    const std::uint64_t mixed =
        (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(tag.data())) ^ tag.size()) * 0x9E3779B97F4A7C15ULL;
    Seen& slot = seen[(mixed >> 40) % seen.size()];
    if (slot.data == tag.data() && slot.size == tag.size() && slot.text != nullptr && SameShort(slot.text, tag))
      [[likely]] return slot.name;
    int name = 0;
    if (const auto found = by_name.find(tag); found != by_name.end()) {
      name = found->second;
    } else {
      name = static_cast<int>(names.size());
      names.emplace_back(tag);
      by_name.emplace(names.back(), name);
      PaddedName& copy = padded.emplace_back();
      copy.size = tag.size();
      longest_name = std::max(longest_name, tag.size());
      copy.bytes.assign(tag.size() + PaddedName::kRoom, '\0');
      tag.copy(copy.bytes.data(), tag.size());
      edits.push_back(0);
    }
    slot = {tag.data(), tag.size(), names[static_cast<std::size_t>(name)].data(), name};
    return name;
  }
  // A member's tag by its number; a name's text the first time.
  int Intern(const TXMLName& tag) {
    if (tag.number == TXMLName::kNoNumber) return Intern(tag.text);
    if (tag.number < by_number.size() && by_number[tag.number] >= 0) [[likely]]
      return by_number[tag.number];
    const int name = Intern(tag.text);
    if (tag.number >= by_number.size()) by_number.resize(std::max<std::size_t>(2 * by_number.size(), tag.number + 64), -1);
    by_number[tag.number] = name;
    return name;
  }
  [[nodiscard]] const std::string& Name(int element) const {
    return names[static_cast<std::size_t>(At(element).name)];
  }
  OutputElement& At(int element) { return elements[static_cast<std::size_t>(element)]; }
  [[nodiscard]] const OutputElement& At(int element) const { return elements[static_cast<std::size_t>(element)]; }
  [[nodiscard]] std::string_view TextOf(int element) const {
    const OutputElement& e = At(element);
    return {texts.data() + e.text, e.text_size};
  }
  static std::uint64_t NameBit(int name) { return std::uint64_t{1} << (static_cast<unsigned>(name) % 64); }
  [[nodiscard]] int Find(int parent, int name) const {
    const OutputElement& up = At(parent);
    if ((up.child_names & NameBit(name)) == 0) return -1;
    for (int child = up.first; child >= 0; child = At(child).next) {
      if (At(child).name == name) return child;
    }
    return -1;
  }
  // A new element as the last child of `parent`, or before its child `before`.
  int Add(int name, int parent, int before = -1) {
    const int made = static_cast<int>(elements.size());
    OutputElement& e = elements.emplace_back();
    e.name = name;
    e.parent = parent;
    e.edit = edits[static_cast<std::size_t>(name)];
    if (parent < 0) return made;
    OutputElement& up = At(parent);
    up.child_names |= NameBit(name);
    if (before < 0) {
      if (up.last >= 0) {
        At(up.last).next = made;
      } else {
        up.first = made;
      }
      up.last = made;
    } else if (up.first == before) {
      At(made).next = before;
      up.first = made;
    } else {
      int previous = up.first;
      while (At(previous).next != before) previous = At(previous).next;
      At(made).next = before;
      At(previous).next = made;
    }
    return made;
  }
  void Unlink(int element) {
    OutputElement& e = At(element);
    if (e.parent < 0) return;
    OutputElement& up = At(e.parent);
    int previous = -1;
    for (int child = up.first; child != element; child = At(child).next) previous = child;
    if (previous < 0) {
      up.first = e.next;
    } else {
      At(previous).next = e.next;
    }
    if (up.last == element) up.last = previous;
    e.parent = -1;
    e.next = -1;
  }
  void Clear() {
    elements.clear();
    texts.clear();
    ++round;
  }
};

}  // namespace detail

// ---- TXMLNode ----

TXMLTag::TXMLTag(std::string_view text) : text_(text) {
  static std::atomic<std::uint32_t> next{0};
  number_ = next.fetch_add(1, std::memory_order_relaxed);
}

TXMLNode::~TXMLNode() = default;

void TXMLNode::Attach(TXMLDocument* document, xmlNode* node, TXMLNode* parent) {
  document_ = document;
  node_ = node;
  parent_ = parent;
}

std::string TXMLNode::LocalName() const {
  if (InOutput()) return document_->output_->Name(element_);
  return detail::XmlBindingString(node_->name);
}

std::string TXMLNode::NamespaceURI() const {
  if (InOutput()) return document_->output_->ns;
  return detail::XmlBindingNamespaceOf(node_);
}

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
  if (InOutput()) {
    const detail::OutputTree& tree = *document_->output_;
    for (int child = tree.At(element_).first; child >= 0; child = tree.At(child).next)
      children_.push_back(&WrapOutput(child));
    return children_;
  }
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
  if (InOutput()) {
    const int child = OutputChild(tag);
    return child < 0 ? nullptr : &WrapOutput(child);
  }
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

TXMLNode& TXMLNode::ChildNode(const TXMLName& tag) {
  if (InOutput()) return WrapOutput(OutputValueChild(tag));
  return Wrap(ValueChild(tag.text));
}

// ---- the elements of an output document ----

int TXMLNode::OutputChild(std::string_view tag) const {
  detail::OutputTree& tree = *document_->output_;
  return tree.Find(element_, tree.Intern(tag));
}

namespace {

int AddOutputChild(detail::OutputTree& tree, int parent, int name, int before) {
  detail::OutputElement& self = tree.At(parent);
  if (self.has_text) {
    // Text and elements side by side would be written unindented.
    if (self.text_size > 0) throw XmlError("Element does not contain a single text node");
    // An empty text goes as the save drops it.
    self.has_text = false;
  }
  return tree.Add(name, parent, before);
}

}  // namespace

int TXMLNode::CreateOutputChild(std::string_view tag, int before) {
  detail::OutputTree& tree = *document_->output_;
  return AddOutputChild(tree, element_, tree.Intern(tag), before);
}

int TXMLNode::OutputValueChild(const TXMLName& tag) {
  detail::OutputTree& tree = *document_->output_;
  const int name = tree.Intern(tag);
  const int found = tree.Find(element_, name);
  return found >= 0 ? found : AddOutputChild(tree, element_, name, -1);
}

// The node object of an element is made when it is first reached through
// this parent object; in the parts after it, the one made for the like
// element (the same name, not yet bound in this part) is bound again, so
// a part of a filing of thousands makes no node object and no registration.
TXMLNode& TXMLNode::WrapOutput(int element) {
  detail::OutputTree& tree = *document_->output_;
  detail::OutputElement& e = tree.At(element);
  if (e.object != nullptr) return *e.object;
  for (TXMLNode* made : made_) {
    if (made->made_name_ == e.name && made->round_ != tree.round) {
      made->element_ = element;
      made->round_ = tree.round;
      e.object = made;
      return *made;
    }
  }
  const std::string& name = tree.names[static_cast<std::size_t>(e.name)];
  std::unique_ptr<TXMLNode> node;
  for (const auto& registration : registrations_) {
    if (registration.tag == name) {
      node = registration.factory();
      break;
    }
  }
  if (node == nullptr) node = std::make_unique<TXMLNode>();
  TXMLNode& made = document_->AdoptOutput(std::move(node), element, this);
  made_.push_back(&made);
  return made;
}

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

std::string OutputTextOf(detail::OutputTree& tree, int element) {
  detail::OutputElement& e = tree.At(element);
  if (e.first >= 0) throw XmlError("Element does not contain a single text node");
  // A read leaves an empty text behind, as libxml2's does.
  e.has_text = true;
  return detail::FoldToWindows1250(tree.TextOf(element));
}

void SetOutputTextOf(detail::OutputTree& tree, int element, std::string_view text) {
  std::string folded;
  if (text.data() == nullptr) text = "";
  // One pass up to the first zero byte, where libxml2's text ends: plain
  // ASCII before it (most texts) is its own fold and is cut there.
  unsigned char high = 0;
  std::size_t end = 0;
  for (; end < text.size() && text[end] != '\0'; ++end) high |= static_cast<unsigned char>(text[end]);
  if (high >= 0x80) {
    // A text that is its own fold (most with diacritics) is kept as it is.
    const std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, text);
    if (!core::IsUtf8FormOf(core::CodeTable::Windows1250, bytes, text)) {
      folded = core::ToUtf8(core::CodeTable::Windows1250, bytes);
      text = folded;
    }
    end = std::min(text.find('\0'), text.size());
  }
  if (tree.At(element).first >= 0) throw XmlError("Element does not contain a single text node");
  text = text.substr(0, end);
  detail::OutputElement& e = tree.At(element);
  e.has_text = true;
  e.text = static_cast<std::uint32_t>(tree.texts.size());
  e.text_size = static_cast<std::uint32_t>(text.size());
  tree.texts.append(text);
  tree.texts.push_back('\0');
}

}  // namespace

std::string TXMLNode::Text() const {
  if (InOutput()) return OutputTextOf(*document_->output_, element_);
  return TextOf(node_);
}

void TXMLNode::SetText(std::string_view text) {
  if (InOutput()) return SetOutputTextOf(*document_->output_, element_, text);
  SetTextOf(node_, text);
}

std::string TXMLNode::GetText(const TXMLName& tag) {
  if (InOutput()) return OutputTextOf(*document_->output_, OutputValueChild(tag));
  return TextOf(ValueChild(tag.text));
}

void TXMLNode::SetText(const TXMLName& tag, std::string_view text) {
  if (InOutput()) return SetOutputTextOf(*document_->output_, OutputValueChild(tag), text);
  SetTextOf(ValueChild(tag.text), text);
}

bool TXMLNode::IsEmpty() const {
  if (InOutput()) {
    const detail::OutputElement& e = document_->output_->At(element_);
    return e.first < 0 && e.text_size == 0;
  }
  xmlNode* first = node_->children;
  if (first == nullptr) return true;
  if (first->next != nullptr || (first->type != XML_TEXT_NODE && first->type != XML_CDATA_SECTION_NODE)) return false;
  return first->content == nullptr || first->content[0] == '\0';
}

bool TXMLNode::GetBool(const TXMLName& tag) { return detail::ParseXmlBool(GetText(tag)); }
void TXMLNode::SetBool(const TXMLName& tag, bool value) {
  SetText(tag, value ? std::string_view("true") : std::string_view("false"));
}
std::int32_t TXMLNode::GetInt(const TXMLName& tag) { return detail::ParseXmlInt(GetText(tag)); }
void TXMLNode::SetInt(const TXMLName& tag, std::int32_t value) {
  // The digits of std::to_string, without a string made for them.
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  SetText(tag, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}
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
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  SetText(tag, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

std::string TXMLNode::GetAttribute(std::string_view name) const {
  if (InOutput()) return {};
  std::string keep;
  xmlChar* value = xmlGetNoNsProp(node_, detail::XmlBindingChars(name, keep));
  std::string text = detail::XmlBindingString(value);
  xmlFree(value);
  return detail::FoldToWindows1250(text);
}

void TXMLNode::SetAttribute(std::string_view name, std::string_view value) {
  if (InOutput()) throw XmlError("Atribut " + std::string(name) + " nelze zapsat do výstupního dokumentu.");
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
  // An output document holds no attributes and refuses to be given one.
  if (InOutput()) SetAttribute(name, "");
  std::string keep;
  if (xmlHasNsProp(node_, detail::XmlBindingChars(name, keep), nullptr) == nullptr) SetAttribute(name, "");
  return GetAttribute(name);
}

void TXMLNode::DetachChild(TXMLNode& child) {
  if (InOutput()) return document_->output_->Unlink(child.element_);
  xmlUnlinkNode(child.node_);
  document_->KeepDetached(child.node_);
}

bool TXMLNode::RemoveChildElement(std::string_view name) {
  for (TXMLNode* child : ChildNodes()) {
    if (InOutput()) {
      if (child->LocalName() != name) continue;
      DetachChild(*child);
      return true;
    }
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
  if (host.InOutput()) {
    int before = -1;
    if (position >= 0) {
      const detail::OutputTree& tree = *host.document_->output_;
      int count = 0;
      for (int child = tree.At(host.element_).first; child >= 0; child = tree.At(child).next, ++count) {
        if (count == position) before = child;
      }
      if (position > count) throw XmlError("List index out of bounds (" + std::to_string(position) + ")");
    }
    return host.WrapOutput(host.CreateOutputChild(item_tag_, before));
  }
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

std::shared_ptr<TXMLDocument> TXMLDocument::CreateOutput() {
  auto document = std::make_shared<TXMLDocument>();
  document->output_ = std::make_unique<detail::OutputTree>();
  return document;
}

void TXMLDocument::ClearOutput() {
  if (!output_) throw std::logic_error("ClearOutput of a document that is no output document");
  detail::OutputTree& tree = *output_;
  if (root_ == nullptr) {
    tree.Clear();
    return;
  }
  const int name = tree.At(root_->element_).name;
  tree.Clear();
  root_->element_ = tree.Add(name, -1);
  root_->round_ = tree.round;
  tree.At(root_->element_).object = root_;
}

TXMLNode& TXMLDocument::AdoptOutput(std::unique_ptr<TXMLNode> node, int element, TXMLNode* parent) {
  detail::OutputTree& tree = *output_;
  node->Attach(this, nullptr, parent);
  TXMLNode& made = *node;
  made.element_ = element;
  made.round_ = tree.round;
  made.made_name_ = tree.At(element).name;
  tree.At(element).object = &made;
  store_.push_back(std::move(node));
  made.AfterConstruction();
  return made;
}

void TXMLDocument::Reset() {
  root_ = nullptr;
  store_.clear();
  for (xmlNode* node : detached_) xmlFreeNode(node);
  detached_.clear();
  if (doc_ != nullptr) xmlFreeDoc(doc_);
  doc_ = nullptr;
}

void TXMLDocument::AdoptDomDocument(xmlDoc* doc) {
  if (output_) throw std::logic_error("AdoptDomDocument into an output document");
  Reset();
  doc_ = doc;
}

void TXMLDocument::LoadFromBytes(std::string_view bytes) {
  if (output_) throw std::logic_error("LoadFromBytes into an output document");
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
  if (output_) {
    // One root for the document's life, bound again at every ClearOutput.
    detail::OutputTree& tree = *output_;
    if (root_ != nullptr) {
      if (tree.Name(root_->element_) != tag) throw XmlError("Interface not supported");
      return *root_;
    }
    if (ns.find('"') != std::string_view::npos) throw XmlError("Soubor není platný dokument XML.");
    tree.ns = ns;
    const int element = tree.elements.empty() ? tree.Add(tree.Intern(tag), -1) : 0;
    root_ = &AdoptOutput(factory(), element, nullptr);
    return *root_;
  }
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
  if (output_) throw std::logic_error("SaveToBytes of an output document");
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

// The indented text of an element, put into a buffer kept from one element
// to the next: room is made once for all of it, its pieces then copied
// without a check each.
class IndentedText {
 public:
  IndentedText(std::string& buffer, std::size_t at) : buffer_(buffer), size_(at) {}

  // Room for `more` bytes at the end, written through the pointer given
  // and ended by Done with the pointer past the last one written.
  char* Room(std::size_t more) {
    if (size_ + more > buffer_.size()) [[unlikely]]
      Grow(more);
    return buffer_.data() + size_;
  }
  void Done(const char* end) { size_ = static_cast<std::size_t>(end - buffer_.data()); }
  [[nodiscard]] std::size_t End() const { return size_; }

 private:
  [[gnu::noinline]] void Grow(std::size_t more) {
    buffer_.resize(std::max(2 * buffer_.size(), size_ + more + 4096));
  }

  std::string& buffer_;
  std::size_t size_ = 0;
};

char* Put(char* at, std::string_view piece) {
  std::memcpy(at, piece.data(), piece.size());
  return at + piece.size();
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
  return at + 2 * std::min(level, 30);
}

// A name copied with its padding: the room made covers it.
char* PutName(char* at, const detail::PaddedName& name) {
  if (name.size <= detail::PaddedName::kRoom) [[likely]] {
    std::memcpy(at, name.bytes.data(), detail::PaddedName::kRoom);
  } else {
    std::memcpy(at, name.bytes.data(), name.size);
  }
  return at + name.size;
}

// A text as libxml2's element writer escapes it without an encoder: "<",
// ">", "&" and the carriage return as references, every other byte as it
// is, up to its zero byte. A control character XML does not allow is
// refused as the reading of the text refuses it. The room made covers five
// bytes for each of the text's.
char* PutEscaped(char* at, const char* text) {
  const char* run = text;
  for (const char* in = text;; ++in) {
    const auto c = static_cast<unsigned char>(*in);
    if (c >= 0x20 && c != '<' && c != '>' && c != '&') continue;
    if (c == '\t' || c == '\n') continue;
    at = Put(at, std::string_view(run, static_cast<std::size_t>(in - run)));
    run = in + 1;
    switch (c) {
      case 0:
        return at;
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
        at = Put(at, "&#13;");
        break;
      default:
        throw XmlError("Soubor není platný dokument XML.");
    }
  }
}

// Left out by the save's edits (an element below the one saved): nothing
// in it, or only an empty text where its name allows that too.
[[gnu::always_inline]] inline bool LeftOut(const detail::OutputElement& e) {
  const std::uint8_t edit = e.edit;
  if ((edit & (detail::kLeftOutWhenEmpty | detail::kLeftOutWhenEmptyText)) == 0 || e.first >= 0) return false;
  return !e.has_text || (e.text_size == 0 && (edit & detail::kLeftOutWhenEmptyText) != 0);
}

[[gnu::always_inline]] inline int KeptFrom(const detail::OutputTree& tree, int child) {
  while (child >= 0 && LeftOut(tree.At(child))) child = tree.At(child).next;
  return child;
}

// The most an element of the tree adds to its indented text, its text's
// escapes aside: the indent before it, both tags (a name copied with its
// padding), the namespace, the line end after it.
std::size_t ElementRoom(const detail::OutputTree& tree) {
  const std::size_t name = std::max(tree.longest_name, detail::PaddedName::kRoom);
  const std::size_t ns = std::max(tree.ns.size(), tree.edit_uri.size());
  return 2 * name + 2 * kIndentRoom + ns + 32;
}

// The rest of an element without children after its name: its text and
// closing tag, or "/>" when it has no text.
[[gnu::always_inline]] inline char* CloseValue(char* at, const detail::OutputTree& tree, const detail::OutputElement& e,
                                               const detail::PaddedName& name) {
  if (e.text_size == 0) return Put(at, "/>");
  *at++ = '>';
  at = PutEscaped(at, tree.texts.data() + e.text);
  *at++ = '<';
  *at++ = '/';
  at = PutName(at, name);
  *at++ = '>';
  return at;
}

// The element indented as libxml2's writer writes it `level` deep (the
// element itself not indented nor followed by a line end), the edits made
// to what is `below` the element saved; returns where it ends. The room
// was made once for the whole tree (SaveIndentedInto), so the pieces are
// copied without a check each.
char* AppendIndented(char* at, const detail::OutputTree& tree, int element, int level, bool below) {
  const detail::OutputElement& e = tree.At(element);
  const detail::PaddedName& name = tree.padded[static_cast<std::size_t>(e.name)];
  // The root carries the namespace every element is in.
  const std::string* ns = below && (e.edit & detail::kDeclaresNamespace) != 0
                              ? &tree.edit_uri
                              : (e.parent < 0 && element == 0 ? &tree.ns : nullptr);
  int child = KeptFrom(tree, e.first);
  // The opening tag with its namespace and the first child's indent.
  *at++ = '<';
  at = PutName(at, name);
  if (ns != nullptr) {
    at = Put(at, " xmlns=\"");
    at = Put(at, *ns);
    *at++ = '"';
  }
  if (child >= 0) {
    *at++ = '>';
    *at++ = '\n';
    for (; child >= 0; child = KeptFrom(tree, tree.At(child).next)) {
      at = PutIndent(at, level + 1);
      const detail::OutputElement& c = tree.At(child);
      if (c.first < 0 && (c.edit & detail::kDeclaresNamespace) == 0) [[likely]] {
        // A value (most of the elements), written here without a call of
        // its own.
        const detail::PaddedName& value = tree.padded[static_cast<std::size_t>(c.name)];
        *at++ = '<';
        at = CloseValue(PutName(at, value), tree, c, value);
      } else {
        at = AppendIndented(at, tree, child, level + 1, true);
      }
      // The line end, then the next indent or this element's closing tag.
      *at++ = '\n';
    }
    at = PutIndent(at, level);
  } else {
    return CloseValue(at, tree, e, name);
  }
  *at++ = '<';
  *at++ = '/';
  at = PutName(at, name);
  *at++ = '>';
  return at;
}

}  // namespace

void TXMLDocument::SetIndentedEdits(std::span<const std::string_view> empty_blocks,
                                    std::span<const std::string_view> or_empty_text,
                                    std::span<const std::string_view> namespaced, std::string_view uri) {
  if (!output_) throw std::logic_error("SetIndentedEdits of a document that is no output document");
  if (uri.find('"') != std::string_view::npos) throw XmlError("Soubor není platný dokument XML.");
  detail::OutputTree& tree = *output_;
  std::fill(tree.edits.begin(), tree.edits.end(), 0);
  const auto mark = [&tree](std::span<const std::string_view> names, std::uint8_t edit) {
    for (const std::string_view name : names) {
      const int index = tree.Intern(name);
      tree.edits[static_cast<std::size_t>(index)] |= edit;
    }
  };
  mark(empty_blocks, detail::kLeftOutWhenEmpty);
  mark(or_empty_text, detail::kLeftOutWhenEmptyText);
  mark(namespaced, detail::kDeclaresNamespace);
  tree.edit_uri = uri;
  for (detail::OutputElement& e : tree.elements) e.edit = tree.edits[static_cast<std::size_t>(e.name)];
}

std::size_t TXMLNode::SaveIndentedInto(std::string& buffer, std::size_t at, int level) const {
  if (!InOutput()) throw std::logic_error("SaveIndentedInto of a document that is no output document");
  // Written by hand into one buffer: libxml2's writer takes each tag,
  // blank and text through its output buffer piece by piece.
  // Room is made once for all the tree's elements and texts (an output
  // document holds one part at a time, a few hundred elements), so the
  // element's pieces are copied without a check each.
  const detail::OutputTree& tree = *document_->output_;
  IndentedText text(buffer, at);
  char* start = text.Room(tree.elements.size() * ElementRoom(tree) + 5 * tree.texts.size() + kIndentRoom);
  text.Done(AppendIndented(start, tree, element_, level, false));
  return text.End();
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
