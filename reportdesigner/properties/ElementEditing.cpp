/*
 * Carries a report element's values into the property dialog and, once confirmed, back into the
 * element and the design's change record. EditElement accepts only the current element and lets
 * ChooseEditor pick the dialog from its kind and marking. The text, graphic and bar code editors
 * share one path: copy the design's functions into rows, prepare and fill the dialog, run it, take
 * the values, then call Confirmed. A cancel leaves the element as it was, but function rows
 * changed from within the dialog are kept. The fill and take halves must stay in step, since each
 * take reads the controls its fill has set.
 */
#include "reportdesigner/properties/ElementEditing.h"

#include <algorithm>
#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "reportdesigner/design/DesignModel.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/forms/ElementPropertiesDialog.h"
#include "reportdesigner/forms/ExpressionEditor.h"
#include "reportdesigner/forms/FunctionDialog.h"
#include "reportengine/barcode/Barcode.h"

namespace pel::reportdesigner::properties {

namespace re = pel::reportengine;
using forms::TDlgKonfPrvku;

namespace {

// Must stay in ascending order, because BarSizeIndex takes the first size that is large enough.
// The positions are also the indexes of the size chooser.
constexpr std::array<int, 36> kBarSizes = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26,
                                           28, 30, 32, 34, 36, 38, 40, 44, 48, 52, 56, 60, 64, 72, 80, 96, 112, 128};

const design::DesignerSettings& Settings(const design::TDesignModel& m) {
  // Settings attached to the design win over the common ones.
  return m.designer_settings ? *m.designer_settings : design::TheDesignerSettings();
}

int Unit(const design::TDesignModel& m) { return m.settings.unit; }

// A length shown in its edit; the shown text is kept so that an edit the
// user did not touch gives back the old value exactly (a coarse unit would
// otherwise round it on every confirmation).
void ShowLength(QLineEdit* edit, int unit, int value) {
  const QString t = QString::fromStdString(design::LengthText(unit, value));
  edit->setText(t);
  // The text travels with the edit itself, so TakeLength must be given the same edit that was
  // filled here.
  edit->setProperty("shown", t);
}
int TakeLength(const QLineEdit* edit, int unit, int old) {
  // Equal text means untouched, and the stored value comes back without a conversion. Text typed
  // back to exactly what was shown counts as untouched too.
  if (edit->text() == edit->property("shown").toString()) return old;
  // The old value also stands in for text that is no length.
  return design::LengthFromText(edit->text().trimmed().toStdString(), old, unit);
}
int WholeOr(const QLineEdit* edit, int fallback) {
  bool ok = false;
  const int v = edit->text().trimmed().toInt(&ok);
  // toInt takes the whole text or nothing, so an empty edit, "12a", "45,5" and a number too large
  // for an int all give the fallback.
  return ok ? v : fallback;
}

// Touches only the given bit, so the other options kept in the same number survive: 5 with bit 4
// switched off becomes 1.
void SetFlagBit(int& flags, int bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }

bool IsPictureType(re::TFieldTypeS t) {
  return t == re::TFieldTypeS::ftsBlob || t == re::TFieldTypeS::ftsGraphic || t == re::TFieldTypeS::ftsTypedBinary;
}
bool IsMemoType(re::TFieldTypeS t) { return t == re::TFieldTypeS::ftsMemo || t == re::TFieldTypeS::ftsFmtMemo; }

// The design's user functions as the function dialog edits them, and back.
re::TListFunkci FunctionRows(const design::TDesignModel& m) {
  re::TListFunkci rows;
  int n = 1;
  // The rows keep the order of the functions, and TakeFunctionRows relies on it to find its way
  // back. Their own numbers start at 1. Several fields have another name in the row, such as
  // further and kind or width and precision, so a field added here needs its counterpart there.
  for (const design::TDesignFunction& f : m.functions) {
    auto& r = rows.Add(std::make_unique<re::TRadekFunkce>(n++));
    r.name = f.name;
    r.description = f.description;
    r.result_type = f.result_type;
    r.initial_value = f.initial_value;
    r.reset_group = f.reset_at;
    r.expression = f.expression;
    r.kind = f.further;
    r.precision = f.width;
    r.digits = f.decimals;
    r.number_format = f.format;
  }
  return rows;
}
bool TakeFunctionRows(design::TDesignModel& m, const re::TListFunkci& rows) {
  bool changed = false;
  // Row and function are paired by position and the loop ends with the shorter list, so this
  // changes existing functions but neither adds nor removes one.
  for (int i = 0; i < rows.Count() && i < static_cast<int>(m.functions.size()); ++i) {
    const re::TRadekFunkce& r = *rows.Functions(i);
    // Editing a copy keeps whatever has no place in a row, and lets the comparison below tell
    // whether anything really changed.
    design::TDesignFunction f = m.functions[static_cast<std::size_t>(i)];
    f.name = r.name;
    f.description = r.description;
    f.result_type = r.result_type;
    f.initial_value = r.initial_value;
    f.reset_at = r.reset_group;
    f.expression = r.expression;
    f.further = r.kind;
    f.width = r.precision;
    f.decimals = r.digits;
    f.format = r.number_format;
    if (!(f == m.functions[static_cast<std::size_t>(i)])) {
      m.functions[static_cast<std::size_t>(i)] = f;
      changed = true;
    }
  }
  return changed;
}

void FillCondition(TDlgKonfPrvku& d, const re::TSiReportElement& e) {
  d.EditPodminka->setText(QString::fromStdString(e.condition));
  d.CBProgRizeni->setChecked(e.print_event == 1);
  d.EditIdentifikace->setText(QString::fromStdString(e.element_name));
}
void TakeCondition(const TDlgKonfPrvku& d, re::TSiReportElement& e) {
  e.condition = d.EditPodminka->text().trimmed().toStdString();
  // Only 1 shows as checked, so any other stored value comes back as 0 after confirmation.
  e.print_event = d.CBProgRizeni->isChecked() ? 1 : 0;
  e.element_name = d.EditIdentifikace->text().toStdString();
}

void UnitLabel(TDlgKonfPrvku& d, int unit) {
  const auto& names = design::DisplayUnitNames();
  // A unit outside the list gets the first name.
  const std::string& name = names[static_cast<std::size_t>(unit >= 0 && unit < static_cast<int>(names.size()) ? unit : 0)];
  d.LabelJednotka->setText(QString::fromStdString("(" + name + ")"));
}

// The dialog with its sources; the function rows are the design's.
void Prepare(TDlgKonfPrvku& d, const TElementEditHost& host, re::TListFunkci& rows) {
  design::TDesignModel& m = *host.model;
  // The dialog is given the addresses of the definition and the rows, so both have to live as long
  // as it runs.
  d.SetSources(&m.Definition(), &rows, Settings(m).SledPodle, static_cast<int>(m.groups.size()));
  UnitLabel(d, Unit(m));
}

// Runs the dialog; function rows the user changed through "Funkce ..."
// go back into the design whether or not the dialog is confirmed.
bool Run(TDlgKonfPrvku& d, const TElementEditHost& host, const re::TListFunkci& rows) {
  const bool ok = forms::RunModal(d) == QDialog::Accepted;
  // The rows are taken first in the condition so that this happens on a cancel as well. A step of
  // its own is recorded only then; after a confirmation, the caller's Confirmed records the step
  // that covers both.
  if (TakeFunctionRows(*host.model, rows) && !ok) host.model->RecordChange(kStepFunction);
  return ok;
}

}  // namespace

