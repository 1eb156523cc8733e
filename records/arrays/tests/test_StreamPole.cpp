/*
 * Exercises the 32-bit array through real files in a temporary folder and compares the exact
 * bytes, so the tests pin the layout as well as the returned results. A recording dialog host is
 * installed for each test, which lets the tests check the messages. Files are either made by Load
 * and Save themselves or laid down byte by byte with the helpers, to imitate foreign, damaged or
 * cut files. The last test stays in memory and never opens a file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "records/arrays/StreamPole.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::records {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Creates the folder too, since these files are put down before the code under test has had a
  // chance to.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian 32-bit values as the file holds them.
std::vector<std::uint8_t> longs(std::initializer_list<std::int32_t> values) {
  // Shifting the unsigned value keeps the result independent of the machine's byte order; 42 gives
  // 2A 00 00 00 and -1 gives FF four times.
  std::vector<std::uint8_t> out;
  for (std::int32_t v : values)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(std::uint32_t(v) >> (8 * i)));
  return out;
}

class ArrayFileTest : public ::testing::Test {
 protected:
  ArrayFileTest() {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the move, because host is empty afterwards; the pointer is valid only as long
    // as the guard keeps the host.
    dialogs_ = host.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }
  std::string path(const std::string& name = "KURZY/K0042.ARR") const { return dir_.path() + name; }

  samples::TempDir dir_;
  platform::RecordingDialogHost* dialogs_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
};

TEST_F(ArrayFileTest, LoadOfANewOwnerCreatesTheLabelledFile) {
  Type_StreamPoleLong_obj array(42, path());
  EXPECT_EQ(array.Load(), TStreamPoleLoadResult::Loaded);
  EXPECT_TRUE(array.Elements.empty());
  // The label alone: EnsureFile wrote 4 bytes, so the payload was 0 and no element was read.
  EXPECT_EQ(read_bytes(path()), longs({42}));
  EXPECT_TRUE(dialogs_->entries().empty()) << dialogs_->texts();
}

TEST_F(ArrayFileTest, ElementsRoundTripByteForByte) {
  {
    Type_StreamPoleLong_obj array(-7, path());
    ASSERT_EQ(array.Load(), TStreamPoleLoadResult::Loaded);
    // The smallest value is written as a subtraction because the literal 2147483648 does not fit a
    // 32-bit int, and the minus is applied only after it.
    array.Elements = {1, -1, 2147483647, -2147483647 - 1, 0};
    ASSERT_TRUE(array.Save());
  }
  EXPECT_EQ(read_bytes(path()), longs({-7, 1, -1, 2147483647, -2147483647 - 1, 0}));
  Type_StreamPoleLong_obj again(-7, path());
  ASSERT_EQ(again.Load(), TStreamPoleLoadResult::Loaded);
  EXPECT_EQ(again.Elements, (std::vector<std::int32_t>{1, -1, 2147483647, -2147483647 - 1, 0}));
  EXPECT_EQ(again.Count(), 5);
}

TEST_F(ArrayFileTest, SaveCutsTheFileBehindTheLastElement) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> before;
    std::vector<std::int32_t> after;
    // File length expected after the second save, label included: three elements give 4 + 3 x 4 =
    // 16.
    std::size_t size;
  };
  const std::vector<Case> cases = {
      {"three over five", {1, 2, 3, 4, 5}, {7, 8, 9}, 16},
      {"empty over two", {1, 2}, {}, 4},
      {"empty over empty", {}, {}, 4},
      {"five over one", {1}, {5, 4, 3, 2, 1}, 24},
  };
  // Both saves use the same object, so the second one has to overwrite and shorten or extend what
  // the first left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string p = path(std::string("CUT/") + c.name + ".ARR");
    Type_StreamPoleLong_obj array(3, p);
    ASSERT_EQ(array.Load(), TStreamPoleLoadResult::Loaded);
    array.Elements = c.before;
    ASSERT_TRUE(array.Save());
    array.Elements = c.after;
    ASSERT_TRUE(array.Save());
    EXPECT_EQ(read_bytes(p).size(), c.size);
    ASSERT_EQ(array.Load(), TStreamPoleLoadResult::Loaded);
    EXPECT_EQ(array.Elements, c.after);
  }
}

TEST_F(ArrayFileTest, WholeElementsOnlyAreRead) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> tail;  // behind the label
    std::vector<std::int32_t> expected;
  };
  std::vector<std::uint8_t> two_and_a_half = longs({10, 20});
  // Two stray bytes bring the file to 4 + 8 + 2 = 14 bytes, of which the last 2 must be ignored.
  two_and_a_half.push_back(0xAA);
  two_and_a_half.push_back(0xBB);
  const std::vector<Case> cases = {
      {"label only", {}, {}},
      {"two elements", longs({10, 20}), {10, 20}},
      {"two and a half", two_and_a_half, {10, 20}},
      {"half an element", {0x01, 0x02}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = longs({9});
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    const std::string p = path(std::string("WHOLE/") + c.name + ".ARR");
    write_bytes(p, bytes);
    Type_StreamPoleLong_obj array(9, p);
    EXPECT_EQ(array.Load(), TStreamPoleLoadResult::Loaded);
    EXPECT_EQ(array.Elements, c.expected);
    EXPECT_EQ(read_bytes(p), bytes) << "loading must not change the file";
  }
}

// A file that names another owner gives that owner's elements to nobody:
// the load says so, the array stays empty (also when it held elements of an
// earlier load) and a save does not write behind the other owner's label.
TEST_F(ArrayFileTest, AnotherOwnersFileIsNeitherLoadedNorOverwritten) {
  const std::vector<std::uint8_t> foreign = longs({77, 1, 2, 3});
  write_bytes(path(), foreign);
  Type_StreamPoleLong_obj array(42, path());
  // Filled before the load to show that a mismatch drops even elements the caller set itself.
  array.Elements = {100, 200};

  EXPECT_EQ(array.Load(), TStreamPoleLoadResult::LabelMismatch);
  EXPECT_TRUE(array.Elements.empty());
  EXPECT_EQ(array.Count(), 0);
  ASSERT_EQ(dialogs_->entries().size(), 1u);
  EXPECT_EQ(dialogs_->entries()[0].message.caption, "Chyba");
  EXPECT_EQ(dialogs_->entries()[0].message.text,
            "Nesouhlasí vnitřní a vnější ID - v souboru\r(77) - " + path() +
                "\rInformujte prosím naši firmu !");

  array.Elements = {5};
  EXPECT_FALSE(array.Save());
  EXPECT_EQ(read_bytes(path()), foreign);
}

TEST_F(ArrayFileTest, ALoadAfterAGoodOneDoesNotKeepStaleElements) {
  {
    Type_StreamPoleLong_obj writer(1, path());
    ASSERT_EQ(writer.Load(), TStreamPoleLoadResult::Loaded);
    writer.Elements = {11, 12};
    ASSERT_TRUE(writer.Save());
  }
  Type_StreamPoleLong_obj array(1, path());
  ASSERT_EQ(array.Load(), TStreamPoleLoadResult::Loaded);
  ASSERT_EQ(array.Elements.size(), 2u);
  write_bytes(path(), longs({2, 99}));  // replaced by another owner's file
  EXPECT_EQ(array.Load(), TStreamPoleLoadResult::LabelMismatch);
  EXPECT_TRUE(array.Elements.empty());
}

TEST_F(ArrayFileTest, AFileShorterThanItsLabelIsAClearErrorAndStaysAsItWas) {
  // Two bytes are not an empty file, so no label is added, and reading the 4-byte label fails.
  const std::vector<std::uint8_t> short_file = {0x2A, 0x00};
  write_bytes(path(), short_file);
  Type_StreamPoleLong_obj array(42, path());
  array.Elements = {1};
  EXPECT_EQ(array.Load(), TStreamPoleLoadResult::ReadFailed);
  EXPECT_TRUE(array.Elements.empty());
  EXPECT_TRUE(dialogs_->saw("Nelze otevřít soubor nebo z něj číst: \r" + path()));

  // Cleared so that the next message check can only be met by Save; the elements are set again
  // because the failed load emptied them.
  dialogs_->clear();
  array.Elements = {1};
  EXPECT_FALSE(array.Save());
  EXPECT_TRUE(dialogs_->saw("Nelze otevřít soubor nebo do něj zapsat: \r" + path()));
  EXPECT_EQ(read_bytes(path()), short_file);
}

TEST_F(ArrayFileTest, AFileThatCannotBeMadeIsReported) {
  // A plain file where the folder should be.
  write_bytes(path("BLOCK"), {1});
  const std::string p = path("BLOCK/K1.ARR");
  Type_StreamPoleLong_obj array(1, p);
  EXPECT_EQ(array.Load(), TStreamPoleLoadResult::NotEnsured);
  // With a plain file as parent neither the folder nor the file can be created, so Load stops
  // before opening anything.
  EXPECT_TRUE(dialogs_->saw("Nelze založit soubor: " + p));
}

TEST_F(ArrayFileTest, SaveOfANewOwnerWithoutLoadWritesLabelAndElements) {
  Type_StreamPoleLong_obj array(5, path("NEW/K5.ARR"));
  array.Elements = {6, 7};
  // Save finds no file and lets EnsureFile make the folder and the label first.
  ASSERT_TRUE(array.Save());
  EXPECT_EQ(read_bytes(path("NEW/K5.ARR")), longs({5, 6, 7}));
}

// The general form with elements of another size keeps its bytes as given.
TEST_F(ArrayFileTest, GeneralFormCountsAndCopiesWholeElements) {
  Type_StreamPole_obj array(1, 6, path("G.ARR"));
  // The count comes first: PutData sizes its buffer from 3 x 6 = 18 bytes, and without it would
  // copy nothing.
  array.SetCount(3);
  EXPECT_EQ(array.Count(), 3);
  const std::vector<std::uint8_t> source = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  array.PutData(source);
  std::vector<std::uint8_t> target(18, 0);
  array.TakeData(target);
  EXPECT_EQ(target, source);
  array.SetCount(-2);
  EXPECT_EQ(array.Count(), 0);
}

}  // namespace
}  // namespace pel::records
