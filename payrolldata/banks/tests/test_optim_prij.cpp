// The clean-up of the table of payment recipients: which recipients move
// into the archive, the answers and failures that leave both files alone,
// and the codes the employees' deductions use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/progress/TShowObject.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/PayeeCleanup.h"
#include "platform/files/shared_file.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

using OptimPrijBytes = std::vector<std::uint8_t>;

// Builds one table record, all zero except the code and a one-character note. The code is stored
// low byte first, so 30 becomes 1E 00 00 00. Byte 42 holds the note's length and byte 43 its text,
// so a longer note would need a new length as well.
OptimPrijBytes Payee(std::int32_t code, char note) {
  OptimPrijBytes r(kPayeeFileRecordLength, 0);
  for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(code >> (8 * i));
  r[42] = 1;
  r[43] = static_cast<std::uint8_t>(note);
  return r;
}

OptimPrijBytes Joined(std::initializer_list<OptimPrijBytes> parts) {
  OptimPrijBytes all;
  for (const OptimPrijBytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A file that cannot be opened gives no bytes, so comparing two results cannot tell a missing file
// from an empty one.
OptimPrijBytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const OptimPrijBytes& b) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()),
                                                                 static_cast<std::streamsize>(b.size()));
}

struct RecipientCleanUp : ::testing::Test {
  // The initializer list installs the recording host before the body runs, which is what makes the
  // cast of dialog_host() valid. The object belongs to scoped; host merely points to it. The
  // folder is declared ahead of scoped, so the paths can be used here.
  RecipientCleanUp() : scoped(std::make_unique<platform::RecordingDialogHost>()) {
    host = &static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
    WriteBytes(payers_path(), {});
    // Codes 7 and 12 follow each other once sorted; 30 is used.
    WriteBytes(table_path(), Joined({Payee(30, 'A'), Payee(12, 'B'), Payee(7, 'C')}));
    WriteBytes(archive_path(), Payee(3, 'D'));
    // Both files as the lists write them, so that a rewrite without changes
    // gives the same bytes.
    for (bool archive : {false, true}) {
      TExtObjectListBankPrik payers;
      payers.SetFileName(payers_path());
      EXPECT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);
      TExtObjectListBankPrij list(&payers, archive);
      list.SetFileName(archive ? archive_path() : table_path());
      EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
      // SaveAll fails on a list that is not open for editing, and EndEdit lets go of the file so
      // that another list can edit it.
      EXPECT_TRUE(list.BeginEdit());
      EXPECT_TRUE(list.SaveAll());
      (void)list.EndEdit();
    }
  }
  // The codes and notes of a file, in list order.
  std::vector<std::string> Listed(bool archive) const {
    TExtObjectListBankPrik payers;
    payers.SetFileName(payers_path());
    EXPECT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);
    TExtObjectListBankPrij list(&payers, archive);
    list.SetFileName(archive ? archive_path() : table_path());
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    std::vector<std::string> out;
    // Each entry is the code with the note right behind it: code 7 with note C reads "7C". The
    // table's list also shows its placeholder payee, code 0, while the archive's list has none.
    for (int i = 0; i < list.Count(); ++i)
      out.push_back(std::to_string(list.RecordAt(i)->RecipientCode()) + list.RecordAt(i)->Note());
    return out;
  }
  // The hook is set process-wide, not in the fixture, so it is cleared here in case a test ends
  // before clearing it itself.
  ~RecipientCleanUp() override { (void)platform::set_safe_write_failure_hook(nullptr); }
  std::string payers_path() const { return dir.path() + "PRIKAZCI.TAB"; }
  std::string table_path() const { return dir.path() + "PRIJNOVA.TAB"; }
  std::string archive_path() const { return dir.path() + "PRIJARCH.TAB"; }

  // Runs the clean-up over freshly loaded lists.
  bool Run(platform::Answer answer, const TRecipientUseLoader& use) {
    // The answer has to be waiting before the call, because the question is asked while
    // OptimizeRecipientTable runs.
    host->queue_answer(answer);
    // Both lists below keep a pointer to the payers. Declared first, the payers are destroyed
    // last.
    TExtObjectListBankPrik payers;
    payers.SetFileName(payers_path());
    EXPECT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);
    TExtObjectListBankPrij table(&payers, false), archive(&payers, true);
    table.SetFileName(table_path());
    archive.SetFileName(archive_path());
    EXPECT_EQ(table.Load(nullptr), core::LoadResult::Loaded);
    core::TShowObject progress([] { return 0.0; });
    return OptimizeRecipientTable(table, archive, use, progress);
  }
  std::string LastText() const {
    return host->entries().empty() ? std::string() : host->entries().back().message.text;
  }

  samples::TempDir dir;
  platform::ScopedDialogHost scoped;
  platform::RecordingDialogHost* host = nullptr;
};

