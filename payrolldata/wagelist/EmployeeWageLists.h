#pragma once
// The employee's wage lists in memory: the year's D record of MZ_MZLMP.DTA
// turned into one entry per value and filed into month tables (twelve
// months of five slots), the filtered copy of those tables, and the
// accessors through which reports, checks and filings read single values
// of a month, write one back and write the whole record to the file.
//
// The tables hang on the employee object (Type_Kmen_obj::WageListTables);
// the master layer owns them without knowing what they are.
//
// Slots and the entry group (kind) of each, with their number of places:
//   slot 0 kind 2 (80, table 5010)    slot 3 kind 4 (60, table 5007/5006)
//   slot 1 kind 1 (180, table 5008)   slot 4 kind 5 (4, table 5011)
//   slot 2 kind 3 (90, table 5009)

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "payrolldata/wagelist/WageListRecords.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

inline constexpr int kWageListSlotCount = 5;
inline constexpr int kWageListMonthCount = 12;

// Kind, places and item table of a slot (0-4); 0 outside.
[[nodiscard]] int WageListSlotKind(int slot);
[[nodiscard]] int WageListSlotPlaces(int slot);

// One month and slot: entries owned by the year's list (or the list's
// placeholder), sorted by item number on the first search.
class TMzlMonthList : public core::TObjectList {
 public:
  TMzlMonthList() : core::TObjectList(false) {}
  bool sorted = false;
  // The entries stand in strictly ascending order of their numbers, so that
  // each is the one a search for its number finds and a reader of the whole
  // list need not search it. Known from the load that filed them or from
  // the sort of a first search; of no account once the list holds another
  // count of entries.
  [[nodiscard]] bool InAscendingOrder() const { return ascending_count_ == Count(); }

 private:
  friend Type_MzlPol_obj* FindWageListItem(TMzlMonthList& list, int number);
  friend class TExtObjectListMzlPol;
  friend class TMzlMonthTable;
  int ascending_count_ = -1;
};

class TMzlMonthTable {
 public:
  TMzlMonthTable() = default;
  TMzlMonthTable(const TMzlMonthTable&) = delete;
  TMzlMonthTable& operator=(const TMzlMonthTable&) = delete;
  ~TMzlMonthTable();
  // Month 1-12 and slot 0-4; nullptr when the month was not loaded.
  [[nodiscard]] TMzlMonthList* At(int month, int slot) const;
  // Five new empty lists of the month in place of the old ones.
  void MakeMonth(int month);
  // The month of an employee without a sheet: five lists holding the
  // placeholder at each of their places. They are made when the month is
  // first asked for (most readers ask for a few months of thousands of
  // employees), and read and take writes from then on as lists made at
  // once do; the placeholder must outlive the table as their entries do.
  void MakeEmptyMonth(int month, Type_MzlPol_obj* placeholder);
  void FreeMonth(int month);
  void Clear();

 private:
  void MakePendingMonth(std::size_t month) const;

  // A month's five lists are made and freed together, so they are kept in
  // one block. Filled in by At for a month still to be made: reading a
  // table never changes what it reads.
  using MonthLists = std::array<TMzlMonthList, kWageListSlotCount>;
  // A month's block is taken from those other tables let go of on this
  // thread (a run makes and frees two for each of thousands of employees,
  // each with a few lists' room), emptied and given back when freed.
  // The table's own: given back (the pointer then null) by GiveBack.
  static MonthLists* TakeMonthLists();
  static void GiveBack(MonthLists*& lists);
  // The months that hold lists or wait to be made (bit m for month m + 1):
  // an employee's tables hold a month or two of twelve, and are cleared and
  // freed by those alone, not by a look at every month. The lists are the
  // table's, given back by it: a month's pointer is null outside `used_`.
  mutable std::array<MonthLists*, kWageListMonthCount> months_{};
  mutable std::array<Type_MzlPol_obj*, kWageListMonthCount> pending_empty_{};
  mutable std::uint16_t used_ = 0;
};

