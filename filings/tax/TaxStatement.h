#pragma once
// The statement of income tax withheld from dependent activity of a company
// and tax year: one 2166-byte memory record (identification, month table,
// column sums, refunds) kept as one 4999-byte record in RZ26NDPV.DTA (as
// generated) or RZ26EDPV.DTA (after the user saved an edit). Every write is
// guarded by the arithmetic checks, which refuse a record whose month rows
// or sums leave 32 bits.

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

inline constexpr std::size_t kTaxStatementRecordSize = 2166;
inline constexpr std::int32_t kTaxStatementFileRecordLength = 4999;
inline constexpr int kTaxStatementColumns = 11;

// The identification fields of the statement, in item order.
namespace vd6 {
inline constexpr TTaxField c_orient{5902, "c_orient", 4, TaxFieldKind::Text, 4};
inline constexpr TTaxField c_pop{5903, "c_pop", 9, TaxFieldKind::Int32, 0};
inline constexpr TTaxField dic{5904, "dic", 13, TaxFieldKind::Text, 10};
inline constexpr TTaxField jmeno{5905, "jmeno", 24, TaxFieldKind::Text, 20};
inline constexpr TTaxField naz_obce{5906, "naz_obce", 45, TaxFieldKind::Text, 48};
inline constexpr TTaxField opr_jmeno{5907, "opr_jmeno", 94, TaxFieldKind::Text, 20};
inline constexpr TTaxField opr_postaveni{5908, "opr_postaveni", 115, TaxFieldKind::Text, 40};
inline constexpr TTaxField opr_prijmeni{5909, "opr_prijmeni", 156, TaxFieldKind::Text, 36};
inline constexpr TTaxField prijmeni{5910, "prijmeni", 193, TaxFieldKind::Text, 36};
inline constexpr TTaxField psc{5911, "psc", 230, TaxFieldKind::Text, 10};
inline constexpr TTaxField sest_email{5912, "sest_email", 241, TaxFieldKind::Text, 254};
inline constexpr TTaxField annex_count{0, "", 496, TaxFieldKind::Byte, 0};
inline constexpr TTaxField sest_jmeno{5913, "sest_jmeno", 497, TaxFieldKind::Text, 20};
inline constexpr TTaxField sest_prijmeni{5914, "sest_prijmeni", 518, TaxFieldKind::Text, 36};
inline constexpr TTaxField sest_telef{5915, "sest_telef", 555, TaxFieldKind::Text, 14};
inline constexpr TTaxField sest_titul{5916, "sest_titul", 570, TaxFieldKind::Text, 10};
inline constexpr TTaxField titul{5917, "titul", 581, TaxFieldKind::Text, 10};
inline constexpr TTaxField typ_ds{5918, "typ_ds", 592, TaxFieldKind::Char, 0};
inline constexpr TTaxField ulice{5919, "ulice", 593, TaxFieldKind::Text, 38};
inline constexpr TTaxField zast_dat_nar{5920, "zast_dat_nar", 632, TaxFieldKind::Date, 0};
inline constexpr TTaxField zast_ev_cislo{5921, "zast_ev_cislo", 636, TaxFieldKind::Text, 36};
inline constexpr TTaxField zast_ic{5922, "zast_ic", 673, TaxFieldKind::Text, 10};
inline constexpr TTaxField zast_jmeno{5923, "zast_jmeno", 684, TaxFieldKind::Text, 20};
inline constexpr TTaxField zast_kod{5924, "zast_kod", 705, TaxFieldKind::Text, 2};
inline constexpr TTaxField zast_nazev{5925, "zast_nazev", 708, TaxFieldKind::Text, 36};
inline constexpr TTaxField zast_prijmeni{5926, "zast_prijmeni", 745, TaxFieldKind::Text, 36};
inline constexpr TTaxField zast_typ{5927, "zast_typ", 782, TaxFieldKind::Char, 0};
inline constexpr TTaxField zkrobchjm{5928, "zkrobchjm", 783, TaxFieldKind::Text, 254};
inline constexpr TTaxField c_pracufo{6131, "c_pracufo", 1038, TaxFieldKind::Int32, 0};
inline constexpr TTaxField d_ins{5932, "d_ins", 1067, TaxFieldKind::Date, 0};
inline constexpr TTaxField d_zjist{5933, "d_zjist", 1071, TaxFieldKind::Date, 0};
inline constexpr TTaxField dokument{5934, "dokument", 1075, TaxFieldKind::Text, 3};
inline constexpr TTaxField k_rozl{5937, "k_rozl", 1089, TaxFieldKind::Text, 2};
inline constexpr TTaxField k_uladis{5938, "k_uladis", 1092, TaxFieldKind::Text, 3};
inline constexpr TTaxField kc_dpzii03{5939, "kc_dpzii03", 1096, TaxFieldKind::Int32, 0};
inline constexpr TTaxField kc_dpzii04a{5940, "kc_dpzii04a", 1100, TaxFieldKind::Int32, 0};
inline constexpr TTaxField kc_dpzii08{5942, "kc_dpzii08", 1108, TaxFieldKind::Int32, 0};
inline constexpr TTaxField kc_dpzii10{5943, "kc_dpzii10", 1112, TaxFieldKind::Int32, 0};
inline constexpr TTaxField uhrndopl{5958, "uhrndopl", 1154, TaxFieldKind::Int32, 0};
inline constexpr TTaxField uhrnprepl{5959, "uhrnprepl", 1158, TaxFieldKind::Int32, 0};
inline constexpr TTaxField vdadpz_typ{5960, "vdadpz_typ", 1162, TaxFieldKind::Char, 0};
inline constexpr TTaxField zdobd_od{5961, "zdobd_od", 1163, TaxFieldKind::Date, 0};
inline constexpr TTaxField zdobd_do{5962, "zdobd_do", 1167, TaxFieldKind::Date, 0};
inline constexpr TTaxField c_ufo_cil{5931, "c_ufo_cil", 1171, TaxFieldKind::Int32, 0};
inline constexpr TTaxField d_srazky{6132, "d_srazky", 1179, TaxFieldKind::Date, 0};

inline constexpr TTaxIdentityFields kIdentity{
    dic,           typ_ds,       jmeno,        prijmeni,      titul,      zkrobchjm,    ulice,     c_orient, c_pop, psc,
    naz_obce,      zast_typ,     zast_kod,     zast_jmeno,    zast_prijmeni, zast_nazev, zast_dat_nar, zast_ev_cislo,
    zast_ic,       opr_jmeno,    opr_prijmeni, opr_postaveni, sest_jmeno, sest_prijmeni, sest_titul, sest_telef,
    sest_email,    c_pracufo,    c_ufo_cil};

inline constexpr std::uint16_t kEmployeesOffset = 1130;   // 12 x u16
inline constexpr std::uint16_t kRefundRowsOffset = 1183;  // 3 x 13 bytes
inline constexpr std::uint16_t kRefundRowSize = 13;
inline constexpr std::uint16_t kMonthTableOffset = 1222;  // 12 x 11 int32
inline constexpr std::uint16_t kMonthTextOffset = 1750;   // 12 x string[30]
inline constexpr std::uint16_t kColumnSumOffset = 2122;   // 11 int32
}  // namespace vd6

