/*
 * Reads and writes the items of an employee's personnel record that steer payslip mailing, and
 * sets the matching switch in the master record. Reading and saving share one helper that finds
 * the record by the position and ID held in the master record, and both then work on a copy in
 * memory. A save checks its input first, reads the record under a lock, changes the copy and
 * writes it back. The switch in the master record is a separate write that the save does not make.
 */
#include "editors/master/engine/PayslipMail.h"

#include <exception>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenMerge.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"

namespace pel::editors::master {

namespace {

namespace kmen = pel::master::kmen;

// The record is read with the master record's country and document kind,
// as every other reader of the personnel file does.
pel::master::TPersReadResult read_personal(pel::master::TPersStream& stream, const pel::master::Type_Kmen_obj& e,
                                           bool lock, pel::master::TPersMemRecord& out) {
  const auto m = e.m();
  return stream.ReadRecord(out, e.Ppos(), e.EmployeeId(), lock, m.text(kmen::STOBCANSTVI), m.u8(kmen::CIZINEC));
}

// Trimmed, so that an item filled with blanks counts as empty; the test for a saved password
// relies on it.
std::string item(pel::master::Type_Pers_obj& p, const char* key) { return core::TrimSpaces(p.ItemText(key)); }

// Text that does not parse gives 0, so a damaged switch reads as off instead of failing the whole
// read.
int number(pel::master::Type_Pers_obj& p, const char* key) {
  int code = 0;
  const std::int32_t v = core::ValIntBlankZero(item(p, key), code);
  return code == 0 ? v : 0;
}

}  // namespace

bool IsPlausibleEmail(const std::string& email) {
  // Empty passes, so that a save can clear the address.
  if (email.empty()) return true;
  if (core::utf8_length(email) > kPayslipEmailLength) return false;
  if (email.find_first_of(" \t\r\n;,") != std::string::npos) return false;
  const auto at = email.find('@');
  if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
  const std::string domain = email.substr(at + 1);
  const auto dot = domain.find('.');
  // Only the first dot is tested for its place: the domain "b.cz" passes with its dot at index 1,
  // ".cz" fails at index 0, and "b." fails on its last character.
  return dot != std::string::npos && dot > 0 && domain.back() != '.';
}

std::optional<TPayslipMail> ReadPayslipMail(const std::string& path, const pel::master::Type_Kmen_obj& employee) {
  if (employee.Ppos() <= 0) return std::nullopt;
  try {
    const auto stream = pel::master::TPersStream::CreateForRead(path);
    pel::master::TPersMemRecord record;
    if (read_personal(*stream, employee, false, record) != pel::master::TPersReadResult::Read) return std::nullopt;
    pel::master::Type_Pers_obj p(record);
    TPayslipMail m;
    m.email = item(p, "PE010");
    m.by_mail = number(p, "PE020") != 0;
    m.pdf = number(p, "PE042") == 1;
    // Each attachment kind has its own password item, so `pdf` must be set before this line
    // chooses the key.
    m.password_set = !item(p, m.pdf ? "PE043" : "PE019").empty();
    return m;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

TPayslipMailSave SavePayslipMail(const std::string& path, const pel::master::Type_Kmen_obj& employee,
                                 const TPayslipMail& settings, const std::string& new_password) {
  // Trimmed before the check, which refuses any blank; the trimmed form is also the one written.
  const std::string email = core::TrimSpaces(settings.email);
  if (!IsPlausibleEmail(email)) return TPayslipMailSave::BadEmail;
  if (core::utf8_length(new_password) > kPayslipPasswordLength) return TPayslipMailSave::PasswordTooLong;
  if (employee.Ppos() <= 0) return TPayslipMailSave::NoPersonalRecord;
  try {
    const auto stream = pel::master::TPersStream::CreateShared(path);
    pel::master::TPersMemRecord record;
    const auto read = read_personal(*stream, employee, true, record);
    // The lock belongs to someone else here, so there is nothing to release.
    if (read == pel::master::TPersReadResult::ReadButLocked) return TPayslipMailSave::Locked;
    const std::int32_t position = employee.Ppos();
    // For the failure exits below; it asks first whether the record is locked, since a failed read
    // need not have left a lock.
    const auto release = [&] {
      if (stream->IsRecordLocked(position)) stream->UnlockAll();
    };
    if (read != pel::master::TPersReadResult::Read) {
      release();
      return TPayslipMailSave::Failed;
    }
    pel::master::Type_Pers_obj p(record);
    // A new password goes to "PE043", which counts only for PDF, so typing one turns PDF on even
    // when `settings.pdf` is false.
    const bool pdf = settings.pdf || !new_password.empty();
    // The items are set in `p` alone. The first one refused ends the save before the write, so the
    // file never receives half of the settings.
    if (!p.SetItemByKey("PE010", email) || !p.SetItemByKey("PE020", settings.by_mail ? "1" : "0") ||
        !p.SetItemByKey("PE042", pdf ? "1" : "0") || (!new_password.empty() && !p.SetItemByKey("PE043", new_password))) {
      release();
      return TPayslipMailSave::Failed;
    }
    p.CopyRecordTo(record);
    const bool held = stream->IsRecordLocked(position);
    const bool written = stream->WriteRecord(record, held);
    if (!written) release();
    return written ? TPayslipMailSave::Saved : TPayslipMailSave::Failed;
  } catch (const std::exception&) {
    return TPayslipMailSave::Failed;
  }
}

bool WritePayslipMailSwitch(pel::master::TExtObjectListKmen& list, const pel::master::Type_Kmen_obj& employee,
                            bool by_mail) {
  auto copy = pel::master::Type_Kmen_obj::CreateFromRecord(employee.Image());
  copy->m().set_u8(kmen::VYPLATNILISTKYMAILEM, by_mail ? 1 : 0);
  // Names the switch alone, so that the copy's other fields, which may carry unsaved edits, are
  // not listed for writing.
  static constexpr pel::master::Field kSwitch[] = {kmen::VYPLATNILISTKYMAILEM};
  return pel::master::WriteFieldsAfresh(list, *copy, kSwitch);
}

const char* PayslipMailSaveText(TPayslipMailSave result) {
  switch (result) {
    case TPayslipMailSave::Saved: return "Údaje pro zasílání výplatních lístků byly uloženy";
    case TPayslipMailSave::NoPersonalRecord:
      return "Zaměstnanec nemá personální údaje, údaje pro zasílání výplatních lístků nelze uložit";
    case TPayslipMailSave::Locked:
      return "S personálními údaji zaměstnance právě pracuje jiný uživatel, uložte prosím později";
    case TPayslipMailSave::BadEmail: return "Zadaný e-mail není platná adresa";
    // The 20 repeats kPayslipPasswordLength as text; the two must change together.
    case TPayslipMailSave::PasswordTooLong: return "Heslo pro PDF může mít nejvýše 20 znaků";
    case TPayslipMailSave::Failed:
      return "Personální údaje se nepodařilo uložit, zůstávají beze změny\rKontaktujte prosím naši firmu";
  }
  return "";
}

}  // namespace pel::editors::master
