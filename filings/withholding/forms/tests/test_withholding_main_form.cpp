// The main form of the settlement offscreen: the first opening creating the
// file, the page buttons opening their pages over a file held for writing
// (or only for reading when another user holds it), the refill question,
// the portal's address, Esc, and form 128 of the table dispatcher.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/map_links.h"
#include "filings/tax/TaxFilingExport.h"
#include "base/app/AppContext.h"
#include "ui/dialogs/U_Infotext.h"
#include "filings/withholding/forms/PayerForm.h"
#include "filings/withholding/forms/F_SrazDanPrij.h"
#include "filings/withholding/forms/tests/withholding_forms_fixture.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::filings::withholding {
namespace {

class WithholdingMainForm : public testing::WithholdingFormsTest {
 protected:
  void SetUp() override {
    WithholdingFormsTest::SetUp();
    TWithholdingFormHooks& hooks = base::CurrentAppContext().LayerOpeners<TWithholdingFormHooks>();
    hooks.show_modal = [this](QDialog& page) {
      shown.push_back(page.objectName().toStdString());
      if (on_page) on_page(page);
    };
    hooks.create_files = [this] {
      ++creations;
      if (!create_succeeds) return false;
      WriteSettlement(testing::Settlement());
      return true;
    };
    hooks.print = [this] { ++prints; };
    hooks.open_page = [this](const std::string& a) { addresses.push_back(a); };
  }
  void TearDown() override {
    base::CurrentAppContext().ClearLayerOpeners();
    core::SetMapLinkSettings(links_before);
    core::SetPreferredBrowser("");
    WithholdingFormsTest::TearDown();
  }
  const core::MapLinkSettings links_before = core::GetMapLinkSettings();
  std::vector<std::string> shown;
  std::function<void(QDialog&)> on_page;
  std::vector<std::string> addresses;
  int creations = 0;
  int prints = 0;
  bool create_succeeds = true;
};

// Without any settlement file the first opening creates it from the
// payroll and then loads it; with a file nothing is created.
TEST_F(WithholdingMainForm, TheFirstOpeningCreatesTheSettlement) {
  {
    TF_VyuctSrazDanPrij form(nullptr);
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(form.Settlement().Text(vd2::dic), "12345678");
    for (const char* name : {"b_Strana1", "b_Strana2", "b_Strana3", "b_Zastupce", "b_VytvorSoubor", "b_ExportXML"})
      EXPECT_TRUE(Find<QPushButton>(form, name)->isEnabled()) << name;
    EXPECT_FALSE(Find<QPushButton>(form, "b_VyucDanPrij_VytvorSoubor")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(form, "b_Priloha1")->isEnabled());
  }
  TF_VyuctSrazDanPrij again(nullptr);
  EXPECT_EQ(creations, 1);
}

// A creation that fails ends the opening with the application error's own
// display; the dispatcher is answered as for a shown form.
TEST_F(WithholdingMainForm, AFailedCreationIsShownAndNothingOpens) {
  create_succeeds = false;
  EXPECT_TRUE(OpenWithholdingSettlement());
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(dialogs->saw("Nepodařilo se vytvořit soubor parametrů pro\rVyúčtování daně  vybírané srážkou"));
}

// Each page button opens its page over the file held for writing; a saved
// change moves the new file to the edited name when the form goes.
TEST_F(WithholdingMainForm, PageButtonsOpenTheirPagesForWriting) {
  WriteSettlement(testing::Settlement());
  {
    TF_VyuctSrazDanPrij form(nullptr);
    on_page = [&](QDialog& page) {
      if (page.objectName() != "F_VyuctSDPstr2") return;
      Type(page, "ne_MesicSloupec_01_1", "100");
      Type(page, "ne_MesicSloupec_01_7", "30");
      EXPECT_TRUE(static_cast<TWithholdingPage&>(page).Save());
    };
    for (const char* name : {"b_Strana1", "b_Strana2", "b_Strana3", "b_Zastupce"}) Find<QPushButton>(form, name)->click();
    EXPECT_EQ(shown, (std::vector<std::string>{"F_VyuctSDPstr1", "F_VyuctSDPstr2", "F_VyuctSDPstr3", "F_OPlatci"}));
    EXPECT_EQ(form.Settlement().Int(vd2::Column8a(1)), 70);
  }
  ASSERT_TRUE(std::filesystem::exists(paths.edited_file));
  EXPECT_FALSE(std::filesystem::exists(paths.new_file));
  EXPECT_EQ(Stored().Int(vd2::Column8a(1)), 70);
  EXPECT_EQ(Stored().Int(vd2::PartTwoRow(5)), -100);
}

// The payer button with the file held by another user opens the payer
// form disabled, after the "Info" box.
TEST_F(WithholdingMainForm, ThePayerOfAFileHeldElsewhereIsOnlyShown) {
  WriteSettlement(testing::Settlement());
  TF_VyuctSrazDanPrij form(nullptr);
  testing::HeldByAnotherUser other(paths);
  ASSERT_TRUE(other.Held());
  bool read_only = false;
  on_page = [&](QDialog& page) { read_only = static_cast<TF_OPlatci&>(page).ReadOnly(); };
  Find<QPushButton>(form, "b_Zastupce")->click();
  EXPECT_EQ(shown, std::vector<std::string>{"F_OPlatci"});
  EXPECT_TRUE(read_only);
  EXPECT_TRUE(dialogs->saw("Pravděpodobně v něm edituje jiný uživatel.\rData zobrazíme pouze v režimu prohlížení"));
}

// The refill asks first; only Yes creates the settlement again.
TEST_F(WithholdingMainForm, TheRefillAsksFirst) {
  WriteSettlement(testing::Settlement());
  TF_VyuctSrazDanPrij form(nullptr);
  dialogs->queue_answer(platform::Answer::No);
  Find<QPushButton>(form, "b_VytvorSoubor")->click();
  EXPECT_EQ(creations, 0);
  EXPECT_TRUE(dialogs->saw("Tato akce smaže již vytvořené formuláře a všechny přílohy"));
  dialogs->queue_answer(platform::Answer::Yes);
  Find<QPushButton>(form, "b_VytvorSoubor")->click();
  EXPECT_EQ(creations, 1);
  // A refill that fails is shown and the form stays open.
  create_succeeds = false;
  form.show();
  dialogs->queue_answer(platform::Answer::Yes);
  Find<QPushButton>(form, "b_VytvorSoubor")->click();
  EXPECT_EQ(creations, 2);
  EXPECT_TRUE(dialogs->saw("Nepodařilo se vytvořit soubory\rVyúčtování daně vybírané srážkou"));
  EXPECT_TRUE(form.isVisible());
}

// The portal's page under the host of the setting; a browser entry records
// its letter first.
TEST_F(WithholdingMainForm, ThePortalButtonAndItsBrowsers) {
  WriteSettlement(testing::Settlement());
  core::MapLinkSettings links = links_before;
  links.tax_portal_host = "https://portal.example/";
  core::SetMapLinkSettings(links);
  TF_VyuctSrazDanPrij form(nullptr);
  Find<QPushButton>(form, "b_WebDP")->click();
  Find<QAction>(form, "WebFirefox")->trigger();
  const std::string expected =
      "https://portal.example/adistc/adis/idpr_epo/epo2/form/form_uvod.faces?pisemnost=DPSVD2&ext=t";
  EXPECT_EQ(addresses, (std::vector<std::string>{expected, expected}));
  EXPECT_EQ(core::GetPreferredBrowser(), "f");
}

TEST_F(WithholdingMainForm, PrintAnnexAndEsc) {
  WriteSettlement(testing::Settlement());
  TF_VyuctSrazDanPrij form(nullptr);
  form.show();
  Find<QPushButton>(form, "b_VyucDanPrijTisk")->click();
  EXPECT_EQ(prints, 1);
  Find<QPushButton>(form, "b_Pril1Tisk")->click();
  EXPECT_TRUE(dialogs->saw("V současné době není k dispozici"));
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &esc);
  EXPECT_FALSE(form.isVisible());
}

