// The JMHZ report list's commands over a report file: the cancellation
// mark set, cleared and turned over and its record written back (the file
// record leaves the in-memory mark out, so the file keeps its bytes), the refusals
// (file in use, no such record, a failed write) with the file left for
// reading, and the employer-part editor with its copy of the header items.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"
#include "core/text/S_NUM.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"
#include "filings/jmhz/catalogue/JmhzListCommands.h"
#include "filings/records/JmhzFile.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/CompanyPeriod.h"
#include "platform/bytes/record.h"
#include "records/layouts/jmhzhlas.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::jmhz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that can't be opened comes back as no bytes, not as an error, so two missing files would
// compare equal.
Bytes ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lays the text out as a length byte followed by its characters: "GUID-1" becomes the byte 6 and
// six letters. Nothing is checked, so b must already reach past the text's end, and a length over
// 255 would not fit its byte.
void PutText(Bytes& b, std::size_t at, const std::string& text) {
  b[at] = static_cast<std::uint8_t>(text.size());
  std::memcpy(b.data() + at + 1, text.data(), text.size());
}

// The n-th record of a file's bytes, its numbers reached through the
// report's kind.
::platform::ByteView FileRecord(Bytes& b, std::size_t n) {
  // A view into b, not a copy: numbers set through it land in b, and it is good only while b is
  // neither resized nor destroyed.
  return ::platform::ByteView(std::span<std::uint8_t>(b).subspan(n * kJmhzFileRecordLength, kJmhzFileRecordLength));
}

// A list whose file can be made to refuse writes: it opens read-only when
// asked to write.
class RefusingList : public TExtObjectListJMHZHlas26 {
 public:
  void OpenForWrite() override {
    if (refuse_writes) {
      // The open itself succeeds, so what fails is the later write. That keeps this case apart
      // from the file in use.
      OpenForRead();
    } else {
      TExtObjectListJMHZHlas26::OpenForWrite();
    }
  }
  bool refuse_writes = false;
};

class JmhzListCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // Kept as a bare pointer before the host's ownership moves into guard_.
    messages_ = host.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    path_ = dir_.path() + "MZ_JMHZ.DTA";
    (void)base::SetCompanyPeriod(&period_);
  }
  void TearDown() override {
    // The list goes first, while the company period and the record layouts it was loaded under are
    // still in place.
    list_.reset();
    (void)base::SetCompanyPeriod(nullptr);
    records::FreeDfdFiles();
    // The catalogue kind is program-wide and the employer editor switches it, so each test ends by
    // setting it to a fixed value.
    SetPropertyCatalogueKind(kCatalogueRegItems);
  }

  // The parameter record (item 10001 "GUID-1", 10007 "O"), then one report
  // record per employee ID.
  void WriteFile(const std::vector<std::int32_t>& ids) {
    // One zero-filled record more than there are ids: {501, 502} gives three, and no ids still
    // give a file with its parameter record.
    Bytes b((ids.size() + 1) * kJmhzFileRecordLength, 0);
    PutText(b, 0, "GUID-1");
    PutText(b, 140, "O");
    for (std::size_t n = 1; n <= ids.size(); ++n) {
      // Record 0 is the parameter record, so employee ids[n - 1] sits n record lengths into the
      // file.
      const std::size_t r = n * kJmhzFileRecordLength;
      ::platform::ByteView rec = FileRecord(b, n);
      rec.set(jmhzhlas::IDZAM, ids[n - 1]);
      PutText(b, r + 60, "Surname" + std::to_string(n));
      rec.set(jmhzhlas::CISLOVETY, static_cast<std::int32_t>(n));
    }
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }

  // Destroys the list loaded before, so a reference from an earlier Load() is dead after this
  // call. MarkOf() and OpenForReadingOnly() look at the newest list.
  RefusingList& Load() {
    list_ = std::make_unique<RefusingList>();
    // The list only points at masters_, which is declared before list_ and so outlives it.
    list_->KmenList = &masters_;
    list_->SetFileName(path_);
    EXPECT_EQ(list_->Load(nullptr), core::LoadResult::Loaded);
    return *list_;
  }

  std::uint8_t MarkOf(std::int32_t idzam) {
    int position = -1;
    // The result is dereferenced unchecked, so idzam must be in the list.
    return FindJMHZHlasByNumber(*list_, idzam, position, -1)->CancelMark();
  }

  // Whether the list holds its file open for reading only: another writer
  // gets in, which a list holding it for writing would refuse.
  bool OpenForReadingOnly() const {
    // A list without an open stream fails the check: a command has to leave the file open for
    // reading, not closed.
    if (list_->GetFileStream() == nullptr) return false;
    try {
      // A refusal may come as a null stream or as an exception, and both mean false. The probing
      // stream is released on return, so it doesn't block the next command.
      auto other = TJMHZHlasStream::CreateForUpdate(path_, 0);
      return other != nullptr;
    } catch (const std::exception&) {
      return false;
    }
  }

  samples::TempDir dir_;
  std::string path_;
  samples::TestCompanyPeriod period_{{.year = 2026, .month = 5}};
  master::TExtObjectListKmen masters_;
  platform::RecordingDialogHost* messages_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
  std::unique_ptr<RefusingList> list_;
};

