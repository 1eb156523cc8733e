#include "reportdesigner/forms/FunctionDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/app/AppContext.h"
#include "reportdesigner/forms/ExpressionEditor.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/expression/SestCalc.h"

namespace pel::reportdesigner::forms {

namespace re = pel::reportengine;

namespace {
TModalRunner& Runner() {
  struct TSlot {
    TModalRunner value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

// A whole number, or the fallback when the text is none.
int IntOr(const QString& text, int fallback) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : fallback;
}
}  // namespace

void SetModalRunner(TModalRunner runner) { Runner() = std::move(runner); }

int RunModal(QDialog& dialog) {
  if (Runner()) return Runner()(dialog);
  return dialog.exec();
}

TFunkceDlg::TFunkceDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("FunkceDlg");
  setWindowTitle(QString::fromUtf8("Nastavení parametrů funkce"));
  auto* top = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    return e;
  };
  name_ = edit("EditFnNaz");
  description_ = edit("EditFnPop");
  type_ = new QComboBox(this);
  type_->setObjectName("CBFnTyp");
  type_->addItems({QString::fromUtf8("Číselná"), QString::fromUtf8("Řetězcová")});
  expression_ = edit("EditFnVyr");
  auto* expr_button = new QPushButton("...", this);
  expr_button->setObjectName("BtnFnVyr");
  expr_button->setAutoDefault(false);
  auto* expr_row = new QHBoxLayout;
  expr_row->addWidget(expression_, 1);
  expr_row->addWidget(expr_button);
  initial_ = edit("EditFnPoh");
  reset_ = new QComboBox(this);
  reset_->setObjectName("CBFnPhn");
  reset_->addItems({QString::fromUtf8("Sestavy"), QString::fromUtf8("Stránky")});
  form->addRow(QString::fromUtf8("Název:"), name_);
  form->addRow(QString::fromUtf8("Popis:"), description_);
  form->addRow(QString::fromUtf8("Typ:"), type_);
  form->addRow(QString::fromUtf8("Výpočetní výraz:"), expr_row);
  form->addRow(QString::fromUtf8("Počáteční hodnota:"), initial_);
  form->addRow(QString::fromUtf8("Nastavit na začátku"), reset_);
  top->addLayout(form);

  numeric_panel_ = new QWidget(this);
  numeric_panel_->setObjectName("PanelCiselna");
  auto* panel = new QHBoxLayout(numeric_panel_);
  auto* rg = new QGroupBox(QString::fromUtf8("Další zpracování:"), numeric_panel_);
  rg->setObjectName("RGDalZpr");
  auto* rg_layout = new QVBoxLayout(rg);
  processing_ = new QButtonGroup(rg);
  static const char* const kProcessing[] = {"(Žádné)", "Počet",   "Součet",         "Průměr",
                                            "Minimum", "Maximum", "Směrodat.odch.", "Relat.sm.odch."};
  for (int i = 0; i < 8; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(kProcessing[i]), rg);
    r->setObjectName(QString("RGDalZpr%1").arg(i));
    processing_->addButton(r, i);
    rg_layout->addWidget(r);
  }
  auto* fmt = new QFormLayout;
  format_ = new QComboBox(numeric_panel_);
  format_->setObjectName("CbFnFrm");
  format_->addItems({"General", "Exponent", "Fixed", "Number", "Currency"});
  width_ = edit("EditFnSir");
  decimals_ = edit("EditFnDes");
  fmt->addRow(QString::fromUtf8("Formát:"), format_);
  fmt->addRow(QString::fromUtf8("Celkový počet znaků:"), width_);
  fmt->addRow(QString::fromUtf8("Počet desetinných míst:"), decimals_);
  panel->addWidget(rg);
  panel->addLayout(fmt);
  top->addWidget(numeric_panel_);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QString::fromUtf8("O&K"), this);
  ok->setObjectName("OKBtn");
  auto* cancel = new QPushButton(QString::fromUtf8("Storno"), this);
  cancel->setObjectName("CancelBtn");
  cancel->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  top->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(expr_button, &QPushButton::clicked, this, [this] { EditExpression(); });
  connect(type_, &QComboBox::currentIndexChanged, this, [this] { ShowNumericPanel(); });
}

void TFunkceDlg::SetSources(re::TSestavaTyp* definition, re::TListFunkci* functions, bool by_name) {
  definition_ = definition;
  functions_ = functions;
  by_name_ = by_name;
}

void TFunkceDlg::AddGroupLevels(int group_count) {
  for (int n = 1; n <= group_count; ++n) reset_->addItem(QString::fromUtf8("Skupiny ") + QString::number(n));
}

void TFunkceDlg::ShowNumericPanel() { numeric_panel_->setVisible(type_->currentIndex() == 0); }

void TFunkceDlg::FillFrom(const re::TRadekFunkce& row) {
  name_->setText(QString::fromStdString(row.name));
  description_->setText(QString::fromStdString(row.description));
  type_->setCurrentIndex(row.result_type == 1 ? 1 : 0);
  ShowNumericPanel();
  expression_->setText(QString::fromStdString(row.expression));
  initial_->setText(QString::fromStdString(row.initial_value));
  // A level the combo does not offer (a group since removed) shows none.
  reset_->setCurrentIndex(row.reset_group >= 0 && row.reset_group < reset_->count() ? row.reset_group : -1);
  if (auto* b = processing_->button(row.kind)) b->setChecked(true);
  width_->setText(QString::number(row.precision));
  decimals_->setText(QString::number(row.digits));
  format_->setCurrentIndex(row.number_format >= 0 && row.number_format < format_->count() ? row.number_format : -1);
}

void TFunkceDlg::WriteTo(re::TRadekFunkce& row) const {
  const int reset = reset_->currentIndex() < 0 ? row.reset_group : reset_->currentIndex();
  const int kind = processing_->checkedId() < 0 ? row.kind : processing_->checkedId();
  const int format = format_->currentIndex() < 0 ? row.number_format : format_->currentIndex();
  row.SetProperties(name_->text().toStdString(), description_->text().toStdString(), format,
                    IntOr(decimals_->text(), row.digits), IntOr(width_->text(), row.precision), kind, reset,
                    initial_->text().toStdString(), type_->currentIndex() == 1 ? 1 : 0,
                    expression_->text().toStdString());
}

void TFunkceDlg::EditExpression() {
  TSest_FnEditVyraz editor(this);
  static const re::TListFunkci kNoFunctions;
  editor.Prepare(definition_, functions_ ? *functions_ : kNoFunctions, false, by_name_);
  editor.SetExpression(expression_->text());
  if (RunModal(editor) == QDialog::Accepted) expression_->setText(editor.Expression());
}

int EditReportFunction(QWidget* owner, re::TSestavaTyp* definition, re::TListFunkci* functions, bool by_name,
                       int group_count, re::TRadekFunkce& row) {
  TFunkceDlg dialog(owner);
  dialog.SetSources(definition, functions, by_name);
  dialog.AddGroupLevels(group_count);
  dialog.FillFrom(row);
  if (RunModal(dialog) != QDialog::Accepted) return 2;
  dialog.WriteTo(row);
  return 1;
}

}  // namespace pel::reportdesigner::forms
