/*
 * Carries the results of a computed month into the files that hold the whole year: wage lists, tax
 * surcharges and sick pay. CreateComputationReportSets runs the three steps in this order, and the
 * first one finds out whether the company is new, which the sick pay step needs to know. The wage
 * list and sick pay steps set parameter P313 while they run and clear it when they succeed. Each
 * step can be repeated for the same month, replacing that month's data. The remaining functions
 * check the links into the wage list file and hold the rules of the liability insurance.
 */
#include "payrolldata/monthtransfer/WageListTransfer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "payrolldata/wagelist/OutputItems.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/layouts/danfi.h"
#include "base/layouts/jmenovka.h"
#include "records/layouts/mesp.h"
#include "records/layouts/mzlmes.h"
#include "records/layouts/mzlmp.h"
#include "records/results/VysPol.h"

namespace pel::payrolldata {

namespace fs = std::filesystem;
namespace kmen = master::kmen;

namespace {

constexpr const char* kAskCaption = "DOTAZ: Možná chyba";
constexpr const char* kStopText = "V tom případě nepokračujeme ve výpočtu\rkontaktujte prosím naši firmu";
constexpr const char* kPrihrMzlOutputItemsFile = "MZ_VYSTU.DTA";
constexpr const char* kSickLeaveYearFile = "MZ_PNROK.DTA";
constexpr const char* kSickLeaveOldFile = "MZ_PNROK.PUV";

// An empty path, a directory and a path that cannot be examined all count as not existing; none of
// them throws.
bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(platform::resolve_path_case(path), ec);
}

bool DirExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string Resolved(const std::string& path) { return platform::resolve_path_case(path); }

// The program's company parameters, read from the period's file on first
// use; nullptr when they cannot be read (the caller says so).
params::TParam* Parameters() {
  try {
    return &params::CompanyParams();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The slot table of one list of the employee's output items: the type it
// must hold, how many places, the text of a type found in the wrong list.
struct Slots {
  int type;
  int places;
  const char* wrong_type;
};
// By the employee's lists (VysPolTypeToListIndex): 0 hourly, 1 wage, 2
// deductions, 3 time, 4 codes.
constexpr Slots kSlots[5] = {
    {2, 80, "je místo hodinové položky uložen typ = "},
    {1, 180, "je místo mzdové položky uložen typ = "},
    {3, 90, "je místo srážkové položky uložen typ = "},
    {4, 60, "je místo časové položky uložen typ = "},
    {5, 4, "je místo DU položky uložen typ = "},
};

std::string Who(const master::Type_Kmen_obj& e) {
  return std::to_string(e.PersonalNumber()) + " " + e.FullName(false);
}

// One month's block of a wage-list record: all the transfer reads and
// writes of a record besides the employee's ID, so the rest of the record
// (the other eleven months, twelve times the block) is neither copied nor
// kept in memory.
inline constexpr std::size_t kMonthBlockSize = kMzlTimeSecond + 2 * 60 + 2;
static_assert(kMonthBlockSize == mzlmes::kSize);
using TMonthBlock = std::array<std::uint8_t, kMonthBlockSize>;
// Keeps a write of month 12's block inside its own record, so that it cannot reach the next
// employee's.
static_assert(WageListBlockOffset(12) + kMonthBlockSize <= sizeof(TWageListDRecord));

// Clears what the transfer writes into the month's block and leaves the
// part it does not own (bytes 16-41 of the block) as it was: a month
// computed again must not keep items of the earlier computation.
void ClearBlock(TMonthBlock& r) {
  std::fill_n(r.begin(), 16, 0);
  std::fill(r.begin() + static_cast<std::ptrdiff_t>(kMzlHourItems + 4), r.end(), 0);
}

// The employee's ID (the record's first four bytes) and the month's block
// of wage-list record n, read where they lie; false where either cannot be
// read.
bool ReadIdAndBlock(TMzlPolStream& s, std::int32_t n, int month, std::int32_t& id, TMonthBlock& block) {
  // Any failure becomes false, so that the caller can name the employee in its message. The output
  // values may then be partly filled and must not be used.
  try {
    // The record's bytes up to the end of its ID: only they are read.
    platform::ByteRecord<mzlmp::ID_ZAM.kOffset + mzlmp::ID_ZAM.kWidth> head;
    const std::int64_t at = s.RecordOffset(n);
    s.ReadAt(head.Bytes().data(), static_cast<std::int32_t>(head.kSize), at);
    // The block's offset counts from the start of the record, so it is added to the record's own
    // position in the file.
    s.ReadAt(block.data(), static_cast<std::int32_t>(block.size()),
             at + static_cast<std::int64_t>(WageListBlockOffset(month)));
    id = head.i32(mzlmp::ID_ZAM);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Copies the employee's output items into the month's block; false after
// the message of an item that does not belong where it lies.
bool CopyOutputItems(const master::Type_Kmen_obj& e, const TKmenOutputItems& items, TMonthBlock& r) {
  // Shows the message and answers false, so a check can report and leave in one statement.
  auto stop = [&](const std::string& what) {
    core::InformOk("Kritická chyba", "Na pozici věty mzdových listů pro: " + Who(e) + "\r" + what);
    return false;
  };
  platform::ByteView block{std::span<std::uint8_t>(r)};
  for (std::size_t list = 0; list < 5; ++list) {
    // The list's index is not the item's type: list 0 must hold type 2 and list 1 type 1. The
    // table ties them together.
    const Slots& s = kSlots[list];
    if (!items.lists[list]) continue;
    for (int i = 0; i < items.lists[list]->Count(); ++i) {
      const auto* item = static_cast<const records::Type_VysPol_obj*>(items.lists[list]->Items(i));
      const platform::ConstByteView fields{std::span<const std::uint8_t>(item->Record())};
      const int type = fields.u8(records::vyspol::VYSTP);
      const int index = fields.u8(records::vyspol::VYSKO);
      // The type is compared with the list's own first, so the switch below meets just the types 1
      // to 5 and its default branch means type 5.
      if (type != s.type) return stop(s.wrong_type + std::to_string(type));
      // Each group's places count from 1.
      if (index < 1 || index > s.places)
        return stop("je položka typu " + std::to_string(type) + " s pořadím mimo blok měsíce: " +
                    std::to_string(index));
      const std::int32_t value = fields.i32(records::vyspol::VYSHO);
      switch (type) {
        case 1: block.set(mzlmes::SKUP1, index, value); break;
        case 2: block.set(mzlmes::SKUP2, index, value); break;
        case 3: block.set(mzlmes::SKUP3, index, value); break;
        // A time value is stored as two 16-bit halves in separate tables. 70000 is 1 * 65536 +
        // 4464, so the high half gets 1 and the low half 4464. Going through the unsigned type
        // keeps the bits of a negative value.
        case 4: {
          const auto u = static_cast<std::uint32_t>(value);
          block.set(mzlmes::SKUP4H, index, static_cast<std::uint16_t>(u >> 16));
          block.set(mzlmes::SKUP4L, index, static_cast<std::uint16_t>(u & 0xFFFF));
          break;
        }
        default: block.set(mzlmes::SKUP5, index, value); break;
      }
    }
  }
  return true;
}

// No items object, absent lists and empty lists all mean no items. In that case the transfer fills
// the code places from the master record.
bool HasAnyItem(const TKmenOutputItems* items) {
  if (!items) return false;
  for (const auto& l : items->lists)
    if (l && l->Count() > 0) return true;
  return false;
}

// List 4 holds the codes. Employees who have such an item get their month noted in the master
// record after the transfer; codes taken over from the master record do not count.
bool HasCodeItem(const TKmenOutputItems* items) { return items && items->lists[4] && items->lists[4]->Count() > 0; }

// A new wage-list file: the label, then one zero record per master record
// holding the employee's ID where an employee lies. Written under a
// temporary name and renamed into place.
bool CreateWageListFile(const std::string& path, const std::vector<master::Type_Kmen_obj*>& by_fpos,
                        std::int32_t master_records) {
  // The process ID keeps two running programs from writing the same temporary file. It lies beside
  // the target, so the rename stays within one directory.
  const std::string temp = path + ".new" + std::to_string(::getpid());
  try {
    {
      // Written straight to the file, record by record: a memory copy of a
      // new company's file would grow with it by copying.
      base::TOpenSpec open = base::TOpenSpec::ForUpdate(1);
      open.memory_copy = false;
      auto s = std::make_unique<TMzlPolStream>(temp, open);
      if (!s->WriteFileLabel('L', false)) throw std::runtime_error("label");
      TWageListDRecord zero{};
      std::int32_t p = 0;
      auto write = [&](const TWageListDRecord& r, std::int32_t n) {
        if (!s->WriteRecord(r, n)) throw std::runtime_error("record");
      };
      // Needs the employees in ascending file position. With employees at 2 and 5 and 7 master
      // records, the label included, it writes zero records at 1, 3, 4 and 6 and the IDs at 2 and
      // 5. A position of 0, or one already written, is passed over, so the first employee at a
      // position keeps it.
      for (const master::Type_Kmen_obj* e : by_fpos) {
        const std::int32_t f = e->FPos();
        if (f <= p) continue;
        for (std::int32_t n = p + 1; n < f; ++n) write(zero, n);
        TWageListDRecord r{};
        platform::ByteView(std::span<std::uint8_t>(r)).set(mzlmp::ID_ZAM, e->EmployeeId());
        write(r, f);
        p = f;
      }
      for (std::int32_t n = p + 1; n < master_records; ++n) write(zero, n);
    }
    // The stream was closed at the end of the block above, so the file is complete before it takes
    // its final name.
    fs::rename(temp, path);
    return true;
  } catch (const base::TCommonException& e) {
    e.Show();
  } catch (const std::exception&) {
    core::InformOk("Interní chyba", "Soubor mzdových listů - selhání inicializace\r[W_PrihraniMZL_MP]");
  }
  // Both handlers continue here. A failure to delete the temporary file is ignored, as the message
  // has already been shown.
  std::error_code ec;
  fs::remove(temp, ec);
  return false;
}

}  // namespace

// Decides whether the wage list file must be created. True means create it; false with `stop`
// unset means go on with the file that exists; false with `stop` set means the computation must
// end, so callers have to look at both. Where the previous month holds no data of the same
// company, the answer is simply whether the current file is missing.
bool CheckPreviousMonthWageList(int month, bool& stop) {
  stop = false;
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) {
    stop = true;
    return false;
  }
  const bool current_missing = !Exists(sp->GetWageListFilePath(false));
  auto refuse = [&](const std::string& text) {
    core::InformOk("Chyba", text);
    stop = true;
    return false;
  };
  // January starts a new year's file, so an existing one is refused here instead of being
  // continued.
  if (month == 1) {
    if (!current_missing)
      return refuse(
          "Firma je v Lednu (IN) a má soubor mzdových listů.\rNemůžeme pokračovat ve výpočtu, kontaktujte "
          "prosím naši firmu");
    return true;
  }
  params::TParam* current = Parameters();
  if (!current)
    return refuse("Nelze pokračovat ve výpočtu - nelze základně zkontrolovat soubor mzdových listů");
  // The previous month's OUT period through a copy of the start parameters,
  // so the program's own stay as they are.
  base::TParamSpust_obj previous = *sp;
  previous.SetPeriod(static_cast<std::uint8_t>(month - 1), 2);
  if (!DirExists(previous.GetPeriodDataDir(0))) return current_missing;
  const bool previous_list = Exists(previous.GetWageListFilePath(false));
  const std::string previous_params = Resolved(previous.GetParamFilePath());
  if (!Exists(previous_params)) {
    // Without a wage list in the previous month nothing can be lost, so no question is asked. With
    // one, the user must confirm that it belongs to no active company, as the parameters that
    // would tell are missing.
    if (!previous_list) return current_missing;
    if (core::InformYesNo(kAskCaption,
                          "V  PŘEDCHOZÍM  měsíci (OUT) neexistuje soubor parametrů, ale soubor mzdových listů "
                          "ano\rPředpokládáme, že nejde o žádnou aktivní a funkční firmu. Je to tak?",
                          true) == core::mrYes)
      return current_missing;
    return refuse(kStopText);
  }
  std::unique_ptr<params::TParam> prev;
  try {
    // Create may throw or give nothing; both end in the test below and are treated like missing
    // parameters, with a question of their own.
    prev = params::TParam::Create(previous_params);
  } catch (const std::exception&) {
    prev.reset();
  }
  if (!prev) {
    if (!previous_list) return current_missing;
    if (core::InformYesNo(kAskCaption,
                          "V  PŘEDCHOZÍM  měsíci (OUT) nelze načíst soubor parametrů, ale soubor mzdových listů "
                          "existuje\rPředpokládáme, že nejde o žádnou aktivní a funkční firmu. Je to tak?",
                          false) == core::mrYes)
      return current_missing;
    return refuse(kStopText);
  }
  // Another company's data in the previous month says nothing about this one, so it may start a
  // new file.
  if (prev->GetCompanyId() != current->GetCompanyId()) return current_missing;
  // The same company was there last month. Its file must then exist now: creating an empty one
  // would lose the earlier months.
  if (!current_missing) return false;
  return refuse(
      "V  PŘEDCHOZÍM  měsíci (OUT) je tatáž firma, ale v aktuálním měsíci neexistuje soubor mzdových "
      "listů.\rNemůžeme pokračovat ve výpočtu, kontaktujte prosím naši firmu");
}

namespace {

// P313 stays "1" while a transfer into the month runs: a "1" found later
// tells of a transfer that did not finish.
bool MarkTransferRunning(params::TParam& param, bool running) {
  try {
    // The parameters are read afresh before the one item is changed, so that the write puts back
    // the record as it now stands in the file.
    if (param.ReadRecord(true) != base::TReadLockResult::Read) return false;
    params::SetMemU8(param.RecordBuffer(), params::item::P313, running ? 1 : 0);
    return param.WriteRecord(true);
  } catch (const std::exception&) {
    // The exception may come after the read has locked the record, and a lock left behind would
    // block later use.
    param.Unlock();
    return false;
  }
}

}  // namespace

// Works in three stages: choose or create the file, read and check all employees into memory, then
// write. The order within the last stage matters too: wage lists first, then the master records
// that refer to them, and the running mark last.
bool W_PrihraniMZL_MP(bool& new_company) {
  new_company = false;
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  params::TParam* param = Parameters();
  const int month = param ? param->GetMonth() : 0;
  if (!sp || month < 1 || month > 12) {
    core::InformOk("Interní chyba", "V parametrech není naplněn měsíc zpracování");
    return false;
  }
  // Failing returns from here on leave the mark set, and a later successful run clears it.
  if (!MarkTransferRunning(*param, true)) {
    core::InformOk("Chyba", "[ W_PrihraniMZL_MP (3) ]");
    return false;
  }

  master::TExtObjectListKmen list;
  if (list.LoadWithStatuses(nullptr, 31, true, false, true) == core::LoadResult::Stopped) return false;
  // Employees missing from a damaged list would silently get no wage list for the month, so the
  // transfer does not start.
  if (list.DataDamaged) {
    core::InformOk("Chyba", "Kmenová data nebyla načtena celá (poškozená data), mzdové listy nelze přihrát.");
    return false;
  }
  std::vector<master::Type_Kmen_obj*> by_fpos;
  for (int i = 0; i < list.Count(); ++i) by_fpos.push_back(list.RecordAt(i));
  // CreateWageListFile depends on this order, and the later reads then move forward through the
  // file.
  std::stable_sort(by_fpos.begin(), by_fpos.end(),
                   [](const master::Type_Kmen_obj* a, const master::Type_Kmen_obj* b) { return a->FPos() < b->FPos(); });

  const std::string path = platform::resolve_path_case(sp->GetWageListFilePath(false));
  int last = 0;
  bool stop = false;
  const bool create = CheckPreviousMonthWageList(month, stop);
  if (!create && stop) return false;
  if (!create) {
    // The file is looked up again before use, so a path that has no file ends with a message and
    // not with a failed open.
    if (!Exists(path)) {
      core::InformOk("Interní chyba", "Soubor mzdových listů nenalezen nebo jiná chyba\r[W_PrihraniMZL_MP]");
      return false;
    }
  } else {
    new_company = true;
    const std::string year_sick = Resolved(sp->GetPeriodDataDir(0) + kSickLeaveYearFile);
    std::int32_t n = 0;
    if (Exists(year_sick)) {
      std::error_code ec;
      n = static_cast<std::int32_t>(fs::file_size(year_sick, ec) / 79);
    }
    // The count includes the label, so 158 bytes give 2, one real record, and the user is asked.
    // In January a file with just its label, or none, passes without a question. In any other
    // month the question comes even without a file.
    if (n > 1 || month != 1) {
      if (core::InformYesNo(kAskCaption,
                            "Z analýzy dat vyplývá, že jde o nově založenou firmu, ale soubor ročních pracovních "
                            "neschopností existuje\rV příštím kroku bude tento soubor smazán. Jde o novou firmu? "
                            "Chcete pokračovat?",
                            false) != core::mrYes) {
        new_company = false;
        core::InformOk("Chyba", kStopText);
        return false;
      }
    }
    // The old sick pay file is renamed, not deleted, and replaces an earlier one of that name.
    // W_PrihraniPracNesch then builds a new year file.
    if (Exists(year_sick)) {
      std::error_code ec;
      fs::rename(year_sick, sp->GetPeriodDataDir(0) + kSickLeaveOldFile, ec);
      if (ec) {
        core::InformOk("Interní chyba", "Soubor mzdových listů - selhání inicializace\r[W_PrihraniMZL_MP]");
        return false;
      }
    }
    // This count includes the label record. With no file stream it is 1, and no zero records are
    // added after the last employee.
    const std::int32_t master_records = list.FileStream() ? list.FileStream()->GetRecordCount() : 1;
    if (!CreateWageListFile(sp->GetWageListFilePath(false), by_fpos, master_records)) return false;
  }

  // Read and check everything first; nothing is written until all of it holds.
  std::unique_ptr<TMzlPolStream> stream;
  // Pairs of file position and new month block. They are held here until all employees have
  // passed, so a fault at the last one leaves the blocks in the file unchanged.
  std::vector<std::pair<std::int32_t, TMonthBlock>> records;
  records.reserve(by_fpos.size());
  std::vector<master::Type_Kmen_obj*> marked;
  try {
    // Only the ID and the month's block of each record are read and
    // written, where they lie: no copy of the whole file is taken.
    base::TOpenSpec open = base::TOpenSpec::ForUpdate(0);
    open.memory_copy = false;
    stream = std::make_unique<TMzlPolStream>(Resolved(sp->GetWageListFilePath(false)), open);
    if (!stream->CheckFileLength(stream->GetDisplayNameGenitive())) return false;
    if (stream->ReadFileLabel('L', false) == base::TReadLockResult::NotRead) return false;
    base::TLabelParams expected = base::CompanyPeriod() ? base::CompanyPeriod()->LabelParams() : base::TLabelParams{};
    // The month is taken from the label itself so that this comparison ignores it. Whether the
    // month fits is decided below, with its own messages.
    expected.Month = stream->Label()->Month;
    if (stream->Label()->KindLetter != 'L' || !stream->LabelMatchesParams(expected, false)) {
      stream->ReportLabelMismatch(expected, "Kontrola jmenovky", stream->GetDisplayNameGenitive());
      return false;
    }
    // A file created just now counts as holding no month, whatever its label says, so any month
    // may start it.
    last = create ? 0 : stream->Label()->Month;

    const std::int32_t count = stream->GetRecordCount();
    // A file with the label alone has no earlier months to protect. Otherwise, with month 3 as the
    // last one, month 3 may be repeated and month 4 added, while month 2 goes back and month 5
    // leaves a gap; both are refused.
    if (count > 1) {
      const std::string m = param->ItemText("P016");
      if (month < last) {
        core::InformOk("Info", "Nelze přihrávat " + m + ". měsíc na místo MZL " + std::to_string(last) +
                                   ".měsíce !\rInformujte prosím naši firmu");
        return false;
      }
      if (last != 0 && last + 1 < month) {
        core::InformOk("Info", "Nelze přihrávat " + m + ". měsíc, když máte v MZL poslední " +
                                   std::to_string(last) + ".měsíc !\rInformujte prosím naši firmu");
        return false;
      }
    }

    std::unique_ptr<records::TVysPolStream> items;
    const std::string items_path = Resolved(sp->GetPeriodDataDir(0) + kPrihrMzlOutputItemsFile);
    // Without the items file no items are loaded here, and an employee without any gets the codes
    // from his master record.
    if (Exists(items_path)) items = records::TVysPolStream::CreateForRead(items_path, 0);

    core::TPassBar reading("Čtení výstupních položek", static_cast<std::int32_t>(by_fpos.size()));
    std::int32_t read_count = 0;
    for (master::Type_Kmen_obj* e : by_fpos) {
      reading.Step(read_count++);
      // The employee's block is then neither read nor written and keeps what it holds.
      if (e->WorkStatus() == 30) continue;
      const std::int32_t fpos = e->FPos();
      auto& [at, r] = records.emplace_back(fpos, TMonthBlock{});
      std::int32_t stored = 0;
      // Record 0 is the label, so valid positions run from 1 to count - 1. The range is tested
      // before the read.
      if (fpos < 1 || fpos >= count || !ReadIdAndBlock(*stream, fpos, month, stored, r)) {
        core::InformOk("Kritická chyba", "Nepodařilo se načíst větu mzdových listů pro: " + Who(*e));
        return false;
      }
      // The position alone does not prove whose record it is. Without this comparison one
      // employee's wages could overwrite another's.
      if (stored != e->EmployeeId()) {
        core::InformOk("Kritická chyba", "Na pozici věty mzdových listů pro: " + Who(*e) + "\r" +
                                             "je uložen zaměstnanec s ID = " + std::to_string(stored));
        return false;
      }
      if (items && !LoadOutputItemsForMaster(*e, *items)) return false;
      const TKmenOutputItems* own = OutputItemsOf(*e);
      // Must stand between the read and the copy: the bytes it leaves alone come from the file,
      // and the places it clears are then filled with the new items.
      ClearBlock(r);
      if (own && !CopyOutputItems(*e, *own, r)) return false;
      if (!HasAnyItem(own)) {
        // Without items the code places take the master record's codes.
        platform::ByteView block{std::span<std::uint8_t>(r)};
        block.set(mzlmes::SKUP5, 1, e->m().i32(kmen::UTVAR));
        block.set(mzlmes::SKUP5, 2, e->m().i32(kmen::STREDZUCT));
        block.set(mzlmes::SKUP5, 3, e->m().i32(kmen::VYKONZUCT));
        block.set(mzlmes::SKUP5, 4, e->m().i32(kmen::KZAM));
      }
      // Asked before the items are freed, because `own` refers to them. Freeing them per employee
      // keeps the items of the whole company from piling up in memory.
      if (HasCodeItem(own)) marked.push_back(e);
      FreeOutputItems(*e);
    }
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Soubor mzdových listů\r[W_PrihraniMZL_MP (1) ]");
    return false;
  }

  // Then write: the label's month, the records, the master records.
  try {
    // The label goes first. If the writing stops halfway, the label already names this month, and
    // a new run is accepted as a repetition that writes all the blocks again. A repeated month
    // leaves the label as it is.
    if (last < month) {
      stream->Label()->Month = static_cast<std::uint8_t>(month);
      // The qualified name calls the base class's version directly, past any override in the
      // derived stream.
      if (!stream->TFixedFileStream::WriteFileLabel('L', false)) return false;
    }
    for (const auto& [fpos, r] : records) {
      // The record's other bytes are as they were read: the block alone is
      // written.
      bool written = false;
      try {
        stream->WriteAt(r.data(), static_cast<std::int32_t>(r.size()),
                        stream->RecordOffset(fpos) + static_cast<std::int64_t>(WageListBlockOffset(month)));
        written = true;
      } catch (const base::TCommonFileStreamException&) {
        // As a record that could not be written; other failures are the
        // file's and end below.
      }
      if (!written) {
        core::InformOk("Chyba", "Soubor mzdových listů\r[W_PrihraniMZL_MP (1) ]");
        return false;
      }
    }
    // Closes the file inside the try block, before the master records are changed.
    stream.reset();
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Soubor mzdových listů\r[W_PrihraniMZL_MP (2) ]");
    return false;
  }
  if (!marked.empty()) {
    for (master::Type_Kmen_obj* e : marked) {
      // The first field is set where MPPNM() is still 0, so a later month does not replace the
      // earlier one. The second is set for the processed month at each transfer.
      if (e->MPPNM() == 0) e->m().set_i32(kmen::MZLPOSPRVNINENULMES, month);
      e->m().set_i32(kmen::MZLPOSNENUL_A, month, month);
    }
    // The whole master file in one step, refused while another user holds
    // a record: an edit of someone else is never overwritten.
    if (!list.SaveAll()) return false;
  }
  // Comes after the last write, so the mark is cleared only if the wage lists and the master
  // records were both saved.
  if (!MarkTransferRunning(*param, false)) {
    core::InformOk("Chyba", "[ W_PrihraniMZL_MP (3) ]");
    return false;
  }
  return true;
}


namespace {

constexpr std::int32_t kSickPayRecord = 79;

// The bytes come back even when the reading failed, so the caller must test `ok` before using
// them. An empty file is read successfully.
std::string ReadAll(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ok = ok && !in.bad();
  return bytes;
}

// Deletes an empty month file of compensations.
bool FinishSickLeaveTransfer(const std::string& month_file) {
  // A file with records stays where it is, so that the transfer can be run again from it. A
  // missing file counts as finished.
  std::error_code ec;
  if (Exists(month_file) && fs::file_size(month_file, ec) == 0 && !ec) {
    if (!fs::remove(month_file, ec) || ec) return false;
  }
  return true;
}

}  // namespace

namespace {

// Moves the records of other months together behind the label, leaving out
// those of `month`; answers the position after the last one kept.
std::int32_t DropMonthsSickPayRecords(base::TFixedFileStream& s, int month) {
  const std::int32_t count = s.GetRecordCount();
  std::array<std::uint8_t, kSickPayRecord> r{};
  std::int32_t kept = 1;
  for (std::int32_t i = 1; i < count; ++i) {
    if (!s.ReadRawRecord(r, i)) throw std::runtime_error("record");
    // The first byte of a record is its month.
    if (r[0] == month) continue;
    // The write position never passes the read position, so no record is overwritten before it is
    // read. For months 1, 2, 2, 3 and month 2 dropped, record 4 moves to place 2 and the answer is
    // 3. The old records behind that place remain until the file is cut.
    if (kept != i && !s.WriteRawRecord(r, kept)) throw std::runtime_error("record");
    ++kept;
  }
  return kept;
}

}  // namespace

// Builds the new year file under a temporary name and puts it in place with one rename, so a
// failure while records are being written leaves the year file as it was. Depends on
// W_PrihraniMZL_MP for `new_company`.
bool W_PrihraniPracNesch(bool new_company) {
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  params::TParam* param = Parameters();
  const int month = param ? param->GetMonth() : 0;
  if (!sp || month < 1 || month > 12) {
    core::InformOk("Interní chyba", "V parametrech není naplněn měsíc zpracování");
    return false;
  }
  const std::string dir = sp->GetPeriodDataDir(0);
  const std::string month_file = Resolved(dir + "MZ_NAHPN.DTA");
  const std::string year_file = Resolved(dir + kSickLeaveYearFile);
  const char* copy_failed =
      "Při práci se souborem náhrad PN a ročních náhrad PN - čtení, zápis položek[W_PrihraniPracNesch]";
  if (!MarkTransferRunning(*param, true)) {
    core::InformOk("Chyba", "[ W_PrihraniPracNesch (3) ]");
    return false;
  }

  std::string compensations;
  // A month without a compensation file is normal: nothing is added, but the year's label still
  // moves on to this month.
  if (Exists(month_file)) {
    bool read = false;
    compensations = ReadAll(month_file, read);
    // Only whole records are taken: 158 bytes are two, while 100 bytes would put a torn record
    // into the year file and shift those that follow.
    if (!read || compensations.size() % kSickPayRecord != 0) {
      core::InformOk("Chyba", copy_failed);
      return false;
    }
  }
  // An existing company must have its year file; starting an empty one here would lose the earlier
  // months.
  if (!new_company && !Exists(year_file)) {
    core::InformOk("Interní chyba", "Soubor ročních náhrad PN nenalezen nebo jiná chyba\r[W_PrihraniPracNesch]");
    return false;
  }

  const std::string temp = dir + kSickLeaveYearFile + ".new" + std::to_string(::getpid());
  std::error_code ec;
  std::int32_t final_count = -1;  // records with the label; -1 the file only grows
  try {
    // For a new company there is nothing to copy, and the stream below is opened with 1 instead of
    // 0 to start the file.
    if (!new_company) fs::copy_file(year_file, temp, fs::copy_options::overwrite_existing);
    {
      auto s = base::TFixedFileStream::CreateForUpdate(temp, new_company ? 1 : 0, kSickPayRecord);
      if (new_company) {
        if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
          std::unique_ptr<base::TFileLabel> label;
          period->FillFileLabel(label, 'P', kSickPayRecord);
          s->EnsureLabel('P') = *label;
        }
      } else {
        if (!s->CheckFileLength(s->GetDisplayNameGenitive()) ||
            s->ReadFileLabel('P', false) == base::TReadLockResult::NotRead)
          throw std::runtime_error("label");
      }
      base::TFileLabel& label = s->EnsureLabel('P');
      std::int32_t n = -1;
      // The label already naming this month: the month was transferred
      // before (the computation run again, or a transfer stopped after its
      // rename). Its records give way to the month's file, or the year
      // would count them twice.
      if (!new_company && label.Month == month) {
        n = DropMonthsSickPayRecords(*s, month);
        // Record count after the cut. From 10 records, 3 of them this month's, 7 remain; 2 new
        // ones make 9, which is 711 bytes.
        final_count = n + static_cast<std::int32_t>(compensations.size() / kSickPayRecord);
      }
      label.Month = static_cast<std::uint8_t>(month);
      label.SetExtraValue(0);
      if (!s->WriteFileLabel('P', false)) throw std::runtime_error("label");
      // Taken after the label is written, so that in a new file the first compensation lands
      // behind it. Where this month's records were dropped, n already names the place after the
      // last one kept.
      if (n < 0) n = s->GetRecordCount();
      for (std::size_t at = 0; at < compensations.size(); at += kSickPayRecord, ++n) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(compensations.data()) + at;
        if (!s->WriteRawRecord(std::span<const std::uint8_t>(p, kSickPayRecord), n))
          throw std::runtime_error("record");
      }
    }
    // Runs after the stream is closed. When fewer records came in than were dropped, the tail
    // would otherwise keep old ones, and the year would count them again.
    if (final_count >= 0) fs::resize_file(temp, static_cast<std::uintmax_t>(final_count) * kSickPayRecord);
    // A year file may still lie here if the wage list step did not move it away; it is kept under
    // the second name.
    if (new_company && Exists(year_file)) {
      fs::rename(year_file, dir + kSickLeaveOldFile, ec);
      if (ec) throw std::runtime_error("old file");
    }
    fs::rename(temp, dir + kSickLeaveYearFile);
  } catch (const base::TCommonException& e) {
    // The temporary file is removed before the message is shown, so nothing is left behind while
    // the user reads it.
    fs::remove(temp, ec);
    e.Show();
    return false;
  } catch (const std::exception&) {
    fs::remove(temp, ec);
    core::InformOk(new_company ? "Interní chyba" : "Chyba",
                   new_company ? "Soubor ročních náhrad PN - selhání inicializace\r[W_PrihraniPracNesch]"
                               : copy_failed);
    return false;
  }
  // The mark is cleared last, so a month file that cannot be deleted leaves the transfer marked as
  // running.
  if (!FinishSickLeaveTransfer(month_file) || !MarkTransferRunning(*param, false)) {
    core::InformOk("Chyba", "[ W_PrihraniPracNesch (3) ]");
    return false;
  }
  return true;
}

// Checks that each employee's file position leads to a wage list record with his own ID. The first
// fault is shown and ends the check.
bool CheckPayrollSheetLinks(master::TExtObjectListKmen& list) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const std::string path = sp ? Resolved(sp->GetWageListFilePath(false)) : std::string();
  if (!Exists(path)) {
    // Without a wage list file there is no month to point to, so the field is reset for everyone
    // and the check passes.
    for (int i = 0; i < list.Count(); ++i) list.RecordAt(i)->m().set_i32(kmen::MZLPOSPRVNINENULMES, 0);
    (void)list.SaveAll();
    return true;
  }
  const std::string contact = "Kontaktujte prosím naši firmu";
  try {
    auto stream = TMzlPolStream::CreateForRead(path, 0);
    const std::int32_t count = stream->GetRecordCount();
    for (int i = 0; i < list.Count(); ++i) {
      const master::Type_Kmen_obj& e = *list.RecordAt(i);
      const std::string who = std::to_string(e.PersonalNumber()) + " " + e.FullName(false) + "\r";
      // The count includes the label at 0, so the last valid position is count - 1.
      if (e.FPos() > count - 1) {
        core::InformOk("Kritická chyba", "Zaměstnanec " + who +
                                             "má chybný odkaz do souboru mzdových listů ( > počet vět)\r" + contact);
        return false;
      }
      platform::ByteRecord<mzlmp::kSize> r;
      if (stream->ReadRecord(r.Bytes(), e.FPos()) != 0) {
        core::InformOk("Chyba", "Zaměstnanci " + who + "nelze načíst záznam mzdových listů (ReadData)" + contact);
        return false;
      }
      // A position within the file may still belong to someone else; only the stored ID shows it.
      if (r.i32(mzlmp::ID_ZAM) != e.EmployeeId()) {
        core::InformOk("Kritická chyba", "Zaměstnanec " + who +
                                             "má chybný odkaz do souboru mzdových listů ( <> ID_Zam )\r" + contact);
        return false;
      }
    }
    return true;
  } catch (const std::exception&) {
    core::InformOk("Kritická chyba", "Nelze překontrolovat integritu souboru mzdových listů.\rKontaktujte naši firmu");
    return false;
  }
}

