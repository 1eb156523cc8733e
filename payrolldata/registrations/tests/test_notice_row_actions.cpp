// The row actions of the older registration notices: the notice of a row
// key cancelled, toggled back and given a variable symbol in its place in
// the file, and nothing written while another process holds the file; the
// notices of the 2026 layout by row key, and the check of a new variable
// symbol.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "payrolldata/registrations/NoticeRowActions.h"
#include "payrolldata/registrations/tests/socpo26_notice_file.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/socpoold.h"
#include "samples/CompanyFixture.h"
#include "testsupport/main/test_dirs.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::write_bytes_making_folder;

namespace {

using NoticeRowActionsBytes = std::vector<std::uint8_t>;

// A file of two notices of employee 77: an ordinary and a small-scope entry.
NoticeRowActionsBytes NoticeFile() {
  NoticeRowActionsBytes file(kSocPOOldFileRecordLength, 0);
  for (int small = 0; small < 2; ++small) {
    NoticeRowActionsBytes n(kSocPOOldFileRecordLength, 0);
    // The file keeps the notice's fields at their places in memory.
    platform::ByteView fields{std::span(n).first(socpoold::kSize)};
    fields.set(socpoold::OSOBNI_CISLO_ZAMESTNANCE, 77);
    fields.set(socpoold::DRUH_PRIHLASKY, 1);
    fields.set(socpoold::DRUH_CINNOSTI, '1');
    fields.set(socpoold::ZAMESTNANI_MALEHO_ROZSAHU, static_cast<std::uint8_t>(small));
    fields.set(socpoold::DRUH_CIZOZEMSKEHO_NOSITELE, ' ');  // no foreign carrier
    // Codes that read back as they are.
    fields.set(socpoold::STATNI_PRISLUSNOST, "CZ");
    fields.set(socpoold::TRVALY_POBYT_STAT, "CZ");
    fields.set(socpoold::MISTO_VYKONU_CINNOSTI, "CZ");
    fields.set(socpoold::CIZOZEMSKY_NOSITEL_STAT, "CZ");
    fields.set(socpoold::KONTAKTNI_ADRESA_STAT, "CZ");
    file.insert(file.end(), n.begin(), n.end());
  }
  return file;
}

}  // namespace

TEST(NoticeRowActions, CancelToggleAndSymbolOfTheRowsNotice) {
  samples::CompanyFixture company{};
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  platform::RecordingDialogHost* host = record_dialogs(dialogs);
  const std::string path = company.params().GetPrhFilePath(7);
  const NoticeRowActionsBytes file = NoticeFile();
  write_bytes_making_folder(path, file);
  TExtObjectListSocPO list(7);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);

  const std::size_t second = 2 * kSocPOOldFileRecordLength;
  ASSERT_TRUE(SetRegistrationNoticeCancelled(list, 7741, 2));  // the small-scope entry
  NoticeRowActionsBytes expected = file;
  const auto stored = [&] { return platform::ByteView{std::span(expected).subspan(second, socpoold::kSize)}; };
  stored().set(socpoold::ZRUSENO, 1);
  EXPECT_EQ(file_bytes(path), expected);
  ASSERT_TRUE(SetRegistrationNoticeCancelled(list, 7741, 2));
  stored().set(socpoold::ZRUSENO, 0);
  EXPECT_EQ(file_bytes(path), expected);
  ASSERT_TRUE(SetRegistrationNoticeSymbol(list, 7701, "123456789012"));
  const NoticeRowActionsBytes after = file_bytes(path);
  const platform::ConstByteView first{std::span(after).subspan(kSocPOOldFileRecordLength, socpoold::kSize)};
  EXPECT_EQ(first.text(socpoold::ZMENENY_VARIABILNI_SYMBOL), "1234567890");
  EXPECT_FALSE(SetRegistrationNoticeCancelled(list, 7702, 1));  // no such notice
  EXPECT_FALSE(SetRegistrationNoticeCancelled(list, 7741 + 300, 1));
  EXPECT_TRUE(host->entries().empty());
  EXPECT_TRUE(list.IsDataEdited());
}

