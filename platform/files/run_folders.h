#pragma once
// The folder a computation run keeps beside a period's files: the large
// files a commit replaced, kept so that the next run writes their new bytes
// into pages and disk blocks the system already holds. It holds nothing of
// the period (what lies in it is undefined), so a backup leaves it out: it
// would carry the company's largest files a second time.

namespace platform {

inline constexpr const char* kRunSpareFolderName = ".gorvax-spare";

}  // namespace platform
