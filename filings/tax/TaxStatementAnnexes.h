#pragma once
// The four annexes of the tax statement, each a list of rows in a file of
// its own beside the statement (RZ26NDPPn.DTA as generated, RZ26EDPPn.DTA
// after the user saved edits): places of work (1), non-resident employees
// (2), corrections of withheld advances (3) and of tax bonuses (4). Row i is
// the 499-byte record at byte 499 i (no label); its data bytes come first,
// the rest is zero. The row number lives in memory only.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/recordlist/TExtObjectListStream.h"
#include "core/recordlist/TObject.h"
#include "filings/tax/TaxFields.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/layouts/taxannex1.h"
#include "records/layouts/taxannex2.h"
#include "records/layouts/taxannex3.h"
#include "records/layouts/taxannex4.h"

namespace pel::filings::tax {

inline constexpr std::int32_t kTaxAnnexFileRecordLength = 499;

namespace annex1 {
inline constexpr TTaxField c_obce_zuj{6201, "c_obce_zuj", 0, TaxFieldKind::Int32, 0};
inline constexpr TTaxField naz_obce_zuj{6202, "naz_obce_zuj", 4, TaxFieldKind::Text, 40};
inline constexpr TTaxField c_zko{6203, "c_zko", 45, TaxFieldKind::UInt16, 0};
inline constexpr TTaxField naz_zko{6204, "naz_zko", 47, TaxFieldKind::Text, 23};
inline constexpr TTaxField naz_vykonu{6205, "naz_vykonu", 71, TaxFieldKind::Text, 40};
inline constexpr TTaxField poc_zam{6206, "poc_zam", 112, TaxFieldKind::Int32, 0};
inline constexpr std::array kFields{c_obce_zuj, naz_obce_zuj, c_zko, naz_zko, naz_vykonu, poc_zam};
}  // namespace annex1

namespace annex2 {
inline constexpr TTaxField h_k_stat{6301, "h_k_stat", 0, TaxFieldKind::Text, 2};
inline constexpr TTaxField h_prijmeni{6302, "h_prijmeni", 3, TaxFieldKind::Text, 36};
inline constexpr TTaxField h_jmeno{6303, "h_jmeno", 40, TaxFieldKind::Text, 20};
inline constexpr TTaxField h_d_naroz{6304, "h_d_naroz", 61, TaxFieldKind::Date, 0};
inline constexpr TTaxField h_naz_obce{6305, "h_naz_obce", 65, TaxFieldKind::Text, 48};
inline constexpr TTaxField h_ulice{6306, "h_ulice", 114, TaxFieldKind::Text, 38};
inline constexpr TTaxField h_c_pop_or{6307, "h_c_pop_or", 153, TaxFieldKind::Text, 10};
inline constexpr TTaxField h_psc{6308, "h_psc", 164, TaxFieldKind::Text, 10};
inline constexpr TTaxField h_dic{6309, "h_dic", 175, TaxFieldKind::Text, 20};
inline constexpr TTaxField h_typ_dic{6310, "h_typ_dic", 196, TaxFieldKind::Char, 0};
inline constexpr TTaxField h_c_pasu{6311, "h_c_pasu", 197, TaxFieldKind::Text, 16};
inline constexpr TTaxField h_typ_pasu{6312, "h_typ_pasu", 214, TaxFieldKind::Char, 0};
inline constexpr TTaxField h_k_stat_pasu{6313, "h_k_stat_pasu", 215, TaxFieldKind::Text, 2};
inline constexpr TTaxField h_kc_prijmy{6314, "h_kc_prijmy", 218, TaxFieldKind::Int32, 0};
inline constexpr TTaxField h_kc_mzdy{6315, "h_kc_mzdy", 222, TaxFieldKind::Int32, 0};
inline constexpr TTaxField h_kc_odmeny{6316, "h_kc_odmeny", 226, TaxFieldKind::Int32, 0};
inline constexpr TTaxField h_kc_zalohy{6317, "h_kc_zalohy", 230, TaxFieldKind::Int32, 0};
inline constexpr TTaxField h_sraz_dan{6318, "h_sraz_dan", 234, TaxFieldKind::Int32, 0};
inline constexpr TTaxField h_delka_vyk{6319, "h_delka_vyk", 238, TaxFieldKind::UInt16, 0};
inline constexpr std::array kFields{h_k_stat,    h_prijmeni,  h_jmeno,       h_d_naroz,   h_naz_obce,
                                    h_ulice,     h_c_pop_or,  h_psc,         h_dic,       h_typ_dic,
                                    h_c_pasu,    h_typ_pasu,  h_k_stat_pasu, h_kc_prijmy, h_kc_mzdy,
                                    h_kc_odmeny, h_kc_zalohy, h_sraz_dan,    h_delka_vyk};
}  // namespace annex2

namespace annex3 {
inline constexpr TTaxField d_dodsraz{8401, "d_dodsraz", 0, TaxFieldKind::Date, 0};
inline constexpr TTaxField d_puvsraz{8402, "d_puvsraz", 4, TaxFieldKind::Date, 0};
inline constexpr TTaxField kc_castka{8403, "kc_castka", 8, TaxFieldKind::Int32, 0};
inline constexpr TTaxField mesic_nespr{8404, "mesic_nespr", 12, TaxFieldKind::Byte, 0};
inline constexpr TTaxField rok_nespr{8405, "rok_nespr", 13, TaxFieldKind::UInt16, 0};
inline constexpr TTaxField mesic_opr{8407, "mesic_opr", 15, TaxFieldKind::Byte, 0};
inline constexpr TTaxField rok_opr{8408, "rok_opr", 16, TaxFieldKind::UInt16, 0};
inline constexpr TTaxField pr_opr{8410, "pr_opr", 18, TaxFieldKind::Char, 0};
inline constexpr std::array kFields{d_dodsraz, d_puvsraz, kc_castka, mesic_nespr, rok_nespr, mesic_opr, rok_opr, pr_opr};
}  // namespace annex3

namespace annex4 {
inline constexpr TTaxField b_d_dodsraz{8501, "b_d_dodsraz", 0, TaxFieldKind::Date, 0};
inline constexpr TTaxField b_d_puvsraz{8502, "b_d_puvsraz", 4, TaxFieldKind::Date, 0};
inline constexpr TTaxField b_d_zadosti{8511, "b_d_zadosti", 8, TaxFieldKind::Date, 0};
inline constexpr TTaxField b_kc_castka{8503, "b_kc_castka", 12, TaxFieldKind::Int32, 0};
inline constexpr TTaxField b_mesic_nespr{8504, "b_mesic_nespr", 16, TaxFieldKind::Byte, 0};
inline constexpr TTaxField b_rok_nespr{8505, "b_rok_nespr", 17, TaxFieldKind::UInt16, 0};
inline constexpr TTaxField b_mesic_opr{8507, "b_mesic_opr", 19, TaxFieldKind::Byte, 0};
inline constexpr TTaxField b_rok_opr{8508, "b_rok_opr", 20, TaxFieldKind::UInt16, 0};
inline constexpr TTaxField b_pr_opr{8510, "b_pr_opr", 22, TaxFieldKind::Char, 0};
inline constexpr std::array kFields{b_d_dodsraz, b_d_puvsraz, b_d_zadosti, b_kc_castka, b_mesic_nespr,
                                    b_rok_nespr, b_mesic_opr, b_rok_opr,   b_pr_opr};
}  // namespace annex4

// The row number of a row of annex N in memory, after its data bytes.
inline constexpr std::tuple kTaxAnnexRowNumbers{taxannex1::ROW_NUMBER, taxannex2::ROW_NUMBER, taxannex3::ROW_NUMBER,
                                                taxannex4::ROW_NUMBER};
template <int N>
inline constexpr const auto& kTaxAnnexRowNumber = std::get<N - 1>(kTaxAnnexRowNumbers);

// The data bytes of a row of annex N (the memory row adds a 32-bit number).
template <int N>
inline constexpr std::size_t kTaxAnnexDataBytes = std::remove_cvref_t<decltype(kTaxAnnexRowNumber<N>)>::kOffset;

// One row of annex N.
template <int N>
class Type_DanPrijPril_obj : public core::TObject, public TTaxFieldAccess<Type_DanPrijPril_obj<N>> {
 public:
  static_assert(N >= 1 && N <= 4);
  static constexpr std::size_t kDataBytes = kTaxAnnexDataBytes<N>;
  using Record = platform::ByteRecord<kDataBytes + 4>;
  static_assert(std::remove_cvref_t<decltype(kTaxAnnexRowNumber<N>)>::kOffset + 4 == Record::kSize);

