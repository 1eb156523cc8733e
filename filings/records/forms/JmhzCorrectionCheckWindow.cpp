#include "filings/records/forms/JmhzCorrectionCheckWindow.h"

#include <QApplication>
#include <QPointer>

#include "master/kmen/TExtObjectListKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/dialogs/U_Infotext.h"

namespace pel::filings {

namespace {

QPointer<ui::TInfotextForm>& Window() {
  struct TSlot {
    QPointer<ui::TInfotextForm> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

ui::TInfotextForm& ClearedWindow() {
  QPointer<ui::TInfotextForm>& window = Window();
  if (window.isNull()) {
    window = new ui::TInfotextForm();
    window->setObjectName(QStringLiteral("JmhzCorrectionCheckProtocol"));
    window->KeepTextOnClose();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), &QObject::deleteLater);
  } else {
    window->Clear();
  }
  window->show();
  return *window;
}

// Creates the company parameters for the run when nobody has them and
// frees them again afterwards. Parameters someone else installed stay:
// others may hold them, and dropping them would also drop a period
// installed on purpose (an auxiliary edit).
class TRunParams {
 public:
  TRunParams() : created_(params::CompanyParamsOrNull() == nullptr) {}
  ~TRunParams() {
    if (created_) params::ResetCompanyParams();
  }
  TRunParams(const TRunParams&) = delete;
  TRunParams& operator=(const TRunParams&) = delete;

 private:
  bool created_;
};

}  // namespace

void ShowJmhzCorrectionCheck(const TJmhzMonthLoader& load) {
  // The window repaints between the months, and the user may start the
  // check again meanwhile: that only brings the running one to the front.
  // Kept with the company's window, on its context.
  struct TRunningSlot {
    bool value = false;
  };
  bool& running = pel::base::CurrentAppContext().LayerState<TRunningSlot>().value;
  if (running) {
    if (ui::TInfotextForm* window = Window().data()) window->raise();
    return;
  }
  running = true;
  struct TRunning {
    bool& running;
    ~TRunning() { running = false; }
  } running_until_return{running};

  TRunParams run_params;
  params::TParam& company = params::CompanyParams();
  QPointer<ui::TInfotextForm> window(&ClearedWindow());
  window->setWindowTitle(QString::fromUtf8(kJmhzCorrectionCheckCaption));
  window->raise();
  window->activateWindow();
  // Each line is shown as it comes: a month's master data takes its time
  // to read.
  CheckJmhzCorrections2026(
      company.GetYear(), company.GetMonth(),
      [&window](const core::TDisplayLine& line) {
        if (window.isNull()) return;
        window->AppendStyled(line.text, line.style);
        QCoreApplication::processEvents();
      },
      load);
}

ui::TInfotextForm* JmhzCorrectionCheckWindow() { return Window().data(); }

void CloseJmhzCorrectionCheckWindow() { delete Window().data(); }

void RegisterJmhzCorrectionCheck() {
  tableview::RegisterTableFormOpener(kJmhzCorrectionCheckForm, [](const tableview::TTableFormCall&) {
    ShowJmhzCorrectionCheck();
    return false;
  });
}

}  // namespace pel::filings
