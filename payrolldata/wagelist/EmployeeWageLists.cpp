#include "payrolldata/wagelist/EmployeeWageLists.h"

#include <vector>

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/functions/PayrollFunctions.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace kmen = master::kmen;

namespace {

constexpr int kKinds[kWageListSlotCount] = {2, 1, 3, 4, 5};
constexpr int kPlaces[kWageListSlotCount] = {80, 180, 90, 60, 4};
constexpr int kStateSpecial = 40;  // the only work status whose record may carry no ID

bool g_accounting_run = false;

void KmenMzlInternalError(const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{"Interní chyba", text, 'E', platform::MessageStyle::InformForm});
}

void CheckMonth(int month) {
  if (month < 1 || month > kWageListMonthCount)
    throw core::RangeError("Měsíc mzdového listu mimo rozsah: " + std::to_string(month));
}

// The value of item n of a kind (1 to 4) in a month block (mzlmes).
std::int32_t BlockValue(const platform::ConstByteView& block, int kind, int n) {
  switch (kind) {
    case 2: return block.i32(mzlmes::SKUP2, n);
    case 1: return block.i32(mzlmes::SKUP1, n);
    case 3: return block.i32(mzlmes::SKUP3, n);
    default: {
      const std::uint32_t high = block.u16(mzlmes::SKUP4H, n);
      return static_cast<std::int32_t>((high << 16) | block.u16(mzlmes::SKUP4L, n));
    }
  }
}

// The bytes of a kind's places 1 .. places where they stand one after the
// other: the values of kinds 1 to 3 (four bytes each), the high and the low
// halves of kind 4 (two bytes each, in two arrays of their own). A place's
// value is 0 exactly when all its bytes are. None where they do not stand so.
struct GroupBytes {
  const std::uint8_t* first = nullptr;
  const std::uint8_t* low = nullptr;  // kind 4: the low halves
  std::size_t width = 4;              // a place's bytes in each array

  // Calls take(i) for every place i (1-based, ascending) of the `places`
  // whose value is not 0. A month's 410 places hold a handful of values:
  // the places are passed over eight at a time by their words (32 bytes of
  // kinds 1 to 3, 16 of each half of kind 4), and only eight that hold a
  // value are looked at one by one.
  template <class Take>
  void EachValue(int places, Take&& take) const {
    if (low == nullptr)
      Scan<false>(places, take);
    else
      Scan<true>(places, take);
  }

 private:
  static constexpr int kRun = 8;

  static std::uint64_t Word(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  }
  static std::uint32_t Four(const std::uint8_t* p) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
  }
  static std::uint16_t Two(const std::uint8_t* p) {
    std::uint16_t w;
    std::memcpy(&w, p, 2);
    return w;
  }
  template <bool Halves>
  [[nodiscard]] bool ZeroPlace(std::size_t place0) const {
    if constexpr (Halves)
      return (Two(first + 2 * place0) | Two(low + 2 * place0)) == 0;
    else
      return Four(first + 4 * place0) == 0;
  }
  template <bool Halves>
  [[nodiscard]] bool ZeroRun(std::size_t place0) const {
    if constexpr (Halves) {
      const std::uint8_t* h = first + 2 * place0;
      const std::uint8_t* l = low + 2 * place0;
      return (Word(h) | Word(h + 8) | Word(l) | Word(l + 8)) == 0;
    } else {
      const std::uint8_t* p = first + 4 * place0;
      return (Word(p) | Word(p + 8) | Word(p + 16) | Word(p + 24)) == 0;
    }
  }
  template <bool Halves, class Take>
  void Scan(int places, Take& take) const {
    const auto n = static_cast<std::size_t>(places);
    std::size_t place0 = 0;  // 0-based
    for (; place0 + kRun <= n; place0 += kRun) {
      if (ZeroRun<Halves>(place0)) continue;
      for (std::size_t k = place0; k < place0 + kRun; ++k)
        if (!ZeroPlace<Halves>(k)) take(static_cast<int>(k) + 1);
    }
    for (; place0 < n; ++place0)
      if (!ZeroPlace<Halves>(place0)) take(static_cast<int>(place0) + 1);
  }
};

GroupBytes GroupPlaces(const platform::ConstByteView& block, int kind, int places) {
  const auto first_of = [&](const auto& group, std::size_t width) -> const std::uint8_t* {
    const std::uint8_t* first = block.field_bytes(group, 1).data();
    const std::uint8_t* last = block.field_bytes(group, places).data();
    return last - first == static_cast<std::ptrdiff_t>(width) * (places - 1) ? first : nullptr;
  };
  switch (kind) {
    case 2: return {first_of(mzlmes::SKUP2, 4)};
    case 1: return {first_of(mzlmes::SKUP1, 4)};
    case 3: return {first_of(mzlmes::SKUP3, 4)};
    default: {
      GroupBytes halves{first_of(mzlmes::SKUP4H, 2), first_of(mzlmes::SKUP4L, 2), 2};
      if (halves.first == nullptr || halves.low == nullptr) return {};
      return halves;
    }
  }
}

void PutBlockValue(platform::ByteView& block, int kind, int n, std::int32_t value) {
  switch (kind) {
    case 5: return block.set(mzlmes::SKUP5, n, value);
    case 2: return block.set(mzlmes::SKUP2, n, value);
    case 1: return block.set(mzlmes::SKUP1, n, value);
    case 3: return block.set(mzlmes::SKUP3, n, value);
    default:
      block.set(mzlmes::SKUP4H, n, static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) >> 16));
      block.set(mzlmes::SKUP4L, n, static_cast<std::uint16_t>(value & 0xFFFF));
  }
}