class TExtObjectListMzlPol : public core::TExtObjectListStream {
 public:
  // Owns its entries (held in blocks of its own, so the list proper only
  // refers to them); its placeholder stands for an empty place.
  [[nodiscard]] static std::unique_ptr<TExtObjectListMzlPol> Create();
  // Refers to entries another list owns.
  [[nodiscard]] static std::unique_ptr<TExtObjectListMzlPol> CreateNotOwning(int mode);
  ~TExtObjectListMzlPol() override;

  [[nodiscard]] Type_MzlPol_obj* Placeholder() const { return placeholder_.get(); }
  [[nodiscard]] int Mode() const { return mode_; }
  [[nodiscard]] bool Sorted() const { return sorted_; }

  // The employee's D record (FPOS, or last year's MZLPOSMINROK) read from
  // the list's open stream into months first..last of the table. Modes:
  // 0 non-zero values; 1 as 0, nothing at all without a record; 2 every
  // place kept, the placeholder standing for zeros and refused entries (so
  // item n lies at n - 1); 3 zeros too. false after a message when the
  // record cannot be read or belongs to another employee.
  bool LoadForMaster(master::Type_Kmen_obj& employee, TMzlMonthTable& table, const core::TItemFilter& filter,
                     int first_month, int last_month, int mode, bool previous_year);
  // The entries of the employee's full table accepted by the filter, into
  // its filtered table; mode 2 pads the lists to their places.
  void FilterFromMaster(master::Type_Kmen_obj& employee, const core::TItemFilter& filter, int first_month,
                        int last_month, int mode);

  // The stream the loads read: one the caller holds open on this year's or
  // last year's file (nullptr lets go of it), or the list's own from
  // OpenForRead.
  void UseStream(TMzlPolStream* stream) {
    stream_ = stream;
    known_records_ = 0;
  }
  // The same with the stream's records as a load through it counted them
  // (KnownRecords of the list that read last): a reader making a list for
  // each employee then looks at the file's size once, not for each.
  void UseStream(TMzlPolStream* stream, std::int32_t known_records) {
    stream_ = stream;
    known_records_ = known_records;
  }
  [[nodiscard]] std::int32_t KnownRecords() const { return known_records_; }
  [[nodiscard]] TMzlPolStream* Stream() const { return stream_; }
  // This year's records a pass kept of the stream's file (nullptr: none),
  // which a load takes from there instead of reading them again.
  void UseKeptHeads(const TKeptSheetHeads* kept) { kept_ = kept; }
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_; }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  // The entries are written back with the employee's record, never alone.
  [[nodiscard]] bool SaveAll() override { return true; }

 private:
  TExtObjectListMzlPol(bool owns, int mode);
  // Files an entry into the list; `owned` says whether it lies in one of
  // the list's own blocks.
  void Keep(Type_MzlPol_obj* item, bool owned);

  int mode_ = 0;
  bool sorted_ = false;
  // An owning list keeps the entries of each load in one block of its own
  // (some fifty an employee, made and freed together) and the list itself
  // refers to them.
  bool owns_entries_ = false;
  std::vector<std::unique_ptr<Type_MzlPol_obj[]>> blocks_;
  std::unique_ptr<Type_MzlPol_obj> placeholder_;
  TMzlPolStream* stream_ = nullptr;
  std::unique_ptr<TMzlPolStream> own_stream_;
  // The stream's records as last counted: a file only grows while it is
  // read, so a record below the count needs no new look at the file's size
  // (a look per employee otherwise).
  std::int32_t known_records_ = 0;
  const TKeptSheetHeads* kept_ = nullptr;
};

class TKmenWageLists;

// Where an employee's processed year is read when it is first looked at
// rather than with his master record: a run that goes through its
// employees one by one then holds the sheets of one. `Read` fills the
// employee's tables (the accessors call it before each look, so it returns
// at once for the employee it read last); `Forget` is told of tables that
// go, or that no longer read through it.
class TWageSheetsOnDemand {
 public:
  virtual ~TWageSheetsOnDemand() = default;
  virtual void Read(master::Type_Kmen_obj& employee, TKmenWageLists& tables) = 0;
  virtual void Forget(const TKmenWageLists& tables) = 0;
};

