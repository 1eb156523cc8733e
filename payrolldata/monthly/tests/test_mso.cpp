// The month's items as the payroll program edits them: the 29-byte slot
// of each kind read and written back byte for byte, the item files with
// their label, the employee's block split into three lists and saved in
// its groups, and the merge of an item file into the employees' blocks
// under the master records' locks.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/monthly/tests/mso_env.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/files/shared_file.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

using namespace pel::payrolldata::mso_test;

// An item file of the mode with the rows, written through the list.
void WriteItemFile(MsoEnv& env, int mode, const std::vector<TVetaMesp>& rows) {
  // The mode picks the file as well as the kind of row: mode 1 saves to MZ_MESPM.DTA, mode 3 to
  // MZ_MESPO.DTA. ASSERT_TRUE inside a helper returns from the helper alone, so after a failed
  // save the calling test still runs on.
  TExtObjectListMSO list(mode, env.master_stream.get(), env.links());
  for (const TVetaMesp& r : rows) list.AddFromSlot(nullptr, r);
  ASSERT_TRUE(list.SaveAll());
}

}  // namespace

// A slot that is read and written unchanged must come out identical, because loading a list and
// saving it passes its rows through these readers and ToSlot. The cases run first with the code
// lists linked and then without them, since a missing list must not cost the user a stored code.
TEST(MonthlyItemSlots, EachKindReadsAndWritesBackTheSameBytes) {
  MsoEnv env;
  TVetaMesp deduction;
  deduction.set(mesp::ID_ZAM, 77);
  deduction.set(mesp::KC, -1500);
  deduction.set(mesp::ZADAL, 2);
  deduction.set(mesp::NAKLSTRED, 12);
  // The deduction kind is stored with 200 added, so 274 reads back as kind 74 below. Wage item
  // numbers are offset in the same way by 100: number 62 is stored as 162.
  deduction.set(mesp::DRUHSRAZ, 274);
  deduction.set(mesp::VERITEL, 9);
  // This code and the payee code below must exist in the fixture's lists. Both are written back
  // from the linked records, so a code that finds no record comes out as 0 and the byte comparison
  // fails.
  deduction.set(mesp::KODVYSTB, 7);
  deduction.set(mesp::KODPRIJ, 4711);
  struct Case {
    const char* what;
    int mode;
    TVetaMesp slot;
    std::uint8_t kind;
  };
  // Codes 1000 and 1001 stand on either side of the limit between day and hour deviations, so a
  // limit shifted by one fails one of the two rows.
  const Case cases[] = {
      {"wage item", 1, WageSlot(77, 62, 12345, 4), kMsoWageItem},
      {"wage item of definition 0", 1, WageSlot(77, 0, 5), kMsoWageItem},
      {"deduction with bank and payee", 6, deduction, kMsoDeduction},
      {"day deviation at code 1000", 3, DeviationSlot(77, 1000, 825), kMsoDayDeviation},
      {"hour deviation from code 1001", 3, DeviationSlot(77, 1001, 1), kMsoHourDeviation},
  };
  for (const Case& c : cases) {
    // The object's mode and the reader called must belong together. Mode 1 takes ReadWageItem,
    // mode 6 ReadDeduction and mode 3 ReadDeviation; the three conditions exclude each other, so
    // one reader runs per case.
    Type_MSO_obj item(c.mode, env.links());
    if (c.mode == 1) item.ReadWageItem(c.slot);
    if (c.mode == 6) item.ReadDeduction(c.slot);
    if (c.mode == 3) item.ReadDeviation(c.slot);
    EXPECT_EQ(item.TypPo(), c.kind) << c.what;
    EXPECT_EQ(item.ToSlot(), c.slot) << c.what;
  }
  // HOD holds hundredths of an hour: 825 is 8.25 hours.
  Type_MSO_obj hours(3, env.links());
  hours.ReadDeviation(DeviationSlot(77, 1001, 825));
  EXPECT_DOUBLE_EQ(hours.Hours(), 8.25);
  Type_MSO_obj deduct(6, env.links());
  deduct.ReadDeduction(deduction);
  EXPECT_EQ(deduct.DeductionKind(), 74);
  ASSERT_NE(deduct.Bank(), nullptr);
  ASSERT_NE(deduct.Payee(), nullptr);

  // A code below 100 finds no definition and is written back as it was;
  // a definition chosen later gives its number + 100.
  TVetaMesp low = WageSlot(77, 0, 5);
  low.set(mesp::KODMPOL, 62);
  Type_MSO_obj wage(1, env.links());
  wage.ReadWageItem(low);
  EXPECT_EQ(wage.WageItemDefinition(), nullptr);
  EXPECT_EQ(wage.ToSlot().u16(mesp::KODMPOL), 62);
  // Choosing definition 30 replaces the kept raw code: 62 gives way to 30 + 100 = 130.
  ASSERT_TRUE(wage.SetItemByKey("Kod", "30"));
  EXPECT_EQ(wage.ToSlot().u16(mesp::KODMPOL), 130);
  // Without the code lists (or with a code they lack) every kind still
  // writes back the code it read.
  for (const Case& c : cases) {
    Type_MSO_obj item(c.mode, TMsoLinks{});
    if (c.mode == 1) item.ReadWageItem(c.slot);
    if (c.mode == 6) item.ReadDeduction(c.slot);
    if (c.mode == 3) item.ReadDeviation(c.slot);
    TVetaMesp expected = c.slot;
    if (c.mode == 6) {  // bank and payee go with their links
      expected.set(mesp::KODVYSTB, 0);
      expected.set(mesp::KODPRIJ, 0);
    }
    EXPECT_EQ(item.ToSlot(), expected) << c.what << " without code lists";
  }
  // Code 777 has no record in the deviation list. The link stays null, but the number itself is
  // kept, so saving does not erase a code that the list lacks.
  Type_MSO_obj unknown(3, env.links());
  unknown.ReadDeviation(DeviationSlot(77, 777, 100));
  EXPECT_EQ(unknown.Deviation(), nullptr);
  EXPECT_EQ(unknown.ToSlot().u16(mesp::KODODCH), 777);
  // Without both a bank list and a payee list the links stay empty.
  Type_MSO_obj bare(2, TMsoLinks{.accounts = &env.accounts, .banks = &env.banks});
  bare.ReadDeduction(deduction);
  EXPECT_EQ(bare.Bank(), nullptr);
  EXPECT_EQ(bare.ToSlot().i32(mesp::KODPRIJ), 0);
}

