/*
 * Runs the monthly payroll export to CSV from the user's side: a modal dialog collects the months
 * and the folder, the export runs on them, and a protocol window shows its lines. Table form 197
 * enters through ExportPayrollDataCsv, which reads the company parameters into an ExportRunSetup
 * and passes it on with a data source. The dialog keeps its answer in members that the run reads
 * after the dialog has closed. The protocol window is held in the application context's state, so
 * it outlasts the run and can still send the list of written files to the SFTP client.
 */
#include "exchange/monthexport/forms/MonthCsvExport.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "exchange/monthexport/MonthExportSourceOfRun.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "params/startup/ClientStartParamsOfRun.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::exchange::monthexport {

namespace {

const char* const kMonthNames[12] = {"Leden", "Únor",     "Březen", "Duben", "Květen",   "Červen",
                                     "Červenec", "Srpen", "Září",   "Říjen", "Listopad", "Prosinec"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// An empty folder stays empty, because "/" alone would point the export at the root. Either slash
// counts as an ending: "/data/export" becomes "/data/export/", while a path ending in a backslash
// is left as it is.
std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

}  // namespace

TExportFormDbCSV::TExportFormDbCSV(int processing_year, int processing_month, bool state_out,
                                   const std::string& folder, QWidget* parent)
    : QDialog(parent) {
  setObjectName("ExportFormDbCSV");
  setWindowTitle(QString::fromUtf8("Export mzdy do CSV"));
  setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
  auto* menu = new QMenuBar(this);
  MnUlozPar = menu->addAction(QString::fromUtf8("Ulož exportní adresář"));
  MnUlozPar->setObjectName("MnUlozPar");
  NastavenSFTPklienta1 = menu->addAction(QString::fromUtf8("SFTP klient"));
  NastavenSFTPklienta1->setObjectName("NastavenSFTPklienta1");

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(new QLabel(QString::fromUtf8("Vyberte období exportu :"), this));
  // Builds one year's box, its twelve checks in three rows of four. The tag is the month's
  // identity across dialog and export: the previous year holds 1-12 and the processing year 13-24.
  // May of the processing year is 13 + 4 = 17 and lies in boxes_[16].
  const auto group = [&](const char* name, int year, int first_tag) {
    auto* box = new QGroupBox(Q("     " + std::to_string(year) + ":    "), this);
    box->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(box);
    for (int k = 0; k < 12; ++k) {
      auto* check = new QCheckBox(QString::fromUtf8(kMonthNames[k]), box);
      const int tag = first_tag + k;
      check->setObjectName(QString("ChbMes%1").arg(tag));
      check->setProperty("tag", tag);
      boxes_[static_cast<std::size_t>(tag - 1)] = check;
      grid->addWidget(check, k / 4, k % 4);
    }
    layout->addWidget(box);
    return box;
  };
  // The processing year stands above the previous one although its tags are higher. Both groups
  // must exist before the loop over the tags below, which dereferences every entry of boxes_.
  PnAkttRok = group("PnAkttRok", processing_year, 13);
  PnMinRok = group("PnMinRok", processing_year - 1, 1);

  layout->addWidget(new QLabel(QString::fromUtf8("Exportní adresář :"), this));
  auto* path_row = new QHBoxLayout();
  EdExpPath = new QLineEdit(this);
  EdExpPath->setObjectName("EdExpPath");
  EdExpPath->setProperty("helpContext", 60200);
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  browse->setObjectName("BtBrowse");
  path_row->addWidget(EdExpPath);
  path_row->addWidget(browse);
  layout->addLayout(path_row);
  auto* buttons = new QHBoxLayout();
  BtExport = new QPushButton(QString::fromUtf8("Exportovat"), this);
  BtExport->setObjectName("BtExport");
  BtClose = new QPushButton(QString::fromUtf8("Zavřít"), this);
  BtClose->setObjectName("BtClose");
  buttons->addStretch();
  buttons->addWidget(BtExport);
  buttons->addWidget(BtClose);
  layout->addLayout(buttons);

  const std::array<MonthBox, kMonthTags> state = MonthBoxes(processing_month, state_out);
  for (int tag = 1; tag <= kMonthTags; ++tag) {
    QCheckBox* check = MonthCheckBox(tag);
    check->setEnabled(state[static_cast<std::size_t>(tag - 1)].enabled);
    check->setChecked(state[static_cast<std::size_t>(tag - 1)].checked);
  }
  EdExpPath->setText(Q(WithSeparator(folder)));
  MnUlozPar->setEnabled(false);

  connect(BtExport, &QPushButton::clicked, this, &TExportFormDbCSV::BtExportClick);
  connect(BtClose, &QPushButton::clicked, this, &TExportFormDbCSV::BtCloseClick);
  // textEdited fires for the user's typing and not for setText. Filling the field in the
  // constructor therefore leaves saving disabled, and the browse handler has to call
  // EdExpPathChange itself.
  connect(EdExpPath, &QLineEdit::textEdited, this, &TExportFormDbCSV::EdExpPathChange);
  connect(MnUlozPar, &QAction::triggered, this, [this] { (void)MnUlozParClick(); });
  connect(NastavenSFTPklienta1, &QAction::triggered, this, &TExportFormDbCSV::NastavenSFTPklienta1Click);
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString dir = QFileDialog::getExistingDirectory(this, QString::fromUtf8("Exportní adresář :"),
                                                          EdExpPath->text());
    // An empty result means the folder choice was cancelled; the path already in the field stays.
    if (dir.isEmpty()) return;
    EdExpPath->setText(Q(WithSeparator(dir.toStdString())));
    EdExpPathChange();
  });
}

