/*
 * Converts the bonus request between its memory record and the longer file record, and runs
 * loading, editing and saving on the pair of files. Packing and unpacking share one block table,
 * so a changed offset there affects both directions. The stream moves a single record, at index 0,
 * through a zeroed buffer, and the object above it picks the file, opens it and hands its record
 * to the stream. A save needs an earlier successful opening for update.
 */
#include "filings/tax/BonusRequest.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "filings/tax/TaxFilePair.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/mesdanbon.h"

namespace pel::filings::tax {

namespace {

// The identification block at its own place, the request's two blocks of
// named fields where the file's kind places them, then the blocks it moves
// as they stand.
constexpr TTaxFileBlock kBlocks[] = {
    {0, 1043, 0},
    {mb1::bonus_mesic.offset, 36, mesdanbon::BONUS_MESIC.kOffset},
    {mb1::kc_vraceni.offset, 246, mesdanbon::KC_VRACENI.kOffset},
    {1325, 22, 2497},
    {1347, 77, 2996},
    {1424, 288, 3495},
};
// Each block keeps the memory's order of its fields.
static_assert(mesdanbon::ZAD_TYP.kOffset - mesdanbon::BONUS_MESIC.kOffset ==
              mb1::zad_typ.offset - mb1::bonus_mesic.offset);
// The distance is 1324 - 1079 = 245, so vr_zpusob is the last byte of the 246-byte block. A field
// moved in one layout alone would stop the build here.
static_assert(mesdanbon::VR_ZPUSOB.kOffset - mesdanbon::KC_VRACENI.kOffset ==
              mb1::vr_zpusob.offset - mb1::kc_vraceni.offset);

// Both codes are constants of this form. Setting them after unpacking too means that whatever the
// file holds there is replaced.
void FixCodes(Type_MesDanBon_obj::Record& r) {
  r.SetRawText(mb1::dokument.offset, 3, "MB1");
  r.SetRawText(mb1::k_uladis.offset, 3, "DPZ");
}

}  // namespace

// A longer buffer is accepted, but just its first 4999 bytes are handed on for packing.
void PackBonusRequestRecord(const Type_MesDanBon_obj::Record& record, std::span<std::uint8_t> file) {
  if (file.size() < static_cast<std::size_t>(kBonusRequestFileRecordLength))
    throw std::length_error("bonus request file record too short");
  // The codes are set in a copy, so packing leaves the caller's record as it was.
  Type_MesDanBon_obj::Record r = record;
  FixCodes(r);
  PackTaxFileBlocks(kBlocks, r.Span(), file.first(static_cast<std::size_t>(kBonusRequestFileRecordLength)));
}

void UnpackBonusRequestRecord(std::span<const std::uint8_t> file, Type_MesDanBon_obj::Record& record) {
  if (file.size() < static_cast<std::size_t>(kBonusRequestFileRecordLength))
    throw std::length_error("bonus request file record too short");
  UnpackTaxFileBlocks(kBlocks, file, record.Span());
  FixCodes(record);
  // The byte at the field's offset is the text length, and there is room for two characters before
  // zast_nazev begins at 708. A length of 3 or more would reach into that field, so the text
  // becomes "--".
  if (record.U8(mb1::zast_kod.offset) > 2) record.SetRawText(mb1::zast_kod.offset, 2, "--");
}

TMesDanBonStream::TMesDanBonStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kBonusRequestFileRecordLength) {}

TMesDanBonStream::~TMesDanBonStream() = default;

std::unique_ptr<TMesDanBonStream> TMesDanBonStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TMesDanBonStream>(path, base::TOpenSpec::ForRead(mode));
}

std::unique_ptr<TMesDanBonStream> TMesDanBonStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TMesDanBonStream>(path, base::TOpenSpec::ForUpdate(mode));
}

// The record is cleared before reading, so after a result of 3 the caller holds an empty record
// and not the former one.
std::uint8_t TMesDanBonStream::ReadBonusRecord(Type_MesDanBon_obj::Record& record) {
  record.Clear();
  std::vector<std::uint8_t> file(static_cast<std::size_t>(kBonusRequestFileRecordLength), 0);
  if (!ReadTaxFileRecord(*this, file, 0)) return 3;
  UnpackBonusRequestRecord(file, record);
  return 0;
}

bool TMesDanBonStream::WriteBonusRecord(const Type_MesDanBon_obj::Record& record) {
  // The blocks don't cover the file record, so the zeros put here are what the gaps between them
  // hold.
  std::vector<std::uint8_t> file(static_cast<std::size_t>(kBonusRequestFileRecordLength), 0);
  PackBonusRequestRecord(record, file);
  return WriteTaxFileRecord(*this, file, 0);
}

// Without start parameters the paths stay unset and construction still succeeds.
TMesDanBon_obj::TMesDanBon_obj() {
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull())
    file_.SetPaths(sp->GetNmdbFilePath(), sp->GetEmdbFilePath());
}

TMesDanBon_obj::TMesDanBon_obj(std::string new_path, std::string edited_path)
    : file_(std::move(new_path), std::move(edited_path)) {}

TMesDanBon_obj::~TMesDanBon_obj() = default;

// The record is read into a local and taken over on result 0, so a failed load keeps the object's
// present fields. The file stays open afterwards.
std::uint8_t TMesDanBon_obj::Load() {
  file_.ChooseFile();
  if (!OpenForRead()) return 4;
  Record r;
  const std::uint8_t result = file_.OpenStream()->ReadBonusRecord(r);
  if (result == 0) SetRecord(r);
  return result;
}

// Opening failures arrive as exceptions and end here as an error box and false.
bool TMesDanBon_obj::OpenForRead() {
  try {
    file_.OpenRead();
  } catch (const std::exception& e) {
    platform::dialog_host().show_message(platform::Message{"Chyba", e.what(), 'E'});
    return false;
  }
  return true;
}

// Update is tried first. If that fails, the user is told the file is busy and a read-only opening
// follows; should that fail too, a second box appears before 8 is returned.
std::uint8_t TMesDanBon_obj::OpenForEdit(const std::string& hint) {
  if (file_.TryOpenUpdate()) return 0;
  ShowTaxFileBusy("měsíčního daňového bonusu", hint);
  return OpenForRead() ? 1 : 8;
}

// Leaves the stream open, so further saves can follow. The session is told of the save after the
// write has succeeded, not before.
bool TMesDanBon_obj::Save() {
  if (!file_.Writable()) return false;
  Record r;
  CopyRecordTo(r);
  if (!file_.OpenStream()->WriteBonusRecord(r)) return false;
  file_.NoteSaved();
  return true;
}

void TMesDanBon_obj::CloseFile() { file_.Close(); }

}  // namespace pel::filings::tax
