#include "editors/bulk/engine/BulkItemSave.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "core/app/current_user.h"
#include "params/files/TCommonException.h"
#include "params/sessions/session_locks.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "records/logs/U_ZmenKmenUd.h"

namespace pel::editors::bulk {
namespace {

namespace kmen = pel::master::kmen;

void Say(const std::string& text, char kind) { platform::show_message(platform::kInfoCaption, text, kind); }

std::string TrimRight(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::int32_t IntOf(std::string_view text) {
  const std::string t = Trim(text);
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
    const params::TParamSpust_obj* start = params::StartParamsOrNull();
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

// One changed row of a bulk save: the employee found in the list, his record
// read again under its lock (what other users changed meanwhile in other
// items is kept), changed by `apply` and written. Every failure lets the
// lock go and is said; true when the record was written.
bool WriteEmployeeChange(pel::master::TExtObjectListKmen& list, std::int32_t id, const std::string& error_tail,
                         const TBulkItemSaveContext& ctx,
                         const std::function<void(pel::master::Type_Kmen_obj&)>& apply) {
  pel::master::TKmenStream* stream = list.FileStream();
  pel::master::Type_Kmen_obj* employee = list.FindById(id);
  if (employee == nullptr || stream == nullptr) {
    // A row whose employee the list does not hold has no record to write to.
    Say("Chyba - zaměstnanec Idzam :" + std::to_string(id) + " není v seznamu zaměstnanců, údaj nelze uložit", 'W');
    return false;
  }
  if (ctx.multi_user && list.LockForChange(*employee, false) != params::TReadLockResult::Read) {
    stream->UnlockAll();
    Say(HeldRecordMessage(id, employee->NameField()), 'E');
    return false;
  }
  try {
    apply(*employee);
  } catch (const std::exception&) {
    if (ctx.multi_user) stream->UnlockAll();
    Say("Při přípravě dat pro uložení došlo k chybě, data nebudou uložena\n\r(Nelze uložit údaj" + error_tail, 'E');
    return false;
  }
  bool written = false;
  try {
    written = list.WriteChanged(*employee, ctx.multi_user);
  } catch (const params::TCommonException&) {
    written = false;
  }
  if (!written) {
    if (ctx.multi_user) stream->UnlockAll();
    Say("Chyba při ukládání dat.\n\r(Nelze uložit údaj" + error_tail, 'E');
    return false;
  }
  return true;
}

}  // namespace

bool SaveBulkMasterItem(pel::master::TExtObjectListKmen& list, const std::string& key,
                        std::vector<TBulkItemRow>& rows, const TBulkItemSaveContext& ctx) {
  int errors = 0;
  int failed = 0;
  ChangeLog log;
  for (TBulkItemRow& row : rows) {
    if (errors > 5) {
      if (!ctx.ask_go_on || !ctx.ask_go_on()) return false;
      errors -= 5;
    }
    const std::int32_t id = IntOf(row.id_text);
    if (id < 100) {
      Say("Interní chyba - chybné idzam" + std::to_string(id), 'W');
      continue;
    }
    std::string new_value = Trim(row.new_value);
    std::string old_value = Trim(row.old_value);
    if (IsMonthBlankItem(key)) {
      if (new_value.empty()) new_value = " ";
      if (old_value.empty()) old_value = " ";
    }
    if (new_value.empty() && ctx.has_default_value) new_value = "0";
    if (new_value == old_value) continue;
    const std::string error_tail = " - " + key + " pro zaměstnance IdZam : " + std::to_string(id) + ")";
    const bool written = WriteEmployeeChange(list, id, error_tail, ctx, [&](pel::master::Type_Kmen_obj& employee) {
      std::string value = new_value;
      if (key == "4d" && value != "0" && employee.m().u8(kmen::KATZPRAC) > 2) value = "0";
      if (!employee.SetItemByKey(key, value)) throw std::runtime_error("item not set");
      auto m = employee.m();
      if (key == "1b" && ctx.processing_month >= 1 && ctx.processing_month <= 12)
        m.set_i32(kmen::UTVARMES, IntOf(value), ctx.processing_month);
      // The daily working time follows the weekly one for an employee on the
      // company's calendar.
      if (key == "5a" && m.u8(kmen::PRACSTAV) != 30 && (m.u8(kmen::KATZPRAC) == 1 || m.u8(kmen::KATZPRAC) == 2) &&
          m.u8(kmen::KATPRODOV) != 6 && m.u8(kmen::KATPRODOV) != 9 && m.u8(kmen::KALENDAR) == 0) {
        const int weekly = m.i16(kmen::SKUTUVAZEK);
        m.set_i16(kmen::DENNIUVAZ, static_cast<std::int16_t>(weekly >= 0 ? (weekly * 2 + 5) / 10 : -((-weekly * 2 + 5) / 10)));
      }
    });
    if (!written) {
      ++errors, ++failed;
      continue;
    }
    log.Append(key, old_value, new_value, id);
    row.old_value = new_value;
    row.saved = true;
  }
  return failed == 0;
}

std::string HeldRecordMessage(std::int32_t id, const std::string& name) {
  std::string users;
  if (const params::TParamSpust_obj* sp = params::StartParamsOrNull()) {
    const auto facts = core::CurrentUserFacts();
    users = params::GetLoggedInUsersText(*sp, facts ? facts->Login : std::string());
  }
  return "Data zaměstnance Idzam :" + std::to_string(id) + " " + name +
         " právě někdo edituje, zkuste uložit později\n\rPřihlášení uživatelé (kromě Vás):\r" + users;
}

bool SaveBulkMasterItems(pel::master::TExtObjectListKmen& list, const std::vector<std::string>& keys,
                         std::vector<TBulkItemsRow>& rows, const TBulkItemSaveContext& ctx) {
  if (keys.empty()) return false;
  int errors = 0;
  int failed = 0;
  for (TBulkItemsRow& row : rows) {
    if (errors > 5) {
      if (!ctx.ask_go_on || !ctx.ask_go_on()) return false;
      errors -= 5;
    }
    const std::int32_t id = IntOf(row.id_text);
    if (id < 100) {
      Say("Interní chyba - chybné idzam" + std::to_string(id), 'W');
      continue;
    }
    std::vector<std::string> values(keys.size());
    bool differs = false;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      values[k] = k < row.new_values.size() ? TrimRight(row.new_values[k]) : std::string();
      const std::string old = k < row.old_values.size() ? TrimRight(row.old_values[k]) : std::string();
      differs = differs || values[k] != old;
    }
    if (!differs) continue;
    const std::string error_tail = " - " + keys.front() + " pro zaměstnance IdZam : " + std::to_string(id) + ")";
    const bool written = WriteEmployeeChange(list, id, error_tail, ctx, [&](pel::master::Type_Kmen_obj& employee) {
      for (std::size_t k = 0; k < keys.size(); ++k) {
        if (!employee.SetItemByKey(keys[k], values[k])) throw std::runtime_error("item not set");
      }
    });
    if (!written) {
      ++errors, ++failed;
      continue;
    }
    row.old_values = values;
    row.saved = true;
  }
  return failed == 0;
}

}  // namespace pel::editors::bulk
