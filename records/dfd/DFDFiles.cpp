#include "records/dfd/DFDFiles.h"

#include <algorithm>
#include <limits>

#include "params/files/S_Soubor.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/dfd/ItemCodeRedirects.h"
#include "records/dfd/cp_text.h"
#include "records/dfd/le_bytes.h"
#include "platform/state/process_state.h"

namespace pel::records {

namespace {

std::string short_string(const DfdDefinition& d, std::size_t offset, std::size_t room) {
  const std::size_t len = std::min<std::size_t>(d[offset], room);
  return std::string(reinterpret_cast<const char*>(d.data() + offset + 1), len);
}

void put_short_string(DfdDefinition& d, std::size_t offset, std::size_t room,
                      std::string_view bytes) {
  const std::size_t len = std::min(bytes.size(), room);
  std::fill_n(d.begin() + static_cast<std::ptrdiff_t>(offset), room + 1, 0);
  d[offset] = static_cast<std::uint8_t>(len);
  std::copy_n(bytes.begin(), len, d.begin() + static_cast<std::ptrdiff_t>(offset) + 1);
}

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

bool has_dfd_extension(std::string_view name) {
  return name.size() >= 4 && compare_no_case(name.substr(name.size() - 4), ".DFD") == 0;
}

struct BaseEntry {
  int file;
  std::uint16_t base;
};
constexpr BaseEntry kBaseCodes[] = {
    {1, 0},       {4, 6600},    {15, 5000},   {37, 7600},   {39, 5100},   {40, 5300},
    {41, 9500},   {42, 5400},   {43, 5500},   {44, 5700},   {47, 5800},   {48, 5900},
    {49, 6200},   {50, 6300},   {54, 20000},  {55, 20800},  {57, 20300},  {58, 20400},
    {59, 20500},  {60, 20600},  {61, 20700},  {62, 6500},   {65, 20900},  {66, 16700},
    {70, 20200},  {71, 6900},   {77, 7300},   {78, 7700},   {79, 7800},   {80, 7900},
    {81, 8000},   {83, 8100},   {84, 8400},   {85, 8500},   {87, 8600},   {88, 8700},
    {89, 50001},  {90, 10150},  {91, 10200},  {93, 10300},  {94, 10400},  {96, 11500},
    {98, 11900},  {100, 12000}, {101, 17000}, {103, 12100}, {105, 12300},
};

constexpr std::string_view kFileNames[kDfdFileCount + 1] = {
    "",              "WKmen.DFD",     "VSUDW.DFD",     "BPkUd.DFD",    "WBPkUd.DFD",
    "BPjUd.DFD",     "ZuctSk.DFD",    "ZdrPoj.DFD",    "SocPoj.DFD",   "MzZuct.DFD",
    "NazMP.DFD",     "TestRec.DFD",   "MespM.DFD",     "TBankC.DFD",   "Srazky.DFD",
    "MzlPol.DFD",    "UcSraz.DFD",    "MzParam.DFD",   "Odvody.DFD",   "KonkrB.DFD",
    "ObecB.DFD",     "MespS.DFD",     "NazUt.DFD",     "TabEmv.DFD",   "TabTarif.DFD",
    "MespMSO.DFD",   "AktSp.DFD",     "NemPoj.DFD",    "TFondC.DFD",   "EvList.DFD",
    "SocPO.DFD",     "ParSocPO.DFD",  "Banky.DFD",     "ZarucMzd.DFD", "Pers.DFD",
    "MZVH.DFD",      "NahrPN.DFD",    "HPDSpr.DFD",    "WVyst.DFD",    "PvpSP.DFD",
    "VRzDan.DFD",    "RzDan.DFD",     "UceZakP.DFD",   "PotvZdP.DFD",  "Vevevi.DFD",
    "PKurs.DFD",     "PLekProh.DFD",  "ObecDb.DFD",    "DPVyuct.DFD",  "DPPril1.DFD",
    "DPPril2.DFD",   "HSazby.DFD",    "HCUM.DFD",      "HMZIDX.DFD",   "UCEFAK.DFD",
    "UCEPAR.DFD",    "UCETabU.DFD",   "UCED.DFD",      "UCEF.DFD",     "UCET.DFD",
    "UCEU.DFD",      "UCEFZ.DFD",     "CsuP204.DFD",   "HMZNDX.DFD",   "HKJ.DFD",
    "UCEPARF.DFD",   "PRILPN.DFD",    "SKUPZAM.DFD",   "DUZDAT.DFD",   "UZDAT.DFD",
    "UCETab.DFD",    "SDPVyuct.DFD",  "HMmzSes.DFD",   "HMzDok.DFD",   "KonkrF.DFD",
    "FondyDS.DFD",   "ISPPar.DFD",    "HPDS.DFD",      "VyuctPDS.DFD", "VyuctPDSPr.DFD",
    "MesDanBon.DFD", "PotZdPs.DFD",   "MsVyr.DFD",     "PotUP.DFD",    "DPPril3.DFD",
    "DPPril4.DFD",   "BPjUdVirt.DFD", "MvpZuj.DFD",    "CerpDov.DFD",  "MKmSrz.DFD",
    "MzdVym.DFD",    "GdprLog.DFD",   "PohPred.DFD",   "FirmaLog.DFD", "KovraLog.DFD",
    "LangStr.DFD",   "DPN.DFD",       "HUDPN.DFD",     "ZAD.DFD",      "PrevOdch.DFD",
    "NasVysCiz.DFD", "SmenyZam.DFD",  "SmZamStr.DFD",  "VpDpp.DFD",    "PPR.DFD",
    "DPN25.DFD",     "Virt.DFD",      "Reg.DFD",       "RegPar.DFD",   "JMHZ.DFD",
    "JMHZPar.DFD",
};

// The program's one container (see InitDfdFiles).
std::unique_ptr<Type_DFDFiles_Cntnr> g_dfd_files;

}  // namespace

// ---- fields ------------------------------------------------------------------------

std::string DefKey(const DfdDefinition& d) {
  return short_string(d, dfd_offset::kKey, kDfdKeyChars);
}
std::string DefName(const DfdDefinition& d) {
  return Cp1250ToUtf8(short_string(d, dfd_offset::kName, kDfdNameChars));
}
std::string DefShortTextRaw(const DfdDefinition& d) {
  return short_string(d, dfd_offset::kShortText, kDfdShortTextChars);
}
std::string DefShortText(const DfdDefinition& d) { return KamenickyToUtf8(DefShortTextRaw(d)); }
std::uint8_t DefGroup(const DfdDefinition& d) { return d[dfd_offset::kGroup]; }
std::uint8_t DefTypeCode(const DfdDefinition& d) { return d[dfd_offset::kType]; }
std::uint8_t DefSize(const DfdDefinition& d) { return d[dfd_offset::kSize]; }
std::uint16_t DefPosition(const DfdDefinition& d) {
  return le::get_u16(d.data() + dfd_offset::kPosition);
}
std::string DefPicture(const DfdDefinition& d) {
  return Cp1250ToUtf8(short_string(d, dfd_offset::kPicture, kDfdPictureChars));
}
std::uint8_t DefWidthByte(const DfdDefinition& d) { return d[dfd_offset::kWidth]; }
std::int32_t DefMinScaled(const DfdDefinition& d) { return le::get_i32(d.data() + dfd_offset::kMin); }
std::int32_t DefMaxScaled(const DfdDefinition& d) { return le::get_i32(d.data() + dfd_offset::kMax); }
std::uint16_t DefOrdinal(const DfdDefinition& d) {
  return le::get_u16(d.data() + dfd_offset::kOrdinal);
}
std::int32_t DefHelpContext(const DfdDefinition& d) {
  return le::get_i32(d.data() + dfd_offset::kHelp);
}
bool DefIsSecondary(const DfdDefinition& d) { return d[dfd_offset::kSecondary] != 0; }

void SetDefKey(DfdDefinition& d, std::string_view key) {
  put_short_string(d, dfd_offset::kKey, kDfdKeyChars, key);
}
void SetDefName(DfdDefinition& d, std::string_view utf8_name, bool kamenicky) {
  put_short_string(d, dfd_offset::kName, kDfdNameChars,
                   kamenicky ? Utf8ToKamenicky(utf8_name) : Utf8ToCp1250(utf8_name));
}
void SetDefShortText(DfdDefinition& d, std::string_view utf8_text) {
  put_short_string(d, dfd_offset::kShortText, kDfdShortTextChars, Utf8ToKamenicky(utf8_text));
}
void SetDefPicture(DfdDefinition& d, std::string_view picture) {
  put_short_string(d, dfd_offset::kPicture, kDfdPictureChars, Utf8ToCp1250(picture));
}
void SetDefByte(DfdDefinition& d, std::size_t offset, std::uint8_t value) { d.at(offset) = value; }
void SetDefU16(DfdDefinition& d, std::size_t offset, std::uint16_t value) {
  le::put_u16(&d.at(offset + 1) - 1, value);
}
void SetDefI32(DfdDefinition& d, std::size_t offset, std::int32_t value) {
  le::put_i32(&d.at(offset + 3) - 3, value);
}

// ---- keys --------------------------------------------------------------------------

std::string NormalizeDfdKey(std::string_view key) {
  std::string out;
  for (char c : key.substr(0, kDfdKeyChars)) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

bool KeyStartsWithDigit(std::string_view key) {
  return !key.empty() && key[0] >= '0' && key[0] <= '9';
}

std::string_view DfdFileName(int file_number) {
  if (file_number < 1 || file_number > kDfdFileCount) return {};
  return kFileNames[file_number];
}

std::uint16_t DfdBaseCode(int file_number) {
  if (file_number == 0) return 60000;
  for (const auto& e : kBaseCodes) {
    if (e.file == file_number) return e.base;
  }
  return 0;
}

// ---- key index ---------------------------------------------------------------------

void TStringListEx::Add(std::string key, std::uint16_t position) {
  entries_.push_back({std::move(key), position});
}

void TStringListEx::Sort() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return compare_no_case(a.key, b.key) < 0;
  });
}

