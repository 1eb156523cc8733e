/*
 * Builds the frames that sit under a grid form and registers one builder per frame name with the
 * grid frame factory. A builder creates the frame as a child of the form, searches the request for
 * settings where the frame takes them, and stores lambdas in the form's callback members, so row
 * position, status text and cell messages travel from form to frame. The totals frame also reports
 * back: a user's change in an edit calls OnChange, and its totals are taken anew at each row
 * position callback.
 */
#include "mainwindow/frames/FrameDolni.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QHeaderView>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cstdio>

#include "core/app/message_box.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_NUM.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"

namespace pel::mainwindow {

namespace {

QLabel* Panel(QStatusBar* bar, const char* name, int width, Qt::Alignment align, bool stretch) {
  auto* l = new QLabel(bar);
  l->setObjectName(QString::fromLatin1(name));
  if (width > 0) l->setFixedWidth(width);
  l->setAlignment(align);
  bar->addWidget(l, stretch ? 1 : 0);
  return l;
}

// The pointers are references to the frame's own members, so a frame calls this before it uses its
// status bar and then adds the bar to its own layout. The note panel gets the stretch and so takes
// the width the two fixed panels leave.
void MakeStatusBar(QWidget* owner, QStatusBar*& bar, QLabel*& position, QLabel*& message, QLabel*& note,
                   int position_width) {
  bar = new QStatusBar(owner);
  bar->setObjectName("statbar");
  position = Panel(bar, "PanelPosition", position_width, Qt::AlignRight | Qt::AlignVCenter, false);
  position->setText(QStringLiteral("XXXX/XXXX"));
  message = Panel(bar, "PanelMessage", 300, Qt::AlignLeft | Qt::AlignVCenter, false);
  note = Panel(bar, "PanelNote", 50, Qt::AlignLeft | Qt::AlignTop, true);
  // The note is drawn in red.
  QPalette p = note->palette();
  p.setColor(QPalette::WindowText, QColor(Qt::red));
  note->setPalette(p);
}

std::string PositionText(int row, int count) { return "  " + std::to_string(row) + "/" + std::to_string(count); }

// Fifteen significant digits hide the binary residue of a sum: 0.1 + 0.2 prints as 0.3 and not as
// 0.30000000000000004. From 1e15 upward the format turns to an exponent.
std::string FloatText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return core::ToLocaleDecimalSeparator(buf);
}

}  // namespace

// ---- TFDolniNastav2 ------------------------------------------------------------------

TFDolniNastav2::TFDolniNastav2(std::string caption1, std::string caption2, std::string value1, std::string value2,
                               bool label1_enabled, bool label2_enabled, bool edit1_enabled, bool edit2_enabled,
                               bool label1_visible, bool label2_visible, bool edit1_visible, bool edit2_visible,
                               int total_column2, int total_column1)
    : Captions{std::move(caption1), std::move(caption2), "", ""},
      Values{std::move(value1), std::move(value2), "", ""},
      Flags{label1_enabled, label2_enabled, false, false, edit1_enabled, edit2_enabled, false, false,
            label1_visible, label2_visible, false, false, edit1_visible, edit2_visible, false, false},
      TotalColumn2(total_column2),
      TotalColumn1(total_column1) {}

// The total columns come in the order 2, 1, as in the short constructor; all are plain ints, so
// swapped arguments still compile. A total column of -1 means that FillTotals leaves its edit
// alone. The handlers stay empty until assigned.
std::unique_ptr<TFDolniNastav2> TFDolniNastav2::CreateFull(std::array<std::string, 4> captions,
                                                           std::array<std::string, 4> values,
                                                           std::array<bool, 16> flags, int total_column2,
                                                           int total_column1, int total_column3, int fourth) {
  // The default constructor is private, so std::make_unique could not call it.
  std::unique_ptr<TFDolniNastav2> s(new TFDolniNastav2());
  s->Captions = std::move(captions);
  s->Values = std::move(values);
  s->Flags = flags;
  s->TotalColumn2 = total_column2;
  s->TotalColumn1 = total_column1;
  s->TotalColumn3 = total_column3;
  s->Fourth = fourth;
  return s;
}

// ---- TFrameDolniS --------------------------------------------------------------------

