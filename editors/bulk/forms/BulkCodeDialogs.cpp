/*
 * Builds one modal dialog for four kinds of code change and hands back the old and the new code.
 * NamesOf supplies the texts, control names and picker kind; the constructor then creates two
 * edits for the creditor, or two lists with picker buttons for the other kinds. The OK and Storno
 * buttons go through TryClose, which lets CheckBulkDialog refuse the entered texts before done()
 * ends the dialog. Ask runs the dialog and reads the values after exec(), while the openers at the
 * end choose the kind and what is passed to it.
 */
#include "editors/bulk/forms/BulkCodeDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_host.h"

namespace pel::editors::bulk {
namespace {

// The members point to string literals, so a returned copy stays valid for as long as the program
// runs.
struct Names {
  const char* form;
  const char* heading;
  const char* old_control;
  const char* new_control;
  const char* old_button;
  const char* new_button;
  int picker_kind;
};

// The creditor breaks out of the switch and takes the return below it. Its empty button names and
// its 228 stay without effect, because the constructor makes no picker buttons for that dialog.
Names NamesOf(TBulkDialog d) {
  switch (d) {
    case TBulkDialog::OutputCode:
      return {"TF_ZmKodVystupu", "Vybraným / všem zaměstnancům \r\nzmění kód výstupní banky", "cbx_PuvKodVystup",
              "cbx_NovyKodVystup", "b_PuvKodVyst", "b_NovyKodVyst", 9};
    case TBulkDialog::DeductionKind:
      return {"TF_ZmDruhSrazky", "Vybraným / všem zaměstnancům \r\nzmění Druh srážky", "cbx_PuvDruhSraz",
              "cbx_NovyDruhSraz", "b_PuvDruhSraz", "b_NovyDruhSraz", 15};
    case TBulkDialog::HealthInsurer:
      return {"TF_ZmZdravPoj", "Vybraným / všem zaměstnancům \r\nzmění kód zdravotní pojiš'tovny", "cbx_PuvZdrPoj",
              "cbx_NovyZdrPoj", "b_PuvZdrPoj", "b_NovyZdrPoj", 14};
    case TBulkDialog::Creditor:
      break;
  }
  return {"TF_ZmVer", "Pro konkrétní srážku změní Věřitele", "e_PuvVer", "e_NovyVer", "", "", 228};
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TBulkCodeDialog::TBulkCodeDialog(TBulkDialog dialog, const std::vector<TBulkCodeLine>& lines, TBulkCodePicker picker,
                                 QWidget* parent)
    : QDialog(parent), dialog_(dialog), picker_(std::move(picker)) {
  const Names n = NamesOf(dialog);
  picker_kind_ = n.picker_kind;
  setObjectName(n.form);
  setWindowTitle(QStringLiteral("Zadejte ..."));
  auto* outer = new QVBoxLayout(this);
  QString heading = QString::fromUtf8(n.heading);
  // The headings hold "\r\n"; the label breaks the line at "\n" alone, so the carriage return is
  // dropped.
  heading.remove(QLatin1Char('\r'));
  outer->addWidget(new QLabel(heading, this));
  auto* grid = new QGridLayout();
  outer->addLayout(grid);
  // Creditors are typed in, so this branch reads neither lines nor the picker. The lists stay
  // null, which OldText, NewText and TryClose rely on.
  if (dialog == TBulkDialog::Creditor) {
    old_edit_ = new QLineEdit(QStringLiteral("0"), this);
    new_edit_ = new QLineEdit(QStringLiteral("0"), this);
    for (QLineEdit* e : {old_edit_, new_edit_}) e->setMaxLength(4);
    old_edit_->setObjectName(n.old_control);
    new_edit_->setObjectName(n.new_control);
    grid->addWidget(new QLabel(QStringLiteral("Původní"), this), 0, 0);
    grid->addWidget(old_edit_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nový"), this), 1, 0);
    grid->addWidget(new_edit_, 1, 1);
  } else {
    old_list_ = new QComboBox(this);
    new_list_ = new QComboBox(this);
    for (QComboBox* c : {old_list_, new_list_}) {
      // Code 111 with the abbreviation "ABC" becomes "111...ABC". The code is not stored as item
      // data: BulkDialogValue has to get it back from this text, so a new format must still suit
      // that function.
      for (const TBulkCodeLine& l : lines) c->addItem(QString::number(l.code) + QStringLiteral("...") + Q(l.abbreviation));
      // With no lines the size is 0, and max() raises it to 1 visible row.
      c->setMaxVisibleItems(dialog == TBulkDialog::DeductionKind ? 20 : std::max(1, static_cast<int>(lines.size())));
      c->setCurrentIndex(lines.empty() ? -1 : 0);
    }
    old_list_->setObjectName(n.old_control);
    new_list_->setObjectName(n.new_control);
    auto* old_button = new QPushButton(QStringLiteral("..."), this);
    auto* new_button = new QPushButton(QStringLiteral("..."), this);
    old_button->setObjectName(n.old_button);
    new_button->setObjectName(n.new_button);
    connect(old_button, &QPushButton::clicked, this, [this] { Pick(old_list_); });
    connect(new_button, &QPushButton::clicked, this, [this] { Pick(new_list_); });
    grid->addWidget(new QLabel(QStringLiteral("Původní"), this), 0, 0);
    grid->addWidget(old_list_, 0, 1);
    grid->addWidget(old_button, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nový"), this), 1, 0);
    grid->addWidget(new_list_, 1, 1);
    grid->addWidget(new_button, 1, 2);
  }
  auto* buttons = new QHBoxLayout();
  outer->addLayout(buttons);
  const auto add = [&](const char* caption, const char* name, int result) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    // Switched off so that focus cannot make an OK button the one that Enter presses; Storno, set
    // as default below, keeps that role.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, result] { (void)TryClose(result); });
    buttons->addWidget(b);
    return b;
  };
  if (dialog == TBulkDialog::Creditor) {
    add("OK", "b_OK", kResultAll);
  } else {
    add("OK, všem zam.", "b_OKVsem", kResultAll);
    add("OK, vybraným zam.", "b_OKVybranym", kResultSelected);
  }
  add("Storno", "b_Storno", kResultCancel)->setDefault(true);
}

std::string TBulkCodeDialog::OldText() const {
  // A null edit means that the constructor took the list branch, so the list pointer is valid.
  return old_edit_ ? old_edit_->text().toStdString() : old_list_->currentText().toStdString();
}
std::string TBulkCodeDialog::NewText() const {
  return new_edit_ ? new_edit_->text().toStdString() : new_list_->currentText().toStdString();
}
int TBulkCodeDialog::OldValue() const { return BulkDialogValue(OldText()); }
int TBulkCodeDialog::NewValue() const { return BulkDialogValue(NewText()); }

// Escape and the window's close box do not come through here: QDialog ends with result 0 by
// itself, without the checks.
bool TBulkCodeDialog::TryClose(int result) {
  if (result != kResultCancel) {
    if (const auto refusal = CheckBulkDialog(dialog_, OldText(), NewText())) {
      platform::show_message("Info", refusal->message, 'W');
      // The edit and the list have no common pointer type for the conditional operator, hence the
      // casts to QWidget. The focus goes to the field the refusal is about.
      QWidget* focus = refusal->focus_new ? (new_edit_ ? static_cast<QWidget*>(new_edit_) : new_list_)
                                          : (old_edit_ ? static_cast<QWidget*>(old_edit_) : old_list_);
      focus->setFocus();
      return false;
    }
  }
  done(result);
  return true;
}

void TBulkCodeDialog::Pick(QComboBox* list) {
  // Without a picker the "..." button does nothing, and a picker that returns nullopt leaves the
  // selection as it was.
  if (!picker_) return;
  const std::optional<int> chosen = picker_(picker_kind_, BulkDialogValue(list->currentText().toStdString()));
  if (!chosen) return;
  // The loop keeps the last line whose code matches. With no match the index stays 0, so the first
  // line is selected; an empty list gets -1.
  int index = 0;
  for (int i = 0; i < list->count(); ++i)
    if (BulkDialogValue(list->itemText(i).toStdString()) == *chosen) index = i;
  list->setCurrentIndex(list->count() > 0 ? index : -1);
}

namespace {
// The dialog is a local object that exec() hides but does not destroy, so its controls can still
// be read afterwards.
int Ask(TBulkDialog d, const std::vector<TBulkCodeLine>& lines, int& old_value, int& new_value, TBulkCodePicker picker) {
  TBulkCodeDialog dialog(d, lines, std::move(picker));
  const int result = dialog.exec();
  if (result == kResultAll || result == kResultSelected) {
    old_value = dialog.OldValue();
    new_value = dialog.NewValue();
  }
  // Result 0 comes from Escape or the close box and is turned into the Storno result, so callers
  // have one value for "cancelled".
  return result == 0 ? kResultCancel : result;
}
}  // namespace

int AskOutputCodeChange(const std::vector<TBulkCodeLine>& banks, int& o, int& n, TBulkCodePicker picker) {
  return Ask(TBulkDialog::OutputCode, banks, o, n, std::move(picker));
}
int AskDeductionKindChange(const std::vector<TBulkCodeLine>& kinds, int& o, int& n, TBulkCodePicker picker) {
  return Ask(TBulkDialog::DeductionKind, kinds, o, n, std::move(picker));
}
int AskHealthInsurerChange(const std::vector<TBulkCodeLine>& insurers, int& o, int& n, TBulkCodePicker picker) {
  return Ask(TBulkDialog::HealthInsurer, insurers, o, n, std::move(picker));
}
int AskCreditorChange(int& o, int& n) { return Ask(TBulkDialog::Creditor, {}, o, n, {}); }

}  // namespace pel::editors::bulk