bool TElementEditHost::IsMarked(const re::TSiReportElement& e) const {
  // One copy of the list serves both ends of the search. Elements are compared by address, so two
  // with equal contents remain different.
  const auto m = Marked();
  return std::find(m.begin(), m.end(), &e) != m.end();
}

void TElementEditHost::Confirmed(re::TSiReportElement& e) const {
  // The element must already hold its new values, since it is redrawn and recorded as it stands.
  // The selection is cleared before the element is made current, and both of those callbacks may
  // be missing.
  Redraw(e);
  if (clear_selection) clear_selection();
  if (make_current) make_current(e);
  model->RecordChange(kStepElement);
}

TElementEditor ChooseEditor(int kind, bool marked, bool detail_exists) {
  // Marking changes the outcome for text and graphic kinds: kind 3 opens the text dialog when
  // unmarked and the font dialog when marked, while a marked kind 8 gets no editor. Kind 12
  // ignores marking, and kind 15 needs an existing detail.
  if (kind >= 1 && kind <= 6) return marked ? TElementEditor::kFontOfMarked : TElementEditor::kText;
  if ((kind >= 7 && kind <= 11) || kind == 13) return marked ? TElementEditor::kNone : TElementEditor::kGraphic;
  if (kind == 12) return TElementEditor::kBarCode;
  if (kind == 15 && detail_exists) return TElementEditor::kDetail;
  return TElementEditor::kNone;
}

