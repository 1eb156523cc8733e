/*
 * Carries out the employee list's commands on master records, for one employee or a whole unit. A
 * command runs entry_checks, takes an ActionLock, asks its questions, and then for each employee
 * reads the record again under lock, changes it and writes it back. Cancelling and restoring add a
 * GDPR log entry after a successful write; renumbering a unit makes none, but carries on into the
 * gross-wage file. The facts the commands depend on travel in a TListActionEnv, which
 * ListActionEnvOfRun fills from the running program. The records belong to the list, so the
 * pointers used here are borrowed from it.
 */
#include "editors/master/listactions/ListActions.h"

#include <filesystem>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/sessions/TGlobal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/grosswages/GrossWages.h"
#include "records/logs/gdpr_log.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;
using pel::master::TExtObjectListKmen;
using pel::master::TKmenStream;
using pel::master::Type_Kmen_obj;

namespace {

constexpr int kActivityItem = 19;
// The \r ends a line of the message; entry_checks appends the action's own refusal after it.
constexpr const char* kIpeLine = "Přihlášena je personální účetní a data jsou ve stavu IPE\r";

// The employee's name as the lists show it.
std::string name_of(Type_Kmen_obj& e) { return e.ItemTextByCode(2999, 0); }

std::string name_and_number(Type_Kmen_obj& e) { return name_of(e) + " (" + std::to_string(e.PersonalNumber()) + ")"; }

// The locks an action takes on the master file, with read-through, given
// back whatever happens.
class ActionLock {
 public:
  // A null stream means that nothing is locked: Take then answers true at once, so the callers
  // need no separate path for a single-user installation.
  ActionLock(TExtObjectListKmen& list, bool multi_user) : stream_(multi_user ? list.FileStream() : nullptr) {}
  ~ActionLock() { Release(); }
  // Clearing the pointer makes a second call harmless, so an action may release early and the
  // destructor then does nothing. UnlockAll works on the whole stream, so it also drops locks
  // taken there by others than this object.
  void Release() {
    if (stream_ != nullptr) {
      stream_->UnlockAll();
      stream_->SetReadThrough(false);
      stream_ = nullptr;
    }
  }
  // A copy would release the same stream when it went out of scope and drop the locks while the
  // other object still counted on them.
  ActionLock(const ActionLock&) = delete;
  ActionLock& operator=(const ActionLock&) = delete;
  bool Record(std::int32_t fpos) { return Take([&] { return stream_->LockRecord(fpos); }); }
  bool WholeFile() { return Take([&] { return stream_->LockWholeFile(); }); }

