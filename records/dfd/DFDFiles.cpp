#include "records/dfd/DFDFiles.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "base/files/S_Soubor.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/dfd/ItemCodeRedirects.h"
#include "records/dfd/cp_text.h"
#include "records/dfd/le_bytes.h"
#include "platform/state/process_state.h"

namespace pel::records {

namespace {

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The index order: keys compared without regard to letter case.
int compare_no_case(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(ascii_upper(a[i]));
    const auto y = static_cast<unsigned char>(ascii_upper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// A key of at most seven characters as a number ordered as compare_no_case
// orders the keys: its letters in capitals from the top byte down, zeros
// after them and its length in the lowest byte.
constexpr std::size_t kPackedKeyChars = 7;
std::uint64_t packed_key(std::string_view key) {
  std::uint64_t p = 0;
  for (std::size_t i = 0; i < kPackedKeyChars; ++i) {
    p = (p << 8) | (i < key.size() ? static_cast<unsigned char>(ascii_upper(key[i])) : 0u);
  }
  return (p << 8) | key.size();
}

bool has_dfd_extension(std::string_view name) {
  return name.size() >= 4 && compare_no_case(name.substr(name.size() - 4), ".DFD") == 0;
}

// The program's one container (see InitDfdFiles).
std::unique_ptr<Type_DFDFiles_Cntnr> g_dfd_files;
// Counts the containers made and freed (see DfdFilesGeneration).
std::atomic<std::uint64_t> g_dfd_generation{1};

}  // namespace

// ---- key index ---------------------------------------------------------------------

void TStringListEx::Add(std::string key, std::uint16_t position) {
  entries_.push_back({std::move(key), position});
  packed_.clear();
}

void TStringListEx::Sort() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return compare_no_case(a.key, b.key) < 0;
  });
  packed_.clear();
  if (std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.key.size() > kPackedKeyChars; }))
    return;
  packed_.reserve(entries_.size());
  for (const Entry& e : entries_) packed_.push_back(packed_key(e.key));
}

bool TStringListEx::Find(std::string_view text, std::size_t& index) const {
  if (!packed_.empty() && text.size() <= kPackedKeyChars) {
    const std::uint64_t key = packed_key(text);
    const auto it = std::lower_bound(packed_.begin(), packed_.end(), key);
    index = static_cast<std::size_t>(it - packed_.begin());
    return it != packed_.end() && *it == key;
  }
  const auto it = std::lower_bound(
      entries_.begin(), entries_.end(), text,
      [](const Entry& e, std::string_view t) { return compare_no_case(e.key, t) < 0; });
  index = static_cast<std::size_t>(it - entries_.begin());
  return it != entries_.end() && compare_no_case(it->key, text) == 0;
}

// ---- one file ------------------------------------------------------------------------

Type_DFDFile_Cntnr::Type_DFDFile_Cntnr(const std::filesystem::path& path, bool may_be_missing)
    : may_be_missing_(may_be_missing) {
  (void)LoadFromFile(path);
}