TFrameDolniS::TFrameDolniS(QWidget* owner) : QFrame(owner) {
  setObjectName("TFrameDolniS");
  auto* layout = new QVBoxLayout(this);
  MakeStatusBar(this, statbar, PanelPosition, PanelMessage, PanelNote, 120);
  ChbZobrZaskrtnute = new QCheckBox(statbar);
  ChbZobrZaskrtnute->setObjectName("ChbZobrZaskrtnute");
  ChbZobrZaskrtnute->setToolTip(
      QString::fromUtf8("Pokud zatrženo, tak zobrazí pouze zatrhnuté řádky (neukládá se)"));
  QFont bold = ChbZobrZaskrtnute->font();
  bold.setBold(true);
  ChbZobrZaskrtnute->setFont(bold);
  statbar->addPermanentWidget(ChbZobrZaskrtnute);
  ChbZobrZaskrtnute->hide();
  layout->addWidget(statbar);
  connect(ChbZobrZaskrtnute, &QCheckBox::clicked, this, [this] {
    if (ChbZobrZaskrtnute->isHidden()) return;
    if (!OnCheckedOnly) {
      core::ShowInfoBox("Zatím nezadáno !!!", 'I');
      return;
    }
    // While disabled the box takes no second click, should the handler let events run. The local's
    // destructor enables it again on each way out, an exception included, so the box must still
    // exist when the handler returns.
    ChbZobrZaskrtnute->setEnabled(false);
    struct Enable {
      QCheckBox* b;
      ~Enable() { b->setEnabled(true); }
    } enable{ChbZobrZaskrtnute};
    OnCheckedOnly(ChbZobrZaskrtnute, ChbZobrZaskrtnute->isChecked() ? 3 : 2);
  });
}

void TFrameDolniS::AktPozRadek(int row, int count) { PanelPosition->setText(QString::fromStdString(PositionText(row, count))); }
void TFrameDolniS::SetStatusMessage(const std::string& text) { PanelMessage->setText(QString::fromStdString(text)); }
void TFrameDolniS::SetStatusNote(const std::string& text) { PanelNote->setText(QString::fromStdString(text)); }

