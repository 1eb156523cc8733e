#pragma once
// The frame of the tax administration's electronic filings: root
// "Pisemnost" without a namespace, one form element, and records as empty
// elements whose attributes follow the filing's value rules. Built with
// libxml2 and saved in Windows-1250 with CR LF line ends, each record on a
// line of its own, through a temporary file (a failed save keeps the old
// file).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel::xml {
class TXMLDocument;
}

namespace pel::core {
class TExtInfotext;
}

namespace pel::filings::tax {

// The attributes of one record in their order.
class TXmlAttributes {
 public:
  // The value without blanks at either end; nothing is added for an empty
  // value, "-" or "--", nor for "0" unless zeros are included.
  void Add(std::string_view name, std::string_view value, bool include_zero = true);
  [[nodiscard]] bool Empty() const { return items_.empty(); }
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Items() const { return items_; }

 private:
  std::vector<std::pair<std::string, std::string>> items_;
};

class TTaxFilingDocument {
 public:
  // `<Pisemnost nazevSW="Kovra" verzeSW=...>` and `<form verzePis=...>`.
  TTaxFilingDocument(std::string_view form, std::string_view form_version, std::string_view software_version);
  ~TTaxFilingDocument();
  TTaxFilingDocument(const TTaxFilingDocument&) = delete;
  TTaxFilingDocument& operator=(const TTaxFilingDocument&) = delete;

  // A record of the form; left out when it has no attribute. True when written.
  bool AddRecord(std::string_view name, const TXmlAttributes& attributes);

  // The document's bytes as saved (WriteFilingFile writes them).
  [[nodiscard]] std::string Bytes() const;

 private:
  std::shared_ptr<xml::TXMLDocument> document_;
  void* form_ = nullptr;  // the form element (libxml2 node)
};

// Saves the filing made by make_bytes at path through a temporary file. A
// failure (of making or of saving) adds " soubor : <path> je poškozen nebo
// nepřístupný" to error_text, puts it on the protocol and answers false.
[[nodiscard]] bool WriteFilingFile(const std::function<std::string()>& make_bytes, const std::string& path,
                                   std::string& error_text, core::TExtInfotext* protocol);
// The export of a filing by write: clears error_text, a heading line, the
// error box on failure and the closing lines on the protocol.
void ExportFilingFile(const std::function<bool()>& write, const std::string& path, std::string& error_text,
                      core::TExtInfotext* protocol);

}  // namespace pel::filings::tax
