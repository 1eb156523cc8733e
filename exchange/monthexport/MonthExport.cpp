#include "exchange/monthexport/MonthExport.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/codepages/code_pages.h"
#include "exchange/exports/CsvLine.h"
#include "platform/files/shared_file.h"

namespace pel::exchange::monthexport {

namespace fs = std::filesystem;
using core::TextStyle;

std::array<MonthBox, kMonthTags> MonthBoxes(int processing_month, bool state_out) {
  std::array<MonthBox, kMonthTags> boxes{};
  const int last = state_out ? processing_month : processing_month - 1;
  for (int tag = 1; tag <= 12; ++tag) boxes[static_cast<std::size_t>(tag - 1)].enabled = true;
  for (int k = 1; k <= 12; ++k) {
    MonthBox& box = boxes[static_cast<std::size_t>(k + 11)];
    box.enabled = k <= last;
    box.checked = state_out && k == processing_month;
  }
  return boxes;
}

ExportMonth ExportMonthOfTag(int tag, int processing_year) {
  ExportMonth m;
  m.tag = tag;
  if (tag <= 12) {
    m.year = processing_year - 1;
    m.month = tag;
    m.period_index = tag + 12;
  } else {
    m.year = processing_year;
    m.month = tag - 12;
    m.period_index = tag - 12;
  }
  m.previous_year = m.year != processing_year;
  return m;
}

std::string CompanyIdText(std::int64_t company_id) {
  char text[32];
  std::snprintf(text, sizeof text, "%08lld", static_cast<long long>(company_id));
  return text;
}

namespace {

std::string YearMonth(const ExportMonth& m) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d_%02d", m.year, m.month);
  return text;
}

void Line(MonthExportResult& r, std::string text, TextStyle style) {
  r.protocol.push_back({std::move(text), style});
}

}  // namespace

std::string MonthFolder(const std::string& export_folder, const ExportMonth& m, std::int64_t company_id) {
  return export_folder + YearMonth(m) + "_" + CompanyIdText(company_id) + "/";
}

std::string PayrollDataFile(const std::string& month_folder, const ExportMonth& m, std::int64_t company_id) {
  return month_folder + YearMonth(m) + "_" + CompanyIdText(company_id) + ".CSV";
}

std::string JobFunctionFile(const std::string& month_folder, const ExportMonth& m, std::int64_t company_id) {
  return month_folder + YearMonth(m) + "_funkce_6c_" + CompanyIdText(company_id) + ".CSV";
}

const std::string& PayrollDataHeader() {
  static const std::string header =
      "ID;Mes_Zprac_p16;Rok_Zprac_p15;OsCis_1a;Utvar_1b;RodCis_2fg;Prijmeni_104a;Krestni_104b;SpecCinn_3e;"
      "Funkce_6c;PracStav_10d;DruhCinn_3f;PPPrumer_38c;NaklStred_59b;NaklStredHist_U2;TymHistorie_U3;"
      "UzavreniPP_3abc;SkutKonPP_10j;MDOd_54ghi;MDDo_54jkl;ZaklMzda_12a;OsobOhod_12b;DatZacRD_54abc;"
      "DatKonRD_54def;UvazekSkut_5a;OsobniHodnoceni_M17;PriplatekZaVedeniTymu_M25;ExtraProvize_M31;"
      "OdmenaZaNovZam_M32;PololetniBonus_M33;RocniBonus_M34;VykonostniLikvidatori_M35;ProvizeMotivacni_M36;"
      "OdmenaMimoradna_M37;OdmenaSpecializace_M38;ProvizeSpravni_M44;ProvizeZiskatelska_M45;OdmenaOsobni_M46;"
      "OdmenaStatutari_M66;Odstupne_M67;NahradaDovolena_M158;HrubaMzda_M111;PrispevekPP_M89;"
      "ZdanitelnyPrijem_M113;SocFirma_M1;VymZakladSP_M3;ZakladSPSkut_M100;VymZakladZP_M4;PPFirma_M88;"
      "PoukazkyFirma_M127;Stravenky45_S30;NahrNemZakVys_M86;ZPFirma_M2;ZaklSoldan_M149;PrijemSoubeh_M99aM132;"
      "ICO_p2;Cafeterie_M94;OdmenaStatutariObdobi_M66;Odmena_M42;OdmenaObdobi_M42;OdmenaTantiemy_M47;"
      "Odmena_M48;";
  return header;
}

