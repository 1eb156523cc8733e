/*
 * Edits the values of one letter and writes them back through the list it belongs to. The
 * constructor builds the controls, ShowLetter fills them from the letter, and signals connected
 * afterwards mark the form changed through ne_GlobalChange. Save takes the fields through
 * ReadFields, stores them in a copy and hands that copy over to the letter once the write
 * succeeds. closeEvent uses the same Save when the user wants the changes kept. The mode, fixed at
 * construction, decides which controls are open and which notes are shown.
 */
#include "reports/wagelettersforms/WageLetterForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/wageassessment/WageAssessmentLetters.h"
#include "ui/viewers/FileInfo.h"

namespace pel::reports::wagelettersforms {

namespace {

// Colours as the house keeps them, blue-green-red.
QColor FromBgr(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
// 11599871 is 0xB0FFFF, which FromBgr splits into red 255, green 255 and blue 176, a pale yellow.
// Reading it as red-green-blue would give a pale blue instead.
const QColor kEntered = FromBgr(11599871);
const QColor kEnteredLocked = FromBgr(1900338);
const QColor kLocked = FromBgr(12704960);

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// An invalid colour, such as a default QColor, clears the style sheet and returns the control to
// its normal look. The whole sheet of the widget is replaced, so no other style can be kept there.
void Paint(QWidget* w, const QColor& c) {
  w->setStyleSheet(c.isValid() ? QStringLiteral("background-color: %1;").arg(c.name()) : QString());
}

bool ReadWhole(const QString& text, std::int32_t& out) {
  const std::string t = core::TrimSpaces(S(text));
  // An empty field counts as the number 0, not as an error.
  if (t.empty()) {
    out = 0;
    return true;
  }
  // from_chars skips no leading blanks, hence the trim above. The end check refuses trailing
  // characters: "12a" stops after 12 and returns false, with 12 already in out. A number too large
  // for 32 bits is refused through ec.
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && end == t.data() + t.size();
}

// Year 0 marks a date not filled in, shown as an empty field.
QString DateShown(core::TYPDATUM d) { return d.ROK == 0 ? QString() : Q(core::DateToDotText(d)); }

}  // namespace

// The form keeps references to the letter and its list, so both must outlive it.
TF_MzVym::TF_MzVym(QWidget* owner, payrolldata::Type_MzdVym_obj& letter, payrolldata::TExtObjectListMzdVym& letters)
    : QDialog(owner), letter_(letter), letters_(letters) {
  setObjectName(QStringLiteral("F_MzVym"));
  // The mode is derived from the missing employee link; ShowLetter relies on it when it
  // dereferences the linked record.
  parameter_mode_ = letter.GetLinkedRecord() == nullptr;
  // Without company parameters variant_ keeps its initial 0.
  if (params::TParam* p = params::CompanyParamsOrNull()) variant_ = p->GetCustomVariantCode();
  setWindowTitle(QString::fromUtf8("Aktualizace údajů pro mzdový (platový) výměr"));
  auto* outer = new QVBoxLayout(this);
  l_Zamestnanec = new QLabel(this);
  l_Zamestnanec->setObjectName(QStringLiteral("l_Zamestnanec"));
  l_OsCislo = new QLabel(this);
  l_OsCislo->setObjectName(QStringLiteral("l_OsCislo"));
  l_Poznamky = new QLabel(this);
  l_Poznamky->setObjectName(QStringLiteral("l_Poznamky"));
  l_Poznamky->setWordWrap(true);
  // The parameter letter's notes stand by the fields they explain.
  const auto note = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
  };
  l_PoznZaklMzda = note("l_PoznZaklMzda");
  l_PoznDne = note("l_PoznDne");
  l_PoznPlatnostOd = note("l_PoznPlatnostOd");
  outer->addWidget(l_Zamestnanec);
  outer->addWidget(l_OsCislo);
  outer->addWidget(l_Poznamky);