std::vector<std::string> ReferenceEntries(const design::TDesignModel& m, int kind, bool by_description) {
  // The position of an entry is the number the element stores, so the order in each branch must
  // not change. A kind that refers to nothing gets an empty list.
  std::vector<std::string> out;
  const re::TSestavaTyp& def = m.Definition();
  switch (kind) {
    case re::ekField:
    case re::ekFieldLabel:
      for (int i = 0; i < def.FieldCount(); ++i)
        out.push_back("#" + forms::EntryNumberText(i) +
                      (by_description ? def.GetFieldDescription(i) : def.GetFieldName(i)));
      break;
    case re::ekParameter:
      for (int i = 0; i < static_cast<int>(def.Parametry.size()); ++i) out.push_back(def.GetParameterCaption(i));
      break;
    case re::ekSystem:
      out = {"Datum tisku", "Čas tisku", "Číslo řádku", "Číslo stránky", "Počet stran"};
      // Each group adds two entries after the five fixed ones: group 1 has numbers 5 and 6, group
      // 2 has 7 and 8.
      for (std::size_t k = 1; k <= m.groups.size(); ++k) {
        out.push_back("Číslo ř. ve sk." + std::to_string(k));
        out.push_back("Číslo skupiny " + std::to_string(k));
      }
      break;
    case re::ekFunction:
      for (std::size_t i = 0; i < m.functions.size(); ++i)
        out.push_back("@" + forms::EntryNumberText(static_cast<int>(i)) + m.functions[i].name);
      break;
    default:
      break;
  }
  return out;
}

std::string DescriptiveName(const design::TDesignModel& m, const re::TSiReportElement& e, bool by_description) {
  const auto entries = ReferenceEntries(m, e.kind, by_description);
  // A number that points past the list, or below it, gives an empty name.
  return e.number >= 0 && e.number < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(e.number)]
                                                                       : std::string();
}

int BarSizeIndex(int value) {
  // A width between two sizes goes up to the next one: 17 finds 18 at index 13. Zero and negative
  // widths give index 0, and anything above 128 falls through to the default.
  for (std::size_t i = 0; i < kBarSizes.size(); ++i)
    if (kBarSizes[i] >= value) return static_cast<int>(i);
  return 4;  // "1,00"
}
// The way back uses the engine's table and not kBarSizes, so the two have to agree index by index
// for a width to survive a confirmation.
int BarSizeOfIndex(int index) { return re::BarWidthOfIndex(index); }
// An unknown type is shown as EAN-13 and is stored as such once the dialog is confirmed.
int BarCodeTypeIndex(int type) { return type >= 0 && type <= 19 ? type : re::bcEAN13; }

