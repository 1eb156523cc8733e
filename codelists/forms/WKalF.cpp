#include "codelists/forms/WKalF.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <cctype>
#include <sstream>

#include "core/app/app_helpers.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/ini/ini_file.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "mainwindow/frames/ListFrames.h"
#include "tableview/forms/WLForm.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"
#include "printtemplates/PtsSestava.h"
#include "records/calendar/RocKal.h"
#include "tableview/engine/GridSettings.h"
#include "tableview/forms/SaveDial.h"

namespace pel::codelists {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The day codes' choice; the colours of the choice texts.
class TDayKindDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* box = new QComboBox(parent);
    box->setObjectName("CBVyber");
    for (int code = kDayWorking; code <= kDayFree; ++code) box->addItem(Q(DayCodeText(code)));
    box->setItemData(1, QColor(0x00, 0x80, 0xFF), Qt::ForegroundRole);
    box->setItemData(2, QColor(0xFF, 0x33, 0x33), Qt::ForegroundRole);
    box->setStyleSheet("background-color: #FFFFB0;");
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(Qt::EditRole).toInt() - 1);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    const int chosen = static_cast<QComboBox*>(editor)->currentIndex();
    if (chosen >= 0) model->setData(index, chosen + 1, Qt::EditRole);
  }
};

void Warn(const std::string& text) {
  platform::dialog_host().show_message({"Kovra", text, 'W', platform::MessageStyle::InformForm});
}

}  // namespace

// ---- model ----------------------------------------------------------------------------

int TRocKalModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kCalendarRows; }
int TRocKalModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kCalendarColumns; }

QVariant TRocKalModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int col = index.column();
  const int row = index.row();
  const int code = frame_.Grid().DayCode(col, row);
  switch (role) {
    case Qt::DisplayRole: return Q(frame_.Grid().CellText(col, row));
    case Qt::EditRole: return code;
    case Qt::TextAlignmentRole: return col == 0 ? QVariant() : QVariant(Qt::AlignCenter);
    case Qt::BackgroundRole:
      if (row == 0 || col == 0) return QColor(Qt::lightGray);
      if (code == kDayHoliday) return QColor(0xB0, 0xD8, 0xFF);
      if (code == kDayFree) return QColor(0xFF, 0xC0, 0xC0);
      if (code == kDayNone) return QColor(0x90, 0x90, 0x90);
      return {};
    default: return {};
  }
}

Qt::ItemFlags TRocKalModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (frame_.IsEditing() && frame_.Grid().IsEditable(index.column(), index.row())) f |= Qt::ItemIsEditable;
  return f;
}

bool TRocKalModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  return frame_.ChooseDayCode(index.column(), index.row(), value.toInt());
}

// ---- frame ----------------------------------------------------------------------------

