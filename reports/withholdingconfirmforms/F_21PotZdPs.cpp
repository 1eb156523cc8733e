/*
 * Builds and runs the form that edits one confirmation record. BuildControls ties each editable
 * widget to a load and a store function in bound_, and LoadControls, StoreControls and
 * EnableFields all walk that one list. Saving moves the widgets' values into the record, writes it
 * through the list and puts the old values back if the write is refused. Closing settles unsaved
 * changes first and then gives the file back. ShowWithholdingConfirmationEditor looks the record
 * up and shows the form, or passes it to the hook when one is set.
 */
#include "reports/withholdingconfirmforms/F_21PotZdPs.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <charconv>
#include <cmath>
#include <utility>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/certificates/withholding_certificates.h"
#include "reports/frame/FileBuildParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/withholdingconfirm/WithholdingConfirmationFile.h"
#include "ui/viewers/FileInfo.h"

namespace pel::reports::withholdingconfirmforms {

using payrolldata::TExtObjectListPotZdPs;
using payrolldata::Type_PotZdPs_obj;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

// The form's picture is scaled to this size, and the panel takes the same width and at least this
// height, so picture and fields share one area.
constexpr int kPictureWidth = 826;
constexpr int kPictureHeight = 1169;

// The hook lives in the state of the current application context. It starts as an empty function,
// which means the modal default. The reference lets callers both read and replace it.
TWithholdingEditorHook& EditorHook() {
  struct TState : TWithholdingEditorHook {};
  return base::CurrentAppContext().LayerState<TState>();
}

}  // namespace

// The controls must be built before they are loaded, because loading walks the bindings and looks
// up widgets by name.
TF_21PZPs::TF_21PZPs(TExtObjectListPotZdPs& list, Type_PotZdPs_obj& record, QWidget* owner)
    : TScrolledRecordEditor(list, kWithholdingEditorBusyText, kPictureHeight, Rounding::Nearest, owner),
      record_(record) {
  setObjectName("TF_21PZPs");
  setWindowTitle(qs(kWithholdingEditorCaption));
  resize(860, 900);
  BuildControls();
  LoadControls();
}

TF_21PZPs::~TF_21PZPs() = default;

