// The editor's pick buttons: each opens the code list or table screen of
// its field through the table dispatcher and writes the chosen code back;
// read-only mode, and a few conditions of their own, open the list for
// viewing only. The lists the user may edit in the opened screen are
// checked against the field again afterwards.
#include <QAction>
#include <QFormLayout>
#include <QPushButton>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/recordlist/TExtObjectList.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/EditorBindings.h"
#include "editors/master/engine/PickerRules.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "mainwindow/engine/TableDispatch.h"
#include "params/company/TParam.h"
#include "base/sessions/TGlobal.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "records/groups/EmployeeGroupFile.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::master {

namespace {

// Blank text, text that does not parse and a number outside the 32-bit range give no value, while
// "0" gives 0. Callers thus tell "nothing chosen" from the code 0.
std::optional<int> CodeNumber(const std::string& text) {
  const std::string code = core::TrimSpaces(text);
  if (code.empty()) return std::nullopt;
  int error = 0;
  // The number is parsed as long, which may be wider than int, so the range is tested before the
  // cast below can cut it.
  const long n = core::ValIntBlankZero(code, error);
  if (error != 0 || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
  return static_cast<int>(n);
}

// The page of the field by its object name, or -1 for a field without a binding. Callers test for
// >= 0 before they index PageChanged with it. The control must not be null.
int PageOf(const QWidget* control) {
  const TEditorBinding* b = FindEditorBinding(control->objectName().toStdString());
  return b != nullptr ? b->page : -1;
}

// A list of the editor's table that its screen may change, with the way its
// entries are rebuilt and a value looked up in it.
struct TEditedList {
  // Borrowed from the editor's table. When it is null the two functions below are empty too, and
  // calling an empty std::function throws.
  core::TExtObjectList* list = nullptr;
  // Rebuilds the list's code list and gives the field's entries.
  std::function<std::vector<std::string>()> entries;
  // Looks the code up among the list's records, not among the texts a combo shows.
  std::function<bool(int)> holds;
  // The flag its screen sets when the user saved it.
  bool* changed = nullptr;
};

// The result holds bare pointers into the list the table owns at the moment of the call, also
// inside the lambdas. Once the table takes another list they dangle, so the result must be fetched
// again after anything that may replace the list.
TEditedList EditedListOf(TMaintainedList which, tableview::TExtTableIndexFilter* table) {
  if (table == nullptr) return {};
  switch (which) {
    case TMaintainedList::Units:
      if (auto* l = table->EOLNazUt.get())
        return {l, [l] { l->BuildCodeList(true); return l->GetCodeList(-1); },
                [l](int v) { return l->FindByNumber(v) != nullptr; }, &l->Changed};
      break;
    case TMaintainedList::Functions:
      if (auto* l = table->EOLExtCis.get())
        return {l, [l] { l->BuildCodeList(); return l->GetCodeList(-1); },
                [l](int v) { return l->FindById(v) != nullptr; }, &l->Changed};
      break;
    case TMaintainedList::PlacesOfWork:
      if (auto* l = table->EOLMvpZuj.get())
        return {l, [l] { l->BuildCodeList(); return l->GetCodeList(-1); },
                [l](int v) { return l->FindByNumber(v) != nullptr; }, &l->Changed};
      break;
    case TMaintainedList::EmployeeGroups:
      if (auto* l = table->EOLSkupZam.get())
        return {l, [l] { return l->FillCodeList(); }, [l](int v) { return l->FindByNumber(v) != nullptr; },
                &l->Changed};
      break;
    case TMaintainedList::Recipients:
      if (auto* l = table->EOLBankPrij.get())
        return {l, [l] { l->FillPickTexts(); return l->GetCodeList(-1); },
                [l](int v) { return l->FindByRecipientCode(v) != nullptr; }, &l->Changed};
      break;
    case TMaintainedList::Creditors:
      if (auto* l = table->EOLVeritel.get())
        return {l, [l] { l->FillNumberCodeList(); return l->GetCodeList(-1); },
                [l](int v) { return l->FindByNumber(v) != nullptr; }, &l->Changed};
      break;
    default: break;
  }
  // Reached for a kind without an edited list and for a list the table does not hold; the caller
  // recognises both by the null list.
  return {};
}

// Reads the list anew from its file, as another user may have changed it.
void ReloadMaintainedList(TMaintainedList which, tableview::TExtTableIndexFilter& table) {
  // The results of the reloads are dropped: the pick goes on with whatever list the table holds
  // afterwards.
  switch (which) {
    case TMaintainedList::Units: (void)table.ReloadCostCentres(); break;
    case TMaintainedList::Functions: (void)table.ReloadPayrollCodeTable(); break;
    case TMaintainedList::PlacesOfWork: (void)table.ReloadPlacesOfWork(); break;
    case TMaintainedList::EmployeeGroups: (void)table.ReloadEmployeeGroups(); break;
    case TMaintainedList::Recipients: (void)table.ReloadBankRecipients(); break;
    case TMaintainedList::Creditors: (void)table.ReloadCreditors(); break;
    case TMaintainedList::None: break;
  }
}

}  // namespace

// Puts the widget in a new row of its own, with an empty label, right under the field. It works
// where the field's parent is laid out by a QFormLayout and returns false otherwise. The field
// needs a parent widget.
bool TF_Aktualizace_kmene::InsertBelow(QWidget* field, QWidget* added) {
  auto* form = field != nullptr ? qobject_cast<QFormLayout*>(field->parentWidget()->layout()) : nullptr;
  if (form == nullptr) return false;
  int at = -1;
  QFormLayout::ItemRole role{};
  // For a field that sits in a nested layout Qt gives row -1, and the new row then goes to the top
  // of the form.
  form->getWidgetPosition(field, &at, &role);
  form->insertRow(at + 1, QString(), added);
  return true;
}

void TF_Aktualizace_kmene::BuildPickerButtons() {
  for (const TPicker& p : Pickers()) {
    // A negative first_row stands for a single field: the loop runs once with row -1 and adds no
    // suffix. With first_row 0 and last_row 2 it visits the fields ending in 0, 1 and 2.
    const int first = p.first_row < 0 ? -1 : p.first_row;
    const int last = p.first_row < 0 ? -1 : p.last_row;
    for (int row = first; row <= last; ++row) {
      const QString suffix = row < 0 ? QString() : QString::number(row);
      QWidget* field = findChild<QWidget*>(QString::fromUtf8(p.field) + suffix);
      if (field == nullptr) continue;
      auto* button = new QPushButton(QStringLiteral("..."), field->parentWidget());
      // The name carries the same suffix as the field, because PickerClick gets nothing but this
      // name and finds both the picker and the row from it.
      button->setObjectName(QString::fromUtf8(p.button) + suffix);
      button->setToolTip(QString::fromUtf8("Výběr z číselníku"));
      (void)InsertBelow(field, button);
      const std::string name = button->objectName().toStdString();
      // The name is captured by value, as the local string is gone by the time the button is
      // clicked.
      connect(button, &QPushButton::clicked, this, [this, name] { PickerClick(name); });
    }
  }
  // The scale button has no entry in Pickers(): its handler picks the table by the selected scale
  // and writes nothing back.
  if (QWidget* scale = findChild<QWidget*>("cb_StupnicePT")) {
    auto* button = new QPushButton(QStringLiteral("..."), scale->parentWidget());
    button->setObjectName("b_StupnicePT");
    (void)InsertBelow(scale, button);
    connect(button, &QPushButton::clicked, this, [this] { b_StupnicePTClick(); });
  }
}

// Read-only mode outranks the picker's own condition. Conditions that read another control do so
// at the click, so they follow what the form shows now, not what was loaded. A control that is
// missing does not restrict the pick.
bool TF_Aktualizace_kmene::PickViewOnly(TPickViewOnly condition) {
  if (session_.ReadOnlyMode) return true;
  switch (condition) {
    case TPickViewOnly::Never: return false;
    case TPickViewOnly::ActivityLocked: return ActivityChangeLocked;
    case TPickViewOnly::Category3or4: {
      auto* category = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_KatZprac"));
      const int c = category != nullptr ? category->SelectedNumber() : 0;
      return c == 3 || c == 4;
    }
    case TPickViewOnly::Concurrent: {
      auto* concurrent = dynamic_cast<ui::TDFDYesNoEdit*>(Named("yn_Soubeh"));
      return concurrent != nullptr && concurrent->IsYes();
    }
  }
  return false;
}

// Runs one pick: finds the field from the button's name, hands the current code to the code list,
// then checks and writes the chosen one. Lists that their screen can edit branch off to
// MaintainedPick, since their entries may have to be rebuilt.
void TF_Aktualizace_kmene::PickerClick(const std::string& button) {
  const std::optional<TPickerTarget> target = FindPicker(button);
  if (!target) return;
  const TPicker& p = *target->picker;
  QWidget* field = Named(QString::fromStdString(target->field));
  auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(field);
  auto* number = dynamic_cast<ui::TDFDNumEdit*>(field);
  if (combo == nullptr && number == nullptr) return;
  const bool view = PickViewOnly(p.view_only);
  if (p.maintained != TMaintainedList::None && combo != nullptr) {
    MaintainedPick(*target, combo, view);
    return;
  }
  std::string current;
  switch (p.write) {
    case TPickWrite::ComboNumber: current = std::to_string(combo != nullptr ? combo->SelectedNumber() : 0); break;
    case TPickWrite::ComboCodeText: current = combo != nullptr ? combo->SelectedCode() : std::string(); break;
    case TPickWrite::ComboFirstChar:
      // A combo without a code character leaves the current code empty rather than a string
      // holding a zero byte.
      if (combo != nullptr && combo->SelectedCodeChar() != '\0') current = std::string(1, combo->SelectedCodeChar());
      break;
    case TPickWrite::PlainNumber: current = std::to_string(number != nullptr ? number->AsInteger() : 0); break;
  }
  std::string chosen;
  // Nothing is read back when viewing, so neither the field nor the change marks are touched.
  if (view) {
    mainwindow::PickCodeListValue(p.kind, true, current, chosen, true);
    return;
  }
  mainwindow::PickCodeListValue(p.kind, true, current, chosen, false);
  chosen = core::TrimSpaces(chosen);
  // An empty choice leaves the field alone. The test also guards the chosen[0] used below.
  if (chosen.empty()) return;
  bool changed = false;
  switch (p.write) {
    case TPickWrite::ComboCodeText:
      if (combo == nullptr) return;
      // The comparison has to come before the selection; afterwards both sides would be equal and
      // the page would not be marked.
      changed = combo->SelectedCode() != chosen;
      combo->SelectByCodeText(chosen);
      break;
    case TPickWrite::ComboFirstChar:
      if (combo == nullptr) return;
      changed = combo->SelectedCodeChar() != chosen[0];
      combo->SelectByFirstChar(chosen[0]);
      break;
    case TPickWrite::ComboNumber:
    case TPickWrite::PlainNumber: {
      const std::optional<int> code = CodeNumber(chosen);
      if (!code) return;
      // Fields that take just part of a code list refuse the other codes here, before the field is
      // touched. Without company parameters the variant counts as 0.
      if (p.set != TPickSet::Any) {
        params::TParam* company = params::CompanyParamsOrNull();
        const int variant = company != nullptr ? company->GetCustomVariantCode() : 0;
        if (!IsAdmissiblePick(p.set, *code, variant)) {
          core::InformOk(kRefusedPickCaption, RefusedPickText(chosen));
          return;
        }
      }
      if (combo != nullptr) {
        // Kept so that a code missing from the combo can be undone. With entry 2 shown and a code
        // that is not offered, the index turns negative, entry 2 is shown again and the pick
        // counts as no change.
        const int before = combo->currentIndex();
        changed = combo->SelectedNumber() != *code;
        combo->SelectByNumber(*code);
        // A code the field does not offer leaves it as it was.
        if (combo->currentIndex() < 0) {
          combo->setCurrentIndex(before);
          changed = false;
        }
      } else {
        changed = number->AsInteger() != *code;
        number->SetAsInteger(*code);
      }
      break;
    }
  }
  if (changed && PageOf(field) >= 0) page_checks_.MarkPageChanged(PageOf(field));
  // A deduction kind is judged at once, as when its field is left.
  if (p.set == TPickSet::DeductionKind) (void)FieldCheckOnExit(field);
}

// Picks from a list the user may edit in the opened screen. After the screen closes, the field's
// entries are rebuilt if needed, its value is settled, and other fields over the same list are
// brought in line. The change marks are handled by hand throughout, so that refilled combos do not
// pass for edits.
void TF_Aktualizace_kmene::MaintainedPick(const TPickerTarget& target, ui::TDFDCmbBxEdit* combo, bool view) {
  const TPicker& p = *target.picker;
  const int page = PageOf(combo);
  const int previous = combo->SelectedNumber();
  // The marks and the state of the save button are taken before any combo is refilled, to be put
  // back later.
  bool page_mark = page >= 0 && page_checks_.PageChanged[page];
  bool record_mark = page_checks_.RecordChanged;
  const bool save_enabled = M_Ulozit->isEnabled();
  const bool multi_user = base::IsMultiUserInstallation();
  // The screen is to show what other users stored.
  if (multi_user && !session_.ReadOnlyMode && EditorTable != nullptr) {
    ReloadMaintainedList(p.maintained, *EditorTable);
    // The checks of the deduction rows look recipients up in the list held now.
    if (p.maintained == TMaintainedList::Recipients) page_checks_.Modes.payees = EditorTable->EOLBankPrij.get();
  }
  // Cleared so that after the screen the flag tells of this visit alone. The pointers end with
  // this statement, as the screen may replace the list.
  if (const TEditedList before = EditedListOf(p.maintained, EditorTable); before.changed != nullptr)
    *before.changed = false;
  std::string chosen_text;
  const std::string current = std::to_string(previous);
  if (view) {
    mainwindow::SelectFromCodeListTable(p.kind, 1, current, chosen_text, true, true, EditorTable);
    return;
  }
  mainwindow::SelectFromCodeListTable(p.kind, 1, current, chosen_text, false, false, EditorTable);
  // The screen may have put a list read anew in place of the one held.
  const TEditedList edited = EditedListOf(p.maintained, EditorTable);
  // payees is a bare pointer to the table's list and must follow it when the screen has replaced
  // that list.
  if (p.maintained == TMaintainedList::Recipients && EditorTable != nullptr)
    page_checks_.Modes.payees = EditorTable->EOLBankPrij.get();
  const std::optional<int> chosen = CodeNumber(chosen_text);
  const bool list_changed = edited.changed != nullptr && *edited.changed;
  // Without the list in the editor's table its entries cannot be rebuilt:
  // the chosen code is all there is to take.
  const TMaintainedPickOutcome outcome =
      edited.list == nullptr
          ? MaintainedPickOutcome(false, false, chosen, previous, true)
          : MaintainedPickOutcome(list_changed, multi_user, chosen, previous, edited.holds(previous));
  std::vector<std::string> entries;
  if (outcome.rebuild_entries) {
    entries = edited.entries();
    combo->SetItemsFromArray(entries);
  }
  bool cancelled = false;
  if (outcome.cancelled) {
    core::InformOk("Chyba", CancelledValueMessage(p.maintained, previous, target.row == kBankruptcyPickRow ||
                                                                            target.row < 0,
                                                  RowOrder(target.row)));
    cancelled = true;
  }
  // Selecting comes after the refill, because new entries leave the first one shown.
  if (outcome.select) combo->SelectByNumber(*outcome.select);
  const bool changed = combo->SelectedNumber() != previous;
  // Re-filling the entries is no change of the value.
  if (outcome.restore_marks) {
    if (page >= 0) page_checks_.PageChanged[page] = page_mark;
    page_checks_.RecordChanged = record_mark;
    M_Ulozit->setEnabled(save_enabled);
  }
  // Marking follows the restore above; the other way round, the restore would wipe out a real
  // change.
  if (changed && page >= 0) page_checks_.MarkPageChanged(page);
  if ((changed || cancelled) && target.field == "cb_Utvar") month_unit_changed_ = true;
  if (!outcome.rebuild_entries) return;
  // From here on the two saved marks mean what must stand at the end, not what stood at the start.
  if (cancelled || changed) page_mark = record_mark = true;

  // The other fields over the same list show it anew; a value whose row is
  // gone is put to 0.
  std::vector<std::pair<ui::TDFDCmbBxEdit*, int>> others;  // field, deduction row (-1: none)
  if (p.maintained == TMaintainedList::PlacesOfWork) {
    const char* other = target.field == "cb_FU_KodMistoVykonuZUJobceSkutecne" ? "cb_FU_KodMistoVykonuZUJobceSmlouva"
                                                                               : "cb_FU_KodMistoVykonuZUJobceSkutecne";
    if (auto* o = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(other))) others.emplace_back(o, -1);
  }
  if (p.maintained == TMaintainedList::Recipients || p.maintained == TMaintainedList::Creditors) {
    const char* prefix = p.maintained == TMaintainedList::Recipients ? "cb_SR_PenUstav_" : "cb_SR_Prijemce_";
    for (int r = 0; r < kDeductionRows; ++r) {
      // The picked field has its new entries already.
      if (r == target.row) continue;
      if (auto* o = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(QString(prefix) + QString::number(r))))
        others.emplace_back(o, r);
    }
    // The bankruptcy field joins when the pick came from a deduction row; when it was itself the
    // picked field, it is left out.
    if (target.row >= 0 && target.row != kBankruptcyPickRow) {
      const char* own = p.maintained == TMaintainedList::Recipients ? "cb_PenUstavBankrot" : "cb_PrijemceBankrot";
      if (auto* o = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(own))) others.emplace_back(o, kBankruptcyPickRow);
    }
  }
  for (const auto& [other, row] : others) {
    // Read before the refill, which moves the selection.
    const int value = other->SelectedNumber();
    other->SetItemsFromArray(entries);
    // 0 means unset and is not looked up. If a row holds creditor 12 and 12 was deleted in the
    // screen, the user is told, the row goes to 0 and its page is marked.
    if (value != 0 && !edited.holds(value)) {
      core::InformOk("Chyba", CancelledValueMessage(p.maintained, value, row == kBankruptcyPickRow || row < 0,
                                                    RowOrder(row)));
      other->SelectByNumber(0);
      const int other_page = PageOf(other);
      if (other_page >= 0) page_checks_.MarkPageChanged(other_page);
      page_mark = record_mark = true;
      continue;
    }
    other->SelectByNumber(value);
  }
  // Refilling the other fields may have set the marks again, so they are put to the saved values,
  // which are true if any value really changed. The save button is enabled for a true mark and
  // otherwise returns to its earlier state.
  if (!others.empty() && page >= 0) {
    page_checks_.PageChanged[page] = page_mark;
    page_checks_.RecordChanged = record_mark;
    if (page_mark || record_mark) M_Ulozit->setEnabled(true);
    else M_Ulozit->setEnabled(save_enabled);
  }
}

// The order number chosen in the deduction row, for the messages about cancelled values. A row
// outside the deduction rows, such as -1 for a field without one, gives 0.
int TF_Aktualizace_kmene::RowOrder(int row) {
  if (row < 0 || row >= kDeductionRows) return 0;
  auto* order = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_SR_Poradi_" + QString::number(row)));
  return order != nullptr ? order->SelectedNumber() : 0;
}

void TF_Aktualizace_kmene::b_StupnicePTClick() {
  auto* scale = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_StupnicePT"));
  const TSalaryScaleAction action = SalaryScaleAction(scale != nullptr ? scale->SelectedNumber() : 0);
  // Kind 0 means there is no table to open for the selected scale, so a message is shown instead.
  // A missing combo is treated as scale 0.
  if (action.kind == 0) {
    core::InformOk(action.caption, action.text);
    return;
  }
  std::string chosen;
  // Opened for viewing; the chosen text is not used.
  mainwindow::PickCodeListValue(action.kind, true, "1", chosen, true);
}

}  // namespace pel::editors::master
