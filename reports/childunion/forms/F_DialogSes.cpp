/*
 * Shows a modal dialog for a report's line order and its two yes/no variants, and lets it close
 * only on a combination the rules allow. ShowReportOrderForm builds the dialog from the caller's
 * values, runs it and copies the choices back after OK. OK, Storno and the window's close button
 * all pass through FormCloseQuery, which asks ReportOrderRefusal and shows its text. The controls
 * are placed by hand, and the height of the order list shifts all that lies below it.
 */
#include "reports/childunion/forms/F_DialogSes.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "core/inform/F_Inform.h"

namespace pel::reports::childunion {

namespace {

// Serves as the step between two radio buttons and as each button's share of the group's height,
// so the two stay in line.
constexpr int kOrderItemHeight = 35;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The order of the items matters: GroupingChosen and PageBreakChosen take index 1 as yes. The
// parent owns the box.
QComboBox* YesNoList(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->addItem(QStringLiteral("Ne"));
  box->addItem(QStringLiteral("Ano"));
  box->setCurrentIndex(0);
  return box;
}

}  // namespace

bool ShowReportOrderForm(const std::vector<std::string>& order_names, const std::string& grouping_text,
                         const std::string& page_break_text, bool& page_break, bool& grouping, int& order,
                         const TReportOrderRules& rules) {
  // On the way in page_break and grouping say whether the variant is offered, not whether it is
  // preselected; both lists start at "Ne". The constructor takes the page break text before the
  // grouping text, the reverse of this function.
  TF_VyberDialogSes form(nullptr, page_break_text, grouping_text, rules, page_break, grouping, order, &order_names);
  // The caller's variables are written only after this test, so Storno leaves them as they were.
  if (form.exec() != QDialog::Accepted) return false;
  order = form.ChosenOrder();
  grouping = form.GroupingChosen();
  page_break = form.PageBreakChosen();
  return true;
}

TF_VyberDialogSes::TF_VyberDialogSes(QWidget* owner, const std::string& page_break_text,
                                     const std::string& grouping_text, TReportOrderRules rules, bool page_break_shown,
                                     bool grouping_shown, int order, const std::vector<std::string>* order_names)
    : QDialog(owner), rules_(std::move(rules)) {
  setObjectName(QStringLiteral("F_VyberDialogSes"));
  setWindowTitle(QString::fromUtf8("Výběr položek"));
  setModal(true);
  const int width = 360;

  rg_Trideni = new QGroupBox(QString::fromUtf8(" Typ třídění "), this);
  rg_Trideni->setObjectName(QStringLiteral("rg_Trideni"));
  orders_ = new QButtonGroup(this);
  // The pointer is tested before the list is read; order -1 hides the list even when names are
  // given.
  const bool offered = order != -1 && order_names && !order_names->empty();
  const int items = offered ? static_cast<int>(order_names->size()) : 0;
  if (offered) {
    for (int i = 0; i < items; ++i) {
      auto* button = new QRadioButton(Q((*order_names)[static_cast<std::size_t>(i)]), rg_Trideni);
      button->setObjectName(QStringLiteral("rg_Trideni_%1").arg(i + 1));
      button->setGeometry(12, 10 + i * kOrderItemHeight, width - 40, 21);
      // The button id is the order number from 1, which lets ChosenOrder return checkedId
      // unchanged.
      orders_->addButton(button, i + 1);
      order_buttons_.push_back(button);
    }
    // An order beyond the list selects the first.
    order_buttons_[static_cast<std::size_t>(order >= 1 && order <= items ? order - 1 : 0)]->setChecked(true);
  }
  // Four orders give 140 and a window height of 300; with none offered the height is 0, the
  // variants move to the top and the window is 160 high.
  const int group_height = items * kOrderItemHeight;
  rg_Trideni->setGeometry(8, 4, width - 16, group_height);
  rg_Trideni->setVisible(offered);

  gb_VariantaSes = new QGroupBox(QString::fromUtf8(" Varianty sestavy "), this);
  gb_VariantaSes->setObjectName(QStringLiteral("gb_VariantaSes"));
  gb_VariantaSes->setGeometry(8, group_height + 8, width - 16, 105);
  L_TypSdruzSkupNadpis = new QLabel(QString::fromUtf8("Vyberte typ sdružování do skupin:"), gb_VariantaSes);
  L_TypSdruzSkupNadpis->setObjectName(QStringLiteral("L_TypSdruzSkupNadpis"));
  L_TypSdruzSkupNadpis->setGeometry(10, 22, 200, 17);
  L_TypSdruzSkup = new QLabel(Q(grouping_text), gb_VariantaSes);
  L_TypSdruzSkup->setObjectName(QStringLiteral("L_TypSdruzSkup"));
  L_TypSdruzSkup->setGeometry(10, 42, 200, 17);
  cbxAN_SdruzSkup = YesNoList(gb_VariantaSes, "cbxAN_SdruzSkup");
  cbxAN_SdruzSkup->setGeometry(230, 30, 100, 25);
  L_TypOdstrankovaniNadpis = new QLabel(QString::fromUtf8("Vyberte typ odstránkování přes:"), gb_VariantaSes);
  L_TypOdstrankovaniNadpis->setObjectName(QStringLiteral("L_TypOdstrankovaniNadpis"));
  L_TypOdstrankovaniNadpis->setGeometry(10, 62, 200, 17);
  L_TypOdstrankovani = new QLabel(Q(page_break_text), gb_VariantaSes);
  L_TypOdstrankovani->setObjectName(QStringLiteral("L_TypOdstrankovani"));
  L_TypOdstrankovani->setGeometry(10, 82, 200, 17);
  cbxAN_Odstrankovani = YesNoList(gb_VariantaSes, "cbxAN_Odstrankovani");
  cbxAN_Odstrankovani->setGeometry(230, 70, 100, 25);
  // A hidden list keeps its "Ne", so a variant that is not offered reads as not chosen without a
  // special case.
  for (QWidget* w : {static_cast<QWidget*>(L_TypSdruzSkup), static_cast<QWidget*>(cbxAN_SdruzSkup)})
    w->setVisible(grouping_shown);
  L_TypSdruzSkupNadpis->setVisible(grouping_shown);
  for (QWidget* w : {static_cast<QWidget*>(L_TypOdstrankovaniNadpis), static_cast<QWidget*>(L_TypOdstrankovani),
                     static_cast<QWidget*>(cbxAN_Odstrankovani)})
    w->setVisible(page_break_shown);

  b_OK = new QPushButton(QStringLiteral("&OK"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  b_OK->setGeometry(width / 2 - 90, group_height + 125, 80, 25);
  b_OK->setDefault(true);
  b_Storno = new QPushButton(QStringLiteral("&Storno"), this);
  b_Storno->setObjectName(QStringLiteral("b_Storno"));
  b_Storno->setGeometry(width / 2 + 10, group_height + 125, 80, 25);
  // accept and reject are virtual, so these connections reach the overrides below with their
  // check.
  connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(width, group_height + 160);
}

// When orders are offered the constructor has checked one of them, so checkedId has a button to
// report.
int TF_VyberDialogSes::ChosenOrder() const { return order_buttons_.empty() ? -1 : orders_->checkedId(); }

bool TF_VyberDialogSes::GroupingChosen() const { return cbxAN_SdruzSkup->currentIndex() == 1; }

bool TF_VyberDialogSes::PageBreakChosen() const { return cbxAN_Odstrankovani->currentIndex() == 1; }

bool TF_VyberDialogSes::FormCloseQuery() {
  // An empty text means the combination is allowed; otherwise it is the message for the user.
  const std::string refusal = ReportOrderRefusal(ChosenOrder(), GroupingChosen(), PageBreakChosen(), rules_);
  if (refusal.empty()) return true;
  (void)core::InformOk("Varianta nelze", refusal);
  return false;
}

void TF_VyberDialogSes::accept() {
  // The qualified call closes the dialog; an unqualified one would call this override again.
  if (FormCloseQuery()) QDialog::accept();
}

// The check holds for every way out, "Storno" too: the dialog never closes
// on a combination the report does not allow.
void TF_VyberDialogSes::reject() {
  // Escape arrives here as well, since QDialog turns that key into a reject.
  if (FormCloseQuery()) QDialog::reject();
}

// Ignoring the event keeps the window open after a refusal.
void TF_VyberDialogSes::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery()) QDialog::closeEvent(event);
  else event->ignore();
}

}  // namespace pel::reports::childunion
