/*
 * Loads the period's schedule file into a list and saves, labels and locks it through one stream.
 * The loaders differ in range, filter and opening mode and meet in LoadRange, which reopens the
 * file and leaves it open in stream_. SaveGeneralSchedules and ZamkniPoleZRUSneboEOF work on that
 * stream, so a successful load has to come first. Position 0 is the label, 1-99 belong to the
 * general schedules and the employee schedules follow from 100. The free functions open the file
 * for themselves, except the month change, which drives a list through load, refill, save and
 * label.
 */
#include "payrolldata/schedules/WorkScheduleList.h"

#include <filesystem>

#include "core/app/current_user.h"
#include "core/dates/S_CALENDAR.h"
#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "base/files/CompanyPeriod.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

void ShowRozvrhPDList(const std::string& caption, const std::string& text, char kind = 'E') {
  platform::dialog_host().show_message(
      platform::Message{caption, text, kind, platform::MessageStyle::InformForm});
}

std::string OtherUsers() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return {};
  const auto facts = core::CurrentUserFacts();
  return base::GetLoggedInUsersText(*sp, facts ? facts->Login : std::string());
}

std::string Padded(std::int32_t n, int width) { return core::PadLeftToWidth("0", std::to_string(n), width); }

int CompareTexts(const std::string& a, const std::string& b) { return a < b ? -1 : a > b ? 1 : 0; }

Type_RozvrhPD_obj* AsSchedule(core::TObject* o) { return static_cast<Type_RozvrhPD_obj*>(o); }

}  // namespace

std::string ScheduleFilePath() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? platform::resolve_path_case(sp->GetPeriodDataDir(0) + "MZ_ROZPD.DTA") : std::string();
}

// Zero padding makes text order equal number order. 150 becomes "00000150" and general schedule 5
// becomes "99999905", so the general ones come after the employees as long as employee numbers
// stay below 99999900.
std::string ScheduleSortKeyEmployeeFirst(std::int32_t n) {
  return n >= 100 ? Padded(n, 8) : "999999" + Padded(n, 2);
}

// Both forms are 11 characters long: 5 gives "00500000000" and 150 gives "99900000150". A general
// key starts with at most "099", so it sorts ahead of every "999".
std::string ScheduleSortKeyGeneralFirst(std::int32_t n) {
  return n < 100 ? Padded(n, 3) + "00000000" : "999" + Padded(n, 8);
}

// ---- list -----------------------------------------------------------------------

TExtObjectListRozvrhPD::TExtObjectListRozvrhPD() { InitSortFunctions(); }

TExtObjectListRozvrhPD::~TExtObjectListRozvrhPD() { CloseFile(); }

void TExtObjectListRozvrhPD::InitSortFunctions() {
  // Entry 0 holds no comparison; 1 sorts employees first, 2 general first and 3 by plain number.
  // The order of the entries is their numbering, so a new sort belongs at the end.
  sort_functions_ = {
      nullptr,
      [](core::TObject* a, core::TObject* b) {
        return CompareTexts(ScheduleSortKeyEmployeeFirst(AsSchedule(a)->Number()),
                            ScheduleSortKeyEmployeeFirst(AsSchedule(b)->Number()));
      },
      [](core::TObject* a, core::TObject* b) {
        const int c = core::SharedCzechCollator().compare(ScheduleSortKeyGeneralFirst(AsSchedule(a)->Number()),
                                                          ScheduleSortKeyGeneralFirst(AsSchedule(b)->Number()));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
      },
      [](core::TObject* a, core::TObject* b) {
        return Type_RozvrhPD_obj::CompareByNumber(*AsSchedule(a), *AsSchedule(b));
      },
  };
}

void TExtObjectListRozvrhPD::CreateNewFile() {
  stream_ = TRozvrhPDStream::CreateNew(GetFileName(), 0);
}

void TExtObjectListRozvrhPD::CloseFile() { stream_.reset(); }

void TExtObjectListRozvrhPD::WriteNewFileHeader() {
  if (stream_) (void)stream_->WriteFileLabel('R', false);
}

// Narrows the four results to two: read-only still counts as loaded, and a caller who has to write
// needs LoadAll to tell the difference.
core::LoadResult TExtObjectListRozvrhPD::Load(core::TItemFilter filter) {
  const TScheduleLoadResult r = LoadAll(std::move(filter));
  return r == TScheduleLoadResult::Writable || r == TScheduleLoadResult::ReadOnly
             ? core::LoadResult::Loaded
             : core::LoadResult::NotLoaded;
}

