#include "payrolldata/accounting/posting_files.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <map>
#include <new>
#include <type_traits>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "records/layouts/ucses.h"
#include "records/layouts/ucsesold.h"

namespace pel::payrolldata {

namespace {

// Postings read in one go while loading.
constexpr std::int32_t kReadBlock = 256;

static_assert(ucses::kSize == kUcSesNewRecordLength, "a posting is its layout's length");
static_assert(ucsesold::kSize == kUcSesOldRecordLength, "an older posting is its layout's length");

bool NumberItem(const std::int32_t& field, std::string& text, double& value) {
  value = field;
  text = std::to_string(field);
  return true;
}

}  // namespace

// ---- posting record -----------------------------------------------------------

namespace {

// The items of a posting; the numbers first.
enum class UcSesItem : std::uint8_t {
  MDuc, Ducet, Druh, Vykon, NaklS, OsUc, FaktH, KcMD, KcD, KmenS, PUcet, PKcMd, PKcD,
  KJ, Akce, Doklad, Nazev, PKj,
};

const std::map<std::string_view, UcSesItem, std::less<>>& UcSesItemKeys() {
  static const std::map<std::string_view, UcSesItem, std::less<>> keys = {
      {"MDuc", UcSesItem::MDuc},   {"Ducet", UcSesItem::Ducet}, {"Druh", UcSesItem::Druh},
      {"ZucSk", UcSesItem::Druh},  {"Vykon", UcSesItem::Vykon}, {"NaklS", UcSesItem::NaklS},
      {"OsUc", UcSesItem::OsUc},   {"FaktH", UcSesItem::FaktH}, {"KcMD", UcSesItem::KcMD},
      {"KcD", UcSesItem::KcD},     {"KmenS", UcSesItem::KmenS}, {"PUcet", UcSesItem::PUcet},
      {"PKcMd", UcSesItem::PKcMd}, {"PKcD", UcSesItem::PKcD},   {"KJ", UcSesItem::KJ},
      {"Akce", UcSesItem::Akce},   {"Doklad", UcSesItem::Doklad}, {"Nazev", UcSesItem::Nazev},
      {"PKj", UcSesItem::PKj},
  };
  return keys;
}

// The sides of a stored record (newer layout) as the accounting output puts
// them.
TUcSesSides UcSesStoredSides(const TUcSesRawRecord& rec, bool double_entry) {
  TUcSesSides s;
  const std::int32_t account = rec.i32(ucses::UCET);
  const std::int32_t debit = rec.i32(ucses::KCMD);
  const std::int32_t credit = rec.i32(ucses::KCD);
  if (double_entry) {
    // These outputs keep the amount in the debit field and the credit
    // account in the credit field.
    s.MDuc = account;
    s.Ducet = credit;
    s.KcMD = debit;
    s.KcD = debit;
  } else if (debit != 0) {  // a record with both amounts is a debit
    s.MDuc = account;
    s.KcMD = debit;
  } else if (credit != 0) {
    s.Ducet = account;
    s.KcD = credit;
  }
  return s;
}

std::int32_t UcSesStoredNumber(const TUcSesRawRecord& rec, bool double_entry, UcSesItem item) {
  switch (item) {
    case UcSesItem::MDuc: return UcSesStoredSides(rec, double_entry).MDuc;
    case UcSesItem::Ducet: return UcSesStoredSides(rec, double_entry).Ducet;
    case UcSesItem::KcMD: return UcSesStoredSides(rec, double_entry).KcMD;
    case UcSesItem::KcD: return UcSesStoredSides(rec, double_entry).KcD;
    case UcSesItem::Druh: return rec.i32(ucses::DRUH);
    case UcSesItem::Vykon: return rec.i32(ucses::VYKON);
    case UcSesItem::NaklS: return rec.i32(ucses::NAKLS);
    case UcSesItem::OsUc: return rec.i32(ucses::OSUC);
    case UcSesItem::FaktH: return rec.i32(ucses::FAKTH);
    case UcSesItem::KmenS: return rec.i32(ucses::KMENS);
    case UcSesItem::PUcet: return rec.i32(ucses::UCET);
    case UcSesItem::PKcMd: return rec.i32(ucses::KCMD);
    default: return rec.i32(ucses::KCD);  // PKcD
  }
}

std::string UcSesStoredUnit(const TUcSesRawRecord& rec) { return core::TrimSpaces(rec.text(ucses::KJ)); }

std::string UcSesStoredText(const TUcSesRawRecord& rec, bool unit_is_action, UcSesItem item) {
  switch (item) {
    case UcSesItem::KJ: return unit_is_action ? std::string() : UcSesStoredUnit(rec);
    case UcSesItem::Akce: return unit_is_action ? UcSesStoredUnit(rec) : std::string();
    case UcSesItem::Doklad: return core::TrimSpaces(rec.text(ucses::DOKLAD));
    case UcSesItem::Nazev: return core::TrimRepeated(" ", rec.text(ucses::NAZEV), false, true);
    default: return core::PadLeftToWidth(" ", UcSesStoredUnit(rec), 10);  // PKj
  }
}

// Every item of a stored record (newer layout).
void UcSesDecodeStored(const TUcSesRawRecord& rec, bool double_entry, bool unit_is_action, TWVetaUcSes& r) {
  r = TWVetaUcSes{};
  const TUcSesSides sides = UcSesStoredSides(rec, double_entry);
  r.MDuc = sides.MDuc;
  r.Ducet = sides.Ducet;
  r.KcMD = sides.KcMD;
  r.KcD = sides.KcD;
  r.Druh = rec.i32(ucses::DRUH);
  r.Vykon = rec.i32(ucses::VYKON);
  r.NaklS = rec.i32(ucses::NAKLS);
  r.OsUc = rec.i32(ucses::OSUC);
  r.FaktH = rec.i32(ucses::FAKTH);
  const std::string unit = UcSesStoredUnit(rec);
  if (unit_is_action)
    r.Akce = unit;
  else
    r.KJ = unit;
  r.KmenS = rec.i32(ucses::KMENS);
  r.Doklad = UcSesStoredText(rec, unit_is_action, UcSesItem::Doklad);
  r.Nazev = UcSesStoredText(rec, unit_is_action, UcSesItem::Nazev);
  r.PUcet = rec.i32(ucses::UCET);
  r.PKj = core::PadLeftToWidth(" ", unit, 10);
  r.PKcMd = rec.i32(ucses::KCMD);
  r.PKcD = rec.i32(ucses::KCD);
}

bool UcSesUnitIsAction(int accounting_output) { return accounting_output == 16 || accounting_output == 96; }

}  // namespace

// ---- blocks of postings ----------------------------------------------------------

namespace {

// Every posting starts after room for the block it lives in (nullptr: the
// heap), so that delete finds its way back whoever frees the posting.
constexpr std::size_t kPostingHeader = alignof(std::max_align_t);
static_assert(alignof(Type_UcSes_obj) <= kPostingHeader);
constexpr std::size_t kPostingSlot =
    (kPostingHeader + sizeof(Type_UcSes_obj) + kPostingHeader - 1) / kPostingHeader * kPostingHeader;
// A month's file of 300,000 postings would otherwise be 300,000 allocations,
// each faulting in its share of fresh heap pages; blocks of large pages fault
// in once per 2 MB.
constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kBlockBytesMax = 4 * kLargePage;

}  // namespace

// A block of posting slots. The loading list and every posting handed out of
// the block hold it; the last to let go frees it.
class UcSesBlock {
 public:
  explicit UcSesBlock(std::size_t slots) : slots_(slots), bytes_(slots * kPostingSlot) {
    if (bytes_ >= kLargePage) {
      // Mapped one large page wider, then trimmed to large-page bounds, so
      // that the kernel can back it with large pages.
      const std::size_t mapped = bytes_ + kLargePage;
      void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p == MAP_FAILED) throw std::bad_alloc();
      auto* start = static_cast<std::byte*>(p);
      const auto address = reinterpret_cast<std::uintptr_t>(start);
      const std::size_t head = (kLargePage - address % kLargePage) % kLargePage;
      if (head != 0) ::munmap(start, head);
      const std::size_t tail = mapped - head - bytes_;
      if (tail != 0) ::munmap(start + head + bytes_, tail);
      base_ = start + head;
      mapped_ = true;
#ifdef MADV_HUGEPAGE
      ::madvise(base_, bytes_, MADV_HUGEPAGE);
#endif
    } else {
      base_ = static_cast<std::byte*>(::operator new(bytes_, std::align_val_t{kPostingHeader}));
    }
  }
  UcSesBlock(const UcSesBlock&) = delete;
  UcSesBlock& operator=(const UcSesBlock&) = delete;

