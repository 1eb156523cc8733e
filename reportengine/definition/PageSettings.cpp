#include "reportengine/definition/PageSettings.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <fstream>
#include <map>

#include "core/codepages/code_pages.h"
#include "core/ini/ini_file.h"
#include "core/ini/ini_lock.h"
#include "reportengine/definition/Printers.h"
#include "platform/state/process_state.h"

namespace pel::reportengine {

namespace {
TPageSettings g_settings;

std::string CutName(std::string name) {
  // The name is stored in 31 characters; cut on a character boundary.
  std::string b = core::FromUtf8(core::CodeTable::Windows1250, name);
  if (b.size() > 31) b.resize(31);
  return core::ToUtf8(core::CodeTable::Windows1250, b);
}

// Reads one field of a stored user format.
std::string ReadFormatField(std::string& v) {
  std::string f;
  std::size_t i = 0;
  if (!v.empty() && v[0] == '"') {
    // A doubled quote inside a quoted name stands for one quote.
    i = 1;
    while (i < v.size()) {
      if (v[i] == '"') {
        if (i + 1 < v.size() && v[i + 1] == '"') {
          f += '"';
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      f += v[i++];
    }
  }
  while (i < v.size() && v[i] != ',') f += v[i++];
  if (f.size() > 48) f.resize(48);
  v.erase(0, std::min(i + 1, v.size()));
  return f;
}

using IniSection = std::map<std::string, std::string>;

std::map<std::string, IniSection> ReadIni(const std::string& file) {
  std::map<std::string, IniSection> ini;
  std::ifstream in(file, std::ios::binary);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    ini[section][line.substr(0, eq)] = core::ToUtf8(core::CodeTable::Windows1250, line.substr(eq + 1));
  }
  return ini;
}
}  // namespace

TPageSettings& PageSettings() { return g_settings; }
void ResetPageSettings() {
  g_settings = TPageSettings{};
  ForgetPrinters();
}

int EffectivePageWidth() { return g_settings.orientation == 1 ? g_settings.page_height : g_settings.page_width; }
int EffectivePageHeight() { return g_settings.orientation == 1 ? g_settings.page_width : g_settings.page_height; }
int PrintableWidth() { return EffectivePageWidth() - g_settings.left - g_settings.right; }
int PrintableHeight() { return EffectivePageHeight() - g_settings.top - g_settings.bottom; }
TRect PrintableRect() { return Bounds(g_settings.left, g_settings.top, PrintableWidth(), PrintableHeight()); }

namespace {
const TPrinterInfo* SelectedPrinter() {
  if (!g_settings.printer_selected) return nullptr;
  int i = CurrentPrinterIndex();
  const auto& all = InstalledPrinters();
  return i >= 0 && i < static_cast<int>(all.size()) ? &all[static_cast<std::size_t>(i)] : nullptr;
}
const TPaperSize* PrinterPaper(const TPrinterInfo& p) {
  if (p.default_paper < 0 || p.default_paper >= static_cast<int>(p.papers.size())) return nullptr;
  return &p.papers[static_cast<std::size_t>(p.default_paper)];
}
bool Landscape() { return g_settings.printer_orientation == 1; }
// The sheet of the selected printer in hundredths of an inch, turned with
// the printer's orientation; borders left, top, right, bottom likewise.
TPaperSize PrinterSheet(const TPrinterInfo& p) {
  TPaperSize s;
  if (const TPaperSize* paper = PrinterPaper(p)) s = *paper;
  else {
    s.width = g_settings.page_width;
    s.height = g_settings.page_height;
  }
  if (Landscape()) s = TPaperSize{s.name, s.height, s.width, s.top, s.right, s.bottom, s.left};
  return s;
}
}  // namespace

int PrinterCount() { return static_cast<int>(InstalledPrinters().size()); }

int CurrentPrinterIndex() {
  const auto& all = InstalledPrinters();
  if (all.empty()) return -1;
  if (g_settings.printer_index >= 0 && g_settings.printer_index < static_cast<int>(all.size()))
    return g_settings.printer_index;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].is_default) return static_cast<int>(i);
  return 0;
}