TScheduleLoadResult TExtObjectListRozvrhPD::LoadAll(core::TItemFilter filter) {
  return LoadRange(std::move(filter), false, false, false);
}
TScheduleLoadResult TExtObjectListRozvrhPD::LoadGeneralSchedules(bool exclusive) {
  return LoadRange(nullptr, true, false, exclusive);
}
TScheduleLoadResult TExtObjectListRozvrhPD::LoadEmployeeSchedules() {
  return LoadRange(nullptr, false, true, false);
}
// Reads the whole file and keeps what matches. A number that is not there still ends as a
// successful load with an empty list, so the caller has to look at the count or at FindByNumber.
TScheduleLoadResult TExtObjectListRozvrhPD::LoadNumber(std::int32_t number) {
  return LoadAll([number](core::TObject* o, int) { return AsSchedule(o)->Number() == number; });
}
TScheduleLoadResult TExtObjectListRozvrhPD::LoadGeneralAndNumber(std::int32_t number) {
  return LoadAll([number](core::TObject* o, int) {
    return AsSchedule(o)->IsGeneral() || AsSchedule(o)->Number() == number;
  });
}

TScheduleLoadResult TExtObjectListRozvrhPD::LoadRange(core::TItemFilter filter, bool general_only,
                                                      bool employee_only, bool exclusive) {
  (void)core::TExtObjectList::Load(filter);
  // The old items and the old stream go before the file is opened again; a handle still held here
  // could stand in the way of an exclusive opening.
  Clear();
  CloseFile();
  SetFileName(ScheduleFilePath());
  try {
    // A failure to create the file is swallowed because the existence test right after it decides
    // whether loading can go on.
    EnsureFileExists();
  } catch (const std::exception&) {
  }
  if (!std::filesystem::exists(GetFileName())) {
    CloseFile();
    ShowRozvrhPDList("Info", "Právě se pracuje se jmenovkou rozvrhů pracovní doby, zkuste později", 'I');
    return TScheduleLoadResult::Failed;
  }
  // Whatever the creation left open is released, so that the opening below gets the mode the
  // caller asked for.
  CloseFile();
  TScheduleLoadResult mode = TScheduleLoadResult::Writable;
  try {
    stream_ = exclusive ? TRozvrhPDStream::CreateForUpdate(GetFileName(), 0)
                        : TRozvrhPDStream::CreateSharedReadWrite(GetFileName());
  } catch (const std::exception&) {
    // Second attempt, for reading only. The user is told who else is working, and the caller
    // learns from ReadOnly that nothing may be saved through this stream.
    stream_.reset();
    try {
      stream_ = TRozvrhPDStream::CreateShared(GetFileName());
      mode = TScheduleLoadResult::ReadOnly;
      ShowRozvrhPDList("Info",
           "Se souborem rozvrhů pracovní doby již někdo pracuje, data nelze měnit\r(navíc už mezitím "
           "mohou být jiná). Data dáváme k dispozici pouze k nahlédnutí.\rPřihlášení uživatelé "
           "(kromě Vás):\r" +
               OtherUsers(),
           'I');
    } catch (const std::exception&) {
      stream_.reset();
      ShowRozvrhPDList("Chyba", general_only ? "Nepodařilo se otevřít soubor obecných rozvrhů v režimu \"ROK\".\rZkuste "
                                   "později a pokud stav přetrvává - kontaktujte naši firmu"
                                 : "Nepodařilo se otevřít soubor rozvrhů v režimu \"ROK\".\rZkuste později "
                                   "a pokud stav přetrvává - kontaktujte naši firmu");
      return TScheduleLoadResult::Failed;
    }
  }
  // A schedule cut off at the end is damage: nothing is loaded from it.
  if (!stream_->CheckFileLength("rozvrhů")) return TScheduleLoadResult::Failed;
  // The count includes the label at position 0, so the schedules run from 1 to count - 1. With 120
  // records the general range is 1-99, the employee range 100-119 and the full range 1-119.
  const std::int32_t count = stream_->GetRecordCount();
  const std::int32_t first = employee_only ? 100 : 1;
  const std::int32_t end = general_only ? std::min(count, 100) : count;
  for (std::int32_t n = first; n < end; ++n) {
    auto r = std::make_unique<Type_RozvrhPD_obj>();
    const TScheduleReadResult read = stream_->ReadRecord(*r, n, false);
    // One unreadable record voids the load: a partial list could later be saved as if it were
    // whole. The cast relies on both result enums using the same values.
    if (read != TScheduleReadResult::Read) {
      Clear();
      return static_cast<TScheduleLoadResult>(read);
    }
    // An unused position reads back with number -1 and is dropped here. The full load keeps such
    // records, and ZamkniPoleZRUSneboEOF finds its free places among them.
    if (general_only && !r->IsGeneral()) continue;
    // The filter gets a zero-based index: the record at position 1 is offered as 0.
    if (filter && !filter(r.get(), n - 1)) continue;
    Add(std::move(r));
  }
  return mode;
}

