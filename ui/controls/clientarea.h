#pragma once

#include <QRect>

// A control whose client area, where its children sit and by which its font is scaled, lies
// inside an edge that it draws within its own bounds.
class ClientArea {
public:
    virtual ~ClientArea() = default;
    virtual QRect clientRect() const = 0;
};
