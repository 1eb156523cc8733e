#pragma once
// The settlement of income tax withheld at source of a company and year:
// one 2108-byte memory record (payer, header, the 12 x 10 month table with
// its references, column 8a and the totals) kept as one 4999-byte record in
// RZ26NDSPV.DTA (as created from the payroll) or RZ26EDSPV.DTA (after the
// user saved an edit). Every write is guarded by the arithmetic checks,
// which refuse a record whose formulas or sums leave 32 bits.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "filings/tax/TaxFields.h"
#include "filings/tax/TaxFilePair.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"

namespace pel::filings::withholding {

using tax::TaxFieldKind;
using tax::TTaxField;
using tax::TTaxIdentityFields;

inline constexpr std::size_t kWithholdingRecordSize = 2108;
inline constexpr std::int32_t kWithholdingFileRecordLength = 4999;
inline constexpr int kWithholdingColumns = 10;
inline constexpr int kWithholdingFirstItem = 6901;
inline constexpr int kWithholdingLastItem = 7198;

// The payer and header fields, by item.
namespace vd2 {
inline constexpr TTaxField c_orient{6902, "c_orient", 4, TaxFieldKind::Text, 4};
inline constexpr TTaxField c_pop{6903, "c_pop", 9, TaxFieldKind::Int32, 0};
inline constexpr TTaxField dic{6904, "dic", 13, TaxFieldKind::Text, 10};
inline constexpr TTaxField jmeno{6905, "jmeno", 24, TaxFieldKind::Text, 20};
inline constexpr TTaxField naz_obce{6906, "naz_obce", 45, TaxFieldKind::Text, 48};
inline constexpr TTaxField opr_jmeno{6907, "opr_jmeno", 94, TaxFieldKind::Text, 20};
inline constexpr TTaxField opr_postaveni{6908, "opr_postaveni", 115, TaxFieldKind::Text, 40};
inline constexpr TTaxField opr_prijmeni{6909, "opr_prijmeni", 156, TaxFieldKind::Text, 36};
inline constexpr TTaxField prijmeni{6910, "prijmeni", 193, TaxFieldKind::Text, 36};
inline constexpr TTaxField psc{6911, "psc", 230, TaxFieldKind::Text, 10};
inline constexpr TTaxField sest_email{6912, "sest_email", 241, TaxFieldKind::Text, 254};
inline constexpr TTaxField annex_count{7130, "", 496, TaxFieldKind::Byte, 0};
inline constexpr TTaxField sest_jmeno{6913, "sest_jmeno", 497, TaxFieldKind::Text, 20};
inline constexpr TTaxField sest_prijmeni{6914, "sest_prijmeni", 518, TaxFieldKind::Text, 36};
inline constexpr TTaxField sest_telef{6915, "sest_telef", 555, TaxFieldKind::Text, 14};
inline constexpr TTaxField sest_titul{6916, "sest_titul", 570, TaxFieldKind::Text, 10};
inline constexpr TTaxField titul{6917, "titul", 581, TaxFieldKind::Text, 10};
inline constexpr TTaxField typ_ds{6918, "typ_ds", 592, TaxFieldKind::Char, 0};
inline constexpr TTaxField ulice{6919, "ulice", 593, TaxFieldKind::Text, 38};
inline constexpr TTaxField zast_dat_nar{6920, "zast_dat_nar", 632, TaxFieldKind::Date, 0};
inline constexpr TTaxField zast_ev_cislo{6921, "zast_ev_cislo", 636, TaxFieldKind::Text, 36};
inline constexpr TTaxField zast_ic{6922, "zast_ic", 673, TaxFieldKind::Text, 10};
inline constexpr TTaxField zast_jmeno{6923, "zast_jmeno", 684, TaxFieldKind::Text, 20};
inline constexpr TTaxField zast_kod{6924, "zast_kod", 705, TaxFieldKind::Text, 2};
inline constexpr TTaxField zast_nazev{6925, "zast_nazev", 708, TaxFieldKind::Text, 36};
inline constexpr TTaxField zast_prijmeni{6926, "zast_prijmeni", 745, TaxFieldKind::Text, 36};
inline constexpr TTaxField zast_typ{6927, "zast_typ", 782, TaxFieldKind::Char, 0};
inline constexpr TTaxField zkrobchjm{6928, "zkrobchjm", 783, TaxFieldKind::Text, 254};
inline constexpr TTaxField c_pracufo{7131, "c_pracufo", 1038, TaxFieldKind::Int32, 0};
inline constexpr TTaxField c_drp{6929, "c_drp", 1043, TaxFieldKind::UInt16, 0};
inline constexpr TTaxField d_ins{6931, "d_ins", 1047, TaxFieldKind::Date, 0};
inline constexpr TTaxField d_zjist{6932, "d_zjist", 1051, TaxFieldKind::Date, 0};
inline constexpr TTaxField dapdps_forma{6933, "dapdps_forma", 1055, TaxFieldKind::Char, 0};
inline constexpr TTaxField dokument{6934, "dokument", 1056, TaxFieldKind::Text, 3};
inline constexpr TTaxField k_rozl{6935, "k_rozl", 1060, TaxFieldKind::Text, 2};
inline constexpr TTaxField k_uladis{6936, "k_uladis", 1063, TaxFieldKind::Text, 3};
inline constexpr TTaxField kc_dpsii03{6937, "", 1067, TaxFieldKind::Int32, 0};
inline constexpr TTaxField kc_dpsii05{6938, "kc_dpsii05", 1071, TaxFieldKind::Int32, 0};
inline constexpr TTaxField lh_odv{6939, "lh_odv", 1075, TaxFieldKind::Date, 0};
inline constexpr TTaxField zdobd_od{6940, "zdobd_od", 1079, TaxFieldKind::Date, 0};
inline constexpr TTaxField zdobd_do{6941, "zdobd_do", 1083, TaxFieldKind::Date, 0};
inline constexpr TTaxField c_ufo_cil{6930, "c_ufo_cil", 1087, TaxFieldKind::Int32, 0};

inline constexpr TTaxIdentityFields kIdentity{
    dic,           typ_ds,       jmeno,        prijmeni,      titul,      zkrobchjm,    ulice,     c_orient, c_pop, psc,
    naz_obce,      zast_typ,     zast_kod,     zast_jmeno,    zast_prijmeni, zast_nazev, zast_dat_nar, zast_ev_cislo,
    zast_ic,       opr_jmeno,    opr_prijmeni, opr_postaveni, sest_jmeno, sest_prijmeni, sest_titul, sest_telef,
    sest_email,    c_pracufo,    c_ufo_cil};

inline constexpr std::uint16_t kMonthTableOffset = 1164;  // 12 x 10 int32
inline constexpr std::uint16_t kReferenceOffset = 1644;   // 12 x text[30]
inline constexpr std::uint16_t kColumn8aOffset = 2016;    // 12 int32
inline constexpr std::uint16_t kTotalsOffset = 2064;      // 10 int32
inline constexpr std::uint16_t kTotal8aOffset = 2104;

// The field of a month-table cell, month 1..12, column 1..10.
[[nodiscard]] TTaxField MonthCell(int month, int column);
// Column 7's reference number of a month.
[[nodiscard]] TTaxField Reference(int month);
[[nodiscard]] TTaxField Column8a(int month);
// The total (row 13) of a column 1..10.
[[nodiscard]] TTaxField Total(int column);
inline constexpr TTaxField total_8a{7105, "s_kc_dpsi08a", kTotal8aOffset, TaxFieldKind::Int32, 0};
// Part II, rows 1..5: totals of columns 1, 8, row 3, total of column 10, row 5.
[[nodiscard]] TTaxField PartTwoRow(int row);

// The field of an item number; nothing for a number the record does not
// hold (6901 and the unused numbers of 6901-7198 included).
[[nodiscard]] std::optional<TTaxField> FieldOfItem(int item);
}  // namespace vd2

class Type_SrazDanPrijVyuct_obj : public tax::TTaxFieldAccess<Type_SrazDanPrijVyuct_obj> {
 public:
  using Record = platform::ByteRecord<kWithholdingRecordSize>;
  Type_SrazDanPrijVyuct_obj() = default;
  virtual ~Type_SrazDanPrijVyuct_obj() = default;

