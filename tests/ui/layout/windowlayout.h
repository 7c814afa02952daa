#pragma once

#include <QStringList>
#include <QWidget>

// What the user sees of every widget in the window, one line each: where it is and the font it
// draws with.
inline QStringList layoutOf(const QWidget &window) {
    QStringList placed;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        const QRect r = widget->geometry();
        placed.append(
            QStringLiteral("%1 %2 at %3,%4 %5x%6 in %7")
                .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(widget->font().toString()));
    }
    return placed;
}
