// The two edit forms of a leaver's certificate over a certificate file in a
// temporary folder: what each control shows of the record, the rules of the
// edit mode, the end-date check and what a save writes to the file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "records/dfd/DFDFiles.h"
#include "reports/leavercertforms/F_14PotUP.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports::leavercertforms {
namespace {

namespace pd = payrolldata;

// Binary mode keeps every byte as stored, so two reads can be compared exactly. A file that cannot
// be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a master list with the single employee 5 and a temporary folder for the
// certificate file. A test calls Open, drives the form's controls by their object names, saves,
// and reads the outcome back from disk with Stored.
class CertificateForms : public ::testing::Test {
 protected:
  CertificateForms() : host(std::make_unique<platform::RecordingDialogHost>()) {
    (void)qt_test_app();
    // Comes before the employee record below is made; the destructor frees these files only after
    // the certificate list is gone.
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    image.rec.f().set_i32(master::kmen::ID_ZAM, 5);
    image.rec.f().set_text(master::kmen::PRIJMENI, "Novák");
    k->SetRecord(image, false);
    employees.Add(std::move(k));
  }
  ~CertificateForms() override {
    list.reset();
    records::FreeDfdFiles();
  }
  // The cast holds because the constructor installs a RecordingDialogHost for the whole test.
  platform::RecordingDialogHost& Host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }

