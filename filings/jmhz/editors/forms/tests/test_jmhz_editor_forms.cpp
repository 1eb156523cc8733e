// The JMHZ editors as the list screen opens them, offscreen, their controls
// found by name: the employee's tree in its eleven sections with the form
// type, fill errors and the moves over the summary row; the question about
// unsaved edits; the save into the report file, refused while another user
// writes it; and the submission editor with its month filter and the GUID
// register.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filings/jmhz/editors/forms/JmhzEditorForms.h"
#include "filings/jmhz/editors/tests/editor_fixture.h"
#include "filings/jmhz/forms/PropertyEditLink.h"
#include "filings/jmhz/forms/PropertyTree.h"
#include "filings/jmhz/forms/tests/property_typing.h"
#include "filings/records/JmhzRecords.h"
#include "ui/app/form_print.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::jmhz::editors {
namespace {

using forms::testing::TypeValue;

// Drives the editor windows on a report file that a test writes and then loads into list_. A test
// works the controls through their object names and compares the places a value can be: the tree,
// the record in memory and the stored file. An edit must show in the first at once and reach the
// other two by a save. Questions are answered through messages_, whose replies are queued before
// the action that asks, and GUID registrations collect in registered_. Tests on the shipped
// catalogue load it before making an editor and reset it at their end.
class JmhzEditorWindows : public testing::EditorFiles {
 protected:
  // The Qt application comes first, since no widget can be constructed without one.
  void SetUp() override {
    qt_test_app();
    EditorFiles::SetUp();
  }

  // List borrows the fixture's list and the recorder captures the fixture, so a context is made
  // after Load and must not outlive the test. Catalogue stays empty here, which makes the editor
  // take the shipped catalogue; a test that wants a small one sets it afterwards.
  TJmhzEditorContext Context(int month = 5) {
    TJmhzEditorContext c;
    c.List = list_.get();
    c.Month = month;
    // A call is flattened to "owner/month/guid/type" so that it compares as one string. An empty
    // type leaves the trailing slash, as in "501/5/{G-1}/".
    c.RecordGuid = [this](std::int32_t owner, int m, const std::string& guid, const std::string& type) {
      registered_.push_back(std::to_string(owner) + "/" + std::to_string(m) + "/" + guid + "/" + type);
    };
    return c;
  }
  TJmhzEditorContext PersonContext(int month = 5) {
    TJmhzEditorContext c = Context(month);
    c.Catalogue = testing::PersonCatalogue();
    return c;
  }

  // Captions come in tree order and the hidden state is not looked at, so a hidden section is
  // listed too.
  static std::vector<std::string> TopLevel(const QTreeWidget& tree) {
    std::vector<std::string> out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) out.push_back(tree.topLevelItem(i)->text(0).toStdString());
    return out;
  }
  static QAction* Action(QWidget& form, const char* name) { return form.findChild<QAction*>(name); }
  // The first node of the item as the tree shows it: its caption ends in
  // the item's number in brackets.
  static QTreeWidgetItem* ItemNode(const QWidget& form, const std::string& code) {
    auto* tree = form.findChild<QTreeWidget*>("VST3");
    if (tree == nullptr) return nullptr;
    // The space and both brackets are part of the match, so that a plain number does not hit a
    // repeated item: " (10252)" is not the end of "2)IČO uživatele (10252_02)", while "
    // (10252_02)" is.
    const QString tail = QString::fromStdString(" (" + code + ")");
    // The iterator also visits hidden and collapsed nodes. A result other than nullptr therefore
    // means that the node is in the tree, not that it can be seen; tests ask isHidden() for that.
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it)
      if ((*it)->text(0).endsWith(tail)) return *it;
    return nullptr;
  }
  // Column 0 holds the caption, column 1 the value. The marker text keeps an item missing from the
  // tree apart from one with an empty value.
  static std::string Shown(const QWidget& form, const char* code) {
    const QTreeWidgetItem* node = ItemNode(form, code);
    return node != nullptr ? node->text(1).toStdString() : std::string("<no node>");
  }

  // The registrations in call order, one string for each call; tests compare the whole list or its
  // last entry.
  std::vector<std::string> registered_;
};