// Also moves the row position: centred beside the switch, left without it. Until the first call
// the panel keeps the right alignment it was built with.
void TFrameDolniS::ShowCheckedOnlySwitch(bool show) {
  ChbZobrZaskrtnute->setVisible(show);
  PanelPosition->setAlignment((show ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
}

// ---- TFrameDolni10S ------------------------------------------------------------------

TFrameDolni10S::TFrameDolni10S(QWidget* owner) : TFrameDolniS(owner) {
  setObjectName("TFrameDolni10S");
  ChBFiltrujDPP = new QCheckBox(QStringLiteral("Nezobrazovat  DPP"), statbar);
  ChBFiltrujDPP->setObjectName("ChBFiltrujDPP");
  QFont bold = ChBFiltrujDPP->font();
  bold.setBold(true);
  ChBFiltrujDPP->setFont(bold);
  statbar->addPermanentWidget(ChBFiltrujDPP);
  // filter_ is read at the click, so SetFilterHandler may come after construction, and a click
  // without a handler does nothing.
  connect(ChBFiltrujDPP, &QCheckBox::clicked, this, [this] {
    if (ChBFiltrujDPP->isEnabled() && filter_) filter_(ChBFiltrujDPP);
  });
}

// ---- TFrameDolni4S -------------------------------------------------------------------

TFrameDolni4S::TFrameDolni4S(QWidget* owner, TFDolniNastav2* settings) : QFrame(owner) {
  setObjectName("TFrameDolni4S");
  auto* layout = new QVBoxLayout(this);
  auto* box = new QGroupBox(QStringLiteral(" Poznámka "), this);
  box->setObjectName("GbPoznamka");
  auto* bl = new QVBoxLayout(box);
  MPozn = new QTextEdit(box);
  MPozn->setObjectName("MPozn");
  MPozn->setReadOnly(true);
  bl->addWidget(MPozn);
  BtnAkce = new QPushButton(QString::fromUtf8("Načíst nastavení z min. měsíce"), box);
  BtnAkce->setObjectName("BtnAkce");
  BtnAkce->setToolTip(QString::fromUtf8("Načíst nastavení z minulého měsíce"));
  BtnAkce->hide();
  ChbFiltr = new QCheckBox(QStringLiteral("Filtr"), box);
  ChbFiltr->setObjectName("ChbFiltr");
  ChbFiltr->hide();
  bl->addWidget(BtnAkce);
  bl->addWidget(ChbFiltr);
  layout->addWidget(box);
  MakeStatusBar(this, statbar, PanelPosition, PanelMessage, PanelNote, 65);
  layout->addWidget(statbar);
  connect(BtnAkce, &QPushButton::clicked, this, [this] { if (OnAction) OnAction(BtnAkce); });
  connect(ChbFiltr, &QCheckBox::clicked, this, [this] { if (OnFilter) OnFilter(ChbFiltr); });
  // The settings are read here once and not kept, unlike in TFrameDolni2S. Of the 16 flags this
  // frame uses two: index 0, label 1 enabled, and index 8, label 1 visible.
  if (settings) {
    MPozn->setPlainText(QString::fromStdString(settings->Captions[0]));
    MPozn->setEnabled(settings->Flags[0]);
    MPozn->setVisible(settings->Flags[8]);
  }
  FitScrollBar();
}

void TFrameDolni4S::FitScrollBar() {
  // A note of up to three lines needs no scroll bar.
  const int lines = MPozn->document()->blockCount();
  // blockCount counts paragraphs, so a wrapped paragraph counts once and an empty note counts as
  // one. Three paragraphs switch the bar off, four keep it on.
  MPozn->setVerticalScrollBarPolicy(lines > 3 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TFrameDolni4S::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FitScrollBar();
}

void TFrameDolni4S::AktPozRadek(int row, int count) { PanelPosition->setText(QString::fromStdString(PositionText(row, count))); }
void TFrameDolni4S::SetStatusMessage(const std::string& text) { PanelMessage->setText(QString::fromStdString(text)); }
void TFrameDolni4S::SetStatusNote(const std::string& text) { PanelNote->setText(QString::fromStdString(text)); }

// ---- TFrameDolni5S -------------------------------------------------------------------

TFrameDolni5S::TFrameDolni5S(QWidget* owner, const TFDolniNastGrid* settings) : QFrame(owner) {
  setObjectName("TFrameDolni5S");
  auto* layout = new QVBoxLayout(this);
  MEdit1 = new QLineEdit(this);
  MEdit1->setObjectName("MEdit1");
  MEdit2 = new QLineEdit(this);
  MEdit2->setObjectName("MEdit2");
  for (QLineEdit* e : {MEdit1, MEdit2}) {
    e->setReadOnly(true);
    e->hide();
  }
  // Row 0 serves as the header and row 1 as the totals, which is why Qt's own headers are hidden.
  // Being disabled, the grid takes no input.
  grTab = new QTableWidget(2, 1, this);
  grTab->setObjectName("grTab");
  grTab->horizontalHeader()->hide();
  grTab->verticalHeader()->hide();
  grTab->setEnabled(false);
  layout->addWidget(grTab);
  StatBar = new QStatusBar(this);
  StatBar->setObjectName("StatBar");
  layout->addWidget(StatBar);
  if (!settings) return;
  if (settings->Widths.empty() && settings->Rows <= 0) {
    grTab->hide();
    return;
  }
  const int columns = static_cast<int>(settings->Widths.size());
  // With a single column or row the grid keeps its first shape and HeaderFilled stays false. Rows
  // is tested but not applied: the table keeps its two rows.
  if (columns <= 1 || settings->Rows <= 1) return;
  grTab->setColumnCount(columns);
  int width = 1;  // the first grid line
  QFont bold = grTab->font();
  bold.setBold(true);
  for (int c = 0; c < columns; ++c) {
    const int w = settings->Widths[static_cast<std::size_t>(c)];
    grTab->setColumnWidth(c, w);
    auto* item = new QTableWidgetItem(
        c < static_cast<int>(settings->Header.size()) ? QString::fromStdString(settings->Header[static_cast<std::size_t>(c)])
                                                       : QString());
    item->setFont(bold);
    item->setForeground(Qt::white);
    grTab->setItem(0, c, item);
    // Each column brings its width and one grid line: widths 50 and 60 give 1 + 51 + 61 = 113.
    width += w + 1;
  }
  grTab->setFixedWidth(width);
  header_filled_ = true;
}

// Columns outside the grid are ignored, so a caller may send more sums than there are columns.
// setItem deletes the item it replaces, so repeated totals do not pile up.
void TFrameDolni5S::SetSumCell(int column, const std::string& text) {
  if (column < 0 || column >= grTab->columnCount()) return;
  grTab->setItem(1, column, new QTableWidgetItem(QString::fromStdString(text)));
}

void TFrameDolni5S::SetStatusMessage(const std::string& text) { StatBar->showMessage(QString::fromStdString(text)); }

// ---- TFrameDolni2S -------------------------------------------------------------------

TFrameDolni2S::TFrameDolni2S(QWidget* owner, TFDolniNastav2* settings) : QFrame(owner), settings_(settings) {
  // settings_ is a plain pointer that the frame does not own. FillTotals, eventFilter and the
  // filter box use it after construction, so it must live as long as the frame; null is allowed.
  setObjectName("TFrameDolni2S");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QGridLayout;
  layout->addLayout(row);
  const char* label_texts[] = {"LbLevy", "LbPravy", "Lb3", "Lb3"};
  for (int i = 0; i < 4; ++i) {
    Labels[static_cast<std::size_t>(i)] = new QLabel(QString::fromLatin1(label_texts[i]), this);
    Labels[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("MEdit%1").arg(i + 1));
    e->setReadOnly(true);
    // No digit mask: a column total keeps its decimal places; what the user
    // types is normalised when the edit is left.
    e->installEventFilter(this);
    // textChanged is sent for setText from code as well as for typing, so Changed has to sort out
    // which changes count.
    connect(e, &QLineEdit::textChanged, this, [this, e] { Changed(e); });
    Edits[static_cast<std::size_t>(i)] = e;
    row->addWidget(Labels[static_cast<std::size_t>(i)], 0, 2 * i);
    row->addWidget(e, 0, 2 * i + 1);
  }
  ChbFiltrujZrusene = new QCheckBox(QString::fromUtf8("Nabízet i ukončené"), this);
  ChbFiltrujZrusene->setObjectName("ChbFiltrujZrusene");
  ChbFiltrujZrusene->setToolTip(
      QString::fromUtf8("Pokud zatrhnuto, pak jsou v rozbalovací nabídce i ukončení zaměstnanci"));
  EdCiselnarada = new QLineEdit(this);
  EdCiselnarada->setObjectName("EdCiselnarada");
  EdCiselnarada->hide();
  connect(EdCiselnarada, &QLineEdit::textChanged, this, [this] {
    if (!EdCiselnarada->isHidden()) Changed(EdCiselnarada);
  });
  row->addWidget(ChbFiltrujZrusene, 1, 0, 1, 4);
  row->addWidget(EdCiselnarada, 1, 4, 1, 2);
  MakeStatusBar(this, statbar, PanelPosition, PanelMessage, PanelNote, 65);
  layout->addWidget(statbar);
  connect(ChbFiltrujZrusene, &QCheckBox::clicked, this, [this] {
    if (settings_ && settings_->FilterHandler) settings_->FilterHandler(ChbFiltrujZrusene);
  });
  if (!settings_) return;
  // Applying stops quietly at the first failure.
  try {
    for (std::size_t i = 0; i < 4; ++i) {
      Labels[i]->setText(QString::fromStdString(settings_->Captions[i]));
      Edits[i]->setText(QString::fromStdString(settings_->Values[i]));
    }
    // The flags lie in four groups of four: for i = 1 they are 1 (label enabled), 5 (edit
    // enabled), 9 (label visible) and 13 (edit visible).
    for (std::size_t i = 0; i < 4; ++i) {
      Labels[i]->setEnabled(settings_->Flags[i]);
      Edits[i]->setEnabled(settings_->Flags[4 + i]);
      Labels[i]->setVisible(settings_->Flags[8 + i]);
      Edits[i]->setVisible(settings_->Flags[12 + i]);
    }
  } catch (const std::exception&) {
  }
  edited_ = false;
}

// Passes a change on once. Without OnChange it returns before setting edited_, so a change made
// too early does not use up the one report. edited_ is set ahead of the call, so an edit altered
// from within OnChange does not call it again.
void TFrameDolni2S::Changed(QLineEdit* edit) {
  if (edited_ || edit->isReadOnly() || !OnChange) return;
  edited_ = true;
  OnChange();
}

// The four total edits have this filter installed. When one loses focus its text is trimmed,
// normalised and copied to settings_->Values, so a text still being typed is not yet there. The
// event is then passed on, because the edit itself needs its FocusOut.
bool TFrameDolni2S::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && event->type() == QEvent::FocusOut) {
    std::string text = edit->text().trimmed().toStdString();
    core::NormalizeMaskedInput(text, 0);
    edit->setText(QString::fromStdString(text));
    for (std::size_t i = 0; i < 4; ++i)
      if (settings_ && Edits[i] == edit) settings_->Values[i] = text;
  }
  return QFrame::eventFilter(watched, event);
}

void TFrameDolni2S::AktPozRadek(int row, int count) { PanelPosition->setText(QString::fromStdString(PositionText(row, count))); }
void TFrameDolni2S::SetStatusMessage(const std::string& text) { PanelMessage->setText(QString::fromStdString(text)); }
void TFrameDolni2S::SetStatusNote(const std::string& text) { PanelNote->setText(QString::fromStdString(text)); }

// The read-only state decides both whether the user can type and whether Changed listens.
// EdCiselnarada is left as it is.
void TFrameDolni2S::EnableAll(bool editable) {
  for (QLineEdit* e : Edits) e->setReadOnly(!editable);
}

// Fills edits 1 to 3; edit 4 gets no total. With TotalColumn1 = 4, TotalColumn2 = 5 and
// TotalColumn3 = -1, edit 1 shows the total of column 4, edit 2 that of column 5, and edit 3 keeps
// its text. An empty grid_sum stops it even when ColumnTotal is set.
void TFrameDolni2S::FillTotals(const std::function<double(int column)>& grid_sum) {
  if (!settings_ || !grid_sum) return;
  const std::function<double(int column)>& column_sum = settings_->ColumnTotal ? settings_->ColumnTotal : grid_sum;
  // Setting a total is the frame's own doing, not the user's change.
  const bool edited = edited_;
  // With the flag up Changed returns at once, even if the edits are writable. The former value is
  // put back at the end, so an earlier real change stays known.
  edited_ = true;
  if (settings_->TotalColumn2 != -1) Edits[1]->setText(QString::fromStdString(FloatText(column_sum(settings_->TotalColumn2))));
  if (settings_->TotalColumn1 != -1) {
    // CustomTotal serves edit 1 alone and goes before both ColumnTotal and the grid's sum.
    const double v = settings_->CustomTotal ? settings_->CustomTotal(settings_->TotalColumn1)
                                            : column_sum(settings_->TotalColumn1);
    Edits[0]->setText(QString::fromStdString(FloatText(v)));
  }
  if (settings_->TotalColumn3 != -1) Edits[2]->setText(QString::fromStdString(FloatText(column_sum(settings_->TotalColumn3))));
  edited_ = edited;
}

// ---- registration --------------------------------------------------------------------

namespace {

// Takes the request's own settings if they are of type T, else the first match among the parameter
// slots from 0 upward. dynamic_cast of a null pointer gives null, so empty places are passed over.
// The result is null when nothing fits, which the frames' constructors accept.
template <typename T>
T* SettingsIn(const tableview::TFrameRequest& r) {
  if (auto* own = dynamic_cast<T*>(r.settings)) return own;
  if (!r.frame_params) return nullptr;
  for (std::size_t i = 0; i < core::TParamFramu::kSlots; ++i)
    if (auto* s = dynamic_cast<T*>(r.frame_params->At(i))) return s;
  return nullptr;
}

// Adds up the text of the cells, so the total has the precision that the grid holds as text. Row 0
// is skipped as the header; a grid with no further row gives 0. Cells 8 and 7.5 in rows 1 and 2
// give 15.5.
double ColumnSum(tableview::THrprik& form, int column) {
  double sum = 0;
  const auto& g = *form.Stringgrid;
  for (int row = 1; row < g.RowCount(); ++row)
    sum += static_cast<double>(core::StrToRealDefLocale(g.GetCells(column, row), 0));
  return sum;
}

}  // namespace

// Each builder works without a form too: the frame then has no parent and no bindings. The form's
// callbacks hold plain frame pointers, so a frame must not be deleted while its form can still
// call them.
void RegisterLowerFrames() {
  auto& f = tableview::TGridFrameFactory::Instance();
  f.Register("TFrameDolniS", [](const tableview::TFrameRequest& r) -> QWidget* {
    auto* frame = new TFrameDolniS(r.form);
    // Bottom kind 2 is the bare frame: no status bindings.
    if (r.form && r.choice.bottom_kind != 2) {
      r.form->FOnRowPosition = [frame](int row, int rows) { frame->AktPozRadek(row, rows); };
      r.form->FOnStatusText = [frame](const std::string& s) { frame->SetStatusMessage(s); };
      // The current cell's message shows in the red third panel.
      r.form->FOnMessageBar = [frame](const std::string& s) { frame->SetStatusNote(s); };
    }
    return frame;
  });
  f.Register("TFrameDolni10S", [](const tableview::TFrameRequest& r) -> QWidget* {
    auto* frame = new TFrameDolni10S(r.form);
    // FOnMessageBar is not bound here, so cell messages do not reach the red note that this frame
    // inherits.
    if (r.form) {
      r.form->FOnRowPosition = [frame](int row, int rows) { frame->AktPozRadek(row, rows); };
      r.form->FOnStatusText = [frame](const std::string& s) { frame->SetStatusMessage(s); };
    }
    return frame;
  });
  f.Register("TFrameDolni4S", [](const tableview::TFrameRequest& r) -> QWidget* {
    auto* frame = new TFrameDolni4S(r.form, SettingsIn<TFDolniNastav2>(r));
    if (r.form) {
      r.form->FOnRowPosition = [frame](int row, int rows) { frame->AktPozRadek(row, rows); };
      r.form->FOnStatusText = [frame](const std::string& s) { frame->SetStatusMessage(s); };
      r.form->FOnMessageBar = [frame](const std::string& s) { frame->SetStatusNote(s); };
    }
    return frame;
  });
  f.Register("TFrameDolni5S", [](const tableview::TFrameRequest& r) -> QWidget* {
    auto* frame = new TFrameDolni5S(r.form, SettingsIn<TFDolniNastGrid>(r));
    if (r.form) r.form->FOnStatusText = [frame](const std::string& s) { frame->SetStatusMessage(s); };
    return frame;
  });
  f.Register("TFrameDolni2S", [](const tableview::TFrameRequest& r) -> QWidget* {
    auto* frame = new TFrameDolni2S(r.form, SettingsIn<TFDolniNastav2>(r));
    if (r.form) {
      // The lambdas keep the form pointer and not r, a reference to the caller's request that may
      // be gone when they run.
      tableview::THrprik* form = r.form;
      frame->OnChange = [form] { form->EditDatOn(); };
      // The totals can be typed into only while the grid is being edited.
      form->Edit.callbacks.FOnLowerFrameEdit = [frame](bool on) { frame->EnableAll(on); };
      // The totals follow the grid: the frame is built before the rows are
      // shown, and a row chosen, stored or deleted may change them.
      const auto totals = [frame, form] { frame->FillTotals([form](int column) { return ColumnSum(*form, column); }); };
      totals();
      // Kind 3 keeps the totals without the status bindings.
      if (r.choice.bottom_kind != 3) {
        form->FOnRowPosition = [frame, totals](int row, int rows) {
          frame->AktPozRadek(row, rows);
          totals();
        };
        form->FOnStatusText = [frame](const std::string& s) { frame->SetStatusMessage(s); };
        form->FOnMessageBar = [frame](const std::string& s) { frame->SetStatusNote(s); };
      } else {
        // The totals still have to follow the grid, so the callback is bound and its row numbers
        // are ignored.
        form->FOnRowPosition = [totals](int, int) { totals(); };
      }
    }
    return frame;
  });
}

// Takes out the same five names that RegisterLowerFrames puts in; a frame added there needs its
// line here as well.
void UnregisterLowerFrames() {
  auto& f = tableview::TGridFrameFactory::Instance();
  f.Unregister("TFrameDolniS");
  f.Unregister("TFrameDolni2S");
  f.Unregister("TFrameDolni10S");
  f.Unregister("TFrameDolni4S");
  f.Unregister("TFrameDolni5S");
}

}  // namespace pel::mainwindow
