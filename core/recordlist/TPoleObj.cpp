#include "core/recordlist/TPoleObj.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pel::core {

// ---- TPoleObj ------------------------------------------------------------------

TPoleObj::TPoleObj(ItemFactory make_item, int growth_step)
    : make_item_(std::move(make_item)), growth_step_(growth_step < 1 ? 1 : growth_step) {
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
  if (count_ == Capacity()) items_.resize(items_.size() + static_cast<std::size_t>(growth_step_));
  items_[static_cast<std::size_t>(count_)] = std::move(pending_);
  pending_state_ = -1;
  ++count_;
}

TObject* TPoleObj::GetItem(int index) const {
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

std::string TRadkySloupceSes::Row::Cell(int index) const { return std::string(CellView(index)); }

void TRadkySloupceSes::Row::Pack() {
  if (cells.empty()) return;
  std::size_t size = 0;
  for (const auto& c : cells) size += c.size();
  packed_.reserve(packed_.size() + size);
  ends_.reserve(ends_.size() + cells.size());
  for (const auto& c : cells) {
    packed_ += c;
    ends_.push_back(static_cast<std::uint32_t>(packed_.size()));
  }
  std::vector<std::string>().swap(cells);
}

TRadkySloupceSes::Row* TRadkySloupceSes::NewItem() {
  // The row before is final now.
  if (Count() > 0)
    if (auto* last = static_cast<Row*>(GetItem(Count() - 1))) last->Pack();
  auto* row = static_cast<Row*>(TPoleObj::NewItem());
  // A row takes a cell a column: grown one cell at a time its storage ends
  // up to twice that, which a month of payslips of some hundred cells
  // each would hold whole.
  if (row) row->cells.reserve(static_cast<std::size_t>(std::max(ColumnCount(), 0)));
  return row;
}

void TRadkySloupceSes::AddCell(const std::string& text) {
  auto* row = static_cast<Row*>(PendingItem());
  if (!row) return;
  row->cells.push_back(text);
  pending_state_ = static_cast<int>(row->cells.size());
}

void TRadkySloupceSes::AddCell(std::string&& text) {
  auto* row = static_cast<Row*>(PendingItem());
  if (!row) return;
  row->cells.push_back(std::move(text));
  pending_state_ = static_cast<int>(row->cells.size());
}

void TRadkySloupceSes::SetCell(int column, const std::string& text) {
  auto* row = static_cast<Row*>(PendingItem());
  if (!row || column < 0 || column >= pending_state_) return;
  row->cells[static_cast<std::size_t>(column)] = text;
}

std::string TRadkySloupceSes::GetCellText(int row, int column) const { return std::string(CellText(row, column)); }

}  // namespace pel::core
