// The report settings dialog: the paper preview and its sizes, unit
// switching, the paper-format list and its file, the raster and page-break
// switches, group editing and the printer margin check on closing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <fstream>
#include <utility>
#include <vector>
#include <sstream>

#include "core/ini/ini_file.h"
#include "reportdesigner/forms/ExpressionEditor.h"
#include "reportdesigner/forms/FunctionDialog.h"
#include "reportdesigner/forms/PaperFormatDialog.h"
#include "reportdesigner/forms/PaperGeometry.h"
#include "reportdesigner/forms/ReportSettingsDialog.h"
#include "reportengine/definition/SestavaTyp.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner::forms {
namespace {

namespace re = pel::reportengine;

// A radio button takes a click on its indicator, not anywhere in its row.
void ClickRadio(QRadioButton* r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2)); }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ReportSettingsGeometry, PaperPreviewRectangles) {
  struct Case {
    TPaperLayout paper;
    TBox page;
    TBox printable;
    std::size_t labels;
  };
  const Case cases[] = {
      {{827, 1169, 0, 0, 0, 0, 1, 0}, {12, 0, 70, 82}, {13, 1, 69, 81}, 1},
      {{827, 1169, 50, 50, 50, 50, 1, 0}, {12, 0, 70, 82}, {17, 5, 65, 77}, 1},
      {{1169, 827, 50, 50, 50, 50, 3, 20}, {0, 12, 82, 70}, {5, 17, 77, 65}, 12},
      {{500, 500, 0, 0, 0, 0, 2, 0}, {0, 0, 82, 82}, {1, 1, 81, 81}, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.paper.width) + "x" + std::to_string(k.paper.height));
    const TPaperPreview p = PaperPreviewGeometry(k.paper);
    EXPECT_EQ(p.page, k.page);
    EXPECT_EQ(p.printable, k.printable);
    EXPECT_EQ(p.labels.size(), k.labels);
  }
  // Labels share the printable width; the gap between two is cut off the
  // left one.
  const TPaperPreview three = PaperPreviewGeometry({1169, 827, 50, 50, 50, 50, 3, 20});
  EXPECT_EQ(three.labels[1].left - three.labels[0].left, three.labels[2].left - three.labels[1].left);
  EXPECT_LE(three.labels[0].right, three.labels[1].left);
  // A paper of no size draws without dividing by zero.
  (void)PaperPreviewGeometry({0, 0, 10, 10, 10, 10, 0, 5});
}

TEST(ReportSettingsGeometry, LabelWidthUnitsAndNumbers) {
  EXPECT_EQ(LabelWidth({887, 1169, 50, 50, 0, 0, 3, 20}), 249);
  EXPECT_EQ(LabelWidth({887, 1169, 50, 50, 0, 0, 1, 20}), 787);
  EXPECT_EQ(LabelWidth({887, 1169, 50, 50, 0, 0, 0, 20}), 787);
  struct Case {
    int unit, value, shown;
  };
  const Case to[] = {{0, 50, 50}, {1, 50, 127}, {1, 96, 244}, {1, 1, 3}, {1, 2, 5},
                     {1, 75, 190},  // 190.5: halves go to the even neighbour
                     {2, 100, 60}, {3, 100, 72}, {4, 100, 144}, {7, 100, 100}, {-1, 33, 33}};
  for (const Case& k : to) EXPECT_EQ(ToDisplay(k.unit, k.value), k.shown) << k.unit << " " << k.value;
  EXPECT_EQ(FromDisplay(1, 100), 39);
  EXPECT_EQ(FromDisplay(1, 3), 1);
  EXPECT_EQ(FromDisplay(4, 144), 100);
  EXPECT_EQ(UnitItems()[1], "0,1 mm");
  EXPECT_EQ(WholeNumberOr("12", 0), 12);
  EXPECT_EQ(WholeNumberOr(" -3 ", 0), -3);
  EXPECT_EQ(WholeNumberOr("12a", 7), 7);
  EXPECT_EQ(WholeNumberOr("", 7), 7);
  EXPECT_EQ(WholeNumberOr("99999999999", 7), 7);
}

struct ReportSettingsTest : ::testing::Test {
  samples::TempDir tmp;
  std::string ini = tmp.path() + "/SestDLL.ini";
  re::TSestavaTyp definition;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  std::unique_ptr<TSestDlg> dlg;