  [[nodiscard]] std::size_t Slots() const { return slots_; }
  // The storage of slot n, its header naming this block.
  [[nodiscard]] void* Slot(std::size_t n) {
    std::byte* slot = base_ + n * kPostingSlot;
    *reinterpret_cast<UcSesBlock**>(slot) = this;
    return slot + kPostingHeader;
  }
  [[nodiscard]] Type_UcSes_obj* At(std::size_t n) const {
    return std::launder(reinterpret_cast<Type_UcSes_obj*>(base_ + n * kPostingSlot + kPostingHeader));
  }
  void Hold() { holders_.fetch_add(1, std::memory_order_relaxed); }
  void Release() noexcept {
    if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

 private:
  ~UcSesBlock() {
    if (mapped_)
      ::munmap(base_, bytes_);
    else
      ::operator delete(base_, std::align_val_t{kPostingHeader});
  }

  std::size_t slots_;
  std::size_t bytes_;
  std::byte* base_ = nullptr;
  bool mapped_ = false;
  std::atomic<std::size_t> holders_{1};  // the loading list's hold
};

void* Type_UcSes_obj::operator new(std::size_t size) {
  auto* raw = static_cast<std::byte*>(::operator new(kPostingHeader + size));
  *reinterpret_cast<UcSesBlock**>(raw) = nullptr;
  return raw + kPostingHeader;
}

void Type_UcSes_obj::operator delete(void* posting) noexcept {
  if (posting == nullptr) return;
  std::byte* raw = static_cast<std::byte*>(posting) - kPostingHeader;
  if (UcSesBlock* block = *reinterpret_cast<UcSesBlock**>(raw))
    block->Release();
  else
    ::operator delete(raw);
}

// Hands the loading list consecutive slots of its current block, starting
// a new block, sized for the postings still to come, when one runs out.
class UcSesBlockFiller {
 public:
  explicit UcSesBlockFiller(std::size_t expected) : expected_(expected) {}
  ~UcSesBlockFiller() {
    if (block_ != nullptr) block_->Release();
  }
  UcSesBlockFiller(const UcSesBlockFiller&) = delete;
  UcSesBlockFiller& operator=(const UcSesBlockFiller&) = delete;

