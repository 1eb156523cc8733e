#include "editors/bulk/engine/BulkItemSave.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenMerge.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "core/app/current_user.h"
#include "core/archive/digests.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/files/TCommonException.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/DfdDefinition.h"
#include "records/dfd/Udaj_spec.h"
#include "records/layouts/persmem.h"
#include "records/logs/master_change_log.h"
#include "editors/bulk/engine/BulkItemColumns.h"
#include "tableview/engine/ViewColumn.h"

namespace pel::editors::bulk {
namespace {

namespace kmen = pel::master::kmen;
namespace persmem = pel::master::persmem;

void Say(const std::string& text, char kind) { platform::show_message(platform::kInfoCaption, text, kind); }

std::int32_t IntOf(std::string_view text) {
  const std::string t = pel::core::TrimSpaces(text);
  std::int32_t v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  return r.ec == std::errc() && r.ptr == t.data() + t.size() ? v : 0;
}

bool IsMonthBlankItem(const std::string& key) {
  // "64L1"-"64L12", "64P1"-"64P12", "64_1"-"64_12": an empty text is kept as " ".
  return key.size() >= 4 && key.rfind("64", 0) == 0 && (key[2] == 'L' || key[2] == 'P' || key[2] == '_');
}

// The change log, opened (and created when missing) on the first change of
// a save and kept for its other rows; a failure of the log never stops the
// save.
class ChangeLog {
 public:
  void Append(const std::string& key, const std::string& old_value, const std::string& new_value, std::int32_t id) {
    try {
      if (!tried_) Open();
      if (!stream_) return;
      records::Type_ZmenKmenUd_obj entry;
      entry.SetItem(key);
      entry.SetOldValue(old_value);
      entry.SetNewValue(new_value);
      entry.SetEmployeeId(id);
      entry.SetKind(1);
      (void)stream_->AppendEntry(entry);
    } catch (const std::exception&) {
    }
  }

 private:
  void Open() {
    tried_ = true;
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    if (start == nullptr) return;
    const std::string path = start->GetPeriodDataDir(0) + "MZ_ZMKMA.DTA";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      records::TExtObjectListZmenKmenUd log;
      log.CreateNewFile();
      log.CloseFile();
    }
    stream_ = records::TZmenKmenUdStream::Create(path);
  }

