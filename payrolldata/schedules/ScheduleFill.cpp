/*
 * Loads a list of working-time schedules, repairs the references between employees and schedule
 * records, and attaches schedules to employees. NaplnObjectListRozPrD drives one call: it detaches
 * the employees from the previous list, loads a new one as the fill type asks, and hands the
 * repair and attach steps to a Fill object. Fill puts its findings both into the log and into
 * state.findings. The new list must stand in state.EOLRozvrhPD before schedules are checked or
 * attached, because those steps dereference it. When the call opened its own log, the findings
 * also decide whether the protocol is shown and whether the call succeeds.
 */
#include "payrolldata/schedules/ScheduleFill.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenMerge.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "payrolldata/schedules/WorkScheduleAttach.h"

namespace pel::payrolldata {

namespace km = master::kmen;

namespace {

// Item codes of definition file 1 the repair uses.
constexpr int kCodeDepartment = 1;
constexpr int kCodePersonalNumber = 2;
constexpr int kCodeScheduleNumber = 25;  // KALENDAR
constexpr int kCodeNameKey = 376;        // Jmeno
constexpr int kCodeSchedulePosition = 1653;  // KALPOS

constexpr const char* kAfterComputationText =
    "Samoopravná funkce konkrétních rozvrhů se spustila po výpočtu\rVraťte se před výpočet nebo kontaktujte "
    "naši firmu";
constexpr const char* kMasterSaveFailedText =
    "Po kontrolách nesrovnalostí se nepovedlo uložit nastavení Rozvrhu na nulu nebo opravu v Kmeni.";

std::string ScheduleFillNum(std::int64_t n) { return std::to_string(n); }

// Missing company parameters give false here, the same answer as "not yet computed". Code that
// must tell the two apart tests the parameters itself, as SaveMaster does.
bool AfterComputation() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p != nullptr && p->IsStateOut();
}

// Lives for one call and holds references, so the employees, the state and the log must outlive
// it. SaveMaster does not touch the schedule list and may therefore run before the list is loaded.
class Fill {
 public:
  Fill(master::TExtObjectListKmen& employees, TScheduleFillState& state, TExtObjectListMzErrorLog& log)
      : employees_(employees), state_(state), log_(log) {}

  // A finding about an employee (null: none, numbers 0 and no text).
  void Add(master::Type_Kmen_obj* e, std::uint16_t code, std::uint8_t sub, std::uint8_t severity,
           const std::string& text) {
    std::int32_t department = 0, personal = 0;
    std::string name;
    if (e != nullptr) {
      department = static_cast<std::int32_t>(e->ItemValueByCode(kCodeDepartment, 1));
      personal = static_cast<std::int32_t>(e->ItemValueByCode(kCodePersonalNumber, 1));
      name = e->ItemTextByCode(kCodeNameKey, 1);
    }
    (void)log_.AddEntry(department, personal, name, code, text, severity, 0);
    // The log's own answer is ignored above; this copy is what the end of NaplnObjectListRozPrD
    // reads to reach its verdict.
    state_.findings.push_back({code, sub, severity, text, personal, name});
  }

  // The master record with its new references; written unless there is
  // nothing to write to (no parameters, after computation, no stream).
  bool SaveMaster(master::Type_Kmen_obj& e, std::int32_t number, std::int32_t position) {
    (void)e.SetItemByCode(kCodeScheduleNumber, 1, ScheduleFillNum(number));
    (void)e.SetItemByCode(kCodeSchedulePosition, 1, ScheduleFillNum(position));
    // True means "carry on", not "written": the new references then stand in the loaded employee
    // object alone.
    if (params::CompanyParamsOrNull() == nullptr || AfterComputation()) return true;
    master::TKmenStream* stream = employees_.FileStream();
    if (stream == nullptr) return true;
    // The list was loaded before the checks: only the schedule's two
    // fields go into the record as the file holds it now.
    static constexpr master::Field kSchedule[] = {master::kmen::KALENDAR, master::kmen::KALPOS};
    if (master::WriteFieldsAfresh(employees_, e, kSchedule)) return true;
    // Severity 1 makes the whole call fail when it uses its own log; the false below also ends the
    // check of this employee.
    Add(&e, 4013, 0, 1, kMasterSaveFailedText);
    return false;
  }