bool FillTextDialog(TDlgKonfPrvku& d, const TElementEditHost& host, const re::TSiReportElement& e) {
  design::TDesignModel& m = *host.model;
  const int unit = Unit(m);
  const bool by_description = Settings(m).PopisyPol;
  const auto entries = ReferenceEntries(m, e.kind, by_description);
  // A field, label or function whose number has no entry cannot be edited, and the caller must not
  // run the dialog. Parameters and system values with such a number still open, with nothing
  // chosen.
  if ((e.kind == re::ekField || e.kind == re::ekFieldLabel || e.kind == re::ekFunction) &&
      (e.number < 0 || e.number >= static_cast<int>(entries.size())))
    return false;

  d.HideBarCodePage();
  d.ShowFont(e.font);
  ShowLength(d.EditLevy, unit, e.left);
  ShowLength(d.EditHorni, unit, e.top);
  ShowLength(d.EditSirka, unit, e.width);
  ShowLength(d.EditVyska, unit, e.height);
  ShowLength(d.EditRozteci, unit, e.pitch);
  // An alignment outside 0 to 2 shows as no choice, and TakeTextDialog then leaves the stored one
  // alone.
  d.CBZarovnani->setCurrentIndex(e.alignment >= 0 && e.alignment <= 2 ? e.alignment : -1);
  d.EditSklon->setText(QString::number(e.angle));
  FillCondition(d, e);
  d.SBRamL->setChecked(e.element_flags & re::efLeft);
  d.SBRamH->setChecked(e.element_flags & re::efTop);
  d.SBRamP->setChecked(e.element_flags & re::efRight);
  d.SBRamD->setChecked(e.element_flags & re::efBottom);
  d.EditTyp->setText(host.kind_name ? QString::fromStdString(host.kind_name(e.kind)) : QString());

  // The options panel.
  d.follow_field_type = e.kind == re::ekField;
  const bool wrap = e.text_flags & re::tfWordWrap, justify = e.text_flags & re::tfJustify,
             grows = e.text_flags & re::tfGrows, rtf = e.text_flags & re::tfRichText;
  auto text_options = [&] {
    d.ShowPropertyPanel(TDlgKonfPrvku::kTextPanel);
    d.CBViceRadku->setChecked(wrap);
    d.CBBlok->setChecked(justify);
    d.CBPromVyska->setChecked(grows);
  };
  switch (e.kind) {
    case re::ekText:
    case re::ekFieldLabel:
    case re::ekParameter:
      text_options();
      break;
    case re::ekField: {
      // The number was checked against the field entries at the top, so it can be used here
      // directly. The type decides which panel is filled, and TakeTextDialog makes the same split.
      const re::TFieldTypeS t = m.Definition().GetFieldDataType(e.number);
      if (IsMemoType(t)) {
        d.ShowPropertyPanel(TDlgKonfPrvku::kMemoPanel);
        d.CBMemoBlok->setChecked(justify);
        d.CBMemoPromVyska->setChecked(grows);
        d.CBMemoRtf->setChecked(rtf);
      } else if (IsPictureType(t)) {
        d.ShowPropertyPanel(TDlgKonfPrvku::kGraphicPanel);
        d.CBGrafOkno->setChecked(e.element_flags & re::efBit4);
        d.CBGrafPomer->setChecked(e.element_flags & re::efBit5);
      } else {
        text_options();
      }
      break;
    }
    case re::ekFunction:
      d.ShowPropertyPanel(TDlgKonfPrvku::kFunctionPanel);
      d.CBFnViceRadku->setChecked(wrap);
      d.CBFnPromVyska->setChecked(grows);
      d.CBFnBlok->setChecked(justify);
      break;
    case re::ekSystem:
      // Shown but neither filled nor read: system values have no options
      // of their own.
      d.ShowPropertyPanel(TDlgKonfPrvku::kTextPanel);
      break;
    default:
      break;
  }

  // The chooser.
  d.CbIndex->blockSignals(true);
  d.CbIndex->clear();
  for (const std::string& s : entries) d.CbIndex->addItem(QString::fromStdString(s));
  // Set even when nothing fits, because adding the first item to an empty box selects it.
  d.CbIndex->setCurrentIndex(e.number >= 0 && e.number < d.CbIndex->count() ? e.number : -1);
  d.CbIndex->blockSignals(false);
  // Only these kinds can follow their source by name. A stored name is the sign that they do; with
  // an empty one the number counts.
  const bool follows = e.kind == re::ekField || e.kind == re::ekFieldLabel || e.kind == re::ekFunction;
  d.RGSledovat->setEnabled(follows);
  (follows && !e.name.empty() ? d.RBNazev : d.RBPoradi)->setChecked(true);
  d.UseTextEdit(e.kind == re::ekText);
  return true;
}

