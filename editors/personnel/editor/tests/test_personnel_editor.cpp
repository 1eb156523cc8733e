// The personnel data editor over one employee of May 2026 (ID 11, personnel
// record 1): the record lock it takes and the read-only openings (locked by
// another program, the auxiliary run mode), the save question, the user
// data saved page by page, the payslip-by-mail switch copied into the
// master record under its lock, and the refresh of PERS.ZIP.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/app/map_links.h"
#include "core/archive/zip_helpers.h"
#include "editors/personnel/editor/F_Pers1_6.h"
#include "editors/personnel/editor/PersonnelEditorEngine.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "payrolldata/userdata/UserDataDefinitions.h"
#include "platform/bytes/le_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "samples/sample_users.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::personnel {
namespace {

namespace fs = std::filesystem;
using Form = TF_Aktualizace_pers;

// Called anew at each use instead of being kept, because some tests swap the start parameters with
// SetStartParams.
base::TParamSpust_obj& sp() { return base::StartParams(); }

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the missing folders and replaces any earlier content in full, which also lets a test cut
// an existing file short.
void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every entry of an archive with its bytes, as libzip reads them.
std::map<std::string, std::vector<std::uint8_t>> ArchiveEntries(const std::string& path) {
  std::map<std::string, std::vector<std::uint8_t>> out;
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
  // An archive that cannot be opened gives an empty map, so the caller's contains() checks report
  // it.
  if (z == nullptr) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    std::vector<std::uint8_t> bytes(st.size);
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    if (f != nullptr) {
      (void)zip_fread(f, bytes.data(), bytes.size());
      zip_fclose(f);
    }
    // The name belongs to the open archive; it is copied into the map key before the archive is
    // closed.
    out[st.name] = std::move(bytes);
  }
  // Closes the handle without writing anything, as fits an archive opened for reading.
  zip_discard(z);
  return out;
}

void WriteArchive(const std::string& path, const std::map<std::string, std::string>& entries) {
  fs::create_directories(fs::path(path).parent_path());
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  for (const auto& [name, text] : entries) {
    // libzip takes over this buffer (last argument 1) and frees it with free(), so it has to come
    // from malloc. The data is read as late as zip_close, which is why the string itself is not
    // handed over. The extra byte keeps the allocation above zero for an empty text.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.data(), text.size());
    ASSERT_GE(zip_file_add(z, name.c_str(), zip_source_buffer(z, copy, text.size(), 1), 0), 0);
  }
  ASSERT_EQ(zip_close(z), 0);
}

// Another program holding a record lock, in a process of its own, until
// the test lets it go.
class OtherProgram {
 public:
  // The child runs take_lock and reports 'L' or 'F' through the pipe `up`, then waits on the pipe
  // `down`. The parent reads that byte before the constructor returns, so Held() is settled and
  // the lock is in force when the next statement of the test runs.
  explicit OtherProgram(const std::function<bool()>& take_lock) {
    int up[2], down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(up[0]);
      ::close(down[1]);
      bool held = false;
      try {
        // take_lock has to keep its stream alive after it returns, since the child goes on holding
        // the lock until it exits.
        held = take_lock();
      } catch (...) {
        held = false;
      }
      const char c = held ? 'L' : 'F';
      (void)!::write(up[1], &c, 1);
      // The byte read here does not matter: the read also ends when the parent closes its end,
      // which is how Release lets the child go. The child then leaves by _exit, so the exit
      // handlers and static destructors inherited from the test process do not run a second time.
      char wait = 0;
      (void)!::read(down[0], &wait, 1);
      ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    release_ = down[1];
    char c = 0;
    // A child that died without reporting gives end of file here, and held_ stays false. That
    // works because the parent has closed its own copy of the writing end just before.
    held_ = ::read(up[0], &c, 1) == 1 && c == 'L';
    ::close(up[0]);
  }
  ~OtherProgram() { Release(); }
  void Release() {
    // Returns at once when there is no child: after an earlier Release, or when the pipes or the
    // fork failed.
    if (child_ <= 0) return;
    ::close(release_);
    // Waiting for the child's end means that its locks are gone before the test goes on.
    int status = 0;
    ::waitpid(child_, &status, 0);
    // Marks the child as reaped, so the destructor after an explicit Release neither closes the
    // pipe nor waits again.
    child_ = 0;
  }
  [[nodiscard]] bool Held() const { return held_; }

 private:
  pid_t child_ = 0;
  int release_ = -1;
  bool held_ = false;
};

