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
#include "platform/bytes/le_bytes.h"

namespace pel::kontroly {
namespace {

const params::ParamField& FieldOf(std::string_view name) {
  const params::ParamField* f = params::FindParamField(name);
  if (f == nullptr) throw core::RangeError("Neznámá položka parametrů " + std::string(name));
  return *f;
}

// The offset of element `index` (1-based) of a table of `count` elements of
// `width` bytes starting at the field.
std::size_t TableOffset(const params::ParamField& table, int index, int count, int width) {
  if (index < 1 || index > count) {
    throw core::RangeError("Index mimo rozsah pole " + std::string(table.field));
  }
  return table.file_offset + static_cast<std::size_t>(index - 1) * static_cast<std::size_t>(width);
}

}  // namespace

void TVetaParametru::NotANumber(const params::ParamField& f) {
  throw core::RangeError("Položka parametrů není číslo: " + std::string(f.field));
}

void TVetaParametru::SetNum(const params::ParamField& f, std::int32_t value) {
  std::uint8_t* p = bytes_.data() + f.file_offset;
  switch (f.file_size) {
    case 1:
      if (value < 0 || value > 0xFF) throw core::RangeError("Hodnota mimo rozsah položky " + std::string(f.field));
      p[0] = static_cast<std::uint8_t>(value);
      return;
    case 2:
      if (value < 0 || value > 0xFFFF) throw core::RangeError("Hodnota mimo rozsah položky " + std::string(f.field));
      platform::le::put_u16(p, static_cast<std::uint16_t>(value));
      return;
    case 4: platform::le::put_i32(p, value); return;
    default: NotANumber(f);
  }
}

std::int32_t TVetaParametru::Num(std::string_view field) const { return Num(FieldOf(field)); }
void TVetaParametru::SetNum(std::string_view field, std::int32_t value) { SetNum(FieldOf(field), value); }
char TVetaParametru::Char(std::string_view field) const { return Char(FieldOf(field)); }
void TVetaParametru::SetChar(std::string_view field, char c) { SetChar(FieldOf(field), c); }

std::uint8_t TVetaParametru::NAHRADAZAPRVNI3DNYPN(int month) const {
  return bytes_[mzparam::Element(mzparam::NAHRADAZAPRVNI3DNYPN, month).file_offset];
}

void TVetaParametru::SetNAHRADAZAPRVNI3DNYPN(int month, std::uint8_t v) {
  bytes_[mzparam::Element(mzparam::NAHRADAZAPRVNI3DNYPN, month).file_offset] = v;
}

std::int16_t TVetaParametru::TABMMMES(int column) const {
  return platform::le::get_i16(bytes_.data() + TableOffset(mzparam::TABMMMES, column, 4, 2));
}

std::int16_t TVetaParametru::TABMMHOD(int row, int column) const {
  if (row < 1 || row > 5 || column < 1 || column > 4) throw core::RangeError("Index mimo rozsah pole TABMMHOD");
  return platform::le::get_i16(bytes_.data() + TableOffset(mzparam::TABMMHOD, (row - 1) * 4 + column, 20, 2));
}

std::string TVetaParametru::PODNNAZEV() const {
  return params::FileText(bytes_, mzparam::PODNNAZEV.file_offset, mzparam::PODNNAZEV.file_size - 1);
}

char TVetaParametru::KOPIEZJEDNOTKY() const {
  const std::size_t off = mzparam::KOPIEZJEDNOTKY.file_offset;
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
  const std::size_t sit = mzparam::SITOVYDISK.file_offset;
  if (pr.Bytes()[sit] == 0) pr.Bytes()[sit] = ' ';
  const std::size_t kop = mzparam::KOPIEZJEDNOTKY.file_offset;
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