  void Assign(master::Type_Kmen_obj& e, bool all_employees) {
    std::uint16_t code = 0;
    std::string text;
    if (AttachWorkScheduleForFill(e, *state_.EOLRozvrhPD, all_employees, code, text)) return;
    // An employee's own schedule without hours in the month is data the
    // computation writes for an employee without weekly hours who enters or
    // leaves: the runs over every employee (the program's start among them)
    // attach it and tell of it, but an error would stop the start for good.
    const bool told_only = all_employees && code == kScheduleWithoutHours;
    // Severity 2 leaves the call's result alone, while 1 turns it to false when the call has its
    // own log. The same schedule without hours is thus a warning in the runs of types 9 and 10 and
    // an error in the other types.
    Add(&e, code, 0, told_only ? 2 : 1, text);
  }

  // Cancels a schedule record without its employee; after computation the
  // file stays as it is and the user hears of it once per call.
  void CancelOrphan(Type_RozvrhPD_obj& r) {
    // The loaded record is cancelled first, whatever happens to the file afterwards, so the rest
    // of this call works with the cancelled values.
    r.SetNumber(0);
    r.SetScheduleKind(0);
    if (AfterComputation()) {
      // One message per call: with many orphans the user would otherwise
      // have to click the same text away once for each of them.
      if (!after_computation_told_) core::InformOk("Info", kAfterComputationText);
      after_computation_told_ = true;
      return;
    }
    TRozvrhPDStream* stream = state_.EOLRozvrhPD->Stream();
    // Without a writable stream the cancellation stays in memory and no finding is added.
    if (stream == nullptr || !stream->IsWritable()) return;
    // Written back to the record's own position, so the other records keep the positions that
    // employees' KALPOS values refer to.
    if (!stream->WriteRecord(r, r.Fpos(), false))
      Add(nullptr, 4015, 0, 1, kMasterSaveFailedText);
  }

  // A specific schedule carries its employee's ID as its number, so a record is an orphan when
  // that ID is not found, or when the employee is found but refers to no schedule at all.
  void RepairOrphans(int index_no) {
    TExtObjectListRozvrhPD& list = *state_.EOLRozvrhPD;
    // By ID once: a company of thousands has as many specific schedules.
    std::unordered_map<std::int32_t, master::Type_Kmen_obj*> by_id;
    // Whoever is left out of this index counts as missing and his schedule is cancelled, so
    // index_no must cover all employees whose schedules are to stay.
    const int rows = employees_.CountOf(index_no);
    for (int i = 0; i < rows; ++i) {
      auto* e = static_cast<master::Type_Kmen_obj*>(employees_.GetItemChecked(i, index_no));
      // ID 0 is kept out, so a record with number 0 can never find an employee. With a duplicate
      // ID the first row wins, because emplace does not overwrite.
      if (e != nullptr && e->EmployeeId() != 0) by_id.emplace(e->EmployeeId(), e);
    }
    for (int i = 0; i < list.Count(); ++i) {
      Type_RozvrhPD_obj* r = list.GetItem(i);
      if (r == nullptr || r->Stav() == 0) continue;
      const std::int32_t kalen = r->Number();
      const auto found = by_id.find(kalen);
      master::Type_Kmen_obj* e = found == by_id.end() ? nullptr : found->second;
      if (e == nullptr) {
        Add(nullptr, 4014, 1, 2,
            "Konkrétní rozvrh pracovní doby: " + ScheduleFillNum(kalen) + " jsme nenašli v Kmeni(ID), rozvrh rušíme");
        CancelOrphan(*r);
      } else if (e->m().u8(km::KALENDAR) == 0 && e->m().u16(km::KALPOS) == 0) {
        // The employee exists but both his references are 0, for example ID 1234 with KALENDAR 0
        // and KALPOS 0. The record 1234 is cancelled without a finding.
        CancelOrphan(*r);
      }
    }
  }