  auto* form = new QFormLayout;
  const auto edit = [this](const char* name, int length) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(length);
    return e;
  };
  Cb_Logo = new QComboBox(this);
  Cb_Logo->setObjectName(QStringLiteral("Cb_Logo"));
  // The order of the items matters, because the letter stores the index of the logo and not its
  // name.
  for (const char* logo : wageletters::LetterLogos()) Cb_Logo->addItem(QString::fromUtf8(logo));
  form->addRow(QString::fromUtf8("Logo firmy "), Cb_Logo);
  e_ZaklMzda = edit("e_ZaklMzda", 10);
  form->addRow(QString::fromUtf8("Základní mzda"), e_ZaklMzda);
  form->addRow(QString(), l_PoznZaklMzda);
  auto* rows = new QGridLayout;
  for (int n = 0; n < 5; ++n) {
    // Object names count from 1 while the arrays count from 0: chb_text[0] is named chb_text1.
    const std::string k = std::to_string(n + 1);
    chb_text[n] = new QCheckBox(Q("Text řádek " + k), this);
    chb_text[n]->setObjectName(Q("chb_text" + k));
    De_Text[n] = edit(("De_Text" + k).c_str(), 50);
    De_Castka[n] = edit(("De_Castka" + k).c_str(), 10);
    rows->addWidget(chb_text[n], n, 0);
    rows->addWidget(De_Text[n], n, 1);
    rows->addWidget(new QLabel(QString::fromUtf8("Částka"), this), n, 2);
    rows->addWidget(De_Castka[n], n, 3);
  }
  de_ZpracovanoDne = edit("de_ZpracovanoDne", 10);
  de_PlatnostOd = edit("de_PlatnostOd", 10);
  De_PlatbaDoDne = edit("De_PlatbaDoDne", 2);
  De_PlatbaDoDne->setToolTip(QString::fromUtf8("den, do kdy bude zaslaná mzda na účet"));
  DE_PoziceCastek = edit("DE_PoziceCastek", 3);
  Chb_PlnaMoc = new QCheckBox(QString::fromUtf8("Uvádět u zástupce text na základě plné moci"), this);
  Chb_PlnaMoc->setObjectName(QStringLiteral("Chb_PlnaMoc"));
  Chb_PlnaMoc->setToolTip(QString::fromUtf8("POkud zašktnuto, pak v závorce text u zástupce"));
  auto* dates = new QFormLayout;
  dates->addRow(QString::fromUtf8("Dne"), de_ZpracovanoDne);
  dates->addRow(QString(), l_PoznDne);
  dates->addRow(QString::fromUtf8("Platnost od"), de_PlatnostOd);
  dates->addRow(QString(), l_PoznPlatnostOd);
  dates->addRow(QString::fromUtf8("Výplata do dne"), De_PlatbaDoDne);
  dates->addRow(QString::fromUtf8("Pozice částek  z Leva (mm)"), DE_PoziceCastek);
  outer->addLayout(form);
  outer->addLayout(rows);
  outer->addLayout(dates);
  outer->addWidget(Chb_PlnaMoc);
  auto* buttons = new QHBoxLayout;
  m_Ulozit = new QPushButton(QString::fromUtf8("Uložit"), this);
  m_Ulozit->setObjectName(QStringLiteral("m_Ulozit"));
  // In a dialog push buttons are auto-default, and Enter would click the focused one. Switched off
  // here, Enter reaches keyPressEvent and moves the focus.
  m_Ulozit->setAutoDefault(false);
  m_Zavrit = new QPushButton(QString::fromUtf8("Zavřít"), this);
  m_Zavrit->setObjectName(QStringLiteral("m_Zavrit"));
  m_Zavrit->setAutoDefault(false);
  m_Verze = new QPushButton(QString::fromUtf8("Verze"), this);
  m_Verze->setObjectName(QStringLiteral("m_Verze"));
  m_Verze->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(m_Ulozit);
  buttons->addWidget(m_Zavrit);
  buttons->addWidget(m_Verze);
  outer->addLayout(buttons);
  connect(m_Ulozit, &QPushButton::clicked, this, [this] { (void)Save(); });
  // Goes through closeEvent, so unsaved changes are asked about.
  connect(m_Zavrit, &QPushButton::clicked, this, &QDialog::close);
  connect(m_Verze, &QPushButton::clicked, this, [this] { ui::ShowVersionDialog(this); });

  // The fields are filled before the signals are connected, so this first filling does not count
  // as a change.
  ShowLetter();
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    // textEdited reports typing but not setText, unlike toggled and currentIndexChanged below,
    // which also fire when code changes the value.
    connect(e, &QLineEdit::textEdited, this, [this] { ne_GlobalChange(); });
    // The filter colours the field as the focus enters and leaves it.
    e->installEventFilter(this);
  }
  for (QCheckBox* c : findChildren<QCheckBox*>()) connect(c, &QCheckBox::toggled, this, [this] { ne_GlobalChange(); });
  connect(Cb_Logo, &QComboBox::currentIndexChanged, this, [this] { ne_GlobalChange(); });
  changed_ = false;
  m_Ulozit->setEnabled(false);
}