// Gives each test period files of its own with employee 11, whose master record points at
// personnel record 1, a logged-in user and a recorder in place of the dialogs. A test normally
// prepares further files first, calls Open, works the controls by their object names and then
// reads the results back from the files, not from the form.
class PersonnelEditorTest : public ::testing::Test {
 protected:
  // The order matters: the files come first, then the company parameters and the login that read
  // them. The personnel file is written while network locking is still as the previous test left
  // it, off; locking goes on last.
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    f_.WriteParam();
    f_.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
    WriteText(f_.path("MZ_KMEN.LCK"), std::string(64, ' '));
    // The master record points at personnel record 1.
    std::vector<std::uint8_t> master = f_.ReadFile("MZ_KMEN.DTA");
    // Record n starts at n times the record size, so record 1 is the second block of that size in
    // the file.
    pel::master::FieldBytes(std::span<std::uint8_t>(master).subspan(kMasterRecord, kMasterRecord))
        .set_i32(pel::master::kmen::PPOS, 1);
    std::ofstream(f_.path("MZ_KMEN.DTA"), std::ios::binary)
        .write(reinterpret_cast<const char*>(master.data()), static_cast<std::streamsize>(master.size()));
    std::ofstream(sp().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    (void)params::CompanyParams();
    WritePersonnel();
    LogIn();
    tableview::TExtTableIndexFilter::SetPersonalDataChecked(true);
    // Without this CopyPayslipMailSwitch would skip its lock, and the test with a held master
    // record would find the switch written.
    base::SetNetworkLockingOn(true);
  }
  void TearDown() override {
    // The form goes first because it keeps references to the view and to an employee inside the
    // view's list. What follows is process-wide state, reset so that the next test starts without
    // this one's user, parameters and definitions.
    form_.reset();
    view_.reset();
    base::SetNetworkLockingOn(false);
    params::ResetLoggedInUser();
    session_.reset();
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }

  // Writes a personnel file with one record and empty items. The close-question test calls it
  // again in each round to drop what the previous round saved.
  void WritePersonnel() {
    const std::string path = PersonnelPath();
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(fs::path(path).replace_extension(".LCK")).put('\0');
    auto s = pel::master::TPersStream::Create(path, 1);
    // The label is written before the record, on the freshly created file.
    ASSERT_TRUE(s->WriteFileLabel('W', false));
    pel::master::TPersMemRecord r;
    // The employee ID and the position have to agree with what StoredItem and LockPersonnelRecord
    // ask for, record 1 of employee 11.
    r.set(pel::master::persmem::ID_ZAMESTNANCE, 11);
    r.set(pel::master::persmem::POZICE, 1);
    ASSERT_TRUE(s->WriteRecord(r, false));
  }
  // Writes a user under the number held in the start parameters, gives him rights and loads him as
  // the logged-in user.
  void LogIn() {
    samples::WriteUsers(sp(), {{.id = sp().GetUserNumber(), .type = 2, .login = "kralova",
                                    .password_form = "cccccccc", .first = "Jana", .last = "Králová"}});
    // -1 has every bit set, so no single right is missing in these tests.
    samples::WriteRights(sp(), {{.user = sp().GetUserNumber(), .rights = -1}});
    session_ = samples::HoldUserSession(sp(), "kralova");
    ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs().texts();
  }
  // The user-defined item 1 with its short text, for the page "Data 1".
  static void DefineFirstUserItem() {
    // Value-initialised, so the other items stay unused. Index 0 is item 1, whose controls end in
    // _01; P_UD_02 therefore stays hidden. Tests call this before Open.
    payrolldata::TUserDataDefinitionSet set{};
    set[0].used = true;
    set[0].name = "Kolo";
    set[0].short_text_used = true;
    set[0].short_text_caption = "Typ";
    const std::vector<std::uint8_t> block = payrolldata::EncodeUserDataDefinitions(set);
    const std::string path = payrolldata::UserDataDefinitionsPath();
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
  }

  static std::string PersonnelPath() { return sp().GetPersonnelMasterFilePath(); }
  // The name is appended with no separator, so the folder path has to end in one.
  static std::string ArchivePath() { return sp().GetPersonnelDir() + "PERS.ZIP"; }

