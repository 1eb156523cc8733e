#include "mainwindow/engine/BulkCancellation.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/reconciliation/ReconciliationRefunds.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;
namespace kf = master::kmen;

constexpr int kDeviationGroup = 1;
constexpr int kWageItemGroup = 2;
constexpr int kDeductionGroup = 3;

// What each code clears: the group of the monthly-item block (1
// deviations, 2 wage items, 3 deductions), the input file by documents it
// asks about and its texts.
struct TCancellation {
  int group;
  const char* input_file;
  const char* prepared_caption;
  const char* prepared_text;
  const char* caption;
  const char* text;
  const char* error;
  const char* task;
};

const TCancellation* cancellation_of(int code) {
  static const TCancellation kCancellations[] = {
      {3, "MZ_MESPS.DTA", nullptr, nullptr, "Zrušit vratky daně?",
       "Zrušit všem zaměstnancům všechny vratky ročního zúčtování daně?", "Při rušení vratek daně došlo k chybě",
       "Zrušení vratek ročního zúčtování daně"},
      {2, "MZ_MESPM.DTA", "Zrušit měsíční mzdové položky?",
       "Chcete zrušit všem zam. měsíční mzdové položky, ale v 1.2.1. máte\rnachystán soubor měsíčních mzdových "
       "položek po dokladech pro přihrání.\rJe to v pořádku? Chcete zrušit měsíční mzdové položky všem "
       "zaměstnancům?\r(Soubor po dokladech se rušit nebude)",
       "Zrušit měsíční mzdové položky?", "Zrušit všem zaměstnancům všechny měsíční mzdové položky?",
       "Při rušení měsíčních mzdových položek došlo k chybě", "Zrušení měsíčních mzdových položek"},
      {3, "MZ_MESPS.DTA", "Zrušit měsíční srážky?",
       "Chcete zrušit všem zam. měsíční srážky, ale v 1.2.2. máte\rnachystán soubor měsíčních srážek po dokladech "
       "pro přihrání.\rJe to v pořádku? Chcete zrušit měsíční srážky všem zaměstnancům?\r(Soubor po dokladech se "
       "rušit nebude)",
       "Zrušit měsíční srážky?", "Zrušit všem zaměstnancům všechny měsíční srážky?",
       "Při rušení měsíčních srážek došlo k chybě", "Zrušení měsíčních srážek"},
      {1, "MZ_MESPO.DTA", "Zrušit měsíční odchylky?",
       "Chcete zrušit všem zam. měsíční odchylky, ale v 1.2.3. máte\rnachystán soubor měsíčních odchylek po "
       "dokladech pro přihrání.\rJe to v pořádku? Chcete zrušit měsíční odchylky všem zaměstnancům?\r(Soubor po "
       "dokladech se rušit nebude)",
       "Zrušit měsíční odchylky?", "Zrušit všem zaměstnancům všechny měsíční odchylky?",
       "Při rušení měsíčních odchylek došlo k chybě", "Zrušení měsíčních odchylek"},
  };
  return code >= 3 && code <= 6 ? &kCancellations[code - 3] : nullptr;
}

// An input file by documents holds more than its header.
bool prepared(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > payrolldata::kMonthlyHeaderLength;
}

bool is_refund(const payrolldata::TVetaMesp& e) {
  return e.u16(payrolldata::mesp::KOD) == payrolldata::kRefundTaxKind || e.u16(payrolldata::mesp::KOD) == payrolldata::kRefundBonusKind;
}
payrolldata::TVetaMesp entry_at(std::span<const std::uint8_t> bytes) {
  payrolldata::TVetaMesp e;
  std::copy_n(bytes.begin(), payrolldata::kMonthlyEntryLength, e.Bytes().begin());
  return e;
}

// A prepared batch of deductions by documents with refunds of its own.
bool batch_has_refunds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t at = payrolldata::kMonthlyHeaderLength; at + payrolldata::kMonthlyEntryLength <= bytes.size();
       at += payrolldata::kMonthlyEntryLength) {
    const auto e = entry_at(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at,
                                      payrolldata::kMonthlyEntryLength));
    if (!e.IsFree() && is_refund(e)) return true;
  }
  return false;
}

