#pragma once
// Small containers with which the tabular reports and table views collect
// rows of text cells under named columns before printing or exporting:
// a growable array filled by "new pending item, then commit", the column
// set, and the row table.

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TObject.h"

namespace pel::core {

// A growable array of objects of one item class. The array owns its
// committed items.
class TPoleObj : public TObject {
 public:
  using ItemFactory = std::function<std::unique_ptr<TObject>()>;

  // make_item makes an empty instance of the item class; a growth step
  // below 1 counts as 1.
  TPoleObj(ItemFactory make_item, int growth_step);
  ~TPoleObj() override;
  TPoleObj(TPoleObj&&) noexcept;
  TPoleObj& operator=(TPoleObj&&) noexcept;

  // A new empty item becomes the pending one (not yet counted). An item
  // still pending is dropped.
  TObject* NewItem();
  // Stores the pending item behind the committed ones, growing by the
  // growth step when full. Nothing happens when no item is pending.
  void CommitItem();
  // Drops every item, the pending one too; the array keeps its capacity.
  void Clear();
  [[nodiscard]] int Count() const { return count_; }
  [[nodiscard]] int Capacity() const { return static_cast<int>(items_.size()); }
  // The item at a 0-based index; nullptr between the count and the
  // capacity; std::out_of_range at or beyond the capacity (or below 0).
  [[nodiscard]] TObject* GetItem(int index) const;

 protected:
  // -1 when nothing is pending; 0 or more while an item is pending (the row
  // table counts the pending row's cells in it).
  int pending_state_ = -1;
  [[nodiscard]] TObject* PendingItem() const { return pending_.get(); }
  // The item at an index already checked against the capacity.
  [[nodiscard]] TObject* ItemWithinCapacity(int index) const {
    return items_[static_cast<std::size_t>(index)].get();
  }

 private:
  ItemFactory make_item_;
  std::unique_ptr<TObject> pending_;
  int growth_step_;
  std::vector<std::unique_ptr<TObject>> items_;
  int count_ = 0;
};

// One column of a report: name, alias text and the report's attribute byte.
class TSloupec : public TObject {
 public:
  void SetColumn(const std::string& name, std::uint8_t attr);
  void SetColumnWithAlias(const std::string& name, const std::string& alias, std::uint8_t attr);
  [[nodiscard]] const std::string& GetName() const { return name_; }
  [[nodiscard]] const std::string& GetAlias() const { return alias_; }
  [[nodiscard]] std::uint8_t GetAttr() const { return attr_; }

 private:
  std::string name_;
  std::string alias_;
  std::uint16_t word_ = 0;
  std::uint8_t attr_ = 0;
};

// The column set of a report.
class TPoleAliasy : public TPoleObj {
 public:
  TPoleAliasy();
  // Each column of the other set by its name (as name and alias) and
  // attribute; the second keeps the alias texts.
  [[nodiscard]] static TPoleAliasy CreateCopy(const TPoleAliasy& other);
  [[nodiscard]] static TPoleAliasy CreateCopyWithAliases(const TPoleAliasy& other);

  void AddColumn(const std::string& name, std::uint8_t attr);
  void AddColumnWithAlias(const std::string& name, const std::string& alias, std::uint8_t attr);
  // Empty texts and 0 for a slot not yet filled; std::out_of_range beyond
  // the capacity.
  [[nodiscard]] std::string GetName(int index) const;
  [[nodiscard]] std::string GetAlias(int index) const;
  [[nodiscard]] std::uint8_t GetAttr(int index) const;