// One value goes out in three forms. 8.25 hours are stored as 825, exported as 8,15 (8 hours 15
// minutes) and as 8,25 in the decimal form. Trailing zeros are dropped, so 8 hours 30 minutes read
// 8,3 and not 8,30.
TEST(MonthlyItemSlots, HoursAreStoredInHundredthsAndExportedInBothForms) {
  MsoEnv env;
  struct Case {
    double hours;
    std::int32_t stored;
    const char* minutes;
    const char* decimal;
  };
  // Hundredths on the half go to the even neighbour as the old files have them.
  for (const Case& c : {Case{8.25, 825, "35;10;12;8,15;3;", "35;10;12;8,25;3;"},
                        Case{8.5, 850, "35;10;12;8,3;3;", "35;10;12;8,5;3;"},
                        Case{7.5, 750, "35;10;12;7,3;3;", "35;10;12;7,5;3;"},
                        Case{0.125, 12, "35;10;12;0,08;3;", "35;10;12;0,125;3;"}}) {
    Type_MSO_obj item(3, env.links());
    item.ReadDeviation(DeviationSlot(77, 35, 0));
    // Storing rounds, but the object keeps the exact hours. 0.125 is 12.5 hundredths and is stored
    // as 12, while the decimal export still shows 0,125. The minutes also come from the exact
    // value: 0.125 * 60 = 7.5, shown as 0,08; the stored 0.12 would give 7.2 and so 0,07.
    item.SetHours(c.hours);
    EXPECT_EQ(item.ToSlot().i32(mesp::HOD), c.stored) << c.hours;
    EXPECT_EQ(item.DeviationExportText(), c.minutes) << c.hours;
    EXPECT_EQ(item.DeviationExportTextDecimal(), c.decimal) << c.hours;
  }
  Type_MSO_obj item(3, env.links());
  item.ReadDeviation(DeviationSlot(77, 35, 825));
  std::string text;
  double value = 0;
  // The day numbers and the code come back unpadded, while the day count is padded to 3 characters
  // and the hours to 6, with a decimal comma. The blanks belong to the expected text. These are
  // also the fields of the export line above: code, first day, last day, hours, days.
  for (const auto& [key, expected] : std::vector<std::pair<std::string, std::string>>{
           {"DenZa", "10"}, {"DenKo", "12"}, {"Dnu", "  3"}, {"Hod", "  8,25"}, {"OdKod", "35"}}) {
    ASSERT_TRUE(item.GetItemByKey(key, text, value)) << key;
    EXPECT_EQ(text, expected) << key;
  }
  Type_MSO_obj unlinked(3, TMsoLinks{});
  unlinked.ReadDeviation(DeviationSlot(77, 35, 825));
  EXPECT_FALSE(unlinked.GetItemByKey("OdKod", text, value));  // no deviation record: nothing
}

TEST(MonthlyItemFiles, SaveLoadAndTheLabelByteForByte) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}});
  WriteItemFile(env, 1, {WageSlot(11, 5, 100), WageSlot(11, 30, 200, 3), WageSlot(11, 62, 300)});
  const auto bytes = MsoEnv::read(env.dir() + "MZ_MESPM.DTA");
  // The label is as long as a row, so three items make 4 * 29 = 116 bytes and row r, counted from
  // 1, starts at r * 29.
  ASSERT_EQ(bytes.size(), 4u * 29);
  EXPECT_EQ(bytes[7], 'M');
  EXPECT_EQ(bytes[6], 1);  // REZERVA2
  EXPECT_EQ(bytes[3], 5);  // the month
  for (int r = 1; r <= 3; ++r) {
    TVetaMesp v;
    std::copy_n(bytes.begin() + r * 29, 29, v.Bytes().begin());
    EXPECT_EQ(v.u16(mesp::KODMPOL), std::vector<int>({105, 130, 162})[r - 1]);
  }
  TExtObjectListMSO list(1, env.master_stream.get(), env.links());
  ASSERT_EQ(list.LoadFile(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  // List indexes count from 0, so this is the second row, the one written with 3 as its last
  // argument.
  EXPECT_EQ(list.RecordAt(1)->Shared16(), 3);
  EXPECT_FALSE(list.LabelFlag());
  // An index equal to the count is past the end. The list returns null and also reports it to the
  // user, naming the last valid index: 2 < 3.
  EXPECT_EQ(list.RecordAt(3), nullptr);
  EXPECT_TRUE(env.host().saw("Počet prvků \"EOLMSO\" je menší než hledaný Index: 2 < 3"));
  // Saved again, the file is the same bytes.
  ASSERT_TRUE(list.SaveAll());
  EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_MESPM.DTA"), bytes);
  // SaveFrom rewrites the tail only and cuts what lies beyond the list.
  list.Delete(2);
  list.RecordAt(1)->SetAmount(999);
  ASSERT_TRUE(list.SaveFrom(1));
  TExtObjectListMSO back(1, nullptr, env.links());
  ASSERT_EQ(back.LoadFile(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.RecordAt(1)->Amount(), 999);
}

TEST(MonthlyItemFiles, ARowCutOffAtTheEndIsReportedAndNothingIsLoaded) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}});
  WriteItemFile(env, 3, {DeviationSlot(11, 1, 800)});
  auto bytes = MsoEnv::read(env.dir() + "MZ_MESPO.DTA");
  // Ten more bytes make 58 + 10 = 68, which is no multiple of 29. Such a file is refused whole,
  // including the complete row before the cut.
  bytes.resize(bytes.size() + 10, 0);
  MsoEnv::write(env.dir() + "MZ_MESPO.DTA", bytes);
  {
    // The inner scope destroys the list before the file is compared. A list whose file was emptied
    // by a merge removes that file when it goes; a list that is empty because loading failed must
    // leave the file alone, or the user's rows would be lost.
    TExtObjectListMSO list(3, nullptr, env.links());
    EXPECT_EQ(list.LoadFile(nullptr), core::LoadResult::NotLoaded);
    EXPECT_EQ(list.Count(), 0);
  }
  EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_MESPO.DTA"), bytes);
}

