// The preview's stored reports: the container export with and without its
// password, the hand-over to a stand-in viewer through the installation's
// temporary folder, and the mail items handing the exported file on.

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/archive/digests.h"
#include "printtemplates/StoredReports.h"
#include "reportdesigner/preview/SestPrev.h"
#include "reportdesigner/preview/SestPrintDlg.h"
#include "reportdesigner/settings/sest_lib.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/mail/SendMail.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/tests/report_fixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using printtemplates::THeaderList;
using printtemplates::TQJFFileSetObject;
using reportengine::TSestava;
using reportengine::TSestError;
using namespace reportengine::testing;

// Reads in binary so the bytes come back unchanged. A file that cannot be opened gives an empty
// string, so a missing file shows up as a failed comparison in the caller.
std::string ReadStoredText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each test starts from a laid-out report of four pages shown in a window that has not been made
// visible. Dialog answers are queued and the file name is set in `chosen` before an item is
// triggered, because the command asks for them while it runs.
class PreviewStored : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    reportengine::ResetPageSettings();
    // The cipher settings outlive a single test, so they are kept here and put back in TearDown;
    // the container tests need a key of their own.
    saved = core::GetCipherSettings();
    core::CipherSettings s = saved;
    s.container_key = "QwErTyUiOpAsDfGh";
    s.key_filler32 = "00112233445566778899AABBCCDDEEFF";
    core::SetCipherSettings(s);
    auto owned = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before ownership moves into the scoped host, and it stays usable
    // only as long as that host keeps the object.
    dialogs = owned.get();
    scoped_host = std::make_unique<platform::ScopedDialogHost>(std::move(owned));
    report.SetData({"F0"}, {}, {{"jedna"}, {"dva"}, {"tři"}, {"čtyři"}});
    // A body section is 1000 high on a page of 1169, so two rows (2000) never fit together and the
    // four rows give four pages.
    report.SetPredloha({PageLine(826, 1169), SectionLine(reportengine::osBody, 1000, 1),
                        TextLine("T", 2, "0", 5, 10, 300, 20)});
    ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
    report.output->title = "Mzdy";
    // Only the first page has a caption. The viewer test relies on the second being empty to see
    // the title "Mzdy" used instead.
    report.output->captions = {"Novák [1]", "", "", ""};
    window = std::make_unique<TFormSestP>();
    window->SetReport(&report);
    // SetOutput needs a named pointer variable, not a temporary; the report goes on owning the
    // output.
    reportengine::TSestVystup* out = report.output.get();
    window->SetOutput(out);
    // Stands in for the save dialog: it records the request and answers with a path in the test's
    // folder. An empty `chosen` is passed on as it is and means the dialog was cancelled.
    window->ChooseSaveFile = [this](const TFormSestP::TSaveFileRequest& r) {
      requests.push_back(r);
      return chosen.empty() ? chosen : dir.path() + chosen;
    };
  }
  void TearDown() override {
    reportengine::SetMailProgram({});
    core::SetCipherSettings(saved);
    reportengine::ResetPageSettings();
  }
  // The name must match the action's object name exactly, since findChild gives null for any
  // other.
  QAction* Item(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }

  // The header and the pages of a container.
  std::unique_ptr<printtemplates::TByteStream> Open(const std::string& file, std::unique_ptr<THeaderList>& header,
                                                    const std::string& password, std::string& failure) {
    std::string token;
    return printtemplates::ReadQJOFileEx(file, header, {}, failure, token, password);
  }

  // A stand-in viewer that writes down its argument.
  std::string InstallViewer() {
    // The file appears whole, so a test that sees it reads all of it.
    std::string viewer = dir.write_file("KOVRA/Spol/Viewora", "#!/bin/sh\nprintf '%s' \"$1\" > '" + dir.path() +
                                                                     "viewing' && mv '" + dir.path() + "viewing' '" +
                                                                     dir.path() + "viewed'\n");
    // The script is started as a program, so it needs the execute permission besides its content.
    fs::permissions(viewer, fs::perms::owner_all);
    // The viewer and the temporary files are looked for beside the program folder, not in it: from
    // KOVRA/Mzdy they are KOVRA/Spol and KOVRA/Temp.
    window->ProgramFolder = dir.make_dir("KOVRA/Mzdy");
    return viewer;
  }

  samples::TempDir dir;
  core::CipherSettings saved;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_host;
  TSestava report;
  // Declared after the report, so it is destroyed before the report and the output it shows.
  std::unique_ptr<TFormSestP> window;
  std::string chosen;
  std::vector<TFormSestP::TSaveFileRequest> requests;
};

