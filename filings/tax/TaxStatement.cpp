/*
 * Holds a tax statement in a packed byte record, checks its arithmetic and moves it to and from
 * its file. Accessors turn a month, column or row into a field descriptor or byte offset, and the
 * checks derive two columns, the yearly sums and two summary lines from those fields. WriteRecord
 * checks a copy, packs the record and writes it, while ReadRecord goes the opposite way through
 * the unpacking; both directions share the block table kPieces. Month rows must be computed before
 * column sums, and sums before summary lines, because each step reads what the one before it
 * stored.
 */
#include "filings/tax/TaxStatement.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/files/file_utils.h"
#include "filings/tax/TaxFilePair.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/dpvzav.h"

namespace pel::filings::tax {

namespace {

void CheckMonth(int month) {
  if (month < 1 || month > 12) throw std::out_of_range("month of the tax statement outside 1-12");
}
void CheckColumn(int column) {
  if (column < 1 || column > kTaxStatementColumns) throw std::out_of_range("column of the tax statement outside 1-11");
}

void ShowError(const std::string& text) { platform::dialog_host().show_message(platform::Message{"Chyba", text, 'E'}); }

// The file as the messages name it.
constexpr const char* kStatementSubject = "Vyúčtování DP";

// A refund row's place in the file: where the kind puts the row's first field.
constexpr std::size_t RefundRowAt(int row) {
  // The file's own stride separates the rows here, while in memory they follow each other every 13
  // bytes; that is why each row is a block of its own.
  return dpvzav::D_ZADOSTI_06.kOffset + static_cast<std::size_t>(row) * dpvzav::D_ZADOSTI_06.kDims[0].stride;
}

// The identification block at its own place, then the statement's blocks
// where the file's kind places their fields (the second part begins 24
// bytes before its first named field).
constexpr TTaxFileBlock kPieces[] = {
    {0, 1043, 0},
    {1043, 140, dpvzav::D_INS.kOffset - (vd6::d_ins.offset - 1043)},
    {vd6::kRefundRowsOffset + 0 * vd6::kRefundRowSize, vd6::kRefundRowSize, RefundRowAt(0)},
    {vd6::kRefundRowsOffset + 1 * vd6::kRefundRowSize, vd6::kRefundRowSize, RefundRowAt(1)},
    {vd6::kRefundRowsOffset + 2 * vd6::kRefundRowSize, vd6::kRefundRowSize, RefundRowAt(2)},
    {vd6::kMonthTableOffset, 900, dpvzav::MONTH_VALUE.kOffset},
    {vd6::kColumnSumOffset, 44, dpvzav::COLUMN_SUM.kOffset},
};
// Each block keeps the memory's order of its fields.
static_assert(dpvzav::D_SRAZKY.kOffset - dpvzav::D_INS.kOffset == vd6::d_srazky.offset - vd6::d_ins.offset);
// The second block is copied whole, so the distances between its fields must be the same in memory
// and in the file. If a layout changes, these asserts stop the build before fields can land in the
// wrong place.
static_assert(dpvzav::EMPLOYEES.kOffset - dpvzav::D_INS.kOffset == vd6::kEmployeesOffset - vd6::d_ins.offset);
// Month values and month texts travel as one block of 900 bytes: 12 x 44 for the numbers and 12 x
// 31 for the texts.
static_assert(dpvzav::MONTH_TEXT.kOffset - dpvzav::MONTH_VALUE.kOffset ==
              vd6::kMonthTextOffset - vd6::kMonthTableOffset);

std::array<std::int32_t, kTaxStatementColumns> MonthRow(const Type_DanPrijVyuct_obj& r, int month) {
  std::array<std::int32_t, kTaxStatementColumns> row{};
  // Columns count from 1 and the array from 0, so column 4 is row[3] in the formulas below.
  for (int k = 1; k <= kTaxStatementColumns; ++k) row[static_cast<std::size_t>(k - 1)] = r.MonthValue(month, k);
  return row;
}

}  // namespace

// ---- record ----------------------------------------------------------------------

TTaxField Type_DanPrijVyuct_obj::MonthTextField(int month) {
  // Without this check a wrong month would still address bytes of the record: month 13 gives 1750
  // + 31 * 12 = 2122, the first column sum.
  CheckMonth(month);
  // Texts stand 31 bytes apart, one more than their capacity of 30. Month 2 is item 6096 at offset
  // 1781.
  return TTaxField{6094 + month, "cj_dpzi03", static_cast<std::uint16_t>(vd6::kMonthTextOffset + 31 * (month - 1)),
                   TaxFieldKind::Text, 30};
}

TTaxField Type_DanPrijVyuct_obj::MonthField(int month, int column) {
  CheckMonth(month);
  // Column 12 of January would fall on 1222 + 44 = 1266, which is column 1 of February, so the
  // column is checked as well as the month.
  CheckColumn(column);
  // The table runs month by month, 11 items and 44 bytes each. Month 2, column 3 is item 5962 + 11
  // + 3 = 5976 at offset 1222 + 44 + 8 = 1274.
  return TTaxField{5962 + 11 * (month - 1) + column, "",
                   static_cast<std::uint16_t>(vd6::kMonthTableOffset + 44 * (month - 1) + 4 * (column - 1)),
                   TaxFieldKind::Int32, 0};
}

TTaxField Type_DanPrijVyuct_obj::ColumnSumField(int column) {
  CheckColumn(column);
  // Item numbers go on from the month texts, which end at 6106; column 1 is 6107 and column 11 is
  // 6117.
  return TTaxField{6106 + column, "", static_cast<std::uint16_t>(vd6::kColumnSumOffset + 4 * (column - 1)),
                   TaxFieldKind::Int32, 0};
}

std::int32_t Type_DanPrijVyuct_obj::MonthValue(int month, int column) const { return Int(MonthField(month, column)); }
void Type_DanPrijVyuct_obj::SetMonthValue(int month, int column, std::int32_t v) { SetInt(MonthField(month, column), v); }
std::int32_t Type_DanPrijVyuct_obj::ColumnSum(int column) const { return Int(ColumnSumField(column)); }
void Type_DanPrijVyuct_obj::SetColumnSum(int column, std::int32_t v) { SetInt(ColumnSumField(column), v); }

std::string Type_DanPrijVyuct_obj::MonthText(int month) const { return Text(MonthTextField(month)); }

std::uint16_t Type_DanPrijVyuct_obj::Employees(int month) const {
  CheckMonth(month);
  // Two bytes a month from 1130; December ends at 1153, just before uhrndopl.
  return record_.U16(vd6::kEmployeesOffset + 2 * static_cast<std::size_t>(month - 1));
}

void Type_DanPrijVyuct_obj::SetEmployees(int month, std::uint16_t count) {
  CheckMonth(month);
  record_.SetU16(vd6::kEmployeesOffset + 2 * static_cast<std::size_t>(month - 1), count);
}

TTaxRefundRow Type_DanPrijVyuct_obj::RefundRow(int row) const {
  if (row < 1 || row > 3) throw std::out_of_range("refund row outside 1-3");
  const std::size_t at = vd6::kRefundRowsOffset + vd6::kRefundRowSize * static_cast<std::size_t>(row - 1);
  TTaxRefundRow r;
  // A row is packed without padding: day, month and year in 4 bytes, the refund month in 1 and two
  // amounts of 4, together 13. The amounts start at odd distances, so the fields are read one by
  // one; SetRefundRow must keep the same distances.
  r.RequestDate = core::TYPDATUM{record_.U8(at), record_.U8(at + 1), record_.U16(at + 2)};
  r.Month = record_.U8(at + 4);
  r.Refunded = record_.I32(at + 5);
  r.Second = record_.I32(at + 9);
  return r;
}

void Type_DanPrijVyuct_obj::SetRefundRow(int row, const TTaxRefundRow& r) {
  if (row < 1 || row > 3) throw std::out_of_range("refund row outside 1-3");
  const std::size_t at = vd6::kRefundRowsOffset + vd6::kRefundRowSize * static_cast<std::size_t>(row - 1);
  record_.SetU8(at, r.RequestDate.DEN);
  record_.SetU8(at + 1, r.RequestDate.MES);
  record_.SetU16(at + 2, r.RequestDate.ROK);
  record_.SetU8(at + 4, r.Month);
  record_.SetI32(at + 5, r.Refunded);
  record_.SetI32(at + 9, r.Second);
}

// ---- checks -------------------------------------------------------------------

TTaxColumnSum TaxStatementColumnSum(const std::array<std::int32_t, 12>& values) {
  std::int32_t sum = 0;
  // The running sum is tested at each step, so an overflow on the way counts even if later
  // negative values would bring the total back into range.
  for (const std::int32_t v : values)
    if (__builtin_add_overflow(sum, v, &sum)) {
      ShowError("Zkontrolujte prosím částky ve sloupci\r"
                "Pravděpodobně součet přesahuje možné maximální použitelné číslo");
      // The builtin leaves a wrapped number in sum on overflow, so 0 is returned in its place.
      return TTaxColumnSum{0, false};
    }
  return TTaxColumnSum{sum, true};
}

TTaxMonthRowCheck CheckTaxStatementMonthRow(const std::array<std::int32_t, kTaxStatementColumns>& row) {
  std::int32_t c8 = 0, c9 = 0;
  // The first overflow ends the chain. With k1 = 1000, k3 = 100, k4 = 50 and k5 = 20, column 8 is
  // 70 and column 9 is 1000 - 100 - 50 - 20 = 830.
  const bool overflow = __builtin_add_overflow(row[3], row[4], &c8) || __builtin_sub_overflow(row[0], row[2], &c9) ||
                        __builtin_sub_overflow(c9, row[3], &c9) || __builtin_sub_overflow(c9, row[4], &c9);
  if (overflow) {
    ShowError("Zkontrolujte prosím částky v řádku (měsíci)\r"
              "Pravděpodobně výsledek vzorce pro sloupec 8 nebo 9\r"
              "přesahuje možné maximální použitelné číslo");
    return TTaxMonthRowCheck{0, 0, false};
  }
  return TTaxMonthRowCheck{c8, c9, true};
}

TTaxSummaryLines ComputeTaxStatementLines8And10(const std::array<std::int32_t, kTaxStatementColumns>& sums,
                                                std::int32_t line3, std::int32_t line5) {
  std::int32_t l8 = 0, l10 = 0;
  const bool overflow = __builtin_sub_overflow(sums[0], sums[3], &l8) || __builtin_add_overflow(l8, line3, &l8) ||
                        __builtin_sub_overflow(l8, sums[4], &l8) || __builtin_add_overflow(l8, line5, &l8) ||
                        __builtin_sub_overflow(sums[10], l8, &l10);
  if (overflow) {
    ShowError("Zkontrolujte prosím částky \r"
              "Pravděpodobně výsledek vzorce pro řádek 8 nebo 10\r"
              "přesahuje možné maximální použitelné číslo");
    return TTaxSummaryLines{0, 0, false};
  }
  return TTaxSummaryLines{l8, l10, true};
}

bool CheckTaxStatementMonthTable(Type_DanPrijVyuct_obj& record) {
  for (int m = 1; m <= 12; ++m) {
    const TTaxMonthRowCheck c = CheckTaxStatementMonthRow(MonthRow(record, m));
    // The results are stored before ok is tested, so a month that overflows is left with 0 in
    // columns 8 and 9, and later months and the sums keep their former values.
    record.SetMonthValue(m, 8, c.column8);
    record.SetMonthValue(m, 9, c.column9);
    if (!c.ok) return false;
  }
  // This loop also adds up columns 8 and 9, so it has to follow the one that fills them for all
  // twelve months.
  for (int k = 1; k <= kTaxStatementColumns; ++k) {
    std::array<std::int32_t, 12> values{};
    for (int m = 1; m <= 12; ++m) values[static_cast<std::size_t>(m - 1)] = record.MonthValue(m, k);
    const TTaxColumnSum s = TaxStatementColumnSum(values);
    record.SetColumnSum(k, s.sum);
    if (!s.ok) return false;
  }
  return true;
}

bool CheckTaxStatementSummaryLines(Type_DanPrijVyuct_obj& record) {
  std::array<std::int32_t, kTaxStatementColumns> sums{};
  // Uses the stored column sums without recomputing them; CheckTaxStatementMonthTable must have
  // run on this record first if its months changed.
  for (int k = 1; k <= kTaxStatementColumns; ++k) sums[static_cast<std::size_t>(k - 1)] = record.ColumnSum(k);
  const TTaxSummaryLines l =
      ComputeTaxStatementLines8And10(sums, record.Int(vd6::kc_dpzii03), record.Int(vd6::kc_dpzii04a));
  record.SetInt(vd6::kc_dpzii08, l.line8);
  record.SetInt(vd6::kc_dpzii10, l.line10);
  return l.ok;
}

bool CheckTaxStatementRecord(const Type_DanPrijVyuct_obj& record) {
  Type_DanPrijVyuct_obj copy;
  copy.CopyRecordFrom(record.RecordBuffer());
  // The order matters, since the second check reads the sums the first one stores. When the first
  // fails the second is skipped, so the user gets a single message.
  return CheckTaxStatementMonthTable(copy) && CheckTaxStatementSummaryLines(copy);
}

// ---- file record -------------------------------------------------------------------

void PackTaxStatementRecord(const Type_DanPrijVyuct_obj::Record& record, std::span<std::uint8_t> file) {
  if (file.size() < static_cast<std::size_t>(kTaxStatementFileRecordLength))
    throw std::length_error("tax statement file record too short");
  PackTaxFileBlocks(kPieces, record.Span(), file.first(static_cast<std::size_t>(kTaxStatementFileRecordLength)));
  // Set after the blocks are copied, which would otherwise overwrite both marks with the record's
  // own text. TaxFileField finds the field's place in the file through the same block table.
  SetTaxFieldText(file, TaxFileField(kPieces, vd6::dokument), "VD6");
  SetTaxFieldText(file, TaxFileField(kPieces, vd6::k_uladis), "DPZ");
}

void UnpackTaxStatementRecord(std::span<const std::uint8_t> file, Type_DanPrijVyuct_obj::Record& record) {
  if (file.size() < static_cast<std::size_t>(kTaxStatementFileRecordLength))
    throw std::length_error("tax statement file record too short");
  UnpackTaxFileBlocks(kPieces, file, record.Span());
  const std::span<std::uint8_t> fields = record.Span();
  SetTaxFieldText(fields, vd6::dokument, "VD6");
  SetTaxFieldText(fields, vd6::k_uladis, "DPZ");
  // A stored length above the capacity of 2 cannot be a real code and is replaced.
  // TXmlAttributes::Add leaves out a value of "--", so such a placeholder never becomes an
  // attribute there.
  if (TaxFieldTextLength(fields, vd6::zast_kod) > vd6::zast_kod.capacity) SetTaxFieldText(fields, vd6::zast_kod, "--");
  if (TaxFieldTextLength(fields, vd6::k_rozl) < 2) SetTaxFieldText(fields, vd6::k_rozl, "--");
}

// ---- stream -------------------------------------------------------------------------

TDanPrijVyuctStream::TDanPrijVyuctStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kTaxStatementFileRecordLength) {}

