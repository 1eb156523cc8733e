// The registration-notice editor driven by its controls' names over a
// notice file of the test company: read-only until "Editovat", the checks
// of "Uložit", the transfer's question, the close question, and saves that
// write the notice before the header and tell the user when they fail.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

#include "filings/cssz/registrations/forms/F_22_ONZ.h"
#include "filings/cssz/registrations/forms/tests/onz_fixture.h"
#include "params/company/TParam.h"
#include "core/text/S_STR.h"
#include "ui/recordcontrols/DFDEdit.h"

namespace pel::filings {
namespace {

using testing::Bytes;
using testing::FilledNotice;
using testing::ReadBytes;
using Answer = platform::Answer;

class OnzEditor : public testing::OnzFileTest {
 protected:
  std::unique_ptr<TF_22ONZ> Open(int list_kind, payrolldata::Type_SocPO_obj notice) {
    list.reset();  // a list that saved moves its file to the edited name when it goes
    path = WriteNoticeFile(list_kind, {notice});
    list = LoadList(list_kind);
    auto form = std::make_unique<TF_22ONZ>(nullptr, *static_cast<payrolldata::Type_SocPO_obj*>(list->Items(0)),
                                           *list, list_kind);
    form->show();
    return form;
  }
  template <typename T = QWidget>
  static T* Find(QWidget& form, const char* name) {
    auto* c = form.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static void Type(QWidget& form, const char* name, const char* text) {
    auto* e = Find<QLineEdit>(form, name);
    e->setText(QString::fromUtf8(text));
    emit e->textEdited(e->text());
  }
  static void Choose(QWidget& form, const char* name, const char* code) {
    auto* c = Find<ui::TDFDCmbBxEdit>(form, name);
    c->SelectByCodeText(code);
    emit c->activated(c->currentIndex());
  }

  std::string path;
  std::unique_ptr<payrolldata::TExtObjectListSocPO> list;
};

TEST_F(OnzEditor, OpensReadOnlyAndEditingTakesTheFile) {
  auto form = Open(3, FilledNotice());
  EXPECT_TRUE(form->IsReadOnly());
  EXPECT_FALSE(form->m_Ulozit->isEnabled());
  EXPECT_FALSE(Find(*form, "se_Prijmeni")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(*form, "se_Prijmeni")->text(), QString::fromUtf8("Novák"));
  EXPECT_EQ(Find<QComboBox>(*form, "stcb_TypAkce")->currentIndex(), 1);
  EXPECT_TRUE(Find<QCheckBox>(*form, "cbox_ZamestMalyRozsahNE")->isChecked());
  // Read-only closes at once without a question.
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(dialogs->entries().empty());

  form.reset();
  form = Open(3, FilledNotice());
  form->m_Editovat->trigger();
  EXPECT_FALSE(form->IsReadOnly());
  EXPECT_FALSE(form->m_Editovat->isEnabled());
  EXPECT_TRUE(Find(*form, "se_Prijmeni")->isEnabled());
  EXPECT_FALSE(Find(*form, "stcb_TypAkce")->isEnabled());  // only the lists of chosen notices change the kind
  EXPECT_FALSE(Find(*form, "de_DatumOpravy")->isEnabled());  // an entry has no correction date
  // Typed letters never reach the variable symbols.
  Find<QLineEdit>(*form, "se_Zam_VarSymb")->clear();
  QTest::keyClicks(Find(*form, "se_Zam_VarSymb"), "12a3");
  EXPECT_EQ(Find<QLineEdit>(*form, "se_Zam_VarSymb")->text(), "123");
  QTest::keyClicks(Find(*form, "se_Zam_ZmenVS"), "x9");
  EXPECT_EQ(Find<QLineEdit>(*form, "se_Zam_ZmenVS")->text(), "9");
}

// Each case changes a saveable entry notice and names what the save says.
TEST_F(OnzEditor, SaveChecks) {
  struct Case {
    const char* what;
    std::function<void(QWidget&)> change;
    const char* message;  // nullptr: the save passes
  } cases[] = {
      {"filled entry", [](QWidget&) {}, nullptr},
      {"no post office of a Czech", [](QWidget& f) { Type(f, "se_AdresaPosta", ""); }, "Není vyplněno!"},
      {"no post office of a Slovak",
       [](QWidget& f) {
         Type(f, "se_AdresaPosta", "");
         Choose(f, "cb_StObcanstvi", "SK");
       },
       nullptr},
      {"office not chosen", [](QWidget& f) { Choose(f, "cb_CisloOkresuCSSZ", "0"); }, "Není vyplněno!"},
      {"no surname", [](QWidget& f) { Type(f, "se_Prijmeni", ""); }, "Není vyplněno!"},
      {"pasted letter in the symbol", [](QWidget& f) { Type(f, "se_Zam_VarSymb", "12a"); },
       ": obsahuje nepovolené znaky \"a\""},
      {"pasted letter in the new symbol of an entry", [](QWidget& f) { Type(f, "se_Zam_ZmenVS", "7b"); },
       ": obsahuje nepovolené znaky \"b\""},
      {"issued a day before entry", [](QWidget& f) { Type(f, "de_DatumVyhotoveni", "01.03.2026"); },
       "Datum vyhotovení nesmí být nižší nežli Datum nástupu."},
      {"exit before entry",
       [](QWidget& f) {
         Type(f, "de_Vystup", "01.03.2026");
       },
       "Datum výstupu nesmí být nižší nežli Datum nástupu."},
      {"pension kind without date", [](QWidget& f) { Choose(f, "cb_DruhDuchodu", "1"); },
       "Je-li uveden Druh důchodu, tak musí být zadáno i Datum, odkdy je pobírán."},
      {"pension date without kind", [](QWidget& f) { Type(f, "de_DuchodOd", "01.01.2020"); },
       "Je-li uvedeno Datum, odkdy je pobírán důchod, tak musí být zadán i Druh důchodu."},
      {"pension later than issue",
       [](QWidget& f) {
         Choose(f, "cb_DruhDuchodu", "1");
         Type(f, "de_DuchodOd", "01.04.2026");
       },
       "Datum vyhotovení nesmí být nižší než Datum odkdy je pobírán důchod."},
      {"foreigner without a stay address", [](QWidget& f) { Choose(f, "cb_AdresaStat", "UA"); }, "tedy i Ulici."},
      {"foreigner with street and number only",
       [](QWidget& f) {
         Choose(f, "cb_AdresaStat", "UA");
         Type(f, "se_CR_AdresaUlice", "Krátká");
         Type(f, "se_CR_AdresaCislo", "3");
       },
       "tedy i Obec."},
      {"neighbour without a stay address", [](QWidget& f) { Choose(f, "cb_AdresaStat", "DE"); }, nullptr},
      {"wrong birth date", [](QWidget& f) { Type(f, "de_Narozen", "31.02.1980"); }, "Datum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs->clear();
    auto form = Open(3, FilledNotice());
    form->m_Editovat->trigger();
    ASSERT_FALSE(form->IsReadOnly()) << (Messages().empty() ? "nothing said" : Messages().back());
    c.change(*form);
    const bool saved = form->m_UlozitClick();
    if (!c.message) {
      EXPECT_TRUE(saved);
      EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages().front());
    } else {
      EXPECT_FALSE(saved);
      EXPECT_TRUE(Said(c.message)) << (Messages().empty() ? "nothing said" : Messages().back());
      EXPECT_TRUE(form->IsChanged());
    }
  }
}

// Leaving a control runs its own check at once: a refused value is said
// and the control takes the focus back; what passes moves on quietly.
TEST_F(OnzEditor, LeavingAControlChecksIt) {
  struct Case {
    const char* what;
    int list_kind;          // 3 entries (notice kind 1), 5 changes (kind 3)
    const char* control;    // the control left
    const char* text;       // typed into it first; nullptr: a combo's code chosen in `code`
    const char* code;
    const char* message;    // nullptr: nothing said, the focus moves on
    const char* shown = nullptr;  // the control's text afterwards, when it changes
  } cases[] = {
      {"surname emptied", 3, "se_Prijmeni", "", nullptr, "Není vyplněno!"},
      {"title emptied", 3, "se_Titul", "", nullptr, nullptr},
      {"post office of an entry emptied", 3, "se_AdresaPosta", "", nullptr, "Není vyplněno!"},
      {"post office of a change emptied", 5, "se_AdresaPosta", "", nullptr, nullptr},
      {"office not chosen", 3, "cb_CisloOkresuCSSZ", nullptr, "0", "Není vyplněno!"},
      {"citizenship of an entry not given", 3, "cb_StObcanstvi", nullptr, "--", "Není vyplněno!"},
      {"employer's symbol with a letter", 3, "se_Zam_VarSymb", "12a", nullptr, "obsahuje nepovolené znaky \"a\""},
      {"employer's symbol emptied", 3, "se_Zam_VarSymb", "", nullptr, "Není vyplněno!"},
      {"new symbol of a change with a letter", 5, "se_Zam_ZmenVS", "12a", nullptr, "obsahuje nepovolené znaky \"a\""},
      {"new symbol of a change left empty", 5, "se_Zam_ZmenVS", "", nullptr, nullptr},
      {"impossible birth date", 3, "de_Narozen", "31.02.1980", nullptr, "Datum"},
      {"date of issue emptied", 3, "de_DatumVyhotoveni", "", nullptr, "Datum"},
      {"entry date without leading zeros", 3, "de_Vstup", "2.3.2026", nullptr, nullptr, "02.03.2026"},
      {"exit date of an entry left empty", 3, "de_Vystup", "", nullptr, nullptr},
      {"entry date of an entry emptied", 3, "de_Vstup", "", nullptr, "Datum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs->clear();
    auto form = Open(c.list_kind, FilledNotice(c.list_kind == 5 ? 3 : 1));
    form->m_Editovat->trigger();
    ASSERT_FALSE(form->IsReadOnly());
    QWidget* control = Find(*form, c.control);
    QWidget* next = Find(*form, "ne_KodZdravPoj");
    control->setFocus();
    if (c.text) {
      Type(*form, c.control, c.text);
    } else {
      Choose(*form, c.control, c.code);
    }
    next->setFocus();
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(control, &leaving);
    QApplication::processEvents();
    if (c.message) {
      EXPECT_TRUE(Said(c.message)) << (Messages().empty() ? "nothing said" : Messages().back());
      EXPECT_EQ(form->focusWidget(), control);
    } else {
      EXPECT_TRUE(Messages().empty()) << Messages().front();
      EXPECT_EQ(form->focusWidget(), next);
    }
    if (c.shown) {
      EXPECT_EQ(Find<QLineEdit>(*form, c.control)->text().toStdString(), c.shown);
    }
    dialogs->queue_answer(Answer::No);
    form->close();
  }
}

// Only the user's leaving counts: a message box or a drop-down taking the
// focus, or a form that only shows the notice, checks nothing.
TEST_F(OnzEditor, LeavingChecksOnlyWhatTheUserLeavesWhileEditing) {
  auto form = Open(3, FilledNotice());
  QWidget* surname = Find(*form, "se_Prijmeni");
  Type(*form, "se_Prijmeni", "");
  QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(surname, &tab);
  QApplication::processEvents();
  EXPECT_TRUE(Messages().empty());  // read-only

  form->m_Editovat->trigger();
  for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    QFocusEvent away(QEvent::FocusOut, reason);
    QApplication::sendEvent(surname, &away);
  }
  QApplication::processEvents();
  EXPECT_TRUE(Messages().empty());
  QApplication::sendEvent(surname, &tab);
  QApplication::processEvents();
  EXPECT_EQ(Messages().size(), 1u);
  dialogs->queue_answer(Answer::No);
  form->close();
}

TEST_F(OnzEditor, SaveWritesTheNoticeThenTheHeader) {
  auto form = Open(3, FilledNotice());
  const Bytes before = ReadBytes(path);
  form->m_Editovat->trigger();
  Type(*form, "se_Prijmeni", "Dvořák");
  Type(*form, "se_Zam_Nazev", "Nová firma a.s.");
  Find<QCheckBox>(*form, "cbox_ZamestMalyRozsahANO")->click();
  EXPECT_FALSE(Find<QCheckBox>(*form, "cbox_ZamestMalyRozsahNE")->isChecked());
  ASSERT_TRUE(form->m_UlozitClick());
  EXPECT_FALSE(form->IsChanged());
  EXPECT_FALSE(form->m_Ulozit->isEnabled());
  form.reset();
  list.reset();

  auto reread = LoadList(3);
  ASSERT_EQ(reread->Count(), 1);
  auto* n = static_cast<payrolldata::Type_SocPO_obj*>(reread->Items(0));
  std::string text;
  double value = 0;
  ASSERT_TRUE(n->GetItemByKey("SP006", text, value));
  EXPECT_EQ(text, "Dvořák");
  EXPECT_EQ(n->Record().u8(payrolldata::socpoold::ZAMESTNANI_MALEHO_ROZSAHU), 1);
  ASSERT_TRUE(reread->Parameters()->GetItemByKey("PSP04", text, value));
  EXPECT_EQ(core::TrimSpaces(text), "Nová firma a.s.");
  // The office's name comes with the header.
  EXPECT_FALSE(core::TrimSpaces(reread->Parameters()->Record().OfficeName()).empty());
  EXPECT_NE(ReadBytes(base::StartParams().GetPrhCurrentFilePath(3)), before);
}

// A notice that cannot be written leaves the file as it was, header
// included, says so and keeps the form's changes for another try.
TEST_F(OnzEditor, AFailedSaveWritesNoHeaderAndTellsTheUser) {
  auto form = Open(3, FilledNotice());
  const Bytes before = ReadBytes(path);
  // A notice the file has no place for.
  static_cast<payrolldata::Type_SocPO_obj*>(list->Items(0))->Record().SetRecordNumber(0);
  form->m_Editovat->trigger();
  Type(*form, "se_Zam_Nazev", "Nová firma a.s.");
  EXPECT_FALSE(form->m_UlozitClick());
  EXPECT_TRUE(Said("Oznámení se nepodařilo uložit."));
  EXPECT_TRUE(form->IsChanged());
  EXPECT_EQ(ReadBytes(path), before);
  std::string text;
  double value = 0;
  ASSERT_TRUE(list->Parameters()->GetItemByKey("PSP04", text, value));
  EXPECT_EQ(core::TrimSpaces(text), "Firma s.r.o.");
  // Closing asks again; "Ne" leaves without writing.
  dialogs->queue_answer(Answer::No);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(dialogs->entries().back().message.text, "Chcete uložit provedené změny?");
  EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(OnzEditor, ClosingWithChangesAsks) {
  struct Case {
    Answer answer;
    bool closes;
    bool written;
  } cases[] = {{Answer::Cancel, false, false}, {Answer::No, true, false}, {Answer::Yes, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    dialogs->clear();
    auto form = Open(3, FilledNotice());
    const Bytes before = ReadBytes(path);
    form->m_Editovat->trigger();
    Type(*form, "se_Krestni", "Petr");
    dialogs->queue_answer(c.answer);
    EXPECT_EQ(form->close(), c.closes);
    ASSERT_FALSE(dialogs->entries().empty());
    EXPECT_EQ(dialogs->entries().front().message.caption, "Dotaz");
    EXPECT_EQ(dialogs->entries().front().message.text, "Chcete uložit provedené změny?");
    EXPECT_EQ(ReadBytes(base::StartParams().GetPrhCurrentFilePath(3)) != before, c.written);
    if (!c.closes) {
      dialogs->queue_answer(Answer::No);
      EXPECT_TRUE(form->close());
    }
  }
}

// A transfer without the new variable symbol asks whether to fill it now.
TEST_F(OnzEditor, TransferWithoutNewSymbolAsks) {
  for (Answer answer : {Answer::No, Answer::Yes}) {
    SCOPED_TRACE(static_cast<int>(answer));
    dialogs->clear();
    auto form = Open(9, FilledNotice(6));
    ASSERT_EQ(form->NoticeKind(), 6);
    form->m_Editovat->trigger();
    Type(*form, "de_DatumOpravy", "02.03.2026");
    dialogs->queue_answer(answer);
    EXPECT_EQ(form->m_UlozitClick(), answer == Answer::No);
    EXPECT_TRUE(Said("Nový VS (převod)"));
    if (answer == Answer::Yes) {
      EXPECT_EQ(form->focusWidget(), Find(*form, "se_Zam_ZmenVS"));
    }
  }
  // The same notice as a change saves without the question.
  dialogs->clear();
  auto form = Open(5, FilledNotice(3));
  form->m_Editovat->trigger();
  Type(*form, "de_DatumOpravy", "02.03.2026");
  EXPECT_TRUE(form->m_UlozitClick());
  EXPECT_FALSE(Said("Nový VS (převod)"));
}

// The lists of chosen notices let the kind change; the correction date
// follows it and the saved notice carries the new kind.
TEST_F(OnzEditor, KindChangeInTheListOfChosenNotices) {
  auto form = Open(7, FilledNotice(1));
  form->m_Editovat->trigger();
  auto* kind = Find<QComboBox>(*form, "stcb_TypAkce");
  auto* correction = Find<QLineEdit>(*form, "de_DatumOpravy");
  EXPECT_TRUE(kind->isEnabled());
  EXPECT_FALSE(correction->isEnabled());
  kind->setCurrentIndex(4);  // 5 ...Oprava
  EXPECT_TRUE(correction->isEnabled());
  EXPECT_FALSE(form->m_UlozitClick());  // the correction date is required now
  Type(*form, "de_DatumOpravy", "5.3.2026");
  ASSERT_TRUE(form->m_UlozitClick());
  EXPECT_EQ(correction->text(), "05.03.2026");
  EXPECT_EQ(static_cast<payrolldata::Type_SocPO_obj*>(list->Items(0))->Record().Kind(), 5);
  kind->setCurrentIndex(1);  // 1 ...Nástup
  EXPECT_FALSE(correction->isEnabled());
  EXPECT_TRUE(correction->text().isEmpty());
}

}  // namespace
}  // namespace pel::filings
