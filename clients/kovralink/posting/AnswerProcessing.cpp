#include "clients/kovralink/posting/AnswerProcessing.h"

#include <libxml/tree.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

#include "clients/answers/AnswerText.h"
#include "clients/answers/GovTalkAnswer.h"
#include "clients/kovralink/SubmissionItems.h"
#include "clients/kovralink/posting/Postman.h"
#include "clients/security/base64_gzip.h"
#include "clients/submission/SubmissionKinds.h"
#include "core/codepages/code_pages.h"
#include "filings/jmhz/xml/DzmhOdpoved.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"

namespace pel::clients::kovralink::posting {
namespace {

using answers::FindElement;
using answers::FindNodeValue;
using answers::FoundValue;
namespace detail = answers::detail;

constexpr const char* kProtocolDeclaration = "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>";

std::tm local(Millis ms) {
  const std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

bool contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

std::string attribute(const xmlNode* element, const char* name) {
  if (element == nullptr) return {};
  for (const xmlAttr* a = element->properties; a != nullptr; a = a->next)
    if (xmlStrcasecmp(a->name, reinterpret_cast<const xmlChar*>(name)) == 0)
      return detail::NodeText(reinterpret_cast<const xmlNode*>(a));
  return {};
}

// The markup of the element and everything below it, in UTF-8.
std::string dump(xmlNode* element) {
  if (element == nullptr) return {};
  xmlBufferPtr buffer = xmlBufferCreate();
  xmlNodeDump(buffer, element->doc, element, 0, 0);
  std::string out(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                  static_cast<std::size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  return out;
}

void all_named(xmlNode* node, const char* name, std::vector<xmlNode*>& out) {
  for (xmlNode* n = node; n != nullptr; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0) out.push_back(n);
    all_named(n->children, name, out);
  }
}

// Every ProcessingResult of the answer as one protocol document (empty
// when there is none), in Windows-1250 as its declaration says. A document
// has one root: a single result is it, as the payroll has always read the
// file; two or more stand in a common element, where the payroll's deep
// search for the first result finds them as well.
std::string processing_protocol(xmlNode* root) {
  std::vector<xmlNode*> results;
  all_named(root, "ProcessingResult", results);
  if (results.empty()) return {};
  std::string xml;
  for (xmlNode* r : results) xml += dump(r);
  if (results.size() > 1) xml = "<ProcessingResults>" + xml + "</ProcessingResults>";
  return kProtocolDeclaration + core::FromUtf8(core::CodeTable::Windows1250, xml);
}

std::string processing_xml(xmlNode* root) {
  std::vector<xmlNode*> results;
  all_named(root, "ProcessingResult", results);
  std::string xml;
  for (xmlNode* r : results) xml += dump(r);
  return xml;
}

std::string replace_all(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Files for the payroll are skipped without a message when they cannot be
// written; a name is always a plain one inside the folder.
void file_for_payroll(const std::string& folder, const std::string& name, const std::string& bytes) {
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = (std::filesystem::path(folder) / name).string();
  (void)platform::write_file_atomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::string note_reference(const std::string& note) {
  const auto at = note.find('@');
  return at == std::string::npos ? std::string() : "(" + PlainFileName(note.substr(at + 1)) + ")";
}

bool is_final(const SubmissionItem& item) {
  return (item.state == kAccepted && item.state_text == kTextAccepted) ||
         (item.state == kPartlyAccepted && item.state_text == kTextPartly) ||
         (item.state == kRejected && item.state_text == kTextRejected);
}

void set_state(SubmissionItem& item, int state, const char* text) {
  item.state = state;
  item.state_text = text;
}

void warn(AnswerContext& c, const std::string& text) {
  if (c.route) c.route(text, 'W');
}

std::string label(const char* name, const std::string& value) { return "\r" + std::string(name) + value; }

// The final answer's content by the item's kind.
void final_content(AnswerContext& c, xmlNode* root, SubmissionItem& item, std::string& decoded) {
  const std::string date = AnswerFileDate(item.import_date ? item.import_date : c.now());
  switch (item.kind) {
    case 17: {
      const FoundValue data = FindNodeValue(root, "Data", true);
      const std::string decrypted = c.decrypt ? c.decrypt(data.text) : std::string();
      decoded = decrypted.empty() ? data.text : decrypted;
      if (decrypted.size() >= 351) {
        const Millis now = c.now();
        const std::tm t = local(now);
        char name[64];
        std::snprintf(name, sizeof name, "%d_%d_%d_%d_%d_%d.xml", t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                      t.tm_sec, static_cast<int>(now % 1000));
        file_for_payroll(c.folders.dzdpn25, name, decrypted);
      }
      return;
    }
    case 35: {
      const FoundValue data = FindNodeValue(root, "Data", true);
      try {
        decoded = security::Base64GzipToText(data.text, false);
      } catch (const std::exception&) {
        decoded.clear();
      }
      if (decoded.size() < 21) return;
      // The portal may send the answer with its schema's prefixes; the
      // payroll reads it without them, whichever form came.
      decoded = filings::jmhz::xml::StripDzmhNamespaces(decoded);
      answers::AnswerDocument status(decoded);
      if (status.IsWellFormed()) {
        decoded = dump(status.Root());
        file_for_payroll(c.folders.dzmh, date + "DZ_.xml", decoded);
        decoded = TextToLines(decoded);
      } else {
        decoded = TextToLines(decoded);
        file_for_payroll(c.folders.dzmh, date + "DZ_.xml", decoded);
      }
      return;
    }
    case 34: {
      const std::string result = detail::Upper(attribute(FindElement(root, "ProcessingResult"), "RESULT"));
      if (!result.empty() && result != "OK") set_state(item, kPartlyAccepted, kTextPartly);
      const std::string protocol = processing_protocol(root);
      if (!protocol.empty()) {
        file_for_payroll(c.folders.dzmh,
                         note_reference(item.note) + date + (item.state == kPartlyAccepted ? "JMA.xml" : "JMC.xml"),
                         protocol);
        decoded = TextToLines(processing_xml(root));
      }
      return;
    }
    case 36: {
      const std::string result = detail::Upper(attribute(FindElement(root, "ProcessingResult"), "RESULT"));
      if (!result.empty() && result != "OK") {
        set_state(item, kPartlyAccepted, kTextPartly);
      } else {
        decoded = TextToLines(processing_xml(root));
      }
      decoded = replace_all(TextToLines(dump(FindElement(root, "Details"))), "sqnr", "pořadí");
      const std::string protocol = processing_protocol(root);
      if (item.note != "&1" && !protocol.empty())
        file_for_payroll(c.folders.regzec, PlainFileName(item.identifier) + "_" + date + "RZ.xml", protocol);
      return;
    }
    default:
      return;
  }
}

}  // namespace

PayrollFolders PayrollFoldersOf(const base::TParamSpust_obj& start) {
  return {start.GetDzdpn25Dir(), start.GetDzmhDir(), start.GetRegZecDir()};
}

std::string DecryptAnswerData(const answers::AnswerDecryptor& decrypt, const std::string& base64) {
  try {
    const std::optional<std::string> plain = decrypt ? decrypt(detail::Trim(base64)) : std::nullopt;
    if (!plain || plain->empty()) return {};
    answers::AnswerDocument doc(*plain);
    if (!doc.IsWellFormed()) return {};
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc.Root()->doc, &bytes, &size, "UTF-8", 1);
    std::string utf8(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    xmlFree(bytes);
    // The declaration says what the bytes are after the conversion.
    const auto end = utf8.find("?>");
    if (utf8.rfind("<?xml", 0) == 0 && end != std::string::npos)
      utf8 = "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>" + utf8.substr(end + 2);
    return core::FromUtf8(core::CodeTable::Windows1250, utf8);
  } catch (const std::exception&) {
    return {};
  }
}

bool IsListCode(int code) { return code == 4 || code == 5 || code == 7 || code == 8 || code == 9; }

std::string AnswerFileDate(Millis date) {
  const std::tm t = local(date);
  char text[64];
  std::snprintf(text, sizeof text, "%02d_%02d_%02d_%02d", t.tm_year % 100, t.tm_mon + 1, t.tm_min, t.tm_sec);
  return text;
}

std::string PlainFileName(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    out += (std::isalnum(c) != 0 && c < 0x80) || ch == '-' || ch == '_' ? ch : '_';
  }
  return out;
}

std::string TextToLines(const std::string& xml, const std::string& separator) {
  // One element a line first, then the markup made readable.
  std::string broken = replace_all(xml, "><", ">\n<");
  std::string out;
  std::size_t start = 0;
  bool first = true;
  while (start <= broken.size()) {
    std::size_t end = broken.find_first_of("\r\n", start);
    if (end == std::string::npos) end = broken.size();
    std::string line = broken.substr(start, end - start);
    start = end + 1;
    if (end < broken.size() && broken[end] == '\r' && start < broken.size() && broken[start] == '\n') ++start;
    if (line.rfind("<?xml", 0) == 0) line.clear();
    if (const auto close = line.find("</"); close != std::string::npos) line.erase(close);
    line = replace_all(line, ">", ": ");
    line = replace_all(line, "<", "");
    if (!first) out += separator;
    out += line;
    first = false;
    if (end == broken.size()) break;
  }
  return out;
}

int WriteErrorReport(AnswerContext& c, xmlNode* root, const SubmissionItem& item, bool registration) {
  std::string report;
  int number = 0;
  auto value = [](xmlNode* below, const char* name) { return FindNodeValue(below, name); };
  if (xmlNode* errors = FindElement(root, "GovTalkErrors")) {
    if (auto v = value(errors, "RaisedBy"); v.found) report += "Chyba předána od : " + v.text;
    if (auto v = value(errors, "Number"); v.found) {
      report += label("Číslo chyby : ", v.text);
      number = std::stoi(detail::Trim(v.text));
      if (const std::string text = answers::GovTalkErrorText(number); !text.empty()) report += "\r(" + text + ")";
    }
    if (auto v = value(errors, "Type"); v.found) report += label("Typ chyby : ", v.text);
    if (auto v = value(errors, "Text"); v.found) report += label("Text chyby : ", v.text);
    if (auto v = value(errors, "Location"); v.found) report += label("Pozice chyby : ", v.text);
  }
  if (xmlNode* response = FindElement(root, "ErrorResponse")) {
    if (auto v = value(response, "RaisedBy"); v.found) report += label("Chyba předána od : ", v.text);
    if (auto v = value(response, "Number"); v.found) report += label("Číslo chyby : ", v.text);
    if (auto v = value(response, "Type"); v.found) report += label("Typ chyby : ", v.text);
    if (auto v = value(response, "Text"); v.found) report += label("Text chyby : ", v.text);
    bool has_child = false;
    for (xmlNode* n = response->children; n != nullptr; n = n->next) has_child |= n->type == XML_ELEMENT_NODE;
    if (has_child) {
      report += "\n\rHlavní protokol : \r------------------";
      if (xmlNode* error = FindElement(response, "error")) {
        std::string all;
        for (int i = 0; i < 8; ++i) {
          const std::string v = attribute(error, answers::kProtocolErrorAttributes[i]);
          if (!v.empty()) report += label(answers::kProtocolErrorLabels[i], v);
          all += (i ? "," : "") + v;
        }
        report += "\rvypis : " + all;
      }
      xmlNode* head = FindElement(response, "head");
      if (head != nullptr && head->properties != nullptr) {
        std::vector<xmlNode*> recs;
        all_named(response->children, "rec", recs);
        int n = 0;
        for (xmlNode* rec : recs) {
          if (rec->properties == nullptr) continue;
          report += "\r" + std::to_string(++n) + ".chyba ***************************************";
          for (const xmlAttr* a = rec->properties; a != nullptr; a = a->next) {
            const std::string name = reinterpret_cast<const char*>(a->name);
            std::string caption = attribute(head, name.c_str());
            if (caption.empty()) caption = detail::Upper(name);
            report += "\r" + caption + " : " + detail::NodeText(reinterpret_cast<const xmlNode*>(a));
          }
        }
      }
    }
  }
  if (xmlNode* result = FindElement(root, "ProcessingResult")) {
    for (auto [name, caption] : {std::pair{"RaisedBy", "Chyba předána od : "}, std::pair{"errNumber", "Číslo chyby : "},
                                 std::pair{"Type", "Od : "}, std::pair{"ErrMsg", "Text chyby : "},
                                 std::pair{"countErr", "Počet chyb : "}, std::pair{"countWar", "Počet varování : "}}) {
      const std::string v = attribute(result, name);
      if (!v.empty()) report += label(caption, v);
    }
    if (xmlNode* details = FindElement(result, "Details")) {
      report += "\n\rHlavní protokol : \r------------------";
      std::vector<xmlNode*> rows;
      all_named(details->children, "Item", rows);
      for (xmlNode* row : rows) {
        if (registration) {
          for (auto [name, caption] : {std::pair{"sqnr", "pořadí "}, std::pair{"identifier", "Rodné číslo; ikMpsv;idPpv "},
                                       std::pair{"result", "Výsledek "}, std::pair{"errMsg", "Text chyby "},
                                       std::pair{"errNum", "Číslo chyby "}})
            report += "\r" + std::string(caption) + " : " + attribute(row, name);
          report += "\r";
        } else {
          if (detail::Upper(attribute(row, "result")) == "OK") continue;
          for (auto [name, caption] : {std::pair{"sqnr", "Pořadí položky "}, std::pair{"result", "Výsledek "},
                                       std::pair{"errMsg", "Text chyby "}, std::pair{"errNum", "Číslo chyby "}})
            report += "\r" + std::string(caption) + " : " + attribute(row, name);
        }
      }
    }
  }
  const std::string file = kovralink::ItemFileName(item.file_id, 4);
  std::string old;
  if (!registration && c.store.Exists(file)) {
    std::string bytes = c.store.Load(file);
    std::string line;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
      if (i == bytes.size() || bytes[i] == '\r' || bytes[i] == '\n') {
        if (i < bytes.size() || !line.empty()) lines.push_back(line);
        line.clear();
        if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
      } else {
        line += bytes[i];
      }
    }
    if (!lines.empty()) lines.push_back("************************************************");
    for (const std::string& l : lines) old += l + "\r";
  }
  c.store.SaveText(file, old + report);
  return number;
}

void RebuildItemsFromList(AnswerContext& c, xmlNode* root) {
  if (c.items == nullptr) return;
  const FoundValue end_point = FindNodeValue(root, "ResponseEndPoint", true);
  const std::string address =
      end_point.found && IsHttpAddress(end_point.text) ? detail::Trim(end_point.text) : std::string("-");
  const std::string class_name = detail::Upper(detail::Trim(FindNodeValue(root, "Class").text));
  int kind = 0;
  for (int k = 1; k <= 37 && kind == 0; ++k)
    if (submission::KindInfo(submission::TClientVariant::ESubmission, k).govtalk_class == class_name) kind = k;
  xmlNode* report = FindElement(root, "StatusReport");
  if (report == nullptr) return;
  std::vector<xmlNode*> records;
  all_named(report->children, "StatusRecord", records);
  for (xmlNode* record : records) {
    const FoundValue id = FindNodeValue(record, "CorrelationID");
    if (!id.found || id.text.empty()) continue;
    bool known = false;
    for (const SubmissionItem& i : *c.items) known |= i.identifier == id.text;
    if (known) continue;
    SubmissionItem item;
    item.address = address;
    item.identifier = id.text;
    item.source_name = id.text;
    item.name = id.text;
    if (FindNodeValue(record, "TimeStamp").found) {
      item.sent_time = item.import_date = c.now();
      item.sent_time_set = true;
    }
    item.kind = kind;
    item.kind_name = submission::KindInfo(submission::TClientVariant::ESubmission, kind).description;
    set_state(item, kWaiting, kTextWaiting);
    if (const FoundValue status = FindNodeValue(record, "Status"); status.found)
      item.note += " Rekonstrukce z portálu-(" + status.text + ")";
    c.items->push_back(std::move(item));
  }
}

int ProcessPortalAnswer(AnswerContext& c, const std::string& answer_file, SubmissionItem* item, std::string& decoded,
                        int step) {
  decoded.clear();
  const bool list = IsListCode(step);
  if (item == nullptr && !list) return kAnswerNoItem;
  int result = kAnswerNoFile;
  try {
    const int kind = item != nullptr ? item->kind : -1;
    if (!c.store.Exists(answer_file)) return result;
    const std::string answer = c.store.Load(answer_file);
    const bool mpsv = item != nullptr && IsMpsvKind(kind);
    const std::string test = c.test_environment ? "(test server) " : "";
    if (mpsv) {
      item->next_time = 0;
      item->address = "-";
      item->interval = 100;
      if (contains(answer, "<status>OK</status>")) {
        set_state(*item, kAccepted, kTextAccepted);
        PrefixNote(*item, "Zpracování podání ukončeno OK " + test);
        return kAnswerMpsvOkOrDeleteAcknowledged;
      }
      set_state(*item, kRejected, kTextRejected);
      PrefixNote(*item, "Zpracování podání ukončeno chybně " + test);
    }
    answers::AnswerDocument doc(answer);
    if (!doc.IsWellFormed()) {
      // The answer file and the communication record keep what came.
      warn(c, kAnswerNotXmlMessage);
      if (!mpsv) return kAnswerNotXml;
      // Whatever the service said stays readable as the error report.
      c.store.SaveText(kovralink::ItemFileName(item->file_id, 4), answer);
      return kAnswerMpsvNotXml;
    }
    result = kAnswerRead;
    xmlNode* root = doc.Root();
    if (mpsv) {
      c.store.SaveText(kovralink::ItemFileName(item->file_id, 4), TextToLines(dump(root), "\r"));
      return result;
    }
    if (item != nullptr && !list) {
      if (const FoundValue id = FindNodeValue(root, "CorrelationID"); id.found) {
        item->identifier = id.text;
      } else {
        warn(c, "Nebyl obdržen identifikátor dokumentu");
      }
      if (const FoundValue end = FindNodeValue(root, "ResponseEndPoint", true, "POLLINTERVAL"); end.found) {
        // The address keeps its case: the path of a URL is case-sensitive.
        item->address = IsHttpAddress(end.text) ? detail::Trim(end.text) : std::string("-");
        const Millis wait = item->interval > 3600  ? 3600000
                            : item->interval > 300 ? 300000
                                                   : static_cast<Millis>(item->interval) * 1000;
        item->next_time = c.now() + wait;
      } else {
        warn(c, "Nebyl obdržen next server");
      }
    }
    const FoundValue function = FindNodeValue(root, "Function");
    const FoundValue qualifier = FindNodeValue(root, "Qualifier");
    if (!function.found || !qualifier.found) {
      warn(c, "Není možno identifikovat typ funkce zprávy");
      result = kAnswerNoFunction;
    } else {
      const std::string q = detail::Trim(qualifier.text);
      const std::string f = detail::Trim(function.text);
      if (list) {
        if (q == "RESPONSE" && f == "LIST") {
          result = kAnswerList;
          RebuildItemsFromList(c, root);
        }
      } else if (q == "ACKNOWLEDGEMENT" && f == "SUBMIT") {
        result = item->interval > 299 ? kAnswerAcknowledgedLate : kAnswerAcknowledged;
        item->interval += 300;
        set_state(*item, kWaiting, kTextWaiting);
        if (!item->sent_time_set) {
          item->sent_time = c.now();
          item->sent_time_set = true;
        }
      } else if (q == "RESPONSE" && f == "SUBMIT") {
        result = kAnswerFinal;
        item->interval = 100;
        if (is_final(*item)) {
          item->address = "-1";
          item->next_time = 0;
          item->note += " *";
          result = kAnswerFinished;
        } else {
          set_state(*item, kAccepted, kTextAccepted);
          final_content(c, root, *item, decoded);
        }
      } else if ((q == "RESPONSE" || q == "ERROR") && f == "DELETE") {
        result = kAnswerFinished;
        item->interval = 300;
        item->address = "-1";
        item->next_time = 0;
        PrefixNote(*item, "Zpracování podání ukončeno ");
      } else if (q == "RESPONSE" && f == "DATA") {
        result = kAnswerData;
        item->interval = 300;
      } else if (q == "ACKNOWLEDGEMENT" && f == "DELETE") {
        result = item->interval > 99 ? kAnswerDeleteAcknowledgedLate : kAnswerMpsvOkOrDeleteAcknowledged;
        item->interval += 41;
      } else if (q == "ERROR" && f == "SUBMIT") {
        result = kAnswerError;
        item->interval = 300;
        item->state = kRejected;
        if (item->state_text == kTextRejected || item->state_text == kTextPartly || item->state_text == kTextAccepted) {
          item->address = "-1";
          item->next_time = 0;
          PrefixNote(*item, "Zpracování podání ukončeno chybou ");
        } else {
          const int number = WriteErrorReport(c, root, *item, item->kind == 36);
          if (item->kind == 34) {
            const std::string protocol = processing_protocol(root);
            if (!protocol.empty())
              file_for_payroll(c.folders.dzmh,
                               note_reference(item->note) +
                                   AnswerFileDate(item->import_date ? item->import_date : c.now()) + "JME.xml",
                               protocol);
          }
          item->state_text = kTextRejected;
          PrefixNote(*item, answers::ErrorLabel(number));
        }
      } else {
        result = kAnswerUnknownPair;
        warn(c, "Chyba v podání - Qualifier = " + q + " Function  = " + f);
      }
    }
    if (item != nullptr) {
      const FoundValue stamp = FindNodeValue(root, "GatewayTimestamp");
      item->gateway_time = stamp.found ? stamp.text : "0";
    }
  } catch (const std::exception&) {
    result = kAnswerFailed;
  }
  return result;
}

}  // namespace pel::clients::kovralink::posting
