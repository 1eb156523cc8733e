// The period's foreigner notice file built once from the view's employees:
// an edited file stops every build, a complete build holds one notice per
// employee in list order, a build that fails half-way leaves no file (so
// the next opening builds it again), and a renewal deletes both files of
// its kind only when the user says yes.
#include <sys/stat.h>

#include <filesystem>

#include "reports/foreignnotices/ForeignerNoticeFile.h"
#include "reports/foreignnotices/tests/foreign_notice_fixture.h"

namespace pel::reports::foreignnotices {
namespace {

using fixture::ForeignNoticeFixture;
using fixture::kNotice;

// Keeps the record maker that a test may swap, so that a replaced CreateForeignerNoticeRecord does
// not reach the next test even when an ASSERT leaves the body early.
class ForeignerNoticeFileBuild : public ForeignNoticeFixture {
 protected:
  void TearDown() override {
    CreateForeignerNoticeRecord = saved_;
    ForeignNoticeFixture::TearDown();
  }
  NoticeRecordMaker saved_ = CreateForeignerNoticeRecord;
};

// Each case builds twice: the first build must replace the old file, the second must change
// nothing because an edited copy stands. In the third case file kind 5 and notice kind 2 differ,
// so it would catch the two values being swapped.
TEST_F(ForeignerNoticeFileBuild, BuildsOneNoticePerEmployeeInListOrderOrKeepsTheEditedFile) {
  struct Case {
    const char* what;
    int file_kind, notice_kind;
    const char* new_file;
    const char* edited_file;
    std::vector<std::int32_t> ids;
  } cases[] = {
      {"start notices", 3, 3, "MZ_neNC.DTA", "MZ_edNC.DTA", {31, 12, 20}},
      {"end notices", 4, 4, "MZ_neVC.DTA", "MZ_edVC.DTA", {7}},
      {"EU/EEA cards", 5, 2, "MZ_neNVEU.DTA", "MZ_edNVEU.DTA", {8, 9}},
      {"nobody in the view", 3, 3, "MZ_neNC.DTA", "MZ_edNC.DTA", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Path(c.new_file));
    Write(c.new_file, NoticeFile({99}, c.notice_kind, c.file_kind));  // an old one goes
    std::ofstream(BuildingFilePath(Path(c.new_file)), std::ios::binary) << "left by a killed build";
    auto view = View({});
    for (std::int32_t id : c.ids) view->EOLKmen->Add(Employee(id));

    ASSERT_TRUE(BuildForeignerNoticeFile(*view, c.file_kind, c.notice_kind));
    EXPECT_TRUE(Texts().empty());
    const std::string built = Read(c.new_file);
    // The size is checked before bytes are indexed: three ids need exactly 3 * kNotice bytes and
    // the empty list needs 0, so neither the old notice 99 nor a partial record can remain.
    ASSERT_EQ(built.size(), c.ids.size() * kNotice);
    EXPECT_FALSE(Exists(c.edited_file));
    EXPECT_FALSE(std::filesystem::exists(BuildingFilePath(Path(c.new_file))));
    for (std::size_t n = 0; n < c.ids.size(); ++n) {
      EXPECT_EQ(IdAt(built, n), c.ids[n]);
      // Notice n starts at n * kNotice; within it byte 4 holds the notice kind, byte 5 the branch
      // and byte 524 the file kind.
      EXPECT_EQ(static_cast<int>(built[n * kNotice + 4]), c.notice_kind);
      EXPECT_EQ(static_cast<int>(built[n * kNotice + 524]), c.file_kind);
      EXPECT_EQ(static_cast<int>(built[n * kNotice + 5]), 5) << "the branch of P921";
    }

    // Once the user's copy exists nothing is built, deleted or written.
    const std::string edited = NoticeFile({42}, c.notice_kind, c.file_kind);
    Write(c.edited_file, edited);
    auto other = View({1, 2, 3});
    ASSERT_TRUE(BuildForeignerNoticeFile(*other, c.file_kind, c.notice_kind));
    EXPECT_EQ(Read(c.new_file), built);
    EXPECT_EQ(Read(c.edited_file), edited);
    // The last case uses the same file names as the first, so an edited copy left here would stop
    // its build.
    std::filesystem::remove(Path(c.edited_file));
  }
}

TEST_F(ForeignerNoticeFileBuild, AReadOnlyNewFileIsReplaced) {
  // Two old notices against one employee: a file merely overwritten from its start would keep the
  // second one and fail the size check.
  Write("MZ_neNC.DTA", NoticeFile({99, 98}, 3, 3));
  // Without write permission an ordinary user cannot open the old file for writing, while deleting
  // it depends on the folder's permissions instead.
  ASSERT_EQ(::chmod(Path("MZ_neNC.DTA").c_str(), 0444), 0);
  auto view = View({5});
  ASSERT_TRUE(BuildForeignerNoticeFile(*view, 3, 3));
  const std::string built = Read("MZ_neNC.DTA");
  ASSERT_EQ(built.size(), kNotice);
  EXPECT_EQ(IdAt(built, 0), 5);
}

TEST_F(ForeignerNoticeFileBuild, AFailedWriteLeavesNoFileAndTheNextOpeningBuildsItAgain) {
  // A copy, captured by value below, so that the replacement calls the real maker and not itself
  // once the global is assigned.
  const NoticeRecordMaker real = CreateForeignerNoticeRecord;
  // The third notice does not reach the disk; the two before it did.
  CreateForeignerNoticeRecord = [real](tableview::TExtTableIndexFilter& view, int kind, int type, std::int32_t position,
                                       payrolldata::TNastVystCizStream& stream, master::Type_Kmen_obj& employee,
                                       bool& reported) {
    // Positions count from 0, so 2 is employee 13, whose message below shows 113. The replacement
    // leaves `reported` alone, and exactly one text is then expected.
    if (position == 2) return false;
    return real(view, kind, type, position, stream, employee, reported);
  };
  auto view = View({11, 12, 13, 14});
  EXPECT_FALSE(BuildForeignerNoticeFile(*view, 4, 4));
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "Nepodařilo se uložit záznam zaměstnance:\rOČ: 113 " +
                            view->EOLKmen->RecordAt(2)->FullName(false) + "\rdo souboru:\r" + Path("MZ_neVC.DTA"));
  EXPECT_FALSE(Exists("MZ_neVC.DTA")) << "a half-built file would never be built again";
  EXPECT_FALSE(std::filesystem::exists(BuildingFilePath(Path("MZ_neVC.DTA"))));