  // The employee list with its personnel records, as the master editor's
  // list holds them (the list loaded first, so no link repair runs).
  void LoadView() {
    view_ = std::make_unique<tableview::TExtTableIndexFilter>();
    view_->EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
    ASSERT_EQ(view_->EOLKmen->Load({}), core::LoadResult::Loaded);
    ASSERT_TRUE(view_->LoadPersonalData(false, false, -1)) << dialogs().texts();
    // Proves that the link set in SetUp was followed: the employee object now carries its
    // personnel record, which the form works on.
    ASSERT_NE(view_->EOLKmen->RecordAt(0)->PersonalRecord(), nullptr);
  }
  // Loads a new view and shows the form over its first employee. A form that is still there has to
  // be reset before a second call, because LoadView replaces the view it refers to.
  void Open() {
    LoadView();
    form_ = std::make_unique<Form>(nullptr, *view_->EOLKmen->RecordAt(0), *view_);
    form_->show();
    // Handles the events posted by show(), so that visibility and page state are settled before a
    // test looks at them.
    QApplication::processEvents();
  }
  // Searches the whole widget tree under the form by object name and type; a control of that name
  // but of another type counts as missing.
  template <typename T>
  T* Control(const char* name) {
    auto* c = form_->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Types as a user would. The real key events make the edit report a user's change, which setText
  // alone does not do through textEdited, and the selection made first lets the new text replace
  // the old one.
  void Type(const char* name, const char* text) {
    auto* edit = Control<QLineEdit>(name);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled()) << name;
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // The form may refuse the change and turn back, so tests of a refusal read currentIndex()
  // afterwards instead of taking the page for granted.
  void GoToPage(int page) {
    Control<QTabWidget>("PageControl1")->setCurrentIndex(page);
    QApplication::processEvents();
  }
  // The form closed by its close box (the question answered from the queue).
  bool Close() {
    // close() returns false when the form ignores the close event. The answer to the question must
    // be queued before this call, as the question is asked inside it.
    const bool closed = form_->close();
    QApplication::processEvents();
    return closed;
  }
  bool PagesDisabled() {
    auto* pages = Control<QTabWidget>("PageControl1");
    for (int p = 0; p < pages->count(); ++p)
      if (pages->widget(p)->isEnabled()) return false;
    return true;
  }
  // Looks through the recorded dialogs, which is why tests that loop over cases clear the recorder
  // at the start of each round.
  bool Asked() const { return dialogs().saw("Chcete uložit provedené změny?"); }

  // The personnel record as the file holds it now.
  static std::string StoredItem(const char* key) {
    // Opens a stream of its own for reading, so the text comes from the disk and not from the
    // record the form holds in memory.
    auto stream = pel::master::TPersStream::CreateForRead(PersonnelPath());
    pel::master::TPersMemRecord r;
    EXPECT_EQ(stream->ReadRecord(r, 1, 11, false, "", 0), pel::master::TPersReadResult::Read);
    pel::master::Type_Pers_obj p(r);
    return p.ItemText(key);
  }
  // Picks the switch byte straight from record 1 of the master file, past any record object that
  // could hold a newer value.
  std::uint8_t StoredMasterSwitch() {
    return f_.ReadRecord("MZ_KMEN.DTA", static_cast<int>(kMasterRecord),
                         1)[pel::master::kmen::VYPLATNILISTKYMAILEM.offset];
  }
  // Reads record 1 of the user data file; values[0] is the item that DefineFirstUserItem sets up.
  static std::string StoredUserText() {
    payrolldata::TExtObjectListUzivData file;
    file.OpenForUpdate();
    payrolldata::Type_UzivData_obj r;
    EXPECT_TRUE(file.ReadFromFile(1, r));
    file.CloseFile();
    return r.values[0].short_text;
  }
  // Another program holding the personnel record, or the master record.
  static bool LockPersonnelRecord() {
    auto stream = pel::master::TPersStream::CreateShared(PersonnelPath());
    pel::master::TPersMemRecord r;
    // The fourth argument asks for the lock; StoredItem passes false there and just reads.
    const bool held = stream->ReadRecord(r, 1, 11, true, "", 0) == pel::master::TPersReadResult::Read;
    // The static keeps the stream open after the return. A local one would be destroyed here and
    // take the lock with it before the other process could be tested against it.
    static std::unique_ptr<pel::master::TPersStream> kept;
    kept = std::move(stream);
    return held;
  }
  // Takes the lock the way the list does for an edit, through LockForChange. The list is static
  // for the same reason as the stream above, and KeepFileOpen is set before Load because it
  // concerns what Load leaves behind.
  static bool LockMasterRecord() {
    static std::unique_ptr<pel::master::TExtObjectListKmen> kept;
    kept = std::make_unique<pel::master::TExtObjectListKmen>();
    kept->SetFileName(sp().GetMasterFilePath());
    kept->KeepFileOpen = true;
    if (kept->Load({}) != core::LoadResult::Loaded) return false;
    // LockForChange is given a list with an open stream, so one is attached when the load has left
    // none.
    if (kept->FileStream() == nullptr)
      kept->SetFileStream(pel::master::TKmenStream::CreateWithSecondFile(sp().GetMasterFilePath()));
    pel::master::Type_Kmen_obj* e = kept->FindById(11);
    return e != nullptr && kept->LockForChange(*e, false) == base::TReadLockResult::Read;
  }

  static platform::RecordingDialogHost& dialogs() {
    // The cast holds because host_ installs a RecordingDialogHost for the whole life of the
    // fixture.
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }

  static constexpr std::size_t kMasterRecord = pel::master::kmen::kSize;
  // Members are built from top to bottom, so declaring this first makes the Qt application exist
  // before any widget. The comma expression drops the call's result and stores true. Destruction
  // runs the other way, with form_ ahead of view_.
  bool app_ = (static_cast<void>(qt_test_app()), true);
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  testsupport::PeriodFilesFixture f_{{.month = 5, .state = 1}};
  std::unique_ptr<params::TUserSession> session_;
  std::unique_ptr<tableview::TExtTableIndexFilter> view_;
  std::unique_ptr<Form> form_;
};

TEST_F(PersonnelEditorTest, AnEditableOpeningHoldsTheRecordLockUntilItCloses) {
  Open();
  EXPECT_FALSE(form_->ReadOnly()) << form_->ReadOnlyReason() << dialogs().texts();
  EXPECT_TRUE(form_->windowTitle().endsWith("     IN  05/2026")) << form_->windowTitle().toStdString();
  {
    // The attempt is made from another process while the form is open and has to fail. The block
    // ends that process before the form is closed.
    OtherProgram other(LockPersonnelRecord);
    EXPECT_FALSE(other.Held());
  }
  EXPECT_TRUE(Close());
  {
    OtherProgram after(LockPersonnelRecord);
    EXPECT_TRUE(after.Held());
  }
  // Freed without closing, it lets the record go as well.
  form_.reset();
  view_.reset();
  // A second opening covers the other way out: the form is destroyed without a close event, so the
  // destructor alone has to give the lock back.
  Open();
  form_.reset();
  OtherProgram freed(LockPersonnelRecord);
  EXPECT_TRUE(freed.Held());
}

TEST_F(PersonnelEditorTest, ARecordLockedByAnotherProgramOpensReadOnly) {
  // The lock is taken before the form opens, and `other` lives to the end of the test, so the
  // record stays held while the form closes too.
  OtherProgram other(LockPersonnelRecord);
  ASSERT_TRUE(other.Held());
  Open();
  EXPECT_TRUE(form_->ReadOnly());
  EXPECT_EQ(form_->ReadOnlyReason(), kRecordBusyReason);
  EXPECT_TRUE(form_->windowTitle().endsWith("Lock IN  05/2026")) << form_->windowTitle().toStdString();
  EXPECT_TRUE(PagesDisabled());
  // The status bar puts two spaces before the reason.
  EXPECT_EQ(Control<QLabel>("SB_AktPers")->text().toStdString(), std::string("  ") + kRecordBusyReason);
  EXPECT_TRUE(dialogs().saw("S danými daty se právě pracuje")) << dialogs().texts();
  // Nothing to save: it closes without a question and writes nothing.
  const auto before = ReadBytes(PersonnelPath());
  EXPECT_TRUE(Close());
  EXPECT_FALSE(Asked());
  EXPECT_EQ(ReadBytes(PersonnelPath()), before);
}

TEST_F(PersonnelEditorTest, TheAuxiliaryRunModeDisablesEveryPage) {
  LoadView();
  // Changed after the view is loaded, so the list is read in the normal mode and just the form
  // sees mode 2. The old parameters are kept to be put back at the end.
  auto previous = base::SetStartParams(sp().WithRunMode(2));
  form_ = std::make_unique<Form>(nullptr, *view_->EOLKmen->RecordAt(0), *view_);
  EXPECT_TRUE(form_->ReadOnly());
  EXPECT_TRUE(PagesDisabled());
  EXPECT_EQ(Control<QLabel>("SB_AktPers")->text().toStdString(),
            "  Personální údaje nelze měnit ani v rámci pomocného výpočtu a editace");
  (void)base::SetStartParams(std::move(previous));
  // Read-only means unlocked: another program gets the record.
  OtherProgram other(LockPersonnelRecord);
  EXPECT_TRUE(other.Held());
}

TEST_F(PersonnelEditorTest, TheCloseQuestionDecidesWhetherChangesOfADataPageAreSaved) {
  struct Case {
    const char* name;
    platform::Answer answer;
    bool closes;
    const char* stored;
  };
  // Yes saves and closes, No closes and leaves the item empty, Cancel does neither and keeps the
  // form open.
  for (const Case& c : {Case{"yes", platform::Answer::Yes, true, "Brno"}, Case{"no", platform::Answer::No, true, ""},
                        Case{"storno", platform::Answer::Cancel, false, ""}}) {
    SCOPED_TRACE(c.name);
    dialogs().clear();
    // A fresh record for each round; otherwise "Brno" saved by the first case would still be in
    // the file in the second one.
    WritePersonnel();
    Open();
    Type("se_ObecPrech", "Brno");
    dialogs().queue_answer(c.answer);
    EXPECT_EQ(Close(), c.closes);
    EXPECT_TRUE(Asked());
    EXPECT_EQ(StoredItem("PE004"), c.stored);
    if (!c.closes) {
      // After Cancel the form is still open with its change, so it is closed here with a No to
      // free the record for the next round.
      dialogs().queue_answer(platform::Answer::No);
      EXPECT_TRUE(Close());
    }
    form_.reset();
    view_.reset();
  }
}

TEST_F(PersonnelEditorTest, OnlyUserDataChangedAreSavedWithoutTheQuestion) {
  DefineFirstUserItem();
  Open();
  GoToPage(Form::kData1);
  // Just item 1 is defined, so its panel is shown and the panel of item 2 is not.
  ASSERT_TRUE(Control<QWidget>("P_UD_01")->isVisible());
  EXPECT_FALSE(Control<QWidget>("P_UD_02")->isVisible());
  Type("se_ShortText_01", "Horske");
  // No answer is queued: the changed item is written to the user data file on the way out, without
  // asking.
  EXPECT_TRUE(Close());
  EXPECT_FALSE(Asked()) << dialogs().texts();
  EXPECT_EQ(StoredUserText(), "Horske");
}

TEST_F(PersonnelEditorTest, ChangesOnTwoPagesRefreshBothFilesInTheArchive) {
  DefineFirstUserItem();
  // The old entry shows later that the refresh adds to the archive instead of building it from
  // nothing.
  WriteArchive(ArchivePath(), {{"OLD.TXT", "kept"}});
  Open();
  // A change to the personnel record itself, so that WP_KMEN.DTA has to be packed as well as the
  // user data file changed below.
  Type("se_ManzelJmeno", "Eva");  // "Další údaje"
  GoToPage(Form::kData1);
  Type("se_ShortText_01", "Silnicni");
  GoToPage(Form::kBasic);
  dialogs().queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(Close());
  const auto entries = ArchiveEntries(ArchivePath());
  ASSERT_TRUE(entries.contains("WP_KMEN.DTA")) << dialogs().texts();
  ASSERT_TRUE(entries.contains("WP_UZD.DTA"));
  EXPECT_TRUE(entries.contains("OLD.TXT"));
  // Equal bytes prove that the archive was packed after the record had been saved, not before.
  EXPECT_EQ(entries.at("WP_KMEN.DTA"), ReadBytes(PersonnelPath()));
  // The working copy has become the archive by renaming, so nothing is left under its name.
  EXPECT_FALSE(fs::exists(ArchivePath() + ".new"));
}

TEST_F(PersonnelEditorTest, AFailedArchiveRefreshKeepsTheOldArchive) {
  WriteArchive(ArchivePath(), {{"OLD.TXT", "kept"}});
  const auto before = ReadBytes(ArchivePath());
  Open();
  // The packer dies half-way through the new archive.
  form_->SetArchivePacker([](const std::string& archive, const std::vector<std::string>&) {
    WriteText(archive, "half");
    return false;
  });
  Type("se_ObecPrech", "Brno");
  dialogs().queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(Close());
  // The record is saved all the same: a failed archive refresh brings a message but does not take
  // the save back.
  EXPECT_EQ(StoredItem("PE004"), "Brno");
  EXPECT_EQ(ReadBytes(ArchivePath()), before);
  EXPECT_FALSE(fs::exists(ArchivePath() + ".new"));
  EXPECT_TRUE(dialogs().saw("se nepodařilo obnovit")) << dialogs().texts();
}

TEST_F(PersonnelEditorTest, ThePayslipSwitchReachesTheMasterRecordUnlessAnotherUserHoldsIt) {
  struct Case {
    const char* name;
    bool held;
  };
  // Held first: the free case leaves the switch on.
  for (const Case& c : {Case{"held", true}, Case{"free", false}}) {
    SCOPED_TRACE(c.name);
    dialogs().clear();
    std::unique_ptr<OtherProgram> other;
    if (c.held) {
      other = std::make_unique<OtherProgram>(LockMasterRecord);
      ASSERT_TRUE(other->Held());
    }
    Open();
    auto* mail = Control<QCheckBox>("chb_VyplatniListkyMailem");
    // Both rounds need the switch off at the start. This would fail in the second round if the
    // held one had left it on in the file.
    ASSERT_FALSE(mail->isChecked());
    mail->click();
    Type("se_EmailZam", "jan@firma.cz");
    form_->findChild<QAction*>("M_Ulozit")->trigger();
    QApplication::processEvents();
    // When the master record is held, the check box goes back to off, so the form, the personnel
    // item PE020 and the master byte all agree on 0. In the free round all three are on.
    EXPECT_EQ(mail->isChecked(), !c.held);
    EXPECT_EQ(StoredItem("PE020"), c.held ? "0" : "1");
    EXPECT_EQ(StoredItem("PE010"), "jan@firma.cz");  // the rest is saved
    EXPECT_EQ(StoredMasterSwitch(), c.held ? 0 : 1);
    EXPECT_EQ(dialogs().saw("údaje Kmene edituje jiný uživatel"), c.held) << dialogs().texts();
    EXPECT_TRUE(Close());
    // The save through M_Ulozit has left nothing unsaved, so closing has nothing to ask about.
    EXPECT_FALSE(Asked());
    form_.reset();
    view_.reset();
    // Ends the other process last, which frees the master record for the next round.
    other.reset();
  }
}

TEST_F(PersonnelEditorTest, ACancelledEmployeeOpensReadOnlyAndUnlocked) {
  LoadView();
  (void)view_->EOLKmen->RecordAt(0)->SetLoadMarker(1);
  // The record is marked as cancelled before the form is made, because the form settles whether it
  // is read-only while it is being built.
  form_ = std::make_unique<Form>(nullptr, *view_->EOLKmen->RecordAt(0), *view_);
  EXPECT_TRUE(form_->ReadOnly());
  EXPECT_EQ(form_->ReadOnlyReason(), "Zaměstnanec je zrušen");
  EXPECT_TRUE(PagesDisabled());
  OtherProgram other(LockPersonnelRecord);
  EXPECT_TRUE(other.Held());
}

TEST_F(PersonnelEditorTest, ThePhotoIsLoadedCopiedAndRemoved) {
  Open();
  const std::string photo = form_->PhotoPath();
  EXPECT_EQ(fs::path(photo).filename(), "11_FOTO.JPG");
  // The photo belongs in the same folder as the employee's other files, whatever that folder is
  // called.
  EXPECT_EQ(fs::path(photo).parent_path(), fs::path(sp().GetPersonnelEmployeeFilePath(11, 9)).parent_path());
  EXPECT_EQ(form_->ShownPhoto(), form_->DefaultPhotoPath());
  // "Zrušit" without a photo does nothing.
  Control<QPushButton>("b_FotoZrusit")->click();
  EXPECT_EQ(form_->ShownPhoto(), form_->DefaultPhotoPath());

  // A picture from elsewhere is copied in under the employee's name; an
  // unreadable one leaves the form usable.
  const std::string outside = (fs::path(sp().GetTempDir()) / "portrait.jpg").string();
  WriteText(outside, "not really a JPEG");
  // The chooser captures this string by reference, so assigning to it decides what the next click
  // on b_FotoNahrat picks.
  std::string chosen = outside;
  form_->SetPictureChooser([&] { return chosen; });
  Control<QPushButton>("b_FotoNahrat")->click();
  EXPECT_EQ(ReadBytes(photo), ReadBytes(outside));
  EXPECT_EQ(form_->ShownPhoto(), photo);

  // A file of the employee's own folder is shown, never copied over itself.
  chosen = (fs::path(photo).parent_path() / "JINY.JPG").string();
  WriteText(chosen, "another");
  Control<QPushButton>("b_FotoNahrat")->click();
  // The photo still has the bytes of the first picture: choosing JINY.JPG from the employee's
  // folder did not overwrite 11_FOTO.JPG.
  EXPECT_EQ(ReadBytes(photo), ReadBytes(outside));
  // Cancelled: nothing happens.
  chosen.clear();
  // An empty path from the chooser stands for a cancelled dialog.
  Control<QPushButton>("b_FotoNahrat")->click();
  EXPECT_EQ(form_->ShownPhoto(), photo);

  Control<QPushButton>("b_FotoZrusit")->click();
  // Removing the photo deletes the employee's file, and the control falls back to the default
  // picture.
  EXPECT_FALSE(fs::exists(photo));
  EXPECT_EQ(form_->ShownPhoto(), form_->DefaultPhotoPath());
}

// A global, because RecordLaunch is a plain function and cannot reach into the fixture. The map
// test clears it before use.
std::vector<std::vector<std::string>> g_launches;
// Takes the place of the browser start: it notes the program first and the arguments after it, and
// runs nothing.
int RecordLaunch(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> call{program};
  call.insert(call.end(), args.begin(), args.end());
  g_launches.push_back(call);
  return 42;
}

TEST_F(PersonnelEditorTest, TheMapLinkIsEncodedAndHandedOverAsOneArgument) {
  // Kept to be put back at the end, like the launcher and PATH below, since all of them outlive
  // the test.
  const auto settings = core::GetMapLinkSettings();
  core::SetMapLinkSettings({"https://cz.maps.test", "https://global.maps.test", "", ""});
  const auto previous = core::SetBrowserLauncher(RecordLaunch);
  core::SetPreferredBrowser("firefox");
  const fs::path bin = fs::path(sp().GetTempDir()) / "bin";
  fs::create_directories(bin);
  // An executable file named firefox in a folder that becomes the whole PATH, so the search for
  // the preferred browser depends on nothing installed on the machine.
  WriteText((bin / "firefox").string(), "#!/bin/sh\nexit 0\n");
  fs::permissions(bin / "firefox", fs::perms::owner_all);
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", bin.c_str(), 1);
  g_launches.clear();

  Open();
  // The address has a space, an ampersand, accented letters and, in the town, a semicolon; each of
  // them would break the link or split a shell command if it went through unencoded.
  Control<QLineEdit>("se_UlicePrech")->setText(QString::fromUtf8("Na Příkopě & Spol"));
  Control<QLineEdit>("se_CisloPopPrech")->setText("12");
  Control<QLineEdit>("se_CisloOriPrech")->setText("3");
  Control<QLineEdit>("se_ObecPrech")->setText(QString::fromUtf8("Praha; rm -rf"));
  Control<QPushButton>("BtMapaBydliste")->click();

  ::setenv("PATH", path.c_str(), 1);
  core::SetPreferredBrowser("");
  (void)core::SetBrowserLauncher(previous);
  // Everything is put back ahead of the first ASSERT, which would leave the test at once when it
  // fails.
  core::SetMapLinkSettings(settings);
  ASSERT_EQ(g_launches.size(), 1u);
  ASSERT_EQ(g_launches[0].size(), 2u);  // the browser and the link, nothing else
  // The query is street, house numbers and town, "Na Příkopě & Spol 12/3, Praha; rm -rf",
  // percent-encoded as UTF-8: ř becomes %C5%99, the slash %2F, the comma %2C and the semicolon
  // %3B.
  EXPECT_EQ(g_launches[0][1],
            "https://cz.maps.test/fnc/v1/search?query="
            "Na%20P%C5%99%C3%ADkop%C4%9B%20%26%20Spol%2012%2F3%2C%20Praha%3B%20rm%20-rf");
}

// A page of another folder plugged in under its caption.
class FakePage : public TPersonnelPage {
 public:
  using TPersonnelPage::TPersonnelPage;
  void ShowValues() override { ++shown; }
  bool CollectValues() override {
    ++collected;
    return true;
  }
  bool Modified() const override { return modified; }
  void ClearModified() override { modified = false; }
  void SetReadOnly(bool on) override { read_only = on; }
  bool SaveOwnFiles() override {
    ++saved;
    return true;
  }
  // One flag serves both questions, so a changed page also counts as being edited until
  // ClearModified is called.
  bool Editing() const override { return modified; }
  bool EnterPage() override {
    ++entered;
    return enter_ok;
  }
  void LeavePage() override { ++left; }
  // The flag is set before the signal goes out, so a slot that asks Modified() already gets true.
  void Change() {
    modified = true;
    emit Changed();
  }
  // Counters rather than flags, so that tests can also catch a call made twice.
  int shown = 0, collected = 0, saved = 0, entered = 0, left = 0;
  bool modified = false, read_only = false, enter_ok = true;
};

TEST_F(PersonnelEditorTest, APageThatCannotLoadItsListsIsNotShown) {
  FakePage* pay = nullptr;
  SetPersonnelPageFactories(
      [&](TPersonnelEditorContext& context, QWidget* parent) { return pay = new FakePage(context, parent); }, {});
  Open();
  // The factories are process-wide and the lambda refers to the local `pay`, so they are taken out
  // as soon as the form has made its pages.
  SetPersonnelPageFactories({}, {});
  ASSERT_NE(pay, nullptr);
  auto* pages = Control<QTabWidget>("PageControl1");
  GoToPage(Form::kPayDevelopment);
  EXPECT_EQ(pages->currentIndex(), Form::kPayDevelopment);
  EXPECT_EQ(pay->entered, 1);
  GoToPage(Form::kBasic);
  EXPECT_EQ(pay->left, 1);
  // From now on the page refuses to be entered, as a page does when its lists cannot be loaded.
  pay->enter_ok = false;
  GoToPage(Form::kPayDevelopment);
  EXPECT_EQ(pages->currentIndex(), Form::kBasic);
  // Up from 1 by exactly one: the page was asked once, refused, and was not asked again while the
  // form turned back to kBasic.
  EXPECT_EQ(pay->entered, 2);
}

TEST_F(PersonnelEditorTest, PagesOfOtherFoldersAreShownTrackedAndSavedLikeItsOwn) {
  FakePage* pay = nullptr;
  SetPersonnelPageFactories(
      [&](TPersonnelEditorContext& context, QWidget* parent) { return pay = new FakePage(context, parent); }, {});
  Open();
  SetPersonnelPageFactories({}, {});
  ASSERT_NE(pay, nullptr);
  auto* pages = Control<QTabWidget>("PageControl1");
  // The tab holds the plugged-in page itself, no longer a placeholder.
  EXPECT_EQ(pages->widget(Form::kPayDevelopment), pay);
  EXPECT_EQ(pages->tabText(Form::kPayDevelopment), QString::fromUtf8("Platový a funkční vývoj"));
  // No factory was given for the courses, yet their tab is there under its caption with the
  // placeholder in it.
  EXPECT_EQ(pages->tabText(Form::kCourses), QString::fromUtf8("Školení - Lékaři"));
  EXPECT_EQ(pay->shown, 1);
  EXPECT_FALSE(pay->read_only);
  auto* save = form_->findChild<QAction*>("M_Ulozit");
  // Saving is offered only after the page has reported a change.
  EXPECT_FALSE(save->isEnabled());
  GoToPage(Form::kPayDevelopment);
  pay->Change();
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(form_->PageChanged(Form::kPayDevelopment));
  // Closing asks, and the save takes the page's values and files along.
  dialogs().queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(Close());
  EXPECT_TRUE(Asked());
  // One save collects the values once and writes the page's own files once.
  EXPECT_EQ(pay->collected, 1);
  EXPECT_EQ(pay->saved, 1);
}

TEST_F(PersonnelEditorTest, TheEmployeeListOpensTheEditorOnlyOverAPersonnelRecord) {
  LoadView();
  // The modal form, when it comes, is closed at once.
  QString opened;
  const auto close_when_shown = [&] {
    // The timer is set before the modal call because that call does not return until the form is
    // closed. The timer fires in the form's own event loop, notes the caption and closes it.
    QTimer::singleShot(0, [&] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        opened = w->windowTitle();
        w->close();
      }
    });
  };
  close_when_shown();
  OpenPersonnelEditorForEmployee(nullptr, view_.get(), 11);
  EXPECT_TRUE(opened.startsWith(QString::fromUtf8("Aktualizace personálních údajů"))) << opened.toStdString();

  // Without a record in the personnel file there is nothing to open.
  opened.clear();
  // Both the position in the master record and the loaded object are taken away, so the personnel
  // record can be found neither way.
  view_->EOLKmen->RecordAt(0)->m().set_i32(pel::master::kmen::PPOS, -1);
  view_->EOLKmen->RecordAt(0)->SetPersonalRecord(nullptr);
  close_when_shown();
  OpenPersonnelEditorForEmployee(nullptr, view_.get(), 11);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(dialogs().saw("Personální údaje zaměstnance nejsou k dispozici.")) << dialogs().texts();
  // With no modal form the second timer has not fired yet. It refers to `opened`, so it is let run
  // here while that string still exists.
  QApplication::processEvents();
}

