#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// Tells screen readers a text without taking the focus from where the player types: a
// notification that shows the text each time it is announced. It has no size, so nothing of it
// is ever drawn, and it takes neither the focus nor the mouse.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent = nullptr);

    void announce(const QString &text);
    // The last text announced.
    QString text() const;

private:
    QLabel *m_text = nullptr;
};