 private:
  template <typename F>
  bool Take(F lock) {
    if (stream_ == nullptr) return true;
    bool ok = false;
    // An exception counts as a lock not obtained, so callers have one kind of failure to handle
    // and tell the user about.
    try {
      ok = lock();
    } catch (const std::exception&) {
      ok = false;
    }
    // Read-through is switched on after the lock is held, and Release switches it off again.
    if (ok) stream_->SetReadThrough(true);
    return ok;
  }
  TKmenStream* stream_;
};

// The record as the file holds it now, locked; false with the message.
bool read_locked(TExtObjectListKmen& list, Type_Kmen_obj& e) {
  // Any result other than Read refuses the change. The unit actions go on with the next employee
  // after the message, so one busy record does not stop the rest.
  if (list.LockForChange(e, false) == pel::master::TReadLockResult::Read) return true;
  core::InformOk("Nelze přečíst data", "Nelze přečíst data - pro zaměstnance " + name_of(e) + " (" +
                                           std::to_string(e.PersonalNumber()) + ") se neprovede");
  return false;
}

bool write(TExtObjectListKmen& list, Type_Kmen_obj& e) {
  // False means that the file does not hold the change; callers then skip the log entry and do not
  // count the employee as done.
  if (list.WriteChanged(e, false)) return true;
  core::InformOk("Nelze zapsat data", "Nelze zapsat data - pro zaměstnance " + name_of(e) + " (" +
                                          std::to_string(e.PersonalNumber()) + ") se neprovede");
  return false;
}

// Called after a successful write, so the log names no change that failed to reach the file. The
// action codes used here are 10 for cancelling, 12 for restoring and 13 for a renewed employment.
void gdpr_entry(Type_Kmen_obj& e, std::uint8_t action, const TListActionEnv& env) {
  if (!env.gdpr_log_kept || env.edit_access_state != 0) return;
  records::TGdprLogEvent event;
  event.employee_id = e.EmployeeId();
  event.action = action;
  event.first_name = e.ItemTextByCode(378, 0);
  event.surname = e.ItemTextByCode(377, 0);
  event.identifier = e.ItemTextByCode(2996, 0);
  event.identifier_kind = 1;
  // A failed entry is told with the employee; the status change stays.
  records::TGdprLogFailureTexts told;
  // The callback refers to `event` and `e`, which both outlive the append call below. The append's
  // result can be dropped because the callback has told the user by then.
  told.failed = [&](records::TGdprLogFailureTexts::Step step, const std::string& file) {
    using Step = records::TGdprLogFailureTexts::Step;
    const char* what = step == Step::Open      ? "otevřít soubor nebo jiná chyba"
                       : step == Step::LockEnd ? "zamknout záznam na konci souboru"
                       : step == Step::Write   ? "zapsat do souboru"
                                               : "gdpr-chyba výjimka(exception)";
    core::InformOk("Info", std::string("Nepodařilo se ") + what + ": " + file + "\rZaměstnanci: " +
                               std::to_string(e.PersonalNumber()) + " " + event.surname + " " + event.first_name +
                               "\rnelze přidat Gdpr záznam - nastavení indikace Zrušen\r"
                               "Po odkliknutí pokračujeme dál, přesto informujte prosím naši firmu");
  };
  (void)records::AppendGdprLogEntry(event, told);
}

// The checks every action makes before it changes anything; the employee
// of the personal number, or none (told).
Type_Kmen_obj* entry_checks(TExtObjectListKmen& list, std::int32_t personal_number, const TListActionEnv& env,
                            int company_action, const char* ipe_refusal) {
  // The checks run from company policy through the user's right to the file itself, and the first
  // refusal ends them. An unset policy function allows everything.
  if (env.company_allows && !env.company_allows(company_action)) return nullptr;
  // A null refusal text means that the action may run in this state; RenumberUnit passes null, the
  // other actions a text.
  if (ipe_refusal != nullptr && env.personnel_clerk_in_ipe) {
    core::InformOk("Info", std::string(kIpeLine) + ipe_refusal);
    return nullptr;
  }
  // States 0 and 1 go on; from 2 up the action is refused with the message prepared for the user.
  if (env.edit_access_state >= 2) {
    core::InformOk("Info", "Akci nelze provést:\r" + env.access_message);
    return nullptr;
  }
  Type_Kmen_obj* e = list.FindByPersonalNumber(personal_number);
  if (e == nullptr) return nullptr;
  if (!MasterFileLabelIsIN(list, env)) return nullptr;
  return e;
}

// The work-ticket module's gross wages, opened for update before any
// master record is renumbered: a file that cannot be taken (another user
// writing it) or is no gross-wage file (its label of another kind) stops
// the renumbering while nothing is changed yet, so the employees and their
// gross wages never name different units. False after the message; a null
// stream when there are no gross wages to renumber.
bool open_gross_wages(std::unique_ptr<payrolldata::THrubeMzdyStream>& stream) {
  stream.reset();
  const std::string path = payrolldata::GrossWageFilePath();
  std::error_code ec;
  // No path or no file counts as success with a null stream, so renumbering goes on with the
  // master file alone. The overload with `ec` reports an error instead of throwing.
  if (path.empty() || !std::filesystem::exists(path, ec)) return true;
  // Starts as true so that an exception gives the general message; the line about a wrong label is
  // added when the label was read and refused.
  bool labelled = true;
  try {
    stream = payrolldata::THrubeMzdyStream::CreateForUpdate(path, 0);
    // Record 0 is the label, so a count of 1 or less leaves nothing to renumber.
    if (stream->GetRecordCount() <= 1) {
      stream.reset();
      return true;
    }
    labelled = stream->ReadFileLabel('H', false) != base::TReadLockResult::NotRead && stream->Label() != nullptr &&
               stream->Label()->KindLetter == 'H';
  } catch (const std::exception&) {
    stream.reset();
  }
  if (!stream || !labelled) {
    stream.reset();
    std::string text = "Nelze otevřít soubor v DAZUD, nelze změnit";
    if (!labelled) text += "\rChybná jmenovka souboru " + std::filesystem::path(path).filename().string();
    core::InformOk("Nelze otevřít soubor", text);
    return false;
  }
  return true;
}

// The work-list groups of the gross wages (a head whose PRACLIST is 1) name
// the unit of each detail; a renumbered unit is renumbered there, group by
// group, and the walk ends at the first head of any other kind, whose
// details keep days in the same bytes. A record that cannot be read or
// written stops the walk: the records before it keep the new unit, the
// rest the old one, and the message says from where.
void renumber_gross_wage_units(payrolldata::THrubeMzdyStream& stream, std::int32_t unit, std::int32_t target) {
  const auto from_record = [](std::int32_t n) { return " " + std::to_string(n) + " neprovedou"; };
  const auto read = [&](payrolldata::TVetaHrubychMezd& record, std::int32_t n) {
    bool ok = false;
    try {
      ok = stream.ReadRawRecord(record.Bytes(), n);
    } catch (const std::exception&) {
      ok = false;
    }
    if (!ok) core::InformOk("Nelze přečíst data", "Nelze přečíst data - změny se od záznamu č." + from_record(n));
    return ok;
  };
  const auto& unit_field = payrolldata::dazud::DNYSTR;
  // The count includes the label at 0, so the data records run from 1 to count - 1.
  const std::int32_t count = stream.GetRecordCount();
  payrolldata::TVetaHrubychMezd record{};
  std::int32_t n = 1;
  while (n < count) {
    if (!read(record, n) || record.u8(payrolldata::dazud::PRACLIST) != 1) break;
    // The number of details must be copied out now, because reading them reuses the same buffer
    // and overwrites the head.
    const std::uint16_t details = record.u16(payrolldata::dazud::POCETVET);
    bool stopped = false;
    for (std::int32_t i = 1; i <= details && !stopped; ++i) {
      const std::int32_t d = n + i;
      if (!read(record, d)) {
        stopped = true;
        break;
      }
      // Details of other units are left unwritten, so a matching record is the only one rewritten,
      // in its own place.
      if (record.i32(unit_field) != unit) continue;
      record.set(unit_field, target);
      bool ok = false;
      try {
        ok = stream.WriteRawRecord(record.Bytes(), d);
      } catch (const std::exception&) {
        ok = false;
      }
      if (!ok) {
        core::InformOk("Nelze zapsat data", "Nelze zapsat data - změny se od záznamu č." + from_record(d));
        stopped = true;
      }
    }
    if (stopped) break;
    // Steps over the head and its details: a head at 1 with 3 details covers records 1 to 4, and
    // the next head is expected at 5.
    n += details + 1;
  }
}

}  // namespace