TEST_F(JmhzEditorWindows, TheEmployeeTreeShowsElevenSectionsTheFormTypeAndFillErrors) {
  WriteFile({501, 502});
  Load(true);
  Type_JMHZHlas_obj* r = RecordOf(502);
  // These values go into the loaded record, not the file, and before the editor moves to 502, so
  // that the tree built for it reads them. "X" is not among the codes of item 10016 and must show
  // as a fill error, while "A" must show together with its meaning.
  ASSERT_TRUE(r->SetItemByKey(JmhzItemKeyFromCode("10239"), "10"));
  ASSERT_TRUE(r->SetItemByKey(JmhzItemKeyFromCode("10016"), "X"));
  ASSERT_TRUE(r->SetItemByKey(JmhzItemKeyFromCode("10419"), "A"));
  // The editor is made on 501 and then sent to position 1. The title and the form type checked
  // below therefore prove that the move replaced the record, not just that the constructor read
  // it.
  TFormHJMHZ_zam form(nullptr, RecordOf(501), PersonContext());
  form.SetNavigation({"0", "1", "2"});
  form.GoToPosition(1, false);

  auto* tree = form.findChild<QTreeWidget*>("VST3");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(TopLevel(*tree), std::vector<std::string>(std::begin(testing::kSections), std::end(testing::kSections)));
  EXPECT_EQ(form.findChild<QLabel*>("LbTypFormular")->text().toStdString(),
            "Typ formuláře : OZP v teoretické a praktické přípravě");
  EXPECT_EQ(form.windowTitle().toStdString(), "Editace JMHZ údaje zaměstnance: Surname2  ( Id. Zam. :502)");
  EXPECT_EQ(Shown(form, "10016"), "chyba plnění");
  // The training form keeps its two items; the ordinary form would not.
  EXPECT_NE(ItemNode(form, "10263"), nullptr);

  // The state right after opening: nothing is edited, so there is nothing to save. The clicks
  // further down toggle these boxes and rely on the defaults checked here.
  EXPECT_FALSE(Action(form, "MnUlozit")->isEnabled());
  EXPECT_FALSE(form.findChild<QCheckBox*>("ChBSchovat")->isChecked());
  EXPECT_TRUE(form.findChild<QCheckBox*>("ChbUzly")->isChecked());
  EXPECT_TRUE(form.findChild<QCheckBox*>("ChFiltrovatPolozky")->isChecked());
  EXPECT_TRUE(form.findChild<QRadioButton*>("RGFiltr0")->isChecked());

  // Without the form filter every item of the catalogue is in the tree.
  form.findChild<QCheckBox*>("ChFiltrovatPolozky")->click();
  // Changing the filter rebuilds the tree, but without edits there is nothing to lose and so no
  // question.
  EXPECT_TRUE(messages_->entries().empty());
  for (const auto& item : testing::PersonCatalogue()) ASSERT_NE(ItemNode(form, item.ItemCode), nullptr) << item.ItemCode;
  EXPECT_EQ(Shown(form, "10419"), "A...Ano");

  // Hiding empty items hides the empty subsections with them.
  form.findChild<QCheckBox*>("ChBSchovat")->click();
  // Hiding leaves the node in the tree: the lookup still finds it, and the surname, which has a
  // value, stays visible.
  EXPECT_TRUE(ItemNode(form, "10263")->isHidden());
  EXPECT_FALSE(ItemNode(form, "10053")->isHidden());
  EXPECT_TRUE(ItemNode(form, "10265")->parent()->isHidden());
  // The children's filter leaves the identification items.
  form.findChild<QCheckBox*>("ChBSchovat")->click();
  // The click before this one shows empty items again, so whatever is hidden from here on is
  // hidden by the radio button's filter.
  form.findChild<QRadioButton*>("RGFiltr3")->click();
  EXPECT_FALSE(ItemNode(form, "10053")->isHidden());
  EXPECT_FALSE(ItemNode(form, "10435_01")->isHidden());
  EXPECT_TRUE(ItemNode(form, "10328")->isHidden());
}

