#include "records/dfd/DfdDefinition.h"

#include <algorithm>

#include "records/dfd/cp_text.h"
#include "records/dfd/le_bytes.h"

namespace pel::records {

namespace {

std::string short_string(const DfdDefinition& d, std::size_t offset, std::size_t room) {
  const std::size_t len = std::min<std::size_t>(d[offset], room);
  return std::string(reinterpret_cast<const char*>(d.data() + offset + 1), len);
}

void put_short_string(DfdDefinition& d, std::size_t offset, std::size_t room,
                      std::string_view bytes) {
  const std::size_t len = std::min(bytes.size(), room);
  std::fill_n(d.begin() + static_cast<std::ptrdiff_t>(offset), room + 1, 0);
  d[offset] = static_cast<std::uint8_t>(len);
  std::copy_n(bytes.begin(), len, d.begin() + static_cast<std::ptrdiff_t>(offset) + 1);
}

struct BaseEntry {
  int file;
  std::uint16_t base;
};
constexpr BaseEntry kBaseCodes[] = {
    {1, 0},       {4, 6600},    {15, 5000},   {37, 7600},   {39, 5100},   {40, 5300},
    {41, 9500},   {42, 5400},   {43, 5500},   {44, 5700},   {47, 5800},   {48, 5900},
    {49, 6200},   {50, 6300},   {54, 20000},  {55, 20800},  {57, 20300},  {58, 20400},
    {59, 20500},  {60, 20600},  {61, 20700},  {62, 6500},   {65, 20900},  {66, 16700},
    {70, 20200},  {71, 6900},   {77, 7300},   {78, 7700},   {79, 7800},   {80, 7900},
    {81, 8000},   {83, 8100},   {84, 8400},   {85, 8500},   {87, 8600},   {88, 8700},
    {89, 50001},  {90, 10150},  {91, 10200},  {93, 10300},  {94, 10400},  {96, 11500},
    {98, 11900},  {100, 12000}, {101, 17000}, {103, 12100}, {105, 12300},
};

constexpr std::string_view kFileNames[kDfdFileCount + 1] = {
    "",              "WKmen.DFD",     "VSUDW.DFD",     "BPkUd.DFD",    "WBPkUd.DFD",
    "BPjUd.DFD",     "ZuctSk.DFD",    "ZdrPoj.DFD",    "SocPoj.DFD",   "MzZuct.DFD",
    "NazMP.DFD",     "TestRec.DFD",   "MespM.DFD",     "TBankC.DFD",   "Srazky.DFD",
    "MzlPol.DFD",    "UcSraz.DFD",    "MzParam.DFD",   "Odvody.DFD",   "KonkrB.DFD",
    "ObecB.DFD",     "MespS.DFD",     "NazUt.DFD",     "TabEmv.DFD",   "TabTarif.DFD",
    "MespMSO.DFD",   "AktSp.DFD",     "NemPoj.DFD",    "TFondC.DFD",   "EvList.DFD",
    "SocPO.DFD",     "ParSocPO.DFD",  "Banky.DFD",     "ZarucMzd.DFD", "Pers.DFD",
    "MZVH.DFD",      "NahrPN.DFD",    "HPDSpr.DFD",    "WVyst.DFD",    "PvpSP.DFD",
    "VRzDan.DFD",    "RzDan.DFD",     "UceZakP.DFD",   "PotvZdP.DFD",  "Vevevi.DFD",
    "PKurs.DFD",     "PLekProh.DFD",  "ObecDb.DFD",    "DPVyuct.DFD",  "DPPril1.DFD",
    "DPPril2.DFD",   "HSazby.DFD",    "HCUM.DFD",      "HMZIDX.DFD",   "UCEFAK.DFD",
    "UCEPAR.DFD",    "UCETabU.DFD",   "UCED.DFD",      "UCEF.DFD",     "UCET.DFD",
    "UCEU.DFD",      "UCEFZ.DFD",     "CsuP204.DFD",   "HMZNDX.DFD",   "HKJ.DFD",
    "UCEPARF.DFD",   "PRILPN.DFD",    "SKUPZAM.DFD",   "DUZDAT.DFD",   "UZDAT.DFD",
    "UCETab.DFD",    "SDPVyuct.DFD",  "HMmzSes.DFD",   "HMzDok.DFD",   "KonkrF.DFD",
    "FondyDS.DFD",   "ISPPar.DFD",    "HPDS.DFD",      "VyuctPDS.DFD", "VyuctPDSPr.DFD",
    "MesDanBon.DFD", "PotZdPs.DFD",   "MsVyr.DFD",     "PotUP.DFD",    "DPPril3.DFD",
    "DPPril4.DFD",   "BPjUdVirt.DFD", "MvpZuj.DFD",    "CerpDov.DFD",  "MKmSrz.DFD",
    "MzdVym.DFD",    "GdprLog.DFD",   "PohPred.DFD",   "FirmaLog.DFD", "KovraLog.DFD",
    "LangStr.DFD",   "DPN.DFD",       "HUDPN.DFD",     "ZAD.DFD",      "PrevOdch.DFD",
    "NasVysCiz.DFD", "SmenyZam.DFD",  "SmZamStr.DFD",  "VpDpp.DFD",    "PPR.DFD",
    "DPN25.DFD",     "Virt.DFD",      "Reg.DFD",       "RegPar.DFD",   "JMHZ.DFD",
    "JMHZPar.DFD",
};

}  // namespace

// ---- fields ------------------------------------------------------------------------

std::string DefKey(const DfdDefinition& d) {
  return short_string(d, dfd_offset::kKey, kDfdKeyChars);
}
std::string DefName(const DfdDefinition& d) { return Cp1250ToUtf8(DefNameRaw(d)); }
std::string DefNameRaw(const DfdDefinition& d) {
  return short_string(d, dfd_offset::kName, kDfdNameChars);
}
std::string DefShortTextRaw(const DfdDefinition& d) {
  return short_string(d, dfd_offset::kShortText, kDfdShortTextChars);
}
std::string DefShortText(const DfdDefinition& d) { return KamenickyToUtf8(DefShortTextRaw(d)); }
std::string DefPicture(const DfdDefinition& d) {
  return Cp1250ToUtf8(short_string(d, dfd_offset::kPicture, kDfdPictureChars));
}
std::int32_t DefMinScaled(const DfdDefinition& d) { return le::get_i32(d.data() + dfd_offset::kMin); }
std::int32_t DefMaxScaled(const DfdDefinition& d) { return le::get_i32(d.data() + dfd_offset::kMax); }
std::uint16_t DefOrdinal(const DfdDefinition& d) {
  return le::get_u16(d.data() + dfd_offset::kOrdinal);
}
std::int32_t DefHelpContext(const DfdDefinition& d) {
  return le::get_i32(d.data() + dfd_offset::kHelp);
}

void SetDefKey(DfdDefinition& d, std::string_view key) {
  put_short_string(d, dfd_offset::kKey, kDfdKeyChars, key);
}
void SetDefName(DfdDefinition& d, std::string_view utf8_name, bool kamenicky) {
  put_short_string(d, dfd_offset::kName, kDfdNameChars,
                   kamenicky ? Utf8ToKamenicky(utf8_name) : Utf8ToCp1250(utf8_name));
}
void SetDefNameRaw(DfdDefinition& d, std::string_view bytes) {
  put_short_string(d, dfd_offset::kName, kDfdNameChars, bytes);
}
void SetDefShortText(DfdDefinition& d, std::string_view utf8_text) {
  put_short_string(d, dfd_offset::kShortText, kDfdShortTextChars, Utf8ToKamenicky(utf8_text));
}
void SetDefPicture(DfdDefinition& d, std::string_view picture) {
  put_short_string(d, dfd_offset::kPicture, kDfdPictureChars, Utf8ToCp1250(picture));
}
void SetDefByte(DfdDefinition& d, std::size_t offset, std::uint8_t value) { d.at(offset) = value; }
void SetDefU16(DfdDefinition& d, std::size_t offset, std::uint16_t value) {
  le::put_u16(&d.at(offset + 1) - 1, value);
}
void SetDefI32(DfdDefinition& d, std::size_t offset, std::int32_t value) {
  le::put_i32(&d.at(offset + 3) - 3, value);
}

// ---- keys --------------------------------------------------------------------------

std::string NormalizeDfdKey(std::string_view key) {
  std::string out;
  for (char c : key.substr(0, kDfdKeyChars)) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

bool KeyStartsWithDigit(std::string_view key) {
  return !key.empty() && key[0] >= '0' && key[0] <= '9';
}

std::string_view DfdFileName(int file_number) {
  if (file_number < 1 || file_number > kDfdFileCount) return {};
  return kFileNames[file_number];
}

std::uint16_t DfdBaseCode(int file_number) {
  if (file_number == 0) return 60000;
  for (const auto& e : kBaseCodes) {
    if (e.file == file_number) return e.base;
  }
  return 0;
}

}  // namespace pel::records