TEST_F(RecipientCleanUp, UnusedRecipientsMoveIntoTheArchive) {
  ASSERT_TRUE(Run(platform::Answer::Yes, [](TRecipientUse& use) {
    use.codes.insert(30);
    return true;
  }));
  EXPECT_EQ(LastText(), "Optimalizace v pořádku provedena");
  // The placeholder stays although the use does not name code 0.
  EXPECT_EQ(Listed(false), (std::vector<std::string>{"0NEPOUŽIT", "30A"}));
  // Records 7 and 12 are neighbours in the sorted table, so a loop that stepped on after taking
  // out 7 would miss 12. The archive's own 3 stays, and the newcomers stand in code order behind
  // it.
  EXPECT_EQ(Listed(true), (std::vector<std::string>{"3D", "7C", "12B"}));
}

// A "no", a use that names every code, a use that cannot be loaded and an
// archive that cannot be saved leave the recipients where they were.
TEST_F(RecipientCleanUp, NothingMovesUnlessTheArchiveIsSaved) {
  const OptimPrijBytes table = ReadBytes(table_path()), archive = ReadBytes(archive_path());
  const auto all_used = [](TRecipientUse& use) {
    use.codes.insert({7, 12, 30});
    return true;
  };
  // Returning true with no codes means the use was loaded and nobody is paid, so all three
  // recipients are due to move. That differs from returning false, which reports that loading
  // failed.
  const auto none_used = [](TRecipientUse&) { return true; };
  struct Case {
    const char* name;
    platform::Answer answer;
    TRecipientUseLoader use;
    bool archive_fails;
    bool result;
    const char* message;
  };
  // An empty message marks the case that ends with the question itself. With all codes used there
  // is nothing to move, yet the run still counts as done: it returns true and shows the success
  // message.
  for (const Case& k : {Case{"no", platform::Answer::No, none_used, false, true, ""},
                        Case{"all used", platform::Answer::Yes, all_used, false, true, "Optimalizace v pořádku provedena"},
                        Case{"no deductions", platform::Answer::Yes, [](TRecipientUse&) { return false; }, false, false,
                             "Nepodařilo se naplnit seznam srážek zaměstnanců"},
                        Case{"archive not saved", platform::Answer::Yes, none_used, true, false,
                             "Nepodařilo se uložit archív tabulky příjemců, tabulka příjemců zůstala beze změny"}}) {
    SCOPED_TRACE(k.name);
    // Only the first file put in place fails: the archive's.
    static int renames;
    // The count restarts for each case. Being static, it can be used in the hook's lambda without
    // a capture.
    renames = 0;
    if (k.archive_fails)
      (void)platform::set_safe_write_failure_hook(
          [](platform::SafeWriteStage s) { return s == platform::SafeWriteStage::Rename && ++renames == 1; });
    // With the hook failing just the first rename, a later rename of the table would succeed. A
    // clean-up that went on after the archive's failure would therefore show up in the byte
    // comparison below.
    EXPECT_EQ(Run(k.answer, k.use), k.result);
    (void)platform::set_safe_write_failure_hook(nullptr);
    EXPECT_EQ(ReadBytes(table_path()), table);
    EXPECT_EQ(ReadBytes(archive_path()), archive);
    EXPECT_EQ(host->entries().back().message.caption,
              *k.message ? std::string(k.result ? "Info" : "Chyba") : std::string("Provést optimalizaci?"));
    if (*k.message) {
      EXPECT_EQ(LastText(), k.message);
    }
  }
}

TEST_F(RecipientCleanUp, DeductionRowsNameTheirRecipients) {
  master::TExtObjectListKmen employees;
  // Two employees, each with one deduction, in rows 0 and 49, so codes must be gathered across
  // employees and beyond the first row.
  for (auto [row, code] : {std::pair{0, 30}, {49, 12}}) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    // The image is a copy, so the changed code reaches the employee through SetRecord.
    image.rec.f().set_i16(master::Member(master::kmen::SR, row, master::sr_row::PRIJEMCE), static_cast<std::int16_t>(code));
    k->SetRecord(image, false);
    employees.Add(std::move(k));
  }
  TRecipientUse use;
  use.AddDeductions(employees);
  EXPECT_TRUE(use.Uses(30));
  EXPECT_TRUE(use.Uses(12));
  EXPECT_FALSE(use.Uses(7));
  // Code 0 does not count as used, although most rows were given no recipient.
  EXPECT_FALSE(use.Uses(0));
}

}  // namespace
