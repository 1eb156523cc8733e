// The computation-parameters form driven as the clerk drives it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/app/AppContext.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/engine/StampPictures.h"
#include "editors/params/U_Par123.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "records/layouts/mvpzuj.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "tableview/engine/TableFormOpeners.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/tests/param_fixture.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "ui/tests/qt_test_app.h"
#include "ui/viewers/DatView3.h"

namespace fs = std::filesystem;

namespace pel::editors {
namespace {

using base::TReadLockResult;
using params::TParam;

// Base fixture for the form tests. The parameter file at path_, the company folder and the message
// host host_ come from the base class; this class adds a settings folder and the parameter objects
// the forms work on. Tests write the file first, open a form over it, drive its widgets, and read
// the file again through a separate object, so an assertion on stored data is about the file and
// not about the form's memory.
class ParamFormTest : public params::testing::ParamTest {
 protected:
  // The base set-up has to run first, because settings_ is built from the company root it
  // prepares. The Qt application must exist before a widget is constructed, so it is requested
  // here and not in the single tests.
  void SetUp() override {
    params::testing::ParamTest::SetUp();
    qt_test_app();
    settings_ = company_.root() + "SET/";
    fs::create_directories(settings_);
  }

  // Works on a TParam of its own, so a form sees the value when it is opened afterwards, not when
  // it is already open. The assertions are fatal for this helper alone: after a failure it returns
  // early, is marked as failed, and the test body goes on.
  void store(const char* key, const std::string& text) {
    auto p = TParam::Create(path_);
    ASSERT_TRUE(p->SetItemByKey(key, text)) << key;
    ASSERT_TRUE(p->WriteRecord(false));
  }
  // Reads through a newly created object, so a value the form merely holds in its fields or in its
  // own TParam does not show up here.
  std::string stored(const char* key) { return TParam::Create(path_)->ItemText(key); }
  // Probes the lock by trying to take it with a third object. Any result other than Read counts as
  // held. When the attempt succeeds the probe has become the holder itself, so it must unlock at
  // once; otherwise the next form opened in the test would find the record taken.
  bool someone_holds_lock() {
    auto other = TParam::Create(path_);
    const bool held = other->ReadRecord(true) != TReadLockResult::Read;
    if (!held) other->Unlock();
    return held;
  }

  // A full-access context: company allowed and edit right present by the struct's defaults, with a
  // monthly minimum of 20800. Tests change single members before passing it on. The pickers stay
  // empty, so a test that needs one supplies its own.
  ParamFormContext context() {
    ParamFormContext ctx;
    ctx.settings_dir = settings_;
    ctx.statutory_monthly_minimum = 20800;
    ctx.relabel = DefaultRelabelSteps();
    // The steps keep their defaults except for the action, which is replaced by a recorder that
    // reports success. The index is captured by value, so a step logs its own position: eight
    // steps run in order leave 0 to 7 in relabelled_. The captured this ties the context to the
    // fixture's lifetime.
    for (std::size_t i = 0; i < ctx.relabel.size(); ++i)
      ctx.relabel[i].run = [this, i] {
        relabelled_.push_back(static_cast<int>(i));
        return true;
      };
    return ctx;
  }
  // The form keeps a reference to its TParam, so the object is parked in the fixture, which
  // outlives the form held by the test body. The vector stores pointers, so a second open() may
  // grow it without moving the object the first form refers to. Two calls give two objects that
  // compete for the lock like two users.
  std::unique_ptr<TF_Aktualizace_parametru_vypoctu> open(ParamFormContext ctx) {
    params_.push_back(TParam::Create(path_));
    auto form = std::make_unique<TF_Aktualizace_parametru_vypoctu>(*params_.back(), std::move(ctx));
    form->show();
    return form;
  }
  // Searches the whole widget tree by object name, so a field on a page that is not in front is
  // found too. A missing or differently typed widget is reported but null is still returned, which
  // is why callers that go on to use the pointer at length assert it first.
  template <typename T = QLineEdit>
  static T* field(QWidget* form, const char* name) {
    T* w = form->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Replaces the text by key events sent to the widget itself. Keys pass through the field's key
  // filter, validator and length limit and raise textEdited, while setText raises no textEdited
  // and skips the validator. Tests that bypass typing on purpose call setText instead.
  static void retype(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  // Compares by number, so the expectation does not depend on how the field formats it or on the
  // decimal separator. A field that is missing or not numeric is reported and yields -1.
  static double value(QWidget* form, const char* name) {
    auto* e = dynamic_cast<ui::TDFDNumEdit*>(field(form, name));
    EXPECT_NE(e, nullptr) << name;
    return e ? e->Value() : -1;
  }
  static QAction* action(QWidget* form, const char* name) { return form->findChild<QAction*>(name); }

  // Ends with a slash, as the context's settings_dir requires; file names are appended to it
  // directly.
  std::string settings_;
  // Positions of the relabelling steps in the order they ran; empty means that a save did not
  // touch the plant number's files.
  std::vector<int> relabelled_;
  std::vector<std::unique_ptr<TParam>> params_;
};

TEST(ParamFormTableForm, Action1062OpensTableForm61) {
  // Table forms count from 0, the action codes from 1001.
  RegisterComputationParametersTableForm();
  // 1062 - 1001 = 61 must have an opener, while 1062 - 1000 = 62 must not: the second line catches
  // a registration that counts the action codes from the wrong base. The registry is shared by the
  // process, so it is emptied at the end to keep the opener from reaching other tests.
  EXPECT_NE(tableview::TableFormOpener(1062 - 1001), nullptr);
  EXPECT_EQ(tableview::TableFormOpener(1062 - 1000), nullptr);
  tableview::ClearTableFormOpeners();
}

TEST_F(ParamFormTest, OpensWithTheLockAndEveryNamedControl) {
  // The monthly minimum and the four hourly ones are stored at the values the opening would
  // otherwise raise them to. Without them the form would count as changed from the start, and the
  // checks for an unchanged form and a disabled save action could not hold.
  store("PMM01", "20800");
  const std::pair<const char*, const char*> hourly[] = {
      {"PMM11", "124.4"}, {"PMM21", "128.5"}, {"PMM31", "132.7"}, {"PMM41", "142.2"}};
  for (const auto& [key, minimum] : hourly) store(key, minimum);
  auto form = open(context());
  EXPECT_FALSE(form->IsChanged());
  // The keys are joined into one text so that a failure names the fields that did not bind instead
  // of just reporting a non-empty list.
  std::string unbound;
  for (const std::string& key : form->UnboundKeys()) unbound += key + " ";
  EXPECT_TRUE(form->UnboundKeys().empty()) << unbound;
  EXPECT_EQ(form->Access(), ParamAccess::Full);
  EXPECT_TRUE(form->LockHeld());
  EXPECT_TRUE(someone_holds_lock());
  EXPECT_FALSE(action(form.get(), "mUlozit")->isEnabled());
  auto* pages = field<QTabWidget>(form.get(), "PageControl1");
  ASSERT_EQ(pages->count(), 7);
  EXPECT_EQ(pages->tabText(6), QString::fromUtf8("Zpracovatelé"));
  for (const char* name :
       {"b_KonkretniRazitkoPodpisNahrat", "b_SpolecneRazitkoPodpisNahrat",
        "b_KonkretniRazitkoPodpisZrusit", "b_SpolecneRazitkoPodpisZrusit", "b_FiremniDoc",
        "b_Lau1", "b_CzNace", "b_KatProDov", "b_KodSrazkyStrav", "b_KodSrazkySkoda",
        "b_FU_NacistSestavilAktUcetni"})
    EXPECT_NE(form->findChild<QPushButton*>(name), nullptr) << name;
  for (const char* name : {"mUlozit", "mUkoncitBezKontrol", "mZavrit"})
    EXPECT_NE(action(form.get(), name), nullptr) << name;
  // No answer is queued: an unchanged form closes without a question, and the closing gives the
  // lock back.
  form->close();
  EXPECT_FALSE(someone_holds_lock());
}

// The help menu names the items' description, the contents and the
// version; the first two open their help topics.
TEST_F(ParamFormTest, TheHelpMenuOpensTheItemsDescriptionAndTheContents) {
  auto form = open(context());
  auto* help = form->findChild<QMenu*>("mNapoveda");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->title(), QString::fromUtf8("Nápověda"));
  QStringList texts;
  for (QAction* a : help->actions()) texts << a->text();
  EXPECT_EQ(texts, (QStringList{QString::fromUtf8("Popis položek parametrů"), "Obsah", "Verze"}));
  auto* print = form->findChild<QMenu*>("mTisk");
  ASSERT_NE(print, nullptr);
  ASSERT_EQ(print->actions().size(), 1);
  EXPECT_EQ(print->actions()[0]->text(), QString::fromUtf8("Tisk formuláře"));

  std::vector<int> topics;
  // The help opener sits in the application-wide context and captures a local vector by reference.
  // It is reset right after the two triggers, because a later call would write into a vector that
  // no longer exists.
  base::CurrentAppContext().openers.show_help = [&topics](int topic) { topics.push_back(topic); };
  action(form.get(), "mPopisPolozek")->trigger();
  action(form.get(), "mObsah")->trigger();
  base::CurrentAppContext().openers.show_help = nullptr;
  EXPECT_EQ(topics, (std::vector<int>{30013, 50000}));
  form->close();
}

// The year's statutory figures stand on the first page as they were handed
// over, an unknown one empty; typing into them changes neither them nor
// the form's changed state.
TEST_F(ParamFormTest, TheFirstPageShowsTheYearsStatutoryWageFigures) {
  ParamFormContext ctx = context();
  ctx.statutory_average_wage = 48967;
  // Zero stands for a figure that has not been announced; the row stays but its field is expected
  // empty rather than showing 0.
  ctx.statutory_max_social_base = 0;
  ctx.statutory_solidarity_limit = 146901;
  ctx.statutory_subsistence_amount = 16590;
  auto form = open(std::move(ctx));
  auto* group = field<QGroupBox>(form.get(), "gb_MzdoveUdaje");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), QString::fromUtf8("Mzdové údaje"));
  // The expected rows in their order from the top. Five of the values follow from the context,
  // 20800 from the shared one and an empty text for the zero; 2570 is not handed over, so it has
  // to come from the form itself.
  const std::pair<const char*, const char*> shown[] = {
      {"Zákonná min. mzda", "20800"},          {"Průměrná mzda", "48967"},
      {"Maximální vyměřovací základ pro SP", ""}, {"Mez pro 23% daň", "146901"},
      {"Základní sleva na poplatníka", "2570"}, {"Životní minimum a náklady na bydlení", "16590"},
  };
  auto* rows = dynamic_cast<QFormLayout*>(group->layout());
  ASSERT_NE(rows, nullptr);
  // (A stored minimum below the statutory one counts as a change already.)
  const bool changed = form->IsChanged();
  // The edited wage settings follow the figures shown.
  ASSERT_GT(rows->rowCount(), 6);
  // Rows are addressed by position, so the order is checked along with captions and values. The
  // typed 9 must leave the text as it was, which is stronger than asking whether the field is
  // read-only.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(shown[i].first);
    auto* label = qobject_cast<QLabel*>(rows->itemAt(i, QFormLayout::LabelRole)->widget());
    auto* e = qobject_cast<QLineEdit*>(rows->itemAt(i, QFormLayout::FieldRole)->widget());
    ASSERT_NE(label, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(shown[i].first));
    EXPECT_EQ(e->text(), QString::fromUtf8(shown[i].second));
    e->setFocus();
    QTest::keyClicks(e, "9");
    EXPECT_EQ(e->text(), QString::fromUtf8(shown[i].second));
  }
  EXPECT_EQ(form->IsChanged(), changed);
  form->close();
}