// The employee editor on the catalogue the suite ships: the eleven sections
// in order, each with its subsections in the order the items come (a
// repeated group's nodes counted once), and the January-only yearly totals
// that leave their subsection empty in February.
TEST_F(JmhzEditorWindows, TheShippedEmployeeCatalogueGroupsItsItemsByTheFormsParts) {
  WriteFile({501});
  Load(true);
  // The catalogue must be loaded before an editor is made, because Context leaves its own
  // catalogue empty. The data is shared by the tests of this process, hence the reset at the end.
  LoadCatalogueData(testsupport::BuiltPath("suite/GLOBAL/TAB/"));
  // Gives the subsection captions of one section, without occurrence numbers. It looks at direct
  // children, so a section whose items hang on it directly yields an empty list, as "Formulář"
  // does in the expected shape.
  const auto subsections = [](const QTreeWidgetItem& section) {
    std::vector<std::string> out;
    for (int j = 0; j < section.childCount(); ++j) {
      const QTreeWidgetItem* child = section.child(j);
      // Kind 0 marks a grouping node; anything else is an item and is passed over. The const_cast
      // is there because NodeOf takes a non-const pointer; nothing is written through it.
      if (forms::TPropertyTree::NodeOf(const_cast<QTreeWidgetItem*>(child))->Data.Kind != 0) continue;  // an item
      std::string caption = child->text(0).toStdString();
      // Removes an occurrence prefix: in "2) Forma práce (Dočasné přidělení)" the bracket is at
      // index 1 and the text from index 3 stays. The limit of 2 allows numbers of two digits and
      // spares captions that hold ") " further in, such as "ELDP (Vyloučené dny § 16 odst. 4 písm.
      // a) a j) zákona ...".
      if (const auto bracket = caption.find(") "); bracket != std::string::npos && bracket <= 2)
        caption = caption.substr(bracket + 2);
      // Merges neighbours of the same name, not repeats further apart. That is why "Výpočet zálohy
      // na daň" and "Mzda (Srážky ze mzdy)" each stand twice in the expected list: other
      // subsections come between.
      if (out.empty() || out.back() != caption) out.push_back(caption);
    }
    return out;
  };
  using Shape = std::vector<std::pair<std::string, std::vector<std::string>>>;
  const Shape expected = {
      {"Formulář", {}},
      {"Zaměstnanec / Žák / Student", {"Základní identifikace"}},
      {"Vykonávaná pozice zaměstnance",
       {"Nástup do zaměstnání", "Místo výkonu práce / činnosti (Adresa)", "Pracovní místo / pozice (APZ)", "Činnost",
        "Forma práce (Dočasné přidělení)", "Fond pracovní doby"}},
      {"Průběh teoretické a praktické přípravy", {}},
      {"Průběh zaměstnání v daném měsíci",
       {"Odpracované dny", "Odpracované hodiny", "Odpracované směny (Hlubinné hornictví)",
        "Odpracované hodiny (Riziková práce)", "Neodpracované hodiny", "Překážky v práci"}},
      {"Mzda", {"Mzda zúčtovaná", "Příplatky", "Náhrady", "Odměny", "Výdělek"}},
      {"Příjem v daném měsíci", {"Daň", "Specifická právní skutečnost"}},
      {"Průběh pojištění v daném měsíci",
       {"Trvání pojištění", "ELDP", "ELDP (Vyloučené dny § 16 odst. 4 písm. a) a j) zákona č. 155/1995 Sb.)",
        "ELDP (Vyloučené dny § 18 odst. 7 zákona č. 187/2006 Sb.)", "ELDP (Odečítané dny)", "ELDP (Odložený příjem)",
        "Vyměřovací základ", "Pojistné za zaměstnavatele", "Pojistné za zaměstnance",
        "Sleva na pojistném zaměstnavatele", "Sleva na pojistném zaměstnanců (Pracující důchodci)",
        "Sleva na pojistném zaměstnanců (Ovocnářství a pěstování zeleniny)"}},
      {"Souhrnná data zaměstnance",
       {"Příjem", "Příjem (Příspěvek zaměstnavatele (z osvobozených příjmů))", "Výpočet zálohy na daň",
        "Výpočet zálohy na daň (Jiná osoba vyživující děti ve společně hospodařící domácnosti)",
        "Výpočet zálohy na daň (Vyživované děti)", "Výpočet zálohy na daň", "Výpočet daně podle zvláštní sazby daně",
        "Mzda (Výdělek)", "Mzda (Srážky ze mzdy)", "Mzda (Výdělek osob OZP)", "Mzda (Srážky ze mzdy)",
        "Pojistné za zaměstnavatele", "Pojistné za zaměstnance", "Roční úhrny jednotlivých položek"}},
      {"Souhrnná data zaměstnance / RZD",
       {"Roční zúčtování", "Výsledek ročního zúčtování", "Výsledek ročního zúčtování (Sleva na manželku / manžela)",
        "Výsledek ročního zúčtování (Daňové zvýhodnění na děti)",
        "Výsledek ročního zúčtování (Jiná osoba vyživující děti ve společně hospodařící domácnosti)",
        "Výsledek ročního zúčtování (Vyživované děti)"}},
      {"regcz", {}},
  };
  // Without MatchRecursive the search would stop at the top-level sections. It gives nullptr when
  // the subsection is not in the tree, which is a different result from a subsection without
  // children.
  const auto yearly_totals = [](const QTreeWidget& tree) -> const QTreeWidgetItem* {
    const auto found = tree.findItems(QString::fromUtf8("Roční úhrny jednotlivých položek"),
                                      Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  };
  {
    TFormHJMHZ_zam form(nullptr, RecordOf(501), Context(2));
    form.SetNavigation({"0"});
    form.GoToPosition(0, false);
    const QTreeWidgetItem* totals = yearly_totals(*form.Tree());
    ASSERT_NE(totals, nullptr);
    // In February the subsection's node stays and just its items are left out. With the filter
    // off, the same month shows six of them.
    EXPECT_EQ(totals->childCount(), 0);
    form.findChild<QCheckBox*>("ChFiltrovatPolozky")->click();
    const QTreeWidget& tree = *form.Tree();
    Shape shape;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
      shape.emplace_back(tree.topLevelItem(i)->text(0).toStdString(), subsections(*tree.topLevelItem(i)));
    EXPECT_EQ(shape, expected);
    ASSERT_NE(yearly_totals(tree), nullptr);
    EXPECT_EQ(yearly_totals(tree)->childCount(), 6);
    // The checks below take the parent of these nodes, so a missing one has to end the test here.
    for (const char* code : {"10354", "10355", "10252_02"}) ASSERT_NE(ItemNode(form, code), nullptr) << code;
    // The insurance's start and end stand in two nodes of one caption.
    EXPECT_EQ(ItemNode(form, "10354")->parent()->text(0).toStdString(), "Trvání pojištění");
    EXPECT_EQ(ItemNode(form, "10355")->parent()->text(0).toStdString(), "Trvání pojištění");
    // Two separate nodes with one caption, which the merging of neighbours above reduces to a
    // single "Trvání pojištění" in the shape.
    EXPECT_NE(ItemNode(form, "10354")->parent(), ItemNode(form, "10355")->parent());
    // A subsection's caption has a space after the occurrence bracket, an item's title has none.
    // The prefix removal above searches for the bracket with the space.
    EXPECT_EQ(ItemNode(form, "10252_02")->parent()->text(0).toStdString(), "2) Forma práce (Dočasné přidělení)");
    // A repeated item's title carries its occurrence.
    EXPECT_EQ(ItemNode(form, "10252_02")->text(0).toStdString(), "2)IČO uživatele (10252_02)");
  }
  {
    // In January the six totals are there with the form filter still on, so it is the month that
    // left them out before.
    TFormHJMHZ_zam form(nullptr, RecordOf(501), Context(1));
    form.SetNavigation({"0"});
    form.GoToPosition(0, false);
    ASSERT_NE(yearly_totals(*form.Tree()), nullptr);
    EXPECT_EQ(yearly_totals(*form.Tree())->childCount(), 6);
  }
  ResetCatalogueData();
}

TEST_F(JmhzEditorWindows, TheArrowsPassOverTheSummaryRowAndKeepTheFocusedItem) {
  WriteFile({501, 502});
  Load(true);  // the summary at list position 2
  TFormHJMHZ_zam form(nullptr, RecordOf(501), PersonContext());
  // The display order differs from the list order on purpose: 501 is at list position 0, the
  // summary at 2 and 502 at 1. One step forward from 501 has to pass over the summary and land on
  // 502.
  form.SetNavigation({"0", "2", "1"});
  form.GoToPosition(0, false);
  form.Tree()->setCurrentItem(ItemNode(form, "10053"));
  form.SPNextClick();
  // Position() is the position in the list, 1 for employee 502, and not the index 2 that this row
  // has in the display order.
  EXPECT_EQ(form.Position(), 1);
  EXPECT_EQ(form.Record()->Idzam(), 502);
  // The node is looked up again after the move, in the tree that now shows 502: the focus is kept
  // by item number, not by node.
  EXPECT_EQ(form.Tree()->currentItem(), ItemNode(form, "10053"));
  EXPECT_EQ(Shown(form, "10053"), "Surname2");
  EXPECT_FALSE(form.findChild<QToolButton*>("SPNext")->isEnabled());
  EXPECT_TRUE(form.findChild<QToolButton*>("SPPrev")->isEnabled());
  // At the end: the record stays, the arrow is disabled.
  form.findChild<QToolButton*>("SPNext")->setEnabled(true);
  // The arrow was just enabled by hand, so its disabled state below can come from nothing but this
  // click finding no further row.
  form.SPNextClick();
  EXPECT_EQ(form.Record()->Idzam(), 502);
  EXPECT_FALSE(form.findChild<QToolButton*>("SPNext")->isEnabled());
  form.SPPrevClick();
  EXPECT_EQ(form.Record()->Idzam(), 501);
  EXPECT_FALSE(form.findChild<QToolButton*>("SPPrev")->isEnabled());
  EXPECT_TRUE(messages_->entries().empty());
}

TEST_F(JmhzEditorWindows, UnsavedEditsAreAskedAboutBeforeTheyAreLeft) {
  // One answer to the question and what must follow from it. No drops the edit and moves on,
  // Cancel stays on 501 with the edit still open, and Yes saves and then moves to 502.
  struct Case {
    platform::Answer answer;
    std::int32_t shown_after;  // the record the editor shows after "next"
    const char* stored;        // item 10053 of 501 in the file afterwards
  };
  for (const Case& c : {Case{platform::Answer::No, 502, "Surname1"}, Case{platform::Answer::Cancel, 501, "Surname1"},
                        Case{platform::Answer::Yes, 502, "Nováková"}}) {
    // The file is written and loaded anew for each answer, because the Yes case changes it.
    // Clearing the messages lets the count of one below refer to this turn's question.
    WriteFile({501, 502});
    Load();
    messages_->clear();
    TFormHJMHZ_zam form(nullptr, RecordOf(501), PersonContext());
    form.SetNavigation({"0", "1"});
    form.GoToPosition(0, false);
    TypeValue(*form.Tree(), ItemNode(form, "10053"), "Nováková");
    ASSERT_TRUE(Action(form, "MnUlozit")->isEnabled());
    // The answer has to be queued before the click, as the question is asked and answered inside
    // SPNextClick.
    messages_->queue_answer(c.answer);
    form.SPNextClick();
    ASSERT_EQ(messages_->entries().size(), 1u);
    const auto& asked = messages_->entries()[0];
    EXPECT_TRUE(asked.question);
    EXPECT_EQ(asked.message.caption, "Upozornění");
    EXPECT_EQ(asked.message.text, "Chcete uložit provedené změny ?");
    EXPECT_EQ(asked.buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(form.Record()->Idzam(), c.shown_after);
    EXPECT_EQ(StoredItem(501, JmhzItemKeyFromCode("10053")), c.stored);
    // Edits reach the record only by saving.
    EXPECT_EQ(RecordOf(501)->ItemText(JmhzItemKeyFromCode("10053")), c.stored);
    EXPECT_EQ(form.Saved(), c.answer == platform::Answer::Yes);
    // Saving is still possible after Cancel, where the edit remains in the tree. After No and Yes
    // the editor shows 502 with nothing changed.
    EXPECT_EQ(Action(form, "MnUlozit")->isEnabled(), c.answer == platform::Answer::Cancel);
  }
}

TEST_F(JmhzEditorWindows, ASecondUserKeepsTheFileAndTheEditsStayToBeSaved) {
  WriteFile({501});
  Load();
  TFormHJMHZ_zam form(nullptr, RecordOf(501), PersonContext());
  form.SetNavigation({"0"});
  form.GoToPosition(0, false);
  form.show();
  TypeValue(*form.Tree(), ItemNode(form, "10053"), "Nováková");
  TypeValue(*form.Tree(), ItemNode(form, "10012"), "{G-1}");
  // The file's bytes are taken after the edits are typed, so the comparison below covers the
  // refused save.
  const testing::Bytes before = testing::ReadWholeFile(path_);
  {
    // Holds the file open for update until the end of this block. The save inside the block must
    // be refused, and the same save after it must go through.
    auto other_user = TJMHZHlasStream::CreateForUpdate(path_, 0);
    Action(form, "MnUlozit")->trigger();
    ASSERT_EQ(messages_->entries().size(), 1u);
    EXPECT_EQ(messages_->entries()[0].message.text, "S daty se již pracuje nebo jiná chyba..nelze uložit");
    // A refused save leaves the file as it was to the byte, and the edits remain changed in the
    // tree, so the user can try again without typing them anew.
    EXPECT_EQ(testing::ReadWholeFile(path_), before);
    EXPECT_TRUE(Action(form, "MnUlozit")->isEnabled());
    EXPECT_FALSE(form.Saved());
    // Closing asks again; Cancel keeps the window.
    messages_->queue_answer(platform::Answer::Cancel);
    // close() returns false when the window rejects the close event, which is how Cancel keeps the
    // window open.
    EXPECT_FALSE(form.close());
    EXPECT_EQ(messages_->entries().back().message.text, "Chcete uložit provedené změny ?");
  }
  // The second attempt stores the edits that the first one left in the tree; nothing is typed in
  // between.
  Action(form, "MnUlozit")->trigger();
  EXPECT_FALSE(Action(form, "MnUlozit")->isEnabled());
  EXPECT_TRUE(form.Saved());
  EXPECT_TRUE(form.HistoryChanged());
  // The register heard of the GUID with each attempt, the same each time.
  ASSERT_FALSE(registered_.empty());
  // The part after the last slash is empty because the record has no form type. Several entries
  // are allowed, since a refused save had already reported the GUID.
  for (const std::string& r : registered_) EXPECT_EQ(r, "501/5/{G-1}/");
  EXPECT_EQ(StoredItem(501, JmhzItemKeyFromCode("10053")), "Nováková");
  // The GUID typed into item 10012 is read back by its key, "2EE0", written out here instead of
  // being derived from the item number.
  EXPECT_EQ(StoredItem(501, "2EE0"), "{G-1}");
  // The change mark is cleared by the save, so the close that follows has nothing to ask about.
  EXPECT_EQ(forms::TPropertyTree::NodeOf(ItemNode(form, "10053"))->Data.Changed, 0);
  EXPECT_TRUE(form.close());
}

TEST_F(JmhzEditorWindows, TheSubmissionEditorFiltersByMonthAndTellsTheRegister) {
  WriteFile({501});
  Load(true);
  TJmhzEditorContext context = Context(2);
  context.Catalogue = testing::SubmissionCatalogue();
  TFormHJMHZ_Firma form(nullptr, JMHZHlasRecordAt(*list_, 0, -1), context);
  EXPECT_EQ(TopLevel(*form.Tree()),
            (std::vector<std::string>{"Podání", "Souhrnná vrstva", "Přehled o výši pojistného"}));
  EXPECT_EQ(Shown(form, "10001"), "GUID-1");
  EXPECT_EQ(Shown(form, "10007"), "O...opravné");
  // The submission editor works on a single header, so it has no arrows to other records.
  EXPECT_EQ(form.findChild<QToolButton*>("SPNext"), nullptr);
  EXPECT_NE(Action(form, "Doprohleky1"), nullptr);
  // Without the filter the December item is back, without a question.
  form.findChild<QCheckBox*>("ChFiltrovatPolozky")->click();
  EXPECT_NE(ItemNode(form, "10214"), nullptr);
  EXPECT_TRUE(messages_->entries().empty());

  // The in-place drop-down lists the program's catalogue, not this small
  // one: the code-list items take their value as the drop-down gives it.
  form.Tree()->SetNodeValue(ItemNode(form, "10007"), "R...řádné");
  Action(form, "MnUlozit")->trigger();
  EXPECT_TRUE(form.Saved());
  EXPECT_TRUE(form.HistoryChanged());
  // The submission registers under owner 99999 in place of an employee ID, with the context's
  // month 2, the header's GUID and the newly chosen type.
  EXPECT_EQ(registered_, std::vector<std::string>{"99999/2/GUID-1/R"});
  // The header stores the bare code: "R...řádné" in the tree becomes "R" in the file.
  EXPECT_EQ(StoredHeaderItem("1B58"), "R");
  EXPECT_FALSE(Action(form, "MnUlozit")->isEnabled());
}

// The submission editor on the catalogue the suite ships: its sections and
// subsections in the order of the submission's parts; the year-end ones
// are left out in the year's first months and the yearly tax items in
// December.
TEST_F(JmhzEditorWindows, TheShippedSubmissionCatalogueGroupsItsItemsByTheSubmissionsParts) {
  WriteFile({501});
  Load(true);
  LoadCatalogueData(testsupport::BuiltPath("suite/GLOBAL/TAB/"));
  // Each section, then its subsections that hold items, indented.
  const auto shape = [](const QTreeWidget& tree) {
    std::vector<std::string> out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
      const QTreeWidgetItem* section = tree.topLevelItem(i);
      out.push_back(section->text(0).toStdString());
      for (int j = 0; j < section->childCount(); ++j)
        if (section->child(j)->childCount() > 0) out.push_back("  " + section->child(j)->text(0).toStdString());
    }
    return out;
  };
  const std::vector<std::string> podani = {"Podání"};
  const std::vector<std::string> employer_all = {testing::kEmployerSection, "  Specifická právní skutečnost",
                                                 "  Kolektivní smlouva k 31.12.",
                                                 "  Hospodářská a finanční kontrola k 31.12."};
  const std::vector<std::string> employer_month = {testing::kEmployerSection, "  Specifická právní skutečnost"};
  const std::vector<std::string> premiums = {"Formulář",
                                             "Přehled o výši pojistného",
                                             "  Odváděné pojistné",
                                             "  Slevy na pojistném zaměstnavatele",
                                             "  Slevy na pojistném zaměstnanců (Pracující důchodci)",
                                             "  Slevy na pojistném zaměstnanců (Ovocnářství a pěstování zeleniny)",
                                             "  Pojistné k úhradě"};
  // Puts the expected shape together from the named blocks, so that the months share the blocks
  // that do not depend on the month.
  const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // One month with the shape its tree must have and the items that must be missing from it. The
  // shape alone does not tell May from December, which differ just in 10036 and 10037.
  struct Case {
    int month;
    std::vector<std::string> shape;
    std::vector<const char*> absent;
  };
  // February lacks the five year-end items and with them three subsections. May has the full set.
  // December has the year-end items again but not the two yearly tax items.
  const Case cases[] = {
      {2, join({podani, employer_month, premiums, {"Souhrnná vrstva", "  Daňové údaje"}}),
       {"10214", "10220", "10452", "10038", "10039"}},
      {5,
       join({podani, employer_all, premiums,
             {"Souhrnná vrstva", "  Daňové údaje", "  Plnění povinného podílu zaměstnávání OZP"}}),
       {}},
      {12,
       join({podani, employer_all, premiums,
             {"Souhrnná vrstva", "  Daňové údaje", "  Plnění povinného podílu zaměstnávání OZP"}}),
       {"10036", "10037"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    TFormHJMHZ_Firma form(nullptr, JMHZHlasRecordAt(*list_, 0, -1), Context(c.month));
    EXPECT_EQ(shape(*form.Tree()), c.shape);
    for (const char* code : c.absent) EXPECT_EQ(ItemNode(form, code), nullptr) << code;
    // These six depend neither on the month nor on its filter, so they must be found in each of
    // the cases.
    for (const char* code : {"10001", "10470", "10221", "10033", "10034", "10035"})
      EXPECT_NE(ItemNode(form, code), nullptr) << code;
  }
  // Without the filter every item is there in any month.
  TFormHJMHZ_Firma form(nullptr, JMHZHlasRecordAt(*list_, 0, -1), Context(2));
  form.findChild<QCheckBox*>("ChFiltrovatPolozky")->click();
  for (const char* code : {"10214", "10220", "10452", "10038", "10039", "10036", "10037"})
    EXPECT_NE(ItemNode(form, code), nullptr) << code;
  ResetCatalogueData();
}

TEST_F(JmhzEditorWindows, TheListScreenOpensTheSubmissionEditorOnTheFirstRecord) {
  WriteFile({501});
  Load(true);
  TJmhzEditorContext context = Context(5);
  context.Catalogue = testing::SubmissionCatalogue();
  std::string caption;
  // EditJmhzSubmissionData does not return until its modal window is closed, so the steps are
  // scheduled first and run in the window's own event loop.
  QTimer::singleShot(0, [&caption] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      caption = w->windowTitle().toStdString();
      auto* editor = dynamic_cast<TFormHJMHZ_Firma*>(w);
      // The edit is saved before the window closes, so the close has no question to ask. The close
      // is outside the type check: a window of another kind is closed too, and the call below
      // returns.
      if (editor != nullptr) editor->Tree()->SetNodeValue(ItemNode(*editor, "10007"), "S...storno");
      if (editor != nullptr) (void)editor->MnUlozitClick();
      w->close();
    }
  });
  bool saved = false;
  bool history = false;
  Type_JMHZHlas_obj* shown = EditJmhzSubmissionData(context, saved, history);
  // The command gives back the record it worked on, here the list's first one, with the two flags
  // set from the editor.
  EXPECT_EQ(shown, JMHZHlasRecordAt(*list_, 0, -1));
  EXPECT_EQ(caption, "Editace JMHZ...údajů za podání(Souhrn/PVPOJ/Firma)");
  EXPECT_TRUE(saved);
  EXPECT_TRUE(history);
  // The summary row takes the header's type and GUID.
  EXPECT_EQ(RecordOf(0)->ItemText("3E80"), "S");
  EXPECT_EQ(RecordOf(0)->ItemText("2EE0"), "GUID-1");
}

}  // namespace
}  // namespace pel::filings::jmhz::editors

