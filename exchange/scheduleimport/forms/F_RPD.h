#pragma once
// The window of the work-schedule import: the import file frame over the
// import's settings, "OK" to import the chosen file (the window stays open
// for the next one) and "Storno" to close; it cannot be closed while an
// import runs.
#include "exchange/forms/ImportDialog.h"

#include "exchange/scheduleimport/ScheduleImport.h"

class QLabel;
class QPushButton;

namespace pel::exchange {
class TFr_ReadDbf;
}

namespace pel::exchange::scheduleimport {

class TF_ImpRPD : public TImportDialog {
  Q_OBJECT

 public:
  // The import and the store belong to the caller and outlive the window.
  TF_ImpRPD(QWidget* owner, TScheduleImport& import, TScheduleStore& store);

  // One import of the chosen file, as "OK" runs it.
  void ImportRPD();
  [[nodiscard]] bool Imported() const { return import_.Imported(); }
  [[nodiscard]] bool Running() const { return import_running_; }

  QLabel* L_Nadpis = nullptr;
  QPushButton* b_OK = nullptr;
  QPushButton* b_Storno = nullptr;
  TFr_ReadDbf* fr_ReadDbf = nullptr;

 protected:

 private:
  TScheduleImport& import_;
  TScheduleStore& store_;
};

// The dispatcher's entry for table form 207: the kind is its table variant
// (0 concrete, 1 refused, 2 general). True when schedules were imported.
bool OpenScheduleImport(int kind);
// Puts OpenScheduleImport in place as the opener of table form 207.
void RegisterScheduleImportForm();

}  // namespace pel::exchange::scheduleimport
