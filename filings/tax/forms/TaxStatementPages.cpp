/*
 * Builds the three editing windows for the pages of a withheld-tax statement, all working on one
 * statement object. Each page's constructor lays controls over a scanned picture, binds each to a
 * record field and ends by filling them from the record. User input marks the page as changed, and
 * pages 2 and 3 recompute their derived fields at once. Typed values reach the record at a save,
 * which checks them into a work copy, puts that into the record and writes the file, restoring the
 * old record if the write fails. The openers at the end create a page and run it through a
 * replaceable shower.
 */
#include "filings/tax/forms/TaxStatementPages.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/inform/window_metrics.h"
#include "core/text/S_STR.h"
#include "filings/tax/TaxStatement.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "records/builtin/territorial_code_tables.h"

namespace pel::filings::tax {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

void ExecPage(TTaxStatementPage& page) { (void)page.exec(); }
// Shared by the whole process and read at each opening, so a replaced shower holds for all three
// openers until it is set again.
TTaxPageShower g_shower = ExecPage;

// The code of a choice entry: the text before the first dot.
std::string CodeOf(const std::string& entry) {
  // "B...řádné" gives "B"; an entry without a dot, such as "GA" or "A ", is its own code, trailing
  // blank included.
  const auto dot = entry.find('.');
  return dot == std::string::npos ? entry : entry.substr(0, dot);
}

std::string PagePicture(int page) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters there is no path, and the page opens on its bare panel.
  if (!sp) return {};
  if (page == 1) return sp->GetForm5459Page1ImagePath(0);
  if (page == 2) return sp->GetForm5459Page2ImagePath(0);
  return sp->GetForm5459Page3ImagePath(0);
}

// The sizes of the scanned pages, which the panel keeps without them.
QSize PictureSize(int page) {
  if (page == 1) return {672, 886};
  if (page == 2) return {1100, 753};
  return {681, 605};
}

// The fields the statement record gives no descriptor of its own.
TTaxField EmployeesField(int month) {
  // The counts are two bytes each and follow one another: month 1 lies at the base offset, month
  // 12 at base + 22. A month outside 1..12 would address other bytes of the record.
  return TTaxField{5945 + month, "", static_cast<std::uint16_t>(vd6::kEmployeesOffset + 2 * (month - 1)),
                   TaxFieldKind::UInt16, 0};
}
// The row counts from 1, and at is the byte position inside the row. Page 1 uses 0 for the date, 4
// for the month byte, and 5 and 9 for two 32-bit amounts, so the values are packed without
// padding.
std::uint16_t RefundAt(int row, int at) {
  return static_cast<std::uint16_t>(vd6::kRefundRowsOffset + vd6::kRefundRowSize * (row - 1) + at);
}
constexpr TTaxField kAnnexCount{6130, "", 496, TaxFieldKind::Byte, 0};

// Columns count from 1 and the array from 0, so the sum of column 4 stands at index 3.
std::array<std::int32_t, kTaxStatementColumns> StoredSums(const Type_DanPrijVyuct_obj& r) {
  std::array<std::int32_t, kTaxStatementColumns> sums{};
  for (int c = 1; c <= kTaxStatementColumns; ++c) sums[static_cast<std::size_t>(c - 1)] = r.ColumnSum(c);
  return sums;
}

// Two digits with a leading zero, 3 as "03". Page 2 builds object names from it:
// ne_MesicSloupec_03_4 is month 3, column 4.
QString MonthName(int m) { return QString("%1").arg(m, 2, 10, QChar('0')); }

}  // namespace

// Gives the panel's top inside the viewport; each step moves it by a hundredth of the hidden
// height. A picture 886 high in a viewport of 586 hides 300: position 1 gives 4 - 3 = 1, position
// 50 gives 4 - 150 = -146, position 100 gives -296. With a viewport taller than the picture the
// difference is negative and the panel moves down instead.
int TaxPageTopForScroll(int position, int picture_height, int visible_height) {
  return 4 - static_cast<int>(std::lround(static_cast<double>(position) * (picture_height - visible_height) / 100.0));
}

// Gives the panel's edge on one axis and the position its bar should then show. With a panel of
// 753, a viewport of 553, divisor 50 and far 40, position 10 gives -40, position 40 gives -160 -
// 20 = -180, and position 50 gives -220. Positions up to 1 put the panel at 0.
TTaxPageOffset TaxPage2Offset(int position, int picture_size, int visible_size, int divisor, int far) {
  if (position <= 1) return {0, position < 1 ? 1 : position};
  const int v =
      -static_cast<int>(std::lround(static_cast<double>(picture_size - visible_size) * position / divisor));
  // A positive edge means the viewport is larger than the panel: there is nothing to scroll, so
  // the panel stays at 0 and the bar goes back to 1.
  if (v > 0) return {0, 1};
  return {position >= far ? v - 20 : v, position};
}

// Returns the shower in force until now, so a caller can put it back later; an empty one restores
// the modal exec().
TTaxPageShower SetTaxPageShower(TTaxPageShower shower) {
  TTaxPageShower before = g_shower;
  g_shower = shower ? shower : ExecPage;
  return before;
}

// ---- the common page ------------------------------------------------------------