TEST_F(PreviewStored, TheExportStoresThePagesUnderItsHeaderWithOrWithoutAPassword) {
  chosen = "vse.qjo";
  // No declines the password, so no text has to be queued and the file opens with an empty one.
  dialogs->queue_answer(Answer::No);
  Item("VechnystrnkyjakoQJO1")->trigger();
  EXPECT_EQ(requests.back().default_extension, ".qjo");
  std::unique_ptr<THeaderList> header;
  std::string failure;
  auto content = Open(dir.path() + "vse.qjo", header, "", failure);
  ASSERT_TRUE(content) << failure;
  EXPECT_EQ(header->Value("QJONAME"), "Tiskový výstup");
  EXPECT_EQ(header->Value("QJOOWNER"), "Nezadán");
  EXPECT_EQ(header->Value("QJOOPCNT"), "4");
  EXPECT_EQ(header->Value("QJOFROM"), "Nezadán");
  // The scale is written only for the viewer; a plain export must not carry it.
  EXPECT_FALSE(header->Has("QJOSCALE"));
  TQJFFileSetObject set;
  ASSERT_TRUE(set.ReadFromStream(*content, false));
  ASSERT_EQ(set.StreamCount(), 4);
  std::string page;
  // The page is rendered a second time and compared byte for byte with the stored member, so
  // rendering has to be repeatable.
  ASSERT_TRUE(report.output->WritePageMetafile(page, 0, true));
  // Members are the pages as enhanced metafiles, in page order.
  const printtemplates::TByteStream* first = set.GetStream(0);  // good until the set is asked again
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::string(first->begin(), first->end()), page);

  // The current page alone is one metafile; with a password nothing opens without it.
  chosen = "strana.qjo";
  dialogs->queue_answer(Answer::Yes);
  dialogs->queue_text("Heslo-9");
  Item("AktulnstrnkujakoQJO1")->trigger();
  EXPECT_EQ(dialogs->text_requests().back().prompt, "Zadejte prosím heslo pro zašifrování souboru");
  EXPECT_TRUE(dialogs->text_requests().back().secret);
  EXPECT_FALSE(Open(dir.path() + "strana.qjo", header, "jine", failure));
  content = Open(dir.path() + "strana.qjo", header, "Heslo-9", failure);
  ASSERT_TRUE(content) << failure;
  EXPECT_EQ(header->Value("QJOOPCNT"), "1");
  // An enhanced metafile has its " EMF" signature at byte 40, which shows that the content is the
  // bare metafile and not a set holding one.
  EXPECT_EQ(std::string(content->begin(), content->end()).substr(40, 4), " EMF");

  // A cancelled password writes nothing.
  chosen = "nic.qjo";
  dialogs->queue_answer(Answer::Yes);
  // nullopt stands for a cancelled prompt, which is not the same as an empty password typed in.
  dialogs->queue_text(std::nullopt);
  Item("VechnystrnkyjakoQJO1")->trigger();
  EXPECT_TRUE(dialogs->saw("Export přerušen."));
  EXPECT_FALSE(fs::exists(dir.path() + "nic.qjo"));
}