  Type_DanPrijPril_obj() = default;
  // The raw memory row, row number included.
  [[nodiscard]] static std::unique_ptr<Type_DanPrijPril_obj> CreateFromRecord(const Record& raw);
  void CopyRecordFrom(const Record& raw) { row_ = raw; }
  void CopyRecordTo(Record& raw) const { raw = row_; }
  [[nodiscard]] Record& RecordBuffer() { return row_; }
  [[nodiscard]] const Record& RecordBuffer() const { return row_; }

  [[nodiscard]] std::int32_t RowNumber() const { return row_.i32(kTaxAnnexRowNumber<N>); }
  void SetRowNumber(std::int32_t n) { row_.set(kTaxAnnexRowNumber<N>, n); }

  // The data bytes alone, as the file holds them.
  [[nodiscard]] std::span<const std::uint8_t> Data() const { return row_.Span().first(kDataBytes); }
  [[nodiscard]] std::span<std::uint8_t> Data() { return row_.Span().first(kDataBytes); }

 private:
  friend class TTaxFieldAccess<Type_DanPrijPril_obj>;
  [[nodiscard]] std::span<const std::uint8_t> FieldBytes() const { return Data(); }
  [[nodiscard]] std::span<std::uint8_t> FieldBytes() { return Data(); }
  Record row_;
};

using Type_DanPrijPril1_obj = Type_DanPrijPril_obj<1>;
using Type_DanPrijPril2_obj = Type_DanPrijPril_obj<2>;
using Type_DanPrijPril3_obj = Type_DanPrijPril_obj<3>;
using Type_DanPrijPril4_obj = Type_DanPrijPril_obj<4>;

template <int N>
class TDanPrijPrilStream : public base::TExtFixedFileStream {
 public:
  TDanPrijPrilStream(const std::string& path, const base::TOpenSpec& spec);
  ~TDanPrijPrilStream() override;
  [[nodiscard]] static std::unique_ptr<TDanPrijPrilStream> CreateForRead(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TDanPrijPrilStream> CreateForUpdate(const std::string& path, int mode);

  // File record `index` into the row, the index as its number: 0 read, 3
  // when the file layer failed.
  [[nodiscard]] std::uint8_t ReadRow(Type_DanPrijPril_obj<N>& row, std::int32_t index);
  // The row's data bytes and zeros as file record <row number>.
  [[nodiscard]] bool WriteRow(const Type_DanPrijPril_obj<N>& row);
};

using TDanPrijPril1Stream = TDanPrijPrilStream<1>;
using TDanPrijPril2Stream = TDanPrijPrilStream<2>;
using TDanPrijPril3Stream = TDanPrijPrilStream<3>;
using TDanPrijPril4Stream = TDanPrijPrilStream<4>;

template <int N>
class TExtObjectListDanPrijPril : public core::TExtObjectListStream {
 public:
  // The pair of the start parameters' tax reconciliation folder.
  TExtObjectListDanPrijPril();
  TExtObjectListDanPrijPril(std::string new_path, std::string edited_path);
  ~TExtObjectListDanPrijPril() override;

