#include "params/users/user_rights.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "core/archive/signatures.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/rights_file.h"
#include "base/files/TCommonException.h"
#include "records/layouts/wpassproof.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/installation_file.h"
#include "platform/files/shared_file.h"
#include "platform/state/process_state.h"

namespace pel::params {

namespace {

std::unique_ptr<Type_Uziv_obj> g_logged_in_user;

// Runs fn on the installed company period, or on the period's parameter file
// read for the call (the user is checked before the program loads its
// parameters); nullopt when there is neither.
template <typename Fn>
auto WithPeriod(Fn fn) -> std::optional<decltype(fn(std::declval<base::ICompanyPeriod&>()))> {
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) return fn(*period);
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr || !base::FileReallyExists(sp->GetParamFilePath(), true)) return std::nullopt;
  const std::unique_ptr<TParam> file = TParam::Create(sp->GetParamFilePath());
  return fn(*file);
}

constexpr const char* kUserUnreadable =
    "Prosíme - kontaktujte naši firmu.\rUživatele nelze přihlásit nebo zkontrolovat";
// The rights that cannot be read are no longer waved through, so the line
// that promised to let the action go on is not part of this message.
constexpr const char* kRightsUnreadable =
    "Prosíme - kontaktujte naši firmu.\rNelze zkontrolovat oprávnění uživatele k úloze";
constexpr const char* kRightsLost =
    "Soubor práv uživatelů chybí nebo je prázdný, ačkoli práva již byla přidělena.\r"
    "Uživatel nemá žádná práva - obraťte se na administrátora.";
constexpr const char* kNotStartedProperly = "Program nebyl správně spuštěn [přihlášený uživatel]";

constexpr std::array<const char*, 20> kTaskNames = {
    "DOS-MZDY", "DOS-DAZUD", "PERS",     "BANKY",    "SPOŘITEL", "FONDY",    "RIZURI",
    "VÝBĚR",    "ZDRAVPOJ",  "ČNZP",     "MZSUMSES", "MZROZSLU", "MZHALCY",  "SERVIS",
    "PRINTAVO", "MZDY",      "QXKLIENT", "DAZUD",    "LEDGERA",  "KE-NKLIENT"};

void show_error_uziv(const std::string& text) { platform::show_message("Chyba", text, 'E'); }

bool usable_login(std::string_view login) {
  return !login.empty() && login.find('/') == std::string_view::npos &&
         login.find('\\') == std::string_view::npos && login != "." && login != "..";
}

constexpr std::uint8_t kSessionProofKind = 1;

std::string session_name(std::string_view login) {
  return core::utf8_upper(core::TrimSpaces(login)) + ".USR";
}

// A folder where another account could delete the session file and put its
// own under the name: writable by the group or by anybody without the
// sticky bit, or not owned by the installation.
bool folder_open_to_replacement(const std::string& file) {
  struct stat st {};
  const std::string folder = std::filesystem::path(file).parent_path().string();
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return true;
  if (st.st_uid != 0 && st.st_uid != platform::installation_account() && st.st_uid != ::geteuid()) return true;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0;
}

// Only the account that owns the users file (the administrator's, which
// installed the suite) writes proofs of log-ins into it; every other
// account is bound by the user's mapping alone.
bool users_file_needs_proof(const base::TParamSpust_obj& sp) {
  struct stat st {};
  const std::string path = platform::resolve_path_case(sp.GetUserLoginFilePath());
  return ::stat(path.c_str(), &st) != 0 || st.st_uid == ::geteuid();
}

// The launcher of the folder's own account makes an office's shared
// session folder sticky, so that its files can be replaced by their owners
// alone; another account's launcher leaves it for the administrator.
void seal_session_folder(const std::string& file) {
  struct stat st {};
  const std::string folder = std::filesystem::path(file).parent_path().string();
  if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)
    (void)::chmod(folder.c_str(), (st.st_mode & 07777) | S_ISVTX);
}

platform::SessionFileState checked_session_file(const std::string& path) {
  const platform::SessionFileState state = platform::check_session_file(path);
  if (state == platform::SessionFileState::Live && folder_open_to_replacement(path))
    return platform::SessionFileState::OpenFolder;
  return state;
}

// The session of the login in the folder: its file under the login's own
// name or, where that name is another account's, under a name of its own.
platform::SessionFileState session_in(const std::string& folder, const std::string& login) {
  const platform::SessionFileState plain = checked_session_file(folder + session_name(login));
  if (plain == platform::SessionFileState::Live) return plain;
  for (const std::string& path : LoginSessionFiles(folder, login))
    if (path != folder + session_name(login) && checked_session_file(path) == platform::SessionFileState::Live)
      return platform::SessionFileState::Live;
  return plain;
}


}  // namespace

