// The item editor of a registration notice over a small catalogue of its
// own: the tree of sections, blocks and items with the notice's and the
// header's values, the code-list texts and the fill errors, the two hide
// switches, saving (a value that cannot be stored keeps "Uložit" enabled),
// closing with unsaved changes, and the item keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "payrolldata/registrations/RegNoticeItems.h"
#include "filings/cssz/registrations/forms/PropertiesRegistrace.h"
#include "filings/jmhz/catalogue/CatalogueData.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"
#include "filings/jmhz/catalogue/tests/catalogue_fixture.h"
#include "filings/jmhz/forms/PropertyEditLink.h"
#include "filings/jmhz/forms/PropertyTree.h"
#include "filings/jmhz/forms/tests/property_typing.h"
#include "payrolldata/registrations/Notices2026.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/forms/U_KovraFindDialog.h"
#include "testsupport/main/test_dirs.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::registrations {
namespace {

namespace fs = std::filesystem;
namespace pd = payrolldata;
namespace jf = jmhz::forms;

using jf::testing::TypeValue;

// Item, marks, path, title, section, subsection, format, length, type, number kind, code list.
const char* const kCatalogue[] = {
    "10004\tPPPPPPPPPPPPPPPPPP\temployer.dep\tOkresní správa\tZaměstnavatel\t\tN\t3\ttext\t\t",
    "10221\tPPPPPPPPPPPPPPPPPP\temployer.vs\tVariabilní symbol\tZaměstnavatel\t\tN\t10\ttext\t\t",
    "10053\tPPPPPPPPPPPPPPPPPP\tclient.sur\tPříjmení\tZaměstnanec\t\tA\t35\ttext\t\t",
    "10054\tPPPPPPPPPPPPPPPPPP\tclient.nam\tJméno\tZaměstnanec\t\tA\t24\ttext\t\t",
    "10255\tPPPPPPPPPPPPPPPPPP\tclient.flag\tPříznak\tZaměstnanec\t\tL\t1\tpříznak\t\tC_AN",
    "10407\tPPPPPPPPPPPPPPPPPP\tclient.code\tDruh\tZaměstnanec\t\tA\t1\tčíselník\t\tCIS Druh",
    "10386_01\tPPPPPPPPPPPPPPPPPP\tpen.from\tOd\tDůchod\tDoba pojištění\tD\t10\tdatum\t\t",
    "10387_01\tPPPPPPPPPPPPPPPPPP\tpen.to\tDo\tDůchod\tDoba pojištění\tD\t10\tdatum\t\t",
    "10386_02\tPPPPPPPPPPPPPPPPPP\tpen.from\tOd\tDůchod\tDoba pojištění\tD\t10\tdatum\t\t",
    "10387_02\tPPPPPPPPPPPPPPPPPP\tpen.to\tDo\tDůchod\tDoba pojištění\tD\t10\tdatum\t\t",
};

class RegistrationItemEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs = host.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    folder = fs::path(::testing::TempDir()) / ("reg_items_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path data = fs::path(testsupport::SourceDir()) / "filings/jmhz/catalogue/data";
    for (const char* name : {jmhz::kCodeListFileName, jmhz::kJmhzItemsFileName})
      fs::copy_file(data / name, folder / name, fs::copy_options::overwrite_existing);
    std::ofstream out(folder / jmhz::kRegItemsFileName);
    for (const char* line : kCatalogue) out << line << "\n";
    out.close();
    jmhz::LoadCatalogueData(folder.string() + "/");
    lists_before = jf::PropertyCodeLists();
    jf::SetPropertyCodeLists({[](std::int32_t position) {
                                return position >= 0 ? jmhz::RegItems()[static_cast<std::size_t>(position)].CodeList
                                                     : std::string();
                              },
                              [](const std::string& name) -> std::optional<std::vector<jf::CodeListRow>> {
                                if (name == "C_AN") return std::vector<jf::CodeListRow>{
                                    {"0", "Nezadáno", ""}, {"A", "Ano", ""}, {"N", "Ne", ""}};
                                if (name == "CIS Druh") return std::vector<jf::CodeListRow>{{"D", "Důchod", ""}};
                                return std::nullopt;
                              }});
    payrolldata::SetItemText(notice.Record(), "10053", core::FromUtf8(4, "Novák"));
    payrolldata::SetItemText(notice.Record(), "10407", "Q");
    payrolldata::SetItemDate(notice.Record(), "10386_01", {1, 2, 2001});
    (void)header.SetItemByKey("SPP11", "123456");
  }
  void TearDown() override {
    jf::SetPropertyCodeLists(lists_before);
    jmhz::ResetCatalogueData();
    scoped.reset();
    records::FreeDfdFiles();
    fs::remove_all(folder);
  }
  // The item row of a catalogue item, or nullptr.
  static QTreeWidgetItem* ItemNode(TPropertiesForm& f, const char* item) {
    const int position = jmhz::testing::RegItemPosition(item);
    for (QTreeWidgetItemIterator it(f.Tree()); *it; ++it)
      if (const jf::TPropertyNode* n = jf::TPropertyTree::NodeOf(*it); n && n->Data.CataloguePosition == position)
        return *it;
    return nullptr;
  }
  static std::string Value(TPropertiesForm& f, const char* item) {
    QTreeWidgetItem* n = ItemNode(f, item);
    return n ? n->text(1).toStdString() : "<none>";
  }
  static bool Hidden(TPropertiesForm& f, const char* item) { return ItemNode(f, item)->isHidden(); }
  static QAction* Save(TPropertiesForm& f) { return f.findChild<QAction*>("MnUlozit"); }

  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  fs::path folder;
  jf::TPropertyCodeLists lists_before;
  pd::Type_SocPO26_obj notice;
  pd::Type_ParSocPO26_obj header;
};

