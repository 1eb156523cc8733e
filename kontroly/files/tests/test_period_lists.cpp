// Employee list, schedule index, monthly-item blocks and the run's limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/MespBloky.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/SeznamPracovniku.h"
#include "kontroly/files/StagedRun.h"
#include "kontroly/files/U_WDKJXR.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::kontroly {
namespace {

using testsupport::EmployeeSpec;
using testsupport::MonthlyItemSpec;
using testsupport::PeriodFilesFixture;

std::vector<std::int32_t> Ids(const TSeznamPracovniku& list) {
  std::vector<std::int32_t> ids;
  for (int i = 1; i <= list.POCETVETIDX(); ++i) ids.push_back(list.Entry(i).ID_ZAM);
  return ids;
}

// ---- name code ---------------------------------------------------------------------------------

TEST(NameSortCode, CodesBackExactlyAndSortsChAfterH) {
  auto k = [](const std::string& utf8) { return core::FromUtf8(core::CodeTable::Kamenicky, utf8); };
  std::string ch = k("CHALUPA"), h = k("HORAK"), i = k("IVAN"), c = k("CIBULE"), cz = k("ČAPEK");
  for (std::string* s : {&ch, &h, &i, &c, &cz}) KODUJCES(*s);
  EXPECT_LT(h, ch);
  EXPECT_LT(ch, i);
  EXPECT_LT(c, cz);
  EXPECT_LT(cz, h);
  EXPECT_EQ(ch.size(), 6u);  // the pair is one code
}

TEST(Scrambling, OffReturnsInputAndOnRoundTrips) {
  const bool was = core::StoredTextScrambling();
  SetJXRKODUJ(false);
  EXPECT_EQ(JXRKODUJSTR("8001011234"), "8001011234");
  SetJXRKODUJ(true);
  const std::string text = "NOVAK \t JAN 123";
  const std::string scrambled = JXRKODUJSTR(text);
  EXPECT_NE(scrambled, text);
  EXPECT_EQ(scrambled.size(), text.size());
  EXPECT_EQ(scrambled[5], ' ');
  EXPECT_EQ(scrambled[6], '\t');
  EXPECT_EQ(JXRDEKODUJSTR(scrambled), text);
  SetJXRKODUJ(was);
}

// ---- employee list ---------------------------------------------------------------------------

TEST(EmployeeList, LeavesOutArchivedAndSortsByTheDocumentedKeys) {
  PeriodFilesFixture f;
  f.WriteMaster({
                    {.id = 11, .oscis = 30, .utvar = 2, .name = "HORÁK"},
                    {.id = 12, .oscis = 10, .utvar = 1, .name = "CHALUPA", .pracstav = 40},
                    {.id = 13, .oscis = 20, .utvar = 2, .name = "ČAPEK", .soubeh = 1, .hfpos = 4},
                    {.id = 14, .oscis = 5, .utvar = 1, .name = "CIBULE", .soubeh = 9},
                    {.id = 15, .oscis = 40, .utvar = 1, .name = "CHALUPA", .hfpos = 2},
                },
                15);
  TKmenFile kmen(f.path(kSouborKmen), TPeriodFile::Mode::Update);
  TSeznamPracovniku list;
  ASSERT_EQ(list.CTI_SEZNAM_PRACOVNIKU_ZE_SOUBORU_KMEN(kmen), 4);
  EXPECT_EQ(list.MAXPOCPRACFILESIZE(), 5);
  EXPECT_EQ(list.POSLEDNI_ID_KMENE(), 15);
  EXPECT_EQ(Ids(list), (std::vector<std::int32_t>{11, 13, 14, 15}));
  EXPECT_EQ(list.Entry(2).FPOS, 3);

  struct Case {
    int key;
    std::vector<std::int32_t> order;
  };
  const std::vector<Case> cases = {
      {1, {14, 13, 11, 15}},   // personal number
      {2, {14, 15, 13, 11}},   // department, personal number
      {5, {14, 13, 11, 15}},   // name: C, Č, H, CH
      {6, {14, 13, 11, 15}},   // concurrent 9 first, then 1, then 0 by name
      {10, {13, 15, 14, 11}},  // gross-wage records first
      {99, {}},                // unknown key: nothing to compare, any order
  };
  for (const Case& c : cases) {
    list.SETRID_SEZNAM_PRACOVNIKU(c.key, list.POCETVETIDX());
    if (!c.order.empty()) {
      EXPECT_EQ(Ids(list), c.order) << "key " << c.key;
    }
  }
  EXPECT_TRUE(list.NAJDIVSEZNAMUPRACOVNIKUID(13, 4));
  EXPECT_EQ(list.Current().OSCIS, 20);
  EXPECT_EQ(list.OSOBNICISLO(15, 4), 40);
  EXPECT_EQ(list.OSOBNICISLO(12, 4), 0);
  EXPECT_THROW((void)list.Entry(5), core::RangeError);
}

// The same on a master file of the period and on a run's staged copy of it,
// whose records are read and changed where they lie in memory.
TEST(EmployeeList, WritesBackOnlyThePositions) {
  for (const bool staged : {false, true}) {
    SCOPED_TRACE(staged ? "staged copy" : "period file");
    PeriodFilesFixture f;
    f.WriteMaster({{.id = 1, .oscis = 1, .name = "A"}, {.id = 2, .oscis = 2, .name = "B"}});
    const auto before = f.ReadRecord("MZ_KMEN.DTA", 16381, 2);
    std::string path = f.path(kSouborKmen);
    if (staged) {
      const std::filesystem::path folder = std::filesystem::path(path).parent_path() / kStagingFolderName;
      std::filesystem::create_directory(folder);
      std::filesystem::copy_file(path, folder / kSouborKmen);
      path = (folder / kSouborKmen).string();
    }
    {
      TKmenFile kmen(path, TPeriodFile::Mode::Update);
      TSeznamPracovniku list;
      ASSERT_EQ(list.CTI_SEZNAM_PRACOVNIKU_ZE_SOUBORU_KMEN(kmen), 2);
      EXPECT_EQ(list.Entry(2).ID_ZAM, 2);
      list.INICIALIZACE_POZICE_VYSTUPU_V_SEZNAMU_PRACOVNIKU(2);
      list.Entry(2).MESP = 9;
      list.Entry(2).HFPOS = 77;
      list.Entry(2).OSCIS = 555;  // not a position: stays as it was on disk
      list.PIS_SEZNAM_PRACOVNIKU_DO_SOUBORU_KMEN(kmen, 2);
      kmen.Close();
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> after(16381);
    in.seekg(2 * 16381);
    in.read(reinterpret_cast<char*>(after.data()), 16381);
    auto expected = before;
    for (int i = 10; i < 14; ++i) expected[static_cast<std::size_t>(i)] = 0xFF;  // VFPOS -1
    expected[18] = 77;
    expected[19] = 0;
    expected[20] = 9;
    EXPECT_EQ(after, expected);
  }
}

TEST(EmployeeList, The1900thEmployeeEndsTheRunWithAClearError) {
  PeriodFilesFixture f;
  std::vector<EmployeeSpec> staff;
  // 1899 listed employees with 50 archived records between them.
  int listed = 0, archived = 0;
  for (int i = 1; listed < 1899; ++i) {
    const bool archive = i % 38 == 0 && archived < 50;
    staff.push_back({.id = i, .oscis = i, .pracstav = static_cast<std::uint8_t>(archive ? 40 : 1)});
    (archive ? archived : listed)++;
  }
  ASSERT_EQ(archived, 50);
  f.WriteMaster(staff);
  {
    TKmenFile kmen(f.path(kSouborKmen), TPeriodFile::Mode::Read);
    TSeznamPracovniku list;
    EXPECT_EQ(list.CTI_SEZNAM_PRACOVNIKU_ZE_SOUBORU_KMEN(kmen), 1899);
  }
  staff.push_back({.id = 99999, .oscis = 99999});
  f.WriteMaster(staff);
  TKmenFile kmen(f.path(kSouborKmen), TPeriodFile::Mode::Read);
  TSeznamPracovniku list;
  try {
    (void)list.CTI_SEZNAM_PRACOVNIKU_ZE_SOUBORU_KMEN(kmen);
    FAIL() << "no error";
  } catch (const TGorvaxLimitError& e) {
    EXPECT_NE(std::string(e.what()).find("1899"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("99999"), std::string::npos);
  }
}

// ---- schedule index ------------------------------------------------------------------------

TEST(ScheduleIndex, IndexesGeneralAndOwnSchedulesAndStopsAtAnIrregularOne) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  auto& rec = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  PeriodFilesFixture f;
  f.WriteSchedules({1, 2, 1234}, 800);
  TKalendarIdx idx;
  {
    const base::TParamSpust_obj& start = f.company().params();
    idx.PRECTIKALENDARIDXZDTA(TPeriodFolders{start.GetPeriodDataDir(0), start.GetPeriodTabDir(true)});
  }
  EXPECT_EQ(idx.Count(), 3);
  std::uint16_t n = 99;
  EXPECT_TRUE(idx.HLEDEJKALENDARV_IDX(1234, n));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(idx.HLEDEJKALENDARV_IDX(2, n));
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(idx.HLEDEJKALENDARV_IDX(0, n));
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(idx.HLEDEJKALENDARV_IDX(5, n));
  EXPECT_EQ(idx.GeneralSchedules(), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_TRUE(rec.entries().empty());

  // General schedule 7 stored at record 8.
  f.WriteSchedules({1, 2, 3, 4, 5, 6, 0, 7, 555}, 800);
  {
    const base::TParamSpust_obj& start = f.company().params();
    idx.PRECTIKALENDARIDXZDTA(TPeriodFolders{start.GetPeriodDataDir(0), start.GetPeriodTabDir(true)});
  }
  EXPECT_TRUE(rec.saw("PrectiKalendarIDXzDTA"));
  EXPECT_EQ(idx.Count(), 6);
  // Reading the index noted the general schedules in the run's register.
  ResetCisloKalendRegister();
}

// A schedule added twice is found where it was added first, and an index
// begun anew forgets what it held.
TEST(ScheduleIndex, FindsTheFirstPlaceOfAScheduleUntilBegunAnew) {
  TKalendarIdx idx;
  idx.INITKALENDIDX();
  idx.PRIDEJNOVYKALENDARDO_IDX(1500, 7);
  idx.PRIDEJNOVYKALENDARDO_IDX(1600, 8);
  idx.PRIDEJNOVYKALENDARDO_IDX(1500, 9);
  std::uint16_t n = 0;
  EXPECT_TRUE(idx.HLEDEJKALENDARV_IDX(1500, n));
  EXPECT_EQ(n, 7);
  EXPECT_TRUE(idx.HLEDEJKALENDARV_IDX(1600, n));
  EXPECT_EQ(n, 8);
  idx.INITKALENDIDX();
  EXPECT_FALSE(idx.HLEDEJKALENDARV_IDX(1500, n));
  EXPECT_EQ(n, 0);
  idx.PRIDEJNOVYKALENDARDO_IDX(1500, 3);
  EXPECT_TRUE(idx.HLEDEJKALENDARV_IDX(1500, n));
  EXPECT_EQ(n, 3);
  ResetCisloKalendRegister();
}

TEST(ScheduleIndex, AFullIndexEndsTheRun) {
  TKalendarIdx idx;
  idx.INITKALENDIDX();
  for (int i = 1; i <= MAXPRAC_KAL; ++i) idx.PRIDEJNOVYKALENDARDO_IDX(1000 + i, static_cast<std::uint16_t>(i));
  EXPECT_THROW(idx.PRIDEJNOVYKALENDARDO_IDX(5000, 2000), TGorvaxLimitError);
}

// ---- monthly-item blocks ------------------------------------------------------------------------

TEST(MonthlyItemBlocks, BlockArithmeticAndClasses) {
  EXPECT_EQ(VRATMPOSDLEIDXPOSNEBOFPOS(1), 1);
  EXPECT_EQ(VRATMPOSDLEIDXPOSNEBOFPOS(2), 67);
  EXPECT_EQ(VRATMPOSDLEIDXPOSNEBOFPOS(3), 133);
  EXPECT_THROW((void)VRATMPOSDLEIDXPOSNEBOFPOS(0), core::RangeError);
  struct Case {
    std::uint16_t code;
    char cls;
  };
  for (const Case c : {Case{1, 'O'}, Case{21, 'O'}, Case{22, ' '}, Case{39, 'O'}, Case{1052, 'O'}, Case{9026, 'O'},
                       Case{101, 'M'}, Case{106, 'M'}, Case{105, ' '}, Case{199, 'M'}, Case{200, 'S'},
                       Case{290, 'S'}, Case{291, ' '}, Case{0, ' '}})
    EXPECT_EQ(TYP_MZDOVE_POLOZKY(c.code), c.cls) << c.code;
  TVetaMesp free_slot;
  free_slot.set(payrolldata::mesp::KC, 500);
  free_slot.set(payrolldata::mesp::KOD, 110);
  EXPECT_TRUE(free_slot.IsFree());  // employee id 0
}

TEST(MonthlyItemBlocks, CycleStoresCanonicalOrderAndLeavesOtherBlocksAlone) {
  PeriodFilesFixture f;
  // Employee 2's block (records 67-132) in disorder: items spread over the
  // block, deviations on days 10-12 (code 2) and 1-3 (code 1), a code 39
  // with its extra value in byte 19, two wage items and a deduction.
  f.WriteMonthlyItems(3, {
                             {.fpos = 2, .slot = 30, .id = 22, .code = 2, .byte19 = 12, .byte20 = 10},
                             {.fpos = 2, .slot = 5, .id = 22, .code = 39, .byte19 = 7, .byte20 = 1},
                             {.fpos = 2, .slot = 50, .id = 22, .code = 1, .byte19 = 3, .byte20 = 1},
                             {.fpos = 2, .slot = 1, .id = 22, .code = 150, .kc = 900},
                             {.fpos = 2, .slot = 60, .id = 22, .code = 120, .kc = 100},
                             {.fpos = 2, .slot = 2, .id = 22, .code = 210, .kc = 70},
                             {.fpos = 1, .slot = 1, .id = 21, .code = 110, .kc = 1},
                         });
  const auto other = f.ReadRecord("MZ_MESP.DTA", 29, 1);
  TPeriodFile file(f.path(kSouborMesp), 29, true, TPeriodFile::Mode::Update);
  TMespMatice matrix;
  EXPECT_EQ(matrix.CTI_SETRID_A_PIS_SETRIDENOU_MESPIDXBUNKU(file, 2, 22), 6);

  auto slot = [&](int s) {
    TVetaMesp r;
    EXPECT_TRUE(file.TryReadRecord(66 + s, r));
    return r;
  };
  EXPECT_EQ(slot(1).u16(payrolldata::mesp::KODODCH), 1);
  EXPECT_EQ(slot(2).u16(payrolldata::mesp::KODODCH), 2);
  EXPECT_EQ(slot(3).u16(payrolldata::mesp::KODODCH), 39);
  EXPECT_EQ(slot(3).u8(payrolldata::mesp::DENKON), 7);  // the extra value back in byte 19
  EXPECT_EQ(slot(3).u16(payrolldata::mesp::ZVLDNP), 0);
  EXPECT_TRUE(slot(4).IsFree());
  EXPECT_EQ(slot(23).u16(payrolldata::mesp::KODMPOL), 120);
  EXPECT_EQ(slot(24).u16(payrolldata::mesp::KODMPOL), 150);
  EXPECT_EQ(slot(45).u16(payrolldata::mesp::DRUHSRAZ), 210);
  for (int s : {4, 22, 25, 44, 46, 66}) EXPECT_EQ(slot(s), TVetaMesp{}) << s;
  EXPECT_EQ(f.ReadRecord("MZ_MESP.DTA", 29, 1), other);

  // An employee without items gets 66 zero records.
  EXPECT_EQ(matrix.CTI_SETRID_A_PIS_SETRIDENOU_MESPIDXBUNKU(file, 3, 23), 0);
  for (int s = 1; s <= 66; ++s) {
    TVetaMesp r;
    ASSERT_TRUE(file.TryReadRecord(132 + s, r));
    EXPECT_EQ(r, TVetaMesp{});
  }
}

TEST(MonthlyItemBlocks, TooManyItemsOfAClassOrAnUnknownCodeLoseNothing) {
  struct Case {
    const char* what;
    std::vector<MonthlyItemSpec> items;
    bool limit;  // TGorvaxLimitError, else TGorvaxFileError
  };
  std::vector<MonthlyItemSpec> wage_items;
  for (int s = 1; s <= 23; ++s)
    wage_items.push_back({.fpos = 1, .slot = s, .id = 5, .code = static_cast<std::uint16_t>(110 + s), .kc = s});
  const std::vector<Case> cases = {
      {"23 wage items", wage_items, true},
      {"unknown code", {{.fpos = 1, .slot = 30, .id = 5, .code = 22, .kc = 5}}, false},
  };
  for (const Case& c : cases) {
    PeriodFilesFixture f;
    f.WriteMonthlyItems(1, c.items);
    const auto before = f.ReadFile("MZ_MESP.DTA");
    {
      TPeriodFile file(f.path(kSouborMesp), 29, true, TPeriodFile::Mode::Update);
      TMespMatice matrix;
      if (c.limit)
        EXPECT_THROW((void)matrix.CTI_SETRID_A_PIS_SETRIDENOU_MESPIDXBUNKU(file, 1, 5), TGorvaxLimitError) << c.what;
      else
        EXPECT_THROW((void)matrix.CTI_SETRID_A_PIS_SETRIDENOU_MESPIDXBUNKU(file, 1, 5), TGorvaxFileError) << c.what;
    }
    EXPECT_EQ(f.ReadFile("MZ_MESP.DTA"), before) << c.what;
  }
}

// The blocks are read where the file holds them in memory and written in one
// go; a file read from the disk record by record (read through), a file open
// for update and a run's staged copy must all give the same items and bytes.
TEST(MonthlyItemBlocks, EveryWayOfHoldingTheFileGivesTheSameItemsAndBytes) {
  enum class Way { Update, ReadThrough, Staged };
  std::vector<std::uint8_t> expected_file;
  for (const Way way : {Way::Update, Way::ReadThrough, Way::Staged}) {
    SCOPED_TRACE(way == Way::Update ? "open for update" : way == Way::ReadThrough ? "read through" : "staged copy");
    PeriodFilesFixture f;
    f.WriteMonthlyItems(3, {
                               {.fpos = 2, .slot = 30, .id = 22, .code = 2, .byte19 = 12, .byte20 = 10},
                               {.fpos = 2, .slot = 5, .id = 22, .code = 39, .byte19 = 7, .byte20 = 1},
                               {.fpos = 2, .slot = 60, .id = 22, .code = 120, .kc = 100},
                               {.fpos = 2, .slot = 61, .id = 99, .code = 130, .kc = 5},  // another employee's
                               {.fpos = 3, .slot = 66, .id = 23, .code = 210, .kc = 70},
                           });
    std::string path = f.path(kSouborMesp);
    if (way == Way::Staged) {
      const std::filesystem::path folder = std::filesystem::path(path).parent_path() / kStagingFolderName;
      std::filesystem::create_directory(folder);
      std::filesystem::copy_file(path, folder / kSouborMesp);
      path = (folder / kSouborMesp).string();
    }
    {
      // Read as the computation reads them, from a file open for reading.
      TPeriodFile file(path, 29, true, TPeriodFile::Mode::Read);
      if (way == Way::ReadThrough) file.Stream().SetReadThrough(true);
      TMespIdxBunka cell;
      const std::vector<TVetaMesp> items = PRECTIDATA_Z_MESPOLU(file, 2, 22, cell);
      ASSERT_EQ(items.size(), 4U);
      EXPECT_EQ(items[0].u16(payrolldata::mesp::KODODCH), 39);
      EXPECT_EQ(items[3].i32(payrolldata::mesp::ID_ZAM), 99);
      EXPECT_EQ(cell.MESP_POS, (std::vector<std::int32_t>{71, 96, 126, 127}));
      EXPECT_EQ(cell.POCET_ODCHYLEK, 1);
      EXPECT_TRUE(PRECTIDATA_Z_MESPOLU(file, 4, 24, cell).empty());  // beyond the end of the file
    }
    {
      TPeriodFile file(path, 29, true, TPeriodFile::Mode::Update);
      if (way == Way::ReadThrough) file.Stream().SetReadThrough(true);
      TMespMatice matrix;
      TMespIdxBunka cell;
      matrix.NAPLNENI_MATICE_MESPOLU_PRACOVNIKA(file, 2, 22, cell);
      EXPECT_EQ(cell.MESP_POS, (std::vector<std::int32_t>{71, 96, 126}));
      EXPECT_EQ(matrix.O(1).MV.u16(payrolldata::mesp::ZVLDNP), 7);
      EXPECT_EQ(matrix.O(2).MFPOS, 96);
      EXPECT_EQ(matrix.M(1).MV.u16(payrolldata::mesp::KODMPOL), 120);
      EXPECT_EQ(matrix.CTI_SETRID_A_PIS_SETRIDENOU_MESPIDXBUNKU(file, 2, 22), 3);
      // Block 5 lies past block 4 that the file does not reach: both come to be.
      EXPECT_EQ(matrix.CTI_SETRID_A_PIS_SETRIDENOU_MESPIDXBUNKU(file, 5, 25), 0);
      EXPECT_EQ(file.RecordCount(), 1 + 5 * 66);
      file.Close();
    }
    const std::vector<std::uint8_t> bytes = f.ReadFile(way == Way::Staged ? std::string(kStagingFolderName) + "/" + kSouborMesp
                                                                          : std::string(kSouborMesp));
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>((1 + 5 * 66) * 29));
    if (expected_file.empty()) {
      expected_file = bytes;
      // Employee 2's block in canonical order; the other employee's item is dropped.
      TVetaMesp r;
      std::copy_n(bytes.begin() + 67 * 29, 29, r.Bytes().begin());
      EXPECT_EQ(r.u16(payrolldata::mesp::KODODCH), 2);
      std::copy_n(bytes.begin() + 68 * 29, 29, r.Bytes().begin());
      EXPECT_EQ(r.u16(payrolldata::mesp::KODODCH), 39);
      EXPECT_EQ(r.u8(payrolldata::mesp::DENKON), 7);
      std::copy_n(bytes.begin() + (66 + 23) * 29, 29, r.Bytes().begin());
      EXPECT_EQ(r.u16(payrolldata::mesp::KODMPOL), 120);
      EXPECT_TRUE(std::all_of(bytes.begin() + 199 * 29, bytes.end(), [](std::uint8_t b) { return b == 0; }));
    } else {
      EXPECT_EQ(bytes, expected_file);
    }
  }
}

TEST(MonthlyItemBlocks, InsertingADeviation) {
  PeriodFilesFixture f;
  std::vector<MonthlyItemSpec> full;
  for (int s = 1; s <= 22; ++s) full.push_back({.fpos = 1, .slot = s, .id = 5, .code = 1, .byte19 = 2, .byte20 = 1});
  f.WriteMonthlyItems(1, full);
  TPeriodFile file(f.path(kSouborMesp), 29, true, TPeriodFile::Mode::Update);
  TVetaMesp item;
  item.set(payrolldata::mesp::ID_ZAM, 5);
  item.set(payrolldata::mesp::KODODCH, 2);
  item.set(payrolldata::mesp::DENZAC, 5);
  item.set(payrolldata::mesp::DENKON, 6);
  EXPECT_FALSE(PRIDEJVETUODCHYLKYDOMESPOL(file, 1, true, item));
  // The block of master record 2 lies beyond the end of the file: its first slot is free.
  EXPECT_TRUE(PRIDEJVETUODCHYLKYDOMESPOL(file, 2, true, item));
  TVetaMesp back;
  ASSERT_TRUE(file.TryReadRecord(67, back));
  EXPECT_EQ(back, item);
}

}  // namespace
}  // namespace pel::kontroly