bool Type_DFDFile_Cntnr::LoadFromFile(const std::filesystem::path& requested) {
  index_ = TStringListEx{};
  defs_.assign(1, DfdDefinition{});
  {
    const std::lock_guard<std::mutex> hold(missing_mutex_);
    missing_.clear();
  }
  // A shipped file may have been copied with another letter case.
  const std::filesystem::path path = platform::resolve_path_case(requested.string());
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (may_be_missing_) return false;
    platform::show_message("Chyba instalace",
                           "Ve vaší instalaci chybí soubor:" + requested.string() +
                               " kontaktuje prosím naši firmu.",
                           'W');
    return false;
  }
  // Shared read through the file layer: another program of the suite may
  // have the same definition file open.
  std::vector<std::uint8_t> bytes;
  try {
    const auto stream = base::TCommonFileStream::CreateShared(path.string());
    const std::int64_t size = stream->GetSize();
    if (size < 0 || size > std::numeric_limits<std::int32_t>::max())
      throw DfdReadError("Chyba čtení z disku: " + path.string());
    bytes.resize(static_cast<std::size_t>(size));
    if (!bytes.empty()) stream->ReadExact(bytes.data(), static_cast<std::int32_t>(size));
  } catch (const base::TVeryCommonFileStreamException&) {
    throw DfdReadError("Chyba čtení z disku: " + path.string());
  }
  if (bytes.size() < kDfdBlockSize) {
    throw DfdReadError("Soubor definic je poškozený (chybí hlavička): " + path.string());
  }
  const std::size_t n = le::get_u16(bytes.data());
  if (bytes.size() < (n + 1) * kDfdBlockSize) {
    throw DfdReadError("Soubor definic je kratší, než uvádí jeho hlavička (" + std::to_string(n) +
                       " položek): " + path.string());
  }
  // Older definition files keep their names in Kamenický.
  const std::string ext = path.extension().string();
  const bool dtc = ext == ".DTC";
  std::vector<DfdDefinition> defs(n + 1, DfdDefinition{});
  TStringListEx index;
  for (std::size_t i = 1; i <= n; ++i) {
    DfdDefinition& d = defs[i];
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * kDfdBlockSize), kDfdBlockSize,
                d.begin());
    if (dtc) {
      const std::string name = KamenickyToCp1250(DefNameRaw(d));
      SetDefNameRaw(d, name);
    }
    index.Add(NormalizeKey(DefKey(d)), static_cast<std::uint16_t>(i));
  }
  index.Sort();
  defs_ = std::move(defs);
  index_ = std::move(index);
  ResolveRedirects();
  return true;
}

std::string Type_DFDFile_Cntnr::NormalizeKey(std::string_view key) const {
  return NormalizeDfdKey(key);
}

const DfdDefinition* Type_DFDFile_Cntnr::FindByKey(std::string_view key) {
  const std::string k = NormalizeKey(key);
  std::size_t i = 0;
  if (index_.Find(k, i)) return &defs_.at(index_.at(i).position);
  const std::lock_guard<std::mutex> hold(missing_mutex_);
  if (missing_.count(k) != 0) return nullptr;
  // The index may disagree with the stored key bytes; the walk is the last word.
  for (std::size_t p = 1; p < defs_.size(); ++p) {
    if (NormalizeKey(DefKey(defs_[p])) == k) {
      le::put_u16(defs_[p].data() + dfd_offset::kOrdinal, static_cast<std::uint16_t>(p));
      return &defs_[p];
    }
  }
  missing_.insert(k);
  return nullptr;
}

const DfdDefinition* Type_DFDFile_Cntnr::FindByCode(int code) const {
  for (const auto& [redirected, position] : redirects_) {
    if (redirected == code) return DefinitionAt(position);
  }
  return DefinitionAt(code - DfdBaseCode(file_number_));
}

int Type_DFDFile_Cntnr::CodeOf(const DfdDefinition& d) const {
  const int position = DefOrdinal(d);
  if (DefinitionAt(position) == nullptr) return 0;
  const int own = position + DfdBaseCode(file_number_);
  const bool own_sent_elsewhere =
      std::any_of(redirects_.begin(), redirects_.end(), [own](const auto& r) { return r.first == own; });
  if (!own_sent_elsewhere) return own;
  for (const auto& [redirected, target] : redirects_) {
    if (target == position) return redirected;
  }
  return 0;
}

void Type_DFDFile_Cntnr::SetFileNumber(int n) {
  file_number_ = n;
  ResolveRedirects();
}

void Type_DFDFile_Cntnr::ResolveRedirects() {
  redirects_.clear();
  for (const RedirectedItemCode& r : kRedirectedItemCodes) {
    if (r.file != file_number_) continue;
    int target = 0;
    for (std::size_t p = 1; p < defs_.size() && target == 0; ++p) {
      if (DefNameRaw(defs_[p]) == r.field) target = static_cast<int>(p);
    }
    redirects_.emplace_back(r.code, target);
  }
}

