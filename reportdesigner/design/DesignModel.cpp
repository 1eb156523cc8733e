#include "reportdesigner/design/DesignModel.h"

#include <algorithm>
#include <cmath>

#include "reportdesigner/design/DesignerSettings.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/expression/SestCalc.h"

namespace pel::reportdesigner::design {

namespace engine = pel::reportengine;

namespace {

// The engine's reader holds lengths within 10,000 inches; the designer
// reads them the same, so what it shows is what will print.
int Length(int v) { return std::clamp(v, -1000000, 1000000); }

std::string Join(std::initializer_list<std::string> parts) {
  std::string s;
  for (const auto& p : parts) {
    if (!s.empty()) s += ',';
    s += p;
  }
  return s;
}

std::string N(long long v) { return std::to_string(v); }
std::string B(bool v) { return v ? "1" : "0"; }

// Whether the line's first field is exactly code.
bool HasCode(const std::string& line, const std::string& code, std::string& rest) {
  if (line.size() < 2 || line.compare(0, code.size(), code) != 0) return false;
  rest = line;
  return engine::ReadField(rest) == code;
}

}  // namespace

std::string QuotedField(const std::string& text) { return "\"" + engine::QuoteField(text) + "\""; }

std::string NormaliseGroupExpression(const std::string& expression) {
  return engine::MakeFieldReference(expression);
}

TDesignModel::TDesignModel(engine::TSestavaTyp& definition) : definition_(definition) {}

TDesignModel::~TDesignModel() = default;

const DesignerSettings& TDesignModel::Settings() const {
  return designer_settings ? *designer_settings : TheDesignerSettings();
}

TPolSkupE& TDesignModel::AddGroup(int number, const std::string& expression, bool hv, int hh, bool fv, int fh,
                                  bool new_page) {
  auto g = std::make_unique<TPolSkupE>();
  g->number = number;
  g->expression = expression;
  g->new_page = new_page;
  g->header.visible = hv;
  g->header.height = hh;
  g->footer.visible = fv;
  g->footer.height = fh;
  groups.push_back(std::move(g));
  return *groups.back();
}

engine::TSiReportElement& TDesignModel::CreateElementFromLine(TDesignSection& section, const std::string& line) {
  auto e = std::make_unique<engine::TSiReportElement>(&definition_);
  e->ReadElementLine(line);
  section.elements.push_back(std::move(e));
  return *section.elements.back();
}

void TDesignModel::ApplyRasterSteps() {
  if (settings.raster_kind == 1) return;  // the character steps are fixed by the pitches
  const double f = engine::UnitFactor(settings.unit);
  settings.step_x = settings.raster_x / f;
  settings.step_y = settings.raster_y / f;
}

void TDesignModel::SetUnits(int unit) {
  settings.unit = unit;
  ApplyRasterSteps();
}

void TDesignModel::ClearPaper() {
  while (!functions.empty()) functions.pop_back();
  while (!groups.empty()) groups.pop_back();
  for (auto& s : sections) s.elements.clear();
}

bool TDesignModel::WriteTemplate(TPredloha& text) const {
  text.clear();
  const engine::TPageSettings& ps = engine::PageSettings();
  text.push_back("I,0," + QuotedField(settings.description));
  text.push_back("I,1,6,50,10");
  text.push_back(Join({"I,2", N(ps.orientation + (ps.orientation_change_allowed ? 2 : 0)), N(ps.page_width),
                       N(ps.page_height), N(ps.left), N(ps.right), N(ps.top), N(ps.bottom),
                       N(definition_.columns), N(definition_.column_gap)}));
  for (std::size_t s = 0; s < sections.size(); ++s)
    text.push_back(Join({"I,3", N(static_cast<long long>(s)), B(sections[s].visible), N(sections[s].height),
                         N(sections[s].flags)}));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const TPolSkupE& grp = *groups[g];
    text.push_back(Join({"I,4", N(static_cast<long long>(g)), QuotedField(grp.expression), B(grp.header.visible),
                         N(grp.header.height), B(grp.footer.visible), N(grp.footer.height), B(grp.new_page)}));
  }
  text.push_back("I,5," + N(settings.unit));
  text.push_back(Join({"I,6", N(settings.raster_kind), N(settings.raster_x), N(settings.raster_y),
                       N(settings.line_pitch), N(settings.char_pitch), B(settings.show_raster),
                       B(settings.align_raster)}));
  text.push_back(Join({"I,7", B(settings.own_background), B(settings.print_background), B(settings.not_whole_paper),
                       N(settings.bg_left), N(settings.bg_top), N(settings.bg_width), N(settings.bg_height),
                       settings.bg_file}));
  for (std::size_t i = 0; i < functions.size(); ++i) {
    const TDesignFunction& f = functions[i];
    text.push_back(Join({"F", N(static_cast<long long>(i)), f.name, QuotedField(f.description), N(f.result_type),
                         QuotedField(f.initial_value), N(f.reset_at), QuotedField(f.expression), N(f.further),
                         N(f.width), N(f.decimals), N(f.format)}));
  }
  auto write_section = [&](const TDesignSection& sec, const std::string& code) {
    for (const auto& e : sec.elements) {
      std::string l = e->WriteElementLine(code);
      if (!l.empty()) text.push_back(std::move(l));
    }
  };
  for (std::size_t s = 0; s < sections.size(); ++s) write_section(sections[s], kSectionCodes[s]);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    write_section(groups[g]->header, "S" + N(static_cast<long long>(g)));
    write_section(groups[g]->footer, "U" + N(static_cast<long long>(g)));
  }
  for (std::size_t d = 0; d < definition_.details.size(); ++d) {
    if (!definition_.details[d]) continue;
    for (const auto& l : definition_.details[d]->Predloha)
      text.push_back("D" + N(static_cast<long long>(d)) + "," + l);
  }
  return true;
}

