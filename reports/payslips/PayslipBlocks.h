#pragma once
// The payslip views that go through the company a block of employees at a
// time: a first pass over the period's files keeps of each employee who
// passes the payslip employee test only where his record lies and his ID,
// and the rows then read their employees `block_size` at a time, so that
// a run holds one block however large the company is.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// An employee of a run read a block at a time: where his master record
// lies in the file and the employee it held when the run chose him.
struct TPayslipBlockRow {
  std::int32_t position = 0;
  std::int32_t id = 0;
};

// What a caller takes of an employee the first pass finds, where that is
// all it needs of him: his master record's fields below, read from the
// stored record where the pass decides from the stored bytes (none of them
// is changed by the read conversion but the names, which are converted as
// that conversion converts them), from his converted record otherwise.
struct TPassingEmployee {
  std::int32_t position = 0;
  std::int32_t id = 0;
  // The holiday of 2020 left and drawn (items 51w and 51v), in tenths of
  // a day.
  std::int16_t holiday_2020_left = 0;
  std::int16_t holiday_2020_drawn = 0;
  std::int32_t payout_place = 0;  // item 7a
  // The name as master::SortName gives it, where the caller asked for it.
  std::string sort_name;

  // Days of 2020 left after those drawn, which the form payslip's column
  // shows (PayslipRemaining2020Days() > 0).
  [[nodiscard]] bool Holiday2020Remaining() const { return holiday_2020_left > holiday_2020_drawn; }
  // Days of 2020 left at all, which the plain payslip's old holiday shows.
  [[nodiscard]] bool Holiday2020Left() const { return holiday_2020_left > 0; }
};

// A caller's look at the employees who pass: `seen` is shown each of them,
// in file order; the sort name is read only with `sort_name`.
struct TPassingLook {
  std::function<void(const TPassingEmployee&)> seen;
  bool sort_name = false;
};

// The option table's sort of the payslips several a sheet (payout place,
// then the name in Czech order) kept of the employees a first pass finds:
// only the sort's own fields, so that the run can read its blocks in that
// order without holding the employees. Employees of equal keys keep the
// order the rows had, as the sort over loaded employees keeps it.
class TPayslipSortKeys {
 public:
  // Keeps the key of an employee a first pass looked at with his sort
  // name; employees are kept in file order.
  void Keep(const TPassingEmployee& e);
  // Puts the rows (all kept, in any order) in the sort's order.
  void Sort(std::vector<TPayslipBlockRow>& rows) const;

 private:
  struct Key {
    std::int32_t position = 0;
    std::int32_t place = 0;
    std::string name;
  };
  std::vector<Key> keys_;
};

// The employees a caller's rows name (the distribution screen's), in the
// caller's order: a first pass keeps only them, and its rows then stand in
// that order, so that a run over a caller's rows reads them in blocks as
// the runs without a view do.
class TListedEmployees {
 public:
  explicit TListedEmployees(const std::vector<std::int32_t>& ids_in_order);
  [[nodiscard]] bool Holds(std::int32_t id) const { return rank_.contains(id); }
  // Puts the rows (all listed) in the caller's order.
  void Order(std::vector<TPayslipBlockRow>& rows) const;

 private:
  std::unordered_map<std::int32_t, int> rank_;
};

// How many employees a block-wise run holds at once (200; the setter, a
// test and bench hook, returns the previous size).
[[nodiscard]] int PayslipBlockSize();
int SetPayslipBlockSize(int size);

// Whether the first pass decides who passes from what the master and the
// wage-list files store (true, the start value) rather than from each
// employee read whole with his sheets; a test and bench hook, it returns
// the previous setting.
bool SetPayslipFirstPassFromStoredBytes(bool on);

class TPayslipBlockView : public tableview::TExtTableIndexFilter {
 public:
  int RowCount(int list) override;
  // The master items of a row's employee: in blocks, of his record in the
  // block held (read first), as the rows' own items are.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

