#include "ui/accessibility/announcer.h"

#include <QLabel>

Announcer::Announcer(QWidget *parent) : QWidget(parent), m_text(new QLabel(this)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text->setTextFormat(Qt::PlainText);
    setGeometry(0, 0, 0, 0);
    hide();
}

// Screen readers speak a notification when it becomes showing: its text is a label inside it, so
// that it is also flashed in braille and kept in the reader's list of notifications.
void Announcer::announce(const QString &text) {
    hide();
    m_text->setText(text);
    show();
}

QString Announcer::text() const {
    return m_text->text();
}