bool TStringListEx::Find(std::string_view text, std::size_t& index) const {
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
    const auto stream = params::TCommonFileStream::CreateShared(path.string());
    const std::int64_t size = stream->GetSize();
    if (size < 0 || size > std::numeric_limits<std::int32_t>::max())
      throw DfdReadError("Chyba čtení z disku: " + path.string());
    bytes.resize(static_cast<std::size_t>(size));
    if (!bytes.empty()) stream->ReadExact(bytes.data(), static_cast<std::int32_t>(size));
  } catch (const params::TVeryCommonFileStreamException&) {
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
      const std::string name = KamenickyToCp1250(short_string(d, dfd_offset::kName, kDfdNameChars));
      put_short_string(d, dfd_offset::kName, kDfdNameChars, name);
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

bool Type_DFDFile_Cntnr::SameKey(std::string_view a, std::string_view b) const {
  return NormalizeKey(a) == NormalizeKey(b);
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
      if (short_string(defs_[p], dfd_offset::kName, kDfdNameChars) == r.field) target = static_cast<int>(p);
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
}

void FreeDfdFiles() { g_dfd_files.reset(); }

Type_DFDFiles_Cntnr* DfdFiles() { return g_dfd_files.get(); }

std::string MasterItemName(std::string_view key) {
  if (!g_dfd_files) return {};
  const DfdDefinition* d = g_dfd_files->FindByKey(1, key);
  return d ? DefName(*d) : std::string{};
}

DfdDefinition DefinitionByCode(int file_number, int code, int /*occurrence*/) {
  if (!g_dfd_files) return {};
  const DfdDefinition* d = g_dfd_files->FindByCode(file_number, code);
  return d ? *d : DfdDefinition{};
}

}  // namespace pel::records

namespace pel::records {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the data-field definitions", [] { FreeDfdFiles(); }, [] { return g_dfd_files == nullptr; });
}  // namespace
}  // namespace pel::records