TEST_F(JmhzListCommands, TheMarkIsSetClearedOrTurnedOverAndWrittenAtItsRecord) {
  // Value 0 clears the mark, 1 sets it and 2 turns it over. {0, {2, 2}, 0} goes from 0 to 1 and
  // back; {1, {1}, 1} shows that setting a set mark changes nothing.
  struct Case {
    std::uint8_t before;
    std::vector<int> values;  // one command after another
    std::uint8_t after;
  };
  const Case cases[] = {
      {0, {2}, 1}, {1, {2}, 0}, {0, {2, 2}, 0}, {1, {2, 2}, 1},
      {1, {1}, 1}, {0, {1}, 1}, {1, {0}, 0},    {0, {0}, 0},
  };
  for (const Case& c : cases) {
    // File and list are made anew for each case, so no mark carries over from the one before.
    WriteFile({501, 502, 503});
    const Bytes file = ReadWholeFile(path_);
    RefusingList& list = Load();
    int position = -1;
    FindJMHZHlasByNumber(list, 502, position, -1)->SetCancelMark(c.before);
    // 999 has no record. One id that is found is enough for success, and the unknown one is passed
    // over without a message.
    for (const int value : c.values) EXPECT_TRUE(SetJmhzRecordMark(list, value, {502, 999}));
    EXPECT_EQ(MarkOf(502), c.after) << int(c.before);
    EXPECT_EQ(MarkOf(501), 0);
    EXPECT_EQ(MarkOf(503), 0);
    EXPECT_EQ(ReadWholeFile(path_), file);
    EXPECT_TRUE(OpenForReadingOnly());
    EXPECT_TRUE(messages_->entries().empty());
  }
}

TEST_F(JmhzListCommands, TheProgramWideSelectionNamesTheRecordByDefault) {
  WriteFile({501, 502});
  RefusingList& list = Load();
  // The selection outlives the test, so it is emptied right after the command; a leftover 501
  // would also defeat the throw expected below.
  core::GlobalIntList() = {501};
  EXPECT_TRUE(SetJmhzRecordMark(list, 1));
  core::GlobalIntList().clear();
  EXPECT_EQ(MarkOf(501), 1);
  EXPECT_EQ(MarkOf(502), 0);
  // With no ids passed and nothing selected the command throws, unlike an id without a record,
  // which gives false.
  EXPECT_THROW((void)SetJmhzRecordMark(list, 1), core::RangeError);
}

TEST_F(JmhzListCommands, AFileInUseIsToldAndNothingChanges) {
  WriteFile({501});
  RefusingList& list = Load();
  const Bytes before = ReadWholeFile(path_);
  {
    // The second writer lives only in this block. It must be gone before OpenForReadingOnly(),
    // which would otherwise run into this writer instead of testing the list.
    auto other_writer = TJMHZHlasStream::CreateForUpdate(path_, 0);
    EXPECT_FALSE(SetJmhzRecordMark(list, 1, {501}));
  }
  ASSERT_EQ(messages_->entries().size(), 1u);
  EXPECT_EQ(messages_->entries()[0].message.caption, "Info");
  EXPECT_EQ(messages_->entries()[0].message.text, "S daty se již pracuje nebo jiná chyba");
  EXPECT_EQ(ReadWholeFile(path_), before);
  EXPECT_EQ(MarkOf(501), 0);
  EXPECT_TRUE(OpenForReadingOnly());
}

TEST_F(JmhzListCommands, AMissingRecordOrAFailedWriteLeavesTheFileForReading) {
  WriteFile({501, 502});
  RefusingList& list = Load();
  const Bytes before = ReadWholeFile(path_);
  // An id without a record fails silently, whereas a busy file gets a message.
  EXPECT_FALSE(SetJmhzRecordMark(list, 1, {777}));
  EXPECT_TRUE(messages_->entries().empty());
  EXPECT_TRUE(OpenForReadingOnly());

  // Value 2 would turn the mark of 502 from 0 to 1, so the 0 read back below shows that the failed
  // command left no change in memory either.
  list.refuse_writes = true;
  EXPECT_FALSE(SetJmhzRecordMark(list, 2, {502}));
  EXPECT_EQ(ReadWholeFile(path_), before);
  // Said, and the record keeps the mark it had.
  ASSERT_FALSE(messages_->entries().empty());
  EXPECT_NE(messages_->entries().back().message.text.find("se nepodařilo zapsat"), std::string::npos);
  EXPECT_EQ(MarkOf(502), 0);
  list.refuse_writes = false;
  EXPECT_TRUE(OpenForReadingOnly());
  // The next command works on the file as usual.
  EXPECT_TRUE(SetJmhzRecordMark(list, 2, {502}));
  EXPECT_EQ(MarkOf(502), 1);
}