std::string NetReward(std::int32_t deduction, std::int32_t reward, const std::string& reward_text) {
  if (deduction > 0) return reward >= 1 ? std::to_string(static_cast<std::int64_t>(reward) - deduction) : "0";
  return reward_text;
}

std::string CsvDate(const std::optional<core::TYPDATUM>& date) {
  if (!date || date->ROK == 0) return "NULL";
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(date->ROK),
                static_cast<unsigned>(date->MES), static_cast<unsigned>(date->DEN));
  return text;
}

std::string GeneralFloat(double value, char decimal) {
  // to_chars writes "." whatever the process locale.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  std::string out(text, written.ptr);
  for (char& ch : out)
    if (ch == '.') ch = decimal;
  return out;
}

std::vector<std::string> PayrollDataValues(IMonthExportEmployee& e, const ExportMonth& m, std::int64_t company_id,
                                           char decimal) {
  const bool prev = m.previous_year;
  const auto sheet = [&](std::string_view key) { return e.SheetText(key, 1, prev); };
  const auto net = [&](std::string_view reward, std::string_view deduction) {
    return NetReward(e.SheetInteger(deduction, 1, prev), e.SheetInteger(reward, 1, prev), sheet(reward));
  };
  char id_tail[16];
  std::snprintf(id_tail, sizeof id_tail, "%02d%02d", (m.year - 2000) % 100, m.month);
  std::vector<std::string> v;
  v.reserve(62);
  v.push_back(e.Master("Y1e") + id_tail);
  v.push_back(std::to_string(m.month));
  v.push_back(std::to_string(m.year));
  for (const char* item : {"Y1a", "Y1b", "STR_RCHash", "Y104a", "Y104b", "Y3e", "Y6c", "Y10d", "Y3f", "Y38c",
                           "Y59b"})
    v.push_back(e.Master(item));
  // The cost-centre history lives in this year's sheets only.
  v.push_back(e.SheetText("u_NaklStrMes", 4, false));
  v.push_back(e.SheetText("u_Vykon", 4, prev));
  for (const char* item : {"Y3abc", "Y10j", "Y54ghi", "Y54jkl"}) v.push_back(CsvDate(e.MasterDate(item)));
  v.push_back(e.Master("Y12a"));
  v.push_back(e.Master("Y12b"));
  v.push_back(CsvDate(e.MasterDate("Y54abc")));
  v.push_back(CsvDate(e.MasterDate("Y54def")));
  v.push_back(e.Master("Y5a"));
  for (const char* key : {"M_MOsOhod", "M_PripVedeni", "M_Premie1", "M_Premie2", "M_Premie3", "M_Premie4",
                          "M_Premie5", "M_Premie6", "M_Premie7", "M_Premie8", "M_Odmena2", "M_Odmena3",
                          "M_Odmena4"})
    v.push_back(sheet(key));
  v.push_back(net("M_OdmenyStatOrg", "M_M66Bravost"));
  for (const char* key : {"M_Odstupne", "M_DosazStalaMzda", "M_HrubyPrijem", "M_PrispPPucet", "M_ZdanitPrijem",
                          "M_SocPojOrg", "M_ZaklPojSoc", "M_ZaklSPSkutecny", "M_ZaklPojZdrav", "M_PrispDPS",
                          "M_Poukazky"})
    v.push_back(sheet(key));
  v.push_back(e.SheetText("S_Srz30", 2, prev));
  v.push_back(sheet("M_NahrNPVZakVysi"));
  v.push_back(sheet("M_ZdravPojOrg"));
  v.push_back("0");
  v.push_back(GeneralFloat(e.SheetValue("M_PrijemSoubeh", 1, prev) + e.SheetValue("M_OdmenaStatSoubeh", 1, prev),
                           decimal));
  v.push_back(CompanyIdText(company_id));
  v.push_back(sheet("M_Benefity"));
  v.push_back(sheet("M_M66Bravost"));
  v.push_back(net("M_Podily2", "M_M42Bravost"));
  v.push_back(sheet("M_M42Bravost"));
  v.push_back(sheet("M_TantiemyStatOrg"));
  v.push_back(sheet("M_Odmena6"));
  return v;
}