// Copies the choice into the members before accept() ends the dialog. A box counts when it is both
// enabled and checked, so a tick on a month that is not offered is ignored. With no month ticked
// the dialog still closes, but chosen_ is false and the run ends as after the close button.
void TExportFormDbCSV::BtExportClick() {
  bool any = false;
  for (int tag = 1; tag <= kMonthTags; ++tag) {
    const QCheckBox* check = MonthCheckBox(tag);
    months_[static_cast<std::size_t>(tag - 1)] = check->isEnabled() && check->isChecked();
    any = any || months_[static_cast<std::size_t>(tag - 1)];
  }
  chosen_ = any;
  folder_ = any ? core::TrimSpaces(EdExpPath->text().toStdString()) : std::string();
  accept();
}

void TExportFormDbCSV::BtCloseClick() {
  chosen_ = false;
  reject();
}

void TExportFormDbCSV::EdExpPathChange() { MnUlozPar->setEnabled(true); }

// Each failure shows its message, returns false and leaves the menu item enabled, so the user can
// try again. Once the record has been read for writing, the failing paths below unlock it before
// the message box, which may stay open for long.
bool TExportFormDbCSV::MnUlozParClick() {
  std::unique_ptr<params::TParam> param;
  try {
    param = params::TParam::Create();
  } catch (const std::exception&) {
    (void)core::ShowInfoBox("Nelze uložit, chyba čtení dat.", 'W');
    return false;
  }
  const base::TReadLockResult read = param->ReadRecord(true);
  if (read != base::TReadLockResult::Read) {
    param->Unlock();
    (void)core::ShowInfoBox(read == base::TReadLockResult::NotRead ? "Nelze uložit, chyba čtení dat."
                                                                   : "Nelze uložit, parametry právě někdo edituje.",
                            'W');
    return false;
  }
  const std::string folder = core::TrimSpaces(EdExpPath->text().toStdString());
  // WriteRecord runs only when the item was accepted; a refused key leaves the stored record as it
  // was.
  if (!param->SetItemByKey("P910", folder) || !param->WriteRecord(true)) {
    param->Unlock();
    (void)core::ShowInfoBox("Chyba zápisu dat.", 'W');
    return false;
  }
  MnUlozPar->setEnabled(false);
  return true;
}

void TExportFormDbCSV::NastavenSFTPklienta1Click() {
  if (!core::StartSftpClient(params::ClientStartParamsOfRun(), {}))
    (void)core::ShowInfoBox("SFTP klienta nelze spustit.", 'W');
}

