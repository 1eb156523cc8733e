#include "reportdesigner/wizard/NewReportWizard.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "core/text/utf8.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/run/TSestava.h"

namespace pel::reportdesigner::wizard {
namespace {

using Arg = std::variant<std::int64_t, std::string>;

// The lines are written from the formats as they stand, %d taking the next
// number and %s the next text, so each format can be read against the
// element line layout at a glance.
std::string Format(std::string_view format, std::initializer_list<Arg> args) {
  std::string out;
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 'd' || format[i + 1] == 's')) {
      if (next != args.end()) {
        if (const auto* n = std::get_if<std::int64_t>(&*next)) out += std::to_string(*n);
        else out += std::get<std::string>(*next);
        ++next;
      }
      ++i;
      continue;
    }
    out += format[i];
  }
  return out;
}

// Sums and products wrap as 32-bit integers do, whatever a settings file
// or a field width holds, instead of overflowing.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// A text inside a quoted field: doubled quotes read back as one, so a
// description holding a double quote keeps it.
std::string Quoted(const std::string& text) { return reportengine::QuoteField(text); }

// The field reference of data and description elements: the number, or the
// name cut to 32 characters. A name that would break the line (a comma or
// a double quote) goes in quotes, which the definition reader takes off.
std::string Reference(int n, const WizardField& f, const WizardChoice& choice) {
  if (!choice.refer_by_name) return std::to_string(n);
  std::string name = core::utf8_substr(f.name, 0, 32);
  if (name.find_first_of(",\"") != std::string::npos) return "\"" + Quoted(name) + "\"";
  return name;
}

int FindField(const WizardSource& source, const std::string& name) {
  for (std::size_t i = 0; i < source.fields.size(); ++i)
    if (source.fields[i].name == name) return static_cast<int>(i);
  return -1;
}

struct Metrics {
  std::int32_t k;  // width of one character
  std::int32_t RH, S, C, ST, CS;
  std::string F;
};

Metrics MetricsOf(const WizardStyle& style) {
  return {Wrap(static_cast<std::int64_t>(style.font_size) * 3) / 4, style.row_height, style.font_size,
          style.font_colour, style.font_style, style.charset, style.font_name};
}

std::int32_t DataWidth(const WizardField& f, const Metrics& m, std::int32_t limit) {
  return std::min(Wrap(Wrap(static_cast<std::int64_t>(f.width) * m.k) + 2LL * m.S), limit);
}

void TitleDateLines(std::vector<std::string>& lines, const Metrics& m, std::int32_t W) {
  lines.push_back(Format("Z,1,0,0,40,%d,40,%s,24,0,1,2,0,%d,\"%s\"", {W, m.F, m.CS, "Nadpis sestavy"}));
  lines.push_back(Format("Z,5,0,%d,0,72,20,%s,10,0,2,0,0,%d", {Wrap(W - 72LL), m.F, m.CS}));
  lines.push_back(Format("Z,1,0,%d,0,56,20,%s,10,0,2,0,0,%d,\"%s\"", {Wrap(W - 128LL), m.F, m.CS, "Datum:"}));
}

void PageNumberLines(std::vector<std::string>& lines, const Metrics& m, std::int32_t W) {
  lines.push_back(
      Format("P,1,0,%d,8,96,20,%s,10,0,2,1,0,%d,\"%s\"", {Wrap(W - 144LL), m.F, m.CS, "Stránka číslo:"}));
  lines.push_back(Format("P,5,3,%d,8,32,20,%s,10,0,2,1,0,%d", {Wrap(W - 48LL), m.F, m.CS}));
}

void RuleLine(std::vector<std::string>& lines, char section, std::int32_t y, std::int32_t W) {
  std::string format = std::string(1, section) + ",7,0,0,%d,%d,3,,1,0,0,8,15,0";
  lines.push_back(Format(format, {y, W}));
}

void DataLine(std::vector<std::string>& lines, const std::string& ref, std::int32_t x, std::int32_t y,
              std::int32_t w, std::int32_t A, const Metrics& m) {
  lines.push_back(
      Format("T,2,%s,%d,%d,%d,%d,%s,%d,%d,%d,%d,0,%d", {ref, x, y, w, m.RH, m.F, m.S, m.C, m.ST, A, m.CS}));
}

