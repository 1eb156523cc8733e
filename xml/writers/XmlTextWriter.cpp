#include "xml/writers/XmlTextWriter.h"

#include <libxml/xmlstring.h>
#include <libxml/xmlwriter.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "xml/bindings/XmlBinding.h"

namespace pel::xml {

namespace {

const xmlChar* XmlChars(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

bool IsWindows1250(std::string_view encoding) {
  std::string lower(encoding);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "windows-1250" || lower == "cp1250";
}

}  // namespace

struct XmlTextWriter::State {
  xmlBufferPtr buffer = nullptr;
  xmlTextWriterPtr writer = nullptr;
  XmlLayout layout;
  bool fold = false;
  bool started = false;  // an element was written
  bool fragment = false;
  // Where the declaration's line end stands, until taken: libxml2 ends
  // the declaration and the document with "\n", the layout with its own.
  // libxml2 names the encoding its own way ("UTF-8" for "utf-8"); the
  // declaration keeps the name as the file has always had it.
  std::size_t declaration_end = 0;
  std::string declaration;
  std::size_t skipped = 0;  // the declaration a fragment does not keep, until taken
  std::vector<bool> has_children;  // of each open element

  ~State() {
    if (writer) xmlFreeTextWriter(writer);
    if (buffer) xmlBufferFree(buffer);
  }

  static void Check(int result) {
    if (result < 0) throw XmlError("Zápis XML selhal: text není platný UTF-8 nebo jej kódování souboru nepřenese.");
  }

  // The value as it goes into the document; one that XML cannot carry is
  // refused.
  std::string Value(std::string_view text) const {
    RefuseControlCharacters(text);
    std::string value(text);
    if (xmlCheckUTF8(XmlChars(value)) == 0) throw XmlError("Text \"" + value + "\" není v kódování UTF-8.");
    return fold ? detail::FoldToWindows1250(value) : value;
  }

  void Whitespace(std::size_t level) {
    if (layout.newline.empty()) return;
    std::string raw(layout.newline);
    for (std::size_t i = layout.margin_levels; i < level; ++i) raw += layout.indent;
    Check(xmlTextWriterWriteRaw(writer, XmlChars(raw)));
  }

  void StartTag(std::string_view name) {
    if (!has_children.empty()) has_children.back() = true;
    if (started) Whitespace(has_children.size());
    started = true;
    Check(xmlTextWriterStartElement(writer, XmlChars(Value(name))));
    has_children.push_back(false);
  }
};

XmlTextWriter::XmlTextWriter(std::string_view encoding, XmlLayout layout)
    : XmlTextWriter(encoding, layout, false, {}) {}

XmlTextWriter::XmlTextWriter(std::string_view encoding, XmlLayout layout, std::string_view declaration)
    : XmlTextWriter(encoding, layout, false, declaration) {}

XmlTextWriter XmlTextWriter::Fragment(XmlLayout layout) { return XmlTextWriter("UTF-8", layout, true, {}); }

XmlTextWriter::XmlTextWriter(std::string_view encoding, XmlLayout layout, bool fragment, std::string_view declaration)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.layout = layout;
  s.fold = IsWindows1250(encoding);
  s.buffer = xmlBufferCreate();
  if (s.buffer) s.writer = xmlNewTextWriterMemory(s.buffer, 0);
  if (!s.writer) throw XmlError("Zápis XML selhal: nedostatek paměti.");
  // A fragment is written as a UTF-8 document whose declaration is cut off
  // at the end: so attribute values keep their letters rather than becoming
  // character references, as libxml2 writes them without a declared
  // encoding.
  const std::string name(encoding);
  State::Check(xmlTextWriterStartDocument(s.writer, "1.0", name.empty() ? nullptr : name.c_str(), nullptr));
  State::Check(xmlTextWriterFlush(s.writer));
  s.fragment = fragment;
  if (fragment) s.skipped = static_cast<std::size_t>(xmlBufferLength(s.buffer));
  else s.declaration_end = static_cast<std::size_t>(xmlBufferLength(s.buffer));
  s.declaration = !declaration.empty() ? std::string(declaration)
                  : "<?xml version=\"1.0\"" + (name.empty() ? std::string() : " encoding=\"" + name + "\"") + "?>";
}

XmlTextWriter::~XmlTextWriter() = default;
XmlTextWriter::XmlTextWriter(XmlTextWriter&&) noexcept = default;
XmlTextWriter& XmlTextWriter::operator=(XmlTextWriter&&) noexcept = default;

XmlTextWriter& XmlTextWriter::Open(std::string_view name) {
  state_->StartTag(name);
  return *this;
}

XmlTextWriter& XmlTextWriter::Attribute(std::string_view name, std::string_view value) {
  State& s = *state_;
  State::Check(xmlTextWriterWriteAttribute(s.writer, XmlChars(s.Value(name)), XmlChars(s.Value(value))));
  return *this;
}

XmlTextWriter& XmlTextWriter::Text(std::string_view text) {
  State& s = *state_;
  State::Check(xmlTextWriterWriteString(s.writer, XmlChars(s.Value(text))));
  return *this;
}

XmlTextWriter& XmlTextWriter::Element(std::string_view name, std::string_view text) {
  State& s = *state_;
  s.StartTag(name);
  State::Check(xmlTextWriterWriteString(s.writer, XmlChars(s.Value(text))));
  State::Check(xmlTextWriterFullEndElement(s.writer));
  s.has_children.pop_back();
  return *this;
}

XmlTextWriter& XmlTextWriter::Close() {
  State& s = *state_;
  if (s.has_children.empty()) throw XmlError("Zápis XML selhal: žádný element není otevřen.");
  if (s.has_children.back()) s.Whitespace(s.has_children.size() - 1);
  State::Check(xmlTextWriterEndElement(s.writer));
  s.has_children.pop_back();
  return *this;
}

std::string XmlTextWriter::TakeWritten() {
  State& s = *state_;
  // A start tag just written is closed first: its content follows in a
  // later piece.
  if (!s.has_children.empty()) State::Check(xmlTextWriterWriteRaw(s.writer, BAD_CAST ""));
  State::Check(xmlTextWriterFlush(s.writer));
  const auto* bytes = reinterpret_cast<const char*>(xmlBufferContent(s.buffer));
  const auto size = static_cast<std::size_t>(xmlBufferLength(s.buffer));
  std::string taken(bytes + std::min(s.skipped, size), bytes + size);
  xmlBufferShrink(s.buffer, static_cast<unsigned int>(size));
  s.skipped = 0;
  if (s.declaration_end > 0 && s.declaration_end <= taken.size())
    taken.replace(0, s.declaration_end, s.declaration + std::string(s.layout.newline));
  s.declaration_end = 0;
  return taken;
}

std::string XmlTextWriter::Finish() {
  State& s = *state_;
  while (!s.has_children.empty()) Close();
  if (s.fragment) return TakeWritten();
  State::Check(xmlTextWriterEndDocument(s.writer));
  std::string taken = TakeWritten();
  if (!taken.empty() && taken.back() == '\n') taken.replace(taken.size() - 1, 1, s.layout.newline);
  return taken;
}

}  // namespace pel::xml
