// The parameter dialog of the constant deductions listing: what it offers,
// the single-employee form of it, and the closing checks that keep it open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "reports/wageforms/F_KonstSraz.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports {
namespace {

// Supplies four deduction kinds and three banks, and a recording host that captures the messages
// of the closing check instead of showing them.
class ConstantDeductionsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Qt application has to exist before a widget is created.
    qt_test_app();
    for (int kind : {1, 15, 30, 90}) {
      payrolldata::TWVetaUcSraz record{};
      // The first byte of the record carries the kind number; the rest stays zero.
      record[0] = static_cast<std::uint8_t>(kind);
      kinds.Add(std::make_unique<payrolldata::Type_UcSraz_obj>(nullptr, record, ""));
    }
    // The output codes 0, 2 and 5 come with bank codes 800, 802 and 805, so a mix-up of the two
    // would show in the expected values.
    for (std::uint8_t out : {0, 2, 5})
      banks.Add(std::make_unique<payrolldata::Type_BankyC_obj>(
          payrolldata::Type_BankyC_obj::Make(out, static_cast<std::uint16_t>(800 + out), "B", "Banka", 0)));
  }
  QString Lead(const QComboBox* c) { return c->currentText().section(QStringLiteral("..."), 0, 0); }

  payrolldata::TExtObjectListUcSraz kinds{nullptr, 0};
  payrolldata::TExtObjectListBankyC banks;
  // The order of these three members matters, as members are initialised in declaration order. The
  // reference must be bound while owned_ still holds the host; the move into host_ then leaves the
  // object at its address, so rec_ stays valid.
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& rec_ = *owned_;
  platform::ScopedDialogHost host_{std::move(owned_)};
};

TEST_F(ConstantDeductionsDialog, OffersTheListsAndItsDefaults) {
  for (const bool single : {false, true}) {
    SCOPED_TRACE(single);
    TF_ParamKonstSraz form(nullptr, &kinds, &banks, single);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Vyberte ..."));
    EXPECT_EQ(form.cbx_DruhSrazOD->count(), 4);
    // OD starts at index 1 and DO at the last entry, hence 15 and 90 from the kinds 1, 15, 30 and
    // 90.
    EXPECT_EQ(Lead(form.cbx_DruhSrazOD), QStringLiteral("15")) << "the second kind";
    EXPECT_EQ(Lead(form.cbx_DruhSrazDO), QStringLiteral("90"));
    EXPECT_EQ(Lead(form.cbx_KodVystOD), QStringLiteral("0"));
    EXPECT_EQ(Lead(form.cbx_KodVystDO), QStringLiteral("5"));
    EXPECT_EQ(form.cbx_PoradiOD->currentText(), single ? QStringLiteral("0") : QStringLiteral("1"));
    EXPECT_EQ(form.cbx_PoradiDO->currentText(), QStringLiteral("99"));
    EXPECT_EQ(form.b_VybranymZam->isEnabled(), !single);
    EXPECT_EQ(form.b_OK_Vsem->text(), single ? QStringLiteral("OK") : QString::fromUtf8("OK, všem zam."));
    const TKonstSrazParams p = form.Params();
    // The numbers come from the texts: index 0 of the sorts starts with "2", index 1 of the line
    // modes with "3".
    EXPECT_EQ(p.sort, 2);
    EXPECT_EQ(p.line_mode, 3);
    EXPECT_EQ(p.kind_from, 15);
    EXPECT_EQ(p.creditor_to, 9999);
    EXPECT_EQ(p.output_to, 5);
  }
}

TEST_F(ConstantDeductionsDialog, ClosingChecksKeepTheFormOpenOnTheFieldNamed) {
  struct Case {
    const char* what;
    std::function<void(TF_ParamKonstSraz&)> set;
    const char* message;  // nullptr: closes
    const char* focus;
  };
  // The cases change as little as needed against the defaults. Kind DO at index 0 is 1, below OD
  // 15; order DO 0 is below OD 1; output OD at index 2 is 5 and DO at index 1 is 2.
  const Case cases[] = {
      {"kinds reversed", [](auto& f) { f.cbx_DruhSrazDO->setCurrentIndex(0); },
       "Druh srážky OD nesmí být větší jako DO", "cbx_DruhSrazOD"},
      {"creditor DO reversed", [](auto& f) { f.e_VeritelDO->setText("5"), f.e_VeritelOD->setText("7"); },
       "Věřitel OD nesmí být větší jako DO", "e_VeritelOD"},
      // Letters count as the defaults 0 and 9999 and pass.
      {"letters in the creditors", [](auto& f) { f.e_VeritelOD->setText("ab"), f.e_VeritelDO->setText("x"); },
       nullptr, nullptr},
      {"orders reversed", [](auto& f) { f.cbx_PoradiDO->setCurrentIndex(0); }, "Pořadí OD nesmí být větší jako DO",
       "cbx_PoradiOD"},
      {"outputs reversed", [](auto& f) { f.cbx_KodVystOD->setCurrentIndex(2), f.cbx_KodVystDO->setCurrentIndex(1); },
       "Kód výstupu OD nesmí být větší jako DO", "cbx_KodVystOD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the message of the previous case, otherwise the count of one below would fail.
    rec_.clear();
    // A new form per case brings back the defaults, so a changed field does not leak into the next
    // case.
    TF_ParamKonstSraz form(nullptr, &kinds, &banks, false);
    form.show();
    c.set(form);
    EXPECT_EQ(form.FormCloseQuery(), c.message == nullptr);
    if (c.message == nullptr) {
      EXPECT_TRUE(rec_.entries().empty());
      continue;
    }
    ASSERT_EQ(rec_.entries().size(), 1u);
    EXPECT_EQ(rec_.entries()[0].message.caption, "Info");
    EXPECT_EQ(rec_.entries()[0].message.text, c.message);
    QApplication::processEvents();
    // Asks the form for its focus child, which follows setFocus even when the window is not the
    // active one; QApplication's focus widget would depend on the window system.
    EXPECT_EQ(form.focusWidget() ? form.focusWidget()->objectName().toStdString() : "", c.focus);
  }
}

TEST_F(ConstantDeductionsDialog, StornoGivesNothingAndBothOksTheParameters) {
  for (const char* button : {"b_Cancel", "b_OK_Vsem", "b_VybranymZam"}) {
    SCOPED_TRACE(button);
    // Queued before the dialog exists, because exec blocks the test. The timer fires inside the
    // modal loop, where the form is the active modal widget.
    QTimer::singleShot(0, [button] {
      auto* d = qobject_cast<TF_ParamKonstSraz*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      // Index 2 is the entry "4...", so the line mode 4 expected below proves that the field was
      // read and not a default.
      d->cbx_Radky->setCurrentIndex(2);
      d->findChild<QPushButton*>(button)->click();
    });
    const auto p = AskConstantDeductionsParams({false, &kinds, &banks});
    // The default ranges satisfy the closing check, so both OK buttons close at the first click.
    ASSERT_EQ(p.has_value(), std::string(button) != "b_Cancel");
    if (p) {
      EXPECT_EQ(p->line_mode, 4);
      EXPECT_EQ(p->selected_employees, std::string(button) == "b_VybranymZam");
    }
  }
}

}  // namespace
}  // namespace pel::reports
