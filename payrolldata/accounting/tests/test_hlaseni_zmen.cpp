// Change notices to the health insurers: the file written back byte for
// byte, the employee's current master data on saving, the change codes and
// their sort characters, and the saves that would lose notices.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "platform/bytes/record.h"
#include "records/layouts/hlzmen.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::joined;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::save_in_edit;
using pel::payrolldata::test::write_bytes;
namespace fs = std::filesystem;

namespace {

// Writes notices of 149 bytes, loads them into a list, changes them and compares the file after
// the save. A notice answers from its own copy of the employee's data until a master record is
// attached, and from then on both its items and its saved bytes follow the master. A successful
// save leaves the file under its generated name while the list lives, and once the list is gone
// the file is found under the edited name. The damaged, filtered and unwritable cases check that
// the stored notices survive and that one message is shown. The change code table is tested by
// itself at the end.
void hlaseniZmenPut(std::vector<std::uint8_t>& r, std::size_t at, const std::string& utf8, int table, int pad = 0) {
  const std::string bytes = core::FromUtf8(table, pad ? core::PadRightToWidth(" ", utf8, pad) : utf8);
  r[at] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// A hlaseniZmenNotice as the computation writes it.
std::vector<std::uint8_t> hlaseniZmenNotice(std::uint16_t insurer, std::int32_t id, const std::string& surname,
                                 char code, int day, int month) {
  // Starts from zeros, so the bytes between the fields have a known value in the comparisons.
  std::vector<std::uint8_t> r(kHlaseniZmenRecordLength, 0);
  platform::ByteView rec(r);
  rec.set(hlzmen::POJ, insurer);
  rec.set(hlzmen::ID_ZAM, id);
  hlaseniZmenPut(r, 8, surname, 2, 25);
  hlaseniZmenPut(r, 34, "Růžena", 2, 16);
  hlaseniZmenPut(r, 51, "8551011234", 2, 10);
  rec.set(hlzmen::KOD_ZMENY, code);
  rec.set(hlzmen::DAT_ZMENY,
          core::TYPDATUM{.DEN = static_cast<std::uint8_t>(day), .MES = static_cast<std::uint8_t>(month), .ROK = 2026});
  hlaseniZmenPut(r, 67, "Třída Čs. armády 5", 2, 30);
  hlaseniZmenPut(r, 98, "Plzeň", 2, 30);
  // A notice saved from its own copy keeps this 1, while one saved with a master record attached
  // gets 0 here.
  r[133] = 1;
  hlaseniZmenPut(r, 135, "301 00", 4);
  return r;
}

// Keeps both file names, because a saved list moves from the generated to the edited one and the
// tests check both sides.
struct Notices : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    generated = company.params().GetHlaspFilePath();
    edited = company.params().GetHlezpFilePath();
  }
  // The end of the edit is called but its result is not checked.
  bool save(TExtObjectListHlaseniZmen& list) { return save_in_edit(list, false); }
  samples::CompanyFixture company{{.company = 9, .month = 3}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string generated, edited;
};

}  // namespace