TListActionEnv ListActionEnvOfRun() {
  TListActionEnv env;
  env.multi_user = base::IsMultiUserInstallation();
  {
    // The company's parameters as the program holds them (read from the
    // period's file when nothing has read them yet).
    params::TParam& param = params::CompanyParams();
    env.state_out = param.IsStateOut();
    env.processing_month = param.GetMonth();
    env.processing_year = param.GetYear();
    std::string text;
    double value = 0;
    // A missing parameter counts as 0. In the next line `value` is tested after its own lookup has
    // succeeded, so a figure left over from P018 cannot decide about the log.
    env.variant_code = param.GetItemByKey("P018", text, value) ? static_cast<int>(value) : 0;
    env.gdpr_log_kept = param.GetItemByKey("P326", text, value) && value != 0;
    env.renewal = RenewalCompanyOf(param);
    // The company's number is captured by value, so the function does not depend on `param` after
    // this block.
    env.company_allows = [company = param.GetCompanyId()](int action) {
      return params::KontrolaAkceIco(action, company, true);
    };
  }
  // Unchecked editing would let anybody cancel employees: no user, no right.
  env.edit_access_state = params::kAccessNoRight;
  if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
    // The access has to be evaluated first; the state and the message read below are taken from
    // the user object after it.
    user->EvaluateAccess(16, true);
    env.edit_access_state = user->AccessState();
    env.access_message = user->AccessMessage();
    std::string text;
    double value = 0;
    const bool personnel_clerk = user->GetItemByKey("TypUc", text, value) && value == 1;
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    // State 3 is the personnel data's own period (IPE).
    env.personnel_clerk_in_ipe = personnel_clerk && start != nullptr && start->GetState() == 3;
  }
  return env;
}

