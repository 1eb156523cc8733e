/*
 * Holds one fund's parameters in a 180-byte record, converts that record to and from the 1171-byte
 * parameter file, and runs the export of the fund from there. ExportFund borrows the caller's
 * protocol and joint payment file, fills and saves the deduction list, and goes on to
 * WriteFundFiles when nothing has failed. A fund paying per employee then adds records to the
 * joint file alone; another fund also collects text lines in two memory targets, which reach the
 * disk when CloseOutputFiles runs. Copying to the media is a separate later step that reads the
 * finished files from the disk. Derived writers supply the opening of the output, the file names
 * and the summary record.
 */
#include "payments/funds/engine/U_KonkrF.h"

#include <filesystem>
#include <string>
#include <utility>

#include <unistd.h>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/files/S_Soubor.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/drives/drives.h"
#include "platform/files/shared_file.h"
#include "records/layouts/konkrf.h"
#include "records/layouts/konkrffile.h"

namespace pel::payments {

namespace {

namespace kf = konkrf;
namespace kff = konkrffile;

// The buffers are sized by the header's constants while the field positions come from the layouts,
// so a layout that changes alone must stop the build here rather than shift fields.
static_assert(kf::kSize == kKonkrFRecordLength, "the parameters in memory are their layout's length");
static_assert(kff::kSize == static_cast<std::size_t>(kKonkrFFileRecordLength),
              "the parameter file is its layout's length");

using Rec = platform::ByteView;
using ConstRec = platform::ConstByteView;
using OwnText = platform::FieldOf<std::remove_cvref_t<decltype(kf::OWN2)>::codec>;

// Gives the own fields one common type, so that the table below can hold pointers to them. They
// need static storage because the table keeps their addresses.
constexpr OwnText kOwn2{kf::OWN2}, kOwn4{kf::OWN4}, kOwn5{kf::OWN5}, kOwn6{kf::OWN6}, kOwn10{kf::OWN10};
constexpr OwnText kF13First{kf::F13_1}, kF13Second{kf::F13_2}, kF22First{kf::F22_1}, kF22Second{kf::F22_2};

// Where a fund keeps its own items: the first fed from the file's field A
// or B, the second (funds 13 and 22) from B.
struct TBlock {
  int fund;
  char source1;  // 'A', 'B' or 0 for none
  const OwnText* own1 = nullptr;
  const OwnText* own2 = nullptr;
};

// Funds 2, 27 and 28 have no own items but still need a row: a fund that is not listed here is
// refused by both ToFileRecord and FromFileRecord. Several funds share a field, for example 5, 6,
// 20 and 25 all use OWN5. A row with a second item takes its first from A, because the second
// occupies B.
constexpr TBlock kBlocks[] = {
    {2, 0},           {27, 0},          {28, 0},          {4, 'B', &kOwn2},   {5, 'A', &kOwn5},
    {6, 'A', &kOwn5}, {7, 'A', &kOwn6}, {9, 'A', &kOwn4}, {11, 'B', &kOwn2},  {13, 'A', &kF13First, &kF13Second},
    {16, 'A', &kOwn4}, {17, 'A', &kOwn10}, {20, 'A', &kOwn5}, {21, 'B', &kOwn2}, {22, 'A', &kF22First, &kF22Second},
    {23, 'B', &kOwn2}, {24, 'A', &kOwn4}, {25, 'A', &kOwn5}, {26, 'A', &kOwn6},
};

// The field of own item n (1 or 2), nullptr for a fund without it.
const OwnText* OwnField(const TBlock& b, int n) { return n == 1 && b.source1 ? b.own1 : n == 2 ? b.own2 : nullptr; }

const TBlock* BlockOf(int fund) {
  for (const TBlock& b : kBlocks)
    if (b.fund == fund) return &b;
  return nullptr;
}

// Only tells the user that the fund has no row in kBlocks; the caller still has to return the
// failure itself.
void InternalError(int fund, const std::string& where) {
  (void)core::InformOk("Interní chyba", "Nalezeno nepoužité číslo fondu: " + std::to_string(fund) + "\r" +
                                             "ve funkci: U_KonkrF-" + where);
}

template <const auto& F>
std::string Trimmed(std::span<const std::uint8_t> record) {
  return core::TrimSpaces(ConstRec(record).text(F));
}

// An empty folder stays empty, so callers can tell that none is set. With a slash added to it, a
// copy would aim at the root folder.
std::string FolderWithSlash(std::string folder) {
  folder = platform::to_native_path(folder);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The items every fund's record has; the fund's own items follow them by
// the codes its block gives.
namespace fund_record_items {

// Carries the caller's text and value through the base part, together with the record that is
// asked. GetItemByKey builds one for a single lookup.
struct Get : platform::ItemAnswer {
  const Type_KonkrF_obj& f;
};

// F0005 is in neither this table nor kSet, so its key goes on to the base class; the field itself
// is still carried between record and file.
constexpr auto kGet = platform::MakeComputedItems<bool (*)(Get&)>({
    {"F0001", [](Get& g) { return g.Number(ConstRec(g.f.RecordBuffer()).u8(kf::ZALOHA)); }},
    {"F0002", [](Get& g) { return g.Text(g.f.GetDiskFolder()); }},
    {"F0003", [](Get& g) { return g.Number(ConstRec(g.f.RecordBuffer()).u8(kf::KOPIE)); }},
    {"F0004", [](Get& g) { return g.Text(g.f.OtherMediumFolder()); }},
    {"F0006", [](Get& g) { return g.Text(g.f.FundCompanyId()); }},
    {"F0007", [](Get& g) { return g.Text(g.f.SummaryText()); }},
});

using Record = Type_KonkrF_obj::Buffer;

// A switch is on only for "1"; every other text turns it off.
template <const auto& F>
bool Switch(Record& r, const std::string& t) {
  Rec(r).set(F, t == "1" ? std::uint8_t{1} : std::uint8_t{0});
  return true;
}

template <const auto& F>
bool Put(Record& r, const std::string& t) {
  Rec(r).set(F, t);
  return true;
}

// The text arrives trimmed.
constexpr auto kSet = platform::MakeComputedItems<bool (*)(Record&, const std::string&)>({
    {"F0001", Switch<kf::ZALOHA>},
    {"F0002", Put<kf::ADRZALOHA>},
    {"F0003", Switch<kf::KOPIE>},
    {"F0004", Put<kf::ADRKOPIE>},
    {"F0006", Put<kf::ICO>},
    {"F0007", Put<kf::TEXT>},
});

}  // namespace fund_record_items

}  // namespace

// ---- the parameter record ----------------------------------------------------------

bool Type_KonkrF_obj::BackupToDiskette() const { return ConstRec(record_).u8(kf::ZALOHA) == 1; }
bool Type_KonkrF_obj::CopyToOtherMedium() const { return ConstRec(record_).u8(kf::KOPIE) == 1; }
std::string Type_KonkrF_obj::GetDiskFolder() const { return Trimmed<kf::ADRZALOHA>(record_); }
std::string Type_KonkrF_obj::OtherMediumFolder() const { return Trimmed<kf::ADRKOPIE>(record_); }
std::string Type_KonkrF_obj::FundCompanyId() const { return Trimmed<kf::ICO>(record_); }

// The comparison is exact, without trimming. The replacement happens in the answer alone:
// ToFileRecord takes the stored text, so reading this item does not change what is saved.
std::string Type_KonkrF_obj::SummaryText() const {
  const std::string stored = ConstRec(record_).text(kf::TEXT);
  return stored == "AEPF" || stored == "AEPS" ? "CPS" : stored;
}

// Fund 5 with n = 1 gives "F0501" and fund 13 with n = 2 gives "F1302". Fund 2 has no source and
// gives an empty code, which the callers take to mean that the item does not exist.
std::string Type_KonkrF_obj::OwnItemCode(int n) const {
  const TBlock* b = BlockOf(fund_);
  if (!b || !OwnField(*b, n)) return "";
  const std::string number = (fund_ < 10 ? "0" : "") + std::to_string(fund_);
  return "F" + number + (n == 1 ? "01" : "02");
}

// A non-empty code proves that both the block and the field exist, so neither pointer used below
// is null.
int Type_KonkrF_obj::OwnItemWidth(int n) const {
  if (OwnItemCode(n).empty()) return 0;
  // A text field keeps its characters after the length byte.
  return static_cast<int>(OwnField(*BlockOf(fund_), n)->width) - 1;
}

std::string Type_KonkrF_obj::OwnItem(int n) const {
  const TBlock* b = BlockOf(fund_);
  const OwnText* field = b ? OwnField(*b, n) : nullptr;
  return field ? core::TrimSpaces(ConstRec(record_).text(*field)) : "";
}

// Does nothing for a fund without the item, and gives the caller no sign of it.
void Type_KonkrF_obj::SetOwnItem(int n, std::string_view text) {
  const TBlock* b = BlockOf(fund_);
  if (const OwnText* field = b ? OwnField(*b, n) : nullptr) Rec(record_).set(*field, text);
}

// The outputs are reset first, so a key that is not found does not leave an earlier answer in
// them. The common items are tried first, then the fund's own codes, then the base class.
bool Type_KonkrF_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  value = 0;
  text.clear();
  if (const auto* item = fund_record_items::kGet.Find(key)) {
    fund_record_items::Get g{{text, value}, *this};
    return item->fn(g);
  }
  for (int n = 1; n <= 2; ++n)
    if (const std::string code = OwnItemCode(n); !code.empty() && key == code) return (text = OwnItem(n), true);
  return records::Type_Data_obj::GetItemByKey(key, text, value);
}

// The record's own fields get the trimmed text, while the base class gets the text as it came.
bool Type_KonkrF_obj::SetItemByKey(std::string_view key, std::string_view text) {
  const std::string t = core::TrimSpaces(text);
  if (const auto* item = fund_record_items::kSet.Find(key)) return item->fn(RecordBuffer(), t);
  for (int n = 1; n <= 2; ++n)
    if (const std::string code = OwnItemCode(n); !code.empty() && key == code) return (SetOwnItem(n, t), true);
  return records::Type_Data_obj::SetItemByKey(key, text);
}

// An unknown fund returns before the caller's buffer is touched.
bool Type_KonkrF_obj::ToFileRecord(std::array<std::uint8_t, kKonkrFFileRecordLength>& f) const {
  const TBlock* b = BlockOf(fund_);
  if (!b) {
    InternalError(fund_, "TKonkrF.WriteData-case");
    return false;
  }
  // Bytes that no field below covers are written as zeros, not kept from an earlier file.
  f.fill(0);
  const ConstRec rec(record_);
  Rec file(f);
  file.set(kff::ZALOHA, rec.u8(kf::ZALOHA));
  file.set(kff::ADRZALOHA, rec.text(kf::ADRZALOHA));
  file.set(kff::KOPIE, rec.u8(kf::KOPIE));
  file.set(kff::ADRKOPIE, rec.text(kf::ADRKOPIE));
  file.set(kff::F0005, rec.text(kf::F0005));
  file.set(kff::ICO, rec.text(kf::ICO));
  file.set(kff::FOND, static_cast<std::uint8_t>(fund_));
  file.set(kff::TEXT, rec.text(kf::TEXT));
  // Fund 5 puts its item into A, fund 4 into B, and fund 13 its first into A and its second into
  // B. The second item is set last, so a row with source B and a second item would lose its first.
  if (b->source1 == 'A') file.set(kff::POLEA, OwnItem(1));
  if (b->source1 == 'B') file.set(kff::POLEB, OwnItem(1));
  if (b->own2) file.set(kff::POLEB, OwnItem(2));
  return true;
}

bool Type_KonkrF_obj::FromFileRecord(const std::array<std::uint8_t, kKonkrFFileRecordLength>& f) {
  const TBlock* b = BlockOf(fund_);
  if (!b) {
    InternalError(fund_, "TKonkrF.ReadData-case");
    return false;
  }
  // Cleared after the fund check, so an unknown fund leaves the record as it was.
  record_.fill(0);
  const ConstRec file(f);
  Rec rec(record_);
  rec.set(kf::ZALOHA, file.u8(kff::ZALOHA));
  rec.set(kf::ADRZALOHA, Trimmed<kff::ADRZALOHA>(f));
  rec.set(kf::KOPIE, file.u8(kff::KOPIE));
  rec.set(kf::ADRKOPIE, Trimmed<kff::ADRKOPIE>(f));
  rec.set(kf::F0005, Trimmed<kff::F0005>(f));
  // One byte of the field's width holds the length, so the text is cut to the width less one.
  rec.set(kf::ICO, core::utf8_substr(Trimmed<kff::ICO>(f), 0, kf::ICO.kWidth - 1));
  rec.set(kf::FOND, static_cast<std::uint8_t>(fund_));
  rec.set(kf::TEXT, Trimmed<kff::TEXT>(f));
  const std::string a = Trimmed<kff::POLEA>(f);
  // B is cut to two characters for whichever item it feeds, while A is cut below to the width of
  // the fund's own field.
  const std::string bfield = core::utf8_substr(Trimmed<kff::POLEB>(f), 0, 2);
  if (b->source1) {
    std::string first = b->source1 == 'A' ? core::utf8_substr(a, 0, static_cast<std::size_t>(OwnItemWidth(1))) : bfield;
    // Fund 7 keeps its item padded with zeros to six characters: "123" becomes "000123". An empty
    // item stays empty, so that a missing value does not turn into "000000".
    if (fund_ == 7 && !first.empty()) first = core::PadLeftToWidth("0", first, 6);
    SetOwnItem(1, first);
  }
  if (b->own2) SetOwnItem(2, bfield);
  return true;
}

// ---- the joint payment file -------------------------------------------------------

namespace fund_files_detail {

// Whether the file can be written when its content is ready: its folder made
// and writable (the new file is renamed into it), the name not a folder. The
// earlier file stays as it is until then; written empty here, a run killed
// before its end left an empty payment file in its place.
bool CanWriteLater(const std::string& path) {
  namespace fs = std::filesystem;
  // Errors of creating the folder are not looked at here, because the folder check that follows
  // decides. A path without a folder part has an empty parent and gives false.
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec) || fs::is_directory(path, ec)) return false;
  // Creating and renaming a file needs both write and search permission on its folder; permissions
  // of the file itself do not matter for that.
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace fund_files_detail

// The file on disk is not touched before Close. The collected records are dropped first, even when
// the answer is false.
bool TJointPaymentFile::Create() {
  records_.clear();
  return fund_files_detail::CanWriteLater(path_);
}

// Joins the records without separators, so two records make 802 bytes and none make an empty file.
// The records stay in memory afterwards, and Records still answers them.
bool TJointPaymentFile::Close() {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records_.size() * kJointPaymentRecordLength);
  for (const auto& r : records_) bytes.insert(bytes.end(), r.begin(), r.end());
  return platform::write_file_atomically(path_, std::span<const std::uint8_t>(bytes));
}

