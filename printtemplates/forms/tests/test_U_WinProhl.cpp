// The stored-report viewer driven through its controls: containers of one
// and several pages, the header's title and scale, contents it cannot show,
// damaged files and refused passwords (said, nothing changed on disk), the
// remembered token in the user's own settings file, scale and paging, the
// open dialog, PDF pages, printing without a printer and key files.
#include "printtemplates/forms/U_WinProhl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/archive/digests.h"
#include "core/ini/ini_file.h"
#include "printtemplates/StoredReports.h"
#include "reportengine/definition/Printers.h"
#include "samples/TempDir.h"
#include "samples/emf_page.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::printtemplates;
namespace core = pel::core;
namespace fs = std::filesystem;

namespace {

// Holds the one QApplication that the widgets of all tests here share. It is made on first use and
// stays until the process ends, together with the static argument variables it refers to.
QApplication& App() {
  static int argc = 1;
  static char name[] = "viewer_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

const int kBox[4] = {100, 100, 500, 700};

// 4961 by 7016 units at 600 per inch are 210 by 297 mm. The colour lets a test recognise the page
// on screen: 0x00FF00 is later looked for as pure green.
std::string Page(std::uint32_t colour = 0x0000FF) {
  return pel::samples::MakeEmfPage(4961, 7016, kBox, colour);  // A4 at 600 per inch
}

// A placeable Windows metafile of one empty page (a header and the end
// record).
std::string WmfPage() {
  // The result is 46 bytes long: 22 of the placeable header with its checksum, 18 of the metafile
  // header and 6 of the end record. The test of damaged files cuts it at 30, inside the metafile
  // header.
  std::string b;
  // Writes the low byte first, as the format requires; u32 builds on it and writes the low word
  // first.
  const auto u16 = [&b](unsigned v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  const auto u32 = [&u16](unsigned v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  u32(0x9AC6CDD7u);
  u16(0);  // handle
  for (unsigned v : {0u, 0u, 1440u, 2036u}) u16(v);  // the page, 1440 per inch
  u16(1440);
  u32(0);
  unsigned checksum = 0;
  // The checksum is the XOR of the ten 16-bit words before it, so it is computed when exactly
  // those 20 bytes have been written. The casts to unsigned char keep bytes above 0x7F from being
  // extended with their sign.
  for (std::size_t k = 0; k < 20; k += 2)
    checksum ^= static_cast<unsigned char>(b[k]) | (static_cast<unsigned char>(b[k + 1]) << 8);
  u16(checksum);
  u16(1);       // in memory
  u16(9);       // header words
  u16(0x0300);  // version
  // Nine words of header and three of the end record.
  u32(12);      // size in words: header and end record
  u16(0);       // objects
  u32(3);       // largest record
  u16(0);
  u32(3);  // the end record
  u16(0);
  return b;
}

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reports an empty list, so the printing tests behave the same on a machine that has printers.
struct NoPrinters : pel::reportengine::IPrinterSource {
  std::vector<pel::reportengine::TPrinterInfo> Printers() override { return {}; }
};

// What Write puts into a container. The defaults give one page without a password. An empty
// password leaves the content unenciphered, and an empty scale leaves out its header line.
struct Container {
  std::vector<std::string> pages{Page()};
  std::string title = "Výplatní páska";
  std::string extension = ".EMF";
  std::string password;
  bool count_line = true;
  std::string scale;
};

// Replaces what the viewer shares with the rest of the process (cipher settings, data folder,
// dialog host, printer source, password dialog) and puts it back in TearDown. Tests script the
// user through answers and save_to, and read what was asked from questions, proposals and host.
struct Viewer : ::testing::Test {
  void SetUp() override {
    App();
    saved = core::GetCipherSettings();
    core::CipherSettings s = saved;
    s.container_key = "QwErTyUiOpAsDfGh";
    s.key_filler32 = "00112233445566778899AABBCCDDEEFF";
    // The key-file key the installation made at setup.
    s.key_file_key = "instalace-5d0c8e2a71b4f936";
    core::SetCipherSettings(s);
    // The old value is copied at once, since setenv may invalidate the pointer getenv returned.
    // The flag tells a variable that was not set from one that was set to nothing.
    const char* old = std::getenv("XDG_DATA_HOME");
    old_xdg = old ? old : "";
    had_xdg = old != nullptr;
    ::setenv("XDG_DATA_HOME", (fs::path(dir.path()) / "data").c_str(), 1);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the move, because the guard owns the host afterwards.
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    pel::reportengine::SetPrinterSource(std::make_shared<NoPrinters>());
    // Each question is recorded and takes the next answer from the front of the queue. With the
    // queue empty the default answer goes back, which is also how the tests cancel the dialog.
    SetPasswordDialog([this](const PasswordQuestion& q) {
      questions.push_back(q);
      PasswordAnswer a;
      if (answers.empty()) return a;
      a = answers.front();
      answers.erase(answers.begin());
      return a;
    });
    // Made last, so that the viewer starts with the settings, folder and dialogs of the test
    // already in place.
    viewer = std::make_unique<TQJMain>();
    // Returns save_to as it stands and notes the proposed name. The hook belongs to this viewer
    // object: a test that replaces the viewer has to set it again if it needs to save.
    viewer->ChooseSaveFile = [this](const std::string& title, const std::string&, const std::string&,
                                    const std::string& proposed) {
      save_titles.push_back(title);
      proposals.push_back(proposed);
      return save_to;
    };
  }
  void TearDown() override {
    // The windows go first, while the dialog host and the other replacements they may still use
    // are in place.
    viewer.reset();
    FreeViewerWindow();
    SetPasswordDialog(nullptr);
    pel::reportengine::SetPrinterSource(nullptr);
    guard.reset();
    core::SetCipherSettings(saved);
    core::SetTokenBase("");
    if (had_xdg) ::setenv("XDG_DATA_HOME", old_xdg.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
  }

  // Writes the container into the test's folder and returns its path. The page list must not be
  // empty, because its first element is read. A name used twice overwrites the earlier file.
  std::string Write(const Container& c, const std::string& name = "report.qjo") {
    TQJOFileSetObject qjo;
    qjo.Extension = c.extension;
    qjo.Password = c.password;
    qjo.ContentEnciphered = !c.password.empty();
    qjo.Header = std::make_unique<THeaderList>();
    qjo.Header->Add("QJONAME=" + c.title);
    if (c.count_line) qjo.Header->Add("QJOOPCNT=" + std::to_string(c.pages.size()));
    if (!c.scale.empty()) qjo.Header->Add("QJOSCALE=" + c.scale);
    // A single page is the content itself; two or more are packed into a file set, which is then
    // the content. Tests that compare exported bytes with the input rely on the first form.
    if (c.pages.size() < 2) {
      qjo.Content = std::make_unique<TByteStream>(c.pages.front().begin(), c.pages.front().end());
    } else {
      TQJFFileSetObject set;
      for (const auto& p : c.pages) set.AddStream(std::make_unique<TByteStream>(p.begin(), p.end()));
      qjo.Content = std::make_unique<TByteStream>();
      EXPECT_TRUE(set.WriteToStream(*qjo.Content, false, false));
    }
    qjo.OutputFile = (fs::path(dir.path()) / name).string();
    qjo.Save();
    return qjo.OutputFile;
  }
  // Lies under the XDG_DATA_HOME set in SetUp, so the tests leave the developer's own settings
  // alone.
  std::string Settings() const { return (fs::path(dir.path()) / "data" / "Viewora" / "Viewora.ini").string(); }
  std::string Status() const { return viewer->StatusPage->text().toStdString(); }
  // The ASSERT macros cannot be used in a function that returns a value, so a wrong name is
  // reported by EXPECT and null is returned.
  template <typename T>
  T* Find(const char* name) {
    T* w = viewer->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Leaves the token unset, so the answer counts as a typed password and not as a remembered one.
  PasswordAnswer Typed(const std::string& password, bool remember) {
    PasswordAnswer a;
    a.password = password;
    a.remember = remember;
    return a;
  }

  // Declared first and therefore destroyed last, after the objects that work with files in the
  // folder.
  pel::samples::TempDir dir;
  core::CipherSettings saved;
  std::string old_xdg;
  bool had_xdg = false;
  // Not owned; it points into the guard's host and is valid until TearDown resets the guard.
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
  std::unique_ptr<TQJMain> viewer;
  std::vector<PasswordQuestion> questions;
  std::vector<PasswordAnswer> answers;
  std::vector<std::string> save_titles, proposals;
  std::string save_to;
};

}  // namespace

TEST_F(Viewer, ContainersShowTheirPagesAndTitle) {
  struct Case {
    const char* name;
    int pages;
    bool count_line;
    std::string title;
    int shown;
    std::string caption, app_title;
  };
  // The caption carries the whole title without its outer spaces, while the application title may
  // be shortened: the 20 characters of "Rekapitulace mezd 01" become its first 13 and three dots.
  // The title "Tiskový výstup" counts as no title at all.
  const Case cases[] = {
      {"three pages", 3, true, "Výplatní páska", 3, "KOVRA VIEWORA (Výplatní páska)", "Viewora (Výplatní páska)"},
      {"no page count", 1, false, "  Mzdový list  ", 1, "KOVRA VIEWORA (Mzdový list)", "Viewora (Mzdový list)"},
      {"long title", 1, true, "Rekapitulace mezd 01", 1, "KOVRA VIEWORA (Rekapitulace mezd 01)",
       "Viewora (Rekapitulace ...)"},
      {"plain print output", 1, true, "Tiskový výstup", 1, "Kovra Viewora", "Viewora"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new viewer for each case, so that pages and titles of the previous one cannot count.
    viewer = std::make_unique<TQJMain>();
    Container k;
    k.pages.assign(static_cast<std::size_t>(c.pages), Page());
    k.count_line = c.count_line;
    k.title = c.title;
    const std::string file = Write(k);
    viewer->OpenFile(file);
    viewer->RenderPages();
    EXPECT_EQ(viewer->PageCount(), c.shown);
    EXPECT_EQ(viewer->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(viewer->AppTitle, c.app_title);
    EXPECT_EQ(Status(), "1 Strana /" + std::to_string(c.shown) + " Stran");
    EXPECT_EQ(viewer->StatusFile->text().toStdString(), file);
  }
  EXPECT_TRUE(host->entries().empty()) << host->texts();
  EXPECT_TRUE(questions.empty());
}

TEST_F(Viewer, TheHeaderScaleAppliesBetween1And399) {
  struct Case {
    std::string scale;
    int mode;
    std::string edit;
  };
  // 399 is the last value taken over and 400 the first refused. Zero and text are refused as well,
  // and the viewer then stays in mode 1 at scale 100.
  for (const Case& c : {Case{"150", 2, "150"}, Case{"399", 2, "399"}, Case{"400", 1, ""}, Case{"0", 1, ""},
                        Case{"abc", 1, ""}}) {
    SCOPED_TRACE(c.scale);
    viewer = std::make_unique<TQJMain>();
    Container k;
    k.scale = c.scale;
    viewer->OpenFile(Write(k));
    EXPECT_EQ(viewer->ScaleMode, c.mode);
    // The expected edit text also tells whether the scale is accepted, so stoi never sees "abc".
    if (!c.edit.empty()) {
      EXPECT_EQ(viewer->Scale, std::stoi(c.edit));
      EXPECT_EQ(viewer->EdScale->text().toStdString(), c.edit);
      EXPECT_EQ(viewer->Preview->Scale(), std::stoi(c.edit));
    } else {
      EXPECT_EQ(viewer->Scale, 100);
    }
  }
}

TEST_F(Viewer, AContentOtherThanPagesIsOfferedForExport) {
  Container k;
  k.extension = ".PDF";
  // One entry, so Write stores it as the bare content and the exported file can be compared with
  // this text.
  k.pages = {"%PDF-1.4 obsah"};
  const std::string file = Write(k, "vyplata.qjo");
  // No: nothing shown, nothing saved.
  host->queue_answer(platform::Answer::No);
  viewer->OpenFile(file);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Export");
  EXPECT_EQ(host->entries()[0].message.text,
            "QJView nepodporuje zobrazení souboru typu:.PDF.\n\rUmožní Vám ho však Exportovat a uložit z QJO "
            "souboru na disk.\n\rChcete jej exportovat ? ");
  // After No the save dialog is not even reached.
  EXPECT_TRUE(proposals.empty());
  EXPECT_EQ(viewer->PageCount(), 0);
  // Yes: the content saved as it stands where the user chose.
  save_to = (fs::path(dir.path()) / "out.pdf").string();
  host->queue_answer(platform::Answer::Yes);
  viewer->OpenFile(file);
  ASSERT_EQ(proposals.size(), 1u);
  // The proposal joins the container's name with the content's own extension: vyplata.qjo holding
  // .PDF gives vyplata.PDF.
  EXPECT_EQ(proposals[0], "vyplata.PDF");
  EXPECT_EQ(ReadAll(save_to), "%PDF-1.4 obsah");
  EXPECT_EQ(viewer->PageCount(), 0);
}

// Whatever cannot be read leaves the pages shown and the file as it was,
// and says why; the typed password appears in no message.
TEST_F(Viewer, DamagedFilesAndRefusedPasswordsAreReported) {
  const std::string shown = Write(Container{}, "shown.qjo");
  struct Case {
    const char* name;
    std::function<std::string()> make;
    // Without a value the answer queue stays empty, for the cases in which no password should be
    // needed.
    std::optional<PasswordAnswer> answer;
    std::string message;  // empty: no message
  };
  Container locked;
  locked.password = "Heslo-123";
  // The files are made by functions that run inside the loop, so each case writes its own just
  // before it is opened.
  const Case cases[] = {
      {"wrong password", [&] { return Write(locked, "locked.qjo"); }, Typed("spatne-heslo", false),
       "Soubor nebude zobrazen - chybné heslo\n\r(Data nelze dešifrovat, pravděpodobně chybné heslo!!!)"},
      {"cancelled password", [&] { return Write(locked, "locked.qjo"); }, PasswordAnswer{}, ""},
      {"damaged byte",
       [&] {
         std::string f = Write(Container{}, "damaged.qjo");
         std::string b = ReadAll(f);
         // XOR with a non-zero value changes the byte whatever it was, and the length stays the
         // same.
         b[b.size() / 2] ^= 0x5A;
         std::ofstream(f, std::ios::binary) << b;
         return f;
       },
       std::nullopt,
       "Soubor nebude zobrazen - chybné heslo\n\r(Načten neplatný QJO soubor - je pravděopodobně poškozený!!!)"},
      {"too short",
       [&] {
         std::string f = (fs::path(dir.path()) / "short.qjo").string();
         std::ofstream(f, std::ios::binary) << "QJO";
         return f;
       },
       std::nullopt, "Soubor nebude zobrazen - chybné heslo\n\r(Načten neplatný QJO soubor !!!)"},
      {"missing file", [&] { return (fs::path(dir.path()) / "chybi.qjo").string(); }, std::nullopt,
       "Soubor nebude zobrazen - chybné heslo\n\r(Chybně zadaný vstup  - cesta pro QJO soubor!!! ->" +
           (fs::path(dir.path()) / "chybi.qjo").string() + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    viewer = std::make_unique<TQJMain>();
    // Opens a good file first, so that the count of 1 after the failed opening shows the old page
    // is still there.
    viewer->OpenFile(shown);
    ASSERT_EQ(viewer->PageCount(), 1);
    // Only messages of the opening under test may count below.
    host->clear();
    const std::string file = c.make();
    // The content is compared again after the attempt. Where no file exists, both sides are empty
    // strings.
    const std::string before = fs::exists(file) ? ReadAll(file) : std::string();
    answers.clear();
    if (c.answer) answers.push_back(*c.answer);
    viewer->OpenFile(file);
    EXPECT_EQ(viewer->PageCount(), 1);
    if (c.message.empty()) {
      EXPECT_TRUE(host->entries().empty()) << host->texts();
    } else {
      ASSERT_EQ(host->entries().size(), 1u);
      EXPECT_EQ(host->entries()[0].message.caption, "Chyba hesla");
      EXPECT_EQ(host->entries()[0].message.text, c.message);
    }
    EXPECT_EQ(host->texts().find("spatne-heslo"), std::string::npos);
    EXPECT_EQ(fs::exists(file) ? ReadAll(file) : std::string(), before);
    // None of the answers asks to remember the password, so no settings file may appear.
    EXPECT_FALSE(fs::exists(Settings()));
  }
}

TEST_F(Viewer, ARememberedPasswordOpensTheNextTimeAndIsForgottenWhenUnticked) {
  Container locked;
  locked.password = "Heslo-123";
  const std::string file = Write(locked);
  // A wrong password with the box ticked is not remembered.
  answers = {Typed("spatne-heslo", true)};
  viewer->OpenFile(file);
  EXPECT_EQ(viewer->PageCount(), 0);
  EXPECT_FALSE(fs::exists(Settings()));
  // The right one is, in the user's own file that only the user reads.
  answers = {Typed("Heslo-123", true)};
  viewer->OpenFile(file);
  ASSERT_EQ(viewer->PageCount(), 1);
  ASSERT_TRUE(fs::exists(Settings()));
  // The mask 0777 drops the file type and leaves the permissions: 0600 lets the owner read and
  // write the file, 0700 lets the owner alone enter its folder.
  struct stat st {};
  ASSERT_EQ(::stat(Settings().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(fs::path(Settings()).parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  const std::string ini = ReadAll(Settings());
  EXPECT_NE(ini.find("[QJO]"), std::string::npos);
  EXPECT_NE(ini.find(TQJMain::UserName() + "="), std::string::npos);
  // The entry stands under the user's name, but the password must not be found in it as plain
  // text.
  EXPECT_EQ(ini.find("Heslo-123"), std::string::npos);
  // Next time the dialog shows the remembered entry ticked; confirming it
  // opens the file without the password.
  questions.clear();
  PasswordAnswer confirm;
  confirm.remember = true;
  answers = {confirm};
  viewer->Clear1Click();
  // This dialog gives back the token it was offered and no password, so the page that opens can
  // come only from the remembered entry.
  SetPasswordDialog([&](const PasswordQuestion& q) {
    questions.push_back(q);
    PasswordAnswer a;
    a.token = q.token;
    a.remember = true;
    return a;
  });
  viewer->OpenFile(file);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_FALSE(questions[0].token.empty());
  EXPECT_TRUE(questions[0].remember);
  EXPECT_EQ(viewer->PageCount(), 1);
  // Unticked: the token is forgotten.
  SetPasswordDialog([](const PasswordQuestion&) {
    PasswordAnswer a;
    a.password = "Heslo-123";
    a.remember = false;
    return a;
  });
  viewer->OpenFile(file);
  core::IniFile after;
  ASSERT_TRUE(after.Load(Settings()));
  // An absent key and an empty one both read as an empty string here, and either means forgotten.
  EXPECT_EQ(after.ReadString("QJO", TQJMain::UserName()), "");
}

TEST_F(Viewer, ScaleButtonsAndPaging) {
  Container k;
  k.pages.assign(4, Page());
  viewer->OpenFile(Write(k));
  // The scales for whole page and page width depend on the size of the view, so the window gets a
  // fixed size and is shown before they are used.
  viewer->resize(800, 600);
  viewer->show();
  viewer->RenderPages();
  EXPECT_EQ(viewer->ScaleMode, 1);
  // A preset: custom scale, its button down.
  QToolButton* b150 = Find<QToolButton>("Sb150");
  QTest::mouseClick(b150, Qt::LeftButton);
  EXPECT_EQ(viewer->ScaleMode, 2);
  EXPECT_EQ(viewer->Scale, 150);
  EXPECT_EQ(viewer->EdScale->text(), "150");
  EXPECT_TRUE(b150->isChecked());
  // Zoom in and out by 2; never below 1.
  QTest::mouseClick(Find<QToolButton>("SbZoomIn"), Qt::LeftButton);
  // 150 and 2 make 152. That is no longer the preset, so its button must come up again.
  EXPECT_EQ(viewer->Scale, 152);
  EXPECT_FALSE(b150->isChecked());
  // Typing alone changes nothing yet; the value is taken over by the button pressed next.
  viewer->EdScale->setText("2");
  QTest::mouseClick(Find<QPushButton>("BtnSetScale"), Qt::LeftButton);
  EXPECT_EQ(viewer->Scale, 2);
  QTest::mouseClick(Find<QToolButton>("SbZoomOut"), Qt::LeftButton);
  // 2 less 2 would be 0, and the scale is held at 1. The preview must follow the same limit.
  EXPECT_EQ(viewer->Scale, 1);
  EXPECT_EQ(viewer->Preview->Scale(), 1);
  // Whole page fits the page into the view.
  viewer->EdScale->setText("100");
  QTest::mouseClick(Find<QPushButton>("BtnSetScale"), Qt::LeftButton);
  QTest::mouseClick(Find<QToolButton>("SbWholePage"), Qt::LeftButton);
  EXPECT_EQ(viewer->ScaleMode, 0);
  // Kept for the comparison with the page-width scale, as the exact numbers depend on the size of
  // the view.
  const int whole = viewer->Scale;
  QTest::mouseClick(Find<QToolButton>("SbPageWidth"), Qt::LeftButton);
  EXPECT_GT(viewer->Scale, whole);  // an A4 page is taller than it is wide
  // Paging: buttons and keys.
  QTest::mouseClick(Find<QToolButton>("SbLast"), Qt::LeftButton);
  EXPECT_EQ(Status(), "4 Strana /4 Stran");
  QTest::mouseClick(Find<QToolButton>("SbPrior"), Qt::LeftButton);
  EXPECT_EQ(Status(), "3 Strana /4 Stran");
  // With Ctrl the key goes straight to the first page: from 3 to 1, where a single step would stop
  // at 2.
  QTest::keyClick(viewer.get(), Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(Status(), "1 Strana /4 Stran");
  QTest::keyClick(viewer.get(), Qt::Key_PageDown);
  EXPECT_EQ(Status(), "2 Strana /4 Stran");
  QTest::mouseClick(Find<QToolButton>("SbFirst"), Qt::LeftButton);
  EXPECT_EQ(Status(), "1 Strana /4 Stran");
  // Clicks zoom by 5 only with "Velikost dle měřítka" pressed.
  viewer->EdScale->setText("3");
  // Pressing this button takes over the typed 3 without BtnSetScale.
  Find<QToolButton>("SbScale")->setChecked(true);
  EXPECT_EQ(viewer->Scale, 3);
  // The clicks go to the viewport, the widget of a scroll area that receives the mouse. The scale
  // goes from 3 to 8, with Alt back to 3, and with Alt once more to 1, because 3 less 5 would fall
  // below the limit.
  QTest::mouseClick(viewer->Preview->viewport(), Qt::LeftButton);
  EXPECT_EQ(viewer->Scale, 8);
  QTest::mouseClick(viewer->Preview->viewport(), Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(viewer->Scale, 3);
  QTest::mouseClick(viewer->Preview->viewport(), Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(viewer->Scale, 1);
}

TEST_F(Viewer, TheOpenDialogAcceptsContainersPagesAndPictures) {
  const std::string emf1 = (fs::path(dir.path()) / "a.emf").string(), emf2 = (fs::path(dir.path()) / "b.EMF").string();
  std::ofstream(emf1, std::ios::binary) << Page();
  std::ofstream(emf2, std::ios::binary) << Page(0x00FF00);
  const std::string wmf = (fs::path(dir.path()) / "c.wmf").string();
  std::ofstream(wmf, std::ios::binary) << WmfPage();
  std::vector<std::string> chosen;
  // Captures the list by reference, so assigning chosen before each trigger decides what the user
  // picks.
  viewer->ChooseOpenFiles = [&](const std::string&) { return chosen; };
  chosen = {wmf};
  // Through the open dialog a .WMF is refused with a message, although ShowViewer further down
  // opens the very same file.
  viewer->MnOpen->trigger();
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Upozornění");
  EXPECT_EQ(host->entries()[0].message.text, "Neznámý typ souboru. Soubor nelze načíst");
  EXPECT_EQ(viewer->PageCount(), 0);
  chosen = {emf1, emf2};
  viewer->MnOpen->trigger();
  EXPECT_EQ(viewer->PageCount(), 2);
  viewer->MnOpen->trigger();
  EXPECT_EQ(viewer->PageCount(), 4);  // pages accumulate
  // ShowViewer opens a .WMF, and without render keeps the window hidden.
  TQJMain* shared = ShowViewer(nullptr, false, &wmf, false, true, nullptr);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->PageCount(), 1);
  EXPECT_FALSE(shared->isVisible());
  const std::string stream = Page();
  // With false as the last argument the page is added to the one shown, giving 2. With true, in
  // the next call, it replaces them and the count is 1 again.
  EXPECT_EQ(ShowStoredReportStream(nullptr, false, stream, false, false), shared);
  EXPECT_EQ(shared->PageCount(), 2);
  ShowStoredReportStream(nullptr, false, stream, false, true);
  EXPECT_EQ(shared->PageCount(), 1);
  // A page's colour is drawn by the preview.
  ShowViewer(nullptr, false, &emf2, true, true, nullptr);
  EXPECT_TRUE(shared->isVisible());
  QImage shot = shared->Preview->viewport()->grab().toImage();
  // Looks at every second pixel in both directions and stops at the first one that is exactly
  // green, so the page must fill more than a thin line of the view.
  bool green = false;
  for (int y = 0; y < shot.height() && !green; y += 2)
    for (int x = 0; x < shot.width() && !green; x += 2) green = shot.pixelColor(x, y) == QColor(0, 255, 0);
  EXPECT_TRUE(green);
  // "Zobrazovat hranice tisku" draws the margins onto the page.
  shared->MnShowMargins->trigger();
  const QImage with_margins = shared->Preview->viewport()->grab().toImage();
  EXPECT_NE(with_margins, shot);
  shared->MnShowMargins->trigger();
  EXPECT_EQ(shared->Preview->viewport()->grab().toImage(), shot);
}

TEST(ViewerPdfName, MadeFromTheTitle) {
  // Outer spaces are dropped, and characters such as the slash, dot and colon become underscores,
  // as do the remaining spaces. Pairs of spaces are first made one: two give one underscore, while
  // three make a pair and a single and so give two.
  const std::pair<std::string, std::string> cases[] = {
      {"  Výplatní páska 01/2026 ", "Výplatní_páska_01_2026"},
      {"a.b:c*d?e", "a_b_c_d_e"},
      {"a  b", "a_b"},
      {"a   b", "a__b"},  // one pass only
      {"", ""},
  };
  for (const auto& [title, name] : cases) EXPECT_EQ(PdfNameFromTitle(title), name) << title;
}

TEST_F(Viewer, PagesAreSavedAsPdf) {
  // Without pages nothing is asked.
  viewer->SavePagesAsPdf(true);
  EXPECT_TRUE(proposals.empty());
  Container k;
  k.pages = {Page(), Page(), Page()};
  k.title = "Mzdy 01/2026";
  viewer->OpenFile(Write(k));
  // Counts page objects in the raw PDF text. The search also hits the page tree's "/Type /Pages",
  // so the 12 characters at the hit are compared and such a hit adds 0.
  const auto pdf_pages = [](const std::string& pdf) {
    int n = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
      n += pdf.compare(at, 12, "/Type /Pages") != 0;
    return n;
  };
  save_to = (fs::path(dir.path()) / "all.pdf").string();
  viewer->MnSaveAllPdf->trigger();
  ASSERT_EQ(proposals.size(), 1u);
  EXPECT_EQ(proposals[0], "Mzdy_01_2026");
  EXPECT_EQ(save_titles[0], "Výběr souboru");
  std::string pdf = ReadAll(save_to);
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_EQ(pdf_pages(pdf), 3);
  EXPECT_NE(pdf.find("/Title"), std::string::npos);
  // An independent tool judges the file's structure, so qpdf has to be installed where the tests
  // run, and pdfinfo for the step after it.
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", save_to});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
  const auto info = pel::testsupport::RunTool({"pdfinfo", save_to});
  const std::size_t pages_at = info.output.find("Pages:");
  ASSERT_NE(pages_at, std::string::npos) << info.output;
  // The 6 steps over "Pages:", and atoi skips the blanks before the number.
  EXPECT_EQ(std::atoi(info.output.c_str() + pages_at + 6), 3) << info.output;
  save_to = (fs::path(dir.path()) / "one.pdf").string();
  viewer->MnSaveCurrentPdf->trigger();
  EXPECT_EQ(pdf_pages(ReadAll(save_to)), 1);
  // A folder that does not exist: said, nothing written.
  save_to = (fs::path(dir.path()) / "chybi" / "x.pdf").string();
  viewer->MnSaveAllPdf->trigger();
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text, "Výstupní soubor se nepodařilo uložit.");
  EXPECT_FALSE(fs::exists(save_to));
}

TEST_F(Viewer, PrintingWithoutAPrinterStops) {
  viewer->OpenFile(Write(Container{}));
  // Two actions, one message each, with different texts: the print button says that printing was
  // stopped, the printer setup only that no printer was found.
  QTest::mouseClick(Find<QPushButton>("BtnPrint"), Qt::LeftButton);
  viewer->MnPrinterSetup->trigger();
  ASSERT_EQ(host->entries().size(), 2u);
  EXPECT_EQ(host->entries()[0].message.text, "Tiskárna nenalezena...tisk přerušen");
  EXPECT_EQ(host->entries()[1].message.text, "Tiskárna nenalezena.");
}

TEST_F(Viewer, KeyFilesForRecipients) {
  PasswordAnswer a;
  // The outer blanks are there on purpose: the digest in the key file is expected to be that of
  // "tajne123" without them.
  a.password = " tajne123 ";
  a.mode = "jan.novak@firma.cz";
  a.user_name = "NEZADÁNO_NEZADÁNO";
  // Too short a password ends before the save dialog.
  PasswordAnswer short_one = a;
  // Five characters, one below the minimum of six that the prompt states.
  short_one.password = "abc12";
  answers = {short_one};
  viewer->MnExportKey->trigger();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].mode, "X");
  EXPECT_EQ(questions[0].prompt, "Heslo ( minimálně 6 znaků )");
  EXPECT_TRUE(proposals.empty());
  // A good one: named by the digest of the address and user, holding the
  // password's digest.
  save_to = (fs::path(dir.path()) / "klic.qjk").string();
  answers = {a};
  viewer->MnExportKey->trigger();
  ASSERT_EQ(proposals.size(), 1u);
  // The address is put in upper case and joined to the user name with nothing between; the first 8
  // hex digits of the digest are the proposed name.
  EXPECT_EQ(proposals[0], core::Md5Hex("JAN.NOVAK@FIRMA.CZNEZADÁNO_NEZADÁNO").substr(0, 8));
  EXPECT_EQ(save_titles[0], "Výběr souboru pro export klíče s heslem");
  std::string failure;
  // Reads the key back with the program's own reader. The file holds a digest, so the password
  // itself cannot be compared here.
  const auto key = ReadKeyFileContent(save_to, failure);
  ASSERT_TRUE(key) << failure;
  EXPECT_EQ(key->digest, core::Md5Hex("tajne123"));
  EXPECT_FALSE(fs::exists(Settings()));  // not remembered
  // Remembered when asked.
  a.remember = true;
  answers = {a};
  viewer->MnExportKey->trigger();
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(Settings()));
  EXPECT_FALSE(ini.ReadString("QJO", TQJMain::UserName()).empty());
  // A file that cannot be written.
  save_to = (fs::path(dir.path()) / "chybi" / "klic.qjk").string();
  answers = {a};
  host->clear();
  viewer->MnExportKey->trigger();
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Chyba");
  EXPECT_EQ(host->entries()[0].message.text, "Nepodařilo se exportovat klíč");
  // An installation without a key-file key of its own writes none and says why.
  core::CipherSettings none = core::GetCipherSettings();
  none.key_file_key.clear();
  core::SetCipherSettings(none);
  save_to = (fs::path(dir.path()) / "bez-klice.qjk").string();
  answers = {a};
  host->clear();
  viewer->MnExportKey->trigger();
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text,
            "Nepodařilo se exportovat klíč\rSoubor s klíčem " + save_to +
                " nelze zapsat: instalace nemá vlastní klíč souborů s klíči (KeyFileKey v CIPHER.INI). Vytváří jej "
                "instalace programu.");
  EXPECT_FALSE(fs::exists(save_to));
}

// A page file opened directly that cannot be drawn is refused with the
// viewer's text and adds no blank page; a whole one of each kind opens.
TEST_F(Viewer, DamagedPageFilesAreRefusedAndAddNoPage) {
  const std::string emf = Page();
  QByteArray jpg;
  {
    QImage picture(20, 10, QImage::Format_RGB32);
    // The JPEG is made in memory. The block ends the buffer before jpg is used for the cases.
    picture.fill(Qt::red);
    QBuffer buffer(&jpg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "JPG"));
  }
  std::string bad_record = emf;  // the first record after the header claims more than the file holds
  // Bytes 4 and 5 are the low half of the first record's size, low byte first, which is enough for
  // a header below 64 KB. The next record starts there, and its own size field lies 4 bytes
  // further on.
  const std::size_t header = static_cast<unsigned char>(bad_record[4]) | (static_cast<unsigned char>(bad_record[5]) << 8);
  bad_record[header + 4] = '\xFF';
  bad_record[header + 5] = '\xFF';
  struct Case {
    const char* name;
    std::string bytes;
    bool opens;
  };
  // The whole files show that each of the three extensions can open at all, so a refusal in the
  // other cases comes from the bytes and not from the name.
  const Case cases[] = {
      {"whole.emf", emf, true},
      {"whole.wmf", WmfPage(), true},
      {"whole.jpg", std::string(jpg.constData(), static_cast<std::size_t>(jpg.size())), true},
      {"cut.emf", emf.substr(0, emf.size() / 2), false},
      {"record.emf", bad_record, false},
      {"text.emf", "toto není stránka", false},
      {"empty.emf", "", false},
      {"cut.wmf", WmfPage().substr(0, 30), false},
      {"text.jpg", "JFIF?", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new viewer starts without pages, so the count after opening is exactly what this file
    // added.
    viewer = std::make_unique<TQJMain>();
    host->clear();
    const std::string file = (fs::path(dir.path()) / c.name).string();
    std::ofstream(file, std::ios::binary) << c.bytes;
    viewer->OpenFile(file);
    EXPECT_EQ(viewer->PageCount(), c.opens ? 1 : 0);
    if (c.opens) {
      EXPECT_TRUE(host->entries().empty()) << host->texts();
      // The rest of the loop checks the refusal message, which a file that opens must not produce.
      continue;
    }
    ASSERT_EQ(host->entries().size(), 1u);
    EXPECT_EQ(host->entries()[0].message.caption, "Upozornění");
    EXPECT_EQ(host->entries()[0].message.text, "Neznámý typ souboru. Soubor nelze načíst");
  }
}