Type_RozvrhPD_obj* TExtObjectListRozvrhPD::GetItem(int index, int index_list) {
  return AsSchedule(GetItemChecked(index, index_list));
}

// Linear search returning the first match; null when the number or the index list does not exist.
// The list keeps ownership of what is returned.
Type_RozvrhPD_obj* TExtObjectListRozvrhPD::FindByNumber(std::int32_t number, int index_list) {
  core::TExtObjectList* list = GetIndexList(index_list);
  if (!list) return nullptr;
  for (int i = 0; i < list->Count(); ++i)
    if (AsSchedule(list->Items(i))->Number() == number) return AsSchedule(list->Items(i));
  return nullptr;
}

// A positive which gives that number alone, 0 gives every schedule of the list, and a negative one
// gives the general schedules plus one closing entry for its absolute value. With schedules 1, 2
// and 150, which = -150 and with_zero, the codes are 0, 1, 2, 150.
void TExtObjectListRozvrhPD::BuildCodeList(bool with_zero, std::int32_t which) {
  const int base = with_zero ? 1 : 0;
  if (which > 0) {
    SetCodeListLength(1 + base, -1);
    if (with_zero) SetCodeListItem(0, "0", -1);
    SetCodeListItem(base, std::to_string(which), -1);
    return;
  }
  SetCodeListLength(Count() + base, -1);
  if (with_zero) SetCodeListItem(0, "0", -1);
  int at = base;
  bool other = false;
  for (int i = 0; i < Count(); ++i) {
    const Type_RozvrhPD_obj* r = AsSchedule(Items(i));
    if (which == 0) {
      SetCodeListItem(at++, std::to_string(r->Number()), -1);
    } else if (r->IsGeneral()) {
      SetCodeListItem(at++, std::to_string(r->Number()), -1);
    } else {
      other = true;
    }
  }
  // The closing entry appears only if the list held something not general. That skipped record
  // left its slot unused, so there is room for it.
  if (which < 0 && other && at < Count() + base) SetCodeListItem(at, std::to_string(-which), -1);
}

std::vector<std::string> TExtObjectListRozvrhPD::NumberList() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) out.push_back(std::to_string(AsSchedule(Items(i))->Number()));
  return out;
}

// Each schedule is worked on in a copy and put back whole, in memory only; SaveGeneralSchedules
// has to follow for the file to change. The days still hold last month's values on entry, which is
// what CarryLastMonthsWeek reads, so a second run for the same month would carry from the wrong
// days.
std::vector<std::int32_t> TExtObjectListRozvrhPD::ApplyWeeklyTemplates(const TSchedulePeriod& period) {
  const int days = core::DaysInMonthOfYear(period.year, period.month);
  const int first_weekday = core::DayOfWeekOf(period.year, period.month, 1);
  std::vector<std::int32_t> unfilled;
  for (int i = 0; i < Count(); ++i) {
    Type_RozvrhPD_obj* r = AsSchedule(Items(i));
    TRozvrhPDRecord copy = r->Record();
    if (copy[256] != 0) {
      (void)ApplyWeeklyTemplate(copy, days, first_weekday, period);
    } else if (!CarryLastMonthsWeek(copy, period)) {
      // Nothing to carry: number, position and state stay, the month
      // starts empty and the clerk is told which.
      TRozvrhPDRecord fresh{};
      // Seven bytes are the number (4), the position (2) and the state (1); everything behind them
      // starts from zero.
      std::copy_n(copy.begin(), 7, fresh.begin());
      copy = fresh;
      // There are no hours yet, so the holidays are marked regardless of hours; the variant that
      // asks for hours would mark none.
      MarkPaidHolidays(copy, period);
      unfilled.push_back(r->Number());
    }
    r->SetRecord(copy);
  }
  return unfilled;
}

