#pragma once
// What the master-record editor decides and writes without its window: how
// one employee's record opens (rights, company policy, the record lock,
// cancelled, archive, preview of IN), the repairs made at opening, the link
// of a concurrent employment to its main employment, and the save of the
// record under the lock it took, with the change log and the GDPR entry of
// a transfer into the active state. The window (editors/master/form) fills
// its controls from the record and back, and calls these.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "master/kmen/KmenRecord.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
class TKmenStream;
}  // namespace pel::master

namespace pel::records {
class TExtObjectListMzPoznZamestnanci;
}

namespace pel::editors::master {

// The facts the opening asks of the user, the company and the caller.
struct TOpeningFacts {
  bool company_allows_editing = true;  // company policy on master editing
  std::uint8_t access_state = 0;       // access state of the edit right, after-computation check included
  std::string access_message{};          // the user's access message on one line
  bool notes_list_exists = true;
  bool cancelled = false;
  bool personnel_clerk = false;
  bool archive = false;  // the caller's master list is the archive
  bool preview_in = false;
};

// What the rights decide before the record lock is asked for.
struct TOpeningDecision {
  bool read_only = false;
  bool note_read_only = false;
  bool regis_poj_enabled = true;  // the insurance registration button
  std::string status_text;
};
[[nodiscard]] TOpeningDecision DecideOpeningRights(const TOpeningFacts& facts);

enum class TEditorMode : std::uint8_t { Editable, AfterComputation, PreviewIN, Locked };
[[nodiscard]] TEditorMode EditorModeOf(bool read_only, bool state_out, int processed_month, bool preview_in);
// "    IN  ", "    OUT  ", "    náhled na IN  ", "Lock IN  ".
[[nodiscard]] const char* ModeText(TEditorMode mode);
// The window caption: title, mode, period "MM/YYYY" and the employee.
[[nodiscard]] std::string EditorCaption(TEditorMode mode, const std::string& period_text,
                                        const std::string& surname, const std::string& first_name,
                                        std::int32_t personal_number);

inline constexpr const char* kStatusLockedByOther = "S daty pracuje někdo jiný";
inline constexpr const char* kStatusCancelled = "Zaměstnanec je zrušen";
inline constexpr const char* kStatusPreviewIN = "Náhled na data IN-před výpočtem";
// Followed by the time of the save.
inline constexpr const char* kSavedStatusText = "Údaje zaměstnance uloženy v ";

// The run the opening belongs to.
struct TOpeningEnv {
  bool multi_user = false;
  bool state_out = false;
  int processed_month = 1;
  std::string period_text{};  // "MM/YYYY"
  // Whether a cost centre is in the cost-centre list; unset: every one is.
  std::function<bool(std::int32_t)> cost_centre_exists{};
};

// The text shown as the main employment of a concurrent employment; checks
// and repairs the main employment's list of its concurrent employments.
// A link is dangling only when its employee is missing from the master file
// itself, not merely from the caller's (filtered) list.
[[nodiscard]] std::string ShowMainEmployment(pel::master::TExtObjectListKmen& list,
                                             pel::master::Type_Kmen_obj& record, bool read_only);

// The employee IDs the master file holds (every record, whatever a list
// filtered away).
[[nodiscard]] std::vector<std::int32_t> EmployeeIdsOfMasterFile(pel::master::TKmenStream& stream);

enum class TSaveOutcome : std::uint8_t {
  Saved,        // the record is on disk
  NotSaved,     // the save stopped before writing; the user was told
  PageRefused,  // a check refused; nothing written
};

// What a save does besides writing the record.
struct TSaveSteps {
  // The release-table step: false when it gave up (an error, or the user
  // would not retry a busy table); nothing of the record is written then.
  std::function<bool()> release_table{};
  // The items whose change goes into the change log.
  std::vector<int> logged_items{};
  // The item keys shown by the calling list, "Yxx;" each.
  std::string list_column_keys{};
  // Transfer into the active state: a GDPR entry (7 from next month, else 8).
  bool gdpr_activation = false;
  bool gdpr_log_kept = false;
  // The personal number of the main employment as the editor shows it (0:
  // none); unset: the link is left as it is.
  std::optional<std::int32_t> main_personal_number{};
  // Asked before each record write of the save with the employee whose
  // record it writes and whether the write puts a record back after a
  // later write failed; true makes that write fail as a full disk would.
  // Unset: none.
  std::function<bool(std::int32_t employee_id, bool restoring)> write_fails{};
};

// One opening of the editor on one record of a master list.
class TMasterEditorSession {
 public:
  // Rights, lock, cancelled and preview modes, the opening repairs and the
  // snapshot the change log compares with. The record must belong to the list.
  void Open(pel::master::TExtObjectListKmen& list, pel::master::Type_Kmen_obj& record,
            const TOpeningFacts& facts, const TOpeningEnv& env);
  // Filling the controls failed: the opening becomes read-only, so that no
  // save can write what the controls held from the previous employee.
  void MarkOpenFailed();
  // The record as the controls left it is written under the opening's lock.
  [[nodiscard]] TSaveOutcome Save(const TSaveSteps& steps);
  // Releases the record lock the opening took (when the editor closes).
  void Close();
  // The employee's note of the notes list (none: notes are not kept): its
  // text, and its saved time to tell another user's change at saving.
  void AttachNotes(pel::records::TExtObjectListMzPoznZamestnanci* notes);
  [[nodiscard]] const std::string& NoteText() const { return note_text_; }
  // Saves the note memo's text; true when a note was created or written.
  // A note another user saved meanwhile is overwritten only when the user
  // says so; otherwise `memo` takes the stored text.
  bool SaveNote(std::string& memo);