// Every field stands in its captioned group.
TEST_F(ParamFormTest, FieldsStandInTheirGroups) {
  auto form = open(context());
  // Object name of the group, its caption, and one field taken as a sample of its contents.
  const std::tuple<const char*, const char*, const char*> groups[] = {
      {"gb_Archivace", "Archivace - zálohy ( záložní adresáře )", "e_P044"},
      {"gb_MzdoveUdaje", "Mzdové údaje", "ne_P924"},
      {"gb_Dovolena", "Dovolená", "ne_P913"},
      {"gb_DruhVolna", "Druh volna ( typ - nárok)", "ne_P907"},
      {"gb_PrihlasenyUcetni", "Přihlášená/ý mzdová/ý účetní", "b_FiremniDoc"},
      {"gb_FiremniUdaje", "Firemní údaje", "chb_P301"},
      {"gb_PracovniRezimy", "Pracovní Režimy", "ne_P206"},
      {"gb_PraceSoNe", "Práce v So, Ne", "ne_P223"},
      {"gb_PracePrescas", "Práce přesčas", "ne_P211"},
      {"gb_PrescasSvatek", "Přesčas ve svátek", "ne_P213"},
      {"gb_Pohotovost", "Pohotovost", "ne_P216"},
      {"gb_ZtizeneProstredi", "Ztížené prostředí", "ne_P225"},
      {"gb_KonkurencniDolozka", "Konkurenční doložka", "ne_P330"},
      {"gb_PrispevkyOdborum", "Příspěvky odborům", "ne_P232"},
      {"gb_Odstupne", "Odstupné", "ne_P320"},
      {"gb_ProcentaNahrad", "Procenta náhrad při překážkách v práci", "ne_P219"},
      {"gb_NahradyPN", "Náhrady při prac. neschopnosti nad rámec zákona", "ne_P091"},
      {"gb_Stravne", "Stravné", "ne_P912"},
      {"gb_KodSrazkySkoda", "Kód srážky k uhrazení škody, za kterou odpovídá zaměstnanec", "ne_P233"},
      {"gb_Bankovky", "Bankovky", "ne_P019"},
      {"gb_KontoPracovniDoby", "Konto pracovní doby", "ne_P919"},
      {"gb_NarizenaDov", "Nařízená dov.", "ne_DN_12"},
      {"gb_Ostatni", "Ostatní", "chb_P325"},
      {"gb_KategorieZuctovani", "Kategorie zúčtování - vlastní názvy", "ne_PKZN5"},
      {"gb_Formulare", "Formuláře", "ne_p068"},
      {"gb_DoplneniUdaju", "Doplnění údajů na sestavách", "chb_P407"},
      {"gb_Export", "Export", "e_P910"},
      {"gb_Razitka", "Razítka", "b_SpolecneRazitkoPodpisZrusit"},
      {"gb_VyuctovaniPriloha1", "Vyúčtování daně z příjmu - Příloha 1", "e_NazevZujObce"},
      {"gb_PrijemcePlateb", "Příjemce plateb", "ne_P616"},
  };
  for (const auto& [name, caption, member] : groups) {
    SCOPED_TRACE(name);
    auto* group = field<QGroupBox>(form.get(), name);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QString::fromUtf8(caption));
    // The search starts at the group and not at the form, so it succeeds just when the field lies
    // inside that group.
    EXPECT_NE(group->findChild<QWidget*>(member), nullptr) << member;
  }
  // The working-time account is shown only to the companies of its list.
  EXPECT_TRUE(field<QGroupBox>(form.get(), "gb_KontoPracovniDoby")->isHidden());
  form->close();
}

// The check boxes and folders the form keeps by hand load what the record
// holds and store what the user left, in each item's own letters.
TEST_F(ParamFormTest, HandKeptBoxesAndFoldersLoadAndStore) {
  // The two boxes store different letters: P304 uses A and N, P325 uses 1 and 0. P301 is left
  // unset and must load as unchecked.
  store("P304", "A");
  store("P325", "1");
  store("P044", "C:\\UCTO\\");
  auto form = open(context());
  EXPECT_TRUE(field<QCheckBox>(form.get(), "chb_P304")->isChecked());
  EXPECT_TRUE(field<QCheckBox>(form.get(), "chb_P325")->isChecked());
  EXPECT_FALSE(field<QCheckBox>(form.get(), "chb_P301")->isChecked());
  EXPECT_EQ(field(form.get(), "e_P044")->text(), QString("C:\\UCTO\\"));
  auto* tabs = field<QTabWidget>(form.get(), "PageControl1");
  // Clicks the middle of the tab as a user would. The page check can refuse the change, so
  // arriving on the wanted page is verified before the test touches fields there.
  const auto go_to = [tabs](int page) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
    EXPECT_EQ(tabs->currentIndex(), page);
  };
  go_to(4);
  // The clicks toggle: P304 goes from A to N, P325 from 1 to 0, and P406, which nothing was stored
  // for, becomes A. Together they cover both directions and both letter pairs.
  for (const char* name : {"chb_P304", "chb_P325", "chb_P406"})
    QTest::mouseClick(field<QCheckBox>(form.get(), name), Qt::LeftButton);
  go_to(0);
  // Far down the page: reached by the keyboard.
  field<QCheckBox>(form.get(), "chb_P301")->setFocus();
  QTest::keyClick(field<QCheckBox>(form.get(), "chb_P301"), Qt::Key_Space);
  retype(field(form.get(), "e_P044"), "D:\\UCTO2\\");
  action(form.get(), "mUlozit")->trigger();
  // A refused save leaves the form changed. The host's messages are added to the failure text, so
  // the reason for the refusal can be read there; the same pattern follows most saves below.
  EXPECT_FALSE(form->IsChanged()) << host_->texts();
  const std::pair<const char*, const char*> expected[] = {
      {"P304", "N"}, {"P325", "0"}, {"P406", "A"}, {"P301", "A"}, {"P044", "D:\\UCTO2\\"}};
  for (const auto& [key, text] : expected) EXPECT_EQ(stored(key), text) << key;
  form->close();
}