int PrinterDpiX() {
  const TPrinterInfo* p = SelectedPrinter();
  return p ? (Landscape() ? p->dpi_y : p->dpi_x) : 100;
}
int PrinterDpiY() {
  const TPrinterInfo* p = SelectedPrinter();
  return p ? (Landscape() ? p->dpi_x : p->dpi_y) : 100;
}
int PrintingOffsetX() {
  const TPrinterInfo* p = SelectedPrinter();
  return p ? PrinterSheet(*p).left * PrinterDpiX() / 100 : 50;
}
int PrintingOffsetY() {
  const TPrinterInfo* p = SelectedPrinter();
  return p ? PrinterSheet(*p).top * PrinterDpiY() / 100 : 72;
}
int PhysicalPageWidth() {
  const TPrinterInfo* p = SelectedPrinter();
  return p ? PrinterSheet(*p).width * PrinterDpiX() / 100 : g_settings.page_width;
}
int PhysicalPageHeight() {
  const TPrinterInfo* p = SelectedPrinter();
  return p ? PrinterSheet(*p).height * PrinterDpiY() / 100 : g_settings.page_height;
}
int PrinterOrientation() { return SelectedPrinter() ? g_settings.printer_orientation : 0; }
double ScaleX() { return PrinterDpiX() / 100.0; }
double ScaleY() { return PrinterDpiY() / 100.0; }

bool PrinterDuplex(bool& duplex_on) {
  const TPrinterInfo* p = SelectedPrinter();
  if (!p || !p->duplex_capable) return false;
  duplex_on = p->default_duplex == 2 || p->default_duplex == 3;
  return true;
}

void PrinterDeviceAndPort(int index, std::string& device, std::string& port) {
  device.clear();
  port.clear();
  const auto& all = InstalledPrinters();
  if (all.empty()) return;
  if (index < 0 || index >= static_cast<int>(all.size())) index = CurrentPrinterIndex();
  const TPrinterInfo& p = all[static_cast<std::size_t>(index)];
  device = p.name;
  port = index == CurrentPrinterIndex() && !g_settings.port.empty() ? g_settings.port : p.port;
}

std::string PrinterDriverName(const std::string& device) {
  for (const auto& p : InstalledPrinters())
    if (p.name == device) return p.driver;
  return {};
}

void SelectPrinter(int index) {
  g_settings.scale_x = 1.0;
  g_settings.scale_y = 1.0;
  if (index < -1) return;
  if (PrinterCount() == 0) {
    g_settings.printer_selected = false;
    return;
  }
  if (index == -1) index = CurrentPrinterIndex();
  g_settings.printer_selected = index >= -1 && index < PrinterCount();
  if (g_settings.printer_selected) {
    g_settings.printer_index = index;
    g_settings.scale_x = ScaleX();
    g_settings.scale_y = ScaleY();
  }
}

bool SelectPrinterForJob(int index, const std::string& port_name, bool reset) {
  if (PrinterCount() == 0) return false;
  if (index < 0 || index >= PrinterCount()) {
    g_settings.printer_index = -1;
    index = CurrentPrinterIndex();
  }
  g_settings.printer_index = index;
  g_settings.printer_selected = true;
  if (!port_name.empty()) g_settings.port = port_name.substr(0, 79);
  else if (reset) g_settings.port.clear();
  std::string device, port;
  PrinterDeviceAndPort(index, device, port);
  return IsTextOnlyDriver(PrinterDriverName(device));
}

void SetPrinterOrientation(int orientation) {
  if (g_settings.printer_selected) g_settings.printer_orientation = orientation > 0 ? 1 : 0;
}

namespace {
// The unprintable borders of the selected printer in hundredths of an inch.
void PrinterBorders(int& left, int& top, int& right, int& bottom) {
  const TPrinterInfo* p = SelectedPrinter();
  TPaperSize s = p ? PrinterSheet(*p) : TPaperSize{};
  int page_w = (s.width - s.left - s.right) * PrinterDpiX() / 100;
  int page_h = (s.height - s.top - s.bottom) * PrinterDpiY() / 100;
  left = PrintingOffsetX() * 100 / PrinterDpiX();
  top = PrintingOffsetY() * 100 / PrinterDpiY();
  right = (PhysicalPageWidth() - page_w - PrintingOffsetX()) * 100 / PrinterDpiX();
  bottom = (PhysicalPageHeight() - page_h - PrintingOffsetY()) * 100 / PrinterDpiY();
}
}  // namespace

bool MarginsFit(int orientation, int left, int top, int right, int bottom) {
  SelectPrinter(-1);
  if (!g_settings.printer_selected) return true;
  SetPrinterOrientation(orientation);
  int l, t, r, b;
  PrinterBorders(l, t, r, b);
  return left >= l && top >= t && right >= r && bottom >= b;
}

