#pragma once

#include <QRect>

// A control whose client area, where its children go, lies inside an edge it draws itself.
class ClientArea {
public:
    virtual ~ClientArea() = default;
    virtual QRect clientRect() const = 0;
};
