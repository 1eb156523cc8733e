#include "tools/halvex/slot_list.h"

#include <filesystem>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParamStream.h"
#include "params/company/Type_Param_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"

namespace fs = std::filesystem;

namespace pel::halvex {

namespace {

bool IsFolderSlotList(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

SlotEntry::SlotEntry() = default;
SlotEntry::~SlotEntry() = default;

// The record's items are read from their places in the memory record, so
// that the helper needs no record definitions of an installed suite.
std::string SlotEntry::Name() const {
  if (!record) return status;
  return core::TrimRepeated(" ", core::ToUtf8(core::CodeTable::Windows1250, params::MemText(record->Record(), params::item::P001)), false, true);
}
std::string SlotEntry::CompanyIdText() const {
  if (!record) return {};
  const std::int32_t id = CompanyId();
  return id >= 0 && id < 100000000 ? core::IntToStrPadLeft("0", id, 8) : core::IntToString(id);
}
std::int32_t SlotEntry::CompanyId() const {
  return record ? params::MemI32(record->Record(), params::item::P002) : 0;
}
std::uint8_t SlotEntry::Division() const {
  return record ? params::MemU8(record->Record(), params::item::Q005) : 0;
}
std::uint8_t SlotEntry::PlantNumber() const {
  return record ? params::MemU8(record->Record(), params::item::P007) : 0;
}
bool SlotEntry::IsStateOut() const { return record && params::MemI32(record->Record(), params::item::P023) != 0; }
std::string SlotEntry::DisplayLine() const { return core::IntToString(number) + ". " + Name(); }

std::string StatusTextWithPeriod(const std::string& text, int month, int state) {
  const std::string code = base::ProcessingStateCode(state);
  if (month == 0 || code.empty()) return text;
  return text + " [ " + code + " " + core::IntToStrPadLeft("0", month, 2) + " ]";
}

TExtObjectListParams::TExtObjectListParams(bool pending_files, std::string program_root, std::string data_root)
    : pending_(pending_files), program_root_(std::move(program_root)), data_root_(std::move(data_root)) {}

TExtObjectListParams::~TExtObjectListParams() = default;

std::unique_ptr<TExtObjectListParams> TExtObjectListParams::CreateValidCopy(const TExtObjectListParams& from) {
  auto copy = std::make_unique<TExtObjectListParams>(from.pending_, from.program_root_, from.data_root_);
  for (SlotEntry* e : from.view_)
    if (e->kind == kSlotValid) copy->view_.push_back(e);
  return copy;
}

void TExtObjectListParams::Add(std::unique_ptr<SlotEntry> entry) {
  view_.push_back(entry.get());
  owned_.push_back(std::move(entry));
}

bool TExtObjectListParams::Load(bool only_valid) {
  for (int n = 0; n < kSlotCount; ++n) LoadSlot(n, only_valid);
  return true;
}

void TExtObjectListParams::LoadSlot(int number, bool only_valid) {
  auto entry = std::make_unique<SlotEntry>();
  entry->number = number;
  entry->start = base::TParamSpust_obj::CreateForCompany(program_root_, data_root_, static_cast<std::uint8_t>(number));
  entry->start->FindCurrentPeriod(false);
  const int month = entry->start->GetMonth();
  const int state = entry->start->GetState();
  const bool has_period = month != 0 && state != 0;
  const auto status_entry = [&](std::uint8_t kind, const std::string& text) {
    if (only_valid) return;
    entry->kind = kind;
    entry->status = StatusTextWithPeriod(text, month, state);
    Add(std::move(entry));
  };

  const std::string folder = pending_ ? entry->start->GetGlobalExeDir()
                                      : (has_period ? entry->start->GetPeriodDataDir(0) : std::string());
  if (!pending_ && only_valid &&
      (folder.empty() || !core::FileMaskExists(folder + "*.*") || !core::FolderHasOtherFiles(folder, "*.LCK")))
    return;
  const std::string file =
      pending_ ? folder + "PARAML" + core::IntToString(number) + ".DTA" : entry->start->GetParamFilePath();
  if (folder.empty() || !IsFolderSlotList(folder)) return status_entry(kSlotUnused, "* Zatím nepoužitý adresář");
  if (!IsFile(file)) return status_entry(kSlotNoParamFile, "* Pravděpodobně nepoužívaný adresář");

  // The parameter file's length tells its generation: the two older
  // layouts are known but must be restructured first; a file of another
  // length than one current record is not one we can read.
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size == 1003) return status_entry(kSlotOldLayout, "* Data nejsou restrukturována (formát Do 2004)");
  if (!ec && size == 2000)
    return status_entry(kSlotOldLayout, "* Data nejsou restrukturována (formát Od 2004 Do 2014)");
  if (size != static_cast<std::uintmax_t>(params::kParamFileRecordSize) || ec)
    return status_entry(kSlotUnreadable, "* Data nebyla rozpoznána");
  std::unique_ptr<params::TParamStream> stream;
  try {
    if (pending_) {
      stream = params::TParamStream::CreateForRead(file);
    } else {
      entry->start->EnsureParamLockFile();
      stream = params::TParamStream::CreateSharedReadWrite(file);
    }
  } catch (const std::exception&) {
    stream.reset();
  }
  if (!stream) return status_entry(kSlotUnreadable, "* Data nelze zjistit (nedostatečná práva?)");
  params::ParamRecord memory{};
  bool read = false;
  try {
    read = stream->ReadRecord(memory, false) != base::TReadLockResult::NotRead;
  } catch (const std::exception&) {
    read = false;
  }
  stream.reset();
  if (!read) return status_entry(kSlotUnreadable, "* Data nešlo načíst");
  if (params::MemI32(memory, params::item::P002) == 0)
    return status_entry(kSlotNotFilled, "* Soubor parametrů nevyplněn");
  entry->record = params::Type_Param_obj::CreateFromBuffer(memory);
  entry->kind = kSlotValid;
  Add(std::move(entry));
}

SlotEntry* TExtObjectListParams::Item(int index) const {
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků je menší než hledaný Index: " + core::IntToString(Count() - 1) +
                               " < " + core::IntToString(index),
                           'E');
    return nullptr;
  }
  return view_[static_cast<std::size_t>(index)];
}

int TExtObjectListParams::IndexOfKind(std::uint8_t kind) const {
  for (int i = 0; i < Count(); ++i)
    if (view_[static_cast<std::size_t>(i)]->kind == kind) return i;
  return -1;
}

int TExtObjectListParams::PreferredTargetIndex() const {
  for (const std::uint8_t kind : {kSlotUnused, kSlotNoParamFile, kSlotNotFilled, kSlotUnreadable, kSlotValid}) {
    const int i = IndexOfKind(kind);
    if (i >= 0) return i;
  }
  return 0;
}

bool TExtObjectListParams::HasValidCompany() const { return IndexOfKind(kSlotValid) >= 0; }

}  // namespace pel::halvex