TTaxStatementPage::TTaxStatementPage(QWidget* owner, TDanPrijVyuct_obj& statement, const char* name,
                                     const char* caption, int page)
    : QDialog(owner), statement_(statement) {
  // Sets up the menu, viewport and picture common to the pages. The viewport is not put into the
  // layout here: each page adds it beside its own scroll bars.
  setObjectName(name);
  setWindowTitle(QString::fromUtf8(caption));
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  menu->setObjectName("mDPvyuctMenu");
  save_ = menu->addAction(QString::fromUtf8("Uložit"));
  save_->setObjectName("m_Ulozit");
  QAction* close_action = menu->addAction(QString::fromUtf8("Zavřít"));
  close_action->setObjectName("m_Zavrit");
  connect(save_, &QAction::triggered, this, &TTaxStatementPage::m_UlozitClick);
  connect(close_action, &QAction::triggered, this, &TTaxStatementPage::m_ZavritClick);
  layout->setMenuBar(menu);

  viewport_ = new QWidget(this);
  viewport_->setObjectName("ScrollBox");
  // The panel is a child of the viewport but in no layout. Pages scroll by moving it, and they
  // have to size it themselves.
  panel_ = new QWidget(viewport_);
  panel_->setObjectName("PanelObrazek");
  picture_ = new QLabel(panel_);
  picture_->setObjectName("Image1");
  const QSize size = PictureSize(page);
  const std::string path = PagePicture(page);
  // The error_code form keeps a failed file lookup from throwing; an absent or unreadable picture
  // just leaves the label empty.
  std::error_code ec;
  if (!path.empty() && std::filesystem::exists(path, ec)) {
    QPixmap pixmap(Q(path));
    if (!pixmap.isNull()) picture_->setPixmap(pixmap);
  }
  // The size comes from the table and not from the loaded file, so the panel is equally large with
  // or without a picture.
  picture_->setGeometry(0, 0, size.width(), size.height());
  panel_->resize(size);
  picture_->lower();
}

TTaxStatementPage::~TTaxStatementPage() = default;

// Creates an edit limited to the range of the field's storage and binds it. textEdited comes from
// the user's typing and not from setText, so values set by the program do not mark the page as
// changed.
QLineEdit* TTaxStatementPage::AddNumber(QWidget* parent, const char* name, const TTaxField& field) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  // A validator lets unfinished input stand, such as an empty text or a lone minus in a signed
  // field, so the save has to check the value again.
  if (field.kind == TaxFieldKind::UInt16)
    edit->setValidator(new QIntValidator(0, 65535, edit));
  else if (field.kind == TaxFieldKind::Byte)
    edit->setValidator(new QIntValidator(0, 255, edit));
  else
    edit->setValidator(new QIntValidator(INT_MIN, INT_MAX, edit));
  edit->setAlignment(Qt::AlignRight);
  connect(edit, &QLineEdit::textEdited, this, &TTaxStatementPage::ne_GlobalChange);
  bound_.push_back({edit, field, Kind::Number});
  return edit;
}

QLineEdit* TTaxStatementPage::AddText(QWidget* parent, const char* name, const TTaxField& field) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(field.capacity);
  connect(edit, &QLineEdit::textEdited, this, &TTaxStatementPage::ne_GlobalChange);
  bound_.push_back({edit, field, Kind::Text});
  return edit;
}

// There is no validator here: the text is parsed at the save, where a bad date is refused.
QLineEdit* TTaxStatementPage::AddDate(QWidget* parent, const char* name, const TTaxField& field) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(10);
  connect(edit, &QLineEdit::textEdited, this, &TTaxStatementPage::ne_GlobalChange);
  bound_.push_back({edit, field, Kind::Date});
  return edit;
}

QComboBox* TTaxStatementPage::AddChoice(QWidget* parent, const char* name, const TTaxField& field,
                                        const std::vector<std::string>& entries) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  for (const std::string& e : entries) combo->addItem(Q(e));
  // activated comes from the user's choice and not from setCurrentIndex, so filling the page does
  // not count as a change. Choosing the same entry again does.
  connect(combo, &QComboBox::activated, this, &TTaxStatementPage::ne_GlobalChange);
  bound_.push_back({combo, field, Kind::Choice});
  return combo;
}

// An opaque label laid over a part of the page that is not used. It is not bound, so filling and
// saving pass it by.
QLabel* TTaxStatementPage::AddUnoccupied(QWidget* parent, const char* name) {
  auto* label = new QLabel(QString::fromUtf8(kTaxPageUnoccupied), parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::Panel);
  label->setAutoFillBackground(true);
  return label;
}

// The edit can be neither typed in nor focused, but it stays bound: the value it shows is written
// to the record at a save.
void TTaxStatementPage::SetReadOnlyNumber(QLineEdit* edit) {
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
}

// Reads an edit for the recomputations. Empty, unfinished or too large text counts as 0, so a
// half-typed "-" leaves that cell out of a total instead of raising an error. The save does its
// own, stricter parsing.
std::int32_t TTaxStatementPage::FieldValue(const QLineEdit* edit) {
  bool ok = false;
  const int v = edit->text().trimmed().toInt(&ok);
  return ok ? v : 0;
}

void TTaxStatementPage::SetFieldValue(QLineEdit* edit, std::int32_t value) {
  // The computed fields are read-only; the update is the program's own.
  edit->setText(QString::number(value));
}