namespace pel::filings::jmhz::editors {
namespace {

TEST_F(JmhzEditorWindows, TheSearchFindsHiddenNodesAndTheDescriptionFollowsTheFocus) {
  WriteFile({501});
  Load();
  // Puts "2026" into a value and not a caption, so the search for it below shows that values are
  // searched too.
  ASSERT_TRUE(RecordOf(501)->SetItemByKey(JmhzItemKeyFromCode("10054"), "Karel2026"));
  TJmhzEditorContext context = PersonContext();
  TFormHJMHZ_zam form(nullptr, RecordOf(501), context);
  form.SetNavigation({"0"});
  form.GoToPosition(0, false);
  form.findChild<QCheckBox*>("ChFiltrovatPolozky")->click();
  form.findChild<QCheckBox*>("ChBSchovat")->click();
  // The form filter is off and empty items are hidden, so the tree holds these nodes while some of
  // them cannot be seen. The search is expected to reach them all the same.
  for (const char* code : {"10053", "10264", "10271", "10275"}) ASSERT_NE(ItemNode(form, code), nullptr) << code;
  ASSERT_TRUE(ItemNode(form, "10264")->isHidden());

  struct Step {
    const char* text;
    const char* found;  // item number, a section caption, or nothing
  };
  // Captions and values, case aside, from the node after the last found one.
  for (const Step& s : {Step{"příjmení", "10053"}, Step{"2026", "10054"}, Step{"2026", nullptr}, Step{"  ", nullptr},
                        Step{"TRVÁNÍ", "Trvání pojištění"}, Step{"trvání", "Trvání pojištění"}}) {
    // The search remembers its place. "2026" is found once at 10054, and the repeat finds nothing
    // and clears the last found node, so the next search starts from the top. A text of blanks
    // finds nothing. The two searches for "trvání" then stop at the first and the second
    // subsection of that name.
    const bool found = form.FindNext(s.text);
    EXPECT_EQ(found, s.found != nullptr) << s.text;
    if (s.found == nullptr) {
      EXPECT_EQ(form.LastFound(), nullptr);
      continue;
    }
    QTreeWidgetItem* node = form.LastFound();
    ASSERT_NE(node, nullptr);
    const std::string caption = node->text(0).toStdString();
    EXPECT_NE(caption.find(s.found), std::string::npos) << s.text << ": " << caption;
    // A hit also takes the focus, so the description beside the tree belongs to the found node.
    EXPECT_EQ(form.Tree()->currentItem(), node);
  }
  // Two subsection nodes of one name: the second search found the second.
  EXPECT_EQ(form.LastFound(), ItemNode(form, "10275")->parent());

  // Focusing an item fills the heading with its title, the line below with its element path and
  // number, and the text with its help. A subsection has no help, and the previous item's text
  // must not be left standing.
  form.Tree()->setCurrentItem(ItemNode(form, "10053"));
  EXPECT_EQ(form.findChild<QLabel*>("LbNadpis0")->text().toStdString(), "Příjmení");
  EXPECT_EQ(form.findChild<QLabel*>("LbPopis90")->text().toStdString(), "el10053  (10053)");
  EXPECT_EQ(form.findChild<QPlainTextEdit*>("MemPopis")->toPlainText().toStdString(), "Popis 10053");
  form.Tree()->setCurrentItem(ItemNode(form, "10053")->parent());
  EXPECT_TRUE(form.findChild<QPlainTextEdit*>("MemPopis")->toPlainText().isEmpty());

  // "Hledat" asks for the text and says when nothing more is found.
  // From the last found subsection on: the two children's names, then no more.
  for (int i = 0; i < 3; ++i) messages_->queue_text(std::string("jméno"));
  // One trigger asks again after each hit, so three queued texts give two hits and a miss that
  // ends the loop. The search goes on from the last found node and not from the focused one, which
  // the lines above have moved.
  form.findChild<QAction*>("Hledat1")->trigger();
  EXPECT_EQ(messages_->text_requests().size(), 3u);
  EXPECT_EQ(messages_->text_requests()[0].caption, "Vyhledej ve stromu");
  EXPECT_TRUE(messages_->saw("Hledaný text nenalezen."));
  EXPECT_EQ(form.LastFound(), nullptr);
}

TEST_F(JmhzEditorWindows, TheListScreenOpensTheEmployeeEditorOnTheRowsEmployee) {
  WriteFile({501, 502});
  Load(true);
  TJmhzEditorContext context = PersonContext();
  std::string caption;
  bool arrows = false;
  // Scheduled before the call for the same reason as in the submission test: the command blocks
  // while its window is open.
  QTimer::singleShot(0, [&] {
    auto* editor = dynamic_cast<TFormHJMHZ_zam*>(QApplication::activeModalWidget());
    if (editor == nullptr) return;
    caption = editor->windowTitle().toStdString();
    arrows = editor->findChild<QToolButton*>("SPNext")->isEnabled();
    editor->Tree()->SetNodeValue(ItemNode(*editor, "10016"), "R...řádný");
    TypeValue(*editor->Tree(), ItemNode(*editor, "10012"), "{G-502}");
    // The edits are not saved explicitly. Closing asks the question, and the queued Yes has to
    // store both of them before the window goes.
    messages_->queue_answer(platform::Answer::Yes);
    editor->close();
  });
  bool saved = false;
  bool history = false;
  Type_JMHZHlas_obj* shown = EditJmhzEmployeeRecord(context, 502, {"0", "1", "2"}, saved, history);
  EXPECT_EQ(shown, RecordOf(502));
  EXPECT_EQ(caption, "Editace JMHZ údaje zaměstnance: Surname2  ( Id. Zam. :502)");
  // The next arrow is enabled although just the summary row follows 502: its state goes by the
  // rows handed in, not by the records left to visit.
  EXPECT_TRUE(arrows);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(history);
  EXPECT_EQ(StoredItem(502, "3E80"), "R");
  // The last registration carries the GUID and the form type together, both of them edited in the
  // same window.
  EXPECT_EQ(registered_.back(), "502/5/{G-502}/R");
  // No such employee: no window.
  EXPECT_EQ(EditJmhzEmployeeRecord(context, 777, {}, saved, history), nullptr);
}

}  // namespace
}  // namespace pel::filings::jmhz::editors

