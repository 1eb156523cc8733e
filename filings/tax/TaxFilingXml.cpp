/*
 * Builds a tax filing as a libxml2 tree, turns it into bytes and saves them, reporting on a
 * protocol. The constructor makes the root and its one form element, AddRecord appends records to
 * that form, and Bytes serialises the tree as it stands, so records must be added first.
 * WriteFilingFile takes the bytes from a callback, and ExportFilingFile wraps a write callback.
 * Those two meet in error_text, which the writer extends and the export shows.
 */
#include "filings/tax/TaxFilingXml.h"

#include <libxml/tree.h>

#include <cstdint>
#include <exception>
#include <new>

#include "core/protocol/ExtInfotext.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::filings::tax {

namespace {

// The pointer is valid only while the string lives. A temporary passed here lasts to the end of
// the calling statement, which is enough because libxml2 copies names and values.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void AddLineBreak(xmlNode* parent) {
  xmlNode* text = xmlNewText(reinterpret_cast<const xmlChar*>("\n"));
  if (text == nullptr || xmlAddChild(parent, text) == nullptr) throw std::bad_alloc();
}

}  // namespace

void TXmlAttributes::Add(std::string_view name, std::string_view value, bool include_zero) {
  // Trimming comes first, so " 0 " is tested as "0". The tests compare text, not numbers: "0.00"
  // is kept even when zeros are left out.
  const std::string_view v = Trim(value);
  if (v.empty() || v == "-" || v == "--" || (v == "0" && !include_zero)) return;
  items_.emplace_back(std::string(name), std::string(v));
}

TTaxFilingDocument::TTaxFilingDocument(std::string_view form, std::string_view form_version,
                                       std::string_view software_version)
    : document_(xml::TXMLDocument::Create()) {
  document_->SetDeclaration("1.0", "Windows-1250");
  // The root is made here rather than bound: the filing's root has no
  // namespace at all, not even an empty default one.
  xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  if (doc == nullptr) throw std::bad_alloc();
  xmlNode* root = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>("Pisemnost"), nullptr);
  if (root == nullptr) {
    // Nothing else holds doc yet, so it must be freed before the throw.
    xmlFreeDoc(doc);
    throw std::bad_alloc();
  }
  xmlDocSetRootElement(doc, root);
  document_->AdoptDomDocument(doc);
  xmlNewProp(root, X("nazevSW"), X("Kovra"));
  xmlNewProp(root, X("verzeSW"), X(std::string(software_version)));
  // Line ends are text nodes of the tree: one before the form, one inside it ahead of the first
  // record and one after it.
  AddLineBreak(root);
  xmlNode* element = xmlNewChild(root, nullptr, X(std::string(form)), nullptr);
  if (element == nullptr) throw std::bad_alloc();
  xmlNewProp(element, X("verzePis"), X(std::string(form_version)));
  AddLineBreak(element);
  AddLineBreak(root);
  // Points into the tree held by document_; it is not owned and must not be freed.
  form_ = element;
}

TTaxFilingDocument::~TTaxFilingDocument() = default;

bool TTaxFilingDocument::AddRecord(std::string_view name, const TXmlAttributes& attributes) {
  if (attributes.Empty()) return false;
  auto* form = static_cast<xmlNode*>(form_);
  xmlNode* record = xmlNewChild(form, nullptr, X(std::string(name)), nullptr);
  if (record == nullptr) throw std::bad_alloc();
  for (const auto& [n, v] : attributes.Items())
    if (xmlNewProp(record, X(n), X(v)) == nullptr) throw std::bad_alloc();
  AddLineBreak(form);
  return true;
}

std::string TTaxFilingDocument::Bytes() const {
  const std::string lf = document_->SaveToBytes(false);
  std::string out;
  out.reserve(lf.size() + lf.size() / 40);
  for (const char c : lf) {
    // CR is added only after serialising, since libxml2 would write a CR held in the tree as a
    // character reference.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool WriteFilingFile(const std::function<std::string()>& make_bytes, const std::string& path,
                     std::string& error_text, core::TExtInfotext* protocol) {
  std::string error;
  bool saved = false;
  try {
    // Making the bytes inside the try turns an exception into a failed save: saved stays false and
    // the file at path is not touched.
    const std::string bytes = make_bytes();
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    saved = platform::write_file_atomically(path, data, &error);
  } catch (const std::exception& e) {
    // A value the filing cannot carry says which one it was.
    if (protocol) protocol->AddLine(e.what(), core::kLineError);
  }
  if (saved) return true;
  error_text += " soubor : " + path + " je poškozen nebo nepřístupný";
  if (protocol) protocol->AddLine(error_text, core::kLineError);
  return false;
}

void ExportFilingFile(const std::function<bool()>& write, const std::string& path, std::string& error_text,
                      core::TExtInfotext* protocol) {
  error_text.clear();
  if (protocol) protocol->AddLine("Xml export do souboru : " + path, core::kLineHeading);
  int errors = 0;
  // The message below reads error_text after write has run, so write should report into the same
  // string. An exception from write passes through, and the closing lines are then not written.
  if (!write()) {
    ++errors;
    platform::dialog_host().show_message(platform::Message{
        "Chyba", "Chyba v převáděných datech " + error_text + ", převod dat bude přerušen.", 'E'});
  }
  if (!protocol) return;
  if (errors > 0) {
    protocol->AddLine("Export do XML souboru : " + path + " byl proveden s chybami.", core::kLineErrorEmphasised);
    protocol->AddLine("Počet Chyb :" + std::to_string(errors), core::kLineErrorEmphasised);
  } else {
    protocol->AddLine("Export do XML souboru : " + path + " byl úspěšně proveden.", core::kLineInfoEmphasised);
  }
}

}  // namespace pel::filings::tax
