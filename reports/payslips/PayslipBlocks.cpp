#include "reports/payslips/PayslipBlocks.h"

#include <algorithm>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <utility>

#include "core/app/message_box.h"
#include "core/text/czech_collator.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/kmen_sort.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "reports/payslips/PayslipEmployeeTest.h"

namespace pel::reports {

namespace {
int g_block_size = 200;
}  // namespace

int PayslipBlockSize() { return g_block_size; }
int SetPayslipBlockSize(int size) { return std::exchange(g_block_size, std::max(size, 1)); }

void TPayslipSortKeys::Keep(const master::Type_Kmen_obj& e) {
  keys_.push_back({static_cast<std::int32_t>(e.FPos()), e.m().num(master::kmen::MISTOVYPLATY), master::SortName(e)});
}

void TPayslipSortKeys::Sort(std::vector<TPayslipBlockRow>& rows) const {
  // Kept in file order: a row finds its key by its place in the file.
  const auto key_of = [this](const TPayslipBlockRow& row) -> const Key* {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), row.position,
                                     [](const Key& k, std::int32_t position) { return k.position < position; });
    return at != keys_.end() && at->position == row.position ? &*at : nullptr;
  };
  const core::CzechCollator& czech = core::SharedCzechCollator();
  std::stable_sort(rows.begin(), rows.end(), [&](const TPayslipBlockRow& a, const TPayslipBlockRow& b) {
    const Key* ka = key_of(a);
    const Key* kb = key_of(b);
    if (ka == nullptr || kb == nullptr) return ka != nullptr && kb == nullptr;
    if (ka->place != kb->place) return ka->place < kb->place;
    return czech.compare(ka->name, kb->name) < 0;
  });
}

TListedEmployees::TListedEmployees(const std::vector<std::int32_t>& ids_in_order) {
  for (const std::int32_t id : ids_in_order) (void)rank_.emplace(id, static_cast<int>(rank_.size()));
}

void TListedEmployees::Order(std::vector<TPayslipBlockRow>& rows) const {
  const auto rank = [this](const TPayslipBlockRow& row) {
    const auto at = rank_.find(row.id);
    return at == rank_.end() ? static_cast<int>(rank_.size()) : at->second;
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&rank](const TPayslipBlockRow& a, const TPayslipBlockRow& b) { return rank(a) < rank(b); });
}

int TPayslipBlockView::RowCount(int list) {
  if (RowsInBlocks() && !reading_block_) return static_cast<int>(block_rows_.size());
  return TExtTableIndexFilter::RowCount(list);
}

bool TPayslipBlockView::RowOfBlock(int& row, int& list, double& value, std::string& text) {
  if (!RowsInBlocks()) return true;
  row = BlockRow(row);
  list = -1;
  if (row >= 0) return true;
  text.clear();
  value = 0;
  return false;
}

bool TPayslipBlockView::GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) {
  return RowOfBlock(row, list, value, text) && TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

bool TPayslipBlockView::GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text,
                                         int occurrence, int code) {
  return RowOfBlock(row, list, value, text) &&
         TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
}

master::Type_Kmen_obj* TPayslipBlockView::RowEmployee(int row, int list) {
  if (RowsInBlocks()) {
    row = BlockRow(row);
    list = -1;
    if (row < 0) return nullptr;
  }
  return EOLKmen && row >= 0 && row < EOLKmen->CountOf(list) ? EOLKmen->RecordAt(row, list) : nullptr;
}

void TPayslipBlockView::ReadRowsInBlocks(std::vector<TPayslipBlockRow> rows, int block_size, int last_month,
                                         bool keep_marked) {
  ReleaseWageSheets(-1);
  EOLKmen.reset();
  block_rows_ = std::move(rows);
  block_size_ = std::max(block_size, 1);
  block_last_month_ = last_month;
  block_keep_marked_ = keep_marked;
  block_first_ = -1;
  blocks_intact_ = true;
  AktIndexOL = -1;
}

