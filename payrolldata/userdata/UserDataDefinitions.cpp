#include "payrolldata/userdata/UserDataDefinitions.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/inform/F_Inform.h"
#include "params/files/S_Soubor.h"
#include "params/start/DataFileNames.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/userdata/U_UzivData.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

namespace {

namespace le = platform::le;

// Offsets inside an entry; each text is a length byte and its characters.
constexpr int kUsed = 4, kName = 5, kShortUsed = 26, kShortCaption = 27, kLongUsed = 48, kLongCaption = 49,
              kDate1Used = 70, kDate1Caption = 71, kDate2Used = 92, kDate2Caption = 93;

}  // namespace

std::vector<std::uint8_t> EncodeUserDataDefinitions(const TUserDataDefinitionSet& set) {
  std::vector<std::uint8_t> block(kUserDataDefinitionsSize, 0);
  for (int i = 0; i < kUserDataItems; ++i) {
    std::uint8_t* e = block.data() + static_cast<std::ptrdiff_t>(i) * kUserDataEntrySize;
    const TUserDataEntry& d = set[static_cast<std::size_t>(i)];
    le::put_i32(e, i + 1);
    e[kUsed] = d.used ? 1 : 0;
    payrolldata::PutUserDataText(e + kName, d.name, 20);
    e[kShortUsed] = d.short_text_used ? 1 : 0;
    payrolldata::PutUserDataText(e + kShortCaption, d.short_text_caption, 20);
    e[kLongUsed] = d.long_text_used ? 1 : 0;
    payrolldata::PutUserDataText(e + kLongCaption, d.long_text_caption, 20);
    e[kDate1Used] = d.date1_used ? 1 : 0;
    payrolldata::PutUserDataText(e + kDate1Caption, d.date1_caption, 15);
    e[kDate2Used] = d.date2_used ? 1 : 0;
    payrolldata::PutUserDataText(e + kDate2Caption, d.date2_caption, 15);
  }
  return block;
}

std::optional<TUserDataDefinitionSet> DecodeUserDataDefinitions(std::span<const std::uint8_t> block) {
  if (block.size() < static_cast<std::size_t>(kUserDataDefinitionsSize)) return std::nullopt;
  TUserDataDefinitionSet set;
  for (int i = 0; i < kUserDataItems; ++i) {
    const std::uint8_t* e = block.data() + static_cast<std::ptrdiff_t>(i) * kUserDataEntrySize;
    TUserDataEntry& d = set[static_cast<std::size_t>(i)];
    d.used = e[kUsed] != 0;
    d.name = payrolldata::GetUserDataText(e + kName, 20);
    d.short_text_used = e[kShortUsed] != 0;
    d.short_text_caption = payrolldata::GetUserDataText(e + kShortCaption, 20);
    d.long_text_used = e[kLongUsed] != 0;
    d.long_text_caption = payrolldata::GetUserDataText(e + kLongCaption, 20);
    d.date1_used = e[kDate1Used] != 0;
    d.date1_caption = payrolldata::GetUserDataText(e + kDate1Caption, 15);
    d.date2_used = e[kDate2Used] != 0;
    d.date2_caption = payrolldata::GetUserDataText(e + kDate2Caption, 15);
  }
  return set;
}

TDefUzivData::TDefUzivData(std::string path) : path_(std::move(path)) {}
TDefUzivData::~TDefUzivData() { CloseStream(); }

void TDefUzivData::CloseStream() { stream_.reset(); }

int TDefUzivData::Load() {
  CloseStream();
  definitions = {};
  try {
    if (std::error_code ec; !std::filesystem::exists(path_, ec)) {
      auto created = params::TCommonFileStream::CreateForUpdate(path_, 1);
      const auto empty = EncodeUserDataDefinitions({});
      created->WriteAt(empty.data(), kUserDataDefinitionsSize, 0);
    }
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", "Nepodařilo se založit soubor: " + path_);
    return 5;
  }
  std::unique_ptr<params::TCommonFileStream> reader;
  try {
    reader = params::TCommonFileStream::CreateForRead(path_, 0);
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", "Nepodařilo se otevřít pro čtení soubor: " + path_);
    return 8;
  }
  // A short or unreadable file keeps the empty set and is never rewritten
  // behind the clerk's back.
  std::vector<std::uint8_t> block(kUserDataDefinitionsSize, 0);
  std::optional<TUserDataDefinitionSet> read;
  try {
    if (reader->GetSize() >= kUserDataDefinitionsSize) {
      reader->ReadAt(block.data(), kUserDataDefinitionsSize, 0);
      read = DecodeUserDataDefinitions(block);
    }
  } catch (const std::exception&) {
    read.reset();
  }
  if (!read) {
    (void)core::InformOk("Chyba", "Nepodařilo se načíst soubor definicí uživatelských dat");
    return 3;
  }
  definitions = *read;
  return 0;
}

bool TDefUzivData::OpenForUpdate() {
  CloseStream();
  try {
    stream_ = params::TCommonFileStream::CreateForUpdate(path_, 0);
  } catch (const std::exception&) {
    stream_.reset();
  }
  if (stream_ == nullptr) return false;
  // Another editor may have saved between the load and this open: the set
  // is read again under the hold, so that a save never puts the older
  // definitions back over his. A block that cannot be read keeps the set
  // as loaded (its load has said so).
  try {
    if (stream_->GetSize() >= kUserDataDefinitionsSize) {
      std::vector<std::uint8_t> block(kUserDataDefinitionsSize, 0);
      stream_->ReadAt(block.data(), kUserDataDefinitionsSize, 0);
      if (const std::optional<TUserDataDefinitionSet> read = DecodeUserDataDefinitions(block)) definitions = *read;
    }
  } catch (const std::exception&) {
    // The set stays as loaded.
  }
  return true;
}

bool TDefUzivData::WriteDefinitions() {
  try {
    if (!stream_) throw std::runtime_error("not open");
    const auto block = EncodeUserDataDefinitions(definitions);
    stream_->WriteAt(block.data(), kUserDataDefinitionsSize, 0);
    return true;
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", "Nepodařilo se zapsat soubor definicí uživatelských dat");
    return false;
  }
}

bool OpenUserDataDefinitionsForEditing(TDefUzivData& definitions, int access_state) {
  if (access_state > 1) {
    (void)core::InformOk("Info", "Nejsou práva pro editaci - data pouze ke čtení");
    return false;
  }
  if (!definitions.OpenForUpdate()) {
    (void)core::InformOk("Info", "Nelze otevřít výhradně - data pouze ke čtení");
    return false;
  }
  return true;
}

std::string UserDataDefinitionsPath() {
  const params::TParamSpust_obj* start = params::StartParamsOrNull();
  if (!start) return {};
  return start->GetModuleDataDir(2) + params::PersonnelFileNames().UserDataDefs();
}

}  // namespace pel::payrolldata
