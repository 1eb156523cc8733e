#include "reportengine/definition/SestavaTyp.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <typeinfo>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "reportengine/progress/TFormInfo.h"

namespace pel::reportengine {

TSestavaTyp::TSestavaTyp() : output(std::make_unique<TSestVystup>()) {
  for (int i = 0; i < 5; ++i) {
    auto s = std::make_unique<TOddilSestavy>();
    s->index = i;
    sections.push_back(std::move(s));
  }
  formats.Load({});
  SelectPrinter(-2);
}

TSestavaTyp::~TSestavaTyp() {
  if (CalcResolver() == this) SetCalcResolver(nullptr);
  SetMaster(nullptr);
  for (auto* d : details) d->master = nullptr;
}

void TSestavaTyp::SetMaster(TSestavaTyp* m) {
  if (m == master) return;
  if (master) {
    auto& d = master->details;
    d.erase(std::remove(d.begin(), d.end(), this), d.end());
  }
  if (m) m->details.push_back(this);
  master = m;
}

void TSestavaTyp::ClearDefinition() {
  for (auto& s : sections) s->elements.clear();
  while (!groups.empty()) DeleteGroup(static_cast<int>(groups.size()) - 1);
  Predloha.clear();
}

TPolSkup& TSestavaTyp::AddGroup(int number, const std::string& expression, bool hv, int hh,
                                bool fv, int fh, bool new_page) {
  auto g = std::make_unique<TPolSkup>();
  g->number = number;
  g->expression = MakeFieldReference(expression);
  g->new_page = new_page;
  auto h = std::make_unique<TOddilSestavy>();
  h->index = 2 * number + 5;
  h->height = hh;
  h->visible = hv;
  auto f = std::make_unique<TOddilSestavy>();
  f->index = 2 * number + 6;
  f->height = fh;
  f->visible = fv;
  g->header = h.get();
  g->footer = f.get();
  sections.push_back(std::move(h));
  sections.push_back(std::move(f));
  groups.push_back(std::move(g));
  return *groups.back();
}

void TSestavaTyp::DeleteGroup(int i) {
  if (i < 0 || i >= static_cast<int>(groups.size())) return;
  TPolSkup* g = groups[static_cast<std::size_t>(i)].get();
  sections.erase(std::remove_if(sections.begin(), sections.end(),
                                [&](const auto& s) { return s.get() == g->header || s.get() == g->footer; }),
                 sections.end());
  groups.erase(groups.begin() + i);
}

TSiReportElement& TSestavaTyp::AddElement(TOddilSestavy& section, const std::string& line) {
  auto e = std::make_unique<TSiReportElement>(this);
  e->ReadElementLine(line);
  section.elements.push_back(std::move(e));
  return *section.elements.back();
}

void TSestavaTyp::SetFieldNames(const std::vector<std::string>& names) {
  field_names = names;
  field_captions.clear();
  for (std::size_t i = 0; i < names.size(); ++i) field_captions.push_back("Položka " + std::to_string(i + 1));
}

// ---- reading the definition text ----

void TSestavaTyp::SetPredloha(const std::vector<std::string>& lines) {
  if (!Predloha.empty()) ClearDefinition();
  Predloha = lines;
  SetCalcResolver(this);
  auto& ps = PageSettings();
  // Lengths of a definition are held within 10,000 inches (see the element
  // lines), so that positions summed over a run cannot overflow.
  auto length = [](int v) { return std::clamp(v, -1000000, 1000000); };
  // 1. information lines
  for (const auto& raw : lines) {
    if (raw.size() < 2 || raw[0] != 'I') continue;
    std::string l = raw;
    if (ReadField(l) != "I") continue;
    int n = ReadIntField(l, -1);
    switch (n) {
      case 0: {
        std::string t = ReadField(l);
        if (!t.empty()) Popis = Nazev = t;
        break;
      }
      case 1:
        version[0] = ReadIntField(l, 0);
        version[1] = ReadIntField(l, 0);
        version[2] = ReadIntField(l, 0);
        break;
      case 2: {
        int flags = ReadIntField(l, 0);
        if (IsDetail()) {
          for (int k = 0; k < 6; ++k) (void)ReadField(l);
        } else {
          ps.orientation = flags & 1;
          ps.orientation_change_allowed = flags & 2;
          if (version[0] > 0) {
            ps.page_width = length(ReadIntField(l, ps.page_width));
            ps.page_height = length(ReadIntField(l, ps.page_height));
          }
          ps.left = length(ReadIntField(l, ps.left));
          ps.right = length(ReadIntField(l, ps.right));
          ps.top = length(ReadIntField(l, ps.top));
          ps.bottom = length(ReadIntField(l, ps.bottom));
        }
        columns = std::clamp(ReadIntField(l, 1), 1, 1000);
        column_gap = length(ReadIntField(l, 0));
        third_integer = ReadIntField(l, 0);
        break;
      }
      case 3: {
        int s = ReadIntField(l, -1);
        if (s < 0 || s > 4) break;
        Section(s).visible = ReadBoolField(l, false);
        Section(s).height = length(ReadIntField(l, 0));
        Section(s).flags = ReadIntField(l, 0);
        break;
      }
      case 4: {
        int num = ReadIntField(l, 0);
        std::string expr = ReadField(l);
        bool hv = ReadBoolField(l, false);
        int hh = length(ReadIntField(l, 0));
        bool fv = ReadBoolField(l, false);
        int fh = length(ReadIntField(l, 0));
        bool np = ReadBoolField(l, false);
        AddGroup(num, expr, hv, hh, fv, fh, np);
        break;
      }
      case 5: display_unit = ReadIntField(l, 0); break;
      case 6: {
        character_mode = ReadIntField(l, 0) == 1 ? 1 : 0;
        grid_x = ReadIntField(l, 8);
        grid_y = ReadIntField(l, 8);
        if (grid_x < 1) grid_x = 8;
        if (grid_y < 1) grid_y = 8;
        line_spacing_code = ReadIntField(l, 0);
        pitch_code = ReadIntField(l, 1);
        show_grid = ReadIntField(l, 0);
        snap_to_grid = ReadIntField(l, 0);
        if (character_mode == 1) {
          char_width = pitch_code == 1 ? 8.333333f : pitch_code == 2 ? 6.0f : 10.0f;
          line_height = line_spacing_code == 1 ? 25.0f : line_spacing_code == 2 ? 33.333332f : 16.666666f;
          grid_x = static_cast<int>(std::trunc(char_width));
          grid_y = static_cast<int>(std::trunc(line_height));
        } else {
          char_width = 0;
          line_height = 0;
        }
        break;
      }
      case 7:
        own_background = ReadBoolField(l, false);
        print_own_background = ReadBoolField(l, false);
        background_in_rect = ReadBoolField(l, false);
        bg_left = ReadIntField(l, 0);
        bg_top = ReadIntField(l, 0);
        bg_width = ReadIntField(l, 0);
        bg_height = ReadIntField(l, 0);
        if (bg_width == 0) bg_width = ps.page_width;
        if (bg_height == 0) bg_height = ps.page_height;
        own_background_file = l;
        break;
      default: break;
    }
  }
  // 2. functions
  functions.Clear();
  for (const auto& raw : lines) {
    if (raw.empty() || raw[0] != 'F') continue;
    std::string l = raw;
    if (ReadField(l) != "F") continue;
    (void)ReadField(l);
    std::string fname = ReadField(l);
    std::string desc = ReadField(l);
    int rt = ReadIntField(l, 0);
    std::string init = ReadField(l);
    int rg = ReadIntField(l, 0);
    std::string expr = ReadField(l);
    int kind = ReadIntField(l, 0);
    int precision = ReadIntField(l, 0);
    int digits = ReadIntField(l, 0);
    int nf = ReadIntField(l, 2);
    auto f = std::make_unique<TRadekFunkce>(functions.Count() + 1);
    f->SetProperties(fname, desc, nf, digits, precision, kind, rg, init, rt, expr);
    functions.Add(std::move(f));
  }
  // 3. fixed sections, 4. group sections
  auto load_section = [&](TOddilSestavy& sec, const std::string& letter) {
    sec.elements.clear();
    for (const auto& raw : lines) {
      if (raw.size() < 2 || raw.compare(0, letter.size(), letter) != 0) continue;
      std::string l = raw;
      if (ReadField(l) != letter) continue;
      AddElement(sec, l);
    }
  };
  load_section(Section(osReportHeader), "Z");
  if (!IsDetail()) load_section(Section(osPageHeader), "H");
  load_section(Section(osBody), "T");
  load_section(Section(osReportFooter), "K");
  if (!IsDetail()) load_section(Section(osPageFooter), "P");
  for (std::size_t n = 0; n < groups.size(); ++n) {
    load_section(*groups[n]->header, "S" + std::to_string(n));
    load_section(*groups[n]->footer, "U" + std::to_string(n));
  }
  // 5. details
  for (std::size_t n = 0; n < details.size(); ++n) {
    std::string letter = "D" + std::to_string(n);
    std::vector<std::string> sub;
    for (const auto& raw : lines) {
      if (raw.empty() || raw[0] != 'D') continue;
      std::string l = raw;
      if (ReadField(l) != letter) continue;
      sub.push_back(l);
    }
    details[n]->SetPredloha(sub);
  }
  SetCalcResolver(this);
}

std::vector<std::string> TSestavaTyp::WriteDefinition() const {
  std::vector<std::string> out;
  const auto& ps = PageSettings();
  auto join = [](std::initializer_list<std::string> parts) {
    std::string s;
    for (const auto& p : parts) {
      if (!s.empty()) s += ',';
      s += p;
    }
    return s;
  };
  auto n = [](long long v) { return std::to_string(v); };
  out.push_back("I,0,\"" + QuoteField(Nazev) + "\"");
  out.push_back("I,1,6,50,10");
  out.push_back(join({"I,2", n(ps.orientation + (ps.orientation_change_allowed ? 2 : 0)),
                      n(ps.page_width), n(ps.page_height), n(ps.left), n(ps.right), n(ps.top),
                      n(ps.bottom), n(columns), n(column_gap)}));
  for (int s = 0; s < 5; ++s)
    out.push_back(join({"I,3", n(s), n(Section(s).visible ? 1 : 0), n(Section(s).height), n(Section(s).flags)}));
  for (const auto& g : groups)
    out.push_back(join({"I,4", n(g->number), "\"" + QuoteField(g->expression) + "\"", n(g->header->visible),
                        n(g->header->height), n(g->footer->visible), n(g->footer->height), n(g->new_page)}));
  out.push_back("I,5," + n(display_unit));
  out.push_back(join({"I,6", n(character_mode), n(grid_x), n(grid_y), n(line_spacing_code), n(pitch_code),
                      n(show_grid), n(snap_to_grid)}));
  out.push_back(join({"I,7", n(own_background), n(print_own_background), n(background_in_rect),
                      n(bg_left), n(bg_top), n(bg_width), n(bg_height), own_background_file}));
  for (int i = 0; i < functions.Count(); ++i) {
    const TRadekFunkce& f = *functions.Functions(i);
    out.push_back(join({"F", n(i), f.name, "\"" + QuoteField(f.description) + "\"", n(f.result_type),
                        "\"" + QuoteField(f.initial_value) + "\"", n(f.reset_group), "\"" + QuoteField(f.expression) + "\"",
                        n(f.kind), n(f.precision), n(f.digits), n(f.number_format)}));
  }
  auto write_section = [&](const TOddilSestavy& sec, const std::string& letter) {
    for (const auto& e : sec.elements) {
      std::string l = e->WriteElementLine(letter);
      if (!l.empty()) out.push_back(l);
    }
  };
  write_section(Section(osReportHeader), "Z");
  write_section(Section(osPageHeader), "H");
  write_section(Section(osBody), "T");
  write_section(Section(osReportFooter), "K");
  write_section(Section(osPageFooter), "P");
  for (std::size_t g = 0; g < groups.size(); ++g) {
    write_section(*groups[g]->header, "S" + std::to_string(g));
    write_section(*groups[g]->footer, "U" + std::to_string(g));
  }
  for (std::size_t d = 0; d < details.size(); ++d)
    for (const auto& l : details[d]->WriteDefinition()) out.push_back("D" + std::to_string(d) + "," + l);
  return out;
}

// ---- data ----

TFieldTypeS TSestavaTyp::GetFieldValue(int index, TCalcType& v) {
  // Cleared as ClearValue clears it, but for the text's storage, which the
  // field's text is written into.
  v.kind = kCalcAny;
  v.number = 0;
  v.null = false;
  const auto t = GetFieldDataType(index);
  if (t == TFieldTypeS::ftsMemo || t == TFieldTypeS::ftsFmtMemo) v.text = GetFieldMemo(index);
  else GetFieldTextInto(index, v.text);
  v.number = GetFieldNumberOfType(index, t);
  return t;
}

std::string TSestavaTyp::GetFieldText(int index) {
  std::string text;
  FieldCaptionInto(index, text);
  return text;
}

double TSestavaTyp::GetFieldNumber(int index) { return FieldCaptionNumber(index); }

void TSestavaTyp::GetSystemValue(int index, TCalcType& v) {
  ClearValue(v);
  v.kind = kCalcNumber;
  switch (index) {
    case 0:
      v.number = run_time_stamp;
      v.text = FormatDateTimePicture("d.m.yyyy", run_time_stamp);
      return;
    case 1:
      v.number = run_time_stamp;
      v.text = FormatDateTimePicture("h:nn:ss", run_time_stamp);
      return;
    case 2: v.number = row_number; break;
    case 3: v.number = page_number; break;
    case 4: v.number = 0; break;
    default:
      if (index >= 5) {
        std::size_t g = static_cast<std::size_t>((index - 5) / 2);
        if (g < groups.size()) v.number = ((index - 5) % 2 == 0) ? groups[g]->row_in_group : groups[g]->group_number;
      }
      break;
  }
  v.text = std::to_string(static_cast<long long>(std::trunc(v.number)));
}

// A class made from this one may answer either itself.
bool TSestavaTyp::SystemValuesReadAlone() const { return typeid(*this) == typeid(TSestavaTyp); }
bool TSestavaTyp::ComputesAlone() const { return typeid(*this) == typeid(TSestavaTyp); }
bool TSestavaTyp::KeepsDefinitions() const { return typeid(*this) == typeid(TSestavaTyp); }

int TSestavaTyp::IndexOfFieldName(const std::string& name) const {
  for (std::size_t i = 0; i < field_names.size(); ++i)
    if (field_names[i] == name) return static_cast<int>(i);
  return -1;
}

std::string TSestavaTyp::GetFieldName(int index) const {
  if (index < 0 || index >= static_cast<int>(field_names.size())) return std::to_string(index);
  return field_names[static_cast<std::size_t>(index)];
}

std::optional<std::string> TSestavaTyp::FunctionValueText(int index) const {
  if (const auto* f = functions.Functions(index)) return f->ValueText();
  return std::nullopt;
}

std::string TSestavaTyp::GetFieldDescription(int index) const {
  if (index < 0 || index >= static_cast<int>(field_descriptions.size())) return {};
  return field_descriptions[static_cast<std::size_t>(index)];
}

std::string TSestavaTyp::GetParameterCaption(int index) const {
  if (index < 0 || index >= static_cast<int>(Parametry.size())) return std::to_string(index);
  return std::to_string(index + 1) + ": " + Parametry[static_cast<std::size_t>(index)];
}

int TSestavaTyp::Resolve(int code, TCalcType& v) {
  try {
    if (code == 1) return -1;
    if (code == 2) return IndexOfFieldName(v.text);
    if (code == 3) return functions.IndexOfName(v.text);
    if (code >= 2000 && code < 4000) {
      int n = code - 2000;
      if (n < static_cast<int>(Parametry.size())) {
        v.text = Parametry[static_cast<std::size_t>(n)];
        v.number = TextToNumber(v.text);
        v.kind = kCalcText;
        v.null = false;
      }
    } else if (code >= 4000 && code < 6000) {
      int n = code - 4000;
      v.number = GetFieldNumber(n);
      v.text = GetFieldText(n);
      int t = static_cast<int>(GetFieldDataType(n)) & 0x7F;
      switch (static_cast<TFieldTypeS>(t)) {
        case TFieldTypeS::ftsString: v.kind = kCalcText; break;
        case TFieldTypeS::ftsSmallint: case TFieldTypeS::ftsInteger: case TFieldTypeS::ftsWord:
        case TFieldTypeS::ftsFloat: case TFieldTypeS::ftsCurrency: case TFieldTypeS::ftsBCD:
        case TFieldTypeS::ftsAutoInc: case TFieldTypeS::ftsFMTBcd: v.kind = kCalcNumber; break;
        default: v.kind = kCalcAny; break;
      }
      v.null = GetFieldIsNull(n);
    } else if (code >= 6000 && code < 8000) {
      if (auto* f = functions.Functions(code - 6000)) v = f->value;
    } else if (code >= 8000 && code < 10000) {
      GetSystemValue(code - 8000, v);
    }
  } catch (...) {
    ClearValue(v);
    v.null = true;
  }
  return 0;
}

bool TSestavaTyp::LoadPicture(const std::string& name, TPicture* picture) {
  if (master) return master->LoadPicture(name, picture);
  try {
    std::filesystem::path folder = std::filesystem::path(GetTemplateFileName()).parent_path();
    std::filesystem::path file = folder / name;
    if (!std::filesystem::exists(file)) file = name;
    if (picture && std::filesystem::is_regular_file(file)) return picture->LoadFromFile(file.string());
  } catch (...) {
  }
  return false;
}

namespace {
// The picture files the program reads, as the designer offers them.
constexpr const char* kPictureMasks = "*.bmp;*.ico;*.emf;*.wmf;*.jpg;*.jpeg;*.png;*.gif";

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void TSestavaTyp::LoadPictureList(std::vector<std::string>& items) const {
  if (master) {
    master->LoadPictureList(items);
    return;
  }
  const std::filesystem::path folder = std::filesystem::path(GetTemplateFileName()).parent_path();
  std::error_code ec;
  std::vector<std::string> names;
  for (auto it = std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // Mask by mask, as the list of extensions orders them; files made on
  // another system keep their capitals.
  std::string_view masks(kPictureMasks);
  while (!masks.empty()) {
    const std::size_t semicolon = masks.find(';');
    const std::string ext = lower(std::string(masks.substr(1, semicolon == std::string_view::npos ? masks.npos : semicolon - 1)));
    for (const std::string& name : names)
      if (name.size() > ext.size() && lower(name.substr(name.size() - ext.size())) == ext) items.push_back(name);
    masks = semicolon == std::string_view::npos ? std::string_view() : masks.substr(semicolon + 1);
  }
}

// ---- files ----

bool WriteReportFile(const std::string& path, const std::string& bytes) {
  try {
    return platform::write_file_atomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  } catch (...) {
    return false;
  }
}

namespace {
std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return (std::filesystem::path(folder) / name).string();
}
std::string NumberedName(const std::string& file_name, int n, const std::string& ext) {
  std::filesystem::path p(file_name);
  p.replace_extension();
  return p.string() + std::to_string(n) + ext;
}
}  // namespace

TSestError TSestavaTyp::WriteHtml(std::string& out, const std::string& folder, int page,
                                  const std::string& picture_name) {
  output->BeginHtml(out);
  output->WriteHtmlPage(out, folder, page, picture_name);
  output->EndHtml(out);
  return TSestError::seOK;
}

TSestError TSestavaTyp::SaveHtml(const std::string& folder, const std::string& file_name, int page,
                                 const std::string& picture_name) {
  std::string out;
  (void)WriteHtml(out, folder, page, picture_name);
  return WriteReportFile(Join(folder, file_name), out) ? TSestError::seOK : TSestError::seWriteFile;
}

TSestError TSestavaTyp::WriteHtmlSingle(std::string& out, const std::string& folder, const std::string& picture_name) {
  return WriteHtml(out, folder, 0, picture_name);
}

TSestError TSestavaTyp::SaveHtmlPages(const std::string& folder, const std::string& file_name,
                                      const std::string& picture_file_name) {
  if (output->PageCount() == 0) return TSestError::seJina;
  for (int i = 0; i < output->PageCount(); ++i)
    (void)SaveHtml(folder, NumberedName(file_name, i + 1, ".html"), i,
                   NumberedName(picture_file_name, i + 1, "_.bmp"));
  return TSestError::seOK;
}

TSestError TSestavaTyp::SaveRtf(const std::string& folder, const std::string& file_name) {
  std::string out;
  output->WriteRtf(out);
  return WriteReportFile(Join(folder, file_name), out) ? TSestError::seOK : TSestError::seWriteFile;
}

TSestError TSestavaTyp::SavePdf(const std::string& folder, const std::string& file_name) {
  std::string out;
  try {
    if (!output->WritePdf(out)) return TSestError::seWriteFile;
  } catch (...) {
    return TSestError::seWriteFile;
  }
  return WriteReportFile(Join(folder, file_name), out) ? TSestError::seOK : TSestError::seWriteFile;
}

TSestError TSestavaTyp::WriteXls(std::string& out, const std::string&, const std::string&) {
  try {
    return output->WriteXls(out, -1, {}, false) ? TSestError::seOK : TSestError::seWriteFile;
  } catch (const TPageUnreadable&) {
    // Nothing of it is kept: the cells before stood on pages that may not
    // be the report's either.
    out.clear();
    return TSestError::seWriteFile;
  } catch (...) {
    return TSestError::seWriteFile;
  }
}

TSestError TSestavaTyp::SaveXls(const std::string& folder, const std::string& file_name) {
  std::string out;
  const TSestError made = WriteXls(out, folder, file_name);
  // What the writer made before it stopped is kept for the person to see,
  // but for a page that could not be read.
  if (made != TSestError::seOK && out.empty()) return made;
  if (!WriteReportFile(Join(folder, file_name), out)) return TSestError::seWriteFile;
  return made;
}

TSestError TSestavaTyp::WriteXlsPage(std::string& out, const std::string&, int page, const std::string&) {
  // An empty file per page, reported as saved, would leave the user with
  // files that open as nothing.
  try {
    return output->WriteXls(out, page, {}, false) ? TSestError::seOK : TSestError::seWriteFile;
  } catch (const TPageUnreadable&) {
    out.clear();
    return TSestError::seWriteFile;
  } catch (...) {
    return TSestError::seWriteFile;
  }
}

TSestError TSestavaTyp::SaveXlsPage(const std::string& folder, const std::string& file_name, int page,
                                    const std::string& name) {
  std::string out;
  const TSestError made = WriteXlsPage(out, folder, page, name);
  if (made != TSestError::seOK && out.empty()) return made;
  if (!WriteReportFile(Join(folder, file_name), out)) return TSestError::seWriteFile;
  return made;
}

TSestError TSestavaTyp::SaveXlsPages(const std::string& folder, const std::string& file_name,
                                     const std::string& picture_file_name) {
  if (output->PageCount() == 0) return TSestError::seJina;
  for (int i = 0; i < output->PageCount(); ++i) {
    const TSestError saved = SaveXlsPage(folder, NumberedName(file_name, i + 1, ".XLS"), i,
                                         NumberedName(picture_file_name, i + 1, "_.bmp"));
    if (saved != TSestError::seOK) return saved;
  }
  return TSestError::seOK;
}

TSestError TSestavaTyp::SaveXlsx(const std::string& file_name, const std::string& library_path) {
  return output->SaveXlsx(file_name, -1, {}, false, library_path) ? TSestError::seOK : TSestError::seWriteFile;
}

namespace {
// The output's background switch for one page picture, put back after it.
class BackgroundFor {
 public:
  BackgroundFor(TSestVystup& output, bool background) : output_(output), before_(output.print_background) {
    output_.print_background = background;
  }
  ~BackgroundFor() { output_.print_background = before_; }
  BackgroundFor(const BackgroundFor&) = delete;
  BackgroundFor& operator=(const BackgroundFor&) = delete;