void Pad(TMzlMonthList& list, Type_MzlPol_obj* placeholder, int places) {
  while (list.Count() < places) list.AddRef(placeholder);
}

// The table of a year selector; none for another selector.
TMzlMonthTable* TableOf(master::Type_Kmen_obj& employee, int year) {
  TKmenWageLists* lists = WageListTablesOrNull(employee);
  if (!lists) return nullptr;
  if (year == 0 && lists->on_demand) lists->on_demand->Read(employee, *lists);
  return year == 0 ? lists->WageLists : year == 1 ? lists->PrevYearWageLists : nullptr;
}

// The list of a month and slot, none when the month or slot is not loaded.
TMzlMonthList* ListOf(master::Type_Kmen_obj& employee, int month, int slot, int year) {
  CheckMonth(month);
  TMzlMonthTable* table = TableOf(employee, year);
  if (!table || slot < 0 || slot >= kWageListSlotCount) return nullptr;
  return table->At(month, slot);
}

// Item n of a list: its n-th place when the employee's lists keep every
// place (SpecMzl 2), else the entry carrying that number.
Type_MzlPol_obj* Addressed(const master::Type_Kmen_obj& employee, TMzlMonthList& list, int n) {
  if (employee.SpecMzl == 2) {
    if (n < 1 || n > list.Count()) return nullptr;
    return static_cast<Type_MzlPol_obj*>(list.Items(n - 1));
  }
  return FindWageListItem(list, n);
}

bool ReadItemValue(Type_MzlPol_obj& item, int table, int n, std::string& text, double& value) {
  return item.GetItem({}, table, value, text, n);
}

bool IsBenefitsYear(int year) {
  base::ICompanyPeriod* period = base::CompanyPeriod();
  if (!period) return false;
  // year: 0 the processing year's wage lists, 1 last year's (the only ones kept).
  if (year != 0 && year != 1) return false;
  return core::statutory::law_in_force(core::statutory::LawChange::kBenefitsInGrossIncome, period->PeriodYear() - year,
                                       0);
}

constexpr int kGrossIncomeItem = 111, kBenefitsItem = 94;
constexpr const char* kOldWayM162 =
    "Funkce \"VratDataMZL_GET_DATA\" volaná původním způsobem není správně naplněna - nejsou naplněna KD "
    "(kvůli M162)Informujte co nejdříve naši firmu";
constexpr const char* kNewWaySpecMzl =
    "Funkce \"VratDataMZL_GET_DATA\" volaná nově není správně naplněna [SpecMzl <> 2]Informujte co nejdříve "
    "naši firmu";

void ApplyBenefits(double benefits, std::string& text, double& value) {
  if (benefits == 0) return;
  value -= benefits;
  text = core::IntToString(core::RoundHalfAwayToInt(value));
}

// Item 162 of the wage items is kept in hundredths when item 26 of the
// personal-data group says so.
void ApplyM162(master::Type_Kmen_obj& employee, int month, int year, bool by_position, std::string* text,
               double& value) {
  TMzlMonthList* kd = ListOf(employee, month, 3, year);
  if (!kd) {
    KmenMzlInternalError(by_position ? kNewWaySpecMzl : kOldWayM162);
    return;
  }
  Type_MzlPol_obj* flag = Addressed(employee, *kd, 26);
  if (!flag) return;
  std::string flag_text;
  double flag_value = 0;
  if (!ReadItemValue(*flag, 5007, 26, flag_text, flag_value) || flag_value != 1) return;
  value /= 100;
  if (text) *text = core::TrimSpaces(core::FormatRealFixed(9, 2, false, value));
}

template <class Test>
bool AnyMonth(int from, int to, Test test) {
  for (int m = from; m <= to; ++m)
    if (test(m)) return true;
  return false;
}

}  // namespace

int WageListSlotKind(int slot) { return slot >= 0 && slot < kWageListSlotCount ? kKinds[slot] : 0; }

int WageListSlotPlaces(int slot) { return slot >= 0 && slot < kWageListSlotCount ? kPlaces[slot] : 0; }

TMzlMonthList* TMzlMonthTable::At(int month, int slot) const {
  if (month < 1 || month > kWageListMonthCount || slot < 0 || slot >= kWageListSlotCount) return nullptr;
  const auto m = static_cast<std::size_t>(month - 1);
  if (pending_empty_[m] != nullptr) MakePendingMonth(m);
  return months_[m] ? &(*months_[m])[static_cast<std::size_t>(slot)] : nullptr;
}

void TMzlMonthTable::MakePendingMonth(std::size_t m) const {
  Type_MzlPol_obj* placeholder = pending_empty_[m];
  pending_empty_[m] = nullptr;
  months_[m] = TakeMonthLists();
  for (int s = 0; s < kWageListSlotCount; ++s) Pad((*months_[m])[static_cast<std::size_t>(s)], placeholder, kPlaces[s]);
}

void TMzlMonthTable::MakeMonth(int month) {
  CheckMonth(month);
  const auto m = static_cast<std::size_t>(month - 1);
  pending_empty_[m] = nullptr;
  GiveBack(months_[m]);
  months_[m] = TakeMonthLists();
  used_ = static_cast<std::uint16_t>(used_ | (1u << m));
}

