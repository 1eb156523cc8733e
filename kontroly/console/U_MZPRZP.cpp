#include "kontroly/console/U_MZPRZP.h"

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/U_MWFUNC.h"
#include "kontroly/console/WinConsole.h"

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

}  // namespace pel::kontroly