  // The processing period the link actions judge dates by.
  struct TLinkPeriod {
    int month = 1;
    int year = 2000;
  };
  // Whether the birth number is used by another employee (the check tells
  // the user itself); unset: it is not.
  using TBirthNumberTaken = std::function<bool()>;
  // "Nastavit jako hlavní PP", asked and confirmed by the caller: this
  // concurrent employment becomes the main one and the former main one of
  // its concurrent employments, its records locked until the save or the
  // close. True when the record must now be saved in check-all mode.
  [[nodiscard]] bool SetAsMainEmployment(const TBirthNumberTaken& birth_number_taken);
  // "Převést zaměstnance do stavu": the record is linked to its main
  // employment (as a concurrent one, or as the successor of an ended one)
  // and to its previous employment, under the locks of those records kept
  // until the save or the close. True when the action reached its end;
  // `target_status` is the status to propose.
  [[nodiscard]] bool PutIntoRegister(const TLinkPeriod& period, const TBirthNumberTaken& birth_number_taken,
                                     std::uint8_t& target_status);
  // Whether the data of an ended main employment must still move into the
  // record (the caller moves them before the save).
  [[nodiscard]] bool DataMustMove() const { return data_must_move_; }
  [[nodiscard]] pel::master::Type_Kmen_obj* HeldMainEmployment() const { return held_main_; }
  [[nodiscard]] pel::master::Type_Kmen_obj* HeldEarlierEmployment() const { return held_earlier_; }

  bool ReadOnlyMode = false;
  bool NoteReadOnly = false;
  bool OpenFailed = false;
  bool ChecksOff = false;
  bool AutoRepaired = false;
  bool SaveWithoutAsking = false;
  bool RegisPojEnabled = true;
  bool ListRefreshNeeded = false;
  bool SavedWhileOpen = false;
  TEditorMode Mode = TEditorMode::Locked;
  std::string StatusText;
  std::string Caption;
  std::string MainEmploymentText;
  pel::master::KmenImage OriginalRecord;

  [[nodiscard]] pel::master::Type_Kmen_obj* EditedRecord() const { return record_; }
  [[nodiscard]] pel::master::TExtObjectListKmen* MasterList() const { return list_; }

 private:
  void RepairAtOpening(const TOpeningEnv& env);
  void WriteChangeLog(const TSaveSteps& steps);
  void WriteGdprActivation();
  void UpdateIdentityChangeCode();
  void TakeFingerprints();
  // Points the record at its main employment and, under lock slot 1, the
  // main employment at it; the main record to write after the record, or
  // none.
  pel::master::Type_Kmen_obj* LinkConcurrentEmployment(std::int32_t main_personal_number);
  // The other records a link action changes: each as it was before, once.
  void RememberBefore(pel::master::Type_Kmen_obj& record);
  // Locks another employee's record in a slot of its own (1 for the first);
  // false, told, when another user holds it.
  bool LockOther(pel::master::Type_Kmen_obj& other, std::size_t slot);
  // Ends what the link actions hold: the records back as they were (unless
  // they were written), the locks from slot 1 released.
  void ReleaseLinks(bool restore);
  // The main employment's other concurrent employments follow the record
  // (their locks from slot 2); false, all put back, when one is held.
  bool RelinkUnderMain(pel::master::Type_Kmen_obj& main);
  // Writes the record and then the other records the save changes, all or
  // none: a write that fails puts back, from their images kept before the
  // save, the records written so far. False, told, when not all were
  // written; a link action's records are then still held for another save
  // or the close.
  bool WriteAllOrNothing(const std::vector<pel::master::Type_Kmen_obj*>& records, const TSaveSteps& steps);

  pel::master::TExtObjectListKmen* list_ = nullptr;
  pel::master::Type_Kmen_obj* record_ = nullptr;
  bool lock_held_ = false;
  bool multi_user_ = false;
  // Name, permanent and temporary address as last saved, and the code that
  // tells the authorities' filings which of them changed.
  std::string name_key_;
  std::string address_key_;
  std::string temporary_address_key_;
  std::uint8_t identity_change_code_ = 0;
  pel::records::TExtObjectListMzPoznZamestnanci* notes_ = nullptr;
  pel::master::Type_Kmen_obj* held_main_ = nullptr;
  pel::master::Type_Kmen_obj* held_earlier_ = nullptr;
  std::vector<pel::master::Type_Kmen_obj*> relinked_;
  std::vector<std::pair<pel::master::Type_Kmen_obj*, pel::master::KmenImage>> before_links_;
  // The record as the opening got it from the file, before its repairs;
  // after a save, what the save wrote.
  pel::master::KmenImage opened_;
  // The record as the controls left it at the last save's write.
  pel::master::KmenImage edited_;
  bool data_must_move_ = false;
  std::string note_text_;
  double note_time_ = 0;
};

}  // namespace pel::editors::master