// The representative's function is offered from the company's job
// functions as the opening finds them, the stored one selected.
TEST_F(ParamFormTest, TheRepresentativesFunctionComesFromTheCompanysFunctions) {
  {
    // The list is written in a block of its own and is gone before the form opens, so the form has
    // to read the function from the stored list.
    payrolldata::TExtObjectListExtMzdyCis functions(1);
    ASSERT_EQ(functions.Load(nullptr), core::LoadResult::Loaded);
    auto director = std::make_unique<payrolldata::Type_ExtCis_obj>(payrolldata::Type_ExtCis_obj::Buffer{});
    ASSERT_TRUE(director->SetItemByKey("ID", "7"));
    ASSERT_TRUE(director->SetItemByKey("Zkr", "ředitel"));
    ASSERT_TRUE(director->SetItemByKey("Obsah", "ředitel společnosti"));
    functions.Add(std::move(director));
    ASSERT_TRUE(functions.BeginEdit());
    ASSERT_TRUE(functions.SaveAll());
    functions.EndEdit();
  }
  store("P086", "7");
  auto form = open(context());
  auto* function = field<QComboBox>(form.get(), "ne_P086");
  ASSERT_NE(function, nullptr);
  // The entry is built from the ID and the full text, not from the short one: 7 and "ředitel
  // společnosti" are joined by three dots. Position 1 shows that one entry stands before the
  // company's functions.
  EXPECT_EQ(function->findText(QString::fromUtf8("7...ředitel společnosti")), 1) << function->count();
  EXPECT_EQ(function->currentText(), QString::fromUtf8("7...ředitel společnosti"));
  form->close();
}

// The place of work preset for new employees shows its municipality and
// ZÚJ name beside it; choosing none clears them.
TEST_F(ParamFormTest, ThePlaceOfWorkShowsItsNames) {
  {
    payrolldata::TExtObjectListMvpZuj places;
    ASSERT_EQ(places.Load({}), core::LoadResult::Loaded);
    auto place = std::make_unique<payrolldata::Type_MvpZuj_obj>();
    place->Fields().set(payrolldata::mvpzuj::MVPCI, 4);
    place->SetMunicipalityName("Brno-střed");
    place->SetAddress("Náměstí 1");
    places.Add(std::move(place));
    ASSERT_TRUE(places.BeginEdit());
    ASSERT_TRUE(places.SaveAll());
    places.EndEdit();
  }
  // Refers to the place by the number set as MVPCI above, so the opening has to find that place
  // and fill the name fields without any action by the user.
  store("P619", "4");
  auto form = open(context());
  auto* place = field<QComboBox>(form.get(), "ne_P619");
  ASSERT_NE(place, nullptr);
  // Compares the beginning of the entry, since further text may follow the address.
  EXPECT_TRUE(place->currentText().startsWith(QString::fromUtf8("4...Brno-střed - Náměstí 1"))) << place->currentText().toStdString();
  EXPECT_EQ(field(form.get(), "e_MistoVykonuObec")->text(), QString::fromUtf8("Brno-střed"));
  EXPECT_TRUE(field(form.get(), "e_MistoVykonuObec")->isReadOnly());
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // Home selects the first entry, the one for no place. A key press raises the combo's activated
  // signal like a real choice does, which setCurrentIndex would not. The window was made active
  // before, because focus takes effect only in an active window.
  place->setFocus();
  QTest::keyClick(place, Qt::Key_Home);
  EXPECT_EQ(place->currentIndex(), 0);
  EXPECT_EQ(field(form.get(), "e_MistoVykonuObec")->text(), QString());
  EXPECT_EQ(field(form.get(), "e_NazevZujObce")->text(), QString());
  form->close();
}

// The district social-security office, the country of work, the form of
// financial control and the print offsets are chosen from their lists and
// stored by their codes.
TEST_F(ParamFormTest, OfficeAndCountryListsKeepTheirCodes) {
  // One stored code for each kind of list: a number, a country's letters, a number with a long
  // description, and a negative offset. The code must lead to its entry, whose position in the
  // list may differ from the code.
  store("P059", "111");
  store("P323", "SK");
  store("P925", "4");
  store("p057", "-7");
  auto form = open(context());
  auto* office = field<QComboBox>(form.get(), "ne_P059");
  auto* country = field<QComboBox>(form.get(), "ne_P323");
  ASSERT_NE(office, nullptr);
  ASSERT_NE(country, nullptr);
  EXPECT_EQ(office->itemText(0), QString::fromUtf8("0...Nevyplněno"));
  EXPECT_EQ(office->currentText(), QString::fromUtf8("111...Praha 1"));
  EXPECT_EQ(country->itemText(0), QString("--"));
  EXPECT_TRUE(country->currentText().startsWith("SK...")) << country->currentText().toStdString();
  EXPECT_EQ(field<QComboBox>(form.get(), "ne_P925")->currentText(),
            QString::fromUtf8("4...ve většinovém vlastnictví s většinovým soukromým nebo družstevním podílem"));
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  office->setFocus();
  QTest::keyClick(office, Qt::Key_Down);
  EXPECT_EQ(office->currentText(), QString::fromUtf8("112...Praha 2"));
  // A print offset moves by one point either way from a negative one.
  auto* offset = field<QComboBox>(form.get(), "ne_p057");
  EXPECT_EQ(offset->currentText(), QString("-7"));
  offset->setFocus();
  QTest::keyClick(offset, Qt::Key_Down);
  EXPECT_EQ(offset->currentText(), QString("-6"));
  action(form.get(), "mUlozit")->trigger();
  EXPECT_FALSE(form->IsChanged()) << host_->texts();
  // The codes are read back and not the positions: one step down from 111 gives 112, and one step
  // down from -7 gives -6. The country was not touched and must come back as it was; trimming
  // makes the comparison independent of padding.
  EXPECT_EQ(TParam::Create(path_)->ItemValue("P059"), 112);
  EXPECT_EQ(TParam::Create(path_)->ItemValue("p057"), -6);
  EXPECT_EQ(core::TrimSpaces(stored("P323")), "SK");
  form->close();
}

// The signing natural person's date of birth is a date field of its own:
// typed, saved and shown again at the next opening (of a record whose tax
// office data are complete, which the reading keeps as they are).
TEST_F(ParamFormTest, TheSigningPersonsDateOfBirthIsKept) {
  store("P029", "CZ12345678");
  store("P604", "12345678");
  store("P608", "Firma s.r.o.");
  {
    // The block destroys the first form before the second is opened. A form still holding the lock
    // would leave the second one disabled.
    auto form = open(context());
    // The field is found as a plain line edit and then cast, so the test also fails when the item
    // is bound to an ordinary text field instead of a date field.
    auto* born = dynamic_cast<ui::TDFDDateEdit*>(field(form.get(), "e_P706"));
    ASSERT_NE(born, nullptr);
    retype(born, "15.03.1980");
    EXPECT_TRUE(form->IsChanged());
    action(form.get(), "mUlozit")->trigger();
    EXPECT_FALSE(form->IsChanged()) << host_->texts();
    EXPECT_EQ(stored("P706"), "15.03.1980");
    form->close();
  }
  auto form = open(context());
  auto* born = dynamic_cast<ui::TDFDDateEdit*>(field(form.get(), "e_P706"));
  ASSERT_NE(born, nullptr);
  EXPECT_EQ(born->AsDate(), (core::TYPDATUM{15, 3, 1980}));
  form->close();
}

// Rows that depend on the processed period: the holiday-pay switch of the
// month, and the first three days of sickness, paid apart until June 2019.
TEST_F(ParamFormTest, RowsOfTheProcessedPeriod) {
  // One processed period and what the form must show for it: the visible one of the twelve monthly
  // switches, whether the row for the first days of sickness is there, and the caption of the row
  // below it.
  struct Case {
    const char* month;
    const char* year;
    const char* shown_switch;
    bool first_days_shown;
    const char* sickness_caption;
  };
  // Periods on both sides of the change in the sickness rows: 7/2019 still shows the first days
  // and the caption "od 4. dne", 8/2019 shows neither. The last case repeats the later state in
  // another year and with a two-digit month.
  const Case cases[] = {
      {"6", "2019", "ne_PNS06", true, "Pracovní neschopnost od 4. dne"},
      {"7", "2019", "ne_PNS07", true, "Pracovní neschopnost od 4. dne"},
      {"8", "2019", "ne_PNS08", false, "Pracovní neschopnost"},
      {"12", "2026", "ne_PNS12", false, "Pracovní neschopnost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown_switch);
    // Month and year go into the file before the form is created, and a new form is opened for
    // each case, since the rows follow the period found there.
    store("P016", c.month);
    store("P015", c.year);
    auto form = open(context());
    for (int m = 1; m <= 12; ++m) {
      // Pads the month to two digits, so 6 gives ne_PNS06 and 12 gives ne_PNS12.
      const std::string name = "ne_PNS" + std::string(m < 10 ? "0" : "") + std::to_string(m);
      // Exactly the switch named in the case may be shown, the other eleven must be hidden.
      // isHidden reports an explicit hiding of the widget itself; isVisible would be false for a
      // whole page that is not in front and could not tell the rows apart.
      EXPECT_EQ(field<QWidget>(form.get(), name.c_str())->isHidden(), name != c.shown_switch) << name;
    }
    EXPECT_EQ(field<QWidget>(form.get(), "ne_P089")->isHidden(), !c.first_days_shown);
    auto* rows = dynamic_cast<QFormLayout*>(field<QGroupBox>(form.get(), "gb_NahradyPN")->layout());
    auto* label = qobject_cast<QLabel*>(rows->labelForField(field<QWidget>(form.get(), "ne_P091")));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(c.sickness_caption));
    form->close();
  }
}