// ---- hooks ------------------------------------------------------------------------------


// ---- sessions ---------------------------------------------------------------------------

std::string UserSessionFilePath(const base::TParamSpust_obj& sp, std::string_view login) {
  return sp.GetSuiteProgramDir() + session_name(login);
}

std::vector<std::string> LoginSessionFiles(const std::string& folder, std::string_view login) {
  std::vector<std::string> files;
  const std::string wanted = core::utf8_upper(core::TrimSpaces(login));
  if (!usable_login(wanted)) return files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(platform::resolve_path_case(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (base::SessionLoginOfFile(name) == wanted) files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

platform::SessionFileState UserSessionState(const base::TParamSpust_obj& sp, std::string_view login) {
  using platform::SessionFileState;
  const std::string trimmed = core::TrimSpaces(login);
  if (!usable_login(trimmed)) return SessionFileState::Missing;
  const SessionFileState own = session_in(sp.GetSuiteProgramDir(), trimmed);
  const std::string data_suite = sp.GetSuiteDataDir();
  if (own != SessionFileState::Missing || data_suite == sp.GetSuiteProgramDir()) return own;
  return session_in(data_suite, trimmed);
}

platform::SessionFileState UserMappingState(const base::TParamSpust_obj& sp, const TWPassRecord& record) {
  using platform::InstallationFileState;
  const platform::InstallationFileRead users =
      platform::read_installation_file(platform::resolve_path_case(sp.GetUserLoginFilePath()));
  if (users.state != InstallationFileState::Trusted) return platform::SessionFileState::UsersFileOpen;
  if (!MapsOsAccount(record, static_cast<std::uint32_t>(::geteuid()))) return platform::SessionFileState::NotMapped;
  return platform::SessionFileState::Live;
}

std::string SessionRefusalText(platform::SessionFileState state) {
  using platform::SessionFileState;
  switch (state) {
    case SessionFileState::ForeignOwner: return "Soubor přihlášení uživatele patří jinému účtu počítače.";
    case SessionFileState::OpenToOthers: return "Soubor přihlášení uživatele je přístupný i jiným účtům počítače.";
    case SessionFileState::NotPlain: return "Soubor přihlášení uživatele není obyčejný soubor.";
    case SessionFileState::NoToken: return "Program nebyl spuštěn pro přihlášení uživatele (chybí doklad přihlášení).";
    case SessionFileState::WrongToken: return "Doklad přihlášení neodpovídá přihlášení uživatele.";
    case SessionFileState::Unreadable: return "Soubor přihlášení uživatele nelze přečíst.";
    case SessionFileState::NotProved: return "Přihlášení uživatele nebylo ověřeno heslem v programu KOVRA.";
    case SessionFileState::OtherAccount: return "Uživatel byl přihlášen pod jiným účtem počítače.";
    case SessionFileState::OpenFolder:
      return "Složka souborů přihlášení dovoluje jiným účtům počítače soubory nahradit (chybí příznak sticky).";
    case SessionFileState::UsersFileOpen:
      return "Soubor uživatelů smí přepsat i jiný účet počítače než účet administrátora - přihlášení z něj nelze"
             " ověřit.";
    case SessionFileState::NotMapped:
      return "Uživatel není přiřazen účtu počítače, pod kterým program běží - přiřazení provede administrátor.";
    default: return {};
  }
}

std::array<std::uint8_t, kSessionProofSize> SessionProofFor(std::string_view token) {
  std::array<std::uint8_t, kSessionProofSize> proof{};
  platform::ByteViewOf<core::RecordRange> p(proof);
  p.set(wpassproof::DRUH, kSessionProofKind);
  p.set(wpassproof::UCET, static_cast<std::int32_t>(::geteuid()));
  p.set(wpassproof::OTISK, core::Sha256HexOfBytes(token));
  return proof;
}

platform::SessionFileState SessionProofState(const TWPassRecord& record, std::string_view token) {
  using platform::SessionFileState;
  const platform::ConstByteViewOf<core::RecordRange> stored(record.SessionProof);
  if (stored.u8(wpassproof::DRUH) != kSessionProofKind || token.empty()) return SessionFileState::NotProved;
  const auto wanted = SessionProofFor(token);
  const platform::ConstByteViewOf<core::RecordRange> want(wanted);
  if (!platform::session_tokens_equal(stored.get(wpassproof::OTISK), want.get(wpassproof::OTISK)))
    return SessionFileState::NotProved;
  if (stored.i32(wpassproof::UCET) != static_cast<std::int32_t>(::geteuid())) return SessionFileState::OtherAccount;
  return SessionFileState::Live;
}

bool RecordSessionProof(const base::TParamSpust_obj& sp, std::int32_t user_number, std::string_view token) {
  if (user_number <= 0 || user_number > kMaxUsers || token.empty()) return false;
  // Another account than the users file's own cannot write it: the mapping
  // of the user to that account binds its sessions instead.
  if (!users_file_needs_proof(sp)) return true;
  try {
    TWPassStream stream(sp.GetUserLoginFilePath());
    TWPassRecord record;
    if (stream.ReadRecord(record, user_number - 1, true) != 0) return false;
    // Only a user who may log in is given a proof; closing the stream lets
    // the lock go.
    if (record.ID != user_number || (record.UTyp != kUserActive && record.UTyp != kUserAdministrator)) return false;
    record.SessionProof = SessionProofFor(token);
    return stream.WriteRecord(record);
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

std::unique_ptr<TUserSession> TUserSession::Open(const base::TParamSpust_obj& sp, std::string_view login,
                                                 const std::string& token, platform::SessionFileState* refused) {
  std::unique_ptr<TUserSession> session(new TUserSession());
  const std::string trimmed = core::TrimSpaces(login);
  platform::SessionFileState state = platform::SessionFileState::Missing;
  if (usable_login(trimmed) && !token.empty()) {
    const std::string path = UserSessionFilePath(sp, trimmed);
    seal_session_folder(path);
    state = platform::hold_session_file(session->file_, path, token);
    // The login's own name taken by another account's file (a stale one,
    // or one planted to keep the user out): the session gets a name of
    // its own, which nobody can take before; the other file counts for
    // nothing.
    for (int attempt = 0; attempt < 3 && (state == platform::SessionFileState::ForeignOwner ||
                                          state == platform::SessionFileState::NotPlain);
         ++attempt) {
      const std::string own_name = sp.GetSuiteProgramDir() + core::utf8_upper(trimmed) + "." +
                                   platform::new_session_token().substr(0, base::kSessionOwnNameDigits) + ".USR";
      state = platform::hold_session_file(session->file_, own_name, token);
    }
  }
  if (refused != nullptr) *refused = state;
  if (state != platform::SessionFileState::Live) return nullptr;
  session->token_ = token;
  return session;
}

// ---- the logged-in user -------------------------------------------------------------------

std::string TaskNameOf(int task) {
  if (task >= 0 && task < static_cast<int>(kTaskNames.size())) return kTaskNames[task];
  return std::to_string(task);
}

Type_Uziv_obj::Type_Uziv_obj() { SetAllGroupRights(0); }
Type_Uziv_obj::~Type_Uziv_obj() = default;

void Type_Uziv_obj::SetAllGroupRights(std::int16_t word) { group_rights_.fill(word); }

int Type_Uziv_obj::GroupOfTask(int task) {
  switch (task) {
    case 1:
    case 17: return 2;
    case 3: return 3;
    case 5: return 4;
    case 16: return 5;
    case 19: return 6;
    default: return 1;
  }
}

std::int16_t Type_Uziv_obj::GetTaskRights(int task) const {
  return group_rights_[GroupOfTask(task) - 1];
}

bool Type_Uziv_obj::LoadForTask(int user_number, std::uint16_t /*launcher_rights*/, int task) {
  if (task < 0 || task > 255) throw core::RangeError("task " + std::to_string(task));
  task_ = static_cast<std::uint8_t>(task == 15 ? 0 : task == 17 ? 1 : task);
  const int group = GroupOfTask(task);
  // Every load starts from nothing: rights are never carried over from an
  // earlier load nor taken from the start code.
  login_record_.reset();
  SetAllGroupRights(0);
  rights_ = 0;
  if (user_number <= 0) return true;  // no user: the caller reports it

  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr) {
    show_error_uziv(kNotStartedProperly);
    return false;
  }

  TWPassRecord record;
  try {
    TWPassStream stream(sp->GetUserLoginFilePath());
    if (stream.ReadRecord(record, user_number - 1, false) != 0) {
      show_error_uziv(kUserUnreadable);
      return false;
    }
  } catch (const std::exception&) {
    show_error_uziv(kUserUnreadable);
    return false;
  }
  // A free or inactive slot, or a record of another user, is nobody to log in.
  if (record.ID != user_number || (record.UTyp != kUserActive && record.UTyp != kUserAdministrator)) {
    show_error_uziv(kUserUnreadable);
    return false;
  }
  // The session must be the launcher's for this very account: another local
  // account must not start the program as this user.
  if (const platform::SessionFileState session = UserSessionState(*sp, record.Login);
      session != platform::SessionFileState::Live) {
    const std::string why = SessionRefusalText(session);
    show_error_uziv(why.empty() ? std::string(kNotStartedProperly) : std::string(kNotStartedProperly) + "\r" + why);
    return false;
  }
  // A session file proves only that some account made it: the users file,
  // which the administrator's account alone may write, says which accounts
  // may act as the user.
  if (const platform::SessionFileState mapping = UserMappingState(*sp, record);
      mapping != platform::SessionFileState::Live) {
    show_error_uziv(std::string(kNotStartedProperly) + "\r" + SessionRefusalText(mapping));
    return false;
  }
  // The account of the users file also records which session the launcher
  // checked the password for.
  if (const platform::SessionFileState proof = users_file_needs_proof(*sp)
                                                   ? SessionProofState(record, platform::session_token_of_run())
                                                   : platform::SessionFileState::Live;
      proof != platform::SessionFileState::Live) {
    show_error_uziv(std::string(kNotStartedProperly) + "\r" + SessionRefusalText(proof));
    return false;
  }
  login_record_ = std::make_unique<Type_WPass_obj>(record);

  if (!LoadGroupRights(*sp, user_number, group)) {
    SetAllGroupRights(0);
    rights_ = 0;
    login_record_.reset();
    return false;
  }

  // Without the right to start the task there is nothing the user may do.
  if (!HasRightBit(rights_, kRightStart, true)) {
    login_record_.reset();
    return false;
  }
  return true;
}

bool Type_Uziv_obj::LoadGroupRights(const base::TParamSpust_obj& sp, int user_number, int group) {
  const bool payroll = task_ == 0;
  try {
    // No rights file is a file without records: in a fresh installation
    // every user has all rights until the administration writes a record
    // (UserRightsWord). Once rights were written, a missing or empty file
    // is a loss and grants nothing.
    const std::string rights_path = sp.GetUserRightsFilePath();
    const bool have_file = base::FileReallyExists(rights_path, false);
    TExtObjectListWright list;
    if (have_file) {
      list.SetFileName(rights_path);
      list.SetUserFilter(user_number);
    }
    if (have_file && list.UnreadRecords() > 0) {
      show_error_uziv(kRightsUnreadable);
      return false;
    }
    const bool has_records = have_file && list.Stream() != nullptr && list.Stream()->GetRecordCount() > 0;
    if (has_records) {
      (void)MarkRightsWritten(rights_path);
    } else if (RightsWereWritten(rights_path)) {
      show_error_uziv(kRightsLost);
      return false;
    }
    const std::optional<TRightsCompany> company = WithPeriod([](base::ICompanyPeriod& p) {
      return TRightsCompany{p.CompanyIdNumber(), p.Division()};
    });
    for (int g = 1; g <= kGroupCount; ++g) {
      if (!payroll && g != group) continue;
      const int task_code = group_task_[g - 1];
      std::int16_t word = 0;
      // Without the company the rights cannot be looked up: nothing.
      if (company)
        word = UserRightsWord(list.FindRights(user_number, company->company_id, company->division, task_code),
                              task_code);
      group_rights_[g - 1] = word;
      if ((payroll && g == 1) || (!payroll && g == group)) rights_ = word;
    }
  } catch (const std::exception&) {
    show_error_uziv(kRightsUnreadable);
    return false;
  }
  return true;
}

void Type_Uziv_obj::EvaluateAccess(std::int16_t bit, bool check_state) {
  access_state_ = kAccessOk;
  access_message_.clear();
  auto append = [this](const std::string& line) {
    if (!access_message_.empty()) access_message_ += "\r";
    access_message_ += line;
  };
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  switch (sp != nullptr ? sp->GetRunMode() : 0) {
    case 1:
      access_state_ += kAccessNotCurrent;
      append("Není aktuální období zpracování");
      break;
    case 2:
      access_state_ += kAccessAuxiliary;
      append("Pomocná editace a výpočet");
      break;
    case 3:
      access_state_ += kAccessAnonymous;
      append("\"Anonymní\" režim");
      break;
    default: break;
  }
  if (!HasRightBit(rights_, bit, false)) {
    access_state_ += kAccessNoRight;
    switch (bit) {
      case 4: append("Nemáte dostatečná práva pro nahlížení ani editaci"); break;
      case 8: append("Nemáte dostatečná práva pro vytváření sestav"); break;
      case 16: append("Nemáte dostatečná práva pro editaci"); break;
      case 32: append("Nemáte dostatečná práva pro výpočet, vrácení před výpočet"); break;
      case 64: append("Nemáte dostatečná práva pro zahájení nového měsíce"); break;
      default: append(""); break;
    }
  }
  if (check_state && task_ != 18) {
    if (WithPeriod([](base::ICompanyPeriod& p) { return p.PayrollAfterComputation(); }).value_or(false)) {
      access_state_ += kAccessAfterCompute;
      append("Mzdy jsou po výpočtu");
    }
  }
}

std::string Type_Uziv_obj::GetAccessMessageOneLine() const {
  std::string s = access_message_;
  std::replace(s.begin(), s.end(), '\r', ';');
  return s;
}

bool Type_Uziv_obj::GetItemByKey(std::string_view key_in, std::string& text, double& value) {
  text.clear();
  value = 0;
  const std::string key = core::utf8_substr(key_in, 0, records::kMaxItemKeyChars);
  struct Get : platform::ItemAnswer {
    const Type_Uziv_obj& u;
  };
  // The task and the rights are the session's; the rest is the login record's.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      {"Uloha",
       [](Get& g) {
         g.value = g.u.task_;
         return g.Text(TaskNameOf(g.u.task_));
       }},
      {"Prava",
       [](Get& g) {
         g.value = g.u.rights_;
         RightsLevelText(g.u.rights_, g.text);
         return true;
       }},
  });
  if (const auto* item = kItems.Find(key)) {
    Get get{{text, value}, *this};
    (void)item->fn(get);
  } else if (login_record_) {
    (void)login_record_->GetItemByKey(key, text, value);
  }
  return true;
}

std::optional<core::TCurrentUserFacts> Type_Uziv_obj::CurrentUserFacts() const {
  if (!login_record_) return std::nullopt;
  const TWPassRecord& r = login_record_->Record();
  return core::TCurrentUserFacts{r.ID, task_, r.Login, r.First, r.Last, r.Titul, r.Phone, r.Email};
}

// ---- the global object ------------------------------------------------------------------

Type_Uziv_obj* LoggedInUser() { return g_logged_in_user.get(); }

std::unique_ptr<Type_Uziv_obj> SetLoggedInUser(std::unique_ptr<Type_Uziv_obj> user) {
  std::swap(user, g_logged_in_user);
  if (g_logged_in_user) {
    (void)core::SetCurrentUser(g_logged_in_user.get());
  } else if (user && core::CurrentUser() == user.get()) {
    (void)core::SetCurrentUser(nullptr);
  }
  return user;
}

void ResetLoggedInUser() { (void)SetLoggedInUser(nullptr); }

bool LoadLoggedInUser(int task) {
  if (!g_logged_in_user) (void)SetLoggedInUser(std::make_unique<Type_Uziv_obj>());
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const int user_number = sp != nullptr ? sp->GetUserNumber() : 0;
  const std::uint16_t launcher_rights = sp != nullptr ? sp->GetTaskRightsWord() : 0;
  if (!g_logged_in_user->LoadForTask(user_number, launcher_rights, task)) {
    ResetLoggedInUser();
    return false;
  }
  if (g_logged_in_user->ItemInteger("ID") == 0) {
    show_error_uziv(kNotStartedProperly);
    // A user object without a user must not stay behind for the rights checks.
    ResetLoggedInUser();
    return false;
  }
  return true;
}

bool LoadLoggedInUserForComputation() {
  if (!LoadLoggedInUser(15)) return false;
  Type_Uziv_obj* user = LoggedInUser();
  user->EvaluateAccess(kRightCompute, false);
  if ((user->AccessState() & kAccessNoRight) != 0) {
    show_error_uziv("Nemáte dostatečná práva pro výpočet, vrácení před výpočet");
    ResetLoggedInUser();
    return false;
  }
  return true;
}

bool UserMayEdit(bool check_state, bool lenient) {
  Type_Uziv_obj* user = LoggedInUser();
  if (user == nullptr) return false;
  user->EvaluateAccess(kRightEdit, check_state);
  return user->AccessState() == 0 || (lenient && user->AccessState() < 2);
}

}  // namespace pel::params

namespace pel::params {
namespace {
[[maybe_unused]] const bool kUzivStateRegistered = platform::register_process_state(
    "the logged-in user", [] { ResetLoggedInUser(); }, [] { return g_logged_in_user == nullptr; });
}  // namespace
}  // namespace pel::params
