/*
 * Asks the questions of the month start in modal Qt windows and shows the progress of the salary
 * history fill. InstallMonthStartForms puts the three windows in as the engine's forms and returns
 * an object that puts the earlier ones back. The two question windows share a dialog class that
 * maps letter keys, Escape and closing to result codes, which are then turned into the engine's
 * answers; their defaults are the cautious choice. The fill runs inside its own window's event
 * loop, and that window refuses to close until the fill ends.
 */
#include "mainwindow/forms/MonthStartForms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QVBoxLayout>

#include "core/inform/F_Inform.h"
#include "mainwindow/engine/SalaryHistoryFill.h"
#include "ui/dialogs/qt_dialog_host.h"

namespace pel::mainwindow {

namespace {

// The label gets the dialog as parent, so the dialog deletes it and it can be found by its object
// name; the layout only places it.
QLabel* add_label(QWidget* owner, QLayout* layout, const char* name, const std::string& text, bool bold = false) {
  auto* label = new QLabel(::ui::message_text(text), owner);
  label->setObjectName(QString::fromLatin1(name));
  if (bold) {
    // font() gives a constant reference, so a copy is made bold and set back.
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
  }
  layout->addWidget(label);
  return label;
}

QPushButton* add_button(QWidget* owner, QLayout* layout, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), owner);
  b->setObjectName(QString::fromLatin1(name));
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press whichever
  // has the focus. Switched off, Enter goes to the one button marked with setDefault, even when
  // the focus is on Ano.
  b->setAutoDefault(false);
  layout->addWidget(b);
  return b;
}

// A dialog whose letter keys answer it: each key gives its result code.
class TAnsweringDialog : public QDialog {
 public:
  explicit TAnsweringDialog(QWidget* parent, int escape_result) : QDialog(parent), escape_(escape_result) {}
  void answer_key(int key, int result) { keys_.push_back({key, result}); }

 protected:
  // Escape is handled before the list, so a key registered for it would have no effect. The first
  // matching entry wins and modifiers are ignored, so A and Shift+A answer alike; other keys,
  // Enter among them, go on to QDialog.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) {
      done(escape_);
      return;
    }
    for (const auto& [key, result] : keys_)
      if (e->key() == key) {
        done(result);
        return;
      }
    QDialog::keyPressEvent(e);
  }
  // Closing the window by its frame ends in reject(), which in QDialog gives 0. This override
  // gives the same code as Escape, so the result is one of the codes below.
  void reject() override { done(escape_); }

 private:
  int escape_;
  std::vector<std::pair<int, int>> keys_;
};

// None of the codes is 0, the value of QDialog::Rejected, so a plain rejection cannot be mistaken
// for an answer.
constexpr int kYes = 1, kNo = 2, kStorno = 3;

}  // namespace

// True only for Ano or the key A. Enter, Escape, N and closing the window all mean no, so the
// month does not start by accident.
bool ShowMonthStartWarning(QWidget* parent, TMonthStartKind kind) {
  const TMonthStartWarningText& w = MonthStartWarningText(kind);
  TAnsweringDialog dialog(parent, kNo);
  dialog.setObjectName(kind == TMonthStartKind::Payroll ? QStringLiteral("F_VarovaniNovMes")
                                                        : QStringLiteral("F_VarovaniNovMPe"));
  dialog.setWindowTitle(::ui::message_text(w.caption));
  auto* layout = new QVBoxLayout(&dialog);
  add_label(&dialog, layout, "L_Upozorneni", w.heading, true);
  std::string lines;
  // The break goes before each line except the first: "a" and "b" become "a\nb", with no empty
  // line at the end.
  for (const std::string& line : w.lines) lines += (lines.empty() ? "" : "\n") + line;
  add_label(&dialog, layout, "L_Text", lines);
  add_label(&dialog, layout, "L_Otazka", w.question, true);
  auto* row = new QHBoxLayout;
  QPushButton* yes = add_button(&dialog, row, "b_Yes", "Ano");
  QPushButton* no = add_button(&dialog, row, "b_No", "Ne");
  no->setDefault(true);
  layout->addLayout(row);
  QObject::connect(yes, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kYes); });
  QObject::connect(no, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kNo); });
  dialog.answer_key(Qt::Key_A, kYes);
  dialog.answer_key(Qt::Key_N, kNo);
  no->setFocus();
  return dialog.exec() == kYes;
}