TEST_F(ParamFormTest, SecondUserGetsTheDisabledFormAndLeavesWithEsc) {
  auto first = open(context());
  // The second form has its own TParam over the same file, so it meets the lock of the first one
  // just as another user would.
  auto second = open(context());
  EXPECT_EQ(second->Access(), ParamAccess::Disabled);
  EXPECT_FALSE(second->LockHeld());
  EXPECT_EQ(second->findChild<QLabel*>("StatusBar1")->text().trimmed(), QString::fromUtf8("Nepodařilo se \"zamknout\""));
  auto* pages = field<QTabWidget>(second.get(), "PageControl1");
  EXPECT_FALSE(pages->widget(0)->isEnabled());
  // Esc must be enough to leave a disabled form, and without a question, since nothing could have
  // been changed in it.
  QTest::keyClick(second.get(), Qt::Key_Escape);
  EXPECT_FALSE(second->isVisible());
  // The second form released nothing: the first still holds the record.
  EXPECT_TRUE(someone_holds_lock());
  first->close();
  EXPECT_FALSE(someone_holds_lock());
}

TEST_F(ParamFormTest, SaveKeepsTheLockAndTheCloseReleasesIt) {
  auto form = open(context());
  retype(field(form.get(), "ne_P017"), "40");
  EXPECT_TRUE(action(form.get(), "mUlozit")->isEnabled());
  action(form.get(), "mUlozit")->trigger();
  EXPECT_FALSE(form->IsChanged()) << host_->texts();
  EXPECT_FALSE(action(form.get(), "mUlozit")->isEnabled());
  EXPECT_TRUE(form->isVisible());
  // Read by a separate object while the form still holds the lock: 40 typed hours are stored as
  // 4000 hundredths, and plain reading does not need the lock.
  EXPECT_EQ(TParam::Create(path_)->ItemValue("P017"), 4000);
  EXPECT_TRUE(someone_holds_lock());
  EXPECT_TRUE(relabelled_.empty());  // the plant number did not change
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(someone_holds_lock());
}

