#include "reports/payslips/PayslipBlocks.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <utility>

#include "core/app/message_box.h"
#include "core/text/czech_collator.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/kmen_sort.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/payslips/PayslipEmployeeTest.h"

namespace pel::reports {

namespace {
int g_block_size = 200;
bool g_from_stored = true;

namespace kmen = master::kmen;

// The fields a caller's look reads (TPassingEmployee), through the typed
// access of the stored or of the working record alike: the read conversion
// leaves the numbers as they are stored.
template <typename Record>
void NumbersOf(const Record& m, TPassingEmployee& e) {
  e.holiday_2020_left = m.i16(kmen::DOVZUSTAT2020);
  e.holiday_2020_drawn = m.i16(kmen::DOVCERPANI2020);
  e.payout_place = m.num(kmen::MISTOVYPLATY);
}

// The names of the sort name, each read as the read conversion makes a
// personal text of its stored form (PersonalTextFromFile).
constexpr const master::Field* kNameFields[] = {&kmen::PRIJMENI, &kmen::KRESTNI, &kmen::TITUL};

// The bytes of a master record from its start that hold every field the
// pass and a look read.
constexpr std::int32_t kLookHead = [] {
  std::size_t end = 0;
  for (const master::Field* f : std::initializer_list<const master::Field*>{
           &kmen::PRACSTAV, &kmen::EINDIKACEZRUSENEVETY, &kmen::ID_ZAM, &kmen::VFPOS, &kmen::DOVZUSTAT2020,
           &kmen::DOVCERPANI2020, &kmen::MISTOVYPLATY, &kmen::PRIJMENI, &kmen::KRESTNI, &kmen::TITUL})
    end = std::max<std::size_t>(end, f->offset + f->width);
  return static_cast<std::int32_t>(end);
}();

// The first pass over what the files store: each master record the load
// would convert (its status and mark as the in-place load keeps them, the
// listed employees only) and the month block of his wage-list record
// decide, as the payslip employee test decides over him read whole; the
// employees who pass, in file order. False, the rows then of no account,
// where the files are not as the pass expects: a piece of a record at the
// master file's end, a sheet that is missing or of another employee, a
// file that cannot be read. The load reports each of those its own way,
// so the pass leaves them to it.
// With `passing`, it also holds what a look takes of each who passes (his
// sort name with `sort_name`), in the same order; `kept` keeps the bytes of
// the wage-list record of each who passes as the pass read them.
bool PassingFromStoredBytes(const base::TParamSpust_obj& sp, int first_month, int last_month,
                            const TListedEmployees* listed, std::vector<TPayslipBlockRow>& rows,
                            payrolldata::TKeptSheetHeads& kept, std::vector<TPassingEmployee>* passing = nullptr,
                            bool sort_name = false) {
  rows.clear();
  kept.Clear(sp.GetWageListFilePath(false));
  if (passing) passing->clear();
  if (first_month < 1 || first_month > last_month || last_month > payrolldata::kWageListMonthCount) return false;
  try {
    base::TOpenSpec spec = base::TOpenSpec::ForRead(0);
    spec.memory_copy = false;
    base::TFixedFileStream file(sp.GetMasterFilePath(), spec, static_cast<std::int32_t>(kmen::kSize));
    const std::int64_t size = file.GetSize(), header = file.GetHeaderSize(), length = file.GetRecordLength();
    if (size < header || length <= 0 || (size - header) % length != 0) return false;
    // Record numbers end at 65535; the load refuses a record beyond.
    const std::int32_t records = file.GetRecordCount();
    if (records > 65536) return false;
    const auto sheets = payrolldata::TMzlPolStream::CreateForReadInPlace(sp.GetWageListFilePath(false));
    const std::int32_t sheet_records = sheets->GetRecordCount();
    // Of a master record only its first bytes are read, where the fields
    // the pass (and a look) looks at lie (one beyond them is the range
    // error, and the files are then left to the load), and of a sheet its
    // employee and its months up to the last one: some 16 and 20 KB a
    // record that would only pass through memory.
    constexpr std::int32_t kMasterHead = 128;
    const std::int32_t head_size = passing ? std::max(kLookHead, kMasterHead) : kMasterHead;
    std::array<std::uint8_t, std::max(kLookHead, kMasterHead)> head{};
    // The working record the sort name is made of, as of a converted
    // employee: only its names are filled in.
    std::unique_ptr<master::Type_Kmen_obj> names;
    if (passing && sort_name) names = std::make_unique<master::Type_Kmen_obj>();
    const auto sheet = std::make_unique<payrolldata::TWageListDRecord>();
    const std::int32_t sheet_head = payrolldata::WageListBytesThrough(*sheet, last_month);
    const TStoredPayslipTest test;
    for (std::int32_t position = 1; position < records; ++position) {
      file.ReadPlaced(head.data(), head_size, file.RecordOffset(position));
      const master::StoredFieldBytes stored(std::span(head.data(), static_cast<std::size_t>(head_size)));
      const int status = stored.u8(kmen::PRACSTAV);
      if (status == 30 || status == 31 || status == 40) continue;
      if (listed == nullptr && stored.u8(kmen::EINDIKACEZRUSENEVETY) == 1) continue;
      const std::int32_t id = stored.i32(kmen::ID_ZAM);
      if (listed != nullptr && !listed->Holds(id)) continue;
      // The load reads the sheet of every record it converts, at the
      // record's own number, whether the employee then passes or not.
      if (position >= sheet_records) return false;
      sheets->ReadPlaced(sheet->data(), sheet_head, sheets->RecordOffset(position));
      const std::int32_t sheet_id =
          payrolldata::WageListFields(std::as_const(*sheet)).i32(payrolldata::mzlmp::ID_ZAM);
      if (sheet_id == 0 || sheet_id != id) return false;
      if (!test.Passes(id, stored.i32(kmen::VFPOS), *sheet, first_month, last_month)) continue;
      rows.push_back({position, id});
      (void)kept.Keep(position, std::span(sheet->data(), static_cast<std::size_t>(sheet_head)));
      if (!passing) continue;
      TPassingEmployee& e = passing->emplace_back();
      e.position = position;
      e.id = id;
      NumbersOf(stored, e);
      if (names) {
        for (const master::Field* f : kNameFields)
          names->m().set_text_bytes(*f, master::PersonalTextFromFile(stored.text_view(*f)));
        e.sort_name = master::SortName(*names);
      }
    }
  } catch (const std::exception&) {
    kept.Clear();
    return false;
  }
  return true;
}

}  // namespace

int PayslipBlockSize() { return g_block_size; }
int SetPayslipBlockSize(int size) { return std::exchange(g_block_size, std::max(size, 1)); }
bool SetPayslipFirstPassFromStoredBytes(bool on) { return std::exchange(g_from_stored, on); }

void TPayslipSortKeys::Keep(const TPassingEmployee& e) { keys_.push_back({e.position, e.payout_place, e.sort_name}); }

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
  // The blocks read the same files one after the other: each block uses
  // the files the one before opened while they are still the files at
  // their paths.
  KeepFilesBetweenLoads(false);
  KeepFilesBetweenLoads(true);
  block_rows_ = std::move(rows);
  block_size_ = std::max(block_size, 1);
  block_last_month_ = last_month;
  block_keep_marked_ = keep_marked;
  block_first_ = -1;
  blocks_intact_ = true;
  AktIndexOL = -1;
  UseKeptSheetHeads(&kept_heads_);
}

