#pragma once

#include <QDialog>
#include <QMessageBox>

class QLabel;
class QPushButton;
class QScreen;

// A box with a text and one "OK" button, captioned with the application's title, a transient
// child of its parent's window. Enter, Esc and the title bar's close button all close it like OK.
class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(QWidget *parent = nullptr);

    // A carriage return in text starts a new line.
    void setText(const QString &text);
    QString text() const;

    void setIcon(QMessageBox::Icon icon);

    // Sizes the box for the screen that shows its parent's window, the text wrapped at half the
    // screen's width, makes its window on that screen and centres it there. Called before the box
    // is shown: moved to another screen while it is being shown, Qt 6.8 may leave it in a corner of
    // the screen its window was made on.
    void placeOnHostScreen();

    // However it is closed: sent while the box is still on the screen.
    void done(int result) override;

signals:
    void closing();

private:
    // The screen that shows the parent's window.
    QScreen *hostScreen() const;

    QLabel *m_iconLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QPushButton *m_okButton = nullptr;
};
