/*
 * Builds a status query as a libxml2 tree and saves it to a file the user picks, keeping a
 * protocol of the run. Both export calls turn their input into a proposed name, a list of refusals
 * and a builder callback, and hand these to Export, which asks for the file, checks the values,
 * checks the built bytes against the schema and only then writes. A run that gets past the file
 * dialog first resets the protocol and the window state. SendFile relies on that state and has a
 * file to hand over only when the latest such run wrote one.
 */
#include "filings/jmhz/dzmh/DzmhQuery.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <exception>

#include "core/app/client_commands.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "filings/cssz/registrations/export/RegExportMenu.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/ClientStartParamsOfRun.h"
#include "platform/files/shared_file.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "xml/writers/ExportFileChoice.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::jmhz::dzmh {
namespace {

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// The document with its VENDOR and variable symbol; the caller adds the
// question. libxml2 escapes every text it is given.
std::string BuildQuery(std::string_view variable_symbol,
                       const std::vector<std::pair<const char*, std::string>>& question) {
  xmlDocPtr doc = xmlNewDoc(X("1.0"));
  xmlNodePtr root = xmlNewDocNode(doc, nullptr, X("DZMH"), nullptr);
  xmlDocSetRootElement(doc, root);
  // The namespace has to be set before the children are made: xmlNewChild with a null namespace
  // takes over the parent's, which puts VENDOR and the text elements into the query namespace too.
  xmlSetNs(root, xmlNewNs(root, X(kDzmhQueryNamespace), nullptr));
  xmlNewProp(root, X("verze"), X(kDzmhQueryVersion));
  xmlNodePtr vendor = xmlNewChild(root, nullptr, X("VENDOR"), nullptr);
  xmlNewProp(vendor, X("productName"), X(kDzmhProductName));
  xmlNewProp(vendor, X("productVersion"), X(pel::xml::FilingProductVersion()));
  const auto text_child = [&](const char* name, const std::string& value) {
    // The element is created empty and its text added separately, because xmlNewChild would read
    // entity references in its content, while xmlNodeAddContentLen takes raw text: "A&B" is stored
    // as it stands and escaped on saving.
    xmlNodePtr child = xmlNewChild(root, nullptr, X(name), nullptr);
    xmlNodeAddContentLen(child, reinterpret_cast<const xmlChar*>(value.data()), static_cast<int>(value.size()));
  };
  text_child("variabilniSymbol", core::TrimSpaces(variable_symbol));
  for (const auto& [name, value] : question) text_child(name, value);

  xmlBufferPtr buffer = xmlBufferCreate();
  // The declaration is left out here because the return statement puts its own in front; otherwise
  // the file would hold two.
  xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "utf-8", XML_SAVE_NO_DECL);
  xmlSaveDoc(save, doc);
  // Closing flushes the remaining output into the buffer, so the content may be read only after
  // this.
  xmlSaveClose(save);
  std::string body(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
  xmlBufferFree(buffer);
  xmlFreeDoc(doc);
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + body + "\r\n";
}

std::string Ddmmrr(const core::TYPDATUM& d) {
  // Six digits and the terminator need seven bytes; the remainders keep each part at two digits,
  // so 5 March 2026 gives "050326".
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d%02d", d.DEN % 100, d.MES % 100, d.ROK % 100);
  return text;
}

}  // namespace

// The month goes in without a leading zero (3 becomes "3"), and its range is not checked here; the
// export does that through PeriodRefusals.
std::string BuildDzmhQueryByPeriod(std::string_view variable_symbol, int month, int year) {
  return BuildQuery(variable_symbol, {{"mesic", std::to_string(month)}, {"rok", std::to_string(year)}});
}

std::string BuildDzmhQueryById(std::string_view variable_symbol, std::string_view submission_id) {
  return BuildQuery(variable_symbol, {{"idPodani", core::TrimSpaces(submission_id)}});
}

// A query for February made on 5 March 2026 gets "DZMH_050326_2.XML": the date is padded, the
// queried month is not.
std::string DzmhPeriodQueryFileName(const core::TYPDATUM& today, int queried_month) {
  return "DZMH_" + Ddmmrr(today) + "_" + std::to_string(queried_month) + ".XML";
}

std::string DzmhIdQueryFileName(const core::TYPDATUM& today) { return "DZMH_" + Ddmmrr(today) + "_P.XML"; }

