// The statement's annex files: rows renumbered and cut to the list on every
// save, the file replaced whole (a failed save keeps it), the new/edited
// pair, and annex 2's order by bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "filings/tax/TaxStatementAnnexes.h"
#include "filings/tax/tests/tax_test_files.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::filings::tax {
namespace {

namespace fs = std::filesystem;
using namespace testfiles;

// A file of annex N whose row i has every data byte i + 1 and (as an older
// program might have left) noise after them.
template <int N>
Bytes AnnexFile(int rows) {
  Bytes b(static_cast<std::size_t>(rows) * kTaxAnnexFileRecordLength, 0xEE);
  for (int i = 0; i < rows; ++i)
    std::fill_n(b.begin() + i * kTaxAnnexFileRecordLength, kTaxAnnexDataBytes<N>, static_cast<std::uint8_t>(i + 1));
  return b;
}

class TaxAnnexFiles : public TaxFileTest {
 protected:
  std::string New(int n) const { return dir_.path() + "/RZ26NDPP" + std::to_string(n) + ".DTA"; }
  std::string Edited(int n) const { return dir_.path() + "/RZ26EDPP" + std::to_string(n) + ".DTA"; }

  // Five rows saved as rows 1, 3 and 4 of the five: exactly three records,
  // the data of the kept rows without gaps and zeros after each.
  template <int N>
  void ThreeOfFive() {
    SCOPED_TRACE("annex " + std::to_string(N));
    WriteAll(New(N), AnnexFile<N>(5));
    {
      TExtObjectListDanPrijPril<N> list(New(N), Edited(N));
      ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
      ASSERT_EQ(list.Count(), 5);
      EXPECT_EQ(list.RecordAt(3)->RowNumber(), 3);
      list.Delete(4);
      list.Delete(1);
      ASSERT_TRUE(list.SaveAll());
      EXPECT_EQ(list.RecordAt(2)->RowNumber(), 2);
    }
    const Bytes b = ReadAll(Edited(N));
    EXPECT_FALSE(fs::exists(New(N)));
    ASSERT_EQ(b.size(), std::size_t{1497});
    const std::uint8_t kept[] = {1, 3, 4};
    for (int i = 0; i < 3; ++i) {
      const auto row = b.begin() + i * kTaxAnnexFileRecordLength;
      EXPECT_EQ(Bytes(row, row + kTaxAnnexDataBytes<N>), Bytes(kTaxAnnexDataBytes<N>, kept[i])) << "row " << i;
      EXPECT_EQ(Bytes(row + kTaxAnnexDataBytes<N>, row + kTaxAnnexFileRecordLength),
                Bytes(kTaxAnnexFileRecordLength - kTaxAnnexDataBytes<N>, 0))
          << "row " << i;
    }
  }
};

TEST_F(TaxAnnexFiles, ThreeRowsSavedOverFiveLeaveExactlyThreeRecords) {
  ThreeOfFive<1>();
  ThreeOfFive<2>();
  ThreeOfFive<3>();
  ThreeOfFive<4>();
}

TEST_F(TaxAnnexFiles, AnEmptyListLeavesAnEmptyFileThatLoadsEmpty) {
  WriteAll(New(1), AnnexFile<1>(2));
  {
    TExtObjectListDanPrijPril1 list(New(1), Edited(1));
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    list.Clear();
    ASSERT_TRUE(list.SaveAll());
  }
  EXPECT_EQ(fs::file_size(Edited(1)), 0u);
  TExtObjectListDanPrijPril1 again(New(1), Edited(1));
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(again.Count(), 0);
}

TEST_F(TaxAnnexFiles, TypedFieldsAreStoredAtTheirOffsets) {
  WriteAll(New(2), {});
  {
    TExtObjectListDanPrijPril2 list(New(2), Edited(2));
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    auto row = std::make_unique<Type_DanPrijPril2_obj>();
    row->SetText(annex2::h_k_stat, "DE");
    row->SetText(annex2::h_prijmeni, "Müller");
    row->SetDate(annex2::h_d_naroz, core::TYPDATUM{2, 1, 1980});
    row->SetText(annex2::h_typ_pasu, std::string(1, IdentityDocumentTypeLetter(2)));
    row->SetInt(annex2::h_sraz_dan, 150000);
    row->SetInt(annex2::h_delka_vyk, 365);
    list.Add(std::move(row));
    ASSERT_TRUE(list.SaveAll());
  }
  const Bytes b = ReadAll(Edited(2));
  ASSERT_EQ(b.size(), 499u);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 3), (Bytes{2, 'D', 'E'}));
  EXPECT_EQ(Bytes(b.begin() + 3, b.begin() + 10), (Bytes{6, 'M', 0xFC, 'l', 'l', 'e', 'r'}));
  EXPECT_EQ(Bytes(b.begin() + 61, b.begin() + 65), (Bytes{2, 1, 0xBC, 0x07}));
  EXPECT_EQ(b[214], 'I');
  EXPECT_EQ(Bytes(b.begin() + 234, b.begin() + 240), (Bytes{0xF0, 0x49, 0x02, 0x00, 0x6D, 0x01}));
}

