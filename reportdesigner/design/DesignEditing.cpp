#include "reportdesigner/design/DesignEditing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "reportdesigner/design/DesignerSettings.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/expression/SestCalc.h"
#include "reportengine/run/TSestava.h"

namespace pel::reportdesigner::design {

namespace engine = pel::reportengine;

namespace {

constexpr int kMinSize = 3;

int Trunc(double v) {
  // Positions stay within the engine's length limit whatever is added.
  return static_cast<int>(std::trunc(std::clamp(v, -1000000.0, 1000000.0)));
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      out.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

bool WholeNumber(const std::string& s, int& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  long n = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || n < -1000000 || n > 1000000) return false;
  v = static_cast<int>(n);
  return true;
}

}  // namespace

const std::vector<std::string>& ZoomItems() {
  static const std::vector<std::string> kItems = {"32 %",  "40 %",  "50 %",  "64 %",  "75 %", "83 %",
                                                  "100 %", "120 %", "150 %", "200 %", "300 %"};
  return kItems;
}

double ZoomLevelFactor(int level) {
  static constexpr std::array<double, 11> kFactors = {0.32, 0.40, 0.50, 0.64, 0.75, 0.83,
                                                      1.00, 1.20, 1.50, 2.00, 3.00};
  if (level < 0 || level >= static_cast<int>(kFactors.size())) level = 6;
  return kFactors[static_cast<std::size_t>(level)];
}

int SnapToStep(int value, double step) {
  if (!(step > 0.0)) return value;
  return engine::RoundHalfEvenInt(step * engine::RoundHalfEven(value / step));
}

std::string SectionLetter(int section) {
  static constexpr std::array<const char*, 5> kFixed = {"Z", "H", "T", "K", "P"};
  if (section >= 0 && section < 5) return kFixed[static_cast<std::size_t>(section)];
  return section % 2 == 1 ? "S" : "U";
}

bool ParseElementBlock(const std::string& text, TElementBlock& block) {
  std::vector<std::string> lines = SplitLines(text);
  if (lines.size() < 4 || lines[0] != kBlockMarker) return false;
  TElementBlock b;
  if (!WholeNumber(lines[1], b.ref_left) || !WholeNumber(lines[2], b.ref_top) || !WholeNumber(lines[3], b.current))
    return false;
  for (std::size_t i = 4; i < lines.size(); ++i)
    if (!lines[i].empty()) b.lines.push_back(lines[i]);
  if (b.current >= static_cast<int>(b.lines.size())) b.current = -1;
  block = std::move(b);
  return true;
}

std::string ElementBlockText(const TElementBlock& block) {
  std::string s = std::string(kBlockMarker) + "\r\n" + std::to_string(block.ref_left) + "\r\n" +
                  std::to_string(block.ref_top) + "\r\n" + std::to_string(block.current);
  for (const auto& l : block.lines) s += "\r\n" + l;
  return s;
}

TDesignEditor::TDesignEditor(TDesignModel& model) : model_(model) {}

const DesignerSettings& TDesignEditor::Settings() const {
  return model_.designer_settings ? *model_.designer_settings : TheDesignerSettings();
}

TDesignSection* TDesignEditor::SectionAt(int section) {
  if (section >= 0 && section < 5) return &model_.sections[static_cast<std::size_t>(section)];
  if (section < 5 || section >= SectionCount()) return nullptr;
  TPolSkupE& g = *model_.groups[static_cast<std::size_t>((section - 5) / 2)];
  return (section - 5) % 2 == 0 ? &g.header : &g.footer;
}

int TDesignEditor::SectionOf(const Element* e) const {
  if (!e) return -1;
  auto* self = const_cast<TDesignEditor*>(this);
  for (int s = 0; s < SectionCount(); ++s)
    for (const auto& p : self->SectionAt(s)->elements)
      if (p.get() == e) return s;
  return -1;
}

int TDesignEditor::PaperWidth() const { return engine::PrintableWidth(); }

std::string TDesignEditor::ElementCaption(int kind, int n) const {
  const engine::TSestavaTyp& def = model_.Definition();
  switch (kind) {
    case engine::ekText: return "Grafický text";
    case engine::ekField:
    case engine::ekFieldLabel: {
      std::string name = Settings().PopisyPol ? def.GetFieldDescription(n) : def.GetFieldName(n);
      return std::string(kind == engine::ekField ? "Položka " : "Popis položky ") + name;
    }
    case engine::ekParameter:
      return "Parametr " + std::to_string(n + 1) + ": " +
             (n >= 0 && n < static_cast<int>(def.Parametry.size()) ? def.Parametry[static_cast<std::size_t>(n)]
                                                                     : std::string());
    case engine::ekSystem: {
      static constexpr std::array<const char*, 5> kFirst = {"Datum tisku", "Čas tisku", "Pořadové číslo řádku",
                                                            "Číslo strany", "Celkový počet stran"};
      if (n >= 0 && n < 5) return kFirst[static_cast<std::size_t>(n)];
      if (n < 0) return "Neznamy";
      return (n % 2 == 1 ? "Číslo řádku ve skupině " : "Číslo skupiny ") + std::to_string((n - 3) / 2);
    }
    case engine::ekFunction:
      if (n >= 0 && n < static_cast<int>(model_.functions.size())) {
        const TDesignFunction& f = model_.functions[static_cast<std::size_t>(n)];
        return "Funkce " + f.name + " - " + f.description;
      }
      return "Funkce " + std::to_string(n + 1) + "  ???";
    case engine::ekLine: return "Úsečka";
    case engine::ekFrame: return "Rámeček";
    case engine::ekRoundFrame: return "Zaoblený rámeček";
    case engine::ekEllipse: return "Elipsa";
    case engine::ekPicture: return "Obrázek";
    case engine::ekBarcode: return "Čárový kód";
    case engine::ekDrawingArea: return "Kreslicí plocha";
    case engine::ekSubReport: {
      std::string d;
      if (n >= 0 && n < static_cast<int>(def.details.size()) && def.details[static_cast<std::size_t>(n)])
        d = def.details[static_cast<std::size_t>(n)]->Popis;
      return "Detail " + std::to_string(n + 1) + ": " + d;
    }
    default: return "Neznamy";
  }
}

std::string TDesignEditor::ElementCaption(const Element& e) const { return ElementCaption(e.kind, e.number); }

// ---- tools ----

void TDesignEditor::ChooseTool(int code) {
  ClearSelection();
  tool = code;
  paste_mode = false;
}

int TDesignEditor::KindOfTool(int code) {
  if (code >= 1 && code <= 8) {
    static constexpr std::array<int, 8> kKinds = {engine::ekText,    engine::ekLine,    engine::ekFrame,
                                                  engine::ekRoundFrame, engine::ekEllipse, engine::ekPicture,
                                                  engine::ekBarcode, engine::ekDrawingArea};
    return kKinds[static_cast<std::size_t>(code - 1)];
  }
  if (code >= 2000 && code < 4000) return engine::ekField;
  if (code >= 4000 && code < 6000) return engine::ekFieldLabel;
  if (code >= 6000 && code < 8000) return engine::ekParameter;
  if (code >= 8000 && code < 10000) return engine::ekSystem;
  if (code >= 10000 && code < 12000) return engine::ekFunction;
  if (code >= 12000 && code < 14000) return engine::ekSubReport;
  return 0;
}

std::string TDesignEditor::InsertLine(int section, int x, int y) const {
  const DesignerSettings& ds = Settings();
  engine::TSestavaTyp& def = model_.Definition();
  const int kind = KindOfTool(tool);
  std::string reference = "0";
  int width = ds.ImplSirka;
  int align = ds.ImplZarovnani;
  const std::string colour = std::to_string(ds.ImplBarvaFontu);
  auto field_width = [&](int f) {
    if (auto* run = dynamic_cast<engine::TSestava*>(&def)) return run->GetFieldWidth(f);
    return 10;
  };
  auto field_alignment = [&](int f) {
    if (auto* run = dynamic_cast<engine::TSestava*>(&def)) return run->GetFieldAlignment(f);
    return 0;
  };
  switch (kind) {
    case engine::ekField:
    case engine::ekFieldLabel: {
      const int f = item_choice;
      reference = ds.SledPodle ? def.GetFieldName(f) : std::to_string(f);
      width = field_width(f) * ds.ImplVyskaFontu * 3 / 4;
      width = std::max(std::min(width, PaperWidth() / 2), kMinSize);
      align = field_alignment(f) & 0x7F;
      break;
    }
    case engine::ekParameter: reference = std::to_string(item_choice); break;
    case engine::ekSystem: {
      int n = tool - 8000;
      width = std::min(width, (n <= 1 ? 5 : 3) * ds.ImplVyska);
      if ((n == 5 || n == 6) && group_choice > 0) n += 2 * group_choice;
      reference = std::to_string(n);
      align = ds.ImplZarovnaniCi;
      break;
    }
    case engine::ekFunction: {
      const int f = std::max(function_choice, 0);
      const bool known = f < static_cast<int>(model_.functions.size());
      reference = ds.SledPodle && known ? model_.functions[static_cast<std::size_t>(f)].name : std::to_string(f);
      const bool text = known && model_.functions[static_cast<std::size_t>(f)].result_type == 1;
      align = text ? ds.ImplZarovnani : ds.ImplZarovnaniCi;
      break;
    }
    case engine::ekSubReport:
      reference = std::to_string(std::max(detail_choice, 0));
      x = 0;
      width = PaperWidth();
      align = 0;
      break;
    case engine::ekPicture: align = 0; break;
    default: break;
  }
  std::string l = SectionLetter(section) + "," + std::to_string(kind) + "," + reference + "," + std::to_string(x) +
                  "," + std::to_string(y) + "," + std::to_string(width) + "," + std::to_string(ds.ImplVyska);
  if (kind >= engine::ekLine && kind <= engine::ekEllipse) {
    // Line width 1, pen colour, solid, the flag word, white solid fill.
    l += ",,1," + colour + ",0," + std::to_string(ds.ImplZarovnani) + ",15,0";
  } else if (kind >= engine::ekPicture && kind <= engine::ekDrawingArea) {
    l += ",,1," + colour + ",0," + std::to_string(align) + ",0,0";
  } else {
    l += "," + ds.ImplNazevFontu + "," + std::to_string(ds.ImplVyskaFontu) + "," + colour + "," +
         std::to_string(ds.ImplStylFontu) + "," + std::to_string(align) + ",0," + std::to_string(ds.ImplSkriptFontu);
  }
  return l;
}

Element* TDesignEditor::InsertElementAt(int section, int x, int y, const std::string& clipboard) {
  if (paste_mode) {
    auto pasted = PasteAt(section, x, y, clipboard);
    return pasted.empty() ? nullptr : current_;
  }
  if (tool == kToolPointer) {
    ClearSelection();
    return nullptr;
  }
  TDesignSection* sec = SectionAt(section);
  if (!sec || KindOfTool(tool) == 0) return nullptr;
  std::string line = InsertLine(section, x, y);
  (void)engine::ReadField(line);  // the section letter: the section is given
  Element& e = model_.CreateElementFromLine(*sec, line);
  SelectElement(&e);
  model_.RecordChange(kStepInsert);
  return &e;
}

// ---- selection ----

std::vector<Element*> TDesignEditor::SelectedElements() const {
  std::vector<Element*> out;
  auto* self = const_cast<TDesignEditor*>(this);
  for (int s = 0; s < SectionCount(); ++s)
    for (const auto& p : self->SectionAt(s)->elements)
      if (p.get() == current_ || IsMarked(p.get())) out.push_back(p.get());
  return out;
}

void TDesignEditor::SelectElement(Element* e) {
  if (e == current_) return;
  if (selected_count_ > 1 && !IsMarked(e)) ClearSelection();
  if (current_) {
    if (!IsMarked(e)) marked_.erase(current_);
    selected_count_ = std::max(selected_count_ - 1, 0);
    current_ = nullptr;
  }
  if (e) {
    current_ = e;
    ++selected_count_;
  }
}

void TDesignEditor::AddToSelection(Element* e) {
  if (!e || e == current_) return;
  if (!current_) {
    SelectElement(e);
    marked_.insert(e);
    return;
  }
  if (IsMarked(e)) return;
  marked_.insert(current_);
  marked_.insert(e);
  ++selected_count_;
}

void TDesignEditor::RemoveFromSelection(Element* e) {
  if (!e || (e != current_ && !IsMarked(e))) return;
  selected_count_ = std::max(selected_count_ - 1, 0);
  if (e == current_) current_ = nullptr;
  if (IsMarked(e)) {
    marked_.erase(e);
    if (!current_ && selected_count_ > 0) {
      for (Element* m : SelectedElements())
        if (IsMarked(m)) {
          current_ = m;
          break;
        }
    }
  }
  if (selected_count_ == 1) marked_.clear();
}

void TDesignEditor::ClearSelection() {
  current_ = nullptr;
  selected_count_ = 0;
  marked_.clear();
}

void TDesignEditor::Forget() { ClearSelection(); }

// ---- moving and sizing ----

void TDesignEditor::ClampIntoSection(Element& e, const TDesignSection& s) const {
  if (Settings().PosunMimo) return;
  e.left = std::max(0, std::min(e.left, PaperWidth() - e.width));
  e.top = std::max(0, std::min(e.top, s.height - e.height));
}

bool TDesignEditor::MoveSelection(double down, double across) {
  if (!current_) return false;
  for (Element* e : SelectedElements()) {
    e->left = Trunc(e->left + across);
    e->top = Trunc(e->top + down);
    if (TDesignSection* s = SectionAt(SectionOf(e))) ClampIntoSection(*e, *s);
  }
  model_.RecordChange(kStepMove);
  return true;
}

bool TDesignEditor::ResizeSelection(double down, double across) {
  if (!current_) return false;
  for (Element* e : SelectedElements()) {
    e->width = std::max(Trunc(e->width + across), kMinSize);
    e->height = std::max(Trunc(e->height + down), kMinSize);
    if (TDesignSection* s = SectionAt(SectionOf(e)); s && !Settings().PosunMimo) {
      e->width = std::max(std::min(e->width, PaperWidth() - e->left), kMinSize);
      e->height = std::max(std::min(e->height, s->height - e->top), kMinSize);
    }
  }
  model_.RecordChange(kStepMove);
  return true;
}

void TDesignEditor::MoveOtherSelected(int across, int down) {
  for (Element* e : SelectedElements()) {
    if (e == current_) continue;
    e->left = Trunc(static_cast<double>(e->left) + across);
    e->top = Trunc(static_cast<double>(e->top) + down);
    if (TDesignSection* s = SectionAt(SectionOf(e))) ClampIntoSection(*e, *s);
  }
}

namespace {
int& Coordinate(Element& e, int which) {
  switch (which) {
    case 0: return e.left;
    case 1: return e.top;
    case 2: return e.width;
    default: return e.height;
  }
}
}  // namespace

bool TDesignEditor::SetCoordinate(int which, const std::string& text) {
  if (!current_ || which < 0 || which > 3) return false;
  const int unit = model_.settings.unit;
  int value = LengthFromText(text, Coordinate(*current_, which), unit);
  if (which >= 2) value = std::max(value, kMinSize);
  if (!IsMarked(current_) && value == Coordinate(*current_, which)) return false;
  if (selected_count_ < 2) {
    Coordinate(*current_, which) = value;
  } else {
    for (Element* e : SelectedElements())
      if (IsMarked(e)) Coordinate(*e, which) = value;
  }
  model_.RecordChange(kStepMove);
  return true;
}

std::string TDesignEditor::CoordinateText(int which) const {
  if (!current_ || which < 0 || which > 3) return {};
  return LengthText(model_.settings.unit, Coordinate(*current_, which));
}

// ---- raster ----

bool TDesignEditor::SnapToRaster(Element& e) {
  const double sx = model_.settings.step_x, sy = model_.settings.step_y;
  const int left = SnapToStep(e.left, sx);
  const int width = std::max(SnapToStep(e.left + e.width, sx) - left, kMinSize);
  const int top = SnapToStep(e.top, sy);
  const int height = std::max(SnapToStep(e.top + e.height, sy) - top, kMinSize);
  bool changed = false;
  auto set = [&](int& field, int v) {
    if (field != v) {
      field = v;
      changed = true;
    }
  };
  set(e.left, left);
  set(e.width, width);
  set(e.top, top);
  set(e.height, height);
  return changed;
}

void TDesignEditor::AlignAllToRaster() {
  for (int s = 0; s < SectionCount(); ++s)
    for (auto& p : SectionAt(s)->elements) SnapToRaster(*p);
  model_.RecordChange(kStepMove);
}

void TDesignEditor::AlignSelectedToRaster() {
  if (!current_) return;
  if (selected_count_ > 1) {
    for (Element* e : SelectedElements())
      if (IsMarked(e)) SnapToRaster(*e);
  } else {
    SnapToRaster(*current_);
  }
  model_.RecordChange(kStepMove);
}

void TDesignEditor::SetUnits(int unit, bool record) {
  if (unit == model_.settings.unit) return;
  model_.SetUnits(unit);
  if (record) model_.RecordChange(kStepUnits);
}

// ---- stacking order ----

void TDesignEditor::BringToFront() {
  TDesignSection* s = SectionAt(SectionOf(current_));
  if (!s) return;
  auto it = std::find_if(s->elements.begin(), s->elements.end(), [&](auto& p) { return p.get() == current_; });
  std::rotate(it, it + 1, s->elements.end());
}

void TDesignEditor::SendToBack() {
  TDesignSection* s = SectionAt(SectionOf(current_));
  if (!s) return;
  auto it = std::find_if(s->elements.begin(), s->elements.end(), [&](auto& p) { return p.get() == current_; });
  std::rotate(s->elements.begin(), it, it + 1);
}

// ---- deleting ----

void TDesignEditor::Remove(Element* e) {
  TDesignSection* s = SectionAt(SectionOf(e));
  if (!s) return;
  marked_.erase(e);
  if (current_ == e) current_ = nullptr;
  std::erase_if(s->elements, [&](auto& p) { return p.get() == e; });
}

bool TDesignEditor::DeleteSelectedElements(const Ask& ask) {
  if (!current_) return false;
  const DesignerSettings& ds = Settings();
  std::vector<Element*> doomed;
  if (IsMarked(current_)) {
    if (ds.MazaniVice && !(ask && ask("Smazat všechny vybrané prvky?"))) return false;
    for (Element* e : SelectedElements())
      if (IsMarked(e)) doomed.push_back(e);
  } else {
    if (ds.MazaniJedne && !(ask && ask("Smazat vybraný prvek?"))) return false;
    doomed.push_back(current_);
  }
  for (Element* e : doomed) Remove(e);
  ClearSelection();
  model_.RecordChange(kStepDelete);
  return true;
}

// ---- clipboard ----

std::string TDesignEditor::CopySelection() {
  TDesignSection* s = SectionAt(SectionOf(current_));
  if (!s) return {};
  TElementBlock b;
  b.ref_left = current_->left;
  b.ref_top = current_->top;
  for (const auto& p : s->elements) {
    if (p.get() != current_ && !IsMarked(p.get())) continue;
    std::string l = p->WriteElementLine("X");
    if (l.empty()) continue;
    if (p.get() == current_) b.current = static_cast<int>(b.lines.size());
    b.lines.push_back(std::move(l));
  }
  buffer_ = b;
  has_buffer_ = true;
  return ElementBlockText(b);
}

std::string TDesignEditor::CutSelection() {
  TDesignSection* s = SectionAt(SectionOf(current_));
  if (!s) return {};
  std::string text = CopySelection();
  std::vector<Element*> doomed;
  for (auto& p : s->elements)
    if (p.get() == current_ || IsMarked(p.get())) doomed.push_back(p.get());
  for (Element* e : doomed) Remove(e);
  ClearSelection();
  model_.RecordChange(kStepCut);
  return text;
}

void TDesignEditor::BeginPaste() {
  const bool was = paste_mode;
  ChooseTool(kToolPointer);
  paste_mode = !was;
}

std::vector<Element*> TDesignEditor::PasteAt(int section, int x, int y, const std::string& clipboard) {
  paste_mode = false;
  std::vector<Element*> made;
  TDesignSection* sec = SectionAt(section);
  if (!sec) return made;
  TElementBlock block;
  if (ParseElementBlock(clipboard, block)) {
    buffer_ = block;
    has_buffer_ = true;
  }
  ClearSelection();
  for (std::string line : buffer_.lines) {
    (void)engine::ReadField(line);  // the section code "X"
    Element& e = model_.CreateElementFromLine(*sec, line);
    e.left = Trunc(static_cast<double>(e.left) + x - buffer_.ref_left);
    e.top = Trunc(static_cast<double>(e.top) + y - buffer_.ref_top);
    made.push_back(&e);
  }
  if (made.size() > 1)
    for (Element* e : made) marked_.insert(e);
  selected_count_ = static_cast<int>(made.size());
  if (buffer_.current >= 0 && buffer_.current < static_cast<int>(made.size()))
    current_ = made[static_cast<std::size_t>(buffer_.current)];
  else if (!made.empty())
    current_ = made.front();
  model_.RecordChange(kStepPaste);
  return made;
}

// ---- zoom ----

void TDesignEditor::SetZoom(int level) {
  zoom_level_ = std::clamp(level, 0, 10);
  DesignerSettings& ds = model_.designer_settings ? *model_.designer_settings : TheDesignerSettings();
  ds.zoom_x = ds.zoom_y = static_cast<float>(ZoomLevelFactor(zoom_level_));
}

// ---- sections ----

void TDesignEditor::SectionHeightChanged(int section, int height) {
  TDesignSection* s = SectionAt(section);
  if (!s) return;
  s->height = std::max(height, 0);
  model_.RecordChange(kStepSectionHeight);
}

}  // namespace pel::reportdesigner::design