// The company's week is kept in hundredths of an hour, as the computation,
// the start-up and the reports read it: the form shows and takes hours.
TEST_F(ParamFormTest, TheWeeklyWorkingTimeIsShownAndTypedInHours) {
  // The stored hundredths, the hours expected on the screen, the text typed over them and the
  // hundredths expected afterwards.
  struct Case {
    const char* stored;
    double shown;
    const char* typed;
    int kept;
  };
  // Both cases involve a fraction, one on the way in and one on the way out: 37,5 typed becomes
  // 3750, and 3875 stored is shown as 38.75.
  const Case cases[] = {{"4000", 40, "37,5", 3750}, {"3875", 38.75, "40", 4000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store("P017", c.stored);
    {
      auto form = open(context());
      EXPECT_DOUBLE_EQ(value(form.get(), "ne_P017"), c.shown);
      retype(field(form.get(), "ne_P017"), c.typed);
      action(form.get(), "mUlozit")->trigger();
      EXPECT_FALSE(form->IsChanged()) << host_->texts();
      form->close();
    }
    auto saved = TParam::Create(path_);
    EXPECT_EQ(saved->ItemValue("P017"), c.kept);
    // The accessor used elsewhere has to agree with the stored number: 3750 / 100.0 = 37.5. The
    // divisor is a floating number because an integer division would cut the result to 37.
    EXPECT_DOUBLE_EQ(saved->GetWeeklyWorkingHours(), c.kept / 100.0);
  }
}

TEST_F(ParamFormTest, AStoredValueOutsideItsListSurvivesTheSave) {
  store("PT101", "7");
  auto form = open(context());
  // Another field is changed so that a real save takes place. The stored 7, which the combo cannot
  // show as one of its entries, must then be left alone instead of being replaced by an empty or
  // first choice.
  retype(field(form.get(), "ne_P017"), "40");
  action(form.get(), "mUlozit")->trigger();
  EXPECT_FALSE(form->IsChanged()) << host_->texts();
  EXPECT_EQ(TParam::Create(path_)->ItemValue("P017"), 4000);
  EXPECT_EQ(TParam::Create(path_)->ItemValue("PT101"), 7);
}

TEST_F(ParamFormTest, ThePayslipTypeComboSwitchesTheBirthdayWishes) {
  // A file from before the type: a narrow/wide letter in its place.
  auto bytes = params::testing::read_bytes(path_);
  // The type is kept as a character at offset 1921, with a 1 before it at 1920. The letter W put
  // there is no known type; after the save the same place must hold the character 7 and the byte
  // before it must still be 1.
  bytes[1920] = 1;
  bytes[1921] = 'W';
  params::testing::write_bytes(path_, bytes);
  {
    auto form = open(context());
    auto* type = field<QComboBox>(form.get(), "ne_PX101");
    ASSERT_EQ(type->count(), 2);
    // With an unknown letter stored, the form falls back to the first entry, type 6. Index 1
    // chosen below is the entry of type 7.
    EXPECT_EQ(type->currentText(), QString::fromUtf8("6...bez blahopřání-narozeniny"));
    type->setCurrentIndex(1);
    action(form.get(), "mUlozit")->trigger();
    EXPECT_FALSE(form->IsChanged()) << host_->texts();
    form->close();
  }
  EXPECT_EQ(TParam::Create(path_)->ItemValue("PX101"), 7);
  const auto f = params::testing::read_bytes(path_);
  EXPECT_EQ(f[1920], 1);
  EXPECT_EQ(f[1921], '7');
  auto again = open(context());
  EXPECT_EQ(field<QComboBox>(again.get(), "ne_PX101")->currentText(),
            QString::fromUtf8("7...s blahopřáním-narozeniny"));
}

TEST_F(ParamFormTest, ChangedPlantNumberRelabelsTheEightFiles) {
  auto form = open(context());
  retype(field(form.get(), "ne_P007"), "3");
  action(form.get(), "mUlozit")->trigger();
  // All eight steps run once and in their order. The steps here report success, so nothing cuts
  // the sequence short; saving without a new plant number leaves this list empty, as the test of
  // the lock shows.
  EXPECT_EQ(relabelled_, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(TParam::Create(path_)->ItemValue("P007"), 3);
}

TEST_F(ParamFormTest, ClosingAChangedFormAsks) {
  auto form = open(context());
  retype(field(form.get(), "ne_P017"), "38");
  // Answers are queued before the close, because the question is asked and answered inside that
  // call. After Cancel the form is still open and still changed, so the second close asks again
  // and needs an answer of its own.
  host_->queue_answer(platform::Answer::Cancel);  // "Storno" stays
  form->close();
  EXPECT_TRUE(form->isVisible());
  host_->queue_answer(platform::Answer::No);  // discards
  form->close();
  EXPECT_FALSE(form->isVisible());
  // 0 is what the file held before: the 38 typed into the form was dropped. Discarding must
  // release the lock just as a close after saving does.
  EXPECT_EQ(TParam::Create(path_)->ItemValue("P017"), 0);
  EXPECT_FALSE(someone_holds_lock());
}

TEST_F(ParamFormTest, UserWithoutTheRightBitChangesOnlySomeItems) {
  // March becomes the processed month, which makes PNS03 a row that steers the computation. The
  // lists below rely on it: PNS03 is expected read-only and PNS04 editable.
  store("P016", "3");
  ParamFormContext ctx = context();
  ctx.has_edit_right = false;
  auto form = open(std::move(ctx));
  EXPECT_EQ(form->Access(), ParamAccess::Restricted);
  EXPECT_EQ(form->findChild<QLabel*>("StatusBar1")->text().trimmed(),
            QString::fromUtf8("Nemáte dostatečná práva editovat všechny údaje, pouze některé"));
  EXPECT_TRUE(field(form.get(), "ne_P201")->isReadOnly());
  // A negative tag marks a control made read-only. The long lists below use the tag because they
  // include combo boxes, which have no read-only property to ask for.
  EXPECT_LT(field(form.get(), "ne_P201")->property("tag").toInt(), 0);
  EXPECT_FALSE(field(form.get(), "ne_P327")->isReadOnly());
  EXPECT_FALSE(field(form.get(), "ne_P712")->isReadOnly());
  // Every item that steers the computation is only shown, the processed
  // month's holiday pay row among them; the accounting day, the other
  // months' rows, the reports' PDF password and the signing persons stay editable.
  const auto bound = [&form](const char* key) -> QWidget* {
    // Finds the control by its key whatever its prefix, so P003 matches ne_P003 as well as
    // cb_P003. The pattern is anchored at both ends, so a key cannot match a longer name. No match
    // or more than one gives null, which the callers assert against.
    const auto found = form->findChildren<QWidget*>(QRegularExpression(QString("^[a-z]+_%1$").arg(key)));
    return found.size() == 1 ? found.front() : nullptr;
  };
  for (const char* key :
       {"P003", "P029", "P007", "P088", "P017",  "P084",  "P321",  "P913",  "P902",  "P901", "P920", "P906", "P907",
        "P041", "P018", "P031", "P011", "P908",  "P073",  "P046",  "P012",  "P004",  "P903", "P006", "P034", "P905",
        "P302", "P233", "P912", "P035", "P924",  "P038",  "P040",  "P201",  "P203",  "P204", "P205", "P206", "P207",
        "P208", "P209", "P210", "P211", "P212",  "P213",  "P214",  "P216",  "P221",  "P222", "P223", "P224", "P225",
        "P226", "P227", "P228", "P229", "P089",  "P090",  "P091",  "P218",  "P219",  "P220", "P318", "P319", "P320",
        "P230", "P231", "P232", "P330", "PMM01", "PMM11", "PMM21", "PMM31", "PMM41", "PNS03"}) {
    ASSERT_NE(bound(key), nullptr) << key;
    EXPECT_LT(bound(key)->property("tag").toInt(), 0) << key << " stays editable";
  }
  // Editable samples. A control without the property reads as 0 and so passes as editable; what
  // must not appear here is a negative tag.
  for (const char* key : {"P404", "P327", "P712", "PNS04"}) {
    ASSERT_NE(bound(key), nullptr) << key;
    EXPECT_GE(bound(key)->property("tag").toInt(), 0) << key << " is read-only";
  }
}

TEST_F(ParamFormTest, RestrictedCompanyTakesNoLockAndNeverWrites) {
  ParamFormContext ctx = context();
  // The company restriction is tested on its own, with the user's edit right left in place. In
  // this mode the form opens without trying to keep the record, which the two lock checks confirm.
  ctx.company_allowed = false;
  auto form = open(std::move(ctx));
  EXPECT_EQ(form->findChild<QLabel*>("StatusBar1")->text().trimmed(),
            QString::fromUtf8("Nemáte povolenou editaci některých položek parametrů"));
  EXPECT_FALSE(form->LockHeld());
  EXPECT_FALSE(someone_holds_lock());
  retype(field(form.get(), "ne_P712"), "Nova");
  // P712 can still be typed into, so the save action is reached, but without the lock it ends in
  // the message. The form must stay changed, as the text is not stored, and the file must still
  // hold an empty item.
  action(form.get(), "mUlozit")->trigger();
  EXPECT_TRUE(host_->saw(kParamNotLocked));
  EXPECT_TRUE(form->IsChanged());
  EXPECT_EQ(stored("P712"), "");
}

TEST_F(ParamFormTest, PostcodeLau1AndTaxOfficeDic) {
  // The postcode is stored without a space and shown with one: 11000 appears as 110 00 and has to
  // return to the file as 11000. P097 is left empty to check that the entry "--" is shown for it
  // and that a save stores an empty text, not the two dashes.
  store("P013", "11000");
  auto form = open(context());
  EXPECT_EQ(field(form.get(), "e_P013")->text(), "110 00");
  EXPECT_EQ(field<QComboBox>(form.get(), "cb_P097")->currentText(), "--");
  // The tax number typed here feeds P604: with type P the field takes 12345678, without the CZ
  // prefix, and is locked against typing. Switching to type L makes it editable again.
  retype(field(form.get(), "ne_P029"), "CZ12345678");
  auto* type = field<QComboBox>(form.get(), "ne_P403");
  type->setCurrentIndex(1);  // 'P'
  EXPECT_EQ(field(form.get(), "ne_P604")->text(), "12345678");
  EXPECT_TRUE(field(form.get(), "ne_P604")->isReadOnly());
  type->setCurrentIndex(2);  // 'L'
  EXPECT_FALSE(field(form.get(), "ne_P604")->isReadOnly());
  action(form.get(), "mUlozit")->trigger();
  EXPECT_EQ(stored("P013"), "11000");
  EXPECT_EQ(stored("P097"), "");
}

TEST_F(ParamFormTest, TypingIntoTheFortyHourColumnDerivesTheOthers) {
  auto form = open(context());
  // The opening raised the empty columns to their minimums; clear them.
  for (const char* name : {"ne_PMM21", "ne_PMM31", "ne_PMM41"})
    field(form.get(), name)->setText("0");
  // Typed by keys, because the derivation follows the user's typing. From 130 the other three
  // columns become 134.2, 138.7 and 148.6, all to one decimal place.
  retype(field(form.get(), "ne_PMM11"), "130");
  EXPECT_EQ(value(form.get(), "ne_PMM21"), 134.2);
  EXPECT_EQ(value(form.get(), "ne_PMM31"), 138.7);
  EXPECT_EQ(value(form.get(), "ne_PMM41"), 148.6);
}

TEST_F(ParamFormTest, StoredMinimumBelowTheStatutoryOneCountsAsChanged) {
  auto form = open(context());
  // Nothing has been typed. The opening itself replaced the missing minimums by 20800 and 124.4,
  // and these differ from the file, so the form must count as changed for them to be saved.
  EXPECT_TRUE(form->IsChanged());
  EXPECT_EQ(value(form.get(), "ne_PMM01"), 20800);
  EXPECT_EQ(value(form.get(), "ne_PMM11"), 124.4);
}

TEST_F(ParamFormTest, PasswordWithBadCharactersKeepsTheUserOnThePage) {
  auto form = open(context());
  auto* pages = field<QTabWidget>(form.get(), "PageControl1");
  pages->setCurrentIndex(4);
  ASSERT_EQ(pages->currentIndex(), 4);
  // The five rows of both columns are filled in, so the page check finds nothing missing there and
  // what holds the user back is the password below.
  for (int row = 1; row <= 5; ++row) {
    field(form.get(), ("ne_PKZZ" + std::to_string(row)).c_str())->setText("Z");
    field(form.get(), ("ne_PKZN" + std::to_string(row)).c_str())->setText("N");
  }
  // The letters a and b are accepted. The space, the apostrophe and the accented letter are not,
  // and the message lists these three in the order they occur; the second blank after the colon in
  // the expected text is the refused space.
  field(form.get(), "ne_P327")->setText(QString::fromUtf8("a b'č"));
  // The page is changed by program here, not by a click: the page check has to bring the index
  // back to 4 in that case too.
  pages->setCurrentIndex(5);
  EXPECT_EQ(pages->currentIndex(), 4);
  EXPECT_TRUE(host_->saw("Heslo nesmí obsahovat znaky:  'č\r"));
}

// The social-security variable symbol, the tax number and the legal
// person's ID take digits only: other typed characters are dropped, and a
// stored text with others keeps the user on the field when he leaves it.
TEST_F(ParamFormTest, DigitsOnlyFieldsDropOtherKeysAndRefuseOtherCharacters) {
  // The bad characters come from the file, since typing could not produce them. This is the one
  // way to reach the check made when the field is left.
  store("P088", "12 3a");
  auto form = open(context());
  auto* symbol = field(form.get(), "ne_P088");
  QWidget* next = field<QComboBox>(form.get(), "ne_P004");
  ASSERT_NE(next, nullptr);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  symbol->setFocus();
  ASSERT_TRUE(symbol->hasFocus());
  next->setFocus();
  // Lets queued events run before the state is judged, so that a focus change still waiting in the
  // queue is carried out. The message count of one then also shows that returning the focus did
  // not set off the check a second time.
  QApplication::processEvents();
  ASSERT_EQ(host_->entries().size(), 1u) << host_->texts();
  EXPECT_EQ(host_->entries()[0].message.caption, "Chyba");
  // The refused characters are listed with commas between them, and a space is written out as the
  // word "mezera", as it could not be seen otherwise. The digits of the stored text are not
  // listed.
  EXPECT_TRUE(host_->saw(symbol->toolTip().toStdString() + "\r: obsahuje nepovolené znaky \"mezera,a\""))
      << ::testing::PrintToString(host_->entries()[0].message.text);
  EXPECT_TRUE(symbol->hasFocus());
  symbol->selectAll();
  QTest::keyClick(symbol, Qt::Key_Delete);
  // Characters are refused one at a time, so the digits around them still arrive: 4x5 6 becomes
  // 456. The Backspace that follows checks that the filter lets editing keys through.
  QTest::keyClicks(symbol, "4x5 6");
  EXPECT_EQ(symbol->text(), "456");
  QTest::keyClick(symbol, Qt::Key_Backspace);
  EXPECT_EQ(symbol->text(), "45");
  const std::size_t shown = host_->entries().size();
  next->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(next->hasFocus());
  EXPECT_EQ(host_->entries().size(), shown);
  form->close();
}

TEST_F(ParamFormTest, StampLoadedByUser7BecomesRP007) {
  testsupport::TestCurrentUser user({.ID = 7, .Login = "novak"});
  const std::string chosen = company_.root() + "stick/STAMP.JPG";
  // The content begins the way a JPEG file does, because the form judges the file by its content
  // and not just by its ending.
  params::testing::write_bytes(chosen, {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3});
  ParamFormContext ctx = context();
  // The lambda refers to the local path, which is declared before the form and therefore outlives
  // it.
  ctx.choose_picture = [&] { return chosen; };
  auto form = open(std::move(ctx));
  field<QPushButton>(form.get(), "b_KonkretniRazitkoPodpisNahrat")->click();
  // The user's ID is padded to three digits, so 7 gives RP_007.JPG in the settings folder. The
  // label must then show that file and not the one chosen from the other folder.
  EXPECT_TRUE(fs::exists(settings_ + "RP_007.JPG"));
  EXPECT_EQ(field<QLabel>(form.get(), "img_KonkretniRazitkoPodpis")->property("picture").toString(),
            QString::fromStdString(settings_ + "RP_007.JPG"));
  EXPECT_TRUE(action(form.get(), "mUlozit")->isEnabled());
}

// Between an amount and its percentage: "min." when both are set, "nebo"
// otherwise, from the stored values and as the user types.
TEST_F(ParamFormTest, AmountOrPercentageRatesShowHowTheyJoin) {
  // P203 gets an amount without a percentage, while P207 and P222 are set as a pair. So of the six
  // pairs one starts with both values and reads "min.", and one shows that an amount alone is not
  // enough for it.
  store("P203", "10");
  store("P207", "20");
  store("P222", "25");
  auto form = open(context());
  // The keys of an amount and of its percentage, and the word expected between them. The joining
  // label is named after the amount's key.
  struct Pair {
    const char* amount;
    const char* percent;
    const char* shown;
  };
  for (const Pair& c : {Pair{"P203", "P226", "nebo"}, Pair{"P204", "P227", "nebo"}, Pair{"P228", "P229", "nebo"},
                        Pair{"P205", "P221", "nebo"}, Pair{"P207", "P222", "min."}, Pair{"P208", "P223", "nebo"}}) {
    SCOPED_TRACE(c.amount);
    auto* join = field<QLabel>(form.get(), (std::string("lb_nebo_") + c.amount).c_str());
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->text().toStdString(), c.shown);
    auto* layout = qobject_cast<QFormLayout*>(join->parentWidget()->layout());
    ASSERT_NE(layout, nullptr);
    // The rows start at -1, the value for a widget that is not in the layout. The label must have
    // a row of its own directly between the two fields: an amount in row 4 would mean the label in
    // row 5 and the percentage in row 6.
    int amount_row = -1, join_row = -1, percent_row = -1;
    QFormLayout::ItemRole role{};
    layout->getWidgetPosition(field(form.get(), (std::string("ne_") + c.amount).c_str()), &amount_row, &role);
    layout->getWidgetPosition(join, &join_row, &role);
    layout->getWidgetPosition(field(form.get(), (std::string("ne_") + c.percent).c_str()), &percent_row, &role);
    EXPECT_EQ(join_row, amount_row + 1);
    EXPECT_EQ(percent_row, join_row + 1);
  }
  // Checks both directions while typing. A 5 added to the stored amount 10 completes the pair and
  // gives "min."; a 0 typed over the amount 20 counts as not set and gives "nebo" again although
  // the percentage is still there.
  retype(field(form.get(), "ne_P226"), "5");
  EXPECT_EQ(field<QLabel>(form.get(), "lb_nebo_P203")->text(), "min.");
  retype(field(form.get(), "ne_P207"), "0");
  EXPECT_EQ(field<QLabel>(form.get(), "lb_nebo_P207")->text(), "nebo");
}

TEST_F(ParamFormTest, CategoryAndDayTypesDriveTheirFields) {
  auto form = open(context());
  auto* category = field<QComboBox>(form.get(), "ne_P084");
  // An index is a position and not a code: position 5 holds category 8, whose 30 days are fixed,
  // so the field is filled and disabled. Position 2 holds category 2, where the days are typed, so
  // the field must be enabled again.
  category->setCurrentIndex(5);  // 8...30 dnů
  EXPECT_EQ(value(form.get(), "ne_P321"), 30);
  EXPECT_FALSE(field(form.get(), "ne_P321")->isEnabled());
  category->setCurrentIndex(2);  // 2...jiný počet dnů
  EXPECT_TRUE(field(form.get(), "ne_P321")->isEnabled());
  field<QComboBox>(form.get(), "ne_P902")->setCurrentIndex(3);  // 10...(HOD)
  // The hour-based choice swaps the two fields, showing P920 and hiding P901. isVisibleTo asks
  // about the visibility within the form, independent of whether the window itself is on the
  // screen.
  EXPECT_TRUE(field(form.get(), "ne_P920")->isVisibleTo(form.get()));
  EXPECT_FALSE(field(form.get(), "ne_P901")->isVisibleTo(form.get()));
}

// The form as the program opens it: each picker button opens its kind's
// code list on the field's value and takes the chosen line over, and
// "Firemní dokumentace" opens the viewer on the company's folder.
TEST_F(ParamFormTest, OpenedFromTheProgramItsPickersAndDocumentsButtonWork) {
  const std::string docs = company_.root() + "DOCS";
  store("P329", docs);
  store("P302", "3");
  struct Case {
    const char* button;
    int table_form;  // of the button's code-list kind
    const char* field;
    const char* chosen;
  };
  const Case cases[] = {
      {"b_KatProDov", 62, "ne_P084", "8"},
      {"b_KodSrazkyStrav", 75, "ne_P302", "41"},
  };
  std::vector<std::pair<int, std::string>> opened;  // table form, the value it opened on
  for (const Case& c : cases)
    tableview::RegisterTableFormOpener(c.table_form, [&opened, c](const tableview::TTableFormCall& call) {
      // Stands in for the code list. On the way in, the first item of the selection is the field's
      // current value, which is recorded; on the way out, the selection is replaced by two items,
      // of which the second is the chosen code.
      opened.emplace_back(call.form, call.selection && !call.selection->empty() ? call.selection->front() : "");
      if (call.selection) *call.selection = {"", c.chosen};
      return false;
    });
  std::vector<std::string> shown_fields;
  std::string viewer_text;
  // The form is shown modally, so the call further down does not return until it is closed. The
  // steps are therefore queued now and run inside the form's own event loop, where the active
  // modal widget is the form.
  QTimer::singleShot(0, [&] {
    QWidget* form = QApplication::activeModalWidget();
    ASSERT_NE(form, nullptr);
    for (const Case& c : cases) {
      field<QPushButton>(form, c.button)->click();
      auto* combo = form->findChild<QComboBox*>(c.field);
      // The two kinds of field show the code differently. A combo entry starts with it, so its
      // first character is taken, which is enough for the one-digit 8; a line edit holds the bare
      // code and is trimmed.
      shown_fields.push_back(combo ? combo->currentText().left(1).toStdString()
                                   : core::TrimSpaces(field(form, c.field)->text().toStdString()));
    }
    // The click on the documents button opens a second modal window and waits in it. This inner
    // step is queued before the click, reads the viewer's caption and closes it, which lets the
    // click return.
    QTimer::singleShot(0, [&] {
      if (auto* viewer = dynamic_cast<ui::TFileViewFormDokumenty*>(QApplication::activeModalWidget())) {
        viewer_text = viewer->LbPopis->text().toStdString();
        viewer->reject();
      }
    });
    field<QPushButton>(form, "b_FiremniDoc")->click();
    // The taken codes have changed the form, so the forced close asks. The Yes must be waiting
    // before the action is triggered.
    host_->queue_answer(platform::Answer::Yes);
    action(form, "mUkoncitBezKontrol")->trigger();
  });
  ShowComputationParametersForm();
  // The registered openers hold a reference to the local list of calls, so they are removed before
  // this test ends.
  tableview::ClearTableFormOpeners();
  // The lists were opened in the order of the clicks and on the fields' values: 0 for the
  // category, which was not stored, and 3 as stored for the meal deduction.
  EXPECT_EQ(opened, (std::vector<std::pair<int, std::string>>{{62, "0"}, {75, "3"}}));
  EXPECT_EQ(shown_fields, (std::vector<std::string>{"8", "41"}));
  EXPECT_EQ(viewer_text, "Firemní dokumentace");
  // The test does not create this folder itself; it has to exist once the documents button has
  // been used.
  EXPECT_TRUE(fs::is_directory(docs + "/Firma"));
}

TEST_F(ParamFormTest, RestrictedPickersOnlyShowTheirListsButLau1StillChanges) {
  std::vector<std::pair<int, bool>> asked;
  ParamFormContext ctx = context();
  ctx.has_edit_right = false;
  // Returns a code in view-only mode too. The unchanged category therefore proves that the form
  // ignores the answer when the list was opened just for viewing, and not that there was no
  // answer.
  ctx.pick_code = [&](int kind, const std::string&, bool view_only) {
    asked.emplace_back(kind, view_only);
    return kind == 17 ? std::string("CZ0100") : std::string("8");
  };
  auto form = open(std::move(ctx));
  const int before = field<QComboBox>(form.get(), "ne_P084")->currentIndex();
  field<QPushButton>(form.get(), "b_KatProDov")->click();
  EXPECT_EQ(field<QComboBox>(form.get(), "ne_P084")->currentIndex(), before);
  field<QPushButton>(form.get(), "b_Lau1")->click();
  EXPECT_EQ(field<QComboBox>(form.get(), "cb_P097")->currentText(), "CZ0100...Praha");
  // For a restricted user the category list is asked for as view-only, while the district list,
  // whose field stays editable, is asked for as changeable.
  EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{19, true}, {17, false}}));
}