namespace pel::filings::jmhz::editors {
namespace {

// The employee editor on the shipped catalogue: rows carry the schema's
// titles and help, and an item the schema types by an enumeration offers
// exactly the enumeration's codes (besides "0", the not-set row an empty
// item reads as).
TEST_F(JmhzEditorWindows, TheShippedCatalogueGivesTitlesHelpAndTheSchemasCodesInTheDropDown) {
  WriteFile({501});
  Load(true);
  LoadCatalogueData(testsupport::BuiltPath("suite/GLOBAL/TAB/"));
  TFormHJMHZ_zam form(nullptr, RecordOf(501), Context(5));
  form.SetNavigation({"0"});
  form.GoToPosition(0, false);
  form.show();
  // With the form filter off, the cases can use items that the record's own form type would leave
  // out.
  form.findChild<QCheckBox*>("ChFiltrovatPolozky")->click();
  struct Case {
    const char* code;
    const char* caption;
    std::vector<std::string> offered;  // the drop-down's rows, code "..." meaning
  };
  const Case cases[] = {
      // xs:enumeration "1" "2" "3" "N"
      {"10440_01", "1)Pořadí pro určení výše daňového zvýhodnění (10440_01)",
       {"0...Nezadáno", "1...první", "2...druhé", "3...třetí a další", "N...neuplatněno"}},
      // xs:enumeration "R" "O" "S"
      {"10016", "Typ formuláře (10016)", {"0...Nezadáno", "R...řádný", "O...opravný", "S...storno"}},
      // xs:boolean
      {"10495", "Primární pracovněprávní vztah zaměstnance (10495)", {"0...Nezadáno", "A...Ano", "N...Ne"}},
  };
  forms::TPropertyTree& tree = *form.Tree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    QTreeWidgetItem* node = ItemNode(form, c.code);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0).toStdString(), c.caption);
    ASSERT_TRUE(tree.EditNode(node, 1));
    // The in-place editor is reached through the tree's current edit link. The cast to QComboBox
    // gives nullptr when there is no link or when the cell is edited by another control, and the
    // assertion catches both.
    auto* link = static_cast<forms::TPropertyEditLink*>(tree.EditLink());
    auto* combo = qobject_cast<QComboBox*>(link != nullptr ? link->Editor() : nullptr);
    ASSERT_NE(combo, nullptr);
    std::vector<std::string> offered;
    for (int i = 0; i < combo->count(); ++i) offered.push_back(combo->itemText(i).toStdString());
    EXPECT_EQ(offered, c.offered);
    // Ends the edit without taking a value, so that the next cell starts from an unchanged tree.
    tree.CancelEditNode();
  }
  // A number is edited as a number, a text as a text: no drop-down.
  for (const char* code : {"10328", "10053"}) {
    ASSERT_TRUE(tree.EditNode(ItemNode(form, code), 1)) << code;
    auto* link = static_cast<forms::TPropertyEditLink*>(tree.EditLink());
    EXPECT_EQ(qobject_cast<QComboBox*>(link->Editor()), nullptr) << code;
    tree.CancelEditNode();
  }
  tree.setCurrentItem(ItemNode(form, "10051"));
  EXPECT_EQ(form.findChild<QLabel*>("LbNadpis0")->text().toStdString(), "IK MPSV (Osobní identifikační číslo - OIČ)");
  EXPECT_EQ(form.findChild<QLabel*>("LbPopis90")->text().toStdString(),
            "jmhz/formularOsoby/bezPriznaku/identifikace/ikMpsv  (10051)");
  EXPECT_NE(form.findChild<QPlainTextEdit*>("MemPopis")->toPlainText().toStdString().find(
                "Tento identifikátor je součástí kvalifikovaného certifikátu"),
            std::string::npos);
  ResetCatalogueData();
}