  void SetUp() override {
    qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    std::ofstream(ini, std::ios::binary) << "[EditorSestav]\r\nJednotky=0\r\nMrizka=1\r\n"
                                            "[FormatyPapiru]\r\nPocetFormatu=1\r\nFormat1=Stitek,400,300\r\n";
    definition.IniFileName = ini;
    definition.formats.Load(ini);
    definition.SetFieldNames({"Cislo", "Prijmeni", "Jmeno"});
    definition.AddGroup(0, "#1", true, 30, false, 24, false);
    dlg = std::make_unique<TSestDlg>(&definition);
    dlg->SetFormatSize({"", 887, 1169});
    dlg->SetPage(0, false, 50, 50, 50, 50, 1, 0);
    dlg->EditVyska[2]->setText("96");
    dlg->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    SetModalRunner({});
    // Reading a definition sets the engine's page settings.
    re::ResetPageSettings();
  }
};

TEST_F(ReportSettingsTest, OpensOnThePaperPageWithTheGraphicRaster) {
  EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("Nastavení parametrů sestavy"));
  EXPECT_EQ(dlg->PageControl->currentWidget()->objectName(), "TabPapir");
  EXPECT_EQ(dlg->PageControlOddily->currentWidget()->objectName(), "TabStrankovani");
  EXPECT_FALSE(dlg->GBVelikostRastru->isHidden());
  EXPECT_TRUE(dlg->GBRoztec->isHidden());
  EXPECT_EQ(dlg->CBFormat->count(), 18);
  EXPECT_EQ(dlg->CBFormat->itemText(17), "Stitek");
  EXPECT_EQ(dlg->SELevy->maximum(), 410);
  EXPECT_EQ(dlg->SEDolni->maximum(), 500);
  EXPECT_EQ(dlg->LabelJednotky->text(), "(0,01 inch)");
  EXPECT_EQ(dlg->findChild<QComboBox*>("CBJednotky")->count(), 5);
  // Every control the designer reads carries its name.
  for (const char* name : {"EditPopis", "CBFormat", "BtnUkaz", "SELevy", "SESloupce", "SEMezera", "CBVychozi",
                           "CBCelyPapir", "EditRastrX", "CBOddil2", "EditVyska2", "CBNoveTelo", "LBSkupiny",
                           "EditSkupVyraz", "OKBtn", "CancelBtn", "PaintBoxPapir"})
    EXPECT_NE(dlg->findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(ReportSettingsTest, ShowsOnePageOrAll) {
  dlg->PageControl->setCurrentIndex(4);
  dlg->ShowPages(1);
  EXPECT_EQ(dlg->PageControl->currentIndex(), 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dlg->PageControl->isTabVisible(i), i == 1) << i;
  dlg->ShowPages(-1);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(dlg->PageControl->isTabVisible(i)) << i;
  dlg->ShowPages(9);
  EXPECT_TRUE(dlg->PageControl->isTabVisible(0));
}

TEST_F(ReportSettingsTest, PreviewAndSizesFollowThePaperControls) {
  EXPECT_EQ(dlg->LabelPapir->text(), "887 x 1169");
  EXPECT_EQ(dlg->LabelTisk->text(), "787 x 1069");
  EXPECT_EQ(dlg->LabelStitek->text(), "787 x 96");
  dlg->SESloupce->setValue(3);
  dlg->SEMezera->setFocus();
  dlg->SEMezera->selectAll();
  QTest::keyClicks(dlg->SEMezera, "20");
  EXPECT_EQ(dlg->State().gap, 20);
  EXPECT_EQ(dlg->State().columns, 3);
  EXPECT_EQ(dlg->LabelStitek->text(), "249 x 96");
  EXPECT_EQ(dlg->Preview().labels.size(), 12u);
  dlg->EditVyska[2]->setText("x");
  EXPECT_EQ(dlg->LabelStitek->text(), "249 x ?");
  ClickRadio(dlg->RBNaSirku);
  EXPECT_EQ(dlg->State().orientation, 1);
  EXPECT_EQ(dlg->LabelPapir->text(), "1169 x 887");

  // The drawn page of a portrait 827 x 1169 paper.
  dlg->SetFormatSize({"", 827, 1169});
  dlg->SetPage(0, false, 50, 50, 50, 50, 1, 0);
  EXPECT_EQ(dlg->Preview().page, (TBox{12, 0, 70, 82}));
  const QImage image = dlg->PaintBoxPapir->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(13, 2)), QColor(Qt::white));   // page inside its margin
  EXPECT_EQ(QColor(image.pixel(12, 40)), QColor(Qt::black));  // page frame
  EXPECT_EQ(QColor(image.pixel(71, 40)), QColor(Qt::gray));   // shadow
  EXPECT_EQ(QColor(image.pixel(30, 30)), QColor(0, 255, 255));  // label pattern
  EXPECT_EQ(QColor(image.pixel(31, 30)), QColor(Qt::white));
}

