#pragma once
// Plays an enhanced metafile (MS-EMF) or a Windows metafile (MS-WMF, with
// or without the placeable header) back onto a QPainter: the stored report
// pages, which the engine's own writers produced or which arrive in
// containers from other installations.
//
// The bytes come from outside, so every record is checked against its own
// size and the file's before a field is read; a record that does not fit
// stops the playback with an error, and records this player does not draw
// are skipped.

#include <string>
#include <string_view>

class QPainter;
class QRectF;

namespace pel::reportengine {

struct EmfFrame {
  // The page in device units (the writer's pixels, 600 per inch).
  double left = 0, top = 0, width = 0, height = 0;
  // Device units per inch, as the header's device and millimetre sizes give.
  double dpi_x = 600, dpi_y = 600;
};

// Reads the header; false (with the reason) for bytes that are not an EMF.
[[nodiscard]] bool ReadEmfFrame(std::string_view bytes, EmfFrame& frame, std::string* error = nullptr);

// Draws the page scaled into `target`. False (with the reason) when the
// bytes are not a well-formed EMF; what was drawn before the fault stays.
[[nodiscard]] bool PlayEmf(QPainter& painter, std::string_view bytes, const QRectF& target,
                           std::string* error = nullptr);

// The same for a Windows metafile; a file without the placeable header
// takes its page from its window extent at 96 per inch.
[[nodiscard]] bool ReadWmfFrame(std::string_view bytes, EmfFrame& frame, std::string* error = nullptr);
[[nodiscard]] bool PlayWmf(QPainter& painter, std::string_view bytes, const QRectF& target,
                           std::string* error = nullptr);

// Either kind, told apart by its header.
[[nodiscard]] bool ReadMetafileFrame(std::string_view bytes, EmfFrame& frame, std::string* error = nullptr);
[[nodiscard]] bool PlayMetafile(QPainter& painter, std::string_view bytes, const QRectF& target,
                                std::string* error = nullptr);

}  // namespace pel::reportengine