// ---- the framework -----------------------------------------------------------------

std::string FundParamTablePath(int fund, const std::string& tab_dir) {
  // The folder is joined as it stands, so tab_dir has to end with a separator.
  return tab_dir + payrolldata::FundShortName(fund) + "_NF.TAB";
}

// Target 2 gives the fund's short name followed by "_2.DTA". As with the parameter file, data_dir
// has to bring its own separator.
std::string FundOutputPath(int fund, int target, const std::string& data_dir) {
  return data_dir + payrolldata::FundShortName(fund) + "_" + std::to_string(target) + ".DTA";
}

// Both targets start with the company id as the first symbol and an empty second one. An id that
// does not fit must not stop the construction, as there is no protocol yet; its message waits for
// ExportFund.
TKonkrF::TKonkrF(int fund, const TFundEnvironment& env) : Type_KonkrF_obj(fund), env_(env) {
  for (int t = 1; t <= 2; ++t) targets_[Index(t)].path = FundOutputPath(fund, t, env_.data_dir);
  try {
    const std::string id10 = fundtext::CompanyIdText(env_.company_id, 10);
    SetSymbols(1, id10, "");
    SetSymbols(2, id10, "");
  } catch (const TFundFieldError& e) {
    symbol_error_ = e.what();
  }
}

