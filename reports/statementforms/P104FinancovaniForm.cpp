/*
 * Edits the P 1-04 financing checks of one employee in a dialog and steps through the rows handed
 * over by the caller. rec_ is the working copy: a reload fills it and shows it in the boxes, and a
 * click reads the boxes back, applies the rules and shows the result. The enabled state of the
 * save action doubles as the mark of unsaved changes, which is consulted before a step and before
 * closing. Employees, loading and saving come through callbacks in the context, which the function
 * at the end builds from the list open in the editor.
 */
#include "reports/statementforms/P104FinancovaniForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

namespace {

// Indexed by tag. Tags start at 1, so the empty first entry keeps the names in step with them.
constexpr const char* kBoxNames[] = {"",
                                     "cbSR333",
                                     "cbESF333",
                                     "cbESFVyjmutoZRegulace",
                                     "cbNPOPrimyPrijemceSkola",
                                     "cbDoplnkovaCinnost",
                                     "cbFondOdmen",
                                     "cbOstatniZdroje",
                                     "cbOstatniZrizovatel",
                                     "cbOstatniNPOPresJinySubjekt",
                                     "cbOstatniESFMimoMSMT",
                                     "cbOstatniErasmus",
                                     "cbOstatniDar",
                                     "cbOstatniJine",
                                     "cbHrazenoJenZrizovatelem",
                                     "cbPodpurneOpatreniNepedZrizovatel"};

// The boxes top to bottom, with their indent under their parent.
struct Line {
  int tag, indent;
};
// Two boxes are missing here, kBoxFounderOnly and kBoxSupportMeasure, because the constructor puts
// them on the line of kBoxOther. A new box needs a place in one of the two, or it is created
// without a position in the layout.
constexpr Line kLines[] = {{kBoxSR, 0},          {kBoxESF, 0},        {kBoxESFExempt, 1},   {kBoxNPO, 0},
                           {kBoxSupplementary, 0}, {kBoxBonusFund, 0}, {kBoxOther, 0},       {kBoxFounder, 1},
                           {kBoxNpoOther, 1},    {kBoxEsfOutside, 1}, {kBoxErasmus, 1},     {kBoxGift, 1},
                           {kBoxOtherElse, 1}};

// Text that does not start with a number, or a number too large for int, gives -1, which the
// lookup installed below answers with no employee.
int RowNumber(const std::string& text) {
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

// The returned function holds the list by reference, so the list has to outlive it. When the items
// cannot be stored it throws before anything is written to the file, and SaveFinancing turns the
// exception into a message.
std::function<void(master::Type_Kmen_obj&, const TP104FinancovaniRec&)> P104SaveToMasterFile(
    master::TExtObjectListKmen& list) {
  return [&list](master::Type_Kmen_obj& e, const TP104FinancovaniRec& rec) {
    if (!StoreFinancingItems(rec, e)) throw std::runtime_error("Kmen: položky financování nelze zapsat");
    WriteFinancingRecord(list, e);
  };
}

TFormP104Financovani::TFormP104Financovani(TP104FinancingContext context, QWidget* owner)
    : editors::TFormP104Financovani(owner), context_(std::move(context)) {
  setObjectName("FormP104Financovani");
  setWindowTitle(QString::fromUtf8(kP104FinancingCaption));
  setWindowFlag(Qt::Tool, true);
  resize(581, 505);
  // 13303807 is the colour value 0xCAFFFF, blue first.
  setStyleSheet("QDialog#FormP104Financovani { background-color: #FFFFCA; }");

  auto* menu = new QMenuBar(this);
  M_Ulozit = menu->addAction(QString::fromUtf8("Uložit"));
  M_Ulozit->setObjectName("M_Ulozit");
  M_Ulozit->setEnabled(false);
  M_Zavrit = menu->addAction(QString::fromUtf8("Zavřít"));
  M_Zavrit->setObjectName("M_Zavrit");
  QMenu* help = menu->addMenu(QString::fromUtf8("Nápověda"));
  for (const char* item : {"Seznam Kmenových Položek", "Obsah", "Verze"}) help->addAction(QString::fromUtf8(item));
  connect(M_Ulozit, &QAction::triggered, this, [this] { (void)SaveFinancing(); });
  // Closing from the menu passes through closeEvent too, so unsaved changes are asked about there
  // as well.
  connect(M_Zavrit, &QAction::triggered, this, [this] { close(); });

  auto* root = new QVBoxLayout(this);
  root->setMenuBar(menu);
  auto* financing = new QGroupBox(QString::fromUtf8("Financování P 1-04"), this);
  financing->setObjectName("gbFinancovani");
  auto* grid = new QVBoxLayout(financing);
  for (int tag = 1; tag <= kP104FinancingBoxes; ++tag) {
    auto* box = new QCheckBox(QString::fromUtf8(P104FinancingCaption(tag)), financing);
    box->setObjectName(kBoxNames[tag]);
    boxes_[static_cast<std::size_t>(tag)] = box;
    // `clicked` follows the user's action and, unlike `toggled`, is not emitted by setChecked, so
    // filling the boxes from the record does not count as a change.
    connect(box, &QCheckBox::clicked, this, [this, tag] { AnyClick(tag); });
  }
  for (const Line& l : kLines) {
    auto* row = new QHBoxLayout;
    row->addSpacing(24 * l.indent);
    row->addWidget(Box(l.tag));
    if (l.tag == kBoxOther) {
      // The founder's details stand on the line of their parent.
      row->addWidget(Box(kBoxFounderOnly));
      row->addWidget(Box(kBoxSupportMeasure));
    }
    row->addStretch();
    grid->addLayout(row);
  }
  root->addWidget(financing);

  auto* person = new QGroupBox(QString::fromUtf8(" Zaměstnanec "), this);
  person->setObjectName("gbZamestnanec");
  auto* line = new QHBoxLayout(person);
  number_label_ = new QLabel(QString::fromUtf8("Os.Číslo : "), person);
  number_label_->setObjectName("lbOsCislo");
  name_label_ = new QLabel(QString::fromUtf8("Jméno"), person);
  name_label_->setObjectName("lbJmeno");
  SPPrev = new QToolButton(person);
  SPPrev->setObjectName("SPPrev");
  SPPrev->setText("<");
  SPPrev->setToolTip(QString::fromUtf8("Předešlý záznam"));
  SPPrev->setStatusTip(QString::fromUtf8("Jdi na předešlý záznam"));
  SPNext = new QToolButton(person);
  SPNext->setObjectName("SPNext");
  SPNext->setText(">");
  SPNext->setToolTip(QString::fromUtf8("Další záznam"));
  SPNext->setStatusTip(QString::fromUtf8("Jdi na další záznam"));
  cbJeNepedagog_ = new QCheckBox(QString::fromUtf8("zaměstnanec je nepedagog"), person);
  cbJeNepedagog_->setObjectName("cbJeNepedagog");
  // For display only: the value comes from the record and also decides which boxes are enabled.
  cbJeNepedagog_->setEnabled(false);
  line->addWidget(number_label_);
  line->addWidget(name_label_, 1);
  line->addWidget(SPPrev);
  line->addWidget(SPNext);
  line->addWidget(cbJeNepedagog_);
  root->addWidget(person);
  connect(SPNext, &QToolButton::clicked, this, [this] { NextFinancingEmployee(); });
  connect(SPPrev, &QToolButton::clicked, this, [this] { PreviousFinancingEmployee(); });

  const bool several = context_.rows.size() > 1;
  SPPrev->setEnabled(several);
  SPNext->setEnabled(several);
  // The position is checked before it is used as an index. If the lookup finds no employee, the
  // reload below shows a default record.
  if (context_.current >= 0 && context_.current < static_cast<int>(context_.rows.size()) && context_.employee_at)
    employee_ = context_.employee_at(RowNumber(context_.rows[static_cast<std::size_t>(context_.current)]));
  ReloadFinancing();
  // rect().center() is in the form's own coordinates, so subtracting it places the form's middle
  // on the middle of the usable screen area.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// The boxes are filled first because EnableFinancing works from what is checked on the screen, not
// from rec_.
void TFormP104Financovani::ReloadFinancing() {
  rec_ = employee_ && context_.load ? context_.load(*employee_) : TP104FinancovaniRec{};
  ShowFinancing();
  EnableFinancing();
}

// While setting_ is true AnyClick returns at once, so the record being shown cannot be overwritten
// halfway. Showing also clears the mark of unsaved changes; a caller that has changed the record
// must set it again afterwards.
void TFormP104Financovani::ShowFinancing() {
  setting_ = true;
  for (int tag = 1; tag <= kP104FinancingBoxes; ++tag) Box(tag)->setChecked(rec_.flags[static_cast<std::size_t>(tag)]);
  cbJeNepedagog_->setChecked(rec_.JeNepedagog);
  number_label_->setText(QString::fromStdString(rec_.NumberText));
  name_label_->setText(QString::fromStdString(rec_.NameText));
  setting_ = false;
  M_Ulozit->setEnabled(false);
}

void TFormP104Financovani::EnableFinancing() {
  TP104Boxes shown{};
  for (int tag = 1; tag <= kP104FinancingBoxes; ++tag) shown[static_cast<std::size_t>(tag)] = Box(tag)->isChecked();
  const TP104Boxes enabled = EnableFinancingChecks(shown, rec_.JeNepedagog, context_.read_only);
  for (int tag = 1; tag <= kP104FinancingBoxes; ++tag) Box(tag)->setEnabled(enabled[static_cast<std::size_t>(tag)]);
}

// The box has already changed when this runs, so `boxes` holds the state after the click. The
// rules for the clicked tag are applied to it, the result goes into rec_ and is normalised, and
// showing it again may change other boxes as well.
void TFormP104Financovani::AnyClick(int tag) {
  if (setting_ || context_.read_only) return;
  TP104Boxes boxes{};
  for (int t = 1; t <= kP104FinancingBoxes; ++t) boxes[static_cast<std::size_t>(t)] = Box(t)->isChecked();
  ApplyFinancingClick(boxes, tag);
  ReadFinancingChecks(boxes, rec_);
  NormaliseFinancing(rec_);
  ShowFinancing();
  EnableFinancing();
  // Has to come last, because ShowFinancing disables the action.
  M_Ulozit->setEnabled(true);
}

// Returns true only after the save callback has finished. On failure the save action stays as it
// was, so the changes still count as unsaved and can be tried again.
bool TFormP104Financovani::SaveFinancing() {
  if (context_.read_only || employee_ == nullptr) return false;
  try {
    // A missing callback takes the same path as a failed save, with the same message.
    if (!context_.save) throw std::runtime_error("no save");
    context_.save(*employee_, rec_);
  } catch (const std::exception&) {
    (void)core::ShowInfoBox(kP104SaveFailed, 'E');
    return false;
  }
  M_Ulozit->setEnabled(false);
  return true;
}

// True means that the caller may leave the current employee. Answer 6 saves and passes on the
// result, so a failed save keeps the user here; 7 drops the mark without saving; any other answer
// stays.
bool TFormP104Financovani::AskSaveFinancing() {
  if (!M_Ulozit->isEnabled()) return true;
  const int answer = core::InformYesNoCancel("Upozornění", "Chcete uložit provedené změny ?", true);
  if (answer == 6) return SaveFinancing();
  if (answer == 7) {
    M_Ulozit->setEnabled(false);
    return true;
  }
  return false;
}

// `direction` has to be 1 or -1, since 0 would never leave a row without an employee. With rows 0
// to 2 and no employee in row 1, a step forward from row 0 tries 1, passes over it and loads row
// 2.
void TFormP104Financovani::GoToFinancingEmployee(int position, int direction) {
  const int count = static_cast<int>(context_.rows.size());
  if (position < 0) position = 0;
  while (position >= 0 && position < count) {
    master::Type_Kmen_obj* e =
        context_.employee_at ? context_.employee_at(RowNumber(context_.rows[static_cast<std::size_t>(position)]))
                             : nullptr;
    context_.current = position;
    // A row without an employee is passed over in the same direction.
    if (e != nullptr && e->EmployeeId() != 0) {
      employee_ = e;
      ReloadFinancing();
      return;
    }
    position += direction;
  }
}

void TFormP104Financovani::NextFinancingEmployee() {
  if (!AskSaveFinancing()) return;
  const int count = static_cast<int>(context_.rows.size());
  // On the last row there is nowhere to go, so only the buttons are corrected.
  if (context_.current + 1 >= count) {
    SPNext->setEnabled(false);
    SPPrev->setEnabled(true);
    return;
  }
  GoToFinancingEmployee(context_.current + 1, 1);
  // Worked out from context_.current after the move, because passing over rows can take it further
  // than one. With 3 rows and a move to index 2, 2 < 2 is false and the button is disabled.
  SPNext->setEnabled(context_.current < count - 1);
  SPPrev->setEnabled(true);
}

void TFormP104Financovani::PreviousFinancingEmployee() {
  if (!AskSaveFinancing()) return;
  const int count = static_cast<int>(context_.rows.size());
  if (context_.current <= 0) {
    SPPrev->setEnabled(false);
    SPNext->setEnabled(count > 1);
    return;
  }
  GoToFinancingEmployee(context_.current - 1, -1);
  SPPrev->setEnabled(context_.current > 0);
  SPNext->setEnabled(true);
}

// A cancelled question or a failed save keeps the form open.
void TFormP104Financovani::closeEvent(QCloseEvent* event) {
  if (AskSaveFinancing())
    event->accept();
  else
    event->ignore();
}

void TFormP104Financovani::SetSteppingEnabled(bool enabled) {
  SPPrev->setEnabled(enabled);
  SPNext->setEnabled(enabled);
}

void InstallP104FinancingForm() {
  editors::SetFinancingFormMaker([]() -> std::unique_ptr<editors::TFormP104Financovani> {
    const editors::TFinancingFormContext& opened = editors::FinancingFormContext();
    // Without an open list there is nothing to edit, and the maker returns null instead of a form.
    if (opened.data == nullptr || !opened.data->EOLKmen) return nullptr;
    // Both the lookup and the save callback hold this list by reference, so the form must not be
    // used after the list is gone.
    master::TExtObjectListKmen& list = *opened.data->EOLKmen;
    TP104FinancingContext context;
    context.employee_at = [&list](int row) { return row >= 0 ? list.RecordAt(row) : nullptr; };
    if (opened.order != nullptr) context.rows = *opened.order;
    context.current = opened.position;
    // In this state clicks leave the record alone and SaveFinancing returns false, while stepping
    // between employees still works.
    context.read_only = opened.state_out;
    context.save = P104SaveToMasterFile(list);
    return std::make_unique<TFormP104Financovani>(std::move(context));
  });
}

}  // namespace pel::reports
