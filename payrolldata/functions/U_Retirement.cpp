#include "payrolldata/functions/U_Retirement.h"

namespace pel::payrolldata {

void ProcessingStateCode(int state, std::string& text) {
  switch (state) {
    case 1: text = "IN"; break;
    case 2: text = "OUT"; break;
    case 3: text = "IPE"; break;
    default: break;
  }
}

}  // namespace pel::payrolldata
