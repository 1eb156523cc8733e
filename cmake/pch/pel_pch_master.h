// For a target that links the master records' library: besides what
// pel_pch_records.h holds, the company parameters, the start-up settings
// and the master record, which some 420 compilations include (another
// 0.4 s to parse alone).  Only headers of the libraries every such target
// links.
#pragma once

#include <pel_pch_records.h>

#include "base/app/AppContext.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/StartSettings.h"
#include "base/start/TParamSpust_obj.h"
#include "master/kmen/KmenField.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "params/company/ParamFieldKinds.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "params/company/TParamStream.h"
#include "params/company/Type_Param_obj.h"