TEST_F(ParamFormTest, ForcedCloseAsksOnlyForAChangedFormAndSavesNothing) {
  auto form = open(context());
  retype(field(form.get(), "ne_P017"), "38");
  // The question differs from the one at a normal close: there No discards and closes, here No
  // means staying and Yes means leaving without saving. After the Yes the file still holds 0 and
  // the lock is free.
  host_->queue_answer(platform::Answer::No);
  action(form.get(), "mUkoncitBezKontrol")->trigger();
  EXPECT_TRUE(form->isVisible());
  host_->queue_answer(platform::Answer::Yes);
  action(form.get(), "mUkoncitBezKontrol")->trigger();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(TParam::Create(path_)->ItemValue("P017"), 0);
  EXPECT_FALSE(someone_holds_lock());
}

TEST_F(ParamFormTest, PicturesAndCompiledByFromTheLoggedInUser) {
  testsupport::TestCurrentUser user({.ID = 7, .Login = "novak"});
  const std::string script = company_.root() + "stick/STAMP.JPG";
  // The name ends in .JPG but the content is a script's beginning. It must be refused by content:
  // message shown, nothing placed in the settings folder, and the form not marked as changed.
  params::testing::write_bytes(script, {'#', '!', '/', 'b', 'i', 'n'});
  ParamFormContext ctx = context();
  ctx.choose_picture = [&] { return script; };
  ctx.user = {.ID = 7, .First = "Eva", .Last = "Nováková", .Email = "eva@example.cz"};
  auto form = open(std::move(ctx));
  action(form.get(), "mUlozit")->trigger();  // the raised minimums are stored first
  ASSERT_FALSE(form->IsChanged());
  field<QPushButton>(form.get(), "b_SpolecneRazitkoPodpisZrusit")->click();
  EXPECT_FALSE(form->IsChanged());  // nothing to remove
  field<QPushButton>(form.get(), "b_KonkretniRazitkoPodpisNahrat")->click();
  EXPECT_FALSE(form->IsChanged());
  EXPECT_FALSE(fs::exists(settings_ + "RP_007.JPG"));
  EXPECT_TRUE(host_->saw(kStampNotJpeg));
  // Fills the fields of the person who compiled the forms from the user in the context: the
  // surname goes to P712 and the e-mail to P716. This does count as a change.
  field<QPushButton>(form.get(), "b_FU_NacistSestavilAktUcetni")->click();
  EXPECT_EQ(field(form.get(), "ne_P712")->text(), QString::fromUtf8("Nováková"));
  EXPECT_EQ(field(form.get(), "ne_P716")->text(), "eva@example.cz");
  EXPECT_TRUE(form->IsChanged());
}

