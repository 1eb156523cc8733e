// Carrying personnel files over to a new employment record: nothing said
// when there is nothing to copy, the owner re-stamped in the copy, a file
// whose owner is another employee refused with both IDs and no copy left,
// and the kinds copied independently.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editors/master/newemployee/PersonnelFileCopy.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "records/layouts/mzvhlab.h"
#include "records/layouts/uzbudhist.h"

namespace em = pel::editors::master;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The owner that record 0 of a file of each kind names.
void HistoryOwner(Bytes& b, std::int32_t owner) {
  // The view covers record 0 alone, and first() requires a buffer of at least kSize bytes.
  platform::ByteView(std::span(b).first(pel::payrolldata::mzvhlab::kSize)).set(pel::payrolldata::mzvhlab::ID_ZAM, owner);
}
void CourseOwner(Bytes& b, std::int32_t owner) {
  platform::ByteView(std::span(b).first(pel::payrolldata::uzbudhist::kSize))
      .set(pel::payrolldata::uzbudhist::VLASTNIK, owner);
}
using OwnerField = void (*)(Bytes&, std::int32_t);

// Both employees are bare records with just the ID set: 120 owns the source files, 245 is to own
// the copies. Host and guard are declared before the company, so a message raised while it is
// built is recorded too.
struct PersonnelCopy : ::testing::Test {
  PersonnelCopy() {
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    source.m().set_i32(pel::master::kmen::ID_ZAM, 120);
    target.m().set_i32(pel::master::kmen::ID_ZAM, 245);
  }
  ~PersonnelCopy() override { pel::records::FreeDfdFiles(); }

  std::string PathOf(std::int32_t id, int kind) const { return company.params().GetPersonnelEmployeeFilePath(id, kind); }
  // A file of three records of `length` bytes, record 0 naming `owner`; a
  // file of a kind without an owner (no field) begins with four zero bytes.
  void Write(std::int32_t id, int kind, std::size_t length, OwnerField field, std::int32_t owner) const {
    Bytes b(length * 3);
    // A running pattern instead of one filler byte, so that moved or lost bytes show in the
    // comparison. It wraps at a byte: position 37 gives 259, stored as 3.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7);
    if (field)
      field(b, owner);
    else
      std::fill_n(b.begin(), 4, std::uint8_t{0});
    fs::create_directories(fs::path(PathOf(id, kind)).parent_path());
    std::ofstream(PathOf(id, kind), std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                           static_cast<std::streamsize>(b.size()));
  }
  // A file that does not exist reads as an empty vector and not as a failure.
  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.caption + ": " + e.message.text);
    return out;
  }

  platform::RecordingDialogHost* host = new platform::RecordingDialogHost();
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  pel::samples::CompanyFixture company{{.company = 3, .month = 2}};
  pel::master::Type_Kmen_obj source, target;
};

}  // namespace

// Kinds 1, 2, 5 and 6 go through CopyPersonnelFile, 8 and 9 through calls of their own. A missing
// source counts as success, and no empty file may appear for 245.
TEST_F(PersonnelCopy, NothingToCopyIsQuietlyDone) {
  EXPECT_TRUE(em::CopyEmployeePhoto(source, target));
  EXPECT_TRUE(em::CopySalaryFunctionHistory(source, target));
  for (const int kind : {1, 2, 5, 6}) EXPECT_TRUE(em::CopyPersonnelFile(source, target, kind)) << kind;
  EXPECT_TRUE(Messages().empty());
  for (const int kind : {1, 2, 5, 6, 8, 9}) EXPECT_FALSE(fs::exists(PathOf(245, kind))) << kind;
}

TEST_F(PersonnelCopy, CopiesCarryTheNewOwnerAndAForeignOwnerIsRefusedWithoutACopy) {
  struct Case {
    const char* what;
    int kind;
    std::size_t length;
    OwnerField owner;
    std::int32_t stamped;
    bool copied;
  };
  // The refused history follows the copied one and has the same target path, so the copy of the
  // first case still lies there when the second runs. The refusal must leave none, not even that
  // earlier one.
  for (const Case& c : {Case{"history", 8, 500, HistoryOwner, 120, true},
                        Case{"history of another employee", 8, 500, HistoryOwner, 99, false},
                        Case{"courses taken", 1, 167, CourseOwner, 120, true},
                        Case{"courses planned of another employee", 2, 167, CourseOwner, 77, false},
                        Case{"medical checks taken", 5, 167, CourseOwner, 120, true},
                        Case{"medical checks planned", 6, 167, CourseOwner, 120, true}}) {
    SCOPED_TRACE(c.what);
    // The recorder lives for the whole test, so the message of an earlier refusal must go before
    // the messages of this case are counted.
    host->clear();
    Write(120, c.kind, c.length, c.owner, c.stamped);
    const Bytes before = Read(PathOf(120, c.kind));
    const bool ok = c.kind == 8 ? em::CopySalaryFunctionHistory(source, target)
                                : em::CopyPersonnelFile(source, target, c.kind);
    EXPECT_EQ(ok, c.copied);
    EXPECT_EQ(Read(PathOf(120, c.kind)), before);  // the source is never changed
    if (c.copied) {
      // The expected copy is the source with the owner field alone changed to 245; a difference in
      // another byte of the three records fails the comparison.
      Bytes expected = before;
      c.owner(expected, 245);
      EXPECT_EQ(Read(PathOf(245, c.kind)), expected);
      EXPECT_TRUE(Messages().empty());
    } else {
      EXPECT_FALSE(fs::exists(PathOf(245, c.kind)));
      ASSERT_EQ(Messages().size(), 1U);
      // Checked as a prefix: both IDs are named, 120 from the file's name and the one found
      // inside, for example 99; the rest of the text is left open.
      EXPECT_EQ(Messages()[0].rfind("Chyba: Nesouhlasí ID zaměstnance v názvu souboru (120)\ra v jeho jmenovce (" +
                                        std::to_string(c.stamped) + ")\r",
                                    0),
                0U)
          << Messages()[0];
    }
  }
}

TEST_F(PersonnelCopy, APhotoIsCopiedByteForByte) {
  // A photo has no owner field, so no field function is passed and the file simply begins with
  // four zero bytes.
  Write(120, 9, 100, nullptr, 0);
  ASSERT_TRUE(em::CopyEmployeePhoto(source, target));
  EXPECT_EQ(Read(PathOf(245, 9)), Read(PathOf(120, 9)));
}
