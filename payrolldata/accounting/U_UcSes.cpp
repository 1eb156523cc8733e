#include "payrolldata/accounting/U_UcSes.h"

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

namespace {

constexpr int kKamenicky = 2;
// Postings read in one go while loading.
constexpr std::int32_t kReadBlock = 256;

namespace le = platform::le;

// A short string of the record (length byte, at most max bytes), converted
// from Kamenický.
std::string StoredText(const std::uint8_t* record, std::size_t offset, std::size_t max) {
  const std::size_t length = std::min<std::size_t>(record[offset], max);
  return core::ToUtf8(kKamenicky,
                      std::string(reinterpret_cast<const char*>(record + offset + 1), length));
}

std::string TrimTrailing(std::string_view text) { return core::TrimRepeated(" ", text, false, true); }

bool NumberItem(const std::int32_t& field, std::string& text, double& value) {
  value = field;
  text = std::to_string(field);
  return true;
}

}  // namespace

// ---- posting record -----------------------------------------------------------

bool Type_UcSes_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  const TWVetaUcSes& r = record_;
  static const std::map<std::string_view, std::int32_t TWVetaUcSes::*, std::less<>> numbers = {
      {"MDuc", &TWVetaUcSes::MDuc},   {"Ducet", &TWVetaUcSes::Ducet}, {"Druh", &TWVetaUcSes::Druh},
      {"ZucSk", &TWVetaUcSes::Druh},  {"Vykon", &TWVetaUcSes::Vykon}, {"NaklS", &TWVetaUcSes::NaklS},
      {"OsUc", &TWVetaUcSes::OsUc},   {"FaktH", &TWVetaUcSes::FaktH}, {"KcMD", &TWVetaUcSes::KcMD},
      {"KcD", &TWVetaUcSes::KcD},     {"KmenS", &TWVetaUcSes::KmenS}, {"PUcet", &TWVetaUcSes::PUcet},
      {"PKcMd", &TWVetaUcSes::PKcMd}, {"PKcD", &TWVetaUcSes::PKcD},
  };
  static const std::map<std::string_view, std::string TWVetaUcSes::*, std::less<>> texts = {
      {"KJ", &TWVetaUcSes::KJ},         {"Akce", &TWVetaUcSes::Akce}, {"Doklad", &TWVetaUcSes::Doklad},
      {"Nazev", &TWVetaUcSes::Nazev},   {"PKj", &TWVetaUcSes::PKj},
  };
  if (auto it = numbers.find(key); it != numbers.end()) return NumberItem(r.*(it->second), text, value);
  if (auto it = texts.find(key); it != texts.end()) text = r.*(it->second);
  return true;
}

bool IsDoubleEntryPosting(int p, int kind) {
  const bool output = p == 25 || (p >= 30 && p <= 40) || (p >= 50 && p <= 59) || p == 83 ||
                      (p >= 86 && p <= 89) || p == 155 || p == 255;
  if (!output) return false;
  return kind == 1 || kind == 3 || (kind == 2 && p != 51);
}

void UpgradeOldPosting(const std::uint8_t* old_record, std::uint8_t* newer) {
  std::fill_n(newer, kUcSesNewRecordLength, 0);
  // account, the five numbers and both amounts lie in the same order.
  std::copy_n(old_record, 32, newer + 4);
  std::copy_n(old_record + 32, 11, newer + 36);  // unit or action text
  std::copy_n(old_record + 43, 4, newer + 47);   // master cost centre
  std::copy_n(old_record + 47, 13, newer + 51);  // document
  std::copy_n(old_record + 60, 31, newer + 64);  // name of at most 30
  newer[64] = std::min<std::uint8_t>(newer[64], 30);
}

// ---- stream ---------------------------------------------------------------------

namespace {
// A posting file is read once, front to back, in blocks: a memory copy of
// the whole file first would only copy every byte twice.
params::TOpenSpec PostingFileSpec() {
  params::TOpenSpec spec = params::TOpenSpec::ForRead(0);
  spec.memory_copy = false;
  return spec;
}
}  // namespace

TUcSesStream::TUcSesStream(const std::string& path)
    : params::TExtFixedFileStream(path, PostingFileSpec(), kUcSesOldRecordLength) {
  SetHeaderSize(0);
  if (GetFileSize() >= 4) {
    std::uint8_t first[4];
    ReadAt(first, 4, 0);
    if (le::get_i32(first) < 0) {
      newer_ = true;
      SetRecordLength(kUcSesNewRecordLength);
    }
  }
}

TUcSesStream::~TUcSesStream() = default;

std::int32_t TUcSesStream::PostingCount() { return std::max(0, GetRecordCount() - 1); }