  CreateForeignerNoticeRecord = real;
  ASSERT_TRUE(BuildForeignerNoticeFile(*view, 4, 4));
  const std::string built = Read("MZ_neVC.DTA");
  ASSERT_EQ(built.size(), 4 * kNotice);
  EXPECT_EQ(IdAt(built, 3), 14);
}

TEST_F(ForeignerNoticeFileBuild, ANewFileThatCannotBeDeletedStopsTheBuild) {
  // A folder under the file's name cannot be deleted as a file.
  std::filesystem::create_directories(Path("MZ_neNVEU.DTA") + "/x");
  auto view = View({1});
  EXPECT_FALSE(BuildForeignerNoticeFile(*view, 5, 1));
  // Comparing the whole list proves one message and no second. The inner folder "x" must survive,
  // which a recursive delete would not allow.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Nepodařilo se smazat soubor\r" + Path("MZ_neNVEU.DTA")});
  EXPECT_TRUE(std::filesystem::is_directory(Path("MZ_neNVEU.DTA") + "/x"));
}

TEST_F(ForeignerNoticeFileBuild, RenewalDeletesBothFilesOfItsKindOnlyOnYes) {
  const std::string start = NoticeFile({1}, 3, 3), end = NoticeFile({2}, 4, 4);
  for (const char* name : {"MZ_neNC.DTA", "MZ_edNC.DTA"}) Write(name, start);
  for (const char* name : {"MZ_neVC.DTA", "MZ_edVC.DTA"}) Write(name, end);

  dialogs().queue_answer(platform::Answer::No);
  EXPECT_FALSE(AskAndDeleteForeignerNoticeFiles(4));
  ASSERT_EQ(dialogs().entries().size(), 1u);
  EXPECT_EQ(dialogs().entries()[0].message.caption, "Obnovit data?");
  EXPECT_EQ(dialogs().entries()[0].message.text, RenewalQuestion(4));
  // With No as the default, confirming without reading keeps the user's edits.
  EXPECT_EQ(dialogs().entries()[0].default_answer, platform::Answer::No);
  EXPECT_EQ(Read("MZ_neVC.DTA"), end);
  EXPECT_EQ(Read("MZ_edVC.DTA"), end);

  dialogs().queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(AskAndDeleteForeignerNoticeFiles(4));
  EXPECT_FALSE(Exists("MZ_neVC.DTA"));
  EXPECT_FALSE(Exists("MZ_edVC.DTA"));
  EXPECT_EQ(Read("MZ_neNC.DTA"), start) << "the start notices stay";
  EXPECT_EQ(Read("MZ_edNC.DTA"), start);
}

// The wording depends on the file kind alone, so no fixture is needed. Kind 5 names starts and
// ends together because its one file takes more than one notice kind: the builds above pass 1 and
// 2 for it.
TEST(ForeignerNoticeRenewalQuestion, NamesWhatTheRenewalCovers) {
  const std::string head = "Chcete obnovit daty z kmenových údajů a parametrů?";
  EXPECT_EQ(RenewalQuestion(3), head + "\r(Sdělení Nástupu se obnoví údaje všem ze seznamu)");
  EXPECT_EQ(RenewalQuestion(4), head + "\r(Sdělení Ukončení se obnoví údaje všem ze seznamu)");
  EXPECT_EQ(RenewalQuestion(5), head + "\r(Informace EU/EHP se obnoví všem Nástupům i Ukončeným současně)");
}

}  // namespace
}  // namespace pel::reports::foreignnotices
