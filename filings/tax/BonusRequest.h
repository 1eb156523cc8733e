/*
 * Describes the monthly bonus request at three levels: the named fields of the memory record, the
 * stream that translates that record to and from its file form, and the object that joins the
 * record to a pair of files. Field values go through the access base class using the descriptors
 * in mb1, while whole records are copied for reading and writing. Callers load or open first, save
 * while the file is writable, and close at the end.
 */
#pragma once
// The employer's monthly request for the missing tax bonus of the processed
// month: one 1712-byte memory record kept as one 4999-byte record in the
// period's MZ_NMDB.DTA (as generated) or MZ_EMDB.DTA (after the user saved
// an edit), no label, six blocks at their places and zeros between.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "filings/tax/TaxFields.h"
#include "filings/tax/TaxFilePair.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"

namespace pel::filings::tax {

// Equals the end of the last block moved to the file: 1424 + 288 = 1712.
inline constexpr std::size_t kBonusRequestRecordSize = 1712;
// The last block ends at 3495 + 288 = 3783, so the remaining 1216 bytes of the file record belong
// to no block.
inline constexpr std::int32_t kBonusRequestFileRecordLength = 4999;

// The fields at their memory offsets (file offsets below 1043 are the same;
// 1499.. of the file is 1043.. of memory, 1998.. is 1079..).
namespace mb1 {
// Each descriptor gives a number, a name, the memory offset, the kind and the text length. A text
// takes one byte more than its length, for the length byte in front: c_orient fills 4 to 8, and
// c_pop follows at 9. Offsets have to allow for that byte when a field is added or resized.
inline constexpr TTaxField c_orient{7902, "c_orient", 4, TaxFieldKind::Text, 4};
inline constexpr TTaxField c_pop{7903, "c_pop", 9, TaxFieldKind::Int32, 0};
inline constexpr TTaxField dic{7904, "dic", 13, TaxFieldKind::Text, 10};
inline constexpr TTaxField jmeno{7905, "jmeno", 24, TaxFieldKind::Text, 20};
inline constexpr TTaxField naz_obce{7906, "naz_obce", 45, TaxFieldKind::Text, 48};
inline constexpr TTaxField opr_jmeno{7907, "opr_jmeno", 94, TaxFieldKind::Text, 20};
inline constexpr TTaxField opr_postaveni{7908, "opr_postaveni", 115, TaxFieldKind::Text, 40};
inline constexpr TTaxField opr_prijmeni{7909, "opr_prijmeni", 156, TaxFieldKind::Text, 36};
inline constexpr TTaxField prijmeni{7910, "prijmeni", 193, TaxFieldKind::Text, 36};
inline constexpr TTaxField psc{7911, "psc", 230, TaxFieldKind::Text, 10};
// Fills 241 to 495; byte 496 belongs to no field, so the next offset can't be found by adding up
// the lengths here.
inline constexpr TTaxField email{7912, "", 241, TaxFieldKind::Text, 254};
inline constexpr TTaxField sest_jmeno{7913, "sest_jmeno", 497, TaxFieldKind::Text, 20};
inline constexpr TTaxField sest_prijmeni{7914, "sest_prijmeni", 518, TaxFieldKind::Text, 36};
inline constexpr TTaxField sest_telef{7915, "sest_telef", 555, TaxFieldKind::Text, 14};
inline constexpr TTaxField sest_titul{7916, "sest_titul", 570, TaxFieldKind::Text, 10};
inline constexpr TTaxField titul{7917, "titul", 581, TaxFieldKind::Text, 10};
// A Char is one bare byte without a length in front, which is why ulice starts at 593.
inline constexpr TTaxField typ_ds{7918, "typ_ds", 592, TaxFieldKind::Char, 0};
inline constexpr TTaxField ulice{7919, "ulice", 593, TaxFieldKind::Text, 38};
// A date takes four bytes, 632 to 635.
inline constexpr TTaxField zast_dat_nar{7920, "zast_dat_nar", 632, TaxFieldKind::Date, 0};
inline constexpr TTaxField zast_ev_cislo{7921, "zast_ev_cislo", 636, TaxFieldKind::Text, 36};
inline constexpr TTaxField zast_ic{7922, "zast_ic", 673, TaxFieldKind::Text, 10};
inline constexpr TTaxField zast_jmeno{7923, "zast_jmeno", 684, TaxFieldKind::Text, 20};
// Reading the file checks this length byte and puts "--" in place of a text that claims more than
// two characters.
inline constexpr TTaxField zast_kod{7924, "zast_kod", 705, TaxFieldKind::Text, 2};
inline constexpr TTaxField zast_nazev{7925, "zast_nazev", 708, TaxFieldKind::Text, 36};
inline constexpr TTaxField zast_prijmeni{7926, "zast_prijmeni", 745, TaxFieldKind::Text, 36};
inline constexpr TTaxField zast_typ{7927, "zast_typ", 782, TaxFieldKind::Char, 0};
inline constexpr TTaxField zkrobchjm{7928, "zkrobchjm", 783, TaxFieldKind::Text, 254};
// The last named field of the first block, ending at 1041. Up to here, memory and file offsets
// agree.
inline constexpr TTaxField c_pracufo{7929, "c_pracufo", 1038, TaxFieldKind::Int32, 0};
// Starts the second block of 36 bytes, up to zad_typ at 1078. The distance to the file offset is
// 1499 - 1043 = 456 for the entire block, so bonus_rok at 1044 lies at 1500.
inline constexpr TTaxField bonus_mesic{7931, "bonus_mesic", 1043, TaxFieldKind::Byte, 0};
inline constexpr TTaxField bonus_rok{7932, "bonus_rok", 1044, TaxFieldKind::UInt16, 0};
inline constexpr TTaxField c_ufo_cil{7933, "c_ufo_cil", 1046, TaxFieldKind::Int32, 0};
inline constexpr TTaxField d_bonus{7934, "d_bonus", 1050, TaxFieldKind::Date, 0};
// Overwritten with MB1 on packing and on unpacking, so a value set by a caller doesn't reach the
// file; k_uladis is treated likewise with DPZ.
inline constexpr TTaxField dokument{7935, "dokument", 1054, TaxFieldKind::Text, 3};
inline constexpr TTaxField k_uladis{7936, "k_uladis", 1058, TaxFieldKind::Text, 3};
// The generator keeps this total equal to kc_zalohy plus kc_bonus_vl.
inline constexpr TTaxField kc_bonus_celk{7937, "kc_bonus_celk", 1062, TaxFieldKind::Int32, 0};
inline constexpr TTaxField kc_bonus_vl{7938, "kc_bonus_vl", 1066, TaxFieldKind::Int32, 0};
inline constexpr TTaxField kc_ponech{7939, "kc_ponech", 1070, TaxFieldKind::Int32, 0};
inline constexpr TTaxField kc_zalohy{7940, "kc_zalohy", 1074, TaxFieldKind::Int32, 0};
inline constexpr TTaxField zad_typ{7941, "zad_typ", 1078, TaxFieldKind::Char, 0};
// Starts the third block of 246 bytes, at 1998 in the file, which makes the distance 919 from here
// to vr_zpusob.
inline constexpr TTaxField kc_vraceni{7942, "kc_vraceni", 1079, TaxFieldKind::Int32, 0};
inline constexpr TTaxField vr_pbu{7943, "vr_pbu", 1083, TaxFieldKind::Text, 6};
inline constexpr TTaxField vr_c_komds{7944, "vr_c_komds", 1090, TaxFieldKind::Text, 10};
// Kept as text because the leading zeros of a bank code count.
inline constexpr TTaxField vr_k_bank{7945, "vr_k_bank", 1101, TaxFieldKind::Text, 4};
inline constexpr TTaxField vr_sp_symb{7946, "vr_sp_symb", 1106, TaxFieldKind::Text, 10};
inline constexpr TTaxField vr_naz_bank{7947, "vr_naz_bank", 1117, TaxFieldKind::Text, 30};
inline constexpr TTaxField vr_c_obce{7948, "vr_c_obce", 1148, TaxFieldKind::Int32, 0};
inline constexpr TTaxField vr_c_orient{7949, "vr_c_orient", 1152, TaxFieldKind::Text, 4};
inline constexpr TTaxField vr_c_pop{7950, "vr_c_pop", 1157, TaxFieldKind::Int32, 0};
inline constexpr TTaxField vr_jmeno{7951, "vr_jmeno", 1161, TaxFieldKind::Text, 20};
inline constexpr TTaxField vr_prijmeni{7952, "vr_prijmeni", 1182, TaxFieldKind::Text, 36};
inline constexpr TTaxField vr_titul{7953, "vr_titul", 1219, TaxFieldKind::Text, 10};
inline constexpr TTaxField vr_ulice{7954, "vr_ulice", 1230, TaxFieldKind::Text, 38};
inline constexpr TTaxField vr_naz_obce{7955, "vr_naz_obce", 1269, TaxFieldKind::Text, 48};
inline constexpr TTaxField vr_psc{7956, "vr_psc", 1318, TaxFieldKind::Text, 5};
// The last named byte. The bytes from 1325 to 1711 have no descriptors and travel to the file and
// back unchanged, so code that rebuilds a record from its fields would lose them.
inline constexpr TTaxField vr_zpusob{7957, "vr_zpusob", 1324, TaxFieldKind::Char, 0};
}  // namespace mb1

// Holds the record and gets its typed getters and setters from the base class, which takes this
// class as its parameter and reaches the bytes through FieldBytes. It knows nothing of files, so a
// request can be filled in memory and packed directly, as the generator does.
class Type_MesDanBon_obj : public TTaxFieldAccess<Type_MesDanBon_obj> {
 public:
  using Record = platform::ByteRecord<kBonusRequestRecordSize>;
  Type_MesDanBon_obj() = default;
  virtual ~Type_MesDanBon_obj() = default;

