#include "exchange/viewers/DataFileInfo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

#include "base/files/S_Soubor.h"
#include "platform/bytes/record.h"
#include "base/layouts/jmenovka.h"

namespace pel::exchange::viewers {

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The first `n` characters of a UTF-8 text.
std::string FirstChars(const std::string& s, std::size_t n) {
  std::size_t chars = 0, i = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (chars == n) break;
    ++chars;
  }
  return s.substr(0, i);
}

std::string DataFileInfoTwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

bool EndsWithUpper(const std::string& name, const std::string& ext) {
  const std::string u = Upper(name);
  return u.size() >= ext.size() && u.compare(u.size() - ext.size(), ext.size(), ext) == 0;
}

}  // namespace

const std::vector<TKnownDataFile>& KnownDataFiles() {
  static const std::vector<TKnownDataFile> files = {
      {'*', "HMZ_PARA.DTA", "Parametry výpočtu DAZUD"},
      {'*', "HMZ_CHYB.DTA", "Protokol o chybách"},
      {'*', "HMZ_MZDY.DTA", "Seznam pracovniků"},
      {'*', "HMZ_PLCD.DTA", "Doklad PL - čas.mzda"},
      {'*', "HMZ_PLUD.DTA", "Doklad PL - úkol.mzda"},
      {'*', "HMZ_SES.DTA", "Vypočtené hodnoty do Sestav"},
      {'*', "MZ_CHYBY.DTA", "Chyby ve vstupních souborech"},
      {'*', "MZ_NAHPN.DTA", "Náhrady při prac.neschopnosti"},
      {'*', "MZ_NAZMZ.DTA", "Tabulka mzdových položek"},
      {'*', "MZ_NAZUT.DTA", "Názvy středisek"},
      {'*', "MZ_NEMOC.DTA", "Vypočtená nemocenská"},
      {'*', "MZ_NEMRL.DTA", "Rejstřík nem.dáv. loňský rok"},
      {'*', "MZ_P304.DTA", "Výkaz P304 kumulované"},
      {'*', "MZ_PARAM.DTA", "Parametry výpočtu mdy"},
      {'*', "MZ_PARCS.DTA", "Parametry spořitelny"},
      {'*', "MZ_RKAL.DTA", "Roční kalendář"},
      {'*', "MZ_SKLKM.DTA", "Skladba mezd kumulované"},
      {'*', "MZ_SRAZ.DTA", "Vypočtené srážky"},
      {'*', "MZ_UCETH.DTA", "Účetní soubor hrubých mezd"},
      {'*', "MZ_UCETM.DTA", "Účetní soubor mezd a platů"},
      {'*', "MZ_UCETS.DTA", "Účetní soubor srážek"},
      {'*', "MZ_VYPLI.DTA", "Výplatní lístky"},
      {'*', "MZ_VYSTU.DTA", "Vypočtené mzdové položky"},
      {'*', "MZ_ZMKMA.DTA", "Změny kmenových údajů"},
      {'H', "HMZ_MZDY.DTX", "Seznam pracovniků...stara verze"},
      {'H', "HMZ_PLC.DTA", "Pracovní lístky – čas.mzda"},
      {'H', "HMZ_PLU.DTA", "Pracovni listky – úkol.mzda"},
      {'H', "HMZ_SAZ.DTA", "Úkolový sazebník"},
      {'H', "MZ_DAZUD.DTA", "Vstupy DADURO /Prac.Lístky"},
      {'R', "MZ_KALEN.DTA", "Rozvrhy pracovní doby"},
      {'K', "MZ_KMEN.DTA", "Kmenové údaje"},
      {'M', "MZ_MESP.DTA", "Měsíční položky"},
      {'M', "MZ_MESPM.DTA", "Měsíční mzd.položky (dávka)"},
      {'M', "MZ_MESPO.DTA", "Měsíční odchylky (dávka)"},
      {'M', "MZ_MESPP.DTA", "Měsíční mzd.pol.pokl.(dávka)"},
      {'M', "MZ_MESPS.DTA", "Měsíční srážky (dávka)"},
      {'L', "MZ_MZLMP.DTA", "Mzdové listy"},
      {'L', "MZ_MLMPL.DTA", "Loňské Mzdové listy"},
      {'N', "MZ_NEMR.DTA", "Rejstřík nemocenských dávek"},
      {'P', "MZ_PNROK.DTA", "Pracovní neschopnosti v roce"},
      {'Z', "MZ_ZALOH.DTA", "Změny záloh"},
      {'D', "RZ_RODAN.DTA", "Roční daň"},
  };
  return files;
}

std::optional<TKnownDataFile> FindKnownDataFile(const std::string& name) {
  const std::string upper = Upper(name);
  for (const TKnownDataFile& f : KnownDataFiles())
    if (f.name == upper) return f;
  if (upper.rfind("MZ_HMZ", 0) == 0) return TKnownDataFile{'H', upper, "Datový soubor"};
  return std::nullopt;
}

std::optional<TInfoSouboObj> ReadDataFileInfo(const std::string& folder, const std::string& file_name) {
  if (!EndsWithUpper(file_name, ".DTA")) return std::nullopt;
  // Only a name of the folder itself is read.
  if (file_name.find('/') != std::string::npos || file_name.find('\\') != std::string::npos) return std::nullopt;
  const std::string path = folder + file_name;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const std::optional<TKnownDataFile> known = FindKnownDataFile(file_name);
  if (!known) return std::nullopt;
  TInfoSouboObj info;
  info.name = FirstChars(Upper(file_name), 20);
  info.description = FirstChars(known->description, 40);
  if (known->kind == '*') return info;
  std::array<std::uint8_t, base::jmenovka::kSize> label{};
  try {
    auto stream = base::TCommonFileStream::CreateForRead(path, 0);
    if (stream->GetSize() < static_cast<std::int64_t>(label.size())) return info;
    stream->ReadExact(label.data(), static_cast<std::int32_t>(label.size()));
  } catch (const base::TCommonException& e) {
    // The file layer tells what kept the label from being read.
    e.ShowWithDetail("Informace o souboru");
    return info;
  } catch (const std::exception&) {
    return info;
  }
  namespace jmenovka = base::jmenovka;
  const platform::ConstByteView fields{std::span<const std::uint8_t>(label)};
  info.period = DataFileInfoTwoDigits(fields.u8(jmenovka::MESZPRAC)) + "/" + std::to_string(2000 + fields.u8(jmenovka::ROKZPRAC));
  info.state = fields.ch(jmenovka::MZDYIO) == 'I' ? "IN" : "OUT";
  info.plant = FirstChars(std::to_string(fields.u8(jmenovka::ZAVODOZNAC)) + " ( " +
                              std::to_string(fields.u8(jmenovka::REZERVA2)) + " ) ",
                          10);
  const std::int32_t number = fields.i32(jmenovka::POZICEMESICE);
  info.description = FirstChars(known->description + " ( " + std::to_string(number) + " ) ", 40);
  return info;
}

const TInfoSouboObj* TSeznamInfoSouboObj::Find(const std::string& file_name) {
  const std::string key = Upper(file_name);
  auto it = known_.find(key);
  if (it == known_.end()) it = known_.emplace(key, ReadDataFileInfo(folder_, file_name)).first;
  return it->second ? &*it->second : nullptr;
}

std::vector<std::string> ListedDataFiles(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    const std::string name = it->path().filename().string();
    if (EndsWithUpper(name, ".DTA") || EndsWithUpper(name, ".DAT")) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace pel::exchange::viewers