namespace {

constexpr std::size_t kSurchargeRecord = 33;
static_assert(kSurchargeRecord == danfi::kSize);
constexpr int kMespSlots = 66;
constexpr int kMespRecord = static_cast<int>(mesp::kSize);

// The period is a month here, and 0 is not accepted, unlike in the filter for deductions.
bool TaxSurchargeWageItemFilter(std::uint16_t code, std::uint16_t period) {
  return code == 106 && period >= 1 && period <= 12;
}

// Codes 223, 248 and 249 pass with a period below 13. Codes 246 and 250 pass with 99 or with the
// previous year, so 2025 when 2026 is processed. A code below 200 gives a negative kind and
// matches nothing.
bool TaxSurchargeDeductionFilter(std::uint16_t code, std::uint16_t period, int year) {
  const int kind = code - 200;
  if (kind == 23 || kind == 48 || kind == 49) return period < 13;
  if (kind == 46 || kind == 50) return period == 99 || period == year - 1;
  return false;
}

}  // namespace

// Rebuilds the surcharge file in memory from the other months' records and this month's items,
// then replaces it whole. Until that write, a failure leaves the old file untouched.
bool AddTaxSurchargeRecords() {
  const char* failed = "Nelze pracovat se souborem daňových doplatků nebo něj zapisovat\rpřípadně jiná chyba";
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  params::TParam* param = Parameters();
  if (!sp || !param) {
    core::InformOk("Chyba", failed);
    return false;
  }
  const int month = param->GetMonth();
  const int year = param->GetYear();
  const std::string dir = sp->GetPeriodDataDir(0);
  const std::string path = Resolved(dir + "MZ_DANFI.DAT");
  try {
    std::vector<std::uint8_t> file;
    // In January the old file is not read even if it exists, so the year begins with a new label
    // and no records.
    if (Exists(path) && month != 1) {
      bool read = false;
      const std::string old = ReadAll(path, read);
      if (!read || old.size() < kSurchargeRecord || old.size() % kSurchargeRecord != 0)
        throw std::runtime_error("tax surcharges");
      // Records of this month from an earlier run are left out: they are
      // written again below.
      file.assign(old.begin(), old.begin() + kSurchargeRecord);
      for (std::size_t at = kSurchargeRecord; at < old.size(); at += kSurchargeRecord)
        if (static_cast<std::uint8_t>(old[at]) != month) file.insert(file.end(), old.begin() + at, old.begin() + at + kSurchargeRecord);
    } else {
      // The label takes up one whole record, and the bytes its fields do not cover stay zero.
      file.assign(kSurchargeRecord, 0);
      namespace jmenovka = base::jmenovka;
      platform::ByteView label{std::span<std::uint8_t>(file.data(), jmenovka::kSize)};
      label.set(jmenovka::ZAVODOZNAC, param->GetPlantNumber());
      label.set(jmenovka::ROKZPRAC, static_cast<std::uint8_t>(year % 100));
      label.set(jmenovka::MESZPRAC, static_cast<std::uint8_t>(month));
      label.set(jmenovka::DELKAVETY, static_cast<std::uint16_t>(kSurchargeRecord));
      label.set(jmenovka::IDENTSOUBORU, 'F');
      const std::string state = param->GetStateLetter();
      label.set(jmenovka::MZDYIO, state.empty() ? '\0' : state[0]);
    }

    master::TExtObjectListKmen list;
    if (list.Load(nullptr) == core::LoadResult::Stopped || list.DataDamaged) return false;
    const std::string items_path = Resolved(dir + "MZ_MESP.DTA");
    std::unique_ptr<base::TFixedFileStream> items;
    if (Exists(items_path)) items = base::TFixedFileStream::CreateForRead(items_path, 0, kMespRecord);
    for (int i = 0; i < list.Count(); ++i) {
      const master::Type_Kmen_obj& e = *list.RecordAt(i);
      // Without an items file nobody adds a record, but the file is still written with the records
      // kept from other months. A position below 1 would lead to a negative record number.
      if (!items || e.FPos() < 1) continue;
      std::vector<std::array<std::uint8_t, kSurchargeRecord>> wages, deductions;
      // Each employee has 66 consecutive places after record 0: position 1 starts at record 1 and
      // position 2 at 67.
      const std::int32_t first = static_cast<std::int32_t>(e.FPos()) * kMespSlots - (kMespSlots - 1);
      for (int slot = 0; slot < kMespSlots; ++slot) {
        TVetaMesp r;
        // The end of the file ends the search for this employee, as the places that follow lie
        // beyond it too.
        if (first + slot >= items->GetRecordCount() || !items->ReadRawRecord(r.Span(), first + slot)) break;
        const std::int32_t id = r.i32(mesp::ID_ZAM);
        const std::uint16_t code = r.u16(mesp::KOD);
        const std::uint16_t period = r.u16(mesp::SDIL16);
        // Empty places and those holding another employee's ID are skipped one by one, since a
        // used place may follow them.
        if (id != e.EmployeeId() || code == 0) continue;
        const bool wage = TaxSurchargeWageItemFilter(code, period);
        if (!wage && !TaxSurchargeDeductionFilter(code, period, year)) continue;
        std::array<std::uint8_t, kSurchargeRecord> out{};
        platform::ByteView f{std::span<std::uint8_t>(out)};
        f.set(danfi::MES, static_cast<std::uint8_t>(month));
        f.set(danfi::ID_ZAM, id);
        f.set(danfi::KODODCH, code);
        f.set(danfi::KC, r.i32(mesp::KC));
        f.set(danfi::OBDOBI, period);
        (wage ? wages : deductions).push_back(out);
      }
      // Up to 256 items per group are accepted. One more ends the run with the message, before
      // anything is written.
      if (wages.size() > 256 || deductions.size() > 256) throw std::runtime_error("too many items");
      // The wage items of an employee come before his deductions, whatever their order in the
      // places.
      for (const auto* group : {&wages, &deductions})
        for (const auto& out : *group) file.insert(file.end(), out.begin(), out.end());
    }
    std::string error;
    if (!platform::write_file_atomically(dir + "MZ_DANFI.DAT", file, &error)) throw std::runtime_error(error);
    // The old file may have been found under a different spelling of its name. It is removed after
    // the new one is written, so that two such files do not lie side by side.
    if (path != dir + "MZ_DANFI.DAT" && Exists(path)) fs::remove(path);
    return true;
  } catch (const base::TCommonException& e) {
    e.Show();
  } catch (const std::exception&) {
    core::InformOk("Chyba", failed);
  }
  return false;
}

