// Page pictures: one page of the output drawn at 600 per inch into a
// QPicture, and the same drawing as an enhanced or Windows metafile.

#include <QPicture>

#include "reportengine/output/SestVystup.h"

namespace pel::reportengine {

bool TSestVystup::RenderPage(int, bool, double, QPicture&) const { return false; }
bool TSestVystup::WritePageMetafile(std::string&, int, bool) const { return false; }
std::string WriteHtmlPicture(const TVystPrvek&, const std::string&, const std::string&) { return {}; }

}  // namespace pel::reportengine