void TMzlMonthTable::MakeEmptyMonth(int month, Type_MzlPol_obj* placeholder) {
  CheckMonth(month);
  const auto m = static_cast<std::size_t>(month - 1);
  GiveBack(months_[m]);
  pending_empty_[m] = placeholder;
  used_ = static_cast<std::uint16_t>(placeholder != nullptr ? used_ | (1u << m) : used_ & ~(1u << m));
}

void TMzlMonthTable::FreeMonth(int month) {
  CheckMonth(month);
  const auto m = static_cast<std::size_t>(month - 1);
  pending_empty_[m] = nullptr;
  GiveBack(months_[m]);
  used_ = static_cast<std::uint16_t>(used_ & ~(1u << m));
}

void TMzlMonthTable::Clear() {
  for (unsigned used = used_; used != 0; used &= used - 1) {
    const auto m = static_cast<std::size_t>(std::countr_zero(used));
    pending_empty_[m] = nullptr;
    GiveBack(months_[m]);
  }
  used_ = 0;
}

TMzlMonthTable::~TMzlMonthTable() {
  for (unsigned used = used_; used != 0; used &= used - 1)
    GiveBack(months_[static_cast<std::size_t>(std::countr_zero(used))]);
}

namespace {

// The blocks given back on this thread, up to as many as a run's block of
// employees holds; gone with the thread, after which blocks are freed.
struct MonthListsPool {
  static constexpr std::size_t kMost = 512;
  std::vector<std::unique_ptr<std::array<TMzlMonthList, kWageListSlotCount>>> free;
  ~MonthListsPool();
};
thread_local bool t_pool_gone = false;
MonthListsPool::~MonthListsPool() { t_pool_gone = true; }
MonthListsPool& Pool() {
  thread_local MonthListsPool pool;
  return pool;
}

}  // namespace

TMzlMonthTable::MonthLists* TMzlMonthTable::TakeMonthLists() {
  if (!t_pool_gone) {
    MonthListsPool& pool = Pool();
    if (!pool.free.empty()) {
      MonthLists* lists = pool.free.back().release();
      pool.free.pop_back();
      return lists;
    }
  }
  return std::make_unique<MonthLists>().release();
}

void TMzlMonthTable::GiveBack(MonthLists*& given) {
  if (!given) return;
  std::unique_ptr<MonthLists> lists(std::exchange(given, nullptr));
  MonthListsPool* pool = t_pool_gone ? nullptr : &Pool();
  if (pool == nullptr || pool->free.size() >= MonthListsPool::kMost) return;
  // Nothing of the month stays: its entries are the month's owner's, and
  // the next month made orders and searches its own.
  for (TMzlMonthList& list : *lists) {
    list.ClearView();
    list.sorted = false;
    list.ascending_count_ = -1;
  }
  pool->free.push_back(std::move(lists));
}

TExtObjectListMzlPol::TExtObjectListMzlPol(bool owns, int mode) : mode_(mode), owns_entries_(owns) {
  SetOwnsObjects(false);
  placeholder_ = std::make_unique<Type_MzlPol_obj>();
  placeholder_->Set(-1, 99, 0, 0, 0);
}

std::unique_ptr<TExtObjectListMzlPol> TExtObjectListMzlPol::Create() {
  return std::unique_ptr<TExtObjectListMzlPol>(new TExtObjectListMzlPol(true, 0));
}
std::unique_ptr<TExtObjectListMzlPol> TExtObjectListMzlPol::CreateNotOwning(int mode) {
  return std::unique_ptr<TExtObjectListMzlPol>(new TExtObjectListMzlPol(false, mode));
}
TExtObjectListMzlPol::~TExtObjectListMzlPol() { CloseFile(); }

void TExtObjectListMzlPol::OpenForRead() {
  CloseFile();
  own_stream_ = TMzlPolStream::CreateForRead(GetFileName(), 0);
  stream_ = own_stream_.get();
  known_records_ = 0;
}
void TExtObjectListMzlPol::OpenForWrite() {
  CloseFile();
  own_stream_ = TMzlPolStream::CreateForUpdate(GetFileName(), 0);
  stream_ = own_stream_.get();
  known_records_ = 0;
}
void TExtObjectListMzlPol::CloseFile() {
  stream_ = nullptr;
  known_records_ = 0;
  own_stream_.reset();
}

void TExtObjectListMzlPol::Keep(Type_MzlPol_obj* item, bool owned) {
  // An owning list holds only the entries of its own blocks; a list that
  // refers to another's entries holds whatever it is given.
  if (owned || !owns_entries_) AddRef(item);
  sorted_ = false;
}

