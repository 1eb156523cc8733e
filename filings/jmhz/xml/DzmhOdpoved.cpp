/*
 * Turns a saved status answer into a copy without namespace prefixes and binds a loaded copy to
 * typed nodes. PreparedDzmhResponseName gives the copy's name, PrepareDzmhResponseFile reads,
 * strips and writes it, and GetDzmhOdpoved takes the document loaded from it. The file steps
 * report failure as false, while the binding throws.
 */
#include "filings/jmhz/xml/DzmhOdpoved.h"

#include <libxml/tree.h>

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <new>
#include <string>
#include <vector>

#include "platform/files/shared_file.h"

namespace pel::filings::jmhz::xml {

namespace {

// One forward pass into a new string: the search resumes behind each match, so text that only
// joins up through a deletion stays. Deleting "ab" from "aabb" leaves "ab". what must not be
// empty, or at would never advance.
void DzmhDeleteAll(std::string& text, std::string_view what) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  for (std::size_t found = text.find(what); found != std::string::npos; found = text.find(what, at)) {
    out.append(text, at, found - at);
    at = found + what.size();
  }
  out.append(text, at, std::string::npos);
  text = std::move(out);
}

std::string DzmhDeclaration(std::string_view prefix, std::string_view uri) {
  return " xmlns:" + std::string(prefix) + "=\"" + std::string(uri) + "\"";
}

}  // namespace

TXMLDzmhOdpovedType& GetDzmhOdpoved(pel::xml::TXMLDocument& document) {
  xmlNode* root = document.DomDocument() == nullptr ? nullptr : xmlDocGetRootElement(document.DomDocument());
  if (root == nullptr) throw pel::xml::XmlError("Interface not supported");
  // Name and namespace are taken from the root itself, so the binding asks for exactly what the
  // document holds; a root without a namespace is asked for with an empty one.
  const std::string name = reinterpret_cast<const char*>(root->name);
  const std::string ns = root->ns == nullptr ? std::string() : reinterpret_cast<const char*>(root->ns->href);
  return document.GetDocBindingAs<TXMLDzmhOdpovedType>(name, ns);
}

std::string StripDzmhNamespaces(std::string_view text) {
  std::string result(text);
  for (const char* prefix : {"ns0:", "ns1:", "ns2:", "SOAP-ENV:", "xsi:", "xsd:"}) DzmhDeleteAll(result, prefix);
  // The prefix pass left these declarations whole, because in them the prefix is followed by "="
  // and not by ":".
  for (const char* prefix : {"ns0", "ns1", "ns2"}) DzmhDeleteAll(result, DzmhDeclaration(prefix, kDzmhNamespace));
  DzmhDeleteAll(result, DzmhDeclaration("xsi", kXmlSchemaInstanceNamespace));
  DzmhDeleteAll(result, DzmhDeclaration("xsd", kXmlSchemaNamespace));
  DzmhDeleteAll(result, DzmhDeclaration("SOAP-ENV", kSoapEnvelopeNamespace));
  return result;
}

bool ReadFileToText(const std::string& path, std::string& text) {
  // Cleared first, so that each failure return leaves text empty.
  text.clear();
  platform::SharedFile file;
  if (file.open_existing(path, platform::FileAccess::Read, platform::FileShare::ReadWrite) !=
      platform::OpenError::None) {
    return false;
  }
  const std::int64_t size = file.size();
  if (size < 0) return false;
  try {
    text.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  if (size == 0) return true;
  const std::int64_t read = file.read_at(text.data(), text.size(), 0);
  // The size was taken once, so a file that has shrunk since then gives a short read and fails
  // here.
  if (read != size) {
    text.clear();
    return false;
  }
  return true;
}

bool WriteTextToFile(const std::string& path, std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return platform::write_file_atomically(path, std::span<const std::uint8_t>(bytes, text.size()));
}

bool PrepareDzmhResponseFile(const std::string& source, const std::string& target) {
  try {
    // A name without a dot gives the answer's own name as the copy's: the
    // answer would be overwritten and then deleted by the caller as done.
    std::error_code ec;
    // With ec the check does not throw: a target that does not exist yet gives false and the work
    // goes on.
    if (std::filesystem::equivalent(source, target, ec)) return false;
    std::string text;
    if (!ReadFileToText(source, text)) return false;
    return WriteTextToFile(target, StripDzmhNamespaces(text));
  } catch (const std::exception&) {
    return false;
  }
}

std::string PreparedDzmhResponseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  std::string result = path.substr(0, name_start);
  // Only the file name is changed, dots in folders stay: "in.d/a.b.xml" becomes "in.d/a_.b_.xml".
  for (std::size_t i = name_start; i < path.size(); ++i) {
    if (path[i] == '.') result += '_';
    result += path[i];
  }
  return result;
}

}  // namespace pel::filings::jmhz::xml
