// The user-function dialog: filling it from a function row, writing the row
// back (and keeping width and decimals that are no numbers), the numeric
// panel, the group levels and the expression button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "reportdesigner/forms/ExpressionEditor.h"
#include "reportdesigner/forms/FunctionDialog.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/expression/SestCalc.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner::forms {
namespace {

namespace re = pel::reportengine;

template <typename T>
T* Child(QWidget& w, const char* name) {
  T* c = w.findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

struct FunctionDialogTest : ::testing::Test {
  re::TSestavaTyp definition;
  re::TRadekFunkce row{1};

  void SetUp() override {
    qt_test_app();
    definition.SetFieldNames({"Cislo", "Prijmeni", "Jmeno"});
    definition.functions.Add(std::make_unique<re::TRadekFunkce>(1)).name = "Suma";
    row.SetProperties("Suma", "Součet mezd", 3, 2, 12, 2, 1, "0", 0, "#3");
  }
  void TearDown() override { SetModalRunner({}); }
  // Runs EditReportFunction with `work` acting on the shown dialog.
  int Run(const std::function<int(QDialog&)>& work, int groups = 2) {
    SetModalRunner(work);
    return EditReportFunction(nullptr, &definition, &definition.functions, true, groups, row);
  }
};

TEST_F(FunctionDialogTest, ShowsTheRowAndTheGroupLevels) {
  int result = Run([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Nastavení parametrů funkce"));
    EXPECT_EQ(Child<QLineEdit>(d, "EditFnNaz")->text(), "Suma");
    EXPECT_EQ(Child<QLineEdit>(d, "EditFnPop")->text(), QString::fromUtf8("Součet mezd"));
    EXPECT_EQ(Child<QComboBox>(d, "CBFnTyp")->currentText(), QString::fromUtf8("Číselná"));
    EXPECT_EQ(Child<QLineEdit>(d, "EditFnVyr")->text(), "#3");
    EXPECT_EQ(Child<QLineEdit>(d, "EditFnPoh")->text(), "0");
    QComboBox* levels = Child<QComboBox>(d, "CBFnPhn");
    QStringList items;
    for (int i = 0; i < levels->count(); ++i) items << levels->itemText(i);
    EXPECT_EQ(items, QStringList({"Sestavy", QString::fromUtf8("Stránky"), "Skupiny 1", "Skupiny 2"}));
    EXPECT_EQ(levels->currentIndex(), 1);
    EXPECT_TRUE(Child<QRadioButton>(d, "RGDalZpr2")->isChecked());
    EXPECT_EQ(Child<QComboBox>(d, "CbFnFrm")->currentText(), "Number");
    EXPECT_EQ(Child<QLineEdit>(d, "EditFnSir")->text(), "12");
    EXPECT_EQ(Child<QLineEdit>(d, "EditFnDes")->text(), "2");
    return static_cast<int>(QDialog::Rejected);
  });
  EXPECT_EQ(result, 2);
}

TEST_F(FunctionDialogTest, ConfirmingRewritesTheRowAndBadNumbersKeepTheOldOnes) {
  struct Case {
    const char* width;
    const char* decimals;
    int width_after;
    int decimals_after;
  };
  const Case cases[] = {
      {"20", "4", 20, 4},
      {"12a", "3", 12, 3},
      {"", "x", 12, 2},
      {"-5", "0", -5, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.width) + "/" + k.decimals);
    row.SetProperties("Suma", "Součet mezd", 3, 2, 12, 2, 1, "0", 0, "#3");
    int result = Run([&k](QDialog& d) {
      QLineEdit* name = Child<QLineEdit>(d, "EditFnNaz");
      name->clear();
      QTest::keyClicks(name, "Celkem");
      Child<QLineEdit>(d, "EditFnPop")->setText(QString::fromUtf8("Plat \"hrubý\""));
      Child<QLineEdit>(d, "EditFnVyr")->setText("#1+#2");
      Child<QLineEdit>(d, "EditFnPoh")->setText("100");
      Child<QComboBox>(d, "CBFnPhn")->setCurrentIndex(3);
      QTest::mouseClick(Child<QRadioButton>(d, "RGDalZpr5"), Qt::LeftButton);
      Child<QComboBox>(d, "CbFnFrm")->setCurrentIndex(4);
      Child<QLineEdit>(d, "EditFnSir")->setText(k.width);
      Child<QLineEdit>(d, "EditFnDes")->setText(k.decimals);
      QTest::mouseClick(Child<QPushButton>(d, "OKBtn"), Qt::LeftButton);
      return d.result();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(row.name, "Celkem");
    EXPECT_EQ(row.description, "Plat \"hrubý\"");
    EXPECT_EQ(row.expression, "#1+#2");
    EXPECT_EQ(row.initial_value, "100");
    EXPECT_EQ(row.reset_group, 3);
    EXPECT_EQ(row.kind, 5);
    EXPECT_EQ(row.number_format, 4);
    EXPECT_EQ(row.precision, k.width_after);
    EXPECT_EQ(row.digits, k.decimals_after);
  }
}

TEST_F(FunctionDialogTest, CancellingLeavesTheRowAlone) {
  int result = Run([](QDialog& d) {
    Child<QLineEdit>(d, "EditFnNaz")->setText("Jina");
    Child<QLineEdit>(d, "EditFnSir")->setText("99");
    QTest::mouseClick(Child<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
    return d.result();
  });
  EXPECT_EQ(result, 2);
  EXPECT_EQ(row.name, "Suma");
  EXPECT_EQ(row.precision, 12);
}

TEST_F(FunctionDialogTest, TheNumericPanelBelongsToTheNumberType) {
  row.result_type = 1;
  Run([](QDialog& d) {
    d.show();
    QWidget* panel = Child<QWidget>(d, "RGDalZpr");
    QWidget* format = Child<QWidget>(d, "CbFnFrm");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(format->isVisible());
    Child<QComboBox>(d, "CBFnTyp")->setCurrentIndex(0);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(format->isVisible());
    Child<QComboBox>(d, "CBFnTyp")->setCurrentIndex(1);
    EXPECT_FALSE(panel->isVisible());
    d.accept();
    return d.result();
  });
  EXPECT_EQ(row.result_type, 1);
}

TEST_F(FunctionDialogTest, TheExpressionButtonEditsTheExpressionInTheEditor) {
  for (bool confirm : {true, false}) {
    SCOPED_TRACE(confirm);
    row.expression = "#3";
    int editors = 0;
    Run([&](QDialog& d) {
      if (auto* editor = dynamic_cast<TSest_FnEditVyraz*>(&d)) {
        ++editors;
        // Prepared from the definition, by name, not restricted.
        EXPECT_EQ(editor->Expression(), "#3");
        EXPECT_EQ(Child<QComboBox>(d, "CBFields")->count(), 3);
        EXPECT_TRUE(Child<QCheckBox>(d, "CBPodle")->isChecked());
        EXPECT_TRUE(Child<QComboBox>(d, "CBFunctions")->isEnabled());
        editor->SetExpression("ABS(#Jmeno)");
        return static_cast<int>(confirm ? QDialog::Accepted : QDialog::Rejected);
      }
      QTest::mouseClick(Child<QPushButton>(d, "BtnFnVyr"), Qt::LeftButton);
      d.accept();
      return d.result();
    });
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(row.expression, confirm ? "ABS(#Jmeno)" : "#3");
  }
}

TEST_F(FunctionDialogTest, RowsOutsideTheListsOpenAndKeepTheirValues) {
  // A definition read from a damaged file may carry any numbers.
  row.SetProperties("F", "", 2, 2, 15, 42, 9, "0", 7, "");
  row.number_format = -3;
  int result = Run([](QDialog& d) {
    QTest::mouseClick(Child<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    return d.result();
  }, 0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(row.kind, 42);
  EXPECT_EQ(row.reset_group, 9);
  EXPECT_EQ(row.number_format, -3);
}

TEST_F(FunctionDialogTest, ADescriptionWithQuotesSurvivesTheDefinitionText) {
  re::TRadekFunkce& f = *definition.functions.Functions(0);
  f.SetProperties("Suma", "Plat \"hrubý\", \"čistý\"", 2, 2, 15, 2, 0, "0", 0, "#1");
  Run([](QDialog& d) {
    d.accept();
    return d.result();
  });
  re::TSestavaTyp back;
  back.SetPredloha(definition.WriteDefinition());
  ASSERT_EQ(back.functions.Count(), 1);
  EXPECT_EQ(back.functions.Functions(0)->description, "Plat \"hrubý\", \"čistý\"");
  EXPECT_EQ(back.functions.Functions(0)->name, "Suma");
}

}  // namespace
}  // namespace pel::reportdesigner::forms