  bool tried_ = false;
  std::unique_ptr<records::TZmenKmenUdStream> stream_;
};

// The text of a row refused because another user saved the very item since
// the screen showed it.
std::string ChangedMeanwhileText(const std::string& key, std::int32_t id, const std::string& name) {
  return std::string(payrolldata::kListChangedText) + "\n\r(Nelze uložit údaj - " + key + " pro zaměstnance IdZam : " +
         std::to_string(id) + " " + pel::core::TrimSpaces(name) + ")";
}

// Whether `record` (as the file holds it now) still holds `shown`, the
// value the screen showed for the item: the shown text is put into the
// record and must read back as what the record holds, so that "1" and
// "1.00" or an empty date and "00.00.0000" count alike. `keep`/`undo`
// bring the record back afterwards.
template <class Record, class Keep, class Undo>
bool StillHolds(Record& record, const std::string& key, const std::string& shown, Keep keep, Undo undo) {
  const std::string now = pel::core::TrimSpaces(record.ItemText(key));
  if (pel::core::TrimSpaces(shown) == now) return true;
  auto kept = keep(record);
  bool same = false;
  try {
    same = record.SetItemByKey(key, shown) && pel::core::TrimSpaces(record.ItemText(key)) == now;
  } catch (const std::exception&) {
    same = false;
  }
  undo(record, std::move(kept));
  return same;
}

// The same for a master record: another user saved the item since the
// screen showed `shown`, unless the record holds it or already `wanted`.
bool ChangedMeanwhile(pel::master::Type_Kmen_obj& employee, const std::string& key, const std::string& shown,
                      const std::string& wanted) {
  const auto keep = [](pel::master::Type_Kmen_obj& e) { return e.Image(); };
  const auto undo = [](pel::master::Type_Kmen_obj& e, pel::master::KmenImage image) {
    e.SetRecord(std::move(image), false);
  };
  return !StillHolds(employee, key, shown, keep, undo) && !StillHolds(employee, key, wanted, keep, undo);
}

// One changed row of a bulk save: the employee found in the list, his record
// read again under its lock (what other users changed meanwhile in other
// items is kept), changed by `apply` and written. Every failure lets the
// lock go, is said (`apply` answers false after saying it itself) and
// leaves the employee's record in the list as it was; true when the record
// was written.
bool WriteEmployeeChange(pel::master::TExtObjectListKmen& list, std::int32_t id, const std::string& error_tail,
                         const TBulkItemSaveContext& ctx,
                         const std::function<bool(pel::master::Type_Kmen_obj&)>& apply) {
  pel::master::TKmenStream* stream = list.FileStream();
  pel::master::Type_Kmen_obj* employee = list.FindById(id);
  if (employee == nullptr || stream == nullptr) {
    // A row whose employee the list does not hold has no record to write to.
    Say("Chyba - zaměstnanec Idzam :" + std::to_string(id) + " není v seznamu zaměstnanců, údaj nelze uložit", 'W');
    return false;
  }
  if (ctx.multi_user && list.LockForChange(*employee, false) != base::TReadLockResult::Read) {
    stream->UnlockAll();
    Say(HeldRecordMessage(id, employee->NameField()), 'E');
    return false;
  }
  // Without record locks the list's copy is still read again: another
  // screen of this program may have saved the employee since the load, and
  // the change is judged against what the file holds. A record the file
  // holds but that cannot be read is not written from the old copy.
  if (!ctx.multi_user && !pel::master::ReadAfresh(list, *employee) && employee->FPos() < stream->GetRecordCount()) {
    Say("Chyba při ukládání dat.\n\r(Nelze uložit údaj" + error_tail, 'E');
    return false;
  }
  const pel::master::KmenImage before = employee->Image();
  const auto restore = [&] {
    if (ctx.multi_user) stream->UnlockAll();
    employee->SetRecord(pel::master::KmenImage(before), false);
  };
  try {
    if (!apply(*employee)) {
      restore();
      return false;
    }
  } catch (const std::exception&) {
    restore();
    Say("Při přípravě dat pro uložení došlo k chybě, data nebudou uložena\n\r(Nelze uložit údaj" + error_tail, 'E');
    return false;
  }
  bool written = false;
  try {
    // Under the record lock the copy is the file's record with this change;
    // without it the file may have changed since the reading, so only the
    // fields this change set go into the record read once more.
    written = ctx.multi_user ? list.WriteChanged(*employee, true)
                             : pel::master::WriteOwnChangesAfresh(list, *employee, before);
  } catch (const base::TCommonException&) {
    written = false;
  }
  if (!written) {
    restore();
    Say("Chyba při ukládání dat.\n\r(Nelze uložit údaj" + error_tail, 'E');
    return false;
  }
  return true;
}

enum class RowTurn { Take, Skip, Stop };

// The start of each row's turn: the progress told (when `index` is given),
// the user asked whether to go on after every five problems, and a row
// without a real employee ID said and skipped.
RowTurn BeginRow(const TBulkItemSaveContext& ctx, int& errors, int* index, const std::string& id_text,
                 std::int32_t& id) {
  if (index && ctx.progress) ctx.progress(++*index);
  if (errors > 5) {
    if (!ctx.ask_go_on || !ctx.ask_go_on()) return RowTurn::Stop;
    errors -= 5;
  }
  id = IntOf(id_text);
  if (id < 100) {
    Say("Interní chyba - chybné idzam" + std::to_string(id), 'W');
    return RowTurn::Skip;
  }
  return RowTurn::Take;
}

// The employee's personnel record: the one linked to him, else the list's
// by his ID; null without one (or without the list's stream to write it).
pel::master::Type_Pers_obj* PersonnelRecordOf(pel::master::TExtObjectListKmen& list,
                                              pel::master::TExtObjectListPers& personnel, std::int32_t id,
                                              pel::master::Type_Kmen_obj*& employee) {
  employee = list.FindById(id);
  if (employee == nullptr || personnel.Stream() == nullptr) return nullptr;
  auto* person = dynamic_cast<pel::master::Type_Pers_obj*>(employee->PersonalRecord());
  return person != nullptr ? person : personnel.FindByEmployeeId(id);
}

pel::master::TPersMemRecord KeepPersonnel(pel::master::Type_Pers_obj& p) { return p.Record(); }
void UndoPersonnel(pel::master::Type_Pers_obj& p, pel::master::TPersMemRecord record) { p.SetRecord(record); }

std::string MissingPersonnelText(std::int32_t id) {
  return "Chyba - Personální data zaměstnance Idzam :" + std::to_string(id) + " nelze načíst a uložit";
}

// The item as the clerk knows it: its code and, when its definition names
// it, the name ("61a - Rodné příjmení").
std::string ItemCaption(int dfd_file, const std::string& key) {
  records::Type_Udaj_spec_obj spec;
  if (!spec.LoadByKey(dfd_file, key)) return key;
  const std::string name = pel::core::TrimSpaces(records::DefName(spec.Definition()));
  return name.empty() ? key : key + " - " + name;
}

// The records keep their texts in Windows-1250: a letter it lacks would be
// stored as another ("ø" as "o", "б" as "?") without a word. A save with
// such a letter in any of its rows is refused before anything is written,
// naming the item, the employee and the letter; true when every row fits.
bool LettersFitTheRecords(int dfd_file, const std::string& key, const std::vector<std::string>& id_texts,
                          const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string refusal = core::Windows1250Refusal(values[i]);
    if (refusal.empty()) continue;
    Say(ItemCaption(dfd_file, key) + ": " + refusal + ", data nebudou uložena\n\r(Nelze uložit údaj - " + key +
            " pro zaměstnance IdZam : " + pel::core::TrimSpaces(id_texts[i]) + ")",
        'E');
    return false;
  }
  return true;
}