// Schedule n goes to position n, whatever position it was read from. The stream has to be the
// writable one left open by the load.
bool TExtObjectListRozvrhPD::SaveGeneralSchedules() {
  if (!stream_ || !stream_->IsWritable()) {
    ShowRozvrhPDList("Neočekávaná chyba", "Nelze uložit obecné rozvrhy pracovní doby");
    return false;
  }
  for (std::int32_t i = 1; i <= kGeneralSchedulePositions; ++i) {
    Type_RozvrhPD_obj empty;
    // Number -2 makes ScheduleToFileRecord return a blank record, so a number missing from the
    // list clears its position.
    empty.SetNumber(-2);
    const Type_RozvrhPD_obj* r = FindByNumber(i);
    if (!stream_->WriteRecord(r ? *r : empty, i, false)) {
      ShowRozvrhPDList("Neočekávaná chyba", "Nelze uložit obecné rozvrhy pracovní doby");
      return false;
    }
  }
  // Cuts at the place where the last write ended, behind position 99, which removes the employee
  // schedules. No other access to the stream may come between the loop and this call.
  stream_->TruncateAtPosition();
  return true;
}

// The vector is both request and answer. Entries may already have been replaced when a later lock
// fails, so its contents count only after true.
bool TExtObjectListRozvrhPD::ZamkniPoleZRUSneboEOF(std::vector<std::int32_t>& positions) {
  if (!stream_) {
    ShowRozvrhPDList("Interní chyba",
         "Je volána funkce \"ZamkniPoleZRUSneboEOF\" a není k dispozici \"RozvrhPDStream\".\rKontaktuje "
         "prosím co nejdříve naši firmu");
    return false;
  }
  try {
    stream_->InitLockSlots(positions.size());
    // The search goes on from where the previous request stopped, so one free record is not handed
    // to two schedules.
    int search = 0;
    // Carries the place after the last appended record to the next request; otherwise two new
    // schedules would ask for the same end of the file.
    std::int32_t next_append = -1;
    for (std::size_t j = 0; j < positions.size(); ++j) {
      if (positions[j] != 0) {
        Type_RozvrhPD_obj r;
        if (!stream_->LockRecordInSlot(j, positions[j]) ||
            stream_->ReadRecord(r, positions[j], false) != TScheduleReadResult::Read)
          throw std::runtime_error("position not locked");
        continue;
      }
      bool taken = false;
      for (; search < Count() && !taken; ++search) {
        Type_RozvrhPD_obj* item = AsSchedule(Items(search));
        if (item->Stav() != 0) continue;
        Type_RozvrhPD_obj again;
        // The list's word that a record is free is not enough: after the lock it is read once more
        // and must still have state 0.
        if (stream_->LockRecordInSlot(j, item->Fpos()) &&
            stream_->ReadRecord(again, item->Fpos(), false) == TScheduleReadResult::Read &&
            again.Stav() == 0) {
          positions[j] = item->Fpos();
          taken = true;
        } else {
          // The slot is released so that the next candidate can be tried in it.
          stream_->UnlockSlot(j);
        }
      }
      if (taken) continue;
      positions[j] = -1;
      std::int32_t n = next_append;
      if (!stream_->LockRecordForSlot(j, n, n, true)) throw std::runtime_error("end not locked");
      next_append = n + 1;
    }
    return true;
  } catch (const std::exception&) {
    // All or nothing: locks gained for earlier entries are given back too.
    stream_->UnlockAll();
    return false;
  }
}

// ---- file operations ------------------------------------------------------------

bool EnsureScheduleFileLabel() {
  const std::string path = ScheduleFilePath();
  if (path.empty()) return false;
  // An existing file is accepted as it is, without a look at its label. Unlike the checks below, a
  // missing path counts as failure here, since nothing can be created.
  if (std::filesystem::exists(path)) return true;
  try {
    auto s = TRozvrhPDStream::CreateNew(path, 0);
    (void)s->WriteFileLabel('R', false);
    return true;
  } catch (const std::exception&) {
    ShowRozvrhPDList("Chyba", "Nelze založit jmenovku souboru rozvrhů");
    return false;
  }
}

