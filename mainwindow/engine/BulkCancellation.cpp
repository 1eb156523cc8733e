#include "mainwindow/engine/BulkCancellation.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/monthly/U_DosMSO.h"
#include "payrolldata/reconciliation/U_VypRZD.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;
namespace kf = master::kmen;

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
  return e.Kod() == payrolldata::kRefundTaxKind || e.Kod() == payrolldata::kRefundBonusKind;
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

bool copy_files(const std::string& from, const std::string& to, const std::vector<std::string>& names) {
  std::error_code ec;
  fs::create_directories(to, ec);
  for (const std::string& name : names) {
    fs::copy_file(from + name, to + name, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
  }
  return true;
}

struct TPassFailure {
  std::string detail;
};

// Clears the group's entries of every employee; the master list is saved
// whole at the end. Throws TPassFailure with the failing step's detail.
void clear_items(int code, int group, const std::string& mesp_path) {
  master::TExtObjectListKmen list;
  (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
  if (list.DataDamaged || list.FileStream() == nullptr) throw TPassFailure{"(čtení věty kmene"};
  payrolldata::TDosMSOstream stream(mesp_path);
  for (int i = 0; i < list.Count(); ++i) {
    master::Type_Kmen_obj* employee = list.RecordAt(i);
    if (employee == nullptr) continue;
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
      if (code == 3 && !is_refund(entry_at(entry))) continue;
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

}  // namespace

bool CancelMonthlyItems(int code) {
  const TCancellation* c = cancellation_of(code);
  if (c == nullptr) {
    core::InformOk("Interní chyba",
                   "Interní chyba: Nesprávně předaný parametr akce\rKontaktujte prosím co nejdříve naši firmu");
    return false;
  }
  params::TParamSpust_obj& sp = params::StartParams();
  const std::string data = sp.GetPeriodDataDir(0);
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

  const std::string backup = sp.GetTempDir() + core::NowTimeStampText() + "/";
  const std::vector<std::string> names = saved_files(data);
  if (!copy_files(data, backup, names)) {
    core::InformOk("Chyba", "Došlo k chybě při úschově dat před jejich případnou změnou");
    std::error_code ec;
    fs::remove_all(backup, ec);
    return false;
  }
  params::ResetCompanyParams();
  bool failed = false;
  try {
    clear_items(code, c->group, data + "MZ_MESP.DTA");
  } catch (const TPassFailure& f) {
    core::InformOk("Chyba", std::string(c->error) + "\r" + f.detail);
    failed = true;
  } catch (const std::exception&) {
    core::InformOk("Chyba", std::string(c->error) + "\rVše se pokusíme vrátit do původního stavu");
    failed = true;
  }
  params::ResetCompanyParams();
  if (failed) {
    if (!copy_files(backup, data, names))
      core::InformOk("Chyba", "Došlo k chybě při vracení dat do původního stavu (po chybě)\rKontaktujte prosím co "
                              "nejdříve naši firmu - \ropište si umístění původních dat:\rAdresář (složka): " + backup);
    return false;
  }
  std::error_code ec;
  fs::remove_all(backup, ec);
  core::InformOk("Ukončeno OK", std::string(c->task) + " ukončeno v pořádku");
  return true;
}

}  // namespace pel::mainwindow