bool LettersFitTheRecords(int dfd_file, const std::string& key, const std::vector<TBulkItemRow>& rows) {
  std::vector<std::string> ids, values;
  for (const TBulkItemRow& row : rows) {
    ids.push_back(row.id_text);
    values.push_back(row.new_value);
  }
  return LettersFitTheRecords(dfd_file, key, ids, values);
}

bool KeyNumberInRange(const std::string& key, std::string_view prefix, int first, int last) {
  if (key.size() != prefix.size() + 2 || key.rfind(prefix, 0) != 0) return false;
  const int n = IntOf(key.substr(prefix.size()));
  return n >= first && n <= last;
}

// The master items whose change brings more with it: the value as stored
// from the value given, and what follows in the record once it is stored
// (after the holiday entitlement, for an item that has one).
struct TMasterItemRule {
  void (*adjust)(pel::master::FieldBytes m, std::string& value) = nullptr;
  void (*follow)(pel::master::FieldBytes& m, const std::string& value, const TBulkItemSaveContext& ctx) = nullptr;
};

constexpr auto kMasterItemRules = platform::MakeComputedItems<TMasterItemRule>({
    {"4d",
     {.adjust = [](pel::master::FieldBytes m, std::string& value) {
        if (value != "0" && m.u8(kmen::KATZPRAC) > 2) value = "0";
      }}},
    {"1b",
     {.follow =
          [](pel::master::FieldBytes& m, const std::string& value, const TBulkItemSaveContext& ctx) {
            if (ctx.processing_month >= 1 && ctx.processing_month <= 12)
              m.set_i32(kmen::UTVARMES, IntOf(value), ctx.processing_month);
          }}},
    // The daily working time follows the weekly one for an employee on the
    // company's calendar.
    {"5a",
     {.follow =
          [](pel::master::FieldBytes& m, const std::string&, const TBulkItemSaveContext&) {
            if (m.u8(kmen::PRACSTAV) != 30 && (m.u8(kmen::KATZPRAC) == 1 || m.u8(kmen::KATZPRAC) == 2) &&
                m.u8(kmen::KATPRODOV) != 6 && m.u8(kmen::KATPRODOV) != 9 && m.u8(kmen::KALENDAR) == 0) {
              const int weekly = m.i16(kmen::SKUTUVAZEK);
              m.set_i16(kmen::DENNIUVAZ, static_cast<std::int16_t>(weekly >= 0 ? (weekly * 2 + 5) / 10
                                                                               : -((-weekly * 2 + 5) / 10)));
            }
          }}},
});

}  // namespace

