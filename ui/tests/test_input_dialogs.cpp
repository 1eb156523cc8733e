// The small input dialogs: what they return on OK and Storno, the date
// limits, and the choice of a period range.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "payrolldata/average/PromProVypPrumerZaObdobi.h"
#include "payrolldata/average/average_period_check.h"
#include "payrolldata/wageitems/WageItems.h"
#include "qt_test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/dialogs/F_InpDat.h"
#include "ui/dialogs/F_InpStr.h"
#include "ui/dialogs/F_ObecObd.h"
#include "ui/dialogs/qt_dialog_host.h"
#include "ui/grid/XMask.h"

using namespace ui;
using pel::core::TYPOBDOBI;

namespace {
// Has to be called before the code that opens the dialog: exec() blocks, so act is queued on a
// zero timer and runs from the dialog's own event loop. When the active modal widget is of another
// type the assertion leaves without calling act, and nothing then closes the dialog.
template <typename Dialog>
void when_shown(std::function<void(Dialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(*d);
  });
}

// The order of the members matters, since they are initialised as declared: rec is bound to the
// object while owned still holds it, then host takes the ownership. Moving a unique_ptr leaves the
// object where it is, so rec stays valid for as long as the host keeps it; owned is null
// afterwards.
struct Recording {
  std::unique_ptr<platform::RecordingDialogHost> owned = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& rec = *owned;
  platform::ScopedDialogHost host{std::move(owned)};
};
}  // namespace

TEST(InputTextDialog, OkGivesTheTextStornoTheInitial) {
  qt_test_app();
  bool confirmed = true;
  when_shown<TF_EdText>([](TF_EdText& d) { d.BtStorno->click(); });
  // Storno gives back the initial text without its trailing spaces, "abc  " becoming "abc".
  // confirmed starts as true, so the false shows that the call wrote it.
  EXPECT_EQ(InputTextDialog("Soud", "Název :", 20, true, "abc  ", confirmed), "abc");
  EXPECT_FALSE(confirmed);
  when_shown<TF_EdText>([](TF_EdText& d) {
    EXPECT_EQ(d.EdText->maxLength(), 20);
    d.EdText->setText(QString::fromUtf8("Krajský soud  "));
    d.BtOk->click();
  });
  EXPECT_EQ(InputTextDialog("Soud", "Název :", 20, true, "abc", confirmed), "Krajský soud");
  EXPECT_TRUE(confirmed);
  TF_EdText wide("x", "Velmi dlouhý popis", 200);
  EXPECT_EQ(wide.width(), 780);
  TF_EdText narrow("x", "a", 1);
  EXPECT_EQ(narrow.width(), 225);
}

TEST(InputDateDialog, LimitsAndTheEmptyDate) {
  qt_test_app();
  Recording r;
  // An empty limit leaves that side open. The last argument rules on the empty date: false refuses
  // it here, while true lets `upper` below accept it and return an empty text.
  TF_EdDat d("Datum", "Od :", "01.01.2026", "", false);
  d.EdDatum->SetText(QStringLiteral("31.12.2025"));
  EXPECT_FALSE(d.CheckAndAccept());
  EXPECT_TRUE(r.rec.saw("Datum je menší než mezní datum: 01.01.2026"));
  d.EdDatum->SetText(QString());
  EXPECT_FALSE(d.CheckAndAccept());  // the empty date is refused
  d.EdDatum->SetText(QString());
  // Typing starts where the cursor stands in the mask, so it is set to the first place; "2.1.2026"
  // is then filled out to a two-digit day and month, 02.01.2026.
  d.EdDatum->SetCursor(0);
  QTest::keyClicks(d.EdDatum, QStringLiteral("2.1.2026"));
  EXPECT_EQ(d.EdDatum->EditText(), QStringLiteral("02.01.2026"));
  EXPECT_TRUE(d.CheckAndAccept());
  EXPECT_EQ(d.DateText(), "02.01.2026");
  // A short year, as people write it.
  d.EdDatum->SetText(QString());
  d.EdDatum->SetCursor(0);
  QTest::keyClicks(d.EdDatum, QStringLiteral("3.1.26"));
  QTest::keyClick(d.EdDatum, Qt::Key_Return);
  EXPECT_EQ(d.EdDatum->EditText(), QStringLiteral("03.01.2026"));
  EXPECT_TRUE(d.CheckAndAccept());
  EXPECT_EQ(d.DateText(), "03.01.2026");

  TF_EdDat upper("Datum", "Do :", "", "31.12.2026", true);
  upper.EdDatum->SetText(QStringLiteral("01.01.2027"));
  EXPECT_FALSE(upper.CheckAndAccept());
  EXPECT_TRUE(r.rec.saw("Datum je větší než mezní datum: 31.12.2026"));
  upper.EdDatum->SetText(QString());
  EXPECT_TRUE(upper.CheckAndAccept());
  EXPECT_EQ(upper.DateText(), "");

  bool confirmed = false;
  when_shown<TF_EdDat>([](TF_EdDat& dd) {
    dd.EdDatum->SetText(QStringLiteral("15.03.2026"));
    dd.BtOk->click();
  });
  const pel::core::TYPDATUM v = InputDateValue("Datum", "Den :", "", "", "", true, confirmed);
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(v, (pel::core::TYPDATUM{15, 3, 2026}));
}

