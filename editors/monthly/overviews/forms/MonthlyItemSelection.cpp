/*
 * Shows the dialog in which the user chooses kinds of monthly items, number ranges, departments
 * and employee columns, and opens the all-employee list from it. Saved choices fill the widgets on
 * construction, and the destructor writes the current ones back. ShowMonthlyItemSelection keeps
 * one dialog alive through repeated runs: it checks the choices, stores them as the list's
 * selection, shows the list and returns to the dialog until the user cancels. The last function
 * registers this dialog and the one-employee overview as openers by form number.
 */
#include "editors/monthly/overviews/forms/MonthlyItemSelection.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "core/app/message_box.h"
#include "editors/monthly/overviews/forms/MonthlyItemOverviews.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::editors::overviews {

namespace {

// A bare pointer that owns nothing: ShowMonthlyItemSelection holds the dialog, sets this after
// creating it and clears it before destroying it.
TVybMesPolForm*& FormRef() {
  struct TSlot {
    TVybMesPolForm* value = nullptr;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// Returns the widget with its own type, so creating, naming and assigning fit in one expression.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

}  // namespace

TVybMesPolForm::TVybMesPolForm(std::string settings_path, int company, QWidget* parent)
    : QDialog(parent), settings_path_(std::move(settings_path)), company_(company) {
  setObjectName("VybMesPolForm");
  setWindowTitle(QStringLiteral("Výběr měsíčních položek"));
  auto* grid = new QGridLayout();
  // Creates one row of the grid. The widget pointers come in by reference, so the lambda fills the
  // form's members directly.
  const auto kind_row = [&](int row, QCheckBox*& check, const char* check_name, const char* caption,
                            QRadioButton*& all, const char* all_name, QRadioButton*& chosen, const char* chosen_name,
                            QLineEdit*& edit, const char* edit_name, QPushButton*& button, const char* button_name) {
    check = Named(new QCheckBox(QString::fromUtf8(caption), this), check_name);
    all = Named(new QRadioButton(QStringLiteral("Vše"), this), all_name);
    chosen = Named(new QRadioButton(QStringLiteral("Výběr"), this), chosen_name);
    // Qt treats radio buttons under the same parent as one exclusive set. Without a group for each
    // row, a choice in one row would switch off the choice in another.
    auto* group = new QButtonGroup(this);
    group->addButton(all);
    group->addButton(chosen);
    edit = Named(new QLineEdit(this), edit_name);
    button = Named(new QPushButton(QStringLiteral("Vybrat"), this), button_name);
    button->setVisible(false);
    if (check) grid->addWidget(check, row, 0);
    grid->addWidget(all, row, 1);
    grid->addWidget(chosen, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("Výběr (př.: 5..6,25) :"), this), row, 3);
    grid->addWidget(edit, row, 4);
    // ApplyRadioRule touches the widgets of four rows, so no radio button may be switched before
    // the last row exists; the first switching comes from SetChoices at the end. One change can
    // fire both signals, and running the rule twice does no harm.
    connect(all, &QRadioButton::toggled, this, [this] { ApplyRadioRule(); });
    connect(chosen, &QRadioButton::toggled, this, [this] { ApplyRadioRule(); });
  };
  kind_row(0, ChbMzdove, "ChbMzdove", "Mzdové položky", RBMzdoveVse, "RBMzdoveVse", RBMzdyVyber, "RBMzdyVyber",
           EdMzdove, "EdMzdove", BtMzdove, "BtMzdove");
  kind_row(1, ChbSrazky, "ChbSrazky", "Srážky ze mzdy", RBSrazkyVse, "RBSrazkyVse", RBSrazkyVyber, "RBSrazkyVyber",
           EdSrazky, "EdSrazky", BtSrazky, "BtSrazky");
  kind_row(2, ChbOdchylky, "ChbOdchylky", "Odchylky od ZFPD", RBOdchylkyVse, "RBOdchylkyVse", RBOdchylkyVyber,
           "RBOdchylkyVyber", EdOdchylky, "EdOdchylky", BtOdchylky, "BtOdchylky");
  QCheckBox* none = nullptr;
  kind_row(3, none, "", "", RBUtvarVse, "RBUtvarVse", RBUtvarVyber, "RBUtvarVyber", EdUtvar, "EdUtvar", BtUtvar,
           "BtUtvar");
  grid->addWidget(new QLabel(QStringLiteral("Útvary (střediska)"), this), 3, 0);

  ChListPolozky = Named(new QListWidget(this), "ChListPolozky");
  // Dragging reorders the entries within the list, as the two arrow buttons do; the resulting
  // order is part of the choices.
  ChListPolozky->setDragDropMode(QAbstractItemView::InternalMove);
  ChListPolozky->setDefaultDropAction(Qt::MoveAction);
  BitBtn1 = Named(new QPushButton(QStringLiteral("▲"), this), "BitBtn1");
  BitBtn1->setToolTip(QStringLiteral("Posunout pol. nahorů"));
  BitBtn2 = Named(new QPushButton(QStringLiteral("▼"), this), "BitBtn2");
  BitBtn2->setToolTip(QStringLiteral("Posunout pol. Dolů"));
  connect(BitBtn1, &QPushButton::clicked, this, [this] { MoveSelectedEntry(-1); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { MoveSelectedEntry(1); });
  ChbShowZkratky = Named(new QCheckBox(QStringLiteral("Zobrazovat sloupec zkratky"), this), "ChbShowZkratky");
  ChBZadal = Named(new QCheckBox(QStringLiteral("Zobrazovat sloupec zadal"), this), "ChBZadal");
  ChBPrintSoucty = Named(new QCheckBox(QStringLiteral("Tisknout součty položek"), this), "ChBPrintSoucty");
  BtZobraz = Named(new QPushButton(QStringLiteral("Zobrazit"), this), "BtZobraz");
  CancelBtn = Named(new QPushButton(QStringLiteral("Zavřít"), this), "CancelBtn");
  // Accepting ends exec but does not destroy the dialog, so its choices can be read afterwards and
  // the same dialog run again.
  connect(BtZobraz, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* moves = new QVBoxLayout();
  moves->addWidget(BitBtn1);
  moves->addWidget(BitBtn2);
  moves->addStretch();
  auto* columns = new QHBoxLayout();
  columns->addWidget(ChListPolozky);
  columns->addLayout(moves);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(BtZobraz);
  buttons->addWidget(CancelBtn);
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addLayout(columns);
  main->addWidget(ChbShowZkratky);
  main->addWidget(ChBZadal);
  main->addWidget(ChBPrintSoucty);
  main->addLayout(buttons);

  // Has to come last, since it writes to the input widgets created above.
  SetChoices(LoadMonthlyItemChoices(settings_path_, company_));
}

// Runs however the dialog was closed, so choices are kept after a cancel too. The widgets can
// still be read here, because the base class deletes its children only after this body. An
// exception leaving a destructor would end the program, hence the catch for everything.
TVybMesPolForm::~TVybMesPolForm() {
  // The choices are a convenience: a file that cannot be written keeps the
  // old ones and the user is not troubled.
  try {
    (void)SaveMonthlyItemChoices(settings_path_, company_, Choices());
  } catch (...) {
  }
}

TMonthlyItemChoices TVybMesPolForm::Choices() const {
  TMonthlyItemChoices c;
  c.ChbMzdove = ChbMzdove->isChecked();
  c.ChbSrazky = ChbSrazky->isChecked();
  c.ChbOdchylky = ChbOdchylky->isChecked();
  // One button of each pair is enough, since the other is its opposite.
  c.RBMzdoveVse = RBMzdoveVse->isChecked();
  c.RBSrazkyVse = RBSrazkyVse->isChecked();
  c.RBOdchylkyVse = RBOdchylkyVse->isChecked();
  c.RBUtvarVse = RBUtvarVse->isChecked();
  c.EdMzdove = EdMzdove->text().toStdString();
  c.EdSrazky = EdSrazky->text().toStdString();
  c.EdOdchylky = EdOdchylky->text().toStdString();
  c.EdUtvar = EdUtvar->text().toStdString();
  c.ChListPolozky.clear();
  // Reading from top to bottom carries the user's order along with the ticks.
  for (int i = 0; i < ChListPolozky->count(); ++i) {
    const QListWidgetItem* item = ChListPolozky->item(i);
    c.ChListPolozky.push_back({item->checkState() == Qt::Checked, item->text().toStdString()});
  }
  c.ChbShowZkratky = ChbShowZkratky->isChecked();
  c.ChBZadal = ChBZadal->isChecked();
  c.ChBPrintSoucty = ChBPrintSoucty->isChecked();
  return c;
}

void TVybMesPolForm::SetChoices(const TMonthlyItemChoices& c) {
  ChbMzdove->setChecked(c.ChbMzdove);
  ChbSrazky->setChecked(c.ChbSrazky);
  ChbOdchylky->setChecked(c.ChbOdchylky);
  // Both buttons are set because Qt does not let the checked button of an exclusive group be
  // switched off directly. With all_on false, the first call may change nothing, and checking the
  // other button then makes the switch.
  const auto pair = [](QRadioButton* all, QRadioButton* chosen, bool all_on) {
    all->setChecked(all_on);
    chosen->setChecked(!all_on);
  };
  pair(RBMzdoveVse, RBMzdyVyber, c.RBMzdoveVse);
  pair(RBSrazkyVse, RBSrazkyVyber, c.RBSrazkyVse);
  pair(RBOdchylkyVse, RBOdchylkyVyber, c.RBOdchylkyVse);
  pair(RBUtvarVse, RBUtvarVyber, c.RBUtvarVse);
  EdMzdove->setText(QString::fromStdString(c.EdMzdove));
  EdSrazky->setText(QString::fromStdString(c.EdSrazky));
  EdOdchylky->setText(QString::fromStdString(c.EdOdchylky));
  EdUtvar->setText(QString::fromStdString(c.EdUtvar));
  ChListPolozky->clear();
  for (const auto& e : c.ChListPolozky) {
    // Giving the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(QString::fromStdString(e.text), ChListPolozky);
    // The items lack the drop flag, so a dragged entry lands between others and cannot be dropped
    // onto one.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    item->setCheckState(e.ticked ? Qt::Checked : Qt::Unchecked);
  }
  ChbShowZkratky->setChecked(c.ChbShowZkratky);
  ChBZadal->setChecked(c.ChBZadal);
  ChBPrintSoucty->setChecked(c.ChBPrintSoucty);
  // Called directly because toggled fires only on a change; if the buttons already stood as the
  // choices ask, the fields would not be adjusted.
  ApplyRadioRule();
}

// A row's field and button can be used only while its "Výběr" is on. The text of a disabled field
// stays, so it is back when the user switches again and Choices still returns it.
void TVybMesPolForm::ApplyRadioRule() {
  const auto rule = [](QRadioButton* chosen, QLineEdit* edit, QPushButton* button) {
    edit->setEnabled(chosen->isChecked());
    button->setEnabled(chosen->isChecked());
  };
  rule(RBMzdyVyber, EdMzdove, BtMzdove);
  rule(RBSrazkyVyber, EdSrazky, BtSrazky);
  rule(RBOdchylkyVyber, EdOdchylky, BtOdchylky);
  rule(RBUtvarVyber, EdUtvar, BtUtvar);
}

void TVybMesPolForm::MoveSelectedEntry(int by) {
  const int row = ChListPolozky->currentRow();
  const int to = row + by;
  // The row needs its own test: with nothing current it is -1, and a step of 1 would give 0, a
  // valid target. At the top, row 0 with -1 gives -1 and nothing moves.
  if (row < 0 || to < 0 || to >= ChListPolozky->count()) return;
  // takeItem passes ownership to this function and insertItem gives it back to the list. The
  // target needs no correction: row 2 moved down goes in at 3 of the shortened list, just past its
  // old neighbour.
  QListWidgetItem* item = ChListPolozky->takeItem(row);
  ChListPolozky->insertItem(to, item);
  // The moved entry stays current, so repeated clicks carry it further.
  ChListPolozky->setCurrentRow(to);
}

TVybMesPolForm* MonthlyItemSelectionForm() { return FormRef(); }

void ShowMonthlyItemSelection(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                              tableview::TExtTableIndexFilter* data) {
  // Drops a selection left from an earlier run, so the list can open only with choices confirmed
  // in this one.
  ClearAllMonthlyItemsSelection();
  auto& sp = base::StartParams();
  const std::string path = PrepareMonthlyItemSettingsFile(sp.GetGlobalWinDir(), sp.GetPayrollWinDir());
  auto form = std::make_unique<TVybMesPolForm>(path, sp.GetCompanyNumber());
  FormRef() = form.get();
  const std::string data_dir = sp.GetPeriodDataDir(0);
  // The variant with an error code does not throw; a path that cannot be examined counts as not
  // existing.
  const auto exists = [&](const std::string& file) {
    std::error_code ec;
    return std::filesystem::exists(platform::resolve_path_case(data_dir + file), ec);
  };
  while (form->exec() != QDialog::Rejected) {
    const TMonthlyItemChoices c = form->Choices();
    // With none of the three kinds ticked there is nothing to list. The continue runs the same
    // dialog again with the user's entries intact.
    if (!c.ChbMzdove && !c.ChbSrazky && !c.ChbOdchylky) {
      core::ShowInfoBox("Ve výběru není žádná položka, výběr se neprovede.", 'I');
      continue;
    }
    // An empty text means nothing is missing and no question is asked. Any answer but Yes leads
    // back to the dialog.
    const std::string missing = UntransferredDocuments(c, exists);
    if (!missing.empty() &&
        core::AskYesNoInfo("Upozornění...nejsou přihrané položky:" + missing + "\n\r" +
                           "...nebudou ve výběru, chcete pokračovat ?") != platform::Answer::Yes)
      continue;
    // Closing the list clears the selection, so it is set again on each pass. The choices in c
    // stay the same, because the dialog is not shown between passes.
    do {
      SetAllMonthlyItemsSelection(c, BuildSelectionLists(c));
      ShowAllMonthlyItems(table_code, read_only, parameter, mode, data);
    } while (CloseAllMonthlyItems());
  }
  ClearAllMonthlyItemsSelection();
  // Cleared before the form goes, so MonthlyItemSelectionForm cannot return a pointer to a
  // destroyed dialog. Destroying the form then saves the choices.
  FormRef() = nullptr;
  form.reset();
}

void RegisterOverviewTableForms() {
  tableview::RegisterTableFormOpener(46, [](const tableview::TTableFormCall& c) {
    std::vector<std::string> numbers;
    // Without a selection the empty list still replaces the old one, so the overview does not step
    // through the employees of an earlier call.
    if (c.selection != nullptr) numbers = *c.selection;
    SetEmployeeOrderList(std::move(numbers));
    ShowEmployeeItemsOverview(c.table_code, c.read_only, c.parameter, c.mode, c.filter);
    return CloseEmployeeItemsOverview();
  });
  tableview::RegisterTableFormOpener(72, [](const tableview::TTableFormCall& c) {
    ShowMonthlyItemSelection(c.table_code, c.read_only, c.parameter, c.mode, c.filter);
    // False, because reopening the list is handled inside ShowMonthlyItemSelection and the caller
    // has nothing to repeat.
    return false;
  });
}

}  // namespace pel::editors::overviews