// The district (LAU 1) and the labour-office branch are chosen from their
// lists and stored by their codes; a stored district the list does not know
// survives a save untouched.
TEST_F(ParamFormTest, DistrictAndLabourOfficeBranchAreChosenFromTheirLists) {
  store("P097", "CZ0201");
  store("P921", "15");
  {
    auto form = open(context());
    auto* district = field<QComboBox>(form.get(), "cb_P097");
    auto* branch = field<QComboBox>(form.get(), "ne_P921");
    ASSERT_NE(district, nullptr);
    ASSERT_NE(branch, nullptr);
    // The 79 entries include the leading "--", which leaves 78 districts. The branch list has 16,
    // the entry for none and the codes 1 to 15, so there an entry's position equals its code.
    EXPECT_EQ(district->count(), 79);
    EXPECT_EQ(district->itemText(0), "--");
    EXPECT_EQ(district->currentText(), QString::fromUtf8("CZ0201...Benešov"));
    ASSERT_EQ(branch->count(), 16);
    EXPECT_EQ(branch->itemText(0), "0...Nenastaveno");
    EXPECT_EQ(branch->itemText(2), QString::fromUtf8("2...Krajská pobočka pro hlavní město Prahu"));
    EXPECT_EQ(branch->currentText(), QString::fromUtf8("15...Krajská pobočka ve Zlíně"));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    district->setFocus();
    // One step down moves to the neighbouring district, and its code CZ0202 must be stored without
    // the name shown beside it. Home in the branch list selects the entry for none, which is
    // stored as 0.
    QTest::keyClick(district, Qt::Key_Down);
    EXPECT_EQ(district->currentText(), QString::fromUtf8("CZ0202...Beroun"));
    branch->setFocus();
    QTest::keyClick(branch, Qt::Key_Home);
    action(form.get(), "mUlozit")->trigger();
    EXPECT_FALSE(form->IsChanged()) << host_->texts();
    EXPECT_EQ(core::TrimSpaces(stored("P097")), "CZ0202");
    EXPECT_EQ(TParam::Create(path_)->ItemValue("P921"), 0);
    form->close();
  }
  // A code missing from the list selects no entry, hence index -1. The save is caused by a
  // different field, and the combo without a selection must not overwrite the stored code.
  store("P097", "CZ9999");
  auto form = open(context());
  EXPECT_EQ(field<QComboBox>(form.get(), "cb_P097")->currentIndex(), -1);
  retype(field(form.get(), "ne_P017"), "40");
  action(form.get(), "mUlozit")->trigger();
  EXPECT_FALSE(form->IsChanged()) << host_->texts();
  EXPECT_EQ(core::TrimSpaces(stored("P097")), "CZ9999");
  form->close();
}

// Leaving a checked field with Tab shows its message under "Chyba" and puts
// the user back on it; a value that passes lets him go on without a word.
TEST_F(ParamFormTest, LeavingACheckedFieldWithABadValueKeepsTheUserOnIt) {
  // The page to open, the field, a text its exit check refuses, the message expected, and a text
  // that passes.
  struct Case {
    int page;
    const char* name;
    const char* bad;
    const char* message;
    const char* good;
  };
  // Most pairs lie at a limit: for category 2, 25 days are refused and 26 pass; 9 % is refused and
  // 10 % passes; for sickness pay, 60 is the lowest and 100 the highest value accepted, so 0 and
  // 101 are refused.
  const Case cases[] = {
      {0, "ne_P321", "25",
       "Pro Kategorii dovolené: 2 nejsou povolené hodnoty ročního nároku: \rmenší nebo rovno 20, 25, 30 nebo větší "
       "nebo rovno 40",
       "26"},
      {1, "ne_P224", "5", "Sazba za ztížené prostředí může být BUĎ nulová NEBO >= ", "20"},
      {1, "ne_P225", "9", "Sazba za ztížené prostředí může být buď nulová nebo >= 10%", "10"},
      {1, "ne_P090", "0",
       "Náhrada za neschopnost nad rámec zákona\r(První 3 pracovní dny karantény)\rnesmí být menší než 60%", "60"},
      {1, "ne_P091", "101",
       "Náhrada za neschopnost nad rámec zákona\r(Pracovní neschopnost od 4. dne)\rnesmí přesáhnout 100%", "100"},
      {4, "ne_P328", "a b'c", "Heslo nesmí obsahovat znaky:  '\r", "Abc-123"},
  };
  // The category and the 26 days form a valid pair, so leaving the first page for another is not
  // refused in the cases that lie on other pages.
  store("P084", "2");
  store("P321", "26");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = open(context());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* tabs = field<QTabWidget>(form.get(), "PageControl1");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(c.page).center());
    ASSERT_EQ(tabs->currentIndex(), c.page) << host_->texts();
    auto* e = field(form.get(), c.name);
    ASSERT_NE(e, nullptr);
    // Counted from here, since messages may have come earlier. The refusal must add one message,
    // and the accepted value afterwards must add none.
    const std::size_t before = host_->entries().size();
    retype(e, QString::fromUtf8(c.bad).replace(',', QChar(core::DecimalSeparator())));
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(host_->entries().size(), before + 1) << host_->texts();
    EXPECT_EQ(host_->entries().back().message.caption, "Chyba");
    EXPECT_TRUE(host_->saw(c.message)) << host_->texts();
    EXPECT_TRUE(e->hasFocus());
    retype(e, QString::fromUtf8(c.good));
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(host_->entries().size(), before + 1) << host_->texts();
    EXPECT_FALSE(e->hasFocus());
    // The form has been changed, so closing asks. No discards the change and frees the lock, which
    // the next round needs to open an editable form.
    host_->queue_answer(platform::Answer::No);
    form->close();
  }
}