// Expects a confirmed dialog that FillTextDialog filled for this same element. The chosen number
// is stored first, because the name, the value and the choice of option panel all depend on it.
void TakeTextDialog(const TDlgKonfPrvku& d, const TElementEditHost& host, re::TSiReportElement& e) {
  design::TDesignModel& m = *host.model;
  re::TSestavaTyp& def = m.Definition();
  const int unit = Unit(m);
  e.font = d.EditedFont();
  if (d.CBZarovnani->currentIndex() >= 0) e.alignment = d.CBZarovnani->currentIndex();

  const int chosen = d.CbIndex->currentIndex();
  // The comparison of kinds needs the enum to keep the kinds from ekField to ekFunction together.
  // An index of -1 means nothing is chosen, and an unchanged one skips the reloading below.
  if (e.kind >= re::ekField && e.kind <= re::ekFunction && chosen >= 0 && chosen != e.number) {
    e.number = chosen;
    if (host.set_hint) host.set_hint(e, d.CbIndex->currentText().toStdString());
    if (e.kind == re::ekField) {
      // A newly chosen field brings its own value and type. The picture is replaced for a graphic
      // field and dropped otherwise, so that none from the previous field stays behind.
      e.value_type = def.GetFieldValue(e.number, e.value);
      if (*e.value_type == re::TFieldTypeS::ftsGraphic)
        e.SetPicture(def.GetFieldPicture(e.number));
      else
        e.picture.reset();
    }
  }
  const bool by_name = d.RBNazev->isChecked();
  switch (e.kind) {
    case re::ekText:
      e.text = d.EditText->text().toStdString();
      break;
    case re::ekField:
    case re::ekFieldLabel:
      // Following by order stores an empty name, which is how FillTextDialog recognises it the
      // next time.
      e.name = by_name ? design::CutFontName(def.GetFieldName(e.number)) : std::string();
      break;
    case re::ekFunction:
      e.name = by_name && e.number >= 0 && e.number < static_cast<int>(m.functions.size())
                   ? design::CutFontName(m.functions[static_cast<std::size_t>(e.number)].name)
                   : std::string();
      break;
    default:
      break;
  }

  auto text_options = [&](bool wrap, bool justify, bool grows) {
    SetFlagBit(e.text_flags, re::tfWordWrap, wrap);
    SetFlagBit(e.text_flags, re::tfJustify, justify);
    SetFlagBit(e.text_flags, re::tfGrows, grows);
  };
  switch (e.kind) {
    case re::ekText:
    case re::ekFieldLabel:
    case re::ekParameter:
      text_options(d.CBViceRadku->isChecked(), d.CBBlok->isChecked(), d.CBPromVyska->isChecked());
      break;
    case re::ekField: {
      // The type belongs to the field now chosen, which may differ from the one the dialog was
      // opened with, so the boxes are read from the panel for the new type.
      const re::TFieldTypeS t = def.GetFieldDataType(e.number);
      if (IsMemoType(t)) {
        // The memo panel has no box for wrapping, so memo text is always set to wrap.
        text_options(true, d.CBMemoBlok->isChecked(), d.CBMemoPromVyska->isChecked());
        SetFlagBit(e.text_flags, re::tfRichText, d.CBMemoRtf->isChecked());
      } else if (IsPictureType(t)) {
        SetFlagBit(e.element_flags, re::efBit4, d.CBGrafOkno->isChecked());
        SetFlagBit(e.element_flags, re::efBit5, d.CBGrafPomer->isChecked());
      } else {
        text_options(d.CBViceRadku->isChecked(), d.CBBlok->isChecked(), d.CBPromVyska->isChecked());
      }
      break;
    }
    case re::ekFunction:
      text_options(d.CBFnViceRadku->isChecked(), d.CBFnBlok->isChecked(), d.CBFnPromVyska->isChecked());
      break;
    default:
      break;
  }
  SetFlagBit(e.element_flags, re::efLeft, d.SBRamL->isChecked());
  SetFlagBit(e.element_flags, re::efTop, d.SBRamH->isChecked());
  SetFlagBit(e.element_flags, re::efRight, d.SBRamP->isChecked());
  SetFlagBit(e.element_flags, re::efBottom, d.SBRamD->isChecked());
  e.left = TakeLength(d.EditLevy, unit, e.left);
  e.top = TakeLength(d.EditHorni, unit, e.top);
  e.width = TakeLength(d.EditSirka, unit, e.width);
  e.height = TakeLength(d.EditVyska, unit, e.height);
  // Spacing that is no number is none.
  if (d.EditRozteci->text() != d.EditRozteci->property("shown").toString())
    e.pitch = design::LengthFromText(d.EditRozteci->text().trimmed().toStdString(), 0, unit);
  // Unlike the lengths, an angle that cannot be read becomes 0 and does not keep its old value.
  e.angle = WholeOr(d.EditSklon, 0);
  TakeCondition(d, e);
}