TEST_F(TaxAnnexFiles, AFailedSaveKeepsTheFileAndTheRows) {
  const Bytes before = AnnexFile<3>(4);
  WriteAll(New(3), before);
  const std::string real = New(3) + ".real";
  {
    TExtObjectListDanPrijPril3 list(New(3), Edited(3));
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    list.OpenForWrite();
    list.Delete(0);
    // The file becomes a link under the open stream: the replacement is
    // refused when it is put in place, after every row was written.
    fs::rename(New(3), real);
    fs::create_symlink(real, New(3));
    EXPECT_FALSE(list.SaveAll());
    EXPECT_EQ(list.Count(), 3);
  }
  EXPECT_TRUE(host().saw("Při zápisu do souboru změn pro přílohu č. 3 došlo k chybě")) << host().texts();
  EXPECT_EQ(ReadAll(real), before);
  EXPECT_FALSE(fs::exists(Edited(3))) << "nothing was saved, so nothing is marked edited";
}

TEST_F(TaxAnnexFiles, ListsAreLoadedWholeOrNotAtAll) {
  Bytes cut = AnnexFile<1>(2);
  cut.resize(cut.size() - 10);
  WriteAll(New(1), cut);
  TExtObjectListDanPrijPril1 list(New(1), Edited(1));
  EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
  EXPECT_EQ(list.Count(), 0);

  // A list loaded through a filter would lose the rows it left out.
  WriteAll(New(1), AnnexFile<1>(3));
  ASSERT_EQ(list.Load([](core::TObject*, int i) { return i != 1; }), core::LoadResult::Loaded);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_FALSE(list.SaveAll());
  EXPECT_EQ(ReadAll(New(1)), AnnexFile<1>(3));
}

TEST(TaxAnnex2Order, StateCodeFirstThenNamesByByteValue) {
  auto row = [](const char* state, const char* surname, const char* name) {
    auto r = std::make_unique<Type_DanPrijPril2_obj>();
    r->SetText(annex2::h_k_stat, state);
    r->SetText(annex2::h_prijmeni, surname);
    r->SetText(annex2::h_jmeno, name);
    return r;
  };
  TExtObjectListDanPrijPril2 list("", "");
  list.Add(row("DE", "Adler", "Jan"));
  list.Add(row("CZ", "Zedník", "Petr"));
  list.Add(row("CZ", "Ábel", "Ota"));
  list.Add(row("CZ", "Zedník", "Adam"));
  list.SortByIndex(1, -1, false);
  std::vector<std::string> order;
  for (int i = 0; i < list.Count(); ++i) order.push_back(list.RecordAt(i)->Text(annex2::h_prijmeni) + " " +
                                                          list.RecordAt(i)->Text(annex2::h_jmeno));
  // "Á" is above every plain letter by its bytes, though Czech order puts it first.
  EXPECT_EQ(order, (std::vector<std::string>{"Zedník Adam", "Zedník Petr", "Ábel Ota", "Adler Jan"}));
}

// The row number a row carries in memory lies after the data bytes the
// file holds (counted by hand: 116, 240, 19 and 23), so setting it leaves
// every data byte as it was.
template <int N>
void RowNumberAfterData(std::size_t data_bytes) {
  SCOPED_TRACE("annex " + std::to_string(N));
  EXPECT_EQ(kTaxAnnexDataBytes<N>, data_bytes);
  Type_DanPrijPril_obj<N> row;
  for (std::uint8_t& b : row.Data()) b = 0x5A;
  row.SetRowNumber(-2);
  EXPECT_EQ(row.RowNumber(), -2);
  for (std::uint8_t b : row.Data()) EXPECT_EQ(b, 0x5A);
  const auto& raw = row.RecordBuffer().Bytes();
  EXPECT_EQ(Bytes(raw.begin() + static_cast<std::ptrdiff_t>(data_bytes), raw.end()), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(TaxAnnexRows, TheRowNumberFollowsTheDataBytes) {
  RowNumberAfterData<1>(116);
  RowNumberAfterData<2>(240);
  RowNumberAfterData<3>(19);
  RowNumberAfterData<4>(23);
}

}  // namespace
}  // namespace pel::filings::tax