// A single month passes without a dialog when it is the current period and gives -1 when it is
// not. A range that runs backwards gives 0, and one that does not hold the current period gives
// -1, as with June against January to March. A range of several months around the current one
// opens the dialog.
TEST(ResolvePeriodRange, RefusalsAndTheChoice) {
  qt_test_app();
  Recording r;
  TYPOBDOBI from{3, 2026}, to{3, 2026};
  EXPECT_EQ(ResolvePeriodRange(from, to, {4, 2026}), -1);
  EXPECT_TRUE(r.rec.saw("(OdObdobi = DoObdobi) <> AktObdobi"));
  EXPECT_EQ(ResolvePeriodRange(from, to, {3, 2026}), 1);
  from = {5, 2026};
  to = {3, 2026};
  EXPECT_EQ(ResolvePeriodRange(from, to, {4, 2026}), 0);
  EXPECT_TRUE(r.rec.saw("(OdObdobi > DoObdobi)"));
  from = {1, 2026};
  to = {3, 2026};
  EXPECT_EQ(ResolvePeriodRange(from, to, {6, 2026}), -1);
  EXPECT_TRUE(r.rec.saw("(OdObdobi > AktObdobi) nebo (AktObdobi > DoObdobi)"));

  // The user picks "Období" with the months the other way round.
  from = {1, 2025};
  to = {5, 2026};
  // The two ends are put in order: April 2026 to February 2025 comes back as 2/2025 to 4/2026.
  // Month and year have an editor each, so both are set for either end.
  when_shown<TF_VyberObecObdobi>([](TF_VyberObecObdobi& d) {
    EXPECT_FALSE(d.DtMesicOd->isEnabled());
    d.RbObdobi->setChecked(true);
    d.DtMesicOd->setDate(QDate(2026, 4, 1));
    d.DtRokOd->setDate(QDate(2026, 4, 1));
    d.DtMesicDo->setDate(QDate(2025, 2, 1));
    d.DtRokDo->setDate(QDate(2025, 2, 1));
    d.BtOk->click();
  });
  EXPECT_EQ(ResolvePeriodRange(from, to, {3, 2026}), 1);
  EXPECT_EQ(from, (TYPOBDOBI{2, 2025}));
  EXPECT_EQ(to, (TYPOBDOBI{4, 2026}));

  // Confirmed without choosing "Období", the dialog gives the current period for both ends and so
  // replaces the range left from the step before.
  when_shown<TF_VyberObecObdobi>([](TF_VyberObecObdobi& d) { d.BtOk->click(); });
  EXPECT_EQ(ResolvePeriodRange(from, to, {3, 2026}), 1);
  EXPECT_EQ(from, (TYPOBDOBI{3, 2026}));
  EXPECT_EQ(to, (TYPOBDOBI{3, 2026}));
}

