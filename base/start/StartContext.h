#pragma once
// Program-wide state of the start unit: the suite roots found before any
// start-parameter object exists, the command line, the file-creation delay,
// the metafile switch (their plain settings in base/start/StartSettings.h),
// and the one start-parameter object of the run.  Every piece is replaceable
// so that tests can set up and tear down a run.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/start/StartSettings.h"

namespace pel::base {

class TParamSpust_obj;

// Finds the suite root from the program's own path (argument 0, /proc/self/exe
// when empty): "_ParamStr0.txt" beside the program wins when it names a sound
// folder; otherwise the installed folder of the program is searched for in its
// path.  Loads the drive settings ("drives.ini") of the root found.  Shows the
// messages of a failed search; false then and both roots are empty.
bool NaplnGlobProgRootPath(const std::string& program_path = {});

// The data root of the roots found: the first line of "KOVRA/NetData.dta"
// below the program root when that file exists (a stored path, mapped through
// the drive settings; it must be an existing absolute folder without ".."),
// else the program root. A named folder that cannot be used keeps the data
// root as it was and shows "Interní chyba"; false then.
bool PripNactiDataRootPath();

// The start-parameter object of the run.  StartParams() throws std::logic_error
// when start-up has not made one yet; StartParamsOrNull() gives nullptr then.
[[nodiscard]] TParamSpust_obj* StartParamsOrNull();
[[nodiscard]] TParamSpust_obj& StartParams();
// Installs an object (tests, start-up) and returns the previous one.
std::unique_ptr<TParamSpust_obj> SetStartParams(std::unique_ptr<TParamSpust_obj> params);
void ResetStartParams();

// The start unit's initialization of a window program: roots, the refusal of
// a run without arguments ("Program musí být spuštěn s parametry"), the global
// object (CreateForStart), the file-creation delay and the metafile switch.
// False when the program must end.
bool InitStartUnit(const std::vector<std::string>& args);

// Client logos: company ID -> picture file name in GLOBAL/WIN.  Names that are
// not plain file names are refused (false).
bool SetClientLogo(std::uint32_t company_id, const std::string& file_name);
void ClearClientLogos();
[[nodiscard]] const std::map<std::uint32_t, std::string>& ClientLogos();

// Resets everything above, the start settings too, to the state before start-up.
void ResetStartContext();

}  // namespace pel::base