  // The rows become the given employees (in any order), read from the
  // period's files `block_size` at a time with their wage sheets of months
  // FirstBlockMonth .. last_month: the block of a row is read when a row of it is first
  // asked for, in place of the block before, so that the run never holds
  // more than one (a block's records are read in file order, each on its
  // own or in a run with those lying close to it; the sheets a first pass
  // kept, KeptSheetHeads, taken from there while the wage-list file is the
  // one it read). The index list is then of no account.
  // With `keep_marked` the blocks also read records marked cancelled (a
  // caller's rows may name such employees).
  void ReadRowsInBlocks(std::vector<TPayslipBlockRow> rows, int block_size, int last_month, bool keep_marked = false);
  [[nodiscard]] bool RowsInBlocks() const { return block_size_ > 0; }
  // False once a block did not give the employees the rows name (the file
  // changed or could not be read since they were chosen): what was made
  // of the rows is not to be handed on.
  [[nodiscard]] bool BlocksIntact() const { return blocks_intact_; }
  // The master record of a row of the list (read with its block first).
  [[nodiscard]] master::Type_Kmen_obj* RowEmployee(int row, int list);
  // The wage-list records of the employees a first pass over the stored
  // bytes let through, as it read them (FindPassingEmployees): the blocks
  // take their sheets from here rather than reading them again.
  [[nodiscard]] payrolldata::TKeptSheetHeads& KeptSheetHeads() { return kept_heads_; }

 protected:
  // The row within the block now held, its block read first; -1 when the
  // row is outside the rows or its block did not read whole.
  int BlockRow(int row);
  // A row of the whole list as its block holds it, the list then the
  // view's own; false (the value and text cleared) for a row no block holds.
  bool RowOfBlock(int& row, int& list, double& value, std::string& text);
  // What a view reads beside each block's master records and wage sheets
  // (false when it could not: the block then counts as not read whole).
  virtual bool ReadBesideBlock() { return true; }
  // The first month whose wage sheets a block reads beside the last one
  // (1: all of them up to it).
  [[nodiscard]] virtual int FirstBlockMonth(int last_month) const {
    (void)last_month;
    return 1;
  }
  // Reads the block's master records (their places in the file, in file
  // order) that `in_block` passes, in place of the list before: by default
  // with their compact wage sheets of months FirstBlockMonth .. last_month
  // read with the block.
  virtual void ReadBlock(const tableview::TEmployeeFilter& in_block, int last_month, bool keep_marked,
                         const std::vector<std::int32_t>& records);
  // What the run would not make once a block could not be read whole, for
  // the message that says so.
  [[nodiscard]] virtual std::string NotMadeText() const { return "výplatní lístky nebudou vytvořeny"; }

 private:
  std::vector<TPayslipBlockRow> block_rows_;
  int block_size_ = 0;
  int block_last_month_ = 1;
  bool block_keep_marked_ = false;
  int block_first_ = -1;
  // Each row of the block held: its record's index in EOLKmen.
  std::vector<int> block_index_;
  bool blocks_intact_ = true;
  bool reading_block_ = false;
  payrolldata::TKeptSheetHeads kept_heads_;
};

// The first pass of a block-wise run: the period's master file read in
// order with each employee's wage sheets of months 1 .. last_month, kept
// only as long as the payslip employee test and `look` look at him (the
// look is shown what it takes of each employee who passes, in file order);
// the employees who pass, in file order. Without an offer the test is
// decided from the files' stored bytes and nobody is converted; files not
// as that expects are read the whole way. False when the view would not
// read the files (the shared master serves it, or there is no wage-list
// file): the run then loads its employees whole. With an offer, each
// employee who passes is also added to it, in the same order, for a
// selection list to show.
// With a list, only the listed employees pass (and are looked at), records
// marked cancelled among them too (the caller's list holds them), and the
// rows stand in the list's order.
// A caller whose test, look and offer read no sheet before first_month
// has only the sheets of first_month .. last_month read.
bool FindPassingEmployees(TPayslipBlockView& view, int last_month, std::vector<TPayslipBlockRow>& rows,
                          const TPassingLook& look, tableview::TEmployeeChoiceRows* offer = nullptr,
                          const TListedEmployees* listed = nullptr, int first_month = 1);

// Shows the employees the first pass offered to a selection list (`choose`
// runs it over the view's ChoiceRows and answers whether it was closed with
// a choice) and keeps of `rows` the chosen ones, in the chosen order; false
// when it was closed without a choice, the rows then as they were.
bool KeepChosenRows(TPayslipBlockView& view, std::vector<TPayslipBlockRow>& rows,
                    std::unique_ptr<tableview::TEmployeeChoiceRows> offer, const std::function<bool()>& choose);

}  // namespace pel::reports