// What one employee holds: the full table of the processed year, its
// filtered copy, last year's table, and the lists that own their entries.
class TKmenWageLists : public core::TObject {
 public:
  TKmenWageLists() = default;
  TKmenWageLists(const TKmenWageLists&) = delete;
  TKmenWageLists& operator=(const TKmenWageLists&) = delete;
  ~TKmenWageLists() override {
    if (on_demand) on_demand->Forget(*this);
  }
  TMzlMonthTable full;
  TMzlMonthTable filtered;
  TMzlMonthTable previous;
  std::unique_ptr<TExtObjectListMzlPol> full_items;
  std::unique_ptr<TExtObjectListMzlPol> filtered_items;
  std::unique_ptr<TExtObjectListMzlPol> previous_items;
  int mode = 0;
  // The tables the accessors read: the processed year's (the full table
  // unless a caller points it at the filtered one) and last year's.
  TMzlMonthTable* WageLists = &full;
  TMzlMonthTable* PrevYearWageLists = &previous;
  // Set, the processed year is read through it when first looked at.
  TWageSheetsOnDemand* on_demand = nullptr;
};

// The employee's tables, made empty on first use.
[[nodiscard]] TKmenWageLists& WageListTablesOf(master::Type_Kmen_obj& employee);
[[nodiscard]] TKmenWageLists* WageListTablesOrNull(const master::Type_Kmen_obj& employee);
void FreeWageListTables(master::Type_Kmen_obj& employee);

// Loads the employee's year (previous_year: last year's file) through the
// stream given, all twelve months, into the employee's full (or previous)
// table with a new owning list.
bool LoadWageListsForMaster(master::Type_Kmen_obj& employee, TMzlPolStream& stream, int mode,
                            bool previous_year, const core::TItemFilter& filter = {});

void SortWageListItems(TMzlMonthList& list);
// Binary search by item number after sorting once; nullptr when absent.
[[nodiscard]] Type_MzlPol_obj* FindWageListItem(TMzlMonthList& list, int number);

// ---- the accessors ----------------------------------------------------------
// Months 1-12 (core::RangeError outside), slots 0-4, year 0 the processed
// year and 1 the previous one. A non-zero item number wins over the key.

// The slot's item table (slot 3 table 5006 for the list name "MzlPD") and
// the number of a key in it; false after a message for an unknown slot.
bool NastavFDtmlPripCisloMZL(int slot, int& item_number, std::string_view key, std::string_view list_name,
                             int& table);
// The item number of a key in an item table; 0 when the table does not
// name it.
[[nodiscard]] int WageListItemNumberOfKey(int table, std::string_view key);

bool WageListData(master::Type_Kmen_obj& employee, int month, int slot, int item_number, std::string_view key,
                  std::string_view list_name, std::string& text, double& value, int year);
// The text WageListData gives with `value`, made from the value a reader
// of the month's figures has already read for the item (not 0, so the
// entry is there): false, and nothing made, for a figure the single read
// reckons itself (the gross income less the benefits, item 162 in
// hundredths), which takes WageListData.
[[nodiscard]] bool WageListTextOfValue(int slot, int item_number, std::string_view key, std::string_view list_name,
                                       double value, std::string& text);
bool WageListDataByCode(master::Type_Kmen_obj& employee, int month, int slot, int item_number, int table,
                        std::string& text, double& value, int year);
[[nodiscard]] std::int32_t WageListInteger(master::Type_Kmen_obj& employee, int month, int slot, int item_number,
                                           std::string_view key, std::string_view list_name, int year);
[[nodiscard]] std::int32_t WageListIntegerByCode(master::Type_Kmen_obj& employee, int month, int slot,
                                                 int item_number, int table, int year);
[[nodiscard]] double WageListValue(master::Type_Kmen_obj& employee, int month, int slot, int item_number,
                                   std::string_view key, std::string_view list_name, int year);
[[nodiscard]] double WageListValueByCode(master::Type_Kmen_obj& employee, int month, int slot, int item_number,
                                         int table, int year);
