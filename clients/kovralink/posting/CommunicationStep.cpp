/*
 * Carries out one exchange with the portal for an item or, for a list code, without one.
 * CommunicateItem turns the code or the item's state into a step, has BuildGovTalkRequest make the
 * XML (a ready item's own file is sent as it is), and prepares and sends the request through the
 * services' callbacks or, where these are empty, through the postman. After a successful send the
 * answer file goes to ProcessPortalAnswer, whose code decides what is kept in the communication
 * record. Preparation has to succeed before anything is sent, and the working files must exist
 * before the record can be appended to.
 */
#include "clients/kovralink/posting/CommunicationStep.h"

#include <libxml/tree.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "clients/kovralink/SubmissionItems.h"
#include "clients/submission/GovTalkEnvelope.h"
#include "clients/submission/SubmissionKinds.h"
#include "core/text/S_STR.h"

namespace pel::clients::kovralink::posting {
namespace {

// Empty text becomes a null pointer, which gives an element without content. xmlNewTextChild
// escapes characters such as "&" and "<", so names and passwords can go in unprepared. With no
// namespace given, the new element takes its parent's.
xmlNodePtr child(xmlNodePtr parent, const char* name, const std::string& text = {}) {
  return xmlNewTextChild(parent, nullptr, reinterpret_cast<const xmlChar*>(name),
                         text.empty() ? nullptr : reinterpret_cast<const xmlChar*>(text.c_str()));
}

// libxml2 allocates the buffer, so it is copied into the string and then released with xmlFree.
std::string formatted(xmlDocPtr doc) {
  xmlChar* bytes = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(doc, &bytes, &size, "UTF-8", 1);
  std::string out(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  xmlFree(bytes);
  return out;
}

// CRLF, a lone CR and a lone LF each end one line. Blank lines inside the text are kept, but a
// final line break adds none: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out.push_back(line);
      line.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

std::string class_of(int kind) {
  return submission::KindInfo(submission::TClientVariant::ESubmission, kind).govtalk_class;
}

// Text that is not a number, or one too large for long, counts as 0. Digits followed by other text
// count up to that text, so "12 kB" gives 12.
long size_of(const std::string& text) {
  try {
    return std::stol(core::TrimSpaces(text));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Codes that IsListCode accepts need a row here, otherwise the list envelope goes out with an
// empty Class and action code 0.
ListRequest ListRequestOf(int code) {
  switch (code) {
    case 4: return {"CSSZ_RELDP", 1};
    case 5: return {"CSSZ_PRIHL", 2};
    case 7: return {"CSSZ_ONZ", 4};
    case 8: return {"CSSZ_PVPOJ", 5};
    case 9: return {"CSSZ_NEM_PRI", 29};
    default: return {};
  }
}

// The step changes sign at the ends: going up from 0 by 100, the thirtieth call reaches 3000 and
// the next one gives 2900.
void SendGauge::Progress() {
  position += step;
  if (position >= 3000 || position <= 0) step = -step;
}

std::string BuildGovTalkRequest(const SubmissionItem* item, int request, const PvsLogin* login, Millis now) {
  const bool list = IsListCode(request);
  if (list && login == nullptr) return {};
  if (!list && item == nullptr) return {};
  xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNodePtr root = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>("GovTalkMessage"), nullptr);
  xmlDocSetRootElement(doc, root);
  // The namespace must be on the root before the first child is added, because the children
  // inherit it from their parent.
  xmlSetNs(root, xmlNewNs(root, reinterpret_cast<const xmlChar*>(submission::kGovTalkEnvelopeNamespace), nullptr));
  child(root, "EnvelopeVersion", "2.0");
  xmlNodePtr header = child(root, "Header");
  xmlNodePtr details = child(header, "MessageDetails");
  if (!list) {
    // Without a list code, any request other than kPollRequest becomes a delete.
    const bool poll = request == kPollRequest;
    child(details, "Class", class_of(item->kind));
    child(details, "Qualifier", poll ? "poll" : "request");
    child(details, "Function", poll ? "submit" : "delete");
    child(details, "TransactionID");
    child(details, "AuditID");
    // The item's identifier tells the portal which filing is meant.
    child(details, "CorrelationID", item->identifier);
    child(details, "ResponseEndPoint");
    child(details, "Transformation", "XML");
    child(details, "GatewayTimestamp");
    child(header, "SenderDetails");
    xmlNodePtr govtalk = child(root, "GovTalkDetails");
    child(govtalk, "Keys");
    child(child(child(govtalk, "GatewayAdditions"), "Flags"), "TimestampVersion", "xmldsig");
    child(root, "Body");
  } else {
    child(details, "Class", ListRequestOf(request).govtalk_class);
    child(details, "Qualifier", "request");
    child(details, "Function", "list");
    child(details, "CorrelationID");
    child(details, "Transformation", "XML");
    xmlNodePtr authentication = child(child(header, "SenderDetails"), "IDAuthentication");
    child(authentication, "SenderID", "AAA");
    xmlNodePtr method = child(authentication, "Authentication");
    child(method, "Method", "clear");
    child(method, "Value", login->password);
    // The user name is trimmed, while the password above goes in exactly as given, blanks
    // included.
    xmlNodePtr key = child(child(child(root, "GovTalkDetails"), "Keys"), "Key", core::TrimSpaces(login->user));
    xmlNewProp(key, reinterpret_cast<const xmlChar*>("Type"), reinterpret_cast<const xmlChar*>("vars"));
    // `now` is in milliseconds and time_t in seconds. The list's end is written in local time.
    const std::time_t t = static_cast<std::time_t>(now / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char date[64];
    char time[64];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    xmlNodePtr body = child(root, "Body");
    child(body, "StartDate", "2008-01-01");
    child(body, "EndDate", date);
    child(body, "StartTime", "00:00:00");
    child(body, "EndTime", time);
  }
  std::string out = formatted(doc);
  xmlFreeDoc(doc);
  return out;
}

// The whole record is read and written back with the new entry at its end. Negative codes are
// below 10 too, so a failed send also copies whatever the answer file holds at that moment.
void AppendCommunicationLog(PostingStore& store, const std::string& answer_file, const std::string& record_file,
                            int code, const std::string& now_text) {
  if (!store.Exists(answer_file) || !store.Exists(record_file)) return;
  std::vector<std::string> lines = split_lines(store.Load(record_file));
  lines.emplace_back(" ");
  lines.push_back("  " + now_text + "------------------------------------------------------");
  lines.emplace_back(" ");
  lines.push_back("Zprac result : " + std::to_string(code));
  if (code < 10)
    for (std::string& line : split_lines(store.Load(answer_file))) lines.push_back(std::move(line));
  store.SaveLines(record_file, lines);
}

// The result tells whether the request went out, not whether the portal accepted it: an error
// answer still returns true. The item may be changed even when false is returned.
bool CommunicateItem(StepServices& s, SubmissionItem* item, std::string& message, int code) {
  if (s.set_modified) s.set_modified();
  if (s.archive_instance) return false;
  exchange::PortalExchange& exchange = s.postman.Exchange();
  // The hooks keep a reference to `s` and stay set after the return, so the services must outlive
  // any exchange that may still call them.
  exchange.hooks.before = [&s](int) { s.gauge.Start(); };
  exchange.hooks.waiting = [&s](int) { s.gauge.Progress(); };
  exchange.hooks.after = [&s](int) { s.gauge.End(); };
  if (s.stop_synchronisation) s.postman.stop_event = s.stop_synchronisation;
  const bool list = IsListCode(code);
  // A list request may run on an empty list, since its answer can create the items.
  if (!list && s.has_items && !s.has_items()) return false;
  if (item == nullptr && code == 0) return false;
  // From here on a null item means a list code.
  if (item == nullptr && !list) return false;

  // List codes and item states share the switch below, so their numbers must not overlap: a list
  // code equal to a state would use the null item there.
  const int step = code != 0 ? code : item->state;
  const std::string name = code != 0 ? std::string("Report") : item->file_id;
  // By their use here, file number 2 is what a ready item sends, 3 the answer, 5 the communication
  // record and 8 the decoded content.
  const std::string answer = kovralink::ItemFileName(name, 3);
  const std::string record = kovralink::ItemFileName(name, 5);
  // Only missing files are created, and existing content stays. AppendCommunicationLog writes
  // nothing unless both the answer and the record exist.
  for (const std::string& file : {std::string("X.Rep"), answer, kovralink::ItemFileName(name, 2), record})
    if (!s.answers.store.Exists(file)) s.answers.store.SaveLines(file, {});

  const auto send_text = [&s](const std::string& text, const std::string& record_file, const std::string& address,
                              int action_code) {
    return s.send_text ? s.send_text(text, record_file, address, action_code)
                       : s.postman.SendString(text, record_file, address, action_code);
  };
  bool prepared = false;
  int action = item != nullptr ? item->kind : 0;
  switch (step) {
    case kWaiting:
      if (!IsHttpAddress(item->address)) {
        item->address = "-";
        message = "Chybná adresa odpovědi serveru -" + item->name;
        return false;
      }
      prepared = send_text(BuildGovTalkRequest(item, kPollRequest, nullptr, s.answers.now()), answer,
                                      item->address, action);
      break;
    case kRejected:
    case kAccepted:
    case kPartlyAccepted:
      // Without a usable address no delete can be sent. A rejected item fails with the message,
      // while an accepted or partly accepted one is closed with a note and counts as done, its
      // address ending as "-1".
      if (!IsHttpAddress(item->address)) {
        item->address = "-";
        message = "Chybná adresa odpovědi serveru-" + item->name;
        if (step == kRejected) return false;
        item->interval = 10;
        item->next_time = 0;
        item->address = "-1";
        PrefixNote(*item, "Zpracování podání ukončeno(není adresa) ");
        return true;
      }
      prepared = send_text(BuildGovTalkRequest(item, kDeleteRequest, nullptr, s.answers.now()), "X.Rep",
                                      item->address, action);
      item->interval = 10;
      break;
    case kReady:
      if (size_of(item->size) > 200000 && s.answers.route)
        s.answers.route("Z důvodu přenosu dat se na okamžik sníží odezva programu.", 'W');
      // The next attempt is set two minutes ahead before sending, so it holds even when the send
      // fails.
      item->next_time = s.answers.now() + 120000;
      prepared = s.send_file ? s.send_file(kovralink::ItemFileName(name, 2), answer, action)
                             : s.postman.SendSoubor(kovralink::ItemFileName(name, 2), answer, action);
      break;
    case kStopped:
      return true;
    default: {
      if (!list) return false;
      const std::optional<PvsLogin> login = s.organisation_login ? s.organisation_login() : std::nullopt;
      // Without the organisation's login there is nothing to ask the portal.
      if (!login) return false;
      const std::string envelope = BuildGovTalkRequest(nullptr, code, &*login, s.answers.now());
      // Replaces the 0 set for a missing item, for example with 29 for code 9.
      action = ListRequestOf(code).action_code;
      prepared = send_text(envelope, answer, core::TrimSpaces(s.portal_address ? s.portal_address() : ""),
                                      action);
      break;
    }
  }
  bool result = false;
  if (prepared) {
    if (s.show_transfer_window && s.show_transfer_window() && s.show_posting_form) s.show_posting_form();
    if (s.pump) s.pump();
    result = s.send ? s.send(action) : s.postman.Send(0, action, s.pump);
  }
  if (result) {
    std::string decoded;
    const int answer_code = ProcessPortalAnswer(s.answers, answer, item, decoded, step);
    // Finished, deleted and error answers leave no entry in the record and no decoded file. The
    // late codes 10 and 11 get a header without the answer's lines, but their decoded content is
    // still saved.
    if (answer_code != kAnswerFinished && answer_code != kAnswerMpsvOkOrDeleteAcknowledged &&
        answer_code != kAnswerError) {
      AppendCommunicationLog(s.answers.store, answer, record, answer_code, s.now_text ? s.now_text() : "");
      if (!decoded.empty()) s.answers.store.SaveText(kovralink::ItemFileName(name, 8), decoded);
    }
  } else {
    // Reached when the request was not prepared or not sent. The -6 equals kAnswerNoFunction,
    // though no answer was processed here.
    AppendCommunicationLog(s.answers.store, answer, record, -6, s.now_text ? s.now_text() : "");
  }
  return result;
}

}  // namespace pel::clients::kovralink::posting