TKonkrF::~TKonkrF() = default;

// The first symbol is stored before the second is checked, so an error in the second leaves the
// first already replaced.
void TKonkrF::SetSymbols(int target, std::string symbol1, std::string symbol2) {
  targets_[Index(target)].symbol1 = fundtext::Symbol(symbol1, "variabilní");
  targets_[Index(target)].symbol2 = fundtext::Symbol(symbol2, "specifický");
}

std::string TKonkrF::OutputFileName(int) { return ""; }

bool TKonkrF::PaysPerEmployee() const { return company_ && company_->Entry().JPlat; }

std::string TKonkrF::FundCode() const {
  const payrolldata::TFundTableEntry* e = payrolldata::FundTableEntry(fund_);
  return e ? e->code : "";
}

// The fund linked to the company has precedence over the built-in table; 0 means that neither
// knows the fund.
int TKonkrF::FundKind() const {
  if (company_ && company_->Entry().Fund) return company_->Entry().Fund->FundKind();
  const payrolldata::TFundTableEntry* e = payrolldata::FundTableEntry(fund_);
  return e ? e->kind : 0;
}

std::string TKonkrF::ParamFilePath() const { return FundParamTablePath(fund_, env_.tab_dir); }

// The copy to another medium is switched on but its folder is empty, and CopyFileToMedium makes no
// such copy until a folder is entered.
void TKonkrF::InitDefaultParams(int fund) {
  record_.fill(0);
  Rec rec(record_);
  rec.set(kf::FOND, static_cast<std::uint8_t>(fund));
  rec.set(kf::KOPIE, std::uint8_t{1});
  rec.set(kf::ZALOHA, std::uint8_t{0});
}

