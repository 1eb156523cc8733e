#pragma once
// One import run of the portal clients: a filing loaded, checked, listed,
// signed, encrypted and wrapped in its GovTalk envelope, then handed over as
// a new item of the query list in the state "Připravena k odeslání".
//
// The run knows nothing of the windows, the certificate unit, the signing
// worker, the store or the query list: each comes in through the seams
// below, so the import form and the automatic import of both clients share
// it, and tests drive it with stand-ins.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clients/submission/ImportResultLines.h"
#include "clients/submission/SubmissionCrypto.h"
#include "clients/submission/SubmissionDocument.h"
#include "clients/submission/SubmissionKinds.h"
#include "clients/submission/SubmissionRecognition.h"

namespace pel::clients::submission {

// Message boxes and questions. A hidden run never calls them except for the
// duplicate question of the hand-over, which the clients always ask.
class TImportDialogs {
 public:
  virtual ~TImportDialogs() = default;
  // kind: 'E' error, 'W' warning, 'I' information.
  virtual void Message(const std::string& text, char kind) = 0;
  // True for "Ano".
  [[nodiscard]] virtual bool Ask(const std::string& question) = 0;
  // nullopt for "Storno".
  [[nodiscard]] virtual std::optional<std::string> Input(const std::string& caption, const std::string& prompt,
                                                         const std::string& proposal) = 0;
};

// The client's store of one company: its In, Out and Rep folders.
enum class TStoreFolder { In, Out, Rep };

class TSubmissionStore {
 public:
  virtual ~TSubmissionStore() = default;
  [[nodiscard]] virtual bool FileExists(TStoreFolder folder, const std::string& name) = 0;
  // False when the file could not be written.
  [[nodiscard]] virtual bool Save(TStoreFolder folder, const std::string& name, const std::string& bytes) = 0;
};

// A listing of the filing (detailed, or the employee list).
struct TListingResult {
  std::vector<std::string> lines;
  bool error = false;
  std::string request_id;  // labour-office filings: the identifier of the request
};
// The listing gets the filing's bytes as they were read (it decodes them
// itself: a Windows-1250 filing names its code page).
using TListingFunction = std::function<TListingResult(const std::string& bytes, int kind)>;

// Runs the signing job on the signing worker and returns its result; the
// caller keeps its windows alive while it waits. Without one the job runs in
// place.
using TSigningWorker =
    std::function<std::optional<std::string>(const std::function<std::optional<std::string>()>& job)>;

// The approval of the data to sign (the e-submission client's signature
// dialog): true for "Podepsat".
using TSignatureApproval = std::function<bool(const std::string& utf8_text, const TListingResult& details,
                                              const TListingResult& employees)>;

// The values of the query list's new item.
struct TNewQueryItem {
  std::string name;
  std::chrono::system_clock::time_point created{};
  std::string state_text;  // "Připravena k odeslání"
  int state = 2;
  std::string company;
  std::string ident = "-";
  std::string note = "-";
  std::string date_sent = "-";
  std::string date_got = "-";
  std::string file_ident;
  std::string digest;
  std::string server = "1";
  std::chrono::system_clock::time_point next_time{};
  int time_difference = 180;
  std::string reserve;
  std::string type_text;
  int type_number = 0;
  std::string handed_over;
  std::string error_number;
  std::string file_size;
};

// Adds the item to the list and saves the list; false when it failed.
using TAddQueryItem = std::function<bool(const TNewQueryItem&)>;
// True when an item with this digest is in the list already.
using TDigestKnown = std::function<bool(const std::string& digest)>;

// The settings the run reads (and may store) and the log-in fields the main
// window fills.
struct TImportSettings {
  std::string variable_number;  // the organisation's variable number
  std::string sender_id;        // portal identifier, or the IČO (e-submission client)
  std::string email;
  std::string ico;  // e-submission client: the organisation's IČO ("AAA" counts as blank)
  bool show_data_to_sign = false;
  std::function<void(const std::string&)> save_variable_number;
  std::function<void(const std::string&)> save_ico;
};

struct TSubmissionImportSeams {
  TSubmissionCrypto* crypto = nullptr;
  TSubmissionCertificates* certificates = nullptr;
  TImportDialogs* dialogs = nullptr;
  TSubmissionStore* store = nullptr;
  TListingFunction list_details;
  TListingFunction list_employees;
  TSigningWorker signing_worker;
  TSignatureApproval approve_signature;
  TAddQueryItem add_item;
  TDigestKnown digest_known;
  // The clock of the run (the identifier's day, the item's times).
  std::function<std::chrono::system_clock::time_point()> now;
};

struct THandOverOptions {
  bool automatic = false;
  std::string name_hint;          // sick-leave client: the name hint of the automatic path
  std::string company_prefix;     // the legacy company suffix of years up to 2010 ("" later)
  bool delete_input = true;       // "Vymazat vstupní soubor po načtení"
  bool verbose_answer_log = false;  // the marker of the verbose log: keep everything
  bool keep_input_marker = false;   // e-submission client: "NechXml.txt" exists
};

class TSubmissionImport {
 public:
  TSubmissionImport(TClientVariant variant, TSubmissionImportSeams seams, bool interactive);

