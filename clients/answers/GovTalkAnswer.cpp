/*
 * Turns one answer of the portal into a result code and new values in the caller's item.
 * ProcessAnswer parses the bytes, takes over the identifier and the next address, then branches on
 * the Qualifier and Function pair. A final submit answer of certain item types goes on to
 * HandleAnswerData, which decrypts, decodes and hands over its Data; a submit error goes through
 * ReadGovTalkErrors into the error report. Both work through the callbacks in AnswerServices, each
 * tested before its call, so an unset one skips its step or yields a default.
 */
#include "clients/answers/GovTalkAnswer.h"

#include "clients/answers/AnswerText.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace pel::clients::answers {
namespace {

using detail::AppendText;
using detail::NodeText;
using detail::Trim;
using detail::Upper;



// The size check comes first so that name[i] stays in range. libxml2 holds a bound namespace
// prefix apart from the name, so "gt:Number" matches "Number".
bool SameName(const xmlChar* a, std::string_view b) {
  const std::string_view name(reinterpret_cast<const char*>(a));
  if (name.size() != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}



// An empty result can mean an empty or a missing attribute; only present tells the two apart. A
// null node counts as missing.
std::string AttributeValue(xmlNode* node, std::string_view name, bool* present = nullptr) {
  for (xmlAttr* attribute = node != nullptr ? node->properties : nullptr; attribute != nullptr;
       attribute = attribute->next) {
    if (SameName(attribute->name, name)) {
      if (present != nullptr) *present = true;
      return NodeText(reinterpret_cast<xmlNode*>(attribute));
    }
  }
  if (present != nullptr) *present = false;
  return {};
}

// Searches depth first in document order: a node, then everything below it, then its next sibling.
// The first match wins, so a nested element can be found before a later one at the outer level.
xmlNode* FindIn(xmlNode* node, std::string_view name) {
  for (xmlNode* child = node; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (SameName(child->name, name)) return child;
    if (xmlNode* found = FindIn(child->children, name)) return found;
  }
  return nullptr;
}

LocalTime Now(const AnswerServices& services) { return services.clock ? services.clock() : LocalTime{}; }

void Message(const AnswerServices& services, const std::string& text) {
  if (services.message) services.message('E', text);
}

// timegm and gmtime_r both count in UTC, so the local time moves without any daylight-saving jump,
// and full days carry over: 23:59:50 plus 20 seconds is 00:00:10 of the next day. Milliseconds
// come back as 0.
LocalTime AddSeconds(const LocalTime& time, long seconds) {
  std::tm tm{};
  tm.tm_year = time.year - 1900;
  tm.tm_mon = time.month - 1;
  tm.tm_mday = time.day;
  tm.tm_hour = time.hour;
  tm.tm_min = time.minute;
  tm.tm_sec = time.second;
  const std::time_t moved = timegm(&tm) + seconds;
  std::tm out{};
  gmtime_r(&moved, &out);
  return {out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour, out.tm_min, out.tm_sec};
}

// The hand-over name of an answer: "YYYYmmddhhnn_ss_z" and ".xml", the
// last part the milliseconds without leading zeros.
std::string HandoverName(const LocalTime& t) {
  // For example, 5 March 2025, 07:08:09 and 40 milliseconds gives "202503050708_09_40.xml".
  char text[48];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d_%02d_%d.xml", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.millisecond);
  return text;
}

// Several answers of one pass are handed over within a second, and the
// payroll may not have taken the last one yet: a name that is there
// already moves on by a millisecond until it is free.
std::string FreeHandoverName(LocalTime t, bool dznp, const AnswerServices& services) {
  std::string name = HandoverName(t);
  while (services.handover_exists && services.handover_exists(name, dznp)) {
    if (++t.millisecond > 999) t = AddSeconds(t, 1);  // at millisecond 0
    name = HandoverName(t);
  }
  return name;
}

// Notes the outcome in the item: "A" when every step went through, "N" when the decryption or a
// step inside the try failed. Without a Data text the item stays as it is. The decrypted text is
// returned even when a step inside the try threw.
std::string HandleAnswerData(xmlNode* root, AnswerItem& item, bool dznp, AnswerServices& services) {
  // The case must be kept, since base64 tells "a" from "A".
  const FoundValue data = FindNodeValue(root, "Data", true);
  if (!data.found || data.text.empty()) return {};
  std::string decrypted = services.decrypt ? services.decrypt(data.text, dznp ? kDznpMode : kDzdpnMode) : "";
  if (decrypted.empty()) {
    item.handed_over = "N";
    item.decrypt_error = "chyba nelze dešifrovat !!!";
    item.summary = "Nelze dešifrovat";
    item.error_number = "-1";
    return decrypted;
  }
  if (services.ensure_handover_folders) services.ensure_handover_folders(dznp);
  // An exception from here on costs only the "A" mark, and the result is still a final answer. One
  // thrown earlier, by the decryption or the folder callback, reaches the catch in ProcessAnswer
  // and gives kProcessingError.
  try {
    const LocalTime now = Now(services);
    // The length decides before any decoding: a DZNP text of 200 bytes counts as an answer without
    // notices and only stamps the kept answers, one of 201 is decoded. For DZDPN the border lies
    // between 350 and 351.
    if (decrypted.size() < (dznp ? 201U : 351U)) {
      if (services.stamp_kept_answers) services.stamp_kept_answers(now);
      item.summary = "Žádná neschopenka";
    } else {
      const std::string handover_name = FreeHandoverName(now, dznp, services);
      const DecodeResult decoded = services.decode ? services.decode(decrypted, dznp) : DecodeResult{};
      item.summary = decoded.summary;
      if (decoded.summary == "???") {
        if (services.save_unreadable_answer) services.save_unreadable_answer(decrypted);
      } else if (!dznp) {
        item.summary += " dávek NP";
      }
      // All three conditions must hold, so an answer that brings nothing new is decoded and
      // summarised but writes no hand-over file.
      if (decoded.handover && decoded.new_notifications && decoded.handover->size() > (dznp ? 100U : 200U)) {
        if (services.save_handover) services.save_handover(handover_name, *decoded.handover, dznp);
        if (services.quiet_notices && services.desktop_notice) {
          services.desktop_notice(dznp ? "Byla stažena nová odpověď dávky NP."
                                       : "Byla stažena nová notifikace pracovní neschopnosti.");
        }
      } else if (dznp && !decoded.handover && !decoded.error_text.empty() && services.quiet_notices &&
                 services.desktop_notice) {
        services.desktop_notice("Byla stažena nová odpověď dávky NP s chybou - " + decoded.error_text);
      }
    }
    if (services.show_last_download) services.show_last_download(now);
    // Set only after the hand-over was saved, so that a failure there leaves "N". The clean-up
    // callbacks below can still turn it into "N" if they throw.
    item.handed_over = "A";
    if (!item.name.empty() && item.name.front() == (dznp ? 'N' : 'M') && services.remove_superseded_items) {
      services.remove_superseded_items(Trim(item.name));
    }
    if (services.clean_item_files) services.clean_item_files();
  } catch (const std::exception&) {
    item.handed_over = "N";
  }
  return decrypted;
}

void Prepend(std::string& note, const std::string& text) { note.insert(0, text); }

}  // namespace

// An unlisted number gives an empty text, and ReadGovTalkErrors then leaves out the explaining
// line.
std::string GovTalkErrorText(int number) {
  static const std::map<int, const char*> texts = {
      {1000, "Během podání dokumentu nastala interní systémová chyba."},
      {1001, "Dokument nebyl ověřen pomocí GovTalk schematu, nejspíš špatný formát."},
      {1002, "Chyba autentizace. Digitální podpis dokumentu nebyl rozpoznán."},
      {1020, "Podávaný dokument obsahuje korelační číslo. Toto pole by mělo být prázdné."},
      {1028, "Neplatná hodnota v položce Class. Pole by mělo obsahovat podporovaný typ dokumentu."},
      {1029, "Neplatnou hodnota v položce Function. Pokud pole Qualifier = request, pak platné hodnoty jsou submit, "
             "delete nebo list."},
      {1033, "Neplatná hodnota v položce CorrelationID. Pokud pole Qualifier = poll, pak musí položka CorrelationID "
             "obsahovat platnou hodnotu korelačního čísla."},
      {1035, "Neplatná hodnota v položce CorrelationID. Pokud pole Function = delete, pak musí položka CorrelationID "
             "obsahovat platnou hodnotu korelačního čísla."},
      {1038, "Neplatné hodnoty v položkách StartDate ,StartTime. Hodnoty položek musí být menší než hodnoty položek "
             "EndDate a EndTime."},
      {1039, "Neplatná hodnota v položkách StartDate, StartTime, EndDate, EndTime."},
      {1040, "Neslučitelná hodnota pro specifikovanou metodu. Pokud zadáno W3Csigned, pak nesmí být zadána hodnota "
             "prvku Value a je požadován blok Signature."},
      {1043, "Obsah podávaného HTML dokumentu je nesprávný. K podání HTML na portál musíte použít FORM POST se "
             "vstupní položkou GATEWAYDATA."},
      {1046, "Chyba autentizace. Uživatel není ověřen pro požadovanou službu."},
      {1103, "Záznam, na který se pokoušíte dotazovat byl označen k vymazání,  proto nemůže být obnoven."},
      {1501, "Velikost dokumentu zasílaného na portál nesmí být větší než 1 megabyte."},
      {1502, "Položka GatewayTest dokumentu musí obsahovat celočíselnou hodnotu pro test dokumentu."},
      {1503, "Dokument byl úspěšně přijat na testovací službu portálu."},
      {1504, "Autentizační parametry v GovTalk hlavičce nepřísluší autentizačnímu ověření testovací služby."},
      {1505, "Na testovací službu nebyl předán žádný dokument."},
      {2000, "Záznam s dotazovaným korelačním číslem byl buď vymazán, nebo je korelační číslo špatné.: podání mohlo "
             "být vymazáno nebo je korelační číslo špatné."},
      {2001, "Dokument má neplatnou velikost."},
      {2002, "Dokument má neplatnou velikost."},
      {2003, "Služba pro podávaný dokumentu je v momentálně nedostupná."},
      {2005, "Portál nepřijímá potvrzení podání od koncového příjemce v povoleném intervalu."},
      {3000, "Podání dokumentu skončilo s chybou. Opakujte podání."},
      {3001, "Podání dokumentu skončilo s chybou při kontrole správnosti v položce Body."},
  };
  const auto found = texts.find(number);
  return found != texts.end() ? found->second : "";
}

// The space at the end parts the label from the older note it is put in front of. An answer
// without an error number arrives here as 0 and gives "(chyba 0) ".
std::string ErrorLabel(int number) {
  switch (number) {
    case 300: return "(chyba duplicita) ";
    case 103: return "(chyba pověření) ";
    case 61: return "(chyba validace) ";
    default: return "(chyba " + std::to_string(number) + ") ";
  }
}

// The counter is the wait in seconds, held at 300 up to a counter of 3600 and at 3600 above that:
// 100 waits 100 seconds, 900 waits 300 and 3900 waits 3600.
std::string NextExchangeTime(int poll_counter, const LocalTime& now) {
  const long seconds = poll_counter > 3600 ? 3600 : poll_counter > 300 ? 300 : poll_counter;
  return SecondText(AddSeconds(now, seconds));
}

// The size limit keeps the cast to int from overflowing. Input outside it is not parsed at all,
// and input that libxml2 rejects gives a null document.
AnswerDocument::AnswerDocument(std::string_view bytes) {
  // Outside input: no network, and neither XML_PARSE_NOENT nor
  // XML_PARSE_DTDLOAD, so no entity is expanded and no DTD is read.
  if (bytes.empty() || bytes.size() > 0x7fffffffU) return;
  doc_ = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

AnswerDocument::~AnswerDocument() {
  if (doc_ != nullptr) xmlFreeDoc(doc_);
}

xmlNode* AnswerDocument::Root() const { return doc_ != nullptr ? xmlDocGetRootElement(doc_) : nullptr; }

// The search takes in the node itself and, after its subtree, its later siblings too. Callers that
// want only the inside of an element pass its children pointer, as is done for Protocol and
// Details.
xmlNode* FindElement(xmlNode* below, std::string_view name) {
  return below != nullptr ? FindIn(below, name) : nullptr;
}

// The found flag tells an empty element from a missing one. keep_case spares only the element's
// text; the attribute's value is upper-cased regardless.
FoundValue FindNodeValue(xmlNode* below, std::string_view name, bool keep_case, std::string_view attribute) {
  FoundValue value;
  xmlNode* element = FindElement(below, name);
  if (element == nullptr) return value;
  value.found = true;
  value.text = keep_case ? NodeText(element) : Upper(NodeText(element));
  if (!attribute.empty()) value.attribute = Upper(AttributeValue(element, attribute));
  return value;
}

// Collects lines from the GovTalkErrors, ErrorResponse and ProcessingResult blocks, puts them
// after the old report and saves the whole. The returned number comes from GovTalkErrors alone and
// is 0 when that block or its Number is missing or blank.
int ReadGovTalkErrors(xmlNode* root, AnswerServices& services) {
  std::vector<std::string> lines;
  auto element_line = [&](xmlNode* below, const char* name, const char* label) {
    const FoundValue value = FindNodeValue(below, name);
    if (value.found) lines.push_back(label + value.text);
    return value;
  };
  int number = 0;
  if (xmlNode* errors = FindElement(root, "GovTalkErrors")) {
    element_line(errors, "RaisedBy", "Chyba předána od : ");
    const FoundValue found = element_line(errors, "Number", "Číslo chyby : ");
    const std::string trimmed = Trim(found.text);
    if (!trimmed.empty()) {
      std::size_t used = 0;
      number = std::stoi(trimmed, &used);
      // stoi stops at the first character that is not a digit, so "12x" would pass as 12 with used
      // at 2; the comparison with the length of 3 catches it. The exception leaves before the
      // report is saved, and ProcessAnswer ends with kProcessingError.
      if (used != trimmed.size()) throw std::invalid_argument("'" + trimmed + "' is not a valid integer value");
      const std::string text = GovTalkErrorText(number);
      if (!text.empty()) lines.push_back("(" + text + ")");
    }
    element_line(errors, "Type", "Typ chyby : ");
    element_line(errors, "Text", "Text chyby : ");
    element_line(errors, "Location", "Pozice chyby : ");
  }
  if (xmlNode* response = FindElement(root, "ErrorResponse")) {
    element_line(response, "RaisedBy", "Chyba předána od : ");
    element_line(response, "Number", "Číslo chyby : ");
    element_line(response, "Type", "Typ chyby : ");
    element_line(response, "Text", "Text chyby : ");
    if (xmlNode* protocol = FindElement(response->children, "Protocol")) {
      lines.emplace_back();
      lines.emplace_back("Hlavní protokol : ");
      lines.emplace_back("------------------");
      if (xmlNode* error = FindElement(protocol->children, "error")) {
        std::string all;
        for (int i = 0; i < 8; ++i) {
          bool present = false;
          const std::string value = AttributeValue(error, kProtocolErrorAttributes[i], &present);
          if (present) lines.push_back(kProtocolErrorLabels[i] + value);
          // A missing attribute gets no line of its own but keeps its place here, so the joined
          // line has eight positions.
          all += (i > 0 ? "," : "") + value;
        }
        lines.push_back("vypis : " + all);
      }
      // The attributes of head serve as captions for the rec attributes of the same name: with
      // a="Kód" in head, a="5" in a rec becomes "Kód : 5". An attribute that head lacks is shown
      // under its upper-cased name. Without head no rec is listed.
      if (xmlNode* head = FindElement(protocol->children, "head")) {
        lines.emplace_back();
        int n = 0;
        std::vector<xmlNode*> records;
        std::function<void(xmlNode*)> collect = [&](xmlNode* node) {
          for (; node != nullptr; node = node->next) {
            if (node->type != XML_ELEMENT_NODE) continue;
            if (SameName(node->name, "rec")) records.push_back(node);
            collect(node->children);
          }
        };
        collect(protocol->children);
        for (xmlNode* rec : records) {
          // Skipped before n is raised, so the listed errors are numbered without gaps.
          if (rec->properties == nullptr) continue;
          lines.push_back(std::to_string(++n) + ".chyba ***************************************");
          for (xmlAttr* a = rec->properties; a != nullptr; a = a->next) {
            const std::string name = reinterpret_cast<const char*>(a->name);
            bool present = false;
            const std::string caption = AttributeValue(head, name, &present);
            lines.push_back((present ? caption : Upper(name)) + " : " + NodeText(reinterpret_cast<xmlNode*>(a)));
          }
        }
      }
    }
  }
  if (xmlNode* result = FindElement(root, "ProcessingResult")) {
    element_line(result, "RaisedBy", "Chyba předána od : ");
    element_line(result, "errNumber", "Číslo chyby : ");
    element_line(result, "Type", "Od : ");
    element_line(result, "ErrMsg", "Text chyby : ");
    if (xmlNode* details = FindElement(result->children, "Details")) {
      lines.emplace_back();
      lines.emplace_back("Hlavní protokol : ");
      lines.emplace_back("------------------");
      lines.emplace_back();
      static const char* const kNames[] = {"sqnr", "result", "errMsg", "errNum"};
      static const char* const kLabels[] = {"Pořadí položky: ", "Výsledek : ", "Text chyby : ", "Číslo chyby : "};
      std::function<void(xmlNode*)> walk = [&](xmlNode* node) {
        for (; node != nullptr; node = node->next) {
          if (node->type != XML_ELEMENT_NODE) continue;
          // An Item without a result attribute reads as empty and is therefore listed too.
          if (SameName(node->name, "Item") && Upper(AttributeValue(node, "result")) != "OK") {
            for (int i = 0; i < 4; ++i) {
              bool present = false;
              const std::string value = AttributeValue(node, kNames[i], &present);
              if (present) lines.push_back(std::string(kLabels[i]) + " : " + value);
            }
          }
          walk(node->children);
        }
      };
      walk(details->children);
    }
  }
  // The old report goes first, with "\r" after each line whether it came with "\n" or "\r\n", and
  // a row of stars parts it from the new lines.
  std::string report;
  if (services.load_error_report) {
    try {
      if (const auto old = services.load_error_report()) {
        std::istringstream in(*old);
        std::string line;
        bool any = false;
        while (std::getline(in, line, '\n')) {
          if (!line.empty() && line.back() == '\r') line.pop_back();
          report += line + "\r";
          any = true;
        }
        if (any) report += "************************************************\r";
      }
    } catch (const std::exception&) {
      // An old report that cannot be read does not stop the new one.
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i) report += (i > 0 ? "\r" : "") + lines[i];
  if (services.save_error_report) services.save_error_report(report);
  return number;
}

// The code is set ahead of each stage, so an early return already carries the right one. A missing
// or malformed answer leaves the item untouched, but when a later step throws, the changes made to
// the item until then stay.
ProcessResult ProcessAnswer(const std::optional<std::string>& answer, AnswerItem* item, AnswerServices& services) {
  ProcessResult result;
  if (item == nullptr) return result;
  result.code = kNoAnswerFile;
  if (!answer) return result;
  try {
    AnswerDocument document(*answer);
    if (!document.IsWellFormed() || document.Root() == nullptr) {
      result.code = kNotWellFormed;
      return result;
    }
    result.code = kReadNoQualifier;
    xmlNode* root = document.Root();
    const LocalTime now = Now(services);

    const FoundValue correlation = FindNodeValue(root, "CorrelationID");
    if (correlation.found) {
      item->ident = correlation.text;
    } else {
      Message(services, "Nebyl obdržen identifikátor dokumentu");
    }
    // The address is kept as the portal wrote it: the path of a URL is
    // case-sensitive, and an upper-cased one reaches only servers that
    // ignore case.
    const FoundValue endpoint = FindNodeValue(root, "ResponseEndPoint", true);
    if (endpoint.found) {
      item->server = endpoint.text;
      std::string scheme_test = endpoint.text;
      for (char& ch : scheme_test) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (scheme_test.find("HTTP://") == std::string::npos && scheme_test.find("HTTPS://") == std::string::npos) {
        item->server = "-";
      }
      // Uses the counter as it was before this answer: at 0 the next time is now, even if an
      // acknowledgement below raises the counter to 300.
      item->next_time = NextExchangeTime(item->poll_counter, now);
    } else {
      Message(services, "Nebyl obdržen next server");
    }

    const FoundValue function = FindNodeValue(root, "Function");
    const FoundValue qualifier = FindNodeValue(root, "Qualifier");
    // With a Function but no Qualifier neither branch runs, and the code stays kReadNoQualifier.
    if (!function.found) {
      Message(services, "Není možno identifikovat typ funkce zprávy");
      result.code = kNoFunction;
    } else if (qualifier.found) {
      const std::string& q = qualifier.text;
      const std::string& f = function.text;
      if (q == "ACKNOWLEDGEMENT" && f == "SUBMIT") {
        // Tested before the increase: from 0, the first acknowledgement is in time and leaves 300,
        // and the second is already late.
        result.code = item->poll_counter > 299 ? kAcknowledgedLate : kAcknowledged;
        item->poll_counter += 300;
        item->state = 0;
        item->state_text = "Čeká na zpracování";
        item->sent_time = SecondText(now);
      } else if (q == "RESPONSE" && f == "SUBMIT") {
        result.code = kFinalAnswer;
        item->poll_counter = 100;
        item->state = 3;
        item->state_text = "Úspěšně odeslaná";
        // Only type 19 is read as a DZNP answer, 17 and 18 as DZDPN; for other types the Data are
        // left alone.
        if (item->type == 17 || item->type == 18 || item->type == 19) {
          result.decrypted = HandleAnswerData(root, *item, item->type == 19, services);
        }
      } else if ((q == "RESPONSE" || q == "ERROR") && f == "DELETE") {
        result.code = kDeleteDone;
        item->poll_counter = 100;
        // Replaces the address and time taken from this same answer above, so it has to come after
        // them.
        item->server = "-1";
        item->next_time = "0";
        Prepend(item->note, "Zpracování podání ukončeno ");
      } else if (q == "RESPONSE" && f == "DATA") {
        result.code = kDataAnswer;
        item->poll_counter = 100;
      } else if (q == "ACKNOWLEDGEMENT" && f == "DELETE") {
        // Counting from 0, the acknowledgements see 0, 41 and 82, and the fourth sees 123 and is
        // late.
        result.code = item->poll_counter > 99 ? kDeleteAcknowledgedLate : kDeleteAcknowledged;
        item->poll_counter += 41;
      } else if (q == "ERROR" && f == "SUBMIT") {
        result.code = kErrorAnswer;
        item->poll_counter = 100;
        item->state = 1;
        const int number = ReadGovTalkErrors(root, services);
        item->error_number = std::to_string(number);
        // The old state text decides, so this test must come before the text changes. A first
        // error on a waiting item only sets "Chybná" and adds the label; a second one finds
        // "Chybná" and also closes the exchange with "-1" and "0". An item already sent
        // successfully is closed at once and keeps its text.
        if (item->state_text == "Chybná" || item->state_text == "Úspěšně odeslaná") {
          item->server = "-1";
          item->next_time = "0";
          Prepend(item->note, "Zpracování podání ukončeno chybou");
        }
        if (item->state_text != "Úspěšně odeslaná") {
          item->state_text = "Chybná";
          Prepend(item->note, ErrorLabel(number));
        }
      } else {
        result.code = kUnknownPair;
        Message(services, "Chyba v podání - Qualifier = " + q + " Function  = " + f);
      }
    }
    // Reached after an unknown pair or a missing Function as well; "0" stands for a missing stamp.
    const FoundValue stamp = FindNodeValue(root, "GatewayTimestamp");
    item->gateway_time = stamp.found ? stamp.text : "0";
  } catch (const std::exception&) {
    result.code = kProcessingError;
  }
  return result;
}

}  // namespace pel::clients::answers