bool TExtObjectListMzlPol::LoadForMaster(master::Type_Kmen_obj& employee, TMzlMonthTable& table,
                                         const core::TItemFilter& filter, int first_month, int last_month,
                                         int mode, bool previous_year) {
  mode_ = mode;
  WageListTablesOf(employee).mode = mode;
  // The employee's reads address items the way the lists were filled: by
  // place after a mode-2 load, which keeps every place, else by number.
  employee.SetSpecMzl(static_cast<std::uint8_t>(mode));
  const std::int32_t id = employee.EmployeeId();
  const std::int32_t n = previous_year ? employee.m().i32(kmen::MZLPOSMINROK) : employee.m().u16(kmen::FPOS);
  if (n == 0 && mode == 1) return true;
  // Left as it is: a read fills what it reads of the record or fails (a
  // short or unreadable record is refused below), and without a record
  // nothing of it is looked at, so zeroing its 20 KB first would only cost
  // each employee.
  TWageListDRecord record;
  if (n != 0) {
    if (!stream_) {
      KmenMzlInternalError("Chyba čtení - seek - mzdového listu KMEN{ID_Zam " + std::to_string(id) + "}");
      return false;
    }
    // Only the months up to the last one asked for are looked at: the rest
    // of the record (up to 15 KB of it) would pass through memory unread.
    const std::int32_t head = last_month >= 1 && last_month <= kWageListMonthCount
                                  ? WageListBytesThrough(record, last_month)
                                  : kWageListDRecordLength;
    const bool kept = !previous_year && kept_ != nullptr &&
                      kept_->Fill(n, std::span(record.data(), static_cast<std::size_t>(head)));
    if (!kept && n >= known_records_) known_records_ = stream_->GetRecordCount();
    if (!kept && (n >= known_records_ || stream_->ReadRecordHead(record, n, head) != 0)) {
      KmenMzlInternalError("Chyba čtení - read - mzdového listu KMEN{ID_Zam " + std::to_string(id) + "}");
      return false;
    }
  }
  // Only an error message names last year: a literal, not a text made for
  // every employee.
  const char* const loni = previous_year ? "Loni" : "";
  const platform::ConstByteView file = WageListFields(std::as_const(record));
  const std::int32_t file_id = n != 0 ? file.i32(mzlmp::ID_ZAM) : 0;
  // The identifier is the record's, so the first month decides for all.
  if (n != 0 && first_month <= last_month) {
    const bool special = employee.WorkStatus() == kStateSpecial;
    if (file_id == 0 && !special) {
      KmenMzlInternalError(std::string(loni) + "MZLPOL - ID_Zam  je nulové");
      return false;
    }
    if (file_id != id && file_id != 0) {
      if (special)
        KmenMzlInternalError(std::string("Chybný odkaz ") + loni + "MZLPOS{ID_Zam} nesouhlasí s KMEN{ID_Zam}");
      else
        KmenMzlInternalError(std::string("Chybný odkaz ") + loni + "MZLPOS{ID_Zam (" + std::to_string(file_id) +
                      ") } nesouhlasí s KMEN{ID_Zam " + (previous_year ? " (" : "(") + std::to_string(id) +
                      ")}");
      return false;
    }
  }
  // The record's values are found first and their entries then made in one
  // block of the list's: an employee has some fifty, made and freed
  // together, which one by one cost an allocation each.
  struct Found {
    TMzlMonthList* target;
    std::int32_t value;
    std::uint8_t month, number, kind;
    bool placeholder;  // a place mode 2 keeps for a zero
  };
  // As many as the months asked for can hold: every place of every slot.
  // Written by index into a buffer kept for the thread, not appended, so
  // that the five thousand places of an employee's positional year cost a
  // store each and no check of the room.
  constexpr std::size_t kPlacesOfMonth = kPlaces[0] + kPlaces[1] + kPlaces[2] + kPlaces[3] + kPlaces[4];
  // The thread's buffers are taken by reference once: in a shared library
  // each look at a thread_local by name is a call to find it, and the loops
  // below would make one for every place.
  thread_local std::vector<Found> t_found_room;
  std::vector<Found>& found_room = t_found_room;
  const std::size_t most =
      last_month >= first_month ? static_cast<std::size_t>(last_month - first_month + 1) * kPlacesOfMonth : 0;
  if (found_room.size() < most) found_room.resize(most);
  Found* const found = found_room.data();
  std::size_t found_count = 0;
  std::size_t entries = 0;
  for (int month = first_month; month <= last_month; ++month) {
    if (n == 0) {
      // Mode 1 without a record returned above: the month is the
      // placeholder's throughout.
      table.MakeEmptyMonth(month, placeholder_.get());
      continue;
    }
    table.MakeMonth(month);
    const platform::ConstByteView block = WageListFields(file.field_bytes(mzlmp::MESIC, month));
    const auto m8 = static_cast<std::uint8_t>(month);
    TMzlMonthList* kind5 = table.At(month, 4);
    for (int i = 1; i <= 4; ++i)
      found[found_count++] = {kind5, block.i32(mzlmes::SKUP5, i), m8, static_cast<std::uint8_t>(i), 5, false};
    entries += 4;
    for (int slot : {0, 1, 2, 3}) {
      const int kind = kKinds[slot];
      const int places = kPlaces[slot];
      TMzlMonthList* target = table.At(month, slot);
      // Where an empty place is only passed over, the empty places (most of
      // a month's 410) are passed over by their bytes, a run at a time.
      const GroupBytes zeros = mode != 2 && mode != 3 ? GroupPlaces(block, kind, places) : GroupBytes{};
      if (zeros.first != nullptr) {
        zeros.EachValue(places, [&](int i) {
          found[found_count++] = {target, BlockValue(block, kind, i), m8, static_cast<std::uint8_t>(i),
                                  static_cast<std::uint8_t>(kind), false};
          ++entries;
        });
        continue;
      }
      for (int i = 1; i <= places; ++i) {
        const std::int32_t value = BlockValue(block, kind, i);
        if (value == 0 && mode != 3) {
          if (mode == 2) found[found_count++] = {target, 0, m8, static_cast<std::uint8_t>(i), 0, true};
          continue;
        }
        found[found_count++] = {target, value, m8, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(kind), false};
        ++entries;
      }
    }
  }
  // Every month of a record has its posting header: no entry, no record.
  if (entries == 0) return true;
  auto made = std::make_unique<Type_MzlPol_obj[]>(entries);
  Type_MzlPol_obj* next = made.get();
  blocks_.push_back(std::move(made));
  // Each list takes its run of entries in one go, and this list all of
  // them: grown an entry at a time, every list would make its room anew a
  // few times over.
  thread_local std::vector<core::TObject*> t_run, t_kept;
  std::vector<core::TObject*>& run = t_run;
  std::vector<core::TObject*>& kept = t_kept;
  run.clear();
  kept.clear();
  // The entries of a month's list are filed in ascending order of their
  // numbers, each number once; a list that keeps every place holds the
  // placeholder among them.
  const bool ascending = mode != 2;
  for (std::size_t i = 0; i < found_count; ++i) {
    const Found& f = found_room[i];
    if (f.placeholder) {
      run.push_back(placeholder_.get());
    } else {
      Type_MzlPol_obj* item = next++;
      item->Set(file_id, f.month, f.number, f.kind, f.value);
      // The month's posting header (kind 5) is taken whatever the filter says.
      if (f.kind == 5 || !filter || filter(item, f.number - 1)) {
        run.push_back(item);
        kept.push_back(item);
      } else if (mode == 2) {
        run.push_back(placeholder_.get());
      }
    }
    if (i + 1 == found_count || found_room[i + 1].target != f.target) {
      f.target->AddRefs(run);
      if (ascending) f.target->ascending_count_ = f.target->Count();
      run.clear();
    }
  }
  if (!kept.empty()) {
    AddRefs(kept);
    sorted_ = false;
  }
  return true;
}

