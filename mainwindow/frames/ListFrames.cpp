/*
 * Builds the title, selection, print, save and header-strip frames of a grid form and registers a
 * builder for each under its name with the frame factory. A builder gets a request, creates the
 * frame with the request's form as parent and ties the two together: the frame's buttons call the
 * form or the request's functions, and the form's FOn... handlers repaint the frame. The builders
 * set a frame's callbacks after its constructor has run, so they are looked up at the click, and
 * an unset one does nothing. Those form handlers hold the frame as a plain pointer, so the frame
 * must live as long as they are set. Object names matter too, because some buttons are later found
 * by name.
 */
#include "mainwindow/frames/ListFrames.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"

namespace pel::mainwindow {

namespace {

// The text is read as UTF-8, so titles and parameters must be in that encoding for accented
// letters to come out right.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Returns the widget it was given, so creating, naming and storing fit in one expression. The name
// is more than a label: DisEnButtons and AdaptSelectionButtons find buttons by it, so renaming one
// here means renaming it there.
template <typename W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* text) {
  return Named(new QLabel(QString::fromUtf8(text), parent), name);
}

// Sets both colour roles because labels draw with WindowText and buttons with ButtonText; one
// helper then serves the check box and the tool buttons of the strip. palette() gives a palette to
// read from, so the changed copy has to be set back.
void SetFontColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::ButtonText, colour);
  w->setPalette(p);
}

// A parameter item's text; empty when it cannot be read.
std::string ParamText(params::TParam& p, const char* key) {
  // A false result and an exception both end as an empty text, so callers can join several items
  // without testing each. The number is needed for the call but is not used.
  std::string text;
  double value = 0;
  try {
    if (!p.GetItemByKey(key, text, value)) return {};
  } catch (const std::exception&) {
    return {};
  }
  return text;
}

}  // namespace

// ---- TFrameMain -------------------------------------------------------------------------

TFrameMain::TFrameMain(QWidget* owner) : QFrame(owner) {
  setObjectName("TFrameMain");
  auto* row = new QHBoxLayout(this);
  auto* panel3 = Named(new QFrame(this), "Panel3");
  auto* titles = new QVBoxLayout(panel3);
  LabelHorni = NewLabel(panel3, "LabelHorni", "");
  LabelDolni = NewLabel(panel3, "LabelDolni", "");
  titles->addWidget(LabelHorni);
  titles->addWidget(LabelDolni);
  LbBanner = NewLabel(this, "LbBanner", "     Upozornění :        ");
  SpBanner = Named(new QFrame(this), "SpBanner");
  LbBannerText = NewLabel(this, "LbBannerText", "Ukončený pracovní poměr");
  // The casts give the list one element type; with the differing pointer types the loop would not
  // compile.
  for (QWidget* w : {static_cast<QWidget*>(LbBanner), static_cast<QWidget*>(SpBanner),
                     static_cast<QWidget*>(LbBannerText)})
    w->hide();
  SPPrev = Named(new QToolButton(this), "SPPrev");
  SPPrev->setToolTip(QString::fromUtf8("Předešlý záznam|Jdi na předešlý záznam"));
  SPNext = Named(new QToolButton(this), "SPNext");
  SPNext->setToolTip(QString::fromUtf8("Další záznam|Jdi na další záznam"));
  // The arrows appear only through ShowRecordNavigation, but their click handlers are connected
  // from the start.
  SPPrev->hide();
  SPNext->hide();
  Panel2 = Named(new QFrame(this), "Panel2");
  Panel2->setToolTip(QString::fromUtf8("zapnout/vypnout úpravu "));
  auto* p2 = new QHBoxLayout(Panel2);
  EditCheck = Named(new QCheckBox(QString::fromUtf8("Úprava"), Panel2), "EditCheck");
  p2->addWidget(EditCheck);
  GBucetniPanel = Named(new QGroupBox(QString::fromUtf8("Přihlášený Uživatel :"), this), "GBucetniPanel");
  auto* gb = new QHBoxLayout(GBucetniPanel);
  LUcetniW = NewLabel(GBucetniPanel, "LUcetniW", "");
  gb->addWidget(LUcetniW);
  GBucetniPanel->hide();
  // The order of this list is the order on screen from left to right. Hidden widgets take no room
  // in the layout until they are shown.
  for (QWidget* w : {static_cast<QWidget*>(panel3), static_cast<QWidget*>(LbBanner),
                     static_cast<QWidget*>(SpBanner), static_cast<QWidget*>(LbBannerText),
                     static_cast<QWidget*>(SPPrev), static_cast<QWidget*>(SPNext), static_cast<QWidget*>(Panel2),
                     static_cast<QWidget*>(GBucetniPanel)})
    row->addWidget(w);
  // The user panel stays hidden when the user's data cannot be read.
  if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
    try {
      std::string name, id;
      double v = 0;
      // Both items must be read before the panel is shown, so a name never appears without its ID.
      // With the name "Ucetni1" and the ID "7" the label reads "Ucetni1 ID: 7".
      if (user->GetItemByKey("Ucetni", name, v) && user->GetItemByKey("ID", id, v)) {
        LUcetniW->setText(Q(name + " ID: " + id));
        GBucetniPanel->show();
      }
    } catch (const std::exception&) {
    }
  }
  // The click on the box toggles through CheckEdit, so the box's own toggle
  // is undone by painting the mode again.
  connect(EditCheck, &QCheckBox::clicked, this, [this] { CheckEdit(); });
  // Both widgets send their events through eventFilter first: the panel so that a click beside the
  // box also toggles, the box so that Escape can be caught there.
  Panel2->installEventFilter(this);
  EditCheck->installEventFilter(this);
  connect(SPNext, &QToolButton::clicked, this, [this] { SPNextClick(); });
  connect(SPPrev, &QToolButton::clicked, this, [this] { SPPrevClick(); });
  // Gives the box its first colour and tick from edit_mode_, without telling anyone of a change.
  PaintEditState();
}

