/*
 * Turns a protocol's XML into a plain record and feeds that record to a master and a detail report
 * through callbacks. A load parses the bytes, copies the needed values out of the XML tree and
 * builds the rows, so the tree is not needed afterwards. The report engine then moves a cursor
 * through the step callbacks and collects the values at that cursor through the fill callbacks.
 * Field names and values travel as two parallel lists matched by position. A load has to come
 * before the preview, since it also puts both cursors back to their start.
 */
#include "filings/jmhz/dzmh/MhProtocolReport.h"

#include <libxml/tree.h>

#include <stdexcept>

#include "filings/jmhz/xml/DzmhOdpoved.h"
#include "reportengine/run/TSestava.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::filings::jmhz::dzmh {

using reportengine::TStepDir;
using reportengine::TStepResult;

namespace {

// Compares element names without regard to ASCII case, so "Item" also matches "ITEM". libxml2
// keeps a declared namespace prefix apart from the name, so a prefix does not hinder the match. A
// null, text or comment node does not match, which lets callers pass siblings unchecked.
bool SameName(const xmlNode* node, std::string_view name) {
  if (node == nullptr || node->type != XML_ELEMENT_NODE || node->name == nullptr) return false;
  const std::string_view own(reinterpret_cast<const char*>(node->name));
  if (own.size() != name.size()) return false;
  for (std::size_t i = 0; i < own.size(); ++i) {
    // Folds A to Z only, whatever the locale; other bytes, such as those of UTF-8 letters, must be
    // equal.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(own[i]) != lower(name[i])) return false;
  }
  return true;
}

// Searches depth first, starting with the node itself, so the first match in document order wins
// even when a shallower one follows later.
xmlNode* DeepFind(xmlNode* node, std::string_view name) {
  if (node == nullptr) return nullptr;
  if (SameName(node, name)) return node;
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (xmlNode* found = DeepFind(child, name)) return found;
  }
  return nullptr;
}

xmlNode* ChildFind(xmlNode* node, std::string_view name) {
  if (node == nullptr) return nullptr;
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (SameName(child, name)) return child;
  }
  return nullptr;
}

// A null node gives empty text, so the result of ChildFind can be passed in unchecked. libxml2
// allocates the content, joined from the nested text, and it has to be released with xmlFree once
// copied.
std::string NodeText(xmlNode* node) {
  if (node == nullptr) return {};
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content == nullptr ? std::string() : reinterpret_cast<const char*>(content);
  xmlFree(content);
  return TrimControls(text);
}

// A missing and an empty attribute both come back as an empty string. Unlike SameName, this lookup
// is case-sensitive, and it finds only attributes without a namespace.
std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return {};
  std::string text = reinterpret_cast<const char*>(value);
  xmlFree(value);
  return text;
}

// The trimmed text as a signed 32-bit number; 0 when empty or not a number.
std::int32_t Number(std::string_view raw) {
  const std::string text = TrimControls(raw);
  if (text.empty()) return 0;
  std::size_t at = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    at = 1;
  }
  // A lone sign has no digits and counts as 0.
  if (at == text.size()) return 0;
  std::int64_t n = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return 0;
    n = n * 10 + (text[at] - '0');
    // Stops a long run of digits before the 64-bit value can overflow, yet lets 2147483648 through
    // because it is valid after a minus sign. Without the minus, the range check below turns it
    // into 0.
    if (n > 2147483648LL) return 0;
  }
  if (negative) n = -n;
  if (n > 2147483647LL || n < -2147483648LL) return 0;
  return static_cast<std::int32_t>(n);
}

