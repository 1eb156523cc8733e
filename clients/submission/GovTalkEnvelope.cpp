#include "clients/submission/GovTalkEnvelope.h"
#include "clients/submission/SubmissionText.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>
#include <vector>

namespace pel::clients::submission {

namespace {

// The envelope as the portal expects it; the texts are placeholders that
// the builder replaces through the document model.
constexpr std::string_view kCsszTemplate = R"(<?xml version="1.0"?>
<GovTalkMessage xmlns="http://www.govtalk.gov.uk/CM/envelope">
<EnvelopeVersion>2.0</EnvelopeVersion>
<Header>
<MessageDetails><Class>CSSZ_RELDP</Class><Qualifier>request</Qualifier><Function>submit</Function><TransactionID/><AuditID/><CorrelationID/><ResponseEndPoint/><Transformation>XML</Transformation><GatewayTest>0</GatewayTest><GatewayTimestamp/></MessageDetails>
<SenderDetails><IDAuthentication><SenderID/><Authentication><Method>Clear</Method><Value>Heslo</Value></Authentication></IDAuthentication><EmailAddress/></SenderDetails>
</Header>
<GovTalkDetails>
<Keys><Key Type="vars">Varsymbol</Key></Keys>
<GatewayAdditions><Routing><SubClass>CSSZ</SubClass></Routing><Statistics><FormCount/></Statistics><Flags><TimestampVersion>xmldsig</TimestampVersion></Flags></GatewayAdditions>
</GovTalkDetails>
<Body>
<Message xmlns="http://www.cssz.cz/XMLSchema/envelope" version="1.2" eType="PRIHL">
<Header><Signature xmlns:dt="urn:schemas-microsoft-com:datatypes" dt:dt="bin.base64">XPodpis</Signature><Vendor productName="Kovralink" version="23.01"/></Header>
<Body xmlns:dt="urn:schemas-microsoft-com:datatypes" encrypted="yes" contentEncoding="raw" dt:dt="bin.base64">XData</Body>
</Message>
</Body>
</GovTalkMessage>
)";

constexpr std::string_view kLabourOfficeTemplate = R"(<GovTalkMessage xmlns="http://www.govtalk.gov.uk/CM/envelope">
<EnvelopeVersion>2.0</EnvelopeVersion>
<Header>
<MessageDetails><Class>MPSV</Class><Qualifier>request</Qualifier></MessageDetails>
<SenderDetails><X509Certificate/><EmailAddress/></SenderDetails>
</Header>
<GovTalkDetails><Keys><Key Type="ico"/></Keys></GovTalkDetails>
<Body>
<Message version="1.0" eType="MPSV">
<Header><Signature/><Vendor productName="Mzdy Kovra" version="24.002"/></Header>
<Body encrypted="no" contentEncoding="raw"/>
</Message>
</Body>
</GovTalkMessage>
)";

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