 private:
  TSestVystup& output_;
  bool before_;
};
}  // namespace

TSestError TSestavaTyp::SavePageEmfToStreamEx(std::string& out, int page, bool background) {
  BackgroundFor with(*output, background);
  return output->WritePageMetafile(out, page, true) ? TSestError::seOK : TSestError::sePreruseno;
}

TSestError TSestavaTyp::SavePageWmfToStreamEx(std::string& out, int page, bool background) {
  BackgroundFor with(*output, background);
  (void)output->WritePageMetafile(out, page, false);
  return TSestError::seOK;
}

TSestError TSestavaTyp::SavePageEmfEx(const std::string& file_name, int page, bool background) {
  std::string out;
  const TSestError made = SavePageEmfToStreamEx(out, page, background);
  if (made != TSestError::seOK) return made;
  return WriteReportFile(file_name, out) ? TSestError::seOK : TSestError::seWriteFile;
}

TSestError TSestavaTyp::SavePageWmfEx(const std::string& file_name, int page, bool background) {
  std::string out;
  (void)SavePageWmfToStreamEx(out, page, background);
  return WriteReportFile(file_name, out) ? TSestError::seOK : TSestError::seWriteFile;
}

TSestError TSestavaTyp::SavePagesEmfEx(const std::string& file_name, bool background) {
  if (output->PageCount() == 0) return TSestError::seJina;
  for (int i = 0; i < output->PageCount(); ++i)
    (void)SavePageEmfEx(NumberedName(file_name, i + 1, ".emf"), i, background);
  return TSestError::seOK;
}

TSestError TSestavaTyp::SavePagesWmfEx(const std::string& file_name, bool background) {
  if (output->PageCount() == 0) return TSestError::seJina;
  for (int i = 0; i < output->PageCount(); ++i)
    (void)SavePageWmfEx(NumberedName(file_name, i + 1, ".wmf"), i, background);
  return TSestError::seOK;
}

TSestError TSestavaTyp::PrintToFile(const std::string& file_name, const std::string& rendered) {
  try {
    TFormInfo form;
    form.ShowSavingReport();
    // The rendered job is copied in blocks; the button is looked at between
    // blocks, so a large job neither crawls nor ignores the stop.
    constexpr std::size_t kBlock = 64 * 1024;
    std::string copy;
    copy.reserve(rendered.size());
    for (std::size_t at = 0; at < rendered.size(); at += kBlock) {
      copy.append(rendered, at, kBlock);
      platform::dialog_host().process_events();
      if (form.Cancelled()) return TSestError::sePreruseno;
    }
    return WriteReportFile(file_name, copy) ? TSestError::seOK : TSestError::seWriteFile;
  } catch (...) {
    return TSestError::seWriteFile;
  }
}

}  // namespace pel::reportengine