// Returning true ends the event here. A mouse release on the panel therefore toggles once and goes
// no further, and Escape on the box is swallowed even when no OnEscape is set. Other events take
// the normal path of QFrame.
bool TFrameMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel2 && event->type() == QEvent::MouseButtonRelease) {
    CheckEdit();
    return true;
  }
  if (watched == EditCheck && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    if (OnEscape) OnEscape(EditCheck);
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

void TFrameMain::PaintEditState() {
  // setChecked emits toggled but not clicked, and CheckEdit hangs on clicked, so painting the
  // state does not start another toggle. Connecting to toggled instead would make the two call
  // each other.
  EditCheck->setChecked(edit_mode_);
  SetFontColour(EditCheck, edit_mode_ ? QColor(Qt::red) : QColor(Qt::blue));
}

// The user's way of changing the mode. The flag is flipped and painted before the callback runs,
// so a handler that calls OznacEdit has the last word on the mode.
void TFrameMain::CheckEdit() {
  edit_mode_ = !edit_mode_;
  PaintEditState();
  if (OnEditToggled) OnEditToggled(EditCheck);
}

// The form's way of setting the mode: it paints but does not call OnEditToggled, so a mode
// reported by the form is not sent back to it as a new request.
void TFrameMain::OznacEdit(bool on) {
  edit_mode_ = on;
  PaintEditState();
}

void TFrameMain::EnableEdit(bool enabled) { EditCheck->setEnabled(enabled); }

void TFrameMain::SetTitle(const std::string& text) {
  // Only the first ">>>" splits the title, and the 3 skips the marker itself. "Mzdy>>>Leden" gives
  // "Mzdy" above, "Leden" below and the hint "Název : Mzdy Leden"; "A>>>B>>>C" leaves "B>>>C"
  // below.
  const std::size_t at = text.find(">>>");
  if (at != std::string::npos) {
    const std::string upper = text.substr(0, at);
    const std::string lower = text.substr(at + 3);
    LabelHorni->setText(Q(upper));
    LabelHorni->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    LabelDolni->setText(Q(lower));
    LabelDolni->setAlignment(Qt::AlignCenter);
    // A title without the marker may have hidden this label earlier, so it has to be shown again.
    LabelDolni->show();
    const QString hint = Q("Název : " + upper + " " + lower);
    LabelHorni->setToolTip(hint);
    LabelDolni->setToolTip(hint);
  } else {
    LabelHorni->setText(Q(text));
    LabelHorni->setAlignment(Qt::AlignCenter);
    LabelDolni->clear();
    // With the lower label hidden the upper one has the panel to itself, which is why it is
    // centred both ways here and not aligned to the top.
    LabelDolni->hide();
    LabelHorni->setToolTip(Q("Název : " + text));
    LabelDolni->setToolTip(Q("Název : " + text));
  }
}

void TFrameMain::ShowRecordNavigation(bool visible) {
  SPNext->setVisible(visible);
  SPPrev->setVisible(visible);
}

void TFrameMain::ShowBanner(bool visible) {
  LbBannerText->setVisible(visible);
  LbBanner->setVisible(visible);
  SpBanner->setVisible(visible);
}

namespace {
// Runs a navigation callback unless one runs already; clears the guard on
// every way out.
void Navigate(bool& guard, const std::function<void(QObject*)>& fn, QObject* sender) {
  // An empty callback leaves before the guard is set. The guard is tested because a callback may
  // run the event loop, and a second click would otherwise start a new move inside the first.
  if (guard || !fn) return;
  guard = true;
  // Clearing in a destructor also covers a callback that throws; without it one exception would
  // leave both arrows dead.
  struct Clear {
    bool& g;
    ~Clear() { g = false; }
  } clear{guard};
  fn(sender);
}
}  // namespace

// Both arrows share navigating_, so while one move runs a click on either arrow is ignored.
void TFrameMain::SPNextClick() { Navigate(navigating_, OnNext, SPNext); }
void TFrameMain::SPPrevClick() { Navigate(navigating_, OnPrev, SPPrev); }

// ---- TFrameMain1 ------------------------------------------------------------------------

TFrameMain1::TFrameMain1(QWidget* owner, const TFMain1Nastav* settings) : QFrame(owner) {
  setObjectName("TFrameMain1");
  auto* box = Named(new QGroupBox(this), "GroupBox1");
  auto* outer = new QHBoxLayout(this);
  outer->addWidget(box);
  auto* row = new QHBoxLayout(box);
  LNazevZ = NewLabel(box, "LNazevZ", "");
  LNazevZ->setToolTip(QString::fromUtf8("Název Firmy"));
  Label3 = NewLabel(box, "Label3", "Jmenovka :");
  LJmenovka = NewLabel(box, "LJmenovka", "");
  Label1 = NewLabel(box, "Label1", "Období :");
  LObdobi = NewLabel(box, "LObdobi", "");
  for (QWidget* w : {LNazevZ, Label3, LJmenovka, Label1, LObdobi}) row->addWidget(w);
  // Without settings the caption "Jmenovka :" goes as well, so no caption stands without a value.
  if (settings) {
    LJmenovka->setText(Q(settings->NameTag));
  } else {
    Label3->clear();
    LJmenovka->clear();
  }
  try {
    // This must be asked before CompanyParams() is called: it records whether the parameters were
    // already there when the frame came. The destructor relies on the answer.
    own_params_ = params::CompanyParamsOrNull() == nullptr;
    params::TParam& p = params::CompanyParams();
    // An item that cannot be read leaves only its own part empty; the spaces between the parts
    // stay.
    const std::string period = ParamText(p, "VP001") + " " + ParamText(p, "VP010");
    LObdobi->setText(Q(period));
    LObdobi->setToolTip(Q(period));
    const std::string firm = ParamText(p, "P001") + "   " + ParamText(p, "P007") + "    " + ParamText(p, "P006");
    LNazevZ->setText(Q(firm));
    LNazevZ->setToolTip(Q("Firma: " + firm));
  } catch (const std::exception&) {
    // No company parameters: the labels stay empty.
  }
}

TFrameMain1::~TFrameMain1() {
  // Resets the parameters only if none were there before this frame, so parameters that others
  // were already using are left alone.
  if (own_params_) params::ResetCompanyParams();
}

// ---- selection frames -------------------------------------------------------------------

QPushButton* TFrameVyberBase::AddButton(const char* name, const char* caption, int tag, const char* hint,
                                        bool second) {
  // The frame must already have its layout, because the button is added to layout(); the
  // constructors therefore create the layout first.
  auto* b = Named(new QPushButton(QString::fromUtf8(caption), this), name);
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  b->setProperty("Tag", tag);
  layout()->addWidget(b);
  // The click handler keeps the number by value but reads OnButton or OnSecondButton only at the
  // click, so a callback set or replaced after construction is the one that runs.
  connect(b, &QPushButton::clicked, this, [this, tag, second] {
    const auto& fn = second ? OnSecondButton : OnButton;
    if (fn) fn(tag);
  });
  return b;
}

void TFrameVyberBase::AddRowGrid() {
  // One row and three columns are only the start; VykresliGrid and the registration code change
  // the column count later.
  RadekGrid = Named(new QTableWidget(1, 3, this), "RadekGrid");
  RadekGrid->horizontalHeader()->hide();
  RadekGrid->verticalHeader()->hide();
  RadekGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Holds the grid to the height of one row, with 4 pixels over.
  RadekGrid->setMaximumHeight(RadekGrid->verticalHeader()->defaultSectionSize() + 4);
  layout()->addWidget(RadekGrid);
}

TFrameVyber::TFrameVyber(QWidget* owner) : TFrameVyberBase(owner) {
  setObjectName("TFrameVyber");
  // The layout attaches itself to the frame, so the pointer need not be kept; layout() returns it
  // from here on.
  new QHBoxLayout(this);
  layout()->addWidget(NewLabel(this, "Label1", "Vybraná položka :"));
  EditVyber = Named(new QLineEdit(this), "EditVyber");
  EditVyber->setToolTip(QString::fromUtf8("položka pro převzetí"));
  layout()->addWidget(EditVyber);
  (void)AddButton("BPrevzit", "Převzít", 0);
}

void TFrameVyber::NastavText(const std::string& text) { EditVyber->setText(Q(text)); }

TFrameVyberN::TFrameVyberN(int variant, QWidget* owner) : TFrameVyberBase(owner) {
  // Gives the frame the name it is registered under, for example "TFrameVyber4" for variant 4.
  setObjectName(QStringLiteral("TFrameVyber%1").arg(variant));
  new QHBoxLayout(this);
  // The number passed with each button is what the form receives on a click, so it must stay fixed
  // when a caption is changed. Variant 6 has no case of its own and gets the two print buttons of
  // the default branch.
  switch (variant) {
    case 2:
      layout()->addWidget(NewLabel(this, "Label1", "Ev. listy :"));
      AddRowGrid();
      (void)AddButton("BPrevzit", "Aktualizace &základních údajů ", 1, "Zobrazí aktuální evidenční list");
      (void)AddButton("Button1", "Aktualizace firemních údajů (&parametrů)", 2,
                      "Upraví základní parametry pro evid. listy");
      (void)AddButton("ButZrus", "Zrušení/&Obnova ", 3, "Zruší či obnoví aktuální evidenční list");
      break;
    case 3:
      AddRowGrid();
      (void)AddButton("BtPrevzit1", "Aktualizace údajů", 1, "Zobrazí aktuální list");
      (void)AddButton("BtSes3", "Tisk sestavy ", 2);
      (void)AddButton("BtZrus2", "Zrušení / Obnova ", 3, "Zruší či obnoví aktuální položku");
      // Starts hidden; AdaptSelectionButtons gives it a new caption and shows it for form kind 35,
      // still with the number 5.
      AddButton("BtnVarSymb", "Nastav převodový variabilní symbol", 5,
                "Nastavý vybraným nový variabilní symbol ... používá se u převodu zaměstnanců")
          ->hide();
      break;
    case 4:
      (void)AddButton("BtTiskF", "Tisk &formuláře", 1, "Tisk formuláře pro zp");
      (void)AddButton("BtTiskS", "&Tisk seznamu ", 2, "tisk seznamu pro zp");
      AddButton("BtSave", "&Nahrát a uložit aktuální  OIČ a ID PPV do min. měsíců", 3,
                "Uložení údajů OIČ a ID PPV do min. měsíců")
          ->hide();
      // Carries the same number 3 as BtSave, but the last argument sends it to OnSecondButton, so
      // the two are not mixed up.
      AddButton("BtImport", "Import OIČ a ID PPV z přijatých registrací QVX", 3, nullptr, true)->hide();
      break;
    case 5:
      layout()->addWidget(NewLabel(this, "Label1", "Výběr položky :"));
      AddRowGrid();
      (void)AddButton("BPrevzit", "Převzít", 1, "Zobrazí aktuální list");
      break;
    case 7:
      AddRowGrid();
      break;
    default:
      (void)AddButton("BtTiskF", "Tisk &formuláře", 1);
      (void)AddButton("BtTiskS", "&Tisk seznamu ", 2);
      break;
  }
}

// Variants 4 and 6 have these two buttons. A name that is not found is passed over, so the call
// does nothing on the other variants. BtSave and BtImport of variant 4 keep their state.
void TFrameVyberN::DisEnButtons(bool enabled) {
  for (const char* name : {"BtTiskF", "BtTiskS"})
    if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name))) b->setEnabled(enabled);
}