TRocKal::TRocKal(QWidget* owner) : QWidget(owner) {
  setObjectName("TRocKal");
  params::TParam& param = params::CompanyParams();
  year_ = param.GetYear();
  company_ = param.GetCompanyName();
  calendar_ = records::TRocKalData_obj::Create(year_, false);
  grid_ = std::make_unique<TYearCalendarGrid>(*calendar_);

  model_ = new TRocKalModel(*this);
  model_->setParent(this);
  KalendGrid = new QTableView(this);
  KalendGrid->setObjectName("KalendGrid");
  KalendGrid->setModel(model_);
  KalendGrid->horizontalHeader()->hide();
  KalendGrid->verticalHeader()->hide();
  KalendGrid->setSelectionMode(QAbstractItemView::MultiSelection);
  KalendGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  KalendGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  KalendGrid->setItemDelegate(new TDayKindDelegate(KalendGrid));
  KalendGrid->setColumnWidth(0, 110);
  for (int c = 1; c < kCalendarColumns; ++c) KalendGrid->setColumnWidth(c, 26);
  KalendGrid->installEventFilter(this);

  GBRok = new QGroupBox(this);
  GBRok->setObjectName("GBRok");
  LbPocPracDenRok = new QLabel(Q(grid_->YearCountLabel()), GBRok);
  LbPocPracDenRok->setObjectName("LbPocPracDenRok");
  LbPrumpocRok = new QLabel(Q(grid_->YearAverageLabel()), GBRok);
  LbPrumpocRok->setObjectName("LbPrumpocRok");
  LbPracDenMes = new QLabel(GBRok);
  LbPracDenMes->setObjectName("LbPracDenMes");
  auto* label1 = new QLabel("Den :", GBRok);
  label1->setObjectName("Label1");
  LbDen = new QLabel(GBRok);
  LbDen->setObjectName("LbDen");
  LbTyden = new QLabel(GBRok);
  LbTyden->setObjectName("LbTyden");
  auto* label2 = new QLabel("Prům. počet  týdnů na měsíc : 4,348", GBRok);
  label2->setObjectName("Label2");
  auto* panel = new QWidget(GBRok);
  panel->setObjectName("Panel1");
  MEDatum = new QLineEdit(panel);
  MEDatum->setObjectName("MEDatum");
  MEDatum->setInputMask("99.99.9999;_");
  BitBtn1 = new QPushButton("Najdi", panel);
  BitBtn1->setObjectName("BitBtn1");
  CBVyber2 = new QComboBox(panel);
  CBVyber2->setObjectName("CBVyber2");
  for (int code = kDayWorking; code <= kDayFree; ++code) CBVyber2->addItem(Q(DayCodeText(code)));
  CBVyber2->setEnabled(false);
  BTNast = new QPushButton("Nastav", panel);
  BTNast->setObjectName("BTNast");
  BTNast->setEnabled(false);

  auto* panel_layout = new QHBoxLayout(panel);
  for (QWidget* w : std::initializer_list<QWidget*>{MEDatum, BitBtn1, CBVyber2, BTNast}) panel_layout->addWidget(w);
  auto* box_layout = new QVBoxLayout(GBRok);
  for (QWidget* w : std::initializer_list<QWidget*>{LbPocPracDenRok, LbPrumpocRok, LbPracDenMes, label1, LbDen,
                                                    LbTyden, label2, panel})
    box_layout->addWidget(w);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(KalendGrid, 1);
  layout->addWidget(GBRok);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BTNast, &QPushButton::clicked, this, [this] { BTNastClick(); });
  connect(MEDatum, &QLineEdit::textEdited, this, [this] { MEDatumChange(); });
  connect(KalendGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { ShowDayInfo(current.column(), current.row()); });

  const int month = std::clamp(static_cast<int>(param.GetMonth()), 1, 12);
  KalendGrid->selectionModel()->setCurrentIndex(model_->index(month, 1), QItemSelectionModel::NoUpdate);
  UpdateMonthSummary(month);
  ShowCurrentDayInfo();
}

TRocKal::~TRocKal() {
  if (modified_) {
    try {
      SaveCalendar();
    } catch (const std::exception& e) {
      Warn(e.what());
    }
  }
}

void TRocKal::SaveCalendar() {
  grid_->WriteInto(*calendar_);
  calendar_->SaveToFile();
  SetModified(false);
}

void TRocKal::SetModified(bool modified) {
  modified_ = modified;
  if (OnModified) OnModified(modified);
}

void TRocKal::SetEditing(bool editing) {
  editing_ = editing;
  const QModelIndex at = KalendGrid->currentIndex();
  BTNast->setEnabled(editing && grid_->IsEditable(at.column(), at.row()));
  CBVyber2->setEnabled(editing && grid_->IsEditable(at.column(), at.row()));
}

void TRocKal::UpdateMonthSummary(int month) {
  if (month < 1 || month > 12) return;
  GBRok->setTitle(Q(grid_->GroupCaption(month)));
  LbPracDenMes->setText(Q(grid_->MonthSummaryLabel(month)));
}

void TRocKal::ShowDayInfo(int col, int row) {
  const auto info = grid_->DayInfo(col, row);
  if (!info) {
    LbDen->clear();
    LbTyden->clear();
    CBVyber2->setCurrentIndex(-1);
    BTNast->setEnabled(false);
    return;
  }
  MEDatum->setText(Q(info->date));
  LbDen->setText(Q(info->day));
  LbTyden->setText(Q(info->week));
  CBVyber2->setCurrentIndex(grid_->DayCode(col, row) - 1);
  UpdateMonthSummary(row);
  BTNast->setEnabled(editing_);
  CBVyber2->setEnabled(editing_);
}