  // Reads up to `want` postings of the stream into fresh slots and hands each
  // one the filter keeps (`index` counts the file's postings) to `take`;
  // the slots of the others serve the next read. The number read whole.
  template <class Take>
  std::int32_t ReadInto(TUcSesStream& stream, std::int32_t first, std::int32_t want, const core::TItemFilter& filter,
                        int& index, Take&& take) {
    const auto n = static_cast<std::size_t>(want);
    if (block_ == nullptr || next_ + n > block_->Slots()) {
      const std::size_t slots =
          std::max(n, std::min(expected_ - std::min(expected_, done_), kBlockBytesMax / kPostingSlot));
      auto* fresh = new UcSesBlock(slots);
      if (block_ != nullptr) block_->Release();
      block_ = fresh;
      next_ = 0;
    }
    into_.clear();
    for (std::size_t i = 0; i < n; ++i)
      into_.push_back(&(::new (block_->Slot(next_ + i)) Type_UcSes_obj(platform::ForOverwrite{},
                                                                       stream.AccountingOutput(), stream.Kind()))
                           ->StoredBytes());
    // Postings [live, n) are still in their slots, not handed out.
    std::size_t live = 0;
    std::size_t kept = 0;
    try {
      const auto got = static_cast<std::size_t>(stream.ReadStoredPostings(first, into_));
      for (std::size_t i = 0; i < got; ++i) {
        Type_UcSes_obj* item = block_->At(next_ + i);
        if (filter && !filter(item, index++)) {
          item->~Type_UcSes_obj();
          live = i + 1;
          continue;
        }
        if (kept != i) {
          ::new (block_->Slot(next_ + kept)) Type_UcSes_obj(*item);
          item->~Type_UcSes_obj();
          item = block_->At(next_ + kept);
        }
        live = i + 1;
        ++kept;
        block_->Hold();
        take(std::unique_ptr<core::TObject>(item));
      }
      if (!filter) index += static_cast<int>(got);
      for (std::size_t i = got; i < n; ++i) block_->At(next_ + i)->~Type_UcSes_obj();
      next_ += kept;
      done_ += got;
      return static_cast<std::int32_t>(got);
    } catch (...) {
      for (std::size_t i = live; i < n; ++i) block_->At(next_ + i)->~Type_UcSes_obj();
      next_ += kept;
      throw;
    }
  }

