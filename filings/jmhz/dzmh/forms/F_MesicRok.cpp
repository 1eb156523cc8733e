/*
 * Asks the user for a month or a submission ID, runs the DZMH status query with it and shows the
 * result in a protocol window that can hand the written file on. An entry function shows the
 * dialog and, once there is something to ask, builds a fresh query whose protocol_changed callback
 * creates or refills the one window. The query and the window live in slots of the current
 * application context, so they outlast the entry function until they are released together. The
 * dialogs, page opening and period source come from the context's openers, with the defaults here
 * used for members left empty.
 */
#include "filings/jmhz/dzmh/forms/F_MesicRok.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

#include "core/app/map_links.h"
#include "filings/jmhz/dzmh/forms/DzmhFormOpeners.h"
#include "core/inform/window_metrics.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::filings::jmhz::dzmh {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The current context's dialogs, else the entries' own.
const TDzmhQueryUi& Ui() {
  // Static because a reference to it is returned. Its function members are empty, which makes the
  // callers below take their own defaults.
  static const TDzmhQueryUi kOwn;
  const auto* openers = base::CurrentAppContext().FindLayerOpeners<TDzmhFormOpeners>();
  return openers != nullptr ? openers->query : kOwn;
}

std::unique_ptr<TDzmhProtocolForm>& ProtocolWindow() {
  // A struct local to a function is a type of its own, so this slot and the one in Query() stay
  // apart although both are named TSlot.
  struct TSlot {
    std::unique_ptr<TDzmhProtocolForm> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The query keeps its protocol and last file while its window lives.
std::unique_ptr<TDzmhQueryExport>& Query() {
  struct TSlot {
    std::unique_ptr<TDzmhQueryExport> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// Replaces the previous query, and with it the protocol and file it kept, so callers come here
// only when they are about to export. The bindings are a copy, leaving the context's own
// untouched, and their ask_output_file is overwritten in either case.
TDzmhQueryExport& PreparedQuery() {
  TDzmhQueryBindings bindings = Ui().bindings;
  bindings.ask_output_file = Ui().ask_output_file ? Ui().ask_output_file : AskDzmhSaveFile;
  Query() = std::make_unique<TDzmhQueryExport>(std::move(bindings));
  // The window is created at the first protocol and refilled afterwards. Both of its callbacks are
  // set again each time, so the portal address belongs to the query being shown.
  Query()->protocol_changed = [](const TDzmhQueryExport& query) {
    auto& window = ProtocolWindow();
    if (!window) {
      window = std::make_unique<TDzmhProtocolForm>();
      window->KeepTextOnClose();
    }
    // The query is looked up when the button is clicked, not captured, so a later query sends its
    // own file and a released one sends nothing.
    window->send_file = [] {
      if (Query()) (void)Query()->SendFile();
    };
    // The address is copied into the callback, which therefore needs no reference to the query
    // that supplied it.
    window->open_portal = [address = query.PortalAddress()] {
      if (Ui().open_url) {
        Ui().open_url(address);
      } else {
        (void)core::OpenUrlInBrowser(address, core::GetPreferredBrowser());
      }
    };
    window->ShowQuery(query);
    window->show();
    // A reused window may be behind others or minimised in focus order, so it is brought forward
    // as well as shown.
    window->raise();
    window->activateWindow();
  };
  return *Query();
}

int RunDialog(TF_VyberMesicRok& dialog) { return Ui().run_dialog ? Ui().run_dialog(dialog) : dialog.exec(); }

}  // namespace

TF_VyberMesicRok::TF_VyberMesicRok(core::TYPOBDOBI period, QWidget* parent) : QDialog(parent), period_(period) {
  setObjectName(QStringLiteral("F_VyberMesicRok"));
  setWindowTitle(QString::fromUtf8(kDzmhPeriodCaption));

  gb_VyberMesic = new QGroupBox(QString::fromUtf8("Vyberte období"), this);
  gb_VyberMesic->setObjectName(QStringLiteral("gb_VyberMesic"));
  rb_AktualniMesic = new QRadioButton(QString::fromUtf8("Aktuální "), gb_VyberMesic);
  rb_AktualniMesic->setObjectName(QStringLiteral("rb_AktualniMesic"));
  P_AktMes = new QLabel(gb_VyberMesic);
  P_AktMes->setObjectName(QStringLiteral("P_AktMes"));
  P_AktMes->setFrameShape(QFrame::Panel);
  P_AktMes->setAutoFillBackground(true);
  P_AktMes->setAlignment(Qt::AlignCenter);
  rb_OstatniMes = new QRadioButton(QString::fromUtf8("Ostatní"), gb_VyberMesic);
  rb_OstatniMes->setObjectName(QStringLiteral("rb_OstatniMes"));
  cb_Mesic = new QComboBox(gb_VyberMesic);
  cb_Mesic->setObjectName(QStringLiteral("cb_Mesic"));
  cb_Mesic->setEditable(false);
  auto* grid = new QGridLayout(gb_VyberMesic);
  grid->addWidget(rb_AktualniMesic, 0, 0);
  grid->addWidget(P_AktMes, 0, 1);
  grid->addWidget(rb_OstatniMes, 1, 0);
  grid->addWidget(cb_Mesic, 1, 1);

  LbPOdani = new QLabel(QString::fromUtf8("Zadejte IDPodáni :"), this);
  LbPOdani->setObjectName(QStringLiteral("LbPOdani"));
  Ed_idPOdani = new QLineEdit(this);
  Ed_idPOdani->setObjectName(QStringLiteral("Ed_idPOdani"));
  LbPOdani->hide();
  Ed_idPOdani->hide();

  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  b_OK->setDefault(true);
  b_Storno = new QPushButton(QStringLiteral("Storno"), this);
  b_Storno->setObjectName(QStringLiteral("b_Storno"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(b_OK);
  buttons->addWidget(b_Storno);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(gb_VyberMesic);
  layout->addWidget(LbPOdani);
  layout->addWidget(Ed_idPOdani);
  layout->addLayout(buttons);
  // Holds the dialog at its size hint; SetIdMode has to lift this before it can set a width.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(rb_AktualniMesic, &QRadioButton::clicked, this, [this] { CurrentClicked(); });
  connect(rb_OstatniMes, &QRadioButton::clicked, this, [this] { OtherClicked(); });
  connect(b_OK, &QPushButton::clicked, this, [this] {
    b_OKClick();
    accept();
  });
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);

  // Year 0 means no period: the label and list stay empty, as the ID question needs. For 12/2026
  // the label reads 12/2026 and the list starts at that month.
  if (period.ROK != 0) {
    P_AktMes->setText(Q(DzmhMonthYearText(period)));
    for (const std::string& month : DzmhMonthList(period)) cb_Mesic->addItem(Q(month));
  }
  rb_AktualniMesic->setChecked(true);
  rb_OstatniMes->setChecked(false);
  // setChecked does not emit clicked, so the colours and the disabled list of the initial choice
  // have to be set by a direct call.
  CurrentClicked();
}

void TF_VyberMesicRok::CurrentClicked() {
  QPalette palette = P_AktMes->palette();
  // The label fills its background from the Window role, so changing that role recolours it: light
  // while the current month is chosen, button-coloured otherwise.
  palette.setColor(QPalette::Window, palette.color(QPalette::Light));
  P_AktMes->setPalette(palette);
  cb_Mesic->setEnabled(false);
  cb_Mesic->setFocusPolicy(Qt::NoFocus);
}

void TF_VyberMesicRok::OtherClicked() {
  QPalette palette = P_AktMes->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  P_AktMes->setPalette(palette);
  cb_Mesic->setEnabled(true);
  cb_Mesic->setFocusPolicy(Qt::StrongFocus);
}

void TF_VyberMesicRok::SetIdMode(const std::string& proposed_id) {
  id_mode_ = true;
  setWindowTitle(QString::fromUtf8(kDzmhIdCaption));
  gb_VyberMesic->hide();
  LbPOdani->show();
  Ed_idPOdani->show();
  Ed_idPOdani->setText(Q(proposed_id));
  // Under the fixed-size constraint the layout would force the width back to its size hint, so the
  // constraint goes before the width is set to 400.
  layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  setFixedWidth(400);
}

// Runs before accept(), so the results are in place when the dialog returns. Storno never gets
// here, which leaves the given period and an empty ID. With no month picked, an empty text is
// parsed and the period becomes 0/0.
void TF_VyberMesicRok::b_OKClick() {
  if (id_mode_) {
    id_ = core::TrimSpaces(Ed_idPOdani->text().toStdString());
  } else if (rb_OstatniMes->isChecked()) {
    period_ = ParseDzmhMonthYear(cb_Mesic->currentIndex() < 0 ? std::string() : cb_Mesic->currentText().toStdString());
  }
}

void TF_VyberMesicRok::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The notes must not cover the dialog.
  core::SetNotesWindowTopmost(this, false);
}

// The sending panel starts hidden and is placed below the content of the base window. Its buttons
// test their callbacks at the click, so they do nothing until someone sets them.
TDzmhProtocolForm::TDzmhProtocolForm(QWidget* owner) : ui::TInfotextForm(owner) {
  setObjectName(QStringLiteral("DzmhProtocolForm"));
  PnSendFile = new QFrame(this);
  PnSendFile->setObjectName(QStringLiteral("PnSendFile"));
  auto* row = new QHBoxLayout(PnSendFile);
  BtSendQvx = new QPushButton(QString::fromUtf8("Odeslat přes QVX"), PnSendFile);
  BtSendQvx->setObjectName(QStringLiteral("BtSendQvx"));
  BtEportal = new QPushButton(QString::fromUtf8("Odeslat přes ePortál"), PnSendFile);
  BtEportal->setObjectName(QStringLiteral("BtEportal"));
  row->addWidget(BtSendQvx);
  row->addWidget(BtEportal);
  row->addStretch();
  PnSendFile->hide();
  if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->addWidget(PnSendFile);
  connect(BtSendQvx, &QPushButton::clicked, this, [this] {
    if (send_file) send_file();
  });
  connect(BtEportal, &QPushButton::clicked, this, [this] {
    if (open_portal) open_portal();
  });
}

void TDzmhProtocolForm::ShowQuery(const TDzmhQueryExport& query) {
  // Lines are appended below, so without clearing first a reused window would show the old
  // protocol above the new one.
  Clear();
  const TDzmhProtocolWindow& state = query.Window();
  setWindowTitle(Q(state.caption));
  for (const core::TDisplayLine& line : query.Protocol().DisplayLines()) AppendStyled(line.text, line.style);
  bt_oznac_->setVisible(state.mark_button);
  SetExportFileName(state.export_file);
  PnSendFile->setVisible(state.send_panel);
}


// A name typed without a suffix gets the extension: with XML, /tmp/report gives the name
// report.XML and the folder /tmp/. A name that already has a suffix, such as report.old, is kept.
bool AskDzmhSaveFile(std::string& name, std::string& folder, const std::string& extension) {
  const QString proposed = Q(folder + name);
  const QString chosen = QFileDialog::getSaveFileName(nullptr, QStringLiteral("Uložit jako"), proposed,
                                                      Q(extension + " (*." + extension + ")"));
  if (chosen.isEmpty()) return false;
  QString file = chosen;
  if (QFileInfo(file).suffix().isEmpty()) file += "." + Q(extension);
  const QFileInfo info(file);
  name = info.fileName().toStdString();
  folder = info.absolutePath().toStdString() + "/";
  return true;
}

void QueryDzmhStatusByPeriod() {
  // Only an object this query made is released at its end; one that others
  // use stays theirs.
  const bool made_here = !Ui().processed_period && params::CompanyParamsOrNull() == nullptr;
  const core::TYPOBDOBI processed = Ui().processed_period ? Ui().processed_period() : params::CompanyParams().GetPeriod();
  {
    // The inner block destroys the dialog before the company parameters may be reset below.
    TF_VyberMesicRok dialog(processed);
    if (RunDialog(dialog) == QDialog::Accepted) (void)PreparedQuery().ExportQueryByPeriod(dialog.Period());
  }
  if (made_here) params::ResetCompanyParams();
}

void QueryDzmhStatusById(const std::string& proposed_id) {
  TF_VyberMesicRok dialog(core::TYPOBDOBI{});
  dialog.SetIdMode(proposed_id);
  (void)RunDialog(dialog);
  // The dialog's result can be ignored, because the ID is filled only by OK. A cancelled or blank
  // entry leaves it empty, and the previous query and window stay as they were.
  if (!dialog.SubmissionId().empty()) (void)PreparedQuery().ExportQueryById(dialog.SubmissionId());
}

TDzmhProtocolForm* DzmhProtocolWindow() { return ProtocolWindow().get(); }

void ReleaseDzmhProtocolWindow() {
  // After this the next protocol builds a new window instead of refilling the old one.
  ProtocolWindow().reset();
  Query().reset();
}

void RegisterDzmhQueryTableForms() {
  // Nothing is asked at registration; the query runs when the dispatcher calls the opener, and the
  // call's arguments are not used.
  tableview::RegisterTableFormOpener(222, [](const tableview::TTableFormCall&) {
    QueryDzmhStatusByPeriod();
    return false;
  });
  tableview::RegisterTableFormOpener(223, [](const tableview::TTableFormCall&) {
    QueryDzmhStatusById({});
    return false;
  });
}

}  // namespace pel::filings::jmhz::dzmh
