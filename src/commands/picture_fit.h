// How a changed picture keeps its old frame: scaled to cover it, centred on
// the bounds the host gave the new picture, and cropped to the frame.
#pragma once
#include <QRectF>

// Parts of the picture's width (left, right) and height (top, bottom) that
// lie outside the frame.
struct PictureCrop {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PictureCrop& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// All zero when the new picture or the old frame has no size: nothing to
// divide by, and no NaN for the document.
PictureCrop pictureCropFor(const QRectF& oldFrame, const QRectF& newBounds);
