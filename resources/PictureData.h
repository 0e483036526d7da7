#pragma once
// The photograph's and the badge's pixels, stored in PictureData.cpp as
// DrawMoonPhotograph and DrawBadge give them (rewritten by
// `cmake --build build --target update-pictures`).

#include "platform/Canvas.h"

namespace resources {

enum class StoredPictureId { kMoonPhotograph1x, kMoonPhotograph2x, kBadge1x, kBadge2x };

// The stored picture as a bitmap (its scale set); empty if none is stored.
platform::Bitmap StoredPicture(StoredPictureId id);

}  // namespace resources
