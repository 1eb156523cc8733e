/*
 * Builds the portal queries as libxml2 trees and hands the finished bytes to the import step. Each
 * builder fetches the certificate text first and gives up without a document when there is none;
 * otherwise it fills a QueryWriter and serializes it. The submit functions take that optional
 * document, so a missing one skips the import but can still lead to a synchronization. They run
 * the envelope steps and create the item only when those steps return 0.
 */
#include "clients/answers/QueryDocuments.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cctype>
#include <cstdio>
#include <memory>

namespace pel::clients::answers {
namespace {

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// Freeing the document also frees its nodes and namespaces, so the raw pointers QueryWriter keeps
// beside it need no release of their own.
struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// One query document under construction: the root in the document's
// namespace with the schema instance namespace declared beside it.
class QueryWriter {
 public:
  QueryWriter(const char* root_name, const char* ns_uri, const char* version, const char* schema_location)
      : doc_(xmlNewDoc(X("1.0"))) {
    root_ = xmlNewDocNode(doc_.get(), nullptr, X(root_name), nullptr);
    xmlDocSetRootElement(doc_.get(), root_);
    // A null prefix makes this the default namespace, so the root and the children that Add
    // creates are written without a prefix.
    ns_ = xmlNewNs(root_, X(ns_uri), nullptr);
    xmlSetNs(root_, ns_);
    xmlNs* xsi = xmlNewNs(root_, X(kXsiNamespace), X("xsi"));
    xmlNewProp(root_, X("verze"), X(version));
    xmlNewNsProp(root_, xsi, X("schemaLocation"), X(schema_location));
  }

  xmlNode* Root() const { return root_; }
  // Appends a child in the document's namespace and returns it, so calls can be nested to go
  // deeper. Elements appear in the order of the calls; without text the element starts empty.
  xmlNode* Add(xmlNode* parent, const char* name, const std::string* text = nullptr) {
    xmlNode* node = xmlNewChild(parent, ns_, X(name), nullptr);
    // xmlNodeAddContent escapes the text; xmlNewChild's content would not.
    if (text != nullptr) xmlNodeAddContent(node, X(text->c_str()));
    return node;
  }
  void Employer(const std::string& vs) { Add(Add(root_, "Zamestnavatel"), "VS", &vs); }

  std::string Bytes() const {
    xmlChar* out = nullptr;
    int size = 0;
    // libxml2 allocates the buffer and reports its length in bytes; it is copied into the string
    // and has to be released with xmlFree.
    xmlDocDumpFormatMemoryEnc(doc_.get(), &out, &size, "UTF-8", 1);
    std::string result(reinterpret_cast<const char*>(out), static_cast<std::size_t>(size));
    xmlFree(out);
    return result;
  }