bool SaveBulkMasterItem(pel::master::TExtObjectListKmen& list, const std::string& key,
                        std::vector<TBulkItemRow>& rows, const TBulkItemSaveContext& ctx) {
  if (!LettersFitTheRecords(1, key, rows)) return false;
  int errors = 0;
  int failed = 0;
  ChangeLog log;
  int index = -1;
  const auto* found = kMasterItemRules.Find(key);
  const TMasterItemRule* rule = found != nullptr ? &found->fn : nullptr;
  for (TBulkItemRow& row : rows) {
    std::int32_t id = 0;
    const RowTurn turn = BeginRow(ctx, errors, &index, row.id_text, id);
    if (turn == RowTurn::Stop) return false;
    if (turn == RowTurn::Skip) continue;
    std::string new_value = pel::core::TrimSpaces(row.new_value);
    std::string old_value = pel::core::TrimSpaces(row.old_value);
    if (IsMonthBlankItem(key)) {
      if (new_value.empty()) new_value = " ";
      if (old_value.empty()) old_value = " ";
    }
    if (new_value.empty() && ctx.has_default_value) new_value = "0";
    // The hours of an item kept in hundredths come as the grid shows them:
    // compared, stored and logged as hundredths, as the record keeps them.
    const std::optional<std::string> new_stored = StoredItemValue(key, new_value);
    const std::string old_stored = StoredItemValue(key, old_value).value_or(old_value);
    if (new_stored && *new_stored == old_stored) continue;
    const std::string error_tail = " - " + key + " pro zaměstnance IdZam : " + std::to_string(id) + ")";
    const bool written = WriteEmployeeChange(list, id, error_tail, ctx, [&](pel::master::Type_Kmen_obj& employee) {
      if (!new_stored) throw std::runtime_error("not a number");
      if (ChangedMeanwhile(employee, key, old_stored, *new_stored)) {
        Say(ChangedMeanwhileText(key, id, employee.FullName(false)), 'W');
        return false;
      }
      std::string value = *new_stored;
      if (rule != nullptr && rule->adjust != nullptr) rule->adjust(employee.m(), value);
      if (!employee.SetItemByKey(key, value)) throw std::runtime_error("item not set");
      auto m = employee.m();
      // The entitlement is computed on a copy: a failure (said by the
      // computation) leaves the row unwritten.
      if (ctx.holiday && IsHolidayItem(key) && m.u8(kmen::PRACSTAV) != 30) {
        pel::master::KmenImage image = employee.Image();
        if (!payrolldata::ComputeEmployeeHolidayEntitlement(ctx.holiday->state_out ? 2 : 1, image.rec, false,
                                                             *ctx.holiday))
          return false;
        employee.SetRecord(std::move(image), false);
        m = employee.m();
      }
      if (rule != nullptr && rule->follow != nullptr) rule->follow(m, value, ctx);
      return true;
    });
    if (!written) {
      ++errors, ++failed;
      continue;
    }
    log.Append(key, old_stored, *new_stored, id);
    row.old_value = ShownItemValue(key, *new_stored);
    row.saved = true;
  }
  return failed == 0;
}