void TExtObjectListMzlPol::FilterFromMaster(master::Type_Kmen_obj& employee, const core::TItemFilter& filter,
                                            int first_month, int last_month, int mode) {
  TKmenWageLists& lists = WageListTablesOf(employee);
  mode_ = mode;
  lists.mode = mode;
  employee.SetSpecMzl(static_cast<std::uint8_t>(mode));
  for (int month = first_month; month <= last_month; ++month) {
    lists.filtered.MakeMonth(month);
    bool complete = true;
    for (int s = 0; s < kWageListSlotCount; ++s) {
      TMzlMonthList* source = lists.full.At(month, s);
      if (!source) {
        complete = false;
        break;
      }
      TMzlMonthList& target = *lists.filtered.At(month, s);
      for (int i = 0; i < source->Count(); ++i) {
        auto* item = static_cast<Type_MzlPol_obj*>(source->Items(i));
        if (filter && !filter(item, i)) continue;
        // The source's placeholders stay out of this list's entries.
        if (item->GetEntryKind() != 0) Keep(item, false);
        target.AddRef(item);
      }
    }
    if (!complete) {
      lists.filtered.FreeMonth(month);
      continue;
    }
    if (mode == 2)
      for (int s = 0; s < kWageListSlotCount; ++s) Pad(*lists.filtered.At(month, s), placeholder_.get(), kPlaces[s]);
  }
}

TKmenWageLists& WageListTablesOf(master::Type_Kmen_obj& employee) {
  if (auto* lists = WageListTablesOrNull(employee)) return *lists;
  auto made = std::make_unique<TKmenWageLists>();
  TKmenWageLists& ref = *made;
  employee.SetWageListTables(std::move(made));
  return ref;
}

TKmenWageLists* WageListTablesOrNull(const master::Type_Kmen_obj& employee) {
  return static_cast<TKmenWageLists*>(employee.WageListTables());
}

void FreeWageListTables(master::Type_Kmen_obj& employee) { employee.SetWageListTables(nullptr); }

bool LoadWageListsForMaster(master::Type_Kmen_obj& employee, TMzlPolStream& stream, int mode, bool previous_year,
                            const core::TItemFilter& filter) {
  TKmenWageLists& lists = WageListTablesOf(employee);
  TMzlMonthTable& table = previous_year ? lists.previous : lists.full;
  auto& owner = previous_year ? lists.previous_items : lists.full_items;
  // The old entries go only after the table no longer points at them.
  table.Clear();
  if (!previous_year) {
    lists.filtered.Clear();
    lists.filtered_items.reset();
  }
  owner = TExtObjectListMzlPol::Create();
  // The list borrows the caller's stream for the load only.
  owner->UseStream(&stream);
  const bool ok = owner->LoadForMaster(employee, table, filter, 1, kWageListMonthCount, mode, previous_year);
  owner->UseStream(nullptr);
  return ok;
}

void SortWageListItems(TMzlMonthList& list) {
  list.SortStable([](core::TObject* a, core::TObject* b) {
    const int x = static_cast<Type_MzlPol_obj*>(a)->GetListKind();
    const int y = static_cast<Type_MzlPol_obj*>(b)->GetListKind();
    return x - y;
  });
  list.sorted = true;
}