// An item takes no more decimals than it holds: the health and personal days
// are kept whole, so "2,5" typed into them would be saved as 2. The key that
// would make the fraction is refused and the field shows what is saved.
TEST_F(ParamFormTest, ANumberTakesNoMoreDecimalsThanItsItemHolds) {
  // The text typed, the text the field must then show, and the number it must stand for.
  struct Case {
    int page;
    const char* name;
    const char* typed;
    const char* shown;
    double value;
  };
  // The decimals allowed differ by item: none for P901 and P907, one for P321, two for P224. The
  // separator itself is accepted, so 2,5 ends as "2," with the value 2, and 20,505 ends as 20,50.
  const Case cases[] = {
      {0, "ne_P901", "2,5", "2,", 2},        {0, "ne_P907", "1,5", "1,", 1},
      {0, "ne_P321", "25,55", "25,5", 25.5}, {0, "ne_P321", "26", "26", 26},
      {1, "ne_P224", "20,505", "20,50", 20.5},
  };
  store("P084", "2");  // the category whose entitlement is typed
  store("P321", "26");
  auto form = open(context());
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* tabs = field<QTabWidget>(form.get(), "PageControl1");
  const QChar separator(core::DecimalSeparator());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(c.page).center());
    ASSERT_EQ(tabs->currentIndex(), c.page) << host_->texts();
    auto* e = field(form.get(), c.name);
    ASSERT_NE(e, nullptr);
    // The cases are written with a comma and converted to the program's decimal separator, in the
    // typed text and in the expected one alike.
    retype(e, QString::fromUtf8(c.typed).replace(',', separator));
    EXPECT_EQ(e->text(), QString::fromUtf8(c.shown).replace(',', separator));
    EXPECT_DOUBLE_EQ(value(form.get(), c.name), c.value);
  }
  host_->queue_answer(platform::Answer::No);
  form->close();
}

// Letters in a number field are no number: the save refuses it by the
// field's caption, keeps the clerk on it and stores nothing; the number
// typed instead is stored.
TEST_F(ParamFormTest, LettersInANumberFieldAreRefusedByItsCaptionAndNothingIsStored) {
  store("P084", "2");  // the category whose entitlement is typed
  store("P321", "26");
  auto form = open(context());
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* days = field(form.get(), "ne_P321");
  ASSERT_NE(days, nullptr);
  // The message must name the field by its caption, so the caption is read from the form's own
  // label instead of being repeated in the test.
  auto* rows = qobject_cast<QFormLayout*>(days->parentWidget()->layout());
  ASSERT_NE(rows, nullptr);
  auto* caption = qobject_cast<QLabel*>(rows->labelForField(days));
  ASSERT_NE(caption, nullptr);
  // The letter does get into the field while typing, unlike in the digits-only fields. It is the
  // save that refuses the text.
  retype(days, "26x");
  // Earlier messages are dropped, so what is examined below comes from the save.
  host_->clear();
  action(form.get(), "mUlozit")->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(host_->entries().empty());
  // The whole text is compared: the caption with its blanks collapsed, followed by the refused
  // entry in quotes. The file must still hold 26 afterwards, and 27 once it has been typed and
  // saved.
  EXPECT_EQ(host_->entries().back().message.text,
            caption->text().simplified().toStdString() + ": není správně zadáno \"26x\"");
  EXPECT_TRUE(days->hasFocus());
  EXPECT_TRUE(form->IsChanged());
  EXPECT_EQ(TParam::Create(path_)->ItemValue("P321"), 26);
  retype(days, "27");
  host_->clear();
  action(form.get(), "mUlozit")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(form->IsChanged()) << host_->texts();
  EXPECT_EQ(TParam::Create(path_)->ItemValue("P321"), 27);
  form->close();
}

// The compensation for a lockout typed into the form is kept in the
// parameter file, where the computation and the work tickets' pricing
// read it.
TEST_F(ParamFormTest, TheLockoutCompensationIsSavedForTheWorkTicketPricing) {
  // Values the save's checks accept.
  store("P084", "2");
  store("P321", "26");
  store("P090", "60");
  auto form = open(context());
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* tabs = field<QTabWidget>(form.get(), "PageControl1");
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
  ASSERT_EQ(tabs->currentIndex(), 1) << host_->texts();
  auto* lockout = field(form.get(), "ne_P220");
  ASSERT_NE(lockout, nullptr);
  // The field has to lie in the group for compensation percentages, which is on the page just
  // opened.
  EXPECT_NE(field<QGroupBox>(form.get(), "gb_ProcentaNahrad")->findChild<QWidget*>("ne_P220"), nullptr);
  retype(lockout, "70");
  host_->clear();
  action(form.get(), "mUlozit")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(form->IsChanged()) << host_->texts();
  form->close();
  // The byte the computation pays a lockout by.
  EXPECT_EQ(params::testing::read_bytes(path_)[params::mzparam::PROCNAHRADY.file_offset], 70);
  std::string text;
  double value = 0;
  // Reads the same item by its key. Together with the byte checked above, this shows that the key
  // used by the form and the offset in the file lead to one value, 70.
  EXPECT_TRUE(TParam::Create(path_)->GetItemByKey("P220", text, value));
  EXPECT_EQ(value, 70);
}

// The folders kept by hand take no more characters than their items hold,
// so what the clerk sees is what the record keeps.
TEST_F(ParamFormTest, HandKeptFoldersTakeWhatTheirItemsHold) {
  auto form = open(context());
  // The field and the greatest number of characters its item holds. The two shorter and the two
  // longer folders are kept separate, as one common limit would cut or overfill some of them.
  const std::pair<const char*, int> folders[] = {{"e_P923", 35}, {"e_P044", 35}, {"e_P329", 80}, {"e_P910", 80}};
  for (const auto& [name, width] : folders) {
    SCOPED_TRACE(name);
    auto* e = field(form.get(), name);
    ASSERT_NE(e, nullptr);
    // Types five characters too many, so 40 for an item of 35. The surplus has to be refused while
    // typing, not cut later at the save.
    retype(e, QString(width + 5, 'd'));
    EXPECT_EQ(e->text().size(), width);
  }
  // A folder with the most the item holds passes its check when left.
  auto* backup = field(form.get(), "e_P923");
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const std::size_t before = host_->entries().size();
  backup->setFocus();
  QTest::keyClick(backup, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(host_->entries().size(), before) << host_->texts();
  action(form.get(), "mUlozit")->trigger();
  EXPECT_FALSE(form->IsChanged()) << host_->texts();
  // The record must hold the same 35 characters the field showed, with nothing lost at the end.
  EXPECT_EQ(core::TrimSpaces(stored("P923")), std::string(35, 'd'));
  EXPECT_EQ(core::TrimSpaces(stored("P044")), std::string(35, 'd'));
  form->close();
}

// A field that refuses to be left refuses the page change and the saving
// that took the focus from it, with its one message and nothing stored.
TEST_F(ParamFormTest, AFieldThatRefusesToBeLeftKeepsThePageAndSavesNothing) {
  auto form = open(context());
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* tabs = field<QTabWidget>(form.get(), "PageControl1");
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
  ASSERT_EQ(tabs->currentIndex(), 1);
  auto* percent = field(form.get(), "ne_P225");
  // 9 lies under the limit of 10 %, so the exit check of this field will refuse to let the focus
  // go.
  retype(percent, "9");
  std::size_t before = host_->entries().size();
  // The click takes the focus from the field and asks for another page at once. The refusal must
  // win over both, with a single message: the page check must not add a second one.
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
  QApplication::processEvents();
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(host_->entries().size(), before + 1) << host_->texts();
  EXPECT_TRUE(percent->hasFocus());
  // Counted anew, because the save is a separate attempt with a message of its own. It must leave
  // the stored 0 alone and the form changed, so that the value can still be corrected.
  before = host_->entries().size();
  action(form.get(), "mUlozit")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(host_->entries().size(), before + 1) << host_->texts();
  EXPECT_TRUE(percent->hasFocus());
  EXPECT_TRUE(form->IsChanged());
  EXPECT_EQ(TParam::Create(path_)->ItemValue("P225"), 0);
  host_->queue_answer(platform::Answer::No);
  form->close();
}

}  // namespace
}  // namespace pel::editors