void TFrameVyberN::VykresliGrid(const std::vector<std::string>& items) {
  // Variants without a row grid, such as 4 and 6, have nothing to draw.
  if (!RadekGrid) return;
  // The first item is not shown, so four items need three columns: items 1 to 3 go to columns 0 to
  // 2. The size is turned into an int before the subtraction, so an empty list gives -1, raised to
  // 1, and not a huge unsigned number. At least one column stays, blank if there is no item for
  // it.
  const int shown = std::max(1, static_cast<int>(items.size()) - 1);
  RadekGrid->setColumnCount(shown);
  // Deletes the cells of the previous row, so a shorter row leaves no old text behind. The table
  // owns the items set below.
  RadekGrid->clearContents();
  for (std::size_t i = 1; i < items.size(); ++i)
    RadekGrid->setItem(0, static_cast<int>(i - 1), new QTableWidgetItem(Q(items[i])));
}

// ---- print frames -----------------------------------------------------------------------

TFrameTisk::TFrameTisk(QWidget* owner) : QFrame(owner) {
  setObjectName("TFrameTisk");
  auto* row = new QHBoxLayout(this);
  LbNadpis = NewLabel(this, "LbNadpis", "");
  LbNadpis->hide();
  lb_1 = NewLabel(this, "lb_1", "Zpracovat :");
  auto button = [this](const char* name, const char* caption, const char* hint) {
    auto* b = Named(new QPushButton(QString::fromUtf8(caption), this), name);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
  };
  BTiskVybr = button("BTiskVybr", " Vybrané", "Vybrané řádky");
  BTiskVse = button("BTiskVse", " Všechny", "Všechny řádky");
  btZatrhle = button("btZatrhle", "Zatrhlé", "Jen zatrhlé řádky");
  BZrusitTisk = button("BZrusitTisk", "Zrušit Zpracování", nullptr);
  ChbTiskLabel = Named(new QCheckBox(this), "ChbTiskLabel");
  ChbBarevneTiskLabel = Named(new QCheckBox(this), "ChbBarevneTiskLabel");
  ChBTiskRok = Named(new QCheckBox(this), "ChBTiskRok");
  for (QWidget* w : {static_cast<QWidget*>(LbNadpis), static_cast<QWidget*>(lb_1),
                     static_cast<QWidget*>(BTiskVybr), static_cast<QWidget*>(BTiskVse),
                     static_cast<QWidget*>(btZatrhle), static_cast<QWidget*>(BZrusitTisk),
                     static_cast<QWidget*>(ChbTiskLabel), static_cast<QWidget*>(ChbBarevneTiskLabel),
                     static_cast<QWidget*>(ChBTiskRok)})
    row->addWidget(w);
  // Hidden and without captions until BuildTisk fills them for top kind 8.
  for (QCheckBox* c : {ChbTiskLabel, ChbBarevneTiskLabel, ChBTiskRok}) c->hide();
  connect(BZrusitTisk, &QPushButton::clicked, this, [this] { if (OnCancel) OnCancel(); });
  connect(BTiskVybr, &QPushButton::clicked, this, [this] { if (OnSelected) OnSelected(); });
  connect(btZatrhle, &QPushButton::clicked, this, [this] { if (OnChecked) OnChecked(); });
  connect(BTiskVse, &QPushButton::clicked, this, [this] { if (OnAll) OnAll(); });
}