 private:
  std::size_t expected_;
  std::size_t done_ = 0;
  UcSesBlock* block_ = nullptr;
  std::size_t next_ = 0;
  std::vector<TUcSesRawRecord*> into_;
};

Type_UcSes_obj::Type_UcSes_obj(platform::ForOverwrite, int accounting_output, int kind)
    : double_entry_(IsDoubleEntryPosting(accounting_output, kind)),
      unit_is_action_(UcSesUnitIsAction(accounting_output)) {}

Type_UcSes_obj::Type_UcSes_obj(const Type_UcSes_obj& other)
    : records::Type_Data_obj(other),
      stored_(other.stored_),
      double_entry_(other.double_entry_),
      unit_is_action_(other.unit_is_action_) {}

Type_UcSes_obj& Type_UcSes_obj::operator=(const Type_UcSes_obj& other) {
  if (this != &other) {
    records::Type_Data_obj::operator=(other);
    stored_ = other.stored_;
    double_entry_ = other.double_entry_;
    unit_is_action_ = other.unit_is_action_;
  }
  return *this;
}

Type_UcSes_obj::~Type_UcSes_obj() = default;

TWVetaUcSes Type_UcSes_obj::Record() const {
  TWVetaUcSes r;
  UcSesDecodeStored(stored_, double_entry_, unit_is_action_, r);
  return r;
}

TUcSesSides Type_UcSes_obj::Sides() const {
  return UcSesStoredSides(stored_, double_entry_);
}

bool Type_UcSes_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  const auto& keys = UcSesItemKeys();
  const auto it = keys.find(key);
  if (it == keys.end()) return true;
  const UcSesItem item = it->second;
  if (item < UcSesItem::KJ) {
    return NumberItem(UcSesStoredNumber(stored_, double_entry_, item), text, value);
  }
  text = UcSesStoredText(stored_, unit_is_action_, item);
  return true;
}

bool IsDoubleEntryPosting(int p, int kind) {
  const bool output = p == 25 || (p >= 30 && p <= 40) || (p >= 50 && p <= 59) || p == 83 ||
                      (p >= 86 && p <= 89) || p == 155 || p == 255;
  if (!output) return false;
  return kind == 1 || kind == 3 || (kind == 2 && p != 51);
}