void TUcSesStream::ConvertPosting(const std::uint8_t* raw, TWVetaUcSes& r) const {
  r = TWVetaUcSes{};
  const std::int32_t account = le::get_i32(raw + 4);
  const std::int32_t debit = le::get_i32(raw + 28);
  const std::int32_t credit = le::get_i32(raw + 32);
  if (IsDoubleEntryPosting(output_, kind_)) {
    // These outputs keep the amount at 28 and the credit account at 32.
    r.MDuc = account;
    r.Ducet = credit;
    r.KcMD = debit;
    r.KcD = debit;
  } else {
    if (credit != 0) {
      r.Ducet = account;
      r.KcD = credit;
    }
    if (debit != 0) {  // a record with both amounts is a debit
      r.MDuc = account;
      r.KcMD = debit;
      r.Ducet = 0;
      r.KcD = 0;
    }
  }
  r.Druh = le::get_i32(raw + 8);
  r.Vykon = le::get_i32(raw + 12);
  r.NaklS = le::get_i32(raw + 16);
  r.OsUc = le::get_i32(raw + 20);
  r.FaktH = le::get_i32(raw + 24);
  const std::string unit = core::TrimSpaces(StoredText(raw, 36, 10));
  if (output_ == 16 || output_ == 96)
    r.Akce = unit;
  else
    r.KJ = unit;
  r.KmenS = le::get_i32(raw + 47);
  r.Doklad = core::TrimSpaces(StoredText(raw, 51, 12));
  r.Nazev = TrimTrailing(StoredText(raw, 64, 50));
  r.PUcet = account;
  r.PKj = core::PadLeftToWidth(" ", unit, 10);
  r.PKcMd = debit;
  r.PKcD = credit;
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
  const auto length = static_cast<std::size_t>(GetRecordLength());
  std::vector<std::uint8_t> block(length * static_cast<std::size_t>(count));
  std::vector<std::span<std::uint8_t>> buffers;
  buffers.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i)
    buffers.emplace_back(block.data() + static_cast<std::size_t>(i) * length, length);
  // Records of the file layer count from 1 where a file without label starts.
  const std::int32_t got = ReadRawRecords(first + 1, buffers);
  std::array<std::uint8_t, kUcSesNewRecordLength> newer{};
  TWVetaUcSes r;
  for (std::int32_t i = 0; i < got; ++i) {
    const std::uint8_t* raw = buffers[static_cast<std::size_t>(i)].data();
    if (!newer_) {
      UpgradeOldPosting(raw, newer.data());
      raw = newer.data();
    }
    ConvertPosting(raw, r);
    take(std::move(r));
  }
  return got;
}

// ---- posting list ---------------------------------------------------------------

int CompareUcSesByDebitAccount(core::TObject* a, core::TObject* b) {
  const auto x = static_cast<Type_UcSes_obj*>(a)->Record().MDuc;
  const auto y = static_cast<Type_UcSes_obj*>(b)->Record().MDuc;
  return x < y ? -1 : x > y ? 1 : 0;
}

int CompareUcSesByCreditAccount(core::TObject* a, core::TObject* b) {
  const auto x = static_cast<Type_UcSes_obj*>(a)->Record().Ducet;
  const auto y = static_cast<Type_UcSes_obj*>(b)->Record().Ducet;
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
    if (const params::TParamSpust_obj* start = params::StartParamsOrNull())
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
  int index = 0;
  for (std::int32_t first = 0; first < count; first += kReadBlock) {
    const std::int32_t want = std::min(kReadBlock, count - first);
    const std::int32_t got = stream.ReadPostings(first, want, [&](TWVetaUcSes&& r) {
      auto item = std::make_unique<Type_UcSes_obj>(std::move(r));
      if (!filter || filter(item.get(), index)) Add(std::move(item));
      ++index;
    });
    if (got < want) break;  // a short read: the postings read whole stay
  }
  return core::LoadResult::Loaded;
}

// ---- recapitulation -------------------------------------------------------------

bool Type_RekapUcSes_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  if (key == "Ucet") {
    text = row_.Ucet;
  } else if (key == "MaDatiKc") {
    NumberItem(row_.MaDatiKc, text, value);
  } else if (key == "DalKc") {
    NumberItem(row_.DalKc, text, value);
  }
  return true;
}

int CompareRekapUcSesByAccount(core::TObject* a, core::TObject* b) {
  const auto padded = [](core::TObject* o) {
    std::string s = static_cast<Type_RekapUcSes_obj*>(o)->Row().Ucet;
    s.resize(10, '0');
    return s;
  };
  const int c = padded(a).compare(padded(b));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void TExtObjectListRekapUcSes::InitSortFunctions() { sort_functions_ = {CompareRekapUcSesByAccount}; }

namespace {
// A row keeps 32-bit totals; a larger one is refused, never wrapped.
std::int32_t TotalOf(std::int32_t account, std::int64_t sum) {
  if (sum > INT32_MAX || sum < INT32_MIN)
    throw core::RangeError("Součet účtu " + std::to_string(account) + " přesahuje rozsah");
  return static_cast<std::int32_t>(sum);
}
}  // namespace

void Recapitulate(const TExtObjectListUcSes& postings, TExtObjectListRekapUcSes& rows) {
  std::map<std::int32_t, std::pair<std::int64_t, std::int64_t>> totals;
  for (int i = 0; i < postings.Count(); ++i) {
    const TWVetaUcSes& p = static_cast<Type_UcSes_obj*>(postings.Items(i))->Record();
    if (p.MDuc != 0) totals[p.MDuc].first += p.KcMD;
    if (p.Ducet != 0) totals[p.Ducet].second += p.KcD;
  }
  rows.Clear();
  for (const auto& [account, sums] : totals) {
    TWVetaRekapUcSes row;
    row.Ucet = std::to_string(account);
    row.MaDatiKc = TotalOf(account, sums.first);
    row.DalKc = TotalOf(account, sums.second);
    rows.Add(std::make_unique<Type_RekapUcSes_obj>(std::move(row)));
  }
  rows.SortByIndex(0, -1, false);
}

}  // namespace pel::payrolldata