void TRocKal::ShowCurrentDayInfo() {
  const QModelIndex at = KalendGrid->currentIndex();
  ShowDayInfo(at.column(), at.row());
}

bool TRocKal::ChooseDayCode(int col, int row, int code) {
  if (!editing_ || !grid_->SetDayCode(col, row, code)) return false;
  model_->Changed(col, row);
  SetModified(true);
  UpdateMonthSummary(row);
  return true;
}

bool TRocKal::IsMarked(int col, int row) const {
  return KalendGrid->selectionModel()->isSelected(model_->index(row, col));
}

void TRocKal::ToggleRowMarks() {
  const int row = KalendGrid->currentIndex().row();
  if (row < 0) return;
  KalendGrid->selectionModel()->select(
      QItemSelection(model_->index(row, 0), model_->index(row, kCalendarColumns - 1)), QItemSelectionModel::Toggle);
}

void TRocKal::InvertMarks() {
  KalendGrid->selectionModel()->select(
      QItemSelection(model_->index(0, 0), model_->index(kCalendarRows - 1, kCalendarColumns - 1)),
      QItemSelectionModel::Toggle);
}

void TRocKal::MarkAllToggle() {
  all_marked_ = !all_marked_;
  KalendGrid->selectionModel()->select(
      QItemSelection(model_->index(0, 0), model_->index(kCalendarRows - 1, kCalendarColumns - 1)),
      all_marked_ ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void TRocKal::BitBtn1Click() {
  const auto found = grid_->FindDate(MEDatum->text().toStdString());
  if (!found.message.empty()) {
    Warn(found.message);
    BTNast->setEnabled(false);
    if (found.message == "Špatně zadaný rok!!") CBVyber2->setEnabled(false);
    return;
  }
  KalendGrid->selectionModel()->setCurrentIndex(model_->index(found.row, found.col), QItemSelectionModel::NoUpdate);
  ShowDayInfo(found.col, found.row);
}

void TRocKal::MEDatumChange() {
  LbDen->clear();
  LbTyden->clear();
  CBVyber2->setCurrentIndex(-1);
  CBVyber2->setEnabled(false);
}

void TRocKal::BTNastClick() {
  if (!editing_ || CBVyber2->currentIndex() < 0) return;
  const QModelIndex at = KalendGrid->currentIndex();
  (void)ChooseDayCode(at.column(), at.row(), CBVyber2->currentIndex() + 1);
  KalendGrid->viewport()->update();
}

bool TRocKal::eventFilter(QObject* watched, QEvent* event) {
  if (watched == KalendGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys reach the grid itself only while no in-cell choice is open.
    if (key->key() == Qt::Key_Escape) {
      if (OnCloseRequest) OnCloseRequest();
      return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && editing_) {
      KalendGrid->edit(KalendGrid->currentIndex());
      return true;
    }
    if ((key->modifiers() & Qt::ShiftModifier) && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up))
      ToggleRowMarks();
  }
  return QWidget::eventFilter(watched, event);
}

// ---- window ---------------------------------------------------------------------------

namespace {

constexpr int kYearCalendarHelpContext = 30018;
constexpr int kHelpContents = 50000;

}  // namespace

std::string StatusCaption(params::TParam& param) {
  const params::TParamSpust_obj& start = params::StartParams();
  const auto item = [&param](const char* key) {
    std::string text;
    double value = 0;
    (void)param.GetItemByKey(key, text, value);
    return core::TrimSpaces(text);
  };
  std::string drive = start.GetDriveLetterText();
  for (char& ch : drive) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return "(Disk: " + drive + " Firma: " + start.GetCompanyNumberText() + ") Kovradesk - " + item("P001") + " - " +
         item("P007") + " - " + item("P006") + " Stav : " + (param.IsStateOut() ? "OUT " : "IN ") + item("VP001");
}

TKalend::TKalend(const std::string& table_id, int number, bool read_only)
    : table_id_(table_id), number_(number), editable_(!read_only) {
  setObjectName("TKalend");
  params::TParam& param = params::CompanyParams();
  setWindowTitle(Q(StatusCaption(param)));
  auto* menu = new QMenuBar(this);
  MUlozitZmeny = menu->addAction("Uložit změny");
  MUlozitZmeny->setObjectName("MUlozitZmeny");
  MUlozitZmeny->setEnabled(false);
  QMenu* edit = menu->addMenu("Editace");
  Koprovat1 = edit->addAction("Kopírovat");
  Koprovat1->setObjectName("Koprovat1");
  Koprovat1->setShortcut(QKeySequence("Ctrl+C"));
  Oznacitradek1 = edit->addAction("Označit/Vybrat Řádek     Shift + Šipky (Nahorů, Dolů)");
  Oznacitradek1->setObjectName("Oznacitradek1");
  MOznacitVe1 = edit->addAction("Označit/Odznačit  Vše");
  MOznacitVe1->setObjectName("MOznacitVe1");
  MOznacitVe1->setShortcut(QKeySequence("Ctrl+A"));
  MInvertVyb = edit->addAction("Invertovat Výběr");
  MInvertVyb->setObjectName("MInvertVyb");
  QMenu* settings = menu->addMenu("Nastavení");
  MAutPustEed = settings->addAction("Po spuštění zapnout editaci (automaticky)");
  MAutPustEed->setObjectName("MAutPustEed");
  MAutPustEed->setCheckable(true);
  QMenu* print = menu->addMenu("Tisk");
  TiskVse = print->addAction("Vše");
  TiskVse->setObjectName("TiskVse");
  TiskVse->setShortcut(QKeySequence("Ctrl+P"));
  TiskFormulare = print->addAction("Tisk Formuláře");
  TiskFormulare->setObjectName("iskFormule1");
  MZavrit = menu->addAction("Zavřít");
  MZavrit->setObjectName("MZavrit");
  MZavrit->setShortcut(QKeySequence("Alt+F4"));
  QMenu* help = menu->addMenu("Nápověda");
  Aktuln1 = help->addAction("Aktuální");
  Aktuln1->setObjectName("Aktuln1");
  Obsah1 = help->addAction("Obsah");
  Obsah1->setObjectName("Obsah1");
  MVerze = help->addAction("Verze");
  MVerze->setObjectName("MVerze");

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  frame_ = new TRocKal(this);
  // The list screens' standard frames: title and edit switch above, the
  // company and period below.
  TopFrame = new mainwindow::TFrameMain(this);
  TopFrame->SetTitle(Title());
  TopFrame->OnEditToggled = [this](QObject*) { ToggleEditing(); };
  TopFrame->OnEscape = [this](QObject*) { close(); };
  BtUprava = TopFrame->EditCheck;
  BottomFrame = new mainwindow::TFrameMain1(this, nullptr);
  layout->addWidget(TopFrame);
  layout->addWidget(frame_, 1);
  layout->addWidget(BottomFrame);

  frame_->OnCloseRequest = [this] { close(); };
  frame_->OnModified = [this](bool modified) { SetSaveEnabled(modified); };
  connect(MUlozitZmeny, &QAction::triggered, this, [this] { frame_->SaveCalendar(); });
  connect(Koprovat1, &QAction::triggered, this, [this] { CopyMarked(); });
  connect(Oznacitradek1, &QAction::triggered, this, [this] { frame_->ToggleRowMarks(); });
  connect(MOznacitVe1, &QAction::triggered, this, [this] { frame_->MarkAllToggle(); });
  connect(MInvertVyb, &QAction::triggered, this, [this] { frame_->InvertMarks(); });
  connect(TiskVse, &QAction::triggered, this, [this] { TiskVseClick(); });
  connect(MZavrit, &QAction::triggered, this, [this] { close(); });
  connect(TiskFormulare, &QAction::triggered, this, [this] { ui::PrintFormWithDialog(this); });
  const auto help_context = [this](int context) {
    context_.ShowHelp(context);
  };
  connect(Aktuln1, &QAction::triggered, this, [help_context] { help_context(kYearCalendarHelpContext); });
  connect(Obsah1, &QAction::triggered, this, [help_context] { help_context(kHelpContents); });
  connect(MVerze, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });
  LoadSettings();
  ShowEditing();
}

