/*
 * Builds seven bars once in the constructor, all hidden, and shows at most one of them, chosen by
 * the kind of the element passed to ShowElementProperties. Data runs both ways through the same
 * controls: Fill copies the element into them, and their signal handlers write straight back into
 * the element or, for some bars, into the marked ones as well. The shared flag filling_ separates
 * the two directions, because setting a control from code emits the same signal as a user's
 * change. Most handlers end in Changed, which repaints, records one history step and emits
 * propertyChanged. The bars keep a raw pointer to the current element, so it has to be replaced or
 * cleared before that element goes away.
 */
#include "reportdesigner/properties/PropertyBars.h"

#include <filesystem>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "reportdesigner/design/DesignModel.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/forms/ElementPropertiesDialog.h"
#include "reportengine/barcode/Barcode.h"

namespace pel::reportdesigner::properties {

namespace re = pel::reportengine;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Colours are stored with red in the lowest byte and blue in the third: 0xFF8000 gives red 0,
// green 128, blue 255. The top byte is ignored.
QColor ToQColor(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// drawRect with a one-pixel pen covers one pixel more than its width and height, so 15 by 11
// frames the whole 16 by 12 pixmap.
QIcon Swatch(std::uint32_t colour) {
  QPixmap p(16, 12);
  p.fill(ToQColor(colour));
  QPainter painter(&p);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, 15, 11);
  return QIcon(p);
}

// The white ground is needed because a pattern brush paints only its strokes; with Qt::NoBrush
// just the black outline remains.
QIcon Pattern(Qt::BrushStyle style) {
  QPixmap p(24, 12);
  p.fill(Qt::white);
  QPainter painter(&p);
  painter.setPen(Qt::black);
  painter.setBrush(QBrush(Qt::black, style));
  painter.drawRect(0, 0, 23, 11);
  return QIcon(p);
}

// The row number doubles as the palette index, so handlers get the colour back with
// PaletteColour(row). Rows inserted before or between these would shift every colour chosen.
void AddColours(QComboBox* box) {
  const QStringList& names = forms::StandardColourNames();
  for (int i = 0; i < names.size(); ++i) box->addItem(Swatch(re::PaletteColour(i)), names[i]);
}

// The position of a standard colour, -1 for any other.
int ColourRow(std::uint32_t colour) {
  // The index counts only if converting it back gives exactly the same colour, so a colour that
  // merely maps to a palette entry still answers -1. The range is tested first, which keeps
  // PaletteColour from being called with an index above 15.
  const std::uint32_t i = re::ColourToIndex(colour);
  return i <= 15 && re::PaletteColour(static_cast<int>(i)) == colour ? static_cast<int>(i) : -1;
}

// Hands the widget back with its own type, so it can be created, named and assigned in one
// expression.
template <typename T>
T* Named(T* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// The explicit hide matters: a child hidden this way stays hidden when its parent is shown, until
// ShowElementProperties shows it. The layout must exist here because the builders and Toggle add
// controls through bar->layout().
QWidget* NewBar(QWidget* parent, const char* name) {
  auto* bar = Named(new QWidget(parent), name);
  auto* l = new QHBoxLayout(bar);
  l->setContentsMargins(0, 0, 0, 0);
  bar->hide();
  return bar;
}

QToolButton* Toggle(QWidget* bar, const QString& name, const char* caption, const char* tip) {
  auto* b = new QToolButton(bar);
  b->setObjectName(name);
  b->setText(U(caption));
  b->setToolTip(U(tip));
  b->setCheckable(true);
  bar->layout()->addWidget(b);
  return b;
}

// Changes one bit and leaves the rest: with flags 5, switching bit 4 off gives 1, and switching
// bit 2 on gives 7.
void SetBit(int& flags, int bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

// The file box: opening its list offers the picture files of the
// definition's folder.
class TPictureFileBox : public QComboBox {
 public:
  // Keeps a reference to the model, which must outlive the box.
  TPictureFileBox(QWidget* parent, design::TDesignModel& model) : QComboBox(parent), model_(model) {}
  void showPopup() override {
    // The text has to be saved first, because clear() also empties the edit line. The list is read
    // again at each opening, so it follows changes in the folder.
    const QString shown = currentText();
    std::vector<std::string> items;
    model_.Definition().LoadPictureList(items);
    // Refilling moves the current index several times; blocking keeps those moves from being
    // reported as choices. Signals are on again before the popup opens, so a real choice does
    // reach the textActivated handler.
    blockSignals(true);
    clear();
    for (const std::string& s : items) addItem(QString::fromStdString(s));
    // findText answers -1 when the shown name is not in the list, and setting that index blanks
    // the edit line; the next line then puts the name back.
    setCurrentIndex(findText(shown));
    if (currentIndex() < 0) setEditText(shown);
    blockSignals(false);
    QComboBox::showPopup();
  }

 private:
  design::TDesignModel& model_;
};

// These three tables go together by position: 0 left, 1 top, 2 right, 3 bottom. The RTF and text
// bars use the same index for the button, its caption and its flag bit.
constexpr const char* kFrameCaptions[4] = {"L", "H", "P", "D"};
constexpr const char* kFrameTips[4] = {"Levá čára", "Horní čára", "Pravá čára", "Dolní čára"};
constexpr int kFrameBits[4] = {re::efLeft, re::efTop, re::efRight, re::efBottom};

}  // namespace

// The row chosen in the style box is stored as the element's line style, 0 to 3, so reordering the
// names would change what existing values mean.
const QStringList& LineStyleNames() {
  static const QStringList names = {U("plná"), U("čárkovaná"), U("tečkovaná"), U("čerchovaná")};
  return names;
}

// The position is the stored fill style, 0 to 7, and must also match the brush patterns listed in
// BuildFrameBar.
const QStringList& FillStyleNames() {
  static const QStringList names = {U("plné"),    U("prázdné"), U("vodorovné"), U("svislé"),
                                    U("šikmé F"), U("šikmé B"), U("svis/vod"),  U("šikmé")};
  return names;
}

TElementPropertyBars::TElementPropertyBars(design::TDesignModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
  setObjectName("PropertyBars");
  host_.model = &model_;
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  BuildRtfBar();
  BuildPictureBar();
  BuildTextBar();
  BuildLineBar();
  BuildFrameBar();
  BuildBarCodeBar();
  BuildDrawingAreaBar();
  // Runs after the builders, which create these widgets; the pointers are null before that. The
  // bars share one row, where the hidden ones take no space.
  for (QWidget* b : {BarRtf, BarObrazek, BarText, BarCara, BarRamecek, BarCarKod, BarPlocha}) l->addWidget(b);
  l->addStretch();
}

// The model is put back after the copy, so a host that carries another model or none cannot make
// the dialogs work on different data from the bars.
void TElementPropertyBars::SetHost(const TElementEditHost& host) {
  host_ = host;
  host_.model = &model_;
}

bool TElementPropertyBars::CurrentMarked() const { return element_ && host_.IsMarked(*element_); }

// The predicate filters only the marked elements; an unmarked current element is taken as it is,
// since its kind already decided which bar is shown. With a frame, an ellipse and a line marked
// and the frame current, a frame-bar change reaches the frame and the ellipse but not the line.
template <typename Pred>
std::vector<re::TSiReportElement*> TElementPropertyBars::Targets(Pred pred) const {
  std::vector<re::TSiReportElement*> out;
  if (!element_) return out;
  if (CurrentMarked()) {
    for (re::TSiReportElement* e : host_.Marked())
      if (pred(*e)) out.push_back(e);
  } else {
    out.push_back(element_);
  }
  return out;
}

// Call it after the properties are written: the repaint and the history step then see the new
// values. A change of several elements makes one step, and the signal comes last, when the step is
// already recorded.
void TElementPropertyBars::Changed(const std::vector<re::TSiReportElement*>& elements, int code) {
  for (re::TSiReportElement* e : elements) host_.Redraw(*e);
  model_.RecordChange(code);
  emit propertyChanged(code);
}

// ---- building ----

void TElementPropertyBars::BuildRtfBar() {
  BarRtf = NewBar(this, "BarRtf");
  CBRtfBlok = Named(new QCheckBox(U("Zarovnávat do bloku"), BarRtf), "CBRtfBlok");
  CBRtfPromVyska = Named(new QCheckBox(U("Proměnná výška"), BarRtf), "CBRtfPromVyska");
  BarRtf->layout()->addWidget(CBRtfBlok);
  BarRtf->layout()->addWidget(CBRtfPromVyska);
  for (int i = 0; i < 4; ++i)
    SBRtfRam[i] = Toggle(BarRtf, QString("SBRtfRam%1").arg(i), kFrameCaptions[i], kFrameTips[i]);
  // The RTF bar changes the current element alone, even when others are marked. The connected
  // slots capture this helper by value, because the local variable is gone once the builder
  // returns.
  auto only_current = [this](auto&& change) {
    if (filling_ || !element_) return;
    change(*element_);
    Changed({element_}, kStepElement);
  };
  connect(CBRtfBlok, &QCheckBox::toggled, this,
          [=, this](bool on) { only_current([&](re::TSiReportElement& e) { SetBit(e.text_flags, re::tfJustify, on); }); });
  connect(CBRtfPromVyska, &QCheckBox::toggled, this,
          [=, this](bool on) { only_current([&](re::TSiReportElement& e) { SetBit(e.text_flags, re::tfGrows, on); }); });
  for (int i = 0; i < 4; ++i)
    connect(SBRtfRam[i], &QToolButton::toggled, this, [=, this](bool on) {
      only_current([&](re::TSiReportElement& e) { SetBit(e.element_flags, kFrameBits[i], on); });
    });
}

void TElementPropertyBars::BuildPictureBar() {
  BarObrazek = NewBar(this, "BarObrazek");
  CBSoubor = Named(new TPictureFileBox(BarObrazek, model_), "CBSoubor");
  CBSoubor->setEditable(true);
  CBSoubor->setMinimumWidth(140);
  CBPodleOkna = Named(new QCheckBox(U("Podle okna"), BarObrazek), "CBPodleOkna");
  CBPomer = Named(new QCheckBox(U("Zachovat poměr stran"), BarObrazek), "CBPomer");
  CBPovolitZmenu = Named(new QCheckBox(U("Povolit změnu"), BarObrazek), "CBPovolitZmenu");
  for (QWidget* w : {static_cast<QWidget*>(CBSoubor), static_cast<QWidget*>(CBPodleOkna),
                     static_cast<QWidget*>(CBPomer), static_cast<QWidget*>(CBPovolitZmenu)})
    BarObrazek->layout()->addWidget(w);
  // Nothing changes while the current element is part of a selection.
  auto picture_change = [this](int bit, bool on) {
    if (filling_ || !element_ || CurrentMarked()) return;
    SetBit(element_->element_flags, bit, on);
    Changed({element_}, kStepElement);
  };
  connect(CBPodleOkna, &QCheckBox::toggled, this, [=, this](bool on) {
    // Keeping the aspect ratio is offered only while the picture is fitted to the window. This
    // stands before the guards in picture_change, so it also takes effect while the bar is being
    // filled.
    CBPomer->setVisible(on);
    picture_change(re::efBit4, on);
  });
  connect(CBPomer, &QCheckBox::toggled, this, [=, this](bool on) { picture_change(re::efBit5, on); });
  connect(CBPovolitZmenu, &QCheckBox::toggled, this, [=, this](bool on) { picture_change(re::efBit6, on); });
  connect(CBSoubor, &QComboBox::textActivated, this, [this](const QString& name) {
    // textActivated comes only from a user's choice, not from clear() or setEditText(). The kind
    // is tested because a field holding a picture shows this bar too, with the file box hidden.
    if (filling_ || !element_ || CurrentMarked() || element_->kind != re::ekPicture) return;
    const std::string file = model_.Definition().GetTemplateFileName();
    std::string folder;
    if (!file.empty()) {
      folder = std::filesystem::path(file).parent_path().string();
      // The chosen name is joined to the definition's folder: "/data/a.def" and "logo.png" give
      // "/data/logo.png". For "/a.def" the parent is already "/", so no second slash is added. If
      // the definition has no file name or no folder part, the bare picture name is stored.
      if (!folder.empty() && folder.back() != '/') folder += '/';
    }
    element_->SetPictureFiles(folder + name.toStdString());
    Changed({element_}, kStepElement);
  });
}

void TElementPropertyBars::BuildTextBar() {
  BarText = NewBar(this, "BarText");
  BtnPismo = Named(new QPushButton(U("Písmo..."), BarText), "BtnPismo");
  CBZarovnani = Named(new QComboBox(BarText), "CBZarovnani");
  // The row is stored as the alignment value: 0 left, 1 right, 2 centred.
  CBZarovnani->addItems({U("Vlevo"), U("Vpravo"), U("Uprostřed")});
  EditTextu = Named(new QLineEdit(BarText), "EditTextu");
  EditTextu->setMinimumWidth(160);
  BarText->layout()->addWidget(BtnPismo);
  BarText->layout()->addWidget(CBZarovnani);
  BarText->layout()->addWidget(EditTextu);
  for (int i = 0; i < 4; ++i)
    SBTextRam[i] = Toggle(BarText, QString("SBTextRam%1").arg(i), kFrameCaptions[i], kFrameTips[i]);

  connect(BtnPismo, &QPushButton::clicked, this, [this] {
    if (EditElementFont(host_)) emit propertyChanged(kStepFont);
  });
  connect(CBZarovnani, &QComboBox::currentIndexChanged, this, [this](int a) {
    // Index -1 appears when Fill meets an alignment outside the list, and it must not be stored.
    if (filling_ || !element_ || a < 0) return;
    auto targets = Targets([](const re::TSiReportElement& e) { return e.IsTextKind(); });
    for (re::TSiReportElement* e : targets) e->alignment = a;
    Changed(targets, kStepAlignment);
  });
  // Each keystroke goes into the element at once, while repainting and recording wait for Enter,
  // so a typed word does not make a step per letter. The read-only test protects elements whose
  // box shows a descriptive name instead of their own text.
  connect(EditTextu, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (filling_ || !element_ || EditTextu->isReadOnly()) return;
    element_->SetText(t.toStdString());
  });
  connect(EditTextu, &QLineEdit::returnPressed, this, [this] {
    if (filling_ || !element_ || EditTextu->isReadOnly()) return;
    Changed({element_}, kStepText);
  });
  for (int i = 0; i < 4; ++i)
    connect(SBTextRam[i], &QToolButton::toggled, this, [=, this](bool on) {
      if (filling_ || !element_) return;
      auto targets = Targets([](const re::TSiReportElement& e) { return e.IsTextKind(); });
      // Only the pressed button's side is written, so marked elements with different frames keep
      // their other sides.
      for (re::TSiReportElement* e : targets) SetBit(e->element_flags, kFrameBits[i], on);
      Changed(targets, kStepElement);
    });
}

void TElementPropertyBars::BuildLineBar() {
  BarCara = NewBar(this, "BarCara");
  CBCaraBarva = Named(new QComboBox(BarCara), "CBCaraBarva");
  AddColours(CBCaraBarva);
  SECaraSirka = Named(new QSpinBox(BarCara), "SECaraSirka");
  SECaraSirka->setRange(1, 16);
  CBCaraStyl = Named(new QComboBox(BarCara), "CBCaraStyl");
  CBCaraStyl->addItems(LineStyleNames());
  BarCara->layout()->addWidget(CBCaraBarva);
  BarCara->layout()->addWidget(SECaraSirka);
  BarCara->layout()->addWidget(CBCaraStyl);
  // Button i stands for bit 1 << i of the line's element flags, from 1 for the left side to 64 for
  // the inscribed ellipse. Order and bits have to stay in step with Fill.
  static constexpr const char* kSegments[7] = {"L", "H", "P", "D", "/", "\\", "O"};
  static constexpr const char* kSegmentTips[7] = {"Levá strana",        "Horní strana",       "Pravá strana",
                                                  "Dolní strana",       "Úhlopříčka zdola",   "Úhlopříčka shora",
                                                  "Vepsaná elipsa"};
  for (int i = 0; i < 7; ++i) SBCara[i] = Toggle(BarCara, QString("SBCara%1").arg(i), kSegments[i], kSegmentTips[i]);

  auto lines = [this] { return Targets([](const re::TSiReportElement& e) { return e.kind == re::ekLine; }); };
  connect(CBCaraBarva, &QComboBox::currentIndexChanged, this, [=, this](int i) {
    if (filling_ || !element_ || i < 0) return;
    auto targets = lines();
    for (re::TSiReportElement* e : targets) e->line_colour = re::PaletteColour(i);
    Changed(targets, kStepElement);
  });
  connect(SECaraSirka, &QSpinBox::valueChanged, this, [=, this](int w) {
    if (filling_ || !element_) return;
    // A wider line is solid: the style box says so first.
    if (w > 1) {
      // Moving the style box emits its signal immediately; without the flag its handler would
      // record a step of its own, and going from width 1 to 3 could make two steps instead of one.
      filling_ = true;
      CBCaraStyl->setCurrentIndex(0);
      filling_ = false;
    }
    auto targets = lines();
    for (re::TSiReportElement* e : targets) e->SetLineWidth(w);
    Changed(targets, kStepElement);
  });
  connect(CBCaraStyl, &QComboBox::currentIndexChanged, this, [=, this](int s) {
    if (filling_ || !element_ || s < 0) return;
    auto targets = lines();
    for (re::TSiReportElement* e : targets) e->SetLineStyle(s);
    Changed(targets, kStepElement);
  });
  // Each button sets its own segment; the others of every line stay.
  for (int i = 0; i < 7; ++i)
    connect(SBCara[i], &QToolButton::toggled, this, [=, this](bool on) {
      if (filling_ || !element_) return;
      auto targets = lines();
      for (re::TSiReportElement* e : targets) SetBit(e->element_flags, 1 << i, on);
      Changed(targets, kStepElement);
    });
}

void TElementPropertyBars::BuildFrameBar() {
  BarRamecek = NewBar(this, "BarRamecek");
  CBVyplnBarva = Named(new QComboBox(BarRamecek), "CBVyplnBarva");
  AddColours(CBVyplnBarva);
  // This entry has to be row 16, directly after palette rows 0 to 15: the fill handler and Fill
  // both depend on that number.
  CBVyplnBarva->addItem(U("jiná barva..."));
  CBVyplnStyl = Named(new QComboBox(BarRamecek), "CBVyplnStyl");
  static constexpr Qt::BrushStyle kPatterns[8] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,
                                                  Qt::VerPattern,   Qt::FDiagPattern, Qt::BDiagPattern,
                                                  Qt::CrossPattern, Qt::DiagCrossPattern};
  for (int i = 0; i < 8; ++i) CBVyplnStyl->addItem(Pattern(kPatterns[i]), FillStyleNames()[i]);
  CBRamBarva = Named(new QComboBox(BarRamecek), "CBRamBarva");
  AddColours(CBRamBarva);
  SERamSirka = Named(new QSpinBox(BarRamecek), "SERamSirka");
  SERamSirka->setRange(0, 8);
  for (QWidget* w : {static_cast<QWidget*>(CBVyplnBarva), static_cast<QWidget*>(CBVyplnStyl),
                     static_cast<QWidget*>(CBRamBarva), static_cast<QWidget*>(SERamSirka)})
    BarRamecek->layout()->addWidget(w);

