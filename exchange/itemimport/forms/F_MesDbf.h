#pragma once
// The window of the import of monthly items by documents: the type of the
// input file, the import file frame showing the files of the chosen type,
// "Importovat" to import the chosen file (the window stays open) and
// "Ukončit" to close; it cannot be closed while an import runs.
#include "exchange/forms/ImportDialog.h"

#include "exchange/itemimport/MonthlyItemImport.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace pel::exchange {
class TFr_ReadDbf;
}

namespace pel::exchange::itemimport {

class TF_MwMesDb : public TImportDialog {
  Q_OBJECT

 public:
  // The import belongs to the caller and outlives the window.
  TF_MwMesDb(QWidget* owner, TMonthlyItemImport& import);

  // One import of the chosen file, as "Importovat" runs it.
  void Importuj();
  // The frame's settings into the import's settings record.
  void NastavData();
  void rg_VyberTypSouboruClick(int index);
  [[nodiscard]] bool Busy() const { return import_running_; }

  QLabel* L_Nadpis = nullptr;
  QGroupBox* rg_VyberTypSouboru = nullptr;
  QButtonGroup* types_ = nullptr;
  QPushButton* b_OK = nullptr;
  QPushButton* b_Storno = nullptr;
  TFr_ReadDbf* fr_ReadDbf = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void MakeFrame();
  TMonthlyItemImport& import_;
};

// The dispatcher's entry for table action 1103: value 1 imports for the
// employees of the logged-in user's computation groups from a folder of
// that user, any other value for all employees. A failure while the form is
// made ends the form with its message; the program goes on. True when the
// form was shown.
bool OpenMonthlyDbfImport(int value);
// Puts OpenMonthlyDbfImport in place as the opener of table form 102.
void RegisterMonthlyDbfImportForm();

}  // namespace pel::exchange::itemimport
