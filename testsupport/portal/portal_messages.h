#pragma once
// Every GovTalk text the test portal answers with, in one place: the
// acknowledgement of a submission or poll, the final answer with its Data,
// the answer to a delete, and an error with its GovTalkErrors block.

#include <string>

namespace pel::testsupport::portal {

inline constexpr const char* kGovTalkNamespace = "http://www.govtalk.gov.uk/CM/envelope";

struct AnswerHeader {
  std::string class_name;  // echoes the request's Class
  std::string qualifier;   // "acknowledgement", "response", "error"
  std::string function;    // "submit", "delete"
  std::string correlation_id;
  std::string response_end_point;  // empty: the element stays empty
  int poll_interval = 0;           // attribute of ResponseEndPoint when above 0
  std::string gateway_timestamp;   // "YYYY-MM-DDThh:mm:ss.000"
};

[[nodiscard]] std::string AnswerMessage(const AnswerHeader& header, const std::string& body_xml,
                                        const std::string& errors_xml = {});
// <Data> with the Base64 text of the encrypted answer document.
[[nodiscard]] std::string DataBody(const std::string& base64);
// One GovTalkErrors block with a single error.
[[nodiscard]] std::string GovTalkErrors(int number, const std::string& text);
// The portal's own wording of the errors it raises.
[[nodiscard]] std::string PortalErrorText(int number);

}  // namespace pel::testsupport::portal