void TF_21PZPs::BuildControls() {
  (void)BuildFrame("MainMenu1");
  // The picture is created first and kept out of the layout, so the group boxes added later lie
  // over it as siblings higher in the stack.
  auto* picture = new QLabel(panel_);
  picture->setObjectName("Image1");
  picture->setGeometry(0, 0, kPictureWidth, kPictureHeight);
  // Without start parameters, or when the picture can't be loaded, the label stays empty and the
  // fields work the same.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    const QPixmap form(qs(sp->GetForm5460A12ImagePath(false)));
    if (!form.isNull()) picture->setPixmap(form.scaled(kPictureWidth, kPictureHeight));
  }
  auto* fields = new QVBoxLayout(panel_);

  // The stored functions refer to the record through r after this method has returned, which is
  // why the record must outlive the form. The item code is captured by value, since it is a
  // parameter that ends with the call.
  Type_PotZdPs_obj& r = record_;
  using Load = std::function<std::string()>;
  using Store = std::function<void(const std::string&)>;
  const auto text = [&r](int code) {
    return std::pair{Load([&r, code] { return r.Text(code); }),
                     Store([&r, code](const std::string& s) { r.SetText(code, core::TrimSpaces(s)); })};
  };
  const auto amount = [&r](int code) {
    return std::pair{Load([&r, code] { return std::to_string(r.Amount(code)); }),
                     Store([&r, code](const std::string& s) { r.SetAmount(code, ParseNumber(s)); })};
  };
  const auto date = [&r](int code) {
    return std::pair{Load([&r, code] { return core::DateToDotTextBlank(r.Date(code)); }),
                     Store([&r, code](const std::string& s) {
                       core::TYPDATUM d{};
                       // A text that can't be read as a date stores nothing, so the record keeps
                       // the date it had.
                       if (core::DotTextToDate(core::TrimSpaces(s), true, d)) r.SetDate(code, d);
                     })};
  };
  // The code serves as an index into the texts when loading and is read from the text's start when
  // storing. The two agree as long as the number that opens a text equals its index.
  const auto residence = [&r] {
    return std::pair{Load([&r] {
                       const auto& texts = withholdingconfirm::WithholdingResidenceTexts();
                       // A code beyond the known texts shows the first one instead of reading past
                       // the end.
                       return r.Residence() < texts.size() ? texts[r.Residence()] : texts[0];
                     }),
                     // The code is the text before the first dot.
                     Store([&r](const std::string& s) {
                       r.SetResidence(static_cast<std::uint8_t>(ParseNumber(s.substr(0, s.find('.')))));
                     })};
  };
  enum class Kind { Text, Number, Date, Residence };
  struct Row {
    const char* caption;
    const char* control;
    Kind kind;
    std::pair<Load, Store> io;
  };
  // Makes one captioned box of rows. The rows are taken by value, so their load and store
  // functions can be moved into bound_ without touching the caller's.
  const auto group = [&](const char* caption, std::vector<Row> rows) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), panel_);
    auto* f = new QFormLayout(box);
    for (Row& row : rows) {
      QWidget* w = nullptr;
      if (row.kind == Kind::Residence) {
        auto* c = new QComboBox(box);
        for (const std::string& t : withholdingconfirm::WithholdingResidenceTexts()) c->addItem(qs(t));
        connect(c, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
        w = c;
      } else {
        auto* e = new QLineEdit(box);
        if (row.kind == Kind::Number) e->setValidator(new QIntValidator(e));
        if (row.kind == Kind::Date) e->setPlaceholderText("DD.MM.RRRR");
        connect(e, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
        w = e;
      }
      w->setObjectName(row.control);
      f->addRow(QString::fromUtf8(row.caption), w);
      // A widget listed here is loaded, stored and enabled with the rest; the map below serves
      // lookups by control name.
      bound_.push_back({w, std::move(row.io.first), std::move(row.io.second)});
      controls_[row.control] = w;
    }
    fields->addWidget(box);
  };
  using namespace payrolldata;
  group("Poplatník", {{"Příjmení", "se_KmPrijmeni", Kind::Text, text(kPzpsSurname)},
                      {"Jméno", "se_KmKrestni", Kind::Text, text(kPzpsFirstName)},
                      {"Rodné číslo / datum narození", "se_KmRodneCisloNNar", Kind::Text, text(kPzpsBirthOrDate)},
                      {"Bydliště", "se_KmBydliste", Kind::Text, text(kPzpsAddress)},
                      {"PSČ", "se_kmPSC", Kind::Text, text(kPzpsPostcode)},
                      {"Rezident", "cb_KmRezident", Kind::Residence, residence()},
                      {"Za měsíce", "se_ZaMesice", Kind::Text, text(kPzpsMonths)}});
  group("Příjmy a daň", {{"Úhrn příjmů", "ne_UhrnPrij", Kind::Number, amount(kPzpsIncome)},
                         {"Úhrn příjmů do 31. ledna", "ne_UhrnPrijDo31", Kind::Number, amount(kPzpsIncomeBy31January)},
                         {"Skutečně sražená daň", "ne_SkutSraz", Kind::Number, amount(kPzpsTaxWithheld)},
                         {"Nahrazuje potvrzení ze dne", "de_NahrazujeZe", Kind::Date, date(kPzpsReplacesDate)},
                         {"Vystaveno dne", "de_Vystaveno", Kind::Date, date(kPzpsIssueDate)}});
  // A number field shows its value as a whole number once it is left.
  for (const char* name : {"ne_UhrnPrij", "ne_UhrnPrijDo31", "ne_SkutSraz"}) {
    // The names must match rows of Kind::Number above: operator[] gives a null pointer for an
    // unknown name, and the cast does not check the widget's type.
    auto* e = static_cast<QLineEdit*>(controls_[name]);
    connect(e, &QLineEdit::editingFinished, this, [e] {
      const QString normal = QString::number(ParseNumber(ss(e->text())));
      // Setting the text moves the cursor and clears the undo history, so it is done only when the
      // text really differs.
      if (e->text() != normal) e->setText(normal);
    });
  }
  auto* payer = new QGroupBox(QString::fromUtf8("Plátce daně"), panel_);
  auto* pf = new QFormLayout(payer);
  // The payer's fields go into controls_ but not into bound_. They are therefore filled by name,
  // stay out of the record and are not enabled for editing.
  const std::pair<const char*, const char*> shown[] = {
      {"e_ParamPodnNazev", "Název"},        {"e_ParamUliceCisloDomu", "Ulice a číslo"},
      {"e_ParamPscObec", "PSČ a obec"},     {"e_ParamDIC", "DIČ"},
      {"e_UcetniJmeno", "Vyplnil - jméno"}, {"e_UcetniPrijmeni", "příjmení"},
      {"e_UcetniTelefon", "telefon"}};
  for (const auto& [name, caption] : shown) {
    auto* e = new QLineEdit(payer);
    e->setObjectName(name);
    e->setReadOnly(true);
    pf->addRow(QString::fromUtf8(caption), e);
    controls_[name] = e;
  }
  fields->addWidget(payer);
  fields->addStretch(1);
  panel_->setFixedWidth(kPictureWidth);
  // Measured after all boxes are in the layout, so that the panel grows past the picture's height
  // when the fields need more room.
  panel_->resize(kPictureWidth, std::max(kPictureHeight, panel_->sizeHint().height()));
  panel_->move(0, PanelTopFor(1));
}