  // Gives the live buffer, not a copy: a write through it changes the fields at once and bypasses
  // the typed setters.
  [[nodiscard]] Record& RecordBuffer() { return record_; }
  [[nodiscard]] const Record& RecordBuffer() const { return record_; }
  void SetRecord(const Record& record) { record_ = record; }
  void CopyRecordTo(Record& record) const { record = record_; }


 private:
  // FieldBytes is private, so the base class needs this friendship to reach the bytes.
  friend class TTaxFieldAccess<Type_MesDanBon_obj>;
  [[nodiscard]] std::span<const std::uint8_t> FieldBytes() const { return record_.Span(); }
  [[nodiscard]] std::span<std::uint8_t> FieldBytes() { return record_.Span(); }
  Record record_;
};

// The memory record into the file record and back (six blocks); the form
// and agenda codes are "MB1" and "DPZ" both ways, and a "zast_kod" over two
// characters reads "--".
void PackBonusRequestRecord(const Type_MesDanBon_obj::Record& record, std::span<std::uint8_t> file);
// Both functions throw std::length_error when the span is shorter than 4999 bytes. Unpacking
// doesn't clear the record first; ReadBonusRecord does that before its call.
void UnpackBonusRequestRecord(std::span<const std::uint8_t> file, Type_MesDanBon_obj::Record& record);

// Fixes the record length at 4999 for its base stream and translates at the border, so callers see
// just the memory record.
class TMesDanBonStream : public base::TExtFixedFileStream {
 public:
  TMesDanBonStream(const std::string& path, const base::TOpenSpec& spec);
  ~TMesDanBonStream() override;
  [[nodiscard]] static std::unique_ptr<TMesDanBonStream> CreateForRead(const std::string& path, int mode);
  // Mode 1 creates a missing file.
  [[nodiscard]] static std::unique_ptr<TMesDanBonStream> CreateForUpdate(const std::string& path, int mode);