  // The test is a range, so it relies on the frame kinds having consecutive values from ekFrame to
  // ekEllipse.
  auto frames = [this] {
    return Targets([](const re::TSiReportElement& e) { return e.kind >= re::ekFrame && e.kind <= re::ekEllipse; });
  };
  connect(CBVyplnBarva, &QComboBox::currentIndexChanged, this, [=, this](int i) {
    if (filling_ || !element_ || i < 0) return;
    // Row 16 opens no dialog; it returns the fill colour the element had when the bar was last
    // filled. If that was 0x123456 and the user picks row 3 and then row 16, every target gets
    // 0x123456 back.
    const std::uint32_t colour = i <= 15 ? re::PaletteColour(i) : other_fill_colour_;
    auto targets = frames();
    for (re::TSiReportElement* e : targets) e->fill_colour = colour;
    Changed(targets, kStepElement);
  });
  connect(CBVyplnStyl, &QComboBox::currentIndexChanged, this, [=, this](int s) {
    if (filling_ || !element_ || s < 0) return;
    auto targets = frames();
    for (re::TSiReportElement* e : targets) e->fill_style = s;
    Changed(targets, kStepElement);
  });
  connect(CBRamBarva, &QComboBox::currentIndexChanged, this, [=, this](int i) {
    if (filling_ || !element_ || i < 0) return;
    auto targets = frames();
    for (re::TSiReportElement* e : targets) e->line_colour = re::PaletteColour(i);
    Changed(targets, kStepElement);
  });
  connect(SERamSirka, &QSpinBox::valueChanged, this, [=, this](int w) {
    if (filling_ || !element_) return;
    auto targets = frames();
    for (re::TSiReportElement* e : targets) e->SetLineWidth(w);
    Changed(targets, kStepElement);
  });
}

