#pragma once
// The ISPV dialog of the survey of small enterprises: TIspvDial's twin
// (IspvTab.h) with every quarter's employee records, the file names
// "ISPVMP01.xml" ... and its own captions.

#include "filings/statistics/ispv/forms/IspvTab.h"

namespace pel::filings::statistics::ispv {

class TIspvDialMP : public TIspvDialogBase {
  Q_OBJECT
 public:
  explicit TIspvDialMP(QWidget* parent = nullptr);
};

// Openers and closers of the table dispatcher (form 216).
void ShowIspvMpDialog();
bool FreeIspvMpDialogParams();

// Registers both dialogs' openers under their form numbers (138, 216).
void RegisterIspvDialogs();

}  // namespace pel::filings::statistics::ispv