void TPayslipBlockView::ReadBlock(const tableview::TEmployeeFilter& in_block, int last_month, bool keep_marked,
                                  const std::vector<std::int32_t>& records) {
  LoadEmployeeRecordsFromFiles(in_block, {}, FirstBlockMonth(last_month), last_month, 1, false, false, false,
                               keep_marked, records);
}

int TPayslipBlockView::BlockRow(int row) {
  const int count = static_cast<int>(block_rows_.size());
  if (row < 0 || row >= count || !blocks_intact_) return -1;
  const int first = row - row % block_size_;
  if (first != block_first_) {
    block_first_ = first;
    const int end = std::min(first + block_size_, count);
    // The block before is freed first, so that two are never held at
    // once. Its memory stays with the process: the next block takes the
    // same room again (the records' pool keeps theirs, the heap the rest),
    // where handing its pages back would only have the kernel fault in and
    // zero them for the next one.
    ReleaseWageSheets(-1);
    FreeEmployeeList();
    EOLMzlPol.reset();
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
    ReadBlock(in_block, block_last_month_, block_keep_marked_, wanted);
    // After the last block the wage-list file is let go of, as a run that
    // opened it for each block left it (the master file stays with the
    // block's list); a block read again opens it again.
    if (end == count) {
      KeepFilesBetweenLoads(false);
      KeepFilesBetweenLoads(true);
    }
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
      KeepFilesBetweenLoads(false);
      core::ShowInfoBox("Kmenová data se během sestavy změnila nebo je nelze dočíst ... " + NotMadeText() + " !", 'E');
      return -1;
    }
  }
  return block_index_[static_cast<std::size_t>(row - block_first_)];
}

