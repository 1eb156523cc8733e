/*
 * Loads, holds and saves the rows of one annex, with one template body serving all four annexes. A
 * stream converts between the 499-byte file record and the shorter memory row, whose number comes
 * from its position in the file. Load picks the edited or the new file, reads the records in order
 * and remembers whether a filter dropped a row; SaveAll refuses such a list and otherwise rewrites
 * the file in list order. Load leaves its stream open for reading, so a save reopens it for update
 * first. Annex 2 alone gets a sort order, built from padded text keys.
 */
#include "filings/tax/TaxStatementAnnexes.h"

#include <cstring>
#include <vector>

#include "core/text/utf8.h"
#include "filings/tax/TaxFilePair.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/files/shared_file.h"

namespace pel::filings::tax {

// ---- rows --------------------------------------------------------------------

template <int N>
std::unique_ptr<Type_DanPrijPril_obj<N>> Type_DanPrijPril_obj<N>::CreateFromRecord(const Record& raw) {
  auto row = std::make_unique<Type_DanPrijPril_obj<N>>();
  row->CopyRecordFrom(raw);
  return row;
}

// ---- streams ---------------------------------------------------------------------

template <int N>
TDanPrijPrilStream<N>::TDanPrijPrilStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kTaxAnnexFileRecordLength) {}

template <int N>
TDanPrijPrilStream<N>::~TDanPrijPrilStream() = default;

template <int N>
std::unique_ptr<TDanPrijPrilStream<N>> TDanPrijPrilStream<N>::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TDanPrijPrilStream<N>>(path, base::TOpenSpec::ForRead(mode));
}

template <int N>
std::unique_ptr<TDanPrijPrilStream<N>> TDanPrijPrilStream<N>::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TDanPrijPrilStream<N>>(path, base::TOpenSpec::ForUpdate(mode));
}

template <int N>
std::uint8_t TDanPrijPrilStream<N>::ReadRow(Type_DanPrijPril_obj<N>& row, std::int32_t index) {
  std::vector<std::uint8_t> file(static_cast<std::size_t>(kTaxAnnexFileRecordLength), 0);
  if (!ReadTaxFileRecord(*this, file, index)) return 3;
  // The copy below covers the data bytes only. The number behind them is not in the file, so it is
  // cleared here and then set from the index.
  row.RecordBuffer().Clear();
  std::memcpy(row.Data().data(), file.data(), Type_DanPrijPril_obj<N>::kDataBytes);
  row.SetRowNumber(index);
  return 0;
}

template <int N>
bool TDanPrijPrilStream<N>::WriteRow(const Type_DanPrijPril_obj<N>& row) {
  // The buffer starts as zeros, so whatever lies past the row's data bytes reaches the file as
  // zeros and the memory-only row number stays out of it.
  std::vector<std::uint8_t> file(static_cast<std::size_t>(kTaxAnnexFileRecordLength), 0);
  std::memcpy(file.data(), row.Data().data(), Type_DanPrijPril_obj<N>::kDataBytes);
  return WriteTaxFileRecord(*this, file, row.RowNumber());
}

// ---- lists -------------------------------------------------------------------------

template <int N>
TExtObjectListDanPrijPril<N>::TExtObjectListDanPrijPril() {
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    new_path_ = sp->GetRz26NdppFilePath(N);
    edited_path_ = sp->GetRz26EdppFilePath(N);
  }
  InitSortFunctions();
}

template <int N>
TExtObjectListDanPrijPril<N>::TExtObjectListDanPrijPril(std::string new_path, std::string edited_path)
    : new_path_(std::move(new_path)), edited_path_(std::move(edited_path)) {
  // Called from a constructor, this virtual call runs this class's own version, even if a class
  // derived from it overrides it.
  InitSortFunctions();
}

template <int N>
TExtObjectListDanPrijPril<N>::~TExtObjectListDanPrijPril() {
  CloseFile();
  // The stream is closed before the two paths are handed over, so this list no longer holds the
  // file open. A destructor has no way to return the result, hence the cast to void.
  if (IsDataEdited()) (void)FinishEditedMove(new_path_, edited_path_);
}

template <int N>
void TExtObjectListDanPrijPril<N>::InitSortFunctions() {
  if constexpr (N == 2) sort_functions_ = {nullptr, CompareTaxStatementAnnex2Rows};
}

template <int N>
void TExtObjectListDanPrijPril<N>::OpenForRead() {
  stream_ = TDanPrijPrilStream<N>::CreateForRead(GetFileName(), 0);
}

template <int N>
void TExtObjectListDanPrijPril<N>::OpenForWrite() {
  // The old stream goes first; the assignment alone would open the file for update while the
  // reading stream still held it. If the opening throws, stream_ stays null.
  stream_.reset();
  stream_ = TDanPrijPrilStream<N>::CreateForUpdate(GetFileName(), 0);
}

template <int N>
void TExtObjectListDanPrijPril<N>::CloseFile() {
  stream_.reset();
}

