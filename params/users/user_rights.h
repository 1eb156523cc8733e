#pragma once
// The logged-in user of the run and the rights of the six task groups: who
// the user is (the log-in record of the user number in the start code), what
// the user may do in the started task (the rights file, never the start
// code), and whether an action may run in the current period and run mode.
//
// The launcher also writes a rights word into the start code. It is not
// trusted: anybody can type a start code. The user is accepted only while
// the launcher's session of that user is live for this program's account
// (see UserSessionState) and the user's record proves that the launcher
// checked the password for this account and session (SessionProofState),
// and the rights come from the suite's rights file alone, by the one rule
// the launcher shows too (UserRightsWord: a record gives its level, no
// record every right). A rights file that cannot be read grants nothing,
// and so does one missing or empty after rights were written
// (RightsWereWritten).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/current_user.h"
#include "base/sessions/session_locks.h"
#include "params/users/login_records.h"
#include "platform/files/shared_file.h"
#include "platform/session/session_token.h"
#include "records/dfd/Data_obj.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::params {

// ---- what the rights check needs of the company parameters -----------------------

// The company a task group's rights are looked up under.
struct TRightsCompany {
  std::int32_t company_id = 0;  // the company identification number (P002)
  std::uint8_t division = 0;    // the division (p065)
};

// The rights and the state check take the company from the installed
// company period (CompanyPeriod()); before the program has loaded its
// parameters, from the period's parameter file read for the call. Without
// either a group gets no rights and the period counts as before computation.

// ---- sessions ---------------------------------------------------------------------

// The launcher's session file LOGIN.USR of the login (blanks removed at both
// ends, upper case) in the suite folder of the program root.
[[nodiscard]] std::string UserSessionFilePath(const base::TParamSpust_obj& sp, std::string_view login);
// Where that name is another account's file, the launcher holds the
// session under a name of its own (SessionLoginOfFile). The session files
// of a login in a folder.
[[nodiscard]] std::vector<std::string> LoginSessionFiles(const std::string& folder, std::string_view login);
// The session of the login as this program sees it (platform/session): live
// only when the session file is a plain file of this program's own account
// that no other account may use, the launcher holds it, and it carries the
// token this program was started with. The program root's suite folder
// decides or, when the data lie elsewhere and the file is not there, the
// data root's. A login that is empty or holds a path separator is Missing.
[[nodiscard]] platform::SessionFileState UserSessionState(const base::TParamSpust_obj& sp, std::string_view login);
// Whether this program's account may act as the user of the record: Live
// when the users file is the administrator's alone (owned by the
// installation's account or root, written by its owner only) and the
// record maps this account; UsersFileOpen or NotMapped otherwise.
[[nodiscard]] platform::SessionFileState UserMappingState(const base::TParamSpust_obj& sp, const TWPassRecord& record);
// Why a session is refused, one line for the user ("" for a missing or
// ended session, which the refusal's first line already tells).
[[nodiscard]] std::string SessionRefusalText(platform::SessionFileState state);

// The proof of a log-in (kSessionProofOffset): the launcher records it in
// the user's record once the password was checked, for this OS account
// and the session's token. Any account of the data files' group can make a
// session file of its own; only the record tells which account and which
// session the password was given for.
[[nodiscard]] std::array<std::uint8_t, kSessionProofSize> SessionProofFor(std::string_view token);
// Live when the record proves the session of this account and the token
// of the run; NotProved or OtherAccount otherwise.
[[nodiscard]] platform::SessionFileState SessionProofState(const TWPassRecord& record, std::string_view token);
// Writes the proof into the record of the user number (under its record
// lock, the rest of the record as the file holds it). False after the file
// layer's message, or when the record is not that user's or the user may
// not log in (free or inactive).
[[nodiscard]] bool RecordSessionProof(const base::TParamSpust_obj& sp, std::int32_t user_number,
                                      std::string_view token);

// The launcher's side of a session: the session file of the login, made for
// this account only, held with its token for as long as the object lives.
// The launcher passes Token() to the programs it starts in the environment
// variable platform::kSessionTokenVariable.
class TUserSession {
 public:
  // Nullptr (and the state that refused it) when the file cannot be held.
  [[nodiscard]] static std::unique_ptr<TUserSession> Open(const base::TParamSpust_obj& sp, std::string_view login,
                                                          const std::string& token,
                                                          platform::SessionFileState* refused = nullptr);
  [[nodiscard]] const std::string& Token() const { return token_; }
  [[nodiscard]] const std::string& Path() const { return file_.path(); }

