/*
 * Builds report tables row by row: an item is made pending, filled, and then moved behind the
 * committed ones in a slot array. The column set and the row table both use this cycle, the first
 * within a single add call, the second across calls from NewItem to CommitItem. pending_state_ is
 * -1 with no pending row and otherwise the number of cells added so far, which bounds SetCell. A
 * row keeps its cells in one text buffer plus an array of end offsets, and starting the next row
 * trims the last committed one and passes its spare room on.
 */
#include "core/recordlist/TPoleObj.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

namespace pel::core {

// ---- TPoleObj ------------------------------------------------------------------

TPoleObj::TPoleObj(ItemFactory make_item, int growth_step)
    : make_item_(std::move(make_item)), growth_step_(growth_step < 1 ? 1 : growth_step) {
  // Slots exist from the start, so Capacity() equals the growth step while Count() is still 0; the
  // unfilled slots hold null.
  items_.resize(static_cast<std::size_t>(growth_step_));
}

TPoleObj::~TPoleObj() = default;
TPoleObj::TPoleObj(TPoleObj&&) noexcept = default;
TPoleObj& TPoleObj::operator=(TPoleObj&&) noexcept = default;

TObject* TPoleObj::NewItem() {
  pending_ = make_item_();
  pending_state_ = 0;
  return pending_.get();
}

void TPoleObj::CommitItem() {
  // Committing twice would store one object in two slots; only a pending
  // item is ever stored.
  if (!pending_) return;
  // Growth is by a fixed step: with a step of 10, the 11th commit takes the slots from 10 to 20.
  if (count_ == Capacity()) items_.resize(items_.size() + static_cast<std::size_t>(growth_step_));
  items_[static_cast<std::size_t>(count_)] = std::move(pending_);
  pending_state_ = -1;
  ++count_;
}

void TPoleObj::Clear() {
  for (int i = 0; i < count_; ++i) items_[static_cast<std::size_t>(i)].reset();
  pending_.reset();
  pending_state_ = -1;
  count_ = 0;
}

TObject* TPoleObj::GetItem(int index) const {
  // Checked against the capacity, not the count, so the result can be null and the column getters
  // test for it.
  if (index < 0 || index >= Capacity())
    throw std::out_of_range("TPoleObj: index " + std::to_string(index) + " out of range");
  return items_[static_cast<std::size_t>(index)].get();
}

// ---- TSloupec ------------------------------------------------------------------

void TSloupec::SetColumn(const std::string& name, std::uint8_t attr) {
  SetColumnWithAlias(name, name, attr);
}

void TSloupec::SetColumnWithAlias(const std::string& name, const std::string& alias,
                                  std::uint8_t attr) {
  name_ = name;
  alias_ = alias;
  word_ = 0;
  attr_ = attr;
}

// ---- TPoleAliasy ---------------------------------------------------------------

TPoleAliasy::TPoleAliasy() : TPoleObj([] { return std::make_unique<TSloupec>(); }, 10) {}

TPoleAliasy TPoleAliasy::CreateCopy(const TPoleAliasy& other) {
  TPoleAliasy copy;
  // AddColumn repeats the name as the alias, so the other set's alias texts are dropped here.
  for (int i = 0; i < other.Count(); ++i) copy.AddColumn(other.GetName(i), other.GetAttr(i));
  return copy;
}

TPoleAliasy TPoleAliasy::CreateCopyWithAliases(const TPoleAliasy& other) {
  TPoleAliasy copy;
  for (int i = 0; i < other.Count(); ++i)
    copy.AddColumnWithAlias(other.GetName(i), other.GetAlias(i), other.GetAttr(i));
  return copy;
}

void TPoleAliasy::AddColumn(const std::string& name, std::uint8_t attr) {
  static_cast<TSloupec*>(NewItem())->SetColumn(name, attr);
  CommitItem();
}

void TPoleAliasy::AddColumnWithAlias(const std::string& name, const std::string& alias,
                                     std::uint8_t attr) {
  static_cast<TSloupec*>(NewItem())->SetColumnWithAlias(name, alias, attr);
  CommitItem();
}

const TSloupec* TPoleAliasy::Column(int index) const {
  return static_cast<const TSloupec*>(GetItem(index));
}

std::string TPoleAliasy::GetName(int index) const {
  const TSloupec* c = Column(index);
  return c ? c->GetName() : std::string();
}

std::string TPoleAliasy::GetAlias(int index) const {
  const TSloupec* c = Column(index);
  return c ? c->GetAlias() : std::string();
}

std::uint8_t TPoleAliasy::GetAttr(int index) const {
  const TSloupec* c = Column(index);
  return c ? c->GetAttr() : 0;
}

// ---- TRadkySloupceSes ----------------------------------------------------------

TRadkySloupceSes::TRadkySloupceSes()
    : TPoleObj([] { return std::make_unique<Row>(); }, 100) {}

TRadkySloupceSes TRadkySloupceSes::CreateWithColumns(const TPoleAliasy& columns) {
  TRadkySloupceSes table;
  table.columns_ = TPoleAliasy::CreateCopy(columns);
  return table;
}

TRadkySloupceSes TRadkySloupceSes::CreateWithColumnAliases(const TPoleAliasy& columns) {
  TRadkySloupceSes table;
  table.columns_ = TPoleAliasy::CreateCopyWithAliases(columns);
  return table;
}

void TRadkySloupceSes::AddColumn(const std::string& name, std::uint8_t attr) {
  columns_.AddColumn(name, attr);
}

void TRadkySloupceSes::AddColumnWithAlias(const std::string& name, const std::string& alias,
                                          std::uint8_t attr) {
  columns_.AddColumnWithAlias(name, alias, attr);
}

TRadkySloupceSes::Row::~Row() = default;

namespace {

// Room grown to at least `needed`, twice the room before where that is
// more, as a string or a vector grows.
std::uint32_t GrownRoom(std::uint32_t room, std::size_t needed) {
  // Offsets are 32-bit, so a longer row is refused before its size could wrap. Room 16 with 17
  // needed gives 32; with 100 needed it gives 100.
  if (needed > UINT32_MAX) throw std::length_error("TRadkySloupceSes: řádek je příliš dlouhý");
  const std::size_t twice = std::size_t{room} * 2;
  return static_cast<std::uint32_t>(std::min<std::size_t>(std::max(needed, twice), UINT32_MAX));
}

}  // namespace

void TRadkySloupceSes::Row::GrowText(std::size_t more) {
  const std::uint32_t room = GrownRoom(room_, std::size_t{size_} + more);
  auto text = std::make_unique_for_overwrite<char[]>(room);
  if (size_ != 0) std::memcpy(text.get(), text_.get(), size_);
  text_ = std::move(text);
  room_ = room;
}

void TRadkySloupceSes::Row::GrowCells(std::size_t more) {
  const std::uint32_t room = GrownRoom(cell_room_, std::size_t{cells_} + more);
  auto ends = std::make_unique_for_overwrite<std::uint32_t[]>(room);
  if (cells_ != 0) std::memcpy(ends.get(), ends_.get(), cells_ * sizeof(std::uint32_t));
  ends_ = std::move(ends);
  cell_room_ = room;
}

void TRadkySloupceSes::Row::Reserve(std::size_t cells, std::size_t bytes) {
  // The grow calls take an amount beyond what is in use, not a total, hence the subtractions; they
  // cannot wrap because the use does not exceed the room.
  if (cells > cell_room_) GrowCells(cells - cells_);
  if (bytes > room_) GrowText(bytes - size_);
}

void TRadkySloupceSes::Row::Replace(std::size_t index, std::string_view text) {
  // A text out of this row's own room is taken apart first: the room may
  // move under it.
  const auto from = reinterpret_cast<std::uintptr_t>(text.data());
  // Compared as integers, since the language guarantees no order between pointers into unrelated
  // blocks.
  const auto own_begin = reinterpret_cast<std::uintptr_t>(text_.get());
  if (!text.empty() && from >= own_begin && from < own_begin + room_) {
    const std::string own(text);
    Replace(index, own);
    return;
  }
  // Cells "ab", "c", "def" have ends 2, 3, 6. Replacing index 1 by "xyz" gives begin 2 and old
  // size 1, moves 3 bytes from offset 3 to 5, and leaves ends 2, 5, 8.
  const std::uint32_t begin = index == 0 ? 0 : ends_[index - 1];
  const std::uint32_t old_size = ends_[index] - begin;
  if (text.size() > old_size && text.size() - old_size > room_ - size_) GrowText(text.size() - old_size);
  // Taken after GrowText, which may have replaced the buffer.
  char* at = text_.get() + begin;
  // The cells behind move as a whole.
  std::memmove(at + text.size(), at + old_size, size_ - begin - old_size);
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  size_ = static_cast<std::uint32_t>(size_ - old_size + text.size());
  if (text.size() == old_size) return;
  // For "def" replaced by "x" delta is 1 - 3, that is 2^32 - 2, and adding it to an end of 6 gives
  // 4 by unsigned wraparound.
  const auto delta = static_cast<std::uint32_t>(text.size()) - old_size;  // wraps for a shorter text
  // A payslip's leading counts are set once its row of some hundred cells
  // is written: the ends behind them move eight at a time.
  std::uint32_t* end = ends_.get();
  const std::size_t count = cells_;
  std::size_t i = index;
  for (; i + 8 <= count; i += 8)
    for (std::size_t k = 0; k < 8; ++k) end[i + k] += delta;
  for (; i < count; ++i) end[i] += delta;
}

void TRadkySloupceSes::Row::AppendEmpty(std::size_t count) {
  if (count > cell_room_ - cells_) GrowCells(count);
  // An empty cell ends where the text ends now: with 7 bytes of text, two of them add the ends 7
  // and 7.
  std::fill_n(ends_.get() + cells_, count, size_);
  cells_ += static_cast<std::uint32_t>(count);
}

// next has to be a row without cells, since its buffers and counts are overwritten. A buffer that
// is exactly full stays here, and next then gets none from it.
void TRadkySloupceSes::Row::PackInto(Row& next) {
  // A copy of the whole text, never of a cell; the room grown for this row
  // takes the next one's cells without growing again.
  if (room_ > size_) {
    // The exact-size copy is allocated before anything is moved, so a failed allocation leaves
    // this text whole. A row of 100 bytes in a room of 160 keeps 100 and hands on 160.
    auto packed = size_ == 0 ? nullptr : std::make_unique_for_overwrite<char[]>(size_);
    if (size_ != 0) std::memcpy(packed.get(), text_.get(), size_);
    next.text_ = std::move(text_);
    next.room_ = room_;
    next.size_ = 0;
    text_ = std::move(packed);
    room_ = size_;
  }
  if (cell_room_ > cells_) {
    auto packed = cells_ == 0 ? nullptr : std::make_unique_for_overwrite<std::uint32_t[]>(cells_);
    if (cells_ != 0) std::memcpy(packed.get(), ends_.get(), cells_ * sizeof(std::uint32_t));
    next.ends_ = std::move(ends_);
    next.cell_room_ = cell_room_;
    next.cells_ = 0;
    ends_ = std::move(packed);
    cell_room_ = cells_;
  }
}

TRadkySloupceSes::Row* TRadkySloupceSes::NewItem() {
  // The last committed row; a row still pending is not counted, so the base drops it without
  // passing its room on.
  Row* last = Count() > 0 ? static_cast<Row*>(GetItem(Count() - 1)) : nullptr;
  auto* row = static_cast<Row*>(TPoleObj::NewItem());
  if (!row) return row;
  // The row before is final now.
  if (last) last->PackInto(*row);
  // A cell a column: grown one cell at a time its ends would be moved
  // again and again.
  row->Reserve(static_cast<std::size_t>(std::max(ColumnCount(), 0)), 0);
  return row;
}

void TRadkySloupceSes::AddEmptyCells(int count) {
  auto* row = static_cast<Row*>(PendingItem());
  if (!row || count < 1) return;
  row->AppendEmpty(static_cast<std::size_t>(count));
  pending_state_ = row->CellCount();
}

void TRadkySloupceSes::SetCell(int column, std::string_view text) {
  auto* row = static_cast<Row*>(PendingItem());
  // pending_state_ is the cell count, so after three AddCell calls columns 0 to 2 can be replaced.
  if (!row || column < 0 || column >= pending_state_) return;
  row->Replace(static_cast<std::size_t>(column), text);
}

std::string TRadkySloupceSes::GetCellText(int row, int column) const { return std::string(CellText(row, column)); }

}  // namespace pel::core