// Ano gives Same, Ne gives Different, and Storno, Escape, Enter or closing the window give Stop.
// Only a deliberate choice can thus join or separate the two employees.
TSameEmployeeChoice ShowSameEmployeeChoice(QWidget* parent, const master::Type_Kmen_obj& payroll,
                                           const master::Type_Kmen_obj& ipe) {
  TAnsweringDialog dialog(parent, kStorno);
  dialog.setObjectName(QStringLiteral("F_Ipe2InNovZam"));
  dialog.setWindowTitle(
      QString::fromUtf8("Potenciální možnost chyby - zaměstnanec se stejným křestním jménem a příjmením"));
  auto* layout = new QVBoxLayout(&dialog);
  add_label(&dialog, layout, "L_Nadpis", "Sehrání dat při zahájení nového měsíce (OUT=>IN s aktualizací dat z IPE)",
            true);
  add_label(&dialog, layout, "L_Popis", "Mzdová i personální účetní přidaly zaměstnance se stejným jménem a příjmením");
  add_label(&dialog, layout, "L_JmenoPrijmeni", SameEmployeeName(payroll), true);
  auto* groups = new QHBoxLayout;
  // Builds one column from an employee's items. The prefix keeps the object names of the two
  // columns apart: an item named X becomes L_M_X for payroll and L_P_X for personnel.
  const auto group = [&dialog, groups](const char* title, const char* prefix, const master::Type_Kmen_obj& e) {
    auto* box = new QGroupBox(QString::fromUtf8(title), &dialog);
    auto* grid = new QGridLayout(box);
    int r = 0;
    for (const TSameEmployeeItem& item : SameEmployeeItems(e)) {
      grid->addWidget(new QLabel(::ui::message_text(item.caption + ":"), box), r, 0);
      auto* value = new QLabel(::ui::message_text(item.value), box);
      value->setObjectName(QString::fromLatin1(prefix) + QString::fromStdString(item.name));
      // The row number moves on only here, after the caption has been placed in the same row; with
      // r = 0 both go to row 0 and the next item starts at 1.
      grid->addWidget(value, r++, 1);
    }
    groups->addWidget(box);
  };
  group(" Mzdová účetní ", "L_M_", payroll);
  group(" Personální účetní ", "L_P_", ipe);
  layout->addLayout(groups);
  auto* same_row = new QHBoxLayout;
  add_label(&dialog, same_row, "L_Potvrzuji", "Potvrzuji, že jde o jednoho a toho samého zaměstnance: ");
  QPushButton* yes = add_button(&dialog, same_row, "b_Yes", "Ano");
  QPushButton* no = add_button(&dialog, same_row, "b_No", "Ne");
  layout->addLayout(same_row);
  auto* stop_row = new QHBoxLayout;
  add_label(&dialog, stop_row, "L_Storno",
            "Celou situaci je zapotřebí prověřit. Provedeme všechny další kontroly,\r\nale poté přerušíme zahájení "
            "nového měsíce:");
  QPushButton* stop = add_button(&dialog, stop_row, "b_Storno", "Storno");
  stop->setDefault(true);
  layout->addLayout(stop_row);
  QObject::connect(yes, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kYes); });
  QObject::connect(no, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kNo); });
  QObject::connect(stop, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kStorno); });
  // Storno has no letter of its own; it is reached by its button, Escape or Enter.
  dialog.answer_key(Qt::Key_A, kYes);
  dialog.answer_key(Qt::Key_N, kNo);
  stop->setFocus();
  switch (dialog.exec()) {
    case kYes: return TSameEmployeeChoice::Same;
    case kNo: return TSameEmployeeChoice::Different;
    default: return TSameEmployeeChoice::Stop;
  }
}