TEST_F(ReportSettingsTest, SwitchingUnitsConvertsLengthsButNotTheRaster) {
  dlg->EditRastrX->setText("8");
  definition.groups[0]->header->height = 24;
  dlg->LBSkupiny->setCurrentRow(0);
  QComboBox* units = dlg->CBJednotky;
  units->setFocus();
  QTest::keyClick(units, Qt::Key_Down);
  EXPECT_EQ(dlg->State().unit, 1);
  EXPECT_EQ(dlg->SELevy->value(), 127);
  EXPECT_EQ(dlg->EditVyska[2]->text(), "244");
  EXPECT_EQ(dlg->EditRastrX->text(), "8");
  EXPECT_EQ(dlg->LabelJednotky->text(), "(0,1 mm)");
  EXPECT_EQ(dlg->LabelPapir->text(), "2253 x 2969");
  EXPECT_EQ(dlg->State().left, 50);
  // The group shown follows the unit, so a later change keeps its height.
  EXPECT_EQ(dlg->EditVyskaZac->text(), "61");
  QTest::mouseClick(dlg->CBNovaStrana, Qt::LeftButton);
  EXPECT_EQ(definition.groups[0]->header->height, 24);
  // Back again, and the same index changes nothing.
  dlg->SetUnits(0);
  EXPECT_EQ(dlg->SELevy->value(), 50);
  EXPECT_EQ(dlg->EditVyska[2]->text(), "96");
  dlg->EditVyska[2]->setText("abc");
  dlg->SetUnits(0);
  EXPECT_EQ(dlg->EditVyska[2]->text(), "abc");
  dlg->SetUnits(4);
  EXPECT_EQ(dlg->EditVyska[2]->text(), "0");
  EXPECT_EQ(units->currentIndex(), 4);
}

TEST_F(ReportSettingsTest, ChoosingAFormatSetsItsSizeMarginLimitsAndButtons) {
  struct Case {
    int index;
    bool user;
    int lr_max, tb_max;
  };
  const Case cases[] = {{17, true, 200, 150}, {7, false, 413, 584}, {0, false, 425, 600}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    dlg->CBFormat->setFocus();
    dlg->CBFormat->setCurrentIndex(k.index == 0 ? 1 : 0);
    QTest::keyClick(dlg->CBFormat, k.index == 0 ? Qt::Key_Up : Qt::Key_Down);
    if (k.index != 0 && k.index != 1) dlg->ChooseFormat(k.index);
    EXPECT_EQ(dlg->CBFormat->currentIndex(), k.index);
    EXPECT_EQ(dlg->BtnVynech->isEnabled(), k.user);
    EXPECT_EQ(dlg->BtnUkaz->text(), k.user ? QString::fromUtf8("Oprav") : QString::fromUtf8("Ukaž"));
    EXPECT_EQ(dlg->SELevy->maximum(), k.lr_max);
    EXPECT_EQ(dlg->SEHorni->maximum(), k.tb_max);
    EXPECT_EQ(dlg->State().paper_width, definition.formats.Format(k.index).width);
  }
}