template <int N>
core::LoadResult TExtObjectListDanPrijPril<N>::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  // Reset on each load, so that a full load after a filtered one may be saved again.
  filtered_ = false;
  CloseFile();
  SetFileName(ChooseCurrentFile(new_path_, edited_path_));
  OpenForRead();
  const std::int32_t size = stream_->GetFileSize();
  if (size % kTaxAnnexFileRecordLength != 0) {
    // A cut-off last row would be dropped without a word, and the next save
    // would write the shortened list over the file.
    payrolldata::ReportSaveError("Příloha č. " + std::to_string(N) + " vyúčtování DP: délka souboru " +
                                 std::to_string(size) + " B neodpovídá řádkům po " +
                                 std::to_string(kTaxAnnexFileRecordLength) + " B, soubor je poškozen. " +
                                 "Příloha nebyla načtena.");
    return core::LoadResult::NotLoaded;
  }
  // 998 bytes give two rows, while 1000 would have been refused above for the 2 bytes left over.
  // An empty file gives zero rows and still counts as loaded.
  const std::int32_t count = size / kTaxAnnexFileRecordLength;
  for (std::int32_t i = 0; i < count; ++i) {
    Type_DanPrijPril_obj<N> raw;
    if (stream_->ReadRow(raw, i) != 0) {
      // Rows already read are dropped, so a partly read annex can't be taken for the whole one and
      // saved.
      Clear();
      payrolldata::ReportSaveError("Příloha č. " + std::to_string(N) + " vyúčtování DP: řádek " +
                                   std::to_string(i + 1) + " nelze přečíst. Příloha nebyla načtena.");
      return core::LoadResult::NotLoaded;
    }
    auto row = Type_DanPrijPril_obj<N>::CreateFromRecord(raw.RecordBuffer());
    // The filter gets the position in the file, and a kept row keeps that number even when rows
    // before it were left out.
    if (!filter || filter(row.get(), i))
      Add(std::move(row));
    else
      filtered_ = true;
  }
  return core::LoadResult::Loaded;
}

template <int N>
bool TExtObjectListDanPrijPril<N>::SaveAll() {
  const std::string failure = "Při zápisu do souboru změn pro přílohu č. " + std::to_string(N) +
                              " došlo k chybě\rSoubor zůstal beze změny";
  if (filtered_) return payrolldata::RefuseFilteredSave("Řádky přílohy č. " + std::to_string(N));
  try {
    // After Load the stream only reads, so the first save reopens it for update; a later save
    // finds it writable and uses it again.
    if (!stream_ || !stream_->IsWritable()) OpenForWrite();
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
  const bool written = payrolldata::RewriteWholeFile(*stream_, [&] {
    (void)stream_->Seek(0, SEEK_SET);
    for (int p = 0; p < Count(); ++p) {
      Type_DanPrijPril_obj<N> copy;
      // The new number goes into a copy, so the rows in the list keep their old numbers if the
      // write fails. They are renumbered only after success.
      copy.CopyRecordFrom(static_cast<Type_DanPrijPril_obj<N>*>(Items(p))->RecordBuffer());
      copy.SetRowNumber(p);
      if (!stream_->WriteRow(copy)) return false;
    }
    (void)stream_->Seek(static_cast<std::int64_t>(Count()) * kTaxAnnexFileRecordLength, SEEK_SET);
    // With 3 rows left of 5, the position is 1497 and the last 998 bytes are cut off.
    stream_->TruncateAtPosition();
    return true;
  });
  if (!written) {
    payrolldata::ReportSaveError(failure);
    return false;
  }
  for (int p = 0; p < Count(); ++p) static_cast<Type_DanPrijPril_obj<N>*>(Items(p))->SetRowNumber(p);
  NoteFileChanged(platform::resolve_path_case(new_path_));
  return true;
}

template <int N>
Type_DanPrijPril_obj<N>* TExtObjectListDanPrijPril<N>::RecordAt(int index, int number) {
  return static_cast<Type_DanPrijPril_obj<N>*>(GetItemChecked(index, number));
}

// The template bodies are in this file and the header declares these instantiations extern, so
// other code links against the ones made here.
template class Type_DanPrijPril_obj<1>;
template class Type_DanPrijPril_obj<2>;
template class Type_DanPrijPril_obj<3>;
template class Type_DanPrijPril_obj<4>;
template class TDanPrijPrilStream<1>;
template class TDanPrijPrilStream<2>;
template class TDanPrijPrilStream<3>;
template class TDanPrijPrilStream<4>;
template class TExtObjectListDanPrijPril<1>;
template class TExtObjectListDanPrijPril<2>;
template class TExtObjectListDanPrijPril<3>;
template class TExtObjectListDanPrijPril<4>;

// ---- annex 2 order and the identity document --------------------------------------------

namespace {
// Width counts characters, not bytes: "Čáp" takes 5 bytes in UTF-8 but gets 17 spaces for width
// 20.
std::string Padded(std::string text, std::size_t width) {
  text = core::utf8_substr(text, 0, width);
  const std::size_t n = core::utf8_length(text);
  if (n < width) text.append(width - n, ' ');
  return text;
}
}  // namespace

std::string TaxStatementAnnex2SortKey(const Type_DanPrijPril2_obj& row) {
  return Padded(row.Text(annex2::h_k_stat), 2) + Padded(row.Text(annex2::h_prijmeni), 36) +
         Padded(row.Text(annex2::h_jmeno), 20);
}

int CompareTaxStatementAnnex2Rows(core::TObject* a, core::TObject* b) {
  const int c = TaxStatementAnnex2SortKey(*static_cast<Type_DanPrijPril2_obj*>(a))
                    .compare(TaxStatementAnnex2SortKey(*static_cast<Type_DanPrijPril2_obj*>(b)));
  // The comparison goes by unsigned bytes, so a surname starting with "Č" sorts after one starting
  // with "Z".
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

char IdentityDocumentTypeLetter(int kind) {
  switch (kind) {
    case 1: return 'P';
    case 2: return 'I';
    case 3: return 'O';
    case 4: return 'D';
    default: return '\0';
  }
}

}  // namespace pel::filings::tax
