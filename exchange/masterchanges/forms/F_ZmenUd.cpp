/*
 * Builds the import window around a file list frame and one import object, both set to the same
 * folder. OK ends in done(), which runs the import first and closes the dialog only if that
 * succeeded. The constructor also decides how the opener goes on: an automatic file makes it run
 * the import directly, a cancelled window makes it do nothing, and otherwise the dialog is shown.
 */
#include "exchange/masterchanges/forms/F_ZmenUd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

#include "payrolldata/dbf/ImportFiles.h"
#include "exchange/forms/Fr_GRDbf.h"
#include "payrolldata/masterrules/change_file.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::exchange::masterchanges {

namespace {
QString zmenUdQ(const char* utf8) { return QString::fromUtf8(utf8); }

std::string ImportFolder() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  return start != nullptr ? start->GetChangesImportDir(2) : std::string();
}
}  // namespace

TF_ZmUd::TF_ZmUd(QWidget* parent, std::optional<core::DateTimeParts> now)
    : QDialog(parent), settings_(payrolldata::DefaultExchangeSettings(payrolldata::kListStamped)) {
  setObjectName("F_ZmUd");
  setWindowTitle(zmenUdQ("Import změn údajů"));
  // Must be set before the next steps, as the import object and the frame both get their folder
  // from settings_.
  settings_.Folder = ImportFolder();
  import_ = std::make_unique<TMasterChangeImport>(settings_.Folder);

  auto* outer = new QVBoxLayout(this);
  L_Nadpis = new QLabel(zmenUdQ("Import změn údajů ze vstupního souboru"), this);
  L_Nadpis->setObjectName("L_Nadpis");
  outer->addWidget(L_Nadpis);
  fr_ReadDbf = new TFr_ReadDbf(this, kChangeFileMask, payrolldata::kListStamped, settings_);
  fr_ReadDbf->DisableInputs();
  outer->addWidget(fr_ReadDbf);
  auto* buttons = new QHBoxLayout;
  b_Storno = new QPushButton(zmenUdQ("Storno"), this);
  b_Storno->setObjectName("b_Storno");
  b_OK = new QPushButton("OK", this);
  b_OK->setObjectName("b_OK");
  b_OK->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(b_Storno);
  buttons->addWidget(b_OK);
  outer->addLayout(buttons);
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);
  connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);

  if (fr_ReadDbf->FileCount() == 0 && import_->ChangesWaiting()) {
    // The list was filled before the new file existed, so it is filled again for RunImport() to
    // find the file through SelectedFile().
    if (import_->PrepareAutomaticFile({}, now ? *now : core::NowDateTimeRec()))
      fr_ReadDbf->FillFileList();
    else
      cancelled_ = true;
  }
}

TF_ZmUd::~TF_ZmUd() = default;

bool TF_ZmUd::RunImport() {
  if (!fr_ReadDbf->ValidateInputs()) return false;
  fr_ReadDbf->StoreSettings();
  const bool ok = import_->RunImport(fr_ReadDbf->SelectedFile());
  if (!ok) fr_ReadDbf->RemoveSelectedFile();
  return ok;
}

void TF_ZmUd::done(int result) {
  // Storno also comes through here, but with Rejected, so it closes without importing.
  if (result == QDialog::Accepted && !RunImport()) return;
  QDialog::done(result);
}

bool OpenMasterDataChangeImport(std::optional<core::DateTimeParts> now) {
  const bool had_params = params::CompanyParamsOrNull() != nullptr;
  try {
    (void)params::CompanyParams();
    // The form lives inside the try block, so it is destroyed before the parameters are reset
    // below.
    TF_ZmUd form(nullptr, now);
    if (form.Automatic())
      (void)form.RunImport();
    else if (!form.Cancelled())
      (void)form.exec();
  } catch (const std::exception&) {
  }
  // Parameters that were loaded before this call stay loaded for their other users.
  if (!had_params) params::ResetCompanyParams();
  return true;
}

void RegisterMasterDataChangeImportTableForm() {
  tableview::RegisterTableFormOpener(192, [](const tableview::TTableFormCall&) {
    (void)OpenMasterDataChangeImport();
    return false;
  });
}

}  // namespace pel::exchange::masterchanges
