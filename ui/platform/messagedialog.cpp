#include "ui/platform/messagedialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "ui/platform/applicationtitle.h"

MessageDialog::MessageDialog(QWidget *parent)
    : QDialog(parent),
      m_iconLabel(new QLabel(this)),
      m_textLabel(new QLabel(this)),
      m_okButton(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(applicationTitle());
    // The program's modal session keeps the rest of its windows from input while the box is open;
    // Qt's modality would also keep the main window from being closed.
    setWindowModality(Qt::NonModal);
    setFont(QApplication::font("QMessageBox"));

    m_iconLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_iconLabel->hide();
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_textLabel->setWordWrap(true);
    m_textLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setHorizontalSpacing(layout->horizontalSpacing() * 2);
    layout->setVerticalSpacing(layout->verticalSpacing() * 2);
    layout->addWidget(m_iconLabel, 0, 0, Qt::AlignTop);
    layout->addWidget(m_textLabel, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_okButton, 1, 0, 1, 2, Qt::AlignHCenter);
    m_okButton->setFocus();
}

void MessageDialog::setText(const QString &text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_textLabel->setText(lines);
}

QString MessageDialog::text() const {
    return m_textLabel->text();
}

void MessageDialog::setIcon(QMessageBox::Icon icon) {
    QStyle::StandardPixmap standard = QStyle::SP_CustomBase;
    switch (icon) {
        case QMessageBox::Information:
            standard = QStyle::SP_MessageBoxInformation;
            break;
        case QMessageBox::Warning:
            standard = QStyle::SP_MessageBoxWarning;
            break;
        case QMessageBox::Critical:
            standard = QStyle::SP_MessageBoxCritical;
            break;
        case QMessageBox::Question:
            standard = QStyle::SP_MessageBoxQuestion;
            break;
        case QMessageBox::NoIcon:
            m_iconLabel->clear();
            m_iconLabel->hide();
            return;
    }
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_iconLabel->setPixmap(style()->standardIcon(standard, nullptr, this).pixmap(size, size));
    m_iconLabel->show();
}

void MessageDialog::done(int result) {
    emit closing();
    QDialog::done(result);
}

void MessageDialog::placeOnHostScreen() {
    QScreen *screen = hostScreen();
    setScreen(screen);
    // Measured with the font and style it is shown with.
    ensurePolished();
    const QRect wrapped = m_textLabel->fontMetrics().boundingRect(
        QRect(0, 0, screen->geometry().width() / 2, QWIDGETSIZE_MAX),
        Qt::AlignLeft | Qt::TextWordWrap, m_textLabel->text());
    m_textLabel->setFixedSize(wrapped.size());
    layout()->activate();

    // The frame centred on the screen, or the window itself where the window system has not told
    // the frame yet. Placed by the window's own area, not by move(): moved before its window is
    // made, the window manager would put the frame's corner there, and a title bar it adds would
    // push the box down by its height (mutter, KWin).
    const auto centre = [this, screen] {
        QRect frame(QPoint(), frameGeometry().size());
        frame.moveCenter(screen->availableGeometry().center());
        setGeometry(geometry().translated(frame.topLeft() - frameGeometry().topLeft()));
    };
    // Its window is made in its place, on that screen; then centred again with the frame, whose
    // size the window system may tell only once the window is made.
    centre();
    winId();
    centre();
}

QScreen *MessageDialog::hostScreen() const {
    if (const QWidget *owner = parentWidget()) {
        return owner->window()->screen();
    }
    if (const QWidget *active = QApplication::activeWindow()) {
        return active->screen();
    }
    return QGuiApplication::primaryScreen();
}