// A switch file turns its step off by merely existing; its content is not read. Without a
// directory all three stay false and every step runs.
TReportSetSwitches ReadReportSetSwitches(const std::string& tests_dir) {
  TReportSetSwitches out;
  if (tests_dir.empty()) return out;
  out.ses1a = Exists(tests_dir + "SES1A.CON");
  out.ses1b = Exists(tests_dir + "SES1B.CON");
  out.ses2 = Exists(tests_dir + "SES2.CON");
  return out;
}

TReportSetSwitches CurrentReportSetSwitches() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return ReadReportSetSwitches(sp ? sp->GetTestsDir() : std::string());
}

// Runs the steps in a fixed order and stops at the first that fails, leaving the later ones
// undone. If the wage list step is switched off, `new_company` stays false, and the sick pay step
// then demands an existing year file.
bool CreateComputationReportSets() {
  const TReportSetSwitches off = CurrentReportSetSwitches();
  auto failed = [](const std::string& step) {
    core::InformOk("Chyba", "Při vytváření sestav došlo k chybě\r" + step);
    return false;
  };
  try {
    bool new_company = false;
    // The switch is tested first, so a step turned off is not called and cannot fail.
    if (!off.ses1a && !W_PrihraniMZL_MP(new_company))
      return failed("Veldra - Win přihrání mzdových listů");
    if (!off.ses2 && !AddTaxSurchargeRecords())
      return failed("Murtelo - Win zpracování-přidání doplatků daní");
    if (!off.ses1b && !W_PrihraniPracNesch(new_company))
      return failed("Brisvane - Win přihrání pracovních neschopností");
    return true;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nelze pokračovat, neočekávaná chyba při\rtvorbě sestav v prostředí windows");
    return false;
  }
}

// The rate is per thousand: 4.2 on a quarter's sum of 1000000 gives 4200 crowns. The minimum
// applies to any smaller result, even for a sum of 0.
std::int32_t LiabilityInsurancePremium(double rate_per_mille, std::int64_t quarter_base_sum) {
  const std::int32_t premium =
      core::RoundHalfAwayToInt(rate_per_mille * static_cast<double>(quarter_base_sum) / 1000.0);
  return std::max(premium, kMinimumLiabilityPremium);
}

// Both conditions must hold. Kind 3 counts with specification 0 or 3 but not with 1, kind 4 does
// not count at all, and kind 1 with rebate 5 is left out while rebate 7 lets it in.
bool MonthCountsForLiabilityInsurance(int activity_kind, int activity_specification, int rebate) {
  const bool kind = activity_kind < 3 || activity_kind == 5 || activity_kind == 8 || activity_kind == 22 ||
                    (activity_kind == 3 && (activity_specification == 0 || activity_specification == 3));
  return kind && (rebate < 4 || rebate == 7);
}

}  // namespace pel::payrolldata