void TFrameTisk::SetNadpis(const std::string& text) {
  LbNadpis->setText(Q(text));
  // The title label is hidden until it first gets a text.
  LbNadpis->show();
}

void TFrameTisk::ZobrazitZpracovatVse(bool enabled) { BTiskVse->setEnabled(enabled); }

TFrameTisk10::TFrameTisk10(QWidget* owner) : QFrame(owner) {
  setObjectName("TFrameTisk10");
  auto* row = new QHBoxLayout(this);
  LbNadpis = NewLabel(this, "LbNadpis", "");
  ChbBarevneTiskLabel = Named(new QCheckBox(this), "ChbBarevneTiskLabel");
  ChBTiskRok = Named(new QCheckBox(this), "ChBTiskRok");
  ChbBarevneTiskLabel->hide();
  ChBTiskRok->hide();
  row->addWidget(LbNadpis);
  row->addWidget(ChbBarevneTiskLabel);
  row->addWidget(ChBTiskRok);
}

void TFrameTisk10::SetNadpis(const std::string& text) {
  LbNadpis->setText(Q(text));
  LbNadpis->show();
}

TFrameSave::TFrameSave(QWidget* owner) : QFrame(owner) {
  setObjectName("TFrameSave");
  auto* row = new QHBoxLayout(this);
  BtObnova = Named(new QPushButton(QString::fromUtf8("Obnov základní slovník"), this), "BtObnova");
  row->addWidget(BtObnova);
  connect(BtObnova, &QPushButton::clicked, this, [this] { if (OnObnova) OnObnova(); });
}

