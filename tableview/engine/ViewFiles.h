#pragma once
// The files of the user column views, all in the program year's Win folder:
// Vyber.dat (the user's views, one section each, and the general settings
// in *default*), PrNasVyb.dat (preset views, same format, never written) and
// VyberPolName.dat (own item names). All are Windows-1250 INI text read and
// written through core::IniFile; writes replace the file atomically, so a
// failed write leaves the previous file.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "tableview/engine/ViewGrid.h"

namespace pel::tableview {

inline constexpr std::string_view kViewsFileName = "Vyber.dat";
inline constexpr std::string_view kPresetViewsFileName = "PrNasVyb.dat";
inline constexpr std::string_view kOwnNamesFileName = "VyberPolName.dat";
inline constexpr std::string_view kDefaultSection = "*default*";

// The settings shared by every view (section *default*). Index fields hold
// the position in their choice box ("Ano"/"Ne" boxes: 0 = "Ano").
struct TViewGeneralSettings {
  int VystKodovani = 3;
  int ZobrSloupce = 0;
  std::string DefNumVal = "0";
  std::string DefTextVal = "--";
  std::string DefDatVal = "0";
  std::string DesOddel = ",";
  std::string TXTOddel = "\"";
  int CSVPrvniRadek = 0;
  std::string PolOddel = ",";
  int ShowSoucty = 0;
  int ShowMes = 0;
  int UseRules = 0;
  bool PovolEditaciTabulky = false;
  bool KmenDataInVzorecByAktMesic = true;
  bool NastavNazvyDleVyberu = false;
  bool ShowZrusenePolozky = false;
  bool NulWarning = true;
  int PrintHead = 0;
  bool OdDoCheck = false;
  bool AddExpName = true;
  int Od = 0;
  int Do = 0;
  std::string TextPolozkyBezPodm = "NP :";
  std::string TextPolozkyChybnePodm;
  int CBOdstrRadky = 0;
  int CBUplatneniPodminky = 0;
  bool MesiceZvlast = false;
  bool MesiceJednotlive = true;
  bool JednaPodmStaci = false;
  int ImportWithSetting = 1;
  std::string VerzeVyber = "15.02";
  // CBa1 ... CBa15, 0 = "Ano".
  std::array<int, 15> CBa{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0};
};

// Where a view's export file goes (page "Export nastavení").
struct TViewExportPath {
  std::string Dir = "c:\\";
  std::string Pol1 = "#NázevVýstupu";
  std::string Pol2 = "#Období";
  std::string Pol3 = "#Multi";
  std::string Name;  // SaveExportName
};

// Which employees a view covers.
struct TViewEmployeeRange {
  int Choice = 0;      // VyberDleStav 0-5
  std::string States;  // StavRozsah, such as "0..10, 20"
};

// Own item names of VyberPolName.dat: per key "export&report".
class TOwnItemNames {
 public:
  // Empty list, then the file when it exists; any error clears the list.
  void Load(const std::string& path);
  // Puts the names changed since the load into the file as it is now,
  // under its update lock (platform/files/update_lock.h), and takes the
  // result as the list; false when the lock was not had, the file could not
  // be read whole or writing failed (the list is then cleared, as it may no
  // longer match the file).
  bool Save(const std::string& path);
  // Own export and report names into the entry where present.
  void Apply(TSerchPolozkaObj& entry) const;
  // Records the entry's names ("Nevyplněno" counts as none); true when the
  // list changed. With save set the file is written on a change.
  bool Update(const TSerchPolozkaObj& entry, bool save, const std::string& path);
  [[nodiscard]] bool Find(std::string_view key, std::string& export_name, std::string& report_name) const;
  [[nodiscard]] std::size_t size() const { return lines_.size(); }

 private:
  struct Line {
    std::string key;
    std::string value;
  };
  static std::vector<Line>::iterator Locate(std::vector<Line>& lines, std::string_view key);
  // The file's lines; false when it is there and cannot be read whole.
  static bool ReadLines(const std::string& path, std::vector<Line>& lines);
  // Sets the key's value ("&": no own names, the line goes); true on a change.
  static bool Put(std::vector<Line>& lines, const std::string& key, const std::string& value);
  std::vector<Line> lines_;  // sorted by key, case-insensitive
  std::vector<Line> edits_;  // the changes since the load, in order
};

// Everything of a view that is loaded and saved, besides the general
// settings: the grid, the export path, the employee range and the output's
// last sort setting.
struct TViewDocument {
  TViewGrid grid;
  TViewGeneralSettings general;
  TViewExportPath exportPath;
  TViewEmployeeRange range;
  std::string sortText;
  TOwnItemNames ownNames;
  TViewNameSources names;
};

// Loads the view's columns (with_columns) or the general settings (without)
// from an INI file of the Vyber.dat format. Reading stops quietly on the
// first error and keeps what was loaded.
void LoadViewFromFile(const std::string& path, std::string_view view_name, bool with_columns, TViewDocument& doc);

struct TViewSaveContext {
  std::string ownNamesPath;  // VyberPolName.dat
  std::string userId = "0";  // written as IdUcetni
  core::TDateTime now = 0;   // names a view saved without a name
};
// Saves the view (with_columns) and always the general settings into the
// file, keeping its other sections. False when the file could not be read
// intact or written; it then keeps its old contents.
bool SaveViewToFile(const std::string& path, std::string_view view_name, bool with_columns, TViewDocument& doc,
                    const TViewSaveContext& ctx);

// Section names of a view file without *default*, sorted; empty for a
// missing file.
[[nodiscard]] std::vector<std::string> ReadViewNames(const std::string& path);
bool RemoveView(const std::string& path, std::string_view view_name);
// Stores the output's sort setting with an existing view; the file is
// written in any case.
bool StoreViewSortText(const std::string& path, std::string_view view_name, std::string_view sort_text);
// Writes the export path of doc into every section of the file.
bool ApplyExportPathToEveryView(const std::string& path, const TViewExportPath& export_path);

// The answer to "view exists, overwrite?" during an import.
enum class TImportAnswer { Yes, No, NoToAll, YesToAll };
// Copies the views (and, with import_default, *default*) of source into
// the views file. A view already in own_views is overwritten or skipped as
// ask answers ("Ano všem"/"Ne všem" are remembered for the rest of the
// import); new views are appended to own_views. False when nothing could be
// imported or the views file could not be written.
bool ImportViews(const std::string& source, const std::string& views_path, bool import_default,
                 std::vector<std::string>& own_views,
                 const std::function<TImportAnswer(const std::string& view_name)>& ask);

}  // namespace pel::tableview
