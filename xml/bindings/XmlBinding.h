#pragma once
// Typed XML bindings over libxml2.
//
// A binding class wraps one element of a document and offers its children
// by name: a value child is read and written through one of the value kinds
// (text, boolean, integer, 16-bit integer, unsigned integer); a child bound
// to a class is returned as the node object of that class; a repeated child
// is reached through a collection. A missing child is created on first
// access as the last child of its parent, in the parent's namespace, so a
// writer builds a document merely by walking getters from the root and
// setting values, and the elements stand in the order they were touched.
//
// The document owns every node object; a node object stays the same for one
// element as long as the document lives, so callers hold the document (a
// shared pointer) and use plain references to its nodes.
//
// Texts are UTF-8 in memory. A text passes through Windows-1250 on its way
// in and out, so a character that code page cannot hold becomes its near
// letter or "?" at the binding and never reaches a filing as several bytes.

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace pel::xml {

// Every failure of the binding: conversion, range, class, index errors and
// documents that do not parse. The message is the text the user sees.
class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Refuses a text that XML 1.0 cannot carry (a control character other
// than tab and the line ends) with the XmlError the user reads, the text
// shown with its control characters as blanks.
void RefuseControlCharacters(std::string_view text);

class TXMLDocument;
class TXMLNode;

// The name of a binding class's member, numbered once for the process (a
// static of the member's accessor); its text must stand as long as the
// process does (a literal).
class TXMLTag {
 public:
  explicit TXMLTag(std::string_view text);
  [[nodiscard]] std::string_view Text() const { return text_; }
  [[nodiscard]] std::uint32_t Number() const { return number_; }

 private:
  std::string_view text_;
  std::uint32_t number_;
};

// A child's name as the accessors take it: its text, or a member's tag.
struct TXMLName {
  static constexpr std::uint32_t kNoNumber = 0xFFFFFFFFu;
  TXMLName(std::string_view name) : text(name) {}
  TXMLName(const char* name) : text(name) {}
  TXMLName(const std::string& name) : text(name) {}
  TXMLName(const TXMLTag& tag) : text(tag.Text()), number(tag.Number()) {}
  std::string_view text;
  std::uint32_t number = kNoNumber;
};

// The tag of a member `Name`, made at its first use.
#define PEL_XML_TAG(Name)                                                         \
  ([]() -> const ::pel::xml::TXMLTag& {                                           \
    static const ::pel::xml::TXMLTag tag(#Name);                                  \
    return tag;                                                                   \
  }())

// Makes the node object of one element (the class registered for its tag).
using NodeFactory = std::function<std::unique_ptr<TXMLNode>()>;

template <class T>
NodeFactory NodeClass() {
  return [] { return std::unique_ptr<TXMLNode>(std::make_unique<T>()); };
}

class TXMLNode {
 public:
  TXMLNode() = default;
  virtual ~TXMLNode();
  TXMLNode(const TXMLNode&) = delete;
  TXMLNode& operator=(const TXMLNode&) = delete;

  // The node's own data.
  [[nodiscard]] std::string LocalName() const;
  [[nodiscard]] std::string NamespaceURI() const;
  [[nodiscard]] TXMLNode* ParentNode() const { return parent_; }
  [[nodiscard]] TXMLDocument& OwnerDocument() const { return *document_; }
  [[nodiscard]] _xmlNode* DomNode() const { return node_; }

  // The text of the element: its single text or CDATA child; an element
  // without children gets an empty text child first; any other content is
  // "Element does not contain a single text node".
  [[nodiscard]] std::string Text() const;
  void SetText(std::string_view text);
  // True when the element has no content at all or an empty text.
  [[nodiscard]] bool IsEmpty() const;

  // The element children in document order, each with its node object.
  [[nodiscard]] const std::vector<TXMLNode*>& ChildNodes();
  // The first child of that name in this element's namespace; created as the
  // last child when there is none.
  TXMLNode& ChildNode(const TXMLName& tag);
  // Looks a child up without creating it; nullptr when there is none.
  [[nodiscard]] TXMLNode* FindChild(std::string_view tag);
  // The same, bound to a class: how a received document is read, so that an
  // absent element stays absent; "Interface not supported" when the child's
  // node object is of another class.
  template <class T>
  [[nodiscard]] T* FindChildAs(std::string_view tag) {
    TXMLNode* found = FindChild(tag);
    if (found == nullptr) return nullptr;
    auto* typed = dynamic_cast<T*>(found);
    if (typed == nullptr) throw XmlError("Interface not supported");
    return typed;
  }

  // A child bound to a class; "Interface not supported" when its node object
  // is of another class.
  template <class T>
  T& Child(const TXMLName& tag) {
    TXMLNode& node = ChildNode(tag);
    // Mostly the very class registered for the tag: told by its type alone,
    // without the walk of a cast through the class tree.
    if (typeid(node) == typeid(T)) return static_cast<T&>(node);
    auto* typed = dynamic_cast<T*>(&node);
    if (typed == nullptr) throw XmlError("Interface not supported");
    return *typed;
  }

  // Value children by kind.
  [[nodiscard]] std::string GetText(const TXMLName& tag);
  void SetText(const TXMLName& tag, std::string_view text);
  [[nodiscard]] bool GetBool(const TXMLName& tag);
  void SetBool(const TXMLName& tag, bool value);
  [[nodiscard]] std::int32_t GetInt(const TXMLName& tag);
  void SetInt(const TXMLName& tag, std::int32_t value);
  [[nodiscard]] std::uint32_t GetUInt(const TXMLName& tag);
  void SetUInt(const TXMLName& tag, std::uint32_t value);

  // Attributes (no namespace); a missing one reads as empty.
  [[nodiscard]] std::string GetAttribute(std::string_view name) const;
  void SetAttribute(std::string_view name, std::string_view value);
  // Reads an attribute as a binding's getter does: a missing one is created
  // with empty text first, so a read leaves its trace in the document.
  std::string TouchAttribute(std::string_view name);

  // Removes the first direct child element whose qualified name equals the
  // name; false (and nothing changed) when there is none. Node objects of
  // the removed subtree stay valid, detached, until the document goes.
  bool RemoveChildElement(std::string_view name);
  // Removes that direct child element; false (and nothing changed) when it
  // is not a child of this node. Its node objects stay valid, detached.
  bool RemoveChild(TXMLNode& child);

 protected:
  // Registers the class of the children of that tag. Called from
  // AfterConstruction, before any child is reached.
  void RegisterChildNode(std::string_view tag, NodeFactory factory);
  // Runs once when the node object is made: registrations and hosted
  // collections of the binding class.
  virtual void AfterConstruction() {}

 public:
  // RegisterChildNode for a helper that makes a parent's lists for it.
  static void RegisterChildOf(TXMLNode& parent, std::string_view tag, NodeFactory factory) {
    parent.RegisterChildNode(tag, std::move(factory));
  }

 protected:

 private:
  friend class TXMLDocument;
  friend class TXMLNodeCollectionBase;
  struct Registration {
    std::string tag;
    // The element's namespace text where the document holds it: it stands
    // as long as the node objects, which go first when the document goes.
    std::string_view ns;
    NodeFactory factory;
  };

  void Attach(TXMLDocument* document, _xmlNode* node, TXMLNode* parent);
  TXMLNode& Wrap(_xmlNode* child);
  // Unlinks a child element of this node; the document frees it at the end.
  void DetachChild(TXMLNode& child);
  _xmlNode* CreateChildElement(std::string_view tag);
  [[nodiscard]] _xmlNode* FindChildElement(std::string_view tag) const;
  // The child element of that name, made as the last child when missing,
  // without a node object.
  _xmlNode* ValueChild(std::string_view tag);
  void ForgetChildren();

  TXMLDocument* document_ = nullptr;
  _xmlNode* node_ = nullptr;
  TXMLNode* parent_ = nullptr;
  // The next node object of the same element, made through another parent
  // object (a root bound again by another class).
  TXMLNode* same_element_ = nullptr;
  std::vector<Registration> registrations_;
  // What ChildNodes last gave, made anew from the elements at each call.
  std::vector<TXMLNode*> children_;  // owned by the document's node store
};

// The items of a collection are the children of its element (its host) that
// carry the item tag and whose node object is of the item class.
class TXMLNodeCollectionBase : public TXMLNode {
 public:
  [[nodiscard]] int Count();
  // An item node removed: its former position, or -1 when it is no item here.
  int Remove(TXMLNode& item);

 protected:
  // The host element is this node's own element (a collection class) unless
  // a hosted collection sets its parent with SetHost.
  void SetItemTag(std::string_view tag) { item_tag_ = tag; }
  void SetHost(TXMLNode* host) { host_ = host; }
  [[nodiscard]] TXMLNode& ItemNode(int index);
  TXMLNode& AddItemNode(int position);  // -1 appends
  [[nodiscard]] virtual bool IsItem(TXMLNode& node) const = 0;
  [[nodiscard]] TXMLNode& Host() { return host_ != nullptr ? *host_ : *this; }

 private:
  std::vector<TXMLNode*> Items();
  std::string item_tag_;
  TXMLNode* host_ = nullptr;
};

// A collection of elements bound to the class Item.
template <class Item>
class TXMLNodeCollection : public TXMLNodeCollectionBase {
 public:
  Item& operator[](int index) { return static_cast<Item&>(ItemNode(index)); }
  Item& Add() { return static_cast<Item&>(AddItemNode(-1)); }
  Item& Insert(int position) { return static_cast<Item&>(AddItemNode(position)); }

 protected:
  // For a collection over an element of its own.
  void SetupItems(std::string_view tag) {
    RegisterChildNode(tag, NodeClass<Item>());
    SetItemTag(tag);
  }
  [[nodiscard]] bool IsItem(TXMLNode& node) const override { return dynamic_cast<Item*>(&node) != nullptr; }
};

// A repeated element that stands among other children of its parent: the
// parent registers the item class, and this object sees the parent's children
// of the item tag. Made by the parent with MakeHostedCollection.
template <class Item>
class THostedCollection : public TXMLNodeCollection<Item> {
 public:
  THostedCollection(TXMLNode& parent, std::string_view tag) {
    this->SetHost(&parent);
    this->SetItemTag(tag);
  }
};

// A repeated element of simple type: plain text items.
class TXMLValueCollection : public TXMLNodeCollectionBase {
 public:
  // The item's text; an empty item is a conversion error.
  [[nodiscard]] std::string operator[](int index);
  TXMLNode& Add(std::string_view text);
  TXMLNode& Insert(int position, std::string_view text);

 protected:
  void SetupItems(std::string_view tag) { SetItemTag(tag); }
  [[nodiscard]] bool IsItem(TXMLNode& node) const override;
};

// The options of reading a received file: outside input, so no network, no
// DTD and no entity substitution.
class TXMLDocument {
 public:
  TXMLDocument();
  ~TXMLDocument();
  TXMLDocument(const TXMLDocument&) = delete;
  TXMLDocument& operator=(const TXMLDocument&) = delete;

  [[nodiscard]] static std::shared_ptr<TXMLDocument> Create();

  // Parses the bytes (encoding from the byte-order mark or the declaration).
  // Throws XmlError when they do not parse; the document is then empty.
  void LoadFromBytes(std::string_view bytes);

  // Binds the root: a missing root element is created with the tag, the
  // namespace declared on it as the default one. The root's node object is
  // of the class when its name and namespace match (namespace compared
  // without letter case), else a plain node.
  TXMLNode& GetDocBinding(std::string_view tag, std::string_view ns, NodeFactory factory);

  // Typed entry: "Interface not supported" when the root is not of class T.
  template <class T>
  T& GetDocBindingAs(std::string_view tag, std::string_view ns) {
    auto* typed = dynamic_cast<T*>(&GetDocBinding(tag, ns, NodeClass<T>()));
    if (typed == nullptr) throw XmlError("Interface not supported");
    return *typed;
  }

  // Takes over a document built with libxml2 itself (a root without any
  // namespace, repeated empty records); node objects bound before are
  // dropped, and the document frees it.
  void AdoptDomDocument(_xmlDoc* doc);

  // The declaration written by Save (version before encoding).
  void SetDeclaration(std::string_view version, std::string_view encoding);
  // The document's bytes in the declared encoding (UTF-8 when none).
  [[nodiscard]] std::string SaveToBytes(bool indent) const;
  // Writes through a temporary file renamed over the target; the old file
  // stays when anything fails. False and `error` on failure.
  [[nodiscard]] bool SaveToFile(const std::string& path, bool indent, std::string* error = nullptr) const;

  [[nodiscard]] _xmlDoc* DomDocument() const { return doc_; }

 private:
  friend class TXMLNode;
  friend class TXMLNodeCollectionBase;
  TXMLNode& Adopt(std::unique_ptr<TXMLNode> node, _xmlNode* dom, TXMLNode* parent);
  void Reset();
  void KeepDetached(_xmlNode* node) { detached_.push_back(node); }

  _xmlDoc* doc_ = nullptr;
  std::string version_ = "1.0";
  std::string encoding_ = "UTF-8";
  std::vector<std::unique_ptr<TXMLNode>> store_;
  std::vector<_xmlNode*> detached_;  // removed subtrees, freed with the document
  TXMLNode* root_ = nullptr;
};

// An indented text written as it is made: the elements of one part put
// straight into a buffer, without a document between, with the bytes of
// the same elements set in the same order in a document (a missing child
// made as the last one, a child reached again while it is the last), saved
// with its edits made (SetEdits), read again and indented by libxml2 as the
// whole document's indented save writes the part `level` deep. A text is
// folded to Windows-1250 and cut at a zero byte as a document's is. An element stays
// open until one beside or above it is written: it is reached again (by
// Child of its name, or through its handle) only until then, as the text
// before it is out; a handle used after that is a logic error. The names
// must stand as long as the writer does (literals): the edits of each are
// found again by where its text stands.
class TXMLIndentedWriter {
 public:
  class Element {
   public:
    // A value child with its text ("true"/"false", the decimal digits).
    void Set(std::string_view name, std::string_view text) const;
    void Set(std::string_view name, const char* text) const { Set(name, std::string_view(text)); }
    void Set(std::string_view name, const std::string& text) const { Set(name, std::string_view(text)); }
    void Set(std::string_view name, bool value) const;
    void Set(std::string_view name, std::int32_t value) const;
    // The child of that name: the one written last while it is still
    // open, else a new one after the others.
    [[nodiscard]] Element Child(std::string_view name) const;
    // A new child of that name (an item of a list).
    [[nodiscard]] Element Add(std::string_view name) const;

   private:
    friend class TXMLIndentedWriter;
    Element(TXMLIndentedWriter* writer, std::uint32_t depth, std::uint32_t serial)
        : writer_(writer), depth_(depth), serial_(serial) {}
    TXMLIndentedWriter* writer_;
    std::uint32_t depth_;
    std::uint32_t serial_;
  };

  // What is done to the elements below a part's, for every part after
  // this call: an element of one of `empty_blocks` with nothing in it is
  // left out, one of `or_empty_text` also with only an empty text (a
  // parent left empty by this stays, "<name/>"), and one of `namespaced`
  // declares `uri` as its default namespace, as InjectNamespace of each
  // name on the saved text does.
  void SetEdits(std::span<const std::string_view> empty_blocks, std::span<const std::string_view> or_empty_text,
                std::span<const std::string_view> namespaced, std::string_view uri);
  // Begins a part: the element `name` at `at` of `buffer`, `level` deep
  // (itself not indented), what was there after `at` given up.
  [[nodiscard]] Element Begin(std::string& buffer, std::size_t at, std::string_view name, int level);
  // Closes every element still open; where the part's text ends.
  std::size_t End();
  // A text with a control character XML does not allow was set in this
  // part (its save would refuse it): the part's text is not to be used.
  [[nodiscard]] bool Refused() const { return refused_; }

 private:
  struct Open {
    std::string_view name;
    std::size_t mark;  // where the element's text, with its indent, begins
    std::uint32_t serial;
    int level;
    std::uint8_t edit;
    bool body;      // its start tag ended by ">" and a line end
    bool touched;   // a child was set, kept or left out
    bool written;   // a child was kept
    bool opened;    // it ended its parent's start tag
  };
  // Deep enough for any filing's part.
  static constexpr std::size_t kDepth = 48;
  // The names looked at for the edits, by where their text stands.
  struct EditSlot {
    const char* name = nullptr;
    std::size_t size = 0;
    std::uint8_t edit = 0;
  };
  void Reach(std::uint32_t depth, std::uint32_t serial, std::size_t keep);
  void OpenChild(std::string_view name);
  void Close();
  void SetValue(std::uint32_t depth, std::uint32_t serial, std::string_view name, std::string_view text);
  [[nodiscard]] std::uint8_t EditOf(std::string_view name);
  [[nodiscard]] std::uint8_t LookUpEdit(std::string_view name) const;
  char* Room(std::size_t more);
  [[gnu::noinline]] void Grow(std::size_t more);

  std::string* buffer_ = nullptr;
  std::size_t at_ = 0;
  std::array<Open, kDepth> open_{};
  std::size_t depth_ = 0;  // how many are open
  std::uint32_t serial_ = 0;
  bool refused_ = false;
  std::vector<std::pair<std::string, std::uint8_t>> edits_;
  std::uint64_t edit_sizes_ = 0;  // a bit for each size of an edited name
  std::string uri_;
  std::array<EditSlot, 256> edit_slots_{};
};

// Declares a default namespace on every start tag of an element in a saved
// text: right after the name of each "<name" that is followed by a blank
// (space, tab, line feed, carriage return), ">", "/>" or " />", the text
// ` xmlns="uri"` is put in; the character after the name stays, and both
// empty-element forms end in " />". A name that merely begins with the
// element's name is left alone. A filing whose parts are in namespaces of
// their own is built in one namespace and given the others this way.
[[nodiscard]] std::string InjectNamespace(std::string_view text, std::string_view element, std::string_view uri);

// The texts of the value kinds, shared by element and attribute readers.
namespace detail {
[[nodiscard]] std::int32_t ParseXmlInt(const std::string& text);
// UTF-8 folded to what Windows-1250 holds (near letters or "?").
[[nodiscard]] std::string FoldToWindows1250(std::string_view text);
// A text as TXMLIndentedWriter writes it: folded so (kept as it is where
// it is its own fold) and cut at its first zero byte, where libxml2's text ends;
// `folded` holds the fold when one was made.
[[nodiscard]] std::string_view OutputText(std::string_view text, std::string& folded);
}  // namespace detail

}  // namespace pel::xml