  // The input: a file (interactive path) or bytes built in memory.
  void SetInputFile(std::string path) { input_path_ = std::move(path); has_stream_ = false; }
  void SetInputBytes(std::string bytes) { stream_bytes_ = std::move(bytes); has_stream_ = true; input_path_.clear(); }
  // The text of "Vstupní soubor :" (the proposal of the item's name).
  void SetInputCaption(std::string caption) { input_caption_ = std::move(caption); }
  TImportSettings& Settings() { return settings_; }

  [[nodiscard]] bool LoadInput();
  // 0 when the eight steps succeeded, else the number of the step that failed.
  [[nodiscard]] int RunImportSteps();
  // The hand-over; true when an item was added.
  [[nodiscard]] bool HandOver(const THandOverOptions& options);

  // Made of the run.
  [[nodiscard]] TImportResultLines& Results() { return results_; }
  [[nodiscard]] const TSubmissionInput& Input() const { return input_; }
  [[nodiscard]] const TRecognition& Recognition() const { return recognition_; }
  [[nodiscard]] const std::string& Envelope() const { return envelope_; }
  [[nodiscard]] const std::string& Signature() const { return signature_; }
  [[nodiscard]] const std::string& EncryptedData() const { return encrypted_; }
  [[nodiscard]] const std::string& Digest() const { return digest_; }
  [[nodiscard]] const std::string& FileIdent() const { return file_ident_; }
  [[nodiscard]] const std::vector<bool>& StepsDone() const { return steps_done_; }
  [[nodiscard]] const TListingResult& Details() const { return details_; }
  [[nodiscard]] const TListingResult& Employees() const { return employees_; }
  // The signing certificate the third step found (its subject and end of
  // validity go to the approval of the signature).
  [[nodiscard]] const TLocatedCertificate& SigningCertificate() const { return signing_found_; }

 private:
  bool Step1Parse();
  bool Step2Recognize();
  bool Step3SigningCertificate();
  bool Step4Signature();
  bool Step5EncryptionCertificate();
  bool Step6Encrypt();
  bool Step7Envelope();
  bool ConfirmVariableNumber();
  bool ConfirmIco();
  bool CheckLocated(const TLocatedCertificate& found, bool signing);
  std::optional<std::string> NewItemFileIdent(const THandOverOptions& options);

  // A message box; in a hidden run its text becomes a result line instead.
  void Say(const std::string& text, char kind);
  // A message box (interactive only) and an error line.
  void SayWithLine(const std::string& box, const std::string& line);
  bool AskUser(const std::string& question);
  void Line(TResultLevel level, const std::string& text) { results_.Add(level, text); }
  [[nodiscard]] bool LabourOffice() const;
  [[nodiscard]] std::chrono::system_clock::time_point Now() const;
  // The filing as UTF-8 text (listings and views).
  [[nodiscard]] std::string Utf8Text() const;

  TClientVariant variant_;
  TSubmissionImportSeams seams_;
  bool interactive_;
  TImportSettings settings_;
  std::string input_path_;
  std::string input_caption_;
  std::string stream_bytes_;
  bool has_stream_ = false;
  bool loaded_ = false;
  bool ready_ = false;  // the last run of the steps succeeded

  TSubmissionInput input_;
  std::unique_ptr<TSubmissionDocument> document_;
  TRecognition recognition_;
  TImportResultLines results_;
  std::vector<bool> steps_done_ = std::vector<bool>(9, false);
  TListingResult details_;
  TListingResult employees_;
  TLocatedCertificate signing_found_;
  std::string signature_;
  std::string encrypted_;
  std::string digest_;
  std::string envelope_;
  std::string file_ident_;
};

// The automatic path of both clients: a filing built or handed over in
// memory goes through the load and the steps without the form and, when all
// succeed, is handed over with the automatic flag. `failed_step` is 0 on
// success, else the step (1-8) that failed; `handed_over` tells whether the
// item was added.
struct TAutomaticImportResult {
  int failed_step = 0;
  bool handed_over = false;
};
[[nodiscard]] TAutomaticImportResult ImportAutomatically(TSubmissionImport& run, std::string bytes,
                                                         THandOverOptions options);

}  // namespace pel::clients::submission