namespace {

// Through the shared line writer of the exports: Windows-1250, ";" after
// every field, CR LF, no quoting (a ";" inside a value becomes ",").
bool WriteCsvFile(const std::string& path, const std::vector<std::vector<std::string>>& lines, std::string* error) {
  std::vector<exports::CsvLine> out(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (const std::string& field : lines[i]) out[i].Text(field);
  return exports::WriteCsvFile(path, out, error);
}

std::vector<std::string> SplitHeader(const std::string& header) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t end; (end = header.find(';', start)) != std::string::npos; start = end + 1)
    names.push_back(header.substr(start, end - start));
  return names;
}

bool RemoveFile(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return true;
  return fs::remove(path, ec) && !ec;
}

bool ExportPayrollMonthCsv(const MonthExportRequest& request, IMonthExportSource& source, const ExportMonth& m,
                           const std::string& folder, MonthExportResult& r) {
  std::vector<std::unique_ptr<IMonthExportEmployee>> employees;
  const MonthLoad load = source.LoadMonth(m, employees);
  if (load == MonthLoad::MasterFailed) {
    Line(r, "Export do CSV neproveden, nelze načíst kmenová data, chyba čtení dat.", TextStyle::ErrorEnd);
    return false;
  }
  const std::string path = PayrollDataFile(folder, m, request.company_id);
  if (!RemoveFile(path))
    Line(r, "Export do CSV neproveden, původní soubor " + path + " nelze smazat.", TextStyle::ErrorEnd);
  if (load == MonthLoad::Ok && employees.empty()) {
    Line(r, "V tomto období nejsou data pro export...export neproveden.", TextStyle::ErrorEnd);
    return false;
  }
  std::vector<std::vector<std::string>> lines;
  lines.push_back(SplitHeader(PayrollDataHeader()));
  bool read_failed = load == MonthLoad::ReadFailed;
  if (!read_failed) {
    try {
      for (const std::unique_ptr<IMonthExportEmployee>& e : employees) {
        if (e->Cancelled()) continue;
        if (std::atoi(e->Master("Y10d").c_str()) >= 8) continue;
        lines.push_back(PayrollDataValues(*e, m, request.company_id, request.decimal));
      }
    } catch (const std::exception&) {
      read_failed = true;
    }
  }
  if (read_failed) {
    Line(r, "Export do CSV neproveden, chyba čtení dat.", TextStyle::ErrorEnd);
    return false;
  }
  std::string error;
  if (!WriteCsvFile(path, lines, &error)) {
    Line(r, "Export do CSV neproveden, soubor " + path + " nelze zapsat. " + error, TextStyle::ErrorEnd);
    return false;
  }
  Line(r, "Export mzdových údajů do CSV úspěšně proveden.\rSoubor :" + path, TextStyle::Plain);
  r.written.push_back(path);
  Line(r, " ", TextStyle::Plain);
  return true;
}

bool ExportJobFunctionsCsv(const MonthExportRequest& request, const std::vector<JobFunction>* functions,
                           const ExportMonth& m, const std::string& folder, MonthExportResult& r) {
  const std::string path = JobFunctionFile(folder, m, request.company_id);
  if (!RemoveFile(path))
    Line(r, "Export funkcí do CSV neproveden, původní soubor " + path + " nelze smazat.", TextStyle::ErrorEnd);
  if (!functions) {
    Line(r, "Export funkcí do CSV neproveden, chyba čtení dat.", TextStyle::ErrorEnd);
    return false;
  }
  std::vector<std::vector<std::string>> lines = {{"ID", "Nazev", "Zkratka", "ICO_p2"}};
  for (const JobFunction& f : *functions)
    lines.push_back({std::to_string(f.id), f.name, f.abbreviation, CompanyIdText(request.company_id)});
  std::string error;
  if (!WriteCsvFile(path, lines, &error)) {
    Line(r, "Export funkcí do CSV neproveden, soubor " + path + " nelze zapsat. " + error, TextStyle::ErrorEnd);
    return false;
  }
  Line(r, "Export funkcí do CSV úspěšně proveden.\rSoubor :" + path, TextStyle::Plain);
  r.written.push_back(path);
  Line(r, " ", TextStyle::Plain);
  return true;
}

}  // namespace

