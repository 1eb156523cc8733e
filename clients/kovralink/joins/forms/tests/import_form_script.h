#pragma once
// The user of the import form "Import dat" in the client's tests: every
// form that opens is read and then completed ("Import", then "Odeslat") or
// left by its close button.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVariant>
#include <string>
#include <vector>

namespace pel::clients::kovralink::joins::test {

class ImportFormUser {
 public:
  struct Seen {
    std::string input, output, variable_number, uid, identifier, password, email, errors;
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
             text("EdIndentPvs"), text("EdPVSPass"), text("EdUserEmail"), {}};
      if (complete) {
        if (keep_input) modal->findChild<QCheckBox*>("CbVymazat")->setChecked(false);
        modal->findChild<QPushButton*>("BtImport")->click();
        auto* send = modal->findChild<QPushButton*>("BtSend");
        if (send->isEnabled()) send->click();
      }
      s.errors = modal->findChild<QPlainTextEdit*>("MemEr")->toPlainText().toStdString();
      seen.push_back(s);
      if (modal->isVisible()) modal->close();
    });
    poll_.start();
  }

  std::vector<Seen> seen;

 private:
  QTimer poll_;
};

}  // namespace pel::clients::kovralink::joins::test
