#pragma once
// The member kinds of the JMHZ bindings, one macro per kind. A member is an
// attribute or a child element of the class's element and bears its XML
// name; its accessors are Get_<name> and Set_<name>. Every getter reaches
// its member through the binding layer, which creates a missing element as
// the last child, so the order of first touch is the order in the document.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/S_NUM.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::filings::jmhz::xml {

using pel::xml::NodeClass;
using pel::xml::TXMLNode;
using pel::xml::TXMLNodeCollection;
using pel::xml::TXMLValueCollection;

}  // namespace pel::filings::jmhz::xml

// An attribute: a read of a missing one adds it with empty text.
#define PEL_JMHZ_ATTRIBUTE(Name)                                     \
  std::string Get_##Name() { return TouchAttribute(#Name); }         \
  void Set_##Name(std::string_view value) { SetAttribute(#Name, value); }

// A text element, passed as it stands.
#define PEL_JMHZ_TEXT(Name)                                          \
  std::string Get_##Name() { return GetText(PEL_XML_TAG(Name)); }                \
  void Set_##Name(std::string_view value) { SetText(PEL_XML_TAG(Name), value); }

// A number held as text: kept as written, read back with "." for ",".
#define PEL_JMHZ_DECIMAL(Name)                                               \
  std::string Get_##Name() { return pel::core::CommaToDot(GetText(PEL_XML_TAG(Name))); } \
  void Set_##Name(std::string_view value) { SetText(PEL_XML_TAG(Name), value); }

// A signed 32-bit integer: strict decimal text, else a conversion error.
#define PEL_JMHZ_INTEGER(Name)                                 \
  std::int32_t Get_##Name() { return GetInt(PEL_XML_TAG(Name)); }          \
  void Set_##Name(std::int32_t value) { SetInt(PEL_XML_TAG(Name), value); }

// An unsigned 32-bit integer.
#define PEL_JMHZ_UNSIGNED(Name)                                  \
  std::uint32_t Get_##Name() { return GetUInt(PEL_XML_TAG(Name)); }          \
  void Set_##Name(std::uint32_t value) { SetUInt(PEL_XML_TAG(Name), value); }

// A child element of a complex type, or a list element (getter only); the
// class registers Class for the name in its AfterConstruction.
#define PEL_JMHZ_CHILD(Class, Name) \
  Class& Get_##Name() { return Child<Class>(PEL_XML_TAG(Name)); }

#define PEL_JMHZ_REGISTER(Class, Name) RegisterChildNode(#Name, NodeClass<Class>())

// A list class over an element of its own: typed item by position, Add and
// Insert come with TXMLNodeCollection; Get_Item names the first as the
// interface of the lists does.
#define PEL_JMHZ_LIST(ListClass, ItemClass, ItemTag)                   \
  class ListClass : public TXMLNodeCollection<ItemClass> {             \
   public:                                                             \
    ItemClass& Get_Item(int index) { return (*this)[index]; }          \
                                                                       \
   protected:                                                          \
    void AfterConstruction() override { SetupItems(ItemTag); }         \
  }