// Looking through an employee's form, every value cell entered and left
// without a choice, changes nothing: a value its code list lacks (shown
// as a fill error) stays, and closing asks no question.
TEST_F(JmhzEditorWindows, CellsEnteredAndLeftWithoutAChoiceChangeNothing) {
  WriteFile({501});
  Load(true);
  LoadCatalogueData(testsupport::BuiltPath("suite/GLOBAL/TAB/"));
  // Messages from the loading are dropped, so the check at the end is about this editor.
  messages_->clear();
  TFormHJMHZ_zam form(nullptr, RecordOf(501), Context(5));
  form.SetNavigation({"0"});
  form.GoToPosition(0, false);
  form.show();
  forms::TPropertyTree& tree = *form.Tree();
  int entered = 0;
  std::vector<std::string> changed;
  // Enters and leaves the value cell of each node in turn. Sections and subsections refuse the
  // edit and are skipped; a cell whose text differs afterwards is noted by its caption, so a
  // failure names the items.
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
    const std::string before = (*it)->text(1).toStdString();
    if (!tree.EditNode(*it, 1)) continue;
    ++entered;
    EXPECT_TRUE(tree.EndEditNode());
    if ((*it)->text(1).toStdString() != before) changed.push_back((*it)->text(0).toStdString());
  }
  // Guards against a walk that enters hardly any cells and would then pass without having tested
  // anything.
  EXPECT_GT(entered, 100);
  EXPECT_EQ(changed, std::vector<std::string>{});
  // The hardest case: the list has no row for the stored value, so an editor that took its first
  // row on leaving would overwrite it.
  EXPECT_EQ(ItemNode(form, "10016")->text(1).toStdString(), kFillErrorText);  // the case the list lacks
  EXPECT_FALSE(Action(form, "MnUlozit")->isEnabled());
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(messages_->saw("Chcete uložit provedené změny ?"));
  ResetCatalogueData();
}