// One row of tax refunds.
struct TTaxRefundRow {
  core::TYPDATUM RequestDate{};  // d_zadosti_06
  std::uint8_t Month = 0;        // mesic_06
  std::int32_t Refunded = 0;     // uhrnprepl_c
  std::int32_t Second = 0;       // uhrnprepl_z
  friend bool operator==(const TTaxRefundRow&, const TTaxRefundRow&) = default;
};

class Type_DanPrijVyuct_obj : public TTaxFieldAccess<Type_DanPrijVyuct_obj> {
 public:
  using Record = platform::ByteRecord<kTaxStatementRecordSize>;
  Type_DanPrijVyuct_obj() = default;
  virtual ~Type_DanPrijVyuct_obj() = default;

  [[nodiscard]] Record& RecordBuffer() { return record_; }
  [[nodiscard]] const Record& RecordBuffer() const { return record_; }
  void CopyRecordFrom(const Record& record) { record_ = record; }
  void CopyRecordTo(Record& record) const { record = record_; }


  // Month 1..12, column 1..11 of the month table.
  [[nodiscard]] std::int32_t MonthValue(int month, int column) const;
  void SetMonthValue(int month, int column, std::int32_t v);
  // Column 1..11 of the yearly sums.
  [[nodiscard]] std::int32_t ColumnSum(int column) const;
  void SetColumnSum(int column, std::int32_t v);
  // The text of column 3 of a month.
  [[nodiscard]] std::string MonthText(int month) const;
  [[nodiscard]] std::uint16_t Employees(int month) const;
  void SetEmployees(int month, std::uint16_t count);
  // Row 1..3.
  [[nodiscard]] TTaxRefundRow RefundRow(int row) const;
  void SetRefundRow(int row, const TTaxRefundRow& r);

