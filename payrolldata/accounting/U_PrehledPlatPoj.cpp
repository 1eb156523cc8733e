#include "payrolldata/accounting/U_PrehledPlatPoj.h"

#include <algorithm>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/files/TCommonException.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

namespace le = platform::le;

// The seven numbers and their offsets; then the two dates.
struct NumberField {
  std::string_view key;
  std::size_t offset;
};
constexpr NumberField kNumbers[] = {
    {"P_PojK", 0},   {"P_PocetZamPrehled", 4}, {"P_PocetZamPlatci", 8}, {"P_VymZakladZP", 12},
    {"P_Pojistne", 16}, {"P_PojistneO", 20},   {"P_PojistneZ", 24},
};
constexpr NumberField kDates[] = {{"P_Splatnost", 28}, {"P_DatOpravy", 32}};

core::TYPDATUM GetDate(const std::uint8_t* p) {
  return core::TYPDATUM{p[0], p[1], le::get_u16(p + 2)};
}
void PutDate(std::uint8_t* p, const core::TYPDATUM& d) {
  p[0] = d.DEN;
  p[1] = d.MES;
  le::put_u16(p + 2, d.ROK);
}

void ShowFileError(const std::exception& e) {
  if (const auto* common = dynamic_cast<const params::TCommonException*>(&e))
    common->Show();
  else
    platform::show_message("Chyba", e.what(), 'E');
}

}  // namespace

// ---- record ---------------------------------------------------------------------

bool Type_PrehledPlatPoj_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  for (const auto& f : kNumbers) {
    if (key == f.key) {
      const std::int32_t n = le::get_i32(record_.data() + f.offset);
      value = n;
      text = std::to_string(n);
      return true;
    }
  }
  for (const auto& f : kDates) {
    if (key == f.key) {
      text = core::DateToTextMask(GetDate(record_.data() + f.offset), "DD.MM.RRRR", true);
      return true;
    }
  }
  if (key == "ZpZkr") return insurer_ ? insurer_->GetItemByKey("ZpZkr", text, value) : true;
  return true;
}

bool Type_PrehledPlatPoj_obj::SetItemByKey(std::string_view key, std::string_view text) {
  for (const auto& f : kNumbers) {
    if (key == f.key) {
      int code = 0;
      std::int32_t n = 0;
      try {
        n = core::ValInt(core::TrimSpaces(text), code);
      } catch (const core::RangeError&) {
        code = 1;
      }
      if (code != 0) n = f.offset == 0 ? 99 : 0;
      le::put_i32(record_.data() + f.offset, n);
      return true;
    }
  }
  for (const auto& f : kDates) {
    if (key == f.key) {
      core::TYPDATUM d{};
      if (!core::DotTextToDate(text, true, d)) d = core::TYPDATUM{};
      PutDate(record_.data() + f.offset, d);
      return true;
    }
  }
  return true;
}

// ---- stream ---------------------------------------------------------------------

TPrehledPlatPojStream::TPrehledPlatPojStream(const std::string& path, const params::TOpenSpec& open)
    : params::TExtFixedFileStream(path, open, kPrehledPlatPojRecordLength) {
  SetHeaderSize(0);
}

TPrehledPlatPojStream::~TPrehledPlatPojStream() = default;

std::unique_ptr<TPrehledPlatPojStream> TPrehledPlatPojStream::CreateForRead(const std::string& path) {
  return std::make_unique<TPrehledPlatPojStream>(path, params::TOpenSpec::ForRead(0));
}
std::unique_ptr<TPrehledPlatPojStream> TPrehledPlatPojStream::CreateForUpdate(const std::string& path) {
  return std::make_unique<TPrehledPlatPojStream>(path, params::TOpenSpec::ForUpdate(0));
}
std::unique_ptr<TPrehledPlatPojStream> TPrehledPlatPojStream::CreateNew(const std::string& path) {
  return std::make_unique<TPrehledPlatPojStream>(path, params::TOpenSpec::ForNew(0));
}

std::int32_t TPrehledPlatPojStream::EntryCount() { return std::max(0, GetRecordCount() - 1); }

int TPrehledPlatPojStream::ReadEntry(Type_PrehledPlatPoj_obj& record, std::int32_t n) {
  TPrehledPlatPojRecord raw{};
  try {
    if (ReadRawRecord(raw, n + 1)) {
      record.AssignRecord(raw);
      return 0;
    }
    platform::show_message("Chyba", "Chyba čtení z disku", 'E');
  } catch (const std::exception& e) {
    ShowFileError(e);
  }
  record.AssignRecord(TPrehledPlatPojRecord{});
  return 3;
}

bool TPrehledPlatPojStream::WriteEntry(const Type_PrehledPlatPoj_obj& record) {
  try {
    if (WriteCurrentRecord(record.Record())) return true;
    platform::show_message("Chyba", "Chyba zápisu na disk", 'E');
  } catch (const std::exception& e) {
    ShowFileError(e);
  }
  return false;
}

// ---- list -----------------------------------------------------------------------

TExtObjectListPrehledPlatPoj::TExtObjectListPrehledPlatPoj() { InitSortFunctions(); }

TExtObjectListPrehledPlatPoj::~TExtObjectListPrehledPlatPoj() { CloseFile(); }

void TExtObjectListPrehledPlatPoj::OpenForRead() { stream_ = TPrehledPlatPojStream::CreateForRead(GetFileName()); }
void TExtObjectListPrehledPlatPoj::OpenForWrite() {
  CloseFile();
  stream_ = TPrehledPlatPojStream::CreateForUpdate(GetFileName());
}
void TExtObjectListPrehledPlatPoj::CreateNewFile() { stream_ = TPrehledPlatPojStream::CreateNew(GetFileName()); }
void TExtObjectListPrehledPlatPoj::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListPrehledPlatPoj::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  filtered_ = false;
  if (const params::TParamSpust_obj* start = params::StartParamsOrNull())
    SetFileName(start->GetPremiumPaymentsOverviewFilePath());
  CloseFile();
  OpenForRead();
  const std::int32_t count = stream_->EntryCount();
  for (std::int32_t n = 0; n < count; ++n) {
    auto item = std::make_unique<Type_PrehledPlatPoj_obj>();
    if (stream_->ReadEntry(*item, n) != 0) {
      Clear();
      return core::LoadResult::NotLoaded;
    }
    if (!filter || filter(item.get(), n))
      Add(std::move(item));
    else
      filtered_ = true;
  }
  return core::LoadResult::Loaded;
}

bool TExtObjectListPrehledPlatPoj::SaveAll() {
  if (!stream_ || !stream_->IsWritable()) return false;
  if (filtered_) return RefuseFilteredSave("Přehledy plateb pojistného");
  if (!stream_->SeekChecked(0)) return false;
  for (int i = 0; i < Count(); ++i)
    if (!stream_->WriteEntry(*RecordAt(i))) return false;
  stream_->TruncateAtPosition();
  return true;
}

}  // namespace pel::payrolldata
