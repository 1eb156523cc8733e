/*
 * Moves user column views, the settings they share and users' own item names between a
 * TViewDocument and INI text. Loading fills either the general settings or the columns of one
 * view, and building the columns consults the settings and own names already in the document, so
 * those are loaded first. Saving copies the grid's texts into its entries, then changes the shared
 * views file through core::UpdateSharedIniFile, which hands a callback the current content. Own
 * names have a separate file and lock, and a list of pending edits is merged into that file on
 * save. Importing collects the user's answers before it starts the update.
 */
#include "tableview/engine/ViewFiles.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/ini/ini_file.h"
#include "core/ini/ini_lock.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/files/shared_file.h"
#include "platform/files/update_lock.h"

namespace pel::tableview {

namespace {

// Cuts bytes up to and including the space at both ends, so tabs and line ends go too. The cast to
// unsigned char matters: lead and trail bytes of UTF-8 letters would be negative as signed char
// and be cut off as well.
std::string Trimmed(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

// Orders by the bytes of the uppercased texts, not by a language's alphabet: "Čas" comes after
// "Zisk". The own-name list is sorted and searched with this one comparison; using another in
// either place would break the binary search.
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::string ua = core::utf8_upper(a);
  const std::string ub = core::utf8_upper(b);
  return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

// Own names live in a section-less key=value file; the INI unit reads and
// writes it under a section of its own that never reaches the disk.
constexpr std::string_view kOwnNamesSection = "VyberPolName";

// Builds the key of a numbered column: Col(3, "_Alias") gives "3_Alias".
std::string Col(int n, std::string_view suffix) { return std::to_string(n) + std::string(suffix); }

// The separator comes from the settings at run time, so the text is "15,02" with a decimal comma
// and "15.02" with a point.
std::string VersionText() { return std::string("15") + core::DecimalSeparator() + "02"; }

// Tells whether a column without a stored period mode starts with mode 4 instead of 0. It looks at
// DFDNameId, IdentPol and FormulaText, so these must be filled in before the call.
bool IsFileNumberForMonths(const TSerchPolozkaObj& e) {
  return e.DFDNameId == 2 || e.IdentPol.rfind("s.:", 0) == 0 || e.IdentPol.rfind("v.:", 0) == 0 ||
         !e.FormulaText.empty();
}

// Writes the values that belong to the view as a whole, so their keys carry no column number.
// SaveViewToFile calls it along with a written column; repeated calls for one section set the same
// keys to the same values.
void WriteViewLevel(core::IniFile& ini, const std::string& sec, const TViewDocument& doc) {
  ini.WriteInteger(sec, "VyberDleStav", doc.range.Choice);
  ini.WriteString(sec, "StavRozsah", doc.range.States);
  ini.WriteString(sec, "SaveExportDir", doc.exportPath.Dir);
  ini.WriteString(sec, "SaveExportPol1", doc.exportPath.Pol1);
  ini.WriteString(sec, "SaveExportPol2", doc.exportPath.Pol2);
  ini.WriteString(sec, "SaveExportPol3", doc.exportPath.Pol3);
  ini.WriteString(sec, "SaveExportName", doc.exportPath.Name);
}

// The key texts here must stay identical to those in ReadDefault, including "mportWithSetting": a
// key changed on one side alone would make the stored setting fall back to its default. The export
// name is left out because it belongs to a view, not to the shared settings.
void WriteDefault(core::IniFile& ini, const TViewDocument& doc, const TViewSaveContext& ctx) {
  const std::string d(kDefaultSection);
  const auto& g = doc.general;
  ini.WriteString(d, "SaveExportDir", doc.exportPath.Dir);
  ini.WriteString(d, "SaveExportPol1", doc.exportPath.Pol1);
  ini.WriteString(d, "SaveExportPol2", doc.exportPath.Pol2);
  ini.WriteString(d, "SaveExportPol3", doc.exportPath.Pol3);
  ini.WriteInteger(d, "VystKodovani", g.VystKodovani);
  ini.WriteInteger(d, "ZobrSloupce", g.ZobrSloupce);
  ini.WriteString(d, "DefNumVal", g.DefNumVal);
  ini.WriteString(d, "DefTextVal", g.DefTextVal);
  ini.WriteString(d, "DefDatVal", g.DefDatVal);
  ini.WriteString(d, "DesOddel", g.DesOddel);
  ini.WriteString(d, "TXTOddel", g.TXTOddel);
  ini.WriteInteger(d, "CSVPrvniRadek", g.CSVPrvniRadek);
  ini.WriteString(d, "PolOddel", g.PolOddel);
  ini.WriteInteger(d, "ShowSoucty", g.ShowSoucty);
  ini.WriteInteger(d, "ShowMes", g.ShowMes);
  ini.WriteInteger(d, "UseRules", g.UseRules);
  ini.WriteBool(d, "PovolEditaciTabulky", g.PovolEditaciTabulky);
  ini.WriteBool(d, "KmenDataInVzorecByAktMesic", g.KmenDataInVzorecByAktMesic);
  ini.WriteBool(d, "NastavNazvyDleVyberu", g.NastavNazvyDleVyberu);
  ini.WriteBool(d, "ShowZrusenePolozky", g.ShowZrusenePolozky);
  ini.WriteBool(d, "NulWarning", g.NulWarning);
  ini.WriteInteger(d, "PrintHead", g.PrintHead);
  ini.WriteBool(d, "OdDoCheck", g.OdDoCheck);
  ini.WriteBool(d, "AddExpName", g.AddExpName);
  ini.WriteInteger(d, "Od", g.Od);
  ini.WriteInteger(d, "Do", g.Do);
  ini.WriteString(d, "TextPolozkyBezPodm", g.TextPolozkyBezPodm);
  ini.WriteString(d, "TextPolozkyChybnePodm", g.TextPolozkyChybnePodm);
  ini.WriteInteger(d, "CBOdstrRadky", g.CBOdstrRadky);
  ini.WriteInteger(d, "CBUplatneniPodminky", g.CBUplatneniPodminky);
  ini.WriteBool(d, "MesiceZvlast", g.MesiceZvlast);
  ini.WriteBool(d, "MesiceJednotlive", g.MesiceJednotlive);
  ini.WriteBool(d, "JednaPodmStaci", g.JednaPodmStaci);
  ini.WriteInteger(d, "mportWithSetting", g.ImportWithSetting);
  ini.WriteString(d, "VerzeVyber", VersionText());
  ini.WriteString(d, "IdUcetni", ctx.userId);
  // Keys count from 1 while the array counts from 0: CBa[0] is stored as "CBa1" and CBa[14] as
  // "CBa15".
  for (std::size_t i = 0; i < g.CBa.size(); ++i) ini.WriteInteger(d, "CBa" + std::to_string(i + 1), g.CBa[i]);
}

// Fallbacks come from freshly built default structs, not from the document, so a key absent from
// the file resets its setting instead of keeping the value of an earlier load. exportPath.Name is
// not touched.
void ReadDefault(const core::IniFile& ini, TViewDocument& doc) {
  const std::string d(kDefaultSection);
  auto& g = doc.general;
  const TViewGeneralSettings def;
  const TViewExportPath path_def;
  auto i = [&](const char* k, int dv) { return static_cast<int>(ini.ReadInteger(d, k, dv)); };
  auto s = [&](const char* k, const std::string& dv) { return ini.ReadString(d, k, dv); };
  auto b = [&](const char* k, bool dv) { return ini.ReadBool(d, k, dv); };
  doc.exportPath.Dir = s("SaveExportDir", path_def.Dir);
  doc.exportPath.Pol1 = s("SaveExportPol1", path_def.Pol1);
  doc.exportPath.Pol2 = s("SaveExportPol2", path_def.Pol2);
  doc.exportPath.Pol3 = s("SaveExportPol3", path_def.Pol3);
  g.VystKodovani = i("VystKodovani", def.VystKodovani);
  g.ZobrSloupce = i("ZobrSloupce", def.ZobrSloupce);
  g.DefNumVal = s("DefNumVal", def.DefNumVal);
  g.DefTextVal = s("DefTextVal", def.DefTextVal);
  g.DefDatVal = s("DefDatVal", def.DefDatVal);
  g.DesOddel = s("DesOddel", def.DesOddel);
  g.TXTOddel = s("TXTOddel", def.TXTOddel);
  g.CSVPrvniRadek = i("CSVPrvniRadek", def.CSVPrvniRadek);
  g.PolOddel = s("PolOddel", def.PolOddel);
  g.ShowSoucty = i("ShowSoucty", def.ShowSoucty);
  g.ShowMes = i("ShowMes", def.ShowMes);
  g.UseRules = i("UseRules", def.UseRules);
  g.PovolEditaciTabulky = b("PovolEditaciTabulky", def.PovolEditaciTabulky);
  g.KmenDataInVzorecByAktMesic = b("KmenDataInVzorecByAktMesic", def.KmenDataInVzorecByAktMesic);
  g.NastavNazvyDleVyberu = b("NastavNazvyDleVyberu", def.NastavNazvyDleVyberu);
  g.ShowZrusenePolozky = b("ShowZrusenePolozky", def.ShowZrusenePolozky);
  g.NulWarning = b("NulWarning", def.NulWarning);
  g.PrintHead = i("PrintHead", def.PrintHead);
  g.OdDoCheck = b("OdDoCheck", def.OdDoCheck);
  g.AddExpName = b("AddExpName", def.AddExpName);
  g.Od = i("Od", def.Od);
  g.Do = i("Do", def.Do);
  g.TextPolozkyBezPodm = s("TextPolozkyBezPodm", def.TextPolozkyBezPodm);
  g.TextPolozkyChybnePodm = s("TextPolozkyChybnePodm", def.TextPolozkyChybnePodm);
  g.CBOdstrRadky = i("CBOdstrRadky", def.CBOdstrRadky);
  g.CBUplatneniPodminky = i("CBUplatneniPodminky", def.CBUplatneniPodminky);
  g.MesiceZvlast = b("MesiceZvlast", def.MesiceZvlast);
  // The fallback is the opposite of the MesiceZvlast value read one line earlier, so these two
  // lines must keep their order. With MesiceZvlast stored as true and no MesiceJednotlive key,
  // this becomes false.
  g.MesiceJednotlive = b("MesiceJednotlive", !g.MesiceZvlast);
  g.JednaPodmStaci = b("JednaPodmStaci", def.JednaPodmStaci);
  g.ImportWithSetting = i("mportWithSetting", def.ImportWithSetting);
  g.VerzeVyber = s("VerzeVyber", def.VerzeVyber);
  for (std::size_t k = 0; k < g.CBa.size(); ++k)
    g.CBa[k] = i(("CBa" + std::to_string(k + 1)).c_str(), def.CBa[k]);
}

void ReadColumns(const core::IniFile& ini, const std::string& sec, TViewDocument& doc) {
  // The stored count is the grid's row count including row 0, which holds no column. A count of 4
  // therefore means columns 1, 2 and 3, and a count of 1 means none.
  const int count = static_cast<int>(ini.ReadInteger(sec, "VybCount", 0));
  doc.sortText = ini.ReadString(sec, "_LastBase64SortText");
  // Clearing comes before the count is tested, so a missing or empty view leaves no columns of the
  // previous one behind.
  doc.grid.DeleteAllColumnRows();
  if (count == 0) return;
  for (int n = 1; n <= count - 1; ++n) {
    const std::string key = ini.ReadString(sec, Col(n, "_IdentPol"));
    // A number without an item key is passed over. The grid hands out its own target rows further
    // down, so a column's row need not equal its number in the file.
    if (key.empty()) continue;
    const int kind = static_cast<int>(ini.ReadInteger(sec, Col(n, "_PolTyp"), 0));
    std::unique_ptr<TSerchPolozkaObj> e;
    if (kind == kViewSpecialKind || kind == kViewComputedKind) {
      // These kinds have no definition of their own, so the entry is first built from a fixed one
      // and then gets its own key, width and alias. Assigning them before this call would lose
      // them.
      e = std::make_unique<TSerchPolozkaObj>(TSerchPolozkaObj::CreateByKey(1, "104a", doc.names));
      e->Delka = static_cast<std::int32_t>(ini.ReadInteger(sec, Col(n, "_Delka"), 10));
      e->IdentPol = key;
      if (kind == kViewSpecialKind) {
        // For this kind the alias follows from the key and the stored "_Alias" is not consulted:
        // key "abc" gives "Xabc".
        e->Alias = "X" + key;
        e->DFDNameId = static_cast<int>(ini.ReadInteger(sec, Col(n, "_DFDNameId"), 1));
      } else {
        e->Alias = ini.ReadString(sec, Col(n, "_Alias"));
        // The formula text is not stored in the file; it is derived from the alias. It has to be
        // set by now because the default period mode below depends on it.
        e->FormulaText = FormulaDisplayText(e->Alias);
      }
    } else if (kind == kViewItemKind) {
      const int file = static_cast<int>(ini.ReadInteger(sec, Col(n, "_DFDNameId"), -1));
      // Without a file number the key cannot be tied to a definition, so the column is left out.
      if (file == -1) continue;
      e = std::make_unique<TSerchPolozkaObj>(TSerchPolozkaObj::CreateByKey(file, key, doc.names));
    } else {
      // A kind other than the three known ones is skipped, and the remaining columns are still
      // read.
      continue;
    }
    e->PolTyp = kind;
    const int row = doc.grid.PrepareTargetRow();
    // A negative row means the grid has no place for the column; the entry is then freed by its
    // unique_ptr.
    if (row < 0) continue;
    TViewExportPath& p = doc.exportPath;
    const TViewExportPath path_def;
    p.Dir = ini.ReadString(sec, "SaveExportDir", path_def.Dir);
    p.Pol1 = ini.ReadString(sec, "SaveExportPol1", path_def.Pol1);
    p.Pol2 = ini.ReadString(sec, "SaveExportPol2", path_def.Pol2);
    p.Pol3 = ini.ReadString(sec, "SaveExportPol3", path_def.Pol3);
    // A view stored without an export name gets its section name with the spaces removed, so "Moje
    // mzdy" gives "Mojemzdy".
    p.Name = ini.ReadString(sec, "SaveExportName", core::RemoveSpaces(sec));
    e->Podminka = ini.ReadString(sec, Col(n, "_Podminka"));
    e->Format = ini.ReadString(sec, Col(n, "_Format"), kFormatValue);
    e->Value = ini.ReadString(sec, Col(n, "_Value"));
    // The flags stored with the view replace those the definition gave the entry; an absent key
    // counts as false, not as the definition's value.
    e->IsNumerical = ini.ReadBool(sec, Col(n, "_IsNumerical"), false);
    e->IsDatum = ini.ReadBool(sec, Col(n, "_IsDatum"), false);
    e->Souctovat = ini.ReadBool(sec, Col(n, "_Souctovat"), false);
    e->Skryvat = ini.ReadBool(sec, Col(n, "_Skryvat"), false);
    e->NameOnSest = ini.ReadString(sec, Col(n, "_NameOnSest"), kNotFilled);
    e->ExpName = ini.ReadString(sec, Col(n, "_ExpName"), kNotFilled);
    // The fallback is computed from the finished entry: a column of file 2 without a stored mode
    // gets 4, while an ordinary column of file 1 without a formula text gets 0.
    e->ObdobiIndex =
        static_cast<std::int32_t>(ini.ReadInteger(sec, Col(n, "_ObdobiIndex"), IsFileNumberForMonths(*e) ? 4 : 0));
    // An empty name and the "Nevyplněno" placeholder both stand for no name, and the default takes
    // their place, so the placeholder does not hide the item's real name in the grid.
    if (e->NameOnSest.empty() || e->NameOnSest == kNotFilled) e->NameOnSest = e->DefaultName;
    if (e->ExpName.empty() || e->ExpName == kNotFilled) e->ExpName = e->DefaultExpName;
    // Runs after the defaults are filled in, so an own name wins over both the stored and the
    // default one. Special and computed columns keep the names stored in the view.
    if (doc.general.NastavNazvyDleVyberu && kind == kViewItemKind) doc.ownNames.Apply(*e);
    const bool period_editable = (e->DFDNameId == 1 || e->DFDNameId == 2) && e->ObdobiIndex != -1;
    // The names are copied before the call because the entry is moved into it. C++ leaves the
    // order of argument evaluation open, so reading them through e inside the call could use an
    // already emptied pointer.
    const std::string rep = e->NameOnSest;
    const std::string exp = e->ExpName;
    doc.grid.PlaceEntry(row, std::move(e), rep, exp, period_editable);
    doc.range.Choice = static_cast<int>(ini.ReadInteger(sec, "VyberDleStav", 0));
    doc.range.States = ini.ReadString(sec, "StavRozsah");
  }
  doc.grid.NumberRows();
}

}  // namespace

// ---- own item names ----------------------------------------------------------

std::vector<TOwnItemNames::Line>::iterator TOwnItemNames::Locate(std::vector<Line>& lines, std::string_view key) {
  // Returns the first line whose key is not less than the given one. That is either the match or
  // the place to insert it, so callers must check for the end and compare the key before treating
  // it as found.
  return std::lower_bound(lines.begin(), lines.end(), key,
                          [](const Line& l, std::string_view k) { return CompareNoCase(l.key, k) < 0; });
}

// Same search as Locate, written out because Locate takes a non-const list. The output names are
// left untouched when the key is not found.
bool TOwnItemNames::Find(std::string_view key, std::string& export_name, std::string& report_name) const {
  auto it = std::lower_bound(lines_.begin(), lines_.end(), key,
                             [](const Line& l, std::string_view k) { return CompareNoCase(l.key, k) < 0; });
  if (it == lines_.end() || CompareNoCase(it->key, key) != 0) return false;
  // The first "&" divides the value: "Mzda&Hrubá mzda" gives export name "Mzda" and report name
  // "Hrubá mzda". A value without "&" is an export name alone, as substr with npos takes the whole
  // text.
  const std::size_t amp = it->value.find('&');
  export_name = it->value.substr(0, amp);
  report_name = amp == std::string::npos ? std::string() : it->value.substr(amp + 1);
  return true;
}

bool TOwnItemNames::ReadLines(const std::string& path, std::vector<Line>& lines) {
  lines.clear();
  try {
    const std::string real = platform::resolve_path_case(path);
    std::error_code ec;
    // A missing file is a valid empty list, not a failure. Save relies on this to create the file
    // for the first name given.
    if (!std::filesystem::exists(real, ec)) return true;
    std::ifstream in(real, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A zero byte cannot belong to this text file, so its presence is taken as damage. Returning
    // false keeps Save from replacing the file with a partial list.
    if (in.bad() || bytes.find('\0') != std::string::npos) return false;
    core::IniFile ini;
    // The INI reader needs a section, so a header line is put in front of the bytes in memory;
    // Save takes it off again.
    ini.LoadFromBytes("[" + std::string(kOwnNamesSection) + "]\r\n" + bytes);
    for (const auto& key : ini.ReadSection(kOwnNamesSection)) {
      Line l{key, ini.ReadString(kOwnNamesSection, key)};
      auto it = Locate(lines, l.key);
      // Keys that differ only in case count as one and the first is kept. The list must hold one
      // line per key, or Find and Put could reach different ones.
      if (it != lines.end() && CompareNoCase(it->key, l.key) == 0) continue;
      lines.insert(it, std::move(l));
    }
    return true;
  } catch (const std::exception&) {
    lines.clear();
    return false;
  }
}

void TOwnItemNames::Load(const std::string& path) {
  // Pending edits belong to the list being replaced; if kept, a later Save would write them over
  // the newly read names.
  edits_.clear();
  if (!ReadLines(path, lines_)) lines_.clear();
}

bool TOwnItemNames::Save(const std::string& path) {
  // Both lists are tested because deleting the last name leaves lines_ empty while edits_ still
  // holds that deletion.
  if (lines_.empty() && edits_.empty()) return true;
  // Every user names items in the one file: the names changed here go into
  // the file as it is now, under its lock, so that the names another user
  // gave since this list was read stay. A file that cannot be read whole is
  // not written over.
  const platform::UpdateLock lock(path);
  // The lock object lives until the function returns, so reading, merging and writing all happen
  // while it is held.
  std::vector<Line> merged;
  bool ok = lock.locked() && ReadLines(path, merged);
  // Edits are replayed in the order they were made, so the last of several changes to one key
  // wins. A value of "&" removes the key even if the file has a newer value for it.
  if (ok) for (const Line& e : edits_) Put(merged, e.key, e.value);
  if (ok && merged.empty()) {  // the last name gone: the file stays as it was
    edits_.clear();
    lines_.clear();
    return true;
  }
  if (ok) {
    core::IniFile ini;
    for (const auto& l : merged) ini.WriteString(kOwnNamesSection, l.key, l.value);
    std::string bytes = ini.ToBytes();
    // Drop the section line: the file holds the lines alone.
    const std::size_t eol = bytes.find("\r\n");
    // Removes everything up to and including the first line break, which is the header added for
    // the INI writer. The + 2 covers the two characters of "\r\n".
    bytes.erase(0, eol == std::string::npos ? bytes.size() : eol + 2);
    ok = platform::write_file_atomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  edits_.clear();
  if (!ok) {
    lines_.clear();
    return false;
  }
  // The merged list becomes the current one, so names that others wrote to the file since the load
  // show up here too.
  lines_ = std::move(merged);
  return true;
}

// Each name is replaced only when an own one is present: the value "&Hrubá mzda" changes the
// report name and leaves the export name as it was.
void TOwnItemNames::Apply(TSerchPolozkaObj& entry) const {
  std::string exp;
  std::string rep;
  if (lines_.empty() || !Find(entry.IdentPol, exp, rep)) return;
  if (!exp.empty()) entry.ExpName = exp;
  if (!rep.empty()) entry.NameOnSest = rep;
}

// Keeps the list sorted by inserting at the position Locate returns. Deleting an absent key or
// storing an equal value reports no change, which spares Update a pointless edit and file write.
bool TOwnItemNames::Put(std::vector<Line>& lines, const std::string& key, const std::string& value) {
  auto it = Locate(lines, key);
  const bool found = it != lines.end() && CompareNoCase(it->key, key) == 0;
  if (!found) {
    if (value == "&") return false;
    lines.insert(it, Line{key, value});
  } else if (value == "&") {
    lines.erase(it);
  } else if (it->value == value) {
    return false;
  } else {
    it->value = value;
  }
  return true;
}

bool TOwnItemNames::Update(const TSerchPolozkaObj& entry, bool save, const std::string& path) {
  // The placeholder becomes an empty text so that it is never stored as a name. Export name "Mzda"
  // with an unfilled report name gives "Mzda&"; with both unfilled the value is "&", which deletes
  // the line.
  const std::string rep = entry.NameOnSest == kNotFilled ? std::string() : entry.NameOnSest;
  const std::string exp = entry.ExpName == kNotFilled ? std::string() : entry.ExpName;
  const std::string value = exp + "&" + rep;
  if (!Put(lines_, entry.IdentPol, value)) return false;
  // The edit is recorded beside the changed list because Save starts from the file's content and
  // would otherwise not know what was changed here. It must come before the Save call below.
  edits_.push_back(Line{entry.IdentPol, value});
  // The return value tells that the list changed, not that the file was written.
  if (save) Save(path);
  return true;
}

// ---- views ---------------------------------------------------------------------

void LoadViewFromFile(const std::string& path, std::string_view view_name, bool with_columns, TViewDocument& doc) {
  // One call reads either the columns or the general settings, so opening a view takes two. Load's
  // result is not checked; the reading step runs unless an exception is thrown.
  core::IniFile ini;
  try {
    (void)ini.Load(path);
    if (with_columns)
      ReadColumns(ini, std::string(view_name), doc);
    else
      ReadDefault(ini, doc);
  } catch (const std::exception&) {
    // What was read stays; the view counts as unchanged.
  }
}

bool SaveViewToFile(const std::string& path, std::string_view view_name, bool with_columns, TViewDocument& doc,
                    const TViewSaveContext& ctx) {
  // Must come first: the loop below writes from the entries, so texts typed in the grid would be
  // missing from the file without this step.
  doc.grid.CopyTextsIntoEntries();
  // Every user's views share the one file: the view goes into the file as
  // it is now, under its lock, so that no other user's save is undone.
  return core::UpdateSharedIniFile(path, [&](core::IniFile& ini) {
    std::string sec = Trimmed(view_name);
    // A blank name would give an unusable section, so the time in ctx.now names the view. The
    // caller sets that time.
    if (sec.empty()) sec = core::IniFile::DateTimeText(ctx.now);
    if (with_columns) {
      // Stores the row count with row 0 included, matching ReadColumns, which reads up to this
      // number less one.
      ini.WriteInteger(sec, "VybCount", doc.grid.RowCount());
      ini.WriteString(sec, "_LastBase64SortText", doc.sortText);
      for (int n = 1; n < doc.grid.RowCount(); ++n) {
        const auto& r = doc.grid.Row(n);
        // Rows without a key or an entry hold no column and are not written. The others keep their
        // grid row as their number.
        if (r.cells[kVgKey].empty() || !r.entry) continue;
        const TSerchPolozkaObj& e = *r.entry;
        ini.WriteString(sec, Col(n, "_IdentPol"), e.IdentPol);
        ini.WriteString(sec, Col(n, "_ExpName"), e.ExpName);
        ini.WriteString(sec, Col(n, "_NameOnSest"), e.NameOnSest);
        ini.WriteString(sec, Col(n, "_Value"), e.Value);
        ini.WriteString(sec, Col(n, "_Alias"), e.Alias);
        ini.WriteString(sec, Col(n, "_Podminka"), e.Podminka);
        ini.WriteString(sec, Col(n, "_Format"), e.Format);
        ini.WriteInteger(sec, Col(n, "_DFDNameId"), e.DFDNameId);
        ini.WriteBool(sec, Col(n, "_IsNumerical"), e.IsNumerical);
        ini.WriteBool(sec, Col(n, "_IsDatum"), e.IsDatum);
        ini.WriteBool(sec, Col(n, "_Souctovat"), e.Souctovat);
        ini.WriteBool(sec, Col(n, "_Skryvat"), e.Skryvat);
        ini.WriteInteger(sec, Col(n, "_ObdobiIndex"), e.ObdobiIndex);
        ini.WriteInteger(sec, Col(n, "_Delka"), e.Delka);
        ini.WriteInteger(sec, Col(n, "_PolTyp"), e.PolTyp);
        WriteViewLevel(ini, sec, doc);
      }
    }
    // The own-names lock is taken while the views file is being updated. Code that needs both
    // files should take them in this order, or two programs could wait for each other.
    if (!ctx.ownNamesPath.empty()) doc.ownNames.Save(ctx.ownNamesPath);
    // Runs with and without columns, so a save of the settings alone uses the same path.
    WriteDefault(ini, doc, ctx);
  });
}

std::vector<std::string> ReadViewNames(const std::string& path) {
  core::IniFile ini;
  (void)ini.Load(path);
  std::vector<std::string> out;
  for (auto& s : ini.ReadSections())
    if (!core::utf8_equal_no_case(s, kDefaultSection)) out.push_back(std::move(s));
  // Uses the uppercased order, so "mzdy" and "Mzdy 2" stand together instead of all capitals
  // coming first.
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  return out;
}

bool RemoveView(const std::string& path, std::string_view view_name) {
  // The callback reports nothing back, so the result does not tell whether a section of that name
  // existed.
  return core::UpdateSharedIniFile(path, [&](core::IniFile& ini) { ini.EraseSection(view_name); });
}

bool StoreViewSortText(const std::string& path, std::string_view view_name, std::string_view sort_text) {
  return core::UpdateSharedIniFile(path, [&](core::IniFile& ini) {
    // Without this test, writing the key could create a section holding nothing but the sort text,
    // which ReadViewNames would then list as a view.
    if (ini.SectionExists(view_name)) ini.WriteString(view_name, "_LastBase64SortText", sort_text);
  });
}

bool ApplyExportPathToEveryView(const std::string& path, const TViewExportPath& p) {
  return core::UpdateSharedIniFile(path, [&](core::IniFile& ini) {
    // The sections include *default*, so the shared export folder and name parts change along with
    // the views. The path is trimmed on writing; the caller's struct stays as it is.
    for (const auto& s : ini.ReadSections()) {
      ini.WriteString(s, "SaveExportDir", Trimmed(p.Dir));
      ini.WriteString(s, "SaveExportPol1", Trimmed(p.Pol1));
      ini.WriteString(s, "SaveExportPol2", Trimmed(p.Pol2));
      ini.WriteString(s, "SaveExportPol3", Trimmed(p.Pol3));
      ini.WriteString(s, "SaveExportName", Trimmed(p.Name));
    }
  });
}

// Works in two phases: the loop decides which sections to take, then one update writes them. No
// lock is held while the user thinks about an answer.
bool ImportViews(const std::string& source, const std::string& views_path, bool import_default,
                 std::vector<std::string>& own_views,
                 const std::function<TImportAnswer(const std::string& view_name)>& ask) {
  core::IniFile src;
  if (!src.Load(source)) return false;
  const auto sections = src.ReadSections();
  if (sections.empty()) return false;
  {
    // Damaged, the views file is not written over (and nothing is asked).
    core::IniFile target;
    if (!target.LoadIntact(views_path)) return false;
  }
  bool skip_all = false;
  bool overwrite_all = false;
  // Looks in the caller's list of views, not in the file, so own_views must be up to date for the
  // question to be asked.
  auto known = [&](const std::string& name) {
    return std::any_of(own_views.begin(), own_views.end(),
                       [&](const std::string& v) { return core::utf8_equal_no_case(v, name); });
  };
  // The user is asked first; the chosen sections then go into the file as
  // it is by then, under its lock, as another user may save a view meanwhile.
  std::vector<std::string> chosen;
  // Holds the new views alone, while chosen also has overwritten ones and *default*. With
  // *default*, a known view A answered Yes and a new view B, chosen is all three and added is just
  // B.
  std::vector<std::string> added;
  for (const auto& sec : sections) {
    const bool is_default = core::utf8_equal_no_case(sec, kDefaultSection);
    if (is_default && !import_default) continue;
    if (!is_default && known(sec)) {
      if (skip_all) continue;
      if (!overwrite_all) {
        // Without a callback the answer is No, so existing views are kept and new ones still come
        // in.
        const TImportAnswer a = ask ? ask(sec) : TImportAnswer::No;
        if (a == TImportAnswer::No) continue;
        if (a == TImportAnswer::NoToAll) {
          skip_all = true;
          continue;
        }
        // YesToAll also accepts the current view, because control falls through to the push below;
        // the flag spares the question for later ones.
        if (a == TImportAnswer::YesToAll) overwrite_all = true;
      }
    }
    chosen.push_back(sec);
    if (!is_default && !known(sec)) added.push_back(sec);
  }
  const bool saved = core::UpdateSharedIniFile(views_path, [&](core::IniFile& target) {
    for (const auto& sec : chosen)
      for (const auto& key : src.ReadSection(sec)) target.WriteString(sec, key, src.ReadString(sec, key));
  });
  own_views.insert(own_views.end(), added.begin(), added.end());
  return saved;
}

}  // namespace pel::tableview
