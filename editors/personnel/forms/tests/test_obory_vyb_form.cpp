// The education-field picker offscreen, driven by its controls' names: the
// decode of group and database codes, the choices of year, place and type
// with their group and database modes, a missing database, the update from
// an archive file and the year index written back at closing.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QComboBox>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "editors/personnel/engine/EducationFields.h"
#include "editors/personnel/forms/FOboryVyb.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "services/net/download.h"
#include "services/net/net_settings.h"
#include "services/net/portal_files.h"
#include "services/net/tests/portal_stand_in.h"
#include "samples/CompanyFixture.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::personnel {
namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(PEL_SOURCE_DIR) + "/editors/personnel/engine/tests/data/LOborVzdelani.csv";
const std::string kSss = "Střední škola s maturitou[SSS]";

// Gives each test its own company folders and a dialog host that records messages instead of
// showing them. The database file is not installed by default, so a test without InstallDatabase
// runs with none.
class OboryVybForm : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    // The database file lies in this folder, and copy_file does not create missing directories.
    fs::create_directories(company_.params().GetIspvDir());
    // The lines are shared by the run and outlive a form, so they are dropped before and after
    // each test to keep one test's database out of the next.
    FreeEducationDatabase();
  }
  void TearDown() override { FreeEducationDatabase(); }

  void InstallDatabase() { fs::copy_file(kFixture, Database(), fs::copy_options::overwrite_existing); }
  std::string Database() const { return company_.params().GetEducationFieldsCsvPath(); }
  platform::RecordingDialogHost& Host() {
    // The cast holds because host_ has installed a RecordingDialogHost for the lifetime of the
    // fixture.
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }

  template <typename T>
  T* Control(TOboryVybForm& f, const char* name) {
    auto* c = f.findChild<T*>(name);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // As the user picks an entry: the selection and the combo's own signal.
  void Choose(TOboryVybForm& f, const char* combo, const std::string& text) {
    auto* c = Control<QComboBox>(f, combo);
    const int at = c->findText(QString::fromStdString(text));
    // A fatal failure here leaves just this helper; the calling test runs on with the old
    // selection.
    ASSERT_GE(at, 0) << combo << ": " << text;
    c->setCurrentIndex(at);
    emit c->activated(at);
  }
  std::string Text(TOboryVybForm& f, const char* combo) {
    auto* c = Control<QComboBox>(f, combo);
    return c->currentIndex() < 0 ? std::string() : c->currentText().toStdString();
  }
  std::string Code(TOboryVybForm& f) { return Control<QLineEdit>(f, "EdOborVzdelani")->text().toStdString(); }
  // setText emits textChanged, so the search button is enabled or disabled as it is for typing.
  void SetCode(TOboryVybForm& f, const std::string& code) {
    Control<QLineEdit>(f, "EdOborVzdelani")->setText(QString::fromStdString(code));
  }
  // The forms here are not shown on screen, so isVisible would be false in both layouts; isHidden
  // tells them apart.
  bool SchoolRows(TOboryVybForm& f) { return !Control<QComboBox>(f, "CbMesto")->isHidden(); }

  samples::CompanyFixture company_;
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
};

TEST_F(OboryVybForm, OpensOnTheGroupListOf1990) {
  TOboryVybForm f;
  auto* years = Control<QComboBox>(f, "CBRok");
  // The years run from 2026 down to 1955 with both ends included: 2026 - 1955 + 1 = 72.
  ASSERT_EQ(years->count(), 72);
  EXPECT_EQ(years->itemText(0), "2026");
  EXPECT_EQ(years->itemText(71), "1955");
  EXPECT_EQ(Text(f, "CBRok"), "1990");
  EXPECT_TRUE(Control<QRadioButton>(f, "RbCR")->isChecked());
  EXPECT_EQ(Control<QComboBox>(f, "CBTypSkoly")->count(), 6);
  // The groups are listed before any type is chosen, because for 1990 CBRokChange fills them
  // itself.
  EXPECT_EQ(Control<QComboBox>(f, "CbObor")->count(), 69);
  EXPECT_FALSE(SchoolRows(f));
  // 120 is the field's place in the group layout; with the school rows it would be 177.
  EXPECT_EQ(Control<QComboBox>(f, "CbObor")->y(), 120);
  EXPECT_FALSE(Control<QPushButton>(f, "BtnVyhledat")->isEnabled());
  EXPECT_EQ(f.findChild<QMenu*>("AktualizaceMenu")->title(), QString::fromUtf8("   Aktualizovat databázi"));
  for (const char* a : {"ZInternetu1", "ZeSouboru1", "Nastaveni1", "WebIspv1"})
    EXPECT_NE(f.findChild<QAction*>(a), nullptr) << a;
}