TEST_F(Notices, ItemsWithoutMasterDataAndTheSameBytesBack) {
  std::vector<std::vector<std::uint8_t>> records;
  // Notice i has insurer 111 + i, employee 10 + i and day i + 1, so the one at index 1 is insurer
  // 112, employee 11, code M and 2 March.
  for (int i = 0; i < 5; ++i) records.push_back(hlaseniZmenNotice(111 + i, 10 + i, "Dvořáková", "PMOXZ"[i], i + 1, 3));
  write_bytes(generated, joined(records));
  // Stands outside the block of the list because a notice is given one of its records below, which
  // must live as long as the notice uses it.
  TObjectListHrOzZamS codes;
  {
    TExtObjectListHlaseniZmen list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), 5);
    Type_HlaseniZmen_obj& n = *list.RecordAt(1);
    // The notice stores just the letter. The wording for M comes from the attached code record.
    n.SetChangeCodeRecord(codes.FindByCode(n.Record().KodZmeny));
    struct Item {
      const char* key;
      const char* text;
    };
    // The reversed date puts the year first, so that sorting it as text sorts by date. The last
    // two keys are known and still give an empty text here.
    for (const Item it : {Item{"Jmeno", "Dvořáková Růžena"}, Item{"Y104b", "Růžena"}, Item{"Poj", "112"},
                          Item{"IDZam", "11"}, Item{"Y1e", "11"}, Item{"RodCis", "8551011234"},
                          Item{"KodZmeny", "M"}, Item{"KodZmenyZkr", "nástup na mateřskou"},
                          Item{"DatZmeny", "02.03.2026"}, Item{"RevDatZm", "2026.03.02"},
                          Item{"Y109a", "Třída Čs. armády 5"}, Item{"Y109c", "Plzeň"},
                          Item{"Y109d", "301 00"}, Item{"Y109b", ""}, Item{"ZpZkr", ""}}) {
      std::string text;
      double value = 0;
      // The return value says that the key is known, not that there is a text, so the empty items
      // must return true as well.
      EXPECT_TRUE(n.GetItemByKey(it.key, text, value));
      EXPECT_EQ(text, it.text) << it.key;
    }
    ASSERT_TRUE(save(list));
    EXPECT_EQ(file_bytes(generated), joined(records));

    // Three notices saved over five leave 447 bytes; an attached master
    // record gives the employee's data as it is now.
    master::Type_Kmen_obj employee;
    ASSERT_TRUE(employee.SetItemByKey("Y1e", "77"));
    ASSERT_TRUE(employee.SetItemByKey("Y104a", "Nová"));
    ASSERT_TRUE(employee.SetItemByKey("Y104b", "Eva"));
    ASSERT_TRUE(employee.SetItemByKey("Y106", "Nádražní 1"));
    ASSERT_TRUE(employee.SetItemByKey("Y107", "Cheb"));
    ASSERT_TRUE(employee.SetItemByKey("Y108", "350 02"));
    // From here on the notice no longer answers with the stored Dvořáková, and its employee number
    // is saved as 77.
    list.RecordAt(0)->SetMasterRecord(&employee);
    EXPECT_EQ(list.RecordAt(0)->ItemText("Y104a"), "Nová");
    // The higher index goes first. Deleting 3 before 4 would move the last notice down to 3 and
    // leave nothing at 4.
    list.Delete(4);
    list.Delete(3);
    ASSERT_TRUE(save(list));
  }
  const auto bytes = file_bytes(edited);  // the saved generated file became the edited one
  EXPECT_FALSE(fs::exists(generated));
  ASSERT_EQ(bytes.size(), 447u);
  // Insurer, code, date and the number at byte 51 stay those of the notice, while the employee
  // number, name and address come from the master record.
  auto expected = hlaseniZmenNotice(111, 77, "Nová", 'P', 1, 3);
  hlaseniZmenPut(expected, 34, "Eva", 2, 16);
  hlaseniZmenPut(expected, 67, "Nádražní 1", 2, 30);
  hlaseniZmenPut(expected, 98, "Cheb", 2, 30);
  hlaseniZmenPut(expected, 135, "350 02", 4);
  expected[133] = 0;
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 149), expected);
  // The two notices without a master record are unchanged, byte 133 included.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 149, bytes.end()), joined({records[1], records[2]}));
}

// A file cut inside a record (a copy broken off, a full disk) is refused
// whole: loaded without its last notice, the next save would write the
// shortened list over it.
TEST_F(Notices, AFileCutInsideARecordIsNotLoaded) {
  const auto whole = joined({hlaseniZmenNotice(111, 10, "Dvořáková", 'P', 1, 3),
                             hlaseniZmenNotice(201, 11, "Novák", 'M', 2, 3)});
  // Of the 298 bytes these lengths leave 297, with the last byte missing, 169, which is 20 bytes
  // into the second record, and 3, which is less than one record.
  for (const std::size_t size : {whole.size() - 1, kHlaseniZmenRecordLength + std::size_t{20}, std::size_t{3}}) {
    SCOPED_TRACE(size);
    // Drops the message of the previous length, so that exactly one is expected each time.
    host->clear();
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    write_bytes(generated, cut);
    TExtObjectListHlaseniZmen list;
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(host->entries().size(), 1u);
    EXPECT_EQ(host->entries()[0].message.text,
              "Hlášení změn pro zdravotní pojišťovny: délka souboru " + std::to_string(size) +
                  " B neodpovídá záznamům po 149 B, soubor je poškozen. Hlášení nebyla načtena.");
    // The refusal must not touch the file either, so the damaged bytes are still there afterwards.
    EXPECT_EQ(file_bytes(generated), cut);
  }
}

