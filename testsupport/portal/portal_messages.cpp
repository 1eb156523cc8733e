#include "testsupport/portal/portal_messages.h"

namespace pel::testsupport::portal {
namespace {

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string AnswerMessage(const AnswerHeader& h, const std::string& body_xml, const std::string& errors_xml) {
  std::string end_point = "<ResponseEndPoint";
  if (h.poll_interval > 0) end_point += " PollInterval=\"" + std::to_string(h.poll_interval) + "\"";
  end_point += ">" + escaped(h.response_end_point) + "</ResponseEndPoint>";
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + "<GovTalkMessage xmlns=\"" +
         kGovTalkNamespace + "\">\r\n" + "<EnvelopeVersion>2.0</EnvelopeVersion>\r\n" +
         "<Header><MessageDetails>" + "<Class>" + escaped(h.class_name) + "</Class>" + "<Qualifier>" +
         h.qualifier + "</Qualifier>" + "<Function>" + h.function + "</Function>" +
         "<TransactionID></TransactionID>" + "<CorrelationID>" + escaped(h.correlation_id) + "</CorrelationID>" +
         end_point + "<Transformation>XML</Transformation>" + "<GatewayTimestamp>" + h.gateway_timestamp +
         "</GatewayTimestamp>" + "</MessageDetails><SenderDetails></SenderDetails></Header>\r\n" +
         "<GovTalkDetails><Keys></Keys>" + errors_xml + "</GovTalkDetails>\r\n" + "<Body>" + body_xml +
         "</Body>\r\n" + "</GovTalkMessage>\r\n";
}

std::string DataBody(const std::string& base64) { return "<Data>" + base64 + "</Data>"; }

std::string GovTalkErrors(int number, const std::string& text) {
  return "<GovTalkErrors><Error><RaisedBy>Gateway</RaisedBy><Number>" + std::to_string(number) +
         "</Number><Type>fatal</Type><Text>" + escaped(text) + "</Text><Location></Location></Error></GovTalkErrors>";
}

std::string PortalErrorText(int number) {
  switch (number) {
    case 1001: return "The document failed validation against the GovTalk schema.";
    case 1002: return "Authentication failure. The digital signature on the document has not been recognised.";
    case 1029: return "Invalid value in Function.";
    case 1046: return "Authentication failure. The user is not authorised for the requested service.";
    case 2000: return "The record you are polling for has been deleted or the correlation ID is wrong.";
    case 3001: return "The submission of this document has failed due to departmental specific business logic in "
                      "the Body tag.";
    default: return "Internal error.";
  }
}

}  // namespace pel::testsupport::portal