TEST_F(OboryVybForm, DecodesCodesIntoTheControls) {
  InstallDatabase();
  struct Case {
    const char* name;
    std::string code;
    bool recognised;
    std::string year, type, field, town;
    bool foreign, school_rows;
    std::string code_after;  // empty: the code as typed
  };
  // In the group codes the year, the group in brackets and the type can be read off: 1990, 110 and
  // SSS. A database code has a school number instead of 00000 and must be found in the installed
  // file. The last case has a proper form but a school number that the file lacks.
  const Case cases[] = {
      {"group code of 1990", "1990.00000.110SSS00.00000.0000", true, "1990", kSss, "Matematika a statistika[110]", "",
       false, false, ""},
      {"foreign group code", "2001.00000.180VSC00.00000.0000", true, "2001", "Vysoká škola...zahraniční[VSC]",
       "Informatika, výpočetní technika[180]", "", true, false, ""},
      {"group code of 2005", "2005.00000.261SSS00.00000.0000", true, "2005", kSss, "Elektrotechnika[261]", "", false,
       false, ""},
      {"database code", "2010.62000.630VSB62.08R00.0000", true, "2010",
       "Vysoká škola - bakalářský studijní program (titul Bc.)[VSB]",
       "Podniková ekonomika (6208R085)[2010.62000.630VSB62.08R00.0000]", "Brno", false, true, ""},
      {"database code of a town with two fields", "2010.11000.110VSB11.01R00.0000", true, "2010",
       "Vysoká škola - bakalářský studijní program (titul Bc.)[VSB]",
       "Matematika (1101R014)...Matematika (B1101)[2010.11000.110VSB11.01R00.0000]", "Praha", false, true, ""},
      {"code missing from the database", "2010.99999.630VSB62.08R00.0000", false, "2010", "", "", "", false, false,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh form for each case keeps the previous controls out of the result, while the database
    // lines stay loaded between the cases.
    TOboryVybForm f;
    SetCode(f, c.code);
    // The button depends on the length alone, so the code that is missing from the database
    // enables it as well.
    ASSERT_TRUE(Control<QPushButton>(f, "BtnVyhledat")->isEnabled());
    // For the unknown code the year is still set to 2010, but no type gets selected, so the school
    // rows stay hidden.
    EXPECT_EQ(f.VyhledePolozkyDleOboruVzdelani(), c.recognised);
    EXPECT_EQ(Text(f, "CBRok"), c.year);
    EXPECT_EQ(Control<QRadioButton>(f, "RbZahranici")->isChecked(), c.foreign);
    EXPECT_EQ(Text(f, "CBTypSkoly"), c.type);
    EXPECT_EQ(Text(f, "CbObor"), c.field);
    EXPECT_EQ(Text(f, "CbMesto"), c.town);
    EXPECT_EQ(SchoolRows(f), c.school_rows);
    // The handlers clear the code on the way, so this also checks that the decode writes it back
    // at the end.
    EXPECT_EQ(Code(f), c.code_after.empty() ? c.code : c.code_after);
  }
}

TEST_F(OboryVybForm, ShortCodeOrEarlyYearAnswersFalseAndKeepsTheCode) {
  // The first code has 29 characters, one too few. The second has 30, but its year 1954 lies just
  // before the first one offered, 1955.
  for (const std::string code : {"1990.00000.110SSS00.00000.000", "1954.00000.110SSS00.00000.0000"}) {
    SCOPED_TRACE(code);
    TOboryVybForm f;
    SetCode(f, code);
    EXPECT_EQ(Control<QPushButton>(f, "BtnVyhledat")->isEnabled(), code.size() == 30);
    // Does nothing for the short code, whose button is disabled; the direct call below takes that
    // code through the decode too.
    QTest::mouseClick(Control<QPushButton>(f, "BtnVyhledat"), Qt::LeftButton);
    EXPECT_FALSE(f.VyhledePolozkyDleOboruVzdelani());
    EXPECT_EQ(Code(f), code);
    // Both codes are refused before the year combo is set, so the opening year remains.
    EXPECT_EQ(Text(f, "CBRok"), "1990");
  }
}

// Walks one form through its modes in sequence, so each block starts from the choices the block
// before it left.
TEST_F(OboryVybForm, TypeAndYearChooseBetweenGroupsAndSchools) {
  InstallDatabase();
  TOboryVybForm f;
  // 1990: the group list builds the code from year, group and type.
  Choose(f, "CBTypSkoly", kSss);
  Choose(f, "CbObor", "Matematika a statistika[110]");
  EXPECT_EQ(Code(f), "1990.00000.110SSS00.00000.0000");

  // 2006 with SSS: the schools of the database; one town, chosen at once.
  Choose(f, "CBRok", "2006");
  // The year change ran CBTypSkolyChange for the restored type, and that brought up the school
  // rows without a new pick of the type.
  EXPECT_TRUE(SchoolRows(f));
  EXPECT_EQ(Text(f, "CBTypSkoly"), kSss);  // the type stays chosen
  EXPECT_EQ(Control<QComboBox>(f, "CbObor")->y(), 177);
  EXPECT_EQ(Text(f, "CbMesto"), "Brno");
  EXPECT_EQ(Control<QComboBox>(f, "CbSkola")->count(), 2);
  // With two schools in the town none is selected yet, so there is no code.
  EXPECT_EQ(Code(f), "");
  EXPECT_EQ(Control<QLabel>(f, "LbDatabaze")->text(), QString::fromUtf8("Databáze z 15.11.2025"));
  Choose(f, "CbSkola", "Obchodní akademie... [60001]");
  // The school has a single field, which is selected at once and yields the code.
  EXPECT_EQ(Control<QComboBox>(f, "CbObor")->count(), 1);
  EXPECT_EQ(Code(f), "2006.60001.630SSS63.41M02.0000");
  // A type with one line: its field and code at once.
  Choose(f, "CBTypSkoly", "Střední škola bez maturity[SSB]");
  EXPECT_EQ(Text(f, "CbMesto"), "Ostrava");
  EXPECT_EQ(Code(f), "2006.60003.651SSB65.51H01.0000");

  // 2005 with SSS: back to the group list.
  Choose(f, "CBRok", "2005");
  // The type from the school block is replaced here, so the group list is checked for SSS in 2005
  // against the schools it had in 2006.
  Choose(f, "CBTypSkoly", kSss);
  EXPECT_FALSE(SchoolRows(f));
  EXPECT_EQ(Control<QComboBox>(f, "CbObor")->count(), 69);
  EXPECT_EQ(Control<QComboBox>(f, "CbObor")->y(), 120);

  // Abroad: only the foreign types, with the group list.
  Control<QRadioButton>(f, "RbZahranici")->click();
  ASSERT_TRUE(Control<QRadioButton>(f, "RbZahranici")->isChecked());
  // CBRokChange runs on the click and asks for the types of the new place, so the domestic ones
  // are gone.
  EXPECT_EQ(Control<QComboBox>(f, "CBTypSkoly")->count(), 2);
  Choose(f, "CBTypSkoly", "Střední škola...zahraniční[SSC]");
  Choose(f, "CbObor", "Obchod[660]");
  EXPECT_EQ(Code(f), "2005.00000.660SSC00.00000.0000");

  // Town and school narrow the fields (2010, VSB, Praha).
  Control<QRadioButton>(f, "RbCR")->click();
  Choose(f, "CBRok", "2010");
  Choose(f, "CBTypSkoly", "Vysoká škola - bakalářský studijní program (titul Bc.)[VSB]");
  EXPECT_EQ(Control<QComboBox>(f, "CbMesto")->count(), 2);
  // Before a town is chosen the list holds the fields of both towns; Praha cuts the three down to
  // two.
  EXPECT_EQ(Control<QComboBox>(f, "CbObor")->count(), 3);
  Choose(f, "CbMesto", "Praha");
  // Praha has one school for this type, so it is selected together with the town.
  EXPECT_EQ(Text(f, "CbSkola"), "Univerzita Karlova...Matematicko-fyzikální fakulta [11000]");
  EXPECT_EQ(Control<QComboBox>(f, "CbObor")->count(), 2);
  Choose(f, "CbObor", "Informatika (1801R008)...Informatika (B1801)[2010.11000.180VSB18.01R00.0000]");
  // Taken from the brackets of the chosen entry, not composed from year and type.
  EXPECT_EQ(Code(f), "2010.11000.180VSB18.01R00.0000");
}

TEST_F(OboryVybForm, WithoutTheDatabaseTheGroupModeStillWorks) {
  TOboryVybForm f;
  Choose(f, "CBRok", "2010");
  Choose(f, "CBTypSkoly", "Vysoká škola - bakalářský studijní program (titul Bc.)[VSB]");
  // The mode follows from year and type, not from the data: the rows appear even though there is
  // nothing to fill them with.
  EXPECT_TRUE(SchoolRows(f));
  EXPECT_EQ(Control<QComboBox>(f, "CbMesto")->count(), 0);
  EXPECT_EQ(Control<QComboBox>(f, "CbObor")->count(), 0);
  EXPECT_EQ(Control<QLabel>(f, "LbDatabaze")->text(), "");
  SetCode(f, "2010.62000.630VSB62.08R00.0000");
  EXPECT_FALSE(f.VyhledePolozkyDleOboruVzdelani());
  // A group code is decoded from the built-in lists, so it succeeds in the same form that has just
  // failed on a database code.
  SetCode(f, "1990.00000.110SSS00.00000.0000");
  EXPECT_TRUE(f.VyhledePolozkyDleOboruVzdelani());
  EXPECT_EQ(Text(f, "CbObor"), "Matematika a statistika[110]");
}

TEST_F(OboryVybForm, UpdateFromAnArchiveFile) {
  TOboryVybForm f;
  std::string unpacked_into, password;
  // Stands in for the real extraction: it notes its arguments, fails for the damaged archive and
  // otherwise copies the sample database. The file name is appended directly, so the folder must
  // end with a separator.
  f.Unpack = [&](const std::string& archive, const std::string& folder, const std::string& pass) {
    unpacked_into = folder;
    password = pass;
    if (archive.find("poskozeny") != std::string::npos) return false;
    fs::copy_file(kFixture, folder + "LOborVzdelani.csv", fs::copy_options::overwrite_existing);
    return true;
  };
  const std::string good = company_.root() + "LOborVzdelani.zip";
  const std::string bad = company_.root() + "poskozeny.zip";
  // The files have to exist, because the form checks for a regular file before it calls Unpack;
  // their content is not read here.
  for (const std::string& p : {good, bad}) std::ofstream(p) << "zip";

  // A cancelled choice does nothing.
  f.ChooseArchive = [] { return std::string(); };
  // The host has no entries afterwards, so a cancelled dialog gives neither an error nor a success
  // message.
  f.ZeSouboruClick();
  EXPECT_TRUE(Host().entries().empty());
  EXPECT_TRUE(unpacked_into.empty());

  // The database read before the update stays until the update succeeds.
  EXPECT_TRUE(EnsureEducationDatabase().empty());
  // The first archive exists and fails in Unpack, the second is absent and fails at the file
  // check; both end in the same message with the full path.
  for (const std::string& p : {bad, company_.root() + "chybi.zip"}) {
    f.ChooseArchive = [p] { return p; };
    f.ZeSouboruClick();
    EXPECT_TRUE(Host().saw("Chyba při rozbalování souboru : " + p)) << p;
  }
  f.ChooseArchive = [good] { return good; };
  f.ZeSouboruClick();
  EXPECT_TRUE(Host().saw("Aktualizace databaze v pořádku ukončena."));
  // Equal including the final separator, which the form adds after cutting the file name from the
  // database path.
  EXPECT_EQ(unpacked_into, company_.params().GetIspvDir());
  EXPECT_FALSE(password.empty());
  // The empty database had been read before the update, so nine lines show that the old copy was
  // dropped and the new file read.
  EXPECT_EQ(EnsureEducationDatabase().size(), 9u);
}

TEST_F(OboryVybForm, RebuiltYearIndexIsWrittenWhenTheFormCloses) {
  InstallDatabase();
  {
    EducationLines damaged = ReadEducationDatabase(Database());
    // Replaces the line that holds the date and the year ranges. With 3/3 and 0 the decode below
    // fails although the code's own line is still in the file.
    damaged[1] = ";;;;;;;;;;;;15.11.2025;3/3;0";
    ASSERT_TRUE(SaveEducationDatabase(Database(), damaged));
  }
  {
    TOboryVybForm f;
    SetCode(f, "2010.62000.630VSB62.08R00.0000");
    EXPECT_FALSE(f.VyhledePolozkyDleOboruVzdelani());
    // Works on the lines in memory, which is enough for the next decode; the file changes when the
    // form leaves the block.
    f.RebuildYearIndex();
    EXPECT_TRUE(f.VyhledePolozkyDleOboruVzdelani());
  }
  EXPECT_EQ(ReadEducationDatabase(Database())[1], ";;;;;;;;;;;;15.11.2025;2/4;5/8");
  // An unchanged database is not written.
  const auto written = fs::last_write_time(Database());
  // The file time is set back an hour, so that a write within the clock's resolution of the first
  // one would still show.
  fs::last_write_time(Database(), written - std::chrono::hours(1));
  { TOboryVybForm f; }
  EXPECT_EQ(fs::last_write_time(Database()), written - std::chrono::hours(1));
}

// Another user loads a new database while this form is open: closing the
// form after its index rebuild must not put back the run's older lines.
TEST_F(OboryVybForm, ClosingNeverUndoesAnotherUsersLoadOfTheDatabase) {
  InstallDatabase();
  EducationLines damaged = ReadEducationDatabase(Database());
  damaged[1] = ";;;;;;;;;;;;15.11.2025;3/3;0";
  ASSERT_TRUE(SaveEducationDatabase(Database(), damaged));
  {
    TOboryVybForm f;
    // Loads the older lines into memory and marks the form as modified, which makes the destructor
    // write.
    f.RebuildYearIndex();
    EducationLines newer = damaged;
    // The newer file has its own date and the same unusable ranges, so the index at the end can
    // come only from a rebuild.
    newer[1] = ";;;;;;;;;;;;01.12.2025;3/3;0";
    newer.push_back(newer.back());
    ASSERT_TRUE(SaveEducationDatabase(Database(), newer));
  }
  const EducationLines after = ReadEducationDatabase(Database());
  // The added line survives; writing the form's own lines back would have lost it.
  EXPECT_EQ(after.size(), damaged.size() + 1);
  // The date is the newer one, and the last range ends at 9 instead of 8 because the file now has
  // ten lines.
  EXPECT_EQ(after[1], ";;;;;;;;;;;;01.12.2025;2/4;5/9");
  // The form had read the older date into memory, so this also checks that closing drops the run's
  // lines.
  EXPECT_EQ(DatabaseDate(EnsureEducationDatabase()), "01.12.2025");
}

// "Z internetu " against the portal's local stand-in: the list after the
// login, the archive over https, its extraction; a vanished or missing
// file is reported and leaves the database as it was.
TEST_F(OboryVybForm, DownloadFromThePortal) {
  testsupport::HttpsStandIn& portal = services::test::PortalStandIn();
  ASSERT_TRUE(portal.ok()) << "openssl or python3 missing";
  {
    services::TKovraNetSet net(company_.params().GetGlobalWinDir() + "Refresko.INI");
    // Saved to the same file name in the same folder from which the form reads its settings when
    // the download starts.
    net.PortalUser = "firma";
    net.PortalPassword = "x";
    ASSERT_TRUE(net.Save(company_.params().GetGlobalWinDir() + "Refresko.INI"));
  }
  // Plain http in the settings: the archive still comes over https.
  services::SetPortalBaseAddress(portal.base("http") + "/new1/Tarnel/");
  services::SetPortalDomain("localhost");
  services::SetPortalCaFile(portal.ca());
  // Writes the portal's file list with one entry; the name varies while the link stays the same.
  const auto offer = [&](const std::string& name) {
    samples::write_file_at(portal.folder() + "portal.xml",
                               "<?xml version=\"1.0\"?><seznam><soubor nazev=\"" + name +
                                   "\"><odkaz href=\"../aktuality/Update/obory-test.zip\"/></soubor></seznam>");
  };
  // Written in capitals, unlike the name the form looks for, so the search has to ignore case.
  offer("LOBORVZDELANI.ZIP");
  samples::write_file_at(portal.folder() + "obory-test.zip", "archiv oboru");

  TOboryVybForm f;
  std::string downloaded, folder;
  // Reads the archive from disk at the moment of extraction, which proves that the download was
  // complete before Unpack was called.
  f.Unpack = [&](const std::string& archive, const std::string& into, const std::string&) {
    std::ifstream in(archive, std::ios::binary);
    downloaded.assign(std::istreambuf_iterator<char>(in), {});
    folder = into;
    fs::copy_file(kFixture, into + "LOborVzdelani.csv", fs::copy_options::overwrite_existing);
    return true;
  };
  // Puts an empty database into memory first, so that the nine lines below can come only from
  // reading the file again.
  EXPECT_TRUE(EnsureEducationDatabase().empty());
  f.ZInternetuClick();
  EXPECT_TRUE(Host().saw("Aktualizace databaze v pořádku ukončena.")) << Host().texts();
  EXPECT_EQ(downloaded, "archiv oboru");
  EXPECT_EQ(folder, company_.params().GetIspvDir());
  // The downloaded archive stays in its place after the update.
  EXPECT_TRUE(fs::exists(company_.params().GetEducationFieldsZipPath()));
  EXPECT_EQ(EnsureEducationDatabase().size(), 9u);
  // The form's settings object was local to the click, so the global pointer must be back to null.
  EXPECT_EQ(services::CurrentNetSettings(), nullptr);

  Host().clear();
  downloaded.clear();
  // The list still names the archive, so the link is found and the failure comes from the download
  // itself.
  fs::remove(portal.folder() + "obory-test.zip");
  f.ZInternetuClick();
  EXPECT_TRUE(Host().saw("Chyba při stahování souboru : LOborVzdelani.zip")) << Host().texts();
  // Unpack would have filled this text, so extraction was not tried after the failed download.
  EXPECT_TRUE(downloaded.empty());
  EXPECT_EQ(EnsureEducationDatabase().size(), 9u);

  Host().clear();
  // Now the list lacks the archive. The message comes from the portal search, and the form returns
  // without adding its own, as the last check confirms.
  offer("NewRc.Zip");
  f.ZInternetuClick();
  EXPECT_TRUE(Host().saw("Soubor : LOborVzdelani.zip pro vás není na stránkách portálu Kovra dostupný."))
      << Host().texts();
  EXPECT_FALSE(Host().saw("Chyba při stahování"));

  fs::remove(portal.folder() + "portal.xml");
  // The portal settings are global to the test program, so they are emptied for the tests that
  // follow.
  services::SetPortalBaseAddress({});
  services::SetPortalDomain({});
  services::SetPortalCaFile({});
}

}  // namespace
}  // namespace pel::editors::personnel
