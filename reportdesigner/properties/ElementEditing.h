#pragma once
// How the report designer changes the properties of its elements through
// dialogs: the element configuration dialog in its text, graphic and
// bar-code modes, the font dialog, and the nested designer of a detail
// report. The designer window hands in what it owns (the design model, the
// current element and the marked ones, repainting, its selection) through
// TElementEditHost; nothing here keeps state of its own.

#include <functional>
#include <string>
#include <vector>

#include "reportengine/definition/SestavaTyp.h"

class QWidget;

namespace pel::reportdesigner::design {
class TDesignModel;
}

namespace pel::reportdesigner::forms {
class TDlgKonfPrvku;
}

namespace pel::reportdesigner::properties {

// Change-history step codes these edits record.
enum TStepCode : int {
  kStepFont = 2, kStepText = 6, kStepAlignment = 8, kStepFunction = 9, kStepElement = 14, kStepDetail = 15
};

// What the designer window lends to the element edits.
struct TElementEditHost {
  design::TDesignModel* model = nullptr;
  QWidget* owner = nullptr;
  // Print-layout editing: a text element's dialog edits its printed value.
  bool print_layout = false;
  // The current element (none: null) and the marked ones (the multiple
  // selection, which may or may not hold the current one).
  std::function<reportengine::TSiReportElement*()> current;
  std::function<std::vector<reportengine::TSiReportElement*>()> marked;
  // Repaints an element at the paper's zoom.
  std::function<void(reportengine::TSiReportElement&)> redraw;
  std::function<void()> clear_selection;
  std::function<void(reportengine::TSiReportElement&)> make_current;
  // The element control's hint (its descriptive name).
  std::function<void(reportengine::TSiReportElement&, const std::string&)> set_hint;
  // The display name of an element kind (the element control's KindName).
  std::function<std::string(int)> kind_name;
  // Opens the nested designer over a detail definition with this window as
  // owner and the window's fixed-description flag (the engine's EditOwned).
  std::function<reportengine::TSestError(reportengine::TSestavaTyp&, QWidget*, bool)> edit_owned;

  [[nodiscard]] reportengine::TSiReportElement* Current() const { return current ? current() : nullptr; }
  [[nodiscard]] std::vector<reportengine::TSiReportElement*> Marked() const {
    return marked ? marked() : std::vector<reportengine::TSiReportElement*>{};
  }
  [[nodiscard]] bool IsMarked(const reportengine::TSiReportElement& e) const;
  void Redraw(reportengine::TSiReportElement& e) const {
    if (redraw) redraw(e);
  }
  // Redrawn, selection cleared, made current, "nastavení prvku" recorded.
  void Confirmed(reportengine::TSiReportElement& e) const;
};

// Which window the element's properties open in.
enum class TElementEditor { kNone, kFontOfMarked, kText, kGraphic, kBarCode, kDetail };
[[nodiscard]] TElementEditor ChooseEditor(int kind, bool marked, bool detail_exists);

// The entries of "Typ prvku:" for an element kind: fields ("#1  Cislo"; the
// descriptions with by_description), parameters, system values, user
// functions; empty for other kinds.
[[nodiscard]] std::vector<std::string> ReferenceEntries(const design::TDesignModel& model, int kind,
                                                        bool by_description);
// The element's entry among them (empty when its reference has none).
[[nodiscard]] std::string DescriptiveName(const design::TDesignModel& model,
                                          const reportengine::TSiReportElement& e, bool by_description);

// The relative sizes of bar codes: the position in the size list of a
// value (the first entry not below it; "1,00" above the list), and back.
[[nodiscard]] int BarSizeIndex(int value);
[[nodiscard]] int BarSizeOfIndex(int index);
// The bar-code type's position in its list ("EAN 13" outside it).
[[nodiscard]] int BarCodeTypeIndex(int type);

// The properties of the current element (nothing for another one); true
// when something changed.
bool EditElement(const TElementEditHost& host, reportengine::TSiReportElement& e);
bool EditTextElement(const TElementEditHost& host, reportengine::TSiReportElement& e);
bool EditGraphicElement(const TElementEditHost& host, reportengine::TSiReportElement& e);
bool EditBarCodeElement(const TElementEditHost& host, reportengine::TSiReportElement& e);
// "Písmo...": the current element's font; on OK every marked text element
// takes it when the current one is marked, otherwise the current one.
bool EditElementFont(const TElementEditHost& host);

// The text dialog as it is filled for an element and read back on OK (the
// pieces of EditTextElement, for the designer's own uses). Filling answers
// false when the element's reference lies beyond its list.
bool FillTextDialog(forms::TDlgKonfPrvku& d, const TElementEditHost& host, const reportengine::TSiReportElement& e);
void TakeTextDialog(const forms::TDlgKonfPrvku& d, const TElementEditHost& host, reportengine::TSiReportElement& e);

}  // namespace pel::reportdesigner::properties
