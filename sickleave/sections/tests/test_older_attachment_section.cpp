/*
 * Runs the attachment section in its older form, mostly beside its 2025 form, and checks what both
 * show, store, print and export. A test builds a case record and a set of answers, passes both to
 * Load, then reads child widgets by object name or calls Store and reads the items back. The tab
 * speaks the 2025 item codes (12xxx) in both forms; TOlderAttachmentItems turns them into the
 * older record's codes (11xxx). The first tests therefore use a plain map of answers, and the last
 * two put the adapter over a real older record and pass it through the notice file format.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "records/layouts/dpnattachment.h"
#include "sickleave/records/DecisionNumbers.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "sickleave/sections/OlderAttachmentItems.h"
#include "sickleave/sections/AttachmentSection.h"
#include "sickleave/sections/tests/section_fixture.h"

namespace pel::sickleave::sections {
namespace {

using testing::CaseOfKind;
using testing::Find;
using testing::MapRecord;
using testing::RecordedMessages;

// A case of the older notice file of one benefit kind, linked to an
// employee, with its start and an attachment.
struct OlderCaseOfKind {
  // The kind and the decision number go into both the start and the attachment, so the two records
  // belong to one case. The default number is a plain 18-digit one; the test of own care numbers
  // passes another.
  explicit OlderCaseOfKind(int kind, const std::string& decision = "123456789012345678") {
    qt_test_app();
    start.SetKind(1);
    start.SetBenefitKind(static_cast<std::uint8_t>(kind));
    start.SetDecisionNumber(decision);
    // The start record serves as its own employee, so no separate employee object has to be kept
    // alive beside the case.
    start.SetEmployee(&start);
    start.SetEmployeeId(12);
    attachment.SetKind(4);
    attachment.SetBenefitKind(static_cast<std::uint8_t>(kind));
    attachment.SetDecisionNumber(decision);
    // The case holds the addresses of this object's own members. A copy of the fixture would still
    // point into the original, so build it in place and keep it while a section uses the case.
    c.start = &start;
    c.attachment = &attachment;
  }
  dpn::Type_Dpn_obj start, attachment;
  dpn::Type_Neschopenka_obj c;
};

// Every statement answered with its first item, paid to an account.
MapRecord Answered() {
  // The keys are 2025 codes, and the same answers are loaded into both forms, so a difference in
  // the result comes from the tab and not from its input. Each call returns a fresh record, which
  // keeps one form's run from affecting the other's.
  return MapRecord{{12608, "01/2026"}, {12470, "0"},          {12469, "1"},          {12538, "1"},
                   {12539, "19"},      {12540, "123456789"},  {12541, "0100"},       {12542, "77"},
                   {12524, "1"},       {12525, "I3"},         {12526, "1"},          {12527, "1"},
                   {12528, "1"},       {12529, "1"},          {12530, "01.12.2025"}, {12531, "31.12.2025"},
                   {12532, "1"},       {12533, "02.03.2024"}, {12534, "1"},          {12535, "05.01.2026"},
                   {12536, "1"},       {12537, "0"},          {12559, "20.01.2026"}, {12558, "Brno"}};
}

// The mix of one- and two-character codes is deliberate: the 2025 list is expected to drop "10"
// and "ZA" and show "1 A Z", while the older list keeps all five in table order.
std::vector<std::pair<std::string, std::string>> ActivityTable() {
  return {{"1", "zaměstnanec"}, {"10", "dvouznakový"}, {"A", "člen družstva"}, {"ZA", "zahraniční"}, {"Z", "jiný"}};
}

// Each difference of the older tab, measured on a paternity case (which
// the 2025 tab asks no statement of) of both generations.
TEST(OlderAttachmentSection, TheOlderTwinDiffersAsTheOlderFormDoes) {
  // One measure runs on both forms and gives a string, so presence, counts and lists can share one
  // table and one comparison.
  struct Row {
    const char* difference;
    std::function<std::string(TAttachmentSection&)> measure;
    const char* form2025;
    const char* older;
  };
  // Relies on Find giving null for a child that does not exist. The name is captured by value
  // because the returned function outlives this call.
  const auto present = [](const char* name) {
    return [name](TAttachmentSection& s) { return std::string(Find<QWidget>(s, name) ? "yes" : "no"); };
  };
  // Gives one digit per widget in the order of the names, so a failing string shows by position
  // which one differs. Find's result is used unchecked: these eleven widgets must exist in both
  // forms.
  const auto enabled = [](TAttachmentSection& s) {
    std::string out;
    // isEnabled is also false when a parent is disabled, so a "0" may come from the surrounding
    // group rather than the widget itself.
    for (const char* name : {"rg_Duchodce", "cb_DruhDuchodu", "rg_Student", "rg_ZamPracVolno1zam", "rg_PracVolno",
                             "de_PracVolnoOd", "rg_NastupPPM", "de_DiteNarozeni", "rg_JinaPrace", "rg_Exekuce",
                             "rg_Insolvence"})
      out += Find<QWidget>(s, name)->isEnabled() ? "1" : "0";
    return out;
  };
  // The statement group each statement lies in.
  const auto groups = [](TAttachmentSection& s) {
    std::string out;
    for (const char* name : {"rg_Duchodce", "rg_Student", "rg_ZamPracVolno1zam", "rg_PracVolno", "rg_NastupPPM",
                             "rg_JinaPrace", "rg_Exekuce", "rg_Insolvence"}) {
      // The search starts at the parent and climbs through any unnamed or differently named
      // containers until it meets a statement panel or runs out of parents.
      QWidget* w = Find<QWidget>(s, name)->parentWidget();
      while (w != nullptr && !w->objectName().startsWith("gb_PrilPN1_")) w = w->parentWidget();
      // The prefix "gb_PrilPN1_" is 11 characters long, so "gb_PrilPN1_cd" leaves "cd". A
      // statement outside such a panel gives "-", which keeps the positions in the string aligned.
      out += (w != nullptr ? w->objectName().mid(11).toStdString() : std::string("-")) + " ";
    }
    return out;
  };
  // Lists the panels that exist, whether or not they are visible, in the fixed order of the names.
  // The trailing space is part of the expected strings.
  const auto panels = [](TAttachmentSection& s) {
    std::string out;
    for (const char* name : {"gb_PrilPN1_ci", "gb_PrilPN1_cd", "gb_PrilPN1_ef", "gb_PrilPN1_ghi"})
      if (Find<QGroupBox>(s, name) != nullptr) out += std::string(name) + " ";
    return out;
  };
  // Visibility is asked with isVisibleTo because the tab itself is never shown, and isVisible
  // would then be false for all its children.
  const Row rows[] = {
      {"the statement panels", panels, "gb_PrilPN1_ci ", "gb_PrilPN1_cd gb_PrilPN1_ef gb_PrilPN1_ghi "},
      {"the statements' panels", groups, "ci ci ci ci ci ci ci ci ", "cd cd ef ef ghi ghi ghi ghi "},
      {"the payment section of paternity",
       [](TAttachmentSection& s) { return std::string(Find<QWidget>(s, "gb_PrilPN1_j")->isVisibleTo(&s) ? "yes" : "no"); },
       "yes", "no"},
      {"the abroad box", present("yn_Zahranicni"), "yes", "no"},
      {"the older abroad box", present("yn_ZahranicniNeSlovak"), "no", "yes"},
      {"the benefit edit", present("b_EditDavkaPrilPN"), "yes", "no"},
      {"pension kinds",
       [](TAttachmentSection& s) { return std::to_string(Find<QComboBox>(s, "cb_DruhDuchodu")->count()); }, "7", "4"},
      {"activity rows",
       [](TAttachmentSection& s) {
         auto* list = Find<QComboBox>(s, "cb_DruhCinnosti");
         std::string out;
         // Takes the code before the first dot, so a changed description does not break the
         // comparison.
         for (int i = 0; i < list->count(); ++i) out += list->itemText(i).section('.', 0, 0).toStdString() + " ";
         return out;
       },
       "1 A Z ", "1 10 A ZA Z "},
      {"statements open for paternity", enabled, "00000000000", "11111111111"},
      {"statements loaded for paternity",
       [](TAttachmentSection& s) {
         // Joins the pension kind and two dates with spaces. In the 2025 form the loaded "I3"
         // gives way to "N" and both dates stay blank, hence "N" followed by two spaces; the older
         // form shows the answers 12525, 12530 and 12535 as loaded.
         return Find<QComboBox>(s, "cb_DruhDuchodu")->currentText().section('.', 0, 0).toStdString() + " " +
                Find<QLineEdit>(s, "de_PracVolnoOd")->text().toStdString() + " " +
                Find<QLineEdit>(s, "de_JinaPraceDatum")->text().toStdString();
       },
       "N  ", "I3 01.12.2025 05.01.2026"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.difference);
    CaseOfKind now(5, true, true);
    TAttachmentSection s2025;
    // The table must be in place before the measure runs, since the measure just reads the combo
    // box and fills nothing.
    s2025.hooks.activity_codes = ActivityTable;
    MapRecord a2025 = Answered();
    s2025.Load(now.c, a2025);
    EXPECT_EQ(r.measure(s2025), r.form2025);

    OlderCaseOfKind older(5);
    TAttachmentSection s(nullptr, true);
    s.hooks.activity_codes = ActivityTable;
    MapRecord a = Answered();
    s.Load(older.c, a);
    EXPECT_EQ(r.measure(s), r.older);
  }
}

// The older tab has its payment section for a sickness only; the 2025 tab
// for every kind.
TEST(OlderAttachmentSection, OnlyASicknessShowsThePaymentSection) {
  for (const int kind : {0, 2, 3, 6}) {
    SCOPED_TRACE(kind);
    OlderCaseOfKind older(kind);
    TAttachmentSection s(nullptr, true);
    MapRecord a = Answered();
    s.Load(older.c, a);
    EXPECT_EQ(Find<QWidget>(s, "gb_PrilPN1_j")->isVisibleTo(&s), kind == 0);
    // Hiding the section is not enough: for the other kinds the account number must also stay out
    // of the field, although the record answers 12540.
    EXPECT_EQ(Find<QLineEdit>(s, "se_VyplataUcetCZ_CisloUctu")->text().toStdString(), kind == 0 ? "123456789" : "");
    CaseOfKind now(kind, true, true);
    TAttachmentSection s2025;
    MapRecord a2025 = Answered();
    s2025.Load(now.c, a2025);
    EXPECT_TRUE(Find<QWidget>(s2025, "gb_PrilPN1_j")->isVisibleTo(&s2025));
  }
}

// The older tab stores the account of a sickness only; every kind keeps
// its way of payment and the rest of its answers.
TEST(OlderAttachmentSection, OnlyASicknessStoresItsPayment) {
  struct Row {
    int kind;
    bool older;
    bool payment_stored;
  };
  // The last row is the control: kind 2 loses its account in the older form but keeps it in the
  // 2025 form, so the loss depends on the form as well as on the kind.
  const Row rows[] = {{0, true, true}, {2, true, false}, {3, true, false}, {6, true, false}, {2, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.kind) + (r.older ? " older" : " 2025"));
    RecordedMessages messages;
    TAttachmentSection s(nullptr, r.older);
    MapRecord a = Answered();
    OlderCaseOfKind older(r.kind);
    CaseOfKind now(r.kind, true, true);
    if (r.older)
      s.Load(older.c, a);
    else
      s.Load(now.c, a);
    // Storing into an empty record rather than back into the answers means that an account number
    // found here was written by the tab and is not left over from the input.
    MapRecord stored;
    ASSERT_TRUE(s.Store(stored)) << messages.host->texts();
    // The way of payment stays "1" even where the account number and bank code are dropped.
    EXPECT_EQ(stored.Item(12538), "1");
    EXPECT_EQ(stored.Item(12540), r.payment_stored ? "123456789" : "");
    EXPECT_EQ(stored.Item(12541), r.payment_stored ? "0100" : "");
    EXPECT_EQ(stored.Item(12558), "Brno");
  }
}

// A care case the program numbered itself cannot be printed or exported in
// the older filing unless it is marked as abroad; the 2025 tab has no such
// rule.
TEST(OlderAttachmentSection, AnOwnCareNumberGoesOutOnlyWhenMarkedAbroad) {
  const std::string own = "OSE000#00000000001";
  // Guards the premise: if this number were not recognised as an own care number, the first row
  // would no longer test the refusal.
  ASSERT_TRUE(IsOwnCareDecisionNumber(2, own));
  struct Row {
    const char* name;
    bool older;
    int kind;
    std::string decision;
    bool abroad;
    bool goes_out;
  };
  // The first row is the refused case, and each later row changes one condition of it: the abroad
  // mark, the number, the kind or the form. Any single change is enough to let the case out.
  const Row rows[] = {
      {"own care number", true, 2, own, false, false},
      {"own care number abroad", true, 2, own, true, true},
      {"the authority's number", true, 2, "123456789012345678", false, true},
      {"own number of a sickness", true, 0, own, false, true},
      {"the 2025 tab", false, 2, own, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RecordedMessages messages;
    TAttachmentSection s(nullptr, r.older);
    int printed = 0, exported = 0;
    // The hooks count calls instead of producing output, so the test can tell a refusal from a
    // single or a repeated run.
    s.hooks.print = [&] { ++printed; };
    s.hooks.export_xml = [&] { ++exported; };
    MapRecord a = Answered();
    a.SetItem(12466, r.abroad ? "1" : "0");
    OlderCaseOfKind older(r.kind, r.decision);
    CaseOfKind now(r.kind, true, true);
    // CaseOfKind is not given a decision number here, so the row's number is written into its
    // start before Load.
    now.start.SetDecisionNumber(r.decision);
    if (r.older)
      s.Load(older.c, a);
    else
      s.Load(now.c, a);
    QTest::mouseClick(Find<QWidget>(s, "b_PPN_TiskFormulare"), Qt::LeftButton);
    QTest::mouseClick(Find<QWidget>(s, "b_PPN_ExportXML"), Qt::LeftButton);
    EXPECT_EQ(printed, r.goes_out ? 1 : 0);
    EXPECT_EQ(exported, r.goes_out ? 1 : 0);
    if (r.goes_out) {
      EXPECT_TRUE(messages.host->entries().empty()) << messages.host->texts();
    } else {
      // Two buttons were clicked, so two refusals are expected, one for printing and one for
      // export. The assertion stops the test before the texts are compared if the count is off.
      ASSERT_EQ(messages.host->entries().size(), 2u);
      for (const auto& e : messages.host->entries()) {
        EXPECT_EQ(e.message.caption, "Chyba");
        EXPECT_EQ(e.message.text,
                  "Zadejte buď reálné Číslo rozhodnutí nebo v údaji \"Zahraniční/ošetřovné při uzavření\" vyberte "
                  "ANO");
      }
    }
  }
}

// What the older record answers by its own code.
std::string OlderItem(const dpn::Type_Dpn_obj& n, int code) {
  std::string text;
  double value = 0;
  return dpn::NoticeItemByCode(n, code, text, value) ? text : "<none>";
}

// Each item the tab writes by its 2025 code lands in the older attachment's
// item of that meaning (the pension kind and the corrective box in the
// older record's numbers) and reads back the same from the notice file.
TEST(OlderAttachmentRecord, EachTabItemLandsInItsOlderItemAndSurvivesTheFile) {
  struct Row {
    int code25;
    const char* text;
    int older;
    const char* older_text;
    // Way of payment put into the record before the item is written: 1 for the rows 12539 to
    // 12542, 3 for the rows 12547 to 12551, and 0 for the rest.
    std::uint8_t way = 0;
  };
  // Most texts pass through unchanged; two codes are translated. The pension kinds N, S, I1 and I3
  // become 0, 1, 8 and 2 in item 11643, and the corrective box's A and N become 1 and 0 in item
  // 11728.
  const Row rows[] = {
      {12466, "1", 11587, "1"},                {12469, "A", 11590, "A"},
      {12470, "-1", 11591, "-1"},              {12471, "01.01.2025", 11592, "01.01.2025"},
      {12474, "31.12.2025", 11724, "31.12.2025"}, {12519, "32000", 11637, "32000"},
      {12520, "1", 11638, "1"},                {12521, "4.5", 11639, "4.5"},
      {12522, "8", 11640, "8"},                {12523, "1500", 11641, "1500"},
      {12524, "1", 11642, "1"},                {12525, "N", 11643, "0"},
      {12525, "S", 11643, "1"},                {12525, "I1", 11643, "8"},
      {12525, "I3", 11643, "2"},               {12526, "1", 11644, "1"},
      {12527, "1", 11645, "1"},                {12528, "1", 11646, "1"},
      {12529, "1", 11647, "1"},                {12530, "01.12.2025", 11648, "01.12.2025"},
      {12531, "31.12.2025", 11649, "31.12.2025"}, {12532, "1", 11650, "1"},
      {12533, "02.03.2024", 11651, "02.03.2024"}, {12534, "1", 11652, "1"},
      {12535, "05.01.2026", 11653, "05.01.2026"}, {12536, "1", 11654, "1"},
      {12537, "1", 11655, "1"},                {12538, "3", 11656, "3"},
      {12539, "19", 11657, "19", 1},           {12540, "123456789", 11658, "123456789", 1},
      {12541, "0100", 11659, "0100", 1},       {12542, "77", 11660, "77", 1},
      {12547, "Dlouhá", 11665, "Dlouhá", 3},   {12548, "12", 11666, "12", 3},
      {12549, "4a", 11667, "4a", 3},           {12550, "Kolín", 11668, "Kolín", 3},
      {12551, "28002", 11669, "28002", 3},     {12552, "Má exekuci.", 11727, "Má exekuci."},
      {12557, "bez schránky", 11674, "bez schránky"}, {12558, "Brno", 11675, "Brno"},
      {12559, "20.01.2026", 11676, "20.01.2026"}, {12560, "1", 11677, "1"},
      {12589, "/data/pn/1.pdf", 11706, "/data/pn/1.pdf"}, {12592, "/data/pn/4.pdf", 11709, "/data/pn/4.pdf"},
      {12598, "zpráva", 11715, "zpráva"},      {12601, "účet", 11718, "účet"},
      {12607, "A", 11728, "1"},                {12607, "N", 11728, "0"},
      {12609, "15.01.2026", 11733, "15.01.2026"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.code25) + " " + r.text);
    // A new record for each row keeps an item written by one row from hiding a failure in another.
    dpn::Type_Dpn_obj a = dpn::test::notice("123456789", 4, "", 7);
    a.Fields().set(dpnattachment::PAYMENT_METHOD, r.way);
    // The adapter works on this very record: a SetItem is visible in it at once, with no separate
    // save step.
    TOlderAttachmentItems items(a);
    items.SetItem(r.code25, r.text);
    // The first check reads the record by its older code, past the adapter; the second goes
    // through the adapter after the file round trip. Together they catch a wrong translation that
    // would cancel itself out on the way back: "I1" must be "8" in the record and "I1" again
    // afterwards.
    EXPECT_EQ(OlderItem(a, r.older), r.older_text);
    dpn::Type_Dpn_obj stored = dpn::test::to_image(dpn::test::to_file(a));
    EXPECT_EQ(TOlderAttachmentItems(stored).Item(r.code25), r.text);
  }
  // A code the older attachment has no place for changes nothing.
  dpn::Type_Dpn_obj a = dpn::test::notice("123456789", 4, "", 7);
  // A full copy of the record lets the comparison below cover all its bytes, so a write into some
  // unrelated field would show up too.
  const dpn::Type_Dpn_obj before = a;
  TOlderAttachmentItems items(a);
  items.SetItem(12610, "1");
  items.SetItem(12301, "5");
  EXPECT_TRUE(std::equal(a.RecordBuffer().begin(), a.RecordBuffer().end(), before.RecordBuffer().begin()));
  // Reading a code without a place gives an empty text.
  EXPECT_EQ(items.Item(12610), "");
}

// The older tab over an older attachment record: what the clerk changes is
// stored, survives the notice file and shows again in a new tab.
TEST(OlderAttachmentRecord, TheTabLoadsEditsStoresAndReopensTheOlderAttachment) {
  RecordedMessages messages;
  OlderCaseOfKind older(0);
  dpn::Type_Dpn_obj& a = older.attachment;
  // The period is written straight into its field as month 1 of 2026, which the tab must show as
  // "01/2026".
  core::PutTypObdobi(a.Fields().writable_bytes(dpnattachment::CREATION_PERIOD).data(), core::TYPOBDOBI{1, 2026});
  // The starting values are set by their older codes without the adapter, so what the tab shows
  // depends on the adapter's reading: 11643 holds "8" and must appear as "I1".
  for (const auto& [code, text] : std::vector<std::pair<int, const char*>>{
           {11656, "1"}, {11657, "19"}, {11658, "123456789"}, {11659, "0100"}, {11642, "1"}, {11643, "8"},
           {11675, "Brno"}, {11676, "20.01.2026"}, {11706, "/data/pn/1.pdf"}})
    ASSERT_TRUE(dpn::SetNoticeItemByCode(a, code, text)) << code;
  TOlderAttachmentItems items(a);
  TAttachmentSection tab(nullptr, true);
  tab.Load(older.c, items);
  EXPECT_EQ(Find<QLineEdit>(tab, "e_ObdobiVytvoreni")->text(), "01/2026");
  EXPECT_EQ(Find<QLineEdit>(tab, "se_VyplataUcetCZ_CisloUctu")->text(), "123456789");
  EXPECT_EQ(Find<QComboBox>(tab, "cb_DruhDuchodu")->currentText().section('.', 0, 0), "I1");
  EXPECT_EQ(Find<QLineEdit>(tab, "se_Misto")->text(), "Brno");
  EXPECT_EQ(Find<QLineEdit>(tab, "de_DatumVystaveni")->text(), "20.01.2026");
  EXPECT_EQ(Find<QLineEdit>(tab, "fe_CestaSouborPPN1")->text(), "/data/pn/1.pdf");

  auto* place = Find<QLineEdit>(tab, "se_Misto");
  // Simulated typing adds to what is already in the field, so "Brno" has to be cleared first. The
  // second file path below was not filled and needs no clearing.
  place->clear();
  QTest::keyClicks(place, "Praha");
  QTest::keyClicks(Find<QLineEdit>(tab, "fe_CestaSouborPPN2"), "/data/pn/2.pdf");
  Find<QCheckBox>(tab, "chb_PPN_OpravnePodani")->setChecked(true);
  Find<QComboBox>(tab, "cb_DruhDuchodu")->setCurrentIndex(1);  // S...starobní
  // Stores through the same adapter it was loaded from, so the changes land in the case's own
  // attachment record.
  ASSERT_TRUE(tab.Store(items)) << messages.host->texts();
  EXPECT_EQ(OlderItem(a, 11675), "Praha");
  EXPECT_EQ(OlderItem(a, 11707), "/data/pn/2.pdf");
  EXPECT_EQ(OlderItem(a, 11728), "1");
  EXPECT_EQ(OlderItem(a, 11643), "1");
  // The account number was not edited; storing must carry it over unchanged.
  EXPECT_EQ(OlderItem(a, 11658), "123456789");

  dpn::Type_Dpn_obj reread = dpn::test::to_image(dpn::test::to_file(a));
  // The case is pointed at the reread record too, so that the case and the adapter given to the
  // new tab describe the same attachment.
  older.c.attachment = &reread;
  TOlderAttachmentItems reread_items(reread);
  // A new tab has no widget state from the first one, so what it shows must have come from the
  // reread record.
  TAttachmentSection again(nullptr, true);
  again.Load(older.c, reread_items);
  EXPECT_EQ(Find<QLineEdit>(again, "se_Misto")->text(), "Praha");
  EXPECT_EQ(Find<QLineEdit>(again, "fe_CestaSouborPPN2")->text(), "/data/pn/2.pdf");
  EXPECT_TRUE(Find<QCheckBox>(again, "chb_PPN_OpravnePodani")->isChecked());
  EXPECT_EQ(Find<QComboBox>(again, "cb_DruhDuchodu")->currentText().section('.', 0, 0), "S");
  EXPECT_EQ(Find<QLineEdit>(again, "se_VyplataUcetCZ_SmKod")->text(), "0100");
  // Loading, storing and reopening must all pass without a single message to the clerk.
  EXPECT_TRUE(messages.host->texts().empty()) << messages.host->texts();
}

}  // namespace
}  // namespace pel::sickleave::sections
