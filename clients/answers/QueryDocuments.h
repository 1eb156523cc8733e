#pragma once
// The query documents the sick-leave notice client sends to the portal:
// the DZDPN interval query and the DZNP queries (for a period, by decision
// number, cancelling the return of changes), and their hand-over to the
// import step that wraps them in the GovTalk envelope and creates the item.
//
// Every document carries the certificate the portal encrypts its answer
// for. When the settings name a commercial certificate it is loaded through
// the caller's loader; otherwise the default answer certificate of the
// settings is used. There is no certificate built into the program: without
// either, the builders say so and make no document.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pel::clients::answers {

// The schema host ČSSZ publishes its namespaces on; the documents' namespaces
// and schema locations stand on it.
inline constexpr const char* kCsszSchemaHost = "http://schemas.cssz.cz";
inline constexpr const char* kDzdpnQueryNamespace = "http://schemas.cssz.cz/nem/DZDPN20-V2";
inline constexpr const char* kDznpQueryNamespace = "http://schemas.cssz.cz/nem/DZNP/2025";
inline constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// A date of the local calendar.
struct QueryDate {
  int year = 0;
  int month = 0;
  int day = 0;
};
[[nodiscard]] std::string DateText(const QueryDate& date);  // "YYYY-MM-DD"

// The message routine of the client: kind letter ('E', 'W', 'I') and text.
using ClientMessage = std::function<void(char kind, const std::string& text)>;

// The Base64 export of the commercial certificate the settings name; no
// value when it could not be loaded (the loader has told the user why).
using CommercialCertificateLoader = std::function<std::optional<std::string>()>;

// What the builders read of the settings.
struct QuerySettings {
  std::string variable_symbol;               // PvsUserName
  bool commercial_certificate_named = false;  // the settings name one
  CommercialCertificateLoader load_commercial_certificate;
  // The default answer certificate (Base64 of a DER X.509 certificate), a
  // setting of the certificate unit.
  std::string default_answer_certificate;
  ClientMessage message;
};

inline constexpr const char* kNoAnswerCertificateMessage =
    "Není nastaven šifrovací certifikát pro odpovědi portálu, dotaz nelze vytvořit.";

// The certificate text a document carries: the commercial one, else the
// default one laid out in 64-character lines separated by CR LF. No value
// (and, for a missing default, the message above) when there is none.
[[nodiscard]] std::optional<std::string> AnswerCertificateText(const QuerySettings& settings);

// The documents, UTF-8, with their XML declaration. No value when there is
// no certificate to put in.
[[nodiscard]] std::optional<std::string> BuildDzdpnQuery(const QuerySettings& settings, const QueryDate& from,
                                                         const QueryDate& to);
[[nodiscard]] std::optional<std::string> BuildDznpPeriodQuery(const QuerySettings& settings, const QueryDate& from,
                                                              const QueryDate& to);
// Kind "A" asks for a decision's data (by the person's birth number, by
// surname and birth date, or without a person for a decision number ending
// in "Z"); any other kind cancels the return of changes.
struct DecisionQuery {
  std::string decision_number;
  std::string birth_number;
  std::string kind;
  std::string surname;           // UTF-8
  std::string birth_date_text;   // used as it stands when not empty
  QueryDate birth_date;
};
[[nodiscard]] std::optional<std::string> BuildDznpDecisionQuery(const QuerySettings& settings,
                                                                const DecisionQuery& query);

// An odd-length document gains one blank before "encoding" in its
// declaration, so that its length becomes even; an even one stays as it is.
[[nodiscard]] std::string EvenLengthDocument(std::string document);

// The fields the hand-over fills into the import step.
struct ImportFields {
  std::string source_name;  // program folder + "DZDPN.XML" or "DZNP.XML"
  std::string output_name = "1.xml";
  std::string reldp_user;   // PvsUserName
  std::string uid_user;     // PvsUserUID
  std::string ident_pvs = "AAA";
  std::string user_email;   // PvsUserEmail
  bool interactive = false;
};

// The import step of the client (the envelope and the item belong to it).
class IQueryImport {
 public:
  virtual ~IQueryImport() = default;
  // Loads the document and runs the envelope steps: 0 when all passed, else
  // the number of the failing step.
  virtual int RunEnvelopeSteps(const ImportFields& fields, std::string_view document) = 0;
  // Creates the query item under the name and sends it; its outcome.
  virtual bool CreateAndSend(const std::string& item_name) = 0;
};

// What the submit steps need besides the import.
struct SubmitContext {
  std::string program_dir;  // ends with a separator
  std::string user_name;    // PvsUserName
  std::string user_uid;     // PvsUserUID
  std::string user_email;   // PvsUserEmail
  bool hidden = false;
  ClientMessage message;
  std::function<void(const std::string&)> desktop_notice;
  std::function<void()> synchronize;
};

// The DZDPN hand-over (also used for the monthly DZNP query): true when the
// item was created and sent. Always synchronizes at the end.
[[nodiscard]] bool SubmitDzdpnQuery(IQueryImport& import, const SubmitContext& context,
                                    const std::optional<std::string>& document, const std::string& item_name);
// The DZNP hand-over: 0 on success, the failing envelope step, or -1
// without a document; synchronizes afterwards when asked.
[[nodiscard]] int SubmitDznpQuery(IQueryImport& import, const SubmitContext& context,
                                  const std::optional<std::string>& document, const std::string& item_name,
                                  bool synchronize_after);

}  // namespace pel::clients::answers