TEST_F(JmhzListCommands, TheEmployerEditorOpensOnTheFirstRecordAndCopiesTheHeaderItemsAfterEveryClose) {
  WriteFile({0, 501});
  RefusingList& list = Load();
  for (const bool form_saves : {true, false}) {
    // Starts from another kind, so the employer kind seen inside the form proves that the editor
    // switched it before showing the form.
    SetPropertyCatalogueKind(kCatalogueJmhzPersonItems);
    std::string caption;
    std::int32_t shown = -1;
    int kind_when_shown = -1;
    // Both flags start opposite to what the form will report, so they match afterwards only if the
    // editor wrote them.
    bool saved = !form_saves;
    bool changed = true;
    Type_JMHZHlas_obj* record = OpenJmhzEmployerEditor(
        list,
        [&](Type_JMHZHlas_obj& r, const std::string& c) {
          caption = c;
          shown = r.Idzam();
          kind_when_shown = PropertyCatalogueKind();
          (void)r.SetItemByKey("3E80", "S");  // what the form leaves is overwritten
          return TJmhzEmployerEditorResult{form_saves, false};
        },
        saved, changed);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Idzam(), 0);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(caption, "Editace JMHZ...údajů za podání(Souhrn/PVPOJ/Firma)");
    EXPECT_EQ(kind_when_shown, kCatalogueJmhzEmployerItems);
    EXPECT_EQ(saved, form_saves);
    EXPECT_FALSE(changed);
    // 3E80 takes the header's item 10007 and 2EE0 its item 10001. The form left "S" in 3E80, so
    // "O" shows that the copy ran after the form closed, also in the pass where nothing was saved.
    EXPECT_EQ(record->ItemText("3E80"), "O");
    EXPECT_EQ(record->ItemText("2EE0"), "GUID-1");
  }
}

TEST_F(JmhzListCommands, WithoutRecordZeroTheHeaderItemsAreNotCopiedAndAnEmptyListShowsNoForm) {
  // No record has ID 0 here, so the editor opens on 501 and must not put the header items into an
  // employee's record.
  WriteFile({501, 502});
  RefusingList& list = Load();
  bool saved = false;
  bool changed = false;
  Type_JMHZHlas_obj* record = OpenJmhzEmployerEditor(
      list, [](Type_JMHZHlas_obj&, const std::string&) { return TJmhzEmployerEditorResult{true, true}; }, saved,
      changed);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Idzam(), 501);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(changed);
  EXPECT_EQ(record->ItemText("3E80"), "");
  EXPECT_EQ(record->ItemText("2EE0"), "");

  WriteFile({});
  RefusingList& empty = Load();
  bool shown = false;
  // Preset to true to show that the editor leaves both flags as they were when it has no record to
  // open.
  saved = true;
  changed = true;
  EXPECT_EQ(OpenJmhzEmployerEditor(
                empty,
                [&](Type_JMHZHlas_obj&, const std::string&) {
                  shown = true;
                  return TJmhzEmployerEditorResult{};
                },
                saved, changed),
            nullptr);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(changed);
  EXPECT_EQ(PropertyCatalogueKind(), kCatalogueJmhzEmployerItems);
}

TEST_F(JmhzListCommands, TheSummaryRecordShowsTheHeaderAsTheEditorLeftIt) {
  WriteFile({501, 502});
  RefusingList& list = Load();
  // Added while the header still holds "O" and "GUID-1", so the new values checked below can only
  // come from a later copy.
  list.AddSummaryRecord(list.ParHlas()->Record());
  bool saved = false;
  bool changed = false;
  Type_JMHZHlas_obj* record = OpenJmhzEmployerEditor(
      list,
      [&](Type_JMHZHlas_obj&, const std::string&) {
        // The form edits the submission header: a corrective filing with a new GUID.
        EXPECT_TRUE(list.ParHlas()->SetItemByKey("1B58", "R"));
        EXPECT_TRUE(list.ParHlas()->SetItemByKey("3E8", "GUID-2"));
        return TJmhzEmployerEditorResult{true, true};
      },
      saved, changed);
  ASSERT_NE(record, nullptr);
  // The editor takes the first record of the list, although one with ID 0 stands further on.
  EXPECT_EQ(record->Idzam(), 501);
  EXPECT_EQ(record->ItemText("3E80"), "");
  int position = -1;
  Type_JMHZHlas_obj* summary = FindJMHZHlasByNumber(list, 0, position, -1);
  ASSERT_NE(summary, nullptr);
  // 501 and 502 hold places 0 and 1, so the added summary is at 2.
  EXPECT_EQ(position, 2);
  EXPECT_EQ(summary->ItemText("3E80"), "R");
  EXPECT_EQ(summary->ItemText("2EE0"), "GUID-2");
  EXPECT_TRUE(saved);
  EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace pel::filings::jmhz