bool SaveBulkPersonnelItem(pel::master::TExtObjectListKmen& list, pel::master::TExtObjectListPers& personnel,
                           const std::string& key, std::vector<TBulkItemRow>& rows, const TBulkItemSaveContext& ctx) {
  // The password is kept as its digest, which any letter gives.
  if (key != persmem::HESLO_PRO_PRILOHU_QJO.key && !LettersFitTheRecords(pel::master::kPersDfdFile, key, rows))
    return false;
  int errors = 0;
  int failed = 0;
  ChangeLog log;
  int index = -1;
  const auto fail = [&](const std::string& text, char kind) {
    Say(text, kind);
    ++errors, ++failed;
  };
  for (TBulkItemRow& row : rows) {
    std::int32_t id = 0;
    const RowTurn turn = BeginRow(ctx, errors, &index, row.id_text, id);
    if (turn == RowTurn::Stop) return false;
    if (turn == RowTurn::Skip) continue;
    const std::string new_value = pel::core::TrimSpaces(row.new_value);
    if (new_value == pel::core::TrimSpaces(row.old_value)) continue;
    pel::master::Type_Kmen_obj* employee = nullptr;
    pel::master::Type_Pers_obj* person = PersonnelRecordOf(list, personnel, id, employee);
    pel::master::TPersStream* stream = personnel.Stream();
    if (person == nullptr) {
      fail(MissingPersonnelText(id), 'W');
      continue;
    }
    const std::string error_tail = " - " + key + " pro zaměstnance IdZam : " + std::to_string(id) + ")";
    pel::master::TPersMemRecord record = person->Record();
    if (!ctx.multi_user) {
      // Without record locks the record is still read again, so that what
      // another screen saved in its other items is not written back over.
      pel::master::TPersReadResult read = pel::master::TPersReadResult::NotRead;
      {
        base::TReadThroughScope through(*stream);
        read = stream->ReadRecord(record, person->RecordPosition(), id, false, "XX", 0);
      }
      if (read != pel::master::TPersReadResult::Read) {
        fail(MissingPersonnelText(id), 'W');
        continue;
      }
    } else if (stream->ReadRecord(record, person->RecordPosition(), id, true, "XX", 0) !=
               pel::master::TPersReadResult::Read) {
      stream->UnlockAll();
      std::string users;
      if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
        const auto facts = core::CurrentUserFacts();
        users = base::GetLoggedInUsersText(*sp, facts ? facts->Login : std::string());
      }
      fail("Personální data zaměstnance Idzam :" + std::to_string(id) + " " + employee->NameField() +
               " právě někdo edituje, zkuste uložit později\n\r(nebo jiná chyba - návaznost dat Kmen x Pers):\n\r"
               "Přihlášení uživatelé (kromě Vás):\r" + users,
           'E');
      continue;
    }
    // The item is set on a copy: the list's record changes only with the file.
    pel::master::Type_Pers_obj changed(record);
    // The attachment password is kept as its digest.
    const bool password = key == persmem::HESLO_PRO_PRILOHU_QJO.key;
    const std::string wanted = password && !new_value.empty() ? core::Md5Hex(new_value) : new_value;
    if (!StillHolds(changed, key, pel::core::TrimSpaces(row.old_value), KeepPersonnel, UndoPersonnel) &&
        !StillHolds(changed, key, wanted, KeepPersonnel, UndoPersonnel)) {
      if (ctx.multi_user) stream->UnlockAll();
      fail(ChangedMeanwhileText(key, id, employee->FullName(false)), 'W');
      continue;
    }
    try {
      if (!changed.SetItemByKey(key, wanted)) throw std::runtime_error("item not set");
    } catch (const std::exception&) {
      if (ctx.multi_user) stream->UnlockAll();
      fail("Při přípravě dat pro uložení došlo k chybě, data nebudou uložena\n\r(Nelze uložit údaj" + error_tail, 'E');
      continue;
    }
    if (key == persmem::VYPLATNI_LISTKY_E_MAILEM.key) {
      // The master record keeps the payslip-by-mail switch as a flag, as the
      // personal-data load keeps the two in step.
      const bool mail = IntOf(new_value) != 0;
      const bool written = WriteEmployeeChange(list, id, error_tail, ctx, [&](pel::master::Type_Kmen_obj& e) {
        e.m().set_u8(kmen::VYPLATNILISTKYMAILEM, mail ? 1 : 0);
        return true;
      });
      if (!written) {
        if (ctx.multi_user) stream->UnlockAll();
        ++errors, ++failed;
        continue;
      }
      log.Append(key, pel::core::TrimSpaces(row.old_value), new_value, id);
    }
    changed.CopyRecordTo(record);
    bool written = false;
    try {
      written = stream->WriteRecord(record, ctx.multi_user);
    } catch (const base::TCommonException&) {
      written = false;
    }
    if (!written) {
      if (ctx.multi_user) stream->UnlockAll();
      fail("Chyba při ukládání personálních dat.\n\r(Nelze uložit údaj" + error_tail, 'E');
      continue;
    }
    person->SetRecord(record);
    row.old_value = password ? pel::core::TrimSpaces(person->ItemText(key)) : new_value;
    row.saved = true;
  }
  return failed == 0;
}