TExportProtocolForm::TExportProtocolForm(QWidget* owner) : ui::TInfotextForm(owner) {}

// Installs one callback for two uses, told apart by the arguments: none starts the client alone,
// otherwise the first argument is the list file and goes to send. An empty send yields false
// instead of throwing.
void TExportProtocolForm::PrepareSending(const std::string& file_list, std::function<bool(const std::string&)> send) {
  SetExportFileName(file_list);
  // The list goes by the run's own sending; the settings start the client alone.
  StartSftp = [send = std::move(send)](const std::vector<std::string>& arguments) {
    if (arguments.empty()) return core::StartSftpClient(params::ClientStartParamsOfRun(), {});
    return send && send(arguments.front());
  };
  NastaveniSftpKlienta->setVisible(true);
  BtSftpClent->setFixedWidth(150);
  BtSftpClent->show();
  HideMasterDataButton();
}

// The protocol is replaced only after the export has run. A refusal or a closed dialog returns
// earlier, so the window of a previous run stays as it was.
void ExportPayrollDataCsvWith(const ExportRunSetup& setup, IMonthExportSource& source,
                              std::unique_ptr<TExportProtocolForm>& protocol) {
  if (setup.processing_month == 13) {
    (void)core::ShowInfoBox("Export lze provést až ve verzi nového roku, nebo si změňte období.", 'E');
    return;
  }
  TExportFormDbCSV dialog(setup.processing_year, setup.processing_month, setup.state_out, setup.folder);
  if (setup.show_dialog)
    setup.show_dialog(dialog);
  else
    (void)dialog.exec();
  if (!dialog.ExportChosen()) return;
  MonthExportRequest request;
  request.export_folder = dialog.ExportFolder();
  request.months = dialog.Months();
  request.processing_year = setup.processing_year;
  request.processing_month = setup.processing_month;
  request.company_id = setup.company_id;
  // Numbers the export computes get a decimal comma, which cannot be mistaken for the ";" between
  // fields.
  request.decimal = ',';
  const MonthExportResult result = ExportPayrollDataCsv(request, source);
  protocol = std::make_unique<TExportProtocolForm>();
  protocol->KeepTextOnClose();
  for (const core::TDisplayLine& line : result.protocol) protocol->AppendStyled(line.text, line.style);
  if (!result.file_list.empty()) {
    // A copy, because the window's callback is called when the user presses the button, by which
    // time setup may no longer exist.
    const core::ClientStartParams client = setup.client;
    protocol->PrepareSending(result.file_list,
                             [client](const std::string& list) { return SendFileListToSftp(client, list); });
  }
  protocol->show();
  protocol->raise();
}

void ExportPayrollDataCsv(int /*flags*/) {
  // The protocol stays open after the run.
  struct TProtocol {
    std::unique_ptr<TExportProtocolForm> form;
  };
  std::unique_ptr<TExportProtocolForm>& protocol = pel::base::CurrentAppContext().LayerState<TProtocol>().form;
  params::TParam& company = params::CompanyParams();
  ExportRunSetup setup;
  setup.processing_year = company.GetYear();
  setup.processing_month = company.GetMonth();
  setup.state_out = company.IsStateOut();
  std::string text;
  double value = 0;
  // An item that cannot be read leaves the default in place: an empty folder here, company number
  // 0 below.
  if (company.GetItemByKey("P910", text, value)) setup.folder = core::TrimSpaces(text);
  if (company.GetItemByKey("P002", text, value)) setup.company_id = static_cast<std::int64_t>(value);
  setup.client = params::ClientStartParamsOfRun();
  // The source is needed just while the export runs and is destroyed on return; the protocol
  // window holds finished text and does not refer to it.
  std::unique_ptr<IMonthExportSource> source = MakeMonthExportSourceOfRun();
  ExportPayrollDataCsvWith(setup, *source, protocol);
}

void RegisterMonthExportTableForm() {
  tableview::RegisterTableFormOpener(197, [](const tableview::TTableFormCall&) {
    ExportPayrollDataCsv(0);
    return false;
  });
}

}  // namespace pel::exchange::monthexport