std::string DzmhMonthYearText(core::TYPOBDOBI period) {
  char text[16];
  // The remainders hold the text to the seven characters that ParseDzmhMonthYear requires.
  std::snprintf(text, sizeof text, "%02d/%04d", period.MES % 100, period.ROK % 10000);
  return text;
}

std::vector<std::string> DzmhMonthList(core::TYPOBDOBI period) {
  std::vector<std::string> months;
  // Month 0 must not reach the loop: it would step to -1 and miss the 0 that turns the year back,
  // so the year would never fall.
  if (period.ROK == 0 || period.MES < 1 || period.MES > 12) return months;
  int month = period.MES;
  int year = period.ROK;
  // A period before the first month offers nothing; the loop always ends.
  while (year > kDzmhFirstYear || (year == kDzmhFirstYear && month >= 1)) {
    months.push_back(DzmhMonthYearText({static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)}));
    // From 01/2026 the step reaches 0 and becomes 12/2025; from 01/2025 it becomes 12/2024, which
    // ends the loop. Starting at 02/2026 the list has 14 entries.
    if (--month == 0) {
      month = 12;
      --year;
    }
  }
  return months;
}

core::TYPOBDOBI ParseDzmhMonthYear(std::string_view text) {
  // Gives -1 at the first character that is not a digit, which the range check below refuses. Four
  // digits reach 9999 at most, so the year fits its 16 bits.
  const auto digits = [](std::string_view s) {
    int n = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return -1;
      n = n * 10 + (c - '0');
    }
    return n;
  };
  // The length is tested first so that text[2] and both substrings exist; "1/2026" fails here with
  // its six characters.
  if (text.size() != 7 || text[2] != '/') return {};
  const int month = digits(text.substr(0, 2));
  const int year = digits(text.substr(3, 4));
  if (month < 1 || month > 12 || year < 1) return {};
  return {static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}

// Fills the empty bindings once, so later calls use them without a test; ask_output_file alone is
// left as given and is passed on to the file chooser even when empty.
TDzmhQueryExport::TDzmhQueryExport(TDzmhQueryBindings bindings) : bindings_(std::move(bindings)) {
  if (!bindings_.export_folder) bindings_.export_folder = params::CompanyExportDirOfRun;
  if (!bindings_.variable_symbol) {
    // The parameter is read when an export runs, not when the object is constructed.
    bindings_.variable_symbol = [] { return params::CompanyParams().ItemText("P088"); };
  }
  if (!bindings_.today) bindings_.today = [] { return core::TodayDate(); };
  if (!bindings_.send_file) bindings_.send_file = params::SendFileToSubmissionClientOfRun;
  if (bindings_.eportal_host.empty()) bindings_.eportal_host = cssz::regexport::kDefaultEportalHost;
}

std::string TDzmhQueryExport::PortalAddress() const {
  std::string host = bindings_.eportal_host;
  while (!host.empty() && host.back() == '/') host.pop_back();
  // No separator is added, so the slash between host and path has to come from the path constant.
  return host + cssz::regexport::kEportalUploadPath;
}

namespace {

// The schema's month and year of a query.
std::vector<std::string> PeriodRefusals(int month, int year) {
  std::vector<std::string> out;
  // 2023 and 2024 pass here although DzmhMonthList stops at January 2025; that limit only shapes
  // the offered list.
  if (month < 1 || month > 12 || year < 2023 || year > 2100)
    out.push_back("Chybné období dotazu " + std::to_string(month) + "/" + std::to_string(year) +
                  ", ČSSZ přijímá měsíce 1 až 12 let 2023 až 2100.");
  return out;
}

// The schema's form of a submission's ID: a GUID of hexadecimal groups.
std::vector<std::string> IdRefusals(const std::string& id) {
  static const std::regex guid("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}");
  // regex_match needs the whole text to fit, so a GUID in braces or with anything after it is
  // refused.
  if (std::regex_match(id, guid)) return {};
  return {"Id podání \"" + id + "\" nemá tvar, který ČSSZ přijímá (např. 0f8fad5b-d9cb-469f-a165-70867728950e)."};
}

}  // namespace

bool TDzmhQueryExport::ExportQueryByPeriod(core::TYPOBDOBI period) {
  if (period.ROK == 0) return false;
  const int month = period.MES;
  const int year = period.ROK;
  // A refused period still opens the file dialog: the refusals only come out in the protocol,
  // whose lines name the chosen file.
  return Export(DzmhPeriodQueryFileName(bindings_.today(), month), kDzmhPeriodHeading,
                [&](const std::string& vs) { return BuildDzmhQueryByPeriod(vs, month, year); },
                PeriodRefusals(month, year));
}