// Fills the bound controls from the record. Codes that a list lacks are gathered and reported in a
// single message after the last control is filled.
void TTaxStatementPage::ShowRecordInEdits() {
  std::string missing;
  for (const Bound& b : bound_) {
    if (auto* combo = qobject_cast<QComboBox*>(b.control)) {
      // Numeric fields are compared by their decimal text, so a stored month 0 finds the entry
      // "0".
      const std::string code = b.field.kind == TaxFieldKind::Text || b.field.kind == TaxFieldKind::Char
                                   ? statement_.Text(b.field)
                                   : std::to_string(statement_.Int(b.field));
      // The first pass takes the first entry that matches once blanks are trimmed. For text fields
      // the second pass replaces that result when an entry matches exactly, blanks included.
      int found = -1;
      for (int i = 0; i < combo->count() && found < 0; ++i)
        if (core::TrimSpaces(CodeOf(combo->itemText(i).toStdString())) == core::TrimSpaces(code)) found = i;
      // A text code compares as stored first ("A " before "A").
      for (int i = 0; i < combo->count() && b.field.kind == TaxFieldKind::Text; ++i)
        if (CodeOf(combo->itemText(i).toStdString()) == code) found = i;
      // With -1 the box shows no choice. StoreEditsInRecord skips such a box, so opening and
      // saving the page does not lose the unknown code.
      combo->setCurrentIndex(found);
      if (found < 0) {
        if (!missing.empty()) missing += "\r\n";
        missing += "Ve zdrojové tabulce pro údaj: \"" + combo->objectName().toStdString() + "\" není hodnota: \"" +
                   code + "\" - doplňte si zdrojovou tabulku nebo vyberte jinou hodnotu";
      }
      continue;
    }
    auto* edit = static_cast<QLineEdit*>(b.control);
    switch (b.kind) {
      case Kind::Date: edit->setText(Q(core::DateToDotTextBlank(statement_.Date(b.field)))); break;
      case Kind::Text: edit->setText(Q(statement_.Text(b.field))); break;
      default: edit->setText(QString::number(statement_.Int(b.field))); break;
    }
  }
  if (!missing.empty()) platform::show_message(platform::kInfoCaption, missing, 'W');
}

// Goes through the controls in the order they were bound and stops at the first refused value,
// with a message and the focus on that field. Read-only and hidden edits are bound too, so
// computed values are stored along with typed ones.
bool TTaxStatementPage::StoreEditsInRecord() {
  // Every value is checked before the record takes any, so a refused
  // value leaves the record as it was.
  Type_DanPrijVyuct_obj work;
  // Starting from the whole record keeps the values of fields this page has no control for.
  work.CopyRecordFrom(statement_.RecordBuffer());
  for (const Bound& b : bound_) {
    if (auto* combo = qobject_cast<QComboBox*>(b.control)) {
      // A stored code the list lacks stays as it is.
      if (combo->currentIndex() < 0) continue;
      // The code is taken as listed: "A " keeps its blank, and "B...řádné" becomes "B".
      const std::string code = CodeOf(combo->currentText().toStdString());
      if (b.field.kind == TaxFieldKind::Text || b.field.kind == TaxFieldKind::Char) {
        work.SetText(b.field, code);
      } else {
        bool ok = false;
        const int v = QString::fromStdString(code).toInt(&ok);
        // A code that is no number is stored as 0.
        work.SetInt(b.field, ok ? v : 0);
      }
      continue;
    }
    auto* edit = static_cast<QLineEdit*>(b.control);
    // The trimmed text serves the date and number checks; the text case below stores the edit's
    // content with its blanks.
    const std::string text = core::TrimSpaces(edit->text().toStdString());
    switch (b.kind) {
      case Kind::Date: {
        core::TYPDATUM date{};
        if (!core::DotTextToDate(text, true, date)) {
          (void)core::InformOk("Chyba", "Chybné datum: " + text);
          edit->setFocus();
          return false;
        }
        work.SetDate(b.field, date);
        break;
      }
      case Kind::Text: work.SetText(b.field, edit->text().toStdString()); break;
      default: {
        bool ok = true;
        // An empty number is stored as 0, with ok still true. Parsing to 64 bits lets one range
        // check serve the numeric kinds: in a UInt16 field 65535 passes and 65536 is refused.
        const long long v = text.empty() ? 0 : edit->text().trimmed().toLongLong(&ok);
        long long low = INT_MIN, high = INT_MAX;
        if (b.field.kind == TaxFieldKind::UInt16) low = 0, high = 65535;
        if (b.field.kind == TaxFieldKind::Byte) low = 0, high = 255;
        if (!ok || v < low || v > high) {
          (void)core::InformOk("Chyba", "Chybné číslo: " + text);
          edit->setFocus();
          return false;
        }
        work.SetInt(b.field, static_cast<std::int32_t>(v));
      }
    }
  }
  statement_.CopyRecordFrom(work.RecordBuffer());
  return true;
}

// A message is given here just for a read-only statement; after another failure the caller gets
// false without one. Putting the old record back is the caller's task.
bool TTaxStatementPage::WriteStatement() {
  if (statement_.WriteRecord()) return true;
  if (statement_.IsReadOnly())
    (void)core::InformOk("Chyba", "Data jsou otevřena pouze pro prohlížení, změny nelze uložit.");
  return false;
}

// Has to be the last step of a page's constructor. A control bound after it would stay blank, and
// a save would then store that blank.
void TTaxStatementPage::FinishCreation() {
  ShowRecordInEdits();
  SetModified(false);
}

// The flag and the menu item change together, so saving is offered only while something has
// changed.
void TTaxStatementPage::SetModified(bool modified) {
  modified_ = modified;
  save_->setEnabled(modified);
}

void TTaxStatementPage::ne_GlobalChange() { SetModified(true); }