bool MasterFileLabelIsIN(TExtObjectListKmen& list, const TListActionEnv& env) {
  TKmenStream* s = list.FileStream();
  if (s == nullptr) return false;
  // The label is read from the file again here, so the answer reflects its present state and not
  // what was known when the list was loaded.
  if (s->ReadFileLabel('K', false) == pel::master::TReadLockResult::NotRead || s->Label() == nullptr) return false;
  if (s->Label()->StateLetter != 'I') return false;
  // In a multi-user installation the label alone decides; in a single-user one the company
  // parameters must also not be after the computation.
  return env.multi_user || !env.state_out;
}

bool CancelEmployee(TExtObjectListKmen& list, Type_Kmen_obj& e, const TListActionEnv& env) {
  // The status tested below must be the one in the file, since another user may have changed the
  // record after the list was loaded.
  if (!read_locked(list, e)) return false;
  const std::uint8_t status = e.WorkStatus();
  // An employment that has not ended can be cancelled just in its entry month. While May 2026 is
  // processed, an entry of 3 May 2026 leads to the question and one of 10 April 2026 is refused.
  // The answer 6 is yes.
  if (status <= 7) {
    const core::TYPDATUM entry = e.m().date(kmen::NASTUP);
    if (entry.MES != env.processing_month || entry.ROK != env.processing_year) {
      core::InformOk("Nelze zrušit", "Zaměstnance nelze zrušit - není ukončen pracovní poměr\r" + name_and_number(e));
      return false;
    }
    if (core::InformYesNo("Zrušit zaměstnance?",
                          "Zaměstnanec: " + e.ItemTextByCode(377, 0) + " " + name_of(e) +
                              " má nástup tento měsíc\ra je již zaveden ve stavu. Chcete tohoto zaměstnance "
                              "skutečně zrušit?",
                          false) != 6) {
      return false;
    }
  }
  if (status == 10) {
    if (core::InformYesNo("Zrušit zaměstnance?",
                          "Zaměstnanec: " + e.ItemTextByCode(377, 0) + " " + name_of(e) +
                              " má mít nástup až příští měsíc\rChcete tohoto zaměstnance skutečně zrušit?",
                          false) != 6) {
      return false;
    }
    // Changed in memory here; the new status and the cancel flag then go to the file in the same
    // write.
    e.m().set_u8(kmen::PRACSTAV, 30);
  }
  const std::int32_t activity = e.ItemIntegerByCode(kActivityItem, 0);
  // A non-zero MPPNM means a payroll sheet exists this year and stops the cancelling. The
  // exception needs both conditions: with variant 35 an activity of 2 or 22 passes, while activity
  // 1 under variant 35, or activity 2 under variant 0, is refused.
  if (e.MPPNM() != 0 && !(env.variant_code == 35 && (activity == 2 || activity == 22))) {
    core::InformOk("Nelze zrušit", "Zaměstnance nelze zrušit - má v tomto roce mzdový list\r" + name_and_number(e));
    return false;
  }
  (void)e.SetCancelFlag(1);
  if (!write(list, e)) return false;
  gdpr_entry(e, 10, env);
  return true;
}