namespace {

// What a look takes of an employee read whole.
TPassingEmployee PassingOf(const master::Type_Kmen_obj& e, bool sort_name) {
  TPassingEmployee p;
  p.position = static_cast<std::int32_t>(e.FPos());
  p.id = e.EmployeeId();
  NumbersOf(e.m(), p);
  if (sort_name) p.sort_name = master::SortName(e);
  return p;
}

// The first pass, its employees shown as the look takes them.
bool FindPassing(TPayslipBlockView& view, int last_month, std::vector<TPayslipBlockRow>& rows,
                 const TPassingLook& look, tableview::TEmployeeChoiceRows* offer, const TListedEmployees* listed,
                 int first_month) {
  rows.clear();
  view.UseKeptSheetHeads(nullptr);
  view.KeptSheetHeads().Clear();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  std::error_code ec;
  if (view.FillsFromSharedMaster() || !sp || !std::filesystem::exists(sp->GetWageListFilePath(false), ec))
    return false;
  const int from = std::clamp(first_month, 1, last_month);
  const bool looks = static_cast<bool>(look.seen);
  // An offer shows the selection list items of any kind, those of the
  // sheets too: it is made of employees read whole.
  std::vector<TPassingEmployee> passing;
  if (offer == nullptr && g_from_stored &&
      PassingFromStoredBytes(*sp, from, last_month, listed, rows, view.KeptSheetHeads(), looks ? &passing : nullptr,
                             looks && look.sort_name)) {
    // Shown once the pass is through: a pass that gives up leaves the
    // files to the whole read, which shows them again.
    for (const TPassingEmployee& e : passing) look.seen(e);
    view.ReleaseWageSheets(-1);
    view.EOLKmen.reset();
    if (listed) listed->Order(rows);
    return true;
  }
  rows.clear();
  view.KeptSheetHeads().Clear();
  // Nobody is kept: each employee is looked at with his sheets and freed.
  // An employee the caller's list does not name is passed over by his
  // stored ID, neither converted nor his sheets read (half a company or
  // more where the distribution screen names a few).
  const auto read = [&](master::Type_Kmen_obj& e) {
    if (PayslipEmployeeTest(&e)) {
      rows.push_back({static_cast<std::int32_t>(e.FPos()), e.EmployeeId()});
      if (offer) offer->Add(e);
      if (looks) look.seen(PassingOf(e, look.sort_name));
    }
    return false;
  };
  std::function<bool(std::int32_t)> keeps_id;
  if (listed) keeps_id = [listed](std::int32_t id) { return listed->Holds(id); };
  view.LoadEmployeeRangeFromFiles(read, {}, from, last_month, 1, true, false, false, listed != nullptr, 0, -1,
                                  keeps_id);
  view.ReleaseWageSheets(-1);
  view.EOLKmen.reset();
  if (listed) listed->Order(rows);
  return true;
}

}  // namespace

bool FindPassingEmployees(TPayslipBlockView& view, int last_month, std::vector<TPayslipBlockRow>& rows,
                          const TPassingLook& look, tableview::TEmployeeChoiceRows* offer,
                          const TListedEmployees* listed, int first_month) {
  return FindPassing(view, last_month, rows, look, offer, listed, first_month);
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