TEST_F(PreviewStored, TheViewerGetsAFreeTemporaryFileAndTheWindowCloses) {
  // Without the viewer nothing is written and the window stays.
  window->ProgramFolder = dir.make_dir("KOVRA/Mzdy");
  Item("MnSpustitSestDoProhl")->trigger();
  EXPECT_TRUE(dialogs->saw("Chyba - nenalezen Kovra viewer VIEWORA ...kontaktujte firmu Kovra\n\r(" + dir.path() +
                           "KOVRA/Spol/Viewora)"));
  EXPECT_FALSE(fs::exists(dir.path() + "KOVRA/Temp"));

  InstallViewer();
  // ses1.qjo cannot be removed (a folder stands there): the next name serves.
  dir.write_file("KOVRA/Temp/ses1.qjo/held", "x");
  // Level 7 is 120 %, the value expected in QJOSCALE below.
  window->SetZoomLevel(7);
  window->ActionPgDnExecute();
  window->show();
  Item("Pevstsestavudoprohlekypouzeaktstrnku1")->trigger();
  const std::string file = dir.path() + "KOVRA/Temp/ses2.qjo";
  EXPECT_EQ(window->result(), 1);
  // The viewer runs as a separate process, so its file is polled for up to 500 x 20 ms, about ten
  // seconds. After that the comparison below fails on an empty text.
  for (int i = 0; i < 500 && !fs::exists(dir.path() + "viewed"); ++i) QTest::qWait(20);
  EXPECT_EQ(ReadStoredText(dir.path() + "viewed"), file);
  std::unique_ptr<THeaderList> header;
  std::string failure;
  auto content = Open(file, header, "", failure);
  ASSERT_TRUE(content) << failure;
  EXPECT_EQ(header->Value("QJONAME"), "Mzdy");  // page 2 has no caption
  EXPECT_EQ(header->Value("QJOSCALE"), "120");
  EXPECT_EQ(header->Value("QJOOPOZN"), "..");
  EXPECT_EQ(header->Value("QJOOPCNT"), "1");
  TQJFFileSetObject set;  // the current page is a set of one page here
  ASSERT_TRUE(set.ReadFromStream(*content, false));
  EXPECT_EQ(set.StreamCount(), 1);
}

TEST_F(PreviewStored, FreeNamesRunOutAfterTen) {
  // A folder with a file in it stands under each of the first three names, so none of them can be
  // removed and reused.
  for (int n = 1; n <= 3; ++n) dir.write_file("t/ses" + std::to_string(n) + ".qjo/held", "x");
  EXPECT_EQ(FreeViewerFileName(dir.path() + "t", 4), dir.path() + "t/ses4.qjo");
  // With a limit of 3 every name is taken: the result is empty and the message names the last one
  // tried.
  EXPECT_EQ(FreeViewerFileName(dir.path() + "t", 3), "");
  EXPECT_TRUE(dialogs->saw("Chyba - nelze vytvořit soubor předlohy :\n\r(" + dir.path() + "t/ses3.qjo)"));
  // The folder does not exist yet and its path ends in a slash, which must not be doubled; "t"
  // above has none and gets one.
  EXPECT_EQ(FreeViewerFileName(dir.path() + "new/deep/", 10), dir.path() + "new/deep/ses1.qjo");
}

TEST_F(PreviewStored, MailItemsHandTheExportedFileToTheMailProgram) {
  // Each run writes to a file named after its own process id, and every argument ends in a bar, so
  // a search for "--attach|path|" matches whole arguments.
  std::string mail = dir.write_file("mail", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + dir.path() + "mailed.'$$\n");
  fs::permissions(mail, fs::perms::owner_all);
  reportengine::SetMailProgram(mail);
  // With the password question for PDF off, the PDF items need no queued answer; only the QJO
  // export asks.
  PrintSettings().PdfDotaznaHeslo = false;
  chosen = "priloha.pdf";
  Item("AktulnstrnkujakoPDF3")->trigger();
  chosen = "priloha.qjo";
  dialogs->queue_answer(Answer::No);
  Item("VechnystrnkyjakoQJO2")->trigger();
  chosen = "";  // cancelled: nothing to send
  Item("VechnystrnkyjakoPDF3")->trigger();
  // The mail program is started from threads, so its files are complete only after this wait.
  reportengine::WaitForMailThreads();
  // The two hand-overs may run at the same time: one file each.
  std::string mailed;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("mailed.", 0) == 0) mailed += ReadStoredText(e.path().string()) + "\n";
  EXPECT_NE(mailed.find("--attach|" + dir.path() + "priloha.pdf|"), std::string::npos) << mailed;
  EXPECT_NE(mailed.find("--attach|" + dir.path() + "priloha.qjo|"), std::string::npos) << mailed;
  int calls = 0;  // the cancelled export hands nothing over
  // The first match must have the subject Sestava; later ones count under any subject, so an extra
  // mail after it would still raise the count.
  for (auto at = mailed.find("--subject|Sestava|"); at != std::string::npos; at = mailed.find("--subject", at + 1))
    ++calls;
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace pel::reportdesigner
