#pragma once
// The registration builder reads and writes a notice's items through the
// item places that belong to the notice record; these are their names here.

#include "payrolldata/registrations/RegNoticeItems.h"

namespace pel::filings::regbuilder {

using payrolldata::ItemDate;
using payrolldata::ItemNumber;
using payrolldata::ItemText;
using payrolldata::ItemType;
using payrolldata::kPensionFromItem;
using payrolldata::kPensionKindItem;
using payrolldata::NoticeItemPlace;
using payrolldata::NoticeItemPlaceOf;
using payrolldata::NoticeItemPlaceOfKey;
using payrolldata::PeriodFromItem;
using payrolldata::PeriodToItem;
using payrolldata::SetItemDate;
using payrolldata::SetItemFlag;
using payrolldata::SetItemNumber;
using payrolldata::SetItemText;

}  // namespace pel::filings::regbuilder