TEST_F(RegistrationItemEditor, TheTreeOfSectionsBlocksAndValues) {
  TPropertiesForm f(nullptr, &notice, &header);
  EXPECT_EQ(f.windowTitle().toStdString(), "Kovra - Editace položek exportu");
  auto* tree = f.findChild<jf::TPropertyTree*>("VST3");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->headerItem()->text(0).toStdString(), "Název položky");
  EXPECT_FALSE(Save(f)->isEnabled());
  EXPECT_FALSE(f.findChild<QCheckBox*>("ChBSchovat")->isChecked());
  EXPECT_TRUE(f.findChild<QCheckBox*>("ChbUzly")->isChecked());

  std::vector<std::string> top;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) top.push_back(tree->topLevelItem(i)->text(0).toStdString());
  EXPECT_EQ(top, (std::vector<std::string>{"Zaměstnavatel", "Zaměstnanec", "Důchod"}));
  QTreeWidgetItem* pension = tree->topLevelItem(2);
  ASSERT_EQ(pension->childCount(), 2);
  EXPECT_EQ(pension->child(0)->text(0).toStdString(), "1) Doba pojištění");
  EXPECT_EQ(pension->child(1)->text(0).toStdString(), "2) Doba pojištění");
  EXPECT_EQ(pension->child(0)->childCount(), 2);
  EXPECT_EQ(ItemNode(f, "10053")->text(0).toStdString(), "Příjmení (10053)");

  EXPECT_EQ(Value(f, "10053"), "Novák");
  EXPECT_EQ(Value(f, "10221"), "123456");  // from the header
  EXPECT_EQ(Value(f, "10386_01"), "01.02.2001");
  std::string flag;
  f.GetTextVal("10255", jmhz::testing::RegItemPosition("10255"), flag);
  EXPECT_EQ(flag, "0");  // an empty flag
  EXPECT_EQ(Value(f, "10255"), "0...Nezadáno");
  EXPECT_EQ(Value(f, "10407"), kFillError);  // "Q" is not in its list
  EXPECT_EQ(f.FillErrors(), "10407,");
}