Type_MzlPol_obj* FindWageListItem(TMzlMonthList& list, int number) {
  if (!list.sorted) {
    // A month's list comes from the file in the order of its numbers, and
    // a stable sort leaves such a list as it is.
    if (!list.InAscendingOrder()) {
      const int count = list.Count();
      const auto number_at = [&list](int i) { return static_cast<Type_MzlPol_obj*>(list.Items(i))->GetListKind(); };
      bool ascending = true;
      for (int i = 1; i < count && ascending; ++i) ascending = number_at(i - 1) <= number_at(i);
      if (!ascending) SortWageListItems(list);
      bool distinct = true;
      for (int i = 1; i < count && distinct; ++i) distinct = number_at(i - 1) < number_at(i);
      list.ascending_count_ = distinct ? count : -1;
    }
    list.sorted = true;
  }
  int lo = 0, hi = list.Count() - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    auto* item = static_cast<Type_MzlPol_obj*>(list.Items(mid));
    const int at = item->GetListKind();
    if (at == number) return item;
    if (at < number) lo = mid + 1;
    else hi = mid - 1;
  }
  return nullptr;
}

int WageListItemNumberOfKey(int table, std::string_view key) {
  // Only the wage items and the month's posting header have names the
  // program addresses them by; the other groups are read by number.
  if (table == 5008) return WageItemNumberOfAlias(key);
  // The month's department, cost centre, performance and occupation code.
  if (table == 5011) return WageListUItemIndex(key);
  return 0;
}

namespace {
// The code table of a slot's list, the slot one of the five (the fourth
// slot's day list has a table of its own).
int TableOfSlot(int slot, std::string_view list_name) {
  static constexpr int kTables[kWageListSlotCount] = {5010, 5008, 5009, 5007, 5011};
  return slot == 3 && list_name == "MzlPD" ? 5006 : kTables[slot];
}
}  // namespace

bool NastavFDtmlPripCisloMZL(int slot, int& item_number, std::string_view key, std::string_view list_name,
                             int& table) {
  if (slot < 0 || slot >= kWageListSlotCount) {
    KmenMzlInternalError("NastavFDtmlPripCisloMZL - neznámý TypPol");
    return false;
  }
  table = TableOfSlot(slot, list_name);
  if (item_number == 0) item_number = WageListItemNumberOfKey(table, key);
  return true;
}

namespace {

// An item of a month's list by number or key; its text only when asked for
// (a payslip reads some hundred figures a row and shows them its own way).
bool ReadWageListItem(master::Type_Kmen_obj& employee, int month, int slot, int item_number, std::string_view key,
                      std::string_view list_name, std::string* text, double& value, int year) {
  if (text) text->clear();
  value = 0;
  CheckMonth(month);
  double benefits = 0;
  // The gross income, by its number or by its alias as written.
  const bool gross = item_number == kGrossIncomeItem || key == WageItemAliases()[kGrossIncomeItem - 1];
  if (gross && IsBenefitsYear(year)) {
    std::string t;
    double v = 0;
    if (ReadWageListItem(employee, month, slot, kBenefitsItem, {}, list_name, text ? &t : nullptr, v, year))
      benefits = v;
  }
  TMzlMonthList* list = ListOf(employee, month, slot, year);
  if (!list) return false;
  int n = item_number, table = 0;
  if (!NastavFDtmlPripCisloMZL(slot, n, key, list_name, table) || n == 0) return false;
  Type_MzlPol_obj* item = Addressed(employee, *list, n);
  if (!item) return false;
  bool ok = true;
  if (text) {
    ok = ReadItemValue(*item, table, n, *text, value);
    ApplyBenefits(benefits, *text, value);
    // A figure's text is plain ASCII, whose leading blanks are bytes: cut
    // in one scan instead of the text decoded and made again.
    // The blanks are cut where the text lies, no text made again for it.
    const bool ascii = std::all_of(text->begin(), text->end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) text->erase(0, std::min(text->find_first_not_of(' '), text->size()));
    else *text = core::TrimLeftCharsInSet(core::CharSet{U' '}, *text);
  } else {
    // The tables are 5006-5011 and the number is not 0: GetItem's value.
    value = item->ValueByCode(table, n);
    if (benefits != 0) value -= benefits;
  }
  if (table == 5008 && n == 162) ApplyM162(employee, month, year, false, text, value);
  return ok;
}

}  // namespace

bool WageListData(master::Type_Kmen_obj& employee, int month, int slot, int item_number, std::string_view key,
                  std::string_view list_name, std::string& text, double& value, int year) {
  return ReadWageListItem(employee, month, slot, item_number, key, list_name, &text, value, year);
}

bool WageListTextOfValue(int slot, int item_number, std::string_view key, std::string_view list_name, double value,
                         std::string& text) {
  if (item_number == 0 || slot < 0 || slot >= kWageListSlotCount || value == 0) return false;
  if (item_number == kGrossIncomeItem || key == WageItemAliases()[kGrossIncomeItem - 1]) return false;
  const int table = TableOfSlot(slot, list_name);
  if (table == 5008 && item_number == 162) return false;
  TextOfValueByCode(table, item_number, value, text);
  // As the single read cuts a figure's leading blanks.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return true;
}

bool WageListDataByCode(master::Type_Kmen_obj& employee, int month, int slot, int item_number, int table,
                        std::string& text, double& value, int year) {
  text.clear();
  value = 0;
  CheckMonth(month);
  double benefits = 0;
  if (item_number == kGrossIncomeItem && IsBenefitsYear(year)) {
    std::string t;
    double v = 0;
    if (WageListDataByCode(employee, month, slot, kBenefitsItem, table, t, v, year)) benefits = v;
  }
  TMzlMonthList* list = ListOf(employee, month, slot, year);
  if (!list || slot < 0 || slot >= kWageListSlotCount) return false;
  if (employee.SpecMzl != 2) {
    KmenMzlInternalError(kNewWaySpecMzl);
    return false;
  }
  Type_MzlPol_obj* item = Addressed(employee, *list, item_number);
  if (!item) return false;
  const bool ok = ReadItemValue(*item, table, item_number, text, value);
  ApplyBenefits(benefits, text, value);
  text = core::TrimSpaces(text);
  if (table == 5008 && item_number == 162) ApplyM162(employee, month, year, true, &text, value);
  return ok;
}

