/*
 * Lays out the dialog and switches its one text pane between three texts owned by the caller.
 * SetTexts only stores pointers; ShowView picks one through TextOf, joins its lines and fills the
 * pane, and it runs from the menu as well as from every show event. Printing takes whatever the
 * pane holds at that moment. The menu and the buttons end the dialog through QDialog's accept and
 * reject, so the caller learns the decision from the dialog's result.
 */
#include "clients/exchange/forms/OKPodpisDlg.h"

#include <QActionGroup>
#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "clients/exchange/forms/print_text.h"

namespace pel::clients::exchange::forms {

// The window flags ask for a title bar without a system menu or close button. Every widget gets a
// parent, so Qt deletes them with the dialog.
TOKPodpisDlg::TOKPodpisDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), printer_(PrintFixedPitchText) {
  setObjectName("OKPodpisDlg");
  setWindowTitle("Schválení podpisu");
  setModal(true);

  auto* menu = new QMenuBar(this);
  auto* sign = menu->addAction(" &Podepsat");
  sign->setObjectName("miPodepsat");
  connect(sign, &QAction::triggered, this, &QDialog::accept);
  auto* views = menu->addMenu(" &Zobrazení dat");
  views->setObjectName("miZobrazeni");
  // An action group is exclusive by default: checking one view unchecks the others.
  auto* group = new QActionGroup(this);
  xml_ = views->addAction("&Xml");
  xml_->setObjectName("miXml");
  details_ = views->addAction("Po&drobné");
  details_->setObjectName("miPodrobne");
  employees_ = views->addAction("Jen &seznam");
  employees_->setObjectName("miSeznam");
  for (QAction* a : {xml_, details_, employees_}) {
    a->setCheckable(true);
    group->addAction(a);
  }
  // setChecked does not emit triggered, so the pane stays empty until the dialog is shown.
  xml_->setChecked(true);
  connect(xml_, &QAction::triggered, this, [this] { ShowView(View::Xml); });
  connect(details_, &QAction::triggered, this, [this] { ShowView(View::Details); });
  connect(employees_, &QAction::triggered, this, [this] { ShowView(View::List); });
  auto* print = menu->addAction("&Tisk");
  print->setObjectName("miTisk");
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  print->setToolTip("tisk podepisovaných dat");
  print->setStatusTip("tisk podepisovaných dat");
  connect(print, &QAction::triggered, this, [this] {
    // The test is needed because SetPrinter may be given an empty function.
    if (printer_) printer_(this, list_->toPlainText());
  });

  info_ = new QLineEdit(this);
  info_->setObjectName("EdInfoSign");
  info_->setReadOnly(true);
  info_->setToolTip("Info - šifrovací certifikát");
  valid_to_ = new QLineEdit(this);
  valid_to_->setObjectName("EdDateofSing");
  valid_to_->setReadOnly(true);
  valid_to_->setToolTip("Platnost certifikátu");
  list_ = new QPlainTextEdit(this);
  list_->setObjectName("MemList");
  list_->setReadOnly(true);
  list_->setToolTip("Podepisovaná data");
  list_->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* ok = new QPushButton("Podepsat", this);
  ok->setObjectName("btnPodepsat");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton("Zrušit", this);
  cancel->setObjectName("btnZrusit");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects too

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Cert. Info :", this), 0, 0);
  fields->addWidget(info_, 0, 1);
  fields->addWidget(new QLabel("Platnost do :", this), 1, 0);
  fields->addWidget(valid_to_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addLayout(fields);
  layout->addWidget(new QLabel("Podepisovaná data :", this));
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  resize(640, 480);
  // Pins the size just set, so the user cannot resize the window.
  setFixedSize(size());
}

// Does not refresh the pane. Call it before the dialog is shown, or call ShowView afterwards.
void TOKPodpisDlg::SetTexts(const std::vector<std::string>* xml, const std::vector<std::string>* details,
                            const std::vector<std::string>* employees) {
  xml_text_ = xml;
  details_text_ = details;
  employees_text_ = employees;
}

void TOKPodpisDlg::SetCertificate(const QString& subject, const QDateTime& valid_to) {
  info_->setText(subject);
  // An invalid time leaves the field empty; 5 January 2025, 9:30 shows as "05.01.2025 09:30:00".
  valid_to_->setText(valid_to.isValid() ? valid_to.toString("dd.MM.yyyy hh:mm:ss") : QString());
}

const std::vector<std::string>* TOKPodpisDlg::TextOf(View view) const {
  switch (view) {
    case View::Details: return details_text_;
    case View::List: return employees_text_;
    // Xml leaves the switch for the common return, which also gives every path a value.
    case View::Xml: break;
  }
  return xml_text_;
}

// Works for calls from code as well as from the menu: it sets the check mark itself, and since
// that emits no triggered signal it does not call itself again.
void TOKPodpisDlg::ShowView(View view) {
  view_ = view;
  (view == View::Xml ? xml_ : view == View::Details ? details_ : employees_)->setChecked(true);
  // Override cursors are stacked, so this call must be matched by the restore at the end; the
  // catch below keeps a failure while building the text from skipping it.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  list_->clear();
  const bool listing = view != View::Xml;
  // A listing is inserted in a proportional font and gets its fixed one only after the text is in.
  // The XML view changes no font.
  if (listing) {
    QFont variable = list_->font();
    variable.setFixedPitch(false);
    variable.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    list_->setFont(variable);
  }
  try {
    QString text;
    // A null text skips the loop and the pane is set to an empty string.
    if (const auto* lines = TextOf(view)) {
      QStringList all;
      all.reserve(static_cast<qsizetype>(lines->size()));
      for (const auto& l : *lines) all << QString::fromStdString(l);
      text = all.join('\n');
    }
    list_->setPlainText(text);  // in one insertion
  } catch (const std::exception&) {
    list_->clear();  // an empty view; the dialog stays usable
  }
  if (listing) {
    // The listings are laid out in columns; the XML view keeps this font
    // once a listing has been shown.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setFixedPitch(true);
    fixed.setPointSize(8);
    list_->setFont(fixed);
  }
  QApplication::restoreOverrideCursor();
}

void TOKPodpisDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Each new showing starts with the XML again, whatever view was chosen before.
  ShowView(View::Xml);
}

}  // namespace pel::clients::exchange::forms