namespace {
// The bytes of an older field into the newer field of the same name, which
// is as wide or wider (the rest of it stays zero).
template <class Old, class New>
void MoveField(const TUcSesOldRecord& old_record, const Old& from, TUcSesRawRecord& newer,
               const New&) {
  static_assert(Old::kWidth <= New::kWidth && Old::kRank == 0 && New::kRank == 0);
  const std::span<const std::uint8_t> bytes = old_record.field_bytes(from);
  std::uint8_t* to_bytes = newer.At(New::kOffset, Old::kWidth);
  std::copy(bytes.begin(), bytes.end(), to_bytes);
  // A text's length byte never reaches beyond the older, smaller capacity.
  if constexpr (std::is_same_v<typename Old::value_type, std::string> && Old::kWidth < New::kWidth)
    to_bytes[0] = std::min<std::uint8_t>(to_bytes[0], Old::kWidth - 1);
}
}  // namespace

void UpgradeOldPosting(const TUcSesOldRecord& old_record, TUcSesRawRecord& newer) {
  newer.Clear();
  MoveField(old_record, ucsesold::UCET, newer, ucses::UCET);
  MoveField(old_record, ucsesold::DRUH, newer, ucses::DRUH);
  MoveField(old_record, ucsesold::VYKON, newer, ucses::VYKON);
  MoveField(old_record, ucsesold::NAKLS, newer, ucses::NAKLS);
  MoveField(old_record, ucsesold::OSUC, newer, ucses::OSUC);
  MoveField(old_record, ucsesold::FAKTH, newer, ucses::FAKTH);
  MoveField(old_record, ucsesold::KCMD, newer, ucses::KCMD);
  MoveField(old_record, ucsesold::KCD, newer, ucses::KCD);
  MoveField(old_record, ucsesold::KJ, newer, ucses::KJ);
  MoveField(old_record, ucsesold::KMENS, newer, ucses::KMENS);
  MoveField(old_record, ucsesold::DOKLAD, newer, ucses::DOKLAD);
  MoveField(old_record, ucsesold::NAZEV, newer, ucses::NAZEV);
}

// ---- stream ---------------------------------------------------------------------

namespace {
// A posting file is read once, front to back, in blocks: a memory copy of
// the whole file first would only copy every byte twice.
base::TOpenSpec PostingFileSpec() {
  base::TOpenSpec spec = base::TOpenSpec::ForRead(0);
  spec.memory_copy = false;
  return spec;
}
}  // namespace

TUcSesStream::TUcSesStream(const std::string& path)
    : base::TExtFixedFileStream(path, PostingFileSpec(), kUcSesOldRecordLength) {
  SetHeaderSize(0);
  if (GetFileSize() >= 4) {
    TUcSesRawRecord first;
    ReadAt(first.Bytes().data(), 4, 0);
    if (first.i32(ucses::FORMAT) < 0) {
      newer_ = true;
      SetRecordLength(kUcSesNewRecordLength);
    }
  }
}

TUcSesStream::~TUcSesStream() = default;

std::int32_t TUcSesStream::PostingCount() { return std::max(0, GetRecordCount() - 1); }

void TUcSesStream::ConvertPosting(const TUcSesRawRecord& raw, TWVetaUcSes& r) const {
  UcSesDecodeStored(raw, IsDoubleEntryPosting(output_, kind_), UcSesUnitIsAction(output_), r);
}

bool TUcSesStream::ReadPosting(TWVetaUcSes& record, std::int32_t n) {
  bool ok = false;
  (void)ReadPostings(n, 1, [&](TWVetaUcSes&& r) {
    record = std::move(r);
    ok = true;
  });
  if (!ok) record = TWVetaUcSes{};
  return ok;
}

std::int32_t TUcSesStream::ReadPostings(std::int32_t first, std::int32_t count,
                                        const std::function<void(TWVetaUcSes&&)>& take) {
  if (first < 0 || count <= 0) return 0;
  std::vector<TUcSesRawRecord> block(static_cast<std::size_t>(count));
  std::vector<TUcSesRawRecord*> into;
  into.reserve(block.size());
  for (TUcSesRawRecord& r : block) into.push_back(&r);
  const std::int32_t got = ReadStoredPostings(first, into);
  TWVetaUcSes r;
  for (std::int32_t i = 0; i < got; ++i) {
    ConvertPosting(block[static_cast<std::size_t>(i)], r);
    take(std::move(r));
  }
  return got;
}