// The match goes by content, not by object: the image is a separate item that was never in the
// list. One call takes out both equal rows, and the return value tells whether a row was removed,
// so the second call gives false. A different creditor is enough to keep a row.
TEST(MonthlyItemFiles, RemovingAMatchingDeductionLeavesOtherRows) {
  MsoEnv env;
  TExtObjectListMSO list(2, nullptr, env.links());
  TVetaMesp d;
  d.set(mesp::ID_ZAM, 11);
  d.set(mesp::KC, 500);
  d.set(mesp::DRUHSRAZ, 201);
  d.set(mesp::VERITEL, 4);
  list.AddFromSlot(nullptr, d);
  list.AddFromSlot(nullptr, d);
  TVetaMesp other = d;
  other.set(mesp::VERITEL, 5);
  list.AddFromSlot(nullptr, other);
  Type_MSO_obj image(2, env.links());
  image.ReadDeduction(d);
  EXPECT_TRUE(list.RemoveMatchingDeduction(image));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.RecordAt(0)->Shared16(), 5);
  EXPECT_FALSE(list.RemoveMatchingDeduction(image));
}

TEST(EmployeeBlocks, ItemsLoadCompactedAndSaveIntoTheirGroups) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}});
  // Employee 12: wage items in slots 3 and 7 of the wage group, a deviation
  // in slot 5, a deduction in slot 22.
  env.PutSlot(2, 22 + 3, WageSlot(12, 5, 100));
  env.PutSlot(2, 22 + 7, WageSlot(12, 30, 200));
  env.PutSlot(2, 5, DeviationSlot(12, 1001, 400));
  TVetaMesp d;
  d.set(mesp::ID_ZAM, 12);
  d.set(mesp::ZADAL, 2);
  d.set(mesp::KC, 70);
  d.set(mesp::DRUHSRAZ, 201);
  env.PutSlot(2, 44 + 22, d);
  const auto before = MsoEnv::read(env.dir() + "MZ_MESP.DTA");

  master::Type_Kmen_obj* k = env.employees[1].get();
  // The mode 4 list holds no items of its own here. It serves as the loader and writer of the
  // whole block, and the three lists come back through the unique_ptr arguments, in the order
  // wages, deductions, deviations.
  TExtObjectListMSO holder(4, env.master_stream.get(), env.links(k));
  std::unique_ptr<TExtObjectListMSO> wages, deductions, deviations;
  ASSERT_EQ(holder.LoadEmployeeItems(nullptr, nullptr, nullptr, wages, deductions, deviations, true, true, true),
            core::LoadResult::Loaded);
  ASSERT_EQ(wages->Count(), 2);
  EXPECT_EQ(wages->RecordAt(0)->WageItemNumber(), 5);
  EXPECT_EQ(wages->RecordAt(1)->WageItemNumber(), 30);
  ASSERT_EQ(deviations->Count(), 1);
  EXPECT_EQ(deviations->RecordAt(0)->TypPo(), kMsoHourDeviation);
  ASSERT_EQ(deductions->Count(), 1);
  // Loaded items point back to the employee object passed in the links. The object must therefore
  // outlive the lists.
  EXPECT_EQ(deductions->RecordAt(0)->Master(), k);

  // Saved back through a stream the caller holds, as the master record's
  // save does, each group is compacted in the file; the other block stays.
  ASSERT_TRUE(holder.WriteEmployeeItems(2, *TMSOstream::Create(env.dir() + "MZ_MESP.DTA"), wages.get(),
                                        deductions.get(), deviations.get()));
  // Slots 25 and 29 have moved to 23 and 24, the deviation from 5 to 1 and the deduction from 66
  // to 45. Order within a group is kept, but a slot number is no lasting identity of an item.
  EXPECT_EQ(env.Slot(2, 23), WageSlot(12, 5, 100));
  EXPECT_EQ(env.Slot(2, 24), WageSlot(12, 30, 200));
  EXPECT_TRUE(env.Slot(2, 29).IsFree());
  EXPECT_EQ(env.Slot(2, 1), DeviationSlot(12, 1001, 400));
  EXPECT_EQ(env.Slot(2, 45), d);
  const auto after = MsoEnv::read(env.dir() + "MZ_MESP.DTA");
  ASSERT_EQ(after.size(), before.size());
  // The label and the first employee's block take 29 + 1914 = 1943 bytes. Writing block 2 must
  // begin right after them.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 29 + 1914, after.begin()));

  // A block written "with unlock" that this stream never locked is refused:
  // another user may hold it.
  {
    auto stream = TMSOstream::Create(env.dir() + "MZ_MESP.DTA");
    TDosMSORecord block{};
    // The last argument of the read asks for the lock, and that of the write for its release. The
    // write is given no employee number: where the block goes is settled by the read before it, so
    // the two calls belong together on one stream.
    ASSERT_EQ(stream->ReadEmployeeBlock(block, 2, false), TMonthlyReadResult::Read);
    env.host().clear();
    EXPECT_FALSE(stream->WriteEmployeeBlock(block, true));
    EXPECT_TRUE(env.host().saw("Nastaveno \"Odemknout\" a není zamknuto"));
    ASSERT_EQ(stream->ReadEmployeeBlock(block, 2, true), TMonthlyReadResult::Read);
    EXPECT_TRUE(stream->WriteEmployeeBlock(block, true));
  }
  EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_MESP.DTA"), after);

  // A list of more than 22 items cannot become a block.
  for (int i = 0; i < 21; ++i) wages->AddFromSlot(nullptr, WageSlot(12, 5, i));
  env.host().clear();
  EXPECT_FALSE(holder.WriteEmployeeItems(2, *TMSOstream::Create(env.dir() + "MZ_MESP.DTA"), wages.get(),
                                         deductions.get(), deviations.get()));
  EXPECT_TRUE(env.host().saw("Nelze uložit do souboru měsíčních položek"));
  // The refusal comes before the file is touched: slot 25, where a third wage item would have
  // gone, is still free.
  EXPECT_EQ(env.Slot(2, 25).IsFree(), true);
}