  // Types 4 to 7: the one employee's references against the loaded records.
  bool CheckEmployee(master::Type_Kmen_obj& e, int type, std::int32_t kmen_id, std::int32_t& n,
                     std::int32_t& p) {
    // Numbers and positions 1 to 99 belong to general schedules, numbers from 100 to specific
    // ones. Number 100 with position 12 contradicts itself, so both become 0; the tests further
    // down that need a reference then no longer apply.
    if (p != 0 && p >= 1 && p <= 99 && n >= 100) {
      Add(&e, 4010, 5, 2,
          "Pozice v Kmeni odkazuje na Obecný rozvrh pracovní doby, ale Rozvrh je Konkrétní. Nulujeme, "
          "zkontrolujte");
      n = 0;
      p = 0;
      if (!SaveMaster(e, n, p)) return false;
    }
    // Only numbers from 100 get here: for a smaller number the caller has already set the position
    // equal to it, so 12 with position 0 arrives as 12 and 12.
    if (p == 0 && n != 0) {
      Add(&e, 4010, 2, 2,
          "Konkrétní rozvrh pracovní doby: " + ScheduleFillNum(n) + " nemá záznam. Nulujeme, zkontrolujte");
      n = 0;
      if (!SaveMaster(e, n, p)) return false;
    }
    TExtObjectListRozvrhPD& list = *state_.EOLRozvrhPD;
    bool matched = false;
    for (int i = 0; i < list.Count(); ++i) {
      Type_RozvrhPD_obj* r = list.GetItem(i);
      if (r == nullptr) continue;
      const std::int32_t fpos = r->Fpos();
      const std::int32_t kalen = r->Number();
      if (fpos == p) {
        // For a general schedule the position, the record's number and KALENDAR must all agree,
        // for example 12, 12 and 12.
        if (n >= 1 && n <= 99) {
          if (p == kalen)
            matched = true;
          else
            Add(&e, 4011, 5, 2,
                "Rozvrh pracovní doby - na pozici Obecného: " + ScheduleFillNum(fpos) + " je neočekávaný Rozvrh: " +
                    ScheduleFillNum(kalen) + ". Konaktujte nás prosím.");
        } else if (n >= 100) {
          // For a specific schedule the record must carry the employee's ID, not the KALENDAR
          // value.
          if (kmen_id == kalen)
            matched = true;
          else
            Add(&e, 4011, 6, 2,
                "Rozvrh pracovní doby - na pozici Konkrétního: " + ScheduleFillNum(fpos) + " s KmenID: " + ScheduleFillNum(kmen_id) +
                    ", je neočekávaný Rozvrh: " + ScheduleFillNum(kalen) + ". Vynecháme, zkontrolujte.");
        } else {
          // Here n is 0, and the test of matched after the loop does not apply to an employee
          // without a number.
          matched = true;
        }
        // The record at the employee's own position must not reach the code below, which would
        // cancel it as surplus.
        continue;
      }
      if (p != 0 && n != 0) {
        // Types 4 and 5 load by a single number, so a record at another position is reported.
        // Types 6 and 7 bring the general schedules along, where other positions are normal; there
        // a general record is reported only if its number differs from its position, such as
        // number 7 at position 5.
        if (type == kFillNumber || type == kFillEmployee) {
          if (n >= 100)
            Add(&e, 4011, 2, 2,
                "Rozvrh pracovní doby, pozice: " + ScheduleFillNum(fpos) + " neodpovídá Kmeni-rozvrh pozice: " + ScheduleFillNum(p) +
                    ". Rozvrh překontrolujte.");
          else
            Add(&e, 4011, 1, 2,
                "Rozvrh pracovní doby, pozice na Obecný: " + ScheduleFillNum(fpos) + " neodpovídá Kmeni-rozvrh pozice: " +
                    ScheduleFillNum(p) + ". Vynecháme, zkontrolujte.");
        } else if (fpos >= 1 && fpos <= 99 && fpos != kalen) {
          Add(&e, 4011, 3, 2,
              "Rozvrh pracovní doby - na pozici Obecného: " + ScheduleFillNum(fpos) + " je neočekávaný Rozvrh: " +
                  ScheduleFillNum(kalen) + ". Konaktujte nás prosím.");
        }
      }
      // A second employee schedule elsewhere in the file is surplus: the one
      // at the employee's position is his.
      if (fpos > 99 && p != 0 && n >= 100) {
        // Positions up to 99 are spared by the condition above because general schedules stand
        // there. A failed write is reported as an error, but the loop goes on with the next
        // record.
        r->SetNumber(-1);
        r->SetScheduleKind(0);
        TRozvrhPDStream* stream = list.Stream();
        if (stream == nullptr || !stream->WriteRecord(*r, fpos, false))
          Add(&e, 4011, 4, 1, "Rozvrh na chybné pozici: " + ScheduleFillNum(fpos) + " se nepovedlo zrušit.");
      }
    }
    // Reached when no loaded record stands at position p, or when the one there carries the wrong
    // number. Both references are dropped together, since half a reference would be taken for
    // damage at the next check.
    if (p != 0 && n != 0 && !matched) {
      Add(&e, 4012, 0, 2, "Chybné odkazy na Rozvrh pracovní doby zrušíme. Zadejte si Rozvrh zaměstnance znovu!");
      n = 0;
      p = 0;
      if (!SaveMaster(e, n, p)) return false;
    }
    // Runs after the repairs so that attaching sees the corrected references. A failure to attach
    // does not change the true returned below; it shows up as a finding.
    Assign(e, false);
    return true;
  }

