#pragma once
// The component resource files the forms of the suite were stored in: a
// resource header (0xFF, type 10, the resource name, flags, size) followed by
// the binary property stream "TPF0" (class and object name, properties with
// typed values, collections of items, child components). The reader turns
// one into a tree of plain values; whoever loads a control maps the
// properties it knows. Texts come out as UTF-8 (single-byte texts are
// Windows-1250). A damaged or truncated file raises ComponentStreamError and
// never reads outside the bytes given.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class ComponentStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StreamProperty;

struct StreamValue {
  enum class Kind { Null, Integer, Float, String, Ident, Boolean, Set, Binary, Nil, List, Collection };
  Kind kind = Kind::Null;
  std::int64_t integer = 0;
  double number = 0;
  bool boolean = false;
  std::string text;                                // String, Ident; Binary bytes
  std::vector<std::string> set;                    // Set
  std::vector<StreamValue> list;                   // List
  std::vector<std::vector<StreamProperty>> items;  // Collection: the properties of each item
};

struct StreamProperty {
  std::string name;  // dotted for nested objects ("Colors.Normal.Background")
  StreamValue value;
};

struct StreamComponent {
  std::string class_name;
  std::string name;
  std::vector<StreamProperty> properties;
  std::vector<StreamComponent> children;
};

// The root component of a file's bytes; the resource header may be absent.
[[nodiscard]] StreamComponent ReadComponentResource(std::string_view bytes);

}  // namespace ui