// The page's checks run before anything is touched. The copy is taken before the edits go in,
// because the record already holds the new values when the file is written. After a failure the
// page stays marked as changed, so closing it asks again.
bool TTaxStatementPage::SaveData() {
  if (!KontrolyPredPripUlozenim()) return false;
  Type_DanPrijVyuct_obj before;
  before.CopyRecordFrom(statement_.RecordBuffer());
  if (!StoreEditsInRecord()) return false;
  if (!WriteStatement()) {
    // What the file does not hold is not kept in memory either: the other
    // pages, the print and the export see the saved values.
    statement_.CopyRecordFrom(before.RecordBuffer());
    return false;
  }
  SetModified(false);
  return true;
}

// Yes closes the page only if the save succeeds. No closes it and drops the typed values, which
// have not reached the record. Any other answer keeps it open.
bool TTaxStatementPage::FormCloseQuery() {
  if (!modified_) return true;
  const int answer = core::InformYesNoCancel("Dotaz", kTaxPageSaveQuestion, true);
  if (answer == core::mrYes) return SaveData();
  return answer == core::mrNo;
}

void TTaxStatementPage::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery()) {
    event->accept();
    QDialog::closeEvent(event);
  } else {
    // Ignoring the event keeps the window open, with its edits, after a cancel or a failed save.
    event->ignore();
  }
}

void TTaxStatementPage::FormShow() { core::RaiseNotesWindow(this); }

void TTaxStatementPage::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// ---- page 1 ----------------------------------------------------------------------

namespace {

// The letter before the dots is what the record stores; the rest is there for the user to read.
const std::vector<std::string>& KindsOfSettlement() {
  static const std::vector<std::string> v = {"B...řádné", "O...řádné-opravné", "D...dodatečné",
                                             "E...dodatečné-opravné"};
  return v;
}
const std::vector<std::string>& DistinguishingCodes() {
  // Single letters are padded to two characters, the form that the exact comparison in
  // ShowRecordInEdits looks for.
  static const std::vector<std::string> v = {"--", "A ", "B ", "C ", "D ", "E ", "F ", "GA", "GB", "GC",
                                             "GD", "GE", "GF", "H ", "I ", "J ", "K ", "L ", "M "};
  return v;
}
const std::vector<std::string>& Months() {
  // The entry "0" lets a refund row with no month show a choice instead of being reported as
  // missing from the list.
  static const std::vector<std::string> v = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
  return v;
}

// A page's grid with its labels: the label at column c, the field beside it.
void Put(QGridLayout* g, int row, int column, const char* label, QWidget* field) {
  // A null label leaves its cell free for the caller to fill, while the field still goes to column
  // + 1.
  if (label) g->addWidget(new QLabel(QString::fromUtf8(label), field->parentWidget()), row, column);
  g->addWidget(field, row, column + 1);
}

// The maximum has to agree with the offset calculation: pages 1 and 3 use 100, the divisor in
// TaxPageTopForScroll, and page 2 uses 50, the divisor ScrollVertical passes on.
QScrollBar* VerticalBar(QWidget* owner, int maximum) {
  auto* bar = new QScrollBar(Qt::Vertical, owner);
  bar->setObjectName("ScrollBar1");
  bar->setRange(1, maximum);
  bar->setValue(1);
  return bar;
}

}  // namespace

TF_VyuctDPstr1::TF_VyuctDPstr1(QWidget* owner, TDanPrijVyuct_obj& statement)
    : TTaxStatementPage(owner, statement, "F_VyuctDPstr1", "Aktualizace vyúčtování daně z příjmů str. 1", 1) {
  BindControlArrays();
  auto* body = new QHBoxLayout;
  body->addWidget(viewport_, 1);
  scroll_ = VerticalBar(this, 100);
  body->addWidget(scroll_);
  // The cast relies on the base constructor having installed a QVBoxLayout; all three pages would
  // break with another layout type there.
  static_cast<QVBoxLayout*>(layout())->addLayout(body);
  connect(scroll_, &QScrollBar::valueChanged, this, &TF_VyuctDPstr1::ScrollToPosition);
  resize(700, 640);
  FinishCreation();
}

