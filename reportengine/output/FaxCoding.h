#pragma once
// Black-and-white pictures in the two-dimensional code of fax machines
// (ITU-T T.6, "Group 4"), which every PDF reader decodes as
// CCITTFaxDecode with K -1: each row is coded by where its colour changes
// against where the row above changes, so a row like the one above it
// costs a bit or two and a white page some hundred bytes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace pel::reportengine {

// The rows of a picture of one bit a pixel, the leftmost pixel the
// highest bit of a row's first byte, 1 white and 0 black (as the PDF's
// grey of one bit has them); each row `stride` bytes from the one before,
// the bits past `width` of no account. A row whose `inked` flag is 0 is
// taken for white without being read (null: every row is read). The code
// ends with the end-of-block mark and is padded to a whole byte.
[[nodiscard]] std::string FaxGroup4(const std::uint8_t* rows, std::size_t stride, int width, int height,
                                    const std::uint8_t* inked = nullptr);

}  // namespace pel::reportengine