TPRMH_ItemArray ReadItems(xmlNode* list) {
  TPRMH_ItemArray items;
  for (xmlNode* child = list->children; child != nullptr; child = child->next) {
    if (!SameName(child, "Item")) continue;
    TPRMH_Item item;
    item.sqnr = Attribute(child, "sqnr");
    item.identifier = Attribute(child, "identifier");
    item.subtype = Attribute(child, "subtype");
    item.period = Attribute(child, "period");
    item.result = MhResultCode(Attribute(child, "result"));
    item.err_msg = Attribute(child, "errMsg");
    item.err_num = Attribute(child, "errNum");
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

std::uint8_t MhResultCode(std::string_view text) {
  std::string word = TrimControls(text);
  for (char& c : word) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (word == "OK") return 1;
  if (word == "ERROR") return 2;
  if (word == "WARN") return 3;
  return 0;
}

std::string MhResultText(std::uint8_t code) {
  switch (code) {
    case 1: return "OK";
    case 2: return "ERROR";
    case 3: return "WARN";
    default: return {};
  }
}

// The record is cleared first, so nothing of an earlier document survives, even when the answer is
// false. A ProcessingResult is enough for true, with or without items.
bool ReadProcessingResultMH(xmlDoc* document, TProcessingResultMH& result) {
  result = TProcessingResultMH{};
  xmlNode* root = document == nullptr ? nullptr : xmlDocGetRootElement(document);
  if (root == nullptr) return false;
  if (xmlNode* header = DeepFind(root, "Header")) {
    if (xmlNode* details = DeepFind(header, "MessageDetails")) {
      result.gov_class = NodeText(ChildFind(details, "Class"));
      result.qualifier = NodeText(ChildFind(details, "Qualifier"));
      result.function = NodeText(ChildFind(details, "Function"));
    }
  }
  xmlNode* processing = DeepFind(root, "ProcessingResult");
  if (processing == nullptr) {
    // The bare form is accepted only when Details is the document element itself. The count is
    // then taken from the items: three Item children give count 3, while the error and warning
    // counts stay 0.
    if (!SameName(root, "Details")) return false;
    result.items = ReadItems(root);
    result.type = "CSSZ_JMHZ";
    result.count = static_cast<std::int32_t>(result.items.size());
    return !result.items.empty();
  }
  result.type = Attribute(processing, "type");
  result.version = Attribute(processing, "version");
  result.result = MhResultCode(Attribute(processing, "result"));
  result.err_msg = Attribute(processing, "errMsg");
  result.err_number = Number(Attribute(processing, "errNumber"));
  result.count = Number(Attribute(processing, "count"));
  result.count_err = Number(Attribute(processing, "countErr"));
  result.count_war = Number(Attribute(processing, "countWar"));
  if (xmlNode* error = ChildFind(processing, "Error")) {
    result.error.raised_by = NodeText(ChildFind(error, "RaisedBy"));
    result.error.number = Number(NodeText(ChildFind(error, "Number")));
    result.error.type = NodeText(ChildFind(error, "Type"));
    result.error.text = NodeText(ChildFind(error, "Text"));
  }
  if (xmlNode* details = ChildFind(processing, "Details")) result.items = ReadItems(details);
  return true;
}

// The order must match MainValues entry by entry; a name added or moved here needs the same change
// there, or the values land under the wrong names.
const std::vector<std::string>& MhMainFieldNames() {
  static const std::vector<std::string> names = {
      "PROT_TYPE", "VERSION", "RESULT", "ERRMSG", "ERRNUMBER", "COUNT", "COUNTERR", "COUNTWAR",
      "GOV_CLASS", "GOV_QUALIFIER", "GOV_FUNCTION", "ERROR_RAISEDBY", "ERROR_NUMBER", "ERROR_TYPE", "ERROR_TEXT"};
  return names;
}

// The order must match TMHRow::Values in the same way.
const std::vector<std::string>& MhRowFieldNames() {
  static const std::vector<std::string> names = {"PORADI", "SUBTYPE", "SQNR", "IDENTIFIER", "PERIOD",
                                                 "VYSLEDEK", "ERRNUM", "ERRMSG", "R_Jmeno"};
  return names;
}

std::vector<std::string> TMHRow::Values() const {
  return {PORADI, SUBTYPE, SQNR, IDENTIFIER, PERIOD, VYSLEDEK, ERRNUM, ERRMSG, R_Jmeno};
}

void TMHProtPravelProvider::LoadFromXml(const std::string& path) {
  std::string bytes;
  if (!xml::ReadFileToText(path, bytes)) throw std::runtime_error("Soubor nelze číst: " + path);
  LoadFromBytes(bytes);
}

void TMHProtPravelProvider::LoadFromBytes(std::string_view bytes) {
  // The platform's document: no network, no DTD, entities not expanded.
  auto document = pel::xml::TXMLDocument::Create();
  document->LoadFromBytes(bytes);
  if (!ReadProcessingResultMH(document->DomDocument(), result_)) throw std::runtime_error(kMhProtocolNotFound);
  main_done_ = false;
  row_index_ = -1;
  BuildRows();
}

void TMHProtPravelProvider::BuildRows() {
  rows_.clear();
  row_index_ = -1;
  for (std::size_t i = 0; i < result_.items.size(); ++i) {
    const TPRMH_Item& item = result_.items[i];
    TMHRow row;
    // Numbered from 1 in document order, so the item at index 0 gets "1".
    row.PORADI = std::to_string(i + 1);
    row.SUBTYPE = TrimControls(item.subtype);
    row.SQNR = TrimControls(item.sqnr);
    row.IDENTIFIER = TrimControls(item.identifier);
    row.PERIOD = TrimControls(item.period);
    row.VYSLEDEK = MhResultText(item.result);
    row.ERRNUM = TrimControls(item.err_num);
    row.ERRMSG = TrimControls(item.err_msg);
    if (!row.SQNR.empty()) row.R_Jmeno = EmployeeLabelOfFormGuid(context_, row.SQNR);
    rows_.push_back(std::move(row));
  }
}

std::vector<std::string> TMHProtPravelProvider::MainValues() const {
  const TProcessingResultMH& r = result_;
  return {TrimControls(r.type), TrimControls(r.version), MhResultText(r.result), TrimControls(r.err_msg),
          std::to_string(r.err_number), std::to_string(r.count), std::to_string(r.count_err),
          std::to_string(r.count_war), r.gov_class, r.qualifier, r.function, r.error.raised_by,
          std::to_string(r.error.number), r.error.type, r.error.text};
}

// The callbacks capture this, so the provider must stay alive and in place for as long as either
// report may call them.
void TMHProtPravelProvider::AttachReports(reportengine::TSestava& main, reportengine::TSestava& detail) {
  main.SetFieldNames(MhMainFieldNames());
  main.OnGetData = [this](reportengine::TSestava& r) { FillMain(r); };
  main.OnStepData = [this](reportengine::TSestava&, TStepDir d) { return StepMain(d); };
  detail.SetMaster(&main);
  detail.SetFieldNames(MhRowFieldNames());
  detail.OnGetData = [this](reportengine::TSestava& r) { FillRow(r); };
  detail.OnStepData = [this](reportengine::TSestava&, TStepDir d) { return StepRow(d); };
}

void TMHProtPravelProvider::FillMain(reportengine::TSestava& report) { report.field_captions = MainValues(); }

// There is a single main record: the first step after a load gives srOK and later ones srBoth,
// whatever the direction.
TStepResult TMHProtPravelProvider::StepMain(TStepDir) {
  if (!main_done_) {
    main_done_ = true;
    return TStepResult::srOK;
  }
  return TStepResult::srBoth;
}

// Cleared first, so a cursor before the first or past the last row yields no values instead of
// those of the previous row.
void TMHProtPravelProvider::FillRow(reportengine::TSestava& report) {
  report.field_captions.clear();
  if (row_index_ >= 0 && row_index_ < static_cast<int>(rows_.size())) report.field_captions = rows_[row_index_].Values();
}

// Moves the cursor, then reports where it landed. With three rows, sdFirst gives index 0 and srOK,
// two sdNext reach index 2, and a third gives index 3 and srEof; sdPrior from index 0 gives -1 and
// srBof.
TStepResult TMHProtPravelProvider::StepRow(TStepDir dir) {
  const int count = static_cast<int>(rows_.size());
  switch (dir) {
    case TStepDir::sdFirst: row_index_ = 0; break;
    case TStepDir::sdPrior: --row_index_; break;
    case TStepDir::sdNext: ++row_index_; break;
    case TStepDir::sdLast: row_index_ = count - 1; break;
  }
  // Tested before the bounds, because with no rows the cursor is at both ends at once.
  if (count == 0) return TStepResult::srBoth;
  if (row_index_ < 0) return TStepResult::srBof;
  if (row_index_ < count) return TStepResult::srOK;
  return TStepResult::srEof;
}

}  // namespace pel::filings::jmhz::dzmh
