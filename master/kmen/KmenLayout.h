#pragma once
// The one layout of the employee master record (MZ_KMEN.DTA, 16381 bytes)
// and of its companion record (MZ_KMEN2.DTA, 16013 bytes), field by field:
// the constants kmen::NAME, kmen2::NAME and those of the rows of their
// nested records (pp_row, sleva_row, sr_row, bankrot, nahr_row, vo_row),
// written at build time from the layout texts
// records/definitions/layouts/kmen.txt, kmen2.txt and the rows' texts in
// the form of KmenField.h. Each kind also lists its fields in kFields and
// by key and code in kItems. Adding a field is one line of its text.

#include "master/kmen/KmenField.h"
#include "records/layouts/kmen.h"
#include "records/layouts/kmen2.h"
