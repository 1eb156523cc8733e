#pragma once
// The computation's error protocol of a new month keeps only what was meant
// for it: the entries the closed month left "for next month".

namespace pel::mainwindow {

// WM_CHYBY.DTA of the period data folder now in use (the new month's):
// entries without "příští měsíc" go, the others read "tento měsíc". A
// protocol that cannot be read is left as it is; a failure to rewrite it is
// told and the new month goes on.
void CarryOverErrorProtocol();

}  // namespace pel::mainwindow