// Each field carries its own offset, so the order here is the order of the form and not of the
// record. It also decides which of several wrong values is reported first.
void TF_VyuctDPstr1::BindControlArrays() {
  auto* g = new QGridLayout(panel_);
  Put(g, 0, 0, "Finanční úřad", AddChoice(panel_, "cb_FUobvod", vd6::c_ufo_cil, records::TaxOffices()));
  Put(g, 0, 2, "Územní pracoviště", AddChoice(panel_, "cb_FUprac", vd6::c_pracufo, records::TaxWorkplaces()));
  Put(g, 1, 0, "01 DIČ", AddText(panel_, "se_01_DIC", vd6::dic));
  Put(g, 1, 2, "01a Vyúčtování", AddChoice(panel_, "cb_01a_TypVyuctovani", vd6::vdadpz_typ, KindsOfSettlement()));
  Put(g, 2, 0, "Zdaňovací období od", AddDate(panel_, "de_ZdanObdobiOd", vd6::zdobd_od));
  Put(g, 2, 2, "do", AddDate(panel_, "de_ZdanObdobiDo", vd6::zdobd_do));
  Put(g, 3, 0, "01c", AddChoice(panel_, "cb_01c_KodRozlisVyuct", vd6::k_rozl, DistinguishingCodes()));
  Put(g, 3, 2, "01b", AddDate(panel_, "de_01b_DuvDodVyuct", vd6::d_zjist));
  Put(g, 4, 0, "01d Datum", AddDate(panel_, "de_01d_Datum", vd6::d_ins));
  Put(g, 4, 2, "01e Datum srážky", AddDate(panel_, "de_01e_DatumSrazky", vd6::d_srazky));
  Put(g, 5, 0, "02 Příjmení", AddText(panel_, "se_Prijmeni", vd6::prijmeni));
  Put(g, 5, 2, "Jméno", AddText(panel_, "se_Jmeno", vd6::jmeno));
  Put(g, 6, 0, "Titul", AddText(panel_, "se_Titul", vd6::titul));
  Put(g, 6, 2, "03", AddText(panel_, "se_NazevPravnicke", vd6::zkrobchjm));
  // The address fields stand on a panel over the form's single address line.
  auto* address = new QWidget(panel_);
  address->setObjectName("PanelAdresa");
  auto* a = new QGridLayout(address);
  a->setContentsMargins(0, 0, 0, 0);
  Put(a, 0, 0, "Ulice", AddText(address, "se_Ulice", vd6::ulice));
  Put(a, 0, 2, "číslo\npopisné", AddNumber(address, "ne_CisloPopisne", vd6::c_pop));
  Put(a, 0, 4, "orientační", AddText(address, "se_CisloOrientacni", vd6::c_orient));
  Put(a, 1, 0, "Název obce/ měst.č.", AddText(address, "se_NazevObceMestskeCasti", vd6::naz_obce));
  Put(a, 1, 2, "PSČ", AddText(address, "se_PSC", vd6::psc));
  g->addWidget(address, 7, 0, 1, 4);
  auto* year = new QLabel(QString::fromUtf8("příslušného roku"), panel_);
  year->setObjectName("l_PrislusnyRok");
  g->addWidget(year, 8, 0, 1, 4);
  static const char* const kEmployees[12] = {
      "ne_05_PocetZam_1", "ne_05_PocetZam_2", "ne_05_PocetZam_3",  "ne_05_PocetZam_4",
      "ne_05_PocetZam_5", "ne_05_PocetZam_6", "ne_05_PocetZam_7",  "ne_05_PocetZam_8",
      "ne_05_PocetZam_9", "ne_05_PocetZam_10", "ne_05_PocetZam_11", "ne_05_PocetZam_12"};
  // Two months share a grid row: month 1 is at row 9, column 0, month 2 at row 9, column 2, and
  // month 12 at row 14, column 2. The label cells are left free here, and the next loop puts the
  // month numbers into them.
  for (int m = 1; m <= 12; ++m)
    Put(g, 9 + (m - 1) / 2, ((m - 1) % 2) * 2, nullptr, AddNumber(panel_, kEmployees[m - 1], EmployeesField(m)));
  for (int m = 1; m <= 12; ++m)
    g->addWidget(new QLabel(QString::number(m), panel_), 9 + (m - 1) / 2, ((m - 1) % 2) * 2);
  Put(g, 15, 0, "06", AddNumber(panel_, "ne_06_UhrnPreplatku", vd6::uhrnprepl));
  Put(g, 15, 2, "06a", AddNumber(panel_, "ne_06a_UhrnDoplatku", vd6::uhrndopl));
  // Each refund row is a small panel across the four grid columns, in grid rows 16 to 18. For k =
  // 2 the month byte is at RefundAt(2, 4), which is one row size plus 4 past the start of the
  // rows.
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    auto* row = new QWidget(panel_);
    row->setObjectName(Q("Panel06_" + n));
    auto* r = new QHBoxLayout(row);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(AddChoice(row, ("cb_06_Mesic" + n).c_str(),
                           TTaxField{6120 + k, "", RefundAt(k, 4), TaxFieldKind::Byte, 0}, Months()));
    r->addWidget(AddNumber(row, ("ne_06_Castka" + n).c_str(),
                           TTaxField{6123 + k, "", RefundAt(k, 5), TaxFieldKind::Int32, 0}));
    r->addWidget(AddNumber(row, ("ne_06_Prevedeno" + n).c_str(),
                           TTaxField{6126 + k, "", RefundAt(k, 9), TaxFieldKind::Int32, 0}));
    r->addWidget(AddDate(row, ("de_06_DatumZadosti" + n).c_str(),
                         TTaxField{6117 + k, "", RefundAt(k, 0), TaxFieldKind::Date, 0}));
    g->addWidget(row, 15 + k, 0, 1, 4);
  }
  // The panel is enlarged to what the grid needs, but not below the picture's size; without this
  // the fields would be squeezed into the picture's area. Scrolling then works with the resulting
  // height.
  panel_->resize(panel_->size().expandedTo(g->sizeHint()));
  picture_->lower();
}

void TF_VyuctDPstr1::ScrollToPosition(int position) {
  panel_->move(panel_->x(), TaxPageTopForScroll(position, panel_->height(), viewport_->height()));
}

void TF_VyuctDPstr1::wheelEvent(QWheelEvent* event) {
  // One step for each wheel event. The bar keeps the value within 1..100, and its signal moves the
  // panel.
  scroll_->setValue(scroll_->value() + (event->angleDelta().y() < 0 ? 1 : -1));
  event->accept();
}

// ---- page 2 ----------------------------------------------------------------------