// ---- header strip -------------------------------------------------------------------------

TFrameHStr1::TFrameHStr1(QWidget* owner, TFHStrNastav* settings) : QFrame(owner) {
  setObjectName("TFrameHStr1");
  setMinimumHeight(24);
  Panel2 = Named(new QFrame(this), "Panel2");
  PRadek = Named(new QFrame(this), "PRadek");
  Panel1 = Named(new QFrame(this), "Panel1");
  // The panel is far wider than the frame and stands in no layout, so ScrollTo can slide it
  // sideways with its buttons and nothing moves it back.
  PRadek->setGeometry(0, 0, 4000, 22);
  if (!settings) return;
  // Set before the widths are read, so the settings know their strip even when a bad width ends
  // the loop early.
  settings->Frame = this;
  int x = 15;
  for (std::size_t i = 0; i < settings->Widths.size(); ++i) {
    int width = 0;
    const std::string& w = settings->Widths[i];
    // The whole text must be a number: "120" passes, while "120px", " 120" and an empty text do
    // not. Buttons made before the bad entry stay.
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), width);
    // A width that is not a number ends the strip quietly.
    if (ec != std::errc() || end != w.data() + w.size()) return;
    // A column without a caption gets no button but still takes its width. Widths 50, 80, 60 with
    // captions "A", "", "C" put buttons at 15 and 145, named Label0 and Label1. An index into
    // Labels therefore counts captioned columns, not grid columns.
    if (i < settings->Captions.size() && !settings->Captions[i].empty()) {
      auto* b = new QToolButton(PRadek);
      b->setObjectName(QStringLiteral("Label%1").arg(Labels.size()));
      b->setText(Q(settings->Captions[i]));
      b->setGeometry(x, 0, width, PRadek->height());
      Labels.push_back(b);
    }
    x += width;
  }
}