  void InitSortFunctions() override;
  // The edited file when it exists, else the new one; the file layer's
  // exception when neither opens. A file that does not end on a whole row
  // is not loaded (it is told, NotLoaded). The stream stays open for reading.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] TDanPrijPrilStream<N>* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  // Writes the rows in list order, numbered 0.. anew, and cuts off what an
  // earlier, longer version left. The whole file is replaced in one step, so
  // a failed write leaves it as it was. Refused for a list loaded through a
  // filter that left rows out (they would be lost).
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_DanPrijPril_obj<N>* RecordAt(int index, int number = -1);
  [[nodiscard]] const std::string& NewFilePath() const { return new_path_; }
  [[nodiscard]] const std::string& EditedFilePath() const { return edited_path_; }

 private:
  std::string new_path_;
  std::string edited_path_;
  std::unique_ptr<TDanPrijPrilStream<N>> stream_;
  bool filtered_ = false;
};

using TExtObjectListDanPrijPril1 = TExtObjectListDanPrijPril<1>;
using TExtObjectListDanPrijPril2 = TExtObjectListDanPrijPril<2>;
using TExtObjectListDanPrijPril3 = TExtObjectListDanPrijPril<3>;
using TExtObjectListDanPrijPril4 = TExtObjectListDanPrijPril<4>;

extern template class Type_DanPrijPril_obj<1>;
extern template class Type_DanPrijPril_obj<2>;
extern template class Type_DanPrijPril_obj<3>;
extern template class Type_DanPrijPril_obj<4>;
extern template class TDanPrijPrilStream<1>;
extern template class TDanPrijPrilStream<2>;
extern template class TDanPrijPrilStream<3>;
extern template class TDanPrijPrilStream<4>;
extern template class TExtObjectListDanPrijPril<1>;
extern template class TExtObjectListDanPrijPril<2>;
extern template class TExtObjectListDanPrijPril<3>;
extern template class TExtObjectListDanPrijPril<4>;

// Annex 2's sort key: state code, surname and first name, each padded or
// cut to 2, 36 and 20 characters, joined.
[[nodiscard]] std::string TaxStatementAnnex2SortKey(const Type_DanPrijPril2_obj& row);
// Ordinal comparison of the keys (bytes, no locale): negative, 0, positive.
[[nodiscard]] int CompareTaxStatementAnnex2Rows(core::TObject* a, core::TObject* b);
// 1 "P", 2 "I", 3 "O", 4 "D", anything else the zero character.
[[nodiscard]] char IdentityDocumentTypeLetter(int kind);

}  // namespace pel::filings::tax