TF_VyuctDPstr2::TF_VyuctDPstr2(QWidget* owner, TDanPrijVyuct_obj& statement)
    : TTaxStatementPage(owner, statement, "F_VyuctDPstr2", "Aktualizace vyúčtování daně z příjmů - část I.", 2) {
  // Grid row 0 holds the column heads, rows 1 to 12 the months and row 13 the column sums.
  auto* g = new QGridLayout(panel_);
  for (int c = 1; c <= kTaxStatementColumns; ++c)
    g->addWidget(new QLabel(QString::number(c), panel_), 0, c + (c > 3 ? 1 : 0), Qt::AlignCenter);
  // Columns 6 and 7 are not filled by the system; column 8 shows the
  // short formula over the form's longer one.
  g->addWidget(AddUnoccupied(panel_, "p_Neobsazeno_6"), 0, 7);
  g->addWidget(AddUnoccupied(panel_, "p_Neobsazeno_7"), 0, 8);
  auto* formula8 = new QLabel("(sl. 4 + sl. 5)", panel_);
  formula8->setObjectName("p_Sloupec8");
  g->addWidget(formula8, 0, 9);
  for (int m = 1; m <= 13; ++m) {
    g->addWidget(new QLabel(m <= 12 ? MonthName(m) : QString("13"), panel_), m, 0);
    for (int c = 1; c <= kTaxStatementColumns; ++c) {
      // From column 4 on, the grid column lies one further right: column 3 is in 3, column 4 in 5,
      // column 8 in 9. The heads above follow the same shift, with the covers of columns 6 and 7
      // in grid columns 7 and 8.
      const int at = c + (c > 3 ? 1 : 0);
      QLineEdit* e = nullptr;
      if (m <= 12) {
        const std::string name = "ne_MesicSloupec_" + MonthName(m).toStdString() + "_" + std::to_string(c);
        e = AddNumber(panel_, name.c_str(), Type_DanPrijVyuct_obj::MonthField(m, c));
        e->setProperty("tag", m);
        cells_[m - 1][c - 1] = e;
        // Columns 8 and 9 are results of RecomputeRow, so they take no typing and need no
        // recompute of their own.
        if (c == 8 || c == 9) {
          SetReadOnlyNumber(e);
        } else {
          // Runs in addition to the change mark that AddNumber connected. Month and column are
          // captured by value because the loop variables are gone when the user types.
          connect(e, &QLineEdit::textEdited, this, [this, m, c] { ZmenaRadekSloupec(m, c); });
        }
      } else {
        e = AddNumber(panel_, ("ne_Suma" + std::to_string(c)).c_str(), Type_DanPrijVyuct_obj::ColumnSumField(c));
        e->setProperty("tag", c);
        SetReadOnlyNumber(e);
        sums_[c - 1] = e;
      }
      // The edits of columns 6 and 7 are hidden but still bound: their stored values go back to
      // the record at a save, and the row checks still read them.
      if (c == 6 || c == 7) e->setVisible(false);
      g->addWidget(e, m, at);
    }
    if (m <= 12) {
      const std::string name = "se_cj_" + MonthName(m).toStdString() + "_3";
      g->addWidget(AddText(panel_, name.c_str(), Type_DanPrijVyuct_obj::MonthTextField(m)), m, 3);
    }
  }
  panel_->resize(panel_->size().expandedTo(g->sizeHint()));
  picture_->lower();

  auto* body = new QGridLayout;
  body->addWidget(viewport_, 0, 0);
  vertical_ = VerticalBar(this, 50);
  vertical_->setSingleStep(2);
  vertical_->setPageStep(5);
  body->addWidget(vertical_, 0, 1);
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  horizontal_->setObjectName("ScrollBar2");
  horizontal_->setRange(1, 30);
  horizontal_->setSingleStep(2);
  horizontal_->setPageStep(5);
  body->addWidget(horizontal_, 1, 0);
  static_cast<QVBoxLayout*>(layout())->addLayout(body);
  connect(vertical_, &QScrollBar::valueChanged, this, &TF_VyuctDPstr2::ScrollVertical);
  connect(horizontal_, &QScrollBar::valueChanged, this, &TF_VyuctDPstr2::ScrollHorizontal);
  setMinimumSize(450, 400);
  resize(1000, 640);
  // Stored values are shown as they are: nothing is recomputed on opening.
  FinishCreation();
}

// Typing in column 4 of month 3 updates the sum of column 4, then the sums of columns 8 and 9,
// then columns 8 and 9 of month 3. Typing in column 2 changes just that column's sum, as the
// derived columns are refreshed for 1, 3, 4 and 5 alone.
void TF_VyuctDPstr2::ZmenaRadekSloupec(int month, int column) {
  RecomputeColumnSum(column);
  if (column == 1 || column == 3 || column == 4 || column == 5) RecomputeRow(month);
  ne_GlobalChange();
}

void TF_VyuctDPstr2::RecomputeColumnSum(int column) {
  std::array<std::int32_t, 12> values{};
  for (int m = 1; m <= 12; ++m) values[static_cast<std::size_t>(m - 1)] = FieldValue(cells_[m - 1][column - 1]);
  const TTaxColumnSum sum = TaxStatementColumnSum(values);
  // A sum reported as not ok is shown as 0.
  SetFieldValue(sums_[column - 1], sum.ok ? sum.sum : 0);
  // Setting the sum's text sends no textEdited, so the derived totals have to be refreshed by a
  // direct call.
  ne_Suma_Change(column);
}

// Hands the month's whole row to the check and takes both derived columns from its answer; indexes
// 7 and 8 are columns 8 and 9. If the check refuses the row, both show 0.
void TF_VyuctDPstr2::RecomputeRow(int month) {
  std::array<std::int32_t, kTaxStatementColumns> row{};
  for (int c = 1; c <= kTaxStatementColumns; ++c) row[static_cast<std::size_t>(c - 1)] = FieldValue(cells_[month - 1][c - 1]);
  const TTaxMonthRowCheck r = CheckTaxStatementMonthRow(row);
  SetFieldValue(cells_[month - 1][7], r.ok ? r.column8 : 0);
  SetFieldValue(cells_[month - 1][8], r.ok ? r.column9 : 0);
}