void ClampMargins(int& left, int& top, int& right, int& bottom) {
  if (!g_settings.printer_selected) return;
  int l, t, r, b;
  PrinterBorders(l, t, r, b);
  left = std::max(left, l);
  top = std::max(top, t);
  right = std::max(right, r);
  bottom = std::max(bottom, b);
}

void FillFontList(std::vector<std::string>& list) {
  list.clear();
  EnsureGuiApplication();
  for (const QString& f : QFontDatabase::families()) list.push_back(f.toStdString());
  list.push_back("Roman 10cpi");
  list.push_back("Roman 12cpi");
  list.push_back("Roman 17cpi");
}

void TListFormatu::Load(const std::string& settings_file) {
  items_ = {
      {"Skládaný (8.5 x 12\")", 850, 1200},      {"Skládaný (15 x 12\")", 1500, 1200},
      {"Letter (8.5 x 11\")", 850, 1100},        {"Legal (8.5 x 14\")", 850, 1400},
      {"Executive (7.25 x 10.5\")", 725, 1050},  {"A2 (420 x 594 mm)", 1652, 2338},
      {"A3 (297 x 420 mm)", 1169, 1652},         {"A4 (210 x 297 mm)", 826, 1169},
      {"A5 (148.5 x 210 mm)", 584, 826},         {"A6 (105 x 148.5mm)", 413, 584},
      {"B5 (182 x 257 mm)", 716, 1011},          {"Obálka (162 x 114 mm)", 637, 433},
      {"Obálka (220 x 110 mm)", 866, 433},       {"Obálka (228 x 162 mm)", 896, 637},
      {"Obálka otoč.(114 x 162 mm)", 433, 637},  {"Obálka otoč.(110 x 220 mm)", 433, 866},
      {"Obálka otoč.(162 x 228 mm)", 637, 896}};
  if (settings_file.empty()) return;
  auto ini = ReadIni(settings_file);
  auto& sec = ini["FormatyPapiru"];
  int n = 0;
  if (auto it = sec.find("PocetFormatu"); it != sec.end()) n = std::atoi(it->second.c_str());
  for (int k = 1; k <= n && k < 10000; ++k) {
    std::string v = "Uživat. unknown";
    if (auto it = sec.find("Format" + std::to_string(k)); it != sec.end()) v = it->second;
    TFormatPapiru f;
    f.name = CutName(ReadFormatField(v));
    f.width = std::atoi(ReadFormatField(v).c_str());
    f.height = std::atoi(ReadFormatField(v).c_str());
    items_.push_back(f);
  }
}

bool TListFormatu::Save(const std::string& settings_file) const {
  // The settings file is shared with the designer's other sections: read
  // and rewrite it under its lock.
  return core::UpdateSharedIniFile(settings_file, [&](core::IniFile& ini) {
    ini.EraseSection("FormatyPapiru");
    ini.WriteInteger("FormatyPapiru", "PocetFormatu", Count() - kBuiltIn);
    for (int i = kBuiltIn; i < Count(); ++i) {
      const auto& f = items_[static_cast<std::size_t>(i)];
      // The reader splits at commas: a name holding one, or beginning with a
      // quote, is quoted with its own quotes doubled.
      std::string name = f.name;
      if (name.find(',') != std::string::npos || (!name.empty() && name[0] == '"')) {
        name.clear();
        for (char c : f.name) name += c == '"' ? std::string("\"\"") : std::string(1, c);
        name = "\"" + name + "\"";
      }
      ini.WriteString("FormatyPapiru", "Format" + std::to_string(i - kBuiltIn + 1),
                      name + "," + std::to_string(f.width) + "," + std::to_string(f.height));
    }
  });
}

void TListFormatu::Append(TFormatPapiru format) {
  format.name = CutName(format.name);
  items_.push_back(std::move(format));
}

bool TListFormatu::Replace(int i, TFormatPapiru format) {
  if (i < kBuiltIn || i >= Count()) return false;
  format.name = CutName(format.name);
  items_[static_cast<std::size_t>(i)] = std::move(format);
  return true;
}

bool TListFormatu::Remove(int i) {
  if (i < kBuiltIn || i >= Count()) return false;
  items_.erase(items_.begin() + i);
  return true;
}


}  // namespace pel::reportengine

namespace pel::reportengine {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the report page settings", [] { ResetPageSettings(); }, [] { return g_settings == TPageSettings{}; });
}  // namespace
}  // namespace pel::reportengine
