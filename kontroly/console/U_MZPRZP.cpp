#include "kontroly/console/U_MZPRZP.h"

#include "core/text/S_NUM.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/U_MWFUNC.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/U_WDKJXR.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParamStream.h"

namespace pel::kontroly {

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
  const std::string c = pr.text_bytes(mzparam::KOPIEZJEDNOTKY);
  if (c != "A" && c != "B" && c != "a" && c != "b") {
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
  if (pr.u16(mzparam::ROKZPRAC) == 0 || pr.u8(mzparam::MESZPRAC) == 0) {
    BEEP();
    ShowMessageBox("Nevyplněné parametry - obdobi zpracovani - STOP !!!");
    return false;
  }
  // The stored name, not a trimmed one: only exactly fifty blanks mean that
  // the company was never named.
  if (pr.text_bytes(mzparam::PODNNAZEV) == std::string(50, ' ')) {
    BEEP();
    ShowMessageBox("Nevyplněné parametry - nazev organizace - STOP !!!");
    return false;
  }
  return true;
}

}  // namespace pel::kontroly