void TF_MzVym::Lock(QWidget* w, bool locked) {
  w->setEnabled(!locked);
  // eventFilter reads this property to choose the colours, so locking has to go through here and
  // not through setEnabled alone.
  w->setProperty("locked", locked);
  Paint(w, locked ? kLocked : QColor());
}

void TF_MzVym::ShowLetter() {
  // Raised for the whole filling so that ne_GlobalChange ignores signals caused by setting the
  // controls from code.
  showing_ = true;
  const wageletters::TLetterValues v = wageletters::LetterValuesOf(letter_);
  e_ZaklMzda->setText(QString::number(v.base_wage));
  for (std::size_t n = 0; n < 5; ++n) {
    De_Text[n]->setText(Q(v.texts[n]));
    De_Castka[n]->setText(QString::number(v.amounts[n]));
    chb_text[n]->setChecked(v.rows_used[n]);
    chb_text[n]->setEnabled(parameter_mode_);
    // In an ordinary letter with rows 1 and 2 used, rows 3 to 5 are locked; the parameter letter
    // leaves all five open, whatever their check boxes say.
    const bool row_locked = !parameter_mode_ && !v.rows_used[n];
    Lock(De_Text[n], row_locked);
    Lock(De_Castka[n], row_locked);
  }
  de_ZpracovanoDne->setText(DateShown(v.letter_date));
  de_PlatnostOd->setText(DateShown(v.valid_from));
  De_PlatbaDoDne->setText(QString::number(v.pay_day));
  DE_PoziceCastek->setText(QString::number(v.amount_position));
  Lock(DE_PoziceCastek, !parameter_mode_);
  Chb_PlnaMoc->setChecked(v.power_of_attorney);
  Chb_PlnaMoc->setEnabled(parameter_mode_);
  if (variant_ == wageletters::kLogoVariant) {
    // A stored index outside the list falls back to the first logo: with 3 items, both -1 and 3
    // show item 0.
    Cb_Logo->setCurrentIndex(v.logo >= 0 && v.logo < Cb_Logo->count() ? v.logo : 0);
    Lock(Cb_Logo, !parameter_mode_);
    Chb_PlnaMoc->setVisible(true);
  } else {
    // Other variants show the first logo, locked. The power-of-attorney box is hidden but keeps
    // its check, which ReadFields still reads.
    Cb_Logo->setCurrentIndex(0);
    Lock(Cb_Logo, true);
    Chb_PlnaMoc->setVisible(false);
  }
  if (parameter_mode_) {
    l_Zamestnanec->hide();
    l_OsCislo->hide();
    l_Poznamky->setText(QString::fromUtf8(
        "Parametry nastavení údajů - položek mzdového výměru.\n"
        "Pozn.:\r\nS těmito údaji budou výměry naplněny a dále jej budete moc jednotlivě změnit v editaci."));
    l_PoznZaklMzda->setText(
        QString::fromUtf8("Pokud necháte základní mzdu = 0, tak se automaticky doplní z kmenového údaje 12a."));
    l_PoznDne->setText(
        QString::fromUtf8("Pokud necháte prázdné, pak se datum automaticky doplní podle data vytvoření."));
    l_PoznPlatnostOd->setText(QString::fromUtf8(
        "Pokud necháte prázdné, pak se datum automaticky doplní podle prvního dne následujícího měsíce."));
  } else {
    // The pointer can be dereferenced because this branch is reached only when the constructor
    // found a linked record.
    master::Type_Kmen_obj& m = *letter_.GetLinkedRecord();
    l_Zamestnanec->setText(Q("Zaměstnanec: " + core::TrimSpaces(m.ItemTextByCode(2999, 0))));
    l_OsCislo->setText(Q("Os. číslo: " + core::TrimSpaces(m.ItemTextByCode(2, 0))));
    for (QLabel* l : {l_Poznamky, l_PoznZaklMzda, l_PoznDne, l_PoznPlatnostOd}) l->hide();
  }
  showing_ = false;
}