TKalend::~TKalend() {
  SaveSettings();
  // The frame is freed after this window's own parts: its save of pending
  // changes must not reach back into them.
  frame_->OnModified = nullptr;
  frame_->OnCloseRequest = nullptr;
}

std::string TKalend::Title() const {
  return "Aktualizace ročního kalendáře ( roční kalendář " + std::to_string(frame_->Year()) + " )";
}

bool TKalend::AutoEditing() const { return MAutPustEed->isChecked(); }

void TKalend::SetSaveEnabled(bool enabled) { MUlozitZmeny->setEnabled(enabled); }

void TKalend::ShowEditing() {
  TopFrame->OznacEdit(frame_->IsEditing());  // red when on, blue when off
  TopFrame->EnableEdit(editable_);
}

int TKalend::Leave() {
  tableview::TExitDialogRequest request;
  request.version = -1;
  request.save_enabled = true;
  request.dont_save_enabled = true;
  request.header = "Formulář";
  const auto* openers = CurrentCodeListFormOpeners();
  return openers && openers->year_calendar_leave ? openers->year_calendar_leave(this, request)
                                                 : tableview::RunExitDialog(this, request);
}

void TKalend::ToggleEditing() {
  if (!editable_) return;
  if (!frame_->IsModified()) {
    frame_->SetEditing(!frame_->IsEditing());
    ShowEditing();
    return;
  }
  switch (Leave()) {
    case tableview::kExitSave:
      frame_->SetEditing(!frame_->IsEditing());
      frame_->SaveCalendar();
      reopen_ = false;
      break;
    case tableview::kExitDontSave:
      // The dispatcher opens the form again over the calendar as stored.
      frame_->SetEditing(!frame_->IsEditing());
      frame_->SetModified(false);
      reopen_ = true;
      ShowEditing();
      close();
      return;
    default:
      break;
  }
  ShowEditing();
}

