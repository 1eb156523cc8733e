// The funds' parameter forms over writers in a temporary table folder: the
// form of every fund, the own checks in their order, the frame's folder
// rules, the file held for writing only from the first change until the
// form goes, and the question on closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "base/files/S_Soubor.h"
#include "payments/fundforms/FundParams.h"
#include "payments/funds/engine/FundEnvironment.h"
#include "payments/funds/engine/FundWriters.h"
#include "payments/funds/engine/U_KonkrF.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/killed_child.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::payments::fundforms {
namespace {

struct FundParamForms : ::testing::Test {
  FundParamForms() {
    (void)qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    dialogs = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    env.company_id = "12345678";
    env.year = 2026;
    env.month = 3;
    env.tab_dir = dir.make_dir("FONDY/TAB");
    env.data_dir = dir.make_dir("FONDY/DTA");
  }
  std::unique_ptr<TKonkrF> Writer(int fund) {
    auto w = CreateFundWriter(fund, env);
    EXPECT_TRUE(w && w->OpenParamFile()) << fund;
    return w;
  }
  // Whether another user could take the fund's parameter file for writing now.
  bool OthersMayWrite(const TKonkrF& w) {
    try {
      (void)base::TCommonFileStream::CreateForUpdate(w.ParamFilePath(), 0);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  // The own field of a record item, found as the user's window holds it.
  static QLineEdit* Field(const TF_FundParamForm& f, const std::string& key) {
    for (const TFundParamFormDef& d : FundParamFormDefs())
      for (const TFundOwnField& own : d.fields)
        if (key == own.key) return f.findChild<QLineEdit*>(QString::fromUtf8(own.name));
    return nullptr;
  }
  static void Type(QLineEdit* e, const std::string& text) {
    e->setText(QString::fromStdString(text));
    emit e->textEdited(e->text());
  }
  // The backup on the diskette and no other medium (a new file's default
  // asks for a medium folder): the frame's checks pass.
  static void BackupOnDiskette(TF_FundParamForm& f) {
    f.Frame().yn_Disketa->setCurrentIndex(1);
    emit f.Frame().yn_Disketa->activated(1);
    if (f.Frame().chb_Medium->isChecked()) f.Frame().chb_Medium->click();
  }

  // A folder short enough for the records' 40 characters, wherever the
  // temporary folder lies; gone with the test.
  std::string ShortFolder(const std::string& name) { return short_dir.make_dir(name); }

  samples::TempDir dir;
  samples::TempDir short_dir{samples::TempDir::Short{}};
  TFundEnvironment env;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

TEST_F(FundParamForms, EveryFundHasItsFormOverItsOwnItems) {
  ASSERT_EQ(FundParamFormDefs().size(), 19u);
  for (const TFundParamFormDef& d : FundParamFormDefs()) {
    auto w = Writer(d.fund);
    TF_FundParamForm f(nullptr, *w, true);
    const std::string t = d.token;
    EXPECT_EQ(f.objectName().toStdString(), "F_" + t + "par");
    EXPECT_EQ(f.windowTitle().toStdString(), std::string(d.caption) + " - Aktualizace úvodních vět");
    EXPECT_EQ(f.m_edit->objectName().toStdString(), "m_" + t + "edit");
    EXPECT_EQ(f.m_save->objectName().toStdString(), "m_" + t + "save");
    // View state; "Editovat" enables the frame and exactly the own fields.
    EXPECT_FALSE(f.Frame().yn_Disketa->isEnabled());
    EXPECT_FALSE(f.m_save->isEnabled());
    f.m_edit->trigger();
    EXPECT_TRUE(f.Frame().yn_Disketa->isEnabled());
    EXPECT_FALSE(f.m_edit->isEnabled());
    for (const TFundOwnField& own : d.fields) {
      QLineEdit* e = Field(f, own.key);
      ASSERT_NE(e, nullptr) << d.fund << " " << own.key;
      EXPECT_EQ(e->objectName().toStdString(), own.name);
      EXPECT_TRUE(e->isEnabled());
      // The field takes what the record keeps of the item, and it is saved.
      const int width = e->maxLength();
      EXPECT_GT(width, 0) << own.key;
      EXPECT_LT(width, 11) << own.key;
      Type(e, std::string(static_cast<std::size_t>(width), '7'));
    }
    BackupOnDiskette(f);
    EXPECT_TRUE(f.SaveParams()) << d.fund << dialogs->texts();
    auto back = Writer(d.fund);
    for (const TFundOwnField& own : d.fields)
      EXPECT_EQ(back->OwnItem(back->OwnItemCode(1) == own.key ? 1 : 2),
                std::string(static_cast<std::size_t>(Field(f, own.key)->maxLength()), '7'))
          << own.key;
    EXPECT_TRUE(back->BackupToDiskette());
  }
  EXPECT_EQ(FundParamFormDef(19), nullptr);  // AXZ is started as its own program
}

TEST_F(FundParamForms, OwnChecksRunInTheirOrderBeforeTheFrame) {
  const struct {
    int fund;
    const char* first_key;
    const char* first;
    const char* second_key;
    const char* second;
    const char* message;  // nullptr: saved
  } cases[] = {
      {13, "F1302", "", "F1301", "", "Není zadáno přidělené Číslo pobočky"},
      {13, "F1302", "01", "F1301", "", "Není zadáno přidělené Číslo rámcové smlouvy"},
      {13, "F1302", "01", "F1301", "RS-1", nullptr},
      {7, "F0701", " 12345", nullptr, nullptr, "musí být zadáno celé i s nulami (délka 6 znaků)"},
      {7, "F0701", "", nullptr, nullptr, "Není zadáno přidělené Číslo podniku (qqpppp)"},
      {7, "F0701", "012345", nullptr, nullptr, nullptr},
      {5, "F0501", "   ", nullptr, nullptr, "Není zadáno přidělené Číslo podniku"},
      {6, "F0601", "", nullptr, nullptr, "Není zadán Kód podniku přidělený fondem"},
      {22, "F2201", "", nullptr, nullptr, nullptr},
      {23, "F2301", "", nullptr, nullptr, nullptr},
      {24, "F2401", "", nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fund) + " " + c.first);
    auto w = Writer(c.fund);
    const std::string before = w->OwnItem(1);
    TF_FundParamForm f(nullptr, *w, true);
    f.m_edit->trigger();
    BackupOnDiskette(f);
    Type(Field(f, c.first_key), c.first);
    if (c.second_key) Type(Field(f, c.second_key), c.second);
    dialogs->clear();
    EXPECT_EQ(f.SaveParams(), c.message == nullptr);
    if (c.message) {
      ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
      EXPECT_NE(dialogs->entries()[0].message.text.find(c.message), std::string::npos) << dialogs->texts();
      EXPECT_EQ(dialogs->entries()[0].message.caption, "Chyba");
      EXPECT_EQ(Writer(c.fund)->OwnItem(1), before);  // nothing written
    } else {
      EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
    }
  }
}

TEST_F(FundParamForms, TheFrameRequiresABackupFolderUnlessTheDisketteOrAMediumTakesIt) {
  const std::string folder = ShortFolder("zaloha");
  const std::string long_folder = "/" + std::string(40, 'a');
  const struct {
    bool diskette;
    bool medium;
    std::string medium_folder;
    std::string backup;
    bool saved;
    const char* message;
  } cases[] = {
      {true, false, "", "", true, nullptr},
      {false, false, "", "", false, "KDYŽ JE \"záloha na disketu = NE\ra médium = NE nebo nevyplněno\" )"},
      {false, true, "   ", "", false, "KDYŽ JE \"záloha na disketu = NE"},
      {false, true, folder, "", true, nullptr},
      {false, false, "", long_folder, false, "delší než \"40\""},
      {false, false, "", folder, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.backup + "|" + c.medium_folder);
    auto w = Writer(2);
    TF_FundParamForm f(nullptr, *w, true);
    f.m_edit->trigger();
    TF_GenFU& g = f.Frame();
    g.yn_Disketa->setCurrentIndex(c.diskette ? 1 : 0);
    if (g.chb_Medium->isChecked() != c.medium) g.chb_Medium->click();
    Type(g.de_KopieMedium, c.medium_folder);
    Type(g.de_DiskCesta, c.backup);
    dialogs->clear();
    EXPECT_EQ(f.SaveParams(), c.saved) << dialogs->texts();
    if (c.message) {
      EXPECT_TRUE(dialogs->saw(c.message)) << dialogs->texts();
    }
  }
  // A blank medium folder: once the backup folder is there, the medium's
  // own check refuses it too.
  auto w = Writer(2);
  TF_FundParamForm f(nullptr, *w, true);
  f.m_edit->trigger();
  if (!f.Frame().chb_Medium->isChecked()) f.Frame().chb_Medium->click();
  Type(f.Frame().de_KopieMedium, "   ");
  Type(f.Frame().de_DiskCesta, folder);
  dialogs->clear();
  EXPECT_FALSE(f.SaveParams());
  EXPECT_TRUE(dialogs->saw("Je zvolena záloha na médium; disk:\\cesta")) << dialogs->texts();
}

TEST_F(FundParamForms, TheFileIsHeldFromTheFirstChangeUntilTheFormGoes) {
  auto w = Writer(5);
  {
    TF_FundParamForm f(nullptr, *w, true);
    f.m_edit->trigger();
    EXPECT_TRUE(OthersMayWrite(*w));  // viewing and "Editovat" take nothing
  }
  EXPECT_TRUE(OthersMayWrite(*w));
  {
    TF_FundParamForm f(nullptr, *w, true);
    f.m_edit->trigger();
    Type(Field(f, "F0501"), "4");
    EXPECT_TRUE(f.m_save->isEnabled());
    EXPECT_FALSE(OthersMayWrite(*w));
    Type(Field(f, "F0501"), "42");
    // The medium folder keeps its text when the medium is switched off,
    // and is saved as it stands.
    ASSERT_TRUE(f.Frame().chb_Medium->isChecked());
    Type(f.Frame().de_KopieMedium, ShortFolder("medium"));
    BackupOnDiskette(f);
    EXPECT_FALSE(f.Frame().de_KopieMedium->isEnabled());
    f.m_save->trigger();
    EXPECT_FALSE(f.m_save->isEnabled()) << dialogs->texts();
    EXPECT_FALSE(OthersMayWrite(*w));  // a save keeps the file until the form goes
  }
  EXPECT_TRUE(OthersMayWrite(*w));
  auto back = Writer(5);
  EXPECT_EQ(back->OwnItem(1), "42");
  EXPECT_FALSE(back->CopyToOtherMedium());
  EXPECT_EQ(back->OtherMediumFolder(), short_dir.path() + "medium/");
}

// Another process saving the same fund's parameters: the form shows what
// is saved when it opens, never writes over a later save, and keeps the
// other process out while it holds the file.
TEST_F(FundParamForms, AnotherProcesssSaveIsNeitherOverwrittenNorOverwritesTheForm) {
  const auto save_elsewhere = [this](const char* value) {
    return [this, value] {
      auto other = Writer(5);
      other->BeginEdit();  // refused while the form holds the file
      return other->SetItemByKey("F0501", value) && other->WriteData();
    };
  };
  auto w = Writer(5);  // read long before the form opens, as the module keeps it
  ASSERT_EQ(testsupport::RunInChild(save_elsewhere("11")), 0);
  {
    TF_FundParamForm f(nullptr, *w, true);
    EXPECT_EQ(Field(f, "F0501")->text().toStdString(), "11");
    f.m_edit->trigger();
    ASSERT_EQ(testsupport::RunInChild(save_elsewhere("22")), 0);
    dialogs->clear();
    Type(Field(f, "F0501"), "44");
    EXPECT_TRUE(dialogs->saw("mezitím uložil jiný uživatel")) << dialogs->texts();
    BackupOnDiskette(f);
    EXPECT_FALSE(f.SaveParams());
    f.Frame().Modified = false;
  }
  EXPECT_EQ(Writer(5)->OwnItem(1), "22");
  {
    TF_FundParamForm f(nullptr, *w, true);
    f.m_edit->trigger();
    Type(Field(f, "F0501"), "55");
    EXPECT_EQ(testsupport::RunInChild(save_elsewhere("33")), 1);
    BackupOnDiskette(f);
    EXPECT_TRUE(f.SaveParams()) << dialogs->texts();
  }
  EXPECT_EQ(Writer(5)->OwnItem(1), "55");
}

TEST_F(FundParamForms, AFileAnotherHoldsKeepsTheChangeForASecondSave) {
  auto w = Writer(16);
  TF_FundParamForm f(nullptr, *w, true);
  f.m_edit->trigger();
  auto other = base::TCommonFileStream::CreateForUpdate(w->ParamFilePath(), 0);
  Type(Field(f, "F1601"), "77");
  EXPECT_TRUE(dialogs->saw("nelze otevřít pro zápis")) << dialogs->texts();
  EXPECT_TRUE(f.Frame().Modified);
  BackupOnDiskette(f);
  EXPECT_FALSE(f.SaveParams());
  EXPECT_EQ(Writer(16)->OwnItem(1), "");
  other.reset();
  EXPECT_TRUE(f.SaveParams()) << dialogs->texts();
  EXPECT_EQ(Writer(16)->OwnItem(1), "77");
}

TEST_F(FundParamForms, ClosingAChangedFormAsksAndWithoutTheRightOnlyShows) {
  auto w = Writer(11);
  {
    TF_FundParamForm f(nullptr, *w, false);
    EXPECT_FALSE(f.m_edit->isEnabled());
    f.Editovat();
    EXPECT_FALSE(Field(f, "F1101")->isEnabled());
    EXPECT_FALSE(f.Frame().de_DiskCesta->isEnabled());
    EXPECT_TRUE(f.ConfirmClose());
    EXPECT_TRUE(dialogs->entries().empty());
  }
  TF_FundParamForm f(nullptr, *w, true);
  f.m_edit->trigger();
  Type(Field(f, "F1101"), "");
  // Storno keeps the form open with the input; Yes with a failing check too.
  dialogs->queue_answer(platform::Answer::Cancel);
  EXPECT_FALSE(f.ConfirmClose());
  EXPECT_TRUE(dialogs->saw("Chcete uložit provedené změny?"));
  dialogs->queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(f.ConfirmClose());
  EXPECT_TRUE(dialogs->saw("Není zadáno přidělené Číslo pobočky"));
  Type(Field(f, "F1101"), "05");
  dialogs->queue_answer(platform::Answer::No);
  EXPECT_TRUE(f.ConfirmClose());
  EXPECT_EQ(Writer(11)->OwnItem(1), "");  // No leaves the file as it was
}

// With PEL_SHOTS_DIR set (run under xvfb-run), the form of the fund with
// two own fields is shown and its picture saved there.
TEST_F(FundParamForms, PictureOfTheForm) {
  const char* shots = std::getenv("PEL_SHOTS_DIR");
  if (shots == nullptr || *shots == '\0') GTEST_SKIP() << "no PEL_SHOTS_DIR";
  auto w = Writer(13);
  TF_FundParamForm f(nullptr, *w, true);
  f.m_edit->trigger();
  f.show();
  for (int n = 0; n < 20; ++n) QApplication::processEvents();
  EXPECT_TRUE(f.grab().save(QString::fromStdString(std::string(shots) + "/fundparams.png"), "PNG"));
}

}  // namespace
}  // namespace pel::payments::fundforms