std::int32_t WageListInteger(master::Type_Kmen_obj& employee, int month, int slot, int item_number,
                             std::string_view key, std::string_view list_name, int year) {
  std::string text;
  double value = 0;
  if (!WageListData(employee, month, slot, item_number, key, list_name, text, value, year)) return 0;
  std::int32_t result = core::RoundHalfAwayToInt(value);
  if (g_accounting_run && slot == 1 && list_name == "MzlHo" && (item_number == 88 || item_number == 89) &&
      result > 0) {
    double less = 0;
    if (WageListData(employee, month, slot, item_number == 88 ? 145 : 146, {}, list_name, text, less, year))
      result = core::RoundHalfAwayToInt(value - less);
  }
  return result;
}

std::int32_t WageListIntegerByCode(master::Type_Kmen_obj& employee, int month, int slot, int item_number, int table,
                                   int year) {
  std::string text;
  double value = 0;
  if (!WageListDataByCode(employee, month, slot, item_number, table, text, value, year)) return 0;
  return core::RoundHalfAwayToInt(value);
}

double WageListValue(master::Type_Kmen_obj& employee, int month, int slot, int item_number, std::string_view key,
                     std::string_view list_name, int year) {
  double value = 0;
  return ReadWageListItem(employee, month, slot, item_number, key, list_name, nullptr, value, year) ? value : 0;
}

namespace {

// The value of the entry a single read of number n finds in `table`, as
// that read gives it: the gross income less the benefits and item 162 in
// hundredths are the single read's own to reckon, every other figure is
// the entry's own.
double EntryValue(master::Type_Kmen_obj& employee, int month, int slot, int year, Type_MzlPol_obj& item, int table,
                  int n) {
  if (n == kGrossIncomeItem || (table == 5008 && n == 162))
    return WageListValue(employee, month, slot, n, {}, table == 5006 ? "MzlPD" : "MzlHo", year);
  return item.ValueByCode(table, n);
}

}  // namespace

bool EachWageListValue(master::Type_Kmen_obj& employee, int month, int slot, std::string_view list_name, int year,
                       WageListEach each) {
  CheckMonth(month);
  if (employee.SpecMzl == 2) return false;
  // A slot outside the five has no list either: the table below is known.
  TMzlMonthList* list = ListOf(employee, month, slot, year);
  if (!list) return true;  // a month not loaded reads 0 throughout
  const int table = TableOfSlot(slot, list_name);
  if (list->InAscendingOrder()) {
    // Each entry is the one a search for its number finds.
    const int count = list->Count();
    for (int i = 0; i < count; ++i) {
      auto* item = static_cast<Type_MzlPol_obj*>(list->Items(i));
      if (const int n = item->GetListKind(); n != 0) each(n, EntryValue(employee, month, slot, year, *item, table, n));
    }
    return true;
  }
  // The list's entries first: the searches below sort it.
  std::vector<int> numbers;
  numbers.reserve(static_cast<std::size_t>(list->Count()));
  for (int i = 0; i < list->Count(); ++i)
    if (const int n = static_cast<Type_MzlPol_obj*>(list->Items(i))->GetListKind(); n != 0) numbers.push_back(n);
  for (const int n : numbers) {
    // Where two entries carry a number, both give the one a search finds.
    Type_MzlPol_obj* item = FindWageListItem(*list, n);
    each(n, item ? EntryValue(employee, month, slot, year, *item, table, n) : 0.0);
  }
  return true;
}

void WageListValuesOfMonth(master::Type_Kmen_obj& employee, int month, int slot, int year, std::span<double> values,
                           std::span<double> working_days) {
  std::fill(values.begin(), values.end(), 0.0);
  std::fill(working_days.begin(), working_days.end(), 0.0);
  CheckMonth(month);
  int table = 0, unused = 1;
  if (!NastavFDtmlPripCisloMZL(slot, unused, {}, "MzlHo", table)) return;
  TMzlMonthList* list = ListOf(employee, month, slot, year);
  if (list == nullptr) return;
  const int places = static_cast<int>(values.size());
  const bool days = slot == 3 && working_days.size() == values.size();
  const bool by_place = employee.SpecMzl == 2;
  // A search sorts the list first: sorted before the pass, not under it.
  if (!by_place) (void)FindWageListItem(*list, 0);
  const bool each_found = !by_place && list->InAscendingOrder();
  const int count = list->Count();
  for (int i = 0; i < count; ++i) {
    auto* item = static_cast<Type_MzlPol_obj*>(list->Items(i));
    // Lists that keep every place are read by place, the others by the
    // number each entry carries, the one a search finds where two carry it.
    int n = i + 1;
    if (!by_place) {
      n = item->GetListKind();
      if (n < 1 || n > places || (!each_found && FindWageListItem(*list, n) != item)) continue;
    }
    if (n > places) break;
    const auto at = static_cast<std::size_t>(n - 1);
    values[at] = EntryValue(employee, month, slot, year, *item, table, n);
    if (days) working_days[at] = EntryValue(employee, month, slot, year, *item, 5006, n);
  }
}

