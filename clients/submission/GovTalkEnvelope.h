#pragma once
// The GovTalk 2.0 envelopes the clients send: the ČSSZ envelope (detached
// signature and encrypted filing, both Base64, in the inner message) and the
// labour-office envelope (signature, signer's certificate and the filing in
// plain Base64). Both are built as libxml2 documents from a fixed template;
// no value is ever pasted into the text.

#include <string>

namespace pel::clients::submission {

inline constexpr const char* kGovTalkEnvelopeNamespace = "http://www.govtalk.gov.uk/CM/envelope";
inline constexpr const char* kCsszMessageNamespace = "http://www.cssz.cz/XMLSchema/envelope";
inline constexpr const char* kDatatypesNamespace = "urn:schemas-microsoft-com:datatypes";

struct TCsszEnvelopeValues {
  std::string govtalk_class;
  std::string etype;
  std::string sender_id;        // trimmed by the builder
  std::string email;            // trimmed; blank: no EmailAddress element
  std::string variable_number;  // trimmed; the "vars" key
  int form_count = 1;
  std::string signature_base64;
  std::string data_base64;  // the encrypted filing
};

struct TLabourOfficeEnvelopeValues {
  std::string certificate_base64;  // the signer's certificate
  std::string email;               // trimmed
  std::string ico;                 // trimmed; the "ico" key
  std::string signature_base64;
  std::string data_base64;  // the filing itself
};

struct TEnvelopeResult {
  std::string bytes;  // UTF-8, indented
  std::string error;  // non-empty when the template did not hold the places
};

[[nodiscard]] TEnvelopeResult BuildCsszEnvelope(const TCsszEnvelopeValues& values);
// Without an XML declaration, as the labour-office service takes it.
[[nodiscard]] TEnvelopeResult BuildLabourOfficeEnvelope(const TLabourOfficeEnvelopeValues& values);

}  // namespace pel::clients::submission