int TPayslipBlockView::BlockRow(int row) {
  const int count = static_cast<int>(block_rows_.size());
  if (row < 0 || row >= count || !blocks_intact_) return -1;
  const int first = row - row % block_size_;
  if (first != block_first_) {
    block_first_ = first;
    const int end = std::min(first + block_size_, count);
    // The block before is freed first and its pages handed back: what the
    // output keeps meanwhile (a PDF's objects) lies among them in the heap
    // and would otherwise keep every block's pages resident, so that the
    // run grew with the company after all.
    ReleaseWageSheets(-1);
    EOLKmen.reset();
    EOLMzlPol.reset();
#if defined(__GLIBC__)
    (void)malloc_trim(0);
#endif
    // The block's records read in file order, each on its own or with
    // those lying close to it (a block sorted by name lies scattered
    // through the file, and a read of the span between its first and its
    // last record would convert most of the file for each block); the rows
    // may stand in another order (as chosen in the selection list), each
    // finds its record by its place.
    std::vector<std::int32_t> wanted;
    wanted.reserve(static_cast<std::size_t>(end - first));
    for (int r = first; r < end; ++r) wanted.push_back(block_rows_[static_cast<std::size_t>(r)].position);
    std::sort(wanted.begin(), wanted.end());
    const auto in_block = [&wanted](master::Type_Kmen_obj& e) {
      return std::binary_search(wanted.begin(), wanted.end(), static_cast<std::int32_t>(e.FPos()));
    };
    // While the block is read, the view's rows are the block's records: the
    // loads go through them by the view's own row count.
    reading_block_ = true;
    LoadEmployeeRecordsFromFiles(in_block, {}, FirstBlockMonth(block_last_month_), block_last_month_, 1, false, false,
                                 false, block_keep_marked_, wanted);
    block_index_.assign(static_cast<std::size_t>(end - first), -1);
    bool whole = EOLKmen && EOLKmen->Count() == end - first &&
                 std::adjacent_find(wanted.begin(), wanted.end()) == wanted.end();
    for (int r = first; whole && r < end; ++r) {
      const TPayslipBlockRow& row = block_rows_[static_cast<std::size_t>(r)];
      const int at = static_cast<int>(std::lower_bound(wanted.begin(), wanted.end(), row.position) - wanted.begin());
      master::Type_Kmen_obj* e = EOLKmen->RecordAt(at);
      whole = e != nullptr && e->EmployeeId() == row.id && e->FPos() == row.position;
      block_index_[static_cast<std::size_t>(r - first)] = at;
    }
    if (whole) whole = ReadBesideBlock();
    reading_block_ = false;
    if (!whole) {
      blocks_intact_ = false;
      EOLKmen.reset();
      ReleaseWageSheets(-1);
      core::ShowInfoBox("Kmenová data se během sestavy změnila nebo je nelze dočíst ... výplatní lístky nebudou "
                        "vytvořeny !",
                        'E');
      return -1;
    }
  }
  return block_index_[static_cast<std::size_t>(row - block_first_)];
}

bool FindPassingEmployees(TPayslipBlockView& view, int last_month, std::vector<TPayslipBlockRow>& rows,
                          const std::function<void(master::Type_Kmen_obj&)>& seen,
                          tableview::TEmployeeChoiceRows* offer, const TListedEmployees* listed, int first_month) {
  rows.clear();
  const params::TParamSpust_obj* sp = params::StartParamsOrNull();
  std::error_code ec;
  if (view.FillsFromSharedMaster() || !sp || !std::filesystem::exists(sp->GetWageListFilePath(false), ec))
    return false;
  // Nobody is kept: each employee is looked at with his sheets and freed.
  // An employee the caller's list does not name is passed over by his
  // stored ID, neither converted nor his sheets read (half a company or
  // more where the distribution screen names a few).
  const auto look = [&](master::Type_Kmen_obj& e) {
    if (PayslipEmployeeTest(&e)) {
      rows.push_back({static_cast<std::int32_t>(e.FPos()), e.EmployeeId()});
      if (offer) offer->Add(e);
      if (seen) seen(e);
    }
    return false;
  };
  std::function<bool(std::int32_t)> keeps_id;
  if (listed) keeps_id = [listed](std::int32_t id) { return listed->Holds(id); };
  view.LoadEmployeeRangeFromFiles(look, {}, std::clamp(first_month, 1, last_month), last_month, 1, true, false, false,
                                  listed != nullptr, 0, -1, keeps_id);
  view.ReleaseWageSheets(-1);
  view.EOLKmen.reset();
  if (listed) listed->Order(rows);
  return true;
}

bool KeepChosenRows(TPayslipBlockView& view, std::vector<TPayslipBlockRow>& rows,
                    std::unique_ptr<tableview::TEmployeeChoiceRows> offer, const std::function<bool()>& choose) {
  view.ChoiceRows = std::move(offer);
  const bool chosen = choose();
  std::vector<TPayslipBlockRow> picked;
  if (chosen && view.ChoiceRows)
    for (int r : view.ChoiceRows->Chosen)
      if (r >= 0 && r < static_cast<int>(rows.size())) picked.push_back(rows[static_cast<std::size_t>(r)]);
  view.ChoiceRows.reset();
  if (!chosen) return false;
  rows = std::move(picked);
  return true;
}

}  // namespace pel::reports