TEST(EmployeeBlocks, AnUnreadableBlockIsReportedAndGivesEmptyLists) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}});
  env.PutSlot(1, 23, WageSlot(11, 5, 100));
  // The block file ends after the first employee.
  auto bytes = MsoEnv::read(env.dir() + "MZ_MESP.DTA");
  // The length left is the label plus one block, so reading the block of employee 2 starts right
  // at the end of the file.
  bytes.resize(29 + 1914);
  MsoEnv::write(env.dir() + "MZ_MESP.DTA", bytes);
  TExtObjectListMSO holder(4, env.master_stream.get(), env.links(env.employees[1].get()));
  std::unique_ptr<TExtObjectListMSO> wages, deductions, deviations;
  EXPECT_EQ(holder.LoadEmployeeItems(nullptr, nullptr, nullptr, wages, deductions, deviations, true, true, true),
            core::LoadResult::NotLoaded);
  // A failed load still hands out three lists, empty but not null. Callers can count them without
  // a null check, and must go by the result to tell a failed load from an employee without items.
  ASSERT_TRUE(wages && deductions && deviations);
  EXPECT_EQ(wages->Count() + deductions->Count() + deviations->Count(), 0);
  EXPECT_TRUE(env.host().saw("Nelze načíst měsíční položky zaměstnance"));
}

// The four rows cover the four outcomes: merged, employee cancelled, employee unknown, group full.
// A refused row is reported and dropped from the item file, so it does not turn up again at the
// next merge.
TEST(MergeIntoBlocks, RowsFillTheFirstFreeSlotsAndRefusedRowsLeaveTheFileToo) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák", true}, {13, 103, "Malá"}});
  env.PutSlot(1, 23, WageSlot(11, 5, 100));
  env.PutSlot(1, 25, WageSlot(11, 5, 100));  // a gap at slot 24
  env.PutSlot(1, 2, DeviationSlot(11, 1, 800));
  // The limit applies to the group, not the block. Employee 13 has all 22 wage slots taken and is
  // refused a wage item although the other 44 slots are free.
  for (int p = 1; p <= 22; ++p) env.PutSlot(3, 22 + p, WageSlot(13, 30, p));
  WriteItemFile(env, 1,
                {WageSlot(11, 62, 5000), WageSlot(12, 62, 1), WageSlot(99, 62, 2), WageSlot(13, 62, 3)});
  const auto full_block = MsoEnv::read(env.dir() + "MZ_MESP.DTA");
  {
    auto list = TExtObjectListMSO::CreateWageItems(env.master_stream.get(), &env.definitions);
    ASSERT_EQ(list->LoadFile(nullptr), core::LoadResult::Loaded);
    // Linking must come between loading and merging. It ties rows to employees by their id, and a
    // row left without an employee, like that of id 99, is refused by the merge.
    LinkToMasters(*list, env.employees);
    list->MergeIntoEmployeeBlocks();
    // After the merge the file still exists with its label alone, 29 bytes. It goes when the list
    // is destroyed, which is why the list lives in an inner scope and the check for the missing
    // file stands after it.
    EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_MESPM.DTA").size(), 29u);
  }
  // The list of an emptied file removes it.
  EXPECT_FALSE(std::filesystem::exists(env.dir() + "MZ_MESPM.DTA"));

  TVetaMesp merged = WageSlot(11, 62, 5000);
  // Merging stamps the row with the author of the merge, so the expected slot differs from the row
  // in the item file in this one field.
  merged.set(mesp::ZADAL, MonthlyItemAuthor());
  // The block is stored compacted: the new row follows the two items.
  EXPECT_EQ(env.Slot(1, 24), WageSlot(11, 5, 100));
  EXPECT_EQ(env.Slot(1, 25), merged);
  // The master record's count covers the whole block: three wage items and one deviation.
  EXPECT_EQ(env.MespCount(1), 4);
  // PutSlot fills the block without touching the count in the master record. The 0 here shows that
  // a refused row does not make the merge recount the employee.
  EXPECT_EQ(env.MespCount(3), 0);
  const auto after = MsoEnv::read(env.dir() + "MZ_MESP.DTA");
  EXPECT_TRUE(std::equal(after.begin() + 29 + 1914, after.end(), full_block.begin() + 29 + 1914));
  // Row numbers in the messages count from 1 in the order of the item file: row 4 is the full
  // employee 13, row 3 the unknown id 99 and row 2 the cancelled employee 12.
  EXPECT_TRUE(env.host().saw("Řádek č. 4nelze přihrát\rZaměstnanec ")) << env.host().texts();
  EXPECT_TRUE(env.host().saw("103 : Malá"));
  EXPECT_TRUE(env.host().saw("již má plný počet měsíčních položek: >= 22\rBude přeskočen a zrušen"));
  EXPECT_TRUE(env.host().saw("Řádek č. 3nelze přihrát - není navázaný na konkrétního zaměstnance\r"
                             "Bude přeskočen a zrušen"));
  EXPECT_TRUE(env.host().saw("Řádek č. 2 nelze přihrát\rZaměstnanec "));
  EXPECT_TRUE(env.host().saw("102 : Dvořák  je ZRUŠEN\rBude přeskočen a zrušen"));
}

