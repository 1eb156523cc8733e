#pragma once
// The company values of a template merge, read from the period's company
// parameter record.

#include "printtemplates/rtf/TemplateMerge.h"

namespace pel::params {
class TParam;
}

namespace pel::printtemplates::values {

// Every field of the basic items that show the company: the period text,
// the payroll accountant, name, plant, tax and company IDs, the address as
// one line and in its parts, the organisation number and the
// representative's name and function (the function's code-list text).
[[nodiscard]] rtf::TemplateCompanyValues TemplateCompanyValuesOf(params::TParam& params);

// The same from the program's company parameters, made when there are none
// yet; empty values when the record cannot be read (the merge then shows
// empty company items rather than failing).
[[nodiscard]] rtf::TemplateCompanyValues CurrentTemplateCompanyValues();

}  // namespace pel::printtemplates::values
