/*
 * Converts the set of twenty item definitions to its fixed block and back, and keeps that block in
 * one file. Load reads the file through a stream of its own and fills the public set, which
 * callers then edit directly. Saving needs a second step first: OpenForUpdate takes the file and
 * refreshes the set, and WriteDefinitions writes the whole block through the stream it left open.
 * Edits therefore belong between those two calls, since the refresh replaces the set.
 */
#include "payrolldata/userdata/UserDataDefinitions.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/inform/F_Inform.h"
#include "base/files/S_Soubor.h"
#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "platform/bytes/record.h"
#include "records/layouts/duzd.h"

namespace pel::payrolldata {

namespace {

// A caption of an entry: its length byte and characters, cut to the field.
template <class F>
std::string Caption(platform::ConstByteView block, const F& f, int item) {
  // The field's width counts its length byte, so the text has one byte less: a name field of 21
  // bytes holds 20 characters.
  return payrolldata::GetUserDataText(block.field_bytes(f, item).data(), F::kWidth - 1);
}
template <class F>
void PutCaption(platform::ByteView block, const F& f, int item, const std::string& text) {
  payrolldata::PutUserDataText(block.writable_bytes(f, item).data(), text, F::kWidth - 1);
}

}  // namespace

// The block starts as zeros, so bytes that no field covers stay zero. Even an empty set does not
// encode to zeros alone: its entries carry their numbers, and their captions are spaces behind a
// length byte of 20 or 15.
std::vector<std::uint8_t> EncodeUserDataDefinitions(const TUserDataDefinitionSet& set) {
  std::vector<std::uint8_t> bytes(kUserDataDefinitionsSize, 0);
  platform::ByteView block{std::span<std::uint8_t>(bytes)};
  const auto flag = [](bool on) { return static_cast<std::uint8_t>(on ? 1 : 0); };
  for (int item = 1; item <= kUserDataItems; ++item) {
    // Items count from 1 in the block and from 0 in the array: item 3 is set[2], and its entry
    // starts at byte 2 * 251 = 502.
    const TUserDataEntry& d = set[static_cast<std::size_t>(item - 1)];
    block.set(duzd::CISLO, item, item);
    block.set(duzd::USED, item, flag(d.used));
    PutCaption(block, duzd::NAME, item, d.name);
    block.set(duzd::SHORTUSED, item, flag(d.short_text_used));
    PutCaption(block, duzd::SHORTCAPTION, item, d.short_text_caption);
    block.set(duzd::LONGUSED, item, flag(d.long_text_used));
    PutCaption(block, duzd::LONGCAPTION, item, d.long_text_caption);
    block.set(duzd::DATE1USED, item, flag(d.date1_used));
    PutCaption(block, duzd::DATE1CAPTION, item, d.date1_caption);
    block.set(duzd::DATE2USED, item, flag(d.date2_used));
    PutCaption(block, duzd::DATE2CAPTION, item, d.date2_caption);
  }
  return bytes;
}

// An entry's place decides which item it is; the stored number is not compared. Flags count as set
// for any nonzero byte, and bytes behind the block are ignored.
std::optional<TUserDataDefinitionSet> DecodeUserDataDefinitions(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < static_cast<std::size_t>(kUserDataDefinitionsSize)) return std::nullopt;
  const platform::ConstByteView block{bytes.first(duzd::kSize)};
  TUserDataDefinitionSet set;
  for (int item = 1; item <= kUserDataItems; ++item) {
    TUserDataEntry& d = set[static_cast<std::size_t>(item - 1)];
    d.used = block.u8(duzd::USED, item) != 0;
    d.name = Caption(block, duzd::NAME, item);
    d.short_text_used = block.u8(duzd::SHORTUSED, item) != 0;
    d.short_text_caption = Caption(block, duzd::SHORTCAPTION, item);
    d.long_text_used = block.u8(duzd::LONGUSED, item) != 0;
    d.long_text_caption = Caption(block, duzd::LONGCAPTION, item);
    d.date1_used = block.u8(duzd::DATE1USED, item) != 0;
    d.date1_caption = Caption(block, duzd::DATE1CAPTION, item);
    d.date2_used = block.u8(duzd::DATE2USED, item) != 0;
    d.date2_caption = Caption(block, duzd::DATE2CAPTION, item);
  }
  return set;
}

TDefUzivData::TDefUzivData(std::string path) : path_(std::move(path)) {}
// Defined here, where the stream's type is complete; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TDefUzivData::~TDefUzivData() { CloseStream(); }

void TDefUzivData::CloseStream() { stream_.reset(); }

// Gives up an update hold taken earlier, so OpenForUpdate has to be called again before a save.
// The set is emptied first, so that each error return leaves it empty.
int TDefUzivData::Load() {
  CloseStream();
  definitions = {};
  try {
    if (std::error_code ec; !std::filesystem::exists(path_, ec)) {
      // The new stream ends with this block, which closes the file before it is opened for reading
      // below.
      auto created = base::TCommonFileStream::CreateForUpdate(path_, 1);
      const auto empty = EncodeUserDataDefinitions({});
      created->WriteAt(empty.data(), kUserDataDefinitionsSize, 0);
    }
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", "Nepodařilo se založit soubor: " + path_);
    return 5;
  }
  std::unique_ptr<base::TCommonFileStream> reader;
  try {
    reader = base::TCommonFileStream::CreateForRead(path_, 0);
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", "Nepodařilo se otevřít pro čtení soubor: " + path_);
    return 8;
  }
  // A short or unreadable file keeps the empty set and is never rewritten
  // behind the clerk's back.
  std::vector<std::uint8_t> block(kUserDataDefinitionsSize, 0);
  std::optional<TUserDataDefinitionSet> read;
  try {
    // The size is checked before reading: a file of 300 bytes leaves the result unset and ends in
    // code 3, with its bytes untouched.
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

// Own stream first, because a hold still kept by this object would stand in the way of the new
// one. True means the file is held, even if the second read failed.
bool TDefUzivData::OpenForUpdate() {
  CloseStream();
  try {
    stream_ = base::TCommonFileStream::CreateForUpdate(path_, 0);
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
    // Thrown inside the try so that a save without an open file ends in the same message and false
    // as a failed write. After a successful write the stream stays open, so further saves can
    // follow.
    if (!stream_) throw std::runtime_error("not open");
    const auto block = EncodeUserDataDefinitions(definitions);
    stream_->WriteAt(block.data(), kUserDataDefinitionsSize, 0);
    return true;
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", "Nepodařilo se zapsat soubor definicí uživatelských dat");
    return false;
  }
}

// The right is checked before the file is touched, so a user in state 2 never takes the hold away
// from an editor; states 0 and 1 go on to the open.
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

// Empty without start parameters. The folder and the name are joined with no separator added.
std::string UserDataDefinitionsPath() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (!start) return {};
  return start->GetModuleDataDir(2) + base::PersonnelFileNames().UserDataDefs();
}

}  // namespace pel::payrolldata