// "Hledat" (Ctrl+F) opens "Vyhledej ve stromu" beside the form; each
// search goes on from the node found last to the next whose name or value
// holds the text in any letter case. Typing in the tree finds the first
// node whose name starts with what was typed and says so in the status bar.
TEST_F(RegistrationItemEditor, TheFindAndTheIncrementalSearch) {
  TPropertiesForm f(nullptr, &notice, &header);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  auto* tree = f.findChild<jf::TPropertyTree*>("VST3");
  ASSERT_NE(tree, nullptr);
  QAction* hledat = f.findChild<QAction*>("Hledat1");
  ASSERT_NE(hledat, nullptr);
  EXPECT_EQ(hledat->text().toStdString(), "Hledat");
  EXPECT_EQ(hledat->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  QTest::keyClick(tree, Qt::Key_F, Qt::ControlModifier);
  auto* find = f.findChild<tableview::TFindKovraDialog*>();
  ASSERT_NE(find, nullptr) << "Ctrl+F opens the search window";
  EXPECT_TRUE(find->isVisible());
  EXPECT_FALSE(find->isModal());
  EXPECT_EQ(find->windowTitle().toStdString(), "Vyhledej ve stromu");
  EXPECT_TRUE(find->GBSmer->isHidden());
  EXPECT_TRUE(find->XUpCase->isHidden());

  const auto search = [&](const char* text) {
    find->EdHledanyText->setText(QString::fromUtf8(text));
    find->BitBtnHledat->click();
    return tree->currentItem() != nullptr ? tree->currentItem()->text(0).toStdString() : std::string();
  };
  // A value is searched as well as a name.
  EXPECT_EQ(search("nOVÁK"), "Příjmení (10053)");
  EXPECT_EQ(search("doba POJIŠTĚNÍ"), "1) Doba pojištění");
  EXPECT_EQ(search("doba POJIŠTĚNÍ"), "2) Doba pojištění");
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(2)->child(1));
  EXPECT_EQ(search("nOVÁK"), "2) Doba pojištění") << "nothing after the node found last: the tree stays";

  tree->setCurrentItem(tree->topLevelItem(2));
  QTest::keyClicks(tree, "ZAM");
  ASSERT_NE(tree->currentItem(), nullptr);
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  auto* status = f.findChild<QStatusBar*>("StatusBar");
  EXPECT_EQ(status->currentMessage().toStdString(), "Hledá se : ZAM");
  EXPECT_TRUE(QTest::qWaitFor([&] { return status->currentMessage().isEmpty(); }, 2000))
      << "the search state ends after its pause";
  f.close();
}

// Empty items show until "Schovat prázdné položky" is checked; a block
// whose items are all hidden goes with them.
TEST_F(RegistrationItemEditor, TheHideSwitches) {
  TPropertiesForm f(nullptr, &notice, &header);
  QTreeWidgetItem* second_block = ItemNode(f, "10386_02")->parent();
  EXPECT_FALSE(Hidden(f, "10054"));
  EXPECT_FALSE(second_block->isHidden());
  auto* hide_empty = f.findChild<QCheckBox*>("ChBSchovat");
  hide_empty->click();
  EXPECT_TRUE(Hidden(f, "10054"));
  EXPECT_TRUE(Hidden(f, "10255"));  // "0...Nezadáno" counts as empty
  EXPECT_FALSE(Hidden(f, "10053"));
  EXPECT_TRUE(Hidden(f, "10387_01"));
  EXPECT_FALSE(Hidden(f, "10386_01"));
  EXPECT_TRUE(second_block->isHidden());
  EXPECT_FALSE(ItemNode(f, "10386_01")->parent()->isHidden());
  f.findChild<QCheckBox*>("ChbUzly")->click();  // empty nodes shown again
  EXPECT_FALSE(second_block->isHidden());
  hide_empty->click();
  EXPECT_FALSE(Hidden(f, "10054"));
}