TDanPrijVyuctStream::~TDanPrijVyuctStream() = default;

std::unique_ptr<TDanPrijVyuctStream> TDanPrijVyuctStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TDanPrijVyuctStream>(path, base::TOpenSpec::ForRead(mode));
}

std::unique_ptr<TDanPrijVyuctStream> TDanPrijVyuctStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TDanPrijVyuctStream>(path, base::TOpenSpec::ForUpdate(mode));
}

std::uint8_t TDanPrijVyuctStream::ReadRecord(Type_DanPrijVyuct_obj& record) {
  std::vector<std::uint8_t> file(static_cast<std::size_t>(kTaxStatementFileRecordLength), 0);
  // The caller's record is replaced only after a full read and unpacking; a failed read leaves it
  // as it was.
  if (!ReadTaxFileRecord(*this, file, 0)) return kTaxReadFailed;
  Type_DanPrijVyuct_obj::Record r;
  UnpackTaxStatementRecord(file, r);
  record.CopyRecordFrom(r);
  return kTaxRead;
}

bool TDanPrijVyuctStream::WriteRecord(const Type_DanPrijVyuct_obj& record) {
  // The checks compute on a copy, so the file receives the derived columns, sums and lines the
  // record already holds. Run the two checks on the record itself beforehand to bring them up to
  // date.
  if (!CheckTaxStatementRecord(record)) return false;
  std::vector<std::uint8_t> file(static_cast<std::size_t>(kTaxStatementFileRecordLength), 0);
  PackTaxStatementRecord(record.RecordBuffer(), file);
  return WriteTaxFileRecord(*this, file, 0);
}

// ---- the statement object ---------------------------------------------------------------

TDanPrijVyuct_obj::TDanPrijVyuct_obj() : TTaxPairRecord(kStatementSubject, "", "") {
  // Without start parameters no paths are set here, and the caller has to supply them.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull())
    SetPaths(sp->GetRz26NdpvFilePath(), sp->GetRz26EdpvFilePath());
}

TDanPrijVyuct_obj::TDanPrijVyuct_obj(std::string new_path, std::string edited_path)
    : TTaxPairRecord(kStatementSubject, std::move(new_path), std::move(edited_path)) {}

}  // namespace pel::filings::tax