namespace {

constexpr const char* kUserDataHeld = "S některými daty již pracuje jiný uživatel, zkuste měnit údaje později";

std::string MissingUserDataText(std::int32_t id) {
  return "Chyba - Personální uživatelská data zaměstnance Idzam :" + std::to_string(id) + " nelze načíst a uložit";
}

// The personnel record locks of a save, released on every path.
class PersonnelLocks {
 public:
  explicit PersonnelLocks(pel::master::TPersStream* stream) : stream_(stream) {}
  ~PersonnelLocks() {
    if (stream_ != nullptr) stream_->UnlockAll();
  }
  PersonnelLocks(const PersonnelLocks&) = delete;
  PersonnelLocks& operator=(const PersonnelLocks&) = delete;
  bool Take(const std::vector<std::int32_t>& positions) {
    if (stream_ == nullptr) return false;
    stream_->InitLockSlots(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
      if (!stream_->LockRecordInSlot(i, positions[i])) return false;
    return true;
  }

 private:
  pel::master::TPersStream* stream_;
};

}  // namespace

bool SaveBulkUserDataItem(pel::master::TExtObjectListKmen& list, pel::master::TExtObjectListPers& personnel,
                          pel::payrolldata::TExtObjectListUzivData& values, const std::string& key,
                          std::vector<TBulkItemRow>& rows, const TBulkItemSaveContext& ctx) {
  using pel::payrolldata::Type_UzivData_obj;
  if (!LettersFitTheRecords(pel::master::kPersDfdFile, key, rows)) return false;
  int errors = 0;
  int failed = 0;
  int index = -1;
  const auto fail = [&](const std::string& text, char kind) {
    Say(text, kind);
    ++errors, ++failed;
  };
  struct Change {
    TBulkItemRow* row;
    std::int32_t id;
    Type_UzivData_obj* record;  // the list's values of the employee
    std::string value;
    std::string name;
  };
  std::vector<Change> changes;
  std::vector<std::int32_t> positions;
  for (TBulkItemRow& row : rows) {
    std::int32_t id = 0;
    const RowTurn turn = BeginRow(ctx, errors, &index, row.id_text, id);
    if (turn == RowTurn::Stop) return false;
    if (turn == RowTurn::Skip) continue;
    const std::string new_value = pel::core::TrimSpaces(row.new_value);
    if (new_value == pel::core::TrimSpaces(row.old_value)) continue;
    pel::master::Type_Kmen_obj* employee = nullptr;
    pel::master::Type_Pers_obj* person = PersonnelRecordOf(list, personnel, id, employee);
    if (person == nullptr || person->RecordPosition() < 1) {
      fail(MissingPersonnelText(id), 'W');
      continue;
    }
    auto* record = dynamic_cast<Type_UzivData_obj*>(employee->UserDataRecord());
    if (record == nullptr) record = values.FindByEmployeeId(id);
    // Values not in the file yet go to the number of his personnel record,
    // as a new employee's are written; record 0 of the file is nobody's.
    if (record != nullptr && record->record_number < 1 && record->employee_id == id)
      record->record_number = person->RecordPosition();
    if (record == nullptr || record->record_number < 1) {
      fail(MissingUserDataText(id), 'W');
      continue;
    }
    // Set on a copy first: a value the item cannot take is said before any
    // lock is taken.
    Type_UzivData_obj trial = *record;
    try {
      if (!trial.SetItemByKey(key, new_value)) throw std::runtime_error("item not set");
    } catch (const std::exception&) {
      fail("Při přípravě dat pro uložení došlo k chybě, data nebudou uložena\n\r(Nelze uložit údaj - " + key +
               " pro zaměstnance IdZam : " + std::to_string(id) + ")",
           'E');
      continue;
    }
    changes.push_back({&row, id, record, new_value, employee->FullName(false)});
    positions.push_back(person->RecordPosition());
  }
  if (changes.empty()) return failed == 0;
  PersonnelLocks locks(ctx.multi_user ? personnel.Stream() : nullptr);
  if (ctx.multi_user && !locks.Take(positions)) {
    Say(kUserDataHeld, 'W');
    return false;
  }
  try {
    values.OpenForUpdate();
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
  for (Change& c : changes) {
    if (errors > 5) {
      if (!ctx.ask_go_on || !ctx.ask_go_on()) break;
      errors -= 5;
    }
    const std::string error_tail = " - " + key + " pro zaměstnance IdZam : " + std::to_string(c.id) + ")";
    // What the file holds now, with what others changed in the other items.
    Type_UzivData_obj fresh;
    if (!values.ReadFromFile(c.record->record_number, fresh) ||
        (fresh.employee_id != 0 && fresh.employee_id != c.id)) {
      fail(MissingUserDataText(c.id), 'W');
      continue;
    }
    fresh.employee_id = c.id;
    const auto keep = [](Type_UzivData_obj& r) { return r; };
    const auto undo = [](Type_UzivData_obj& r, Type_UzivData_obj kept) { r = std::move(kept); };
    if (!StillHolds(fresh, key, pel::core::TrimSpaces(c.row->old_value), keep, undo) && !StillHolds(fresh, key, c.value, keep, undo)) {
      fail(ChangedMeanwhileText(key, c.id, c.name), 'W');
      continue;
    }
    try {
      if (!fresh.SetItemByKey(key, c.value)) throw std::runtime_error("item not set");
    } catch (const std::exception&) {
      fail("Při přípravě dat pro uložení došlo k chybě, data nebudou uložena\n\r(Nelze uložit údaj" + error_tail, 'E');
      continue;
    }
    if (!values.WriteRecord(fresh)) {
      fail("Chyba při ukládání personálních dat.\n\r(Nelze uložit údaj" + error_tail, 'E');
      continue;
    }
    c.record->values = fresh.values;
    c.record->employee_id = fresh.employee_id;
    c.row->old_value = pel::core::TrimSpaces(c.record->ItemText(key));
    c.row->saved = true;
  }
  values.CloseFile();
  return failed == 0 && std::all_of(changes.begin(), changes.end(), [](const Change& c) { return c.row->saved; });
}

bool IsHolidayItem(const std::string& key) {
  static constexpr std::string_view kItems[] = {
      "1c",  "52d", "3f",  "3e",  "3abc", "10abc", "10j", "67abc", "68abc", "50c", "10d", "54def", "10g",
      "5a",  "5b",  "5c",  "50a", "50d",  "51a",   "51b", "51h",   "51c",   "51f", "51e", "51w",   "51d",
      "51j", "51v", "52a", "52b", "52e",  "52f",   "51t", "51s",   "51g"};
  for (std::string_view item : kItems)
    if (key == item) return true;
  return KeyNumberInRange(key, "98a", 1, 12) || KeyNumberInRange(key, "956", 1, 12);
}

namespace {

// The largest value the employee's form of a byte-8 definition can hold.
double EmployeeFormLimit(pel::master::Type_Kmen_obj& employee, records::Type_Udaj_spec_obj& spec) {
  employee.ApplyRecordFormat(spec);
  // The employee's form is its picture ("######" or "####.##"): its digits
  // say what fits, the width of the stored field says far more.
  int whole = 0, decimals = 0;
  bool after_point = false;
  for (char c : records::DefPicture(spec.Definition())) {
    if (c == '.' || c == ',') after_point = true;
    else if (c == '#' || c == '9') ++(after_point ? decimals : whole);
  }
  if (whole + decimals == 0) return tableview::MaxValueOfDefinition(spec.Definition());
  const double scale = std::pow(10.0, decimals);
  return std::round((std::pow(10.0, whole) - 1.0 / scale) * scale) / scale;
}

}  // namespace

double EmployeeItemLimit(pel::master::Type_Kmen_obj& employee, const std::string& key, double column_limit) {
  records::Type_Udaj_spec_obj spec;
  const int scale = pel::master::kmen_items::StoredScale(key);
  if (scale > 1) {
    // Typed in hours, kept in hundredths: the limit is what the stored field
    // holds (its definition's limit, the employee's form for byte 8) in
    // hours. The column's limit is not taken: it is this very answer of the
    // previous row.
    if (!spec.LoadByKey(1, key)) return -1;
    double stored = tableview::MaxValueOfDefinition(spec.Definition());
    if (spec.Definition()[records::dfd_offset::kCodeByte] == 8) {
      const double form = EmployeeFormLimit(employee, spec);
      if (form > 0) stored = stored > 0 ? std::min(stored, form) : form;
    }
    const int size = spec.Size();
    const double capacity = size >= 1 && size < 4 ? std::ldexp(1.0, 8 * size - 1) - 1 : 2147483647.0;
    stored = stored > 0 ? std::min(stored, capacity) : capacity;
    return std::floor(stored) / scale;
  }
  if (!spec.LoadByKey(1, key) || spec.Definition()[records::dfd_offset::kCodeByte] != 8) return column_limit;
  return EmployeeFormLimit(employee, spec);
}

std::string HeldRecordMessage(std::int32_t id, const std::string& name) {
  std::string users;
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    const auto facts = core::CurrentUserFacts();
    users = base::GetLoggedInUsersText(*sp, facts ? facts->Login : std::string());
  }
  return "Data zaměstnance Idzam :" + std::to_string(id) + " " + name +
         " právě někdo edituje, zkuste uložit později\n\rPřihlášení uživatelé (kromě Vás):\r" + users;
}

bool SaveBulkMasterItems(pel::master::TExtObjectListKmen& list, const std::vector<std::string>& keys,
                         std::vector<TBulkItemsRow>& rows, const TBulkItemSaveContext& ctx) {
  if (keys.empty()) return false;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    std::vector<std::string> ids, values;
    for (const TBulkItemsRow& row : rows) {
      ids.push_back(row.id_text);
      values.push_back(k < row.new_values.size() ? row.new_values[k] : std::string());
    }
    if (!LettersFitTheRecords(1, keys[k], ids, values)) return false;
  }
  int errors = 0;
  int failed = 0;
  for (TBulkItemsRow& row : rows) {
    std::int32_t id = 0;
    const RowTurn turn = BeginRow(ctx, errors, nullptr, row.id_text, id);
    if (turn == RowTurn::Stop) return false;
    if (turn == RowTurn::Skip) continue;
    std::vector<std::string> values(keys.size());
    std::vector<std::string> shown(keys.size());
    std::vector<bool> changed(keys.size(), false);
    bool differs = false;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      values[k] = k < row.new_values.size() ? core::TrimRepeated(" ", row.new_values[k], false, true) : std::string();
      shown[k] = k < row.old_values.size() ? core::TrimRepeated(" ", row.old_values[k], false, true) : std::string();
      changed[k] = values[k] != shown[k];
      differs = differs || changed[k];
    }
    if (!differs) continue;
    const std::string error_tail = " - " + keys.front() + " pro zaměstnance IdZam : " + std::to_string(id) + ")";
    const bool written = WriteEmployeeChange(list, id, error_tail, ctx, [&](pel::master::Type_Kmen_obj& employee) {
      // The row's items go in together or not at all: one another user
      // saved since the screen showed it refuses the row.
      for (std::size_t k = 0; k < keys.size(); ++k) {
        if (changed[k] && ChangedMeanwhile(employee, keys[k], shown[k], values[k])) {
          Say(ChangedMeanwhileText(keys[k], id, employee.FullName(false)), 'W');
          return false;
        }
      }
      // An item left as shown keeps what the record holds.
      for (std::size_t k = 0; k < keys.size(); ++k) {
        if (changed[k] && !employee.SetItemByKey(keys[k], values[k])) throw std::runtime_error("item not set");
      }
      return true;
    });
    if (!written) {
      ++errors, ++failed;
      continue;
    }
    for (std::size_t k = 0; k < keys.size(); ++k)
      if (changed[k]) shown[k] = values[k];
    row.old_values = shown;
    row.saved = true;
  }
  return failed == 0;
}

}  // namespace pel::editors::bulk