  [[nodiscard]] Record& RecordBuffer() { return record_; }
  [[nodiscard]] const Record& RecordBuffer() const { return record_; }
  void LoadFromBuffer(const Record& record) { record_ = record; }
  void CopyRecordTo(Record& record) const { record = record_; }

  // Month 1..12, column 1..10.
  [[nodiscard]] std::int32_t MonthValue(int month, int column) const { return Int(vd2::MonthCell(month, column)); }
  void SetMonthValue(int month, int column, std::int32_t v) { SetInt(vd2::MonthCell(month, column), v); }
  [[nodiscard]] std::int32_t TotalValue(int column) const { return Int(vd2::Total(column)); }
  void SetTotalValue(int column, std::int32_t v) { SetInt(vd2::Total(column), v); }

  // The item by its number as the forms and the print read it: the value
  // text (numbers in digits, dates DD.MM.RRRR, empty for the empty date)
  // and the number; false for a number the record does not hold.
  bool GetItem(int item, std::string& text, std::int32_t& value) const;
  // Stores a text into the item (a number or a DD.MM.RRRR date for those
  // kinds); false for an unknown item or a text its kind cannot take.
  bool SetItemText(int item, std::string_view text);
  bool SetItemInt(int item, std::int32_t value);

 private:
  friend class tax::TTaxFieldAccess<Type_SrazDanPrijVyuct_obj>;
  [[nodiscard]] std::span<const std::uint8_t> FieldBytes() const { return record_.Span(); }
  [[nodiscard]] std::span<std::uint8_t> FieldBytes() { return record_.Span(); }
  Record record_;
};

// ---- normalisation and checks -------------------------------------------------------

// typ_ds 'F' and 'P' stay; 'L' keeps c_drp 771 or 772 and clears any other;
// anything else becomes the first character of p403 with c_drp 772.
void NormalizeTaxpayerType(Type_SrazDanPrijVyuct_obj& record, std::string_view p403);
// The same with P403 of the installed company parameters (none: empty).
void NormalizeTaxpayerType(Type_SrazDanPrijVyuct_obj& record);

// The three formula steps; each shows its own "Chyba" message on an
// overflow of 32 bits and sets what it computes to 0 then.
// Column 8 := 0 and column 8a := column 1 - column 7 of the month.
[[nodiscard]] bool RowFormulaChecked(Type_SrazDanPrijVyuct_obj& record, int month);
// The total of a column over the twelve months.
[[nodiscard]] bool SumTwelveChecked(Type_SrazDanPrijVyuct_obj& record, int column);
// Row 3 := 0 and row 5 := total of column 10 - total of column 1.
[[nodiscard]] bool PartTwoFormulaChecked(Type_SrazDanPrijVyuct_obj& record);
// All of them on a copy; the record itself is left as it is.
[[nodiscard]] bool ValidateSettlementRecord(const Type_SrazDanPrijVyuct_obj& record);

// ---- the file -------------------------------------------------------------------------

// The memory record in the file record's four blocks, every other byte
// zero, "VD2" and "DPS" forced; and back, with the codes read as the forms
// expect them ("VD2", "DPS", a zast_kod over two characters and an empty
// k_rozl as "--").
void PackWithholdingRecord(const Type_SrazDanPrijVyuct_obj::Record& record, std::span<std::uint8_t> file);
void UnpackWithholdingRecord(std::span<const std::uint8_t> file, Type_SrazDanPrijVyuct_obj::Record& record);

inline constexpr std::uint8_t kWithholdingRead = 0;
inline constexpr std::uint8_t kWithholdingReadFailed = 3;
inline constexpr std::uint8_t kWithholdingNotOpened = tax::kTaxPairNotOpened;

class TSrazDanPrijVyuctStream : public base::TExtFixedFileStream {
 public:
  TSrazDanPrijVyuctStream(const std::string& path, const base::TOpenSpec& spec);
  ~TSrazDanPrijVyuctStream() override;
  [[nodiscard]] static std::unique_ptr<TSrazDanPrijVyuctStream> CreateForRead(const std::string& path, int mode);
  // Deny-write; mode 1 creates a missing file.
  [[nodiscard]] static std::unique_ptr<TSrazDanPrijVyuctStream> CreateForUpdate(const std::string& path, int mode);