bool RestoreEmployee(TExtObjectListKmen& list, Type_Kmen_obj& e, const TListActionEnv& env) {
  if (!read_locked(list, e)) return false;
  (void)e.SetCancelFlag(0);
  // Restoring changes the cancel flag and nothing else, so no status or date is checked before the
  // write.
  if (!write(list, e)) return false;
  gdpr_entry(e, 12, env);
  return true;
}

bool ToggleCancelEmployee(TExtObjectListKmen& list, std::int32_t personal_number, const TListActionEnv& env) {
  Type_Kmen_obj* e =
      entry_checks(list, personal_number, env, 2, "Vyřazení/Obnova zaměstnance při této kombinaci nelze spustit");
  if (e == nullptr) return false;
  ActionLock lock(list, env.multi_user);
  if (!lock.Record(e->FPos())) {
    core::InformOk("Nelze provést", "Nelze provést akci - s daným záznamem pracuje ještě někdo jiný");
    return false;
  }
  const std::string line = std::to_string(e->PersonalNumber()) + " " + name_of(*e);
  // The flag decides the direction: 1 restores, 0 and 2 cancel, any other value does nothing.
  // Answering no short-circuits the && and leaves the record untouched. The lock is held until the
  // return, past the write and the log entry.
  switch (e->CancelFlag()) {
    case 1:
      return core::InformYesNo("Obnovit?", "Obnovit zrušeného zaměstnance: \r" + line, false) == 6 &&
             RestoreEmployee(list, *e, env);
    case 0:
    case 2:
      return core::InformYesNo("Zrušit?", "Zrušit zaměstnance: \r" + line, false) == 6 && CancelEmployee(list, *e, env);
    default: return false;
  }
}

bool RestoreEmployment(TExtObjectListKmen& list, std::int32_t personal_number, const TListActionEnv& env) {
  Type_Kmen_obj* e =
      entry_checks(list, personal_number, env, 3, "Obnovení pracovního poměru při této kombinaci nelze spustit");
  // These tests use the list's copy and save taking a lock for a hopeless case; the ones that
  // decide come after the record is read again.
  if (e == nullptr || e->CancelFlag() == 1 || e->WorkStatus() == 30 || e->WorkStatus() == 31) return false;
  ActionLock lock(list, env.multi_user);
  if (!lock.Record(e->FPos())) {
    core::InformOk("Nelze provést", "Nelze provést akci - s daným záznamem pracuje ještě někdo jiný");
    return false;
  }
  if (!read_locked(list, *e)) return false;
  // A copy of the record as the file holds it, kept so that a failed write can be undone in the
  // list.
  pel::master::KmenImage as_read = e->Image();
  const std::uint8_t status = e->WorkStatus();
  // Statuses below 8 and status 10 are employments that have not ended, so there is nothing to
  // restore.
  if (status < 8 || status == 10) {
    core::InformOk("Nelze", "Pracovní poměr není ukončen\r" + name_and_number(*e));
    return false;
  }
  const std::uint8_t activity = e->m().u8(kmen::PRACPOMER);
  const core::TYPDATUM ended = e->m().date(kmen::SKUTVYSTUP);
  // An empty end date counts as one of this year.
  const auto ended_since = [&ended](int year) { return core::IsEmptyDate(ended) || ended.ROK >= year; };
  // For these kinds the end must lie at least two years back: while 2026 is processed, an end in
  // 2025 or an empty date is refused and one in 2024 goes on.
  if ((activity == 2 || activity == 22 || e->m().u8(kmen::SPECPRACPOM) == 3) &&
      ended_since(env.processing_year - 1)) {
    core::InformOk("Nelze", "Zaměstnance nemůžeme obnovit\rDohoda o provedení práce nebo Zaměstnání malého "
                            "rozsahu\ra Datum ukončení PP je tento nebo minulý rok\r" +
                                name_and_number(*e));
    return false;
  }
  const std::string who = name_of(*e) + " ; " + std::to_string(e->PersonalNumber());
  // The second question is asked just after a yes to the first, because the yearly figures are
  // going to be cleared.
  if (core::InformYesNo("Obnovit pracovní poměr?",
                        "Obnovit pracovní poměr zaměstnance: " + who + "\r(Vymažou se nápočtové údaje) ?",
                        false) != 6 ||
      core::InformYesNo("Opravdu obnovit?",
                        "Skutečně obnovit pracovní poměr zaměstnance: " + who + "\r(Vymažou se nápočtové údaje) ?",
                        false) != 6)
    return false;
  // Activities 2 and 22 with an end this year have been turned away above, so the exemption
  // matters here for 4 and 6.
  if (ended_since(env.processing_year) && activity != 2 && activity != 4 && activity != 6 && activity != 22) {
    core::InformOk("Nelze", "Pracovní poměr je ukončen v tomto roce\r" + name_and_number(*e) +
                                "\rObnovte přes tlačítko \"Nový zaměstnanec\" a zvolte Opakovaný pracovní poměr");
    return false;
  }
  pel::master::KmenImage renewed = e->Image();
  ResetForRenewedEmployment(renewed, false, env.renewal);
  e->SetRecord(std::move(renewed), false);
  // On failure the list's record goes back to the image read under the lock, so that the list does
  // not show a renewal the file lacks.
  if (!write(list, *e)) {
    e->SetRecord(std::move(as_read), false);
    return false;
  }
  gdpr_entry(*e, 13, env);
  return true;
}