// Paints one label blue and the rest black, so an index outside the list, such as -1, clears the
// highlight.
void TFrameHStr1::HighlightLabel(int index) {
  for (std::size_t i = 0; i < Labels.size(); ++i)
    SetFontColour(Labels[i], static_cast<int>(i) == index ? QColor(Qt::blue) : QColor(Qt::black));
}

void TFrameHStr1::SetLabelBounds(int index, int width, int left) {
  // An index without a label is ignored, so callers need not know how many labels were built.
  if (index < 0 || index >= static_cast<int>(Labels.size())) return;
  QToolButton* b = Labels[static_cast<std::size_t>(index)];
  b->setGeometry(left + PRadek->x(), b->y(), width, b->height());
}

void TFrameHStr1::SetLabelClickHandler(int index, std::function<void()> handler) {
  if (index < 0 || index >= static_cast<int>(Labels.size())) return;
  QToolButton* b = Labels[static_cast<std::size_t>(index)];
  // Drops the connections made earlier to this signal, so a new handler replaces the old one and
  // does not run beside it. An empty handler just leaves the button without an action.
  QObject::disconnect(b, &QToolButton::clicked, nullptr, nullptr);
  if (handler) connect(b, &QToolButton::clicked, b, std::move(handler));
}

// The value is the panel's new x within the strip, so a negative one pushes the first columns out
// past the left edge. The height position is kept.
void TFrameHStr1::ScrollTo(int left) {
  if (PRadek->x() != left) PRadek->move(left, PRadek->y());
}

// ---- registration -------------------------------------------------------------------------

namespace {

template <typename T>
T* SettingsOf(const tableview::TFrameRequest& r) {
  // The request's own settings win; the slots of the frame parameters are searched only when those
  // are of another type or absent, and the first slot of the right type is taken. The result may
  // be null, which both frames that use it accept.
  if (auto* own = dynamic_cast<T*>(r.settings)) return own;
  if (!r.frame_params) return nullptr;
  for (std::size_t i = 0; i < core::TParamFramu::kSlots; ++i)
    if (auto* s = dynamic_cast<T*>(r.frame_params->At(i))) return s;
  return nullptr;
}

QWidget* BuildTisk(const tableview::TFrameRequest& r) {
  auto* f = new TFrameTisk(r.form);
  f->OnCancel = r.cancel;
  f->OnSelected = r.selected;
  f->OnAll = r.all;
  f->OnChecked = r.checked;
  // The top kind decides the variations below: 3 and 5 rename the button for the selected rows, 4
  // and 6 show the table's title, 8 offers the three print options. Other kinds keep the plain
  // frame.
  const int kind = r.choice.top_kind;
  if (r.buttons.all_disabled) f->ZobrazitZpracovatVse(false);
  if (r.buttons.checked_hidden) f->btZatrhle->hide();
  if (kind == 3 || kind == 5) f->BTiskVybr->setText(QString::fromUtf8("Zpracovat Vybraného"));
  // The frames that process without closing carry the table's title.
  if ((kind == 4 || kind == 6) && r.form)
    r.form->FOnTitleChanged = [f](const std::string& text) { f->SetNadpis(text); };
  if (kind == 8) {
    f->ChbTiskLabel->setText(QString::fromUtf8("Tisknout jen první stránky"));
    f->ChbBarevneTiskLabel->setText(QString::fromUtf8("Barevný tisk"));
    f->ChBTiskRok->setText(QString::fromUtf8("V období uveden příští rok"));
    f->ChBTiskRok->setToolTip(QString::fromUtf8("V tisku záhlaví formuláře uveden rok příští "));
    for (QCheckBox* c : {f->ChbTiskLabel, f->ChbBarevneTiskLabel, f->ChBTiskRok}) c->show();
  }
  return f;
}

// Has to list each name that RegisterListFrames registers, the numbered ones from its loop
// included. A frame added there but not here would stay in the factory after UnregisterListFrames.
const char* const kFrameNames[] = {"TFrameMain",   "TFrameMain1",  "TFrameVyber",  "TFrameVyber2",
                                   "TFrameVyber3", "TFrameVyber4", "TFrameVyber5", "TFrameVyber6",
                                   "TFrameVyber7", "TFrameTisk",   "TFrameTisk10", "TFrameSave",
                                   "TFrameHStr1",  "TFrameLevy",   "TFramePravy"};

// The buttons of TFrameVyber3 as the form kinds that use it want them.
void AdaptSelectionButtons(TFrameVyberN& frame, int form_kind) {
  const auto button = [&frame](const char* name) { return frame.findChild<QPushButton*>(QString::fromLatin1(name)); };
  QPushButton* take = button("BtPrevzit1");
  QPushButton* print = button("BtSes3");
  QPushButton* cancel = button("BtZrus2");
  QPushButton* fourth = button("BtnVarSymb");
  // All four buttons are needed before anything is changed, so a frame with another set of buttons
  // is left as built.
  if (!take || !print || !cancel || !fourth) return;
  // Only looks and captions change here; the numbers given in the constructor stay. For kind 20
  // the button BtZrus2 prints the English version but still sends 3, so the list screen must read
  // 3 according to its form kind.
  switch (form_kind) {
    case 14:
    case 21:
    case 25:
    case 33: cancel->hide(); break;
    case 20:
      cancel->setText(QString::fromUtf8("Tisk Angl.verze"));
      cancel->setToolTip(QString::fromUtf8("Tisk sestavy...anglická verze"));
      break;
    case 23:
      take->setText(QString::fromUtf8("Zasílaný list"));
      cancel->setText(QString::fromUtf8("Aktualizace údajů"));
      break;
    // The braces are needed because the case declares a font and a palette, and a jump to a later
    // case may not pass over their initialisation.
    case 34: {
      cancel->hide();
      take->setFixedWidth(200);
      take->setText(QString::fromUtf8("Označit jako přectené/nepřečtené"));
      take->setToolTip(QString::fromUtf8("Označí notifikaci jako přečtenou/nepřečtenou"));
      // The font, like the palette below, is changed as a copy and then set back on the button.
      QFont bold = print->font();
      bold.setBold(true);
      print->setFont(bold);
      QPalette purple = print->palette();
      purple.setColor(QPalette::ButtonText, QColor(128, 0, 128));
      print->setPalette(purple);
      break;
    }
    case 35:
      cancel->hide();
      fourth->setText(QString::fromUtf8("Znovu vytvořit s údaji z mezd"));
      fourth->setToolTip(QString::fromUtf8("Znovu vytvoří a naplní data výkazu původnímy hodnotami z mezd"));
      fourth->show();
      break;
    case 36: cancel->hide(); break;
    case 37:
      cancel->hide();
      // Laid out in the row, the button takes its place there: 250 wide.
      print->setFixedWidth(250);
      print->setText(QString::fromUtf8("Nahrát stejné financování i do minulých měsíců"));
      break;
    default: break;
  }
}

// The side panels beside the grid; the form keeps their widths as margins.
constexpr int kSidePanelWidth = 6;

QWidget* BuildSidePanel(const tableview::TFrameRequest& r) {
  auto* panel = new QFrame(r.form);
  // One builder serves both side panels; the requested name tells the left from the right.
  panel->setObjectName(QString::fromStdString(r.frame));
  panel->setFixedWidth(kSidePanelWidth);
  return panel;
}

}  // namespace