  // 0 read, 3 when the file layer failed (a short file included).
  [[nodiscard]] std::uint8_t ReadBonusRecord(Type_MesDanBon_obj::Record& record);
  // Writes at index 0, so a repeated save replaces the record and doesn't append one. False means
  // the write failed.
  [[nodiscard]] bool WriteBonusRecord(const Type_MesDanBon_obj::Record& record);
};

// Joins one request with the session on its two files. Load and the Open methods choose how the
// file is held, and Save depends on that state. Changed fields stay in memory until Save.
class TMesDanBon_obj : public Type_MesDanBon_obj {
 public:
  // The pair of the start parameters' period data folder.
  TMesDanBon_obj();
  // The order matters: the generated file comes first, the edited one second.
  TMesDanBon_obj(std::string new_path, std::string edited_path);
  ~TMesDanBon_obj() override;
  // The object owns a file session with an open stream, so copies are ruled out.
  TMesDanBon_obj(const TMesDanBon_obj&) = delete;
  TMesDanBon_obj& operator=(const TMesDanBon_obj&) = delete;

  // 0 loaded, 3 read error, 4 not opened.
  [[nodiscard]] std::uint8_t Load();
  // Opens the file without reading the record; Load does both. On failure the user has already
  // seen the error text when false comes back.
  [[nodiscard]] bool OpenForRead();
  // 0 open for editing; otherwise the "Info" box with the hint, then 1 open
  // read-only or 8 not open.
  [[nodiscard]] std::uint8_t OpenForEdit(const std::string& hint);
  // False without a message, both when the file isn't open for writing and when the write fails,
  // so telling the user is left to the caller.
  [[nodiscard]] bool Save();
  void CloseFile();

  [[nodiscard]] const std::string& FilePath() const { return file_.Path(); }
  [[nodiscard]] bool IsReadOnly() const { return file_.IsReadOnly(); }

 private:
  // Shared by the methods above: it keeps the paths, the open stream and the writable state from
  // one call to the next.
  TTaxFileSession<TMesDanBonStream> file_;
};

}  // namespace pel::filings::tax