// In mode 5 one row gives two items: the wage item itself and a deduction of the same amount. The
// deduction kind 21 is stored as 221.
TEST(MergeIntoBlocks, AWageItemWithDeductionAddsAKind21Deduction) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}});
  TVetaMesp existing;
  existing.set(mesp::ID_ZAM, 11);
  existing.set(mesp::KC, 10);
  existing.set(mesp::DRUHSRAZ, 201);
  env.PutSlot(1, 45, existing);
  TVetaMesp row = WageSlot(11, 62, 3000);
  row.set(mesp::ZADAL, 9);
  WriteItemFile(env, 5, {row});
  {
    auto list = TExtObjectListMSO::CreateWageItemsWithDeduction(env.master_stream.get(), &env.definitions);
    ASSERT_EQ(list->LoadFile(nullptr), core::LoadResult::Loaded);
    {
      // LinkToMasters takes a vector of owning pointers, so the employee is lent to one and moved
      // back. Moving the unique_ptr does not move the employee object, and the links made to it
      // stay valid for the merge.
      std::vector<std::unique_ptr<master::Type_Kmen_obj>> first;
      first.push_back(std::move(env.employees[0]));
      LinkToMasters(*list, first);
      env.employees[0] = std::move(first[0]);
    }
    list->MergeIntoEmployeeBlocks();
  }
  TVetaMesp advance;
  advance.set(mesp::ID_ZAM, 11);
  advance.set(mesp::KC, 3000);
  // The 9 that the row carries in ZADAL does not reach the deduction, which gets the author of the
  // merge instead.
  advance.set(mesp::ZADAL, MonthlyItemAuthor());
  advance.set(mesp::NAKLSTRED, 310);
  advance.set(mesp::DRUHSRAZ, 221);
  // Slot 45 is taken by the older deduction, so the new one follows in 46. With the wage item in
  // 23 the employee has three items.
  EXPECT_EQ(env.Slot(1, 46), advance);
  EXPECT_EQ(env.Slot(1, 23).u16(mesp::KODMPOL), 162);
  EXPECT_EQ(env.MespCount(1), 3);
}

// The merge needs the locks of the employees concerned before it writes. One held record stops it
// for employee 12 too, whose record is free, so the item file is never left half merged.
TEST(MergeIntoBlocks, AnEmployeeHeldByAnotherUserStopsTheMergeBeforeAnyWrite) {
  MsoEnv env;
  base::SetNetworkLockingOn(true);
  env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}});
  WriteItemFile(env, 3, {DeviationSlot(11, 1, 800), DeviationSlot(12, 1, 800)});
  const auto items = MsoEnv::read(env.dir() + "MZ_MESPO.DTA");
  const auto blocks = MsoEnv::read(env.dir() + "MZ_MESP.DTA");
  auto other = master::TKmenStream::CreateWithSecondFile(env.dir() + "MZ_KMEN.DTA");
  // A second stream on the same master file plays the other user. Locking is switched on above so
  // that the two streams can collide within one process.
  ASSERT_TRUE(other->LockRecord(1));
  {
    auto list = TExtObjectListMSO::CreateDeviations(env.master_stream.get(), &env.deviations);
    ASSERT_EQ(list->LoadFile(nullptr), core::LoadResult::Loaded);
    LinkToMasters(*list, env.employees);
    list->MergeIntoEmployeeBlocks();
    EXPECT_TRUE(env.host().saw("S daty již pracuje jiný uživatel, zkuste přihrát později"));
    // A refused merge must give back the locks it did get. Otherwise it would itself block the
    // other users until the stream is closed.
    EXPECT_FALSE(env.master_stream->HasAnyLock());
  }
  EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_MESPO.DTA"), items);
  EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_MESP.DTA"), blocks);

  // Once the other user lets go, the same file merges.
  other->UnlockAll();
  env.host().clear();

  {
    // The second try starts from a newly loaded list, and the item file disappearing shows that
    // both rows were taken.
    auto list = TExtObjectListMSO::CreateDeviations(env.master_stream.get(), &env.deviations);
    ASSERT_EQ(list->LoadFile(nullptr), core::LoadResult::Loaded);
    LinkToMasters(*list, env.employees);
    list->MergeIntoEmployeeBlocks();
  }
  EXPECT_FALSE(std::filesystem::exists(env.dir() + "MZ_MESPO.DTA")) << env.host().texts();
  EXPECT_EQ(env.Slot(1, 1).u16(mesp::KODODCH), 1);
  EXPECT_EQ(env.Slot(2, 1).u16(mesp::KODODCH), 1);
  EXPECT_EQ(env.MespCount(2), 1);
}

