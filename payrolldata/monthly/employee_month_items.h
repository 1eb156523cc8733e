#pragma once
// The month's items that one employee object holds: the holder list of the
// employee's links and the wage-item, deduction and deviation lists, loaded
// from the employee's block, checked against the employee and saved back
// with the item count of the master record.
//
// The lists hang on the employee object (Type_Kmen_obj::MonthlyItems); the
// master layer owns them without knowing what they are.

#include <cstdint>
#include <memory>

#include "core/recordlist/TExtObjectList.h"
#include "payrolldata/monthly/month_items.h"

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::payrolldata {

class TKmenMonthlyItems : public core::TObject {
 public:
  std::unique_ptr<TExtObjectListMSO> holder;
  std::unique_ptr<TExtObjectListMSO> wage_items;
  std::unique_ptr<TExtObjectListMSO> deductions;
  std::unique_ptr<TExtObjectListMSO> deviations;
};

// Which kinds are loaded and which of their items are kept.
struct TMonthlyItemSelection {
  bool wage_items = true;
  bool deductions = true;
  bool deviations = true;
  core::TItemFilter wage_filter{};
  core::TItemFilter deduction_filter{};
  core::TItemFilter deviation_filter{};
};

// The employee's lists; nullptr before a load.
[[nodiscard]] TKmenMonthlyItems* MonthlyItemsOf(const master::Type_Kmen_obj& employee);

// Nothing when the employee holds the lists already; otherwise the block at
// FPOS read from MZ_MESP.DTA (the links' master is the employee). An
// unreadable block is reported and gives empty lists.
core::LoadResult LoadMonthlyItems(master::Type_Kmen_obj& employee, master::TKmenStream* master_stream,
                                  const TMsoLinks& links, const TMonthlyItemSelection& selection);
core::LoadResult LoadAllMonthlyItems(master::Type_Kmen_obj& employee, master::TKmenStream* master_stream,
                                     const TMsoLinks& links);
// The same through a stream of MZ_MESP.DTA that the caller holds open.
core::LoadResult LoadMonthlyItemsFromStream(master::Type_Kmen_obj& employee, master::TKmenStream* master_stream,
                                            TMSOstream& stream, const TMsoLinks& links,
                                            const TMonthlyItemSelection& selection);
// A new empty list of kind 1 wage items, 2 deductions, 3 deviations in place
// of the employee's; nullptr for another kind or without a holder.
TExtObjectListMSO* RecreateMonthlyItemList(master::Type_Kmen_obj& employee, int kind);
// Every item belongs to the employee; the first foreign one is reported.
[[nodiscard]] bool CheckMonthlyItemLinks(master::Type_Kmen_obj& employee);
// The list of `kind` (1 wage items, 2 deductions, 3 deviations; 0 all
// three) into its group of the employee's block, then the master record's
// item count. Everything happens under the employee's record lock (the
// caller's, or taken and let go here): the record and the block are read
// afresh under it and only the saved group is replaced, so the other groups
// keep what other users stored meanwhile. A record that cannot be read or
// locked stops the save before anything is written; a count that cannot be
// written puts the block back as it was. False, reported, in those cases.
[[nodiscard]] bool SaveMonthlyItems(master::Type_Kmen_obj& employee, int kind = 0);
[[nodiscard]] bool WriteMonthlyItems(master::Type_Kmen_obj& employee, TMSOstream& stream);
void FreeMonthlyItemLists(master::Type_Kmen_obj& employee);

// What a screen of one employee's monthly items holds while it shows him:
// his master record's lock, taken before his items are read, so that what
// the clerk sees is what the file holds and no other user saves the same
// employee's items until the screen lets him go (the wage-item, deduction
// and deviation screens alike).
class TMonthlyItemsHold {
 public:
  TMonthlyItemsHold() = default;
  TMonthlyItemsHold(const TMonthlyItemsHold&) = delete;
  TMonthlyItemsHold& operator=(const TMonthlyItemsHold&) = delete;
  ~TMonthlyItemsHold() { Release(); }

  // Lets go of the employee held before, takes this one's record lock in
  // `stream` (the stream his items are saved through) and reads his items
  // afresh. False when another user holds him: his items are then read for
  // viewing only. `loaded` tells whether his block could be read.
  bool Take(master::TKmenStream& stream, master::Type_Kmen_obj& employee, const TMsoLinks& links,
            core::LoadResult& loaded);
  void Release();
  [[nodiscard]] bool Holds() const { return stream_ != nullptr; }

 private:
  master::TKmenStream* stream_ = nullptr;
  std::int32_t position_ = 0;
};

// The master list's bulk operations over the employees of an index list
// (-1 the list itself), with MZ_MESP.DTA opened once for all of them.
// FillMonthlyItems loads each employee's lists (an employee that holds them
// keeps them); false when the file cannot be opened. unread, when given,
// counts the employees whose block could not be read (their lists are empty
// and must not be saved).
bool FillMonthlyItems(master::TExtObjectListKmen& list, const TMsoLinks& links,
                      const TMonthlyItemSelection& selection, int index_list = -1, int* unread = nullptr);
// Writes every employee's lists; false at the first failure.
[[nodiscard]] bool UlozVsemMSOopenOnce(master::TExtObjectListKmen& list, int index_list = -1);

}  // namespace pel::payrolldata