// Saved values go into the notice and the header; a value the notice has
// no room for stays changed and keeps "Uložit" enabled, the others are
// stored all the same.
TEST_F(RegistrationItemEditor, SavingAndAValueThatCannotBeStored) {
  TPropertiesForm f(nullptr, &notice, &header);
  TypeValue(*f.Tree(), ItemNode(f, "10053"), "Nováková");
  TypeValue(*f.Tree(), ItemNode(f, "10221"), "9876543210");
  TypeValue(*f.Tree(), ItemNode(f, "10387_01"), "31.12.2005");
  TypeValue(*f.Tree(), ItemNode(f, "10255"), "A...Ano");
  TypeValue(*f.Tree(), ItemNode(f, "10054"), std::string(25, 'J'));  // one more than its 24
  ASSERT_TRUE(Save(f)->isEnabled());
  Save(f)->trigger();
  EXPECT_EQ(core::ToUtf8(4, payrolldata::ItemText(notice.Record(), "10053")), "Nováková");
  EXPECT_EQ(header.ItemText("SPP11"), "9876543210");
  const core::TYPDATUM to = payrolldata::ItemDate(notice.Record(), "10387_01");
  EXPECT_EQ(to.DEN * 1000000 + to.MES * 10000 + to.ROK, 31122005);
  EXPECT_EQ(payrolldata::ItemText(notice.Record(), "10255"), "A");
  EXPECT_EQ(payrolldata::ItemText(notice.Record(), "10054"), "");
  EXPECT_TRUE(Save(f)->isEnabled());
  EXPECT_TRUE(jf::TPropertyTree::NodeOf(ItemNode(f, "10054"))->Data.Changed);
  EXPECT_FALSE(jf::TPropertyTree::NodeOf(ItemNode(f, "10053"))->Data.Changed);

  TypeValue(*f.Tree(), ItemNode(f, "10054"), "Jana");
  Save(f)->trigger();
  EXPECT_FALSE(Save(f)->isEnabled());
  EXPECT_EQ(payrolldata::ItemText(notice.Record(), "10054"), "Jana");
}

// Closing with unsaved changes asks; Cancel keeps the form open, Yes saves
// and closes, No closes without storing.
TEST_F(RegistrationItemEditor, ClosingWithUnsavedChanges) {
  struct Case {
    platform::Answer answer;
    bool closes;
    const char* stored;
  } cases[] = {
      {platform::Answer::Cancel, false, "Novák"},
      {platform::Answer::Yes, true, "Nováková"},
      {platform::Answer::No, true, "Novák"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    pd::Type_SocPO26_obj n(notice.Record());
    TPropertiesForm f(nullptr, &n, &header);
    f.show();
    TypeValue(*f.Tree(), ItemNode(f, "10053"), "Nováková");
    dialogs->clear();
    dialogs->queue_answer(c.answer);
    EXPECT_EQ(f.close(), c.closes);
    ASSERT_FALSE(dialogs->entries().empty());
    EXPECT_EQ(dialogs->entries().back().message.text, kSaveQuestion);
    EXPECT_EQ(dialogs->entries().back().message.caption, "Upozornění");
    EXPECT_EQ(core::ToUtf8(4, payrolldata::ItemText(n.Record(), "10053")), c.stored);
  }
  TPropertiesForm quiet(nullptr, &notice, &header);
  quiet.show();
  dialogs->clear();
  EXPECT_TRUE(quiet.close());  // nothing changed: no question
  EXPECT_TRUE(dialogs->entries().empty());
}

TEST(RegistrationItemKeys, NumberWithTheBlockAsTwoDigitsInHex) {
  const std::pair<const char*, const char*> cases[] = {
      {"10057", "2749"}, {"10222", "27EE"}, {"10386_01", "FD909"}, {"10396_1", "FDCF1"}};
  for (const auto& [item, key] : cases) EXPECT_EQ(RegItemNumber(item), key) << item;
}

}  // namespace
}  // namespace pel::filings::registrations