// Both processes read, change and write the same blocks. If one wrote a block it had read before
// the other's write, the other's items would vanish and a group would end below ten.
TEST(MergeIntoBlocks, TwoProcessesMergingIntoTheSameEmployeesLoseNoItem) {
  MsoEnv env;
  base::SetNetworkLockingOn(true);
  constexpr int kStaff = 40;
  // Must stay at 22 or below: rows beyond the size of a group would be refused as full and the
  // final counts would not hold.
  constexpr int kRowsEach = 10;
  std::vector<Employee> staff;
  for (int e = 0; e < kStaff; ++e) staff.push_back({100 + e, 1000 + e, "Zaměstnanec"});
  env.WriteStaff(staff);
  // One process brings wage items, the other deviations, into every block.
  std::vector<TVetaMesp> wage_rows, deviation_rows;
  for (int i = 0; i < kRowsEach; ++i) {
    for (int e = 0; e < kStaff; ++e) {
      wage_rows.push_back(WageSlot(100 + e, 5, i + 1));
      deviation_rows.push_back(DeviationSlot(100 + e, 1, i + 1));
    }
  }
  WriteItemFile(env, 1, wage_rows);
  WriteItemFile(env, 3, deviation_rows);
  std::vector<pid_t> children;
  for (int mode : {1, 3}) {
    const pid_t pid = fork();
    if (pid == 0) {
      int code = 1;
      try {
        // The child opens its own stream instead of using the one from env. Descriptors inherited
        // through fork share one file offset with the parent and the other child, so their reads
        // and writes would disturb each other.
        auto ms = master::TKmenStream::CreateWithSecondFile(env.dir() + "MZ_KMEN.DTA");
        std::vector<std::unique_ptr<master::Type_Kmen_obj>> employees;
        for (int n = 1; n <= kStaff; ++n) {
          master::KmenImage image;
          (void)ms->ReadRecord(image, n, false, false);
          employees.push_back(master::Type_Kmen_obj::CreateFromRecord(image));
        }
        // A merge refused while the other process holds the employees is
        // tried again until the item file is empty.
        for (int round = 0; round < 100000; ++round) {
          // The list is made anew in each round. Its destruction at the end of the round removes
          // the emptied file, and the next round then loads zero items, which is the sign of
          // success. The code stays 1 if a load fails or the rounds run out.
          TExtObjectListMSO list(mode, ms.get(), env.links());
          if (list.LoadFile(nullptr) != core::LoadResult::Loaded) break;
          if (list.Count() == 0) {
            code = 0;
            break;
          }
          LinkToMasters(list, employees);
          list.MergeIntoEmployeeBlocks();
        }
      } catch (...) {
        // No exception may leave the child's branch. It would unwind into the test code copied
        // from the parent, and the child would go on as a second test run.
        code = 2;
      }
      // _exit ends the child without returning into gtest and without destroying its copy of env,
      // which the parent still uses.
      _exit(code);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Exit code 1 means a failed load or no success within the rounds, 2 an exception. Death by a
    // signal fails the WIFEXITED part.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int fpos = 1; fpos <= kStaff; ++fpos) {
    int wages = 0, deviations = 0;
    for (int slot = 1; slot <= 22; ++slot) deviations += env.Slot(fpos, slot).IsFree() ? 0 : 1;
    for (int slot = 23; slot <= 44; ++slot) wages += env.Slot(fpos, slot).IsFree() ? 0 : 1;
    EXPECT_EQ(wages, kRowsEach) << fpos;
    EXPECT_EQ(deviations, kRowsEach) << fpos;
    EXPECT_EQ(env.MespCount(fpos), 2 * kRowsEach) << fpos;
  }
}

// The items are three wage items, one deduction and two deviations, so the count is 6. It must be
// right in the master file and in the employee object, since a later save of a stale object could
// bring the old count back.
TEST(EmployeeMonthlyItems, SaveWritesTheBlockAndTheItemCountInFileAndObject) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}});
  for (int p : {1, 4, 9}) env.PutSlot(2, 22 + p, WageSlot(12, 5, p));
  TVetaMesp d;
  d.set(mesp::ID_ZAM, 12);
  d.set(mesp::ZADAL, 2);
  d.set(mesp::KC, 70);
  d.set(mesp::DRUHSRAZ, 201);
  env.PutSlot(2, 50, d);
  env.PutSlot(2, 3, DeviationSlot(12, 1, 800));
  env.PutSlot(2, 4, DeviationSlot(12, 1001, 200));
  master::Type_Kmen_obj& k = *env.employees[1];
  ASSERT_EQ(LoadAllMonthlyItems(k, env.master_stream.get(), env.links()), core::LoadResult::Loaded);
  TKmenMonthlyItems* items = MonthlyItemsOf(k);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->wage_items->Count(), 3);
  EXPECT_TRUE(CheckMonthlyItemLinks(k));
  ASSERT_TRUE(SaveMonthlyItems(k));
  EXPECT_EQ(env.MespCount(2), 6);
  EXPECT_EQ(k.m().u8(master::kmen::MESP), 6);
  // Wage items from positions 1, 4 and 9 close up to slots 23, 24 and 25. The amount 9 identifies
  // the third.
  EXPECT_EQ(env.Slot(2, 25), WageSlot(12, 5, 9));
  EXPECT_EQ(env.Slot(2, 45), d);
  // A second load keeps the lists the employee holds.
  items->wage_items->Clear();
  ASSERT_EQ(LoadAllMonthlyItems(k, env.master_stream.get(), env.links()), core::LoadResult::Loaded);
  EXPECT_EQ(MonthlyItemsOf(k)->wage_items->Count(), 0);
  // Mode 2 is the deduction list. The replacement starts empty but keeps the links of the old one,
  // so new items still find their code lists. Mode 4 is not one of the employee's three lists and
  // gives null.
  TExtObjectListMSO* fresh = RecreateMonthlyItemList(k, 2);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Count(), 0);
  EXPECT_EQ(fresh->Links().accounts, &env.accounts);
  EXPECT_EQ(RecreateMonthlyItemList(k, 4), nullptr);
}