double WageListValueByCode(master::Type_Kmen_obj& employee, int month, int slot, int item_number, int table,
                           int year) {
  std::string text;
  double value = 0;
  return WageListDataByCode(employee, month, slot, item_number, table, text, value, year) ? value : 0;
}

std::string WageListText(master::Type_Kmen_obj& employee, int month, int slot, int item_number,
                         std::string_view key, std::string_view list_name, int year) {
  std::string text;
  double value = 0;
  return WageListData(employee, month, slot, item_number, key, list_name, text, value, year) ? text
                                                                                             : std::string();
}

bool HasWageListValue(master::Type_Kmen_obj& employee, int month, int slot, int item_number, std::string_view key,
                      std::string_view list_name, int year) {
  return WageListInteger(employee, month, slot, item_number, key, list_name, year) > 0;
}

bool HasWageListValueByCode(master::Type_Kmen_obj& employee, int month, int slot, int item_number, int table,
                            int year) {
  return WageListIntegerByCode(employee, month, slot, item_number, table, year) > 0;
}

bool HasWageListValueInMonths(master::Type_Kmen_obj& employee, int from, int to, int slot, int item_number,
                              std::string_view key, std::string_view list_name, int year) {
  return AnyMonth(from, to, [&](int m) {
    return WageListValue(employee, m, slot, item_number, key, list_name, year) != 0;
  });
}

double WageListValueSum(master::Type_Kmen_obj& employee, int from, int to, int slot, int item_number,
                        std::string_view key, std::string_view list_name, int year) {
  double sum = 0;
  for (int m = from; m <= to; ++m) sum += WageListValue(employee, m, slot, item_number, key, list_name, year);
  return sum;
}

bool SumWageListValueInMonths(master::Type_Kmen_obj& employee, int from, int to, int slot, int item_number,
                              std::string_view key, std::string_view list_name, int year) {
  return to >= from && WageListValueSum(employee, from, to, slot, item_number, key, list_name, year) != 0;
}

bool HasWageListIntegerInMonths(master::Type_Kmen_obj& employee, int from, int to, int slot, int item_number,
                                int table, int year) {
  return AnyMonth(from, to, [&](int m) {
    return WageListIntegerByCode(employee, m, slot, item_number, table, year) != 0;
  });
}

bool HasWageListOfMonth(const master::Type_Kmen_obj& employee, int month, int, int year) {
  return (year == 0 ? employee.VratMzlPosMes(month) : employee.VratMzlPosMesMinRok(month)) >= 1;
}

bool HasWageListOfMonthAnySlot(const master::Type_Kmen_obj& employee, int month, int year) {
  for (int slot = 0; slot <= 3; ++slot)
    if (HasWageListOfMonth(employee, month, slot, year)) return true;
  return false;
}

bool HasWageListInMonths(const master::Type_Kmen_obj& employee, int from, int to, int year) {
  return AnyMonth(from, to, [&](int m) { return HasWageListOfMonthAnySlot(employee, m, year); });
}

bool SetWageListItem(master::Type_Kmen_obj& employee, int month, int slot, int item_number, std::string_view key,
                     std::string_view list_name, std::string_view text) {
  TMzlMonthList* list = ListOf(employee, month, slot, 0);
  if (!list) return false;
  int n = item_number, table = 0;
  if (!NastavFDtmlPripCisloMZL(slot, n, key, list_name, table) || n == 0) return false;
  Type_MzlPol_obj* item = Addressed(employee, *list, n);
  // The placeholder stands for many places: writing into it would change them all.
  if (!item || item->GetEntryKind() == 0) return false;
  return item->SetItemByCode(table, n, text);
}

TWageListDRecord BuildWageListRecord(master::Type_Kmen_obj& employee) {
  TWageListDRecord record{};
  platform::ByteView file = WageListFields(record);
  file.set(mzlmp::ID_ZAM, employee.EmployeeId());
  TKmenWageLists* lists = WageListTablesOrNull(employee);
  if (!lists) return record;
  for (int month = 1; month <= kWageListMonthCount; ++month) {
    platform::ByteView block = WageListFields(file.writable_bytes(mzlmp::MESIC, month));
    for (int slot = 0; slot < kWageListSlotCount; ++slot) {
      TMzlMonthList* list = lists->WageLists->At(month, slot);
      if (!list) continue;
      const int kind = kKinds[slot];
      for (int i = 0; i < list->Count(); ++i) {
        auto* item = static_cast<Type_MzlPol_obj*>(list->Items(i));
        if (item->GetEntryKind() == 0) continue;  // the placeholder holds no place of its own
        const int n = item->GetListKind();
        if (n < 1 || n > kPlaces[slot])
          throw core::RangeError("Položka mzdového listu mimo rozsah: " + std::to_string(n));
        PutBlockValue(block, kind, n, item->StoredValue());
      }
    }
  }
  return record;
}

bool WriteWageListRecord(master::Type_Kmen_obj& employee, TMzlPolStream& stream) {
  const TWageListDRecord record = BuildWageListRecord(employee);
  return stream.WriteRecord(record, employee.m().u16(kmen::FPOS));
}

void SetWageListSubtractSwitch(bool on) { g_accounting_run = on; }

}  // namespace pel::payrolldata