// With adjust the range is confirmed in "Výběr období": the months chosen
// there make the span; leaving the dialog fills nothing.
TEST(PrepareAverageVariables, AdjustedRangeIsConfirmedInTheDialog) {
  qt_test_app();
  Recording r;
  pel::payrolldata::TExtObjectListNazMPol items;
  const pel::payrolldata::AveragePeriodCompany computed{{5, 2026}, true, true, true};
  // July lies past the computed month 5/2026, which brings the message, but the range is still
  // offered in the dialog.
  TYPOBDOBI from{1, 2026}, to{7, 2026};
  std::string code;
  std::unique_ptr<pel::payrolldata::Type_PromProVypPrumerZaObdobi_obj> span;
  when_shown<TF_VyberObecObdobi>([](TF_VyberObecObdobi& d) {
    d.RbObdobi->setChecked(true);
    d.DtMesicOd->setDate(QDate(2026, 2, 1));
    d.DtMesicDo->setDate(QDate(2026, 4, 1));
    d.BtOk->click();
  });
  ASSERT_TRUE(pel::payrolldata::PrepareAverageVariables(&items, true, false, from, to, false, code, span, computed,
                                                        ResolvePeriodRange));
  EXPECT_TRUE(r.rec.saw("Období-Do je vyšší nežli mez 05/2026"));
  EXPECT_EQ(from, (TYPOBDOBI{2, 2026}));
  EXPECT_EQ(to, (TYPOBDOBI{4, 2026}));
  ASSERT_NE(span, nullptr);
  EXPECT_EQ(span->MonthCount(), 3);
  EXPECT_EQ(span->StartPeriod(), (TYPOBDOBI{2, 2026}));

  // Emptied first, so that the null below proves that the cancelled call made no span.
  span.reset();
  from = {1, 2026};
  to = {5, 2026};
  when_shown<TF_VyberObecObdobi>([](TF_VyberObecObdobi& d) { d.BtStorno->click(); });
  EXPECT_FALSE(pel::payrolldata::PrepareAverageVariables(&items, true, false, from, to, false, code, span, computed,
                                                         ResolvePeriodRange));
  EXPECT_EQ(span, nullptr);

  // Without company parameters there is no period to check against.
  EXPECT_FALSE(pel::payrolldata::PrepareAverageVariables(&items, false, false, from, to, false, code, span,
                                                         pel::payrolldata::CurrentAveragePeriodCompany(),
                                                         ResolvePeriodRange));
  EXPECT_EQ(code, "h");
}

TEST(DialogHostInput, QtHostAsksThroughTheInputForm) {
  qt_test_app();
  ui::QtDialogHost host;
  when_shown<TF_EdText>([](TF_EdText& d) {
    EXPECT_EQ(d.EdText->echoMode(), QLineEdit::Password);
    d.EdText->setText("tajne");
    d.BtOk->click();
  });
  EXPECT_EQ(host.ask_text({"Heslo", "Heslo archivu :", "", 30, true}), std::optional<std::string>("tajne"));
  // A number outside the limits is refused with the limit it broke and
  // asked again with what was typed; a limit itself passes; cancel ends
  // the input.
  struct Case { const char* typed; const char* refusal; };
  // The limits are 1 and 99, so 120 breaks the upper and 0 the lower one.
  for (const Case c : {Case{"120", "Hodnota je větší než mezní hodnota "},
                       Case{"0", "Hodnota je menší než mezní hodnota "}}) {
    SCOPED_TRACE(c.typed);
    QString told, offered_again;
    when_shown<TF_EdText>([&](TF_EdText& d) {
      d.EdText->selectAll();
      QTest::keyClicks(d.EdText, QString::fromLatin1(c.typed));
      // Each answer has to be waiting before its window opens: the one for the box is queued
      // before OK is clicked, the one for the second form before Return closes the box. Queued
      // later it might never run, with that window already waiting in its own event loop.
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        told = box->text();
        when_shown<TF_EdText>([&](TF_EdText& again) {
          offered_again = again.EdText->text();
          again.EdText->selectAll();
          QTest::keyClicks(again.EdText, QStringLiteral("99"));
          QTest::mouseClick(again.BtOk, Qt::LeftButton);
        });
        QTest::keyClick(box, Qt::Key_Return);
      });
      QTest::mouseClick(d.BtOk, Qt::LeftButton);
    });
    EXPECT_EQ(host.ask_number({"Počet", "Kopií :", 1, 1, 99, 0, 3}), std::optional<double>(99));
    EXPECT_EQ(told, QString::fromUtf8(c.refusal));
    EXPECT_EQ(offered_again, QString::fromLatin1(c.typed));
  }
  when_shown<TF_EdText>([](TF_EdText& d) { d.BtStorno->click(); });
  // Cancel gives an empty optional, which cannot be mistaken for a number such as 0.
  EXPECT_EQ(host.ask_number({"Počet", "Kopií :", 1, 1, 99, 0, 3}), std::nullopt);
}