// Saving items also changes the count in the master record, so that record has to be locked and
// read first. Both ways this can fail are run: held by another stream, and missing from the file.
TEST(EmployeeMonthlyItems, AMasterRecordThatCannotBeReadAfreshIsNotWrittenOver) {
  for (const bool held_by_other : {true, false}) {
    MsoEnv env;
    base::SetNetworkLockingOn(held_by_other);
    env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}});
    env.PutSlot(2, 23, WageSlot(12, 5, 1));
    master::Type_Kmen_obj& k = *env.employees[1];
    ASSERT_EQ(LoadAllMonthlyItems(k, env.master_stream.get(), env.links()), core::LoadResult::Loaded);
    std::unique_ptr<master::TKmenStream> other;
    if (held_by_other) {
      other = master::TKmenStream::CreateWithSecondFile(env.dir() + "MZ_KMEN.DTA");
      ASSERT_TRUE(other->LockRecord(2));
    } else {
      // The record is gone from the file (a damaged or shortened master file).
      auto bytes = MsoEnv::read(env.dir() + "MZ_KMEN.DTA");
      bytes.resize(bytes.size() - 16381);
      MsoEnv::write(env.dir() + "MZ_KMEN.DTA", bytes);
    }
    const auto master_before = MsoEnv::read(env.dir() + "MZ_KMEN.DTA");
    const auto blocks_before = MsoEnv::read(env.dir() + "MZ_MESP.DTA");
    // Without this change the block in memory would equal the one in the file, and a wrongly made
    // write would go unnoticed in the comparison below.
    MonthlyItemsOf(k)->wage_items->RecordAt(0)->SetAmount(77);
    EXPECT_FALSE(SaveMonthlyItems(k)) << held_by_other;
    EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_KMEN.DTA"), master_before) << held_by_other;
    // Nothing is written before the save can finish: the block stays too.
    EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_MESP.DTA"), blocks_before) << held_by_other;
    // The failed read must not have overwritten the employee in memory.
    EXPECT_EQ(k.EmployeeId(), 12);
  }
}

TEST(EmployeeMonthlyItems, AnUnreadableBlockOfTheCallersStreamGivesEmptyLists) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}});
  env.PutSlot(1, 23, WageSlot(11, 5, 1));
  auto bytes = MsoEnv::read(env.dir() + "MZ_MESP.DTA");
  bytes.resize(29 + 1914);
  MsoEnv::write(env.dir() + "MZ_MESP.DTA", bytes);
  auto stream = TMSOstream::Create(env.dir() + "MZ_MESP.DTA");
  master::Type_Kmen_obj& k = *env.employees[1];
  EXPECT_EQ(LoadMonthlyItemsFromStream(k, env.master_stream.get(), *stream, env.links(), {}),
            core::LoadResult::NotLoaded);
  TKmenMonthlyItems* items = MonthlyItemsOf(k);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->wage_items->Count() + items->deductions->Count() + items->deviations->Count(), 0);
  EXPECT_TRUE(env.host().saw("Nelze načíst měsíční položky zaměstnance"));
  // The first employee's block reads through the same stream.
  master::Type_Kmen_obj& first = *env.employees[0];
  // A failed read does not spoil the caller's stream: a loop over many employees can report one
  // bad block and go on with the next.
  EXPECT_EQ(LoadMonthlyItemsFromStream(first, env.master_stream.get(), *stream, env.links(), {}),
            core::LoadResult::Loaded);
  EXPECT_EQ(MonthlyItemsOf(first)->wage_items->Count(), 1);
}

// Before a load there is nothing to check, which is reported as a failure of its own; loaded but
// empty lists pass. With foreign items in two lists the check stops at the deductions, so the
// deviations are not mentioned.
TEST(EmployeeMonthlyItems, TheLinkCheckNamesTheFirstListWithAForeignItem) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}});
  master::Type_Kmen_obj& k = *env.employees[0];
  EXPECT_FALSE(CheckMonthlyItemLinks(k));
  EXPECT_TRUE(env.host().saw("Nelze zkontrolovat měsíční položky zaměstnance\r"));
  ASSERT_EQ(LoadAllMonthlyItems(k, env.master_stream.get(), env.links()), core::LoadResult::Loaded);
  EXPECT_TRUE(CheckMonthlyItemLinks(k));
  TKmenMonthlyItems* items = MonthlyItemsOf(k);
  items->wage_items->AddFromSlot(nullptr, WageSlot(11, 5, 1));
  TVetaMesp d;
  // AddFromSlot takes the row as it is, although the id is not that of the list's employee. The
  // mismatch comes to light in the check.
  d.set(mesp::ID_ZAM, 99);
  d.set(mesp::DRUHSRAZ, 201);
  items->deductions->AddFromSlot(nullptr, d);
  items->deviations->AddFromSlot(nullptr, DeviationSlot(98, 1, 100));
  env.host().clear();
  EXPECT_FALSE(CheckMonthlyItemLinks(k));
  EXPECT_TRUE(env.host().saw("Měsíční položky (Srážky) zaměstnance nejsou správně navázány\r"));
  EXPECT_FALSE(env.host().saw("(Ochylky)"));
  EXPECT_TRUE(env.host().saw("Narušena integrita dat - co nejdříve nás informujte"));
}

