#pragma once
// Writes an XML text through libxml2's writer, for the files whose layout
// the recipients know line by line (an element a line, tabs, CR LF) and
// which are written as a stream rather than built as a tree. Every name,
// attribute value and text goes through libxml2, which escapes it, so no
// value can change the structure of the document, and the bytes are in the
// declared encoding as libxml2 converts them. A character XML cannot carry
// (a control character other than tab and line ends) is refused with
// XmlError, never written.

#include <memory>
#include <string>
#include <string_view>

namespace pel::xml {

// The white space the writer puts between elements: each element opens on a
// line of its own, indented by one `indent` per level, and an element with
// child elements closes on a line of its own. With no `newline` the whole
// document stands on one line. The outermost `margin_levels` levels stand
// at the margin as the root does.
struct XmlLayout {
  std::string_view indent;
  std::string_view newline;
  std::size_t margin_levels = 0;
};

class XmlTextWriter {
 public:
  // A document whose declaration names `encoding` as given ("UTF-8",
  // "utf-8", "Windows-1250"), its bytes in that encoding; an empty encoding
  // declares none and writes UTF-8. Texts are given in UTF-8; in a
  // Windows-1250 document a letter that code page lacks becomes its near
  // letter or "?", as the bindings fold it.
  explicit XmlTextWriter(std::string_view encoding, XmlLayout layout = {});
  // The same with the declaration as a recipient's files have it spelt
  // (`<?xml version = "1.0" encoding = "Windows-1250"?>`), naming the same
  // encoding.
  XmlTextWriter(std::string_view encoding, XmlLayout layout, std::string_view declaration);
  // Elements without a declaration, in UTF-8: a piece that the caller joins
  // to a document of its own.
  [[nodiscard]] static XmlTextWriter Fragment(XmlLayout layout = {});
  ~XmlTextWriter();
  XmlTextWriter(XmlTextWriter&&) noexcept;
  XmlTextWriter& operator=(XmlTextWriter&&) noexcept;

  // The start tag; `name` may carry a prefix ("dat:dataPack"), and a
  // namespace is declared as an attribute ("xmlns:dat").
  XmlTextWriter& Open(std::string_view name);
  // An attribute of the element just opened, before any of its content.
  XmlTextWriter& Attribute(std::string_view name, std::string_view value);
  // Text content of the innermost open element.
  XmlTextWriter& Text(std::string_view text);
  // <name>text</name>, an empty text as <name></name>.
  XmlTextWriter& Element(std::string_view name, std::string_view text);
  // Closes the innermost open element; one without content as <name/>.
  XmlTextWriter& Close();
  // The bytes written since the last take, for a document that goes to its
  // file piece by piece (an order, a posting at a time). An element just
  // opened gets its start tag closed, so no attribute follows a take.
  [[nodiscard]] std::string TakeWritten();
  // Closes what is still open and gives the bytes not yet taken.
  [[nodiscard]] std::string Finish();

 private:
  struct State;
  XmlTextWriter(std::string_view encoding, XmlLayout layout, bool fragment, std::string_view declaration);
  std::unique_ptr<State> state_;
};

}  // namespace pel::xml