// A new file is read back after it is written, so the comparison image and the symbols are set the
// same way as for an existing file. When the file is missing, the record in memory is replaced by
// the defaults.
bool TKonkrF::OpenParamFile() {
  try {
    if (!platform::find_existing_case_insensitive(ParamFilePath())) {
      InitDefaultParams(fund_);
      if (!WriteData()) return false;
    }
    return ReadData();
  } catch (const std::exception&) {
    return false;
  }
}

// A symbol that cannot be composed does not fail the read: the parameters must stay open to
// correction, and the message stops the export instead. File-layer exceptions are not caught here;
// OpenParamFile turns them into false.
bool TKonkrF::ReadData() {
  const std::string path = platform::resolve_path_case(ParamFilePath());
  auto stream = base::TFixedFileStream::CreateForRead(path, 0, kKonkrFFileRecordLength);
  std::array<std::uint8_t, kKonkrFFileRecordLength> file{};
  if (!stream->ReadRawRecord(file, 0)) return false;
  if (!FromFileRecord(file)) return false;
  // Taken after the conversion succeeded, so a failed read keeps the image of the last good one.
  // ChangedSinceRead compares with it.
  read_image_ = file;
  symbol_error_.clear();
  try {
    ComposeSymbols();
  } catch (const TFundFieldError& e) {
    symbol_error_ = e.what();
  }
  return true;
}