TEST(EmployeeMonthlyItems, TheMasterListFillsAndSavesEveryEmployeeThroughOneStream) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}, {13, 103, "Malá"}});
  env.PutSlot(1, 23, WageSlot(11, 5, 1));
  env.PutSlot(2, 3, DeviationSlot(12, 1, 800));
  env.PutSlot(3, 24, WageSlot(13, 30, 7));
  master::TExtObjectListKmen list;
  list.SetFileStream(master::TKmenStream::CreateWithSecondFile(env.dir() + "MZ_KMEN.DTA"));
  // The list takes over the employees, and env.employees holds null pointers afterwards. From here
  // on they are reached through RecordAt.
  for (auto& k : env.employees) list.Add(std::move(k));
  ASSERT_TRUE(FillMonthlyItems(list, env.links(), {}));
  master::Type_Kmen_obj& first = *list.RecordAt(0);
  master::Type_Kmen_obj& third = *list.RecordAt(2);
  EXPECT_EQ(MonthlyItemsOf(first)->wage_items->Count(), 1);
  EXPECT_EQ(MonthlyItemsOf(*list.RecordAt(1))->deviations->Count(), 1);
  EXPECT_EQ(MonthlyItemsOf(third)->wage_items->Count(), 1);
  EXPECT_EQ(MonthlyItemsOf(third)->wage_items->RecordAt(0)->Master(), &third);

  MonthlyItemsOf(first)->wage_items->AddFromSlot(nullptr, WageSlot(11, 62, 2));
  // An employee whose lists were let go is left as the file holds him.
  FreeMonthlyItemLists(third);
  ASSERT_TRUE(UlozVsemMSOopenOnce(list));
  EXPECT_EQ(env.Slot(1, 24), WageSlot(11, 62, 2));
  EXPECT_EQ(env.Slot(2, 1), DeviationSlot(12, 1, 800));
  // The item still stands in slot 24 with 23 free. Saving would have moved it up, as it moved
  // employee 12's deviation from 3 to 1, so the gap proves that this block was not written.
  EXPECT_EQ(env.Slot(3, 24), WageSlot(13, 30, 7));
  EXPECT_TRUE(env.Slot(3, 23).IsFree());
}

// A missing file gives an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The items of all employees replace the file in one step: when the
// replacement fails, no employee's block has changed.
TEST(EmployeeMonthlyItems, SavingEveryEmployeeFailsWhole) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}});
  env.PutSlot(1, 23, WageSlot(11, 5, 1));
  env.PutSlot(2, 23, WageSlot(12, 6, 2));
  master::TExtObjectListKmen list;
  list.SetFileStream(master::TKmenStream::CreateWithSecondFile(env.dir() + "MZ_KMEN.DTA"));
  for (auto& k : env.employees) list.Add(std::move(k));
  ASSERT_TRUE(FillMonthlyItems(list, env.links(), {}));
  // Both employees get a new item, so a save that got through one block and then stopped would
  // show in the comparison.
  MonthlyItemsOf(*list.RecordAt(0))->wage_items->AddFromSlot(nullptr, WageSlot(11, 62, 2));
  MonthlyItemsOf(*list.RecordAt(1))->wage_items->AddFromSlot(nullptr, WageSlot(12, 63, 3));
  const std::string before = ReadAll(env.dir() + "MZ_MESP.DTA");

  // The hook makes the write fail at the rename, the last point at which the old file can still
  // stay as it was. It applies to the whole process, so it is put back before the checks; left in
  // place it would also fail the second save and later tests.
  const auto previous = platform::set_safe_write_failure_hook(
      [](platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Rename; });
  const bool saved = UlozVsemMSOopenOnce(list);
  platform::set_safe_write_failure_hook(previous);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(env.host().saw("Nelze pracovat se souborem MSO: \"UlozVsemMSOopenOnce\""));
  EXPECT_EQ(ReadAll(env.dir() + "MZ_MESP.DTA"), before);

  // The failed save did not take the new items out of the lists, so simply saving again stores
  // both.
  ASSERT_TRUE(UlozVsemMSOopenOnce(list));
  EXPECT_EQ(env.Slot(1, 24), WageSlot(11, 62, 2));
  EXPECT_EQ(env.Slot(2, 24), WageSlot(12, 63, 3));
}

TEST(MonthlyItemFiles, SortOrdersOfTheItems) {
  MsoEnv env;
  TExtObjectListMSO list(3, nullptr, env.links());
  const auto deviation = [](std::uint16_t code, std::uint8_t first, std::uint8_t last) {
    TVetaMesp v = DeviationSlot(11, code, 100);
    v.set(mesp::DENZAC, first);
    v.set(mesp::DENKON, last);
    return v;
  };
  // Codes 35 and 39 go last whatever their last day; then by last day,
  // code, first day.
  list.AddFromSlot(nullptr, deviation(35, 1, 2));
  list.AddFromSlot(nullptr, deviation(1001, 3, 9));
  list.AddFromSlot(nullptr, deviation(1, 4, 9));
  list.AddFromSlot(nullptr, deviation(1, 2, 9));
  list.AddFromSlot(nullptr, deviation(1001, 1, 5));
  // The row with last day 5 comes first. Among those with last day 9, code 1 goes before 1001, and
  // its two rows are ordered by first day, 2 before 4. Code 35 ends up last although its last day,
  // 2, is the lowest.
  list.SortByIndex(5, -1, false);
  std::vector<std::pair<int, int>> order;
  for (int i = 0; i < list.Count(); ++i)
    order.emplace_back(list.RecordAt(i)->DeviationCode(), list.RecordAt(i)->FirstDay());
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1001, 1}, {1, 2}, {1, 4}, {1001, 3}, {35, 1}}));
  // Order 2 goes by first day. Two rows begin on day 1, so the test looks at the ends of the list
  // and not at which of the two leads.
  list.SortByIndex(2, -1, false);
  EXPECT_EQ(list.RecordAt(0)->FirstDay(), 1);
  EXPECT_EQ(list.RecordAt(4)->FirstDay(), 4);

  TExtObjectListMSO wages(1, nullptr, env.links());
  // The amounts run against the numbers: 62 gets 38, 5 gets 95 and 30 gets 70. Sorting by number
  // therefore puts 5 first and sorting by amount puts 62 first, so the two orders cannot be
  // mistaken for each other.
  for (int n : {62, 5, 30}) wages.AddFromSlot(nullptr, WageSlot(11, n, 100 - n));
  wages.SortByIndex(3, -1, false);
  EXPECT_EQ(wages.RecordAt(0)->WageItemNumber(), 5);
  EXPECT_EQ(wages.RecordAt(2)->WageItemNumber(), 62);
  wages.SortByIndex(4, -1, false);
  EXPECT_EQ(wages.RecordAt(0)->Amount(), 38);
}