TEST_F(ReportSettingsTest, AddingEditingAndDeletingUserFormatsRewritesTheirSection) {
  // "Přidej": the new format starts from the chosen one.
  dlg->ChooseFormat(7);
  bool cancel = true;
  SetModalRunner([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Formát papíru"));
    for (const auto& [object, text] : std::vector<std::pair<const char*, const char*>>{
             {"LabelNazev", "Název formátu:"}, {"LabelSirka", "Šířka papíru:"}, {"LabelVyska", "Výška papíru:"}}) {
      auto* label = d.findChild<QLabel*>(object);
      EXPECT_TRUE(label && label->text() == QString::fromUtf8(text)) << object;
    }
    EXPECT_EQ(d.findChild<QPushButton*>("OKBtn")->text(), QString::fromUtf8("Konec"));
    EXPECT_EQ(d.findChild<QPushButton*>("CancelBtn")->text(), QString::fromUtf8("Zpět"));
    auto* name = d.findChild<QLineEdit*>("EditNazev");
    EXPECT_EQ(name->text(), QString::fromUtf8("uživ. formát"));
    EXPECT_TRUE(name->isEnabled());
    EXPECT_EQ(d.findChild<QSpinBox*>("SESirka")->value(), 826);
    name->setText("Obálka \"C5\", malá");
    d.findChild<QSpinBox*>("SESirka")->setValue(900);
    return static_cast<int>(cancel ? QDialog::Rejected : QDialog::Accepted);
  });
  const std::string before = Slurp(ini);
  QTest::mouseClick(dlg->BtnPridej, Qt::LeftButton);
  EXPECT_EQ(dlg->CBFormat->count(), 18);
  EXPECT_EQ(Slurp(ini), before);
  cancel = false;
  QTest::mouseClick(dlg->BtnPridej, Qt::LeftButton);
  ASSERT_EQ(dlg->CBFormat->count(), 19);
  EXPECT_EQ(dlg->CBFormat->currentIndex(), 18);
  EXPECT_EQ(dlg->State().paper_width, 900);
  EXPECT_TRUE(dlg->BtnVynech->isEnabled());
  core::IniFile file;
  ASSERT_TRUE(file.Load(ini));
  EXPECT_EQ(file.ReadString("FormatyPapiru", "PocetFormatu"), "2");
  EXPECT_EQ(file.ReadString("EditorSestav", "Mrizka"), "1");
  re::TListFormatu reread;
  reread.Load(ini);
  ASSERT_EQ(reread.Count(), 19);
  EXPECT_EQ(reread.Format(18).width, 900);

  // "Ukaž" on a built-in format shows it read-only; "Oprav" edits a user one.
  SetModalRunner([](QDialog& d) {
    EXPECT_FALSE(d.findChild<QLineEdit*>("EditNazev")->isEnabled());
    d.findChild<QLineEdit*>("EditNazev")->setText("X");
    return static_cast<int>(QDialog::Accepted);
  });
  dlg->ChooseFormat(3);
  QTest::mouseClick(dlg->BtnUkaz, Qt::LeftButton);
  EXPECT_EQ(dlg->CBFormat->itemText(3), "Legal (8.5 x 14\")");
  EXPECT_EQ(dlg->CBFormat->currentIndex(), 3);
  SetModalRunner([](QDialog& d) {
    EXPECT_TRUE(d.findChild<QLineEdit*>("EditNazev")->isEnabled());
    d.findChild<QLineEdit*>("EditNazev")->setText("Stitek velky");
    d.findChild<QSpinBox*>("SEVyska")->setValue(350);
    return static_cast<int>(QDialog::Accepted);
  });
  dlg->ChooseFormat(17);
  QTest::mouseClick(dlg->BtnUkaz, Qt::LeftButton);
  EXPECT_EQ(dlg->CBFormat->itemText(17), "Stitek velky");
  EXPECT_EQ(dlg->State().paper_height, 350);

  // "Vynech" asks first.
  host->queue_answer(platform::Answer::No);
  QTest::mouseClick(dlg->BtnVynech, Qt::LeftButton);
  EXPECT_EQ(dlg->CBFormat->count(), 19);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Potvrzení");
  EXPECT_EQ(host->entries()[0].message.text, "Zrušit vybraný uživatelský formát?");
  host->queue_answer(platform::Answer::Yes);
  QTest::mouseClick(dlg->BtnVynech, Qt::LeftButton);
  EXPECT_EQ(dlg->CBFormat->count(), 18);
  EXPECT_EQ(dlg->CBFormat->currentIndex(), 0);
  EXPECT_FALSE(dlg->BtnVynech->isEnabled());
  re::TListFormatu after;
  after.Load(ini);
  ASSERT_EQ(after.Count(), 18);
  EXPECT_EQ(after.Format(17).name, "Obálka \"C5\", malá");
  ASSERT_TRUE(file.Load(ini));
  EXPECT_EQ(file.ReadString("EditorSestav", "Jednotky"), "0");
}