// During an edit the bytes go through the held file, because replacing the file by a rename would
// leave the hold on the old one. Without an edit the file is replaced in one step. Neither way
// refreshes read_image_, so ChangedSinceRead sees this writer's own save as a change until the
// next ReadData.
bool TKonkrF::WriteData() {
  std::array<std::uint8_t, kKonkrFFileRecordLength> file{};
  if (!ToFileRecord(file)) return false;
  if (edit_file_) {
    try {
      edit_file_->BeginStagedRewrite();
      (void)edit_file_->Seek(0, 0);
      return edit_file_->Write(file.data(), kKonkrFFileRecordLength) == kKonkrFFileRecordLength &&
             edit_file_->CommitRewrite();
    } catch (const std::exception&) {
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(ParamFilePath()).parent_path(), ec);
  return platform::write_file_atomically(ParamFilePath(), std::span<const std::uint8_t>(file));
}

// A second call during an edit does nothing. A missing file is created first, because the update
// opens an existing one. The member is set last, so an exception leaves the writer not editing.
void TKonkrF::BeginEdit() {
  if (edit_file_) return;
  if (!platform::find_existing_case_insensitive(ParamFilePath()) && !OpenParamFile())
    throw std::runtime_error("Nelze vytvořit soubor parametrů " + ParamFilePath());
  edit_file_ = base::TCommonFileStream::CreateForUpdate(platform::resolve_path_case(ParamFilePath()), 0);
}

bool TKonkrF::ChangedSinceRead() const {
  try {
    auto stream =
        base::TFixedFileStream::CreateForRead(platform::resolve_path_case(ParamFilePath()), 0, kKonkrFFileRecordLength);
    std::array<std::uint8_t, kKonkrFFileRecordLength> file{};
    // The whole image is compared, including bytes that no field uses, and a record that cannot be
    // read in full counts as changed.
    return !stream->ReadRawRecord(file, 0) || file != read_image_;
  } catch (const std::exception&) {
    return true;
  }
}

// The held file is let go before the reading opens it again. Changes in the record that were not
// saved are replaced by the file's content.
void TKonkrF::EndEdit() {
  if (!edit_file_) return;
  edit_file_.reset();
  (void)ReadData();
}

// ---- output files ----

bool TKonkrF::CreateOutputFile() {
  // Sets up the one-file form: target 2 is open but shared, so its lines join those of target 1 in
  // the order they are written. Nothing is created on the disk yet beyond the folder.
  TTarget& t1 = targets_[0];
  if (!fund_files_detail::CanWriteLater(t1.path)) {
    Protocol().AddLine("Nepodařilo se založit soubor " + t1.path, core::kLineError);
    return false;
  }
  t1.open = true;
  t1.shared = false;
  t1.bytes.clear();
  targets_[1].open = true;
  targets_[1].shared = true;
  targets_[1].bytes.clear();
  return true;
}

bool TKonkrF::CreateBothOutputFiles() {
  if (!CreateOutputFile()) return false;
  TTarget& t2 = targets_[1];
  // CreateOutputFile has just marked target 2 as shared; clearing the mark gives it its own bytes
  // and its own file at closing.
  t2.shared = false;
  if (!fund_files_detail::CanWriteLater(t2.path)) {
    t2.open = false;
    Protocol().AddLine("Nepodařilo se založit soubor " + t2.path, core::kLineError);
    return false;
  }
  return true;
}

bool TKonkrF::CloseOutputFiles() {
  bool ok = true;
  // A shared target is skipped because its lines are already in target 1. A failed write does not
  // stop the other target, and both are reset either way, so the next export starts empty.
  for (int t = 2; t >= 1; --t) {
    TTarget& target = targets_[Index(t)];
    if (target.open && !target.shared &&
        !platform::write_file_atomically(target.path, std::span<const std::uint8_t>(
                                                          reinterpret_cast<const std::uint8_t*>(target.bytes.data()),
                                                          target.bytes.size()))) {
      Protocol().AddLine("Nepodařilo zapsat do souboru " + target.path, core::kLineError);
      ok = false;
    }
    target.open = false;
    target.shared = false;
    target.bytes.clear();
  }
  return ok;
}

void TKonkrF::WriteLine(int target, std::string_view line) {
  TTarget* t = &targets_[Index(target)];
  // Redirected before the check below, so a shared target 2 can be written exactly when target 1
  // is open.
  if (t->shared) t = &targets_[0];
  if (!t->open) throw std::runtime_error("Nepodařilo zapsat do souboru " + t->path);
  t->bytes += core::FromUtf8(core::CodeTable::Windows1250, line);
  t->bytes += "\r\n";
}

// An amount of zero or less gives no line: with FSraz 500 and FPris 0 the employee gets the "U"
// line alone. In a one-file fund the "Z" line follows directly after the employee's "U" line.
bool TKonkrF::WriteContributionLines(const Type_FondDSes_obj& r) {
  const auto line = [&](const char* letter, std::int32_t amount) {
    return std::string(letter) + ";" + core::TrimSpaces(r.FCsml) + ";" + core::TrimSpaces(r.FRCBL()) + ";" +
           core::TrimSpaces(r.FPrij) + ";" + core::TrimSpaces(r.FKres) + ";" + fundtext::Amount(amount) + ";;";
  };
  if (r.FSraz > 0) WriteLine(1, line("U", r.FSraz));
  if (r.FPris > 0) WriteLine(2, line("Z", r.FPris));
  return true;
}

// ---- the export ----

bool TKonkrF::ExportFund(core::TExtInfotext& protocol, TJointPaymentFile& joint) {
  // The protocol and the joint file belong to the caller, so the pointers are cleared on every way
  // out, including an early return or an exception. Protocol() may therefore be used only while
  // the export runs.
  struct Lent {
    TKonkrF& w;
    ~Lent() {
      w.protocol_ = nullptr;
      w.joint_ = nullptr;
    }
  } lent{*this};
  protocol_ = &protocol;
  joint_ = &joint;

  const payrolldata::TFundTableEntry* entry = payrolldata::FundTableEntry(fund_);
  const std::string name = entry ? entry->name : "";
  protocol.AddLine("----", core::kLinePlain);
  protocol.AddLine(FundCode() + " - " + name, core::kLineHeading);
  protocol.AddLine("----", core::kLinePlain);

  bool failed = false;
  // A new list for each export; it stays in the member afterwards and can still be read through
  // FundDeductionList.
  list_ = std::make_unique<TExtObjectListFondDSes>(fund_, env_.data_dir);
  try {
    static const std::vector<TFundDeduction*> kNone;
    if (!list_->FillFromDeductions(deductions_ ? *deductions_ : kNone, PaysPerEmployee(), protocol, FundKind(),
                                   env_.company_id))
      failed = true;
    // The list is saved even when the filling reported a failure; the failure still keeps the
    // payment files from being written.
    if (!list_->SaveAll()) throw std::runtime_error("save");
  } catch (const std::exception&) {
    protocol.AddLine("Nepodařilo se založit nebo zapsat do souboru " + list_->FilePath(), core::kLineError);
    failed = true;
  }
  // Reported even when the list has failed already, so the user sees both kinds of error in one
  // run.
  if (!symbol_error_.empty()) {
    protocol.AddLine(symbol_error_, core::kLineError);
    failed = true;
  }
  if (!failed) {
    // Asked after the checks have passed. A refusal ends the export as not done, without a line of
    // its own in the protocol.
    if (!ConfirmExportParams()) return false;
    if (!WriteFundFiles()) failed = true;
  }
  return !failed;
}

// Errors are checked before warnings, and the first message found ends the check. A warning also
// returns false.
bool TKonkrF::CheckFundPayees() {
  using payrolldata::Type_BankPrij_obj;
  const Type_BankPrij_obj* p1 = company_ ? company_->Entry().Payee1 : nullptr;
  const Type_BankPrij_obj* p2 = company_ ? company_->Entry().Payee2 : nullptr;
  std::string message;
  if (!payrolldata::KontrolaErrorBankPrijFondy(fund_, PaysPerEmployee(), p1, message, p2)) {
    Protocol().AddLine(message, core::kLineError);
    return false;
  }
  message.clear();
  if (!payrolldata::KontrolaWarningBankPrijFondy(fund_, PaysPerEmployee(), p1, message, p2)) {
    Protocol().AddLine(message, core::kLineWarning);
    return false;
  }
  return true;
}

bool TKonkrF::WriteFundFiles() {
  // A bad payee does not stop the writing; it is remembered and makes the final result false.
  const bool payees = CheckFundPayees();
  // Amounts and sums are written in hundredths, which must stay within 32
  // bits: a larger one is refused, never wrapped.
  try {
    for (int i = 0; i < list_->Count(); ++i) {
      fundtext::CheckAmountRange(list_->RecordAt(i)->FSraz);
      fundtext::CheckAmountRange(list_->RecordAt(i)->FPris);
    }
    // Amounts that fit one by one may not fit together: two of 1500000000 hundredths are each
    // below the signed 32-bit limit of 2147483647, but their sum is 3000000000. All of this runs
    // before the output is opened, so a refusal leaves no partly written payment file.
    fundtext::CheckAmountRange(list_->PartSum(1));
    fundtext::CheckAmountRange(list_->PartSum(2));
    fundtext::CheckAmountRange(list_->TotalAmount());
  } catch (const TFundFieldError& e) {
    Protocol().AddLine(FundCode() + ": " + e.what(), core::kLineError);
    return false;
  }
  // The writing stands first in the condition, so it runs even when the payee check has failed.
  if (PaysPerEmployee()) return WriteIndividualPayments() && payees;

  bool ok = false;
  try {
    // The name serves the copies on the media, while the local file is named by FundOutputPath. It
    // is checked already here so that a bad one is reported before the output is opened.
    for (int t = 1; t <= 2; ++t)
      if (const std::string name = OutputFileName(t); !platform::is_plain_name(name))
        throw TFundFieldError("Název souboru pro fond " + FundCode() + " (" + name +
                              ") není prostý název souboru; opravte parametry fondu");
  } catch (const TFundFieldError& e) {
    Protocol().AddLine(e.what(), core::kLineError);
    return false;
  }
  if (!OpenOutputFile()) return false;
  try {
    ok = WritePaymentFile();
  } catch (const TFundFieldError& e) {
    Protocol().AddLine(FundCode() + ": " + e.what(), core::kLineError);
    Protocol().AddLine("Došlo k chybě při vytváření fondu", core::kLineError);
    ok = false;
  } catch (const std::exception&) {
    Protocol().AddLine("Došlo k chybě při vytváření fondu", core::kLineError);
    ok = false;
  }
  // Closing runs after a failed write too, because it also resets the targets; the failure stays
  // in the result.
  if (!CloseOutputFiles()) ok = false;
  return payees && ok;
}

// The summary record has to come first in the file. One employee's failure does not stop the
// others, but the joint records are added only when all lines were written. The null pointer asks
// for the collective payment.
bool TKonkrF::WritePaymentFile() {
  if (!WriteSummaryRecord()) return false;
  bool all = true;
  for (int i = 0; i < list_->Count(); ++i)
    if (!WriteContributionLines(*list_->RecordAt(i))) all = false;
  if (all) all = WriteJointPaymentRecords(nullptr);
  return all;
}

bool TKonkrF::WriteIndividualPayments() {
  bool all = true;
  for (int i = 0; i < list_->Count(); ++i)
    if (!WriteJointPaymentRecords(list_->RecordAt(i))) all = false;
  return all;
}

// Without a record it pays the sums of the whole list under the collective symbols; with one it
// pays that employee's amounts under the employee's symbols. Part 1 is FSraz and part 2 is FPris,
// so a call adds at most two records.
bool TKonkrF::WriteJointPaymentRecords(const Type_FondDSes_obj* r) {
  const int kind = FundKind();
  for (int part = 1; part <= 2; ++part) {
    const std::int64_t amount = r ? (part == 1 ? r->FSraz : r->FPris) : list_->PartSum(part);
    // Skipped before the payee is looked up, so a missing payee code matters only for a part that
    // has money to pay.
    if (amount <= 0) continue;
    const std::string name = r ? r->FPrKr() : "hrom. platba";
    const std::string symbol1 = r ? (part == 1 ? r->FSrVS : r->FPrVS) : Symbol1(part);
    const std::string symbol2 = r ? (part == 1 ? r->FSrSS : r->FPrSS) : Symbol2(part);
    // The name is padded to 17 characters so that the symbol starts at a fixed place: "hrom.
    // platba" has 12 characters, gets five spaces, and the symbol begins at character 19.
    const std::string text = std::string(part == 1 ? "S" : "P") + core::PadRightToWidth(" ", name, 17) + symbol1;
    const std::int32_t payee = company_ ? company_->PayeeCode(part) : 0;
    // A missing company also ends here, because its payee code is taken as 0. The code below can
    // therefore use company_ without asking again.
    if (payee == 0) {
      Protocol().AddLine("Částka do banky je nenulová, ale Kód příjemce = 0 (" + text +
                             "). Změňte v menu 1.Tabulka fondů a pojišťoven",
                         core::kLineError);
      return false;
    }
    payrolldata::TVetaSrazekProTisk rec;
    rec.set(payrolldata::sraz::ID_ZAM, r ? r->FIDza : 0);
    rec.set(payrolldata::sraz::UTVAR, part == 1 ? payrolldata::FundKindDeductionKind(kind) : payrolldata::FundKindContributionItem(kind));
    rec.set(payrolldata::sraz::OSCIS, r ? r->FOsCi : 0);
    // The text is converted to its code page before it is scrambled, as the scrambling has to work
    // on the stored bytes. This field uses Kamenicky, while CISDOKL below uses Windows-1250.
    rec.set(payrolldata::sraz::JMENO, core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Kamenicky, text)));
    rec.set(payrolldata::sraz::DRUH, static_cast<std::uint8_t>(fund_));
    rec.set(payrolldata::sraz::SRAZKA, static_cast<std::int32_t>(amount));
    rec.set(payrolldata::sraz::VERITEL, static_cast<std::int16_t>(company_->FundCode()));
    rec.set(payrolldata::sraz::CISDOKL, core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Windows1250, symbol2)));
    rec.set(payrolldata::sraz::PENUSTAV, payee);
    rec.set(payrolldata::sraz::VYSTUP, company_->Entry().Bank ? company_->Entry().Bank->OutputCode() : 0);
    std::array<std::uint8_t, kJointPaymentRecordLength> bytes{};
    std::copy_n(rec.Bytes().data(), kJointPaymentRecordLength, bytes.data());
    joint_->Append(bytes);
  }
  return true;
}