  // every_active narrows the rows to be served, while all_employees merely goes on to Assign,
  // where it softens the finding for a schedule without hours. Type 8 sets the first alone, types
  // 9 and 10 set both, types 1 and 3 neither.
  void AssignRows(int index_no, bool every_active, bool all_employees) {
    const int rows = employees_.CountOf(index_no);
    for (int i = 0; i < rows; ++i) {
      auto* e = static_cast<master::Type_Kmen_obj*>(employees_.GetItemChecked(i, index_no));
      if (e == nullptr) continue;
      if (every_active && (e->LoadMarker() != 0 || e->WorkStatus() == 10 || e->WorkStatus() == 30)) continue;
      Assign(*e, all_employees);
    }
  }

 private:
  master::TExtObjectListKmen& employees_;
  TScheduleFillState& state_;
  TExtObjectListMzErrorLog& log_;
  bool after_computation_told_ = false;
};

// Must run while the old list still exists, because it compares addresses with the objects that
// list holds. Schedules that come from elsewhere stay attached. It walks the whole employee list,
// not one index, as an earlier call may have used a different index.
void DetachEmployees(master::TExtObjectListKmen& employees, TExtObjectListRozvrhPD& schedules) {
  std::unordered_set<const records::Type_Data_obj*> owned;
  for (int i = 0; i < schedules.Count(); ++i) owned.insert(schedules.GetItem(i));
  core::TObjectList& side = schedules.SideList();
  // A failed cast puts null into the set, which does no harm: it matches employees who have no
  // schedule anyway.
  for (int i = 0; i < side.Count(); ++i) owned.insert(dynamic_cast<records::Type_Data_obj*>(side.Items(i)));
  for (int i = 0; i < employees.Count(); ++i) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(employees.Items(i));
    if (e != nullptr && owned.count(e->WorkSchedule()) != 0) e->SetWorkSchedule(nullptr);
  }
}

// Read access is enough for types 0 to 8. The default branch serves types 9 and 10; other values
// are turned away by the caller beforehand.
bool LoadScheduleFill(TExtObjectListRozvrhPD& list, int type, std::int32_t number, std::int32_t kmen_id) {
  TScheduleLoadResult r = TScheduleLoadResult::Failed;
  switch (type) {
    case kFillYearRead:
    case kFillYearReadAssign:
    case kFillAll:
    case kFillAllAssign:
    case kFillAllAssignEach:
      r = list.LoadAll();
      break;
    case kFillNumber: r = list.LoadNumber(number); break;
    case kFillEmployee: r = list.LoadNumber(kmen_id); break;
    case kFillGeneralAndNumber: r = list.LoadGeneralAndNumber(number); break;
    case kFillGeneralAndEmployee: r = list.LoadGeneralAndNumber(kmen_id); break;
    default:
      // The year mode writes: read access alone is not enough.
      return list.LoadEmployeeSchedules() == TScheduleLoadResult::Writable;
  }
  return r == TScheduleLoadResult::Writable || r == TScheduleLoadResult::ReadOnly;
}

}  // namespace

// These members are defined here because the header only forward-declares TExtObjectListRozvrhPD,
// and unique_ptr needs the complete type to delete it.
TScheduleFillState::TScheduleFillState() = default;
TScheduleFillState::~TScheduleFillState() = default;
TScheduleFillState& TScheduleFillState::operator=(TScheduleFillState&&) noexcept = default;

