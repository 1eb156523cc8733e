// The notice form over a written notice file: view mode until "Editovat",
// the way of ending showing and clearing its two dates, the request ID
// made anew, what a save stores, the EU/EEA card that cannot close without
// a status, the question on closing with changes, and a notice file that
// another user holds keeping the form read-only.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "platform/files/shared_file.h"
#include "reports/foreignnoticeforms/F_24NastVystCiz.h"
#include "reports/foreignnoticeforms/tests/foreign_notice_list_fixture.h"

namespace pel::reports::foreignnoticeforms {
namespace {

using fixture::ForeignNoticeListTest;

// Runs the form directly, without the list screen, over a notice file written by each test. The
// form edits notice_, which lies in the list of view_ and points to employee_, so all three have
// to live while the form does.
class ForeignerNoticeForm : public ForeignNoticeListTest {
 protected:
  void SetUp() override {
    ForeignNoticeListTest::SetUp();
    // Set after the base SetUp and before a form is made. The position in each list is the stored
    // value, so the tests below can compare plain numbers.
    base::CurrentAppContext().LayerOpeners<TForeignNoticeFormOpeners>().choice_lists = [] {
      TNoticeChoiceLists l;
      l.branches = {"--", "Praha", "Brno"};
      l.statuses = {"Nenastaveno", "Občan EU", "Občan EHP (Norsko, Island a Lichtenštejnsko)"};
      l.permit_kinds = {"Nenastaveno", "Zaměstnanecká karta", "Modrá karta"};
      l.employment_forms = {"Nenastaveno", "Pracovní poměr v ČR", "Dohoda o pracovní činnosti v ČR"};
      // Row 0 is no way of ending; the form's choice starts with row 1, so position 0 there is
      // stored as 1.
      l.end_types = {"Nástup", "Nenastoupení cizince do zaměstnání", "Ukončení zaměstnání",
                     "Předčasné ukončení", "Už nepotřebuje povolení, kartu", "Ukončení 5", "Ukončení 6",
                     "Ukončení 7"};
      l.variants = {"Pracovní smlouva"};
      return l;
    };
  }
  void TearDown() override {
    // The form goes before the view, since it works on the view's notices.
    form_.reset();
    view_.reset();
    base::CurrentAppContext().LayerOpeners<TForeignNoticeFormOpeners>() = {};
    ForeignNoticeListTest::TearDown();
  }