namespace {
tableview::TGridSettingsPlace PlaceOf(const std::string& table_id, int number) {
  tableview::TGridSettingsPlace place;
  if (const params::TParamSpust_obj* sp = params::StartParamsOrNull()) {
    place.folder = sp->GetGlobalWinDir();
    place.company = sp->GetCompanyNumber();
  }
  place.user_id = core::CurrentUserId();
  place.table_id = table_id;
  place.form_kind = number;
  return place;
}
}  // namespace

void TKalend::LoadSettings() {
  const tableview::TGridSettingsPlace place = PlaceOf(table_id_, number_);
  MAutPustEed->setChecked(tableview::LoadGridSettings(place, "MainTab.ini").AutPustEed);
}

void TKalend::SaveSettings() {
  const tableview::TGridSettingsPlace place = PlaceOf(table_id_, number_);
  const bool value = MAutPustEed->isChecked();
  (void)tableview::UpdateSharedIni(place.folder + "MainTab.ini", [&](core::IniFile& ini) {
    ini.WriteBool(tableview::UserSection(place.company, place.user_id),
                  tableview::KeyPrefix(place.table_id, place.form_kind) + "AutPustEed", value);
  });
}

void TKalend::CopyMarked() {
  QApplication::clipboard()->setText(
      Q(frame_->Grid().CopyText([this](int col, int row) { return frame_->IsMarked(col, row); })));
}

void TKalend::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ShowEditing();
  if (!first_activation_) return;
  first_activation_ = false;
  if (editable_ && AutoEditing() && !frame_->IsEditing()) {
    try {
      ToggleEditing();
    } catch (const std::exception&) {
      core::ShowInfoBox("Chyba při automatickém zapnutí editace formuláře.", 'W');
    }
  }
}

void TKalend::closeEvent(QCloseEvent* event) {
  if (!frame_->IsModified()) {
    event->accept();
    return;
  }
  if (reopen_) {
    event->ignore();
    return;
  }
  switch (Leave()) {
    case tableview::kExitDontSave:
      frame_->SetModified(false);
      event->accept();
      return;
    case tableview::kExitSave:
      // The frame saves as it goes.
      event->accept();
      return;
    default:
      event->ignore();
  }
}

// ---- print ------------------------------------------------------------------------------

namespace {

printtemplates::TAlignSet YearCalendarAlignmentFlag(int alignment_code) {
  switch (alignment_code) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    default: return 0;
  }
}

}  // namespace

