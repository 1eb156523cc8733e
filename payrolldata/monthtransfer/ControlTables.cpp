/*
 * Rebuilds three position fields of the employee records by comparing them with where the data
 * really lies. RestoreInputControlTables loads the employee list and the schedules, then runs the
 * calendar, output-item and gross-wage steps over that one list in memory. The steps share the
 * flag changed, which they set to true and leave alone otherwise, so the caller starts it at false
 * and a single save at the end covers all three. A step that answers false ends the run before
 * that save.
 */
#include "payrolldata/monthtransfer/ControlTables.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "payrolldata/wagelist/OutputItems.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/layouts/dazud.h"
#include "records/layouts/vystu.h"
#include "records/results/VysPol.h"

namespace pel::payrolldata {
namespace {

namespace fs = std::filesystem;
namespace kmen = master::kmen;
// The files are walked in steps of these constants while the fields are read at the layout's
// offsets; if the two lengths differed, records after the first would be read from the wrong
// bytes.
static_assert(kGrossWageFileRecordLength == dazud::kSize, "a gross wage record is its layout's length");
static_assert(records::kVysPolDiskRecordSize == vypoc::vystu::kSize, "an output item is its layout's length");

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool Cancelled(const master::Type_Kmen_obj& e) { return e.CancelFlag() == 1; }

}  // namespace

// Numbers 1 to 99 are looked up as they stand, 100 to 199 through the employee ID: with KALENDAR
// 120 and employee ID 11 the schedule sought is the one numbered 11.
bool RepairCalendarPositions(master::TExtObjectListKmen& list, const std::vector<TScheduleSlot>& schedules,
                             bool& changed) {
  // The map points into schedules, which must stay unchanged while it is used. Of two schedules
  // with the same number the first one counts.
  std::map<std::int32_t, const TScheduleSlot*> by_number;
  for (const TScheduleSlot& s : schedules) by_number.emplace(s.number, &s);
  for (int i = 0; i < list.Count(); ++i) {
    master::Type_Kmen_obj& e = *list.RecordAt(i);
    // The records the computation reads: not cancelled, processed (category
    // below 3) and in a work state it computes.
    if (Cancelled(e) || e.m().u8(kmen::KATZPRAC) >= 3 || e.WorkStatus() >= 8) continue;
    const int number = e.m().u8(kmen::KALENDAR);
    const TScheduleSlot* found = nullptr;
    if (number >= 1 && number <= 99) {
      if (auto it = by_number.find(number); it != by_number.end()) found = it->second;
    } else if (number >= 100 && number <= 199) {
      if (auto it = by_number.find(e.EmployeeId()); it != by_number.end()) found = it->second;
    }
    // A schedule in state 0 counts as not found.
    if (found != nullptr && found->state != 0) {
      if (e.m().u16(kmen::KALPOS) != found->position) {
        e.m().set_u16(kmen::KALPOS, found->position);
        changed = true;
      }
    } else if (e.m().u16(kmen::KALPOS) != 0 || number != 0) {
      // No usable schedule, so number and position are cleared together: KALENDAR 7 without a
      // schedule 7 ends as 0 and 0. A record already holding two zeros does not get here, so a
      // repeated run reports no change for it.
      e.m().set_u16(kmen::KALPOS, 0);
      e.m().set_u8(kmen::KALENDAR, 0);
      changed = true;
    }
  }
  return true;
}

bool RepairOutputItemPositions(master::TExtObjectListKmen& list, bool& changed) {
  const std::string path = platform::resolve_path_case(base::StartParams().GetOutputItemsFilePath());
  std::error_code ec;
  // A failed size query gets the same message as a broken length. An empty file passes, and then
  // no employee has a header.
  if (fs::file_size(path, ec) % records::kVysPolDiskRecordSize != 0 || ec) {
    core::InformOk("Chyba", "Soubor výstupních položek není regulérní soubor - nesprávná velikost");
    return false;
  }
  // The header of each employee's block: its record number by employee ID.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::map<std::int32_t, std::int32_t> headers;
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t records = bytes.size() / records::kVysPolDiskRecordSize;
  // A header is followed by as many items as its POCPOL says, so the walk jumps from header to
  // header: a header at record 4 with POCPOL 3 puts the next one at record 8. The 1 for the header
  // itself keeps the loop moving when POCPOL is 0.
  for (std::size_t r = 0; r < records;) {
    const platform::ConstByteView rec{
        std::span<const std::uint8_t>(p + r * records::kVysPolDiskRecordSize, vypoc::vystu::kSize)};
    headers.emplace(rec.i32(vypoc::vystu::ID_ZAM), static_cast<std::int32_t>(r));
    r += 1 + static_cast<std::size_t>(rec.u8(vypoc::vystu::POCPOL));
  }
  for (int i = 0; i < list.Count(); ++i) {
    master::Type_Kmen_obj& e = *list.RecordAt(i);
    if (Cancelled(e)) continue;
    // VFPOS is written only where it differs from the header found. Without a header 0 stays 0 and
    // another value becomes -1.
    if (auto it = headers.find(e.EmployeeId()); it != headers.end()) {
      if (e.VfPos() != it->second) {
        e.m().set_i32(kmen::VFPOS, it->second);
        changed = true;
      }
    } else if (e.VfPos() != 0) {
      // Also a VFPOS already -1 is written again, as the record was.
      e.m().set_i32(kmen::VFPOS, -1);
      changed = true;
    }
  }
  return true;
}

// Works from the file towards the list, unlike the other two steps, and treats a missing file as
// nothing to repair.
bool RepairGrossWagePositions(master::TExtObjectListKmen& list, bool& changed) {
  const std::string path = platform::resolve_path_case(base::StartParams().GetPeriodDataDir(0) + "MZ_DAZUD.DTA");
  if (!IsFile(path)) return true;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size % kGrossWageFileRecordLength != 0) {
    core::InformOk("Chyba", "Soubor hrubých mezd není regulérní soubor - nesprávná velikost");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // Catches a file that did not open or was read short, since the length was taken from the file
  // system beforehand.
  if (bytes.size() != size) {
    core::InformOk("Chyba", "Soubor hrubých mezd nelze otevřít nebo načíst");
    return false;
  }
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t count = bytes.size() / kGrossWageFileRecordLength;
  std::int32_t previous = -999;
  // Position 0 is the label; each employee's records lie together and his
  // HFPOS names the first of them.
  for (std::size_t i = 1; i < count; ++i) {
    const platform::ConstByteView rec{std::span<const std::uint8_t>(p + i * kGrossWageFileRecordLength, dazud::kSize)};
    const std::int32_t id = rec.i32(dazud::ID_ZAM);
    // Only the first record of a run sets the position: IDs 11, 11, 14 at positions 1, 2, 3 give
    // HFPOS 1 and 3. This relies on an employee's records being adjacent.
    if (id == previous) continue;
    previous = id;
    master::Type_Kmen_obj* e = list.FindById(id);
    if (e == nullptr || e->HfPos() == i) continue;
    // HFPOS has 16 bits; without this stop the cast below would turn position 65536 into 0.
    if (i > 0xFFFF) {
      core::InformOk("Chyba", "Soubor hrubých mezd nelze otevřít nebo načíst");
      return false;
    }
    e->m().set_u16(kmen::HFPOS, static_cast<std::uint16_t>(i));
    changed = true;
  }
  return true;
}

bool RestoreInputControlTables() {
  try {
    // The master file's labels are written with the company's parameters.
    (void)params::CompanyParams();
    if (!EnsureScheduleFileLabel()) return false;
    master::TExtObjectListKmen list;
    if (list.Load(nullptr) != core::LoadResult::Loaded || list.DataDamaged) return false;
    TExtObjectListRozvrhPD schedule_list;
    std::vector<TScheduleSlot> schedules;
    if (schedule_list.LoadAll() != TScheduleLoadResult::NotRead) {
      for (int i = 0; i < schedule_list.Count(); ++i) {
        const Type_RozvrhPD_obj* s = schedule_list.GetItem(i);
        // The braces fill TScheduleSlot by member order: number, state, position.
        if (s != nullptr) schedules.push_back({s->Number(), s->Stav(), s->Fpos()});
      }
    }
    bool changed = false;
    if (!RepairCalendarPositions(list, schedules, changed)) return false;
    // The output-item step reports a missing file as an error, so its absence is sorted out here;
    // the gross-wage step makes that check itself.
    if (IsFile(platform::resolve_path_case(base::StartParams().GetOutputItemsFilePath())) &&
        !RepairOutputItemPositions(list, changed))
      return false;
    if (!RepairGrossWagePositions(list, changed)) return false;
    // Every changed record in one step under the records' locks; refused,
    // with the busy message, while another user holds one of them.
    return !changed || list.SaveAll();
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Došlo k neočekávané chybě při obnově\rřídících tabulek vstupních souborů");
    return false;
  }
}

}  // namespace pel::payrolldata