bool EditTextElement(const TElementEditHost& host, re::TSiReportElement& e) {
  // In the print layout, a field, parameter or other source element is edited as plain text. Its
  // kind is switched for the time of the dialog, so the original kind and text are kept here for a
  // cancel.
  const int kind = e.kind;
  const std::string old_text = e.text;
  std::string value_text;
  if (host.print_layout && kind != re::ekText) {
    // Read before the switch, while the element still has its own kind.
    value_text = e.GetValueText();
    e.kind = re::ekText;
  }
  // Does nothing in the design or for a plain text element. Each exit without a confirmation has
  // to call it, or the element would stay plain text.
  auto restore = [&] {
    if (host.print_layout && kind != re::ekText) {
      e.kind = kind;
      e.text = old_text;
    }
  };
  TDlgKonfPrvku d(host.owner);
  re::TListFunkci rows = FunctionRows(*host.model);
  Prepare(d, host, rows);
  if (!FillTextDialog(d, host, e)) {
    restore();
    return false;
  }
  if (host.print_layout && kind != re::ekText) {
    std::string shown = value_text;
    if (kind == re::ekParameter) {
      // The parameter's printed text leads with "Parametr <n>: ".
      const std::string prefix = "Parametr " + std::to_string(e.number + 1) + ": ";
      if (shown.rfind(prefix, 0) == 0) shown.erase(0, prefix.size());
    }
    d.EditText->setText(QString::fromStdString(shown));
  } else if (e.kind == re::ekText) {
    d.EditText->setText(QString::fromStdString(e.text));
  }
  if (!Run(d, host, rows)) {
    restore();
    return false;
  }
  // There is no restore on this path: in the print layout the element now remains plain text
  // holding the edited value.
  TakeTextDialog(d, host, e);
  host.Confirmed(e);
  return true;
}

bool EditGraphicElement(const TElementEditHost& host, re::TSiReportElement& e) {
  TDlgKonfPrvku d(host.owner);
  re::TListFunkci rows = FunctionRows(*host.model);
  Prepare(d, host, rows);
  d.ConditionPageOnly();
  const int unit = Unit(*host.model);
  ShowLength(d.EditLevy, unit, e.left);
  ShowLength(d.EditHorni, unit, e.top);
  ShowLength(d.EditSirka, unit, e.width);
  ShowLength(d.EditVyska, unit, e.height);
  FillCondition(d, e);
  // The element has only been read up to here, so a cancel has nothing to undo.
  if (!Run(d, host, rows)) return false;
  e.left = TakeLength(d.EditLevy, unit, e.left);
  e.top = TakeLength(d.EditHorni, unit, e.top);
  e.width = TakeLength(d.EditSirka, unit, e.width);
  e.height = TakeLength(d.EditVyska, unit, e.height);
  TakeCondition(d, e);
  host.Confirmed(e);
  return true;
}