void TElementPropertyBars::BuildBarCodeBar() {
  BarCarKod = NewBar(this, "BarCarKod");
  // Bar codes keep their settings in fields that lines use otherwise: line_style holds the code
  // type and line_width the relative size. The type row is stored unchanged, so the list order
  // defines the type values.
  CBTypKodu = Named(new QComboBox(BarCarKod), "CBTypKodu");
  CBTypKodu->setToolTip(U("Typ čárového kódu"));
  {
    std::vector<std::string> kinds;
    re::FillBarcodeKinds(kinds);
    for (const std::string& k : kinds) CBTypKodu->addItem(QString::fromStdString(k));
  }
  CBKontrolniSoucet = Named(new QCheckBox(U("Dopočítat kontrolní součet"), BarCarKod), "CBKontrolniSoucet");
  CBVelikost = Named(new QComboBox(BarCarKod), "CBVelikost");
  CBVelikost->setToolTip(U("Relativní velikost "));
  {
    std::vector<std::string> widths;
    re::FillBarWidths(widths);
    for (const std::string& w : widths) CBVelikost->addItem(QString::fromStdString(w));
  }
  CBText = Named(new QCheckBox(U("Text"), BarCarKod), "CBText");
  CBText->setToolTip(U("Tisknout text"));
  CBZnaky = Named(new QCheckBox(U("<>"), BarCarKod), "CBZnaky");
  CBZnaky->setToolTip(U("Tisknout znaky <>"));
  EditKod = Named(new QLineEdit(BarCarKod), "EditKod");
  EditKod->setMinimumWidth(140);
  for (QWidget* w : {static_cast<QWidget*>(CBTypKodu), static_cast<QWidget*>(CBKontrolniSoucet),
                     static_cast<QWidget*>(CBVelikost), static_cast<QWidget*>(CBText), static_cast<QWidget*>(CBZnaky),
                     static_cast<QWidget*>(EditKod)})
    BarCarKod->layout()->addWidget(w);

  // Like the RTF bar, this one changes only the current element and ignores the marked ones.
  auto change = [this](auto&& f) {
    if (filling_ || !element_) return;
    f(*element_);
    Changed({element_}, kStepElement);
  };
  connect(CBTypKodu, &QComboBox::currentIndexChanged, this, [=, this](int i) {
    if (i >= 0) change([&](re::TSiReportElement& e) { e.line_style = i; });
  });
  connect(CBVelikost, &QComboBox::currentIndexChanged, this, [=, this](int i) {
    // The size box holds positions, not sizes, so BarSizeOfIndex translates here and BarSizeIndex
    // translates back in Fill.
    if (i >= 0) change([&](re::TSiReportElement& e) { e.line_width = BarSizeOfIndex(i); });
  });
  // Flag bits 4 to 6 depend on the element's kind: here they mean checksum, printed text and
  // printed <> characters, while for a picture they mean fit to window, keep proportions and allow
  // change. Test the kind before reading them elsewhere.
  connect(CBKontrolniSoucet, &QCheckBox::toggled, this,
          [=, this](bool on) { change([&](re::TSiReportElement& e) { SetBit(e.element_flags, re::efBit4, on); }); });
  connect(CBText, &QCheckBox::toggled, this,
          [=, this](bool on) { change([&](re::TSiReportElement& e) { SetBit(e.element_flags, re::efBit5, on); }); });
  connect(CBZnaky, &QCheckBox::toggled, this,
          [=, this](bool on) { change([&](re::TSiReportElement& e) { SetBit(e.element_flags, re::efBit6, on); }); });
  connect(EditKod, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (filling_ || !element_) return;
    element_->SetBarcodeText(t.toStdString());
  });
  connect(EditKod, &QLineEdit::returnPressed, this, [this] {
    if (filling_ || !element_) return;
    Changed({element_}, kStepText);
  });
}