TEST_F(PersonnelEditorTest, TheEmployeeListRefusesThePersonnelDataOutsideTheCurrentMonthAndOfACancelledEmployee) {
  LoadView();
  // Each case changes one or two of run mode, cancelled mark and list source. The last two differ
  // in the source alone: a cancelled employee is refused with source 0 and opens with source 4.
  struct Case {
    const char* name;
    int run_mode;
    bool cancelled;
    std::uint8_t source_kind;
    const char* message;  // null: the editor opens
  } const cases[] = {
      {"auxiliary edit", 2, false, 0, "Personální údaje jsou k dispozici pouze v aktuálním měsíci"},
      {"another period", 1, false, 0, "Akci nelze provést:\rNení aktuální období zpracování"},
      {"cancelled", 0, true, 0, "Údaje zrušeného zaměstnance nelze aktualizovat !"},
      {"cancelled in the archive", 0, true, 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs().clear();
    // The parameters are put back right after the call below, so each round starts from the
    // original ones and not from the previous case's mode.
    auto previous = base::SetStartParams(sp().WithRunMode(c.run_mode));
    view_->EOLKmen->SourceKind = c.source_kind;
    (void)view_->EOLKmen->RecordAt(0)->SetLoadMarker(c.cancelled ? 1 : 0);
    QString opened;
    QTimer::singleShot(0, [&] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        opened = w->windowTitle();
        w->close();
      }
    });
    OpenPersonnelEditorForEmployee(nullptr, view_.get(), 11);
    (void)base::SetStartParams(std::move(previous));
    // Lets the timer of a refused opening run now; left pending, it would fire in a later round
    // and use this round's `opened` after its end.
    QApplication::processEvents();
    if (c.message == nullptr) {
      EXPECT_TRUE(opened.startsWith(QString::fromUtf8("Aktualizace personálních údajů"))) << dialogs().texts();
    } else {
      EXPECT_TRUE(opened.isEmpty());
      EXPECT_TRUE(dialogs().saw(c.message)) << dialogs().texts();
    }
  }
}