// The totals of columns 8 and 9 come from running the row check over the totals row, not from
// adding up the twelve months. They therefore do not depend on RecomputeRow having run first.
void TF_VyuctDPstr2::ne_Suma_Change(int column) {
  if (column != 1 && column != 3 && column != 4 && column != 5) return;
  std::array<std::int32_t, kTaxStatementColumns> totals{};
  for (int c = 1; c <= kTaxStatementColumns; ++c) totals[static_cast<std::size_t>(c - 1)] = FieldValue(sums_[c - 1]);
  const TTaxMonthRowCheck r = CheckTaxStatementMonthRow(totals);
  SetFieldValue(sums_[7], r.ok ? r.column8 : 0);
  SetFieldValue(sums_[8], r.ok ? r.column9 : 0);
}

// The common save with one more step: the part II lines that depend on the column sums are brought
// up to date before the single write, so the file does not get new sums with old lines.
bool TF_VyuctDPstr2::SaveData() {
  if (!KontrolyPredPripUlozenim()) return false;
  Type_DanPrijVyuct_obj before;
  before.CopyRecordFrom(Statement().RecordBuffer());
  if (!StoreEditsInRecord()) return false;
  // Part II follows the totals even when page 3 was never opened.
  Type_DanPrijVyuct_obj work;
  Statement().CopyRecordTo(work.RecordBuffer());
  const TTaxSummaryLines lines =
      ComputeTaxStatementLines8And10(StoredSums(work), work.Int(vd6::kc_dpzii03), work.Int(vd6::kc_dpzii04a));
  // The edits are already in the record at this point, so a refusal has to take them out again.
  if (!lines.ok) {
    Statement().CopyRecordFrom(before.RecordBuffer());
    return false;
  }
  work.SetInt(vd6::kc_dpzii08, lines.line8);
  work.SetInt(vd6::kc_dpzii10, lines.line10);
  Statement().CopyRecordFrom(work.RecordBuffer());
  if (!WriteStatement()) {
    Statement().CopyRecordFrom(before.RecordBuffer());
    return false;
  }
  SetModified(false);
  return true;
}

// The divisor 50 is the bar's maximum, and from position 40 on the panel goes 20 further. When the
// offset comes back with another position, for example 1 because the window is taller than the
// panel, the bar is corrected with its signals blocked so that this slot is not entered again.
void TF_VyuctDPstr2::ScrollVertical(int position) {
  const TTaxPageOffset o = TaxPage2Offset(position, panel_->height(), viewport_->height(), 50, 40);
  panel_->move(panel_->x(), o.edge);
  if (o.position != position) {
    const QSignalBlocker block(vertical_);
    vertical_->setValue(o.position);
  }
}

void TF_VyuctDPstr2::ScrollHorizontal(int position) {
  // The same rule across: 30 steps, and the extra 20 from position 25 on.
  const TTaxPageOffset o = TaxPage2Offset(position, panel_->width(), viewport_->width(), 30, 25);
  panel_->move(o.edge, panel_->y());
  if (o.position != position) {
    const QSignalBlocker block(horizontal_);
    horizontal_->setValue(o.position);
  }
}

void TF_VyuctDPstr2::wheelEvent(QWheelEvent* event) {
  // Two steps for each wheel event, like the bar's single step. With the signal blocked the slot
  // is called once, with the value the bar has clamped, so the panel is placed even when the bar
  // was already at its end.
  const int position = vertical_->value() + (event->angleDelta().y() < 0 ? 2 : -2);
  {
    const QSignalBlocker block(vertical_);
    vertical_->setValue(position);
  }
  ScrollVertical(vertical_->value());
  event->accept();
}

void TF_VyuctDPstr2::resizeEvent(QResizeEvent* event) {
  // The offsets depend on the viewport's size, so both axes are placed again. A window grown
  // larger than the panel sends its bars back to 1.
  TTaxStatementPage::resizeEvent(event);
  ScrollVertical(vertical_->value());
  ScrollHorizontal(horizontal_->value());
}

// ---- page 3 ----------------------------------------------------------------------

TF_VyuctDPstr3::TF_VyuctDPstr3(QWidget* owner, TDanPrijVyuct_obj& statement)
    : TTaxStatementPage(owner, statement, "F_VyuctDPstr3", "Aktualizace vyúčtování daně z příjmů - část II.", 3) {
  BindControlArrays();
  auto* body = new QHBoxLayout;
  body->addWidget(viewport_, 1);
  scroll_ = VerticalBar(this, 100);
  body->addWidget(scroll_);
  static_cast<QVBoxLayout*>(layout())->addLayout(body);
  connect(scroll_, &QScrollBar::valueChanged, this, &TF_VyuctDPstr3::ScrollToPosition);
  resize(700, 620);
  FinishCreation();
}