std::unique_ptr<printtemplates::TExtKovraSes> TKalend::PrintJob() {
  TRocKal& f = *frame_;
  const QFont font = f.KalendGrid->font();
  const std::string font_name = font.family().toStdString();
  const int font_size = font.pointSize() > 0 ? font.pointSize() : 8;
  // Every cell where the grid shows it, from its column widths and row heights.
  std::vector<int> lefts(kCalendarColumns + 1, 0), tops(kCalendarRows + 1, 0);
  for (int c = 0; c < kCalendarColumns; ++c) lefts[c + 1] = lefts[c] + f.KalendGrid->columnWidth(c);
  for (int r = 0; r < kCalendarRows; ++r) tops[r + 1] = tops[r] + f.KalendGrid->rowHeight(r);
  const std::string company = f.CompanyName();
  const std::string title = Title();
  const TYearCalendarGrid grid = f.Grid();
  auto builder = [=](std::ostream& out) {
    printtemplates::TptsSestava t("Tisk tabulky");
    // The year's grid of 31 days (and the heading's date at its right end)
    // is wider than a portrait sheet's printable width: on one the last
    // days of every month would be lost past the paper's edge.
    t.SetPageFormat(1, 1169, 826, 50, 70, 50, 70, 1, 0);
    t.SetFont(font_name, font_size, 0, 0);
    t.PlaceElementAt(0, 10, 5, 600, 20,
                     printtemplates::TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", 0, company, 1, 0));
    t.PlaceElementAt(0, 610, 5, 100, 20,
                     printtemplates::TptsText_GrafText::CreateAlignedStyled(
                         0, 0, 0, 0, "", 0, " Datum: " + core::DateToDotText(core::TodayDate()), 2, 0));
    t.PlaceElementAt(0, 0, 40, 700, 20,
                     printtemplates::TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", 14, title, 4, 5));
    for (int r = 0; r < kCalendarRows; ++r) {
      for (int c = 0; c < kCalendarColumns; ++c) {
        const int code = grid.DayCode(c, r);
        const int style = r == 0 || c == 0 || code == kDayHoliday || code == kDayFree ? 1 : 0;
        std::string text = core::TrimSpaces(grid.CellText(c, r));
        if (text.empty()) text = " ";
        const int alignment = c == 0 ? 0 : 2;
        t.PlaceElementAt(1, lefts[c], tops[r] + 50, lefts[c + 1] - lefts[c], tops[r + 1] - tops[r],
                         printtemplates::TptsText_GrafText::CreateAlignedStyled(
                             0, 0, 0, 0, "", 0, text, YearCalendarAlignmentFlag(alignment), style));
        if (code == kDayHoliday)
          t.PlaceElementAt(1, lefts[c], tops[r] + 48, lefts[c + 1] - lefts[c], tops[r + 1] - tops[r],
                           printtemplates::TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
      }
    }
    t.SaveToStream(out);
  };
  auto job = printtemplates::TExtKovraSes::CreateForRows(builder);
  job->SetRecordCount(1);
  job->BuildLayout();
  return job;
}

void TKalend::TiskVseClick() {
  try {
    auto job = PrintJob();
    (void)job->Execute(false);
  } catch (const std::exception& e) {
    Warn(e.what());
  }
}

// ---- opener --------------------------------------------------------------------------------

namespace {
std::unique_ptr<TKalend>& FormSlot() {
  struct TSlot {
    std::unique_ptr<TKalend> value;
  };
  return pel::params::CurrentAppContext().LayerState<TSlot>().value;
}
}  // namespace

void OpenYearCalendar(const std::string& table_id, bool read_only, int number) {
  try {
    (void)params::CompanyParams();
    FormSlot() = std::make_unique<TKalend>(table_id, number, read_only);
  } catch (const std::exception& e) {
    FormSlot().reset();
    core::ShowInfoBox(std::string(e.what()) + "\rChyba při načítání dat do formuláře: " +
                          "Aktualizace ročního kalendáře\r- formulář nebude spuštěn",
                      'W');
    return;
  }
  FormSlot()->exec();
}

bool CloseYearCalendar() {
  std::unique_ptr<TKalend>& form = FormSlot();
  if (!form) return false;
  const bool reopen = form->Reopen();
  form.reset();
  return reopen;
}

TKalend* YearCalendarWindow() { return FormSlot().get(); }

}  // namespace pel::codelists