DocPtr LoadTemplate(std::string_view text) {
  return DocPtr(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

std::string_view Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

std::string AttributeValue(xmlNode* node, const char* name, const char* ns) {
  xmlChar* value = ns != nullptr ? xmlGetNsProp(node, BAD_CAST name, BAD_CAST ns) : xmlGetNoNsProp(node, BAD_CAST name);
  std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

// The elements of a name (in document order); when `attribute` is given,
// only those whose attribute has that value.
std::vector<xmlNode*> Elements(xmlNode* root, std::string_view name, const char* attribute = nullptr,
                               const char* attribute_ns = nullptr, std::string_view value = {}) {
  std::vector<xmlNode*> found;
  std::vector<xmlNode*> stack{root};
  while (!stack.empty()) {
    xmlNode* node = stack.back();
    stack.pop_back();
    for (xmlNode* child = node->last; child != nullptr; child = child->prev)
      if (child->type == XML_ELEMENT_NODE) stack.push_back(child);
    if (Name(node) != name) continue;
    if (attribute != nullptr && AttributeValue(node, attribute, attribute_ns) != value) continue;
    found.push_back(node);
  }
  return found;
}

void SetText(xmlNode* node, std::string_view text) {
  // xmlNodeSetContent would read entity references; the plain text setter
  // escapes whatever the value holds.
  xmlNodeSetContent(node, nullptr);
  xmlNodeAddContentLen(node, BAD_CAST text.data(), static_cast<int>(text.size()));
}

bool SetFirst(xmlNode* root, std::string_view name, std::string_view text) {
  const auto nodes = Elements(root, name);
  if (nodes.empty()) return false;
  SetText(nodes.front(), text);
  return true;
}

std::string Serialize(xmlDoc* doc, bool declaration) {
  xmlBufferPtr buffer = xmlBufferCreate();
  int options = XML_SAVE_FORMAT;
  if (!declaration) options |= XML_SAVE_NO_DECL;
  // The template's prolog names no encoding: UTF-8 without a declared
  // encoding, any other character written as a character reference.
  if (doc->encoding != nullptr) {
    xmlFree(const_cast<xmlChar*>(doc->encoding));
    doc->encoding = nullptr;
  }
  xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, nullptr, options);
  xmlSaveDoc(save, doc);
  xmlSaveClose(save);
  std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), static_cast<std::size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  return text;
}

}  // namespace

TEnvelopeResult BuildCsszEnvelope(const TCsszEnvelopeValues& values) {
  TEnvelopeResult result;
  DocPtr doc = LoadTemplate(kCsszTemplate);
  if (!doc) {
    result.error = "Chyba šablony GovTalk obálky";
    return result;
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  const auto signatures = Elements(root, "Signature", "dt", kDatatypesNamespace, "bin.base64");
  if (signatures.size() != 1) {
    result.error = "Error list Count Signature";
    return result;
  }
  const auto bodies = Elements(root, "Body", "dt", kDatatypesNamespace, "bin.base64");
  if (bodies.size() != 1) {
    result.error = "Error list Count Data";
    return result;
  }
  SetText(signatures.front(), values.signature_base64);
  SetText(bodies.front(), values.data_base64);
  SetFirst(root, "Method", "clear");
  SetFirst(root, "Value", "AAA");
  SetFirst(root, "Class", values.govtalk_class);
  SetFirst(root, "SenderID", TrimWhiteSpace(values.sender_id));
  SetFirst(root, "FormCount", std::to_string(values.form_count));
  for (xmlNode* message : Elements(root, "Message"))
    xmlSetProp(message, BAD_CAST "eType", BAD_CAST values.etype.c_str());
  const std::string email = TrimWhiteSpace(values.email);
  for (xmlNode* address : Elements(root, "EmailAddress")) {
    if (email.empty()) {
      xmlUnlinkNode(address);
      xmlFreeNode(address);
    } else {
      SetText(address, email);
    }
  }
  const auto keys = Elements(root, "Key", "Type", nullptr, "vars");
  if (keys.size() != 1) {
    result.error = "Error list Count Data";
    return result;
  }
  SetText(keys.front(), TrimWhiteSpace(values.variable_number));
  result.bytes = Serialize(doc.get(), true);
  return result;
}

TEnvelopeResult BuildLabourOfficeEnvelope(const TLabourOfficeEnvelopeValues& values) {
  TEnvelopeResult result;
  DocPtr doc = LoadTemplate(kLabourOfficeTemplate);
  if (!doc) {
    result.error = "Chyba šablony GovTalk obálky";
    return result;
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  SetFirst(root, "X509Certificate", values.certificate_base64);
  SetFirst(root, "EmailAddress", TrimWhiteSpace(values.email));
  SetFirst(root, "Key", TrimWhiteSpace(values.ico));
  SetFirst(root, "Signature", values.signature_base64);
  // The inner Body is the last Body in document order.
  const auto bodies = Elements(root, "Body");
  if (bodies.size() != 2) {
    result.error = "Error list Count Data";
    return result;
  }
  SetText(bodies.back(), values.data_base64);
  result.bytes = Serialize(doc.get(), false);
  return result;
}

}  // namespace pel::clients::submission
