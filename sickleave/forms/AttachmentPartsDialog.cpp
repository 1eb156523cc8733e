/*
 * Asks which of three parts to combine and returns the answer as one number.
 * ChooseNempriCombination runs the dialog modally on the stack; Confirm lets it end as accepted
 * only with something ticked, so a true result carries 1 to 7. While it runs, g_shown lets
 * ShownNempriCombination reach the open dialog.
 */
#include "sickleave/forms/AttachmentPartsDialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_host.h"

namespace pel::sickleave::forms {

namespace {
// Borrowed pointer to a dialog on the stack of ChooseNempriCombination; it must not be kept or
// deleted.
TF_KombinaceNempri* g_shown = nullptr;
}  // namespace

TF_KombinaceNempri::TF_KombinaceNempri(bool start, bool duration, bool end, QWidget* parent) : QDialog(parent) {
  setObjectName("F_KombinaceNempri");
  setWindowTitle(QString::fromUtf8("Vyberte ..."));
  auto* layout = new QVBoxLayout(this);
  L_Text = new QLabel(QString::fromUtf8("NEMPRI: Zaklikněte kombinaci, \nkterou chcete vytvořit a zaslat"), this);
  L_Text->setObjectName("L_Text");
  layout->addWidget(L_Text);
  const auto box = [this, layout](const char* name, const char* caption, bool checked) {
    auto* b = new QCheckBox(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    b->setChecked(checked);
    layout->addWidget(b);
    return b;
  };
  chb_Vznik = box("chb_Vznik", "Vznik", start);
  chb_Trvani = box("chb_Trvani", "Trvání", duration);
  chb_Ukonceni = box("chb_Ukonceni", "Ukončení", end);
  auto* buttons = new QHBoxLayout;
  b_OK = new QPushButton("OK", this);
  b_OK->setObjectName("b_OK");
  b_OK->setDefault(true);
  b_Storno = new QPushButton("Storno", this);
  b_Storno->setObjectName("b_Storno");
  buttons->addWidget(b_OK);
  buttons->addWidget(b_Storno);
  layout->addLayout(buttons);
  connect(b_OK, &QPushButton::clicked, this, &TF_KombinaceNempri::Confirm);
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);
}

int TF_KombinaceNempri::Combination() const {
  // Each part has its own bit, so the sum is unambiguous: start and end ticked give 1 + 4 = 5.
  return (chb_Vznik->isChecked() ? kCombinationStart : 0) + (chb_Trvani->isChecked() ? kCombinationDuration : 0) +
         (chb_Ukonceni->isChecked() ? kCombinationEnd : 0);
}

void TF_KombinaceNempri::Confirm() {
  if (Combination() == 0) {
    platform::show_message("Nevybrali jste", "Nezvolili jste žádnou variantu. Buď vyberte nebo použijte Storno", 'I');
    return;
  }
  accept();
}

TF_KombinaceNempri* ShownNempriCombination() { return g_shown; }

bool ChooseNempriCombination(int& combination, bool start, bool duration, bool end, QWidget* parent) {
  // Cleared first, so that leaving without "OK" hands back 0.
  combination = 0;
  TF_KombinaceNempri dialog(start, duration, end, parent);
  g_shown = &dialog;
  // Declared after the dialog and so destroyed before it: g_shown is null again before the dialog
  // dies, even when exec throws.
  struct TForget {
    ~TForget() { g_shown = nullptr; }
  } forget;
  if (dialog.exec() != QDialog::Accepted) return false;
  combination = dialog.Combination();
  return true;
}

}  // namespace pel::sickleave::forms