// The files the pass changes; the second master file only when there is one.
std::vector<std::string> saved_files(const std::string& data) {
  std::vector<std::string> names{"MZ_KMEN.DTA", "MZ_MESP.DTA"};
  std::error_code ec;
  if (fs::exists(data + "MZ_KMEN2.DTA", ec)) names.push_back("MZ_KMEN2.DTA");
  return names;
}

// Each copy is written beside its target and renamed over it, so that a
// failed copy back never leaves a half-written master file in the month.
bool copy_files(const std::string& from, const std::string& to, const std::vector<std::string>& names) {
  std::error_code ec;
  fs::create_directories(to, ec);
  for (const std::string& name : names)
    if (!core::CopyFileChecked(from, name, to, name, 2, false)) return false;
  return true;
}

struct TPassFailure {
  std::string detail;
};

// Which entries of the group a pass clears; throws std::range_error for an
// entry whose code cannot be one of the group's.
using TEntryPredicate = std::function<bool(const payrolldata::TVetaMesp&)>;

// Clears the entries the predicate picks in the group of every employee
// (of the chosen ones when `only` is given); the master list is saved whole
// at the end. Throws TPassFailure with the failing step's detail.
void clear_items(int group, const TEntryPredicate& clear, const std::set<std::int32_t>* only,
                 const std::string& mesp_path) {
  master::TExtObjectListKmen list;
  (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
  if (list.DataDamaged || list.FileStream() == nullptr) throw TPassFailure{"(čtení věty kmene"};
  payrolldata::TDosMSOstream stream(mesp_path);
  for (int i = 0; i < list.Count(); ++i) {
    master::Type_Kmen_obj* employee = list.RecordAt(i);
    if (employee == nullptr || (only != nullptr && !only->contains(employee->EmployeeId()))) continue;
    payrolldata::Type_DosMSO_obj block;
    if (stream.ReadRecord(block, employee->FPos(), false) != payrolldata::TMonthlyReadResult::Read)
      throw TPassFailure{"(čtení věty měsíčních položek)"};
    int first_free = 0;
    int total = payrolldata::CountMonthlyItemEntries(std::span(block.Record()).first(payrolldata::kMonthlyRecordLength),
                                                     4, first_free);
    const bool mismatch = total != employee->Mesp();
    bool in_use = false, cleared = false;
    for (int position = payrolldata::kMonthlyGroupEntries; position >= 1; --position) {
      const std::span<std::uint8_t> entry = block.Entry(group, position);
      if (payrolldata::IsEmptyMonthlyItemEntry(entry)) continue;
      in_use = true;
      if (!clear(entry_at(entry))) continue;
      payrolldata::ClearMonthlyItemEntry(entry);
      --total;
      cleared = true;
    }
    if (!cleared && (in_use || !mismatch)) continue;
    employee->m().set_u8(kf::MESP, static_cast<std::uint8_t>(total));
    if (cleared && !stream.WriteRecord(block, false)) throw TPassFailure{"(zápis věty měsíčních položek)"};
  }
  if (!list.SaveAll()) throw TPassFailure{"(zápis věty kmene"};
}

// The number an entry of the group is marked by in the code lists: the
// wage item's number, the deduction kind, the deviation code.
int marked_number(int group, const payrolldata::TVetaMesp& e) {
  const int code = e.u16(payrolldata::mesp::KOD);
  if (group == kWageItemGroup) {
    if (code < 100) throw std::range_error("wage item code");
    return code - 100;
  }
  if (group == kDeductionGroup) {
    if (code < 200 || code > 455) throw std::range_error("deduction code");
    return code - 200;
  }
  return code;
}

// The employees whose block holds an entry of the group with a marked code.
std::vector<std::int32_t> holders_of(int group, const std::set<int>& codes, const std::string& mesp_path) {
  master::TExtObjectListKmen list;
  (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
  if (list.DataDamaged || list.FileStream() == nullptr) throw TPassFailure{"(čtení věty kmene"};
  payrolldata::TDosMSOstream stream(mesp_path);
  std::vector<std::int32_t> ids;
  for (int i = 0; i < list.Count(); ++i) {
    master::Type_Kmen_obj* employee = list.RecordAt(i);
    if (employee == nullptr || employee->Mesp() == 0) continue;
    payrolldata::Type_DosMSO_obj block;
    if (stream.ReadRecord(block, employee->FPos(), false) != payrolldata::TMonthlyReadResult::Read)
      throw TPassFailure{"(čtení věty měsíčních položek)"};
    for (int position = 1; position <= payrolldata::kMonthlyGroupEntries; ++position) {
      const std::span<std::uint8_t> entry = block.Entry(group, position);
      if (payrolldata::IsEmptyMonthlyItemEntry(entry)) continue;
      const int code = entry_at(entry).u16(payrolldata::mesp::KOD);
      const int number = group == kWageItemGroup ? code - 100 : group == kDeductionGroup ? code - 200 : code;
      if (codes.contains(number)) {
        ids.push_back(employee->EmployeeId());
        break;
      }
    }
  }
  return ids;
}

TSelectedCancellationSteps& installed_steps() {
  struct TSlot {
    TSelectedCancellationSteps value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The master and monthly-item files copied into a backup folder of their
// own; false (after the message) when they could not be.
std::optional<std::string> back_up(const std::string& data, const std::vector<std::string>& names) {
  // The temporary folder is the user's in every company and program he runs:
  // a folder named by the time alone could be another run's, whose files
  // would then be copied back over this month.
  const std::string temp = base::StartParams().GetTempDir();
  std::string name;
  const std::string backup =
      core::CreateUniqueTimeFolder(temp, name, "") ? temp + name : temp + core::NowTimeStampText() + "/";
  if (!name.empty() && copy_files(data, backup, names)) return backup;
  core::InformOk("Chyba", "Došlo k chybě při úschově dat před jejich případnou změnou");
  std::error_code ec;
  fs::remove_all(backup, ec);
  return std::nullopt;
}

// After a failure the saved files go back; after success the backup folder
// goes.
bool finish(bool failed, const std::string& data, const std::string& backup, const std::vector<std::string>& names,
            const std::string& done) {
  if (failed) {
    if (!copy_files(backup, data, names))
      core::InformOk("Chyba", "Došlo k chybě při vracení dat do původního stavu (po chybě)\rKontaktujte prosím co "
                              "nejdříve naši firmu - \ropište si umístění původních dat:\rAdresář (složka): " + backup);
    return false;
  }
  std::error_code ec;
  fs::remove_all(backup, ec);
  core::InformOk("Ukončeno OK", done + " ukončeno v pořádku");
  return true;
}

}  // namespace

bool CancelMonthlyItems(int code) {
  const TCancellation* c = cancellation_of(code);
  if (c == nullptr) {
    core::InformOk("Interní chyba",
                   "Interní chyba: Nesprávně předaný parametr akce\rKontaktujte prosím co nejdříve naši firmu");
    return false;
  }
  const std::string data = base::StartParams().GetPeriodDataDir(0);
  const bool batch = prepared(data + c->input_file);
  if (code == 3 && batch) {
    if (batch_has_refunds(data + c->input_file)) {
      core::InformOk("Nelze pokračovat",
                     "Chcete zrušit všem vratky daně, ale v 1.2.2. máte nachystány\rv souboru měsíčních srážek po "
                     "dokladech další vratky pro přihrání.\rZ důvodu návaznosti našich údajů nelze pokračovat v "
                     "mazání");
      return false;
    }
  } else if (core::InformYesNo(batch ? c->prepared_caption : c->caption, batch ? c->prepared_text : c->text,
                               false) != core::mrYes) {
    return false;
  }

  const std::vector<std::string> names = saved_files(data);
  const std::optional<std::string> backup = back_up(data, names);
  if (!backup) return false;
  params::ResetCompanyParams();
  bool failed = false;
  try {
    const TEntryPredicate all = [code](const payrolldata::TVetaMesp& e) { return code != 3 || is_refund(e); };
    clear_items(c->group, all, nullptr, data + "MZ_MESP.DTA");
    // With the refunds or all deductions gone, the mark of transferred
    // refunds must not make the next transfer ask "Znovu přihrát?".
    if (code == 3 || code == 5) {
      auto param = params::TParam::Create();
      const bool saved = param->ReadRecord(true) == base::TReadLockResult::Read && param->SetItemByKey("P310", "0") &&
                         param->WriteRecord(true);
      if (!saved) {
        param->Unlock();
        core::InformOk("Info", std::string(c->task) +
                                   " proběhlo v pořádku,\r"
                                   "ale při ukládání této informace došlo k chybě.\r"
                                   "Chyba není kritická, pouze program bude případně hlásit,\r"
                                   "že k přenosu vratek již došlo");
      }
    }
  } catch (const TPassFailure& f) {
    core::InformOk("Chyba", std::string(c->error) + "\r" + f.detail);
    failed = true;
  } catch (const std::exception&) {
    core::InformOk("Chyba", std::string(c->error) + "\rVše se pokusíme vrátit do původního stavu");
    failed = true;
  }
  params::ResetCompanyParams();
  return finish(failed, data, *backup, names, c->task);
}

bool CancelSelectedMonthlyItems(int kind, const TSelectedCancellationSteps& given) {
  // 1 wage items, 2 deductions, 3 deviations, as the code lists are chosen.
  constexpr int kGroups[] = {kWageItemGroup, kDeductionGroup, kDeviationGroup};
  if (kind < 1 || kind > 3) {
    core::InformOk("Interní chyba",
                   "Interní chyba: Nesprávně předaný parametr akce\rKontaktujte prosím co nejdříve naši firmu");
    return false;
  }
  const int group = kGroups[kind - 1];
  const TSelectedCancellationSteps& installed = installed_steps();
  const auto& choose_codes = given.choose_codes ? given.choose_codes : installed.choose_codes;
  const auto& choose_employees = given.choose_employees ? given.choose_employees : installed.choose_employees;
  const std::string data = base::StartParams().GetPeriodDataDir(0);
  const std::vector<std::string> names = saved_files(data);
  const std::optional<std::string> backup = back_up(data, names);
  if (!backup) return false;
  const auto drop_backup = [&backup] {
    std::error_code ec;
    fs::remove_all(*backup, ec);
    params::ResetCompanyParams();
    return false;
  };
  const std::optional<std::vector<int>> codes = choose_codes ? choose_codes(kind) : std::nullopt;
  if (!codes || codes->empty()) return drop_backup();
  const std::set<int> marked(codes->begin(), codes->end());

  bool failed = false;
  try {
    const std::vector<std::int32_t> holders = holders_of(group, marked, data + "MZ_MESP.DTA");
    master::TExtObjectListKmen list;
    (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
    const std::optional<std::vector<std::int32_t>> chosen =
        choose_employees ? choose_employees(list, holders) : std::nullopt;
    if (!chosen) return drop_backup();
    // Only employees that hold such an item can be chosen.
    std::set<std::int32_t> only;
    for (const std::int32_t id : *chosen)
      if (std::find(holders.begin(), holders.end(), id) != holders.end()) only.insert(id);
    params::ResetCompanyParams();
    const TEntryPredicate picked = [group, &marked](const payrolldata::TVetaMesp& e) {
      return marked.contains(marked_number(group, e));
    };
    clear_items(group, picked, &only, data + "MZ_MESP.DTA");
  } catch (const TPassFailure& f) {
    core::InformOk("Chyba", "\r" + f.detail);
    failed = true;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "\rVše se pokusíme vrátit do původního stavu");
    failed = true;
  }
  params::ResetCompanyParams();
  return finish(failed, data, *backup, names, "");
}

TSelectedCancellationSteps SetSelectedCancellationSteps(TSelectedCancellationSteps steps) {
  TSelectedCancellationSteps previous = std::move(installed_steps());
  installed_steps() = std::move(steps);
  return previous;
}

bool RunCancellation(int number) {
  if (number >= 14 && number <= 16) return CancelSelectedMonthlyItems(number - 13, {});
  return CancelMonthlyItems(number);
}

}  // namespace pel::mainwindow