void TElementPropertyBars::BuildDrawingAreaBar() {
  BarPlocha = NewBar(this, "BarPlocha");
  BarPlocha->layout()->addWidget(new QLabel(U("Index:"), BarPlocha));
  EditIndex = Named(new QLineEdit(BarPlocha), "EditIndex");
  EditIndex->setMaximumWidth(60);
  BarPlocha->layout()->addWidget(EditIndex);
  BarPlocha->layout()->addWidget(new QLabel(U("Zoom:"), BarPlocha));
  SEZoom = Named(new QSpinBox(BarPlocha), "SEZoom");
  SEZoom->setRange(1, 6);
  BarPlocha->layout()->addWidget(SEZoom);
  connect(EditIndex, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (filling_ || !element_) return;
    bool ok = false;
    // Input that is not a whole number, including an empty box or a value too large for int, gives
    // 0: " 12 " gives 12, "12a" gives 0. Unlike the other text boxes, this one records a step at
    // each edit, so typing 12 stores 1 and then 12.
    const int v = t.trimmed().toInt(&ok);
    element_->number = ok ? v : 0;
    element_->element_flags |= re::efBit4;
    Changed({element_}, kStepElement);
  });
  connect(SEZoom, &QSpinBox::valueChanged, this, [this](int z) {
    if (filling_ || !element_) return;
    // A drawing area keeps its zoom, 1 to 6, in fill_style. Editing either the zoom or the index
    // also sets bit 4, and neither handler clears it.
    element_->fill_style = z;
    element_->element_flags |= re::efBit4;
    Changed({element_}, kStepElement);
  });
}