 private:
  TUserSession() = default;
  platform::SharedFile file_;
  std::string token_;
};

// ---- the logged-in user --------------------------------------------------------------

// Access states (a sum) of EvaluateAccess.
inline constexpr std::uint8_t kAccessOk = 0;
inline constexpr std::uint8_t kAccessAuxiliary = 1;     // run mode 2
inline constexpr std::uint8_t kAccessAnonymous = 2;     // run mode 3
inline constexpr std::uint8_t kAccessNotCurrent = 4;    // run mode 1
inline constexpr std::uint8_t kAccessNoRight = 8;
inline constexpr std::uint8_t kAccessAfterCompute = 16;

// The task name of a task code 0-19 ("DOS-MZDY" ...); the decimal code above.
[[nodiscard]] std::string TaskNameOf(int task);

// The global object is the installed current user (core::CurrentUser()).
class Type_Uziv_obj : public records::Type_Data_obj, public core::ICurrentUser {
 public:
  static constexpr int kGroupCount = 6;

  Type_Uziv_obj();
  ~Type_Uziv_obj() override;

  void SetAllGroupRights(std::int16_t word);
  // The group (1-6) of a task.
  [[nodiscard]] static int GroupOfTask(int task);

  // Loads the user and the rights of the task's group (all groups for the
  // payroll). The launcher's rights word is accepted for the interface's
  // sake and never grants anything. False (after its message) when the user
  // cannot be read, is not active, has no live session, or has no right to
  // start the task.
  [[nodiscard]] bool LoadForTask(int user_number, std::uint16_t launcher_rights, int task);
  // Sets AccessState and AccessMessage for the right bit.
  void EvaluateAccess(std::int16_t bit, bool check_state);
  [[nodiscard]] std::string GetAccessMessageOneLine() const;

  [[nodiscard]] bool HasTaskRight(int task) const { return GetTaskRights(task) != 0; }
  [[nodiscard]] std::int16_t GetTaskRights(int task) const;

  // "Uloha", "Prava" and the keys of the log-in record.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // The log-in record and the task; nullopt before a user is loaded.
  [[nodiscard]] std::optional<core::TCurrentUserFacts> CurrentUserFacts() const override;

  [[nodiscard]] const Type_WPass_obj* LoginRecord() const { return login_record_.get(); }
  [[nodiscard]] std::int16_t Rights() const { return rights_; }
  [[nodiscard]] std::uint8_t AccessState() const { return access_state_; }
  [[nodiscard]] const std::string& AccessMessage() const { return access_message_; }
  [[nodiscard]] std::uint8_t Task() const { return task_; }
  [[nodiscard]] std::int32_t GroupTask(int group) const { return group_task_.at(group - 1); }
  [[nodiscard]] std::int16_t GroupRights(int group) const { return group_rights_.at(group - 1); }

 private:
  // Reads the rights of the groups to load; false when the rights could not
  // be read (after the message).
  [[nodiscard]] bool LoadGroupRights(const base::TParamSpust_obj& sp, int user_number, int group);

  std::unique_ptr<Type_WPass_obj> login_record_;
  std::int16_t rights_ = 0;
  std::uint8_t access_state_ = 0;
  std::string access_message_;
  std::uint8_t task_ = 0;
  std::array<std::int32_t, kGroupCount> group_task_{0, 1, 3, 5, 16, 19};
  std::array<std::int16_t, kGroupCount> group_rights_{};
};

// The logged-in user of the run; nullptr until LoadLoggedInUser made one.
[[nodiscard]] Type_Uziv_obj* LoggedInUser();
// Installs a user object (tests) and returns the previous one; the object in
// place is the installed current user.
std::unique_ptr<Type_Uziv_obj> SetLoggedInUser(std::unique_ptr<Type_Uziv_obj> user);
void ResetLoggedInUser();

// Makes the user object when there is none and loads the user of the start
// parameters for the task. False (and no user object) when that fails or the
// start code names no user ("Program nebyl správně spuštěn [přihlášený
// uživatel]").
[[nodiscard]] bool LoadLoggedInUser(int task);

// The user of the start parameters may compute the period: loaded for the
// payroll as LoadLoggedInUser(15) does (the user record, the session of this
// account, the right to start) and holding the computation right. False
// after the message; no user stays loaded then.
[[nodiscard]] bool LoadLoggedInUserForComputation();

// Whether the logged-in user may edit now: the access state for the edit
// right is 0, or below 2 when lenient. False without a user.
[[nodiscard]] bool UserMayEdit(bool check_state, bool lenient);

}  // namespace pel::params