bool CancelUnit(TExtObjectListKmen& list, std::int32_t personal_number, const TListActionEnv& env) {
  Type_Kmen_obj* e = entry_checks(list, personal_number, env, 4, "Vyřazení útvaru při této kombinaci nelze spustit");
  if (e == nullptr) return false;
  const std::int32_t unit = e->m().i32(kmen::UTVAR);
  ActionLock lock(list, env.multi_user);
  // The loop below changes many records, so the whole file is locked once, before the questions,
  // and stays so until the return.
  if (!lock.WholeFile()) {
    core::InformOk("Info", "Data zaměstnance jsou právě editována jiným uživatelem,\n\rzkuste je otevřít později");
    return false;
  }
  const std::string u = std::to_string(unit);
  if (core::InformYesNo("Zrušit útvar?", "Chcete zrušit celý útvar: " + u + " ?", false) != 6) return false;
  if (core::InformYesNo("Skutečně zrušit?", "Opravdu chcete zrušit celý útvar: " + u + " ?", false) != 6) return false;
  bool any = false;
  for (int i = 0; i < list.Count(); ++i) {
    Type_Kmen_obj& x = *list.RecordAt(i);
    if (x.m().i32(kmen::UTVAR) != unit || x.CancelFlag() == 1) continue;
    // Each employee passes CancelEmployee's own checks and questions. A refusal does not end the
    // loop: with three employees and one refused, the other two are cancelled and the result is
    // true.
    if (CancelEmployee(list, x, env)) any = true;
  }
  return any;
}

bool RestoreUnit(TExtObjectListKmen& list, std::int32_t personal_number, const TListActionEnv& env) {
  Type_Kmen_obj* e = entry_checks(list, personal_number, env, 5, "Obnova útvaru při této kombinaci nelze spustit");
  if (e == nullptr) return false;
  const std::int32_t unit = e->m().i32(kmen::UTVAR);
  ActionLock lock(list, env.multi_user);
  if (!lock.WholeFile()) {
    core::InformOk("Info", "Data zaměstnance jsou právě editována jiným uživatelem,\n\rzkuste je otevřít později");
    return false;
  }
  if (core::InformYesNo("Obnovit útvar?", "Chcete obnovit celý útvar: " + std::to_string(unit) + " ?", false) != 6) {
    return false;
  }
  bool any = false;
  for (int i = 0; i < list.Count(); ++i) {
    Type_Kmen_obj& x = *list.RecordAt(i);
    // The mirror of CancelUnit's test: here the cancelled employees, with flag 1, are the ones
    // taken.
    if (x.m().i32(kmen::UTVAR) != unit || x.CancelFlag() != 1) continue;
    if (RestoreEmployee(list, x, env)) any = true;
  }
  return any;
}