TEST_F(JmhzEditorWindows, OnlyAnItemsValueIsEditedAndAnEditEnablesSaving) {
  WriteFile({501});
  Load();
  TFormHJMHZ_zam form(nullptr, RecordOf(501), PersonContext());
  form.SetNavigation({"0"});
  form.GoToPosition(0, false);
  form.show();
  forms::TPropertyTree& tree = *form.Tree();
  QTreeWidgetItem* surname = ItemNode(form, "10053");
  ASSERT_NE(surname, nullptr);
  // Refused on the caption column of an item, and below on the value column of a subsection and of
  // a section. None of these attempts may enable saving.
  EXPECT_FALSE(tree.EditNode(surname, 0));
  EXPECT_FALSE(tree.EditNode(surname->parent(), 1));
  EXPECT_FALSE(tree.EditNode(tree.topLevelItem(0), 1));
  EXPECT_FALSE(form.findChild<QAction*>("MnUlozit")->isEnabled());

  ASSERT_TRUE(tree.EditNode(surname, 1));
  auto* edit = qobject_cast<QLineEdit*>(tree.EditLink() != nullptr ? static_cast<forms::TPropertyEditLink*>(tree.EditLink())->Editor() : nullptr);
  ASSERT_NE(edit, nullptr);
  edit->setText("Nováková");
  EXPECT_TRUE(tree.EndEditNode());
  EXPECT_EQ(surname->text(1).toStdString(), "Nováková");
  // Bold type marks a changed item until it is saved.
  EXPECT_TRUE(surname->font(0).bold());
  EXPECT_TRUE(form.findChild<QAction*>("MnUlozit")->isEnabled());
  // Nothing reaches the record before "Uložit ".
  EXPECT_EQ(RecordOf(501)->ItemText(JmhzItemKeyFromCode("10053")), "Surname1");
  EXPECT_TRUE(form.MnUlozitClick());
  // The node found before the save is used again here: a save clears the marks in place and must
  // not rebuild the tree, which would leave this pointer dangling.
  EXPECT_FALSE(surname->font(0).bold());
  EXPECT_EQ(StoredItem(501, JmhzItemKeyFromCode("10053")), "Nováková");
}

}  // namespace
}  // namespace pel::filings::jmhz::editors