void TF_VyuctDPstr3::BindControlArrays() {
  auto* g = new QGridLayout(panel_);
  struct Line {
    const char* name;
    TTaxField field;
    const char* label;
    bool editable;
  };
  const Line lines[10] = {
      {"ne_II_1", Type_DanPrijVyuct_obj::ColumnSumField(1), "1", false},
      {"ne_II_2", Type_DanPrijVyuct_obj::ColumnSumField(4), "2", false},
      {"ne_II_3", vd6::kc_dpzii03,
       "3  Z úhrnu na ř.2 bylo v běžném zdaňovacím období finančním úřadem\r\nna základě žádosti vráceno, převedeno "
       "nebo použito",
       true},
      {"ne_II_4", Type_DanPrijVyuct_obj::ColumnSumField(5), "4", false},
      {"ne_II_5", vd6::kc_dpzii04a,
       "5  Z úhrnu na ř.4 bylo finančním úřadem na základě žádosti vráceno,\r\npřevedeno nebo použito", true},
      {"ne_II_6", Type_DanPrijVyuct_obj::ColumnSumField(6), "6", false},
      {"ne_II_7", Type_DanPrijVyuct_obj::ColumnSumField(7), "7", false},
      {"ne_II_8", vd6::kc_dpzii08, "8  (ř. 1 - ř. 2 + ř. 3 - ř. 4 + ř. 5 v části II.)", false},
      {"ne_II_9", Type_DanPrijVyuct_obj::ColumnSumField(11), "9", false},
      {"ne_II_10", vd6::kc_dpzii10, "10", false},
  };
  for (int i = 0; i < 10; ++i) {
    const Line& l = lines[i];
    QLineEdit* e = AddNumber(panel_, l.name, l.field);
    lines_[i] = e;
    auto* label = new QLabel(QString::fromUtf8(l.label), panel_);
    g->addWidget(label, i, 0);
    g->addWidget(e, i, 1);
    if (l.editable) {
      connect(e, &QLineEdit::textEdited, this, &TF_VyuctDPstr3::ne_EditovaneChange);
    } else {
      SetReadOnlyNumber(e);
    }
    if (i == 5 || i == 6) {
      // Lines 6 and 7 are not used: the panel covers the whole line.
      e->setVisible(false);
      label->setVisible(false);
      g->addWidget(AddUnoccupied(panel_, i == 5 ? "p_Neobsazeno_6" : "p_Neobsazeno_7"), i, 0, 1, 2);
    }
  }
  QLineEdit* annexes = AddNumber(panel_, "ne_PocetPriloh", kAnnexCount);
  // Typing the annex count also runs the recompute, which does not depend on it and works from the
  // same inputs as before.
  connect(annexes, &QLineEdit::textEdited, this, &TF_VyuctDPstr3::ne_EditovaneChange);
  Put(g, 10, 0, "Počet příloh", annexes);
  auto* year = new QLabel(QString::fromUtf8(" aktuálního zdaňovacího období"), panel_);
  year->setObjectName("l_AktualniObdobi");
  g->addWidget(year, 11, 0, 1, 2);
  g->addWidget(new QLabel(QString::fromUtf8("Kontaktní osoba (Vyúčtování sestavil)"), panel_), 12, 0, 1, 2);
  Put(g, 13, 0, "Jméno", AddText(panel_, "se_SestOsJmeno", vd6::sest_jmeno));
  Put(g, 14, 0, "Příjmení", AddText(panel_, "se_SestOsPrijmeni", vd6::sest_prijmeni));
  Put(g, 15, 0, "Titul", AddText(panel_, "se_SestOsTitul", vd6::sest_titul));
  Put(g, 16, 0, "Telefon", AddText(panel_, "se_SestOsTelefon", vd6::sest_telef));
  Put(g, 17, 0, "E-mail", AddText(panel_, "se_SestOsEmail", vd6::sest_email));
  panel_->resize(panel_->size().expandedTo(g->sizeHint()));
  picture_->lower();
}

void TF_VyuctDPstr3::ne_EditovaneChange() {
  const TTaxSummaryLines lines =
      ComputeTaxStatementLines8And10(StoredSums(Statement()), FieldValue(lines_[2]), FieldValue(lines_[4]));
  SetFieldValue(lines_[7], lines.ok ? lines.line8 : 0);
  SetFieldValue(lines_[9], lines.ok ? lines.line10 : 0);
  ne_GlobalChange();
}

void TF_VyuctDPstr3::ScrollToPosition(int position) {
  panel_->move(panel_->x(), TaxPageTopForScroll(position, panel_->height(), viewport_->height()));
}

void TF_VyuctDPstr3::wheelEvent(QWheelEvent* event) {
  scroll_->setValue(scroll_->value() + (event->angleDelta().y() < 0 ? 1 : -1));
  event->accept();
}

// ---- openers ---------------------------------------------------------------------

namespace {

// The page lives on the stack without an owner and is gone once the shower returns; saved values
// stay in the statement object, from which the next page fills itself. True means the page was
// shown, whether or not anything was saved. A std::exception thrown while building or showing it
// ends in the message and false.
template <class Page>
bool ShowPage(TDanPrijVyuct_obj& statement, const char* error) {
  try {
    Page page(nullptr, statement);
    g_shower(page);
    return true;
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", error);
    return false;
  }
}

}  // namespace

bool ShowStatementPage1(TDanPrijVyuct_obj& statement) {
  return ShowPage<TF_VyuctDPstr1>(statement, "Při zpracování: formulář Vyúčtování Daně z příjmu str. 1 došlo k chybě");
}
bool ShowStatementPage2(TDanPrijVyuct_obj& statement) {
  return ShowPage<TF_VyuctDPstr2>(statement, "Při zpracování: formulář Vyúčtování Daně z příjmu část I. došlo k chybě");
}
bool ShowStatementPage3(TDanPrijVyuct_obj& statement) {
  return ShowPage<TF_VyuctDPstr3>(statement,
                                  "Při zpracování: formulář Vyúčtování Daně z příjmu - Část II. došlo k chybě");
}

}  // namespace pel::filings::tax