 private:
  [[nodiscard]] const TSloupec* Column(int index) const;
};

// n bytes (at least one) copied without a call where they are few, as most
// of a report row's cells are: two overlapping words for up to 16 bytes,
// memcpy beyond.
[[gnu::always_inline]] inline void CopyShortBytes(char* to, const char* from, std::size_t n) {
  if (n >= 8) {
    if (n > 16) {
      std::memcpy(to, from, n);
      return;
    }
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// The rows and columns of a tabular report.
class TRadkySloupceSes : public TPoleObj {
 public:
  // One row: the cell texts in column order, written one after another
  // into one text with each cell's end. A cell is added without a string
  // of its own (a month of payslips adds some hundred mostly short cells a
  // row), and a finished row keeps no more room than its text.
  class Row : public TObject {
   public:
    Row() = default;
    ~Row() override;
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;
    [[nodiscard]] int CellCount() const { return static_cast<int>(cells_); }
    // The bytes of all its cells.
    [[nodiscard]] std::size_t TextSize() const { return size_; }
    // The same text in place, valid while the row is not changed (in the
    // header: a print job reads every cell of a month through it).
    [[nodiscard]] std::string_view CellView(int index) const {
      const auto i = static_cast<std::size_t>(index);
      const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
      return std::string_view(text_.get() + begin, ends_[i] - begin);
    }
    // All its cells' text and where each cell ends in it, for a reader
    // that goes through every cell in their order.
    [[nodiscard]] std::string_view Text() const { return std::string_view(text_.get(), size_); }
    [[nodiscard]] std::span<const std::uint32_t> CellEnds() const { return {ends_.get(), cells_}; }
    // Room for so many cells of so many bytes in all, for a row made
    // alone whose size its maker knows.
    void Reserve(std::size_t cells, std::size_t bytes);

   private:
    friend class TRadkySloupceSes;
    // A cell's bytes go straight into the room the row keeps, a short
    // cell's without a call: a payslip adds some hundred cells a row, most
    // of them empty or a few bytes.
    void Append(std::string_view text) {
      if (!text.empty()) {
        if (text.size() > room_ - size_) GrowText(text.size());
        CopyShortBytes(text_.get() + size_, text.data(), text.size());
        size_ += static_cast<std::uint32_t>(text.size());
      }
      if (cells_ == cell_room_) GrowCells(1);
      ends_[cells_++] = size_;
    }
    void AppendEmpty(std::size_t count);
    void Replace(std::size_t index, std::string_view text);
    // Packs the row into storage of its size and hands its larger room to
    // the next row.
    void PackInto(Row& next);
    // Room for `more` bytes, `more` cells beyond those there.
    void GrowText(std::size_t more);
    void GrowCells(std::size_t more);

    // The cells' text, one after another, and where each cell ends in it.
    std::unique_ptr<char[]> text_;
    std::uint32_t size_ = 0, room_ = 0;
    std::unique_ptr<std::uint32_t[]> ends_;
    std::uint32_t cells_ = 0, cell_room_ = 0;
  };

  TRadkySloupceSes();
  [[nodiscard]] static TRadkySloupceSes CreateWithColumns(const TPoleAliasy& columns);
  [[nodiscard]] static TRadkySloupceSes CreateWithColumnAliases(const TPoleAliasy& columns);

  void AddColumn(const std::string& name, std::uint8_t attr);
  void AddColumnWithAlias(const std::string& name, const std::string& alias, std::uint8_t attr);
  [[nodiscard]] int ColumnCount() const { return columns_.Count(); }
  [[nodiscard]] std::string GetColumnName(int index) const { return columns_.GetName(index); }
  [[nodiscard]] std::uint8_t GetColumnAttr(int index) const { return columns_.GetAttr(index); }
  [[nodiscard]] const TPoleAliasy& Columns() const { return columns_; }

  // Building a row: NewItem, AddCell for each cell in column order, CommitItem.
  Row* NewItem();
  // Appends a cell to the pending row; nothing when no row is pending.
  // In line: a payslip adds some sixty cells, most of them a few bytes.
  void AddCell(std::string_view text) {
    auto* row = static_cast<Row*>(PendingItem());
    if (!row) return;
    row->Append(text);
    pending_state_ = row->CellCount();
  }
  // Appends the cells in their order, as AddCell each: a payslip's pair
  // is its label and its value, four cells in the holiday columns.
  void AddCells(std::initializer_list<std::string_view> texts) {
    auto* row = static_cast<Row*>(PendingItem());
    if (!row) return;
    for (const std::string_view text : texts) row->Append(text);
    pending_state_ = row->CellCount();
  }
  // Appends so many empty cells (none for a count below 1): a payslip's
  // grid leaves most of its positions empty, several cells in a row.
  void AddEmptyCells(int count);
  // Replaces a cell of the pending row that was already added; otherwise
  // nothing happens.
  void SetCell(int column, std::string_view text);
  // "" for a row slot not yet filled; "ERROR" for a row beyond the capacity
  // or a column outside the row.
  [[nodiscard]] std::string GetCellText(int row, int column) const;
  // The same text in place, for a reader that copies it on at once (a
  // print job formats every cell of a month): valid until the table
  // changes.
  [[nodiscard]] std::string_view CellText(int row, int column) const {
    if (row < 0 || row >= Capacity()) return "ERROR";
    const auto* r = static_cast<const Row*>(ItemWithinCapacity(row));
    if (!r) return "";
    if (column < 0 || column >= r->CellCount()) return "ERROR";
    return r->CellView(column);
  }

 private:
  // Members are destroyed in reverse order: the column set before the rows.
  TPoleAliasy columns_;
};

}  // namespace pel::core