namespace pel::filings::jmhz::editors {
namespace {

TEST_F(JmhzEditorWindows, TheSubmissionPrintShowsTheFillErrorsFirst) {
  WriteFile({501});
  Load(true);
  // "Q" is set in the header in memory before the editor is made. The type's list does not have
  // it, so building the tree notes item 10007 as a fill error.
  ASSERT_TRUE(list_->ParHlas()->SetItemByKey(JmhzItemKeyFromCode("10007"), "Q"));
  TJmhzEditorContext context = Context(5);
  context.Catalogue = testing::SubmissionCatalogue();
  TFormHJMHZ_Firma form(nullptr, JMHZHlasRecordAt(*list_, 0, -1), context);
  EXPECT_EQ(Shown(form, "10007"), "chyba plnění");
  EXPECT_EQ(form.FillErrors(), "10007,");
  // Each rebuild notes the errors again.
  form.findChild<QCheckBox*>("ChFiltrovatPolozky")->click();
  EXPECT_EQ(form.FillErrors(), "10007,10007,");
  bool asked_printer = false;
  // Replaces the printer dialog for this test. The hook captures a local by reference, so it is
  // taken out again right after the print, before that variable goes out of scope.
  ui::SetPrintDialogAsk([&asked_printer](QPrinter&, QWidget*) {
    asked_printer = true;
    return false;  // cancelled: nothing printed
  });
  form.findChild<QAction*>("isk1")->trigger();
  ui::SetPrintDialogAsk({});
  ASSERT_FALSE(messages_->entries().empty());
  // The noted errors are shown as they stand, with the repeat from the second build. They inform
  // and do not stop the print: the printer is asked for afterwards.
  EXPECT_EQ(messages_->entries()[0].message.text, "10007,10007,");
  EXPECT_TRUE(asked_printer);
}

}  // namespace
}  // namespace pel::filings::jmhz::editors