  // The form of the second notice of a file of two (IDs 71 and 72) of the
  // file kind, the notice linked to employee 72.
  TF_24NVC& Form(int notice_kind, int file_kind, const std::function<void(payrolldata::Type_NastVystCiz_obj&)>& fill = {},
                 const std::function<void(master::KmenImage&)>& employee = {}) {
    // Two notices are written so that a save has to hit the right record: the form shows the
    // second, and the first must stay as it was.
    payrolldata::Type_NastVystCiz_obj first, second;
    for (auto* n : {&first, &second}) {
      n->SetNoticeType(notice_kind);
      n->SetFileKind(file_kind);
      n->SetRequestId("OLD-ID");
    }
    first.SetEmployeeId(71);
    second.SetEmployeeId(72);
    // Applied before the file is written, so the test's values reach the form by way of the disk.
    if (fill) fill(second);
    std::string bytes;
    for (auto* n : {&first, &second}) {
      std::string r(fixture::kNotice, '\0');
      std::copy(n->Record().begin(), n->Record().end(), r.begin());
      bytes += r;
    }
    file_ = payrolldata::NoticeFilesOfKind(file_kind).prepared;
    Write(file_, bytes);
    view_ = std::make_unique<tableview::TExtTableIndexFilter>();
    view_->EOLNastVystCiz = std::make_unique<payrolldata::TExtObjectListNastVystCiz>(file_kind, 0);
    EXPECT_EQ(view_->EOLNastVystCiz->Load({}), core::LoadResult::Loaded);
    employee_ = std::make_unique<master::Type_Kmen_obj>();
    // The record is changed on a copy and then set back whole; the test's own changes come last
    // and can override the defaults.
    master::KmenImage image = employee_->Image();
    image.rec.f().set_i32(master::kmen::ID_ZAM, 72);
    image.rec.f().set_i32(master::kmen::OSCIS, 172);
    image.rec.f().set_text(master::kmen::PRIJMENI, "Kovalenko");
    image.rec.f().set_text(master::kmen::KRESTNI, "Olena");
    if (employee) employee(image);
    employee_->SetRecord(image, false);
    // Points into the list of view_ and is valid only as long as that list.
    notice_ = view_->EOLNastVystCiz->FindByEmployeeId(72);
    notice_->SetLinkedRecord(employee_.get());
    form_ = std::make_unique<TF_24NVC>(nullptr, true, notice_kind, file_kind, *notice_, *view_);
    return *form_;
  }
  template <class W>
  W* Find(const char* name) {
    // A misspelt or missing widget is reported by its name here, before the caller uses the null
    // result.
    W* w = form_->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void Trigger(const char* action) { Find<QAction>(action)->trigger(); }
  // Selecting everything first makes the typed text replace the old one. The text goes in as key
  // presses, so the edit's input limits apply as they do for a user.
  void Type(const char* edit, const QString& text) {
    QLineEdit* e = Find<QLineEdit>(edit);
    e->selectAll();
    QTest::keyClicks(e, text);
  }
  // Setting the index in code does not emit activated, which Qt sends for a user's choice only, so
  // it is emitted by hand.
  void Choose(const char* combo, int index) {
    QComboBox* c = Find<QComboBox>(combo);
    c->setCurrentIndex(index);
    emit c->activated(index);
  }
  // The second notice as the file holds it now.
  payrolldata::Type_NastVystCiz_obj Stored() {
    const std::string bytes = Read(file_);
    payrolldata::Type_NastVystCiz_obj n;
    std::copy(bytes.begin() + fixture::kNotice, bytes.begin() + fixture::kNotice + payrolldata::kNastVystCizNoticeLength,
              n.Record().begin());
    return n;
  }

  std::string file_;
  std::unique_ptr<tableview::TExtTableIndexFilter> view_;
  std::unique_ptr<master::Type_Kmen_obj> employee_;
  payrolldata::Type_NastVystCiz_obj* notice_ = nullptr;
  std::unique_ptr<TF_24NVC> form_;

 private:
};

TEST_F(ForeignerNoticeForm, OpensInViewModeWithTheHeadingOfItsKind) {
  TF_24NVC& f = Form(4, 4);
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Aktualizace údajů cizinci: Sdělení o výstupu cizince"));
  EXPECT_EQ(Find<QLabel>("Formular")->text(), QString::fromUtf8("Sdělení o výstupu\rcizince"));
  // View mode: nothing can be saved or typed until "m_Editovat" is triggered, which then disables
  // itself.
  EXPECT_FALSE(Find<QAction>("m_Ulozit")->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>("ne_Ulice")->isReadOnly());
  EXPECT_FALSE(Find<QComboBox>("cb_SdeleniUkonceni")->isEnabled());
  EXPECT_EQ(Find<QLabel>("l_OsCislo")->text(), "172");
  Trigger("m_Editovat");
  EXPECT_FALSE(Find<QLineEdit>("ne_Ulice")->isReadOnly());
  EXPECT_TRUE(Find<QComboBox>("cb_SdeleniUkonceni")->isEnabled());
  EXPECT_FALSE(Find<QAction>("m_Editovat")->isEnabled());
}

TEST_F(ForeignerNoticeForm, TheDeliveryAddressShowsOnlyWithItsPostcode) {
  // The street is set in both cases, yet without a postcode it is not shown either.
  struct Case {
    const char* postcode;
    bool shown;
  } cases[] = {{"", false}, {"11000", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.postcode);
    Form(3, 3, {}, [&c](master::KmenImage& image) {
      image.rec.f().set_text(master::kmen::POBYTCRULICE, "Dlouha");
      image.rec.f().set_text(master::kmen::POBYTCRPSC, c.postcode);
    });
    const QString shown = Find<QLabel>("l_Dorucovani")->text();
    EXPECT_EQ(shown.contains("Dlouha"), c.shown) << shown.toStdString();
    EXPECT_EQ(shown.contains("11000"), c.shown);
  }
}

TEST_F(ForeignerNoticeForm, TheOccupationAndTheCompanysActivityByTheirLists) {
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P918", "99.00"));
  struct Case {
    std::int32_t occupation;
    // Only the beginning is compared. An occupation that is missing from the list, such as 999999,
    // still shows its number and the dots.
    const char* starts;
  } cases[] = {{111, "111 ... Zákonodárci"}, {999999, "999999 ... "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.occupation);
    Form(5, 5, {}, [&c](master::KmenImage& image) { image.rec.f().set_i32(master::kmen::KZAM, c.occupation); });
    // rfind with position 0 matches at the start only, so a result of 0 means that the text begins
    // with the expected part.
    const std::string profession = Find<QLabel>("l_Profese")->text().toStdString();
    EXPECT_EQ(profession.rfind(c.starts, 0), 0u) << profession;
    EXPECT_EQ(Find<QLabel>("l_Zarazeni")->text().toStdString().rfind("99.00...", 0), 0u);
  }
}

TEST_F(ForeignerNoticeForm, TheWayOfEndingShowsAndClearsItsDates) {
  Form(4, 4, [](payrolldata::Type_NastVystCiz_obj& n) {
    n.SetWayOfEnding(2);
    n.SetDateOfEnding(core::PackDate(31, 3, 2026));
    n.SetPermitNotNeededFrom(core::PackDate(15, 3, 2026));
  });
  // Qt reports a child as visible only when its window is shown, so the visibility checks below
  // need this.
  form_->show();
  Trigger("m_Editovat");
  // The stored way is the position plus 1. Way 1 shows no date, way 4 only the date from which the
  // permit is not needed, ways 2 and 7 only the date of ending.
  struct Case {
    int position;
    bool date_shown, not_needed_shown;
    int stored_way;
  } cases[] = {{0, false, false, 1}, {3, false, true, 4}, {1, true, false, 2}, {6, true, false, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // Both dates are filled in again for each case, because the previous choice cleared those it
    // hid. At position 3 the save must then store an empty date of ending and keep 15.03.2026.
    Find<QLineEdit>("ne_DatumUkonceni")->setText("31.03.2026");
    Find<QLineEdit>("ne_NepotrebujeOd")->setText("15.03.2026");
    Choose("cb_SdeleniUkonceni", c.position);
    EXPECT_EQ(Find<QLineEdit>("ne_DatumUkonceni")->isVisible(), c.date_shown);
    EXPECT_EQ(Find<QLabel>("l_DatumUkonceni")->isVisible(), c.date_shown);
    EXPECT_EQ(Find<QLineEdit>("ne_NepotrebujeOd")->isVisible(), c.not_needed_shown);
    EXPECT_TRUE(Find<QAction>("m_Ulozit")->isEnabled());
    Trigger("m_Ulozit");
    const payrolldata::Type_NastVystCiz_obj n = Stored();
    EXPECT_EQ(n.WayOfEnding(), c.stored_way);
    EXPECT_EQ(n.DateOfEnding(), c.date_shown ? core::PackDate(31, 3, 2026) : core::TYPDATUM{});
    EXPECT_EQ(n.PermitNotNeededFrom(), c.not_needed_shown ? core::PackDate(15, 3, 2026) : core::TYPDATUM{});
    // Saving turns the action off again but leaves the form in edit mode, so the next case can go
    // on without "m_Editovat".
    EXPECT_FALSE(Find<QAction>("m_Ulozit")->isEnabled());
  }
}

TEST_F(ForeignerNoticeForm, ANewRequestIdInViewModeMarksTheFormChanged) {
  Form(3, 3);
  QTest::mouseClick(Find<QPushButton>("b_GenerujIDpozadavku"), Qt::LeftButton);
  const std::string id = Find<QLineEdit>("ne_IdPozadavku")->text().toStdString();
  // A GUID in registry form has 38 characters; without its two braces 36 remain.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(id.find_first_of("{}"), std::string::npos);
  EXPECT_NE(id, "OLD-ID");
  EXPECT_TRUE(Find<QAction>("m_Ulozit")->isEnabled());

  // Braces with nothing between them leave an empty ID. The form must then keep the ID it has and
  // name the employee in its message.
  base::CurrentAppContext().LayerOpeners<TForeignNoticeFormOpeners>().new_guid = [] { return std::string("{}"); };
  dialogs->clear();
  QTest::mouseClick(Find<QPushButton>("b_GenerujIDpozadavku"), Qt::LeftButton);
  EXPECT_EQ(Find<QLineEdit>("ne_IdPozadavku")->text().toStdString(), id);
  EXPECT_TRUE(Said("Nepodařilo se vytvořit \"idPozadavku\" pro zaměstnance\rOČ: 172 " + employee_->FullName(false)));
}

TEST_F(ForeignerNoticeForm, AStartNoticeStoresTheTypedPlaceTrimmedAndWayOfEndingZero) {
  // The notice starts with way 3 so that the 0 expected below proves that saving a start notice
  // resets it.
  Form(3, 3, [](payrolldata::Type_NastVystCiz_obj& n) { n.SetWayOfEnding(3); });
  form_->show();
  Trigger("m_Editovat");
  Type("ne_Ulice", "  Nadrazni  ");
  Type("ne_Obec", "Brno");
  Type("ne_PSC", "602 00");
  Type("ne_CisOrient", "5b");
  // Longer than the field on purpose: 34 characters and a space, of which 30 are stored.
  Type("ne_CisloKarty", "ZK-1234567890123456789012345678901 ");
  Type("ne_PlatnostDo", "30.06.2027");
  Choose("cb_DruhPovoleni", 2);
  Choose("cb_KrajPob", 1);
  QTest::mouseClick(Find<QCheckBox>("ch_Agentura"), Qt::LeftButton);
  Choose("cb_VzdelaniPozad", 0);
  Trigger("m_Ulozit");
  payrolldata::Type_NastVystCiz_obj n = Stored();
  EXPECT_EQ(n.WayOfEnding(), 0);
  EXPECT_EQ(n.WorkStreet(), "Nadrazni");
  EXPECT_EQ(n.PlaceOfWork(), "Brno");
  EXPECT_EQ(n.WorkPostcode(), "602 00");
  EXPECT_EQ(n.WorkOrientationNumber(), "5b");
  EXPECT_EQ(n.PermitNumber().size(), 30u) << "cut to the field";
  EXPECT_EQ(n.PermitValidUntil(), core::PackDate(30, 6, 2027));
  EXPECT_EQ(n.PermitKind(), 2);
  EXPECT_EQ(n.LabourOfficeBranch(), 1);
  EXPECT_TRUE(n.PlacedByAgency());
  EXPECT_EQ(n.RequiredEducation(), 0);
  EXPECT_EQ(n.RequestId(), "OLD-ID");
  // The first four bytes of the file are the first notice's employee ID, low byte first: 0x47 is
  // 71.
  EXPECT_EQ(Read(file_).substr(0, fixture::kNotice).substr(0, 4), std::string("\x47\0\0\0", 4)) << "71 untouched";

  // A place described only in the memo keeps the address items empty.
  for (const char* e : {"ne_Ulice", "ne_Obec", "ne_PSC", "ne_CisOrient"}) Find<QLineEdit>(e)->clear();
  QTest::keyClicks(Find<QPlainTextEdit>("m_JinyPopis"), "  staveniste u dalnice D1  ");
  Trigger("m_Ulozit");
  // The second save works on the same form, still in edit mode, and must replace the address
  // stored by the first one with empty texts.
  n = Stored();
  EXPECT_EQ(n.OtherPlaceDescription(), "staveniste u dalnice D1");
  EXPECT_EQ(n.WorkStreet(), "");
  EXPECT_EQ(n.PlaceOfWork(), "");
  EXPECT_EQ(n.WorkPostcode(), "");
}

TEST_F(ForeignerNoticeForm, AnEuCardWithoutStatusCannotBeClosed) {
  // Kind 1 lies in the file of kind 5, and its status starts as 0, which counts as not set.
  Form(1, 5);
  form_->show();
  // Refused although nothing was changed and the form is still in view mode: the missing status
  // alone keeps it open.
  EXPECT_FALSE(form_->close());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(Said("Musí být zadán Status cizince"));
  EXPECT_EQ(Stored().ForeignerStatus(), 0) << "nothing is written";

  Trigger("m_Editovat");
  Choose("cb_CizinecJe", 1);
  // The answer is queued before close, since the question about the changes is asked inside it;
  // Yes saves and lets the form close.
  dialogs->queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(form_->close());
  EXPECT_EQ(Stored().ForeignerStatus(), 1);
}

TEST_F(ForeignerNoticeForm, ClosingWithChangesAsks) {
  Form(3, 3);
  form_->show();
  const std::string before = Read(file_);
  Trigger("m_Editovat");
  Type("ne_Ulice", "Dlouha");
  // Cancel leaves the form open with its changes, so the next close asks again; No then closes it
  // and the file keeps its old bytes.
  dialogs->queue_answer(platform::Answer::Cancel);
  EXPECT_FALSE(form_->close());
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries().back().message.text, "Chcete uschovat provedené změny?");
  dialogs->queue_answer(platform::Answer::No);
  EXPECT_TRUE(form_->close());
  EXPECT_EQ(Read(file_), before);
}

TEST_F(ForeignerNoticeForm, ANoticeFileAnotherUserHoldsKeepsTheFormReadOnly) {
  Form(3, 3);
  form_->show();
  platform::SharedFile other;
  // The other handle lets others read but not write, so the form cannot take the file for editing.
  ASSERT_EQ(other.open_existing(Path(file_), platform::FileAccess::Read, platform::FileShare::Read),
            platform::OpenError::None);
  dialogs->clear();
  Trigger("m_Editovat");
  EXPECT_FALSE(dialogs->entries().empty()) << "the file layer tells why";
  EXPECT_TRUE(Find<QLineEdit>("ne_Ulice")->isReadOnly());
  // After the refusal the action stays available, so that the user can try again; once the other
  // handle is closed, the same action succeeds.
  EXPECT_TRUE(Find<QAction>("m_Editovat")->isEnabled());
  (void)other.close();
  Trigger("m_Editovat");
  EXPECT_FALSE(Find<QLineEdit>("ne_Ulice")->isReadOnly());
}

}  // namespace
}  // namespace pel::reports::foreignnoticeforms