namespace {

// The fill's form: while the fill runs a close is refused.
class TFormMMZVH : public QDialog {
 public:
  explicit TFormMMZVH(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {}
  bool running = false;

 protected:
  // A close request comes here and Escape comes straight to reject(), so both need the test. The
  // running check stands before QDialog::closeEvent, which would itself call reject().
  void closeEvent(QCloseEvent* e) override {
    if (running) {
      core::InformOk("Chyba", "Akce se ještě provádí, nelze skončit");
      e->ignore();
      return;
    }
    QDialog::closeEvent(e);
  }
  void reject() override {
    if (running) {
      core::InformOk("Chyba", "Akce se ještě provádí, nelze skončit");
      return;
    }
    QDialog::reject();
  }
};

}  // namespace

bool ShowSalaryHistoryFill(QWidget* parent, const std::function<bool()>& fill, std::string* ending) {
  TFormMMZVH form(parent);
  form.setObjectName(QStringLiteral("FormMMZVH"));
  form.setWindowTitle(QString::fromUtf8("Archívní a bezpečnostní kopie"));
  auto* layout = new QVBoxLayout(&form);
  auto* panel = new QLabel(&form);
  panel->setObjectName(QStringLiteral("P_Vnitrek"));
  panel->setAlignment(Qt::AlignCenter);
  panel->hide();
  layout->addWidget(panel);
  auto* ok = new QPushButton(QStringLiteral("OK"), &form);
  ok->setObjectName(QStringLiteral("b_Konec"));
  ok->hide();
  layout->addWidget(ok);
  QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
  // Written by the timer's closure through a reference. That holds because exec() below keeps this
  // function, and so its locals, in place until the form ends.
  bool finished = false;
  // The first activation: the form is up before the fill begins.
  QTimer::singleShot(0, &form, [&form, &finished, &fill, panel, ok] {
    form.running = true;
    // An exception must not travel through Qt's event loop, so it is stopped here and counts as an
    // unfinished fill. An empty fill function also gives false.
    try {
      finished = fill && fill();
    } catch (...) {
      finished = false;
    }
    // Cleared after success and failure alike; left set, it would keep refusing Escape and
    // closing.
    form.running = false;
    panel->setText(finished ? QString::fromUtf8("Dokončeno") : QString::fromUtf8("Nedokončeno"));
    panel->show();
    ok->show();
    // The acceptance is queued, so it runs after this closure has returned to the event loop. The
    // form then closes by itself, and OK need not be pressed.
    QMetaObject::invokeMethod(&form, &QDialog::accept, Qt::QueuedConnection);
  });
  (void)form.exec();
  // The label still exists after exec(), as the form is a local, so the caller gets the closing
  // text, such as "Dokončeno".
  if (ending != nullptr) *ending = panel->text().toStdString();
  return finished;
}

// Each install call hands back the form that was in place before; all three are kept for the
// return. The parent window is looked up when a form is shown, not now, so it is the one active at
// that moment.
TFormsBack InstallMonthStartForms() {
  auto warning = InstallMonthStartWarningForm(
      [](TMonthStartKind kind) { return ShowMonthStartWarning(QApplication::activeWindow(), kind); });
  auto same = InstallSameEmployeeForm([](const master::Type_Kmen_obj& payroll, const master::Type_Kmen_obj& ipe) {
    return ShowSameEmployeeChoice(QApplication::activeWindow(), payroll, ipe);
  });
  auto history = InstallSalaryHistoryForm(
      [](const std::function<bool()>& fill) { return ShowSalaryHistoryFill(QApplication::activeWindow(), fill); });
  // The lambda is mutable because it moves the kept forms out when it runs; it can therefore
  // restore them only once.
  return TFormsBack([warning = std::move(warning), same = std::move(same), history = std::move(history)]() mutable {
    (void)InstallMonthStartWarningForm(std::move(warning));
    (void)InstallSameEmployeeForm(std::move(same));
    (void)InstallSalaryHistoryForm(std::move(history));
  });
}

}  // namespace pel::mainwindow