std::int32_t TUcSesStream::ReadStoredPostings(std::int32_t first, std::span<TUcSesRawRecord* const> into) {
  if (first < 0 || into.empty()) return 0;
  const auto length = static_cast<std::size_t>(GetRecordLength());
  // One read into one block: the kernel copies a run of bytes far faster
  // than it fills a scatter list of short records.
  std::vector<std::uint8_t> block(length * into.size());
  const std::span<std::uint8_t> whole(block);
  // Records of the file layer count from 1 where a file without label starts.
  SeekRecord(first + 1);
  const std::int64_t bytes = ReadScattered(std::span<const std::span<std::uint8_t>>(&whole, 1));
  const auto got = static_cast<std::int32_t>(std::min<std::int64_t>(bytes / static_cast<std::int64_t>(length),
                                                                    static_cast<std::int64_t>(into.size())));
  TUcSesOldRecord old_record{platform::ForOverwrite{}};
  for (std::int32_t i = 0; i < got; ++i) {
    const auto n = static_cast<std::size_t>(i);
    if (newer_) {
      std::copy_n(block.data() + n * length, kUcSesNewRecordLength, into[n]->Bytes().data());
    } else {
      std::copy_n(block.data() + n * length, kUcSesOldRecordLength, old_record.Bytes().data());
      UpgradeOldPosting(old_record, *into[n]);
    }
  }
  return got;
}

// ---- posting list ---------------------------------------------------------------

int CompareUcSesByDebitAccount(core::TObject* a, core::TObject* b) {
  const auto x = static_cast<Type_UcSes_obj*>(a)->Sides().MDuc;
  const auto y = static_cast<Type_UcSes_obj*>(b)->Sides().MDuc;
  return x < y ? -1 : x > y ? 1 : 0;
}

int CompareUcSesByCreditAccount(core::TObject* a, core::TObject* b) {
  const auto x = static_cast<Type_UcSes_obj*>(a)->Sides().Ducet;
  const auto y = static_cast<Type_UcSes_obj*>(b)->Sides().Ducet;
  return x < y ? -1 : x > y ? 1 : 0;
}

TExtObjectListUcSes::TExtObjectListUcSes(int kind) : kind_(kind) { InitSortFunctions(); }

TExtObjectListUcSes::~TExtObjectListUcSes() = default;

void TExtObjectListUcSes::InitSortFunctions() {
  sort_functions_ = {CompareUcSesByDebitAccount, CompareUcSesByCreditAccount};
}

core::LoadResult TExtObjectListUcSes::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  if (GetFileName().empty()) {
    if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
      SetFileName(start->GetAccountingDataFilePath(kind_));
  }
  int output = 0;
  if (output_)
    output = *output_;
  else if (params::TParam* company = params::CompanyParamsOrNull())
    output = company->GetParamP125();
  TUcSesStream stream(GetFileName());
  stream.SetKind(kind_);
  stream.SetAccountingOutput(output);
  const std::int32_t count = stream.PostingCount();
  // The postings are read block by block straight into their own records,
  // which lie side by side in the list's blocks of postings.
  UcSesBlockFiller filler(count > 0 ? static_cast<std::size_t>(count) : 0);
  int index = 0;
  for (std::int32_t first = 0; first < count; first += kReadBlock) {
    const std::int32_t want = std::min(kReadBlock, count - first);
    const std::int32_t got = filler.ReadInto(stream, first, want, filter, index,
                                             [this](std::unique_ptr<core::TObject> item) { Add(std::move(item)); });
    if (got < want) break;  // a short read: the postings read whole stay
  }
  return core::LoadResult::Loaded;
}

}  // namespace pel::payrolldata