// The caller's function of (number, value) that EachWageListValue calls,
// referred to rather than held: a payslip row takes several lists, and
// wrapping its function anew for each list cost more than the call. The
// function lives through the call it is passed to.
class WageListEach {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, WageListEach> && std::is_invocable_v<F&, int, double>)
  WageListEach(F&& f)  // NOLINT(google-explicit-constructor): a function is passed as it is written
      : target_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* target, int number, double value) {
          (*static_cast<std::remove_reference_t<F>*>(target))(number, value);
        }) {}
  void operator()(int number, double value) const { call_(target_, number, value); }

 private:
  void* target_;
  void (*call_)(void*, int, double);
};
// The numbers a month's list of a slot holds, each with the value
// WageListValue gives for it (given once for each entry): every other
// number reads 0 there, so that a reader of many numbers of one list (a
// payslip asks for some hundred, most of them absent) goes through the list
// once instead of searching it for each. False, nothing given, where the
// employee's lists are read by place rather than by number.
bool EachWageListValue(master::Type_Kmen_obj& employee, int month, int slot, std::string_view list_name, int year,
                       WageListEach each);
// Every figure of a month's list of a slot at once, each what
// WageListValue gives for it: values[n - 1] for the numbers 1 to the
// span's size, 0 where the list does not hold the number, in one pass over
// the list (a payslip asks some three hundred figures, most of them
// absent, and each single read looks its list and its number up anew).
// Lists kept by place are read by place. `working_days` (slot 3, as long
// as `values`) takes the "MzlPD" figures beside the others; numbers beyond
// the spans are left unread. The spans are cleared first.
void WageListValuesOfMonth(master::Type_Kmen_obj& employee, int month, int slot, int year, std::span<double> values,
                           std::span<double> working_days = {});
[[nodiscard]] std::string WageListText(master::Type_Kmen_obj& employee, int month, int slot, int item_number,
                                       std::string_view key, std::string_view list_name, int year);
[[nodiscard]] bool HasWageListValue(master::Type_Kmen_obj& employee, int month, int slot, int item_number,
                                    std::string_view key, std::string_view list_name, int year);
[[nodiscard]] bool HasWageListValueByCode(master::Type_Kmen_obj& employee, int month, int slot, int item_number,
                                          int table, int year);
[[nodiscard]] bool HasWageListValueInMonths(master::Type_Kmen_obj& employee, int from, int to, int slot,
                                            int item_number, std::string_view key, std::string_view list_name,
                                            int year);
[[nodiscard]] bool SumWageListValueInMonths(master::Type_Kmen_obj& employee, int from, int to, int slot,
                                            int item_number, std::string_view key, std::string_view list_name,
                                            int year);
[[nodiscard]] double WageListValueSum(master::Type_Kmen_obj& employee, int from, int to, int slot, int item_number,
                                      std::string_view key, std::string_view list_name, int year);
[[nodiscard]] bool HasWageListIntegerInMonths(master::Type_Kmen_obj& employee, int from, int to, int slot,
                                              int item_number, int table, int year);
// By the master record's wage-list position of the month (MZLPOSNENUL_A,
// last year MZLPOSMINROK_A); the slot does not matter.
[[nodiscard]] bool HasWageListOfMonth(const master::Type_Kmen_obj& employee, int month, int slot, int year);
[[nodiscard]] bool HasWageListOfMonthAnySlot(const master::Type_Kmen_obj& employee, int month, int year);
[[nodiscard]] bool HasWageListInMonths(const master::Type_Kmen_obj& employee, int from, int to, int year);

bool SetWageListItem(master::Type_Kmen_obj& employee, int month, int slot, int item_number, std::string_view key,
                     std::string_view list_name, std::string_view text);
// The processed year's tables as the employee's D record, written at FPOS.
[[nodiscard]] bool WriteWageListRecord(master::Type_Kmen_obj& employee, TMzlPolStream& stream);
// The same record in memory (what the write puts into the file).
[[nodiscard]] TWageListDRecord BuildWageListRecord(master::Type_Kmen_obj& employee);

// On while the accounting posting builds its files: items 88 and 89 of
// "MzlHo" are read less items 145 and 146.
void SetWageListSubtractSwitch(bool on);

}  // namespace pel::payrolldata
