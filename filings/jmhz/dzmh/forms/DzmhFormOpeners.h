#pragma once
// What the DZMH windows ask through the current context
// (params::AppContext::LayerOpeners): the documents browser's hooks and the
// status query entries' dialogs; every empty member the window's own way.

#include "filings/jmhz/dzmh/forms/DatView4JMHZ.h"
#include "filings/jmhz/dzmh/forms/F_MesicRok.h"

namespace pel::filings::jmhz::dzmh {

struct TDzmhFormOpeners {
  TJmhzBrowserHooks browser;
  TDzmhQueryUi query;
};

}  // namespace pel::filings::jmhz::dzmh