void TF_21PZPs::LoadControls() {
  loading_ = true;
  for (const Bound& b : bound_) {
    const std::string value = b.load();
    if (auto* c = qobject_cast<QComboBox*>(b.widget)) {
      // findText gives -1 for a text that is not in the box; the maximum turns that into 0, the
      // first entry.
      c->setCurrentIndex(std::max(c->findText(qs(value)), 0));
    } else if (auto* e = qobject_cast<QLineEdit*>(b.widget)) {
      e->setText(qs(value));
    }
  }
  PutEmployerAndFiller([this](const char* control, const std::string& text) {
    static_cast<QLineEdit*>(controls_[control])->setText(qs(text));
  });
  loading_ = false;
  // Filling the widgets fires the same change signals as typing, so the form is marked unmodified
  // after the filling, not before.
  modified_ = false;
  m_Ulozit->setEnabled(false);
  SetEditing(false);
}

void TF_21PZPs::StoreControls() {
  for (const Bound& b : bound_) {
    if (auto* c = qobject_cast<QComboBox*>(b.widget)) {
      b.store(ss(c->currentText()));
    } else if (auto* e = qobject_cast<QLineEdit*>(b.widget)) {
      b.store(ss(e->text()));
    }
  }
}

void TF_21PZPs::EnableFields(bool on) {
  for (const Bound& b : bound_) b.widget->setEnabled(on);
}

bool TF_21PZPs::Save(bool closing) {
  // The record changes only with a successful write: a refused one leaves
  // the list's copy as the file has it.
  const Type_PotZdPs_obj::Data before = record_.Record();
  // The copy of the record above must be taken first, because this call overwrites the record
  // field by field.
  StoreControls();
  if (!list_.WriteCertificate(record_)) {
    // Only the record goes back; the widgets keep what the user typed, so the save can be tried
    // again.
    record_.Record() = before;
    return false;
  }
  return Written(closing);
}

// An enabled "Editovat" means that editing has not begun. While editing, the event is accepted
// without scrolling.
void TF_21PZPs::wheelEvent(QWheelEvent* event) {
  // The wheel scrolls the view-only form only.
  if (m_Editovat->isEnabled()) {
    // One event moves the bar by one step whatever its size: a delta of -120 gives 1, 240 gives
    // -1, and 0 leaves the bar where it is.
    const int step = event->angleDelta().y() < 0 ? 1 : event->angleDelta().y() > 0 ? -1 : 0;
    scroll_->setValue(scroll_->value() + step);
  }
  event->accept();
}

void TF_21PZPs::closeEvent(QCloseEvent* event) {
  if (modified_) {
    const int answer = core::InformYesNoCancel("Dotaz", "Chcete uložit provedené změny?", true);
    // Save runs only after a "yes". Cancelling, or a write that fails, keeps the window open with
    // its changes.
    if (answer == core::mrStorno || (answer == core::mrYes && !Save(true))) {
      event->ignore();
      return;
    }
    if (answer != core::mrYes) {
      // "Ne": the fields' changes go; the record stays as the file has it.
      modified_ = false;
    }
  }
  // Reached on every path that really closes the window, and not when the close was refused above.
  GiveFileBack();
  event->accept();
}

void ShowWithholdingConfirmationEditor(TExtObjectListPotZdPs& list, std::int32_t personal_number) {
  Type_PotZdPs_obj* record = list.FindByPersonalNumber(personal_number);
  if (record == nullptr) return;
  TF_21PZPs form(list, *record);
  // An empty hook counts as false and leads to the modal run. A hook gets a form that lives on
  // this function's stack, so it must not keep the reference after it returns.
  if (EditorHook()) {
    EditorHook()(form);
  } else {
    form.exec();
  }
}

TWithholdingEditorHook SetWithholdingEditorHook(TWithholdingEditorHook hook) {
  // Returns the previous hook so that the caller can restore it later; passing an empty one brings
  // the modal default back.
  return std::exchange(EditorHook(), std::move(hook));
}

}  // namespace pel::reports::withholdingconfirmforms
