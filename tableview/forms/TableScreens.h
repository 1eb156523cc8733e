#pragma once
// Registers the table screens of this layer with the table dispatcher's
// openers: the GDPR log (185), the company log (187), the user-action log
// (188), the language table (189) and the computation's error list (152,
// 153). Called once when the program starts.

#include <string>

namespace pel::tableview {

class IViewOutputBuilder;

// The user-action log, which the start-up's task of a year's change log
// opens too.
inline constexpr int kUserActionLogForm = 188;

void RegisterTableScreens();

// The output table builder the column-view form (66) makes its output
// through; installed by the program (without one the output makes nothing).
void SetViewOutputBuilder(IViewOutputBuilder* builder);

}  // namespace pel::tableview