bool TDesignModel::ReadTemplate(const TPredloha& text) {
  const bool detail = definition_.IsDetail();
  const DesignerSettings& ds = Settings();
  engine::TPageSettings& ps = engine::PageSettings();
  std::string l;
  // 1. the I lines
  for (const auto& raw : text) {
    if (!HasCode(raw, "I", l)) continue;
    switch (engine::ReadIntField(l, -1)) {
      case 0: {
        std::string d = engine::ReadField(l);
        if (!fixed_description && !d.empty()) settings.description = d;
        break;
      }
      case 1:
        for (int& v : settings.version) v = engine::ReadIntField(l, 0);
        break;
      case 2: {
        if (detail) {
          for (int k = 0; k < 7; ++k) (void)engine::ReadField(l);
        } else {
          int code = std::max(engine::ReadIntField(l, 0), 0);
          ps.orientation_change_allowed = code > 1;
          ps.orientation = code & 1;
          // A line cut short keeps the current paper rather than a paper
          // of no size, as the engine's reader does.
          if (settings.version[0] > 0) {
            ps.page_width = Length(engine::ReadIntField(l, ps.page_width));
            ps.page_height = Length(engine::ReadIntField(l, ps.page_height));
          }
          ps.left = Length(engine::ReadIntField(l, ps.left));
          ps.right = Length(engine::ReadIntField(l, ps.right));
          ps.top = Length(engine::ReadIntField(l, ps.top));
          ps.bottom = Length(engine::ReadIntField(l, ps.bottom));
        }
        definition_.columns = std::clamp(engine::ReadIntField(l, 1), 1, 1000);
        definition_.column_gap = Length(engine::ReadIntField(l, 0));
        break;
      }
      case 3: {
        int s = engine::ReadIntField(l, -1);
        if (s < 0 || s > 4) break;
        TDesignSection& sec = sections[static_cast<std::size_t>(s)];
        sec.visible = engine::ReadBoolField(l, false);
        sec.height = Length(engine::ReadIntField(l, 0));
        sec.flags = engine::ReadIntField(l, 0);
        if (detail && (s == 1 || s == 4)) sec.visible = false;
        break;
      }
      case 4: {
        (void)engine::ReadField(l);  // the number: a group's number is its position
        const int number = static_cast<int>(groups.size());
        std::string expr = NormaliseGroupExpression(engine::ReadField(l));
        bool hv = engine::ReadBoolField(l, false);
        int hh = Length(engine::ReadIntField(l, 0));
        bool fv = engine::ReadBoolField(l, false);
        int fh = Length(engine::ReadIntField(l, 0));
        bool np = engine::ReadBoolField(l, false);
        AddGroup(number, expr, hv, hh, fv, fh, np);
        break;
      }
      case 5: SetUnits(engine::ReadIntField(l, 0)); break;
      case 6: {
        settings.raster_kind = engine::ReadIntField(l, 0) == 1 ? 1 : 0;
        settings.raster_x = engine::ReadIntField(l, ds.RastrX);
        settings.raster_y = engine::ReadIntField(l, ds.RastrY);
        if (settings.raster_x <= 0) settings.raster_x = 8;
        if (settings.raster_y <= 0) settings.raster_y = 8;
        settings.line_pitch = engine::ReadIntField(l, 0);
        settings.char_pitch = engine::ReadIntField(l, 1);
        settings.show_raster = engine::ReadBoolField(l, ds.RastrZobrazovat);
        settings.align_raster = engine::ReadBoolField(l, ds.RastrZarovnavat);
        if (settings.raster_kind == 1) {
          // 12, 17 or 10 characters per inch; 4, 3 or 6 lines per inch.
          settings.step_x = settings.char_pitch == 1 ? 8.333333 : settings.char_pitch == 2 ? 5.882353 : 10.0;
          settings.step_y = settings.line_pitch == 1 ? 25.0 : settings.line_pitch == 2 ? 33.333332 : 16.666666;
          settings.raster_x = static_cast<int>(std::trunc(settings.step_x));
          settings.raster_y = static_cast<int>(std::trunc(settings.step_y));
        } else {
          ApplyRasterSteps();
        }
        break;
      }
      case 7:
        settings.own_background = engine::ReadBoolField(l, false);
        settings.print_background = engine::ReadBoolField(l, false);
        settings.not_whole_paper = engine::ReadBoolField(l, false);
        settings.bg_left = Length(engine::ReadIntField(l, 0));
        settings.bg_top = Length(engine::ReadIntField(l, 0));
        settings.bg_width = Length(engine::ReadIntField(l, 0));
        settings.bg_height = Length(engine::ReadIntField(l, 0));
        // A rectangle of no size stays so: the engine's reader takes it as
        // the whole page when it prints, and a design read back must write
        // the same line it was read from.
        settings.bg_file = l;  // the rest of the line, unquoted
        break;
      default: break;
    }
  }
  // 2. the user functions
  functions.clear();
  for (const auto& raw : text) {
    if (!HasCode(raw, "F", l)) continue;
    TDesignFunction f;
    (void)engine::ReadField(l);  // the position: the order of the lines counts
    f.name = engine::ReadField(l);
    f.description = engine::ReadField(l);
    f.result_type = engine::ReadIntField(l, 0);
    f.initial_value = engine::ReadField(l);
    f.reset_at = engine::ReadIntField(l, 0);
    f.expression = engine::ReadField(l);
    f.further = engine::ReadIntField(l, 0);
    f.width = engine::ReadIntField(l, 0);
    f.decimals = engine::ReadIntField(l, 0);
    f.format = engine::ReadIntField(l, 2);
    // A format the choice does not offer is Fixed, below as above.
    if (f.format > 4 || f.format < 0) f.format = 2;
    functions.push_back(std::move(f));
  }
  // 3. the elements, section by section
  auto read_section = [&](TDesignSection& sec, const std::string& code) {
    for (const auto& raw : text)
      if (HasCode(raw, code, l)) CreateElementFromLine(sec, l);
  };
  for (std::size_t s = 0; s < sections.size(); ++s) {
    if (detail && (s == 1 || s == 4)) continue;
    read_section(sections[s], kSectionCodes[s]);
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    read_section(groups[g]->header, "S" + N(static_cast<long long>(g)));
    read_section(groups[g]->footer, "U" + N(static_cast<long long>(g)));
  }
  return true;
}