// Another process holds the file for update: the action says so, writes
// nothing, and works once the other process is done.
TEST(NoticeRowActions, AFileHeldByAnotherProcessIsNotWritten) {
  samples::CompanyFixture company{};
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  platform::RecordingDialogHost* host = record_dialogs(dialogs);
  const std::string path = company.params().GetPrhFilePath(8);
  const NoticeRowActionsBytes file = NoticeFile();
  write_bytes_making_folder(path, file);
  TExtObjectListSocPO list(8);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);

  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<TSocPOStream> held;
    char c = 'h';
    try {
      held = TSocPOStream::CreateForUpdate(path, 0);
    } catch (...) {
      c = 'x';
    }
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'h');
  EXPECT_FALSE(SetRegistrationNoticeCancelled(list, 7701, 1));
  ASSERT_FALSE(host->entries().empty());
  EXPECT_EQ(host->entries().back().message.text, "S daty se již pracuje nebo jiná chyba");
  EXPECT_EQ(host->entries().back().message.caption, "Info");
  EXPECT_EQ(file_bytes(path), file);
  ASSERT_EQ(write(done[1], "q", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(SetRegistrationNoticeCancelled(list, 7701, 1));
  EXPECT_EQ(file_bytes(path)[kSocPOOldFileRecordLength + 776], 1);
}

// ---- the 2026 layout -------------------------------------------------------------------

namespace {

using pel::payrolldata::test::SocPO26FileByte;
using pel::payrolldata::test::SocPO26FileText;
using pel::payrolldata::test::SocPO26NoticeFile;
using pel::payrolldata::test::kFileCancelMark;
using pel::payrolldata::test::kFileVariableSymbol;

}  // namespace

// Employee 55 has two entries (kind 3) and a small-scope entry (3 + 40);
// employee 56 one change. The two entries share one row key and go
// together; the small-scope one is its own row.
TEST(RegistrationRowActions, EveryNoticeOfTheRowKeyTakesTheMarkAndSymbol) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  samples::CompanyFixture company{};
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  platform::RecordingDialogHost* host = record_dialogs(dialogs);
  const std::string path = company.params().GetPrh26FilePath(3);
  write_bytes_making_folder(path, SocPO26NoticeFile({{55, 3}, {56, 5}, {55, 3, true}, {55, 3, false, 1}}));
  TExtObjectListSocPO26 list(3);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(NoticeRecordKey(list.Items(2) ? dynamic_cast<Type_SocPO26_obj*>(list.Items(2))->Record() : TSocPO26Rec{}),
            5543);
  EXPECT_EQ(RegistrationNoticeOfRow(list, 5543), dynamic_cast<Type_SocPO26_obj*>(list.Items(2)));
  EXPECT_EQ(RegistrationNoticeOfRow(list, 5503), dynamic_cast<Type_SocPO26_obj*>(list.Items(0)));
  EXPECT_EQ(RegistrationNoticeOfRow(list, 5505), nullptr);

  // The toggle goes by the first notice of the key: both end cancelled,
  // also the one that already was.
  ASSERT_TRUE(SetRegistrationMark(list, 5503, 2));
  NoticeRowActionsBytes after = file_bytes(path);
  EXPECT_EQ(SocPO26FileByte(after, 1, kFileCancelMark), 1);
  EXPECT_EQ(SocPO26FileByte(after, 4, kFileCancelMark), 1);
  EXPECT_EQ(SocPO26FileByte(after, 3, kFileCancelMark), 0);
  ASSERT_TRUE(SetRegistrationMark(list, 5503, 2));
  after = file_bytes(path);
  EXPECT_EQ(SocPO26FileByte(after, 1, kFileCancelMark), 0);
  EXPECT_EQ(SocPO26FileByte(after, 4, kFileCancelMark), 0);
  ASSERT_TRUE(SetRegistrationMark(list, 5543, 1));
  EXPECT_EQ(SocPO26FileByte(file_bytes(path), 3, kFileCancelMark), 1);

  ASSERT_TRUE(SetRegistrationNewVariableSymbol(list, 5503, "00000000012"));
  after = file_bytes(path);
  EXPECT_EQ(SocPO26FileText(after, 1, kFileVariableSymbol), "0000000001");
  EXPECT_EQ(SocPO26FileText(after, 4, kFileVariableSymbol), "0000000001");
  EXPECT_EQ(SocPO26FileText(after, 2, kFileVariableSymbol), "");

  EXPECT_FALSE(SetRegistrationMark(list, 5701, 1));  // no such notice
  EXPECT_FALSE(SetRegistrationMark(list, -1, 1));
  EXPECT_TRUE(host->entries().empty());
}

TEST(RegistrationRowActions, NewVariableSymbolCheck) {
  struct Case {
    const char* entry;
    const char* error;
    const char* accepted;
  };
  const Case cases[] = {
      {"0000000001", nullptr, "0000000001"},
      {"  123 ", nullptr, "123"},
      {"2147483647", nullptr, "2147483647"},
      {"-2", nullptr, "-2"},
      {"-1", kVariableSymbolNotNumber, ""},
      {"2147483648", kVariableSymbolNotNumber, ""},
      {"12a", kVariableSymbolNotNumber, ""},
      {"", kVariableSymbolNotNumber, ""},
      {"1.5", kVariableSymbolNotNumber, ""},
      {"00000000001", kVariableSymbolTooLong, ""},
      {"čččččččččč", kVariableSymbolNotNumber, ""},  // ten characters, not too long
      {"čččččččččččč", kVariableSymbolTooLong, ""},
  };
  for (const Case& c : cases) {
    std::string accepted;
    const char* error = CheckNewVariableSymbol(c.entry, accepted);
    EXPECT_EQ(error == nullptr ? std::string("-") : std::string(error),
              c.error == nullptr ? std::string("-") : std::string(c.error))
        << c.entry;
    EXPECT_EQ(accepted, c.accepted) << c.entry;
  }
}
