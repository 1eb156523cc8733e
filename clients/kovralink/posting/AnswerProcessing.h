#pragma once
// What the portal's answer to a communication step does to the item: the
// GovTalk message type moves it on (waiting time, state, notes), error
// answers become the item's error report E<id>.Rep, list answers re-create
// items the list lacks, and the contents of final answers are filed for the
// payroll program in its company-year folders DZDPN25/, DZMH/ and RegZec/.
// Answers are outside input: parsed without network, DTD or entities, and
// nothing they carry becomes a path.

#include <functional>
#include <string>
#include <vector>

#include "clients/answers/AnswerDecoder.h"
#include "clients/exchange/portal_exchange.h"
#include "clients/kovralink/posting/SubmissionItem.h"

struct _xmlNode;

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::clients::kovralink::posting {

// Answer codes of ProcessPortalAnswer.
enum PortalAnswer : int {
  kAnswerNoItem = -1,
  kAnswerNoFile = -2,
  kAnswerNotXml = -3,
  kAnswerMpsvNotXml = -4,
  kAnswerUnknownPair = -5,
  kAnswerNoFunction = -6,
  kAnswerFailed = -7,
  kAnswerRead = 1,
  kAnswerList = 2,
  kAnswerAcknowledged = 3,
  kAnswerFinal = 4,
  kAnswerFinished = 5,
  kAnswerData = 6,
  kAnswerMpsvOkOrDeleteAcknowledged = 7,
  kAnswerError = 8,
  kAnswerAcknowledgedLate = 10,
  kAnswerDeleteAcknowledgedLate = 11,
};

// The warning of an answer that is no XML.
inline constexpr const char* kAnswerNotXmlMessage = "Odpověď portálu není XML dokument - uložena beze změny.";

// The list requests of the emergency completion (request codes).
[[nodiscard]] bool IsListCode(int code);

// The payroll's company-year folders (TParamSpust_obj's GetDzdpn25Dir,
// GetDzmhDir, GetRegZecDir).
struct PayrollFolders {
  std::string dzdpn25;
  std::string dzmh;
  std::string regzec;
};
[[nodiscard]] PayrollFolders PayrollFoldersOf(const base::TParamSpust_obj& start);

struct AnswerContext {
  PostingStore& store;
  exchange::MessageRoute route;  // warnings go as kind 'W'
  std::function<Millis()> now;
  bool test_environment = false;
  PayrollFolders folders;
  // DecryptAnswerData: the decrypted, formatted Windows-1250 text of a
  // Base64 CMS message, empty when it cannot be had.
  std::function<std::string(const std::string& base64)> decrypt;
  // The item list, which a list answer completes.
  std::vector<SubmissionItem>* items = nullptr;
};

// Reads the answer file for the item (none for a list code) after the step
// or list code `step`; the decoded content goes to `decoded`.
int ProcessPortalAnswer(AnswerContext& context, const std::string& answer_file, SubmissionItem* item,
                        std::string& decoded, int step);

// Writes the error report of an error answer after the item's older ones
// (for the registrations in their place) and gives the GovTalk error
// number, 0 when there is none.
int WriteErrorReport(AnswerContext& context, _xmlNode* root, const SubmissionItem& item, bool registration);

// Adds an item for every StatusRecord of the list answer whose
// CorrelationID no item holds yet.
void RebuildItemsFromList(AnswerContext& context, _xmlNode* root);

// DecryptAnswerData: the trimmed Base64 text decrypted by `decrypt` (the
// CMS unit with the certificate of the settings), read as XML (no network,
// no entities) and written back formatted in Windows-1250; empty when it
// does not decrypt or is no XML.
[[nodiscard]] std::string DecryptAnswerData(const answers::AnswerDecryptor& decrypt, const std::string& base64);

// The answer's XML as readable lines: each line cut before "</", ">" made
// ": ", "<" removed, the XML declaration emptied; joined by `separator`.
[[nodiscard]] std::string TextToLines(const std::string& xml, const std::string& separator = "\r\n");

// The item's import date as the answer files name it ("yy_mm_nn_ss").
[[nodiscard]] std::string AnswerFileDate(Millis date);
// A text from the answer made a plain file name: nothing but letters,
// digits, "-" and "_" survives; anything else becomes "_".
[[nodiscard]] std::string PlainFileName(const std::string& text);

}  // namespace pel::clients::kovralink::posting