  // The descriptors of the table cells, for the filing and the print.
  [[nodiscard]] static TTaxField MonthField(int month, int column);
  [[nodiscard]] static TTaxField MonthTextField(int month);
  [[nodiscard]] static TTaxField ColumnSumField(int column);

 private:
  friend class TTaxFieldAccess<Type_DanPrijVyuct_obj>;
  [[nodiscard]] std::span<const std::uint8_t> FieldBytes() const { return record_.Span(); }
  [[nodiscard]] std::span<std::uint8_t> FieldBytes() { return record_.Span(); }
  Record record_;
};

// ---- the arithmetic checks --------------------------------------------------------
// Each shows its own "Chyba" message on an overflow of 32 bits.

struct TTaxColumnSum {
  std::int32_t sum = 0;
  bool ok = true;
};
[[nodiscard]] TTaxColumnSum TaxStatementColumnSum(const std::array<std::int32_t, 12>& values);

struct TTaxMonthRowCheck {
  std::int32_t column8 = 0;
  std::int32_t column9 = 0;
  bool ok = true;
};
// Column 8 = k4 + k5, column 9 = k1 - k3 - k4 - k5.
[[nodiscard]] TTaxMonthRowCheck CheckTaxStatementMonthRow(const std::array<std::int32_t, kTaxStatementColumns>& row);

struct TTaxSummaryLines {
  std::int32_t line8 = 0;
  std::int32_t line10 = 0;
  bool ok = true;
};
// Line 8 = line 1 - line 2 + line 3 - line 4 + line 5; line 10 = line 9 - line 8.
[[nodiscard]] TTaxSummaryLines ComputeTaxStatementLines8And10(
    const std::array<std::int32_t, kTaxStatementColumns>& sums, std::int32_t line3, std::int32_t line5);

// Fill columns 8 and 9 of every month and the column sums (stops at the
// first overflow, false then); the summary lines 8 and 10.
[[nodiscard]] bool CheckTaxStatementMonthTable(Type_DanPrijVyuct_obj& record);
[[nodiscard]] bool CheckTaxStatementSummaryLines(Type_DanPrijVyuct_obj& record);
// Both on a copy; the record itself is left as it is.
[[nodiscard]] bool CheckTaxStatementRecord(const Type_DanPrijVyuct_obj& record);

// ---- the file -------------------------------------------------------------------

// The memory record put into the file record and back: five pieces at
// their places, every other byte zero.
void PackTaxStatementRecord(const Type_DanPrijVyuct_obj::Record& record, std::span<std::uint8_t> file);
void UnpackTaxStatementRecord(std::span<const std::uint8_t> file, Type_DanPrijVyuct_obj::Record& record);

inline constexpr std::uint8_t kTaxRead = 0;
inline constexpr std::uint8_t kTaxReadFailed = 3;
inline constexpr std::uint8_t kTaxNotOpened = kTaxPairNotOpened;

class TDanPrijVyuctStream : public base::TExtFixedFileStream {
 public:
  TDanPrijVyuctStream(const std::string& path, const base::TOpenSpec& spec);
  ~TDanPrijVyuctStream() override;
  [[nodiscard]] static std::unique_ptr<TDanPrijVyuctStream> CreateForRead(const std::string& path, int mode);
  // Mode 1 creates a missing file.
  [[nodiscard]] static std::unique_ptr<TDanPrijVyuctStream> CreateForUpdate(const std::string& path, int mode);

  // 0 read, 3 when the file layer failed (a file shorter than the record
  // included). "dokument" and "k_uladis" come back as "VD6" and "DPZ",
  // a "zast_kod" over two characters and a "k_rozl" under two as "--".
  [[nodiscard]] std::uint8_t ReadRecord(Type_DanPrijVyuct_obj& record);
  // Refused (false, nothing written) when the checks fail.
  [[nodiscard]] bool WriteRecord(const Type_DanPrijVyuct_obj& record);
};

// The statement as the editors and filings use it: read from the edited
// file when there is one, saved under a deny-write open, and a saved new
// file turned into the edited one when the object is freed.
class TDanPrijVyuct_obj : public TTaxPairRecord<Type_DanPrijVyuct_obj, TDanPrijVyuctStream> {
 public:
  // The pair of the start parameters' tax reconciliation folder.
  TDanPrijVyuct_obj();
  TDanPrijVyuct_obj(std::string new_path, std::string edited_path);
};

}  // namespace pel::filings::tax