// The label above a data element in the page head (H) or the report start
// (Z) of a detail report.
void ColumnLabel(std::vector<std::string>& lines, char section, const WizardField& f, const std::string& ref,
                 std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t A, const Metrics& m,
                 const WizardChoice& choice) {
  const std::string s(1, section);
  if (choice.labels_as_text)
    lines.push_back(Format(s + ",1,0,%d,%d,%d,%d,%s,%d,%d,%d,%d,0,%d,\"%s\"",
                           {x, y, w, m.RH, m.F, m.S, m.C, m.ST, A, m.CS, Quoted(f.description)}));
  else
    lines.push_back(
        Format(s + ",3,%s,%d,%d,%d,%d,%s,%d,%d,%d,%d,0,%d", {ref, x, y, w, m.RH, m.F, m.S, m.C, m.ST, A, m.CS}));
}

// Fields side by side, wrapping to a new row; the labels in `label_section`.
// Answers y below the last row, with the body rule when there is more than
// one row.
std::int32_t ColumnLoop(std::vector<std::string>& lines, char label_section, const WizardSource& source,
                        const WizardChoice& choice, const Metrics& m, std::int32_t W) {
  std::int32_t x = 0, y = 0;
  for (const auto& chosen : choice.chosen) {
    const int n = FindField(source, chosen);
    if (n < 0) continue;
    const WizardField& f = source.fields[static_cast<std::size_t>(n)];
    const std::int32_t w = DataWidth(f, m, W);
    const std::int32_t A = f.alignment & 127;
    if (static_cast<std::int64_t>(x) + w > W) {
      y = Wrap(static_cast<std::int64_t>(y) + m.RH);
      x = 0;
    }
    const std::string ref = Reference(n, f, choice);
    if (choice.labels) ColumnLabel(lines, label_section, f, ref, x, y, w, A, m, choice);
    DataLine(lines, ref, x, y, w, A, m);
    x = Wrap(static_cast<std::int64_t>(x) + w);
  }
  if (x > 0) y = Wrap(static_cast<std::int64_t>(y) + m.RH);
  if (y > m.RH) {
    RuleLine(lines, 'T', y, W);
    y = Wrap(y + 8LL);
  }
  return y;
}

// One field per row with its label at the left; rows stop where the next
// one would pass the page less report start, page head and page foot.
// Answers y below the rows with the body rule drawn there.
std::int32_t RowLoop(std::vector<std::string>& lines, const WizardSource& source, const WizardChoice& choice,
                     const Metrics& m, std::int32_t W, std::int32_t Hp) {
  const std::int32_t L = Wrap(static_cast<std::int64_t>(m.k) * 12);
  const std::int32_t x = Wrap(L + 8LL);
  std::int32_t y = 0;
  for (const auto& chosen : choice.chosen) {
    const int n = FindField(source, chosen);
    if (n < 0) continue;
    const WizardField& f = source.fields[static_cast<std::size_t>(n)];
    const std::int32_t w = DataWidth(f, m, Wrap(static_cast<std::int64_t>(W) - x));
    const std::int32_t A = f.alignment & 127;
    const std::string ref = Reference(n, f, choice);
    if (choice.labels) {
      if (choice.labels_as_text)
        lines.push_back(Format("T,1,0,0,%d,%d,%d,%s,%d,%d,%d,1,0,%d,\"%s\"",
                               {y, L, m.RH, m.F, m.S, m.C, m.ST, m.CS, Quoted(f.description)}));
      else
        lines.push_back(
            Format("T,3,%s,0,%d,%d,%d,%s,%d,%d,%d,1,0,%d", {ref, y, L, m.RH, m.F, m.S, m.C, m.ST, m.CS}));
    }
    DataLine(lines, ref, x, y, w, A, m);
    y = Wrap(static_cast<std::int64_t>(y) + m.RH);
    if (static_cast<std::int64_t>(y) + m.RH > static_cast<std::int64_t>(Hp) - 144) break;
  }
  y = Wrap(y + 8LL);
  RuleLine(lines, 'T', y, W);
  return y;
}

void SectionLines(std::vector<std::string>& lines, std::initializer_list<std::string> sections) {
  lines.insert(lines.begin(), sections.begin(), sections.end());
}