// ---- showing ----

TElementPropertyBars::TBar TElementPropertyBars::BarOf(const re::TSiReportElement& e) {
  switch (e.kind) {
    case re::ekField:
      // A field has no bar of its own: its content decides, with rich text tested before pictures
      // and the text bar for the rest.
      if (e.IsRichText()) return kRtfBar;
      if (e.IsPicture()) return kPictureBar;
      return kTextBar;
    case re::ekText:
    case re::ekFieldLabel:
    case re::ekParameter:
    case re::ekSystem:
    case re::ekFunction:
      return kTextBar;
    case re::ekLine: return kLineBar;
    case re::ekFrame:
    case re::ekRoundFrame:
    case re::ekEllipse:
      return kFrameBar;
    case re::ekPicture: return kPictureBar;
    case re::ekBarcode: return kBarCodeBar;
    case re::ekDrawingArea: return kDrawingAreaBar;
    default: return kNoBar;
  }
}

void TElementPropertyBars::ShowElementProperties(re::TSiReportElement* e) {
  element_ = e;
  // Indexed by TBar, so the order must match that enum: kNoBar is 0 and has no widget, kTextBar is
  // 3 and finds BarText.
  QWidget* bars[] = {nullptr, BarRtf, BarObrazek, BarText, BarCara, BarRamecek, BarCarKod, BarPlocha};
  for (QWidget* b : bars)
    if (b) b->hide();
  // Must be set before Fill, which chooses the controls to load by shown_. For a null element the
  // method ends here with everything hidden, and the handlers do nothing because element_ is null.
  shown_ = e ? BarOf(*e) : kNoBar;
  if (!e) return;
  // Qt runs these slots directly inside the setters, so the flag covers all of Fill. Without it,
  // merely selecting an element would write values back and add history steps.
  filling_ = true;
  Fill(*e);
  filling_ = false;
  if (bars[shown_]) bars[shown_]->show();
}

