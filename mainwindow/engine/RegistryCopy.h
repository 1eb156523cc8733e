#pragma once
// The month's data files copied from one set of start parameters to
// another along the company's data-file registry: into a work folder (OUT,
// another IN, the anonymous IN) and, for the anonymous mode, from OUT into
// the anonymous OUT. Files the registry marks personal go through the
// record anonymisers on their way into the anonymous folders; no other
// file of the registry is anonymised, so the pass is what keeps personal
// data out of an anonymised copy.

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::mainwindow {

// The pass from a period in state IN. `tables`: the period tables take
// part; `modules`: the bank and fund tables too. True when every entry
// passed and the MZV*/MZP* files were copied; each failure has been told.
[[nodiscard]] bool CopyRegisteredFilesToWorkFolder(const base::TParamSpust_obj& source,
                                                   const base::TParamSpust_obj& target, bool tables, bool modules);
// The pass from a period in state OUT into the anonymous OUT: every
// existing file is carried, the personal ones anonymised.
[[nodiscard]] bool CopyRegisteredFilesToAnonymousOut(const base::TParamSpust_obj& source,
                                                     const base::TParamSpust_obj& target, bool tables, bool modules);

}  // namespace pel::mainwindow