 private:
  DocPtr doc_;
  xmlNode* root_ = nullptr;
  xmlNs* ns_ = nullptr;
};

std::string DzdpnLocation() { return std::string(kDzdpnQueryNamespace) + " ./xsd/DZDPN20-V2.xsd"; }
// The DZNP schema location stands on the host without the "nem" path.
std::string DznpLocation() { return std::string(kCsszSchemaHost) + "/DZNP/2025 ./xsd/DZNP25.xsd"; }

// The temporary location string lives until the constructor has returned, and libxml2 copies the
// attribute value, so no pointer to it remains.
QueryWriter DznpWriter() { return QueryWriter("DZNP", kDznpQueryNamespace, "2025.0", DznpLocation().c_str()); }

// Drops all whitespace first, so existing line breaks do not matter, then cuts the text anew. 130
// characters become lines of 64, 64 and 2, with CR LF between them and none at the end.
std::string InLines(std::string_view base64) {
  std::string plain;
  for (const char c : base64) {
    // The cast keeps bytes above 127 from reaching isspace as negative values, which would be
    // undefined behaviour.
    if (std::isspace(static_cast<unsigned char>(c)) == 0) plain += c;
  }
  std::string lines;
  for (std::size_t at = 0; at < plain.size(); at += 64) {
    if (at > 0) lines += "\r\n";
    lines += plain.substr(at, 64);
  }
  return lines;
}

}  // namespace

std::string DateText(const QueryDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::optional<std::string> AnswerCertificateText(const QuerySettings& settings) {
  // A named commercial certificate rules out the default one: if its loader is missing or fails,
  // the result is no value, not a fallback. The loader's text is passed on without new line
  // breaks.
  if (settings.commercial_certificate_named) {
    if (!settings.load_commercial_certificate) return std::nullopt;
    return settings.load_commercial_certificate();
  }
  std::string lines = InLines(settings.default_answer_certificate);
  // A default setting made up only of whitespace ends up here too, because InLines has removed it.
  if (lines.empty()) {
    if (settings.message) settings.message('E', kNoAnswerCertificateMessage);
    return std::nullopt;
  }
  return lines;
}

std::optional<std::string> BuildDzdpnQuery(const QuerySettings& settings, const QueryDate& from, const QueryDate& to) {
  const std::optional<std::string> certificate = AnswerCertificateText(settings);
  if (!certificate) return std::nullopt;
  QueryWriter writer("DZDPN", kDzdpnQueryNamespace, "2020.1", DzdpnLocation().c_str());
  writer.Employer(settings.variable_symbol);
  xmlNode* interval = writer.Add(writer.Root(), "IntervalNotifikaci");
  const std::string from_text = DateText(from);
  const std::string to_text = DateText(to);
  writer.Add(interval, "DatumOd", &from_text);
  writer.Add(interval, "DatumDo", &to_text);
  writer.Add(writer.Root(), "SifrovaciCertifikat", &*certificate);
  return writer.Bytes();
}

std::optional<std::string> BuildDznpPeriodQuery(const QuerySettings& settings, const QueryDate& from,
                                                const QueryDate& to) {
  const std::optional<std::string> certificate = AnswerCertificateText(settings);
  if (!certificate) return std::nullopt;
  QueryWriter writer = DznpWriter();
  writer.Employer(settings.variable_symbol);
  // The nested calls give VratDzNpZaObdobi with ObdobiZmen inside it; both dates go into the inner
  // element.
  xmlNode* period = writer.Add(writer.Add(writer.Root(), "VratDzNpZaObdobi"), "ObdobiZmen");
  const std::string from_text = DateText(from);
  const std::string to_text = DateText(to);
  writer.Add(period, "DatumOd", &from_text);
  writer.Add(period, "DatumDo", &to_text);
  writer.Add(writer.Root(), "SifrovaciCertifikat", &*certificate);
  return writer.Bytes();
}

// Produces one of three shapes: a cancellation, a request without a person, or a request with one.
// The certificate is obtained before the shape is chosen, so even the request that does not carry
// it is not built without one.
std::optional<std::string> BuildDznpDecisionQuery(const QuerySettings& settings, const DecisionQuery& query) {
  const std::optional<std::string> certificate = AnswerCertificateText(settings);
  if (!certificate) return std::nullopt;
  QueryWriter writer = DznpWriter();
  writer.Employer(settings.variable_symbol);
  const std::string& decision = query.decision_number;
  // The comparison is exact: an empty kind or a lower-case "a" also takes the cancelling branch,
  // which uses nothing of the query but the decision number.
  if (query.kind != "A") {
    writer.Add(writer.Add(writer.Root(), "ZrusVraceniZmen"), "CisloRozhodnuti", &decision);
    writer.Add(writer.Root(), "SifrovaciCertifikat", &*certificate);
    return writer.Bytes();
  }
  xmlNode* asked = writer.Add(writer.Add(writer.Root(), "VratDzNpDleCislaRozhodnuti"), "DzNpDleCislaRozhodnuti");
  writer.Add(asked, "CisloRozhodnuti", &decision);
  // The emptiness test must come first, since back() on an empty string is undefined. A number
  // such as "123Z" or "123z" selects the form without a person, and any birth number, surname or
  // date in the query is then ignored.
  const bool without_person = !decision.empty() && (decision.back() == 'Z' || decision.back() == 'z');
  const std::string changes = "true";
  if (without_person) {
    // The document without a person carries no certificate element.
    writer.Add(asked, "VracetZmeny", &changes);
    return writer.Bytes();
  }
  xmlNode* person = writer.Add(asked, "Osoba");
  // A birth number takes precedence; surname and birth date are written only when it is empty.
  if (!query.birth_number.empty()) {
    writer.Add(person, "RodneCislo", &query.birth_number);
  } else {
    writer.Add(person, "Prijmeni", &query.surname);
    const std::string birth = query.birth_date_text.empty() ? DateText(query.birth_date) : query.birth_date_text;
    writer.Add(person, "DatumNarozeni", &birth);
  }
  writer.Add(asked, "VracetZmeny", &changes);
  writer.Add(writer.Root(), "SifrovaciCertifikat", &*certificate);
  return writer.Bytes();
}

std::string EvenLengthDocument(std::string document) {
  if (document.size() % 2 == 0) return document;
  const std::string needle = "version=\"1.0\" encoding";
  const std::size_t at = document.find(needle);
  // The offset 13 is the length of version="1.0", 8 characters up to the equals sign and 5 for the
  // quoted number, so the blank lands right after the closing quote. A document of 501 bytes
  // becomes 502. If the declaration does not contain this exact text, the length stays odd.
  if (at != std::string::npos) document.insert(at + 13, " ");
  return document;
}

namespace {

// Fields not set here keep the defaults of ImportFields. The folder and file name are simply
// joined, which is why program_dir has to end with a separator.
ImportFields FieldsFor(const SubmitContext& context, const char* source_file) {
  ImportFields fields;
  fields.source_name = context.program_dir + source_file;
  fields.reldp_user = context.user_name;
  fields.uid_user = context.user_uid;
  fields.user_email = context.user_email;
  return fields;
}

void ReportFailedStep(const SubmitContext& context, const std::string& text) {
  if (context.message) context.message('E', text);
  // In a hidden run the notice comes in addition to the message, not instead of it; either
  // callback may be unset.
  if (context.hidden && context.desktop_notice) context.desktop_notice(text);
}

}  // namespace

bool SubmitDzdpnQuery(IQueryImport& import, const SubmitContext& context, const std::optional<std::string>& document,
                      const std::string& item_name) {
  bool sent = false;
  if (document) {
    const int step = import.RunEnvelopeSteps(FieldsFor(context, "DZDPN.XML"), *document);
    if (step != 0) {
      ReportFailedStep(context, "Dotaz na e-neschopenky nelze vytvořit (Chyba :" + std::to_string(step) + ").");
    } else {
      sent = import.CreateAndSend(item_name);
    }
  }
  // Reached on every outcome above, including a missing document or a failed envelope step.
  if (context.synchronize) context.synchronize();
  return sent;
}

// The result describes the envelope steps only: 0 means they passed, while the outcome of
// CreateAndSend is not part of it. It starts at -1, which remains when there is no document.
int SubmitDznpQuery(IQueryImport& import, const SubmitContext& context, const std::optional<std::string>& document,
                    const std::string& item_name, bool synchronize_after) {
  int result = -1;
  if (document) {
    // Only this hand-over evens out the length; SubmitDzdpnQuery passes its document unchanged.
    // The local copy also keeps the bytes alive while the import step reads them through a view.
    const std::string even = EvenLengthDocument(*document);
    result = import.RunEnvelopeSteps(FieldsFor(context, "DZNP.XML"), even);
    if (result != 0) {
      ReportFailedStep(context,
                       "Dotaz na ostatní dávky e-neschopenky nelze vytvořit (Chyba :" + std::to_string(result) + ").");
    } else {
      (void)import.CreateAndSend(item_name);
    }
  }
  if (synchronize_after && context.synchronize) context.synchronize();
  return result;
}

}  // namespace pel::clients::answers