// Fills the factory with builders; no frame is created until the factory is asked for one by name.
void RegisterListFrames() {
  auto& f = tableview::TGridFrameFactory::Instance();
  f.Register("TFrameMain", [](const tableview::TFrameRequest& r) -> QWidget* {
    auto* frame = new TFrameMain(r.form);
    // The wrapper drops the sender that the frame passes. It holds its own copy of the function,
    // because the request is only a reference that need not outlive this call.
    if (r.cancel) frame->OnEscape = [fn = r.cancel](QObject*) { fn(); };
    if (r.edit_toggled) frame->OnEditToggled = [fn = r.edit_toggled](QObject*) { fn(); };
    // The title frame names the table, and renames it with the table.
    if (tableview::THrprik* form = r.form) {
      // The title is set once by hand, as the handler set next reports only later changes.
      frame->SetTitle(form->TableTitle());
      form->FOnTitleChanged = [frame](const std::string& text) { frame->SetTitle(text); };
      // Uses OznacEdit and not CheckEdit, so a mode change coming from the form is only painted
      // and does not go round in a circle.
      form->FOnEditModeChanged = [frame](bool on) { frame->OznacEdit(on); };
      form->FOnEditAllowedChanged = [frame](bool allowed) { frame->EnableEdit(allowed); };
      frame->OnPrev = [form](QObject*) { form->Edit.PrevClick(); };
      frame->OnNext = [form](QObject*) { form->Edit.NextClick(); };
    }
    return frame;
  });
  f.Register("TFrameMain1", [](const tableview::TFrameRequest& r) -> QWidget* {
    return new TFrameMain1(r.form, SettingsOf<TFMain1Nastav>(r));
  });
  f.Register("TFrameVyber", [](const tableview::TFrameRequest& r) -> QWidget* {
    auto* frame = new TFrameVyber(r.form);
    if (tableview::THrprik* form = r.form) {
      frame->OnButton = [form](int) { form->BPrevzitClick(); };
      // The edit box follows the current row's selection column.
      form->FOnSelectionText = [frame](const std::string& text) { frame->NastavText(text); };
    }
    return frame;
  });
  // The builder captures v by value, since the loop variable is gone by the time a frame is
  // requested.
  for (int v = 2; v <= 7; ++v)
    f.Register("TFrameVyber" + std::to_string(v),
               [v](const tableview::TFrameRequest& r) -> QWidget* {
                 auto* frame = new TFrameVyberN(v, r.form);
                 // A negative column count means the request gives none, and the grid keeps its
                 // own three columns.
                 if (frame->RadekGrid && r.columns >= 0) frame->RadekGrid->setColumnCount(r.columns);
                 if (v == 3) AdaptSelectionButtons(*frame, r.form_kind);
                 // Each button hands its number to the form's row hand-over,
                 // which gives it to the list screen as the action's code; a
                 // screen that handles its buttons itself sets its own.
                 if (tableview::THrprik* form = r.form)
                   frame->OnButton = [form](int tag) { form->BPosliRadekClick(tag); };
                 // The header grid follows the current row, its columns as
                 // wide as the grid's.
                 if ((v == 2 || v == 3 || v == 5 || v == 7) && r.form) {
                   tableview::THrprik* form = r.form;
                   form->FOnSelectionRow = [frame, form](const std::vector<std::string>& row) {
                     // Must come before the widths are set, because it decides how many columns
                     // there are.
                     frame->VykresliGrid(row);
                     const auto& g = *form->Stringgrid;
                     // Column c takes the width of grid column c + 1, matching the first item that
                     // VykresliGrid leaves out. The second test stops at the grid's last column
                     // when the row has more items than the grid has columns.
                     for (int c = 0; c < frame->RadekGrid->columnCount() && c + 1 < g.ColCount(); ++c)
                       frame->RadekGrid->setColumnWidth(c, g.ColWidths(c + 1));
                   };
                 }
                 // Frames 4 and 6 print: while changes are unsaved their print
                 // buttons and the last two items of "Tisk" are closed.
                 if ((v == 4 || v == 6) && r.form) {
                   tableview::THrprik* form = r.form;
                   form->FOnUnsavedChanges = [frame, form](bool changed) {
                     frame->DisEnButtons(!changed);
                     // The buttons are switched first, so they follow the unsaved state even on a
                     // form without this menu.
                     if (!form->MTiskMenu) return;
                     const QList<QAction*> items = form->MTiskMenu->actions();
                     // Starts two from the end but not below 0: with five items it switches
                     // numbers 3 and 4, with one item just that one, with none nothing.
                     for (qsizetype i = std::max<qsizetype>(0, items.size() - 2); i < items.size(); ++i)
                       items[i]->setEnabled(!changed);
                   };
                 }
                 return frame;
               });
  f.Register("TFrameTisk", BuildTisk);
  f.Register("TFrameLevy", BuildSidePanel);
  f.Register("TFramePravy", BuildSidePanel);
  f.Register("TFrameTisk10", [](const tableview::TFrameRequest& r) -> QWidget* {
    auto* frame = new TFrameTisk10(r.form);
    frame->ChBTiskRok->setText(QString::fromUtf8("V období uveden příští rok"));
    frame->ChBTiskRok->setToolTip(QString::fromUtf8("V tisku záhlaví formuláře uveden rok příští "));
    frame->ChbBarevneTiskLabel->setText(QString::fromUtf8("Barevný tisk"));
    // The constructor hides both boxes, so they are shown here once they have their captions.
    frame->ChBTiskRok->show();
    frame->ChbBarevneTiskLabel->show();
    frame->SetNadpis("Seznam zaměstnanců pro odeslání sestavy");
    return frame;
  });
  f.Register("TFrameSave", [](const tableview::TFrameRequest& r) -> QWidget* {
    auto* frame = new TFrameSave(r.form);
    frame->OnObnova = r.header_function;
    return frame;
  });
  f.Register("TFrameHStr1", [](const tableview::TFrameRequest& r) -> QWidget* {
    // May be null; the strip is then built without labels, and the form's scrolling is not tied to
    // it.
    TFHStrNastav* settings = SettingsOf<TFHStrNastav>(r);
    auto* strip = new TFrameHStr1(r.form, settings);
    // Only a strip with its own columns follows the grid's scrolling.
    if (settings && r.form) r.form->FOnLeftColChanged = [strip](int offset) { strip->ScrollTo(offset); };
    return strip;
  });
}

void UnregisterListFrames() {
  auto& f = tableview::TGridFrameFactory::Instance();
  // Takes out each name listed in kFrameNames; frames already built are not touched by this loop.
  for (const char* name : kFrameNames) f.Unregister(name);
}

}  // namespace pel::mainwindow