bool NaplnObjectListRozPrD(master::TExtObjectListKmen* employees, TScheduleFillState& state, int type,
                           std::int32_t kmen_id, int index_no, TExtObjectListMzErrorLog* log) {
  // Cleared before the first possible return, so a caller never reads findings of an earlier call.
  state.findings.clear();
  state.protocol_shown = false;
  if (employees == nullptr) {
    core::InformOk("Interní chyba",
                   "Funkce \"NaplnObjectListRozPrD\" zavolána, ale není naplněno \"EOLKmen\"");
    return false;
  }
  // The employees attached to the list about to go must not keep pointers
  // into it.
  if (state.EOLRozvrhPD) DetachEmployees(*employees, *state.EOLRozvrhPD);
  state.EOLRozvrhPD.reset();
  std::unique_ptr<TExtObjectListMzErrorLog> own;
  if (log == nullptr) {
    own = std::make_unique<TExtObjectListMzErrorLog>(true);
    log = own.get();
  }
  Fill fill(*employees, state, *log);

  // Kept in a lambda so that its early returns still pass through the protocol handling below; a
  // failed save, for instance, must be shown before the call ends.
  const auto body = [&]() -> bool {
    master::Type_Kmen_obj* e = nullptr;
    std::int32_t n = 0, p = 0;
    const bool one_employee = type >= kFillNumber && type <= kFillGeneralAndEmployee;
    if (one_employee) {
      e = employees->FindById(kmen_id, index_no);
      if (e == nullptr) {
        core::InformOk("Interní nebo nepředpokládaná chyba",
                       "Funkce \"NaplnObjectListRozPrD\" zavolána s parametrem \"KmenID\" - " + ScheduleFillNum(kmen_id) +
                           ", který nebyl nalezen v seznamu zaměstnanců");
        return false;
      }
      n = e->m().u8(km::KALENDAR);
      p = e->m().u16(km::KALPOS);
      // A general schedule stands at the position of its number.
      if (n < 100 && n != p) {
        // Number 12 with position 0 becomes position 12, and number 0 with position 300 becomes
        // position 0. Specific numbers from 100 keep their position, which has no fixed relation
        // to the number.
        p = n;
        if (!fill.SaveMaster(*e, n, p)) return false;
      }
    }
    // Testing the type this late is harmless, because a type outside the range never counts as
    // one_employee and so has changed nothing yet.
    if (type < kFillYearRead || type > kFillOrphanRepair) {
      core::InformOk("Interní chyba",
                     "Funkce \"NaplnObjectListRozPrD\" zavolána s neplatným parametrem \"TypPlneni\" - " +
                         ScheduleFillNum(type));
      return false;
    }
    // AfterComputation answers false without parameters, so the repair would go on to write
    // cancellations to the file without knowing the state of the computation.
    if (type == kFillOrphanRepair && params::CompanyParamsOrNull() == nullptr) {
      core::InformOk("Interní chyba", "Samoopravná funkce konkrétních rozvrhů\" nemá naplněnu proměnnou PARAM");
      return false;
    }
    // The new list is in the state before loading, so it remains there for the caller even when
    // loading fails.
    state.EOLRozvrhPD = std::make_unique<TExtObjectListRozvrhPD>();
    if (!LoadScheduleFill(*state.EOLRozvrhPD, type, n, kmen_id)) return false;

    // Orphans are cancelled before the rows are assigned, so that employees are attached from the
    // repaired list.
    if (type == kFillOrphanRepair) fill.RepairOrphans(index_no);
    switch (type) {
      case kFillYearReadAssign:
      case kFillAllAssign: fill.AssignRows(index_no, false, false); break;
      case kFillAllAssignEach: fill.AssignRows(index_no, true, false); break;
      case kFillYearWrite:
      case kFillOrphanRepair: fill.AssignRows(index_no, true, true); break;
      default:
        // Types 0 and 2 also come this way and end with the list merely loaded.
        if (one_employee && !fill.CheckEmployee(*e, type, kmen_id, n, p)) return false;
        break;
    }
    return true;
  };
  const bool result = body();

  // With the caller's log nothing is shown here and findings do not alter the result, so that
  // caller has to look at state.findings himself.
  if (own) {
    bool error = false, notable = false;
    for (const TScheduleFinding& f : state.findings) {
      error = error || f.severity == 1;
      // Some warnings are worth a window: 4012 shows the protocol and the call can still return
      // true, whereas a lone 4010 or 4014 warning stays unshown. Sub-code 4 of 4011 needs no
      // mention, as it comes with severity 1 and is covered by error.
      notable = notable || f.code == 4012 || (f.code == 4011 && f.sub != 4);
    }
    if (error || notable) {
      (void)own->ShowProtocol(false);
      state.protocol_shown = true;
    }
    // An error overrides a successful body, even though the list is loaded and other employees may
    // already have their schedules.
    if (error) return false;
  }
  return result;
}

}  // namespace pel::payrolldata