  // 0 read (normalised), 3 when the file layer failed (a short file included).
  [[nodiscard]] std::uint8_t ReadRecord(Type_SrazDanPrijVyuct_obj& record);
  // Normalised and validated on a copy; refused (false, nothing written)
  // when the checks fail or the file layer refuses.
  [[nodiscard]] bool WriteRecord(const Type_SrazDanPrijVyuct_obj& record);
};

// The file bytes of a record as the stream writes them (normalised with
// p403), or nothing when the checks refuse it.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> WithholdingFileBytes(const Type_SrazDanPrijVyuct_obj& record,
                                                                            std::string_view p403);

// The settlement as the forms, the print and the filing use it.
class TSrazDanPrijVyuct_obj : public tax::TTaxPairRecord<Type_SrazDanPrijVyuct_obj, TSrazDanPrijVyuctStream> {
 public:
  // The pair of the start parameters' tax reconciliation folder.
  TSrazDanPrijVyuct_obj();
  TSrazDanPrijVyuct_obj(std::string new_path, std::string edited_path);
};

// The names of the pair in a folder (a trailing '/' optional).
struct TWithholdingPaths {
  std::string new_file, edited_file;
  [[nodiscard]] static TWithholdingPaths FromStartParams();
  [[nodiscard]] static TWithholdingPaths InFolder(const std::string& folder);
};

}  // namespace pel::filings::withholding
