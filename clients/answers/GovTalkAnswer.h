#pragma once
// The portal's GovTalk answers: what kind of answer came (from the header's
// Qualifier and Function, compared upper-cased), what it does to the query
// item, the error report of an erroneous submission, and the Czech texts of
// the GovTalk error numbers. Answers are outside input: they are parsed
// without network access, DTD loading or entity substitution.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clients/answers/AnswerDecoder.h"

struct _xmlDoc;
struct _xmlNode;

namespace pel::clients::answers {

// The columns of a query item this code reads and writes (the item list
// keeps the rest).
struct AnswerItem {
  std::string name;          // FieldnazPol
  int type = 0;              // FieldTypNum: 17, 18 DZDPN, 19 DZNP
  int state = 0;             // FieldRealStrage
  std::string state_text;    // Fieldstav
  std::string ident;         // FieldIdent (CorrelationID)
  std::string server;        // FieldServer (answer address, "-", "-1")
  std::string next_time;     // FieldnextTime
  int poll_counter = 0;      // FiTimeDifer
  std::string sent_time;     // FieldDatsend
  std::string gateway_time;  // FieldDatGet
  std::string note;          // FieldPozn
  std::string summary;       // FieldFirma
  std::string decrypt_error; // FieldRezerva
  std::string error_number;  // FieldErrorNumber
  std::string handed_over;   // FieldPredano: "A" or "N"
};

// The attributes of a processing protocol's "error" element, in the order
// both clients report them, with their labels.
inline constexpr const char* kProtocolErrorAttributes[8] = {"type", "result", "ErrMsg", "errNumber",
                                                            "count", "countErr", "CountWar", "freeText"};
inline constexpr const char* kProtocolErrorLabels[8] = {
    "Zdroj chyby : ",
    "Celkový výsledek protokolu : ",
    "Popis chyby : ",
    "Číslo chyby : ",
    "Celkový počet zpacovaných reldp (zpracovaných údajů o zaměstnancích): ",
    "Počet systémových chyb : ",
    "Počet logických chyb : ",
    "Doplňující informace : "};

// Result codes of ProcessAnswer.
enum AnswerCode : int {
  kNoItem = -1,
  kNoAnswerFile = -2,
  kNotWellFormed = -3,
  kNotLoaded = -4,
  kUnknownPair = -5,
  kNoFunction = -6,
  kProcessingError = -7,
  kReadNoQualifier = 1,
  kAcknowledged = 3,
  kAcknowledgedLate = 10,
  kFinalAnswer = 4,
  kDeleteDone = 5,
  kDataAnswer = 6,
  kDeleteAcknowledged = 7,
  kDeleteAcknowledgedLate = 11,
  kErrorAnswer = 8,
};

// The Czech text of a GovTalk error number; empty for a number without one.
[[nodiscard]] std::string GovTalkErrorText(int number);
// The label put in front of an item's note after an error answer.
[[nodiscard]] std::string ErrorLabel(int number);

// The next exchange from the item's counter: over 3600 an hour from now,
// over 300 five minutes, else the counter in seconds ("YYYY-MM-DD hh:nn:ss").
[[nodiscard]] std::string NextExchangeTime(int poll_counter, const LocalTime& now);

// A parsed answer: libxml2 with XML_PARSE_NONET only (no entities, no DTD).
class AnswerDocument {
 public:
  // No document (and IsWellFormed false) when the bytes do not parse.
  explicit AnswerDocument(std::string_view bytes);
  ~AnswerDocument();
  AnswerDocument(const AnswerDocument&) = delete;
  AnswerDocument& operator=(const AnswerDocument&) = delete;
  [[nodiscard]] bool IsWellFormed() const { return doc_ != nullptr; }
  [[nodiscard]] _xmlNode* Root() const;

 private:
  _xmlDoc* doc_ = nullptr;
};

// The lookups of the answers: element names match regardless of case;
// texts come back upper-cased unless the case is to be kept, attribute
// values upper-cased.
struct FoundValue {
  bool found = false;
  std::string text;
  std::string attribute;
};
[[nodiscard]] _xmlNode* FindElement(_xmlNode* below, std::string_view name);
[[nodiscard]] FoundValue FindNodeValue(_xmlNode* below, std::string_view name, bool keep_case = false,
                                       std::string_view attribute = {});

// What processing an answer calls besides the item (wired by the window).
struct AnswerServices {
  ClientMessage message;
  Clock clock;
  bool quiet_notices = false;  // a hidden run or a minimised window
  // The item's error report (E file): its text when present, and the write.
  std::function<std::optional<std::string>()> load_error_report;
  std::function<void(const std::string&)> save_error_report;
  // DecryptAnswerData bound to the decryption unit; mode 0 DZDPN, 2 DZNP.
  std::function<std::string(std::string_view data, int mode)> decrypt;
  std::function<DecodeResult(std::string_view decrypted, bool dznp)> decode;
  std::function<void(bool dznp)> ensure_handover_folders;
  // The hand-over file into the 2020-schema and the 2025-schema folder
  // (DZNP answers only into the 2025 one).
  std::function<void(const std::string& file_name, const std::string& bytes, bool dznp)> save_handover;
  // Whether a hand-over file of that name is there already (waiting for
  // the payroll or taken by it): a new answer must not replace it.
  std::function<bool(const std::string& file_name, bool dznp)> handover_exists;
  std::function<void(const std::string&)> desktop_notice;
  std::function<void(const std::string&)> save_unreadable_answer;  // the X file
  std::function<void(const LocalTime&)> stamp_kept_answers;
  std::function<void(const LocalTime&)> show_last_download;
  // The answer to the monthly query of this (trimmed) name makes the other
  // items of its month superfluous. It comes while the item being answered
  // is still only this processing's copy: the items may go only once the
  // caller has its values back in the list.
  std::function<void(const std::string& name)> remove_superseded_items;
  std::function<void()> clean_item_files;
};

struct ProcessResult {
  int code = kNoItem;
  std::string decrypted;  // the decrypted answer, when there was one
};

// Reads an answer (no value: the answer file does not exist) for the item.
[[nodiscard]] ProcessResult ProcessAnswer(const std::optional<std::string>& answer, AnswerItem* item,
                                          AnswerServices& services);

// Builds the error report of an error answer, writes it after the older
// reports of the item's E file, and gives the GovTalk error number (0 when
// there is none). Throws std::invalid_argument for a number that is no
// integer.
int ReadGovTalkErrors(_xmlNode* root, AnswerServices& services);

}  // namespace pel::clients::answers