// Once raised, the mark stays until a successful save or until the user declines to save on
// closing; typing the old value back does not lower it.
void TF_MzVym::ne_GlobalChange() {
  if (showing_) return;
  changed_ = true;
  m_Ulozit->setEnabled(true);
}

bool TF_MzVym::ReadFields(wageletters::TLetterValues& v) {
  // Starting from the letter's present values keeps whatever the form has no control for. On a
  // false return v may be partly filled and must not be stored.
  v = wageletters::LetterValuesOf(letter_);
  const auto whole = [](QLineEdit* e, const char* what, std::int32_t& out) {
    // The first refused field ends the reading, after a message quoting its text and with the
    // focus set on it.
    if (ReadWhole(e->text(), out)) return true;
    (void)core::InformOk("Chyba", std::string(what) + " není správně: " + S(e->text()));
    e->setFocus();
    return false;
  };
  const auto date = [](QLineEdit* e, const char* what, core::TYPDATUM& out) {
    if (core::TypedDotTextToDate(core::TrimSpaces(S(e->text())), true, out)) return true;
    (void)core::InformOk("Chyba", std::string(what) + " není správně: " + S(e->text()));
    e->setFocus();
    return false;
  };
  if (!whole(e_ZaklMzda, "Základní mzda", v.base_wage)) return false;
  for (std::size_t n = 0; n < 5; ++n) {
    if (!whole(De_Castka[n], "Částka", v.amounts[n])) return false;
    v.texts[n] = S(De_Text[n]->text());
    v.rows_used[n] = chb_text[n]->isChecked();
  }
  if (!date(de_ZpracovanoDne, "Datum", v.letter_date) || !date(de_PlatnostOd, "Platnost od", v.valid_from))
    return false;
  // Both numbers are parsed into locals first, so neither reaches v when one of them is refused.
  std::int32_t day = 0, position = 0;
  if (!whole(De_PlatbaDoDne, "Výplata do dne", day) || !whole(DE_PoziceCastek, "Pozice částek", position))
    return false;
  v.pay_day = day;
  v.amount_position = position;
  v.logo = Cb_Logo->currentIndex();
  v.power_of_attorney = Chb_PlnaMoc->isChecked();
  // This check needs the complete set of values, so it runs after each field has been parsed; its
  // message names the problem, but no field gets the focus.
  if (const std::string problem = LetterValuesProblem(v); !problem.empty()) {
    (void)core::InformOk("Chyba", problem);
    return false;
  }
  return true;
}

bool TF_MzVym::Save() {
  wageletters::TLetterValues v;
  if (!ReadFields(v)) return false;
  // Stored into a copy: a write the file refuses leaves the letter as the
  // file still has it.
  payrolldata::Type_MzdVym_obj stored;
  stored.Record() = letter_.Record();
  // The copy takes over the position too, so that the write goes to the letter's own record.
  stored.SetPosition(letter_.Position());
  wageletters::StoreLetterValues(stored, v, parameter_mode_, variant_);
  // A failed write leaves changed_ set and the save button enabled, so the user can try again and
  // closing still asks.
  if (!letters_.WriteRecord(stored)) return false;
  letter_.Record() = stored.Record();
  changed_ = false;
  m_Ulozit->setEnabled(false);
  return true;
}

void TF_MzVym::closeEvent(QCloseEvent* event) {
  if (!changed_) {
    event->accept();
    return;
  }
  // No discards the changes, and Yes closes only if Save succeeds. Cancel, a refused value or a
  // failed write keeps the form open with the typed text.
  const int answer = core::InformYesNoCancel("Dotaz", "Chcete uložit provedené změny?", true);
  if (answer == core::mrNo) {
    changed_ = false;
    event->accept();
  } else if (answer == core::mrYes && Save()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TF_MzVym::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();  // through the close question
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter moves to the next control and Shift+Enter to the previous one.
    focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
    return;
  }
  QDialog::keyPressEvent(event);
}

// The filter only repaints; the event is passed on, so the field still handles its focus as usual.
bool TF_MzVym::eventFilter(QObject* watched, QEvent* event) {
  if (auto* w = qobject_cast<QWidget*>(watched)) {
    const bool locked = w->property("locked").toBool();
    if (event->type() == QEvent::FocusIn) Paint(w, locked ? kEnteredLocked : kEntered);
    else if (event->type() == QEvent::FocusOut) Paint(w, locked ? kLocked : QColor());
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pel::reports::wagelettersforms