  // The file with the one certificate `fill` makes, opened as the list
  // screen opens it.
  pd::Type_PotUP_obj& Open(const std::function<void(pd::Type_PotUP_obj&)>& fill) {
    // The returned reference belongs to `list`, so it ends with the next Open. A form over it has
    // to be gone by then.
    pd::Type_PotUP_obj r;
    r.SetEmployeeId(5);
    fill(r);
    // A list that wrote makes its file the edited one when it goes.
    list.reset();
    // Removes what an earlier Open in the same test may have left, so that each one starts from
    // the MZ_NUP.DTA written below.
    std::filesystem::remove(dir.path() + "MZ_EUP.DTA");
    // The file has two record slots. The first stays zero and the certificate goes into the
    // second, which is why Stored skips one record length.
    std::string f(2 * pd::kPotUPFileRecordLength, '\0');
    std::copy(r.Record().begin(), r.Record().end(), f.begin() + pd::kPotUPFileRecordLength);
    dir.write_file("MZ_NUP.DTA", f);
    list = std::make_unique<pd::TExtObjectListPotUP>(dir.path());
    EXPECT_EQ(list->LoadForEmployees(0, employees), core::LoadResult::Loaded);
    return *list->GetItem(0);
  }
  // The certificate as the file holds it now.
  pd::Type_PotUP_obj Stored() {
    // Reads the disk and not the record in memory, which the form changes as well; only this shows
    // that a save reached the file.
    const std::string f = ReadAll(dir.path() + "MZ_NUP.DTA");
    pd::Type_PotUP_obj r;
    std::copy_n(f.begin() + pd::kPotUPFileRecordLength, pd::kPotUPStoredLength, r.Record().begin());
    return r;
  }
  // Leaves recompute_average unset. A test that changes the end date in month 3, 6, 9 or 12 has to
  // supply its own.
  CertificateFormFacts Facts(std::uint8_t month, bool before = false) {
    CertificateFormFacts f;
    f.year = 2026;
    f.month = month;
    f.before_computation = before;
    return f;
  }
  template <class W>
  W* Find(QWidget& form, const char* name) {
    // The check names the missing control in the test output before the caller uses the pointer.
    W* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static QAction* Menu(QWidget& form, const char* name) { return form.findChild<QAction*>(name); }
  // setText alone emits neither textEdited nor editingFinished, so both are sent by hand, in the
  // order of a user typing and then leaving the field.
  static void Type(QLineEdit* e, const QString& text) {
    e->setText(text);
    emit e->textEdited(text);
    emit e->editingFinished();
  }

  // Members are destroyed from the last to the first, so the list goes before the employees it was
  // loaded with and before the folder that holds its file.
  samples::TempDir dir;
  platform::ScopedDialogHost host;
  master::TExtObjectListKmen employees;
  std::unique_ptr<pd::TExtObjectListPotUP> list;
};

TEST_F(CertificateForms, ConfirmationShowsTheRecordInViewMode) {
  pd::Type_PotUP_obj& r = Open([](pd::Type_PotUP_obj& c) {
    // The stored 22 has to show as button 2 of the group; after the click and the save below, the
    // file holds 2.
    c.SetByte(pd::kPupRelationship, 22);
    c.SetByte(pd::kPupSeveranceKind, 2);
    c.SetText(pd::kPupSeveranceMultiple, "12");
    c.SetByte(pd::kPupSeverancePaid, 1);
    c.SetAverageNet(25000);
    c.SetByte(pd::kPupEndedForReason, 1);
    c.SetByte(pd::kPupListedReason, 6);
    c.SetText(pd::kPupReasonNotice, "stěhování");
    c.SetByte(pd::kPupInsured, 1);
    c.SetDate(pd::kPupPeriodFirst, {1, 3, 2020});
  });
  TF_14PUP form(nullptr, true, r, *list, Facts(5));
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Aktualizace potvrzení pro Úřad práce"));
  EXPECT_TRUE(Find<QRadioButton>(form, "rg_PracPomer_2")->isChecked());  // DPP for seasonal work
  EXPECT_TRUE(Find<QCheckBox>(form, "chb_Odstupne")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(form, "rb_OdstupneUraz")->isChecked());
  EXPECT_EQ(Find<QLineEdit>(form, "e_OdstupneUrazVeVysi")->text(), "12");
  EXPECT_TRUE(Find<QRadioButton>(form, "rb_ByloVyplaceno")->isChecked());
  EXPECT_EQ(Find<QSpinBox>(form, "ne_PrumernyCisty")->value(), 25000);
  // Only checks that the amount is spelled out; the wording itself is not compared.
  EXPECT_FALSE(Find<QLineEdit>(form, "e_PrumernyCistySlovy")->text().isEmpty());
  EXPECT_TRUE(Find<QRadioButton>(form, "rb_ByloZduvodu")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(form, "rb_ZamnecKonecSam")->isChecked());
  EXPECT_EQ(Find<QLineEdit>(form, "se_DuvVypovZamnecSam")->text(), QString::fromUtf8("stěhování"));
  EXPECT_EQ(Find<QLineEdit>(form, "de_DuchPoj_1_Od")->text(), "01.03.2020");
  EXPECT_EQ(Find<QLineEdit>(form, "de_DuchPoj_1_Do")->text(), "  .  .");
  EXPECT_EQ(Find<QLineEdit>(form, "e_Pan")->text().contains(QString::fromUtf8("Novák")), true);
  // View mode: nothing to change, nothing to save.
  EXPECT_TRUE(form.InViewMode());
  // Check boxes are disabled in view mode, while date fields are read-only, so the two are tested
  // differently.
  EXPECT_FALSE(Find<QCheckBox>(form, "chb_Odstupne")->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>(form, "de_DuchPoj_1_Od")->isReadOnly());
  EXPECT_FALSE(Menu(form, "mi_Ulozit")->isEnabled());
  EXPECT_TRUE(Menu(form, "mi_Editovat")->isEnabled());

  // Saved unchanged but for the group: DPP is stored as 2.
  Menu(form, "mi_Editovat")->trigger();
  EXPECT_FALSE(Menu(form, "mi_Editovat")->isEnabled());
  // The button is already checked, so this click emits clicked without toggling anything.
  Find<QRadioButton>(form, "rg_PracPomer_2")->click();
  ASSERT_TRUE(form.SaveCertificateForm());
  const pd::Type_PotUP_obj s = Stored();
  EXPECT_EQ(s.Byte(pd::kPupRelationship), 2);
  EXPECT_EQ(s.Byte(pd::kPupSeveranceKind), 2);
  EXPECT_EQ(s.Text(pd::kPupSeveranceMultiple), "12");
  EXPECT_EQ(s.Byte(pd::kPupListedReason), 6);
  EXPECT_EQ(s.Text(pd::kPupReasonNotice), "stěhování");
  // A successful save leaves nothing pending, so the save entry closes again.
  EXPECT_FALSE(Menu(form, "mi_Ulozit")->isEnabled());
}

TEST_F(CertificateForms, EditsSaveWhatTheControlsSay) {
  pd::Type_PotUP_obj& r = Open([](pd::Type_PotUP_obj& c) {
    c.SetByte(pd::kPupInsured, 1);
    // Eight consecutive codes hold the four periods as from and to dates. All are filled, so that
    // the clearing below shows in each of them.
    for (int code = pd::kPupPeriodFirst; code < pd::kPupPeriodFirst + 8; ++code) c.SetDate(code, {1, 1, 2024});
    c.SetByte(pd::kPupEndedForReason, 1);
    c.SetByte(pd::kPupListedReason, 3);
    c.SetByte(pd::kPupSeveranceKind, 1);
    c.SetText(pd::kPupSeveranceMultiple, "3");
    c.SetByte(pd::kPupSeverancePaid, 2);
  });
  TF_14PUP form(nullptr, true, r, *list, Facts(5));
  form.StartEditing();
  // The flag was loaded as 1, so this click takes it off. The last period's end date is checked as
  // the far end of the eight fields.
  Find<QCheckBox>(form, "chb_JeDobouDuchPoj")->click();  // not insured: the periods empty
  EXPECT_EQ(Find<QLineEdit>(form, "de_DuchPoj_4_Do")->text(), "  .  .");
  EXPECT_TRUE(Find<QLineEdit>(form, "de_DuchPoj_4_Do")->isReadOnly());
  // Answering that the employment did not end for a listed reason closes the reasons. The file
  // then holds 2 for the answer, and the loaded reason 3 becomes 0.
  Find<QRadioButton>(form, "rb_NebyloZDuvodu")->click();
  EXPECT_FALSE(Find<QRadioButton>(form, "rb_OrgDuvody")->isEnabled());
  Find<QCheckBox>(form, "chb_Odstupne")->click();  // no severance
  EXPECT_FALSE(Find<QRadioButton>(form, "rb_OdstupneZamOrg")->isEnabled());
  EXPECT_TRUE(Menu(form, "mi_Ulozit")->isEnabled());
  ASSERT_TRUE(form.SaveCertificateForm());
  // Turning a choice off must also clear what hung on it: severance kind 1, its multiple "3" and
  // the paid answer 2 all have to be gone from the file.
  const pd::Type_PotUP_obj s = Stored();
  EXPECT_EQ(s.Byte(pd::kPupInsured), 0);
  for (int code = pd::kPupPeriodFirst; code < pd::kPupPeriodFirst + 8; ++code)
    EXPECT_EQ(s.Date(code), core::TYPDATUM{}) << code;
  EXPECT_EQ(s.Byte(pd::kPupEndedForReason), 2);
  EXPECT_EQ(s.Byte(pd::kPupListedReason), 0);
  EXPECT_EQ(s.Byte(pd::kPupSeveranceKind), 0);
  EXPECT_EQ(s.Text(pd::kPupSeveranceMultiple), "");
  EXPECT_EQ(s.Byte(pd::kPupSeverancePaid), 0);

}

TEST_F(CertificateForms, ChoicesWithoutAnAnswerGetTheFirstOne) {
  // Severance on: the organisational kind and "paid" come preselected;
  // "BYLO" preselects the first reason.
  pd::Type_PotUP_obj& r = Open([](pd::Type_PotUP_obj&) {});
  TF_14PUP form(nullptr, true, r, *list, Facts(5));
  form.StartEditing();
  // With no answer yet on whether a listed reason applied, the reasons stay closed even in edit
  // mode.
  EXPECT_FALSE(Find<QRadioButton>(form, "rb_PovinnostiHrube")->isEnabled());
  Find<QCheckBox>(form, "chb_Odstupne")->click();
  EXPECT_TRUE(Find<QRadioButton>(form, "rb_ByloVyplaceno")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(form, "rb_OdstupneZamOrg")->isChecked());
  // Only the amount field of the chosen severance kind can be typed into; the other one stays
  // read-only.
  EXPECT_FALSE(Find<QLineEdit>(form, "e_OdstupneZamOrgVeVysi")->isReadOnly());
  EXPECT_TRUE(Find<QLineEdit>(form, "e_OdstupneUrazVeVysi")->isReadOnly());
  Find<QRadioButton>(form, "rb_ByloZduvodu")->click();
  EXPECT_TRUE(Find<QRadioButton>(form, "rb_PovinnostiHrube")->isChecked());
  // Each of the two reasons with a text opens its own field and locks the other. This one is
  // stored as 7, the employee's own notice in the first test as 6.
  Find<QRadioButton>(form, "rb_ZamnecDohodou")->click();
  EXPECT_FALSE(Find<QLineEdit>(form, "se_DuvVypovZamnecDohoda")->isReadOnly());
  EXPECT_TRUE(Find<QLineEdit>(form, "se_DuvVypovZamnecSam")->isReadOnly());
  ASSERT_TRUE(form.SaveCertificateForm());
  EXPECT_EQ(Stored().Byte(pd::kPupSeverancePaid), 1);
  EXPECT_EQ(Stored().Byte(pd::kPupListedReason), 7);
}

TEST_F(CertificateForms, EndDateRules) {
  // Month 6 before computation: an empty end date stays closed.
  {
    pd::Type_PotUP_obj& r = Open([](pd::Type_PotUP_obj&) {});
    TF_14PUP form(nullptr, true, r, *list, Facts(6, true));
    form.StartEditing();
    EXPECT_TRUE(Find<QLineEdit>(form, "de_ZamestnanDo")->isReadOnly());
    // The form is not shown here, so isVisible() would be false for any label; isHidden() tells
    // whether the label itself was hidden.
    EXPECT_FALSE(Find<QLabel>(form, "l_ZamestnanDoNelze")->isHidden());
    EXPECT_FALSE(Find<QLabel>(form, "l_PrumerNelze")->isHidden());  // the average is 0
  }
  // Month 5: a date in month 7 is refused, one in month 6 accepted.
  struct Case {
    const char* typed;
    bool saved;
  };
  // The period is May 2026, so the allowed range is 1 to 30 June. The cases take both ends of it,
  // the day before it and a day in July.
  for (const Case& c : {Case{"15.07.2026", false}, Case{"31.05.2026", false}, Case{"01.06.2026", true},
                        Case{"30.06.2026", true}}) {
    // Each pass writes a fresh file with an empty end date, so a date saved by one case cannot
    // pass for the result of the next.
    pd::Type_PotUP_obj& r = Open([](pd::Type_PotUP_obj&) {});
    TF_14PUP form(nullptr, true, r, *list, Facts(5));
    form.StartEditing();
    QLineEdit* end = Find<QLineEdit>(form, "de_ZamestnanDo");
    ASSERT_FALSE(end->isReadOnly());
    Type(end, c.typed);
    EXPECT_EQ(form.SaveCertificateForm(), c.saved) << c.typed;
    // The warning has to appear exactly when the save is refused, so both are checked by one
    // comparison.
    EXPECT_EQ(Host().texts().find("Zaměstnán do") != std::string::npos, !c.saved) << c.typed;
    // A refused date must leave the file with the empty date it started with.
    EXPECT_EQ(Stored().Date(pd::kPupEmployedUntil), c.saved ? DateOfEditText(c.typed) : core::TYPDATUM{});
    // The recorded texts pile up, so without this the warning of a refused case would still be
    // found in the next one.
    Host().clear();
  }
}

TEST_F(CertificateForms, ClosingAsksAboutChanges) {
  pd::Type_PotUP_obj& r = Open([](pd::Type_PotUP_obj& c) { c.SetByte(pd::kPupEndedForReason, 1); });
  // Taken before the form exists, so the comparison at the end covers the whole file and not just
  // the changed field.
  const std::string before = ReadAll(dir.path() + "MZ_NUP.DTA");
  TF_14PUP form(nullptr, true, r, *list, Facts(5));
  form.show();
  form.StartEditing();
  Find<QRadioButton>(form, "rb_NebyloZDuvodu")->click();
  // The answer is queued first because the question is asked inside close(), which returns only
  // after it is answered.
  Host().queue_answer(platform::Answer::Cancel);
  EXPECT_FALSE(form.close());  // "Storno" keeps the form
  // "No" lets the form close and drops the change, so the file must still equal the copy taken at
  // the start.
  Host().queue_answer(platform::Answer::No);
  EXPECT_TRUE(form.close());
  EXPECT_EQ(ReadAll(dir.path() + "MZ_NUP.DTA"), before);
}

TEST_F(CertificateForms, WithoutWriteAccessTheFormOnlyShows) {
  pd::Type_PotUP_obj& r = Open([](pd::Type_PotUP_obj&) {});
  TF_14ZapL form(nullptr, false, r, *list, Facts(5));
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Aktualizace údajů pro Zápočtový list"));
  EXPECT_FALSE(Menu(form, "mi_Editovat")->isEnabled());
  // Called directly, past the disabled menu entry, to show that StartEditing itself refuses
  // without write access.
  form.StartEditing();
  EXPECT_TRUE(form.InViewMode());
  EXPECT_FALSE(Find<QLineEdit>(form, "se_FunkceZapList")->isEnabled());
}

TEST_F(CertificateForms, CreditCertificateKeepsTheQuarterAverage) {
  pd::Type_PotUP_obj& r = Open([](pd::Type_PotUP_obj& c) {
    c.SetText(pd::kPupJob, "Skladník");
    c.SetAverageNet(100);
  });
  // June is a quarter month but not before computation, so the end date stays open and changing it
  // asks for a new average.
  CertificateFormFacts facts = Facts(6);
  core::TYPDATUM asked{};
  // Captures `asked` by reference, so the test can see which day the form passed on; the fixed
  // 28000 differs from the stored 100.
  facts.recompute_average = [&asked](const pd::Type_PotUP_obj&, core::TYPDATUM last) {
    asked = last;
    return 28000;
  };
  TF_14ZapL form(nullptr, true, r, *list, facts);
  EXPECT_EQ(Find<QLineEdit>(form, "se_FunkceZapList")->text(), QString::fromUtf8("Skladník"));
  form.StartEditing();
  Type(Find<QLineEdit>(form, "se_FunkceZapList"), QString::fromUtf8("Účetní"));
  // For June the allowed range is July, so its last day is still accepted.
  Type(Find<QLineEdit>(form, "de_ZamestnanDo"), "31.07.2026");
  // Checked before the save: the average is asked for as soon as the field is left, with the typed
  // date as the last day.
  EXPECT_EQ(asked, (core::TYPDATUM{31, 7, 2026}));
  ASSERT_TRUE(form.SaveCertificateForm());
  const pd::Type_PotUP_obj s = Stored();
  EXPECT_EQ(s.Text(pd::kPupJob), "Účetní");
  // The 100 from the record has given way to the recomputed 28000, although this form declares no
  // average field of its own.
  EXPECT_EQ(s.AverageNet(), 28000);
  EXPECT_EQ(s.Date(pd::kPupEmployedUntil), (core::TYPDATUM{31, 7, 2026}));
}

}  // namespace
}  // namespace pel::reports::leavercertforms