const DfdDefinition* Type_DFDFile_Cntnr::DefinitionAt(int position) const {
  if (position < 1 || position > Count()) return nullptr;
  return &defs_[static_cast<std::size_t>(position)];
}

// ---- the container ----------------------------------------------------------------------

Type_DFDFiles_Cntnr::Type_DFDFiles_Cntnr(std::filesystem::path global_win_dir,
                                         std::filesystem::path exe_dir)
    : global_win_dir_(std::move(global_win_dir)), exe_dir_(std::move(exe_dir)) {}

Type_DFDFiles_Cntnr::~Type_DFDFiles_Cntnr() = default;

std::filesystem::path Type_DFDFiles_Cntnr::PathOf(int file_number) const {
  const std::string_view name = DfdFileName(file_number);
  if (name.empty()) return {};
  return (has_dfd_extension(name) ? global_win_dir_ : exe_dir_) / std::string(name);
}

bool Type_DFDFiles_Cntnr::MayBeMissing(int file_number) {
  // File 2 names the computed wage items (1 to 9, 97 to 180); without it
  // they go by their aliases.
  return file_number == 2;
}

bool Type_DFDFiles_Cntnr::EnsureLoaded(int file_number) {
  if (DfdFileName(file_number).empty()) return false;
  auto& slot = slots_[static_cast<std::size_t>(file_number)];
  if (slot) return true;
  auto file = std::make_unique<Type_DFDFile_Cntnr>(PathOf(file_number), MayBeMissing(file_number));
  file->SetFileNumber(file_number);
  slot = std::move(file);
  return true;
}

const DfdDefinition* Type_DFDFiles_Cntnr::FindByKey(int file_number, std::string_view key) {
  if (!EnsureLoaded(file_number)) return nullptr;
  return slots_[static_cast<std::size_t>(file_number)]->FindByKey(key);
}

const DfdDefinition* Type_DFDFiles_Cntnr::FindByCode(int file_number, int code) {
  if (!EnsureLoaded(file_number)) return nullptr;
  return slots_[static_cast<std::size_t>(file_number)]->FindByCode(code);
}

const DfdDefinition* Type_DFDFiles_Cntnr::DefinitionAt(int file_number, int position) {
  if (!EnsureLoaded(file_number)) return nullptr;
  return slots_[static_cast<std::size_t>(file_number)]->DefinitionAt(position);
}

int Type_DFDFiles_Cntnr::CodeOf(int file_number, const DfdDefinition& d) {
  if (!EnsureLoaded(file_number)) return 0;
  return slots_[static_cast<std::size_t>(file_number)]->CodeOf(d);
}

int Type_DFDFiles_Cntnr::Count(int file_number) {
  if (!EnsureLoaded(file_number)) return 0;
  return slots_[static_cast<std::size_t>(file_number)]->Count();
}

// ---- the program's container ---------------------------------------------------------------

void InitDfdFiles(std::filesystem::path global_win_dir, std::filesystem::path exe_dir) {
  g_dfd_files = std::make_unique<Type_DFDFiles_Cntnr>(std::move(global_win_dir), std::move(exe_dir));
  g_dfd_generation.fetch_add(1, std::memory_order_release);
}

void FreeDfdFiles() {
  g_dfd_files.reset();
  g_dfd_generation.fetch_add(1, std::memory_order_release);
}

std::uint64_t DfdFilesGeneration() { return g_dfd_generation.load(std::memory_order_acquire); }

Type_DFDFiles_Cntnr* DfdFiles() { return g_dfd_files.get(); }

std::string MasterItemName(std::string_view key) {
  if (!g_dfd_files) return {};
  const DfdDefinition* d = g_dfd_files->FindByKey(1, key);
  return d ? DefName(*d) : std::string{};
}

}  // namespace pel::records

namespace pel::records {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the data-field definitions", [] { FreeDfdFiles(); }, [] { return g_dfd_files == nullptr; });
}  // namespace
}  // namespace pel::records
