#pragma once
// The user of the import form "Import dat" in the client's tests: every
// form that opens is read and then completed ("Import", then "Odeslat") or
// left by its close button.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVariant>
#include <optional>
#include <string>
#include <vector>

namespace pel::clients::kovralink::joins::test {

class ImportFormUser {
 public:
  struct Seen {
    std::string input, output, variable_number, uid, identifier, password, email, errors;
    // "Výpis podrobně" and "Výpis seznam" after the import.
    std::string details, employees;
  };
  // What "Schválení podpisu" showed: the certificate and the three views.
  struct Approval {
    std::string subject, xml, details, employees;
  };

  // `complete`: import and hand over; else close the form at once.
  // `keep_input`: clears "Vymazat vstupní soubor po načtení" first.
  explicit ImportFormUser(bool complete = true, bool keep_input = true) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this, complete, keep_input] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal->objectName() != "TFmNacti" || modal->property("handled").toBool()) return;
      modal->setProperty("handled", true);
      const auto text = [modal](const char* name) {
        auto* edit = modal->findChild<QLineEdit*>(name);
        return edit != nullptr ? edit->text().toStdString() : std::string("?");
      };
      Seen s{text("EdVstupS"), text("EdVystuS"),   text("EdReldpUser"), text("EdUIDUser"),
             text("EdIndentPvs"), text("EdPVSPass"), text("EdUserEmail"), {}, {}, {}};
      if (complete) {
        if (keep_input) modal->findChild<QCheckBox*>("CbVymazat")->setChecked(false);
        if (show_data_to_sign) {
          if (auto* show = modal->findChild<QCheckBox*>("CbZobrazData")) show->setChecked(*show_data_to_sign);
        }
        modal->findChild<QPushButton*>("BtImport")->click();
        s.details = modal->findChild<QPlainTextEdit*>("MemEvid")->toPlainText().toStdString();
        s.employees = modal->findChild<QPlainTextEdit*>("MemSez")->toPlainText().toStdString();
        auto* send = modal->findChild<QPushButton*>("BtSend");
        if (send->isEnabled()) send->click();
      }
      s.errors = modal->findChild<QPlainTextEdit*>("MemEr")->toPlainText().toStdString();
      seen.push_back(s);
      if (modal->isVisible()) modal->close();
    });
    poll_.start();
    // The approval opens inside the form's "Import" (the poll above is
    // still in its handler then): a timer of its own answers it.
    approval_poll_.setInterval(5);
    QObject::connect(&approval_poll_, &QTimer::timeout, &approval_poll_, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && modal->objectName() == "OKPodpisDlg" && modal->isVisible() &&
          !modal->property("handled").toBool()) {
        modal->setProperty("handled", true);
        AnswerApproval(*modal);
        // The client keeps its one dialog for the next import.
        modal->setProperty("handled", false);
      }
    });
    approval_poll_.start();
  }

  std::vector<Seen> seen;
  // "Zobrazovat &data k podpisu" ticked or cleared before "Import"; left
  // as the form shows it when unset.
  std::optional<bool> show_data_to_sign;
  // The answer to "Schválení podpisu": "Podepsat" or "Zrušit".
  bool approve = true;
  std::vector<Approval> approvals;

 private:
  void AnswerApproval(QWidget& dialog) {
    const auto shown = [&dialog] {
      return dialog.findChild<QPlainTextEdit*>("MemList")->toPlainText().toStdString();
    };
    Approval a;
    a.subject = dialog.findChild<QLineEdit*>("EdInfoSign")->text().toStdString();
    a.xml = shown();
    dialog.findChild<QAction*>("miPodrobne")->trigger();
    a.details = shown();
    dialog.findChild<QAction*>("miSeznam")->trigger();
    a.employees = shown();
    approvals.push_back(a);
    dialog.findChild<QPushButton*>(approve ? "btnPodepsat" : "btnZrusit")->click();
  }

  QTimer poll_;
  QTimer approval_poll_;
};

}  // namespace pel::clients::kovralink::joins::test
