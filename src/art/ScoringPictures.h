#pragma once

#include <QImage>

#include <array>

namespace art {

inline constexpr QSize ScoringPictureSize{208, 48};

// An example picture of the scoring help: 208 x 48, 8 bits per pixel with a
// palette, five dice at half size on RGB 90,156,41, tops at 8 and left edges
// at 8, 48, 88, 128 and 168. A face outside 1..6 leaves its place empty.
QImage drawScoringPicture(const std::array<int, 5>& faces);

} // namespace art