bool RenumberUnit(TExtObjectListKmen& list, std::int32_t personal_number,
                  const std::function<std::optional<std::int32_t>(std::int32_t)>& choose, const TListActionEnv& env) {
  Type_Kmen_obj* e = entry_checks(list, personal_number, env, 6, nullptr);
  if (e == nullptr) return false;
  const std::int32_t unit = e->m().i32(kmen::UTVAR);
  ActionLock lock(list, env.multi_user);
  if (!lock.WholeFile()) {
    core::InformOk("Info", "Data zaměstnance jsou právě editována jiným uživatelem,\n\rzkuste je otevřít později");
    return false;
  }
  const std::string u = std::to_string(unit);
  if (core::InformYesNo("Přečíslovat?", "Chcete přečíslovat celý útvar a nákladové středisko: " + u + " ?", false) != 6) {
    return false;
  }
  std::int32_t target = 0;
  for (;;) {
    // An unset `choose` counts as no answer, which ends the action before anything is changed.
    const std::optional<std::int32_t> n = choose ? choose(unit) : std::nullopt;
    if (!n) return false;
    if (*n == unit) {
      // The same number was chosen. Answer 7, no, goes back to choosing; any other answer ends the
      // action, since there would be nothing to do.
      if (core::InformYesNo("Správně?", "Původní útvar: " + u + " je shodný s novým útvarem: " + std::to_string(*n) +
                                            "\rŽádná změna tedy nebude. Je to takto správně ?",
                            true) != 7) {
        return false;
      }
      continue;
    }
    const int answer = core::InformYesNoCancel(
        "Správně?", "Útvar: " + u + " bude nahrazen novým útvarem: " + std::to_string(*n) + "\rJe to takto správně ?",
        true);
    // Answer 2 cancels and 6 accepts the number; a no falls through to another round of choosing.
    if (answer == 2) return false;
    if (answer == 6) {
      target = *n;
      break;
    }
  }
  std::unique_ptr<payrolldata::THrubeMzdyStream> gross_wages;
  if (!open_gross_wages(gross_wages)) return false;
  bool written = false;
  for (int i = 0; i < list.Count(); ++i) {
    Type_Kmen_obj& x = *list.RecordAt(i);
    // Every record is read from the file before its unit is compared, because the list's copy may
    // be out of date. One that cannot be read is skipped after its message.
    if (!read_locked(list, x)) continue;
    bool changed = false;
    if (x.m().i32(kmen::UTVAR) == unit) {
      x.m().set_i32(kmen::UTVAR, target);
      // The monthly units are indexed by month, so the check keeps a month outside 1 to 12 from
      // being used as an index.
      if (env.processing_month >= 1 && env.processing_month <= 12) {
        x.m().set_i32(kmen::UTVARMES, target, env.processing_month);
      }
      changed = true;
    }
    // Tested apart from the unit itself. When 12 becomes 15, an employee of unit 20 whose item 254
    // is 12 is changed as well, and one of unit 12 whose item 254 is 30 keeps the 30.
    if (x.ItemIntegerByCode(254, 0) == unit) {
      (void)x.SetItemByCode(254, 0, std::to_string(target));
      changed = true;
    }
    // Both changes go out in one write, and untouched records are not written at all.
    if (changed && write(list, x)) written = true;
  }
  // The master file stays locked until the gross wages are renumbered too:
  // another user's renumbering of the same units waits for both.
  if (gross_wages) renumber_gross_wage_units(*gross_wages, unit, target);
  // The gross-wage file is closed before the master lock is released. The result returned speaks
  // of the master records alone.
  gross_wages.reset();
  lock.Release();
  return written;
}

}  // namespace pel::editors::master
