#include "kontroly/console/U_MZPRZP.h"

#include <algorithm>
#include <span>

#include "core/text/S_NUM.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/U_MWFUNC.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/U_WDKJXR.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParamStream.h"

namespace pel::kontroly {
namespace {

const params::ParamField& FieldOf(std::string_view name) {
  const params::ParamField* f = params::FindParamField(name);
  if (f == nullptr) throw core::RangeError("Neznámá položka parametrů " + std::string(name));
  return *f;
}

std::size_t TableOffset(std::string_view name, int index, int count, int width) {
  if (index < 1 || index > count) {
    throw core::RangeError("Index mimo rozsah pole " + std::string(name));
  }
  return FieldOf(name).file_offset + static_cast<std::size_t>(index - 1) * static_cast<std::size_t>(width);
}

}  // namespace

std::int32_t TVetaParametru::Num(std::string_view field) const {
  const params::ParamField& f = FieldOf(field);
  const std::uint8_t* p = bytes_.data() + f.file_offset;
  switch (f.file_size) {
    case 1: return p[0];
    case 2: return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    case 4:
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                       (static_cast<std::uint32_t>(p[2]) << 16) |
                                       (static_cast<std::uint32_t>(p[3]) << 24));
    default: throw core::RangeError("Položka parametrů není číslo: " + std::string(field));
  }
}

void TVetaParametru::SetNum(std::string_view field, std::int32_t value) {
  const params::ParamField& f = FieldOf(field);
  std::uint8_t* p = bytes_.data() + f.file_offset;
  const auto u = static_cast<std::uint32_t>(value);
  switch (f.file_size) {
    case 1:
      if (value < 0 || value > 0xFF) throw core::RangeError("Hodnota mimo rozsah položky " + std::string(field));
      p[0] = static_cast<std::uint8_t>(u);
      return;
    case 2:
      if (value < 0 || value > 0xFFFF) throw core::RangeError("Hodnota mimo rozsah položky " + std::string(field));
      p[0] = static_cast<std::uint8_t>(u);
      p[1] = static_cast<std::uint8_t>(u >> 8);
      return;
    case 4:
      for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
      return;
    default: throw core::RangeError("Položka parametrů není číslo: " + std::string(field));
  }
}

char TVetaParametru::Char(std::string_view field) const {
  return static_cast<char>(bytes_[FieldOf(field).file_offset]);
}

void TVetaParametru::SetChar(std::string_view field, char c) {
  bytes_[FieldOf(field).file_offset] = static_cast<std::uint8_t>(c);
}

std::uint8_t TVetaParametru::NAHRADAZAPRVNI3DNYPN(int month) const {
  return bytes_[TableOffset("NAHRADAZAPRVNI3DNYPN[1]", month, 12, 1)];
}

void TVetaParametru::SetNAHRADAZAPRVNI3DNYPN(int month, std::uint8_t v) {
  bytes_[TableOffset("NAHRADAZAPRVNI3DNYPN[1]", month, 12, 1)] = v;
}

std::int16_t TVetaParametru::TABMMMES(int column) const {
  const std::size_t off = TableOffset("TABMMMES", column, 4, 2);
  return static_cast<std::int16_t>(bytes_[off] | (bytes_[off + 1] << 8));
}

std::int16_t TVetaParametru::TABMMHOD(int row, int column) const {
  if (row < 1 || row > 5) throw core::RangeError("Index mimo rozsah pole TABMMHOD");
  const std::size_t off = TableOffset("TABMMHOD", (row - 1) * 4 + column, 20, 2);
  if (column < 1 || column > 4) throw core::RangeError("Index mimo rozsah pole TABMMHOD");
  return static_cast<std::int16_t>(bytes_[off] | (bytes_[off + 1] << 8));
}

std::string TVetaParametru::PODNNAZEV() const {
  const params::ParamField& f = FieldOf("PODNNAZEV");
  return params::FileText(bytes_, f.file_offset, f.file_size - 1);
}

char TVetaParametru::KOPIEZJEDNOTKY() const {
  const std::size_t off = FieldOf("KOPIEZJEDNOTKY").file_offset;
  return bytes_[off] == 0 ? '\0' : static_cast<char>(bytes_[off + 1]);
}

std::string ParamFilePath(const TMwSoub& folders) { return folders.DTA_PATH + DTA_PARAM; }

void PRECTIPARAM(const TMwSoub& folders) {
  if (!EXISTS(ParamFilePath(folders))) {
    BEEP();
    HLASKA("Nejsou založeny parametry v úloze MZDY !!! ", true);
    // Without parameters nothing was done: the run has failed and must not
    // end with the code of success.
    throw TGorvaxHalt(252);
  }
}

void PRECTIPARAM(const TMwSoub& folders, TVetaParametru& pr) {
  pr.Bytes().fill(0);
  PRECTIPARAM(folders);
  const std::string path = ParamFilePath(folders);
  bool read = false;
  try {
    std::unique_ptr<params::TParamStream> stream = params::TParamStream::CreateForRead(path);
    // The record as stored, without the payroll program's conversions.
    read = stream->SeekRecord(0) && stream->ReadCurrentRecord(pr.Bytes());
  } catch (const std::exception& e) {
    throw TGorvaxFileError(DTA_PARAM, std::string("Větu parametrů nelze přečíst (") + e.what() + ")");
  }
  if (!read) throw TGorvaxFileError(DTA_PARAM, "Soubor parametrů je kratší než jeho věta");
  SetJXRKODUJ(true);
  const std::size_t sit = params::FindParamField("SITOVYDISK")->file_offset;
  if (pr.Bytes()[sit] == 0) pr.Bytes()[sit] = ' ';
  const std::size_t kop = params::FindParamField("KOPIEZJEDNOTKY")->file_offset;
  const char c = pr.KOPIEZJEDNOTKY();
  if (c != 'A' && c != 'B' && c != 'a' && c != 'b') {
    pr.Bytes()[kop] = 1;
    pr.Bytes()[kop + 1] = 'a';
  }
}

void ZAPISPARAMETRY(const TMwSoub& folders, const TVetaParametru& pr) {
  const std::string path = ParamFilePath(folders);
  bool written = false;
  try {
    std::unique_ptr<params::TParamStream> stream = params::TParamStream::CreateForUpdate(path);
    written = stream->SeekRecord(0) && stream->WriteCurrentRecord(pr.Bytes());
  } catch (const std::exception& e) {
    throw TGorvaxFileError(DTA_PARAM, std::string("Větu parametrů nelze zapsat (") + e.what() + ")");
  }
  if (!written) throw TGorvaxFileError(DTA_PARAM, "Větu parametrů nelze zapsat");
}

bool VETA_PARAMETRU_VYPLNENA(const TVetaParametru& pr) {
  if (pr.ROKZPRAC() == 0 || pr.MESZPRAC() == 0) {
    BEEP();
    ShowMessageBox("Nevyplněné parametry - obdobi zpracovani - STOP !!!");
    return false;
  }
  // The stored name, not a trimmed one: only exactly fifty blanks mean that
  // the company was never named.
  if (pr.PODNNAZEV() == std::string(50, ' ')) {
    BEEP();
    ShowMessageBox("Nevyplněné parametry - nazev organizace - STOP !!!");
    return false;
  }
  return true;
}

}  // namespace pel::kontroly