bool TDzmhQueryExport::ExportQueryById(std::string_view submission_id) {
  const std::string id = core::TrimSpaces(submission_id);
  if (id.empty()) return false;
  // The builder may hold id by reference because Export calls it before returning and does not
  // keep it.
  return Export(DzmhIdQueryFileName(bindings_.today()), kDzmhIdHeading,
                [&](const std::string& vs) { return BuildDzmhQueryById(vs, id); }, IdRefusals(id));
}

bool TDzmhQueryExport::Export(const std::string& proposed_name, const std::string& heading,
                              const std::function<std::string(const std::string& vs)>& build,
                              const std::vector<std::string>& refusals) {
  const std::optional<std::string> file =
      pel::xml::ChooseXmlExportFile(proposed_name, bindings_.export_folder(), bindings_.ask_output_file);
  // Cancelling leaves the protocol, window state and error count of the previous query as they
  // were, and protocol_changed is not called.
  if (!file) return false;
  const std::string path = *file;

  protocol_ = core::TExtInfotext();
  window_.shown = true;
  ++window_.times_prepared;
  window_.caption = kDzmhProtocolCaption;
  window_.portal_address = PortalAddress();
  window_.mark_button = false;
  window_.send_panel = false;
  // Cleared before the checks, so that after a refused query SendFile cannot hand over the file of
  // an earlier one.
  window_.export_file.clear();
  protocol_.AddLine(heading, core::kLinePlain);
  protocol_.AddLine(std::string(62, '*'), core::kLinePlain);
  protocol_.AddLine(kDzmhExportedTo + path, core::kLineHeading);

  // A query ČSSZ's schema refuses is not written: the portal would turn it
  // away on the day it is sent.
  const std::string vs = core::TrimSpaces(bindings_.variable_symbol());
  std::vector<std::string> found = refusals;
  // The symbol's line goes in front of the refusals passed in: a nine-digit symbol with month 13
  // gives a count of 2, symbol first.
  if (vs.size() != 10 || !std::all_of(vs.begin(), vs.end(), [](char c) { return c >= '0' && c <= '9'; }))
    found.insert(found.begin(), "Variabilní symbol zaměstnavatele \"" + vs +
                                    "\" musí mít 10 číslic, opravte si jej v parametrech (P088).");
  error_count_ = static_cast<int>(found.size());
  if (!found.empty()) {
    for (const std::string& line : found) protocol_.AddLine(line, core::kLineError);
    protocol_.AddLine("Soubor " + path + " nebyl uložen: opravte uvedené údaje a dotaz opakujte.",
                      core::kLineErrorEmphasised);
    window_.mark_button = false;
    // Each return after the reset notifies the listener first, so the window also shows refused
    // queries.
    if (protocol_changed) protocol_changed(*this);
    return false;
  }

  // What the checks above miss the published schema still refuses: the
  // query is checked as it is to be kept.
  const std::string bytes = build(vs);
  const std::vector<pel::xml::TSchemaFinding> findings = pel::xml::PublishedSchemaFindings(kDzmhQuerySchema, bytes);
  if (!findings.empty()) {
    // The count is 0 at this point, since the earlier checks found nothing, so the findings
    // replace it.
    error_count_ = static_cast<int>(findings.size());
    for (const pel::xml::TSchemaFinding& finding : findings)
      protocol_.AddLine("Schéma dotazu odmítá: " + pel::xml::FindingLine(finding), core::kLineError);
    protocol_.AddLine("Soubor " + path + " nebyl uložen: opravte uvedené údaje a dotaz opakujte.",
                      core::kLineErrorEmphasised);
    if (protocol_changed) protocol_changed(*this);
    return false;
  }
  std::string error;
  // A failed write does not raise error_count_, which counts refused values; it shows as a false
  // result, an error line and an export_file left empty.
  const bool written = platform::write_file_atomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &error);
  if (written) {
    window_.export_file = path;
    window_.send_panel = true;
  } else {
    // Nothing is offered for sending: the file the line names is not there.
    protocol_.AddLine(kDzmhWriteFailed + path + (error.empty() ? std::string() : " (" + error + ")"),
                      core::kLineErrorEmphasised);
  }
  if (protocol_changed) protocol_changed(*this);
  return written;
}

bool TDzmhQueryExport::SendFile() {
  if (window_.export_file.empty()) return false;
  return bindings_.send_file(window_.export_file);
}

}  // namespace pel::filings::jmhz::dzmh