std::string N(std::int64_t v) { return std::to_string(v); }

}  // namespace

WizardSource WizardSourceOf(reportengine::TSestavaTyp& definition) {
  WizardSource source;
  source.detail = definition.IsDetail();
  auto* bound = dynamic_cast<reportengine::TSestava*>(&definition);
  for (int i = 0; i < definition.FieldCount(); ++i) {
    WizardField f;
    f.name = definition.GetFieldName(i);
    if (f.name.empty()) f.name = std::to_string(i);
    f.description = definition.GetFieldDescription(i);
    if (bound) {
      f.width = bound->GetFieldWidth(i);
      f.alignment = bound->GetFieldAlignment(i);
    }
    source.fields.push_back(std::move(f));
  }
  return source;
}

void GenerateColumnLayout(std::vector<std::string>& lines, const WizardSource& source, const WizardChoice& choice,
                          const WizardStyle& style, std::int32_t W, std::int32_t) {
  const Metrics m = MetricsOf(style);
  TitleDateLines(lines, m, W);
  const std::int32_t y = ColumnLoop(lines, 'H', source, choice, m, W);
  RuleLine(lines, 'H', y, W);
  PageNumberLines(lines, m, W);
  SectionLines(lines, {"I,3,0,1,96", "I,3,1,1," + N(Wrap(y + 8LL)), "I,3,2,1," + N(y), "I,3,3,0,16", "I,3,4,1,32"});
}

void GenerateRowLayout(std::vector<std::string>& lines, const WizardSource& source, const WizardChoice& choice,
                       const WizardStyle& style, std::int32_t W, std::int32_t Hp) {
  const Metrics m = MetricsOf(style);
  TitleDateLines(lines, m, W);
  RuleLine(lines, 'H', 5, W);
  const std::int32_t y = RowLoop(lines, source, choice, m, W, Hp);
  PageNumberLines(lines, m, W);
  SectionLines(lines, {"I,3,0,1,96", "I,3,1,1,16", "I,3,2,1," + N(Wrap(y + 8LL)), "I,3,3,0,16", "I,3,4,1,32"});
}

void GenerateDetailColumnLayout(std::vector<std::string>& lines, const WizardSource& source,
                                const WizardChoice& choice, const WizardStyle& style, std::int32_t W,
                                std::int32_t) {
  const Metrics m = MetricsOf(style);
  const std::int32_t y = ColumnLoop(lines, 'Z', source, choice, m, W);
  RuleLine(lines, 'Z', y, W);
  SectionLines(lines, {"I,3,0,1," + N(Wrap(y + 8LL)), "I,3,1,0,16", "I,3,2,1," + N(y), "I,3,3,0,16", "I,3,4,0,16"});
}

void GenerateDetailRowLayout(std::vector<std::string>& lines, const WizardSource& source, const WizardChoice& choice,
                             const WizardStyle& style, std::int32_t W, std::int32_t Hp) {
  const Metrics m = MetricsOf(style);
  RuleLine(lines, 'Z', 5, W);
  const std::int32_t y = RowLoop(lines, source, choice, m, W, Hp);
  SectionLines(lines, {"I,3,0,1,16", "I,3,1,0,16", "I,3,2,1," + N(Wrap(y + 8LL)), "I,3,3,0,16", "I,3,4,0,16"});
}

void GenerateDefinition(std::vector<std::string>& lines, const WizardSource& source, const WizardChoice& choice,
                        const WizardStyle& style, std::int32_t W, std::int32_t Hp) {
  if (source.detail) {
    if (choice.column_style) GenerateDetailColumnLayout(lines, source, choice, style, W, Hp);
    else GenerateDetailRowLayout(lines, source, choice, style, W, Hp);
  } else {
    if (choice.column_style) GenerateColumnLayout(lines, source, choice, style, W, Hp);
    else GenerateRowLayout(lines, source, choice, style, W, Hp);
  }
  lines.insert(lines.begin(), "I,5," + N(style.units));
  lines.insert(lines.begin() + 1, "I,6,0," + N(style.raster_x) + "," + N(style.raster_y));
}

}  // namespace pel::reportdesigner::wizard