MonthExportResult ExportPayrollDataCsv(const MonthExportRequest& request, IMonthExportSource& source) {
  MonthExportResult r;
  if (request.processing_month == 13) {
    r.refused = true;
    r.refusal = "Export lze provést až ve verzi nového roku, nebo si změňte období.";
    return r;
  }
  Line(r, "Export do CSV zahájen.", TextStyle::Main);
  if (request.export_folder.empty()) {
    Line(r, "Export do CSV neproveden, není zadán adresář pro export.", TextStyle::ErrorEnd);
    return r;
  }
  std::string folder = request.export_folder;
  if (folder.back() != '/') folder += '/';
  // The code list is read once, for the first month that needs it.
  std::optional<std::vector<JobFunction>> functions;
  bool functions_read = false;
  for (int tag = 1; tag <= kMonthTags; ++tag) {
    if (!request.months[static_cast<std::size_t>(tag - 1)]) continue;
    const ExportMonth m = ExportMonthOfTag(tag, request.processing_year);
    const std::string ym = YearMonth(m);
    const std::string month_folder = MonthFolder(folder, m, request.company_id);
    Line(r, "Export období " + ym, TextStyle::Main);
    std::error_code ec;
    // A month exported again starts from an empty folder: a file left from
    // the earlier run would be sent as if it were this run's.
    if (fs::exists(fs::symlink_status(month_folder.substr(0, month_folder.size() - 1), ec))) {
      fs::remove_all(month_folder.substr(0, month_folder.size() - 1), ec);
      if (ec) {
        Line(r, "Export " + ym + " do CSV neproveden, nelze smazat adresář pro export.(" + month_folder + ")",
             TextStyle::ErrorEnd);
        continue;
      }
    }
    fs::create_directories(month_folder, ec);
    if (ec || !fs::is_directory(month_folder, ec)) {
      Line(r, "Export " + ym + " CSV neproveden, nelze založit adresář pro export.(" + month_folder + ")",
           TextStyle::ErrorEnd);
      continue;
    }
    const std::size_t written_before = r.written.size();
    if (ExportPayrollMonthCsv(request, source, m, month_folder, r)) {
      if (!functions_read) {
        functions_read = true;
        std::vector<JobFunction> list;
        if (source.LoadJobFunctions(list)) functions = std::move(list);
      }
      (void)ExportJobFunctionsCsv(request, functions ? &*functions : nullptr, m, month_folder, r);
      Line(r, "Export " + ym + " ukončen.", TextStyle::InfoEnd);
    } else {
      // A failed month leaves no folder behind.
      r.written.resize(written_before);
      fs::remove_all(month_folder.substr(0, month_folder.size() - 1), ec);
    }
  }
  if (!r.written.empty()) {
    const std::string list = folder + kFileListName;
    if (!RemoveFile(list)) {
      Line(r, "Chyba, nelze smazat soubor " + list + " odesílání nebude povoleno.", TextStyle::ErrorEnd);
      return r;
    }
    std::string text;
    for (const std::string& path : r.written) text += path + "\r\n";
    const std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, text);
    std::string error;
    if (!platform::write_file_atomically(list, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &error)) {
      Line(r, "Chyba, nelze zapsat soubor " + list + " odesílání nebude povoleno.", TextStyle::ErrorEnd);
      return r;
    }
    Line(r, "Seznam souborů uložen - soubor:", TextStyle::Plain);
    Line(r, list, TextStyle::Plain);
    r.file_list = list;
  }
  Line(r, "Export ukončen.", TextStyle::InfoEnd);
  return r;
}

bool SendFileListToSftp(const core::ClientStartParams& params, const std::string& file_list) {
  std::error_code ec;
  if (file_list.empty() || !fs::is_regular_file(file_list, ec)) return false;
  return core::StartSftpClient(params, {file_list});
}

}  // namespace pel::exchange::monthexport