// The export button writes the filing where the save chooser says and
// leaves the protocol window beside the form.
TEST_F(WithholdingMainForm, TheExportWritesTheFilingAndShowsItsProtocol) {
  WriteSettlement(testing::Settlement());
  const std::string folder = ::testing::TempDir() + "withholding_export/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  (void)tax::SetTaxFilingSaveChooser([&](std::string& name, std::string& into, const std::string&) {
    name = "DPSVD2.XML";
    into = folder;
    return true;
  });
  {
    TF_VyuctSrazDanPrij form(nullptr);
    Find<QPushButton>(form, "b_ExportXML")->click();
    EXPECT_TRUE(std::filesystem::exists(folder + "DPSVD2.XML"));
    EXPECT_NE(form.findChild<::ui::TInfotextForm*>("InfotextForm"), nullptr);
  }
  (void)tax::SetTaxFilingSaveChooser(nullptr);
}

// Form 128 of the table dispatcher opens the main form.
TEST_F(WithholdingMainForm, TheDispatchersForm128) {
  WriteSettlement(testing::Settlement());
  RegisterWithholdingSettlementForm();
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(kWithholdingSettlementForm);
  ASSERT_NE(opener, nullptr);
  tableview::TTableFormCall call;
  call.form = kWithholdingSettlementForm;
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(shown, std::vector<std::string>{"F_VyuctSrazDanPrij"});
  tableview::RegisterTableFormOpener(kWithholdingSettlementForm, {});
}

}  // namespace
}  // namespace pel::filings::withholding