TEST_F(Notices, SavesThatWouldLoseNoticesKeepTheFile) {
  const auto original = joined({hlaseniZmenNotice(111, 1, "A", 'P', 1, 1), hlaseniZmenNotice(111, 2, "B", 'O', 2, 1)});
  for (bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "filtered" : "failed write");
    write_bytes(generated, original);
    // An edited file left by another pass would make the check below fail for the wrong reason.
    fs::remove(edited);
    host->clear();
    const std::string real = generated + ".real";
    {
      // The list has to end before the files are checked, since the change to the edited name
      // shows only after its end.
      TExtObjectListHlaseniZmen list;
      ASSERT_EQ(list.Load(filtered ? core::TItemFilter([](core::TObject*, int i) { return i == 0; })
                                   : core::TItemFilter()),
                core::LoadResult::Loaded);
      // The filter is asked by each record's place in the file.
      ASSERT_EQ(list.Count(), filtered ? 1 : 2);
      // With the filter the list holds one notice of two, and saving it would drop the other from
      // the file.
      EXPECT_EQ(list.RecordAt(0)->Record().IDZam, 1);
      // The edit is opened while the file is still an ordinary one, so the failure comes from the
      // write and not from the opening.
      ASSERT_TRUE(list.BeginEdit());
      if (!filtered) {
        // The file is replaced by a link, which a data file's rewrite refuses.
        fs::rename(generated, real);
        fs::create_symlink(real, generated);
      }
      EXPECT_FALSE(list.SaveAll());
    }
    // In the failed write the bytes lie under the other name, behind the link.
    EXPECT_EQ(file_bytes(filtered ? generated : real), original);
    EXPECT_FALSE(fs::exists(edited));  // nothing saved, nothing marked edited
    ASSERT_EQ(host->entries().size(), 1u);
    if (!filtered) {
      EXPECT_EQ(host->entries()[0].message.text,
                "Při zápisu do souboru změn pro zdravotní pojišťovny došlo k chybě\rSoubor zůstal beze změny");
      // Removes the link before the file gets its name back, so the next pass finds an ordinary
      // file again.
      fs::remove(generated);
      fs::rename(real, generated);
    }
  }
}

TEST(ChangeCodes, TableLookUpAndSortCharacters) {
  TObjectListHrOzZamS codes;
  ASSERT_EQ(codes.Count(), 23);
  EXPECT_EQ(codes.ItemAt(0)->CodeLetter(), 'P');
  EXPECT_EQ(codes.ItemAt(22)->CodeLetter(), 'Z');
  EXPECT_EQ(codes.ItemAt(1)->ShortText(), "nástup cizince z  EU");
  // The look-up ignores case, so the small p finds the entry of P.
  ASSERT_NE(codes.FindByCode('p'), nullptr);
  EXPECT_EQ(codes.FindByCode('p')->ItemText("ZkrHOZ"), "nástup do zaměstnání");
  // Code 0 and a letter missing from the table give null, and so does the index 23, one past the
  // last entry.
  EXPECT_EQ(codes.FindByCode(0), nullptr);
  EXPECT_EQ(codes.FindByCode('R'), nullptr);
  EXPECT_EQ(codes.ItemAt(23), nullptr);
  EXPECT_EQ(codes.FindByCode('F')->ItemText("TxtHOZ"), "ukončení nezaopatřenosti dítěte");
  struct Case {
    const char* code;
    const char* sort;
  };
  // Blanks around the code and its case do not matter: " m " is sorted as M. The letter O and the
  // digit 0 get different characters, o and 3, and a character without a place in the order gets a
  // blank.
  for (const Case c : {Case{"x", "#"}, Case{"X", "#"}, Case{"P", "&"}, Case{"O", "o"}, Case{"0", "3"},
                       Case{" m ", "u"}, Case{"ř", " "}, Case{"-", " "}}) {
    EXPECT_EQ(ChangeCodeSortText(c.code), c.sort) << c.code;
  }
  Type_HlaseniZmen_obj a, b;
  ASSERT_TRUE(a.SetItemByKey("KodZmeny", "x"));
  ASSERT_TRUE(b.SetItemByKey("KodZmeny", "X"));
  // Insurer and date are equal and x sorts like X, so neither notice comes first.
  EXPECT_EQ(CompareNoticesByInsurerDateAndCode(&a, &b), 0);
  ASSERT_TRUE(b.SetItemByKey("Poj", "201"));
  // The notice without an insurer comes before the one with 201.
  EXPECT_EQ(CompareNoticesByInsurerAndName(&a, &b), -1);
}