TEST_F(ReportSettingsTest, AFormatFileThatCannotBeRewrittenIsReportedAndKept) {
  const std::string damaged = std::string("[EditorSestav]\r\nJednotky=1") + '\0' + "\r\n";
  std::ofstream(ini, std::ios::binary | std::ios::trunc) << damaged;
  SetModalRunner([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
  QTest::mouseClick(dlg->BtnPridej, Qt::LeftButton);
  EXPECT_EQ(Slurp(ini), damaged);
  EXPECT_TRUE(host->saw("nepodařilo uložit"));
}

TEST_F(ReportSettingsTest, RasterBackgroundAndPageBreakSwitches) {
  dlg->PageControl->setCurrentIndex(2);
  QApplication::processEvents();
  ClickRadio(dlg->RBZnakovy);
  EXPECT_FALSE(dlg->GBVelikostRastru->isVisible());
  EXPECT_TRUE(dlg->GBRoztec->isVisible());
  ClickRadio(dlg->RBGraficky);
  EXPECT_TRUE(dlg->GBVelikostRastru->isVisible());
  EXPECT_FALSE(dlg->GBRoztec->isVisible());

  struct Case {
    bool own, whole;
    bool list, placement;
  };
  const Case cases[] = {{true, false, false, false}, {false, false, true, true}, {false, true, true, false},
                        {true, true, false, false}};
  for (const Case& k : cases) {
    dlg->CBVychozi->setChecked(k.own);
    dlg->CBCelyPapir->setChecked(k.whole);
    EXPECT_EQ(dlg->CBPozadi->isEnabled(), k.list) << k.own << k.whole;
    EXPECT_EQ(dlg->CBTiskPozadi->isEnabled(), k.list);
    EXPECT_EQ(dlg->CBCelyPapir->isEnabled(), k.list);
    EXPECT_EQ(dlg->SEBgLevy->isEnabled(), k.placement);
    EXPECT_EQ(dlg->SEBgVyska->isEnabled(), k.placement);
  }

  EXPECT_FALSE(dlg->CBNetiskHlavuPosl->isEnabled());
  dlg->CBOdstrPredKon->setChecked(true);
  EXPECT_TRUE(dlg->CBNetiskHlavuPosl->isEnabled());
  dlg->CBNetiskHlavuPosl->setChecked(true);
  dlg->CBOdstrPredKon->setChecked(false);
  EXPECT_FALSE(dlg->CBNetiskHlavuPosl->isEnabled());
  EXPECT_FALSE(dlg->CBNetiskHlavuPosl->isChecked());

  dlg->LockPageSettings(true);
  for (QWidget* w : std::initializer_list<QWidget*>{dlg->CBFormat, dlg->BtnPridej, dlg->RBNaSirku, dlg->SELevy,
                                                    dlg->CBOddil[1], dlg->EditVyska[4], dlg->CBNetiskHlavuPrvni,
                                                    dlg->CBNetiskPatuPosl})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(dlg->CBOddil[2]->isEnabled());
  dlg->LockPageSettings(false);
  EXPECT_TRUE(dlg->SELevy->isEnabled());
}

TEST_F(ReportSettingsTest, GroupsAreInsertedEditedAndOnlyTheLastDeleted) {
  ASSERT_EQ(dlg->LBSkupiny->count(), 1);
  QTest::mouseClick(dlg->BtnIns, Qt::LeftButton);
  ASSERT_EQ(definition.groups.size(), 2u);
  const re::TPolSkup& added = *definition.groups[1];
  EXPECT_EQ(added.number, 1);
  EXPECT_FALSE(added.header->visible);
  EXPECT_FALSE(added.footer->visible);
  EXPECT_EQ(added.header->height, 24);
  EXPECT_EQ(added.footer->height, 24);
  EXPECT_EQ(dlg->LBSkupiny->count(), 2);
  EXPECT_EQ(dlg->LBSkupiny->item(1)->text(), "Skupina 2");
  EXPECT_EQ(dlg->LBSkupiny->currentRow(), 1);
  EXPECT_EQ(dlg->EditedGroup(), definition.groups[1].get());
  EXPECT_TRUE(dlg->BtnDel->isEnabled());

  // Editing writes into the record at once.
  dlg->EditSkupVyraz->setText("Prijmeni");
  QTest::mouseClick(dlg->CBZacatek, Qt::LeftButton);
  dlg->EditVyskaZac->setText("40");
  dlg->EditVyskaKon->setText("4x");
  QTest::mouseClick(dlg->CBNovaStrana, Qt::LeftButton);
  EXPECT_EQ(added.expression, "Prijmeni");
  EXPECT_TRUE(added.header->visible);
  EXPECT_EQ(added.header->height, 40);
  EXPECT_EQ(added.footer->height, 24);
  EXPECT_TRUE(added.new_page);

  // The first group is shown, and "Del" is not offered for it.
  dlg->LBSkupiny->setCurrentRow(0);
  EXPECT_EQ(dlg->EditSkupVyraz->text(), "#1");
  EXPECT_TRUE(dlg->CBZacatek->isChecked());
  EXPECT_FALSE(dlg->CBKonec->isChecked());
  EXPECT_EQ(dlg->EditVyskaZac->text(), "30");
  EXPECT_FALSE(dlg->BtnDel->isEnabled());
  dlg->DeleteGroup();
  EXPECT_EQ(definition.groups.size(), 2u);

  dlg->LBSkupiny->setCurrentRow(1);
  host->queue_answer(platform::Answer::No);
  QTest::mouseClick(dlg->BtnDel, Qt::LeftButton);
  EXPECT_EQ(definition.groups.size(), 2u);
  host->queue_answer(platform::Answer::Yes);
  QTest::mouseClick(dlg->BtnDel, Qt::LeftButton);
  EXPECT_EQ(definition.groups.size(), 1u);
  EXPECT_EQ(definition.sections.size(), 7u);
  EXPECT_FALSE(dlg->BtnDel->isEnabled());
  EXPECT_TRUE(host->saw("Opravdu smazat vybranou skupinu včetně případných vložených prvků sestavy?"));
  // Cancelling the dialog does not bring the group back.
  QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
  EXPECT_EQ(dlg->result(), QDialog::Rejected);
  EXPECT_EQ(definition.groups.size(), 1u);
}

TEST_F(ReportSettingsTest, GroupByNameFollowsTheExpression) {
  struct Case {
    const char* expression;
    bool by_name;
  };
  const Case cases[] = {{"", false}, {"4", false}, {"#4", true}, {"Jmeno", true}, {"12x", false}};
  for (const Case& k : cases) {
    definition.groups[0]->expression = k.expression;
    dlg->LBSkupiny->setCurrentRow(-1);
    dlg->LBSkupiny->setCurrentRow(0);
    EXPECT_EQ(dlg->CBPodleNazvu->isChecked(), k.by_name) << k.expression;
  }
}

TEST_F(ReportSettingsTest, GroupsGoThroughTheDesignersHooksWhenGiven) {
  std::vector<std::string> calls;
  TSestDlgHooks hooks;
  hooks.add_group = [&](int number) {
    calls.push_back("add " + std::to_string(number));
    return &definition.AddGroup(number, "", false, 24, false, 24, false);
  };
  hooks.layout_sections = [&] { calls.push_back("layout"); };
  hooks.delete_group = [&] {
    calls.push_back("delete");
    definition.DeleteGroup(static_cast<int>(definition.groups.size()) - 1);
  };
  dlg->SetHooks(hooks);
  dlg->InsertGroup();
  host->queue_answer(platform::Answer::Yes);
  dlg->DeleteGroup();
  EXPECT_EQ(calls, (std::vector<std::string>{"add 1", "layout", "delete"}));
}

TEST_F(ReportSettingsTest, TheGroupExpressionButtonOpensTheEditor) {
  dlg->SetFieldsByName(true);
  dlg->LBSkupiny->setCurrentRow(0);
  for (bool confirm : {false, true}) {
    SetModalRunner([confirm](QDialog& d) {
      auto* editor = dynamic_cast<TSest_FnEditVyraz*>(&d);
      EXPECT_NE(editor, nullptr);
      if (!editor) return 0;
      EXPECT_EQ(editor->Expression(), "#1");
      EXPECT_TRUE(d.findChild<QCheckBox*>("CBPodle")->isChecked());
      EXPECT_EQ(d.findChild<QComboBox*>("CBFields")->count(), 3);
      EXPECT_FALSE(d.findChild<QComboBox*>("CBVariables")->isEnabled());
      editor->SetExpression("#Jmeno");
      return static_cast<int>(confirm ? QDialog::Accepted : QDialog::Rejected);
    });
    QTest::mouseClick(dlg->BtnSkupVyraz, Qt::LeftButton);
    EXPECT_EQ(definition.groups[0]->expression, confirm ? "#Jmeno" : "#1");
  }
}

TEST_F(ReportSettingsTest, ClosingChecksTheMarginsAgainstThePrinter) {
  struct Case {
    bool character_raster;
    bool fits;
    platform::Answer answer;
    bool asked, closed;
    int left_after;
  };
  const Case cases[] = {
      {false, true, platform::Answer::Yes, false, true, 10},
      {false, false, platform::Answer::Cancel, true, false, 10},
      {false, false, platform::Answer::No, true, true, 10},
      {false, false, platform::Answer::Yes, true, true, 25},
      {true, false, platform::Answer::Yes, false, true, 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(k.answer)) + (k.fits ? " fits" : "") +
                 (k.character_raster ? " character" : ""));
    TSestDlg d(&definition);
    d.SetPage(0, false, 10, 10, 10, 10, 1, 0);
    int checked_left = -1;
    TSestDlgHooks hooks;
    hooks.margins_fit = [&](int, int left, int, int, int) {
      checked_left = left;
      return k.fits;
    };
    hooks.clamp_margins = [](int& l, int& t, int& r, int& b) {
      l = std::max(l, 25);
      t = std::max(t, 30);
      r = std::max(r, 25);
      b = std::max(b, 30);
    };
    d.SetHooks(hooks);
    (k.character_raster ? d.RBZnakovy : d.RBGraficky)->setChecked(true);
    host->clear();
    if (k.asked) host->queue_answer(k.answer);
    d.show();
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    EXPECT_EQ(!host->entries().empty(), k.asked);
    if (k.asked) {
      EXPECT_EQ(host->entries()[0].message.caption, "Potvrzení");
      EXPECT_EQ(host->entries()[0].buttons, platform::Buttons::YesNoCancel);
      EXPECT_EQ(checked_left, 10);
    }
    EXPECT_EQ(d.result() == QDialog::Accepted, k.closed);
    EXPECT_EQ(d.State().left, k.left_after);
    EXPECT_EQ(d.SELevy->value(), k.left_after);
  }
  // Without a printer the engine's own check passes.
  TSestDlg plain(&definition);
  host->clear();
  QTest::mouseClick(plain.OKBtn, Qt::LeftButton);
  EXPECT_TRUE(host->entries().empty());
  EXPECT_EQ(plain.result(), QDialog::Accepted);
}

TEST_F(ReportSettingsTest, ADescriptionWithQuotesShowsAndSurvivesTheDefinitionText) {
  definition.Popis = definition.Nazev = "Mzdy \"2026\", leden";
  TSestDlg d(&definition);
  EXPECT_EQ(d.EditPopis->text(), QString::fromUtf8("Mzdy \"2026\", leden"));
  definition.groups[0]->expression = "\"A\"";
  re::TSestavaTyp back;
  back.SetPredloha(definition.WriteDefinition());
  EXPECT_EQ(back.Popis, "Mzdy \"2026\", leden");
  ASSERT_EQ(back.groups.size(), 1u);
  EXPECT_EQ(back.groups[0]->expression, "\"A\"");
}

TEST_F(ReportSettingsTest, DefinitionsAndSettingsFilesOfAnyContentOpen) {
  const std::vector<std::string> files = {
      "[FormatyPapiru]\r\nPocetFormatu=99999999\r\nFormat1=,,,\r\nFormat2=\"\r\n",
      "[FormatyPapiru]\r\nPocetFormatu=-4\r\n",
      std::string("\xff\xfe\x00garbage", 10),
  };
  for (const std::string& content : files) {
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << content;
    re::TSestavaTyp d;
    d.SetPredloha({"I,4,0,\"", "I,4,-7,x", "I,2,9,-5,0,999999,,,", "F", "S,1", std::string(3000, 'I')});
    d.IniFileName = ini;
    d.formats.Load(ini);
    TSestDlg dialog(&d);
    dialog.show();
    for (int i = 0; i < dialog.CBFormat->count(); ++i) dialog.ChooseFormat(i);
    for (int u : {1, 2, 3, 4, 0}) dialog.SetUnits(u);
    for (int row = 0; row < dialog.LBSkupiny->count(); ++row) dialog.LBSkupiny->setCurrentRow(row);
    QApplication::processEvents();
    EXPECT_GE(dialog.CBFormat->count(), 17);
  }
  TSestDlg without(nullptr);
  without.InsertGroup();
  without.AddFormat();
  EXPECT_EQ(without.LBSkupiny->count(), 0);
}

}  // namespace
}  // namespace pel::reportdesigner::forms