bool EditBarCodeElement(const TElementEditHost& host, re::TSiReportElement& e) {
  TDlgKonfPrvku d(host.owner);
  re::TListFunkci rows = FunctionRows(*host.model);
  Prepare(d, host, rows);
  d.BarCodeAndConditionPages();
  const int unit = Unit(*host.model);
  // The bar code page has its own position and size edits, so the values must be read back from
  // these and not from those of the text page.
  ShowLength(d.EditBcLevy, unit, e.left);
  ShowLength(d.EditBcHorni, unit, e.top);
  ShowLength(d.EditBcSirka, unit, e.width);
  ShowLength(d.EditBcVyska, unit, e.height);
  d.EditVyraz->setText(QString::fromStdString(e.text));
  // A bar code keeps its type in line_style and its size in line_width.
  d.CBTypKodu->setCurrentIndex(BarCodeTypeIndex(e.line_style));
  d.CBZvetseni->setCurrentIndex(BarSizeIndex(e.line_width));
  // The bits are shared between kinds: efBit4 and efBit5 hold the picture options of a graphic
  // field, but the checksum and text options of a bar code.
  d.CBKontrolniSoucet->setChecked(e.element_flags & re::efBit4);
  d.CBTiskText->setChecked(e.element_flags & re::efBit5);
  d.CBTiskZnaky->setChecked(e.element_flags & re::efBit6);
  d.EditUhel->setText(QString::number(e.angle));
  FillCondition(d, e);
  if (!Run(d, host, rows)) return false;
  e.left = TakeLength(d.EditBcLevy, unit, e.left);
  e.top = TakeLength(d.EditBcHorni, unit, e.top);
  e.width = TakeLength(d.EditBcSirka, unit, e.width);
  e.height = TakeLength(d.EditBcVyska, unit, e.height);
  e.SetBarcodeText(d.EditVyraz->text().toStdString());
  // With nothing chosen the type becomes EAN-13, the same default as in BarCodeTypeIndex.
  e.line_style = d.CBTypKodu->currentIndex() >= 0 ? d.CBTypKodu->currentIndex() : re::bcEAN13;
  e.line_width = BarSizeOfIndex(d.CBZvetseni->currentIndex());
  SetFlagBit(e.element_flags, re::efBit4, d.CBKontrolniSoucet->isChecked());
  SetFlagBit(e.element_flags, re::efBit5, d.CBTiskText->isChecked());
  SetFlagBit(e.element_flags, re::efBit6, d.CBTiskZnaky->isChecked());
  e.angle = WholeOr(d.EditUhel, 0);
  TakeCondition(d, e);
  host.Confirmed(e);
  return true;
}

bool EditElementFont(const TElementEditHost& host) {
  re::TSiReportElement* current = host.Current();
  if (!current) return false;
  TDlgKonfPrvku d(host.owner);
  d.FontPageOnly();
  // The dialog starts from the current element's font, even when the marked elements have
  // different ones.
  d.ShowFont(current->font);
  if (forms::RunModal(d) != QDialog::Accepted) return false;
  std::vector<re::TSiReportElement*> targets;
  // When the current element is marked, the font goes to all marked text elements and other kinds
  // are skipped. Otherwise it goes to the current element alone, whatever else is marked.
  if (host.IsMarked(*current)) {
    for (re::TSiReportElement* e : host.Marked())
      if (e->IsTextKind()) targets.push_back(e);
  } else {
    targets.push_back(current);
  }
  for (re::TSiReportElement* e : targets) {
    e->font = d.EditedFont();
    host.Redraw(*e);
  }
  // One step covers the whole group.
  host.model->RecordChange(kStepFont);
  return true;
}

bool EditElement(const TElementEditHost& host, re::TSiReportElement& e) {
  // Answers true only when an editor ran and was not cancelled; an element that is not current is
  // refused before anything opens.
  if (host.Current() != &e) return false;
  re::TSestavaTyp& def = host.model->Definition();
  // The number is checked before it is used as an index, and the detail branch below dereferences
  // the entry on the strength of this test.
  const bool detail = e.number >= 0 && e.number < static_cast<int>(def.details.size()) &&
                      def.details[static_cast<std::size_t>(e.number)] != nullptr;
  switch (ChooseEditor(e.kind, host.IsMarked(e), detail)) {
    case TElementEditor::kFontOfMarked: return EditElementFont(host);
    case TElementEditor::kText: return EditTextElement(host, e);
    case TElementEditor::kGraphic: return EditGraphicElement(host, e);
    case TElementEditor::kBarCode: return EditBarCodeElement(host, e);
    case TElementEditor::kDetail:
      // Without the callback nothing is opened and no step is recorded.
      if (!host.edit_owned) return false;
      host.edit_owned(*def.details[static_cast<std::size_t>(e.number)], host.owner, host.model->fixed_description);
      host.model->RecordChange(kStepDetail);
      return true;
    case TElementEditor::kNone: break;
  }
  return false;
}

}  // namespace pel::reportdesigner::properties