// ---- copies ----

bool TKonkrF::CopyFileToMedium(int target) {
  // Such a fund has no payment file of its own, so there is nothing to copy and the step counts as
  // done.
  if (PaysPerEmployee()) return true;
  const std::string name = OutputFileName(target);
  const std::string code = FundCode();
  if (!platform::is_plain_name(name)) {
    (void)core::InformOk("Chyba", "Název souboru pro fond " + code + " (" + name + ") není prostý název souboru");
    return false;
  }
  const std::string source = OutputPath(target);
  bool copied = false;

  // A confirmed skip is remembered in the member, so it also holds for the second file and for
  // later calls until ClearDisketteSkipped.
  if (BackupToDiskette() && !diskette_skipped_) {
    // Each refused or failed copy asks again, a bounded number of times,
    // so that a drive that never takes the file cannot hold the run.
    for (int attempt = 0; attempt < 10; ++attempt) {
      // The diskette is asked for with the first file alone; the second goes onto the same one.
      // Declining the skip uses up one of the ten attempts and asks again.
      if (target == 1 && core::InformOkCancel("Vložte disketu", "Vložte prázdnou disketu pro fond: " + code) != 1) {
        if (core::InformYesNo("Skutečně vynechat?",
                              "Chcete skutečně zápis souboru na disketu pro fond: " + code + " vynechat?",
                              false) == 6) {
          diskette_skipped_ = true;
          break;
        }
        continue;
      }
      const std::string drive = FolderWithSlash(std::string(1, env_.backup_drive) + ":\\");
      if (!drive.empty() && core::CopyFileWithProgress(source, drive + name)) {
        copied = true;
        break;
      }
      // The second file is tried once, since no prompt stands between its attempts and repeating
      // would meet the same diskette.
      if (target == 2) break;
    }
  }
  // The media do not exclude each other: this copy and the one to the disk folder are tried even
  // after the diskette succeeded, and one success is enough for the result.
  if (CopyToOtherMedium() && !OtherMediumFolder().empty()) {
    const std::string folder = FolderWithSlash(OtherMediumFolder());
    if (!folder.empty() && core::CopyFileWithProgress(source, folder + name)) copied = true;
  }
  if (!GetDiskFolder().empty()) {
    const std::string folder = FolderWithSlash(GetDiskFolder());
    if (!folder.empty() && core::CopyFileWithProgress(source, folder + name)) copied = true;
  }
  // Reached with no copy also when no medium is set up at all, which is why the message points to
  // the fund's parameters.
  if (!copied) {
    (void)core::InformOk("Kopie neprovedena", std::string("Nebyla provedena kopie ") + (target == 2 ? "2. " : "") +
                                                  "souboru" + " pro fond: " + code + "\r" +
                                                  "ani na jedno z úložišť ( disketa, jiné médium, disk )." +
                                                  "Donastavte v parametrech fondu nebo stav napravte. Jinak nelze "
                                                  "fondu zaslat !");
    return false;
  }
  return true;
}

// The second file is tried only after the first was copied.
bool TKonkrF::CopyFilesToMedia() { return CopyFileToMedium(1) && CopyFileToMedium(2); }

}  // namespace pel::payments