void TDesignModel::HandBack() {
  TPredloha text;
  WriteTemplate(text);
  definition_.SetPredloha(text);
}

void TDesignModel::ApplyHistoryLength() { history_.SetLimit(Settings().PocetUndo); }

bool TDesignModel::LoadBaseVariant() {
  ApplyHistoryLength();
  // Read onto an empty paper: groups and functions would otherwise stand twice.
  ClearPaper();
  TPredloha& base = history_.Snapshot(0);
  base.clear();
  if (!definition_.Predloha.empty()) base = definition_.Predloha;
  return ReadTemplate(base);
}

void TDesignModel::RecordChange(int code) {
  TPredloha& snapshot = history_.AddStep(StepName(code));
  WriteTemplate(snapshot);
  modified_ = true;
}

bool TDesignModel::Undo() {
  if (!history_.CanUndo()) return false;
  ClearPaper();
  history_.StepBack();
  ReadTemplate(history_.CurrentSnapshot());
  modified_ = true;
  return true;
}

bool TDesignModel::Redo() {
  if (!history_.CanRedo()) return false;
  ClearPaper();
  history_.StepForward();
  ReadTemplate(history_.CurrentSnapshot());
  modified_ = true;
  return true;
}

void TDesignModel::Saved() {
  if (!Settings().UndoSave) history_.KeepCurrentOnly();
  modified_ = false;
}

}  // namespace pel::reportdesigner::design