TEST_F(PersonnelEditorTest, ACourseBeingEditedKeepsItsPageAndTheFormOpen) {
  FakePage* courses = nullptr;
  SetPersonnelPageFactories(
      {}, [&](TPersonnelEditorContext& context, QWidget* parent) { return courses = new FakePage(context, parent); });
  Open();
  SetPersonnelPageFactories({}, {});
  ASSERT_NE(courses, nullptr);
  GoToPage(Form::kCourses);
  // Makes the course page report that it is being edited, which blocks both leaving the page and
  // closing the form.
  courses->Change();
  GoToPage(Form::kBasic);
  auto* pages = Control<QTabWidget>("PageControl1");
  EXPECT_EQ(pages->currentIndex(), Form::kCourses);
  EXPECT_TRUE(dialogs().saw("Jste v editačním módu školení")) << dialogs().texts();
  EXPECT_FALSE(Close());
  // Ends the editing state in the page, after which the same two steps go through.
  courses->ClearModified();
  GoToPage(Form::kBasic);
  EXPECT_EQ(pages->currentIndex(), Form::kBasic);
  EXPECT_TRUE(Close());
}

TEST_F(PersonnelEditorTest, StoredItemsAreShownAndComeBackAsTheyWereBesideAChange) {
  {
    // The block closes this stream before the form opens the file for itself.
    auto stream = pel::master::TPersStream::CreateShared(PersonnelPath());
    pel::master::TPersMemRecord r;
    // The record is read first and changed item by item, so the fields that are not named here
    // keep their values.
    ASSERT_EQ(stream->ReadRecord(r, 1, 11, false, "", 0), pel::master::TPersReadResult::Read);
    pel::master::Type_Pers_obj p(r);
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"PE_KT01", "3"}, {"PE035", "31.12.2030"}, {"PE047", "SK"}, {"PE014", "3"},
             {"PE023", "Eva"}, {"PE_KU01", "777123456"}})
      ASSERT_TRUE(p.SetItemByKey(key, text)) << key;
    p.CopyRecordTo(r);
    ASSERT_TRUE(stream->WriteRecord(r, false));
  }
  const std::vector<std::uint8_t> before = ReadBytes(PersonnelPath());
  Open();
  // The stored "3" is an index into the list of contact types and is shown as its text, while the
  // same "3" in PE014 below is shown as it stands.
  EXPECT_EQ(Control<QComboBox>("stcb_Kontakt_Typ_1")->currentText().toStdString(), "Mobil zaměstnání");
  EXPECT_EQ(Control<QLineEdit>("de_PlatnostOPdo_d")->text().toStdString(), "31.12.2030");
  // Just the beginning is compared, since the list shows more than the stored code "SK".
  EXPECT_TRUE(Control<QComboBox>("cb_ObcankuVydalStat")->currentText().startsWith("SK"))
      << Control<QComboBox>("cb_ObcankuVydalStat")->currentText().toStdString();
  EXPECT_EQ(Control<QComboBox>("cb_ZkusDoba")->currentText().toStdString(), "3");
  EXPECT_EQ(Control<QLineEdit>("se_Kontakt_Udaj_1")->text().toStdString(), "777123456");
  EXPECT_EQ(Control<QLineEdit>("se_ManzelJmeno")->text().toStdString(), "Eva");

  // A change and its undoing save the record as it was.
  Type("se_ManzelJmeno", "Ema");
  Type("se_ManzelJmeno", "Eva");
  form_->findChild<QAction*>("M_Ulozit")->trigger();
  // Compares the whole file: showing the items and collecting them again must not change a single
  // byte, not even in items that went through a list or a date control.
  EXPECT_EQ(ReadBytes(PersonnelPath()), before);
  // A contact type chosen anew is stored as its index.
  Control<QComboBox>("stcb_Kontakt_Typ_1")->setCurrentIndex(11);
  Type("se_ManzelJmeno", "Ema");
  form_->findChild<QAction*>("M_Ulozit")->trigger();
  // ItemText gives the text of the list entry, so the index 11 set above reads back as "Jiný".
  EXPECT_EQ(StoredItem("PE_KT01"), "Jiný");
  EXPECT_EQ(StoredItem("PE023"), "Ema");
  EXPECT_TRUE(Close());
  EXPECT_FALSE(Asked());
}

}  // namespace
}  // namespace pel::editors::personnel