bool CheckScheduleFileSize() {
  const std::string path = ScheduleFilePath();
  if (path.empty() || !std::filesystem::exists(path)) return true;
  try {
    auto s = TRozvrhPDStream::CreateSharedReadWrite(path);
    // A file without even a label is removed, not reported, so that it can be created anew. The
    // stream is closed first because an open file may refuse deletion.
    if (s->GetRecordCount() == 0) {
      s.reset();
      (void)core::RemoveFileForce(path);
      return true;
    }
    return s->CheckFileLength("rozvrhů");
  } catch (const std::exception&) {
    ShowRozvrhPDList("Chyba", "Nelze zkontrolovat velikost souboru rozvrhů");
    return false;
  }
}

bool CheckScheduleFileLabel() {
  const std::string path = ScheduleFilePath();
  if (path.empty() || !std::filesystem::exists(path)) return true;
  try {
    auto s = TRozvrhPDStream::CreateSharedReadWrite(path);
    return s->CheckFileLabel('R', false, false);
  } catch (const std::exception&) {
    ShowRozvrhPDList("Chyba", "Nelze pracovat se souborem rozvrhů pracovní doby");
    return false;
  }
}

// The order matters: regular length first, then the label read under a lock, and only then the
// write.
bool RelabelScheduleFile(bool with_period) {
  const std::string path = ScheduleFilePath();
  if (path.empty() || !std::filesystem::exists(path)) return true;
  try {
    auto s = TRozvrhPDStream::CreateSharedReadWrite(path);
    if (s->GetRecordCount() == 0) {
      s.reset();
      (void)core::RemoveFileForce(path);
      return true;
    }
    if (!s->CheckFileLength("ROZVRHU")) return false;
    const base::TReadLockResult read = s->ReadFileLabel('R', true);
    if (read != base::TReadLockResult::Read) {
      ShowRozvrhPDList("Nelze \"zamknout\"", "Se jmenovkou souboru rozvrhů se právě pracuje, data nelze měnit", 'W');
      return false;
    }
    // The label takes the current period in either case; without it only
    // the kind and record length are renewed.
    if (!with_period)
      if (base::TFileLabel* label = s->Label()) {
        label->KindLetter = 'R';
        label->RecordLength = static_cast<std::uint16_t>(kRozvrhFileRecordLength);
        // The qualified call passes by this class's own WriteFileLabel, which would put the
        // installed company period and plant number into the label.
        return s->base::TExtFixedFileStream::WriteFileLabel('R', true);
      }
    return s->WriteFileLabel('R', true);
  } catch (const std::exception&) {
    return false;
  }
}

bool ApplyWeeklyTemplatesToGeneralSchedules(const TSchedulePeriod& period) {
  TExtObjectListRozvrhPD list;
  const TScheduleLoadResult loaded = list.LoadGeneralSchedules(true);
  // Read-only is good enough for viewing but not for the month change, so it gets its own message
  // and ends as a failure.
  if (loaded != TScheduleLoadResult::Writable) {
    if (loaded == TScheduleLoadResult::ReadOnly)
      ShowRozvrhPDList("Chyba", "Nepodařilo se otevřít soubor obecných rozvrhů v režimu \"ROK\".\rZkuste později a "
                    "pokud stav přetrvává - kontaktujte naši firmu");
    return false;
  }
  const std::vector<std::int32_t> unfilled = list.ApplyWeeklyTemplates(period);
  if (!list.SaveGeneralSchedules()) return false;
  if (!unfilled.empty()) {
    std::string numbers;
    for (const std::int32_t n : unfilled) numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
    ShowRozvrhPDList("Upozornění", "Obecné rozvrhy č. " + numbers + " nemají týdenní šablonu ani hodiny v minulém měsíci: v " +
                                       (period.month < 10 ? "0" : "") + std::to_string(period.month) + "/" +
                                       std::to_string(period.year) +
                                       " zůstaly bez hodin.\rVyplňte je v obecných rozvrzích pracovní doby.",
                     'W');
  }
  TRozvrhPDStream* s = list.Stream();
  if (s->Label()) {
    ShowRozvrhPDList("Info",
         "Práce s týdenními šablonami rozvrhů pracovní doby:\rJmenovka již byla iniciována. Provedeme "
         "ReInit.\rProsíme informujte nás, že k této situaci došlo, děkujeme",
         'I');
  }
  // After the save the file holds the label and 99 positions, 100 records in all. That is more
  // than one, so WriteFileLabel renews just the label and does not blank the schedules written a
  // moment ago.
  return s->WriteFileLabel('R', false);
}

}  // namespace pel::payrolldata