void TElementPropertyBars::Fill(re::TSiReportElement& e) {
  const int flags = e.element_flags;
  switch (shown_) {
    case kRtfBar:
      CBRtfBlok->setChecked(e.IsJustified());
      CBRtfPromVyska->setChecked(e.Grows());
      for (int i = 0; i < 4; ++i) SBRtfRam[i]->setChecked(flags & kFrameBits[i]);
      break;
    case kPictureBar: {
      const bool picture = e.kind == re::ekPicture;
      CBSoubor->setVisible(picture);
      CBSoubor->clear();
      // Only the last part of the path is shown, "logo.png" for "/data/logo.png"; the folder is
      // added again when a file is chosen.
      CBSoubor->setEditText(
          QString::fromStdString(std::filesystem::path(picture ? e.text : std::string()).filename().string()));
      CBPodleOkna->setChecked(flags & re::efBit4);
      CBPomer->setChecked(flags & re::efBit5);
      // Set directly because toggled is emitted only when the check state really changes, so the
      // handler cannot be relied on to update the visibility.
      CBPomer->setVisible(flags & re::efBit4);
      CBPovolitZmenu->setChecked(picture && (flags & re::efBit6));
      CBPovolitZmenu->setVisible(picture);
      break;
    }
    case kTextBar: {
      // A value outside the list shows an empty box and stays untouched in the element until the
      // user chooses a row.
      CBZarovnani->setCurrentIndex(e.alignment >= 0 && e.alignment <= 2 ? e.alignment : -1);
      // These kinds refer to something defined elsewhere, so the box shows the name of the
      // reference and is locked. The other kinds on this bar show their own text and can be
      // edited.
      const bool named = e.kind == re::ekField || e.kind == re::ekFieldLabel || e.kind == re::ekParameter ||
                         e.kind == re::ekFunction;
      // The model's own designer settings win when it has them; otherwise the shared ones decide
      // whether names or descriptions appear.
      const auto& s = model_.designer_settings ? *model_.designer_settings : design::TheDesignerSettings();
      EditTextu->setText(QString::fromStdString(named ? DescriptiveName(model_, e, s.PopisyPol) : e.text));
      EditTextu->setReadOnly(named);
      for (int i = 0; i < 4; ++i) SBTextRam[i]->setChecked(flags & kFrameBits[i]);
      break;
    }
    case kLineBar:
      CBCaraBarva->setCurrentIndex(ColourRow(e.line_colour));
      // The spin box clamps to 1 to 16, so a width of 20 shows as 16. The element keeps 20 until
      // the user changes the box, since the handler is muted during filling.
      SECaraSirka->setValue(e.line_width);
      CBCaraStyl->setCurrentIndex(e.line_style >= 0 && e.line_style <= 3 ? e.line_style : -1);
      for (int i = 0; i < 7; ++i) SBCara[i]->setChecked(flags & (1 << i));
      break;
    case kFrameBar: {
      const int row = ColourRow(e.fill_colour);
      // Whatever the colour, "jiná barva..." gives it back later.
      other_fill_colour_ = e.fill_colour;
      // A colour outside the palette gives -1 and selects row 16. The border colour below has no
      // such row and leaves its box empty instead.
      CBVyplnBarva->setCurrentIndex(row >= 0 ? row : 16);
      CBVyplnStyl->setCurrentIndex(e.fill_style >= 0 && e.fill_style <= 7 ? e.fill_style : -1);
      CBRamBarva->setCurrentIndex(ColourRow(e.line_colour));
      SERamSirka->setValue(e.line_width);
      break;
    }
    case kBarCodeBar:
      // An unlisted type shows as "EAN 13", and a size between two entries shows as the larger
      // one. The element keeps its stored values until a row is chosen.
      CBTypKodu->setCurrentIndex(BarCodeTypeIndex(e.line_style));
      CBKontrolniSoucet->setChecked(flags & re::efBit4);
      CBVelikost->setCurrentIndex(BarSizeIndex(e.line_width));
      CBText->setChecked(flags & re::efBit5);
      CBZnaky->setChecked(flags & re::efBit6);
      EditKod->setText(QString::fromStdString(e.text));
      break;
    case kDrawingAreaBar:
      EditIndex->setText(QString::number(e.number));
      SEZoom->setValue(e.fill_style);
      break;
    case kNoBar:
      break;
  }
}

}  // namespace pel::reportdesigner::properties
